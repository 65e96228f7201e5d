// The main window's result-list panel: the dock at the bottom, showing, hiding, deleting, loading
// and saving the list, the tag jump from a hit line, the result-list menus and their commands.
#include "EditorMainF_DiskSearchList.h"
#include "fileio/File_PartOpenF.h"
#include "fileio/OpenDividedFilesF.h"
#include "fileio/OpenSerialFilesF.h"
#include "fileio/SaveDividedFileF.h"
#include "fileio/File_SaveF.h"
#include "fileio/File_SaveSelAddF.h"
#include "foundation/Mireza_Notices.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDockWidget>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <new>
#include <optional>

#include "ChildEditorF.h"
#include "EditorMainF.h"
#include "Mireza_Datas.h"
#include "EditorMainF_Divide.h"
#include "EditorMainF_Panels.h"
#include "EditorMainF_StatusBar.h"
#include "Mireza_Commands.h"
#include "Mireza_Menus.h"
#include "Mireza_AppDirs.h"
#include "platform/Beep.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/store/Editors_Utils.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/editing/Editors_Copy.h"
#include "editor/editing/Editors_KeyDown.h"
#include "editor/editing/Editors_WorkFiles.h"
#include "editor/store/Editors_ListInfo.h"
#include "editor/store/Editors_Save.h"
#include "editor/view/Editors_CSV.h"
#include "editor/view/Editors_ColorRuns.h"
#include "editor/view/Editors_TagJump.h"
#include "foundation/M_Clipbrds.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_MenuCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/WorkDirTypes.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DiskSearchFilesF.h"
#include "shell/EditorMainF_DiskSearchFiles.h"
#include "shell/EditorMainF_SearchInfo.h"
#include "shell/SelectTextF.h"
#include "search/dialogs/DiskSearchListF.h"
#include "search/dialogs/OpenSameSearchFileF.h"
#include "search/dialogs/JumpF.h"
#include "tools/CopyFileNameF.h"
#include "tools/InternetF.h"
#include "workfolders/MemoFileF.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "settings/CommonOptionF_Dialog.h"
#include "settings/OptionF.h"
#include "workfolders/WorkFilerF.h"
#include "platform/LineEnds.h"

namespace {

// Passed to ReportErrors together with the name of the running command, so that a failure is
// reported with the place it came from.
const char* const kUnit = "EditorMainF";
const QString kCrLf = QStringLiteral("\r\n");

// Looks the window up at each call. It is null until MakeDiskSearchList has stored the form, so
// callers test the result. The menu commands call it when they run and do not keep a pointer from
// the time the menu was built.
TDiskSearchListForm* ResultForm() { return DiskSearchDatas().DiskSearchListForm; }

// Accepts a null form and passes the null on, so a caller can chain it with ResultForm() and test
// the list alone: a non-null list proves a non-null form.
TDiskSearchLists* ResultListOf(TDiskSearchListForm* Form) { return Form ? Form->List() : nullptr; }

TCustomEditor* ResultPane() {
    TDiskSearchLists* list = ResultListOf(ResultForm());
    return list ? list->ActiveEditor() : nullptr;
}

// Clears a flag when the scope ends, however it ends.
struct TFlagHold {
    // Refers to the caller's flag, which must outlive the hold. The destructor writes false and
    // not the value found on entry, so an inner hold on the same flag also ends the outer one.
    // Test the flag before taking the hold.
    bool& Flag;
    explicit TFlagHold(bool& F) : Flag(F) { Flag = true; }
    ~TFlagHold() { Flag = false; }
};

// Holds the result-list folder for this instance while a command reads the list's files.
struct TFSLDirHold {
    // Copied when the hold is made, before the constructor body runs. If the command changes
    // CurrentFSLDir meanwhile, the destructor still releases the folder that was marked.
    QString Dir = MirezaDatas().CurrentFSLDir;
    TFSLDirHold() { RegisWrite_FSLDirUsing(Dir, OwnAppHandle()); }
    ~TFSLDirHold() { RegisWrite_FSLDirUsing(Dir, 0); }
};

// The dock panel reports its close box and the user's drag of its edge to the main window.
class TBottomDockFilter : public QObject {
  public:
    // Main becomes the QObject parent and so deletes the filter; the dock it is installed on does
    // not own it.
    explicit TBottomDockFilter(TEditorMainForm* Main) : QObject(Main), main_(Main) {}
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Close) {
            // The dock must not hide itself, because hiding also has to remove the folder's
            // showing mark and set the tool buttons. The event is refused and swallowed, and the
            // form's CloseBox takes over.
            Event->ignore();
            if (TDiskSearchListForm* form = ResultForm()) form->CloseBox();
            return true;
        }
        // A held left button tells the user's drag from a resize made by the program, such as
        // resizeDocks in ShowDockPanel or a change of the main window's size. Without the test
        // these would overwrite the stored ratio too. The cast holds because the filter is
        // installed on the dock widget alone.
        if (Event->type() == QEvent::Resize && (QGuiApplication::mouseButtons() & Qt::LeftButton) &&
            static_cast<QWidget*>(Watched)->isVisible())
            BottomHSplitterMoved(main_);
        return QObject::eventFilter(Watched, Event);
    }

  private:
    TEditorMainForm* main_;
};

} // namespace

// Ratio is a percentage and the result is rounded down: 755 high at 33 gives 24915 / 100 = 249.
// The product is formed in 64 bits so that it cannot overflow before the division.
int32_t DockPanelHeight(int32_t ClientHeight, int32_t Ratio) { return int32_t(int64_t(ClientHeight) * Ratio / 100); }

// The inverse of DockPanelHeight, rounded up to make up for its rounding down: 249 of 755 gives
// (755 + 24900 - 1) / 755 = 33, the ratio that produced 249. Rounding down would give 32 and lose
// a percent at each round trip. From a client height of 100 upwards the ratio comes back exactly.
int32_t DSL_SizeRatioFrom(int32_t ListHeight, int32_t ClientHeight) {
    // A window without height has no ratio; returning 0 also avoids the division by zero.
    if (ClientHeight <= 0) return 0;
    return int32_t((int64_t(ClientHeight) + 100 * int64_t(ListHeight) - 1) / ClientHeight);
}

// True when the folder holds the four files that ShowDiskSearchList requires before it tries to
// load a list. A single missing file makes the answer false, and the caller then starts with an
// empty list. Only their presence is tested; a list that cannot be read shows up later, in the
// result of LoadListInfo.
bool DSL_FileExists(const QString& ADir) {
    const QString dir = DirWithSlash(ADir);
    for (const char* name : {"FileInfo.dat", "ListInfo.wrk", "SearchInfo.wrk", "Dir1/Str0.wrk"})
        if (!QFileInfo(dir + QString::fromUtf8(name)).isFile()) return false;
    return true;
}

// Decides without touching a file, so ShowDiskSearchListLine can act on the result alone. The
// option counts only when the file exists both on disk and as a work file: (true, true, 1) asks,
// while (true, false, 1) gives tjaReplace, and with no work file to remove that is a plain open.
TTagJumpAction TagJumpAction(bool OnDisk, bool WorkFile, uint8_t TagJumpFileType) {
    if (OnDisk && WorkFile) {
        switch (TagJumpFileType) {
        case 0: return tjaOpenWorkFile;
        case 1: return tjaAskReplace;
        case 2: return tjaAskDialog;
        // 3 and every larger value end the jump without a message.
        default: return tjaNothing;
        }
    }
    if (OnDisk) return tjaReplace;
    if (WorkFile) return tjaOpenWorkFile;
    return tjaNoFile;
}

// ---------------------------------------------------------------- the dock and the menus

