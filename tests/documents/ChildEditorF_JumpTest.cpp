// The document window's caret, saved-position, freeze, clipboard-erase and word-wrap commands on
// real typed documents, with the questions answered by script.
#include "DocumentWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

#include "editor/view/Editors_Select.h"
#include "foundation/M_Msgs.h"
#include "search/M_Searchs.h"
#include "settings/CommonOptionF.h"

using testsupport::ChildProcess;

namespace {

void Select(TChildEditorForm* w, int64_t A, int64_t B, TSelectType Kind = stSerial) {
    SetSelectRange(PaneOf(w), A, B, 0, 0, Kind, true, false);
}

} // namespace

TEST(DocumentJumps, FileEndsAndTheSavedPositionWithItsLimits) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("ab\ncd"));
    TCommonData& c = *w->Common();
    w->ChildMenuItem(QStringLiteral("CHI_FileTopItem"))->trigger();
    EXPECT_EQ(c.C_CurCharIndex, 0);
    w->CHI_FileEndItemClick();
    const int64_t end = c.C_CurCharIndex;
    EXPECT_EQ(end, 5);
    EXPECT_FALSE(w->CHI_Working);
    EXPECT_FALSE(MirezaDatas().AppWorking);

    // Nothing saved yet.
    w->CHI_JumpSavePosItemClick();
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("「現在位置」は保存されていません。"));

    // Three columns past the end of the last line: the line end is kept, not beyond it.
    c.C_CurCharIndex = end + 3;
    c.C_CurOverCharX = 3;
    f.responder.Answer({mrYes});
    w->CHI_SaveCurrentPosItemClick();
    EXPECT_EQ(c.C_SaveCharIndex, end);
    // A caret beyond the last character is refused and the saved position stays.
    c.C_CurOverCharX = 0;
    c.C_CurCharIndex = c.C_LastCharIndex + 1;
    f.responder.Answer({mrYes});
    w->CHI_SaveCurrentPosItemClick();
    EXPECT_TRUE(f.responder.LastText().startsWith(QStringLiteral("「現在位置」はファイル最後の位置を超えていますので、")));
    EXPECT_EQ(c.C_SaveCharIndex, end);
    // Declined: nothing saved.
    c.C_CurCharIndex = end;
    w->CHI_FileTopItemClick();
    f.responder.Answer({mrNo});
    w->CHI_SaveCurrentPosItemClick();
    EXPECT_EQ(c.C_SaveCharIndex, end);

    // The jump back from the top.
    w->CHI_JumpSavePosItemClick();
    EXPECT_EQ(c.C_CurCharIndex, end);

    // The text shortened below the saved position: both positions are told.
    QTest::keyClick(PaneOf(w), Qt::Key_Backspace);
    QTest::keyClick(PaneOf(w), Qt::Key_Backspace);
    ASSERT_EQ(DocText(w), QStringLiteral("ab") + QChar(0x7F));
    const int64_t last = c.C_LastCharIndex;
    ASSERT_LT(last, end);
    w->CHI_JumpSavePosItemClick();
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("保存されている「現在位置」は 5 です。\r\nこれはファイル最後の位置 ") +
                                          QString::number(last) + QStringLiteral(" を超えています。"));
    c.C_SaveCharIndex = 1234567;
    w->CHI_JumpSavePosItemClick();
    EXPECT_TRUE(f.responder.LastText().startsWith(QStringLiteral("保存されている「現在位置」は 1,234,567 です。")));

    // Select all from the menu, then a typed character takes the whole text's place.
    w->ChildMenuItem(QStringLiteral("CHI_SelectAllItem"))->trigger();
    EXPECT_NE(c.C_SelectType, stNone);
    Type(w, QStringLiteral("z"));
    EXPECT_EQ(DocText(w), QStringLiteral("z"));
}

