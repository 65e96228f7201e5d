/*
 * Runs the application's small modal questions and opens its file viewer and delimited-text field
 * windows. The modal routines set a default result, build the dialog inside ReportErrors, and take
 * the user's answer only if the dialog still exists and was accepted, so a failure or a cancel
 * leaves the default. The viewer and the field window can instead stay open and be used again,
 * which is why their pointers are kept in program-wide data.
 */
#include "Mireza_SmallDialogs.h"

#include "AboutBoxF.h"
#include "ClosingChangedFileF.h"
#include "EditorMainF.h"
#include "EditorsControl.h"
#include "fileio/CharCode_SelectF.h"
#include "Editors_CSV.h"
#include "Editors_Datas.h"
#include "Editors_Types.h"
#include "M_Searchs.h"
#include "Search_Datas.h"
#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "fileio/CharCode_SelectF.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Utils.h"
#include "settings/GetStringF.h"
#include "search/dialogs/SearchF.h"
#include "textproc/CSV_DelimiterF.h"
#include "textproc/CSV_FieldF.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>

namespace {
// The dialog made for one question; released when the routine ends, however it ends.
template <class Form> struct ReleasedAfter {
    // Declared outside the ReportErrors callback, so the dialog outlives the callback and is
    // released only when the routine itself returns. The QPointer turns null if the dialog is
    // destroyed earlier.
    QPointer<Form> form;
    ~ReleasedAfter() { FormRelease(form); }
};

// Whether a search record holds a search that can be run again.
bool searchDataExists(const TSearchDatas& d) {
    // The range is checked before the cast to the enumeration. A number whose name equals that of
    // stNone counts as no type, so a value inside 1 to 255 can still be refused.
    const bool typeSet = d.sdSearchType > 0 && d.sdSearchType <= 255 &&
                         GetSearchTypeStr(TSearchType(d.sdSearchType)) != GetSearchTypeStr(TSearchType::stNone);
    const QString word = d.sdIsSearchWordFile ? d.sdOriginalSearchWordFile : d.sdOriginalSearchWord;
    // The original word must be present in either case; the word in use may be empty only when it
    // is marked as too large.
    return typeSet && !word.isEmpty() && (d.sdSearchWordTooLarge || !d.sdUseOriginalSearchWord.isEmpty());
}
}  // namespace

void GetText(const QString& Caption, const QString& InitialText, bool& OK, uint8_t AddNumber, QWidget* Owner,
             QString& Text) {
    // Both outputs are reset first, so an error anywhere below leaves OK false and Text empty.
    OK = false;
    Text.clear();
    ReleasedAfter<TGetStringForm> d;
    ReportErrors("Mireza_Utils", "GetText", Owner, [&] {
        d.form = new TGetStringForm(GetOwnerHandle(Owner));
        TGetStringForm* f = d.form;
        f->DialogParent = Owner;
        f->setWindowTitle(Caption);
        f->ResultEdit->setText(ModifyTextCtrl(InitialText));
        f->AddNumber = AddNumber != 0;
        // The dialog is not shown yet; activating the layout gives the form and the edit field
        // their laid-out widths, which the calculation of w2 subtracts from each other.
        f->layout()->activate();
        const int w1 = QFontMetrics(f->font()).horizontalAdvance(Caption) + 150;
        // The width must hold the text plus everything beside the edit field. With a caption 200
        // wide, a text 400 wide, a form of 300 and an edit field of 260, w1 is 350 and w2 is 400 +
        // 40 + 20 = 460, so 460 is used.
        const int w2 = GetTextWidthFromHandle(f->ResultEdit, f->ResultEdit->text()) +
                       (f->width() - f->ResultEdit->width()) + 20;
        QRect area;
        GetScreenClientRect(area);
        const int width = std::max(w1, w2);
        // A dialog wider than the screen area is cut to that width and moved to its left edge; an
        // area of width 0 counts as unknown and sets no limit.
        if (area.width() > 0 && area.width() < width) {
            f->resize(area.width(), f->height());
            f->move(area.left(), f->y());
        } else
            f->resize(width, f->height());
        f->exec();
        // repaint() draws at once, so the part the dialog covered is restored before the caller
        // goes on with its work.
        if (Owner) Owner->repaint();
        if (d.form) {
            // Accepting an empty input gives OK true with an empty Text, so a caller tells it from
            // a cancel by OK alone.
            if (f->GetStringResult && !f->ResultString.isEmpty()) Text = f->ResultEdit->text();
            OK = f->GetStringResult;
        }
    });
}

