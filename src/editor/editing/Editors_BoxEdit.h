// Box editing: pasting a text as a box at the caret's column and deleting a box selection.
// These are the least forms the stream commands reach; the box editing fills them in.
// Invariant: neither changes the text yet, so a box command leaves the document as it was.
#pragma once

#include <QFile>
#include <QString>
#include <QStringView>
#include <cstdint>

#include "Editors_Datas.h"
#include "Editors_Types.h"

class TCustomEditor;

// Inserts the source line by line at the caret's column; Rows := the rows used (0: nothing pasted).
void PasteTextBoxA(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                   uint8_t CtrlCodeSet, QStringView Text, const QString& FileName,
                   TSerialFilesInfo* FilesList, int64_t& Rows);
