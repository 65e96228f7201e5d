// The window-options dialog opened from the main window: "個別オプション(&O)" on the settings page, each
// page item on its page for the active document (from the main menu and from the document window's
// twin), the status bar's option panel; Cancel changes nothing and every busy flag is cleared. The
// apply range each way starts at, the window-width wrap label, and the font-name and tab-stop history
// buttons through the list editor.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include "../documents/DocumentWindowFixture.h"
#include "ModalTestUtil.h"
#include "editor/editing/EditorsControl.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"
#include "shell/EditorMainF_Options.h"
#include "shell/EditorMainF_StatusBar.h"
#include "tools/ListEditF.h"

namespace {

// What the dialog shows when Item opens it: its page, the apply range and the window-width wrap label.
struct TShownState {
    QString Page;
    int32_t Range = -1;
    QString WrapLabel;
};
// Picks Item and cancels the options dialog it shows.
TShownState StateShownBy(QAction* Item) {
    TShownState state;
    whenShown<TOptionForm>([&](TOptionForm* d) {
        state.Page = d->ActivePageName();
        state.Range = d->ApplicationRadioGroup;
        state.WrapLabel = d->findChild<QLabel*>(QStringLiteral("WordWrapLength_WinLabel"))->text();
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    Item->trigger();
    QTest::qWait(20);
    return state;
}
// The page Item opens the dialog on, empty when none.
QString PageShownBy(QAction* Item) {
    return StateShownBy(Item).Page;
}

TEST(WindowOptionItems, EachItemOpensItsPageAndCancelChangesNothing) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    TOptionForm* form = OptionDatas().OptionForm;
    ASSERT_NE(form, nullptr);
    const TWindowOptionValues cur = form->Cur;
    auto* all = f.main.menuBar()->findChild<QAction*>(QStringLiteral("IndividualOptionItem"));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(PageShownBy(all), QStringLiteral("TabSheet_Set"));
    for (int n = 0; n < 9; ++n) {
        SCOPED_TRACE(OptionPageItemName(n));
        auto* item = f.main.menuBar()->findChild<QAction*>(QString::fromLatin1(OptionPageItemName(n)));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        EXPECT_EQ(PageShownBy(item), QString::fromLatin1(OptionPageOfItem(n)));
        QAction* twin = w->ChildMenuItem(QStringLiteral("CHI_") + QString::fromLatin1(OptionPageItemName(n)));
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(PageShownBy(twin), QString::fromLatin1(OptionPageOfItem(n)));
        EXPECT_FALSE(MirezaDatas().AppWorking);
        EXPECT_FALSE(w->CHI_Working);
        EXPECT_FALSE(OptionDatas().DoLoadChangedColors);
    }
    EXPECT_EQ(form->Cur, cur);
    // The page the user left open comes back for the same document.
    whenShown<TOptionForm>([&](TOptionForm* d) {
        d->findChild<QTabWidget*>(QStringLiteral("PageControl_Show"))->setCurrentIndex(2);
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    f.main.OptionPageItemClick(2);
    QString sub;
    whenShown<TOptionForm>([&](TOptionForm* d) {
        sub = d->findChild<QTabWidget*>(QStringLiteral("PageControl_Show"))->currentWidget()->objectName();
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    f.main.OptionPageItemClick(2);
    EXPECT_EQ(sub, QStringLiteral("TabSheet_Show3"));
}

TEST(WindowOptionItems, ARightClickOnTheStatusBarsOptionPanel) {
    DocumentWindowFixture f;
    ASSERT_NE(f.Open(), nullptr);
    ASSERT_NE(f.main.EditorStatusBar, nullptr);
    int32_t left = 0;
    for (int i = 0; i < 4; ++i)
        left += f.main.EditorStatusBar->Widths[size_t(i)];
    QString page;
    // The dialog opens once the click has been handled.
    f.main.EditorStatusBarMouseDown(Qt::RightButton, false, left + 2);
    whenShown<TOptionForm>([&](TOptionForm* d) {
        page = d->ActivePageName();
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    QTest::qWait(200);
    EXPECT_EQ(page, QStringLiteral("TabSheet_Set"));
    EXPECT_FALSE(MirezaDatas().AppWorking);
    f.main.EditorStatusBarMouseUp();
}

TEST(WindowOptionItems, TheApplyRangeStartsByTheWayTheDialogWasOpened) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    TOptionForm* form = OptionDatas().OptionForm;
    ASSERT_NE(form, nullptr);
    auto* all = f.main.menuBar()->findChild<QAction*>(QStringLiteral("IndividualOptionItem"));
    auto* font = f.main.menuBar()->findChild<QAction*>(QStringLiteral("FontOptItem"));
    ASSERT_TRUE(all && font);
    // The whole dialog applies nowhere until asked; one page applies to the active file, or to what
    // was kept for that case.
    EXPECT_EQ(StateShownBy(all).Range, 0);
    EXPECT_EQ(StateShownBy(font).Range, 1);
    QString key = form->SelfRegPath + QStringLiteral("Apply_Active");
    while (key.startsWith(u'\\'))
        key.remove(0, 1);
    plat::Registry::CreateKey(key);
    plat::Registry::WriteInteger(key, u"ApplicationRange", 3);
    EXPECT_EQ(StateShownBy(font).Range, 3);
    EXPECT_EQ(StateShownBy(all).Range, 0);
}

TEST(WindowOptionItems, TheWrapLabelShowsTheActiveWindowsWidthInCharacters) {
    DocumentWindowFixture f;
    auto* all = f.main.menuBar()->findChild<QAction*>(QStringLiteral("IndividualOptionItem"));
    ASSERT_NE(all, nullptr);
    // No text window: nothing to measure.
    EXPECT_EQ(StateShownBy(all).WrapLabel, QString());
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    const int32_t chars = w->ChildEditor->ActiveEditor()->GetWordWrapLength_WindowWidth();
    ASSERT_GT(chars, 0);
    const QString expected = QString::number(OptionDatas().OptionForm->Cur.Int("WordWrapLength_Win")) +
                             QStringLiteral(" / ") + QString::number(chars);
    EXPECT_EQ(StateShownBy(all).WrapLabel, expected);
    auto* show = f.main.menuBar()->findChild<QAction*>(QStringLiteral("ShowOptItem"));
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(StateShownBy(show).WrapLabel, expected);
}

// "折り返す(&K)" ticked on the display page and OK: the document's rows wrap (a line of 300 columns in
// words of five at 80 columns), in the quick way with
// "QUICK(&L)" ticked (the factory setting) and stored in the blocks without it; the page shows the box
// ticked when it opens again, and unticking it puts the text back in one row per line.
TEST(WindowOptionItems, WordWrapTurnsOnAndOffWithAndWithoutQuick) {
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "QUICK ticked" : "QUICK not ticked");
        DocumentWindowFixture f;
        TChildEditorForm* w =
            f.Open(QStringLiteral("docs/long.txt"), QByteArray("abcd ").repeated(60) + "\r\nshort\r\n");
        ASSERT_NE(w, nullptr);
        TCommonData& c = *w->Common();
        TCustomEditor* pane = PaneOf(w);
        ASSERT_TRUE(c.C_QuickWordWrap) << "the factory setting";
        ASSERT_FALSE(c.C_ShowOption.Contains(soWordWrap));
        auto* show = f.main.menuBar()->findChild<QAction*>(QStringLiteral("ShowOptItem"));
        ASSERT_NE(show, nullptr);
        // The rows the long first line takes in the pane.
        const auto firstLineRows = [&] {
            pane->repaint();
            if (!c.C_DoQuickWordWrap) return c.C_LastLine - c.C_LastReturnCharY + 1;
            int64_t rows = 0;
            for (const TQuickWordWrapLineData& r : pane->FQuickWordWrapLineData)
                rows += r.qwwMassIndex >= 0 && r.qwwReturnLine == 0;
            return rows;
        };
        // Opens the display page, notes whether 折り返す is ticked, sets both boxes by clicks and
        // closes with OK.
        const auto setWrap = [&](bool On) {
            bool shownTicked = false;
            whenShown<TOptionForm>([&](TOptionForm* d) {
                auto* wrap = d->findChild<QCheckBox*>(QStringLiteral("WordWrapCheck"));
                auto* quickBox = d->findChild<QCheckBox*>(QStringLiteral("QuickWordWrapCheck"));
                auto* pages = d->findChild<QTabWidget*>(QStringLiteral("PageControl_Show"));
                if (!wrap || !quickBox || !pages) {
                    QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
                    return;
                }
                for (int i = 0; i < pages->count(); ++i)
                    if (pages->widget(i)->isAncestorOf(wrap)) pages->setCurrentIndex(i);
                shownTicked = wrap->isChecked();
                const auto click = [](QCheckBox* b) {
                    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
                };
                if (quickBox->isChecked() != quick) click(quickBox);
                if (wrap->isChecked() != On) click(wrap);
                QTest::mouseClick(d->OkBtn, Qt::LeftButton);
            });
            show->trigger();
            QTest::qWait(20);
            return shownTicked;
        };
        EXPECT_EQ(firstLineRows(), 1);
        EXPECT_FALSE(setWrap(true));
        EXPECT_TRUE(c.C_ShowOption.Contains(soWordWrap));
        EXPECT_EQ(c.C_DoQuickWordWrap, quick);
        EXPECT_EQ(c.C_WordWrap, !quick);
        EXPECT_EQ(c.C_LastLine - c.C_LastReturnCharY, quick ? 0 : 3) << "stored rows only without QUICK";
        EXPECT_EQ(firstLineRows(), 4) << "300 columns wrapped at 80";
        EXPECT_EQ(DocText(w),
                  QStringLiteral("abcd ").repeated(60) + QChar(0x7F) + QStringLiteral("short") + QChar(0x7F));
        EXPECT_TRUE(setWrap(false)) << "the page shows the wrap that is on";
        EXPECT_FALSE(c.C_WordWrap || c.C_DoQuickWordWrap);
        EXPECT_EQ(c.C_LastLine, c.C_LastReturnCharY);
        EXPECT_EQ(firstLineRows(), 1);
        EXPECT_FALSE(setWrap(false));
    }
}

// The two history buttons of the dialog run the list editor on their boxes: an entry added there is in
// the box, in the dialog copy and in the box's history file at once.
TEST(WindowOptionItems, TheFontNameAndTabStopButtonsEditTheirHistories) {
    DocumentWindowFixture f;
    ASSERT_NE(f.Open(), nullptr);
    struct TCase {
        const char *Button, *Box, *History, *Added, *Title;
    };
    const TCase cases[] = {
        {"FontNameListEditBtn", "FontNameComboBox", "IO_FontNameComboBox.cbl", "Added Sans",
         "フォント名リストの編集"},
        {"TabStopListEditBtn", "TabStopComboBox", "IO_TabStopComboBox.cbl", "4,12,20", "タブ幅リストの編集"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Button);
        QString title, value;
        QStringList items;
        bool edited = false;
        whenShown<TOptionForm>([&](TOptionForm* d) {
            auto* box = d->findChild<QComboBox*>(QString::fromLatin1(c.Box));
            auto* button = d->findChild<QPushButton*>(QString::fromLatin1(c.Button));
            if (!box || !button) {
                ADD_FAILURE() << "missing control";
                QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
                return;
            }
            for (QTabWidget* tabs : d->findChildren<QTabWidget*>())
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->widget(i)->isAncestorOf(button)) tabs->setCurrentIndex(i);
            whenShown<TListEditForm>([&](TListEditForm* e) {
                edited = true;
                title = e->windowTitle();
                e->InputEdit->setText(QString::fromUtf8(c.Added));
                QTest::mouseClick(e->AddBtn, Qt::LeftButton);
                QTest::mouseClick(e->OkBtn, Qt::LeftButton);
            });
            QTest::mouseClick(button, Qt::LeftButton);
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            value = QString::fromLatin1(c.Box) == QLatin1String("FontNameComboBox") ? d->Temp.FontName
                                                                                    : d->Temp.TabString;
            QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
        });
        f.main.IndividualOptionItemClick();
        QTest::qWait(20);
        ASSERT_TRUE(edited);
        EXPECT_TRUE(title.endsWith(QString::fromUtf8(c.Title))) << title.toStdString();
        EXPECT_TRUE(items.contains(QString::fromUtf8(c.Added)));
        EXPECT_EQ(value, QString::fromUtf8(c.Added));
        QComboBox probe;
        LoadTextComboBox(&probe, GetComboBoxListDir() + QString::fromLatin1(c.History));
        QStringList stored;
        for (int i = 0; i < probe.count(); ++i)
            stored << probe.itemText(i);
        EXPECT_TRUE(stored.contains(QString::fromUtf8(c.Added)));
    }
}

} // namespace
