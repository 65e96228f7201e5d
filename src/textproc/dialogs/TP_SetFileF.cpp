/*
 * Asks for an input file, an output file and the input's character code, on behalf of either the
 * text-processing dialog or the CSV editing window; IsTextProcessing() selects the rules, options
 * and registry names. The first show detects the code of a preset file, and choosing another file
 * detects it again. AutoCharCode holds the code that entry 0 of the code box stands for, and
 * GetUseCharCode turns box and field into the code to use. OK runs its checks in order, and only
 * when they pass fills the result fields and accepts.
 */
#include "TP_SetFileF.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "CSV_EditF.h"
#include "TextProcessingF.h"
#include "documents/FileViewerF.h"
#include "fileio/File_OpenF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_Types.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "settings/OtherFileNameOptionF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_SmallDialogs.h"
#include "tools/ListEditF.h"

namespace {

constexpr const char* kUnit = "TP_SetFileF";

template <class T> T* Named(T* W, const char* Name) {
    W->setObjectName(QString::fromLatin1(Name));
    return W;
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W,
                    int H = 24) {
    auto* b = Named(new QPushButton(Caption, Parent), Name);
    // With autoDefault off, Enter is not taken by whichever button has the focus; it reaches
    // keyPressEvent, which runs the OK checks.
    b->setAutoDefault(false);
    b->setGeometry(X, Y, W, H);
    return b;
}

// Tells whether two names lead to one file. Different spellings count as the same only when both
// files exist, since canonicalFilePath() resolves links and ".." and returns an empty string for a
// missing file. Two missing files are therefore equal only if their names match exactly.
bool SameFile(const QString& A, const QString& B) {
    if (A == B) return true;
    const QFileInfo a(A), b(B);
    return a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath();
}

QString History(bool Output) {
    return GetComboBoxListDir() + (Output ? QStringLiteral("TP_Set_OutputFileNameComboBox.cbl")
                                          : QStringLiteral("TP_Set_FileNameComboBox.cbl"));
}

} // namespace

