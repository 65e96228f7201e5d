/*
 * Keeps a list of files to search or replace in, below a page of input fields, and starts the disk
 * search over that list. The constructor builds the controls, the first showEvent fills them from
 * the registry and the last list file, and closeEvent writes them back. DefinedSearchFileType
 * holds the mode of a started run and is 0 otherwise; it decides whether closing may be refused
 * and whether the closed form is kept or released. DefinedSearchFileResult tells the menu switch
 * at closing whether a run was started. The destructor withdraws the form from the two shared
 * slots that name it.
 */
#include "DefinedSearchFileF.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidgetItem>

#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Open.h"

namespace {

constexpr const char* kUnit = "DefinedSearchFileF";
const QString kSetFileDialog = QStringLiteral("DefinedSearchFile\\");
const QString kSetExt = QStringLiteral(".dds");

// Returns W with its own type, so that a control can be created, named and assigned in one
// expression.
template <class T> T* Named(T* W, const char* Name) {
    W->setObjectName(QString::fromUtf8(Name));
    return W;
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W, int H = 24) {
    auto* b = Named(new QPushButton(Caption, Parent), Name);
    // In a dialog, Enter presses an auto-default button; switched off, Enter in one of the input
    // fields does not set off a button.
    b->setAutoDefault(false);
    b->setGeometry(X, Y, W, H);
    return b;
}

// Ext carries its own dot: ".dds" gives the pattern "*.dds". The second filter lets files with
// other extensions be seen as well.
QStringList SetFileFilters(const QString& Ext) {
    return {QStringLiteral("指定検索ファイル(*") + Ext + u')', QStringLiteral("すべてのファイル(*)")};
}

// The name with its extension replaced by Ext.
QString WithExt(const QString& FileName, const QString& Ext) {
    const QFileInfo info(FileName);
    // suffix() looks at the file name alone and takes what follows its last dot, so a dot in a
    // folder name does no harm: "set.old.txt" becomes "set.old.dds", and "set" without a suffix
    // becomes "set.dds".
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? FileName : FileName.left(FileName.size() - suffix.size() - 1);
    return base + Ext;
}

} // namespace

TDefinedSearchFileFDatas& DefinedSearchFileFDatas() {
    // Built at the first call and shared by all callers; the destructor and closeEvent below reset
    // its form pointer.
    static TDefinedSearchFileFDatas datas;
    return datas;
}

TDefinedSearchFileForm::TDefinedSearchFileForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("DefinedSearchFileForm"));
    setModal(false);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    SetSelfRegPath(QStringLiteral("DefinedSearchFile"));
    // Derived from SelfRegPath, so SetSelfRegPath has to run first.
    SelfRegPath_FileSet = SelfRegPath + QStringLiteral("SearchFileSet\\");
    TempCaption = QStringLiteral("外部ファイル検索・置換 - 指定ファイル");
    setWindowTitle(TempCaption);
    setAcceptDrops(true);
    // BuildList hands these columns to Rows, so they must be filled in before it is called.
    DS_ColumnInfos = DS_DefaultColumnInfos();

    BuildPage();
    BuildList();
    BuildPopup();
    Timer1 = new QTimer(this);
    // This sets the interval without starting the timer. While it runs, each tick scrolls the list
    // in the direction FScrollCode holds at that moment.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(DefinedSearchFileListView, FScrollCode); });

    setMinimumSize(819, 379);
    resize(1070, 500);
    DefinedSearchFileHost() = this;
    LoadLayout();
    // Qt holds back the resize event of a window not yet shown, so the first arrangement is made
    // here by hand. It needs the controls of BuildPage and BuildList to exist.
    ArrangeControls();
}

TDefinedSearchFileForm::~TDefinedSearchFileForm() {
    // Both slots are compared with this form first: they may already name another one, which must
    // stay registered.
    if (DefinedSearchFileHost() == this) DefinedSearchFileHost() = nullptr;
    if (DefinedSearchFileFDatas().DefinedSearchFileForm == this) DefinedSearchFileFDatas().DefinedSearchFileForm = nullptr;
}

