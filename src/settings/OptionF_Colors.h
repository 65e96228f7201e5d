// The colour coding of the window-options dialog: the colour list with its 29 built-in classes, its
// two separators and the added highlight-word groups, and the colour-set files (".col") in which the
// user exchanges the whole list. This unit holds the list's rules that a test can check without the
// dialog; the page itself is part of TOptionForm.
// A ".col" file is a UTF-16LE ini file with the section "OptionColor": "Version", "FontCheckListCount"
// (rows, separators included), then per class j "FontColors", "BackColors", "SearchStyles",
// "FontsChecked", for built-in classes the three "Changed..." values and "DefaultStates", for groups
// "Items" + row, the words row + "_" + name + "_" + k and "Items" + row + "Count".
// Invariant: a file the reader refuses changes neither the list nor the registry.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TM_MemIniFile;

// The rows of the colour list: rows 11 and 30 separate, groups start at row 31.
inline constexpr int32_t kColorListRows = 31, kColorSeparatorA = 11, kColorSeparatorB = 30;
// The caption of built-in row R (the separators included); empty for a group row.
QString ColorRowCaption(int32_t R);
// The class of row R: the row itself up to row 10, one less up to row 29, two less for groups; -1 for
// a separator.
int32_t ColorRowClass(int32_t R);

// Where a click on row Row goes when PreIndex was selected before in a list of RowCount rows: a
// separator hands the click on in the direction of the move. Stay is set when the click is undone
// (the trailing separator without groups): the row before it is selected and nothing else happens.
struct TColorRowMove {
    int32_t Row;
    bool Stay = false;
};
TColorRowMove ColorRowMove(int32_t Row, int32_t PreIndex, int32_t RowCount);

// One row of a colour set as a file holds it.
struct TColorSetRow {
    QString Name; // a group's name; empty for a built-in class
    bool Checked = true;
    int32_t FontColor = 0, BackColor = 0;
    uint16_t SearchStyle = 0;
    // Built-in classes only.
    int32_t ChangedFontColor = 0, ChangedBackColor = 0;
    uint16_t ChangedSearchStyle = 0;
    uint8_t DefaultState = 0;
    // Groups only: the words as the registry keeps them.
    QStringList Words;
    bool HasWords = false;
};

// Reads the colour set of Ini into Rows (one per class: the 29 built-in classes, then the groups). An
// empty text when it was read, else why the file is refused: a row count below 31 or more than its
// lines can describe, group rows not numbered from 31 without gaps, a group name that is empty or
// holds a backslash.
QString ReadColorSetRows(const TM_MemIniFile& Ini, std::vector<TColorSetRow>& Rows);
// Writes Rows as the section "OptionColor" of Ini (the section erased first).
void WriteColorSetRows(TM_MemIniFile& Ini, const std::vector<TColorSetRow>& Rows);

// The words of a group's registry key: the values "0", "1", ... up to the first missing one.
QStringList AccentGroupWords(const QString& Key);
// A group's name can name its registry key: not empty and without "\".
bool IsAccentGroupName(const QString& Name);
