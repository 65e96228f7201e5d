/*
 * Keeps the common options in one table: each entry joins a registry value name, a default, a
 * range, the controls showing it, if any, and a Get and Set onto its running place.
 * RegisRead_Common fills those places, SetCurrentOptionItems copies them to the controls and to
 * working copies of the window-name sets, and SetCurrentValues takes both back. Execute then
 * stores the values and pushes them out through gHost, while Execute_OtherApp follows change flags
 * read from the registry. The working copies must be filled before SetCurrentValues, or stale ones
 * replace the name sets in force.
 */
#include "CommonOptionF.h"
#include "CommonOptionF_Dialog.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRegularExpression>
#include <type_traits>

#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_ControlProps.h"
#include "editor/editing/UnitEditor.h"
#include "editor/store/Editors_Datas.h"
#include "editor/store/Editors_Utils.h"
#include "editor/view/Editors_CSV.h"
#include "editor/view/Editors_Options.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_CharSetOpe.h"
#include "foundation/M_FileNames.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/FontNames.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "search/M_Searchs.h"

namespace {

// Not owned here, and null until SetCommonOptionHost is called. Code that uses it without
// MainExists has to test it for null itself.
TCommonOptionHost* gHost = nullptr;

// False without a host as well as without a main window, so a true result also proves that gHost
// is not null.
bool MainExists() { return gHost && gHost->MainFormExists(); }

// ---------------------------------------------------------------- the value table

// A value's place while the program runs, as a reference the table reads and writes.
template <class T> using TRef = std::function<T&(TCommonOptionForm&)>;

// Bool and text keep their own type in the variant; a name set travels as its raw bits, and the
// remaining types as qlonglong. FromVariant relies on exactly this mapping, so a new value type
// needs a branch in both or must convert to and from an integer.
template <class T> QVariant ToVariant(const T& V) {
    if constexpr (std::is_same_v<T, bool>)
        return V;
    else if constexpr (std::is_same_v<T, QString>)
        return V;
    else if constexpr (std::is_same_v<T, TWindowNames>)
        return qlonglong(V.ToRaw());
    else
        return qlonglong(V);
}

// Narrows without a range check: the limits are applied earlier, in StoredValue and
// SetCurrentValues. For a colour the narrowing is wanted, since -16777201 cast to uint32_t gives
// back 0xFF00000F.
template <class T> T FromVariant(const QVariant& V) {
    if constexpr (std::is_same_v<T, bool>)
        return V.toBool();
    else if constexpr (std::is_same_v<T, QString>)
        return V.toString();
    else if constexpr (std::is_same_v<T, TWindowNames>)
        return TWindowNames::FromRaw(uint16_t(V.toLongLong()));
    else
        return T(V.toLongLong());
}

// Builds a table entry whose place is reached through Ref. The initialiser follows the member
// order of TCommonOptionValue, with the two empty braces standing for Get and Set, which are
// filled in afterwards; both hold their own copy of Ref.
template <class T>
TCommonOptionValue Entry(const char* Name, TCommonOptionKind Kind, int64_t Default, int64_t Min, int64_t Max,
                         QStringList Controls, TRef<T> Ref, QString DefaultText = {}) {
    TCommonOptionValue v{QString::fromLatin1(Name), Kind, Default, std::move(DefaultText), Min, Max,
                         std::move(Controls), {}, {}};
    // Ref hands out a writable reference and therefore wants a non-const form. The cast is only
    // there to call it; Get reads the value and changes nothing.
    v.Get = [Ref](const TCommonOptionForm& F) { return ToVariant<T>(Ref(const_cast<TCommonOptionForm&>(F))); };
    v.Set = [Ref](TCommonOptionForm& F, const QVariant& V) { Ref(F) = FromVariant<T>(V); };
    return v;
}

// A field of the holder.
template <class T> TRef<T> Field(T TCommonOptionValues::*Member) {
    // Works for the members TCommonOptionForm takes from TCommonOptionValues. The member pointer
    // is resolved against the form passed at each call, so the table holds no pointer to a
    // particular form and outlives them.
    return [Member](TCommonOptionForm& F) -> T& { return F.*Member; };
}

// Colours are stored as signed 32-bit numbers, so one with a high byte of 0xFF is negative there:
// 0xFF00000F is -16777201. The limits are therefore those of int32_t.
constexpr int64_t kColorMin = INT32_MIN, kColorMax = INT32_MAX;

// The values kept only in a control of the dialog.
TCommonOptionValue ControlOnly(const char* Name, TCommonOptionKind Kind, int64_t Default, int64_t Min, int64_t Max,
                               const QString& Control) {
    // There is no field behind such an entry, so Get and Set go to the control value itself. When
    // the form has no value for the control, Get answers the default, and RegisWrite_Common then
    // stores that default instead of an invalid variant.
    TCommonOptionValue v{QString::fromLatin1(Name), Kind, Default, {}, Min, Max, {Control}, {}, {}};
    v.Get = [Control, Kind, Default](const TCommonOptionForm& F) {
        const QVariant c = F.Control(Control);
        if (!c.isValid()) return Kind == cokBool ? QVariant(Default != 0) : QVariant(qlonglong(Default));
        return Kind == cokBool ? QVariant(c.toBool()) : QVariant(c.toLongLong());
    };
    v.Set = [Control](TCommonOptionForm& F, const QVariant& V) { F.SetControl(Control, V); };
    return v;
}

// Appends the seven values of one window-name set.
void AddWindowNameSet(std::vector<TCommonOptionValue>& T, const char* Prefix, int64_t Bits, TRef<TWindowNames> Names,
                      TRef<uint16_t> FolderLen, TRef<uint16_t> FileLen, TRef<QString> NumberForward,
                      TRef<QString> NumberBackward, TRef<QString> ReadOnlyForward, TRef<QString> ReadOnlyBackward) {
    // The prefix is joined to seven fixed endings, so "TN_" gives "TN_WindowNames",
    // "TN_ShortFolderNameLen" and so on. These entries name no controls, which makes both control
    // loops pass them by; the dialog changes them through the working copies that CopySet moves.
    const QByteArray p(Prefix);
    const auto name = [&](const char* Rest) { return p + Rest; };
    // The joined name is a temporary that lives to the end of this statement. That is long enough
    // for constData, because Entry makes its own QString of the name.
    T.push_back(Entry<TWindowNames>(name("WindowNames").constData(), cokNames, Bits, 0, 0xFFFF, {}, Names));
    T.push_back(Entry<uint16_t>(name("ShortFolderNameLen").constData(), cokInteger, 20, 0, 0xFFFF, {}, FolderLen));
    T.push_back(Entry<uint16_t>(name("ShortFileNameLen").constData(), cokInteger, 20, 0, 0xFFFF, {}, FileLen));
    T.push_back(Entry<QString>(name("NumberForward").constData(), cokString, 0, 0, 0, {}, NumberForward));
    T.push_back(Entry<QString>(name("NumberBackward").constData(), cokString, 0, 0, 0, {}, NumberBackward,
                               QStringLiteral(" ")));
    T.push_back(Entry<QString>(name("ReadOnlyForward").constData(), cokString, 0, 0, 0, {}, ReadOnlyForward,
                               QStringLiteral("★")));
    T.push_back(Entry<QString>(name("ReadOnlyBackward").constData(), cokString, 0, 0, 0, {}, ReadOnlyBackward));
}

// Shortens a field of the holder to its name in the table below; both macros are undefined again
// after BuildTable.
#define CO_FIELD(M) Field(&TCommonOptionValues::M)
// The expression is evaluated at each Get and Set, not when the table is built, so the entry
// follows whatever object the accessor returns at that time. The reference return type also forces
// Type to match the variable exactly.
#define CO_VAR(Type, Expr) TRef<Type>([](TCommonOptionForm&) -> Type& { return Expr; })

// Each entry's first text is the value name in the registry. Renaming one makes the next read fall
// back to the default, and the next RegisWrite_Common drops the old name because it replaces the
// whole key. A value with a plain control needs just one line here to be read, shown, taken back
// and stored; one with an empty control list also needs its own lines in SetCurrentOptionItems and
// SetCurrentValues.
std::vector<TCommonOptionValue> BuildTable() {
    std::vector<TCommonOptionValue> t;
    const auto add = [&](TCommonOptionValue v) { t.push_back(std::move(v)); };
    const auto boolean = [&](const char* Name, bool Default, const char* Control, TRef<bool> Ref) {
        add(Entry<bool>(Name, cokBool, Default, 0, 1, {QString::fromLatin1(Control)}, std::move(Ref)));
    };
    // The default goes through int32_t to fit the signed range of the stored form; FromVariant
    // turns it back into the same 32 bits.
    const auto color = [&](const char* Name, uint32_t Default, const char* Control, TRef<uint32_t> Ref) {
        add(Entry<uint32_t>(Name, cokColor, int32_t(Default), kColorMin, kColorMax, {QString::fromLatin1(Control)},
                            std::move(Ref)));
    };

    // Storage of newly opened and saved files.
    add(Entry<int32_t>("AlwaysUseStrMassLength", cokInteger, 2048, 1, 20480, {"NowStrMassLengthEdit"},
                       CO_VAR(int32_t, MirezaDatas().AlwaysUseStrMassLength)));
    boolean("StrMassLength_Priority", true, "Priority_StrMassLengthCheck",
            CO_VAR(bool, MirezaDatas().StrMassLength_Priority));
    add(Entry<uint8_t>("AlwaysUseWorkFileCharCodeType", cokIndex, 0, 0, 3, {"NowWorkFileCharCodeRadioGroup"},
                       CO_VAR(uint8_t, MirezaDatas().AlwaysUseWorkFileCharCodeType)));
    boolean("WorkFileCharCodeType_Priority", true, "Priority_WorkFileCharCodeCheck",
            CO_VAR(bool, MirezaDatas().WorkFileCharCodeType_Priority));
    boolean("AlwaysUseWorkFileEncodeUTF8", false, "NowEncodeUTF8Check",
            CO_VAR(bool, MirezaDatas().AlwaysUseWorkFileEncodeUTF8));
    boolean("WorkFileEncodeUTF8_Priority", true, "Priority_EncodeUTF8Check",
            CO_VAR(bool, MirezaDatas().WorkFileEncodeUTF8_Priority));
    add(Entry<int32_t>("AlwaysUseSaveFileSize", cokInteger, 2048, 10, 2097152, {"NowSaveFileSizeEdit"},
                       CO_VAR(int32_t, EditorsDatas().AlwaysUseSaveFileSize)));
    boolean("SaveFileSize_Priority", true, "Priority_SaveFileSizeCheck",
            CO_VAR(bool, EditorsDatas().SaveFileSize_Priority));
    boolean("AlwaysUseSaveOneFile", true, "NowSaveOneFileCheck", CO_VAR(bool, EditorsDatas().AlwaysUseSaveOneFile));
    boolean("SaveOneFile_Priority", true, "Priority_SaveOneFileCheck", CO_VAR(bool, EditorsDatas().SaveOneFile_Priority));
    add(Entry<int32_t>("FileNumInWorkStrDir", cokInteger, 10000, 10, 1000000, {"FileNumInWorkStrDirEdit"},
                       CO_VAR(int32_t, EditorsDatas().FileNumInWorkStrDir)));
    // The encoding is shown as the index of a list without an automatic entry.
    {
        // Written out by hand because the combo box holds a list index while the registry holds
        // the encoding's number. The control list stays empty for that reason, and the two are
        // converted by GetCharCodeIndex and GetCharCodeFromIndex where the controls are filled and
        // read.
        TCommonOptionValue v{QStringLiteral("NewFileCharCode"), cokInteger, int64_t(ccUTF16LE_BOM), {}, 0,
                             int64_t(ccUTF7), {}, {}, {}};
        v.Get = [](const TCommonOptionForm& F) { return QVariant(qlonglong(F.FNewFileCharCode)); };
        v.Set = [](TCommonOptionForm& F, const QVariant& V) {
            // A second check, narrower than the range of the entry: that one starts at 0, whereas
            // a number below ccShift_JIS must not become the encoding of new files. Anything
            // outside turns into UTF-16LE with a mark.
            const qlonglong c = V.toLongLong();
            F.FNewFileCharCode = c >= ccShift_JIS && c <= ccUTF7 ? TCharacterCodeType(c) : ccUTF16LE_BOM;
        };
        add(std::move(v));
    }

    // Main and document windows.
    add(Entry<uint8_t>("AppWindowSize", cokIndex, 0, 0, 5, {"AppWindowSizeComboBox"}, CO_FIELD(FAppWindowSize)));
    add(Entry<uint8_t>("TextWindowSize", cokIndex, 0, 0, 2, {"TextWindowSizeComboBox"}, CO_FIELD(FTextWindowSize)));
    // The value name and the control name are spelled differently. The first is what the registry
    // holds and the second is the key of the control, so neither can be changed to match the other
    // alone.
    add(ControlOnly("ShowPartFleOpeBtns", cokBool, 1, 0, 1, QStringLiteral("ShowPartFileOpeBtnsCheck")));
    boolean("AutoModifyChildWinSize_Maximize", true, "AutoModifyChildWinSize_MaximizeCheck",
            CO_VAR(bool, CommonOptionDatas().AutoModifyChildWinSize_Maximize));
    boolean("AutoModifyChildWinSize_ToolBar", true, "AutoModifyChildWinSize_ToolBarCheck",
            CO_VAR(bool, CommonOptionDatas().AutoModifyChildWinSize_ToolBar));
    boolean("MainWindowClosingDelayA", false, "MainWindowClosingDelayCheck",
            CO_VAR(bool, MirezaDatas().MainWindowClosingDelay));
    add(Entry<uint16_t>("MainWindowClosingDelayTime", cokInteger, 0, 0, 5000, {"MainWindowClosingDelayTimeEdit"},
                        CO_VAR(uint16_t, MirezaDatas().MainWindowClosingDelayTime)));
    boolean("TextWindowClosingDelayA", false, "TextWindowClosingDelayCheck",
            CO_VAR(bool, MirezaDatas().TextWindowClosingDelay));
    add(Entry<uint16_t>("TextWindowClosingDelayTime", cokInteger, 0, 0, 5000, {"TextWindowClosingDelayTimeEdit"},
                        CO_VAR(uint16_t, MirezaDatas().TextWindowClosingDelayTime)));
    boolean("AllSameWindowName", true, "AllSameWindowNameCheck", CO_FIELD(FAllSameWindowName));

    // Status bar.
    boolean("StatusBarShow", true, "StatusBarShowCheck", CO_FIELD(FStatusBarShow));
    boolean("StatusBarXY", true, "StatusBarXYCheck", CO_FIELD(FStatusBarXY));
    boolean("StatusBarChar", true, "StatusBarCharCheck", CO_FIELD(FStatusBarChar));
    boolean("StatusBarCode", true, "StatusBarCodeCheck", CO_FIELD(FStatusBarCode));
    boolean("StatusBar10", false, "StatusBar10Check", CO_FIELD(FStatusBar10));
    boolean("StatusBarIns", true, "StatusBarInsCheck", CO_FIELD(FStatusBarIns));
    boolean("StatusBarOption", true, "StatusBarOptionCheck", CO_FIELD(FStatusBarOption));
    boolean("StatusBarLineEndCode", true, "StatusBarLineEndCodeCheck", CO_FIELD(FStatusBarLineEndCode));
    boolean("StatusBarCtrlCode", true, "StatusBarCtrlCodeCheck", CO_FIELD(FStatusBarCtrlCode));
    // No control is named because the combo box gives its size as text, which FontSizeFrom reads
    // with its own rule for an empty or wrong entry. The same holds for TabFontSize and
    // DSL_FontSize.
    add(Entry<int32_t>("StatusBarFontSize", cokInteger, 11, 1, 255, {}, CO_FIELD(FStatusBarFontSize)));

    // Window tabs.
    add(Entry<uint8_t>("WindowTabPos", cokIndex, 0, 0, 2, {"WindowTabPosGroup"}, CO_FIELD(FWindowTabPos)));
    add(Entry<uint8_t>("WindowTabType", cokIndex, 0, 0, 2, {"WindowTabTypeGroup"}, CO_FIELD(FWindowTabType)));
    add(Entry<QString>("TabFontName", cokString, 0, 0, 0, {"TabFontNameComboBox"}, CO_FIELD(FTabFontName),
                       QStringLiteral("ＭＳ Ｐゴシック")));
    add(Entry<uint8_t>("TabFontSize", cokInteger, 10, 1, 255, {}, CO_FIELD(FTabFontSize)));
    add(Entry<uint16_t>("OpeTab2", cokInteger, 2, 2, 20, {"OpeTab2Edit"}, CO_FIELD(FOpeTab2)));
    color("TabBackColor", 0xFF00000F, "TabBackColBtn", CO_FIELD(FTabBackColor));
    color("TabFontColor", 0xFF000012, "TabFontColBtn", CO_FIELD(FTabFontColor));
    // The position of a control in the list is its bit, so bold and underline checked without
    // italic give 1 + 4 = 5. Reordering the names would change the meaning of stored styles. Bit 3
    // has no check here and is cleared when the dialog's values are taken.
    add(Entry<uint8_t>("TabFontStyle", cokStyle, 0, 0, 15, {"TabBoldCheck", "TabItalicCheck", "TabUnderLineCheck"},
                       CO_FIELD(FTabFontStyle)));
    color("ActiveTabBackColor", 0xFFFFFF, "ActiveTabBackColBtn", CO_FIELD(FActiveTabBackColor));
    color("ActiveTabFontColor", 0xFF0000, "ActiveTabFontColBtn", CO_FIELD(FActiveTabFontColor));
    add(Entry<uint8_t>("ActiveTabFontStyle", cokStyle, 0, 0, 15,
                       {"ActiveTabBoldCheck", "ActiveTabItalicCheck", "ActiveTabUnderLineCheck"},
                       CO_FIELD(FActiveTabFontStyle)));
    add(Entry<uint8_t>("OpenTabPosType", cokIndex, 3, 0, 4, {"OpenTabComboBox"},
                       CO_VAR(uint8_t, MirezaDatas().OpenTabPosType)));
    add(Entry<uint8_t>("NextActiveType", cokIndex, 3, 0, 4, {"NextTabComboBox"},
                       CO_VAR(uint8_t, MirezaDatas().NextActiveType)));

    // The four window-name sets.
    AddWindowNameSet(t, "CWN_", 1287, CO_FIELD(FCommonWindowNames), CO_FIELD(FCommonWindowShortFolderNameLen),
                     CO_FIELD(FCommonWindowShortFileNameLen), CO_FIELD(FCommonWindowNameNumberForwardStr),
                     CO_FIELD(FCommonWindowNameNumberBackwardStr), CO_FIELD(FCommonWindowNameReadOnlyForwardStr),
                     CO_FIELD(FCommonWindowNameReadOnlyBackwardStr));
    AddWindowNameSet(t, "TN_", 1027, CO_FIELD(FTabNames), CO_FIELD(FTabShortFolderNameLen),
                     CO_FIELD(FTabShortFileNameLen), CO_FIELD(FTabNameNumberForwardStr),
                     CO_FIELD(FTabNameNumberBackwardStr), CO_FIELD(FTabNameReadOnlyForwardStr),
                     CO_FIELD(FTabNameReadOnlyBackwardStr));
    AddWindowNameSet(t, "IP_", 1027, CO_FIELD(FOptionWindowNames), CO_FIELD(FOptionShortFolderNameLen),
                     CO_FIELD(FOptionShortFileNameLen), CO_FIELD(FOptionNameNumberForwardStr),
                     CO_FIELD(FOptionNameNumberBackwardStr), CO_FIELD(FOptionNameReadOnlyForwardStr),
                     CO_FIELD(FOptionNameReadOnlyBackwardStr));
    AddWindowNameSet(t, "EP_", 262, CO_FIELD(FEditProgressWindowNames), CO_FIELD(FEditProgressShortFolderNameLen),
                     CO_FIELD(FEditProgressShortFileNameLen), CO_FIELD(FEditProgressNameNumberForwardStr),
                     CO_FIELD(FEditProgressNameNumberBackwardStr), CO_FIELD(FEditProgressNameReadOnlyForwardStr),
                     CO_FIELD(FEditProgressNameReadOnlyBackwardStr));

    // New files and the shared work file.
    add(Entry<QString>("NewFileName", cokString, 0, 0, 0, {"NewFileNameComboBox"}, CO_FIELD(FNewFileName),
                       QStringLiteral("新規-")));
    add(Entry<uint8_t>("NewFileAsDateType", cokIndex, 2, 0, 11, {"NewFileAsDateTypeComboBox"},
                       CO_FIELD(FNewFileAsDateType)));
    add(Entry<QString>("NewFileTopStr", cokString, 0, 0, 0, {"NewFileTopStrComboBox"}, CO_FIELD(FNewFileTopStr)));
    add(Entry<QString>("NewFileExt", cokString, 0, 0, 0, {"NewFileExtComboBox"}, CO_FIELD(FNewFileExt),
                       QStringLiteral("txt")));
    add(Entry<QString>("NewFileDir", cokString, 0, 0, 0, {"NewFileDirComboBox"}, CO_FIELD(FNewFileDir)));
    add(Entry<int32_t>("CommonWorkFileSize", cokInteger, 2048, 10, 2048, {"CommonWorkFileSizeEdit"},
                       CO_FIELD(FCommonWorkFileSize)));
    boolean("ConfirmSaveWorkFile", false, "ConfirmSaveWorkFileCheck", CO_FIELD(FConfirmSaveWorkFile));
    boolean("ConfirmSaveFile", true, "ConfirmSaveFileCheck", CO_FIELD(FConfirmSaveFile));
    boolean("ConfirmSaveFile_Info", false, "ConfirmSaveFile_InfoCheck", CO_VAR(bool, MirezaDatas().ShowFileInfoWhenSave));

    // The file-name input method.
    add(ControlOnly("FileNameImeMode", cokIndex, 0, 0, 7, QStringLiteral("FileNameImeModeComboBox")));
    add(Entry<bool>("PreFileNameImeMode", cokBool, 1, 0, 1, {}, CO_VAR(bool, EditorsDatas().PreFileNameImeMode)));
    add(Entry<bool>("FileNameImeOpened", cokBool, 0, 0, 1, {}, CO_VAR(bool, EditorsDatas().FileNameImeOpened)));
    // A 64-bit number does not fit the int32_t a registry number is read as, so this kind is
    // stored as decimal text. StoredValue applies no range to it.
    add(Entry<int64_t>("FileNameConversion", cokInt64, 0, INT64_MIN, INT64_MAX, {},
                       CO_VAR(int64_t, EditorsDatas().FileNameConversion)));
    add(Entry<int64_t>("FileNameSentence", cokInt64, 0, INT64_MIN, INT64_MAX, {},
                       CO_VAR(int64_t, EditorsDatas().FileNameSentence)));

    // Search display.
    boolean("SearchBeep", false, "SearchBeepCheck", CO_FIELD(FSearchBeep));
    add(Entry<QString>("SearchDownStr", cokString, 0, 0, 0, {"SearchDownStrEdit"}, CO_FIELD(FSearchDownStr),
                       QStringLiteral("↓下方検索")));
    add(Entry<QString>("SearchUpStr", cokString, 0, 0, 0, {"SearchUpStrEdit"}, CO_FIELD(FSearchUpStr),
                       QStringLiteral("↑上方検索")));
    color("SearchDownTextColor", 0x000000, "SearchDownTextColBtn", CO_FIELD(FSearchDownTextColor));
    color("SearchDownBackColor", 0x00FFFF, "SearchDownBackColBtn", CO_FIELD(FSearchDownBackColor));
    color("SearchUpTextColor", 0x000000, "SearchUpTextColBtn", CO_FIELD(FSearchUpTextColor));
    color("SearchUpBackColor", 0x00FF00, "SearchUpBackColBtn", CO_FIELD(FSearchUpBackColor));
    boolean("SearchStrShow", true, "SearchStrShowCheck", CO_FIELD(FSearchStrShow));
    boolean("ReplaceStrShow", true, "ReplaceStrShowCheck", CO_FIELD(FReplaceStrShow));
    add(Entry<uint16_t>("SearchStrNum", cokInteger, 30, 1, 512, {"SearchStrNumEdit"}, CO_FIELD(FSearchStrNum)));
    add(Entry<uint16_t>("ReplaceStrNum", cokInteger, 30, 1, 512, {"ReplaceStrNumEdit"}, CO_FIELD(FReplaceStrNum)));
    color("SearchReplaceStrTextColor", 0xFF0000, "SearchReplaceStrTextColBtn", CO_FIELD(FSearchReplaceStrTextColor));
    color("SearchReplaceStrBackColor", 0xFFFFFF, "SearchReplaceStrBackColBtn", CO_FIELD(FSearchReplaceStrBackColor));
    color("SearchReplaceArrowColor", 0x000000, "SearchReplaceArrowColBtn", CO_FIELD(FSearchReplaceArrowColor));
    color("SearchReplaceArrowBackColor", 0xE7FFE7, "SearchReplaceArrowBackColBtn",
          CO_FIELD(FSearchReplaceArrowBackColor));
    add(Entry<uint8_t>("SearchOptionShowType", cokIndex, 1, 0, 2, {"SearchOptionShowTypeComboBox"},
                       CO_FIELD(FSearchOptionShowType)));
    add(Entry<QString>("SearchOptionOffStr", cokString, 0, 0, 0, {"SearchOptionOffStrEdit"},
                       CO_FIELD(FSearchOptionOffStr), QStringLiteral("×")));
    color("SearchOptionStrTextColor", 0x000000, "SearchOptionStrTextColBtn", CO_FIELD(FSearchOptionStrTextColor));
    color("SearchOptionStrBackColor", 0xFFFFDF, "SearchOptionStrBackColBtn", CO_FIELD(FSearchOptionStrBackColor));
    boolean("SearchSpaceVisible", true, "SpaceVisibleCheck", CO_FIELD(FSearchSpaceVisible));
    boolean("SearchSpace2Visible", true, "Space2VisibleCheck", CO_FIELD(FSearchSpace2Visible));

    // The folder-search result list.
    const auto number = [&](const char* Name, int32_t Default, int32_t Min, int32_t Max, const char* Control,
                            TRef<int32_t> Ref) {
        // The default and limits are widened to the table's 64 bits; the value keeps its int32_t
        // place.
        add(Entry<int32_t>(Name, cokInteger, Default, Min, Max, {QString::fromLatin1(Control)}, std::move(Ref)));
    };
    add(Entry<uint8_t>("DSL_TagJumpFileType", cokIndex, 2, 0, 3, {"DSL_TagJumpFileComboBox"},
                       CO_FIELD(FDSL_TagJumpFileType)));
    boolean("DSL_VScaleMinFigure", true, "DSL_VScaleMinFigureCheck", CO_FIELD(FDSL_VScaleMinFigure));
    number("DSL_VScaleMinFigureNum", 3, 1, 20, "DSL_VScaleMinFigureNumEdit", CO_FIELD(FDSL_VScaleMinFigureNum));
    boolean("DSL_VScaleShowEndFigure", true, "DSL_VScaleShowEndFigureCheck", CO_FIELD(FDSL_VScaleShowEndFigure));
    boolean("DSL_VScaleRuledLine", false, "DSL_VScaleRuledLineCheck", CO_FIELD(FDSL_VScaleRuledLine));
    color("DSL_VScaleRuledLineColor", 0xC0C0C0, "DSL_VScaleRuledLineColBtn", CO_FIELD(FDSL_VScaleRuledLineColor));
    boolean("DSL_VScaleRuledLine_Return", false, "DSL_VScaleRuledLine_ReturnCheck",
            CO_FIELD(FDSL_VScaleRuledLine_Return));
    color("DSL_VScaleRuledLine_ReturnColor", 0x000000, "DSL_VScaleRuledLine_ReturnColBtn",
          CO_FIELD(FDSL_VScaleRuledLine_ReturnColor));
    boolean("DSL_VScaleRuledLine_EOF", true, "DSL_VScaleRuledLine_EOFCheck", CO_FIELD(FDSL_VScaleRuledLine_EOF));
    color("DSL_VScaleRuledLine_EOFColor", 0x008000, "DSL_VScaleRuledLine_EOFColBtn",
          CO_FIELD(FDSL_VScaleRuledLine_EOFColor));
    boolean("DSL_HorzRuledLine", false, "DSL_HorzRuledLineCheck", CO_FIELD(FDSL_HorzRuledLine));
    color("DSL_HorzRuledLineColor", 0xFF00000F, "DSL_HorzRuledLineColBtn", CO_FIELD(FDSL_HorzRuledLineColor));
    number("DSL_HorzRuledLineNum", 1, 1, 500, "DSL_HorzRuledLineNumEdit", CO_FIELD(FDSL_HorzRuledLineNum));
    boolean("DSL_VertRuledLine", false, "DSL_VertRuledLineCheck", CO_FIELD(FDSL_VertRuledLine));
    color("DSL_VertRuledLineColor", 0xFF00000F, "DSL_VertRuledLineColBtn", CO_FIELD(FDSL_VertRuledLineColor));
    number("DSL_VertRuledLineNum", 2, 1, 500, "DSL_VertRuledLineNumEdit", CO_FIELD(FDSL_VertRuledLineNum));
    boolean("DSL_WordWrapReturnLine", false, "DSL_WordWrapReturnLineCheck", CO_FIELD(FDSL_WordWrapReturnLine));
    color("DSL_WordWrapReturnLineColor", 0xC0C0C0, "DSL_WordWrapReturnLineColBtn",
          CO_FIELD(FDSL_WordWrapReturnLineColor));
    boolean("DSL_EOFLine", true, "DSL_EOFLineCheck", CO_FIELD(FDSL_EOFLine));
    color("DSL_EOFLineColor", 0x008000, "DSL_EOFLineColBtn", CO_FIELD(FDSL_EOFLineColor));
    boolean("DSL_LineInWordWrap", true, "DSL_LineInWordWrapCheck", CO_FIELD(FDSL_LineInWordWrap));
    boolean("DSL_UseMinchoScale", false, "DSL_UseMinchoScaleCheck", CO_FIELD(FDSL_UseMinchoScale));
    add(Entry<QString>("DSL_FontName", cokString, 0, 0, 0, {"DSL_FontNameComboBox"}, CO_FIELD(FDSL_FontName),
                       QStringLiteral("ＭＳ ゴシック")));
    // Has no control of its own: the dialog shows the character set by name in CharSetLabel, and
    // SetCurrentValues turns that name back into the number.
    add(Entry<int32_t>("DSL_CharSet", cokInteger, 1, 0, 255, {}, CO_FIELD(FDSL_CharSet)));
    add(Entry<bool>("DSL_Proportional", cokBool, 0, 0, 1, {}, CO_FIELD(FDSL_Proportional)));
    add(Entry<int32_t>("DSL_FontSize", cokInteger, 10, 1, 255, {}, CO_FIELD(FDSL_FontSize)));
    number("DSL_LineSpace", 4, 0, 30, "DSL_LineSpaceEdit", CO_FIELD(FDSL_LineSpace));
    color("DSL_SearchWordFontColor", 0xFF000008, "DSL_SearchWordFontColBtn", CO_FIELD(FDSL_SearchWordFontColor));
    color("DSL_SearchWordBackColor", 0x00FFFF, "DSL_SearchWordBackColBtn", CO_FIELD(FDSL_SearchWordBackColor));
    // Four checks cover bits 0 to 3, so the highest value is 1 + 2 + 4 + 8 = 15.
    add(Entry<uint8_t>("DSL_SearchWordFontStyles", cokStyle, 0, 0, 15,
                       {"DSL_SearchWordBoldCheck", "DSL_SearchWordItalicCheck", "DSL_SearchWordUnderlineCheck",
                        "DSL_SearchWordStrikeoutCheck"},
                       CO_FIELD(FDSL_SearchWordFontStyles)));
    boolean("DSL_CanDrawSearchedWord", true, "DSL_CanDrawSearchedWordCheck", CO_FIELD(FDSL_CanDrawSearchedWord));
    boolean("DSL_EOFSymbol", true, "DSL_EOFSymbolCheck", CO_FIELD(FDSL_EOFSymbol));
    color("DSL_EOFColor", 0x008000, "DSL_EOFColBtn", CO_FIELD(FDSL_EOFColor));
    boolean("DSL_ReturnSymbol", true, "DSL_ReturnSymbolCheck", CO_FIELD(FDSL_ReturnSymbol));
    boolean("DSL_ReturnSymbol_CR", true, "DSL_ReturnSymbol_CRCheck", CO_FIELD(FDSL_ReturnSymbol_CR));
    boolean("DSL_ReturnSymbol_LF", true, "DSL_ReturnSymbol_LFCheck", CO_FIELD(FDSL_ReturnSymbol_LF));
    color("DSL_ReturnColor", 0x008000, "DSL_ReturnColBtn", CO_FIELD(FDSL_ReturnColor));
    color("DSL_ReturnColor_CR", 0x000080, "DSL_ReturnColor_CRColBtn", CO_FIELD(FDSL_ReturnColor_CR));
    color("DSL_ReturnColor_LF", 0xFF0000, "DSL_ReturnColor_LFColBtn", CO_FIELD(FDSL_ReturnColor_LF));
    boolean("DSL_FormFeedSymbol", true, "DSL_FormFeedSymbolCheck", CO_FIELD(FDSL_FormFeedSymbol));
    color("DSL_FormFeedColor", 0x0000FF, "DSL_FormFeedColBtn", CO_FIELD(FDSL_FormFeedColor));
    boolean("DSL_SpaceSymbol", true, "DSL_SpaceSymbolCheck", CO_FIELD(FDSL_SpaceSymbol));
    color("DSL_SpaceColor", 0x008000, "DSL_SpaceColBtn", CO_FIELD(FDSL_SpaceColor));
    boolean("DSL_WideSpaceSymbol", true, "DSL_WideSpaceSymbolCheck", CO_FIELD(FDSL_WideSpaceSymbol));
    color("DSL_WideSpaceColor", 0x008000, "DSL_WideSpaceColBtn", CO_FIELD(FDSL_WideSpaceColor));
    boolean("DSL_BoxSpace", false, "DSL_BoxSpaceCheck", CO_FIELD(FDSL_BoxSpace));
    boolean("DSL_TabSymbol", true, "DSL_TabSymbolCheck", CO_FIELD(FDSL_TabSymbol));
    color("DSL_TabColor", 0x008000, "DSL_TabColBtn", CO_FIELD(FDSL_TabColor));
    boolean("DSL_WordWrapLine", true, "DSL_WordWrapLineCheck", CO_FIELD(FDSL_WordWrapLine));
    color("DSL_WordWrapLineColor", 0xFF00000F, "DSL_WordWrapLineColBtn", CO_FIELD(FDSL_WordWrapLineColor));
    boolean("DSL_WordWrap", false, "DSL_WordWrapCheck", CO_FIELD(FDSL_WordWrap));
    number("DSL_WordWrapLength", 80, 10, 2048, "DSL_WordWrapLengthEdit", CO_FIELD(FDSL_WordWrapLength));
    number("DSL_StrMassLength", 2048, 10, 4096, "DSL_StrMassLengthEdit", CO_FIELD(FDSL_StrMassLength));
    number("DSL_LineShowCharNum", 2048, 4, 524288, "DSL_LineShowCharNumEdit", CO_FIELD(FDSL_LineShowCharNum));
    add(Entry<uint8_t>("DSL_CursorHorzLineType", cokIndex, 1, 0, 3, {"DSL_CursorHorzLineTypeComboBox"},
                       CO_FIELD(FDSL_CursorHorzLineType)));
    number("DSL_CursorHorzLineSpace", 1, 0, 100, "DSL_CursorHorzLineSpaceEdit", CO_FIELD(FDSL_CursorHorzLineSpace));
    boolean("DSL_VScaleHorzLineCursor", false, "DSL_VScaleHorzLineCursorCheck", CO_FIELD(FDSL_VScaleHorzLineCursor));
    boolean("DSL_WordWrapHorzLineCursor", false, "DSL_WordWrapHorzLineCursorCheck",
            CO_FIELD(FDSL_WordWrapHorzLineCursor));
    boolean("DSL_VertLineCursor", true, "DSL_VertLineCursorCheck", CO_FIELD(FDSL_VertLineCursor));
    color("DSL_FocusLineCursorBkColor", 0xFFFF00, "DSL_FocusLineCursorBkColBtn", CO_FIELD(FDSL_FocusLineCursorBkColor));
    color("DSL_FocusLineCursorFgColor", 0xFFFF00, "DSL_FocusLineCursorFgColBtn", CO_FIELD(FDSL_FocusLineCursorFgColor));
    color("DSL_NonFocusLineCursorBkColor", 0x00FFFF, "DSL_NonFocusLineCursorBkColBtn",
          CO_FIELD(FDSL_NonFocusLineCursorBkColor));
    color("DSL_NonFocusLineCursorFgColor", 0x00FFFF, "DSL_NonFocusLineCursorFgColBtn",
          CO_FIELD(FDSL_NonFocusLineCursorFgColor));

    // Confirmations, delays and the rest.
    boolean("DoBeep", false, "DoBeepCheck", CO_VAR(bool, MirezaDatas().DoBeeping));
    boolean("WFF_DeleteConfirm", true, "WFF_DeleteConfirmCheck", CO_FIELD(FWFF_DeleteConfirm));
    number("WFF_DeleteCharNum", 500, 0, 10000000, "WFF_DeleteCharNumEdit", CO_FIELD(FWFF_DeleteCharNum));
    boolean("WordWrap_Confirm_CharCount_Do", true, "WordWrap_Confirm_CharCount_DoCheck",
            CO_FIELD(FWordWrap_Confirm_CharCount_Do));
    number("WordWrap_Confirm_CharCount", 1000, 0, 1000000, "WordWrap_Confirm_CharCountEdit",
           CO_FIELD(FWordWrap_Confirm_CharCount));
    boolean("WordWrap_Confirm_ReturnCount_Do", true, "WordWrap_Confirm_ReturnCount_DoCheck",
            CO_FIELD(FWordWrap_Confirm_ReturnCount_Do));
    number("WordWrap_Confirm_ReturnCount", 1000, 0, 1000000, "WordWrap_Confirm_ReturnCountEdit",
           CO_FIELD(FWordWrap_Confirm_ReturnCount));
    boolean("UseEditProgressInterval", false, "UseEditProgressIntervalCheck",
            CO_VAR(bool, CommonOptionDatas().UseEditProgressInterval));
    add(Entry<uint16_t>("EditProgressInterval", cokInteger, 250, 1, 2000, {"EditProgressIntervalEdit"},
                        CO_VAR(uint16_t, CommonOptionDatas().EditProgressInterval)));
    add(Entry<uint16_t>("DlgShowDelayTime", cokInteger, 250, 0, 2000, {"DlgShowDelayTimeEdit"},
                        CO_VAR(uint16_t, CommonOptionDatas().DlgShowDelayTime)));
    add(Entry<uint8_t>("GetFolderType", cokIndex, 0, 0, 2, {"GetFolderTypeRadioGroup"},
                       CO_VAR(uint8_t, CommonOptionDatas().GetFolderType)));
    add(Entry<int32_t>("RecentFileListNum", cokInteger, 128, 4, 524288, {"RecentFileListNumEdit"},
                       CO_VAR(int32_t, CommonOptionDatas().RecentFileListNum)));
    return t;
}

#undef CO_FIELD
#undef CO_VAR

// The index is built on the first call and points into the table, which is static and never
// changed after it is built, so the pointers stay valid. An unknown name gives null.
const TCommonOptionValue* FindValue(const QString& Name) {
    static const QHash<QString, const TCommonOptionValue*> index = [] {
        QHash<QString, const TCommonOptionValue*> h;
        for (const TCommonOptionValue& v : CommonOptionValueTable()) h.insert(v.Name, &v);
        return h;
    }();
    return index.value(Name);
}

// The value read from the store, or the default when it is missing, of another type or out of range.
QVariant StoredValue(const TCommonOptionValue& V, const std::optional<plat::RegValue>& Stored) {
    // Text falls back to DefaultText and the other kinds to the number in Default, each as the
    // variant type that FromVariant expects. The same fallback serves a missing value, a wrong
    // type and a number out of range, so a damaged entry costs one setting and not the reading of
    // the rest.
    const QVariant fallback = V.Kind == cokString || V.Kind == cokInt64
                                  ? (V.Kind == cokInt64 ? QVariant(qlonglong(V.Default)) : QVariant(V.DefaultText))
                              : V.Kind == cokBool ? QVariant(V.Default != 0)
                                                  : QVariant(qlonglong(V.Default));
    if (!Stored) return fallback;
    if (V.Kind == cokString) {
        const QString* s = std::get_if<QString>(&*Stored);
        return s ? QVariant(*s) : fallback;
    }
    if (V.Kind == cokInt64) {
        const QString* s = std::get_if<QString>(&*Stored);
        bool ok = false;
        // A stored " 42 " gives 42. With "abc", or with an entry that is not text, ok stays false
        // and the default is taken.
        const qlonglong n = s ? s->trimmed().toLongLong(&ok) : 0;
        return ok ? QVariant(n) : fallback;
    }
    const int32_t* n = std::get_if<int32_t>(&*Stored);
    if (!n) return fallback;
    // Just 0 and 1 count as stored flags; a 2 is not read as true but gives the default.
    if (V.Kind == cokBool) return *n == 0 || *n == 1 ? QVariant(*n != 0) : fallback;
    // Colours skip the range test, since every 32-bit pattern is accepted. Going through uint32_t
    // keeps the sign out of the 64-bit number: -16777201 becomes 4278190095, which is 0xFF00000F.
    if (V.Kind == cokColor) return QVariant(qlonglong(uint32_t(*n)));
    // An out-of-range number is replaced by the default, not moved to the nearest limit: a
    // TabFontSize of 300 gives 10, not 255.
    return *n >= V.Min && *n <= V.Max ? QVariant(qlonglong(*n)) : fallback;
}

// The reverse of StoredValue; the type chosen for each kind has to be the one tested there, or the
// value would read back as its default.
plat::RegValue ToStored(const TCommonOptionValue& V, const QVariant& Value) {
    switch (V.Kind) {
    case cokString: return Value.toString();
    case cokInt64: return QString::number(Value.toLongLong());
    case cokBool: return int32_t(Value.toBool() ? 1 : 0);
    // The detour over uint32_t keeps the low 32 bits, so the colour 4278190095 is stored as
    // -16777201 and is read back unchanged.
    default: return int32_t(uint32_t(Value.toLongLong()));
    }
}

// An empty folder stays empty, because it means that none is chosen; a slash added to it would
// name the root. "C:/work" becomes "C:/work/", and a text that already ends in a slash is not
// changed.
QString WithTrailingSlash(QString Dir) {
    if (!Dir.isEmpty() && !Dir.endsWith(u'/')) Dir += u'/';
    return Dir;
}

// Asked for at each read of the options, since the folder depends on the user and cannot be a
// constant in the table.
QString DesktopDir() {
    QString dir;
    GetWindowFolderPath(CSIDL_DESKTOP, dir);
    return dir;
}

// The store path of a key of the options, made when missing; empty without a registry object. The
// registry object's current key stays where its reader put it.
QString OpenedKeyPath(const QString& Key) {
    // Backslashes are taken off both ends, so "\Software\X\" becomes "Software\X". Even a read
    // creates a missing key, and the read that follows then finds no values and gives defaults.
    // Callers take an empty result as the sign to leave everything as it is.
    if (!AppRegistry()) return {};
    QString path = Key;
    while (path.startsWith(u'\\')) path.remove(0, 1);
    while (path.endsWith(u'\\')) path.chop(1);
    if (!plat::Registry::KeyExists(path)) plat::Registry::CreateKey(path);
    return path;
}

// The size text of a font-size combo box: an empty text counts as "10".
int32_t FontSizeFrom(const QVariant& Text, int32_t Default) {
    // Accepts 1 to 255, so the result also fits the uint8_t of the tab font. "12" gives 12, while
    // "abc", "0" and "300" give Default.
    QString s = Text.toString().trimmed();
    if (s.isEmpty()) s = QStringLiteral("10");
    bool ok = false;
    const int32_t n = s.toInt(&ok);
    return ok && n > 0 && n < 256 ? n : Default;
}

// Copies one window-name set into another.
struct TNameSetRefs {
    // Holds references into one TCommonOptionValues, so it must not outlive that object. Reference
    // members also rule out assigning one such struct to another, which is why CopySet goes value
    // by value.
    TWindowNames& Names;
    uint16_t &FolderLen, &FileLen;
    QString &NumberForward, &NumberBackward, &ReadOnlyForward, &ReadOnlyBackward;
};
// Writes through the references of To although To itself is const. A value added to the set has to
// be added here too, or it would stay behind without any error.
void CopySet(const TNameSetRefs& From, const TNameSetRefs& To) {
    To.Names = From.Names;
    To.FolderLen = From.FolderLen;
    To.FileLen = From.FileLen;
    To.NumberForward = From.NumberForward;
    To.NumberBackward = From.NumberBackward;
    To.ReadOnlyForward = From.ReadOnlyForward;
    To.ReadOnlyBackward = From.ReadOnlyBackward;
}
// The values are matched to TNameSetRefs by position. Four of them are QString references and two
// are lengths of one type, so a swapped pair compiles and quietly exchanges two settings; the same
// care applies to the seven functions below.
TNameSetRefs CommonSet(TCommonOptionValues& v) {
    return {v.FCommonWindowNames, v.FCommonWindowShortFolderNameLen, v.FCommonWindowShortFileNameLen,
            v.FCommonWindowNameNumberForwardStr, v.FCommonWindowNameNumberBackwardStr,
            v.FCommonWindowNameReadOnlyForwardStr, v.FCommonWindowNameReadOnlyBackwardStr};
}
// Working copy of the common set: the dialog can change it without touching the names in use until
// SetCurrentValues copies it back.
TNameSetRefs TempCommonSet(TCommonOptionValues& v) {
    return {v.FTempWindowNames, v.FTempWindowShortFolderNameLen, v.FTempWindowShortFileNameLen,
            v.FTempWindowNameNumberForwardStr, v.FTempWindowNameNumberBackwardStr, v.FTempWindowNameReadOnlyForwardStr,
            v.FTempWindowNameReadOnlyBackwardStr};
}
TNameSetRefs TabSet(TCommonOptionValues& v) {
    return {v.FTabNames, v.FTabShortFolderNameLen, v.FTabShortFileNameLen, v.FTabNameNumberForwardStr,
            v.FTabNameNumberBackwardStr, v.FTabNameReadOnlyForwardStr, v.FTabNameReadOnlyBackwardStr};
}
TNameSetRefs TempTabSet(TCommonOptionValues& v) {
    return {v.FTempTabNames, v.FTempTabShortFolderNameLen, v.FTempTabShortFileNameLen, v.FTempTabNameNumberForwardStr,
            v.FTempTabNameNumberBackwardStr, v.FTempTabNameReadOnlyForwardStr, v.FTempTabNameReadOnlyBackwardStr};
}
TNameSetRefs OptionSet(TCommonOptionValues& v) {
    return {v.FOptionWindowNames, v.FOptionShortFolderNameLen, v.FOptionShortFileNameLen,
            v.FOptionNameNumberForwardStr, v.FOptionNameNumberBackwardStr, v.FOptionNameReadOnlyForwardStr,
            v.FOptionNameReadOnlyBackwardStr};
}
TNameSetRefs TempOptionSet(TCommonOptionValues& v) {
    return {v.FTempOptionWindowNames, v.FTempOptionShortFolderNameLen, v.FTempOptionShortFileNameLen,
            v.FTempOptionNameNumberForwardStr, v.FTempOptionNameNumberBackwardStr,
            v.FTempOptionNameReadOnlyForwardStr, v.FTempOptionNameReadOnlyBackwardStr};
}
TNameSetRefs ProgressSet(TCommonOptionValues& v) {
    return {v.FEditProgressWindowNames, v.FEditProgressShortFolderNameLen, v.FEditProgressShortFileNameLen,
            v.FEditProgressNameNumberForwardStr, v.FEditProgressNameNumberBackwardStr,
            v.FEditProgressNameReadOnlyForwardStr, v.FEditProgressNameReadOnlyBackwardStr};
}
TNameSetRefs TempProgressSet(TCommonOptionValues& v) {
    return {v.FTempEditProgressWindowNames, v.FTempEditProgressShortFolderNameLen,
            v.FTempEditProgressShortFileNameLen, v.FTempEditProgressNameNumberForwardStr,
            v.FTempEditProgressNameNumberBackwardStr, v.FTempEditProgressNameReadOnlyForwardStr,
            v.FTempEditProgressNameReadOnlyBackwardStr};
}

// The input-method mode of a choice of the file-name list; the first choice keeps the last mode.
uint8_t GetFileNameImeMode(int32_t Index) {
    // Besides returning the mode, this sets PreFileNameImeMode: true for choice 0 alone and false
    // for the others. Choice 0 returns the mode already held, so storing the result leaves it
    // unchanged. Choice 1 and numbers outside 0 to 7 end in imDontCare.
    TEditorsDatas& d = EditorsDatas();
    d.PreFileNameImeMode = false;
    switch (Index) {
    case 0: d.PreFileNameImeMode = true; return d.FileNameImeMode;
    case 2: return imHira;
    case 3: return imKata;
    case 4: return imAlpha;
    case 5: return imSKata;
    case 6: return imSAlpha;
    case 7: return imClose;
    default: return imDontCare;
    }
}

// Sets or clears the bits of Mask in Raw.
template <class R> void SetBits(R& Raw, uint64_t Mask, bool On) {
    // The mask may hold several bits, which are then switched together. With Raw 0x81 and Mask
    // 0x80, off gives 0x01; bits outside the mask keep their state. The result is cast back to the
    // width of Raw.
    Raw = On ? R(Raw | Mask) : R(Raw & ~Mask);
}

} // namespace

