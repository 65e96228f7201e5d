// The document window's menus: the enabling rule over the document's state on the real items, the
// pop-up group of each right-click place, the guards in front of the forwarders with the pending
// dialog parameters the called routine sees, the key-binding items, and the partial-file strip.
#include "ChildEditorF.h"
#include "ChildEditorF_Commands.h"
#include "ChildEditorF_Menus.h"
#include "FileViewerF.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "fileio/File_OpenF.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "platform/InstanceChannel.h"
#include "search/dialogs/DiskSearchListF.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/OptionF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "shell/Mireza_Menus.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A main window that records what its open command saw of the open dialog's pending parameters.
class RecordingMain : public TEditorMainForm {
  public:
    int Opens = 0;
    uint8_t SeenShowType = 0xFF;
    bool SeenReferenceNone = false;
    // The base command is not called, so no dialog opens. The pending parameters are copied here,
    // inside the call, because that is the moment at which the open command would use them.
    void FileOpenItemClick() override {
        ++Opens;
        SeenShowType = TempFileOpenShowType;
        SeenReferenceNone = TempStandardForm_FileOpen.isNull();
    }
};

// A main window with its MDI area over a work folder in the test's home.
struct Fixture {
    // Members are built in the order they are declared and destroyed in reverse. The responder,
    // the channel and the registry therefore exist before the main window's constructor runs, and
    // moving main further up would break that.
    ScriptedResponder responder;
    plat::InstanceChannel channel;
    // The bool holds nothing of interest. Its initialiser is a way to run statements between the
    // construction of channel and main, which the constructor's body could not do because it runs
    // after every member is built.
    bool registry = [this] {
        channel.Listen();
        MirezaDatas().AppChannel = &channel;
        // The flag is process-wide, so a test that stopped at a failed assertion could have left
        // it set, and busy-guarded commands would then be refused here.
        MirezaDatas().AppWorking = false;
        RegisOpen();
        return true;
    }();
    RecordingMain main;

    Fixture() {
        // The shell's and the document window's data outlive a single test. They are put back to
        // their defaults before FormCreate, so that the main window is not set up from what an
        // earlier test left.
        ShellDatas() = TShellDatas();
        ChildEditorDatas() = TChildEditorDatas();
        OptionDatas().Use_Ext_Option = false;
        main.FormCreate();
        main.resize(900, 600);
        const QString dir = PathInHome(QStringLiteral("work1/"));
        // The folder is created before it is named as the current work folder, so the path that
        // the window is given exists on disk.
        QDir().mkpath(dir);
        MirezaDatas().CurrentIndWorkDir = dir;
        CommonOptionDatas().CommonOptionForm->FWorkDirList = {dir};
        main.show();
    }
    // The body runs while main, channel and responder are still alive. The windows are marked and
    // closed first, then the main window, then the registry that was opened before it, which
    // mirrors the set-up in reverse.
    ~Fixture() {
        // Tearing down closes every window as the program's end does, without questions.
        for (TChildEditorForm* w : main.ChildForms()) w->Closed = true;
        // The subwindows are closed after the loop has set Closed on each of them. In the other
        // order a window with unsaved edits would meet its close without the mark.
        if (main.MDIClient) main.MDIClient->closeAllSubWindows();
        main.FormClose();
        RegisClose();
        // The channel is a member of this fixture and is destroyed right after this body, so the
        // global pointer has to be cleared here or it would dangle into the next test.
        MirezaDatas().AppChannel = nullptr;
        MirezaDatas().AppWorking = false;
    }
    // Opens Name, loading Text from it when Text is given.
    TChildEditorForm* Open(const QString& Name, const QByteArray& Text = {}) {
        const QString path = PathInHome(Name);
        // An empty Text writes nothing to disk and leads to a new, empty document below. A
        // zero-length file therefore cannot be opened through this helper.
        if (!Text.isEmpty()) WriteFile(path, Text);
        // CreateChildEditor takes no arguments and gets its input from these globals, so they must
        // all be set before the call. With Text given, the load name equals the window's name;
        // without it the load name is empty and the type is oefNewFile.
        MirezaDatas().CurrentChildName = path;
        ShellDatas().CurrentLoadFileName = Text.isEmpty() ? QString() : path;
        ShellDatas().CurrentChildCharCode = ccAuto;
        ShellDatas().OpenEmptyFileType = Text.isEmpty() ? oefNewFile : oefNone;
        TChildEditorForm* w = main.CreateChildEditor();
        // Events queued while the window was created are delivered before the caller looks at it,
        // so the checks see a window that has settled.
        QCoreApplication::processEvents();
        return w;
    }
};

// Names are compared without the CHI_ prefix, as the rule lists them. The whole list is computed
// for each lookup, which is cheap enough for a table of single checks.
bool Enabled(const TChildMenuState& s, const char* name) {
    for (const TChildItemState& st : ChildMenuEnabledStates(s))
        if (qstrcmp(st.Name, name) == 0) return st.Enabled;
    // A name missing from the rule is reported as a failure of its own. Returning false alone
    // would let a misspelt item pass in the rows that expect a disabled item.
    ADD_FAILURE() << "the rule does not name " << name;
    return false;
}

