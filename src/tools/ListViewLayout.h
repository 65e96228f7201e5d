// The column layout of a list window and its ".mzd" file: which display column shows each field
// (the order array), the caption, alignment and width of the stored display columns, and the year
// and hour types of the date-time fields. The file has no header: N order bytes, N column records
// (UInt16 caption length, UTF-16LE caption, UInt8 alignment, Int32 width), then P (year, hour) pairs.
// Invariant: the order array is a permutation that keeps field 0 at column 0 and fields N to F-1 at
// their own index; the cell of field k (k >= 1) is sub-item ItemOrders[k] - 1, i.e. view column
// ItemOrders[k]. A read that fails changes nothing.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/M_Types.h"
#include "foundation/Mireza_Types.h"

class QLabel;
class QTreeView;
class QTreeWidgetItem;
class TM_ListView;

// One stored display column.
struct TListViewColumnRecord {
    QString Caption;
    uint8_t Alignment = 0; // 0 left, 1 right, 2 centre
    int32_t Width = 0;     // pixels; 0 = hidden
};

// The contents of one layout file.
struct TListViewLayout {
    std::vector<uint8_t> ItemOrders;            // N entries
    std::vector<TListViewColumnRecord> Columns; // N display columns
    std::vector<uint8_t> YearTypes, HourTypes;  // P entries each
};

// ---- the file as bytes

// Parses the bytes of a layout of N columns and P pairs into Layout; false (Layout unchanged, Problem
// set) when the bytes end inside the layout or a value is out of range. Bytes after the last pair are
// ignored.
bool ParseListViewLayout(QByteArrayView Bytes, int32_t N, int32_t P, TListViewLayout& Layout,
                         QString* Problem = nullptr);
// The bytes of the layout.
QByteArray ListViewLayoutBytes(const TListViewLayout& Layout);
// Reads FileName into Layout; false (Layout unchanged) when the file is missing, unreadable, short
// or damaged; Problem stays empty for a missing file and tells what is wrong otherwise.
bool ReadListViewLayoutFile(const QString& FileName, int32_t N, int32_t P, TListViewLayout& Layout,
                            QString* Problem = nullptr);
// Writes Layout to FileName through a complete temporary file; raises EFileError, keeping the old file.
void WriteListViewLayoutFile(const QString& FileName, const TListViewLayout& Layout);

// ---- a window's layout

// The full path of a window's layout file in the application data folder.
QString ListViewLayoutPath(const QString& FileName);
// Reads the layout file FileName (a full path) into the order array (its first N entries), the list's
// display columns 0 to N-1 and the type arrays (their first P entries, P = their size), then hides
// the columns from N on. False when the file is missing or damaged: the window keeps what it had,
// and Problem (when given) says what is wrong with a damaged file.
bool LoadListViewLayout(const QString& FileName, int32_t N, std::span<int32_t> ItemOrders, QTreeView* View,
                        std::span<uint8_t> YearTypes, std::span<uint8_t> HourTypes,
                        QString* Problem = nullptr);
// Writes the layout file FileName (a full path) from the order array, the list's display columns 0
// to N-1 and the type arrays; raises EFileError, keeping the old file, when it cannot be written.
void SaveListViewLayout(const QString& FileName, int32_t N, std::span<const int32_t> ItemOrders,
                        const QTreeView* View, std::span<const uint8_t> YearTypes,
                        std::span<const uint8_t> HourTypes);

// ---- columns and cells

// The stored alignment byte of a Qt alignment, and back.
uint8_t AlignmentToByte(Qt::Alignment Alignment);
Qt::Alignment ByteToAlignment(uint8_t Value);
// The width of view column C; 0 when it is hidden.
int32_t ListColumnWidth(const QTreeView* View, int32_t C);
// Sets the width of view column C, at least its caption's width in the list's font; 0 or less hides it.
void SetListColumnWidth(QTreeView* View, int32_t C, int32_t Width);
// Sets view column C's caption, alignment and width.
void SetListColumn(QTreeView* View, int32_t C, const QString& Caption, Qt::Alignment Alignment,
                   int32_t Width);
// Makes the list's columns the design columns: caption, alignment and width of each column info.
void SetListColumnsFromInfos(TM_ListView* View, const TColumnInfoArray& ColumnInfos);
// Sets every entry k of the order array to k.
void SetIdentityOrders(std::span<int32_t> ItemOrders);
// Whether the first N entries are a permutation of 0 to N-1 with entry 0 at 0 (the rest keep their index).
bool ValidItemOrders(std::span<const int32_t> ItemOrders, int32_t N);
// The text of field K of Item (field 0 is the caption).
QString ListViewCell(const QTreeWidgetItem* Item, std::span<const int32_t> ItemOrders, int32_t K);
// Sets the text of field K of Item.
void SetListViewCell(QTreeWidgetItem* Item, std::span<const int32_t> ItemOrders, int32_t K,
                     const QString& Text);
// Flips the check box of the list's current row (the space key of a list with check boxes); false without
// one.
bool ToggleCurrentCheck(TM_ListView* View);
// Puts each field's sort type at its display column: ColumnTypes[ItemOrders[k]] = FieldTypes[k]
// (nothing for a view that keeps no column kinds).
void SetColumnTypesFromOrders(QTreeView* View, std::span<const int32_t> ItemOrders,
                              std::span<const TSortItemType> FieldTypes);

// Gives the current row the number one closer to 1 (Up) or to the count (ListView_Up, ListView_Down);
// a list shown in number order keeps that order, so that the row moves with its number. The current
// row stays in view.
void ListView_UpDownNumbered(TM_ListView* View, bool Up);

// ---- the sort label of a numbered list

// After a listing: "▼ No" when SortLabel is empty and the list has rows; FirstSort is set then.
void ShowFirstSortLabel(const TM_ListView* View, QLabel* SortLabel, bool& FirstSort);
// After a click on Column (the list sorted already): "▼ " or "▲ " by the column's sort order, then
// its caption; the first click on column 0 after ShowFirstSortLabel shows "▲ No".
void ShowColumnSortLabel(const TM_ListView* View, QLabel* SortLabel, bool& FirstSort, int Column);
