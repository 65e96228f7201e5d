// TSwapBlockScan: lets a plain search pass over swapped-out blocks without loading and decoding
// them. The word is turned into the bytes the swap files hold for it; a block whose swap bytes
// (with the head of the next block, for a hit that runs across the border) do not hold those bytes
// cannot hold a hit, so the walk skips it. Only a block that may hold one is loaded and searched
// as usual, which keeps every hit exactly where the plain search finds it.
// Invariant: Skips(k) is true only when no hit of the word starts in block k.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <unordered_map>

#include "Editors_Types.h"
#include "regex/UnicodeProp.h"

class TCustomEditor;

// The line ends of a block as its swap bytes hold them, and how many characters of the block follow
// the last one (-1: the block holds none).
struct TSwapLineEnds {
    int64_t Ends = 0;
    int64_t TailChars = -1;
};
// The tallies of the blocks of one document by block number, for a walk that does not change the text.
using TSwapLineEndMap = std::unordered_map<int32_t, TSwapLineEnds>;

class TSwapBlockScan {
  public:
    // W as the search compares it (upper-cased ASCII when Fold). Reach: how many characters of the next
    // block a hit starting in a block may show its matcher besides W's own (a pattern's look-ahead,
    // where W is a literal somewhere inside every hit).
    TSwapBlockScan(TCustomEditor* Editor, const QString& W, bool Fold, int32_t Reach = 0);
    ~TSwapBlockScan();
    TSwapBlockScan(const TSwapBlockScan&) = delete;
    TSwapBlockScan& operator=(const TSwapBlockScan&) = delete;

    // Each block read from its swap file from now on has its line ends tallied into Map (when not
    // there yet) while its bytes are at hand, so that the walk's caller need not read it again.
    void TallyLineEnds(TSwapLineEndMap* Map) { tally_ = Map; }
    // Out := the line ends of swap bytes Bytes in swap code Code (a line end is one byte in UTF-8 and
    // Shift_JIS, whose other characters never use those byte values, and one unit in UTF-16); false
    // for another code.
    static bool LineEnds(TCharacterCodeType Code, const QByteArray& Bytes, TSwapLineEnds& Out);

    // True when block K is swapped out and neither its swap bytes nor those running into the next
    // block hold the word; CrossBorder tells whether a hit may run into the next block.
    bool Skips(int32_t K, bool CrossBorder);

    // Out := block K's text (K's top at document offset Top) followed by what a hit starting in it may
    // take from the next block: up to Range characters, not beyond document offset End. Its memory is
    // reused from block to block; a swapped-out block is read from its swap file and decoded here
    // without being loaded, and the next block's bytes read for the look-ahead serve as its text when
    // the walk gets there.
    void Window(int32_t K, int64_t Top, int64_t End, int32_t Range, QString& Out);

    // The bytes of W in the swap code Code, when every character of W is read back only from those
    // bytes (so that a hit in the text is always a run of those bytes in the file); false otherwise.
    static bool WordBytes(TCharacterCodeType Code, const QString& W, QByteArray& Bytes);
    // Whether Needle occurs in Hay; with Fold ASCII letters of both compare without case.
    static bool Holds(const char* Hay, int64_t HayLen, const QByteArray& Needle, bool Fold);
    // The longest part of the literal Lit, compared under Options, that a text holding a match of Lit
    // always holds as the same characters (Fold := true: with ASCII letters perhaps in the other case);
    // empty when no character of Lit is read back that plainly.
    static QString ExactPart(const QString& Lit, TRECompareOptions Options, bool& Fold);

  private:
    // Whether block K is swapped out (and not the caret's block with an edited line).
    bool SwappedOut(int32_t K) const;
    // Block K's swap bytes into Bytes (those read as the look-ahead of the block before reused);
    // Code_ := the swap code.
    bool ReadRaw(int32_t K, QByteArray& Bytes);
    // The same, with the word's bytes prepared for the swap code; false when they cannot be.
    bool Read(int32_t K, QByteArray& Bytes);
    // Appends the text of swap bytes Bytes to Out: all of it, or the first Max characters.
    void Decode(const QByteArray& Bytes, int64_t Max, QString& Out) const;

    TCustomEditor* e_;
    QString w_;
    bool fold_;
    TCharacterCodeType code_ = ccNone;
    bool usable_ = false, coded_ = false;
    QByteArray word_;
    QByteArray cur_, next_, seam_;
    int32_t nextK_ = -1, curK_ = -1;
    int32_t reach_ = 0;
    TSwapLineEndMap* tally_ = nullptr;
};
