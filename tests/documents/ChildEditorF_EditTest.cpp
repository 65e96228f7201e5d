// The editing commands of a document window on real documents typed with real keys: the clipboard
// commands with their channel values and the lock between instances, undo and redo, the delete
// without undo, the line-start commands' selection rule and the write protection.
#include "DocumentWindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <cstdio>
#include <gtest/gtest.h>

#include "editor/view/Editors_Select.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "editor/editing/Editors_BookMark.h"
#include "tools/BookMarkF.h"
#include "tools/WindowsListF.h"
#include "workfolders/WorkFilerF.h"

using testsupport::ChildProcess;

namespace {

// Selects the document's characters from A up to B as a stream (or Kind).
void Select(TChildEditorForm* w, int64_t A, int64_t B, TSelectType Kind = stSerial) {
    SetSelectRange(PaneOf(w), A, B, 0, 0, Kind, true, false);
}

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

} // namespace

// Another running instance that holds the clipboard until it is ended.
MRZA_CHILD_ROLE(clipboard_holder) {
    plat::InstanceChannel channel;
    if (!channel.Listen()) return 2;
    MirezaDatas().AppChannel = &channel;
    RegisOpen();
    if (IsClpbrdUsing(true)) return 3;
    std::printf("held\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

TEST(DocumentEditing, CutWaitsForTheClipboardOfAnotherInstanceAndDeletesOnlyAfterTheCopy) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("ab\ncd"));
    const QString typed = DocText(w);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    {
        ChildProcess peer("clipboard_holder");
        ASSERT_TRUE(peer.WaitForLine("held"));
        Select(w, 0, 2);
        w->CHI_CutItemClick();
        EXPECT_TRUE(f.responder.LastText().startsWith(QStringLiteral("クリップボードは今、"))) << qPrintable(f.responder.LastText());
        EXPECT_EQ(DocText(w), typed);
        EXPECT_EQ(Clipboard(), QStringLiteral("before"));
        EXPECT_FALSE(w->CHI_Working);
        EXPECT_FALSE(MirezaDatas().AppWorking);
        peer.Kill();
    }
    // The holder ended: its hold counts as free, and this instance's own hold ends with the command.
    const size_t shown = f.responder.Shown.size();
    Select(w, 0, 2);
    w->CHI_CutItemClick();
    EXPECT_EQ(f.responder.Shown.size(), shown);
    EXPECT_EQ(Clipboard(), QStringLiteral("ab"));
    EXPECT_EQ(DocText(w), typed.mid(2));
    EXPECT_EQ(RegisRead_ClpbrdUsing(), 0u);
}

TEST(DocumentEditing, CopyAndPasteConvertLineEndsByTheWindowsMethods) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("ab\ncd"));
    ASSERT_EQ(DocText(w), QStringLiteral("ab") + QChar(0x7F) + QStringLiteral("cd"));
    Select(w, 0, 5);
    w->CHI_CopyItemClick();
    EXPECT_EQ(Clipboard(), QStringLiteral("ab\r\ncd"));
    w->LineEndCodeSetMethod[0] = 7; // copy as LF
    w->CHI_CopyMoreItemClick();
    EXPECT_EQ(Clipboard(), QStringLiteral("ab\r\ncdab\ncd"));

    // A paste of CR LF text under each stream method of the clipboard.
    struct Row {
        uint8_t method;
        QString stored;
    } rows[] = {
        {1, QStringLiteral("x") + QChar(0x7F) + QStringLiteral("y")}, // kept as it is
        {5, QStringLiteral("x") + QChar(0x7F) + QStringLiteral("y")},
        {6, QStringLiteral("x\ry")},
        {7, QStringLiteral("x\ny")},
        {99, QStringLiteral("x") + QChar(0x7F) + QStringLiteral("y")}, // damaged: kept
    };
    for (const Row& r : rows) {
        TChildEditorForm* p = f.Open(QStringLiteral("docs/p%1.txt").arg(r.method));
        ASSERT_NE(p, nullptr);
        QGuiApplication::clipboard()->setText(QStringLiteral("x\r\ny"));
        p->LineEndCodeSetMethod[2] = r.method;
        p->CHI_SerialPasteItemClick();
        EXPECT_EQ(DocText(p), r.stored) << int(r.method);
        EXPECT_TRUE(p->Common()->C_DoChange_CRLF_Set.Empty()) << int(r.method);
        EXPECT_FALSE(EditorsDatas().TextPasting);
    }
}

