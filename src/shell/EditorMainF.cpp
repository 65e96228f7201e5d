#include "EditorMainF.h"
#include "EditorMainF_Help.h"
#include "EditorMainF_Arrange.h"
#include "workfolders/InitWorkDirF.h"
#include "EditorMainF_Options.h"
#include "EditorMainF_Panels.h"
#include "EditorMainF_Divide.h"
#include "EditorMainF_Serial.h"
#include "EditorMainF_StatusBar.h"
#include "EditorMainF_ListDialogs.h"

#include "Editors.h"
#include "Editors_Datas.h"
#include "M_Msgs.h"
#include "foundation/M_MenuCtrls.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "shell/SelectTextF.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/store/LineEndCodeSetF.h"
#include "documents/ChildEditorF.h"

#include "Mireza_Hosts.h"
#include "Mireza_AppDirs.h"
#include "Mireza_AppMessages.h"
#include "Mireza_Commands.h"
#include "Mireza_Datas.h"
#include "Mireza_Menus.h"
#include "Mireza_Run.h"
#include "SessionEnd.h"
#include "Regis_Dlgs.h"
#include "M_Files.h"
#include "M_SysUtils.h"
#include "foundation/Mireza_Regis.h"
#include "platform/MemoryPolicy.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "platform/Tuning.h"
#include "editor/store/Search_Datas.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DiskSearchListF.h"
#include "EditorMainF_DiskSearchList.h"
#include "search/dialogs/SearchDataF.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "settings/Ext_OptionF.h"
#include "settings/OptionF.h"
#include "editor/editing/BookMarkList.h"
#include "shell/EditorMainF_DiskSearchFiles.h"
#include "tools/BookMarkF.h"
#include "tools/CopyFileNameF.h"
#include "tools/Expl_OpenDirF.h"
#include "tools/InternetF.h"
#include "tools/RecentFilesF.h"
#include "tools/WindowsListF.h"
#include "workfolders/WorkFilerF.h"
#include "foundation/DataFolderNames.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QThread>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTimer>

TEditorMainForm::TEditorMainForm(QWidget* Parent) : TCustomMainForm(Parent) {
    InstallHosts();
    MirezaDatas().MainForm = this;
    LineEndCodeSetDatas().ActiveLineEndCodeIndexes = [] {
        TChildEditorForm* child = EditorMainForm() ? EditorMainForm()->ActiveChildForm() : nullptr;
        if (!child || !child->ChildEditor) return TLineEndCodeIndexRefs{};
        return TLineEndCodeIndexRefs{&child->LineEndCodeIndex_CRLF, &child->LineEndCodeIndex_CR,
                                     &child->LineEndCodeIndex_LF};
    };
    SearchState().ActiveChildForm = []() -> QWidget* {
        return EditorMainForm() ? EditorMainForm()->ActiveChildForm() : nullptr;
    };
}

TEditorMainForm::~TEditorMainForm() {
    if (MirezaDatas().MainForm == this) MirezaDatas().MainForm = nullptr;
    ReleaseSearchObject();
    // The MDI area's last signals come while the window's parts are already going.
    if (MDIClient) MDIClient->disconnect(this);
    // Neither do the application's focus reports while the children go after the document area.
    QObject::disconnect(qApp, nullptr, this, nullptr);
}

void TEditorMainForm::MoveCursorSelect(bool IsTop) {
    TEditors* editors = GetEditors();
    if (!editors || !editors->FActiveEditor) return;
    ::MoveCursorSelect(editors->FActiveEditor, IsTop);
}

void TEditorMainForm::SelectText(QWidget* Owner, QWidget* Control) {
    if (IsAppWorking()) return;
    TSelectTextDatas& d = SelectTextDatas();
    if (d.SelectTextForm) {
        d.SelectTextForm->close();
        delete d.SelectTextForm;
    }
    auto* form = new TSelectTextForm(Owner ? Owner : this);
    d.SelectTextForm = form;
    form->DialogParent = Control;
    form->show();
}


