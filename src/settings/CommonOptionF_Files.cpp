/*
 * Saves the options dialog's common settings to an ini file and loads them back, both driven by
 * one table. CopKeys gives each key its kind, control name and default; WriteCommonOption and
 * ReadCommonOption walk the table in the same order and switch on the kind. Window-name sets go
 * straight to the form's FTemp fields, with NameSet supplying the file keys and
 * WindowNameTempFields the matching members, tied by index; the other kinds pass through
 * Options.Control and Options.SetControl by control name. A key missing from the file is read as
 * its default, so a load also resets settings the file does not mention.
 */
#include "CommonOptionF_Files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariant>
#include <vector>

#include "CommonOptionF.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/ProgramIdentity.h"

namespace {

// Both directions use this one section. Saving erases it first, so a key put here by other code
// would be lost at the next save.
const QString kSection = QStringLiteral("CommonOption");

// How a key is kept in the file and which control it comes from.
enum TCopKind : uint8_t {
    ckBool,       // "1"/"0" from a check box
    ckInt,        // an item index, a position or a count
    ckColor,      // a colour button's face as a signed 32-bit integer
    ckStr,        // a text as it is
    ckStrEx,      // a text in braces, blanks kept
    ckFontSize,   // the number of a size combo's text (10 when none); read: the text
    ckStatusFont, // the item index of the status bar's size combo
    ckNames,      // one window-name set's seven keys (Control names the set)
    ckPair,       // a check box and its number under one key; the box also under a key of its own
    ckMemo,       // the do-not-drop memo: a count and one key per line
    ckNewFileDir, // a folder text, read with a trailing separator
    ckWorkDir,    // the common work folder, missing: the first start's folder
    ckCharCode,   // the new-file encoding's combo index
};

// One row of the key table. Which default counts depends on Kind: Default serves boxes, numbers,
// colours and size combos, DefaultText the texts and the status bar's size. The two folder kinds,
// the memo and the name sets take theirs in ReadCommonOption instead.
struct TCopKey {
    // The name in the file. It is empty for ckNames, whose seven names come from NameSet, and a
    // mere prefix for ckMemo, which appends the line's index.
    const char* Key;
    TCopKind Kind;
    // The name passed to Options.Control and Options.SetControl at run time, so the compiler does
    // not notice when a control is renamed without its row. For ckNames it is the set's name as
    // NameSet knows it, and for ckPair it doubles as the box's key in the file.
    const char* Control;
    int64_t Default = 0;
    // For ckStatusFont this is the size as shown, not its index: "11" is looked up in
    // StatusBarFontSizeItems and gives index 4.
    const char* DefaultText = "";
    // ckPair: the number's control and its default.
    const char* NumberControl = nullptr;
    // Used when the number's key is missing; the box has its own fallback in Default.
    // DSL_HorzRuledLine, for example, starts unchecked with the number 1 ready beside it.
    int64_t NumberDefault = 0;
};

// Colours with the top bit set are kept as negative 32-bit numbers, the form the file uses:
// 0xFF00000F becomes -16777201. ReadCommonOption casts them back through uint32_t before a control
// sees them.
constexpr int64_t kBtnFace = int32_t(0xFF00000F), kBtnText = int32_t(0xFF000012),
                  kWindowText = int32_t(0xFF000008);

// Every key in the order it is written.
const std::vector<TCopKey>& CopKeys() {
    // Built at the first call and shared afterwards. A new option of an existing kind needs just a
    // row here, since saving and loading both follow the table. The key texts are the file format:
    // after a respelling, values saved under the old key are no longer found and the default is
    // used.
    static const std::vector<TCopKey> keys{
        {"AppWindowSize", ckInt, "AppWindowSizeComboBox", 0},
        {"TextWindowSize", ckInt, "TextWindowSizeComboBox", 0},
        {"StatusBarShow", ckBool, "StatusBarShowCheck", 1},
        {"StatusBarFontSize", ckStatusFont, "StatusBarFontComboBox", 0, "11"},
        {"StatusBarXY", ckBool, "StatusBarXYCheck", 1},
        {"StatusBarChar", ckBool, "StatusBarCharCheck", 1},
        {"StatusBarCode", ckBool, "StatusBarCodeCheck", 1},
        {"StatusBar10", ckBool, "StatusBar10Check", 0},
        {"StatusBarIns", ckBool, "StatusBarInsCheck", 1},
        {"StatusBarOption", ckBool, "StatusBarOptionCheck", 1},
        {"StatusBarLineEndCode", ckBool, "StatusBarLineEndCodeCheck", 1},
        {"StatusBarCtrlCode", ckBool, "StatusBarCtrlCodeCheck", 1},
        {"AllSameWindowName", ckBool, "AllSameWindowNameCheck", 1},
        {"", ckNames, "Common"},
        {"ShowPartFileOpeBtns", ckBool, "ShowPartFileOpeBtnsCheck", 1},
        {"AutoModifyChildWinSize_Maximize", ckBool, "AutoModifyChildWinSize_MaximizeCheck", 1},
        {"AutoModifyChildWinSize_ToolBar", ckBool, "AutoModifyChildWinSize_ToolBarCheck", 1},
        {"WindowTabPos", ckInt, "WindowTabPosGroup", 0},
        {"WindowTabType", ckInt, "WindowTabTypeGroup", 0},
        {"", ckNames, "Tab"},
        {"TabFontName", ckStr, "TabFontNameComboBox", 0, "ＭＳ Ｐゴシック"},
        {"TabFontSize", ckFontSize, "TabFontSizeComboBox", 10},
        {"ActiveTabFontColor", ckColor, "ActiveTabFontColBtn", 0xFF0000},
        {"ActiveTabBackColor", ckColor, "ActiveTabBackColBtn", 0xFFFFFF},
        {"ActiveTabFontStyle_Bold", ckBool, "ActiveTabBoldCheck", 0},
        {"ActiveTabFontStyle_Italic", ckBool, "ActiveTabItalicCheck", 0},
        {"ActiveTabFontStyle_UnderLine", ckBool, "ActiveTabUnderLineCheck", 0},
        {"TabFontColor", ckColor, "TabFontColBtn", kBtnText},
        {"TabBackColor", ckColor, "TabBackColBtn", kBtnFace},
        {"TabFontStyle_Bold", ckBool, "TabBoldCheck", 0},
        {"TabFontStyle_Italic", ckBool, "TabItalicCheck", 0},
        {"TabFontStyle_UnderLine", ckBool, "TabUnderLineCheck", 0},
        {"OpeTab2", ckInt, "OpeTab2Edit", 2},
        {"OpenTabPosType", ckInt, "OpenTabComboBox", 4},
        {"NextActiveType", ckInt, "NextTabComboBox", 3},
        {"CommonWorkFileSize", ckInt, "CommonWorkFileSizeEdit", 2048},
        {"CurrentCommonWorkDir", ckWorkDir, "CommonWorkDirComboBox"},
        {"ConfirmSaveWorkFile", ckBool, "ConfirmSaveWorkFileCheck", 0},
        {"ConfirmSaveFile", ckBool, "ConfirmSaveFileCheck", 1},
        {"ConfirmSaveFile_Info", ckBool, "ConfirmSaveFile_InfoCheck", 0},
        {"NewFileName", ckStr, "NewFileNameComboBox", 0, "新規-"},
        {"NewFileAsDateType", ckInt, "NewFileAsDateTypeComboBox", 2},
        {"NewFileTopStr", ckStrEx, "NewFileTopStrComboBox"},
        {"NewFileExt", ckStr, "NewFileExtComboBox", 0, "txt"},
        {"NewFileDir", ckNewFileDir, "NewFileDirComboBox"},
        {"NewFileCharCode", ckCharCode, "NewFileCharCodeComboBox", 4},
        {"DoDropFileNum", ckBool, "DropFileNumCheck", 1},
        {"DropFileNum", ckInt, "DropFileNumUpDown", 20},
        {"DoDropFileExt", ckBool, "DoNotDropFileExtCheck", 1},
        {"DoNotDropFileExt_", ckMemo, "DoNotDropFileExtMemo"},
        {"FileNameImeMode", ckInt, "FileNameImeModeComboBox", 0},
        {"", ckNames, "Option"},
        {"", ckNames, "EditProgress"},
        {"DSL_TagJumpFileType", ckInt, "DSL_TagJumpFileComboBox", 2},
        {"DSL_VScaleMinFigure", ckPair, "DSL_VScaleMinFigureCheck", 1, "", "DSL_VScaleMinFigureNumEdit", 3},
        {"DSL_VScaleShowEndFigure", ckBool, "DSL_VScaleShowEndFigureCheck", 1},
        {"DSL_VScaleRuledLine", ckBool, "DSL_VScaleRuledLineCheck", 0},
        {"DSL_VScaleRuledLineColor", ckColor, "DSL_VScaleRuledLineColBtn", 0xC0C0C0},
        {"DSL_VScaleRuledLine_Return", ckBool, "DSL_VScaleRuledLine_ReturnCheck", 0},
        {"DSL_VScaleRuledLine_ReturnColor", ckColor, "DSL_VScaleRuledLine_ReturnColBtn", 0x000000},
        {"DSL_VScaleRuledLine_EOF", ckBool, "DSL_VScaleRuledLine_EOFCheck", 1},
        {"DSL_VScaleRuledLine_EOFColor", ckColor, "DSL_VScaleRuledLine_EOFColBtn", 0x008000},
        {"DSL_HorzRuledLine", ckPair, "DSL_HorzRuledLineCheck", 0, "", "DSL_HorzRuledLineNumEdit", 1},
        {"DSL_HorzRuledLineColor", ckColor, "DSL_HorzRuledLineColBtn", kBtnFace},
        {"DSL_VertRuledLine", ckPair, "DSL_VertRuledLineCheck", 0, "", "DSL_VertRuledLineNumEdit", 2},
        {"DSL_VertRuledLineColor", ckColor, "DSL_VertRuledLineColBtn", kBtnFace},
        {"DSL_WordWrapReturnLine", ckBool, "DSL_WordWrapReturnLineCheck", 0},
        {"DSL_WordWrapReturnLineColor", ckColor, "DSL_WordWrapReturnLineColBtn", 0xC0C0C0},
        {"DSL_EOFLine", ckBool, "DSL_EOFLineCheck", 1},
        {"DSL_EOFLineColor", ckColor, "DSL_EOFLineColBtn", 0x008000},
        {"DSL_LineInWordWrap", ckBool, "DSL_LineInWordWrapCheck", 1},
        {"DSL_UseMinchoScale", ckBool, "DSL_UseMinchoScaleCheck", 0},
        {"DSL_FontName", ckStr, "DSL_FontNameComboBox", 0, "ＭＳ ゴシック"},
        {"DSL_CharSet", ckStr, "CharSetLabel", 0, "デフォルト"},
        {"DSL_Proportional", ckStr, "ProportionalLabel", 0, "固定幅文字"},
        {"DSL_FontSize", ckFontSize, "DSL_FontSizeComboBox", 10},
        {"DSL_LineSpace", ckInt, "DSL_LineSpaceEdit", 4},
        {"DSL_SearchWordFontColor", ckColor, "DSL_SearchWordFontColBtn", kWindowText},
        {"DSL_SearchWordBackColor", ckColor, "DSL_SearchWordBackColBtn", 0x00FFFF},
        {"DSL_SearchWordFontStyles_Bold", ckBool, "DSL_SearchWordBoldCheck", 0},
        {"DSL_SearchWordFontStyles_Italic", ckBool, "DSL_SearchWordItalicCheck", 0},
        {"DSL_SearchWordFontStyles_UnderLine", ckBool, "DSL_SearchWordUnderlineCheck", 0},
        {"DSL_SearchWordFontStyles_Strikeout", ckBool, "DSL_SearchWordStrikeoutCheck", 0},
        {"DSL_CanDrawSearchedWord", ckBool, "DSL_CanDrawSearchedWordCheck", 1},
        {"DSL_EOFSymbol", ckBool, "DSL_EOFSymbolCheck", 1},
        {"DSL_EOFColor", ckColor, "DSL_EOFColBtn", 0x008000},
        {"DSL_ReturnSymbol", ckBool, "DSL_ReturnSymbolCheck", 1},
        {"DSL_ReturnSymbol_CR", ckBool, "DSL_ReturnSymbol_CRCheck", 1},
        {"DSL_ReturnSymbol_LF", ckBool, "DSL_ReturnSymbol_LFCheck", 1},
        {"DSL_ReturnColor", ckColor, "DSL_ReturnColBtn", 0x008000},
        {"DSL_ReturnColor_CR", ckColor, "DSL_ReturnColor_CRColBtn", 0x000080},
        {"DSL_ReturnColor_LF", ckColor, "DSL_ReturnColor_LFColBtn", 0xFF0000},
        {"DSL_FormFeedSymbol", ckBool, "DSL_FormFeedSymbolCheck", 1},
        {"DSL_FormFeedColor", ckColor, "DSL_FormFeedColBtn", 0x0000FF},
        {"DSL_SpaceSymbol", ckBool, "DSL_SpaceSymbolCheck", 0},
        {"DSL_SpaceColor", ckColor, "DSL_SpaceColBtn", 0x008000},
        {"DSL_WideSpaceSymbol", ckBool, "DSL_WideSpaceSymbolCheck", 0},
        {"DSL_WideSpaceColor", ckColor, "DSL_WideSpaceColBtn", 0x008000},
        {"DSL_BoxSpace", ckBool, "DSL_BoxSpaceCheck", 0},
        {"DSL_TabSymbol", ckBool, "DSL_TabSymbolCheck", 1},
        {"DSL_TabColor", ckColor, "DSL_TabColBtn", 0x008000},
        {"DSL_WordWrapLine", ckBool, "DSL_WordWrapLineCheck", 0},
        {"DSL_WordWrapLineColor", ckColor, "DSL_WordWrapLineColBtn", kBtnFace},
        {"DSL_WordWrap", ckBool, "DSL_WordWrapCheck", 0},
        {"DSL_WordWrapLength", ckInt, "DSL_WordWrapLengthEdit", 80},
        {"DSL_StrMassLength", ckInt, "DSL_StrMassLengthEdit", 2048},
        {"DSL_LineShowCharNum", ckInt, "DSL_LineShowCharNumEdit", 2048},
        {"DSL_CursorHorzLineType", ckInt, "DSL_CursorHorzLineTypeComboBox", 1},
        {"DSL_CursorHorzLineSpace", ckInt, "DSL_CursorHorzLineSpaceEdit", 1},
        {"DSL_VScaleHorzLineCursor", ckBool, "DSL_VScaleHorzLineCursorCheck", 0},
        {"DSL_WordWrapHorzLineCursor", ckBool, "DSL_WordWrapHorzLineCursorCheck", 0},
        {"DSL_VertLineCursor", ckBool, "DSL_VertLineCursorCheck", 1},
        {"DSL_FocusLineCursorBkColor", ckColor, "DSL_FocusLineCursorBkColBtn", 0xFFFF00},
        {"DSL_FocusLineCursorFgColor", ckColor, "DSL_FocusLineCursorFgColBtn", 0xFFFF00},
        {"DSL_NonFocusLineCursorBkColor", ckColor, "DSL_NonFocusLineCursorBkColBtn", 0x00FFFF},
        {"DSL_NonFocusLineCursorFgColor", ckColor, "DSL_NonFocusLineCursorFgColBtn", 0x00FFFF},
        {"SearchBeep", ckBool, "SearchBeepCheck", 0},
        {"SearchDownStr", ckStr, "SearchDownStrEdit", 0, "↓下方検索"},
        {"SearchUpStr", ckStr, "SearchUpStrEdit", 0, "↑上方検索"},
        {"SearchDownTextColor", ckColor, "SearchDownTextColBtn", 0x000000},
        {"SearchDownBackColor", ckColor, "SearchDownBackColBtn", 0x00FFFF},
        {"SearchUpTextColor", ckColor, "SearchUpTextColBtn", 0x000000},
        {"SearchUpBackColor", ckColor, "SearchUpBackColBtn", 0x00FF00},
        {"SearchStrShow", ckBool, "SearchStrShowCheck", 1},
        {"ReplaceStrShow", ckBool, "ReplaceStrShowCheck", 1},
        {"SearchStrNum", ckInt, "SearchStrNumEdit", 30},
        {"ReplaceStrNum", ckInt, "ReplaceStrNumEdit", 30},
        {"SearchReplaceStrTextColor", ckColor, "SearchReplaceStrTextColBtn", 0xFF0000},
        {"SearchReplaceStrBackColor", ckColor, "SearchReplaceStrBackColBtn", 0xFFFFFF},
        {"SearchReplaceArrowColor", ckColor, "SearchReplaceArrowColBtn", 0x000000},
        {"SearchReplaceArrowBackColor", ckColor, "SearchReplaceArrowBackColBtn", 0xE7FFE7},
        {"SearchOptionShowType", ckInt, "SearchOptionShowTypeComboBox", 1},
        {"SearchOptionOffStr", ckStr, "SearchOptionOffStrEdit", 0, "×"},
        {"SearchOptionStrTextColor", ckColor, "SearchOptionStrTextColBtn", 0x000000},
        {"SearchOptionStrBackColor", ckColor, "SearchOptionStrBackColBtn", 0xFFFFDF},
        {"SearchSpaceVisible", ckBool, "SpaceVisibleCheck", 1},
        {"SearchSpace2Visible", ckBool, "Space2VisibleCheck", 1},
        {"DoBeep", ckBool, "DoBeepCheck", 0},
        {"AlwaysUseStrMassLength", ckInt, "NowStrMassLengthEdit", 2048},
        {"StrMassLength_Priority", ckBool, "Priority_StrMassLengthCheck", 1},
        {"AlwaysUseWorkFileCharCodeType", ckInt, "NowWorkFileCharCodeRadioGroup", 0},
        {"WorkFileCharCodeType_Priority", ckBool, "Priority_WorkFileCharCodeCheck", 1},
        {"AlwaysUseEncodeUTF8", ckBool, "NowEncodeUTF8Check", 0},
        {"EncodeUTF8_Priority", ckBool, "Priority_EncodeUTF8Check", 1},
        {"AlwaysUseSaveFileSize", ckInt, "NowSaveFileSizeEdit", 2048},
        {"SaveFileSize_Priority", ckBool, "Priority_SaveFileSizeCheck", 1},
        {"AlwaysUseSaveOneFile", ckBool, "NowSaveOneFileCheck", 1},
        {"SaveOneFile_Priority", ckBool, "Priority_SaveOneFileCheck", 1},
        {"WFF_DeleteConfirm", ckBool, "WFF_DeleteConfirmCheck", 1},
        {"WFF_DeleteCharNum", ckInt, "WFF_DeleteCharNumEdit", 500},
        {"WordWrap_Confirm_CharCount_Do", ckBool, "WordWrap_Confirm_CharCount_DoCheck", 1},
        {"WordWrap_Confirm_CharCount", ckInt, "WordWrap_Confirm_CharCountEdit", 1000},
        {"WordWrap_Confirm_ReturnCount_Do", ckBool, "WordWrap_Confirm_ReturnCount_DoCheck", 1},
        {"WordWrap_Confirm_ReturnCount", ckInt, "WordWrap_Confirm_ReturnCountEdit", 1000},
        {"MainWindowClosingDelayA", ckBool, "MainWindowClosingDelayCheck", 0},
        {"MainWindowClosingDelayTime", ckInt, "MainWindowClosingDelayTimeEdit", 0},
        {"TextWindowClosingDelayA", ckBool, "TextWindowClosingDelayCheck", 0},
        {"TextWindowClosingDelayTime", ckInt, "TextWindowClosingDelayTimeEdit", 0},
        {"UseEditProgressInterval", ckBool, "UseEditProgressIntervalCheck", 0},
        {"EditProgressInterval", ckInt, "EditProgressIntervalEdit", 250},
        {"DlgShowDelayTime", ckInt, "DlgShowDelayTimeEdit", 250},
        {"RecentFileListNum", ckInt, "RecentFileListNumEdit", 128},
    };
    // The reference stays valid for the rest of the program, as the vector is a function-local
    // static.
    return keys;
}

// One window-name working copy and the file's names for its seven values.
struct TNameSetKeys {
    // The key names of the set's bits, of its two length limits and of its four texts. Texts runs
    // number forward, number backward, read-only forward, read-only backward;
    // TWindowNameTempFields and kTextDefaults keep the same order, because one index i addresses
    // all three.
    const char *Names, *FolderLen, *FileLen, *Texts[4];
    // The raw value that TWindowNames::FromRaw receives when the file has no key for the set's
    // bits.
    int64_t Bits;
    // The index for WindowNameTempFields. It must name the same set there, or the keys of one set
    // would be filled from the fields of another.
    int Which;
};

// Finds the file keys of the set that a ckNames row names in its Control. The result is never
// null, so callers dereference it directly.
const TNameSetKeys* NameSet(const char* Which) {
    // These spellings are what saved files contain, character for character, so they have to stay
    // as they are for existing files to be read.
    static const TNameSetKeys sets[] = {
        {"CommonWindowNames",
         "CommonWindowShortFolderNameLen",
         "CommoneWindowShortFileNameLen",
         {"CommonWindowNameNumberForwardStr", "CommonWindowNameNumberBackwardStr",
          "CommonWindowNameReadOnlyForwardStr", "CommonWindowNameReadOnlyBackwardStr"},
         1287,
         0},
        {"TabNames",
         "TabShortFolderNameLen",
         "TabShortFileNameLen",
         {"TabNameNumberForwardStr", "TabNameNumberBackwardStr", "TabNameReadOnlyForwardStr",
          "TabNameReadOnlyBackwardStr"},
         1027,
         1},
        {"OptionWindowNames",
         "OptionShortFolderNameLen",
         "OptionShortFileNameLen",
         {"OptionNameNumberForwardStr", "OptionNameNumberBackwardStr", "OptionNameReadOnlyForwardStr",
          "OptionNameReadOnlyBackwardStr"},
         1027,
         2},
        {"EditProgressWindowNames",
         "EditProgressShortFolderNameLen",
         "EditProgressShortFileNameLen",
         {"EditProgressNameNumberForwardStr", "EditProgressNameNumberBackwardStr",
          "EditProgressNameReadOnlyForwardStr", "EditProgressNameReadOnlyBackwardStr"},
         262,
         3},
    };
    // The parameter is a char pointer, and comparing it with a literal directly would compare
    // addresses; the view makes the comparisons below go by content.
    const QLatin1StringView w(Which);
    if (w == QLatin1StringView("Common")) return &sets[0];
    if (w == QLatin1StringView("Tab")) return &sets[1];
    if (w == QLatin1StringView("Option")) return &sets[2];
    // "EditProgress" lands here, and so does any unknown name. A fifth set therefore needs its own
    // test above, or it would share the keys of this one.
    return &sets[3];
}

// Defaults for the four texts of every name set, in the order of TNameSetKeys::Texts: nothing
// before the number, one blank after... that is, as the number's backward text, a star before a
// read-only name and nothing behind it.
const char* const kTextDefaults[4] = {"", " ", "★", ""};

// Decodes the tables' char literals as UTF-8. Defaults such as "新規-" come out right only if the
// compiler also stores narrow literals as UTF-8.
QString L(const char* Text) {
    return QString::fromUtf8(Text);
}

// The number of a size combo's text; 10 when the text is none.
int32_t SizeNumber(const QVariant& Text) {
    bool ok = false;
    // The text must be a whole integer once outer blanks are gone: " 12 " gives 12, while "10.5",
    // "12pt" and an empty text make ok false and give 10. Zero and negative numbers pass
    // unchanged.
    const int32_t n = Text.toString().trimmed().toInt(&ok);
    return ok ? n : 10;
}

// The common work folder of the first start (value "0" of the data key's "InitialWorkDir").
QString InitialCommonWorkDir() {
    // Each way this lookup can come up short (no registry object, no key, no value, an empty
    // value) ends in MirezaDatas().CommonWorkDir.
    TRegistry* reg = AppRegistry();
    if (!reg) return MirezaDatas().CommonWorkDir;
    QString dir;
    if (reg->OpenKey(MirezaRegis().DataPath + QStringLiteral("InitialWorkDir"), false)) {
        // The value is tested before it is read, so that a key without it leaves dir empty and the
        // fallback below applies.
        if (reg->ValueExists(QStringLiteral("0"))) dir = reg->ReadString(QStringLiteral("0"));
        // Closed only after a successful open. The registry object comes from AppRegistry and is
        // not deleted here.
        reg->CloseKey();
    }
    return dir.isEmpty() ? MirezaDatas().CommonWorkDir : dir;
}

// The default folder for new files when the file has no NewFileDir. The call's result is not
// examined: if dir is not filled it stays empty, and WithSeparator leaves an empty text alone.
QString DesktopFolder() {
    QString dir;
    GetWindowFolderPath(CSIDL_DESKTOP, dir);
    return dir;
}

// Ends a folder with exactly the separator that joining a file name needs: "C:/Work" becomes
// "C:/Work/", and "C:/Work/" is returned as it is. An empty text stays empty, since a lone "/"
// would mean the root folder.
QString WithSeparator(QString Dir) {
    if (!Dir.isEmpty() && !Dir.endsWith(u'/')) Dir += u'/';
    return Dir;
}

} // namespace