// Composes an output name that differs from the input. The name made from the options is used
// unless it equals the input, ignoring case, or leads to the same file. In that case "_A" goes
// before the last suffix: "list.txt" becomes "list_A.txt", "a.tar.gz" becomes "a.tar_A.gz", and
// "list" becomes "list_A".
QString OutputNameFor(const QString& Input, const TOtherFileName_Infos& Info) {
    QString name;
    GetOtherFileName(Input, Info, name);
    if (name.compare(Input, Qt::CaseInsensitive) != 0 && !SameFile(name, Input)) return name;
    const QFileInfo info(Input);
    const QString suffix = info.suffix();
    // The extra 1 removes the dot as well; for "list.txt" this keeps 8 - 3 - 1 = 4 characters.
    const QString base = suffix.isEmpty() ? Input : Input.left(Input.size() - suffix.size() - 1);
    return base + QStringLiteral("_A") + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

TTP_SetFileForm::TTP_SetFileForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("TP_SetFileForm"));
    auto* l1 = Named(new QLabel(QStringLiteral("対象ファイル名(&F)"), this), "FileNameLabel");
    l1->setGeometry(8, 8, 200, 18);
    FileNameComboBox = Named(new TM_ComboBox(this), "FileNameComboBox");
    FileNameComboBox->setEditable(true);
    l1->setBuddy(FileNameComboBox);
    // The X of 0 is provisional here and for the other buttons created with it: resizeEvent places
    // them from the right edge.
    FileNameListEditBtn = Button(this, "FileNameListEditBtn", QStringLiteral("..."), 0, 28, 26);
    ReferBtn = Button(this, "ReferBtn", QStringLiteral("参 照(&Y)"), 0, 28, 80);
    auto* l2 = Named(new QLabel(QStringLiteral("出力ファイル名(&O)"), this), "OutputFileNameLabel");
    l2->setGeometry(8, 60, 200, 18);
    OutputFileNameComboBox = Named(new TM_ComboBox(this), "OutputFileNameComboBox");
    OutputFileNameComboBox->setEditable(true);
    l2->setBuddy(OutputFileNameComboBox);
    OutputFileNameListEditBtn = Button(this, "OutputFileNameListEditBtn", QStringLiteral("..."), 0, 80, 26);
    OutputReferBtn = Button(this, "OutputReferBtn", QStringLiteral("設 定(&H)"), 0, 80, 80);
    NoFileNameCheck = Named(new QCheckBox(QStringLiteral("↑指定しない(&V)"), this), "NoFileNameCheck");
    NoFileNameCheck->setGeometry(8, 110, 140, 20);
    OutputFileNameOptBtn =
        Button(this, "OutputFileNameOptBtn", QStringLiteral("出力ファイル名オプション(&I)"), 150, 108, 190);
    RefFolderCheck = Named(new QCheckBox(QStringLiteral("参照フォルダ"), this), "RefFolderCheck");
    RefFolderCheck->setGeometry(350, 110, 120, 20);
    auto* l3 = Named(new QLabel(QStringLiteral("文字コード(&C)"), this), "CharCodeLabel");
    l3->setGeometry(8, 142, 90, 20);
    CharCodeComboBox = Named(new QComboBox(this), "CharCodeComboBox");
    // The position of an entry is its meaning, because GetCharCodeFromIndex and GetCharCodeIndex
    // translate between index and code. A change of order here has to be matched there. Entry 0 is
    // the automatic one, and its text is rewritten once a code has been detected.
    CharCodeComboBox->addItems({QStringLiteral("自動判別"), QStringLiteral("Shift_JIS"),
                                QStringLiteral("JIS"), QStringLiteral("EUC-JP"), QStringLiteral("UTF-16LE"),
                                QStringLiteral("UTF-16LE（BOM）"), QStringLiteral("UTF-16BE"),
                                QStringLiteral("UTF-16BE（BOM）"), QStringLiteral("UTF-8"),
                                QStringLiteral("UTF-8（BOM）"), QStringLiteral("UTF-7")});
    CharCodeComboBox->setGeometry(100, 140, 200, 24);
    l3->setBuddy(CharCodeComboBox);
    GetCharCodeBtn = Button(this, "GetCharCodeBtn", QStringLiteral("文字コード判別(&J)"), 306, 140, 130);
    ViewFileBtn = Button(this, "ViewFileBtn", QStringLiteral("ファイルを見る(&K)"), 440, 140, 130);
    OkBtn = Button(this, "OkBtn", QStringLiteral("OK"), 0, 205, 80);
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"), 0, 205, 80);
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"), 0, 205, 80);
    setFixedHeight(245);
    setMinimumWidth(600);
    resize(600, 245);

    connect(ReferBtn, &QPushButton::clicked, this, [this] { ReferBtnClick(0); });
    connect(OutputReferBtn, &QPushButton::clicked, this, [this] { ReferBtnClick(1); });
    connect(OutputFileNameOptBtn, &QPushButton::clicked, this, [this] { OutputFileNameOptBtnClick(); });
    connect(GetCharCodeBtn, &QPushButton::clicked, this, [this] { CalcCharCode(true); });
    connect(ViewFileBtn, &QPushButton::clicked, this, [this] { ViewFileBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this,
            [this] { DoShowHelp(IsTextProcessing() ? 60910000 : 60913000); });
    connect(FileNameListEditBtn, &QPushButton::clicked, this, [this] { EditHistory(false); });
    connect(OutputFileNameListEditBtn, &QPushButton::clicked, this, [this] { EditHistory(true); });
    // The activated signal comes from the user's choice and not from setCurrentIndex(), so the
    // code that selects entries itself does not run CharCodeComboBoxChange and overwrite
    // AutoCharCode.
    connect(CharCodeComboBox, &QComboBox::activated, this, [this] { CharCodeComboBoxChange(); });
    connect(FileNameComboBox, &QComboBox::activated, this, [this] { SetFileNameInfo(); });
    // Lets eventFilter see F4 before the combo box uses it to open its list.
    FileNameComboBox->installEventFilter(this);
    ReportErrors(kUnit, "FormCreate", this, [&] {
        LoadTextComboBox(FileNameComboBox, History(false));
        LoadTextComboBox(OutputFileNameComboBox, History(true));
        // Both boxes start with empty text, whatever the loaded histories contain; the entries
        // stay available in the lists.
        FileNameComboBox->setEditText(QString());
        OutputFileNameComboBox->setEditText(QString());
    });
}

