// The viewer's items that act through the main window, in the running program: the rack's search
// information applied to the viewer, find next, the hit's highlight, freeze, copy and the moves to its
// ends, each on the viewer's own editor control; and the delimited-text arrangements.
#include "FileViewerF.h"

#include "ClosingFixture.h"
#include "PopupTestUtil.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/store/Search_Datas.h"
#include "search/M_Searchs.h"
#include "shell/Mireza_SmallDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {
// The main window's viewer over a file of ten lines "l0 xyz" ... "l9 xyz", shown and active.
TFileViewerForm* ViewerOver(ClosingFixture& F) {
    const QString file = PathInHome(QStringLiteral("view/search.txt"));
    QByteArray text;
    // Single digits keep the lines equally long: six characters and a break counted as one, so
    // line n starts at index 7 * n. The index checks below rest on this.
    for (int i = 0; i < 10; ++i) text += "l" + QByteArray::number(i) + " xyz\r\n";
    WriteFile(file, text);
    QString line;
    ViewFile(file, ccAuto, -1, 1, 3, 0, &F.main, line);
    QCoreApplication::processEvents();
    // The viewer is not returned by ViewFile; it is taken from the shared viewer record. The
    // callers assert on the null that comes back when none was opened.
    TFileViewerForm* v = FileViewerDatas().FileViewerForm;
    if (!v) return nullptr;
    v->activateWindow();
    (void)QTest::qWaitForWindowActive(v, 2000);
    // Entered directly, since the outcome of the wait above is ignored and the items should not
    // hang on whether the window system activated the window in time.
    FileViewerDatas().ActiveFileViewer = v;
    v->FileViewer->ActiveEditor()->setFocus();
    QCoreApplication::processEvents();
    return v;
}

QAction* Item(TFileViewerForm* V, const char* Name) {
    QAction* a = V->FileViewMenuItem(QString::fromUtf8(Name));
    EXPECT_TRUE(a) << Name;
    return a;
}

bool Enabled(TFileViewerForm* V, const char* Name) {
    // Refreshes the items first, so the answer fits the viewer's present state even right after
    // the caret or the search data was changed directly.
    V->SetMenuItem_Enabled();
    QAction* a = Item(V, Name);
    return a && a->isEnabled();
}

// Builds the record a plain forward search would leave, with the typed word and the word in use
// the same.
TSearchDatas WordData(const QString& Word) {
    TSearchDatas d;
    d.sdOriginalSearchWord = d.sdUseOriginalSearchWord = Word;
    d.sdSearchType = int32_t(TSearchType::stSearch);
    d.sdForwardSearching = true;
    return d;
}
} // namespace

