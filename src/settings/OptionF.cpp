/*
 * Carries the options of an editor window between the registry, option files, the dialog's
 * controls and a live editor. Four blocks share the work: F takes what the registry holds, Cur is
 * the block in force, Temp is the dialog's editable copy of Cur, and Pre remembers values from
 * before a change. ReadSpecialOption and SetCurrentOptionFrom fill Cur, ShowOptionItems copies it
 * to Temp, SetCurrentValues brings Temp back, and ApplyOptionsA writes Cur into an editor.
 * ShowModalOptions runs FormShow, the modal loop and FormClose in that order; Execute has to
 * follow while OptionResult still holds the answer. Values are held by table position in memory
 * but stored by name, and words of the added colour groups travel through the registry keys
 * "Current" and "Temp".
 */
#include "OptionF.h"

#include "foundation/NumberedNames.h"
#include "CommonOptionF.h"
#include "OptionF_Colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QSaveFile>
#include <QShortcut>
#include <QThread>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <tuple>

#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors_ListInfo.h"
#include "editor/store/Editors_Redo.h"
#include "editor/view/Editors_Accent.h"
#include "editor/view/Editors_CSV.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Select.h"
#include "editor/editing/Editors_SmallEdits.h"
#include "foundation/M_CharSetOpe.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_PageCtrls.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/BinaryIO.h"
#include "platform/Exceptions.h"
#include "platform/FontNames.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "foundation/CommonOptionDatas.h"
#include "Ext_OptionF.h"
#include "foundation/DataFolderNames.h"

