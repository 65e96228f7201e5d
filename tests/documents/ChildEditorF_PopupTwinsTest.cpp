// The pop-up's twins of the menu's commands, picked with real clicks in a right click's group and in
// its sub-menus: the transfer-method dialogs, the line commands, cutting the selection into the work
// file and pasting it back, the searches, the highlight switch, and the open dialog on the document's
// folder.
#include "MenuClicks.h"

#include <QFile>
#include <gtest/gtest.h>

#include "editor/view/Editors_Select.h"
#include "search/dialogs/SearchF.h"

TEST(DocumentPopupTwins, TheEditingGroupOpensEachTransferMethodDialog) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* Item;
        const char* Title;
    } rows[] = {{"CHI_LineEndCodeSetMethodPopItem", "改行コード変換方法"},
                {"CHI_CR_LF_MethodPopItem", "[CR-LF] 変換方法"},
                {"CHI_CtrlCodeEditMethodPopItem", "制御コード編集方法"}};
    for (const auto& r : rows) {
        ModalCloser closer;
        ASSERT_TRUE(ClickPopupItem(w, pgEdit, r.Item)) << r.Item;
        EXPECT_TRUE(closer.Title.endsWith(QString::fromUtf8(r.Title))) << closer.Title.toStdString();
    }
    EXPECT_FALSE(w->CHI_Working);
}

TEST(DocumentPopupTwins, LineCommandsAndTheWorkFileRoundTripFromThePopup) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("ab\ncd"));
    const QString typed = DocText(w);
    ASSERT_EQ(typed.size(), 5);
    const QString eol = typed.mid(2, 1);

    // The line commands sit in the editing group's "その他", as in the menu.
    QTest::keyClick(PaneOf(w), Qt::Key_Home, Qt::ControlModifier);
    ASSERT_TRUE(ClickPopupPath(w, pgEdit, {"CHI_EditOtherPopItem", "CHI_DoubleLinePopItem"}));
    EXPECT_EQ(DocText(w), QStringLiteral("ab") + eol + typed);
    ASSERT_TRUE(ClickPopupPath(w, pgEdit, {"CHI_EditOtherPopItem", "CHI_DeleteLinePopItem"}));
    EXPECT_EQ(DocText(w), typed);

    // Without a selection nothing can be cut, and before anything reached the work file nothing pasted.
    w->Common()->C_SelectType = stNone;
    EXPECT_FALSE(ClickPopupPath(w, pgSelect, {"CHI_Sel_WorkFilePopItem", "CHI_Sel_CutWorkFileSelPopItem"}));
    EXPECT_FALSE(ClickPopupPath(w, pgEdit, {"CHI_WorkFilePopItem", "CHI_PasteSerialFromWorkFilePopItem"}));

    // The selection group cuts into the document's work file; the editing group pastes it back.
    SetSelectRange(PaneOf(w), 0, 2, 0, 0, stSerial, true, false);
    ASSERT_TRUE(ClickPopupPath(w, pgSelect, {"CHI_Sel_WorkFilePopItem", "CHI_Sel_CutWorkFileSelPopItem"}));
    EXPECT_EQ(DocText(w), typed.mid(2));
    const QString workFile = w->Common()->C_WorkFileName;
    ASSERT_FALSE(workFile.isEmpty());
    EXPECT_GT(QFile(workFile).size(), 0);
    ASSERT_TRUE(ClickPopupPath(w, pgEdit, {"CHI_WorkFilePopItem", "CHI_PasteSerialFromWorkFilePopItem"}));
    EXPECT_EQ(DocText(w), typed);
    EXPECT_FALSE(w->CHI_Working);
    EXPECT_FALSE(MirezaDatas().AppWorking);
}

TEST(DocumentPopupTwins, TheSearchGroupsHighlightSwitchFollowsAndTurnsTheDocumentsSetting) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    TCommonData& c = *w->Common();
    // Without a search word there is nothing to highlight.
    c.C_SearchWord1.clear();
    EXPECT_FALSE(ClickPopupItem(w, pgSearch, "CHI_DoAccentSearchedWordPopItem"));
    c.C_SearchWord1 = QStringLiteral("ab");
    c.C_CanDrawSearchedWord = true;
    c.C_DoDrawSearchedWord = false;
    ASSERT_TRUE(ClickPopupItem(w, pgSearch, "CHI_DoAccentSearchedWordPopItem"));
    EXPECT_TRUE(c.C_DoDrawSearchedWord);
    // The next pop-up shows the switch on, and the menu's item agrees.
    w->ShowPopupGroup(pgSearch);
    w->ChildPopupMenu->popup(w->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->ChildPopupMenu));
    EXPECT_TRUE(w->ChildMenuItem(QStringLiteral("CHI_DoAccentSearchedWordPopItem"))->isChecked());
    EXPECT_TRUE(w->ChildMenuItem(QStringLiteral("CHI_DoAccentSearchedWordItem"))->isChecked());
    w->ChildPopupMenu->close();
    ASSERT_TRUE(ClickPopupItem(w, pgSearch, "CHI_DoAccentSearchedWordPopItem"));
    EXPECT_FALSE(c.C_DoDrawSearchedWord);
}

TEST(DocumentPopupTwins, TheWindowGroupOpensFilesOfTheDocumentsFolder) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    for (const char* item : {"CHI_OpenFileActiveDir_AllPopItem", "CHI_OpenFileActiveDir_ExtPopItem"}) {
        ModalCloser closer;
        ASSERT_TRUE(ClickPopupItem(w, pgWindow, item)) << item;
        EXPECT_FALSE(closer.Title.isEmpty()) << item;
        EXPECT_FALSE(w->CHI_Working) << item;
    }
}

TEST(DocumentPopupTwins, TheSelectionSearchesAndTheSearchGroupSearchesFiles) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("ab"));
    SetSelectRange(PaneOf(w), 0, 2, 0, 0, stSerial, true, false);
    ASSERT_TRUE(ClickPopupItem(w, pgSelect, "CHI_Sel_FindPopItem"));
    QCoreApplication::processEvents();
    TSearchForm* search = ExistsSearchForm(QStringLiteral("SearchForm"));
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(SearchFormDatas().LastSearchMenu, 1);
    search->close();
    QCoreApplication::processEvents();
    {
        ModalCloser closer;
        ASSERT_TRUE(ClickPopupItem(w, pgSearch, "CHI_DiskFindPopItem"));
    }
    EXPECT_EQ(SearchFormDatas().LastSearchMenu, 3);
    if (TSearchForm* disk = ExistsSearchForm(QStringLiteral("SearchForm"))) disk->close();
    QCoreApplication::processEvents();
}
