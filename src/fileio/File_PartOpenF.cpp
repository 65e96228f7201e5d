/*
 * Lets the user choose a byte range of a large file and opens that range as a document or in the
 * file viewer. The range lives twice: in bytes as UseOffSet and UseReadSize, and in whole
 * megabytes in three boxes with spins for start, size and rest. Picking a file runs SetDlgInfo,
 * which detects the encoding, measures the file and fits the range to it; typing, spinning and the
 * navigation buttons then keep the boxes consistent. OK goes through OkBtnClick, which stores the
 * settings and then opens, views or just accepts, depending on OpenPartDlgType. Exec and
 * Exec_ViewFile turn the boxes back into bytes with SetPartOpenDatas before they use the range.
 */
#include "File_PartOpenF.h"

#include "File_OpenF.h"
#include "File_SaveF.h"

#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors_Utils.h"
#include "editor/store/LineEndCodeSetF.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Edits.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "shell/Mireza_SmallDialogs.h"
#include "platform/LineEnds.h"
#include "settings/OtherFileNameOptionF.h"
#include "tools/ListEditF.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QKeyEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

// Placement key for a show type. The names stand in the order of the enum values, with fposViewer
// as the last, so a new type needs its name at the matching index. A larger value gives an empty
// string, which showEvent and hideEvent take as "no stored placement".
QString FilePartOpenShowTypeName(uint8_t ShowType) {
    static const char* const names[] = {
        "Main",      "DSL",      "Child",      "Child_HScale", "Child_HScale_Ruler",
        "Main_View", "DSL_View", "Child_View", "Viewer"};
    return ShowType <= fposViewer ? QLatin1String(names[ShowType]) : QString();
}

// One shared record for the program, built at the first call. It holds the pointer to the current
// dialog and the flags that tell whether the dialog is showing and whether it has opened a viewer.
TFile_PartOpenDatas& File_PartOpenDatas() {
    static TFile_PartOpenDatas datas;
    return datas;
}

