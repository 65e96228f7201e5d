// The common-option files (".cop"): one section "CommonOption" of a UTF-16LE ini file holding the
// state of the options dialog's controls and of its four window-name working copies, written and read
// key by key in one fixed order. Reading fills the holder's controls and working copies only; the
// values in force, the two window-size adjustments among them, change when the dialog closes with OK.
// Invariant: a key missing from a file reads as the file layout's own default, never the registry's.
#pragma once

#include <QString>
#include <QStringList>

#include "foundation/CommonOptionDatas.h"

class QWidget;
class TCommonOptionForm;

// The fields of one of the four window-name working copies (0 the common window names, 1 the tab
// names, 2 the option dialog's caption, 3 the edit progress window's file name): the set, the two
// lengths and the number and read-only texts before and after.
struct TWindowNameTempFields {
    TWindowNames TCommonOptionValues::*Names;
    uint16_t TCommonOptionValues::*FolderLen;
    uint16_t TCommonOptionValues::*FileLen;
    QString TCommonOptionValues::*Texts[4];
};
const TWindowNameTempFields& WindowNameTempFields(int Which);

// The items of the status bar's font-size combo box, in order (the file keeps the item index).
const QStringList& StatusBarFontSizeItems();

// Writes Options' controls and working copies to FileName; false (after its own message, or silently
// for a folder that does not exist) when nothing was written.
bool WriteCommonOption(TCommonOptionForm& Options, const QString& FileName, QWidget* Owner);
// Reads FileName into Options' controls and working copies; false (after its message) when the file
// cannot be opened, its folder is missing or it is not UTF-16LE with a byte-order mark.
bool ReadCommonOption(TCommonOptionForm& Options, const QString& FileName, QWidget* Owner);
// The factory file "MZ_Init.cop" in the data folder's "Init" folder.
QString InitCommonOptionFile();
