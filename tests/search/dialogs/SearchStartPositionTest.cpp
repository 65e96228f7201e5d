// Where a find run from the search dialog begins: the start position chosen in the dialog (the
// caret, the range's top or its end) holds for that run whatever the caret's place, over the whole
// text or inside a selection, while a find next from the document starts at the caret again.
#include "SearchDialogFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"

namespace {

// "tokyo" at the document offsets 0, 7 and 14 (each line end is one character).
const QString kText = QStringLiteral("tokyo1\ntokyo2\ntokyo3\nend");

enum class Start { Cursor, Top, Bottom };

bool NotFoundShown(const ScriptedResponder& r, size_t From) {
    for (size_t i = From; i < r.Shown.size(); ++i)
        if (r.Shown[i].Text.contains(QStringLiteral("は見つかりませんでした"))) return true;
    return false;
}

} // namespace

TEST(SearchStartPosition, TheRangesTopOrEndHoldsWhereverTheCaretIs) {
    struct Case {
        const char* name;
        Qt::Key caretKey; // Ctrl+this before the dialog opens
        bool selectLines; // lines 2 and 3 selected (offsets 7 to 21), caret at the selection's end
        Start start;
        bool backward; // the direction, for the caret position
        int64_t hit;   // the offset found; -1: nothing found
    } cases[] = {
        {"caret at the end, top of the text", Qt::Key_End, false, Start::Top, false, 0},
        {"caret at the start, end of the text", Qt::Key_Home, false, Start::Bottom, false, 14},
        {"caret at the end, from the caret forward", Qt::Key_End, false, Start::Cursor, false, -1},
        {"caret at the start, from the caret backward", Qt::Key_Home, false, Start::Cursor, true, -1},
        {"selection, its top", Qt::Key_Home, true, Start::Top, false, 7},
        {"selection, its end", Qt::Key_Home, true, Start::Bottom, false, 14},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DocumentWindowFixture fx;
        TChildEditorForm* w = fx.Open();
        ASSERT_NE(w, nullptr);
        Type(w, kText);
        TCustomEditor* pane = PaneOf(w);
        QTest::keyClick(pane, k.caretKey, Qt::ControlModifier);
        if (k.selectLines) {
            QTest::keyClick(pane, Qt::Key_Down);
            QTest::keyClick(pane, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(pane, Qt::Key_Down, Qt::ShiftModifier);
            ASSERT_EQ(w->Common()->C_CurCharIndex, 21);
        }
        const int64_t caret = w->Common()->C_CurCharIndex;
        // Ctrl+F opens the dialog over the document.
        QTest::keyClick(pane, Qt::Key_F, Qt::ControlModifier);
        QCoreApplication::processEvents();
        TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
        ASSERT_NE(f, nullptr);
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        TypeInto(f->SearchComboBox, QStringLiteral("tokyo"));
        QRadioButton* radio = k.start == Start::Top      ? f->StartTopRadio
                              : k.start == Start::Bottom ? f->StartBottomRadio
                                                         : f->StartCursorRadio;
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        ASSERT_TRUE(radio->isChecked());
        if (k.start == Start::Cursor) {
            QRadioButton* direction = k.backward ? f->BackwardRadio : f->ForwardRadio;
            QTest::mouseClick(direction, Qt::LeftButton, {}, QPoint(6, direction->height() / 2));
        }
        const size_t shown = fx.responder.Shown.size();
        QTest::mouseClick(f->OkBtn, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (k.hit < 0) {
            EXPECT_TRUE(NotFoundShown(fx.responder, shown));
            EXPECT_EQ(w->Common()->C_CurCharIndex, caret) << "the caret stays";
        } else {
            EXPECT_FALSE(NotFoundShown(fx.responder, shown)) << fx.responder.LastText().toStdString();
            EXPECT_EQ(w->Common()->C_CurCharIndex, k.hit);
            EXPECT_TRUE(w->Common()->C_ProperSearched);
            EXPECT_EQ(w->Common()->C_ProperSearchedCharIndex, k.hit);
        }
        f->close();
    }
}

TEST(SearchStartPosition, FindNextAfterARunFromTheTopGoesOnFromTheHit) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    Type(w, kText);
    QTest::keyClick(PaneOf(w), Qt::Key_End, Qt::ControlModifier);
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    TypeInto(f->SearchComboBox, QStringLiteral("tokyo"));
    QTest::mouseClick(f->StartTopRadio, Qt::LeftButton, {}, QPoint(6, f->StartTopRadio->height() / 2));
    QTest::keyClick(f->SearchComboBox->lineEdit(), Qt::Key_F3);
    QCoreApplication::processEvents();
    ASSERT_EQ(w->Common()->C_CurCharIndex, 0);
    // F3 in the document: the next hits after the caret, not the first one again.
    for (const int64_t next : {7, 14}) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fx.main));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->Common()->C_CurCharIndex, next);
    }
    f->close();
}
