/*
 * Asks which file to open, under what name and with which encoding, line-end, control-code and
 * work-file settings, and leaves the answer in the Result fields. The constructor builds the
 * widgets and loads histories and stored settings; showEvent then detects the encoding of the
 * named file, and the handlers keep AutoCharCode, the work-file encoding and the labels in step
 * with the boxes. Exec runs Check, then AskSameFile, and fills the results before it accepts;
 * SearchBtnClick runs Check and hands the file to the search instead. done() saves histories and
 * options however the dialog ends.
 */
#include "File_OpenF.h"
#include "editor/store/LineEndCodeSetF.h"
#include "search/dialogs/SearchF.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "M_CharCodes.h"
#include "M_ComboBoxCtrls.h"
#include "M_FileNames.h"
#include "M_FileUtils.h"
#include "M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "shell/Mireza_Datas.h"
#include "Mireza_Notices.h"
#include "Mireza_Regis.h"
#include "Mireza_Stds.h"
#include "Mireza_Utils.h"
#include "foundation/CommonOptionDatas.h"
#include "OpenSameFileF.h"
#include "editor/store/Editors_Datas.h"
#include "editor/store/Editors_Utils.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_SmallDialogs.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"
#include "platform/LineEnds.h"
#include "settings/OtherFileNameOptionF.h"
#include "documents/FileViewerF.h"
#include "tools/ListEditF.h"

// The order is fixed by position: the form puts its automatic item in front of these, so Shift_JIS
// becomes item 1 and UTF-7 item 10. Those positions go to GetCharCodeFromIndex and into the stored
// settings, so moving a name would change the meaning of both.
QStringList CharCodeItemNames()
{
    return {QStringLiteral("Shift_JIS"),       QStringLiteral("JIS"),      QStringLiteral("EUC-JP"),
            QStringLiteral("UTF-16LE"),        QStringLiteral("UTF-16LE（BOM）"), QStringLiteral("UTF-16BE"),
            QStringLiteral("UTF-16BE（BOM）"), QStringLiteral("UTF-8"),    QStringLiteral("UTF-8（BOM）"),
            QStringLiteral("UTF-7")};
}

// The table is indexed by the show type itself: 0 gives "Main", 1 gives "DSL". It needs one name
// for each value up to fosCSV_Edit_Same, in the same order. A larger value gives an empty text,
// which showEvent and done() take as having no stored position.
QString FileOpenShowTypeName(uint8_t ShowType)
{
    static const char* const names[] = {"Main",           "DSL",           "Child_Open",     "Child_Insert",
                                        "Child_InsertBox", "ActiveDir_All", "ActiveDir_Ext",  "ActiveDir_Same",
                                        "WorkFiler_Same",  "RecentFiles_Same", "CSV_Edit_Same"};
    return ShowType <= fosCSV_Edit_Same ? QLatin1String(names[ShowType]) : QString();
}