namespace {

// The main window's own menus offer the commands that need a text, a document or the result list only
// while there is one to act on.
void SetMainMenuItem_Enabled(TEditorMainForm* Main) {
    const TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm;
    const bool listShowing = list && list->Showing;
    const bool text = Main->GetEditors() != nullptr;
    const bool document = Main->ActiveChildForm() != nullptr;
    bool minimised = false;
    for (const QMdiSubWindow* sub : Main->MDIClient->subWindowList()) minimised = minimised || sub->isMinimized();
    const std::pair<int32_t, bool> rows[] = {
        // the text the commands aim at: the result list's while no document is open
        {120, text}, {269, text}, {270, text}, {121, text}, {122, text}, {123, text}, {124, text}, {127, text}, {128, text}, {129, text},
        {278, text}, {297, text}, {298, text},
        // the result list
        {131, listShowing}, {155, listShowing && document},
        // the document windows: file sets and arrangements
        {113, document}, {114, document}, {117, document}, {311, document}, {156, document}, {157, document}, {158, document}, {159, document},
        {160, document}, {161, document}, {162, minimised}, {163, document}, {164, document},
        // the active document
        {106, document}, {107, document}, {210, document}, {108, document}, {217, document}, {222, document}, {223, document},
        {224, document}, {225, document}, {226, document}, {227, document}, {232, document},
        // the pages of the active document's window options
        {136, document}, {137, document}, {138, document}, {139, document}, {140, document}, {141, document},
        {142, document}, {143, document}, {144, document},
        // a comparison runs once its settings were confirmed
        {221, !Main->FUseCompareFileName_A.isEmpty()}};
    for (QObject* root : {static_cast<QObject*>(Main->menuBar()), static_cast<QObject*>(Main->MainPopupMenu)}) {
        if (!root) continue;
        for (QAction* a : root->findChildren<QAction*>()) {
            const int32_t tag = ActionTag(a);
            for (const auto& [t, enabled] : rows)
                if (t == tag && !a->menu()) a->setEnabled(enabled && ActionConnected(a));
        }
    }
    // The last hit's items of the search menu.
    for (const char* name : {"MoveTopSearchWordItem", "MoveBottomSearchWordItem"})
        if (QAction* a = Main->menuBar()->findChild<QAction*>(QString::fromLatin1(name))) a->setEnabled(text);
}

// The frame width around the window's client area.
int32_t FrameWidth(const QWidget* w) {
    return std::max(0, (w->frameGeometry().width() - w->geometry().width()) / 2);
}

TEdgeRect EdgeOf(const QRect& r) {
    return TEdgeRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

TEditorMainForm* EditorMainForm() {
    return qobject_cast<TEditorMainForm*>(MirezaDatas().MainForm.data());
}

// ---- What other instances' requests ask of the main window

void TEditorMainForm::Application_Restore() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
}

void TEditorMainForm::SysCommand(uint32_t Command) {
    if (Command != SC_CLOSE) {
        MainWindowState = CurrentMainWindowState();
        AppClosing = false;
    }
    if (Command == SC_MAXIMIZE && ShellDatas().DoUseTempMaxWindow && screen()) {
        // The temporary maximum rectangle stands for the maximised window: it is set as geometry.
        const TEdgeRect r = MaximizedBounds(EdgeOf(screen()->availableGeometry()), FrameWidth(this), true,
                                            ShellDatas().UseTempMaxWindow);
        const QSize frameExtra = frameGeometry().size() - size();
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        move(r.Left, r.Top);
        resize(r.Right - r.Left - frameExtra.width(), r.Bottom - r.Top - frameExtra.height());
        return;
    }
    switch (Command) {
    case SC_RESTORE:
        // A minimised window comes back as it was before; a maximised one becomes normal.
        if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
        else setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        break;
    case SC_MAXIMIZE:
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        break;
    case SC_MINIMIZE:
        setWindowState(windowState() | Qt::WindowMinimized);
        break;
    case SC_CLOSE:
        close();
        break;
    default:
        break;
    }
}

void TEditorMainForm::OpeMemoFile(uint16_t Key) {
    int number = 0;
    if (Key >= 0x31 && Key <= 0x39) number = Key - 0x30;
    else if (Key >= 0x41 && Key <= 0x5A) number = Key - 0x40;
    else if (Key >= 0x61 && Key <= 0x7A) number = Key - 0x60;
    if (number == 0) return;
    const QString name = QStringLiteral("MemoFile") + QString::number(number) + QStringLiteral("_PopItem");
    if (auto* item = findChild<QAction*>(name)) item->trigger();
}

void TEditorMainForm::AppQuit() {
    QMetaObject::invokeMethod(this, [this] { SysCommand(SC_CLOSE); }, Qt::QueuedConnection);
}


QString TEditorMainForm::ActiveChildDocName() {
    TChildEditorForm* child = ActiveChildForm();
    return child && child->ChildEditor ? child->ChildName : QString();
}

void TEditorMainForm::SaveWhenDeactiveA() {
    if (TChildEditorForm* child = ActiveChildForm(); child && child->ChildEditor) child->SaveWhenDeactiveA();
}

void TEditorMainForm::SaveAppInfoWhenDeactive() { SaveDiskSearchList(this); }

void TEditorMainForm::SaveAppInfoWhenClose() { SaveDiskSearchList(this); }

void TEditorMainForm::LoadAppInfoWhenActive() {
    SetMemoFileItemInfos();
    CheckExistsFileSet();
    ArrangeChildWindowBtns(0);
}

void TEditorMainForm::RegisRead_MemoFileDir() { ::RegisRead_MemoFileDir(); }


// ---- Life cycle

namespace {

// Whether Menu opens from Bar: one of Bar's menus or a sub-menu below one of them.
bool OpensFromBar(const QMenu* Menu, const QMenuBar* Bar, int Depth = 0) {
    if (!Menu || !Bar || Depth > 16) return false;
    for (QObject* o : Menu->menuAction()->associatedObjects()) {
        if (o == Bar) return true;
        if (auto* parent = qobject_cast<QMenu*>(o);
            parent && parent != Menu && OpensFromBar(parent, Bar, Depth + 1))
            return true;
    }
    return false;
}

// The menu loop of the main window: the first of its menus to open (from its menu bar, or a pop-up of
// one of its parts) enters it, the last of them to close or go leaves it. The menus of other windows
// take no part.
class TMenuLoopWatcher : public QObject {
  public:
    explicit TMenuLoopWatcher(TEditorMainForm* Main) : QObject(Main), main_(Main) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        const QEvent::Type type = Event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || Event->spontaneous()) return false;
        auto* menu = qobject_cast<QMenu*>(Watched);
        if (!menu) return false;
        if (type == QEvent::Hide) {
            Closed(menu);
            return false;
        }
        if (open_.contains(menu)) return false;
        const bool fromBar = OpensFromBar(menu, main_->menuBar());
        if (!fromBar && !(menu->parentWidget() && menu->parentWidget()->window() == main_)) return false;
        const bool entering = open_.isEmpty();
        open_.insert(menu);
        connect(menu, &QObject::destroyed, this, &TMenuLoopWatcher::Closed, Qt::UniqueConnection);
        if (entering) main_->WMEnterMenuLoop(!fromBar);
        return false;
    }

  private:
    void Closed(QObject* Menu) {
        if (!open_.remove(Menu)) return;
        disconnect(Menu, &QObject::destroyed, this, &TMenuLoopWatcher::Closed);
        if (open_.isEmpty()) main_->WMExitMenuLoop();
    }

    TEditorMainForm* main_;
    QSet<QObject*> open_;
};

