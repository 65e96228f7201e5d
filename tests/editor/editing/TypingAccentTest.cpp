// Typing and deleting in the caret line with a long highlight range on: the rest of the pane is
// repainted exactly when the line's last range text changes, and the text stays as typed.
#include <gtest/gtest.h>

#include <QTest>

#include "EditTestUtil.h"
#include "editor/view/Editors_Accent.h"

namespace {

// Whether the pane is to repaint the row of display line Line.
bool RowDirty(EditDoc& d, int64_t Line) {
    const int64_t y = GetPosY(d.ed.get(), Line) + d.c->C_LineHeight / 2;
    return d.ed->FDirtyRegion.contains(QPoint(d.ed->FMarginX + 2, int32_t(y)));
}

TEST(TypingAccent, TypingSlashThenStarRepaintsToTheEndOnlyAtTheStar) {
    EditDoc d({B("a~b c~d~e")});
    d.c->C_UseAccent_Add = true;
    SetAccentRange(*d.c, QStringLiteral("/* */"), 0);
    SetCurCharXY(d.ed.get(), 2, 1);
    struct Step {
        Qt::Key key;
        char ch;
        bool toEnd;
    };
    // "/" alone opens nothing; "*" after it opens a range; Backspace over the "*" closes it again;
    // a letter away from the slash changes nothing.
    const Step steps[] = {{Qt::Key_Slash, '/', false},
                          {Qt::Key_Asterisk, '*', true},
                          {Qt::Key_Backspace, 0, true},
                          {Qt::Key_X, 'x', false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ch);
        QCoreApplication::processEvents();
        d.ed->FDirtyRegion = QRegion();
        if (s.ch)
            QTest::keyClick(d.ed.get(), s.ch);
        else
            QTest::keyClick(d.ed.get(), s.key);
        EXPECT_TRUE(RowDirty(d, 1));
        EXPECT_EQ(RowDirty(d, 3), s.toEnd);
        EXPECT_EQ(d.c->C_DoCalcAccentRangeFrontType, s.toEnd);
    }
    EXPECT_EQ(d.Doc(), B("a~b /xc~d~e"));
    d.CheckTotals();
}

} // namespace
