/*
 * Builds the modeless search and replace dialog and reshapes it for each kind of search: the
 * active document, internal files, external files, or an entry being added to the search
 * information. The constructor creates every control once. Each showing then runs FormShow, which
 * restores the stored options, lets ShowFormBySearchMenu pick the layout routine for the menu
 * kind, and places the window. Those routines set the title, call ShowFormCommon and fix the
 * height last. The mode lives in the shared record from SearchFormDatas(), so openers fill it
 * before showing the dialog. FormClose stores options, text lists and position, and clears that
 * state for the next opening.
 */
#include "SearchF.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "documents/FileViewerF.h"
#include "editor/store/Search_Datas.h"
#include "foundation/FormFit.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DefinedSearchFileF.h"
#include "search/dialogs/SearchFolderF.h"
#include "search/dialogs/SearchOptionF.h"
#include "search/dialogs/SearchReplaceOptionSelectF.h"
#include "shell/EditorMainF.h"
#include "workfolders/WorkFilerF.h"
#include "foundation/DataFolderNames.h"

namespace {

// Handed to ReportErrors together with a routine's name, so that an error report says where it
// arose.
constexpr const char* kUnit = "SearchF";
// GetReplaceCaption_Modify both appends this text and searches for it to take it off again, so the
// two uses must share one constant.
const QString kUndoSuffix = QStringLiteral("（Undo不可）");

// Returns the pointer it was given, so a control can be created, named and assigned to its member
// in one expression.
template <class T>
T* Named(T* W, const char* Name) {
    W->setObjectName(QString::fromUtf8(Name));
    return W;
}

// The coordinates are relative to Parent, which also owns the new control and deletes it. The
// height is fixed at 20, so callers give a width and no height.
QCheckBox* Check(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W = 110) {
    auto* c = Named(new QCheckBox(Caption, Parent), Name);
    c->setGeometry(X, Y, W, 20);
    return c;
}

QRadioButton* Radio(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W = 180) {
    auto* r = Named(new QRadioButton(Caption, Parent), Name);
    r->setGeometry(X, Y, W, 20);
    return r;
}

// Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press one
// of them. Turning that off leaves Enter to InputKeyDown, which confirms from the controls that
// have the event filter.
QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W, int H = 22) {
    auto* b = Named(new QPushButton(Caption, Parent), Name);
    b->setGeometry(X, Y, W, H);
    b->setAutoDefault(false);
    return b;
}

QGroupBox* Group(QWidget* Parent, const char* Name, const QString& Caption) {
    return Named(new QGroupBox(Caption, Parent), Name);
}

// NoInsert keeps Qt from adding the typed text to the list when Enter is pressed; the list changes
// when code changes it.
TM_ComboBox* Combo(QWidget* Parent, const char* Name, int X, int Y, int W) {
    auto* c = Named(new TM_ComboBox(Parent), Name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(X, Y, W, 22);
    return c;
}

// Nothing keeps a pointer to the label, since no mode changes it by itself: it shows and hides
// with its parent, which owns it.
void Label(QWidget* Parent, const QString& Caption, int X, int Y, int W = 90) {
    auto* l = new QLabel(Caption, Parent);
    l->setGeometry(X, Y, W, 20);
}

// Setting a check, a radio or a group position without calling their handlers.
void SetChecked(QAbstractButton* B, bool V) {
    // The earlier blocking state is put back instead of plain false, so a block set by a caller
    // stays in force. Checking one radio still unchecks the others under the same parent, because
    // Qt does that without using the button's signals.
    const bool blocked = B->blockSignals(true);
    B->setChecked(V);
    B->blockSignals(blocked);
}

// Null while there is no main form, so callers test the result before using it.
TSearch* MainSearch() {
    TEditorMainForm* main = EditorMainForm();
    return main ? main->FSearch : nullptr;
}

} // namespace

// ---------------------------------------------------------------- program-wide routines

QString SearchFormShowTypeKey(TSearchFormShowType T) {
    // The index is the numeric value of the enumerator, so the entries must keep the order of
    // TSearchFormShowType: value 1 gives "Search_DSL". An empty entry means that no place is kept:
    // RegisRead_Pos_Size then skips the registry and RegisWrite_Pos_Size returns at once.
    static const char* const kKeys[] = {"",
                                        "Search_DSL",
                                        "Search_Child",
                                        "Search_FileOpen",
                                        "Search_FileSerialOpen",
                                        "Search_FileDividedOpen",
                                        "DiskSearch_Main",
                                        "DiskSearch_DSL",
                                        "DiskSearch_Child",
                                        "DefinedFileSearch_Main",
                                        "DefinedFileSearch_DSL",
                                        "DefinedFileSearch_Child",
                                        "FolderSearch_Main",
                                        "FolderSearch_DSL",
                                        "FolderSearch_Child",
                                        "",
                                        "Replace",
                                        "Search_Set",
                                        "Replace_Set",
                                        "SearchData",
                                        "Viewer"};
    // A value past sfsViewer would read beyond the table; it gets the empty key instead.
    return T <= sfsViewer ? QString::fromUtf8(kKeys[T]) : QString();
}

// Looks through hidden top-level windows as well as visible ones, so the dialog found need not be
// showing. UseSearchForm is set to the dialog itself in the constructor, and the comparison passes
// over one where that no longer holds. The first match wins, and null means there is none.
TSearchForm* ExistsSearchForm(const QString& FormName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TSearchForm*>(w); f && f->UseSearchForm == f && f->objectName() == FormName)
            return f;
    return nullptr;
}

// Clears the screen before another search dialog opens. The active search dialog is closed
// whenever it is visible, while the folder and defined-file dialogs are closed on request.
void CloseBeforeOpenSearchForm(bool CloseFolderForm, bool CloseDefinedFileForm) {
    if (TSearchForm* f = SearchFormDatas().ActiveSearchForm; f && f->isVisible()) f->close();
    // A dialog closed here makes way for another search, so its close never brings a switched search
    // dialog back: a switch stays pending for the dialog it opened when this one was already showing
    // at the switch, and ends otherwise.
    const auto makeWay = [](QWidget* Form, QWidget* ShowingAtSwitch) {
        // A dialog that is missing or hidden leaves the switch record untouched.
        if (!Form || !Form->isVisible()) return;
        TSearchMenuSwitchInfo& sw = SearchMenuSwitchInfo();
        // A copy by value, because the close below may change the shared record while it runs.
        const TSearchMenuSwitchInfo kept = sw;
        // With the flag off during the close, code that runs as part of closing finds no pending
        // switch to act on.
        sw.SearchMenuSwitching = false;
        Form->close();
        // The record comes back in two cases: the dialog refused to close and is still visible, or
        // a switch was pending and this dialog was the one showing when it began. For example, a
        // folder dialog showing at the switch keeps the switch pending, while one opened by the
        // switch itself ends it.
        if (Form->isVisible() || (kept.SearchMenuSwitching && ShowingAtSwitch == Form)) sw = kept;
        else ResetSearchMenuInfo();
    };
    // The second argument is read before makeWay changes the record, so it is the dialog noted at
    // the switch. The folder dialog goes first, and the defined-file dialog is then judged by
    // whatever record that left behind.
    if (CloseFolderForm)
        makeWay(SearchFolderFDatas().SearchFolderForm, SearchMenuSwitchInfo().SearchFolderForm);
    if (CloseDefinedFileForm)
        makeWay(DefinedSearchFileFDatas().DefinedSearchFileForm, SearchMenuSwitchInfo().DefinedSearchFileForm);
}

// Lets a dialog ask whether it has to stay open because a search dialog is still showing. True
// means that the user has already been told to close the search dialog first, so Caller adds no
// message of its own and does not close.
bool IsSearchFormShowing(QWidget* Caller) {
    const TSearchFormDatas& d = SearchFormDatas();
    if (!d.ActiveSearchForm || !d.ActiveSearchForm->isVisible()) return false;
    // The title quoted in the message follows the menu kind and the replace flag. With the folder
    // kind and replacing on, it reads "外部ファイル置換 - 指定フォルダ".
    QString t;
    if (d.SearchMenuKind == smExternalDefinedFile)
        t = d.SearchReplacing ? QStringLiteral("外部ファイル置換 - 指定ファイル")
                              : QStringLiteral("外部ファイル検索 - 指定ファイル");
    else if (d.SearchMenuKind == smExternalFolder)
        t = d.SearchReplacing ? QStringLiteral("外部ファイル置換 - 指定フォルダ")
                              : QStringLiteral("外部ファイル検索 - 指定フォルダ");
    MessageDlgCenterPos(QStringLiteral("[") + t + QStringLiteral("]ダイアログボックスが表示中は\r\n閉じることはできません。\r\n[") +
                            t + QStringLiteral("]ダイアログボックスを閉じてから、\r\n本ダイアログボックスを閉じてください。"),
                        mtInformation, mbOKOnly, mbOK, Caller);
    return true;
}

// ---------------------------------------------------------------- creation

TSearchForm::TSearchForm(QWidget* Owner) : TDlgForm(Owner) {
    setWindowTitle(QStringLiteral("検索と置換"));
    // CustomizeWindowHint drops the default title bar buttons, and the two hints after it bring
    // back the title and the close button alone.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Modeless, so the editor stays usable while the dialog shows. This is why the selection and
    // the active window are read again on events instead of once at opening.
    setModal(false);
    // The controls have to exist before the rest of the constructor runs: SetHeight and
    // LoadTextComboBoxes work on them, and so do the later reads of the registry.
    BuildControls();
    BuildWordFileItems();
    // 1, 2.
    UseSearchForm = this;
    WindowSizeChangeType = 1;
    // Registry paths, hence the backslashes. Each path extends the one before it, and RegisRead,
    // RegisWrite and the position routines build their keys on SelfRegPath.
    SelfRegPath = MirezaRegis().DataPath + QStringLiteral("Search\\");
    FileRegPath = SelfRegPath + QStringLiteral("FileOption\\");
    FileExtRegPath = FileRegPath + QStringLiteral("DoNotSearchFileExt");
    // The same 660 is the fallback and the lower bound of the width in RegisRead_Pos_Size, so the
    // three places change together.
    setMinimumWidth(660);
    resize(660, 286);
    SetHeight(true, 286);
    SearchResult = DoAdd_SearchInfo = Showed = DoCheck = false;
    // Starting values until the first RegisRead, which replaces both with the stored ones and
    // falls back to true as well.
    DoAutoSaveSearchOption = DoAutoShowOptionList = true;
    SearchFileType = 0;
    SearchOptionDir = GetAppDataDir() + u'/' + DataFolderNames::AutoSaveOptionDir + u'/';
    CtrlInputType = 0;
    LoadTextComboBoxes();
}

TSearchForm::~TSearchForm() {
    // The shared pointers are cleared when they name this dialog. Another dialog may have taken
    // them over meanwhile, and its entry must survive, while a pointer left to this one would
    // dangle.
    TSearchFormDatas& d = SearchFormDatas();
    if (d.ActiveSearchForm == this) d.ActiveSearchForm = nullptr;
    if (d.SearchForm == this) d.SearchForm = nullptr;
}

