/*
 * Builds the tabs of the window-options dialog from static tables, moves option values between the
 * controls and two value blocks, and places the pop-up and colour picker. BuildPages creates
 * pages, then groups, then controls, and binds each control to its table row by object name. User
 * input goes through TakeControl into Temp; a right click goes through eventFilter, ControlMouseUp
 * and SetControlValue into ResetScope, which shows initial, Cur or Temp values again. The shared
 * flag Setting is raised while code fills controls, so that their signals do not write Temp.
 */
#include "OptionF_Pages.h"

#include "OptionF.h"
#include "ColorF.h"
#include "FontF.h"
#include "PopupOptionF.h"
#include "WindowNameF.h"
#include "OptionF_Colors.h"
#include "editor/editing/EditorsControl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstring>

#include "foundation/M_CharSetOpe.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_Math.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_PageCtrls.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

namespace {

// Colours are stored as 0x00BBGGRR, with red in the low byte: clMaroon 0x80 is a half-bright red
// and clBlue has its FF in the third byte. ScreenColor takes them apart in this order.
constexpr int32_t clAqua = 0x00FFFF00, clYellow = 0x0000FFFF, clGreen = 0x00008000, clMaroon = 0x00000080,
                  clSilver = 0x00C0C0C0, clBlue = 0x00FF0000, clBlk = 0x00000000;
// A non-zero top byte marks a palette colour whose low byte ScreenColor looks up, so 0x0F shows
// the button colour and 0x05 the text base. The casts keep the bit pattern in the signed Initial
// field; ResetControl casts it back to unsigned.
constexpr int32_t clFace = int32_t(0xFF00000Fu), clShadow = int32_t(0xFF000010u),
                  clHighlightC = int32_t(0xFF00000Du), clWindowC = int32_t(0xFF000005u);

// The macros fill the row by position: name, kind, key, parent, caption, initial value, minimum,
// maximum, items, label name, beside. A change to the order of the struct's members has to be
// followed in each of them. Trailing members that are left out take their defaults.
#define CHECK(Name, Key, Parent, Caption, Init)                                                              \
    { Name, ockCheck, Key, Parent, Caption, Init }
// The _B form sets the last member, which keeps the control on the line of the row before it in
// the same parent. The zeros and null pointers only fill the places up to that member.
#define CHECK_B(Name, Key, Parent, Caption, Init)                                                            \
    { Name, ockCheck, Key, Parent, Caption, Init, 0, 0, nullptr, nullptr, true }
// For colours the default is the other way round: COLOR stands beside the control before it,
// usually the check box it belongs to, and COLOR_L begins a line of its own.
#define COLOR(Name, Key, Parent, Place, Init)                                                                \
    { Name, ockColor, Key, Parent, Place, Init, 0, 0, nullptr, nullptr, true }
#define COLOR_L(Name, Key, Parent, Place, Init)                                                              \
    { Name, ockColor, Key, Parent, Place, Init }
// Min and Max become the spin box's range, so an initial value outside them would be clipped when
// the control is built.
#define UPDOWN(Name, Key, Parent, Caption, Init, Min, Max)                                                   \
    { Name, ockUpDown, Key, Parent, Caption, Init, Min, Max }
#define UPDOWN_B(Name, Key, Parent, Caption, Init, Min, Max)                                                 \
    { Name, ockUpDown, Key, Parent, Caption, Init, Min, Max, nullptr, nullptr, true }
#define INCDEC(Name, Key, Parent, Caption, Init, Min, Max)                                                   \
    { Name, ockIncDec, Key, Parent, Caption, Init, Min, Max }
// Items is one string parted by "|". The position of an item is the stored value, so items may be
// appended but not reordered without changing the meaning of saved settings.
#define RADIO(Name, Key, Parent, Caption, Init, Items)                                                       \
    { Name, ockRadioGroup, Key, Parent, Caption, Init, 0, 0, Items }
#define COMBO(Name, Key, Parent, Caption, Init, Items)                                                       \
    { Name, ockComboBox, Key, Parent, Caption, Init, 0, 0, Items }

// Shared by both scroll-bar rows; the stored values are 0 to 3 in this order.
const char* const kScrollBarItems = "常に表示|不要のときは無効|不要のときは非表示|常に非表示";

} // namespace