void MakeDiskSearchList(TEditorMainForm* Main) {
    // Builds the panel once for the main window. The order matters: the form is stored before the
    // menus, the search menu's items exist before the twins that look them up by name, and image
    // numbers are given after the whole bar is filled.
    DiskSearchDatas().BottomDockPanel = new QDockWidget(QStringLiteral("ディスク検索リスト"), Main);
    DiskSearchDatas().BottomDockPanel->setObjectName(QStringLiteral("DiskSearchDatas().BottomDockPanel"));
    DiskSearchDatas().BottomDockPanel->setAllowedAreas(Qt::BottomDockWidgetArea);
    // Closable is the only feature left on, so the panel can be neither floated nor dragged away
    // from the bottom.
    DiskSearchDatas().BottomDockPanel->setFeatures(QDockWidget::DockWidgetClosable);
    DiskSearchDatas().BottomDockPanel->installEventFilter(new TBottomDockFilter(Main));
    auto* form = new TDiskSearchListForm(DiskSearchDatas().BottomDockPanel);
    DiskSearchDatas().BottomDockPanel->setWidget(form);
    Main->addDockWidget(Qt::BottomDockWidgetArea, DiskSearchDatas().BottomDockPanel);
    DiskSearchDatas().BottomDockPanel->hide();
    TDiskSearchDatas& d = DiskSearchDatas();
    d.DiskSearchListForm = form;
    // Callbacks through which code that knows only the shared data can show or save the list. They
    // capture Main and are valid as long as it lives. Showing through here passes true: the list
    // is taken as it stands in memory and not loaded from the folder.
    d.ShowDiskSearchList = [Main] { ShowDiskSearchList(Main, true); };
    d.SaveDiskSearchList = [Main] { SaveDiskSearchList(Main); };

    // Serves as the holder of the list's menus and stays hidden itself. DSLMenuShown compares its
    // actions with those in the main window's own bar to tell whether they are on display there.
    DiskSearchDatas().DSLMenu = new QMenuBar(Main);
    DiskSearchDatas().DSLMenu->setObjectName(QStringLiteral("DiskSearchDatas().DSLMenu"));
    DiskSearchDatas().DSLMenu->hide();
    DiskSearchDatas().DSLPopupMenu = new QMenu(Main);
    DiskSearchDatas().DSLPopupMenu->setObjectName(QStringLiteral("DiskSearchDatas().DSLPopupMenu"));

    TEditorMainForm* self = Main;
    // Name becomes the object name, the key by which DSLItem finds the item later, so it has to be
    // unique within the list's menus. An empty Run makes an item that is listed but disabled. The
    // action is its own connection context, so the connection ends with it.
    const auto add = [](QWidget* Menu, const char* Name, const QString& Caption, std::function<void()> Run) {
        auto* a = new QAction(Caption, Menu);
        a->setObjectName(QString::fromUtf8(Name));
        if (Run)
            QObject::connect(a, &QAction::triggered, a, [Run] { Run(); });
        else
            a->setEnabled(false);
        Menu->addAction(a);
        return a;
    };
    const auto sub = [](QWidget* Parent, const char* Name, const QString& Caption) {
        auto* m = new QMenu(Caption, Parent);
        // The menu and the action that opens it get the same name. DSLItem looks for actions and
        // accepts one with a menu only if both names agree, so setting just one of them would make
        // the sub-menu impossible to find.
        m->setObjectName(QString::fromUtf8(Name));
        m->menuAction()->setObjectName(QString::fromUtf8(Name));
        if (auto* bar = qobject_cast<QMenuBar*>(Parent))
            bar->addMenu(m);
        else
            static_cast<QMenu*>(Parent)->addMenu(m);
        return m;
    };
    const auto sep = [](QMenu* Menu, const char* Name) {
        QAction* a = Menu->addSeparator();
        a->setObjectName(QString::fromUtf8(Name));
        return a;
    };
    // An item of a command of the command table: its caption, hint, numbers and key come from there, so
    // that it and the main window's item cannot drift apart; Caption, when given, is the list's own.
    const auto cmd = [](QMenu* Menu, const char* Name, int32_t Tag, std::function<void()> Run,
                        const char* Caption = nullptr) {
        QAction* a = nullptr;
        // Tag is looked up in the command table. If the table lacks it, a bare action is made that
        // still runs the command but has no key or hint, and no text unless Caption gives one. Run
        // is moved in the first branch only, so the second still has it.
        if (const TMenuItem* item = FindCommandByTag(TempMenu(), Tag)) {
            a = MakeCommandAction(Menu, *item, TCommandHandlers{{Tag, std::move(Run)}});
        } else {
            a = new QAction(Menu);
            QObject::connect(a, &QAction::triggered, a, [Run] { Run(); });
        }
        // Replaces whatever name the action was made with, so that the list's item is found under
        // its own DSL_ name.
        a->setObjectName(QString::fromUtf8(Name));
        if (Caption) a->setText(QString::fromUtf8(Caption));
        Menu->addAction(a);
        return a;
    };
    // A sub-menu of the command table under the list's prefix, its items running Handlers.
    const auto cmdMenu = [](QWidget* Parent, int32_t Index, const TCommandHandlers& Handlers) {
        // Searches the top menus and their direct children for the entry whose tag is Index and
        // stops at the first match. Entries nested deeper are not reached. Without a match an
        // empty menu is made, so the caller always gets a menu back.
        const TMenuItem* item = nullptr;
        for (int32_t i = 0; i < TempMenu().Count() && !item; ++i) {
            const TMenuItem& top = *TempMenu().Item(i);
            if (top.Tag == Index) item = &top;
            for (int32_t j = 0; j < top.Count() && !item; ++j)
                if (top.Item(j)->Tag == Index) item = top.Item(j);
        }
        QMenu* m = item ? MakeCommandMenu(Parent, *item, Handlers) : new QMenu(Parent);
        // findChildren does not return the menu itself, so its own name is prefixed in a separate
        // step. The prefix keeps the list's items apart from the main window's items made from the
        // same table entries.
        for (QMenu* sub : m->findChildren<QMenu*>()) sub->setObjectName(QStringLiteral("DSL_") + sub->objectName());
        m->setObjectName(QStringLiteral("DSL_") + m->objectName());
        // Unnamed actions are left unnamed, and the test for the prefix keeps a name from getting
        // it twice.
        for (QAction* a : m->findChildren<QAction*>())
            if (!a->objectName().isEmpty() && !a->objectName().startsWith(QLatin1String("DSL_")))
                a->setObjectName(QStringLiteral("DSL_") + a->objectName());
        if (auto* bar = qobject_cast<QMenuBar*>(Parent))
            bar->addMenu(m);
        else
            static_cast<QMenu*>(Parent)->addMenu(m);
        return m;
    };
    // The commands one item and its popup twin run.
    const auto copy = [self](bool More) { return [self, More] { self->DSL_Copy(false, More, true); }; };
    const auto commonCopy = [self](bool More) {
        return [self, More] { self->CopyCommonWorkFileSel(More, true); };
    };
    const auto selSave = [self](bool More) {
        return [self, More] {
            More ? self->DSL_SaveAsFileSelMoreItemClick() : self->DSL_SaveAsFileSelItemClick();
        };
    };
    const std::function<void()> tagJump = [self] { TagJumpItemClick(self); };
    const std::function<void()> next = [self] { DSL_NextSearchedFileLineItemClick(self); };
    const std::function<void()> prior = [self] { DSL_PriorSearchedFileLineItemClick(self); };
    const std::function<void()> hide = [self] { HideDiskSearchListItemClick(self); };
    const std::function<void()> selectAll = [self] { self->SelectAllItemClick(); };
    const std::function<void()> freeze = [self] { self->DoFreezeSelection(ResultForm()); };
    const std::function<void()> freezeHot = [self] { self->DoFreezeHotFound(ResultForm()); };
    const std::function<void()> selectText = [self] {
        // SelectText gets its kind and reference form through SelectTextDatas, so both are set
        // before the call. They are left alone if the instance is busy or there is no list.
        self->repaint();
        if (IsAppWorking() || !ResultForm()) return;
        SelectTextDatas().SelectTextShowType = stsDSL;
        SelectTextDatas().ReferenceForm = nullptr;
        self->SelectText(self, ResultForm());
    };
    const std::function<void()> find = [self] { self->FindItemClick(); };
    const std::function<void()> memoSet = [self] { self->TempMemoFileSetItemClick(); };
    const std::function<void()> selTop = [self] { self->MoveCursorSelect(true); };
    const std::function<void()> selBottom = [self] { self->MoveCursorSelect(false); };
    const std::function<void()> memo = [self] { self->ShowMemoFilePopupMenu(1); };
    const std::function<void()> lines = [self] { DSL_SaveAsLinesItemClick(self); };
    const std::function<void()> findNext = [self] { self->FindNextItemClick(); };
    const std::function<void()> help = [] {
        if (TDiskSearchListForm* f = ResultForm()) f->ShowHelp();
    };

    // The three items of the search-information line lead the bar, hidden until shown; the program
    // paints them. Their menus are filled below, after the items they mirror.
    const char* const tops[][2] = {
        {"DSL_FindDirShowItem", "↓下方検索"}, {"DSL_SearchWordItem", "検索文字列"}, {"DSL_ReplaceWordItem", "置換文字列"}};
    for (const auto& t : tops) sub(DiskSearchDatas().DSLMenu, t[0], QString::fromUtf8(t[1]))->menuAction()->setVisible(false);

    QMenu* file = sub(DiskSearchDatas().DSLMenu, "DSL_FileItem", QStringLiteral("ファイル(&F)"));
    cmd(file, "DSL_FileOpenItem", 102, [self] { self->DSL_FileOpenItemClick(); });
    cmd(file, "DSL_FilePartOpenItem", 103, [self] { DSL_FilePartOpenItemClick(self); });
    cmd(file, "DSL_OpenSerialFilesItem", 104, [self] { DSL_OpenSerialFilesItemClick(self); });
    cmd(file, "DSL_OpenDividedFilesItem", 105, [self] { DSL_OpenDividedFilesItemClick(self); }, "分割ファイルを開く(&I)");
    cmd(file, "DSL_FileViewItem", 110, [self] { DSL_FileViewItemClick(self); });
    cmd(file, "DSL_RecentOpenFileItem", 109, [self] { self->RecentOpenFileItemClick(); });
    // The file-set items serve the list's menu as they serve the main window's.
    cmdMenu(file, 9102,
            {{112, [self] { self->OpenSavedFileSetItemClick(); }},
             {113, [self] { self->CloseFileSetItemClick(); }},
             {114, [self] { self->SaveCurrentFileSetItemClick(); }},
             {115, [self] { self->ReleaseFileSetItemClick(); }}})
        ->menuAction()
        ->setEnabled(true);
    QObject::connect(file, &QMenu::aboutToShow, Main, [self] { self->FileItemClick(); });
    sep(file, "DSL_N7");
    add(file, "DSL_LoadDiskSearchListItem", QStringLiteral("読み込み(&U)"), [self] { DSL_LoadDiskSearchListItemClick(self); });
    add(file, "DSL_FileSaveAsItem", QStringLiteral("名前を付けて保存(&A)..."), [self] { self->DSL_FileSaveAsItemClick(); });
    add(file, "DSL_SaveAsFileSelItem", QStringLiteral("選択部分を保存(&S)..."), selSave(false));
    add(file, "DSL_SaveAsFileSelMoreItem", QStringLiteral("選択部分を追加保存(&M)..."), selSave(true));
    add(file, "DSL_SaveAsLinesItem", QStringLiteral("行を指定して保存"), lines);
    const std::function<void()> saveDivided = [self] { DSL_SaveDividedFileItemClick(self); };
    cmd(file, "DSL_SaveDividedFileItem", 231, saveDivided);
    cmd(file, "DSL_SaveFilesItem", 116, [self] { self->DSL_SaveFilesItemClick(); }, "複数保存(&L)");
    sep(file, "DSL_N1");
    add(file, "DSL_ShowDiskSearchListItem", QStringLiteral("ファイル検索リストを表示(&Y)"), [self] { ShowDiskSearchListItemClick(self); });
    add(file, "DSL_DeleteDiskSearchListItem", QStringLiteral("削除(&D)"), [self] { DSL_DeleteDiskSearchListItemClick(self); });
    add(file, "DSL_HideDiskSearchListItem", QStringLiteral("閉じる(&C)"), hide);
    sep(file, "DSL_N8");
    cmd(file, "DSL_WorkFilerItem", 119, [self] { DSL_WorkFilerItemClick(self); });
    sep(file, "DSL_N9");
    cmd(file, "DSL_ExitItem", 118, [self] { self->ExitItemClick(); });

    QMenu* edit = sub(DiskSearchDatas().DSLMenu, "DSL_EditItem", QStringLiteral("編集(&E)"));
    add(edit, "DSL_CopyItem", QStringLiteral("コピー(&C)"), copy(false));
    add(edit, "DSL_CopyMoreItem", QStringLiteral("追加コピー(&I)"), copy(true));
    sep(edit, "DSL_N2");
    add(edit, "DSL_SelectAllItem", QStringLiteral("すべてを選択(&J)"), selectAll);
    add(edit, "DSL_SelectTextItem", QStringLiteral("テキスト選択(&S)"), selectText);
    add(edit, "DSL_FreezeSelectionItem", QStringLiteral("選択凍結(&E)"), freeze);
    add(edit, "DSL_MoveCursorSelectTopItem", QStringLiteral("選択範囲の先頭に移動(&T)"), selTop);
    add(edit, "DSL_MoveCursorSelectBottomItem", QStringLiteral("選択範囲の最後に移動(&B)"), selBottom);
    add(edit, "DSL_EraseClipboardTextItem", QStringLiteral("クリップボードを空にする(&L)"), [self] { self->EraseClipboardTextItemClick(); });
    sep(edit, "DSL_N10");
    cmd(edit, "DSL_FileTopItem", 279, [self] { DSL_FileTopItemClick(self); }, "ファイル先頭(&G)");
    cmd(edit, "DSL_FileEndItem", 280, [self] { DSL_FileEndItemClick(self); }, "ファイル最後(&V)");
    const std::function<void()> jumpPos = [self] { DSL_JumpPosItemClick(self); };
    cmd(edit, "DSL_JumpPosItem", 278, jumpPos, "指定位置へジャンプ(&Y)");
    cmd(edit, "DSL_SaveSearchPosItem", 127, [self] { DSL_SaveSearchPosItemClick(self); }, "現在位置を保存(&H)");
    cmd(edit, "DSL_JumpSavePosItem", 128, [self] { DSL_JumpSavePosItemClick(self); }, "現在位置にジャンプ(&K)");

    // The common work file and the memo files, as the main window's work-file menu holds them.
    QMenu* work = sub(DiskSearchDatas().DSLMenu, "DSL_WorkFileItem", QStringLiteral("ワークファイル(&R)"));
    add(work, "DSL_CopyCommonWorkFileSelItem", QStringLiteral("選択部分を共用ワークファイルにコピー(&A)"),
        commonCopy(false));
    add(work, "DSL_CopyCommonWorkFileSelMoreItem",
        QStringLiteral("選択部分を共用ワークファイルに追加コピー(&B)"), commonCopy(true));
    add(work, "DSL_CopyMemoFileSelItem", QStringLiteral("選択部分をメモファイルにコピー(&K)"), memo);
    cmd(work, "DSL_MemoFileSetItem", 248, [self] { DSL_MemoFileSetItemClick(self); });

    QMenu* search = sub(DiskSearchDatas().DSLMenu, "DSL_SearchItem", QStringLiteral("検索(&S)"));
    add(search, "DSL_FindItem", QStringLiteral("検索(&F)..."), find);
    add(search, "DSL_DiskFindItem", QStringLiteral("内部ファイル検索・置換(&G)"), [self] { self->DSL_DiskFindItemClick(); });
    // Its window comes with the defined search file sets.
    add(search, "DSL_DefinedSearchFileItem", QStringLiteral("外部ファイル検索・置換 - 指定ファイル(&H)"),
        [self] { self->DSL_DefinedSearchFileItemClick(); });
    add(search, "DSL_SearchFolderItem", QStringLiteral("外部ファイル検索・置換 - 指定フォルダ(&T)"),
        [self] { self->DSL_SearchFolderItemClick(); });
    QMenu* nexts = sub(search, "DSL_FindNextItemes", QStringLiteral("次を検索(&N)"));
    add(nexts, "DSL_FindNextItem", QStringLiteral("次を検索(&N)"), findNext);
    add(nexts, "DSL_ChangeFindDirItem", QStringLiteral("検索方向切替(&C)"), [self] { self->ChangeFindDirItemClick(); });
    sep(nexts, "DSL_N6");
    add(nexts, "DSL_SearchNextHelpItem", QStringLiteral("ヘルプ(&H)"), [self] { self->SearchNext_Help(); });
    QAction* accent = add(search, "DSL_DoAccentSearchedWordItem", QStringLiteral("ON：検索文字列を強調する(&S)"),
                          [self] { DSL_DoAccentSearchedWordItemClick(self); });
    accent->setCheckable(true);
    accent->setEnabled(false);
    sep(search, "DSL_N3");
    add(search, "DSL_TagJumpItem", QStringLiteral("タグジャンプ(&K)"), tagJump);
    add(search, "DSL_NextSearchedFileLineItem", QStringLiteral("次の検索ファイル(&X)"), next);
    add(search, "DSL_PriorSearchedFileLineItem", QStringLiteral("前の検索ファイル(&P)"), prior);
    add(search, "DSL_JumpSearchLineItem", QStringLiteral("検索行にジャンプ(&J)"), [self] { DSL_JumpSearchLineItemClick(self); });
    add(search, "DSL_ShowSearchFileListItem", QStringLiteral("検索ファイルリスト"), [self] { DSL_ShowSearchFileListItemClick(self); });
    add(search, "DSL_MoveTopSearchWordItem", QStringLiteral("検索文字列の先頭に移動"),
        [self] { self->DSL_MoveTopSearchWordItemClick(); });
    add(search, "DSL_MoveBottomSearchWordItem", QStringLiteral("検索文字列の最後に移動"),
        [self] { self->DSL_MoveBottomSearchWordItemClick(); });
    QAction* showSearch = add(search, "DSL_DoShowSearchMenuItem", QStringLiteral("OFF：検索情報表示(&V)"),
                              [self] { DSL_DoShowSearchMenuItemClick(self); });
    showSearch->setCheckable(true);
    // Caption and check mark are refreshed from the active pane each time the menu opens, because
    // the setting belongs to the list's data and can change elsewhere. Without a pane the item
    // keeps its last look.
    QObject::connect(search, &QMenu::aboutToShow, Main, [showSearch] {
        if (TCustomEditor* p = ResultPane())
            SetMenuItem_Check(showSearch, p->FCommon->C_DoShowSearchDirMenuItem, QStringLiteral("検索情報表示(&V)"));
    });
    // The search information of the list: the rack, the window of settings, the word files, the hit.
    sep(search, "DSL_N5");
    add(search, "DSL_SearchInfoListItem", QStringLiteral("検索情報リスト(&L)"), [self] { DSL_SearchInfoListItemClick(self); });
    add(search, "DSL_RackSearchInfoApplyItem", QStringLiteral("ラック検索情報適用(&A)"),
        [self] { DSL_RackSearchInfoApplyItemClick(self); });
    add(search, "DSL_RackSearchInfoSaveItem", QStringLiteral("ラック検索情報保存(&B)"),
        [self] { DSL_RackSearchInfoSaveItemClick(self); });
    add(search, "DSL_SearchSetInfoItem", QStringLiteral("検索設定情報(&I)"), [self] { DSL_SearchSetInfoItemClick(self); });
    add(search, "DSL_ViewSearchWordFileItem", QStringLiteral("検索文字列：ファイルを見る(&W)"),
        [self] { self->DSL_ViewSearchWordFile(true); });
    add(search, "DSL_ViewReplaceWordFileItem", QStringLiteral("置換文字列：ファイルを見る(&R)"),
        [self] { self->DSL_ViewSearchWordFile(false); })
        ->setEnabled(false);
    add(search, "DSL_FreezeHotFoundItem", QStringLiteral("ホット検索凍結(&E)"), freezeHot);
    add(search, "DSL_CopySearchWordItem", QStringLiteral("検索文字列をクリップボードにコピー(&C)"),
        [self] { self->DoCopySearchWord(ResultForm()); });
    sep(search, "DSL_N13");
    add(search, "DSL_SearchInfoHelpItem", QStringLiteral("検索情報：ヘルプ(&Z)"),
        [self] { self->SearchInfo_Help(); });

    QMenu* keys = sub(DiskSearchDatas().DSLMenu, "DSL_KeyBindItem", QStringLiteral("キーバインド"));
    // Its check mark is the whole state: DSL_MoveItemClick reads it and adds Shift to the cursor
    // moves while it is set, so that they extend the selection.
    QAction* select = add(keys, "DSL_SelectItem", QStringLiteral("Select(&S)"), [self] { DSL_SelectItemClick(self); });
    select->setCheckable(true);
    // The values travel to DSL_MoveItemClick as plain numbers, and its switch tests 0 to 3 and
    // leaves the rest to Enter. Changing the order here means changing that switch and its test
    // for 4.
    enum : uint8_t { kMove, kHomeEnd, kPrior, kNext, kReturn };
    const struct {
        const char* Name;
        const char* Caption;
        uint16_t Key;
        bool Ctrl;
        uint8_t Routine;
    } moves[] = {{"DSL_MoveUpItem", "↑(&P)", VK_UP, false, kMove},
                 {"DSL_MoveDownItem", "↓(&N)", VK_DOWN, false, kMove},
                 {"DSL_MoveLeftItem", "←(&B)", VK_LEFT, false, kMove},
                 {"DSL_MoveRightItem", "→(&F)", VK_RIGHT, false, kMove},
                 {"DSL_MoveHomeItem", "Home(&A)", VK_HOME, false, kHomeEnd},
                 {"DSL_MoveEndItem", "End(&E)", VK_END, false, kHomeEnd},
                 {"DSL_MovePageUpItem", "PageUp(&V)", VK_PRIOR, false, kPrior},
                 {"DSL_MovePageDownItem", "PageDown(&W)", VK_NEXT, false, kNext},
                 {"DSL_MoveFileTopItem", "FileTop(&T)", VK_HOME, true, kHomeEnd},
                 {"DSL_MoveFileEndItem", "FileEnd(&L)", VK_END, true, kHomeEnd},
                 {"DSL_EnterItem", "Enter(&R)", VK_RETURN, false, kReturn}};
    for (const auto& m : moves) {
        // The lambda takes copies of the three values, since the moves table is local and is gone
        // by the time an item is chosen.
        const uint16_t key = m.Key;
        const bool ctrl = m.Ctrl;
        const uint8_t routine = m.Routine;
        add(keys, m.Name, QString::fromUtf8(m.Caption), [self, key, ctrl, routine] { DSL_MoveItemClick(self, key, ctrl, routine); });
    }
    // The list is never edited: it has no last edit to go to.
    add(keys, "DSL_MoveLastEditPosItem", QStringLiteral("最後に編集した位置(&Y)"), {});

    QMenu* option = sub(DiskSearchDatas().DSLMenu, "DSL_OptionItem", QStringLiteral("オプション(&O)"));
    add(option, "DSL_UseOptionItem", QStringLiteral("今後使うオプション(&N)"), [self] { self->UseOptionItemClick(); });
    add(option, "DSL_Ext_OptionItem", QStringLiteral("拡張子とオプション(&E)"), [self] { self->DSL_Ext_OptionItemClick(); });
    sep(option, "DSL_N11");
    cmd(option, "DSL_ToolBar_DoShowItem", 145, [self] { self->DSL_ToolBar_DoShowItemClick(); });
    TCommandHandlers toolButtons;
    // Tags 146 to 150 stand for the five button sets 0 to 4, so tag 148 runs SetToolBtns_DSL(2). n
    // is captured by value; a reference to the loop variable would dangle once the loop ends.
    for (uint8_t n = 0; n < 5; ++n) toolButtons[146 + n] = [self, n] { self->SetToolBtns_DSL(n); };
    cmdMenu(option, 9104, toolButtons);
    cmd(option, "DSL_SetShortCutKeyItem", 151, [self] { self->DSL_SetShortCutKeyItemClick(); });

    QMenu* window = sub(DiskSearchDatas().DSLMenu, "DSL_WindowItem", QStringLiteral("ウィンドウ(&W)"));
    add(window, "DSL_MoveTW_DSL_Item", QStringLiteral("FSLとの往来(&T)"), [self] { self->MoveTW_DSL_ItemClick(); });
    // The divide menus set which of their items the list's divide state offers when they open.
    const auto listControl = [] { return static_cast<TEditors*>(ResultListOf(ResultForm())); };
    // The control is passed as a function and not as a pointer, so that the current list is looked
    // up when the menu needs it.
    window->addMenu(MakeDivideMenu(window, QStringLiteral("DSL_"), listControl));
    // The instance commands, as the main window's menu holds them; the window place and the temporary
    // maximum act for the list.
    TCommandHandlers appHandlers = ArrangeMenuHandlers(Main);
    appHandlers[185] = [] { TEditorMainForm::AppExecItemClick(); };
    appHandlers[200] = [self] { self->DSL_WindowPlaceItemClick(); };
    appHandlers[202] = [self] { DSL_DoUseTempMaxWindowItemClick(self); };
    QMenu* app = cmdMenu(DiskSearchDatas().DSLMenu, 9011, appHandlers);
    app->menuAction()->setEnabled(true);
    // The item comes from the command table, and cmdMenu gave it the DSL_ prefix, so it can be
    // found under this name only after the menu has been built and hung in the bar. If the table
    // has no such entry, nothing is set.
    if (QAction* temp = DSLItem(Main, "DSL_DoUseTempMaxWindowItem")) temp->setCheckable(true);
    QObject::connect(app, &QMenu::aboutToShow, Main, [] {
        if (QAction* a = DSLItem(nullptr, "DSL_DoUseTempMaxWindowItem"))
            SetMenuItem_Check(a, ShellDatas().DoUseTempMaxWindow, QStringLiteral("一時的な最大化を使う(&R)"));
    });
    QMenu* helpMenu = sub(DiskSearchDatas().DSLMenu, "DSL_HelpItem", QStringLiteral("ヘルプ(&H)"));
    add(helpMenu, "DSL_HelpContentsItem", QStringLiteral("ファイル検索リストのヘルプ(&H)"), help);
    sep(helpMenu, "DSL_N12");
    cmd(helpMenu, "DSL_HaltItem", 204, [self] { self->HaltItemClick(); });
    cmd(helpMenu, "DSL_DoDropToViewFileItem", 214, [self] { DSL_DoDropToViewFileItemClick(self); })
        ->setCheckable(true);
    cmd(helpMenu, "DSL_InternetItem", 215, [self] {
        self->repaint();
        if (!IsAppWorking()) ShowInternetForm(self);
    });
    cmd(helpMenu, "DSL_CopyFileNameItem", 313, [self] { DSL_CopyFileNameItemClick(self); });
    cmd(helpMenu, "DSL_TextProcessingItem", 218, [self] { self->TextProcessingItemClick(); });
    cmd(helpMenu, "DSL_CSV_EditItem", 219, [self] { self->CSV_EditItemClick(); });
    QObject::connect(helpMenu, &QMenu::aboutToShow, Main, [] {
        if (QAction* a = DSLItem(nullptr, "DSL_DoDropToViewFileItem"))
            SetMenuItem_Check(a, ShellDatas().DoDropToViewFile, QStringLiteral("ドロップファイルでファイルを見る(&D)"));
    });

    // The menus of the three leading items: twins of the search menu's items (a twin runs its item),
    // the list's replace items disabled, as the list is never replaced, and the help topics.
    struct TTwin {
        const char* Name;
        const char* Source; // the item it mirrors; none for a help item or an item the list lacks
        const char* Caption;
        std::function<void()> Help;
    };
    const auto fill = [self](const char* MenuName, std::initializer_list<TTwin> Twins, void (*Opened)(TEditorMainForm*)) {
        // Fills one of the three leading menus, which were created empty at the start of the bar.
        // A name that is not found leaves that menu as it is. It has to run after the search menu
        // is built, because a source that cannot be found yields no working twin.
        QAction* top = DSLItem(self, MenuName);
        QMenu* menu = top ? top->menu() : nullptr;
        if (!menu) return;
        for (const TTwin& t : Twins) {
            QAction* source = t.Source ? DSLItem(self, t.Source) : nullptr;
            // The source's caption is copied once, at this point. Opened runs before each later
            // opening and is the place for what has to follow the state of the list.
            auto* twin = new QAction(source ? source->text() : QString::fromUtf8(t.Caption), menu);
            twin->setObjectName(QString::fromUtf8(t.Name));
            if (source) {
                // Only the ability to be checked is copied here, not the current check.
                twin->setCheckable(source->isCheckable());
                // The twin triggers its source instead of running the command directly, so one
                // command keeps one path and a checkable source toggles its own mark as well. The
                // source is the connection context, so the link ends if the source goes.
                QObject::connect(twin, &QAction::triggered, source, [source] { source->trigger(); });
            } else if (t.Help) {
                QObject::connect(twin, &QAction::triggered, twin, t.Help);
            } else {
                twin->setEnabled(false);
            }
            menu->addAction(twin);
        }
        QObject::connect(menu, &QMenu::aboutToShow, self, [self, Opened] { Opened(self); });
    };
    fill("DSL_FindDirShowItem",
         {{"DSL_FindDirShow_DoShowSearchMenuItem", "DSL_DoShowSearchMenuItem", nullptr, {}},
          {"DSL_FindDirShow_FindNextItem", "DSL_FindNextItem", nullptr, {}},
          {"DSL_FindDirShow_ChangeFindDirItem", "DSL_ChangeFindDirItem", nullptr, {}},
          {"DSL_FindDirShow_Replace_StayItem", nullptr, "置換(&R)", {}},
          {"DSL_FindDirShow_ReplaceFindItem", nullptr, "置換して検索(&S)", {}},
          {"DSL_FindDirShow_ReplaceAllItem", nullptr, "連続置換(&A)", {}},
          {"DSL_FindDirShow_HelpItem", nullptr, "ヘルプ(&H)", [self] { self->FindDirShow_Help(); }}},
         DSL_FindDirShowItemClick);
    fill("DSL_SearchWordItem",
         {{"DSL_SW_SearchInfoListItem", "DSL_SearchInfoListItem", nullptr, {}},
          {"DSL_SW_RackSearchInfoApplyItem", "DSL_RackSearchInfoApplyItem", nullptr, {}},
          {"DSL_SW_RackSearchInfoSaveItem", "DSL_RackSearchInfoSaveItem", nullptr, {}},
          {"DSL_SW_SearchSetInfoItem", "DSL_SearchSetInfoItem", nullptr, {}},
          {"DSL_SW_ViewSearchWordFileItem", "DSL_ViewSearchWordFileItem", nullptr, {}},
          {"DSL_SW_FreezeHotFoundItem", "DSL_FreezeHotFoundItem", nullptr, {}},
          {"DSL_SW_CopySearchWordItem", "DSL_CopySearchWordItem", nullptr, {}},
          {"DSL_SW_MoveTopSearchWordItem", "DSL_MoveTopSearchWordItem", nullptr, {}},
          {"DSL_SW_MoveBottomSearchWordItem", "DSL_MoveBottomSearchWordItem", nullptr, {}},
          {"DSL_SW_HelpItem", nullptr, "ヘルプ(&H)", [self] { self->SW_Help(); }}},
         DSL_SearchWordItemClick);
    fill("DSL_ReplaceWordItem",
         {{"DSL_RW_ViewReplaceWordFileItem", "DSL_ViewReplaceWordFileItem", nullptr, {}},
          {"DSL_RW_MoveTopReplaceWordItem", nullptr, "置換文字列の先頭に移動(&Y)", {}},
          {"DSL_RW_MoveBottomReplaceWordItem", nullptr, "置換文字列の最後に移動(&G)", {}},
          {"DSL_RW_HelpItem", nullptr, "ヘルプ(&H)", [self] { self->RW_Help(); }}},
         DSL_ReplaceWordItemClick);
    for (const char* name : {"DSL_RW_MoveTopReplaceWordItem", "DSL_RW_MoveBottomReplaceWordItem"})
        if (QAction* a = DSLItem(self, name)) a->setVisible(false);

    // Every item of the list's menu that runs one of the main window's commands carries that command's
    // image number, so that the toolbar's button of the command runs the list's item while the list
    // has the focus (and never the document's).
    for (QAction* a : DiskSearchDatas().DSLMenu->findChildren<QAction*>()) {
        // Leaves out items that open a menu, separators, items that already have an image from the
        // command table and names without the prefix.
        if (a->menu() || a->isSeparator() || ActionImageIndex(a) >= 0 ||
            !a->objectName().startsWith(QLatin1String("DSL_")))
            continue;
        // mid(4) cuts off the four characters of the prefix: DSL_FindItem is looked up as
        // FindItem. An item whose remaining name is no command gets no image number.
        if (const TMenuItem* command = FindCommandByName(TempMenu(), a->objectName().mid(4)))
            a->setProperty("ImageIndex", command->ImageIndex);
    }

    // The popup menu in its groups.
    QMenu* p = DiskSearchDatas().DSLPopupMenu;
    // All groups are added here one after another, the first four each closed by a help item and a
    // named separator, and DSLPopupMenuPopup runs before each opening. A command that belongs to
    // several groups is added once for each under its own name, such as DSL_FindPopItem and
    // DSL_Find2PopItem, because the names are the lookup keys.
    add(p, "DSL_TagJumpPopItem", QStringLiteral("タグジャンプ(&V)"), tagJump);
    add(p, "DSL_NextSearchedFileLinePopItem", QStringLiteral("次の検索ファイル(&X)"), next);
    add(p, "DSL_PriorSearchedFileLinePopItem", QStringLiteral("前の検索ファイル(&P)"), prior);
    add(p, "DSL_FindPopItem", QStringLiteral("検索(&Y)"), find);
    add(p, "DSL_FindNextPopItem", QStringLiteral("次を検索(&N)"), findNext);
    add(p, "DSL_FreezeHotFoundPopItem", QStringLiteral("ホット検索凍結(&E)"), freezeHot);
    add(p, "DSL_SelectAllPopItem", QStringLiteral("すべて選択(&A)"), selectAll);
    add(p, "DSL_SaveAsLinesPopItem", QStringLiteral("行を指定して保存"), lines);
    cmd(p, "DSL_SaveDividedFilePopItem", 231, saveDivided, "分割して保存(&B)");
    add(p, "DSL_OptionPopItem", QStringLiteral("オプション(&N)"), [self] { DSL_OptionPopItemClick(self); });
    QMenu* divideP = MakeDivideMenu(p, QStringLiteral("DSL_Pop_"), listControl);
    divideP->setTitle(QStringLiteral("分割(&I)"));
    // The menu gets the name of a popup item, and its action gets the same one, as DSLItem
    // requires for an item that opens a menu.
    divideP->setObjectName(QStringLiteral("DSL_DividePopItem"));
    divideP->menuAction()->setObjectName(divideP->objectName());
    // The pop-up's copy writes four captions with full-width digits and letters, and lists the
    // vertical three-pane layout before the horizontal one.
    const std::pair<const char*, const char*> popCaptions[] = {{"SingleWindowItem", "一つのウィンドウ(&S)"},
                                                               {"VDoubleWindowItem", "上下に２分割(&V)"},
                                                               {"HDoubleWindowItem", "左右に２分割(&H)"},
                                                               {"TripleWindowItem", "三つに分割(&Ｔ)"}};
    for (const auto& [name, caption] : popCaptions)
        if (QAction* a = divideP->findChild<QAction*>(QStringLiteral("DSL_Pop_") + QLatin1String(name))) {
            a->setText(QString::fromUtf8(caption));
            // The status tip is the caption without its access key: the pattern removes one
            // bracketed key at the end, so 上下に２分割(&V) becomes 上下に２分割. The dot stands for any one
            // character and so covers the full-width letter too.
            a->setStatusTip(QString::fromUtf8(caption).remove(QRegularExpression(QStringLiteral("\\(&.\\)$"))));
        }
    if (QMenu* three = divideP->findChild<QMenu*>(QStringLiteral("DSL_Pop_TripleWindowItem"))) {
        QAction* h = three->findChild<QAction*>(QStringLiteral("DSL_Pop_HTripleWindowItem"));
        QAction* v = three->findChild<QAction*>(QStringLiteral("DSL_Pop_VTripleWindowItem"));
        if (h && v) {
            // removeAction takes the item off the menu without deleting it, so the same action can
            // be put back in front of the horizontal one.
            three->removeAction(v);
            three->insertAction(h, v);
        }
    }
    p->addMenu(divideP);
    add(p, "DSL_OriginalSearchInfoPopItem", QStringLiteral("オリジナル検索情報(&I)"),
        [self] { DSL_OriginalSearchInfoPopItemClick(self); });
    add(p, "DSL_ViewSearchWordPopItem", QStringLiteral("検索文字列ファイルを見る(&W)"),
        [self] { DSL_ViewWordFilePopItemClick(self, true); });
    add(p, "DSL_ViewReplaceWordPopItem", QStringLiteral("置換文字列ファイルを見る(&R)"),
        [self] { DSL_ViewWordFilePopItemClick(self, false); });
    QObject::connect(p, &QMenu::aboutToShow, Main, [self] { DSLPopupMenuPopup(self); });
    add(p, "DSL_HideDiskSearchListPopItem", QStringLiteral("ファイル検索リストを隠す(&H)"), hide);
    add(p, "FSL_M1_HelpPopItem", QStringLiteral("FSL_M1：ヘルプ(&M)"), [] { DoShowHelp(20017210); });
    sep(p, "DSL_M1_EndPopItem");
    add(p, "DSL_JumpSearchLinePopItem", QStringLiteral("検索行にジャンプ(&J)"), [self] { DSL_JumpSearchLineItemClick(self); });
    cmd(p, "DSL_JumpPosPopItem", 278, jumpPos, "指定位置へジャンプ(&Y)");
    add(p, "FSLL_M2_HelpPopItem", QStringLiteral("FSL_M2：ヘルプ(&M)"), [] { DoShowHelp(20017220); });
    sep(p, "DSL_M2_EndPopItem");
    add(p, "DSL_ShowDiskSearchListPopItem", QStringLiteral("ファイル検索リストを表示(&O)"), [self] { ShowDiskSearchListItemClick(self); });
    add(p, "FSLL_M3_HelpPopItem", QStringLiteral("FSL_M3：ヘルプ(&M)"), [] { DoShowHelp(20017230); });
    sep(p, "DSL_M3_EndPopItem");
    add(p, "DSL_Option2PopItem", QStringLiteral("オプション(&N)"), [self] { DSL_OptionPopItemClick(self); });
    add(p, "FSL_M4_HelpPopItem", QStringLiteral("FSL_M4：ヘルプ(&M)"), [] { DoShowHelp(20017240); });
    sep(p, "DSL_M4_EndPopItem");
    add(p, "DSL_CopyPopItem", QStringLiteral("コピー(&Y)"), copy(false));
    add(p, "DSL_CopyMorePopItem", QStringLiteral("追加lコピー(&U)"), copy(true));
    add(p, "DSL_CopyCommonWorkFileSelPopItem", QStringLiteral("選択部分を共用ワークファイルにコピー(&Y)"),
        commonCopy(false));
    add(p, "DSL_CopyCommonWorkFileSelMorePopItem",
        QStringLiteral("選択部分を共用ワークファイルに追加コピー(&H)"), commonCopy(true));
    add(p, "DSL_CopyMemoFileSelPopItem", QStringLiteral("選択部分をメモファイルにコピー(&J)"), memo);
    add(p, "DSL_MemoFileSetPopItem", QStringLiteral("メモファイル設定(&U)"), memoSet);
    add(p, "DSL_SaveAsFileSelPopItem", QStringLiteral("選択部分を保存(&S)..."), selSave(false));
    add(p, "DSL_SaveAsFileSelMorePopItem", QStringLiteral("選択部分を追加保存(&M)..."), selSave(true));
    add(p, "DSL_SelectTextPopItem", QStringLiteral("テキスト選択(&T)"), selectText);
    add(p, "DSL_FreezeSelectionPopItem", QStringLiteral("選択凍結(&E)"), freeze);
    add(p, "DSL_Find2PopItem", QStringLiteral("検索(&K)"), find);
    add(p, "DSL_MoveCursorSelectTopPopItem", QStringLiteral("選択範囲の先頭に移動(&T)"), selTop);
    add(p, "DSL_MoveCursorSelectBottomPopItem", QStringLiteral("選択範囲の最後に移動(&B)"), selBottom);
    add(p, "FSL_Help_Select_PopItem", QStringLiteral("FSL_範囲選択：ヘルプ(&M)"), [] { DoShowHelp(20017250); });
    // The search menu shows its information items as the list's run allows.
    QObject::connect(search, &QMenu::aboutToShow, Main, [self] { SetSearchInfoItems_DSL(self); });
    // The instance items wait for a second instance.
    form->SetAppMenuItem_Enabled_DSL(GetAppCount() > 1);
}

