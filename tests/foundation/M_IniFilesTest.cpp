#include "M_IniFiles.h"

#include "M_Files.h"
#include "NumberedNames.h"
#include "TestSupport.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

QByteArray utf16le(const QString& s) {
    QByteArray out;
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}
QByteArray withBom(const QString& s) { return QByteArray("\xFF\xFE", 2) + utf16le(s); }

// The inode of the file: a rewrite through a temporary file gives the name a new one.
ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

TEST(M_IniFiles, WritesUtf16LeWithBomCrLfAndOneEmptyLinePerSection) {
    const QString path = PathInHome("a/Set.ini");
    TM_MemIniFile ini(path);
    ini.WriteStringEx("DataInfo", "Name", "  日本語 ");
    ini.WriteInt64("DataInfo", "Size", -12345678901LL);
    ini.WriteBool("DataInfo", "On", true);
    ini.WriteInteger("Other", "N", 7);
    ini.WriteFloat("Other", "F", 0.5);
    ini.WriteBool("DataInfo", "on", false);  // the name compares without case: the first line changes
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(path), withBom("[DataInfo]\r\nName={  日本語 }\r\nSize=-12345678901\r\nOn=0\r\n\r\n"
                                      "[Other]\r\nN=7\r\nF=0.5\r\n\r\n"));
    TM_MemIniFile empty(PathInHome("b.ini"));
    empty.UpdateFile();
    EXPECT_EQ(ReadFile(PathInHome("b.ini")), QByteArray("\xFF\xFE", 2));
}

TEST(M_IniFiles, ReadsBackAndKeepsUnwrittenSectionsOnUpdate) {
    const QString path = PathInHome("keep.ini");
    WriteFile(path, withBom("[A]\r\nx=1\r\nX=2\r\n\r\n[b]\r\n  k = v \r\n;comment\r\nnoequals\r\n"));
    TM_MemIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("a", "x", 0), 1);  // first occurrence wins
    EXPECT_EQ(ini.ReadString("B", "K", "d"), " v ");
    EXPECT_EQ(ini.ReadSections(), QStringList({"A", "b"}));
    EXPECT_EQ(ini.ReadSection("b"), QStringList({"k"}));
    ini.WriteString("A", "y", "3");
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(path), withBom("[A]\r\nx=1\r\nX=2\r\ny=3\r\n\r\n[b]\r\nk= v \r\nnoequals\r\n\r\n"));
    ini.EraseSection("a");
    ini.DeleteKey("b", "k");
    EXPECT_EQ(ini.GetStrings(), QStringList({"[b]", "noequals", ""}));
}

// A section given twice reads as one, in the place of its first header; a name given twice is
// found at its first line until that line is deleted, then at the next. Names match exactly when a
// case-blind comparison calls them equal, beyond ASCII too.
TEST(M_IniFiles, RepeatedSectionsAndNamesAreFoundAsFirstGiven) {
    const QString path = PathInHome("twice.ini");
    WriteFile(path, withBom(QString::fromUtf8("[S]\r\nk=1\r\nplain\r\n[T]\r\nk=t\r\n[s]\r\nK=2\r\nm=3\r\nk=4\r\n"
                                              "[Ärger]\r\nΣ=sigma\r\n")));
    TM_MemIniFile ini(path);
    EXPECT_EQ(ini.ReadSections(), QStringList({"S", "T", QString::fromUtf8("Ärger")}));
    EXPECT_EQ(ini.ReadSectionValues("s"), QStringList({"k=1", "K=2", "m=3", "k=4"}));
    EXPECT_EQ(ini.ReadString("S", "plain", "none"), "none"); // a line without "=" has no name
    EXPECT_EQ(ini.ReadString(QString::fromUtf8("äRGER"), QString::fromUtf8("σ"), ""), "sigma");
    ini.WriteString("S", "K", "one");
    ini.DeleteKey("s", "k"); // the first k goes; the next one is found now
    EXPECT_EQ(ini.ReadString("S", "k", ""), "2");
    ini.WriteString("S", "k", "two");
    ini.AppendString("S", "m", "appended");
    EXPECT_EQ(ini.ReadString("S", "m", ""), "3");
    ini.EraseSection("t");
    ini.WriteString("T", "new", "x");
    EXPECT_EQ(ini.GetStrings(), QStringList({"[S]", "plain", "K=two", "m=3", "k=4", "m=appended", "",
                                             QString::fromUtf8("[Ärger]"), QString::fromUtf8("Σ=sigma"), "",
                                             "[T]", "new=x", ""}));
    ini.DeleteKey("S", "m");
    ini.DeleteKey("S", "m");
    EXPECT_FALSE(ini.ValueExists("S", "m"));
    EXPECT_TRUE(ini.SectionExists("t"));

    // Names written one way and looked up another are found exactly when the case-blind
    // comparison of the two calls them equal.
    const char* names[] = {"abc", "ABC", "aBc", "ab", "Straße", "STRASSE", "straße", "ǅ", "ǆ", "Ǆ", "ς", "σ",
                           "Σ", "K", "\u212A", "k", "İ", "i", "I", "ı", "𐐀", "𐐨", "Ω", "\u2126", "ω", "日本"};
    for (const char* a : names) {
        TM_MemIniFile one(PathInHome("names.ini"));
        one.WriteString(QString::fromUtf8(a), QString::fromUtf8(a), "v");
        for (const char* b : names) {
            const bool same = QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
            EXPECT_EQ(one.ValueExists(QString::fromUtf8(b), QString::fromUtf8(b)), same) << a << " " << b;
            EXPECT_EQ(one.SectionExists(QString::fromUtf8(b)), same) << a << " " << b;
        }
    }
}

