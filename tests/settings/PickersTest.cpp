// The colour and font pickers of the settings dialogs: the font list on a fixed font set with its
// filters and order, no font chosen, Cancel; the colour dialog at its place, a colour from the
// platform's colour dialog, Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ModalTestUtil.h"
#include "TestSupport.h"
#include "settings/ColorF.h"
#include "settings/FontF.h"

namespace {

// Replaces the machine's fonts with a fixed, unsorted set for as long as the object lives. Set 128
// alone has fonts. The flag marks fixed-pitch ones. "@Vertical", "Small Fonts" and the second
// "alpha sans" are there to be left out: no expected list contains them.
struct FixtureFonts {
    FixtureFonts() {
        SetFontLister([](int32_t CharSet) -> std::vector<TInstalledFont> {
            if (CharSet != 128) return {};
            return {{QStringLiteral("Zeta Mono"), true},   {QStringLiteral("@Vertical"), false},
                    {QStringLiteral("Gamma"), false},      {QStringLiteral("Small Fonts"), false},
                    {QStringLiteral("Alpha Sans"), false}, {QStringLiteral("alpha sans"), false},
                    {QStringLiteral("Beta Mono"), true}};
        });
    }
    // Takes the fixed lister away again, so it does not reach into tests that run later.
    ~FixtureFonts() { SetFontLister({}); }
};

QStringList Names(const QComboBox* Box) {
    QStringList names;
    for (int i = 0; i < Box->count(); ++i) names << Box->itemText(i);
    return names;
}

// With the separate box on, proportional fonts come first and fixed ones after, each group by
// name; with it off, all are sorted together, so "Beta Mono" moves before "Gamma". With both kinds
// off the list still holds one entry, a name that is not in the fixed set.
TEST(FontPicker, TheFiltersDecideTheFontsAndTheirOrder) {
    FixtureFonts fonts;
    const struct {
        bool proportional, fixed, separate;
        QStringList expected;
    } rows[] = {
        {true, true, true, {"Alpha Sans", "Gamma", "Beta Mono", "Zeta Mono"}},
        {true, true, false, {"Alpha Sans", "Beta Mono", "Gamma", "Zeta Mono"}},
        {false, true, true, {"Beta Mono", "Zeta Mono"}},
        {true, false, false, {"Alpha Sans", "Gamma"}},
        {false, false, true, {"ＭＳ ゴシック"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.expected.join(u',').toStdString());
        QStringList shown;
        QString name;
        bool proportional = true;
        whenShown<TFontForm>([&](TFontForm* f) {
            // The user clicks each box that has to change.
            for (auto [box, want] : {std::pair{f->ProportionalCheck, r.proportional},
                                     std::pair{f->NonProportionalCheck, r.fixed},
                                     std::pair{f->SeparateCharSetCheck, r.separate}})
                if (box->isChecked() != want) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            // Read before OK, while the form still shows the filtered list.
            shown = Names(f->FontNameComboBox);
            QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        });
        TFontForm dialog;
        dialog.InitFontName = QStringLiteral("Gamma");
        dialog.exec();
        EXPECT_EQ(shown, r.expected);
        ASSERT_TRUE(dialog.FontResult);
        // After a filter changed the first font is chosen; unchanged, the caller's stays.
        name = dialog.FontName;
        proportional = dialog.IsProportional;
        // False for the first row only. The dialog starts with all three boxes ticked, so that row
        // needs no click and "Gamma" stays. In the second row "Gamma" is still listed, but the
        // click on the separate box moves the choice to "Alpha Sans".
        const bool changed = !(r.proportional && r.fixed && r.separate);
        EXPECT_EQ(name, changed ? r.expected.front() : QStringLiteral("Gamma"));
        EXPECT_EQ(proportional, name == u"Alpha Sans" || name == u"Gamma");
        EXPECT_EQ(dialog.CharSetName, QStringLiteral("デフォルト"));
    }
}

TEST(FontPicker, TheCallersFontIsChosenWhenListedAndCancelChangesNothing) {
    FixtureFonts fonts;
    // Listed: chosen at the showing, case aside.
    whenShown<TFontForm>([](TFontForm* f) { QTest::mouseClick(f->OKBtn, Qt::LeftButton); });
    TFontForm listed;
    listed.InitFontName = QStringLiteral("beta mono");
    listed.exec();
    // The result takes the spelling of the list, not the caller's "beta mono".
    EXPECT_EQ(listed.FontName, QStringLiteral("Beta Mono"));
    EXPECT_FALSE(listed.IsProportional);
    // Not listed: no font is chosen, and OK gives no name.
    whenShown<TFontForm>([](TFontForm* f) { QTest::mouseClick(f->OKBtn, Qt::LeftButton); });
    TFontForm missing;
    missing.InitFontName = QStringLiteral("どこにもない書体");
    missing.exec();
    // OK gives a true result even with no font chosen, so a caller has to check the name for
    // emptiness as well.
    EXPECT_TRUE(missing.FontResult);
    EXPECT_TRUE(missing.FontName.isEmpty());
    // A character set without fonts lists none; Cancel leaves the caller's values.
    QStringList shown{QStringLiteral("x")};
    whenShown<TFontForm>([&](TFontForm* f) {
        f->CharSetComboBox->setCurrentIndex(3);
        // Setting the index from code does not send the signal Qt keeps for a user's choice
        // (activated), so the handler is called directly.
        f->CharSetComboBoxChange();
        shown = Names(f->FontNameComboBox);
        QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    });
    TFontForm cancelled;
    cancelled.CharSetName = QStringLiteral("日本語");
    cancelled.exec();
    // The list started with "x", so being empty shows that the callback ran and found no fonts.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(cancelled.FontResult);
    EXPECT_EQ(cancelled.CharSetName, QStringLiteral("日本語"));
    EXPECT_TRUE(cancelled.FontName.isEmpty());
}

TEST(ColorPicker, ItStandsWhereTheCallerSaysAndTakesAColourFromThePlatformsDialog) {
    TColorForm dialog;
    dialog.CF_Left = 123;
    dialog.CF_Top = 77;
    dialog.SetColor(0x00FF00);
    // Taken before the showing, to prove that placing the dialog does not resize it.
    const QSize size = dialog.size();
    QPoint at;
    QSize shownSize;
    QString listed;
    whenShown<TColorForm>([&](TColorForm* f) {
        at = f->pos();
        shownSize = f->size();
        // With no current item this gives an empty string, so the test fails on the comparison
        // instead of reading through null.
        listed = f->SetColorBox->currentItem() ? f->SetColorBox->currentItem()->text() : QString();
        // Registered before the click below, because the platform's dialog is modal and the click
        // does not return until it is closed.
        whenShown<QColorDialog>([](QColorDialog* d) {
            d->setCurrentColor(QColor(1, 2, 3));
            d->accept();
        });
        QTest::mouseClick(f->DilalgoBtn, Qt::LeftButton);
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    });
    dialog.exec();
    EXPECT_EQ(at, QPoint(123, 77));
    EXPECT_EQ(shownSize, size);
    EXPECT_EQ(listed, QStringLiteral("Lime"));
    EXPECT_TRUE(dialog.Execute);
    // Red sits in the lowest byte and blue in the highest: 1, 2, 3 become 0x030201.
    EXPECT_EQ(dialog.ResultColor, 0x030201u);

    // Cancel after choosing another colour: the caller keeps its own.
    TColorForm cancelled;
    cancelled.SetColor(0xFF0000);
    whenShown<TColorForm>([](TColorForm* f) {
        f->SetColorBox->setCurrentRow(0);
        QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    });
    cancelled.exec();
    EXPECT_FALSE(cancelled.Execute);
    // Still 0, not the 0xFF0000 passed to SetColor. Since 0 is also black, a caller has to look at
    // Execute before using the colour.
    EXPECT_EQ(cancelled.ResultColor, 0u);
}

} // namespace
