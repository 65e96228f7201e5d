// The pages of the window-options dialog driven with real clicks and keys: every control of the value
// table into the dialog copy and back from each value set, page resets through the reset pop-up, what
// opens no pop-up, the enabling rules and the two cross-checks of the file page, the placement rules,
// the line-break lists with their ".prs" files and the add dialog, the font and window-name dialogs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "ModalTestUtil.h"
#include "QuietOptionHost.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "platform/Beep.h"
#include "settings/FontF.h"
#include "settings/OptionF.h"
#include "settings/OptionF_Pages.h"
#include "settings/OptionF_Prohibit.h"
#include "settings/PopupOptionF.h"
#include "settings/ProhibitSetF.h"
#include "settings/WindowNameF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors_Lines.h"
#include "platform/FontNames.h"

namespace {

// Fixture that drives a real TOptionForm over a quiet host. Tests read three states side by side:
// what a control shows, Temp (the dialog's working copy) and Cur (the values in force). Controls
// are found by object name, brought up with Reveal, then clicked or typed into. A reset changes
// what the controls show and leaves Temp alone; Cur is compared after OkBtnClick, FormClose and
// Execute have run in that order. Messages gather in responder and beeps in the beeps vector.
struct OptionPages : ::testing::Test {
    TQuietHost host;
    std::unique_ptr<TOptionForm> form;
    ScriptedResponder responder;
    std::vector<uint32_t> beeps;
    // The registry, the host and the beep hook are in place before the form is constructed, so its
    // constructor already runs against them.
    void SetUp() override {
        RegisOpen();
        SetOptionHost(&host);
        plat::SetBeepHook([this](uint32_t Kind) { beeps.push_back(Kind); });
        form = std::make_unique<TOptionForm>();
        // Every control enabled: the page-wise line numbers on.
        form->Cur.SetBool("PageVScale", true);
        // Cur is changed before this call because the first test expects each control to be
        // enabled as soon as it is revealed, and PageLineUpDown and PageFromZeroCheck are grey
        // while PageVScaleCheck is clear.
        Open();
    }
    // The form goes first, while host and registry are still there for its destructor. The hook
    // captures this fixture, so it is cleared before the fixture's members die.
    void TearDown() override {
        form.reset();
        plat::SetBeepHook({});
        SetOptionHost(nullptr);
        RegisClose();
    }
    // Calls FormShow by hand and then shows the widget. It also serves for a second showing of the
    // same form after hide(). The ASSERT leaves just this helper: a failure in SetUp keeps the
    // test body from running, but a test that calls Open itself goes on.
    void Open() {
        form->FOptionShowType = 2;
        form->FormShow();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Finds a control by object name and type; a wrong type counts as not found. The failure is
    // not fatal and null comes back, so a caller that might go on with null needs an ASSERT of its
    // own.
    template <class T = QWidget> T* W(const QString& Name) {
        T* w = form->findChild<T*>(Name);
        EXPECT_NE(w, nullptr) << Name.toStdString();
        return w;
    }
    // Makes the pages holding W the shown ones.
    void Reveal(QWidget* Widget) {
        // Tab widgets may be nested. Each one with a page around the widget is switched, so the
        // order in which findChildren returns them does not matter.
        for (QTabWidget* tabs : form->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(Widget)) tabs->setCurrentIndex(i);
        // Lets the page change and its layout take effect before a caller works out click
        // positions from widget sizes.
        QApplication::processEvents();
    }
    // A left click on a check or radio box's mark (a wide box takes clicks on its mark and text only).
    static void Press(QWidget* Box) {
        QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(6, Box->height() / 2));
    }
    // Takes the reset path without the pop-up. SetControlValue is given just the value set, so
    // CurrentControl has to name the target first.
    void Reset(QWidget* Control, TControlValue AType) {
        form->CurrentControl = Control;
        form->SetControlValue(AType);
    }
    // Gives what a control shows as one int32_t, in the same form as Copy, so the two compare
    // directly. The casts rely on R.Kind matching the widget's real class. A radio group with no
    // button checked gives -1.
    int32_t Shown(const TOptionControlRow& R, QWidget* Widget) {
        switch (R.Kind) {
        case ockCheck:
            return static_cast<QCheckBox*>(Widget)->isChecked();
        case ockUpDown:
        case ockIncDec:
            return static_cast<QSpinBox*>(Widget)->value();
        case ockColor:
            return int32_t(static_cast<TOptionColorBtn*>(Widget)->BtnFaceColor());
        case ockComboBox:
            return static_cast<QComboBox*>(Widget)->currentIndex();
        case ockRadioGroup:
            // Each button is named after its group plus its index, so cutting off the group's name
            // leaves the number: HScrollTypeRadioGroup2 gives 2. The result does not depend on the
            // order of the children.
            for (auto* b : Widget->findChildren<QRadioButton*>())
                if (b->isChecked()) return b->objectName().mid(Widget->objectName().size()).toInt();
            return -1;
        }
        return -1;
    }
    // Reads one row's value out of a value block, Temp or Cur, with the accessor its kind needs.
    // Check boxes become 0 or 1.
    int32_t Copy(const TOptionControlRow& R, const TWindowOptionValues& V) {
        return R.Kind == ockCheck   ? int32_t(V.Bool(R.Key))
               : R.Kind == ockColor ? int32_t(V.Color(R.Key))
                                    : V.Int(R.Key);
    }
};

// Runs each table row through the same steps: the control shows Temp's value, a user action
// changes Temp, the three value sets are shown in turn, and Temp comes out of the resets
// unchanged.
TEST_F(OptionPages, EveryControlTakesItsValueAndShowsEachValueSet) {
    for (const TOptionControlRow& r : OptionControlRows()) {
        SCOPED_TRACE(r.Name);
        QWidget* w = W(QString::fromLatin1(r.Name));
        ASSERT_TRUE(w);
        Reveal(w);
        // Holds for later rows too, because a check box is put back at the end of its own round.
        ASSERT_TRUE(w->isEnabled());
        const int32_t before = Copy(r, form->Temp);
        EXPECT_EQ(Shown(r, w), before) << "filled from the copy";
        int32_t changed = before;
        switch (r.Kind) {
        case ockCheck:
            Press(w);
            changed = !before;
            break;
        case ockUpDown:
        case ockIncDec: {
            auto* s = static_cast<QSpinBox*>(w);
            s->setFocus();
            // Steps down when the value is already at its maximum, so the key press really changes
            // something: at 99 of 99 the expected value is 98.
            const bool up = before < s->maximum();
            QTest::keyClick(s, up ? Qt::Key_Up : Qt::Key_Down);
            changed = before + (up ? 1 : -1);
            break;
        }
        case ockColor:
            // The picker has a test of its own; here the copy is given a colour of its own.
            form->Temp.SetColor(r.Key, 0x00123456);
            changed = 0x00123456;
            break;
        case ockRadioGroup: {
            const auto buttons = w->findChildren<QRadioButton*>();
            // Moves to the next button and wraps at the end: with three buttons, 2 becomes (2 + 1)
            // % 3 = 0.
            changed = (before + 1) % int32_t(buttons.size());
            Press(w->findChild<QRadioButton*>(QString::fromLatin1(r.Name) + QString::number(changed)));
            break;
        }
        case ockComboBox: {
            auto* c = static_cast<QComboBox*>(w);
            // On the last entry the key goes up instead: index 2 of 3 entries has no next one, so
            // 1 is expected.
            const bool down = before + 1 < c->count();
            c->setFocus();
            QTest::keyClick(c, down ? Qt::Key_Down : Qt::Key_Up);
            changed = before + (down ? 1 : -1);
            break;
        }
        }
        EXPECT_EQ(Copy(r, form->Temp), changed) << "taken into the copy";
        // These boxes open the pop-up but take nothing from it.
        const std::string_view name(r.Name);
        // For these three names a reset must leave the box as the user set it, so the first two
        // checks expect the changed state in place of the current or initial value.
        const bool setsNothing = name == "CutLineEndSpaceCheck" || name == "CutFileEndSpaceLineCheck" ||
                                 name == "CutOnlyEOFLineCheck";
        Reset(w, cvCurrent);
        EXPECT_EQ(Shown(r, w), setsNothing ? changed : Copy(r, form->Cur));
        Reset(w, cvInitial);
        EXPECT_EQ(Shown(r, w), setsNothing ? changed : r.Initial);
        // Comes last of the three so that the control shows Temp's value again; the press that
        // follows for a check box must start from there to end at the old value.
        Reset(w, cvChange);
        EXPECT_EQ(Shown(r, w), changed);
        EXPECT_EQ(Copy(r, form->Temp), changed) << "a reset leaves the copy";
        // Check boxes are clicked back because some of them grey other controls: a cleared
        // CtrlKeyUpDownCheck would leave CtrlKeyUpDownLineUpDown disabled when its row is reached.
        if (r.Kind == ockCheck) {
            Press(w);
            EXPECT_EQ(Copy(r, form->Temp), before);
        }
    }
}

// Follows one page reset from the right click to Cur: the pop-up changes the shown controls at
// once, Temp keeps 25, and OK carries the shown 10 over.
TEST_F(OptionPages, APageResetThroughThePopUpAndOkTakesWhatItShows) {
    // A right click on the page's own ground opens the pop-up under its name.
    QWidget* page = W(QStringLiteral("TabSheet_Window1"));
    Reveal(page);
    auto* pageLines = W<QSpinBox>(QStringLiteral("PageLineUpDown"));
    auto* rulerFont = W<TOptionColorBtn>(QStringLiteral("HScaleFontColBtn"));
    QString caption;
    // The handler is registered before the click that opens the pop-up and works while it is open.
    // The caption is kept in a local so it can be compared after the click has returned.
    whenShown<TPopupOptionForm>([&](TPopupOptionForm* p) {
        caption = p->windowTitle();
        // RadioButton3 shows the initial values, here 10, and RadioButton2 brings 25 back. The
        // third click returns to the initial values, so the pop-up closes with 10 on the page.
        QTest::mouseClick(p->RadioButton3, Qt::LeftButton);
        EXPECT_EQ(pageLines->value(), 10) << "not the stored default 25";
        QTest::mouseClick(p->RadioButton2, Qt::LeftButton);
        EXPECT_EQ(pageLines->value(), 25);
        QTest::mouseClick(p->RadioButton3, Qt::LeftButton);
        QTest::mouseClick(p->CloseButton, Qt::LeftButton);
    });
    // A point 3 pixels in from the lower right corner, so that the page itself takes the click and
    // not a control on it.
    QTest::mouseClick(page, Qt::RightButton, {}, QPoint(page->width() - 3, page->height() - 3));
    EXPECT_EQ(caption, GetCaption(QStringLiteral("[ウィンドウ-1] ﾍﾟｰｼﾞ")));
    EXPECT_EQ(pageLines->value(), 10);
    EXPECT_EQ(rulerFont->BtnFaceColor(), 0xFF000012u) << "another page keeps its colours";
    EXPECT_EQ(form->Temp.Int("PageLines"), 25) << "the copy stays until OK";
    // The ruler's font colour by the group's own reset: black, not the system text colour.
    Reset(W(QStringLiteral("HScaleColGroup")), cvInitial);
    EXPECT_EQ(rulerFont->BtnFaceColor(), 0u);
    // OK works from what the controls show: the test never writes 10 or black into Temp, yet both
    // are in Cur once FormClose and Execute have followed.
    form->OkBtnClick();
    ASSERT_TRUE(form->OptionResult);
    form->FormClose();
    form->Execute();
    EXPECT_EQ(form->Cur.Int("PageLines"), 10);
    EXPECT_EQ(form->Cur.Color("HScaleFontColor"), 0u);
}

// Shift with the right button and Ctrl with the left one must neither open the pop-up nor toggle
// the box, and a pending status-bar click uses up one right click.
TEST_F(OptionPages, OnlyAPlainRightClickOpensThePopUp) {
    auto* box = W<QCheckBox>(QStringLiteral("ShowVScaleCheck"));
    Reveal(box);
    const bool was = box->isChecked();
    QTest::mouseClick(box, Qt::RightButton, Qt::ShiftModifier);
    QTest::mouseClick(box, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(box->isChecked(), was);
    EXPECT_EQ(form->Temp.Bool("ShowVScale"), was);
    // The release that ends a status-bar click is swallowed, once.
    StatusBarClicked() = true;
    QTest::mouseClick(box, Qt::RightButton);
    // StatusBarClicked hands out the flag itself, so the test can set it. The right click has to
    // clear it and leave PopupOptionForm null.
    EXPECT_FALSE(StatusBarClicked());
    EXPECT_EQ(form->PopupOptionForm, nullptr);
    // "すべての変更(&0)" opens it for every option.
    bool all = false;
    form->Temp.SetBool("ShowVScale", !was);
    // The title shows which scope the pop-up was opened for. It is recorded here and checked after
    // the click on ChangeAllBtn has returned.
    whenShown<TPopupOptionForm>([&](TPopupOptionForm* p) {
        all = p->windowTitle() == GetCaption(QStringLiteral("すべてのオプション"));
        QTest::mouseClick(p->RadioButton3, Qt::LeftButton);
        QTest::mouseClick(p->CloseButton, Qt::LeftButton);
    });
    QTest::mouseClick(form->ChangeAllBtn, Qt::LeftButton);
    EXPECT_TRUE(all);
    EXPECT_TRUE(box->isChecked()) << "its initial value";
}

// Checks the placement arithmetic alone, with no form: positions follow from the control's
// rectangle, the pop-up's size and a work area of 1000 by 700.
TEST(OptionPlacement, PopUpAndPickerKeepToTheWorkArea) {
    const QRect work(0, 0, 1000, 700);
    const QSize pop(200, 100);
    struct Case {
        const char* what;
        QRect control;
        bool dialog;
        int givenY;
        QPoint at;
        // The left edge the dialog has to move to, or -1 when it stays where it is.
        int moveLeft;
    };
    // Centred: 400 + 50 - 100 = 350 and 300 + 20 + 12 = 332. At 900 the centred 850 would end at
    // 1050, so 800 is expected. Near the bottom, 682 + 100 passes 700, which gives 552 above. A
    // control 620 high has no room above or below, so the pop-up goes beside it at half height, 30
    // + 310 - 50 = 290, on the left at 400 - 200 + 5 = 205. With no room on either side it sits at
    // 0 and the dialog moves to 200 + 5.
    const Case cases[] = {
        {"centred 12 below", {400, 300, 100, 20}, false, 0, {350, 332}, -1},
        {"flush with the right edge", {900, 300, 100, 20}, false, 0, {800, 332}, -1},
        {"above near the bottom", {400, 650, 100, 20}, false, 0, {350, 650 - 20 - 100 - 10 + 32}, -1},
        {"beside on the left when above is off the screen", {400, 30, 100, 620}, false, 0, {205, 290}, -1},
        {"on the right when the left is off the screen", {50, 30, 100, 620}, false, 0, {150, 290}, -1},
        {"the dialog moves when neither side has room", {50, 30, 900, 620}, false, 0, {0, 290}, 205},
        {"the dialog at the click", {300, 200, 400, 300}, true, 250, {400, 250}, -1},
        {"the dialog: left of it at the right edge", {850, 200, 400, 300}, true, 250, {650, 250}, -1},
    };
    for (const Case& c : cases) {
        // Starts at 0, which is no expected result, so each case also proves that the function
        // writes the value, -1 included.
        int moveLeft = 0;
        EXPECT_EQ(PopupOptionPos(c.control, pop, work, c.dialog, c.givenY, moveLeft), c.at) << c.what;
        EXPECT_EQ(moveLeft, c.moveLeft) << c.what;
    }
    const QSize picker(300, 200);
    // Centred on the button and 10 below it: 400 + 20 - 150 = 270 and 100 + 20 + 10 = 130. In the
    // next case 630 + 200 would pass 700, so the picker goes above at 600 - 200 - 10 = 390.
    EXPECT_EQ(ColorPickerPos({400, 100, 40, 20}, picker, work), QPoint(270, 130));
    EXPECT_EQ(ColorPickerPos({400, 600, 40, 20}, picker, work), QPoint(270, 390)) << "above, 10 away";
    EXPECT_EQ(ColorPickerPos({950, 100, 40, 20}, picker, work), QPoint(700, 130)) << "flush right";
    EXPECT_EQ(ColorPickerPos({10, 100, 40, 20}, picker, work), QPoint(0, 130)) << "flush left";
}

// The two lengths limit each other, with a different answer on each side: too long a line is cut
// down with a beep, too small a mass is raised with a message.
TEST_F(OptionPages, TheFilePageCrossChecks) {
    auto* line = W<QSpinBox>(QStringLiteral("LineLengthIncDec"));
    auto* mass = W<QSpinBox>(QStringLiteral("StrMassLengthIncDec"));
    Reveal(line);
    // selectAll makes the typed digits replace the old value, and Tab leaves the box, which ends
    // the entry as a user would.
    auto type = [&](QSpinBox* S, const QString& Text) {
        S->setFocus();
        S->selectAll();
        QTest::keyClicks(S, Text);
        QTest::keyClick(S, Qt::Key_Tab);
    };
    // The line length is lowered before the mass so that the pair fits at each step: three times
    // 600 is 1800, within the 2000 that a mass of 2 stands for in this check.
    type(line, QStringLiteral("600"));
    type(mass, QStringLiteral("2"));
    EXPECT_TRUE(beeps.empty());
    type(line, QStringLiteral("10000"));
    // 2000 / 3, rounded down.
    EXPECT_EQ(line->value(), 666);
    EXPECT_EQ(form->Temp.Int("LineLength"), 666);
    EXPECT_EQ(beeps.size(), 1u);
    EXPECT_TRUE(responder.Shown.empty()) << "a beep and no message";
    // The mass is raised first so that 10000 is accepted as typed. Going back to 2 then breaks the
    // rule from the other side, and the mass becomes 3 * 10000 / 1000 = 30.
    type(mass, QStringLiteral("100"));
    type(line, QStringLiteral("10000"));
    type(mass, QStringLiteral("2"));
    // Exactly one message also shows that the two entries before it raised none.
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("3 倍以上")));
    EXPECT_EQ(mass->value(), 30);
    EXPECT_EQ(form->Temp.Int("StrMassLength"), 30);
}

