/*
 * Builds and runs a modal dialog that gathers a file name, an encoding, line-end and control-code
 * sets and follow-up options for saving a selection, and leaves the answers in public fields for
 * the caller. The constructor creates the widgets and loads the name history, showEvent restores
 * the stored choices, and Exec checks the input, fills the results and accepts. Option clicks
 * first settle the dependencies between the check boxes and then rebuild the caption and the first
 * encoding item. Settings are stored in two steps: Exec replaces the registry key on OK, and done,
 * which runs afterwards and also on cancel, adds the remaining options. The selection kind,
 * OperateFileType and ActiveFileCharCode must be set before the dialog is shown, because showEvent
 * works from them.
 */
#include "File_SaveSelAddF.h"
#include "editor/store/LineEndCodeSetF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "File_OpenF.h"
#include "File_SaveF.h"
#include "M_CharCodes.h"
#include "M_FileNames.h"
#include "M_FileUtils.h"
#include "M_Msgs.h"
#include "Mireza_Regis.h"
#include "Mireza_Stds.h"
#include "Mireza_Utils.h"
#include "editor/store/Editors_Datas.h"
#include "editor/store/Editors_Utils.h"
#include "foundation/Mireza_Datas.h"
#include "shell/Mireza_Datas.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_SmallDialogs.h"
#include "documents/FileViewerF.h"
#include "tools/ListEditF.h"
#include "platform/LineEnds.h"

namespace {
const int kWidth = 565, kHeight = 340;
const char* const kUnit = "File_SaveSelAddF";
// The constructor loads this list; the list-edit button and done write it back, so these places
// must agree on the path.
QString HistoryFile() { return GetComboBoxListDir() + QStringLiteral("FSSA_FileNameComboBox.cbl"); }
// A range test on the enum order: whatever lies from ccShift_JIS to ccUTF7 counts as a text
// encoding. An enumerator inserted between the two would be accepted by Exec without further
// change.
bool IsTextCode(TCharacterCodeType c) { return c >= ccShift_JIS && c <= ccUTF7; }
}  // namespace

TFileSaveSelAddDatas& FileSaveSelAddDatas()
{
    // Created on the first call and shared from then on. The opener fills it before showing the
    // dialog, and showEvent copies its values.
    static TFileSaveSelAddDatas datas;
    return datas;
}

