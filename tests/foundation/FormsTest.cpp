/*
 * Checks where dialogs are placed, who owns them and how their size is stored and fitted, first on
 * plain rectangles and then on real windows. The rectangle tests pass a made-up 1920x1040 area, so
 * their numbers do not depend on the machine. Window tests that need a main window create the
 * MainWindow fixture, which puts its form into the global MirezaDatas(), where the code under test
 * looks for it. Tests of stored placements open the registry first and close it afterwards, and
 * measure offsets between window frames rather than client areas.
 */
#include "AppWinFix.h"
#include "FormFit.h"
#include "M_FormCtrls.h"
#include "M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Regis.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A main window registered as the program's main window for one test.
struct MainWindow {
    // The destructor body runs before this member is destroyed, so the global pointer is cleared
    // while the form still exists. Use one fixture at a time: a second would take over the pointer
    // and clear it for both.
    TCustomMainForm form;
    MainWindow() { MirezaDatas().MainForm = &form; }
    ~MainWindow() { MirezaDatas().MainForm = nullptr; }
};
// QRect::right() is left + width - 1, the last pixel inside, so a frame flush with the edge has
// the same right() as this area.
QRect workArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
}  // namespace

TEST(Placement, ArithmeticOnGivenRectangles) {
    const QRect screen(0, 0, 1920, 1040);
    // Halves are cut off: (1920 - 401) / 2 = 759.5 gives 759, and (1040 - 300) / 2 = 370.
    EXPECT_EQ(ScreenCenterPos(QSize(401, 300), screen), QPoint(759, 370));
    // The size is kept and the position alone moves: 1800 + 200 passes 1920, so the left becomes
    // 1920 - 200 = 1720.
    struct InScreen {
        QRect f;
        QPoint expected;
    } inScreen[] = {{{1800, 10, 200, 100}, {1720, 10}},  // past the right edge
                    {{-5, 1000, 200, 100}, {0, 940}},    // past the left and the bottom edge
                    {{10, 10, 2000, 2000}, {0, 0}}};     // larger than the area: left and top win
    for (const auto& r : inScreen) EXPECT_EQ(PosInScreen(r.f, screen), r.expected);

    // Unlike PosInScreen, this may shrink the rectangle: the height of 500 is cut to 100, while
    // the width of 50 fits and is kept.
    EXPECT_EQ(RectInRect({-10, 5, 50, 500}, {0, 0, 100, 100}), QRect(0, 0, 50, 100));
    // Here both sides fit, so the rectangle is shifted: 100 - 50 = 50 and 100 - 20 = 80.
    EXPECT_EQ(RectInRect({80, 90, 50, 20}, {0, 0, 100, 100}), QRect(50, 80, 50, 20));

    // fitW and fitH allow cutting a side that is larger than the screen; a side that fits keeps
    // its length even when they are set, as the first row shows.
    struct Adjust {
        QRect f;
        bool fitW, fitH;
        QRect expected;
    } adjust[] = {
        {{1800, 900, 300, 300}, true, true, {1620, 740, 300, 300}},
        {{100, 100, 300, 1200}, false, false, {100, 0, 300, 1200}},  // taller: top pinned, bottom sticks out
        {{100, 100, 300, 1200}, false, true, {100, 0, 300, 1040}},
        {{-50, -50, 2500, 100}, true, false, {0, 0, 1920, 100}},
    };
    for (const auto& r : adjust) EXPECT_EQ(AdjustRect(r.f, screen, r.fitW, r.fitH), r.expected) << r.f.x();

    // The last argument keeps a strip of 60 free at the top, which leaves 1040 - 60 = 980 for the
    // height. A rectangle that already fits below the strip stays as it is.
    EXPECT_EQ(ArrangeBottomRect({-5, 10, 300, 2000}, screen, 60), QRect(0, 60, 300, 980));
    EXPECT_EQ(ArrangeBottomRect({500, 500, 300, 200}, screen, 60), QRect(500, 500, 300, 200));

    const QRect ref(100, 200, 800, 600);
    // Without stored offsets the place is 40 right of and 60 below the reference: 100 + 40 and 200
    // + 60.
    EXPECT_EQ(PosSizeRect(ref, {std::nullopt, std::nullopt, 300, 200}), QRect(140, 260, 300, 200));
    // Stored offsets are reference minus dialog, so they are subtracted: 100 - 100 = 0 and 200 -
    // (-50) = 250.
    EXPECT_EQ(PosSizeRect(ref, {100, -50, 300, 200}), QRect(0, 250, 300, 200));
}