namespace {
constexpr const char* kUnit = "File_OpenF";

// Hands back the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <typename W> W* Named(W* Widget, const char* Name)
{
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

QString HistoryFile(const char* Name) { return GetComboBoxListDir() + QLatin1String(Name); }

// Yes/No question, Yes preselected, centred on Owner.
bool AskYes(const QString& Msg, QWidget* Owner)
{
    return MessageDlgCenterPos(Msg, mtConfirmation, mbYesNo, mbYes, Owner) == mrYes;
}
}  // namespace

TFile_OpenForm::TFile_OpenForm(QWidget* Owner) : TDlgForm(Owner)
{
    setObjectName(QStringLiteral("File_OpenForm"));
    SetSelfRegPath(QStringLiteral("OpenFile"));
    // Cleared as soon as the dialog is built; Exec sets it from the check box on success, so a
    // cancelled dialog leaves no compression request from an earlier one.
    ShellDatas().CurrentChildCompress = false;
    auto* nameLabel = new QLabel(QStringLiteral("ファイル名(&T) "), this);
    FileNameComboBox = Named(new QComboBox(this), "FileNameComboBox");
    FileNameComboBox->setEditable(true);
    nameLabel->setBuddy(FileNameComboBox);
    FileNameListEditBtn = Named(new QPushButton(QStringLiteral("..."), this), "FileNameListEditBtn");
    ReferBtn = Named(new QPushButton(QStringLiteral("参 照(&Y)"), this), "ReferBtn");
    OpenNameGroup = Named(new QGroupBox(QStringLiteral(" 開く方法(&W) "), this), "OpenNameGroup");
    OpenNameButtons = new QButtonGroup(this);
    auto* methodRow = new QHBoxLayout(OpenNameGroup);
    const QString methods[] = {QStringLiteral("ファイル名"), QStringLiteral("他の名前"), QStringLiteral("空のファイル")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(methods[i], OpenNameGroup);
        b->setObjectName(QStringLiteral("OpenNameGroup_%1").arg(i));
        // The ids are the values that OpenNameIndex returns and that are stored as OpenNameType: 0
        // opens under the file's own name, 1 under the other name, 2 makes an empty file.
        OpenNameButtons->addButton(b, i);
        methodRow->addWidget(b);
    }
    OpenNameButtons->button(0)->setChecked(true);
    OtherNameStaticText = Named(new QLabel(QStringLiteral("他の名前(&G) "), this), "OtherNameStaticText");
    OtherNameComboBox = Named(new QComboBox(this), "OtherNameComboBox");
    OtherNameComboBox->setEditable(true);
    OtherNameComboBox->setMaxVisibleItems(20);
    OtherNameStaticText->setBuddy(OtherNameComboBox);
    OtherNameListEditBtn = Named(new QPushButton(QStringLiteral("..."), this), "OtherNameListEditBtn");
    OtherNameBtn = Named(new QPushButton(QStringLiteral("設定(&H)"), this), "OtherNameBtn");
    OtherFileNameOptBtn =
        Named(new QPushButton(QStringLiteral("他のファイル名オプション(&D)"), this), "OtherFileNameOptBtn");
    auto* codeLabel = new QLabel(QStringLiteral("文字コード(&Q) "), this);
    CharCodeComboBox = Named(new QComboBox(this), "CharCodeComboBox");
    // Item 0 stands for detection. Its caption is rewritten later to show the detected encoding,
    // so code must test its position and not its text.
    CharCodeComboBox->addItem(QStringLiteral("自動判別"));
    CharCodeComboBox->addItems(CharCodeItemNames());
    CharCodeComboBox->setCurrentIndex(0);
    codeLabel->setBuddy(CharCodeComboBox);
    GetCharCodeBtn = Named(new QPushButton(QStringLiteral("文字コード判別(&A)"), this), "GetCharCodeBtn");
    GetCharCodeBtn->setToolTip(QStringLiteral("文字コード判別"));
    ViewFileBtn = Named(new QPushButton(QStringLiteral("ファイルを見る(&F)"), this), "ViewFileBtn");
    LineEndCodeGroupBox = Named(new QGroupBox(QStringLiteral(" 改行コード "), this), "LineEndCodeGroupBox");
    LineEndCode_CRLF_Label = Named(new QLabel(LineEndCodeGroupBox), "LineEndCode_CRLF_Label");
    LineEndCode_CR_Label = Named(new QLabel(LineEndCodeGroupBox), "LineEndCode_CR_Label");
    LineEndCode_LF_Label = Named(new QLabel(LineEndCodeGroupBox), "LineEndCode_LF_Label");
    LineEndCodeBtn = Named(new QPushButton(QStringLiteral("設定(&J)"), LineEndCodeGroupBox), "LineEndCodeBtn");
    LineEndCode_InvalidCheck =
        Named(new QCheckBox(QStringLiteral("無効(&U)"), LineEndCodeGroupBox), "LineEndCode_InvalidCheck");
    LineEndCode_InvalidCheck->setChecked(plat::kDefaultIsInvalidLineEndCode);
    {
        auto* g = new QGridLayout(LineEndCodeGroupBox);
        const QString heads[] = {QStringLiteral("CRLF  → "), QStringLiteral("CR    → "), QStringLiteral("LF    → ")};
        QLabel* results[] = {LineEndCode_CRLF_Label, LineEndCode_CR_Label, LineEndCode_LF_Label};
        for (int i = 0; i < 3; ++i) {
            g->addWidget(new QLabel(heads[i], LineEndCodeGroupBox), i, 0);
            g->addWidget(results[i], i, 1);
        }
        g->addWidget(LineEndCodeBtn, 0, 2);
        g->addWidget(LineEndCode_InvalidCheck, 1, 2);
    }
    CtrlCodeGroup = Named(new QGroupBox(QStringLiteral(" 制御コード "), this), "CtrlCodeGroup");
    CtrlCode_0_Check =
        Named(new QCheckBox(QStringLiteral("C0 ： 0x00 ～ 0x1F(&I)"), CtrlCodeGroup), "CtrlCode_0_Check");
    CtrlCode_1_Check =
        Named(new QCheckBox(QStringLiteral("C1 ： 0x80 ～ 0x9F(&K)"), CtrlCodeGroup), "CtrlCode_1_Check");
    CtrlCode_0_Check->setChecked(true);
    CtrlCode_1_Check->setChecked(true);
    {
        auto* v = new QVBoxLayout(CtrlCodeGroup);
        v->addWidget(CtrlCode_0_Check);
        v->addWidget(CtrlCode_1_Check);
    }
    WF_CharCodeStaticText =
        Named(new QLabel(QStringLiteral("ワークファイル文字コード(&W) "), this), "WF_CharCodeStaticText");
    WF_CharCodeComboBox = Named(new QComboBox(this), "WF_CharCodeComboBox");
    WF_CharCodeComboBox->addItems(
        {QStringLiteral("自動"), QStringLiteral("Shift_JIS"), QStringLiteral("Unicode"), QStringLiteral("UTF-8")});
    EncodeUTF8Check = Named(new QCheckBox(QStringLiteral("UTF-8(&S)"), this), "EncodeUTF8Check");
    WF_CharNumStaticText =
        Named(new QLabel(QStringLiteral("タリナファイル文字数(&Z) "), this), "WF_CharNumStaticText");
    WF_CharNumComboBox = Named(new QComboBox(this), "WF_CharNumComboBox");
    WF_CharNumComboBox->setEditable(true);
    WF_CharNumComboBox->setEditText(QStringLiteral("2048"));
    auto* kLabel = new QLabel(QStringLiteral("K"), this);
    WF_CharNumListEditBtn = Named(new QPushButton(QStringLiteral("..."), this), "WF_CharNumListEditBtn");
    WF_CharNumDefineCheck = Named(new QCheckBox(QStringLiteral("指定(&X)"), this), "WF_CharNumDefineCheck");
    CompressCheck = Named(new QCheckBox(QStringLiteral("圧縮(&0)"), this), "CompressCheck");
    ReadOnlyCheck = Named(new QCheckBox(QStringLiteral("書き込み禁止で開く(&N)"), this), "ReadOnlyCheck");
    SameDirCheck = Named(new QCheckBox(QStringLiteral("同じフォルダ(&E)"), this), "SameDirCheck");
    SameExtCheck = Named(new QCheckBox(QStringLiteral("同じ拡張子(&R)"), this), "SameExtCheck");
    RefFolderCheck = Named(new QCheckBox(QStringLiteral("フォルダ指定く(&B)"), this), "RefFolderCheck");
    OptionStaticText = Named(new QLabel(QStringLiteral("オプション(&M)"), this), "OptionStaticText");
    OptionBtn = Named(new QPushButton(QStringLiteral("@現在"), this), "OptionBtn");
    OptionBtn->setToolTip(QStringLiteral("今後使うオプション"));
    OptionStaticText->setBuddy(OptionBtn);
    ShowOpenDlgCheck = Named(new QCheckBox(QStringLiteral("表示く(&V)"), this), "ShowOpenDlgCheck");
    ShowOpenDlgCheck->setChecked(true);
    SearchBtn = Named(new QPushButton(QStringLiteral("検索・置換(&C)"), this), "SearchBtn");
    SearchBtn->setToolTip(QStringLiteral("検索・置換"));
    OkBtn = Named(new QPushButton(QStringLiteral("開く(&/)"), this), "OkBtn");
    OkBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("キャンセル"), this), "CancelBtn");
    HelpBtn = Named(new QPushButton(QStringLiteral("ヘルプ"), this), "HelpBtn");

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(nameLabel, row, 0);
    grid->addWidget(FileNameComboBox, row, 1, 1, 3);
    grid->addWidget(FileNameListEditBtn, row, 4);
    grid->addWidget(ReferBtn, row, 5);
    grid->addWidget(OpenNameGroup, ++row, 0, 1, 6);
    grid->addWidget(OtherNameStaticText, ++row, 0);
    grid->addWidget(OtherNameComboBox, row, 1, 1, 3);
    grid->addWidget(OtherNameListEditBtn, row, 4);
    grid->addWidget(OtherNameBtn, row, 5);
    grid->addWidget(OtherFileNameOptBtn, ++row, 1, 1, 2);
    grid->addWidget(codeLabel, ++row, 0);
    grid->addWidget(CharCodeComboBox, row, 1);
    grid->addWidget(GetCharCodeBtn, row, 2);
    grid->addWidget(ViewFileBtn, row, 3);
    grid->addWidget(LineEndCodeGroupBox, ++row, 0, 1, 3);
    grid->addWidget(CtrlCodeGroup, row, 3, 1, 3);
    grid->addWidget(WF_CharCodeStaticText, ++row, 0);
    grid->addWidget(WF_CharCodeComboBox, row, 1);
    grid->addWidget(EncodeUTF8Check, row, 2);
    grid->addWidget(WF_CharNumStaticText, ++row, 0);
    grid->addWidget(WF_CharNumComboBox, row, 1);
    grid->addWidget(kLabel, row, 2);
    grid->addWidget(WF_CharNumListEditBtn, row, 3);
    grid->addWidget(WF_CharNumDefineCheck, row, 4);
    grid->addWidget(CompressCheck, ++row, 0);
    grid->addWidget(ReadOnlyCheck, row, 1);
    grid->addWidget(SameDirCheck, row, 2);
    grid->addWidget(SameExtCheck, row, 3);
    grid->addWidget(RefFolderCheck, row, 4);
    grid->addWidget(OptionStaticText, ++row, 0);
    grid->addWidget(OptionBtn, row, 1);
    grid->addWidget(ShowOpenDlgCheck, row, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SearchBtn);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Only the width can change.
    setMinimumWidth(650);
    setFixedHeight(365);
    resize(650, 365);

    connect(OkBtn, &QPushButton::clicked, this, &TFile_OpenForm::Exec);
    connect(CancelBtn, &QPushButton::clicked, this, &TFile_OpenForm::CancelBtnClick);
    connect(SearchBtn, &QPushButton::clicked, this, &TFile_OpenForm::SearchBtnClick);
    connect(ViewFileBtn, &QPushButton::clicked, this, &TFile_OpenForm::ViewFileBtnClick);
    connect(FileNameListEditBtn, &QPushButton::clicked, this, [this] { ListEditBtnClick(ltFO_FileName); });
    // The option sets the program uses from now on, chosen from the main window's menu.
    connect(OptionBtn, &QPushButton::clicked, this, [this] {
        if (TEditorMainForm* main = EditorMainForm())
            main->PopupMenu_UseOptionA(OptionBtn->mapToGlobal(QPoint(0, OptionBtn->height())));
    });
    connect(OtherNameListEditBtn, &QPushButton::clicked, this, [this] { ListEditBtnClick(ltFO_OtherName); });
    connect(WF_CharNumListEditBtn, &QPushButton::clicked, this, [this] { ListEditBtnClick(ltFO_WF_CharNum); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60102000); });
    connect(ReferBtn, &QPushButton::clicked, this, [this] { ShowOpenDialog(false); });
    connect(OtherNameBtn, &QPushButton::clicked, this, &TFile_OpenForm::OtherNameBtnClick);
    connect(OtherFileNameOptBtn, &QPushButton::clicked, this, &TFile_OpenForm::OtherFileNameOptBtnClick);
    connect(GetCharCodeBtn, &QPushButton::clicked, this, [this] { CalcCharCode(true); });
    connect(LineEndCodeBtn, &QPushButton::clicked, this, &TFile_OpenForm::LineEndCodeBtnClick);
    // The check boxes are connected to clicked, which a setChecked call does not emit. Code that
    // changes a box itself therefore has to call the handler or refresh afterwards, as RegisRead
    // and showEvent do.
    connect(LineEndCode_InvalidCheck, &QCheckBox::clicked, this, &TFile_OpenForm::RefreshLineEndLabels);
    connect(OpenNameButtons, &QButtonGroup::idClicked, this, &TFile_OpenForm::OpenNameGroupClick);
    connect(WF_CharNumDefineCheck, &QCheckBox::clicked, this, &TFile_OpenForm::WF_CharNumDefineCheckClick);
    connect(CharCodeComboBox, &QComboBox::activated, this, &TFile_OpenForm::CharCodeComboBoxChange);
    connect(WF_CharCodeComboBox, &QComboBox::activated, this, &TFile_OpenForm::CharCodeComboBoxChange);
    connect(EncodeUTF8Check, &QCheckBox::clicked, this, &TFile_OpenForm::SetWorkFileCharCode);
    // Taking an entry of the history detects its encoding; typing does not.
    connect(FileNameComboBox, &QComboBox::activated, this, &TFile_OpenForm::SetCharCodeInfo);
    // The filter goes on each box and, where the box is editable, on its line edit too, so that
    // Enter and F4 are caught whichever of the two receives the key.
    for (QComboBox* c : {FileNameComboBox, OtherNameComboBox, CharCodeComboBox, WF_CharCodeComboBox}) {
        c->installEventFilter(this);
        if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    }

    // The histories must be loaded first: loading ends by clearing both name fields, and RegisRead
    // fills a name only where the field is empty. In the other order the stored names would be
    // lost.
    ReportErrors(kUnit, "FormCreate", this, [&] {
        LoadTextComboBoxes();
        RegisRead();
    });
    // A file inserted into a document has no name of its own to choose. The method is forced back
    // to 0 here because RegisRead may just have restored 1 or 2.
    if (EditorsDatas().FileInserting) {
        for (QWidget* w : std::initializer_list<QWidget*>{OtherNameComboBox, OtherNameListEditBtn, OtherNameBtn,
                                                          OtherFileNameOptBtn, OtherNameStaticText})
            w->setEnabled(false);
        SetOpenNameIndex(0);
        OpenNameGroup->setEnabled(false);
    }
    // Setting the radio button in code sends no click, so the other-name controls are brought into
    // line by hand.
    SetOtherControl(OpenNameIndex() == 1);
}

