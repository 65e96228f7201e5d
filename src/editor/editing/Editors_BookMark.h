// Bookmarks kept on their characters while the text around them changes: the position shift after
// an insert, a delete or a replace. This is the part the typing and block edits need.
// Invariant: a hidden bookmark (negative position) is never moved; a visible one never goes below 0.
#pragma once

#include <cstdint>

class TCustomEditor;

// Moves the bookmark positions after D characters were inserted (D > 0) or removed (D < 0) at
// index P; S > 0 is a replace of S characters by R, which hides the bookmarks in the lost part
// and lists them in C_TempBookMarkIndexes; AModify 1 also moves a bookmark just before P.
void ResetBookMark(TCustomEditor* Editor, int64_t P, int64_t D, int32_t S, int32_t R, int32_t AModify);