// Creates the controls once for all modes. Most groups of the first page get no place here,
// because ShowFormCommon positions them for the mode each time; the other pages keep the
// coordinates given here, apart from a few heights changed by mode.
void TSearchForm::BuildControls() {
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    Search_PageControl = Named(new QTabWidget(this), "Search_PageControl");
    // Every page's tab shows its whole caption (seven in folder mode): the dialog is as wide as the row.
    Search_PageControl->setUsesScrollButtons(false);
    Search_PageControl->setElideMode(Qt::ElideNone);
    top->addWidget(Search_PageControl, 1);
    auto* side = new QWidget(this);
    // The side column keeps its width, and the stretch factor of 1 on the page control hands any
    // extra width of the dialog to the pages.
    side->setFixedWidth(130);
    top->addWidget(side);

    // The buttons and checks at the top right.
    BtnGroup = Group(side, "BtnGroup", QString());
    BtnGroup->setGeometry(0, 0, 130, 118);
    SwitchBtn = Button(BtnGroup, "SwitchBtn", QStringLiteral("切替F8"), 8, 6, 114);
    OkBtn = Button(BtnGroup, "OkBtn", QStringLiteral("OK(F3)"), 8, 33, 114);
    CancelBtn = Button(BtnGroup, "CancelBtn", QStringLiteral("キャンセル"), 8, 60, 114);
    HelpBtn = Button(BtnGroup, "HelpBtn", QStringLiteral("ヘルプ"), 8, 87, 114);
    OkCloseCheck = Check(side, "OkCloseCheck", QStringLiteral("OKで閉じる(&:)"), 4, 124, 126);
    DoNotExecCheck = Check(side, "DoNotExecCheck", QStringLiteral("実行しない(&/)"), 4, 146, 126);
    IsDiskReplaceCheck = Check(side, "IsDiskReplaceCheck", QStringLiteral("置換(&@)"), 4, 168, 126);
    MenuBtn = Button(side, "MenuBtn", QStringLiteral("Menu(&[)"), 4, 192, 122);
    OptionListBtn = Button(side, "OptionListBtn", QStringLiteral("OptionList(&])"), 4, 216, 122);
    TempSaveBtn = Button(side, "TempSaveBtn", QStringLiteral("TempSave(&\\)"), 4, 240, 122);

    // The dialog's menu carries F3 and F8 for every control.
    SearchPopupMenu = Named(new QMenu(this), "SearchPopupMenu");
    SF_OKPopItem = Named(SearchPopupMenu->addAction(QStringLiteral("OK")), "SF_OKPopItem");
    // F3 works as a shortcut of this action and not of the button, whose caption merely mentions
    // it. Both lead to OkBtnClick.
    SF_OKPopItem->setShortcut(Qt::Key_F3);
    SF_OKPopItem->setShortcutContext(Qt::WindowShortcut);
    SF_SwitchPopItem = Named(SearchPopupMenu->addAction(QStringLiteral("切り替え")), "SF_SwitchPopItem");
    SF_SwitchPopItem->setShortcut(Qt::Key_F8);
    SF_SwitchPopItem->setShortcutContext(Qt::WindowShortcut);
    SF_SwitchPopItem->setEnabled(false);
    SF_HelpPopItem = Named(SearchPopupMenu->addAction(QStringLiteral("ヘルプ(&M)")), "SF_HelpPopItem");
    // The shortcuts of a popup menu that hangs on no menu bar do not fire while it is closed.
    // Adding the two actions to the dialog itself makes F3 and F8 work throughout its window.
    addAction(SF_OKPopItem);
    addAction(SF_SwitchPopItem);
    // It is also the dialog's context menu: a right click on the dialog, or on a control without a
    // menu of its own, shows it.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& P) { SearchPopupMenu->popup(mapToGlobal(P)); });
    connect(SF_OKPopItem, &QAction::triggered, this, [this] { OkBtnClick(); });
    connect(SF_HelpPopItem, &QAction::triggered, this, [] { DoShowHelp(60402620); });

    // Tabs appear in the order of these calls. Modes hide a tab with setTabVisible and do not
    // remove it, so indexOf finds a page in each mode and no page has to be built again.
    auto page = [this](const char* Name, const QString& Caption) {
        QWidget* p = Named(new QWidget(Search_PageControl), Name);
        Search_PageControl->addTab(p, Caption);
        return p;
    };
    Base_TabSheet = page("Base_TabSheet", QStringLiteral("基本"));
    Opt1_TabSheet = page("Opt1_TabSheet", QStringLiteral("オプション1"));
    Opt2_TabSheet = page("Opt2_TabSheet", QStringLiteral("オプション2"));
    FSL_TabSheet = page("FSL_TabSheet", QStringLiteral("ファイル検索"));
    FileReplace_TabSheet = page("FileReplace_TabSheet", QStringLiteral("ファイル置換"));
    FileOpt1_TabSheet = page("FileOpt1_TabSheet", QStringLiteral("ファイル条件1"));
    FileOpt2_TabSheet = page("FileOpt2_TabSheet", QStringLiteral("ファイル条件2"));

    // ---- Base page
    QWidget* b = Base_TabSheet;
    SearchWordGroup = Group(b, "SearchWordGroup", QStringLiteral(" 検索文字列(&R) "));
    SearchComboBox = Combo(SearchWordGroup, "SearchComboBox", 8, 16, 290);
    SearchFileCheck = Check(SearchWordGroup, "SearchFileCheck", QStringLiteral("File"), 302, 17, 44);
    SetSearchWordFileBtn = Button(SearchWordGroup, "SetSearchWordFileBtn", QStringLiteral("F"), 348, 16, 22);
    ReferSearchWordFileBtn = Button(SearchWordGroup, "ReferSearchWordFileBtn", QStringLiteral("R"), 372, 16, 22);
    ViewSearchWordFileBtn = Button(SearchWordGroup, "ViewSearchWordFileBtn", QStringLiteral("V"), 396, 16, 22);
    SearchListEditBtn = Button(SearchWordGroup, "SearchListEditBtn", QStringLiteral("…"), 420, 16, 22);
    ReplaceWordGroup = Group(b, "ReplaceWordGroup", QStringLiteral(" 置換文字列(&F) "));
    ReplaceComboBox = Combo(ReplaceWordGroup, "ReplaceComboBox", 8, 16, 290);
    ReplaceFileCheck = Check(ReplaceWordGroup, "ReplaceFileCheck", QStringLiteral("File"), 302, 17, 44);
    SetReplaceWordFileBtn = Button(ReplaceWordGroup, "SetReplaceWordFileBtn", QStringLiteral("F"), 348, 16, 22);
    ReferReplaceWordFileBtn = Button(ReplaceWordGroup, "ReferReplaceWordFileBtn", QStringLiteral("R"), 372, 16, 22);
    ViewReplaceWordFileBtn = Button(ReplaceWordGroup, "ViewReplaceWordFileBtn", QStringLiteral("V"), 396, 16, 22);
    ReplaceListEditBtn = Button(ReplaceWordGroup, "ReplaceListEditBtn", QStringLiteral("…"), 420, 16, 22);
    SearchOptionGroup = Group(b, "SearchOptionGroup", QStringLiteral(" 検索オプション "));
    CharacterCheck = Check(SearchOptionGroup, "CharacterCheck", QStringLiteral("大/小文字区別(&T)"), 8, 16, 120);
    WordCheck = Check(SearchOptionGroup, "WordCheck", QStringLiteral("ワード(&V)"), 130, 16);
    Regular_ExpressionCheck =
        Check(SearchOptionGroup, "Regular_ExpressionCheck", QStringLiteral("正規表現(&B)"), 8, 37, 120);
    EnglishCheck = Check(SearchOptionGroup, "EnglishCheck", QStringLiteral("英単語(&G)"), 130, 37);
    CanDrawSearchedWordCheck =
        Check(SearchOptionGroup, "CanDrawSearchedWordCheck", QStringLiteral("検索文字強調(&C)"), 8, 58, 120);
    Replace_SearchCodeCheck =
        Check(SearchOptionGroup, "Replace_SearchCodeCheck", QStringLiteral("コード置換(&H)"), 130, 58);
    ReplaceOptionGroup = Group(b, "ReplaceOptionGroup", QStringLiteral(" 置換オプション "));
    ReplaceConfirmCheck = Check(ReplaceOptionGroup, "ReplaceConfirmCheck", QStringLiteral("確認(&Z)"), 8, 16, 70);
    ReplaceAllCheck = Check(ReplaceOptionGroup, "ReplaceAllCheck", QStringLiteral("全部(&X)"), 80, 16, 70);
    ReplaceUndoableCheck = Check(ReplaceOptionGroup, "ReplaceUndoableCheck", QStringLiteral("Undo(&Y)"), 152, 16, 74);
    Replace_ReplaceCodeCheck =
        Check(ReplaceOptionGroup, "Replace_ReplaceCodeCheck", QStringLiteral("コード置換(&D)"), 8, 36, 110);
    ReplaceRegExpCheck = Check(ReplaceOptionGroup, "ReplaceRegExpCheck", QStringLiteral("正規表現(&A)"), 120, 36, 106);
    SearchRangeGroup = Group(b, "SearchRangeGroup", QStringLiteral(" 検索範囲 "));
    SearchRangeLabel = Named(new QLabel(QStringLiteral("ファイル全体"), SearchRangeGroup), "SearchRangeLabel");
    SearchRangeLabel->setGeometry(10, 16, 180, 18);
    // Qt makes radio buttons exclusive among those with the same parent. The start position and
    // the direction are two independent choices, so each needs a group box of its own.
    SearchPosGroup = Group(b, "SearchPosGroup", QStringLiteral(" 検索開始位置 "));
    StartCursorRadio = Radio(SearchPosGroup, "StartCursorRadio", QStringLiteral("カーソル位置(&U)"), 10, 16);
    StartTopRadio = Radio(SearchPosGroup, "StartTopRadio", QStringLiteral("検索範囲の先頭(&J)"), 10, 36);
    StartBottomRadio = Radio(SearchPosGroup, "StartBottomRadio", QStringLiteral("検索範囲の最後(&N)"), 10, 56);
    StartCursorRadio->setChecked(true);
    SearchDirGroup = Group(b, "SearchDirGroup", QStringLiteral(" 検索方向 "));
    BackwardRadio = Radio(SearchDirGroup, "BackwardRadio", QStringLiteral("上へ(&I)"), 10, 16, 90);
    ForwardRadio = Radio(SearchDirGroup, "ForwardRadio", QStringLiteral("下へ(&K)"), 100, 16, 90);
    ForwardRadio->setChecked(true);
    SearchObjectGroup = Group(b, "SearchObjectGroup", QStringLiteral(" 検索対象(&U) "));
    SearchObjectComboBox = Named(new QComboBox(SearchObjectGroup), "SearchObjectComboBox");
    // The positions carry meaning: GetTitle_InternalSearch takes the text at 0 to 2 for the title,
    // position 2 brings up the file name box, and the registry stores the position as
    // SearchObjectType. Reordering the items would change all three.
    SearchObjectComboBox->addItems({QStringLiteral("アクティブファイル"), QStringLiteral("開いているファイル"),
                                    QStringLiteral("ベルダファイラー")});
    SearchObjectComboBox->setGeometry(8, 16, 150, 22);
    DiskSearchAllCheck = Check(b, "DiskSearchAllCheck", QStringLiteral("ファイル全体(&K)"), 0, 0, 120);
    FileNameGroup = Group(b, "FileNameGroup", QStringLiteral(" 検索ファイル(&F) "));
    FileComboBox = Combo(FileNameGroup, "FileComboBox", 8, 16, 400);
    FileListEditBtn = Button(FileNameGroup, "FileListEditBtn", QStringLiteral("…"), 412, 16, 22);

    // ---- Page オプション1
    QWidget* o1 = Opt1_TabSheet;
    SearchAnalysisRangeGroup = Group(o1, "SearchAnalysisRangeGroup", QStringLiteral("解析範囲"));
    SearchAnalysisRangeGroup->setGeometry(10, 6, 230, 50);
    Label(SearchAnalysisRangeGroup, QStringLiteral("指定文字数(&D) :"), 8, 20, 90);
    DefinedAnalysisCharCountComboBox =
        Named(new TM_IntComboBox(SearchAnalysisRangeGroup), "DefinedAnalysisCharCountComboBox");
    DefinedAnalysisCharCountComboBox->setEditable(true);
    DefinedAnalysisCharCountComboBox->setGeometry(98, 18, 90, 22);
    DefinedAnalysisCharCountComboBox->SetIntMax(536870000);
    DefinedAnalysisCharCountComboBox->SetThousands(true);
    DefinedAnalysisCharCountComboBox->setEditText(QStringLiteral("10,000"));
    DefinedAnalysisCharCountComboBox->SetNumberText();
    DefinedAnalysisCharCountIncDec = Named(new TIncDec(SearchAnalysisRangeGroup), "DefinedAnalysisCharCountIncDec");
    DefinedAnalysisCharCountIncDec->move(190, 18);
    DefinedAnalysisCharCountIncDec->SetMin(0);
    DefinedAnalysisCharCountIncDec->SetMax(536870000);
    // The counter starts at the 10,000 shown in the box beside it and has the same upper limit, so
    // the two agree from the beginning.
    DefinedAnalysisCharCountIncDec->SetCount(10000);
    DefinedAnalysisCharCountEditListBtn =
        Button(SearchAnalysisRangeGroup, "DefinedAnalysisCharCountEditListBtn", QStringLiteral("…"), 204, 18, 22);
    RegExpOptionGroup = Group(o1, "RegExpOptionGroup", QStringLiteral("正規表現オプション"));
    RegExpOptionGroup->setGeometry(10, 60, 230, 100);
    roNoneCheck = Check(RegExpOptionGroup, "roNoneCheck", QStringLiteral("None(&R)"), 8, 16);
    roIgnoreCaseCheck = Check(RegExpOptionGroup, "roIgnoreCaseCheck", QStringLiteral("IgnoreCase(&F)"), 118, 16);
    // Disabled because it is a derived value: Opt1_TabSheetShow sets it to the opposite of the
    // case check on the first page.
    roIgnoreCaseCheck->setEnabled(false);
    roMultiLineCheck = Check(RegExpOptionGroup, "roMultiLineCheck", QStringLiteral("MultiLine(&C)"), 8, 36);
    roExplicitCaptureCheck =
        Check(RegExpOptionGroup, "roExplicitCaptureCheck", QStringLiteral("ExplicitCapture(&T)"), 118, 36);
    roCompiledCheck = Check(RegExpOptionGroup, "roCompiledCheck", QStringLiteral("Compiled(&G)"), 8, 56);
    roSingleLineCheck = Check(RegExpOptionGroup, "roSingleLineCheck", QStringLiteral("SingleLine(&V)"), 118, 56);
    roIgnorePatternSpaceCheck = Check(RegExpOptionGroup, "roIgnorePatternSpaceCheck",
                                      QStringLiteral("IgnorePatternSpace(&B)"), 8, 76, 160);
    DeleteCodeGroup = Group(o1, "DeleteCodeGroup", QStringLiteral("改行コード削除"));
    // The height of 205 holds both inner groups, which end at 16 + 88 = 104 and 108 + 88 = 196.
    // Modes without a replacement cut it to 115, enough for the first one.
    DeleteCodeGroup->setGeometry(250, 6, 120, 205);
    SearchWordDeleteGroup = Group(DeleteCodeGroup, "SearchWordDeleteGroup", QStringLiteral("検索文字列"));
    SearchWordDeleteGroup->setGeometry(6, 16, 108, 88);
    SWD_CRLF_Check = Check(SearchWordDeleteGroup, "SWD_CRLF_Check", QStringLiteral("CRLF(&U)"), 8, 16, 90);
    SWD_CR_Check = Check(SearchWordDeleteGroup, "SWD_CR_Check", QStringLiteral("CR(&J)"), 8, 38, 90);
    SWD_LF_Check = Check(SearchWordDeleteGroup, "SWD_LF_Check", QStringLiteral("LF(&N)"), 8, 60, 90);
    ReplaceWordDeleteGroup = Group(DeleteCodeGroup, "ReplaceWordDeleteGroup", QStringLiteral("置換文字列"));
    ReplaceWordDeleteGroup->setGeometry(6, 108, 108, 88);
    RWD_CRLF_Check = Check(ReplaceWordDeleteGroup, "RWD_CRLF_Check", QStringLiteral("CRLF(&I)"), 8, 16, 90);
    RWD_CR_Check = Check(ReplaceWordDeleteGroup, "RWD_CR_Check", QStringLiteral("CR(&K)"), 8, 38, 90);
    RWD_LF_Check = Check(ReplaceWordDeleteGroup, "RWD_LF_Check", QStringLiteral("LF(&M)"), 8, 60, 90);
    SearchWordDirGroup = Group(o1, "SearchWordDirGroup", QStringLiteral("検索・置換文字列フォルダ(&W) "));
    SearchWordDirGroup->setGeometry(10, 164, 230, 48);
    SearchWordDirComboBox = Combo(SearchWordDirGroup, "SearchWordDirComboBox", 8, 18, 130);
    SearchWordDirReferBtn = Button(SearchWordDirGroup, "SearchWordDirReferBtn", QStringLiteral("参照(&E)"), 142, 18, 56);
    SearchWordDirEditListBtn = Button(SearchWordDirGroup, "SearchWordDirEditListBtn", QStringLiteral("…"), 200, 18, 22);
    // The case check that the page mirrors sits on another page, so refreshing when this page
    // becomes current is enough to keep the mirror right.
    connect(Search_PageControl, &QTabWidget::currentChanged, this, [this](int I) {
        if (Search_PageControl->widget(I) == Opt1_TabSheet) Opt1_TabSheetShow();
    });

    // ---- Page オプション2
    SkipGroup = Group(Opt2_TabSheet, "SkipGroup", QStringLiteral("Skip Code(&E)"));
    SkipGroup->setGeometry(10, 6, 360, 200);
    QWidget* s = SkipGroup;
    DoSkipCheck = Check(s, "DoSkipCheck", QStringLiteral("有効(&O)"), 8, 16);
    CRLF_Check = Check(s, "CRLF_Check", QStringLiteral("CRLF(&R)"), 8, 40, 80);
    CRLF_Multi_Check = Check(s, "CRLF_Multi_Check", QStringLiteral("複数可(&T)"), 90, 40, 90);
    CR_Check = Check(s, "CR_Check", QStringLiteral("CR(&F)"), 8, 62, 80);
    CR_Multi_Check = Check(s, "CR_Multi_Check", QStringLiteral("複数可(&G)"), 90, 62, 90);
    LF_Check = Check(s, "LF_Check", QStringLiteral("LF(&C)"), 8, 84, 80);
    LF_Multi_Check = Check(s, "LF_Multi_Check", QStringLiteral("複数可(&V)"), 90, 84, 90);
    Space_Check = Check(s, "Space_Check", QStringLiteral("半角空白(&U)"), 190, 40);
    Space2_Check = Check(s, "Space2_Check", QStringLiteral("全角空白(&J)"), 190, 62);
    Tab_Check = Check(s, "Tab_Check", QStringLiteral("タブ(&N)"), 190, 84);
    C0_Check = Check(s, "C0_Check", QStringLiteral("制御C0(&I)"), 8, 108, 80);
    C1_Check = Check(s, "C1_Check", QStringLiteral("制御C1(&K)"), 90, 108, 90);
    Hyphen_Check = Check(s, "Hyphen_Check", QStringLiteral("ハイフン(&M)"), 190, 108);
    MultiLineOnly_Check = Check(s, "MultiLineOnly_Check", QStringLiteral("複数行限定検索(&Y)"), 8, 130, 160);
    SkipCharsUsable_Check = Check(s, "SkipCharsUsable_Check", QStringLiteral("指定文字：有効(&D)"), 190, 130, 150);
    Label(s, QStringLiteral("指定文字(&X)"), 8, 158, 70);
    SkipCharsComboBox = Combo(s, "SkipCharsComboBox", 80, 156, 240);
    SkipCharsListEditBtn = Button(s, "SkipCharsListEditBtn", QStringLiteral("…"), 324, 156, 22);

    // ---- Page ファイル検索
    FSL_Group = Group(FSL_TabSheet, "FSL_Group", QStringLiteral("ファイル検索リスト"));
    FSL_Group->setGeometry(10, 6, 470, 205);
    FSLDirGroup = Group(FSL_Group, "FSLDirGroup", QStringLiteral(" ファイル検索リストフォルダ(&Y) "));
    FSLDirGroup->setGeometry(8, 16, 454, 48);
    FSLDirComboBox = Combo(FSLDirGroup, "FSLDirComboBox", 8, 18, 340);
    FSLDirRefBtn = Button(FSLDirGroup, "FSLDirRefBtn", QStringLiteral("参照(&U)"), 352, 18, 60);
    FSLDirEditBtn = Button(FSLDirGroup, "FSLDirEditBtn", QStringLiteral("…"), 416, 18, 22);
    FSL_ReplaceListShowTypeGroup =
        Group(FSL_Group, "FSL_ReplaceListShowTypeGroup", QStringLiteral("ファイル置換 - リスト表示方法(&B)"));
    FSL_ReplaceListShowTypeGroup->setGeometry(8, 68, 220, 100);
    // The group gives the radios the ids 0 to 3 in list order, which lets ReplaceListShowTypeIndex
    // return the checked id directly. The same numbers go to the registry.
    FSL_ReplaceListShowTypeButtons = new QButtonGroup(this);
    const QString rlItems[] = {QStringLiteral("何も表示しない"), QStringLiteral("検索項目のみ表示"),
                               QStringLiteral("置換項目のみ表示"), QStringLiteral("検索・置換両方とも表示")};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(rlItems[i], FSL_ReplaceListShowTypeGroup);
        r->setGeometry(8, 16 + i * 20, 200, 20);
        FSL_ReplaceListShowTypeButtons->addButton(r, i);
    }
    // The third item, replaced lines only, is also what RegisRead falls back to.
    SetReplaceListShowTypeIndex(2);
    CharCodeGroup = Group(FSL_Group, "CharCodeGroup", QStringLiteral("ワークファイル文字コード(&H)"));
    CharCodeGroup->setGeometry(236, 68, 226, 48);
    CharCodeComboBox = Named(new QComboBox(CharCodeGroup), "CharCodeComboBox");
    CharCodeComboBox->addItems({QStringLiteral("Shift_JIS"), QStringLiteral("Unicode"), QStringLiteral("UTF-8")});
    // Position 1 is also the default of RegisRead, for a missing value as well as for one outside
    // 0 to 2.
    CharCodeComboBox->setCurrentIndex(1);
    CharCodeComboBox->setGeometry(8, 18, 150, 22);
    // Drawn inside the list's frame below the encoding; each box has its list button ("…") to its right.
    LEC_SubstituteGroup = Group(FSL_TabSheet, "LEC_SubstituteGroup", QStringLiteral("改行コード代替文字"));
    // The group is a child of the page and not of FSL_Group, so these are page coordinates.
    // CharCodeGroup starts at 236 inside a frame that starts at 10, hence 246, and it ends at 6 +
    // 68 + 48 = 122, hence a top of 126. Created after the frame, the group is painted above it.
    LEC_SubstituteGroup->setGeometry(246, 126, 226, 80);
    Label(LEC_SubstituteGroup, QStringLiteral("CRLF(&I) →"), 8, 18, 60);
    CRLF_SubStrComboBox = Combo(LEC_SubstituteGroup, "CRLF_SubStrComboBox", 70, 16, 40);
    Label(LEC_SubstituteGroup, QStringLiteral("CR →"), 8, 42, 60);
    CR_SubStrComboBox = Combo(LEC_SubstituteGroup, "CR_SubStrComboBox", 70, 40, 40);
    Label(LEC_SubstituteGroup, QStringLiteral("LF →"), 140, 18, 34);
    LF_SubStrComboBox = Combo(LEC_SubstituteGroup, "LF_SubStrComboBox", 176, 16, 40);
    CRLF_SubStrComboBox->setEditText(QStringLiteral("■"));
    CR_SubStrComboBox->setEditText(QStringLiteral("▲"));
    LF_SubStrComboBox->setEditText(QStringLiteral("▼"));

    // ---- Page ファイル置換
    FileReplaceBackupOption_Group = Group(FileReplace_TabSheet, "FileReplaceBackupOption_Group",
                                          QStringLiteral("ファイル置換 ： バックアップファイルオプション"));
    FileReplaceBackupOption_Group->setGeometry(10, 6, 470, 205);
    QWidget* f = FileReplaceBackupOption_Group;
    FRBO_MakeBackupFileCheck =
        Check(f, "FRBO_MakeBackupFileCheck", QStringLiteral("バックアップファイルを作成する(&E)"), 8, 18, 300);
    // Backups are on unless a stored value turns them off; RegisRead uses the same default.
    FRBO_MakeBackupFileCheck->setChecked(true);
    FRBO_FolderChangeCheck =
        Check(f, "FRBO_FolderChangeCheck", QStringLiteral("検索ファイルと異なるフォルダに保存する(&T)"), 8, 42, 300);
    Label(f, QStringLiteral("フォルダ名(&Y)"), 24, 66, 90);
    FRBO_ChangeFolderComboBox = Combo(f, "FRBO_ChangeFolderComboBox", 116, 64, 340);
    FRBO_FileTopAddStrCheck =
        Check(f, "FRBO_FileTopAddStrCheck", QStringLiteral("検索ファイル名の先頭に追加(&G)  →"), 8, 92, 230);
    Label(f, QStringLiteral("先頭文字列(&H)"), 240, 92, 90);
    FRBO_FileTopAddStrComboBox = Combo(f, "FRBO_FileTopAddStrComboBox", 330, 90, 126);
    FRBO_FileEndAddStrCheck =
        Check(f, "FRBO_FileEndAddStrCheck", QStringLiteral("検索ファイル名の最後に追加(&V)  →"), 8, 118, 230);
    Label(f, QStringLiteral("最後文字列(&B)"), 240, 118, 90);
    FRBO_FileEndAddStrComboBox = Combo(f, "FRBO_FileEndAddStrComboBox", 330, 116, 126);
    FRBO_ExtChangeCheck =
        Check(f, "FRBO_ExtChangeCheck", QStringLiteral("検索ファイルと異なる拡張子に変更する(&J)"), 8, 144, 300);
    Label(f, QStringLiteral("拡張子(&K)"), 24, 168, 90);
    FRBO_ChangeExtComboBox = Combo(f, "FRBO_ChangeExtComboBox", 116, 166, 120);
    FRBO_ChangeExtComboBox->setEditText(QStringLiteral("bak"));

    // ---- Pages ファイル条件1 and ファイル条件2
    BuildFileConditionPages();

    // ---- Handlers
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    // The clicked signal comes from the user's action and not from setChecked, so a mode or a
    // stored value set by code does not run these handlers.
    connect(IsDiskReplaceCheck, &QCheckBox::clicked, this, [this] { IsDiskReplaceCheckClick(); });
    // The activated signal is sent for a choice by the user and not for setCurrentIndex.
    // ShowForm_InternalSearch sets the index while it lays out the dialog, and with
    // currentIndexChanged that would start the layout again from within itself.
    connect(SearchObjectComboBox, qOverload<int>(&QComboBox::activated), this, [this] { SearchObjectComboBoxChange(); });
    for (QRadioButton* r : {StartCursorRadio, StartTopRadio, StartBottomRadio})
        connect(r, &QRadioButton::clicked, this, [this] { StartRadioClick(); });
    for (QRadioButton* r : {BackwardRadio, ForwardRadio})
        connect(r, &QRadioButton::clicked, this, [this] { DirRadioClick(); });
    // The caption shows whether the replacement can be undone, so it is worked out again after a
    // click on one of these.
    for (QCheckBox* c : {ReplaceUndoableCheck, OkCloseCheck, DoNotExecCheck})
        connect(c, &QCheckBox::clicked, this, [this] { ShowReplaceCaption(); });
    // Enter in these controls confirms.
    const QList<QWidget*> enterControls{
        CharacterCheck, WordCheck, Regular_ExpressionCheck, EnglishCheck, CanDrawSearchedWordCheck,
        Replace_SearchCodeCheck, ReplaceConfirmCheck, ReplaceAllCheck, ReplaceUndoableCheck, Replace_ReplaceCodeCheck,
        ReplaceRegExpCheck, StartCursorRadio, StartTopRadio, StartBottomRadio, BackwardRadio, ForwardRadio,
        SearchFileCheck, ReplaceFileCheck, IsDiskReplaceCheck, DiskSearchAllCheck, OkCloseCheck, DoNotExecCheck,
        SearchComboBox, ReplaceComboBox, FileComboBox, FSLDirComboBox, SearchWordDirComboBox, CharCodeComboBox,
        SearchObjectComboBox, FRBO_MakeBackupFileCheck, FRBO_FolderChangeCheck, FRBO_FileTopAddStrCheck,
        FRBO_FileEndAddStrCheck, FRBO_ExtChangeCheck, FRBO_ChangeFolderComboBox, FRBO_FileTopAddStrComboBox,
        FRBO_FileEndAddStrComboBox, FRBO_ChangeExtComboBox};
    // CharCodeComboBox and SearchObjectComboBox are not editable and have no line edit, which is
    // why the pointer is tested before a filter is put on it.
    for (QWidget* w : enterControls) {
        w->installEventFilter(this);
        // An editable box's keys reach its line edit first.
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->installEventFilter(this);
    }
    BuildHistoryControls();
    BuildOptionFileMenu();
    BuildSwitchMenu();
}

