#include "OptionF.h"

#include "CommonOptionF.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <tuple>

#include "editor/editing/EditorsControl.h"
#include "editor/view/Editors_CSV.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Select.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/FontNames.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "foundation/CommonOptionDatas.h"

namespace {

const QString kInfo = QStringLiteral("OptionInfo");
const QString kColor = QStringLiteral("OptionColor");
// Rows of the colour list without added groups (separators included), and its separator rows.
constexpr int32_t kFontCheckListCount = 31;
constexpr int32_t kSeparatorA = 11, kSeparatorB = 30;
// A document line never exceeds this many characters.
constexpr int32_t kLineLengthMax = 524288;

// The option sets of the editor control that the Booleans switch on; kOther for the values that go
// elsewhere.
enum TBoolTarget : uint8_t { kEdit, kSymbol, kShow, kWindow, kCursor, kFile, kOther };
struct TBoolKey {
    const char* Name;
    int32_t Default;
    TBoolTarget Target;
    uint8_t Member;
};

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
    const char* Name;
    TColor Default;
    void (TEditors::*Set)(TColor);
    TColor (TEditors::*Get)() const;
};
#define MRZA_COLOR_KEY(Name, Default) {#Name, Default, &TEditors::Set##Name, &TEditors::Get##Name}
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

std::vector<TOptionKey> NamesOf(const auto& Table) {
    std::vector<TOptionKey> keys;
    for (const auto& k : Table) keys.push_back({k.Name, int32_t(k.Default)});
    return keys;
}

int32_t IndexOf(const std::vector<TOptionKey>& Keys, const char* Name) {
    for (size_t i = 0; i < Keys.size(); ++i)
        if (std::strcmp(Keys[i].Name, Name) == 0) return int32_t(i);
    throw std::out_of_range(std::string("no option key ") + Name);
}

QString FromCodes(std::initializer_list<char16_t> Codes) {
    QString s;
    for (char16_t c : Codes) s.append(QChar(c));
    return s;
}

QString Key(const char* Prefix, int32_t N) { return QString::fromLatin1(Prefix) + QString::number(N); }

} // namespace

const std::vector<TOptionKey>& OptionBoolKeys() {
    static const std::vector<TOptionKey> keys = NamesOf(BoolTable());
    return keys;
}

const std::vector<TOptionKey>& OptionColorKeys() {
    static const std::vector<TOptionKey> keys = NamesOf(ColorTable());
    return keys;
}

const std::vector<TOptionKey>& OptionIntKeys() {
    static const std::vector<TOptionKey> keys{
        {"UseCharSet", 1},         {"HScrollBar", 0},          {"VScrollBar", 0},
        {"WorkFileCharCodeType", 0}, {"HScrollType", 2},       {"HScrollNum", 10},
        {"SpaceCharMethod", 0},    {"LineSpace", 0},           {"CharSpace", 0},
        {"PageLines", 25},         {"CtrlKeyUpDownLine", 2},   {"KeyPaintLineNum", 1},
        {"LeftMargin", 4},         {"TopMargin", 4},           {"VScaleMinFigure", 3},
        {"WordWrapLength", 80},    {"WordWrapLength_Fix", 80}, {"WordWrapLength_Win", 80},
        {"LineLength", kLineLengthMax}, {"StrMassLength", 2048}, {"SaveFileSize", 2048},
        {"WorkFileSize", 2048},    {"AccentRangeSize", 128},   {"FontSize", 12},
        {"SpaceTabChange", 0},     {"SpaceTabChangePos", 3},   {"CursorHorzLineType", 1},
        {"CursorHorzLineSpace", 2}, {"HorzRuledLineNum", 1},   {"VertRuledLineNum", 2},
        {"CharHorzPosType", 1},    {"CharVertPosType", 1},     {"CharVertSpace", 0},
        {"InputMode", 2},          {"BoxSelectSide", 0},       {"ActiveSignPos", 0},
        {"ActiveSignThickness", 1},
    };
    return keys;
}

QString DefaultLineTopProhibit() {
    return FromCodes({0x0021, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0xFFE0,
                      0x00B0, 0x2019, 0x201D, 0x2030, 0x2032, 0x2033, 0x2103, 0x3001, 0x3002, 0x3005, 0x3009,
                      0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x309B, 0x309C, 0x309D, 0x309E, 0x30FB, 0x30FD,
                      0x30FE, 0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D,
                      0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF9E, 0xFF9F, 0xFFE0});
}

