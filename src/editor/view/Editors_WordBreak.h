// Word boundaries: the class of a UTF-16 unit and whether a unit breaks a word begun on a class,
// under the five boundary options of the edit options, and the three scans that find a word's
// edges in a logical line (its line-end code is its last unit).
// Invariant: half-width symbols (line ends among them) always end a word; class 0 means no word.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

#include "Editors_Types.h"

// The class 1 to 25 of a code unit (13 for every unit of no other class).
int32_t GetCharType(char16_t Ch);
// True when Ch does not belong to a word whose first character has class AType.
bool GetCharBreak(const TCommonData* Common, char16_t Ch, int32_t AType);
// Pos (1-based index of the caret character, in) := the 0-based column of the word's first character;
// true when a word character was found at or left of Pos.
bool SearchLeft(const TCommonData* Common, QStringView Text, int32_t& Pos);
// Pos (0-based column, in) := the column after the word (or symbol run) there; true for a word.
bool SearchRight(const TCommonData* Common, QStringView Text, int32_t& Pos);
// Pos (0-based column of a word's first character, in) := the column after the word.
void SearchWordEnd(const TCommonData* Common, QStringView Text, int32_t& Pos);
// Result := up to ACount characters of the current logical line from the caret on, never its line end
// nor half of a surrogate pair; read from the edited line buffer while the line holds changes.
void GetCurPosWord(const TCommonData* Common, int32_t ACount, QString& Result);