// ---------------------------------------------------------------- modes and layout

void TSearchForm::SetHeight(bool Fixed, int32_t AHeight) {
    // Both limits are lifted first because resize is held within them: going from 356 to 322 would
    // stop at the old minimum of 356.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    resize(width(), AHeight);
    // The minimum is set in either case, so the user cannot make the dialog lower than its mode
    // needs. A fixed height also gets the maximum.
    setMinimumHeight(AHeight);
    if (Fixed) setMaximumHeight(AHeight);
    // A kind switched while the dialog shows has captions of its own to fit.
    if (isVisible()) FitFormToText(this);
}

// Tells whether a control belongs to the current mode, even before the dialog is on screen or
// while its page is behind another. QWidget::isVisible would answer false in both cases, so the
// parents are walked up to the dialog instead.
bool TSearchForm::IsShown(const QWidget* W) const {
    for (const QWidget* w = W; w && w != this; w = w->parentWidget()) {
        const int page = Search_PageControl->indexOf(const_cast<QWidget*>(w));
        // A page is recognised by its index and by the stacked widget that holds it. That stack
        // hides the pages that are not current, so isHidden says nothing about the mode here, and
        // the visibility of the tab decides. The cast is needed because indexOf takes a pointer to
        // non-const.
        if (page >= 0 && w->parentWidget() && qobject_cast<QStackedWidget*>(w->parentWidget()))
            return Search_PageControl->isTabVisible(page);
        // For a widget other than a page, one hidden ancestor is enough to hide it.
        if (w->isHidden()) return false;
    }
    return true;
}