QString DefaultLineEndProhibit() {
    return FromCodes({0x0024, 0x0028, 0x005B, 0x005C, 0x007B, 0xFFE1, 0x005C, 0x2018, 0x201C, 0x3008, 0x300A,
                      0x300C, 0x300E, 0x3010, 0x3014, 0xFF04, 0xFF08, 0xFF3B, 0xFF5B, 0xFF62, 0xFFE1, 0xFFE5});
}

TAccentDefault AccentClassDefault(int32_t I) {
    const TColor win = clWindow, text = clWindowText;
    static const TAccentDefault rows[11] = {
        {text, win, 0},
        {0xFF0000, win, fsBold},
        {0xFF00FF, win, fsBold},
        {text, 0xFFFF00, 0},
        {text, clBtnFace, 0},
        {clHighlightText, clHighlight, 0},
        {text, clBtnFace, fsBold},
        {clHighlightText, clHotLight, fsBold},
        {clHighlightText, clHighlight, 0},
        {text, 0x00FFFF, 0},
        {0xFFFFFF, 0x008000, 0},
    };
    return I >= 0 && I < 11 ? rows[I] : TAccentDefault{text, win, 0};
}

TWindowOptionValues::TWindowOptionValues() {
    for (const TOptionKey& k : OptionBoolKeys()) Bools.push_back(uint8_t(k.Default));
    for (const TOptionKey& k : OptionColorKeys()) Colors.push_back(k.Default);
    for (const TOptionKey& k : OptionIntKeys()) Ints.push_back(k.Default);
    LineTopProhibit = DefaultLineTopProhibit();
    LineEndProhibit = DefaultLineEndProhibit();
    for (int32_t i = 0; i < kAccentClassCount; ++i) {
        const TAccentDefault d = AccentClassDefault(i);
        // The classes up to the search hits are used; the character classes are not.
        FontsChecked.push_back(i < 11 ? 1 : 0);
        FontColors.push_back(int32_t(d.FontColor));
        BackColors.push_back(int32_t(d.BackColor));
        SearchStyles.push_back(d.Style);
        ChangedFontColors.push_back(int32_t(d.FontColor));
        ChangedBackColors.push_back(int32_t(d.BackColor));
        ChangedSearchStyles.push_back(d.Style);
        DefaultStates.push_back(7);
    }
}

bool TWindowOptionValues::Bool(const char* Name) const { return Bools[size_t(IndexOf(OptionBoolKeys(), Name))] != 0; }
void TWindowOptionValues::SetBool(const char* Name, bool Value) {
    Bools[size_t(IndexOf(OptionBoolKeys(), Name))] = Value ? 1 : 0;
}
uint32_t TWindowOptionValues::Color(const char* Name) const {
    return uint32_t(Colors[size_t(IndexOf(OptionColorKeys(), Name))]);
}
void TWindowOptionValues::SetColor(const char* Name, uint32_t Value) {
    Colors[size_t(IndexOf(OptionColorKeys(), Name))] = int32_t(Value);
}
int32_t TWindowOptionValues::Int(const char* Name) const { return Ints[size_t(IndexOf(OptionIntKeys(), Name))]; }
void TWindowOptionValues::SetInt(const char* Name, int32_t Value) { Ints[size_t(IndexOf(OptionIntKeys(), Name))] = Value; }

TOptionDatas& OptionDatas() {
    static TOptionDatas datas;
    return datas;
}

void TOptionForm::SetInitOption() { Cur = TWindowOptionValues(); }