void TDefinedSearchFileForm::BuildList() {
    ControlPanel = Named(new QWidget(this), "ControlPanel");
    ListLabel = Named(new QLabel(QStringLiteral("指定ファイル(&Z)"), ControlPanel), "ListLabel");
    ListLabel->setGeometry(8, 6, 90, 18);
    QuitBtn = Button(ControlPanel, "QuitBtn", QStringLiteral("×"), 100, 3, 26);
    SearchBtn = Button(ControlPanel, "SearchBtn", QStringLiteral("検索(&C)"), 132, 3, 70);
    ReplaceBtn = Button(ControlPanel, "ReplaceBtn", QStringLiteral("置換(&V)"), 204, 3, 70);
    ShowBtn = Button(ControlPanel, "ShowBtn", QStringLiteral("隠す(&X)"), 280, 3, 70);
    CheckBtn = Button(ControlPanel, "CheckBtn", QStringLiteral("チェック(&B)"), 356, 3, 84);
    DeleteBtn = Button(ControlPanel, "DeleteBtn", QStringLiteral("削除(&N)"), 442, 3, 70);
    UpBtn = Button(ControlPanel, "UpBtn", QStringLiteral("Up"), 518, 3, 36);
    UpBtn->setToolTip(QStringLiteral("選択行のNoを１だけ減らす"));
    DownBtn = Button(ControlPanel, "DownBtn", QStringLiteral("Dn"), 556, 3, 36);
    DownBtn->setToolTip(QStringLiteral("選択行のNoを１だけ増やす"));
    ViewFileBtn = Button(ControlPanel, "ViewFileBtn", QStringLiteral("ファイルを見る(&M)"), 598, 3, 120);
    HelpBtn = Button(ControlPanel, "HelpBtn", QStringLiteral("?"), 722, 3, 26);
    SaveWhenClosingCheck = Named(new QCheckBox(QStringLiteral("保存"), ControlPanel), "SaveWhenClosingCheck");
    SaveWhenClosingCheck->setGeometry(756, 5, 60, 20);
    SaveWhenClosingCheck->setToolTip(QStringLiteral("閉じるとき保存"));
    SaveWhenClosingCheck->setChecked(true);

    DefinedSearchFileListView = Named(new TM_ListView(this), "DefinedSearchFileListView");
    TM_ListView* v = DefinedSearchFileListView;
    v->SetCheckboxes(true);
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setRootIsDecorated(false);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting is off here and for header clicks below, so the rows keep the order that the Up and
    // Down buttons give them.
    v->setSortingEnabled(false);
    v->SetCanSortOnColClick(false);
    v->setDragDropMode(QAbstractItemView::DragDrop);
    v->setDragEnabled(true);
    v->setAcceptDrops(true);
    v->viewport()->setAcceptDrops(true);
    v->setDropIndicatorShown(true);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    v->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    v->header()->setSectionsMovable(false);
    // A label passes its Alt key on to its buddy, so Alt+Z moves the focus to the list.
    ListLabel->setBuddy(v);
    // Rows works on this view, so it is given the view before it sets the columns.
    Rows.ListView = v;
    Rows.SetColumns(DS_ColumnInfos);
    // Keys arrive at the view itself, but mouse and drop events arrive at its viewport, so the
    // filter has to sit on both.
    v->installEventFilter(this);
    v->viewport()->installEventFilter(this);

    connect(QuitBtn, &QPushButton::clicked, this, [this] { QuitBtnClick(); });
    // The mode also says whether the run replaces: DiskSearchFrom_DSFF takes 3 and above as
    // replacing and anything lower as searching.
    connect(SearchBtn, &QPushButton::clicked, this, [this] { DiskSearchFrom_DSFF(1); });
    connect(ReplaceBtn, &QPushButton::clicked, this, [this] { DiskSearchFrom_DSFF(3); });
    connect(ShowBtn, &QPushButton::clicked, this, [this] { ShowBtnClick(); });
    connect(CheckBtn, &QPushButton::clicked, this, [this] { CheckSelected(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteItem(); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { UpItem(); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { DownItem(); });
    connect(ViewFileBtn, &QPushButton::clicked, this, [this] { ViewFileA(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60406500); });
    connect(v, &QWidget::customContextMenuRequested, this,
            [this, v](const QPoint& p) { ShowPopup(v->viewport()->mapToGlobal(p), false); });
    connect(v->header(), &QWidget::customContextMenuRequested, this,
            [this, v](const QPoint& p) { ShowPopup(v->header()->mapToGlobal(p), true); });
    connect(v, &QTreeWidget::itemDoubleClicked, this, [this] { ListDoubleClicked = true; });
}

bool TDefinedSearchFileForm::DefinedSearchFileShowing() const { return isVisible(); }

// Stacks the page, the button panel and the list by hand, as there is no layout object for them.
// Call it again whenever the page is shown or hidden, since the panel's top depends on that.
void TDefinedSearchFileForm::ArrangeControls() {
    const int w = width();
    const bool page = PageShowing();
    FileInfoPageControl->setGeometry(8, 8, w - 16, 234);
    // 30 pixels, or as high as its tallest control needs at a larger font.
    int panelH = 30;
    // Direct children only, because the geometry of deeper ones is relative to their own parents.
    // bottom() is the last row inside the control, hence the + 1; the 3 is the margin below. A
    // button at y = 3 with height 24 has bottom 26 and gives 30.
    for (const QWidget* c : ControlPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        panelH = std::max(panelH, c->geometry().bottom() + 1 + 3);
    ControlPanel->setGeometry(0, page ? 246 : 4, w, panelH);
    const int top = ControlPanel->geometry().bottom() + 1;
    // With a panel 30 high in a window 500 high, the list starts at 276 and is 224 high with the
    // page, or starts at 34 and is 466 high without it. A window lower than that start gives
    // height 0 rather than a negative one.
    DefinedSearchFileListView->setGeometry(0, top, w, std::max(0, height() - top));
}

void TDefinedSearchFileForm::resizeEvent(QResizeEvent* Event) {
    TDlgForm::resizeEvent(Event);
    ArrangeControls();
}

// Names the registry entry under which the window position is kept for the current way of showing.
// An empty key means the position is neither read by showEvent nor written by closeEvent.
QString TDefinedSearchFileForm::ShowTypeKey() const {
    switch (SearchFormDatas().NextSearchFormShowType) {
    case sfsDefinedFileSearch_Main: return QStringLiteral("Main");
    case sfsDefinedFileSearch_DSL: return QStringLiteral("DSL");
    case sfsDefinedFileSearch_Child: return QStringLiteral("Child");
    default: return {};
    }
}

// ---------------------------------------------------------------- registry

void TDefinedSearchFileForm::RegisRead() {
    // Reads two keys on their own: the input fields from SelfRegPath_FileSet and the list's
    // options from SelfRegPath_Common. Value names and defaults must stay in step with RegisWrite.
    ReportErrors(kUnit, "RegisRead", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        if (reg->OpenKey(SelfRegPath_FileSet, false)) {
            const int32_t doSearch = IntegerRead(QStringLiteral("DoSearch"), 0);
            (doSearch == 1 ? DoSearchRadio1 : DoSearchRadio0)->setChecked(true);
            FileInfoPageControl1->setCurrentIndex(IntegerRead(QStringLiteral("FileInfoPage"), 0) == 1 ? 1 : 0);
            const auto text = [&](const char* Name, QComboBox* Box) {
                QString v;
                StringNameRead(QString::fromLatin1(Name), QString(), v);
                // The stored text goes only into a box that is still empty, so text already in the
                // box wins.
                if (Box->currentText().isEmpty() && !v.isEmpty()) Box->setEditText(v);
            };
            text("DirName_F", DirName_F_ComboBox);
            text("FileName_F", FileName_F_ComboBox);
            text("DirName_M", DirName_M_ComboBox);
            InitItemIndex = IntegerRead(QStringLiteral("CharCode"), 0);
            // A stored index may not fit the entries the box has now; a negative one or one at or
            // past count() falls back to the first entry.
            if (InitItemIndex < 0 || InitItemIndex >= CharCodeComboBox->count()) InitItemIndex = 0;
            CharCodeComboBox->setCurrentIndex(InitItemIndex);
            QString mask;
            StringNameRead(QStringLiteral("FileMask"), QStringLiteral("*.*"), mask);
            FileMaskComboBox->setEditText(mask);
            QString extract;
            StringNameRead(QStringLiteral("FileMask_Extract"), QString(), extract);
            FileMask_ExtractComboBox->setEditText(extract);
            SubDirCheck->setChecked(BoolRead(QStringLiteral("SubDir"), true));
            const int32_t wff = IntegerRead(QStringLiteral("WFF_Treat"), 0);
            // Just 0 to 2 are accepted; a stored 3 or -1 selects entry 0.
            WFFComboBox->setCurrentIndex(wff >= 0 && wff <= 2 ? wff : 0);
            reg->CloseKey();
        }
        if (reg->OpenKey(SelfRegPath_Common, false)) {
            ConfirmDeleteItem->setChecked(BoolRead(QStringLiteral("ConfirmDelete"), true));
            SaveWhenClosingCheck->setChecked(BoolRead(QStringLiteral("SaveWhenClosing"), true));
            QString fontName;
            StringNameRead(QStringLiteral("FontName"), QStringLiteral("ＭＳ Ｐゴシック"), fontName);
            const int32_t size = IntegerRead(QStringLiteral("FontSize"), 10);
            // Sizes from 1 to 199 are taken, others become 10. This also catches the -1 that
            // pointSize() returns for a font set in pixels and that RegisWrite would have stored.
            ListFont = QFont(fontName, size > 0 && size < 200 ? size : 10);
            DefinedSearchFileListView->setFont(ListFont);
            RefFolderCheck->setChecked(BoolRead(QStringLiteral("RefFolder"), false));
            reg->CloseKey();
        } else {
            // Without the common key only the font needs setting; the check boxes keep the state
            // they have.
            ListFont = QFont(QStringLiteral("ＭＳ Ｐゴシック"), 10);
            DefinedSearchFileListView->setFont(ListFont);
        }
    });
}

void TDefinedSearchFileForm::RegisWrite() {
    ReportErrors(kUnit, "RegisWrite", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        // The key is removed and built anew, so a value not written below is gone after this call.
        // A new setting needs a write here as well as a read in RegisRead.
        reg->DeleteKey(SelfRegPath_FileSet);
        if (reg->OpenKey(SelfRegPath_FileSet, true)) {
            reg->WriteInteger(QStringLiteral("DoSearch"), DoSearchRadio1->isChecked() ? 1 : 0);
            reg->WriteInteger(QStringLiteral("FileInfoPage"), FileInfoPageControl1->currentIndex());
            reg->WriteString(QStringLiteral("DirName_F"), DirName_F_ComboBox->currentText());
            reg->WriteString(QStringLiteral("FileName_F"), FileName_F_ComboBox->currentText());
            reg->WriteString(QStringLiteral("DirName_M"), DirName_M_ComboBox->currentText());
            reg->WriteInteger(QStringLiteral("CharCode"), CharCodeComboBox->currentIndex());
            reg->WriteString(QStringLiteral("FileMask"), FileMaskComboBox->currentText());
            reg->WriteString(QStringLiteral("FileMask_Extract"), FileMask_ExtractComboBox->currentText());
            reg->WriteBool(QStringLiteral("SubDir"), SubDirCheck->isChecked());
            reg->WriteInteger(QStringLiteral("WFF_Treat"), WFFComboBox->currentIndex());
            reg->CloseKey();
        }
        reg->DeleteKey(SelfRegPath_Common);
        if (reg->OpenKey(SelfRegPath_Common, true)) {
            reg->WriteBool(QStringLiteral("ConfirmDelete"), ConfirmDeleteItem->isChecked());
            reg->WriteBool(QStringLiteral("SaveWhenClosing"), SaveWhenClosingCheck->isChecked());
            reg->WriteString(QStringLiteral("FontName"), ListFont.family());
            reg->WriteInteger(QStringLiteral("FontSize"), ListFont.pointSize());
            reg->WriteBool(QStringLiteral("RefFolder"), RefFolderCheck->isChecked());
            reg->CloseKey();
        }
    });
}

// ---------------------------------------------------------------- life cycle

void TDefinedSearchFileForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored, and must not reset anything.
    if (Event->spontaneous()) return;
    // A form that closeEvent kept after a run returns here with its fields and list as they were;
    // just the result is reset. The filling below is thus done once per form.
    if (Created || DefinedSearchFileType != 0) {
        DefinedSearchFileResult = false;
        return;
    }
    // 1.
    DefinedSearchFileResult = false;
    RegisWrite_Handle(QStringLiteral("DefinedSearchFile"), OwnAppHandle());
    ListDoubleClicked = false;
    // 2.
    LoadHistories();
    // Runs after LoadHistories and gives way to it: the file and folder boxes that already hold
    // text are not overwritten.
    RegisRead();
    SetCharCodeInit();
    LoadLayout();
    Rows.SetTimeColumn();
    // 3.
    ReportErrors(kUnit, "FormShow", this, [&] {
        // The list left by the last session; when the file does not exist yet, loading is skipped.
        const QString last = DefinedSearchFileInfoFileName();
        if (QFileInfo(last).isFile()) LoadFileInfoA(last);
    });
    // 4.
    const TSearchFormDatas& d = SearchFormDatas();
    // The form the caller asked for, or the main editor window when none is set or it has been
    // destroyed.
    StandardForm = d.NextSearchFormStandard ? d.NextSearchFormStandard.data() : static_cast<QWidget*>(EditorMainForm());
    const QString key = ShowTypeKey();
    // A show type with a key gets its own stored position, with 1070 x 500 as the default size;
    // any other is placed on DialogParent if there is one.
    if (!key.isEmpty()) ReadPosSize(key, 1070, 500, true, true);
    else if (DialogParent) SetPosOnControl(this, DialogParent);
    // 5. The page starts hidden.
    FileInfoPageControl->show();
    // The page was made visible just above, so that this click starts from the shown state and
    // hides it.
    ShowBtnClick();
    // 6.
    if (DefinedSearchFileListView->Count() > 0) {
        ShowItemIndex_ListView(DefinedSearchFileListView, 0);
        DefinedSearchFileListView->setFocus();
    }
    // Set last: closeEvent saves settings only when this is true, so a form that was never filled
    // cannot overwrite stored ones with blank fields.
    Created = true;
}

void TDefinedSearchFileForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // ActivationChange arrives on losing activation as well as on gaining it; only gaining goes
    // on.
    if (Event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // This undoes Start_DiskSearchFrom_DSFF: the buttons come back once the user returns to this
    // window.
    if (!Btn_Enabled) SetButtonsEnabled(true);
    RegisWrite_Active(OwnAppHandle());
    setWindowTitle(GetCaption(TempCaption));
}

void TDefinedSearchFileForm::SetButtonsEnabled(bool Enabled) {
    // The list view is not among these, so it keeps its state while the buttons are off. A new
    // button on the panel has to be added here to be locked during a run.
    for (QWidget* w : std::initializer_list<QWidget*>{FileInfoPageControl, QuitBtn, SaveWhenClosingCheck, ShowBtn,
                                                      SearchBtn, ReplaceBtn, CheckBtn, DeleteBtn, UpBtn, DownBtn,
                                                      ViewFileBtn, HelpBtn})
        w->setEnabled(Enabled);
    Btn_Enabled = Enabled;
}

void TDefinedSearchFileForm::Start_DiskSearchFrom_DSFF() { SetButtonsEnabled(false); }

// Before a run the type is 0 and closing is free. After one has started, closing is refused while
// the application is working, or while the search form is showing over this window for this same
// kind of search.
bool TDefinedSearchFileForm::CloseRefused() {
    if (DefinedSearchFileType == 0) return false;
    if (IsAppWorking()) return true;
    return SearchFormDatas().SearchMenuKind == smExternalDefinedFile && IsSearchFormShowing(this);
}

void TDefinedSearchFileForm::QuitBtnClick() {
    // closeEvent asks again, because the title bar's close button does not pass through here. The
    // test is needed here too, or a refused close would still turn the result to false.
    if (CloseRefused()) return;
    DefinedSearchFileResult = false;
    close();
}

// The dialog's own way of dismissal is led through the same refusal test and closeEvent as the ×
// button.
void TDefinedSearchFileForm::reject() { QuitBtnClick(); }

void TDefinedSearchFileForm::closeEvent(QCloseEvent* Event) {
    // Must come before the steps below, which already hand control back and write settings.
    if (CloseRefused()) {
        Event->ignore();
        return;
    }
    // 1.
    ReturnFromSearchMenuSwitch(DefinedSearchFileResult);
    // 2.
    if (Created) {
        // From here to SaveLayout the fields are saved regardless of the check box;
        // SaveWhenClosingCheck governs only the list file.
        SaveHistories();
        RegisWrite();
        SaveLayout();
        if (SaveWhenClosingCheck->isChecked())
            ReportErrors(kUnit, "FormClose", this, [&] { SaveFileInfoA(DefinedSearchFileInfoFileName()); });
    }
    // 3.
    RegisWrite_Handle(QStringLiteral("DefinedSearchFile"), 0);
    // 4.
    if (StandardForm && !ShowTypeKey().isEmpty()) WritePosSize(ShowTypeKey());
    // 5.
    Event->accept();
    hide();
    // Taken before the type is reset on the next line. A nonzero type means a run was started from
    // this form, so it is just hidden and can be shown again with its contents.
    const bool keep = DefinedSearchFileType != 0;
    DefinedSearchFileType = 0;
    if (!keep && DefinedSearchFileFDatas().DefinedSearchFileForm == this) {
        // The shared slots are emptied before the release, so that no one fetches a form that is
        // on its way out.
        DefinedSearchFileFDatas().DefinedSearchFileForm = nullptr;
        if (DefinedSearchFileHost() == this) DefinedSearchFileHost() = nullptr;
        FormRelease(this);
    }
}

void TDefinedSearchFileForm::keyPressEvent(QKeyEvent* Event) {
    // Plain F1 only; with Shift, Ctrl or Alt the key goes on to the base class.
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(60406500);
        return;
    }
    if (Event->key() == Qt::Key_Escape) {
        QuitBtnClick();
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

// ---------------------------------------------------------------- runs

void TDefinedSearchFileForm::DiskSearchFrom_DSFF(uint8_t Mode) {
    // Mode 1 gives object type 11, a search, and mode 3 gives 12, a replacement. The list is saved
    // before DoDiskFind is called, but only while the form is visible.
    ReportErrors(kUnit, "DiskSearchFrom_DSFF", this, [&] {
        TSearchFormDatas& d = SearchFormDatas();
        // 1.
        SearchRunDatas().DiskFindObjectType = Mode >= 3 ? 12 : 11;
        d.SearchMenuKind = smExternalDefinedFile;
        // Follows from the object type, so that must be set first.
        d.SearchReplacing = SearchRunDatas().DiskFindObjectType == 12;
        // 3.
        if (IsAppWorking()) return;
        // An empty list starts nothing: result and type stay as they were, and closing is not
        // blocked.
        if (DefinedSearchFileListView->Count() == 0) return;
        // 4.
        CloseBeforeOpenSearchForm(true, false);
        // 5.
        DefinedSearchFileResult = true;
        // From here on the form counts as having a run: CloseRefused may hold it open, and
        // closeEvent will keep it instead of releasing it.
        DefinedSearchFileType = Mode;
        // 6.
        if (PageShowing()) {
            // PageShowing() was true, so this click hides the page and leaves its room to the
            // list.
            ShowBtnClick();
            Delay(250);
        }
        // 7.
        if (isVisible()) SaveFileInfoA(DefinedSearchFileInfoFileName());
        // 8.
        if (TEditorMainForm* main = EditorMainForm()) main->DoDiskFind();
    });
}

// ---------------------------------------------------------------- set files

bool TDefinedSearchFileForm::LoadFileInfoA(const QString& FileName) {
    // Stays false when the reading throws, so the caller sees an exception and a failed reading
    // alike.
    bool read = false;
    ReportErrors(kUnit, "LoadFileInfoA", this, [&] {
        try {
            read = Rows.LoadFileInfoA(FileName, this);
        } catch (const std::exception& e) {
            Message_Error_Editor(ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("LoadFileInfoA"), e), this);
        }
    });
    return read;
}

void TDefinedSearchFileForm::SaveFileInfoA(const QString& FileName) {
    // A failed save is reported and not passed on, so closeEvent and DiskSearchFrom_DSFF carry on
    // with their next steps.
    try {
        Rows.SaveFileInfoA(FileName);
    } catch (const std::exception& e) {
        Message_Error_Editor(ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("SaveFileInfoA"), e), this);
    }
}