// Covers controls whose range, label or enabled state follows another control. The checks build on
// each other, so the order of the clicks matters.
TEST_F(OptionPages, EnablingRules) {
    auto click = [&](const char* Name) {
        QWidget* w = W(QString::fromLatin1(Name));
        Reveal(w);
        Press(w);
    };
    auto enabled = [&](const char* Name) { return W(QString::fromLatin1(Name))->isEnabled(); };
    // The column count follows the scroll type; "1文字" keeps the last range.
    click("HScrollTypeRadioGroup1");
    EXPECT_EQ(W<QSpinBox>(QStringLiteral("HScrollNumUpDown"))->maximum(), 99);
    EXPECT_EQ(W<QLabel>(QStringLiteral("HScrollNumStaticText"))->text(), QStringLiteral("X％幅(&J):"));
    click("HScrollTypeRadioGroup2");
    EXPECT_EQ(W<QSpinBox>(QStringLiteral("HScrollNumUpDown"))->maximum(), 200);
    click("HScrollTypeRadioGroup0");
    EXPECT_EQ(W<QSpinBox>(QStringLiteral("HScrollNumUpDown"))->maximum(), 200);
    // Space and tab conversion: the two positions only with a conversion, never both clear.
    auto* top = W<QCheckBox>(QStringLiteral("LineTopCheck"));
    auto* other = W<QCheckBox>(QStringLiteral("LineOtherCheck"));
    EXPECT_TRUE(W<QRadioButton>(QStringLiteral("DoNotChangeRadio"))->isChecked());
    EXPECT_FALSE(top->isEnabled());
    EXPECT_FALSE(other->isEnabled());
    // Both boxes are cleared in code while they are grey. Choosing a conversion must then tick
    // both, since a conversion with no position is not allowed.
    top->setChecked(false);
    other->setChecked(false);
    click("SpaceToTabRadio");
    EXPECT_TRUE(top->isChecked() && other->isChecked());
    EXPECT_EQ(form->Temp.Int("SpaceTabChange"), 1);
    // The first click leaves only LineOtherCheck ticked. Clearing that one too would leave none,
    // so LineTopCheck is ticked again and the stored position is 1.
    click("LineTopCheck");
    click("LineOtherCheck");
    EXPECT_TRUE(top->isChecked());
    EXPECT_FALSE(other->isChecked());
    EXPECT_EQ(form->Temp.Int("SpaceTabChangePos"), 1);
    // A box greys its dependants and leaves their ticks.
    struct Rule {
        const char* box;
        std::vector<const char*> dependants;
    };
    // The first dependant of each entry is also the one whose tick is watched, when it is a check
    // box.
    const Rule rules[] = {
        {"AutoIndentCheck", {"AutoIndentWideSpaceCheck"}},
        {"EditVScaleChangeCheck", {"EditVScaleNumLineChangeCheck"}},
        {"CtrlKeyUpDownCheck", {"CtrlKeyUpDownLineUpDown", "CtrlKeyUpDownLineStaticText"}},
        {"PageVScaleCheck", {"PageLineUpDown", "PageFromZeroCheck"}},
        {"AllWordCheck", {"NoAllHalfCheck", "NoAllCheck", "NoLargeSmallCheck", "NoNumAlphaCheck"}},
        {"DoubleClickSelectCheck", {"AllWordCheck"}},
        {"ProhibitCheck", {"ProhibitGroup"}},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.box);
        const bool on = W<QCheckBox>(QString::fromLatin1(r.box))->isChecked();
        // AllWordCheck works the other way round from the rest: its four dependants are enabled
        // while it is clear and grey while it is ticked.
        for (const char* d : r.dependants)
            EXPECT_EQ(enabled(d), std::string_view(r.box) == "AllWordCheck" ? !on : on);
        QWidget* first = W(QString::fromLatin1(r.dependants.front()));
        auto* firstBox = qobject_cast<QCheckBox*>(first);
        // Stays false for a spin box or a group, which have no tick; the comparison further down
        // is skipped for them.
        const bool tick = firstBox && firstBox->isChecked();
        click(r.box);
        for (const char* d : r.dependants)
            EXPECT_EQ(enabled(d), std::string_view(r.box) == "AllWordCheck" ? on : !on) << d;
        if (firstBox) {
            EXPECT_EQ(firstBox->isChecked(), tick);
        }
        // The second click restores the box so that the next rule starts from the form's own
        // state. AllWordCheck has to be enabled for its round and is itself a dependant of
        // DoubleClickSelectCheck.
        click(r.box);
    }
}