void TSearchForm::ShowPage(QWidget* Page) {
    const int i = Search_PageControl->indexOf(Page);
    // A widget that is not a page has the index -1 and is ignored.
    if (i < 0) return;
    // The mode may have hidden this tab, so it is made visible before it becomes the current one.
    Search_PageControl->setTabVisible(i, true);
    Search_PageControl->setCurrentIndex(i);
}

void TSearchForm::ShowCaption() {
    // Search_Caption holds the title of the mode, and GetCaption turns it into the text to show.
    // That text is kept in OriginalCaption too.
    QString caption = GetCaption(Search_Caption);
    OriginalCaption = caption;
    setWindowTitle(caption);
}

void TSearchForm::ShowFormBySearchMenu(bool R) {
    // Chooses the layout from the shared state. While search information is being added,
    // AddInfoMenuKind decides and SearchMenuKind is not looked at; otherwise SearchMenuKind
    // decides, with R telling search from replace. FormShow, the replace check and the object box
    // come through here.
    TSearchFormDatas& d = SearchFormDatas();
    if (DoAdd_SearchInfo) {
        if (d.AddInfoMenuKind == smSearch_AddInfo) ShowForm_Search_AddInfo(R);
        else if (d.AddInfoMenuKind == smReplace_AddInfo) ShowForm_Replace_AddInfo(R);
    } else {
        // Set before the layout runs, because SetSelfHeight_SearchObjectComboBox reads this check
        // from within ShowFormCommon.
        SetChecked(IsDiskReplaceCheck, R);
        d.SearchReplacing = R;
        switch (d.SearchMenuKind) {
        // For the plain search and the plain replace the menu kind alone settles the matter, so
        // the check is forced to match it whatever R says.
        case smSearch: ShowForm_Search(R); SetChecked(IsDiskReplaceCheck, false); break;
        case smReplace: ShowForm_Replace(R); SetChecked(IsDiskReplaceCheck, true); break;
        case smInternalSearch:
        case smInternalSearch_WorkFiler: ShowForm_InternalSearch(R); break;
        case smExternalDefinedFile: ShowForm_ExternalDefinedFile(R); SetChecked(IsDiskReplaceCheck, R); break;
        case smExternalFolder: ShowForm_ExternalFolder(R); SetChecked(IsDiskReplaceCheck, R); break;
        case smExternalSingleFile: ShowForm_ExternalSingleFile(R); break;
        case smExternalSerialFile: ShowForm_ExternalSerialFile(R); break;
        case smExternalDivideFile: ShowForm_ExternalDivideFile(R); break;
        default: break;
        }
    }
    // A layout may hide the tab that was current, so the dialog returns to the first page, which
    // is visible in the modes laid out by ShowFormCommon.
    Search_PageControl->setCurrentWidget(Base_TabSheet);
}

