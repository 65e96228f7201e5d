// Line-flag bit files: runs of 1, 8 and 9 lines, the flush boundary of the bit writer (lowered),
// runs read back across journal parts, and edited marks logged and restored.
#include <gtest/gtest.h>

#include "Editors_LineBits.h"
#include "Editors_Record.h"
#include "Editors_UndoFiles.h"
#include "EditProgressF.h"
#include "Editors_MassOpe.h"
#include "StoreTestUtil.h"
#include "platform/Tuning.h"

namespace {

// Fixture for the tests below: a document with undo switched on and an emptied work folder. The
// tests lower plat::Tuned() values only once a BitsDoc, and with it the ScopedTuning member,
// exists.
struct BitsDoc : TestDoc {
    plat::ScopedTuning tuning;
    BitsDoc()
    {
        // A fresh work folder: several documents of one test share the test's home.
        QDir(work).removeRecursively();
        // The removal above took the folder itself away, so it has to be made again before the
        // work files are set up in it.
        QDir().mkpath(work);
        SetOtherWorkFiles(ed.get());
        c->C_EditOption.Include(eoCanUndo);
    }
    // Gives the whole content of part i from disk, so bits still held in a writer's buffer do not
    // show until they are flushed.
    QByteArray Part(TUndoDataType k, int32_t i = 0) { return testsupport::ReadFile(GetUndoFileName(ed.get(), k, i)); }
};

bool Pattern(int64_t i) { return (i * 7 + i / 3) % 5 < 2; }

TEST(LineBits, RunBytes)
{
    struct Case {
        int lines;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {1, QByteArray("\x01", 1)},
        {8, QByteArray("\x55", 1)},
        {9, QByteArray("\x55\x01", 2)},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.lines);
        BitsDoc d;
        TSaveLineUse w(d.ed.get(), udLineUse);
        for (int i = 0; i < tc.lines; ++i) w.SaveLineUseBuf(i % 2 == 0);
        w.Finish();
        EXPECT_EQ(d.Part(udLineUse), tc.bytes);
        EXPECT_EQ(w.FileInfo().StartFilePos, 0);
        // The stop position is exclusive, one past the last byte: 2 for nine lines.
        EXPECT_EQ(w.FileInfo().StopFilePos, tc.bytes.size());
    }
}

TEST(LineBits, FlushBoundaryAndPartsReadBack)
{
    // 32 lines fill the 4-byte buffer exactly, 33 leave one bit over for Finish, and 200 make 25
    // bytes, more than one part's limit.
    for (int64_t lines : {int64_t(32), int64_t(33), int64_t(200)}) {
        SCOPED_TRACE(lines);
        BitsDoc d;
        plat::Tuned().LineBitBufSize = 4;      // a flush every 32 lines
        plat::Tuned().UndoDataPartLimit = 10;  // parts of 10 bytes
        // Something before the run, so that it starts inside part 0.
        {
            TSaveLineUse pre(d.ed.get(), udLineUse_2);
            for (int i = 0; i < 24; ++i) pre.SaveLineUseBuf(true);
            pre.Finish();
        }
        TSaveLineUse w(d.ed.get(), udLineUse_2);
        for (int64_t i = 0; i < lines; ++i) w.SaveLineUseBuf(Pattern(i));
        w.Finish();
        const TUndoFileInfo2 r = w.FileInfo();
        EXPECT_EQ(r.StartFilePos, 3);
        int64_t total = 0;
        for (int32_t p = r.StartFileIndex; p <= r.StopFileIndex; ++p) total += d.Part(udLineUse_2, p).size();
        // The 24 earlier lines took 3 bytes. The run's own size is rounded up to whole bytes, so
        // 33 lines make 5.
        EXPECT_EQ(total - 3, (lines + 7) / 8);
        TLoadLineUse rd(d.ed.get(), 100, 100 + lines - 1, r, udLineUse_2);
        for (int64_t i = 0; i < lines; ++i) ASSERT_EQ(rd.GetLineBoolBuf(), Pattern(i)) << i;
    }
}

