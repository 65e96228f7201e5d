// Commands across instances: the plans of the arrangements over an area (steps, cells, who is minimised),
// the instance-selection dialog (its count limit and "全部(&J)") and the area dialog's keys.
#include "EditorMainF_Instances.h"

#include "../documents/DocumentWindowFixture.h"
#include "ArrangeWindowF.h"
#include "EditorMainF_ShortCut.h"
#include "EditorMainF_ToolBars.h"
#include "Mireza_AppMessages.h"
#include "ModalTestUtil.h"
#include "SelectAppF.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/InstanceChannel.h"
#include "settings/ControlFontF.h"

#include <cstdio>

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using P = TAppPlacement;

QString Describe(const std::vector<TAppPlacement>& Plan) {
    QStringList out;
    for (const P& p : Plan) {
        if (p.Kind == P::Place)
            out << QStringLiteral("%1@%2,%3 %4x%5")
                       .arg(p.Handle)
                       .arg(p.Bounds.left())
                       .arg(p.Bounds.top())
                       .arg(p.Bounds.width())
                       .arg(p.Bounds.height());
        else
            out << QStringLiteral("%1%2").arg(p.Kind == P::Minimize ? "min " : "self ").arg(p.Handle);
    }
    return out.join(u';');
}

} // namespace