// Finds an item of the list's menus by object name, first in the bar and then in the popup, and
// returns null if neither has it. Main is not read, so callers may pass null. Callers test the
// result, as an item taken from the command table may be absent.
QAction* DSLItem(TEditorMainForm* /*Main*/, const char* Name) {
    const QString name = QString::fromUtf8(Name);
    for (QObject* root : {static_cast<QObject*>(DiskSearchDatas().DSLMenu), static_cast<QObject*>(DiskSearchDatas().DSLPopupMenu)}) {
        // Either menu may still be null before MakeDiskSearchList has run.
        if (!root) continue;
        // The search covers sub-menus at any depth. An action that opens a menu is accepted only
        // if that menu carries the same name; otherwise the search goes on to the next action of
        // that name.
        for (QAction* a : root->findChildren<QAction*>(name))
            if (!a->menu() || a->menu()->objectName() == name) return a;
    }
    return nullptr;
}

bool DSLMenuShown(TEditorMainForm* Main) {
    // Both bars must hold the same actions in the same order. The test for an empty list is needed
    // because two empty bars would compare as equal and pass for the list's menu being shown.
    return DiskSearchDatas().DSLMenu && !DiskSearchDatas().DSLMenu->actions().isEmpty() && Main->menuBar()->actions() == DiskSearchDatas().DSLMenu->actions();
}

