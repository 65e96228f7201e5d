// The column view of delimited text: splitting records into fields (a double quote toggles the
// quoted state, so a quoted value may hold delimiters and line ends), measuring the column widths from
// the lines around every pane's visible area, the header names, the list of shown fields, the view's
// settings and their reset values, and the helpers that find a field on a line.
// Invariant: after an arrangement every field's FieldPos is the running sum of the widths of the
// fields up to it (hidden ones counting 0 once the document is arranged), and C_CSV_FieldCount equals
// the size of the field table.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

#include "Editors_Types.h"

class TCustomEditor;

// One range of logical lines already measured by an arrangement (Start inclusive, Stop exclusive).
struct TCSV_ArrangeLines {
    int64_t CSV_AL_Start = 0, CSV_AL_Stop = 0;
};

// ---- settings and the field table's life
// Sets every column-view field of the record to its reset value (and C_IsReadOnly from C_ReadOnly).
void Reset_CSV_Datas(TCommonData& Common);
// Releases the field table and the list of shown fields.
void Reset_CSV_Infoes(TCommonData& Common);
// Switches the view off, then releases the table and resets the settings.
void Reset_CSV(TCustomEditor* Editor);

// ---- arrangement
// Measures the columns from the lines around every pane of the pane's editor control, widens them to
// their header names and switches the view on.
void Arrange_CSV_Pages(TCustomEditor* Editor, int32_t FieldFrom, int32_t FieldTo);
// Measures the records starting on logical lines LineA up to LineB (not included) that lie in no range
// of Ranges, then adds that range to Ranges; the progress window shows for large ranges.
void Arrange_CSV_Lines(TCustomEditor* Editor, std::vector<TCSV_ArrangeLines>& Ranges, int32_t FieldFrom,
                       int32_t FieldTo, int64_t LineA, int64_t LineB);
// Widens fields FieldFrom..FieldTo (-1: the record's first / last) to one record's values; with First
// set and no table yet, the record creates the table (First is cleared then).
void Arrange_CSV_From(TCustomEditor* Editor, QStringView Text, bool& First, int32_t FieldFrom,
                      int32_t FieldTo);
// Widens every field to its header name (in the header font) plus 12 pixels.
void Arrange_CSV_Header(TCustomEditor* Editor);
// C_CSV_AllWidth from the last shown field, the view's line spacing, and the view on.
void Arrange_CSV_Finish(TCustomEditor* Editor);
// The field strings of Text; with KeepEnds each keeps the delimiter or line end that closed it.
void CalcFieldStrList(TCustomEditor* Editor, QStringView Text, QStringList& List, bool KeepEnds);
// Pixels from the text's column 0 to the left edge of field Field's cell (the right end of the table
// for a field outside it).
int32_t CSV_FieldLeft(const TCommonData& Common, int32_t Field);
// Pixels from the text's column 0 to where the text of field Field, beginning at 1-based From in Text,
// is drawn in its cell: the cell's left edge plus the field's alignment offset, never less than the
// field margin. The painter and the caret both place a field's text here.
int32_t CSV_FieldTextLeft(TCustomEditor* Editor, QStringView Text, int32_t Field, int32_t From);
// The drawn width in pixels of a field string (its closing delimiter or line end as the view shows it).
int32_t GetCSV_FieldStrWidth(TCustomEditor* Editor, QStringView Text);
// The header text of field Index named FieldName, as the name options say ("1-A 項目-1" by default).
void GetCSV_FieldName(TCustomEditor* Editor, int32_t Index, const QString& FieldName, QString& Result);

// ---- the list of shown fields
// Sizes the list to the field count; no first or last shown field.
void Set_ShowFieldIndexes_Init(TCustomEditor* Editor);
// Lists field Index at position Count (Count grows) and makes it the last shown (first when none yet).
void Set_ShowFieldIndexes(TCustomEditor* Editor, int32_t Index, int32_t& Count);
// Cuts the list to Count entries; C_CSV_AllWidth := the last listed field's right edge.
void Set_ShowFieldIndexes_Final(TCustomEditor* Editor, int32_t Count);
// Shows every field again (positions and the list rebuilt) and switches the view on.
void Set_FieldShow_True_All(TCustomEditor* Editor);

// ---- queries
// The view is on and the table has fields.
bool IsActiveFile_CSV_Form(TCustomEditor* Editor);
// The table has fields.
bool IsActiveFile_CSV_File(TCustomEditor* Editor);
// The 1-based position of the delimiter before field FieldIndex on display line Line (0 for field 0)
// and, in Length, the field's character count; 0 and 0 unless the view is on with a table.
int32_t GetFieldCharInfo(TCustomEditor* Editor, int32_t FieldIndex, int32_t& Length, int64_t Line);
// CharX kept inside the current field of display line Line while the view is on.
int32_t ModifyCurCharX_CSV_MoveVert(TCustomEditor* Editor, int32_t CharX, int64_t Line);
// True while the view is on when an odd number of double quotes lies in Text[From..To) (1-based), that
// is, To lies inside a quoted value; false when Text is shorter than To.
bool IsDoubleQuart_CSV(TCustomEditor* Editor, QStringView Text, int32_t From, int32_t To);
// In the caret line's buffer, the position of the delimiter before field FieldNumber (0 for field 0 on
// a non-empty line; the buffer's length when the line has fewer fields); -1 without pane.
int32_t GetFieldTopCharIndex_Current(TCustomEditor* Editor, int32_t FieldNumber);
// Whether search hits are drawn (C_CSV_DoDrawSearchedWord when arranged, else C_CanDrawSearchedWord);
// C_CSV_Arranged := the table has fields.
bool Get_DoDrawSearchedWord(TCustomEditor* Editor);
// As Get_DoDrawSearchedWord, and C_DoDrawSearchedWord is cleared when hits are not drawn.
void Set_DoDrawSearchedWord(TCustomEditor* Editor);

// ---- repaints
// Repaints after the current field moved from field Index: all panes (key mode off or All), else the
// two header columns; nothing when Index is the current field.
void Invalidate_Editor_Header(TCustomEditor* Editor, int32_t Index, bool All);
// In every pane, marks the full-height strips of field Index's column and the current field's column.
void InvalidateHeader(TCustomEditor* Editor, int32_t Index);
