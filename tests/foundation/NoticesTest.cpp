/*
 * Pins the wording and answers of the notice and question functions, and the results of three
 * helpers: encoding detection, delimiter parsing and control-character display. A
 * ScriptedResponder on the stack stands in for the user: messages raised while it lives collect in
 * Shown, and LastText gives the newest. Questions return their default button unless Answer has
 * set another one beforehand, so a test has to script its answer before the call it is meant for.
 */
#include "Mireza_Notices.h"

#include "M_Msgs.h"
#include "ScriptedResponder.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

TEST(Notices, ReplaceAllCountsAndFailures) {
    const struct {
        int64_t count;
        const char* text;
    } rows[] = {{1234567, "置換した数は 1,234,567 個 です。"},
                {1, "置換した数は 1 個 です。"},
                {0, "一つも置換しませんでした。"},
                {-1, "置換を実行できませんでした。"}};
    for (const auto& r : rows) {
        // A fresh responder per row keeps the count at one and Shown[0] on this row's message.
        ScriptedResponder responder;
        Msg_ReplaceAll(nullptr, r.count);
        // ASSERT, because Shown[0] below would read past the end of an empty list.
        ASSERT_EQ(responder.Shown.size(), 1u) << r.count;
        EXPECT_EQ(responder.LastText(), QString::fromUtf8(r.text)) << r.count;
        EXPECT_EQ(responder.Shown[0].DlgType, mtInformation);
        EXPECT_EQ(responder.Shown[0].Buttons, mbOKOnly);
    }
}

TEST(Notices, QuestionsAnswerByTheirDefaultButton) {
    ScriptedResponder responder;
    // The irreversible replace is refused by a plain Enter; the duplicate-line removal goes ahead.
    EXPECT_FALSE(DoReplaceDoNotUndoing(true, nullptr));
    EXPECT_TRUE(responder.LastText().startsWith(QStringLiteral("連続置換（Undo不可）\r\n\r\n")));
    EXPECT_TRUE(responder.LastText().endsWith(QStringLiteral("\r\n\r\nそれでも置換を実行しますか？")));
    EXPECT_FALSE(DoReplaceDoNotUndoing(false, nullptr));
    EXPECT_TRUE(responder.LastText().startsWith(QStringLiteral("内部ファイル置換（Undo不可）")));
    EXPECT_TRUE(Confirm_DeleteDuplicateLines(false, nullptr));
    EXPECT_EQ(responder.LastText(), QStringLiteral("重複行削除：下方優先\r\n\r\n　実行しますか？"));
    // Overrides the default Yes seen just above, proving that the return value follows the button.
    responder.Answer({mrNo});
    EXPECT_FALSE(Confirm_DeleteDuplicateLines(true, nullptr));
}

TEST(Notices, CheckedMenuItemDropsTheAcceleratorSuffix) {
    ScriptedResponder responder;
    // The four characters "(&W)" are cut from the end of the caption before it is quoted.
    EXPECT_EQ(Msg_DoCheck_MenuItem(QStringLiteral("折り返し(&W)"), true, nullptr), mrYes);
    EXPECT_EQ(responder.LastText(), QStringLiteral("折り返し：\r\nこのメニューは現在、ONです。\r\nOFFにしますか？"));
    responder.Answer({mrNo});
    EXPECT_EQ(Msg_DoCheck_MenuItem(QStringLiteral("(&A)"), false, nullptr), mrNo);
    EXPECT_EQ(responder.LastText(), QStringLiteral("：\r\nこのメニューは現在、OFFです。\r\nONにしますか？"));
    // "ab" has no suffix, yet the name comes out empty: the cut goes by length, and two characters
    // are fewer than the four to drop.
    Msg_DoCheck_MenuItem(QStringLiteral("ab"), false, nullptr);
    EXPECT_TRUE(responder.LastText().startsWith(QStringLiteral("：\r\n")));
}

