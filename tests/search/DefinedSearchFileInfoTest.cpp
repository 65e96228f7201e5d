// The defined search file list's rows and set files: what a row shows, the round trip through a set
// file, rows of vanished files dropped and renumbered, an empty set changing nothing, surplus old
// sections ignored, files in a wrong encoding refused, and the option decoder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTreeWidgetItem>

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_IniFiles.h"
#include "search/DefinedSearchFileInfo.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// A table view, the list object that fills it, and a small tree on disk, since rows are accepted
// just for files and folders that exist. The view is declared before the list, so the list, which
// holds a pointer to it, is destroyed first. Fixtures made later in one test rebuild the same tree
// with a.txt and sub/b.cpp only, so a c.txt that a test has removed stays gone.
struct ListFixture {
    TM_ListView view;
    TDefinedSearchFileList list;
    QString root = testsupport::PathInHome(QStringLiteral("tree"));

    ListFixture() {
        view.SetCheckboxes(true);
        list.ListView = &view;
        list.SetColumns(DS_DefaultColumnInfos());
        QDir().mkpath(root + QStringLiteral("/sub"));
        testsupport::WriteFile(root + QStringLiteral("/a.txt"), QByteArray(1500, 'a'));
        testsupport::WriteFile(root + QStringLiteral("/sub/b.cpp"), "int b;\n");
    }
    // The initialiser goes by position: mark, kind, name or masks, a second mask text, folder,
    // code, option. Reordering the fields of TDefinedSearchFileInfo would silently put these texts
    // in the wrong places.
    static TDefinedSearchFileInfo F(const QString& Dir, const QString& Name, const char* Code = "2") {
        return {U("○"), U("F"), Name, QString(), Dir, U(Code), U("00")};
    }
    // The mark also selects the masks: "○" gives "*.txt;*.cpp" with "*.bak" as the second text,
    // any other mark gives "*.*" with none. The option "01" differs from the "00" of a file entry,
    // so a mix-up between rows would show after a save.
    static TDefinedSearchFileInfo M(const QString& Dir, const char* Mark = "○") {
        const bool on = U(Mark) == U("○");
        return {U(Mark), U("M"), on ? U("*.txt;*.cpp") : U("*.*"), on ? U("*.bak") : QString(), Dir, U("0"), U("01")};
    }
    // Flattens each row to number, check state, kind and path below the root, so that whole lists
    // compare in one step; a checked first row for a.txt reads "1|1|F|/a.txt".
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < view.Count(); ++i) {
            const QTreeWidgetItem* r = view.Item(i);
            rows << r->text(0) + u'|' + (TDefinedSearchFileList::IsChecked(r) ? u'1' : u'0') + u'|' +
                        list.Column(r, 2) + u'|' + list.Column(r, 9).mid(root.size());
        }
        return rows;
    }
};
} // namespace

