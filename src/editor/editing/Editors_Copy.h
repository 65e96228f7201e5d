// Copying the selection to the clipboard: four assemblers (stream or box, Unicode or ANSI) write the
// selected text, with the channel's line ends and control codes, into one buffer while the blocks
// are walked, then place it on the clipboard; the cut deletes only after a copy that succeeded.
// Invariant: a block loaded for the walk is released again on every path, and a copy reports
// success only when the whole selection reached the clipboard.
#pragma once

#include <QString>
#include <cstdint>

class TCustomEditor;

// How a copy ended.
enum class TCopyResult : uint8_t {
    Copied,  // the whole selection is on the clipboard
    Nothing, // nothing was copied (no selection, an empty document, a declined memory question)
    Stopped, // the user stopped it, or a NUL ended it: only the text before is on the clipboard
    Failed   // the clipboard did not take the text
};

// Copies the selection as its shape says; IsShift_JIS chooses the ANSI assemblers, More appends.
TCopyResult SelCopy(TCustomEditor* Editor, bool IsShift_JIS, bool More, int32_t ALineEndCodeSet,
                    uint8_t ACtrlCodeSet);
// Copies the selection, then deletes it only when the whole selection reached the clipboard.
TCopyResult SelCut(TCustomEditor* Editor, bool IsShift_JIS, bool More, int32_t ALineEndCodeSet,
                   uint8_t ACtrlCodeSet);

// Stream assemblers: blocks FirstMass .. LastMass, from StartPos (1-based) up to StopPos (exclusive).
TCopyResult CopyToClipboardSerialW(TCustomEditor* Editor, int32_t FirstMass, int32_t StartPos,
                                   int32_t LastMass, int32_t StopPos, int64_t LineCount, int64_t CharCount,
                                   bool More, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
TCopyResult CopyToClipboardSerialA(TCustomEditor* Editor, int32_t FirstMass, int32_t StartPos,
                                   int32_t LastMass, int32_t StopPos, int64_t LineCount, int64_t CharCount,
                                   bool More, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
// Box assemblers: rows FirstRow .. LastRow from block FirstMass, position StartPos, between the
// pixel edges StartX and StopX; ALineEndCodeSet is the box line-end choice 0 to 4.
TCopyResult CopyToClipboardBoxW(TCustomEditor* Editor, int32_t FirstMass, int32_t StartPos, int32_t StartX,
                                int32_t StopX, int64_t FirstRow, int64_t LastRow, bool More,
                                int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
TCopyResult CopyToClipboardBoxA(TCustomEditor* Editor, int32_t FirstMass, int32_t StartPos, int32_t StartX,
                                int32_t StopX, int64_t FirstRow, int64_t LastRow, bool More,
                                int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);

// Asks whether to copy although less memory than Size bytes is available; true on Yes.
bool DoCopy_TooMuchMemory(TCustomEditor* Editor, int64_t Size);

// Copies the document's text from character index StartCharIndex up to StopCharIndex (exclusive)
// as a stream, Unicode or ANSI as IsShift_JIS says.
TCopyResult CopySerialText(TCustomEditor* Editor, int64_t StartCharIndex, int64_t StopCharIndex,
                           bool IsShift_JIS, bool More, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
