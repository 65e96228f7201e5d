// The search dialog's option files: the writer, reader and reset over the dialog's pages, the
// naming of files the user picks, the automatic and temporary files and the option-file menu.
#include "SearchF.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchOptionF.h"
#include "search/dialogs/SearchReplaceOptionSelectF.h"
#include "shell/EditorMainF.h"

namespace {

// Writes, reads and resets the options on the dialog's pages and offers this through a popup menu
// and two buttons. Files chosen by the user and the temporary file go through
// WriteSearchReplaceOption and ReadSearchReplaceOption, while AddSearchOption writes the automatic
// file itself and enters it in the option lists. File names are tied to the current kind of search
// by a prefix from GetFileNameTopStr. The two list forms live in the shared SearchOptionDatas and
// reach the dialog through callbacks set in CreateSearchOptionLists.
constexpr const char* kUnit = "SearchF";
// Both file dialogs store the last folder and extension under this one key, so an extension kept
// by a save also applies to the next read.
const QString kRegName = QStringLiteral("SearchReplaceOption\\");

// Gives three filters, from narrow to wide. With the prefix AB_ and .sro the first one is
// AB_*.sro, the second *.sro and the third takes all files. Qt uses the last pair of parentheses
// as the pattern; the pair before it is only part of the text shown.
QStringList SroFilters(const QString& TopStr, const QString& Ext) {
    return {QStringLiteral("SROファイル(") + TopStr + u'*' + Ext + QStringLiteral(")(") + TopStr + u'*' + Ext +
                QStringLiteral(")"),
            QStringLiteral("SROファイル(*") + Ext + QStringLiteral(")(*") + Ext + QStringLiteral(")"),
            QStringLiteral("すべてのファイル(*.*)(*)")};
}

// The start folder of the file dialogs: ADir, else the option folder of the application data.
QString StartDir(const QString& ADir) {
    return ADir.isEmpty() ? DirWithSlash(GetAppDataDir()) + QStringLiteral("Option") : ADir;
}

}  // namespace

// The writer gets IsShown as a function, so it can ask the form which widgets are shown. The
// result starts as false, so a write that is broken off also gives false.
bool TSearchForm::WriteSearchReplaceOption(const QString& AFileName, TSearchReplaceOptionSet AOptions) {
    bool ok = false;
    ReportErrors(kUnit, "WriteSearchReplaceOption", this, [&] {
        ok = WriteSearchReplaceOptionFile(this, [this](const QWidget* W) { return IsShown(W); }, AFileName, AOptions);
    });
    return ok;
}

bool TSearchForm::ReadSearchReplaceOption(const QString& AFileName, TSearchReplaceOptionSet AOptions) {
    bool ok = false;
    ReportErrors(kUnit, "ReadSearchReplaceOption", this, [&] {
        ok = ReadSearchReplaceOptionFile(this, [this](const QWidget* W) { return IsShown(W); }, AFileName, AOptions);
        // Puts the spin's count into the count box after the read, so that both show the same
        // number. After a failed read the box is left alone.
        if (ok) DefinedAnalysisCharCountIncDecCountChangeA();
    });
    return ok;
}

// Returns what ReportErrors returns, unlike the writer and reader above, which pass on the result
// of the file function.
bool TSearchForm::InitSearchReplaceOption(TSearchReplaceOptionSet AOptions) {
    return ReportErrors(kUnit, "InitSearchReplaceOption", this, [&] {
        InitSearchReplaceOptionPages(this, [this](const QWidget* W) { return IsShown(W); }, AOptions);
        DefinedAnalysisCharCountIncDecCountChangeA();
    });
}

// The prefix comes from shared data and not from the form, so it changes whenever the menu kind or
// the replace flag there does. Ask for it again at each use and do not keep it.
void TSearchForm::GetFileNameTopStr(QString& TopStr) const {
    const TSearchFormDatas& d = SearchFormDatas();
    TopStr = SearchReplaceOptionTopStr(d.SearchMenuKind, d.SearchReplacing);
}

// FileName is passed by reference. The save calls this with AddTopStr true and goes on with the
// name as it comes back; the read only tests and therefore hands in a copy.
bool TSearchForm::CheckFileNameTopStr(QString& FileName, bool AddTopStr) const {
    QString top;
    GetFileNameTopStr(top);
    return CheckSearchReplaceOptionTopStr(FileName, top, AddTopStr);
}

