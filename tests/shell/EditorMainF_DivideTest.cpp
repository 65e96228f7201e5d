// The divide commands of a document window: which divide items each divide state offers, the menu items
// dividing the real control, and a busy instance refusing.
#include "EditorMainF_Divide.h"

#include "../documents/DocumentWindowFixture.h"

#include <QAction>
#include <gtest/gtest.h>

TEST(DivideCommands, EachStateOffersOnlyTheDivisionsItAccepts) {
    // Each row: the state and the items enabled in it (all other divide items disabled).
    const struct {
        TWindowDivideState state;
        QStringList enabled;
    } rows[] = {
        {wdSingle,
         {"DivideWindowItem", "DivideHorzItem", "DivideVertItem", "DoubleWindowItem", "HDoubleWindowItem",
          "VDoubleWindowItem", "TripleWindowItem", "LeftDoubleWindowItem", "RightDoubleWindowItem",
          "UpDoubleWindowItem", "DownDoubleWindowItem", "HTripleWindowItem", "VTripleWindowItem", "CrossWindowItem"}},
        {wdVDouble,
         {"DivideWindowItem", "DivideHorzItem", "DivideUpHorzItem", "DivideDownHorzItem", "DivideVertItem",
          "CombineWindowItem", "SingleWindowItem"}},
        {wdHDouble,
         {"DivideWindowItem", "DivideHorzItem", "DivideVertItem", "DivideLeftVertItem", "DivideRightVertItem",
          "CombineWindowItem", "SingleWindowItem"}},
        {wdRightDouble, {"DivideWindowItem", "DivideLeftVertItem", "CombineWindowItem", "SingleWindowItem"}},
        {wdLeftDouble, {"DivideWindowItem", "DivideRightVertItem", "CombineWindowItem", "SingleWindowItem"}},
        {wdDownDouble, {"DivideWindowItem", "DivideUpHorzItem", "CombineWindowItem", "SingleWindowItem"}},
        {wdUpDouble, {"DivideWindowItem", "DivideDownHorzItem", "CombineWindowItem", "SingleWindowItem"}},
        {wdCross, {"CombineWindowItem", "SingleWindowItem"}},
        {wdVTriple, {"CombineWindowItem", "SingleWindowItem"}},
        {wdHTriple, {"CombineWindowItem", "SingleWindowItem"}},
    };
    for (const auto& r : rows)
        for (const char* name : DivideItemNames)
            EXPECT_EQ(DivideItemEnabled(QLatin1String(name), r.state), r.enabled.contains(QLatin1String(name)))
                << int(r.state) << " " << name;
}

TEST(DivideCommands, MenuItemsDivideTheDocumentAndFollowItsState) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    const auto enabled = [w](const char* name) {
        QAction* a = w->ChildMenuItem(QStringLiteral("CHI_") + QLatin1String(name));
        return a && a->isEnabled();
    };
    QAction* cross = w->ChildMenuItem(QStringLiteral("CHI_CrossWindowItem"));
    ASSERT_NE(cross, nullptr);
    ASSERT_TRUE(cross->isEnabled());
    cross->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ChildEditor->WindowDivideState(), wdCross);
    EXPECT_FALSE(enabled("DivideHorzItem"));
    EXPECT_FALSE(enabled("VDoubleWindowItem"));
    EXPECT_TRUE(enabled("CombineWindowItem"));
    EXPECT_TRUE(enabled("SingleWindowItem"));
    EXPECT_TRUE(enabled("RestoreWindowItem"));
    EXPECT_TRUE(enabled("NextDividedWindowItem"));

    w->ChildMenuItem(QStringLiteral("CHI_SingleWindowItem"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ChildEditor->WindowDivideState(), wdSingle);
    EXPECT_TRUE(enabled("VDoubleWindowItem"));
    EXPECT_FALSE(enabled("CombineWindowItem"));
    EXPECT_FALSE(enabled("NextDividedWindowItem"));

    // A busy instance keeps the layout.
    MirezaDatas().AppWorking = true;
    f.main.DivideSingleWindow(w->ChildEditor, wdHDouble, true);
    MirezaDatas().AppWorking = false;
    EXPECT_EQ(w->ChildEditor->WindowDivideState(), wdSingle);
    // A control no window owns: nothing of dividing is offered.
    f.main.ChangeWindowItem(nullptr);
    for (const char* name : {"VDoubleWindowItem", "CrossWindowItem", "RestoreWindowItem"}) EXPECT_FALSE(enabled(name)) << name;
}