// Shows, hides and places everything the modes share. Internal without Disk is the active
// document, with range, start and direction; Internal with Disk is the search through internal
// files, with the object box; Disk without Internal is a search in external files. The routine
// leaves a provisional height, so callers set the final one afterwards with SetHeight.
void TSearchForm::ShowFormCommon(bool Internal, bool Replace, bool Disk, bool FileGroup, bool ReplaceCheck,
                                 bool FileConditions) {
    const TSearchFormDatas& d = SearchFormDatas();
    // 1.
    WindowSizeChangeType = 1;
    ShowCaption();
    // 2.
    auto tab = [this](QWidget* Page, bool V) { Search_PageControl->setTabVisible(Search_PageControl->indexOf(Page), V); };
    tab(Base_TabSheet, true);
    tab(Opt1_TabSheet, true);
    tab(Opt2_TabSheet, true);
    // The page also appears for the plain replace, because the choice of how replaced lines are
    // listed is on it.
    tab(FSL_TabSheet, Disk || d.SearchMenuKind == smReplace);
    tab(FileReplace_TabSheet, Replace);
    tab(FileOpt1_TabSheet, FileConditions);
    tab(FileOpt2_TabSheet, FileConditions);
    // 3.
    IsDiskReplaceCheck->setVisible(ReplaceCheck);
    SearchWordGroup->setVisible(true);
    SearchOptionGroup->setVisible(true);
    ReplaceWordGroup->setVisible(Replace);
    ReplaceOptionGroup->setVisible(Replace);
    // 4.
    if (Replace) {
        for (QCheckBox* c : {ReplaceConfirmCheck, ReplaceAllCheck, ReplaceUndoableCheck}) c->setVisible(Internal);
        ReplaceConfirmCheck->setEnabled(true);
        ReplaceAllCheck->setEnabled(true);
        // A replacement across several internal files runs without asking and covers all matches.
        // Both checks are set to that and locked, overriding what RegisRead restored. They are
        // enabled again just above, so the lock does not carry over into another mode.
        if (Internal && Disk) {
            SetChecked(ReplaceConfirmCheck, false);
            SetChecked(ReplaceAllCheck, true);
            ReplaceConfirmCheck->setEnabled(false);
            ReplaceAllCheck->setEnabled(false);
        }
        ReplaceUndoableCheck->setEnabled(true);
    }
    // 5.
    const bool rangeGroups = Internal && !Disk;
    SearchRangeGroup->setVisible(rangeGroups);
    SearchPosGroup->setVisible(rangeGroups);
    SearchDirGroup->setVisible(rangeGroups);
    SearchObjectGroup->setVisible(Internal && Disk);
    DiskSearchAllCheck->setVisible(Internal && Disk);
    FileNameGroup->setVisible(FileGroup);
    SearchWordDirGroup->setVisible(true);
    ReplaceWordDeleteGroup->setVisible(Replace);
    // 6. Geometry.
    constexpr int kWordWidth = 450;
    SearchWordGroup->setGeometry(10, 8, kWordWidth, 44);
    // QRect::bottom() is top + height - 1, hence the + 1 here and below. The first group runs from
    // 8 to 52. With a replacement the next one starts at 60 and ends at 104.
    int lastWordBottom = SearchWordGroup->geometry().bottom() + 1;
    if (Replace) {
        ReplaceWordGroup->setGeometry(10, lastWordBottom + 8, kWordWidth, 44);
        lastWordBottom = ReplaceWordGroup->geometry().bottom() + 1;
    }
    // Placed below the last word group: at 52 + 10 = 62 for a search, and at 104 + 10 = 114 for a
    // replacement.
    FileNameGroup->setGeometry(10, lastWordBottom + 10, kWordWidth, 44);
    // With the file box shown, the options follow it: for a replacement it ends at 114 + 44 = 158
    // and they start at 168. Without it they start at 112, which leaves room for both word groups.
    const int optTop = FileGroup ? FileNameGroup->geometry().bottom() + 1 + 10 : 112;
    SearchOptionGroup->setGeometry(10, optTop, 250, 82);
    const QRect opt = SearchOptionGroup->geometry();
    // In a single document the right column is taken by range, start and direction, so the replace
    // options go below the search options: 112 + 82 + 10 = 204. In the other modes they stand to
    // the right, at 10 + 250 + 10 = 270.
    if (Internal && !Disk)
        ReplaceOptionGroup->setGeometry(10, opt.bottom() + 1 + 10, 250, 58);
    else if (Internal)
        ReplaceOptionGroup->setGeometry(opt.right() + 1 + 10, opt.top(), 230, 58);
    else
        ReplaceOptionGroup->setGeometry(opt.right() + 1 + 10, opt.top(), 230, 40);
    // The object box shares the right column with the replace options, so with a replacement it
    // starts 10 below them: for options at 112 that is 112 + 58 + 10 = 180.
    const int objTop = Replace ? ReplaceOptionGroup->geometry().bottom() + 1 + 10 : 112;
    SearchObjectGroup->setGeometry(opt.right() + 1 + 10, objTop, 166, 46);
    const QRect obj = SearchObjectGroup->geometry();
    DiskSearchAllCheck->setGeometry(obj.right() + 1 + 10, obj.top() + 6, 110, 20);
    // The three groups stack with gaps of 4: from options at 112 they cover 112 to 152, 156 to 236
    // and 240 to 282.
    SearchRangeGroup->setGeometry(opt.right() + 1 + 10, opt.top(), 190, 40);
    SearchPosGroup->setGeometry(opt.right() + 1 + 10, opt.top() + 44, 190, 80);
    SearchDirGroup->setGeometry(opt.right() + 1 + 10, opt.top() + 128, 190, 42);
    QRect del = DeleteCodeGroup->geometry();
    del.setHeight(Replace ? 205 : 115);
    DeleteCodeGroup->setGeometry(del);
    // 7.
    if (Replace)
        SetSelfHeight_SearchObjectComboBox();
    else
        setMaximumHeight(325);
    // 8.
    if (Disk) {
        QRect g = FSL_Group->geometry();
        g.setHeight(Replace ? 250 : 205);
        FSL_Group->setGeometry(g);
        QString dir = MirezaDatas().CurrentFSLDir;
        // The folder is shown with a closing slash. FormShow builds the same form before it looks
        // the folder up in the list, and the two must agree for a match.
        if (!dir.isEmpty() && !dir.endsWith(u'/')) dir += u'/';
        FSLDirComboBox->setEditText(dir);
    }
    // 9.
    FSL_ReplaceListShowTypeGroup->setVisible((Replace && Disk) || d.SearchMenuKind == smReplace);
    // FormShow applies the same test. FormClose sets SearchFileType back to 0 and shows the button
    // again.
    SwitchBtn->setVisible(SearchFileType < 2);
    DoNotExecCheck->setVisible(true);
}

void TSearchForm::ShowFormCommonA(bool /*Internal*/, bool Replace, bool /*Disk*/, bool FileGroup, bool ReplaceCheck,
                                  bool FileConditions) {
    // Lays the dialog out as for a single document, whatever Internal and Disk say, and then takes
    // away what an information entry does not use. The order matters: ShowFormCommon makes several
    // of these controls visible, so hiding them first would have no effect.
    ShowFormCommon(true, Replace, false, FileGroup, ReplaceCheck, FileConditions);
    auto tab = [this](QWidget* Page, bool V) { Search_PageControl->setTabVisible(Search_PageControl->indexOf(Page), V); };
    tab(FSL_TabSheet, false);
    tab(FileReplace_TabSheet, false);
    SwitchBtn->setVisible(false);
    DoNotExecCheck->setVisible(false);
    IsDiskReplaceCheck->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(SearchRangeGroup), static_cast<QWidget*>(SearchPosGroup),
                       static_cast<QWidget*>(SearchDirGroup), static_cast<QWidget*>(SearchObjectGroup),
                       static_cast<QWidget*>(DiskSearchAllCheck), static_cast<QWidget*>(FileNameGroup),
                       static_cast<QWidget*>(SearchWordDirGroup)})
        w->setVisible(false);
    // Confirm and replace-all stay in view but locked while an entry is being added.
    if (Replace) {
        ReplaceConfirmCheck->setVisible(true);
        ReplaceAllCheck->setVisible(true);
        ReplaceConfirmCheck->setEnabled(false);
        ReplaceAllCheck->setEnabled(false);
    }
}

void TSearchForm::ShowForm_Search(bool /*R*/) {
    Search_Caption = QStringLiteral("検索");
    ShowFormCommon(true, false, false, false, false, false);
    // Has to follow ShowFormCommon, which limits the height to 325 when nothing is replaced.
    // SetHeight lifts that limit before it applies 330.
    SetHeight(true, 330);
    QRect del = DeleteCodeGroup->geometry();
    del.setHeight(115);
    DeleteCodeGroup->setGeometry(del);
}

void TSearchForm::ShowForm_Replace(bool /*R*/) {
    Search_Caption = QStringLiteral("置換");
    // Replaces the bare title by one that also tells whether Undo is off. ShowFormCommon displays
    // the title, so it has to be complete before that call.
    Search_Caption = GetReplaceCaption_Modify();
    ShowFormCommon(true, true, false, false, false, false);
    SetHeight(true, 355);
    QRect del = DeleteCodeGroup->geometry();
    del.setHeight(205);
    DeleteCodeGroup->setGeometry(del);
    // With a document open, the list type of the search data takes precedence over the one
    // RegisRead restored.
    if (EditorMainForm() && EditorMainForm()->ActiveChildForm())
        SetReplaceListShowTypeIndex(SearchRunDatas().ReplaceListShowType);
}

QString TSearchForm::GetTitle_InternalSearch(bool R) const {
    // Joins the action and the target: position 0 without replacing gives "内部ファイル検索 - アクティブファイル".
    // The work-filer kind has a fixed target of its own and ignores the box.
    QString target;
    const int i = SearchObjectComboBox->currentIndex();
    if (SearchFormDatas().SearchMenuKind == smInternalSearch_WorkFiler)
        target = QStringLiteral("ベルダファイラー（選択）");
    else if (i >= 0 && i <= 2)
        target = SearchObjectComboBox->itemText(i);
    return QStringLiteral("内部ファイル") + (R ? QStringLiteral("置換") : QStringLiteral("検索")) + QStringLiteral(" - ") +
           target;
}

void TSearchForm::ShowForm_InternalSearch(bool R) {
    const bool workFiler = SearchFormDatas().SearchMenuKind == smInternalSearch_WorkFiler;
    // Opened from the work filer, the target is settled, so the box is set to position 2 and
    // locked. This comes first because the title and the file box below are derived from the
    // position.
    if (workFiler) SearchObjectComboBox->setCurrentIndex(2);
    SearchObjectComboBox->setEnabled(!workFiler);
    const bool workFiles = SearchObjectComboBox->currentIndex() == 2;
    Search_Caption = GetTitle_InternalSearch(R);
    if (R) Search_Caption = GetReplaceCaption_Modify();
    ShowFormCommon(true, R, true, workFiles, true, false);
    // The file box adds a row for position 2, so a replacement there needs 370 instead of 358. A
    // search keeps 322 with or without it.
    SetHeight(true, R ? (workFiles ? 370 : 358) : 322);
    // Runs last because it corrects two things ShowFormCommon decided without knowing the
    // position: the whole-file check and the file box.
    Assist_InternalSearch();
}