// Height of the main window without its menu bar, which counts only while it is visible.
// ShowDockPanel and BottomHSplitterMoved both measure against this value; with different bases the
// stored ratio would drift at each drag.
int32_t MainClientHeight(TEditorMainForm* Main) {
    const QMenuBar* bar = Main->menuBar();
    return Main->height() - (bar && bar->isVisible() ? bar->height() : 0);
}

// ---------------------------------------------------------------- showing and hiding

void ShowDiskSearchListItemClick(TEditorMainForm* Main) {
    Main->repaint();
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "ShowDiskSearchListItemClick", Main, [&] {
        // A folder that is in use stops the command when there is no list window or the list
        // already shows. If the window exists but is hidden, the showing mark of this instance is
        // removed first, and the choice of a folder follows.
        const QString dir = MirezaDatas().CurrentFSLDir;
        if (!dir.isEmpty() && IsFSLDirUsing(dir, false)) {
            TDiskSearchListForm* form = ResultForm();
            if (!form || form->Showing) return;
            RegisDelete_FSLDirShowing(dir, OwnAppHandle());
        }
        ShowDiskSearchListA(Main);
    });
}

// Lets the user choose a folder and shows the list stored there. The old list is saved before
// anything is switched, because the save goes to the folder FSearch still points at;
// ShowDiskSearchList then redirects FSearch to the new one. An empty answer leaves everything as
// it was.
void ShowDiskSearchListA(TEditorMainForm* Main) {
    TMirezaDatas& m = MirezaDatas();
    QString chosen;
    // Set before GetFSLDir, which takes no argument that says on whose behalf the folder is asked
    // for.
    TempWorkDirShowType = wdsShowDSL;
    GetFSLDir(Main, m.CurrentFSLDir, chosen);
    if (chosen.isEmpty()) return;
    chosen = DirWithSlash(chosen);
    TDiskSearchListForm* form = ResultForm();
    const bool wasShowing = form && form->Showing;
    // Compared without regard to case, so the same folder written in other letters does not count
    // as a change. Choosing the current folder again neither saves nor clears the list at this
    // point.
    if (chosen.compare(m.CurrentFSLDir, Qt::CaseInsensitive) != 0) {
        SaveDiskSearchList(Main);
        if (TDiskSearchLists* list = ResultListOf(form)) list->Clear();
    }
    // The mark is kept under the folder's name, so it has to be removed before CurrentFSLDir is
    // overwritten.
    if (wasShowing) RegisDelete_FSLDirShowing(m.CurrentFSLDir, OwnAppHandle());
    m.CurrentFSLDir = chosen;
    if (form) form->UseFSLDir = chosen;
    // False makes ShowDiskSearchList load the list from the files of the chosen folder.
    ShowDiskSearchList(Main, false);
    if (TDiskSearchLists* list = ResultListOf(form)) list->update();
}

