// The three transfer-method dialogs opened from a document window and answered with real clicks:
// OK changes the active window only, cancel nothing, "初期設定(&P)" gives windows created later the
// values, greyed C1 boxes are still stored, and the page and the width come back.
#include "DocumentWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "../shell/ModalTestUtil.h"
#include "CR_LF_MethodF.h"
#include "CtrlCodeSetF.h"
#include "LineEndCodeSetMethodF.h"

namespace {

void Click(QWidget* Form, const char* Name) {
    auto* button = Form->findChild<QAbstractButton*>(QString::fromLatin1(Name));
    ASSERT_NE(button, nullptr) << Name;
    QTest::mouseClick(button, Qt::LeftButton);
}

QComboBox* List(QWidget* Form, const char* Name) { return Form->findChild<QComboBox*>(QString::fromLatin1(Name)); }

} // namespace

TEST(TransferMethodDialogs, OkCancelAndDefaultsForLaterWindows) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    const uint8_t before = w->CR_LF_Method[2];
    const uint8_t other = before == 2 ? 1 : 2;

    // Cancel: nothing changes.
    whenShown<TCR_LF_MethodForm>([&](TCR_LF_MethodForm* d) {
        EXPECT_EQ(d->windowTitle().endsWith(QStringLiteral("[CR-LF] 変換方法")), true);
        List(d, "CR_LF_Method_WorkFile")->setCurrentIndex(other);
        Click(d, "CancelBtn");
    });
    w->CHI_CR_LF_MethodItemClick();
    EXPECT_EQ(w->CR_LF_Method[2], before);
    EXPECT_EQ(CR_LF_MethodForm(), nullptr);

    // OK without the default box: this window only.
    whenShown<TCR_LF_MethodForm>([&](TCR_LF_MethodForm* d) {
        EXPECT_EQ(List(d, "CR_LF_Method_WorkFile")->currentIndex(), before);
        List(d, "CR_LF_Method_WorkFile")->setCurrentIndex(other);
        Click(d, "OKBtn");
    });
    w->ChildMenuItem(QStringLiteral("CHI_CR_LF_MethodItem"))->trigger();
    EXPECT_EQ(w->CR_LF_Method[2], other);
    TChildEditorForm* second = f.Open(QStringLiteral("docs/b.txt"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->CR_LF_Method[2], before);

    // With "初期設定(&P)" the values become the defaults of windows created afterwards.
    whenShown<TCR_LF_MethodForm>([&](TCR_LF_MethodForm* d) {
        List(d, "CR_LF_Method_WorkFile")->setCurrentIndex(other);
        Click(d, "InitCheck");
        Click(d, "OKBtn");
    });
    second->CHI_CR_LF_MethodItemClick();
    EXPECT_EQ(second->CR_LF_Method[2], other);
    TChildEditorForm* third = f.Open(QStringLiteral("docs/c.txt"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->CR_LF_Method[2], other);
}

TEST(TransferMethodDialogs, GreyedC1BoxesAreStoredAndThePageAndWidthComeBack) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    w->Common()->C_WorkFileCharCode = ccShift_JIS;
    whenShown<TCtrlCodeSetForm>([&](TCtrlCodeSetForm* d) {
        auto* c1 = d->findChild<QCheckBox*>(QStringLiteral("WorkFile_Paste_CtrlCode_1_Check"));
        auto* c0 = d->findChild<QCheckBox*>(QStringLiteral("WorkFile_Paste_CtrlCode_0_Check"));
        ASSERT_NE(c1, nullptr);
        EXPECT_FALSE(c1->isEnabled());
        c1->setChecked(true);
        c0->setChecked(false);
        d->PageControl->setCurrentIndex(2);
        Click(d, "OKBtn");
    });
    w->CHI_CtrlCodeEditMethodItemClick();
    EXPECT_EQ(w->CtrlCodeSet[5], 2);
    EXPECT_EQ(w->CtrlCodeSet_Dlg_Page, 2);

    // The line-end dialog: the page last used for the window, at the width it was closed with.
    int width = 0;
    whenShown<TLineEndCodeSetMethodForm>([&](TLineEndCodeSetMethodForm* d) {
        d->PageControl->setCurrentIndex(3);
        List(d, "MemoFile_PasteBox_ComboBox")->setCurrentIndex(4);
        d->resize(d->width() + 60, d->height());
        width = d->width();
        Click(d, "OKBtn");
    });
    w->CHI_LineEndCodeSetMethodItemClick();
    EXPECT_EQ(w->LineEndCodeSetMethod[15], 4);
    EXPECT_EQ(w->LineEndCodeSetMethod_Dlg_Page, 3);
    whenShown<TLineEndCodeSetMethodForm>([&](TLineEndCodeSetMethodForm* d) {
        EXPECT_EQ(d->PageControl->currentIndex(), 3);
        EXPECT_EQ(d->width(), width);
        EXPECT_FALSE(d->InitCheck->isChecked());
        Click(d, "CancelBtn");
    });
    w->CHI_LineEndCodeSetMethodItemClick();
}

// The two paged dialogs show the whole caption of each of their four pages, also at a larger font.
TEST(TransferMethodDialogs, EveryPageTabShowsItsWholeCaption) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    const QFont before = QApplication::font();
    QFont larger = before;
    larger.setPointSizeF(before.pointSizeF() + 4);
    QApplication::setFont(larger);
    const auto whole = [](QDialog* d) {
        auto* pages = d->findChild<QTabWidget*>(QStringLiteral("PageControl"));
        ASSERT_NE(pages, nullptr);
        QTabBar* bar = pages->tabBar();
        ASSERT_EQ(bar->count(), 4);
        for (int i = 0; i < bar->count(); ++i) {
            EXPECT_GE(bar->tabRect(i).left(), 0) << bar->tabText(i).toStdString();
            EXPECT_LE(bar->tabRect(i).right(), bar->width()) << bar->tabText(i).toStdString();
            EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
                << bar->tabText(i).toStdString();
        }
        Click(d, "CancelBtn");
    };
    whenShown<TLineEndCodeSetMethodForm>([&](TLineEndCodeSetMethodForm* d) { whole(d); });
    w->CHI_LineEndCodeSetMethodItemClick();
    whenShown<TCtrlCodeSetForm>([&](TCtrlCodeSetForm* d) { whole(d); });
    w->CHI_CtrlCodeEditMethodItemClick();
    QApplication::setFont(before);
}