// Stores the bare pointer, so the host has to stay alive while it is set; passing null detaches it
// and turns the pushes off.
void SetCommonOptionHost(TCommonOptionHost* Host) { gHost = Host; }
TCommonOptionHost* CommonOptionHost() { return gHost; }

void TCommonOptionForm::LoadBookMarkInfoAll() {
    if (gHost) gHost->LoadBookMarkInfoAll();
}

void TCommonOptionForm::DeleteBookMarkFrom(const QString& /*AFileName*/) {}

// Built on the first call and shared from then on. Callers may keep pointers to its entries, as
// FindValue does, because the vector is const to them and never grows.
const std::vector<TCommonOptionValue>& CommonOptionValueTable() {
    static const std::vector<TCommonOptionValue> table = BuildTable();
    return table;
}

// Null when no form is registered or when the registered object is of another type, so callers
// test the result before using it.
TCommonOptionForm* CommonOptionForm() {
    return dynamic_cast<TCommonOptionForm*>(CommonOptionDatas().CommonOptionForm);
}

// The paths are put together once from DataPath, which therefore has to be set before the form is
// made. No option is read here; the list of refused extensions starts as the shipped one and keeps
// that until a stored list is read.
TCommonOptionForm::TCommonOptionForm() {
    const QString data = MirezaRegis().DataPath;
    SelfRegPath = data + QStringLiteral("CommonOption\\");
    SelfRegPath_Common = SelfRegPath + QStringLiteral("Common\\");
    SelfRegPath_PosSize = SelfRegPath + QStringLiteral("PosSize\\");
    DoNotDropFileExtMemo = DefaultDoNotDropFileExts();
}

