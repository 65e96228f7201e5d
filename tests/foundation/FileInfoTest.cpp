/*
 * Checks how a work folder's FileInfo.dat is read into a TFileInfo and how one flag is written
 * back into it, and then the texts and questions shown around saving a file. The tests write under
 * the test home or read the fixture folder in place, so a call that writes must be given a copy.
 * Message boxes go to a ScriptedResponder created before the call: answers are queued in it, and
 * its Shown list tells afterwards how many boxes appeared. MirezaDatas() is state shared between
 * the tests, so the ones that change a field of it set it back at their end.
 */
#include "foundation/Mireza_Datas.h"
#include "Mireza_Types.h"
#include "Mireza_Utils.h"

#include "M_IniFiles.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

using testsupport::Home;
using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {
const QString kFixtureDir = QStringLiteral(MRZA_TEST_DATA_DIR "/fileinfo");
// A copy of the fixture's work folder in the test's home.
QString fixtureCopy() {
    const QString dir = PathInHome("work/doc1/");
    // QFile::copy does not overwrite: a FileInfo.dat already present in dir would stay as it is,
    // with whatever flags an earlier run had written.
    QFile::copy(kFixtureDir + "/FileInfo.dat", dir + "FileInfo.dat");
    return dir;
}
}  // namespace

TEST(FileInfo, ReadFromTheWorkFoldersFile) {
    ScriptedResponder responder;
    TFileInfo info;
    ASSERT_TRUE(GetFileInfoFromFile(info, kFixtureDir, "unused", nullptr));
    EXPECT_TRUE(responder.Shown.empty());
    EXPECT_EQ(info.FileName, "/home/u/文書/memo.txt");
    EXPECT_EQ(info.Version, "32.05.01.02");
    EXPECT_EQ(info.C_Code, ccUTF8);
    EXPECT_EQ(info.WFC_Code, ccShift_JIS);
    EXPECT_EQ(info.LinesCount, 42);
    EXPECT_EQ(info.ReturnsCount, 40);
    // Larger than 4294967295, so a count cut to 32 bits anywhere between the file and the field
    // would show here.
    EXPECT_EQ(info.CharsCount, 12345678902LL);
    EXPECT_EQ(info.BookMarksCount, 3);
    EXPECT_DOUBLE_EQ(info.EditTime, 46000.5);
    // The blanks around the name belong to it and must survive the reading; a trimming reader
    // would fail here.
    EXPECT_EQ(info.IndWorkDirName, " 作業 ");
    EXPECT_DOUBLE_EQ(info.LastAccessTime, 46001.25);
    EXPECT_EQ(info.LineEndCodeType, 2);
    EXPECT_EQ(info.LineEndCodeSet, 111);
    EXPECT_TRUE(info.BoolInfo.Contains(bfiFileSet) && info.BoolInfo.Contains(bfiWordWrap));
    EXPECT_FALSE(info.BoolInfo.Contains(bfiDelCheck));
    EXPECT_EQ(info.AccessCounts, 7u);
    EXPECT_DOUBLE_EQ(info.OpenTime, 46000.1);
    EXPECT_DOUBLE_EQ(info.CloseTime, 0);  // not a number
    EXPECT_EQ(info.SearchWordCount, 12);  // no main window: the count stays
    EXPECT_FALSE(info.Opened);
    EXPECT_EQ(info.OpenIndex, -1);
    EXPECT_GT(info.FileCreateTime, 0);
}

