/*
 * Exercises the small window helpers: file names from a time stamp, line-number texts, menu
 * visibility and enabling, and labels that act as buttons. Most tests run a table of cases against
 * one widget or option object, so each case first puts the shared state back or overwrites it. The
 * label tests call the mouse handlers directly and then through real Qt events, where a callback
 * supplies the window's state.
 */
#include "Mireza_UiHelpers.h"

#include "foundation/CommonOptionDatas.h"

#include <QAction>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <vector>

TEST(UiHelpers, NewFileNameFromTheStamp) {
    TCommonOptionValues options;
    // The shared data holds a bare pointer to this local object, so it has to be cleared before
    // the test returns.
    CommonOptionDatas().CommonOptionForm = &options;
    const QString stamp = QStringLiteral("250317094530");
    // The stamp is two digits each of year, month, day, hour, minute and second. Types 1 to 3 keep
    // all of it, 4 to 6 drop the year, 7 to 9 the month too, and 10 and 11 keep the time alone.
    // Within a group the underscores go from none to one before the time to one between all pairs.
    // Type 0 and the unknown 12 give the plain stamp.
    const struct {
        uint8_t type;
        const char* name;
    } rows[] = {{0, "250317094530"},  {1, "250317094530"},  {2, "250317_094530"}, {3, "25_03_17_09_45_30"},
                {4, "0317094530"},    {5, "0317_094530"},   {6, "03_17_09_45_30"}, {7, "17094530"},
                {8, "17_094530"},     {9, "17_09_45_30"},   {10, "094530"},       {11, "09_45_30"},
                {12, "250317094530"}};
    for (const auto& r : rows) {
        options.FNewFileAsDateType = r.type;
        QString name;
        GetNewFileNameAsDate(stamp, name);
        EXPECT_EQ(name, QString::fromUtf8(r.name)) << int(r.type);
    }
    // Without an option object the stamp is used unchanged.
    CommonOptionDatas().CommonOptionForm = nullptr;
    QString name;
    GetNewFileNameAsDate(stamp, name);
    EXPECT_EQ(name, stamp);
}

TEST(UiHelpers, SaveAsLinesTexts) {
    // The part before the slash says where counting starts, the part behind it is the line. The
    // one-argument form returns a zero-based line: 1/10 gives 9, but 0/10 stays 10. A missing or
    // unreadable line counts as 1, while an explicit 0 is kept and gives -1 when counting from
    // one.
    const struct {
        const char* text;
        bool fromZero;
        int64_t line, zeroBased;
    } rows[] = {{"1/10", false, 10, 9}, {"0/10", true, 10, 10}, {"7", false, 1, 0},
                {"1/", false, 1, 0},   {"0/x", true, 1, 1},    {"1/0", false, 0, -1},
                {"9/5", false, 5, 4}};
    for (const auto& r : rows) {
        const QString text = QString::fromUtf8(r.text);
        // Starts as the opposite of the expected value, so the call has to set it in every row.
        bool fromZero = !r.fromZero;
        EXPECT_EQ(GetLine_SaveAsLines(text, fromZero, false), r.line) << r.text;
        EXPECT_EQ(fromZero, r.fromZero) << r.text;
        EXPECT_EQ(GetLine_SaveAsLines(text), r.zeroBased) << r.text;
    }
    EXPECT_EQ(GetSymbolFromZero(true) + QStringLiteral("10"), QStringLiteral("0/10"));
    EXPECT_EQ(GetSymbolFromZero(false), QStringLiteral("1/"));
    EXPECT_EQ(GetBeginLine(true), 0);
    EXPECT_EQ(GetBeginLine(false), 1);
}

TEST(UiHelpers, SetVisibleBetweenTwoItems) {
    QMenu menu;
    std::vector<QAction*> a;
    for (int i = 0; i < 6; ++i) a.push_back(menu.addAction(QString::number(i)));
    // Belongs to no menu, to stand for a boundary that the list does not contain.
    QAction stranger(QStringLiteral("x"));
    const QList<QAction*> items = menu.actions();
    auto shown = [&] {
        QString s;
        for (QAction* x : a) s += x->isVisible() ? u'1' : u'0';
        return s;
    };
    // Both boundary items are left out themselves: a[1] to a[4] shows only 2 and 3, and neighbours
    // show nothing. A null or unknown start means from the beginning, and a null or unknown end
    // means to the last item. An end lying before the start is never met either, so a[4] to a[1]
    // shows item 5.
    const struct {
        QAction *from, *to;
        const char* visible;  // starting from all hidden
    } rows[] = {{nullptr, nullptr, "111111"}, {a[1], a[4], "001100"},   {nullptr, a[2], "110000"},
                {a[3], nullptr, "000011"},    {&stranger, a[1], "100000"}, {a[2], &stranger, "000111"},
                {a[4], a[1], "000001"},       {a[2], a[3], "000000"}};
    for (const auto& r : rows) {
        // Hiding everything first keeps one row's result from leaking into the next; it relies on
        // two null boundaries covering the whole list.
        SetVisible_MenuItem(items, nullptr, nullptr, false);
        SetVisible_MenuItem(items, r.from, r.to, true);
        EXPECT_EQ(shown(), QString::fromUtf8(r.visible)) << r.visible;
    }
}