// Widgets are created first, then laid out, then connected. The stored choices are not read here
// but in showEvent, so a caller can still restrict the options between construction and show.
TFile_SaveSelAddForm::TFile_SaveSelAddForm(QWidget* Owner) : TDlgForm(Owner)
{
    setObjectName(QStringLiteral("File_SaveSelAddForm"));
    WindowSizeChangeType = 1;
    TempCaption = QStringLiteral("選択部分を追加保存");
    setWindowTitle(GetCaption(TempCaption));
    SetSelfRegPath(QStringLiteral("SaveFile\\SelectAdd"));
    // Returns the widget with its own pointer type, so creation, naming and assignment fit in one
    // expression.
    auto named = [](auto* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto button = [this, &named](const char* name, const QString& text) {
        auto* b = named(new QPushButton(text, this), name);
        // Without this QDialog would make a focused button the default one and Enter would click
        // it; here Enter is meant to reach Exec through keyPressEvent.
        b->setAutoDefault(false);
        return b;
    };
    auto check = [this, &named](const char* name, const QString& text, QWidget* parent = nullptr) {
        return named(new QCheckBox(text, parent ? parent : this), name);
    };
    auto* nameLabel = new QLabel(QStringLiteral("ファイル名(&E) "), this);
    FileNameComboBox = named(new QComboBox(this), "FileNameComboBox");
    FileNameComboBox->setEditable(true);
    // Typed text must not enter the list by itself when Enter is pressed; Exec and done add names
    // through AddList_ComboBox.
    FileNameComboBox->setInsertPolicy(QComboBox::NoInsert);
    nameLabel->setBuddy(FileNameComboBox);
    FileNameListEditBtn = button("FileNameListEditBtn", QStringLiteral("…"));
    ReferBtn = button("ReferBtn", QStringLiteral("参 照(&T)"));
    DividedFileCheck = check("DividedFileCheck", QStringLiteral("分割ファイル(&X)"));
    RefFolderCheck = check("RefFolderCheck", QStringLiteral("フォルダ指定く(&G)"));
    GetCharCodeBtn = button("GetCharCodeBtn", QStringLiteral("文字コード判別(&R)"));
    ViewFileBtn = button("ViewFileBtn", QStringLiteral("ファイルを見る(&F)"));
    auto* codeLabel = new QLabel(QStringLiteral("文字コード(&D) "), this);
    CharCodeComboBox = named(new QComboBox(this), "CharCodeComboBox");
    // Item 0 is reserved for the automatic choice and is relabelled by CalcCharCode. The named
    // encodings therefore start at index 1, which GetCurrentCharCode relies on.
    CharCodeComboBox->addItem(QStringLiteral("自動判別 "));
    CharCodeComboBox->addItems(CharCodeItemNames());
    CharCodeComboBox->setCurrentIndex(0);
    codeLabel->setBuddy(CharCodeComboBox);
    LineEndCodeGroupBox = named(new QGroupBox(QStringLiteral(" 改行コード "), this), "LineEndCodeGroupBox");
    // The three labels start empty; they are handed to SetLineEndCodeTypes and GetLineEndCodeTypes
    // together with the current set.
    LineEndCode_CRLF_Label = named(new QLabel(LineEndCodeGroupBox), "LineEndCode_CRLF_Label");
    LineEndCode_CR_Label = named(new QLabel(LineEndCodeGroupBox), "LineEndCode_CR_Label");
    LineEndCode_LF_Label = named(new QLabel(LineEndCodeGroupBox), "LineEndCode_LF_Label");
    LineEndCodeBtn = named(new QPushButton(QStringLiteral("設定(&H)"), LineEndCodeGroupBox), "LineEndCodeBtn");
    LineEndCodeBtn->setAutoDefault(false);
    LineEndCode_InvalidCheck = check("LineEndCode_InvalidCheck", QStringLiteral("無効(&Y)"), LineEndCodeGroupBox);
    LineEndCode_InvalidCheck->setChecked(plat::kDefaultIsInvalidLineEndCode);
    {
        auto* g = new QGridLayout(LineEndCodeGroupBox);
        const QString heads[] = {QStringLiteral("CRLF  → "), QStringLiteral("CR    → "), QStringLiteral("LF    → ")};
        // Must stay in the same order as heads, since the loop pairs the two arrays by index.
        QLabel* results[] = {LineEndCode_CRLF_Label, LineEndCode_CR_Label, LineEndCode_LF_Label};
        for (int i = 0; i < 3; ++i) {
            g->addWidget(new QLabel(heads[i], LineEndCodeGroupBox), i, 0);
            g->addWidget(results[i], i, 1);
        }
        g->addWidget(LineEndCodeBtn, 0, 2);
        g->addWidget(LineEndCode_InvalidCheck, 1, 2);
    }
    CtrlCodeGroup = named(new QGroupBox(QStringLiteral(" 制御コード "), this), "CtrlCodeGroup");
    CtrlCode_0_Check = check("CtrlCode_0_Check", QStringLiteral("C0 ： 0x00 ～ 0x1F(&U)"), CtrlCodeGroup);
    CtrlCode_1_Check = check("CtrlCode_1_Check", QStringLiteral("C1 ： 0x80 ～ 0x9F(&J)"), CtrlCodeGroup);
    {
        auto* v = new QVBoxLayout(CtrlCodeGroup);
        v->addWidget(CtrlCode_0_Check);
        v->addWidget(CtrlCode_1_Check);
    }
    DeleteReturnOnlyGroup = named(new QGroupBox(QStringLiteral(" 空行削除 "), this), "DeleteReturnOnlyGroup");
    DeleteReturnOnly_CRLF_Check = check("DeleteReturnOnly_CRLF_Check", QStringLiteral("CRLF(&I)"), DeleteReturnOnlyGroup);
    DeleteReturnOnly_CR_Check = check("DeleteReturnOnly_CR_Check", QStringLiteral("CR(&K)"), DeleteReturnOnlyGroup);
    DeleteReturnOnly_LF_Check = check("DeleteReturnOnly_LF_Check", QStringLiteral("LF(&M)"), DeleteReturnOnlyGroup);
    {
        auto* v = new QVBoxLayout(DeleteReturnOnlyGroup);
        for (QCheckBox* c : {DeleteReturnOnly_CRLF_Check, DeleteReturnOnly_CR_Check, DeleteReturnOnly_LF_Check})
            v->addWidget(c);
    }
    DoAddCheck = check("DoAddCheck", QStringLiteral("追加(&C)"));
    DeleteSelectTextCheck = check("DeleteSelectTextCheck", QStringLiteral("選択テキスト削除(&V)"));
    InsertFileCheck = check("InsertFileCheck", QStringLiteral("ファイル挿入(&B)"));
    DeleteFileCheck = check("DeleteFileCheck", QStringLiteral("ファイル削除(&N)"));
    ShowMsg_FinishCheck = check("ShowMsg_FinishCheck", QStringLiteral("終了メッセージ(&Z)"));
    OkBtn = button("OkBtn", QStringLiteral("OK(&/)"));
    CancelBtn = button("CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));

    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(FileNameComboBox, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{FileNameListEditBtn, ReferBtn}) nameRow->addWidget(w);
    layout->addLayout(nameRow);
    auto* optionRow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{DividedFileCheck, RefFolderCheck, GetCharCodeBtn, ViewFileBtn})
        optionRow->addWidget(w);
    layout->addLayout(optionRow);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(CharCodeComboBox, 1);
    layout->addLayout(codeRow);
    auto* groups = new QHBoxLayout;
    groups->addWidget(LineEndCodeGroupBox, 1);
    groups->addWidget(CtrlCodeGroup);
    groups->addWidget(DeleteReturnOnlyGroup);
    layout->addLayout(groups);
    auto* follow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{DoAddCheck, DeleteSelectTextCheck, InsertFileCheck, DeleteFileCheck})
        follow->addWidget(w);
    layout->addLayout(follow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ShowMsg_FinishCheck);
    buttons->addStretch(1);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(FileNameListEditBtn, &QPushButton::clicked, this, [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // Remembered so that detection runs again only if the list editor left a different name.
        // Both sides are trimmed, so a change in outer blanks does not count.
        const QString before = FileNameComboBox->currentText();
        // Set before the call, because the list editor takes its owner form from this variable.
        TempStandardForm_ListEdit = this;
        main->ShowListEditForm(ltFSSA_FileName, FileNameListEditBtn, this);
        ReportErrors(kUnit, "FileNameListEditBtnClick", this, [&] { SaveTextComboBox(FileNameComboBox, HistoryFile()); });
        if (FileNameComboBox->currentText().trimmed() != before.trimmed()) SetFileNameInfo();
    });
    // A history entry picked with the keys or from the list.
    connect(FileNameComboBox, &QComboBox::activated, this, &TFile_SaveSelAddForm::SetFileNameInfo);
    connect(OkBtn, &QPushButton::clicked, this, &TFile_SaveSelAddForm::Exec);
    connect(CancelBtn, &QPushButton::clicked, this, &TFile_SaveSelAddForm::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60110000); });
    connect(ReferBtn, &QPushButton::clicked, this, &TFile_SaveSelAddForm::ShowSaveDialog);
    // Passing true makes a missing name or file produce a message, unlike the quiet calls made
    // while the dialog refreshes itself.
    connect(GetCharCodeBtn, &QPushButton::clicked, this, [this] { CalcCharCode(true); });
    connect(ViewFileBtn, &QPushButton::clicked, this, [this] {
        const QString name = FileNameComboBox->currentText().trimmed();
        if (name.isEmpty()) {
            MessageDlgCenterPos(QStringLiteral("[ファイル名]エディットコントロールに\r\nファイル名が指定されていません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        QString line;
        // The viewer's type is passed through a shared variable, so it is set just before the call
        // and put back to vfNone afterwards.
        TempViewFileType() = vfFileSaveSelAdd;
        ViewFile(name, GetCurrentCharCode(), -1, 0, 3, 0, this, line);
        TempViewFileType() = vfNone;
    });
    connect(LineEndCodeBtn, &QPushButton::clicked, this, &TFile_SaveSelAddForm::LineEndCodeBtnClick);
    // clicked is not emitted by setChecked, so restoring the box in showEvent does not come
    // through here; showEvent refreshes the labels itself.
    connect(LineEndCode_InvalidCheck, &QCheckBox::clicked, this, &TFile_SaveSelAddForm::RefreshLineEndLabels);
    connect(CharCodeComboBox, &QComboBox::activated, this, [this] {
        // A choice by the user takes effect at once, so that the line-end labels match the chosen
        // encoding. The setCurrentIndex calls in CalcCharCode do not emit activated and so do not
        // end up here.
        ResultCharCode = GetCurrentCharCode();
        RefreshLineEndLabels();
    });
    for (QCheckBox* c : {DoAddCheck, DeleteSelectTextCheck, InsertFileCheck, DeleteFileCheck})
        connect(c, &QCheckBox::clicked, this, [this] {
            // The order matters: the caption is built from the check boxes, so the dependencies
            // have to clear the impossible combinations first.
            ApplyOptionDependencies();
            SetTempCaption_Controls();
        });
    FileNameComboBox->installEventFilter(this);
    // In an editable combo box the typing focus is in the inner line edit, so a filter on the
    // combo box alone would miss the keys pressed there.
    if (FileNameComboBox->lineEdit()) FileNameComboBox->lineEdit()->installEventFilter(this);
    CharCodeComboBox->installEventFilter(this);
    ReportErrors(kUnit, "FormCreate", this, [&] { LoadTextComboBox(FileNameComboBox, HistoryFile()); });
    // A filled QComboBox shows its first entry in the edit field. The field is emptied here, and
    // showEvent puts in the stored name.
    FileNameComboBox->setEditText(QString());
    setMinimumWidth(kWidth);
    // Taken after the layout is complete, since sizeHint depends on it. A hint of 372 gives a
    // height of 372, while a hint of 300 is raised to 340; only the width stays adjustable.
    setFixedHeight(std::max(kHeight, sizeHint().height()));
    resize(kWidth, height());
}

// Call it before the dialog is shown: showEvent skips stored values for disabled boxes.
// IsBoxSelecting also changes the caption and makes Exec pass 0 as the empty-line set. The three
// boxes are disabled themselves, so enabling the group alone would not bring them back.
void TFile_SaveSelAddForm::SetItems_SelectBox()
{
    IsBoxSelecting = true;
    for (QWidget* w : std::initializer_list<QWidget*>{DeleteReturnOnlyGroup, DeleteReturnOnly_CRLF_Check,
                                                      DeleteReturnOnly_CR_Check, DeleteReturnOnly_LF_Check})
        w->setEnabled(false);
    SetItems_Edit();
}

void TFile_SaveSelAddForm::SetItems_Edit()
{
    // The flag, not the disabled state, is what lasts: without it the next click on DoAddCheck
    // would let ApplyOptionDependencies enable the boxes again. The check marks themselves are
    // left as they are.
    editsDisabled_ = true;
    for (QCheckBox* c : {DeleteSelectTextCheck, InsertFileCheck, DeleteFileCheck}) c->setEnabled(false);
}

// The options form a chain: deleting the file needs inserting it, inserting needs deleting the
// selection, and appending rules out deleting the file. With all four boxes checked,
// DeleteFileCheck is cleared; if DeleteSelectTextCheck is then unchecked, InsertFileCheck is
// cleared and disabled too. setChecked does not emit clicked, so the method does not call itself
// through the connections.
void TFile_SaveSelAddForm::ApplyOptionDependencies()
{
    if (!DeleteSelectTextCheck->isChecked()) {
        InsertFileCheck->setChecked(false);
        DeleteFileCheck->setChecked(false);
    }
    if (!InsertFileCheck->isChecked() || DoAddCheck->isChecked()) DeleteFileCheck->setChecked(false);
    // The unchecking above applies even when the steps are locked; just the enabling below is
    // skipped.
    if (editsDisabled_) return;
    DeleteSelectTextCheck->setEnabled(true);
    InsertFileCheck->setEnabled(DeleteSelectTextCheck->isChecked());
    DeleteFileCheck->setEnabled(!DoAddCheck->isChecked() && InsertFileCheck->isChecked());
}

TCharacterCodeType TFile_SaveSelAddForm::GetCurrentCharCode() const
{
    const int32_t i = CharCodeComboBox->currentIndex();
    // An index of -1, meaning nothing is selected, is treated like item 0. Higher indexes are
    // passed on unchanged, with item 0 still counted.
    return i <= 0 ? AutoCharCode : GetCharCodeFromIndex(i, true);
}

// Has side effects beyond its return value: it relabels and selects item 0, so a caller that must
// keep the user's encoding has to save the index, as SetTempCaption_Controls does. When appending,
// the encoding comes from the target file; otherwise it is that of the active document, and a name
// that does not exist yet is fine.
bool TFile_SaveSelAddForm::CalcCharCode(bool ShowMsg)
{
    // Set from inside the lambda, because a return there leaves only the lambda and not this
    // method.
    bool result = false;
    ReportErrors(kUnit, "CalcCharCode", this, [&] {
        const QString name = FileNameComboBox->currentText().trimmed();
        // isFile is false for a folder, so a folder name is handled like a missing file.
        const bool exists = !name.isEmpty() && QFileInfo(name).isFile();
        // 1. the first item
        QString codeName;
        if (DoAddCheck->isChecked()) {
            if (exists) {
                AutoCharCode = GetFileCharCode(name);
                GetCharCodeName(AutoCharCode, false, codeName);
                CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + codeName);
            } else {
                // AutoCharCode keeps its earlier value here; the result stays false, so that value
                // is not copied to ResultCharCode.
                CharCodeComboBox->setItemText(0, QStringLiteral("ファイル不明"));
            }
        } else {
            // When the file is written as a whole its old content does not matter, so the
            // document's own encoding is offered even if the file exists.
            AutoCharCode = ActiveFileCharCode;
            GetCharCodeName(ActiveFileCharCode, false, codeName);
            CharCodeComboBox->setItemText(0, QStringLiteral("現状 → ") + codeName);
        }
        CharCodeComboBox->setCurrentIndex(0);
        // 2. and 3.
        QString msg;
        // For a new file "b.txt" the result is true without appending and false with it. An empty
        // name gives false in both cases.
        if (exists) {
            result = true;
        } else {
            if (!DoAddCheck->isChecked()) AutoCharCode = ActiveFileCharCode;
            if (name.isEmpty())
                msg = QStringLiteral("ファイル名が指定されていません。");
            else if (DoAddCheck->isChecked())
                msg = GetMsg_Dir_FileName(name) + QStringLiteral("\r\nは外部ファイルが存在しません。");
            else
                result = true;
        }
        // The reason is worked out in either case but shown on request only, so opening the dialog
        // or toggling an option raises no message.
        if (!msg.isEmpty() && ShowMsg) MessageDlgCenterPos(msg, mtInformation, mbOKOnly, mbOK, this);
        // 4.
        if (result) {
            // A provisional value that the line-end labels need; Exec sets it again from the
            // selected item.
            ResultCharCode = AutoCharCode;
            RefreshLineEndLabels();
        }
    });
    return result;
}

void TFile_SaveSelAddForm::SetTempCaption_Controls()
{
    // CalcCharCode jumps to item 0, so the user's selection is carried across it. With index 3
    // chosen, toggling DoAddCheck relabels item 0 and index 3 is selected again.
    const int index = CharCodeComboBox->currentIndex();
    CalcCharCode(false);
    CharCodeComboBox->setCurrentIndex(index);
    TempCaption = QStringLiteral("選択部分を保存 - ") + (IsBoxSelecting ? QStringLiteral("箱型") : QStringLiteral("連続型"));
    const bool adding = DoAddCheck->isChecked();
    if (adding) TempCaption += QStringLiteral(" - 追加");
    // Detecting and viewing concern the content already in the target, which matters when the
    // selection is appended to it.
    GetCharCodeBtn->setEnabled(adding);
    ViewFileBtn->setEnabled(adding);
    // Follow-up steps are named for OperateFileType 1 alone. The nesting mirrors the option chain,
    // so a caption may end in " - テキスト削除 - ファイル挿入" but does not show the insertion without the
    // deletion.
    if (OperateFileType == 1 && DeleteSelectTextCheck->isChecked()) {
        TempCaption += QStringLiteral(" - テキスト削除");
        if (InsertFileCheck->isChecked()) {
            TempCaption += QStringLiteral(" - ファイル挿入");
            if (DeleteFileCheck->isChecked()) TempCaption += QStringLiteral(" - ファイル削除");
        }
    }
    // ShowSaveDialog uses this title later, so it has to be rebuilt whenever DoAddCheck changes.
    DialogTitle = GetCaption(QStringLiteral("選択部分を") + (adding ? QStringLiteral("追加") : QString()) +
                             QStringLiteral("保存するファイル名を指定してください"));
    setWindowTitle(GetCaption(TempCaption));
}

// To be called after a change of ResultCharCode, UseLineEndCodeSet or the invalid check box.
// Shift_JIS stands in while no text encoding is settled, so the labels can be filled before a file
// is chosen.
void TFile_SaveSelAddForm::RefreshLineEndLabels()
{
    SetLineEndCodeTypes(IsTextCode(ResultCharCode) ? ResultCharCode : ccShift_JIS, UseLineEndCodeSet,
                        LineEndCode_InvalidCheck, LineEndCodeBtn, LineEndCode_CRLF_Label, LineEndCode_CR_Label,
                        LineEndCode_LF_Label);
}

// Edits UseLineEndCodeSet, which is the working value; the result field is not touched until Exec.
// A name is required, and CanOpenFile_Msg must accept it, before the settings dialog opens.
void TFile_SaveSelAddForm::LineEndCodeBtnClick()
{
    const QString name = FileNameComboBox->currentText().trimmed();
    if (IsFileNameNothing(name, IsDoBeep(), this)) {
        FileNameComboBox->setFocus();
        return;
    }
    if (!CanOpenFile_Msg(name, IsDoBeep(), this)) return;
    // The called dialog gets its kind and its owner through this shared data, so both are set
    // before GetLineEndCodeTypes runs.
    LineEndCodeSetDatas().TempLineEndCodeSetShowType = lecssSaveSelAdd;
    LineEndCodeSetDatas().TempStandardForm_LineEndCodeSet = this;
    UseLineEndCodeSet = GetLineEndCodeTypes(this, IsTextCode(ResultCharCode) ? ResultCharCode : ccShift_JIS,
                                            UseLineEndCodeSet, LineEndCode_CRLF_Label, LineEndCode_CR_Label,
                                            LineEndCode_LF_Label, false);
}

// Restores the state in a fixed order: stored values, option dependencies, encoding, line-end
// labels, placement, caption. Later steps read what earlier ones set, so moving one can leave the
// caption or the labels out of date.
void TFile_SaveSelAddForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    AutoCharCode = ccAuto;
    // 2.
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, true)) {
        QString name;
        StringNameRead(QStringLiteral("FileName"), QString(), name);
        FileNameComboBox->setEditText(name);
        // -1 is the same start value as the field has, used when nothing has been stored.
        UseLineEndCodeSet = IntegerRead(QStringLiteral("LineEndCodeSet"), -1);
        IsInvalidLineEndCode =
            BoolRead(QStringLiteral("IsInvalidLineEndCode"), plat::kDefaultIsInvalidLineEndCode);
        // For a box selection these boxes are disabled and keep their state, so a setting stored
        // for a stream selection is not brought in.
        if (DeleteReturnOnly_CRLF_Check->isEnabled()) {
            DeleteReturnOnly_CRLF_Check->setChecked(BoolRead(QStringLiteral("DeleteReturnOnly_CRLF"), false));
            DeleteReturnOnly_CR_Check->setChecked(BoolRead(QStringLiteral("DeleteReturnOnly_CR"), false));
            DeleteReturnOnly_LF_Check->setChecked(BoolRead(QStringLiteral("DeleteReturnOnly_LF"), false));
        }
        RefFolderCheck->setChecked(BoolRead(QStringLiteral("RefFolder"), false));
        CtrlCode_0_Check->setChecked(BoolRead(QStringLiteral("CtrlCode_0"), true));
        CtrlCode_1_Check->setChecked(BoolRead(QStringLiteral("CtrlCode_1"), true));
        DividedFileCheck->setChecked(BoolRead(QStringLiteral("DividedFile"), true));
        // With nothing stored the dialog starts in append mode.
        DoAddCheck->setChecked(BoolRead(QStringLiteral("DoAdd"), true));
        if (!editsDisabled_) {
            DeleteSelectTextCheck->setChecked(BoolRead(QStringLiteral("DeleteSelectText"), false));
            InsertFileCheck->setChecked(BoolRead(QStringLiteral("InsertFile"), false));
            DeleteFileCheck->setChecked(BoolRead(QStringLiteral("DeleteFile"), false));
        }
    }
    // Stored values may contradict each other: DoAdd and DeleteFile both true, for example, ends
    // with DeleteFileCheck unchecked.
    ApplyOptionDependencies();
    // 3. and 4.
    CalcCharCode(false);
    // Comes after ApplyOptionDependencies, which has just enabled the boxes; from here on the flag
    // keeps them disabled.
    if (OperateFileType == 2) SetItems_Edit();
    // 5.
    LineEndCode_InvalidCheck->setChecked(IsInvalidLineEndCode);
    // CalcCharCode ran before the invalid box was restored, and it skips the labels when no
    // encoding was settled, so they are refreshed once more.
    RefreshLineEndLabels();
    // A document whose work files are Shift_JIS holds no C1 codes to keep.
    if (TEditorMainForm* main = EditorMainForm()) main->SetCtrlCode_1_Check(CtrlCode_1_Check, true);
    ShowMsg_FinishCheck->setChecked(ShellDatas().ShowMsg_Finish_SaveSelMore);
    // 6.
    if (!Opened) {
        // Placement belongs to the first opening. The owner comes from the shared data, or is the
        // main window if none was given.
        StandardForm = FileSaveSelAddDatas().TempStandardForm_SaveSelAdd;
        if (!StandardForm) StandardForm = MirezaDatas().MainForm;
        File_SaveSelAddShowType = FileSaveSelAddDatas().TempFile_SaveSelAddShowType;
        const QString posName = File_SaveSelAddShowType == fssasChild ? QStringLiteral("Child")
                                : File_SaveSelAddShowType == fssasDSL  ? QStringLiteral("DSL")
                                                                       : QString();
        // A show type without a sub-key name, or a missing owner form, leads to centring instead
        // of a stored position.
        if (posName.isEmpty() || !StandardForm)
            CenterOnDialogParentOnce();
        else
            ReadPosSize(posName, kWidth, height(), true, false);
    }
    SetTempCaption_Controls();
    // 7.
    FileNameComboBox->setFocus();
}