// The starting point of the rule's tests: the defaults of TChildMenuState with a filled clipboard.
// With an empty clipboard, a paste row could come out disabled for that reason instead of the one
// it names.
TChildMenuState Writable() {
    TChildMenuState s;
    s.Clipboard = true;
    return s;
}

} // namespace

TEST(ChildMenuRule, ItemsFollowTheDocumentsState) {
    // Each row changes one starting state and looks at one item. Many come in pairs that differ in
    // a single field, such as FileChangeCount 0 and 1 for FileSaveItem, so a wrong result points
    // to the condition concerned.
    struct Row {
        const char* what;
        // The lambdas capture nothing and so convert to a plain function pointer, which keeps the
        // table a simple array. A row that needs an outside value would not compile with this
        // type.
        void (*set)(TChildMenuState&);
        const char* item;
        bool enabled;
    } rows[] = {
        {"read-only with a selection copies",
         [](TChildMenuState& s) { s.ReadOnly = true, s.SelectType = stSerial; }, "CopyItem", true},
        {"read-only: no cut", [](TChildMenuState& s) { s.ReadOnly = true, s.SelectType = stSerial; },
         "CutItem", false},
        {"read-only: no paste", [](TChildMenuState& s) { s.ReadOnly = true; }, "SerialPasteItem", false},
        {"read-only: no insert", [](TChildMenuState& s) { s.ReadOnly = true; }, "InsertFileSerial_SingleItem",
         false},
        {"read-only: no undo", [](TChildMenuState& s) { s.ReadOnly = true; }, "UndoItem", false},
        {"read-only: no redo", [](TChildMenuState& s) { s.ReadOnly = true, s.CanRedo = true; }, "RedoItem",
         false},
        {"nothing to undo", [](TChildMenuState&) {}, "UndoItem", false},
        {"nothing to redo", [](TChildMenuState&) {}, "RedoItem", false},
        {"something to undo", [](TChildMenuState& s) { s.CanUndo = true; }, "UndoItem", true},
        {"something to redo", [](TChildMenuState& s) { s.CanRedo = true; }, "RedoItem", true},
        {"wrap and box: no cut", [](TChildMenuState& s) { s.WordWrap = true, s.SelectType = stBox; },
         "CutItem", false},
        {"wrap and box: no cut to the work file",
         [](TChildMenuState& s) { s.WordWrap = true, s.SelectType = stBox; }, "CutWorkFileSelItem", false},
        {"wrap and box: copy stays", [](TChildMenuState& s) { s.WordWrap = true, s.SelectType = stBox; },
         "CopyCommonWorkFileSelItem", true},
        {"wrap and stream selection cuts",
         [](TChildMenuState& s) { s.WordWrap = true, s.SelectType = stSerial; }, "CutItem", true},
        {"wrap: no box paste", [](TChildMenuState& s) { s.WordWrap = true; }, "BoxPasteItem", false},
        {"unnamed, not empty: save", [](TChildMenuState& s) { s.FileNamed = false; }, "FileSaveItem", true},
        {"named, unchanged: no save", [](TChildMenuState&) {}, "FileSaveItem", false},
        {"named, changed: save", [](TChildMenuState& s) { s.FileChangeCount = 1; }, "FileSaveItem", true},
        {"empty new file: no save", [](TChildMenuState& s) { s.FileNamed = false, s.EmptyFile = true; },
         "FileSaveItem", false},
        {"one window: no close all", [](TChildMenuState&) {}, "CloseAllWindowItem", false},
        {"two windows: close all", [](TChildMenuState& s) { s.ChildCount = 2; }, "CloseAllWindowItem", true},
        {"empty history: no reset", [](TChildMenuState&) {}, "ResetUndoItem", false},
        {"redo history: reset", [](TChildMenuState& s) { s.RedoCount = 1; }, "ResetUndoItem", true},
        {"all selected: no select all", [](TChildMenuState& s) { s.SelectType = stAll; }, "SelectAllItem",
         false},
        {"line doubling without a selection", [](TChildMenuState&) {}, "DoubleLineItem", true},
        {"no line doubling with a selection", [](TChildMenuState& s) { s.SelectType = stLine; },
         "DoubleLineItem", false},
        {"append copy needs the work file", [](TChildMenuState& s) { s.SelectType = stSerial; },
         "CopyWorkFileSelMoreItem", false},
        {"empty clipboard: no append copy",
         [](TChildMenuState& s) { s.SelectType = stSerial, s.Clipboard = false; }, "CopyMoreItem", false},
        {"no search object: no find next",
         [](TChildMenuState& s) {
             // Both search words are filled although the item is expected to be off. That leaves
             // the missing SearchObject as the reason, since the next row differs from this one in
             // nothing but that flag.
             s.SearchData.sdOriginalSearchWord = s.SearchData.sdUseOriginalSearchWord = "a";
         },
         "FindNextItem", false},
        {"search word: find next",
         [](TChildMenuState& s) {
             s.SearchObject = true;
             s.SearchData.sdOriginalSearchWord = s.SearchData.sdUseOriginalSearchWord = "a";
         },
         "FindNextItem", true},
        {"search type: no replace next",
         [](TChildMenuState& s) {
             // sdSearchType stays at its default here. The row after it sets the type to 2 with
             // the same words, and the replace items are then expected to be on.
             s.SearchObject = true;
             s.SearchData.sdOriginalSearchWord = s.SearchData.sdUseOriginalSearchWord = "a";
         },
         "Replace_StayItem", false},
        {"replace type: replace next",
         [](TChildMenuState& s) {
             s.SearchObject = true, s.SearchData.sdSearchType = 2;
             s.SearchData.sdOriginalSearchWord = s.SearchData.sdUseOriginalSearchWord = "a";
         },
         "ReplaceAllItem", true},
        {"replace type, read-only: no replace next",
         [](TChildMenuState& s) {
             s.SearchObject = true, s.SearchData.sdSearchType = 2, s.ReadOnly = true;
             s.SearchData.sdOriginalSearchWord = s.SearchData.sdUseOriginalSearchWord = "a";
         },
         "Replace_FindNextItem", false},
        {"too large a search word",
         [](TChildMenuState& s) {
             // The words and the search object are those of the row that enables FindNextItem, so
             // the too-large flag alone has to switch it off.
             s.SearchObject = true, s.SearchData.sdSearchWordTooLarge = true;
             s.SearchData.sdOriginalSearchWord = s.SearchData.sdUseOriginalSearchWord = "a";
         },
         "FindNextItem", false},
        {"bookmarks in a selection", [](TChildMenuState& s) { s.SelectType = stSerial, s.BookMarkCount = 1; },
         "DeleteSelectBookMarkItem", true},
        {"no bookmarks", [](TChildMenuState& s) { s.SelectType = stSerial; }, "DeleteSelectBookMarkItem",
         false},
    };
    for (const Row& r : rows) {
        // The state is made anew for every row, so a setter never sees what an earlier row changed
        // and the rows can be reordered or extended freely.
        TChildMenuState s = Writable();
        r.set(s);
        EXPECT_EQ(Enabled(s, r.item), r.enabled) << r.what;
    }
}