// False means that nothing was written, be it because the user cancelled or because the write
// failed.
bool TSearchForm::SetFileName_WriteSearchReplaceOption(const QString& ADir, TSearchReplaceOptionSet AOptions) {
    bool ok = false;
    ReportErrors(kUnit, "SetFileName_WriteSearchReplaceOption", this, [&] {
        QString dir, ext, top;
        ReadReg_Dir_Ext(kRegName, dir, ext);
        if (ext.isEmpty()) ext = QStringLiteral(".sro");
        GetFileNameTopStr(top);
        QString chosen = AskSettingsFileSaveName(this, GetCaption(QStringLiteral("[検索・置換オプション(SRO)]ファイルの保存")),
                                                 StartDir(ADir), ext,
                                                 [&top](const QString& E) { return SroFilters(top, E); });
        if (chosen.isEmpty()) return;
        const QFileInfo info(chosen);
        // completeBaseName drops only the part after the last dot, so "my.set.txt" becomes
        // "my.set.sro". A dot in a name without an extension counts as well: "v1.2" becomes
        // "v1.sro".
        chosen = info.absolutePath() + u'/' + info.completeBaseName() + ext;
        // Comes after the extension is settled, so the prefix is checked on the final name.
        CheckFileNameTopStr(chosen, true);
        // Stored before the write, so the folder and extension are remembered even if the write
        // fails.
        WriteReg_Dir_Ext(kRegName, info.absolutePath(), ext);
        ok = WriteSearchReplaceOption(chosen, AOptions);
    });
    return ok;
}

// The user picks the file, a link is followed to its target, and a name without the expected
// prefix is read only after a question. Cancelling at any of these points gives false and leaves
// the options as they are.
bool TSearchForm::SetFileName_ReadSearchReplaceOption(const QString& ADir, TSearchReplaceOptionSet AOptions) {
    bool ok = false;
    ReportErrors(kUnit, "SetFileName_ReadSearchReplaceOption", this, [&] {
        QString dir, ext, top;
        ReadReg_Dir_Ext(kRegName, dir, ext);
        if (ext.isEmpty()) ext = QStringLiteral(".sro");
        GetFileNameTopStr(top);
        QFileDialog dlg(this, GetCaption(QStringLiteral("[検索・置換オプション(SRO)]ファイルの読み込み")), StartDir(ADir));
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(SroFilters(top, ext));
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QFileInfo info(dlg.selectedFiles().first());
        QString chosen = info.absolutePath() + u'/' + info.completeBaseName() + ext;
        // Remembers the folder in which the user picked the file; if that was a link, the folder
        // of its target is not stored.
        WriteReg_Dir_Ext(kRegName, info.absolutePath(), ext);
        QString target;
        // Resolved before the prefix test, so that the test applies to the name of the file that
        // is really read. An empty target leaves the chosen name in place.
        FileName_CheckLink(chosen, target);
        if (!target.isEmpty()) chosen = target;
        // The check takes its argument by reference, so it works on a copy and the name to be read
        // stays as it is.
        QString probe = chosen;
        if (!CheckFileNameTopStr(probe, false)) {
            const int r = MessageDlgCenterPos(
                GetMsg_Dir_FileName(chosen) +
                    QStringLiteral("\r\nファイルマスクが一致しませんが、\r\n読み込みを実行しますか?\r\n\r\n[はい]ならば、\r\n"
                                   "  実行します。\r\n\r\n[いいえ] [キャンセル]ならば、\r\n  実行しません。"),
                mtConfirmation, mbYesNo, mbYes, this);
            if (r != mrYes) return;
        }
        ok = ReadSearchReplaceOption(chosen, AOptions);
    });
    return ok;
}

// The file name is made from the folder, the prefix and the current time, so saves at different
// times can be told apart. The folder is created first because it may not exist yet.
void TSearchForm::AddSearchOptionFromSearchForm() {
    ReportErrors(kUnit, "AddSearchOptionFromSearchForm", this, [&] {
        QDir().mkpath(SearchOptionDir);
        QString top;
        GetFileNameTopStr(top);
        AddSearchOption(AutoSaveSearchOptionFileName(SearchOptionDir, top, QDateTime::currentDateTime()));
    });
}

// Calls the file function directly and not WriteSearchReplaceOption, because it needs the
// additional last argument.
void TSearchForm::AddSearchOption(const QString& FileName) {
    // The automatic file is a setting, not the user's text: replaced whole, without waiting for the disk.
    bool written = false;
    ReportErrors(kUnit, "WriteSearchReplaceOption", this, [&] {
        written = WriteSearchReplaceOptionFile(this, [this](const QWidget* W) { return IsShown(W); }, FileName,
                                               {sroAll}, false);
    });
    // A file that could not be written must not appear in the lists.
    if (!written) return;
    // The lists name their files by bare name in the option folder; a file elsewhere is not listed.
    if (QFileInfo(FileName).absolutePath() != QFileInfo(SearchOptionDirectory()).absolutePath()) return;
    // Either list may be missing, since the forms are created only when a list is first shown.
    // Those that exist both get the new entry, whichever is visible.
    const TSearchOptionDatas& o = SearchOptionDatas();
    for (TSearchOptionForm* f : {o.SearchOptionForm, o.SearchOptionFormA})
        if (f) f->AddSearchOptionToTop(FileName);
}