// Maps a set's index to pointers to its seven members, so that one piece of code can save and load
// all four sets. The pointers belong to TCommonOptionValues and are applied to a TCommonOptionForm
// with .*, which works because the form derives from that class.
const TWindowNameTempFields& WindowNameTempFields(int Which) {
    using V = TCommonOptionValues;
    // The order is that of TNameSetKeys::Which: 0 common windows, 1 tabs, 2 the option window, 3
    // the edit progress window. Within a set, the four text members follow the order of
    // TNameSetKeys::Texts.
    static const TWindowNameTempFields sets[] = {
        {&V::FTempWindowNames,
         &V::FTempWindowShortFolderNameLen,
         &V::FTempWindowShortFileNameLen,
         {&V::FTempWindowNameNumberForwardStr, &V::FTempWindowNameNumberBackwardStr,
          &V::FTempWindowNameReadOnlyForwardStr, &V::FTempWindowNameReadOnlyBackwardStr}},
        {&V::FTempTabNames,
         &V::FTempTabShortFolderNameLen,
         &V::FTempTabShortFileNameLen,
         {&V::FTempTabNameNumberForwardStr, &V::FTempTabNameNumberBackwardStr,
          &V::FTempTabNameReadOnlyForwardStr, &V::FTempTabNameReadOnlyBackwardStr}},
        {&V::FTempOptionWindowNames,
         &V::FTempOptionShortFolderNameLen,
         &V::FTempOptionShortFileNameLen,
         {&V::FTempOptionNameNumberForwardStr, &V::FTempOptionNameNumberBackwardStr,
          &V::FTempOptionNameReadOnlyForwardStr, &V::FTempOptionNameReadOnlyBackwardStr}},
        {&V::FTempEditProgressWindowNames,
         &V::FTempEditProgressShortFolderNameLen,
         &V::FTempEditProgressShortFileNameLen,
         {&V::FTempEditProgressNameNumberForwardStr, &V::FTempEditProgressNameNumberBackwardStr,
          &V::FTempEditProgressNameReadOnlyForwardStr, &V::FTempEditProgressNameReadOnlyBackwardStr}},
    };
    // An index out of range is moved to the nearest set instead of reading past the array: -1
    // gives set 0 and 7 gives set 3.
    return sets[std::clamp(Which, 0, 3)];
}