TEST(UiHelpers, LabelPressAndReleaseKeepItsPlace) {
    QLabel label;
    label.move(10, 20);
    ShowBtnsLabelInit(&label, true);
    EXPECT_EQ(label.text(), QStringLiteral(" ▽ "));
    ShowBtnsLabelMouseEnter(&label, true);
    EXPECT_EQ(label.text(), QStringLiteral(" △ "));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
    // A press swaps the outline for the filled triangle pointing the other way and shifts the
    // label by one pixel each way; the release must undo both, and the red as well.
    ShowBtnsLabelMouseDown(&label);
    EXPECT_EQ(label.text(), QStringLiteral(" ▼ "));
    EXPECT_EQ(label.pos(), QPoint(11, 21));
    ShowBtnsLabelMouseUp(&label);
    EXPECT_EQ(label.text(), QStringLiteral(" △ "));
    EXPECT_EQ(label.pos(), QPoint(10, 20));
    EXPECT_NE(label.palette().color(QPalette::WindowText), QColor(Qt::red));

    // The handlers go by the text now on the label, so setting it by hand is enough to test the
    // other direction.
    label.setText(QStringLiteral(" ▽ "));
    ShowBtnsLabelMouseDown(&label);
    EXPECT_EQ(label.text(), QStringLiteral(" ▲ "));
    ShowBtnsLabelMouseUp(&label);
    EXPECT_EQ(label.text(), QStringLiteral(" ▽ "));

    TextLabelMouseEnter(&label);
    EXPECT_EQ(label.text(), QStringLiteral("閉じる　"));
    TextLabelMouseDown(&label);
    TextLabelMouseUp(&label);
    EXPECT_EQ(label.text(), QStringLiteral("テキスト"));
    EXPECT_EQ(label.pos(), QPoint(10, 20));
}

// A window's show-buttons label reads the window's state through its callback: the label asks only
// when the mouse comes or goes, not on the hides, shows and paints a window's end brings, and no more
// once the window let go of it.
TEST(UiHelpers, AShowButtonsLabelAsksItsWindowOnlyWhenTheMouseComesOrGoes) {
    int asked = 0;
    QWidget window;
    auto* label = new QLabel(QStringLiteral(" ▽ "), &window);
    // Counts how often the label asks; the answer true leads to the △ expected on entering.
    SetLabelButtonLooks(label, TLabelButtonKind::lbShowBtns, [&] {
        ++asked;
        return true;
    });
    window.show();
    label->hide();
    label->show();
    label->resize(40, 20);
    label->repaint();
    window.hide();
    window.show();
    EXPECT_EQ(asked, 0);
    // sendEvent delivers at once, so the counter can be checked without running an event loop.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(label, &enter);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(label->text(), QStringLiteral(" △ "));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(label, &leave);
    EXPECT_EQ(asked, 2);
    // Takes the window, not the label, and must reach its child labels. The events after it are
    // still delivered, but the count stays at 2.
    ForgetLabelButtonCallbacks(&window);
    QCoreApplication::sendEvent(label, &enter);
    QCoreApplication::sendEvent(label, &leave);
    EXPECT_EQ(asked, 2);
}

TEST(UiHelpers, ListItemsFollowWhatTheListHas) {
    QTreeWidget list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QMenu menu;
    QAction* plain = menu.addAction(QStringLiteral("列幅調整"));
    QAction* rows = menu.addAction(QStringLiteral("すべて選択"));
    QAction* chosen = menu.addAction(QStringLiteral("削除"));
    QMenu* sub = menu.addMenu(QStringLiteral("その他"));
    QAction* subChosen = sub->addAction(QStringLiteral("変更"));
    // Marks are set once per action; EnableListItems later compares them with the list's rows and
    // selection.
    SetListItemsNeed({rows}, lnRows);
    SetListItemsNeed({chosen, subChosen}, lnChosen);
    plain->setEnabled(false);   // an item not marked keeps what its window set

    struct Case {
        int Rows;
        bool Choose;
        bool RowsOn, ChosenOn;
    } cases[] = {{0, false, false, false}, {2, false, true, false}, {2, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Rows << " rows, chosen " << c.Choose);
        // Clearing also drops the selection, so no case inherits the one before. A case that
        // chooses needs at least two rows, because row 1 is the one selected.
        list.clear();
        for (int i = 0; i < c.Rows; ++i) list.addTopLevelItem(new QTreeWidgetItem({QString::number(i)}));
        if (c.Choose) list.topLevelItem(1)->setSelected(true);
        // Only the top menu is passed, yet the marked action in the submenu has to follow as well.
        EnableListItems(&list, &menu);
        EXPECT_EQ(rows->isEnabled(), c.RowsOn);
        EXPECT_EQ(chosen->isEnabled(), c.ChosenOn);
        EXPECT_EQ(subChosen->isEnabled(), c.ChosenOn);
        EXPECT_FALSE(plain->isEnabled());
    }
}