namespace {

// Section of an option file for the plain values. WriteSpecialOption erases it before writing,
// while WriteSpecialOptionC changes a few of its values in place.
const QString kInfo = QStringLiteral("OptionInfo");
// Section for the colour classes and the added groups with their words.
const QString kColor = QStringLiteral("OptionColor");
// Rows of the colour list without added groups (separators included), and its separator rows.
constexpr int32_t kFontCheckListCount = 31;
// Class numbers skip these two rows, so class 10 is on row 10, class 11 on row 12 and class 28 on
// row 29. Added groups begin at row 31, which is class 29; from there on row = class + 2.
constexpr int32_t kSeparatorA = 11, kSeparatorB = 30;
// A document line never exceeds this many characters.
constexpr int32_t kLineLengthMax = 524288;

// The option sets of the editor control that the Booleans switch on; kOther for the values that go
// elsewhere.
enum TBoolTarget : uint8_t { kEdit, kSymbol, kShow, kWindow, kCursor, kFile, kOther };
// Ties a stored Boolean to the option set and the set member it switches, so that ApplyOptionsA
// and SetCurrentOptionFrom can walk one table in opposite directions.
struct TBoolKey {
    const char* Name;
    // 1 or 0; NamesOf copies it into the key list, from which TWindowOptionValues takes its
    // starting value.
    int32_t Default;
    TBoolTarget Target;
    // Enumerator within the set chosen by Target, cast back to that set's own type at use. It is a
    // filler 0 for kOther, whose options are read and written by name instead.
    uint8_t Member;
};

// The position of an entry is its index in TWindowOptionValues::Bools, because OptionBoolKeys is
// built from this table in the same order. Files and registry go by name, so a new entry may stand
// anywhere, but renaming one makes its stored value unreachable and the default takes over.
const std::vector<TBoolKey>& BoolTable() {
    static const std::vector<TBoolKey> keys{
        {"ShowHScale", 1, kOther, 0},
        {"ShowVScale", 1, kOther, 0},
        {"SameScaleScrollBar", 0, kOther, 0},
        {"DeleteOnlySpaceTabLineByReturn", 1, kEdit, eoDeleteOnlySpaceTabLineByReturn},
        {"FillTabs", 0, kEdit, eoFillTabs},
        {"SubstituteSpaceForTab", 0, kEdit, eoSubstituteSpaceForTab},
        {"DeleteLineEndSpace", 1, kEdit, eoDeleteLineEndSpace},
        {"DeleteLastEmptyLines", 1, kEdit, eoDeleteLastEmptyLines},
        {"SaveSelectBlock", 0, kEdit, eoSaveSelectBlock},
        {"ReplaceSelect", 1, kEdit, eoReplaceSelect},
        {"CanDeleteLineEndByBackSpace", 0, kEdit, eoCanDeleteLineEndByBackSpace},
        {"DoubleClickSelect", 1, kEdit, eoDoubleClickSelect},
        {"TripleClickSelect", 1, kEdit, eoTripleClickSelect},
        {"ScrollVScaleNotText", 1, kEdit, eoScrollVScaleNotText},
        {"SelectLineSpace", 1, kEdit, eoSelectLineSpace},
        {"AllWord", 0, kEdit, eoAllWord},
        {"NoAllHalf", 0, kEdit, eoNoAllHalf},
        {"NoAll", 0, kEdit, eoNoAll},
        {"NoLargeSmall", 1, kEdit, eoNoLargeSmall},
        {"NoNumAlpha", 1, kEdit, eoNoNumAlpha},
        {"ReturnSymbol", 1, kSymbol, soReturn},
        {"ReturnSymbol_CR", 1, kSymbol, soReturn_CR},
        {"ReturnSymbol_LF", 1, kSymbol, soReturn_LF},
        {"SameFigure_CR", 0, kSymbol, soSameFigure_CR},
        {"SameFigure_LF", 0, kSymbol, soSameFigure_LF},
        {"EOFSymbol", 1, kSymbol, soEOF},
        {"SpaceSymbol", 0, kSymbol, soSpace},
        {"WideSpaceSymbol", 0, kSymbol, soWideSpace},
        {"BoxSpace", 0, kSymbol, soBoxSpace},
        {"BoxWideSpace", 0, kSymbol, soBoxWideSpace},
        {"TabSymbol", 1, kSymbol, soTab},
        {"WordWrapReturnLine", 0, kShow, soWordWrapReturnLine},
        {"PageLine", 0, kShow, soPageLine},
        {"EOFLine", 1, kShow, soEOFLine},
        {"TabStopLine", 0, kShow, soTabStopLine},
        {"LeftMarginLine", 0, kShow, soLeftMarginLine},
        {"WordWrapLengthLine", 1, kShow, soWordWrapLengthLine},
        {"HorzLineCursor", 1, kShow, soHorzLineCursor},
        {"VScaleHorzLineCursor", 0, kShow, soVScaleHorzLineCursor},
        {"WordWrapHorzLineCursor", 0, kShow, soWordWrapHorzLineCursor},
        {"VertLineCursor", 1, kShow, soVertLineCursor},
        {"LineInWordWrap", 1, kShow, soLineInWordWrap},
        {"HorzRuledLine", 0, kShow, soHorzRuledLine},
        {"VertRuledLine", 0, kShow, soVertRuledLine},
        {"SameCharWidth", 1, kShow, soSameCharWidth},
        {"Prohibit", 1, kShow, soProhibit},
        {"ReturnProhibit", 1, kShow, soReturnProhibit},
        {"WordWrapProhibit", 1, kShow, soWordWrapProhibit},
        {"InWordWrapLineProhibit", 0, kShow, soInWordWrapLineProhibit},
        {"InWordWrapLineProhibit_Tab", 0, kShow, soInWordWrapLineProhibit_Tab},
        {"ShowAllTabWidth", 0, kShow, soShowAllTabWidth},
        {"Proportional", 1, kShow, soProportional},
        {"WordWrap", 0, kShow, soWordWrap},
        {"QuickWordWrap", 1, kOther, 0},
        {"WordWrap_WindowWidth", 0, kShow, soWordWrap_WindowWidth},
        {"MultiColumn", 0, kOther, 0},
        {"Scale3D", 1, kWindow, woScale3D},
        {"ScaleBorder", 0, kWindow, woScaleBorder},
        {"VScaleSameColor", 0, kWindow, woVScaleSameColor},
        {"TextWindowSameColor", 0, kWindow, woTextWindowSameColor},
        {"TextWindowLineSpaceColor", 0, kWindow, woTextWindowLineSpaceColor},
        {"TextWindowLineEndColor", 0, kWindow, woTextWindowLineEndColor},
        {"HScaleFromZero", 0, kWindow, woHScaleFromZero},
        {"HScaleWordWrap", 0, kWindow, woHScaleWordWrap},
        {"VScaleFromZero", 0, kWindow, woVScaleFromZero},
        {"PageFromZero", 0, kWindow, woPageFromZero},
        {"IsVScaleMinFigure", 1, kWindow, woVScaleMinFigure},
        {"EditVScaleChange", 1, kWindow, woEditVScaleChange},
        {"EditVScaleNumLineChange", 1, kWindow, woEditVScaleNumLineChange},
        {"OnlyReturnLineNum", 1, kWindow, woOnlyReturnLineNum},
        {"VScaleShowEndFigure", 1, kWindow, woVScaleShowEndFigure},
        {"VScaleThousand", 1, kWindow, woVScaleThousand},
        {"VScaleRuledLine", 0, kWindow, woVScaleRuledLine},
        {"VScaleRuledLine_Return", 0, kWindow, woVScaleRuledLine_Return},
        {"VScaleRuledLine_Page", 0, kWindow, woVScaleRuledLine_Page},
        {"VScaleRuledLine_EOF", 1, kWindow, woVScaleRuledLine_EOF},
        {"PageVScale", 0, kWindow, woPageVScale},
        {"UseMinchoScale", 0, kWindow, woUseMinchoScale},
        {"FreeCursor_Horz", 1, kCursor, coFreeCursor_Horz},
        {"FreeCursor_Vert", 1, kCursor, coFreeCursor_Vert},
        {"FixedVerticalMoving", 1, kCursor, coFixedVerticalMoving},
        {"InsertReturn", 0, kCursor, coInsertReturn},
        {"AutoIndent", 1, kCursor, coAutoIndent},
        {"AutoIndentWideSpace", 1, kCursor, coAutoIndentWideSpace},
        {"AutoReturn", 0, kCursor, coAutoReturn},
        {"FixedPosCursor", 0, kCursor, coFixedPosCursor},
        {"SelectBackwardCursor", 1, kCursor, coSelectBackwardCursor},
        {"PasteBackwardCursor", 0, kCursor, coPasteBackwardCursor},
        {"LeftCursorOnHalfCharWidth", 0, kCursor, coLeftCursorOnHalfCharWidth},
        {"CtrlKeyUpDown", 1, kCursor, coCtrlKeyUpDown},
        {"ShowPosCenterLine", 1, kCursor, coShowPosCenterLine},
        {"DoNotInputTab", 1, kCursor, coDoNotInputTab},
        {"OverLineEndAtUndo", 0, kCursor, coOverLineEndAtUndo},
        {"AlwaysShowCursor", 0, kCursor, coAlwaysShow},
        {"EncodeUTF8", 0, kFile, foEncodeUTF8},
        {"CutLineEndSpace", 0, kFile, foCutLineEndSpace},
        {"CutFileEndSpaceLine", 0, kFile, foCutFileEndSpaceLine},
        {"CutOnlyEOFLine", 0, kFile, foCutOnlyEOFLine},
        {"SaveOneFile", 0, kFile, foSaveOneFile},
        {"UseAccent", 0, kOther, 0},
        {"UseAccent_Add", 0, kOther, 0},
        {"CanDrawSearchedWord", 1, kOther, 0},
    };
    return keys;
}

// The colours with the control's setter and getter of each, in the order of the file.
struct TColorKey {
    // Used both as the value name in the registry and as the key in an option file.
    const char* Name;
    TColor Default;
    // Member pointers let ApplyOptionsA write, and SetCurrentOptionFrom read, the whole colour
    // array in one loop over the table.
    void (TEditors::*Set)(TColor);
    TColor (TEditors::*Get)() const;
};
// Stringizes the name and pastes it behind Set and Get, so an entry compiles only when TEditors
// has both functions under exactly that name. A rename in TEditors therefore also changes the
// stored name unless the table entry is split up.
#define MRZA_COLOR_KEY(Name, Default)                                                                        \
    { #Name, Default, &TEditors::Set##Name, &TEditors::Get##Name }
// Positions here are positions in TWindowOptionValues::Colors. The values are stored as int32_t,
// which turns a colour with the top byte set into a negative number: 0xFF000005 is kept as
// -16777211, and Color() casts it back to the same 32 bits.
const std::vector<TColorKey>& ColorTable() {
    static const std::vector<TColorKey> keys{
        MRZA_COLOR_KEY(TextWindowColor, 0xFF000005u),
        MRZA_COLOR_KEY(HScaleColor, 0xFF00000Fu),
        MRZA_COLOR_KEY(HScaleColor2, 0xFF000010u),
        MRZA_COLOR_KEY(VScaleColor, 0xFF00000Fu),
        MRZA_COLOR_KEY(VScaleRuledLineColor, 0x00C0C0C0u),
        MRZA_COLOR_KEY(VScaleRuledLine_ReturnColor, 0x00000000u),
        MRZA_COLOR_KEY(VScaleRuledLine_PageColor, 0x00000080u),
        MRZA_COLOR_KEY(VScaleRuledLine_EOFColor, 0x00008000u),
        MRZA_COLOR_KEY(CornerColor, 0xFF00000Fu),
        MRZA_COLOR_KEY(HScaleLineColor, 0xFF000012u),
        MRZA_COLOR_KEY(HScaleFontColor, 0xFF000012u),
        MRZA_COLOR_KEY(HScaleFocusColor, 0xFF00000Du),
        MRZA_COLOR_KEY(ScaleBorderColor, 0xFF000012u),
        MRZA_COLOR_KEY(EOFColor, 0x00008000u),
        MRZA_COLOR_KEY(ReturnColor, 0x00008000u),
        MRZA_COLOR_KEY(ReturnColor_CR, 0x00000080u),
        MRZA_COLOR_KEY(ReturnColor_LF, 0x00FF0000u),
        MRZA_COLOR_KEY(TabColor, 0x00008000u),
        MRZA_COLOR_KEY(SpaceColor, 0x00008000u),
        MRZA_COLOR_KEY(WideSpaceColor, 0x00008000u),
        MRZA_COLOR_KEY(FocusLineCursorBkColor, 0x00FFFF00u),
        MRZA_COLOR_KEY(FocusLineCursorFgColor, 0x00FFFF00u),
        MRZA_COLOR_KEY(NonFocusLineCursorBkColor, 0x0000FFFFu),
        MRZA_COLOR_KEY(NonFocusLineCursorFgColor, 0x0000FFFFu),
        MRZA_COLOR_KEY(LeftMarginLineColor, 0xFF00000Fu),
        MRZA_COLOR_KEY(WordWrapLengthLineColor, 0xFF00000Fu),
        MRZA_COLOR_KEY(HorzRuledLineColor, 0xFF00000Fu),
        MRZA_COLOR_KEY(VertRuledLineColor, 0xFF00000Fu),
        MRZA_COLOR_KEY(WordWrapReturnLineColor, 0x00C0C0C0u),
        MRZA_COLOR_KEY(PageLineColor, 0x00000080u),
        MRZA_COLOR_KEY(EOFLineColor, 0x00008000u),
        MRZA_COLOR_KEY(TabStopLineColor, 0x0000FFFFu),
        MRZA_COLOR_KEY(ActiveSignColor, 0x000080FFu),
    };
    return keys;
}
#undef MRZA_COLOR_KEY

// Works for both tables because each entry has a Name and a Default that converts to int32_t.
// Order is kept, which is what makes an index into the key list valid for the table too.
std::vector<TOptionKey> NamesOf(const auto& Table) {
    std::vector<TOptionKey> keys;
    for (const auto& k : Table)
        keys.push_back({k.Name, int32_t(k.Default)});
    return keys;
}

// Linear, case-sensitive search by name. The named accessors Bool, SetBool, Color, SetColor, Int
// and SetInt go through it, so their cost grows with the table; loops over a whole block use the
// index directly.
int32_t IndexOf(const std::vector<TOptionKey>& Keys, const char* Name) {
    for (size_t i = 0; i < Keys.size(); ++i)
        if (std::strcmp(Keys[i].Name, Name) == 0) return int32_t(i);
    // A misspelled name cannot be caught by the compiler. It ends here as an exception instead of
    // touching a wrong element.
    throw std::out_of_range(std::string("no option key ") + Name);
}

// Takes UTF-16 units, so each code gives exactly one QChar and a character beyond U+FFFF would
// have to be given as its two surrogates.
QString FromCodes(std::initializer_list<char16_t> Codes) {
    QString s;
    for (char16_t c : Codes)
        s.append(QChar(c));
    return s;
}

// Numbered key of the colour section: Key("FontColors", 12) gives "FontColors12".
QString Key(const char* Prefix, int32_t N) {
    return QString::fromLatin1(Prefix) + QString::number(N);
}

} // namespace

// Built on the first call and kept for the rest of the run; callers may hold the reference.
const std::vector<TOptionKey>& OptionBoolKeys() {
    static const std::vector<TOptionKey> keys = NamesOf(BoolTable());
    return keys;
}

// Same order as ColorTable, with the defaults turned into signed numbers for storage.
const std::vector<TOptionKey>& OptionColorKeys() {
    static const std::vector<TOptionKey> keys = NamesOf(ColorTable());
    return keys;
}

// Positions here are positions in TWindowOptionValues::Ints. An option file takes the whole list.
// The registry lists kOtherIntsA and kOtherIntsB leave out WordWrapLength and WordWrapLength_Win,
// so a new number that shall reach the registry must be added to one of those as well.
const std::vector<TOptionKey>& OptionIntKeys() {
    static const std::vector<TOptionKey> keys{
        {"UseCharSet", 1},
        {"HScrollBar", 0},
        {"VScrollBar", 0},
        {"WorkFileCharCodeType", 0},
        {"HScrollType", 2},
        {"HScrollNum", 10},
        {"SpaceCharMethod", 0},
        {"LineSpace", 0},
        {"CharSpace", 0},
        {"PageLines", 25},
        {"CtrlKeyUpDownLine", 2},
        {"KeyPaintLineNum", 1},
        {"LeftMargin", 4},
        {"TopMargin", 4},
        {"VScaleMinFigure", 3},
        {"WordWrapLength", 80},
        {"WordWrapLength_Fix", 80},
        {"WordWrapLength_Win", 80},
        {"LineLength", kLineLengthMax},
        {"StrMassLength", 2048},
        {"SaveFileSize", 2048},
        {"WorkFileSize", 2048},
        {"AccentRangeSize", 128},
        {"FontSize", 12},
        {"SpaceTabChange", 0},
        {"SpaceTabChangePos", 3},
        {"CursorHorzLineType", 1},
        {"CursorHorzLineSpace", 2},
        {"HorzRuledLineNum", 1},
        {"VertRuledLineNum", 2},
        {"CharHorzPosType", 1},
        {"CharVertPosType", 1},
        {"CharVertSpace", 0},
        {"InputMode", 2},
        {"BoxSelectSide", 0},
        {"ActiveSignPos", 0},
        {"ActiveSignThickness", 1},
    };
    return keys;
}

// Starting value of LineTopProhibit and the fallback when neither registry nor option file has the
// string. A stored empty string is not replaced by it, since StringOf counts an empty string as
// present.
QString DefaultLineTopProhibit() {
    return FromCodes({0x0021, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0xFFE0,
                      0x00B0, 0x2019, 0x201D, 0x2030, 0x2032, 0x2033, 0x2103, 0x3001, 0x3002, 0x3005, 0x3009,
                      0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x309B, 0x309C, 0x309D, 0x309E, 0x30FB, 0x30FD,
                      0x30FE, 0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D,
                      0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF9E, 0xFF9F, 0xFFE0});
}

// Counterpart for LineEndProhibit, with the same use as starting value and fallback.
QString DefaultLineEndProhibit() {
    return FromCodes({0x0024, 0x0028, 0x005B, 0x005C, 0x007B, 0xFFE1, 0x005C, 0x2018,
                      0x201C, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0xFF04,
                      0xFF08, 0xFF3B, 0xFF5B, 0xFF62, 0xFFE1, 0xFFE5});
}

// Gives a complete factory block, so a reader that finds only part of the values still ends with a
// usable one. The readers also build a second block of this kind just to take defaults from it.
TWindowOptionValues::TWindowOptionValues() {
    // Pushing in key order is what ties Bools[i] to OptionBoolKeys()[i]; Colors and Ints follow
    // the same rule.
    for (const TOptionKey& k : OptionBoolKeys())
        Bools.push_back(uint8_t(k.Default));
    for (const TOptionKey& k : OptionColorKeys())
        Colors.push_back(k.Default);
    for (const TOptionKey& k : OptionIntKeys())
        Ints.push_back(k.Default);
    LineTopProhibit = DefaultLineTopProhibit();
    LineEndProhibit = DefaultLineEndProhibit();
    for (int32_t i = 0; i < kAccentClassCount; ++i) {
        const TAccentDefault d = AccentClassDefault(i);
        // The classes up to the search hits are used; the character classes are not.
        FontsChecked.push_back(i < 11 ? 1 : 0);
        // The current and the changed colours start equal. They part once a class gets its own
        // colours, and the changed ones are what SetFontsCheckListBox_Defined shows for a class
        // that is switched off.
        FontColors.push_back(int32_t(d.FontColor));
        BackColors.push_back(int32_t(d.BackColor));
        SearchStyles.push_back(d.Style);
        ChangedFontColors.push_back(int32_t(d.FontColor));
        ChangedBackColors.push_back(int32_t(d.BackColor));
        ChangedSearchStyles.push_back(d.Style);
        // Three bits say which parts follow the class default: 1 the text colour, 2 the
        // background, 4 the style. 7 means that the class takes nothing from the stored colours
        // yet.
        DefaultStates.push_back(7);
    }
}

// Throws std::out_of_range for a name missing from the table, as do the other named accessors.
bool TWindowOptionValues::Bool(const char* Name) const {
    return Bools[size_t(IndexOf(OptionBoolKeys(), Name))] != 0;
}
void TWindowOptionValues::SetBool(const char* Name, bool Value) {
    Bools[size_t(IndexOf(OptionBoolKeys(), Name))] = Value ? 1 : 0;
}
// Undoes the signed storage, so the caller sees the colour with its top byte intact.
uint32_t TWindowOptionValues::Color(const char* Name) const {
    return uint32_t(Colors[size_t(IndexOf(OptionColorKeys(), Name))]);
}
void TWindowOptionValues::SetColor(const char* Name, uint32_t Value) {
    Colors[size_t(IndexOf(OptionColorKeys(), Name))] = int32_t(Value);
}
int32_t TWindowOptionValues::Int(const char* Name) const {
    return Ints[size_t(IndexOf(OptionIntKeys(), Name))];
}
// Stores the number as given. Narrowing to the width of the editor's field is the caller's part,
// done by FitOptionWidth when values come from outside.
void TWindowOptionValues::SetInt(const char* Name, int32_t Value) {
    Ints[size_t(IndexOf(OptionIntKeys(), Name))] = Value;
}

// One instance for the whole program, created on first use. It links the dialogs with each other:
// the open forms, the answer of the confirmation dialog and the flags for the changed colours all
// live here.
TOptionDatas& OptionDatas() {
    static TOptionDatas datas;
    return datas;
}

// ---------------------------------------------------------------- the registry layout

namespace {

// The registry name of a Boolean option: the option's name, but "LimitLine" for WordWrapLengthLine.
QString BoolRegName(const char* Name) {
    // Reading and writing both pass through this mapping, which keeps them in step. Option files
    // do not use it and keep the plain name, so the same option has two stored names.
    return std::strcmp(Name, "WordWrapLengthLine") == 0 ? QStringLiteral("LimitLine")
                                                        : QString::fromLatin1(Name);
}

// The numbers of the sub-key "Other" before and after the window-name values, in the order stored.
const char* const kOtherIntsA[] = {"UseCharSet",           "HScrollBar",  "VScrollBar",
                                   "WorkFileCharCodeType", "HScrollType", "HScrollNum"};
// RegisRead_Other and RegisWrite_Other walk the same list, so a name added here is both read and
// written. The wrap length for the current layout and the one for the window's width are absent;
// of the three wrap lengths the registry keeps the fixed one.
const char* const kOtherIntsB[] = {
    "SpaceCharMethod",  "LineSpace",        "CharSpace",         "PageLines",          "CtrlKeyUpDownLine",
    "KeyPaintLineNum",  "LeftMargin",       "TopMargin",         "VScaleMinFigure",    "WordWrapLength_Fix",
    "LineLength",       "StrMassLength",    "SaveFileSize",      "WorkFileSize",       "AccentRangeSize",
    "FontSize",         "SpaceTabChange",   "SpaceTabChangePos", "CursorHorzLineType", "CursorHorzLineSpace",
    "HorzRuledLineNum", "VertRuledLineNum", "CharHorzPosType",   "CharVertPosType",    "CharVertSpace",
    "InputMode",        "BoxSelectSide",    "ActiveSignPos",     "ActiveSignThickness"};
// The Booleans "Other" repeats from "Bool" (written only).
const char* const kOtherBools[] = {"Prohibit",
                                   "ReturnProhibit",
                                   "WordWrapProhibit",
                                   "InWordWrapLineProhibit",
                                   "InWordWrapLineProhibit_Tab",
                                   "ShowAllTabWidth"};

// The names of the built-in colour classes, in class order.
const char* const kClassNames[kAccentClassCount] = {"Text",
                                                    "ControlCode0",
                                                    "ControlCode1",
                                                    "BookMarkText",
                                                    "VScaleFont",
                                                    "VScaleFocusFont",
                                                    "VScaleEditedFont",
                                                    "VScaleEditedFocusFont",
                                                    "SelectText",
                                                    "SearchText",
                                                    "FindText",
                                                    "Hankaku",
                                                    "LargeAlphabet_1",
                                                    "SmallAlphabet_1",
                                                    "ArabicNumeral_1",
                                                    "Symbol_1",
                                                    "KATAKANA_1",
                                                    "Zenkaku",
                                                    "LargeAlphabet_2",
                                                    "SmallAlphabet_2",
                                                    "ArabicNumeral_2",
                                                    "Symbol_2",
                                                    "KANJI",
                                                    "HIRAGANA",
                                                    "KATAKANA_2",
                                                    "LargeGreek",
                                                    "SmallGreek",
                                                    "LargeRomanNumeral",
                                                    "SmallRomanNumeral"};

// The values of a key read at once, by name.
using TStoredValues = QHash<QString, plat::RegValue>;
// Fetches the key once and answers later lookups from memory. The hash compares names
// case-sensitively, so the spelling used for reading has to match the stored one exactly.
TStoredValues ReadAll(const QString& Path) {
    TStoredValues stored;
    for (auto& [name, value] : plat::Registry::ReadValues(Path))
        stored.insert(name, std::move(value));
    return stored;
}
// The integer value Name, or Default when it is missing or of another kind.
int32_t IntOf(const TStoredValues& Stored, const QString& Name, int32_t Default) {
    // No conversion between kinds takes place: a text value "5" under this name yields Default,
    // not 5.
    const auto it = Stored.constFind(Name);
    if (it == Stored.cend()) return Default;
    const int32_t* n = std::get_if<int32_t>(&*it);
    return n ? *n : Default;
}
// As IntOf, for text. A stored empty string is a valid value and is returned as such.
QString StringOf(const TStoredValues& Stored, const QString& Name, const QString& Default) {
    const auto it = Stored.constFind(Name);
    if (it == Stored.cend()) return Default;
    const QString* s = std::get_if<QString>(&*it);
    return s ? *s : Default;
}

} // namespace

// The set's raw bits are the stored form of the option.
int32_t GetIntSpacePos(TSpaceTabChangePoss Pos) {
    return Pos.ToRaw();
}
// Keeps the two lowest bits, so no unknown member can get into the set: 7 becomes 3 and 4 becomes
// 0.
TSpaceTabChangePoss GetSpacePos(int32_t Value) {
    return TSpaceTabChangePoss::FromRaw(uint8_t(Value & 3));
}

// Cuts a number from registry or file to the width the option has in the editor, so that the value
// shown in the dialog equals the one applied. For example LineSpace 0x10050 becomes 0x50, that is
// 80, and -1 for HScrollType becomes 255. Names in neither list pass unchanged.
int32_t FitOptionWidth(const char* Name, int32_t Value) {
    static const char* const bytes[] = {"WorkFileCharCodeType", "HScrollType", "SpaceCharMethod",
                                        "SpaceTabChange", "CursorHorzLineType"};
    static const char* const words[] = {
        "LineSpace",       "CharSpace",           "PageLines",          "CtrlKeyUpDownLine",
        "KeyPaintLineNum", "LeftMargin",          "TopMargin",          "VScaleMinFigure",
        "FontSize",        "CursorHorzLineSpace", "HorzRuledLineNum",   "VertRuledLineNum",
        "CharHorzPosType", "CharVertPosType",     "CharVertSpace",      "InputMode",
        "BoxSelectSide",   "ActiveSignPos",       "ActiveSignThickness"};
    for (const char* b : bytes)
        if (std::strcmp(b, Name) == 0) return Value & 0xFF;
    for (const char* w : words)
        if (std::strcmp(w, Name) == 0) return Value & 0xFFFF;
    return Value;
}

// Returns an empty string, never nil, for a number outside the classes, so the result can be
// printed or converted without a test.
const char* AccentClassName(int32_t I) {
    return I >= 0 && I < kAccentClassCount ? kClassNames[I] : "";
}

// Joins the holder's root and Sub into a store path without backslashes at either end. KeyPath of
// an empty string is the root itself, to which GroupKey adds its own separator.
QString TOptionForm::KeyPath(const QString& Sub) const {
    // An empty path is the sign for "no registry"; the reading and writing methods test for it and
    // leave without doing anything.
    if (!AppRegistry()) return {};
    QString path = SelfRegPath + Sub;
    while (path.startsWith(u'\\'))
        path.remove(0, 1);
    while (path.endsWith(u'\\'))
        path.chop(1);
    return path;
}

namespace {
// The store path of a key, created when missing; empty without a registry object.
QString MadeKey(const QString& Path) {
    // Passes the empty path on, so callers need just one test after the call.
    if (Path.isEmpty()) return {};
    // Reading therefore has a side effect: after the first read the key exists, though still
    // without values.
    if (!plat::Registry::KeyExists(Path)) plat::Registry::CreateKey(Path);
    return Path;
}
} // namespace

// Fills F, not Cur. Without a registry F keeps what it held.
void TOptionForm::RegisRead_Bool() {
    const QString path = MadeKey(KeyPath(QStringLiteral("Bool")));
    if (path.isEmpty()) return;
    const TStoredValues stored = ReadAll(path);
    for (size_t i = 0; i < OptionBoolKeys().size(); ++i) {
        const TOptionKey& k = OptionBoolKeys()[i];
        // Any number other than 0 counts as on, and the element is normalised to 1.
        F.Bools[i] = IntOf(stored, BoolRegName(k.Name), k.Default) != 0 ? 1 : 0;
    }
}

// Reads numbers, window-name parts and texts of the key "Other" into F. The order matters for the
// character set, since its name is derived from the number read just before.
void TOptionForm::RegisRead_Other() {
    const QString path = MadeKey(KeyPath(QStringLiteral("Other")));
    if (path.isEmpty()) return;
    const TStoredValues stored = ReadAll(path);
    // Source of the defaults, so a missing value falls back to the factory block and not to what F
    // held before.
    const TWindowOptionValues d;
    // Each number is cut to its option's width on the way in, so a damaged value cannot exceed
    // what the editor's field holds.
    const auto readInt = [&](const char* name) {
        F.SetInt(name, FitOptionWidth(name, IntOf(stored, QString::fromLatin1(name), d.Int(name))));
    };
    for (const char* name : kOtherIntsA)
        readInt(name);
    // The name is derived from the stored number. The "CharSetName" that RegisWrite_Other stores
    // beside it is not read here, so the two cannot disagree after a read.
    GetCharSetNameFrom(GetCharSetIndex(F.Int("UseCharSet")), F.CharSetName);
    F.WindowNames =
        TWindowNames::FromRaw(uint16_t(IntOf(stored, QStringLiteral("WindowNames"), d.WindowNames.ToRaw())));
    // The mask keeps 0 to 65535: 65556 would be read as 20. ReadSpecialOption treats the same
    // field differently and replaces a value out of range by the factory length.
    F.WindowShortFolderNameLen = IntOf(stored, QStringLiteral("WN_ShortFolderNameLen"), 20) & 0xFFFF;
    F.WindowShortFileNameLen = IntOf(stored, QStringLiteral("WN_ShortFileNameLen"), 20) & 0xFFFF;
    F.WindowNameNumberForwardStr =
        StringOf(stored, QStringLiteral("WN_NumberForward"), d.WindowNameNumberForwardStr);
    F.WindowNameNumberBackwardStr =
        StringOf(stored, QStringLiteral("WN_NumberBackward"), d.WindowNameNumberBackwardStr);
    F.WindowNameReadOnlyForwardStr =
        StringOf(stored, QStringLiteral("WN_ReadOnlyForward"), d.WindowNameReadOnlyForwardStr);
    F.WindowNameReadOnlyBackwardStr =
        StringOf(stored, QStringLiteral("WN_ReadOnlyBackward"), d.WindowNameReadOnlyBackwardStr);
    for (const char* name : kOtherIntsB)
        readInt(name);
    // A width of zero or less cannot hold a character. SetCurrentToCommonOptionValues keeps the
    // same rule when it fills F from Cur.
    if (F.Int("WordWrapLength_Fix") <= 0) F.SetInt("WordWrapLength_Fix", 80);
    // The way through the set and back drops everything above the two valid bits.
    F.SetInt("SpaceTabChangePos", GetIntSpacePos(GetSpacePos(F.Int("SpaceTabChangePos"))));
    F.TabString = StringOf(stored, QStringLiteral("TabString"), d.TabString);
    F.LineTopProhibit = StringOf(stored, QStringLiteral("LineTopProhibit"), d.LineTopProhibit);
    F.LineEndProhibit = StringOf(stored, QStringLiteral("LineEndProhibit"), d.LineEndProhibit);
    F.FontName = StringOf(stored, QStringLiteral("FontName"), d.FontName);
}

// Colours are taken as signed 32-bit numbers without any check; each bit pattern is passed on as
// it is.
void TOptionForm::RegisRead_Color() {
    const QString path = MadeKey(KeyPath(QStringLiteral("Color")));
    if (path.isEmpty()) return;
    const TStoredValues stored = ReadAll(path);
    for (size_t i = 0; i < OptionColorKeys().size(); ++i) {
        const TOptionKey& k = OptionColorKeys()[i];
        F.Colors[i] = IntOf(stored, QString::fromLatin1(k.Name), k.Default);
    }
}

namespace {
// One built-in class as FontColorSet\Defined keeps it.
struct TDefinedClass {
    // Whether the class is in use. With it off, ApplyOptionsA takes the defaults whatever the
    // other fields say.
    bool Checked;
    int32_t FontColor, BackColor;
    uint16_t Style;
    // The default bits described at DefaultStates, already cut to 0 to 7.
    uint8_t State;
};
// Value names are the class name with a suffix, such as "TextFontColor". A missing value falls
// back part by part, so a half-filled key still gives a complete class.
TDefinedClass ReadDefinedClass(const TStoredValues& Stored, int32_t I) {
    const QString n = QString::fromLatin1(kClassNames[I]);
    const TAccentDefault d = AccentClassDefault(I);
    // The first eleven classes, 0 to 10, are on by default and the character classes from 11 are
    // off, as in the constructor of TWindowOptionValues.
    return {IntOf(Stored, n + QStringLiteral("Checked"), I < 11 ? 1 : 0) != 0,
            IntOf(Stored, n + QStringLiteral("FontColor"), int32_t(d.FontColor)),
            IntOf(Stored, n + QStringLiteral("BackColor"), int32_t(d.BackColor)),
            uint16_t(IntOf(Stored, n + QStringLiteral("SearchStyle"), d.Style)),
            uint8_t(IntOf(Stored, n + QStringLiteral("DefaultState"), 7) & 7)};
}
// Grows the array to at least N elements with Fill.
template <class T, class V> void AtLeast(std::vector<T>& A, size_t N, V Fill) {
    // Never shrinks, so entries of added groups behind the built-in classes survive a reading of
    // the built-in ones.
    if (A.size() < N) A.resize(N, T(Fill));
}
} // namespace

// Overwrites just the built-in classes of F. The arrays are widened first because the loop writes
// by index.
void TOptionForm::RegisRead_FontColorSet_Defined() {
    const QString path = MadeKey(KeyPath(QStringLiteral("FontColorSet\\Defined")));
    if (path.isEmpty()) return;
    const TStoredValues stored = ReadAll(path);
    const size_t n = size_t(kAccentClassCount);
    AtLeast(F.FontsChecked, n, 0);
    AtLeast(F.FontColors, n, 0);
    AtLeast(F.BackColors, n, 0);
    AtLeast(F.SearchStyles, n, 0);
    AtLeast(F.DefaultStates, n, 7);
    for (int32_t i = 0; i < kAccentClassCount; ++i) {
        const TDefinedClass c = ReadDefinedClass(stored, i);
        const size_t k = size_t(i);
        F.FontsChecked[k] = c.Checked ? 1 : 0;
        F.FontColors[k] = c.FontColor;
        F.BackColors[k] = c.BackColor;
        F.SearchStyles[k] = c.Style;
        F.DefaultStates[k] = c.State;
    }
}

// Reads the same key as the method above, but into the colour page's working arrays and the check
// marks of the colour list. Neither F nor Cur changes; the values reach Cur when SetCurrentValues
// collects the page.
void TOptionForm::RegisRead_FontColorSet_Defined_ToCurrent() {
    const QString path = MadeKey(KeyPath(QStringLiteral("FontColorSet\\Defined")));
    if (path.isEmpty()) return;
    const TStoredValues stored = ReadAll(path);
    const size_t n = size_t(kAccentClassCount);
    AtLeast(FontColors, n, 0);
    AtLeast(BackColors, n, 0);
    AtLeast(SearchStyles, n, 0);
    AtLeast(DefaultStates, n, 7);
    for (int32_t i = 0; i < kAccentClassCount; ++i) {
        const TDefinedClass c = ReadDefinedClass(stored, i);
        const size_t k = size_t(i);
        // List row and class number differ from class 11 on, because of the separator, so the
        // check mark goes through ClassRow while the arrays use the class number.
        const size_t row = size_t(ClassRow(i));
        if (row < FontCheckList.size()) FontCheckList[row].Checked = c.Checked;
        FontColors[k] = c.FontColor;
        BackColors[k] = c.BackColor;
        SearchStyles[k] = c.Style;
        DefaultStates[k] = c.State;
    }
}

// Stores the general part of Cur. The colour classes, the prohibited characters and the apply
// settings have their own call, RegisWriteA.
void TOptionForm::RegisWrite() {
    ReportErrors("OptionF", "RegisWrite", this, [&] {
        RegisWrite_Bool();
        RegisWrite_Other();
        RegisWrite_Color();
    });
}

// Writes from Cur, whereas RegisRead_Bool fills F. What was written shows up in F at the next
// RegisRead.
void TOptionForm::RegisWrite_Bool() {
    const QString path = KeyPath(QStringLiteral("Bool"));
    if (path.isEmpty()) return;
    std::vector<std::pair<QString, plat::RegValue>> values;
    for (size_t i = 0; i < OptionBoolKeys().size(); ++i)
        values.emplace_back(BoolRegName(OptionBoolKeys()[i].Name), int32_t(Cur.Bools[i] ? 1 : 0));
    // The values are collected first and handed over in one call rather than one by one.
    plat::Registry::ReplaceValues(path, values);
}

// Mirrors RegisRead_Other value by value, and adds two things that method does not read: the name
// of the character set and the repeated Booleans.
void TOptionForm::RegisWrite_Other() {
    const QString path = KeyPath(QStringLiteral("Other"));
    if (path.isEmpty()) return;
    std::vector<std::pair<QString, plat::RegValue>> values;
    const auto number = [&](const char* name) {
        values.emplace_back(QString::fromLatin1(name), Cur.Int(name));
    };
    for (const char* name : kOtherIntsA)
        number(name);
    values.emplace_back(QStringLiteral("WindowNames"), int32_t(Cur.WindowNames.ToRaw()));
    values.emplace_back(QStringLiteral("WN_ShortFolderNameLen"), Cur.WindowShortFolderNameLen);
    values.emplace_back(QStringLiteral("WN_ShortFileNameLen"), Cur.WindowShortFileNameLen);
    values.emplace_back(QStringLiteral("WN_NumberForward"), Cur.WindowNameNumberForwardStr);
    values.emplace_back(QStringLiteral("WN_NumberBackward"), Cur.WindowNameNumberBackwardStr);
    values.emplace_back(QStringLiteral("WN_ReadOnlyForward"), Cur.WindowNameReadOnlyForwardStr);
    values.emplace_back(QStringLiteral("WN_ReadOnlyBackward"), Cur.WindowNameReadOnlyBackwardStr);
    for (const char* name : kOtherIntsB)
        number(name);
    values.emplace_back(QStringLiteral("TabString"), Cur.TabString);
    values.emplace_back(QStringLiteral("LineTopProhibit"), Cur.LineTopProhibit);
    values.emplace_back(QStringLiteral("LineEndProhibit"), Cur.LineEndProhibit);
    values.emplace_back(QStringLiteral("FontName"), Cur.FontName);
    // Worked out from the number at the time of writing, so a stale Cur.CharSetName cannot be
    // stored.
    QString charSet;
    GetCharSetNameFrom(GetCharSetIndex(Cur.Int("UseCharSet")), charSet);
    values.emplace_back(QStringLiteral("CharSetName"), charSet);
    for (const char* name : kOtherBools)
        values.emplace_back(QString::fromLatin1(name), int32_t(Cur.Bool(name) ? 1 : 0));
    plat::Registry::ReplaceValues(path, values);
}

// Needs Cur.Colors to be as long as the key list; the constructor of the block ensures that and
// the readers write by index without resizing.
void TOptionForm::RegisWrite_Color() {
    const QString path = KeyPath(QStringLiteral("Color"));
    if (path.isEmpty()) return;
    std::vector<std::pair<QString, plat::RegValue>> values;
    for (size_t i = 0; i < OptionColorKeys().size(); ++i)
        values.emplace_back(QString::fromLatin1(OptionColorKeys()[i].Name), Cur.Colors[i]);
    plat::Registry::ReplaceValues(path, values);
}

// Stores the built-in classes of Cur. Added groups are not part of this key; their words are kept
// under "Current" and "Temp".
void TOptionForm::RegisWrite_FontColorSet_Defined() {
    const QString path = KeyPath(QStringLiteral("FontColorSet\\Defined"));
    const size_t n = size_t(kAccentClassCount);
    // The loop below indexes five arrays without further tests, so one array shorter than the
    // built-in classes stops the whole write and the stored values stay.
    if (path.isEmpty() || Cur.FontsChecked.size() < n || Cur.FontColors.size() < n ||
        Cur.BackColors.size() < n || Cur.SearchStyles.size() < n || Cur.DefaultStates.size() < n)
        return;
    std::vector<std::pair<QString, plat::RegValue>> values;
    for (int32_t i = 0; i < kAccentClassCount; ++i) {
        const QString name = QString::fromLatin1(kClassNames[i]);
        const size_t k = size_t(i);
        values.emplace_back(name + QStringLiteral("Checked"), int32_t(Cur.FontsChecked[k] ? 1 : 0));
        values.emplace_back(name + QStringLiteral("FontColor"), Cur.FontColors[k]);
        values.emplace_back(name + QStringLiteral("BackColor"), Cur.BackColors[k]);
        values.emplace_back(name + QStringLiteral("SearchStyle"), int32_t(Cur.SearchStyles[k]));
        values.emplace_back(name + QStringLiteral("DefaultState"), int32_t(Cur.DefaultStates[k]));
    }
    plat::Registry::ReplaceValues(path, values);
}

// ---------------------------------------------------------------- the holder and its dialog

namespace {
// Set from outside and not owned here. It may be nil, so code that needs windows or work files has
// to test it first; without a host the dialog still opens but applies to no window.
TOptionHost* gOptionHost = nullptr;
// Indexed by TOptionShowType, so the order must follow that enumeration. The texts name the stored
// position and size, one per way of opening the dialog; changing a text loses the size kept under
// it.
const char* const kShowTypeNames[] = {"Main",       "Child",        "Child_ScrollBar", "Child_Window",
                                      "Child_Show", "Child_Font",   "Child_Color",     "Child_File",
                                      "Child_Edit", "Child_Cursor", "Child_Prohibit"};
// The pages of the dialog: object name and caption.
const QString kApplyPage = QStringLiteral("TabSheet_Apply");
} // namespace

// Keeps the bare pointer: the host has to outlive its use here or be replaced by nil.
void SetOptionHost(TOptionHost* Host) {
    gOptionHost = Host;
}
TOptionHost* OptionHost() {
    return gOptionHost;
}

// The comparison is made on the unsigned byte, so a value beyond the last name gives an empty
// string instead of reading past the array.
QString OptionShowTypeName(TOptionShowType Type) {
    return uint8_t(Type) <= uint8_t(osChild_Prohibit) ? QString::fromLatin1(kShowTypeNames[Type]) : QString();
}

// Meant for the built-in classes, where just the first separator lies before a row: 10 stays 10,
// 11 becomes 12, 28 becomes 29. For an added group the second separator counts too, and callers
// use class + 2.
int32_t ClassRow(int32_t I) {
    return I < kSeparatorA ? I : I + 1;
}

// Prepares paths, working arrays and the colour list before BuildFrame makes the controls. The
// sample text and the prohibited characters follow the controls, since SetTextToExampleEditor does
// nothing while there is no sample editor.
TOptionForm::TOptionForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("OptionForm"));
    setModal(true);
    setWindowTitle(QStringLiteral("個別オプション"));
    // Kept because the caption changes while a file is being opened or after options were applied;
    // FormClose and StopShowWhenFileOpening put this one back.
    SelfCaption = windowTitle();
    // Ends with a backslash so that a sub-key name can be appended directly; KeyPath relies on it.
    SelfRegPath = MirezaRegis().DataPath + QStringLiteral("Option\\");
    SelfRegPath_Common = SelfRegPath + QStringLiteral("Common\\");
    SelfRegPath_PosSize = SelfRegPath + QStringLiteral("PosSize\\");
    // The working arrays begin with the factory colours, so the colour page has valid entries for
    // each built-in class before anything is read.
    const TWindowOptionValues d;
    FontColors = d.FontColors;
    BackColors = d.BackColors;
    SearchStyles = d.SearchStyles;
    DefaultStates = d.DefaultStates;
    for (int32_t r = 0; r < kFontCheckListCount; ++r) {
        if (r == kSeparatorA || r == kSeparatorB) {
            // An empty row keeps the list's positions equal to the rows of the control, so no
            // extra mapping is needed between the two.
            FontCheckList.push_back({});
            continue;
        }
        // Reverse of ClassRow for the rows that occur here: row 10 is class 10, row 12 is class
        // 11, row 29 is class 28.
        const int32_t j = r < kSeparatorA ? r : r - 1;
        FontCheckList.push_back({QString::fromLatin1(kClassNames[j]), j < 11});
    }
    BuildFrame();
    SetTextToExampleEditor();
    SetInit_Prohibit();
    resize(760, 560);
}