// Runs body; a failure is reported as "EditorMainF -> Routine".
template <class Body> bool Guarded(QWidget* owner, const char* routine, Body&& body) {
    return ReportErrors("EditorMainF", routine, owner, std::forward<Body>(body));
}

// The Work key's sub-key of per-instance activation flags.
QString DeactiveDoKey() {
    QString path = MirezaRegis().WorkPath + QStringLiteral("App_Deactive_Do");
    while (path.startsWith(u'\\')) path.remove(0, 1);
    return path;
}

// Another running instance is in the middle of its deactivation.
bool OtherInstanceDeactivating() {
    if (!AppRegistry()) return false;
    const quint64 own = OwnAppHandle();
    const QString key = DeactiveDoKey();
    for (const QString& name : plat::Registry::ValueNames(key)) {
        const quint64 h = name.toULongLong();
        if (h == own || plat::Registry::ReadInteger(key, name).value_or(0) == 0) continue;
        if (IsAppRunning(h)) return true;
    }
    return false;
}

} // namespace

QRect FitIntoWorkArea(const QRect& Bounds, const QRect& Work) {
    QRect r = Bounds;
    const int right = Work.left() + Work.width(), bottom = Work.top() + Work.height();
    if (r.left() + r.width() >= right) r.moveLeft(right - r.width());
    if (r.left() < Work.left()) r.moveLeft(Work.left());
    if (r.top() + r.height() >= bottom) r.moveTop(bottom - r.height());
    if (r.top() < Work.top()) r.moveTop(Work.top());
    return r;
}

TEdgeRect MaximizedBounds(const TEdgeRect& W, int32_t f, bool UseTemp, const TEdgeRect& T) {
    if (!UseTemp) return TEdgeRect{W.Left - f, W.Top - f, W.Right + f, W.Bottom + f};
    TEdgeRect r;
    int32_t added = 0;
    if (W.Left < T.Left) {
        r.Left = T.Left;
    } else {
        r.Left = W.Left - f;
        added += f;
    }
    if (T.Right == W.Right) added += f;
    r.Right = r.Left + (T.Right - T.Left) + added;
    added = 0;
    if (W.Top < T.Top) {
        r.Top = T.Top;
    } else {
        r.Top = W.Top - f;
        added += f;
    }
    if (T.Bottom == W.Bottom) added += f;
    r.Bottom = r.Top + (T.Bottom - T.Top) + added;
    return r;
}

void TEditorMainForm::InitDatas() {
    auto& d = MirezaDatas();
    auto& s = ShellDatas();
    // Captions read "2 検索と置換": nothing before the instance number, one blank after it.
    d.CaptionPrefix.clear();
    d.CaptionSuffix = QStringLiteral(" ");
    d.MainWindowClosingDelay = true;
    d.MainWindowClosingDelayTime = 250;
    d.TextWindowClosingDelay = false;
    d.TextWindowClosingDelayTime = 250;
    d.AlwaysUseStrMassLength = 2048;
    d.AppWorking = false;
    d.WMUserProcessing = false;
    d.AppSetting = false;
    d.IsEditorError = false;
    d.IsFileViewing = false;
    d.ShowFileInfoWhenSave = false;
    d.AlwaysUseWorkFileCharCodeType = 0;
    d.WorkFileCharCodeType_Priority = false;
    d.AlwaysUseWorkFileEncodeUTF8 = false;
    d.WorkFileEncodeUTF8_Priority = false;
    Initialize_CurrentPartInfo();
    s.DSL_SizeRatio = 25;
    s.DoUseTempMaxWindow = false;
    s.FileNameType = 0;
    s.MemoFileType = 0;
    s.SerialDropFiles = false;
    s.DoAppQuit = false;
    MirezaDatas().UseMDIChildCount = 0;
    Created = false;
    EditorsType = 0;
    FCurrentFocus = 0;
    setStatusTip(QString());
}

void TEditorMainForm::ResetApp_Regis() {
    const quint64 own = OwnAppHandle();
    if (RegisRead_AppChange() == own) RegisWrite_AppChange(0);
    if (RegisRead_AppClose() == own) RegisWrite_AppClose(0);
    if (RegisRead_AppDeactive() == own) RegisWrite_AppDeactive(0);
    RegisWrite_Doing(QStringLiteral("App_Active_Do"), false);
    RegisWrite_App_Deactive_Do(false);
}