// Names of characters outside the basic plane: each is found under its own name and under its
// case-blind twin, and a lone surrogate is a name of its own.
TEST(M_IniFiles, NamesOfSupplementaryCharactersAreFoundAsTheComparisonSays) {
    TM_MemIniFile ini(PathInHome("wide.ini"));
    const auto wide = [](int32_t I) {
        return QString::fromUcs4(std::u32string{char32_t(0x20000 + I), char32_t(0x1F600 + I % 64)}.c_str());
    };
    for (int32_t i = 0; i < 3000; ++i) ini.WriteString("S", wide(i), QString::number(i));
    ini.WriteString("S", QString(QChar(0xD800)), "high");
    ini.WriteString("S", QString(QChar(0xDC00)), "low");
    ini.WriteString("S", QString::fromUtf8("𐐀x"), "deseret");
    for (int32_t i = 0; i < 3000; ++i) ASSERT_EQ(ini.ReadString("S", wide(i), ""), QString::number(i)) << i;
    EXPECT_EQ(ini.ReadString("S", QString(QChar(0xD800)), ""), "high");
    EXPECT_EQ(ini.ReadString("S", QString(QChar(0xDC00)), ""), "low");
    EXPECT_EQ(ini.ReadString("S", QString::fromUtf8("𐐨X"), ""), "deseret");
    EXPECT_EQ(ini.ReadSection("S").size(), 3003);
}

