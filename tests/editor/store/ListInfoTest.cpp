// Per-document state files: byte-exact round trips of every file, a document closed and restored
// from its work folder, damaged files, and the CSV and work-folder cases.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "Editors_ListInfo.h"
#include "Editors_MassOpe.h"
#include "Editors_Save.h"
#include "ScriptedResponder.h"
#include "Editors_TempPos.h"
#include "M_DateTimes.h"
#include "M_IniFiles.h"
#include "StoreTestUtil.h"
#include "ViewTestSupport.h"
#include "platform/BinaryIO.h"
#include "platform/Exceptions.h"
#include "platform/Tuning.h"

namespace {

// The swap files that hold the block text, such as Dir1/Str1.wrk, are not in this list. The round
// trip covers them through the Text() comparison instead of byte by byte.
const QStringList kFiles = {QStringLiteral("FileInfo.dat"),  QStringLiteral("ListInfo.wrk"),
                            QStringLiteral("CSV_InfoA.dat"), QStringLiteral("CSV_InfoB.dat"),
                            QStringLiteral("Search_Data.dat"), QStringLiteral("AccentInfo.wrk"),
                            QStringLiteral("SearchInfo.wrk")};

// Loads a file the way the pane's load does: prepare, read, settle the last block, finish, save state.
void LoadDoc(TestDoc& d, const QByteArray& bytes)
{
    // The ASSERT below returns from this helper only, not from the test that called it. That is
    // why callers wrap LoadDoc in ASSERT_NO_FATAL_FAILURE, which stops them from going on with a
    // half-loaded document.
    const QString p = testsupport::PathInHome(QStringLiteral("in/file.txt"));
    testsupport::WriteFile(p, bytes);
    LoadBefore(d.ed.get());
    Open_OpenFile(d.ed.get());
    ASSERT_TRUE(LoadAllFile(d.ed.get(), p, ccUTF8, 123, 0, false, 0, -1, false, nullptr));
    SetLinesInfoFromFile(d.ed.get());
    Close_OpenFile(d.ed.get());
    ModifyLastStrMass(d.ed.get());
    LoadAfter(d.ed.get(), 0);
    // This leaves a complete ListInfo.wrk in the work folder, so the damage tests can edit the
    // file straight after LoadDoc without another save.
    SaveListInfo(d.ed.get());
}

void SaveAll(TestDoc& d)
{
    // These three calls together must fill each file named in kFiles. The first round trip checks
    // that by requiring that no snapshot is empty.
    SaveListInfo(d.ed.get());
    SaveAddingAccentInfo(d.ed.get());
    SaveListInfo_SearchInfo(d.ed.get(), d.work);
}

// Each file equal to its first version; a difference names the file and its first differing byte.
void ExpectSame(const std::map<QString, QByteArray>& now, const std::map<QString, QByteArray>& first)
{
    // The loop runs over the expected files, so an extra entry in `now` goes unnoticed, while a
    // missing one makes at() throw.
    for (const auto& [name, bytes] : first) {
        const QByteArray& b = now.at(name);
        // The scan ends at the first difference or at the end of the shorter array. If one version
        // is merely the start of the other, i is the shorter length. The message shows 48 bytes
        // from 16 before i, so a difference at byte 100 prints bytes 84 to 131.
        qsizetype i = 0;
        while (i < bytes.size() && i < b.size() && bytes[i] == b[i]) ++i;
        EXPECT_TRUE(b == bytes) << name.toStdString() << " differs at byte " << i << ": "
                                << bytes.mid(std::max<qsizetype>(0, i - 16), 48).toHex().toStdString() << " / "
                                << b.mid(std::max<qsizetype>(0, i - 16), 48).toHex().toStdString();
    }
}

std::map<QString, QByteArray> Snapshot(const TestDoc& d)
{
    std::map<QString, QByteArray> m;
    for (const QString& f : kFiles) m[f] = testsupport::ReadFile(d.work + u'/' + f);
    return m;
}

// Fills many fields of every file with values other than their defaults.
void Decorate(TestDoc& d)
{
    TCommonData& c = *d.c;
    c.C_VersionStr = QStringLiteral("32.05.01.02");
    c.C_CurrentFileName = QStringLiteral("/tmp/某ファイル.txt");
    c.C_IsInvalidLineEndCode = false;
    c.C_InsertKey = false;
    c.C_InputMode = 1;
    c.C_Conversion = 9;
    c.C_CursorOption = {coAutoIndent, coInsertReturn};
    c.C_ShowOption = {soWordWrap};
    c.C_DoQuickWordWrap = true;  // as the options derive it: quick wrap shown
    // The spaces at both ends matter here and in the search word below: a settings reader or
    // writer that trims values would lose them, and the comparison would show it.
    c.C_WindowNameNumberBackwardStr = QStringLiteral(" ] ");
    c.C_UndoCount = 4;
    c.C_SaveCharIndex = 17;
    c.C_LastAccessTime = 46000.25;
    c.C_EditSystemTime = {2026, 12, 1, 14, 7, 30, 15, 250};
    c.C_SelectDropFileInfo = {1, 22, 3, 44};
    c.C_SearchWordFileInfo = {5, 6, 7, 8};
    c.C_LineInfoDataFileUse = true;
    // This value does not fit in 32 bits, so a position cut to an Int32 on the way to or from the
    // file would come back different.
    c.C_DeleteDataFilePos = 1234567890123;
    c.C_CSV_Form = true;
    c.C_CSV_Delimiter = u'\t';
    c.C_CSV_HeaderBackColor = 0x112233;
    // The fields test two derived results after the restore. Fields 0 and 2 are shown, which gives
    // the index list {0, 2}. The total width is 40 + 12 + 8 = 60, so the hidden field counts too.
    // The alignment 'X' is neither 'L' nor 'R' and tests what is stored for an unknown value.
    c.C_CSV_FieldInfoes = {{QStringLiteral("名前"), true, u'L', 40, 0},
                           {QStringLiteral("b"), false, u'R', 12, 0},
                           {QStringLiteral("c"), true, u'X', 8, 0}};
    c.C_CSV_FirstField = 0;
    c.C_CSV_LastField = 2;
    c.C_SearchData.sdOriginalSearchWord = QStringLiteral(" 探す ");
    c.C_SearchData.sdRegExpOptions = 5;
    c.C_UseAccent = true;
    c.C_UseAccent_Add = true;
    c.C_AccentInfos = {TAccentInfo{QStringLiteral("赤"), atWord, 0x0000FF, 0xFFFFFF,
                                   TSearchStyles::FromRaw(3), QStringLiteral("abc"), true}};
    c.C_AccentWords = {{QStringLiteral("word"), 0}};
    c.C_AccentLines = {{QStringLiteral("line"), 0}, {QStringLiteral("l2"), 0}};
    c.C_ExistsAccentRange = true;
    c.C_AccentRangeStart = QStringLiteral("/*");
    c.C_AccentRangeStop = QStringLiteral("*/");
    c.C_AccentRangeSize = 77;
    c.C_SearchWord1 = QStringLiteral("needle");
    c.C_SearchFileLine = 9;
    c.C_CRLF_SubStr1 = QStringLiteral("⏎");
    // The scroll fields are set directly, without scrolling the view, so exactly 30 and 400 go
    // into the head of ListInfo.wrk.
    d.ed->FCurrentScrollX = 30;
    d.ed->FCurrentScrollY = 400;
}

TEST(ListInfo, EveryFileRoundTripsByteForByte)
{
    plat::ScopedTuning tuning;
    // The text is only 263 bytes long, so the minimum for dividing a block is lowered to let such
    // a small document fall into several blocks.
    plat::Tuned().StrMassDivideMin = 1;
    TestDoc d;
    QByteArray text;
    for (int i = 0; i < 30; ++i) text += QByteArray("line ") + QByteArray::number(i) + "\r\n";
    ASSERT_NO_FATAL_FAILURE(LoadDoc(d, text + "end"));
    // A block length of 32 comes with a maximum of 48, as the restored pane is checked for below.
    // The serial pass then cuts the text, and the assertion after it makes sure the table has more
    // than three records, since a single block would test little.
    d.ed->SetStrMassLengthPower(32);
    ModifyStrMassSerial(d.ed.get(), 0, 0);
    ASSERT_GT(d.c->C_Lines->Count(), 3);
    // The cursor is moved before the save, so that the 40 expected in the second pane can only
    // come from the files.
    MoveCurCharIndex(d.ed.get(), 40, 0);
    Decorate(d);
    SaveAll(d);
    const auto first = Snapshot(d);
    for (const QString& f : kFiles) EXPECT_FALSE(first.at(f).isEmpty()) << f.toStdString();

    // A second pane restores the document from the work folder and writes the same bytes again,
    // but for the scroll offsets: with quick wrap shown the view returns to its quick-wrap place and
    // the stored offsets are not applied.
    TestDoc e;
    // The measurer and the character size are set before the load, because restoring the view
    // works in cell and line sizes. A fixed measurer keeps those independent of the fonts on the
    // machine.
    testsupport::TFixedCharMeasurer measurer;
    e.ed->SetMeasurer(&measurer);
    e.ed->SetCharSize(true);
    e.c->C_MainUseWorkDir = d.work;
    LoadListInfo(e.ed.get(), nullptr);
    // The search state has its own load call, just as it has its own save call in SaveAll.
    // LoadListInfo alone would leave that part out.
    ASSERT_TRUE(LoadListInfo_SearchInfo(e.ed.get(), d.work));
    EXPECT_EQ(e.Text(), d.Text());
    EXPECT_EQ(e.c->C_LastCharIndex, d.c->C_LastCharIndex);
    EXPECT_EQ(e.c->C_LastReturnCharY, d.c->C_LastReturnCharY);
    EXPECT_EQ(e.c->C_CurCharIndex, 40);
    EXPECT_FALSE(e.c->C_IsInvalidLineEndCode);
    EXPECT_FALSE(e.c->C_InsertKey);
    EXPECT_EQ(e.c->C_StrMassLength, 32);
    EXPECT_EQ(e.c->C_MaxStrMassLength, 48);
    EXPECT_EQ(e.c->C_CSV_ShowFieldIndexes, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(e.c->C_CSV_AllWidth, 60);
    EXPECT_EQ(e.c->C_SearchData.sdOriginalSearchWord, QStringLiteral(" 探す "));
    EXPECT_EQ(e.c->C_SearchWordFileInfo.StartFileIndex, 0);  // written, not read
    EXPECT_EQ(e.c->C_SelectDropFileInfo.StopFilePos, 44);
    // Decorate supplies two accent lines but does not set this flag itself.
    EXPECT_TRUE(e.c->C_UseAccentLine);
    EXPECT_EQ(e.c->C_CRLF_SubStr1, QStringLiteral("⏎"));
    EXPECT_EQ(e.ed->FCurrentScrollX, 0);
    EXPECT_EQ(e.ed->FCurrentScrollY, 0);
    EXPECT_EQ(e.ed->FFirstQuickWordWrapReturnCharY, d.ed->FFirstQuickWordWrapReturnCharY);
    e.c->C_CSV_FieldInfoes[2].FieldAlign = u'L';  // any other alignment was stored as 'L'
    e.c->C_SearchWordFileInfo = {5, 6, 7, 8};      // written, not read: the journal steps carry it
    SaveAll(e);
    auto second = Snapshot(e);
    auto expected = first;
    // The file begins with the horizontal offset in 4 bytes and the vertical one in 8. Only these
    // twelve bytes of the expected copy are replaced with the second pane's own offsets, so a
    // difference anywhere else still fails.
    QByteArray& head = expected[QStringLiteral("ListInfo.wrk")];
    const int32_t x = e.ed->FCurrentScrollX;
    const int64_t y = e.ed->FCurrentScrollY;
    head.replace(0, 4, QByteArray(reinterpret_cast<const char*>(&x), 4));
    head.replace(4, 8, QByteArray(reinterpret_cast<const char*>(&y), 8));
    ExpectSame(second, expected);
    // Written and read back without a change of the pane, and with the block table written afresh,
    // the bytes stay the same.
    TestDoc f;
    f.ed->SetMeasurer(&measurer);
    f.ed->SetCharSize(true);
    f.c->C_MainUseWorkDir = d.work;
    LoadListInfo(f.ed.get(), nullptr);
    ASSERT_TRUE(LoadListInfo_SearchInfo(f.ed.get(), d.work));
    f.c->C_SearchWordFileInfo = {5, 6, 7, 8};
    SaveAll(f);
    // The third pane restored from the same folder as the second, and its output is compared with
    // the second's. Two separate restores must therefore agree, with no patch to the head this
    // time.
    ExpectSame(Snapshot(f), second);
    f.c->C_StrMassInfoChanged = true;
    SaveAll(f);
    ExpectSame(Snapshot(f), second);
}

// The first pane saves raw offsets and the second one restores them. The limits are thus applied
// while loading, against the document's extent and the cursor options, not while saving.
TEST(ListInfo, RestoredScrollOffsetsAreHeldToTheDocument)
{
    // x and y are what the first pane stores, wantX and wantY what the second must show. For
    // example, y = 90000 comes back as 512 when the cursor is bound to the text, but unchanged
    // when it is free.
    struct Case {
        bool freeCursor;
        int32_t x;
        int64_t y;
        int32_t wantX;
        int64_t wantY;
    };
    // 31 lines of 16 pixels; wantX -1: the far edge of the horizontal extent (the longest line a
    // row may hold).
    const Case cases[] = {
        {false, 30, 400, 32, 400},           // inside: rounded up to a whole cell and line
        {false, 2000000000, 90000, -1, 512}, // beyond the text: its far edges
        {false, -40, -16, 0, 0},             // before it: the start
        {true, 5000, 90000, 5000, 90000},    // the free cursor may stand below the text
    };
    for (const Case& k : cases) {
        TestDoc d;
        QByteArray text;
        for (int i = 0; i < 30; ++i) text += QByteArray("line ") + QByteArray::number(i) + "\r\n";
        ASSERT_NO_FATAL_FAILURE(LoadDoc(d, text + "end"));
        // The defaults are cleared first, so that only the row decides about the free cursor. The
        // option is set on the first pane alone: the second has to get it from the saved files
        // before it limits the offsets.
        d.c->C_CursorOption = {};
        if (k.freeCursor) d.c->C_CursorOption.Include(coFreeCursor_Horz).Include(coFreeCursor_Vert);
        d.ed->FCurrentScrollX = k.x;
        d.ed->FCurrentScrollY = k.y;
        SaveListInfo(d.ed.get());
        TestDoc e;
        testsupport::TFixedCharMeasurer measurer;
        e.ed->SetMeasurer(&measurer);
        e.ed->SetCharSize(true);
        e.c->C_MainUseWorkDir = d.work;
        ASSERT_TRUE(LoadListInfo(e.ed.get(), nullptr));
        // With quick wrap on, the stored offsets are not applied at all, and the checks below
        // would say nothing about the limits.
        ASSERT_FALSE(e.c->C_DoQuickWordWrap);
        // The far edge is computed from the restored pane itself: its horizontal extent less the
        // margin and the width of one space.
        const int32_t farX = e.ed->FMaxScrollX - e.ed->FMarginX - e.c->C_SpaceCharWidth;
        EXPECT_EQ(e.ed->FCurrentScrollX, k.wantX < 0 ? farX : k.wantX) << k.x;
        EXPECT_EQ(e.ed->FCurrentScrollY, k.wantY) << k.y;
        EXPECT_EQ(e.ed->FVisibleFirstLine, k.wantY / 16) << k.y;
    }
}

TEST(ListInfo, EditedDocumentRestoresFromItsWorkFolder)
{
    plat::ScopedTuning tuning;
    plat::Tuned().StrMassDivideMin = 1;
    TestDoc d;
    ASSERT_NO_FATAL_FAILURE(LoadDoc(d, QByteArray("alpha\nbeta\ngamma\ndelta\nepsilon\nzeta")));
    // Blocks of about 12 characters spread this short text over several blocks, so the edit
    // touches one of them while others stay as they were.
    d.ed->SetStrMassLengthPower(12);
    ModifyStrMassSerial(d.ed.get(), 0, 0);
    // An edit in a block that is then swapped out: the table must describe the new counts.
    CalcTempInfoFromCharIndex(d.ed.get(), 6);
    const int32_t k = d.c->C_TempMassIndex;
    // The result tells whether this call brought the block into memory. Only then is it released
    // again with DeleteMassInfo; a block that was already loaded must stay. The loop at the end of
    // the test follows the same pairing.
    const bool loaded = DoLoadMassInfo(d.ed.get(), k);
    InsertLinesToMass(d.ed.get(), QStringLiteral("new\n"), 6, k, d.c->C_TempMassLine, d.c->C_TempMassCharIndex);
    if (loaded) DeleteMassInfo(d.ed.get(), d.c->C_Lines->Get(k));
    SaveListInfo(d.ed.get());
    TestDoc e;
    e.c->C_MainUseWorkDir = d.work;
    LoadListInfo(e.ed.get(), nullptr);
    EXPECT_EQ(e.Text(), Coded(QStringLiteral("alpha\nnew\nbeta\ngamma\ndelta\nepsilon\nzeta")));
    // The count starts at zero: seven lines with six line ends between them give 6.
    EXPECT_EQ(e.c->C_LastReturnCharY, 6);
    for (int32_t i = 0; i < e.c->C_Lines->Count(); ++i) {
        const bool l = DoLoadMassInfo(e.ed.get(), i);
        PStrMass m = e.c->C_Lines->Get(i);
        // The counts in the table must match what the swap file really holds, for the edited block
        // as for its neighbours. A table saved with the old counts would fail here even if the
        // joined text looked right.
        EXPECT_EQ(m->CharCount, m->MassStr.size());
        EXPECT_EQ(m->LineCount, int32_t(m->LineInfo.size()));
        if (l) DeleteMassInfo(e.ed.get(), m);
    }
}

TEST(ListInfo, SecondSaveKeepsTheTableAndReplacesTheHead)
{
    TestDoc d;
    ASSERT_NO_FATAL_FAILURE(LoadDoc(d, QByteArray("a\nb\nc")));
    const QByteArray before = testsupport::ReadFile(d.work + QStringLiteral("/ListInfo.wrk"));
    // The vertical offset lies in bytes 4 to 11 of the file, inside the 24-byte head, so this
    // change must show there and nowhere else.
    d.ed->FCurrentScrollY = 99;
    SaveListInfo(d.ed.get());
    const QByteArray after = testsupport::ReadFile(d.work + QStringLiteral("/ListInfo.wrk"));
    ASSERT_EQ(before.size(), after.size());
    EXPECT_NE(before.left(24), after.left(24));
    // From byte 24 on the file holds the block table. No block has changed since the first save,
    // so its bytes must be the same.
    EXPECT_EQ(before.mid(24), after.mid(24));
    // The name used while writing must be gone once the save is done.
    EXPECT_FALSE(QFileInfo::exists(d.work + QStringLiteral("/ListInfo.wrk.tmp")));
}

TEST(ListInfo, DamagedFilesGiveAClearError)
{
    TestDoc d;
    ASSERT_NO_FATAL_FAILURE(LoadDoc(d, QByteArray("a\nb\nc")));
    SaveAddingAccentInfo(d.ed.get());
    const QString list = d.work + QStringLiteral("/ListInfo.wrk");
    QByteArray bytes = testsupport::ReadFile(list);
    // The block count claims far more records than the file holds.
    const int bits = uint8_t(bytes[24]) | uint8_t(bytes[25]) << 8;
    // The bits are packed eight to a byte and rounded up: 3 bits take 1 byte and put the block
    // count at 29, while 9 bits take 2 and put it at 30.
    const int countAt = 24 + 4 + (bits + 7) / 8;  // head, bit count, swap-number bits
    bytes[countAt] = char(0xFF);
    bytes[countAt + 1] = char(0xFF);
    testsupport::WriteFile(list, bytes);
    TestDoc e;
    e.c->C_MainUseWorkDir = d.work;
    // The inner loader is called directly so that the exception reaches the test. LoadListInfo
    // itself reports damage in a message box, as the next test shows.
    EXPECT_THROW(LoadListInfoA_B(e.ed.get()), EReadError);
    testsupport::WriteFile(d.work + QStringLiteral("/AccentInfo.wrk"), QByteArray("\x01\x01\xff\xff\xff\x7f", 6));
    EXPECT_THROW(LoadAccentInfo(e.ed.get()), EReadError);
}

// Values no document has in FileInfo.dat: a clear error, and defaults that later arithmetic takes.
TEST(ListInfo, OutOfRangeValuesAreADamagedFile)
{
    // The values sit at or past the ends of what the fields can take. The maximum block length is
    // larger than the length itself (48 for 32), so working it out from 2147483647 would overflow
    // an Int32. A LastReturnCharY of -2 is just below -1, the lowest value the checks accept.
    const struct {
        const char* key;
        const char* value;
    } rows[] = {
        {"StrMassLength", "2147483647"},
        {"StrMassLength", "-5"},
        {"EditTime", "1e308"},
        {"EditTime", "-1e20"},
        {"LastCharIndex", "-9223372036854775808"},
        {"LastLine", "9223372036854775807"},
        {"LastReturnCharY", "-2"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.key << "=" << r.value);
        TestDoc d;
        ASSERT_NO_FATAL_FAILURE(LoadDoc(d, QByteArray("a\nb\nc")));
        const QString info = d.work + QStringLiteral("/FileInfo.dat");
        {
            TM_MemIniFile ini(info);
            ini.WriteString(QStringLiteral("DataInfo"), QString::fromLatin1(r.key), QString::fromLatin1(r.value));
            // The changed key has to be on disk before the second pane reads the folder.
            ini.UpdateFile();
        }
        ScriptedResponder boxes;
        TestDoc e;
        e.c->C_MainUseWorkDir = d.work;
        LoadListInfo(e.ed.get(), nullptr);
        // One damaged value gives exactly one message. This is an ASSERT because the checks that
        // follow need a last text to look at.
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("LoadListInfoA_A")));
        EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("ファイルが壊れています。")));
        // After the error the fields must still be usable: lengths not negative, the maximum not
        // below the length, and totals no lower than -1.
        EXPECT_GE(e.c->C_StrMassLength, 0);
        EXPECT_GE(e.c->C_MaxStrMassLength, e.c->C_StrMassLength);
        EXPECT_GE(e.c->C_LastCharIndex, -1);
        // Staying below 2 to the power of 62 leaves room for later sums on the line number without
        // overflowing an Int64.
        EXPECT_LT(e.c->C_LastLine, int64_t(1) << 62);
        EXPECT_GE(e.c->C_LastReturnCharY, -1);
        // Written as two comparisons that must both hold, this also rejects a value that is not a
        // number, because such a value compares false with everything.
        EXPECT_TRUE(e.c->C_EditDateTime >= kMinDateTime && e.c->C_EditDateTime < kMaxDateTime);
    }
}