namespace {
// Bytes in one megabyte as the boxes count them; each change between box values and byte offsets
// uses this factor.
constexpr int64_t MiB = 1048576;
// Upper limit of the boxes in MB. Multiplied by MiB it gives 2 to the power of 41, so the byte
// values stay far inside 64 bits.
constexpr int64_t kMaxMB = 2097152;

// Sets the object name and hands the widget back with its own type, so that creating, naming and
// assigning fit in one expression.
template <typename W> W* Named(W* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

QString Grouped(int64_t V) {
    QString s;
    AddCommaToNumber(QString::number(V), s);
    return s;
}

// A box's text as a 64-bit integer; Empty when it is empty, Bad when it is no number.
int64_t BoxNumber(const TM_Edit_MB* Edit, int64_t Empty, bool* Ok = nullptr) {
    // Text that is no number also returns Empty, so only Ok tells a bad entry from an empty one;
    // an empty box counts as ok. Callers that merely follow the typing leave Ok out and work with
    // the default, while SetPartOpenDatas asks for it and refuses the request.
    const QString t = Edit->Text().trimmed();
    if (Ok) *Ok = true;
    if (t.isEmpty()) return Empty;
    bool ok = false;
    const int64_t v = t.toLongLong(&ok);
    if (Ok) *Ok = ok;
    return ok ? v : Empty;
}
} // namespace

// Builds the widgets row by row: the last widget of a row advances the row counter, so a widget
// added to a row has to come before that step. Signals are connected after the widgets they use
// exist, and the histories and stored settings are read last, when there are boxes to receive
// them.
TFile_PartOpenForm::TFile_PartOpenForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("File_PartOpenForm"));
    TempCaption = QStringLiteral("部分的にファイルを開く");
    setWindowTitle(TempCaption);
    resize(670, 470);
    setMinimumWidth(670);
    auto* grid = new QGridLayout(this);
    int row = 0;
    const auto label = [this](const QString& Text) { return new QLabel(Text, this); };

    grid->addWidget(label(QStringLiteral("ファイル名(&T) ")), row, 0);
    FileNameComboBox = Named(new QComboBox(this), "FileNameComboBox");
    FileNameComboBox->setEditable(true);
    grid->addWidget(FileNameComboBox, row, 1, 1, 2);
    FileNameListEditBtn = Named(new QPushButton(QStringLiteral("..."), this), "FileNameListEditBtn");
    grid->addWidget(FileNameListEditBtn, row, 3);
    ReferBtn = Named(new QPushButton(QStringLiteral("参 照(&Y)"), this), "ReferBtn");
    grid->addWidget(ReferBtn, row++, 4);

    auto* sizeGroup = Named(new QGroupBox(QStringLiteral(" ファイル情報 "), this), "FileSizeGroup");
    auto* sizeBox = new QHBoxLayout(sizeGroup);
    FileSize_MBLabel = Named(new QLabel(QStringLiteral("0 MB"), sizeGroup), "FileSize_MBLabel");
    FileSize_GBLabel = Named(new QLabel(QStringLiteral("0 GB + 0 MB"), sizeGroup), "FileSize_GBLabel");
    FileCharCodeLabel = Named(new QLabel(QStringLiteral("未定"), sizeGroup), "FileCharCodeLabel");
    FileWriteTimeLabel = Named(new QLabel(QStringLiteral("0000/00/00 00.00.00"), sizeGroup), "FileWriteTimeLabel");
    for (QLabel* l : {FileSize_MBLabel, FileSize_GBLabel, FileCharCodeLabel, FileWriteTimeLabel})
        sizeBox->addWidget(l);
    grid->addWidget(sizeGroup, row++, 0, 1, 5);

    grid->addWidget(label(QStringLiteral("文字コード(&E) ")), row, 0);
    CharCodeComboBox = Named(new QComboBox(this), "CharCodeComboBox");
    CharCodeComboBox->addItem(QStringLiteral("自動判別"));
    CharCodeComboBox->addItems(CharCodeItemNames());
    grid->addWidget(CharCodeComboBox, row, 1);
    GetCharCodeBtn = Named(new QPushButton(QStringLiteral("文字コード判別(&D)"), this), "GetCharCodeBtn");
    grid->addWidget(GetCharCodeBtn, row++, 2);

    grid->addWidget(label(QStringLiteral("ワークファイル文字コード(&R) ")), row, 0);
    WF_CharCodeComboBox = Named(new QComboBox(this), "WF_CharCodeComboBox");
    WF_CharCodeComboBox->addItems({QStringLiteral("自動"), QStringLiteral("Shift_JIS"), QStringLiteral("Unicode"),
                                   QStringLiteral("UTF-8")});
    grid->addWidget(WF_CharCodeComboBox, row, 1);
    EncodeUTF8Check = Named(new QCheckBox(QStringLiteral("UTF-8(&F)"), this), "EncodeUTF8Check");
    grid->addWidget(EncodeUTF8Check, row++, 2);

    grid->addWidget(label(QStringLiteral("タリナファイル文字数(&X) ")), row, 0);
    WF_CharNumComboBox = Named(new QComboBox(this), "WF_CharNumComboBox");
    WF_CharNumComboBox->setEditable(true);
    // The box starts with the program's common block length, the same value Exec and Exec_ViewFile
    // fall back on when the text is no number.
    WF_CharNumComboBox->setEditText(QString::number(MirezaDatas().AlwaysUseStrMassLength));
    grid->addWidget(WF_CharNumComboBox, row, 1);
    WF_CharNumDefineCheck = Named(new QCheckBox(QStringLiteral("指定(&C)"), this), "WF_CharNumDefineCheck");
    grid->addWidget(WF_CharNumDefineCheck, row, 2);
    WF_CharNumListEditBtn = Named(new QPushButton(QStringLiteral("..."), this), "WF_CharNumListEditBtn");
    grid->addWidget(WF_CharNumListEditBtn, row++, 3);

    auto* lineEndGroup = Named(new QGroupBox(QStringLiteral(" 改行コード "), this), "LineEndCodeGroupBox");
    auto* lineEndBox = new QGridLayout(lineEndGroup);
    LineEndCode_CRLF_Label = Named(new QLabel(lineEndGroup), "LineEndCode_CRLF_Label");
    LineEndCode_CR_Label = Named(new QLabel(lineEndGroup), "LineEndCode_CR_Label");
    LineEndCode_LF_Label = Named(new QLabel(lineEndGroup), "LineEndCode_LF_Label");
    {
        const QString heads[] = {QStringLiteral("CRLF  → "), QStringLiteral("CR    → "),
                                 QStringLiteral("LF    → ")};
        QLabel* results[] = {LineEndCode_CRLF_Label, LineEndCode_CR_Label, LineEndCode_LF_Label};
        for (int i = 0; i < 3; ++i) {
            lineEndBox->addWidget(new QLabel(heads[i], lineEndGroup), i, 0);
            lineEndBox->addWidget(results[i], i, 1);
        }
    }
    LineEndCodeBtn = Named(new QPushButton(QStringLiteral("設定(&K)"), lineEndGroup), "LineEndCodeBtn");
    InvalidLineEndCodeCheck = Named(new QCheckBox(QStringLiteral("無効(&I)"), lineEndGroup), "InvalidLineEndCodeCheck");
    InvalidLineEndCodeCheck->setChecked(plat::kDefaultIsInvalidLineEndCode);
    lineEndBox->addWidget(LineEndCodeBtn, 0, 2);
    lineEndBox->addWidget(InvalidLineEndCodeCheck, 1, 2);
    grid->addWidget(lineEndGroup, row, 0, 1, 2);
    auto* ctrlGroup = Named(new QGroupBox(QStringLiteral(" 制御コード "), this), "CtrlCodeGroup");
    auto* ctrlBox = new QHBoxLayout(ctrlGroup);
    CtrlCode_0Check = Named(new QCheckBox(QStringLiteral("C0 ： 0x00 ～ 0x1F(&O)"), ctrlGroup), "CtrlCode_0Check");
    CtrlCode_1Check = Named(new QCheckBox(QStringLiteral("C1 ： 0x80 ～ 0x9F(&L)"), ctrlGroup), "CtrlCode_1Check");
    CtrlCode_0Check->setChecked(true);
    CtrlCode_1Check->setChecked(true);
    ctrlBox->addWidget(CtrlCode_0Check);
    ctrlBox->addWidget(CtrlCode_1Check);
    grid->addWidget(ctrlGroup, row++, 2, 1, 3);

    OtherNameStaticText = Named(label(QStringLiteral("他の名前(&G) ")), "OtherNameStaticText");
    grid->addWidget(OtherNameStaticText, row, 0);
    OtherNameComboBox = Named(new QComboBox(this), "OtherNameComboBox");
    OtherNameComboBox->setEditable(true);
    OtherNameComboBox->setEnabled(false);
    grid->addWidget(OtherNameComboBox, row, 1);
    OtherNameListEditBtn = Named(new QPushButton(QStringLiteral("..."), this), "OtherNameListEditBtn");
    grid->addWidget(OtherNameListEditBtn, row, 2);
    OtherReferBtn = Named(new QPushButton(QStringLiteral("設定(&H)"), this), "OtherReferBtn");
    OtherReferBtn->setProperty("Tag", 1);
    grid->addWidget(OtherReferBtn, row, 3);
    OtherEnableCheck = Named(new QCheckBox(QStringLiteral("↑有効く(&V)"), this), "OtherEnableCheck");
    grid->addWidget(OtherEnableCheck, row++, 4);
    OtherFileNameOptBtn =
        Named(new QPushButton(QStringLiteral("他のファイル名オプション(&U)"), this), "OtherFileNameOptBtn");
    grid->addWidget(OtherFileNameOptBtn, row, 1);
    RefFolderCheck = Named(new QCheckBox(QStringLiteral("フォルダ指定く(&B)"), this), "RefFolderCheck");
    grid->addWidget(RefFolderCheck, row++, 2);
    connect(FileNameListEditBtn, &QPushButton::clicked, this, [this] { ListEditBtnClick(ltFOP_FileName); });
    connect(GetCharCodeBtn, &QPushButton::clicked, this, [this] {
        ReportErrors("File_PartOpenF", "GetCharCodeBtnClick", this, [&] { CalcCharCode(true); });
    });
    connect(OtherNameListEditBtn, &QPushButton::clicked, this, [this] { ListEditBtnClick(ltFOP_OtherName); });
    connect(WF_CharNumListEditBtn, &QPushButton::clicked, this, [this] { ListEditBtnClick(ltFOP_WF_CharNum); });
    connect(OtherFileNameOptBtn, &QPushButton::clicked, this,
            [this] { EditOtherNameRules(ofnoFile_PartOpen, ofnosFilePartOpen, this, OtherFileNameOptBtn); });
    // The clicked signal reports the user's clicks and not setChecked, so code that changes the
    // check box itself has to call SetOtherControl afterwards, as showEvent does.
    connect(OtherEnableCheck, &QCheckBox::clicked, this, [this] { SetOtherControl(); });
    connect(WF_CharNumDefineCheck, &QCheckBox::clicked, this, &TFile_PartOpenForm::WF_CharNumDefineCheckClick);

    ViewFileBtn = Named(new QPushButton(QStringLiteral("ファイルを見る(&J)"), this), "ViewFileBtn");
    grid->addWidget(ViewFileBtn, row, 0);
    ReadOnlyCheck = Named(new QCheckBox(QStringLiteral("書き込み禁止で開く(&P)"), this), "ReadOnlyCheck");
    ReadOnlyCheck->setChecked(true);
    grid->addWidget(ReadOnlyCheck, row, 1);
    OptionStaticText = Named(new QLabel(QStringLiteral("オプション(&N)"), this), "OptionStaticText");
    OptionBtn = Named(new QPushButton(QStringLiteral("@現在"), this), "OptionBtn");
    OptionBtn->setToolTip(QStringLiteral("今後使うオプション"));
    OptionStaticText->setBuddy(OptionBtn);
    OptionUpdateCheck = Named(new QCheckBox(QStringLiteral("更新(&M)"), this), "OptionUpdateCheck");
    {
        auto* options = new QHBoxLayout;
        options->addWidget(OptionStaticText);
        options->addWidget(OptionBtn);
        options->addWidget(OptionUpdateCheck);
        grid->addLayout(options, row++, 2, 1, 3);
    }

    // The three boxes in MB, each with its spin button and its GB caption.
    const auto box = [&](const QString& Caption, const char* EditName, const char* SpinName, const char* GBName,
                         const QString& Text, TM_Edit_MB*& Edit, TIncDec*& Spin, QLabel*& GB) {
        grid->addWidget(label(Caption), row, 0);
        Edit = Named(new TM_Edit_MB(this), EditName);
        Edit->setMaxLength(12);
        Edit->SetOnlyNumber(true);
        Edit->SetIntNumber(true);
        Edit->SetThousands(true);
        Edit->SetIntMin(0);
        Edit->SetIntMax(kMaxMB);
        Spin = Named(new TIncDec(this), SpinName);
        Spin->SetMin(0);
        Spin->SetMax(kMaxMB);
        GB = Named(new QLabel(this), GBName);
        Edit->SetGBLabel(GB);
        Edit->SetText(Text);
        grid->addWidget(Edit, row, 1);
        grid->addWidget(Spin, row, 2);
        grid->addWidget(GB, row++, 3);
    };
    box(QStringLiteral("最初(&7)"), "TopPosEdit_MB", "TopPosIncDec", "TopPosGBLabel", QStringLiteral("0"),
        TopPosEdit_MB, TopPosIncDec, TopPosGBLabel);
    box(QStringLiteral("サイズ(&8)"), "ReadSizeEdit_MB", "ReadSizeIncDec", "ReadSizeGBLabel", QStringLiteral("1"),
        ReadSizeEdit_MB, ReadSizeIncDec, ReadSizeGBLabel);
    box(QStringLiteral("最後(&9)"), "LastPosEdit_MB", "LastPosIncDec", "LastPosGBLabel", QStringLiteral("0"),
        LastPosEdit_MB, LastPosIncDec, LastPosGBLabel);
    // A part has at least 1 MB, unlike the two positions, which may be 0. The change handlers are
    // attached further down, so setting this limit and count runs no rule yet.
    ReadSizeEdit_MB->SetIntMin(1);
    ReadSizeIncDec->SetMin(1);
    ReadSizeIncDec->SetCount(1);

    auto* nav = new QHBoxLayout;
    OriginPosBtn = Named(new QPushButton(QStringLiteral("元(&2)"), this), "OriginPosBtn");
    FileTopBtn = Named(new QPushButton(QStringLiteral("先頭(&3)"), this), "FileTopBtn");
    FileTopBtn->setToolTip(QStringLiteral("ファイル先頭"));
    PriorBtn = Named(new QPushButton(QStringLiteral("前(&4)"), this), "PriorBtn");
    NextBtn = Named(new QPushButton(QStringLiteral("次(&5)"), this), "NextBtn");
    FileEndBtn = Named(new QPushButton(QStringLiteral("最後(&6)"), this), "FileEndBtn");
    FileEndBtn->setToolTip(QStringLiteral("ファイル最後"));
    for (QPushButton* b : {OriginPosBtn, FileTopBtn, PriorBtn, NextBtn, FileEndBtn})
        nav->addWidget(b);
    grid->addLayout(nav, row++, 0, 1, 5);

    auto* bottom = new QHBoxLayout;
    CloseWhenOKCheck = Named(new QCheckBox(QStringLiteral("OKで閉じる(&Z)"), this), "CloseWhenOKCheck");
    OkBtn = Named(new QPushButton(QStringLiteral("OK(&/)"), this), "OkBtn");
    CloseBtn = Named(new QPushButton(QStringLiteral("閉じる"), this), "CloseBtn");
    HelpBtn = Named(new QPushButton(QStringLiteral("ヘルプ"), this), "HelpBtn");
    bottom->addWidget(CloseWhenOKCheck);
    bottom->addStretch();
    for (QPushButton* b : {OkBtn, CloseBtn, HelpBtn})
        bottom->addWidget(b);
    grid->addLayout(bottom, row++, 0, 1, 5);

    // The boxes' rules while typing and on leaving; a spin that changes its count writes its box.
    connect(TopPosEdit_MB, &QLineEdit::textEdited, this, [this] { TopPosChanged(false); });
    connect(ReadSizeEdit_MB, &QLineEdit::textEdited, this, [this] { ReadSizeChanged(false); });
    connect(LastPosEdit_MB, &QLineEdit::textEdited, this, [this] { LastPosChanged(false); });
    TopPosEdit_MB->OnExit = [this](TM_Edit*) { TopPosChanged(true); };
    ReadSizeEdit_MB->OnExit = [this](TM_Edit*) { ReadSizeChanged(true); };
    LastPosEdit_MB->OnExit = [this](TM_Edit*) { LastPosChanged(true); };
    // Ties one spin to its box and rule. The box is written first because the rule reads the box
    // and not the spin. With a 10 MB file and a size of 2, spinning the start to 3 writes "3" and
    // the rule then sets the rest to 5.
    const auto spin = [this](TIncDec* Spin, TM_Edit_MB* Edit, void (TFile_PartOpenForm::*Rule)(bool)) {
        Spin->OnCountChange = [this, Edit, Rule](TIncDec*, int64_t Count) {
            Edit->SetText(QString::number(Count));
            (this->*Rule)(false);
        };
        Spin->OnMouseUp = [Edit](TIncDec*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { Edit->setFocus(); };
    };
    spin(TopPosIncDec, TopPosEdit_MB, &TFile_PartOpenForm::TopPosChanged);
    spin(ReadSizeIncDec, ReadSizeEdit_MB, &TFile_PartOpenForm::ReadSizeChanged);
    spin(LastPosIncDec, LastPosEdit_MB, &TFile_PartOpenForm::LastPosChanged);
    // Wraps a handler so that its errors are reported under the routine's name. The returned
    // lambda outlives this one, therefore it copies the name pointer and the member pointer; the
    // names passed are string literals, so the pointer stays valid.
    const auto guarded = [this](const char* Routine, void (TFile_PartOpenForm::*Handler)()) {
        return [this, Routine, Handler] { ReportErrors("File_PartOpenF", Routine, this, [&] { (this->*Handler)(); }); };
    };
    connect(OriginPosBtn, &QPushButton::clicked, this, guarded("OriginPosBtnClick", &TFile_PartOpenForm::OriginPosBtnClick));
    connect(FileTopBtn, &QPushButton::clicked, this, guarded("FileTopBtnClick", &TFile_PartOpenForm::FileTopBtnClick));
    connect(PriorBtn, &QPushButton::clicked, this, guarded("PriorBtnClick", &TFile_PartOpenForm::PriorBtnClick));
    connect(NextBtn, &QPushButton::clicked, this, guarded("NextBtnClick", &TFile_PartOpenForm::NextBtnClick));
    connect(FileEndBtn, &QPushButton::clicked, this, guarded("FileEndBtnClick", &TFile_PartOpenForm::FileEndBtnClick));
    connect(OkBtn, &QPushButton::clicked, this, guarded("OkBtnClick", &TFile_PartOpenForm::OkBtnClick));
    connect(ViewFileBtn, &QPushButton::clicked, this, guarded("ViewFileBtnClick", &TFile_PartOpenForm::ViewFileBtnClick));
    connect(OtherReferBtn, &QPushButton::clicked, this,
            guarded("OtherReferBtnClick", &TFile_PartOpenForm::OtherReferBtnClick));
    connect(ReferBtn, &QPushButton::clicked, this, [this] { ShowOpenDialog(false); });
    // The option sets the program uses from now on, chosen from the main window's menu.
    connect(OptionBtn, &QPushButton::clicked, this, [this] {
        if (TEditorMainForm* main = EditorMainForm())
            main->PopupMenu_UseOptionA(OptionBtn->mapToGlobal(QPoint(0, OptionBtn->height())));
    });
    connect(LineEndCodeBtn, &QPushButton::clicked, this,
            guarded("LineEndCodeBtnClick", &TFile_PartOpenForm::LineEndCodeBtnClick));
    connect(InvalidLineEndCodeCheck, &QCheckBox::clicked, this, &TFile_PartOpenForm::RefreshLineEndLabels);
    // activated is sent for a choice by the user and not for setCurrentIndex, so the detection
    // code can select the first item without coming back here. The first item leaves AutoCharCode
    // at the last detected code. The label changes only while a file with content is measured;
    // otherwise it keeps its undecided text.
    connect(CharCodeComboBox, &QComboBox::activated, this, [this](int Index) {
        if (Index > 0) AutoCharCode = GetCharCodeFromIndex(Index, true);
        if (CurrentReadSize_MB > 0) {
            QString code;
            GetCharCodeName(GetCharCodeFromComboBox(), false, code);
            FileCharCodeLabel->setText(code);
        }
        RefreshLineEndLabels();
    });
    // Both the combo box and its inner line edit are watched, because eventFilter has to see F4
    // and Enter whichever of the two receives the key.
    FileNameComboBox->installEventFilter(this);
    if (FileNameComboBox->lineEdit()) FileNameComboBox->lineEdit()->installEventFilter(this);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { DoShowHelp(60101000); });
    connect(FileNameComboBox, &QComboBox::activated, this, [this] { SetDlgInfo(); });
    if (auto* edit = FileNameComboBox->lineEdit())
        connect(edit, &QLineEdit::editingFinished, this, [this] { SetDlgInfo(); });
    SetSelfRegPath(QStringLiteral("PartOpenFile"));
    LoadTextComboBoxes();
    RegisRead();
}

