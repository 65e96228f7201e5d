/*
 * Lets the user build an ordered list of files, with an encoding and a line-end rule for each,
 * that are to be opened joined together under one representative name. Rows come from the add
 * page, from dropped files, from the registry or from a settings file, and the list widget itself
 * is the data: later steps read its columns back. OK runs Exec, which checks the input, settles
 * name clashes through sameFileStep and fixes the encoding; Execute then turns the checked rows
 * into the result list. The first row supplies the representative encoding while that is
 * automatic, so edits at the top refresh it through UseCharCodeComboBoxChange.
 */
#include "OpenSerialFilesF.h"

#include "foundation/M_MenuCtrls.h"
#include "documents/FileViewerF.h"
#include "editor/store/Editors_Utils.h"
#include "editor/store/LineEndCodeSetF.h"
#include "fileio/File_OpenF.h"
#include "fileio/OpenSameFileF.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/FileAttributes.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/Mireza_UiHelpers.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Open.h"
#include "shell/EditorMainF_Panels.h"
#include "tools/ListEditF.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_Datas.h"
#include "shell/Regis_Dlgs.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "settings/ControlFontF.h"
#include "shell/Mireza_SmallDialogs.h"
#include "search/dialogs/SearchF.h"
#include "platform/LineEnds.h"

#include <QAction>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr const char* kUnit = "OpenSerialFilesF";
const QString kCommon = QStringLiteral("Common");
const QString kFileList = QStringLiteral("FileList");
constexpr int kHelpContext = 60103000;
// The columns whose widths are kept ("LEC_Set" is not).
constexpr int kKeptColumns = 7;
const QString kNoFiles = QStringLiteral("つなぐファイルリストにデータが一つも設定されていません。");
const QString kNoRow = QStringLiteral("つなぐファイルリストで対象となる行が選択されていません。");

// The order is part of the contract: a position in this list is what GetCharCodeFromIndex
// receives, and position 0 stands for automatic detection. The representative box and the add box
// are both filled from it, and the position of the former is stored in the settings, so a new
// entry in the middle would change what stored values mean.
const QStringList kCharCodeItems = {
    QStringLiteral("自動判別"),       QStringLiteral("Shift_JIS"), QStringLiteral("JIS"),
    QStringLiteral("EUC-JP"),         QStringLiteral("UTF-16LE"),  QStringLiteral("UTF-16LE（BOM）"),
    QStringLiteral("UTF-16BE"),       QStringLiteral("UTF-16BE（BOM）"), QStringLiteral("UTF-8"),
    QStringLiteral("UTF-8（BOM）"),   QStringLiteral("UTF-7")};

// Falls back to Default for an empty text or one with stray characters, such as 12x. The columns
// of a row are read through this, so a damaged encoding number reads as 0 and a damaged line-end
// number as -1.
int32_t ToInt(const QString& s, int32_t Default) {
    bool ok = false;
    const int32_t v = s.toInt(&ok);
    return ok ? v : Default;
}

QString CodeName(TCharacterCodeType Code) {
    QString name;
    GetCharCodeName(Code, false, name);
    return name;
}

// Resolves what Set makes of one kind of line end and returns the name of the outcome, which is
// what the CRLF, CR and LF columns show.
QString LineEndName(int32_t Set, TLineEndCodeType Kind) {
    QString name;
    GetLineEndCodeTypeName(GetLineEndCodeTypeFrom(Set, Kind), name);
    return name;
}

// The three line-end columns and "LEC_Set" of a row for Set.
void SetLineEndColumns(QTreeWidgetItem* Row, int32_t Set) {
    Row->setText(TOpenSerialFilesForm::colCRLF, LineEndName(Set, leCRLF));
    Row->setText(TOpenSerialFilesForm::colCR, LineEndName(Set, leCR));
    Row->setText(TOpenSerialFilesForm::colLF, LineEndName(Set, leLF));
    // The three names above are for display; this number is what Execute and SetInfo read back, so
    // it has to be written together with them.
    Row->setText(TOpenSerialFilesForm::colLECSet, QString::number(Set));
}

// Ext carries its own dot: .osf gives the mask *.osf.
QStringList OsfFilters(const QString& Ext) {
    return {QStringLiteral("[複数ファイルをつなげて開くの設定]ファイル(*") + Ext + QStringLiteral(")"),
            QStringLiteral("すべてのファイル(*.*)")};
}

}  // namespace

// Builds the row and hands the three value labels back through the reference parameters. They
// start out as CRLF and are corrected by the functions that receive them later, so the caller must
// keep the pointers.
QHBoxLayout* MakeLineEndLabelsRow(QWidget* Parent, QLabel*& CRLF, QLabel*& CR, QLabel*& LF, QPushButton* Button) {
    auto* row = new QHBoxLayout;
    auto pair = [Parent, row](const QString& caption, const char* name) {
        row->addWidget(new QLabel(caption, Parent));
        auto* l = new QLabel(QStringLiteral("CRLF"), Parent);
        l->setObjectName(QLatin1String(name));
        row->addWidget(l);
        return l;
    };
    CRLF = pair(QStringLiteral("CRLF  → "), "LineEndCodeCRLF_Label");
    CR = pair(QStringLiteral("CR    → "), "LineEndCodeCR_Label");
    LF = pair(QStringLiteral("LF    → "), "LineEndCodeLF_Label");
    // Button may be null, in which case the row has labels alone.
    if (Button) row->addWidget(Button);
    return row;
}

// Button and Invalid are created by the caller. Putting them into this layout makes the group
// their parent, so they are shown and destroyed with it.
QGroupBox* MakeLineEndCodeGroup(QWidget* Parent, QLabel*& CRLF, QLabel*& CR, QLabel*& LF, QPushButton* Button,
                                QCheckBox* Invalid) {
    auto* group = new QGroupBox(QStringLiteral(" 改行コード "), Parent);
    group->setObjectName(QStringLiteral("LineEndCodeGroupBox"));
    auto* row = new QHBoxLayout(group);
    row->addLayout(MakeLineEndLabelsRow(group, CRLF, CR, LF, Button));
    row->addWidget(Invalid);
    return group;
}

QGroupBox* MakeCtrlCodeGroup(QWidget* Parent, QCheckBox* Code0, QCheckBox* Code1) {
    auto* group = new QGroupBox(QStringLiteral(" 制御コード "), Parent);
    group->setObjectName(QStringLiteral("CtrlCodeGroup"));
    auto* row = new QHBoxLayout(group);
    row->addWidget(Code0);
    row->addWidget(Code1);
    return group;
}

// Returns the chosen file, or an empty string on cancel or when MustRead is set and the file
// cannot be opened. The dialog settings under RegName are written only after those tests, so a
// refused choice does not replace the folder, filter and extension remembered from the last good
// one.
QString AskOpenFileName(QWidget* Owner, const QString& Title, const QString& RegName, const QString& Dir, bool MustRead) {
    QString dir, ext, filterText;
    int32_t filterIndex = 1;
    ReadReg_Dialog(RegName, dir, ext, filterText, filterIndex);
    // A folder given by the caller goes before the stored one. The next test covers both, so a
    // folder that no longer exists ends in the application's data folder.
    if (!Dir.isEmpty()) dir = Dir;
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
    if (ext.isEmpty()) ext = QStringLiteral(".txt");
    // A stored extension may lack its dot: txt becomes .txt.
    if (!ext.startsWith(u'.')) ext.prepend(u'.');
    // "description|mask|..." as the dialog's "description (mask)" entries.
    const QString filter = CommonOptionDatas().OpenFileTypeFilter;
    const QStringList entries = FileDialogFilters(filter, true);
    // Filter positions count from 1 here, while the list counts from 0. With two entries a stored
    // position of 3 is out of range, becomes 1 and selects entries[0].
    int32_t index = filterText.isEmpty() ? 1 : IndexOfFilter(filter, filterText);
    if (index <= 0 || index > entries.size()) index = 1;
    QFileDialog dialog(Owner, Title, dir);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(entries);
    dialog.selectNameFilter(entries.value(index - 1));
    dialog.selectFile(QStringLiteral("*") + ext);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    QString file;
    // From here on the name delivered by the link check is used in place of the picked one, so the
    // readability test, the remembered folder and the returned name agree with each other.
    FileName_CheckLink(dialog.selectedFiles().first(), file);
    if (MustRead && !CanOpenFile_Msg(file, true, Owner)) return QString();
    // indexOf gives -1 for an unknown filter, which turns into 0 and then 1. The third entry has
    // index 2 and is stored as 3.
    const int32_t chosen = std::max<int32_t>(1, int32_t(entries.indexOf(dialog.selectedNameFilter())) + 1);
    const QString suffix = QFileInfo(file).suffix();
    QString description;
    GetFilterFromFilterIndex(filter, chosen, description);
    // The extension is kept with its dot, .log for a.log. A name without a suffix stores an empty
    // one, and the next call then starts from .txt.
    WriteReg_Dialog(RegName, QFileInfo(file).absolutePath(), suffix.isEmpty() ? QString() : u'.' + suffix,
                    description, chosen);
    RegisWrite_HistoryDir(QFileInfo(file).absolutePath() + u'/');
    return file;
}

// Names the sub-key under which the window place is kept for a show type. An empty name, given
// past fsosChild_InsertBox, makes showEvent centre the dialog and keeps done from storing a place.
QString FileSerialOpenShowTypeName(uint8_t ShowType) {
    static const char* const names[] = {"Main", "DSL", "Child_Open", "Child_Insert", "Child_InsertBox"};
    return ShowType <= fsosChild_InsertBox ? QLatin1String(names[ShowType]) : QString();
}