TEST(FileInfo, SearchCountOnlyFromTheCurrentSearchAndDefaults) {
    QWidget main;
    MirezaDatas().MainForm = &main;
    // The stored count of 12 holds only while the running search began at exactly the time noted
    // in the file, 46000.75. A later search (46000.8) or none (-1) makes the count stale, and it
    // is read as -1.
    for (double current : {46000.75, 46000.8, -1.0}) {
        MirezaDatas().MainSearchBeginTime = current;
        TFileInfo info;
        ASSERT_TRUE(ReadFileInfo(info, kFixtureDir, nullptr));
        EXPECT_EQ(info.SearchWordCount, current == 46000.75 ? 12 : -1) << current;
    }
    // main is a local widget, so the shared pointer to it has to be cleared before it is
    // destroyed.
    MirezaDatas().MainForm = nullptr;
    MirezaDatas().MainSearchBeginTime = -1;

    const QString dir = PathInHome("empty/");
    // Just the UTF-16LE mark and no content: the file is accepted, and what is read from it are
    // the defaults.
    WriteFile(dir + "FileInfo.dat", QByteArray("\xFF\xFE", 2));
    TFileInfo info;
    ASSERT_TRUE(ReadFileInfo(info, dir, nullptr));
    // A missing index gives a count of 1, while a stored index of -1 gives 0; the two must not be
    // mixed up.
    EXPECT_EQ(info.LinesCount, 1);
    EXPECT_EQ(info.CharsCount, 1);
    EXPECT_EQ(info.Version, "32.05.01.02");
    EXPECT_EQ(info.LineEndCodeType, 5);
    EXPECT_EQ(info.LineEndCodeSet, -1);
    EXPECT_EQ(info.SearchWordCount, -1);
}

TEST(FileInfo, RefusedWithoutTheMarkAndReportedWhenDamaged) {
    ScriptedResponder responder;
    const QString dir = PathInHome("nobom/");
    // Cutting the two bytes of the mark leaves the rest in UTF-16LE, so the missing mark is the
    // sole reason for the refusal.
    QByteArray plain = ReadFile(kFixtureDir + "/FileInfo.dat").mid(2);
    WriteFile(dir + "FileInfo.dat", plain);
    TFileInfo info;
    EXPECT_FALSE(ReadFileInfo(info, dir, nullptr));
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.LastText().contains("オプションファイルの文字コードがUTF-16LE(BOM)ではありません。"));

    TM_MemIniFile bad(PathInHome("bad/FileInfo.dat"));
    bad.WriteString("DataInfo", "LastLine", "many");
    // ReadFileInfo is given a folder and sees just what is on disk, so the value has to be written
    // out first.
    bad.UpdateFile();
    // This folder is passed without its final slash and the one above with it; both forms must
    // lead to the same file name.
    EXPECT_FALSE(ReadFileInfo(info, PathInHome("bad"), nullptr));
    ASSERT_EQ(responder.Shown.size(), 2u);
    EXPECT_TRUE(responder.LastText().contains("Mireza_Utils -> ReadFileInfo"));
}