// Each refusal returns from the lambda and leaves the dialog open. File_SaveSelAddResult, the file
// name and the sets are filled only after the last check, so a refused attempt cannot look like a
// finished one.
void TFile_SaveSelAddForm::Exec()
{
    ReportErrors(kUnit, "Exec", this, [&] {
        const QString name = FileNameComboBox->currentText().trimmed();
        // 1.
        if (name.isEmpty()) return;
        const bool adding = DoAddCheck->isChecked();
        const bool exists = QFileInfo::exists(name);
        // 2.
        if (exists && !adding &&
            MessageDlgCenterPos(GetMsg_Dir_FileName(name) + QStringLiteral("\r\nは外部ファイルが存在します。\r\n上書きしますか?"),
                                mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        // 3. The file is written only by the save itself, so a refused dialog leaves nothing behind.
        if (!exists && adding) {
            MessageDlgCenterPos(GetMsg_Dir_FileName(name) +
                                    QStringLiteral("\r\nは外部ファイルが存在しません。\r\n選択部分を追加保存する場合は\r\n"
                                                   "実在するファイルを指定してください。"),
                                mtInformation, mbOKOnly, mbOK, this);
            // Puts the user back in the name field, because appending needs a file that already
            // exists.
            FileNameComboBox->setFocus();
            return;
        }
        // 4.
        if (!CanSaveFile_Msg(name, IsDoBeep(), this)) return;
        // 5.
        ResultCharCode = GetCurrentCharCode();
        // Item 0 yields AutoCharCode, which need not be a text encoding, for instance if detection
        // found none. The test stops such a value before anything is stored.
        if (!IsTextCode(ResultCharCode)) {
            MessageDlgCenterPos(adding ? QStringLiteral("文字コードが不正です。") : QStringLiteral("文字コードを指定してください。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // 6.
        AddList_ComboBox(name, FileNameComboBox, false, false);
        // The whole key is dropped and rewritten with the values that belong to a confirmed save.
        // The other options are added by done, which accept calls below; after a cancel these
        // values keep their last confirmed state.
        if (TRegistry* reg = AppRegistry()) {
            if (reg->KeyExists(SelfRegPath_Common)) reg->DeleteKey(SelfRegPath_Common);
            if (reg->OpenKey(SelfRegPath_Common, true)) {
                reg->WriteString(QStringLiteral("FileName"), name);
                // The working set is stored even while the invalid box is checked, so it is still
                // there when the box is cleared another time.
                reg->WriteInteger(QStringLiteral("LineEndCodeSet"), UseLineEndCodeSet);
                reg->WriteBool(QStringLiteral("IsInvalidLineEndCode"), LineEndCode_InvalidCheck->isChecked());
                reg->WriteBool(QStringLiteral("DeleteReturnOnly_CRLF"), DeleteReturnOnly_CRLF_Check->isChecked());
                reg->WriteBool(QStringLiteral("DeleteReturnOnly_CR"), DeleteReturnOnly_CR_Check->isChecked());
                reg->WriteBool(QStringLiteral("DeleteReturnOnly_LF"), DeleteReturnOnly_LF_Check->isChecked());
            }
        }
        File_SaveSelAddResult = true;
        // Each kind of empty line has its own bit: CRLF 1, CR 2, LF 4. CRLF and LF checked
        // together give 5; a box selection gives 0. The value goes to shared editor data, not into
        // a result field of the dialog.
        EditorsDatas().DeleteReturnOnlySet =
            IsBoxSelecting ? 0
                           : uint8_t((DeleteReturnOnly_CRLF_Check->isChecked() ? 1 : 0) |
                                     (DeleteReturnOnly_CR_Check->isChecked() ? 2 : 0) |
                                     (DeleteReturnOnly_LF_Check->isChecked() ? 4 : 0));
        ResultFileName = name;
        // The value -10 replaces the set when the invalid box is checked, so the caller sees that
        // state in this one number.
        ResultLineEndCodeSet = LineEndCode_InvalidCheck->isChecked() ? -10 : UseLineEndCodeSet;
        ResultCtrlCodeSet = GetCtrlCodeSet(CtrlCode_0_Check->isChecked(), CtrlCode_1_Check->isChecked());
        // Must come last: accept calls done, which stores the remaining options and closes the
        // dialog.
        accept();
    });
}

void TFile_SaveSelAddForm::ShowSaveDialog()
{
    ReportErrors(kUnit, "ShowSaveDialog", this, [&] {
        const QString target =
            AskSaveFileName(this, DialogTitle, QStringLiteral("SaveFileAs_SelectAdd\\"),
                            FileNameComboBox->currentText().trimmed(), RefFolderCheck->isChecked());
        // An empty answer means that no file was chosen; name and encoding stay as they were.
        if (target.isEmpty()) return;
        FileNameComboBox->setEditText(target);
        // setEditText does not emit activated, so detection has to be started explicitly. For a
        // name that does not exist yet it returns without doing anything.
        SetFileNameInfo();
    });
}

// A missing file is passed over silently, which lets the user enter a new name. For an existing
// one the folder is recorded first and the encoding item is then refreshed, which also selects
// item 0.
void TFile_SaveSelAddForm::SetFileNameInfo() {
    const QString name = FileNameComboBox->currentText().trimmed();
    if (name.isEmpty() || !QFileInfo(name).isFile()) return;
    if (TEditorMainForm* main = EditorMainForm()) main->RegisWrite_OpenDir(name);
    CalcCharCode(true);
}

// Receives the keys that the focused widget did not use. Enter returns before the base class sees
// it, so QDialog does not look for a default button; Escape still goes to the base class and ends
// in reject.
void TFile_SaveSelAddForm::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_F1: DoShowHelp(60110000); return;
        case Qt::Key_F2: Exec(); return;
        case Qt::Key_F4: ShowSaveDialog(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: Exec(); return;
        default: break;
        }
    }
    TDlgForm::keyPressEvent(event);
}

// Sees keys before the combo boxes do, and returning true keeps them away. That is needed for F4,
// which would otherwise open the drop-down list instead of the save dialog. F3 repeats the
// detection for the typed name.
bool TFile_SaveSelAddForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool inName = watched == FileNameComboBox || watched == FileNameComboBox->lineEdit();
        if (k->modifiers() == Qt::NoModifier) {
            const int key = k->key();
            if (inName && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2)) {
                Exec();
                return true;
            }
            if (inName && key == Qt::Key_F4) {
                ShowSaveDialog();
                return true;
            }
            if (inName && key == Qt::Key_F3) {
                SetFileNameInfo();
                return true;
            }
            if (watched == CharCodeComboBox && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                Exec();
                return true;
            }
        }
    }
    return TDlgForm::eventFilter(watched, event);
}