// Builds the widgets, then connects them, then restores the settings. The order matters: adding
// items to an empty box already changes its current index, so the encoding boxes are filled before
// their handlers are connected, and RegisRead comes last because it ends in
// UseCharCodeComboBoxChange, which writes to labels on several parts of the dialog.
TOpenSerialFilesForm::TOpenSerialFilesForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("OpenSerialFilesForm"));
    TempCaption = QStringLiteral("複数ファイルをつなげて開く");
    setWindowTitle(TempCaption);
    SetSelfRegPath(QStringLiteral("OpenSerialFiles"));
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    auto check = [this](const char* name, const QString& text, bool on) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(name));
        c->setChecked(on);
        return c;
    };
    auto combo = [this](const char* name, bool editable) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(editable);
        return c;
    };
    OpenFilesListView = new QTreeWidget(this);
    OpenFilesListView->setObjectName(QStringLiteral("OpenFilesListView"));
    OpenFilesListView->setRootIsDecorated(false);
    OpenFilesListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    OpenFilesListView->setHeaderLabels({QStringLiteral("No"), QStringLiteral("ファイル名"), QStringLiteral("文字コード"),
                                        QStringLiteral("CRLF"), QStringLiteral("CR"), QStringLiteral("LF"),
                                        QStringLiteral("CC-No"), QStringLiteral("LEC_Set")});
    OpenFilesListView->setColumnWidth(colNo, 30);
    OpenFilesListView->setColumnWidth(colFileName, 300);
    OpenFilesListView->setColumnWidth(colCharCode, 100);
    OpenFilesListView->setMinimumSize(470, 106);
    // This delivers the list's key presses to eventFilter. Drag events go to the viewport, a
    // separate widget, which is why eventFilter tests for both.
    OpenFilesListView->installEventFilter(this);
    CharCode_Label = new QLabel(QStringLiteral("自動判別"), this);
    CharCode_Label->setObjectName(QStringLiteral("CharCode_Label"));
    LineEndCodeAuto_Label = new QLabel(QStringLiteral("CRLF"), this);
    LineEndCodeAuto_Label->setObjectName(QStringLiteral("LineEndCodeAuto_Label"));
    UpBtn = button("UpBtn", QStringLiteral("Up"));
    DownBtn = button("DownBtn", QStringLiteral("Dn"));
    DeleteBtn = button("DeleteBtn", QStringLiteral("削 除(Del)"));
    SelectAllBtn = button("SelectAllBtn", QStringLiteral("すべて選択(&O)"));
    CheckBtn = button("CheckBtn", QStringLiteral("チェック(&M)"));
    CanDuplicateCheck = check("CanDuplicateCheck", QStringLiteral("重複可(&I)"), false);
    StartNumEdit = new QLineEdit(QStringLiteral("0"), this);
    StartNumEdit->setObjectName(QStringLiteral("StartNumEdit"));
    // Whole numbers from 0 to 100, typed or stepped with the up-down beside the box.
    StartNumEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("100|[1-9]?[0-9]")), StartNumEdit));
    StartNumEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    StartNumUpDown = new TIncDec(this);
    StartNumUpDown->setObjectName(QStringLiteral("StartNumUpDown"));
    StartNumUpDown->SetMin(0);
    StartNumUpDown->SetMax(100);
    // The number box and the stepper update each other. The circle ends because setText with an
    // unchanged text emits no textChanged.
    StartNumUpDown->OnCountChange = [this](TIncDec*, int64_t Count) {
        StartNumEdit->setText(QString::number(Count));
    };
    connect(StartNumEdit, &QLineEdit::textChanged, this, [this](const QString& Text) {
        bool ok = false;
        const int n = Text.toInt(&ok);
        // An empty box leaves the count as it was. The clamp is for texts set by code, which the
        // validator does not stop: a stored 250 gives the count 100.
        if (ok) StartNumUpDown->SetCount(std::clamp(n, 0, 100));
    });
    ContinueCheck = check("ContinueCheck", QStringLiteral("続行"), false);
    SaveWhenClosingCheck = check("SaveWhenClosingCheck", QStringLiteral("保存"), true);
    SaveWhenClosingCheck->setToolTip(QStringLiteral("閉じるとき保存"));
    OkBtn = button("OkBtn", QStringLiteral("開く(&/)"));
    CloseBtn = button("CloseBtn", QStringLiteral("閉じる"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));
    // A caption whose access key moves the focus to Buddy.
    auto label = [](const QString& text, QWidget* buddy, QWidget* parent, const char* name = nullptr) {
        auto* l = new QLabel(text, parent);
        l->setBuddy(buddy);
        if (name) l->setObjectName(QLatin1String(name));
        return l;
    };

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* represent = new QWidget(PageControl);
    represent->setObjectName(QStringLiteral("TabSheet_Represent"));
    auto* add = new QWidget(PageControl);
    add->setObjectName(QStringLiteral("TabSheet_Add"));
    auto* other = new QWidget(PageControl);
    other->setObjectName(QStringLiteral("TabSheet_Other"));
    PageControl->addTab(represent, QStringLiteral("代表ファイル"));
    PageControl->addTab(add, QStringLiteral("追加ファイル"));
    PageControl->addTab(other, QStringLiteral("その他"));

    OpenFileNameComboBox = combo("OpenFileNameComboBox", true);
    UseCharCodeComboBox = combo("UseCharCodeComboBox", false);
    UseCharCodeComboBox->addItems(kCharCodeItems);
    UseLineEndCodeComboBox = combo("UseLineEndCodeComboBox", false);
    UseLineEndCodeComboBox->addItems(
        {QStringLiteral("個別設定無効 ： すべて → CRLF"), QStringLiteral("個別設定有効 ： ファイルリストに従う"),
         QStringLiteral("一括設定 ： 自動判別"), QStringLiteral("一括設定 ： すべて → CRLF"),
         QStringLiteral("一括設定 ： すべて → CR"), QStringLiteral("一括設定 ： すべて → LF")});
    CtrlCode_0_Check = check("CtrlCode_0_Check", QStringLiteral("C0 ： 0x00 ～ 0x1F(&H)"), true);
    CtrlCode_1_Check = check("CtrlCode_1_Check", QStringLiteral("C1 ： 0x80 ～ 0x9F(&B)"), true);
    WF_CharCodeComboBox = combo("WF_CharCodeComboBox", false);
    WF_CharCodeComboBox->addItems({QStringLiteral("自動"), QStringLiteral("Shift_JIS"), QStringLiteral("Unicode"),
                                   QStringLiteral("UTF-8")});
    EncodeUTF8Check = check("EncodeUTF8Check", QStringLiteral("UTF-8(&F)"), false);
    WF_CharNumComboBox = combo("WF_CharNumComboBox", true);
    WF_CharNumComboBox->setEditText(QStringLiteral("2048"));
    WF_CharNumDefineCheck = check("WF_CharNumDefineCheck", QStringLiteral("指定(&C)"), false);
    OpenFileNameBtn = button("OpenFileNameBtn", QStringLiteral("参 照(&U)"));
    RefFolderCheck = check("RefFolderCheck", QStringLiteral("フォルダ指定く(&Y)"), false);
    auto* rg = new QGridLayout(represent);
    rg->addWidget(label(QStringLiteral("代表ファイル名(&T) :"), OpenFileNameComboBox, represent), 0, 0);
    rg->addWidget(BoxWithListEditButton(OpenFileNameComboBox, "OpenFileNameListEditBtn", OpenFileNameListEditBtn), 0,
                  1, 1, 2);
    rg->addWidget(OpenFileNameBtn, 0, 3);
    rg->addWidget(RefFolderCheck, 0, 4);
    rg->addWidget(label(QStringLiteral("代表文字コード(&E)"), UseCharCodeComboBox, represent), 1, 0);
    rg->addWidget(UseCharCodeComboBox, 1, 1);
    rg->addWidget(label(QStringLiteral("改行コード(&G)"), UseLineEndCodeComboBox, represent), 2, 0);
    rg->addWidget(UseLineEndCodeComboBox, 2, 1, 1, 2);
    CtrlCodeGroup = MakeCtrlCodeGroup(represent, CtrlCode_0_Check, CtrlCode_1_Check);
    rg->addWidget(CtrlCodeGroup, 3, 1, 1, 2);
    rg->addWidget(label(QStringLiteral("ワークファイル文字コード(&D) "), WF_CharCodeComboBox, represent), 4, 0);
    rg->addWidget(WF_CharCodeComboBox, 4, 1);
    rg->addWidget(EncodeUTF8Check, 4, 2);
    rg->addWidget(label(QStringLiteral("タリナファイル文字数(&X) "), WF_CharNumComboBox, represent, "WF_CharNumStaticText"),
                  5, 0);
    auto* charNum = new QHBoxLayout;
    charNum->addWidget(BoxWithListEditButton(WF_CharNumComboBox, "WF_CharNumListEditBtn", WF_CharNumListEditBtn));
    charNum->addWidget(new QLabel(QStringLiteral("K"), represent));
    rg->addLayout(charNum, 5, 1);
    rg->addWidget(WF_CharNumDefineCheck, 5, 2);

    AddFileNameComboBox = combo("AddFileNameComboBox", true);
    AddFileNameComboBox->installEventFilter(this);
    AddCharCodeComboBox = combo("AddCharCodeComboBox", false);
    AddCharCodeComboBox->addItems(kCharCodeItems);
    LineEndCode_InvalidCheck =
        check("LineEndCode_InvalidCheck", QStringLiteral("無効(&S)"), plat::kDefaultIsInvalidLineEndCode);
    AddBtn = button("AddBtn", QStringLiteral("追 加(&E)"));
    ChangeBtn = button("ChangeBtn", QStringLiteral("変 更(&R)"));
    ModifySelectLineEndCodeBtn = button("ModifySelectLineEndCodeBtn", QStringLiteral("改行コード修正(&V)"));
    ReferBtn = button("ReferBtn", QStringLiteral("参 照(&U)"));
    RefFolder_AddCheck = check("RefFolder_AddCheck", QStringLiteral("フォルダ指定く(&Y)"), false);
    GetCharCodeBtn = button("GetCharCodeBtn", QStringLiteral("文字コード判別(&A)"));
    SetBtn = button("SetBtn", QStringLiteral("設定(&T)"));
    ModifySelectCharCodeBtn = button("ModifySelectCharCodeBtn", QStringLiteral("文字コード修正(&C)"));
    LineEndCodeBtn = button("LineEndCodeBtn", QStringLiteral("設定(&X)"));
    ViewFile_Set_Btn = button("ViewFile_Set_Btn", QStringLiteral("ファイルを見る(&D)"));
    ViewFolder_Set_Btn = button("ViewFolder_Set_Btn", QStringLiteral("フォルダを見る(&F)"));
    auto* ag = new QGridLayout(add);
    ag->addWidget(label(QStringLiteral("追加ファイル名(&W) :"), AddFileNameComboBox, add), 0, 0);
    ag->addWidget(BoxWithListEditButton(AddFileNameComboBox, "AddFileNameListEditBtn", AddFileNameListEditBtn), 0, 1,
                  1, 3);
    ag->addWidget(ReferBtn, 0, 4);
    ag->addWidget(RefFolder_AddCheck, 0, 5);
    ag->addWidget(label(QStringLiteral("追加文字コード(&Q)"), AddCharCodeComboBox, add), 1, 0);
    ag->addWidget(AddCharCodeComboBox, 1, 1);
    ag->addWidget(GetCharCodeBtn, 1, 2);
    LineEndCodeGroupBox = MakeLineEndCodeGroup(add, LineEndCodeCRLF_Label, LineEndCodeCR_Label,
                                               LineEndCodeLF_Label, LineEndCodeBtn, LineEndCode_InvalidCheck);
    ag->addWidget(LineEndCodeGroupBox, 2, 1, 1, 5);
    ag->addWidget(AddBtn, 3, 1);
    ag->addWidget(ChangeBtn, 3, 2);
    ag->addWidget(SetBtn, 3, 3);
    ag->addWidget(ModifySelectCharCodeBtn, 4, 1);
    ag->addWidget(ModifySelectLineEndCodeBtn, 4, 2);
    ag->addWidget(ViewFile_Set_Btn, 4, 3);
    ag->addWidget(ViewFolder_Set_Btn, 4, 4);

    ReadOnlyCheck = check("ReadOnlyCheck", QStringLiteral("書き込み禁止で開く(&Y)"), false);
    CompressCheck = check("CompressCheck", QStringLiteral("圧縮(&0)"), false);
    auto* readFile = button("ReadFileBtn", QStringLiteral("読み込み(&U)"));
    auto* writeFile = button("WriteFileBtn", QStringLiteral("保存(&J)"));
    OptionBtn = button("OptionBtn", QStringLiteral("@現在"));
    OptionBtn->setToolTip(QStringLiteral("今後使うオプション"));
    OptionStaticText = new QLabel(QStringLiteral("オプション(&H)"), other);
    OptionStaticText->setObjectName(QStringLiteral("OptionStaticText"));
    OptionStaticText->setBuddy(OptionBtn);
    // The option sets the program uses from now on, chosen from the main window's menu.
    connect(OptionBtn, &QPushButton::clicked, this, [this] {
        // The menu opens at the lower left corner of the button, in screen coordinates.
        if (TEditorMainForm* main = EditorMainForm())
            main->PopupMenu_UseOptionA(OptionBtn->mapToGlobal(QPoint(0, OptionBtn->height())));
    });
    auto* og = new QGridLayout(other);
    og->addWidget(ReadOnlyCheck, 0, 0);
    og->addWidget(CompressCheck, 0, 1);
    og->addWidget(OptionStaticText, 2, 0);
    og->addWidget(OptionBtn, 2, 1);
    og->addWidget(readFile, 1, 0);
    og->addWidget(writeFile, 1, 1);

    auto* top = new QVBoxLayout(this);
    top->addWidget(label(QStringLiteral("つなぐファイルリスト(&K) :"), OpenFilesListView, this, "FileNameListStaticText"));
    top->addWidget(OpenFilesListView, 1);
    auto* labels = new QHBoxLayout;
    labels->addWidget(label(QStringLiteral("代表文字コード ： "), nullptr, this, "CharCode_Item_Label"));
    labels->addWidget(CharCode_Label);
    labels->addWidget(label(QStringLiteral("改行コード ： 自動 →  "), nullptr, this, "LineEndCodeAuto_Item_Label"));
    labels->addWidget(LineEndCodeAuto_Label);
    labels->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(UpBtn), static_cast<QWidget*>(DownBtn),
                       static_cast<QWidget*>(DeleteBtn), static_cast<QWidget*>(SelectAllBtn),
                       static_cast<QWidget*>(CheckBtn), static_cast<QWidget*>(CanDuplicateCheck)})
        labels->addWidget(w);
    ViewFileBtn = new QPushButton(QStringLiteral("ファイルを見る(&P)"), this);
    ViewFileBtn->setObjectName(QStringLiteral("ViewFileBtn"));
    ViewFolderBtn = new QPushButton(QStringLiteral("フォルダを見る(&L)"), this);
    ViewFolderBtn->setObjectName(QStringLiteral("ViewFolderBtn"));
    labels->addWidget(ViewFileBtn);
    labels->addWidget(ViewFolderBtn);
    top->addLayout(labels);
    top->addWidget(PageControl);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label(QStringLiteral("開始順番"), StartNumEdit, this, "StartNumStaticText"));
    bottom->addWidget(StartNumEdit);
    bottom->addWidget(StartNumUpDown);
    bottom->addWidget(ContinueCheck);
    bottom->addWidget(SaveWhenClosingCheck);
    bottom->addStretch();
    SearchFilesBtn = new QPushButton(QStringLiteral("検索・置換(&Z)"), this);
    SearchFilesBtn->setObjectName(QStringLiteral("SearchFilesBtn"));
    bottom->addWidget(SearchFilesBtn);
    bottom->addWidget(OkBtn);
    bottom->addWidget(CloseBtn);
    bottom->addWidget(HelpBtn);
    top->addLayout(bottom);
    resize(720, 500);

    connect(UpBtn, &QPushButton::clicked, this, [this] { Up(); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { Down(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { Delete(); });
    connect(SelectAllBtn, &QPushButton::clicked, this, [this] { OpenFilesListView->selectAll(); });
    connect(CheckBtn, &QPushButton::clicked, this, [this] { CheckSelectItems(); });
    connect(AddBtn, &QPushButton::clicked, this, [this] { Add(); });
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { Change(); });
    connect(ModifySelectLineEndCodeBtn, &QPushButton::clicked, this, [this] { ModifySelectLineEndCode(); });
    connect(readFile, &QPushButton::clicked, this, [this] { ReadSerialFilesInfo(); });
    connect(writeFile, &QPushButton::clicked, this, [this] { WriteSerialFilesInfo(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { Exec(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });
    connect(SearchFilesBtn, &QPushButton::clicked, this, [this] { SearchFilesBtnClick(); });
    // currentIndexChanged also fires when code selects an item, so loading settings refreshes the
    // labels too. The line-end box on the next line uses activated, which answers to the user
    // alone.
    connect(UseCharCodeComboBox, &QComboBox::currentIndexChanged, this, [this] { UseCharCodeComboBoxChange(); });
    connect(UseLineEndCodeComboBox, &QComboBox::activated, this, [this] { UseCharCodeComboBoxChange(); });
    connect(AddCharCodeComboBox, &QComboBox::activated, this, [this](int i) {
        // Picking item 0 by hand drops the encoding detected earlier, so the next Add reads the
        // file again. Code that calls setCurrentIndex does not come through here, because
        // activated is not emitted for it.
        AutoCharCode = i <= 0 ? ccAuto : GetCharCodeFromIndex(i, true);
        SetLineEndCodeTypes(AutoCharCode, UseLineEndCodeSet, LineEndCode_InvalidCheck, LineEndCodeBtn,
                            LineEndCodeCRLF_Label, LineEndCodeCR_Label, LineEndCodeLF_Label);
    });
    // Taking an entry of the add box's history detects its encoding; typing does not.
    connect(AddFileNameComboBox, &QComboBox::activated, this, [this] { SetCharCode(); });
    connect(EncodeUTF8Check, &QCheckBox::clicked, this, [this] { SetWorkFileCharCode(); });
    connect(OpenFileNameBtn, &QPushButton::clicked, this, [this] { SetComboBoxText(false); });
    // The three histories: loaded here, written after each edit of a list and after an open.
    ReportErrors(kUnit, "LoadTextComboBoxes", this, [&] {
        for (const auto& [box, file] : Histories())
            LoadTextComboBox(box, GetComboBoxListDir() + file);
    });
    // Loading a history can leave an entry in the edit field, so the three fields are set to known
    // texts. RegisRead then replaces the representative name and the character count with stored
    // values.
    OpenFileNameComboBox->setEditText(QString());
    AddFileNameComboBox->setEditText(QString());
    WF_CharNumComboBox->setEditText(QStringLiteral("2048"));
    connect(OpenFileNameListEditBtn, &QPushButton::clicked, this, [this] {
        EditComboBoxHistory(ltFOS_OpenFileName, OpenFileNameListEditBtn, OpenFileNameComboBox, this,
                            QStringLiteral("FOS_OpenFileNameComboBox.cbl"));
    });
    connect(AddFileNameListEditBtn, &QPushButton::clicked, this, [this] {
        // Editing the history can change the text in the box. Detection opens the file, so it is
        // repeated only when the name differs from before.
        const QString before = AddFileNameComboBox->currentText();
        EditComboBoxHistory(ltFOS_AddFileName, AddFileNameListEditBtn, AddFileNameComboBox, this,
                            QStringLiteral("FOS_AddFileNameComboBox.cbl"));
        if (AddFileNameComboBox->currentText() != before) SetCharCode();
    });
    connect(WF_CharNumListEditBtn, &QPushButton::clicked, this, [this] {
        EditComboBoxHistory(ltFOS_WF_CharNum, WF_CharNumListEditBtn, WF_CharNumComboBox, this,
                            QStringLiteral("FOS_WF_CharNumComboBox.cbl"));
    });
    connect(WF_CharNumDefineCheck, &QCheckBox::clicked, this, &TOpenSerialFilesForm::WF_CharNumDefineCheckClick);
    connect(ReferBtn, &QPushButton::clicked, this, [this] { SetComboBoxText(true); });
    connect(GetCharCodeBtn, &QPushButton::clicked, this, [this] { SetCharCode(); });
    connect(SetBtn, &QPushButton::clicked, this, [this] { SetInfo_ItemIndex(); });
    connect(ModifySelectCharCodeBtn, &QPushButton::clicked, this, [this] { ModifySelectCharCode(); });
    connect(LineEndCodeBtn, &QPushButton::clicked, this, [this] { LineEndCodeBtnClick(); });
    connect(LineEndCode_InvalidCheck, &QCheckBox::clicked, this, [this] { SetLineEndLabels(); });
    connect(ViewFileBtn, &QPushButton::clicked, this, [this] { ViewFileBtnClick(); });
    connect(ViewFolderBtn, &QPushButton::clicked, this, [this] { ViewFolderBtnClick(); });
    connect(ViewFile_Set_Btn, &QPushButton::clicked, this, [this] { ViewFile_Set_BtnClick(); });
    connect(ViewFolder_Set_Btn, &QPushButton::clicked, this, [this] { ViewFolder_Set_BtnClick(); });
    connect(OpenFilesListView, &QTreeWidget::itemDoubleClicked, this, [this] { ViewFileBtnClick(); });

    // The list's context menu: the header's half, then the rows' half.
    OpenFilesPopupMenu = new QMenu(this);
    OpenFilesPopupMenu->setObjectName(QStringLiteral("OpenFilesPopupMenu"));
    auto item = [this](const char* name, const QString& text, std::function<void()> run) {
        QAction* a = OpenFilesPopupMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        // An entry without a function, such as the two cancel entries, gets no connection and
        // merely closes the menu.
        if (run) connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    item("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), nullptr);
    item("ColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"), [this] {
        for (int i = 0; i < OpenFilesListView->columnCount(); ++i) OpenFilesListView->resizeColumnToContents(i);
    });
    item("FontPopItem", QStringLiteral("フォント設定(&H)"), [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // The shared fields are set before the font dialog is opened, since they carry the show
        // type and the calling window to it.
        ControlFontDatas().TempControlFontShowType = cfsOpenSerialFiles;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        main->ShowSetControlFontForm(this, QStringLiteral("つなぐファイル"), nullptr, OpenFilesListView,
                                     OpenFilesListView, QStringLiteral("OpenSerialFiles"));
    });
    item("Help_M1_PopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60103210); });
    M1_EndPopItem = OpenFilesPopupMenu->addSeparator();
    item("M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&R)"), nullptr);
    item("SelectAllPopItem", QStringLiteral("すべて選択(&F)"), [this] { OpenFilesListView->selectAll(); });
    item("CheckPopItem", QStringLiteral("チェック(&C)"), [this] { CheckSelectItems(); });
    OpenFilesPopupMenu->addSeparator();
    item("AddPopItem", QStringLiteral("追加(&T)"), [this] { Add(); });
    item("ChangePopItem", QStringLiteral("変更(&G)"), [this] { Change(); });
    item("DeletePopItem", QStringLiteral("削除(&V)"), [this] { Delete(); });
    item("SetPopItem", QStringLiteral("設定(&Y)"), [this] { SetInfo_ItemIndex(); });
    OpenFilesPopupMenu->addSeparator();
    item("DeleteSelectPopItem", QStringLiteral("選択削除(&H)"), [this] { DeleteSelect(); });
    item("DeleteDuplicateUpperPopItem", QStringLiteral("重複行削除：上方優先(&B)"), [this] { DeleteDuplicateLines(true); });
    item("DeleteDuplicateLowerPopItem", QStringLiteral("重複行削除：下方優先(&U)"), [this] { DeleteDuplicateLines(false); });
    item("ViewFilePopItem", QStringLiteral("ファイルを見る(&J)") + QLatin1Char('\t') + QStringLiteral("F8"),
         [this] { ViewFileBtnClick(); });
    item("ModifySelectCharCodePopItem", QStringLiteral("文字コード修正(&N)"), [this] { ModifySelectCharCode(); });
    item("ModifySelectLineEndCodePopItem", QStringLiteral("改行コード修正(&I)"), [this] { ModifySelectLineEndCode(); });
    item("ExplPopItem", QStringLiteral("エクスプローラ(&K)"), [this] { ViewFolderBtnClick(); });
    OpenFilesPopupMenu->addSeparator();
    item("ReadFilePopItem", QStringLiteral("読み込み(&O)"), [this] { ReadSerialFilesInfo(); });
    item("WriteFilePopItem", QStringLiteral("保存(&L)"), [this] { WriteSerialFilesInfo(); });
    ConfirmDeletePopItem = item("ConfirmDeletePopItem", QStringLiteral("削除確認？(&P)"), nullptr);
    ConfirmDeletePopItem->setCheckable(true);
    item("Help_M2_PopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60103220); });
    connect(OpenFilesPopupMenu, &QMenu::aboutToShow, this, [this] { OpenFilesPopupMenuPopup(); });
    // ConfirmDelete is the value that counts and the menu entry mirrors it:
    // OpenFilesPopupMenuPopup copies it into the check mark, and a click comes back through here.
    // Setting an unchanged mark emits nothing.
    connect(ConfirmDeletePopItem, &QAction::toggled, this, [this](bool On) { ConfirmDelete = On; });
    OpenFilesListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(OpenFilesListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
        bool handled = false;
        // For a scrolling view Qt reports the position relative to the viewport, while the popup
        // helper gets it relative to the list, header included. The header's handler below
        // converts in the same way.
        const QPoint p = OpenFilesListView->viewport()->mapTo(OpenFilesListView, Pos);
        ListViewContextPopup(OpenFilesListView, p, handled, OpenFilesPopupMenu, M1_EndPopItem);
    });
    QHeaderView* header = OpenFilesListView->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& Pos) {
        bool handled = false;
        ListViewContextPopup(OpenFilesListView, header->viewport()->mapTo(OpenFilesListView, Pos), handled,
                             OpenFilesPopupMenu, M1_EndPopItem);
    });

    // Rows are moved by dragging them inside the list; the list scrolls near its edges.
    ListView_EnableRowDrag(OpenFilesListView, this);
    // Covers files dropped on the dialog outside the list; these arrive in dropEvent, while drops
    // on the list are taken in eventFilter.
    setAcceptDrops(true);
    ListDragTimer = new QTimer(this);
    ListDragTimer->setInterval(100);
    // The timer is not started here. It is handed to ListView_DragOver and ListView_DragDrop_Reset
    // together with the scroll code, and a tick uses whatever code is current, so the list goes on
    // scrolling while the pointer rests near an edge.
    connect(ListDragTimer, &QTimer::timeout, this, [this] { ListView_VScroll(OpenFilesListView, ListDragScrollCode); });
    RegisRead();
}

// ---------------------------------------------------------------- the list

bool TOpenSerialFilesForm::info(const QString& Msg, QWidget* Focus) {
    DoMessageBeep(0x40);
    MessageDlgCenterPos(Msg, mtInformation, mbOKOnly, mbOK, this);
    // A widget on a hidden tab page cannot take the focus. The loop climbs from Focus through its
    // parents until one of them is a page of PageControl and brings that page to the front;
    // indexOf gives -1 for the other parents, which are passed over.
    if (Focus) {
        for (QWidget* w = Focus->parentWidget(); w; w = w->parentWidget())
            if (const int page = PageControl->indexOf(w); page >= 0) PageControl->setCurrentIndex(page);
        Focus->setFocus();
    }
    return false;
}

// Returns true when the name is already listed and the user has been told, so the caller must
// stop. The search takes the first match from the top and reports it counted from 1: index 4 is
// named as row 5.
bool TOpenSerialFilesForm::duplicateRefused(const QString& Name) {
    const int at = GetOpenFilesListViewIndex(Name, true);
    if (at < 0) return false;
    QString no;
    AddCommaToNumber(QString::number(at + 1), no);
    info(GetMsg_Dir_FileName(Name) + QStringLiteral("\r\n\r\nこのファイルは既につなぐファイルリストで\r\n第 ") + no +
             QStringLiteral(" 行目に存在します。\r\n重複して追加、挿入、名前変更することはできません。"
                            "\r\n（ [重複可]チェックボックス：OFF ）"),
         AddFileNameComboBox);
    return true;
}

// Returns true when there is no current row, after telling the user; callers use it as a guard
// before they touch currentItem().
bool TOpenSerialFilesForm::noCurrentRow() {
    if (OpenFilesListView->currentItem()) return false;
    info(kNoRow, nullptr);
    return true;
}

// Creating the item with the list as parent appends it and gives the list ownership. The other
// columns stay empty until the caller fills them.
QTreeWidgetItem* TOpenSerialFilesForm::appendRow(bool Checked) {
    auto* row = new QTreeWidgetItem(OpenFilesListView);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(colNo, Checked ? Qt::Checked : Qt::Unchecked);
    Renumber();
    return row;
}

// The number column is plain text and does not follow the position by itself, so inserting,
// removing or moving rows has to end with this call.
void TOpenSerialFilesForm::Renumber() {
    for (int i = 0; i < OpenFilesListView->topLevelItemCount(); ++i)
        OpenFilesListView->topLevelItem(i)->setText(colNo, QString::number(i + 1));
}

void TOpenSerialFilesForm::SetOpenFileInfo(QTreeWidgetItem* Row, const QString& FileName, TCharacterCodeType Code,
                                           int32_t LineEndSet) {
    // For ccNone and ccBinary the row is left exactly as it was. Change relies on this: it passes
    // the code on without a test of its own, and an unreadable or binary file then alters nothing
    // in the row.
    if (!Row || Code == ccNone || Code == ccBinary) return;
    Row->setText(colFileName, FileName);
    Row->setText(colCharCode, CodeName(Code));
    Row->setText(colCCNo, QString::number(int(Code)));
    SetLineEndColumns(Row, LineEndSet);
}

// -10 is the mark for a row whose own line-end setting is switched off; SetInfo and
// LoadSerialFileNames recognise it again and tick the check box. Otherwise the set last chosen for
// the add page applies.
int32_t TOpenSerialFilesForm::AddLineEndSet() const {
    return LineEndCode_InvalidCheck->isChecked() ? -10 : UseLineEndCodeSet;
}

// Fills a row that the caller has created and placed for a dropped file. Like a row made by Add it
// starts unchecked, and it takes its line-end rule from the add page.
void TOpenSerialFilesForm::Do_DropFiles(QTreeWidgetItem* Row, const QString& FileName, TCharacterCodeType Code) {
    if (!Row) return;
    Row->setFlags(Row->flags() | Qt::ItemIsUserCheckable);
    Row->setCheckState(colNo, Qt::Unchecked);
    SetOpenFileInfo(Row, FileName, Code, AddLineEndSet());
    Renumber();
}

int TOpenSerialFilesForm::GetOpenFilesListViewIndex(const QString& FileName, bool FromTop) const {
    const int n = OpenFilesListView->topLevelItemCount();
    for (int k = 0; k < n; ++k) {
        // The result counts from the top in both directions. For the rows a, b, a the name a gives
        // 0 from the top and 2 from the bottom. Names are compared exactly, including upper and
        // lower case.
        const int i = FromTop ? k : n - 1 - k;
        if (OpenFilesListView->topLevelItem(i)->text(colFileName) == FileName) return i;
    }
    return -1;
}

namespace {

// The encoding of a file for the add page: the chosen item, or the file's detected encoding.
TCharacterCodeType AddCode(QWidget* Owner, QComboBox* Box, TCharacterCodeType Auto, const QString& FileName) {
    // Three sources are tried in order: an encoding picked in the box, the one already detected
    // for this name, and finally the file itself. Only the last can fail, and it then shows a
    // message and still returns ccNone or ccBinary, so callers have to test for both.
    if (Box->currentIndex() > 0) return GetCharCodeFromIndex(Box->currentIndex(), true);
    if (Auto != ccAuto && Auto != ccNone && Auto != ccBinary) return Auto;
    const TCharacterCodeType code = GetFileCharCode(FileName);
    if (code == ccNone) {
        MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) + QStringLiteral("\r\nは今アクセスすることはできません。"),
                            mtInformation, mbOKOnly, mbOK, Owner);
    } else if (code == ccBinary) {
        MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) +
                                QStringLiteral("\r\nはバイナリファイルです。\r\n\r\nミレザエディタはバイナリファイルを扱うことはできません。"),
                            mtInformation, mbOKOnly, mbOK, Owner);
    }
    return code;
}

}  // namespace

