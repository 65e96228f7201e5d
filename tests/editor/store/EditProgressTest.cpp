// The edit progress window on a stepped clock: the show decision, clamping and units, the stop
// question, nesting, the detail view and the width it keeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <memory>

#include "DialogTextCheck.h"
#include "EditProgressF.h"
#include "StoreTestUtil.h"
#include "M_Msgs.h"
#include "Mireza_Datas.h"
#include "Mireza_Regis.h"
#include "ScriptedResponder.h"
#include "Mireza_Stds.h"
#include "platform/ProgramIdentity.h"

namespace {

// A clock that moves only when the test says; waits move it as far as they wait.
struct SteppedClock {
    int64_t now = 1000000;
    SteppedClock() {
        EditProgressClock().Now = [this] { return now; };
        EditProgressClock().Wait = [this](int32_t ms) { now += ms; };
    }
    ~SteppedClock() { ResetEditProgressClock(); }
};

struct Window {
    SteppedClock clock;
    TEditProgressForm* form = nullptr;
    explicit Window(TEditProgress kind, int64_t max, bool canClose = true) {
        Create_Progress(form, QStringLiteral("Test"));
        form->StartProgress(nullptr, QStringLiteral("/d/a.txt"), QString(), max, 1, true, canClose, kind, 0);
    }
    ~Window() { Finalize_Progress(form != nullptr, form); }
    // Advances the clock to Ms after the start and reports Step.
    void StepAt(int64_t ms, int64_t step) {
        clock.now = form->StartTime + ms;
        form->SetProgressStep(step);
    }
};

TEST(EditProgress, ShowsOnlyWhenMoreThanFiveSecondsRemainAtTheFirstDecision) {
    struct Row {
        int64_t step; // reported at two seconds of a 100-character operation
        bool shown;   // remaining = round(100 * 2 / step) - 2
    } rows[] = {{25, true}, {29, false}, {50, false}, {10, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        Window w(fpCopySerialToClipboard, 100);
        w.StepAt(2000, r.step);
        EXPECT_FALSE(w.form->Started);
        EXPECT_EQ(w.form->isVisible(), r.shown);
        // The decision is taken once: a later slower pace does not show a hidden window.
        w.StepAt(3000, 1);
        EXPECT_EQ(w.form->isVisible(), r.shown);
    }
}

TEST(EditProgress, NoDecisionBeforeTwoSecondsAndNothingForAZeroTotal) {
    {
        Window w(fpCopySerialToClipboard, 100);
        w.StepAt(1000, 1);
        EXPECT_TRUE(w.form->Started);
        EXPECT_FALSE(w.form->isVisible());
    }
    Window none(fpCopySerialToClipboard, 0);
    none.StepAt(10000, 5);
    EXPECT_TRUE(none.form->Finish);
    EXPECT_EQ(none.form->PercentLabel->text(), QStringLiteral("0 %"));
}

TEST(EditProgress, OvershootIsClampedToTheTotal) {
    Window w(fpCopySerialToClipboard, 100);
    w.StepAt(500, 60);
    w.StepAt(1000, 70);
    EXPECT_EQ(w.form->ASizeCount, 100);
    EXPECT_TRUE(w.form->Finish);
    EXPECT_EQ(w.form->PercentLabel->text(), QStringLiteral("100 %"));
    EXPECT_EQ(w.form->State1LabelA->text(), QStringLiteral("100 / 100 個"));
    EXPECT_EQ(w.form->EditProgressBar->value(), 100);
}

TEST(EditProgress, UnitsAndTheBarBeyondTwoToThe31) {
    {
        Window bytes(fpRead, 3000000000LL);
        EXPECT_EQ(bytes.form->MaxStr, QStringLiteral(" / 2,929,688 KB"));
        EXPECT_EQ(bytes.form->EditProgressBar->maximum(), 2929688);
        bytes.StepAt(200, 1025); // 1,025 bytes are 2 KB, rounded up
        EXPECT_EQ(bytes.form->State1LabelA->text(), QStringLiteral("2 / 2,929,688 KB"));
        EXPECT_EQ(bytes.form->PercentLabel->text(), QStringLiteral("1 %"));
    }
    Window chars(fpCopySerialToClipboard, 3000000000LL);
    EXPECT_DOUBLE_EQ(double(chars.form->Ratio_Int), 2147482647.0 / 3000000000.0);
    EXPECT_EQ(chars.form->EditProgressBar->maximum(), 2147482647);
    chars.StepAt(200, 1500000000LL);
    EXPECT_EQ(chars.form->EditProgressBar->value(), int(1500000000LL * (2147482647.0 / 3000000000.0)));
    EXPECT_EQ(chars.form->PercentLabel->text(), QStringLiteral("50 %"));
}

TEST(EditProgress, StopsOnlyAfterTheQuestion) {
    {
        Window w(fpCopySerialToClipboard, 100);
        ScriptedResponder answers;
        answers.Answer({mrNo});
        QTest::keyClick(w.form, Qt::Key_Pause);
        ASSERT_EQ(answers.Shown.size(), 1u);
        EXPECT_EQ(answers.LastText(), QStringLiteral("処理を中止しますか?"));
        EXPECT_TRUE(w.form->Result);
        bool stop = false;
        ShowProgress(true, w.form, stop, 1);
        EXPECT_FALSE(stop);
        answers.Answer({mrYes});
        w.form->close(); // the title bar's close button asks the same and never closes the window
        EXPECT_FALSE(w.form->Result);
        EXPECT_TRUE(w.form->PowerStop);
        ShowProgress(true, w.form, stop, 1);
        EXPECT_TRUE(stop);
        EXPECT_EQ(answers.Shown.size(), 2u);
    }
    Window fixed(fpUndoWordWrap, 100, false);
    ScriptedResponder answers;
    QTest::keyClick(fixed.form, Qt::Key_Pause);
    fixed.form->close();
    EXPECT_TRUE(answers.Shown.empty());
    EXPECT_TRUE(fixed.form->Result);
}

TEST(EditProgress, OnlyAWindowThatShowedPausesAtItsEnd) {
    struct Row {
        int64_t step;  // reported at two seconds of a 100-character operation
        int64_t pause; // the clock's advance from the stop through the release
    } rows[] = {{50, 0}, {10, 3000 + 50}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        Window w(fpCopySerialToClipboard, 100);
        w.StepAt(2000, r.step);
        const int64_t before = w.clock.now;
        Finalize_Progress(true, w.form);
        EXPECT_EQ(w.clock.now - before, r.pause);
    }
}

// A presenter that notes, as each box shows, whether the window is on the screen.
struct VisibilityAtBox : IMessagePresenter {
    QWidget* window;
    std::vector<bool> visible;
    IMessagePresenter* previous;
    explicit VisibilityAtBox(QWidget* w) : window(w), previous(SetMessagePresenter(this)) {}
    ~VisibilityAtBox() override { SetMessagePresenter(previous); }
    int Present(const TMessageRequest& r) override {
        visible.push_back(window->isVisible());
        return MsgDlgBtnResult(r.DefaultButton);
    }
};

TEST(EditProgress, AMessageBoxHidesTheWindowUntilTheOperationMovesOn) {
    Window w(fpCopySerialToClipboard, 100);
    w.StepAt(2000, 10);
    ASSERT_TRUE(w.form->isVisible());
    VisibilityAtBox boxes(w.form);
    MessageDlgCenterPos(QStringLiteral("続行しますか？"), mtConfirmation, mbYesNo, mbYes, w.form);
    EXPECT_EQ(boxes.visible, std::vector<bool>{false});
    // A refresh without progress (the window's timer) leaves it hidden; the next step brings it back.
    w.StepAt(3000, 0);
    EXPECT_FALSE(w.form->isVisible());
    w.StepAt(4000, 5);
    EXPECT_TRUE(w.form->isVisible());

    // After an error box the window stays away, also while the operation still moves, and its end
    // does not wait with it.
    MessageDlgCenterPos(QStringLiteral("エラー"), mtError, mbOKOnly, mbOK, w.form);
    EXPECT_EQ(boxes.visible, (std::vector<bool>{false, false}));
    w.StepAt(5000, 5);
    EXPECT_FALSE(w.form->isVisible());
    const int64_t before = w.clock.now;
    Finalize_Progress(true, w.form);
    EXPECT_EQ(w.clock.now - before, 500 + 50);
}

TEST(EditProgress, NoFirstShowWhileABoxIsUp) {
    Window w(fpCopySerialToClipboard, 100);
    struct StepDuringBox : IMessagePresenter {
        Window& w;
        bool visible = true;
        IMessagePresenter* previous;
        explicit StepDuringBox(Window& win) : w(win), previous(SetMessagePresenter(this)) {}
        ~StepDuringBox() override { SetMessagePresenter(previous); }
        int Present(const TMessageRequest&) override {
            // The window's timer refreshes it while the box is up, past the show decision's moment.
            w.StepAt(2000, 10);
            visible = w.form->isVisible();
            return mrOk;
        }
    } box(w);
    MessageDlgCenterPos(QStringLiteral("情報"), mtInformation, mbOKOnly, mbOK, nullptr);
    EXPECT_FALSE(box.visible);
    EXPECT_TRUE(w.form->Started);
    w.StepAt(3000, 10);
    EXPECT_TRUE(w.form->isVisible());
}

TEST(EditProgress, NestedWindowsKeepTheOuterRecordedAndTheFlagsSet) {
    SteppedClock clock;
    TEditProgressForm* outer = nullptr;
    TEditProgressForm* inner = nullptr;
    Create_Progress(outer, QStringLiteral("Outer"));
    Create_Progress(inner, QStringLiteral("Inner"));
    EXPECT_EQ(RecordedEditProgress(), inner);
    Finalize_Progress(false, inner);
    EXPECT_EQ(RecordedEditProgress(), outer);
    EXPECT_TRUE(MirezaDatas().EditProgressFormExists);
    EXPECT_TRUE(EditProgressDatas().EditingFormActivated);
    Finalize_Progress(false, outer);
    EXPECT_EQ(RecordedEditProgress(), nullptr);
    EXPECT_FALSE(MirezaDatas().EditProgressFormExists);
    EXPECT_FALSE(EditProgressDatas().EditingFormActivated);
    // A window another subsystem makes directly is not recorded; the flags still fall with the last window.
    auto direct = std::make_unique<TEditProgressForm>();
    EXPECT_EQ(RecordedEditProgress(), nullptr);
    EXPECT_TRUE(MirezaDatas().EditProgressFormExists);
    direct.reset();
    EXPECT_FALSE(MirezaDatas().EditProgressFormExists);
}

TEST(EditProgress, DetailViewTogglesBackAndWidthIsKept) {
    RegisOpen();
    {
        Window w(fpCopySerialToClipboard, 100);
        const int h = w.form->height();
        QTest::keyClick(w.form, Qt::Key_F8);
        EXPECT_EQ(w.form->height(), h - 63);
        EXPECT_TRUE(w.form->StartTimeLabel->isHidden());
        w.form->Set_DoShowAllLabel();
        EXPECT_EQ(w.form->height(), h);
        EXPECT_FALSE(w.form->StartTimeLabel->isHidden());
        const int width = w.form->width();
        QTest::keyClicks(w.form, QStringLiteral("++-+"));
        EXPECT_EQ(w.form->width(), width + 10);
    }
    Window next(fpCopySerialToClipboard, 100);
    EXPECT_EQ(next.form->width(), 610);
    RegisClose();
}

TEST(EditProgress, ShownWindowCaptionsAndTheMainWindowCaptionBack) {
    QWidget main;
    MirezaDatas().MainForm = &main;
    {
        Window w(fpCopySerialToClipboard, 100);
        w.StepAt(2000, 10);
        ASSERT_TRUE(w.form->isVisible());
        EXPECT_EQ(w.form->TempCaption, QStringLiteral("選択部分をクリップボードにコピーしています..."));
        EXPECT_TRUE(main.windowTitle().contains(QStringLiteral("- 10%,")));
        EXPECT_TRUE(main.windowTitle().endsWith(w.form->TempCaption));
        const int64_t before = w.clock.now;
        w.form->StopProgress();
        EXPECT_EQ(w.clock.now - before, 3000); // a shown window stays three seconds after the end
        EXPECT_FALSE(w.form->isVisible());
        EXPECT_FALSE(w.form->DoShowForm);
    }
    // The running program's own internal name, whichever edition it is.
    EXPECT_EQ(MirezaDatas().TempCaption, ProgramIdentity().InternalName);
    EXPECT_EQ(main.windowTitle(), GetCaption(ProgramIdentity().InternalName));
    MirezaDatas().MainForm = nullptr;
    MirezaDatas().TempCaption.clear();
}

TEST(EditProgress, WorkOverManyFilesSetsTheWindowAtTheTopOfTheWorkArea) {
    QWidget main;
    main.setGeometry(200, 300, 400, 300);
    main.show();
    MirezaDatas().MainForm = &main;
    bool manyFiles = false;
    EditProgressHost().ManyFilesWorking = [&] { return manyFiles; };
    for (bool serial : {false, true}) {
        SCOPED_TRACE(serial);
        manyFiles = serial;
        Window w(fpReplaceAll, 100);
        w.StepAt(2000, 10);
        ASSERT_TRUE(w.form->isVisible());
        const QRect area = w.form->screen()->availableGeometry();
        EXPECT_EQ(w.form->frameGeometry().top() == area.top(), serial);
    }
    EditProgressHost().ManyFilesWorking = nullptr;
    MirezaDatas().MainForm = nullptr;
    MirezaDatas().TempCaption.clear();
}

TEST(EditProgress, SaveSizeLabels) {
    Window w(fpWrite, 1000);
    w.form->ShowSaveSizeC(true, 2048, 1025, 4096, 3, 10);
    EXPECT_EQ(w.form->State2Label_Data, 2);
    EXPECT_EQ(w.form->State2LabelA->text(), QStringLiteral("2 / 4 KB"));
    EXPECT_EQ(w.form->State3LabelA->text(), QStringLiteral("3 / 10 行"));
    w.form->ShowSaveSizeD2(1024, 3072, 1, 2, 3, 4);
    EXPECT_EQ(w.form->State2LabelA->text(), QStringLiteral("1 ； 3 KB"));
    EXPECT_EQ(w.form->State3LabelA->text(), QStringLiteral("1 / 2 ； 3 / 4 行"));
    w.form->StopProgress();
    w.form->ShowSaveSizeA(999999, 9); // ignored once the window stopped
    EXPECT_EQ(w.form->State3LabelA->text(), QStringLiteral("1 / 2 ； 3 / 4 行"));
}

} // namespace

namespace {

TEST(EditProgress, JoinedFilesDropMissingAndEmptyOnesAndDecideOnProgress) {
    const QString big = testsupport::PathInHome(QStringLiteral("in/big.txt"));
    const QString empty = testsupport::PathInHome(QStringLiteral("in/empty.txt"));
    testsupport::WriteFile(big, QByteArray(600 * 1024, 'x'));
    testsupport::WriteFile(empty, QByteArray());
    const QString missing = testsupport::PathInHome(QStringLiteral("in/missing.txt"));
    struct Row {
        bool wrapped;
        bool doShow;
    } rows[] = {{false, false}, {true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.wrapped);
        TestDoc d;
        d.c->C_WordWrap = r.wrapped;
        TSerialFilesInfo info;
        info.SF_SerialFiles = {{missing, ccUTF8, -1}, {big, ccShift_JIS, 111}, {empty, ccUTF8, -1}};
        ScriptedResponder answers;
        EXPECT_TRUE(CalcSerialFilesInfo(d.ed.get(), info));
        ASSERT_EQ(info.SF_SerialFiles.size(), 1u);
        EXPECT_EQ(info.SF_SerialFiles[0].SFL_FileName, big);
        EXPECT_EQ(info.SF_FileSize, 600 * 1024);
        EXPECT_EQ(info.SF_DoShow, r.doShow);
        EXPECT_TRUE(answers.Shown.empty());
    }
    TestDoc d;
    TSerialFilesInfo none;
    none.SF_SerialFiles = {{missing, ccUTF8, -1}, {empty, ccUTF8, -1}};
    ScriptedResponder answers;
    EXPECT_FALSE(CalcSerialFilesInfo(d.ed.get(), none));
    EXPECT_EQ(answers.LastText(), QStringLiteral("読み込むファイルが存在しません。"));
}

TEST(EditProgress, NextUsableFileSkipsMissingAndBinaryOnes) {
    const QString a = testsupport::PathInHome(QStringLiteral("in/a.txt"));
    const QString b = testsupport::PathInHome(QStringLiteral("in/b.bin"));
    const QString c = testsupport::PathInHome(QStringLiteral("in/c.txt"));
    for (const QString& f : {a, b, c})
        testsupport::WriteFile(f, "x");
    const QString gone = testsupport::PathInHome(QStringLiteral("in/gone.txt"));
    const std::vector<TSerialFilesListInfo> list = {
        {gone, ccUTF8, -1}, {a, ccShift_JIS, 123}, {b, ccBinary, -1}, {gone, ccUTF8, -1}, {c, ccEUC_JP, 333}};
    struct Row {
        int32_t index;
        int32_t expectIndex;
        QString expectName;
        TCharacterCodeType expectCode;
        int32_t expectSet;
    } rows[] = {
        {0, 1, a, ccShift_JIS, 123},
        {2, 4, c, ccEUC_JP, 333},
        {3, 4, c, ccEUC_JP, 333},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        int32_t index = r.index;
        QString name = list[size_t(index)].SFL_FileName;
        TCharacterCodeType code = ccNone;
        int32_t set = 0;
        GetFilesListInfo(list, index, name, code, set);
        EXPECT_EQ(index, r.expectIndex);
        EXPECT_EQ(name, r.expectName);
        EXPECT_EQ(code, r.expectCode);
        EXPECT_EQ(set, r.expectSet);
    }
    const std::vector<TSerialFilesListInfo> tail = {{b, ccBinary, -1}, {gone, ccUTF8, -1}};
    int32_t index = 0;
    QString name = b;
    TCharacterCodeType code = ccNone;
    int32_t set = 0;
    GetFilesListInfo(tail, index, name, code, set);
    EXPECT_TRUE(name.isEmpty());
}

} // namespace

// The window is drawn whole for the operations users meet most, at the default font and at a larger
// one: every title and value shows whole, the percentage shows in bold blue right before the bar,
// the bar reaches from there to the right edge at the top of the bottom panel and follows the width,
// no two texts or the bar cover each other.
TEST(EditProgress, TheWindowIsLaidOutWholeAtEveryFont) {
    const QFont appFont = QApplication::font();
    const TEditProgress kinds[] = {fpRead,          fpWrite,         fpInsertSerialText, fpInsertBoxText,
                                   fpUndoInsertBox, fpUndoWordWrap,  fpDoWordWrap};
    for (const int grow : {0, 5}) {
        QFont font = appFont;
        font.setPointSize(appFont.pointSize() + grow);
        QApplication::setFont(font);
        for (const TEditProgress kind : kinds) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", font +" << grow);
            Window w(kind, 4000000);
            w.StepAt(2000, 100000); // 40 seconds to go: the window shows
            ASSERT_TRUE(w.form->isVisible());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form));
            TEditProgressForm* f = w.form;
            EXPECT_EQ(f->PercentLabel->text(), QStringLiteral("3 %"));
            EXPECT_TRUE(f->PercentLabel->font().bold());
            EXPECT_EQ(f->PercentLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            // Every text of the window shows whole and no two visible controls of a panel meet.
            for (QWidget* panel : {f->ExplanationPanel, f->ShowPanel, f->Panel1}) {
                QList<QWidget*> shown;
                for (QWidget* c : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (!c->isVisibleTo(f)) continue;
                    if (auto* l = qobject_cast<QLabel*>(c); l && l->text().isEmpty()) continue;
                    EXPECT_EQ(dialogtext::cutText(c), QString()) << c->objectName().toStdString();
                    EXPECT_TRUE(panel->rect().contains(c->geometry())) << c->objectName().toStdString();
                    shown << c;
                }
                for (qsizetype i = 0; i < shown.size(); ++i)
                    for (qsizetype j = i + 1; j < shown.size(); ++j)
                        EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                            << shown[i]->objectName().toStdString() << " / " << shown[j]->objectName().toStdString();
            }
            // The bar: after the percentage, at the top of its panel, to the right edge, following the width.
            const QRect bar = f->EditProgressBar->geometry(), percent = f->PercentLabel->geometry();
            EXPECT_GT(bar.left(), percent.right());
            EXPECT_LE(bar.top(), percent.top() + 2);
            EXPECT_EQ(bar.right(), f->Panel1->width() - 9);
            f->resize(f->width() + 120, f->height());
            EXPECT_EQ(f->EditProgressBar->geometry().right(), f->Panel1->width() - 9);
            EXPECT_EQ(f->EditProgressBar->x(), bar.x());
            // The picture: the percentage is drawn in blue inside its label.
            const QImage shot = f->grab().toImage();
            const QRect at(f->Panel1->mapTo(f, percent.topLeft()), percent.size());
            int blue = 0;
            for (int y = at.top(); y <= at.bottom(); ++y)
                for (int x = at.left(); x <= at.right(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    if (c.blue() > 150 && c.red() < 110 && c.green() < 110) ++blue;
                }
            EXPECT_GT(blue, 10) << "no blue percentage in " << at.x() << "," << at.y();
        }
    }
    QApplication::setFont(appFont);
}
