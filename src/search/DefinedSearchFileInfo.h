// The rows of the defined search file list: single files (F rows) and folders searched with masks
// (M rows), their twelve logical columns, the set files (".dds", "DefinedSearchFileInfo.txt") and
// the way the disk search reaches the list of the dialog that shows it.
// Invariant: a row is only ever filled from a complete entry whose folder (and, for an F row, file)
// exists; folders are kept with exactly one trailing "/", so that column 9 of an F row is the
// folder followed by the name and two rows naming one file or folder compare equal.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/Mireza_Types.h"

class QTreeWidgetItem;
class QWidget;
class TM_ListView;

// One entry of the list, as the editing page builds it and the set files store it.
struct TDefinedSearchFileInfo {
    QString dsDoSearch;        // "○" search, "×" do not
    QString dsIsFile;          // "F" one file, "M" folder with masks
    QString dsFileName;        // F: the name without folder; M: the search masks ("*.*" when "×")
    QString dsExtractFileMask; // M: the exclusion masks (may be empty); F: empty
    QString dsDir;             // the folder
    QString dsCC_No;           // F: the code to read with ("1" detects when searching); M: "0"
    QString dsOption;          // F: "00"; M: sub-folders "1"/"0", then the work-file treatment "0"/"1"/"2"
};

// The display position of each logical column (position 0 is the row caption).
using TDS_ItemOrders = std::array<uint8_t, 12>;

inline constexpr int32_t DS_ColumnCount = 12;
inline constexpr int32_t DS_SettableColumnCount = 10;

// The caption, alignment and width of the twelve logical columns as designed.
TColumnInfoArray DS_DefaultColumnInfos();
// The sort kind of each logical column.
TSortItemType DS_ColumnSortType(int32_t Column);
// The display orders 0 to 11.
TDS_ItemOrders DS_DefaultItemOrders();

// Decodes a row's option: SubDir from the first character, WFF_Treat (0, 1, 2) from the second; an
// option that is not two characters long counts as "10".
void GetFileMaskOption(const QString& AOption, bool& SubDir, uint8_t& WFF_Treat);
// Dir with exactly one trailing "/" (empty stays empty).
QString DS_DirName(const QString& Dir);
// Whether every field but the exclusion masks is given.
bool IsCompleteSearchFileInfo(const TDefinedSearchFileInfo& Info);
// Whether the entry is complete, its folder exists and, for an F entry, its file exists.
bool IsUsableSearchFileInfo(const TDefinedSearchFileInfo& Info);
// The full name an entry is known by in the list: folder + name for F, the folder for M.
QString DS_KeyName(const TDefinedSearchFileInfo& Info);

// The rows of the list view as entries, with the column layout that maps logical columns to display
// positions. The list view belongs to the dialog; this object only reads and writes its rows.
class TDefinedSearchFileList {
  public:
    TM_ListView* ListView = nullptr;
    TDS_ItemOrders DS_ItemOrders = DS_DefaultItemOrders();
    std::vector<uint8_t> DS_YearTypes{0}, DS_HourTypes{1};

    // Sets up the list's twelve columns (captions, widths, sort kinds) in display order.
    void SetColumns(const TColumnInfoArray& Columns) const;
    // The text of logical column Column of Row.
    QString Column(const QTreeWidgetItem* Row, int32_t Column) const;
    void SetColumn(QTreeWidgetItem* Row, int32_t Column, const QString& Text) const;
    // Whether Row's check box is set.
    static bool IsChecked(const QTreeWidgetItem* Row);
    static void SetChecked(QTreeWidgetItem* Row, bool Checked);
    // The entry Row holds.
    TDefinedSearchFileInfo Entry(const QTreeWidgetItem* Row) const;
    // Fills Row from the entry with the tick; columns 5 to 11 come from the disk. False (Row untouched)
    // unless the entry is usable.
    bool SetSearchFileInfo(QTreeWidgetItem* Row, bool Checked, const TDefinedSearchFileInfo& Info) const;
    // A new row (not in the list) filled from the entry with the tick; nullptr when the entry is not
    // usable.
    QTreeWidgetItem* NewSearchFileInfoRow(bool Checked, const TDefinedSearchFileInfo& Info) const;
    // Appends (or, with Append false and a current row, inserts before it) a row for the entry and
    // makes it the current, selected and visible row; nullptr when the entry is not usable.
    QTreeWidgetItem* AddSearchFileInfo(bool Append, bool Checked, const TDefinedSearchFileInfo& Info) const;
    // Refills the current row from the entry, keeping its tick; false when there is none or the
    // entry is not usable.
    bool ChangeSearchFileInfo(const TDefinedSearchFileInfo& Info) const;
    // The index of the first row whose full name (column 9) is AFileName (exact compare); -1 when none.
    int32_t GetDefinedSearchFileListViewIndex(const QString& AFileName) const;
    // Numbers the row captions 1..N.
    void Renumber() const;
    // Rebuilds the time column from column 11 with the year and hour styles; M rows stay empty.
    void SetTimeColumn() const;

    // Reads a set file into the list; false (list unchanged) for a file without the UTF-16LE mark,
    // which is reported to the user, or one whose row count is missing or 0.
    bool LoadFileInfoA(const QString& FileName, QWidget* Owner) const;
    // Writes the rows into FileName, keeping the sections of the file that are not written again.
    void SaveFileInfoA(const QString& FileName) const;
};

// What the disk search needs of the dialog that shows the list.
class TDefinedSearchFileHost {
  public:
    virtual ~TDefinedSearchFileHost() = default;
    // Whether the dialog shows (the disk search reads the rows only then).
    virtual bool DefinedSearchFileShowing() const = 0;
    virtual const TDefinedSearchFileList& DefinedSearchFileRows() const = 0;
    // The run mode: 1 ticked rows, 2 current row, 3 replace in ticked rows, 4 replace in current row.
    virtual uint8_t DefinedSearchFileRunType() const = 0;
    // A run over the list starts: the dialog's buttons go off until it is activated again.
    virtual void Start_DiskSearchFrom_DSFF() = 0;
};
// The dialog while it exists (nullptr otherwise).
TDefinedSearchFileHost*& DefinedSearchFileHost();

// The fixed file that keeps the last list between runs.
QString DefinedSearchFileInfoFileName();