// Appends the file named on the add page. The tests run from cheap to costly, and the row is
// created after the last of them, so a refused name leaves no half-filled row behind. The new row
// becomes current but is unchecked, and Execute passes over it until the user ticks it.
void TOpenSerialFilesForm::Add() {
    ReportErrors(kUnit, "Add", this, [&] {
        const QString name = AddFileNameComboBox->currentText();
        if (name.isEmpty()) {
            info(QStringLiteral("追加ファイル名が設定されていません。"), AddFileNameComboBox);
            return;
        }
        if (!CanDuplicateCheck->isChecked() && duplicateRefused(name)) return;
        if (!CanOpenFile_Msg(name, true, this)) return;
        // The detected encoding belongs to one name. If a.txt was detected and b.txt has been
        // typed since, the names differ, ccAuto is passed and b.txt is examined itself.
        const TCharacterCodeType code = AddCode(this, AddCharCodeComboBox, name == AutoCharCodeName ? AutoCharCode : ccAuto, name);
        if (code == ccNone || code == ccBinary) return;
        QTreeWidgetItem* row = appendRow(false);
        SetOpenFileInfo(row, name, code, AddLineEndSet());
        OpenFilesListView->setCurrentItem(row);
        OpenFilesListView->scrollToItem(row);
        AddList_ComboBox(name, AddFileNameComboBox, false, true);
    });
}