// Fixes the file's bytes, the round trip through the reader and the refusal of shortened files,
// without a form.
TEST(ProhibitFiles, BytesOfTheListsAndDamage) {
    EXPECT_EQ(ProhibitFileBytes({}, {}), QByteArray::fromHex("02000100"));
    const std::vector<TProhibitList> top{{QStringLiteral("A"), QStringLiteral("、。")}};
    const std::vector<TProhibitList> end{{QStringLiteral("BC"), QStringLiteral("(")}};
    const QByteArray bytes = ProhibitFileBytes(top, end);
    // Each string is written as its length in a 16-bit little-endian word followed by its UTF-16
    // units: "BC" becomes 0200 and then 42004300. A list's name comes before its characters.
    EXPECT_EQ(bytes, QByteArray::fromHex("0300"
                                         "0100"
                                         "4100"
                                         "0200"
                                         "0130"
                                         "0230"
                                         "0200"
                                         "0200"
                                         "42004300"
                                         "0100"
                                         "2800"));
    std::vector<TProhibitList> t, e;
    ASSERT_TRUE(ReadProhibitFileBytes(bytes, t, e));
    EXPECT_EQ(t, top);
    EXPECT_EQ(e, end);
    // Tries each shorter length from one byte less down to a single byte, so a cut inside a count,
    // a name or the characters is refused alike.
    for (int cut = 1; cut < bytes.size(); ++cut) {
        // The output starts with one list in it, so a reader that cleared or filled it before
        // finding the damage would be caught.
        std::vector<TProhibitList> t2{{QStringLiteral("kept"), QStringLiteral("x")}}, e2;
        EXPECT_FALSE(ReadProhibitFileBytes(bytes.left(bytes.size() - cut), t2, e2)) << cut;
        EXPECT_EQ(t2.size(), 1u) << "nothing taken from a damaged file";
    }
    // The first occurrence stays and the order is kept.
    EXPECT_EQ(RemoveSameChars(QStringLiteral("ABCA")), QStringLiteral("ABC"));
    EXPECT_EQ(LevelTwoLineTopProhibit().size(), 84);
    EXPECT_EQ(BuiltInLineTopLists()[0].Chars.size(), 51);
    EXPECT_EQ(BuiltInLineEndLists()[0].Chars.size(), 22);
}

