// Loading and saving the byte work codes (Shift_JIS, UTF-8) on random byte strings, each against a
// plain byte-by-byte walk of the same bytes written here: line ends, control codes, C1 codes and
// lead bytes fall at every offset of a 64-byte window and at the edges of chunks and blocks.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <random>
#include <vector>

#include "Editors_Save.h"
#include "Editors_Utils.h"
#include "M_ChangeCharCodes.h"
#include "M_CharCodes.h"
#include "StoreTestUtil.h"
#include "platform/CodePages.h"
#include "platform/Tuning.h"

namespace {

// Bytes that end a run of ordinary text in the load. 0x7F belongs here because a stored block uses
// that byte for a CR LF line end.
bool IsStop(uint8_t b) {
    return b < 0x20 || b == 0x7F;
}
// The second byte of a C1 code in UTF-8, to be asked only after a 0xC2: C2 85 is a C1 code, while
// C2 A0 is an ordinary character.
bool IsC1Trail(uint8_t b) {
    return b >= 0x80 && b <= 0x9F;
}

// A line end takes a single byte in a stored block, whatever its length in the file. SaveModel
// reads the same three values back.
uint8_t BlockCode(TLineEndCodeType t) {
    return t == leCR ? 0x0D : t == leLF ? 0x0A : 0x7F;
}

// The bytes of the well-formed UTF-8 character that `b` starts (0: none).
int Utf8Len(uint8_t b) {
    // Several second bytes are tried because some lead bytes accept only part of 80 to BF: E0 80
    // 80 is not well formed, but E0 A0 80 is, so E0 gives 3.
    for (int len = 2; len <= 4; ++len)
        for (int second = 0x80; second <= 0xBF; ++second) {
            const uint8_t q[4] = {b, uint8_t(second), 0x80, 0x80};
            if (plat::Utf8CharLen(q, len) == len) return len;
        }
    return 0;
}

// Whether `q` is the start, or the whole, of a well-formed UTF-8 character: some continuation
// bytes after it make one.
bool Utf8Starts(const QByteArray& q) {
    // `q` must not be empty, as its first byte is read unchecked.
    const int len = Utf8Len(uint8_t(q[0]));
    if (len == 0 || q.size() > len) return false;
    // The loop matters only when `q` is a lead byte alone. With two or more bytes the second is
    // already fixed and the rest is filled with 0x80: E3 81 becomes E3 81 80 and passes, ED A0
    // becomes ED A0 80, a surrogate, and fails.
    for (int second = 0x80; second <= 0xBF; ++second) {
        QByteArray full = q;
        while (full.size() < len)
            full += char(full.size() == 1 ? second : 0x80);
        if (plat::Utf8CharLen(reinterpret_cast<const uint8_t*>(full.constData()), len) == len) return true;
    }
    return false;
}

// A stored block as the walk expects it. The counts are kept apart from the bytes because one
// character can take several bytes, and a 4-byte UTF-8 character counts as two.
struct Block {
    QByteArray bytes;
    int32_t chars = 0, returns = 0, lines = 0;
};

// The load of a whole file, one byte at a time.
struct LoadModel {
    bool utf8 = false, keepC0 = false, keepC1 = false;
    // The line length that forces a break, in bytes for Shift_JIS and in character counts for
    // UTF-8. It must be above zero, or Run would add line ends without moving on. A line can pass
    // it by one: at 36 of 37, a Shift_JIS pair is still taken whole and gives 38.
    int64_t maxLine = 0;
    int32_t blockLimit = 0;
    uint8_t crlf = 0x7F, cr = 0x0D, lf = 0x0A;
    std::vector<Block> blocks;
    Block cur;
    int64_t lineCount = 0;
    bool loneLead = false; // the last byte kept in the line is a Shift_JIS lead byte standing alone
    // UTF-8: the kept bytes before the last bytes not kept, when they end in the start of a character
    QByteArray tail;
    int64_t segStart = 0; // where the bytes kept since the last byte not kept begin in cur.bytes

    void LineEnd(uint8_t code) {
        cur.bytes += char(code);
        ++cur.chars, ++cur.returns, ++cur.lines;
        lineCount = 0;
        loneLead = false;
        tail.clear();
        // Blocks are cut only here, right after a line end, so a line is not split over two blocks
        // and a block may grow past the limit.
        if (cur.chars >= blockLimit) {
            blocks.push_back(cur);
            cur = Block();
        }
        // Taken after the possible cut, so it is 0 when a new block has just begun.
        segStart = cur.bytes.size();
    }