// ---------------------------------------------------------------- viewing

void TOpenSerialFilesForm::ViewFileBtnClick() {
    ReportErrors(kUnit, "ViewFileBtnClick", this, [&] {
        if (OpenFilesListView->topLevelItemCount() == 0) {
            info(QStringLiteral("[つなぐファイルリスト]リストビューに\r\nファイルが一つもありません。"), nullptr);
            return;
        }
        const QTreeWidgetItem* row = OpenFilesListView->currentItem();
        if (!row) {
            info(QStringLiteral("[つなぐファイルリスト]リストビューで\r\nファイルが選択されていません。"), nullptr);
            return;
        }
        // The column holds text that may come from a settings file, so it is forced into the range
        // of the enumeration before the cast.
        const int code = std::clamp(ToInt(row->text(colCCNo), 0), 0, int(ccBinary));
        QString line;
        // The viewer keeps its place under the list's own view type.
        TempViewFileType() = vfFileOpenSerial_1;
        ViewFile(row->text(colFileName), TCharacterCodeType(code), -1, 1, 3, 0, this, line);
        // The view type is shared by the viewers of the program and has to be put back, or a later
        // view from elsewhere would be taken for one of this list.
        TempViewFileType() = vfNone;
    });
}

// Without a current row, or with an empty name in it, an empty path is handed to the main window.
void TOpenSerialFilesForm::ViewFolderBtnClick() {
    const QTreeWidgetItem* row = OpenFilesListView->currentItem();
    const QString name = row ? row->text(colFileName) : QString();
    if (TEditorMainForm* main = EditorMainForm())
        main->ViewFolder(name.isEmpty() ? QString() : QFileInfo(name).absolutePath());
}

// Shows the file named on the add page. The encoding is worked out just as in Add, so the preview
// uses the one the row would get, but nothing is added to the list or the history.
void TOpenSerialFilesForm::ViewFile_Set_BtnClick() {
    ReportErrors(kUnit, "ViewFile_Set_BtnClick", this, [&] {
        const QString name = AddFileNameComboBox->currentText();
        if (name.isEmpty()) {
            info(QStringLiteral("[追加ファイル名]コンボボックスに\r\nファイル名が指定されていません。"), AddFileNameComboBox);
            return;
        }
        if (!CanOpenFile_Msg(name, true, this)) return;
        const TCharacterCodeType code = AddCode(this, AddCharCodeComboBox, name == AutoCharCodeName ? AutoCharCode : ccAuto, name);
        if (code == ccNone || code == ccBinary) return;
        QString line;
        TempViewFileType() = vfFileOpenSerial_2;
        ViewFile(name, code, -1, 1, 3, 0, this, line);
        TempViewFileType() = vfNone;
    });
}