// Copies a work folder with its swap folders.
void CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    // Without NoDotAndDotDot the list would contain the folder itself and its parent, and the
    // recursion would not end.
    for (const QFileInfo& fi :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (fi.isDir())
            CopyFolder(fi.filePath(), to + u'/' + fi.fileName());
        else
            QFile::copy(fi.filePath(), to + u'/' + fi.fileName());
    }
}

// One damage to a copy of a work folder: the file (relative to the folder) and what is done to it.
struct FolderDamage {
    QString file;
    // This text only labels the row in the failure trace; it does not affect the damage.
    QString what;
    std::function<void(QByteArray&)> change; // a null change deletes the file
};

QByteArray Utf16Le(const QString& s) {
    QByteArray b;
    // Each UTF-16 unit is written low byte first, so 'A' becomes 41 00. Characters outside the
    // basic plane pass through as their two surrogate units. No byte-order mark is added, because
    // the result is used for searching and replacing inside a file.
    for (QChar ch : s) {
        b += char(ch.unicode() & 0xFF);
        b += char(ch.unicode() >> 8);
    }
    return b;
}

// Replaces a key's value in a UTF-16 settings file.
std::function<void(QByteArray&)> SetKey(const QString& key, const QString& value) {
    // The key and value are captured by copy, since the returned function runs after the arguments
    // of SetKey are gone.
    return [=](QByteArray& b) {
        // The line break in front and the equals sign behind tie the match to a whole key name. A
        // key whose name merely ends in the same letters is not hit.
        const QByteArray k = Utf16Le(QStringLiteral("\r\n") + key + u'=');
        const qsizetype at = b.indexOf(k);
        // A key that is not found leaves the bytes as they were, so the row then tests an
        // undamaged folder. Keep the names in the rows in step with what is saved.
        if (at < 0) return;
        const qsizetype end = b.indexOf(Utf16Le(QStringLiteral("\r\n")), at + k.size());
        b.replace(at + k.size(), end - at - k.size(), Utf16Le(value));
    };
}