TEST(DocumentEditing, BoxCopyResolvesTheBoxMethod) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc\ndef"));
    Select(w, 1, 7, stBox);
    ASSERT_TRUE(w->IsBoxSelecting());
    w->LineEndCodeSetMethod[1] = 4; // LF
    w->CHI_CopyItemClick();
    EXPECT_EQ(RegisRead_LineEndCodeSet_WorkFiles(QStringLiteral("Clipboard_CopyBox"), -9), int32_t(leLF));
}

TEST(DocumentEditing, UndoRedoAndTheHeldKey) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc"));
    w->CHI_UndoItemClick();
    const QString undone = DocText(w);
    EXPECT_NE(undone, QStringLiteral("abc"));
    EXPECT_EQ(ShellDatas().RepeatCommandState, 1);
    w->CHI_RedoItemClick();
    EXPECT_EQ(DocText(w), QStringLiteral("abc"));
    EXPECT_EQ(ShellDatas().RepeatCommandState, 2);
    // Nothing more to redo: a beep and no change.
    w->CHI_RedoItemClick();
    EXPECT_EQ(DocText(w), QStringLiteral("abc"));
    // A busy instance refuses the first undo, but not the repetitions of a held key.
    MirezaDatas().AppWorking = true;
    ShellDatas().RepeatCommandState = 0;
    w->CHI_UndoItemClick();
    EXPECT_EQ(DocText(w), QStringLiteral("abc"));
    ShellDatas().RepeatCommandState = 1;
    w->CHI_UndoItemClick();
    EXPECT_EQ(DocText(w), undone);
    MirezaDatas().AppWorking = false;
    EXPECT_FALSE(w->Undo_Redoing);
    EXPECT_FALSE(MirezaDatas().UndoOrFindNextRunning);
}

TEST(DocumentEditing, DeleteWithoutUndoAsksFirst) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/del.txt"));
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abcd"));
    // No: nothing is deleted.
    Select(w, 1, 3);
    f.responder.Answer({mrNo});
    w->CHI_DeleteCanNotUndoItemClick();
    EXPECT_TRUE(f.responder.LastText().startsWith(QStringLiteral("削除A:\r\n")));
    EXPECT_TRUE(f.responder.LastText().endsWith(QStringLiteral("それでも、実行しますか？")));
    EXPECT_EQ(f.responder.Shown.back().DefaultButton, mbNo);
    EXPECT_EQ(DocText(w), QStringLiteral("abcd"));
    // Yes, asked once: the selection goes, nothing can be undone.
    Select(w, 1, 3);
    f.responder.Answer({mrYes});
    const size_t asked = f.responder.Shown.size();
    w->CHI_DeleteCanNotUndoItemClick();
    EXPECT_EQ(f.responder.Shown.size(), asked + 1);
    EXPECT_EQ(DocText(w), QStringLiteral("ad"));
    EXPECT_FALSE(EditorsDatas().DeleteWithoutUndo);
    EXPECT_FALSE(w->ChildEditor->CanUndo);
    // Without a selection both items delete the character at the caret, with undo, unasked.
    const size_t shown = f.responder.Shown.size();
    QTest::keyClick(PaneOf(w), Qt::Key_Home);
    w->CHI_DeleteCanNotUndoItemClick();
    EXPECT_EQ(DocText(w), QStringLiteral("d"));
    EXPECT_EQ(f.responder.Shown.size(), shown);
    EXPECT_TRUE(w->ChildEditor->CanUndo);
    EXPECT_FALSE(w->CHI_Working);
}