void TSearchForm::Assist_InternalSearch() {
    FSLDirGroup->setVisible(true);
    const int i = SearchObjectComboBox->currentIndex();
    // IsShown is used because it answers for the mode even when the dialog is not on screen.
    if (IsShown(SearchObjectComboBox) && i >= 0 && i <= 2) {
        // The whole-file check belongs to open documents. For position 2 the file box is shown
        // instead, so one of the two is in view.
        DiskSearchAllCheck->setVisible(i != 2);
        ShowFileNameGroup(i == 2);
    }
    Search_Caption = GetTitle_InternalSearch(SearchFormDatas().SearchReplacing);
    if (SearchFormDatas().SearchReplacing) Search_Caption = GetReplaceCaption_Modify();
    ShowCaption();
}

void TSearchForm::ShowFileNameGroup(bool DoShow) {
    FileNameGroup->setVisible(DoShow);
    if (!DoShow) return;
    // Hangs the box 10 below the last word group in use, the same place ShowFormCommon computes.
    // The test is isHidden, which holds for a group hidden by the mode and not for one whose
    // dialog is still closed.
    const QWidget* last = ReplaceWordGroup->isHidden() ? SearchWordGroup : ReplaceWordGroup;
    QRect g = FileNameGroup->geometry();
    g.moveTop(last->geometry().bottom() + 1 + 10);
    FileNameGroup->setGeometry(g);
}

void TSearchForm::ShowForm_ExternalDefinedFile(bool R) {
    // The last argument of ShowFormCommon brings up the two file condition pages, which this mode
    // shares with the folder search. The replace check is left out, since it was the menu that
    // chose between search and replace.
    Search_Caption = QStringLiteral("外部ファイル") + (R ? QStringLiteral("置換") : QStringLiteral("検索")) +
                     QStringLiteral(" - 指定ファイル");
    ShowFormCommon(false, R, true, true, false, true);
    SetHeight(true, R ? 356 : 322);
}

void TSearchForm::ShowForm_ExternalFolder(bool R) {
    Search_Caption = QStringLiteral("外部ファイル") + (R ? QStringLiteral("置換") : QStringLiteral("検索")) +
                     QStringLiteral(" - 指定フォルダ");
    ShowFormCommon(false, R, true, true, false, true);
    SetHeight(true, R ? 356 : 322);
}

void TSearchForm::ShowForm_ExternalFile(bool R) {
    // Indexed by DiskSearchFileType: 2 gives " - 複数ファイル". Entry 0 is empty, and the test below
    // gives values above 3 no addition either.
    static const char* const kKinds[] = {"", " - 単一ファイル", " - 複数ファイル", " - 分割ファイル"};
    const uint8_t k = SearchRunDatas().DiskSearchFileType;
    Search_Caption = QStringLiteral("外部ファイル") + (R ? QStringLiteral("置換") : QStringLiteral("検索")) +
                     QString::fromUtf8(k <= 3 ? kKinds[k] : "");
    // No file box and no condition pages here, but the replace check is shown, so the user can
    // change between search and replace inside the dialog.
    ShowFormCommon(false, R, true, false, true, false);
    SetHeight(true, R ? 356 : 322);
}

void TSearchForm::ShowForm_Search_AddInfo(bool /*R*/) {
    Search_Caption = QStringLiteral("検索情報追加：検索");
    // ShowFormCommonA hides the file list page, the range groups and the switch button, so what
    // remains is the words and the options of the entry.
    ShowFormCommonA(true, false, false, false, true, false);
    SetHeight(true, 330);
    QRect del = DeleteCodeGroup->geometry();
    del.setHeight(115);
    DeleteCodeGroup->setGeometry(del);
}

void TSearchForm::ShowForm_Replace_AddInfo(bool /*R*/) {
    Search_Caption = QStringLiteral("検索情報追加：置換");
    ShowFormCommonA(true, true, false, false, true, false);
    SetHeight(true, 355);
    QRect del = DeleteCodeGroup->geometry();
    del.setHeight(205);
    DeleteCodeGroup->setGeometry(del);
}

QString TSearchForm::GetReplaceCaption_Modify() const {
    // Works out the title without storing it; callers assign the result to Search_Caption and
    // display it. The plain replace and the internal kinds rebuild the title from scratch. Others
    // start from the current one, which may already carry the suffix, so adding and removing are
    // both written to stand repetition.
    const TSearchFormDatas& d = SearchFormDatas();
    QString s;
    if (d.SearchMenuKind == smReplace)
        s = QStringLiteral("置換");
    else if (d.SearchMenuKind == smInternalSearch || d.SearchMenuKind == smInternalSearch_WorkFiler)
        s = GetTitle_InternalSearch(d.SearchReplacing);
    else
        s = Search_Caption;
    // The plain replace counts as replacing whatever the flag says.
    const bool replacing = d.SearchReplacing || d.SearchMenuKind == smReplace;
    const auto removeSuffix = [&] {
        const int at = s.indexOf(kUndoSuffix);
        if (at >= 0) s.truncate(at);
    };
    if (replacing) {
        // The suffix appears when the Undo check is offered and unchecked, giving "置換（Undo不可）".
        // Where the mode hides the check there is no choice to report, so the title stays bare.
        if (ReplaceUndoableCheck->isHidden() || ReplaceUndoableCheck->isChecked())
            removeSuffix();
        else if (!s.contains(kUndoSuffix))
            s += kUndoSuffix;
    } else {
        removeSuffix();
    }
    return s;
}

void TSearchForm::ShowReplaceCaption() {
    // Titles of external searches and of information entries do not depend on the Undo check, so a
    // click leaves them as they are.
    const TSearchMenu k = SearchFormDatas().SearchMenuKind;
    if (DoAdd_SearchInfo || (k != smReplace && k != smInternalSearch && k != smInternalSearch_WorkFiler)) return;
    Search_Caption = GetReplaceCaption_Modify();
    ShowCaption();
}

void TSearchForm::SetSelfHeight_SearchObjectComboBox() {
    // A provisional height for a replacement. The layout routines call SetHeight again after
    // ShowFormCommon, and that later value stands.
    if (IsShown(IsDiskReplaceCheck) && IsDiskReplaceCheck->isChecked()) SetHeight(true, 356);
}

void TSearchForm::ChangeRadioCaption() {
    // Reads the selection state afresh at each call, since it can change while the dialog is open.
    // Without a search object the label names the whole file.
    TSearch* s = Search();
    SearchRangeLabel->setText(s && s->IsSearchTextSelected ? QStringLiteral("選択範囲のみ")
                                                           : QStringLiteral("ファイル全体"));
}

void TSearchForm::StartRadioClick() {
    // A search from the top can go forward and one from the bottom backward, so the direction is
    // set and locked. From the cursor both ways are possible, and the direction is left as it was.
    // FStartType uses the numbers stored as StartType: 0 cursor, 1 top, 2 bottom.
    if (StartTopRadio->isChecked()) {
        SetChecked(ForwardRadio, true);
        SearchDirGroup->setEnabled(false);
        FStartType = 1;
    } else if (StartBottomRadio->isChecked()) {
        SetChecked(BackwardRadio, true);
        SearchDirGroup->setEnabled(false);
        FStartType = 2;
    } else {
        SearchDirGroup->setEnabled(true);
        FStartType = 0;
    }
}

void TSearchForm::DirRadioClick() {
    ChangeRadioCaption();
}

void TSearchForm::IsDiskReplaceCheckClick() {
    ReportErrors(kUnit, "IsDiskReplaceCheckClick", this, [&] {
        // Search or replace is recorded in several places: the type of the search object, the run
        // data for files from an open dialog, and the shared flag or the entry kind. All of them
        // are brought into line before the layout is rebuilt, since the layout and the search read
        // them.
        TSearchFormDatas& d = SearchFormDatas();
        const bool on = IsDiskReplaceCheck->isChecked();
        if (TSearch* s = Search()) {
            if (s->SearchType == TSearchType::stDiskSearch || s->SearchType == TSearchType::stDiskReplace)
                s->SearchType = on ? TSearchType::stDiskReplace : TSearchType::stDiskSearch;
            else if (s->SearchType == TSearchType::stSearch_OpenDlg || s->SearchType == TSearchType::stReplace_OpenDlg) {
                s->SearchType = on ? TSearchType::stReplace_OpenDlg : TSearchType::stSearch_OpenDlg;
                SearchRunDatas().DiskFindObjectType = on ? 22 : 21;
            }
        }
        // While an entry is added, the check chooses the kind of the entry and leaves the replace
        // flag of ordinary searches alone.
        if (DoAdd_SearchInfo)
            d.AddInfoMenuKind = on ? smReplace_AddInfo : smSearch_AddInfo;
        else
            d.SearchReplacing = on;
        ShowFormBySearchMenu(DoAdd_SearchInfo ? on : d.SearchReplacing);
    });
}

void TSearchForm::SearchObjectComboBoxChange() {
    // The whole layout is rebuilt because the target changes the title, the file box, the
    // whole-file check and the height together.
    SearchFormDatas().SearchReplacing = IsDiskReplaceCheck->isChecked();
    ShowFormBySearchMenu(SearchFormDatas().SearchReplacing);
}

void TSearchForm::Opt1_TabSheetShow() {
    // Ignoring case is the opposite of distinguishing it: with the case check on, this one is off.
    SetChecked(roIgnoreCaseCheck, !CharacterCheck->isChecked());
}

void TSearchForm::HelpBtnClick() {
    update();
    // Indexed by TSearchMenu, so the order follows that type. A 0 stands for a kind without a help
    // page, and neither it nor a kind past the table opens anything.
    static const int kContexts[] = {0,        60402000, 60402050, 60402100, 60402200, 60402300,
                                    60402400, 60402500, 60402600, 60402100, 0,        0};
    const TSearchMenu k = SearchFormDatas().SearchMenuKind;
    if (k <= smReplace_AddInfo && kContexts[k]) DoShowHelp(kContexts[k]);
}

int32_t TSearchForm::ReplaceListShowTypeIndex() const {
    return FSL_ReplaceListShowTypeButtons->checkedId();
}

void TSearchForm::SetReplaceListShowTypeIndex(int32_t Index) {
    // An index without a radio returns null, and the current choice stays.
    if (QAbstractButton* b = FSL_ReplaceListShowTypeButtons->button(Index)) b->setChecked(true);
}

TSearch* TSearchForm::Search() const {
    return MainSearch();
}

// ---------------------------------------------------------------- registry

