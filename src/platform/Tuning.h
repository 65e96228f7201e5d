// The sizes that decide where the program's boundary cases fall (block and chunk sizes, part-file
// limits, progress thresholds), in one struct holding the program's values. Tests lower them to
// reach those cases with small data. Invariant: product code reads these fields and never writes
// them; only tests change them, and ResetTuning() brings back the program's values.
#pragma once

#include <cstdint>

namespace plat {

struct Tuning {
    // Characters after which a block being loaded closes at the next line end (a new document's block size).
    int32_t StrMassLength = 2048000;
    // Swap files per numbered swap folder of a document loaded from a file.
    int32_t FileNumInWorkStrDir = 10000;
    // Bytes a load must exceed before it shows the progress window.
    int64_t LoadProgressBytes = 1048576;
    // Units (bytes, or UTF-16 units) read from a file per chunk while loading.
    int32_t LoadChunkUnits = 4194303;
    // Longest line, in the loader's units, before it breaks the line with a line end.
    int32_t LoadMaxLineLength = 2097151;
    // Largest file size, in bytes, the editor keeps loading and editing.
    int64_t MaxOpenFileSize = 2147483646;
    // Initial line-flag entries of a block being built, and the step by which re-cut blocks grow them.
    int32_t LineInfoReserve = 1000000;
    // Least character position at which a block division may cut (a smaller block length is raised to it).
    int32_t StrMassDivideMin = 1024;
    // Bytes of a repeated-line bucket file read per chunk while a line is looked up in it.
    int32_t RepeatedLinesChunkBytes = 4000000;
    // Line pairs a repeated-line removal must exceed before it shows the progress window.
    int64_t RepeatedLinesProgressPairs = 10000000;
    // Characters a re-cut of a run of blocks must exceed before it shows the progress window.
    int64_t ModifyStrMassProgressChars = 100000000;
    // Logging line marks shows progress above this many lines; restoring them above the second.
    int64_t SaveLineInfoProgressLines = 10000000;
    int64_t RestoreLineInfoProgressLines = 1000;
    // Bytes a journal record part may hold; a write that would pass it starts the next part.
    int64_t UndoRecordPartLimit = 104857;
    // Bytes a journal data part may hold; a write that would pass it continues in the next part.
    int64_t UndoDataPartLimit = 2147483647;
    // Least number of units read back per chunk of logged text (the block size when larger).
    int64_t UndoReadChunkMin = 1048576;
    // Bytes of packed line flags gathered before a line-flag bit file is written (and most read at once).
    int64_t LineBitBufSize = 104856;
    // Entries per storage block of the large lists of the text processing tools.
    int32_t ListArraySize = 131072;
    // Milliseconds a wait for another instance's answer runs before the user is offered to stop it.
    int32_t PostMsgAskAfterMs = 30000;
    // When not negative, the bytes of free physical memory the program assumes instead of the kernel's
    // figure.
    int64_t AvailablePhysicalMemoryOverride = -1;
    // Characters a stream copy to the clipboard must exceed before it shows the progress window; the box
    // copy's.
    int64_t CopySerialProgressChars = 0x100000;
    int64_t CopyBoxProgressChars = 1000000;
    // Field cells (lines times fields) an arrangement of the column view must exceed before it shows the
    // progress window, and the cells it measures between two steps of the window.
    int64_t CSVArrangeProgressCells = 100000;
    int64_t CSVArrangeProgressStep = 10000;
    // Stored word wrap: a whole-document wrap shows progress above these logical lines or characters, an
    // unwrap above the third; a re-wrap after an edit above the fourth's logical lines.
    int64_t WordWrapProgressLines = 10000;
    int64_t WordWrapProgressChars = 0x6400000;
    int64_t UnwrapProgressLines = 10000000;
    int64_t WordWrapLinesProgressLines = 1000;
    // Work files: the bytes of one megabyte of their size limits, and the most characters a dragged
    // selection's transfer file takes.
    int64_t WorkFileMegabyte = 1048576;
    int64_t SelectDropFileMaxChars = 2147483647;
    // Most characters a replacement inside a document may have.
    int64_t ReplaceWordMaxChars = 10000000;
    // Least milliseconds between two changes of the main window's caption by a running search's or
    // edit's progress (each change makes the desktop redraw the title bar and its task list).
    int32_t ProgressCaptionIntervalMs = 500;
    // Characters a save of line ranges, of a stream selection or a copy into a journal must exceed before
    // it shows the progress window; characters or rows a box selection save must exceed.
    int64_t SaveProgressChars = 1048576;
    int64_t SaveBoxProgressUnits = 1000000;
    // Output units a save of line ranges gathers before it writes them; those a selection save gathers.
    int64_t SaveLinesBufferUnits = 2097152;
    int64_t SaveSelBufferUnits = 1048576;
};

// The program-wide tuning values; tests may change the fields.
Tuning& Tuned();
// Sets every field back to the program's value.
void ResetTuning();

// Test helper: keeps the values as they were at construction and puts them back at destruction.
class ScopedTuning {
public:
    ScopedTuning() : saved_(Tuned()) {}
    ~ScopedTuning() { Tuned() = saved_; }
    ScopedTuning(const ScopedTuning&) = delete;
    ScopedTuning& operator=(const ScopedTuning&) = delete;

private:
    Tuning saved_;
};

}  // namespace plat