void TOptionForm::WriteSpecialOption(const QString& FileName, bool /*DoSetColors*/) {
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    TM_MemIniFile ini(FileName);
    ini.EraseSection(kInfo);
    ini.EraseSection(kColor);
    ini.WriteString(kInfo, QStringLiteral("Version"), ProgramIdentity().VersionText);
    const auto name = [](const TOptionKey& k) { return QString::fromLatin1(k.Name); };
    for (size_t i = 0; i < OptionBoolKeys().size(); ++i) ini.WriteBool(kInfo, name(OptionBoolKeys()[i]), Cur.Bools[i] != 0);
    for (size_t i = 0; i < OptionColorKeys().size(); ++i) ini.WriteInteger(kInfo, name(OptionColorKeys()[i]), Cur.Colors[i]);
    ini.WriteInteger(kInfo, QStringLiteral("WindowNames"), Cur.WindowNames.ToRaw());
    ini.WriteInteger(kInfo, QStringLiteral("WindowShortFolderNameLen"), Cur.WindowShortFolderNameLen);
    ini.WriteInteger(kInfo, QStringLiteral("WindowShortFileNameLen"), Cur.WindowShortFileNameLen);
    ini.WriteStringEx(kInfo, QStringLiteral("WindowNameNumberForwardStr"), Cur.WindowNameNumberForwardStr);
    ini.WriteStringEx(kInfo, QStringLiteral("WindowNameNumberBackwardStr"), Cur.WindowNameNumberBackwardStr);
    ini.WriteStringEx(kInfo, QStringLiteral("WindowNameReadOnlyForwardStr"), Cur.WindowNameReadOnlyForwardStr);
    ini.WriteStringEx(kInfo, QStringLiteral("WindowNameReadOnlyBackwardStr"), Cur.WindowNameReadOnlyBackwardStr);
    for (size_t i = 0; i < OptionIntKeys().size(); ++i) ini.WriteInteger(kInfo, name(OptionIntKeys()[i]), Cur.Ints[i]);
    ini.WriteString(kInfo, QStringLiteral("TabString"), Cur.TabString);
    ini.WriteString(kInfo, QStringLiteral("LineTopName"), Cur.LineTopName);
    ini.WriteString(kInfo, QStringLiteral("LineEndName"), Cur.LineEndName);
    ini.WriteStringEx(kInfo, QStringLiteral("LineTopProhibit"), Cur.LineTopProhibit);
    ini.WriteStringEx(kInfo, QStringLiteral("LineEndProhibit"), Cur.LineEndProhibit);
    ini.WriteString(kInfo, QStringLiteral("FontName"), Cur.FontName);
    ini.WriteString(kInfo, QStringLiteral("CharSetName"), Cur.CharSetName);
    // The colour list: the built-in rows with their two separators, then one row per added group.
    const int32_t classes = int32_t(Cur.FontColors.size());
    const int32_t rows = kFontCheckListCount + std::max(0, classes - kAccentClassCount);
    ini.WriteInteger(kColor, QStringLiteral("FontCheckListCount"), rows);
    int32_t j = 0;
    for (int32_t r = 0; r < rows; ++r) {
        if (r == kSeparatorA || r == kSeparatorB) continue;
        const size_t k = size_t(j);
        ini.WriteBool(kColor, Key("FontsChecked", j), k < Cur.FontsChecked.size() && Cur.FontsChecked[k] != 0);
        ini.WriteInteger(kColor, Key("FontColors", j), Cur.FontColors.at(k));
        ini.WriteInteger(kColor, Key("BackColors", j), Cur.BackColors.at(k));
        ini.WriteInteger(kColor, Key("SearchStyles", j), Cur.SearchStyles.at(k));
        if (r < kSeparatorB) {
            ini.WriteInteger(kColor, Key("ChangedFontColors", j), Cur.ChangedFontColors.at(k));
            ini.WriteInteger(kColor, Key("ChangedBackColors", j), Cur.ChangedBackColors.at(k));
            ini.WriteInteger(kColor, Key("ChangedSearchStyles", j), Cur.ChangedSearchStyles.at(k));
            ini.WriteInteger(kColor, Key("DefaultStates", j), Cur.DefaultStates.at(k));
        }
        ++j;
    }
    ini.UpdateFile();
}