// Adds `delta` to the little-endian Int32 at `pos` (from the end when negative).
std::function<void(QByteArray&)> AddI32(qsizetype pos, int32_t delta) {
    return [=](QByteArray& b) {
        const qsizetype p = pos < 0 ? b.size() + pos : pos;
        // A position outside the file changes nothing, just as a missing key does in SetKey.
        if (p < 0 || p + 4 > b.size()) return;
        // The sum is done unsigned, so a negative delta wraps instead of overflowing: 5 plus -1,
        // which is 0xFFFFFFFF, gives 4. The cast of each byte to uint8_t stops values from 0x80
        // upwards from being sign-extended into the higher bytes.
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(uint8_t(b[p + i])) << (8 * i);
        v += uint32_t(delta);
        for (int i = 0; i < 4; ++i)
            b[p + i] = char(v >> (8 * i));
    };
}

// For each kind of damage the outcome must be one of two: the saved file equals the source byte
// for byte, or the target keeps its former content and a message is shown. A shortened or altered
// text must not be written.
TEST(ListInfo, DamagedWorkFoldersAreNeverSavedShort) {
    // A Shift_JIS document of several blocks, restored and saved over a copy of its original.
    QByteArray text;
    for (int i = 0; i < 10; ++i)
        text += "\x93\xfa\x96\x7b\x8c\xea line " + QByteArray::number(i) + "\r\n";
    TestDoc d;
    d.c->C_StrMassLength = 40;
    const QString src = testsupport::PathInHome(QStringLiteral("in/file.txt"));
    testsupport::WriteFile(src, text);
    LoadBefore(d.ed.get());
    // The length is set again after LoadBefore, so that the load cuts its blocks by 40 whatever
    // that call left in the field.
    d.c->C_StrMassLength = 40;
    Open_OpenFile(d.ed.get());
    ASSERT_TRUE(LoadAllFile(d.ed.get(), src, ccShift_JIS, 123, 0, false, 0, -1, false, nullptr));
    SetLinesInfoFromFile(d.ed.get());
    Close_OpenFile(d.ed.get());
    LoadAfter(d.ed.get(), 0);
    d.c->C_CurrentCharCode = ccShift_JIS;
    SaveListInfo(d.ed.get());
    const int32_t blocks = d.c->C_Lines->Count();
    // The rows damage the second block's record and its swap file, and a third block makes sure
    // that there is another one behind it.
    ASSERT_GE(blocks, 3);
    const QString str1 = QStringLiteral("Dir1/Str1.wrk");
    // The table's last records: 17 bytes each, the counts at 5, 9 and 13, the number at 0.
    const qsizetype rec1 = -17 * (blocks - 1);
    // Each row damages one file and leaves the others intact. Many are off by a single byte or
    // count, since such a table still looks plausible and only a comparison with the text or the
    // totals can expose it.
    const FolderDamage rows[] = {
        {QStringLiteral("FileInfo.dat"), QStringLiteral("deleted"), nullptr},
        {QStringLiteral("FileInfo.dat"), QStringLiteral("emptied"), [](QByteArray& b) { b.clear(); }},
        {QStringLiteral("FileInfo.dat"), QStringLiteral("truncated by one byte"),
         [](QByteArray& b) { b.chop(1); }},
        {QStringLiteral("FileInfo.dat"), QStringLiteral("without its byte-order mark"),
         [](QByteArray& b) { b.remove(0, 2); }},
        {QStringLiteral("FileInfo.dat"), QStringLiteral("not finished"),
         SetKey(QStringLiteral("Finished"), QStringLiteral("0"))},
        {QStringLiteral("FileInfo.dat"), QStringLiteral("no encoding"),
         SetKey(QStringLiteral("CurrentCharCode"), QStringLiteral("99"))},
        {QStringLiteral("FileInfo.dat"), QStringLiteral("no work code"),
         SetKey(QStringLiteral("WorkFileCharCode"), QStringLiteral("5"))},
        {QStringLiteral("FileInfo.dat"), QStringLiteral("UTF-8 work code"),
         SetKey(QStringLiteral("WorkFileCharCode"), QStringLiteral("9"))},
        {QStringLiteral("FileInfo.dat"), QStringLiteral("UTF-16 work code"),
         SetKey(QStringLiteral("WorkFileCharCode"), QStringLiteral("6"))},
        {QStringLiteral("FileInfo.dat"), QStringLiteral("character total larger"),
         SetKey(QStringLiteral("LastCharIndex"), QStringLiteral("100000"))},
        {QStringLiteral("FileInfo.dat"), QStringLiteral("line total smaller"),
         SetKey(QStringLiteral("LastReturnCharY"), QStringLiteral("1"))},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("deleted"), nullptr},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("emptied"), [](QByteArray& b) { b.clear(); }},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("truncated by one byte"),
         [](QByteArray& b) { b.chop(1); }},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("one record missing"),
         [](QByteArray& b) { b.chop(17); }},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("block count larger"), AddI32(-17 * blocks - 4, 1)},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("block count smaller"), AddI32(-17 * blocks - 4, -1)},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("character count larger"), AddI32(rec1 + 13, 1)},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("character count smaller"), AddI32(rec1 + 13, -1)},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("line-end count larger"), AddI32(rec1 + 9, 1)},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("line-end count smaller"), AddI32(rec1 + 9, -1)},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("line count larger"), AddI32(rec1 + 5, 1)},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("line count smaller"), AddI32(rec1 + 5, -1)},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("block number of another block"), AddI32(rec1, 1)},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("block number unused"), AddI32(rec1, 400)},
        {QStringLiteral("ListInfo.wrk"), QStringLiteral("block number negative"), AddI32(rec1, -100)},
        {str1, QStringLiteral("deleted"), nullptr},
        {str1, QStringLiteral("emptied"), [](QByteArray& b) { b.clear(); }},
        {str1, QStringLiteral("truncated by one byte"), [](QByteArray& b) { b.chop(1); }},
        {str1, QStringLiteral("length field larger"), AddI32(0, 1)},
        {str1, QStringLiteral("length field smaller"), AddI32(0, -1)},
        {str1, QStringLiteral("length field much smaller"), AddI32(0, -8)},
    };
    const QByteArray original = "the original file\r\n";
    int refused = 0, saved = 0;
    for (const FolderDamage& row : rows) {
        SCOPED_TRACE((row.file + u' ' + row.what).toStdString());
        // chopped(2) takes off "/w" and leaves the path of the folder "copy" itself.
        const QString copy = testsupport::PathInHome(QStringLiteral("copy/w")).chopped(2);
        // QFile::copy does not overwrite an existing file, so the copy from the previous row, with
        // its damage, has to go first.
        QDir(copy).removeRecursively();
        CopyFolder(d.work, copy);
        const QString damaged = copy + u'/' + row.file;
        // An empty std::function tests as false and stands for deletion.
        if (!row.change) {
            QFile::remove(damaged);
        } else {
            QByteArray b = testsupport::ReadFile(damaged);
            row.change(b);
            testsupport::WriteFile(damaged, b);
        }
        // The responder exists before the load and the save, so messages from either are recorded
        // for the check further down.
        ScriptedResponder responder;
        TestDoc e;
        e.c->C_MainUseWorkDir = copy;
        const QString target = testsupport::PathInHome(QStringLiteral("out/target.txt"));
        // The target is written anew for each row. Otherwise a successful save from an earlier row
        // could hide what a refused one did.
        testsupport::WriteFile(target, original);
        const bool restored = LoadListInfo(e.ed.get(), nullptr);
        if (restored)
            SaveFile(e.ed.get(), ccShift_JIS, 123, 0, target, GetUseSaveFileSize(e.ed.get()), false, true);
        // Damage can be refused in two places: by the load, which returns false, or by the save,
        // which leaves C_FileSaved false. Both end in the branch below.
        if (restored && e.c->C_FileSaved) {
            ++saved;
            EXPECT_EQ(testsupport::ReadFile(target).toHex(), text.toHex());
        } else {
            ++refused;
            EXPECT_EQ(testsupport::ReadFile(target), original);
            // A refusal must not be silent: at least one message has to have been shown.
            ASSERT_FALSE(responder.Shown.empty());
            EXPECT_FALSE(e.c->C_FileSaved);
        }
        if (!restored) {
            // No document, and nothing written into the damaged folder.
            EXPECT_EQ(e.c->C_Lines->Count(), 0);
            EXPECT_TRUE(e.c->C_OpenError);
            SaveListInfo(e.ed.get());
            // After the attempted save, a file that the row deleted must still be absent, which
            // shows that it was not created anew. In the other rows the damaged file must still
            // exist.
            EXPECT_EQ(QFileInfo::exists(damaged), bool(row.change));
        }
    }
    // Both outcomes occur: harmless damage still gives the text, the rest is refused.
    EXPECT_GT(saved, 0);
    // Without these two counts the loop could pass while rejecting each folder, or while no damage
    // reached the loader.
    EXPECT_GT(refused, 0);
}

