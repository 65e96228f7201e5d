// The question "ファイルを開く" asked before a tag jump opens a file that is already open in an
// instance or already has work files: open the work file (or activate the open file), replace it by
// the file on disk, or do nothing. The chosen method is remembered and preselected next time; the
// dialog's place is kept separately for each kind of tag jump.
#pragma once

#include <cstdint>

class QWidget;
class QString;

// Who started the tag jump; names the place the dialog's position is kept under.
enum TOpenSameSearchFileShowType : uint8_t {
    ossfsDSL = 0,           // the result window itself
    ossfsTagJump = 1,       // the main window's tag-jump command
    ossfsFileSearchList = 2 // Enter in the result list, through the main window's keys
};

// Asks how to open OpenFileName (OpenType 1: open in an instance, 2: work files exist), modally over
// Owner. True when the user confirmed; then OpenSameSearchFileType holds the chosen method (0 open the
// work file or activate the open file, 1 replace by the file on disk, 2 nothing).
bool AskOpenSameSearchFile(QWidget* Owner, const QString& OpenFileName, uint8_t OpenType, uint8_t ShowType,
                           uint8_t& OpenSameSearchFileType);