bool TOptionForm::ReadSpecialOption(const QString& FileName, bool /*DoSetColors*/) {
    if (!QFileInfo(FileName).isFile()) return false;
    // A file in another encoding is refused; the current block stays.
    if (!IsUTF16LE_BOM(FileName, nullptr)) return true;
    const TM_MemIniFile ini(FileName);
    const TWindowOptionValues d;
    TWindowOptionValues v;
    const auto name = [](const TOptionKey& k) { return QString::fromLatin1(k.Name); };
    for (size_t i = 0; i < OptionBoolKeys().size(); ++i)
        v.Bools[i] = ini.ReadBool(kInfo, name(OptionBoolKeys()[i]), d.Bools[i] != 0) ? 1 : 0;
    // Quick wrap on means word wrap off, whatever the file says.
    if (v.Bool("QuickWordWrap")) v.SetBool("WordWrap", false);
    for (size_t i = 0; i < OptionColorKeys().size(); ++i)
        v.Colors[i] = ini.ReadInteger(kInfo, name(OptionColorKeys()[i]), d.Colors[i]);
    v.WindowNames = TWindowNames::FromRaw(
        uint16_t(ini.ReadInteger(kInfo, QStringLiteral("WindowNames"), d.WindowNames.ToRaw())));
    v.WindowShortFolderNameLen =
        ini.ReadInteger(kInfo, QStringLiteral("WindowShortFolderNameLen"), d.WindowShortFolderNameLen);
    v.WindowShortFileNameLen = ini.ReadInteger(kInfo, QStringLiteral("WindowShortFileNameLen"), d.WindowShortFileNameLen);
    ini.ReadStringEx(kInfo, QStringLiteral("WindowNameNumberForwardStr"), d.WindowNameNumberForwardStr,
                     v.WindowNameNumberForwardStr);
    ini.ReadStringEx(kInfo, QStringLiteral("WindowNameNumberBackwardStr"), d.WindowNameNumberBackwardStr,
                     v.WindowNameNumberBackwardStr);
    ini.ReadStringEx(kInfo, QStringLiteral("WindowNameReadOnlyForwardStr"), d.WindowNameReadOnlyForwardStr,
                     v.WindowNameReadOnlyForwardStr);
    ini.ReadStringEx(kInfo, QStringLiteral("WindowNameReadOnlyBackwardStr"), d.WindowNameReadOnlyBackwardStr,
                     v.WindowNameReadOnlyBackwardStr);
    for (size_t i = 0; i < OptionIntKeys().size(); ++i)
        v.Ints[i] = ini.ReadInteger(kInfo, name(OptionIntKeys()[i]), d.Ints[i]);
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
    // The colour list: without a row count the classes keep what they held. A count beyond what the
    // file can describe is a damaged value; at least the built-in classes are always kept.
    const int32_t rows = ini.ReadInteger(kColor, QStringLiteral("FontCheckListCount"), 0);
    if (rows > 1 && rows <= 0xFFFF) {
        const size_t classes = size_t(std::max(rows - 2, kAccentClassCount));
        v.FontsChecked.assign(classes, 1);
        v.FontColors.assign(classes, 0);
        v.BackColors.assign(classes, 0);
        v.SearchStyles.assign(classes, 0);
        v.ChangedFontColors.assign(size_t(kAccentClassCount), 0);
        v.ChangedBackColors.assign(size_t(kAccentClassCount), 0);
        v.ChangedSearchStyles.assign(size_t(kAccentClassCount), 0);
        v.DefaultStates.assign(size_t(kAccentClassCount), 0);
        int32_t j = 0;
        for (int32_t r = 0; r < rows && size_t(j) < classes; ++r) {
            if (r == kSeparatorA || r == kSeparatorB) continue;
            const size_t k = size_t(j);
            v.FontsChecked[k] = ini.ReadBool(kColor, Key("FontsChecked", j), true) ? 1 : 0;
            v.FontColors[k] = ini.ReadInteger(kColor, Key("FontColors", j), 0);
            v.BackColors[k] = ini.ReadInteger(kColor, Key("BackColors", j), 0);
            v.SearchStyles[k] = uint16_t(ini.ReadInteger(kColor, Key("SearchStyles", j), 0));
            if (r < kSeparatorB && k < size_t(kAccentClassCount)) {
                v.ChangedFontColors[k] = ini.ReadInteger(kColor, Key("ChangedFontColors", j), 0);
                v.ChangedBackColors[k] = ini.ReadInteger(kColor, Key("ChangedBackColors", j), 0);
                v.ChangedSearchStyles[k] = uint16_t(ini.ReadInteger(kColor, Key("ChangedSearchStyles", j), 0));
                v.DefaultStates[k] = uint8_t(ini.ReadInteger(kColor, Key("DefaultStates", j), 0));
            }
            ++j;
        }
    } else {
        v.FontsChecked = Cur.FontsChecked;
        v.FontColors = Cur.FontColors;
        v.BackColors = Cur.BackColors;
        v.SearchStyles = Cur.SearchStyles;
        v.ChangedFontColors = Cur.ChangedFontColors;
        v.ChangedBackColors = Cur.ChangedBackColors;
        v.ChangedSearchStyles = Cur.ChangedSearchStyles;
        v.DefaultStates = Cur.DefaultStates;
    }
    Cur = v;
    return true;
}

void TOptionForm::ApplyOptions(TEditors* Editors, bool CanWordWrap) {
    if (!Editors || !Editors->CommonDatas() || !Editors->ActiveEditor()) return;
    ReportErrors("OptionF", "ApplyOptions", nullptr, [&] { ApplyOptionsA(Editors, CanWordWrap); });
}