TOptionForm::~TOptionForm() {
    // A second form may have been registered meanwhile; only the own entry is cleared, so no
    // dangling pointer stays and no live one is lost.
    if (OptionDatas().OptionForm == this) OptionDatas().OptionForm = nullptr;
}

// Builds the pages first, then the row of buttons, and connects them. Layouts and controls have
// the form as parent or end up in its layout, so Qt deletes them with it.
void TOptionForm::BuildFrame() {
    auto* layout = new QVBoxLayout(this);
    BuildPages(layout);
    auto* buttons = new QHBoxLayout;
    ChangeAllBtn = new QPushButton(QStringLiteral("すべての変更(&0)"), this);
    ChangeAllBtn->setObjectName(QStringLiteral("ChangeAllBtn"));
    buttons->addWidget(ChangeAllBtn);
    buttons->addStretch();
    OkBtn = new QPushButton(QStringLiteral("OK(&/)"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    // Return presses OK from a control that does not use the key itself.
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("ヘルプ"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    layout->addLayout(buttons);
    QObject::connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    QObject::connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    QObject::connect(ChangeAllBtn, &QPushButton::clicked, this, [this] { ChangeAllBtnClick(); });
    QObject::connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // F1 works on each page because the shortcut belongs to the form, not to the button.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
                     [this] { ShowHelp(); });
}

void TOptionForm::ShowHelp() {
    repaint();
    DoShowHelp(HelpContext());
}

// Pages are found by object name, so the code does not depend on their order. An unknown name
// leaves the current page.
void TOptionForm::SetActivePage(const QString& Name) {
    for (int i = 0; i < OptionPageControl->count(); ++i)
        if (OptionPageControl->widget(i)->objectName() == Name) OptionPageControl->setCurrentIndex(i);
}

// Empty when the page control has no page, which then equals none of the known names.
QString TOptionForm::ActivePageName() const {
    const QWidget* w = OptionPageControl->currentWidget();
    return w ? w->objectName() : QString();
}

void TOptionForm::HideTabSheet(const QString& ATabSheetName) {
    ShowTabSheet(OptionPageControl, ATabSheetName, false);
}

// Refreshes F and the other stored settings at each opening of the dialog. The common settings
// come first and are read just once per form.
void TOptionForm::RegisRead() {
    ReportErrors("OptionF", "RegisRead", this, [&] {
        // Later openings keep the common check states in memory, since FormClose stores them
        // anyway; reading again would also reset the host's selection method.
        if (!FirstCreated) {
            RegisRead_Common();
            FirstCreated = true;
        }
        RegisRead_Bool();
        RegisRead_Other();
        RegisRead_Color();
        RegisRead_FontColorSet_Defined();
        RegisRead_Prohibit();
        RegisRead_ApplyOption();
    });
}

// Reads the settings shared by all ways of opening the dialog and tells the host which selection
// method is in force.
void TOptionForm::RegisRead_Common() {
    ReportErrors("OptionF", "RegisRead_Common", this, [&] {
        const QString path = MadeKey(KeyPath(QStringLiteral("Common")));
        if (path.isEmpty()) return;
        const TStoredValues stored = ReadAll(path);
        // Has to be known before the method below: when it is on, the stored method is ignored and
        // 0 is passed to the host.
        InitOption_SelectCheck = IntOf(stored, QStringLiteral("InitOption_Select"), 0) != 0;
        ShowTitle_OptionCheck = IntOf(stored, QStringLiteral("ShowTitle_Option"), 0) != 0;
        ShowCommonChecks();
        const int32_t stored_method = IntOf(stored, QStringLiteral("OptionSelectMethod"), 0);
        // A choice outside the menu's thirteen items is a damaged value: the first item.
        const uint8_t method =
            InitOption_SelectCheck || stored_method < 0 || stored_method > 12 ? 0 : uint8_t(stored_method);
        if (gOptionHost) gOptionHost->SetOptionSelectMethod(method);
    });
}

// The check boxes may not exist, hence the tests. FormShow calls this again, because
// RegisRead_Common runs at the first opening only.
void TOptionForm::ShowCommonChecks() {
    if (InitOption_SelectCheckBox) InitOption_SelectCheckBox->setChecked(InitOption_SelectCheck);
    if (ShowTitle_OptionCheckBox) ShowTitle_OptionCheckBox->setChecked(ShowTitle_OptionCheck);
}

// Leaves out "OptionSelectMethod", which has its own writer and keeps its stored value here.
void TOptionForm::RegisWrite_Common() {
    const QString path = KeyPath(QStringLiteral("Common"));
    if (path.isEmpty()) return;
    plat::Registry::Batch([&] {
        plat::Registry::WriteInteger(path, u"InitOption_Select", InitOption_SelectCheck ? 1 : 0);
        plat::Registry::WriteInteger(path, u"ShowTitle_Option", ShowTitle_OptionCheck ? 1 : 0);
    });
}

// Stores the method by itself, so a choice can be kept without the dialog being closed.
void TOptionForm::RegisWrite_OptionSelectMethod(uint8_t Method) {
    const QString path = KeyPath(QStringLiteral("Common"));
    if (path.isEmpty()) return;
    plat::Registry::WriteInteger(path, u"OptionSelectMethod", Method);
}

// Writes from Cur, so it has to run after SetCurrentValues; Execute keeps that order. Called
// earlier it would store the colours from before the dialog.
void TOptionForm::RegisWriteA() {
    ReportErrors("OptionF", "RegisWriteA", this, [&] {
        RegisWrite_FontColorSet_Defined();
        RegisWrite_Prohibit();
        RegisWrite_ApplyOption();
    });
}

void TOptionForm::RegisRead_Pos_Size(const QString& Name) {
    ReadPosSize(Name, 648, 466, true, true);
}

// StandardForm is set late in FormShow. When FormShow did not get that far, no size is stored, so
// the earlier one is not overwritten.
void TOptionForm::RegisWrite_Pos_Size(const QString& Name) {
    if (StandardForm) WritePosSize(Name);
}

// Brings the dialog up to date before it is shown: the registry first, then the lists and the
// apply page, the options themselves, and last position and size. With FOptionShowType 1 it works
// on the active window's options instead of the set loaded before.
void TOptionForm::FormShow() {
    ReportErrors("OptionF", "FormShow", this, [&] {
        // Cleared first, so closing the dialog by any way other than a confirmation reports false.
        OptionResult = false;
        // Marks the dialog as open under this program's handle; FormClose writes 0 to take the
        // mark away.
        RegisWrite_Handle(QStringLiteral("IndiOption"), OwnAppHandle());
        RegisRead();
        LoadTextComboBoxes();
        // The extension table as stored, unless it is open: then what the user sees there is stored.
        if (TExt_OptionForm* ext = OptionDatas().Ext_OptionForm) {
            if (ext->isVisible())
                ext->RegisWrite();
            else
                ext->RegisRead();
        }
        SetOptionList();
        ShowCommonChecks();
        if (OptionBtn && gOptionHost) OptionBtn->setText(gOptionHost->GetUseOptionName());
        ListDoubleClicked = false;
        // Starting range, "apply to no file". It is replaced below when the dialog opens for the
        // active window, so the radio group has to be set after that.
        FApplicationRange = 0;
        // Opened on one page for the active window: the apply settings kept for that case.
        if (FOptionShowType == 1) RegisRead_ApplyOption_Active();
        ApplicationRadioGroup = FApplicationRange;
        // In mode 1 with all files and the active file's extension asked for, the box shows it.
        if (FOptionShowType == 1 && FApplicationRange == 3 && ExtOptionCheck && ActiveExtCheck)
            ExtOptionComboBox = SetExtOptionExtA();
        ShowApplyPage();
        if (FOptionShowType == 1) {
            // The page shows the active window's own options.
            if (TOptionWindow* w = gOptionHost ? gOptionHost->ActiveWindow() : nullptr)
                SetCurrentOptionFrom(w);
            // Forces ShowOptionItems to copy the new Cur into Temp. Without it the dialog would go
            // on showing the copy of an earlier opening.
            FOptionOpened = false;
        }
        // Comes after the choice of the source, because it copies from Cur.
        ShowOptionItems();
        // The set loaded last is selected and marked.
        if (const int32_t row = GetOptionListViewIndex(SetOptionListIndex + 1); row >= 0) {
            OptionListView->clearSelection();
            OptionListView->topLevelItem(row)->setSelected(true);
            OptionListView->setCurrentItem(OptionListView->topLevelItem(row));
            if (!OptionListView->topLevelItem(row)->text(1).isEmpty()) SetActiveSymbol(row);
        }
        FFirstSort = true;
        SortLabel->setText(QStringLiteral("▼ No"));
        ShowWordWrapLength_Win();
        TOptionDatas& d = OptionDatas();
        // Window the dialog is placed by: the one given for this opening, else the host's main
        // window, else the parent. FormClose stores the size only when one was found.
        StandardForm = d.TempStandardForm_Opt ? d.TempStandardForm_Opt
                                              : (gOptionHost ? gOptionHost->MainWindow() : parentWidget());
        // Chooses the name under which position and size are kept, and has to be set before they
        // are read.
        OptionShowType = d.TempOptionShowType;
        RegisRead_Pos_Size(OptionShowTypeName(OptionShowType));
    });
}

// Keeps the choices of the one-page opening apart from those of the full dialog. Without a
// registry the values read by RegisRead stay.
void TOptionForm::RegisRead_ApplyOption_Active() {
    ReportErrors("OptionF", "RegisRead_ApplyOption_Active", this, [&] {
        const QString path = KeyPath(QStringLiteral("Apply_Active"));
        if (path.isEmpty()) return;
        const TStoredValues stored = ReadAll(path);
        // Missing means 1, the active file. Values outside the four ranges are pulled to the
        // nearest: -1 becomes 0 and 7 becomes 3.
        FApplicationRange = std::clamp(IntOf(stored, QStringLiteral("ApplicationRange"), 1), 0, 3);
        OptionOpeningRadioGroup = IntOf(stored, QStringLiteral("OptionOpening"), 0);
        ExtOptionCheck = IntOf(stored, QStringLiteral("ExtOption"), 0) != 0;
        ActiveExtCheck = IntOf(stored, QStringLiteral("ActiveExt"), 0) != 0;
        OnlyColorsCheck = IntOf(stored, QStringLiteral("OnlyColors"), 0) != 0;
        // The value name is stored in exactly this spelling; any other would miss it and read the
        // default 0.
        OptionConfirmCheck = IntOf(stored, QStringLiteral("OptionComfirm"), 0) != 0;
    });
}

// Shows the options, in two stages: Cur goes to Temp when a new set was loaded, and then Temp goes
// to the controls each time. This is why edits kept in Temp survive a second call without a new
// load.
void TOptionForm::ShowOptionItems() {
    ReportErrors("OptionF", "ShowOptionItems", this, [&] {
        if (!FOptionOpened) {
            // The colours go to Temp first: SetCurrentOptionItems saves Temp's colour arrays,
            // overwrites Temp with Cur and puts the arrays back. In the other order stale arrays
            // would be saved.
            SetCurrentFontsToTempFonts();
            SetCurrentOptionItems();
            // Records the values from before the edit. ApplyOptionsA compares the window's wrap
            // width with one of them.
            SetPreValues();
            FOptionOpened = true;
        }
        CurrentControlValue = cvChange;
        SetOptionForm();
        // From here on the controls hold real values, and OkBtnClick may take them. Before that it
        // would take those of empty controls.
        ControlsFilled = true;
        SetCurrentFontsToOptionFonts();
        ExtOptionExt = ExtOptionComboBox;
        ShowFontsCheckList();
        // No selected class gives a negative index; the first row is shown then.
        const int32_t row = std::max(0, GetFontsListIndex());
        PreIndex = 1000;
        SetFontColorStyles(row);
        PreIndex = row;
    });
}

// Tidies up after the modal loop, whatever the answer was. Texts, option list, common and
// confirmation settings are stored even after Cancel; the option values themselves are not written
// here.
void TOptionForm::FormClose() {
    setWindowTitle(SelfCaption);
    FontSetChanged = false;
    const QString dir = GetAppDataDir();
    QFile::remove(dir + u'/' + DataFolderNames::TempColorSet);
    // OkBtnClick removes the backup and clears this flag, so a confirmed colour set is not undone
    // here.
    if (ExistsColorSetTempFile) {
        // Closed without OK after a colour set was read: the colours from before the first read.
        LoadColorSet(dir + u'/' + DataFolderNames::ColorSetTemp);
        QFile::remove(dir + u'/' + DataFolderNames::ColorSetTemp);
        // File and flag go together. A flag left on would make the next close load a file that no
        // longer exists.
        ExistsColorSetTempFile = false;
    }
    SaveTextComboBoxes();
    RegisWrite_OptionList();
    RegisWrite_Common();
    RegisWrite_Apply_Confirm();
    AllTabVisible();
    // The colour coding is stored by Execute, once it has taken the values just confirmed.
    RegisWrite_Handle(QStringLiteral("IndiOption"), 0);
    RegisWrite_Pos_Size(OptionShowTypeName(OptionShowType));
}

void TOptionForm::closeEvent(QCloseEvent* Event) {
    // The close box is Cancel.
    OptionResult = false;
    TDlgForm::closeEvent(Event);
}

// The result is OptionResult and not the code of exec(), because OkBtnClick and
// ExecuteWhenFileOpening set it themselves. FormClose has run by the time the caller sees it, and
// the answer is still there for Execute.
bool TOptionForm::ShowModalOptions() {
    FormShow();
    exec();
    FormClose();
    return OptionResult;
}

// Runs a chain of checks, each of which returns and leaves the dialog open. Only when all are
// passed are the controls taken and the dialog closed. The values are not applied here; Execute
// does that afterwards.
void TOptionForm::OkBtnClick() {
    ReportErrors("OptionF", "OkBtnClick", this, [&] {
        // 1. The apply page is shown before the values are taken.
        if (ActivePageName() != kApplyPage &&
            (FOptionShowType == 0 || (FOptionShowType == 1 && ConfirmApplyPageCheck))) {
            // The first OK just turns to the page. The second finds it active and goes on.
            SetActivePage(kApplyPage);
            return;
        }
        // 2.
        if (ShowWhenFileOpening) {
            // While a file is being opened, OK only picks a row of the option list; the checks on
            // ranges and the taking of controls below do not apply.
            ExecuteWhenFileOpening();
            return;
        }
        // 0 no file, 1 the active file, 2 the selected work files, 3 all files under a condition.
        const int32_t range = ApplicationRadioGroup;
        // 3.
        if (FOptionShowType != 2 && range != 0) {
            const int32_t open = gOptionHost ? gOptionHost->UseMDIChildCount() : 0;
            // OptionOpeningRadioGroup is 0 for open files, 1 for closed ones and 2 for both. With
            // no file open the active file cannot be meant, nor can "open files"; for 1 and 2 the
            // closed files still give something to do.
            if (open == 0 && (range == 1 || OptionOpeningRadioGroup == 0)) {
                MessageDlgCenterPos(
                    QStringLiteral("「ファイルに適用」\r\n\r\n今開いているファイルが一つもありません。"),
                    mtInformation, mbOKOnly, mbOK, this);
                return;
            }
            // The work-file window is there but lists no folder, so no closed file could be found
            // either.
            if (gOptionHost && gOptionHost->WorkFilerExists() && gOptionHost->WorkFilerCount() == 0) {
                MessageDlgCenterPos(
                    QStringLiteral("「ファイルに適用」\r\n\r\nワークファイルフォルダが一つもありません。"),
                    mtInformation, mbOKOnly, mbOK, this);
                return;
            }
            // On a page opened for the active window, applying to that window is what the user
            // already asked for, so no question is put.
            if (!(FOptionShowType == 1 && range == 1)) {
                static const char* const names[] = {"", "アクティブファイル", "ワークファイルフォルダ - 選択",
                                                    "すべてのファイル - 条件"};
                // Index 0 of the names is a filler so that range can be used directly; a number
                // beyond 3 leaves the name empty.
                const QString name = range >= 1 && range <= 3 ? QString::fromUtf8(names[range]) : QString();
                if (MessageDlgCenterPos(QStringLiteral("今の個別オプションを") + name +
                                            QStringLiteral("に適用しますか？"),
                                        mtConfirmation, mbYesNo, mbYes, this) != mrYes)
                    return;
            }
        }
        // 4.
        if (FOptionShowType != 2 && range == 3 && ExtOptionCheck && ExtOptionComboBox.isEmpty()) {
            DoMessageBeep(0x40);
            MessageDlgCenterPos(
                QStringLiteral(
                    "[ファイルに適用] ： [拡張子]\r\n\r\nチェックボックスにチェックがついていますが、\r\n"
                    "コンボボックスに入力されていません。\r\n少なくとも一つは指定してください。\r\n"
                    "あるいは\r\nチェックボックスのチェックをはずしてください。"),
                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // 5. OK takes the controls as they stand, also those a reset changed.
        if (ControlsFilled) TakeAllControls();
        // Set before accept(), because the code after the modal loop reads this and not the
        // dialog's code.
        OptionResult = true;
        if (ExistsColorSetTempFile) {
            // The new colours are confirmed, so the backup from before the first read is dropped.
            // Otherwise FormClose would load it over them.
            QFile::remove(GetAppDataDir() + u'/' + DataFolderNames::ColorSetTemp);
            ExistsColorSetTempFile = false;
        }
        accept();
    });
}

// The colours are put back later, by FormClose.
void TOptionForm::CancelBtnClick() {
    OptionResult = false;
    reject();
}

// Notes the chosen row for the file being opened and closes with a positive answer. Cur is not
// touched.
void TOptionForm::ExecuteWhenFileOpening() {
    if (!ShowWhenFileOpening) return;
    SetApplyOptionInfo();
    OptionResult = true;
    accept();
}

// Translates the selected row into the kind of option set: numbers 1 to 10 are kept, higher ones
// all become 11 and take a file name along. Row number 3 gives type 3 without a name; 14 gives
// type 11 with the name from the row.
void TOptionForm::SetApplyOptionInfo() {
    ReportErrors("OptionF", "SetApplyOptionInfo", this, [&] {
        TOptionDatas& d = OptionDatas();
        // Emptied first, so the name of an earlier choice cannot go with a type that has none.
        d.ApplyOptionFileName.clear();
        const int32_t row = SelectedOptionRow();
        const int32_t n = OptionRowNo(row);
        // No valid row falls back to type 2. The limit also keeps the number within the byte.
        d.ApplyOptionType = n <= 0 ? 2 : uint8_t(std::min(n, 11));
        // Column 3 of the list holds the set's file name.
        if (n > 10) d.ApplyOptionFileName = OptionListView->topLevelItem(row)->text(3);
    });
}

// Keeps the full path, while the caption shows just the file name.
void TOptionForm::StartShowWhenFileOpening(const QString& AFileName) {
    ShowWhenFileOpeningName = AFileName;
    setWindowTitle(GetCaption(QStringLiteral("オプションの選択 ：") + QFileInfo(AFileName).fileName()));
}

// Forgets the file and puts the dialog's own caption back.
void TOptionForm::StopShowWhenFileOpening() {
    ShowWhenFileOpeningName.clear();
    setWindowTitle(SelfCaption);
}

// Puts the confirmed values into force: Temp and the controls' choices go to Cur, the colour
// coding is stored, then the values go to windows or to the common block. It has to run while
// OptionResult is still set, because ApplyOptionsA reads it for wrapping at the window's width.
void TOptionForm::Execute() {
    TOptionDatas& d = OptionDatas();
    ReportErrors("OptionF", "Execute", this, [&] {
        // 1.
        d.DoSaveChangedColors = true;
        // Has to be set before the options are applied: it decides between the targets and whether
        // colours alone are applied.
        FApplicationRange = ApplicationRadioGroup;
        // 2. The values just confirmed become the current block, and their colour coding is stored.
        SetCurrentValues();
        // Writes out of Cur, so it cannot move above SetCurrentValues.
        RegisWriteA();
        // 3.
        const bool fileOpening = gOptionHost && gOptionHost->DiskFileOpening();
        if (FOptionShowType == 2 || fileOpening || FApplicationRange != 0) {
            const int32_t open = gOptionHost ? gOptionHost->UseMDIChildCount() : 0;
            // Comes out as follows: with 0 (open files) it is true when a file is open, with 1 or
            // 2 it is true regardless. The other branch is therefore reached only for 0 with no
            // file open.
            if ((OptionOpeningRadioGroup != 1 && open > 0) || OptionOpeningRadioGroup != 0) {
                ApplyOptionsToChildForm();
            } else {
                // No window can take the values, so they become the common ones in F.
                SetCurrentToCommonOptionValues();
            }
        }
        // 4.
        if (FOptionShowType == 0) setWindowTitle(GetCaption(QStringLiteral("ｵﾌﾟｼｮﾝ")));
        // 5.
        if (gOptionHost) gOptionHost->RefreshStatus();
    });
    // 6.
    if (ShowWhenFileOpening) Ok_ShowWhenFileOpening = OptionResult;
    // These resets stand outside the reported block. They come after the applying, which needs
    // both values, and after Ok_ShowWhenFileOpening has taken the answer.
    OptionResult = false;
    d.DoSaveChangedColors = false;
}

// Goes back to the built-in set number 2: marks its row and reads the factory file into Cur.
void TOptionForm::SetOptionItemsB() {
    ReportErrors("OptionF", "SetOptionItemsB", this, [&] {
        SetOptionList();
        CurrentOptionType = 2;
        // Zero-based position of the row numbered 2, matching the + 1 in FormShow.
        SetOptionListIndex = 1;
        if (const int32_t row = GetOptionListViewIndex(2); row >= 0) {
            OptionListView->clearSelection();
            OptionListView->topLevelItem(row)->setSelected(true);
            OptionListView->setCurrentItem(OptionListView->topLevelItem(row));
            SetActiveSymbol(row);
        }
        DoSetOptionListFirst = false;
        // Last, after the list shows the choice. When the file cannot be opened Cur stays and the
        // user is told.
        SetInitOption();
    });
}

// ---------------------------------------------------------------- block copies

void TOptionForm::SetCurrentOptionItems() {
    // Copies the whole block and then restores Temp's colour arrays, since these belong to the
    // colour page and were set by SetCurrentFontsToTempFonts. Empty or zero values get something
    // the controls can show: tab "2", a font name, size 1.
    ReportErrors("OptionF", "SetCurrentOptionItems", this, [&] {
        const std::vector<uint8_t> checked = Temp.FontsChecked;
        const std::vector<int32_t> fonts = Temp.FontColors, backs = Temp.BackColors;
        const std::vector<uint16_t> styles = Temp.SearchStyles;
        const std::vector<uint8_t> states = Temp.DefaultStates;
        Temp = Cur;
        // The colour arrays of the copy are the colour page's (SetCurrentFontsToTempFonts).
        Temp.FontsChecked = checked;
        Temp.FontColors = fonts;
        Temp.BackColors = backs;
        Temp.SearchStyles = styles;
        Temp.DefaultStates = states;
        // The name is renewed in Cur too, so both blocks agree with the number.
        GetCharSetNameFrom(GetCharSetIndex(Cur.Int("UseCharSet")), Cur.CharSetName);
        Temp.CharSetName = Cur.CharSetName;
        if (Temp.TabString.isEmpty()) Temp.TabString = QStringLiteral("2");
        if (Temp.FontName.isEmpty()) Temp.FontName = QStringLiteral("ＭＳ ゴシック");
        // Tested at 16 bits, the width the editor uses: 65536 would count as 0 and become 1.
        if (uint16_t(Temp.Int("FontSize")) == 0) Temp.SetInt("FontSize", 1);
        SetProhibitItems();
    });
}

// Takes the colour part of Cur into Temp and sets the check marks of the list to match. It must
// run before SetCurrentOptionItems.
void TOptionForm::SetCurrentFontsToTempFonts() {
    ReportErrors("OptionF", "SetCurrentFontsToTempFonts", this, [&] {
        const size_t classes = Cur.FontColors.size();
        Temp.FontsChecked = Cur.FontsChecked;
        Temp.FontColors = Cur.FontColors;
        Temp.BackColors = Cur.BackColors;
        Temp.SearchStyles = Cur.SearchStyles;
        Temp.DefaultStates = Cur.DefaultStates;
        // Exactly one state per built-in class; added groups have none. Missing ones start with 7,
        // everything by default.
        Temp.DefaultStates.resize(size_t(kAccentClassCount), 7);
        for (size_t j = 0; j < classes; ++j) {
            const size_t row = size_t(ClassRow(int32_t(j)));
            // Classes 0 to 28 go through ClassRow, added groups skip both separators: class 29 is
            // row 31.
            const size_t r = j < size_t(kAccentClassCount) ? row : j + 2;
            // A class without a row in the list is passed over; its colours stay in the arrays.
            if (r < FontCheckList.size())
                FontCheckList[r].Checked = j < Cur.FontsChecked.size() && Cur.FontsChecked[j];
        }
    });
}

// Same mapping as above, but the target is the form's own working arrays, which the colour page
// edits and SetCurrentValues later collects.
void TOptionForm::SetCurrentFontsToOptionFonts() {
    ReportErrors("OptionF", "SetCurrentFontsToOptionFonts", this, [&] {
        const size_t classes = Cur.FontColors.size();
        for (size_t j = 0; j < classes; ++j) {
            const size_t r = j < size_t(kAccentClassCount) ? size_t(ClassRow(int32_t(j))) : j + 2;
            if (r < FontCheckList.size())
                FontCheckList[r].Checked = j < Cur.FontsChecked.size() && Cur.FontsChecked[j];
        }
        FontColors = Cur.FontColors;
        BackColors = Cur.BackColors;
        SearchStyles = Cur.SearchStyles;
        DefaultStates = Cur.DefaultStates;
        // SetCurrentValues reads one state per built-in class from here.
        DefaultStates.resize(size_t(kAccentClassCount), 7);
    });
}

// Makes Cur the common block F. The changed colours of F are saved and put back, so those of the
// last window do not replace them.
void TOptionForm::SetCurrentToCommonOptionValues() {
    ReportErrors("OptionF", "SetCurrentToCommonOptionValues", this, [&] {
        const std::vector<int32_t> changedFonts = F.ChangedFontColors, changedBacks = F.ChangedBackColors;
        const std::vector<uint16_t> changedStyles = F.ChangedSearchStyles;
        F = Cur;
        F.ChangedFontColors = changedFonts;
        F.ChangedBackColors = changedBacks;
        F.ChangedSearchStyles = changedStyles;
        if (F.Int("WordWrapLength_Fix") <= 0) F.SetInt("WordWrapLength_Fix", 80);
        // The number of rows without the two separators: 31 rows give 29 classes, 33 rows give 31.
        const size_t classes = FontCheckList.size() > 2 ? FontCheckList.size() - 2 : 0;
        for (auto* a : {&F.FontColors, &F.BackColors})
            a->resize(classes, 0);
        F.SearchStyles.resize(classes, 0);
        F.FontsChecked.resize(classes, 0);
        F.DefaultStates.resize(size_t(kAccentClassCount), 7);
    });
}

// One line per kind of character, half and full width, so that the effect of font, spacing and
// character position can be seen side by side. Lines end with a single CR.
QString TOptionForm::ExampleText() {
    const QChar cr(u'\r');
    QString t = QStringLiteral("0123456789") + cr + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ") + cr +
                QStringLiteral("abcdefghijklmnopqrstuvwxyz") + cr;
    for (char16_t c : {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x2A, 0x2B, 0x2D, 0x2F, 0x3A, 0x3B, 0x3D, 0x3E,
                       0x3F, 0x40, 0x5C, 0x29})
        t += QChar(c);
    t += cr + QStringLiteral("ｧｨｩｪｫｱｲｳｴｵｶ") + cr + QStringLiteral("！〃＃＄％＆＊＋－／：；＝〉？＠￥）") +
         cr + QStringLiteral("０１２３４５６７８９") + cr +
         QStringLiteral("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ") + cr;
    // The full-width small letters, U+FF41 to U+FF5A, which follow one another without a gap.
    for (char16_t c = 0xFF41; c <= 0xFF5A; ++c)
        t += QChar(c);
    t += cr + QStringLiteral("ぁあぃいぅうぇえぉお") + cr + QStringLiteral("ァアィイゥウェエォオ") + cr +
         QStringLiteral("亜唖娃阿哀愛挨姶逢葵") + cr;
    return t;
}

// Fills the sample editor once. The read-only flags come off for the insertion and go back on
// after it; leaving them off would let the user type into the sample.
void TOptionForm::SetTextToExampleEditor() {
    if (!ExampleEditor) return;
    TCustomEditor* pane = ExampleEditor->MainEditor();
    TCommonData& c = *pane->FCommon;
    c.C_ReadOnly = c.C_IsReadOnly = false;
    NewFile(pane);
    ::InsertText(pane, ExampleText());
    // The sample is only looked at, and nothing of it is kept.
    c.C_ReadOnly = c.C_IsReadOnly = true;
    c.C_DoSaveMassInfoWhenEnd = false;
    // Back to the start, since the insertion may leave the caret at the end of the text.
    MoveCurrentA(pane, 0, 0);
}

// Shows spacing and font of the controls at once in the sample, before anything is confirmed. The
// values come straight from the controls, found by object name, and neither Temp nor Cur changes.
void TOptionForm::SetInfoToExampleEditor() {
    ReportErrors("OptionF", "SetInfoToExampleEditor", this, [&] {
        if (!ExampleEditor) return;
        TEditors& e = *ExampleEditor;
        TCustomEditor* pane = e.MainEditor();
        auto value = [this](const char* Name) {
            // A control that is missing, or a negative value, counts as 0.
            auto* s = findChild<QSpinBox*>(QString::fromLatin1(Name));
            return s ? std::max(0, s->value()) : 0;
        };
        auto index = [this](const char* Name) {
            // A combo box without a choice gives -1, which becomes the first entry.
            auto* c = findChild<QComboBox*>(QString::fromLatin1(Name));
            return c ? std::max(0, c->currentIndex()) : 0;
        };
        e.SetLineSpace(uint16_t(value("LineSpaceUpDown")));
        e.SetCharSpace(uint16_t(value("CharSpaceUpDown")));
        bool ok = false;
        int32_t size = FontSizeComboBox ? FontSizeComboBox->currentText().trimmed().toInt(&ok) : 0;
        // Text that is no number, an empty box, or a size of 0 or less falls back to 12, so the
        // sample stays readable while the user types.
        if (!ok || size <= 0) size = 12;
        const QString name = FontNameComboBox ? FontNameComboBox->currentText() : QString();
        QFont font = pane->font();
        font.setFamily(plat::InstalledFontName(name.isEmpty() ? QStringLiteral("ＭＳ ゴシック") : name));
        font.setPointSize(size);
        // The font is set on the widget and on the pane separately; ApplyOptionsA does the same
        // pair for a real window.
        pane->setFont(font);
        pane->SetPaneFont(font);
        // An entry past the last enumerator is cut to it before the cast.
        e.SetCharHorzPosType(TCharHorzPosType(std::min(index("CharHorzPosTypeComboBox"), int(chRight))));
        e.SetCharVertPosType(TCharVertPosType(std::min(index("CharVertPosTypeComboBox"), int(cvBottom))));
        e.SetCharVertSpace(uint16_t(value("CharVertSpaceUpDown")));
        e.UpdateEditors();
        MoveCurrentA(pane, 0, 0);
    });
}

// Reads the factory file with its colours and groups into Cur. The message is for a file that
// cannot be opened; one refused by ReadSpecialOption leaves Cur as it was.
void TOptionForm::SetInitOption() {
    ReportErrors("OptionF", "SetInitOption", this, [&] {
        const QString file = GetAppDataDir() + QStringLiteral("/Init/MZ_Init.opt");
        if (CanOpenFile(file)) {
            ReadSpecialOption(file, true);
            return;
        }
        MessageDlgCenterPos(QStringLiteral("共通オプションの初期化ファイル\r\n") + file +
                                QStringLiteral("\r\nを開くことができません。"),
                            mtError, mbOKOnly, mbOK, this);
    });
}

namespace {
// The group key of the holder's FontColorSet (Kind "Temp" or "Current"), with the group's name.
QString GroupKey(const QString& Root, const QString& Kind, const QString& Name = {}) {
    // Gives for example "<root>\FontColorSet\Temp\<group>", or the parent of all groups when Name
    // is empty. An empty root gives an empty path, which again means "no registry".
    return Root.isEmpty() ? QString()
                          : Root + QStringLiteral("\\FontColorSet\\") + Kind +
                                (Name.isEmpty() ? QString() : u'\\' + Name);
}
// The class arrays may be shorter than the list, for instance right after a group was added; a
// missing element counts as Default.
template <class T> T At(const std::vector<T>& A, size_t K, T Default) {
    return K < A.size() ? A[K] : Default;
}
} // namespace

// Writes the whole of Cur as an option file: the plain values in one section, the colours in the
// other. DoSetColors also stores names and words of the added groups, which come from the registry
// key "Temp" and not from Cur.
void TOptionForm::WriteSpecialOption(const QString& FileName, bool DoSetColors) {
    // Makes the folder when missing, so the first saving into a new data folder works.
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    TM_MemIniFile ini(FileName);
    // Sections of other uses stay ahead of the two this writer keeps.
    ini.EraseSection(kInfo);
    ini.EraseSection(kColor);
    ini.WriteString(kInfo, QStringLiteral("Version"), ProgramIdentity().VersionText);
    const auto name = [](const TOptionKey& k) { return QString::fromLatin1(k.Name); };
    for (size_t i = 0; i < OptionBoolKeys().size(); ++i)
        ini.WriteBool(kInfo, name(OptionBoolKeys()[i]), Cur.Bools[i] != 0);
    for (size_t i = 0; i < OptionColorKeys().size(); ++i)
        ini.WriteInteger(kInfo, name(OptionColorKeys()[i]), Cur.Colors[i]);
    ini.WriteInteger(kInfo, QStringLiteral("WindowNames"), Cur.WindowNames.ToRaw());
    ini.WriteInteger(kInfo, QStringLiteral("WindowShortFolderNameLen"), Cur.WindowShortFolderNameLen);
    ini.WriteInteger(kInfo, QStringLiteral("WindowShortFileNameLen"), Cur.WindowShortFileNameLen);
    // Values written with WriteStringEx are read back with ReadStringEx, the others with the plain
    // pair. A change on one side has to be made on the other too.
    ini.WriteStringEx(kInfo, QStringLiteral("WindowNameNumberForwardStr"), Cur.WindowNameNumberForwardStr);
    ini.WriteStringEx(kInfo, QStringLiteral("WindowNameNumberBackwardStr"), Cur.WindowNameNumberBackwardStr);
    ini.WriteStringEx(kInfo, QStringLiteral("WindowNameReadOnlyForwardStr"),
                      Cur.WindowNameReadOnlyForwardStr);
    ini.WriteStringEx(kInfo, QStringLiteral("WindowNameReadOnlyBackwardStr"),
                      Cur.WindowNameReadOnlyBackwardStr);
    // Takes all numbers, also the two wrap lengths that the registry does not keep.
    for (size_t i = 0; i < OptionIntKeys().size(); ++i)
        ini.WriteInteger(kInfo, name(OptionIntKeys()[i]), Cur.Ints[i]);
    ini.WriteString(kInfo, QStringLiteral("TabString"), Cur.TabString);
    ini.WriteString(kInfo, QStringLiteral("LineTopName"), Cur.LineTopName);
    ini.WriteString(kInfo, QStringLiteral("LineEndName"), Cur.LineEndName);
    ini.WriteStringEx(kInfo, QStringLiteral("LineTopProhibit"), Cur.LineTopProhibit);
    ini.WriteStringEx(kInfo, QStringLiteral("LineEndProhibit"), Cur.LineEndProhibit);
    ini.WriteString(kInfo, QStringLiteral("FontName"), Cur.FontName);
    ini.WriteString(kInfo, QStringLiteral("CharSetName"), Cur.CharSetName);
    WriteSpecialOptionB(ini, DoSetColors);
    // Comes after both sections have been filled.
    ini.UpdateFile();
}

// Two counters run side by side: r is the row of the list and names the "Items" keys, j is the
// class and names the colour keys. Row 31 thus writes "Items31" together with "FontColors29".
// ReadSpecialOptionB depends on exactly this numbering.
void TOptionForm::WriteSpecialOptionB(TM_MemIniFile& Ini, bool DoSetColors) {
    // The colour list: the built-in rows with their two separators, then one row per added group.
    const int32_t rows = std::max(int32_t(FontCheckList.size()), kFontCheckListCount);
    Ini.WriteInteger(kColor, QStringLiteral("FontCheckListCount"), rows);
    const QString root = KeyPath(QString());
    int32_t j = 0;
    for (int32_t r = 0; r < rows; ++r) {
        // Separators take a row number but no class, so j stays behind r by one and later by two.
        if (r == kSeparatorA || r == kSeparatorB) continue;
        const size_t k = size_t(j);
        if (r > kSeparatorB && DoSetColors) {
            const QString group =
                size_t(r) < FontCheckList.size() ? FontCheckList[size_t(r)].Text : QString();
            // Written even when the group has no usable name or key, which keeps the row's place
            // in the file; the reader drops such a row.
            Ini.WriteStringEx(kColor, Key("Items", r), group);
            const QString key =
                IsAccentGroupName(group) ? GroupKey(root, QStringLiteral("Temp"), group) : QString();
            if (!key.isEmpty() && plat::Registry::KeyExists(key)) {
                const QStringList words = AccentGroupWords(key);
                for (qsizetype n = 0; n < words.size(); ++n)
                    Ini.WriteStringEx(kColor, QString::number(r) + u'_' + group + u'_' + QString::number(n),
                                      words[n]);
                // Count belonging to the keys "<row>_<group>_<n>", with n from 0 to count - 1.
                Ini.WriteInteger(kColor, Key("Items", r) + QStringLiteral("Count"), int32_t(words.size()));
            }
        }
        // A class the arrays do not reach is written as off with colour 0, so the file has an
        // entry for each listed row.
        Ini.WriteBool(kColor, Key("FontsChecked", j), At<uint8_t>(Cur.FontsChecked, k, 0) != 0);
        Ini.WriteInteger(kColor, Key("FontColors", j), At<int32_t>(Cur.FontColors, k, 0));
        Ini.WriteInteger(kColor, Key("BackColors", j), At<int32_t>(Cur.BackColors, k, 0));
        Ini.WriteInteger(kColor, Key("SearchStyles", j), At<uint16_t>(Cur.SearchStyles, k, 0));
        // Changed colours and default states exist for the built-in classes alone, so the rows of
        // added groups write none.
        if (r < kSeparatorB) {
            Ini.WriteInteger(kColor, Key("ChangedFontColors", j), At<int32_t>(Cur.ChangedFontColors, k, 0));
            Ini.WriteInteger(kColor, Key("ChangedBackColors", j), At<int32_t>(Cur.ChangedBackColors, k, 0));
            Ini.WriteInteger(kColor, Key("ChangedSearchStyles", j),
                             At<uint16_t>(Cur.ChangedSearchStyles, k, 0));
            Ini.WriteInteger(kColor, Key("DefaultStates", j), At<uint8_t>(Cur.DefaultStates, k, 7));
        }
        ++j;
    }
}

// Updates the values that concern wrapping in a window's own option file. Nothing is erased, so
// the other values of the file stay. The numbers come from the editor itself, since wrapping can
// change without the dialog.
void TOptionForm::WriteSpecialOptionC(TEditors* AEditors, const QString& FileName) {
    ReportErrors("OptionF", "WriteSpecialOptionC", this, [&] {
        // Becomes a message through ReportErrors; the file is not touched.
        if (!AEditors || !AEditors->CommonDatas()) throw Exception(QStringLiteral("TEditors"));
        const TCommonData& c = *AEditors->CommonDatas();
        TM_MemIniFile ini(FileName);
        ini.WriteInteger(kInfo, QStringLiteral("WordWrapLength"), c.C_WordWrapLength);
        ini.WriteInteger(kInfo, QStringLiteral("WordWrapLength_Fix"), c.C_WordWrapLength_Fix);
        ini.WriteInteger(kInfo, QStringLiteral("WordWrapLength_Win"), c.C_WordWrapLength_Win);
        ini.WriteBool(kInfo, QStringLiteral("QuickWordWrap"), c.C_QuickWordWrap);
        // Wrapping on is kept whatever its kind; the quick flag says which kind.
        ini.WriteBool(kInfo, QStringLiteral("WordWrap"), c.C_ShowOption.Contains(soWordWrap));
        ini.WriteBool(kInfo, QStringLiteral("WordWrap_WindowWidth"),
                      c.C_ShowOption.Contains(soWordWrap_WindowWidth));
        ini.WriteBool(kInfo, QStringLiteral("OnlyReturnLineNum"),
                      c.C_WindowOption.Contains(woOnlyReturnLineNum));
        ini.WriteBool(kInfo, QStringLiteral("Prohibit"), c.C_ShowOption.Contains(soProhibit));
        ini.UpdateFile();
    });
}

// Reads an option file into a fresh block and assigns it to Cur at the end, so a refused file
// leaves Cur untouched. It returns false when the file is missing, does not begin as UTF-16LE or
// claims too many rows. On success the colour list and the registry keys of the added groups have
// been replaced too.
bool TOptionForm::ReadSpecialOption(const QString& FileName, bool DoSetColors) {
    if (!QFileInfo(FileName).isFile()) return false;
    // A file in another encoding is refused; the current block stays and the caller falls back as for
    // a missing file.
    if (!IsUTF16LE_BOM(FileName, this)) return false;
    const TM_MemIniFile ini(FileName);
    // A row count beyond what the file's lines can describe is a damaged file, refused as a whole.
    const int32_t rows = ini.ReadInteger(kColor, QStringLiteral("FontCheckListCount"), 0);
    // Each added row needs at least one line of its own: a count of 40 claims 9 added rows and is
    // refused when the file has fewer than 9 lines. This also bounds the arrays and the loop sized
    // by the count.
    if (rows > kFontCheckListCount &&
        int64_t(rows - kFontCheckListCount) > int64_t(ini.GetStrings().size())) {
        MessageDlgCenterPos(
            GetMsg_Dir_FileName(FileName) +
                QStringLiteral("\r\n\r\nオプションファイルの色分けの行数が正しくありません。\r\n"
                               "このオプションファイルは読み込むことができません。"),
            mtInformation, mbOKOnly, mbOK, this);
        return false;
    }
    // Supplies the default of each missing value. v starts equal but is overwritten, so the
    // defaults are kept apart.
    const TWindowOptionValues d;
    TWindowOptionValues v;
    const auto name = [](const TOptionKey& k) { return QString::fromLatin1(k.Name); };
    for (size_t i = 0; i < OptionBoolKeys().size(); ++i)
        v.Bools[i] = ini.ReadBool(kInfo, name(OptionBoolKeys()[i]), d.Bools[i] != 0) ? 1 : 0;
    for (size_t i = 0; i < OptionColorKeys().size(); ++i)
        v.Colors[i] = ini.ReadInteger(kInfo, name(OptionColorKeys()[i]), d.Colors[i]);
    v.WindowNames = TWindowNames::FromRaw(
        uint16_t(ini.ReadInteger(kInfo, QStringLiteral("WindowNames"), d.WindowNames.ToRaw())));
    v.WindowShortFolderNameLen =
        ini.ReadInteger(kInfo, QStringLiteral("WindowShortFolderNameLen"), d.WindowShortFolderNameLen);
    v.WindowShortFileNameLen =
        ini.ReadInteger(kInfo, QStringLiteral("WindowShortFileNameLen"), d.WindowShortFileNameLen);
    ini.ReadStringEx(kInfo, QStringLiteral("WindowNameNumberForwardStr"), d.WindowNameNumberForwardStr,
                     v.WindowNameNumberForwardStr);
    ini.ReadStringEx(kInfo, QStringLiteral("WindowNameNumberBackwardStr"), d.WindowNameNumberBackwardStr,
                     v.WindowNameNumberBackwardStr);
    ini.ReadStringEx(kInfo, QStringLiteral("WindowNameReadOnlyForwardStr"), d.WindowNameReadOnlyForwardStr,
                     v.WindowNameReadOnlyForwardStr);
    ini.ReadStringEx(kInfo, QStringLiteral("WindowNameReadOnlyBackwardStr"), d.WindowNameReadOnlyBackwardStr,
                     v.WindowNameReadOnlyBackwardStr);
    for (size_t i = 0; i < OptionIntKeys().size(); ++i) {
        const char* key = OptionIntKeys()[i].Name;
        // Same narrowing as for the registry, so both sources give the same value for the same
        // number.
        v.Ints[i] = FitOptionWidth(key, ini.ReadInteger(kInfo, QString::fromLatin1(key), d.Ints[i]));
    }
    // A wrap width below 1 cannot hold a character, so 80 columns take its place.
    for (const char* wrap : {"WordWrapLength", "WordWrapLength_Win", "WordWrapLength_Fix"})
        if (v.Int(wrap) < 1) v.SetInt(wrap, 80);
    // The line length is never taken from a file.
    v.SetInt("LineLength", kLineLengthMax);
    v.TabString = ini.ReadString(kInfo, QStringLiteral("TabString"), d.TabString);
    v.LineTopName = ini.ReadString(kInfo, QStringLiteral("LineTopName"), d.LineTopName);
    v.LineEndName = ini.ReadString(kInfo, QStringLiteral("LineEndName"), d.LineEndName);
    ini.ReadStringEx(kInfo, QStringLiteral("LineTopProhibit"), d.LineTopProhibit, v.LineTopProhibit);
    ini.ReadStringEx(kInfo, QStringLiteral("LineEndProhibit"), d.LineEndProhibit, v.LineEndProhibit);
    v.FontName = ini.ReadString(kInfo, QStringLiteral("FontName"), d.FontName);
    v.CharSetName = ini.ReadString(kInfo, QStringLiteral("CharSetName"), d.CharSetName);
    // Lengths outside what a caption can use are a damaged value: the factory length instead.
    if (v.WindowShortFolderNameLen < 0 || v.WindowShortFolderNameLen > 0xFFFF)
        v.WindowShortFolderNameLen = d.WindowShortFolderNameLen;
    if (v.WindowShortFileNameLen < 0 || v.WindowShortFileNameLen > 0xFFFF)
        v.WindowShortFileNameLen = d.WindowShortFileNameLen;
    // Runs before the assignment to Cur, because it takes over Cur's classes when the file has no
    // row count.
    ReadSpecialOptionB(ini, DoSetColors, v);
    // One assignment once everything has been read.
    Cur = v;
    return true;
}

// Reads the colour classes into V and replaces the added groups, both in the colour list and in
// the registry. The groups go to "Current" first and are then copied to "Temp", so afterwards both
// keys hold what the file had.
void TOptionForm::ReadSpecialOptionB(const TM_MemIniFile& Ini, bool DoSetColors, TWindowOptionValues& V) {
    const int32_t rows = Ini.ReadInteger(kColor, QStringLiteral("FontCheckListCount"), 0);
    // Without a row count the classes keep what they held.
    V.FontsChecked = Cur.FontsChecked;
    // Still the old block at this point, since the caller assigns Cur afterwards.
    V.FontColors = Cur.FontColors;
    V.BackColors = Cur.BackColors;
    V.SearchStyles = Cur.SearchStyles;
    V.ChangedFontColors = Cur.ChangedFontColors;
    V.ChangedBackColors = Cur.ChangedBackColors;
    V.ChangedSearchStyles = Cur.ChangedSearchStyles;
    V.DefaultStates = Cur.DefaultStates;
    // The added groups leave the colour list and the registry whatever the file holds.
    FontCheckList.resize(size_t(kFontCheckListCount));
    const QString root = KeyPath(QString());
    const QString current = GroupKey(root, QStringLiteral("Current"));
    const QString temp = GroupKey(root, QStringLiteral("Temp"));
    // Removes the groups of the set loaded before, which would otherwise mix with those of the
    // file.
    if (!current.isEmpty()) plat::Registry::DeleteTree(current);
    if (rows > 1) {
        // A smaller count than the program writes keeps the built-in classes.
        const size_t classes = size_t(std::max(rows - 2, kAccentClassCount));
        // Fills for classes the file's rows do not reach. A count of 10 still gives 29 classes, of
        // which 10 to 28 keep these: checked, colours 0, no part by default.
        V.FontsChecked.assign(classes, 1);
        V.FontColors.assign(classes, 0);
        V.BackColors.assign(classes, 0);
        V.SearchStyles.assign(classes, 0);
        V.ChangedFontColors.assign(size_t(kAccentClassCount), 0);
        V.ChangedBackColors.assign(size_t(kAccentClassCount), 0);
        V.ChangedSearchStyles.assign(size_t(kAccentClassCount), 0);
        V.DefaultStates.assign(size_t(kAccentClassCount), 0);
        // Classes taken into the arrays (k), and classes of the file (j): a dropped group leaves both
        // its row and its colours out.
        size_t k = 0;
        // Counts on for a dropped group while k stands still. If row 31 is dropped, row 32 reads
        // "FontColors30" into class 29.
        int32_t j = 0;
        // The groups' words ("<row>_<group>_<n>") of the colour section by their "<row>_<group>_",
        // gathered in one walk of the section for the groups below.
        QHash<QString, QStringList> words;
        // Cutting at the last underscore lets a group name contain underscores itself: "31_a_b_2"
        // is filed under "31_a_b_". The case is folded here and at the lookup, so both agree
        // whatever the spelling in the file.
        if (DoSetColors && !current.isEmpty())
            for (const QString& name : Ini.ReadSection(kColor))
                if (const qsizetype cut = name.lastIndexOf(u'_'); cut > 0)
                    words[name.left(cut + 1).toCaseFolded()] << name;
        // Holds the many small registry writes of all groups together.
        plat::Registry::Batch([&] {
            for (int32_t r = 0; r < rows; ++r) {
                if (r == kSeparatorA || r == kSeparatorB) continue;
                // Without DoSetColors the colours of the groups are still read into V, but no row,
                // key or word is made for them.
                if (r > kSeparatorB && DoSetColors) {
                    QString group;
                    Ini.ReadStringEx(kColor, Key("Items", r), QString(), group);
                    // A name that cannot be a registry key would break the paths below, so the
                    // group is left out along with its colours.
                    if (!IsAccentGroupName(group)) {
                        ++j;
                        continue;
                    }
                    // Its check mark is set further down, once the flag of its class has been
                    // read.
                    FontCheckList.push_back({group, false});
                    if (!current.isEmpty()) {
                        const QString key = GroupKey(root, QStringLiteral("Current"), group);
                        // Made even for a group without words, because SetAccentWordsTo passes
                        // over a group that has no key.
                        plat::Registry::CreateKey(key);
                        // Only the words the file holds: a count beyond them adds nothing.
                        const int32_t count =
                            Ini.ReadInteger(kColor, Key("Items", r) + QStringLiteral("Count"), 0);
                        const QString prefix = QString::number(r) + u'_' + group + u'_';
                        // The upper limit is the last valid number: a count of 3 allows 0 to 2,
                        // and a count of 0 gives -1 and therefore no word.
                        for (const int32_t n : NumberedNames(words.value(prefix.toCaseFolded()), prefix, {}, 0,
                                                             count > 0 ? count - 1 : -1)) {
                            const QString word = prefix + QString::number(n);
                            QString text;
                            Ini.ReadStringEx(kColor, word, QString(), text);
                            plat::Registry::WriteString(key, QString::number(n), text);
                        }
                    }
                }
                // Keeps k inside the arrays, which were sized from the row count before the loop.
                if (k >= classes) break;
                V.FontsChecked[k] = Ini.ReadBool(kColor, Key("FontsChecked", j), true) ? 1 : 0;
                V.FontColors[k] = Ini.ReadInteger(kColor, Key("FontColors", j), 0);
                V.BackColors[k] = Ini.ReadInteger(kColor, Key("BackColors", j), 0);
                V.SearchStyles[k] = uint16_t(Ini.ReadInteger(kColor, Key("SearchStyles", j), 0));
                // The rows before the second separator are the built-in classes; the arrays
                // written here have no room for more.
                if (r < kSeparatorB && k < size_t(kAccentClassCount)) {
                    V.ChangedFontColors[k] = Ini.ReadInteger(kColor, Key("ChangedFontColors", j), 0);
                    V.ChangedBackColors[k] = Ini.ReadInteger(kColor, Key("ChangedBackColors", j), 0);
                    V.ChangedSearchStyles[k] =
                        uint16_t(Ini.ReadInteger(kColor, Key("ChangedSearchStyles", j), 0));
                    V.DefaultStates[k] = uint8_t(Ini.ReadInteger(kColor, Key("DefaultStates", j), 0) & 7);
                }
                // Uses k and not r, since a dropped group moves the later ones up. In the example
                // above class 29 goes to list row 31, though the file had it on row 32.
                const size_t row = k < size_t(kAccentClassCount) ? size_t(ClassRow(int32_t(k))) : k + 2;
                if (row < FontCheckList.size()) FontCheckList[row].Checked = V.FontsChecked[k] != 0;
                ++k;
                ++j;
            }
        });
        // Classes of the file's groups that were dropped or not read do not stay.
        const size_t kept = std::max(k, size_t(kAccentClassCount));
        const size_t listed = FontCheckList.size() - 2;
        // With 34 rows the file claims 3 groups and 32 classes. If one is dropped, k ends at 31
        // and the list has 33 rows, which is 31 classes, so the arrays are cut to 31. Without
        // DoSetColors the list holds no groups and must not shorten the arrays.
        const size_t n = std::min(kept, DoSetColors ? listed : kept);
        V.FontsChecked.resize(n);
        V.FontColors.resize(n);
        V.BackColors.resize(n);
        V.SearchStyles.resize(n);
    }
    if (temp.isEmpty()) return;
    // Makes the dialog's copy equal to the groups just read. The old copy goes first, and when no
    // group was read it stays away.
    plat::Registry::Batch([&] {
        plat::Registry::DeleteTree(temp);
        if (!plat::Registry::KeyExists(current)) return;
        for (const QString& group : plat::Registry::SubKeyNames(current)) {
            const QString key = temp + u'\\' + group;
            plat::Registry::CreateKey(key);
            for (auto& [name, value] : plat::Registry::ReadValues(current + u'\\' + group))
                plat::Registry::WriteValue(key, name, value);
        }
    });
}

// Counterpart of SetCurrentOptionItems: builds the new Cur from Temp. Values the dialog has no
// control for are carried over from the old Cur, and the colour classes come from the list and the
// working arrays instead of Temp.
void TOptionForm::SetCurrentValues() {
    ReportErrors("OptionF", "SetCurrentValues", this, [&] {
        TWindowOptionValues v = Temp;
        // An unsigned 16-bit size of 0 would give no visible text, hence at least 1.
        if (uint16_t(v.Int("FontSize")) == 0) v.SetInt("FontSize", 1);
        // The dialog edits the name, while the number is what windows and registry use, so it is
        // worked out again from the name.
        v.SetInt("UseCharSet", GetCharSetFromName(Temp.CharSetName));
        // Values the dialog does not show stay as they are in the current block.
        v.SetInt("WordWrapLength", Cur.Int("WordWrapLength"));
        v.SetInt("WordWrapLength_Win", Cur.Int("WordWrapLength_Win"));
        v.WindowNames = Cur.WindowNames;
        v.WindowShortFolderNameLen = Cur.WindowShortFolderNameLen;
        v.WindowShortFileNameLen = Cur.WindowShortFileNameLen;
        v.WindowNameNumberForwardStr = Cur.WindowNameNumberForwardStr;
        v.WindowNameNumberBackwardStr = Cur.WindowNameNumberBackwardStr;
        v.WindowNameReadOnlyForwardStr = Cur.WindowNameReadOnlyForwardStr;
        v.WindowNameReadOnlyBackwardStr = Cur.WindowNameReadOnlyBackwardStr;
        v.ChangedFontColors = Cur.ChangedFontColors;
        v.ChangedBackColors = Cur.ChangedBackColors;
        v.ChangedSearchStyles = Cur.ChangedSearchStyles;
        // The colour classes from the colour list and the working arrays.
        const size_t classes = FontCheckList.size() > 2 ? FontCheckList.size() - 2 : 0;
        // One entry per listed row without separators; nothing from a removed group can remain.
        v.FontsChecked.assign(classes, 0);
        v.FontColors.assign(classes, 0);
        v.BackColors.assign(classes, 0);
        v.SearchStyles.assign(classes, 0);
        // The states in force serve as a base and are overwritten below for each built-in class
        // the working array reaches.
        v.DefaultStates = Cur.DefaultStates;
        v.DefaultStates.resize(size_t(kAccentClassCount), 7);
        for (size_t k = 0; k < classes; ++k) {
            // The same mapping as in the two copies from Cur, so a check mark returns to the class
            // it came from.
            const size_t row = k < size_t(kAccentClassCount) ? size_t(ClassRow(int32_t(k))) : k + 2;
            v.FontsChecked[k] = FontCheckList[row].Checked ? 1 : 0;
            v.FontColors[k] = At<int32_t>(FontColors, k, 0);
            v.BackColors[k] = At<int32_t>(BackColors, k, 0);
            v.SearchStyles[k] = At<uint16_t>(SearchStyles, k, 0);
            if (k < size_t(kAccentClassCount)) v.DefaultStates[k] = At<uint8_t>(DefaultStates, k, 7);
        }
        // Assigned in one step at the end; an exception on the way leaves the old block complete.
        Cur = v;
    });
}

// Notes the state before a change. Two values come from the live editor when one is given,
// otherwise they are zero; the rest comes from Cur, so it has to run before Cur takes new values.
void TOptionForm::SetPreValues(TEditors* Editors) {
    ReportErrors("OptionF", "SetPreValues", this, [&] {
        if (Editors && Editors->CommonDatas()) {
            Pre.PreSpaceCharMethod = Editors->CommonDatas()->C_SpaceCharMethod;
            Pre.PreWordWrap = Editors->CommonDatas()->C_WordWrap;
        } else {
            Pre.PreSpaceCharMethod = 0;
            Pre.PreWordWrap = false;
        }
        // Compared in ApplyOptionsA with the window-width wrap of the editor, to see whether the
        // text has to be wrapped again.
        Pre.PreWordWrapLength = Cur.Int("WordWrapLength");
        Pre.PreWordWrapLength_Fix = Cur.Int("WordWrapLength_Fix");
        Pre.PreWordWrap_WindowWidth = Cur.Bool("WordWrap_WindowWidth");
        Pre.PreFontSize = uint16_t(Cur.Int("FontSize"));
        Pre.PreTabString = Cur.TabString;
        Pre.PreProhibit = Cur.Bool("Prohibit");
        Pre.PreReturnProhibit = Cur.Bool("ReturnProhibit");
        Pre.PreWordWrapProhibit = Cur.Bool("WordWrapProhibit");
        Pre.PreInWordWrapLineProhibit = Cur.Bool("InWordWrapLineProhibit");
        Pre.PreInWordWrapLineProhibit_Tab = Cur.Bool("InWordWrapLineProhibit_Tab");
        Pre.PreLineTopProhibit = Cur.LineTopProhibit;
        Pre.PreLineEndProhibit = Cur.LineEndProhibit;
        Pre.PreFontName = Cur.FontName;
        // The style of class 0, the normal text.
        Pre.PreSearchStyles = At<uint16_t>(Cur.SearchStyles, 0, 0);
        Pre.PreCharSpace = uint16_t(Cur.Int("CharSpace"));
    });
}

// For an editor without a window: no busy mark is set and no option file is written.
void TOptionForm::ApplyOptions(TEditors* Editors, bool CanWordWrap) {
    if (!Editors || !Editors->CommonDatas() || !Editors->ActiveEditor()) return;
    ReportErrors("OptionF", "ApplyOptions", nullptr, [&] { ApplyOptionsA(Editors, CanWordWrap, nullptr); });
}

// Applies Cur to a window and then saves what the window now uses. Applying and saving are
// reported separately, so an error in the first does not skip the second or the removal of the
// marks.
void TOptionForm::ApplyOptions(TOptionWindow* ChildForm, bool CanWordWrap) {
    if (!ChildForm) return;
    TEditors* e = ChildForm->OptionEditors();
    if (!e || !e->CommonDatas() || !e->ActiveEditor()) return;
    // Taken once, so that the mark is removed under the same name under which it was set.
    const QString name = ChildForm->OptionFileName();
    // The file is in use and the window busy while the values change; both marks go also after an error.
    RegisWrite_FileUsing(name, OwnAppHandle());
    ChildForm->SetOptionWorking(true);
    ReportErrors("OptionF", "ApplyOptions", nullptr, [&] { ApplyOptionsA(e, CanWordWrap, ChildForm); });
    ReportErrors("OptionF", "ApplyOptions", nullptr, [&] {
        const bool opening = ChildForm->OptionFileOpening();
        ChildForm->SaveOptionInfo(opening);
        const QString file = ChildForm->OptionFile();
        // An option file is written only into a folder that exists; none is made here.
        if (!file.isEmpty() && QFileInfo(QFileInfo(file).absolutePath()).isDir())
            WriteSpecialOptionC(e, file);
        // While the file is still being opened the added groups are not saved yet.
        if (!opening) SaveAddingAccentInfo(e->ActiveEditor());
    });
    ChildForm->SetOptionWorking(false);
    RegisWrite_FileUsing(name, 0);
}

// Writes Cur into a live editor in numbered steps. Painting and wrapping are held back while the
// setters run; then the layout before and after is compared, and the text is wrapped anew at most
// once. Cur itself changes on the way: sizes are clamped and the application's own choices replace
// some values, so Cur ends up holding what was really applied.
void TOptionForm::ApplyOptionsA(TEditors* Editors, bool CanWordWrap, TOptionWindow* Window) {
    TEditors& e = *Editors;
    TCommonData& c = *e.CommonDatas();
    TCustomEditor* a = e.ActiveEditor();
    TWindowOptionValues& v = Cur;
    const TOptionDatas& od = OptionDatas();
    const TMirezaDatas& md = MirezaDatas();
    const bool fileOpening = gOptionHost && gOptionHost->DiskFileOpening();
    const bool opened = c.C_Opened;
    // Switched on again at the end and in the error branch. A window not yet opened keeps its
    // state, since its opening handles the painting.
    if (opened) c.C_CanPaint = false;
    // Keeps the single setters from wrapping the text. It has to be off again before RedoWordWrap.
    c.C_DoNotWordWrap = true;
    // Compared after the change: another font can alter the width of a character and so the number
    // of columns that fit into the window.
    const uint16_t spaceWidth = c.C_SpaceCharWidth;
    // The caret is kept as a character position, because rows and columns may mean something else
    // after a new wrap.
    const int64_t caretIndex = c.C_CurCharIndex;
    const int32_t caretOver = c.C_CurOverCharX;
    // What decides the layout before the change: a change of any of it wraps the text anew. Of the
    // show options only the wrap, the line-break rules and the character widths count; lines, cursors
    // and marks drawn over the text leave the rows as they are.
    const auto layoutShowOptions = [&] {
        // Collects the members as bits at their enumerator's position, the same form as ToRaw of
        // the set, so one mask takes out what concerns the layout.
        uint32_t mask = 0;
        for (TShowOption o : {soWordWrap, soWordWrap_WindowWidth, soProhibit, soWordWrapProhibit,
                              soInWordWrapLineProhibit, soInWordWrapLineProhibit_Tab, soReturnProhibit,
                              soShowAllTabWidth, soSameCharWidth, soProportional})
            mask |= uint32_t(1) << o;
        return uint32_t(e.GetShowOption().ToRaw()) & mask;
    };
    // Takes everything that decides where rows break. It is called before and after the setters
    // and the two results are compared. Tab text and font family are lowered, so a mere change of
    // case causes no new wrap.
    const auto layout = [&] {
        return std::make_tuple(c.C_WordWrap, e.GetWordWrapLength(), e.GetTabString().toLower(),
                               layoutShowOptions(), a->font().family().toLower(), a->font().pointSize(),
                               e.GetSpaceCharMethod(), e.GetCharSpace(), e.GetLineTopProhibit(),
                               e.GetLineEndProhibit(), uint16_t(c.C_DefinedFontStyles[0]));
    };
    // Has to be taken before the first setter runs.
    const auto before = layout();
    // Rows stored by a wrap are taken out again when the wrap goes or turns quick.
    const bool storedBefore = c.C_WordWrap;
    // The selection's layout before the change, for redrawing a kept selection.
    TSelectBoxOptions old;
    // Filled with the old values now, because the setters below overwrite them and the selection
    // was drawn with these.
    old.sboFontName = a->font().family();
    old.sboFontSize = uint16_t(a->font().pointSize());
    old.sboCharSpace = e.GetCharSpace();
    old.sboWordWrapLength = e.GetWordWrapLength();
    // The highest bit is not part of the side, so it is masked here, in the comparison below and
    // in SetCurrentOptionFrom.
    old.sboBoxSelectSide = THowBoxSelectSide(uint8_t(e.GetBoxSelectSide()) & 0x7F);
    old.sboShowOption = decltype(old.sboShowOption)::FromRaw(e.GetShowOption().ToRaw());
    old.sboEditOption = decltype(old.sboEditOption)::FromRaw(e.GetEditOption().ToRaw());
    old.sboCursorOption = decltype(old.sboCursorOption)::FromRaw(e.GetCursorOption().ToRaw());
    old.sboSpaceCharMethod = e.GetSpaceCharMethod();
    old.sboTabString = e.GetTabString();
    old.sboLineTopProhibit = e.GetLineTopProhibit();
    old.sboLineEndProhibit = e.GetLineEndProhibit();
    // Changes how the caret sits on half-width characters and with it the ends of a selection,
    // though it does not change the layout.
    const bool halfLeft = e.GetCursorOption().Contains(coLeftCursorOnHalfCharWidth);
    bool colorsOnly = false, redo = false, wrapNow = false;
    // No new wrap is due: the caret and the selection ends are measured again in the new layout.
    bool measureAgain = false;
    try {
        // 4. Colours.
        for (size_t i = 0; i < ColorTable().size(); ++i)
            (e.*ColorTable()[i].Set)(TColor(v.Colors[i]));
        // 5. Colour coding of the built-in classes: an unused class or a default state takes the default.
        TFontsCheckedOptions checked;
        for (int32_t i = 0; i < kAccentClassCount; ++i) {
            const size_t k = size_t(i);
            // An array shorter than the class number counts as unused, so the class falls back to
            // its default colours.
            const bool used = k < v.FontsChecked.size() && v.FontsChecked[k] != 0;
            const uint8_t states = k < v.DefaultStates.size() ? v.DefaultStates[k] : 7;
            const TAccentDefault d = AccentClassDefault(i);
            if (used) checked.Include(TAccentFonts(i));
            // Chooses between default and own value for one part of a class. With states 5 (1 + 4)
            // the text colour and the style come from the default and the background from the
            // block; a class that is off takes all three from the default.
            const auto pick = [&](uint8_t bit, uint32_t def, const auto& values) {
                return (!used || (states & bit) || k >= values.size()) ? def : uint32_t(values[k]);
            };
            ::SetAccentFontColor(a, TAccentFonts(i), pick(1, d.FontColor, v.FontColors));
            ::SetAccentBackColor(a, TAccentFonts(i), pick(2, d.BackColor, v.BackColors));
            ::SetAccentFontStyle(a, TAccentFonts(i), TFontStyles(pick(4, d.Style, v.SearchStyles) & 0x0F));
        }
        if (Window) Window->SetOptionDefaultStates(v.DefaultStates);
        // Set once, after the loop has gathered the classes in use.
        e.SetFontsCheckedOption(checked);
        // 6.
        if (od.DoSaveChangedColors) SaveChangedColors(Editors);
        // 7.
        e.SetUseAccent(v.Bool("UseAccent"));
        e.SetUseAccent_Add(v.Bool("UseAccent_Add"));
        c.C_CanDrawSearchedWord = v.Bool("CanDrawSearchedWord");
        Set_DoDrawSearchedWord(a);
        e.UpdateEditors();
        // Follows the class colours and the switches for the added groups; it also makes the
        // dialog's copy of the groups the current one.
        SetAccentWordsTo(Editors);
        // 8. Only the colours: the rest stays, the closing steps run.
        colorsOnly = FOptionShowType != 2 && FApplicationRange != 0 && OnlyColorsCheck;
        // The flag set at the start is taken back here as well, since step 22 and what follows are
        // written for both cases.
        if (colorsOnly) {
            c.C_DoNotWordWrap = false;
        } else {
            // 9. A renamed file keeps its wrapping; a file just opened with wrapping on is wrapped.
            c.C_QuickWordWrap = v.Bool("QuickWordWrap");
            SetWordWrapFlags(c);
            // The wish of the options. Whether the text really has to be wrapped is decided later
            // from the layout.
            wrapNow = v.Bool("WordWrap");
            if (gOptionHost && gOptionHost->FileRenaming())
                redo = gOptionHost->IsWordWrap_FileRenaming() != wrapNow;
            else
                redo = wrapNow && Window && Window->OptionFirstOpened();
            // 10.
            Pre.PreSpaceCharMethod = c.C_SpaceCharMethod;
            // 11. Window name.
            c.C_WindowNames = v.WindowNames;
            c.C_WindowShortFolderNameLen = uint16_t(v.WindowShortFolderNameLen);
            c.C_WindowShortFileNameLen = uint16_t(v.WindowShortFileNameLen);
            c.C_WindowNameNumberForwardStr = v.WindowNameNumberForwardStr;
            c.C_WindowNameNumberBackwardStr = v.WindowNameNumberBackwardStr;
            c.C_WindowNameReadOnlyForwardStr = v.WindowNameReadOnlyForwardStr;
            c.C_WindowNameReadOnlyBackwardStr = v.WindowNameReadOnlyBackwardStr;
            if (Window) Window->SetOptionWindowNames();
            // 12. The option sets, over the edit options every document has; the application's choice
            // of the work files' encoding comes first when it has priority.
            if (md.WorkFileEncodeUTF8_Priority) v.SetBool("EncodeUTF8", md.AlwaysUseWorkFileEncodeUTF8);
            // Selecting and undoing are allowed in each document and are no options of the dialog.
            // Typing is left out for a read-only document.
            TEditOptions edit{eoCanSelect, eoCanUndo};
            if (!c.C_IsReadOnly) edit.Include(eoCanInput);
            TSymbolOptions symbol;
            TShowOptions show;
            TWindowOptions window;
            TCursorOptions cursor;
            TFileOptions file;
            // Table and block share their positions, so i serves both. Members that are off are
            // simply not included, as the sets start empty.
            for (size_t i = 0; i < BoolTable().size(); ++i) {
                const TBoolKey& k = BoolTable()[i];
                if (!v.Bools[i]) continue;
                switch (k.Target) {
                case kEdit:
                    edit.Include(TEditOption(k.Member));
                    break;
                case kSymbol:
                    symbol.Include(TSymbolOption(k.Member));
                    break;
                case kShow:
                    show.Include(TShowOption(k.Member));
                    break;
                case kWindow:
                    window.Include(TWindowOption(k.Member));
                    break;
                case kCursor:
                    // The column view keeps its cursor inside the text.
                    if (!c.C_CSV_Form || (k.Member != coFreeCursor_Horz && k.Member != coFreeCursor_Vert))
                        cursor.Include(TCursorOption(k.Member));
                    break;
                case kFile:
                    file.Include(TFileOption(k.Member));
                    break;
                case kOther:
                    break;
                }
            }
            // Each call replaces a whole set. A member outside the table is therefore gone
            // afterwards, as happens with soMultiColumn, which step 26 puts in again.
            e.SetEditOption(edit);
            e.SetSymbolOption(symbol);
            e.SetShowOption(show);
            e.SetWindowOption(window);
            e.SetCursorOption(cursor);
            e.SetFileOption(file);
            // 13.
            QString charSetName;
            GetCharSetNameFrom(GetCharSetIndex(v.Int("UseCharSet")), charSetName);
            // Keeps name and number of the block in step before the window takes the number.
            v.CharSetName = charSetName;
            if (Window) Window->SetOptionUseCharSet(v.Int("UseCharSet"));
            a->SetShowScale(v.Bool("ShowHScale"), v.Bool("ShowVScale"));
            // The two lowest bits are kept before the cast, whatever a file contained.
            a->SetUseScrollBar(TUseScrollBar(v.Int("HScrollBar") & 3),
                               TUseScrollBar(v.Int("VScrollBar") & 3));
            // 14.
            if (md.WorkFileCharCodeType_Priority)
                v.SetInt("WorkFileCharCodeType", md.AlwaysUseWorkFileCharCodeType);
            e.SetWorkFileCharCodeType(uint8_t(v.Int("WorkFileCharCodeType")));
            e.SetHScrollType(uint8_t(v.Int("HScrollType")));
            e.SetHScrollNum(v.Int("HScrollNum"));
            // 16.
            e.SetTabString(v.TabString.isEmpty() ? QStringLiteral("2") : v.TabString);
            e.SetLineTopName(v.LineTopName);
            e.SetLineEndName(v.LineEndName);
            e.SetLineTopProhibit(v.LineTopProhibit);
            e.SetLineEndProhibit(v.LineEndProhibit);
            e.SetSpaceCharMethod(uint8_t(v.Int("SpaceCharMethod")));
            // 17. Spacing and the font.
            const QString family =
                plat::InstalledFontName(v.FontName.isEmpty() ? QStringLiteral("ＭＳ ゴシック") : v.FontName);
            const int32_t size = std::max(1, int32_t(uint16_t(v.Int("FontSize"))));
            // Worked out before the setters below, because they overwrite the old values it
            // compares with.
            c.C_TextChanged = e.GetLineSpace() != uint16_t(v.Int("LineSpace")) ||
                              a->font().family() != family || a->font().pointSize() != size;
            e.SetLineSpace(uint16_t(v.Int("LineSpace")));
            e.SetCharSpace(uint16_t(v.Int("CharSpace")));
            // The font is set only when family or size differ, which spares the measuring for an
            // unchanged one. The family compared is the installed name, not the one stored in the
            // options.
            if (a->font().family() != family || a->font().pointSize() != size) {
                QFont font = a->font();
                font.setFamily(family);
                font.setPointSize(size);
                a->setFont(font);
                a->SetPaneFont(font);
            }
            e.SetCtrlKeyUpDownLine(uint16_t(v.Int("CtrlKeyUpDownLine")));
            e.SetKeyPaintLineNum(uint16_t(v.Int("KeyPaintLineNum")));
            e.SetLeftMargin(uint16_t(v.Int("LeftMargin")));
            e.SetTopMargin(uint16_t(v.Int("TopMargin")));
            e.SetVScaleMinFigure(uint16_t(v.Int("VScaleMinFigure")));
            // The three lengths are the fixed width, the window's width and the one in force; each
            // is set on its own.
            e.SetWordWrapLength_Fix(v.Int("WordWrapLength_Fix"));
            e.SetWordWrapLength_Win(v.Int("WordWrapLength_Win"));
            e.SetWordWrapLength(v.Int("WordWrapLength"));
            // 18. Sizes, each clamped in the current block to what the store can hold.
            v.SetInt("LineLength", std::clamp(v.Int("LineLength"), 512, kLineLengthMax));
            e.SetLineLength(v.Int("LineLength"));
            // The application's choice goes in before the clamping, so it is held to the same
            // limits.
            if (md.StrMassLength_Priority) v.SetInt("StrMassLength", md.AlwaysUseStrMassLength);
            v.SetInt("StrMassLength", std::clamp(v.Int("StrMassLength"), 1, 20480));
            // The option counts thousands and the editor single units: 2048 becomes 2048000.
            // SetCurrentOptionFrom divides by 1000 on the way back, and the same holds for
            // AccentRangeSize.
            e.SetStrMassLength(v.Int("StrMassLength") * 1000);
            v.SetInt("SaveFileSize", std::clamp(v.Int("SaveFileSize"), 10, 2097152));
            e.SetSaveFileSize(v.Int("SaveFileSize"));
            v.SetInt("WorkFileSize", std::clamp(v.Int("WorkFileSize"), 10, 2048));
            e.SetWorkFileSize(v.Int("WorkFileSize"));
            v.SetInt("AccentRangeSize", std::clamp(v.Int("AccentRangeSize"), 1, 1024));
            e.SetAccentRangeSize(v.Int("AccentRangeSize") * 1000);
            // 19.
            e.SetPageLines(uint16_t(v.Int("PageLines")));
            // Clamped as a number first, so that the cast cannot produce a value outside the
            // enumeration.
            e.SetSpaceTabChange(
                TSpaceTabChange(std::clamp(v.Int("SpaceTabChange") & 0xFF, 0, int32_t(stcTab))));
            e.SetSpaceTabChangePos(GetSpacePos(v.Int("SpaceTabChangePos")));
            e.SetCursorHorzLineType(
                TCursorHorzLineType(std::clamp(v.Int("CursorHorzLineType") & 0xFF, 0, int32_t(chDouble))));
            e.SetCursorHorzLineSpace(uint16_t(v.Int("CursorHorzLineSpace")));
            e.SetHorzRuledLineNum(uint16_t(v.Int("HorzRuledLineNum")));
            e.SetVertRuledLineNum(uint16_t(v.Int("VertRuledLineNum")));
            e.SetCharHorzPosType(
                TCharHorzPosType(std::clamp(v.Int("CharHorzPosType") & 0xFFFF, 0, int32_t(chRight))));
            e.SetCharVertPosType(
                TCharVertPosType(std::clamp(v.Int("CharVertPosType") & 0xFFFF, 0, int32_t(cvBottom))));
            e.SetCharVertSpace(uint16_t(v.Int("CharVertSpace")));
            e.SetInputMode(uint8_t(v.Int("InputMode")));
            e.SetBoxSelectSide(
                THowBoxSelectSide(std::clamp(v.Int("BoxSelectSide") & 0xFFFF, 0, int32_t(hbsIn))));
            e.SetActiveSignPos(uint16_t(v.Int("ActiveSignPos")));
            e.SetActiveSignThickness(uint16_t(v.Int("ActiveSignThickness")));
            // 15 and 20: only a change of the layout wraps the text anew.
            const bool layoutChanged = layout() != before;
            // Wider than a change of layout: the side of a box selection and the caret on
            // half-width characters move the selection's ends without moving a row.
            const bool selectionChanged =
                layoutChanged || uint8_t(old.sboBoxSelectSide) != (uint8_t(e.GetBoxSelectSide()) & 0x7F) ||
                halfLeft != e.GetCursorOption().Contains(coLeftCursorOnHalfCharWidth);
            // The text is wrapped anew only if the caller allows it, the layout changed, and
            // wrapping is on now or was before. The last case matters when wrapping is switched
            // off: the rows it stored have to be joined again.
            e.SetNeedRedoWordWrap(CanWordWrap && (wrapNow || storedBefore) && layoutChanged);
            measureAgain = !e.GetNeedRedoWordWrap();
            // 21. A kept selection is drawn anew over the old layout; otherwise it goes.
            if (!(Window && Window->OptionFileOpening()) && selectionChanged)
                c.C_SelectBoxOptionChanged = true;
            if (selectionChanged) {
                // A selection that is not being drawn is given up. One that is drawn is moved over
                // with the help of the old layout gathered in step 3.
                if (!c.C_DoDrawSelection)
                    CancelSelecting(a);
                else
                    SetDoDrawSelection(a, c.C_SelectType, old);
            }
        }
    } catch (...) {
        // An editor left with wrapping or painting blocked would look frozen, so both are released
        // before the error goes on to ReportErrors.
        c.C_DoNotWordWrap = false;
        if (opened) c.C_CanPaint = true;
        throw;
    }
    // 22.
    c.C_DoNotWordWrap = false;
    if (!colorsOnly) {
        // 23.
        if (redo && CanWordWrap) c.C_NeedRedoWordWrap = true;
        // 24. Wrapping at the window's width follows the window.
        if (v.Bool("WordWrap") && v.Bool("WordWrap_WindowWidth")) {
            // The window has no final size while its file opens, so wrapping at its width cannot
            // be done now. With the quick kind the wrap flag stays on, with the stored kind it
            // goes off, and in both cases the member leaves the show options.
            if (fileOpening) {
                v.SetBool("WordWrap", c.C_QuickWordWrap);
                c.C_WordWrap = c.C_QuickWordWrap;
                TShowOptions show = e.GetShowOption();
                show.Exclude(soWordWrap);
                e.SetShowOption(show);
            } else {
                // The wrap is stale when a character has another width or the window's column
                // count differs from the earlier wrap length. OptionResult limits this to a
                // confirmed dialog; the method also runs when a file is opened.
                if (!c.C_NeedRedoWordWrap &&
                    (c.C_SpaceCharWidth != spaceWidth || c.C_WordWrapLength_Win != Pre.PreWordWrapLength))
                    c.C_NeedRedoWordWrap = OptionResult && CanWordWrap;
                // On only for the duration of RedoWordWrap, and cleared after it on both ways out.
                c.C_WordWrap_WindowWidth = OptionResult;
            }
        }
        // 25.
        try {
            // The one place where the text is wrapped, with all setters done and the block lifted.
            if (CanWordWrap) a->RedoWordWrap();
        } catch (...) {
            c.C_WordWrap_WindowWidth = false;
            throw;
        }
        c.C_WordWrap_WindowWidth = false;
        e.SetSameScaleScrollBar(v.Bool("SameScaleScrollBar"));
        // A window still opening its file has no selection yet and may not have its size: the
        // opening places the caret itself.
        if (measureAgain && !fileOpening && !(Window && Window->OptionFileOpening()))
            ResetPosInfo(a, c.C_CurOverCharX);
    }
    // 26. Painting on and the caret back on its character.
    if (opened) {
        // Painting has to be possible before the two calls that ask for it.
        c.C_CanPaint = true;
        e.InvalidateEditors();
        e.UpdateEditors();
        // Brought back here because the show options set in step 12 do not contain it.
        if (!colorsOnly && v.Bool("MultiColumn")) {
            TShowOptions show = e.GetShowOption();
            show.Include(soMultiColumn);
            e.SetShowOption(show);
        }
        // With wrapping on, the part of the caret beyond the line's end is taken off the index and
        // 0 is passed; otherwise it is passed separately. For index 120 with 3 beyond, the calls
        // get 117 and 0, or 120 and 3.
        if (c.C_WordWrap)
            MoveCurCharIndex(a, caretIndex - caretOver, 0, 1);
        else
            MoveCurCharIndex(a, caretIndex, caretOver, 1);
    }
    // Also reached by a window not marked as opened, which skipped the block above.
    e.InvalidateEditors();
}

// ---------------------------------------------------------------- added groups and changed colours

void TOptionForm::SetAccentWordsTo(TEditors* Editors) {
    // Hands the added groups to an editor. The registry copy "Temp" replaces "Current", the
    // editor's old groups are dropped, and each listed group is rebuilt from its words there with
    // the colours of the working arrays.
    ReportErrors("OptionF", "SetAccentWordsTo", nullptr, [&] {
        if (!Editors || !Editors->CommonDatas() || !Editors->ActiveEditor()) return;
        TCommonData& c = *Editors->CommonDatas();
        TCustomEditor* a = Editors->ActiveEditor();
        const QString root = KeyPath(QString());
        const QString current = GroupKey(root, QStringLiteral("Current"));
        const QString temp = GroupKey(root, QStringLiteral("Temp"));
        // 1. The groups of the dialog's copy become the current ones.
        if (!current.isEmpty()) {
            plat::Registry::Batch([&] {
                plat::Registry::DeleteTree(current);
                // With no copy there are no groups: "Current" stays deleted and the loop below
                // finds no key.
                if (!plat::Registry::KeyExists(temp)) return;
                for (const QString& group : plat::Registry::SubKeyNames(temp)) {
                    const QString key = current + u'\\' + group;
                    plat::Registry::CreateKey(key);
                    for (auto& [name, value] : plat::Registry::ReadValues(temp + u'\\' + group))
                        plat::Registry::WriteValue(key, name, value);
                }
            });
        }
        // 2.
        ResetAccentInfo(c);
        // 3. One highlight kind per group that has words.
        int32_t g = 0;
        // Starts behind the second separator. Row 31 has its colours at index 29, hence r - 2.
        for (size_t r = size_t(kFontCheckListCount); r < FontCheckList.size(); ++r) {
            const size_t i = r - 2;
            const TFontCheckRow& row = FontCheckList[r];
            // A group passed over here or two lines below does not use up a number, so g stays
            // without gaps.
            if (current.isEmpty() || !IsAccentGroupName(row.Text)) continue;
            const QString key = current + u'\\' + row.Text;
            if (!plat::Registry::KeyExists(key)) continue;
            TAccentInfo info;
            info.AccentName = row.Text;
            info.FontColor = TColor(At<int32_t>(FontColors, i, 0));
            info.BackColor = TColor(At<int32_t>(BackColors, i, 0));
            info.SearchStyle = TSearchStyles::FromRaw(At<uint16_t>(SearchStyles, i, 0));
            // A group that is switched off is still added with its texts, so it can be read back
            // later and shown unchecked; its words are just not given to the highlighting.
            info.AccentUsed = row.Checked;
            const TStoredValues stored = ReadAll(key);
            QStringList lines;
            // Values are named "0", "1", "2" and so on, and the first missing number ends the
            // list: with "0", "1" and "3" stored, the last is not reached. An empty word is
            // skipped but does not end it.
            for (int32_t n = 0;; ++n) {
                const auto it = stored.constFind(QString::number(n));
                if (it == stored.cend()) break;
                const QString* word = std::get_if<QString>(&*it);
                if (!word || word->isEmpty()) continue;
                lines << *word;
                if (!row.Checked) continue;
                const TSearchStyles style = info.SearchStyle;
                // The kinds exclude one another in this order: line, short range, range, and
                // single word for what is left.
                if (style.Contains(ssLine))
                    AddAccentLine(c, *word, g);
                else if (style.Contains(ssShortRange))
                    AddAccentShortRange(c, *word, g);
                else if (style.Contains(ssRange))
                    Editors->SetAccentRange(*word, g);
                else {
                    // Without ssCharacter the word is given in capitals, with it exactly as
                    // written. AccentStr below keeps the user's spelling in both cases.
                    const QString w = style.Contains(ssCharacter) ? *word : word->toUpper();
                    if (style.Contains(ssRegular_Expression))
                        AddRegular_ExpressionAccentWord(a, w, g);
                    else
                        AddAccentWord(c, w, g);
                }
            }
            // One word per line; SetAccentWordsFrom splits the text at the same line ends.
            info.AccentStr = lines.join(QStringLiteral("\r\n"));
            // The words above were filed under the old value of g, which is the position this
            // group takes among the added ones.
            ++g;
            AddAccentInfo(c, info);
        }
    });
}

namespace {
// The file lies in the document's own work folder. An empty result means there is no such folder
// yet, and both users of it cope with that.
QString ChangedColorsFile(TEditors* Editors) {
    if (!Editors || !Editors->CommonDatas() || Editors->CommonDatas()->C_MainUseWorkDir.isEmpty()) return {};
    QString dir = Editors->CommonDatas()->C_MainUseWorkDir;
    if (!dir.endsWith(u'/')) dir += u'/';
    return dir + QStringLiteral("ChangedColors.wrk");
}
} // namespace

// Keeps the changed colours of the built-in classes with the document. Layout: a length byte, the
// version in UTF-16, per class two 4-byte colours and a 2-byte style, and last the 4-byte selected
// row. With a version of 5 characters and 29 classes that makes 1 + 10 + 290 + 4 = 305 bytes.
void TOptionForm::SaveChangedColors(TEditors* Editors) {
    ReportErrors("OptionF", "SaveChangedColors", this, [&] {
        const QString file = ChangedColorsFile(Editors);
        if (file.isEmpty()) return;
        QByteArray bytes;
        plat::BinaryWriter w(bytes);
        const QString version = ProgramIdentity().VersionText;
        // Counts characters, not bytes; the reader skips twice this number.
        w.U8(uint8_t(version.size()));
        w.Utf16(version);
        for (int32_t i = 0; i < kAccentClassCount; ++i) {
            const size_t k = size_t(i);
            w.I32(At<int32_t>(Cur.ChangedFontColors, k, 0));
            w.I32(At<int32_t>(Cur.ChangedBackColors, k, 0));
            w.U16(At<uint16_t>(Cur.ChangedSearchStyles, k, 0));
        }
        w.I32(FontCheckListIndex);
        // QSaveFile replaces the old file only at commit(), so a failed write leaves the previous
        // colours readable.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw EFileError(QStringLiteral("「%1」に書き込めません。").arg(QDir::toNativeSeparators(file)),
                             0);
    });
}

// Reads what SaveChangedColors wrote, in the same order, into Cur. Without a file the changed
// colours are the class defaults and the first row is selected.
void TOptionForm::LoadChangedColors(TEditors* Editors) {
    ReportErrors("OptionF", "LoadChangedColors", this, [&] {
        const QString file = ChangedColorsFile(Editors);
        const size_t n = size_t(kAccentClassCount);
        // Set to the exact number of built-in classes first, as both ways below write by index.
        Cur.ChangedFontColors.resize(n);
        Cur.ChangedBackColors.resize(n);
        Cur.ChangedSearchStyles.resize(n);
        QFile in(file);
        if (file.isEmpty() || !in.open(QIODevice::ReadOnly)) {
            for (int32_t i = 0; i < kAccentClassCount; ++i) {
                const TAccentDefault d = AccentClassDefault(i);
                Cur.ChangedFontColors[size_t(i)] = int32_t(d.FontColor);
                Cur.ChangedBackColors[size_t(i)] = int32_t(d.BackColor);
                Cur.ChangedSearchStyles[size_t(i)] = d.Style;
            }
            FontCheckListIndex = 0;
            return;
        }
        const QByteArray bytes = in.readAll();
        plat::BinaryReader r(bytes, file);
        // The version is only stepped over; it is not compared with the running one.
        r.Skip(int64_t(r.U8()) * 2);
        for (size_t k = 0; k < n; ++k) {
            Cur.ChangedFontColors[k] = r.I32();
            Cur.ChangedBackColors[k] = r.I32();
            Cur.ChangedSearchStyles[k] = r.U16();
        }
        const int32_t row = r.I32();
        // The list may be shorter now than when the file was written; a row outside it falls back
        // to the first.
        FontCheckListIndex = row >= 0 && size_t(row) < FontCheckList.size() ? row : 0;
    });
}

// ---------------------------------------------------------------- the apply ranges

bool ExtIsInList(const QString& FileName, const QString& List) {
    // suffix() gives the part after the last dot, so "a.tar.gz" is looked up as "gz".
    const QString ext = QFileInfo(FileName).suffix();
    // A file without an extension matches no list, not even one with empty items.
    if (ext.isEmpty()) return false;
    // Both ; and | separate items. For "txt; CPP|h" and "main.cpp" the items are "txt", " CPP" and
    // "h"; after trimming the second matches, as the case is ignored. Items are written without
    // the dot.
    const QStringList items = List.split(QRegularExpression(QStringLiteral("[;|]")), Qt::SkipEmptyParts);
    return std::any_of(items.begin(), items.end(), [&](const QString& item) {
        return item.trimmed().compare(ext, Qt::CaseInsensitive) == 0;
    });
}

// Spreads the confirmed options over the chosen range. A single active window gets Cur directly.
// For several files the block is first written to a file, because opening and applying to each
// target can change Cur, and ApplyToWorkFile reads it again from there.
void TOptionForm::ApplyOptionsToChildForm() {
    ReportErrors("OptionF", "ApplyOptionsToChildForm", this, [&] {
        if (!gOptionHost) return;
        if (FApplicationRange == 1) {
            ApplyOptions(gOptionHost->ActiveWindow(), true);
            return;
        }
        // Range 0 means no file at all.
        if (FApplicationRange != 2 && FApplicationRange != 3) return;
        SetCurrentValues();
        WriteSpecialOption(GetAppDataDir() + u'/' + DataFolderNames::UseOption_Apply, true);
        // The name is kept rather than the pointer, since the window may be closed and opened
        // again on the way.
        TOptionWindow* active = gOptionHost->ActiveWindow();
        const QString activeName = active ? active->OptionFileName() : QString();
        if (FApplicationRange == 2)
            ApplyToSelectedWFF();
        else if (ExtOptionCheck)
            ApplyExtOptions();
        else
            ApplyToAllFiles();
        // Brings the file the user was in to the front again.
        if (!activeName.isEmpty()) gOptionHost->OpenFile(activeName);
    });
}

// Applies Cur to one window, asking first when confirmation is on. The answer stays in
// ConfirmOptionType, where the loops over several files read it: coAll stops further questions and
// coQuit ends the whole run.
void TOptionForm::ApplyTo(TOptionWindow* ChildForm) {
    ReportErrors("OptionF", "ApplyTo", this, [&] {
        if (!ChildForm || !ChildForm->OptionEditors() || ChildForm->OptionFileName().isEmpty()) return;
        TOptionDatas& d = OptionDatas();
        // Brings the window forward, so the user sees which file the question is about.
        if (gOptionHost) gOptionHost->OpenFile(ChildForm->OptionFileName());
        if (OptionConfirmCheck && d.ConfirmOptionType != coAll) {
            // One dialog serves all files of a run. It is made at the first question and removed
            // by Free_ConfirmOption.
            if (!d.ConfirmOptionForm) {
                QWidget* main = gOptionHost ? gOptionHost->MainWindow() : nullptr;
                d.ConfirmOptionForm = new TConfirmOptionForm(main);
                SetPosOnControl(d.ConfirmOptionForm, main);
            }
            TConfirmOptionForm* confirm = d.ConfirmOptionForm;
            const QString name = ChildForm->OptionFileName();
            confirm->FolderLabel->setText(QDir::toNativeSeparators(QFileInfo(name).absolutePath()));
            confirm->FileLabel->setText(QFileInfo(name).fileName());
            // As long as this is on, closing the dialog counts as Quit; Do_All switches it off, so
            // it has to be set anew for each question.
            confirm->DoQuit = true;
            confirm->show();
            // The answer to the previous file is cleared before waiting, otherwise the loop would
            // end at once with the old one.
            d.ConfirmOptionType = coNone;
            // The dialog is shown without a modal call of its own, so events are handled here
            // until a button, a key or the closing sets an answer.
            while (d.ConfirmOptionType == coNone) {
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
                // The dialog went without an answer: that is Quit.
                if (!d.ConfirmOptionForm || !d.ConfirmOptionForm->isVisible())
                    if (d.ConfirmOptionType == coNone) d.ConfirmOptionType = coQuit;
            }
        }
        // Without confirmation the type is still coNone, which also applies. Only the two refusals
        // leave the window as it is.
        if (d.ConfirmOptionType != coNo && d.ConfirmOptionType != coQuit) ApplyOptions(ChildForm, true);
    });
}

// Opens one work file, applies the options and closes it again. Returns true when the user chose
// to quit, so that the caller ends its loop; a file that gives no window counts as done.
bool TOptionForm::ApplyToWorkFile(const QString& FileName) {
    bool quit = false;
    ReportErrors("OptionF", "ApplyToWorkFile", this, [&] {
        if (!gOptionHost) return;
        gOptionHost->OpenFile(FileName);
        TOptionWindow* window = gOptionHost->WindowOf(FileName);
        if (!window) return;
        // Read anew for each file, so that all targets get the same block whatever happened to Cur
        // in between.
        ReadSpecialOption(GetAppDataDir() + u'/' + DataFolderNames::UseOption_Apply, true);
        ApplyTo(window);
        gOptionHost->CloseFile(FileName);
        // Taken inside the block, so after an error quit stays false and the run goes on with the
        // next file.
        quit = OptionDatas().ConfirmOptionType == coQuit;
    });
    return quit;
}

// Shared loop for all files and for files by extension; Take decides on each name. Open windows
// come first and closed work files second, according to OptionOpeningRadioGroup. The host must
// exist, which both callers test.
void TOptionForm::ApplyToFiles(const std::function<bool(const QString&)>& Take) {
    TOptionDatas& d = OptionDatas();
    // A "for all" or "quit" from an earlier run must not carry over into this one.
    d.ConfirmOptionType = coNone;
    bool quit = false;
    if (OptionOpeningRadioGroup == 0 || OptionOpeningRadioGroup == 2) {
        for (const QString& name : gOptionHost->OpenWindowFiles()) {
            // Asked before the window is touched, so files that do not match raise no question.
            if (!Take(name)) continue;
            ApplyTo(gOptionHost->WindowOf(name));
            if (d.ConfirmOptionType == coQuit) {
                quit = true;
                break;
            }
        }
    }
    if (!quit && (OptionOpeningRadioGroup == 1 || OptionOpeningRadioGroup == 2) &&
        gOptionHost->WorkFilerExists()) {
        for (const TWorkFileRow& row : gOptionHost->WorkFileRows()) {
            // Open files were either handled by the first loop or are not wanted.
            if (row.Open || !Take(row.FileName)) continue;
            if (ApplyToWorkFile(row.FileName)) break;
        }
    }
    // Removes the dialog also when the run went to its end without Quit.
    Free_ConfirmOption();
}

void TOptionForm::ApplyToAllFiles() {
    ReportErrors("OptionF", "ApplyToAllFiles", this, [&] {
        if (gOptionHost) ApplyToFiles([](const QString&) { return true; });
    });
}

void TOptionForm::ApplyExtOptions() {
    ReportErrors("OptionF", "ApplyExtOptions", this, [&] {
        const QString list = ExtOptionComboBox.toLower();
        // ExtIsInList ignores the case by itself; the list is the one typed into the combo box.
        if (gOptionHost) ApplyToFiles([&](const QString& name) { return ExtIsInList(name, list); });
    });
}

// Works on the files selected in the work-file window, open or not. Names and open states are
// collected first, because opening and closing files goes on while the loop runs; the selection is
// put back at the end.
void TOptionForm::ApplyToSelectedWFF() {
    ReportErrors("OptionF", "ApplyToSelectedWFF", this, [&] {
        if (!gOptionHost) return;
        OptionDatas().ConfirmOptionType = coNone;
        QStringList selected;
        QList<bool> wasOpen;
        QString focused;
        for (const TWorkFileRow& row : gOptionHost->WorkFileRows()) {
            if (row.Focused) focused = row.FileName;
            if (!row.Selected) continue;
            selected << row.FileName;
            // Runs parallel to the names, so index i belongs to the same file in both lists.
            wasOpen << row.Open;
        }
        for (qsizetype i = 0; i < selected.size(); ++i) {
            const bool quit = ApplyToWorkFile(selected[i]);
            if (quit) break;
            QThread::msleep(10);
            // ApplyToWorkFile closes each file, so those that were open before have to be opened
            // again.
            if (wasOpen[i])
                gOptionHost->OpenFile(selected[i]);
            else
                gOptionHost->CloseFile(selected[i]);
            QThread::msleep(10);
        }
        gOptionHost->SelectWorkFiles(selected, focused);
        Free_ConfirmOption();
    });
}

// Ends a run of questions. The shared pointer is cleared before the form goes, and DoQuit is
// switched off so that its disappearance is not taken for an answer.
void TOptionForm::Free_ConfirmOption() {
    TOptionDatas& d = OptionDatas();
    if (!d.ConfirmOptionForm) return;
    d.ConfirmOptionType = coNone;
    TConfirmOptionForm* form = d.ConfirmOptionForm;
    d.ConfirmOptionForm = nullptr;
    form->DoQuit = false;
    form->hide();
    // Deleted later by the event loop, since one of the dialog's own events may still be under
    // way.
    form->deleteLater();
}

// Builds the question about one file. Its answers go into the shared option data and not into a
// result code, because ApplyTo waits for them there.
TConfirmOptionForm::TConfirmOptionForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ConfirmOptionForm"));
    setWindowTitle(QStringLiteral("オプション適用の確認"));
    TempCaption = windowTitle();
    auto* layout = new QVBoxLayout(this);
    FolderLabel = new QLabel(this);
    FolderLabel->setObjectName(QStringLiteral("FolderLabel"));
    FileLabel = new QLabel(this);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    layout->addWidget(FolderLabel);
    layout->addWidget(FileLabel);
    auto* group = new QGroupBox(QStringLiteral(" ファイルにオプションを適用しますか？ "), this);
    auto* buttons = new QHBoxLayout(group);
    // Makes a button, keeps it in the given member and ties it to one of the answer methods. The
    // method pointer is captured by value, so it outlives this call.
    const auto button = [&](QPushButton*& B, const char* Name, const char* Caption,
                            void (TConfirmOptionForm::*Do)()) {
        B = new QPushButton(QString::fromUtf8(Caption), group);
        B->setObjectName(QString::fromLatin1(Name));
        buttons->addWidget(B);
        QObject::connect(B, &QPushButton::clicked, this, [this, Do] { (this->*Do)(); });
    };
    button(YesBtn, "YesBtn", "する(&U)", &TConfirmOptionForm::Do_Yes);
    button(NoBtn, "NoBtn", "しない(&Y)", &TConfirmOptionForm::Do_No);
    button(AllBtn, "AllBtn", "残りすべて(&I)", &TConfirmOptionForm::Do_All);
    button(QuitBtn, "QuitBtn", "終了(&O)", &TConfirmOptionForm::Do_Quit);
    layout->addWidget(group);
    HelpBtn = new QPushButton(QStringLiteral("ヘルプ"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    layout->addWidget(HelpBtn);
    const auto help = [this] {
        repaint();
        DoShowHelp(60603000);
    };
    QObject::connect(HelpBtn, &QPushButton::clicked, this, help);
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, help);
    OptionDatas().ConfirmOptionType = coNone;
    setWindowTitle(GetCaption(TempCaption));
}

// Tells ApplyTo, which may still be waiting, that there is no dialog any more; the loop there
// takes that as Quit.
TConfirmOptionForm::~TConfirmOptionForm() {
    if (OptionDatas().ConfirmOptionForm == this) OptionDatas().ConfirmOptionForm = nullptr;
}

// The dialog stays open for the next file; the waiting loop sees the new answer and goes on. The
// same holds for No.
void TConfirmOptionForm::Do_Yes() {
    OptionDatas().ConfirmOptionType = coYes;
}
void TConfirmOptionForm::Do_No() {
    OptionDatas().ConfirmOptionType = coNo;
}
void TConfirmOptionForm::Do_All() {
    OptionDatas().ConfirmOptionType = coAll;
    // Has to come before close(), because closeEvent would otherwise turn the answer into Quit.
    DoQuit = false;
    close();
}
void TConfirmOptionForm::Do_Quit() {
    OptionDatas().ConfirmOptionType = coQuit;
    close();
}

// Closing by the window's own close box counts as Quit, unless an answer for all files has
// switched DoQuit off.
void TConfirmOptionForm::closeEvent(QCloseEvent* Event) {
    if (DoQuit) OptionDatas().ConfirmOptionType = coQuit;
    TDlgForm::closeEvent(Event);
}

// Plain N and Y answer without Alt, but only while the Yes or the No button has the focus. With a
// modifier held, or with the focus elsewhere, the key goes to the normal handling.
void TConfirmOptionForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->modifiers() == Qt::NoModifier && (YesBtn->hasFocus() || NoBtn->hasFocus())) {
        if (Event->key() == Qt::Key_N) {
            Do_No();
            return;
        }
        if (Event->key() == Qt::Key_Y) {
            Do_Yes();
            return;
        }
    }
    TDlgForm::keyPressEvent(Event);
}

// Loads an option file and applies it to one window. When the file is refused nothing is applied,
// and the caller can choose another source.
bool TOptionForm::ApplyOptionTo(TOptionWindow* ChildForm, const QString& FileName) {
    if (!ReadSpecialOption(FileName, true)) return false;
    ApplyOptionToChildForm(ChildForm);
    return true;
}

// Repeats the options used last. When their file cannot be read the common values take its place,
// so the window gets options in either case.
void TOptionForm::SetSameApplyOptionTo(TOptionWindow* ChildForm) {
    if (!ReadSpecialOption(GetAppDataDir() + u'/' + DataFolderNames::UseOption_Prev, true))
        SetOptionData_CommonToCurrentA();
    ApplyOptionToChildForm(ChildForm);
}

// Reverse of ApplyOptionsA: reads an editor's settings into Cur. The character set, the colour
// classes and the added groups belong to the overload for a window. Without a usable editor it
// returns false and Cur stays as it was.
bool TOptionForm::SetCurrentOptionFrom(TEditors* Editors) {
    if (!Editors || !Editors->CommonDatas() || !Editors->ActiveEditor()) return false;
    const TEditors& e = *Editors;
    const TCommonData& c = *e.CommonDatas();
    const TCustomEditor* a = e.ActiveEditor();
    TWindowOptionValues& v = Cur;
    // The same table as in ApplyOptionsA, so an option added there is written and read back
    // without further code. The kOther entries follow by name below.
    for (size_t i = 0; i < BoolTable().size(); ++i) {
        const TBoolKey& k = BoolTable()[i];
        switch (k.Target) {
        case kEdit:
            v.Bools[i] = e.GetEditOption().Contains(TEditOption(k.Member));
            break;
        case kSymbol:
            v.Bools[i] = e.GetSymbolOption().Contains(TSymbolOption(k.Member));
            break;
        case kShow:
            v.Bools[i] = e.GetShowOption().Contains(TShowOption(k.Member));
            break;
        case kWindow:
            v.Bools[i] = e.GetWindowOption().Contains(TWindowOption(k.Member));
            break;
        case kCursor:
            v.Bools[i] = e.GetCursorOption().Contains(TCursorOption(k.Member));
            break;
        case kFile:
            v.Bools[i] = e.GetFileOption().Contains(TFileOption(k.Member));
            break;
        case kOther:
            break;
        }
    }
    v.SetBool("ShowHScale", e.GetShowHScale());
    v.SetBool("ShowVScale", e.GetShowVScale());
    v.SetBool("SameScaleScrollBar", e.GetSameScaleScrollBar());
    v.SetBool("QuickWordWrap", c.C_QuickWordWrap);
    v.SetBool("UseAccent", e.GetUseAccent());
    v.SetBool("UseAccent_Add", e.GetUseAccent_Add());
    v.SetBool("CanDrawSearchedWord", c.C_CanDrawSearchedWord);
    // Read from the show options, though it is not in the table's show set; ApplyOptionsA puts it
    // there in a step of its own.
    v.SetBool("MultiColumn", e.GetShowOption().Contains(soMultiColumn));
    for (size_t i = 0; i < ColorTable().size(); ++i)
        v.Colors[i] = int32_t((e.*ColorTable()[i].Get)());
    v.WindowNames = c.C_WindowNames;
    v.WindowShortFolderNameLen = c.C_WindowShortFolderNameLen;
    v.WindowShortFileNameLen = c.C_WindowShortFileNameLen;
    v.WindowNameNumberForwardStr = c.C_WindowNameNumberForwardStr;
    v.WindowNameNumberBackwardStr = c.C_WindowNameNumberBackwardStr;
    v.WindowNameReadOnlyForwardStr = c.C_WindowNameReadOnlyForwardStr;
    v.WindowNameReadOnlyBackwardStr = c.C_WindowNameReadOnlyBackwardStr;
    v.SetInt("HScrollBar", e.GetUseHScrollBar());
    v.SetInt("VScrollBar", e.GetUseVScrollBar());
    v.SetInt("WorkFileCharCodeType", e.GetWorkFileCharCodeType());
    v.SetInt("HScrollType", e.GetHScrollType());
    v.SetInt("HScrollNum", e.GetHScrollNum());
    v.SetInt("SpaceCharMethod", e.GetSpaceCharMethod());
    v.SetInt("LineSpace", e.GetLineSpace());
    v.SetInt("CharSpace", e.GetCharSpace());
    v.SetInt("PageLines", e.GetPageLines());
    v.SetInt("CtrlKeyUpDownLine", e.GetCtrlKeyUpDownLine());
    v.SetInt("KeyPaintLineNum", e.GetKeyPaintLineNum());
    v.SetInt("LeftMargin", e.GetLeftMargin());
    v.SetInt("TopMargin", e.GetTopMargin());
    v.SetInt("VScaleMinFigure", e.GetVScaleMinFigure());
    v.SetInt("WordWrapLength", e.GetWordWrapLength());
    v.SetInt("WordWrapLength_Fix", e.GetWordWrapLength_Fix());
    v.SetInt("WordWrapLength_Win", e.GetWordWrapLength_Win());
    v.SetInt("LineLength", e.GetLineLength());
    // Back to thousands, the unit of the dialog and the files.
    v.SetInt("StrMassLength", e.GetStrMassLength() / 1000);
    v.SetInt("SaveFileSize", e.GetSaveFileSize());
    v.SetInt("WorkFileSize", e.GetWorkFileSize());
    v.SetInt("AccentRangeSize", e.GetAccentRangeSize() / 1000);
    v.SetInt("SpaceTabChange", e.GetSpaceTabChange());
    v.SetInt("SpaceTabChangePos", e.GetSpaceTabChangePos().ToRaw());
    v.SetInt("CursorHorzLineType", e.GetCursorHorzLineType());
    v.SetInt("CursorHorzLineSpace", e.GetCursorHorzLineSpace());
    v.SetInt("HorzRuledLineNum", e.GetHorzRuledLineNum());
    v.SetInt("VertRuledLineNum", e.GetVertRuledLineNum());
    v.SetInt("CharHorzPosType", e.GetCharHorzPosType());
    v.SetInt("CharVertPosType", e.GetCharVertPosType());
    v.SetInt("CharVertSpace", e.GetCharVertSpace());
    v.SetInt("InputMode", e.GetInputMode());
    // Without the highest bit, as in the comparison of ApplyOptionsA.
    v.SetInt("BoxSelectSide", uint8_t(e.GetBoxSelectSide()) & 0x7F);
    v.SetInt("ActiveSignPos", e.GetActiveSignPos());
    v.SetInt("ActiveSignThickness", e.GetActiveSignThickness());
    // The font keeps its name from the set unless the pane shows another face.
    if (a->font().family() != plat::InstalledFontName(v.FontName)) v.FontName = a->font().family();
    // QFont returns -1 when the size was set in pixels; the size in the block stays in that case.
    v.SetInt("FontSize", a->font().pointSize() > 0 ? a->font().pointSize() : v.Int("FontSize"));
    v.TabString = e.GetTabString();
    v.LineTopName = e.GetLineTopName();
    v.LineEndName = e.GetLineEndName();
    v.LineTopProhibit = e.GetLineTopProhibit();
    v.LineEndProhibit = e.GetLineEndProhibit();
    return true;
}


// Reads a whole window in an order that matters: the editor's values, the changed colours, the
// built-in classes, which need the changed ones, and last the added groups, which are appended
// behind the built-in classes.
bool TOptionForm::SetCurrentOptionFrom(TOptionWindow* ChildForm) {
    bool done = false;
    ReportErrors("OptionF", "SetCurrentOptionFrom", this, [&] {
        TEditors* e = ChildForm ? ChildForm->OptionEditors() : nullptr;
        // Ends without an error message when the window has no usable editor; done stays false.
        if (!SetCurrentOptionFrom(e)) return;
        Cur.SetInt("UseCharSet", ChildForm->OptionUseCharSet());
        GetCharSetNameFrom(GetCharSetIndex(Cur.Int("UseCharSet")), Cur.CharSetName);
        // Only on request, since it replaces the changed colours in Cur by those kept with the
        // document.
        if (OptionDatas().DoLoadChangedColors) LoadChangedColors(e);
        SetFontsCheckListBox_Defined(ChildForm);
        SetAccentWordsFrom(e);
        done = true;
    });
    return done;
}

// Takes the built-in colour classes of a window into Cur and sets their check marks. For a class
// in use the editor's real colours count; for one that is off, its default or the colours the user
// last gave it.
void TOptionForm::SetFontsCheckListBox_Defined(TOptionWindow* ChildForm) {
    ReportErrors("OptionF", "SetFontsCheckListBox_Defined", this, [&] {
        TEditors* e = ChildForm ? ChildForm->OptionEditors() : nullptr;
        if (!e || !e->CommonDatas() || !e->ActiveEditor()) return;
        TCustomEditor* a = e->ActiveEditor();
        const TCommonData& c = *e->CommonDatas();
        const TFontsCheckedOptions used = e->GetFontsCheckedOption();
        const std::vector<uint8_t> states = ChildForm->OptionDefaultStates();
        const size_t n = size_t(kAccentClassCount);
        // Grows but never cuts, so entries of added groups stay until SetAccentWordsFrom removes
        // them.
        const auto atLeast = [n](auto& V, auto Fill) {
            if (V.size() < n) V.resize(n, Fill);
        };
        atLeast(Cur.FontsChecked, uint8_t(0));
        atLeast(Cur.FontColors, int32_t(0));
        atLeast(Cur.BackColors, int32_t(0));
        atLeast(Cur.SearchStyles, uint16_t(0));
        atLeast(Cur.ChangedFontColors, int32_t(0));
        atLeast(Cur.ChangedBackColors, int32_t(0));
        atLeast(Cur.ChangedSearchStyles, uint16_t(0));
        atLeast(Cur.DefaultStates, uint8_t(7));
        for (int32_t i = 0; i < kAccentClassCount; ++i) {
            const size_t k = size_t(i);
            const bool on = used.Contains(TAccentFonts(i));
            // The window may know fewer states than there are classes; the one in Cur stays for
            // the rest.
            const uint8_t state = k < states.size() ? uint8_t(states[k] & 7) : Cur.DefaultStates[k];
            Cur.FontsChecked[k] = on ? 1 : 0;
            Cur.DefaultStates[k] = state;
            if (const size_t row = size_t(ClassRow(i)); row < FontCheckList.size()) FontCheckList[row].Checked = on;
            const TAccentDefault d = AccentClassDefault(i);
            uint16_t fontBits = 0;
            // The editor shows default colours for a class that is off, so its own colours cannot
            // be read from there and come from the changed ones.
            if (on) {
                Cur.FontColors[k] = int32_t(GetAccentFontColor(a, TAccentFonts(i)));
                Cur.BackColors[k] = int32_t(c.C_DefinedBackColors[k]);
                fontBits = uint16_t(c.C_DefinedFontStyles[k]);
            } else {
                Cur.FontColors[k] = (state & 1) ? int32_t(d.FontColor) : Cur.ChangedFontColors[k];
                Cur.BackColors[k] = (state & 2) ? int32_t(d.BackColor) : Cur.ChangedBackColors[k];
                fontBits = (state & 4) ? uint16_t(d.Style) : Cur.ChangedSearchStyles[k];
            }
            // Only the four lowest bits are the font style. The others are kept: 0x35 with a style
            // of 2 becomes 0x32.
            Cur.SearchStyles[k] = uint16_t((Cur.SearchStyles[k] & ~0x0F) | (fontBits & 0x0F));
        }
    });
}

void TOptionForm::ResetFontsCheckListBox() {
    // Cuts the rows behind the second separator, the added groups. Their colours and registry keys
    // are not touched here.
    if (FontCheckList.size() > size_t(kFontCheckListCount)) FontCheckList.resize(size_t(kFontCheckListCount));
}

// Takes the added groups of an editor into the colour list, into both sets of class arrays and
// into the registry. It is the counterpart of SetAccentWordsTo, and ends like the file reader with
// "Temp" equal to "Current".
void TOptionForm::SetAccentWordsFrom(TEditors* Editors) {
    ReportErrors("OptionF", "SetAccentWordsFrom", this, [&] {
        if (!Editors || !Editors->CommonDatas()) return;
        const TCommonData& c = *Editors->CommonDatas();
        ResetFontsCheckListBox();
        const size_t classes = size_t(kAccentClassCount);
        // All arrays are set to the 29 built-in classes first. The groups appended below then
        // stand at index 29 and on, which matches list row 31 and on.
        for (auto* v : {&Cur.FontColors, &Cur.BackColors, &FontColors, &BackColors}) v->resize(classes, 0);
        Cur.SearchStyles.resize(classes, 0);
        SearchStyles.resize(classes, 0);
        Cur.FontsChecked.resize(classes, 0);
        const QString root = KeyPath(QString());
        const QString current = GroupKey(root, QStringLiteral("Current"));
        const QString temp = GroupKey(root, QStringLiteral("Temp"));
        plat::Registry::Batch([&] {
            if (!current.isEmpty()) {
                // Deleted and made again, so the key exists but is empty even for an editor
                // without groups.
                plat::Registry::DeleteTree(current);
                plat::Registry::CreateKey(current);
            }
            // The counter and the array's real length may differ; the smaller one is the limit.
            const int32_t count = std::min(c.C_AccentInfoCount, int32_t(c.C_AccentInfos.size()));
            for (int32_t g = 0; g < count; ++g) {
                const TAccentInfo& info = c.C_AccentInfos[size_t(g)];
                // A name that cannot name a registry key cannot be kept as a group.
                if (!IsAccentGroupName(info.AccentName)) continue;
                FontCheckList.push_back({info.AccentName, info.AccentUsed});
                Cur.FontsChecked.push_back(info.AccentUsed ? 1 : 0);
                Cur.FontColors.push_back(int32_t(info.FontColor));
                Cur.BackColors.push_back(int32_t(info.BackColor));
                // Goes to Cur and to the form's working arrays, because the dialog edits the
                // latter and SetCurrentValues compiles Cur from them.
                Cur.SearchStyles.push_back(uint16_t(info.SearchStyle.ToRaw()));
                FontColors.push_back(int32_t(info.FontColor));
                BackColors.push_back(int32_t(info.BackColor));
                SearchStyles.push_back(uint16_t(info.SearchStyle.ToRaw()));
                if (current.isEmpty()) continue;
                const QString key = current + u'\\' + info.AccentName;
                plat::Registry::CreateKey(key);
                // One value per line; a CR LF pair ends one line.
                int32_t n = 0;
                const QString& text = info.AccentStr;
                qsizetype start = 0;
                for (qsizetype i = 0; i < text.size(); ++i) {
                    if (text[i] != u'\r' && text[i] != u'\n') continue;
                    plat::Registry::WriteString(key, QString::number(n++), text.mid(start, i - start));
                    // Steps over the LF of a pair: "ab", CR, LF, "cd" gives "0" = "ab" and "1" =
                    // "cd". Without it an empty value would be stored between the two.
                    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
                    start = i + 1;
                }
                // The last line counts only when some text follows the final line end, so a
                // closing line end adds no empty value.
                if (start < text.size()) plat::Registry::WriteString(key, QString::number(n++), text.mid(start));
                if (c.C_ExistsAccentRange && c.C_AccentRangeTypeIndex == g)
                    plat::Registry::WriteString(key, QString::number(n++),
                                                c.C_AccentRangeStart + u' ' + c.C_AccentRangeStop);
            }
            // From here the new groups are copied to the dialog's key, which SetAccentWordsTo
            // later reads.
            if (temp.isEmpty()) return;
            plat::Registry::DeleteTree(temp);
            // Missing when no store path could be formed; then there is nothing to copy.
            if (!plat::Registry::KeyExists(current)) return;
            for (const QString& group : plat::Registry::SubKeyNames(current)) {
                const QString key = temp + u'\\' + group;
                plat::Registry::CreateKey(key);
                for (auto& [name, value] : plat::Registry::ReadValues(current + u'\\' + group))
                    plat::Registry::WriteValue(key, name, value);
            }
        });
    });
}