void TEditorMainForm::FormCreate() {
    const bool ok = Guarded(this, "FormCreate", [this] {
        auto& d = MirezaDatas();
        // 1.
        FQueryEndSession = false;
        AppClosing = false;
        ShellDatas().MinimizedWhenOpen = false;
        // 2.
        MakeAppDataDir_Work();
        // The instance folder was emptied: the command line saved at the start goes back in.
        SaveCommandLine();
        ResetApp_Regis();
        SetUsePath();
        InitDatas();
        // 3. Requests of other instances and the keys of every window go through the message filter.
        new TAppMessageHook(this);
        new TMenuLoopWatcher(this);
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState st) {
            // A box shown while the window is being made (a settings file refused, say) activates the
            // application: the window is not ready for its activation, which opens the command line's
            // files, before its making has ended.
            if (!FormCreated) {
                if (st == Qt::ApplicationActive) ActivatedWhileCreating = true;
                return;
            }
            if (st == Qt::ApplicationActive)
                AppActivate();
            else if (st == Qt::ApplicationInactive)
                AppDeactivate();
        });
        connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& Manager) {
            if (!QueryEndSession()) Manager.cancel();
        });
        // 4. The first instance removes what an earlier run left.
        if (d.AppNumber == 1) {
            QFile::remove(d.AppDataDir + u'/' + DataFolderNames::ListViewItem);
            QFile::remove(d.AppDataDir + u'/' + DataFolderNames::CloseFileName);
        }
        // 6.
        RegisWrite_ClpbrdUsing(0);
        // 7. The application-wide options holder and the settings of the main window.
        if (!CommonOptionDatas().CommonOptionForm) CommonOptionDatas().CommonOptionForm = new TCommonOptionForm();
        TCommonOptionForm* options = CommonOptionForm();
        options->DialogParent = this;
        if (!OptionDatas().OptionForm) OptionDatas().OptionForm = new TOptionForm(this);
        RegisRead_AppStart();
        options->RegisRead();
        OptionDatas().OptionForm->RegisRead();
        // 11. The extension table, kept for the run; then the option-set list filled with the
        // factory set loaded and marked.
        if (!OptionDatas().Ext_OptionForm) OptionDatas().Ext_OptionForm = new TExt_OptionForm(this);
        OptionDatas().Ext_OptionForm->RegisRead();
        OptionDatas().OptionForm->SetOptionItemsB();
        options->SetWindowTabs();
        // Files dropped on the window are opened.
        InstallFileDrops();
        // 8. Menus from the command table, with the keys TempMenu holds.
        MDIClient = new QMdiArea(this);
        MDIClient->setObjectName(QStringLiteral("MDIClient"));
        setCentralWidget(MDIClient);
        MakeEditorStatusBar();
        SetStatusBar();
        TCommandHandlers handlers{
            {118, [this] { ExitItemClick(); }},
            {111, [this] { OpenFiles_FinishItemClick(); }},
            {112, [this] { OpenSavedFileSetItemClick(); }},
            {113, [this] { CloseFileSetItemClick(); }},
            {114, [this] { SaveCurrentFileSetItemClick(); }},
            {115, [this] { ReleaseFileSetItemClick(); }},
            {117, [this] { CloseAllWindowItemClick(); }},
            {116, [this] { SaveFilesItemClick(); }},
            {106, [this] { OpenFileActiveDir_AllItemClick(); }},
            {107, [this] { OpenFileActiveDir_ExtItemClick(); }},
            {108, [this] { OpenFileActiveDir_SameItemClick(); }},
            {109, [this] { RecentOpenFileItemClick(); }},
            {222, [this] { InsertFileSerial_SingleItemClick(); }},
            {225, [this] { InsertFileBox_SingleItemClick(); }},
            {185, [] { AppExecItemClick(); }},
            {134, [this] { UseOptionItemClick(); }},
            {135, [this] { Ext_OptionItemClick(); }},
            {133, [this] { IndividualOptionItemClick(); }},
            {132, [this] { CommonOptionItemClick(); }},
            {101, [this] { FileNewItemClick(); }},
            {102, [this] { FileOpenItemClick(); }},
            {103, [this] { FileOpenPartItemClick(); }},
            {110, [this] { FileViewItemClick(); }},
            {152, [this] { WindowsListItemClick(); }},
            {119, [this] { WorkFilerItemClick(); }},
            {145, [this] { ToolBar_DoShowItemClick(); }},
            {146, [this] { SetToolBtns_Main(0); }},
            {147, [this] { SetToolBtns_Main(1); }},
            {148, [this] { SetToolBtns_Main(2); }},
            {149, [this] { SetToolBtns_Main(3); }},
            {150, [this] { SetToolBtns_Main(4); }},
            {151, [this] { SetShortCutKeyItemClick(); }},
            {282, [this] { BookMarkItemClick(); }},
            {204, [this] { HaltItemClick(); }},
            {205, [this] { Expl_DeskTopItemClick(); }},
            {206, [this] { Expl_DocumentItemClick(); }},
            {208, [this] { Expl_Exec(CSIDL_FAVORITES); }},
            {209, [this] { Expl_Exec(CSIDL_RECENT); }},
            {210, [this] { Expl_ActiveItemClick(); }},
            {211, [this] { Expl_PrevItemClick(); }},
            {212, [this] { Expl_OpenDir(this, 1); }},
            {213, [this] { Expl_OpenDir(this, 2); }},
            {313,
             [this] {
                 TempCopyFileNameShowType = cfnsMain;
                 TempStandardForm_CopyFileName = nullptr;
                 ShowCopyFileNameForm(this, QString(), this);
             }},
            {214, [this] { DoDropToViewFileItemClick(); }},
            {215, [this] { ShowInternetForm(this); }},
            {216, [this] { DoShowHTML(); }},
            {220, [this] { CompareFilesItemClick(); }},
            {221, [this] { ExecuteCompareFileWithItemClick(); }},
            {217, [this] { App_FileItemClick(); }},
            {232, [this] { DoSaveAsLines(1); }},
            {104, [this] { OpenSerialFilesItemClick(); }},
            {105, [this] { OpenDividedFilesItemClick(); }},
            {127, [this] { SaveCurrentPosItemClick(); }},
            {128, [this] { JumpSavePosItemClick(); }},
            {278, [this] { JumpPosItemClick(); }},
            {130, [this] { EraseClipboardTextItemClick(); }},
            {120, [this] { SelectAllItemClick(); }},
            {269, [this] { SelectTextItemClick(); }},
            {270, [this] { FreezeSelectionItemClick(); }},
            {297, [this] { FindItemClick(); }},
            {298, [this] { ReplaceItemClick(); }},
            {314, [this] { DiskFindItemClick(); }},
            {315, [this] { DefinedSearchFileItemClick(); }},
            {218, [this] { TextProcessingItemClick(); }},
            {219, [this] { CSV_EditItemClick(); }},
            {316, [this] { SearchFolderItemClick(); }},
            {305, [this] { SearchInfoListItemClick(); }},
            {248, [this] { TempMemoFileSetItemClick(); }},
            {121, [this] { MoveCursorLineToWindowTopItemClick(); }},
            {122, [this] { MoveCursorLineToWindowBottomItemClick(); }},
            {123, [this] { MoveCursorToWindowTopItemClick(); }},
            {124, [this] { MoveCursorToWindowBottomItemClick(); }},
            {129, [this] { TagJumpItemClick(this); }},
            {131, [this] { HideDiskSearchListItemClick(this); }},
            {311, [this] { IncludeMinWinsExec(this); }},
            {155, [this] { MoveTW_DSL_ItemClick(); }},
            {203, [this] { HelpAboutClick(); }},
            {312, [this] { ShowWebPageItemClick(); }},
        };
        handlers.merge(ArrangeMenuHandlers(this));
        handlers.merge(SerialInsertMenuHandlers(this));
        // "スクロールバー(&S)" to "禁則処理(&P)" carry the tags 136 to 144.
        for (int n = 0; n < 9; ++n)
            handlers[136 + n] = [this, n] { OptionPageItemClick(n); };
        menuBar()->setObjectName(QStringLiteral("MainEditorMenu"));
        BuildMainEditorMenu(menuBar(), TempMenu(), handlers);
        // The search menu ends in the help on search information.
        if (QMenu* search = menuBar()->findChild<QMenu*>(QStringLiteral("SearchItem"))) {
            search->addSeparator();
            QAction* help = search->addAction(QStringLiteral("検索情報：ヘルプ(&Z)"));
            help->setObjectName(QStringLiteral("SearchInfoHelpItem"));
            connect(help, &QAction::triggered, this, [this] { SearchInfo_Help(); });
        }
        InstallSharedMenuAccessKeys();
        MainPopupMenu = new QMenu(this);
        MainPopupMenu->setObjectName(QStringLiteral("MainPopupMenu"));
        BuildMainPopupMenu(MainPopupMenu, TempMenu(), handlers);
        // The pop-up's help closes it.
        MainPopupMenu->addSeparator();
        QAction* popHelp = MainPopupMenu->addAction(QStringLiteral("ヘルプ(&H)"));
        popHelp->setObjectName(QStringLiteral("Help_PopItem"));
        connect(popHelp, &QAction::triggered, this, [this] { Help_PopItemClick(); });
        CopyShortCutsFrom(TempMenu(), menuBar(), MainPopupMenu);
        for (QMenu* m : menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
            connect(m, &QMenu::aboutToShow, this, [this] { SetMainMenuItem_Enabled(this); });
        connect(MainPopupMenu, &QMenu::aboutToShow, this, [this] { SetMainMenuItem_Enabled(this); });
        SetMainMenuItem_Enabled(this);
        // Their shortcuts follow the documents too: once an activation or a close has settled.
        connect(MDIClient, &QMdiArea::subWindowActivated, this, [this] { SetMainMenuItem_Enabled(this); },
                Qt::QueuedConnection);
        // The instance items wait for a second instance.
        SetAppMenuItem_Enabled_Main(GetAppCount() > 1);
        BindHelpMenu();
        BindInsertFileMenus(this);
        BindAppMenu();
        // A command starts from the active document's edits as its work files hold them.
        SetBeforeCommand([] {
            if (TEditorMainForm* main = EditorMainForm())
                if (TChildEditorForm* child = main->ActiveChildForm()) child->CommitWorkFiles();
        });
        MakeSearchWordItems();
        if (QMenu* file = menuBar()->findChild<QMenu*>(QStringLiteral("FileItem")))
            connect(file, &QMenu::aboutToShow, this, [this] { FileItemClick(); });
        SetMemoFileItemInfos();
        // 10.
        EditorsType = 0;
        MirezaDatas().UseMDIChildCount = 0;
        d.MainSearchBeginTime = RegisRead_SearchBeginTime();
        // 12, 13, 17 to 19: the tool windows' holders, shown later by their commands.
        if (!DiskSearchDatas().DiskSearchListForm) MakeDiskSearchList(this);
        if (!FSearch) FSearch = new TSearch(this);
        SearchState().SearchObject = FSearch;
        InstallDiskSearchHost(true);
        // The options reach the folders, the file types and the search object made above.
        options->SetCommonWorkFileNameA();
        options->SetWorkDirList();
        options->SetMemoFileDirList();
        options->SetFileTypes_Init();
        options->SetSearchOption();
        // The result list made above takes its font, line spacing and marks now, not at the first OK of
        // the options dialog: unmeasured, its rows would have no height.
        options->SetSearchWordAccent();
        options->SetDiskSearchListInfo();
        if (!ToolFormsDatas().RecentFilesForm) ToolFormsDatas().RecentFilesForm = new TRecentFilesForm();
        if (!SearchDialogsDatas().SearchDataForm) SearchDialogsDatas().SearchDataForm = new TSearchDataForm();
        RegisRead_SearchData();
        RegisRead_SearchData_Temp();
        if (!WorkFilerDatas().WorkFilerForm) WorkFilerDatas().WorkFilerForm = new TWorkFilerForm();
        CreateWindowsListForm();
        plat::KeepLargeBuffersSeparate();
        if (!BookMarkDatas().BookMarkForm) BookMarkDatas().BookMarkForm = new TBookMarkForm();
        // 20. The web browser chosen in an earlier run serves from the start.
        SetBrowserName();
        // 22.
        CleanWorkDir();
        // 24. The main window's client is watched for the run's first paint.
        FirstPaintWatched = MDIClient->viewport();
        FirstPaintWatched->installEventFilter(this);
        FCurrentFocus = 0;
        // 25.
        if (GetAppCount() == 2) SetAppMenuItem_Enabled(true);
        // 26. The search-word editing instance another instance started.
        SearchWordEditing = false;
        const QStringList& args = RunDatas().Arguments;
        if (args.size() > 1 && args[1] == QLatin1String("MIREZA_SEARCH")) {
            bool numeric = false;
            const quint64 caller = args.size() > 2 ? args[2].toULongLong(&numeric) : 0;
            if (!numeric)
                throw EConvertError(QStringLiteral("'") + (args.size() > 2 ? args[2] : QString()) +
                                    QStringLiteral("' は整数ではありません。"));
            SearchWordEditing = true;
            SearchWordCallerHandle = caller;
            SearchWordFileName = args.size() > 5 ? args[5] : QString();
            SearchWordFileOpened = false;
            DecreaseMainMenuItems();
        }
    });
    if (!ok) RunDatas().FormCreateFailed = true;
    FormCreated = true;
    // A first start that asked for the data folders in its own dialog, or a box shown while the window
    // was made, leaves the application active already: no change of state announces this window, so
    // its activation (which opens the files of the command line) is made once it shows.
    if (ok && (ActivatedWhileCreating || InitWorkDirDialogShown()) &&
        QGuiApplication::applicationState() == Qt::ApplicationActive)
        QTimer::singleShot(0, this, [this] { AppActivate(); });
}