// The dialogs are ended first, while the form's members still exist. The shared pointer is cleared
// only when it names this form, so destroying an old form does not unregister another one that has
// taken its place.
TCommonOptionForm::~TCommonOptionForm() {
    EndCommonOptionDialogs(this);
    if (CommonOptionDatas().CommonOptionForm == this) CommonOptionDatas().CommonOptionForm = nullptr;
}

// ---------------------------------------------------------------- the registry

void TCommonOptionForm::RegisRead() {
    RegisRead_FileType();
    RegisRead_Common();
    RegisRead_DropFile();
}

void TCommonOptionForm::RegisRead_AppWindowSize() {
    // Reads this one value with the same checks as RegisRead_Common and leaves the other options
    // alone. The result of FindValue is used without a test, so the name here has to stay equal to
    // the one in BuildTable.
    const QString path = OpenedKeyPath(MirezaRegis().CommonOptionPath + QStringLiteral("Common\\"));
    if (path.isEmpty()) return;
    const QVariant v = StoredValue(*FindValue(QStringLiteral("AppWindowSize")),
                                   plat::Registry::ReadValue(path, u"AppWindowSize"));
    FAppWindowSize = uint8_t(v.toLongLong());
}

void TCommonOptionForm::RegisRead_Common() {
    // Every table entry is set, with its default when the registry holds nothing usable for it, so
    // no earlier value remains after a read. An empty path is the exception: then nothing is
    // touched.
    const QString path = OpenedKeyPath(MirezaRegis().CommonOptionPath + QStringLiteral("Common\\"));
    if (path.isEmpty()) return;
    // The key is read at once: one look into the store for all of its values.
    QHash<QString, plat::RegValue> stored;
    for (auto& [name, value] : plat::Registry::ReadValues(path)) stored.insert(name, std::move(value));
    for (const TCommonOptionValue& v : CommonOptionValueTable()) {
        const auto it = stored.constFind(v.Name);
        // Stays empty for a name the key does not hold, which StoredValue answers with the
        // default.
        std::optional<plat::RegValue> s;
        if (it != stored.cend()) s = *it;
        // The desktop folder is known only at run time, so a copy of the entry gets it as default
        // text and the shared table stays as it is. The closing slash is added here because file
        // names are appended to this folder's text.
        if (v.Name == u"NewFileDir") {
            TCommonOptionValue desktop = v;
            desktop.DefaultText = DesktopDir();
            v.Set(*this, WithTrailingSlash(StoredValue(desktop, s).toString()));
            continue;
        }
        v.Set(*this, StoredValue(v, s));
    }
    // These two options live outside the form, so their checks are brought in line right after the
    // read, without waiting for SetCurrentOptionItems.
    SetControl(QStringLiteral("AutoModifyChildWinSize_MaximizeCheck"),
               CommonOptionDatas().AutoModifyChildWinSize_Maximize);
    SetControl(QStringLiteral("AutoModifyChildWinSize_ToolBarCheck"), CommonOptionDatas().AutoModifyChildWinSize_ToolBar);
    // FNewFileCharCode names no control in the table, so the combo box gets its list index here.
    SetControl(QStringLiteral("NewFileCharCodeComboBox"), GetCharCodeIndex(FNewFileCharCode, false));
    // While the work-file panel is open, its menu's check is the value in force.
    if (gHost && gHost->WorkFilerExists()) FWFF_DeleteConfirm = gHost->WorkFilerConfirmDelete();
}