TEST(Notices, DuplicateLineCountsArePaddedToFiveAndSaveFinishNamesTheJob) {
    ScriptedResponder responder;
    // The remaining count is derived: 1234 - 34 = 1200. "1,234" already fills five places, while
    // "34" gets three spaces in front.
    Msg_DeleteDuplicateLines(true, 1234, 34, nullptr);
    EXPECT_EQ(responder.LastText(), QStringLiteral("[重複行削除：上方優先]\r\n\r\n"
                                                   "　　実行前の行数： 1,234 行　\r\n"
                                                   "　削除した重複行：    34 行　\r\n"
                                                   "　　　現在の行数： 1,200 行　"));
    Msg_SaveFinish(QStringLiteral("行番号指定保存"), nullptr);
    EXPECT_EQ(responder.LastText(), QStringLiteral("「行番号指定保存」は終了しました。"));
}

TEST(Notices, ReadOnlyBookMarkAndWrongFileNameTheFile) {
    ScriptedResponder responder;
    Msg_DoNot_BookMark(QStringLiteral("/work/memo.txt"), false, nullptr);
    EXPECT_EQ(responder.LastText(), QStringLiteral("/work/\r\nmemo.txt\r\nは書き込み禁止です。\r\n\r\n"
                                                   "書き込み禁止ファイルでしおりは削除できません。\r\n\r\n"
                                                   "書き込み禁止解除ができる場合は\r\n解除してから削除してください。"));
    // A missing file is no text: the wrong-file notice, and no encoding.
    QTemporaryDir dir;
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("none.txt"));
    // Starts as a real encoding, so ccNone below proves that the failing call writes its output.
    TCharacterCodeType code = ccUTF8;
    EXPECT_FALSE(GetCharCode(missing, code, nullptr));
    EXPECT_EQ(code, ccNone);
    // The temporary folder differs on each run, so only the end of the text is compared.
    EXPECT_TRUE(responder.LastText().endsWith(
        QStringLiteral("none.txt\r\nは不正なファイルです。\r\nミレザエディタでは扱うことができません。")));
}

TEST(Notices, DelimiterFromText) {
    ScriptedResponder responder;
    // "x" is no number and gives 44, a comma. 300 does not fit a uint8_t and also ends as 44,
    // which equals 300 modulo 256.
    const struct {
        const char* text;
        uint8_t delimiter;
    } rows[] = {{"9", 9}, {"44", 44}, {"59", 59}, {"x", 44}, {"300", 44}};
    for (const auto& r : rows) {
        uint8_t d = 0;
        EXPECT_TRUE(GetUseDelimiter(d, QString::fromUtf8(r.text), nullptr)) << r.text;
        EXPECT_EQ(d, r.delimiter) << r.text;
    }
    // The substitution of 44 is silent and still counts as success.
    EXPECT_TRUE(responder.Shown.empty());
    // 7 is a marker: an empty text is refused with a notice and must leave the output alone.
    uint8_t d = 7;
    EXPECT_FALSE(GetUseDelimiter(d, QString(), nullptr));
    EXPECT_EQ(d, 7);
    EXPECT_EQ(responder.LastText(), QStringLiteral("区切り文字が設定されていません。"));
}

TEST(Notices, ControlCharactersMadeVisible) {
    // Codes below 0x20 become "^" plus the code + 0x40, so 0x01 gives ^A and 0x1F gives ^_. Tab,
    // CR and LF have their own forms, with LF as \l, because \n stands for 0x7F. 0x80 to 0x9F turn
    // into two hex digits, and from 0xA0 on the text passes through.
    const struct {
        QString text, shown;
    } rows[] = {
        {QStringLiteral("a\tb") + QChar(0x7F) + QChar(0x85), QStringLiteral("a\\tb\\n85")},
        {QString(QChar(0x01)) + QChar(0x1F) + QChar(0x00), QStringLiteral("^A^_^@")},
        {QStringLiteral("\r\n") + QChar(0x0B) + QChar(0x0C), QStringLiteral("\\r\\l^K^L")},
        {QString(QChar(0x80)) + QChar(0x9F) + QChar(0xA0) + QStringLiteral("あ"),
         QStringLiteral("809F") + QChar(0xA0) + QStringLiteral("あ")},
    };
    for (const auto& r : rows) EXPECT_EQ(ModifyTextCtrl(r.text), r.shown) << r.shown.toStdString();
}