int32_t TFile_OpenForm::OpenNameIndex() const { return OpenNameButtons->checkedId(); }

// An index outside 0 to 2, such as a stored 5, selects button 0, so one method stays checked
// whatever the settings hold.
void TFile_OpenForm::SetOpenNameIndex(int32_t Index)
{
    if (QAbstractButton* b = OpenNameButtons->button(Index >= 0 && Index <= 2 ? Index : 0)) b->setChecked(true);
}

void TFile_OpenForm::LoadTextComboBoxes()
{
    LoadTextComboBox(FileNameComboBox, HistoryFile("FO_FileNameComboBox.cbl"));
    LoadTextComboBox(OtherNameComboBox, HistoryFile("FO_OtherNameComboBox.cbl"));
    LoadTextComboBox(WF_CharNumComboBox, HistoryFile("FO_WF_CharNumComboBox.cbl"));
    // The boxes start from the stored settings, not from the first entry.
    FileNameComboBox->setEditText(QString());
    OtherNameComboBox->setEditText(QString());
}

void TFile_OpenForm::SetTextComboBoxes()
{
    // File names compare exactly here.
    SetTextComboBox(FileNameComboBox, true);
    SetTextComboBox(OtherNameComboBox, true);
    SetTextComboBox(WF_CharNumComboBox, true);
}

void TFile_OpenForm::SaveTextComboBoxes()
{
    SaveTextComboBox(FileNameComboBox, HistoryFile("FO_FileNameComboBox.cbl"));
    SaveTextComboBox(OtherNameComboBox, HistoryFile("FO_OtherNameComboBox.cbl"));
    SaveTextComboBox(WF_CharNumComboBox, HistoryFile("FO_WF_CharNumComboBox.cbl"));
}