void TOptionForm::ApplyOptionsA(TEditors* Editors, bool CanWordWrap) {
    TEditors& e = *Editors;
    TCommonData& c = *e.CommonDatas();
    TCustomEditor* a = e.ActiveEditor();
    const TWindowOptionValues& v = Cur;
    const bool opened = c.C_Opened;
    if (opened) c.C_CanPaint = false;
    c.C_DoNotWordWrap = true;
    const int64_t caretIndex = c.C_CurCharIndex;
    const int32_t caretOver = c.C_CurOverCharX;
    // What decides the layout before the change: a change of any of it wraps the text anew.
    const auto layout = [&] {
        return std::make_tuple(e.GetWordWrapLength(), e.GetTabString().toLower(), e.GetShowOption().ToRaw(),
                               a->font().family().toLower(), a->font().pointSize(), e.GetSpaceCharMethod(),
                               e.GetCharSpace(), e.GetLineTopProhibit(), e.GetLineEndProhibit(),
                               uint16_t(c.C_DefinedFontStyles[0]));
    };
    const auto before = layout();
    const uint8_t boxSide = uint8_t(e.GetBoxSelectSide()) & 0x7F;
    const bool halfLeft = e.GetCursorOption().Contains(coLeftCursorOnHalfCharWidth);
    bool wrapNow = false;
    try {
        // Colours.
        for (size_t i = 0; i < ColorTable().size(); ++i) (e.*ColorTable()[i].Set)(TColor(v.Colors[i]));
        // Colour coding of the built-in classes: an unused class or a default state takes the default.
        TFontsCheckedOptions checked;
        for (int32_t i = 0; i < kAccentClassCount; ++i) {
            const size_t k = size_t(i);
            const bool used = k < v.FontsChecked.size() && v.FontsChecked[k] != 0;
            const uint8_t states = k < v.DefaultStates.size() ? v.DefaultStates[k] : 7;
            const TAccentDefault d = AccentClassDefault(i);
            if (used) checked.Include(TAccentFonts(i));
            const auto pick = [&](uint8_t bit, uint32_t def, const auto& values) {
                return (!used || (states & bit) || k >= values.size()) ? def : uint32_t(values[k]);
            };
            ::SetAccentFontColor(a, TAccentFonts(i), pick(1, d.FontColor, v.FontColors));
            ::SetAccentBackColor(a, TAccentFonts(i), pick(2, d.BackColor, v.BackColors));
            ::SetAccentFontStyle(a, TAccentFonts(i), TFontStyles(pick(4, d.Style, v.SearchStyles) & 0x0F));
        }
        e.SetFontsCheckedOption(checked);
        e.SetUseAccent(v.Bool("UseAccent"));
        e.SetUseAccent_Add(v.Bool("UseAccent_Add"));
        c.C_CanDrawSearchedWord = v.Bool("CanDrawSearchedWord");
        Set_DoDrawSearchedWord(a);
        // Wrapping and the window name.
        c.C_QuickWordWrap = v.Bool("QuickWordWrap");
        wrapNow = v.Bool("WordWrap");
        c.C_WindowNames = v.WindowNames;
        c.C_WindowShortFolderNameLen = uint16_t(v.WindowShortFolderNameLen);
        c.C_WindowShortFileNameLen = uint16_t(v.WindowShortFileNameLen);
        c.C_WindowNameNumberForwardStr = v.WindowNameNumberForwardStr;
        c.C_WindowNameNumberBackwardStr = v.WindowNameNumberBackwardStr;
        c.C_WindowNameReadOnlyForwardStr = v.WindowNameReadOnlyForwardStr;
        c.C_WindowNameReadOnlyBackwardStr = v.WindowNameReadOnlyBackwardStr;
        // The option sets, over the edit options every document has.
        TEditOptions edit{eoCanSelect, eoCanUndo};
        if (!c.C_IsReadOnly) edit.Include(eoCanInput);
        TSymbolOptions symbol;
        TShowOptions show;
        TWindowOptions window;
        TCursorOptions cursor;
        TFileOptions file;
        for (size_t i = 0; i < BoolTable().size(); ++i) {
            const TBoolKey& k = BoolTable()[i];
            if (!v.Bools[i]) continue;
            switch (k.Target) {
            case kEdit: edit.Include(TEditOption(k.Member)); break;
            case kSymbol: symbol.Include(TSymbolOption(k.Member)); break;
            case kShow: show.Include(TShowOption(k.Member)); break;
            case kWindow: window.Include(TWindowOption(k.Member)); break;
            case kCursor:
                // The column view keeps its cursor inside the text.
                if (!c.C_CSV_Form || (k.Member != coFreeCursor_Horz && k.Member != coFreeCursor_Vert))
                    cursor.Include(TCursorOption(k.Member));
                break;
            case kFile: file.Include(TFileOption(k.Member)); break;
            case kOther: break;
            }
        }
        e.SetEditOption(edit);
        e.SetSymbolOption(symbol);
        e.SetShowOption(show);
        e.SetWindowOption(window);
        e.SetCursorOption(cursor);
        e.SetFileOption(file);
        a->SetShowScale(v.Bool("ShowHScale"), v.Bool("ShowVScale"));
        a->SetUseScrollBar(TUseScrollBar(v.Int("HScrollBar") & 3), TUseScrollBar(v.Int("VScrollBar") & 3));
        e.SetWorkFileCharCodeType(uint8_t(v.Int("WorkFileCharCodeType")));
        e.SetHScrollType(uint8_t(v.Int("HScrollType")));
        e.SetHScrollNum(v.Int("HScrollNum"));
        e.SetTabString(v.TabString.isEmpty() ? QStringLiteral("2") : v.TabString);
        e.SetLineTopName(v.LineTopName);
        e.SetLineEndName(v.LineEndName);
        e.SetLineTopProhibit(v.LineTopProhibit);
        e.SetLineEndProhibit(v.LineEndProhibit);
        e.SetSpaceCharMethod(uint8_t(v.Int("SpaceCharMethod")));
        // Spacing and the font.
        const QString family = plat::InstalledFontName(v.FontName.isEmpty() ? QStringLiteral("ＭＳ ゴシック") : v.FontName);
        const int32_t size = std::max(1, int32_t(uint16_t(v.Int("FontSize"))));
        c.C_TextChanged = e.GetLineSpace() != uint16_t(v.Int("LineSpace")) || a->font().family() != family ||
                          a->font().pointSize() != size;
        e.SetLineSpace(uint16_t(v.Int("LineSpace")));
        e.SetCharSpace(uint16_t(v.Int("CharSpace")));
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
        e.SetWordWrapLength_Fix(v.Int("WordWrapLength_Fix"));
        e.SetWordWrapLength_Win(v.Int("WordWrapLength_Win"));
        e.SetWordWrapLength(v.Int("WordWrapLength"));
        // Sizes, each within what the store can hold.
        e.SetLineLength(std::clamp(v.Int("LineLength"), 512, kLineLengthMax));
        e.SetStrMassLength(std::clamp(v.Int("StrMassLength"), 1, 20480) * 1000);
        e.SetSaveFileSize(std::clamp(v.Int("SaveFileSize"), 10, 2097152));
        e.SetWorkFileSize(std::clamp(v.Int("WorkFileSize"), 10, 2048));
        e.SetAccentRangeSize(std::clamp(v.Int("AccentRangeSize"), 1, 1024) * 1000);
        e.SetPageLines(uint16_t(v.Int("PageLines")));
        e.SetSpaceTabChange(TSpaceTabChange(std::clamp(v.Int("SpaceTabChange") & 0xFF, 0, int32_t(stcTab))));
        e.SetSpaceTabChangePos(TSpaceTabChangePoss::FromRaw(uint8_t(v.Int("SpaceTabChangePos") & 3)));
        e.SetCursorHorzLineType(TCursorHorzLineType(std::clamp(v.Int("CursorHorzLineType") & 0xFF, 0, int32_t(chDouble))));
        e.SetCursorHorzLineSpace(uint16_t(v.Int("CursorHorzLineSpace")));
        e.SetHorzRuledLineNum(uint16_t(v.Int("HorzRuledLineNum")));
        e.SetVertRuledLineNum(uint16_t(v.Int("VertRuledLineNum")));
        e.SetCharHorzPosType(TCharHorzPosType(std::clamp(v.Int("CharHorzPosType") & 0xFFFF, 0, int32_t(chRight))));
        e.SetCharVertPosType(TCharVertPosType(std::clamp(v.Int("CharVertPosType") & 0xFFFF, 0, int32_t(cvBottom))));
        e.SetCharVertSpace(uint16_t(v.Int("CharVertSpace")));
        e.SetInputMode(uint8_t(v.Int("InputMode")));
        e.SetBoxSelectSide(THowBoxSelectSide(std::clamp(v.Int("BoxSelectSide") & 0xFFFF, 0, int32_t(hbsIn))));
        e.SetActiveSignPos(uint16_t(v.Int("ActiveSignPos")));
        e.SetActiveSignThickness(uint16_t(v.Int("ActiveSignThickness")));
        const bool layoutChanged = layout() != before;
        const bool selectionChanged = layoutChanged || boxSide != (uint8_t(e.GetBoxSelectSide()) & 0x7F) ||
                                      halfLeft != e.GetCursorOption().Contains(coLeftCursorOnHalfCharWidth);
        e.SetNeedRedoWordWrap(CanWordWrap && wrapNow && layoutChanged);
        if (selectionChanged && !c.C_DoDrawSelection) CancelSelecting(a);
    } catch (...) {
        c.C_DoNotWordWrap = false;
        if (opened) c.C_CanPaint = true;
        throw;
    }
    c.C_DoNotWordWrap = false;
    if (CanWordWrap) a->RedoWordWrap();
    e.SetSameScaleScrollBar(v.Bool("SameScaleScrollBar"));
    if (opened) {
        c.C_CanPaint = true;
        if (v.Bool("MultiColumn")) {
            TShowOptions show = e.GetShowOption();
            show.Include(soMultiColumn);
            e.SetShowOption(show);
        }
        if (c.C_WordWrap)
            MoveCurCharIndex(a, caretIndex - caretOver, 0, 1);
        else
            MoveCurCharIndex(a, caretIndex, caretOver, 1);
    }
    e.InvalidateEditors();
}

