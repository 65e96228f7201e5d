#include "M_Msgs.h"
#include "M_ProgressAside.h"
#include "M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Stds.h"
#include "Mireza_Utils.h"
#include "Exceptions.h"
#include "ScriptedResponder.h"
#include "Beep.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace {
struct InstanceNumber {
    explicit InstanceNumber(int n, QString prefix = QString(), QString suffix = QStringLiteral(" ")) {
        MirezaDatas().AppNumber = n;
        MirezaDatas().CaptionPrefix = prefix;
        MirezaDatas().CaptionSuffix = suffix;
    }
    ~InstanceNumber() {
        MirezaDatas().AppNumber = 0;
        MirezaDatas().CaptionPrefix.clear();
        MirezaDatas().CaptionSuffix.clear();
    }
};
}  // namespace

TEST(Captions, CarryTheInstanceNumberOnceRegistered) {
    {
        InstanceNumber n(0);
        EXPECT_EQ(GetCaption(QStringLiteral("検索と置換")), QStringLiteral("検索と置換"));
    }
    {
        InstanceNumber n(12);
        EXPECT_EQ(GetCaption(QStringLiteral("検索と置換")), QStringLiteral("12 検索と置換"));
    }
    {
        InstanceNumber n(2, QStringLiteral("["), QStringLiteral("] "));
        QString r;
        GetCaption(QStringLiteral("確認"), r);
        EXPECT_EQ(r, QStringLiteral("[2] 確認"));
    }
}