// The one list of plain options. Building, taking and resetting all walk it, so a new plain option
// needs just a row here, with a unique name and a key the value block knows. The order matters
// twice: it is the order on the page, and ResetScope restores controls in it, which lets
// HScrollTypeRadioGroup set the limits before HScrollNumUpDown gets its value.
const std::vector<TOptionControlRow>& OptionControlRows() {
    // The vector has to live as long as the dialog and must not move: the signal handlers made in
    // BuildPages hold references to its elements.
    static const std::vector<TOptionControlRow> rows{
        RADIO("HScrollBarRadioGroup", "HScrollBar", "TabSheet_ScrollBar", " 水平スクロールバー(&H) ", 0,
              kScrollBarItems),
        RADIO("VScrollBarRadioGroup", "VScrollBar", "TabSheet_ScrollBar", " 鉛直スクロールバー(&J) ", 0,
              kScrollBarItems),
        // ウィンドウ-1
        CHECK("ShowVScaleCheck", "ShowVScale", "VScaleGroup", "表示する(&E)", 1),
        CHECK("PageVScaleCheck", "PageVScale", "VScaleGroup", "ページ毎の行番号(&C)", 0),
        UPDOWN("PageLineUpDown", "PageLines", "VScaleGroup", "1ページの行数(&T) :", 10, 1, 10000),
        CHECK_B("PageFromZeroCheck", "PageFromZero", "VScaleGroup", "ｾﾞﾛから数える(&G)", 0),
        CHECK("VScaleFromZeroCheck", "VScaleFromZero", "VScaleGroup", "ｾﾞﾛから数える(&D)", 0),
        CHECK("VScaleMinFigureCheck", "IsVScaleMinFigure", "VScaleGroup", "最小桁数固定(&R)", 1),
        UPDOWN_B("VScaleMinFigureUpDown", "VScaleMinFigure", "VScaleGroup", "行番号の桁数(&F) :", 3, 1, 20),
        CHECK("OnlyReturnLineNumCheck", "OnlyReturnLineNum", "VScaleGroup", "改行毎に数える(&X)", 1),
        CHECK("EditVScaleChangeCheck", "EditVScaleChange", "VScaleGroup", "編集行番号を太字に変える(&V)", 1),
        CHECK_B("EditVScaleNumLineChangeCheck", "EditVScaleNumLineChange", "VScaleGroup",
                "行番号のある行のみ変える(&Y)", 1),
        CHECK("VScaleShowEndFigureCheck", "VScaleShowEndFigure", "VScaleGroup", "数字の一桁のみ表示する(&H)",
              1),
        CHECK("VScaleThousandCheck", "VScaleThousand", "VScaleGroup", "3けた毎にｶﾝﾏをつける(&B)", 1),
        COLOR_L("VScaleColBtn", "VScaleColor", "VScaleColGroup", "行番号背景色", clFace),
        CHECK_B("VScaleSameColorCheck", "VScaleSameColor", "VScaleColGroup", "行番号背景(&J)", 0),
        CHECK("VScaleRuledLineCheck", "VScaleRuledLine", "VScaleLineGroup", "罫線(&I)", 0),
        COLOR("VScaleRuledLineColBtn", "VScaleRuledLineColor", "VScaleLineGroup", "行番号罫線色", clSilver),
        CHECK("VScaleRuledLine_ReturnCheck", "VScaleRuledLine_Return", "VScaleLineGroup", "改行(&K)", 0),
        COLOR("VScaleRuledLine_ReturnColBtn", "VScaleRuledLine_ReturnColor", "VScaleLineGroup",
              "行番号改行罫線色", clBlk),
        CHECK("VScaleRuledLine_PageCheck", "VScaleRuledLine_Page", "VScaleLineGroup", "ページ(&O)", 0),
        COLOR("VScaleRuledLine_PageColBtn", "VScaleRuledLine_PageColor", "VScaleLineGroup",
              "行番号ページ罫線色", clMaroon),
        CHECK("VScaleRuledLine_EOFCheck", "VScaleRuledLine_EOF", "VScaleLineGroup", "EOF(&L)", 1),
        COLOR("VScaleRuledLine_EOFColBtn", "VScaleRuledLine_EOFColor", "VScaleLineGroup", "行番号EOF罫線色",
              clGreen),
        // ウィンドウ-2
        CHECK("ShowHScaleCheck", "ShowHScale", "HScaleGroup", "表示する(&R)", 1),
        CHECK("HScaleFromZeroCheck", "HScaleFromZero", "HScaleGroup", "ｾﾞﾛから数える(&F)", 0),
        CHECK("HScaleWordWrapCheck", "HScaleWordWrap", "HScaleGroup", "折り返しまで(&C)", 0),
        COLOR_L("HScaleColBtn", "HScaleColor", "HScaleColGroup", "ルーラー背景色", clFace),
        COLOR("HScaleCol2Btn", "HScaleColor2", "HScaleColGroup", "ルーラー背景色2", clShadow),
        COLOR("HScaleFontColBtn", "HScaleFontColor", "HScaleColGroup", "ルーラー数字色", clBlk),
        COLOR("HScaleLineColBtn", "HScaleLineColor", "HScaleColGroup", "ルーラー線色", clBlk),
        COLOR("HScaleFocusColBtn", "HScaleFocusColor", "HScaleColGroup", "ルーラーフォーカス色",
              clHighlightC),
        COLOR_L("CornerColBtn", "CornerColor", "CornerGroup", "コーナー背景色", clFace),
        CHECK("ScaleBorderCheck", "ScaleBorder", "ScaleBorderGroup", "境界線で囲む(&J)", 0),
        COLOR("ScaleBorderColBtn", "ScaleBorderColor", "ScaleBorderGroup", "行番号、ルーラー境界線色", clBlk),
        COLOR_L("TextWindowColBtn", "TextWindowColor", "TextWindowColGroup", "テキストウィンドウ背景色",
                clWindowC),
        CHECK_B("TextWindowSameColorCheck", "TextWindowSameColor", "TextWindowColGroup", "テキスト背景(&O)",
                0),
        CHECK("TextWindowLineSpaceColorCheck", "TextWindowLineSpaceColor", "TextWindowColGroup", "行間(&K)",
              0),
        CHECK_B("TextWindowLineEndColorCheck", "TextWindowLineEndColor", "TextWindowColGroup", "行末(&L)", 0),
        // ウィンドウ-3
        CHECK("UseMinchoScaleCheck", "UseMinchoScale", "TabSheet_Window3", "行番号、ルーラー ： MS 明朝(&Y)",
              0),
        CHECK("MultiColumnCheck", "MultiColumn", "TabSheet_Window3", "段組(&H)", 0),
        CHECK("SameScaleScrollBarCheck", "SameScaleScrollBar", "TabSheet_Window3",
              "分割ウィンドウ同じ表示(&U)", 0),
        CHECK("Scale3DCheck", "Scale3D", "TabSheet_Window3", "3DMode(&J)", 1),
        // 表示-1
        CHECK("EOFSymbolCheck", "EOFSymbol", "SymbolGroup", "EOF(&W)", 1),
        COLOR("EOFColBtn", "EOFColor", "SymbolGroup", "記号 : EOF色", clGreen),
        CHECK("ReturnSymbolCheck", "ReturnSymbol", "SymbolGroup", "改行 CR+LF(&S)", 1),
        COLOR("ReturnColBtn", "ReturnColor", "SymbolGroup", "記号 : ﾘﾀｰﾝ色 CRLF", clGreen),
        CHECK("ReturnSymbol_CRCheck", "ReturnSymbol_CR", "SymbolGroup", "改行 CR(&E)", 1),
        COLOR("Return_CRColBtn", "ReturnColor_CR", "SymbolGroup", "記号 : ﾘﾀｰﾝ色 CR", clMaroon),
        CHECK_B("SameFigure_CRCheck", "SameFigure_CR", "SymbolGroup", "CR+LFと同形状(&D)", 0),
        CHECK("ReturnSymbol_LFCheck", "ReturnSymbol_LF", "SymbolGroup", "改行 LF(&R)", 1),
        COLOR("Return_LFColBtn", "ReturnColor_LF", "SymbolGroup", "記号 : ﾘﾀｰﾝ色 LF", clBlue),
        CHECK_B("SameFigure_LFCheck", "SameFigure_LF", "SymbolGroup", "CR+LFと同形状(&F)", 0),
        CHECK("SpaceSymbolCheck", "SpaceSymbol", "SymbolGroup", "半角ｽﾍﾟｰｽ(&T)", 0),
        COLOR("SpaceColBtn", "SpaceColor", "SymbolGroup", "記号 : 半角ｽﾍﾟｰｽ色", clGreen),
        CHECK_B("BoxSpaceCheck", "BoxSpace", "SymbolGroup", "ﾎﾞｯｸｽ型(&G)", 0),
        CHECK("WideSpaceSymbolCheck", "WideSpaceSymbol", "SymbolGroup", "全角ｽﾍﾟｰｽ(&Y)", 0),
        COLOR("WideSpaceColBtn", "WideSpaceColor", "SymbolGroup", "記号 : 全角ｽﾍﾟｰｽ色", clGreen),
        CHECK_B("BoxWideSpaceCheck", "BoxWideSpace", "SymbolGroup", "ﾎﾞｯｸｽ型(&H)", 0),
        CHECK("TabSymbolCheck", "TabSymbol", "SymbolGroup", "ﾀﾌﾞ(&B)", 1),
        COLOR("TabColBtn", "TabColor", "SymbolGroup", "記号 : ﾀﾌﾞ色", clGreen),
        CHECK("LeftMarginCheck", "LeftMarginLine", "LineGroup", "ﾚﾌﾄﾏｰｼﾞﾝﾗｲﾝ(&J)", 0),
        COLOR("LeftMarginLineColBtn", "LeftMarginLineColor", "LineGroup", "ﾗｲﾝ : ﾚﾌﾄﾏｰｼﾞﾝﾗｲﾝ色", clFace),
        UPDOWN("LeftMarginUpDown", "LeftMargin", "LineGroup", "ﾚﾌﾄﾏｰｼﾞﾝ(&N)", 4, 0, 100),
        UPDOWN_B("TopMarginUpDown", "TopMargin", "LineGroup", "ﾄｯﾌﾟﾏｰｼﾞﾝ(&U)", 4, 0, 100),
        CHECK("ShowAllTabWidthCheck", "ShowAllTabWidth", "TabSheet_Show1", "タブ幅すべて表示(&X)", 0),
        CHECK("WordWrapCheck", "WordWrap", "WordWrapGroup", "折り返す(&K)", 0),
        CHECK_B("QuickWordWrapCheck", "QuickWordWrap", "WordWrapGroup", "QUICK(&L)", 1),
        CHECK("WordWrap_WindowWidthCheck", "WordWrap_WindowWidth", "WordWrapGroup", "ｳｨﾝﾄﾞｳ幅(&P)", 0),
        UPDOWN("WordWrapLength_FixUpDown", "WordWrapLength_Fix", "WordWrapGroup", "指定幅(&M)", 80, 8, 5120),
        CHECK("WordWrapLengthCheck", "WordWrapLengthLine", "WordWrapGroup", "折り返しﾗｲﾝ(&I)", 1),
        COLOR("WordWrapLengthLineColBtn", "WordWrapLengthLineColor", "WordWrapGroup", "ﾗｲﾝ : 折り返しﾗｲﾝ色",
              clFace),
        // 表示-2
        CHECK("VertLineCursorCheck", "VertLineCursor", "CursorLineGroup", "鉛直ｶｰｿﾙ(&B)", 1),
        COLOR_L("FocusLineCursorBkColBtn", "FocusLineCursorBkColor", "LineCursorColorGroup",
                "ｱｸﾃｨﾌﾞｶｰｿﾙ線色 : ActiveBackGround", clAqua),
        COLOR("FocusLineCursorFgColBtn", "FocusLineCursorFgColor", "LineCursorColorGroup",
              "ｱｸﾃｨﾌﾞｶｰｿﾙ線色 : ActiveForeGround", clAqua),
        COLOR_L("NonFocusLineCursorBkColBtn", "NonFocusLineCursorBkColor", "LineCursorColorGroup",
                "非ｱｸﾃｨﾌﾞｶｰｿﾙ線色 : NonActiveBackGround", clYellow),
        COLOR("NonFocusLineCursorFgColBtn", "NonFocusLineCursorFgColor", "LineCursorColorGroup",
              "非ｱｸﾃｨﾌﾞｶｰｿﾙ線色 : NonActiveForeGround", clYellow),
        COMBO("CursorHorzLineTypeComboBox", "CursorHorzLineType", "HorzLineCursorGroup", "種類(&T) :", 1,
              "なし|上のみ|下のみ|上下共"),
        UPDOWN("CursorHorzLineSpaceUpDown", "CursorHorzLineSpace", "HorzLineCursorGroup", "間隔(&G) :", 2, 0,
               100),
        CHECK("VScaleHorzLineCursorCheck", "VScaleHorzLineCursor", "HorzLineCursorGroup", "行番号(&Y)", 0),
        CHECK_B("WordWrapHorzLineCursorCheck", "WordWrapHorzLineCursor", "HorzLineCursorGroup",
                "折り返しまで(&H)", 0),
        COLOR_L("ActiveSignColBtn", "ActiveSignColor", "ActiveSignGroup", "アクティヴな線色", 33023),
        {"ActiveSignThicknessComboBox", ockComboBox, "ActiveSignThickness", "ActiveSignGroup",
         "太さ(&K) :", 1, 0, 0, "細線|中線|太線", "ActiveSignThickNessStaticText", true},
        RADIO("ActiveSignPosRadioGroup", "ActiveSignPos", "ActiveSignGroup", " 位置(&J) ", 0,
              "上|左|左上|なし"),
        // 表示-3
        CHECK("HorzRuledLineCheck", "HorzRuledLine", "RuledLineGroup", "水平(&T)", 0),
        COLOR("HorzRuledLineColBtn", "HorzRuledLineColor", "RuledLineGroup", "罫線 : 水平線色", clFace),
        UPDOWN_B("HorzRuledLineUpDown", "HorzRuledLineNum", "RuledLineGroup", "間隔(&G) ", 1, 1, 500),
        CHECK("VertRuledLineCheck", "VertRuledLine", "RuledLineGroup", "鉛直(&Y)", 0),
        COLOR("VertRuledLineColBtn", "VertRuledLineColor", "RuledLineGroup", "罫線 : 鉛直線色", clFace),
        UPDOWN_B("VertRuledLineUpDown", "VertRuledLineNum", "RuledLineGroup", "間隔(&H)", 2, 1, 500),
        CHECK("WordWrapReturnLineCheck", "WordWrapReturnLine", "RuledLineGroup", "改行(&U) :", 0),
        COLOR("WordWrapReturnLineColBtn", "WordWrapReturnLineColor", "RuledLineGroup", "罫線 : 改行ﾗｲﾝ色",
              clSilver),
        CHECK("PageLineCheck", "PageLine", "RuledLineGroup", "ﾍﾟｰｼﾞ(&J) :", 0),
        COLOR("PageLineColBtn", "PageLineColor", "RuledLineGroup", "罫線 : ﾍﾟｰｼﾞﾗｲﾝ色", clMaroon),
        CHECK("EOFLineCheck", "EOFLine", "RuledLineGroup", "EOF(&N) :", 1),
        COLOR("EOFLineColBtn", "EOFLineColor", "RuledLineGroup", "罫線 : EOFﾗｲﾝ色", clGreen),
        CHECK("TabStopLineCheck", "TabStopLine", "RuledLineGroup", "タブ(&I) :", 0),
        COLOR("TabStopLineColBtn", "TabStopLineColor", "RuledLineGroup", "罫線 : ﾀﾌﾞﾗｲﾝ色", clYellow),
        CHECK("LineInWordWrapCheck", "LineInWordWrap", "RuledLineGroup", "折り返しまで(&K)", 1),
        // 文字
        COMBO("SpaceCharMethodComboBox", "SpaceCharMethod", "UseFontGroup", "文字間隔の扱い(&M) :", 0,
              "文字幅どおり|半角全角区分け|一間隔一文字"),
        UPDOWN("LineSpaceUpDown", "LineSpace", "UseFontSpaceGroup", "行間(&J)", 0, 0, 100),
        UPDOWN_B("CharSpaceUpDown", "CharSpace", "UseFontSpaceGroup", "字間(&U)", 0, 0, 100),
        COMBO("CharHorzPosTypeComboBox", "CharHorzPosType", "UseCharPosGroup", "水平位置(&H)", 1,
              "左側|中央|右側"),
        COMBO("CharVertPosTypeComboBox", "CharVertPosType", "UseCharPosGroup", "上下位置(&V)", 1,
              "上部|中央|下部"),
        UPDOWN_B("CharVertSpaceUpDown", "CharVertSpace", "UseCharPosGroup", "鉛直位置(&M)", 0, 0, 50),
        // 色分け
        CHECK("UseAccentCheck", "UseAccent", "TabSheet_Color", "強調文字を使う(&W)", 0),
        CHECK_B("CanDrawSearchedWordCheck", "CanDrawSearchedWord", "TabSheet_Color", "検索文字強調(&A)", 1),
        CHECK("UseAccent_AddCheck", "UseAccent_Add", "AccentAddGroup", "追加強調文字を使う(&B)", 0),
        UPDOWN_B("AccentRangeSizeUpDown", "AccentRangeSize", "AccentAddGroup", "長範囲ｻｲｽﾞ(&H)", 128, 1,
                 1024),
        // ファイル
        CHECK("CutLineEndSpaceCheck", "CutLineEndSpace", "TabSheet_File", "行末の空白を削除する(&N)", 0),
        CHECK("CutFileEndSpaceLineCheck", "CutFileEndSpaceLine", "TabSheet_File",
              "ファイル最後部の空白行を削除する(&K)", 0),
        CHECK("CutOnlyEOFLineCheck", "CutOnlyEOFLine", "TabSheet_File", "EOFだけの最後の行は削除する(&M)", 0),
        INCDEC("LineLengthIncDec", "LineLength", "FileLineNumGroup", "一行の最大文字数(&T)", 524288, 128,
               524288),
        INCDEC("StrMassLengthIncDec", "StrMassLength", "FileLineNumGroup", "タリナファイル文字数(&G)", 2048,
               1, 20480),
        INCDEC("SaveFileSizeIncDec", "SaveFileSize", "FileSizeGroup", "保存ﾌｧｲﾙ(&Y)", 2048, 10, 2097152),
        INCDEC("WorkFileSizeIncDec", "WorkFileSize", "FileSizeGroup", "ﾜｰｸﾌｧｲﾙ(&B)", 2048, 10, 2048),
        CHECK("SaveOneFileCheck", "SaveOneFile", "FileSizeGroup", "単一ファイル(&H)", 0),
        CHECK("EncodeUTF8Check", "EncodeUTF8", "TabSheet_File", "ワークファイルをUTF-8コードで保存(&J)", 0),
        RADIO("WorkFileCharCodeRadioGroup", "WorkFileCharCodeType", "TabSheet_File",
              " ワークファイル文字コード (&U) ", 0, "自動|Shift_JIS|Unicode|UTF-8"),
        // 編集-1
        CHECK("DeleteOnlySpaceTabLineByReturnCheck", "DeleteOnlySpaceTabLineByReturn", "TabSheet_Edit1",
              "改行した後残った行末の空白を削除する(&R)", 1),
        CHECK("FillTabsCheck", "FillTabs", "TabSheet_Edit1",
              "フリーカーソル位置で文字入力したときタブ文字で埋める(&F)", 0),
        CHECK("SubstituteSpaceForTabCheck", "SubstituteSpaceForTab", "TabSheet_Edit1",
              "タブキーを押したときタブの代わりにスペースを入力する(&C)", 0),
        CHECK("DeleteLineEndSpaceCheck", "DeleteLineEndSpace", "TabSheet_Edit1",
              "行末部分の空白を削除する(&T)", 1),
        CHECK("DeleteLastEmptyLinesCheck", "DeleteLastEmptyLines", "TabSheet_Edit1",
              "ファイルの最後部の空行を削除する(&G)", 1),
        CHECK("ReplaceSelectCheck", "ReplaceSelect", "TabSheet_Edit1", "選択ブロックを入力文字で置換する(&V)",
              1),
        CHECK("CanDeleteLineEndByBackSpaceCheck", "CanDeleteLineEndByBackSpace", "TabSheet_Edit1",
              "行末の改行コードをBS キーで削除する(&Y)", 0),
        CHECK("DoubleClickSelectCheck", "DoubleClickSelect", "TabSheet_Edit1",
              "ダブルクリックで単語を選択する(&H)", 1),
        CHECK("AllWordCheck", "AllWord", "TabSheet_Edit1", "区切り以外の文字は区別しない(&B)", 0),
        CHECK("NoAllHalfCheck", "NoAllHalf", "TabSheet_Edit1",
              "カタカナ、数字、アルファベットの全角文字と半角文字は区別しない(&U)", 0),
        CHECK("NoAllCheck", "NoAll", "TabSheet_Edit1",
              "全角文字の日本語、数字、アルファベットは区別しない(&J)", 0),
        CHECK("NoLargeSmallCheck", "NoLargeSmall", "TabSheet_Edit1",
              "アルファベットの大文字と小文字は区別しない(&N)", 1),
        CHECK("NoNumAlphaCheck", "NoNumAlpha", "TabSheet_Edit1", "数字とアルファベットは区別しない(&I)", 1),
        CHECK("TripleClickSelectCheck", "TripleClickSelect", "TabSheet_Edit1",
              "トリプルクリックで行を選択する(&K)", 1),
        CHECK("ScrollVScaleNotTextCheck", "ScrollVScaleNotText", "TabSheet_Edit1",
              "ウィンドウ分割時の編集で、テキストは固定して行番号をスクロールする(&M)", 1),
        // 編集-2
        CHECK("SelectLineSpaceCheck", "SelectLineSpace", "TabSheet_Edit2", "選択時行間色分け(&Y)", 1),
        RADIO("InputModeRadioGroup", "InputMode", "TabSheet_Edit2", " 開くときの入力モード(&H) ", 2,
              "挿入|上書|前回"),
        RADIO("BoxSelectSideRadioGroup", "BoxSelectSide", "TabSheet_Edit2", " 箱型選択の境界線上の文字 (&B) ",
              0, "左側|右側|外側|内側"),
        CHECK("SaveSelectBlockCheck", "SaveSelectBlock", "TabSheet_Edit2", "選択ブロックの保存(&N)", 0),
        UPDOWN("KeyPaintLineNumUpDown", "KeyPaintLineNum", "TabSheet_Edit2", "キー入力Paint行数(&M)", 1, 0,
               100),
        // カーソル-1
        CHECK("FreeCursor_HorzCheck", "FreeCursor_Horz", "TabSheet_Cursor1", "フリーカーソル - 水平(&R)", 1),
        CHECK("FreeCursor_VertCheck", "FreeCursor_Vert", "TabSheet_Cursor1", "フリーカーソル - 鉛直(&F)", 1),
        CHECK("FixedVerticalMovingCheck", "FixedVerticalMoving", "TabSheet_Cursor1", "鉛直方向固定移動(&C)",
              1),
        CHECK("InsertReturnCheck", "InsertReturn", "TabSheet_Cursor1",
              "上書きモードのときリターンキーで改行コードを挿入する(&T)", 0),
        CHECK("AutoReturnCheck", "AutoReturn", "TabSheet_Cursor1", "オートリターンカーソル(&G)", 0),
        CHECK("FixedPosCursorCheck", "FixedPosCursor", "TabSheet_Cursor1",
              "スクロールのときカーソル位置固定(&V)", 0),
        CHECK("SelectBackwardCursorCheck", "SelectBackwardCursor", "TabSheet_Cursor1",
              "選択単語の後方にカーソルを置く(&Y)", 1),
        CHECK("PasteBackwardCursorCheck", "PasteBackwardCursor", "TabSheet_Cursor1",
              "貼り付け後方にカーソル移動(&H)", 0),
        CHECK("ShowPosCenterLineCheck", "ShowPosCenterLine", "TabSheet_Cursor1",
              "求める行を上下方向の中央付近に表示する(&B)", 1),
        CHECK("AutoIndentCheck", "AutoIndent", "TabSheet_Cursor1", "オートインデント(&U)", 1),
        CHECK_B("AutoIndentWideSpaceCheck", "AutoIndentWideSpace", "TabSheet_Cursor1", "全角空白も対象(&J)",
                1),
        CHECK("CtrlKeyUpDownCheck", "CtrlKeyUpDown", "TabSheet_Cursor1",
              "Ctrlキーを同時に押して上下方向のカーソル移動を速くする(&N)", 1),
        UPDOWN("CtrlKeyUpDownLineUpDown", "CtrlKeyUpDownLine", "TabSheet_Cursor1", "カーソル移動の行数(&I)",
               2, 1, 20),
        CHECK("DoNotInputTabCheck", "DoNotInputTab", "TabSheet_Cursor1",
              "上書きモードでタブキーを押したときタブ文字を入力せずにｶｰｿﾙ移動する(&K)", 1),
        CHECK("OverLineEndAtUndoCheck", "OverLineEndAtUndo", "TabSheet_Cursor1",
              "Undo,Redoのカーソル移動で行末をこえることができる(&M)", 0),
        CHECK("LeftCursorOnHalfCharWidthCheck", "LeftCursorOnHalfCharWidth", "TabSheet_Cursor1",
              "文字幅の中央にあるカーソルは文字の左側に寄せる(&O)", 0),
        CHECK("AlwaysShowCursorCheck", "AlwaysShowCursor", "TabSheet_Cursor1",
              "マウスカーソルは常に表示する(&L)", 0),
        // カーソル-2
        RADIO("HScrollTypeRadioGroup", "HScrollType", "TabSheet_Cursor2",
              " 左右端部に達したときの水平スクロール(&H) ", 2, "1文字|X％幅|指定桁数"),
        UPDOWN("HScrollNumUpDown", "HScrollNum", "TabSheet_Cursor2", "指定桁数(&J):", 10, 1, 200),
        // 禁則処理
        CHECK("ProhibitCheck", "Prohibit", "TabSheet_Prohibit", "禁則処理を行う(&R)", 1),
        CHECK("ReturnProhibitCheck", "ReturnProhibit", "ProhibitGroup", "改行文字の行頭禁則(&J)", 1),
        CHECK_B("WordWrapProhibitCheck", "WordWrapProhibit", "ProhibitGroup", "半角英単語の折り返し禁止(&N)",
                1),
        CHECK("InWordWrapLineProhibitCheck", "InWordWrapLineProhibit", "ProhibitGroup",
              "折り返し位置を越えない(&K)", 0),
        CHECK_B("InWordWrapLineProhibit_TabCheck", "InWordWrapLineProhibit_Tab", "ProhibitGroup",
                "タブ幅は折り返し位置を越えない(&M)", 0),
    };
    return rows;
}