TEST(ListInfo, WorkFolderPreparation)
{
    TestDoc d;
    QDir(d.work).removeRecursively();
    // The folder was just removed, so the check below shows that LoadBefore creates it.
    LoadBefore(d.ed.get());
    EXPECT_TRUE(QFileInfo(d.work).isDir());
    for (const char* name : {"FileInfo.dat", "Option.wrk", "ChangedColors.wrk", "ListInfo.wrk", "x.dat"})
        testsupport::WriteFile(d.work + u'/' + QString::fromLatin1(name), "1");
    QDir(d.work).mkdir(QStringLiteral("Dir1"));
    testsupport::WriteFile(d.work + QStringLiteral("/Dir1/Str0.wrk"), "1");
    DeleteIndWorkDirFiles(d.work, false);
    // With false, ListInfo.wrk and the unrelated x.dat go, while the three settings files stay.
    // The filter leaves folders out of the list, so the swap file is checked on its own.
    EXPECT_EQ(QDir(d.work).entryList(QDir::Files), (QStringList{QStringLiteral("ChangedColors.wrk"),
                                                                QStringLiteral("FileInfo.dat"),
                                                                QStringLiteral("Option.wrk")}));
    EXPECT_TRUE(QFileInfo::exists(d.work + QStringLiteral("/Dir1/Str0.wrk")));
    DeleteIndWorkDirFiles(d.work, true);
    EXPECT_TRUE(QDir(d.work).entryList(QDir::Files).isEmpty());
}

