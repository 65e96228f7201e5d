/*
 * Picks the program's names, version and label at compile time: an MRZA_EDITION of 32 selects the
 * 32-bit set, any other value the 64-bit one, and SortRealBKeySize follows the same switch.
 */
#include "ProgramIdentity.h"

#ifndef MRZA_EDITION
#error "MRZA_EDITION must be set by the program target"
#endif

const TProgramIdentity& ProgramIdentity() {
#if MRZA_EDITION == 32
    static const TProgramIdentity id{QStringLiteral("mrza32_X"), QStringLiteral("mrza32"), QStringLiteral("32.05.01.02"),
                                     QStringLiteral("32bit版")};
#else
    static const TProgramIdentity id{QStringLiteral("mrza64_X"), QStringLiteral("mrza64"), QStringLiteral("64.05.01.02"),
                                     QStringLiteral("64bit版")};
#endif
    return id;
}

int SortRealBKeySize() { return MRZA_EDITION == 32 ? 10 : 8; }