void TDefinedSearchFileForm::LoadFileInfo() {
    ReportErrors(kUnit, "LoadFileInfo", this, [&] {
        QString dir, ext;
        ReadReg_Dir_Ext(kSetFileDialog, dir, ext);
        // The remembered folder may have been deleted or lie on a drive that is gone; the
        // application data folder then takes its place.
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = kSetExt;
        QFileDialog dlg(this, GetCaption(QStringLiteral("[指定検索ファイル]の読み込み")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        // Accepts a typed name that does not exist as it stands, such as "list", since the
        // extension is added only afterwards.
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(SetFileFilters(ext));
        dlg.selectFile(QStringLiteral("*") + ext);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        // The set extension replaces the chosen one: "list.txt" reads "list.dds".
        const QString chosen = WithExt(dlg.selectedFiles().first(), ext);
        // The folder of the chosen name is remembered, not that of a link's target, so the next
        // dialog opens where the user picked the file.
        WriteReg_Dir_Ext(kSetFileDialog, QFileInfo(chosen).absolutePath(), ext);
        QString target;
        FileName_CheckLink(chosen, target);
        // An empty target means there is no link to follow, and the chosen file itself is read.
        LoadFileInfoA(target.isEmpty() ? chosen : target);
    });
}

void TDefinedSearchFileForm::SaveFileInfo() {
    ReportErrors(kUnit, "SaveFileInfo", this, [&] {
        QString dir, ext;
        // The same registry entry as in LoadFileInfo, so loading and saving share the last folder
        // and extension.
        ReadReg_Dir_Ext(kSetFileDialog, dir, ext);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = kSetExt;
        const QString chosen =
            AskSettingsFileSaveName(this, GetCaption(QStringLiteral("[指定検索ファイル]の保存")), dir, ext, SetFileFilters);
        if (chosen.isEmpty()) return;
        // A cancelled dialog has already returned above, so the extension is never put on an empty
        // name.
        const QString name = WithExt(chosen, ext);
        WriteReg_Dir_Ext(kSetFileDialog, QFileInfo(name).absolutePath(), ext);
        SaveFileInfoA(name);
    });
}

// ---------------------------------------------------------------- drops

int32_t TDefinedSearchFileForm::GetDefinedSearchFileListViewIndex(const QString& AFileName) const {
    return Rows.GetDefinedSearchFileListViewIndex(AFileName);
}

// Fills the row AListItem for one file. Whether it is marked as searched or excluded comes from
// the radio buttons on the page at this moment, not from the file.
void TDefinedSearchFileForm::Do_DropFiles(QTreeWidgetItem* AListItem, const QString& AFileName,
                                          TCharacterCodeType ACharCode) {
    const QFileInfo info(AFileName);
    TDefinedSearchFileInfo entry;
    entry.dsDoSearch = DoSearchRadio1->isChecked() ? QStringLiteral("×") : QStringLiteral("○");
    entry.dsIsFile = QStringLiteral("F");
    entry.dsDir = info.absolutePath();
    entry.dsFileName = info.fileName();
    // The code is kept as the decimal number of its enum value, so changing the order of
    // TCharacterCodeType would change what existing rows mean.
    entry.dsCC_No = QString::number(int(ACharCode));
    entry.dsOption = QStringLiteral("00");
    Rows.SetSearchFileInfo(AListItem, true, entry);
}

void TDefinedSearchFileForm::dragEnterEvent(QDragEnterEvent* Event) {
    if (Event->mimeData()->hasUrls()) Event->acceptProposedAction();
    else TDlgForm::dragEnterEvent(Event);
}

void TDefinedSearchFileForm::dropEvent(QDropEvent* Event) {
    if (!Event->mimeData()->hasUrls()) return;
    const QStringList names = DroppedFileNames(Event->mimeData()->urls());
    Event->acceptProposedAction();
    // The event gives the position in this window; the list's rows are laid out in viewport
    // coordinates. A drop on the page or the panel is still handed on, with inside false.
    const QPoint at = DefinedSearchFileListView->viewport()->mapFrom(this, Event->position().toPoint());
    const bool inside = DefinedSearchFileListView->viewport()->rect().contains(at);
    if (TEditorMainForm* main = EditorMainForm())
        main->Do_WMDropFiles(names, dfDefinedSearchFile, DefinedSearchFileListView, Event->modifiers(), inside);
}
