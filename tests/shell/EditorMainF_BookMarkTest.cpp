// The bookmark file of a document's work folder: its layout, a read of what was written, and files
// that are missing or cut short; the bookmark-window items of the menus.
#include "EditorMainF_BookMark.h"

#include "ClosingFixture.h"
#include "TestSupport.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_ControlDocs.h"
#include "editor/store/Editors_Types.h"
#include "platform/Exceptions.h"
#include "editor/editing/BookMarkList.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <tuple>
#include <utility>

using namespace testsupport;

namespace {

// Gives each test an editor whose work folder lies in the test home, with known end positions of
// the text. The members are initialised in the order they are declared: editors needs top, and c
// refers to data reached through editors.
struct BookMarkFixture : ::testing::Test {
    QWidget top;
    TEditors* editors = new TEditors(&top);
    TCommonData& c = *editors->CommonDatas();
    QString file;

    void SetUp() override {
        // The trailing slash is part of the value, since the file name is simply appended to it.
        c.C_MainUseWorkDir = PathInHome(QStringLiteral("wd/"));
        QDir().mkpath(c.C_MainUseWorkDir);
        file = c.C_MainUseWorkDir + QStringLiteral("BookMark.wrk");
        // Three different values, so that swapped header fields show up in the bytes. The 120 is
        // also the last position at which a bookmark is kept.
        c.C_LastCharIndex = 120;
        c.C_LastLine = 7;
        c.C_LastReturnCharY = 5;
    }
    // Raises the count along with the lists, so that the two agree when the file is written.
    void Add(const QString& Id, const QString& Name, int64_t Pos, uint32_t Access, double Created, double Accessed) {
        AddBookMarks(&c, Id, Name, Pos, Access, Created, Accessed);
        ++c.C_BookMarkCount;
    }
};

} // namespace

TEST_F(BookMarkFixture, WrittenBookMarksComeBackWithTheFileLayout) {
    Add(QStringLiteral("id"), QStringLiteral("a"), 42, 3, 45000.5, 45001.25);
    Add(QStringLiteral("二番"), QStringLiteral("しおりの名前"), 120, 0xFFFFFFFFu, 0.0, 1e-9);
    SaveBookMarkInfo(editors);
    const QByteArray bytes = ReadFile(file);
    // Header: length byte, version text, count and the three last positions.
    ASSERT_EQ(bytes.size(), 51 + 38 + (2 + 4 + 2 + 12 + 8 + 4 + 8 + 8));
    // The length counts UTF-16 units, not bytes: 11 units take 22 bytes, so the count starts at 1
    // + 22 = 23.
    EXPECT_EQ(uint8_t(bytes[0]), 11);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 1), 11).size(), 11);
    // Only the low byte of each little-endian field is compared. The 4-byte count is followed by
    // three 8-byte positions at 27, 35 and 43, which puts the first record at 51.
    EXPECT_EQ(uint8_t(bytes[23]), 2); // the count
    EXPECT_EQ(uint8_t(bytes[27]), 120);
    EXPECT_EQ(uint8_t(bytes[35]), 7);
    EXPECT_EQ(uint8_t(bytes[43]), 5);
    EXPECT_EQ(uint8_t(bytes[51]), 2); // the first identity's length
    // The identity follows its 2-byte length. The size 4 is given because the text holds zero
    // bytes, at which a plain literal would end.
    EXPECT_EQ(bytes.mid(53, 4), QByteArray("i\0d\0", 4));

    c.C_BookMarkIDs.clear();
    c.C_BookMarkNames.clear();
    // A wrong count on purpose: the 2 expected below can then come only from the load.
    c.C_BookMarkCount = 9;
    LoadBookMarkInfo(editors);
    ASSERT_EQ(c.C_BookMarkCount, 2);
    ASSERT_EQ(c.C_BookMarkIDs.size(), 2u);
    EXPECT_EQ(c.C_BookMarkIDs[1], QStringLiteral("二番"));
    EXPECT_EQ(c.C_BookMarkNames[1], QStringLiteral("しおりの名前"));
    EXPECT_EQ(c.C_BookMarkPoses[0], 42);
    EXPECT_EQ(c.C_BookMarkPoses[1], 120);
    // The largest 32-bit value shows that the access count comes back unsigned and uncut.
    EXPECT_EQ(c.C_BookMarkAccesses[1], 0xFFFFFFFFu);
    // Compared exactly, as the times are stored as raw 8-byte doubles and not as text.
    EXPECT_EQ(c.C_BookMarkCreateTimes[0], 45000.5);
    EXPECT_EQ(c.C_BookMarkAccessTimes[1], 1e-9);
}