void TTP_SetFileForm::resizeEvent(QResizeEvent* Event) {
    TDlgForm::resizeEvent(Event);
    // The boxes stand under their labels and reach the buttons at the right edge; the buttons keep
    // the widths the dialog gave them for their captions when it was shown.
    const int w = width();
    // Places one row from right to left, as each position depends on the one before it. A label at
    // y 8 with height 18 has its bottom at 25, so the row stands at y 28. At width 600, an 80 wide
    // button goes to x 512, a 26 wide one to 482, and the box gets 482 - 4 - 8 = 470.
    const auto row = [&](const char* Label, QWidget* Box, QWidget* ListEdit, QWidget* Refer) {
        const QWidget* label = findChild<QLabel*>(QLatin1String(Label));
        const int y = label ? label->geometry().bottom() + 3 : Box->y();
        Refer->move(w - Refer->width() - 8, y);
        ListEdit->move(Refer->x() - 4 - ListEdit->width(), y);
        Box->setGeometry(8, y, std::max(0, ListEdit->x() - 4 - 8), 24);
    };
    row("FileNameLabel", FileNameComboBox, FileNameListEditBtn, ReferBtn);
    row("OutputFileNameLabel", OutputFileNameComboBox, OutputFileNameListEditBtn, OutputReferBtn);
    // The fixed height of 245 gives 205, the same y the buttons were created with; the lower limit
    // keeps them there if the window is ever shorter.
    const int y = std::max(205, height() - 40);
    HelpBtn->move(w - HelpBtn->width() - 8, y);
    CancelBtn->move(HelpBtn->x() - 6 - CancelBtn->width(), y);
    OkBtn->move(CancelBtn->x() - 6 - OkBtn->width(), y);
}

void TTP_SetFileForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // Shows caused by the window system, such as a restore, must not reload the settings or the
    // position while the user is working.
    if (Event->spontaneous()) return;
    ReportErrors(kUnit, "FormShow", this, [&] {
        SetSelfRegPath(RegPath);
        RegisRead();
        // The CSV window always needs an output name, so the choice of giving none is not offered
        // there. The stored tick is still loaded, which is why OkBtnClick tests IsTextProcessing()
        // before it looks at this box.
        if (!IsTextProcessing()) NoFileNameCheck->hide();
        // Done at the first show only, so a code chosen by the user survives when the same dialog
        // object is shown again.
        if (FirstShowDlg) SetCharCode();
        FirstShowDlg = false;
        StandardForm = parentWidget() ? parentWidget() : static_cast<QWidget*>(EditorMainForm());
        ReadPosSize(QString(), 600, 245, true, false);
        setWindowTitle(GetCaption(TempCaption));
        QWidget* focus = FocusType == 1   ? static_cast<QWidget*>(OutputFileNameComboBox)
                         : FocusType == 2 ? static_cast<QWidget*>(CharCodeComboBox)
                                          : static_cast<QWidget*>(FileNameComboBox);
        focus->setFocus();
        // The list opens half a second after the show. The combo box is the timer's context
        // object, so the call is dropped if the dialog is destroyed before then.
        if (FocusType == 2)
            QTimer::singleShot(500, CharCodeComboBox, [this] { CharCodeComboBox->showPopup(); });
    });
}

void TTP_SetFileForm::closeEvent(QCloseEvent* Event) {
    ReportErrors(kUnit, "FormClose", this, [&] {
        SaveTextComboBox(FileNameComboBox, History(false));
        SaveTextComboBox(OutputFileNameComboBox, History(true));
        RegisWrite();
        WritePosSize(QString());
    });
    TDlgForm::closeEvent(Event);
}

void TTP_SetFileForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    // Without a registry or an existing key, both boxes keep the state they have.
    if (!reg || !reg->OpenKey(SelfRegPath_Common, false)) return;
    RefFolderCheck->setChecked(BoolRead(QStringLiteral("RefFolder"), false));
    NoFileNameCheck->setChecked(BoolRead(QStringLiteral("NoFileName"), false));
    reg->CloseKey();
}

void TTP_SetFileForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteBool(QStringLiteral("RefFolder"), RefFolderCheck->isChecked());
    reg->WriteBool(QStringLiteral("NoFileName"), NoFileNameCheck->isChecked());
    reg->CloseKey();
}

// ---------------------------------------------------------------- encodings