// Receives the keys that the focused widget and eventFilter have not used. A function key listed
// here is used up even when its button is disabled, and with Shift, Ctrl or Alt it goes on to the
// base class.
void TOpenSerialFilesForm::keyPressEvent(QKeyEvent* Event) {
    if ((Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (Event->key()) {
        case Qt::Key_F1: DoShowHelp(kHelpContext); return;
        case Qt::Key_F2:
            if (OkBtn->isVisible() && OkBtn->isEnabled()) Exec();
            return;
        case Qt::Key_F3:
            if (SearchFilesBtn->isVisible() && SearchFilesBtn->isEnabled()) SearchFilesBtnClick();
            return;
        case Qt::Key_F5:
            if (OpenFileNameBtn->isEnabled()) SetComboBoxText(false);
            return;
        case Qt::Key_F10:
            if (ReferBtn->isEnabled()) SetComboBoxText(true);
            return;
        case Qt::Key_F8: ViewFileBtnClick(); return;
        case Qt::Key_F9: ViewFolderBtnClick(); return;
        case Qt::Key_F11: ViewFile_Set_BtnClick(); return;
        case Qt::Key_F12: ViewFolder_Set_BtnClick(); return;
        default: break;
        }
    }
    TDlgForm::keyPressEvent(Event);
}

// Needs a name but not an existing file, since the folder is taken from the text. A relative name
// is resolved against the current directory.
void TOpenSerialFilesForm::ViewFolder_Set_BtnClick() {
    ReportErrors(kUnit, "ViewFolder_Set_BtnClick", this, [&] {
        const QString name = AddFileNameComboBox->currentText();
        if (name.isEmpty()) {
            info(QStringLiteral("[追加ファイル名]コンボボックスに\r\nファイル名が指定されていません。"), AddFileNameComboBox);
            return;
        }
        if (TEditorMainForm* main = EditorMainForm()) main->ViewFolder(QFileInfo(name).absolutePath());
    });
}

// Replaces name, encoding and line ends of the current row with those of the add page; its check
// mark and position stay. The missing row is reported only after the name has passed its tests.
void TOpenSerialFilesForm::Change() {
    ReportErrors(kUnit, "Change", this, [&] {
        const QString name = AddFileNameComboBox->currentText();
        if (name.isEmpty()) {
            info(QStringLiteral("追加ファイル名が設定されていません。"), AddFileNameComboBox);
            return;
        }
        QTreeWidgetItem* current = OpenFilesListView->currentItem();
        // A row may keep its own name.
        const bool own = current && current->text(colFileName) == name;
        // Leaving out the row's own name lets the user keep the file and change just its encoding
        // or line ends while duplicates are forbidden.
        if (!CanDuplicateCheck->isChecked() && !own && duplicateRefused(name)) return;
        if (!CanOpenFile_Msg(name, true, this)) return;
        if (noCurrentRow()) return;
        const TCharacterCodeType code = AddCode(this, AddCharCodeComboBox, name == AutoCharCodeName ? AutoCharCode : ccAuto, name);
        SetOpenFileInfo(current, name, code, AddLineEndSet());
        AddList_ComboBox(name, AddFileNameComboBox, false, true);
    });
}

void TOpenSerialFilesForm::Delete() {
    ReportErrors(kUnit, "Delete", this, [&] {
        if (OpenFilesListView->topLevelItemCount() == 0 || noCurrentRow()) return;
        if (ConfirmDelete &&
            MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        const int at = OpenFilesListView->indexOfTopLevelItem(OpenFilesListView->currentItem());
        // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
        delete OpenFilesListView->takeTopLevelItem(at);
        const int n = OpenFilesListView->topLevelItemCount();
        // The row that moved up into the gap becomes current. After removing index 4 of five rows,
        // four are left and min(4, 3) selects the new last one.
        if (n > 0) OpenFilesListView->setCurrentItem(OpenFilesListView->topLevelItem(std::min(at, n - 1)));
        Renumber();
        // With the representative encoding on automatic it comes from the first row, so it must be
        // worked out again once that row is gone.
        if (at == 0 && UseCharCodeComboBox->currentIndex() == 0) UseCharCodeComboBoxChange();
    });
}

// Keeps one row for each name, the topmost when Upper is set and otherwise the lowest, and returns
// how many were removed. The rows a, b, a, a become a, b in the first case and b, a in the second,
// with 2 removed both times. Encoding and check mark are not compared, so the settings of the
// removed rows are lost.
int32_t TOpenSerialFilesForm::DeleteDuplicateLines_Did(bool Upper) {
    int32_t deleted = 0;
    QTreeWidget* list = OpenFilesListView;
    if (Upper) {
        // Going upwards means that a removal does not shift the rows still to be visited. Row 0
        // cannot have an earlier twin and is left out.
        for (int i = list->topLevelItemCount() - 1; i >= 1; --i) {
            if (GetOpenFilesListViewIndex(list->topLevelItem(i)->text(colFileName), true) < i) {
                delete list->takeTopLevelItem(i);
                ++deleted;
            }
        }
    } else {
        for (int i = 0; i < list->topLevelItemCount();) {
            if (GetOpenFilesListViewIndex(list->topLevelItem(i)->text(colFileName), false) > i) {
                // The next row slides into position i, so i moves on only when nothing was
                // removed.
                delete list->takeTopLevelItem(i);
                ++deleted;
            } else {
                ++i;
            }
        }
    }
    Renumber();
    return deleted;
}

void TOpenSerialFilesForm::DeleteDuplicateLines(bool Upper) {
    ReportErrors(kUnit, "DeleteDuplicateLines", this, [&] {
        if (OpenFilesListView->topLevelItemCount() == 0 || noCurrentRow()) return;
        const QString kind = Upper ? QStringLiteral("上方優先") : QStringLiteral("下方優先");
        if (MessageDlgCenterPos(QStringLiteral("重複行削除：") + kind + QStringLiteral("\r\n\r\n　実行しますか？"),
                                mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        // The position is remembered and not the item, because the current row may itself be one
        // of those deleted. It is clamped afterwards, as the list may have become shorter than
        // that.
        const int remembered = OpenFilesListView->indexOfTopLevelItem(OpenFilesListView->currentItem());
        const int before = OpenFilesListView->topLevelItemCount();
        const int deleted = DeleteDuplicateLines_Did(Upper);
        const int after = OpenFilesListView->topLevelItemCount();
        if (after > 0)
            OpenFilesListView->setCurrentItem(OpenFilesListView->topLevelItem(std::clamp(remembered, 0, after - 1)));
        auto count = [](int n) {
            QString s;
            AddCommaToNumber(QString::number(n), s);
            // Pads the figure on the left to five characters, so 12 is preceded by three spaces
            // and the numbers in the message line up at the right.
            return s.rightJustified(5, u' ');
        };
        MessageDlgCenterPos(QStringLiteral("[重複行削除：") + kind + QStringLiteral("]\r\n\r\n　　実行前の行数： ") +
                                count(before) + QStringLiteral(" 行　\r\n　削除した重複行： ") + count(deleted) +
                                QStringLiteral(" 行　\r\n　　　現在の行数： ") + count(after) + QStringLiteral(" 行　"),
                            mtInformation, mbOKOnly, mbOK, this);
    });
}

// Moves the current row up by one place; on the first row it does nothing.
void TOpenSerialFilesForm::Up() {
    ReportErrors(kUnit, "Up", this, [&] {
        if (noCurrentRow()) return;
        const int at = OpenFilesListView->indexOfTopLevelItem(OpenFilesListView->currentItem());
        if (at <= 0) return;
        // The item itself is moved, so its columns and check mark go with it. Taking it out ends
        // its role as current row, which is why it is made current again.
        QTreeWidgetItem* row = OpenFilesListView->takeTopLevelItem(at);
        OpenFilesListView->insertTopLevelItem(at - 1, row);
        OpenFilesListView->setCurrentItem(row);
        Renumber();
        // From index 1 the row has just become the first and now decides the automatic encoding.
        if (at == 1 && UseCharCodeComboBox->currentIndex() == 0) UseCharCodeComboBoxChange();
    });
}

// Moves the current row down by one place; on the last row it does nothing.
void TOpenSerialFilesForm::Down() {
    ReportErrors(kUnit, "Down", this, [&] {
        if (noCurrentRow()) return;
        const int at = OpenFilesListView->indexOfTopLevelItem(OpenFilesListView->currentItem());
        if (at + 1 >= OpenFilesListView->topLevelItemCount()) return;
        QTreeWidgetItem* row = OpenFilesListView->takeTopLevelItem(at);
        OpenFilesListView->insertTopLevelItem(at + 1, row);
        OpenFilesListView->setCurrentItem(row);
        Renumber();
        // From index 0 the row has given up the first place, so its successor now decides the
        // automatic encoding.
        if (at == 0 && UseCharCodeComboBox->currentIndex() == 0) UseCharCodeComboBoxChange();
    });
}

// Moves the selected rows, in their present order, to stand before row Before; -1 or a position
// past the end puts them last. Example: in A B C D E with B and D selected and Before 4, the rest
// is A C E, E is then at 2, and the result is A C B D E.
void TOpenSerialFilesForm::MoveSelectedRows(int Before) {
    QTreeWidget* list = OpenFilesListView;
    const int n = list->topLevelItemCount();
    // A drop on a selected row goes before the first unselected row after it.
    while (Before >= 0 && Before < n && list->topLevelItem(Before)->isSelected()) ++Before;
    // The target is kept as an item, because its index changes as selected rows above it are taken
    // out. It is not selected itself, so it stays in the list.
    QTreeWidgetItem* anchor = Before >= 0 && Before < n ? list->topLevelItem(Before) : nullptr;
    std::vector<QTreeWidgetItem*> moving;
    // Rows are taken from the bottom up so that the indexes still to come stay valid, and each is
    // put at the front of moving, which restores their order from top to bottom.
    for (int i = n - 1; i >= 0; --i)
        if (list->topLevelItem(i)->isSelected()) moving.insert(moving.begin(), list->takeTopLevelItem(i));
    int at = anchor ? list->indexOfTopLevelItem(anchor) : list->topLevelItemCount();
    for (QTreeWidgetItem* row : moving) {
        list->insertTopLevelItem(at++, row);
        // A row loses its selection when it is taken out; selecting it again lets the user go on
        // moving the same group.
        row->setSelected(true);
    }
    Renumber();
}

// The items that work on the list's rows are offered only when there are rows to work on: the
// check mark and the line-end fix need selected rows, the deletions and the encoding fix a current
// row, the selection of all rows any row.
void TOpenSerialFilesForm::OpenFilesPopupMenuPopup() {
    ConfirmDeletePopItem->setChecked(ConfirmDelete);
    const bool rows = OpenFilesListView->topLevelItemCount() > 0;
    const bool current = rows && OpenFilesListView->currentItem();
    const bool selected = rows && !OpenFilesListView->selectedItems().isEmpty();
    // The keys are the object names given to the entries in the constructor; renaming one there
    // means renaming it here.
    SetMenuItemsEnabled(OpenFilesPopupMenu, {
        {"SelectAllPopItem", rows},
        {"CheckPopItem", selected},
        {"DeletePopItem", current},
        {"DeleteSelectPopItem", current},
        {"DeleteDuplicateUpperPopItem", current},
        {"DeleteDuplicateLowerPopItem", current},
        {"ModifySelectCharCodePopItem", current},
        {"ModifySelectLineEndCodePopItem", selected},
    });
}

// The new mark depends on the previous call and not on the rows: one press ticks the whole
// selection, the next clears whatever is selected then. Rows with mixed marks therefore become
// uniform.
void TOpenSerialFilesForm::CheckSelectItems() {
    DidCheck = !DidCheck;
    for (QTreeWidgetItem* row : OpenFilesListView->selectedItems())
        row->setCheckState(colNo, DidCheck ? Qt::Checked : Qt::Unchecked);
}

// Writes the line-end rule of the add page into the selected rows. Names, encodings and check
// marks stay, and an empty selection changes nothing.
void TOpenSerialFilesForm::ModifySelectLineEndCode() {
    ReportErrors(kUnit, "ModifySelectLineEndCode", this, [&] {
        for (QTreeWidgetItem* row : OpenFilesListView->selectedItems()) SetLineEndColumns(row, AddLineEndSet());
    });
}

// Deletes the selected rows, which need not include the current one, although a current row is
// required to start.
void TOpenSerialFilesForm::DeleteSelect() {
    ReportErrors(kUnit, "DeleteSelect", this, [&] {
        if (OpenFilesListView->topLevelItemCount() == 0 || noCurrentRow()) return;
        OpenFilesListView->scrollToItem(OpenFilesListView->currentItem());
        if (ConfirmDelete && MessageDlgCenterPos(QStringLiteral("選択行を削除しますか？"), mtConfirmation, mbYesNo,
                                                 mbYes, this) != mrYes)
            return;
        int first = -1;
        // The loop runs upwards, so first ends as the lowest deleted index. With rows 1 and 3 of
        // five removed, first is 1, three rows are left and the new row 1 becomes current. If
        // nothing was selected it stays -1 and the current row is kept.
        for (int i = OpenFilesListView->topLevelItemCount() - 1; i >= 0; --i) {
            if (!OpenFilesListView->topLevelItem(i)->isSelected()) continue;
            delete OpenFilesListView->takeTopLevelItem(i);
            first = i;
        }
        Renumber();
        const int n = OpenFilesListView->topLevelItemCount();
        if (n > 0 && first >= 0) OpenFilesListView->setCurrentItem(OpenFilesListView->topLevelItem(std::min(first, n - 1)));
        // The first row was among those deleted, so the automatic encoding has to be taken from
        // the new first row, or reset when the list is empty.
        if (first == 0 && UseCharCodeComboBox->currentIndex() == 0) UseCharCodeComboBoxChange();
        // The form is the context object of the timer, so the message is dropped if the form is
        // destroyed within the half second.
        QTimer::singleShot(500, this, [this] {
            MessageDlgCenterPos(QStringLiteral("「選択削除」は終了しました。"), mtInformation, mbOKOnly, mbOK, this);
        });
    });
}

// Detects the encoding of the file on the add page and offers it as the automatic entry. An empty
// name or a missing file is passed over silently. A file that cannot be read or is binary is
// reported, and the earlier detection then remains as it was.
void TOpenSerialFilesForm::SetCharCode() {
    ReportErrors(kUnit, "SetCharCode", this, [&] {
        const QString name = AddFileNameComboBox->currentText();
        if (name.isEmpty() || !QFileInfo(name).isFile()) return;
        const TCharacterCodeType code = GetFileCharCode(name);
        if (code == ccNone) {
            info(GetMsg_Dir_FileName(name) + QStringLiteral("\r\nは今アクセスすることはできません。"), nullptr);
            return;
        }
        if (code == ccBinary) {
            info(GetMsg_Dir_FileName(name) +
                     QStringLiteral("\r\nはバイナリファイルです。\r\n\r\nミレザエディタはバイナリファイルを扱うことはできません。"),
                 nullptr);
            return;
        }
        // Code and name are stored as a pair: Add, Change and the preview use the code only while
        // the box still shows this very name.
        AutoCharCode = code;
        AutoCharCodeName = name;
        AddCharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + CodeName(code));
        // Selecting the entry by code does not emit activated, so the detected value stored just
        // above is not overwritten by the box's own handler.
        AddCharCodeComboBox->setCurrentIndex(0);
        SetLineEndLabels();
    });
}

// Copies a row to the add page so that it can be altered there and written back with Change. If
// the position has no row, or the file is no longer on disk, the page keeps what it showed.
void TOpenSerialFilesForm::SetInfo(int Index) {
    ReportErrors(kUnit, "SetInfo", this, [&] {
        const QTreeWidgetItem* row = OpenFilesListView->topLevelItem(Index);
        if (!row) return;
        const QString name = row->text(colFileName);
        if (!QFileInfo(name).isFile()) return;
        AddFileNameComboBox->setEditText(name);
        const TCharacterCodeType code =
            TCharacterCodeType(std::clamp(ToInt(row->text(colCCNo), 0), 0, int(ccBinary)));
        // The code of the row is remembered, not the detected one, so Change without further edits
        // writes the same encoding back.
        AutoCharCode = code;
        AutoCharCodeName = name;
        const TCharacterCodeType detected = GetFileCharCode(name);
        AddCharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + CodeName(detected));
        // The automatic entry shows what detection says, but it is selected only when that agrees
        // with the row. If the row says UTF-8 and detection says Shift_JIS, the entry reads
        // Shift_JIS and the box is set to UTF-8.
        AddCharCodeComboBox->setCurrentIndex(detected == code ? 0 : GetCharCodeIndex(code, true));
        const int32_t set = ToInt(row->text(colLECSet), -1);
        // setChecked does not emit clicked, so the handler that repaints the labels does not run
        // and both cases below set them directly.
        LineEndCode_InvalidCheck->setChecked(set == -10);
        if (set == -10)
            SetLineEndCodeTypes_Invalid(LineEndCodeBtn, LineEndCodeCRLF_Label, LineEndCodeCR_Label, LineEndCodeLF_Label);
        else
            SetLineEndCodeTypes_Valid(code, set, LineEndCodeBtn, LineEndCodeCRLF_Label, LineEndCodeCR_Label,
                                      LineEndCodeLF_Label);
    });
}

// Used after a settings file has been loaded: makes sure some row is current, if there is one, and
// shows it on the add page.
void TOpenSerialFilesForm::SetInfo_Current() {
    if (QTreeWidgetItem* first = OpenFilesListView->topLevelItem(0); first && !OpenFilesListView->currentItem())
        OpenFilesListView->setCurrentItem(first);
    if (QTreeWidgetItem* row = OpenFilesListView->currentItem()) SetInfo(OpenFilesListView->indexOfTopLevelItem(row));
}

// Page 1 is the add page. Without a current row the page still comes to the front, but its fields
// stay as they are.
void TOpenSerialFilesForm::SetInfo_ItemIndex() {
    PageControl->setCurrentIndex(1);
    if (QTreeWidgetItem* row = OpenFilesListView->currentItem()) SetInfo(OpenFilesListView->indexOfTopLevelItem(row));
}

// Asks for an encoding, with that of the current row as the starting value, and writes it to the
// selected rows. The current row is altered only if it is selected as well. Line-end columns are
// not touched.
void TOpenSerialFilesForm::ModifySelectCharCode() {
    ReportErrors(kUnit, "ModifySelectCharCode", this, [&] {
        const QTreeWidgetItem* focused = OpenFilesListView->currentItem();
        if (OpenFilesListView->topLevelItemCount() == 0 || !focused) return;
        const TCharacterCodeType current =
            TCharacterCodeType(std::clamp(ToInt(focused->text(colCCNo), 0), 0, int(ccBinary)));
        const TCharacterCodeType code = SelectCharCode(current, this);
        // These three values cannot stand as the encoding of a row, so they end the change before
        // any row is written.
        if (code == ccNone || code == ccAuto || code == ccBinary) return;
        for (QTreeWidgetItem* row : OpenFilesListView->selectedItems()) {
            row->setText(colCharCode, CodeName(code));
            row->setText(colCCNo, QString::number(int(code)));
        }
        // The first row may have been among those altered, so the automatic encoding is worked out
        // again without testing for that.
        if (UseCharCodeComboBox->currentIndex() == 0) UseCharCodeComboBoxChange();
    });
}

// Shows what the current line-end set means for the add page. It goes by the representative
// encoding, UseCharCode, so it has to run again when that changes, as UseCharCodeComboBoxChange
// does.
void TOpenSerialFilesForm::SetLineEndLabels() {
    SetLineEndCodeTypes(UseCharCode, UseLineEndCodeSet, LineEndCode_InvalidCheck, LineEndCodeBtn, LineEndCodeCRLF_Label,
                        LineEndCodeCR_Label, LineEndCodeLF_Label);
}

void TOpenSerialFilesForm::LineEndCodeBtnClick() {
    const QString name = AddFileNameComboBox->currentText();
    if (IsFileNameNothing(name, true, this)) {
        // Brings the add page to the front first, since the box cannot take the focus on a hidden
        // page.
        PageControl->setCurrentIndex(1);
        AddFileNameComboBox->setFocus();
        return;
    }
    if (!CanOpenFile_Msg(name, true, this)) return;
    LineEndCodeSetDatas().TempLineEndCodeSetShowType = lecssOpenFileSerial;
    LineEndCodeSetDatas().TempStandardForm_LineEndCodeSet = this;
    // The returned set is kept in UseLineEndCodeSet, from where AddLineEndSet gives it to rows
    // added or changed later. Rows already in the list keep their own set until they are changed.
    UseLineEndCodeSet = GetLineEndCodeTypes(this, UseCharCode, UseLineEndCodeSet, LineEndCodeCRLF_Label,
                                            LineEndCodeCR_Label, LineEndCodeLF_Label, false);
}

// Serves both browse buttons. Add selects the box, the check box and the registry path, and also
// asks for a readable file: a file to be joined must be openable, while the representative name is
// just a name for the result.
void TOpenSerialFilesForm::SetComboBoxText(bool Add) {
    ReportErrors(kUnit, "SetComboBoxText", this, [&] {
        const QString reg = Add ? QStringLiteral("OpenSerialFile_Add\\") : QStringLiteral("OpenSerialFile_Title\\");
        QCheckBox* ref = Add ? RefFolder_AddCheck : RefFolderCheck;
        // "フォルダ指定く": the folder the user picks from those files were opened from.
        QString dir;
        // Unticked, dir stays empty and AskOpenFileName falls back to the folder stored under its
        // own path.
        if (ref->isChecked())
            if (TEditorMainForm* main = EditorMainForm()) main->Set_OpenDir(dir);
        const QString chosen = AskOpenFileName(
            this,
            GetCaption(Add ? QStringLiteral("追加するファイル名を選択してください")
                           : QStringLiteral("代表ファイル名の参考にしてください")),
            reg, dir, Add);
        if (chosen.isEmpty()) return;
        QComboBox* box = Add ? AddFileNameComboBox : OpenFileNameComboBox;
        box->setEditText(chosen);
        if (Add) {
            AddList_ComboBox(chosen, AddFileNameComboBox, false, true);
            // Setting the text by code does not emit activated, so detection has to be started
            // here.
            SetCharCode();
        }
    });
}

// ---------------------------------------------------------------- open

void TOpenSerialFilesForm::UseCharCodeComboBoxChange() {
    // Works out the representative encoding and whatever depends on it. An explicit choice wins;
    // on automatic the first row of the list decides, checked or not; with an empty list it stays
    // ccAuto. Exec later settles the value once more through SetSerialFilesCharCode, which looks
    // at checked rows only.
    const int item = UseCharCodeComboBox->currentIndex();
    UseCharCode = item <= 0 ? ccAuto : GetCharCodeFromIndex(item, true);
    if (item > 0) {
        CharCode_Label->setText(UseCharCodeComboBox->currentText());
    } else if (OpenFilesListView->topLevelItemCount() > 0 &&
               !OpenFilesListView->topLevelItem(0)->text(colCCNo).isEmpty()) {
        UseCharCode = TCharacterCodeType(std::clamp(ToInt(OpenFilesListView->topLevelItem(0)->text(colCCNo), 0), 0,
                                                    int(ccBinary)));
        CharCode_Label->setText(CodeName(UseCharCode));
    } else {
        CharCode_Label->setText(QStringLiteral("自動判別"));
    }
    QString name;
    // Shows the line end that goes with this encoding. Execute uses the same rule when the
    // automatic setting for the whole list is chosen, so label and outcome agree.
    GetLineEndCodeTypeName(GetLineEndCodeTypeFrom(UseCharCode), name);
    LineEndCodeAuto_Label->setText(name);
    SetLineEndLabels();
    UseLineEndCodeComboBox->setItemText(2, QStringLiteral("一括設定 ： すべて → 自動 ： ") + name);
    // Comes last because the work file's encoding is derived from the UseCharCode set above.
    SetWorkFileCharCode();
}

// Depends on two boxes and on UseCharCode, so it is called when the UTF-8 box is clicked and
// whenever the representative encoding is worked out.
void TOpenSerialFilesForm::SetWorkFileCharCode() {
    WorkFileCharCode = GetWorkFileCharCode(WF_CharCodeComboBox, UseCharCode, EncodeUTF8Check->isChecked());
}

// Tells whether opening or searching may go ahead. A search needs no representative name, so
// Search skips the tests on it and looks at the list alone. The result turns true on the last
// line, so an early return means refusal.
bool TOpenSerialFilesForm::Check(bool Search) {
    bool result = false;
    ReportErrors(kUnit, "Check", this, [&] {
        if (!Search) {
            const QString name = OpenFileNameComboBox->currentText();
            if (name.isEmpty()) {
                info(QStringLiteral("代表ファイル名が設定されていません。"), OpenFileNameComboBox);
                return;
            }
            if (IsFileUsing(name, false)) return;
            if (TEditorMainForm* main = EditorMainForm(); main && main->IsOpeningByOtherApp_Msg_Open(name, false))
                return;
            // The character count is tested only when the user has asked for a fixed one.
            if (WF_CharNumDefineCheck->isChecked() && !CheckWF_CharNum(WF_CharNumComboBox, this)) return;
        }
        if (OpenFilesListView->topLevelItemCount() == 0) {
            info(kNoFiles, AddFileNameComboBox);
            return;
        }
        QString previous;
        for (int i = 0; i < OpenFilesListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = OpenFilesListView->topLevelItem(i);
            // Skips a name equal to the checked row before it, so neighbouring duplicates are
            // tested once. The order a, a, b, a still tests a twice.
            if (row->checkState(colNo) != Qt::Checked || row->text(colFileName) == previous) continue;
            previous = row->text(colFileName);
            if (IsFileUsing(previous, false)) return;
        }
        // Histories and settings are stored as soon as the tests pass. They are therefore kept
        // even if the user backs out of a later question in Exec.
        AddList_ComboBox(OpenFileNameComboBox->currentText(), OpenFileNameComboBox, false, true);
        for (const auto& [box, file] : Histories())
            SaveTextComboBox(box, GetComboBoxListDir() + file);
        RegisWrite();
        result = true;
    });
    return result;
}

// Pairs each box with the file that holds its history. Loading and saving go through this list,
// but the list-edit buttons in the constructor spell the same file names again, so the two places
// must be kept in step.
std::vector<std::pair<QComboBox*, QString>> TOpenSerialFilesForm::Histories() const {
    return {{OpenFileNameComboBox, QStringLiteral("FOS_OpenFileNameComboBox.cbl")},
            {AddFileNameComboBox, QStringLiteral("FOS_AddFileNameComboBox.cbl")},
            {WF_CharNumComboBox, QStringLiteral("FOS_WF_CharNumComboBox.cbl")}};
}

// Fixes the encoding for the opening itself. On automatic it takes the first checked row that has
// an encoding number, as unchecked rows are not opened: with an unchecked Shift_JIS row above a
// checked UTF-8 row the result is UTF-8. If no row qualifies it stays ccAuto.
void TOpenSerialFilesForm::SetSerialFilesCharCode() {
    const int item = UseCharCodeComboBox->currentIndex();
    SerialFilesCharCode = item <= 0 ? ccAuto : GetCharCodeFromIndex(item, true);
    if (SerialFilesCharCode == ccAuto) {
        for (int i = 0; i < OpenFilesListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = OpenFilesListView->topLevelItem(i);
            if (row->checkState(colNo) != Qt::Checked || row->text(colCCNo).isEmpty()) continue;
            SerialFilesCharCode = TCharacterCodeType(std::clamp(ToInt(row->text(colCCNo), 0), 0, int(ccBinary)));
            break;
        }
    }
    // The value may differ from the one shown so far, which came from the first row regardless of
    // its mark. It replaces UseCharCode, is published for the editors, and the work file's
    // encoding is derived from it anew.
    UseCharCode = SerialFilesCharCode;
    EditorsDatas().SerialFilesCharCode = SerialFilesCharCode;
    SetWorkFileCharCode();
}

// Returns true when opening may go on. If the representative name clashes with an open document or
// existing work files, the user is asked what to do, and the answer is left in IsOpened,
// OpenFileAnotherName or DoCloseBeforeOpenType.
bool TOpenSerialFilesForm::sameFileStep() {
    const QString name = OpenFileNameComboBox->currentText();
    // Once the user has chosen another name, the clash is tested by the second function, and a
    // further clash is not asked about again: the focus simply goes back to the name.
    const uint8_t kind = OpenFileAnotherName ? GetUsingTypeB(name, this) : GetUsingTypeA(name, this);
    if (kind == 0) return true;
    if (OpenFileAnotherName) {
        PageControl->setCurrentIndex(0);
        OpenFileNameComboBox->setFocus();
        return false;
    }
    // 3 means do nothing. It stands for a question that was cancelled as well as for that answer.
    uint8_t answer = 3;
    bool answered = false;
    try {
        OpenSameFileDatas().TempOpenSameFileShowType = osfsFileOpenSerial;
        // The shared fields and the form's own fields are filled before exec(), because the
        // question reads the shared ones when it is shown.
        OpenSameFileDatas().TempStandardForm_OpenSameFile = this;
        TOpenSameFileForm form(this);
        form.setWindowTitle(GetCaption(QStringLiteral("複数ファイルをつなげて開く")));
        form.OpenFileName = name;
        form.OriginalOpenFileName = name;
        form.OpenType = kind;
        form.SetCaption_Width();
        form.DialogParent = this;
        // The document gets a name of its own, so the question must accept its answers even if no
        // file of that name is on disk. The flag is shared with other callers and is cleared on
        // the normal path and in the handler below.
        OpenSameFileDatas().UseVirtualFileName = true;
        form.exec();
        OpenSameFileDatas().UseVirtualFileName = false;
        answered = form.OpenSameFileResult;
        if (answered) answer = form.OpenSameFileType;
    } catch (const std::exception& e) {
        OpenSameFileDatas().UseVirtualFileName = false;
        Message_Error(QStringLiteral("OpenSerialFilesF -> Exec:1\r\n") + ExceptionMessage(e), this);
        return false;
    }
    switch (answered ? answer : 3) {
    // The document exists already and is to be used as it is, so Exec no longer asks about missing
    // source files.
    case 0: IsOpened = true; return true;
    case 1:
        // The dialog stays open with a new caption, and the flag steers the next press of OK to
        // the other clash test.
        OpenFileAnotherName = true;
        TempCaption = QStringLiteral("複数ファイルをつなげて開く：他の名前に変えてください");
        setWindowTitle(GetCaption(TempCaption));
        PageControl->setCurrentIndex(0);
        OpenFileNameComboBox->setFocus();
        return false;
    case 2: ShellDatas().DoCloseBeforeOpenType = 1; return true;
    default: return false;
    }
}

// Runs the opening steps in a fixed order: input tests, name clash, missing files, then the result
// fields. Those fields are filled after the last question, so a refusal on the way leaves the
// dialog open without OpenSerialFilesResult being set to true.
void TOpenSerialFilesForm::Exec() {
    ReportErrors(kUnit, "Exec", this, [&] {
        if (!Check(false)) return;
        // The representative name may be open in a window here or kept as work files.
        if (!EditorsDatas().FileInserting && !sameFileStep()) return;
        if (!IsOpened) {
            for (int i = 0; i < OpenFilesListView->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* row = OpenFilesListView->topLevelItem(i);
                const QString name = row->text(colFileName);
                // Looks for checked rows whose file has gone. Yes only moves on to the next one;
                // the row stays in the list, and Execute leaves it out by the same test.
                if (row->checkState(colNo) != Qt::Checked || QFileInfo(name).isFile()) continue;
                const QString msg = GetMsg_Dir_FileName(name) +
                                    QStringLiteral("\r\nは外部ファイルが存在しません。\r\nこのファイルを除いてこのまま続けますか？"
                                                   "\r\n\r\n[はい] ならば、\r\n    続けるます。\r\n\r\n[いいえ] ならば、\r\n    中止します。");
                if (MessageDlgCenterPos(msg, mtConfirmation, mbYesNo, mbYes, this) != mrYes) {
                    OpenSerialFilesResult = false;
                    return;
                }
            }
        }
        ShellDatas().CurrentChildCompress = CompressCheck->isChecked();
        IsReadOnly = ReadOnlyCheck->isChecked();
        // Has to come before Execute is used, which derives the automatic line-end setting from
        // the UseCharCode fixed here.
        SetSerialFilesCharCode();
        ResultCtrlCodeSet = GetCtrlCodeSet(CtrlCode_0_Check->isChecked(), CtrlCode_1_Check->isChecked());
        bool ok = false;
        const int32_t n = WF_CharNumComboBox->currentText().toInt(&ok);
        // A text that is not a number falls back to the program-wide length; 2048 in the box gives
        // 2048.
        ResultWF_CharNum = ok ? n : MirezaDatas().AlwaysUseStrMassLength;
        ResultWF_CharNumDefine = WF_CharNumDefineCheck->isChecked();
        OpenSerialFilesResult = true;
        accept();
    });
}

// Also called from RegisRead, because setChecked does not emit the clicked signal this is
// connected to.
void TOpenSerialFilesForm::WF_CharNumDefineCheckClick() {
    SetWF_CharNumControls(WF_CharNumDefineCheck, WF_CharNumComboBox, WF_CharNumListEditBtn);
}

// Fills List, in row order, with the checked rows whose file exists; this order is the order of
// joining. List is emptied first, so it may be used again, and it stays empty when no row
// qualifies.
void TOpenSerialFilesForm::Execute(std::vector<TSerialFilesListInfo>& List) {
    ReportErrors(kUnit, "Execute", this, [&] {
        List.clear();
        // 111, 222 and 333 turn line ends into CRLF, CR and LF throughout, as the fixed choices 3
        // to 5 show. If the representative encoding goes with LF, the automatic choice gives 333.
        int32_t autoSet = 111;
        switch (GetLineEndCodeTypeFrom(UseCharCode)) {
        case leCR: autoSet = 222; break;
        case leLF: autoSet = 333; break;
        default: break;
        }
        const int item = UseLineEndCodeComboBox->currentIndex();
        for (int i = 0; i < OpenFilesListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = OpenFilesListView->topLevelItem(i);
            const QString name = row->text(colFileName);
            if (row->checkState(colNo) != Qt::Checked || !QFileInfo(name).isFile()) continue;
            // Stays -10 for item 0, where individual settings are switched off. Item 1 takes the
            // number from the row, with -1 for one that cannot be read.
            int32_t set = -10;
            switch (item) {
            case 1: set = ToInt(row->text(colLECSet), -1); break;
            case 2: set = autoSet; break;
            case 3: set = 111; break;
            case 4: set = 222; break;
            case 5: set = 333; break;
            default: break;
            }
            const int code = std::clamp(ToInt(row->text(colCCNo), 0), 0, int(ccBinary));
            List.push_back({name, TCharacterCodeType(code), set});
        }
    });
}

// ---------------------------------------------------------------- settings

void TOpenSerialFilesForm::RegisRead() {
    // Restores the dialog from the registry. If the key cannot be opened, the values set in the
    // constructor remain.
    ReportErrors(kUnit, "RegisRead", this, [&] {
        TRegistry* reg = AppRegistry();
        // The last character of the path is cut off. RegisWrite and RegisWriteA build the key in
        // the same way, and the three must agree or the settings are not found again.
        if (!reg || !reg->OpenKey(SelfRegPath_Common.chopped(1), true)) return;
        QString s;
        StringNameRead(QStringLiteral("OpenFileName"), QString(), s);
        OpenFileNameComboBox->setEditText(s);
        const int32_t item = IntegerRead(QStringLiteral("UseCharCode"), 0);
        // The stored position may come from a list with more entries, so a position outside the
        // box falls back to automatic.
        UseCharCodeComboBox->setCurrentIndex(item >= 0 && item < UseCharCodeComboBox->count() ? item : 0);
        StringNameRead(QStringLiteral("WF_CharNum"), QString::number(MirezaDatas().AlwaysUseStrMassLength), s);
        WF_CharNumComboBox->setEditText(s);
        WF_CharNumDefineCheck->setChecked(BoolRead(QStringLiteral("WF_CharNumDefine"), false));
        WF_CharNumDefineCheckClick();
        WF_CharCodeComboBox->setCurrentIndex(std::clamp(IntegerRead(QStringLiteral("WorkFileCharCode"), 0), 0, 3));
        EncodeUTF8Check->setChecked(BoolRead(QStringLiteral("EncodeUTF8"), false));
        CompressCheck->setChecked(BoolRead(QStringLiteral("Compress"), false));
        ReadOnlyCheck->setChecked(BoolRead(QStringLiteral("ReadOnly"), false));
        RefFolderCheck->setChecked(BoolRead(QStringLiteral("RefFolder"), false));
        RefFolder_AddCheck->setChecked(BoolRead(QStringLiteral("RefFolder_Add"), false));
        CanDuplicateCheck->setChecked(BoolRead(QStringLiteral("CanDuplicate"), false));
        ConfirmDelete = BoolRead(QStringLiteral("ConfirmDelete"), true);
        // Setting the text also brings the stepper into line through textChanged.
        StartNumEdit->setText(QString::number(IntegerRead(QStringLiteral("StartNum"), 0)));
        ContinueCheck->setChecked(BoolRead(QStringLiteral("Continue"), false));
        SaveWhenClosingCheck->setChecked(BoolRead(QStringLiteral("SaveWhenClosing"), true));
        const int32_t lineEnd = IntegerRead(QStringLiteral("UseLineEndCode"), 0);
        UseLineEndCodeComboBox->setCurrentIndex(lineEnd >= 0 && lineEnd < 6 ? lineEnd : 0);
        UseLineEndCodeSet = IntegerRead(QStringLiteral("UseLineEndCodeSet"), -1);
        CtrlCode_0_Check->setChecked(BoolRead(QStringLiteral("CtrlCode_0"), true));
        CtrlCode_1_Check->setChecked(BoolRead(QStringLiteral("CtrlCode_1"), true));
        IsInvalidLineEndCode =
            BoolRead(QStringLiteral("IsInvalidLineEndCode"), plat::kDefaultIsInvalidLineEndCode);
        LineEndCode_InvalidCheck->setChecked(IsInvalidLineEndCode);
        OpenFilesListView->clear();
        const int32_t count = IntegerRead(QStringLiteral("Count"), 0);
        // The two arrays belong together by position and must match those in RegisWrite. The
        // number column is missing because Renumber rebuilds it.
        static const char* const suffixes[] = {"FileName", "CharCode", "CRLF", "CR", "LF", "CC-No", "LEC_Set"};
        static const int columns[] = {colFileName, colCharCode, colCRLF, colCR, colLF, colCCNo, colLECSet};
        // The stored count is not trusted beyond 100000, which bounds the loop for a damaged
        // entry.
        for (int32_t n = 1; n <= count && n <= 100000; ++n) {
            QStringList texts;
            for (const char* suffix : suffixes) {
                QString t;
                StringNameRead(QString::number(n) + u'_' + QLatin1String(suffix), QString(), t);
                // An empty value ends the row, and the test for seven texts then drops it as a
                // whole. With a count of 3 and no encoding number for row 2, rows 1 and 3 are
                // restored and numbered 1 and 2.
                if (t.isEmpty()) break;
                texts << t;
            }
            if (texts.size() != 7) continue;
            QTreeWidgetItem* row = appendRow(BoolRead(QString::number(n) + QStringLiteral("_Check"), true));
            for (int k = 0; k < 7; ++k) row->setText(columns[k], texts[k]);
        }
        // The column widths and the list's font as the user last left them.
        for (int c = 0; c < kKeptColumns; ++c) {
            const QString name = QStringLiteral("ColWidth_") + QString::number(c);
            // A column without a stored width keeps the one set in the constructor, and a width
            // outside 1 to 9999 is ignored in the same way.
            if (!reg->ValueExists(name)) continue;
            const int32_t width = IntegerRead(name, 0);
            if (width > 0 && width < 10000) OpenFilesListView->setColumnWidth(c, width);
        }
        StringNameRead(QStringLiteral("FontName"), QStringLiteral("ＭＳ Ｐゴシック"), s);
        const int32_t fontSize = IntegerRead(QStringLiteral("FontSize"), 10);
        QFont font = OpenFilesListView->font();
        font.setFamily(s);
        // Guards against a size the font cannot take; the list then keeps its present size and
        // only the family changes.
        if (fontSize > 0 && fontSize < 200) font.setPointSize(fontSize);
        OpenFilesListView->setFont(font);
        reg->CloseKey();
        // The box's own signal fired, if at all, before the rows were loaded, so the automatic
        // encoding has to be taken from the first row now.
        UseCharCodeComboBoxChange();
    });
}

// Writes the layout and the simple options each time the dialog closes, without deleting the key.
// The file list and the names stored earlier stay, so closing with the save box unticked does not
// lose the last stored list.
void TOpenSerialFilesForm::RegisWriteA() {
    ReportErrors(kUnit, "RegisWriteA", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg || !reg->OpenKey(SelfRegPath_Common.chopped(1), true)) return;
        reg->WriteInteger(QStringLiteral("WorkFileCharCode"), WF_CharCodeComboBox->currentIndex());
        reg->WriteBool(QStringLiteral("EncodeUTF8"), EncodeUTF8Check->isChecked());
        reg->WriteBool(QStringLiteral("RefFolder"), RefFolderCheck->isChecked());
        reg->WriteBool(QStringLiteral("RefFolder_Add"), RefFolder_AddCheck->isChecked());
        reg->WriteBool(QStringLiteral("Compress"), CompressCheck->isChecked());
        reg->WriteBool(QStringLiteral("ReadOnly"), ReadOnlyCheck->isChecked());
        reg->WriteBool(QStringLiteral("CanDuplicate"), CanDuplicateCheck->isChecked());
        reg->WriteBool(QStringLiteral("ConfirmDelete"), ConfirmDelete);
        reg->WriteInteger(QStringLiteral("StartNum"), ToInt(StartNumEdit->text(), 0));
        reg->WriteBool(QStringLiteral("Continue"), ContinueCheck->isChecked());
        // Stored here as well, since this is the one write that still happens when the box is
        // unticked.
        reg->WriteBool(QStringLiteral("SaveWhenClosing"), SaveWhenClosingCheck->isChecked());
        for (int c = 0; c < kKeptColumns; ++c)
            reg->WriteInteger(QStringLiteral("ColWidth_") + QString::number(c), OpenFilesListView->columnWidth(c));
        reg->WriteString(QStringLiteral("FontName"), OpenFilesListView->font().family());
        reg->WriteInteger(QStringLiteral("FontSize"), OpenFilesListView->font().pointSize());
        reg->CloseKey();
    });
}