// The three sources hold different strings, and the two families differ in case, so a reset that
// takes the wrong source or the wrong family shows at once.
TEST_F(OptionPages, ALineBreakFamilyResetShowsTheChosenSourcesCharacters) {
    Reveal(W(QStringLiteral("LineTopProhibitStaticText")));
    // Written straight into the value blocks without telling the controls; the edits take these
    // strings through the resets below.
    form->Temp.LineTopProhibit = QStringLiteral("ABC");
    form->Cur.LineTopProhibit = QStringLiteral("XYZ");
    form->Temp.LineEndProhibit = QStringLiteral("abc");
    form->Cur.LineEndProhibit = QStringLiteral("xyz");
    struct Case {
        const char* label;
        const char* edit;
        TControlValue source;
        QString shown;
    };
    const Case cases[] = {
        {"LineTopProhibitStaticText", "LineTopProhibitEdit", cvChange, QStringLiteral("ABC")},
        {"LineTopProhibitStaticText", "LineTopProhibitEdit", cvCurrent, QStringLiteral("XYZ")},
        {"LineTopProhibitStaticText", "LineTopProhibitEdit", cvInitial, DefaultLineTopProhibit()},
        {"LineEndProhibitStaticText", "LineEndProhibitEdit", cvChange, QStringLiteral("abc")},
        {"LineEndProhibitStaticText", "LineEndProhibitEdit", cvCurrent, QStringLiteral("xyz")},
        {"LineEndProhibitStaticText", "LineEndProhibitEdit", cvInitial, DefaultLineEndProhibit()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.edit) + " " + std::to_string(int(k.source)));
        // The reset is aimed at the family's label, while its effect is read from the edit that
        // belongs to it.
        Reset(W(QString::fromLatin1(k.label)), k.source);
        EXPECT_EQ(W<QLineEdit>(QString::fromLatin1(k.edit))->text(), k.shown);
    }
    EXPECT_EQ(form->Temp.LineTopProhibit, QStringLiteral("ABC")) << "a reset leaves the copy";
}