// The shared pointer is cleared only when it still means this dialog, since another one may have
// taken its place. A dialog destroyed while visible no longer reaches its own hideEvent, because
// the derived part is gone when the base class hides the widget; the showing flag is therefore
// reset here.
TFile_PartOpenForm::~TFile_PartOpenForm() {
    TFile_PartOpenDatas& d = File_PartOpenDatas();
    if (d.File_PartOpenForm == this) d.File_PartOpenForm = nullptr;
    if (isVisible()) d.FilePartOpenShowing = false;
}

// ---- sizes and the three boxes

void TFile_PartOpenForm::SetMaxReadSize_MB(int64_t V) {
    maxReadSize_MB_ = V;
    ReadSizeEdit_MB->SetIntMax(V);
    ReadSizeIncDec->SetMax(V);
}

// Measures the named file and fills the information labels. Without an existing file the sizes
// become 0 and the encoding list returns to its plain automatic item. SetReadInfos and the box
// rules work with the sizes stored here, so this has to run before them after a change of name.
void TFile_PartOpenForm::SetFileInfos() {
    const QString name = FileNameComboBox->currentText().trimmed();
    const QFileInfo info(name);
    if (!name.isEmpty() && info.isFile()) {
        CurrentReadSize = info.size();
        // Rounded up, so that a started megabyte counts: 1,572,864 bytes are 1.5 MB and give 2. An
        // empty file gives 0, which the other methods treat like no file.
        CurrentReadSize_MB = (CurrentReadSize + MiB - 1) / MiB;
        FileSize_MBLabel->setText(Grouped(CurrentReadSize_MB) + QStringLiteral(" MB"));
        // Whole gigabytes and the remaining megabytes: 2,560 MB show as 2 GB + 512 MB.
        FileSize_GBLabel->setText(Grouped(CurrentReadSize_MB / 1024) + QStringLiteral(" GB + ") +
                                  Grouped(CurrentReadSize_MB % 1024) + QStringLiteral(" MB"));
        QString code;
        GetCharCodeName(GetCharCodeFromComboBox(), false, code);
        FileCharCodeLabel->setText(code);
        FileWriteTimeLabel->setText(info.lastModified().toString(QStringLiteral("yyyy/MM/dd HH.mm.ss")));
        return;
    }
    CurrentReadSize = CurrentReadSize_MB = 0;
    FileSize_MBLabel->setText(QStringLiteral("0 MB"));
    FileSize_GBLabel->setText(QStringLiteral("0 GB + 0 MB"));
    FileCharCodeLabel->setText(QStringLiteral("未定"));
    FileWriteTimeLabel->setText(QStringLiteral("0000/00/00 00.00.00"));
    CurrentCharCode = ccNone;
    CharCodeComboBox->setItemText(0, QStringLiteral("自動判別"));
    CharCodeComboBox->setCurrentIndex(0);
}