TEST(FileViewerSearch, RackFindNextAndTheHitsItemsActOnTheViewer) {
    ClosingFixture f;
    TFileViewerForm* v = ViewerOver(f);
    ASSERT_TRUE(v);
    // The viewer's live record: the triggers below change it, and the checks read the result
    // through this one reference.
    TCommonData& c = *v->FileViewer->FCommon;

    // Without a search, the items that need one are off; the rack with nothing kept says so.
    for (const char* name : {"FV_FindNextItem", "FV_DoAccentSearchedWordItem", "FV_FreezeHotFoundItem",
                             "FV_CopySearchWordItem", "FV_MoveTopSearchWordItem", "FV_MoveBottomSearchWordItem",
                             "FV_FindNext_PopItem"})
        EXPECT_FALSE(Enabled(v, name)) << name;
    // The rack is shared program state, so it is emptied here instead of trusting what an earlier
    // test left in it.
    SearchState().SearchData_Temp = TSearchDatas();
    // Messages are counted, not read: exactly one more has to be shown by the item, and the count
    // is taken anew before the next one.
    size_t shown = f.responder.Shown.size();
    Item(v, "FV_RackSearchInfoApplyItem")->trigger();
    EXPECT_EQ(f.responder.Shown.size(), shown + 1) << "applying an empty rack says there is nothing to apply";
    shown = f.responder.Shown.size();
    Item(v, "FV_RackSearchInfoSaveItem")->trigger();
    EXPECT_EQ(f.responder.Shown.size(), shown + 1) << "saving without a search says there is nothing to save";

    // The rack's word applied: find next is offered and finds the word from the caret on.
    SearchState().SearchData_Temp = WordData(QStringLiteral("xyz"));
    Item(v, "FV_RackSearchInfoApplyItem")->trigger();
    EXPECT_EQ(c.C_SearchData.sdUseOriginalSearchWord, QStringLiteral("xyz"));
    ASSERT_TRUE(Enabled(v, "FV_FindNextItem"));
    EXPECT_TRUE(Enabled(v, "FV_DoAccentSearchedWordItem"));
    EXPECT_TRUE(Enabled(v, "FV_FindNext_PopItem"));
    v->FileViewer->ActiveCharIndex(7 * 2 + 1); // inside the third line, before its word (a line end is one character)
    Item(v, "FV_FindNextItem")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(c.C_ProperSearched) << "find next found no hit";
    // The third line starts at 14 and its word at 17. The hits at 3 and 10 lie before the caret at
    // 15, so finding 17 shows that the search starts from the caret and not from the top.
    EXPECT_EQ(c.C_ProperSearchedCharIndex, 7 * 2 + 3);
    EXPECT_EQ(c.C_ProperSearchedLen, 3);

    // The hit's items come on and act on the hit.
    for (const char* name : {"FV_FreezeHotFoundItem", "FV_CopySearchWordItem", "FV_MoveTopSearchWordItem",
                             "FV_MoveBottomSearchWordItem"})
        EXPECT_TRUE(Enabled(v, name)) << name;
    // The caret is sent away to 0 first, so that its arrival at the hit can only be the work of
    // the item.
    v->FileViewer->ActiveCharIndex(0);
    Item(v, "FV_MoveTopSearchWordItem")->trigger();
    EXPECT_EQ(c.C_CurCharIndex, 7 * 2 + 3);
    Item(v, "FV_MoveBottomSearchWordItem")->trigger();
    // The bottom of the hit is the position just after its last character: 17 + 3 = 20.
    EXPECT_EQ(c.C_CurCharIndex, 7 * 2 + 6);
    QApplication::clipboard()->clear();
    // The answer is queued before the trigger because the question is asked while the item runs.
    f.responder.Answer({mrYes});
    Item(v, "FV_CopySearchWordItem")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("xyz"));
    // The same command stands in three menus, and all three captions have to change together.
    const auto hotCaptions = [&](const QString& Caption) {
        for (const char* name : {"FV_FreezeHotFoundItem", "FV_SW_FreezeHotFoundItem", "FV_FreezeHotFoundPopItem"})
            EXPECT_EQ(Item(v, name)->text(), Caption) << name;
    };
    f.responder.Answer({mrYes});
    Item(v, "FV_FreezeHotFoundItem")->trigger();
    EXPECT_TRUE(c.C_IsFreezingHotFound);
    hotCaptions(QStringLiteral("ホット検索凍結解除(&E)"));
    EXPECT_EQ(Item(v, "FV_FreezeHotFoundItem")->statusTip(), QStringLiteral("ホット検索凍結解除"));
    f.responder.Answer({mrYes});
    // Frozen through the menu item and released through the pop-up twin, which shows that both
    // turn the same flag over.
    Item(v, "FV_FreezeHotFoundPopItem")->trigger();
    EXPECT_FALSE(c.C_IsFreezingHotFound);
    hotCaptions(QStringLiteral("ホット検索凍結(&E)"));

    // The highlight turns over with its check mark.
    QAction* accent = Item(v, "FV_DoAccentSearchedWordItem");
    v->SetMenuItem_Enabled();
    // The starting value is read and not assumed, so the test holds whichever way the highlight is
    // set at first.
    const bool before = c.C_DoDrawSearchedWord;
    accent->trigger();
    EXPECT_NE(c.C_DoDrawSearchedWord, before);
    // The check mark is compared after a refresh, which brings the item in line with the flag.
    v->SetMenuItem_Enabled();
    EXPECT_EQ(accent->isChecked(), c.C_DoDrawSearchedWord);

    // The viewer's search information goes to the rack.
    SearchState().SearchData_Temp = TSearchDatas();
    // The rack was emptied just before, so the word found in it afterwards must have come from the
    // viewer.
    Item(v, "FV_RackSearchInfoSaveItem")->trigger();
    EXPECT_EQ(SearchState().SearchData_Temp.sdUseOriginalSearchWord, QStringLiteral("xyz"));
    v->close();
}

