/*
 * Converts the window's display options to ini keys and back, and its field list to a
 * little-endian byte image and back. Nothing here opens a file: the callers pass a TM_MemIniFile
 * or a byte array and get plain structs in return. The write and read halves mirror one another,
 * so a key name, the order of a record's parts or a cell code has to change on both sides at once.
 * Reading forgives bad option values one by one, while a list is refused outright only for its
 * count.
 */
#include "CSV_FieldFiles.h"

#include <QtEndian>
#include <algorithm>

#include "foundation/M_IniFiles.h"

namespace {
const QString kSection = QStringLiteral("CSVInfo");

// A value outside Min to Max is replaced by Default rather than moved to the nearer bound:
// FieldHorzMargin=60 with the maximum 50 reads as 4, not 50.
int32_t ReadRanged(const TM_MemIniFile& Ini, const char* Key, int32_t Min, int32_t Max, int32_t Default) {
    const int32_t v = Ini.ReadInteger(kSection, QString::fromLatin1(Key), Default);
    return v < Min || v > Max ? Default : v;
}

// Fixes the byte order whatever the processor's own is; 200 becomes the bytes C8 00.
void PutU16(QByteArray& B, uint16_t V) {
    char b[2];
    qToLittleEndian(V, b);
    B.append(b, 2);
}
} // namespace

void WriteCSV_FieldOptions(TM_MemIniFile& Ini, const TCSV_FieldOptions& O) {
    auto i = [&Ini](const char* Key, int32_t V) { Ini.WriteInteger(kSection, QString::fromLatin1(Key), V); };
    auto b = [&Ini](const char* Key, bool V) { Ini.WriteBool(kSection, QString::fromLatin1(Key), V); };
    i("UseDelimiter", O.UseDelimiter);
    b("ShowHorzLine", O.ShowHorzLine);
    b("ShowVertLine", O.ShowVertLine);
    // Colours pass through the ini file as signed numbers, so 0xFF00000F is written as -16777201;
    // the cast back to uint32_t on reading restores the same 32 bits.
    i("HorzLineColor", int32_t(O.HorzLineColor));
    i("VertLineColor", int32_t(O.VertLineColor));
    i("HeaderBackColor", int32_t(O.HeaderBackColor));
    i("HeaderFontColor", int32_t(O.HeaderFontColor));
    i("ActiveHeaderBackColor", int32_t(O.ActiveHeaderBackColor));
    i("ActiveHeaderFontColor", int32_t(O.ActiveHeaderFontColor));
    i("ActiveHeaderFocusRectColor", int32_t(O.ActiveHeaderFocusRectColor));
    b("ActiveHeaderFocusRectShow", O.ActiveHeaderFocusRectShow);
    i("FieldNameOption", O.FieldNameOption);
    i("FieldNameAlignType", O.FieldNameAlignType);
    b("ShowDelimiter", O.ShowDelimiter);
    b("ShowLineEndCode", O.ShowLineEndCode);
    b("ShowEOF", O.ShowEOF);
    b("DoDrawSearchedWord", O.DoDrawSearchedWord);
    i("FieldHorzMargin", O.FieldHorzMargin);
    i("FieldVertMargin", O.FieldVertMargin);
    i("HorzScrollMargin", O.HorzScrollMargin);
    i("ModifyFieldWidthLineNum", O.ModifyFieldWidthLineNum);
    i("FieldCount", O.FieldCount);
}

TCSV_FieldOptions ReadCSV_FieldOptions(const TM_MemIniFile& Ini) {
    // An untouched struct supplies the defaults, so they are kept in one place, the member
    // initialisers of the header.
    const TCSV_FieldOptions d;
    TCSV_FieldOptions o;
    auto b = [&Ini](const char* Key, bool Default) {
        return Ini.ReadBool(kSection, QString::fromLatin1(Key), Default);
    };
    auto c = [&Ini](const char* Key, uint32_t Default) {
        return uint32_t(Ini.ReadInteger(kSection, QString::fromLatin1(Key), int32_t(Default)));
    };
    // The delimiter is cut to its low byte instead of being checked against a range: 265 reads as
    // 9.
    o.UseDelimiter =
        uint8_t(Ini.ReadInteger(kSection, QStringLiteral("UseDelimiter"), d.UseDelimiter) & 0xFF);
    o.ShowHorzLine = b("ShowHorzLine", d.ShowHorzLine);
    o.ShowVertLine = b("ShowVertLine", d.ShowVertLine);
    o.HorzLineColor = c("HorzLineColor", d.HorzLineColor);
    o.VertLineColor = c("VertLineColor", d.VertLineColor);
    o.HeaderBackColor = c("HeaderBackColor", d.HeaderBackColor);
    o.HeaderFontColor = c("HeaderFontColor", d.HeaderFontColor);
    o.ActiveHeaderBackColor = c("ActiveHeaderBackColor", d.ActiveHeaderBackColor);
    o.ActiveHeaderFontColor = c("ActiveHeaderFontColor", d.ActiveHeaderFontColor);
    o.ActiveHeaderFocusRectColor = c("ActiveHeaderFocusRectColor", d.ActiveHeaderFocusRectColor);
    o.ActiveHeaderFocusRectShow = b("ActiveHeaderFocusRectShow", d.ActiveHeaderFocusRectShow);
    o.FieldNameOption = ReadRanged(Ini, "FieldNameOption", 0, 7, d.FieldNameOption);
    o.FieldNameAlignType = ReadRanged(Ini, "FieldNameAlignType", 0, 3, d.FieldNameAlignType);
    o.ShowDelimiter = b("ShowDelimiter", d.ShowDelimiter);
    o.ShowLineEndCode = b("ShowLineEndCode", d.ShowLineEndCode);
    o.ShowEOF = b("ShowEOF", d.ShowEOF);
    o.DoDrawSearchedWord = b("DoDrawSearchedWord", d.DoDrawSearchedWord);
    o.FieldHorzMargin = ReadRanged(Ini, "FieldHorzMargin", 0, kCSV_FieldHorzMarginMax, d.FieldHorzMargin);
    o.FieldVertMargin = ReadRanged(Ini, "FieldVertMargin", 0, kCSV_FieldVertMarginMax, d.FieldVertMargin);
    o.HorzScrollMargin = ReadRanged(Ini, "HorzScrollMargin", 0, kCSV_HorzScrollMarginMax, d.HorzScrollMargin);
    o.ModifyFieldWidthLineNum = ReadRanged(Ini, "ModifyFieldWidthLineNum", 0, kCSV_ModifyFieldWidthLineNumMax,
                                           d.ModifyFieldWidthLineNum);
    o.FieldCount = ReadRanged(Ini, "FieldCount", 0, kCSV_FieldCountMax, d.FieldCount);
    return o;
}