void TEditorMainForm::DecreaseMainMenuItems() {
    for (const char* name : {"OpenSerialFilesItem", "OpenDividedFilesItem", "SaveSpecialItem", "AppItem", "HaltItem",
                             "InternetItem", "ShowHTMLItem", "TextProcessingItem", "CSVItem"}) {
        for (QAction* a : menuBar()->findChildren<QAction*>(QString::fromLatin1(name))) a->setEnabled(false);
        if (auto* m = menuBar()->findChild<QMenu*>(QString::fromLatin1(name))) m->menuAction()->setEnabled(false);
    }
}

void TEditorMainForm::AppExecItemClick() {
    const TRunDriver* driver = RunDatas().Driver;
    QString program = driver ? driver->ProgramFile() : QString();
    QStringList args = driver ? driver->ProgramArguments() : QStringList();
    if (program.isEmpty()) program = QCoreApplication::applicationFilePath();
    if (!QProcess::startDetached(program, args))
        MessageDlgCenterPos(QStringLiteral("ミレザエディタを起動できませんでした。"), mtError, mbOKOnly, mbOK,
                            EditorMainForm());
}

void TEditorMainForm::FormShow() {
    Guarded(this, "FormShow", [this] {
        // The first showing builds the toolbars; with no document they run the window's own menu.
        if (!ToolBar_Top) {
            SetMainToolBar(true);
            if (ChildForms().isEmpty()) SetToolBtnToMainEditorMenu();
        }
        if (MDIClient && MDIClient->subWindowList().isEmpty() && GetAppCount() > 1) DoSetAppMenuItem_Enabled(true);
    });
}