    // A byte not kept: the start of a character at the end of the bytes kept before it waits for the rest.
    void Dropped() {
        // Shift_JIS needs no tail: loneLead simply stays set across the dropped byte.
        if (!utf8) return;
        // With nothing kept since the last drop, the tail stays as it is, so a character can wait
        // across several dropped bytes in a row.
        if (cur.bytes.size() > segStart) {
            tail.clear();
            // Three bytes back are enough, since an unfinished character has at most three.
            // Continuation bytes are stepped over and the first other byte decides: after E3 81
            // the walk passes 81, finds E3 with 2 of its 3 bytes, and the tail becomes E3 81.
            for (int64_t k = 1; k <= 3 && cur.bytes.size() - k >= segStart; ++k) {
                const QByteArray t = cur.bytes.right(k);
                if ((uint8_t(t[0]) & 0xC0) == 0x80) continue;
                if (k < Utf8Len(uint8_t(t[0])) && Utf8Starts(t)) tail = t;
                break;
            }
        }
        segStart = cur.bytes.size();
    }

    void Run(const QByteArray& data) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(data.constData());
        const int64_t n = data.size();
        int64_t i = 0;
        while (i < n) {
            // The length is tested before the next byte is looked at, so a full line gets its
            // break first. Only a line feed is absorbed into that break; a carriage return
            // standing there makes a further line end of its own.
            if (lineCount >= maxLine) {
                const bool isLf = p[i] == 0x0A;
                LineEnd(isLf ? crlf : cr);
                if (isLf) ++i;
                continue;
            }
            while (i < n && lineCount < maxLine) {
                const uint8_t b = p[i];
                if (IsStop(b)) break;
                // Bytes that cannot join a waiting character: the stop bytes, and a C1 code that
                // is about to be dropped. The caller makes sure that `k` is below `n`.
                const auto endsJoin = [&](int64_t k) {
                    return IsStop(p[k]) || (!keepC1 && p[k] == 0xC2 && k + 1 < n && IsC1Trail(p[k + 1]));
                };
                if (!tail.isEmpty() && !endsJoin(i)) {
                    // in the block the bytes stand beside the start of the character before the dropped ones
                    QByteArray q = tail;
                    const int len = Utf8Len(uint8_t(q[0]));
                    int64_t j = i;
                    while (q.size() < len && j < n && !endsJoin(j)) {
                        // Each byte is tested before it is taken, so a byte that does not fit is
                        // left for the ordinary walk below.
                        if (!Utf8Starts(q + char(p[j]))) break;
                        q += char(p[j++]);
                    }
                    const int64_t taken = j - i;
                    // The tail's bytes were counted as one character each, so completing the
                    // character takes that back. For E3 81 0C 82 with 0C dropped, the count is 2
                    // after E3 81, and 82 adds 1 - 2 = -1, leaving one character. While
                    // unfinished, each byte taken counts as one.
                    const int64_t delta = q.size() == len ? (len == 4 ? 2 : 1) - tail.size() : taken;
                    // The character goes on waiting only if the input ended or a byte that cannot
                    // join came next. A byte that does not fit ends the wait.
                    const bool open = q.size() < len && (j == n || endsJoin(j));
                    tail = open ? q : QByteArray();
                    if (taken > 0) {
                        cur.bytes.append(reinterpret_cast<const char*>(p + i), taken);
                        cur.chars += int32_t(delta);
                        lineCount += delta;
                        i = j;
                        // Joined bytes are put behind segStart, so the next drop does not search
                        // them again and leaves the tail set above.
                        segStart = cur.bytes.size();
                        continue;
                    }
                }
                if (loneLead) {
                    // the stored bytes read a trail byte after a lone lead (a dropped byte between) as a pair
                    loneLead = false;
                    if (!utf8 && plat::IsSjisTrailByte(b)) {
                        // The lead byte was already counted as a character, so only the line
                        // length grows. With 0C dropped, 88 0C 41 is stored as 88 41: one
                        // character, two bytes of line length.
                        cur.bytes += char(b);
                        ++lineCount;
                        ++i;
                        continue;
                    }
                }
                int64_t len = 1, w = 1;
                if (utf8) {
                    if (b >= 0x80) {
                        // Leaves the inner loop without moving on; the last branch below then
                        // drops both bytes.
                        if (b == 0xC2 && !keepC1 && i + 1 < n && IsC1Trail(p[i + 1])) break;
                        // a byte that starts no well-formed character is one of its own
                        len = std::max(1, plat::Utf8CharLen(p + i, n - i));
                        if (len == 4) w = 2;
                    }
                } else if (plat::IsSjisLeadByte(b) && i + 1 < n && plat::IsSjisTrailByte(p[i + 1])) {
                    len = 2; // a lead byte takes only a trail byte with it
                }
                cur.bytes.append(reinterpret_cast<const char*>(p + i), len);
                i += len;
                cur.chars += int32_t(w);
                lineCount += utf8 ? w : len;
                // Set anew for each character, so an ordinary byte after the lead clears it.
                loneLead = !utf8 && len == 1 && plat::IsSjisLeadByte(b);
            }
            // Past this line the byte is a stop byte or the start of a C1 code not kept. A full
            // line goes back to the top for its forced break.
            if (i >= n || lineCount >= maxLine) continue;
            const uint8_t b = p[i];
            if (b == 0x0A) {
                LineEnd(lf);
                ++i;
            } else if (b == 0x0D) {
                const bool pair = i + 1 < n && p[i + 1] == 0x0A;
                LineEnd(pair ? crlf : cr);
                i += pair ? 2 : 1;
            } else if (b == 0x7F) {
                // Dropped even when control codes are kept, since in the block it would read as a
                // line end.
                Dropped();
                ++i;
            } else if (b < 0x20) {
                // A tab is kept under either setting. A kept control code stands in the block
                // between the bytes around it, so a character waiting there can no longer be
                // completed.
                if (b == 0x09 || keepC0) {
                    loneLead = false;
                    tail.clear();
                    cur.bytes += char(b);
                    ++cur.chars;
                    ++lineCount;
                    segStart = cur.bytes.size();
                } else {
                    Dropped();
                }
                ++i;
            } else {
                Dropped();
                i += 2; // a C1 code of UTF-8, not kept
            }
        }
        // The end mark closes the last block and counts as a character and a line end. Empty input
        // therefore gives one block holding just this byte, with all three counts at 1.
        cur.bytes += char(0x1A);
        ++cur.chars, ++cur.returns, ++cur.lines;
        blocks.push_back(cur);
    }
};