// Stores the complete input, including the file list. Called from Check when opening goes ahead,
// and from done when saving on closing is ticked.
void TOpenSerialFilesForm::RegisWrite() {
    ReportErrors(kUnit, "RegisWrite", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        const QString key = SelfRegPath_Common.chopped(1);
        // Deleting the key first clears entries of a longer older list: after five rows, a list of
        // three would otherwise leave the values of rows 4 and 5 behind. It also removes the
        // column widths, the font and the folder options, which this method does not write;
        // RegisWriteA puts them back, so it has to run after this one.
        reg->DeleteKey(key);
        if (!reg->OpenKey(key, true)) return;
        reg->WriteString(QStringLiteral("OpenFileName"), OpenFileNameComboBox->currentText());
        reg->WriteString(QStringLiteral("WF_CharNum"), WF_CharNumComboBox->currentText());
        reg->WriteBool(QStringLiteral("WF_CharNumDefine"), WF_CharNumDefineCheck->isChecked());
        reg->WriteInteger(QStringLiteral("UseCharCode"), UseCharCodeComboBox->currentIndex());
        reg->WriteInteger(QStringLiteral("WorkFileCharCode"), WF_CharCodeComboBox->currentIndex());
        reg->WriteBool(QStringLiteral("EncodeUTF8"), EncodeUTF8Check->isChecked());
        reg->WriteBool(QStringLiteral("Compress"), CompressCheck->isChecked());
        reg->WriteBool(QStringLiteral("ReadOnly"), ReadOnlyCheck->isChecked());
        reg->WriteBool(QStringLiteral("CanDuplicate"), CanDuplicateCheck->isChecked());
        reg->WriteBool(QStringLiteral("ConfirmDelete"), ConfirmDelete);
        reg->WriteInteger(QStringLiteral("StartNum"), ToInt(StartNumEdit->text(), 0));
        reg->WriteBool(QStringLiteral("Continue"), ContinueCheck->isChecked());
        reg->WriteBool(QStringLiteral("SaveWhenClosing"), SaveWhenClosingCheck->isChecked());
        reg->WriteInteger(QStringLiteral("UseLineEndCode"), UseLineEndCodeComboBox->currentIndex());
        reg->WriteBool(QStringLiteral("CtrlCode_0"), CtrlCode_0_Check->isChecked());
        // A disabled box does not show the user's own choice, so it is not stored. As the key was
        // just deleted, the next start then reads the default, ticked.
        if (CtrlCode_1_Check->isEnabled()) reg->WriteBool(QStringLiteral("CtrlCode_1"), CtrlCode_1_Check->isChecked());
        reg->WriteBool(QStringLiteral("IsInvalidLineEndCode"), LineEndCode_InvalidCheck->isChecked());
        reg->WriteInteger(QStringLiteral("UseLineEndCodeSet"), UseLineEndCodeSet);
        const int count = OpenFilesListView->topLevelItemCount();
        reg->WriteInteger(QStringLiteral("Count"), count);
        static const char* const suffixes[] = {"FileName", "CharCode", "CRLF", "CR", "LF", "CC-No", "LEC_Set"};
        static const int columns[] = {colFileName, colCharCode, colCRLF, colCR, colLF, colCCNo, colLECSet};
        for (int i = 0; i < count; ++i) {
            const QTreeWidgetItem* row = OpenFilesListView->topLevelItem(i);
            // Rows are stored counting from 1, so row 0 of the list is written under names
            // beginning with 1_, as RegisRead expects.
            const QString n = QString::number(i + 1) + u'_';
            reg->WriteBool(n + QStringLiteral("Check"), row->checkState(colNo) == Qt::Checked);
            for (int k = 0; k < 7; ++k) reg->WriteString(n + QLatin1String(suffixes[k]), row->text(columns[k]));
        }
        reg->CloseKey();
    });
}