TEST(FileViewerSearch, ArrangingNeedsTheDelimiterInTheText) {
    ClosingFixture f;
    const struct {
        const char* text;
        const char* item;
        size_t fields; // 0: refused with a message
    } rows[] = {
        {"a,b,c\r\n1,2,3\r\n", "FV_CSV_Arrange_CommaItem", 3},
        {"a\tb\r\n1\t2\r\n", "FV_CSV_Arrange_TabItem", 2},
        {"000\r\n001\r\n", "FV_CSV_Arrange_CommaItem", 0},
        {"000\r\n001\r\n", "FV_CSV_Arrange_TabItem", 0},
        {"000\r\n001\r\n", "FV_CSV_Arrange_SpaceItem", 0},
    };
    // The first two rows contain their delimiter and have to be arranged, giving 3 and 2 fields.
    // The others hold no comma, tab or space, so each arrangement has to be refused.
    for (const auto& r : rows) {
        const QString file = PathInHome(QStringLiteral("view/csv.txt"));
        WriteFile(file, r.text);
        QString line;
        ViewFile(file, ccAuto, -1, 1, 3, 0, &f.main, line);
        QCoreApplication::processEvents();
        // Fetched again for each row, since the viewer of the row before was closed at the end of
        // its round.
        TFileViewerForm* v = FileViewerDatas().FileViewerForm;
        ASSERT_TRUE(v);
        const TCommonData& c = *v->FileViewer->FCommon;
        const size_t shown = f.responder.Shown.size();
        Item(v, r.item)->trigger();
        QCoreApplication::processEvents();
        if (r.fields) {
            EXPECT_TRUE(c.C_CSV_Form) << r.item;
            EXPECT_EQ(c.C_CSV_FieldInfoes.size(), r.fields) << r.item;
            // A successful arrangement must be silent, so the message count stays where it was.
            EXPECT_EQ(f.responder.Shown.size(), shown) << r.item;
        } else {
            EXPECT_FALSE(c.C_CSV_Form) << r.item;
            // Asserted before the text is read; without a new message, LastText would speak of an
            // earlier one.
            ASSERT_EQ(f.responder.Shown.size(), shown + 1) << r.item;
            EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("CSV整列できません"))) << r.item;
        }
        v->close();
        // Lets the closing run its course before the next row writes the same file and opens a
        // viewer again.
        QCoreApplication::processEvents();
    }
}

TEST(FileViewerSearch, ASecondViewersItemsActOnItsOwnText) {
    ClosingFixture f;
    TFileViewerForm* first = ViewerOver(f);
    ASSERT_TRUE(first);
    // A second viewer of its own (as the search-word file's), over another file, active.
    const QString file = PathInHome(QStringLiteral("view/second.txt"));
    WriteFile(file, "abc\r\nabc xyz\r\n");
    // The first viewer is passed to the constructor and again to ViewFileEx, so it has to stay
    // open as long as the second one is in use.
    auto* second = new TFileViewerForm(first);
    second->UseFileViewerForm = second;
    QString line;
    ViewFileEx(second, file, ccAuto, -1, 1, 3, 0, first, QStringLiteral("SecondViewer"), line);
    QCoreApplication::processEvents();
    second->activateWindow();
    // With two viewers open, the test is worth something only if the second is really the active
    // one, so here a missed activation ends it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(second, 2000));
    second->FileViewer->ActiveEditor()->setFocus();
    const TCommonData& mine = *second->FileViewer->FCommon;
    const TCommonData& other = *first->FileViewer->FCommon;

    SearchState().SearchData_Temp = WordData(QStringLiteral("xyz"));
    Item(second, "FV_RackSearchInfoApplyItem")->trigger();
    EXPECT_EQ(mine.C_SearchData.sdUseOriginalSearchWord, QStringLiteral("xyz"));
    EXPECT_TRUE(other.C_SearchData.sdUseOriginalSearchWord.isEmpty());
    second->FileViewer->ActiveCharIndex(0);
    ASSERT_TRUE(Enabled(second, "FV_FindNextItem"));
    Item(second, "FV_FindNextItem")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(mine.C_ProperSearched);
    // "abc" and its break take four characters, and "abc " on the second line four more, so the
    // word starts at 8.
    EXPECT_EQ(mine.C_ProperSearchedCharIndex, 4 + 4);
    // Every line of the first viewer's text contains the word too, so a search that went to the
    // wrong viewer would leave a hit here.
    EXPECT_FALSE(other.C_ProperSearched);
    // The search line shows in the second viewer's own menu bar.
    const auto searchLine = [](TFileViewerForm* V) {
        // A submenu's entry in the bar is its menuAction, so that action's visibility is read and
        // not that of the menu itself, which shows only while open.
        QMenu* dir = V->FileViewMenu->findChild<QMenu*>(QStringLiteral("FV_SearchDirectionItem"));
        return dir && dir->menuAction()->isVisible();
    };
    EXPECT_TRUE(searchLine(second));
    EXPECT_FALSE(searchLine(first));
    second->close();
    first->close();
}