TEST(DocumentJumps, FreezingMakesTheDocumentReadOnlyAndReleasingRestoresTheEarlierState) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc"));
    TCommonData& c = *w->Common();
    // Nothing selected: told, nothing frozen.
    w->CHI_FreezeSelectionItemClick();
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("アクティブファイルは選択されていません。"));
    EXPECT_FALSE(c.C_IsFreezingSelection);

    struct Case {
        bool readOnlyBefore;
    };
    for (const Case& k : {Case{false}, Case{true}}) {
        SCOPED_TRACE(k.readOnlyBefore);
        if (k.readOnlyBefore) {
            f.responder.Answer({mrYes});
            w->CHI_ReadOnlyItemClick();
            ASSERT_TRUE(c.C_IsReadOnly);
        }
        Select(w, 0, 2, stBox);
        f.responder.Answer({mrNo});
        w->CHI_FreezeSelectionItemClick();
        EXPECT_FALSE(c.C_IsFreezingSelection);
        EXPECT_EQ(c.C_IsReadOnly, k.readOnlyBefore);
        f.responder.Answer({mrYes});
        w->CHI_FreezeSelectionItemClick();
        EXPECT_TRUE(f.responder.LastText().endsWith(QStringLiteral("の選択状態を凍結しますか？")));
        EXPECT_TRUE(c.C_IsFreezingSelection);
        EXPECT_TRUE(c.C_IsReadOnly);
        EXPECT_EQ(w->ChildMenuItem(QStringLiteral("CHI_FreezeSelectionItem"))->text(), QStringLiteral("選択凍結解除(&E)"));
        Type(w, QStringLiteral("x"));
        EXPECT_EQ(DocText(w), QStringLiteral("abc"));
        f.responder.Answer({mrYes});
        w->CHI_FreezeSelectionItemClick();
        EXPECT_TRUE(f.responder.LastText().endsWith(QStringLiteral("の選択凍結を解除しますか？")));
        EXPECT_FALSE(c.C_IsFreezingSelection);
        EXPECT_EQ(c.C_IsReadOnly, k.readOnlyBefore);
        EXPECT_EQ(w->ChildMenuItem(QStringLiteral("CHI_FreezeSelectionItem"))->text(), QStringLiteral("選択凍結(&E)"));
    }
}

TEST(DocumentJumps, ErasingTheClipboardAsksAndWaitsForAnotherInstancesHold) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    {
        // The holder role of the clipboard tests of this program.
        ChildProcess peer("clipboard_holder");
        ASSERT_TRUE(peer.WaitForLine("held"));
        w->CHI_EraseClipboardTextItemClick();
        EXPECT_TRUE(f.responder.LastText().startsWith(QStringLiteral("クリップボードは今、")));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        peer.Kill();
    }
    f.responder.Answer({mrNo});
    w->CHI_EraseClipboardTextItemClick();
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("クリップボードのテキストを削除しますか？"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    f.responder.Answer({mrYes});
    w->CHI_EraseClipboardTextItemClick();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    EXPECT_FALSE(f.main.HasText);
    EXPECT_EQ(RegisRead_ClpbrdUsing(), 0u);
}