void TEditorMainForm::FormActivate() {
    if (AppClosing) return;
    Guarded(this, "FormActivate", [this] {
        RegisWrite_Active(OwnAppHandle());
        if (Created) return;
        if (QScreen* screen = this->screen()) {
            const QRect frame = frameGeometry();
            const QRect fitted = FitIntoWorkArea(frame, screen->availableGeometry());
            if (fitted.topLeft() != frame.topLeft()) move(fitted.topLeft());
        }
        Created = true;
        auto& s = ShellDatas();
        if (s.MinimizedWhenOpen) {
            s.MinimizedWhenOpen = false;
            const TCommonOptionForm* o = CommonOptionForm();
            const uint8_t size = o ? o->FAppWindowSize : 0;
            if (size == 4 || size == 5) {
                Delay(1000);
                bool minimise = size == 4;
                if (size == 5) {
                    minimise =
                        MessageDlgCenterPos(
                            QStringLiteral("ミレザエディタの「共通オプション」の設定では\r\n最小化ウィンドウで起動する"
                                           "ことになっていますが、\r\n最小化しますか？\r\n\r\n[はい]ならば、"
                                           "\r\n  最小化します。\r\n\r\n[いいえ] [キャンセル]ならば、\r\n  "
                                           "最小化しません。"),
                            mtConfirmation, mbYesNo, mbYes, this) == mrYes;
                    Delay(500);
                }
                if (minimise && !isMinimized()) setWindowState(windowState() | Qt::WindowMinimized);
            }
        }
        if (TRunDriver* driver = RunDatas().Driver) driver->FirstActivated(this);
    });
}

void TEditorMainForm::AppActivate() {
    // A closing window takes no part in the instances' activation any more.
    if (AppClosing) return;
    // The waits below handle events, among them a request that closes and frees this window.
    const QPointer<TEditorMainForm> self(this);
    Guarded(this, "AppActivate", [this, &self] {
        const quint64 own = OwnAppHandle();
        // 1. Wait while another instance that still runs is inside its deactivation.
        QElapsedTimer sinceAsk;
        sinceAsk.start();
        while (OtherInstanceDeactivating()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(5);
            if (!self || AppClosing) return;
            if (sinceAsk.elapsed() >= plat::Tuned().PostMsgAskAfterMs) {
                if (MessageDlgCenterPos(QStringLiteral("他のミレザエディタの処理が終わりません。\r\n\r\n待つのを"
                                                       "やめますか？"),
                                        mtConfirmation, mbYesNo, mbNo, this) == mrYes)
                    break;
                sinceAsk.restart();
            }
        }
        // 3. What an ended instance left unsaved is told before any file opens.
        TellLeftChangedDocuments();
        if (!self || AppClosing) return;
        OpenParamFileName();
        if (!self || AppClosing) return;
        // 4. The instance active before saves its state first.
        const quint64 before = RegisRead_AppActive();
        RegisWrite_AppActive(own);
        const bool otherWasActive =
            before != 0 && before != own && RegisRead_AppNumber(before) > 0 && WindowExists(before);
        if (otherWasActive) Post_Msg(before, UM_SaveWhenDeactive, 0);
        if (!self || AppClosing) return;
        // 5. Another instance was deactivated or closed since: what all of them share is read again.
        // The desktop may tell the instance that was active of its deactivation only after this
        // activation: that it was active until now counts as its deactivation.
        if (RegisRead_AppFirst() == 0 &&
            (otherWasActive || RegisRead_AppDeactive() != 0 || RegisRead_AppClose() != 0))
            LoadAppInfoWhenActive();
        // 6. Alone again after the others ended: this instance becomes number 1.
        auto& d = MirezaDatas();
        if (d.AppNumber > 1 && GetAppCount() == 1) {
            if (d.IsEditorError) DoSetAppMenuItem_Enabled(false);
            ResetAppNumber();
            SetCaption_Option();
        }
        d.IsEditorError = false;
        // 8. The work-file panel's list is rebuilt (orphans are swept while this is the first instance's
        // first activation) and the bookmarks of all work files reload, unless a property dialog this
        // instance opened still shows: going to and from it activates the instance again and again.
        // 9. Either way their saved view state comes back.
        const bool refresh = !IsFilePropertyDlgShowing();
        if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) {
            if (refresh) panel->SetWorkFileListViewA();
            if (!self || AppClosing) return;
            panel->Restore_WF_InfoA();
            if (refresh) panel->SetItemIndex();
        }
        if (TBookMarkForm* window = BookMarkWindow())
            window->AppActivated(refresh);
        else if (refresh)
            if (TCommonOptionForm* options = CommonOptionForm()) options->LoadBookMarkInfoAll();
    });
    if (!self || AppClosing) return;
    // 10.
    RegisWrite_AppDeactive(0);
    RegisWrite_AppFirst(0);
    RegisWrite_AppChange(0);
    RegisWrite_AppClose(0);
    RegisRead_UseTempMaxWindow();
}