TEST(ListInfo, ContainerHeadRoundTrips)
{
    // The container is declared before the document, so it is destroyed after it; the editor keeps
    // a plain pointer to it. The same order holds for box2 and e.
    TEditors box;
    TestDoc d;
    d.ed->FEditorType = 1;
    d.ed->FParentEditor = &box;
    box.FActiveEditor = d.ed.get();
    box.FWinCount = 2;
    ASSERT_NO_FATAL_FAILURE(LoadDoc(d, QByteArray("a\nb")));
    const QByteArray bytes = testsupport::ReadFile(d.work + QStringLiteral("/ListInfo.wrk"));
    // For an editor inside a container, ListInfo.wrk begins with the pane count as a 16-bit
    // little-endian number, here 2, and not with the scroll offsets.
    EXPECT_EQ(bytes.left(2), QByteArray("\x02\x00", 2));
    TEditors box2;
    TestDoc e;
    e.ed->FEditorType = 1;
    e.ed->FParentEditor = &box2;
    e.c->C_MainUseWorkDir = d.work;
    e.c->C_DoQuickWordWrap = false;
    LoadListInfoA_B(e.ed.get());
    EXPECT_EQ(box2.FWinCount, 2);
    // The load only notes that a layout is waiting to be rebuilt, and the pane count is handed to
    // the new container.
    EXPECT_TRUE(e.c->C_NeedRestoreWindow);
    EXPECT_EQ(e.Text(), d.Text());
}


