/*
 * Checks reading, writing, copying, deleting and measuring of files and folders, and then serial
 * numbers in file names and lists of work folders. Text is stored as UTF-16LE without a mark
 * unless an encoding is named, and sizes and positions are in bytes. The tests build their trees
 * under the test home; those that move or delete also put a file outside the tree and link to it,
 * to show that links are not followed. Write failures come from a ScopedWriteFault that lasts as
 * long as its block. Failure shows as false, -1 or an empty text, and as EFileError from
 * LoadString and SaveString.
 */
#include "M_Files.h"
#include "Mireza_Utils.h"
#include "Places.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {
QString S(const char16_t* s) {
    return QString::fromUtf16(s);
}
// Copies the units in the machine's own byte order and adds no mark, so the result equals UTF-16LE
// on a little-endian machine. The size is doubled because each unit takes two bytes.
QByteArray Utf16(const QString& s) {
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}
bool Exists(const QString& p) {
    // exists() follows a link and is false when its target is gone; the second test makes a
    // dangling link count as present too.
    QFileInfo fi(p);
    return fi.exists() || fi.isSymLink();
}
mode_t ModeOf(const QString& p) {
    // Zeroed first, so a file that cannot be examined gives mode 0. stat follows links, so for a
    // link this is the target's mode.
    struct stat st {};
    ::stat(QFile::encodeName(p).constData(), &st);
    return st.st_mode & 0777;
}
} // namespace

TEST(Files, WholeFilesRoundTrip) {
    const QString f = PathInHome("w/a.txt");
    QDir().mkpath(PathInHome("w"));
    StrToFile(f, u"aあ");
    // 61 00 42 30: two units, low byte first, with no mark before them. The length is given
    // because of the zero inside.
    EXPECT_EQ(ReadFile(f), QByteArray("a\0\x42\x30", 4));
    QString s;
    FileToStr(f, s);
    EXPECT_EQ(s, S(u"aあ"));
    WriteFile(f, QByteArray("a\0b", 3)); // a final odd byte is ignored
    FileToStr(f, s);
    EXPECT_EQ(s, QStringLiteral("a"));
    // Bytes go to the file as they are, without the widening to two bytes that StrToFile does.
    AnsiStrToFile(f, "xyz");
    QByteArray b;
    FileToAnsiStr(f, b);
    EXPECT_EQ(b, QByteArray("xyz"));
    // Nothing happens for an empty text or a folder that does not exist.
    StrToFile(f, u"");
    EXPECT_EQ(ReadFile(f), QByteArray("xyz"));
    StrToFile((testsupport::Home() + "/none/a.txt"), u"x");
    EXPECT_FALSE(Exists((testsupport::Home() + "/none/a.txt")));
    FileToStr((testsupport::Home() + "/none/a.txt"), s);
    EXPECT_TRUE(s.isEmpty());
    // These two report with an exception what FileToStr and StrToFile pass over in silence.
    EXPECT_THROW(LoadString((testsupport::Home() + "/none/a.txt"), s), EFileError);
    EXPECT_THROW(SaveString((testsupport::Home() + "/none/a.txt"), u"x"), EFileError);
    EXPECT_TRUE(MakeFile(f, u"m"));
    LoadString(f, s);
    EXPECT_EQ(s, QStringLiteral("m"));
    // No temporary file is left beside the target.
    EXPECT_EQ(QDir(PathInHome("w")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"a.txt"});
}

