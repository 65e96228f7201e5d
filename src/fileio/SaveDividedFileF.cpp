/*
 * Asks for the name, piece size, encoding, line ends and control codes with which a document is
 * saved in pieces, and leaves the answers in the Result fields. Inputs such as OriginalFileName
 * and SaveFileType must be set before showing, because showEvent uses them to pick the settings
 * key, load stored values and fill the labels. While the dialog is open, ResultCharCode and
 * UseLineEndCodeSet follow the user's choices and drive the line-end labels. Exec checks the
 * input, asks about conflicts, fills the results and accepts. Closing runs through done, which
 * stores the history, switches and placement. No piece is written here.
 */
#include "SaveDividedFileF.h"

#include "documents/ChildEditorF.h"
#include "editor/store/Editors_Types.h"
#include "editor/store/Editors_Utils.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StrUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "editor/store/LineEndCodeSetF.h"
#include "fileio/File_SaveF.h"
#include "fileio/OpenSerialFilesF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Panels.h"
#include "shell/Mireza_Datas.h"
#include "tools/ListEditF.h"
#include "shell/Regis_Dlgs.h"
#include "workfolders/WorkFilerF.h"
#include "platform/LineEnds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace {

constexpr const char* kUnit = "SaveDividedFileF";
const QString kHistoryFile = QStringLiteral("FSD_FileNameComboBox.cbl");
constexpr int kHelpContext = 60111000;

}  // namespace