TEST(ListInfo, LayoutRecordIsItsHundredAndFourBytes)
{
    TRestoreWindow r;
    r.ScrollX[0] = 1;
    r.ScrollX[1] = -2;
    r.ScrollX[2] = 3;
    r.ScrollX[3] = 4;
    // Eight different bytes make a wrong byte order visible at once. CharY further down is 2 to
    // the power of 32, which would turn into 0 if it were cut to 32 bits.
    r.ScrollY[0] = 0x0102030405060708;
    r.ScrollY[1] = -1;
    r.ScrollY[3] = 5;
    r.VScaleFigure[0] = 3;
    r.VScaleFigure[1] = 4;
    r.VScaleFigure[2] = 5;
    r.VScaleFigure[3] = 0xFFFF;
    r.AWidth = 800;
    r.AHeight = 600;
    r.SplitPosX = 400;
    r.SplitPosXB = 600;
    r.SplitPosY = 300;
    r.SplitPosYB = 450;
    r.State = 3;
    r.CharX = 7;
    r.CharY = 0x100000000;
    r.FocusIndex = 4;
    r.AWindowDivideState = 3;
    QByteArray out;
    plat::BinaryWriter w(out);
    WriteRestoreWindow(w, r);
    // The rows follow the record: ScrollX at 0, ScrollY at 16, the scale figures at 48, the sizes
    // and split positions at 56, State at 80, CharX at 84, CharY at 88, FocusIndex at 96 and
    // AWindowDivideState at 100. ScrollY[2] was not set and must be written as zero.
    const QByteArray golden = QByteArray::fromHex(
        "01000000feffffff0300000004000000"
        "0807060504030201ffffffffffffffff00000000000000000500000000000000"
        "030004000500ffff"
        "200300005802000090010000580200002c010000c2010000"
        "03000000" "07000000" "0000000001000000" "04000000" "03000000");
    ASSERT_EQ(golden.size(), 104);
    EXPECT_EQ(out.toHex().toStdString(), golden.toHex().toStdString());
    // The padding after the two state bytes is never read.
    QByteArray noisy = golden;
    // Bytes 81 to 83 and 101 to 103 are the gaps behind the two state bytes. Filling them with
    // noise shows that the reader takes one byte for each state and skips three.
    noisy[81] = noisy[82] = noisy[83] = noisy[101] = noisy[102] = noisy[103] = char(0xA5);
    plat::BinaryReader rd(noisy, QStringLiteral("record"));
    const TRestoreWindow back = ReadRestoreWindow(rd);
    EXPECT_EQ(back.State, 3);
    EXPECT_EQ(back.AWindowDivideState, 3);
    EXPECT_EQ(back.CharX, 7);
    EXPECT_EQ(back.CharY, 0x100000000);
    EXPECT_EQ(back.FocusIndex, 4);
    EXPECT_EQ(back.ScrollY[0], 0x0102030405060708);
    EXPECT_EQ(back.VScaleFigure[3], 0xFFFF);
    // The reader must use up all 104 bytes, or whatever follows the record in the file would be
    // read from the wrong place.
    EXPECT_EQ(rd.Remaining(), 0);
}

