// The file-comparison settings that the compare-settings window keeps for the whole program and
// the editor control's comparison reads: which line ends count as equal, which characters are
// skipped, whether letter case matters, and whether the carets move when nothing differs.
// Invariant: the three line-end choices hold 0 to 6; CompareFile_SkipChars is already in the form
// the comparison reads (control codes written out as the characters themselves).
#pragma once

#include <QString>
#include <cstdint>

struct TCompareFileDatas {
    // When a comparison ends without a difference, the caret of A (B) moves to where it ended.
    bool JumpEndWhenCompare_A = false, JumpEndWhenCompare_B = false;
    // Line ends are compared by kind; off: any line end equals any line end.
    bool CompareFile_LineEndCode = true;
    // A's own line-end code equals exactly B's own line-end code.
    bool CompareFile_IsSameCurrentLineEndCode = true;
    // The line ends of B a CR LF, CR or LF of A equals: 0 any, 1 CR LF or CR, 2 CR LF or LF,
    // 3 CR or LF, 4 CR LF, 5 CR, 6 LF.
    uint8_t CompareFile_LineEndCode_CRLF = 0, CompareFile_LineEndCode_CR = 0, CompareFile_LineEndCode_LF = 0;
    // Skipping is on at all; then the kinds skipped.
    bool CompareFile_SkipCode = false;
    bool CompareFile_Skip_CRLF = false, CompareFile_Skip_CR = false, CompareFile_Skip_LF = false,
         CompareFile_Skip_Tab = false, CompareFile_Skip_Space = false, CompareFile_Skip_Space2 = false,
         CompareFile_Skip_C0 = false, CompareFile_Skip_C1 = false;
    // The listed characters are skipped too (a hyphen and two characters: a range; two hyphens: "-").
    bool CompareFile_SkipChars_Use = false;
    QString CompareFile_SkipChars;
    int32_t CompareFile_SkipCharsLen = 0;
    // Letters differ by case; off: A to Z compare as a to z.
    bool CompareFile_Alphabet = true;
};

// The program-wide comparison settings.
inline TCompareFileDatas& CompareFileDatas() {
    static TCompareFileDatas datas;
    return datas;
}
