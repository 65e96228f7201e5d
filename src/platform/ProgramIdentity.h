// The identity of the program being built: internal name, version text and edition label.
// One source builds several programs; each program target links exactly one identity library,
// which sets MRZA_EDITION. Nothing else in the code tests the edition.
#pragma once

#include <QString>

struct TProgramIdentity {
    QString InternalName;   // "mrza64_X" or "mrza32_X": registry key, mutex names, sockets, work folders
    QString ProgramName;    // "mrza64" or "mrza32": the program as the user starts it, named in error boxes
    QString VersionText;    // written into settings files
    QString EditionLabel;   // shown to the user
};

// The identity of this program.
const TProgramIdentity& ProgramIdentity();

// The bytes of the second real-number sort key of text processing in this program: 10 (an extended
// real) in the 32-bit edition, 8 (a double) in the 64-bit one. Code outside the program targets asks
// here, since only the identity knows the edition.
int SortRealBKeySize();

// The real type behind the second real-number sort key of text processing.
#if defined(MRZA_EDITION) && MRZA_EDITION == 32
using TSortRealB = long double;
#else
using TSortRealB = double;
#endif