// Can be called again at any time: a list that exists is kept and only an empty slot is filled.
void TSearchForm::CreateSearchOptionLists() {
    TSearchOptionDatas& o = SearchOptionDatas();
    QString top;
    GetFileNameTopStr(top);
    // The lists are held in shared data and can outlive this dialog, so the callbacks hold a
    // guarded pointer. Once the dialog is gone they do nothing or return an empty value.
    const QPointer<TSearchForm> self(this);
    for (TSearchOptionForm** slot : {&o.SearchOptionForm, &o.SearchOptionFormA}) {
        if (*slot) continue;
        // The first argument is true for SearchOptionForm, the list used while SearchOptionListAll
        // is set, and false for SearchOptionFormA.
        auto* f = new TSearchOptionForm(slot == &o.SearchOptionForm, GetOwnerHandle(this));
        *slot = f;
        f->ApplyOptionFile = [self](const QString& FileName) {
            if (self) self->ReadSearchReplaceOption(FileName, {sroAll});
        };
        // Adds nothing while the dialog is hidden; the options are taken from its pages as they
        // stand.
        f->AddCurrentOptions = [self] {
            if (self && self->isVisible()) self->AddSearchOptionFromSearchForm();
        };
        f->ShowSelectedList = [self] {
            if (self) self->ShowSearchOptonList_Do(true);
        };
        // Works out the prefix when it is called, whereas CurSearchTypeStr below keeps the one
        // from the last update.
        f->DialogTopStr = [self] {
            QString t;
            if (self) self->GetFileNameTopStr(t);
            return t;
        };
        f->DialogPages = [self]() -> QTabWidget* { return self && self->isVisible() ? self->Search_PageControl : nullptr; };
        // Set before the read, in the same order as ShowSearchOptonList_Do uses when the prefix
        // changes.
        f->CurSearchTypeStr = top;
        f->ReadSearchOptionFile();
    }
}

// Shows one of the two lists, chosen by SearchOptionListAll, and closes the other. With
// NoIfAppWorking set it shows nothing while the application is working.
void TSearchForm::ShowSearchOptonList_Do(bool NoIfAppWorking) {
    ReportErrors(kUnit, "ShowSearchOptonList_Do", this, [&] {
        TSearchOptionDatas& o = SearchOptionDatas();
        // Set before the early returns, so these shared values name this dialog even if no list is
        // shown in the end.
        o.TempSearchOptionShowType = sosSearch;
        o.TempStandardForm_SearchOption = this;
        if (NoIfAppWorking && IsAppWorking()) return;
        if (IsDialogBoxOpening(QStringLiteral("SearchOption"), QStringLiteral("[検索オプション]"))) return;
        CreateSearchOptionLists();
        TSearchOptionForm* shown = o.SearchOptionListAll ? o.SearchOptionForm : o.SearchOptionFormA;
        TSearchOptionForm* other = o.SearchOptionListAll ? o.SearchOptionFormA : o.SearchOptionForm;
        if (other && other->isVisible()) {
            // The wait follows only when the other list was really open, so showing a list
            // normally takes no extra time.
            other->close();
            Delay(200);
        }
        if (!shown) return;
        QString top;
        GetFileNameTopStr(top);
        // The dialog may have switched to another kind of search since the list was filled. A
        // visible list is read again at once; a hidden one only takes over the new prefix here.
        if (shown->CurSearchTypeStr != top) {
            shown->CurSearchTypeStr = top;
            if (shown->isVisible()) shown->ReadSearchOptionFile();
        }
        shown->DialogParent = this;
        // show() alone would leave a minimized window minimized.
        if (shown->isMinimized()) shown->showNormal();
        shown->show();
    });
}

void TSearchForm::ShowSearchOptonList(bool NoIfAppWorking) {
    update();
    // A reference and not a copy: the call below may create the lists, and the second lookup has
    // to find them.
    const TSearchOptionDatas& o = SearchOptionDatas();
    if (TSearchOptionForm* f = o.SearchOptionListAll ? o.SearchOptionForm : o.SearchOptionFormA)
        f->WriteSearchOptionFile();
    ShowSearchOptonList_Do(NoIfAppWorking);
    // The list the user asked for comes to the front, also when it was showing already.
    if (TSearchOptionForm* f = o.SearchOptionListAll ? o.SearchOptionForm : o.SearchOptionFormA; f && f->isVisible()) {
        f->raise();
        f->activateWindow();
    }
}