TEST(ChildMenuRule, SearchWordEditingLeavesThePluralInsertsAlone) {
    TChildMenuState s = Writable();
    s.SearchWordEditing = true;
    // The list returned by the rule depends on the state: in this mode the two names must be
    // absent, not merely disabled. Enabled() could not check that, because it treats a missing
    // name as a failure. EXPECT_STRNE compares the characters, not the pointers.
    for (const TChildItemState& st : ChildMenuEnabledStates(s)) {
        EXPECT_STRNE(st.Name, "InsertFileSerial_PluralItem");
        EXPECT_STRNE(st.Name, "InsertFileBox_DividedItem");
    }
}

TEST(ChildMenuRule, TheSearchWordEditingInstanceDisablesWhatItCannotOffer) {
    Fixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/a.txt"), "abc\r\n");
    ASSERT_NE(w, nullptr);
    // The mode is a flag of the main window, not of the document window. It is set after the
    // window is open, so the refresh on the next line is what has to bring the items into the new
    // state.
    f.main.SearchWordEditing = true;
    w->SetMenuItem_Enabled_Child();
    for (const char* name :
         {"CHI_OpenSerialFilesItem", "CHI_OpenDividedFilesItem", "CHI_InsertFileSerial_PluralItem",
          "CHI_InsertFileSerial_DividedItem", "CHI_InsertFileBox_PluralItem", "CHI_InsertFileBox_DividedItem",
          "CHI_WorkFilerItem", "CHI_OpenFiles_FinishItem", "CHI_FileSetItem", "CHI_MoveTW_DSL_Item", "CHI_AppItem",
          "CHI_HaltItem", "CHI_InternetItem", "CHI_ShowHTMLItem", "CHI_ShowWebPageItem", "CHI_TextProcessingItem",
          "CHI_CSVItem"}) {
        QAction* a = w->ChildMenuItem(QString::fromLatin1(name));
        // The assertion ends the test at the first missing item, since the next line would
        // otherwise use a null pointer. The streamed name tells which one it was.
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
    }
    // What the editing needs stays.
    EXPECT_TRUE(w->ChildMenuItem(QStringLiteral("CHI_FindItem"))->isEnabled());
    f.main.SearchWordEditing = false;
}

TEST(ChildMenuRule, TheSwitchItemsShowThePrograms) {
    Fixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/a.txt"), "abc\r\n");
    ASSERT_NE(w, nullptr);
    // Running true before false shows that a mark is also taken away again. A refresh that could
    // merely set marks would pass the first round and fail the second.
    for (const bool on : {true, false}) {
        // The three switches live in two places, one in the main window and two in the shell's
        // data. The refresh has to read both, and each mark is compared with the value set here.
        f.main.FIncludeMinWins = on;
        ShellDatas().DoDropToViewFile = on;
        ShellDatas().DoUseTempMaxWindow = on;
        w->SetMenuItem_Checked_Child();
        for (const char* name : {"CHI_IncludeMinWinsItem", "CHI_DoDropToViewFileItem", "CHI_DoUseTempMaxWindowItem"})
            EXPECT_EQ(w->ChildMenuItem(QString::fromLatin1(name))->isChecked(), on) << name << on;
    }
}