void TCommonOptionForm::RegisWrite() {
    // Nothing is stored without a main window. Execute calls this before its own test for the
    // window, so the check has to be made here as well.
    if (!AppRegistry() || !MainExists()) return;
    RegisWrite_Common();
    RegisWrite_DropFile();
}

void TCommonOptionForm::RegisWrite_Common() {
    const QString path = OpenedKeyPath(MirezaRegis().CommonOptionPath + QStringLiteral("Common\\"));
    if (path.isEmpty()) return;
    std::vector<std::pair<QString, plat::RegValue>> values;
    values.reserve(CommonOptionValueTable().size());
    // All values are gathered before the store is touched. Values that live only in a control are
    // asked through the same Get, so they are stored with the rest.
    for (const TCommonOptionValue& v : CommonOptionValueTable()) values.emplace_back(v.Name, ToStored(v, v.Get(*this)));
    // The key is replaced as a whole in one transaction: a value no longer known does not survive, and
    // a write that fails leaves the old key.
    plat::Registry::ReplaceValues(path, values);
}

void TCommonOptionForm::RegisWrite_CommonA() {
    // Writes the folder dialog's type alone. WriteInteger changes a single value, so this can
    // store a choice made outside the dialog without writing the other options, as
    // RegisWrite_Common would.
    const QString path = OpenedKeyPath(MirezaRegis().CommonOptionPath + QStringLiteral("Common\\"));
    if (path.isEmpty()) return;
    plat::Registry::WriteInteger(path, u"GetFolderType", CommonOptionDatas().GetFolderType);
}

