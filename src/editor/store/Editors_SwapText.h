// A swapped-out block's text taken straight from its swap file in a UTF-8 work code, for copies of
// whole blocks into the journal that need neither the block loaded nor its text encoded again.
#pragma once

#include <QByteArray>
#include <QFile>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// Reads the text of the swapped-out block Mass, at most its first MaxUnits UTF-16 units, into Bytes
// (its memory reused) as the journal holds it: the swap file's bytes, each CR LF code (0x7F) written
// as CR and LF when ChangeCRLF. Taken := the block's units read, Units := the units the journal copy
// of the loaded text hands over (a CR LF code counting two when written as CR and LF). True only
// when Bytes are exactly what loading the block and encoding those units give: a UTF-8 work code,
// no archive, the file whole, well-formed UTF-8 holding CharCount units, no U+FFFF, the end of the
// units not inside a surrogate pair, and the copy not reaching the end sentinel of the last block.
// On false the caller loads the block as usual (which also reports what is wrong with it).
bool ReadSwapTextUtf8(TCustomEditor* Editor, PStrMass Mass, int64_t MaxUnits, bool ChangeCRLF,
                      QByteArray& Bytes, int64_t& Taken, int64_t& Units);

// Reads the text bytes of the swapped-out block Mass as its swap file holds them (in the work code,
// the last block's end sentinel included) into Bytes, its memory reused; Code := the work code.
// False when the block's text is resident, it has no swap file, the swap files are archived, or the
// file is shorter than its count says: the caller then loads the block as usual.
bool ReadSwapTextBytes(TCustomEditor* Editor, PStrMass Mass, QByteArray& Bytes, TCharacterCodeType& Code);

// Writes Bytes at Pos of the journal file F (going on into its next part where one is full) a
// quarter mebibyte at a time, so that each piece is still in the processor's cache when the system
// copies it; returns the bytes handed over. NewPart, when given, is set when the writing went on into
// a next part.
int64_t WriteJournalBytes(TCustomEditor* Editor, QFile*& F, const QByteArray& Bytes, int64_t& Pos,
                          bool* NewPart = nullptr);