// One row named "ab" gives 16 bytes: the count 2 in four bytes, the length 2, two name units, then
// show, alignment and width in two bytes each.
QByteArray CSV_FieldListToBytes(const std::vector<TCSV_FieldCells>& Rows) {
    QByteArray b;
    char r[4];
    qToLittleEndian(int32_t(Rows.size() + 1), r);
    b.append(r, 4);
    for (const TCSV_FieldCells& row : Rows) {
        // The length field has 16 bits, so a longer name is cut to 65,535 UTF-16 units to keep the
        // length and the units that follow in step.
        const QString name = row.Name.left(0xFFFF);
        PutU16(b, uint16_t(name.size()));
        for (QChar ch : name)
            PutU16(b, ch.unicode());
        PutU16(b, row.Show.isEmpty() || row.Show == QStringLiteral("0") ? u'0' : u'1');
        char16_t align = u'L';
        if (row.Align == QStringLiteral("Center")) align = u'C';
        if (row.Align == QStringLiteral("Right")) align = u'R';
        PutU16(b, align);
        bool ok = false;
        const qlonglong w = row.Width.toLongLong(&ok);
        // Text that is no number must take 200 here, because toLongLong returns 0 for it and the
        // clamp would make that 30. So "abc" gives 200, "12" gives 30 and "70000" gives 65,535.
        const qlonglong width = row.Width.isEmpty() || !ok ? 200 : std::clamp<qlonglong>(w, 30, 0xFFFF);
        PutU16(b, uint16_t(width));
    }
    return b;
}

bool CSV_FieldListFromBytes(const QByteArray& Bytes, TCSV_FieldListRead& Result) {
    // Clearing first means that a refused file leaves R at 0 and no rows from an earlier read.
    Result = TCSV_FieldListRead();
    if (Bytes.size() < 4) return false;
    const int32_t r = qFromLittleEndian<int32_t>(Bytes.constData());
    if (r < 2 || r > kCSV_FieldCountMax + 1) return false;
    Result.R = r;
    qsizetype at = 4;
    // Moves the read position only after a whole unit was found; at the end of the bytes it
    // returns false and leaves V alone.
    auto u16 = [&](uint16_t& V) {
        if (at + 2 > Bytes.size()) return false;
        V = qFromLittleEndian<uint16_t>(Bytes.constData() + at);
        at += 2;
        return true;
    };
    for (int32_t i = 1; i < r; ++i) {
        uint16_t n = 0, show = 0, align = 0, width = 0;
        // The order matters: u16 sets n and steps past it before the name's size is measured from
        // there. Once this test has passed, the reads in the name loop cannot run out of bytes, so
        // their results are ignored.
        if (!u16(n) || at + 2 * qsizetype(n) > Bytes.size()) {
            Result.Complete = false;
            return true;
        }
        TCSV_FieldCells cells;
        for (uint16_t k = 0; k < n; ++k) {
            uint16_t ch = 0;
            u16(ch);
            cells.Name.append(QChar(ch));
        }
        // The cells join Rows only after this test, so a record that is cut off is dropped whole.
        // The result is still true; the caller learns of the cut from Complete.
        if (!u16(show) || !u16(align) || !u16(width)) {
            Result.Complete = false;
            return true;
        }
        // Unknown codes are accepted: a show code other than '0' means shown, and an alignment
        // other than 'C' or 'R' means left.
        cells.Show = show == u'0' ? QStringLiteral("0") : QStringLiteral("1");
        cells.Align = align == u'C'   ? QStringLiteral("Center")
                      : align == u'R' ? QStringLiteral("Right")
                                      : QStringLiteral("Left");
        cells.Width = QString::number(width);
        Result.Rows.push_back(cells);
    }
    return true;
}