TCharacterCodeType SelectCharCode(TCharacterCodeType Current, QWidget* Owner) {
    // ccNone remains the answer after a cancel, an error or the loss of the dialog.
    TCharacterCodeType result = ccNone;
    ReleasedAfter<TCharCode_SelectForm> d;
    ReportErrors("Mireza_Utils", "SelectCharCode", Owner, [&] {
        d.form = new TCharCode_SelectForm(GetOwnerHandle(Owner));
        d.form->DialogParent = Owner;
        d.form->OriginalCharCode = Current;
        d.form->exec();
        if (Owner) Owner->repaint();
        if (d.form && d.form->CharCode_SelectResult) result = d.form->ResultCharCode;
    });
    return result;
}

uint8_t GetDelimiter(uint8_t Current, QWidget* Owner) {
    uint8_t result = Current;
    ReleasedAfter<TCSV_DelimiterForm> d;
    ReportErrors("Mireza_Utils", "GetDelimiter", Owner, [&] {
        d.form = new TCSV_DelimiterForm(GetOwnerHandle(Owner));
        d.form->ResultDelimiter = Current;
        d.form->DialogParent = Owner;
        d.form->exec();
        if (Owner) Owner->repaint();
        // ResultDelimiter carries the starting value in and the choice out, so it is read only
        // when the dialog reports acceptance.
        if (d.form && d.form->CSV_DelimiterResult) result = d.form->ResultDelimiter;
    });
    return result;
}

int32_t GetClosingChangedFileType(int32_t FocusType) {
    int32_t result = FocusType;
    ReleasedAfter<TClosingChangedFileForm> d;
    QWidget* main = MirezaDatas().MainForm;
    ReportErrors("Mireza_Utils", "GetClosingChangedFileType", main, [&] {
        d.form = new TClosingChangedFileForm(GetOwnerHandle(main));
        // Only the focused button is clamped: 7 focuses button 3 and -1 button 0. After a failure
        // the caller gets its own number back unclamped.
        d.form->FocusType = uint8_t(std::clamp(FocusType, 0, 3));
        d.form->exec();
        // There is no acceptance flag here; whatever answer the form holds when it closes is
        // taken.
        if (d.form) result = d.form->ClosingChangedFileType;
    });
    return result;
}

void ShowAboutBoxForm(QWidget* MainWindow) {
    ReleasedAfter<TAboutBoxForm> d;
    ReportErrors("Mireza_Utils", "ShowAboutBoxForm", MainWindow, [&] {
        d.form = new TAboutBoxForm(GetOwnerHandle(MainWindow));
        d.form->DialogParent = MainWindow;
        d.form->exec();
        if (MainWindow) MainWindow->repaint();
    });
}

bool CanInsertFile(const QString& FileName, bool Check, QWidget* Owner) {
    // The disk is asked only when an insertion is running and Check is on; otherwise the name
    // passes untested.
    if (!EditorsDatas().FileInserting || !Check || QFileInfo::exists(FileName)) return true;
    MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) + QStringLiteral("\r\n は存在しません。"), mtInformation,
                        mbOKOnly, mbOK, Owner);
    return false;
}