TEST_F(BookMarkFixture, AMissingFileLeavesNoBookMarks) {
    // Put in memory only and never saved: the load has to empty the lists although it finds no
    // file.
    Add(QStringLiteral("x"), QStringLiteral("y"), 1, 1, 1, 1);
    LoadBookMarkInfo(editors);
    EXPECT_EQ(c.C_BookMarkCount, 0);
    EXPECT_TRUE(c.C_BookMarkIDs.empty());
    EXPECT_TRUE(c.C_BookMarkPoses.empty());
}

TEST_F(BookMarkFixture, ARecordCutShortIsAFailureAndTheCompleteOnesStay) {
    Add(QStringLiteral("a"), QStringLiteral("1"), 10, 1, 1, 1);
    Add(QStringLiteral("b"), QStringLiteral("2"), 20, 1, 1, 1);
    SaveBookMarkInfo(editors);
    // Each record here has 36 bytes: 4 for the identity, 4 for the name and 28 of numbers. A cut
    // of 1 breaks the last time, 20 leaves 16 bytes and ends right after the position, and 34
    // leaves just the identity's length. All cuts are below 36, so the first record stays whole.
    for (int cut : {1, 20, 34}) {
        SCOPED_TRACE(cut);
        QByteArray bytes = ReadFile(file);
        WriteFile(file, bytes.left(bytes.size() - cut));
        EXPECT_THROW(LoadBookMarkInfo(editors), EFileError);
        // Remains 1 in every round, so a load replaces the entries of the previous one instead of
        // adding to them.
        EXPECT_EQ(c.C_BookMarkCount, 1);
        EXPECT_EQ(c.C_BookMarkIDs.size(), 1u);
        // Puts the whole file back, so that the next cut starts from two complete records.
        WriteFile(file, bytes);
    }
    // A count in the header beyond the records changes nothing: the records make the bookmarks.
    QByteArray bytes = ReadFile(file);
    // Changes the low byte of the count from 2 to 50.
    bytes[23] = char(50);
    WriteFile(file, bytes);
    LoadBookMarkInfo(editors);
    EXPECT_EQ(c.C_BookMarkCount, 2);
}

TEST_F(BookMarkFixture, NoWorkFolderWritesNothing) {
    c.C_MainUseWorkDir = PathInHome(QStringLiteral("gone/"));
    // The save must neither fail nor create the folder again.
    QDir(c.C_MainUseWorkDir).removeRecursively();
    Add(QStringLiteral("a"), QStringLiteral("1"), 10, 1, 1, 1);
    SaveBookMarkInfo(editors);
    EXPECT_FALSE(QFileInfo::exists(c.C_MainUseWorkDir));
}

TEST_F(BookMarkFixture, GoldenBytesOfAnEmptyFileAndOfOneShortRecord) {
    // Without bookmarks the file is still written and consists of the header alone.
    SaveBookMarkInfo(editors);
    QByteArray header;
    header.append(char(11));
    for (QChar ch : QStringLiteral("32.05.01.02")) header.append(char(ch.unicode())).append('\0');
    header.append(QByteArray("\0\0\0\0", 4));                           // count 0
    header.append(QByteArray("\x78\0\0\0\0\0\0\0", 8));             // last character 120
    header.append(QByteArray("\x07\0\0\0\0\0\0\0", 8));             // last display line 7
    header.append(QByteArray("\x05\0\0\0\0\0\0\0", 8));             // last logical line 5
    ASSERT_EQ(header.size(), 51);
    EXPECT_EQ(ReadFile(file), header);

    // 0x0102 has two different bytes and so fixes the byte order: 02 comes before 01 in the file.
    Add(QStringLiteral("AB"), QStringLiteral("n"), 0x0102, 3, 1.0, -2.5);
    SaveBookMarkInfo(editors);
    QByteArray expected = header;
    // The count is the one header byte that differs from the empty file.
    expected[23] = 1;
    // Identity and name, each after its 2-byte length: 2 + 4 + 2 + 2 = 10 bytes, and with the 28
    // bytes of numbers the record has 38.
    expected.append(QByteArray("\x02\0A\0B\0\x01\0n\0", 10));
    expected.append(QByteArray("\x02\x01\0\0\0\0\0\0", 8));         // position
    expected.append(QByteArray("\x03\0\0\0", 4));                       // access count
    expected.append(QByteArray("\0\0\0\0\0\0\xF0\x3F", 8));         // 1.0
    expected.append(QByteArray("\0\0\0\0\0\0\x04\xC0", 8));         // -2.5
    EXPECT_EQ(ReadFile(file).size(), 51 + 38);
    EXPECT_EQ(ReadFile(file), expected);
    // The file is replaced whole: nothing of a temporary file is left beside it.
    EXPECT_EQ(QDir(c.C_MainUseWorkDir).entryList(QDir::Files), QStringList{QStringLiteral("BookMark.wrk")});
}

