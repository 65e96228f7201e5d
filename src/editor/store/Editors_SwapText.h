// A swapped-out block's text taken straight from its swap file in a UTF-8 work code, for copies of
// whole blocks into the journal that need neither the block loaded nor its text encoded again.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// Reads the text of the swapped-out block Mass into Bytes (its memory reused) as the journal holds
// it: the swap file's bytes, each CR LF code (0x7F) written as CR and LF when ChangeCRLF. Units :=
// the UTF-16 units the journal copy of the loaded text would hand over. True only when Bytes are
// exactly what loading the block and encoding its text give: a UTF-8 work code, no archive, the
// file whole, well-formed UTF-8 holding CharCount units, neither U+FFFF nor the end sentinel. On
// false the caller loads the block as usual (which also reports what is wrong with it).
bool ReadSwapTextUtf8(TCustomEditor* Editor, PStrMass Mass, bool ChangeCRLF, QByteArray& Bytes,
                      int64_t& Units);
