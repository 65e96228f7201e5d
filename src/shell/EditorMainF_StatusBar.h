// The main window's status bar: eight panels (the eighth never written) showing the active
// document's caret position, character index, character code, insert mode, option choice, line end
// and control-code mode; clicks on a panel switch formats or open the panel's menu. The texts are
// formed by the plain functions below, which tests call without a window.
// Invariant: a hidden panel has width 0, so a click never lands on it.
#pragma once

#include "foundation/Mireza_Datas.h"

#include <QHash>
#include <QRawFont>
#include <QStatusBar>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

// The caret-position formats of panel 0.
enum TCaretPosType : uint8_t { cpNormal, cpReal, cpCharIndex };

// The caret report as the bar receives it (all values as the document window passes them).
struct TStatusCaretValues {
    long double ScaleIndex = -1, Index = 0, Line = 0, WrapIndex = 0, WrapLine = -1, PageLine = 0, Page = -1,
                PageLines = 0, CharIndex = 0, TotalChars = 0, TotalLine = 0, TotalReturn = 0;
    char16_t CurWChar = 0, NextWChar = 0;
};

// The width of the pattern of Total: the larger of MinWidth and the digits of Total.
int32_t StatusNumberWidth(long double Total, int32_t MinWidth);
// Value with "," grouping and no decimals, right-aligned in Width characters ("%W.0n").
QString StatusNumber(long double Value, int32_t Width);
// The caret text of panel 0 in the format CaretPosType; Thousand: the document's ruler groups digits.
QString CaretPosText(const TStatusCaretValues& V, TCaretPosType CaretPosType, bool Thousand);
// The line text of a partly opened file's own caret label.
QString PartCaretText(const TStatusCaretValues& V);
// Panel 1: "index / total".
QString CharIndexText(long double CharIndex, long double TotalChars);
// Panel 2: the code of the character at the caret (Decimal: in decimal notation).
QString CharCodeText(char16_t CurWChar, char16_t NextWChar, bool Decimal);
// The panel under X for the panel widths; -1 past the last panel.
int32_t StatusPanelAt(const std::array<int32_t, 8>& Widths, int32_t X);
// The caption of the code-table item of Code (0 to 31, 128 to 159).
QString CtrlCodeItemCaption(int32_t Code);

// The bar itself: panel texts and widths, painted as framed cells; mouse presses go to OnMouseDown.
class TEditorStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    explicit TEditorStatusBar(QWidget* Parent = nullptr);
    std::array<QString, 8> Texts;
    std::array<int32_t, 8> Widths{};
    // The width of Text in the bar's font.
    int32_t TextWidth(const QString& Text) const;
    // Sets the text of panel Index and, when Shown, its width (text plus 10), else width 0. Texts
    // that differ only in their digits keep the measured width (digits are equally wide).
    void SetPanel(int32_t Index, const QString& Text, bool Shown);
    // The part of panel Index that shows its characters From to To (0-based, inclusive), which
    // replaced the same characters of Old; the whole panel when the other characters may have moved.
    QRect TextSpanRect(int32_t Index, const QString& Old, qsizetype From, qsizetype To);
    std::function<void(Qt::MouseButton, bool, int32_t)> OnMouseDown;
    std::function<void()> OnMouseUp;

  protected:
    void changeEvent(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

  private:
    // The width of panel Index's text, measured again only when more than its digits changed.
    int32_t TextWidthOf(int32_t Index);
    // Per panel: the last measured text with its digits as "0", and its width.
    std::array<QString, 8> measured_;
    std::array<int32_t, 8> measuredWidth_{};
    // One character's glyph in the font that draws it, with its advance; Font invalid when the
    // character does not draw as one glyph (the panel's text is then drawn as a whole).
    struct TGlyph {
        QRawFont Font;
        quint32 Index = 0;
        qreal Advance = 0;
    };
    const TGlyph& GlyphOf(QChar Ch);
    // The advance of Text drawn from cached glyphs; -1 when a character has none.
    qreal AdvanceOf(QStringView Text);
    // Whether every character of Text draws as one cached glyph.
    bool AllGlyphs(const QString& Text);
    // The left of panel Index's text.
    qreal TextLeft(int32_t Index);
    QHash<char16_t, TGlyph> glyphs_;
    // Measured widths by text: the caret's character and its code come back as the caret moves.
    QHash<QString, int32_t> widths_;
};