TEST(DocumentJumps, WordWrapAsksForLargeDocumentsByTheOptionsLimits) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc"));
    TCommonData& c = *w->Common();
    TCommonOptionForm& o = *CommonOptionForm();
    ASSERT_FALSE(c.C_ShowOption.Contains(soWordWrap));
    const int64_t lastChar = c.C_LastCharIndex, lastY = c.C_LastReturnCharY;

    struct Row {
        bool charDo;
        int32_t charLimit;
        bool lineDo;
        int32_t lineLimit;
        int64_t lastChar, lastY;
        bool asks, large;
    };
    const Row rows[] = {
        {true, 0, false, 1000, 3, 0, true, false},                 // a limit of 0 always asks
        {true, 1000, true, 1000, 3, 0, false, false},              // small: no question
        {false, 0, true, 100, 10, 1500000, true, true},            // 1,500,000 lines over one million
        {false, 0, true, 100, 10, 1000000, false, false},          // at the limit: no question
        {true, 1, false, 0, 1000001, 0, true, false},              // over one million characters
        {true, 3000, false, 0, 200000000, 0, false, false},        // the product is 64-bit
        {true, 100, false, 0, 100000001, 0, true, true},           // large by characters
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lastChar);
        SCOPED_TRACE(r.lastY);
        o.FWordWrap_Confirm_CharCount_Do = r.charDo;
        o.FWordWrap_Confirm_CharCount = r.charLimit;
        o.FWordWrap_Confirm_ReturnCount_Do = r.lineDo;
        o.FWordWrap_Confirm_ReturnCount = r.lineLimit;
        EXPECT_EQ(WordWrapNeedsQuestion(o, r.lastChar, r.lastY), r.asks);
        if (!r.asks) continue;
        // The question, declined: the document's counts are shown and nothing is wrapped.
        c.C_LastCharIndex = r.lastChar;
        c.C_LastReturnCharY = r.lastY;
        f.responder.Answer({mrNo});
        w->CHI_WordWrapFixedWidth_ItemClick();
        c.C_LastCharIndex = lastChar;
        c.C_LastReturnCharY = lastY;
        const QString text = f.responder.LastText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("指定幅で折り返し（ワードラップ）：\r\n\r\n"))) << qPrintable(text);
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n実行しますか ?")) ||
                    text.endsWith(QStringLiteral("時間がかかります。\r\n実行しますか ?")));
        EXPECT_EQ(text.contains(QStringLiteral("大きいファイルです。ワードラップには時間がかかります。\r\n")), r.large);
        EXPECT_FALSE(c.C_ShowOption.Contains(soWordWrap));
        if (r.lastY == 1500000) {
            EXPECT_TRUE(text.contains(QStringLiteral("\r\n　文字数： 11 個\r\n　改行数： 1,500,001 行\r\n\r\n")));
        }
    }

    // Releasing a wrap that is off asks nothing and does nothing.
    o.FWordWrap_Confirm_CharCount_Do = true;
    o.FWordWrap_Confirm_CharCount = 0;
    size_t shown = f.responder.Shown.size();
    w->CHI_WordWrapRelease_ItemClick();
    EXPECT_EQ(f.responder.Shown.size(), shown);
    // A small document under the designed limits wraps at once; the same width again changes nothing.
    o.FWordWrap_Confirm_CharCount_Do = o.FWordWrap_Confirm_ReturnCount_Do = true;
    o.FWordWrap_Confirm_CharCount = o.FWordWrap_Confirm_ReturnCount = 1000;
    w->CHI_WordWrapFixedWidth_ItemClick();
    EXPECT_EQ(f.responder.Shown.size(), shown);
    EXPECT_TRUE(c.C_ShowOption.Contains(soWordWrap));
    EXPECT_EQ(c.C_WordWrapLength, c.C_WordWrapLength_Fix);
    w->CHI_WordWrapFixedWidth_ItemClick();
    EXPECT_EQ(f.responder.Shown.size(), shown);
    // With a limit of 0 the release asks first.
    o.FWordWrap_Confirm_ReturnCount = 0;
    f.responder.Answer({mrYes});
    w->CHI_WordWrapRelease_ItemClick();
    EXPECT_TRUE(f.responder.LastText().startsWith(QStringLiteral("折り返し（ワードラップ）解除：")));
    EXPECT_FALSE(c.C_ShowOption.Contains(soWordWrap));
    EXPECT_EQ(DocText(w), QStringLiteral("abc"));
    EXPECT_FALSE(w->CHI_Working);
}