#undef CHECK
#undef CHECK_B
#undef COLOR
#undef COLOR_L
#undef UPDOWN
#undef UPDOWN_B
#undef INCDEC
#undef RADIO
#undef COMBO

// A linear search by the control's object name. The pointer refers to the static table and stays
// valid; an unknown name gives null.
const TOptionControlRow* OptionControlRow(const QString& Name) {
    for (const TOptionControlRow& r : OptionControlRows())
        if (Name == QLatin1String(r.Name)) return &r;
    return nullptr;
}

// Takes one kind suffix off the end of a row's name, and the names of the label and edit field are
// built on the rest. "PageLineUpDown" gives "PageLine".
QString OptionRowBase(const TOptionControlRow& Row) {
    QString n = QString::fromLatin1(Row.Name);
    // Just one suffix goes, and only at the end: "CtrlKeyUpDownCheck" becomes "CtrlKeyUpDown" and
    // is not shortened again. A name without a known suffix comes back whole.
    for (const char* suffix : {"UpDown", "IncDec", "ComboBox", "RadioGroup", "Check", "ColBtn"})
        if (n.endsWith(QLatin1String(suffix))) return n.chopped(int(std::strlen(suffix)));
    return n;
}

// The name for the line edit inside a spin box: "LineLengthIncDec" gives "LineLengthEdit".
QString OptionRowEdit(const TOptionControlRow& Row) {
    return OptionRowBase(Row) + QStringLiteral("Edit");
}

// A row can give its label's name itself where the derived one differs. The active-sign thickness
// does so, because its label is spelled "ThickNess" and object names are compared with case.
// SetControlValue finds the control of a clicked label through this same function.
QString OptionRowLabel(const TOptionControlRow& Row) {
    return Row.Label ? QString::fromLatin1(Row.Label) : OptionRowBase(Row) + QStringLiteral("StaticText");
}

// Pages in tab order. A null Parent makes a tab of the main control, otherwise Parent names the
// inner tab control. The page that holds an inner control has to come before its sub-pages,
// because BuildPages looks that page up by name when it meets the first of them.
const std::vector<TOptionPlaceRow>& OptionPageRows() {
    static const std::vector<TOptionPlaceRow> rows{
        {"TabSheet_Set", nullptr, "設定"},
        {"TabSheet_Apply", nullptr, "適用"},
        {"TabSheet_ScrollBar", nullptr, "スクロールバー"},
        {"TabSheet_Window", nullptr, " ウィンドウ "},
        {"TabSheet_Show", nullptr, "表示"},
        {"TabSheet_Font", nullptr, "文字"},
        {"TabSheet_Color", nullptr, "色分け"},
        {"TabSheet_File", nullptr, "ファイル"},
        {"TabSheet_Edit", nullptr, "編集"},
        {"TabSheet_Cursor", nullptr, "カーソル"},
        {"TabSheet_Prohibit", nullptr, "禁則処理"},
        {"TabSheet_Window1", "PageControl_Window", "ウィンドウ-1"},
        {"TabSheet_Window2", "PageControl_Window", "ウィンドウ-2"},
        {"TabSheet_Window3", "PageControl_Window", "ウィンドウ-3"},
        {"TabSheet_Show1", "PageControl_Show", "表示-1"},
        {"TabSheet_Show2", "PageControl_Show", "表示-2"},
        {"TabSheet_Show3", "PageControl_Show", "表示-3"},
        {"TabSheet_Font1", "PageControl_Font", "設定"},
        {"TabSheet_Font2", "PageControl_Font", "表示例"},
        {"TabSheet_Edit1", "PageControl_Edit", "編集-1"},
        {"TabSheet_Edit2", "PageControl_Edit", "編集-2"},
        {"TabSheet_Cursor1", "PageControl_Cursor", "カーソル-1"},
        {"TabSheet_Cursor2", "PageControl_Cursor", "カーソル-2"},
    };
    return rows;
}

// Groups with the page or group that contains them. An outer group has to come before its inner
// ones, since BuildPages puts each into a box that must already exist. The order also decides the
// column, as groups of one parent alternate between left and right.
const std::vector<TOptionPlaceRow>& OptionGroupRows() {
    static const std::vector<TOptionPlaceRow> rows{
        {"VScaleGroup", "TabSheet_Window1", " 行番号 "},
        {"VScaleColGroup", "VScaleGroup", " 色 "},
        {"VScaleLineGroup", "VScaleGroup", " 罫線 "},
        {"HScaleGroup", "TabSheet_Window2", " ルーラー "},
        {"HScaleColGroup", "HScaleGroup", " 色 "},
        {"CornerGroup", "HScaleGroup", " コーナー "},
        {"ScaleBorderGroup", "HScaleGroup", " 行番号、ルーラー境界線 "},
        {"TextWindowColGroup", "HScaleGroup", " テキストウィンドウ "},
        {"SymbolGroup", "TabSheet_Show1", " 記号 "},
        {"LineGroup", "TabSheet_Show1", " ライン "},
        {"WordWrapGroup", "TabSheet_Show1", " ワードラップ（折り返し） "},
        {"CursorLineGroup", "TabSheet_Show2", " カーソル線 "},
        {"LineCursorColorGroup", "CursorLineGroup", " ｶｰｿﾙ線色 "},
        {"HorzLineCursorGroup", "CursorLineGroup", " 水平カーソル"},
        {"ActiveSignGroup", "TabSheet_Show2", "アクティブな分割ウィンドウの印"},
        {"RuledLineGroup", "TabSheet_Show3", " 罫線 "},
        {"UseFontGroup", "TabSheet_Font1", " フォント "},
        {"UseFontSpaceGroup", "TabSheet_Font1", " 文字間隔 "},
        {"UseCharPosGroup", "TabSheet_Font1", " 文字位置 "},
        {"SpaceTabChangeGroup", "TabSheet_File", " スペースとタブの変換(&R) "},
        {"FileLineNumGroup", "TabSheet_File", " ファイル構成 "},
        {"FileSizeGroup", "TabSheet_File", " ファイルサイズ : MB "},
        {"ProhibitGroup", "TabSheet_Prohibit", " 禁則処理 "},
        {"AccentAddGroup", "TabSheet_Color", " 追加強調文字 "},
    };
    return rows;
}

// Finds the help number from the names of the active page and sub-page. "TabSheet_Window" with
// "TabSheet_Window2" gives 50004000 + 2 * 100 = 50004200.
int32_t OptionHelpContext(const QString& PageName, const QString& SubPageName) {
    static const QHash<QString, int32_t> pages{
        {QStringLiteral("TabSheet_Set"), 50002100},       {QStringLiteral("TabSheet_Apply"), 50002200},
        {QStringLiteral("TabSheet_ScrollBar"), 50003000}, {QStringLiteral("TabSheet_Window"), 50004000},
        {QStringLiteral("TabSheet_Show"), 50005000},      {QStringLiteral("TabSheet_Font"), 50006000},
        {QStringLiteral("TabSheet_Color"), 50007000},     {QStringLiteral("TabSheet_File"), 50008000},
        {QStringLiteral("TabSheet_Edit"), 50009000},      {QStringLiteral("TabSheet_Cursor"), 50010000},
        {QStringLiteral("TabSheet_Prohibit"), 50011000},
    };
    const auto it = pages.find(PageName);
    // A page outside the table gets the number of the first page.
    if (it == pages.end()) return 50002100;
    // A sub-page adds its number times 100 (ウィンドウ-1 50004100).
    if (!SubPageName.isEmpty() && SubPageName.startsWith(PageName)) {
        bool ok = false;
        // What follows the page's name has to be a whole number from 1 to 9. Anything else falls
        // through to the number of the page alone.
        const int32_t n = SubPageName.mid(PageName.size()).toInt(&ok);
        if (ok && n >= 1 && n <= 9) return *it + n * 100;
    }
    return *it;
}

// Finds the place of the reset pop-up in screen coordinates: below the control, else above it,
// else beside it. MoveDialogLeft stays -1 unless the dialog itself has to move aside; then it is
// the new left edge, and the caller does the move. With ForDialog the control is the whole dialog
// and GivenY, the height of the click, is the first choice for y.
QPoint PopupOptionPos(const QRect& Control, const QSize& Popup, const QRect& Work, bool ForDialog, int GivenY,
                      int& MoveDialogLeft) {
    MoveDialogLeft = -1;
    // The edges are summed by hand because QRect::right() and bottom() give the last pixel inside,
    // one less than needed for these comparisons.
    const int right = Work.x() + Work.width(), bottom = Work.y() + Work.height();
    int x = Control.x() + (Control.width() - Popup.width()) / 2;
    int y = ForDialog ? GivenY : Control.y() + Control.height() + 12;
    // Past the right edge the pop-up is pushed back to end at the edge; for the whole dialog it
    // goes to the dialog's left side instead.
    if (x + Popup.width() > right) x = ForDialog ? Control.x() - Popup.width() : right - Popup.width();
    // The flip above undoes the offset from below. For a control at y 700, 20 high, with a pop-up
    // 150 high and the work area ending at 800: y is 732, 732 + 150 passes 800, so y becomes 732 -
    // 20 - 150 - 10 = 552.
    if (y + Popup.height() > bottom)
        y = ForDialog ? Control.y() - Popup.height() : y - Control.height() - Popup.height() - 10;
    // A negative y means there is room neither below nor above. The pop-up then goes to the left
    // of the control, overlapping it by 5 pixels, and if that leaves the screen, to its right.
    if (y < 0) {
        x = Control.x() - Popup.width() + 5;
        if (x < 0) {
            x = Control.x() + Control.width();
            if (x + Popup.width() > right) {
                // Neither side has room either: the pop-up takes the left screen edge, and the
                // dialog is asked to start 5 pixels after the pop-up's width.
                MoveDialogLeft = Popup.width() + 5;
                x = 0;
            }
        }
        // Beside the control the pop-up is centred on its height, then kept between the top of the
        // screen and the bottom of the work area.
        y = Control.y() + (Control.height() - Popup.height()) / 2;
        if (y < 0)
            y = 0;
        else if (y + Popup.height() > bottom)
            y = bottom - Popup.height();
    }
    return {x, y};
}

// Centres the colour picker 10 pixels below its button, in screen coordinates. For a button at
// 100,500 of 40 x 20 and a picker of 200 x 300 in a work area of 1000 x 800, x is 100 + 20 - 100 =
// 20; y would be 530, but 530 + 300 passes 800, so it flips to 500 - 300 - 10 = 190.
QPoint ColorPickerPos(const QRect& Button, const QSize& Picker, const QRect& Work) {
    const int right = Work.x() + Work.width(), bottom = Work.y() + Work.height();
    int x = Button.x() + Button.width() / 2 - Picker.width() / 2;
    if (x + Picker.width() > right)
        x = right - Picker.width();
    else if (x < Work.x())
        x = Work.x();
    int y = Button.y() + Button.height() + 10;
    if (y + Picker.height() > bottom) y = Button.y() - Picker.height() - 10;
    return {x, y};
}

// The list size, in thousands of characters, that goes with a line length: three times the line,
// divided by 1000. The clamp repeats the limits of the StrMassLengthIncDec row, so the result can
// be put into that spin box unchanged; if the row's limits change, change these too.
int32_t StrMassLengthFor(int64_t LineLength) {
    const int64_t need = Get1div1000(3 * LineLength);
    return int32_t(std::clamp<int64_t>(need, 1, 20480));
}

TOptionColorBtn::TOptionColorBtn(QWidget* Parent) : QPushButton(Parent) {}

// Stores the colour and asks for a repaint. No signal is sent and no option value is written, so
// code can recolour a button without raising Setting, and a caller that wants the colour kept has
// to store it itself.
void TOptionColorBtn::SetBtnFaceColor(uint32_t Color) {
    color_ = Color;
    update();
}