// Writes a box and its spin together. They must agree, because the Prior and Next buttons take the
// spin counts while the rules and OK read the box texts.
void TFile_PartOpenForm::SetBox(TM_Edit_MB* Edit, TIncDec* Spin, int64_t MB) {
    Edit->SetText(QString::number(MB));
    Spin->SetCount(MB);
}

// Fits UseOffSet and UseReadSize to the file and shows them in all three boxes. The size is
// settled first, because the offset depends on it. Needs CurrentReadSize from SetFileInfos.
void TFile_PartOpenForm::SetReadInfos() {
    // The lower limit is applied after the file size, so a file shorter than 1 MB still gets a
    // size of 1 MB; the next line then applies the largest allowed part.
    UseReadSize = std::max<int64_t>(std::min(UseReadSize, CurrentReadSize), MiB);
    UseReadSize = std::min(UseReadSize, maxReadSize_MB_ * MiB);
    SetBox(ReadSizeEdit_MB, ReadSizeIncDec, (UseReadSize + MiB - 1) / MiB);
    // A range that runs past the end is moved back and not shortened. With a file of 10.5 MB, a
    // size of 2 MB and an offset of 10 MB, the offset becomes 8.5 MB; the boxes round up and show
    // start 9 and rest 0. When the size exceeds the file, the result is negative and the next line
    // makes it 0.
    if (UseOffSet + UseReadSize > CurrentReadSize) UseOffSet = CurrentReadSize - UseReadSize;
    if (UseOffSet < 0) UseOffSet = 0;
    SetBox(TopPosEdit_MB, TopPosIncDec, (UseOffSet + MiB - 1) / MiB);
    SetBox(LastPosEdit_MB, LastPosIncDec,
           std::max<int64_t>(0, (CurrentReadSize - UseOffSet - UseReadSize + MiB - 1) / MiB));
}

// The size the rules calculate with, whatever the box holds: an empty or unreadable text, 0 and
// negative numbers count as 1, and the largest allowed part and the file size cap it. The cap by
// file size applies only when a size is known, because without a file it would push the result
// down to 0.
int64_t TFile_PartOpenForm::ReadSizeMB() const {
    int64_t v = BoxNumber(ReadSizeEdit_MB, 1);
    if (v <= 0) return 1;
    v = std::min(v, maxReadSize_MB_);
    return CurrentReadSize_MB > 0 ? std::min(v, CurrentReadSize_MB) : v;
}

// The start as typed, with an empty or unreadable text as 0. It is not limited to the file here;
// the callers do that where they need it.
int64_t TFile_PartOpenForm::TopPosMB() const {
    return std::max<int64_t>(0, BoxNumber(TopPosEdit_MB, 0));
}

int64_t TFile_PartOpenForm::LastPosMB() const {
    return std::max<int64_t>(0, BoxNumber(LastPosEdit_MB, 0));
}

// Follows a new start: the size stays and the rest is recalculated. For a 10 MB file with size 3,
// typing 9 leaves the box alone and sets the rest to 0, since 10 - 9 - 3 is below zero; on
// leaving, the start is corrected to 7, the last place where 3 MB fit.
void TFile_PartOpenForm::TopPosChanged(bool Leaving) {
    const int64_t F = CurrentReadSize_MB, size = ReadSizeMB();
    int64_t offset = TopPosMB();
    if (Leaving) {
        offset = std::max<int64_t>(0, std::min(offset, F - size));
        TopPosEdit_MB->SetText(QString::number(offset));
    }
    TopPosIncDec->SetCount(offset);
    SetBox(LastPosEdit_MB, LastPosIncDec, std::max<int64_t>(0, F - offset - size));
}