// Takes the line-top lists through their whole life: a refused name, three additions, a deletion,
// saving, a second showing of the form, and loading a damaged and a sound file.
TEST_F(OptionPages, LineBreakListsAddedDeletedSavedAndLoaded) {
    auto* topBox = W<QComboBox>(QStringLiteral("LineTopProhibitComboBox"));
    Reveal(topBox);
    EXPECT_EQ(topBox->count(), 2);
    EXPECT_FALSE(W(QStringLiteral("Prohibit_ChangeBtn"))->isEnabled());
    EXPECT_FALSE(W(QStringLiteral("Prohibit_DeleteBtn"))->isEnabled());
    auto add = [&](const QString& Name, const QString& Chars) {
        whenShown<TProhibitSetForm>([&](TProhibitSetForm* d) {
            EXPECT_EQ(d->windowTitle(), GetCaption(QStringLiteral("行頭禁則文字の追加")));
            // A null name leaves the proposed title in place, which is how the refusal is tested.
            if (!Name.isNull()) d->TitleEdit->setText(Name);
            d->ProhibitStrEdit->setText(Chars);
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
            // A refused OK leaves the dialog open. Cancel then closes it, so that the click which
            // opened it can return.
            if (d->isVisible()) QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
        });
        QTest::mouseClick(W(QStringLiteral("Prohibit_AddBtn")), Qt::LeftButton);
    };
    // The proposed name is the selected list's own: refused.
    add(QString(), QStringLiteral("x"));
    EXPECT_TRUE(responder.LastText().startsWith(QStringLiteral("レベル1は既に使われています。")));
    EXPECT_EQ(topBox->count(), 2);
    add(QStringLiteral("一"), QStringLiteral("ABCA"));
    add(QStringLiteral("二"), QStringLiteral("D"));
    add(QStringLiteral("三"), QStringLiteral("E"));
    ASSERT_EQ(topBox->count(), 5);
    // Index 2 is the first place after the two lists present from the start, and the repeated A of
    // "ABCA" has been dropped.
    EXPECT_EQ(form->ProhibitLineTopStringList[2], QStringLiteral("ABC"));
    EXPECT_EQ(topBox->currentText(), QStringLiteral("三"));
    EXPECT_EQ(W<QLineEdit>(QStringLiteral("LineTopProhibitEdit"))->text(), QStringLiteral("E"));
    EXPECT_EQ(form->Temp.LineTopName, QStringLiteral("三"));
    // A middle list deleted: the one that moved into its place is selected.
    topBox->setCurrentIndex(3);
    // Index 3 holds 二. With it gone, 三 moves from 4 to 3 and must become the selection.
    QTest::mouseClick(W(QStringLiteral("Prohibit_DeleteBtn")), Qt::LeftButton);
    EXPECT_EQ(topBox->currentText(), QStringLiteral("三"));
    const QString file = testsupport::PathInHome(QStringLiteral("lists.prs"));
    // Saved after the deletion, so the file holds 一 and 三; the last checks of the test count on
    // that.
    form->SaveProhibitStr(file);
    // OK stores the lists; the next showing reads them back, none lost and none twice.
    form->OkBtnClick();
    form->FormClose();
    form->Execute();
    form->hide();
    Open();
    QStringList names;
    for (int i = 0; i < topBox->count(); ++i)
        names << topBox->itemText(i);
    EXPECT_EQ(names, (QStringList{QStringLiteral("レベル1"), QStringLiteral("レベル2"), QStringLiteral("一"),
                                  QStringLiteral("三")}));
    // A damaged file is reported and leaves both families.
    const QByteArray bytes = testsupport::ReadFile(file);
    // With nothing read there would be no last byte to cut off for the damaged file.
    ASSERT_FALSE(bytes.isEmpty());
    const QString damaged = testsupport::PathInHome(QStringLiteral("damaged.prs"));
    testsupport::WriteFile(damaged, bytes.left(bytes.size() - 1));
    topBox->setCurrentIndex(0);
    QTest::mouseClick(W(QStringLiteral("Prohibit_DeleteBtn")), Qt::LeftButton);
    // Counted after the click on the delete button, so the comparison concerns the damaged file
    // alone.
    const int before = topBox->count();
    form->LoadProhibitStr(damaged);
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("壊れている")));
    EXPECT_EQ(topBox->count(), before);
    form->LoadProhibitStr(file);
    // The first two lists plus 一 and 三. Both were already in the box, so loading them again must
    // not double them.
    EXPECT_EQ(topBox->count(), 4);
    EXPECT_EQ(form->ProhibitLineTopStringList[3], QStringLiteral("E"));
}