// Turns a stored colour into one to paint with. A zero top byte means plain 0x00BBGGRR: the
// table's 33023 is 0x0080FF, so red 255, green 128, blue 0, an orange.
QColor TOptionColorBtn::ScreenColor(uint32_t Color, const QPalette& Palette) {
    if ((Color & 0xFF000000u) == 0)
        return QColor(int(Color & 0xFF), int((Color >> 8) & 0xFF), int((Color >> 16) & 0xFF));
    // With a non-zero top byte only the low byte counts. The colour comes from the palette at
    // painting time and so follows a change of theme, while the stored value stays the same. An
    // index without a case shows the window colour.
    switch (Color & 0xFF) {
    case 5:
        return Palette.color(QPalette::Base);
    case 8:
        return Palette.color(QPalette::Text);
    case 13:
        return Palette.color(QPalette::Highlight);
    case 14:
        return Palette.color(QPalette::HighlightedText);
    case 15:
        return Palette.color(QPalette::Button);
    case 16:
        return Palette.color(QPalette::Dark);
    case 18:
        return Palette.color(QPalette::ButtonText);
    default:
        return Palette.color(QPalette::Window);
    }
}

// The normal button is painted first and the colour laid over its middle. The inset leaves the
// frame visible, so pressing and focus can still be seen: a button of 40 x 20 shows a patch of 30
// x 12.
void TOptionColorBtn::paintEvent(QPaintEvent* Event) {
    QPushButton::paintEvent(Event);
    QPainter p(this);
    p.fillRect(rect().adjusted(5, 4, -5, -4), ScreenColor(color_, palette()));
}

// ---------------------------------------------------------------- the dialog's pages

namespace {

// The cursor-line preview: the panel's text, over which the cursor lines are drawn with a two-colour
// pattern (repainted whole, so switching the pattern needs no erasing).
class TLineCursorPanel : public QWidget {
  public:
    TLineCursorPanel(TOptionForm* Form, QWidget* Parent) : QWidget(Parent), form_(Form) {
        setObjectName(QStringLiteral("LineCursorPanel"));
        // DrawCursorLine places its lines from this size, centred on the text, so the panel keeps
        // it in any layout.
        setFixedSize(96, 48);
        setAutoFillBackground(true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        p.setPen(palette().color(QPalette::Text));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("ｶｰｿﾙ線"));
        // The lines come last so that they lie over the text. The font height goes along because
        // the horizontal lines sit just above and just below the letters.
        form_->DrawCursorLine(p, size(), fontMetrics().height());
    }

  private:
    // Borrowed, not owned. The panel is a descendant of the form and goes with it.
    TOptionForm* form_;
};

// Splits a row's item string; a null pointer gives an empty list.
QStringList ItemsOf(const char* Items) {
    return Items ? QString::fromUtf8(Items).split(u'|') : QStringList();
}

} // namespace

// Searches the whole widget tree by object name and gives null when nothing matches. Since the
// name is the sole link between a table row and its control, it has to be unique within the
// dialog.
QWidget* TOptionForm::OptionWidget(const QString& Name) const {
    return findChild<QWidget*>(Name);
}

// Makes Widget answer the right button. Target is what a reset will act on, and it may be another
// widget: the editor inside a spin box points to the spin box, a radio button to its group.
// Caption becomes the title of the pop-up. Registering a widget again replaces its entry.
void TOptionForm::RegisterPlace(QWidget* Widget, QWidget* Target, const QString& Caption) {
    Places.insert(Widget, {Target, Caption});
    Widget->installEventFilter(this);
    // With this policy Qt delivers the right button as ordinary press and release events, which
    // eventFilter relies on, and line edits do not open their own context menu.
    Widget->setContextMenuPolicy(Qt::PreventContextMenu);
}

// Creates the widgets in a fixed sequence: pages, groups, table controls, special controls, and
// last the form's own registration. Each stage looks up by name what an earlier one made, so the
// stages cannot change places.
void TOptionForm::BuildPages(QVBoxLayout* Layout) {
    OptionPageControl = new QTabWidget(this);
    OptionPageControl->setObjectName(QStringLiteral("OptionPageControl"));
    Layout->addWidget(OptionPageControl);
    // Every page and group has two columns; groups alternate between them, single controls take the first.
    struct TBox {
        QWidget* W;
        QVBoxLayout* Col[2];
        // The column for the next group, switching between 0 and 1.
        int Next = 0;
        // The line that a Beside control joins; null as long as the box has none.
        QHBoxLayout* Line = nullptr;
    };
    // Boxes by the object name of their page or group, which is what the Parent column of the
    // tables holds. The hash is needed only during building.
    QHash<QString, TBox> boxes;
    // Gives a widget its two columns and files it under its object name, so the name has to be set
    // before the call.
    auto makeBox = [&](QWidget* W) {
        auto* h = new QHBoxLayout(W);
        TBox b{W, {new QVBoxLayout, new QVBoxLayout}};
        h->addLayout(b.Col[0]);
        h->addLayout(b.Col[1]);
        boxes.insert(W->objectName(), b);
    };
    for (const TOptionPlaceRow& r : OptionPageRows()) {
        // Made without a parent, because addTab takes over the ownership.
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(r.Name));
        const QString caption = QString::fromUtf8(r.Caption);
        QTabWidget* control = OptionPageControl;
        if (r.Parent) {
            control = findChild<QTabWidget*>(QString::fromLatin1(r.Parent));
            // The first sub-page creates the inner tab control; the following ones find it by
            // name.
            if (!control) {
                // The inner page control sits on the page whose name its own name continues.
                const QString owner = QStringLiteral("TabSheet_") + QString::fromLatin1(r.Parent).mid(12);
                // The owner's name comes from cutting "PageControl_", 12 characters, off the
                // parent's name: "PageControl_Window" leads to "TabSheet_Window". That page got no
                // box, so its layout is still free for the inner control.
                QWidget* ownerPage = OptionPageControl->findChild<QWidget*>(owner);
                control = new QTabWidget(ownerPage);
                control->setObjectName(QString::fromLatin1(r.Parent));
                (new QVBoxLayout(ownerPage))->addWidget(control);
            }
        }
        control->addTab(page, caption);
        // The reverse of the name rule above: 9 characters, "TabSheet_", are cut off, and the page
        // has sub-pages if a row names the resulting control as its parent.
        const QString inner = QStringLiteral("PageControl_") + QString::fromLatin1(r.Name).mid(9);
        const bool hasSubPages =
            !r.Parent &&
            std::any_of(OptionPageRows().begin(), OptionPageRows().end(), [&](const TOptionPlaceRow& p) {
                return p.Parent && inner == QLatin1String(p.Parent);
            });
        // A widget can have just one layout. A page with sub-pages needs it for the inner tab
        // control and therefore gets no columns.
        if (!hasSubPages) makeBox(page);
        // The page is its own target, so a right click on its empty area offers a reset of
        // everything on it.
        RegisterPlace(page, page,
                      QStringLiteral("[") + caption.trimmed() + QStringLiteral("]") +
                          QStringLiteral(" ﾍﾟｰｼﾞ"));
    }
    // Operator [] would create an empty box for an unknown name, and using that would follow null
    // pointers. The Parent names in the tables must therefore be exact.
    auto boxOf = [&](const char* Name) -> TBox& { return boxes[QString::fromLatin1(Name)]; };
    for (const TOptionPlaceRow& r : OptionGroupRows()) {
        // This reference points into the hash. The makeBox call below inserts another entry and
        // can move the stored ones, so parent must not be used after it.
        TBox& parent = boxOf(r.Parent);
        auto* group = new QGroupBox(QString::fromUtf8(r.Caption), parent.W);
        group->setObjectName(QString::fromLatin1(r.Name));
        parent.Col[parent.Next]->addWidget(group);
        // For the four groups inside HScaleGroup this gives left, right, left, right.
        parent.Next = 1 - parent.Next;
        parent.Line = nullptr;
        makeBox(group);
        RegisterPlace(group, group, group->title().trimmed());
    }
    // Controls go on lines of the first column of their box.
    auto lineOf = [&](TBox& B, bool Beside) {
        // Beside is a wish: without a line to join, the control opens one. Lines go into the left
        // column, below any groups already placed there.
        if (!Beside || !B.Line) {
            B.Line = new QHBoxLayout;
            B.Line->setAlignment(Qt::AlignLeft);
            B.Col[0]->addLayout(B.Line);
        }
        return B.Line;
    };
    for (const TOptionControlRow& r : OptionControlRows()) {
        TBox& box = boxOf(r.Parent);
        const QString name = QString::fromLatin1(r.Name), caption = QString::fromUtf8(r.Caption);
        QHBoxLayout* line = lineOf(box, r.Beside);
        switch (r.Kind) {
        case ockCheck: {
            auto* c = new QCheckBox(caption, box.W);
            c->setObjectName(name);
            line->addWidget(c);
            // clicked comes from the user and not from setChecked, which is why SetCheckBoxA can
            // fill the box without raising Setting. With toggled, each reset would count as input.
            connect(c, &QCheckBox::clicked, this, [this, &r] { TakeControl(r); });
            RegisterPlace(c, c, caption);
            break;
        }
        case ockUpDown:
        case ockIncDec: {
            auto* label = new QLabel(caption, box.W);
            label->setObjectName(OptionRowLabel(r));
            auto* s = new QSpinBox(box.W);
            s->setObjectName(name);
            // The range has to come before the value. A new spin box goes from 0 to 99 and would
            // cut an initial 524288 down to 99.
            s->setRange(r.Min, r.Max);
            s->setValue(r.Initial);
            if (r.Kind == ockIncDec) s->setGroupSeparatorShown(true);
            // Mouse events over the number reach the inner line edit and not the spin box, so the
            // editor is registered too, with the spin box as its target.
            if (auto* e = s->findChild<QLineEdit*>()) {
                e->setObjectName(OptionRowEdit(r));
                RegisterPlace(e, s, caption);
            }
            // The buddy makes the label's "&" key move the focus to the number.
            label->setBuddy(s);
            line->addWidget(label);
            line->addWidget(s);
            if (name == QLatin1String("StrMassLengthIncDec"))
                line->addWidget(new QLabel(QStringLiteral("K"), box.W));
            // Connected after the initial value was set, so building the page writes nothing to
            // Temp. Capturing r by reference is allowed because the row lives in the static table.
            connect(s, &QSpinBox::valueChanged, this, [this, &r] { TakeControl(r); });
            // Rules between two numbers are checked when the field is left and not at each
            // keystroke, as a half-typed number would often break them.
            connect(s, &QSpinBox::editingFinished, this, [this, name] { NumberEditExit(name); });
            // The label is its own target; SetControlValue later finds the number that belongs to
            // it by name.
            RegisterPlace(label, label, caption);
            RegisterPlace(s, s, caption);
            break;
        }
        case ockColor: {
            auto* b = new TOptionColorBtn(box.W);
            b->setObjectName(name);
            b->setFixedSize(40, 20);
            b->setToolTip(caption);
            b->SetBtnFaceColor(TColor(r.Initial));
            line->addWidget(b);
            // A colour does not go through TakeControl, whose colour case is empty: SetColorBtn
            // opens the picker and stores the result.
            connect(b, &QPushButton::clicked, this, [this, b, &r] { SetColorBtn(b, r); });
            RegisterPlace(b, b, caption);
            break;
        }
        case ockRadioGroup: {
            auto* g = new QGroupBox(caption, box.W);
            g->setObjectName(name);
            auto* v = new QVBoxLayout(g);
            auto* buttons = new QButtonGroup(g);
            int i = 0;
            for (const QString& item : ItemsOf(r.Items)) {
                auto* rb = new QRadioButton(item, g);
                // The index is part of the object name, for example "HScrollBarRadioGroup2".
                // RadioIndex reads it back from there and SetRadioIndex searches by it, so the
                // form of the name has to stay the same in all three places.
                rb->setObjectName(name + QString::number(i));
                buttons->addButton(rb, i++);
                v->addWidget(rb);
                // A right click on one choice resets the whole group.
                RegisterPlace(rb, g, caption.trimmed());
            }
            line->addWidget(g);
            connect(buttons, &QButtonGroup::idClicked, this, [this, &r] { TakeControl(r); });
            RegisterPlace(g, g, caption.trimmed());
            break;
        }
        case ockComboBox: {
            auto* label = new QLabel(caption, box.W);
            label->setObjectName(OptionRowLabel(r));
            auto* c = new QComboBox(box.W);
            c->setObjectName(name);
            c->addItems(ItemsOf(r.Items));
            // Set before the signal is connected, since currentIndexChanged also fires for changes
            // made by code.
            c->setCurrentIndex(r.Initial);
            label->setBuddy(c);
            line->addWidget(label);
            line->addWidget(c);
            connect(c, &QComboBox::currentIndexChanged, this, [this, &r] { TakeControl(r); });
            RegisterPlace(label, label, caption);
            RegisterPlace(c, c, caption);
            break;
        }
        }
    }
    // Runs after the table so that a special control can join the last line of a group, as the "K"
    // beside the range size does. The lambdas lend it lineOf and boxOf, which live only during
    // this call.
    BuildSpecialControls([&](const char* Parent, bool Beside) { return lineOf(boxOf(Parent), Beside); },
                         [&](const char* Parent) { return boxOf(Parent).W; });
    // Registered on the form itself: a right click on the dialog's own background stands for all
    // options.
    RegisterPlace(this, this, QStringLiteral("すべてのオプション"));
}