// ---------------------------------------------------------------- values and controls

void TCommonOptionForm::SetCurrentOptionItems() {
    // Shows the values in force. Entries without controls are skipped here and, where the dialog
    // shows them in another form, handled one by one after the loop.
    for (const TCommonOptionValue& v : CommonOptionValueTable()) {
        if (v.Controls.isEmpty()) continue;
        const QVariant value = v.Get(*this);
        switch (v.Kind) {
        case cokStyle:
            // Control i shows bit i, the same numbering SetCurrentValues uses to put the style
            // together again.
            for (qsizetype i = 0; i < v.Controls.size(); ++i)
                SetControl(v.Controls[i], bool(value.toLongLong() & (1LL << i)));
            break;
        case cokBool: SetControl(v.Controls[0], value.toBool()); break;
        case cokString: SetControl(v.Controls[0], value.toString()); break;
        default: SetControl(v.Controls[0], value.toLongLong()); break;
        }
    }
    SetControl(QStringLiteral("NewFileCharCodeComboBox"), GetCharCodeIndex(FNewFileCharCode, false));
    // The common work folder as it can be used.
    SetCommonWorkFileNameA();
    // Comes after the folder check, which may have put another folder into CommonWorkDir; the
    // other way round the combo box would show the unchecked one.
    SetControl(QStringLiteral("CommonWorkDirComboBox"), MirezaDatas().CommonWorkDir);
    // The drop settings, with the memo as stored.
    SetControl(QStringLiteral("DropFileNumCheck"), FDoDropFileNum);
    SetControl(QStringLiteral("DropFileNumUpDown"), FDropFileNum);
    SetControl(QStringLiteral("DoNotDropFileExtCheck"), FDoDropFileExt);
    // The memo as stored; without a stored list, the shipped one.
    RegisRead_DropFileA();
    // Follows the reading of the list, so that the extensions in force and the text shown next
    // come from the same entries.
    SetNoDropFileExts();
    SetControl(QStringLiteral("DoNotDropFileExtMemo"), DoNotDropFileExtMemo.join(QStringLiteral("\r\n")));
    // Gives the working copies the names in force. SetCurrentValues copies them back whether or
    // not the user opened the name settings, so without this step old or empty names would take
    // over.
    CopyWindowNamesToTemp();
    // Font sizes are chosen by their text.
    SetControl(QStringLiteral("TabFontSizeComboBox"), QString::number(FTabFontSize));
    SetControl(QStringLiteral("StatusBarFontComboBox"), QString::number(FStatusBarFontSize));
    SetControl(QStringLiteral("DSL_FontSizeComboBox"), QString::number(FDSL_FontSize));
    QString charSet;
    // The number becomes an index and the index a name; SetCurrentValues finds the number again
    // from the name in the label.
    GetCharSetNameFrom(GetCharSetIndex(FDSL_CharSet), charSet);
    SetControl(QStringLiteral("CharSetLabel"), charSet);
    // The label also carries the value back: SetCurrentValues compares its text with the first of
    // these two strings, so that wording has to be the same in both places.
    SetControl(QStringLiteral("ProportionalLabel"),
               FDSL_Proportional ? QStringLiteral("プロポーショナル文字") : QStringLiteral("固定幅文字"));
    // Reads the data folder from the registry first, so the combo box shows the stored one.
    SetAppDataDirFromReg();
    SetControl(QStringLiteral("AppDataDirComboBox"), MirezaDatas().AppDataDir);
}