// The add dialog of the line-break lists opens at the width the user last gave it, however it closed.
TEST_F(OptionPages, TheLineBreakListDialogKeepsItsWidth) {
    QWidget* add = W(QStringLiteral("Prohibit_AddBtn"));
    Reveal(add);
    std::vector<int> widths;
    const auto openOnce = [&](int NewWidth, bool Ok) {
        whenShown<TProhibitSetForm>([&, NewWidth, Ok](TProhibitSetForm* d) {
            // Read before the resize, so each entry is the width the dialog opened with.
            widths.push_back(d->width());
            d->resize(NewWidth, d->height());
            // The name contains the width, so the list added with OK gets a name not used before.
            // The last round repeats 520 but ends with Cancel.
            d->TitleEdit->setText(QStringLiteral("幅") + QString::number(NewWidth));
            d->ProhibitStrEdit->setText(QStringLiteral("x"));
            QTest::mouseClick(Ok ? d->OKBtn : d->CancelBtn, Qt::LeftButton);
        });
        QTest::mouseClick(add, Qt::LeftButton);
    };
    // Each round's width shows at the next opening: 640 survives a Cancel and 520 an OK. The width
    // set in the last round is not read back.
    openOnce(640, false);
    openOnce(520, true);
    openOnce(520, false);
    EXPECT_EQ(widths, (std::vector<int>{488, 640, 520}));
}