// The whole-file save of a document's stored bytes, one byte at a time.
QByteArray SaveModel(const std::vector<QByteArray>& blocks, bool utf8, TCharacterCodeType code, int32_t set,
                     uint8_t ctrl) {
    // The encoding of the stored bytes, while `code` is that of the file to be written.
    const TCharacterCodeType work = utf8 ? ccUTF8 : ccShift_JIS;
    bool keepC0 = false, keepC1 = false;
    // The C1 flag comes before the C0 flag in the arguments.
    SetCtrlCodeInfo(code, work, ctrl, keepC1, keepC0);
    if (code == ccShift_JIS) keepC1 = true;
    auto text = [&](TLineEndCodeType kind) {
        const TLineEndCodeType t = GetLineEndCodeTypeFrom(code, set, kind);
        return t == leCR ? QByteArray("\r") : t == leLF ? QByteArray("\n") : QByteArray("\r\n");
    };
    QByteArray out;
    for (size_t k = 0; k < blocks.size(); ++k) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(blocks[k].constData());
        const int64_t n = blocks[k].size();
        for (int64_t i = 0; i < n; ++i) {
            // The order of the tests matters. 0x1A is the end mark only as the very last byte of
            // the last block; anywhere else it is written whatever the filter says, so it must be
            // tested before the control codes below 0x20.
            const uint8_t b = p[i];
            if (b == 0x7F)
                out += text(leCRLF);
            else if (b == 0x0D)
                out += text(leCR);
            else if (b == 0x0A)
                out += text(leLF);
            else if (b == 0x1A && k + 1 == blocks.size() && i + 1 == n)
                break;
            else if (b == 0x1A)
                out += char(b);
            else if (b < 0x20) {
                if (b == 0x09 || keepC0) out += char(b);
            } else if (!utf8 && plat::IsSjisLeadByte(b)) {
                // The trail byte goes out with its lead and is not examined by itself. In 82 80
                // the 80 is thus kept, where an 80 standing alone may be dropped as a C1 code.
                out += char(b);
                if (i + 1 < n && plat::IsSjisTrailByte(p[i + 1])) out += char(p[++i]);
            } else if (!keepC1 && utf8 && b == 0xC2 && i + 1 < n && IsC1Trail(p[i + 1])) {
                // Steps onto the second byte; the loop's own step then passes it.
                ++i;
            } else if (!keepC1 && !utf8 && b == 0x80) {
                // a C1 code of Shift_JIS
            } else {
                out += char(b);
            }
        }
    }
    // Converted only after the walk, so the filters and line ends above work on Shift_JIS bytes.
    if (!utf8 && code == ccUTF8) {
        QByteArray converted;
        ToUTF8(out, CP_SHIFT_JIS, converted);
        return converted;
    }
    return out;
}