// Action is 1 for saving, 2 for reading and 0 for resetting, as the menu passes it. The form is
// created at the first call and used again later, so everything that depends on the call is set
// anew each time. The result is true in every case and does not tell what the user goes on to do.
bool TSearchForm::ShowSearchReplaceOptionSelectForm(uint8_t Action) {
    ReportErrors(kUnit, "ShowSearchReplaceOptionSelectForm", this, [&] {
        if (!SearchReplaceOptionSelectForm) {
            SearchReplaceOptionSelectForm = new TSearchReplaceOptionSelectForm(GetOwnerHandle(this));
            SearchReplaceOptionSelectForm->SearchForm = this;
        }
        TSearchReplaceOptionSelectForm* f = SearchReplaceOptionSelectForm;
        f->StandardForm = this;
        f->SearchReplaceOptionType = Action;
        // Paired by index with PageChecks(): the order must be the same, and there must be at
        // least as many pages as check boxes. A new page needs its place in both.
        const QList<QWidget*> pages{Base_TabSheet,        Opt1_TabSheet,     Opt2_TabSheet,    FSL_TabSheet,
                                    FileReplace_TabSheet, FileOpt1_TabSheet, FileOpt2_TabSheet};
        const QList<QCheckBox*> checks = f->PageChecks();
        for (int i = 0; i < checks.size(); ++i) {
            // Each opening starts with nothing ticked, and a page that the dialog does not show at
            // present cannot be chosen.
            checks[i]->setChecked(false);
            checks[i]->setEnabled(IsShown(pages[i]));
        }
        f->show();
        f->FormShow();
    });
    return true;
}