// The order counts. Table values come first, then those that need converting or live in the
// working copies, and after them the pushes to the result list and the search object, which read
// the fields set above. Drop settings and, under its own conditions, the data folder are stored
// here already; the rest is left to RegisWrite.
void TCommonOptionForm::SetCurrentValues() {
    // Every value shown by a control takes the control's state; a control the dialog does not hold
    // leaves its value as it is.
    for (const TCommonOptionValue& v : CommonOptionValueTable()) {
        // Only the first control of an entry is looked for, so the checks of one style have to be
        // held by the dialog together. An absent later check would read as unset and clear its
        // bit.
        if (v.Controls.isEmpty() || !Controls.contains(v.Controls[0])) continue;
        switch (v.Kind) {
        case cokStyle: {
            qlonglong bits = 0;
            // The style is rebuilt from zero, so bits without a check are lost. Checks 0 and 3 set
            // give 1 + 8 = 9.
            for (qsizetype i = 0; i < v.Controls.size(); ++i)
                if (Control(v.Controls[i]).toBool()) bits |= 1LL << i;
            v.Set(*this, bits);
            break;
        }
        case cokBool: v.Set(*this, Control(v.Controls[0]).toBool()); break;
        case cokString: v.Set(*this, Control(v.Controls[0]).toString()); break;
        default: {
            bool ok = false;
            // Text that is no number, or a number outside the limits, leaves the old value. With
            // limits 1 to 20480, an entry of 30000 for NowStrMassLengthEdit is ignored and not cut
            // down to 20480.
            const qlonglong n = Control(v.Controls[0]).toLongLong(&ok);
            if (ok && n >= v.Min && n <= v.Max) v.Set(*this, n);
        }
        }
    }
    if (Controls.contains(QStringLiteral("CommonWorkDirComboBox"))) {
        // The folder gets its closing slash before the file name is made from it. The folder is
        // checked later, in SetCommonWorkFileNameA.
        MirezaDatas().CommonWorkDir = WithTrailingSlash(Control(QStringLiteral("CommonWorkDirComboBox")).toString());
        SetCommonWorkFileName(MirezaDatas().CommonWorkDir);
    }
    // The loop above has stored the text of the combo box as typed, so the slash that
    // RegisRead_Common guarantees has to be put back.
    FNewFileDir = WithTrailingSlash(FNewFileDir);
    // The drop settings are stored at once.
    if (Controls.contains(QStringLiteral("DropFileNumCheck"))) {
        FDoDropFileNum = Control(QStringLiteral("DropFileNumCheck")).toBool();
        // Unlike the table numbers this one is moved to the nearest limit: 5000 becomes 1024 and
        // -3 becomes 0.
        FDropFileNum = std::clamp<int32_t>(Control(QStringLiteral("DropFileNumUpDown")).toInt(), 0, 1024);
        FDoDropFileExt = Control(QStringLiteral("DoNotDropFileExtCheck")).toBool();
        // "\r\n" comes first in the pattern so that one Windows line end is one break and not two.
        // Blank lines are dropped and do not become empty extensions.
        DoNotDropFileExtMemo = Control(QStringLiteral("DoNotDropFileExtMemo"))
                                   .toString()
                                   .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
        // Execute_OtherApp does not call RegisWrite, so storing here covers that path too.
        RegisWrite_DropFile();
        SetNoDropFileExts();
    }
    if (Controls.contains(QStringLiteral("FileNameImeModeComboBox")))
        EditorsDatas().FileNameImeMode = GetFileNameImeMode(Control(QStringLiteral("FileNameImeModeComboBox")).toInt());
    // The working copies of the window-name sets come into force.
    CopySet(TempCommonSet(*this), CommonSet(*this));
    // Like the common set just above, each set is copied whole, independent of the change flags;
    // those decide later whether the windows are renamed.
    CopySet(TempTabSet(*this), TabSet(*this));
    CopySet(TempOptionSet(*this), OptionSet(*this));
    CopySet(TempProgressSet(*this), ProgressSet(*this));
    // The font sizes are read apart from the table because they come as text. Each has its own
    // test for the control, so a dialog without it keeps the size.
    if (Controls.contains(QStringLiteral("TabFontSizeComboBox")))
        FTabFontSize = uint8_t(FontSizeFrom(Control(QStringLiteral("TabFontSizeComboBox")), 10));
    if (Controls.contains(QStringLiteral("StatusBarFontComboBox")))
        FStatusBarFontSize = FontSizeFrom(Control(QStringLiteral("StatusBarFontComboBox")), 10);
    if (Controls.contains(QStringLiteral("DSL_FontSizeComboBox")))
        FDSL_FontSize = FontSizeFrom(Control(QStringLiteral("DSL_FontSizeComboBox")), 10);
    // Turns the shown name back into the number; the label is the one place where the dialog keeps
    // the chosen character set.
    if (Controls.contains(QStringLiteral("CharSetLabel")))
        FDSL_CharSet = GetCharSetFromName(Control(QStringLiteral("CharSetLabel")).toString());
    if (Controls.contains(QStringLiteral("ProportionalLabel")))
        FDSL_Proportional = Control(QStringLiteral("ProportionalLabel")).toString() == u"プロポーショナル文字";
    // From here the new values go out. These calls read the font, character set and colour fields,
    // so they must stay below the assignments above.
    SetSearchWordAccent();
    SetDiskSearchListInfo();
    // May replace the folder taken from the combo box with the one CheckDir settles on, so the
    // stored folder is the checked one.
    SetCommonWorkFileNameA();
    SetSearchOption();
    if (Controls.contains(QStringLiteral("NewFileCharCodeComboBox")))
        FNewFileCharCode = GetCharCodeFromIndex(Control(QStringLiteral("NewFileCharCodeComboBox")).toInt(), false);
    // The work-file panel's menu follows the delete confirmation.
    if (gHost && gHost->WorkFilerExists()) gHost->SetWorkFilerConfirmDelete(FWFF_DeleteConfirm);
    // The data folder changes only while this instance runs alone.
    if (Controls.contains(QStringLiteral("AppDataDirComboBox")) && GetAppCount() <= 1) {
        const QString dir = Control(QStringLiteral("AppDataDirComboBox")).toString();
        // An empty text does not erase the data folder. The new one goes into AppDataDir before
        // the write, because RegisWrite_AppDataDir takes it from there.
        if (!dir.isEmpty()) {
            MirezaDatas().AppDataDir = dir;
            RegisWrite_AppDataDir();
        }
    }
}