// Reads the shared dialog settings and then, from the form's own key, whether the open dialog is
// to be shown. That one comes last because OpenKey changes the key that the read helpers work on.
void TFile_OpenForm::RegisRead()
{
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    QString s;
    // A name already in the field wins over the stored one.
    if (FileNameComboBox->currentText().isEmpty()) {
        StringNameRead(QStringLiteral("FileName"), QString(), s);
        FileNameComboBox->setEditText(s);
    }
    InitItemIndex = IntegerRead(QStringLiteral("CharCode"), 0);
    // The stored item is not selected here but kept for CalcCharCode, which weighs it against the
    // detected encoding. With the eleven items 0 to 10, a stored 11 or -1 falls back to 0,
    // detection.
    if (InitItemIndex < 0 || InitItemIndex >= CharCodeComboBox->count()) InitItemIndex = 0;
    UseLineEndCodeSet = IntegerRead(QStringLiteral("LineEndCodeSet"), -1);
    IsInvalidLineEndCode =
        BoolRead(QStringLiteral("IsInvalidLineEndCode"), plat::kDefaultIsInvalidLineEndCode);
    if (OtherNameComboBox->currentText().isEmpty()) {
        StringNameRead(QStringLiteral("OtherName"), QString(), s);
        OtherNameComboBox->setEditText(s);
    }
    StringNameRead(QStringLiteral("WF_CharNum"), QString::number(MirezaDatas().AlwaysUseStrMassLength), s);
    WF_CharNumComboBox->setEditText(s);
    WF_CharNumDefineCheck->setChecked(BoolRead(QStringLiteral("WF_CharNumDefine"), false));
    SetOpenNameIndex(IntegerRead(QStringLiteral("OpenNameType"), 0));
    SameDirCheck->setChecked(BoolRead(QStringLiteral("SameDir"), true));
    SameExtCheck->setChecked(BoolRead(QStringLiteral("SameExt"), true));
    RefFolderCheck->setChecked(BoolRead(QStringLiteral("RefFolder"), false));
    CtrlCode_0_Check->setChecked(BoolRead(QStringLiteral("CtrlCode_0"), true));
    if (CtrlCode_1_Check->isEnabled()) CtrlCode_1_Check->setChecked(BoolRead(QStringLiteral("CtrlCode_1"), true));
    CompressCheck->setChecked(BoolRead(QStringLiteral("Compress"), false));
    ReadOnlyCheck->setChecked(BoolRead(QStringLiteral("ReadOnly"), false));
    OtherFileName_RegisRead(SelfRegPath_Common, OtherFileName_Info);
    // Has to follow the reads of both the number and its check box. When the box is unchecked and
    // enabled, this replaces the stored number with the program's current default, so the stored
    // one shows only when it was marked as chosen.
    WF_CharNumDefineCheckClick();
    if (reg->OpenKey(SelfRegPath, true)) ShowOpenDlgCheck->setChecked(BoolRead(QStringLiteral("ShowOpenFileDlg"), true));
}

// Writes the settings that describe the file, once Check has passed. The key is deleted first,
// which also drops the values that RegisWriteA keeps there; done() writes those again when the
// dialog closes. A new setting must be written in one of the two, or it is lost here.
void TFile_OpenForm::RegisWrite()
{
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    if (reg->KeyExists(SelfRegPath_Common)) reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteString(QStringLiteral("FileName"), FileNameComboBox->currentText());
    reg->WriteString(QStringLiteral("OtherName"), OtherNameComboBox->currentText());
    reg->WriteString(QStringLiteral("WF_CharNum"), WF_CharNumComboBox->currentText());
    reg->WriteBool(QStringLiteral("WF_CharNumDefine"), WF_CharNumDefineCheck->isChecked());
    reg->WriteInteger(QStringLiteral("CharCode"), CharCodeComboBox->currentIndex());
    reg->WriteInteger(QStringLiteral("LineEndCodeSet"), UseLineEndCodeSet);
    reg->WriteBool(QStringLiteral("IsInvalidLineEndCode"), LineEndCode_InvalidCheck->isChecked());
}

// Writes the options that are kept even after a cancel, since done() calls this for each way of
// closing. The file name and encoding are not among them, so a cancelled choice does not replace
// the stored one.
void TFile_OpenForm::RegisWriteA()
{
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteBool(QStringLiteral("SameDir"), SameDirCheck->isChecked());
    reg->WriteBool(QStringLiteral("SameExt"), SameExtCheck->isChecked());
    reg->WriteBool(QStringLiteral("RefFolder"), RefFolderCheck->isChecked());
    reg->WriteBool(QStringLiteral("CtrlCode_0"), CtrlCode_0_Check->isChecked());
    // A disabled C1 box may show a state forced by the current document, so it is neither stored
    // here nor overwritten from the settings in RegisRead.
    if (CtrlCode_1_Check->isEnabled()) reg->WriteBool(QStringLiteral("CtrlCode_1"), CtrlCode_1_Check->isChecked());
    reg->WriteBool(QStringLiteral("Compress"), CompressCheck->isChecked());
    reg->WriteBool(QStringLiteral("ReadOnly"), ReadOnlyCheck->isChecked());
    reg->WriteInteger(QStringLiteral("OpenNameType"), OpenNameIndex());
    OtherFileName_RegisWrite(SelfRegPath_Common, OtherFileName_Info);
    if (reg->OpenKey(SelfRegPath, true))
        reg->WriteBool(QStringLiteral("ShowOpenFileDlg"), ShowOpenDlgCheck->isChecked());
}

void TFile_OpenForm::RegisRead_Pos_Size(const QString& Name) { ReadPosSize(Name, 650, 365, true, false); }

void TFile_OpenForm::RegisWrite_Pos_Size(const QString& Name) { WritePosSize(Name); }

void TFile_OpenForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    setWindowTitle(GetCaption(TempCaption.isEmpty() ? QStringLiteral("ファイルを開く") : TempCaption));
    SearchFileResult = false;
    // Detection comes before the labels are refreshed, because they depend on the encoding that it
    // leaves in AutoCharCode.
    if (FirstShowDlg) SetCharCode();
    RefreshLineEndLabels();
    LineEndCode_InvalidCheck->setChecked(IsInvalidLineEndCode);
    // The refresh is repeated because SetLineEndCodeTypes works from the check box, and setting
    // that box in code does not trigger its handler.
    RefreshLineEndLabels();
    // C1 codes cannot be inserted into a document whose work files are Shift_JIS.
    if (TEditorMainForm* main = EditorMainForm()) main->SetCtrlCode_1_Check(CtrlCode_1_Check, EditorsDatas().FileInserting);
    SetComboBoxText_Enabled(OtherNameComboBox, TempComboBoxText);
    // Standard form, show type and position are taken over once, at the first show. Showing the
    // dialog again must not move a window the user has placed, and done() needs the show type that
    // was current at that time.
    if (!Opened) {
        StandardForm = TempStandardForm_FileOpen ? TempStandardForm_FileOpen.data() : MirezaDatas().MainForm.data();
        FileOpenShowType = TempFileOpenShowType;
        const QString name = FileOpenShowTypeName(FileOpenShowType);
        if (name.isEmpty())
            CenterOnDialogParentOnce();
        else
            RegisRead_Pos_Size(name);
        Opened = true;
    }
    if (OpenFileAnotherName)
        OtherNameComboBox->setFocus();
    else
        FileNameComboBox->setFocus();
}

// When inserting, the line ends are judged by UseCharCode; when opening, by the encoding chosen or
// detected in this dialog.
TCharacterCodeType TFile_OpenForm::GetCurrentCharCode() const
{
    return EditorsDatas().FileInserting ? UseCharCode : AutoCharCode;
}

void TFile_OpenForm::RefreshLineEndLabels()
{
    SetLineEndCodeTypes(GetCurrentCharCode(), UseLineEndCodeSet, LineEndCode_InvalidCheck, LineEndCodeBtn,
                        LineEndCode_CRLF_Label, LineEndCode_CR_Label, LineEndCode_LF_Label);
}

// Works out the work-file encoding from AutoCharCode, so ccAuto is first replaced by what
// detection says about the named file. ccNone does not start a detection. While the work-file box
// is disabled, WorkFileCharCode keeps its value.
void TFile_OpenForm::SetWorkFileCharCode()
{
    const QString name = FileNameComboBox->currentText().trimmed();
    if (AutoCharCode == ccAuto && !name.isEmpty() && QFileInfo(name).isFile()) {
        TCharacterCodeType code = ccNone;
        GetCharCode(name, code, this);
        AutoCharCode = code;
    }
    if (WF_CharCodeComboBox->isEnabled())
        WorkFileCharCode = GetWorkFileCharCode(WF_CharCodeComboBox, AutoCharCode, EncodeUTF8Check->isChecked());
}

