// Pasting at the caret from the clipboard, from files and from a string, as a stream or a box:
// the checks before, the selection, the CR LF question, the insertion itself, and the caret, the
// repaint and the journal step after.
// Invariant: the insert mode, the file insert kind, the paste marks and the working cursor are put
// back, and a string's temporary file removed, also when the paste fails.
#pragma once

#include <QFile>
#include <QString>
#include <QStringView>
#include <cstdint>

#include "Editors_Datas.h"
#include "Editors_Types.h"

class TCustomEditor;

// One source of a paste: a text, a file list (its first file named), or a range of the journal.
struct TPasteSource {
    TCharacterCodeType CharCode = ccUTF16LE_BOM;
    int32_t LineEndCodeSet = -1;
    uint8_t CtrlCodeSet = 3;
    QStringView Text;                      // a null view when the source is not a text
    QString FileName;                      // the first file
    TSerialFilesInfo* FilesList = nullptr; // the files
    QFile* UndoFile = nullptr;             // journal text
    int64_t UndoLen = 0;
};

// What a stream paste reports to its caller.
struct TPasteRecord {
    uint8_t Kind = 2;    // 0 the caret before the end of the text, 1 at it, 2 beyond it or nothing pasted
    int64_t Offset = -1; // the caret's index before the paste (-1: nothing pasted)
    int64_t Growth = 0;  // characters the document gained
    uint8_t Flag = 0;    // the CR LF report of the insertion
};

// Pastes the clipboard's text as a stream (Serial) or a box; a selection is deleted first.
void InsertClipboard(TCustomEditor* Editor, bool Serial, int32_t LineEndCodeSet, uint8_t CtrlCodeSet);
// The clipboard paste commands: the clipboard's text as a stream or as a box.
void SerialPaste(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
void BoxPaste(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
// Pastes the listed files (FileName the first) as a stream or a box; a missing or empty file is told.
void PasteFile(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet, bool Serial,
               TSerialFilesInfo* FilesList, const QString& FileName, uint8_t CtrlCodeSet);
// Pastes Text as a stream or a box through the temporary file "TempPasteStr.txt" of the work folder.
void PasteStr(TCustomEditor* Editor, const QString& Text, bool Serial);
// PasteStr as a stream.
void PasteStrSerial(TCustomEditor* Editor, const QString& Text);
// Asks about CR LF when configured, then DoPasteTextSerial.
void PasteTextSerial(TCustomEditor* Editor, const TPasteSource& Source);
// The stream paste at the caret of the current pane; Record tells the caller what happened.
void DoPasteTextSerial(TCustomEditor* Editor, const TPasteSource& Source, TPasteRecord& Record);
// The box paste at the caret's column (refused with a beep under stored word wrap).
void PasteTextBox(TCustomEditor* Editor, const TPasteSource& Source);