// Shows the panel and binds list and search object to the current folder. With DoReadFile true the
// list in memory is kept, and the words of the latest search are set in it and saved. With false
// the list is loaded from the folder, or started empty if its files are incomplete or unreadable.
// Nothing happens before the form exists.
void ShowDiskSearchList(TEditorMainForm* Main, bool DoReadFile) {
    TDiskSearchListForm* form = ResultForm();
    TDiskSearchLists* list = ResultListOf(form);
    if (!form || !list) return;
    TDiskSearchDatas& s = DiskSearchDatas();
    // Read before the panel is shown, since the restore at the end needs the state from before
    // this showing.
    const bool firstTime = !s.DiskSearchListShowed;
    if (!s.DiskSearchListShowing || !form->Showing) {
        // Remembered before ShowDockPanel shows the form. FormShow is called by hand only if the
        // form already counted as showing while the panel did not.
        const bool wasShowing = form->Showing;
        ShowDockPanel(Main, DiskSearchDatas().BottomDockPanel, true, form);
        if (wasShowing) form->FormShow();
    } else {
        // Shown already: the new run's settings and blocks are read again.
        form->FormShow();
    }
    {
        // Keeps the list's menu commands out while its data is being replaced. The inner block
        // ends before DSL_ShowSearchMenuItem is called, so the flag is down again by then.
        TFlagHold working(form->DSL_Working);
        TCustomEditor* pane = list->ActiveEditor();
        TCommonData& c = *list->FCommon;
        const QString dir = DirWithSlash(MirezaDatas().CurrentFSLDir);
        c.C_SearchObject = Main->FSearch;
        // The search object and the list must name the same folder, because later saves and tag
        // jumps take the path from FSearch and not from the list.
        if (Main->FSearch) Main->FSearch->SearchFileWorkDir = dir;
        c.C_MainUseWorkDir = dir;
        c.C_UseWorkDirs = QStringList{dir};
        c.C_SearchedFileLine_Finding = false;
        form->SetMainCaption();
        if (DoReadFile) {
            list->SetSearchWordInfoFromMassStr();
            // An empty search word means there is nothing to take over, and the information saved
            // in the folder is left as it is.
            if (!c.C_SearchWord1.isEmpty()) {
                SetSearchWordInfoFrom(pane, c.C_SearchWord1);
                SaveListInfo_SearchInfo(pane, dir);
            }
        } else if (DSL_FileExists(dir)) {
            const bool loaded = pane->LoadListInfo(list);
            // A failed load and a list without any character are treated alike: the search object
            // sets up an empty list, and neither bookmarks nor search information are read.
            if (!loaded || c.C_LastCharIndex < 0) {
                if (Main->FSearch) Main->FSearch->Initialize_DiskSearchList();
            } else {
                Main->LoadBookMarkInfo(list);
                LoadListInfo_SearchInfo(pane, dir);
                // Word wrap is applied only while the list has not been opened before; afterwards
                // the state it has is kept. Without the options form the wrap length is 1024.
                if (!form->DiskSearchListOpened) {
                    const TCommonOptionForm* o = CommonOptionForm();
                    list->SetWordWrap(c.C_WordWrap, o ? o->FDSL_WordWrapLength : 1024);
                    if (c.C_WordWrap) list->DoWordWrapA(true);
                }
            }
        } else if (Main->FSearch) {
            Main->FSearch->Initialize_DiskSearchList();
        }
        // Done after all the branches, since each of them may have changed the search word on
        // which the accent and the values copied to FSearch depend.
        SetSearchWordAccent(pane);
        if (Main->FSearch) GetSearchInfos(pane, Main->FSearch);
        pane->setFocus();
        if (firstTime) list->RestoreWindowA(&list->FRestoreWindow, false);
    }
    Main->DSL_ShowSearchMenuItem(true);
}

void HideDiskSearchListItemClick(TEditorMainForm* Main) { HideDiskSearchListA(Main); }

// The hiding itself, without a test whether the instance is busy; HideDiskSearchListA makes that
// test. DoDelete also removes the list's own files and empties the list before the panel goes.
// DoMenu marks the list as working for the duration.
void HideDiskSearchList(TEditorMainForm* Main, bool DoDelete, bool DoMenu) {
    TDiskSearchListForm* form = ResultForm();
    if (!form) return;
    bool dummy = false;
    // The hold needs some flag to refer to. When the list is not to be marked it gets a local one,
    // which nobody else sees.
    TFlagHold working(DoMenu ? form->DSL_Working : dummy);
    // A folder that no longer exists skips the whole step, so the list in memory stays filled as
    // well.
    if (DoDelete && Main->FSearch && QFileInfo(Main->FSearch->SearchFileWorkDir).isDir()) {
        // Only the program's own files of the folder go; a user's file there stays.
        DeleteDSLOwnFiles(Main->FSearch->SearchFileWorkDir);
        if (TDiskSearchLists* list = form->List()) list->Clear();
    }
    // Read before the panel is hidden, because hiding can change it. The showing mark is removed
    // only if the list was really on show.
    const bool wasShowing = form->Showing;
    ShowDockPanel(Main, DiskSearchDatas().BottomDockPanel, false, nullptr);
    if (MirezaDatas().UseMDIChildCount == 0) Main->SetToolBtnToMainEditorMenu();
    if (wasShowing) RegisDelete_FSLDirShowing(MirezaDatas().CurrentFSLDir, OwnAppHandle());
    // The found-files window may be asked to close with the list.
    if (TDiskSearchFilesForm* files = DiskSearchDatas().DiskSearchFilesForm)
        if (files->isVisible() && files->CloseWithDSLPopItem->isChecked()) files->close();
}

// The way to hide the list from the menu or after a drag. The flag is tested before the hold is
// taken, so a nested call returns without clearing the flag of the outer one. A busy instance or
// list keeps the panel open, and no data is deleted.
void HideDiskSearchListA(TEditorMainForm* Main) {
    TDiskSearchDatas& s = DiskSearchDatas();
    if (s.ClosingAllDialogs) return;
    TFlagHold closing(s.ClosingAllDialogs);
    ReportErrors(kUnit, "HideDiskSearchListA", Main, [&] {
        TDiskSearchListForm* form = ResultForm();
        if (IsAppWorking() || !form || form->DSL_Working) return;
        HideDiskSearchList(Main, false, true);
    });
}

// Shows or hides a dock panel. When hiding, AClient plays no part and may be null. Without the
// common options form nothing happens at all.
void ShowDockPanel(TEditorMainForm* Main, QDockWidget* APanel, bool MakeVisible, QWidget* AClient) {
    if (!APanel || !CommonOptionDatas().CommonOptionForm) return;
    if (!MakeVisible) {
        APanel->hide();
        Main->update();
        return;
    }
    if (AClient) AClient->show();
    APanel->show();
    // The height is worked out anew at each showing from the stored percentage: a client height of
    // 900 with a ratio of 30 gives 270. It comes after show(), as Qt sizes the docks that are in
    // the layout.
    Main->resizeDocks({APanel}, {DockPanelHeight(MainClientHeight(Main), ShellDatas().DSL_SizeRatio)}, Qt::Vertical);
}

// Called by the dock's event filter during a drag. While the list counts as showing, the new
// height is turned into the stored ratio; otherwise the panel is closed through the normal way of
// hiding.
void BottomHSplitterMoved(TEditorMainForm* Main) {
    TDiskSearchListForm* form = ResultForm();
    if (!form) return;
    if (DiskSearchDatas().DiskSearchListShowing) {
        const int32_t h = MainClientHeight(Main);
        // With no client height DSL_SizeRatioFrom would answer 0 and wipe out the remembered
        // ratio, so the old value is kept.
        if (h > 0) ShellDatas().DSL_SizeRatio = DSL_SizeRatioFrom(DiskSearchDatas().BottomDockPanel->height(), h);
        form->update();
        Main->ToolBarChanged_DSL();
    } else {
        HideDiskSearchListA(Main);
    }
}

// ---------------------------------------------------------------- deleting, loading, saving

void DSL_DeleteDiskSearchListItemClick(TEditorMainForm* Main) { DeleteDiskSearchList(Main, true); }

// Empties the list and removes its files once the user has agreed. DoMenu adds the tests that
// apply to a menu command: instance busy, folder shown elsewhere, list working. The question is
// asked in either case.
void DeleteDiskSearchList(TEditorMainForm* Main, bool DoMenu) {
    ReportErrors(kUnit, "DeleteDiskSearchList", Main, [&] {
        const QString dir = MirezaDatas().CurrentFSLDir;
        if (DoMenu && (IsAppWorking() || IsFSLDirShowing(dir, true))) return;
        TDiskSearchListForm* form = ResultForm();
        TDiskSearchLists* list = ResultListOf(form);
        if (!list) return;
        const TCommonData& c = *list->FCommon;
        // A list with no line, or whose last character index is 1 or less, has nothing to delete,
        // and the user is not asked.
        if (c.C_LastReturnCharY < 0 || c.C_LastCharIndex <= 1 || (DoMenu && form->DSL_Working)) return;
        TFlagHold working(form->DSL_Working);
        // The folder of the search object goes first, the current list folder stands in when there
        // is no search object. The question names the same folder whose files are then deleted.
        const QString folder = Main->FSearch ? DirWithSlash(Main->FSearch->SearchFileWorkDir) : DirWithSlash(dir);
        if (MessageDlgCenterPos(folder + kCrLf + QStringLiteral("ディスク検索リスト") +
                                    QStringLiteral("のデータを削除してもよいですか？"),
                                mtConfirmation, mbYesNo, mbYes, Main) != mrYes)
            return;
        list->Clear();
        // The cursor goes back to the first position, since the text it stood in is gone.
        SetCurCharXY(list->ActiveEditor(), 0, 0);
        // Only the program's own files of the folder go; a user's file there stays.
        if (QFileInfo(folder).isDir()) DeleteDSLOwnFiles(folder);
    });
}

void DSL_LoadDiskSearchListItemClick(TEditorMainForm* Main) {
    Main->repaint();
    ReportErrors(kUnit, "DSL_LoadDiskSearchListItemClick", Main, [&] {
        if (IsAppWorking() || IsFSLDirShowing(MirezaDatas().CurrentFSLDir, true)) return;
        TDiskSearchListForm* form = ResultForm();
        if (!form || form->DSL_Working) return;
        // Declared outside the block so that the hold on DSL_Working ends before
        // ShowDiskSearchList, which takes a hold on the same flag for itself. A cancelled or
        // failed open leaves the shown list unchanged here.
        bool opened = false;
        {
            TFlagHold working(form->DSL_Working);
            opened = Main->OpenFileA(ftDiskSearch, QString(), ccNone, 0, false, -1, true);
        }
        if (opened) ShowDiskSearchList(Main, true);
    });
}