QByteArray RandomText(std::mt19937& rng, bool utf8, bool wellFormed, int64_t size) {
    // The entries are built from C strings, so one with a zero byte in it would be cut short
    // there.
    static const std::vector<QByteArray> sjis = {
        "A",    "b ",    "\x82\xa0", "\x88\x9f", "\x83\x80", "\x81\x40", "\xe0\x40",
        "\xb1", "\xc2",  "\x80",     "\x81",     "\r\n",     "\n",       "\r",
        "\t",   "\x0c",  "\x7f",     "\x1a",     "\x82\r",   "\x82\n",   "\x88\x0c",
        "\xfd", "\x82 ", "\x82?",    "\x82\xfd", "\xe0\xff", "\x82\x80"};
    static const std::vector<QByteArray> utf8Good = {"A",
                                                     "b ",
                                                     "\xc3\xa9",
                                                     "\xe3\x81\x82",
                                                     "\xe6\x97\xa5",
                                                     "\xf0\x9f\x98\x80",
                                                     "\xc2\x85",
                                                     "\xc2\xa0",
                                                     "\r\n",
                                                     "\n",
                                                     "\r",
                                                     "\t",
                                                     "\x0c",
                                                     "\x7f",
                                                     "\xf4\x8f\xbf\xbf",
                                                     "\xed\x9f\xbf",
                                                     "\xe0\xa0\x80"};
    static const std::vector<QByteArray> utf8Bad = {"\xe3\x0c\x81\x82",
                                                    "\xf0\x9f\x0c\x98\x7f\x80",
                                                    "\xe3\x81\x0c\xc2\x85\x82",
                                                    "\x80",
                                                    "\xe3\x81",
                                                    "\xe3\n",
                                                    "\xf8\x88\x80\x80\x80",
                                                    "\xff",
                                                    "\xc2",
                                                    "\xc0\xaf",
                                                    "\xe0\x80\xaf",
                                                    "\xed\xa0\x80",
                                                    "\xf4\x90\x80\x80",
                                                    "\xf5\x80\x80\x80",
                                                    "\xf0\x80\x80\x80",
                                                    "\xe3\x81\xe3"};
    QByteArray out;
    // Pieces are added whole, so the text can end up longer than `size`; a size of 0 gives empty
    // text.
    while (out.size() < size) {
        if (!utf8)
            out += sjis[rng() % sjis.size()];
        else if (!wellFormed && rng() % 6 == 0)
            out += utf8Bad[rng() % utf8Bad.size()];
        else
            out += utf8Good[rng() % utf8Good.size()];
        // now and then a long run, so that whole windows of ordinary text are scanned
        if (rng() % 40 == 0) out += QByteArray(int(rng() % 150), utf8 ? 'x' : '\x88');
    }
    return out;
}

std::vector<QByteArray> StoredBlocks(TestDoc& d) {
    std::vector<QByteArray> v;
    for (int32_t k = 0; k < d.c->C_Lines->Count(); ++k) {
        QByteArray b;
        GetMassAnsiString(d.ed.get(), d.c->C_Lines->Get(k), b);
        v.push_back(b);
    }
    return v;
}

} // namespace