TEST(DefinedSearchFileInfo, RowsShowTheEntryAndTheFileOnDisk) {
    ListFixture fx;
    ASSERT_NE(fx.list.AddSearchFileInfo(true, true, ListFixture::F(fx.root, U("a.txt"))), nullptr);
    // A folder typed with several trailing separators is kept with one.
    ASSERT_NE(fx.list.AddSearchFileInfo(true, false, ListFixture::M(fx.root + U("/sub//"), "×")), nullptr);
    const QTreeWidgetItem* f = fx.view.Item(0);
    EXPECT_EQ(fx.list.Column(f, 4), fx.root + u'/');
    EXPECT_EQ(fx.list.Column(f, 5), U("TXT"));
    // The file holds 1500 bytes, about 1.46 units of 1024, so the size has to be rounded up;
    // rounding to the nearest would show 1 KB.
    EXPECT_EQ(fx.list.Column(f, 7), U("2 KB"));
    EXPECT_EQ(fx.list.Column(f, 9), fx.root + U("/a.txt"));
    EXPECT_FALSE(fx.list.Column(f, 8).isEmpty());
    const QTreeWidgetItem* m = fx.view.Item(1);
    EXPECT_EQ(fx.list.Column(m, 3), U("*.*"));
    EXPECT_EQ(fx.list.Column(m, 6), QString());
    EXPECT_EQ(fx.list.Column(m, 9), fx.root + U("/sub/"));
    // A folder row leaves empty the column in which a file row shows its size.
    EXPECT_EQ(fx.list.Column(m, 7), QString());
    EXPECT_EQ(fx.list.Column(m, 11), U("0"));
    // Rows of missing folders or files, and incomplete entries, are never added.
    EXPECT_EQ(fx.list.AddSearchFileInfo(true, true, ListFixture::F(fx.root, U("none.txt"))), nullptr);
    EXPECT_EQ(fx.list.AddSearchFileInfo(true, true, ListFixture::M(fx.root + U("/gone"))), nullptr);
    // Starts from a complete entry for a file that exists, so that the cleared field is what makes
    // it incomplete.
    TDefinedSearchFileInfo noCode = ListFixture::F(fx.root, U("a.txt"));
    noCode.dsCC_No.clear();
    EXPECT_EQ(fx.list.AddSearchFileInfo(true, true, noCode), nullptr);
    // Three refusals leave the count at the two accepted rows: a refused entry must not leave a
    // half-filled row behind.
    EXPECT_EQ(fx.view.Count(), 2);
    // Names compare exactly, and a folder row is found by its folder with one trailing "/".
    EXPECT_EQ(fx.list.GetDefinedSearchFileListViewIndex(fx.root + U("/a.txt")), 0);
    EXPECT_EQ(fx.list.GetDefinedSearchFileListViewIndex(fx.root + U("/A.txt")), -1);
    // The row was added as "/sub//" and the key is built from "/sub"; both have to end up as
    // "/sub/" to meet.
    EXPECT_EQ(fx.list.GetDefinedSearchFileListViewIndex(DS_KeyName(ListFixture::M(fx.root + U("/sub")))), 1);
}

TEST(DefinedSearchFileInfo, SetFileRoundTripDropsVanishedFilesAndRenumbers) {
    ListFixture fx;
    testsupport::WriteFile(fx.root + U("/c.txt"), "c");
    fx.list.AddSearchFileInfo(true, true, ListFixture::F(fx.root, U("a.txt")));
    fx.list.AddSearchFileInfo(true, false, ListFixture::F(fx.root, U("c.txt"), "1"));
    fx.list.AddSearchFileInfo(true, true, ListFixture::M(fx.root + U("/sub")));
    const QString set = testsupport::PathInHome(U("list.dds"));
    fx.list.SaveFileInfoA(set);
    // These two bytes are the UTF-16 little-endian byte order mark. Loading depends on it: a set
    // file without it is refused.
    EXPECT_TRUE(testsupport::ReadFile(set).startsWith("\xFF\xFE"));
    const TM_MemIniFile ini(set);
    // Sections count from 1 in row order, so the folder entry added third is FileInfo3.
    EXPECT_EQ(ini.ReadString(U("FileInfo3"), U("Option"), QString()), U("01"));
    EXPECT_EQ(ini.ReadString(U("FileInfo3"), U("ExtractFileMask"), QString()), U("*.bak"));
    EXPECT_EQ(ini.ReadString(U("FileInfo1"), U("Option"), QString()), U("00"));

    ListFixture other;
    ScriptedResponder answers;
    // Loaded while c.txt still exists, so all three rows have to come back unchanged.
    ASSERT_TRUE(other.list.LoadFileInfoA(set, nullptr));
    EXPECT_EQ(other.Rows(), fx.Rows());
    EXPECT_EQ(other.list.Column(other.view.Item(2), 3), U("*.txt;*.cpp"));

    // The file of row 2 vanishes: the rest come back numbered 1 and 2.
    QFile::remove(fx.root + U("/c.txt"));
    ListFixture third;
    ASSERT_TRUE(third.list.LoadFileInfoA(set, nullptr));
    // The folder row was saved as number 3 and comes back as 2: numbers follow the loaded rows,
    // not the stored sections.
    EXPECT_EQ(third.Rows(), (QStringList{U("1|1|F|/a.txt"), U("2|1|M|/sub/")}));
    // Filled at once, then numbered and measured once: the last row is current and selected, and the
    // number column holds its widest text.
    EXPECT_EQ(third.view.ItemIndex(), 1);
    EXPECT_TRUE(third.view.Item(1)->isSelected());
    EXPECT_EQ(third.view.columnWidth(0), GetListViewColumnWidth(&third.view, 0));
    // The responder has been listening since before the first load, so this also shows that a
    // vanished file is dropped without a message.
    EXPECT_TRUE(answers.Shown.empty());
}