TEST(MessageBox, KindsButtonsAndResultsAsTheProgramNamesThem) {
    ScriptedResponder responder;
    InstanceNumber n(3);
    struct Row {
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        TMsgDlgBtn def;
        QString caption;
    } rows[] = {
        {mtWarning, mbOKOnly, mbOK, QStringLiteral("3 警告")},
        {mtError, mbOKOnly, mbOK, QStringLiteral("3 エラー")},
        {mtInformation, mbOKOnly, mbOK, QStringLiteral("3 情報")},
        {mtConfirmation, mbYesNoCancel, mbNo, QStringLiteral("3 確認")},
    };
    for (const Row& r : rows) {
        int result = MessageDlgCenterPos(QStringLiteral("本文"), r.type, r.buttons, r.def, nullptr);
        EXPECT_EQ(result, MsgDlgBtnResult(r.def));
        EXPECT_EQ(responder.Shown.back().Caption, r.caption);
        EXPECT_EQ(responder.Shown.back().Buttons, r.buttons);
    }
    EXPECT_EQ(mbOKOnly, 4u);
    EXPECT_EQ(mbYesNo, 3u);
    EXPECT_EQ(mbYesNoCancel, 11u);
    responder.Answer({mrYes});
    EXPECT_EQ(MessageDlgCenterPos(QStringLiteral("?"), mtConfirmation, mbYesNo, mbNo, nullptr), mrYes);
    EXPECT_EQ(MsgDlgBtnLabel(mbYes), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(MsgDlgBtnLabel(mbNo), QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(MsgDlgBtnLabel(mbCancel), QStringLiteral("キャンセル"));
}

TEST(ErrorReport, FirstLineNamesInstanceAndProgram) {
    ScriptedResponder responder;
    Message_Error(QStringLiteral("Unit -> Routine\r\n失敗"), nullptr);
    // The program as the user starts it on this platform, not its internal name with a Windows suffix.
    EXPECT_EQ(responder.LastText(), QStringLiteral("0  mrza32\r\nUnit -> Routine\r\n失敗"));
    EXPECT_EQ(responder.Shown.back().DlgType, mtError);
    EXPECT_EQ(responder.Shown.back().Buttons, mbOKOnly);

    Message_Error_Editor(QStringLiteral("M_X -> Y\r\nz"), nullptr);
    EXPECT_EQ(responder.LastText(), QCoreApplication::applicationFilePath() + QStringLiteral("\r\nM_X -> Y\r\nz"));
}

TEST(ErrorReport, HandlerConventionReportsAndStops) {
    ScriptedResponder responder;
    InstanceNumber n(1);
    int done = 0;
    bool ok = ReportErrors("Mireza_Utils", "DoShowHelp", nullptr, [&] {
        ++done;
        throw Exception(QStringLiteral("開けません"));
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(responder.LastText(), QStringLiteral("1  mrza32\r\nMireza_Utils -> DoShowHelp\r\n開けません"));
    EXPECT_TRUE(ReportErrors("U", "R", nullptr, [] {}));
    EXPECT_EQ(responder.Shown.size(), 1u);
}

TEST(ErrorReport, HelpWithoutHelpFileTellsTheUser) {
    ScriptedResponder responder;
    DoShowHelp(1000);
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_EQ(responder.Shown.back().DlgType, mtInformation);
}

TEST(Placement, CentredOverControlAndKeptOnScreen) {
    const QRect screen(0, 0, 1000, 800);
    struct Row {
        QSize form;
        QRect control;
        QPoint expected;
    } rows[] = {
        {{200, 100}, {400, 300, 200, 200}, {400, 350}},   // centred over the control
        {{200, 100}, {}, {400, 350}},                      // no control: centred on the screen
        {{300, 100}, {900, 300, 100, 100}, {700, 300}},    // near the right edge: pinned inside
        {{300, 100}, {0, 0, 40, 40}, {0, 0}},              // near the top left: pinned to the corner
        {{1200, 900}, {400, 300, 200, 200}, {0, 0}},       // larger than the screen: left and top win
    };
    for (const Row& r : rows)
        EXPECT_EQ(PosOnControl(r.form, r.control, screen), r.expected)
            << r.control.x() << "," << r.control.y();

    // A usable area that starts right of and below a task bar (left 60, top 40): a form centred
    // over a control near that edge would start left of or above the area, and is moved onto it.
    const QRect inset(60, 40, 940, 760);
    const Row insetRows[] = {
        {{300, 100}, {100, 300, 200, 200}, {60, 350}},   // centre 200: left 50 raised to 60
        {{200, 100}, {400, 0, 200, 120}, {400, 40}},     // centre 60: top 10 raised to 40
        {{200, 100}, {100, 0, 100, 100}, {60, 40}},      // both
        {{1200, 900}, {700, 500, 200, 200}, {60, 40}},   // larger than the area: left and top win
        {{200, 100}, {400, 300, 200, 200}, {400, 350}},  // well inside: centred
    };
    for (const Row& r : insetRows)
        EXPECT_EQ(PosOnControl(r.form, r.control, inset), r.expected)
            << r.control.x() << "," << r.control.y();
}

// The program's own box, really shown: a text that looks like markup is shown as it stands.
TEST(MessageBox, TextIsShownAsPlainText) {
    const QByteArray unattended = qgetenv("MRZA_UNATTENDED");
    qunsetenv("MRZA_UNATTENDED");
    const QString text = QStringLiteral("<b>memo.txt は既に存在します。");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown = label->text();
            format = label->textFormat();
        }
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(MessageDlgCenterPos(text, mtInformation, mbOKOnly, mbOK, nullptr), mrOk);
    qputenv("MRZA_UNATTENDED", unattended);
    EXPECT_EQ(shown, text);
    EXPECT_EQ(format, Qt::PlainText);
}

// A box placed over the main window on behalf of a tool window hands the keys back to the tool
// window when it closes, as the window that was active when it opened.
TEST(MessageBox, TheWindowActiveBeforeTheBoxIsActiveAgainAfterIt) {
    const QByteArray unattended = qgetenv("MRZA_UNATTENDED");
    qunsetenv("MRZA_UNATTENDED");
    QWidget main;
    main.setWindowTitle(QStringLiteral("main"));
    main.resize(300, 200);
    main.show();
    QDialog tool(&main);
    tool.setWindowTitle(QStringLiteral("tool"));
    tool.show();
    tool.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(MessageDlgCenterPos(QStringLiteral("x"), mtConfirmation, mbYesNo, mbYes, &main), mrYes);
    qputenv("MRZA_UNATTENDED", unattended);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&tool));
    EXPECT_EQ(QApplication::activeWindow(), &tool);
}

TEST(MessageBox, ShortFormsSoundTheirBeepAndErrorReportsAreSilent) {
    ScriptedResponder responder;
    std::vector<uint32_t> beeps;
    plat::SetBeepHook([&](uint32_t k) { beeps.push_back(k); });
    WarningMsg(QStringLiteral("w"), nullptr);
    ErrorMsg(QStringLiteral("e"), nullptr);
    InfoMsg(QStringLiteral("i"), nullptr);
    Message_Error(QStringLiteral("x"), nullptr);
    plat::SetBeepHook(nullptr);
    EXPECT_EQ(beeps, (std::vector<uint32_t>{0x30, 0x30, 0x40}));
    ASSERT_EQ(responder.Shown.size(), 4u);
    EXPECT_EQ(responder.Shown[0].DlgType, mtWarning);
    EXPECT_EQ(responder.Shown[1].DlgType, mtError);
    EXPECT_EQ(responder.Shown[2].DlgType, mtInformation);
}

// Every beep that the beep setting governs, the foundation's questions included, stays silent
// while the setting is off and sounds its kind while it is on.
TEST(Beeps, TheBeepSettingSilencesEveryGovernedBeep) {
    const QString existing = testsupport::PathInHome("b/old.txt");
    testsupport::WriteFile(existing, "x");
    testsupport::WriteFile(GetAppDataDir() + "/empty.wfl", QByteArray());
    struct Row {
        const char* what;
        std::function<void()> run;
        uint32_t kind;
        bool asks;  // a box follows the beep
    } rows[] = {
        {"DoBeep", [] { DoBeep(); }, plat::MB_OK, false},
        {"DoMessageBeep", [] { DoMessageBeep(plat::MB_ICONEXCLAMATION); }, plat::MB_ICONEXCLAMATION, false},
        {"CheckSaveFileExt", [&] { CheckSaveFileExt(existing, ".txt", nullptr); }, plat::MB_ICONASTERISK, true},
        {"ConfirmIndWorkDirName", [] { ConfirmIndWorkDirName("<F>empty.wfl", nullptr); }, plat::MB_ICONASTERISK, true},
        {"CheckIntText", [] { CheckIntText(nullptr, "間隔", "-1"); }, plat::MB_ICONASTERISK, true},
    };
    ScriptedResponder responder;
    std::vector<uint32_t> beeps;
    plat::SetBeepHook([&](uint32_t k) { beeps.push_back(k); });
    for (const Row& r : rows) {
        for (bool on : {false, true}) {
            MirezaDatas().DoBeeping = on;
            EXPECT_EQ(IsDoBeep(), on);
            beeps.clear();
            const size_t boxes = responder.Shown.size();
            r.run();
            EXPECT_EQ(beeps, on ? std::vector<uint32_t>{r.kind} : std::vector<uint32_t>{}) << r.what << " " << on;
            EXPECT_EQ(responder.Shown.size(), boxes + (r.asks ? 1 : 0)) << r.what;  // asked either way
        }
    }
    plat::SetBeepHook(nullptr);
    MirezaDatas().DoBeeping = true;
    MirezaDatas().AppDataDir.clear();
}

// Registered progress windows are off the screen while any box is up, boxes asked over them are owned
// by their owner instead, and each hidden one is handed back once the box that hid it has closed.
TEST(MessageBox, ProgressWindowsStepAsideWhileABoxIsUp) {
    QWidget main;
    main.show();
    QDialog progress(&main), idle(&main), other(&main);
    progress.setWindowFlag(Qt::WindowStaysOnTopHint);
    other.setWindowFlag(Qt::WindowStaysOnTopHint);
    QLabel* inProgress = new QLabel(&progress);
    std::vector<std::pair<QWidget*, bool>> restored;
    RegisterProgressWindow(&progress, [&](QWidget* w, bool error) { restored.emplace_back(w, error); });
    RegisterProgressWindow(&idle, [&](QWidget* w, bool error) { restored.emplace_back(w, error); });
    progress.show();
    other.show();

    struct Seen {
        bool progress, other, showing;
        QWidget* owner;
    };
    struct Recorder : IMessagePresenter {
        std::function<Seen(const TMessageRequest&)> look;
        std::vector<Seen> seen;
        int Present(const TMessageRequest& r) override {
            seen.push_back(look(r));
            // A box asked while this one is up (a nested question) hides nothing more.
            if (seen.size() == 1)
                MessageDlgCenterPos(QStringLiteral("内側"), mtInformation, mbOKOnly, mbOK, nullptr);
            return mrOk;
        }
    } recorder;
    recorder.look = [&](const TMessageRequest& r) {
        return Seen{progress.isVisible(), other.isVisible(), MessageBoxShowing(), r.Owner};
    };
    IMessagePresenter* previous = SetMessagePresenter(&recorder);
    EXPECT_FALSE(MessageBoxShowing());
    MessageDlgCenterPos(QStringLiteral("外側"), mtError, mbOKOnly, mbOK, inProgress);
    SetMessagePresenter(previous);

    ASSERT_EQ(recorder.seen.size(), 2u);
    for (const Seen& s : recorder.seen) {
        EXPECT_FALSE(s.progress);
        EXPECT_TRUE(s.other); // a window nobody registered keeps its place
        EXPECT_TRUE(s.showing);
    }
    EXPECT_EQ(recorder.seen[0].owner, &main);
    EXPECT_EQ(recorder.seen[1].owner, nullptr);
    EXPECT_FALSE(MessageBoxShowing());
    // Only the window that showed, once, told that an error box hid it; what it does then is its own affair.
    EXPECT_EQ(restored, (std::vector<std::pair<QWidget*, bool>>{{&progress, true}}));
    EXPECT_FALSE(progress.isVisible());

    UnregisterProgressWindow(&progress);
    UnregisterProgressWindow(&idle);
    progress.show();
    ScriptedResponder responder;
    MessageDlgCenterPos(QStringLiteral("後"), mtInformation, mbOKOnly, mbOK, nullptr);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(restored.size(), 1u);
}