// Writes the settings to a file chosen by the user and returns true only if it got past the update
// at the end. Window layout, font and folder options are left out, as they belong to this computer
// and not to the list.
bool TOpenSerialFilesForm::SaveFileNames(const QString& FileName) {
    bool ok = false;
    ReportErrors(kUnit, "SaveFileNames", this, [&] {
        // The file's permissions are never changed: a read-only file is refused.
        if (QFileInfo::exists(FileName) && plat::IsReadOnlyFile(FileName)) {
            DoMessageBeep(0x30);
            MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) + QStringLiteral(" は書き込み禁止です。"), mtInformation,
                                mbOKOnly, mbOK, this);
            return;
        }
        TM_MemIniFile ini(FileName);
        ini.WriteString(kCommon, QStringLiteral("FileName"), OpenFileNameComboBox->currentText());
        ini.WriteBool(kCommon, QStringLiteral("Compress"), CompressCheck->isChecked());
        ini.WriteBool(kCommon, QStringLiteral("ReadOnly"), ReadOnlyCheck->isChecked());
        ini.WriteInteger(kCommon, QStringLiteral("StartNum"), ToInt(StartNumEdit->text(), 0));
        ini.WriteBool(kCommon, QStringLiteral("Continue"), ContinueCheck->isChecked());
        ini.WriteBool(kCommon, QStringLiteral("SaveWhenClosing"), SaveWhenClosingCheck->isChecked());
        ini.WriteInteger(kCommon, QStringLiteral("UseCharCode_ItemIndex"), UseCharCodeComboBox->currentIndex());
        ini.WriteInteger(kCommon, QStringLiteral("UseLineEndCode"), UseLineEndCodeComboBox->currentIndex());
        ini.WriteBool(kCommon, QStringLiteral("CtrlCode_0"), CtrlCode_0_Check->isChecked());
        if (CtrlCode_1_Check->isEnabled())
            ini.WriteBool(kCommon, QStringLiteral("CtrlCode_1"), CtrlCode_1_Check->isChecked());
        const int count = OpenFilesListView->topLevelItemCount();
        ini.WriteInteger(kCommon, QStringLiteral("FileListCount"), count);
        for (int i = 0; i < count; ++i) {
            const QTreeWidgetItem* row = OpenFilesListView->topLevelItem(i);
            const QString n = QString::number(i + 1) + u'_';
            // A row is stored as its mark, name and two numbers. The names of encoding and line
            // ends are not written, because LoadSerialFileNames builds them again from the
            // numbers.
            ini.WriteBool(kFileList, n + QStringLiteral("Check"), row->checkState(colNo) == Qt::Checked);
            ini.WriteString(kFileList, n + QStringLiteral("FileName"), row->text(colFileName));
            ini.WriteString(kFileList, n + QStringLiteral("CC-No"), row->text(colCCNo));
            ini.WriteString(kFileList, n + QStringLiteral("LEC_Set"), row->text(colLECSet));
        }
        ini.UpdateFile();
        ok = true;
    });
    return ok;
}