// Builds the controls, loads the name history and connects the signals. The input fields still
// hold their defaults at this point, so everything that depends on the document waits for
// showEvent.
TSaveDividedFileForm::TSaveDividedFileForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("SaveDividedFileForm"));
    TempCaption = QStringLiteral("分割して保存");
    setWindowTitle(TempCaption);
    auto check = [this](const char* name, const QString& text, bool on) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(name));
        c->setChecked(on);
        return c;
    };
    FileNameComboBox = new QComboBox(this);
    FileNameComboBox->setObjectName(QStringLiteral("FileNameComboBox"));
    FileNameComboBox->setEditable(true);
    FileNameComboBox->installEventFilter(this);
    ChangeFileNameCheck = check("ChangeFileNameCheck", QStringLiteral("ファイル名変更(&M)"), true);
    RefFolderCheck = check("RefFolderCheck", QStringLiteral("フォルダ指定く(&H)"), false);
    CharCodeComboBox = new QComboBox(this);
    CharCodeComboBox->setObjectName(QStringLiteral("CharCodeComboBox"));
    // The order matters: GetCurrentCharCode turns the position in this list into an encoding
    // value. Item 0 is a placeholder text that showEvent completes with the name of the document's
    // encoding.
    CharCodeComboBox->addItems({QStringLiteral("現状"), QStringLiteral("Shift_JIS"), QStringLiteral("JIS"),
                                QStringLiteral("EUC-JP"), QStringLiteral("UTF-16LE"), QStringLiteral("UTF-16LE（BOM）"),
                                QStringLiteral("UTF-16BE"), QStringLiteral("UTF-16BE（BOM）"), QStringLiteral("UTF-8"),
                                QStringLiteral("UTF-8（BOM）"), QStringLiteral("UTF-7")});
    CharCodeComboBox->installEventFilter(this);
    FileSizeEdit = new QLineEdit(QStringLiteral("10"), this);
    FileSizeEdit->setObjectName(QStringLiteral("FileSizeEdit"));
    FileSizeEdit->setMaxLength(12);
    // The pattern also matches an empty text or lone commas, so a text the validator accepts can
    // still hold no number; FileSizeValue returns 0 for these.
    FileSizeEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), this));
    // Digits go straight into the box instead of through an input method's composition.
    FileSizeEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    FileSizeEdit->installEventFilter(this);
    GBLabel = new QLabel(this);
    GBLabel->setObjectName(QStringLiteral("GBLabel"));
    FileSizeIncDec = new TIncDec(this);
    FileSizeIncDec->setObjectName(QStringLiteral("FileSizeIncDec"));
    FileSizeIncDec->SetMin(1);
    FileSizeIncDec->SetMax(kMaxDividedFileSizeMB);
    FileSizeIncDec->SetCount(10);
    LineEndCode_InvalidCheck =
        check("LineEndCode_InvalidCheck", QStringLiteral("無効(&U)"), plat::kDefaultIsInvalidLineEndCode);
    CtrlCode_0_Check = check("CtrlCode_0_Check", QStringLiteral("C0 ： 0x00 ～ 0x1F(&I)"), true);
    CtrlCode_1_Check = check("CtrlCode_1_Check", QStringLiteral("C1 ： 0x80 ～ 0x9F(&K)"), true);
    Msg_Finish_Check = check("Msg_Finish_Check", QStringLiteral("終了メッセージ(&Z)"), true);
    Msg_Finish_Check->setToolTip(QStringLiteral("終了メッセージ"));
    OkBtn = new QPushButton(QStringLiteral("OK(&/)"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    // QDialog lets Enter press an auto-default button. With this off on every button, Enter in the
    // name, encoding and size boxes is left to eventFilter, which runs Exec.
    OkBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    HelpBtn = new QPushButton(QStringLiteral("ヘルプ"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    auto* nameLabel = new QLabel(QStringLiteral("ファイル名(&T)"), this);
    nameLabel->setBuddy(FileNameComboBox);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(BoxWithListEditButton(FileNameComboBox, "FileNameListEditBtn", FileNameListEditBtn), 0, 1, 1, 3);
    grid->addWidget(ChangeFileNameCheck, 1, 1);
    grid->addWidget(RefFolderCheck, 1, 2);
    auto* codeLabel = new QLabel(QStringLiteral("文字コード(&G)"), this);
    codeLabel->setBuddy(CharCodeComboBox);
    grid->addWidget(codeLabel, 2, 0);
    grid->addWidget(CharCodeComboBox, 2, 1, 1, 3);
    auto* sizeLabel = new QLabel(QStringLiteral("ファイルサイズ （MB)(&N)"), this);
    sizeLabel->setBuddy(FileSizeEdit);
    grid->addWidget(sizeLabel, 3, 0);
    grid->addWidget(FileSizeEdit, 3, 1);
    grid->addWidget(FileSizeIncDec, 3, 2);
    grid->addWidget(GBLabel, 3, 3);
    grid->addWidget(Msg_Finish_Check, 6, 1);
    ReferBtn = new QPushButton(QStringLiteral("参照(&Y)"), this);
    ReferBtn->setObjectName(QStringLiteral("ReferBtn"));
    ReferBtn->setAutoDefault(false);
    grid->addWidget(ReferBtn, 0, 4);
    LineEndCodeBtn = new QPushButton(QStringLiteral("設定(&J)"), this);
    LineEndCodeBtn->setObjectName(QStringLiteral("LineEndCodeBtn"));
    LineEndCodeBtn->setAutoDefault(false);
    LineEndCodeGroupBox = MakeLineEndCodeGroup(this, LineEndCodeCRLF_Label, LineEndCodeCR_Label,
                                               LineEndCodeLF_Label, LineEndCodeBtn, LineEndCode_InvalidCheck);
    grid->addWidget(LineEndCodeGroupBox, 4, 0, 1, 5);
    CtrlCodeGroup = MakeCtrlCodeGroup(this, CtrlCode_0_Check, CtrlCode_1_Check);
    grid->addWidget(CtrlCodeGroup, 5, 0, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    grid->addLayout(buttons, 7, 0, 1, 4);
    resize(440, 290);
    connect(ReferBtn, &QPushButton::clicked, this, [this] { ReferBtnClick(); });
    ReportErrors(kUnit, "LoadTextComboBoxes", this,
                 [&] { LoadTextComboBox(FileNameComboBox, GetComboBoxListDir() + kHistoryFile); });
    // The box starts empty whatever text loading the history left in it; RegisRead fills it at
    // showing.
    FileNameComboBox->setEditText(QString());
    connect(FileNameListEditBtn, &QPushButton::clicked, this, [this] {
        EditComboBoxHistory(ltFSD_FileName, FileNameListEditBtn, FileNameComboBox, this, kHistoryFile);
    });
    connect(LineEndCodeBtn, &QPushButton::clicked, this, [this] { LineEndCodeBtnClick(); });
    // clicked comes from the user, not from setChecked, so showEvent has to call SetLineEndLabels
    // itself after restoring this box.
    connect(LineEndCode_InvalidCheck, &QCheckBox::clicked, this, [this] { SetLineEndLabels(); });

    connect(FileSizeEdit, &QLineEdit::textChanged, this, [this] { sizeChanged(); });
    // The text is rewritten only when its value differs from the count. With "2,048" in the box
    // and a count of 2048 the text, comma included, stays as typed, and the two controls don't
    // keep updating each other.
    FileSizeIncDec->OnCountChange = [this](TIncDec*, int64_t v) {
        if (FileSizeValue() != v) FileSizeEdit->setText(QString::number(v));
    };
    connect(FileSizeEdit, &QLineEdit::editingFinished, this, [this] { FileSizeEditExit(); });
    // activated fires for a user's choice, not for setCurrentIndex. ResultCharCode is updated at
    // once because the labels and the line-end dialog work from it before OK is pressed.
    connect(CharCodeComboBox, &QComboBox::activated, this, [this] {
        ResultCharCode = GetCurrentCharCode();
        SetLineEndLabels();
    });
    connect(OkBtn, &QPushButton::clicked, this, [this] { Exec(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });
    // The initial "10" was set before textChanged was connected, so GBLabel needs this first call;
    // it then shows "0 GB + 10 MB".
    sizeChanged();
}

// Drops the commas and parses the rest: "2,097,152" gives 2097152. At most 12 typed characters
// fit, far within int64_t. Since 0 stands for "no number", a typed 0 and an empty box look the
// same to callers.
int64_t TSaveDividedFileForm::FileSizeValue() const {
    QString digits = FileSizeEdit->text();
    digits.remove(u',');
    bool ok = false;
    const int64_t v = digits.toLongLong(&ok);
    return ok ? v : 0;
}

// Splits the size by 1024 for the label: 1500 shows as "1 GB + 476 MB". The label shows the value
// as typed, while the counter gets it clamped, so an empty box gives "0 GB + 0 MB" and a count of
// 1.
void TSaveDividedFileForm::sizeChanged() {
    const int64_t v = FileSizeValue();
    GBLabel->setText(QStringLiteral("%1 GB + %2 MB").arg(v / 1024).arg(v % 1024));
    FileSizeIncDec->SetCount(std::clamp<int64_t>(v, 1, kMaxDividedFileSizeMB));
}

// Guards the upper limit only; a value below 1 passes here and is stopped in Exec. Runs both when
// editing finishes and at the start of Exec, since F2 or Enter can start Exec while the size box
// still has the focus.
void TSaveDividedFileForm::FileSizeEditExit() {
    if (FileSizeValue() <= kMaxDividedFileSizeMB) return;
    DoMessageBeep(0x30);
    MessageDlgCenterPos(QStringLiteral("ファイルサイズは 2,048 GB （2 TB）以下にしてください。"), mtWarning, mbOKOnly,
                        mbOK, this);
    // Changing the text fires textChanged, so sizeChanged brings the label and counter along. The
    // limit of 2097152 MB is 2048 GB.
    FileSizeEdit->setText(QString::number(kMaxDividedFileSizeMB));
    FileSizeEdit->setFocus();
}

// Item 0, or no selection (-1), means the document's own encoding. The others map to their
// position plus one: item 1 gives value 2, item 10 gives 11. The list in the constructor and the
// enumeration must therefore be changed together.
TCharacterCodeType TSaveDividedFileForm::GetCurrentCharCode() const {
    const int index = CharCodeComboBox->currentIndex();
    return index <= 0 ? OriginalCharCode : TCharacterCodeType(index + 1);
}

// With an empty key the placement is neither read in showEvent nor written in done; the dialog is
// centred instead.
QString TSaveDividedFileForm::PosSizeKey() const {
    return SaveDividedFileShowType == sdfsChild ? QStringLiteral("Child")
           : SaveDividedFileShowType == sdfsDSL ? QStringLiteral("DSL")
                                                : QString();
}

// Every type except ftDiskSearch shares "File". showEvent appends the result to
// "SaveDividedFile\", so the two kinds keep separate names, sizes and switches.
QString TSaveDividedFileForm::KindKey() const {
    return SaveFileType == ftDiskSearch ? QStringLiteral("DiskSearch") : QStringLiteral("File");
}

// Each early return without reject leaves the dialog open for correction. The order counts: the
// size is mended first, then the rename conflict is settled, then history and settings are stored,
// then overwriting is confirmed, and only then are the results set.
void TSaveDividedFileForm::Exec() {
    ReportErrors(kUnit, "Exec", this, [&] {
        const QString name = FileNameComboBox->currentText();
        if (name.isEmpty() || FileSizeEdit->text().isEmpty()) return;
        // The size box refuses nothing while typing: a size out of range is mended before use.
        FileSizeEditExit();
        // Catches 0 and texts without a number, such as a lone comma, which the emptiness test
        // above lets through.
        if (FileSizeValue() < 1) return;
        // File names compare exactly on this system.
        DoChangeFileName = ChangeFileNameCheck->isChecked() && !OriginalFileName.isEmpty() && name != OriginalFileName;
        // The work-file panel may already hold a document of the target name: then the document
        // keeps its name and only the pieces take the new one.
        if (DoChangeFileName && WorkFilerDatas().WorkFilerForm &&
            WorkFilerDatas().WorkFilerForm->GetWorkFileListIndex(name) >= 0) {
            const QString msg =
                GetMsg_Dir_FileName(name) + QStringLiteral("\r\nは既にワークファイルフォルダが存在しますので、\r\n") +
                GetMsg_Dir_FileName(OriginalFileName) + QStringLiteral("\r\nの名前を変更することはできません。\r\n\r\nしかし、\r\n") +
                GetMsg_Dir_FileName(name) + QStringLiteral("\r\nのファイル名で保存することはできます。\r\n\r\n実行しますか？");
            // Any answer but Yes returns to the open dialog before the history or settings have
            // been touched.
            if (MessageDlgCenterPos(msg, mtConfirmation, mbYesNo, mbYes, this) != mrYes) return;
            // The chosen name is still used for saving; only the renaming of the document is
            // dropped.
            DoChangeFileName = false;
        }
        AddList_ComboBox(name, FileNameComboBox, false, true);
        SaveTextComboBox(FileNameComboBox, GetComboBoxListDir() + kHistoryFile);
        // Stored ahead of the overwrite question, so the name and size are kept even if the user
        // then cancels.
        RegisWrite();
        if (QFileInfo(name).exists()) {
            // The question is built from the document's data; without it no confirmation can be
            // shown, so the dialog ends as cancelled rather than overwrite unasked.
            if (!EditorCommonData) {
                reject();
                return;
            }
            QString msg;
            GetMsgWhenSave(EditorCommonData, name, SaveFileType != ftDiskSearch, msg);
            msg += QStringLiteral("\r\n\r\n　　　[はい] → 上書き保存します。\r\n　　[いいえ] → 他の名前に変えて保存します。"
                                  "\r\n[キャンセル] → 中止します。");
            const int answer = MessageDlgCenterPos(msg, mtConfirmation, mbYesNoCancel, mbYes, this);
            // No keeps the dialog open with the focus on the name. The next OK runs all the checks
            // again and works out DoChangeFileName anew.
            if (answer == mrNo) {
                setWindowTitle(QStringLiteral("分割して保存：他の名前に変えてください"));
                FileNameComboBox->setFocus();
                return;
            }
            if (answer != mrYes) {
                reject();
                return;
            }
        }
        // The checks above leave a value from 1 to 2097152, which fits int32_t.
        ResultSize = int32_t(FileSizeValue());
        ResultCharCode = GetCurrentCharCode();
        // -10 marks "無効" in the result. UseLineEndCodeSet itself is left alone, so the chosen set
        // is still there when the box is cleared later.
        ResultLineEndCodeSet = LineEndCode_InvalidCheck->isChecked() ? -10 : UseLineEndCodeSet;
        ResultCtrlCodeSet = GetCtrlCodeSet(CtrlCode_0_Check->isChecked(), CtrlCode_1_Check->isChecked());
        // Set before accept, because accept runs done, and done clears the flag for every result
        // other than Accepted.
        SaveDividedFileResult = true;
        accept();
    });
}

// Loads the stored choices for the current kind. The name is set before the key is opened, so a
// document's own name appears even when the settings can't be read. The path must not be empty for
// chopped, which is why showEvent calls SetSelfRegPath first.
void TSaveDividedFileForm::RegisRead() {
    ReportErrors(kUnit, "RegisRead", this, [&] {
        FileNameComboBox->setEditText(OriginalFileName);
        TRegistry* reg = AppRegistry();
        if (!reg || !reg->OpenKey(SelfRegPath_Common.chopped(1), true)) return;
        QString s;
        // Only a save without an original name, such as a disk search list, falls back on the name
        // used last.
        if (OriginalFileName.isEmpty()) {
            StringNameRead(QStringLiteral("FileName"), QString(), s);
            FileNameComboBox->setEditText(s);
        }
        StringNameRead(QStringLiteral("FileSize"), QStringLiteral("10"), s);
        // setText bypasses the validator, so a stored size isn't checked here; FileSizeEditExit
        // and Exec do that before it is used.
        FileSizeEdit->setText(s);
        RefFolderCheck->setChecked(BoolRead(QStringLiteral("RefFolder"), false));
        // A disabled box stays off whatever is stored, so showEvent has to disable it before this
        // runs.
        ChangeFileNameCheck->setChecked(ChangeFileNameCheck->isEnabled() &&
                                        BoolRead(QStringLiteral("ChangeFileName"), true));
        UseLineEndCodeSet = IntegerRead(QStringLiteral("LineEndCodeSet"), -1);
        // Goes into the field, not the check box; showEvent copies it over afterwards. If the key
        // can't be opened, the field's earlier value is used.
        IsInvalidLineEndCode =
            BoolRead(QStringLiteral("IsInvalidLineEndCode"), plat::kDefaultIsInvalidLineEndCode);
        reg->CloseKey();
    });
}

// Replaces the whole key on OK. RefFolder and ChangeFileName are carried over from the old key;
// their current states are stored by RegisWriteA when the dialog closes.
void TSaveDividedFileForm::RegisWrite() {
    ReportErrors(kUnit, "RegisWrite", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        const QString key = SelfRegPath_Common.chopped(1);
        // The values written at closing survive the rewrite.
        bool refFolder = RefFolderCheck->isChecked(), change = ChangeFileNameCheck->isChecked();
        // Opened without creating it. If there is no key yet, the states of the check boxes taken
        // above are written instead.
        if (reg->OpenKey(key, false)) {
            refFolder = BoolRead(QStringLiteral("RefFolder"), refFolder);
            change = BoolRead(QStringLiteral("ChangeFileName"), change);
        }
        reg->CloseKey();
        // The old key is dropped, so only the six values below are written to the fresh one;
        // anything else worth keeping must be read before this point.
        reg->DeleteKey(key);
        if (!reg->OpenKey(key, true)) return;
        reg->WriteString(QStringLiteral("FileName"), FileNameComboBox->currentText());
        reg->WriteString(QStringLiteral("FileSize"), QString::number(FileSizeValue()));
        reg->WriteInteger(QStringLiteral("LineEndCodeSet"), UseLineEndCodeSet);
        reg->WriteBool(QStringLiteral("IsInvalidLineEndCode"), LineEndCode_InvalidCheck->isChecked());
        reg->WriteBool(QStringLiteral("RefFolder"), refFolder);
        reg->WriteBool(QStringLiteral("ChangeFileName"), change);
        reg->CloseKey();
    });
}

// Updates two switches in place, leaving the other values alone, so they are remembered after a
// cancel too, while name and size change only through RegisWrite.
void TSaveDividedFileForm::RegisWriteA() {
    ReportErrors(kUnit, "RegisWriteA", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg || !reg->OpenKey(SelfRegPath_Common.chopped(1), true)) return;
        reg->WriteBool(QStringLiteral("RefFolder"), RefFolderCheck->isChecked());
        // A disabled box was forced off by showEvent; storing that would replace a choice the user
        // never made.
        if (ChangeFileNameCheck->isEnabled())
            reg->WriteBool(QStringLiteral("ChangeFileName"), ChangeFileNameCheck->isChecked());
        reg->CloseKey();
    });
}

// Prepares the dialog from the input fields at every showing; placement and show type are settled
// only at the first. The settings path, the disk search adjustments and RegisRead must come in
// this order, since each depends on the one before.
void TSaveDividedFileForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    SetSelfRegPath(QStringLiteral("SaveDividedFile\\") + KindKey());
    if (SaveFileType == ftDiskSearch) {
        OriginalFileName.clear();
        ChangeFileNameCheck->setEnabled(false);
        ChangeFileNameCheck->setChecked(false);
    }
    RegisRead();
    QString name;
    GetCharCodeName(OriginalCharCode, false, name);
    CharCodeComboBox->setItemText(0, QStringLiteral("現状 → ") + name);
    CharCodeComboBox->setCurrentIndex(0);
    // setCurrentIndex doesn't emit activated, so the result is matched to item 0 by hand.
    // SetLineEndLabels below reads it.
    ResultCharCode = OriginalCharCode;
    if (!Opened) {
        StandardForm = TempStandardForm_SaveDivided ? TempStandardForm_SaveDivided.data()
                                                    : static_cast<QWidget*>(MirezaDatas().MainForm.data());
        // Copied once from the shared variable, so a later change for another opener doesn't alter
        // which placement key done writes to.
        SaveDividedFileShowType = TempSaveDividedFileShowType;
        const QString key = PosSizeKey();
        if (key.isEmpty())
            CenterOnDialogParentOnce();
        else
            ReadPosSize(key, 440, 290, true, false);
        Opened = true;
    }
    // Must precede SetLineEndLabels, which passes this check box on along with the line-end set.
    LineEndCode_InvalidCheck->setChecked(IsInvalidLineEndCode);
    SetLineEndLabels();
    // A document whose work files are Shift_JIS holds no C1 codes to keep.
    if (TEditorMainForm* main = EditorMainForm()) main->SetCtrlCode_1_Check(CtrlCode_1_Check, true);
    Msg_Finish_Check->setChecked(ShellDatas().ShowMsg_Finish_SaveDivided);
    FileNameComboBox->setFocus();
}

void TSaveDividedFileForm::SetLineEndLabels() {
    SetLineEndCodeTypes(ResultCharCode, UseLineEndCodeSet, LineEndCode_InvalidCheck, LineEndCodeBtn,
                        LineEndCodeCRLF_Label, LineEndCodeCR_Label, LineEndCodeLF_Label);
}

// The two shared values tell the line-end dialog who opens it and where to place it, so they are
// set right before the call. The returned set lives in UseLineEndCodeSet; it reaches the settings
// and the result only through Exec.
void TSaveDividedFileForm::LineEndCodeBtnClick() {
    LineEndCodeSetDatas().TempLineEndCodeSetShowType = lecssSaveDividedFile;
    LineEndCodeSetDatas().TempStandardForm_LineEndCodeSet = this;
    UseLineEndCodeSet = GetLineEndCodeTypes(this, ResultCharCode, UseLineEndCodeSet, LineEndCodeCRLF_Label,
                                            LineEndCodeCR_Label, LineEndCodeLF_Label, false);
}

// Starts from the name now in the box and only replaces that text. Saving and the overwrite
// question remain with Exec; an empty answer leaves the name as it was.
void TSaveDividedFileForm::ReferBtnClick() {
    ReportErrors(kUnit, "ReferBtnClick", this, [&] {
        const QString chosen = AskSaveFileName(
            this, GetCaption(QStringLiteral("「分割して保存」のファイル名を指定してください")),
            QStringLiteral("SaveDividedFileAs\\"), FileNameComboBox->currentText(),
            RefFolderCheck->isChecked(), true);
        if (chosen.isEmpty()) return;
        FileNameComboBox->setEditText(chosen);
    });
}

// Both accept and reject end here, so anything to be remembered on every closing belongs here. The
// base call comes last because it ends the dialog.
void TSaveDividedFileForm::done(int Result) {
    if (Result != Accepted) SaveDividedFileResult = false;
    ReportErrors(kUnit, "FormClose", this, [&] {
        // The name typed last joins the history even when the dialog is cancelled.
        AddList_ComboBox(FileNameComboBox->currentText(), FileNameComboBox, false, true);
        SaveTextComboBox(FileNameComboBox, GetComboBoxListDir() + kHistoryFile);
    });
    // Shared with the rest of the program and written back on cancel as well; the next showing
    // starts from it.
    ShellDatas().ShowMsg_Finish_SaveDivided = Msg_Finish_Check->isChecked();
    RegisWriteA();
    const QString key = PosSizeKey();
    // A dialog that was never shown has no placement worth storing, and an empty key would name no
    // show type.
    if (Opened && StandardForm && !key.isEmpty()) WritePosSize(key);
    TDlgForm::done(Result);
}

void TSaveDividedFileForm::keyPressEvent(QKeyEvent* Event) {
    // The keypad flag is masked out, so it doesn't block a shortcut; Shift, Ctrl or Alt sends the
    // key to the base class.
    if ((Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (Event->key()) {
        case Qt::Key_F1: DoShowHelp(kHelpContext); return;
        case Qt::Key_F2: Exec(); return;
        case Qt::Key_F5: ReferBtnClick(); return;
        default: break;
        }
    }
    TDlgForm::keyPressEvent(Event);
}

// Sees the keys of the name, encoding and size boxes before the boxes do. Returning true keeps the
// key from them, so one press doesn't act twice.
bool TSaveDividedFileForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter works in all three boxes, on the keypad too, whose Enter carries KeypadModifier.
        // F2 is taken only from the name box; elsewhere keyPressEvent handles it.
        if (plain && (enter || (Watched == FileNameComboBox && key->key() == Qt::Key_F2))) {
            Exec();
            return true;
        }
        // A QComboBox would open its list on F4; here the key opens the save dialog instead.
        if (plain && Watched == FileNameComboBox && key->key() == Qt::Key_F4) {
            ReferBtnClick();
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}
