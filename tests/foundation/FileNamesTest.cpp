/*
 * Checks the functions that take file names apart, join, shorten and resolve them, mostly as
 * tables of an input and its expected result. Most of them work on the text alone, with "/" as
 * separator and root. The tests for existing parent folders, links and special folders look at the
 * disk as well, and what they create lies under the test home. Some functions return their result
 * and others fill a reference argument passed in last.
 */
#include "M_FileNames.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Reads up to the terminating zero, so a text in the tables cannot hold a zero inside.
QString S(const char16_t* s) {
    return QString::fromUtf16(s);
}
} // namespace

TEST(FileNames, PiecesOfNames) {
    struct Row {
        const char16_t* in;
        const char16_t* ext;
        const char16_t* extDot;
        const char16_t* noExt;
    };
    // The last dot of the file-name part decides: "a.txt.txt" keeps "a.txt", and the dot in the
    // folder "/a.b" is no extension. A name ending in a dot has "." as its extension even when the
    // dot is not asked for.
    const Row rows[] = {
        {u"/a/b/report.txt", u"txt", u".txt", u"/a/b/report"},
        {u"a.txt.txt", u"txt", u".txt", u"a.txt"},
        {u"/a.b/readme", u"", u"", u"/a.b/readme"},
        {u"name.", u".", u".", u"name"},
        {u"noext", u"", u"", u"noext"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ExtractFileNameExt(S(r.in), false), S(r.ext)) << S(r.in).toStdString();
        EXPECT_EQ(ExtractFileNameExt(S(r.in), true), S(r.extDot)) << S(r.in).toStdString();
        EXPECT_EQ(RemoveFileExt(S(r.in)), S(r.noExt)) << S(r.in).toStdString();
        EXPECT_EQ(DeleteFileNameExt(S(r.in)), S(r.noExt));
    }
    // The third argument sets the letter case of the result: 1 gives small letters, 2 gives
    // capitals.
    EXPECT_EQ(ExtractFileNameExt(u"A.TxT", true, 1), QStringLiteral(".txt"));
    EXPECT_EQ(ExtractFileNameExt(u"A.TxT", false, 2), QStringLiteral("TXT"));
    // GetFileNameExt looks at the whole text, folder part included.
    EXPECT_EQ(GetFileNameExt(u"/a.b/readme"), QStringLiteral("b/readme"));
    // A final dot gives an empty text here, while ExtractFileNameExt returns the dot itself.
    EXPECT_EQ(GetFileNameExt(u"name."), QString());
    EXPECT_EQ(GetFileNameExt(u"name"), QString());
}

TEST(FileNames, MessageFormAndChecks) {
    EXPECT_EQ(GetMsg_Dir_FileName(u"/home/u/memo.txt"), QStringLiteral("/home/u/\r\nmemo.txt"));
    // Without a folder part there is no line break either.
    EXPECT_EQ(GetMsg_Dir_FileName(u"memo.txt"), QStringLiteral("memo.txt"));
    EXPECT_TRUE(IsRightFileName(u"/a/b\"c.txt"));
    EXPECT_TRUE(IsRightFileName(u""));
    EXPECT_TRUE(IsRightFileName(u"/a|b/c.txt")); // only the file-name part is checked
    for (const char16_t* bad : {u"a|b", u"a*b", u"a?b", u"a<b", u"a>b", u"a\\b"})
        EXPECT_FALSE(IsRightFileName(bad)) << S(bad).toStdString();
    // The two functions are each other's reverse for these names and work on the whole path,
    // folders included: each "@" becomes "*" and back again.
    EXPECT_EQ(GetChangeFileName(u"/a@b@c"), QStringLiteral("/a*b*c"));
    EXPECT_EQ(GetOriginalFileName(u"/a*b*c"), QStringLiteral("/a@b@c"));
}