TEST(Files, ReplacingKeepsModeLinksAndTheOldFileOnFailure) {
    const QString target = PathInHome("r/target.txt"), link = PathInHome("r/link.txt");
    WriteFile(target, "old");
    ::chmod(QFile::encodeName(target).constData(), 0640);
    ASSERT_TRUE(QFile::link(target, link));
    // Saving through a link has to replace the file behind it. Putting the new file in the place
    // of the link would turn the link into a plain file and leave the target with its old text.
    SaveString(link, u"new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(target), Utf16("new"));
    // 0640 was set by hand above, so a replacement file that merely got default permissions would
    // be noticed.
    EXPECT_EQ(ModeOf(target), 0640u);
    {
        // The new text needs 22 bytes and the writing breaks off after 2, so the old content can
        // survive only if it is not overwritten in place.
        plat::ScopedWriteFault fault(2);
        EXPECT_THROW(SaveString(target, u"longer text"), EFileError);
    }
    EXPECT_EQ(ReadFile(target), Utf16("new"));
    // The target and the link, and no half-written file beside them.
    EXPECT_EQ(QDir(PathInHome("r")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              2);
}

TEST(Files, ChunksOfWholeLines) {
    const QString f = PathInHome("lines.txt");
    WriteFile(f, Utf16("ab\r\ncd\r\n"));
    THandle h = FileOpenHandle(f);
    ASSERT_TRUE(Succeed_Handle(h));
    const int64_t size = FileSize64(h);
    EXPECT_EQ(size, 16);
    int64_t pos = 0;
    bool isEnd = false;
    QString s;
    // Ten bytes hold "ab\r\nc". The chunk is cut after its last line end and pos moves just past
    // it, to 8, so the next call begins with the whole line "cd".
    StringRead_HandleA(h, pos, size, 10, isEnd, s);
    EXPECT_EQ(s, QStringLiteral("ab\r\n"));
    EXPECT_EQ(pos, 8);
    EXPECT_FALSE(isEnd);
    // Only 8 of the 10 bytes are left; the chunk reaches the end of the file, which sets isEnd.
    StringRead_HandleA(h, pos, size, 10, isEnd, s);
    EXPECT_EQ(s, QStringLiteral("cd\r\n"));
    EXPECT_EQ(pos, 16);
    EXPECT_TRUE(isEnd);
    FileCloseHandle(h);

    // A chunk ending in a CR whose LF follows is cut before that CR; a chunk without line end is empty.
    WriteFile(f, Utf16("a\nbc\r\nlonglonglong"));
    h = FileOpenHandle(f);
    const int64_t size2 = FileSize64(h);
    pos = 0;
    StringRead_HandleA(h, pos, size2, 10, isEnd, s); // "a\nbc\r"
    EXPECT_EQ(s, QStringLiteral("a\n"));
    EXPECT_EQ(pos, 4);
    // Byte 12 is where the long last line begins: six units of two bytes lie before it.
    pos = 12;
    StringRead_HandleA(h, pos, size2, 6, isEnd, s); // "lon"
    EXPECT_TRUE(s.isEmpty());
    // pos does not move when no line end was found, so a caller that loops has to ask for a larger
    // chunk or it would read the same place forever.
    EXPECT_EQ(pos, 12);
    EXPECT_FALSE(isEnd);
    s = QStringLiteral("keep");
    // A chunk of size 0 empties s; the text of an earlier read must not be taken for a new one.
    StringRead_HandleA(h, pos, size2, 0, isEnd, s);
    EXPECT_TRUE(s.isEmpty());
    FileCloseHandle(h);
}

TEST(Files, HandleReadsAndWrites) {
    const QString f = PathInHome("h.bin");
    THandle h = FileCreateHandle(f);
    ASSERT_TRUE(Succeed_Handle(h));
    StringWrite_Handle(h, u"abc");
    AnsiStringWrite_Handle(h, "xy");
    // Three units of two bytes and two single bytes make 8.
    EXPECT_EQ(FilePos64(h), 8);
    Seek64(h, 2);
    // The first seek is absolute and this one is relative to it: 2 + 2 = 4.
    Seek64From(h, 2);
    EXPECT_EQ(FilePos64(h), 4);
    bool isEnd = false;
    QString s;
    // The start is given in bytes but the length in units: two units from byte 2 are bytes 2 to 5,
    // "bc". Two bytes remain, so the end is not reached.
    StringRead_Handle(h, 2, isEnd, 2, s);
    EXPECT_EQ(s, QStringLiteral("bc"));
    EXPECT_FALSE(isEnd);
    QByteArray b;
    // Ten bytes are asked for at byte 6, where only two are left; the text is cut to those and
    // isEnd is set.
    AnsiStringRead_Handle(h, 10, isEnd, 6, b);
    EXPECT_EQ(b, QByteArray("xy"));
    EXPECT_TRUE(isEnd);
    isEnd = false;
    // Reading nothing is not the same as reaching the end, so isEnd stays false.
    AnsiStringRead_Handle(h, 0, isEnd, 0, b);
    EXPECT_FALSE(isEnd);
    EXPECT_EQ(FileSize64(h), 8);
    EXPECT_EQ(FilePos64(h), 0);
    FileCloseHandle(h);
    EXPECT_EQ(FileSize64(INVALID_HANDLE_VALUE), -1);
    EXPECT_TRUE(Failure_Handle(INVALID_HANDLE_VALUE));
    EXPECT_TRUE(Failure_Handle(FileOpenHandle(PathInHome("")))); // a folder is not a file here
    EXPECT_EQ(FileSize64From(PathInHome("missing")), -1);
    // A pipe is no file: refused at once instead of waiting for a writer.
    const QString fifo = PathInHome("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(FileSize64From(fifo), -1);
}

TEST(Files, OpenFileStrings) {
    const QString f = PathInHome("u.bin");
    {
        plat::FileWriter w(f);
        StringWrite(w, u"ab");
        UnicodeStringWrite(w, u"c");
        AnsiStringWrite(w, "Z");
        // Closed before the reader opens the file, so that it finds all 7 bytes: three units and
        // one single byte.
        w.Close();
    }
    plat::FileReader r(f);
    QString s;
    StringRead(r, 2, s);
    EXPECT_EQ(s, QStringLiteral("ab"));
    UnicodeStringRead(r, 5, s); // cut to what was there: "c" and half a unit
    EXPECT_EQ(s, QStringLiteral("c"));
    QByteArray b;
    // The half unit was not used up by the read before: "Z", the seventh byte, is still there, and
    // the four bytes asked for are cut to this one.
    AnsiStringRead(r, 4, b);
    EXPECT_EQ(b, QByteArray("Z"));
    StringRead(r, 0, s);
    EXPECT_TRUE(s.isEmpty());
}

TEST(Files, SizesInKilobytes) {
    EXPECT_EQ(FileSize_KB(0), 0);
    EXPECT_EQ(FileSize_KB(1), 1);
    EXPECT_EQ(FileSize_KB(1024), 1);
    EXPECT_EQ(FileSize_KB(1025), 2);
    const QString f = PathInHome("k.bin");
    WriteFile(f, QByteArray(1025, 'x'));
    EXPECT_EQ(FileSize_KB_Str(f), QStringLiteral("2 KB"));
    // truncate makes the file longer without writing its content. The one byte over 1234 KB rounds
    // the size up to 1,235, with a comma between the thousands.
    ASSERT_EQ(::truncate(QFile::encodeName(f).constData(), 1234 * 1024 + 1), 0);
    EXPECT_EQ(FileSize_KB_Str(f), QStringLiteral("1,235 KB"));
    // FileSize64From gives -1 for a missing file, but the text for the user shows 0.
    EXPECT_EQ(FileSize_KB_Str(PathInHome("none")), QStringLiteral("0 KB"));
}

TEST(Files, DirectoryNames) {
    // with asks for exactly one final slash, so "/a//" loses one and "/a" gains one; without it
    // the slash goes, except from the root, which would otherwise become empty. An empty name
    // turns into "/" when the slash is asked for, so callers have to look for an empty name before
    // the call.
    struct Row {
        const char16_t* in;
        bool with;
        const char16_t* out;
    } rows[] = {
        {u"/a", true, u"/a/"},  {u"/a/", true, u"/a/"}, {u"/a//", true, u"/a/"}, {u"", true, u"/"},
        {u"/a/", false, u"/a"}, {u"/a", false, u"/a"},  {u"/", false, u"/"},     {u"", false, u""},
    };
    for (const Row& r : rows) {
        QString out;
        GetDirectoryName(S(r.in), r.with, out);
        EXPECT_EQ(out, S(r.out)) << S(r.in).toStdString() << r.with;
    }
    QString out;
    GetDirectoryNameFrom(u"/a/b/c.txt", true, out);
    EXPECT_EQ(out, QStringLiteral("/a/b/"));
    GetDirectoryNameFrom(u"/a/b/c.txt", false, out);
    EXPECT_EQ(out, QStringLiteral("/a/b"));
}

TEST(Files, Masks) {
    // "*.*" matches names without a dot as well, and "a*.*" matches "abc", but "*.c" needs its
    // dot. "?" stands for exactly one character, and the letter case counts.
    struct Row {
        const char16_t* name;
        const char16_t* mask;
        bool match;
    } rows[] = {
        {u"a.txt", u"*.*", true},    {u"Makefile", u"*.*", true},    {u"a.txt", u"*.txt", true},
        {u"a.TXT", u"*.txt", false}, {u"abc", u"a*.*", true},        {u"abc", u"a?c", true},
        {u"ac", u"a?c", false},      {u"x.wrk", u"Str*.wrk", false}, {u"Str12.wrk", u"Str*.wrk", true},
        {u"a.b.c", u"*.c", true},    {u"abc", u"*.c", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MatchesMask(S(r.name), S(r.mask)), r.match)
            << S(r.name).toStdString() << " " << S(r.mask).toStdString();
}

TEST(Files, MoveTreeLeavesNothingBehindAndDoesNotFollowLinks) {
    const QString src = PathInHome("src"), dst = PathInHome("dst"), outside = PathInHome("outside");
    WriteFile(src + "/a.txt", "A");
    WriteFile(src + "/sub/b.txt", "BB");
    WriteFile(src + "/sub/deep/c", "");
    WriteFile(outside + "/keep.txt", "K");
    // A move deletes its source. If it went through this link while copying or clearing up, it
    // would copy keep.txt into dst or destroy it where it lies.
    ASSERT_TRUE(QFile::link(outside, src + "/sub/linkdir"));
    ASSERT_TRUE(QFile::link(outside + "/keep.txt", src + "/filelink"));
    WriteFile(dst + "/a.txt", "old");
    // With true the source is removed after the copying, and a file of the same name in the target
    // folder is replaced.
    EXPECT_TRUE(CopyFileAll(src, dst + "/", true));
    EXPECT_FALSE(Exists(src));
    EXPECT_EQ(ReadFile(dst + "/a.txt"), QByteArray("A"));
    EXPECT_EQ(ReadFile(dst + "/sub/b.txt"), QByteArray("BB"));
    EXPECT_TRUE(QFileInfo(dst + "/sub/deep/c").isFile());
    // Links are moved as links; what they point to is neither copied nor touched.
    EXPECT_TRUE(QFileInfo(dst + "/sub/linkdir").isSymLink());
    EXPECT_EQ(QFileInfo(dst + "/sub/linkdir").symLinkTarget(), outside);
    EXPECT_TRUE(QFileInfo(dst + "/filelink").isSymLink());
    EXPECT_EQ(ReadFile(outside + "/keep.txt"), QByteArray("K"));
}

TEST(Files, CopyKeepsSourceAndTimes) {
    // None of the three target folders exists yet; the copy has to make them all.
    const QString src = PathInHome("cs"), dst = PathInHome("cd/x/y");
    WriteFile(src + "/a.txt", "A");
    // A moment in 2001, far from now, so a copy that simply got the time of its making would be
    // noticed.
    struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(src + "/a.txt").constData(), times, 0);
    EXPECT_TRUE(CopyFileAll(src, dst, false));
    EXPECT_EQ(ReadFile(src + "/a.txt"), QByteArray("A"));
    EXPECT_EQ(ReadFile(dst + "/a.txt"), QByteArray("A"));
    EXPECT_EQ(QFileInfo(dst + "/a.txt").lastModified().toSecsSinceEpoch(), 1000000000);
    // Into itself: refused, nothing made.
    EXPECT_FALSE(CopyFileAll(src, src + "/inner", false));
    EXPECT_FALSE(Exists(src + "/inner"));
}

TEST(Files, FailedCopyKeepsTheSource) {
    const QString src = PathInHome("fs"), dst = PathInHome("fd");
    WriteFile(src + "/a.txt", "A");
    WriteFile(src + "/b.txt", QByteArray(100, 'b'));
    QDir().mkpath(dst + "/a.txt"); // a folder where the file should go
    WriteFile(dst + "/b.txt", "old b");
    {
        plat::ScopedWriteFault fault(10); // the copy of b.txt breaks off after 10 bytes
        // Both files fail, one at the folder in its place and one in the middle of writing. The
        // source may go only when everything has arrived, so it has to stay whole.
        EXPECT_FALSE(CopyFileAll(src, dst, true));
    }
    EXPECT_EQ(ReadFile(src + "/a.txt"), QByteArray("A"));
    EXPECT_EQ(ReadFile(src + "/b.txt"), QByteArray(100, 'b'));
    EXPECT_TRUE(QFileInfo(dst + "/a.txt").isDir());
    EXPECT_EQ(ReadFile(dst + "/b.txt"), QByteArray("old b"));
    // The folder a.txt and the old b.txt; nothing is left of the broken copy.
    EXPECT_EQ(QDir(dst).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    // Once the obstacle is gone the move completes.
    QDir(dst + "/a.txt").removeRecursively();
    // A failed move can simply be run again, since the source is still complete; the old b.txt is
    // now replaced.
    EXPECT_TRUE(CopyFileAll(src, dst, true));
    EXPECT_FALSE(Exists(src));
    EXPECT_EQ(ReadFile(dst + "/b.txt"), QByteArray(100, 'b'));
}

TEST(Files, DeleteFilesByMaskAndFolders) {
    const QString d = PathInHome("del"), outside = PathInHome("keep");
    WriteFile(d + "/a.txt", "");
    WriteFile(d + "/b.dat", "");
    WriteFile(d + "/noext", "");
    // The folder's own name fits the mask "*.txt", but the mask is for files: the folder has to
    // stay.
    WriteFile(d + "/sub.txt/c.txt", "");
    WriteFile(d + "/sub.txt/c.dat", "");
    WriteFile(outside + "/x.txt", "X");
    ASSERT_TRUE(QFile::link(outside, d + "/link.txt"));
    // The third argument asks for emptied folders to be removed, the fourth for the subfolders to
    // be searched. With both off, only what lies directly in d is touched.
    DeleteFiles(d, u"*.txt", false, false);
    EXPECT_FALSE(Exists(d + "/a.txt"));
    EXPECT_FALSE(Exists(d + "/link.txt")); // the link itself goes
    EXPECT_TRUE(Exists(d + "/b.dat"));
    EXPECT_TRUE(Exists(d + "/sub.txt/c.txt"));
    EXPECT_EQ(ReadFile(outside + "/x.txt"), QByteArray("X"));
    DeleteFiles(d, u"*.txt", false, true);
    EXPECT_FALSE(Exists(d + "/sub.txt/c.txt"));
    // The mask holds in the subfolders as well, so the .dat file survives.
    EXPECT_TRUE(Exists(d + "/sub.txt/c.dat"));
    ASSERT_TRUE(QFile::link(outside, d + "/sub.txt/inner"));
    // Removes the whole tree, d included. The link inside sub.txt goes as a link, and the folder
    // it leads to keeps its file.
    DeleteDirectoryFiles(d, true, true);
    EXPECT_FALSE(Exists(d));
    EXPECT_EQ(ReadFile(outside + "/x.txt"), QByteArray("X"));
    // RemoveFolders leaves a folder that still holds something.
    WriteFile(d + "/a.txt", "");
    WriteFile(d + "/b.dat", "");
    DeleteFiles(d, u"*.txt", true, false);
    EXPECT_TRUE(Exists(d + "/b.dat"));
    // Removes a folder only when it is empty; nothing is deleted to make that so.
    EXPECT_FALSE(RemoveDir_Just(d));
    DeleteFiles(d, u"*.dat", false, false);
    EXPECT_TRUE(IsEmptyFolder(d));
    EXPECT_TRUE(RemoveDir_Just(d));
    EXPECT_TRUE(IsEmptyFolder(d)); // a folder that cannot be listed counts as empty
}

TEST(Files, RecursiveDeleteRefusesTheHomeFolder) {
    const QString home = plat::HomeDir();
    WriteFile(home + "/doc.txt", "D");
    // The same call took away an ordinary folder in the test before, and for the home folder it
    // must leave everything in place.
    DeleteDirectoryFiles(home, true, true);
    EXPECT_EQ(ReadFile(home + "/doc.txt"), QByteArray("D"));
    DeleteDirectoryFiles(QStringLiteral("/"), true, true); // refused at once
    EXPECT_TRUE(QFileInfo(QStringLiteral("/tmp")).isDir());
}

TEST(Files, DirectorySize) {
    const QString d = PathInHome("size");
    WriteFile(d + "/a", QByteArray(10, 'a'));
    WriteFile(d + "/e", "");
    WriteFile(d + "/sub/b", QByteArray(5, 'b'));
    // Following the link would add these 1000 bytes to the sums below, which must stay at 10 and
    // 15.
    WriteFile(PathInHome("big"), QByteArray(1000, 'x'));
    ASSERT_TRUE(QFile::link(PathInHome("big"), d + "/link"));
    EXPECT_EQ(GetDirectorySize(d, false), 10);
    EXPECT_EQ(GetDirectorySize(d, true), 15);
    // A missing folder counts as 0 and not as -1, so it cannot be told from an empty one by the
    // size.
    EXPECT_EQ(GetDirectorySize(PathInHome("none"), true), 0);
}

TEST(Files, ShortenDirName) {
    // Folders after the first become ".." one by one from the left until the text is shorter than
    // max. The first path is 22 long: under 23 it stays whole, and at 22 one folder goes. At 18
    // replacing two gives 18, which is still not shorter, so a third goes too. When that is not
    // enough the last folder is cut itself: "abcdefghijklmnop" at 10 becomes "..abcde../".
    struct Row {
        const char16_t* in;
        int32_t max;
        const char16_t* out;
    } rows[] = {
        {u"/aaaa/bbbb/cccc/dddd/e", 18, u"/aaaa/../../../e"},
        {u"/aaaa/bbbb/cccc/dddd/e", 23, u"/aaaa/bbbb/cccc/dddd/e"},
        {u"/aaaa/bbbb/cccc/dddd/e", 22, u"/aaaa/../cccc/dddd/e"},
        {u"abcdefghijklmnop", 10, u"..abcde../"},
        {u"/aaaaaaaa/b", 8, u"/../b"},
        {u"/aa/bbbb", 8, u"../bbbb/"},
        {u"/aa/bbbbbbbbbb", 10, u"../bbbb../"},
        {u"xxxxxx/aa/bb/c/", 12, u"../../../c/"},
    };
    for (const Row& r : rows) {
        QString p = S(r.in);
        ShortenDirName(p, r.max);
        EXPECT_EQ(p, S(r.out)) << S(r.in).toStdString() << " " << r.max << " -> " << p.toStdString();
    }
}

TEST(Files, CrLfToStoredMark) {
    QString r;
    // Only a CR directly followed by an LF becomes the mark U+007F; a lone CR or LF stays in the
    // text, even right beside such a pair.
    Change_CRLF_7F(u"a\r\nb\rc\n\r\n\r", r);
    EXPECT_EQ(r, S(u"a\u007Fb\rc\n\u007F\r"));
}

TEST(Files, ClipboardToFile) {
    QGuiApplication::clipboard()->setText(S(u"aあ\r\n"));
    const QString f = PathInHome("clip.txt");
    CopyToFile(f, ccUTF16LE_BOM);
    EXPECT_EQ(ReadFile(f), QByteArray("\xFF\xFE", 2) + Utf16(S(u"aあ\r\n")));
    // The earlier file is replaced as a whole, and for ccUTF8 no mark is written.
    CopyToFile(f, ccUTF8);
    EXPECT_EQ(ReadFile(f), S(u"aあ\r\n").toUtf8());
    CopyToFile((testsupport::Home() + "/none/clip.txt"), ccUTF8);
    EXPECT_FALSE(Exists(testsupport::Home() + "/none"));
}

TEST(SerialNumbers, Formats) {
    // pre and post are the text around the first number, start is that number, zero the width
    // filled with zeros and blank the width filled with blanks. "_001" gives zero 3; " 1" gives
    // blank 2, because the blank before the digit is part of the width; in " (1)" it belongs to
    // pre, and blank is 1. A format without a number fails but still gives usable values: empty
    // texts and start 1.
    struct Row {
        const char16_t* format;
        bool ok;
        const char16_t* pre;
        const char16_t* post;
        int32_t start, zero, blank;
    } rows[] = {
        {u"_001", true, u"_", u"", 1, 3, 0}, {u" (1)", true, u" (", u")", 1, 0, 1},
        {u" 1", true, u"", u"", 1, 0, 2},    {u"-5x2", true, u"-", u"x2", 5, 0, 1},
        {u"07", true, u"", u"", 7, 2, 0},    {u"abc", false, u"", u"", 1, 0, 0},
    };
    for (const Row& r : rows) {
        QString pre, post;
        // Starting from -9 shows that each value is set, even for the format that fails.
        int32_t start = -9, zero = -9, blank = -9;
        EXPECT_EQ(GetSerialNumberFormat(S(r.format), pre, post, start, zero, blank), r.ok);
        EXPECT_EQ(pre, S(r.pre)) << S(r.format).toStdString();
        EXPECT_EQ(post, S(r.post)) << S(r.format).toStdString();
        EXPECT_EQ(start, r.start) << S(r.format).toStdString();
        EXPECT_EQ(zero, r.zero) << S(r.format).toStdString();
        EXPECT_EQ(blank, r.blank) << S(r.format).toStdString();
    }
    // " 1" fills up to two places, so 5 gives "r 5" and 12 gives "r12". The number 0 lies below
    // the format's start and becomes 1. A format without a number adds the bare number.
    struct Name {
        const char16_t* format;
        int32_t number;
        const char16_t* out;
    } names[] = {
        {u" 1", 5, u"/d/r 5.txt"},     {u" 1", 12, u"/d/r12.txt"}, {u"_001", 7, u"/d/r_007.txt"},
        {u"_001", 0, u"/d/r_001.txt"}, {u"abc", 4, u"/d/r4.txt"},  {u" (1)", 2, u"/d/r (2).txt"},
    };
    for (const Name& n : names) {
        QString out;
        GetSerialNumberFileNameA(QStringLiteral("/d/r.txt"), S(n.format), n.number, out);
        EXPECT_EQ(out, S(n.out));
    }
    QString out;
    // -1 stands for no number, so the name stays as it is, without the prefix either.
    GetFileName_SerialNumber(QStringLiteral("/d/r.txt"), "_", "", -1, 0, 0, out);
    EXPECT_EQ(out, QStringLiteral("/d/r.txt"));
}

TEST(SerialNumbers, NextFreeName) {
    const QString d = PathInHome("num");
    const QString report = d + "/report.txt";
    QString out;
    GetSerialNumberFileName(report, u"_001", out);
    EXPECT_EQ(out, report); // the file does not exist
    WriteFile(report, "");
    GetSerialNumberFileName(report, u"_001", out);
    EXPECT_EQ(out, d + "/report_001.txt");
    WriteFile(d + "/report_007.txt", "");
    WriteFile(d + "/report_x.txt", "");
    QDir().mkpath(d + "/report_050.txt"); // a folder is not a numbered file
    // The next number is one more than the highest in use: 7 gives 8, and the gap from 2 to 6 is
    // not filled. "report_x.txt" has no number, and the folder with 050 does not count.
    GetSerialNumberFileName(report, u"_001", out);
    EXPECT_EQ(out, d + "/report_008.txt");
    WriteFile(d + "/report_003.txt", "");
    // The number already in the name is taken off first; otherwise the result would be
    // "report_003_001.txt".
    GetSerialNumberFileName(d + "/report_003.txt", u"_001", out);
    EXPECT_EQ(out, d + "/report_008.txt");
    EXPECT_EQ(GetFileSerialNumber(report, "_", ""), 7);
    // A folder that does not exist has no numbered files, which gives -1.
    EXPECT_EQ(GetFileSerialNumber(PathInHome("none/report.txt"), "_", ""), -1);
    // Each format is counted for itself: the files with "_" do not matter to the form with
    // brackets, which begins at 1.
    GetSerialNumberFileName(report, u" (1)", out);
    EXPECT_EQ(out, d + "/report (1).txt");
    WriteFile(d + "/report (1).txt", "");
    GetSerialNumberFileName(report, u" (1)", out);
    EXPECT_EQ(out, d + "/report (2).txt");
}

TEST(SerialNumbers, RemovingTheNumber) {
    // The number goes only together with its surroundings: pre has to stand before it, with blanks
    // allowed between, and post right after it. "ar 5.txt" with "r" becomes "a.txt", while
    // "report(2X.txt" lacks its bracket and stays. With pre and post both empty, "report  5.txt"
    // stays too.
    struct Row {
        const char16_t* in;
        const char16_t* pre;
        const char16_t* post;
        const char16_t* out;
    } rows[] = {
        {u"report_12.txt", u"_", u"", u"report.txt"},
        {u"report.txt", u"_", u"", u"report.txt"},
        {u"report (2).txt", u" (", u")", u"report.txt"},
        {u"report  5.txt", u"", u"", u"report  5.txt"},
        {u"ar 5.txt", u"r", u"", u"a.txt"},
        {u"x_ 5.txt", u"_", u"", u"x.txt"},
        {u"report(2).TXT", u"(", u")", u"report.TXT"},
        {u"report(2X.txt", u"(", u")", u"report(2X.txt"},
    };
    for (const Row& r : rows) {
        QString out;
        RemoveFileName_SerialNumberFormat(S(r.in), S(r.pre), S(r.post), out);
        EXPECT_EQ(out, S(r.out)) << S(r.in).toStdString();
    }
}

TEST(SerialNumbers, DateTimeNames) {
    QString out;
    GetFileNameAsDateTime(testsupport::Home(), "261213", "txt", out);
    EXPECT_EQ(out, testsupport::Home() + "/261213.txt");
    // When the folder is missing, the name is placed under the Desktop folder of the home instead.
    GetFileNameAsDateTime(PathInHome("none"), "n", "txt", out);
    EXPECT_TRUE(out.startsWith(plat::HomeDir() + "/Desktop/")) << out.toStdString();
    EXPECT_TRUE(out.endsWith("/n.txt"));
}

TEST(WorkFolderLists, SeparatedForm) {
    QStringList l;
    // With true each name ends in exactly one slash, whether it had one before or not.
    DoDivideFolderNames(u"/a<+>/b/", l, true);
    EXPECT_EQ(l, (QStringList{"/a/", "/b/"}));
    // An empty piece between two separators stays as an empty entry, but a final separator adds
    // none.
    DoDivideFolderNames(u"/a<+><+>/b<+>", l, false);
    EXPECT_EQ(l, (QStringList{"/a", "", "/b"}));
    // The list still holds the entries of the call before; an empty text has to clear it.
    DoDivideFolderNames(u"", l, false);
    EXPECT_TRUE(l.isEmpty());
    // Filled beforehand to show that a text naming no list file also clears this argument.
    QString listFile = "x";
    DivideFolderNames(u"/a<+>/b", l, false, listFile);
    EXPECT_TRUE(listFile.isEmpty());
    EXPECT_EQ(l, (QStringList{"/a", "/b"}));
    QDir().mkpath(PathInHome("wf1"));
    EXPECT_TRUE(WorkFodersExists({PathInHome("wf1")}));
    // With no folders none is missing, so an empty list passes, while a list holding an empty name
    // does not.
    EXPECT_TRUE(WorkFodersExists({}));
    EXPECT_FALSE(WorkFodersExists({PathInHome("wf1"), PathInHome("wf2")}));
    EXPECT_FALSE(WorkFodersExists({QString()}));
}

TEST(WorkFolderLists, ListFileInTheDataFolder) {
    QString fileName;
    // The file has not been written yet, and a list file that does not exist gives an empty name.
    GetFileNameFromWorkFolders(u"<F>list.txt", fileName);
    EXPECT_TRUE(fileName.isEmpty());
    const QString dataDir = GetAppDataDir();
    WriteFile(dataDir + "/list.txt", Utf16("/x/a\r\n/x/b/\r\n"));
    // The mark is accepted in small letters too.
    GetFileNameFromWorkFolders(u"<f>list.txt", fileName);
    EXPECT_EQ(fileName, dataDir + "/list.txt");
    GetFileNameFromWorkFolders(u"<F>", fileName);
    EXPECT_TRUE(fileName.isEmpty());
    QStringList l;
    QString listFile;
    // The lines of the file take the place of the separated text and get their final slash in the
    // same way.
    DivideFolderNames(u"<F>list.txt", l, true, listFile);
    EXPECT_EQ(listFile, dataDir + "/list.txt");
    EXPECT_EQ(l, (QStringList{"/x/a/", "/x/b/"}));
    // A name reaching out of the data folder is no list file, even where that file exists: the text
    // is taken as a folder name.
    QDir().mkpath(dataDir + "/sub");
    WriteFile(dataDir + "/sub/list.txt", Utf16("/x/c\r\n"));
    WriteFile(QFileInfo(dataDir + "/../data.txt").absoluteFilePath(), Utf16("/x/d\r\n"));
    for (const QString& text :
         {QStringLiteral("<F>../data.txt"), QStringLiteral("<F>sub/list.txt"),
          QStringLiteral("<F>/etc/passwd"), QStringLiteral("<F>.."), QStringLiteral("<F>.")}) {
        GetFileNameFromWorkFolders(text, fileName);
        EXPECT_TRUE(fileName.isEmpty()) << text.toStdString();
        DivideFolderNames(text, l, false, listFile);
        // listFile still holds the path found above when the loop begins, so it has to be cleared
        // for a refused name.
        EXPECT_TRUE(listFile.isEmpty()) << text.toStdString();
        EXPECT_EQ(l.size(), 1) << text.toStdString();
    }
}

TEST(Files, TextFromFileInItsEncoding) {
    struct Row {
        // The length is passed because zeros inside would end the text early. The marks stand in
        // literals of their own where an "a" follows, since it would be read as one more
        // hexadecimal digit.
        QByteArray bytes;
        const char16_t* text;
    } rows[] = {
        {QByteArray("\xEF\xBB\xBF"
                    "a\r\nb",
                    7),
         u"a\u007Fb"},
        {QByteArray("\xFF\xFE"
                    "a\0\r\0\n\0\x42\x30",
                    10),
         u"a\u007Fあ"},
        {QByteArray("\xFE\xFF\0a\0\r\0\n\x30\x42", 10), u"a\u007Fあ"},
        {QByteArray("\x82\xa0\r\nx\ry\n", 8), u"あ\u007Fx\ry\n"},
    };
    const QString f = PathInHome("text.txt");
    for (const Row& r : rows) {
        WriteFile(f, r.bytes);
        QString text;
        // The mark at the start decides the encoding and is not part of the text. Without one, 82
        // A0 is read as Shift_JIS. In each encoding CR LF becomes U+007F, while a lone CR or LF
        // stays.
        EXPECT_TRUE(GetTextFromFile(f, text));
        EXPECT_EQ(text, S(r.text)) << r.bytes.toHex().toStdString() << " -> " << text.toStdString();
    }
    // A missing file gives an empty text and failure, never its own name as the text.
    QString text = "x";
    EXPECT_FALSE(GetTextFromFile(PathInHome("missing.txt"), text));
    EXPECT_TRUE(text.isEmpty());
    // Filled again, so that the failure for a folder is seen to empty the text by itself.
    text = "x";
    EXPECT_FALSE(GetTextFromFile(testsupport::Home(), text));
    EXPECT_TRUE(text.isEmpty());
}