void TTP_SetFileForm::ShowMsg_WrongFile(const QString& FileName) {
    MessageDlgCenterPos(
        GetMsg_Dir_FileName(FileName) +
            QStringLiteral("\r\nは不正なファイルです。\r\nミレザエディタでは扱うことができません。"),
        mtInformation, mbOKOnly, mbOK, this);
}

// Detects the code of the file named in the input box. An undetermined code and a binary file both
// end as ccNone, and the message has been shown by then, so callers test for ccNone alone and add
// no message of their own.
TCharacterCodeType TTP_SetFileForm::GetCharCode() {
    const QString name = FileNameComboBox->currentText();
    const TCharacterCodeType code = GetFileCharCode(name);
    if (code == ccNone || code == ccBinary) {
        ShowMsg_WrongFile(name);
        return ccNone;
    }
    return code;
}

// Used after the input name has changed: detects the code and goes back to the automatic entry,
// dropping a code chosen for the previous file. An empty name, a missing file or a refused one
// leaves the code box and AutoCharCode as they were.
void TTP_SetFileForm::SetFileNameInfo() {
    const QString name = FileNameComboBox->currentText();
    if (name.isEmpty() || !QFileInfo(name).isFile()) return;
    const TCharacterCodeType code = GetCharCode();
    if (code == ccNone) return;
    AutoCharCode = code;
    QString display;
    GetCharCodeName(code, false, display);
    CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + display);
    CharCodeComboBox->setCurrentIndex(0);
}

// Detects the code and writes it into entry 0, returning false when there is no usable file.
// Report controls only the messages about an empty name or a missing file; a file of the wrong
// kind is reported by GetCharCode in either case.
bool TTP_SetFileForm::CalcCharCode(bool Report) {
    const QString name = FileNameComboBox->currentText();
    if (name.isEmpty() || !QFileInfo(name).isFile()) {
        if (Report)
            MessageDlgCenterPos(name.isEmpty() ? QStringLiteral("ファイル名が指定されていません。")
                                               : GetMsg_Dir_FileName(name) +
                                                     QStringLiteral("\r\nは外部ファイルが存在しません。"),
                                mtInformation, mbOKOnly, mbOK, this);
        return false;
    }
    const TCharacterCodeType code = GetCharCode();
    if (code == ccNone) return false;
    AutoCharCode = code;
    QString display;
    GetCharCodeName(code, false, display);
    CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + display);
    int index = 0;
    // A preset entry stays selected only if it lies in the list and stands for another code than
    // the detected one; otherwise the automatic entry says the same. With InitItemIndex 1, entry 1
    // is selected if its code differs from the detected one, and entry 0 if they agree.
    if (InitItemIndex > 0 && InitItemIndex < CharCodeComboBox->count() &&
        GetCharCodeFromIndex(InitItemIndex, true) != code)
        index = InitItemIndex;
    CharCodeComboBox->setCurrentIndex(index);
    // The preset counts once: the next calculation selects the automatic entry. The early returns
    // above leave it set for a later success.
    InitItemIndex = 0;
    return true;
}

// Sets the code box for the first show. Detection runs first, because the choice below compares
// its result with InitCharCode. That choice has the last word, even over an entry CalcCharCode has
// just selected.
void TTP_SetFileForm::SetCharCode() {
    if (CharCodeComboBox->currentIndex() == 0) {
        AutoCharCode = ccNone;
        if (!CalcCharCode(false)) CharCodeComboBox->setItemText(0, QStringLiteral("自動判別"));
    }
    // The automatic entry is enough when no particular code was asked for or when detection found
    // the very same code; any other request gets its own entry.
    if (InitCharCode == ccNone || InitCharCode == ccAuto ||
        (AutoCharCode != ccNone && AutoCharCode == InitCharCode))
        CharCodeComboBox->setCurrentIndex(0);
    else
        CharCodeComboBox->setCurrentIndex(GetCharCodeIndex(InitCharCode, true));
}

void TTP_SetFileForm::CharCodeComboBoxChange() {
    // An index of -1, meaning no selection, is treated as entry 0. The value stored here matters
    // to GetUseCharCode only while entry 0 is selected, since a later entry is translated
    // directly.
    AutoCharCode = GetCharCodeFromIndex(std::max(0, CharCodeComboBox->currentIndex()), true);
}