void Delete_CSV_ArrangeInfo_ActiveFile(QWidget* Owner) {
    TEditorMainForm* main = EditorMainForm();
    TChildEditorForm* child = main ? main->ActiveChildForm() : nullptr;
    TEditors* editors = child ? child->ChildEditor : nullptr;
    TCustomEditor* pane = editors ? editors->ActiveEditor() : nullptr;
    // Each link of the chain may be null and passes null on. A pane that is not null therefore
    // implies a child, which the question below uses without a test of its own.
    if (!pane) return;
    if (MessageDlgCenterPos(GetMsg_Dir_FileName(child->ChildName) + QStringLiteral("\r\n\r\n") +
                                QStringLiteral("アクティブファイルのCSV整列情報を削除しますか？"),
                            mtConfirmation, mbYesNo, mbYes, Owner) == mrYes)
        Reset_CSV(pane);
}

bool SearchDataToApplyExists(QWidget* Owner) {
    // Applying looks at the program-wide kept record, while SearchDataToSaveExists looks at the
    // record of one document.
    if (searchDataExists(SearchState().SearchData_Temp)) return true;
    MessageDlgCenterPos(QStringLiteral("適用すべき検索情報が保存されていません。"), mtInformation, mbOKOnly, mbOK, Owner);
    return false;
}

bool SearchDataToSaveExists(TEditors* Editors) {
    TCommonData* common = Editors ? Editors->CommonDatas() : nullptr;
    // A null Editors or one without common data is treated like an empty record and gets the same
    // notice.
    if (common && searchDataExists(common->C_SearchData)) return true;
    MessageDlgCenterPos(QStringLiteral("保存すべき検索情報がありません。"), mtInformation, mbOKOnly, mbOK, Editors);
    return false;
}

void ViewFile(const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t OpenType,
              uint8_t CtrlCodeSet, uint8_t GetType, QWidget* Owner, QString& CurrentLine) {
    // The main viewer is passed even when it is still null; ViewFileEx then makes one.
    ViewFileEx(FileViewerDatas().FileViewerForm, FileName, CharCode, LineEndCodeSet, OpenType, CtrlCodeSet, GetType,
               Owner, QStringLiteral("FileViewForm"), CurrentLine);
}