bool TOptionForm::ApplyOptionTo(TEditors* Editors, const QString& FileName) {
    if (!ReadSpecialOption(FileName, true)) return false;
    ApplyOptions(Editors);
    return true;
}

void TOptionForm::SetSameApplyOptionTo(TEditors* Editors) {
    if (!ReadSpecialOption(GetAppDataDir() + QStringLiteral("/UseOption_Prev.mzd"), true)) SetInitOption();
    ApplyOptions(Editors);
}

bool TOptionForm::SetCurrentOptionFrom(TEditors* Editors) {
    if (!Editors || !Editors->CommonDatas() || !Editors->ActiveEditor()) return false;
    const TEditors& e = *Editors;
    const TCommonData& c = *e.CommonDatas();
    const TCustomEditor* a = e.ActiveEditor();
    TWindowOptionValues& v = Cur;
    for (size_t i = 0; i < BoolTable().size(); ++i) {
        const TBoolKey& k = BoolTable()[i];
        switch (k.Target) {
        case kEdit: v.Bools[i] = e.GetEditOption().Contains(TEditOption(k.Member)); break;
        case kSymbol: v.Bools[i] = e.GetSymbolOption().Contains(TSymbolOption(k.Member)); break;
        case kShow: v.Bools[i] = e.GetShowOption().Contains(TShowOption(k.Member)); break;
        case kWindow: v.Bools[i] = e.GetWindowOption().Contains(TWindowOption(k.Member)); break;
        case kCursor: v.Bools[i] = e.GetCursorOption().Contains(TCursorOption(k.Member)); break;
        case kFile: v.Bools[i] = e.GetFileOption().Contains(TFileOption(k.Member)); break;
        case kOther: break;
        }
    }
    v.SetBool("ShowHScale", e.GetShowHScale());
    v.SetBool("ShowVScale", e.GetShowVScale());
    v.SetBool("SameScaleScrollBar", e.GetSameScaleScrollBar());
    v.SetBool("QuickWordWrap", c.C_QuickWordWrap);
    v.SetBool("UseAccent", e.GetUseAccent());
    v.SetBool("UseAccent_Add", e.GetUseAccent_Add());
    v.SetBool("CanDrawSearchedWord", c.C_CanDrawSearchedWord);
    v.SetBool("MultiColumn", e.GetShowOption().Contains(soMultiColumn));
    for (size_t i = 0; i < ColorTable().size(); ++i) v.Colors[i] = int32_t((e.*ColorTable()[i].Get)());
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
    v.SetInt("BoxSelectSide", uint8_t(e.GetBoxSelectSide()) & 0x7F);
    v.SetInt("ActiveSignPos", e.GetActiveSignPos());
    v.SetInt("ActiveSignThickness", e.GetActiveSignThickness());
    // The font keeps its name from the set unless the pane shows another face.
    if (a->font().family() != plat::InstalledFontName(v.FontName)) v.FontName = a->font().family();
    v.SetInt("FontSize", a->font().pointSize() > 0 ? a->font().pointSize() : v.Int("FontSize"));
    v.TabString = e.GetTabString();
    v.LineTopName = e.GetLineTopName();
    v.LineEndName = e.GetLineEndName();
    v.LineTopProhibit = e.GetLineTopProhibit();
    v.LineEndProhibit = e.GetLineEndProhibit();
    return true;
}