// A stored size larger than the screen, or a stored place that puts the dialog off it, is not taken.
TEST(Placement, StoredPlacementsTheScreenCannotShowAreNotTaken) {
    const QRect area(0, 0, 1920, 1040), ref(100, 200, 800, 600);
    const QSize design(300, 200);
    // Width, height and place are judged separately. A bad width falls back to the design width of
    // 300 while the stored height of 250 stays, and a place wholly off the screen falls back to
    // the 40/60 offset while the stored size stays. A dialog still partly visible, such as one at
    // 100 + 1700 = 1800, is left there.
    struct Row {
        const char* what;
        TPosSize stored;
        QRect expected;
    } rows[] = {
        {"on the screen", {100, -50, 400, 250}, {0, 250, 400, 250}},
        {"as wide and high as the screen", {100, 200, 1920, 1040}, {0, 0, 1920, 1040}},
        {"wider than the screen", {100, -50, 32767, 250}, {0, 250, 300, 250}},
        {"higher than the screen", {100, -50, 400, 1041}, {0, 250, 400, 200}},
        {"no size", {100, -50, 0, -5}, {0, 250, 300, 200}},
        {"partly off the screen", {-1700, -50, 400, 250}, {1800, 250, 400, 250}},
        {"wholly right of the screen", {-30000, -50, 400, 250}, {140, 260, 400, 250}},
        {"wholly above the screen", {100, 5000, 400, 250}, {140, 260, 400, 250}},
    };
    for (const Row& r : rows) EXPECT_EQ(StoredPosSizeRect(ref, r.stored, design, area), r.expected) << r.what;
}

TEST(Forms, OwnerIsTheControlTheShowingMainWindowOrTheApplication) {
    // Locals are destroyed in reverse order, so the dialogs go before the main window that is
    // their parent. Declared later, the main window would have its children destroyed in the wrong
    // order.
    MainWindow main;
    EXPECT_EQ(GetOwnerHandle(nullptr), nullptr);  // main window still hidden
    TDlgForm early(GetOwnerHandle(nullptr));
    EXPECT_EQ(early.parentWidget(), nullptr);

    main.form.show();
    TDlgForm dlg(GetOwnerHandle(nullptr));
    EXPECT_EQ(dlg.parentWidget(), &main.form);
    EXPECT_EQ(dlg.UseOwnerHandle, &main.form);
    // Having a parent does not embed the dialog; it stays a top-level window.
    EXPECT_TRUE(dlg.isWindow());

    // A control passed in wins over the showing main window, even though it is not shown itself.
    QWidget opener;
    TDlgForm byOpener(GetOwnerHandle(&opener));
    EXPECT_EQ(byOpener.parentWidget(), &opener);
    // The pending owner served one form only; the next is owned by the main window.
    TDlgForm next(nullptr);
    EXPECT_EQ(next.parentWidget(), &main.form);
    // The main window becomes the Qt parent here, but UseOwnerHandle stays null because no owner
    // was asked for.
    EXPECT_EQ(next.UseOwnerHandle, nullptr);
    EXPECT_EQ(next.WindowSizeChangeType, 2);
}