// Follows a new size, which takes priority over the start. In a 10 MB file with start 5, a size of
// 8 moves the start back to 2 and leaves a rest of 0. Without a file the difference is negative,
// so both positions become 0 while the size keeps its value.
void TFile_PartOpenForm::ReadSizeChanged(bool Leaving) {
    const int64_t F = CurrentReadSize_MB, size = ReadSizeMB();
    if (Leaving) ReadSizeEdit_MB->SetText(QString::number(size));
    ReadSizeIncDec->SetCount(size);
    const int64_t offset = std::max<int64_t>(0, std::min(TopPosMB(), F - size));
    SetBox(TopPosEdit_MB, TopPosIncDec, offset);
    SetBox(LastPosEdit_MB, LastPosIncDec, std::max<int64_t>(0, F - size - offset));
}

// The mirror of TopPosChanged: the size stays and the start is recalculated from the rest, for
// example 10 - 2 - 3 = 5. Writing the start matters, because the OK path reads only the start and
// the size, and the rest box has no other effect on the range.
void TFile_PartOpenForm::LastPosChanged(bool Leaving) {
    const int64_t F = CurrentReadSize_MB, size = ReadSizeMB();
    int64_t last = LastPosMB();
    if (Leaving) {
        last = std::max<int64_t>(0, std::min(last, F - size));
        LastPosEdit_MB->SetText(QString::number(last));
    }
    LastPosIncDec->SetCount(last);
    SetBox(TopPosEdit_MB, TopPosIncDec, std::max<int64_t>(0, F - last - size));
}

// ---- navigation

void TFile_PartOpenForm::OriginPosBtnClick() {
    UseOffSet = OriginalOffSet;
    UseReadSize = OriginalReadSize;
    SetReadInfos();
}

// Acts as if 0 had been typed as the start, so the size is kept and the rest follows.
void TFile_PartOpenForm::FileTopBtnClick() {
    TopPosEdit_MB->SetText(QStringLiteral("0"));
    TopPosChanged(false);
}

// Enters a rest of 0 and lets the rule find the start: a 10 MB file with size 3 gives 7.
void TFile_PartOpenForm::FileEndBtnClick() {
    LastPosEdit_MB->SetText(QStringLiteral("0"));
    LastPosChanged(false);
}

// Steps back by one part. From start 5 with size 3 it goes to 2, and from there to 0 and not
// below; the size stays whole, so the last step may overlap the part before it.
void TFile_PartOpenForm::PriorBtnClick() {
    UseOffSet = std::max<int64_t>(0, TopPosIncDec->Count() * MiB - ReadSizeIncDec->Count() * MiB);
    UseReadSize = ReadSizeIncDec->Count() * MiB;
    SetReadInfos();
}

// Steps forward by one part and stops with the last full part. In a file of exactly 10 MB with
// size 3, start 5 leads to 8, which lies past 7; the offset is then set to the file's end, and
// SetReadInfos moves it back to 7.
void TFile_PartOpenForm::NextBtnClick() {
    UseReadSize = ReadSizeIncDec->Count() * MiB;
    UseOffSet = (TopPosIncDec->Count() + ReadSizeIncDec->Count()) * MiB;
    if (UseOffSet > CurrentReadSize - UseReadSize) UseOffSet = CurrentReadSize;
    SetReadInfos();
}

// ---- encodings and a new file name

TCharacterCodeType TFile_PartOpenForm::GetCharCodeFromComboBox() {
    const int32_t i = CharCodeComboBox->currentIndex();
    if (i > 0) return GetCharCodeFromIndex(i, true);
    const QString name = FileNameComboBox->currentText().trimmed();
    if (!name.isEmpty() && QFileInfo(name).isFile()) {
        const TCharacterCodeType code = GetFileCharCode(name);
        if (code != ccNone) return code;
    }
    return AutoCharCode;
}

// Detects the encoding on request and shows it in the first list item. That item is selected
// before SetFileInfos runs, because the label there comes from GetCharCodeFromComboBox and an
// explicit item would win over the detected code. Returns false when GetCharCode fails or no file
// exists; only the missing file is reported here, and only while the dialog is visible.
bool TFile_PartOpenForm::CalcCharCode(bool AllowMsg) {
    const QString name = FileNameComboBox->currentText().trimmed();
    if (!name.isEmpty() && QFileInfo(name).isFile()) {
        TCharacterCodeType code = ccNone;
        if (!GetCharCode(name, code, this)) return false;
        AutoCharCode = code;
        QString codeName;
        GetCharCodeName(code, false, codeName);
        CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + codeName);
        CharCodeComboBox->setCurrentIndex(0);
        SetFileInfos();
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

// Takes over the file named in the box. The chosen size survives a change of file as far as it
// fits, while the start goes back to 0. When no code is found, it returns early and leaves the
// sizes and the range as they were.
void TFile_PartOpenForm::SetDlgInfo() {
    // Both the selection and the end of editing call this method, and a call that arrives during a
    // run is dropped. The local object clears the mark on each way out, including the early return
    // below; a mark left set would block all later calls.
    if (filling_) return;
    filling_ = true;
    struct Done {
        bool& f;
        ~Done() { f = false; }
    } done{filling_};
    UseReadSize = ReadSizeIncDec->Count() * MiB;
    const QString name = FileNameComboBox->currentText().trimmed();
    if (!name.isEmpty() && QFileInfo(name).isFile()) {
        const TCharacterCodeType code = GetFileCharCode(name);
        if (code == ccNone) return;
        AutoCharCode = CurrentCharCode = code;
        QString codeName;
        GetCharCodeName(code, false, codeName);
        CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + codeName);
        CharCodeComboBox->setCurrentIndex(0);
        RefreshLineEndLabels();
    }
    SetFileInfos();
    UseOffSet = 0;
    SetReadInfos();
    // Recorded after the fitting, so the button for the original range returns to values that suit
    // this file.
    OriginalOffSet = UseOffSet;
    OriginalReadSize = UseReadSize;
}

// Turns the boxes into the byte range and fixes the encoding. When a box holds text that is no
// number, it returns false before changing a member. Empty boxes count as start 0 and size 1;
// start 5 and size 3 give an offset of 5,242,880 and a size of 3,145,728 bytes. The start is not
// compared with the file size here.
bool TFile_PartOpenForm::SetPartOpenDatas() {
    bool topOk = false, sizeOk = false;
    const int64_t top = BoxNumber(TopPosEdit_MB, 0, &topOk), size = BoxNumber(ReadSizeEdit_MB, 1, &sizeOk);
    if (!topOk || !sizeOk) return false;
    UseOffSet = std::max<int64_t>(0, top) * MiB;
    UseReadSize = std::clamp<int64_t>(size, 1, maxReadSize_MB_) * MiB;
    CurrentCharCode = GetCharCodeFromComboBox();
    return true;
}

uint8_t TFile_PartOpenForm::CtrlCodeSet() const {
    return GetCtrlCodeSet(CtrlCode_0Check->isChecked(), CtrlCode_1Check->isChecked());
}

// ---- OK