TEST(DocumentJumps, TheSearchMenuSelectsMovesToAndFreezesTheLastHit) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abcdefghij"));
    TCommonData& c = *w->Common();
    TSearch search;
    c.C_SearchObject = &search;
    const auto click = [w](const char* Name) {
        QAction* a = w->ChildMenuItem(QString::fromUtf8(Name));
        ASSERT_NE(a, nullptr) << Name;
        a->trigger();
        QCoreApplication::processEvents();
    };
    // No hit yet: told so, nothing selected.
    click("CHI_SelectSearchWordItem");
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("検索メニューの実行により取得した検索文字列はありません。"));
    EXPECT_EQ(c.C_SelectType, stNone);

    // The hot hit frozen and released again.
    c.C_ProperSearched = true;
    c.C_ProperSearchedCharIndex = 2;
    c.C_ProperSearchedLen = 3;
    f.responder.Answer({mrYes});
    click("CHI_FreezeHotFoundItem");
    EXPECT_TRUE(c.C_IsFreezingHotFound);
    EXPECT_TRUE(c.C_IsReadOnly);
    EXPECT_EQ(w->ChildMenuItem(QStringLiteral("CHI_FreezeHotFoundItem"))->text(), QStringLiteral("ホット検索凍結解除(&E)"));
    f.responder.Answer({mrYes});
    click("CHI_FreezeHotFoundItem");
    EXPECT_FALSE(c.C_IsFreezingHotFound);
    EXPECT_FALSE(c.C_IsReadOnly);

    // The hit selected, then the caret to its end and its start.
    click("CHI_SelectSearchWordItem");
    EXPECT_EQ(c.C_SelectType, stSerial);
    EXPECT_TRUE(c.C_SearchedWordSelected);
    EXPECT_EQ(c.C_SearchedWordCharIndex, 2);
    EXPECT_EQ(c.C_SearchedWordLen, 3);
    click("CHI_MoveBottomSearchWordItem");
    EXPECT_EQ(c.C_CurCharIndex, 5);
    click("CHI_MoveTopSearchWordItem");
    EXPECT_EQ(c.C_CurCharIndex, 2);
    EXPECT_FALSE(w->ChildMenuItem(QStringLiteral("CHI_MoveTopReplaceWordItem"))->isVisible());
    c.C_SearchObject = nullptr;
}

// Ctrl+End from the fourth row of a pane that shows a part of a long document puts the caret after
// the document's last character in one press, Ctrl+Home from there before the first one, and what is
// typed then goes onto the last line.
TEST(DocumentJumps, CtrlEndReachesTheEndInOnePressWhenThePaneScrolls) {
    DocumentWindowFixture f;
    QString text;
    for (int i = 1; i <= 100; ++i) text += QStringLiteral("line %1").arg(i) + (i < 100 ? QStringLiteral("\n") : QString());
    const QString file = testsupport::PathInHome(QStringLiteral("docs/long.txt"));
    testsupport::WriteFile(file, text.toUtf8());
    f.main.OpenFile(file, file);
    TChildEditorForm* w = f.main.ActiveChildForm();
    ASSERT_TRUE(w && w->ChildName == file && w->DocumentLoaded);
    TCustomEditor* pane = PaneOf(w);
    pane->setFocus();
    TCommonData& c = *w->Common();
    ASSERT_LT(pane->FVisibleLastLine, 50);
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(pane, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(c.C_CurCharIndex, 0) << round;
        EXPECT_EQ(pane->FVisibleFirstLine, 0) << round;
        QTest::keyClick(pane, Qt::Key_Down);
        QTest::keyClick(pane, Qt::Key_Down);
        QTest::keyClick(pane, Qt::Key_Down);
        ASSERT_EQ(c.C_CurCharY, 3) << round;
        QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(c.C_CurCharY, 99) << round;
        EXPECT_EQ(c.C_CurCharX, 8) << round;
        EXPECT_LE(pane->FVisibleFirstLine, 99);
        EXPECT_GE(pane->FVisibleLastLine, 99);
    }
    QTest::keyClicks(pane, QStringLiteral("x"));
    EXPECT_EQ(DocText(w), text + u'x');
}