void TEditorMainForm::AppDeactivate() {
    if (AppClosing) return;
    const quint64 own = OwnAppHandle();
    Guarded(this, "AppDeactivate", [this, own] {
        RegisWrite_App_Deactive_Do(true);
        if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) panel->Save_WF_Info();
        if (TBookMarkForm* window = BookMarkWindow()) window->AppDeactivated();
        RegisWrite_AppChange(own);
        update();
    });
    RegisWrite_AppDeactive(own);
    RegisWrite_App_Deactive_Do(false);
}

void TEditorMainForm::WMEnterMenuLoop(bool IsPopup) {
    TShellDatas& s = ShellDatas();
    s.MenuShowing = true;
    s.MenuSelected = !IsPopup;
}

void TEditorMainForm::WMExitMenuLoop() {
    ShellDatas().MenuShowing = false;
}

TMainWindowState TEditorMainForm::CurrentMainWindowState() const {
    if (isMaximized()) return ShellDatas().DoUseTempMaxWindow ? mwsTempMaxWindow : mwsMaximized;
    if (isMinimized()) return mwsMinimized;
    return mwsNormal;
}

bool TEditorMainForm::IsSaveFilesRunning() const {
    const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    return panel && panel->SavePluralFiles_Doing;
}

bool TEditorMainForm::CloseAllDialogBoxA() {
    bool asked = false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        QWidget* w = windows[i];
        if (w == this || !w->isVisible() || qobject_cast<QMenu*>(w)) continue;
        w->close();
        asked = true;
    }
    return asked;
}

bool TEditorMainForm::CloseAllDialogBox() {
    bool asked = false;
    Guarded(this, "CloseAllDialogBox", [&] {
        asked = CloseAllDialogBoxA();
        if (asked && MDIClient && !MDIClient->subWindowList().isEmpty()) Delay(500);
    });
    return asked;
}

void TEditorMainForm::CloseFormAll() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
}

bool TEditorMainForm::CloseRequest() {
    auto& r = RunDatas();
    // 1. A second request while the first waits is ignored.
    if (r.CloseWaiting) return false;
    // 2. Instances close one at a time.
    const QString name = ProgramIdentity().InternalName;
    while (AppTerminating(name)) {
        r.CloseWaiting = true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    const auto refuse = [&r] {
        ReleaseTerminating();
        r.CloseWaiting = false;
        return false;
    };
    // 3.
    AppClosing = false;
    MainWindowState = CurrentMainWindowState();
    // 4.
    if (IsSaveFilesRunning()) {
        MessageDlgCenterPos(QStringLiteral("複数保存を実行中です。"), mtInformation, mbOKOnly, mbOK, this);
        return refuse();
    }
    // 5. A long operation's progress window is asked to stop, and the close waits for another request:
    // the first showing one in this order.
    for (const char* kind : {"TDropFileForm", "TEditProgressForm", "TSearchProgressForm", "TTP_ProgressForm"}) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->inherits(kind)) {
                w->activateWindow();
                w->close();
                return refuse();
            }
        }
    }
    // 6.
    CloseAllDialogBox();
    // 7. The documents close with their questions; one that stays open keeps the instance running.
    if (MDIClient && !MDIClient->subWindowList().isEmpty()) {
        if (!CloseAllFiles(false, true)) return refuse();
        DelayMainWindowClosing();
    }
    // 8., 9.
    AppClosing = true;
    r.CloseWaiting = false;
    return true;
}

void TEditorMainForm::FormCloseQuery(bool& CanClose) {
    CanClose = true;
    if (FQueryEndSession && !SessionEndingBySignal()) {
        FQueryEndSession = false;
        if (MessageDlgCenterPos(QStringLiteral("Windowsがシャットダウンしました。\r\nミレザエディタを終了しますか？"),
                                mtConfirmation, mbYesNo, mbYes, this) != mrYes) {
            CanClose = false;
            return;
        }
    }
    Guarded(this, "FormCloseQuery", [this] {
        CloseFormAll();
        RegisWrite_AppQuit();
        RegisWrite_AppClose(OwnAppHandle());
        if (GetAppCount() == 1) SaveAppInfoWhenClose();
    });
}