void TFile_OpenForm::CharCodeComboBoxChange()
{
    const int32_t i = CharCodeComboBox->currentIndex();
    // Going back to item 0 sets ccAuto rather than the earlier result, which makes
    // SetWorkFileCharCode below look at the file again.
    AutoCharCode = i > 0 ? GetCharCodeFromIndex(i, true) : ccAuto;
    RefreshLineEndLabels();
    SetWorkFileCharCode();
}

// Detects the encoding of the named file, shows it in the caption of item 0 and selects an item.
// Returns false, with AutoCharCode and the box unchanged, when the file is missing or detection
// fails. AllowMsg explains a missing name or file to the user; the call made while the dialog is
// being shown passes false.
bool TFile_OpenForm::CalcCharCode(bool AllowMsg)
{
    const QString name = FileNameComboBox->currentText().trimmed();
    if (!name.isEmpty() && QFileInfo(name).isFile()) {
        TCharacterCodeType code = ccNone;
        if (!GetCharCode(name, code, this)) return false;
        AutoCharCode = code;
        // The stored item is preferred when it differs from the detected encoding. With a stored
        // 8, a file detected as the encoding of item 8 selects item 0, the automatic one; a file
        // detected as anything else selects item 8.
        const TCharacterCodeType preferred = InitItemIndex <= 0 ? code : GetCharCodeFromIndex(InitItemIndex, true);
        QString codeName;
        GetCharCodeName(code, false, codeName);
        CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + codeName);
        CharCodeComboBox->setCurrentIndex(preferred == code ? 0 : InitItemIndex);
        // The stored choice counts for one detection. After that the detection button selects item
        // 0 again.
        InitItemIndex = 0;
        SetWorkFileCharCode();
        RefreshLineEndLabels();
        return true;
    }
    if (AllowMsg && isVisible()) {
        DoMessageBeep(0x40);
        MessageDlgCenterPos(name.isEmpty() ? QStringLiteral("ファイル名が指定されていません。")
                                           : GetMsg_Dir_FileName(name) + QStringLiteral("\r\nは外部ファイルが存在しません。"),
                            mtInformation, mbOKOnly, mbOK, this);
    }
    return false;
}

// Detects for the first show, and leaves an encoding that is already selected alone. On failure
// the caption of item 0 is put back, so that it does not go on naming the encoding of another
// file.
void TFile_OpenForm::SetCharCode()
{
    if (CharCodeComboBox->currentIndex() != 0) return;
    AutoCharCode = ccNone;
    if (!CalcCharCode(false)) {
        CharCodeComboBox->setItemText(0, QStringLiteral("自動判別"));
        CharCodeComboBox->setCurrentIndex(0);
    }
    SetWorkFileCharCode();
}

// Called when the file name was picked or changed through this dialog. Unlike CalcCharCode it
// gives no message for a missing file and ignores the stored item: the new file starts at item 0.
// If there is no file or detection fails, everything stays as it was.
void TFile_OpenForm::SetCharCodeInfo()
{
    const QString name = FileNameComboBox->currentText().trimmed();
    TCharacterCodeType code = ccNone;
    if (name.isEmpty() || !QFileInfo(name).isFile() || !GetCharCode(name, code, this)) return;
    // In other-name mode an empty other name starts as a copy of the file name; a name the user
    // has entered is kept.
    if (OpenNameIndex() == 1 && OtherNameComboBox->currentText().isEmpty()) OtherNameComboBox->setEditText(name);
    AutoCharCode = code;
    QString codeName;
    GetCharCodeName(code, false, codeName);
    CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + codeName);
    CharCodeComboBox->setCurrentIndex(0);
    RefreshLineEndLabels();
    SetWorkFileCharCode();
}

// Answers in order of certainty: a selected item wins, then an encoding already known, then a
// fresh detection. ccNone comes back when no file is there or detection fails. On the automatic
// path the work-file encoding is brought up to date as well.
TCharacterCodeType TFile_OpenForm::GetUseCharCode()
{
    const int32_t i = CharCodeComboBox->currentIndex();
    if (i > 0) return GetCharCodeFromIndex(i, true);
    TCharacterCodeType code = AutoCharCode;
    // A virtual name has no file behind it to detect from, so the answer is left at ccAuto.
    if (UseVirtualFileName) {
        code = ccAuto;
    } else if (code == ccNone || code == ccAuto) {
        const QString name = FileNameComboBox->currentText().trimmed();
        code = ccNone;
        if (!name.isEmpty() && QFileInfo(name).isFile() && GetCharCode(name, code, this)) AutoCharCode = code;
        else code = ccNone;
    }
    SetWorkFileCharCode();
    return code;
}

// Besides enabling the controls, this passes the field's text and TempComboBoxText to
// SetComboBoxText_Enabled, from which done() can restore the text. The call comes last because it
// goes with the enabled state just set.
void TFile_OpenForm::SetOtherControl(bool Enabled)
{
    OtherNameComboBox->setEnabled(Enabled);
    OtherNameBtn->setEnabled(Enabled);
    OtherNameListEditBtn->setEnabled(Enabled);
    OtherNameStaticText->setEnabled(Enabled);
    SetComboBoxText_Enabled(OtherNameComboBox, TempComboBoxText);
}

void TFile_OpenForm::SetFileNameControl(bool Enabled)
{
    FileNameComboBox->setEnabled(Enabled);
    FileNameListEditBtn->setEnabled(Enabled);
    ReferBtn->setEnabled(Enabled);
}

void TFile_OpenForm::OpenNameGroupClick() { SetOtherControl(OpenNameIndex() == 1); }

// Unchecking puts the program's default number back into the field, so a number typed before is
// dropped. A disabled check box leaves the text alone and just keeps the field and its list button
// in line with its state.
void SetWF_CharNumControls(const QCheckBox* Define, QComboBox* ComboBox, QWidget* ListEditBtn) {
    const bool on = Define->isChecked();
    if (!on && Define->isEnabled()) ComboBox->setEditText(QString::number(MirezaDatas().AlwaysUseStrMassLength));
    ComboBox->setEnabled(on);
    ListEditBtn->setEnabled(on);
}

void TFile_OpenForm::WF_CharNumDefineCheckClick()
{
    SetWF_CharNumControls(WF_CharNumDefineCheck, WF_CharNumComboBox, WF_CharNumListEditBtn);
}

void TFile_OpenForm::ViewFileBtnClick()
{
    ReportErrors(kUnit, "ViewFileBtnClick", this, [&] {
        const QString name = FileNameComboBox->currentText().trimmed();
        if (name.isEmpty()) {
            MsgNoFileName();
            return;
        }
        // The viewer type is set before the call because ViewFile is not given it as an argument.
        // The file is shown in the encoding the dialog would open it with, so the user can judge
        // the choice before opening.
        TempViewFileType() = vfFileOpen;
        QString line;
        ViewFile(name, GetUseCharCode(), -1, 0, 3, 0, this, line);
    });
}