// The sizes "7" to "20" of the status bar's combo, 14 items built once. The file stores an item's
// index and not its size, so the list's start and order are part of the format: index 4 means "11"
// now, but would mean "10" if the list began at 6.
const QStringList& StatusBarFontSizeItems() {
    static const QStringList items = [] {
        QStringList l;
        for (int n = 7; n <= 20; ++n)
            l << QString::number(n);
        return l;
    }();
    return items;
}

// Only builds the path of the factory settings file; whether the file exists is left to the caller
// or to the checks in ReadCommonOption.
QString InitCommonOptionFile() {
    return GetAppDataDir() + QStringLiteral("/Init/MZ_Init.cop");
}

// Returns true only when the whole section has been written and UpdateFile has returned. Each
// early return leaves the result false and comes before the ini object is created.
bool WriteCommonOption(TCommonOptionForm& Options, const QString& FileName, QWidget* Owner) {
    bool written = false;
    ReportErrors("CommonOptionF", "WriteCommonOption", Owner, [&] {
        // 1.
        if (!CanSaveFile_Msg(FileName, MirezaDatas().DoBeeping, Owner)) return;
        // 2. A missing folder writes nothing, and says so.
        const QString dir = QFileInfo(FileName).absolutePath();
        // Tested before TM_MemIniFile is set up, so that the user gets a message naming the file
        // rather than a failure from the write itself.
        if (!QFileInfo(dir).isDir()) {
            DoMessageBeep(0x40);
            MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) +
                                    QStringLiteral("\r\n\r\nこのフォルダは存在しません。\r\n"
                                                   "共通オプションファイルは保存されませんでした。"),
                                mtInformation, mbOKOnly, mbOK, Owner);
            return;
        }
        // 3.
        TM_MemIniFile ini(FileName);
        // Without this, keys from an earlier save would linger. If the memo shrinks from five
        // lines to two, DoNotDropFileExt_2 to DoNotDropFileExt_4 would stay in the file although
        // the count says 2.
        ini.EraseSection(kSection);
        // Fetches a control's value by its table name as a QVariant; the cases below convert it to
        // the type their key needs.
        const auto control = [&](const char* Name) { return Options.Control(L(Name)); };
        ini.WriteString(kSection, QStringLiteral("Version"), ProgramIdentity().VersionText);
        for (const TCopKey& k : CopKeys()) {
            const QString key = L(k.Key);
            // There is no default case: a new TCopKind without a case here and in ReadCommonOption
            // compiles, but its rows are passed over.
            switch (k.Kind) {
            case ckBool:
                ini.WriteBool(kSection, key, control(k.Control).toBool());
                break;
            case ckInt:
                // Edits may hold the number as text; toLongLong converts "20" to 20 and gives 0
                // for text that is no number.
                ini.WriteInteger(kSection, key, int32_t(control(k.Control).toLongLong()));
                break;
            case ckColor:
                // The step through uint32_t keeps the 32 bits and lets the sign appear: a control
                // value of 4278190095 (0xFF00000F) is written as -16777201, and 0xFF0000 stays
                // 16711680.
                ini.WriteInteger(kSection, key, int32_t(uint32_t(control(k.Control).toLongLong())));
                break;
            case ckStr:
            case ckNewFileDir:
            case ckWorkDir:
                ini.WriteString(kSection, key, control(k.Control).toString());
                break;
            case ckStrEx:
                // Written in braces because leading and trailing blanks matter in this text and
                // have to survive the reading.
                ini.WriteStringEx(kSection, key, control(k.Control).toString());
                break;
            case ckFontSize:
                ini.WriteInteger(kSection, key, SizeNumber(control(k.Control)));
                break;
            case ckStatusFont:
                // A text that is not in the list gives index -1, which is written as it is;
                // ReadCommonOption treats it as out of range and shows "11".
                ini.WriteInteger(
                    kSection, key,
                    int32_t(StatusBarFontSizeItems().indexOf(control(k.Control).toString().trimmed())));
                break;
            case ckCharCode:
                ini.WriteInteger(kSection, key, int32_t(control(k.Control).toLongLong()));
                break;
            case ckPair:
                // The number under the shared key, as every reader expects; the box under its own.
                ini.WriteInteger(kSection, key, int32_t(control(k.NumberControl).toLongLong()));
                // The box needs its own key because the number is saved even while the box is off:
                // an unchecked box beside 5 is stored as 5 and 0, and the number alone would read
                // back as checked.
                ini.WriteBool(kSection, L(k.Control), control(k.Control).toBool());
                break;
            case ckMemo: {
                // Any of the three line ends separates lines, and empty lines are dropped, so the
                // numbering has no gaps: "exe", an empty line and "dll" give count 2 with exe
                // under DoNotDropFileExt_0 and dll under DoNotDropFileExt_1. A line of blanks
                // alone is kept.
                const QStringList lines = control(k.Control).toString().split(
                    QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
                ini.WriteInteger(kSection, QStringLiteral("DoNotDropFileExt_Count"), int32_t(lines.size()));
                for (qsizetype i = 0; i < lines.size(); ++i)
                    ini.WriteString(kSection, key + QString::number(i), lines[i]);
                break;
            }
            case ckNames: {
                // These values come from the form's working copies and not from controls, so edits
                // must have reached the FTemp fields before the save to be included.
                const TNameSetKeys& s = *NameSet(k.Control);
                const TWindowNameTempFields& f = WindowNameTempFields(s.Which);
                ini.WriteInteger(kSection, L(s.Names), (Options.*f.Names).ToRaw());
                ini.WriteInteger(kSection, L(s.FolderLen), Options.*f.FolderLen);
                ini.WriteInteger(kSection, L(s.FileLen), Options.*f.FileLen);
                for (int i = 0; i < 4; ++i)
                    ini.WriteStringEx(kSection, L(s.Texts[i]), Options.*f.Texts[i]);
                break;
            }
            }
        }
        ini.UpdateFile();
        // Set last, so an exception thrown anywhere above leaves it false.
        written = true;
    });
    return written;
}