// Values are taken and stored before the main window is tested, so the page is kept even when
// there is nothing to update. The change flags are written to the registry before they are acted
// on; Execute_OtherApp reads them there to learn which parts it has to renew.
void TCommonOptionForm::Execute() {
    // 1.
    SetCurrentValues();
    // 2.
    RegisWrite_CommonOptionPage();
    // 3.
    RegisWrite();
    // 4.
    if (!MainExists()) return;
    // 5.
    RegisWrite_WindowTabChanged(FWindowTabChanged);
    // Position 2 means no tab panel; the other positions rebuild the tabs. The flag has already
    // been written to the registry at this point, so clearing it affects only later runs of this
    // form.
    if (FWindowTabChanged) {
        if (FWindowTabPos == 2)
            gHost->HideWindowTabPanel();
        else
            gHost->SetWindowTab();
        FWindowTabChanged = false;
    }
    // 6.
    RegisWrite_WindowNameChanged(FWindowNameChanged);
    if (FWindowNameChanged) gHost->SetAllWindowNames();
    // 7.
    RegisWrite_OptionWindowNameChanged(FOptionWindowNameChanged);
    if (FOptionWindowNameChanged) SetOptionWindowName();
    // 8.
    RegisWrite_EditProgressWindowNameChanged(FEditProgressWindowNameChanged);
    if (FEditProgressWindowNameChanged) SetEditProgressWindowName();
    // 9.
    SetWindowTabs();
    // The status bar and the caret position are renewed on every run, since their options have no
    // change flag.
    gHost->SetStatusBar();
    gHost->DrawEditorCaretPos();
    // 10.
    RegisWrite_FileTypeChanged(FileTypeChanged);
    if (FileTypeChanged) SetFileTypes();
}

// Works like Execute but takes the change flags from the registry and not from the dialog. It
// leaves out RegisWrite and the writing of the page and the flags, so it does not overwrite what
// was just stored. The flags are read after the test for the main window, as they serve only to
// update it.
void TCommonOptionForm::Execute_OtherApp() {
    // 1.
    SetCurrentValues();
    // 2.
    if (!MainExists()) return;
    // 3.
    FWindowTabChanged = RegisRead_WindowTabChanged();
    if (FWindowTabChanged) {
        if (FWindowTabPos == 2)
            gHost->HideWindowTabPanel();
        else
            gHost->SetWindowTab();
        FWindowTabChanged = false;
    }
    // Read and acted on one after another. A flag that is not set spares the renaming of the
    // windows concerned.
    FWindowNameChanged = RegisRead_WindowNameChanged();
    if (FWindowNameChanged) gHost->SetAllWindowNames();
    FOptionWindowNameChanged = RegisRead_OptionWindowNameChanged();
    if (FOptionWindowNameChanged) SetOptionWindowName();
    FEditProgressWindowNameChanged = RegisRead_EditProgressWindowNameChanged();
    if (FEditProgressWindowNameChanged) SetEditProgressWindowName();
    // 4.
    SetWindowTabs();
    gHost->SetStatusBar();
    gHost->DrawEditorCaretPos();
    // 5.
    FileTypeChanged = RegisRead_FileTypeChanged();
    // Here the file types are renewed with SetFileTypeDataFiles, whereas Execute uses SetFileTypes
    // for the same flag.
    if (FileTypeChanged) SetFileTypeDataFiles();
}

// The counterpart of the four copies in SetCurrentValues; a further name set needs a line in both.
void TCommonOptionForm::CopyWindowNamesToTemp() {
    CopySet(CommonSet(*this), TempCommonSet(*this));
    CopySet(TabSet(*this), TempTabSet(*this));
    CopySet(OptionSet(*this), TempOptionSet(*this));
    CopySet(ProgressSet(*this), TempProgressSet(*this));
}

// Puts the working copy into force for this set alone. Repeating the copy does no harm, as the
// source stays unchanged.
void TCommonOptionForm::SetOptionWindowName() { CopySet(TempOptionSet(*this), OptionSet(*this)); }

void TCommonOptionForm::SetEditProgressWindowName() { CopySet(TempProgressSet(*this), ProgressSet(*this)); }

// ---------------------------------------------------------------- pushes

void TCommonOptionForm::SetWindowTabs() {
    // Does nothing while the tabs are hidden, so no font is measured for a panel that is not
    // shown.
    if (!MainExists() || !gHost->WindowTabVisible()) return;
    QFont font(FTabFontName);
    // QFont takes no point size of 0 or less, hence the lower limit of 1.
    font.setPointSize(std::max<int>(1, FTabFontSize));
    // The tab height follows the font: the bounds of a capital A plus 10 pixels. Bounds 13 high
    // give tabs of 23.
    const int32_t height = QFontMetrics(font).boundingRect(QStringLiteral("A")).height() + 10;
    gHost->SetWindowTabStyle(FWindowTabType, font, height);
}

void TCommonOptionForm::SetSearchOption() {
    // Hands the search display options to the search object of the main window. The two change
    // flags come from comparing the old and new values, so both comparisons have to stand above
    // the assignments; below them they would always find no difference.
    TSearch* s = MainExists() ? gHost->SearchObject() : nullptr;
    if (!s) return;
    TCommonOptionDatas& d = CommonOptionDatas();
    // Covers texts, lengths and visibility, while the flag after it covers colours. An option
    // added to the assignments needs a place in one of the two comparisons if its change is to be
    // noticed. SearchBeep is in neither, so changing it alone sets no flag.
    d.SearchOptionStrChanged = s->SearchDownStr != FSearchDownStr || s->SearchUpStr != FSearchUpStr ||
                               s->SearchStrShow != FSearchStrShow || s->ReplaceStrShow != FReplaceStrShow ||
                               s->SearchStrNum != FSearchStrNum || s->ReplaceStrNum != FReplaceStrNum ||
                               s->SearchOptionShowType != FSearchOptionShowType ||
                               s->SearchOptionOffStr != FSearchOptionOffStr ||
                               s->SearchSpaceVisible != FSearchSpaceVisible ||
                               s->SearchSpace2Visible != FSearchSpace2Visible;
    // Assigned on each call, so a true from an earlier change goes back to false when the colours
    // are equal.
    d.SearchOptionColorChanged =
        s->SearchDownTextColor != FSearchDownTextColor || s->SearchDownBackColor != FSearchDownBackColor ||
        s->SearchUpTextColor != FSearchUpTextColor || s->SearchUpBackColor != FSearchUpBackColor ||
        s->SearchReplaceStrTextColor != FSearchReplaceStrTextColor ||
        s->SearchReplaceStrBackColor != FSearchReplaceStrBackColor ||
        s->SearchReplaceArrowColor != FSearchReplaceArrowColor ||
        s->SearchReplaceArrowBackColor != FSearchReplaceArrowBackColor ||
        s->SearchOptionStrTextColor != FSearchOptionStrTextColor ||
        s->SearchOptionStrBackColor != FSearchOptionStrBackColor;
    // The search object now takes the whole set, changed or not.
    s->SearchBeep = FSearchBeep;
    s->SearchDownStr = FSearchDownStr;
    s->SearchUpStr = FSearchUpStr;
    s->SearchDownTextColor = FSearchDownTextColor;
    s->SearchDownBackColor = FSearchDownBackColor;
    s->SearchUpTextColor = FSearchUpTextColor;
    s->SearchUpBackColor = FSearchUpBackColor;
    s->SearchStrShow = FSearchStrShow;
    s->ReplaceStrShow = FReplaceStrShow;
    s->SearchStrNum = FSearchStrNum;
    s->ReplaceStrNum = FReplaceStrNum;
    s->SearchReplaceStrTextColor = FSearchReplaceStrTextColor;
    s->SearchReplaceStrBackColor = FSearchReplaceStrBackColor;
    s->SearchReplaceArrowColor = FSearchReplaceArrowColor;
    s->SearchReplaceArrowBackColor = FSearchReplaceArrowBackColor;
    s->SearchOptionShowType = FSearchOptionShowType;
    s->SearchOptionOffStr = FSearchOptionOffStr;
    s->SearchOptionStrTextColor = FSearchOptionStrTextColor;
    s->SearchOptionStrBackColor = FSearchOptionStrBackColor;
    s->SearchSpaceVisible = FSearchSpaceVisible;
    s->SearchSpace2Visible = FSearchSpace2Visible;
}