// The last line, line-end row and character index are counted from 0: the count is one more, and a
// number whose count would not fit (or one below the -1 of an empty document) is a damaged file, reported
// naming the file and the value.
TEST(FileInfo, LastIndexesOutOfRangeAreReportedNotOverflowed) {
    struct Case {
        const char* Name;
        // Kept as text and written as it stands, so that numbers at the very edge of 64 bits reach
        // the reader digit for digit.
        const char* Text;
        int64_t Count; // -1: refused
    };
    // Both edges are covered: 9223372036854775806 still gives the count INT64_MAX, the next number
    // has no count that fits; -1 gives 0, and -2 is already refused.
    const Case cases[] = {
        {"LastLine", "9223372036854775806", INT64_MAX},
        {"LastLine", "9223372036854775807", -1},
        {"LastReturnCharY", "9223372036854775807", -1},
        {"LastCharIndex", "9223372036854775807", -1},
        {"LastLine", "-2", -1},
        {"LastCharIndex", "-1", 0},
        {"LastCharIndex", "-9223372036854775808", -1},
        {"LastLine", "0", 1},
    };
    for (const Case& c : cases) {
        ScriptedResponder responder;
        const QString dir = PathInHome(QStringLiteral("range/"));
        // The ini object takes over what an existing file holds. Without the removal the bad
        // LastLine of one case would still be there when the next one writes LastCharIndex, and
        // that case would fail for the wrong reason.
        QFile::remove(dir + "FileInfo.dat");
        TM_MemIniFile ini(dir + "FileInfo.dat");
        ini.WriteString("DataInfo", QString::fromLatin1(c.Name), QString::fromLatin1(c.Text));
        ini.UpdateFile();
        TFileInfo info;
        const bool read = ReadFileInfo(info, dir, nullptr);
        EXPECT_EQ(read, c.Count != -1) << c.Name << " " << c.Text;
        if (c.Count == -1) {
            ASSERT_EQ(responder.Shown.size(), 1u) << c.Text;
            EXPECT_TRUE(responder.LastText().contains(dir + QStringLiteral("FileInfo.dat\r\nファイルが壊れています。")))
                << responder.LastText().toStdString();
            EXPECT_TRUE(responder.LastText().contains(
                QStringLiteral("%1 の値 %2 は範囲外です。").arg(QString::fromLatin1(c.Name), QString::fromLatin1(c.Text))))
                << responder.LastText().toStdString();
            // Told already by the document's load, it is taken as that load takes it, without a word.
            TFileInfo kept;
            EXPECT_TRUE(ReadFileInfo(kept, dir, nullptr, true));
            EXPECT_EQ(responder.Shown.size(), 1u);
            // The refused value falls back to a count of 1, which is also what LinesCount and
            // CharsCount get from a file without these keys.
            EXPECT_EQ(QByteArray(c.Name) == "LastLine" ? kept.LinesCount
                      : QByteArray(c.Name) == "LastReturnCharY" ? kept.ReturnsCount : kept.CharsCount, 1);
            // After a refusal the counts in info are not looked at; nothing is promised about
            // them.
            continue;
        }
        const int64_t count = QByteArray(c.Name) == "LastLine"          ? info.LinesCount
                              : QByteArray(c.Name) == "LastReturnCharY" ? info.ReturnsCount
                                                                        : info.CharsCount;
        EXPECT_EQ(count, c.Count) << c.Text;
    }
}

TEST(FileInfo, OneBoolBitWritten) {
    const QString dir = fixtureCopy();
    // Each call changes its own bit and keeps the others, so the second call must still find what
    // the first one wrote.
    WriteFileInfo_Bools(dir, bfiReadOnly, true);
    WriteFileInfo_Bools(dir, bfiFileSet, false);
    TM_MemIniFile ini(dir + "FileInfo.dat");
    // Two bits remain: bfiReadOnly, just set, and bfiWordWrap, which the fixture already had.
    // bfiFileSet is gone.
    EXPECT_EQ(ini.ReadInteger("FileInfo", "BoolInfo", 0), 0b1100);
    EXPECT_EQ(ini.ReadString("OptionInfo", "Keep", ""), "1");  // other sections stay
    // A missing work folder is left missing: writing a flag must not bring a deleted folder back.
    WriteFileInfo_Bools(Home() + "/gone", bfiReadOnly, true);
    EXPECT_FALSE(QDir(Home() + "/gone").exists());
}

TEST(FileInfo, TimeTextsShortened) {
    // For the date, 0 keeps it whole, 1 drops the year, 2 leaves the day alone and 3 drops it. For
    // the time, 0 keeps it whole, 1 drops the seconds, 2 leaves the hour and 3 drops it. Day 2
    // takes the time away too, whatever its code: {2, 1} gives "13". With {0, 3} the blank after
    // the date stays.
    struct Row {
        int date, time;
        const char* expected;
    } rows[] = {{1, 1, "01/13 8:16"}, {0, 3, "2006/01/13 "}, {3, 0, "8:16:25"}, {2, 0, "13"},
                {0, 0, "2006/01/13 8:16:25"}, {0, 2, "2006/01/13 8"}, {2, 1, "13"}};
    for (const Row& r : rows) {
        QString s = "2006/01/13 8:16:25";
        SetTimeStr(s, uint8_t(r.date), uint8_t(r.time));
        EXPECT_EQ(s, r.expected) << r.date << "," << r.time;
    }
    // A text that does not have the form of a date and time is left as it was.
    QString shortText = "abc";
    SetTimeStr(shortText, 1, 1);
    EXPECT_EQ(shortText, "abc");
}

