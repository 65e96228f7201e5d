// Wrapping switched on in a pane scrolled far to the right along a long line: the pane shows the
// wrapped text from its left edge and nothing of the old picture stays right of the wrap column,
// for the quick kind and the stored kind, also after the caret goes to the document's start.
#include <gtest/gtest.h>

#include <QTest>

#include "EditTestUtil.h"
#include "editor/view/Editors_Options.h"

namespace {

constexpr TColor kFore = 0x00800000; // the text colour (BGR): a dark blue

// Pixels of text right of the wrap guide (or of where it stands once wrapping is on), in the text
// area: bluish ink of the text colour over the white background.
int InkRightOfWrap(TCustomEditor* e, int32_t GuideX) {
    e->update();
    const QImage img = e->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = e->FMarginY; y < std::min(img.height(), e->FClientHeight); ++y)
        for (int x = std::max(e->FMarginX, GuideX + 2); x < std::min(img.width(), e->FClientWidth); ++x) {
            const QRgb p = img.pixel(x, y);
            n += qBlue(p) > qRed(p) + 40 && qBlue(p) > qGreen(p) + 40;
        }
    return n;
}

TEST(WrapChange, WrappingALineScrolledFarRightRepaintsThePaneFromItsLeftEdge) {
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick wrap" : "stored wrap");
        const QString line = QString(335, u'x');
        EditDoc d({line + B("~tail")});
        TCustomEditor* e = d.ed.get();
        d.c->C_DefinedFontColors[fcText] = kFore;
        d.c->C_QuickWordWrap = quick;
        // As shipped: the guide shown, ruled lines and fills only up to it.
        d.c->C_ShowOption.Include(soLineInWordWrap);
        d.c->C_ShowOption.Include(soWordWrapLengthLine);
        d.c->C_WordWrapLength = 20;
        d.c->C_WordWrapLength_Fix = 20;
        d.c->C_WordWrapPos = 20 * d.c->C_SpaceCharWidth;
        e->setFocus();
        // Where the guide stands in the unscrolled pane.
        const int32_t guide = e->FMarginX + d.c->C_WordWrapPos;
        QTest::keyClick(e, Qt::Key_End);
        QCoreApplication::processEvents();
        ASSERT_GT(e->FCurrentScrollX, 250 * d.c->C_SpaceCharWidth) << "the view at the line's end";
        ASSERT_GT(InkRightOfWrap(e, guide), 0) << "the line's end is drawn across the pane";

        // The option turned on, as the option dialog applies it to the file.
        TShowOptions show = d.c->C_ShowOption;
        show.Include(soWordWrap);
        e->SetShowOption(show);
        e->InvalidateEditors();
        QCoreApplication::processEvents();
        ASSERT_TRUE(quick ? d.c->C_DoQuickWordWrap : d.c->C_WordWrap);
        EXPECT_EQ(e->FCurrentScrollX, 0) << "the wrapped text fits: nothing to scroll to";
        EXPECT_EQ(InkRightOfWrap(e, guide), 0) << "nothing stays right of the wrap column";
        EXPECT_EQ(d.c->C_CurCharIndex, 335) << "the caret keeps its character";
        EXPECT_GE(e->FCurrentX, e->FMarginX);
        EXPECT_LE(e->FCurrentX, e->GetWordWrapLengthLinePos() + 1);

        QTest::keyClick(e, Qt::Key_Home, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.c->C_CurCharIndex, 0);
        EXPECT_EQ(e->FCurrentScrollX, 0);
        EXPECT_EQ(InkRightOfWrap(e, guide), 0);
    }
}

} // namespace