// Settles the code to use, in order of precedence: an explicit entry, then ccAuto for a virtual
// file name, then the code already known, and last a fresh detection. That detection can show a
// message and return ccNone.
TCharacterCodeType TTP_SetFileForm::GetUseCharCode() {
    const int at = CharCodeComboBox->currentIndex();
    if (at > 0) return GetCharCodeFromIndex(at, true);
    // Comes before any detection, so that a virtual name is never looked up as a file on disk.
    if (UseVirtualFileName) return ccAuto;
    if (AutoCharCode != ccNone) return AutoCharCode;
    return GetCharCode();
}

// ---------------------------------------------------------------- file names

namespace {

// The output-name options of the dialog that asks: the text-processing dialog or the CSV editing window.
const TOtherFileName_Infos* OutputNameOptions(bool ForTextProcessing) {
    // The pointer returned refers to a member of the open form. It is null when that form does not
    // exist and must not be kept beyond the form's life.
    if (ForTextProcessing) {
        const TTextProcessingForm* tp = TextProcessingFDatas().TextProcessingForm;
        return tp ? &tp->OtherFileName_Info : nullptr;
    }
    const TCSV_EditForm* edit = CSV_EditDatas().CSV_EditForm;
    return edit ? &edit->OtherFileName_Info : nullptr;
}

} // namespace

QString TTP_SetFileForm::GetOutputFileName(const QString& Input, bool ForTextProcessing) {
    const TOtherFileName_Infos* options = OutputNameOptions(ForTextProcessing);
    // Empty when the asking form does not exist, so callers cannot rely on getting a name.
    return options ? OutputNameFor(Input, *options) : QString();
}