TEST(InstanceArrangement, PlansOfEachStyle) {
    const QList<quint64> three{11, 12, 13}, five{11, 12, 13, 14, 15}, seven{1, 2, 3, 4, 5, 6, 7};
    const QRect area(100, 50, 1200, 900);
    const struct {
        TAppArrangeStyle style;
        QList<quint64> handles, ticked;
        quint64 own;
        QRect area;
        int32_t num;
        const char* plan;
    } rows[] = {
        {aasCascade, three, three, 11, area, 1, "11@100,50 900x675;12@123,77 900x675;13@146,104 900x675"},
        {aasVert, {1, 2, 3, 4}, {1, 2, 3, 4}, 1, QRect(0, 10, 800, 1000), 1,
         "1@0,10 800x250;2@0,260 800x250;3@0,510 800x250;4@0,760 800x250"},
        {aasHorz, {1, 2}, {1, 2}, 1, QRect(0, 0, 800, 600), 1, "1@0,0 400x600;2@400,0 400x600"},
        {aasTileH, {1, 2}, {1, 2}, 1, QRect(0, 0, 800, 600), 1, "1@0,0 400x600;2@400,0 400x600"},
        {aasTileV, {1, 2}, {1, 2}, 1, QRect(0, 0, 800, 600), 1, "1@0,0 800x300;2@0,300 800x300"},
        {aasTileH, three, three, 11, QRect(0, 0, 800, 600), 1, "11@0,0 400x300;12@400,0 400x300;13@0,300 400x300"},
        {aasTileH, five, five, 11, QRect(0, 0, 900, 600), 1,
         "11@0,0 300x300;12@300,0 300x300;13@600,0 300x300;14@0,300 300x300;15@300,300 300x300"},
        {aasTileV, seven, seven, 1, QRect(0, 0, 900, 900), 1,
         "1@0,0 300x300;2@0,300 300x300;3@0,600 300x300;4@300,0 300x300;5@300,300 300x300;6@300,600 300x300;"
         "7@600,0 300x300"},
        // Two across for five: rows of 2, 2 and 1.
        {aasTile_HN, five, five, 11, QRect(0, 0, 800, 900), 2,
         "11@0,0 400x300;12@400,0 400x300;13@0,300 400x300;14@400,300 400x300;15@0,600 400x300"},
        // Five across with three ticked: three columns.
        {aasTile_HN, three, three, 11, QRect(0, 0, 900, 600), 5, "11@0,0 300x600;12@300,0 300x600;13@600,0 300x600"},
        {aasTile_VN, three, three, 11, QRect(0, 0, 900, 600), 2, "11@0,0 450x300;12@0,300 450x300;13@450,0 450x300"},
        // Instances 2 and 3 ticked: a grid of two, and instance 1 (another) minimised though listed first.
        {aasTileH, three, {12, 13}, 13, QRect(0, 0, 800, 600), 1, "min 11;12@0,0 400x600;13@400,0 400x600"},
        // The own instance unticked is minimised at the end only.
        {aasVert, three, {12, 13}, 11, QRect(0, 0, 800, 600), 1, "self 11;12@0,0 800x300;13@0,300 800x300"},
        // Same size: every ticked other, then the own window even when unticked.
        {aasSameSizePos, three, {13}, 11, QRect(5, 6, 700, 500), 1, "min 12;13@5,6 700x500;11@5,6 700x500"},
        {aasCascade, three, {}, 11, area, 1, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Describe(AppArrangePlan(r.style, r.handles, r.ticked, r.own, r.area, 23, 4, r.num)),
                  QString::fromLatin1(r.plan))
            << int(r.style) << " " << r.plan;
}

TEST(InstanceArrangement, NextAndPreviousSkipMinimisedAndWrapOnce) {
    const QList<int32_t> numbers{1, 2, 3, 4};
    const struct {
        int32_t own;
        bool next;
        QList<int32_t> minimized;
        int32_t found;
    } rows[] = {
        {2, true, {}, 3},        {2, true, {3}, 4},     {4, true, {}, 1},      {4, true, {1}, 2},
        {4, true, {1, 2, 3}, 0}, {2, false, {}, 1},     {1, false, {}, 4},     {1, false, {4, 3}, 2},
        {3, false, {1, 2, 4}, 0}, {3, true, {4}, 1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(AppNextPrevNumber(numbers, r.own, r.next, [&r](int32_t n) { return r.minimized.contains(n); }),
                  r.found)
            << r.own << (r.next ? " next" : " prev");
    EXPECT_EQ(AppNextPrevNumber({1}, 1, true, [](int32_t) { return false; }), 0);
}

namespace {

struct Registered {
    ScriptedResponder responder;
    plat::InstanceChannel channel;
    Registered(int Count) {
        channel.Listen();
        MirezaDatas().AppChannel = &channel;
        MirezaDatas().AppNumber = 0;
        RegisOpen();
        TRegistry& reg = *AppRegistry();
        reg.OpenKey(MirezaRegis().WorkPath + QStringLiteral("App_Num_Hnd\\"), true);
        for (int i = 2; i <= Count; ++i) reg.WriteString(QString::number(i), QString::number(1000 + i));
    }
    ~Registered() {
        RegisClose();
        MirezaDatas().AppChannel = nullptr;
    }
};

} // namespace

TEST(InstanceSelection, TheCountStopsAtTheInstancesAndAllTicksAlternate) {
    Registered r(3);
    {
        TRegistry& reg = *AppRegistry();
        reg.OpenKey(MirezaRegis().ControlsPath + QStringLiteral("SelectApp\\"), true);
        reg.WriteInteger(QStringLiteral("Num"), 5);
    }
    TSelectAppForm form;
    ASSERT_EQ(form.SelectAppCheckListBox->count(), 3);
    form.DoInputNum = true;
    form.show();
    EXPECT_EQ(form.NumUpDown->maximum(), 3);
    EXPECT_EQ(form.NumUpDown->value(), 3);
    QTest::keyClick(form.NumUpDown, Qt::Key_Up);
    EXPECT_EQ(form.NumUpDown->value(), 3);
    // The own instance's item is the current one.
    EXPECT_TRUE(form.SelectAppCheckListBox->currentItem()->text().startsWith(
        QString::number(MirezaDatas().AppNumber) + u' '));
    const auto ticks = [&form] {
        int n = 0;
        for (int i = 0; i < form.SelectAppCheckListBox->count(); ++i)
            n += form.SelectAppCheckListBox->item(i)->checkState() == Qt::Checked;
        return n;
    };
    EXPECT_EQ(ticks(), 3);
    QTest::mouseClick(form.SelectAllBtn, Qt::LeftButton);
    EXPECT_EQ(ticks(), 0);
    QTest::mouseClick(form.SelectAllBtn, Qt::LeftButton);
    EXPECT_EQ(ticks(), 3);
    form.SelectAppCheckListBox->item(1)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(form.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(form.SelectAppResult);
    form.Execute();
    EXPECT_EQ(form.AppHands.value(1), 0u);
    EXPECT_EQ(form.AppHands.value(2), 1003u);
}

TEST(ArrangementArea, TheKeysMoveAndUndoAndTheOpacityStaysInRange) {
    Registered r(1);
    TArrangeWindowForm form;
    form.show();
    // While it shows, this instance holds the area dialog's slot, so that another one is refused.
    EXPECT_EQ(RegisRead_Handle(QStringLiteral("TempMaxWindow")), OwnAppHandle());
    QRect work = form.screen()->availableGeometry();
    form.setGeometry(work.left() + 50, work.top() + 40, 300, 250);
    // Its places and sizes are the frame's, the window manager's borders included.
    const QRect before = form.frameGeometry();
    QTest::keyClick(&form, Qt::Key_H);
    EXPECT_EQ(form.frameGeometry().left(), work.left());
    EXPECT_EQ(form.frameGeometry().width(), work.width());
    QTest::keyClick(&form, Qt::Key_Z);
    EXPECT_EQ(form.frameGeometry(), before);
    QTest::keyClick(&form, Qt::Key_Z);
    EXPECT_EQ(form.frameGeometry(), before);
    for (int i = 0; i < 200; ++i) form.AlphaIncBtnClick();
    EXPECT_EQ(form.AlphaBlendValue, 120);
    EXPECT_EQ(form.AlphaLabel->text(), QStringLiteral("120"));
    for (int i = 0; i < 200; ++i) QTest::keyClick(&form, Qt::Key_D);
    EXPECT_EQ(form.AlphaBlendValue, 255);
    QTest::keyClick(&form, Qt::Key_Slash);
    EXPECT_EQ(RegisRead_Handle(QStringLiteral("TempMaxWindow")), 0u);
    EXPECT_TRUE(form.ArrangeWindowResult);
    EXPECT_EQ(form.ArrangeRectResult, before);
}

// Another running instance that answers every request and tells which ones it got, and where an
// arrangement puts it. With the argument "minimized" it says its window is minimised.
MRZA_CHILD_ROLE(listening_instance) {
    plat::InstanceChannel channel;
    if (!channel.Listen()) return 2;
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = -1;
    RegisOpen();
    const bool minimized = args.contains(QStringLiteral("minimized"));
    QObject::connect(&channel, &plat::InstanceChannel::Received,
                     [&channel, minimized](quint32 msg, qint64, qint64 lParam, quint64 seq) {
                         if (msg == WM_APP_ANSWER) return;
                         std::printf("got %x\n", unsigned(msg));
                         if (msg == UM_AppArrangePosSize) {
                             quint64 target = 0;
                             int32_t l = 0, t = 0, w = 0, h = 0;
                             RegisRead_App_ArrangePosSize(target, l, t, w, h);
                             std::printf("place %d,%d %dx%d\n", l, t, w, h);
                         }
                         std::fflush(stdout);
                         const int64_t answer = msg == plat::WindowStateRequest && minimized ? 1 : 0;
                         channel.Post(quint64(lParam), WM_APP_ANSWER, answer, msg, seq);
                     });
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

TEST(InstanceChanges, OnlyTheTickedInstancesHearOfAChange) {
    DocumentWindowFixture f;
    // Alone: nothing is asked.
    f.main.SetToolBar_OtherApp();
    EXPECT_EQ(f.main.FSelectAppForm, nullptr);

    // One after the other, so that the second takes the third number.
    testsupport::ChildProcess first("listening_instance");
    ASSERT_TRUE(first.WaitForLine("ready"));
    testsupport::ChildProcess second("listening_instance");
    ASSERT_TRUE(second.WaitForLine("ready"));
    ASSERT_EQ(RegisRead_AppHandles().size(), 3);
    // The second other instance (the third item) is left unticked.
    whenShown<TSelectAppForm>([](TSelectAppForm* d) {
        ASSERT_EQ(d->SelectAppCheckListBox->count(), 3);
        d->SelectAppCheckListBox->item(2)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    f.main.SetShortCutKey_OtherApp();
    EXPECT_TRUE(first.WaitForLine("got 740e"));
    EXPECT_FALSE(second.WaitForLine("got 740e", 500));
    // Cancelled: nobody hears of it.
    whenShown<TSelectAppForm>([](TSelectAppForm* d) { QTest::mouseClick(d->CancelBtn, Qt::LeftButton); });
    f.main.SetToolBar_OtherApp();
    EXPECT_FALSE(first.WaitForLine("got 740d", 500));
    EXPECT_FALSE(second.WaitForLine("got 740d", 100));
    whenShown<TSelectAppForm>([](TSelectAppForm* d) { QTest::mouseClick(d->OKBtn, Qt::LeftButton); });
    f.main.SetToolBar_OtherApp();
    EXPECT_TRUE(first.WaitForLine("got 740d"));
    EXPECT_TRUE(second.WaitForLine("got 740d"));
    first.Kill();
    second.Kill();
}

namespace {

// The bounds the child printed for an arrangement.
QByteArray placeLine(const QRect& R) {
    return QStringLiteral("place %1,%2 %3x%4").arg(R.left()).arg(R.top()).arg(R.width()).arg(R.height()).toLatin1();
}

} // namespace

TEST(InstanceChanges, ArrangementsOverThreeInstances) {
    DocumentWindowFixture f;
    testsupport::ChildProcess first("listening_instance");
    ASSERT_TRUE(first.WaitForLine("ready"));
    testsupport::ChildProcess second("listening_instance");
    ASSERT_TRUE(second.WaitForLine("ready"));
    ASSERT_EQ(RegisRead_AppHandles().size(), 3);
    QRect work;
    GetScreenClientRect(work);

    // A cancelled choice moves and minimises nobody.
    whenShown<TSelectAppForm>([](TSelectAppForm* d) { QTest::mouseClick(d->CancelBtn, Qt::LeftButton); });
    f.main.AppArrangeVertItemClick();
    EXPECT_FALSE(first.WaitForLine("got 741a", 500));
    EXPECT_FALSE(second.WaitForLine("got 7418", 100));

    // All three one above the other over the work area (the area dialog cancelled).
    whenShown<TSelectAppForm>([](TSelectAppForm* d) {
        whenShown<TArrangeWindowForm>([](TArrangeWindowForm* a) { QTest::mouseClick(a->CancelBtn, Qt::LeftButton); });
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    f.main.AppArrangeVertItemClick();
    const int32_t h = work.height() / 3;
    EXPECT_TRUE(first.WaitForLine(placeLine(QRect(work.left(), work.top() + h, work.width(), h))));
    EXPECT_TRUE(second.WaitForLine(placeLine(QRect(work.left(), work.top() + 2 * h, work.width(), h))));
    // This instance's window takes the first band (the platform may add its frame to the bounds).
    EXPECT_LT(std::abs(f.main.geometry().top() - work.top()), 5);
    // The stepped styles bring the arranged others to the front.
    EXPECT_TRUE(first.WaitForLine("got 7480"));

    // The second other instance unticked: a grid of two, and it is minimised.
    whenShown<TSelectAppForm>([](TSelectAppForm* d) {
        d->SelectAppCheckListBox->item(2)->setCheckState(Qt::Unchecked);
        whenShown<TArrangeWindowForm>([](TArrangeWindowForm* a) { QTest::mouseClick(a->CancelBtn, Qt::LeftButton); });
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    f.main.AppArrangeTileHItemClick();
    const int32_t w = work.width() / 2;
    EXPECT_TRUE(first.WaitForLine(placeLine(QRect(work.left() + w, work.top(), w, work.height()))));
    EXPECT_TRUE(second.WaitForLine("got 7418"));
    EXPECT_LT(std::abs(f.main.geometry().left() - work.left()), 5);
    EXPECT_LT(f.main.geometry().width(), w + 5);
    EXPECT_FALSE(second.WaitForLine(placeLine(QRect(work.left() + w, work.top(), w, work.height())), 300));
    first.Kill();
    second.Kill();
}

TEST(InstanceChanges, NextAndPreviousRaiseTheInstanceFound) {
    DocumentWindowFixture f;
    testsupport::ChildProcess first("listening_instance", {QStringLiteral("minimized")});
    ASSERT_TRUE(first.WaitForLine("ready"));
    testsupport::ChildProcess second("listening_instance");
    ASSERT_TRUE(second.WaitForLine("ready"));
    ASSERT_EQ(RegisRead_AppHandles().size(), 3);
    // "Previous" from the lowest number wraps to the last one, which is not minimised: nobody else is asked.
    f.main.AppPrevItemClick();
    EXPECT_TRUE(second.WaitForLine("got 7480"));
    EXPECT_FALSE(first.WaitForLine("got 7481", 300));
    // "Next" asks the first other instance, which is minimised, and goes on to the second.
    f.main.AppNextItemClick();
    EXPECT_TRUE(first.WaitForLine("got 7481"));
    EXPECT_FALSE(first.WaitForLine("got 7480", 300));
    first.Kill();
    second.Kill();
}

namespace {

// Both dialogs as the main window sees them: shown and confirmed, their result left as it was.
struct ConfirmingShortCutDialog : TShortCutKeyDialog {
    void ShowModal() override { ShortCutKeyResult = true; }
    void Execute() override {}
};
struct ConfirmingToolbarDialog : TToolbarDialog {
    void ShowModal() override { ToolbarResult = true; }
    void Execute() override {}
};

} // namespace

TEST(InstanceChanges, AConfirmedDialogIsPassedOnToTheTickedInstance) {
    DocumentWindowFixture f;
    ShortCutKeyDialogMaker() = [](QWidget*) { return std::make_unique<ConfirmingShortCutDialog>(); };
    ToolbarDialogMaker() = [](QWidget*) { return std::make_unique<ConfirmingToolbarDialog>(); };
    testsupport::ChildProcess other("listening_instance");
    ASSERT_TRUE(other.WaitForLine("ready"));
    whenShown<TSelectAppForm>([](TSelectAppForm* d) {
        EXPECT_EQ(d->windowTitle(), GetCaption(QStringLiteral("ショートカットキーの設定")));
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    f.main.SetShortCutKeyItemClick();
    EXPECT_TRUE(other.WaitForLine("got 740e"));
    whenShown<TSelectAppForm>([](TSelectAppForm* d) {
        EXPECT_EQ(d->windowTitle(), GetCaption(QStringLiteral("ツールバーボタンの設定")));
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    f.main.SetToolBtns_Main(0);
    EXPECT_TRUE(other.WaitForLine("got 740d"));
    ShortCutKeyDialogMaker() = nullptr;
    ToolbarDialogMaker() = nullptr;
    other.Kill();
}

TEST(InstanceChanges, WindowStatesAndQuitReachOnlyTheTickedInstances) {
    DocumentWindowFixture f;
    testsupport::ChildProcess first("listening_instance");
    ASSERT_TRUE(first.WaitForLine("ready"));
    testsupport::ChildProcess second("listening_instance");
    ASSERT_TRUE(second.WaitForLine("ready"));
    // Only the first other instance ticked (items: this one, first, second).
    const auto onlyFirst = [] {
        whenShown<TSelectAppForm>([](TSelectAppForm* d) {
            EXPECT_EQ(d->SelectAppCheckListBox->count(), 3);
            d->SelectAppCheckListBox->item(0)->setCheckState(Qt::Unchecked);
            d->SelectAppCheckListBox->item(2)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        });
    };
    onlyFirst();
    f.main.AppMaximizeItemClick();
    EXPECT_TRUE(first.WaitForLine("got 7417"));
    EXPECT_FALSE(second.WaitForLine("got 7417", 300));
    EXPECT_FALSE(f.main.isMaximized());
    onlyFirst();
    f.main.AppQuitItemClick();
    EXPECT_TRUE(first.WaitForLine("got 7415"));
    EXPECT_FALSE(second.WaitForLine("got 7415", 300));
    EXPECT_TRUE(f.main.isVisible());
    // Cancelled: nobody is asked.
    whenShown<TSelectAppForm>([](TSelectAppForm* d) { QTest::mouseClick(d->CancelBtn, Qt::LeftButton); });
    f.main.AppMinimizeItemClick();
    EXPECT_FALSE(first.WaitForLine("got 7418", 300));
    EXPECT_FALSE(f.main.isMinimized());
    first.Kill();
    second.Kill();
}

TEST(TemporaryMaximum, TheAreaDialogSetsTheRectangleAndTheSwitchAsks) {
    DocumentWindowFixture f;
    TShellDatas& s = ShellDatas();
    // Cancelled: the rectangle stays.
    const TEdgeRect before = s.UseTempMaxWindow;
    whenShown<TArrangeWindowForm>([](TArrangeWindowForm* a) { QTest::mouseClick(a->CancelBtn, Qt::LeftButton); });
    f.main.SetUseTempMaxWindowItemClick();
    EXPECT_EQ(s.UseTempMaxWindow.Right, before.Right);
    whenShown<TArrangeWindowForm>([](TArrangeWindowForm* a) {
        EXPECT_EQ(a->windowTitle(), GetCaption(QStringLiteral("一時的な最大化の設定")));
        SetWindowRect(a, QRect(30, 40, 500, 400));  // the dialog's frame
        QTest::mouseClick(a->OKBtn, Qt::LeftButton);
    });
    f.main.SetUseTempMaxWindowItemClick();
    EXPECT_EQ(s.UseTempMaxWindow.Left, 30);
    EXPECT_EQ(s.UseTempMaxWindow.Bottom, 440);
    // It is stored: a fresh read gives it back.
    s.UseTempMaxWindow = TEdgeRect();
    f.main.RegisRead_UseTempMaxWindow();
    EXPECT_EQ(s.UseTempMaxWindow.Right, 530);
    EXPECT_EQ(s.UseTempMaxWindow.Top, 40);

    // The switch asks first; No keeps it.
    ASSERT_FALSE(s.DoUseTempMaxWindow);
    f.responder.Answer({mrNo});
    f.main.DoUseTempMaxWindowItemClick();
    EXPECT_FALSE(s.DoUseTempMaxWindow);
    f.responder.Answer({mrYes});
    f.main.DoUseTempMaxWindowItemClick();
    EXPECT_TRUE(s.DoUseTempMaxWindow);
    s.DoUseTempMaxWindow = false;
    f.main.RegisRead_UseTempMaxWindow();
    EXPECT_TRUE(s.DoUseTempMaxWindow);
    // Opening the menu shows the state in the item's caption.
    QAction* item = f.main.findChild<QAction*>(QStringLiteral("DoUseTempMaxWindowItem"));
    ASSERT_NE(item, nullptr);
    f.main.AppItemClick();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(item->text(), QStringLiteral("ON：一時的な最大化を使う(&R)"));
}

// Another instance that holds the area dialog of the temporary maximum until it is killed.
MRZA_CHILD_ROLE(temp_max_holder) {
    plat::InstanceChannel channel;
    if (!channel.Listen()) return 2;
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = -1;
    RegisOpen();
    RegisWrite_Handle(QStringLiteral("TempMaxWindow"), OwnAppHandle());
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

TEST(TemporaryMaximum, AnotherInstanceShowingTheAreaDialogRefusesTheSetting) {
    DocumentWindowFixture f;
    testsupport::ChildProcess holder("temp_max_holder");
    ASSERT_TRUE(holder.WaitForLine("ready"));
    const size_t shown = f.responder.Shown.size();
    f.main.SetUseTempMaxWindowItemClick();  // no dialog shows: nothing waits for one
    ASSERT_EQ(f.responder.Shown.size(), shown + 1);
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("[一時的な最大化]"))) << qPrintable(f.responder.LastText());
    holder.Kill();
}

namespace {
// A list-font dialog that records what it was handed.
struct RecordingFontForm : TControlFontForm {
    QStringList Calls;
    void SetInit() override { Calls << TempCaption + u'|' + RegName; }
    void ShowModeless() override { Calls << QStringLiteral("Show"); }
};
} // namespace

TEST(InstanceSelection, TheRightButtonOverTheListOpensItsFontDialogAndTheFontIsKept) {
    DocumentWindowFixture f;
    {
        TRegistry& reg = *AppRegistry();
        reg.OpenKey(MirezaRegis().WorkPath + QStringLiteral("App_Num_Hnd\\"), true);
        reg.WriteString(QStringLiteral("2"), QStringLiteral("1002"));
    }
    RecordingFontForm dialog;
    ControlFontDatas().ControlFontForm = &dialog;
    {
        TSelectAppForm form(&f.main);
        form.show();
        QWidget* list = form.SelectAppCheckListBox->viewport();
        const QPoint at = form.SelectAppCheckListBox->visualItemRect(form.SelectAppCheckListBox->item(0)).center();
        // The left button and a right button with Shift do not open it.
        QTest::mouseClick(list, Qt::LeftButton, {}, at);
        QTest::mouseClick(list, Qt::RightButton, Qt::ShiftModifier, at);
        EXPECT_TRUE(dialog.Calls.isEmpty());
        QTest::mouseClick(list, Qt::RightButton, {}, at);
        EXPECT_EQ(dialog.Calls, (QStringList{QStringLiteral("ミレザエディタのフォント設定|SelectApp"),
                                             QStringLiteral("Show")}));
        EXPECT_EQ(dialog.ObjectFont, &form.ListFont);
        EXPECT_EQ(dialog.DialogParent, form.SelectAppCheckListBox);
        // What the font dialog sets is what the list shows and what the next showing reads.
        form.ListFont.setPointSize(17);
        form.SetListFont();
        EXPECT_EQ(form.SelectAppCheckListBox->font().pointSize(), 17);
        QTest::mouseClick(form.CancelBtn, Qt::LeftButton);
    }
    ControlFontDatas().ControlFontForm = nullptr;
    TSelectAppForm again(&f.main);
    EXPECT_EQ(again.SelectAppCheckListBox->font().pointSize(), 17);
}

// The main window's title keeps naming the maximised document in front through an arrangement that
// places this instance too (the area dialog cancelled or confirmed) and through the window-state
// commands that reach this instance.
TEST(InstanceChanges, TheTitleKeepsTheDocumentThroughArrangementsAndWindowStates) {
    DocumentWindowFixture f;
    TChildEditorForm* doc = f.Open(QStringLiteral("docs/title.txt"), "text\r\n");
    ASSERT_NE(doc, nullptr);
    doc->Maximize();
    QCoreApplication::processEvents();
    const QString title = f.main.windowTitle();
    ASSERT_TRUE(title.contains(doc->windowTitle())) << title.toStdString();
    testsupport::ChildProcess other("listening_instance");
    ASSERT_TRUE(other.WaitForLine("ready"));
    // Whatever was queued by the change has run.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    const auto keeps = [&](const char* Step) {
        settle();
        EXPECT_TRUE(doc->SubWindow()->isMaximized()) << Step;
        EXPECT_EQ(f.main.windowTitle().toStdString(), title.toStdString()) << Step;
    };
    for (const bool confirm : {false, true}) {
        f.main.setGeometry(60, 60, 700, 500);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.main.geometry().width() == 700; }));
        whenShown<TSelectAppForm>([confirm](TSelectAppForm* d) {
            whenShown<TArrangeWindowForm>([confirm](TArrangeWindowForm* a) {
                QTest::mouseClick(confirm ? a->OKBtn : a->CancelBtn, Qt::LeftButton);
            });
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        });
        f.main.AppArrangeTileHItemClick();
        EXPECT_TRUE(other.WaitForLine("got 741a"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.main.geometry().width() != 700; }));
        keeps(confirm ? "area confirmed" : "area cancelled");
    }
    const auto allTicked = [] {
        whenShown<TSelectAppForm>([](TSelectAppForm* d) { QTest::mouseClick(d->OKBtn, Qt::LeftButton); });
    };
    allTicked();
    f.main.AppMaximizeItemClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.main.isMaximized(); }));
    keeps("maximised");
    allTicked();
    f.main.AppRestoreItemClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.main.isMaximized(); }));
    keeps("restored");
    other.Kill();
    // The number this instance took beside the other one is not left to the tests after it.
    MirezaDatas().AppNumber = 0;
}

// The first instance of the renumbering test: answers the other instance until the file "end"
// appears in the home.
MRZA_CHILD_ROLE(first_instance_until_end) {
    DocumentWindowFixture f;
    std::printf("ready %d\n", int(MirezaDatas().AppNumber));
    std::fflush(stdout);
    const QString end = testsupport::PathInHome(QStringLiteral("end"));
    return QTest::qWaitFor([&] { return QFileInfo::exists(end); }, 60000) ? 0 : 1;
}

// Left alone after the first instance ended, the second becomes number 1 at its next activation, and
// its title says so.
TEST(InstanceNumbers, AnInstanceLeftAloneIsRenumberedAndItsTitleFollows) {
    testsupport::ChildProcess first("first_instance_until_end");
    ASSERT_TRUE(first.WaitForLine("ready 1"));
    DocumentWindowFixture f{DocumentWindowFixture::LaterInstance{}};
    ASSERT_EQ(MirezaDatas().AppNumber, 2);
    f.main.SetCaption_Option();
    ASSERT_TRUE(f.main.windowTitle().startsWith(QStringLiteral("2 "))) << f.main.windowTitle().toStdString();
    testsupport::WriteFile(testsupport::PathInHome(QStringLiteral("end")), "");
    // This instance answers the other while it ends.
    int code = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (code = first.Wait(20)) != -1; }, 60000));
    ASSERT_EQ(code, 0);
    f.main.AppActivate();
    EXPECT_EQ(MirezaDatas().AppNumber, 1);
    EXPECT_TRUE(f.main.windowTitle().startsWith(QStringLiteral("1 "))) << f.main.windowTitle().toStdString();
}