TEST(Forms, DraggableBordersFollowWindowSizeChangeType) {
    // "all" keeps the default type, under which both directions stay resizable.
    TDlgForm widthOnly, none, all;
    widthOnly.WindowSizeChangeType = 1;
    none.WindowSizeChangeType = 0;
    for (TDlgForm* f : {&widthOnly, &none, &all}) {
        f->resize(300, 200);
        f->show();
    }
    // Equal minimum and maximum is how Qt pins a side, so the border cannot be dragged in that
    // direction.
    EXPECT_EQ(widthOnly.minimumHeight(), widthOnly.maximumHeight());
    EXPECT_LT(widthOnly.minimumWidth(), widthOnly.maximumWidth());
    EXPECT_EQ(none.minimumSize(), none.maximumSize());
    EXPECT_LT(all.minimumHeight(), all.maximumHeight());
}

TEST(Forms, PlacementStoredAndRestoredPerShowType) {
    RegisOpen();
    MainWindow main;
    main.form.setGeometry(300, 120, 400, 300);
    main.form.show();
    const QPoint ref = GetWindowRect(&main.form).topLeft();  // the frame, borders included
    {
        // The inner scope destroys this dialog before the next one reads, so the values can come
        // from the registry alone.
        TDlgForm dlg;
        dlg.SetSelfRegPath("Jump");
        EXPECT_EQ(dlg.SelfRegPath_PosSize, MirezaRegis().ControlsPath + "Jump\\PosSize\\");
        dlg.StandardForm = &main.form;
        dlg.ReadPosSize("Child", 250, 150, true, false);  // nothing stored: 40 right, 60 below
        dlg.show();
        EXPECT_EQ(GetWindowRect(&dlg).topLeft(), ref + QPoint(40, 60));
        EXPECT_EQ(dlg.size(), QSize(250, 150));
        dlg.move(ref + QPoint(-100, -20));  // 100 left of and 20 above its reference
        dlg.resize(260, 170);
        dlg.WritePosSize("Child");
    }
    TRegistry* reg = AppRegistry();
    // Opened without creating, so this fails if WritePosSize stored nothing under the show type's
    // own key.
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + "Jump\\PosSize\\Child", false));
    EXPECT_EQ(reg->ReadInteger("Left"), 100);
    EXPECT_EQ(reg->ReadInteger("Top"), 20);
    {
        TDlgForm dlg;
        dlg.SetSelfRegPath("Jump");
        dlg.StandardForm = &main.form;
        dlg.ReadPosSize("Child", 250, 150, true, false);
        EXPECT_EQ(GetWindowRect(&dlg).topLeft(), ref + QPoint(-100, -20));
        EXPECT_EQ(dlg.size(), QSize(260, 170));
        dlg.ReadPosSize("Viewer", 250, 150, true, false);  // another show type keeps its own
        EXPECT_EQ(GetWindowRect(&dlg).topLeft(), ref + QPoint(40, 60));
        EXPECT_EQ(dlg.size(), QSize(250, 150));
        // A stored place off the work area is fitted back into it.
        main.form.move(workArea().right() - 10, 120);
        // The default place would start 30 pixels past the right edge: 10 before it plus the
        // offset of 40.
        dlg.ReadPosSize("Viewer", 250, 150, true, false);
        EXPECT_EQ(GetWindowRect(&dlg).right(), workArea().right());
    }
    RegisClose();
    TDlgForm noRegistry;
    noRegistry.setGeometry(5, 6, 70, 80);
    noRegistry.StandardForm = &main.form;
    // With the registry closed, neither the default size nor the reference is applied; the
    // geometry set by hand survives.
    noRegistry.ReadPosSize("Child", 250, 150, true, true);
    EXPECT_EQ(noRegistry.geometry(), QRect(5, 6, 70, 80));
}