void TEditorMainForm::FormClose() {
    Guarded(this, "FormClose", [this] {
        setCursor(Qt::WaitCursor);
        if (GetAppCount() == 2) SetAppMenuItem_Enabled(false);
        // 4. The holders this window made, the options holder last.
        delete std::exchange(DiskSearchDatas().DiskSearchListForm, nullptr);
        // A showing recent-files window writes its rows back before it goes.
        if (TRecentFilesForm* recent = ToolFormsDatas().RecentFilesForm; recent && recent->Window) {
            recent->Closing();
            delete recent->Window.data();
        }
        delete std::exchange(ToolFormsDatas().RecentFilesForm, nullptr);
        CloseExpl_OpenDirForms();
        CloseInternetForm();
        RegisWrite_SearchData_Temp();
        delete SearchDialogsDatas().SearchDataForm; // stores its list and clears the reference
        // The bookmarks keep their numbers into the next run.
        if (TBookMarkForm* window = BookMarkWindow()) window->RegisWrite_Closing();
        delete std::exchange(BookMarkDatas().BookMarkForm, nullptr);
        ReleaseListDialogs();
        // The work files keep their numbers into the next run.
        if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) panel->RegisWrite_Closing();
        delete std::exchange(WorkFilerDatas().WorkFilerForm, nullptr);
        delete WindowsListDatas().WindowsListForm.data();
        ReleaseSearchObject();
        delete std::exchange(CommonOptionDatas().CommonOptionForm, nullptr);
        // 5. The last instance sweeps every instance folder; each removes its own.
        if (GetAppCount() == 1) CleanAppDataDirs();
        const QString own = MirezaDatas().AppInstanceDir;
        if (!own.isEmpty() && QFileInfo(own).isDir()) {
            DeleteDirectoryFiles(own, true, true);
            RemoveDir_Just(own);
        }
    });
}

bool& SessionEndingBySignal() {
    static bool ending = false;
    return ending;
}

void EndSessionBySignal(TEditorMainForm* Form) {
    if (!Form) return;
    SessionEndingBySignal() = true;
    // A drop of several files stops as at a log-out: it asks nothing more.
    ShellDatas().SerialDropFiles = false;
    QPointer<TEditorMainForm> form(Form);
    const auto again = [form] {
        QTimer::singleShot(100, form, [form] { EndSessionBySignal(form); });
    };
    // The close below is under way (a question it raised holds a loop of its own under it).
    static bool closing = false;
    // A question or a long operation holds a loop of its own below this call: it is ended first, and
    // the close is tried again from the main loop.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal || closing || MirezaDatas().AppWorking || EditorsDatas().EditProgressShowing ||
        RunDatas().CloseWaiting) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        else if (modal) modal->close();
        again();
        return;
    }
    if (Form->AppClosing) return;
    // A question the close itself raises is ended the same way, from within its own loop.
    again();
    closing = true;
    Form->close();
    closing = false;
}

bool TEditorMainForm::QueryEndSession() {
    FQueryEndSession = true;
    const bool closed = close();
    FQueryEndSession = false;
    return closed;
}

void TEditorMainForm::moveEvent(QMoveEvent* Event) {
    TCustomMainForm::moveEvent(Event);
    if (isVisible() && !AppClosing) RegisWrite_AppWindow();
}

void TEditorMainForm::resizeEvent(QResizeEvent* Event) {
    TCustomMainForm::resizeEvent(Event);
    if (isVisible() && !AppClosing) RegisWrite_AppWindow();
}

void TEditorMainForm::closeEvent(QCloseEvent* Event) {
    if (!AppClosing && !CloseRequest()) {
        Event->ignore();
        return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        AppClosing = false;
        ReleaseTerminating();
        Event->ignore();
        return;
    }
    FormClose();
    Event->accept();
}

void TEditorMainForm::changeEvent(QEvent* Event) {
    TCustomMainForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && !AppClosing) {
        FormActivate();
        // The window's own focus comes back first; the document's pane takes the keys after it.
        QTimer::singleShot(0, this, [this] { FocusActivePane(); });
    }
    if (Event->type() == QEvent::WindowStateChange && !AppClosing) {
        const TMainWindowState before = MainWindowState;
        MainWindowState = CurrentMainWindowState();
        // A normal window that becomes maximised fits its maximised document to the larger area.
        if (before == mwsNormal && MainWindowState == mwsMaximized &&
            CommonOptionDatas().AutoModifyChildWinSize_Maximize)
            Maximize_ChildEditorForms();
    }
}

void TEditorMainForm::showEvent(QShowEvent* Event) {
    TCustomMainForm::showEvent(Event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TEditorMainForm::mouseReleaseEvent(QMouseEvent* Event) {
    TCustomMainForm::mouseReleaseEvent(Event);
    if (Event->button() == Qt::RightButton && Event->modifiers() == Qt::NoModifier && MainPopupMenu)
        MainPopupMenu->popup(Event->globalPosition().toPoint());
}

QMenu* TEditorMainForm::createPopupMenu() {
    // A desktop sends the context-menu request at the press, before the release that the tab strip,
    // the toolbars and the main window answer with their own menus.
    return nullptr;
}

bool TEditorMainForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (!firstPainted_ && Watched == FirstPaintWatched && Event->type() == QEvent::Paint) {
        firstPainted_ = true;
        // Reported once the paint is done.
        QTimer::singleShot(0, this, [this] {
            if (TRunDriver* driver = RunDatas().Driver) driver->FirstPainted(this);
        });
    }
    // A double click on the empty client area shows the work-file panel.
    if (MDIClient && Watched == MDIClient->viewport() && Event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton && !IsAppWorking()) {
        ::ShowWorkFilerForm(this, wfsFormDblClick, this);
        return true;
    }
    return TCustomMainForm::eventFilter(Watched, Event);
}

void TEditorMainForm::ReleaseSearchObject() {
    if (!FSearch) return;
    if (SearchState().SearchObject == FSearch) SearchState().SearchObject = nullptr;
    InstallDiskSearchHost(false);
    // Its settings go back to the registry as it goes.
    delete std::exchange(FSearch, nullptr);
}