TEST(FileInfo, InformationAndSaveQuestionTexts) {
    const QString file = PathInHome("d/a.txt");
    // One byte more than 1 KB, so the size has to be rounded up to 2 KB.
    WriteFile(file, QByteArray(1025, 'a'));
    QString s;
    GetFileInfoStr(file, s);
    const QStringList lines = s.split("\r\n");
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], "a.txt");
    // Plain ASCII bytes without a mark are reported as Shift_JIS, not as UTF-8.
    EXPECT_EQ(lines[2], "　文字コード： Shift_JIS");
    EXPECT_EQ(lines[3], "　　　サイズ： 2 KB");
    // The file was written a moment ago, so no more than the century of its time can be expected.
    EXPECT_TRUE(lines[4].startsWith("　　更新日時： 20"));

    GetAddMsgWhenSave(file, s);
    EXPECT_TRUE(s.endsWith("a.txt\r\n同名の外部ファイルが存在します。\r\n上書き保存しますか？"));
    GetAddMsgWhenSave(PathInHome("d/new.txt"), s);
    EXPECT_TRUE(s.endsWith("new.txt\r\n同名の外部ファイルは存在しません。\r\n保存しますか？"));
    // With this set, the file's details come between the opening sentence and the question, which
    // is then set off by an empty line.
    MirezaDatas().ShowFileInfoWhenSave = true;
    GetAddMsgWhenSave(file, s);
    EXPECT_TRUE(s.startsWith("同名の外部ファイルが存在します。\r\n"));
    EXPECT_TRUE(s.contains("サイズ： 2 KB\r\n"));
    EXPECT_TRUE(s.endsWith("\r\n\r\n上書き保存しますか？"));
    MirezaDatas().ShowFileInfoWhenSave = false;
}

TEST(FileInfo, CheckSaveFileExtWithScriptedAnswers) {
    const QString existing = PathInHome("d/old.txt");
    WriteFile(existing, "x");
    const QString fresh = PathInHome("d/fresh.htm");
    // 2 and 3 are yes and no to the extension question, 1 and 4 are yes and no to the overwrite
    // question, and 0 is a cancel or no answer. 1 also comes back when nothing had to be asked, as
    // for a new file whose name has no extension.
    struct Row {
        QString file;
        const char* oldExt;
        std::vector<int> answers;
        int result;
        size_t boxes;
    } rows[] = {
        {fresh, ".txt", {mrYes}, 2, 1},
        {fresh, ".txt", {mrNo}, 3, 1},
        {fresh, ".txt", {mrCancel}, 0, 1},
        {fresh, ".HTM", {}, 1, 0},  // only the letter case differs: nothing asked
        {PathInHome("d/noext"), ".txt", {}, 1, 0},
        {existing, ".txt", {mrYes}, 1, 1},
        {existing, ".txt", {mrNo}, 4, 1},
        {existing, ".txt", {mrNone}, 0, 1},
        // An answered extension question is returned as it stands, without the overwrite question.
        {existing, ".htm", {mrYes}, 2, 1},
        {existing, ".htm", {mrNo}, 3, 1},
    };
    for (const Row& r : rows) {
        ScriptedResponder responder;
        for (int a : r.answers) responder.Answer({a});
        EXPECT_EQ(CheckSaveFileExt(r.file, r.oldExt, nullptr), r.result) << r.file.toStdString() << r.oldExt;
        EXPECT_EQ(responder.Shown.size(), r.boxes);
    }
    ScriptedResponder responder;
    // Nothing is queued as an answer and the result is ignored; what counts is the wording of the
    // box.
    CheckSaveFileExt(fresh, ".txt", nullptr);
    EXPECT_EQ(responder.LastText(),
              "今までの拡張子 .txt\r\nとは異なる拡張子です。\r\n\r\n新しい拡張子 .htm\r\nに変更しますか？");
    CheckSaveFileExt(existing, ".txt", nullptr);
    EXPECT_TRUE(responder.LastText().endsWith("old.txtは既に存在します。\r\n\r\n置き換えますか？"));
}
