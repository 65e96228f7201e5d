// Finding in a pane whose blocks are swapped out: every hit found where the text has it, in each
// work code, also across block ends and without case; the passes over blocks that cannot hold the
// word; a find next that shows its progress window only after running a while; and a stopped find
// that asks whether to jump to where it got to and then says that it stopped.
#include <gtest/gtest.h>

#include "EditProgressF.h"
#include "Editors_Assist.h"
#include "../editor/editing/EditTestUtil.h"
#include "Editors_MassOpe.h"
#include "search/SearchCommands.h"
#include "ScriptedResponder.h"
#include "search/M_Searchs.h"
#include "search/SwapBlockScan.h"

namespace {

struct SwappedDoc : EditDoc {
    TSearch s;
    SwappedDoc(const std::vector<QString>& blocks, TCharacterCodeType code, const QString& word) : EditDoc(blocks) {
        c->C_WorkFileCharCode = code;
        c->C_SearchObject = &s;
        // Both words are set by hand and SetSearchWordInfo is not called, so a test that wants a
        // pattern has to set its options and make that call itself.
        s.SearchWord = s.OriginalSearchWord = word;
    }
    // The search object goes before the base that owns the pane, so the pane must drop its pointer
    // first.
    ~SwappedDoc() { c->C_SearchObject = nullptr; }
    TCustomEditor* E() { return ed.get(); }
    // Every block but the caret's written to its swap file and released.
    void SwapOut() {
        // The current line goes back to its block before blocks are released. The caret's block is
        // passed over, as are blocks whose text is already empty, so the function can be called
        // again after a find has loaded some of them.
        ed->SetCurLineToStrMass();
        for (int32_t i = 0; i < c->C_Lines->Count(); ++i) {
            PStrMass m = c->C_Lines->Get(i);
            if (i != c->C_CurMassIndex && !m->MassStr.isEmpty()) DeleteMassInfo(ed.get(), m);
        }
    }
};

// Every start of W in Text, ASCII letters compared without case when Fold.
std::vector<int64_t> HitsIn(const QString& text, const QString& w, bool fold) {
    std::vector<int64_t> out;
    const Qt::CaseSensitivity cs = fold ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Moves on one character at a time, so overlapping places count as well. A word longer than
    // the text gives an empty list, since the sizes are signed and the loop does not start.
    for (qsizetype i = 0; i + w.size() <= text.size(); ++i)
        if (QStringView(text).mid(i, w.size()).compare(w, cs) == 0) out.push_back(i);
    return out;
}

TEST(SwappedSearch, FindNextOverSwappedBlocksFindsEveryHitOfTheText) {
    // The blocks are cut so that words run over their ends: ab starts at 2 in the first block and
    // ends in the second, and 語x starts at 8 in the same way. Without case, ab has hits at 2, 10,
    // 18 and 23; with case, the one at 18 drops out. The word zzzz has none.
    const std::vector<QString> blocks = {QStringLiteral("xxa"), QStringLiteral("b語\n"), QStringLiteral("xx語"),
                                         QStringLiteral("xab\n∵"), QStringLiteral("zzz\n"),
                                         B("aB\nx∵ab")};
    struct Case {
        const char* word;
        bool fold;
    };
    const Case words[] = {{"ab", false}, {"ab", true}, {"b語", false}, {"語x", false}, {"∵ab", false},
                          {"\nx", false}, {"zzzz", false}};
    for (const TCharacterCodeType code : {ccShift_JIS, ccUTF8, ccUTF16LE_BOM}) {
        for (const Case& k : words) {
            const QString w = QString::fromUtf8(k.word);
            SCOPED_TRACE(QStringLiteral("code %1, word %2%3").arg(int(code)).arg(w, k.fold ? " (no case)" : "").toStdString());
            ScriptedResponder answers;
            SwappedDoc d(blocks, code, w);
            d.s.CharacterSearching = !k.fold;
            // The end mark is cut off, so the expected hits are worked out on the plain text.
            const QString text = d.Doc().chopped(1);
            for (const bool forward : {true, false}) {
                d.s.ForwardSearching = forward;
                std::vector<int64_t> want = HitsIn(text, w, k.fold);
                if (!forward) std::reverse(want.begin(), want.end());
                // Both flags are cleared so that the backward pass begins as a new find and does
                // not carry on from the last forward hit.
                d.c->C_ProperSearched = false;
                d.s.Searched = false;
                SetCurCharIndex(d.E(), forward ? 0 : text.size(), 0);
                std::vector<int64_t> got;
                for (;;) {
                    // A find loads the block it lands in, so the blocks are swapped out again
                    // before each call. Otherwise later finds would meet resident blocks.
                    d.SwapOut();
                    if (!Search(d.E(), false)) break;
                    got.push_back(d.s.SearchedCharIndex);
                    // Ends the test when the finds go round in circles, which would otherwise keep
                    // this loop running for good.
                    ASSERT_LE(got.size(), want.size() + 1);
                }
                EXPECT_EQ(got, want) << (forward ? "forward" : "backward");
            }
        }
    }
}

TEST(SwappedSearch, ABlockIsPassedOverOnlyWhenNeitherItNorItsBorderCanHoldTheWord) {
    ScriptedResponder answers;
    // The blocks start at 0, 4, 8 and 12. The word lies over the border of the first two and again
    // inside the last, where the caret is put.
    SwappedDoc d({QStringLiteral("xxxa"), QStringLiteral("bxxx"), QStringLiteral("xxxx"), B("xxab")},
                 ccShift_JIS, QStringLiteral("ab"));
    SetCurCharIndex(d.E(), 14, 0);  // the caret's block stays resident
    d.SwapOut();
    // Skips answers for one block; its second argument says whether the range goes on into the
    // next one. If it does, the border between the two must be ruled out as well.
    TSwapBlockScan scan(d.E(), QStringLiteral("ab"), false);
    EXPECT_FALSE(scan.Skips(0, true)) << "the word runs into the next block";
    EXPECT_TRUE(scan.Skips(0, false)) << "not when the range ends with the block";
    EXPECT_TRUE(scan.Skips(1, true));
    EXPECT_FALSE(scan.Skips(2, true)) << "the next block is resident: the border is searched as usual";
    EXPECT_TRUE(scan.Skips(2, false));
    EXPECT_FALSE(scan.Skips(3, false)) << "the caret's block is resident";
    // Without case the block's lower-case letters are the word's.
    TSwapBlockScan blind(d.E(), QStringLiteral("XA"), true);
    // "xxxa" holds the word when case is ignored. The block after it has no a, and neither has its
    // border with the third, so that one is passed over.
    EXPECT_FALSE(blind.Skips(0, true));
    EXPECT_TRUE(blind.Skips(1, true));
    // A resident block is searched as it is.
    DoLoadMassInfo(d.E(), 1);
    EXPECT_FALSE(scan.Skips(1, true));

    // Characters that more than one byte sequence reads as cannot be looked for by their bytes.
    QByteArray bytes;
    EXPECT_TRUE(TSwapBlockScan::WordBytes(ccShift_JIS, QStringLiteral("語ab"), bytes));
    // The literal is split because a hex escape takes in as many hex digits as follow it, and a
    // and b are hex digits.
    EXPECT_EQ(bytes, QByteArray("\x8c\xea" "ab"));
    EXPECT_FALSE(TSwapBlockScan::WordBytes(ccShift_JIS, QStringLiteral("∵"), bytes));
    EXPECT_FALSE(TSwapBlockScan::WordBytes(ccShift_JIS, QStringLiteral("・"), bytes)) << "also what a lone lead byte reads as";
    // U+FFFD is what bytes that cannot be decoded are read as, so it has no single byte form to
    // look for.
    EXPECT_FALSE(TSwapBlockScan::WordBytes(ccUTF8, QStringLiteral("\uFFFD"), bytes));
    EXPECT_FALSE(TSwapBlockScan::WordBytes(ccUTF16LE_BOM, QString(QChar(EOF_CHAR)), bytes));
    EXPECT_TRUE(TSwapBlockScan::Holds("xxAbx", 5, "AB", true));
    EXPECT_FALSE(TSwapBlockScan::Holds("xxAbx", 5, "AB", false));
}

TEST(SwappedSearch, TheLookAheadIntoASwappedBlockHoldsWholeCharactersOnly) {
    // The Japanese characters take two bytes in Shift_JIS and UTF-16 but three in UTF-8, and the
    // letters after them one or two. A look-ahead cut by bytes could therefore end in the middle
    // of a character.
    const QString next = QStringLiteral("日本語abc\nx");
    for (const TCharacterCodeType code : {ccShift_JIS, ccUTF8, ccUTF16LE_BOM}) {
        SCOPED_TRACE(int(code));
        ScriptedResponder answers;
        SwappedDoc d({QStringLiteral("ab語\n"), next, B("z")}, code, QStringLiteral("zz"));
        // The caret is sent to the end of the document, so the two blocks read below are both
        // swapped out.
        SetCurCharIndex(d.E(), 14, 0);
        d.SwapOut();
        // Goes two beyond the length of the block, where the whole block and nothing more must
        // come back.
        for (int32_t n = 1; n <= int32_t(next.size()) + 2; ++n)
            EXPECT_EQ(GetNextStrFromMassStr(d.E(), 1, n), next.left(n)) << n;
        // The search's window: the block's text and as much of the next as the range allows.
        TSwapBlockScan reader(d.E(), QString(), false);
        QString window;
        for (const int32_t range : {0, 2, 4, 100}) {
            reader.Window(0, 0, 100, range, window);
            EXPECT_EQ(window, QStringLiteral("ab語\n") + next.left(range)) << range;
        }
        // The range ends at 6 and the first block has 4 characters, so two more are taken although
        // the look-ahead would allow 100.
        reader.Window(0, 0, 6, 100, window);
        EXPECT_EQ(window, QStringLiteral("ab語\n日本")) << "not beyond the end of the range";
    }
}

TEST(SwappedSearch, AWalkTalliesTheLineEndsOfTheBlocksItReadsAsTheTextHoldsThem) {
    // Characters whose stored bytes lie near the line-end values (0x8A, 0x8D, 0x0A and 0x0D beside
    // another byte), lines ending in CR, LF and the stored CR LF, a block without a line end and the
    // last block with its end mark.
    const QString crlf{QChar(LEC_CRLF)};
    const std::vector<QString> blocks{QStringLiteral("ｶﾅ今半上不＊株漢語\r\n半角ｶﾅとかな\u007Fabc月中何xyzxyz終"),
                                      QStringLiteral("長い行の途中ｱｲｳｴｵ今半上不abcdefghijk"),
                                      QStringLiteral("\n\r") + crlf + QStringLiteral("末尾の行ｶﾅ"),
                                      QStringLiteral("最後") + crlf + QStringLiteral("ｶ語") + QChar(EOF_CHAR)};
    for (const TCharacterCodeType code : {ccShift_JIS, ccUTF8, ccUTF16LE_BOM}) {
        SCOPED_TRACE(int(code));
        ScriptedResponder answers;
        SwappedDoc d({QStringLiteral("zz\n"), blocks[0], blocks[1], blocks[2], blocks[3]}, code, QStringLiteral("zz"));
        SetCurCharIndex(d.E(), 0, 0);  // the caret's block stays resident
        d.SwapOut();
        // Declared before the scan, which is given its address, so the map outlives it.
        TSwapLineEndMap tally;
        TSwapBlockScan scan(d.E(), QStringLiteral("zz"), false);
        scan.TallyLineEnds(&tally);
        // Block k of the document is blocks[k - 1], as the caret's own block stands in front. None
        // of the four holds zz, so each is read and passed over, and its line ends are counted on
        // the way.
        for (int32_t k = 1; k <= 4; ++k)
            EXPECT_TRUE(scan.Skips(k, false)) << k;
        for (int32_t k = 1; k <= 4; ++k) {
            SCOPED_TRACE(k);
            const QString& text = blocks[size_t(k - 1)];
            // The tail is the number of characters after the last line end, or -1 when there is
            // none, as in the second block. The third has three line ends and then six characters,
            // so 9 - 2 - 1 = 6. In the last block the end mark counts towards the tail.
            int64_t ends = 0, tail = -1;
            for (qsizetype i = 0; i < text.size(); ++i)
                if (IsMassLineEnd(text[i].unicode())) {
                    ++ends;
                    tail = text.size() - i - 1;
                }
            // Checked first because indexing with a missing key would add an empty entry and hide
            // that the block was left out.
            ASSERT_TRUE(tally.contains(k));
            EXPECT_EQ(tally[k].Ends, ends);
            EXPECT_EQ(tally[k].TailChars, tail);
        }
    }
}

// A progress window that records its maximum and, when told to, stops at its first report.
struct RecordingProgress : TEditProgressForm {
    static inline int created = 0;
    static inline int64_t max = 0;
    static inline bool stopping = false;
    RecordingProgress() { ++created; }
    void StartProgress(QWidget* AControl, const QString& AFileName, const QString& BFileName, int64_t AMax,
                       int64_t AShowCount, bool AProgress, bool ACanClose, TEditProgress AType,
                       uint8_t AUndoType) override {
        // Keeps the maximum of the latest start, the one thing a test can read after the window
        // itself is gone.
        max = AMax;
        TEditProgressForm::StartProgress(AControl, AFileName, BFileName, AMax, AShowCount, AProgress, ACanClose,
                                         AType, AUndoType);
    }
    void SetProgressStep(int64_t Step) override {
        TEditProgressForm::SetProgressStep(Step);
        // Comes after the base call so that the stop has the last word on Result.
        if (stopping) Result = false;
    }
};

struct ProgressScope {
    int64_t now = 0, step = 0;
    explicit ProgressScope(bool stopping) {
        RecordingProgress::stopping = stopping;
        EditProgressClock().Wait = [](int32_t) {};
        // Time moves by step at each reading and not otherwise, so a test decides how slow a find
        // appears. The function refers to this object, so the clock must be reset before the
        // object goes.
        EditProgressClock().Now = [this] { return now += step; };
        SetEditProgressFactory([]() -> TEditProgressForm* { return new RecordingProgress; });
    }
    ~ProgressScope() {
        SetEditProgressFactory(nullptr);
        ResetEditProgressClock();
    }
};

TEST(SwappedSearch, AFindNextShowsItsProgressOnlyAfterThreeSecondsOverWhatIsLeft) {
    struct Case {
        const char* name;
        int64_t msPerTick;
        bool shown;
    };
    // With 0 the clock stands still and three seconds never pass. With 700, four steps make 2800
    // and the fifth makes 3500, so the window opens partway through the find.
    const Case cases[] = {{"quick", 0, false}, {"slow", 700, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ProgressScope progress(false);
        progress.step = k.msPerTick;
        ScriptedResponder answers;
        SwappedDoc d({QStringLiteral("xxxx\n"), QStringLiteral("xxxx\n"), QStringLiteral("xxxx\n"),
                      QStringLiteral("xxxx\n"), QStringLiteral("xxxx\n"), QStringLiteral("xxxx\n"), B("xxab")},
                     ccShift_JIS, QStringLiteral("ab"));
        const int before = RecordingProgress::created;
        SearchNextA(d.E());
        // Six blocks of 5 characters come first, which puts the ab of "xxab" at 30 + 2 = 32,
        // whether or not a window was shown.
        EXPECT_EQ(d.c->C_CurCharIndex, 32) << "the hit is found all the same";
        EXPECT_EQ(RecordingProgress::created - before, k.shown ? 1 : 0);
        if (k.shown) {
            EXPECT_GT(RecordingProgress::max, 0);
            // The whole text has 34 characters. A smaller maximum shows that what was searched
            // before the window opened is not counted again.
            EXPECT_LT(RecordingProgress::max, 34) << "the window counts what is left of the range";
        }
        EXPECT_TRUE(answers.Shown.empty());
    }
}

TEST(SwappedSearch, AStoppedFindAsksToJumpWhereItGotToAndSaysItStopped) {
    const QString half = QString(600000, u'x') + QStringLiteral("\n");
    struct Case {
        const char* name;
        bool byStopCheck, pattern, jump;
    };
    const Case cases[] = {{"window, no jump", false, false, false},
                          {"window, jump", false, false, true},
                          {"Break key, jump", true, false, true},
                          {"pattern, Break key, no jump", true, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // One of two things stops the find: the window at its first report, or StopCheck. When
        // StopCheck is to do it, the window is told to let the find go on.
        ProgressScope progress(!k.byStopCheck);
        ScriptedResponder answers;
        answers.Answer({k.jump ? mrYes : mrNo});
        SwappedDoc d({half, half, half + QStringLiteral("zz") + QChar(EOF_CHAR)}, ccUTF16LE_BOM,
                     QStringLiteral("zz"));
        if (k.pattern) {
            // z+z matches the same zz as the plain word but sends the find through the pattern
            // engine. The constructor set only the words, so the search data are prepared again
            // here.
            d.s.OriginalSearchWord = QStringLiteral("z+z");
            d.s.Regular_ExpressionSearching = true;
            d.s.SetSearchWordInfo(true);
        }
        int asked = 0;
        // The first question lets the find go on and the second stops it, so some of the text has
        // been searched by then.
        if (k.byStopCheck) d.s.StopCheck = [&] { return ++asked > 1; };
        d.SwapOut();
        EXPECT_FALSE(Search(d.E(), false));
        ASSERT_EQ(answers.Shown.size(), 2u);
        // The question must come before the notice: the answer decides where the caret ends up,
        // and the notice follows in either case.
        EXPECT_EQ(answers.Shown[0].Text, QStringLiteral("検索を中断した文字位置にジャンプしますか？"));
        EXPECT_EQ(answers.Shown[1].Text, QStringLiteral("検索を中止します。"));
        if (k.jump) {
            EXPECT_GT(d.c->C_CurCharIndex, 0) << "the caret stays where the find got to";
            // Three halves make 1800003 characters, which is just where zz stands, so a caret
            // before that shows that the find had not reached the hit.
            EXPECT_LT(d.c->C_CurCharIndex, 3 * half.size());
        } else {
            EXPECT_EQ(d.c->C_CurCharIndex, 0) << "the caret goes back";
        }
        // SearchStopDatas is shared state, so a mark left standing after a jump would still be
        // there for the next find.
        EXPECT_FALSE(SearchStopDatas().Jumped) << "the mark lasts only for the find";
    }
}

}  // namespace