// Freezing the viewer's selection names the new state on its menu item and its pop-up twin.
TEST(FileViewerSearch, FreezingTheSelectionChangesTheViewersCaptions) {
    ClosingFixture f;
    TFileViewerForm* v = ViewerOver(f);
    ASSERT_TRUE(v);
    const TCommonData& c = *v->FileViewer->FCommon;
    Item(v, "FV_SelectAllItem")->trigger();
    // Without a selection the freeze item would be off and the trigger below would do nothing.
    ASSERT_NE(c.C_SelectType, stNone);
    ASSERT_TRUE(Enabled(v, "FV_FreezeSelectionPopItem"));
    f.responder.Answer({mrYes});
    // Frozen through the pop-up twin and released below through the menu item, so both directions
    // and both items are covered by one round.
    Item(v, "FV_FreezeSelectionPopItem")->trigger();
    EXPECT_TRUE(c.C_IsFreezingSelection);
    // The question has to speak of the file being viewed, which tells that the command was aimed
    // at the viewer.
    EXPECT_TRUE(f.responder.LastText().startsWith(QStringLiteral("今見ているファイルの選択状態を凍結")));
    for (const char* name : {"FV_FreezeSelectionItem", "FV_FreezeSelectionPopItem"})
        EXPECT_EQ(Item(v, name)->text(), QStringLiteral("選択凍結解除(&E)")) << name;
    EXPECT_EQ(Item(v, "FV_FreezeSelectionItem")->statusTip(), QStringLiteral("選択凍結解除"));
    f.responder.Answer({mrYes});
    Item(v, "FV_FreezeSelectionItem")->trigger();
    // The same item now undoes the freeze, and both captions have to return to their first
    // wording.
    EXPECT_FALSE(c.C_IsFreezingSelection);
    for (const char* name : {"FV_FreezeSelectionItem", "FV_FreezeSelectionPopItem"})
        EXPECT_EQ(Item(v, name)->text(), QStringLiteral("選択凍結(&E)")) << name;
    v->close();
}

// The help items of the search-direction, search-word and search menus open the topics the document
// window's twins open.
TEST(FileViewerSearch, TheSearchMenusHelpItemsOpenTheirTopics) {
    ClosingFixture f;
    TFileViewerForm* v = ViewerOver(f);
    ASSERT_TRUE(v);
    // Collects the topics that are asked for, so the test can compare numbers.
    HelpTopics help;
    const struct {
        const char* Menu;
        const char* Name;
        const char* Caption;
        int Topic;
    } items[] = {{"FV_SearchDirectionItem", "FV_SD_HelpItem", "ヘルプ(&H)", 30001000},
                 {"FV_SearchWordItem", "FV_SW_HelpItem", "ヘルプ(&H)", 30002000},
                 {"FV_SearchItem", "FV_SearchInfoHelpItem", "検索情報：ヘルプ(&Z)", 30400200}};
    for (const auto& i : items) {
        SCOPED_TRACE(i.Name);
        // Emptied for each item, so the comparison at the end means that exactly one topic was
        // opened by this trigger.
        help.Topics.clear();
        QAction* a = Item(v, i.Name);
        ASSERT_TRUE(a);
        // An item's parent is the menu it was made for, so its object name tells whether the item
        // sits in the expected menu.
        auto* menu = qobject_cast<QMenu*>(a->parent());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(i.Menu));
        EXPECT_EQ(a->text(), QString::fromUtf8(i.Caption));
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_EQ(help.Topics, QList<int>{i.Topic});
    }
}