// Returns true once every row has been applied. A file refused by the checks changes no setting;
// after them, values go to the controls one by one as they are read, and nothing is put back if
// the reading breaks off.
bool ReadCommonOption(TCommonOptionForm& Options, const QString& FileName, QWidget* Owner) {
    bool read = false;
    ReportErrors("CommonOptionF", "ReadCommonOption", Owner, [&] {
        // 1. and 2.
        if (!CanOpenFile_Msg(FileName, MirezaDatas().DoBeeping, Owner)) return;
        // Ends without a message from here, unlike the same test in WriteCommonOption.
        if (!QFileInfo(QFileInfo(FileName).absolutePath()).isDir()) return;
        // Settings files must start with the UTF-16LE byte-order mark; any other file is turned
        // away before it is parsed, as it would otherwise seem to lack all keys and reset every
        // option to its default.
        if (!IsUTF16LE_BOM(FileName, Owner)) return;
        TM_MemIniFile ini(FileName);
        // 3. The version is read and not compared.
        (void)ini.ReadString(kSection, QStringLiteral("Version"), ProgramIdentity().VersionText);
        // 4.
        const auto set = [&](const char* Name, const QVariant& V) { Options.SetControl(L(Name), V); };
        for (const TCopKey& k : CopKeys()) {
            const QString key = L(k.Key);
            switch (k.Kind) {
            case ckBool:
                set(k.Control, ini.ReadBool(kSection, key, k.Default != 0));
                break;
            case ckInt:
            case ckCharCode:
                set(k.Control, qlonglong(ini.ReadInteger(kSection, key, int32_t(k.Default))));
                break;
            // Reverses the cast made when saving: -16777201 from the file turns into 4278190095,
            // so the button gets the unsigned 32-bit value and not a negative one.
            case ckColor:
                set(k.Control, qlonglong(uint32_t(ini.ReadInteger(kSection, key, int32_t(k.Default)))));
                break;
            case ckStr:
                set(k.Control, ini.ReadString(kSection, key, L(k.DefaultText)));
                break;
            case ckStrEx: {
                QString text;
                ini.ReadStringEx(kSection, key, L(k.DefaultText), text);
                set(k.Control, text);
                break;
            }
            // The separator is added to a stored folder as well as to the default, so a file that
            // holds "C:/Work" shows "C:/Work/".
            case ckNewFileDir:
                set(k.Control, WithSeparator(ini.ReadString(kSection, key, DesktopFolder())));
                break;
            // The default is an argument, so InitialCommonWorkDir looks into the registry even
            // when the file has the key.
            case ckWorkDir:
                set(k.Control, ini.ReadString(kSection, key, InitialCommonWorkDir()));
                break;
            // The combo gets the number as text, the form from which SizeNumber reads it when
            // saving.
            case ckFontSize:
                set(k.Control, QString::number(ini.ReadInteger(kSection, key, int32_t(k.Default))));
                break;
            case ckStatusFont: {
                const QStringList& items = StatusBarFontSizeItems();
                // The missing key's default is the index of "11", that is 4. A stored index
                // outside 0 to 13, such as the -1 of an unlisted size, falls back to the text "11"
                // as well.
                const int32_t index =
                    ini.ReadInteger(kSection, key, int32_t(items.indexOf(L(k.DefaultText))));
                set(k.Control, index >= 0 && index < items.size() ? items[index] : L(k.DefaultText));
                break;
            }
            // The box's own key wins, then the number, then the table. With only
            // DSL_HorzRuledLine=5 in the file the box is checked, with only DSL_HorzRuledLine=0 it
            // is not, and with neither key it is unchecked and the number is 1. ValueExists is
            // needed because a plain read cannot tell a missing key from one that holds the
            // default.
            case ckPair: {
                const int32_t number = ini.ReadInteger(kSection, key, int32_t(k.NumberDefault));
                set(k.NumberControl, qlonglong(number));
                // A file without the box's own key: the box is checked when the number is not 0.
                const bool box = ini.ValueExists(kSection, L(k.Control))
                                     ? ini.ReadBool(kSection, L(k.Control), k.Default != 0)
                                 : ini.ValueExists(kSection, key) ? number != 0
                                                                  : k.Default != 0;
                set(k.Control, box);
                break;
            }
            case ckMemo: {
                // The count comes from a file that may have been edited by hand: a negative one
                // becomes 0, and the upper bound keeps a huge one from running the loop for ages.
                // Without the key the count is 0 and the memo is emptied.
                const int32_t count = std::clamp(
                    ini.ReadInteger(kSection, QStringLiteral("DoNotDropFileExt_Count"), 0), 0, 100000);
                // A number missing within the count yields an empty line, which the next save
                // drops again.
                QStringList lines;
                for (int32_t i = 0; i < count; ++i)
                    lines << ini.ReadString(kSection, key + QString::number(i), {});
                set(k.Control, lines.join(QStringLiteral("\r\n")));
                break;
            }
            case ckNames: {
                const TNameSetKeys& s = *NameSet(k.Control);
                const TWindowNameTempFields& f = WindowNameTempFields(s.Which);
                // A missing key takes the set's Bits. The cast keeps the low 16 bits, the width
                // FromRaw is given.
                Options.*f.Names =
                    TWindowNames::FromRaw(uint16_t(ini.ReadInteger(kSection, L(s.Names), int32_t(s.Bits))));
                // Clamped before the cast, since a bare uint16_t conversion would wrap: 70000
                // becomes 65535 here instead of 4464, and -5 becomes 0. A missing length reads as
                // 20.
                Options.*f.FolderLen =
                    uint16_t(std::clamp(ini.ReadInteger(kSection, L(s.FolderLen), 20), 0, 0xFFFF));
                Options.*f.FileLen =
                    uint16_t(std::clamp(ini.ReadInteger(kSection, L(s.FileLen), 20), 0, 0xFFFF));
                // Read straight into the form's fields, with the default chosen by the text's
                // position: without its key, the read-only forward text becomes "★".
                for (int i = 0; i < 4; ++i)
                    ini.ReadStringEx(kSection, L(s.Texts[i]), L(kTextDefaults[i]), Options.*f.Texts[i]);
                break;
            }
            }
        }
        // Reached only when the loop has run through the whole table; the early returns above
        // leave the result false.
        read = true;
    });
    return read;
}
