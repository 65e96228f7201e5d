// The search-information line: the three items at the left of a menu bar (direction, search word
// with its option letters, replace word with an arrow or a cross) that the program paints itself,
// their captions and visibility, the rack of one saved search setting, applying a setting to a
// document, and switching the highlighting of hits.
// Invariant: a shown word never ends in the first half of a surrogate pair and shows control
// characters as "[" + two hexadecimal digits + "]".
#pragma once

#include <QString>
#include <cstdint>

#include "EditorMainF.h"

struct TSearchDatas;
class QMenuBar;

// Whether the record names a search word (typed, or a word file) that was usable.
bool HasUsableSearchWord(const TSearchDatas& D);
// Word cut to MaxNum characters (one less when the cut would split a pair), its control characters
// shown as codes.
QString ShownSearchWord(const QString& Word, int32_t MaxNum, bool SpaceVisible, bool Space2Visible);
// The option letters of D for ShowType (0 none, 1 the letters of the options that are on, " " when
// none is, 2 a letter or OffStr for each of the seven positions).
QString SearchOptionLetters(const TSearchDatas& D, int32_t ShowType, const QString& OffStr);
// The painter over Bar that draws the search-information items of the bar (made on first use).
QWidget* SearchInfoPainterOf(QMenuBar* Bar);