void TFile_PartOpenForm::OkBtnClick() {
    File_PartOpenResult = true;
    SetTextComboBoxes();
    ResultLineEndCodeSet = InvalidLineEndCodeCheck->isChecked() ? -10 : UseLineEndCodeSet;
    ResultCtrlCodeSet = CtrlCodeSet();
    SaveTempWorkFileCharCodeInfo(uint8_t(WF_CharCodeComboBox->currentIndex()), EncodeUTF8Check->isChecked());
    {
        // The temporary work-file encoding must hold while the file is opened and end with this
        // block. The destructor restores it after a normal end and after the return in the default
        // case alike, and before the dialog is closed below.
        struct Restore {
            ~Restore() { RestoreTempWorkFileCharCodeInfo(); }
        } restore;
        RegisWrite();
        switch (OpenPartDlgType) {
        case 0: Exec(); break;
        case 1:
        case 3: Exec_ViewFile(UseFileViewerForm); break;
        default: {
            const int32_t i = CharCodeComboBox->currentIndex();
            AutoCharCode = CurrentCharCode = i > 0 ? GetCharCodeFromIndex(i, true) : ccAuto;
            accept();
            return;
        }
        }
    }
    if (CloseWhenOKCheck->isChecked()) close();
}

// Opens the range as a document. The checks come first and return while nothing is marked yet;
// after that, local objects undo the marks and shared values on each way out. A document already
// open under the use name gets the new range, otherwise a new one is opened.
void TFile_PartOpenForm::Exec() {
    TEditorMainForm* main = EditorMainForm();
    TMirezaDatas& m = MirezaDatas();
    const bool beep = m.DoBeeping;
    // 1., 2.
    const QString fileName = FileNameComboBox->currentText().trimmed();
    // Without the check box the typed other name is ignored and the empty string makes
    // GetPartFileName supply the name further down. That name is known only then, so its own
    // checks for use follow it.
    QString useName = OtherEnableCheck->isChecked() ? OtherNameComboBox->currentText().trimmed() : QString();
    if (fileName.isEmpty()) {
        MessageDlgCenterPos(QStringLiteral("ファイル名を設定してください。"), mtInformation, mbOKOnly, mbOK, this);
        FileNameComboBox->setFocus();
        return;
    }
    // 3. to 5.
    if (IsFileUsing(fileName, false)) return;
    if (!CanOpenFile_Msg(fileName, beep, this)) {
        FileNameComboBox->setFocus();
        return;
    }
    if (WF_CharNumDefineCheck->isChecked() && !CheckWF_CharNum(WF_CharNumComboBox, this)) return;
    if (IsAppWorking()) return;
    // 6., 7.
    if (useName.isEmpty()) GetPartFileName(fileName, useName);
    if (IsFileUsing(useName, false) || (main && main->IsOpeningByOtherApp_Msg_Open(useName, true))) return;
    // 8. Both names are this instance's until the part is open.
    const quint64 own = OwnAppHandle();
    RegisWrite_FileUsing(fileName, own);
    RegisWrite_FileUsing(useName, own);
    // Holds copies of both names and takes the marks back when Exec ends, whether the part was
    // opened or not. A mark left behind would keep the names registered to this instance.
    struct Release {
        QString file, use;
        ~Release() {
            RegisWrite_FileUsing(file, 0);
            RegisWrite_FileUsing(use, 0);
            MirezaDatas().AppWorking = false;
        }
    } release{fileName, useName};
    // A return inside this lambda leaves only the lambda, so the dialog is still brought to the
    // front afterwards and the marks are released.
    ReportErrors("File_PartOpenF", "Exec", this, [&] {
        // 9.
        if (!CanOpenFile(fileName)) return;
        File_PartOpenResult = true;
        if (!SetPartOpenDatas() || !main) return;
        // Clears the values that steer the opening through shared data. Left set, they would still
        // describe this part when the next file is opened in the ordinary way.
        struct Reset {
            ~Reset() {
                Initialize_CurrentPartInfo();
                ChildEditorDatas().OpenReadOnlyType = 0;
                ShellDatas().FilePartOpening = false;
                ShellDatas().Close_Open_WorkFileIndex = -1;
                ShellDatas().Close_Open_TabIndex = -1;
            }
        } reset;
        const uint8_t wfType = uint8_t(WF_CharCodeComboBox->currentIndex());
        const int32_t lineEndSet = InvalidLineEndCodeCheck->isChecked() ? -10 : UseLineEndCodeSet;
        bool numeric = false;
        int32_t charNum = WF_CharNumComboBox->currentText().toInt(&numeric);
        // An unticked check box skips CheckWF_CharNum above, so the text may be anything here; the
        // common block length replaces what does not convert.
        if (!numeric) charNum = m.AlwaysUseStrMassLength;
        const bool charNumDefine = WF_CharNumDefineCheck->isChecked();
        // 10. a. The part's window re-reads the new range, asking first when it holds edits.
        if (TChildEditorForm* open = main->GetChildFormFrom(useName)) {
            main->OpenFilePart(fileName, useName, wfType, EncodeUTF8Check->isChecked(), CurrentCharCode, lineEndSet,
                               CtrlCodeSet(), InvalidLineEndCodeCheck->isChecked(), UseOffSet, UseReadSize,
                               charNum, charNumDefine);
            // The window is looked up again, because the pointer taken before the call need not be
            // valid once the range has been reloaded. It may also be gone, hence the null tests
            // that follow.
            open = main->GetChildFormFrom(useName);
            // "更新" chooses and applies the option set again, as for a document that opens.
            if (open && open->ChildEditor && OptionUpdateCheck->isChecked()) open->ApplyOptionToOpeningFile();
            // The read-only state is applied only if the window really holds the requested range.
            // When the user keeps the edits and the old range stays, its state is left alone.
            if (open && open->ChildEditor && open->ChildPartOffSet == UseOffSet &&
                open->ChildPartReadSize == UseReadSize) {
                TCommonData& c = *open->Common();
                // The window's read-only switch turns the mark over: it starts from the opposite.
                c.C_ReadOnly = !ReadOnlyCheck->isChecked();
                open->SetReadOnlyA();
                // A document in CSV key mode counts as read-only even when the user's own switch
                // is off.
                c.C_IsReadOnly = c.C_ReadOnly || c.C_CSV_Key_Mode;
                open->ShowPartFileLabels();
            }
        } else {
            // b. A new document named by the use name.
            m.CurrentPartOriginalFileName = fileName;
            m.CurrentPartUseFileName = useName;
            m.CurrentChildWorkFileCharCodeType = wfType;
            m.CurrentChildEncodeUTF8 = EncodeUTF8Check->isChecked();
            m.CurrentPartLineEndCodeSet = lineEndSet;
            m.CurrentPartIsInvalidLineEndCode = InvalidLineEndCodeCheck->isChecked();
            m.CurrentPartCtrlCodeSet = CtrlCodeSet();
            m.CurrentPartOffSet = UseOffSet;
            m.CurrentPartReadSize = UseReadSize;
            m.CurrentPartWF_CharNum = charNum;
            m.CurrentPartWF_CharNumDefine = charNumDefine;
            // 1 opens the part read-only, 2 opens it for editing; Reset puts it back to 0.
            ChildEditorDatas().OpenReadOnlyType = ReadOnlyCheck->isChecked() ? 1 : 2;
            ShellDatas().FilePartOpening = true;
            main->OpenFile(fileName, useName, CurrentCharCode, lineEndSet, CtrlCodeSet(),
                           InvalidLineEndCodeCheck->isChecked());
        }
        main->repaint();
    });
    // 12.
    activateWindow();
}