void ViewFileEx(TFileViewerForm* Viewer, const QString& FileName, TCharacterCodeType CharCode,
                int32_t LineEndCodeSet, uint8_t OpenType, uint8_t CtrlCodeSet, uint8_t GetType, QWidget* Owner,
                const QString& ViewerName, QString& CurrentLine) {
    CurrentLine.clear();
    TMirezaDatas& d = MirezaDatas();
    // saved has a meaning only once flagsSet is true; the failure path tests this before it puts
    // AppWorking back.
    bool flagsSet = false, saved = false;
    QPointer<TFileViewerForm> form;
    const bool ok = ReportErrors("Mireza_Utils", "ViewFileEx", Owner, [&] {
        QString name;
        FileName_CheckLink(FileName, name);
        if (!CanOpenFile_Msg(name, d.DoBeeping, Owner)) return;
        // Detection comes before the binary test, so a file found to be binary under ccAuto is
        // refused like one passed in as ccBinary.
        if (CharCode == ccAuto) CharCode = GetFileCharCode(name);
        if (CharCode == ccBinary) {
            MessageDlgCenterPos(GetMsg_Dir_FileName(name) + QStringLiteral("\r\nこのファイルはバイナリファイルです。") +
                                    QStringLiteral("\r\nミレザエディタはバイナリファイルを扱うことはできません。"),
                                mtInformation, mbOKOnly, mbOK, Owner);
            return;
        }
        // The request travels through these program-wide fields: neither the viewer's constructor
        // nor SetViewFileInfo is given the name, encoding or code sets, so they are filled before
        // either is called.
        d.CurrentChildName = name;
        d.CurrentCharCode = CharCode;
        d.CurrentPartLineEndCodeSet = LineEndCodeSet;
        d.CurrentPartCtrlCodeSet = CtrlCodeSet;
        d.CurrentPartOffSet = 0;
        d.CurrentPartReadSize = 1048576;
        d.CurrentPartWF_CharNum = d.AlwaysUseStrMassLength;
        d.CurrentPartWF_CharNumDefine = false;

        if (ViewerName == QStringLiteral("FileViewForm"))
            form = FileViewerDatas().FileViewerForm;
        else if (ViewerName == QStringLiteral("Search_FileViewerForm") && !ExistsSearchForm(QStringLiteral("SearchForm")))
            return;
        // For the main viewer's name the registered window wins, and Viewer is used only when none
        // is registered. For other names form is still null here, so Viewer is taken directly.
        if (!form) form = Viewer;
        const bool reused = form;
        if (!reused) {
            form = new TFileViewerForm(GetOwnerHandle(Owner));
            // Only a modeless main viewer is registered for later calls; a modal one is released
            // as soon as it closes.
            if (OpenType != 0 && ViewerName == QStringLiteral("FileViewForm")) FileViewerDatas().FileViewerForm = form;
        }
        // The viewer knows how it is shown before it names the file in its caption.
        form->UseFileViewerForm = Viewer;
        form->OpenType = OpenType;
        form->GetType = GetType;
        form->ViewParentControl = Owner;
        if (reused) {
            // A viewer shown already takes the new file.
            form->SetViewFileInfo();
            form->ShowFile(form->ViewFileName, false);
        }
        // AppWorking is switched off while the viewer is up. A modal showing restores it below; a
        // modeless one returns with it still off and hands the earlier value to the form in
        // UseAppWorking.
        saved = d.AppWorking;
        d.AppWorking = false;
        d.IsFileViewing = true;
        flagsSet = true;
        if (OpenType == 0) {
            form->exec();
            // The chosen line is copied before the form is released, and only if the form survived
            // its own event loop.
            if (form && form->GetResult && GetType == 1) CurrentLine = form->CurrentLineW;
            FormRelease(form);
            d.IsFileViewing = false;
            d.AppWorking = saved;
            return;
        }
        form->UseAppWorking = saved;
        // A minimised viewer is restored and a hidden one is placed over Owner; one already
        // visible keeps the position the user gave it.
        if (form->isMinimized())
            form->showNormal();
        else if (!form->isVisible())
            SetPosOnControl(form, Owner);
        form->show();
        form->activateWindow();
        form->setFocus();
    });
    if (ok) return;
    // The failure may come after the line was copied, so it is emptied again.
    CurrentLine.clear();
    // Undoes a modal showing that failed after the flags were changed. If it failed earlier,
    // AppWorking and IsFileViewing were not touched and stay as they are.
    if (OpenType == 0 && flagsSet) {
        FormRelease(form);
        d.IsFileViewing = false;
        d.AppWorking = saved;
    }
}

void ShowCSV_FieldForm(uint8_t ParentType, uint8_t OperateType, const QString& CallerUnit, QWidget* Owner) {
    TCSV_FieldDatas& cd = CSV_FieldDatas();
    try {
        // Owner's handle counts only for the call that makes the form; later calls reuse the form
        // and just replace its two types.
        if (!cd.CSV_FieldForm) cd.CSV_FieldForm = new TCSV_FieldForm(GetOwnerHandle(Owner));
        TCSV_FieldForm* f = cd.CSV_FieldForm;
        f->CSV_ParentType = ParentType;
        f->CSV_OperateType = OperateType;
        // DialogParent is set only when the form is neither minimised nor visible, so a window
        // already in use keeps the parent it was opened for.
        if (f->isMinimized())
            f->showNormal();
        else if (!f->isVisible())
            f->DialogParent = Owner;
        f->show();
    } catch (const std::exception& e) {
        // The error text is built here, not by ReportErrors, so that it carries the unit name the
        // caller passed.
        Message_Error(ErrorReportText(CallerUnit, QStringLiteral("ShowCSV_FieldForm"), e), Owner);
    }
}
