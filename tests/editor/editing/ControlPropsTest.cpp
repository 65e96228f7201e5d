// The editor control's properties: each reads back what it stored and where, the declared defaults,
// no repaint for a value already stored, the line-cursor brush made anew every time, and the rulers'
// font names refused.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>

#include "ControlTestUtil.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_ControlProps.h"

namespace {

// One published property: its setter, its getter and the document field it lives in, by value.
struct PropRow {
    const char* name;
    std::function<void(TEditors&, int64_t)> set;
    std::function<int64_t(const TEditors&)> get;
    std::function<int64_t(const TCommonData&)> field;
};

#define PROP(Name, Type, Field)                                                                \
    PropRow {                                                                                  \
        #Name, [](TEditors& e, int64_t v) { e.Set##Name(Type(v)); },                           \
            [](const TEditors& e) { return int64_t(e.Get##Name()); },                          \
            [](const TCommonData& c) { return int64_t(c.Field); }                               \
    }
#define SETPROP(Name, SetType, Field)                                                          \
    PropRow {                                                                                  \
        #Name, [](TEditors& e, int64_t v) { e.Set##Name(SetType::FromRaw(decltype(SetType().ToRaw())(v))); }, \
            [](const TEditors& e) { return int64_t(e.Get##Name().ToRaw()); },                  \
            [](const TCommonData& c) { return int64_t(c.Field.ToRaw()); }                       \
    }
#define FONTPROP(Prefix, Class)                                                                            \
    PROP(Prefix##Color, TColor, C_DefinedFontColors[Class]),                                               \
        PROP(Prefix##BackColor, TColor, C_DefinedBackColors[Class]),                                       \
        PROP(Prefix##Style, TFontStyles, C_DefinedFontStyles[Class])

std::vector<PropRow> Rows() {
    return {
        PROP(CursorHorzLineType, TCursorHorzLineType, C_CursorHorzLineType),
        PROP(CursorHorzLineSpace, uint16_t, C_CursorHorzLineSpace),
        PROP(HorzRuledLineNum, uint16_t, C_HorzRuledLineNum),
        PROP(VertRuledLineNum, uint16_t, C_VertRuledLineNum),
        PROP(ActiveSignPos, uint16_t, C_ActiveSignPos),
        PROP(ActiveSignThickness, uint16_t, C_ActiveSignThickness),
        PROP(CharSpace, uint16_t, C_CharSpace),
        PROP(SpaceCharMethod, uint8_t, C_SpaceCharMethod),
        PROP(CharHorzPosType, TCharHorzPosType, C_CharHorzPosType),
        PROP(CharVertPosType, TCharVertPosType, C_CharVertPosType),
        PROP(CharVertSpace, uint16_t, C_CharVertSpace),
        PROP(InputMode, uint8_t, C_InputMode),
        PROP(BoxSelectSide, THowBoxSelectSide, C_BoxSelectSide),
        PROP(LineSpace, uint16_t, C_LineSpace),
        PROP(LineLength, int32_t, C_LineLength),
        PROP(SaveFileSize, int32_t, C_SaveFileSize),
        PROP(WorkFileSize, int32_t, C_WorkFileSize),
        PROP(StrMassLength, int32_t, C_StrMassLength),
        PROP(PageLines, int32_t, C_PageLines),
        FONTPROP(Text, fcText),
        FONTPROP(CtrlCode0_, fcCtrlCode0),
        FONTPROP(CtrlCode1_, fcCtrlCode1),
        FONTPROP(BookMarkText, fcBookMarkText),
        PROP(VScaleFontColor, TColor, C_VScaleFontColor),
        PROP(VScaleFontBackColor, TColor, C_DefinedBackColors[fcVScaleFont]),
        PROP(VScaleFontStyle, TFontStyles, C_DefinedFontStyles[fcVScaleFont]),
        FONTPROP(VScaleFocusFont, fcVScaleFocusFont),
        FONTPROP(VScaleEditedFont, fcVScaleEditedFont),
        FONTPROP(VScaleEditedFocusFont, fcVScaleEditedFocusFont),
        FONTPROP(SelectText, fcSelectText),
        FONTPROP(FindText, fcFindText),
        SETPROP(CursorOption, TCursorOptions, C_CursorOption),
        SETPROP(EditOption, TEditOptions, C_EditOption),
        SETPROP(SymbolOption, TSymbolOptions, C_SymbolOption),
        SETPROP(ShowOption, TShowOptions, C_ShowOption),
        SETPROP(WindowOption, TWindowOptions, C_WindowOption),
        SETPROP(FileOption, TFileOptions, C_FileOption),
        SETPROP(FontsCheckedOption, TFontsCheckedOptions, C_FontsCheckedOption),
        PROP(CtrlKeyUpDownLine, int32_t, C_CtrlKeyUpDownLine),
        PROP(KeyPaintLineNum, int32_t, C_KeyPaintLineNum),
        PROP(WordWrapLength_Fix, int32_t, C_WordWrapLength_Fix),
        PROP(WordWrapLength_Win, int32_t, C_WordWrapLength_Win),
        PROP(HScrollType, uint8_t, C_HScrollType),
        PROP(HScrollNum, int32_t, C_HScrollNum),
        PROP(HScrollSpeed, int32_t, C_HScrollSpeed),
        PROP(VScrollSpeed, int32_t, C_VScrollSpeed),
        PROP(SpaceTabChange, TSpaceTabChange, C_SpaceTabChange),
        SETPROP(SpaceTabChangePos, TSpaceTabChangePoss, C_SpaceTabChangePos),
        PROP(EOFColor, TColor, C_EOFColor),
        PROP(ReturnColor, TColor, C_ReturnColor),
        PROP(ReturnColor_CR, TColor, C_ReturnColor_CR),
        PROP(ReturnColor_LF, TColor, C_ReturnColor_LF),
        PROP(FormFeedColor, TColor, C_FormFeedColor),
        PROP(TabColor, TColor, C_TabColor),
        PROP(SpaceColor, TColor, C_SpaceColor),
        PROP(WideSpaceColor, TColor, C_WideSpaceColor),
        PROP(LeftMarginLineColor, TColor, C_LeftMarginLineColor),
        PROP(WordWrapLengthLineColor, TColor, C_WordWrapLengthLineColor),
        PROP(HorzRuledLineColor, TColor, C_HorzRuledLineColor),
        PROP(VertRuledLineColor, TColor, C_VertRuledLineColor),
        PROP(WordWrapReturnLineColor, TColor, C_WordWrapReturnLineColor),
        PROP(PageLineColor, TColor, C_PageLineColor),
        PROP(EOFLineColor, TColor, C_EOFLineColor),
        PROP(TabStopLineColor, TColor, C_TabStopLineColor),
        PROP(ActiveSignColor, TColor, C_ActiveSignColor),
        PROP(TextWindowColor, TColor, C_TextWindowColor),
        PROP(HScaleColor, TColor, C_HScaleColor),
        PROP(HScaleColor2, TColor, C_HScaleColor2),
        PROP(VScaleColor, TColor, C_VScaleColor),
        PROP(VScaleRuledLineColor, TColor, C_VScaleRuledLineColor),
        PROP(VScaleRuledLine_ReturnColor, TColor, C_VScaleRuledLine_ReturnColor),
        PROP(VScaleRuledLine_PageColor, TColor, C_VScaleRuledLine_PageColor),
        PROP(VScaleRuledLine_EOFColor, TColor, C_VScaleRuledLine_EOFColor),
        PROP(CornerColor, TColor, C_CornerColor),
        PROP(HScaleLineColor, TColor, C_HScaleLineColor),
        PROP(HScaleFocusColor, TColor, C_HScaleFocusColor),
        PROP(ScaleBorderColor, TColor, C_ScaleBorderColor),
        PROP(HScaleFontColor, TColor, C_HScaleFontColor),
        PROP(InitialTab, int32_t, C_InitialTab),
        PROP(LeftMargin, uint16_t, C_LeftMargin),
        PROP(TopMargin, uint16_t, C_TopMargin),
        PROP(WordWrapLength, int32_t, C_WordWrapLength),
        PROP(ShowHScale, bool, C_ShowHScale),
        PROP(ShowVScale, bool, C_ShowVScale),
        PROP(FocusLineCursorBkColor, TColor, C_FocusLineCursorBkColor),
        PROP(FocusLineCursorFgColor, TColor, C_FocusLineCursorFgColor),
        PROP(NonFocusLineCursorBkColor, TColor, C_NonFocusLineCursorBkColor),
        PROP(NonFocusLineCursorFgColor, TColor, C_NonFocusLineCursorFgColor),
    };
}

// A value other than v for a property: set first, so that setting the default is a change.
int64_t Other(int64_t v) { return v == 1 ? 3 : 1; }

TEST(ControlProps, EachDeclaredDefaultIsStoredInItsFieldAndReadBack) {
    for (const PropRow& r : Rows()) {
        TEditors box;
        bool found = false;
        const int64_t def = EditorsDeclaredDefault(r.name, &found);
        ASSERT_TRUE(found) << r.name << " has no declared default";
        r.set(box, Other(def));
        r.set(box, def);
        EXPECT_EQ(r.get(box), def) << r.name;
        EXPECT_EQ(r.field(*box.FCommon), def) << r.name << ": stored in another field";
    }
}

TEST(ControlProps, DeclaredDefaultsOfTheHeldValues) {
    TEditors box;
    EXPECT_EQ(EditorsDeclaredDefault("VScaleMinFigure"), box.GetVScaleMinFigure());
    EXPECT_EQ(EditorsDeclaredDefault("Enabled"), int64_t(box.GetEnabled()));
    EXPECT_EQ(EditorsDeclaredDefault("ImeMode"), int64_t(box.GetImeMode()));
    EXPECT_EQ(EditorsDeclaredDefault("SameScaleScrollBar"), int64_t(box.GetSameScaleScrollBar()));
    EXPECT_EQ(EditorsDeclaredDefault("WindowDivideState"), int64_t(box.WindowDivideState()));
    EXPECT_EQ(EditorsDeclaredDefault("CtrlCode1_Color"), 0xFF00FF);
    EXPECT_EQ(EditorsDeclaredDefault("ActiveSignColor"), 0x0080FF);
    EXPECT_EQ(EditorsDeclaredDefault("SymbolOption"),
              int64_t(TSymbolOptions{soReturn, soReturn_CR, soReturn_LF, soEOF}.ToRaw()));
}

// Clears every pane's pending paint, runs f and tells whether any pane was marked for a paint.
bool Repainted(ShownControl& s, const std::function<void()>& f) {
    for (int32_t i = 1; i <= 4; ++i)
        if (s.Pane(i)) s.Pane(i)->FDoPaint = false;
    f();
    for (int32_t i = 1; i <= 4; ++i)
        if (s.Pane(i) && s.Pane(i)->FDoPaint) return true;
    return false;
}

TEST(ControlProps, ValuesAlreadyStoredRepaintNothing) {
    ShownControl s(QStringLiteral("abc\ndef"), wdVDouble);
    TEditors& b = *s.box;
    struct Case {
        const char* name;
        std::function<void()> same, other;
    };
    const std::vector<Case> cases = {
        {"EOFColor", [&] { b.SetEOFColor(b.GetEOFColor()); }, [&] { b.SetEOFColor(b.GetEOFColor() ^ 1); }},
        {"TabStopLineColor", [&] { b.SetTabStopLineColor(b.GetTabStopLineColor()); },
         [&] { b.SetTabStopLineColor(b.GetTabStopLineColor() ^ 1); }},
        {"InitialTab", [&] { b.SetInitialTab(b.GetInitialTab()); }, [&] { b.SetInitialTab(b.GetInitialTab() + 1); }},
        {"TabString", [&] { b.SetTabString(b.GetTabString()); }, [&] { b.SetTabString(QStringLiteral("8,4")); }},
        {"ScaleFontName", [&] { b.SetScaleFontName(b.GetScaleFontName()); },
         [&] { b.SetScaleFontName(QStringLiteral("Mono Test")); }},
        {"LeftMargin", [&] { b.SetLeftMargin(b.GetLeftMargin()); }, [&] { b.SetLeftMargin(b.GetLeftMargin() + 3); }},
        {"TextColor", [&] { b.SetTextColor(b.GetTextColor()); }, [&] { b.SetTextColor(b.GetTextColor() ^ 1); }},
        {"ShowOption", [&] { b.SetShowOption(b.GetShowOption()); },
         [&] { b.SetShowOption(TShowOptions(b.GetShowOption()).Include(soTabStopLine)); }},
        {"HorzRuledLineNum", [&] { b.SetHorzRuledLineNum(b.GetHorzRuledLineNum()); },
         [&] { b.SetHorzRuledLineNum(uint16_t(b.GetHorzRuledLineNum() + 1)); }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Repainted(s, c.same)) << c.name << ": the stored value repainted";
        EXPECT_TRUE(Repainted(s, c.other)) << c.name << ": a new value did not repaint";
    }
    // Values that are only stored never repaint.
    EXPECT_FALSE(Repainted(s, [&] { b.SetWordWrapLength_Fix(b.GetWordWrapLength_Fix() + 7); }));
    EXPECT_FALSE(Repainted(s, [&] { b.SetWordWrapLength_Win(b.GetWordWrapLength_Win() + 7); }));
}

TEST(ControlProps, EqualOptionSetsLeaveThePanesAlone) {
    ShownControl s(QStringLiteral("abc"), wdVDouble);
    TEditors& b = *s.box;
    // A pane whose bar the layout does not choose shows that nothing chose the bars again.
    s.Pane(1)->SetUseHScrollBar(usShow);
    b.SetShowOption(b.GetShowOption());
    b.SetWindowOption(b.GetWindowOption());
    EXPECT_EQ(s.Pane(1)->FUseHScrollBar, usShow);
    b.SetWindowOption(TWindowOptions(b.GetWindowOption()).Include(woScale3D));
    EXPECT_EQ(s.Pane(1)->FUseHScrollBar, usHide) << "a new set chooses the bars of the layout again";
}

TEST(ControlProps, LineCursorColoursAlwaysRebuildTheBrush) {
    ShownControl s(QStringLiteral("abc"), wdSingle);
    TEditors& b = *s.box;
    b.SetFocusLineCursorBkColor(0x00FFFF);
    const QBrush* first = b.FCommon->C_CursorBrush.get();
    ASSERT_NE(first, nullptr);
    s.Pane(1)->FDirtyRegion = QRegion();
    b.SetFocusLineCursorBkColor(b.GetFocusLineCursorBkColor());
    EXPECT_NE(b.FCommon->C_CursorBrush.get(), first) << "the same colour makes the brush again";
    EXPECT_FALSE(s.Pane(1)->FDirtyRegion.isEmpty()) << "and repaints the active pane";
    // The pattern takes the back and fore colours of its own pair.
    b.SetNonFocusLineCursorBkColor(0x00FFFF);
    b.SetNonFocusLineCursorFgColor(0x0000FF);
    const QImage img = b.FCommon->C_CursorBrush->texture().toImage();
    EXPECT_EQ(img.pixelColor(0, 0), QColor(255, 255, 0)) << "non-focus back colour (yellow)";
    EXPECT_EQ(img.pixelColor(1, 0), QColor(255, 0, 0)) << "non-focus fore colour";
}

TEST(ControlProps, BitmapFontNamesAreRefusedExactly) {
    TEditors box;
    box.SetScaleFontName(QStringLiteral("IPAGothic"));
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {{"Terminal", false},  {"terminal", true},     {"System", false},
                          {"@FixedSys", false}, {"Small Fonts", false}, {"small fonts", true},
                          {"@Terminal", false}, {"FixedSys ", true}};
    for (const Case& c : cases) {
        const QString before = box.GetScaleFontName();
        box.SetScaleFontName(QString::fromLatin1(c.name));
        EXPECT_EQ(box.GetScaleFontName(), c.accepted ? QString::fromLatin1(c.name) : before) << c.name;
    }
}

TEST(ControlProps, MarginsAndWrapLengthReachEveryPane) {
    ShownControl s(QStringLiteral("abc\ndef"), wdCross);
    TEditors& b = *s.box;
    int32_t before[5] = {};
    for (int32_t i = 1; i <= 4; ++i) before[i] = s.Pane(i)->FMarginX;
    b.SetLeftMargin(uint16_t(b.GetLeftMargin() + 5));
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(s.Pane(i)->FMarginX, before[i] + 5) << "pane " << i;
    const int32_t top = s.Pane(2)->FMarginY;
    b.SetTopMargin(uint16_t(b.GetTopMargin() + 4));
    EXPECT_EQ(s.Pane(2)->FMarginY, top + 4);
    b.SetWordWrapLength_Fix(40);
    b.SetWordWrapLength(41);
    EXPECT_EQ(b.GetWordWrapLength(), 40) << "the length in force comes from the fixed length";
    EXPECT_EQ(b.FCommon->C_WordWrapPos, 40 * b.FCommon->C_SpaceCharWidth);
}

TEST(ControlProps, ScrollBarModesReachThePanesAndTheLayout) {
    ShownControl s(QStringLiteral("abc"), wdVDouble);
    TEditors& b = *s.box;
    b.SetUseVScrollBar(usShowUnenable);
    EXPECT_EQ(s.Pane(1)->FUseVScrollBar, usShowUnenable);
    EXPECT_EQ(s.Pane(2)->FUseVScrollBar, usShowUnenable);
    b.SetShowVScale(true);
    EXPECT_TRUE(s.Pane(1)->FShowVScale);
    EXPECT_TRUE(s.Pane(2)->FShowVScale);
    b.SetShowHScale(true);
    EXPECT_TRUE(s.Pane(1)->FShowHScale);
    EXPECT_FALSE(s.Pane(2)->FShowHScale) << "the lower pane shares the upper pane's column ruler";
}

TEST(ControlProps, HeldValuesReachEveryPane) {
    ShownControl s(QStringLiteral("abc"), wdHDouble);
    TEditors& b = *s.box;
    b.SetVScaleMinFigure(5);
    EXPECT_EQ(s.Pane(1)->FVScaleMinFigure, 5);
    EXPECT_EQ(s.Pane(2)->FVScaleMinFigure, 5);
    b.SetEnabled(false);
    EXPECT_FALSE(b.isEnabled());
    EXPECT_FALSE(s.Pane(2)->isEnabled());
    b.SetImeMode(imDisable);
    EXPECT_FALSE(s.Pane(1)->testAttribute(Qt::WA_InputMethodEnabled));
    b.SetLineTopProhibit(QStringLiteral("、。"));
    EXPECT_EQ(b.FCommon->C_LineTopProhibitArray, (std::vector<char16_t>{u'、', u'。'}));
    b.SetLineEndProhibitList(QStringLiteral("（"));
    EXPECT_EQ(b.FCommon->C_LineEndProhibitArray, (std::vector<char16_t>{u'（'}));
    EXPECT_TRUE(b.GetLineEndProhibit().isEmpty()) << "the list form stores no string";
    EXPECT_EQ(b.GetLine(0), QStringLiteral("abc") + QChar(0xFFFF));
}

TEST(ControlProps, AccentRangeAsksForTheRangesAgain) {
    TEditors box;
    box.FCommon->C_DoCalcAccentRangeInfo = false;
    box.SetAccentRange(QStringLiteral("/* */"), 2);
    EXPECT_TRUE(box.FCommon->C_DoCalcAccentRangeInfo);
    EXPECT_EQ(box.FCommon->C_AccentRangeStart, QStringLiteral("/*"));
    EXPECT_EQ(box.FCommon->C_AccentRangeTypeIndex, 2);
}

}  // namespace