// Brings the folder-search result list in line with the DSL fields. Without a host or an open list
// it returns at once. The list's setters get their values one by one, while the on/off options are
// gathered in three bit sets and handed over at the end.
void TCommonOptionForm::SetDiskSearchListInfo() {
    TEditors* list = gHost ? gHost->DiskSearchList() : nullptr;
    if (!list) return;
    // The face named in the settings, as installed here; without a name, the panes' default face.
    const QString name = FDSL_FontName.isEmpty() ? QStringLiteral("ＭＳ ゴシック") : FDSL_FontName;
    QFont font(plat::InstalledFontName(name));
    font.setPointSize(std::max(1, FDSL_FontSize));
    list->setFont(font);
    // The main and the active pane may be one and the same, which then gets the font twice to the
    // same effect; a null pane is skipped. The cast gives both elements of the braced list one
    // type, without which the loop would not compile.
    for (TCustomEditor* pane : {static_cast<TCustomEditor*>(list->MainEditor()), list->ActiveEditor()})
        if (pane) pane->SetPaneFont(font);
    list->CommonDatas()->C_CharVertPosType = cvCenter;
    // The narrowing loses nothing: the table allows 0 to 30 here, and 0 to 100 for the cursor line
    // space below.
    list->SetLineSpace(uint16_t(FDSL_LineSpace));
    list->SetHorzRuledLineColor(FDSL_HorzRuledLineColor);
    list->SetVScaleRuledLineColor(0xC0C0C0);
    // The present bits are the starting point, so options that have no setting in this dialog keep
    // their state. Starting from zero would switch them off.
    auto symbol = list->GetSymbolOption().ToRaw();
    auto show = list->GetShowOption().ToRaw();
    auto window = list->GetWindowOption().ToRaw();
    SetBits(window, 0x80, FDSL_VScaleMinFigure);
    list->SetVScaleMinFigure(FDSL_VScaleMinFigureNum);
    SetBits(window, 0x200000, FDSL_VScaleShowEndFigure);
    SetBits(window, 0x2000, FDSL_VScaleRuledLine);
    list->SetVScaleRuledLineColor(FDSL_VScaleRuledLineColor);
    SetBits(window, 0x4000, FDSL_VScaleRuledLine_Return);
    list->SetVScaleRuledLine_ReturnColor(FDSL_VScaleRuledLine_ReturnColor);
    SetBits(window, 0x10000, FDSL_VScaleRuledLine_EOF);
    list->SetVScaleRuledLine_EOFColor(FDSL_VScaleRuledLine_EOFColor);
    SetBits(show, 0x80, FDSL_HorzRuledLine);
    list->SetHorzRuledLineColor(FDSL_HorzRuledLineColor);
    list->SetHorzRuledLineNum(FDSL_HorzRuledLineNum);
    SetBits(show, 0x100, FDSL_VertRuledLine);
    list->SetVertRuledLineColor(FDSL_VertRuledLineColor);
    list->SetVertRuledLineNum(FDSL_VertRuledLineNum);
    SetBits(show, 0x200, FDSL_WordWrapReturnLine);
    list->SetWordWrapReturnLineColor(FDSL_WordWrapReturnLineColor);
    SetBits(show, 0x800, FDSL_EOFLine);
    list->SetEOFLineColor(FDSL_EOFLineColor);
    SetBits(show, 0x10, FDSL_LineInWordWrap);
    SetBits(window, 0x04, FDSL_UseMinchoScale);
    SetBits(symbol, 0x80, FDSL_EOFSymbol);
    list->SetEOFColor(FDSL_EOFColor);
    SetBits(symbol, 0x01, FDSL_ReturnSymbol);
    SetBits(symbol, 0x02, FDSL_ReturnSymbol_CR);
    SetBits(symbol, 0x04, FDSL_ReturnSymbol_LF);
    list->SetReturnColor(FDSL_ReturnColor);
    list->SetReturnColor_CR(FDSL_ReturnColor_CR);
    list->SetReturnColor_LF(FDSL_ReturnColor_LF);
    SetBits(symbol, 0x40, FDSL_FormFeedSymbol);
    list->SetFormFeedColor(FDSL_FormFeedColor);
    SetBits(symbol, 0x100, FDSL_SpaceSymbol);
    list->SetSpaceColor(FDSL_SpaceColor);
    SetBits(symbol, 0x200, FDSL_WideSpaceSymbol);
    list->SetWideSpaceColor(FDSL_WideSpaceColor);
    // One setting drives two bits, 0x1000 and 0x800, which go on and off together.
    SetBits(symbol, 0x1800, FDSL_BoxSpace);
    SetBits(symbol, 0x400, FDSL_TabSymbol);
    list->SetTabColor(FDSL_TabColor);
    SetBits(show, 0x02, FDSL_WordWrapLine);
    list->SetWordWrapLengthLineColor(FDSL_WordWrapLineColor);
    SetBits(show, 0x4000, FDSL_WordWrap);
    list->SetWordWrapLength(FDSL_WordWrapLength);
    list->SetCursorHorzLineType(TCursorHorzLineType(FDSL_CursorHorzLineType));
    list->SetCursorHorzLineSpace(uint16_t(FDSL_CursorHorzLineSpace));
    SetBits(show, 0x20, FDSL_VScaleHorzLineCursor);
    SetBits(show, 0x40, FDSL_WordWrapHorzLineCursor);
    SetBits(show, 0x08, FDSL_VertLineCursor);
    list->SetFocusLineCursorBkColor(FDSL_FocusLineCursorBkColor);
    list->SetFocusLineCursorFgColor(FDSL_FocusLineCursorFgColor);
    list->SetNonFocusLineCursorBkColor(FDSL_NonFocusLineCursorBkColor);
    list->SetNonFocusLineCursorFgColor(FDSL_NonFocusLineCursorFgColor);
    // Each set is written once with its changes complete, not after every bit. A SetBits call
    // added below this point would have no effect.
    list->SetSymbolOption(decltype(list->GetSymbolOption())::FromRaw(symbol));
    list->SetShowOption(decltype(list->GetShowOption())::FromRaw(show));
    list->SetWindowOption(decltype(list->GetWindowOption())::FromRaw(window));
}

// Slot 9 of the three tables takes the text colour, back colour and style of the searched word, so
// the indexes have to stay equal. The active pane's own drawing state is renewed after
// C_CanDrawSearchedWord is set, and the repaint comes last so that it shows the new colours.
void TCommonOptionForm::SetSearchWordAccent() {
    TEditors* list = gHost ? gHost->DiskSearchList() : nullptr;
    if (!list) return;
    auto* c = list->CommonDatas();
    c->C_DefinedFontColors[9] = FDSL_SearchWordFontColor;
    c->C_DefinedBackColors[9] = FDSL_SearchWordBackColor;
    c->C_DefinedFontStyles[9] = TFontStyles(FDSL_SearchWordFontStyles);
    c->C_CanDrawSearchedWord = FDSL_CanDrawSearchedWord;
    if (TCustomEditor* pane = list->ActiveEditor()) Set_DoDrawSearchedWord(pane);
    list->update();
}

void TCommonOptionForm::SetCommonWorkFileNameA() {
    // A folder not chosen yet is left to its first use, which asks for it.
    if (!MainExists() || MirezaDatas().CommonWorkDir.isEmpty()) return;
    // CheckDir reads the shared folder while it gives its answer in a separate variable. The
    // result replaces the folder before the file name is made, so both name the same place.
    QString dir;
    CheckDir(MirezaDatas().CommonWorkDir, QStringLiteral("共用ワークファイルフォルダ"), DialogParent, dir);
    MirezaDatas().CommonWorkDir = dir;
    SetCommonWorkFileName(dir);
}

namespace {
// Keeps a list in order of last use without doubles. From a, b, c the item c gives c, a, b; a new
// item d gives d, a, b, c; an item already in front changes nothing. Names that differ in case
// count as different.
void MoveToTop(QStringList& List, const QString& Item) {
    const qsizetype at = List.indexOf(Item);
    if (at == 0) return;
    if (at > 0) List.removeAt(at);
    List.insert(0, Item);
}
} // namespace

void TCommonOptionForm::SetWorkDirList() {
    // A reference to the shared setting, so the assignment below changes the folder in force. An
    // empty setting is left alone and does not enter the list.
    QString& dirs = MirezaDatas().CurrentIndWorkDir;
    if (dirs.isEmpty()) return;
    QString checked;
    // The checked folders go into a variable of their own and are taken over afterwards, so the
    // list receives the text that is in force and not the one before the check.
    CheckWorkDirs(dirs, QStringLiteral("個別ワークファイルフォルダ"), DialogParent, checked);
    dirs = checked;
    MoveToTop(FWorkDirList, dirs);
}

void TCommonOptionForm::SetMemoFileDirList() {
    QString& dir = MirezaDatas().CurrentMemoFileDir;
    // Handled like the work folders, but with CheckDir, and kept in a list of its own.
    if (dir.isEmpty()) return;
    QString checked;
    CheckDir(dir, QStringLiteral("メモファイルフォルダ"), DialogParent, checked);
    dir = checked;
    MoveToTop(FMemoFileDirList, dir);
}

// ---------------------------------------------------------------- registry helpers of the dialog

void RegisRead_CommonOptionPage() {
    // Nothing is read while FDSL_Showing is set, and the writer makes the same test, so the stored
    // page and the current index stay untouched during that time.
    TCommonOptionForm* o = CommonOptionForm();
    if (!AppRegistry() || !o || o->FDSL_Showing) return;
    // The first page is the answer when the key cannot be opened or when the stored name fits no
    // page.
    int32_t index = 0;
    if (AppRegistry()->OpenKey(MirezaRegis().CommonOptionPath + QStringLiteral("Page\\"), true)) {
        QString page;
        StringNameRead(QStringLiteral("Page"), QStringLiteral("WindowTabSheet"), page);
        // The page is stored by name, not by number, so adding or moving pages does not make an
        // old entry open the wrong one. Case is ignored in the comparison.
        for (qsizetype i = 0; i < o->CommonOptionPages.size(); ++i)
            if (o->CommonOptionPages[i].compare(page, Qt::CaseInsensitive) == 0) {
                index = int32_t(i);
                break;
            }
        // The registry object is shared, so the key opened here is closed again before others use
        // it.
        AppRegistry()->CloseKey();
    }
    o->CommonOptionPageIndex = index;
}

void RegisWrite_CommonOptionPage() {
    TCommonOptionForm* o = CommonOptionForm();
    if (!AppRegistry() || !o || o->FDSL_Showing) return;
    if (!AppRegistry()->OpenKey(MirezaRegis().CommonOptionPath + QStringLiteral("Page\\"), true)) return;
    // value() gives an empty text for an index outside the list, where plain indexing would be an
    // error.
    AppRegistry()->WriteString(QStringLiteral("Page"), o->CommonOptionPages.value(o->CommonOptionPageIndex));
    AppRegistry()->CloseKey();
}

void RegisWrite_AppDataDir() {
    ReportErrors("Regis_Dlgs", "RegisWrite_AppDataDir", nullptr, [] {
        // Uses a registry object of its own, so the key that the shared one has open is not moved.
        TRegistry reg;
        if (!reg.OpenKey(QStringLiteral("\\Software"), false)) return;
        // Opened relative to the Software key and created when missing.
        if (!reg.OpenKey(ProgramIdentity().InternalName, true)) return;
        // The path is built from the key just opened and names the target in full. Unlike the
        // program's key, this one is not created: where it does not exist the function ends
        // without writing.
        const QString key = u'\\' + reg.CurrentPath() + QStringLiteral("\\Data\\InitialWorkDir");
        if (!reg.OpenKey(key, false)) return;
        reg.WriteString(QStringLiteral("4"), MirezaDatas().AppDataDir);
    });
}