int32_t TExt_OptionForm::GetExtOptionListViewIndexEx(const QString& Ext, bool CheckedOnly) const {
    const QString ext = Ext.startsWith(u'.') ? Ext.mid(1) : Ext;
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].Ext.compare(ext, Qt::CaseInsensitive) == 0 && (!CheckedOnly || Rows[i].Checked))
            return int32_t(i);
    return -1;
}

QString TExt_OptionForm::GetOptionFileFromExt(const QString& Ext, bool CheckedOnly) const {
    const int32_t i = GetExtOptionListViewIndexEx(Ext, CheckedOnly);
    return i < 0 ? QString() : Rows[size_t(i)].FileName;
}

// ---------------------------------------------------------------- the result-list options

namespace {

// A result-list value: its registry name and range.
struct DslRange {
    const char* Name;
    int32_t Min, Max;
};
constexpr DslRange kWordWrapLength{"DSL_WordWrapLength", 10, 2048};
constexpr DslRange kStrMassLength{"DSL_StrMassLength", 256, 4096};
constexpr DslRange kLineShowCharNum{"DSL_LineShowCharNum", 4, 524288};

QSpinBox* NumberBox(QWidget* Parent, const char* Name, const DslRange& Range, int32_t Value) {
    auto* box = new QSpinBox(Parent);
    box->setObjectName(QString::fromLatin1(Name));
    box->setRange(Range.Min, Range.Max);
    box->setValue(std::clamp(Value, Range.Min, Range.Max));
    return box;
}

} // namespace

