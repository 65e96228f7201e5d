// The two link labels of the text-processing dialog's file page: their looks under the mouse and
// while pressed, and the page they bring to the front.
#include "TextProcessingFixture.h"

#include <QEnterEvent>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
bool Red(const QLabel* L) {
    return L->palette().color(QPalette::WindowText) == QColor(Qt::red);
}
} // namespace

using TextProcessingLinkLabelsTest = TextProcessingFixture;

TEST_F(TextProcessingLinkLabelsTest, TheFieldLabelsLookLikeLinksAndBringTheFieldPage) {
    Open();
    f->ProcessComboBox->setCurrentIndex(3);
    f->ProcessComboBoxChange();
    QLabel* field = f->FieldIndexLabel;
    f->TP_PageControl->setCurrentWidget(f->TabSheet_File);
    QCoreApplication::processEvents();
    ASSERT_TRUE(field->isVisible());
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(field, &enter);
    EXPECT_TRUE(Red(field));
    const QPoint at = field->pos();
    QTest::mousePress(field, Qt::LeftButton);
    EXPECT_EQ(field->pos(), at + QPoint(1, 1));
    QTest::mouseRelease(field, Qt::LeftButton);
    EXPECT_EQ(field->pos(), at);
    EXPECT_EQ(f->TP_PageControl->currentWidget(), f->TabSheet_CSV);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(field, &leave);
    EXPECT_FALSE(Red(field));
    // The delimiter label (whose click presses the delimiter button) turns red under the mouse too.
    f->TP_PageControl->setCurrentWidget(f->TabSheet_File);
    QCoreApplication::sendEvent(f->DelimiterALabel, &enter);
    EXPECT_TRUE(Red(f->DelimiterALabel));
    QCoreApplication::sendEvent(f->DelimiterALabel, &leave);
    EXPECT_FALSE(Red(f->DelimiterALabel));
}
