// F1 in the settings dialogs that have a help topic opens it wherever the focus stands, as their help
// button does where they have one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "PopupTestUtil.h"
#include "QuietOptionHost.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/Mireza_Regis.h"
#include "settings/Ext_OptionF.h"
#include "settings/WordWrapLength_FixF.h"

// Runs two checks over a small table of dialogs: F1 sent to the widget that holds the focus, then
// a click on HelpBtn when the dialog has a child of that name. A new dialog from Make and a new
// HelpTopics serve each round, so no topic carries over to the next dialog.
TEST(SettingsDialogHelp, F1AndTheHelpButtonOpenTheDialogsTopic) {
    RegisOpen();
    TQuietHost host;
    SetOptionHost(&host);
    ScriptedResponder responder;
    TExt_OptionForm table;
    const struct {
        const char* Name;
        std::function<std::unique_ptr<QDialog>()> Make;
        int Topic;
    } dialogs[] = {
        {"WordWrapLength_FixForm", [] { return std::make_unique<TWordWrapLength_FixForm>(); }, 60604500},
        {"Ext_OptionSetForm", [&] { return std::make_unique<TExt_OptionSetForm>(&table, true); }, 60602000},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.Name);
        HelpTopics help;
        std::unique_ptr<QDialog> dialog = d.Make();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && dialog->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_F1);
        // The whole list is compared, so F1 handled twice fails just as F1 ignored does. The later
        // comparison expects the topic twice because the entry from the key press is still in the
        // list.
        EXPECT_EQ(help.Topics, QList<int>{d.Topic});
        if (auto* button = dialog->findChild<QPushButton*>(QStringLiteral("HelpBtn"))) {
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(help.Topics, (QList<int>{d.Topic, d.Topic}));
        }
        dialog->reject();
    }
    SetOptionHost(nullptr);
    RegisClose();
}
