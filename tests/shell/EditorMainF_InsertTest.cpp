// The main window's insert-file items follow what they can act on while their menu shows.
#include "EditorMainF.h"

#include "../documents/DocumentWindowFixture.h"
#include "foundation/Mireza_Datas.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const char* const kSerial[] = {"InsertFileSerial_SingleItem", "InsertFileSerial_PluralItem",
                               "InsertFileSerial_DividedItem"};
const char* const kBox[] = {"InsertFileBox_SingleItem", "InsertFileBox_PluralItem", "InsertFileBox_DividedItem"};

QAction* ItemOf(QMenu* menu, const char* name) { return menu->findChild<QAction*>(QString::fromLatin1(name)); }

} // namespace

TEST(InsertFileItems, EnabledOnlyWhereTheyCanAct) {
    DocumentWindowFixture f;
    QMenu* serial = f.main.menuBar()->findChild<QMenu*>(QStringLiteral("InsertFileSerialItem"));
    QMenu* box = f.main.menuBar()->findChild<QMenu*>(QStringLiteral("InsertFileBoxItem"));
    ASSERT_TRUE(serial && box);
    const auto shown = [](QMenu* menu) {
        menu->popup(QPoint(10, 10));
        QCoreApplication::processEvents();
    };

    // No document: nothing to insert into; a click on an item opens nothing.
    shown(serial);
    for (const char* name : kSerial) EXPECT_FALSE(ItemOf(serial, name)->isEnabled()) << name;
    QAction* plural = ItemOf(serial, "InsertFileSerial_PluralItem");
    f.responder.Shown.clear();
    QTest::mouseClick(serial, Qt::LeftButton, {}, serial->actionGeometry(plural).center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.responder.Shown.empty()) << f.responder.LastText().toStdString();
    EXPECT_FALSE(MirezaDatas().AppWorking);
    serial->hide();
    QCoreApplication::processEvents();
    // Closed, the items pass their shortcuts on to handlers that check again themselves.
    for (const char* name : kSerial) EXPECT_TRUE(ItemOf(serial, name)->isEnabled()) << name;
    shown(box);
    for (const char* name : kBox) EXPECT_FALSE(ItemOf(box, name)->isEnabled()) << name;
    box->hide();

    // A document: the items act on it; the single stream item needs its editor to have the focus,
    // the joined stream item a window that is not busy.
    TChildEditorForm* w = f.Open();
    ASSERT_TRUE(w);
    shown(box);
    for (const char* name : kBox) EXPECT_TRUE(ItemOf(box, name)->isEnabled()) << name;
    box->hide();
    shown(serial);
    EXPECT_EQ(ItemOf(serial, "InsertFileSerial_SingleItem")->isEnabled(), f.main.IsCurrentEditorFocus());
    EXPECT_TRUE(ItemOf(serial, "InsertFileSerial_PluralItem")->isEnabled());
    EXPECT_TRUE(ItemOf(serial, "InsertFileSerial_DividedItem")->isEnabled());
    serial->hide();
    w->CHI_Working = true;
    shown(serial);
    EXPECT_FALSE(ItemOf(serial, "InsertFileSerial_PluralItem")->isEnabled());
    EXPECT_TRUE(ItemOf(serial, "InsertFileSerial_DividedItem")->isEnabled());
    serial->hide();
    w->CHI_Working = false;
}