TEST(ChildMenuRule, TheRealMenuFollowsTheRule) {
    Fixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/a.txt"), "abc\r\ndef\r\n");
    ASSERT_NE(w, nullptr);
    // This is a reference to the window's own data, so the assignments below change the document's
    // state directly. No real selection is made; only the fields that the rule reads are set.
    TCommonData& c = *w->Common();
    // The real clipboard feeds the window's state, so it needs some text before the loop.
    // Otherwise the check that CHI_SerialPasteItem is enabled in the wrapped box state would have
    // nothing to paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    struct State {
        bool readOnly;
        TSelectType select;
        bool wrap;
    } states[] = {
        {false, stNone, false}, {true, stSerial, false}, {false, stBox, true}, {false, stAll, false}};
    for (const State& st : states) {
        c.C_IsReadOnly = st.readOnly;
        c.C_SelectType = st.select;
        c.C_WordWrap = st.wrap;
        w->SetMenuItem_Enabled_Child();
        // The window's own reading of its state is fed to the rule, and the result is compared
        // with the real items. This covers both the gathering of the state and its application,
        // which the table test above leaves out.
        const TChildMenuState state = w->ChildMenuState();
        for (const TChildItemState& item : ChildMenuEnabledStates(state)) {
            // The rule's names and the menu's object names differ by this prefix. A name in the
            // rule without an item in the menu ends the test at the assertion below.
            const QString name = QStringLiteral("CHI_") + QString::fromUtf8(item.Name);
            QAction* a = w->ChildMenuItem(name);
            ASSERT_NE(a, nullptr) << name.toStdString();
            // An item whose command is not built yet stays disabled.
            EXPECT_EQ(a->isEnabled(), item.Enabled && (a->menu() || ActionConnected(a)))
                << name.toStdString();
        }
        // A read-only document with a selection copies but neither cuts, pastes, inserts nor undoes.
        if (st.readOnly) {
            // The remaining checks of this state state their results outright instead of taking
            // them from the rule, so an error in the rule itself would show here even though menu
            // and rule agree.
            const auto on = [w](const char* n) {
                return w->ChildMenuItem(QString::fromUtf8(n))->isEnabled();
            };
            EXPECT_TRUE(on("CHI_CopyItem"));
            EXPECT_TRUE(on("CHI_CopyPopItem"));
            EXPECT_FALSE(on("CHI_CutItem"));
            EXPECT_FALSE(on("CHI_SerialPasteItem"));
            EXPECT_FALSE(on("CHI_UndoItem"));
            EXPECT_FALSE(on("CHI_Sel_DeletePopItem"));
            // CHI_DeleteItem stays on in a read-only document while the delete item of the
            // selection pop-up, checked just above, goes off. The two must not be tied to the same
            // condition.
            EXPECT_TRUE(on("CHI_DeleteItem"));
        }
        // Wrapping forbids the two box edits that change the text, cut and box paste. Copying the
        // box and pasting as a stream stay possible, so the items cannot be switched off as one
        // group.
        if (st.wrap && st.select == stBox) {
            EXPECT_FALSE(w->ChildMenuItem(QStringLiteral("CHI_CutItem"))->isEnabled());
            EXPECT_TRUE(w->ChildMenuItem(QStringLiteral("CHI_CopyItem"))->isEnabled());
            EXPECT_FALSE(w->ChildMenuItem(QStringLiteral("CHI_BoxPasteItem"))->isEnabled());
            EXPECT_TRUE(w->ChildMenuItem(QStringLiteral("CHI_SerialPasteItem"))->isEnabled());
        }
        // Connected items and their pop-up twins.
        const bool sel = st.select != stNone;
        // A single value drives the menu item and its pop-up twin: off in the first state, which
        // has stNone, and on in the other three, box and whole-document selections included.
        EXPECT_EQ(w->ChildMenuItem(QStringLiteral("CHI_FreezeSelectionItem"))->isEnabled(), sel);
        EXPECT_EQ(w->ChildMenuItem(QStringLiteral("CHI_FreezeSelectionPopItem"))->isEnabled(), sel);
        EXPECT_EQ(w->ChildMenuItem(QStringLiteral("CHI_MoveCursorSelectTopItem"))->isEnabled(), sel);
        EXPECT_EQ(w->ChildMenuItem(QStringLiteral("CHI_Sel_MoveCursorSelectBottomPopItem"))->isEnabled(),
                  sel);
    }
    // The folder lists, the desktop's favourite and recent folders, the file-name copy of this window's
    // file and the favourite web sites.
    for (const char* name : {"CHI_Expl_SelectItem", "CHI_Expl_HistoryItem", "CHI_Expl_FavoriteItem",
                             "CHI_Expl_RecentItem", "CHI_CopyFileNameItem", "CHI_InternetItem"}) {
        // These items are looked at in the state the loop left behind, a writable document with
        // stAll. None of them may depend on a missing selection.
        QAction* a = w->ChildMenuItem(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->isEnabled()) << name;
    }
    // The document's own web page is shown from its window.
    ASSERT_NE(w->ChildMenuItem(QStringLiteral("CHI_ShowWebPageItem")), nullptr);
    EXPECT_TRUE(ActionConnected(w->ChildMenuItem(QStringLiteral("CHI_ShowWebPageItem"))));
    // One window: moving to the next window is off.
    EXPECT_FALSE(w->ChildMenuItem(QStringLiteral("CHI_NextWindowItem"))->isEnabled());
    // The edit menu's opening disables the history reset of an empty history.
    c.C_UndoCount = c.C_RedoCount = 0;
    // The refresh runs as the menu's opening would run it, after both counts were set to zero.
    // Calling it earlier would leave the item showing the previous history.
    w->CHI_EditItemClick();
    EXPECT_FALSE(w->ChildMenuItem(QStringLiteral("CHI_ResetUndoItem"))->isEnabled());
    // The check marks: write protection shows its state.
    c.C_IsReadOnly = true;
    w->SetMenuItem_Checked_Child();
    EXPECT_TRUE(w->ChildMenuItem(QStringLiteral("CHI_ReadOnlyItem"))->isChecked());
}