// Replaces the list by the contents of AFileName. The list must be on show first, then it is
// emptied, the old files in the folder are deleted, the new text is read and the result is saved.
// Without a list or a search object nothing happens.
void LoadDiskSearchList(TEditorMainForm* Main, const QString& AFileName, TCharacterCodeType ACharCode,
                                         int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    TDiskSearchListForm* form = ResultForm();
    TDiskSearchLists* list = ResultListOf(form);
    if (!list || !Main->FSearch) return;
    // A hidden list is shown first, because SaveDiskSearchList at the end refuses to save a list
    // that does not show. A folder in use stops the load before anything has been cleared.
    if (!form->Showing) {
        if (IsFSLDirUsing(MirezaDatas().CurrentFSLDir, true)) return;
        ShowDiskSearchList(Main, false);
    }
    TCustomEditor* pane = list->ActiveEditor();
    TCommonData& c = *list->FCommon;
    pane->setFocus();
    list->Clear();
    const QString dir = DirWithSlash(Main->FSearch->SearchFileWorkDir);
    // List and search object are tied to the same folder before the load, so that the files
    // written for the new text go there.
    c.C_SearchObject = Main->FSearch;
    c.C_MainUseWorkDir = dir;
    c.C_UseWorkDirs = QStringList{dir};
    // Only the program's own files of the folder go; a user's file there stays.
    DeleteDSLOwnFiles(dir);
    SetSearchWordAccent(pane);
    // The character code for the list's work files is worked out from the code of the file and set
    // before the file is read.
    c.C_WorkFileCharCode = GetWorkFileCharCode_DSL(ACharCode);
    pane->LoadAsFile_Single(AFileName, ACharCode, true, ACtrlCodeSet, ALineEndCodeSet);
    pane->SetListCount(c.C_LastReturnCharY + 1);
    SaveDiskSearchList(Main);
    pane->setFocus();
}

// Writes the list, its accents, bookmarks and search information to the folder of the search
// object. A list that is hidden or has no size is not saved, so a caller that needs the save must
// show the list first.
void SaveDiskSearchList(TEditorMainForm* Main) {
    TDiskSearchListForm* form = ResultForm();
    TDiskSearchLists* list = ResultListOf(form);
    if (!list || !form->Showing || form->width() <= 0 || form->height() <= 0 || !Main->FSearch) return;
    ReportErrors(kUnit, "SaveDiskSearchList", Main, [&] {
        TCustomEditor* pane = list->ActiveEditor();
        TCommonData& c = *list->FCommon;
        const QString dir = DirWithSlash(Main->FSearch->SearchFileWorkDir);
        if (dir.isEmpty()) return;
        // The list may still point elsewhere, so its folder and search object are set again just
        // before the files are written.
        c.C_SearchObject = Main->FSearch;
        c.C_MainUseWorkDir = dir;
        c.C_UseWorkDirs = QStringList{dir};
        ::SaveListInfo(pane);
        SaveAddingAccentInfo(pane);
        Main->SaveBookMarkInfo(list);
        SaveListInfo_SearchInfo(pane, dir);
    });
}

// ---------------------------------------------------------------- the tag jump

void TagJumpItemClick(TEditorMainForm* Main) { TagJump_Do(Main); }

// Runs the tag jump for the control that GetEditors returns, a document or the result list. It
// marks the instance and that control as busy, then leaves the work to ShowDiskSearchListLine. The
// guards are local objects, so they are undone however the jump ends.
void TagJump_Do(TEditorMainForm* Main) {
    Main->repaint();
    if (IsAppWorking()) return;
    TEditors* editors = Main->GetEditors();
    if (!editors || !editors->FCommon) return;
    // The pointer itself may be null; then a local flag stands in for the hold, and only
    // AppWorking marks the jump.
    bool* working = editors->FCommon->C_PWorking;
    if (working && *working) return;
    TFlagHold busy(MirezaDatas().AppWorking);
    bool dummy = false;
    TFlagHold docBusy(working ? *working : dummy);
    std::optional<TFSLDirHold> hold;
    // The folder is held only when the focus value is 2, the value ShowDiskSearchListLineA sets
    // together with the focus on the list. A jump from a document leaves the folder unmarked. The
    // optional lets the hold last to the end of the function.
    if (Main->FCurrentFocus == 2) hold.emplace();
    DiskSearchDatas().TempOpenSameSearchFileShowType = ossfsTagJump;
    ReportErrors(kUnit, "TagJump_Do", Main, [&] { ShowDiskSearchListLine(Main, editors->ActiveEditor()); });
}

void ShowDiskSearchListLine(TEditorMainForm* Main, TCustomEditor* AEditor) {
    // Finds the file named by the current line, opens it or brings it up, gives the document the
    // search settings of the run if they are newer, and moves to the hit. Each point where the
    // file cannot be settled returns before the stored search line changes.
    if (!AEditor || !AEditor->FCommon) return;
    // An empty result list ends quietly. An empty document is not stopped here and gets the
    // message about the missing file name.
    if (AEditor->FCommon->C_EditorClass == ecDiskSearchList && AEditor->GetListCount() == 0) return;
    TSearchListFileOpen info;
    GetSearchListFileOpen(AEditor, info);
    const QString name = info.SFileName;
    // The folder has to exist but the file need not, since it may be present as a work file only.
    // TagJumpAction sorts that out further down.
    if (name.isEmpty() || !IsRightFileName(name) || !QFileInfo(QFileInfo(name).absolutePath()).isDir()) {
        DoMessageBeep(plat::MB_ICONEXCLAMATION);
        MessageDlgCenterPos(QStringLiteral("この行にファイル名はありませんので、\r\nタグジャンプはできません。"),
                            mtInformation, mbOKOnly, mbOK, Main);
        return;
    }
    TDiskSearchListForm* form = ResultForm();
    TDiskSearchLists* list = ResultListOf(form);
    int64_t listPos = -1;
    // Taken before the file is opened, while the list's cursor still stands on the hit. The
    // overhang beyond the line's text is subtracted: index 120 with an overhang of 3 gives 117.
    // Without a list it stays -1.
    if (list) listPos = list->FCommon->C_CurCharIndex - list->FCommon->C_CurOverCharX;
    const bool onDisk = QFileInfo(name).isFile();
    const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    // Without the work file window no work file is known, and the file counts as being on disk
    // only.
    const bool workFile = panel && panel->GetWorkFileListIndex(name) >= 0;
    const auto openIt = [&] {
        Main->OpenFile(name, name, ccAuto, -1, 3, plat::kDefaultIsInvalidLineEndCode);
        Delay(50);
        if (TChildEditorForm* child = Main->GetChildFormFrom(name))
            if (child->ChildEditor && child->ChildEditor->ActiveEditor()) child->ChildEditor->ActiveEditor()->setFocus();
    };
    const auto replaceIt = [&] {
        // The work file has to go before the open, otherwise the open would find it again instead
        // of reading the file from disk. When there is no work file this is simply an open.
        if (workFile) Main->Close_DeleteFile(name);
        openIt();
    };
    bool broughtUp = false;
    // A file that is already open as a document is brought up without a question, whatever the
    // option says.
    if (Main->IsExistsChildEditor(name)) {
        openIt();
        broughtUp = true;
    } else {
        // A hit's file both on disk and as a work file: the options' choice (0 open the work file, 1 ask
        // to replace it by the disk file, 2 ask with the open-same-file dialog, 3 do nothing).
        const TCommonOptionForm* o = CommonOptionForm();
        // Without the options form the choice is 2, the dialog, and so nothing is replaced
        // unasked.
        switch (TagJumpAction(onDisk, workFile, o ? o->FDSL_TagJumpFileType : uint8_t(2))) {
        case tjaOpenWorkFile: openIt(); break;
        case tjaReplace: replaceIt(); break;
        case tjaAskReplace: {
            const QFileInfo fi(name);
            const QString text =
                DirWithSlash(fi.absolutePath()) + kCrLf + fi.fileName() + QStringLiteral("\r\n\r\n") +
                QStringLiteral("同名のベルダファイルが存在しますが、") + kCrLf +
                QStringLiteral("新しいファイルに置き換えますか？") + QStringLiteral("\r\n\r\n") +
                QStringLiteral("      ベルダファイルからタグジャンプするには、") + kCrLf +
                QStringLiteral("      ベルダファイルを開いてから") + kCrLf +
                QStringLiteral("      タグジャンプを実行してください。") + kCrLf +
                QStringLiteral("      この場合は [いいえ] を選択してください。");
            // Any answer other than Yes gives up the whole jump; the work file is not opened
            // instead.
            if (MessageDlgCenterPos(text, mtConfirmation, mbYesNo, mbYes, Main) != mrYes) return;
            replaceIt();
            break;
        }
        case tjaAskDialog: {
            // Starts at 2, a value that leads to neither action, so an answer the dialog does not
            // fill in ends the jump. 0 opens the work file and 1 replaces it.
            uint8_t method = 2;
            if (!AskOpenSameSearchFile(Main, name, GetUsingTypeA(name, Main), DiskSearchDatas().TempOpenSameSearchFileShowType, method))
                return;
            if (method == 0)
                openIt();
            else if (method == 1)
                replaceIt();
            else
                return;
            break;
        }
        case tjaNothing: return;
        case tjaNoFile:
            DoMessageBeep(plat::MB_ICONEXCLAMATION);
            MessageDlgCenterPos(QStringLiteral("この行にファイル名はありませんので、\r\nタグジャンプはできません。"),
                                mtInformation, mbOKOnly, mbOK, Main);
            return;
        }
    }
    if (broughtUp) Main->repaint();
    TChildEditorForm* child = Main->ActiveChildForm();
    if (!child || !child->ChildEditor || !child->Common()) return;
    // The open may have failed, been refused or left another document in front. Without this
    // comparison the jump would move the cursor in the wrong document.
    if (child->Common()->C_CurrentFileName != name) return;
    TCommonData& dc = *child->Common();
    // The stamp tells which search run a document last took its settings from. A second jump into
    // the same document from the same run finds it equal and skips the reading. ReadSearchInfos
    // stands last in the condition because it changes FSearch.
    const QString stamp = GetDiskSearchFile_DateTime(Main);
    if (!stamp.isEmpty() && stamp != dc.C_DiskSearchFile_DateTime && ReadSearchInfos(Main)) {
        // Stored only after a successful read, so a failed one is tried again at the next jump.
        dc.C_DiskSearchFile_DateTime = stamp;
        SetSearchInfos(child->ChildEditor->ActiveEditor(), Main->FSearch, true);
        SaveListInfo_SearchInfo(child->ChildEditor->ActiveEditor(), dc.C_MainUseWorkDir);
        child->ChildEditor->update();
    }
    QString listId;
    if (list) {
        // Remembers the line the jump started from, so that DSL_JumpSearchLineItemClick can return
        // to it.
        list->FCommon->C_SearchCharIndex = listPos;
        listId = list->FCommon->C_SearchData_FSL_TagJumpId;
    }
    TCustomEditor* target = child->ChildEditor->ActiveEditor();
    target->setFocus();
    // Taken as a copy before the jump, so that DoAfter_ShowDiskSearchListLine compares the id the
    // document had on arrival.
    const QString childId = dc.C_SearchData_FSL_TagJumpId;
    SearchFileLine(target, info.SReturnCharY, info.SWrapCharX, info.SLen);
    if (form) DoAfter_ShowDiskSearchListLine(Main, childId, listId);
}

// Brings the document's search settings into line with the list after a jump. Different ids mean
// that the document has not yet taken this list's settings: it gets the original search data and
// the list's id. A further jump then finds equal ids and at most shows the search items again.
void DoAfter_ShowDiskSearchListLine(TEditorMainForm* Main, const QString& ChildTagJumpId, const QString& ListTagJumpId) {
    TChildEditorForm* child = Main->ActiveChildForm();
    TDiskSearchListForm* form = ResultForm();
    if (!child || !child->Common() || !form) return;
    if (ChildTagJumpId != ListTagJumpId) {
        child->CHI_SearchInfoApply(form->OriginalSearchData);
        child->Common()->C_SearchData_FSL_TagJumpId = ListTagJumpId;
    } else if (!child->Common()->C_DoShowSearchDirMenuItem) {
        child->CHI_ShowSearchMenuItem();
    }
}