TEST(DocumentEditing, LineStartCommandsNeedWholeLines) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/lines.txt"));
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("ab\ncd"));
    const QString typed = DocText(w);
    Select(w, 1, 5);
    w->CHI_InsertTabToLineTopItemClick();
    EXPECT_EQ(DocText(w), typed);
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("範囲選択は\r\n  1. 行選択\r\n  2. すべて選択\r\n")));
    // The whole text selected as a stream is accepted.
    Select(w, 0, 5);
    w->CHI_InsertTabToLineTopItemClick();
    EXPECT_EQ(DocText(w), QStringLiteral("\tab") + QChar(0x7F) + QStringLiteral("\tcd"));
    // A word-wrapped document refuses with its own box.
    w->Common()->C_WordWrap = true;
    Select(w, 0, 7);
    w->CHI_DeleteTabFromLineTopItemClick();
    EXPECT_TRUE(f.responder.LastText().endsWith(QStringLiteral("ワードラップしているテキストに対しては実行できません。")));
    EXPECT_EQ(DocText(w), QStringLiteral("\tab") + QChar(0x7F) + QStringLiteral("\tcd"));
}

TEST(DocumentEditing, WriteProtectionSwitchesUnlessTheSelectionIsFrozen) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/ro.txt"));
    ASSERT_NE(w, nullptr);
    TCommonData& c = *w->Common();
    f.responder.Answer({mrYes});
    w->CHI_ReadOnlyItemClick();
    EXPECT_TRUE(c.C_ReadOnly);
    EXPECT_TRUE(c.C_IsReadOnly);
    Type(w, QStringLiteral("x"));
    EXPECT_EQ(DocText(w), QString());
    // Frozen: the box tells why, nothing changes.
    c.C_IsFreezingSelection = true;
    w->CHI_ReadOnlyItemClick();
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("はただいま選択凍結されています。")));
    EXPECT_TRUE(c.C_IsReadOnly);
    c.C_IsFreezingSelection = false;
    f.responder.Answer({mrNo});
    w->CHI_ReadOnlyItemClick();
    EXPECT_TRUE(c.C_IsReadOnly);
    f.responder.Answer({mrYes});
    w->CHI_ReadOnlyItemClick();
    EXPECT_FALSE(c.C_IsReadOnly);
    EXPECT_FALSE(w->CHI_Working);
}

TEST(DocumentEditing, TheWriteProtectionMarkFollowsInTheWindowListAndTheFilePanel) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/mark.txt"));
    ASSERT_NE(w, nullptr);
    f.main.WindowsListItemClick();
    f.main.ShowWorkFilerForm();
    TWindowsListForm* list = WindowsListDatas().WindowsListForm;
    TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    ASSERT_TRUE(list && panel);
    const auto marks = [&] {
        const int32_t listRow = list->GetWindowsListIndex(w->ChildName);
        const int32_t panelRow = panel->GetWorkFileListIndex(w->ChildName);
        return (listRow < 0 ? QStringLiteral("-") : list->Cell(listRow, TWindowsListForm::wfReadOnly)) + u'|' +
               (panelRow < 0 ? QStringLiteral("-") : panel->Cell(panelRow, TWorkFilerForm::kReadOnlyCol));
    };
    ASSERT_EQ(marks(), QStringLiteral("|"));
    for (const char* expected : {"×|×", "|"}) {
        f.responder.Answer({mrYes});
        w->CHI_ReadOnlyItemClick();
        EXPECT_EQ(marks(), QString::fromUtf8(expected));
    }
    list->hide();
    panel->hide();
}

TEST(DocumentEditing, ANewEmptyDocumentKeepsEveryTypedCharacter) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.OpenNew();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc"));
    EXPECT_EQ(DocText(w), QStringLiteral("abc"));
    EXPECT_EQ(w->Common()->C_CurCharX, 3);
    EXPECT_EQ(w->Common()->C_CurCharY, 0);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本"));
    QCoreApplication::sendEvent(PaneOf(w), &commit);
    EXPECT_EQ(DocText(w), QStringLiteral("abc日本"));
    EXPECT_EQ(w->Common()->C_CurCharX, 5);
}