TEST(ChildMenuRule, ItemsWithAHandlerRunThroughTheTable) {
    Fixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/a.txt"), "abc\r\n");
    // The table of commands is walked as a whole, so a row added to it is covered without a change
    // here. It fails if its item does not exist in the menu or has nothing connected.
    for (const TChildCommandRow& row : ChildCommandRows()) {
        QAction* a = w->ChildMenuItem(QStringLiteral("CHI_") + QString::fromUtf8(row.Item));
        ASSERT_NE(a, nullptr) << row.Item;
        EXPECT_TRUE(ActionConnected(a)) << row.Item;
    }
    // The open item of the menu reaches the main window's open command.
    f.main.Opens = 0;
    // trigger() goes through the action's signal, so this proves the connection and not just the
    // handler. Qt ignores it on a disabled action, which means the count of 1 also shows that the
    // item is enabled.
    w->ChildMenuItem(QStringLiteral("CHI_FileOpenItem"))->trigger();
    EXPECT_EQ(f.main.Opens, 1);
    // The hidden key-binding menu stays hidden.
    EXPECT_FALSE(w->ChildMenuItem(QStringLiteral("CHI_N50"))->isVisible());
}

TEST(ChildPopup, RightClickPlaces) {
    const TShiftState right{ssRight};
    struct Row {
        TRightMouseDownType where;
        TShiftState shift;
        // In the order of the columns: a selection exists, the window holds part of a file, the
        // selection is frozen, and the click hit the selection's hot area. These flags are passed
        // straight to the function, so no window is needed.
        bool sel, part, freezing, hot;
        TRightClickAction action;
        TChildPopupGroup group;
    } rows[] = {
        {rmdCorner, right, false, false, false, false, rcaPopup, pgSearch},
        {rmdCorner, right, true, false, false, false, rcaSearchSetUp, pgEdit},
        {rmdCorner, TShiftState{ssCtrl, ssRight}, true, false, false, false, rcaSelectText, pgEdit},
        {rmdCorner, TShiftState{ssShift, ssRight}, true, false, false, false, rcaNothing, pgEdit},
        {rmdHScale, right, false, false, false, false, rcaPopup, pgFile},
        {rmdHScale_Ruler, right, true, false, false, false, rcaWorkFiler, pgEdit},
        {rmdHScale, right, false, true, false, false, rcaFilePartOpen, pgEdit},
        {rmdHScale_CSV_Header, right, false, false, false, false, rcaPopup, pgCSVHeader},
        {rmdHScale_CSV_Header, right, true, false, false, false, rcaNothing, pgEdit},
        {rmdVScale, right, false, false, false, false, rcaPopup, pgJump},
        {rmdVScale, right, true, false, false, false, rcaJumpPos, pgEdit},
        {rmdEdit, right, false, false, false, false, rcaPopup, pgEdit},
        {rmdEdit, right, false, false, true, true, rcaPopup, pgSelect},
        {rmdEdit, right, true, false, false, false, rcaKeepPopup, pgEdit},
        {rmdEdit, right, true, false, true, false, rcaPopup, pgSelect},
        {rmdSelect, right, true, false, false, false, rcaPopup, pgSelect},
        {rmdEmpty, right, false, false, false, false, rcaKeepPopup, pgEdit},
    };
    for (const Row& r : rows) {
        // The same place gives different results by state. For example, rmdVScale without a
        // selection opens the pgJump menu, while with a selection it yields rcaJumpPos and no
        // menu.
        const TRightClick c = ChildRightClick(r.where, r.shift, r.sel, r.part, r.freezing, r.hot);
        EXPECT_EQ(c.Action, r.action) << int(r.where) << " sel " << r.sel;
        // The group has a meaning for rcaPopup alone. The other rows carry pgEdit as a filler, and
        // comparing it would tie the function to a value that nobody uses.
        if (c.Action == rcaPopup) {
            EXPECT_EQ(c.Group, r.group) << int(r.where) << " sel " << r.sel;
        }
    }
}