// Meant to run once while the form is built, with MenuBtn, TempSaveBtn and OptionListBtn already
// there.
void TSearchForm::BuildOptionFileMenu() {
    ReadWritePopupMenu = new QMenu(this);
    ReadWritePopupMenu->setObjectName(QStringLiteral("ReadWritePopupMenu"));
    // Gives each action its object name and connects its handler with the form as context, so the
    // connection ends with the form.
    auto item = [this](const char* Name, const QString& Caption, auto&& Handler) {
        QAction* a = ReadWritePopupMenu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        connect(a, &QAction::triggered, this, Handler);
        return a;
    };
    WriteSearchReplaceOptonPopItem = item("WriteSearchReplaceOptonPopItem", QStringLiteral("保存(&T)"), [this] {
        update();
        ShowSearchReplaceOptionSelectForm(1);
    });
    ReadSearchReplaceOptionPopItem = item("ReadSearchReplaceOptionPopItem", QStringLiteral("読み込み(&G)"), [this] {
        update();
        ShowSearchReplaceOptionSelectForm(2);
    });
    InitSearchReplaceOptionPopItem = item("InitSearchReplaceOptionPopItem", QStringLiteral("初期化(&V)"), [this] {
        update();
        ShowSearchReplaceOptionSelectForm(0);
    });
    ReadWritePopupMenu->addSeparator();
    AutoSaveSearchOptionPopItem = item("AutoSaveSearchOptionPopItem", QStringLiteral("自動保存(&Y)"), [this] {
        update();
        // Qt has already switched the tick of a checkable action when the handler runs. The member
        // decides all the same: it is flipped and the tick is set from it, which brings the two
        // together if they had drifted apart. setChecked does not emit triggered, so the handler
        // is not called again.
        DoAutoSaveSearchOption = !DoAutoSaveSearchOption;
        AutoSaveSearchOptionPopItem->setChecked(DoAutoSaveSearchOption);
    });
    AutoSaveSearchOptionPopItem->setCheckable(true);
    ReadAutoSavedSearchOptionPopItem = item("ReadAutoSavedSearchOptionPopItem",
                                            QStringLiteral("自動保存：読み込み(&H)"),
                                            [this] { ReadAutoSavedSearchOptionPopItemClick(); });
    ReadWritePopupMenu->addSeparator();
    ShowOptonListPopItem = item("ShowOptonListPopItem", QStringLiteral("オプションリスト(&B)"),
                                [this] { ShowSearchOptonList(true); });
    AutoShowOptionListPopItem = item("AutoShowOptionListPopItem", QStringLiteral("リスト：自動表示(&U)"), [this] {
        update();
        DoAutoShowOptionList = !DoAutoShowOptionList;
        AutoShowOptionListPopItem->setChecked(DoAutoShowOptionList);
    });
    AutoShowOptionListPopItem->setCheckable(true);
    ReadWritePopupMenu->addSeparator();
    WriteTempSearchInfoPopItem = item("WriteTempSearchInfoPopItem", QStringLiteral("一時保存(&J)"),
                                      [this] { WriteTempSearchInfoPopItemClick(); });
    ReadTempSearchInfoPopItem = item("ReadTempSearchInfoPopItem", QStringLiteral("一時保存：読み込み(&N)"),
                                     [this] { ReadTempSearchInfoPopItemClick(); });
    ReadWritePopupMenu->addSeparator();
    ShowAutoSaveFolderPopItem = item("ShowAutoSaveFolderPopItem", QStringLiteral("自動保存フォルダ表示(&I)"),
                                     [this] { ShowAutoSaveFolderPopItemClick(); });
    ReadWritePopupMenu->addSeparator();
    item("SearchReplaceOptionHelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60402630); });
    connect(ReadWritePopupMenu, &QMenu::aboutToShow, this, [this] { ReadWritePopupMenuPopup(); });
    connect(MenuBtn, &QPushButton::clicked, this, [this] {
        // popup() needs screen coordinates; the menu opens 30 to the left of the button's top left
        // corner and 25 below it.
        ReadWritePopupMenu->popup(MenuBtn->mapToGlobal(QPoint(-30, 25)));
    });
    // The buttons use the same methods as the menu items, so a change to one way applies to the
    // other.
    connect(TempSaveBtn, &QPushButton::clicked, this, [this] { WriteTempSearchInfoPopItemClick(); });
    connect(OptionListBtn, &QPushButton::clicked, this, [this] { ShowSearchOptonList(true); });
}

// Runs each time the menu is about to open, so a flag that was changed outside the menu still
// shows the right tick.
void TSearchForm::ReadWritePopupMenuPopup() {
    AutoSaveSearchOptionPopItem->setChecked(DoAutoSaveSearchOption);
    AutoShowOptionListPopItem->setChecked(DoAutoShowOptionList);
}

// There is one temporary file for each prefix, so saving for one kind of search does not replace
// the file of another. Nothing happens while the application is working.
void TSearchForm::WriteTempSearchInfoPopItemClick() {
    update();
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "WriteTempSearchInfoPopItemClick", this, [&] {
        QDir().mkpath(SearchOptionDir);
        QString top;
        GetFileNameTopStr(top);
        const QString name = TempSearchOptionFileName(SearchOptionDir, top);
        // The question comes only if the file exists; any answer but yes keeps the old file.
        if (QFileInfo::exists(name) &&
            MessageDlgCenterPos(QStringLiteral("一時保存した検索オプションファイルが存在します。\r\n上書きしますか？\r\n\r\n"
                                               "[はい]ならば上書きします。\r\n[いいえ]ならば上書きしません。"),
                                mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        WriteSearchReplaceOption(name, {sroAll});
    });
}

// Reads the file for the current prefix without a file dialog. If none has been saved for this
// kind of search, a message says so and the options stay.
void TSearchForm::ReadTempSearchInfoPopItemClick() {
    update();
    if (IsAppWorking()) return;
    QString top;
    GetFileNameTopStr(top);
    const QString name = TempSearchOptionFileName(SearchOptionDir, top);
    if (QFileInfo::exists(name))
        ReadSearchReplaceOption(name, {sroAll});
    else
        MessageDlgCenterPos(QStringLiteral("一時保存した検索オプションファイルは存在しません。"), mtInformation, mbOKOnly,
                            mbOK, this);
}

// The automatic files have the time in their names, so the user picks one in the file dialog. The
// folder is created first, so the dialog has a place to start in.
void TSearchForm::ReadAutoSavedSearchOptionPopItemClick() {
    QDir().mkpath(SearchOptionDir);
    SetFileName_ReadSearchReplaceOption(SearchOptionDir, {sroAll});
}

// Does not create the folder, unlike the methods that save to it; a missing one is reported with
// its path.
void TSearchForm::ShowAutoSaveFolderPopItemClick() {
    update();
    if (IsAppWorking()) return;
    if (QFileInfo(SearchOptionDir).isDir()) {
        if (TEditorMainForm* main = EditorMainForm()) main->Expl_Open(SearchOptionDir, false);
    } else {
        MessageDlgCenterPos(QStringLiteral("検索オプションファイル保存専用フォルダが存在しません。\r\n\r\n") + SearchOptionDir,
                            mtInformation, mbOKOnly, mbOK, this);
    }
}