void TOptionForm::BuildSpecialControls(const std::function<QHBoxLayout*(const char*, bool)>& LineOf,
                                       const std::function<QWidget*(const char*)>& BoxOf) {
    // Creates a label that is its own reset target. Its object name matters, because
    // SetControlValue chooses by that name what the label stands for.
    auto label = [&](const char* Parent, const char* Name, const QString& Caption, bool Beside) {
        auto* l = new QLabel(Caption, BoxOf(Parent));
        l->setObjectName(QString::fromLatin1(Name));
        LineOf(Parent, Beside)->addWidget(l);
        RegisterPlace(l, l, Caption);
        return l;
    };
    // Buttons made here are not registered: they start an action and hold no value to reset.
    auto button = [&](const char* Parent, const char* Name, const QString& Caption, bool Beside) {
        auto* b = new QPushButton(Caption, BoxOf(Parent));
        b->setObjectName(QString::fromLatin1(Name));
        LineOf(Parent, Beside)->addWidget(b);
        return b;
    };
    // 設定: the option-set list
    BuildSetPage(LineOf, BoxOf);
    // 適用: the apply range and its conditions
    BuildApplyPage(LineOf, BoxOf);
    // ウィンドウ-3
    connect(button("TabSheet_Window3", "SetWindowNameBtn", QStringLiteral("ウィンドウ名の設定(&N)"), false),
            &QPushButton::clicked, this, [this] { SetWindowNameBtnClick(); });
    // 表示-1: the window-width wrap length
    label("WordWrapGroup", "WordWrapLength_WinLabel", QString(), false);
    // 表示-2: the preview and its switch
    {
        QHBoxLayout* line = LineOf("LineCursorColorGroup", false);
        auto* panel = new TLineCursorPanel(this, BoxOf("LineCursorColorGroup"));
        line->addWidget(panel);
        LineCursorPanel = panel;
        connect(button("LineCursorColorGroup", "ChangeCursorColorBtn", QStringLiteral("A"), true),
                &QPushButton::clicked, this, [this] { ChangeCursorColorBtnClick(); });
    }
    // 文字: font name and size
    {
        QLabel* l = label("UseFontGroup", "FontNameStaticText", QStringLiteral("フォント名(&F) :"), false);
        auto* c = new QComboBox(BoxOf("UseFontGroup"));
        c->setObjectName(QStringLiteral("FontNameComboBox"));
        c->setEditable(true);
        c->setMinimumWidth(180);
        l->setBuddy(c);
        LineOf("UseFontGroup", true)->addWidget(c);
        // The box and its line edit both point to the label. A reset from any of the three
        // therefore takes the same branch of SetControlValue, which compares label names.
        RegisterPlace(c, l, l->text());
        RegisterPlace(c->lineEdit(), l, l->text());
        FontNameComboBox = c;
        // This signal also fires when code fills the box, so Setting has to be asked; otherwise
        // showing the initial font would overwrite the chosen one in Temp.
        connect(c, &QComboBox::currentTextChanged, this, [this](const QString& T) {
            if (!Setting) Temp.FontName = T;
        });
        connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this] { FontNameComboBoxExit(); });
        connect(button("UseFontGroup", "FontNameListEditBtn", QStringLiteral("..."), true),
                &QPushButton::clicked, this, [this] { ListEditBtnClick(44); });
        connect(button("UseFontGroup", "FontNameRefBtn", QStringLiteral("選択(&Y)"), true),
                &QPushButton::clicked, this, [this] { FontNameRefBtnClick(); });
        auto* panel = new QWidget(BoxOf("UseFontGroup"));
        panel->setObjectName(QStringLiteral("FontNamePanel"));
        auto* h = new QHBoxLayout(panel);
        // These two labels are more than display: TakeAllControls reads the pitch and the
        // character set back from their texts.
        ProportionalLabel = new QLabel(QStringLiteral("固定幅文字"), panel);
        ProportionalLabel->setObjectName(QStringLiteral("ProportionalLabel"));
        CharSetLabel = new QLabel(QStringLiteral("デフォルト"), panel);
        CharSetLabel->setObjectName(QStringLiteral("CharSetLabel"));
        h->addWidget(ProportionalLabel);
        h->addWidget(CharSetLabel);
        LineOf("UseFontGroup", false)->addWidget(panel);
        QLabel* sl = label("UseFontGroup", "FontSizeStaticText", QStringLiteral("サイズ(&S) :"), false);
        auto* s = new QComboBox(BoxOf("UseFontGroup"));
        s->setObjectName(QStringLiteral("FontSizeComboBox"));
        s->setEditable(true);
        // The list offers 5 to 30 in steps of one, then 32, 36, 48 and 72. The box is editable, so
        // other sizes can be typed.
        for (int i = 5; i <= 30; ++i)
            s->addItem(QString::number(i));
        for (int i : {32, 36, 48, 72})
            s->addItem(QString::number(i));
        s->setCurrentText(QStringLiteral("12"));
        sl->setBuddy(s);
        LineOf("UseFontGroup", true)->addWidget(s);
        RegisterPlace(s, sl, sl->text());
        RegisterPlace(s->lineEdit(), sl, sl->text());
        FontSizeComboBox = s;
        // While the text is not a number, for example empty during typing, Temp keeps the last
        // valid size. FontSizeComboBoxExit deals with a bad text when the field is left.
        connect(s, &QComboBox::currentTextChanged, this, [this](const QString& T) {
            bool ok = false;
            const int v = T.toInt(&ok);
            if (!Setting && ok) Temp.SetInt("FontSize", v);
        });
        connect(s->lineEdit(), &QLineEdit::editingFinished, this, [this] { FontSizeComboBoxExit(); });
    }
    // 文字: the sample page
    connect(button("TabSheet_Font2", "ShowExampleBtn", QStringLiteral("設定を反映(&J)"), false),
            &QPushButton::clicked, this, [this] { ShowExampleBtnClick(); });
    ExampleEditor = new TEditors(BoxOf("TabSheet_Font2"));
    ExampleEditor->setObjectName(QStringLiteral("ExampleEditor"));
    ExampleEditor->setMinimumSize(360, 240);
    LineOf("TabSheet_Font2", false)->addWidget(ExampleEditor, 1);
    // Coming to the font page refreshes the sample, so it does not show settings from before a
    // change on another page.
    connect(OptionPageControl, &QTabWidget::currentChanged, this, [this] {
        if (ActivePageName() == QLatin1String("TabSheet_Font")) TabSheet_FontShow();
    });
    // 色分け: the colour list with its row's controls, and the groups' buttons
    BuildColorPage(BoxOf("TabSheet_Color"));
    {
        QHBoxLayout* line = LineOf("AccentAddGroup", true);
        line->addWidget(new QLabel(QStringLiteral("K"), BoxOf("AccentAddGroup")));
        BuildAccentGroupButtons(LineOf("AccentAddGroup", false));
    }
    // ファイル: space and tab conversion
    {
        QWidget* g = BoxOf("SpaceTabChangeGroup");
        int i = 0;
        // The order of the names is the stored value 0, 1, 2. TakeAllControls and
        // SetSpaceTabChange hold the same list, and the three have to agree.
        for (const char* n : {"DoNotChangeRadio", "SpaceToTabRadio", "TabToSpaceRadio"}) {
            static const char* const captions[] = {"変換しない", "スペースをタブに変換する",
                                                   "タブをスペースに変換する"};
            auto* rb = new QRadioButton(QString::fromUtf8(captions[i]), g);
            rb->setObjectName(QString::fromLatin1(n));
            rb->setAutoExclusive(true);
            LineOf("SpaceTabChangeGroup", false)->addWidget(rb);
            RegisterPlace(rb, g, QStringLiteral(" スペースとタブの変換(&R) ").trimmed());
            // The index is captured by value because i goes on counting after the connection is
            // made.
            connect(rb, &QRadioButton::clicked, this, [this, i] { SpaceTabChangeRadioClick(i); });
            ++i;
        }
        for (const char* n : {"LineTopCheck", "LineOtherCheck"}) {
            // The fifth letter tells the two names apart: "LineTopCheck" has T there,
            // "LineOtherCheck" has O.
            const bool top = n[4] == 'T';
            auto* c = new QCheckBox(top ? QStringLiteral("行頭(&F)") : QStringLiteral("文中(&C)"), g);
            c->setObjectName(QString::fromLatin1(n));
            // The first box opens a line and the second joins it.
            LineOf("SpaceTabChangeGroup", !top)->addWidget(c);
            RegisterPlace(c, c, c->text());
            connect(c, &QCheckBox::clicked, this, [this, top] { LineTopOtherCheckClick(top); });
        }
    }
    // カーソル-2: tab stops
    {
        QLabel* l = label("TabSheet_Cursor2", "TabStopStaticText", QStringLiteral("タブ位置(&T) :"), false);
        auto* c = new QComboBox(BoxOf("TabSheet_Cursor2"));
        c->setObjectName(QStringLiteral("TabStopComboBox"));
        c->setEditable(true);
        c->setMinimumWidth(160);
        l->setBuddy(c);
        LineOf("TabSheet_Cursor2", true)->addWidget(c);
        // As with the font name, the box and its editor point to the label, so that a reset goes
        // through the label's branch.
        RegisterPlace(c, l, l->text());
        RegisterPlace(c->lineEdit(), l, l->text());
        TabStopComboBox = c;
        connect(c, &QComboBox::currentTextChanged, this, [this](const QString& T) {
            if (!Setting) Temp.TabString = T;
        });
        connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this] { TabStopComboBoxExit(); });
        connect(button("TabSheet_Cursor2", "TabStopListEditBtn", QStringLiteral("..."), true),
                &QPushButton::clicked, this, [this] { ListEditBtnClick(45); });
    }
    BuildProhibitPage(LineOf, BoxOf);
}

// ---------------------------------------------------------------- take and reset