// The results are reset before the base call, which goes on to done. The history and the general
// options are therefore saved after a cancel too.
void TFile_SaveSelAddForm::reject()
{
    File_SaveSelAddResult = false;
    ResultCharCode = ccNone;
    TDlgForm::reject();
}

// The common end of OK and cancel. It writes into the existing key without deleting it, so the
// values stored by Exec survive.
void TFile_SaveSelAddForm::done(int r)
{
    ReportErrors(kUnit, "FormClose", this, [&] {
        const QString name = FileNameComboBox->currentText().trimmed();
        if (!name.isEmpty()) AddList_ComboBox(name, FileNameComboBox, false, false);
        SaveTextComboBox(FileNameComboBox, HistoryFile());
    });
    ShellDatas().ShowMsg_Finish_SaveSelMore = ShowMsg_FinishCheck->isChecked();
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, true)) {
        reg->WriteBool(QStringLiteral("RefFolder"), RefFolderCheck->isChecked());
        reg->WriteBool(QStringLiteral("CtrlCode_0"), CtrlCode_0_Check->isChecked());
        // A disabled box does not show a choice made by the user, so its state is not written.
        if (CtrlCode_1_Check->isEnabled()) reg->WriteBool(QStringLiteral("CtrlCode_1"), CtrlCode_1_Check->isChecked());
        reg->WriteBool(QStringLiteral("DividedFile"), DividedFileCheck->isChecked());
        reg->WriteBool(QStringLiteral("DoAdd"), DoAddCheck->isChecked());
        reg->WriteBool(QStringLiteral("DeleteSelectText"), DeleteSelectTextCheck->isChecked());
        reg->WriteBool(QStringLiteral("InsertFile"), InsertFileCheck->isChecked());
        reg->WriteBool(QStringLiteral("DeleteFile"), DeleteFileCheck->isChecked());
    }
    // The names must match those in showEvent, or a saved position would not be found again.
    const QString posName = File_SaveSelAddShowType == fssasChild ? QStringLiteral("Child")
                            : File_SaveSelAddShowType == fssasDSL  ? QStringLiteral("DSL")
                                                                   : QString();
    if (!posName.isEmpty() && StandardForm) WritePosSize(posName);
    // Closes the dialog and ends its modal loop, so the saving has to be finished by now.
    TDlgForm::done(r);
}