// The numbered names a reader walks instead of a stated count.
TEST(M_IniFiles, NumberedNamesAreTheNamesThereWithinTheBounds) {
    const QStringList names{"7_Name", "2_name", "2_Name", "10_Name", "01_Name", "x_Name", "_Name", "3_Type",
                            "-1_Name", "+4_Name", "5_Name ", "2147483648_Name", "0_NAME"};
    struct Case {
        const char16_t* Prefix;
        const char16_t* Suffix;
        int32_t First, Last;
        std::vector<int32_t> Numbers;
    };
    const Case cases[] = {
        {u"", u"_Name", 1, 2000000000, {2, 7, 10}},
        {u"", u"_Name", 0, 7, {0, 2, 7}},
        {u"", u"_Name", 3, 2, {}},
        {u"", u"_Type", INT32_MIN, INT32_MAX, {3}},
        {u"2_", u"", 0, 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberedNames(names, QStringView(c.Prefix), QStringView(c.Suffix), c.First, c.Last), c.Numbers)
            << c.First << " " << c.Last;
    EXPECT_EQ(NumberedNames({"FileInfo3", "fileinfo1", "FileInfo", "FileInfo2x"}, u"FileInfo", {}, 1, 5),
              (std::vector<int32_t>{1, 3}));
}

TEST(M_IniFiles, LinesEndInCrLfCrOrLf) {
    const QString path = PathInHome("ends.ini");
    WriteFile(path, withBom("[A]\rx=1\ny=2\r\n\r\rz=3\n\nw=4"));
    TM_MemIniFile ini(path);
    EXPECT_EQ(ini.GetStrings(), QStringList({"[A]", "x=1", "y=2", "z=3", "w=4", ""}));
    for (const auto& [name, value] : {std::pair{"x", 1}, {"y", 2}, {"z", 3}, {"w", 4}})
        EXPECT_EQ(ini.ReadInteger("A", name, 0), value) << name;
}

TEST(M_IniFiles, FileWithoutMarkIsReadAsUtf16LeFromItsFirstByte) {
    const QString path = PathInHome("nobom.ini");
    WriteFile(path, utf16le("[S]\nv=値\n"));
    EXPECT_EQ(TM_MemIniFile(path).ReadString("S", "v", ""), "値");
}

TEST(M_IniFiles, StringExBraces) {
    struct Row {
        const char* stored;  // nullptr: missing
        const char* def;
        const char* expected;
    } rows[] = {
        {"{  lead}", "", "  lead"}, {"plain", "", "plain"}, {"{}", "x", ""},   {"{", "", "{"},
        {nullptr, "d", "d"},        {nullptr, "{a}", "{a}"}, {"{a}b", "", "{a}b"},
    };
    for (const Row& r : rows) {
        TM_MemIniFile ini(PathInHome("ex.ini"));
        if (r.stored) ini.WriteString("S", "k", QString::fromUtf8(r.stored));
        QString v = "untouched";
        ini.ReadStringEx("S", "k", QString::fromUtf8(r.def), v);
        EXPECT_EQ(v, QString::fromUtf8(r.expected)) << (r.stored ? r.stored : "(missing)");
    }
}

TEST(M_IniFiles, NumbersAndTheirDefaults) {
    TM_MemIniFile ini(PathInHome("n.ini"));
    ini.WriteString("S", "big", "12345678901");
    ini.WriteString("S", "empty", "");
    ini.WriteString("S", "text", "abc");
    ini.WriteString("S", "hex", "$1F");
    ini.WriteString("S", "float", "1.25E2");
    EXPECT_EQ(ini.ReadInt64("S", "big", 0), 12345678901LL);
    EXPECT_EQ(ini.ReadInt64("S", "missing", -7), -7);
    EXPECT_EQ(ini.ReadInt64("S", "empty", 9), 9);
    EXPECT_THROW(ini.ReadInt64("S", "text", 0), EConvertError);
    EXPECT_EQ(ini.ReadInteger("S", "text", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "big", 5), 5);  // beyond 32 bits
    EXPECT_EQ(ini.ReadInteger("S", "hex", 0), 31);
    EXPECT_TRUE(ini.ReadBool("S", "hex", false));
    EXPECT_TRUE(ini.ReadBool("S", "text", true));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "float", 0), 125.0);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "text", -1.0), -1.0);

    struct FloatRow {
        double v;
        const char* text;
    } floats[] = {{0, "0"},           {-2.5, "-2.5"},     {1e20, "1E20"},      {1.5e-6, "1.5E-6"},
                  {0.00001, "0.00001"}, {123456789012345.0, "123456789012345"}, {1e15, "1E15"},
                  {0.1, "0.1"},       {46000.5, "46000.5"}, {1.0 / 3, "0.333333333333333"}};
    for (const FloatRow& f : floats) {
        ini.WriteFloat("F", "v", f.v);
        EXPECT_EQ(ini.ReadString("F", "v", ""), f.text) << f.text;
    }
}