TEST_F(BookMarkFixture, PositionsBeyondTheTextAreDroppedAndReadingKeepsPermissions) {
    // The limit is inclusive: 120 equals C_LastCharIndex and is kept, while 121 and -1 are
    // dropped.
    Add(QStringLiteral("a"), QStringLiteral("in"), 120, 1, 1, 1);
    Add(QStringLiteral("b"), QStringLiteral("beyond"), 121, 1, 1, 1);
    Add(QStringLiteral("c"), QStringLiteral("negative"), -1, 1, 1, 1);
    SaveBookMarkInfo(editors);
    // Owner read alone: the load has to manage without write access and leave the permissions as
    // they are.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    LoadBookMarkInfo(editors);
    EXPECT_EQ(c.C_BookMarkCount, 1);
    ASSERT_EQ(c.C_BookMarkNames.size(), 1u);
    EXPECT_EQ(c.C_BookMarkNames[0], QStringLiteral("in"));
    // The mask leaves out the other permission bits Qt may report, such as those of the current
    // user.
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ReadOther),
              QFileDevice::ReadOwner);
}

namespace {

// A bookmark window that records how it was asked to show and what was busy then.
struct RecordingBookMarkForm : TBookMarkList {
    // A QPointer, so that it turns null if the document window is destroyed first.
    QPointer<TChildEditorForm> Child;
    std::vector<std::tuple<uint8_t, bool, bool>> Shows; // show type, window busy, instance busy
    bool HasWindow() const override { return true; }
    void ShowModeless() override {
        // The base method is not called, so the flag is set here.
        Showing = true;
        // Child is still null when the main window's item is used, hence the test before
        // CHI_Working is read.
        Shows.emplace_back(ShowType, Child && Child->CHI_Working, MirezaDatas().AppWorking);
    }
};

} // namespace

TEST(BookMarkCommand, TheMenuItemsOpenTheBookMarkWindowForTheirWindow) {
    ClosingFixture f;
    auto* window = new RecordingBookMarkForm; // the main window frees it when it closes
    // The new window is stored before the old one is deleted, so the shared pointer never refers
    // to a freed form.
    delete std::exchange(BookMarkDatas().BookMarkForm, window);
    // The main window's own item.
    QAction* mainItem = f.main.menuBar()->findChild<QAction*>(QStringLiteral("BookMarkItem"));
    ASSERT_TRUE(mainItem);
    ASSERT_TRUE(mainItem->isEnabled());
    mainItem->trigger();
    ASSERT_EQ(window->Shows.size(), 1u);
    // Show type 0 stands for the main window's item, 1 for a document window's item.
    EXPECT_EQ(std::get<0>(window->Shows[0]), 0);

    // A document window's item: only the window is busy while the bookmark window opens.
    TChildEditorForm* doc = f.OpenFile(QStringLiteral("bm/a.txt"));
    // Set before the item is triggered, so that the recorder can read the busy flag at the moment
    // of showing.
    window->Child = doc;
    QAction* childItem = doc->ChildEditorMenu->findChild<QAction*>(QStringLiteral("CHI_BookMarkItem"));
    ASSERT_TRUE(childItem);
    ASSERT_TRUE(childItem->isEnabled());
    childItem->trigger();
    ASSERT_EQ(window->Shows.size(), 2u);
    EXPECT_EQ(window->Shows[1], std::make_tuple(uint8_t(1), true, false));
    // The busy flag lasts only while the command runs.
    EXPECT_FALSE(doc->CHI_Working);
    // Refused while the window is busy.
    doc->CHI_Working = true;
    childItem->trigger();
    EXPECT_EQ(window->Shows.size(), 2u);
    // Set by hand above, so it is cleared by hand before the fixture closes the window.
    doc->CHI_Working = false;
}