// Replaces the dialog's contents with those of a settings file. The two tests come before the
// first field is touched, so a file that is refused leaves the present input as it was. Missing
// entries take the defaults given here.
bool TOpenSerialFilesForm::LoadSerialFileNames(const QString& FileName) {
    bool ok = false;
    ReportErrors(kUnit, "LoadSerialFileNames", this, [&] {
        if (!CanOpenFile_Msg(FileName, true, this)) return;
        if (!IsUTF16LE_BOM(FileName, this)) return;
        const TM_MemIniFile ini(FileName);
        OpenFileNameComboBox->setEditText(ini.ReadString(kCommon, QStringLiteral("FileName"), QString()));
        CompressCheck->setChecked(ini.ReadBool(kCommon, QStringLiteral("Compress"), false));
        ReadOnlyCheck->setChecked(ini.ReadBool(kCommon, QStringLiteral("ReadOnly"), false));
        StartNumEdit->setText(QString::number(ini.ReadInteger(kCommon, QStringLiteral("StartNum"), 0)));
        ContinueCheck->setChecked(ini.ReadBool(kCommon, QStringLiteral("Continue"), false));
        SaveWhenClosingCheck->setChecked(ini.ReadBool(kCommon, QStringLiteral("SaveWhenClosing"), true));
        const int32_t item = ini.ReadInteger(kCommon, QStringLiteral("UseCharCode_ItemIndex"), 0);
        // This can already run UseCharCodeComboBoxChange, at a time when the old rows are still in
        // the list, so the call at the end is needed for the right encoding.
        UseCharCodeComboBox->setCurrentIndex(item >= 0 && item < UseCharCodeComboBox->count() ? item : 0);
        const int32_t lineEnd = ini.ReadInteger(kCommon, QStringLiteral("UseLineEndCode"), 0);
        UseLineEndCodeComboBox->setCurrentIndex(lineEnd >= 0 && lineEnd < 6 ? lineEnd : 0);
        CtrlCode_0_Check->setChecked(ini.ReadBool(kCommon, QStringLiteral("CtrlCode_0"), true));
        CtrlCode_1_Check->setChecked(ini.ReadBool(kCommon, QStringLiteral("CtrlCode_1"), true));
        const int32_t count = ini.ReadInteger(kCommon, QStringLiteral("FileListCount"), 0);
        OpenFilesListView->clear();
        // A count beyond what a list can hold is a damaged file.
        for (int32_t n = 1; n <= count && n <= 100000; ++n) {
            const QString k = QString::number(n) + u'_';
            QTreeWidgetItem* row = appendRow(ini.ReadBool(kFileList, k + QStringLiteral("Check"), true));
            row->setText(colFileName, ini.ReadString(kFileList, k + QStringLiteral("FileName"), QString()));
            // Text that is no number reads as 0, and a number that is too large becomes ccBinary,
            // so the cast below stays within the enumeration. Unlike RegisRead, a row with missing
            // entries is kept and completed with defaults.
            const int code = std::clamp(ToInt(ini.ReadString(kFileList, k + QStringLiteral("CC-No"), QStringLiteral("0")), 0),
                                        0, int(ccBinary));
            row->setText(colCharCode, CodeName(TCharacterCodeType(code)));
            row->setText(colCCNo, QString::number(code));
            SetLineEndColumns(row, ToInt(ini.ReadString(kFileList, k + QStringLiteral("LEC_Set"), QStringLiteral("-1")), -1));
        }
        if (OpenFilesListView->topLevelItemCount() > 0) {
            OpenFilesListView->setCurrentItem(OpenFilesListView->topLevelItem(0));
            // The add page's check box follows the first row, since that is the row made current.
            LineEndCode_InvalidCheck->setChecked(OpenFilesListView->topLevelItem(0)->text(colLECSet) ==
                                                 QStringLiteral("-10"));
        }
        UseCharCodeComboBoxChange();
        ok = true;
    });
    return ok;
}

// Asks for a file name and saves the settings there. The folder and extension are remembered
// before saving, so the next dialog starts there even if the file turns out to be read-only.
void TOpenSerialFilesForm::WriteSerialFilesInfo() {
    ReportErrors(kUnit, "WriteSerialFilesInfo", this, [&] {
        QString dir, ext;
        ReadReg_Dir_Ext(QStringLiteral("OpenSerialFilesSet\\"), dir, ext);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir() + QStringLiteral("Option");
        if (ext.isEmpty()) ext = QStringLiteral(".osf");
        const QString chosen = AskSettingsFileSaveName(
            this, GetCaption(QStringLiteral("「複数ファイルをつなげて開く」の設定を保存")), dir, ext,
            [](const QString& E) { return OsfFilters(E); });
        if (chosen.isEmpty()) return;
        const QFileInfo info(chosen);
        // A name without an extension stores the one in use, such as .osf; set.ini stores .ini.
        const QString chosenExt = info.suffix().isEmpty() ? ext : QStringLiteral(".") + info.suffix();
        WriteReg_Dir_Ext(QStringLiteral("OpenSerialFilesSet\\"), info.absolutePath(), chosenExt);
        SaveFileNames(chosen);
    });
}

// Shares its registry path with WriteSerialFilesInfo, so loading starts in the folder last used
// for either.
void TOpenSerialFilesForm::ReadSerialFilesInfo() {
    ReportErrors(kUnit, "ReadSerialFilesInfo", this, [&] {
        QString dir, ext;
        ReadReg_Dir_Ext(QStringLiteral("OpenSerialFilesSet\\"), dir, ext);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir() + QStringLiteral("Option");
        if (ext.isEmpty()) ext = QStringLiteral(".osf");
        QFileDialog dlg(this, GetCaption(QStringLiteral("「複数ファイルをつなげて開く」の設定を読み込む")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(OsfFilters(ext));
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QFileInfo info(chosen);
        // Remembers the folder of the name the user picked. The link is followed afterwards, and
        // only the loading uses its target.
        WriteReg_Dir_Ext(QStringLiteral("OpenSerialFilesSet\\"), info.absolutePath(),
                         info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix());
        QString target;
        FileName_CheckLink(chosen, target);
        // Shows the current row on the add page, but only if the file was really loaded.
        if (LoadSerialFileNames(target)) SetInfo_Current();
    });
}

// ---------------------------------------------------------------- showing and closing

void TOpenSerialFilesForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // Cleared on each showing, so the result of an earlier search does not count when the dialog
    // is used again.
    SearchFileResult = false;
    UseCharCodeComboBoxChange();
    // C1 codes cannot be inserted into a document whose work files are Shift_JIS.
    if (TEditorMainForm* main = EditorMainForm()) main->SetCtrlCode_1_Check(CtrlCode_1_Check, EditorsDatas().FileInserting);
    // This part runs on the first showing only. A dialog hidden and shown again keeps its place
    // and the row the user was on.
    if (!Opened) {
        // The caller may have left a reference window in a shared field; without one the main
        // window is used. done tests StandardForm before it stores the place.
        StandardForm = TempStandardForm_SerialOpen ? TempStandardForm_SerialOpen.data()
                                                   : static_cast<QWidget*>(EditorMainForm());
        FileSerialOpenShowType = TempFileSerialOpenShowType;
        const QString kind = FileSerialOpenShowTypeName(FileSerialOpenShowType);
        if (kind.isEmpty())
            CenterOnDialogParentOnce();
        else
            ReadPosSize(kind, 720, 500, true, true);
        SetInfo(0);
        if (QTreeWidgetItem* first = OpenFilesListView->topLevelItem(0)) OpenFilesListView->setCurrentItem(first);
        Opened = true;
    }
    UseCharCodeComboBoxChange();
    OpenFilesListView->setFocus();
}

// Called from done, so the histories are stored on cancel too, whereas Check stores them only when
// its tests have passed.
void TOpenSerialFilesForm::SaveTextComboBoxes() {
    ReportErrors(kUnit, "SaveTextComboBoxes", this, [&] {
        for (const auto& [box, file] : Histories()) {
            SetTextComboBox(box, true);
            SaveTextComboBox(box, GetComboBoxListDir() + file);
        }
    });
}

// Common end of OK, close and Escape. Anything but acceptance clears the result, so a value left
// from an earlier run cannot be taken for a confirmation.
void TOpenSerialFilesForm::done(int Result) {
    if (Result != Accepted) OpenSerialFilesResult = false;
    SaveTextComboBoxes();
    // Must come before RegisWriteA, because it deletes the key that holds the widths and the font
    // written there.
    if (SaveWhenClosingCheck->isChecked()) RegisWrite();
    RegisWriteA();
    const QString kind = FileSerialOpenShowTypeName(FileSerialOpenShowType);
    if (Opened && StandardForm && !kind.isEmpty()) WritePosSize(kind);
    TDlgForm::done(Result);
    // A kind switch of the search dialog that led here ends with this dialog: when it was not
    // confirmed, the search dialog comes back in the kind it had.
    ReturnFromSearchMenuSwitch(SearchFileResult || OpenSerialFilesResult);
}

void TOpenSerialFilesForm::dragEnterEvent(QDragEnterEvent* Event) {
    if (Event->mimeData()->hasUrls())
        Event->acceptProposedAction();
    else
        TDlgForm::dragEnterEvent(Event);
}

// Takes files dropped outside the list. The last argument is false here and true for a drop on the
// list itself, which is how the main window tells where the new rows belong.
void TOpenSerialFilesForm::dropEvent(QDropEvent* Event) {
    if (!Event->mimeData()->hasUrls()) return;
    Event->acceptProposedAction();
    if (TEditorMainForm* main = EditorMainForm())
        main->Do_WMDropFiles_OpenSerialFiles(DroppedFileNames(Event->mimeData()->urls()), this, Event->modifiers(),
                                             false);
}

bool TOpenSerialFilesForm::isRowDrag(const QDropEvent* Event) const {
    // Rows of this list; a drag without a known source counts when it carries list rows.
    if (Event->source()) return Event->source() == OpenFilesListView;
    // This is the format Qt's item models put on a drag of their rows.
    return Event->mimeData() && Event->mimeData()->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist"));
}

// Does two jobs: on the list's viewport it handles dragging, and on the list and the add box it
// handles keys. True means the event is used up and the widget does not see it; whatever is not
// dealt with goes to the base class.
bool TOpenSerialFilesForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == OpenFilesListView->viewport()) {
        switch (Event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent, so one cast serves the two.
            auto* drag = static_cast<QDropEvent*>(Event);
            // Qt knows no source widget when the drag comes from another program, which tells
            // files from outside apart from rows of this list.
            if (!drag->source() && drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
            if (!isRowDrag(drag)) return false;
            bool accept = false;
            ListView_DragOver(OpenFilesListView, int(drag->position().x()), int(drag->position().y()), accept,
                              ListDragTimer, ListDragScrollCode);
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
            return true;
        }
        // Stops the scrolling when the pointer leaves, and returns false so that the view can also
        // clean up after the drag.
        case QEvent::DragLeave: ListView_DragDrop_Reset(ListDragTimer, ListDragScrollCode); return false;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(Event);
            // A drop ends the drag without a leave event, so the scrolling has to be stopped here
            // too, whichever kind of drop it is.
            ListView_DragDrop_Reset(ListDragTimer, ListDragScrollCode);
            // Files from the desktop: before the current row of a list that has rows.
            if (!drop->source() && drop->mimeData()->hasUrls()) {
                drop->acceptProposedAction();
                if (TEditorMainForm* main = EditorMainForm())
                    main->Do_WMDropFiles_OpenSerialFiles(DroppedFileNames(drop->mimeData()->urls()), this,
                                                         drop->modifiers(), true);
                return true;
            }
            if (!isRowDrag(drop)) return false;
            // Shift: to the top; Ctrl: to the end; else before the row under the point.
            const Qt::KeyboardModifiers mods = drop->modifiers();
            // -1 makes MoveSelectedRows append the rows. It stays so with Ctrl and also results
            // from a drop on the empty area below the last row.
            int before = -1;
            if (mods & Qt::ShiftModifier) {
                before = 0;
            } else if (!(mods & Qt::ControlModifier)) {
                const QModelIndex at = OpenFilesListView->indexAt(drop->position().toPoint());
                before = at.isValid() ? at.row() : -1;
            }
            MoveSelectedRows(before);
            // The rows are moved here; the view must not move them again.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        default: break;
        }
    }
    if (Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        // Enter on the number pad carries the keypad flag, which is masked out so that it counts
        // as an unmodified key.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (Watched == OpenFilesListView) {
            if (mods == Qt::NoModifier) {
                // U and D move the row. Using up these letters keeps them from the view, which
                // would otherwise take them as the start of a keyboard search.
                switch (key->key()) {
                case Qt::Key_Delete: Delete(); return true;
                case Qt::Key_Insert: Add(); return true;
                case Qt::Key_U: Up(); return true;
                case Qt::Key_D: Down(); return true;
                case Qt::Key_Return:
                case Qt::Key_Enter: ViewFileBtnClick(); return true;
                default: break;
                }
            }
            // The modifiers are not looked at here, so S works with Shift or Ctrl as well.
            if (key->key() == Qt::Key_S) {
                SetInfo_ItemIndex();
                return true;
            }
            if (mods == Qt::ControlModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                SetInfo_ItemIndex();
                return true;
            }
            // With Ctrl the whole selection is deleted, while plain Delete above removes just the
            // current row.
            if (mods == Qt::ControlModifier && key->key() == Qt::Key_Delete) {
                DeleteSelect();
                return true;
            }
            if (mods == Qt::ControlModifier && key->key() == Qt::Key_A) {
                OpenFilesListView->selectAll();
                return true;
            } else if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key->key() == Qt::Key_A) {
                OpenFilesListView->clearSelection();
                return true;
            }
        } else if (Watched == AddFileNameComboBox && mods == Qt::NoModifier &&
                   (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Using up Enter keeps it from travelling on to the dialog, where it could press a
            // button.
            Add();
            return true;
        } else if (Watched == AddFileNameComboBox && key->key() == Qt::Key_F4) {
            // A combo box opens its list on F4 by itself; returning true replaces that with the
            // detection of the encoding.
            SetCharCode();
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}
