// Boxes whose value is picked from their list take no typed text: typing leaves the chosen entry, and
// what the program reads from the box is the entry it shows; the arrow keys still choose (a format
// list then moves the chosen format to its top).
#include "../documents/DocumentWindowFixture.h"

#include "foundation/M_ComboBoxes.h"
#include "textproc/dialogs/TextProcessingF.h"
#include "workfolders/WorkDirF.h"

#include <QComboBox>
#include <QLabel>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

struct TPickedBox {
    const char* Name;
    std::function<QWidget*(TEditorMainForm&)> Make;  // the window that holds the box
    std::function<QComboBox*(QWidget*)> Box;
    QStringList Items;
    std::function<QString(QWidget*)> Read;  // what the program takes from the box
    QStringList Read01;                       // Read with item 0, then item 1 chosen
};

TTextProcessingForm* TP(QWidget* W) { return static_cast<TTextProcessingForm*>(W); }

} // namespace

TEST(DropDownLists, TypingKeepsTheChosenEntryAndTheArrowKeysChoose) {
    DocumentWindowFixture fx;
    MirezaDatas().AppDataDir.clear();
    const TPickedBox boxes[] = {
        {"work folder chooser", [](TEditorMainForm&) -> QWidget* { return new TWorkDirForm(); },
         [](QWidget* W) -> QComboBox* { return static_cast<TWorkDirForm*>(W)->WorkDirComboBox; },
         {QStringLiteral("/tmp/a/"), QStringLiteral("/tmp/b/")},
         [](QWidget* W) { return static_cast<TWorkDirForm*>(W)->WorkDirComboBox->currentText(); },
         {QStringLiteral("/tmp/a/"), QStringLiteral("/tmp/b/")}},
        {"text processing formats", [](TEditorMainForm& M) -> QWidget* { return new TTextProcessingForm(&M); },
         [](QWidget* W) -> QComboBox* { return TP(W)->CompareFormatComboBox; },
         {QStringLiteral("24時60分60秒"), QStringLiteral("9年12月")},
         [](QWidget* W) {
             QComboBox* b = TP(W)->CompareFormatComboBox;
             return b->itemText(b->currentIndex());
         },
         {QStringLiteral("24時60分60秒"), QStringLiteral("9年12月")}},
        {"text processing seeds", [](TEditorMainForm& M) -> QWidget* { return new TTextProcessingForm(&M); },
         [](QWidget* W) -> QComboBox* { return TP(W)->RandomSeedComboBox; },
         {QStringLiteral("A: 12,345"), QStringLiteral("A: 678")},
         [](QWidget* W) {
             return QString::number(TP(W)->GetRandomSeedFromComboBox()) + u'|' + TP(W)->RandomNumberLabel->text();
         },
         {QStringLiteral("12345|12,345"), QStringLiteral("678|678")}},
    };
    for (const TPickedBox& b : boxes) {
        SCOPED_TRACE(b.Name);
        std::unique_ptr<QWidget> window(b.Make(fx.main));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QComboBox* box = b.Box(window.get());
        box->setEnabled(true);
        box->clear();
        box->addItems(b.Items);
        box->setCurrentIndex(0);
        window->activateWindow();
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000));

        QTest::keyClicks(box, QStringLiteral("xyz"));
        EXPECT_EQ(box->currentText(), b.Items[0]);
        EXPECT_EQ(box->count(), b.Items.size());
        EXPECT_EQ(b.Read(window.get()), b.Read01[0]);

        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->currentText(), b.Items[1]);
        EXPECT_EQ(b.Read(window.get()), b.Read01[1]);
        window->hide();
    }
}