void TSearchForm::RegisRead() {
    // Loads the stored options into the controls, and FormShow calls it at each showing. Values
    // out of range fall back to the defaults, so an edited or damaged key cannot put a control
    // into an undefined state.
    ReportErrors(kUnit, "RegisRead", this, [&] {
        TRegistry* reg = AppRegistry();
        // The stored position is taken further down on condition that the box belongs to the mode;
        // otherwise this 0 stands.
        SearchObjectComboBox->setCurrentIndex(0);
        // Without the key every value takes its default. The key's values are read at once; a value
        // of another kind is read by name, which raises its error.
        const bool opened = reg && reg->OpenKey(SelfRegPath + QStringLiteral("Options\\"), false);
        const std::vector<std::pair<QString, plat::RegValue>> stored =
            opened ? plat::Registry::ReadValues(reg->CurrentPath()) : std::vector<std::pair<QString, plat::RegValue>>();
        // Returns the first entry with the name. ReadInteger runs just for an entry that is no
        // integer, and it is reached with the key open, because the list has entries in that case
        // alone.
        const auto intOf = [&](const char* Name, int32_t Default) {
            const QString n = QString::fromUtf8(Name);
            for (const auto& [name, value] : stored) {
                if (name != n) continue;
                if (const auto* i = std::get_if<int32_t>(&value)) return *i;
                return reg->ReadInteger(n);
            }
            return Default;
        };
        // A Boolean stored as anything but 0 or 1 reads as its default.
        const auto boolOf = [&](const char* Name, bool Default) {
            const int32_t v = intOf(Name, Default ? 1 : 0);
            return v == 0 || v == 1 ? v == 1 : Default;
        };
        // Registry name, control and default in one row. RegisWrite has its own table with the
        // same names, so an option added here has to be added there too.
        const std::pair<const char*, std::pair<QAbstractButton*, bool>> checks[] = {
            {"Character", {CharacterCheck, true}},
            {"English", {EnglishCheck, false}},
            {"Word", {WordCheck, false}},
            {"Regular_Expression", {Regular_ExpressionCheck, false}},
            {"CanDrawSearchedWord", {CanDrawSearchedWordCheck, true}},
            {"Replace_SearchCode", {Replace_SearchCodeCheck, false}},
            {"ReplaceRegExp", {ReplaceRegExpCheck, false}},
            {"Replace_ReplaceCode", {Replace_ReplaceCodeCheck, false}},
            {"ReplaceConfirm", {ReplaceConfirmCheck, true}},
            {"ReplaceAll", {ReplaceAllCheck, false}},
            {"ReplaceUndoable", {ReplaceUndoableCheck, true}},
            {"SearchFileCheck", {SearchFileCheck, false}},
            {"ReplaceFileCheck", {ReplaceFileCheck, false}},
            {"FRBO_MakeBackupFileCheck", {FRBO_MakeBackupFileCheck, true}},
            {"FRBO_FolderChangeCheck", {FRBO_FolderChangeCheck, false}},
            {"FRBO_FileTopAddStrCheck", {FRBO_FileTopAddStrCheck, false}},
            {"FRBO_FileEndAddStrCheck", {FRBO_FileEndAddStrCheck, false}},
            {"FRBO_ExtChangeCheck", {FRBO_ExtChangeCheck, false}},
        };
        for (const auto& [name, cd] : checks) SetChecked(cd.first, boolOf(name, cd.second));
        const int32_t object = intOf("SearchObjectType", 0);
        if (object >= 0 && object <= 2 && IsShown(SearchObjectComboBox)) SearchObjectComboBox->setCurrentIndex(object);
        int32_t start = intOf("StartType", 0);
        // A value outside 0 to 2 means the cursor position.
        if (start < 0 || start > 2) start = 0;
        SetChecked(start == 1 ? StartTopRadio : start == 2 ? StartBottomRadio : StartCursorRadio, true);
        // StartRadioClick does not run for a radio set from code, so its effects are repeated
        // here: the direction, the lock on the direction group and FStartType.
        if (start == 1) SetChecked(ForwardRadio, true);
        if (start == 2) SetChecked(BackwardRadio, true);
        SearchDirGroup->setEnabled(start == 0);
        FStartType = start;
        const int32_t code = intOf("CharCodeType", 1);
        CharCodeComboBox->setCurrentIndex(code >= 0 && code <= 2 ? code : 1);
        const int32_t list = intOf("ReplaceListShowType", 2);
        SetReplaceListShowTypeIndex(list >= 0 && list <= 3 ? list : 2);
        SetChecked(DiskSearchAllCheck, boolOf("DiskSearchAll", false));
        SetChecked(OkCloseCheck, boolOf("OkClose", false));
        DoAutoSaveSearchOption = boolOf("DoAutoSaveSearchOption", true);
        DoAutoShowOptionList = boolOf("DoAutoShowOptionList", true);
        if (opened) reg->CloseKey();
    });
}

void TSearchForm::RegisWrite() {
    // The key is replaced in one transaction: another instance reads the old values or the new ones.
    ReportErrors(kUnit, "RegisWrite", this, [&] { plat::Registry::Batch([&] {
        TRegistry* reg = AppRegistry();
        // Before the main form and its search object exist nothing is written, and the key keeps
        // its old contents. The return leaves the inner function, not RegisWrite itself.
        if (!reg || !EditorMainForm() || !Search()) return;
        const QString key = SelfRegPath + QStringLiteral("Options\\");
        // Deleting the key first clears out values that are no longer written. All options are
        // then written anew, so a value missing below would read as its default next time.
        reg->DeleteKey(key);
        if (!reg->OpenKey(key, true)) return;
        const std::pair<const char*, QAbstractButton*> checks[] = {
            {"Character", CharacterCheck},
            {"English", EnglishCheck},
            {"Word", WordCheck},
            {"Regular_Expression", Regular_ExpressionCheck},
            {"CanDrawSearchedWord", CanDrawSearchedWordCheck},
            {"Replace_SearchCode", Replace_SearchCodeCheck},
            {"ReplaceRegExp", ReplaceRegExpCheck},
            {"Replace_ReplaceCode", Replace_ReplaceCodeCheck},
            {"ReplaceConfirm", ReplaceConfirmCheck},
            {"ReplaceAll", ReplaceAllCheck},
            {"ReplaceUndoable", ReplaceUndoableCheck},
            {"SearchFileCheck", SearchFileCheck},
            {"ReplaceFileCheck", ReplaceFileCheck},
            {"FRBO_MakeBackupFileCheck", FRBO_MakeBackupFileCheck},
            {"FRBO_FolderChangeCheck", FRBO_FolderChangeCheck},
            {"FRBO_FileTopAddStrCheck", FRBO_FileTopAddStrCheck},
            {"FRBO_FileEndAddStrCheck", FRBO_FileEndAddStrCheck},
            {"FRBO_ExtChangeCheck", FRBO_ExtChangeCheck},
        };
        for (const auto& [name, c] : checks) reg->WriteInteger(QString::fromUtf8(name), c->isChecked() ? 1 : 0);
        reg->WriteInteger(QStringLiteral("SearchObjectType"), SearchObjectComboBox->currentIndex());
        // The same numbers as FStartType; with no radio checked it writes 0.
        reg->WriteInteger(QStringLiteral("StartType"),
                          StartCursorRadio->isChecked() ? 0
                          : StartTopRadio->isChecked()  ? 1
                          : StartBottomRadio->isChecked() ? 2
                                                          : 0);
        reg->WriteInteger(QStringLiteral("CharCodeType"), CharCodeComboBox->currentIndex());
        reg->WriteInteger(QStringLiteral("ReplaceListShowType"), ReplaceListShowTypeIndex());
        reg->WriteInteger(QStringLiteral("DiskSearchAll"), DiskSearchAllCheck->isChecked() ? 1 : 0);
        reg->WriteInteger(QStringLiteral("OkClose"), OkCloseCheck->isChecked() ? 1 : 0);
        reg->WriteInteger(QStringLiteral("DoAutoSaveSearchOption"), DoAutoSaveSearchOption ? 1 : 0);
        reg->WriteInteger(QStringLiteral("DoAutoShowOptionList"), DoAutoShowOptionList ? 1 : 0);
        reg->CloseKey();
    }); });
}

void TSearchForm::RegisRead_Pos_Size(const QString& Key) {
    ReportErrors(kUnit, "RegisRead_Pos_Size", this, [&] {
        // Places are kept relative to a reference window, so the dialog follows that window when
        // it moves. It is StandardForm when there is one and the main form otherwise; FormShow
        // therefore sets StandardForm first.
        QWidget* ref = StandardForm ? StandardForm.data() : EditorMainForm();
        if (!ref) return;
        const QRect r = ref->geometry();
        const bool isMain = ref == EditorMainForm();
        // An optional tells a missing value from a stored 0, which is a real offset.
        std::optional<int32_t> left, top, w;
        TRegistry* reg = AppRegistry();
        if (reg && !Key.isEmpty() && reg->OpenKey(SelfRegPath + Key + QStringLiteral("\\"), false)) {
            if (reg->ValueExists(QStringLiteral("Left"))) left = reg->ReadInteger(QStringLiteral("Left"));
            if (reg->ValueExists(QStringLiteral("Top"))) top = reg->ReadInteger(QStringLiteral("Top"));
            if (reg->ValueExists(QStringLiteral("Width"))) w = reg->ReadInteger(QStringLiteral("Width"));
            reg->CloseKey();
        }
        // A width or a place stored on a larger screen that this one cannot show is not taken.
        QRect area;
        GetScreenClientRect(area);
        // Without a stored width it is 660, and a width of 0 or less, or wider than the screen
        // area, goes back to 660 too.
        int width = w.value_or(660);
        if (width <= 0 || width > area.width()) width = 660;
        // The stored offset is reference minus dialog, so subtracting it gives the place back:
        // with the reference at 100 and the dialog at 140 the value is -40, and 100 - (-40) = 140.
        // Without one the dialog starts at the reference window's corner, or 40 to the right of it
        // when that is the main form.
        int x = left ? r.left() - *left : r.left() + (isMain ? 40 : 0);
        int y = top ? r.top() - *top : r.top() + (isMain ? 60 : 0);
        // If no part of the dialog would lie on the screen area, the place falls back to the
        // default one. A partial overlap is accepted here.
        if (!QRect(x, y, width, height()).intersects(area)) {
            x = r.left() + (isMain ? 40 : 0);
            y = r.top() + (isMain ? 60 : 0);
        }
        // The height is the mode's; a stored height is not used.
        setGeometry(x, y, std::max(660, width), height());
        AdjustPos_Size(this, true, false);
    });
}

void TSearchForm::RegisWrite_Pos_Size(const QString& Key) {
    ReportErrors(kUnit, "RegisWrite_Pos_Size", this, [&] {
        TRegistry* reg = AppRegistry();
        // Without a reference window there is nothing to measure from, and without a key no place
        // is kept for this way of opening.
        if (!reg || !StandardForm || Key.isEmpty()) return;
        // The four values in one transaction.
        plat::Registry::Batch([&] {
            if (!reg->OpenKey(SelfRegPath + Key + QStringLiteral("\\"), true)) return;
            const QRect r = StandardForm->geometry();
            // Reference minus dialog, the sign that RegisRead_Pos_Size expects; both sides have to
            // change together.
            reg->WriteInteger(QStringLiteral("Left"), r.left() - geometry().left());
            reg->WriteInteger(QStringLiteral("Top"), r.top() - geometry().top());
            reg->WriteInteger(QStringLiteral("Width"), width());
            reg->WriteInteger(QStringLiteral("Height"), height());
            reg->CloseKey();
        });
    });
}

