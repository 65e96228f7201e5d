// The files of the CSV field window as plain data: the option file (".cfo" and the per-document
// "CSV_Option.dat", an ini section "CSVInfo") and the binary field-list file (".cfl": an Int32 row
// count R including the header row, then R - 1 records of name length, name, show flag, alignment
// and width). Invariant: what is read is held within the window's ranges; a value outside them, or a
// missing key, takes the default of the option table.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class TM_MemIniFile;

// The display options the window keeps in an option file, with their defaults.
struct TCSV_FieldOptions {
    uint8_t UseDelimiter = 44;
    bool ShowHorzLine = true, ShowVertLine = true;
    uint32_t HorzLineColor = 0xA6CAF0, VertLineColor = 0xA6CAF0;
    uint32_t HeaderBackColor = 0xFF00000F;       // clBtnFace
    uint32_t HeaderFontColor = 0xFF000012;       // clBtnText
    uint32_t ActiveHeaderBackColor = 0xFF000014; // clBtnHighlight
    uint32_t ActiveHeaderFontColor = 0xFF0000, ActiveHeaderFocusRectColor = 0x0000FF;
    bool ActiveHeaderFocusRectShow = true;
    int32_t FieldNameOption = 7;    // bit 0 number, bit 1 letters, bit 2 name
    int32_t FieldNameAlignType = 0; // 0 to 3
    bool ShowDelimiter = false, ShowLineEndCode = false, ShowEOF = false, DoDrawSearchedWord = false;
    int32_t FieldHorzMargin = 4, FieldVertMargin = 4, HorzScrollMargin = 5, ModifyFieldWidthLineNum = 1000;
    int32_t FieldCount = 0;
};

// The ranges of the window's number fields.
constexpr int32_t kCSV_FieldHorzMarginMax = 50, kCSV_FieldVertMarginMax = 20, kCSV_HorzScrollMarginMax = 100,
                  kCSV_ModifyFieldWidthLineNumMax = 1000000, kCSV_FieldCountMax = 1000000;

// Sets every key of section "CSVInfo" in the order of the option table; other keys stay.
void WriteCSV_FieldOptions(TM_MemIniFile& Ini, const TCSV_FieldOptions& Options);
// Reads section "CSVInfo"; missing keys and values outside the ranges take the defaults.
TCSV_FieldOptions ReadCSV_FieldOptions(const TM_MemIniFile& Ini);

// The cells of one field row of the list: name, show ("1", "0" or empty), alignment ("Left",
// "Center", "Right") and width (decimal text).
struct TCSV_FieldCells {
    QString Name, Show, Align, Width;
};

// The bytes of a field-list file for the field rows (R = rows + 1): an empty show cell and "0" are
// hidden, an empty width 200, widths below 30 are 30 and above 65,535 are 65,535.
QByteArray CSV_FieldListToBytes(const std::vector<TCSV_FieldCells>& Rows);

// A field-list file as read: R, the complete records, and whether the file ended inside a record.
struct TCSV_FieldListRead {
    int32_t R = 0;
    std::vector<TCSV_FieldCells> Rows; // the records read whole, from field row 1 on
    bool Complete = true;              // all R - 1 records were there
};
// False for a file that holds no list: shorter than the count, R below 2, or R above the most fields a
// list may have. A file whose records end before R is read as far as its records are whole.
bool CSV_FieldListFromBytes(const QByteArray& Bytes, TCSV_FieldListRead& Result);