TEST(ListInfo, DamagedLayoutGivesTheDefaultLayout)
{
    struct Case {
        const char* what;
        qsizetype offset;  // in the file: 2 bytes of pane count, then the record
        char value;
        bool applied;
    };
    // The offsets add the 2 bytes of the pane count to the positions in the record, so 2 + 80 is
    // State. Each row changes one byte. Focus panes 0 and 5 and pane counts 0 and 9 lie just
    // outside or beyond what is accepted.
    const Case cases[] = {{"intact", 2 + 80, 0, true},          {"state 10", 2 + 80, 10, false},
                          {"state 255", 2 + 80, char(0xFF), false}, {"state to build 12", 2 + 100, 12, false},
                          {"focus pane 0", 2 + 96, 0, false},   {"focus pane 5", 2 + 96, 5, false},
                          {"pane count 0", 0, 0, false},         {"pane count 9", 0, 9, false}};
    TEditors box;
    TestDoc d;
    d.ed->FEditorType = 1;
    d.ed->FParentEditor = &box;
    box.FActiveEditor = d.ed.get();
    ASSERT_NO_FATAL_FAILURE(LoadDoc(d, QByteArray("a\nb")));
    const QString name = d.work + QStringLiteral("/ListInfo.wrk");
    const QByteArray good = testsupport::ReadFile(name);
    for (const Case& c : cases) {
        // Each case starts from the good bytes, so damage does not add up from one row to the
        // next.
        QByteArray bytes = good;
        bytes[c.offset] = c.value;
        testsupport::WriteFile(name, bytes);
        TEditors box2;
        TestDoc e;
        e.ed->FEditorType = 1;
        e.ed->FParentEditor = &box2;
        e.c->C_MainUseWorkDir = d.work;
        e.c->C_DoQuickWordWrap = false;
        LoadListInfoA_B(e.ed.get());
        EXPECT_EQ(e.c->C_NeedRestoreWindow, c.applied) << c.what;
        // A refused pane count must not reach the new container either, which stays at one pane.
        EXPECT_EQ(box2.FWinCount, 1) << c.what;
        EXPECT_EQ(e.Text(), d.Text()) << c.what << ": the text loads all the same";
    }
    // Padding is written as zeros.
    EXPECT_EQ(good.mid(2 + 81, 3), QByteArray(3, 0));
    EXPECT_EQ(good.mid(2 + 101, 3), QByteArray(3, 0));
}

}  // namespace