// ---------------------------------------------------------------- showing and closing

void TSearchForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // FormShow resizes, moves and focuses the dialog. Should that bring another show event, the
    // flag keeps the preparation from starting again inside itself.
    if (FInShow) return;
    FInShow = true;
    FormShow();
    FInShow = false;
}

void TSearchForm::FormShow() {
    // Prepares the dialog at each showing, and the order counts. Stored options and text lists
    // come first, then the layout, since it reads the checks, and then the data of the active
    // editor, which overrides stored values. The window is placed after the layout because the
    // position routine uses the height of the mode.
    TSearchFormDatas& d = SearchFormDatas();
    TSearch* s = Search();
    // 1.
    if (s) {
        // Emptied before the file is read, so a missing file leaves cleared data instead of that
        // of an earlier search.
        ResetSearchData(s->LastSearchData);
        const QString last = GetAppDataDir() + u'/' + DataFolderNames::LastSearchData;
        ReportErrors(kUnit, "FormShow", this, [&] {
            if (QFileInfo::exists(last)) ReadSearchData(s->LastSearchData, last);
        });
    }
    d.SearchFormExecuting = false;
    SearchResult = false;
    // 2.
    SwitchBtn->setVisible(SearchFileType < 2);
    Search_PageControl->setCurrentWidget(Base_TabSheet);
    // 3.
    ReportErrors(kUnit, "FormShow", this, [&] { RegisWrite_Handle(QStringLiteral("Search"), OwnAppHandle()); });
    // 4.
    RegisRead();
    LoadTextComboBoxes();
    SetSearchInfo();
    SetComboBoxText();
    // The range shown is the one the search will take: the selection when the document has one.
    ChangeRadioCaption();
    {
        QString dir = MirezaDatas().CurrentFSLDir;
        if (!dir.isEmpty() && !dir.endsWith(u'/')) dir += u'/';
        // A folder already in the list is selected. One that is not is written into the box just
        // when that is empty, so a text restored there is kept.
        const int i = FSLDirComboBox->findText(dir);
        if (i >= 0) FSLDirComboBox->setCurrentIndex(i);
        else if (FSLDirComboBox->currentText().isEmpty()) FSLDirComboBox->setEditText(dir);
    }
    // 5.
    if (s) {
        // Remembers the types as they were at opening; IsDiskReplaceCheckClick can change
        // SearchType while the dialog is up.
        s->PreSearchType = s->SearchType;
        s->PreSearchWindowType = s->SearchWindowType;
        if (TEditorMainForm* main = EditorMainForm()) main->SetFormPos(this);
    }
    // 6.
    ShowFormBySearchMenu(d.SearchReplacing);
    // 7.
    if (d.OpenSearchDialogInfo.Contains(osdSearch) || d.OpenSearchDialogInfo.Contains(osdReplace))
        SetSearchDataFromActiveEditor();
    // 8.
    StandardForm = d.NextSearchFormStandard ? d.NextSearchFormStandard.data() : static_cast<QWidget*>(EditorMainForm());
    SearchFormShowType = d.NextSearchFormShowType;
    // The plain kinds are placed afresh each time. The others have a stored place under their key,
    // and FormClose repeats this test, so SearchFormShowType has to stay the same while the dialog
    // shows.
    if (SearchFormShowType == sfsNone || SearchFormShowType == sfsSearch) {
        SetPosOnControl(this, DialogParent);
    } else {
        // A viewer that is showing becomes the reference window. This precedes RegisRead_Pos_Size,
        // which measures from StandardForm.
        if (SearchFormShowType == sfsViewer)
            if (TFileViewerForm* viewer = FileViewerDatas().FileViewerForm; viewer && viewer->Showing)
                StandardForm = viewer;
        RegisRead_Pos_Size(SearchFormShowTypeKey(SearchFormShowType));
    }
    // 9.
    QApplication::restoreOverrideCursor();
    // With the whole text selected and focused, typing replaces the last search word at once.
    SearchComboBox->lineEdit()->selectAll();
    SearchComboBox->setFocus();
    // 10.
    OkBtn->setText(DoAdd_SearchInfo ? QStringLiteral("追加 F3") : QStringLiteral("OK(F3)"));
    CancelBtn->setText(DoAdd_SearchInfo ? QStringLiteral("閉じる") : QStringLiteral("キャンセル"));
    // 11.
    ShowCaption();
    // Confirmed once more after the steps above: a start at the top goes with forward and a start
    // at the bottom with backward.
    if (StartTopRadio->isChecked()) SetChecked(ForwardRadio, true);
    if (StartBottomRadio->isChecked()) SetChecked(BackwardRadio, true);
    // 12.
    if (d.SearchSetInfoShowing) SetSearchDataFromActiveEditor();
    // 14.
    SetCheckBoxes_SearchOption(this);
    // Comes after the options are in place, because the list belongs to the dialog whose options
    // it loads.
    if (DoAutoShowOptionList) ShowSearchOptonList_Do(false);
    // 15.
    Showed = true;
    // Set at the very end: done and closeEvent run FormClose just while it is true, so a close
    // before this point stores no half-prepared options.
    FShowingNow = true;
}

bool TSearchForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate) FormActivate();
    return TDlgForm::event(Event);
}

void TSearchForm::FormActivate() {
    ShowCaption();
    // The search dialog activated last is the one that CloseBeforeOpenSearchForm closes and
    // IsSearchFormShowing asks about.
    SearchFormDatas().ActiveSearchForm = this;
    SwitchBtn->setEnabled(true);
}

void TSearchForm::done(int Result) {
    // A dialog can end through done or through a close event, and the base close event may itself
    // lead to done. The flag makes FormClose run once for each showing, and here it goes off
    // first, so a nested call does nothing more.
    if (FShowingNow) {
        FShowingNow = false;
        FormClose();
    }
    TDlgForm::done(Result);
}

void TSearchForm::closeEvent(QCloseEvent* Event) {
    // FormClose runs before the base class handles the event, and with the flag off afterwards a
    // done called from there skips it.
    if (FShowingNow) FormClose();
    FShowingNow = false;
    TDlgForm::closeEvent(Event);
}

void TSearchForm::FormClose() {
    // Undoes what the showing set up and stores what the user chose. The shared state is cleared
    // first, on both ways out, while the saving is left out for settings shown from a document.
    TSearchFormDatas& d = SearchFormDatas();
    // 1.
    if (DoAdd_SearchInfo) d.AddInfoMenuKind = smNone;
    // 2. The option lists go with the dialog whose options they load.
    const TSearchOptionDatas& lists = SearchOptionDatas();
    for (TSearchOptionForm* list : {lists.SearchOptionForm, lists.SearchOptionFormA})
        if (list && list->isVisible()) list->close();
    if (d.ActiveSearchForm == this) d.ActiveSearchForm = nullptr;
    // 3. The work-file panel's mark of a search it asked for goes with the dialog.
    if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm; panel && panel->From_WF_Type == 5)
        panel->From_WF_Type = 0;
    // Back to the neutral state, so the next opening has the plain mode unless its caller sets
    // something else.
    SearchFileType = 0;
    DoAdd_SearchInfo = false;
    d.OpenSearchDialogInfo = {};
    ReleaseSideWindows();
    // 4. The settings shown from a document are not stored.
    if (d.SearchSetInfoShowing) {
        // Leaving here skips the text lists, the options and the position, so looking at a
        // document's settings does not replace the user's own.
        d.SearchSetInfoShowing = false;
        // FormShow stored the application's handle under this name; both ways out of the routine
        // put 0 in its place.
        ReportErrors(kUnit, "FormClose", this, [&] { RegisWrite_Handle(QStringLiteral("Search"), 0); });
        return;
    }
    // 5.
    SwitchBtn->setVisible(true);
    if (SearchReplaceOptionSelectForm) SearchReplaceOptionSelectForm->close();
    // The lists are updated from the boxes before they are saved; the other way round, the latest
    // entries would miss this save.
    SetTextComboBoxes();
    SaveTextComboBoxes();
    RegisWrite();
    ReportErrors(kUnit, "FormClose", this, [&] { RegisWrite_Handle(QStringLiteral("Search"), 0); });
    if (TSearchOptionForm* all = SearchOptionDatas().SearchOptionForm) all->WriteSearchOptionFile();
    // The same test as in FormShow: a place is stored for the kinds that read one.
    if (SearchFormShowType != sfsNone && SearchFormShowType != sfsSearch)
        RegisWrite_Pos_Size(SearchFormShowTypeKey(SearchFormShowType));
}

void TSearchForm::CancelBtnClick() {
    SearchResult = false;
    // Ends a pending dialog switch before the close runs, so the code that runs on closing finds
    // the record already reset.
    ResetSearchMenuInfo();
    close();
}

bool TSearchForm::eventFilter(QObject* Watched, QEvent* Event) {
    // Leaving the word-folder box by Tab or mouse checks its folder (a message taking the focus does not).
    if (Event->type() == QEvent::FocusOut && Watched == SearchWordDirComboBox->lineEdit()) {
        // The reason separates the user leaving the box from a focus change made by a window, such
        // as a message box. Checking on the latter could let a message about the folder trigger
        // the check again.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(Event)->reason();
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason)
            SearchWordDirComboBoxExit();
    }
    // This handler has first claim on an event. One it consumes is not examined for Enter.
    if (CtrlCodeComboBoxEvent(Watched, Event)) return true;
    if (Event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(Event);
        // Returning true swallows the key, so neither the control nor the dialog acts on the same
        // Enter again.
        if (InputKeyDown(k->key(), k->modifiers())) return true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}

bool TSearchForm::InputKeyDown(int Key, Qt::KeyboardModifiers Shift) {
    // Enter confirms when pressed without Shift, Ctrl or Alt. The keypad modifier is not part of
    // the test, so Enter on the number pad, which Qt reports as Key_Enter, works too.
    if ((Key != Qt::Key_Return && Key != Qt::Key_Enter) ||
        (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    Exec_OK();
    return true;
}

TSearchType GetSearchType(TSearchType ADefault) {
    // Translates the menu kind and the replace flag into the type of search to run:
    // smExternalFolder with the flag on gives stFolderReplace. The plain search and the plain
    // replace have a kind each and ignore the flag.
    const TSearchFormDatas& d = SearchFormDatas();
    const bool r = d.SearchReplacing;
    using enum TSearchType;
    switch (d.SearchMenuKind) {
    case smSearch:
        return stSearch;
    case smReplace:
        return stReplace;
    case smInternalSearch:
    case smInternalSearch_WorkFiler:
        return r ? stDiskReplace : stDiskSearch;
    case smExternalDefinedFile:
        return r ? stDefinedFileReplace : stDefinedFileSearch;
    case smExternalFolder:
        return r ? stFolderReplace : stFolderSearch;
    // The three ways of opening external files share one type. ShowForm_ExternalFile tells them
    // apart by DiskSearchFileType.
    case smExternalSingleFile:
    case smExternalSerialFile:
    case smExternalDivideFile:
        return r ? stReplace_OpenDlg : stSearch_OpenDlg;
    // Kinds not listed above, such as smNone and the two for adding information, leave the choice
    // to the caller.
    default:
        return ADefault;
    }
}