TEST(ByteWalk, RandomLoadsAndSavesMatchThePlainWalk) {
    // The fixed seed makes each run test the same data. Adding, removing or reordering a draw
    // changes all the rounds after it.
    std::mt19937 rng(7031);
    // The largest value in each of these three lists is far above the length of the texts, which
    // gives rounds with a single chunk, no forced breaks and a single block.
    const int32_t chunkSizes[] = {64, 65, 127, 200, 4194303};
    const int64_t maxLines[] = {37, 64, 2097151};
    const int32_t blockSizes[] = {41, 300, 2048000};
    for (int round = 0; round < 300; ++round) {
        const bool utf8 = round % 2 == 1;
        // Even rounds are Shift_JIS. Of the UTF-8 rounds, 1, 5, 9 and so on are well formed, and
        // 3, 7, 11 and so on mix in malformed pieces.
        const bool wellFormed = !utf8 || round % 4 == 1;
        plat::ScopedTuning tuning;
        plat::Tuned().LoadChunkUnits = chunkSizes[rng() % 5];
        plat::Tuned().LoadMaxLineLength = int32_t(maxLines[rng() % 3]);
        const int32_t blockSize = blockSizes[rng() % 3];
        const uint8_t ctrl = uint8_t(rng() % 4);
        const QByteArray data = RandomText(rng, utf8, wellFormed, int64_t(rng() % 1500));
        // Holds the settings and the whole input in hex, enough to rebuild a failing round by
        // hand.
        SCOPED_TRACE(testing::Message()
                     << "round " << round << " chunk " << plat::Tuned().LoadChunkUnits << " line "
                     << plat::Tuned().LoadMaxLineLength << " block " << blockSize << " ctrl " << int(ctrl)
                     << " data " << data.toHex().toStdString());

        TestDoc d;
        d.ed->SetStrMassLengthPower(blockSize);
        const TCharacterCodeType code = utf8 ? ccUTF8 : ccShift_JIS;
        ASSERT_TRUE(d.LoadBytes(data, code, 123, ctrl));

        LoadModel m;
        m.utf8 = utf8;
        bool c1 = false, c0 = false;
        SetCtrlCodeInfo(code, code, ctrl, c1, c0);
        m.keepC0 = c0;
        m.keepC1 = c1 || !utf8;
        m.maxLine = plat::Tuned().LoadMaxLineLength;
        m.blockLimit = blockSize;
        // The model must use the same line end setting, 123, as the load above.
        m.crlf = BlockCode(GetLineEndCodeTypeFrom(code, 123, leCRLF));
        m.cr = BlockCode(GetLineEndCodeTypeFrom(code, 123, leCR));
        m.lf = BlockCode(GetLineEndCodeTypeFrom(code, 123, leLF));
        m.Run(data);

        const std::vector<QByteArray> stored = StoredBlocks(d);
        // Stops the test on a mismatch, so the loop can index both lists with the same `k`.
        ASSERT_EQ(stored.size(), m.blocks.size());
        for (size_t k = 0; k < stored.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "block " << k);
            const PStrMass b = d.c->C_Lines->Get(int32_t(k));
            ASSERT_EQ(stored[k].toHex().toStdString(), m.blocks[k].bytes.toHex().toStdString());
            // The counts are checked besides the bytes, because a character joined across a
            // dropped byte has the right bytes even if it was counted twice.
            ASSERT_EQ(b->CharCount, m.blocks[k].chars);
            ASSERT_EQ(b->ReturnCount, m.blocks[k].returns);
            ASSERT_EQ(b->LineCount, m.blocks[k].lines);
        }

        // The document saved as its own encoding, and Shift_JIS as UTF-8, with a filter setting of chance.
        const int32_t sets[] = {123, 111, 333, 321};
        const int32_t set = sets[rng() % 4];
        // For a UTF-8 document both targets are the same, so it is saved twice, each time with its
        // own draw of the control code setting.
        for (TCharacterCodeType target : {code, ccUTF8}) {
            {
                const uint8_t saveCtrl = uint8_t(rng() % 4);
                SCOPED_TRACE(testing::Message()
                             << "save as " << int(target) << " set " << set << " ctrl " << int(saveCtrl));
                const QString out = testsupport::PathInHome(QStringLiteral("out/saved.txt"));
                SaveFile(d.ed.get(), target, set, saveCtrl, out, 1125899906842623LL, false, true);
                ASSERT_TRUE(d.c->C_FileSaved);
                ASSERT_EQ(testsupport::ReadFile(out).toHex().toStdString(),
                          SaveModel(stored, utf8, target, set, saveCtrl).toHex().toStdString());
            }
        }
    }
}