// The quiet form of the tag jump: it follows the list's line without a message or question and
// leaves the focus in the list. A line without a file name, or a file that is neither on disk nor
// open, is passed over.
void ShowDiskSearchListLineA(TEditorMainForm* Main) {
    TDiskSearchListForm* form = ResultForm();
    TDiskSearchLists* list = ResultListOf(form);
    if (!list) return;
    ReportErrors(kUnit, "ShowDiskSearchListLineA", Main, [&] {
        TSearchListFileOpen info;
        GetSearchListFileOpen(list->ActiveEditor(), info);
        if (info.SFileName.isEmpty()) return;
        TChildEditorForm* child = Main->ActiveChildForm();
        if (!child || !child->Common() || child->Common()->C_CurrentFileName != info.SFileName) {
            if (!QFileInfo(info.SFileName).isFile() && !Main->IsExistsChildEditor(info.SFileName)) return;
            Main->OpenFile(info.SFileName, info.SFileName, ccAuto, -1, 3, plat::kDefaultIsInvalidLineEndCode);
            Delay(50);
            child = Main->ActiveChildForm();
            // Checked again after the open, since the active document may be another one if the
            // file did not open.
            if (!child || !child->Common() || child->Common()->C_CurrentFileName != info.SFileName) return;
        }
        const QString childId = child->Common()->C_SearchData_FSL_TagJumpId;
        SearchFileLine(child->ChildEditor->ActiveEditor(), info.SReturnCharY, info.SWrapCharX, info.SLen);
        DoAfter_ShowDiskSearchListLine(Main, childId, list->FCommon->C_SearchData_FSL_TagJumpId);
        child->ChildEditor->update();
        // The focus stays in the list, also when the file had to be opened first.
        list->ActiveEditor()->setFocus();
        // Set by hand because opening a document can move the recorded focus; TagJump_Do reads 2
        // as the list having the focus.
        Main->FCurrentFocus = 2;
    });
}

// Loads the settings of the last search run from its information file into FSearch. It returns
// false when the original word, the usable word, the search word or the first character is
// missing. The fields are filled as they are read, so on false those before the failing test
// already hold the new values.
bool ReadSearchInfos(TEditorMainForm* Main) {
    if (!Main->FSearch) return false;
    const QString name = DirWithSlash(Main->FSearch->SearchFileWorkDir) + QStringLiteral("SearchFileInfo.sfl");
    std::unique_ptr<TM_MemIniFile> ini;
    try {
        ini = std::make_unique<TM_MemIniFile>(name);
    } catch (const std::exception&) {
        Error_CreateObject(QString::fromUtf8(kUnit), QStringLiteral("ReadSearchInfos"), QStringLiteral("TM_MemIniFile"));
    }
    const QString sec = QStringLiteral("DataInfo");
    TSearch& s = *Main->FSearch;
    s.IsSearchWordFile = ini->ReadBool(sec, QStringLiteral("IsSearchWordFile"), false);
    s.OriginalSearchWord = ini->ReadString(sec, QStringLiteral("OriginalSearchWord"), QString());
    // Has to come before the test that follows, which needs the usable word derived here from the
    // stored one and from whether it names a word file.
    SetSearchDatasA(true, s.IsSearchWordFile, s.OriginalSearchWord, s.OriginalSearchWordFile, s.UseOriginalSearchWord,
                    s.SearchWordTooLarge);
    if (s.OriginalSearchWord.isEmpty() || s.UseOriginalSearchWord.isEmpty()) return false;
    s.SearchWord = ini->ReadString(sec, QStringLiteral("SearchWord"), QString());
    if (s.SearchWord.isEmpty()) return false;
    const int32_t first = ini->ReadInteger(sec, QStringLiteral("FirstChar"), 0);
    // The first character must fit one UTF-16 unit. A missing key reads as 0 and is refused. A
    // value such as 70000 would otherwise be cut to 4464 by the cast and stand for another
    // character.
    if (first <= 0 || first > 0xFFFF) return false;
    s.FirstChar = char16_t(first);
    const auto flag = [&](const char* Key, bool Default) { return ini->ReadBool(sec, QString::fromUtf8(Key), Default); };
    s.CharacterSearching = flag("CharacterSearching", false);
    s.EnglishSearching = flag("EnglishSearching", false);
    s.WordSearching = flag("WordSearching", false);
    s.SkipCodeSearching = flag("SkipCodeSearching", false);
    s.Replace_SearchCtrlCode = flag("Replace_SearchCtrlCode", false);
    // The option sets are stored as plain integers, and the cast brings the value to the width of
    // the set's raw type. A missing key gives 0, the empty set.
    s.RegExpOptions = decltype(s.RegExpOptions)::FromRaw(
        decltype(s.RegExpOptions.ToRaw())(ini->ReadInteger(sec, QStringLiteral("RegExpOptions"), 0)));
    // The run writes the range under its record's name; an older list may carry the plain one.
    s.SearchAnalysisRangeCharCount = ini->ReadInteger(
        sec, QStringLiteral("SearchAnalysisRangeCharCount"),
        ini->ReadInteger(sec, QStringLiteral("sdSearchAnalysisRangeCharCount"), 10000));
    s.SearchSkipCodeSet = decltype(s.SearchSkipCodeSet)::FromRaw(
        decltype(s.SearchSkipCodeSet.ToRaw())(ini->ReadInteger(sec, QStringLiteral("SearchSkipCodeSet"), 0)));
    s.SearchSW_DeleteCodeSet = decltype(s.SearchSW_DeleteCodeSet)::FromRaw(
        decltype(s.SearchSW_DeleteCodeSet.ToRaw())(ini->ReadInteger(sec, QStringLiteral("SearchSW_DeleteCodeSet"), 0)));
    s.SkipCRLFSearching = flag("SkipCRLFSearching", false);
    s.Regular_ExpressionSearching = flag("Regular_ExpressionSearching", false);
    s.ReplaceRegular_ExpressionSearching = flag("ReplaceRegular_ExpressionSearching", false);
    // The one flag here that is true when its key is missing.
    s.DrawSearchedWordSearching = flag("DrawSearchedWordSearching", true);
    // The usable word as the run searched it: control-code notation turned into the codes, and the
    // line ends a word file was read without taken out.
    QString w;
    // The conversion comes before the deletion, so a line end written in control-code notation is
    // already a real code when the codes to delete are taken out.
    if (s.Replace_SearchCtrlCode) {
        s.ChangeCode_Word(s.UseOriginalSearchWord, w);
        s.UseOriginalSearchWord = w;
    }
    // Codes are deleted only from a word that was read from a file; a typed word keeps them.
    if (s.IsSearchWordFile && !s.UseOriginalSearchWord.isEmpty() && !s.SearchSW_DeleteCodeSet.Empty()) {
        SearchSW_DoDeleteCode(s.UseOriginalSearchWord, s.SearchSW_DeleteCodeSet, w);
        s.UseOriginalSearchWord = w;
    }
    return true;
}

// Returns the stamp of the run that made the list. Without a search object, or if the file cannot
// be read, it is empty, and ShowDiskSearchListLine then leaves the document's settings alone.
QString GetDiskSearchFile_DateTime(TEditorMainForm* Main) {
    if (!Main->FSearch) return QString();
    try {
        const TM_MemIniFile ini(DirWithSlash(Main->FSearch->SearchFileWorkDir) + QStringLiteral("SearchFileInfo.sfl"));
        return ini.ReadString(QStringLiteral("DataInfo"), QStringLiteral("SearchFileDateTime"), QString());
    } catch (const std::exception&) {
        return QString();
    }
}

void DSL_JumpSearchLineItemClick(TEditorMainForm* Main) {
    TDiskSearchListForm* form = ResultForm();
    TDiskSearchLists* list = ResultListOf(form);
    if (!list || !form->Showing) return;
    const TCommonData& c = *list->FCommon;
    // -1 means that no tag jump has stored a line yet, which gets a message of its own.
    if (c.C_SearchCharIndex == -1) {
        MessageDlgCenterPos(QStringLiteral("「検索行」は保存されていません。"), mtInformation, mbOKOnly, mbOK, Main);
        return;
    }
    // The list can be shorter now than when the position was stored. With 500 stored and 320 as
    // the last index both numbers are shown, and the cursor stays where it is.
    if (c.C_SearchCharIndex > c.C_LastCharIndex || c.C_SearchCharIndex < 0) {
        MessageDlgCenterPos(QStringLiteral("保存されている「検索行（位置）」は") + u' ' + StatusNumber(c.C_SearchCharIndex, 0) + u' ' +
                                QStringLiteral("です。") + kCrLf + QStringLiteral("これはファイル最後の位置") +
                                u' ' + StatusNumber(c.C_LastCharIndex, 0) + u' ' + QStringLiteral("を超えています。"),
                            mtInformation, mbOKOnly, mbOK, Main);
        return;
    }
    list->ActiveCharIndex(c.C_SearchCharIndex);
}

// ---------------------------------------------------------------- the list's commands

void DSL_NextSearchedFileLineItemClick(TEditorMainForm* Main) {
    Main->repaint();
    if (IsAppWorking()) return;
    TDiskSearchListForm* form = ResultForm();
    if (!form || form->DSL_Working) return;
    // Both holds last until the move is over. The flag keeps other list commands out, and the
    // folder mark tells other instances that the files are being read.
    TFlagHold working(form->DSL_Working);
    TFSLDirHold hold;
    ReportErrors(kUnit, "DSL_NextSearchedFileLineItemClick", Main, [&] { form->NextSearchedFileLine(); });
}

void DSL_PriorSearchedFileLineItemClick(TEditorMainForm* Main) {
    Main->repaint();
    if (IsAppWorking()) return;
    TDiskSearchListForm* form = ResultForm();
    if (!form || form->DSL_Working) return;
    TFlagHold working(form->DSL_Working);
    TFSLDirHold hold;
    ReportErrors(kUnit, "DSL_PriorSearchedFileLineItemClick", Main, [&] { form->PriorSearchedFileLine(); });
}

void DSL_SelectItemClick(TEditorMainForm* Main) {
    // The item toggles its own check; while the instance is busy the check goes back.
    if (!IsAppWorking()) return;
    if (QAction* a = DSLItem(Main, "DSL_SelectItem")) a->setChecked(!a->isChecked());
}

void DSL_MoveItemClick(TEditorMainForm* Main, uint16_t Key, bool Ctrl, uint8_t Routine) {
    if (IsAppWorking()) return;
    TCustomEditor* pane = ResultPane();
    if (!pane) return;
    TShiftState shift;
    // Ctrl is what separates the start of the file from the start of the line: both items send
    // VK_HOME through routine 1.
    if (Ctrl) shift.Include(ssCtrl);
    const QAction* select = DSLItem(Main, "DSL_SelectItem");
    // Routine 4 is Enter, which is no cursor move, so the Select item has no effect on it.
    if (Routine != 4 && select && select->isChecked()) shift.Include(ssShift);
    ReportErrors(kUnit, "DSL_MoveItemClick", Main, [&] {
        switch (Routine) {
        case 0: KeyDown_MoveCursor(pane, Key, shift); break;
        case 1: KeyDown_Home_End(pane, Key, shift); break;
        case 2: KeyDown_Prior(pane, shift); break;
        case 3: KeyDown_Next(pane, shift); break;
        default: {
            // Enter on the list is its tag jump.
            uint16_t key = VK_RETURN;
            if (TDiskSearchListForm* form = ResultForm()) form->DiskSearchListEsPreKeyDown(key, TShiftState().ToRaw());
        }
        }
    });
}

void DSL_OptionPopItemClick(TEditorMainForm* Main) {
    TCommonOptionForm* o = CommonOptionForm();
    if (!o) return;
    // Marks the dialog as opened for the list until it closes, also when it is cancelled.
    TFlagHold showing(o->FDSL_Showing);
    TFSLDirHold hold;
    ReportErrors(kUnit, "DSL_OptionPopItemClick", Main, [&] {
        // The options dialog opens on the list's first sheet and leaves the remembered page alone; OK
        // applies the values here only, and the next list uses them.
        TCommonOptionDialog* dialog = CommonOptionDialog(Main);
        if (!dialog) return;
        CommonOptionDatas().TempCommonOptionShowType = cosMain;
        o->FCommonOptionOpened = false;
        dialog->ShowPage(QStringLiteral("TabSheet_DSL"), QStringLiteral("TabSheet_DSL1"));
        dialog->exec();
        Main->repaint();
        // The values are applied only if the dialog ended with a positive result, and after the
        // repaint of the main window.
        if (o->CommonOptionResult) o->Execute();
    });
}

void DSL_SaveAsLinesItemClick(TEditorMainForm* Main) {
    Main->repaint();
    TDiskSearchListForm* form = ResultForm();
    if (!form || IsAppWorking() || form->DSL_Working) return;
    TFlagHold working(form->DSL_Working);
    TFSLDirHold hold;
    Main->DoSaveAsLines(2);
}

// ---------------------------------------------------------------- the list's twins of main-window commands

namespace {

// The list when its window shows; nil otherwise.
TDiskSearchLists* ShownResultList() {
    TDiskSearchListForm* form = ResultForm();
    return form && form->Showing ? form->List() : nullptr;
}

} // namespace

// The joined and divided files open through the main window's dialogs (they keep no caller of their
// own): the files opened become documents of the main window, the list keeps its place.
void DSL_OpenSerialFilesItemClick(TEditorMainForm* Main) {
    Main->OpenSerialFiles_Do(fsosDSL);
}

