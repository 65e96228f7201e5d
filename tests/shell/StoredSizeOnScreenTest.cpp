// Windows that keep their own size or place take none that this screen cannot show: a size stored
// on a larger screen, or a place far beside this one, leaves the window inside the screen.
#include "EditorMainF.h"
#include "EveryDialog.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/Mireza_Datas.h"
#include "platform/InstanceChannel.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Regis.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The maker of the walks' table row Name.
std::function<QWidget*(QWidget*)> MakerOf(const char* Name) {
    // The fixed table is searched before the extra rows, so a name present in both gets the maker
    // of the fixed table.
    for (const everydialog::Row& r : everydialog::kRows)
        if (qstrcmp(r.Name, Name) == 0) return r.Make;
    for (const everydialog::Row& r : everydialog::ExtraRows())
        if (qstrcmp(r.Name, Name) == 0) return r.Make;
    // An unknown name gives an empty function, which the test's check of k.make reports before it
    // is called.
    return {};
}

}  // namespace

TEST(StoredSizeOnScreen, AWindowTakesNoStoredSizeOrPlaceTheScreenCannotShow) {
    ScriptedResponder answers;
    plat::InstanceChannel channel;
    channel.Listen();
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = 0;
    RegisOpen();
    // Closes on any way out, also when a failed ASSERT returns early. It is declared after channel
    // and before main, so it runs once main is gone and while the channel that AppChannel points
    // to still exists.
    struct Close {
        ~Close() {
            RegisClose();
            MirezaDatas().AppChannel = nullptr;
        }
    } close;
    TEditorMainForm main;
    main.FormCreate();
    main.show();
    QRect area;
    GetScreenClientRect(area);
    TOptionForm options;
    struct Case {
        const char* name;
        // It can differ from the row's name: Ext_OptionSet keeps its values under Ext_OptionFile.
        const char* key;  // under the controls' key
        std::function<QWidget*(QWidget*)> make;
    };
    const Case cases[] = {
        {"EditProgress", "EditProgress", MakerOf("EditProgress")},
        {"ArrangeWindow", "ArrangeWindow", MakerOf("ArrangeWindow")},
        {"SelectApp", "SelectApp", MakerOf("SelectApp")},
        {"ProhibitSet", "ProhibitSet", MakerOf("ProhibitSet")},
        {"Ext_OptionSet", "Ext_OptionFile", MakerOf("Ext_OptionSet")},
        {"CSV_Field", "CSV_Field", MakerOf("CSV_Field")},
        {"TP_Progress", "TP_Progress", MakerOf("TP_Progress")},
        {"AccentWord", "AccentWord",
         [&options](QWidget* Main) -> QWidget* {
             auto* f = new TAccentWordForm(&options, Main);
             f->FormShow();
             return f;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(k.make);
        TRegistry* reg = AppRegistry();
        ASSERT_TRUE(reg && reg->OpenKey(MirezaRegis().ControlsPath + QString::fromLatin1(k.key) + u'\\', true));
        // Left -30000 with width 20000 puts the right edge near -10000, and Top is 40000, so the
        // stored rectangle misses the screen in both directions. Limiting the size alone would
        // still fail the check of the place.
        reg->WriteInteger(QStringLiteral("Width"), 20000);
        reg->WriteInteger(QStringLiteral("Height"), 15000);
        reg->WriteInteger(QStringLiteral("Left"), -30000);
        reg->WriteInteger(QStringLiteral("Top"), 40000);
        reg->CloseKey();
        QPointer<QWidget> form = k.make(&main);
        ASSERT_TRUE(form);
        // The loop deletes the form itself, so closing must not do it first.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        // Pending layout requests are delivered before the geometry is read, so a size the layout
        // imposes is measured too.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        const QRect g = form->geometry();
        EXPECT_LE(g.width(), area.width()) << k.name;
        EXPECT_LE(g.height(), area.height()) << k.name;
        // Only an overlap with the screen area is required, not that the whole window lies in it.
        EXPECT_TRUE(area.intersects(g)) << k.name << ": " << g.x() << "," << g.y() << " " << g.width() << "x"
                                        << g.height();
        if (form) {
            form->hide();
            delete form.data();
        }
    }
    main.FormClose();
}