bool ShowCommonOptionForm_DSL(QWidget* Parent, TCommonOptionForm& Options) {
    Options.SetCurrentOptionItems();
    QDialog dialog(Parent);
    dialog.setObjectName(QStringLiteral("CommonOptionForm"));
    dialog.setWindowTitle(GetCaption(QStringLiteral("共通オプション")));
    auto* layout = new QVBoxLayout(&dialog);
    auto* pages = new QTabWidget(&dialog);
    pages->setObjectName(QStringLiteral("CommonOptionPageControl"));
    auto* listPage = new QTabWidget(pages);
    listPage->setObjectName(QStringLiteral("TabSheet_DSL"));
    pages->addTab(listPage, QStringLiteral("ファイル検索リスト"));
    auto* sheet = new QWidget(listPage);
    sheet->setObjectName(QStringLiteral("TabSheet_DSL3"));
    listPage->addTab(sheet, QStringLiteral("FSL-3"));
    auto* form = new QFormLayout(sheet);
    auto* wrap = new QCheckBox(QStringLiteral("折り返す(&M)"), sheet);
    wrap->setObjectName(QStringLiteral("DSL_WordWrapCheck"));
    wrap->setChecked(Options.FDSL_WordWrap);
    QSpinBox* wrapLength = NumberBox(sheet, "DSL_WordWrapLengthEdit", kWordWrapLength, Options.FDSL_WordWrapLength);
    QSpinBox* massLength = NumberBox(sheet, "DSL_StrMassLengthEdit", kStrMassLength, Options.FDSL_StrMassLength);
    QSpinBox* showChars = NumberBox(sheet, "DSL_LineShowCharNumEdit", kLineShowCharNum, Options.FDSL_LineShowCharNum);
    form->addRow(QStringLiteral("ワードラップ"), wrap);
    form->addRow(QStringLiteral("折り返し文字数"), wrapLength);
    form->addRow(QStringLiteral("リストの保持文字数 (K)"), massLength);
    form->addRow(QStringLiteral("検索行表示 (文字数)"), showChars);
    layout->addWidget(pages);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK(&/)"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    Options.SetControl(wrap->objectName(), wrap->isChecked());
    for (const QSpinBox* box : {wrapLength, massLength, showChars}) Options.SetControl(box->objectName(), box->value());
    Options.CommonOptionResult = true;
    Options.Execute();
    return true;
}