TEST(FileNames, NumberAfterHash) {
    // The digits must follow "#" directly and run to the end of the name before its extension, so
    // "a#1b" has no number. 99999999999 does not fit in 32 bits and counts as none. 0 is a valid
    // number; the sign for none is -1.
    struct Row {
        const char16_t* in;
        int32_t n;
    } rows[] = {
        {u"Data#12.txt", 12}, {u"/x/Data#0", 0}, {u"Data12.txt", -1},        {u"Data#.txt", -1},
        {u"12.txt", -1},      {u"a#1b.txt", -1}, {u"a#99999999999.txt", -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GetFileNameNumber(S(r.in)), r.n) << S(r.in).toStdString();
}

TEST(FileNames, ParentAndLastFolder) {
    // A final slash makes no difference to the parent but stays on the last folder: "/a/b/" gives
    // "/a" and "b/". The root is its own parent, and a lone name such as "a" gives two empty
    // texts.
    struct Row {
        const char16_t* in;
        const char16_t* parent;
        const char16_t* last;
    } rows[] = {
        {u"/a/b", u"/a", u"b"}, {u"/a/b/", u"/a", u"b/"}, {u"/a", u"/", u"a"}, {u"/a/", u"/", u"a/"},
        {u"/", u"/", u"/"},     {u"a/b", u"a", u"b"},     {u"a", u"", u""},    {u"", u"", u""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(GetParentDir(S(r.in)), S(r.parent)) << S(r.in).toStdString();
        EXPECT_EQ(GetLastDirName(S(r.in)), S(r.last)) << S(r.in).toStdString();
    }
}

TEST(FileNames, UpperDirStopsAtAnExistingFolder) {
    QString home = testsupport::Home();
    QDir().mkpath(home + "/x/y");
    EXPECT_EQ(GetUpperDir(home + "/x/y"), home + "/x/y");
    EXPECT_EQ(GetUpperDir(home + "/x/y/none/deeper"), home + "/x/y");
    // An absolute path ends at the root at the latest, while a relative one with no existing part
    // ends empty. Callers have to expect the empty result.
    EXPECT_EQ(GetUpperDir(QStringLiteral("/no-such-top-folder/a")), QStringLiteral("/"));
    EXPECT_EQ(GetUpperDir(QStringLiteral("relative-none/a")), QString());
    EXPECT_EQ(GetUpperDir(QString()), QString());
}

TEST(FileNames, DivideFolderName) {
    QStringList l;
    DivideFolderName(l, u"/a/b/");
    // The root is an entry of its own, so an absolute path can be told from a relative one; empty
    // pieces from a final or doubled slash are dropped.
    EXPECT_EQ(l, (QStringList{"/", "a", "b"}));
    l.clear();
    DivideFolderName(l, u"a//b");
    EXPECT_EQ(l, (QStringList{"a", "b"}));
    l.clear();
    DivideFolderName(l, u"");
    EXPECT_TRUE(l.isEmpty());
}

TEST(FileNames, ShortenName) {
    // The limit counts the characters kept, 8 from the head and 2 from the tail. The two dots come
    // on top, so the result is 12 long.
    EXPECT_EQ(ShortenName(u"abcdefghijklmnop", 10), QStringLiteral("abcdefgh..op"));
    EXPECT_EQ(ShortenName(u"abcdefghij", 10), QStringLiteral("abcdefghij"));
    // A surrogate pair is never cut: at the end of the head nor in the tail.
    QString head = QStringLiteral("abcdefg") + S(u"\U00020BB7") + QStringLiteral("xyz");
    // The eighth unit is the first half of the pair, so the head stops at seven.
    EXPECT_EQ(ShortenName(head, 10), QStringLiteral("abcdefg..yz"));
    QString tail = QStringLiteral("abcdefghijkl") + S(u"\U00020BB7") + QStringLiteral("z");
    // The last two units would begin with the second half of the pair, so the tail grows to three.
    EXPECT_EQ(ShortenName(tail, 10), QStringLiteral("abcdefgh..") + S(u"\U00020BB7") + QStringLiteral("z"));
}

TEST(FileNames, ShortenedDisplayNames) {
    const QString file = QStringLiteral("/home/doc/memo.txt");
    // The set picks the parts to show. With the drive and the last folder, "/home/doc/memo.txt"
    // becomes "/../doc/memo.txt", where ".." stands for the folders left out. The reversed forms
    // put the file name first and use "<" as separator. The read-only mark alone adds nothing:
    // wnReadOnly has to be in the set too.
    struct Row {
        TWindowNames names;
        const char16_t* expected;
    } rows[] = {
        {{wnDrive, wnLastFolder, wnExt}, u"/../doc/memo.txt"},
        {{wnDrive, wnLastFolder, wnExt, wnRevPath}, u"memo.txt<doc<..</"},
        {{wnRevPath, wnLastFolder, wnExt}, u"memo.txt<doc<"},
        {{wnExt}, u"memo.txt"},
        {{}, u"memo"},
        {{wnFullPath, wnExt}, u"/home/doc/memo.txt"},
        {{wnFullPath, wnRevPath}, u"memo<doc<home</"},
        {{wnFullPath, wnRevFilePath, wnExt}, u"memo.txt</home/doc/"},
        {{wnFullPath, wnShortFolderName}, u"/..me/..oc/memo"},
        {{wnTopFolder, wnLastFolder}, u"/home/../doc/memo"},
        {{wnLastFolder, wnRevFilePath}, u"memo</doc/"},
        {{wnShortFileName, wnExt}, u"..mo.txt"},
        {{wnNumber, wnReadOnly, wnReadOnlyMark}, u"[3] (R)memo"},
        {{wnReadOnlyMark}, u"memo"},
    };
    for (const Row& r : rows) {
        QString result;
        // 3 is the number shown between "[" and "] ". The two 2s are how many final characters a
        // shortened folder or file name keeps: "home" becomes "..me" and "memo" becomes "..mo".
        GetShortenFileName(file, r.names, 3, 2, 2, "[", "] ", "(R)", "", result);
        EXPECT_EQ(result, S(r.expected)) << r.names.ToRaw() << " " << result.toStdString();
    }
    QString result;
    // A file directly in the root has no top folder to show, so neither a name nor ".." may
    // appear.
    GetShortenFileName(QStringLiteral("/memo.txt"), TWindowNames{wnTopFolder}, 0, 0, 0, "", "", "", "",
                       result);
    EXPECT_EQ(result, QStringLiteral("/memo"));
}

TEST(FileNames, URLToPath) {
    // The part from "#" or "?" on is dropped and %20 becomes a blank; what is left is a plain
    // local path.
    EXPECT_EQ(URLToPath(u"file:///home/My%20Docs/page.html#top"), QStringLiteral("/home/My Docs/page.html"));
    EXPECT_EQ(URLToPath(u"file:///x.htm?q"), QStringLiteral("/x.htm"));
    EXPECT_EQ(URLToPath(u""), QString());
}

TEST(FileNames, LinksResolveToTheirTarget) {
    QString target = testsupport::PathInHome("t/target.txt");
    testsupport::WriteFile(target, "x");
    QString link = testsupport::PathInHome("t/link.lnk");
    // On this platform QFile::link makes a symbolic link, whatever extension its name has.
    ASSERT_TRUE(QFile::link(target, link));
    QString out;
    FileName_CheckLink(link, out);
    EXPECT_EQ(out, target);
    // A name that is no link comes back unchanged, so callers need not test for a link first.
    FileName_CheckLink(target, out);
    EXPECT_EQ(out, target);
    TLinkFileInfo info;
    GetInfofromLinkFile(link, info);
    EXPECT_EQ(info.WorkDir, testsupport::PathInHome("t"));
    // A symbolic link holds nothing but its target, so there are no arguments to report.
    EXPECT_TRUE(info.Arguments.isEmpty());
}

TEST(FileNames, SpecialFoldersStayInTheTestHome) {
    QString p;
    GetWindowFolderPath(CSIDL_PERSONAL, p);
    EXPECT_TRUE(p.startsWith(testsupport::Home()));
    GetWindowFolderPath(CSIDL_DESKTOP, p);
    EXPECT_TRUE(p.startsWith(testsupport::Home()));
    // There are no drive letters here; the root takes their place.
    EXPECT_EQ(GetWindowsDrive(), QChar(u'/'));
}
