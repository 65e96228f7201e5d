#include "mtrandom.h"
#include "sfmtrandom.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

TEST(RandomGenerators, FirstWordsMatchTheReferenceSequences) {
    EXPECT_EQ(TMTRnd(5489u).Rand(), 3499211612u);
    EXPECT_EQ(TMTRnd(std::vector<uint32_t>{0x123, 0x234, 0x345, 0x456}).Rand(), 1067595299u);
    EXPECT_EQ(TSFMTRnd(1234u).Rand(), 3440181298u);
    // SetSeed after the tick-count start restarts the same sequence as the seeding constructor.
    TMTRnd Mt;
    Mt.SetSeed(5489u);
    EXPECT_EQ(Mt.Rand(), 3499211612u);
    TSFMTRnd Sf;
    Sf.SetSeed(1234u);
    EXPECT_EQ(Sf.Rand(), 3440181298u);
}

TEST(RandomGenerators, RegenerationNeitherSkipsNorRepeats) {
    // Two generators of one seed, one drawing through a second regeneration, agree word for word;
    // the 624th and 625th words differ from the first two (a repeat would restart the block).
    for (const bool Sfmt : {false, true}) {
        std::unique_ptr<TRnd> A, B;
        if (Sfmt) {
            A = std::make_unique<TSFMTRnd>(0u);
            B = std::make_unique<TSFMTRnd>(0u);
        } else {
            A = std::make_unique<TMTRnd>(0u);
            B = std::make_unique<TMTRnd>(0u);
        }
        std::vector<uint32_t> Words;
        for (int i = 0; i < 1300; ++i)
            Words.push_back(A->Rand());
        for (int i = 0; i < 1300; ++i)
            ASSERT_EQ(B->Rand(), Words[i]) << i;
        EXPECT_NE(Words[623], Words[0]);
        EXPECT_NE(Words[624], Words[1]);
        EXPECT_NE(Words[623], Words[624]);
    }
}

TEST(RandomGenerators, MtMatchesTheReferenceAcrossTheFirstRegeneration) {
    // The standard library's mt19937 is the reference init_genrand / genrand_int32: words 624 and 625
    // lie on both sides of the first regeneration.
    TMTRnd Seeded(5489u);
    std::mt19937 Reference(5489u);
    for (int i = 0; i < 1300; ++i)
        ASSERT_EQ(Seeded.Rand(), uint32_t(Reference())) << i;
    // genrand_int32 after init_by_array({0x123, 0x234, 0x345, 0x456}): the 1st and the 1000th words of
    // the published output.
    TMTRnd Mt(std::vector<uint32_t>{0x123, 0x234, 0x345, 0x456});
    uint32_t W = 0;
    for (int i = 0; i < 1000; ++i)
        W = Mt.Rand();
    EXPECT_EQ(W, 3460025646u);
}

TEST(RandomGenerators, RangeDrawsUseTheUpperHalfOfTheProduct) {
    TMTRnd A(42u), B(42u);
    for (int i = 0; i < 2000; ++i) {
        const uint32_t N = 1 + uint32_t(i) * 2654435761u % 1000;
        const uint64_t W = B.Rand();
        const int32_t V = A.Rand_Range(N);
        ASSERT_EQ(V, int32_t((W * N) >> 32));
        ASSERT_LT(uint32_t(V), N);
    }
    TSFMTRnd S(7u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(S.Rand_Range(1), 0);
        EXPECT_EQ(S.Rand_Range(0), 0);
    }
    // The largest count stays below itself.
    EXPECT_LT(uint32_t(S.Rand_Range(0xFFFFFFFFu)), 0xFFFFFFFFu);
    EXPECT_EQ(TRnd::Rand_Const(0xFFFFFFFFu), 0.0L);
}

TEST(RandomGenerators, EmptySeedArraySeedsAsZero) {
    EXPECT_EQ(TMTRnd(std::vector<uint32_t>{}).Rand(), TMTRnd(std::vector<uint32_t>{0u}).Rand());
    EXPECT_EQ(TSFMTRnd(std::vector<uint32_t>{}).Rand(), TSFMTRnd(std::vector<uint32_t>{0u}).Rand());
}
