#include "M_IniFiles.h"

#include "TestSupport.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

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
