// A row's characters drawn as cached glyph runs: the pane on the screen is the very picture of
// drawing every character by itself with the painter's text drawing, over awkward text (tabs, mixed
// widths, combining accents, pairs, lone halves of pairs, control codes, right-to-left letters,
// long lines), in colours and styles, with selections, wrapped and scrolled sideways.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "Editors.h"
#include "ViewTestUtil.h"
#include "editor/view/Editors_Accent.h"
#include "editor/view/Editors_DrawSurface.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Select.h"

namespace {

// The drawing the glyph runs replace: each character drawn by itself as text.
class TCharByCharSurface : public TImageDrawSurface {
  public:
    using TImageDrawSurface::TImageDrawSurface;
    void TextCells(int32_t Y, QStringView Text, const TTextCell* Cells, size_t Count) override {
        TDrawSurface::TextCells(Y, Text, Cells, Count);
    }
};

const QString kAwkward = QStringLiteral("日本語のテキスト\tタブ\u3000全角 half ｱｲｳｴｵ ＡＢＣ\n"
                                        "e\u0301 a\u0308 n\u0303 \U00020BB7野家 \U0001F600 fin\n"
                                        "\x01\u0085\u009F制御") +
                         QChar(0xD800) + QStringLiteral("孤立") + QChar(0xDC00) +
                         QStringLiteral("下位 \u200B幅なし\n"
                                        "שלום مرحبا 右から左 mixed 混在\t\tタブ二つ\n") +
                         QString(200, QChar(u'長')) + QStringLiteral("long ") + QString(120, QChar(u'x')) +
                         QStringLiteral("\n最後の行") + QChar(0xFFFF);

// A shown pane in its own font (real widths) with fixed colours and the marks, over Text.
struct GlyphDoc : ViewDoc {
    explicit GlyphDoc(const QString& Text, int Wrap = 0) {
        ed->SetMeasurer(nullptr);
        ed->SetCharSize(true);
        c->C_TextWindowColor = 0x00FFFFFF;
        c->C_DefinedFontColors[fcText] = 0x00000000;
        c->C_DefinedBackColors[fcText] = 0x00FFFFFF;
        c->C_DefinedFontColors[fcSelectText] = 0x00FFFFFF;
        c->C_DefinedBackColors[fcSelectText] = 0x00804000;
        SetSymbolOption(ed.get(),
                        TSymbolOptions{soReturn, soReturn_CR, soReturn_LF, soEOF, soSpace, soWideSpace, soTab});
        Build({Text}, Wrap);
        c->C_CursorOption = TCursorOptions{};
        ed->resize(520, 220);
        ed->SetShowHScale(true);
        ed->SetShowVScale(true);
        ed->show();
        QCoreApplication::processEvents();
    }

    // The client area as the screen shows it after a whole repaint.
    QImage Shown() {
        ed->InvalidateEditor();
        QCoreApplication::processEvents();
        return ed->grab(QRect(0, 0, ed->FClientWidth, ed->FClientHeight)).toImage().convertToFormat(
            QImage::Format_RGB32);
    }

    // The client area painted whole again with every character drawn by itself (over the picture
    // shown, as a repaint leaves the odd cell it does not fill, such as a lone low half of a pair).
    QImage CharByChar() {
        QImage image = ed->FBackImage.convertToFormat(QImage::Format_RGB32);
        {
            TCharByCharSurface s(&image);
            s.SetFont(ed->FFont);
            ed->FCanvas = &s;
            ed->FClipHandle = QRegion(0, 0, ed->FClientWidth, ed->FClientHeight);
            ed->FErase = true;
            ed->Paint();
            ed->FCanvas = nullptr;
            ed->FClipHandle = QRegion();
        }
        return image;
    }

    void ExpectSamePicture(const char* What) {
        const QImage shown = Shown(), plain = CharByChar();
        ASSERT_EQ(shown.size(), plain.size()) << What;
        // The caret, drawn over the picture on the screen, is left out.
        const QRect caret = ed->CaretVisible() ? ToImagePixels(ed->FBackImage, ed->CaretRect()) : QRect();
        int64_t different = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != plain.pixel(x, y) && !caret.contains(x, y)) ++different;
        EXPECT_EQ(different, 0) << What << ": pixels that differ";
        // Something was drawn: the text left dark pixels.
        int64_t dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qGray(shown.pixel(x, y)) < 96) ++dark;
        EXPECT_GT(dark, 500) << What;
    }
};

TEST(GlyphRunPaint, DrawsWhatCharacterByCharacterDrawingDraws) {
    GlyphDoc d(kAwkward);
    d.ExpectSamePicture("plain");

    // Highlighted words in their colours.
    TAccentInfo red;
    red.FontColor = 0x000000FF;
    red.BackColor = 0x00C0FFFF;
    AddAccentInfo(*d.c, red);
    d.c->C_UseAccent_Add = true;
    AddAccentWord(*d.c, QStringLiteral("half"), 0);
    AddAccentWord(*d.c, QStringLiteral("テキスト"), 0);
    d.ExpectSamePicture("highlighted words");

    // Bold, italic, and underlined (drawn a character at a time either way) text.
    for (TFontStyles style : {TFontStyles(fsBold), TFontStyles(fsItalic), TFontStyles(fsBold | fsItalic),
                              TFontStyles(fsUnderline), TFontStyles(fsStrikeOut)}) {
        d.c->C_DefinedFontStyles[fcText] = style;
        d.ExpectSamePicture(qPrintable(QStringLiteral("style %1").arg(int(style))));
    }
    d.c->C_DefinedFontStyles[fcText] = 0;

    // A stream selection over two lines, then a box over four.
    const int64_t second = kAwkward.indexOf(u'\n') + 1, fourth = kAwkward.indexOf(u'\n', second + 20) + 1;
    SetSelectRange(d.ed.get(), 4, second + 7, 0, 0, stSerial, true, false);
    d.ExpectSamePicture("stream selection");
    SetSelectRange(d.ed.get(), 3, fourth + 9, 0, 0, stBox, true, false);
    d.ExpectSamePicture("box selection");
    CancelSelecting(d.ed.get());

    // Scrolled sideways into the long line.
    SetScrollX(d.ed.get(), 37 * d.c->C_SpaceCharWidth + 3, d.ed->FCurrentScrollX);
    d.ExpectSamePicture("scrolled sideways");
}

TEST(GlyphRunPaint, WrappedRowsDrawAsCharacterByCharacter) {
    GlyphDoc d(kAwkward, 30);
    d.ExpectSamePicture("wrapped");
    SetScrollY(d.ed.get(), 4 * d.c->C_LineHeight, d.ed->FCurrentScrollY);
    d.ExpectSamePicture("wrapped and scrolled");
}

} // namespace