// A damaged stored size (the width of a dialog once grown to an overlong entry) gives the default size
// back, not one as wide as the screen.
TEST(Forms, AStoredSizeLargerThanTheScreenIsNotTaken) {
    RegisOpen();
    MainWindow main;
    main.form.setGeometry(100, 120, 400, 300);
    main.form.show();
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + "Jump\\PosSize\\Child\\", true));
    // These offsets equal the default place of 40 right and 60 below, so the size is what this
    // test can tell apart.
    reg->WriteInteger("Left", -40);
    reg->WriteInteger("Top", -60);
    reg->WriteInteger("Width", 32767);
    reg->WriteInteger("Height", 32767);
    {
        TDlgForm dlg;
        dlg.SetSelfRegPath("Jump");
        dlg.StandardForm = &main.form;
        dlg.ReadPosSize("Child", 250, 150, true, true);
        EXPECT_EQ(dlg.size(), QSize(250, 150));
        EXPECT_EQ(GetWindowRect(&dlg).topLeft(), GetWindowRect(&main.form).topLeft() + QPoint(40, 60));
    }
    RegisClose();
}

TEST(Forms, MainWindowShortcutsDoNothingWhileADialogIsActive) {
    MainWindow main;
    int fired = 0;
    auto* action = new QAction("act", &main.form);
    action->setShortcut(QKeySequence("Ctrl+K"));
    // With this context Qt would fire the action from any window of the application, so it is the
    // active dialog that has to hold it back.
    action->setShortcutContext(Qt::ApplicationShortcut);
    main.form.addAction(action);
    QObject::connect(action, &QAction::triggered, [&] { ++fired; });
    main.form.show();
    TDlgForm dlg;
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QCoreApplication::processEvents();
    // If the dialog were not active, the zero count below would prove nothing.
    ASSERT_TRUE(dlg.isActiveWindow());
    QTest::keyClick(&dlg, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(fired, 0);
    QApplication::setActiveWindow(&main.form);
    QCoreApplication::processEvents();
    // The same key on the main window fires once, which shows that the shortcut itself was
    // working.
    QTest::keyClick(&main.form, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
}

TEST(Forms, ReleasedFormFreesItselfAfterTheHandlerAndMainWindowEvents) {
    QPointer<TDlgForm> dlg = new TDlgForm;
    // The release is deferred: the form is still alive after the call, so a handler of the form
    // may release it and go on running. A null form is accepted.
    FormRelease(dlg);
    FormRelease(nullptr);
    EXPECT_FALSE(dlg.isNull());
    // No event loop runs here, so the deferred deletion has to be delivered by hand; the QPointer
    // then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());

    MainWindow main;
    int minimized = 0, restored = 0;
    main.form.OnMinimize = [&] { ++minimized; };
    main.form.OnRestore = [&] { ++restored; };
    main.form.show();
    main.form.showMinimized();
    main.form.showNormal();
    EXPECT_EQ(minimized, 1);
    EXPECT_EQ(restored, 1);
}

// A dialog whose nested row gets a longer text after it was first laid out (an example shown when
// the dialog opens) grows to show the whole row, though it was built with a narrower least width.
TEST(FormFit, ADialogGrowsToANestedRowWhoseLabelGrewAfterTheFirstLayout) {
    TDlgForm dialog;
    auto* button = new QPushButton(QStringLiteral("見本(&H) →"), &dialog);
    auto* label = new QLabel(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(label, 1);
    layout->addLayout(row);
    dialog.setMinimumWidth(200);
    dialog.resize(200, dialog.sizeHint().height());
    // Lays the row out with the empty label first, so the text below arrives after a finished
    // layout.
    layout->activate();
    const QString example = QStringLiteral("/home/user/文書/とても長いファイル名の見本 (3).txt");
    label->setText(example);
    label->setMinimumWidth(label->sizeHint().width());
    FitFormToText(&dialog);
    // Applies the new geometry at once, since the checks below read positions without an event
    // loop.
    layout->activate();
    // Margins and spacing are left out of the sum, hence a lower bound and not an exact width.
    EXPECT_GE(dialog.width(), button->sizeHint().width() + label->sizeHint().width());
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_GE(label->x(), button->x() + button->width());
}