// Shows the range in AViewer, or in a new viewer when it is null. The view fields are filled
// before ShowFile, which loads by them. Returns without a viewer when the file cannot be opened or
// a box holds no number.
void TFile_PartOpenForm::Exec_ViewFile(TFileViewerForm* AViewer) {
    const QString fileName = FileNameComboBox->currentText().trimmed();
    ReportErrors("File_PartOpenF", "Exec_ViewFile", this, [&] {
        if (!CanOpenFile(fileName)) return;
        if (!SetPartOpenDatas()) return;
        TFileViewerForm* viewer = AViewer ? AViewer : new TFileViewerForm(GetOwnerHandle(this));
        viewer->UseFileViewerForm = AViewer;
        // A viewer made here shows modeless; a given one keeps the way it is shown. Either names it
        // in its title when it loads the file.
        if (!AViewer) viewer->OpenType = 1;
        viewer->ViewFileName = fileName;
        viewer->ViewCharCode = CurrentCharCode;
        viewer->ViewLineEndCodeSet = InvalidLineEndCodeCheck->isChecked() ? -10 : UseLineEndCodeSet;
        viewer->ViewCtrlCodeSet = CtrlCodeSet();
        viewer->ViewIsInvalidLineEndCode = InvalidLineEndCodeCheck->isChecked();
        viewer->ViewOffSet = UseOffSet;
        viewer->ViewReadSize = UseReadSize;
        viewer->ViewWorkFileCharCodeType = uint8_t(WF_CharCodeComboBox->currentIndex());
        viewer->ViewEncodeUTF8 = EncodeUTF8Check->isChecked();
        bool numeric = false;
        viewer->ViewWF_CharNum = WF_CharNumComboBox->currentText().toInt(&numeric);
        // toInt returns 0 for text that is no number, so the common block length is put in its
        // place before the file is shown.
        if (!numeric) viewer->ViewWF_CharNum = MirezaDatas().AlwaysUseStrMassLength;
        viewer->ViewWF_CharNumDefine = WF_CharNumDefineCheck->isChecked();
        viewer->ShowFile(fileName, true);
        if (!viewer->isVisible()) viewer->show();
    });
}

// Shows the named file for a look, independent of the range in the boxes. The flag set for an
// existing file is read by hideEvent, which then stores the settings with RegisWrite in place of
// RegisWriteA.
void TFile_PartOpenForm::ViewFileBtnClick() {
    const QString fileName = FileNameComboBox->currentText().trimmed();
    if (fileName.isEmpty()) {
        MessageDlgCenterPos(QStringLiteral("ファイル名を設定してください。"), mtInformation, mbOKOnly, mbOK, this);
        return;
    }
    if (QFileInfo(fileName).isFile()) File_PartOpenDatas().FilePartViewerOpened = true;
    QString line;
    ViewFileEx(UseFileViewerForm, fileName, GetCharCodeFromComboBox(), -1, 1, 3, 0, this,
               QStringLiteral("FileViewForm"), line);
}

// ---- line ends

void TFile_PartOpenForm::RefreshLineEndLabels() {
    SetLineEndCodeTypes(GetCharCodeFromComboBox(), UseLineEndCodeSet, InvalidLineEndCodeCheck, LineEndCodeBtn,
                        LineEndCode_CRLF_Label, LineEndCode_CR_Label, LineEndCode_LF_Label);
}

void TFile_PartOpenForm::LineEndCodeBtnClick() {
    const QString name = FileNameComboBox->currentText().trimmed();
    if (name.isEmpty()) {
        DoMessageBeep(0x40);
        MessageDlgCenterPos(QStringLiteral("ファイル名を設定してください。"), mtInformation, mbOKOnly, mbOK,
                            this);
        FileNameComboBox->setFocus();
        return;
    }
    if (!CanOpenFile_Msg(name, MirezaDatas().DoBeeping, this)) return;
    // The line-end dialog takes its show type and reference window from shared data, so both are
    // set directly before the call. The answer goes to UseLineEndCodeSet, which OK replaces with
    // -10 while the check box for ignoring line ends is ticked.
    LineEndCodeSetDatas().TempLineEndCodeSetShowType = lecssOpenFilePart;
    LineEndCodeSetDatas().TempStandardForm_LineEndCodeSet = this;
    UseLineEndCodeSet =
        GetLineEndCodeTypes(this, GetCharCodeFromComboBox(), UseLineEndCodeSet, LineEndCode_CRLF_Label,
                            LineEndCode_CR_Label, LineEndCode_LF_Label, false);
}

// ---- the other name and the system open dialog

void TFile_PartOpenForm::ListEditBtnClick(uint8_t AType) {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    QPushButton* button = AType == ltFOP_FileName    ? FileNameListEditBtn
                          : AType == ltFOP_OtherName ? OtherNameListEditBtn
                                                     : WF_CharNumListEditBtn;
    const QString before = FileNameComboBox->currentText();
    TempStandardForm_ListEdit = this;
    main->ShowListEditForm(AType, button, this);
    ReportErrors("File_PartOpenF", "ListEditBtnClick", this, [&] { SaveTextComboBoxes(); });
    if (FileNameComboBox->currentText() != before) SetDlgInfo();
}

void TFile_PartOpenForm::WF_CharNumDefineCheckClick() {
    SetWF_CharNumControls(WF_CharNumDefineCheck, WF_CharNumComboBox, WF_CharNumListEditBtn);
}

// Makes the other-name controls follow their check box. TempComboBoxText serves as the store for
// the text of the disabled box, and hideEvent passes the same store to RestoreComboBoxText before
// it saves the histories.
void TFile_PartOpenForm::SetOtherControl() {
    const bool on = OtherEnableCheck->isChecked();
    OtherNameComboBox->setEnabled(on);
    OtherNameListEditBtn->setEnabled(on);
    OtherReferBtn->setEnabled(on);
    SetComboBoxText_Enabled(OtherNameComboBox, TempComboBoxText);
}

// With no rule set, or with the rule that the user defines the name, the file dialog asks for it.
// Otherwise the name is derived from the file name; if that fails, OtherNameFromRules has told the
// user and the box keeps its text.
void TFile_PartOpenForm::OtherReferBtnClick() {
    const TOtherFileName_Options o = OtherFileName_Info.OtherFileName_Option;
    if (o.Empty() || o.Contains(ofnoDefine)) {
        ShowOpenDialog(true);
        return;
    }
    QString other;
    if (OtherNameFromRules(FileNameComboBox->currentText().trimmed(), OtherFileName_Info, this, other))
        OtherNameComboBox->setEditText(other);
}

