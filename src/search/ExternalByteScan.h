// TExternalByteScan: looks at the bytes of a file on disk for a plain word before any of them is
// decoded. In the encodings where every character of the word is read back only from its own bytes
// (Shift_JIS, UTF-8, UTF-16 in either order), a text holding the word holds those bytes in a row; a
// file without them has no hit and need not be decoded, and the line ends its text would count are
// counted from the bytes. A file that holds them is searched as usual, so every hit stays the same.
// Invariant: Found() is false only when the text of the bytes fed holds no place the word matches.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

#include "M_Types.h"

// The bytes of the byte-order mark a file in Code starts with (0 for a code without one).
int ByteOrderMarkSize(TCharacterCodeType Code);

class TExternalByteScan {
  public:
    // Word as the plain search compares it (ASCII letters upper-cased when Fold, which then match
    // either case), for a file in Code.
    TExternalByteScan(TCharacterCodeType Code, const QString& Word, bool Fold);

    // Whether a file whose bytes do not hold the word's can be taken to hold no hit.
    bool Usable() const { return usable_; }
    // Looks at the next bytes of the text (after any byte-order mark), in file order and cut anywhere;
    // returns Found().
    bool Feed(QByteArrayView Bytes);
    // Whether the word's bytes were among those fed.
    bool Found() const { return found_; }
    // The line ends the text of the bytes fed holds: a CR LF pair once, a CR, an LF and a 0x7F each once.
    int64_t LineEnds() const;

  private:
    void CountLineEnds(const uint8_t* P, int64_t N);

    bool usable_ = false, fold_ = false, utf16_ = false, bigEndian_ = false;
    QByteArray word_;
    // The last bytes fed (one fewer than the word's), for a word cut between two pieces.
    QByteArray tail_, seam_;
    bool found_ = false;
    // Line ends so far; whether the last unit fed was a CR; a byte of a UTF-16 unit waiting for its other half.
    int64_t ends_ = 0;
    bool lastCr_ = false;
    int odd_ = -1;
};