// A durable rewrite with the bytes this process last wrote is skipped only while the file on disk
// is still that file with those bytes; whatever else happened to it is written over again.
TEST(M_IniFiles, RewriteOfUnchangedBytesIsSkippedOnlyWhileTheFileIsUntouched) {
    struct Row {
        const char* what;
        std::function<void(const QString&, const QByteArray&)> meddle;  // what happens between two writes
        bool changeRecord;                                               // the second write changes a value
        bool rewritten;
    } rows[] = {
        {"nothing", [](const QString&, const QByteArray&) {}, false, false},
        {"a changed record", [](const QString&, const QByteArray&) {}, true, true},
        {"changed in place by another writer",
         [](const QString& p, const QByteArray& b) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(b.size() - 4);
             f.write(utf16le("9\n"));
         },
         false, true},
        {"grown in place", [](const QString& p, const QByteArray&) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write(utf16le("[X]\r\n"));
         },
         false, true},
        {"deleted", [](const QString& p, const QByteArray&) { QFile::remove(p); }, false, true},
        {"replaced by another file with the same bytes",
         [](const QString& p, const QByteArray& b) { WriteFileReplacing(p, b, false); }, false, true},
        {"written by this process without waiting for the disk",
         [](const QString& p, const QByteArray&) {
             TM_MemIniFile again(p);
             again.UpdateFile(false);
         },
         false, true},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const QString path = PathInHome(QStringLiteral("skip/%1/FileInfo.dat").arg(++n));
        TM_MemIniFile ini(path);
        ini.WriteString("DataInfo", "Finished", "1");
        ini.WriteInteger("DataInfo", "N", 1);
        ini.UpdateFile();
        const QByteArray first = ReadFile(path);
        ASSERT_EQ(first, withBom("[DataInfo]\r\nFinished=1\r\nN=1\r\n\r\n"));
        r.meddle(path, first);
        const ino_t before = inodeOf(path);
        if (r.changeRecord) ini.WriteInteger("DataInfo", "N", 2);
        ini.UpdateFile();
        EXPECT_EQ(ReadFile(path), withBom(QStringLiteral("[DataInfo]\r\nFinished=1\r\nN=%1\r\n\r\n")
                                              .arg(r.changeRecord ? 2 : 1)));
        EXPECT_EQ(inodeOf(path) != before, r.rewritten);
        // After a real write the same bytes are skipped again.
        const ino_t written = inodeOf(path);
        TM_MemIniFile(path).UpdateFile();
        EXPECT_EQ(inodeOf(path), written);
    }
}

// A batch holds the updates of its thread until Commit, lets later readers on the thread see them,
// and then writes each file once with its last bytes; a file it cannot write is reported by Commit
// after the others were written.
TEST(M_IniFiles, WriteBatchWritesEachFileOnceAtCommit) {
    const QString info = PathInHome("batch/FileInfo.dat");
    const QString other = PathInHome("batch/CSV_InfoA.dat");
    TM_MemIniFile first(info);
    first.WriteString("DataInfo", "Finished", "1");
    first.UpdateFile();
    const QByteArray before = ReadFile(info);
    const ino_t inode = inodeOf(info);
    {
        TM_MemIniFile::WriteBatch batch;
        TM_MemIniFile a(info);
        a.WriteString("DataInfo", "Finished", "0");
        a.UpdateFile();
        {
            TM_MemIniFile::WriteBatch inner;  // adds to the outer batch
            TM_MemIniFile b(info);
            EXPECT_EQ(b.ReadString("DataInfo", "Finished", ""), "0");
            b.WriteString("FileInfo", "BoolInfo", "2");
            b.UpdateFile();
            TM_MemIniFile c(other);
            c.WriteInteger("CSV", "N", 4);
            c.UpdateFile(false);
            inner.Commit();
        }
        EXPECT_EQ(ReadFile(info), before);
        EXPECT_EQ(inodeOf(info), inode);
        EXPECT_FALSE(QFile::exists(other));
        batch.Commit();
    }
    EXPECT_EQ(ReadFile(info), withBom("[DataInfo]\r\nFinished=0\r\n\r\n[FileInfo]\r\nBoolInfo=2\r\n\r\n"));
    EXPECT_EQ(ReadFile(other), withBom("[CSV]\r\nN=4\r\n\r\n"));
    // After the batch, updates are written at once again.
    TM_MemIniFile after(info);
    after.WriteString("DataInfo", "Finished", "1");
    after.UpdateFile();
    EXPECT_EQ(ReadFile(info), withBom("[DataInfo]\r\nFinished=1\r\n\r\n[FileInfo]\r\nBoolInfo=2\r\n\r\n"));

    const QString blocked = PathInHome("batch/blocked");
    WriteFile(blocked, "a file where a folder should be");
    TM_MemIniFile::WriteBatch failing;
    TM_MemIniFile bad(blocked + "/FileInfo.dat");
    bad.UpdateFile();
    TM_MemIniFile good(PathInHome("batch/after.ini"));
    good.WriteInteger("S", "k", 1);
    good.UpdateFile();
    EXPECT_THROW(failing.Commit(), EFileError);
    EXPECT_EQ(ReadFile(PathInHome("batch/after.ini")), withBom("[S]\r\nk=1\r\n\r\n"));
}