// The button is both the source of the click and the widget passed on with the list editor. A type
// other than the two name lists is taken as the work-file number list.
void TFile_OpenForm::ListEditBtnClick(uint8_t AType)
{
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    QPushButton* button = AType == ltFO_FileName    ? FileNameListEditBtn
                          : AType == ltFO_OtherName ? OtherNameListEditBtn
                                                    : WF_CharNumListEditBtn;
    // The list editor can put another entry into the file name field, and that sends no activated
    // signal. Comparing with the text from before shows whether the encoding has to be detected
    // again.
    const QString before = FileNameComboBox->currentText();
    TempStandardForm_ListEdit = this;
    main->ShowListEditForm(AType, button, this);
    ReportErrors(kUnit, "ListEditBtnClick", this, [&] { SaveTextComboBoxes(); });
    if (FileNameComboBox->currentText() != before) SetCharCodeInfo();
}

void TFile_OpenForm::MsgNoFileName()
{
    DoMessageBeep(0x40);
    MessageDlgCenterPos(QStringLiteral("ファイル名を設定してください。"), mtInformation, mbOKOnly, mbOK, this);
    FileNameComboBox->setFocus();
}

void TFile_OpenForm::LineEndCodeBtnClick()
{
    const QString name = FileNameComboBox->currentText().trimmed();
    if (name.isEmpty()) {
        MsgNoFileName();
        return;
    }
    if (!CanOpenFile_Msg(name, true, this)) return;
    // Both values are passed through shared data, so they must be set before GetLineEndCodeTypes
    // opens its dialog. Its return value becomes the new set, which RegisWrite stores and Exec
    // hands out.
    LineEndCodeSetDatas().TempLineEndCodeSetShowType = lecssOpenFile;
    LineEndCodeSetDatas().TempStandardForm_LineEndCodeSet = this;
    UseLineEndCodeSet = GetLineEndCodeTypes(this, GetCurrentCharCode(), UseLineEndCodeSet, LineEndCode_CRLF_Label,
                                            LineEndCode_CR_Label, LineEndCode_LF_Label, false);
}

// Builds the other name from an existing file by the rules in Info. An empty name or a missing
// file is explained to the user and gives false with Result untouched, so the caller keeps the
// text it has. Owner is the window the messages are centred on.
bool OtherNameFromRules(const QString& FileName, const TOtherFileName_Infos& Info, QWidget* Owner, QString& Result)
{
    if (FileName.isEmpty()) {
        MessageDlgCenterPos(QStringLiteral("「ファイル名」が設定されていません。\r\n「他の名前」より先に設定してください。"),
                            mtInformation, mbOKOnly, mbOK, Owner);
        return false;
    }
    if (!QFileInfo(FileName).isFile()) {
        MessageDlgCenterPos(
            QStringLiteral("「ファイル名」で指定の外部ファイルが存在しません。\r\n「ファイル名」を先に設定してください。"),
            mtInformation, mbOKOnly, mbOK, Owner);
        return false;
    }
    GetOtherFileName(FileName, Info, Result);
    return true;
}

void EditOtherNameRules(uint8_t OptionType, uint8_t ShowType, QWidget* Dialog, QWidget* Button)
{
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    MirezaDatas().AppWorking = true;
    // The destructor clears the flag on each way out of the function, an exception included, so
    // the program is not left marked as working. It sets false and does not bring back an earlier
    // value.
    struct Idle {
        ~Idle() { MirezaDatas().AppWorking = false; }
    } idle;
    TempOtherFileNameOptionShowType = ShowType;
    TempStandardForm_OtherFileNameOption = Dialog;
    main->ShowOtherFileNameOptionForm(OptionType, Button);
}

void TFile_OpenForm::OtherFileNameOptBtnClick()
{
    EditOtherNameRules(ofnoFile_Open, ofnosFileOpen, this, OtherFileNameOptBtn);
}

// With no rule set, or with the rule that the user names the file, the name is asked for in a file
// dialog. Otherwise it is built from the file name, and a failure leaves the field as it is.
void TFile_OpenForm::OtherNameBtnClick()
{
    const TOtherFileName_Options o = OtherFileName_Info.OtherFileName_Option;
    if (o.Empty() || o.Contains(ofnoDefine)) {
        ShowOpenDialog(true);
        return;
    }
    QString other;
    if (OtherNameFromRules(FileNameComboBox->currentText().trimmed(), OtherFileName_Info, this, other))
        OtherNameComboBox->setEditText(other);
}

