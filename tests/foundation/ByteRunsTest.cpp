// The run scanners against a plain byte-by-byte walk of the same bytes, on random byte strings
// with stops, lead bytes and continuation bytes at every offset of a 64-byte window.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "ByteRuns.h"
#include "platform/CodePages.h"

namespace {

bool IsStop(uint8_t b) {
    return b < 0x20 || b == 0x7F;
}
TSjisRun PlainSjisRun(const std::vector<uint8_t>& p, int64_t start) {
    const int64_t n = int64_t(p.size());
    TSjisRun r;
    int64_t i = start;
    while (i < n && !IsStop(p[size_t(i)])) {
        if (plat::IsSjisLeadByte(p[size_t(i)])) {
            if (i + 1 >= n || IsStop(p[size_t(i + 1)])) {
                r.OpenLead = true;
                ++i;
                break;
            }
            if (!plat::IsSjisTrailByte(p[size_t(i + 1)])) {
                ++i; // a lead byte before a byte that is no trail byte stands alone
                continue;
            }
            ++r.Pairs;
            i += 2;
        } else {
            ++i;
        }
    }
    r.End = i;
    return r;
}

// Characters and line-end bytes of a whole Shift_JIS text, control bytes included.
std::pair<int64_t, int64_t> PlainSjisCount(const std::vector<uint8_t>& p) {
    const int64_t n = int64_t(p.size());
    int64_t chars = 0, ends = 0;
    for (int64_t i = 0; i < n; ++chars) {
        const uint8_t b = p[size_t(i)];
        ends += b == 0x0A || b == 0x0D || b == 0x7F;
        i += plat::IsSjisLeadByte(b) && i + 1 < n && plat::IsSjisTrailByte(p[size_t(i + 1)]) ? 2 : 1;
    }
    return {chars, ends};
}

TUtf8Run PlainUtf8Run(const std::vector<uint8_t>& p, int64_t start, bool stopAtC2) {
    const int64_t n = int64_t(p.size());
    TUtf8Run r;
    int64_t end = start;
    while (end < n) {
        const uint8_t b = p[size_t(end)];
        if (IsStop(b) || b == 0xC0 || b == 0xC1 || b >= 0xF5 || (stopAtC2 && b == 0xC2)) break;
        ++end;
    }
    for (int64_t i = start; i < end;) {
        const int len = plat::Utf8CharLen(p.data() + i, end - i);
        if (len == 0) return r; // malformed, or cut by the end of the run
        r.Chars += len == 4 ? 2 : 1;
        i += len;
    }
    r.End = end;
    r.Valid = true;
    return r;
}

std::vector<int64_t> PlainCtrlBytes(const std::vector<uint8_t>& p, int64_t start, uint8_t extra) {
    std::vector<int64_t> v;
    for (int64_t i = start; i < int64_t(p.size()); ++i)
        if (IsStop(p[size_t(i)]) || (extra && p[size_t(i)] == extra)) v.push_back(i);
    return v;
}

// Every position CollectCtrlBytes reports, gathered in batches of at most `max`.
std::vector<int64_t> CollectAll(const std::vector<uint8_t>& p, int64_t start, uint8_t extra, int64_t max) {
    std::vector<int64_t> v, batch(size_t(max) + 1, -1);
    for (int64_t from = start;;) {
        int64_t scanned = -1;
        const int64_t n =
            CollectCtrlBytes(p.data(), int64_t(p.size()), from, extra, batch.data(), max, scanned);
        EXPECT_EQ(batch[size_t(max)], -1); // never more than asked for
        v.insert(v.end(), batch.begin(), batch.begin() + n);
        if (scanned >= int64_t(p.size())) return v;
        EXPECT_GT(scanned, from);
        from = scanned;
    }
}

// Random bytes drawn mostly from `pool`, with the byte `special` at `at` when `at` is inside.
std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t n, const std::vector<uint8_t>& pool, size_t at,
                                 uint8_t special) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = rng() % 8 == 0 ? uint8_t(rng()) : pool[rng() % pool.size()];
    if (at < n) v[at] = special;
    return v;
}

} // namespace