// Takes a font from the picker back to the page: its name, the pitch label and both values in
// Temp.
TEST_F(OptionPages, AFontChosenInThePickerWithItsPitch) {
    // Two made-up fonts replace the installed ones, so the result does not depend on the machine.
    SetFontLister([](int32_t) -> std::vector<TInstalledFont> {
        return {{QStringLiteral("Gamma"), false}, {QStringLiteral("Beta Mono"), true}};
    });
    QWidget* ref = W(QStringLiteral("FontNameRefBtn"));
    Reveal(ref);
    whenShown<TFontForm>([](TFontForm* d) {
        d->NonProportionalCheck->setChecked(false);
        d->ProportionalCheck->setChecked(true);
        // Called by hand after the two filters are set, and before the font is chosen from the
        // names they let through.
        d->FontsChanged();
        d->FontNameComboBox->setCurrentText(QStringLiteral("Gamma"));
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(ref, Qt::LeftButton);
    // Cleared once the picker has closed, so the made-up fonts do not reach later tests.
    SetFontLister({});
    EXPECT_EQ(form->FontNameComboBox->currentText(), QStringLiteral("Gamma"));
    EXPECT_EQ(form->ProportionalLabel->text(), QStringLiteral("プロポーショナル文字"));
    EXPECT_EQ(form->Temp.FontName, QStringLiteral("Gamma"));
    EXPECT_TRUE(form->Temp.Bool("Proportional"));
}

// Unlike the page controls, this dialog writes to Cur on its own OK; the option form's OK is not
// pressed here.
TEST_F(OptionPages, WindowNamesGoStraightIntoTheCurrentBlock) {
    QWidget* btn = W(QStringLiteral("SetWindowNameBtn"));
    Reveal(btn);
    // Kept so the check can demand that wnExt is the one member removed and the others are
    // untouched.
    const TWindowNames before = form->Cur.WindowNames;
    whenShown<TWindowNameForm>([](TWindowNameForm* d) {
        EXPECT_TRUE(d->ExtCheck->isChecked());
        QTest::mouseClick(d->ExtCheck, Qt::LeftButton);
        d->ShortFileNameLenEdit->setValue(9);
        QTest::mouseClick(d->TestBtn, Qt::LeftButton);
        // The sample name ends without an extension because ExtCheck was cleared just before the
        // test button was pressed.
        EXPECT_EQ(d->AfterTestLabel->text(),
                  QStringLiteral("3 ★/Documents and Settings/Mireza/Data/WindowNameTest"));
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    QTest::mouseClick(btn, Qt::LeftButton);
    TWindowNames expected = before;
    expected.Exclude(wnExt);
    EXPECT_EQ(form->Cur.WindowNames, expected);
    EXPECT_EQ(form->Cur.WindowShortFileNameLen, 9);
}

// The sample on the font page holds its fixed text, takes no typing, and shows the page's values when
// its button is pressed or the page is shown again; a font size that is no number shows as 12.
TEST_F(OptionPages, TheSampleShowsTheFontPagesValues) {
    TEditors* sample = form->ExampleEditor;
    ASSERT_NE(sample, nullptr);
    TCustomEditor* pane = sample->MainEditor();
    // A reference into the pane's shared data, so the checks further down see each later change
    // without fetching it again.
    TCommonData& c = *pane->FCommon;
    // Twelve lines, each ended by CR, then the end of the text.
    EXPECT_EQ(GetLine(pane, 0), QStringLiteral("0123456789\r"));
    EXPECT_EQ(GetLine(pane, 3), QStringLiteral("!\"#$%&*+-/:;=>?@\\)\r"));
    EXPECT_EQ(GetLine(pane, 11), QStringLiteral("亜唖娃阿哀愛挨姶逢葵\r"));
    EXPECT_EQ(GetLine(pane, 12), QString(QChar(0xFFFF)));
    auto* button = W<QPushButton>(QStringLiteral("ShowExampleBtn"));
    Reveal(button);
    pane->setFocus();
    QTest::keyClicks(pane, QStringLiteral("xyz"));
    EXPECT_EQ(GetLine(pane, 0), QStringLiteral("0123456789\r")) << "the sample is read-only";

    // Enters a number as a user would. The page is revealed on each call, since the box must be
    // visible to take the focus and the keys.
    auto type = [&](const char* Name, const QString& Text) {
        auto* s = W<QSpinBox>(QString::fromLatin1(Name));
        Reveal(s);
        s->setFocus();
        s->selectAll();
        QTest::keyClicks(s, Text);
        QTest::keyClick(s, Qt::Key_Tab);
    };
    type("LineSpaceUpDown", QStringLiteral("5"));
    type("CharSpaceUpDown", QStringLiteral("3"));
    type("CharVertSpaceUpDown", QStringLiteral("4"));
    auto* horz = W<QComboBox>(QStringLiteral("CharHorzPosTypeComboBox"));
    horz->setFocus();
    // End selects the last entry, expected as chRight below; Home in the other box selects the
    // first, expected as cvTop.
    QTest::keyClick(horz, Qt::Key_End);
    auto* vert = W<QComboBox>(QStringLiteral("CharVertPosTypeComboBox"));
    vert->setFocus();
    QTest::keyClick(vert, Qt::Key_Home);
    struct TSize {
        const char* Text;
        int Shown;
    };
    for (const TSize& sz : {TSize{"20", 20}, TSize{"abc", 12}, TSize{"", 12}}) {
        SCOPED_TRACE(sz.Text);
        form->FontSizeComboBox->setFocus();
        form->FontSizeComboBox->lineEdit()->selectAll();
        // The old size is deleted by its own key press, because typing the empty text sends no
        // keys and would leave it standing.
        QTest::keyClick(form->FontSizeComboBox->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(form->FontSizeComboBox->lineEdit(), QString::fromLatin1(sz.Text));
        Reveal(button);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(pane->font().pointSize(), sz.Shown);
    }
    // These were entered before the loop and reached the sample through the button presses in it.
    EXPECT_EQ(c.C_LineSpace, 5);
    EXPECT_EQ(c.C_CharSpace, 3);
    EXPECT_EQ(c.C_CharVertSpace, 4);
    EXPECT_EQ(c.C_CharHorzPosType, chRight);
    EXPECT_EQ(c.C_CharVertPosType, cvTop);
    // The caret is still at the start, so neither the refused typing nor the new settings moved
    // it.
    EXPECT_EQ(c.C_CurCharY, 0);
    EXPECT_EQ(c.C_CurCharX, 0);

    // Showing the page again takes what changed meanwhile.
    type("LineSpaceUpDown", QStringLiteral("7"));
    // Leaves the font page and comes back without pressing the button, so the 7 can reach the
    // sample through the showing of the page alone.
    form->SetActivePage(QStringLiteral("TabSheet_Window"));
    form->SetActivePage(QStringLiteral("TabSheet_Font"));
    EXPECT_EQ(c.C_LineSpace, 7);
}

} // namespace