void TFile_PartOpenForm::ShowOpenDialog(bool ForOtherName) {
    ReportErrors("File_PartOpenF", "ShowOpenDialog", this, [&] {
        const QString regName = QStringLiteral("PartOpenFile\\");
        QString dir, ext, filter;
        int32_t filterIndex = 1;
        ReadReg_Dialog(regName, dir, ext, filter, filterIndex);
        // The ticked folder option lets the main window replace the remembered folder. The next
        // line checks the result, so an empty or vanished folder falls back to the data folder in
        // either case.
        if (RefFolderCheck->isChecked())
            if (TEditorMainForm* main = EditorMainForm()) main->Set_OpenDir(dir);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = QStringLiteral(".txt");
        const QStringList filters = FileDialogFilters(SaveFileFilter(), false);
        // Filter numbers count from 1, and a stored filter that is no longer in the list becomes
        // the first. That is why the list access below subtracts 1 and the stored index adds 1.
        filterIndex = std::max<int32_t>(1, IndexOfFilter(SaveFileFilter(), filter));
        // The size is remembered before the dialog runs and put back before SetDlgInfo, which
        // starts from the spin's count and then limits it to the new file.
        const int64_t sizeCount = ReadSizeIncDec->Count();
        QFileDialog dlg(this,
                        GetCaption(ForOtherName ? QStringLiteral("他のファイル名を指定してください")
                                                : QStringLiteral("部分的にファイルを開く")),
                        dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        // The other name names a document, not necessarily a file that exists.
        dlg.setFileMode(ForOtherName ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(filters);
        if (filterIndex <= filters.size()) dlg.selectNameFilter(filters[filterIndex - 1]);
        dlg.selectFile(QStringLiteral("*") + ext);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
            activateWindow();
            return;
        }
        const QString chosen = dlg.selectedFiles().first();
        QString target;
        FileName_CheckLink(chosen, target);
        // An unreadable file ends the method before anything is stored, so the last folder and
        // filter stay as they were. For the other name this test is skipped, as that file need not
        // exist.
        if (!ForOtherName && !CanOpenFile_Msg(target, MirezaDatas().DoBeeping, this)) return;
        const QFileInfo info(chosen);
        const QString chosenFilter = dlg.selectedNameFilter();
        WriteReg_Dialog(regName, info.absolutePath(),
                        info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix(), chosenFilter,
                        std::max<int32_t>(1, int32_t(filters.indexOf(chosenFilter)) + 1));
        if (TEditorMainForm* main = EditorMainForm()) main->RegisWrite_OpenDir(target);
        if (ForOtherName) {
            OtherNameComboBox->setEditText(target);
        } else {
            // setEditText sends neither activated nor editingFinished, so SetDlgInfo is called
            // explicitly below.
            FileNameComboBox->setEditText(target);
            ReadSizeIncDec->SetCount(sizeCount);
            SetDlgInfo();
        }
        activateWindow();
    });
}

// ---- showing and closing

void TFile_PartOpenForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    File_PartOpenDatas().FilePartOpenShowing = true;
    SetOtherControl();
    const QString name = FileNameComboBox->currentText().trimmed();
    if (!name.isEmpty() && QFileInfo(name).isFile()) {
        const TCharacterCodeType code = GetFileCharCode(name);
        if (code != ccNone && code != ccBinary) {
            AutoCharCode = code;
            QString codeName;
            GetCharCodeName(code, false, codeName);
            CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + codeName);
            // An encoding preset by the opener is kept: if it differs from the detected one and
            // lies between Shift_JIS and UTF-7, its own item is selected, whose index is the enum
            // value less 1. If both agree, or the preset lies outside that range, the automatic
            // item is selected.
            const int32_t item = CurrentCharCode >= ccShift_JIS && CurrentCharCode <= ccUTF7
                                     ? int32_t(CurrentCharCode) - 1
                                     : 0;
            CharCodeComboBox->setCurrentIndex(code == CurrentCharCode ? 0 : item);
        }
    }
    SetFileInfos();
    SetReadInfos();
    InvalidLineEndCodeCheck->setChecked(IsInvalidLineEndCode);
    RefreshLineEndLabels();
    // Placement is done at the first showing only, so a dialog shown again stays where the user
    // left it.
    if (!Opened) {
        // The viewer's own dialog sits by the viewer; every other opener by the main window.
        StandardForm = TempStandardForm_FilePartOpen ? TempStandardForm_FilePartOpen.data()
                                                     : static_cast<QWidget*>(MirezaDatas().MainForm.data());
        if (TempFilePartOpenShowType == fposViewer && UseFileViewerForm)
            StandardForm = UseFileViewerForm.data();
        // Copied into the member because hideEvent needs the same key to store the placement, and
        // by then another opener may have changed the shared value.
        FilePartOpenShowType = TempFilePartOpenShowType;
        const QString key = FilePartOpenShowTypeName(FilePartOpenShowType);
        if (key.isEmpty())
            CenterOnDialogParentOnce();
        else
            ReadPosSize(key, 670, 470, true, false);
        Opened = true;
    }
    const QString caption =
        OpenPartDlgType >= 2 ? QStringLiteral("ファイルを見る") : QStringLiteral("部分的にファイルを開く");
    setWindowTitle(GetCaption(caption));
    switch (FocusType) {
    case 1: OtherNameComboBox->setFocus(); break;
    case 2: CharCodeComboBox->setFocus(); break;
    case 3: ReadSizeEdit_MB->setFocus(); break;
    default: FileNameComboBox->setFocus(); break;
    }
}

// Stores everything on hiding, so each way of closing is covered. The other name is restored
// before the histories are collected and written, so that they see the real text and not that of a
// disabled box.
void TFile_PartOpenForm::hideEvent(QHideEvent* Event) {
    TDlgForm::hideEvent(Event);
    RestoreComboBoxText(OtherNameComboBox, TempComboBoxText);
    SetTextComboBoxes();
    SaveTextComboBoxes();
    // While a viewer this dialog opened still shows, the values of the confirmed choice are kept
    // instead of the options.
    if (File_PartOpenDatas().FilePartViewerOpened)
        RegisWrite();
    else
        RegisWriteA();
    const QString key = FilePartOpenShowTypeName(FilePartOpenShowType);
    // Stored only after showEvent has set the reference window, and under the same key it read
    // from; show types without a key keep no placement.
    if (Opened && StandardForm && !key.isEmpty()) WritePosSize(key);
    File_PartOpenDatas().FilePartOpenShowing = false;
    // The document the dialog covered is drawn again at once.
    if (TEditorMainForm* main = EditorMainForm()) main->PaintActiveEditor();
    ShellDatas().CurrentChildWF_CharNumDefine = false;
}

bool TFile_PartOpenForm::eventFilter(QObject* Watched, QEvent* Event) {
    // F4 in the name box takes the named file anew.
    if (Event->type() == QEvent::KeyPress &&
        (Watched == FileNameComboBox || Watched == FileNameComboBox->lineEdit())) {
        auto* k = static_cast<QKeyEvent*>(Event);
        // Plain F4 would otherwise open the drop-down list of the combo box; returning true keeps
        // the key from it. F4 with a modifier, such as Alt+F4, passes through.
        if (k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier) {
            ReportErrors("File_PartOpenF", "FileNameComboBoxKeyDown", this, [&] { SetDlgInfo(); });
            return true;
        }
        // Enter is OK here whatever the box's completion does with it.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Enter on the numeric pad carries the keypad modifier, which the test above masks
            // out, so both Enter keys work. OK may close the dialog, but its deletion is deferred,
            // so returning from here is still valid.
            OkBtnClick();
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

void TFile_PartOpenForm::closeEvent(QCloseEvent* Event) {
    TDlgForm::closeEvent(Event);
    // Type 2 is not deleted here, so its result fields can be read after closing. The others
    // remove themselves: the shared pointer is cleared at once so that nobody picks up a dialog
    // about to go, and deleteLater is needed because close can be called from OkBtnClick, which is
    // still running.
    if (OpenPartDlgType != 2) {
        if (File_PartOpenDatas().File_PartOpenForm == this) File_PartOpenDatas().File_PartOpenForm = nullptr;
        deleteLater();
    }
}

// Enter is kept from the base class, since a QDialog would answer it by clicking a default button.
// Other keys go there unchanged.
void TFile_PartOpenForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() != Qt::Key_Return && Event->key() != Qt::Key_Enter) {
        TDlgForm::keyPressEvent(Event);
        return;
    }
    // Enter in the name, encoding and size boxes is OK; elsewhere (buttons take their own) it does nothing.
    Event->accept();
    const QWidget* focus = focusWidget();
    // The focus may lie on a box itself or on a child such as the line edit of a combo box, so
    // both cases are tested. The block-length box is not in the list, and Enter does nothing
    // there.
    for (const QWidget* box : std::initializer_list<const QWidget*>{
             FileNameComboBox, OtherNameComboBox, CharCodeComboBox, TopPosEdit_MB, ReadSizeEdit_MB, LastPosEdit_MB})
        if (focus && (focus == box || box->isAncestorOf(focus))) {
            OkBtnClick();
            return;
        }
}
