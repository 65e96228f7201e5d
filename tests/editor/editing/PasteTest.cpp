// Pasting from the clipboard, files and strings: the text, the caret, the messages and the journal.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "EditingTestUtil.h"
#include "Editors_Paste.h"
#include "ScriptedResponder.h"

namespace {

// A null QString clears the clipboard, while an empty but non-null one would still go through
// setText. The table row built with QString() depends on that difference.
void SetClipboard(const QString& text) {
    if (text.isNull())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(text);
}

TEST(Paste, ClipboardCases) {
    struct Row {
        const char* name;
        QString clip;
        // selStart is also where the caret is put first. With 0 and 2 over "abc", "ab" is selected
        // and "c" remains after the deletion.
        int64_t selStart, selStop; // no selection when equal
        bool insertKey;
        bool wordWrapBox;
        QString text;
        std::vector<int> steps;
    };
    // The steps are the whole expected journal in order, so an empty list means that nothing may
    // be recorded. Replacing a selection gives the four steps of the plain deletion, then
    // etContinue and the insertion.
    const std::vector<Row> rows = {
        {"stream",
         QStringLiteral("x\r\ny"),
         1,
         1,
         true,
         false,
         QStringLiteral("ax\r\nybc\r\ndef"),
         {etFirstEdit, etInsertSerial}},
        {"empty clipboard over a selection only deletes",
         QString(),
         0,
         2,
         true,
         false,
         QStringLiteral("c\r\ndef"),
         {etEditBegin, etLineInfo, etDeleteSerial, etEditEnd}},
        {"selection replaced",
         QStringLiteral("Z"),
         0,
         2,
         true,
         false,
         QStringLiteral("Zc\r\ndef"),
         {etEditBegin, etLineInfo, etDeleteSerial, etEditEnd, etContinue, etInsertSerial}},
        {"overwrite mode inserts",
         QStringLiteral("zz"),
         0,
         0,
         false,
         false,
         QStringLiteral("zzabc\r\ndef"),
         {etFirstEdit, etInsertSerial}},
        {"box under stored wrap", QStringLiteral("zz"), 0, 0, true, true, QStringLiteral("abc\r\ndef"), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedResponder answers;
        // A new document for each row keeps one row's journal out of the next row's comparison.
        CmdDoc d("abc\r\ndef");
        SetClipboard(row.clip);
        d.c->C_InsertKey = row.insertKey;
        SetCurCharIndex(d.ed.get(), row.selStart, 0);
        if (row.selStop != row.selStart) d.Select(row.selStart, row.selStop);
        // The wrap flag is set only around the paste: the caret and selection are placed before
        // it, and the text is read after it is cleared.
        d.c->C_WordWrap = row.wordWrapBox;
        InsertClipboard(d.ed.get(), !row.wordWrapBox, 123, 3);
        d.c->C_WordWrap = false;
        EXPECT_EQ(d.Plain(), row.text);
        EXPECT_EQ(d.Steps(), row.steps);
        // The paste must leave the insert/overwrite state as it found it, also in the row that
        // inserts while the key is off.
        EXPECT_EQ(d.c->C_InsertKey, row.insertKey);
        EXPECT_EQ(d.c->C_FileInsertType, fitNone);
        EXPECT_FALSE(EditorsDatas().TextPasting);
    }
}

TEST(Paste, CaretStaysAtTheStartOrGoesBehindTheText) {
    for (bool backward : {false, true}) {
        ScriptedResponder answers;
        CmdDoc d("abc\r\ndef");
        if (backward) d.c->C_CursorOption.Include(coPasteBackwardCursor);
        SetCurCharIndex(d.ed.get(), 1, 0);
        SetClipboard(QStringLiteral("12\r\n3"));
        InsertClipboard(d.ed.get(), true, 123, 3);
        EXPECT_EQ(d.Plain(), QStringLiteral("a12\r\n3bc\r\ndef"));
        // The caret index counts a CR-LF pair as one character: starting at 1, "12" adds 2, the
        // break 1 and "3" 1, which gives 5.
        EXPECT_EQ(d.c->C_CurCharIndex, backward ? 5 : 1) << backward;
        if (backward) {
            EXPECT_EQ(d.Steps().back(), etPasteBackward);
        }
    }
}

TEST(Paste, CRLFQuestionAnsweredNoKeepsPairsApart) {
    ScriptedResponder answers;
    answers.Answer({mrNo});
    CmdDoc d("abc");
    // With only the confirm member in the set, the paste has to ask. The answer No is then found
    // in the set as the two 7F members.
    d.c->C_DoChange_CRLF_Set = {crlfPaste_Confirm};
    SetClipboard(QStringLiteral("1\r\n2"));
    InsertClipboard(d.ed.get(), true, 123, 3);
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_TRUE(answers.Shown[0].Text.startsWith(QStringLiteral("貼り付け：[CR-LF] 変換方法")));
    EXPECT_TRUE(d.c->C_DoChange_CRLF_Set.Contains(crlfPaste_Use_7F));
    EXPECT_TRUE(d.c->C_DoChange_CRLF_Set.Contains(crlfPaste_DoNotChange_7F));
    // Text() also shows the closing 0xFFFF mark, which Plain() leaves out.
    EXPECT_EQ(d.Text(), QStringView(u"1\r\n2abc\xFFFF").toString());
}

TEST(Paste, FilesAndTheirMessages) {
    ScriptedResponder answers;
    CmdDoc d("abc");
    const QString missing = testsupport::PathInHome(QStringLiteral("in/none.txt"));
    PasteFile(d.ed.get(), ccShift_JIS, 123, true, nullptr, missing, 3);
    // Comparing only the end of the message keeps the check independent of the directory in front
    // of the file name.
    EXPECT_TRUE(answers.LastText().endsWith(QStringLiteral("none.txtは存在しません。")))
        << answers.LastText().toStdString();

    const QString empty = testsupport::PathInHome(QStringLiteral("in/empty.txt"));
    testsupport::WriteFile(empty, QByteArray());
    PasteFile(d.ed.get(), ccShift_JIS, 123, true, nullptr, empty, 3);
    EXPECT_TRUE(answers.LastText().endsWith(QStringLiteral("empty.txtは存在しますが、データがありません。")));
    // The count is taken after both single-file messages, so any message from the list paste below
    // would raise it.
    const size_t shown = answers.Shown.size();

    // An empty file in a list of several is passed over without a word.
    const QString full = testsupport::PathInHome(QStringLiteral("in/full.txt"));
    testsupport::WriteFile(full, "xy\n");
    TSerialFilesInfo list;
    // The empty file comes first, so the paste must go on past it to reach "xy". The lone LF of
    // the second file is expected back unchanged.
    list.SF_SerialFiles = {{empty, ccShift_JIS, 333}, {full, ccShift_JIS, 333}};
    PasteFile(d.ed.get(), ccShift_JIS, 333, true, &list, empty, 3);
    EXPECT_EQ(answers.Shown.size(), shown);
    EXPECT_EQ(d.Plain(), QStringLiteral("xy\nabc"));
}

TEST(Paste, StringGoesThroughATemporaryFileThatIsRemoved) {
    ScriptedResponder answers;
    CmdDoc d("abc");
    SetCurCharIndex(d.ed.get(), 3, 0);
    PasteStrSerial(d.ed.get(), QStringLiteral("-\r\n-"));
    EXPECT_EQ(d.Plain(), QStringLiteral("abc-\r\n-"));
    EXPECT_FALSE(QFileInfo::exists(d.c->C_MainUseWorkDir + QStringLiteral("/TempPasteStr.txt")));
    EXPECT_TRUE(answers.Shown.empty());
}

// A surrogate without its partner pasted (from a document read from a damaged UTF-16 file) into a
// document kept in UTF-8 work files, which have no form for it: swapping the blocks out leaves the
// unit as it was pasted (its block stays resident), and the user is told once.
TEST(Paste, ALoneSurrogateIsNotChangedBySwappingAUtf8Document) {
    ScriptedResponder answers;
    CmdDoc d("");
    ASSERT_TRUE(d.LoadBytes(QByteArray("abc\r\ndef\r\nghi\r\n").repeated(20), ccUTF8));
    // The test means something only with UTF-8 work files, since that is the form that cannot hold
    // a lone surrogate.
    ASSERT_EQ(d.c->C_WorkFileCharCode, ccUTF8);
    d.c->C_EditOption.Include(eoCanUndo);
    // Index 4 is the start of "def": three letters plus the line break counted as one.
    SetCurCharIndex(d.ed.get(), 4, 0);
    // The high surrogate is followed by "y" and the low one comes after a line break, so neither
    // has a partner.
    const QString clip = QStringView(u"x\xD800y\r\n\xDC00").toString();
    SetClipboard(clip);
    InsertClipboard(d.ed.get(), true, 123, 3);
    // The second round tries every block again, including the one that had to stay resident, and
    // must neither alter it nor repeat the message.
    for (int round = 0; round < 2; ++round)
        for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) DeleteMassInfo(d.ed.get(), d.c->C_Lines->Get(i));
    // The paste splits the first of the 20 repeats behind "abc" and its break, which leaves 19
    // whole ones after it.
    const QString want = QStringLiteral("abc\r\n") + clip + QStringLiteral("def\r\nghi\r\n") +
                         QStringLiteral("abc\r\ndef\r\nghi\r\n").repeated(19);
    EXPECT_EQ(d.Plain(), want);
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_TRUE(answers.LastText().contains(QStringLiteral("UTF-8")));
}

} // namespace