TEST(ChildPopup, TheLineNumberRulerShowsOnlyTheJumpGroup) {
    Fixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/a.txt"), "abc\r\n");
    // The selection decides what a click on this ruler does. With one present the click would be a
    // jump and no menu would appear, so stNone is set explicitly.
    w->Common()->C_SelectType = stNone;
    // The handler is called with the place already decided, which leaves the hit test out. The
    // real mouse click further down covers that path as well.
    w->ChildEditorRightMouseDown(rmdVScale, TShiftState{ssRight}, 5, 5);
    // QAction::isVisible reports the item's own setting, not whether its menu is on screen. That
    // is why the menu itself is checked separately.
    const auto visible = [w](const char* name) {
        return w->ChildMenuItem(QString::fromUtf8(name))->isVisible();
    };
    EXPECT_TRUE(visible("CHI_JumpPosPopItem"));
    EXPECT_TRUE(visible("CHI_FileTopPopItem"));
    EXPECT_FALSE(visible("CHI_UndoPopItem"));
    EXPECT_FALSE(visible("CHI_FindPopItem"));
    EXPECT_FALSE(visible("CHI_Sel_CopyPopItem"));
    EXPECT_TRUE(w->ChildPopupMenu->isVisible());
    // Each menu is hidden before the next click. Otherwise the check that the pop-up is visible
    // could be met by the menu of the step before.
    w->ChildPopupMenu->hide();
    // A real right click in the text: the editing group.
    TCustomEditor* pane = w->ChildEditor->MainEditor();
    // The click lands in the middle of the pane, well away from the rulers and scales at its
    // edges, so the place found by the hit test has to be the text.
    QTest::mouseClick(pane, Qt::RightButton, {}, QPoint(pane->width() / 2, pane->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->ChildPopupMenu->isVisible());
    EXPECT_TRUE(visible("CHI_UndoPopItem"));
    w->ChildPopupMenu->hide();
    // Text: the editing group; inside the selection: the selection group.
    w->ChildEditorRightMouseDown(rmdEdit, TShiftState{ssRight}, 5, 5);
    EXPECT_TRUE(visible("CHI_UndoPopItem"));
    EXPECT_FALSE(visible("CHI_JumpPosPopItem"));
    EXPECT_FALSE(visible("CHI_CSV_ArrangePopItem")); // not a CSV file
    w->ChildPopupMenu->hide();
    // The field and the place are changed together: rmdSelect stands for a click inside a
    // selection, and the state has to agree with it for the selection group to be shown.
    w->Common()->C_SelectType = stSerial;
    w->ChildEditorRightMouseDown(rmdSelect, TShiftState{ssRight}, 5, 5);
    EXPECT_TRUE(visible("CHI_Sel_CopyPopItem"));
    EXPECT_FALSE(visible("CHI_UndoPopItem"));
    EXPECT_FALSE(visible("M5_EndPopItem"));
    w->ChildPopupMenu->hide();
    // The tab bar's menu: nothing with a selection; the window group and the CSV header group without.
    EXPECT_FALSE(w->PopupMenu_TabControl_Child(QPoint(5, 5), true));
    // The same call returned false a moment ago with a selection. Clearing the selection is the
    // one thing changed, so the return value of true comes from that.
    w->Common()->C_SelectType = stNone;
    EXPECT_TRUE(w->PopupMenu_TabControl_Child(QPoint(5, 5), true));
    EXPECT_TRUE(visible("CHI_NextWindowPopItem"));
    EXPECT_TRUE(visible("CHI_CSV_FieldOperatePopItem"));
    EXPECT_FALSE(visible("CHI_Sel_CopyPopItem"));
    w->ChildPopupMenu->hide();
}

TEST(ChildGuards, RefusedCommandsSetNothing) {
    Fixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/a.txt"), "abc\r\n");
    // Busy kind: the window's flag, then the instance's.
    TempFileOpenShowType = fosMain;
    // The pending type was set to fosMain beforehand as a known value. If a refused command
    // touched it, the next dialog would open with parameters meant for this one.
    w->CHI_Working = true;
    w->CHI_FileOpenItemClick();
    EXPECT_EQ(f.main.Opens, 0);
    EXPECT_EQ(TempFileOpenShowType, fosMain);
    w->CHI_Working = false;
    MirezaDatas().AppWorking = true;
    // The number of boxes is taken just before the click, so the check below counts what this
    // refusal shows and is independent of boxes shown earlier.
    const size_t boxes = f.responder.Shown.size();
    w->CHI_FileOpenItemClick();
    EXPECT_EQ(f.main.Opens, 0);
    EXPECT_EQ(TempFileOpenShowType, fosMain);
    EXPECT_EQ(f.responder.Shown.size(), boxes + 1); // the busy notice
    MirezaDatas().AppWorking = false;
    // The reference is made non-null on purpose. The recorded SeenReferenceNone can then be true
    // only if the forwarder cleared it before it called the main window.
    TempStandardForm_FileOpen = &f.main;
    w->CHI_FileOpenItemClick();
    EXPECT_EQ(f.main.Opens, 1);
    EXPECT_EQ(f.main.SeenShowType, fosChild_Open);
    EXPECT_TRUE(f.main.SeenReferenceNone);

    // Window kind: the window's flag only; none: always.
    struct Row {
        // The rows separate the two flags: cgWindow stops for the window's flag but runs with the
        // instance's set, cgNone runs with both set, and cgBusy is shown here in its free case
        // since its refusals were checked above.
        TChildGuard guard;
        bool window, instance, runs;
    } rows[] = {{cgWindow, true, false, false},
                {cgWindow, false, true, true},
                {cgNone, true, true, true},
                {cgBusy, false, false, true}};
    for (const Row& r : rows) {
        w->CHI_Working = r.window;
        MirezaDatas().AppWorking = r.instance;
        int pending = 0, calls = 0;
        // The second callback adds pending instead of 1, which checks the order too. If the
        // command ran before the parameters were set, pending would still be 0 and calls would
        // stay at 0.
        w->Forward(
            r.guard, cmU | cmE, [&] { ++pending; }, [&](TEditorMainForm&) { calls += pending; });
        EXPECT_EQ(calls, r.runs ? 1 : 0) << int(r.guard);
        EXPECT_EQ(pending, r.runs ? 1 : 0) << int(r.guard);
    }
    // The flags are cleared by hand after the last row, which leaves neither set for the fixture's
    // tear-down.
    w->CHI_Working = false;
    MirezaDatas().AppWorking = false;
}

TEST(ChildGuards, SetWorkingSetsBothFlags) {
    Fixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/a.txt"), "abc\r\n");
    // The two flags are checked after each call, because the guards read them separately: setting
    // one without the other would block some commands and let others through.
    w->SetWorking(true);
    EXPECT_TRUE(w->CHI_Working);
    EXPECT_TRUE(MirezaDatas().AppWorking);
    w->SetWorking(false);
    EXPECT_FALSE(w->CHI_Working);
    EXPECT_FALSE(MirezaDatas().AppWorking);
}

TEST(ChildKeyBinding, SelectExtendsAndEnterNeverDoes) {
    Fixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/a.txt"), "abc\r\ndef\r\n");
    TCommonData& c = *w->Common();
    // The caret goes to the end first, so the move up below has room to go. With the mark still
    // off, this move must not create a selection.
    w->CHI_MoveFileEndItemClick();
    EXPECT_EQ(c.C_SelectType, stNone);
    w->CHI_SelectItemClick();
    EXPECT_TRUE(w->ChildMenuItem(QStringLiteral("CHI_SelectItem"))->isChecked());
    // The index is taken before the move so that the checks can tell an extended selection from
    // one that appeared while the caret stood still.
    const int64_t before = c.C_CurCharIndex;
    w->CHI_MoveUpItemClick();
    EXPECT_NE(c.C_SelectType, stNone);
    EXPECT_LT(c.C_CurCharIndex, before);
    // A click on the item through the menu toggles the mark once.
    w->ChildMenuItem(QStringLiteral("CHI_SelectItem"))->trigger();
    // Both the window's flag and the item's mark are read. If the action's own toggling and the
    // handler each flipped the state, they would cancel out and the mark would still be on.
    EXPECT_FALSE(w->SelectChecked);
    EXPECT_FALSE(w->ChildMenuItem(QStringLiteral("CHI_SelectItem"))->isChecked());
    // Enter with the mark on inserts a line break and leaves no selection behind.
    w->CHI_SelectItemClick();
    // The selection is dropped while the mark stays on. Enter then has nothing to replace, so the
    // line count must rise by exactly one.
    c.C_SelectType = stNone;
    const int64_t lines = c.C_LastLine;
    w->CHI_EnterItemClick();
    EXPECT_EQ(c.C_SelectType, stNone);
    EXPECT_EQ(c.C_LastLine, lines + 1);
}

TEST(ChildStrip, PositionText) {
    constexpr int64_t MiB = 1048576;
    struct Row {
        // Read size and offset round down to whole MiB while the file size rounds up: 10.5 MiB
        // shows as 11, MiB - 1 as 0, and 3000 MiB plus one byte as 3,001. Thousands get a comma.
        int64_t read, offset, size;
        const char* text;
    } rows[] = {
        {4 * MiB, 2 * MiB, 10 * MiB + MiB / 2, "4 - 2 / 11 MB"},
        {0, 0, 0, "0 - 0 / 0 MB"},
        {MiB - 1, MiB + 1, MiB, "0 - 1 / 1 MB"},
        {2000 * MiB, 1024 * MiB, 3000 * MiB + 1, "2,000 - 1,024 / 3,001 MB"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(PartFilePosText(r.read, r.offset, r.size), QString::fromUtf8(r.text));
}

TEST(ChildStrip, PartOfAFileShowsTheStrip) {
    Fixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/a.txt"), "abc\r\n");
    // A whole document: no strip.
    EXPECT_FALSE(w->FileBtnsPanel->isVisible());
    const QString original = PathInHome(QStringLiteral("docs/big.txt"));
    // Ten bytes more than 3 MiB make the total round up to 4, so the label can be told apart from
    // one that simply cuts the size off.
    WriteFile(original, QByteArray(3 * 1048576 + 10, 'x'));
    // The window still holds the small document. Setting these fields makes it count as a part,
    // which is enough to check the strip without reading a large file.
    w->ChildPartOriginalFileName = original;
    w->ChildPartReadSize = 2 * 1048576;
    w->ChildPartOffSet = 1048576;
    w->CHI_ShowFileOpeBtnsChecked = true;
    w->SetFileBtns();
    EXPECT_TRUE(w->FileBtnsPanel->isVisible());
    EXPECT_EQ(w->FileBtnsPanel->height(), 63);
    EXPECT_EQ(w->FilePosLabel->text(), QStringLiteral("2 - 1 / 4 MB"));
    // The label row keeps its distance from the panel's lower edge: 63 - 21 puts it at 42, below
    // the buttons. A change of the panel's height has to move the labels with it.
    EXPECT_EQ(w->FilePosLabel->y(), 63 - 21);
    EXPECT_GE(w->FilePosLabel->x(), w->CharCodeLabel->x() + 25);
    EXPECT_GE(w->CaretLabel->x(), w->FilePosLabel->x() + 25);
    for (QPushButton* b : w->FileBtns)
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_EQ(w->FileBtns.size(), 12u);
    w->CHI_ShowFileOpeBtnsChecked = false;
    w->SetFileBtns();
    EXPECT_EQ(w->FileBtnsPanel->height(), 27);
    for (QPushButton* b : w->FileBtns)
        EXPECT_FALSE(b->isVisible());
    // The file is gone: size and offset read as 0.
    QFile::remove(original);
    // The read size of 2 MiB is kept from the window, but the offset shows as 0 although
    // ChildPartOffSet is still 1 MiB. The label does not simply print the field when the original
    // cannot be found.
    w->ShowPartFileLabels();
    EXPECT_EQ(w->FilePosLabel->text(), QStringLiteral("2 - 0 / 0 MB"));
    w->HideFileBtns();
    EXPECT_FALSE(w->FileBtnsPanel->isVisible());
}

TEST(MainCommands, GetEditorsPriority) {
    Fixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/a.txt"), "abc\r\n");
    f.main.FCurrentFocus = 1;
    EXPECT_EQ(f.main.GetEditors(), w->ChildEditor);
    // EditorsType is set by GetEditors as a side result: 1 for a document, 2 for the result list,
    // 3 for the file viewer and 0 for none. It is therefore read after the call it belongs to.
    EXPECT_EQ(f.main.EditorsType, 1);
    // The main window has the focus: no text.
    f.main.FCurrentFocus = 0;
    EXPECT_EQ(f.main.GetEditors(), nullptr);
    EXPECT_EQ(f.main.EditorsType, 0);
    // The result list is showing and focused.
    TDiskSearchLists list;
    // The form is declared after the list it points to, so it is destroyed first and never refers
    // to a dead list.
    TDiskSearchListForm form;
    form.Showing = true;
    form.DiskSearchList = &list;
    // The pointer that was registered before is kept and put back near the end, since the form
    // registered here lives on this function's stack.
    TDiskSearchListForm* const holder = DiskSearchDatas().DiskSearchListForm;
    DiskSearchDatas().DiskSearchListForm = &form;
    f.main.FCurrentFocus = 2;
    EXPECT_EQ(f.main.GetEditors(), &list);
    EXPECT_EQ(f.main.EditorsType, 2);
    // A document window active but the focus on the list: still the list; back on the document.
    f.main.FCurrentFocus = 1;
    EXPECT_EQ(f.main.GetEditors(), w->ChildEditor);
    // No document window open: the list is the text although the main window has the focus.
    f.main.FCurrentFocus = 0;
    // The count is changed by hand while the document window stays open. This imitates a program
    // without documents, and the count is set back to 1 below to show that the list is then no
    // longer chosen.
    MirezaDatas().UseMDIChildCount = 0;
    EXPECT_EQ(f.main.GetEditors(), &list);
    MirezaDatas().UseMDIChildCount = 1;
    EXPECT_EQ(f.main.GetEditors(), nullptr);
    form.Showing = false;
    f.main.FCurrentFocus = 2;
    EXPECT_EQ(f.main.GetEditors(), nullptr);
    // The file viewer showing wins over the list and the document.
    form.Showing = true;
    MirezaDatas().CurrentChildName.clear();
    {
        // The viewer lives in its own block so that its destructor runs before the check after it.
        // Nothing in this test clears the global pointer, so the destructor has to do so.
        TFileViewerForm viewer;
        viewer.Showing = true;
        FileViewerDatas().FileViewerForm = &viewer;
        for (uint8_t focus : {1, 2}) {
            f.main.FCurrentFocus = focus;
            EXPECT_EQ(f.main.GetEditors(), viewer.FileViewer);
            EXPECT_EQ(f.main.EditorsType, 3);
        }
        EXPECT_EQ(f.main.GetCurrentForm(), viewer.FileViewer);
    }
    EXPECT_EQ(FileViewerDatas().FileViewerForm, nullptr);
    // The earlier pointer is restored while the local form still exists; after the function's end
    // it would point to a destroyed object.
    DiskSearchDatas().DiskSearchListForm = holder;
    EXPECT_EQ(f.main.GetMDIChildIndex(w->ChildName), 0);
    // An unknown name gives -1 and not 0, because 0 is the index of the first window, as the line
    // above shows.
    EXPECT_EQ(f.main.GetMDIChildIndex(QStringLiteral("/none.txt")), -1);
    // An index of -1 is accepted and yields the active window, while 0 picks the first one by its
    // position among the tabs.
    EXPECT_EQ(f.main.GetTabOrderForm(-1), f.main.FActiveChild);
    EXPECT_EQ(f.main.GetTabOrderForm(0), w);
}