TEST(DocumentEditing, ANewEmptyDocumentTakesJapaneseFromTheInputMethodFirst) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.OpenNew();
    ASSERT_NE(w, nullptr);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("漢字"));
    QCoreApplication::sendEvent(PaneOf(w), &commit);
    EXPECT_EQ(DocText(w), QStringLiteral("漢字"));
    EXPECT_EQ(w->Common()->C_CurCharX, 2);
}

// A bookmark stands on a character: typing over that character, deleting it or backspacing over it
// takes the bookmark out of the document and its row out of the bookmark window, and one undo brings
// both the character and the bookmark back. A bookmark on the next character stays (and moves with
// a deletion).
TEST(DocumentEditing, TheBookmarkOfATypedOverOrDeletedCharacterGoesAndUndoBringsItBack) {
    struct Case {
        const char* name;
        int caret;      // the caret column before the key
        bool overwrite; // typing over instead of inserting
        Qt::Key key;    // Qt::Key_unknown: type "X"
        const char16_t* text;
        int64_t kept;   // where the bookmark of "c" stands afterwards
    };
    const Case cases[] = {
        {"typed over", 1, true, Qt::Key_unknown, u"aXc", 2},
        {"deleted", 1, false, Qt::Key_Delete, u"ac", 1},
        {"backspaced", 2, false, Qt::Key_Backspace, u"ac", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DocumentWindowFixture f;
        TChildEditorForm* w = f.Open();
        ASSERT_NE(w, nullptr);
        TBookMarkForm* marks = BookMarkWindow();
        ASSERT_NE(marks, nullptr);
        TCommonData& c = *w->Common();
        Type(w, QStringLiteral("abc"));
        for (int i = 0; i < 2; ++i) QTest::keyClick(PaneOf(w), Qt::Key_Left); // on "b"
        w->ChildEditor->AddBookMark(QStringLiteral("id-b"), QStringLiteral("b"));
        QTest::keyClick(PaneOf(w), Qt::Key_Right); // on "c"
        w->ChildEditor->AddBookMark(QStringLiteral("id-c"), QStringLiteral("c"));
        ASSERT_EQ(c.C_BookMarkCount, 2);
        ASSERT_EQ(marks->RowCount(), 2);
        QTest::keyClick(PaneOf(w), Qt::Key_Home);
        for (int i = 0; i < k.caret; ++i) QTest::keyClick(PaneOf(w), Qt::Key_Right);
        c.C_InsertKey = !k.overwrite;
        w->BookMarkInfoChanged = false;
        if (k.key == Qt::Key_unknown)
            QTest::keyClicks(PaneOf(w), QStringLiteral("X"));
        else
            QTest::keyClick(PaneOf(w), k.key);
        EXPECT_EQ(DocText(w), QString::fromUtf16(k.text));
        ASSERT_EQ(c.C_BookMarkCount, 1);
        EXPECT_EQ(c.C_BookMarkNames[0], QStringLiteral("c"));
        EXPECT_EQ(c.C_BookMarkPoses[0], k.kept);
        EXPECT_EQ(marks->RowCount(), 1);
        EXPECT_LT(marks->GetBookMarkListViewIndex(QStringLiteral("b"), w->ChildName), 0);
        EXPECT_TRUE(w->BookMarkInfoChanged); // the bookmark file is written anew
        c.C_InsertKey = true;
        w->CHI_UndoItemClick();
        EXPECT_EQ(DocText(w), QStringLiteral("abc"));
        ASSERT_EQ(c.C_BookMarkCount, 2);
        EXPECT_EQ(GetBookMarkIndex(PaneOf(w), QStringLiteral("id-b"), QStringLiteral("b")), 1);
        EXPECT_EQ(c.C_BookMarkPoses[1], 1);
    }
}