void DSL_OpenDividedFilesItemClick(TEditorMainForm* Main) {
    Main->OpenDividedFiles_Do(fdosDSL);
}

void DSL_FilePartOpenItemClick(TEditorMainForm* Main) {
    Main->FilePartOpen_Do(fposDSL);
}

void DSL_FileViewItemClick(TEditorMainForm* Main) {
    Main->FileView_Do(fposDSL_View);
}

void DSL_WorkFilerItemClick(TEditorMainForm* Main) {
    ::ShowWorkFilerForm(Main, wfsDSL, DiskSearchDatas().DiskSearchListForm);
}

void DSL_MemoFileSetItemClick(TEditorMainForm* Main) {
    // Stored before the call because MemoFileSet_Do takes no argument that tells it who is asking.
    MemoFileShowType() = mfsDSL;
    Main->MemoFileSet_Do();
}

void DSL_FileTopItemClick(TEditorMainForm* Main) {
    if (TDiskSearchLists* list = ShownResultList()) {
        // The jump is given the whole list control, while the focus goes back to its active pane
        // so that the keys work there again.
        Main->JumpFileTop(list);
        if (TCustomEditor* pane = list->ActiveEditor()) pane->setFocus();
    }
}

void DSL_FileEndItemClick(TEditorMainForm* Main) {
    if (TDiskSearchLists* list = ShownResultList()) {
        Main->JumpFileEnd(list);
        if (TCustomEditor* pane = list->ActiveEditor()) pane->setFocus();
    }
}

void DSL_JumpPosItemClick(TEditorMainForm* Main) {
    TDiskSearchListForm* form = ResultForm();
    if (IsAppWorking() || !ShownResultList()) return;
    TJumpDatas& j = JumpDatas();
    // The dialog's kind and reference form are handed over through JumpDatas, so they must be set
    // before JumpPos.
    j.TempJumpShowType = jsDSL;
    j.TempStandardForm_Jump = nullptr;
    Main->JumpPos(form, form);
}

void DSL_SaveSearchPosItemClick(TEditorMainForm* Main) {
    if (TDiskSearchLists* list = ShownResultList()) Main->SaveCurrentPos(list);
}

void DSL_JumpSavePosItemClick(TEditorMainForm* Main) {
    if (TDiskSearchLists* list = ShownResultList()) Main->JumpSavePos(list);
}

void DSL_DoUseTempMaxWindowItemClick(TEditorMainForm* Main) {
    TDiskSearchListForm* form = ResultForm();
    if (!form || !form->Showing) return;
    ReportErrors(kUnit, "DSL_DoUseTempMaxWindowItemClick", Main, [&] {
        Main->DoUseTempMaxWindowExec();
        // The toolbar shows this setting too, so it is brought up to date after the switch.
        form->SetToolBarToDSLMenu();
    });
}

void DSL_DoDropToViewFileItemClick(TEditorMainForm* Main) {
    TDiskSearchListForm* form = ResultForm();
    if (!form || !form->Showing) return;
    Main->DoDropToViewFileExec();
    if (QAction* a = DSLItem(Main, "DSL_DoDropToViewFileItem"))
        SetMenuItem_Check(a, ShellDatas().DoDropToViewFile, QStringLiteral("ドロップファイルでファイルを見る(&D)"));
    form->SetToolBarToDSLMenu();
}

// ---------------------------------------------------------------- copies of the list's selection

namespace {

// The line-end code set a copy of the list's selection is written with: 2 for a box.
int32_t CopyLineEndCodeSet(const TCommonData& c) {
    // Box and horizontal-scale selections both give 2; any other selection type gives -1.
    return c.C_SelectType == stBox || c.C_SelectType == stHScale ? 2 : -1;
}

// The list busy for one command when it came from a menu; cleared however the command ends.
struct TDSLWorkingHold {
    TEditorMainForm* Main;
    // False makes the object do nothing at either end. That is for calls from code that manages
    // the busy state itself: clearing the flags here would end that caller's hold too early.
    bool Held;
    TDSLWorkingHold(TEditorMainForm* M, bool Hold) : Main(M), Held(Hold) {
        if (Held) Main->SetDSLWorking(true);
    }
    ~TDSLWorkingHold() {
        if (Held) Main->SetDSLWorking(false);
    }
};

const QString kTooLarge = QStringLiteral("メモリ不足です。\r\nコピーするテキストが大きすぎます。");

} // namespace

// Sets the instance's flag and the list's flag together, so that both the main window's commands
// and the list's refuse to start. Without the form only the instance's flag changes.
void TEditorMainForm::SetDSLWorking(bool Value) {
    MirezaDatas().AppWorking = Value;
    if (TDiskSearchListForm* form = ResultForm()) form->DSL_Working = Value;
}

// ---------------------------------------------------------------- saves of the list

void TEditorMainForm::DSL_FileSaveAsItemClick() {
    repaint();
    TDiskSearchListForm* form = ResultForm();
    TDiskSearchLists* list = form ? form->List() : nullptr;
    if (!list || IsAppWorking() || form->DSL_Working) return;
    // Kept outside the lambda so that the finishing message appears after the busy flags and the
    // folder mark have been released, and not at all when an error ended the save.
    bool saved = false;
    ReportErrors(kUnit, "DSL_FileSaveAsItemClick", this, [&] {
        TDSLWorkingHold working(this, true);
        TFSLDirHold hold;
        FileSaveDatas().TempFileSaveShowType = fssDSL;
        FileSaveDatas().TempStandardForm_FileSave = nullptr;
        // Lowers FileClosing on every way out of the save. It is declared after the two holds and
        // so runs before they are released.
        struct Clear {
            ~Clear() { FileSaveDatas().FileClosing = false; }
        } clear;
        saved = SaveAsMenu(list->ActiveEditor(), ftDiskSearch, form);
    });
    if (saved && ShellDatas().ShowMsg_Finish_SaveAs) Msg_SaveFinish(QStringLiteral("名前をつけて保存"), form);
}

// Saves the list's selection and returns 0 if nothing was saved. A plain save gives 1; with Append
// the value of SaveAsFileSelAdd is passed through, and the caller uses it to pick its message.
// FromMenu adds the busy tests and the busy marks, which other callers have to take care of.
uint8_t TEditorMainForm::SaveAsFileSelText_DSL(bool Append, bool FromMenu) {
    TDiskSearchListForm* form = ResultForm();
    TDiskSearchLists* list = form ? form->List() : nullptr;
    if (!list || (FromMenu && (IsAppWorking() || form->DSL_Working))) return 0;
    uint8_t result = 0;
    ReportErrors(kUnit, "SaveAsFileSelText_DSL", this, [&] {
        TDSLWorkingHold working(this, FromMenu);
        TFSLDirHold hold;
        if (Append) {
            FileSaveSelAddDatas().TempFile_SaveSelAddShowType = fssasDSL;
            FileSaveSelAddDatas().TempStandardForm_SaveSelAdd = nullptr;
            result = SaveAsFileSelAdd(list->ActiveEditor(), form);
        } else {
            FileSaveDatas().TempFileSaveShowType = fssDSLSel;
            FileSaveDatas().TempStandardForm_FileSave = nullptr;
            result = SaveAsFileSel(list->ActiveEditor(), form) ? 1 : 0;
        }
    });
    return result;
}

void TEditorMainForm::DSL_SaveAsFileSelItemClick() {
    uint8_t result = 0;
    ReportErrors(kUnit, "DSL_SaveAsFileSelItemClick", this,
                 [&] { result = SaveAsFileSelText_DSL(false, true); });
    if (result != 0 && ShellDatas().ShowMsg_Finish_SaveSel)
        Msg_SaveFinish(QStringLiteral("選択部分を保存"), ResultForm());
}

void TEditorMainForm::DSL_SaveAsFileSelMoreItemClick() {
    uint8_t result = 0;
    ReportErrors(kUnit, "DSL_SaveAsFileSelMoreItemClick", this,
                 [&] { result = SaveAsFileSelText_DSL(true, true); });
    if (result != 0 && ShellDatas().ShowMsg_Finish_SaveSelMore)
        Msg_SaveFinish(result == 1 ? QStringLiteral("選択部分を保存") : QStringLiteral("選択部分を追加保存"),
                       ResultForm());
}

void DSL_SaveDividedFileItemClick(TEditorMainForm* Main) {
    Main->repaint();
    TDiskSearchListForm* form = ResultForm();
    if (!form || !form->List() || IsAppWorking() || form->DSL_Working) return;
    // Filled inside the lambda and read after it, when the holds are gone, so the message does not
    // appear while the list is still marked as working.
    bool saved = false;
    ReportErrors(kUnit, "DSL_SaveDividedFileItemClick", Main, [&] {
        TDSLWorkingHold working(Main, true);
        TFSLDirHold hold;
        TempSaveDividedFileShowType = sdfsDSL;
        TempStandardForm_SaveDivided = nullptr;
        saved = Main->SaveDividedFile(form->List()->ActiveEditor(), ftDiskSearch, form);
    });
    if (saved && ShellDatas().ShowMsg_Finish_SaveDivided)
        Msg_SaveFinish(QStringLiteral("分割して保存"), form);
}

// Copies the list's selection to the clipboard, adding to its contents when More is set. DoMenu
// adds the busy tests and marks. The list's menu and toolbar are refreshed afterwards, as they
// depend on whether there is text to paste.
void TEditorMainForm::DSL_Copy(bool IsShift_JIS, bool More, bool DoMenu) {
    TDiskSearchListForm* form = ResultForm();
    TCustomEditor* p = ResultPane();
    if (!form || !p) return;
    if (DoMenu && (IsAppWorking() || form->DSL_Working)) return;
    // Tested before any mark is set, so a refused copy does not clear the clipboard mark of the
    // instance that holds it.
    if (IsClpbrdUsing()) return;
    TDSLWorkingHold working(this, DoMenu);
    TFSLDirHold folder;
    RegisWrite_ClpbrdUsing(OwnAppHandle());
    // Declared last and so undone first: the clipboard is released, then the list folder, then the
    // busy flags, also when an exception is caught below.
    struct Release {
        ~Release() { RegisWrite_ClpbrdUsing(0); }
    } release;
    // bad_alloc derives from std::exception and must be caught first to get its own message.
    // Either way the clipboard is emptied, so that no half-finished copy is left to paste, and
    // HasClipboardText brings the program's view of it up to date.
    try {
        SelCopy(p, IsShift_JIS, More, CopyLineEndCodeSet(*p->FCommon), 3);
        HasClipboardText();
        form->SetMenuItem_Enabled_DSL();
        form->SetToolBarToDSLMenu();
    } catch (const std::bad_alloc&) {
        ClearClipboard();
        HasClipboardText();
        Message_Error(QStringLiteral("EditorMainF -> Copy\r\n") + kTooLarge, this);
    } catch (const std::exception& e) {
        ClearClipboard();
        HasClipboardText();
        Message_Error(QStringLiteral("EditorMainF -> Copy\r\n") + ExceptionMessage(e) + kCrLf + kTooLarge,
                      this);
    }
}

// Copies the list's selection into the common work file, or adds to it when Append is set. The
// folder is asked for before the busy flags are raised; no folder, or one in use, ends the command
// with nothing written.
void TEditorMainForm::CopyCommonWorkFileSel(bool Append, bool FromMenu) {
    TDiskSearchListForm* form = ResultForm();
    TCustomEditor* p = ResultPane();
    if (!form || !p) return;
    if (FromMenu && (IsAppWorking() || form->DSL_Working)) return;
    ReportErrors(kUnit, "CopyCommonWorkFileSel", this, [&] {
        QString dir;
        TempWorkDirShowType = wdsCopyCommonWorkFileSel;
        GetCommonWorkDir(this, MirezaDatas().CommonWorkDir, dir);
        if (dir.isEmpty()) return;
        SetCommonWorkFileName(dir);
        // Read again after SetCommonWorkFileName, which may have changed it. The copy is kept so
        // that the release names this folder whatever happens to the setting meanwhile.
        const QString locked = MirezaDatas().CommonWorkDir;
        if (IsCommonWorkDirUsing(locked, true)) return;
        // Set up only after the folder was found free, so a refused command does not release
        // another instance's mark.
        struct Release {
            QString Dir;
            ~Release() { RegisWrite_CommonWorkDirUsing(Dir, 0); }
        } release{locked};
        TDSLWorkingHold working(this, FromMenu);
        TFSLDirHold folder;
        // The size limit comes from the options form; without the form nothing is copied, and only
        // the menu and toolbar are refreshed.
        if (const TCommonOptionForm* o = CommonOptionForm())
            p->SaveCommonWorkFileSel(CopyLineEndCodeSet(*p->FCommon), 3, o->FCommonWorkFileSize, false,
                                     Append, ftCommonWorkDSL);
        form->SetMenuItem_Enabled_DSL();
        form->SetToolBarToDSLMenu();
    });
}