namespace {

// True for the left button without Shift, Ctrl or Alt. Other modifiers, such as the keypad flag,
// do not count.
bool IsPlainLeft(Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    return Button == Qt::LeftButton && !(Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

// Sees the events of the registered widgets before they do. It sends a right click to the pop-up,
// swallows clicks with modifier keys and lets everything else go on to the base class. Returning
// true ends the event there, so the widget never receives it.
bool TOptionForm::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type t = Event->type();
    // The key handler decides: only a key it reports as handled is kept from the list, so normal
    // movement with other keys still works.
    if (t == QEvent::KeyPress && Watched == FontsCheckListBox &&
        FontsCheckListBoxKeyDown(static_cast<QKeyEvent*>(Event)->key()))
        return true;
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
        return TDlgForm::eventFilter(Watched, Event);
    // Filters can also sit on objects that are no widgets, so the type is checked before the cast.
    // Such an object ends at the "not found" exit below.
    auto* w = static_cast<QWidget*>(Watched->isWidgetType() ? Watched : nullptr);
    const auto it = w ? Places.constFind(w) : Places.constEnd();
    if (it == Places.constEnd()) return TDlgForm::eventFilter(Watched, Event);
    auto* m = static_cast<QMouseEvent*>(Event);
    if (m->button() == Qt::RightButton) {
        // The right button belongs to the reset pop-up alone: its press is kept so that the release
        // comes here too.
        if (t == QEvent::MouseButtonRelease)
            ControlMouseUp(it->Target, m->button(), it->Caption, m->globalPosition().toPoint(),
                           m->modifiers());
        return true;
    }
    if (t == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton &&
        !IsPlainLeft(m->button(), m->modifiers())) {
        // A click with Shift, Ctrl or Alt changes no option.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // The press already made the button look pushed. Swallowing the release prevents the
            // click, and setDown(false) brings back the raised look without sending one.
            b->setDown(false);
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

// Copies one control into Temp after the user changed it. During a fill by code it returns at
// once. Colours are the exception, since SetColorBtn has stored them.
void TOptionForm::TakeControl(const TOptionControlRow& Row) {
    if (Setting) return;
    ReportErrors("OptionF", Row.Name, this, [&] {
        QWidget* w = OptionWidget(QString::fromLatin1(Row.Name));
        switch (Row.Kind) {
        case ockCheck:
            Temp.SetBool(Row.Key, static_cast<QCheckBox*>(w)->isChecked());
            break;
        case ockUpDown:
        case ockIncDec:
            SetEditTempValue(static_cast<QSpinBox*>(w), Row.Key);
            break;
        case ockColor:
            break;
        case ockRadioGroup: {
            const int v = RadioIndex(w);
            // RadioIndex gives -1 when no button is checked; the old value then stays.
            if (v >= 0) Temp.SetInt(Row.Key, v);
            break;
        }
        case ockComboBox: {
            const int v = static_cast<QComboBox*>(w)->currentIndex();
            if (v >= 0) Temp.SetInt(Row.Key, v);
            break;
        }
        }
        // Runs after Temp is up to date, because the follow-up reads the new value from Temp and
        // not from the control.
        ControlTaken(QString::fromLatin1(Row.Name));
    });
}

// Copies what all controls show into Temp. This is needed because a reset changes only the
// controls: with Setting raised, their signals leave Temp alone. The labels of the font and the
// two prohibition lists are read here too, as no table row covers them.
void TOptionForm::TakeAllControls() {
    // Lowered and not raised here: SetCurSpaceTabChangePos below returns at once while Setting is
    // on, and the tab positions would be lost. The former state comes back at the end.
    const bool was = std::exchange(Setting, false);
    for (const TOptionControlRow& r : OptionControlRows()) {
        QWidget* w = OptionWidget(QString::fromLatin1(r.Name));
        if (!w) continue;
        switch (r.Kind) {
        case ockCheck:
            Temp.SetBool(r.Key, static_cast<QCheckBox*>(w)->isChecked());
            break;
        case ockUpDown:
        case ockIncDec:
            Temp.SetInt(r.Key, static_cast<QSpinBox*>(w)->value());
            break;
        case ockColor:
            // The button itself holds the colour, in its stored form with any palette mark intact,
            // and not the colour seen on the screen.
            Temp.SetColor(r.Key, static_cast<TOptionColorBtn*>(w)->BtnFaceColor());
            break;
        case ockRadioGroup:
            if (const int v = RadioIndex(w); v >= 0) Temp.SetInt(r.Key, v);
            break;
        case ockComboBox:
            if (const int v = static_cast<QComboBox*>(w)->currentIndex(); v >= 0) Temp.SetInt(r.Key, v);
            break;
        }
    }
    for (int i = 0; i < 3; ++i) {
        static const char* const names[] = {"DoNotChangeRadio", "SpaceToTabRadio", "TabToSpaceRadio"};
        // The position in the list is the value. If no radio button is checked, SpaceTabChange
        // keeps what it had.
        if (auto* rb = findChild<QRadioButton*>(QString::fromLatin1(names[i])); rb && rb->isChecked())
            Temp.SetInt("SpaceTabChange", i);
    }
    SetCurSpaceTabChangePos();
    Temp.FontName = FontNameComboBox->currentText();
    bool ok = false;
    // A text that is no number leaves the earlier size in Temp.
    if (const int size = FontSizeComboBox->currentText().toInt(&ok); ok) Temp.SetInt("FontSize", size);
    Temp.CharSetName = CharSetLabel->text();
    // The label's text is the only record of the pitch on the page. This literal has to match the
    // one in SetProportionalLabel letter for letter, or the answer would be false for every font.
    Temp.SetBool("Proportional", ProportionalLabel->text() == QStringLiteral("プロポーショナル文字"));
    Temp.TabString = TabStopComboBox->currentText();
    Temp.LineTopName = LineTopProhibitComboBox->currentText();
    Temp.LineTopProhibit = LineTopProhibitEdit->text();
    Temp.LineEndName = LineEndProhibitComboBox->currentText();
    Temp.LineEndProhibit = LineEndProhibitEdit->text();
    Setting = was;
}

void TOptionForm::SetEditTempValue(QSpinBox* Edit, const char* Key) {
    // An emptied number field counts as "not yet typed", so the last value stays.
    if (Edit->text().isEmpty()) return;
    Temp.SetInt(Key, Edit->value());
}

// The index of the checked button, cut from its object name after the group's name:
// "HScrollBarRadioGroup2" in "HScrollBarRadioGroup" gives 2. Without a checked button the result
// is -1, which callers take as "keep the old value".
int TOptionForm::RadioIndex(QWidget* Group) const {
    for (auto* b : Group->findChildren<QRadioButton*>())
        if (b->isChecked()) return b->objectName().mid(Group->objectName().size()).toInt();
    return -1;
}

// Checks the button whose name ends in Index. An index without a button changes nothing, so a
// stored value out of range leaves the former choice visible.
void TOptionForm::SetRadioIndex(QWidget* Group, int Index) {
    const bool was = std::exchange(Setting, true);
    if (auto* b = Group->findChild<QRadioButton*>(Group->objectName() + QString::number(Index)))
        b->setChecked(true);
    Setting = was;
}

// The effects of a user's change on other controls. It runs for single changes only;
// TakeAllControls does not need it, because it takes the controls as they stand.
void TOptionForm::ControlTaken(const QString& Name) {
    if (Name == QLatin1String("HScrollTypeRadioGroup")) SetHScrollNumInfo(Temp.Int("HScrollType"));
    if (Name == QLatin1String("CursorHorzLineTypeComboBox"))
        SetCursorHorzLineTypeGroup(Temp.Int("CursorHorzLineType"));
    if (Name == QLatin1String("VertLineCursorCheck") && LineCursorPanel) LineCursorPanel->update();
    if (Name == QLatin1String("ProhibitCheck")) SetProhibitItems();
    // Cheap enough to run after each change, and independent of which control it was.
    SetEnabledRules();
}

// Brings the three kinds of value into one type so that ResetControl can treat rows alike: a check
// box becomes 0 or 1, and a colour keeps its bits in a signed number. The initial value comes from
// the table, cvCurrent from Cur, and any other type from Temp.
int32_t TOptionForm::RowValue(const TOptionControlRow& Row, TControlValue AType) const {
    if (AType == cvInitial) return Row.Initial;
    const TWindowOptionValues& v = AType == cvCurrent ? Cur : Temp;
    switch (Row.Kind) {
    case ockCheck:
        return v.Bool(Row.Key) ? 1 : 0;
    case ockColor:
        return int32_t(v.Color(Row.Key));
    default:
        return v.Int(Row.Key);
    }
}

// Shows the initial, current or changed value of one row, as CurrentControlValue says. It alters
// the control and not Temp.
void TOptionForm::ResetControl(const TOptionControlRow& Row) {
    const TControlValue a = CurrentControlValue;
    if (a != cvInitial && a != cvCurrent && a != cvChange) return;
    QWidget* w = OptionWidget(QString::fromLatin1(Row.Name));
    if (!w) return;
    // All three values are handed on and the setter picks one. The setters do not agree on the
    // order: SetUpDownA takes changed, initial, current; SetIncDecA initial, current, changed;
    // SetColorBtnA changed, current, initial. A mix-up would compile without a warning, as the
    // types are the same.
    const int32_t tv = RowValue(Row, cvChange), iv = RowValue(Row, cvInitial), cv = RowValue(Row, cvCurrent);
    switch (Row.Kind) {
    case ockCheck:
        SetCheckBoxA(static_cast<QCheckBox*>(w), tv != 0, iv != 0, cv != 0);
        break;
    case ockUpDown:
        SetUpDownA(static_cast<QSpinBox*>(w), tv, iv, cv);
        break;
    case ockIncDec:
        SetIncDecA(static_cast<QSpinBox*>(w), iv, cv, tv);
        break;
    case ockColor:
        SetColorBtnA(static_cast<TOptionColorBtn*>(w), uint32_t(tv), uint32_t(cv), uint32_t(iv));
        break;
    case ockRadioGroup: {
        const int v = a == cvInitial ? iv : a == cvCurrent ? cv : tv;
        // Sets the limits of the scroll number for this type before that number's own row is
        // reached. A stored 150 for type 2 would otherwise be cut to 99 if the limits of type 1
        // were still in force. The key is compared as a string_view because comparing the bare
        // pointers would compare addresses.
        if (Row.Key == std::string_view("HScrollType")) SetHScrollNumInfo(v);
        SetRadioIndex(w, v);
        break;
    }
    case ockComboBox: {
        const int v = a == cvInitial ? iv : a == cvCurrent ? cv : tv;
        auto* c = static_cast<QComboBox*>(w);
        const bool was = std::exchange(Setting, true);
        // A stored value beyond the list leaves the selection as it is.
        if (v >= 0 && v < c->count()) c->setCurrentIndex(v);
        Setting = was;
        // The preview keeps its own copy of the line type, which has to follow the box since the
        // box's signal was held back.
        if (Row.Key == std::string_view("CursorHorzLineType")) SetCursorHorzLineTypeGroup(v);
        break;
    }
    }
}

// Needs no guard by Setting: setChecked does not send the clicked signal that TakeControl hangs
// on.
void TOptionForm::SetCheckBoxA(QCheckBox* Box, bool TempValue, bool InitValue, bool CurValue) {
    if (!Box) return;
    switch (CurrentControlValue) {
    case cvInitial:
        Box->setChecked(InitValue);
        break;
    case cvCurrent:
        Box->setChecked(CurValue);
        break;
    case cvChange:
        Box->setChecked(TempValue);
        break;
    }
}

void TOptionForm::SetUpDownA(QSpinBox* UpDown, int32_t TempValue, int32_t InitValue, int32_t CurValue) {
    if (!UpDown) return;
    // setValue sends valueChanged, so the guard is needed here. The former state is saved and put
    // back, not simply cleared, because ResetScope usually holds the flag already and must still
    // hold it afterwards.
    const bool was = std::exchange(Setting, true);
    switch (CurrentControlValue) {
    case cvInitial:
        UpDown->setValue(InitValue);
        break;
    case cvCurrent:
        UpDown->setValue(CurValue);
        break;
    case cvChange:
        UpDown->setValue(TempValue);
        break;
    }
    Setting = was;
}

// Like SetUpDownA, but with another order of the values: initial, current, changed. They arrive as
// 64-bit numbers and are narrowed to the int of the spin box; the limits of the table rows fit
// into it.
void TOptionForm::SetIncDecA(QSpinBox* IncDec, int64_t InitValue, int64_t CurValue, int64_t TempValue) {
    if (!IncDec) return;
    const bool was = std::exchange(Setting, true);
    switch (CurrentControlValue) {
    case cvInitial:
        IncDec->setValue(int(InitValue));
        break;
    case cvCurrent:
        IncDec->setValue(int(CurValue));
        break;
    case cvChange:
        IncDec->setValue(int(TempValue));
        break;
    }
    Setting = was;
}

// The order here is changed, current, initial. No guard is needed, as setting the face colour
// sends no signal.
void TOptionForm::SetColorBtnA(TOptionColorBtn* Button, uint32_t TempValue, uint32_t CurValue,
                               uint32_t InitValue) {
    if (!Button) return;
    switch (CurrentControlValue) {
    case cvInitial:
        Button->SetBtnFaceColor(InitValue);
        break;
    case cvCurrent:
        Button->SetBtnFaceColor(CurValue);
        break;
    case cvChange:
        Button->SetBtnFaceColor(TempValue);
        break;
    }
}

// Shows one of three texts in a combo box and adds it to the list if it is missing.
void TOptionForm::SetComboBox(QComboBox* Combo, const QString& TempText, bool CaseSensitive,
                              const QString& InitText, const QString& CurText) {
    if (!Combo) return;
    QString t;
    switch (CurrentControlValue) {
    case cvInitial:
        t = InitText;
        break;
    case cvCurrent:
        t = CurText;
        break;
    case cvChange:
        t = TempText;
        break;
    default:
        // An unknown kind of value leaves before the box is touched, so it does not clear the
        // text.
        return;
    }
    const bool was = std::exchange(Setting, true);
    int i =
        Combo->findText(t, CaseSensitive ? Qt::MatchExactly | Qt::MatchCaseSensitive : Qt::MatchFixedString);
    // The index can only point to an existing entry, so a new text is appended first. An empty
    // text is not added.
    if (i < 0 && !t.isEmpty()) {
        Combo->addItem(t);
        i = Combo->count() - 1;
    }
    if (i >= 0) Combo->setCurrentIndex(i);
    // A search without regard to case may have found another spelling: for "arial" the entry
    // "Arial" is selected, and this line puts the wanted "arial" back into the field. It also
    // empties the field when the text is empty.
    if (Combo->isEditable()) Combo->setEditText(t);
    Setting = was;
}

void TOptionForm::SetEdit(QLineEdit* Edit, const QString& TempText, const QString& InitText,
                          const QString& CurText) {
    if (!Edit) return;
    const bool was = std::exchange(Setting, true);
    switch (CurrentControlValue) {
    case cvInitial:
        Edit->setText(InitText);
        break;
    case cvCurrent:
        Edit->setText(CurText);
        break;
    case cvChange:
        Edit->setText(TempText);
        break;
    }
    Setting = was;
}

// No scope means the whole dialog.
void TOptionForm::SetOptionForm() {
    ResetScope(nullptr);
}

// Shows the values chosen by CurrentControlValue in Scope and everything inside it; null takes
// all. A single control, a group, a page and the whole dialog go through this one function, which
// is why a group or page needs no code of its own for a reset.
void TOptionForm::ResetScope(QWidget* Scope) {
    const bool was = std::exchange(Setting, true);
    // A control belongs to the scope when it is the scope or lies somewhere inside it. Names
    // without a widget are left out.
    auto inScope = [&](const QString& Name) {
        QWidget* w = OptionWidget(Name);
        return w && (!Scope || Scope == w || Scope->isAncestorOf(w));
    };
    for (const TOptionControlRow& r : OptionControlRows())
        if (inScope(QString::fromLatin1(r.Name))) ResetControl(r);
    const TControlValue a = CurrentControlValue;
    // Chooses among changed, initial and current in that order of arguments. All three are
    // evaluated before the call.
    auto pick = [&](const auto& T, const auto& I, const auto& C) {
        return a == cvInitial ? I : a == cvCurrent ? C : T;
    };
    if (inScope(QStringLiteral("SpaceTabChangeGroup"))) {
        const TSpaceTabChangePoss pos =
            GetSpacePos(pick(Temp.Int("SpaceTabChangePos"), 0, Cur.Int("SpaceTabChangePos")));
        // The two boxes have to be set before the kind of conversion. SetSpaceTabChange ticks both
        // when it finds neither ticked, and it would otherwise judge the boxes by their old state.
        findChild<QCheckBox*>(QStringLiteral("LineTopCheck"))->setChecked(pos.Contains(stTop));
        findChild<QCheckBox*>(QStringLiteral("LineOtherCheck"))->setChecked(pos.Contains(stOther));
        SetSpaceTabChange(pick(Temp.Int("SpaceTabChange"), 0, Cur.Int("SpaceTabChange")));
    }
    // The font name brings its character set, pitch and size along, so a reset of the name alone
    // also resets these three. The size on its own is not reachable through a scope and has its
    // own branch in SetControlValue.
    if (inScope(QStringLiteral("FontNameComboBox"))) {
        SetComboBox(FontNameComboBox, Temp.FontName, false, QStringLiteral("ＭＳ ゴシック"), Cur.FontName);
        SetCharSetLabel(Temp.CharSetName, Cur.CharSetName, QStringLiteral("デフォルト"));
        // The page reset takes the stored default; the reset of the font name alone a fixed pitch.
        SetPropLabel(Temp.Bool("Proportional"), Cur.Bool("Proportional"),
                     Scope == nullptr || Scope != FontNameComboBox);
        SetComboBox(FontSizeComboBox, QString::number(Temp.Int("FontSize")), false, QStringLiteral("12"),
                    QString::number(Cur.Int("FontSize")));
    }
    if (inScope(QStringLiteral("TabStopComboBox")))
        SetComboBox(TabStopComboBox, Temp.TabString, false, QStringLiteral("2"), Cur.TabString);
    if (inScope(QStringLiteral("LineTopProhibitComboBox"))) SetLineTopProhibit();
    if (inScope(QStringLiteral("LineEndProhibitComboBox"))) SetLineEndProhibit();
    ResetColorPage([&](const QWidget* W) { return W && (!Scope || Scope == W || Scope->isAncestorOf(W)); });
    // Enabling comes after all controls have their values, because the rules read the check boxes
    // as they now stand.
    Setting = was;
    SetEnabledRules();
    if (LineCursorPanel) LineCursorPanel->update();
}

void TOptionForm::SetCharSetLabel(const QString& TempName, const QString& CurName, const QString& InitName) {
    switch (CurrentControlValue) {
    case cvInitial:
        CharSetLabel->setText(InitName);
        break;
    case cvCurrent:
        CharSetLabel->setText(CurName);
        break;
    case cvChange:
        CharSetLabel->setText(TempName);
        break;
    }
}

void TOptionForm::SetPropLabel(bool TempValue, bool CurValue, bool InitValue) {
    switch (CurrentControlValue) {
    // The order is changed, current, initial. SetProportionalLabel writes to Temp unless Setting
    // is raised, so a caller that only wants to show a value has to raise it first, as ResetScope
    // does.
    case cvInitial:
        SetProportionalLabel(InitValue);
        break;
    case cvCurrent:
        SetProportionalLabel(CurValue);
        break;
    case cvChange:
        SetProportionalLabel(TempValue);
        break;
    }
}

// Carries out the choice made in the pop-up on CurrentControl, which ShowPopupOptionOpe stored.
// AType remains in CurrentControlValue, where all the setters read it.
void TOptionForm::SetControlValue(TControlValue AType) {
    ReportErrors("OptionF", "SetControlValue", this, [&] {
        CurrentControlValue = AType;
        QWidget* c = CurrentControl;
        if (!c) return;
        // The button for all options stands for the dialog, just like a click on the form's
        // background.
        if (c == this || c == ChangeAllBtn) {
            SetOptionForm();
            return;
        }
        const QString name = c->objectName();
        if (qobject_cast<QLabel*>(c)) {
            // A label stands for its number or list; the three text lists for their box.
            if (name == QLatin1String("FontNameStaticText")) {
                // The combo box itself as the scope is what makes ResetScope use the fixed pitch
                // as the initial one.
                ResetScope(FontNameComboBox);
            } else if (name == QLatin1String("FontSizeStaticText")) {
                // ResetScope reaches the size only together with the font name, so the size is set
                // directly here.
                const bool was = std::exchange(Setting, true);
                SetComboBox(FontSizeComboBox, QString::number(Temp.Int("FontSize")), false,
                            QStringLiteral("12"), QString::number(Cur.Int("FontSize")));
                Setting = was;
            } else if (name == QLatin1String("TabStopStaticText")) {
                ResetScope(TabStopComboBox);
            } else if (name == QLatin1String("LineTopProhibitStaticText")) {
                SetLineTopProhibit();
            } else if (name == QLatin1String("LineEndProhibitStaticText")) {
                SetLineEndProhibit();
            } else {
                for (const TOptionControlRow& r : OptionControlRows())
                    if ((r.Kind == ockUpDown || r.Kind == ockIncDec || r.Kind == ockComboBox) &&
                        OptionRowLabel(r) == name) {
                        // A label is a neighbour of its control and not its parent, so a scope
                        // built on the label would contain nothing. The row is found by the
                        // derived label name and its control becomes the scope. A label without a
                        // row, such as the window-width display, does nothing.
                        if (QWidget* w = OptionWidget(QString::fromLatin1(r.Name))) w->setFocus();
                        ResetScope(OptionWidget(QString::fromLatin1(r.Name)));
                    }
            }
            return;
        }
        // These boxes open the pop-up but take nothing from it; their page and group resets still do.
        for (const char* n : {"CutLineEndSpaceCheck", "CutFileEndSpaceLineCheck", "CutOnlyEOFLineCheck"})
            if (name == QLatin1String(n)) return;
        if (name == QLatin1String("LineTopCheck") || name == QLatin1String("LineOtherCheck")) {
            // The two boxes belong together with the radio buttons, and ResetScope handles them as
            // one block that needs the group in its scope.
            ResetScope(findChild<QWidget*>(QStringLiteral("SpaceTabChangeGroup")));
            return;
        }
        ResetScope(c);
    });
}

// ---------------------------------------------------------------- the pop-up

void TOptionForm::ControlMouseUp(QWidget* Control, Qt::MouseButton Button, const QString& Caption,
                                 const QPoint& Pos, Qt::KeyboardModifiers Shift) {
    // The flag comes back by reference. Clearing it here means that just one click is swallowed
    // and the next one works again.
    if (StatusBarClicked()) {
        StatusBarClicked() = false;
        return;
    }
    if (Button != Qt::RightButton || (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return;
    // Made at the first use and then kept; the form owns it as its parent. The target is not bound
    // into the handler, since SetControlValue reads it from CurrentControl at the time of the
    // choice.
    if (!PopupOptionForm) {
        PopupOptionForm = new TPopupOptionForm(this);
        PopupOptionForm->OnChoose = [this](TControlValue AType) { SetControlValue(AType); };
    }
    PopupOptionForm->setWindowTitle(GetCaption(Caption));
    ShowPopupOptionOpe(Control, Pos);
}

void TOptionForm::ShowPopupOptionOpe(QWidget* Control, const QPoint& Pos) {
    if (StatusBarClicked() || !Control || !PopupOptionForm) return;
    // Has to be stored before the pop-up runs, because the choice arrives in SetControlValue while
    // exec is still waiting.
    CurrentControl = Control;
    QRect work;
    GetScreenClientRect(work);
    // The size is needed for the placing below, so the layout is settled first.
    PopupOptionForm->adjustSize();
    const bool self = Control == this;
    // For the dialog the frame with its title bar counts; for a control its place is converted to
    // screen coordinates, which the work area uses too.
    const QRect at = self ? frameGeometry() : QRect(Control->mapToGlobal(QPoint(0, 0)), Control->size());
    int moveLeft = -1;
    const QPoint p =
        PopupOptionPos(at, PopupOptionForm->frameGeometry().size(), work, self, Pos.y(), moveLeft);
    // The dialog moves only when PopupOptionPos found no room on any side. Its height on the
    // screen stays the same.
    if (moveLeft >= 0) move(moveLeft, y());
    PopupOptionForm->move(p);
    PopupOptionForm->SelectLatest();
    // A pop-up that is already open is just moved; a second exec would nest another event loop in
    // the first.
    if (!PopupOptionForm->isVisible()) PopupOptionForm->exec();
    update();
}

void TOptionForm::ChangeAllBtnClick() {
    // An ordinary click on the button is passed on as a right click, so that both ways share the
    // checks and the placing.
    ControlMouseUp(ChangeAllBtn, Qt::RightButton, QStringLiteral("すべてのオプション"),
                   ChangeAllBtn->mapToGlobal(QPoint(0, 0)), Qt::NoModifier);
}

// ---------------------------------------------------------------- colour buttons

void TOptionForm::SetColorBtn(TOptionColorBtn* Button, const TOptionControlRow& Row) {
    // Works on a copy. Temp is written only when the picker was confirmed, so cancelling leaves it
    // as it was.
    uint32_t v = Temp.Color(Row.Key);
    if (SetColorBtnB(Button, v)) Temp.SetColor(Row.Key, v);
    // The preview takes its colours from the four buttons with "LineCursor" in their names, so it
    // is repainted after one of them.
    if (std::string_view(Row.Name).find("LineCursor") != std::string_view::npos && LineCursorPanel)
        LineCursorPanel->update();
}

// Runs the colour picker for a button. The result is true only if a colour was confirmed; then
// Variable and the button both have it, otherwise neither changes. A null button gives false.
bool TOptionForm::SetColorBtnB(TOptionColorBtn* Button, uint32_t& Variable) {
    if (!Button) return false;
    bool taken = false;
    ReportErrors("OptionF", "SetColorBtnB", this, [&] {
        // exec runs an event loop in which the button could be destroyed. The QPointer then turns
        // null, and the check after it keeps the result from going to a dead object.
        QPointer<TOptionColorBtn> button = Button;
        auto* form = new TColorForm(this);
        form->adjustSize();
        QRect work;
        GetScreenClientRect(work);
        const QPoint p = ColorPickerPos(QRect(Button->mapToGlobal(QPoint(0, 0)), Button->size()),
                                        form->frameGeometry().size(), work);
        // The form gets its place through these two fields before exec, worked out from its size
        // after adjustSize.
        form->CF_Left = p.x();
        form->CF_Top = p.y();
        form->SetColor(Button->BtnFaceColor());
        form->exec();
        update();
        if (form->Execute && button) {
            Variable = form->ResultColor;
            button->SetBtnFaceColor(Variable);
            button->update();
            taken = true;
        }
        FormRelease(form);
    });
    return taken;
}

void TOptionForm::SetColorBtnC(TOptionColorBtn* Button) {
    // For a button that keeps its colour itself: the variable is thrown away and just the button's
    // face holds the result. The start value avoids reading a null button.
    uint32_t own = Button ? Button->BtnFaceColor() : 0;
    SetColorBtnB(Button, own);
}

// ---------------------------------------------------------------- enabling rules and numbers

namespace {

// Enables or disables widgets by object name. A name without a widget is passed over silently, so
// a misspelled one shows itself only by a control that never turns grey.
void EnableNamed(QObject* Form, std::initializer_list<const char*> Names, bool On) {
    for (const char* n : Names)
        if (auto* w = Form->findChild<QWidget*>(QString::fromLatin1(n))) w->setEnabled(On);
}

// A missing check box counts as not checked.
bool IsChecked(const QObject* Form, const char* Name) {
    auto* c = Form->findChild<QCheckBox*>(QString::fromLatin1(Name));
    return c && c->isChecked();
}

} // namespace

// Derives the enabled state of dependent controls from the check boxes alone. It keeps no state,
// so it can be called at any time and any number of times, after one change as well as after a
// full reset.
void TOptionForm::SetEnabledRules() {
    CtrlKeyUpDownChanged(IsChecked(this, "CtrlKeyUpDownCheck"));
    PageVScaleChanged(IsChecked(this, "PageVScaleCheck"));
    SetDoubleClickSelect(IsChecked(this, "DoubleClickSelectCheck"));
    SetProhibitGroupEnabled(IsChecked(this, "ProhibitCheck"));
    EnableNamed(this, {"AutoIndentWideSpaceCheck"}, IsChecked(this, "AutoIndentCheck"));
    EnableNamed(this, {"EditVScaleNumLineChangeCheck"}, IsChecked(this, "EditVScaleChangeCheck"));
}

void TOptionForm::CtrlKeyUpDownChanged(bool Flag) {
    // The label's name is the derived one: "CtrlKeyUpDownLineUpDown" without "UpDown", then
    // "StaticText". Renaming the table row would break this link.
    EnableNamed(this, {"CtrlKeyUpDownLineStaticText", "CtrlKeyUpDownLineUpDown"}, Flag);
}

void TOptionForm::PageVScaleChanged(bool Flag) {
    EnableNamed(this, {"PageLineStaticText", "PageLineUpDown", "PageFromZeroCheck"}, Flag);
}

void TOptionForm::SetDoubleClickSelect(bool Flag) {
    EnableNamed(this, {"AllWordCheck"}, Flag);
    // The finer rules count only while words are selected by double click and "do not distinguish"
    // is off; with that box ticked all four are grey but keep their ticks.
    EnableNamed(this, {"NoAllHalfCheck", "NoAllCheck", "NoLargeSmallCheck", "NoNumAlphaCheck"},
                Flag && !IsChecked(this, "AllWordCheck"));
}

void TOptionForm::SetProhibitGroupEnabled(bool Flag) {
    if (auto* g = findChild<QWidget*>(QStringLiteral("ProhibitGroup"))) g->setEnabled(Flag);
    // Switching the group off greys everything inside it through the parent. Switching it on would
    // light all its buttons, so their own rule has to be applied again.
    if (Flag) SetProhibitBtnEnabled();
}

void TOptionForm::SpaceTabChangeRadioClick(int Index) {
    if (Setting) return;
    Temp.SetInt("SpaceTabChange", Index);
    // Index 0 means no conversion, and then the two position boxes are grey.
    SetSpaceTabChangeItem(Index != 0);
}

void TOptionForm::SetSpaceTabChange(int Type) {
    static const char* const names[] = {"DoNotChangeRadio", "SpaceToTabRadio", "TabToSpaceRadio"};
    const bool was = std::exchange(Setting, true);
    // A type outside 0 to 2 leaves the radio buttons as they are and, through the call below,
    // disables the position boxes.
    if (Type >= 0 && Type <= 2)
        if (auto* rb = findChild<QRadioButton*>(QString::fromLatin1(names[Type]))) rb->setChecked(true);
    Setting = was;
    // Called after Setting is back to its former state: from ResetScope it is still raised and
    // Temp stays untouched.
    SetSpaceTabChangeItem(Type == 1 || Type == 2);
}

void TOptionForm::SetSpaceTabChangeItem(bool Flag) {
    auto* top = findChild<QCheckBox*>(QStringLiteral("LineTopCheck"));
    auto* other = findChild<QCheckBox*>(QStringLiteral("LineOtherCheck"));
    top->setEnabled(Flag);
    other->setEnabled(Flag);
    // A conversion needs at least one place to work on. If neither box is ticked, both become so;
    // ticks that are already there are respected.
    if (Flag && !top->isChecked() && !other->isChecked()) {
        top->setChecked(true);
        other->setChecked(true);
    }
    SetCurSpaceTabChangePos();
}

void TOptionForm::LineTopOtherCheckClick(bool Top) {
    auto* top = findChild<QCheckBox*>(QStringLiteral("LineTopCheck"));
    auto* other = findChild<QCheckBox*>(QStringLiteral("LineOtherCheck"));
    // Keeps the same rule when the user removes the last tick: with only the line-top box ticked,
    // clicking it off ticks the other one. Top tells which of the two was clicked.
    if (!top->isChecked() && !other->isChecked()) (Top ? other : top)->setChecked(true);
    SetCurSpaceTabChangePos();
}

void TOptionForm::SetCurSpaceTabChangePos() {
    if (Setting) return;
    // Packs the two ticks into a set and stores it as one number. ResetScope unpacks it with
    // GetSpacePos.
    TSpaceTabChangePoss pos;
    if (IsChecked(this, "LineTopCheck")) pos.Include(stTop);
    if (IsChecked(this, "LineOtherCheck")) pos.Include(stOther);
    // The dialog copy, so that Cancel leaves the current block as it was.
    Temp.SetInt("SpaceTabChangePos", GetIntSpacePos(pos));
}

// Adapts the scroll number to its unit: a percentage from 1 to 99 for type 1, a count of columns
// from 1 to 200 for type 2. Type 0 leaves label and limits alone, since it does not use the
// number.
void TOptionForm::SetHScrollNumInfo(int Type) {
    auto* label = findChild<QLabel*>(QStringLiteral("HScrollNumStaticText"));
    auto* s = findChild<QSpinBox*>(QStringLiteral("HScrollNumUpDown"));
    if (!label || !s) return;
    // A smaller range can cut the value and send valueChanged. The signal is held back and the
    // final value stored once below: going from type 2 with 150 to type 1 leaves 99.
    const bool was = std::exchange(Setting, true);
    if (Type == 1) {
        label->setText(QStringLiteral("X％幅(&J):"));
        s->setRange(1, 99);
    } else if (Type == 2) {
        label->setText(QStringLiteral("指定桁数(&J):"));
        s->setRange(1, 200);
    }
    Setting = was;
    if (!Setting) Temp.SetInt("HScrollNum", s->value());
    // The caption also serves as the title of the reset pop-up, so the entries of label and number
    // are renamed with it.
    Places[label].Caption = label->text();
    Places[s].Caption = label->text();
}

void TOptionForm::SetCursorHorzLineTypeGroup(int Type) {
    // A type outside the four entries does not touch the box but is still remembered, and
    // DrawCursorLine then draws no horizontal line.
    if (Type >= 0 && Type <= 3) {
        const bool was = std::exchange(Setting, true);
        findChild<QComboBox*>(QStringLiteral("CursorHorzLineTypeComboBox"))->setCurrentIndex(Type);
        Setting = was;
    }
    CurrentCursorHorzLineType = Type;
    if (LineCursorPanel) LineCursorPanel->update();
}

// Checks a number when its field is left. The rule is that the list must hold at least three times
// the characters of a line, with the list counted in thousands. The field that was just left is
// the one that gives way.
void TOptionForm::NumberEditExit(const QString& Name) {
    auto* line = findChild<QSpinBox*>(QStringLiteral("LineLengthIncDec"));
    auto* mass = findChild<QSpinBox*>(QStringLiteral("StrMassLengthIncDec"));
    if (Name == QLatin1String("LineLengthIncDec")) {
        // The longest line the list size allows. A list of 100 thousand allows 100 * 1000 / 3 =
        // 33333, so a line of 50000 is cut to that with a beep.
        const int64_t most = int64_t(mass->value()) * 1000 / 3;
        if (line->value() > most) {
            DoMessageBeep(0x30);
            line->setValue(int(most));
        }
    } else if (Name == QLatin1String("StrMassLengthIncDec")) {
        // The other direction: the list was made too small for the line. For a line of 50000 it
        // needs 150000 characters, so after the warning the list is raised by StrMassLengthFor.
        if (int64_t(mass->value()) * 1000 < 3 * int64_t(line->value())) {
            DoMessageBeep(0x30);
            MessageDlgCenterPos(
                QStringLiteral("リストの保持文字数は一行の文字数の 3 倍以上にしてください。\r\n"
                               "リストの保持文字数を小さくするには、一行の文字数をその 1/3 以下にしなければ"
                               "なりません。"),
                mtWarning, mbOKOnly, mbOK, this);
            // Setting is not raised, so valueChanged carries the corrected number into Temp like a
            // typed one.
            mass->setValue(StrMassLengthFor(line->value()));
        }
    } else if (Name == QLatin1String("HScrollNumUpDown")) {
        auto* s = findChild<QSpinBox*>(Name);
        s->setValue(std::clamp(s->value(), s->minimum(), s->maximum()));
    }
}

// ---------------------------------------------------------------- the small handlers

void TOptionForm::SetProportionalLabel(bool Flag) {
    // TakeAllControls compares the label with the first of these texts to learn the pitch, so a
    // change of wording has to be made in both places.
    ProportionalLabel->setText(Flag ? QStringLiteral("プロポーショナル文字") : QStringLiteral("固定幅文字"));
    if (!Setting) Temp.SetBool("Proportional", Flag);
}

void TOptionForm::FontNameRefBtnClick() {
    ReportErrors("OptionF", "FontNameRefBtnClick", this, [&] {
        auto* form = new TFontForm(this);
        form->DialogParent = findChild<QWidget*>(QStringLiteral("FontNameRefBtn"));
        // The font dialog starts from the displayed character set; an empty label counts as the
        // default one.
        form->CharSetName =
            CharSetLabel->text().isEmpty() ? QStringLiteral("デフォルト") : CharSetLabel->text();
        form->InitFontName = FontNameComboBox->currentText();
        // The guard releases the form on each way out of the block, an exception included.
        const auto release = qScopeGuard([form] { FormRelease(form); });
        form->exec();
        if (form->FontResult) {
            {
                // Held back so that filling the field does not count as typing. Temp gets the name
                // explicitly right after.
                const bool was = std::exchange(Setting, true);
                FontNameComboBox->setEditText(form->FontName);
                Setting = was;
            }
            Temp.FontName = form->FontName;
            SetComboBoxText(FontNameComboBox, form->FontName, false);
            // Set once more so that the field shows exactly the chosen name, whatever the list
            // call before it left there.
            FontNameComboBox->setEditText(form->FontName);
            Temp.CharSetName = form->CharSetName;
            CharSetLabel->setText(form->CharSetName);
            SetProportionalLabel(form->IsProportional);
        }
        // Runs after a cancelled choice too; it works with the font name that the box shows by
        // then.
        ChangeFontSizeComboBox_Text();
    });
}

void TOptionForm::ChangeFontSizeComboBox_Text() {
    ReportErrors("OptionF", "ChangeFontSizeComboBox_Text", this, [&] {
        // The call gets the font name as well as the box. The size is read back afterwards, so
        // that Temp agrees with the number on display; a text that is no number leaves Temp alone.
        ChangeFontSizeComboBox(FontSizeComboBox, FontNameComboBox->currentText());
        bool ok = false;
        const int v = FontSizeComboBox->currentText().toInt(&ok);
        if (ok) Temp.SetInt("FontSize", v);
    });
}

void TOptionForm::FontSizeComboBoxExit() {
    bool ok = false;
    const int v = FontSizeComboBox->currentText().toInt(&ok);
    // A good number needs no work here, since the text signal has stored it already. A bad or
    // negative one is reported and the focus goes back to the field.
    if (!ok || v < 0) {
        CheckIntText(FontSizeComboBox, QStringLiteral("フォントサイズ"), FontSizeComboBox->currentText());
        FontSizeComboBox->setFocus();
    }
}

void TOptionForm::FontNameComboBoxExit() {
    // The font name may not stay empty; the same default as in a reset is put in.
    if (FontNameComboBox->currentText().isEmpty())
        FontNameComboBox->setEditText(QStringLiteral("ＭＳ ゴシック"));
    // A copy, because the list call works on the box itself. The text is put back from it and
    // stored.
    const QString t = FontNameComboBox->currentText();
    AddList_ComboBox(t, FontNameComboBox, false, false);
    FontNameComboBox->setEditText(t);
    Temp.FontName = t;
}

void TOptionForm::TabStopComboBoxExit() {
    // An empty tab text becomes "2", the same value that a reset to the initial state shows.
    if (TabStopComboBox->currentText().isEmpty()) TabStopComboBox->setEditText(QStringLiteral("2"));
    const QString t = TabStopComboBox->currentText();
    AddList_ComboBox(t, TabStopComboBox, false, true);
    TabStopComboBox->setEditText(t);
    Temp.TabString = t;
}

void TOptionForm::ListEditBtnClick(uint8_t ListType) {
    ReportErrors("OptionF", ListType == 44 ? "FontNameListEditBtnClick" : "TabStopListEditBtnClick", this,
                 [&] {
                     // 44 stands for the font names; any other type is treated as the tab stops,
                     // for which the button passes 45.
                     QComboBox* c = ListType == 44 ? FontNameComboBox : TabStopComboBox;
                     QWidget* b = findChild<QWidget*>(ListType == 44 ? QStringLiteral("FontNameListEditBtn")
                                                                     : QStringLiteral("TabStopListEditBtn"));
                     // Without a host there is no list to edit, but the steps below still run and
                     // do no harm: they save the lists and take the displayed text.
                     if (TOptionHost* host = OptionHost()) host->ShowListEditForm(ListType, b, this);
                     SaveTextComboBoxes();
                     // The text is read again after the editing, so that Temp matches what the box
                     // shows now.
                     if (ListType == 44)
                         Temp.FontName = c->currentText();
                     else
                         Temp.TabString = c->currentText();
                 });
}

namespace {
QString HistoryFile(const char* Name) {
    // Directory and name are joined as they are, so the directory has to come with its separator
    // at the end.
    return GetComboBoxListDir() + QString::fromLatin1(Name);
}
} // namespace

void TOptionForm::LoadTextComboBoxes() {
    ReportErrors("OptionF", "LoadTextComboBoxes", this, [&] {
        // Filling the boxes sends text signals. Without the guard the loaded texts would replace
        // the font name and tab stops in Temp.
        const bool was = std::exchange(Setting, true);
        LoadTextComboBox(FontNameComboBox, HistoryFile("IO_FontNameComboBox.cbl"));
        LoadTextComboBox(TabStopComboBox, HistoryFile("IO_TabStopComboBox.cbl"));
        LoadTextComboBox(ExtOptionCombo, HistoryFile("IO_ExtOptionComboBox.cbl"));
        Setting = was;
    });
}

void TOptionForm::SetTextComboBoxes() {
    const bool was = std::exchange(Setting, true);
    // The defaults go in first, so that an empty text does not get into the list steps that
    // follow.
    if (FontNameComboBox->currentText().isEmpty())
        FontNameComboBox->setEditText(QStringLiteral("ＭＳ ゴシック"));
    if (TabStopComboBox->currentText().isEmpty()) TabStopComboBox->setEditText(QStringLiteral("2"));
    SetTextComboBox(FontNameComboBox, false);
    SetTextComboBox(TabStopComboBox, true);
    Setting = was;
}

void TOptionForm::SaveTextComboBoxes() {
    ReportErrors("OptionF", "SaveTextComboBoxes", this, [&] {
        // Brings the font and tab lists up to date before they are written. The box of option sets
        // is saved as it is.
        SetTextComboBoxes();
        SaveTextComboBox(FontNameComboBox, HistoryFile("IO_FontNameComboBox.cbl"));
        SaveTextComboBox(TabStopComboBox, HistoryFile("IO_TabStopComboBox.cbl"));
        SaveTextComboBox(ExtOptionCombo, HistoryFile("IO_ExtOptionComboBox.cbl"));
    });
}

void TOptionForm::SetWindowNameBtnClick() {
    ReportErrors("OptionF", "SetWindowNameBtnClick", this, [&] {
        // The values are given by position, so their order has to follow the members of the
        // setting struct. Several are of the same kind, and a swap would not be noticed by the
        // compiler.
        TWindowNameSetting setting{Cur.WindowNames,
                                   Cur.WindowShortFolderNameLen,
                                   Cur.WindowShortFileNameLen,
                                   Cur.WindowNameNumberForwardStr,
                                   Cur.WindowNameNumberBackwardStr,
                                   Cur.WindowNameReadOnlyForwardStr,
                                   Cur.WindowNameReadOnlyBackwardStr};
        if (!EditWindowNameSetting(this, wnsOption_WindowName, QStringLiteral("OptionF"),
                                   QStringLiteral("SetWindowNameBtnClick"), setting))
            return;
        // Written to Cur and not to Temp, unlike the options on the pages. A confirmed change is
        // therefore in the current block at once, while a cancelled one returns above and copies
        // nothing.
        Cur.WindowNames = setting.Names;
        Cur.WindowShortFolderNameLen = setting.ShortFolderNameLen;
        Cur.WindowShortFileNameLen = setting.ShortFileNameLen;
        Cur.WindowNameNumberForwardStr = setting.NumberForward;
        Cur.WindowNameNumberBackwardStr = setting.NumberBackward;
        Cur.WindowNameReadOnlyForwardStr = setting.ReadOnlyForward;
        Cur.WindowNameReadOnlyBackwardStr = setting.ReadOnlyBackward;
    });
}

void TOptionForm::ChangeCursorColorBtnClick() {
    ReportErrors("OptionF", "ChangeCursorColorBtnClick", this, [&] {
        // Switches the preview between the active colours, shown as "A", and the inactive ones,
        // shown as "N". It is a matter of display and changes no option.
        FDrawFocusCursorLine = !FDrawFocusCursorLine;
        if (auto* b = findChild<QPushButton*>(QStringLiteral("ChangeCursorColorBtn")))
            b->setText(FDrawFocusCursorLine ? QStringLiteral("A") : QStringLiteral("N"));
        if (LineCursorPanel) LineCursorPanel->update();
    });
}

// Draws the cursor lines of the preview. Colours and the vertical line are read from the controls
// and not from Temp, so a reset is visible before anything has been taken over.
void TOptionForm::DrawCursorLine(QPainter& Painter, const QSize& Size, int FontHeight) const {
    auto colorOf = [this](const char* Name) {
        auto* b = findChild<TOptionColorBtn*>(QString::fromLatin1(Name));
        // A missing button gives 0, which is black.
        return TOptionColorBtn::ScreenColor(b ? b->BtnFaceColor() : 0, palette());
    };
    const QColor bk =
        colorOf(FDrawFocusCursorLine ? "FocusLineCursorBkColBtn" : "NonFocusLineCursorBkColBtn");
    const QColor fg =
        colorOf(FDrawFocusCursorLine ? "FocusLineCursorFgColBtn" : "NonFocusLineCursorFgColBtn");
    // An 8 × 8 checker of the two colours.
    QImage pattern(8, 8, QImage::Format_RGB32);
    // Neighbouring pixels differ: (0,0) takes the background colour, (1,0) and (0,1) the
    // foreground one. A line one pixel thick thus becomes a dotted line of both colours in either
    // direction.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixelColor(x, y, (x + y) % 2 ? fg : bk);
    const QBrush brush(pattern);
    if (IsChecked(this, "VertLineCursorCheck"))
        Painter.fillRect(Size.width() / 2, 0, 1, Size.height(), brush);
    // 0 draws no line, 1 the upper, 2 the lower and 3 both.
    const int t = CurrentCursorHorzLineType;
    // Two pixels clear of the text. In the panel of height 48 with a font height of 16 the upper
    // line is at (48 - 16) / 2 - 2 = 14 and the lower one at (48 + 16) / 2 + 2 = 34.
    if (t == 1 || t == 3) Painter.fillRect(0, (Size.height() - FontHeight) / 2 - 2, Size.width(), 1, brush);
    if (t == 2 || t == 3) Painter.fillRect(0, (Size.height() + FontHeight) / 2 + 2, Size.width(), 1, brush);
}

void TOptionForm::ShowExampleBtnClick() {
    SetInfoToExampleEditor();
}

void TOptionForm::TabSheet_FontShow() {
    SetInfoToExampleEditor();
}

void TOptionForm::AllTabVisible() {
    // Only the main tabs are shown; sub-pages, which have a Parent, are left alone.
    for (const TOptionPlaceRow& r : OptionPageRows())
        if (!r.Parent) ShowTabSheet(OptionPageControl, QString::fromLatin1(r.Name), true);
}

// Shows the wrap length kept in Cur and, after the slash, the one the active pane has at its
// present width.
void TOptionForm::ShowWordWrapLength_Win() {
    auto* l = findChild<QLabel*>(QStringLiteral("WordWrapLength_WinLabel"));
    if (!l) return;
    TOptionHost* host = OptionHost();
    // Each link of the chain from host to pane can be missing, for example with no window open.
    // The label is then emptied so that no old numbers remain. Negative lengths are shown as 0.
    TOptionWindow* w = host ? host->ActiveWindow() : nullptr;
    TEditors* e = w ? w->OptionEditors() : nullptr;
    TCustomEditor* pane = e ? e->ActiveEditor() : nullptr;
    if (!pane) {
        l->clear();
        return;
    }
    l->setText(QString::number(std::max(0, Cur.Int("WordWrapLength_Win"))) + QStringLiteral(" / ") +
               QString::number(std::max(0, pane->GetWordWrapLength_WindowWidth())));
}

// The help number for what is on display. On "TabSheet_Show" the inner control is
// "PageControl_Show"; with its second tab open the result is 50005200. A page without an inner
// control leaves sub empty and gets the number of the page, such as 50008000 for the file page.
int32_t TOptionForm::HelpContext() const {
    const QString page = ActivePageName();
    QString sub;
    if (auto* inner = findChild<QTabWidget*>(QStringLiteral("PageControl_") + page.mid(9)))
        if (QWidget* w = inner->currentWidget()) sub = w->objectName();
    return OptionHelpContext(page, sub);
}