TEST(DefinedSearchFileInfo, ShorterSetOverALongerOneReadsItsOwnRowsOnly) {
    ListFixture fx;
    testsupport::WriteFile(fx.root + U("/c.txt"), "c");
    fx.list.AddSearchFileInfo(true, true, ListFixture::F(fx.root, U("a.txt")));
    fx.list.AddSearchFileInfo(true, true, ListFixture::F(fx.root, U("c.txt")));
    fx.list.AddSearchFileInfo(true, true, ListFixture::M(fx.root + U("/sub")));
    const QString set = testsupport::PathInHome(U("list.dds"));
    fx.list.SaveFileInfoA(set);
    // Taken from the end upwards: removing row 1 first would move the folder row from 2 to 1, and
    // index 2 would name nothing.
    fx.view.takeTopLevelItem(2);
    fx.view.takeTopLevelItem(1);
    fx.list.SaveFileInfoA(set);
    // Confirms that the second save left the old section in the file. Without it the load below
    // would prove nothing, as there would be no surplus row to ignore.
    EXPECT_TRUE(TM_MemIniFile(set).SectionExists(U("FileInfo3")));
    ListFixture other;
    ASSERT_TRUE(other.list.LoadFileInfoA(set, nullptr));
    EXPECT_EQ(other.Rows(), QStringList{U("1|1|F|/a.txt")});
}

TEST(DefinedSearchFileInfo, EmptyOrForeignSetFilesLeaveTheListAsItIs) {
    ListFixture fx;
    fx.list.AddSearchFileInfo(true, true, ListFixture::F(fx.root, U("a.txt")));
    const QStringList before = fx.Rows();
    const QString empty = testsupport::PathInHome(U("empty.dds"));
    TM_MemIniFile ini(empty);
    // A set in the right encoding that lists no rows; it must be told apart from the two
    // unreadable files below.
    ini.WriteInteger(U("DataInfo"), U("ListCount"), 0);
    ini.UpdateFile();
    // A set file written without its mark, and one in Shift_JIS.
    QByteArray plain = testsupport::ReadFile(empty).mid(2);
    const QString noMark = testsupport::PathInHome(U("nomark.dds"));
    testsupport::WriteFile(noMark, plain);
    const QString sjis = testsupport::PathInHome(U("sjis.dds"));
    testsupport::WriteFile(sjis, "[DataInfo]\r\nListCount=1\r\n\r\n[FileInfo1]\r\nNo=1\r\nDoSearch=\x81\x9b\r\n");
    // All three loads fail and keep the rows, but only a wrong encoding is reported to the user;
    // an empty set fails silently.
    struct TCase {
        QString File;
        bool Told;
    } cases[] = {{empty, false}, {noMark, true}, {sjis, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        // Made anew for each file, so the number of messages starts from zero every time.
        ScriptedResponder answers;
        EXPECT_FALSE(fx.list.LoadFileInfoA(c.File, nullptr));
        EXPECT_EQ(fx.Rows(), before);
        EXPECT_EQ(answers.Shown.size(), c.Told ? 1u : 0u);
    }
}

TEST(DefinedSearchFileInfo, OptionDecodesSubFoldersAndWorkFileTreatment) {
    // The first digit turns sub folders on or off and the second gives the work file treatment, so
    // "01" is off and 1. Texts of another length fall back to on and 0: "0" and "002" both give
    // true although they begin with 0.
    struct TCase {
        const char* Option;
        bool SubDir;
        uint8_t WFF;
    } cases[] = {{"10", true, 0}, {"01", false, 1}, {"12", true, 2}, {"19", true, 0},
                 {"", true, 0},   {"002", true, 0}, {"0", true, 0}};
    for (const TCase& c : cases) {
        bool sub = false;
        // No case expects 9, so a decoder that left this output unwritten would fail every time.
        uint8_t wff = 9;
        GetFileMaskOption(QString::fromLatin1(c.Option), sub, wff);
        EXPECT_EQ(sub, c.SubDir) << c.Option;
        EXPECT_EQ(wff, c.WFF) << c.Option;
    }
}
