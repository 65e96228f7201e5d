// Encoding and line-end vocabulary: display names and combo-box indexes of the encodings, the
// line-end code set (three decimal digits: what CR LF, CR and LF become), detection of a file's
// encoding, and the rewriting of line ends in editor text. Detection reads at most the first MiB
// of a file and its verdict never depends on anything behind that sample.
#pragma once

#include "M_Types.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QComboBox;

// The two program-wide switches read by ChangeLineEndCode_Unicode; their users set and clear them.
struct TCharCodesSwitches {
    // On while text from outside the editor is read into a document.
    bool RawTextReading = false;
    // On while the text being inserted is one of the program's own work, common work or memo files.
    bool WorkFileInserting = false;
};
// The one instance of the switches (both false at start).
TCharCodesSwitches& CharCodesSwitches();

// The stored line-end mark that stands for a CR LF pair inside the editor.
inline constexpr char16_t CRLF_MARK = 0x007F;
// Bytes read from the start of a file to judge its encoding.
inline constexpr qint64 CHARCODE_SAMPLE_SIZE = 1048576;

// The encoding of the file; ccNone when it is missing or cannot be read. Never raises.
TCharacterCodeType GetFileCharCode(const QString& FileName);
// The encoding judged from the first bytes of a file (`sample`, at most the first MiB).
TCharacterCodeType GetCharCodeFromSample(QByteArrayView sample);

// The display name of an encoding; "Unicode" for ccUTF16LE_BOM when ShortUnicodeName is set.
void GetCharCodeName(TCharacterCodeType Code, bool ShortUnicodeName, QString& Name);
// The encoding whose display name is exactly Name; ccNone for any other text.
TCharacterCodeType GetCharCodeFrom(const QString& Name);
// The encoding at a character-code combo-box index; ccShift_JIS for an index outside the list.
TCharacterCodeType GetCharCodeFromIndex(int32_t Index, bool HasAutoItem);
// The combo-box index of an encoding (ccNone and ccBinary give Shift_JIS's index).
int32_t GetCharCodeIndex(TCharacterCodeType Code, bool HasAutoItem);
// The display name of a line-end kind ("自動", "CRLF", "CR", "LF", else empty).
void GetLineEndCodeTypeName(TLineEndCodeType LineEnd, QString& Name);

// The default line end of an encoding.
TLineEndCodeType GetLineEndCodeTypeFrom(TCharacterCodeType Code);
// The characters of the default line end of an encoding.
void GetLineEndCodeStrFrom(TCharacterCodeType Code, QString& LineEnd);

// -10 gives 111, -1 gives 123, any other set is returned unchanged.
int32_t ModifyLineEndCodeSet(int32_t Set);
// The set of three line-end orders.
int32_t GetLineEndCodeSet(int32_t CRLFOrder, int32_t CROrder, int32_t LFOrder);
// The order (digit) of a line-end kind: leAuto 0, leCRLF 1, leCR 2, leLF 3.
int32_t GetLineEndCodeOrder(TLineEndCodeType LineEnd);
// The digit of the normalised set for one kind of line end (leCRLF, leCR or leLF).
int32_t GetLineEndCodeOrder(int32_t Set, TLineEndCodeType Kind);
// The line-end kind of an order 0-3.
TLineEndCodeType GetLineEndCodeTypeFromOrder(int32_t Order);
// The line-end kind of an order, leAuto resolved to the default line end of Code.
TLineEndCodeType GetLineEndCodeTypeFromOrder(TCharacterCodeType Code, int32_t Order);
// What one kind of line end becomes under a set (may be leAuto).
TLineEndCodeType GetLineEndCodeTypeFrom(int32_t Set, TLineEndCodeType Kind);
// What one kind of line end becomes under a set, leAuto resolved to the default of Code.
TLineEndCodeType GetLineEndCodeTypeFrom(TCharacterCodeType Code, int32_t Set, TLineEndCodeType Kind);
// The set whose digits are the orders of the three kinds.
int32_t GetLineEndCodeSetFrom(TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType);
// The set turning every line end into the kind of a stored line-end character; else Set.
int32_t GetLineEndCodeSetFrom(char16_t LineEndChar, int32_t Set);
// The set that keeps CR LF, turns the code's default line end into CR LF and keeps the third kind.
int32_t GetLineEndCodeSet_Current(TCharacterCodeType Code);
// The line end written between the rows of a box selection.
TLineEndCodeType GetLineEndCodeType_Box(char16_t LineEndChar, TCharacterCodeType Code, int32_t Choice);

// The work-file encoding of the work-code choice at Index (0 automatic, 1 Shift_JIS, 3 UTF-8).
TCharacterCodeType GetWorkFileCharCodeFromIndex(TCharacterCodeType FileCode, int32_t Index, bool PreferUTF8);
// The same for the combo box's selection; an automatic item is relabelled "自動 → " + the result.
TCharacterCodeType GetWorkFileCharCode(QComboBox* ComboBox, TCharacterCodeType FileCode, bool PreferUTF8);
// The work-file encoding of an index without the automatic rule.
TCharacterCodeType GetWorkFileCharCodeFrom(int32_t Index);

// Dest is Src with its line ends from the 1-based StartIndex on rewritten to the given kinds.
void ChangeLineEndCode_Unicode(QStringView Src, int32_t StartIndex, TLineEndCodeType CRLFType,
                               TLineEndCodeType CRType, TLineEndCodeType LFType, QString& Dest);