// Picks a file for one of the two name fields. It works out the start folder, extension and
// filter, runs the dialog, and stores the new folder and filter after a usable choice. Cancelling,
// or choosing a file that cannot be opened, changes neither the fields nor the stored values.
void TFile_OpenForm::ShowOpenDialog(bool ForOtherName)
{
    ReportErrors(kUnit, "ShowOpenDialog", this, [&] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // 1. Plain files and result lists each remember their own folder and filter.
        const QString regName = OpenFileType == ftPlane        ? QStringLiteral("OpenFile_Plane\\")
                                : OpenFileType == ftDiskSearch ? QStringLiteral("OpenFile_DiskSearch\\")
                                                               : QString();
        QString dir, ext, filterText;
        int32_t filterIndex = 1;
        // An open type without its own section skips this, so the folder and extension stay empty
        // and the fallbacks below apply.
        if (!regName.isEmpty()) ReadReg_Dialog(regName, dir, ext, filterText, filterIndex);
        const QString name = FileNameComboBox->currentText().trimmed();
        // 2.
        if ((!SameDirCheck->isChecked() || name.isEmpty()) && RefFolderCheck->isChecked())
            main->Set_OpenDir(dir);
        // 3.
        const QString title = ForOtherName ? QStringLiteral("他のファイル名を指定してください")
                                           : QStringLiteral("ファイルを開く");
        // 4.
        QString start;
        // The folder of the named file comes first, if wanted and present, then the remembered
        // folder, then the program's data folder. A folder that has since been removed is passed
        // over, so the dialog does not start in a place that is gone.
        if (SameDirCheck->isChecked() && !name.isEmpty() && QFileInfo(QFileInfo(name).absolutePath()).isDir())
            start = QFileInfo(name).absolutePath();
        else if (!dir.isEmpty() && QFileInfo(dir).isDir())
            start = dir;
        else
            start = GetAppDataDir();
        // 5. The name field starts as "*" + the extension, which also picks the filter entry.
        const QString nameExt = QFileInfo(name).suffix();
        // For "report.csv" this gives ".csv", so the name field starts as "*.csv". A name without
        // extension keeps the remembered one, and when that is empty too, ".txt" is used. The dot
        // is added if the remembered text lacks it.
        if (SameExtCheck->isChecked() && !name.isEmpty() && !nameExt.isEmpty()) ext = u'.' + nameExt;
        if (ext.isEmpty()) ext = QStringLiteral(".txt");
        if (!ext.startsWith(u'.')) ext.prepend(u'.');
        const QString filter = CommonOptionDatas().OpenFileTypeFilter;
        const QStringList entries = FileDialogFilters(filter, true);
        // Filter numbers count from 1 while the list counts from 0, hence the index - 1 further
        // down. A result below 1 becomes 1, the first entry, and value() gives an empty text
        // instead of failing if the list is shorter.
        const int32_t index = std::max<int32_t>(1, IndexOfFilter(filter, QStringLiteral("*") + ext));
        QFileDialog dialog(this, title, start);
        dialog.setObjectName(QStringLiteral("OpenDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        // The other name may belong to a file that does not exist yet, so any name is accepted for
        // it. The file to open must exist.
        dialog.setFileMode(ForOtherName ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setNameFilters(entries);
        dialog.selectNameFilter(entries.value(index - 1));
        dialog.selectFile(QStringLiteral("*") + ext);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        // 6.
        const int32_t chosenIndex =
            std::max<int32_t>(1, int32_t(entries.indexOf(dialog.selectedNameFilter())) + 1);
        QString description;
        GetFilterFromFilterIndex(filter, chosenIndex, description);
        const QString chosen = dialog.selectedFiles().first();
        QString target;
        FileName_CheckLink(chosen, target);
        // Checked before anything is stored, so a file that cannot be opened does not become the
        // remembered folder or filter. The other name skips this because nothing is read from it.
        if (!ForOtherName && !CanOpenFile_Msg(target, MirezaDatas().DoBeeping, this)) return;
        // The remembered folder and extension come from the entry picked in the dialog, while the
        // name field and RegisWrite_OpenDir get the target that FileName_CheckLink returned. The
        // two can differ.
        const QString suffix = QFileInfo(chosen).suffix();
        if (!regName.isEmpty())
            WriteReg_Dialog(regName, QFileInfo(chosen).absolutePath(),
                            suffix.isEmpty() ? QString() : u'.' + suffix, description, chosenIndex);
        main->RegisWrite_OpenDir(target);
        if (ForOtherName) {
            OtherNameComboBox->setEditText(QDir::toNativeSeparators(target));
            return;
        }
        FileNameComboBox->setEditText(QDir::toNativeSeparators(target));
        // Setting the text in code does not trigger the history handler, so detection is started
        // here.
        SetCharCodeInfo();
    });
}

// Decides whether the dialog may go on, for opening or for a search in the file. The result starts
// as false and turns true at the two passing ends, each right after RegisWrite, so an early return
// counts as a refusal. A refusal may still have closed the dialog, when the user chose to go to a
// document that is already there.
bool TFile_OpenForm::Check(bool ForSearch)
{
    bool ok = false;
    ReportErrors(kUnit, "Check", this, [&] {
        const QString name = FileNameComboBox->currentText().trimmed();
        // The name that must be free is the one the document will go by: the other name in mode 1,
        // otherwise the file name. An empty other name skips the test.
        const QString lockName = OpenNameIndex() == 1 ? OtherNameComboBox->currentText().trimmed() : name;
        if (name.isEmpty()) {
            MsgNoFileName();
            return;
        }
        if (!lockName.isEmpty() && IsFileUsing(lockName, false)) return;
        if (ForSearch) {
            if (!CanOpenFile_Msg(name, true, this)) {
                FileNameComboBox->setFocus();
                return;
            }
            RegisWrite();
            ok = true;
            return;
        }
        const bool inserting = EditorsDatas().FileInserting;
        // An empty file needs nothing readable behind its name, so mode 2 enters without the open
        // test.
        if (OpenNameIndex() == 2 || CanOpenFile_Msg(name, true, this)) {
            if (!OpenFileAnotherName && !inserting && OpenNameIndex() == 2) {
                if (!AskYes(GetMsg_Dir_FileName(name) + QStringLiteral("\r\nこの名前で空のファイルを作成しますか？") +
                                QStringLiteral("\r\n\r\n    空のファイルを作成しない場合は、") +
                                QStringLiteral("\r\n    「空のファイル」を選択しないでください。"),
                            this))
                    return;
                // True when no file has that name. GetUseCharCode then answers ccAuto on its
                // automatic path, and Exec does not ask for a new detection.
                UseVirtualFileName = !QFileInfo::exists(name);
            } else if (!OpenFileAnotherName && !CanInsertFile(name, true, this)) {
                return;
            }
            // The number is checked only when the user has marked it as chosen; otherwise the
            // field holds the default and cannot be edited.
            if (WF_CharNumDefineCheck->isChecked() && !CheckWF_CharNum(WF_CharNumComboBox, this)) return;
            RegisWrite();
            ok = true;
            return;
        }
        // The reason the file cannot be read has been told; it may still be open here or kept as work files.
        QString question;
        if (IsOpening(name))
            question = QStringLiteral("は既に開いています。\r\nこのファイルをアクティブにしますか？");
        else if (ExistsWorkFile(name))
            question = QStringLiteral("は既にベルダファイルが存在します。\r\nこのファイルを開きますか？");
        // Accepts from within Check and still returns false, so Exec stops without overwriting
        // these results. Both names are set to the same text and the encoding to ccAuto, as no new
        // reading was chosen.
        if (!question.isEmpty() && AskYes(GetMsg_Dir_FileName(name) + QStringLiteral("\r\n") + question, this)) {
            File_OpenResult = true;
            ResultFileName = name;
            ResultOtherName = name;
            ResultCharCode = ccAuto;
            accept();
            return;
        }
        FileNameComboBox->setFocus();
    });
    return ok;
}

// Ends the dialog with the file handed to the search instead of opened. SearchFileResult is set
// and File_OpenResult stays false, which tells the two outcomes apart.
void TFile_OpenForm::SearchBtnClick()
{
    ReportErrors(kUnit, "SearchBtnClick", this, [&] {
        repaint();
        if (!Check(true)) return;
        CloseBeforeOpenSearchForm(true, true);
        File_OpenResult = false;
        ResultCharCode = ccNone;
        TEditorMainForm* main = EditorMainForm();
        TSearch* s = main ? main->FSearch : nullptr;
        // The search must accept the start before a file is added to it. If it refuses, or there
        // is no main window, the dialog stays open.
        if (!s || !s->SearchFile_Begin(1)) return;
        TSearchFormDatas& d = SearchFormDatas();
        d.SearchMenuKind = smExternalSingleFile;
        d.SearchReplacing = false;
        d.NextSearchFormShowType = sfsSearch_FileOpen;
        d.NextSearchFormStandard = nullptr;
        MirezaDatas().AppWorking = false;
        ResultCharCode = GetUseCharCode();
        s->SearchFile_Add(FileNameComboBox->currentText().trimmed(), ResultCharCode);
        SearchFileResult = true;
        accept();
    });
}

void TFile_OpenForm::Exec()
{
    ReportErrors(kUnit, "Exec", this, [&] {
        if (!Check(false)) return;
        const QString name = FileNameComboBox->currentText().trimmed();
        const QString other = OtherNameComboBox->currentText().trimmed();
        // Second round, after the user chose to open the document under another name: if that name
        // is in use as well, the dialog stays open with the focus on the field to change.
        if (OpenFileAnotherName && !EditorsDatas().FileInserting && OpenSingleFile && OpenFileType == ftPlane &&
            GetUsingTypeB(other, this) != 0) {
            SetFileNameControl(false);
            OtherNameComboBox->setFocus();
            return;
        }
        // First round: AskSameFile may answer false either to cancel or to switch the dialog to
        // its other-name state, and in both cases nothing is accepted yet. Inserting, several
        // files and result lists skip the question.
        if (!OpenFileAnotherName && !EditorsDatas().FileInserting && OpenSingleFile &&
            OpenFileType == ftPlane && !AskSameFile(name, other))
            return;
        File_OpenResult = true;
        CharCodeComboBox->setEnabled(true);
        ShellDatas().CurrentChildCompress = CompressCheck->isChecked();
        IsReadOnly = ReadOnlyCheck->isChecked();
        ResultFileName = name;
        // An other name that is empty or equal to the file name gives an empty ResultOtherName. So
        // "a.txt" with "a.txt" means no other name, while "a.txt" with "b.txt" gives "b.txt".
        const bool useOther = OpenFileAnotherName || OpenNameIndex() == 1;
        // File names compare exactly here.
        ResultOtherName = useOther && !other.isEmpty() && other != name ? other : QString();
        // The automatic item names the encoding of the file named now, which may have been typed.
        if (CharCodeComboBox->currentIndex() == 0 && !UseVirtualFileName) AutoCharCode = ccNone;
        ResultCharCode = GetUseCharCode();
        // A checked box overrides the chosen set with the marker -10; UseLineEndCodeSet itself
        // keeps the choice.
        ResultLineEndCodeSet = LineEndCode_InvalidCheck->isChecked() ? -10 : UseLineEndCodeSet;
        ResultCtrlCodeSet = GetCtrlCodeSet(CtrlCode_0_Check->isChecked(), CtrlCode_1_Check->isChecked());
        bool isInt = false;
        const int32_t n = WF_CharNumComboBox->currentText().trimmed().toInt(&isInt);
        // "2048" gives 2048; a text that is not a whole number, such as an empty one, gives the
        // program's default length.
        ResultWF_CharNum = isInt ? n : MirezaDatas().AlwaysUseStrMassLength;
        ResultWF_CharNumDefine = WF_CharNumDefineCheck->isChecked();
        accept();
    });
}

// Asks what to do when the document is already in use. True means go on with opening; false means
// keep the dialog open, either because the user backed out or because another name is to be
// entered first. When the target is free, it returns true without a question.
bool TFile_OpenForm::AskSameFile(const QString& Name, const QString& Other)
{
    const bool byOther = OpenNameIndex() == 1 && !Other.isEmpty();
    // The document goes by its absolute name, as the open takes it.
    const auto absolute = [](const QString& n) { return QDir::cleanPath(QFileInfo(n).absoluteFilePath()); };
    // Both spellings of one file must compare equal: with C:/work as the current folder,
    // "sub/../a.txt" and "a.txt" both become "C:/work/a.txt".
    const QString target = absolute(byOther ? Other : Name);
    // A file another instance has open is that instance's to hand over: the open asks it afterwards.
    if (IsOpening(target) && !IsOpeningByThisApp(target)) return true;
    const uint8_t kind = GetUsingTypeA(target, this);
    if (kind == 0) return true;
    OpenSameFileDatas().TempOpenSameFileShowType = osfsFileOpen;
    OpenSameFileDatas().TempStandardForm_OpenSameFile = this;
    TOpenSameFileForm same(this);
    // The empty other name is filled before OpenFileName is read from the field two lines below,
    // which would otherwise be made absolute from an empty text.
    if (OpenNameIndex() == 1 && Other.isEmpty()) OtherNameComboBox->setEditText(Name);
    same.OriginalOpenFileName = absolute(Name);
    same.OpenFileName = absolute(OpenNameIndex() == 1 ? OtherNameComboBox->currentText().trimmed() : Name);
    same.OpenType = kind;
    same.SetCaption_Width();
    same.DialogParent = this;
    same.exec();
    // Type 3 counts the same as closing the question without an answer. File_OpenSameFileType is
    // not written then and keeps its earlier value.
    if (!same.OpenSameFileResult || same.OpenSameFileType == 3) return false;
    File_OpenSameFileType = int8_t(same.OpenSameFileType);
    if (same.OpenSameFileType == 1) {
        // Another name for the document: the dialog stays open for it.
        SetOtherControl(true);
        // The method is locked and OpenFileAnotherName set, so the next Exec takes the
        // second-round test and uses the other name whichever method is checked. The field starts
        // with the file's name for the user to alter, and the file name itself can no longer be
        // changed.
        OpenNameGroup->setEnabled(false);
        OpenFileAnotherName = true;
        ResultOriginalFileName = Name;
        if (OpenNameIndex() != 1) OtherNameComboBox->setEditText(Name);
        TempCaption = QStringLiteral("ファイルを開く：他の名前に変えてください");
        setWindowTitle(GetCaption(TempCaption));
        SetFileNameControl(false);
        OtherNameComboBox->setFocus();
        return false;
    }
    // Type 2 lets the opening go on and leaves a request in DoCloseBeforeOpenType; any type that
    // remains goes on without one.
    if (same.OpenSameFileType == 2) DoCloseBeforeOpenType = true;
    return true;
}

void TFile_OpenForm::CancelBtnClick() { reject(); }

// The results are cleared before the base call because done() reads File_OpenResult at its end.
// Esc and the close box take this way too, not just the cancel button.
void TFile_OpenForm::reject()
{
    File_OpenResult = false;
    ResultCharCode = ccNone;
    TDlgForm::reject();
}

void TFile_OpenForm::done(int r)
{
    ReportErrors(kUnit, "FormClose", this, [&] {
        // Must run before the histories are updated and saved, so that the text kept while the
        // field was disabled is back in place for them and is not stored as empty.
        if (!OtherNameComboBox->isEnabled() && OtherNameComboBox->currentText().isEmpty())
            RestoreComboBoxText(OtherNameComboBox, TempComboBoxText);
        SetTextComboBoxes();
        SaveTextComboBoxes();
        // The open type applies to one run of the dialog. Exec and ShowOpenDialog read it earlier,
        // so it must not be reset before this point.
        OpenFileType = ftNone;
        RegisWriteA();
        const QString name = FileOpenShowTypeName(FileOpenShowType);
        if (StandardForm && !name.isEmpty()) RegisWrite_Pos_Size(name);
    });
    TDlgForm::done(r);
    // Comes after the base call, when the dialog has ended, and tells the search menu whether a
    // search or an opening came out of it.
    ReturnFromSearchMenuSwitch(SearchFileResult || File_OpenResult);
}

// Enter in one of the four boxes starts the opening at once, and eating the key keeps the default
// button from starting it again. F4 in the file name detects the encoding; passed on, it would
// drop down the list instead.
bool TFile_OpenForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(Event);
        const bool inName = Watched == FileNameComboBox || Watched == FileNameComboBox->lineEdit();
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            Exec();
            return true;
        }
        if (inName && k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier) {
            SetCharCodeInfo();
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

// Handles keys that the focused widget did not use. The function keys for buttons test the
// button's state first, so a key cannot start what its disabled button would refuse; F8 also needs
// its button to be visible.
void TFile_OpenForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1: DoShowHelp(60102000); return;
    case Qt::Key_F2: Exec(); return;
    case Qt::Key_F3: if (SearchBtn->isEnabled()) SearchBtnClick(); return;
    case Qt::Key_F5: if (ReferBtn->isEnabled()) ShowOpenDialog(false); return;
    case Qt::Key_F6: if (OtherNameBtn->isEnabled()) OtherNameBtnClick(); return;
    case Qt::Key_F7: if (OtherFileNameOptBtn->isEnabled()) OtherFileNameOptBtnClick(); return;
    case Qt::Key_F8: if (ViewFileBtn->isEnabled() && ViewFileBtn->isVisible()) ViewFileBtnClick(); return;
    default: break;
    }
    TDlgForm::keyPressEvent(event);
}