TEST(ByteRuns, ScannersMatchTheByteWalk) {
    // Shift_JIS: lead bytes, trail bytes (also lead candidates), ASCII, controls
    const std::vector<uint8_t> sjisPool = {0x41, 0x20, 0x82, 0xA0, 0x88, 0x9F, 0x81, 0x40, 0xE0, 0xFC, 0x80,
                                           0xA1, 0xDF, 0x0D, 0x0A, 0x09, 0x7F, 0x00, 0xFD, 0x5C, 0x3F, 0xFF};
    // UTF-8: ASCII, two-, three- and four-byte sequences, stray continuation bytes, C1 codes, controls
    const std::vector<uint8_t> utf8Pool = {0x41, 0x41, 0x41, 0xC3, 0xA9, 0xE3, 0x81, 0x82, 0xE6, 0x97, 0xA5,
                                           0xF0, 0x9F, 0x98, 0x80, 0xC2, 0x85, 0xA0, 0x0D, 0x0A, 0x7F, 0xF8,
                                           0xE0, 0xED, 0xF4, 0x90, 0x8F, 0xBF, 0xC0, 0xC1, 0xF5};
    const uint8_t specials[] = {0x0A, 0x0D, 0x7F, 0x09, 0x82, 0xE3, 0xF0, 0xC2, 0x80};
    std::mt19937 rng(20240611);
    for (int round = 0; round < 4000; ++round) {
        const size_t n = rng() % 200;
        const size_t at = rng() % 72;
        const uint8_t special = specials[rng() % std::size(specials)];
        const auto sj = RandomBytes(rng, n, sjisPool, at, special);
        const auto u8 = RandomBytes(rng, n, utf8Pool, at, special);
        int64_t chars = -1, ends = -1;
        CountSjisText(sj.data(), int64_t(n), chars, ends);
        ASSERT_EQ(std::make_pair(chars, ends), PlainSjisCount(sj)) << "round " << round;
        for (int64_t start = 0; start <= std::min<int64_t>(int64_t(n), 70); ++start) {
            SCOPED_TRACE(testing::Message() << "round " << round << " start " << start);
            const TSjisRun ps = PlainSjisRun(sj, start);
            // the baseline build and the widest build the processor runs
            for (bool wide : {false, true}) {
                UseWideScans(wide);
                const TSjisRun fs = ScanSjisRun(sj.data(), int64_t(n), start);
                ASSERT_EQ(fs.End, ps.End) << "wide " << wide;
                ASSERT_EQ(fs.Pairs, ps.Pairs) << "wide " << wide;
                ASSERT_EQ(fs.OpenLead, ps.OpenLead) << "wide " << wide;
            }
            for (bool c2 : {false, true})
                for (bool wide : {false, true}) {
                    UseWideScans(wide);
                    const TUtf8Run fu = ScanUtf8Run(u8.data(), int64_t(n), start, c2),
                                   pu = PlainUtf8Run(u8, start, c2);
                    ASSERT_EQ(fu.Valid, pu.Valid) << "c2 " << c2 << " wide " << wide;
                    if (pu.Valid) {
                        ASSERT_EQ(fu.End, pu.End) << "wide " << wide;
                        ASSERT_EQ(fu.Chars, pu.Chars) << "wide " << wide;
                    }
                }
            for (uint8_t extra : {uint8_t(0), uint8_t(0xC2), uint8_t(0x80)})
                for (int64_t max : {1, 3, 256})
                    ASSERT_EQ(CollectAll(u8, start, extra, max), PlainCtrlBytes(u8, start, extra))
                        << "max " << max;
        }
    }
}

TEST(ByteRuns, LongRunsCarryAcrossWindows) {
    // Lead bytes pair across the edge of each 64-byte window, and a four-byte sequence straddles it.
    struct Row {
        std::vector<uint8_t> unit;
        int64_t pairsPerUnit;
    };
    const Row rows[] = {{{0x88, 0x9F}, 1}, {{0x41, 0x88, 0x9F}, 1}, {{0x82, 0xA0, 0x41}, 1}};
    for (const Row& r : rows) {
        std::vector<uint8_t> v;
        while (v.size() < 1000)
            v.insert(v.end(), r.unit.begin(), r.unit.end());
        const int64_t units = int64_t(v.size() / r.unit.size());
        v.push_back(0x0A);
        for (bool wide : {false, true}) {
            UseWideScans(wide);
            const TSjisRun s = ScanSjisRun(v.data(), int64_t(v.size()), 0);
            EXPECT_EQ(s.End, int64_t(v.size()) - 1) << "wide " << wide;
            EXPECT_EQ(s.Pairs, units * r.pairsPerUnit) << "wide " << wide;
            EXPECT_FALSE(s.OpenLead) << "wide " << wide;
        }
    }
    std::vector<uint8_t> u = {0x41};
    while (u.size() < 1000)
        u.insert(u.end(), {0xF0, 0x9F, 0x98, 0x80, 0x41, 0xE3, 0x81, 0x82});
    for (bool wide : {false, true}) {
        UseWideScans(wide);
        const TUtf8Run r = ScanUtf8Run(u.data(), int64_t(u.size()), 0, true);
        EXPECT_TRUE(r.Valid) << "wide " << wide;
        EXPECT_EQ(r.End, int64_t(u.size())) << "wide " << wide;
        EXPECT_EQ(r.Chars, 1 + int64_t((u.size() - 1) / 8) * 4) << "wide " << wide;
    }
}
