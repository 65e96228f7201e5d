// The editor control's file comparison: its own document (A) and another control's document (B)
// walked unit by unit over their blocks, forward or backward, up to the first pair that differs,
// an end, or a stop; and the rules of the comparison settings for skipped characters and line ends.
// Invariant: a block the comparison loaded is released when the walk leaves it and at the end,
// except the block that then holds its document's caret.
#pragma once

#include <QStringView>
#include <cstdint>
#include <utility>
#include <vector>

class TEditors;
struct TCompareFileDatas;

// Compares the document of Editors (A) with Other's (B) from the start place FromPos (0 to 2
// forward, 3 to 5 backward) up to the first difference, an end or the user's stop; moves the
// carets and tells the user what was found.
void CompareFile(TEditors* Editors, TEditors* Other, uint8_t FromPos);
// Characters of A a comparison must exceed before it shows the progress window.
constexpr int64_t CompareFileProgressChars = 0x100000;

// The code-point ranges a skip list names: each character alone; a hyphen and two characters X, Y
// the range X to Y; two hyphens the hyphen itself; a hyphen with fewer than two characters after
// it names nothing. A surrogate pair counts as one character.
std::vector<std::pair<char32_t, char32_t>> SkipCharRanges(QStringView SkipChars);

// Whether a line end O of B equals a line end of A under the choice Rule: 0 any of CR LF, CR, LF;
// 1 CR LF or CR; 2 CR LF or LF; 3 CR or LF; 4 CR LF; 5 CR; 6 LF (other values count as 0).
bool LineEndMatches(uint8_t Rule, char16_t O);

// The characters the comparison passes over, taken from the settings once for a run.
class TCompareSkip {
  public:
    explicit TCompareSkip(const TCompareFileDatas& Datas);
    // Skipping is on at all.
    bool Active() const { return active_; }
    // The unit U (a character of the basic plane, or a lone surrogate) is passed over. The end
    // mark U+FFFF never is.
    bool SkipsUnit(char16_t U) const { return active_ && units_[U] != 0; }
    // The listed characters include the supplementary character Cp.
    bool SkipsPair(char32_t Cp) const;
    // The skip list is in use (pairs are looked up).
    bool CharsUse() const { return active_ && charsUse_; }

  private:
    bool active_ = false, charsUse_ = false;
    std::vector<uint8_t> units_;
    std::vector<std::pair<char32_t, char32_t>> ranges_;
};