// Fills one of the two name boxes; Tag 0 is the input and 1 the output. An output whose options
// describe how to compose it is derived from the input without a file dialog. In the remaining
// cases a file is chosen, its folder and extension are remembered, and for an input the character
// code is detected.
void TTP_SetFileForm::ReferBtnClick(int Tag) {
    ReportErrors(kUnit, "ReferBtnClick", this, [&] {
        const TOtherFileName_Infos* options = OutputNameOptions(IsTextProcessing());
        // 1. Composed outputs.
        if (Tag == 1 && options && !options->OtherFileName_Option.Empty() &&
            !options->OtherFileName_Option.Contains(ofnoDefine)) {
            const QString input = FileNameComboBox->currentText();
            if (input.isEmpty()) {
                Refuse(
                    QStringLiteral(
                        "対象ファイル名が設定されていません。\r\n出力ファイル名より先に設定してください。"),
                    FileNameComboBox);
                return;
            }
            // Text processing requires the input to exist on disk before an output is derived from
            // it; for the CSV window a name is enough.
            if (IsTextProcessing() && !QFileInfo(input).isFile()) {
                Refuse(QStringLiteral("対象ファイル名の外部ファイルが存在しません。\r\n対象ファイル名を先に設"
                                      "定してください。"),
                       FileNameComboBox);
                return;
            }
            OutputFileNameComboBox->setEditText(GetOutputFileName(input, IsTextProcessing()));
            return;
        }
        // 2.
        const QString regName = IsTextProcessing() ? (Tag == 1 ? QStringLiteral("TP_SetFle_Output\\")
                                                               : QStringLiteral("TP_SetFle_Object\\"))
                                                   : (Tag == 1 ? QStringLiteral("CSV_Edit_SetFle_Output\\")
                                                               : QStringLiteral("CSV_Edit_SetFle_Object\\"));
        QString dir, ext;
        ReadReg_Dir_Ext(regName, dir, ext);
        // The stored folder is read first, the editor's own folder may then replace it when the
        // box is ticked, and the existence test comes last so that it covers both sources.
        if (RefFolderCheck->isChecked())
            if (TEditorMainForm* main = EditorMainForm()) main->Set_OpenDir(dir);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        // The extension carries its dot throughout, so ".txt" gives the filter "*.txt".
        if (ext.isEmpty()) ext = QStringLiteral(".txt");
        QFileDialog dlg(this,
                        GetCaption(Tag == 1 ? QStringLiteral("出力ファイル名を指定してください")
                                            : QStringLiteral("対象ファイル名を指定してください")),
                        dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        // An output may be a name that does not exist yet; an input has to be an existing file.
        dlg.setFileMode(Tag == 1 ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dlg.setNameFilters(
            {QStringLiteral("テキストファイル(*") + ext + u')', QStringLiteral("すべてのファイル(*)")});
        dlg.selectFile(QStringLiteral("*") + ext);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        // 3.
        QString chosen = dlg.selectedFiles().first(), target;
        // A link is replaced by its target before the checks and stores below, so they all work on
        // the real file.
        FileName_CheckLink(chosen, target);
        if (!target.isEmpty()) chosen = target;
        // Refused before anything is stored, so a file that cannot be opened changes neither the
        // remembered folder nor the box.
        if (Tag == 0 && IsTextProcessing() && !CanOpenFile_Msg(chosen, true, this)) return;
        const QString suffix = QFileInfo(chosen).suffix();
        // The suffix has no dot of its own, so "a.csv" is stored as ".csv". A file without a
        // suffix keeps the extension used so far.
        WriteReg_Dir_Ext(regName, QFileInfo(chosen).absolutePath(), suffix.isEmpty() ? ext : u'.' + suffix);
        if (TEditorMainForm* main = EditorMainForm()) main->RegisWrite_OpenDir(chosen);
        TM_ComboBox* box = Tag == 1 ? OutputFileNameComboBox : FileNameComboBox;
        box->setEditText(chosen);
        SetTextComboBox(box, false);
        if (Tag == 0) {
            // An output name is proposed only into an empty box, so one the user has entered is
            // not overwritten.
            if (IsTextProcessing() && OutputFileNameComboBox->currentText().isEmpty())
                OutputFileNameComboBox->setEditText(GetOutputFileName(chosen, true));
            SetFileNameInfo();
        }
    });
}

void TTP_SetFileForm::OutputFileNameOptBtnClick() {
    TEditorMainForm* main = EditorMainForm();
    // The options form is opened through the main window; without one the button does nothing.
    if (!main) return;
    TempOtherFileNameOptionShowType = ofnosTP_SetFile;
    main->ShowOtherFileNameOptionForm(IsTextProcessing() ? ofnoTextProcessing : ofnoCSV_Editing, this);
}

void TTP_SetFileForm::ViewFileBtnClick() {
    const QString name = FileNameComboBox->currentText();
    if (name.isEmpty()) {
        MessageDlgCenterPos(
            QStringLiteral("[ファイル名]エディットコントロールに\r\nファイル名が指定されていません。"),
            mtInformation, mbOKOnly, mbOK, this);
        return;
    }
    QString line;
    TempViewFileType() = vfTP_SetFile;
    // The file is shown with the code that OK would hand over, so the user can judge the choice by
    // the text.
    ViewFile(name, GetUseCharCode(), -1, 1, 3, 0, this, line);
    // The marker applies to this one call and is reset, so that a later view is not taken for one
    // requested here.
    TempViewFileType() = vfNone;
}

void TTP_SetFileForm::EditHistory(bool Output) {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    TM_ComboBox* box = Output ? OutputFileNameComboBox : FileNameComboBox;
    // Kept because editing the list can also change the text in the box; the comparison below
    // detects the code again only if the input name really changed.
    const QString before = box->currentText();
    main->ShowListEditForm(Output ? ltTP_Set_OutputFileName : ltTP_Set_FileName, box, this);
    ReportErrors(kUnit, "EditHistory", this, [&] { SaveTextComboBox(box, History(Output)); });
    if (!Output && box->currentText() != before) SetFileNameInfo();
}

void TTP_SetFileForm::Refuse(const QString& Text, QWidget* Control) {
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, this);
    // The focus is set after the message has been closed, leaving the user in the control to
    // correct.
    if (Control) Control->setFocus();
}

void TTP_SetFileForm::OkBtnClick() {
    ReportErrors(kUnit, "OkBtnClick", this, [&] {
        const QString input = FileNameComboBox->currentText();
        QString output = OutputFileNameComboBox->currentText();
        TTextProcessingForm* tp = TextProcessingFDatas().TextProcessingForm;
        // True when the text-processing form works on a list of files; only then do the duplicate
        // checks against its rows apply.
        const bool multiple = IsTextProcessing() && tp && !tp->IsSingleFile;
        // 1.
        if (input.isEmpty()) {
            Refuse(QStringLiteral("対象ファイルが設定されていません。"), FileNameComboBox);
            return;
        }
        // 2.
        if (output.isEmpty() && (!IsTextProcessing() || (multiple && !NoFileNameCheck->isChecked()))) {
            Refuse(QStringLiteral("出力ファイルが設定されていません。"), OutputFileNameComboBox);
            return;
        }
        // 3.
        if (!output.isEmpty() &&
            (input.compare(output, Qt::CaseInsensitive) == 0 || SameFile(input, output))) {
            Refuse(GetMsg_Dir_FileName(input) +
                       QStringLiteral(
                           "\r\n\r\n対象ファイルと出力ファイルは\r\n同じ名前にすることはできません。"),
                   OutputFileNameComboBox);
            return;
        }
        if (multiple) {
            const int current = tp->FilesListView ? tp->FilesListView->ItemIndex() : -1;
            // Decides whether a row found in the list is a conflict. With SetFileType 0 any row
            // found is one; otherwise the current row is exempt, as its own names may stay. With
            // current row 2 and another SetFileType, finding row 2 passes, row 4 is refused, and
            // -1 means nothing was found.
            const auto clash = [&](int Row) { return Row >= 0 && (SetFileType == 0 || Row != current); };
            // 4.
            if (clash(tp->GetFilesListIndex(input, 0))) {
                Refuse(GetMsg_Dir_FileName(input) +
                           QStringLiteral("\r\n\r\n同名ファイルがファイルリストに\r\n対象ファイル"
                                          "として既に設定されています。"),
                       FileNameComboBox);
                return;
            }
            // 5.
            if (!output.isEmpty() && clash(tp->GetFilesListIndex(output, 1))) {
                Refuse(GetMsg_Dir_FileName(output) +
                           QStringLiteral("\r\n\r\n同名ファイルがファイルリストに\r\n出力ファイル"
                                          "として既に設定されています。"),
                       OutputFileNameComboBox);
                return;
            }
        }
        // Cleared only after the checks, so a name left in the box is still compared with the
        // input, and in list mode with the rows, even when the tick discards it.
        if (IsTextProcessing() && NoFileNameCheck->isChecked()) output.clear();
        SetTextComboBox(FileNameComboBox, false);
        // A discarded or empty output leaves its box alone, so the text there is still present if
        // the dialog is shown again.
        if (!output.isEmpty()) {
            OutputFileNameComboBox->setEditText(output);
            SetTextComboBox(OutputFileNameComboBox, false);
        }
        // The results are filled before accept(), so they are complete when the caller continues.
        // The input has no result field here; its name remains in the input box.
        ResultOutputFileName = output;
        ResultCharCode = GetUseCharCode();
        TP_SetFileResult = true;
        accept();
    });
}

void TTP_SetFileForm::CancelBtnClick() {
    // Cleared explicitly, because an earlier use of the same dialog object may have left it true.
    TP_SetFileResult = false;
    reject();
}

void TTP_SetFileForm::keyPressEvent(QKeyEvent* Event) {
    // Only Shift, Ctrl and Alt count, so Enter on the numeric keypad, which carries a keypad
    // modifier, still works as OK. Enter with one of the three goes to the base class.
    const bool alone =
        (Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (alone) {
            OkBtnClick();
            return;
        }
        break;
    case Qt::Key_F2:
        OkBtnClick();
        return;
    case Qt::Key_F5:
        ReferBtnClick(0);
        return;
    case Qt::Key_F6:
        ReferBtnClick(1);
        return;
    case Qt::Key_F7:
        // A key reaches this code whatever the state of the button, so the disabled state has to
        // be tested here.
        if (OutputFileNameOptBtn->isEnabled()) OutputFileNameOptBtnClick();
        return;
    case Qt::Key_F8:
        ViewFileBtnClick();
        return;
    case Qt::Key_F1:
        DoShowHelp(IsTextProcessing() ? 60910000 : 60913000);
        return;
    case Qt::Key_Escape:
        // Handled here so that Escape also clears TP_SetFileResult, just as the cancel button
        // does.
        CancelBtnClick();
        return;
    default:
        break;
    }
    TDlgForm::keyPressEvent(Event);
}

// Makes F4 in the input box detect the code of a typed name, which needs no choice from the list.
// Returning true keeps the combo box from opening its list as well. The exact modifier test lets
// combinations such as Alt+F4 through.
bool TTP_SetFileForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FileNameComboBox && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) {
            SetFileNameInfo();
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}