TEST(LineBits, MarksLoggedAndRestoredAcrossParts)
{
    BitsDoc d;
    plat::Tuned().UndoDataPartLimit = 2;
    QByteArray text;
    for (int i = 0; i < 21; ++i) text += "x\n";
    ASSERT_TRUE(d.LoadBytes(text, ccShift_JIS));
    PStrMass m = d.c->C_Lines->Get(0);
    DoLoadMassInfo(d.ed.get(), 0);
    for (size_t i = 0; i < 21; ++i)
        if (Pattern(int64_t(i))) m->LineInfo[i] |= LI_BIT(liEdited);
    const std::vector<TLineInfos> before = m->LineInfo;
    // Logged lines 2 .. 20 (19 lines, 3 bytes over two parts of 2 bytes).
    SaveLineInfo_KnownRange(d.ed.get(), 0, 2, 2, 20);
    EXPECT_EQ(d.c->C_PreEditType, etLineInfoA);
    EXPECT_EQ(d.c->C_LineInfoDataFileCount, 2);
    // With the marks gone from memory, those found later can only come from the logged bits.
    for (auto& b : m->LineInfo) b &= TLineInfos(~LI_BIT(liEdited));
    RestoreLineInfo(d.ed.get(), 19, 2, {0, 0});
    m = d.c->C_Lines->Get(0);
    DoLoadMassInfo(d.ed.get(), 0);
    for (size_t i = 0; i < 21; ++i) {
        const bool want = i >= 2 && (before[i] & LI_BIT(liEdited));
        EXPECT_EQ(bool(m->LineInfo[i] & LI_BIT(liEdited)), want) << i;
    }
}

TEST(LineBits, LoggingStopsAfterTheLastLine)
{
    BitsDoc d;
    ASSERT_TRUE(d.LoadBytes("a\nb\nc\nd\n", ccShift_JIS));
    DoLoadMassInfo(d.ed.get(), 0);
    for (auto& b : d.c->C_Lines->Get(0)->LineInfo) b |= LI_BIT(liEdited);
    SaveLineInfo_KnownRange(d.ed.get(), 0, 0, 0, 1);
    EXPECT_EQ(d.Part(udLineInfo), QByteArray("\x03", 1));
    EXPECT_EQ(d.c->C_PreEditType, etLineInfo);
    EXPECT_EQ(d.c->C_LineInfoDataFilePos, 1);
}

// A progress window that records how it was started and asks to stop at its first report.
struct StoppingProgress : TEditProgressForm {
    // Static, because the factory hands its instance over and the test reads these values after
    // the restore has returned.
    static inline TEditProgress Kind = fp1;
    static inline int64_t Started = 0;
    void StartProgress(QWidget*, const QString&, const QString&, int64_t AMax, int64_t, bool, bool,
                       TEditProgress AKind, uint8_t) override {
        Kind = AKind;
        Started = AMax;
        DoShowForm = true;
    }
    void SetProgressStep(int64_t) override { Result = false; }
};

TEST(LineBits, LongRunsShowProgressAndStopWhenAsked)
{
    BitsDoc d;
    plat::Tuned().StrMassDivideMin = 1;
    QByteArray text;
    for (int i = 0; i < 40; ++i) text += "x\n";
    ASSERT_TRUE(d.LoadBytes(text, ccShift_JIS));
    d.ed->SetStrMassLengthPower(20);  // about ten lines a block
    ModifyStrMassSerial(d.ed.get(), 0, 0);
    // The first and last blocks must differ, with more between them, for a stop after the first to
    // be visible.
    ASSERT_GT(d.c->C_Lines->Count(), 2);
    auto setAll = [&](bool on) {
        for (int32_t b = 0; b < d.c->C_Lines->Count(); ++b) {
            DoLoadMassInfo(d.ed.get(), b);
            for (auto& f : d.c->C_Lines->Get(b)->LineInfo)
                f = on ? TLineInfos(f | LI_BIT(liEdited)) : TLineInfos(f & ~LI_BIT(liEdited));
            MassChanged(d.c->C_Lines->Get(b));
        }
    };
    setAll(true);
    SaveLineInfo_KnownRange(d.ed.get(), 0, 0, 0, 39);  // under the threshold: no window
    setAll(false);

    // Lowered only now, so that the 40 lines to restore exceed it.
    plat::Tuned().RestoreLineInfoProgressLines = 10;
    SetEditProgressFactory([]() -> TEditProgressForm* { return new StoppingProgress; });
    RestoreLineInfo(d.ed.get(), 40, 0, {0, 0});
    // Taken back at once, so that later tests do not get the stopping window.
    SetEditProgressFactory(nullptr);
    EXPECT_EQ(StoppingProgress::Kind, fpRestoreLineInfo);
    EXPECT_EQ(StoppingProgress::Started, 40);
    // Stopped after the first block: its lines are marked again, the rest are not.
    DoLoadMassInfo(d.ed.get(), 0);
    const size_t firstBlockLines = d.c->C_Lines->Get(0)->LineInfo.size();
    for (const auto& f : d.c->C_Lines->Get(0)->LineInfo) EXPECT_TRUE(f & LI_BIT(liEdited));
    const int32_t last = d.c->C_Lines->Count() - 1;
    DoLoadMassInfo(d.ed.get(), last);
    for (const auto& f : d.c->C_Lines->Get(last)->LineInfo) EXPECT_FALSE(f & LI_BIT(liEdited));
    // If one block held all 40 lines, the restore would have been complete and the stop unproved.
    EXPECT_LT(firstBlockLines, size_t(40));
}

}  // namespace
