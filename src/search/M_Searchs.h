// The search engine's services that highlighting and painting use: the search object's message for
// an invalid pattern, and the pattern hits of the text around a pane's drawn lines.
// Invariant: hit positions are 1-based in the collected text, whose first character has the document
// index ATopCharIndex + 1; a hit that is not to be drawn has remIndexA -1.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "Editors_Types.h"

class TCustomEditor;
namespace MRegularExpressions {
class TRegEx;
}

// The text from C_SearchAnalysisRangeCharCount1 characters before the first drawn character to as
// many after the last (the caret line's buffer laid over its block, a final end mark dropped);
// ATopCharIndex := the document index of its first character less one.
QString GetStr_ForShowingSearchedWord(TCustomEditor* Editor, int64_t& ATopCharIndex);
// AMatchInfoes := every match of ARegex in that text, in order; ATopCharIndex as above. Hits that fail
// the search object's whole-word or English-word test stay listed, not to be drawn. A failing match
// is reported and gives no hits.
void Search_RegExp_MultiLines(TCustomEditor* Editor, MRegularExpressions::TRegEx& ARegex,
                              std::vector<TRegExpMatchInfo>& AMatchInfoes, int64_t& ATopCharIndex);
