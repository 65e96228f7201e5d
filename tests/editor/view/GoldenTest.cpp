// Golden images: panes of Japanese text in IPA Gothic with the marks and both rulers, rendered
// offscreen into the backing image and compared with the stored pictures within a small tolerance.
// MRZA_UPDATE_GOLDEN=1 writes the pictures anew (after a deliberate change of the drawing).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "PaintTestUtil.h"
#include "editor/view/Editors_CSV.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Select.h"

namespace {

// The share of pixels whose colour differs by more than Tolerance in some channel.
double DifferentShare(const QImage& A, const QImage& B, int Tolerance) {
    const QImage a = A.convertToFormat(QImage::Format_RGB32), b = B.convertToFormat(QImage::Format_RGB32);
    int64_t different = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d =
                std::max({std::abs(qRed(la[x]) - qRed(lb[x])), std::abs(qGreen(la[x]) - qGreen(lb[x])),
                          std::abs(qBlue(la[x]) - qBlue(lb[x]))});
            if (d > Tolerance) ++different;
        }
    }
    return double(different) / double(std::max(1, a.width() * a.height()));
}

// Compares the pane's image with the stored picture Name (or stores it in update mode).
void ExpectGolden(const QImage& Image, const QString& Name) {
    const QString path = QStringLiteral(MRZA_TEST_DATA_DIR "/") + Name + QStringLiteral(".png");
    if (qEnvironmentVariableIntValue("MRZA_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QStringLiteral(MRZA_TEST_DATA_DIR));
        ASSERT_TRUE(Image.save(path));
        return;
    }
    const QImage golden(path);
    ASSERT_FALSE(golden.isNull()) << "missing " << path.toStdString();
    ASSERT_EQ(golden.size(), Image.size());
    const double share = DifferentShare(Image, golden, 48);
    if (share > 0.003) Image.save(QDir::temp().filePath(Name + QStringLiteral("_actual.png")));
    EXPECT_LE(share, 0.003) << Name.toStdString() << ": " << share * 100 << "% of the pixels differ";
}

// A shown pane in the default font (IPA Gothic) with fixed colours, over Text.
struct GoldenDoc : ViewDoc {
    explicit GoldenDoc(const QString& Text, int W, int H, int Wrap = 0) {
        ed->SetMeasurer(nullptr);
        ed->SetCharSize(true);
        c->C_TextWindowColor = 0x00FFFFFF;
        c->C_DefinedFontColors[fcText] = 0x00000000;
        c->C_DefinedBackColors[fcText] = 0x00FFFFFF;
        c->C_VScaleColor = c->C_HScaleColor = c->C_CornerColor = 0x00E0E0E0;
        c->C_HScaleColor2 = 0x00C0C0C0;
        c->C_VScaleFontColor = c->C_HScaleFontColor = c->C_HScaleLineColor = 0x00404040;
        c->C_DefinedFontColors[fcVScaleFocusFont] = 0x00FFFFFF;
        c->C_DefinedBackColors[fcVScaleFocusFont] = 0x00804000;
        c->C_EOFLineColor = 0x000080FF;
        for (TAccentFonts fc : {fcCtrlCode0, fcCtrlCode1}) {
            c->C_DefinedFontColors[fc] = 0x00FFFFFF;
            c->C_DefinedBackColors[fc] = 0x00808000;
        }
        c->C_WindowOption = TWindowOptions{woScaleBorder};
        c->C_ScaleBorderColor = 0x00808080;
        SetSymbolOption(
            ed.get(), TSymbolOptions{soReturn, soReturn_CR, soReturn_LF, soEOF, soSpace, soWideSpace, soTab});
        c->C_ShowOption.Include(soEOFLine);
        Build({Text}, Wrap);
        c->C_CursorOption = TCursorOptions{};
        ed->resize(W, H);
        ed->SetShowHScale(true);
        ed->SetShowVScale(true);
        ed->show();
        QCoreApplication::processEvents();
        ed->InvalidateEditor();
        QCoreApplication::processEvents();
    }
};

TEST(Golden, JapaneseTextWithMarksAndBothRulers) {
    GoldenDoc d(QStringLiteral("日本語のテキスト\tタブ\u3000全角空白 half\x7f"
                               "ＡＢＣ ｱｲｳｴｵ 漢字かなカナ\n"
                               "\x1b制御コード\x01の表示\r"
                               "最後の行") +
                    QChar(0xFFFF),
                480, 200);
    ExpectGolden(d.ed->FBackImage, QStringLiteral("golden_japanese_marks_rulers"));
}

TEST(Golden, WrappedTextWithTheRulersBeyondTheWrapWidth) {
    GoldenDoc d(
        QStringLiteral("折り返しのある長い日本語の行がここで何度も折り返されて表示されます。\n短い行\n") +
            QChar(0xFFFF),
        420, 180, 24);
    d.c->C_WindowOption.Include(woHScaleWordWrap);
    d.c->C_ShowWordWrapOnlyReturn = true;
    d.ed->InvalidateEditor();
    QCoreApplication::processEvents();
    ExpectGolden(d.ed->FBackImage, QStringLiteral("golden_wrap_rulers"));
}

TEST(Golden, DelimitedTextInColumnsUnderTheHeader) {
    GoldenDoc d(QStringLiteral("品名,数量,備考\n"
                               "りんご,12,\"赤い,甘い\"\n"
                               "みかん,300,\"二行の\n備考\"\n"
                               "ぶどう,7,\n") +
                    QChar(0xFFFF),
                480, 200);
    d.c->C_CSV_HeaderBackColor = 0x00E0E0E0;
    d.c->C_CSV_HeaderFontColor = 0x00404040;
    d.c->C_CSV_ActiveHeaderBackColor = 0x00FFFFFF;
    Arrange_CSV_Pages(d.ed.get(), -1, -1);
    ASSERT_TRUE(d.c->C_CSV_Form);
    d.ed->InvalidateEditor();
    QCoreApplication::processEvents();
    ExpectGolden(d.ed->FBackImage, QStringLiteral("golden_csv_columns_header"));
}

TEST(Golden, AStreamSelectionAboveABoxSelection) {
    const QString text = QStringLiteral("選択の表示を確かめる行\n"
                                        "二行目 half width ｶﾅ\n"
                                        "三行目の箱の中\tタブ\n"
                                        "四行目も続く\n"
                                        "最後の行") +
                         QChar(0xFFFF);
    GoldenDoc d(text, 360, 120);
    d.c->C_DefinedFontColors[fcSelectText] = 0x00FFFFFF;
    d.c->C_DefinedBackColors[fcSelectText] = 0x00804000;
    // The stream runs from the middle of the first line to the middle of the second; the box covers
    // columns 4 to 9 of the second to the fourth line.
    const int64_t second = text.indexOf(u'\n') + 1, third = text.indexOf(u'\n', second) + 1;
    const int64_t fourth = text.indexOf(u'\n', third) + 1;
    SetSelectRange(d.ed.get(), 3, second + 6, 0, 0, stSerial, true, false);
    d.ed->InvalidateEditor();
    QCoreApplication::processEvents();
    const QImage stream = d.ed->FBackImage.copy();
    SetSelectRange(d.ed.get(), second + 2, fourth + 5, 0, 0, stBox, true, false);
    d.ed->InvalidateEditor();
    QCoreApplication::processEvents();
    const QImage box = d.ed->FBackImage;
    QImage both(stream.width(), stream.height() + box.height(), QImage::Format_RGB32);
    QPainter p(&both);
    p.drawImage(0, 0, stream);
    p.drawImage(0, stream.height(), box);
    p.end();
    ExpectGolden(both, QStringLiteral("golden_stream_box_selection"));
}

TEST(Golden, QuickWrappedPaneScrolledIntoItsFirstLine) {
    // Nothing is stored: the long lines are cut into rows while painting, the view starts at the
    // second row of the first line, and the pane is empty below the end mark but for the end-of-file
    // line under its row. The line-number ruler numbers each line on its first row, and on the
    // first row shown.
    GoldenDoc d(QStringLiteral("折り返しのある長い日本語の行がここで何度も折り返されて表示されます。\n"
                               "短い行\n"
                               "二つ目の長い行も half width の文字と混ざって折り返されます\n"
                               "最後") +
                    QChar(0xFFFF),
                420, 200);
    d.c->C_QuickWordWrap = d.c->C_DoQuickWordWrap = true;
    d.c->C_WordWrapLength = 24;
    d.c->C_WordWrapPos = 24 * d.c->C_SpaceCharWidth;
    d.c->C_ShowWordWrapOnlyReturn = true;
    d.ed->FVisibleFirstQuickWordWrapLine = 1;
    d.ed->InvalidateEditor();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.ed->FQuickWordWrapLineData.empty(), false);
    EXPECT_EQ(d.ed->FQuickWordWrapLineData[1].qwwWordWrapLine, 1);
    EXPECT_GE(d.ed->FFileEndLine, 1);
    ExpectGolden(d.ed->FBackImage, QStringLiteral("golden_quick_wrap"));
}

} // namespace
