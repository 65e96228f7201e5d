// Scanners for runs of ordinary text in the byte work codes (Shift_JIS, UTF-8), 64 bytes at a time
// with one bit a byte and hardware popcount where the processor has it (chosen when the program
// starts). Invariant: every scanner gives exactly what a byte-by-byte walk of the same bytes gives;
// a byte below 0x20 or 0x7F ends a run. A Shift_JIS lead byte pairs only with a trail byte
// (plat::IsSjisTrailByte); UTF-8 takes only well-formed characters (plat::Utf8CharLen).
#pragma once

#include <cstdint>

// A run of Shift_JIS text from a character boundary up to the first stop byte.
struct TSjisRun {
    int64_t End = 0;       // the first byte below 0x20 or 0x7F at or after the start, or the end of the data
    int64_t Pairs = 0;     // double-byte characters wholly inside the run
    bool OpenLead = false; // the run's last byte is a lead byte that would pair with a byte after the run
};
// Scans p[Start..N) as Shift_JIS text starting on a character boundary. A processor with AVX2 runs
// a wider build of the same scan.
TSjisRun ScanSjisRun(const uint8_t* p, int64_t N, int64_t Start);
// Test support: with false the scan runs its baseline build on any processor; with true, the widest
// build the processor runs (the default).
void UseWideScans(bool On);

// The characters of the Shift_JIS text p[0..N), control bytes included, and its bytes 0x0A, 0x0D and
// 0x7F (the line-end codes of a block).
void CountSjisText(const uint8_t* p, int64_t N, int64_t& Chars, int64_t& LineEnds);

// A run of well-formed UTF-8 text up to the first byte the quick scan leaves to the byte walk.
struct TUtf8Run {
    int64_t End = 0;    // the first byte below 0x20, 0x7F, C0, C1, F5..FF, C2 when C1 codes drop, or the end
    int64_t Chars = 0;  // characters in UTF-16 units (a four-byte sequence counts two)
    bool Valid = false; // the run is well-formed characters only, each wholly inside it
};
// Scans p[Start..N) as UTF-8 text; with StopAtC2 the byte C2 (which may start a C1 code) ends the run.
// A processor with AVX2 runs a wider build of the same scan.
TUtf8Run ScanUtf8Run(const uint8_t* p, int64_t N, int64_t Start, bool StopAtC2);

// Puts into Pos, in order, the positions from Start on whose byte is below 0x20, 0x7F or Extra
// (when Extra is not 0), at most Max of them (Max > 0); returns how many. ScannedTo is where the
// scan ended: every such byte before it was reported.
int64_t CollectCtrlBytes(const uint8_t* p, int64_t N, int64_t Start, uint8_t Extra, int64_t* Pos, int64_t Max,
                         int64_t& ScannedTo);
