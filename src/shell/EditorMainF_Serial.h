// The main window's drivers of joined, divided and inserted files: the joined-open and divided-open
// dialogs (a new document, or inserted at the caret as a stream or a box) and the divided save.
// Invariant: every way out of a driver releases the name's file-use lock, frees FSerialFiles, clears
// the insert mark, the forced work-file settings and AppWorking.
#pragma once

#include "Mireza_Menus.h"

#include <QString>
#include <cstdint>

// How the files of a joined or divided open are used.
enum TOpenSerialFiles : uint8_t {
    osfNone = 0,   // opened as a new document
    osfSerial = 1, // inserted at the caret as a stream
    osfBox = 2     // inserted at the caret as a box
};

// The bytes of one piece of a divided save of MB megabytes: MB x 1,048,576 - 1.
inline int64_t DividedPieceBytes(int32_t MB) { return int64_t(MB) * 1048576 - 1; }

class TEditorMainForm;
// The handlers of the main menu's items that insert several or divided files at the caret of the
// active document (as a stream or a box); without an active document they do nothing.
TCommandHandlers SerialInsertMenuHandlers(TEditorMainForm* Main);
// While an insert-file menu of Main shows, its items are enabled only where they can act now.
void BindInsertFileMenus(TEditorMainForm* Main);
// Whether Main's insert item Name ("InsertFileSerial_SingleItem", ...) can act now.
bool InsertFileItemEnabled(TEditorMainForm* Main, const QString& Name);
