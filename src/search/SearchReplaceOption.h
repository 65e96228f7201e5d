// The search and replace option files (".sro"): the pages of the search dialog written to and read
// from one section "SearchReplaceOption" of a UTF-16LE ini file, key by key in page order, plus
// the reset of the pages and the names of the option files. The dialog's controls are found by
// their object names under the form handed in. Invariant: a page or a group takes part only while
// it shows; a value read outside its range reads as the key's default.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/EnumSet.h"

class QWidget;
class TM_MemIniFile;

// The pages of the search dialog an option file holds; sroAll stands for all seven.
enum TSearchReplaceOption : uint8_t {
    sroBase,
    sroOpt1,
    sroOpt2,
    sroFSL,
    sroFileReplace,
    sroFileOpt1,
    sroFileOpt2,
    sroAll
};
using TSearchReplaceOptionSet = plat::EnumSet<TSearchReplaceOption, 1>;

// How a key's value is held by its control.
enum class TSroKeyKind : uint8_t {
    Bool,      // a check box or radio button
    Text,      // the text of a combo box or an edit
    Index,     // the item index of a combo box, or the checked button of a group
    Count,     // the count of a spin control
    Visible,   // whether the control shows
    MemoLines, // the memo's line count and one key per non-empty line
    CheckList  // the ten items of a check list, one key each
};

// One key of an option file: its page, the group that must show for it (none: the page alone),
// the control that holds it, whether that control must show too, and the default of a missing key.
struct TSroKey {
    TSearchReplaceOption Page;
    const char* Group;
    const char* Key;
    TSroKeyKind Kind;
    const char* Control;
    bool OnlyWhileVisible;
    const char* Default;
};

// The section of an option file that holds every key.
inline constexpr const char* kSearchReplaceOptionSection = "SearchReplaceOption";

// The keys of every page in the order they are written.
const std::vector<TSroKey>& SearchReplaceOptionKeys();
// The object name of the page sheet of Page ("Base_TabSheet" …).
const char* SearchReplaceOptionPageName(TSearchReplaceOption Page);

// Whether a control of the dialog shows (its page's tab visible, it and its groups not hidden).
using TSroShownFunc = std::function<bool(const QWidget*)>;

// Writes the keys of the selected visible pages of Form into AFileName (other sections kept, the
// section replaced); an empty selection writes nothing. True when the file was written; a file
// that cannot be written or a missing folder gives false (the first with its message). Durable
// waits for the disk before the file replaces the old one.
bool WriteSearchReplaceOptionFile(QWidget* Form, const TSroShownFunc& Shown, const QString& AFileName,
                                  TSearchReplaceOptionSet AOptions, bool Durable = true);
// Sets the controls of the selected visible pages of Form from AFileName, defaults for missing or
// out-of-range keys. False when the file cannot be opened, its folder is missing, or it is not
// UTF-16LE with a byte-order mark (told, nothing changed).
bool ReadSearchReplaceOptionFile(QWidget* Form, const TSroShownFunc& Shown, const QString& AFileName,
                                 TSearchReplaceOptionSet AOptions);
// Sets the controls of the selected visible pages of Form to the defaults.
void InitSearchReplaceOptionPages(QWidget* Form, const TSroShownFunc& Shown, TSearchReplaceOptionSet AOptions);

// The two letters that begin the option files of a search kind ("AS", "AR", "BS", "DR" …).
QString SearchReplaceOptionTopStr(uint8_t SearchMenuKind, bool SearchReplacing);
// Whether the name of FileName (without folder and extension) begins with TopStr, letter case
// ignored; when not and Add is set, TopStr is put before the name and the answer is true. An
// empty name gives false.
bool CheckSearchReplaceOptionTopStr(QString& FileName, const QString& TopStr, bool Add);
// The automatic option file of Dir for TopStr at Time: TopStr + "yymmddhhnnss" + ".sro".
QString AutoSaveSearchOptionFileName(const QString& Dir, const QString& TopStr, const QDateTime& Time);
// The temporary option file of Dir for TopStr: TopStr + "temporary.sro".
QString TempSearchOptionFileName(const QString& Dir, const QString& TopStr);
// The built-in list of extensions a folder search leaves out, one per line.
QStringList BuiltInDoNotSearchFileExts();

// Reads FileName into Ini with one read when the file can be opened and begins with the UTF-16LE
// mark (the content as the ini class reads it); false, and Ini untouched, otherwise.
bool ReadMarkedOptionFile(const QString& FileName, TM_MemIniFile& Ini);
