// What a long search or replace-all does to the main window's caption: the running caption is put
// up once and taken down at the end, and progress captions change it only a few times a second,
// however many hits the run finds (every change makes the desktop redraw its title bars).
#include "SearchDialogFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

#include "editor/store/EditProgressF.h"
#include "editor/view/Editors_CurPos.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Msgs.h"
#include "platform/ProgramIdentity.h"
#include "platform/Tuning.h"
#include "search/M_Searchs.h"
#include "search/SearchProgressF.h"
#include "search/dialogs/SearchF.h"

namespace {

constexpr int kHits = 10000;

// A document window over a file of kHits / 10 lines of ten "x" words each.
TChildEditorForm* OpenManyHits(DocumentWindowFixture& fx) {
    QByteArray text;
    for (int i = 0; i < kHits / 10; ++i) text += "x x x x x x x x x x\r\n";
    const QString file = testsupport::PathInHome(QStringLiteral("docs/hits.txt"));
    testsupport::WriteFile(file, text);
    MirezaDatas().CurrentChildName = file;
    ShellDatas().CurrentLoadFileName = file;
    ShellDatas().CurrentChildCharCode = ccAuto;
    ShellDatas().OpenEmptyFileType = oefNone;
    TChildEditorForm* w = fx.main.CreateChildEditor();
    QCoreApplication::processEvents();
    if (!w || !w->Common()) return nullptr;
    w->Common()->C_EditOption.Include(eoCanUndo);
    PaneOf(w)->setFocus();
    return w;
}

// Counts the changes of a window's caption and keeps every caption it had.
struct CaptionWatch {
    int changes = 0;
    QStringList seen;
    QElapsedTimer clock;
    explicit CaptionWatch(QWidget* W) {
        QObject::connect(W, &QWidget::windowTitleChanged, W, [this](const QString& t) {
            ++changes;
            if (!seen.contains(t)) seen << t;
        });
        clock.start();
    }
    // The most changes a run of the elapsed time may make: the running caption up and down, with
    // the document area's decoration of each, and two per caption interval besides.
    int Allowed() const {
        return 8 + 2 * int(clock.elapsed() / plat::Tuned().ProgressCaptionIntervalMs + 1);
    }
};

} // namespace

TEST(SearchCaption, AnInternalSearchOfTenThousandHitsSetsTheRunningCaptionOnceAndRestoresIt) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = OpenManyHits(fx);
    ASSERT_NE(w, nullptr);
    const QString dir = testsupport::PathInHome(QStringLiteral("fsl/"));
    QDir().mkpath(dir);
    MirezaDatas().CurrentFSLDir = dir;
    w->CHI_DiskFindItemClick();
    QCoreApplication::processEvents();
    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(SearchFormDatas().SearchMenuKind, smInternalSearch);
    f->SearchObjectComboBox->setCurrentIndex(0);
    f->FSLDirComboBox->setEditText(dir);
    TypeInto(f->SearchComboBox, QStringLiteral("x"));
    CaptionWatch watch(&fx.main);
    QTest::mouseClick(f->OkBtn, Qt::LeftButton);
    QCoreApplication::processEvents();
    TSearch& s = *fx.main.FSearch;
    EXPECT_EQ(s.TotalSearchedWordCount, kHits);
    // The running caption was shown, and is gone again.
    EXPECT_TRUE(std::any_of(watch.seen.begin(), watch.seen.end(), [](const QString& t) {
        return t.contains(QStringLiteral("内部ファイル検索 - アクティブファイル : 実行中..."));
    })) << watch.seen.join(u'|').toStdString();
    EXPECT_FALSE(fx.main.windowTitle().contains(QStringLiteral("実行中"))) << fx.main.windowTitle().toStdString();
    EXPECT_LE(watch.changes, watch.Allowed()) << watch.seen.join(u'|').toStdString();
    if (SearchRunDatas().SearchProgressForm) SearchRunDatas().SearchProgressForm->ClickCloseBtn();
    f->close();
}

TEST(SearchCaption, AReplaceAllWithItsProgressWindowChangesTheCaptionAFewTimesASecond) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = OpenManyHits(fx);
    ASSERT_NE(w, nullptr);
    // A replace-all over more characters than a block shows the edit progress, which puts its
    // figures into the main window's caption.
    w->Common()->C_StrMassLength = 1000;
    SetCurCharIndex(PaneOf(w), 0, 0);
    TSearchForm* f = OpenDialog(w, true);
    ASSERT_NE(f, nullptr);
    TypeInto(f->SearchComboBox, QStringLiteral("x"));
    TypeInto(f->ReplaceComboBox, QStringLiteral("yy"));
    f->StartTopRadio->setChecked(true);
    f->ReplaceAllCheck->setChecked(true);
    // The replace-all lists nothing: a shown result list would name itself in the caption.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&answer] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m->objectName() != QStringLiteral("ReplaceListShowTypeForm")) return;
        answer.stop();
        if (auto* none = m->findChild<QRadioButton*>(QStringLiteral("ReplaceListShowTypeRadio0")))
            none->setChecked(true);
        if (auto* ok = m->findChild<QPushButton*>(QStringLiteral("OkBtn")))
            QTimer::singleShot(0, ok, [ok] { ok->click(); });
    });
    answer.start();
    const QString before = fx.main.windowTitle();
    CaptionWatch watch(&fx.main);
    QTest::mouseClick(f->OkBtn, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(DocText(w).count(QStringLiteral("yy")), kHits);
    EXPECT_LE(watch.changes, watch.Allowed()) << watch.seen.join(u'|').toStdString();
    EXPECT_EQ(fx.main.windowTitle(), before);
    f->close();
}

namespace {

// The captions an instance gives: its find dialog's, a confirmation's, an information box's and its
// main window's, joined by "|".
QString InstanceCaptions(DocumentWindowFixture& fx) {
    TChildEditorForm* w = fx.Open();
    TSearchForm* f = w ? OpenDialog(w, false) : nullptr;
    if (!f) return QStringLiteral("no dialog");
    QStringList captions{f->windowTitle()};
    f->close();
    const size_t before = fx.responder.Shown.size();
    MessageDlgCenterPos(QStringLiteral("?"), mtConfirmation, mbYesNo, mbNo, &fx.main);
    InfoMsg(QStringLiteral("!"), &fx.main);
    for (size_t i = before; i < fx.responder.Shown.size(); ++i) captions << fx.responder.Shown[i].Caption;
    captions << fx.main.windowTitle();
    return captions.join(u'|');
}

} // namespace

// The second instance of the same home, started while the test's instance runs: prints its captions.
MRZA_CHILD_ROLE(caption_instance) {
    DocumentWindowFixture fx{DocumentWindowFixture::LaterInstance{}};
    testsupport::WriteFile(testsupport::PathInHome(QStringLiteral("captions")), InstanceCaptions(fx).toUtf8());
    std::printf("written\n");
    std::fflush(stdout);
    return 0;
}

TEST(InstanceCaptions, TheNumberAndOneBlankLeadTheCaptionsOfDialogsAndBoxes) {
    DocumentWindowFixture fx;
    ASSERT_EQ(MirezaDatas().AppNumber, 1);
    const auto expected = [](const QString& N) {
        return QStringList{N + QStringLiteral(" 検索"), N + QStringLiteral(" 確認"), N + QStringLiteral(" 情報"),
                           N + u' ' + ProgramIdentity().InternalName}
            .join(u'|');
    };
    EXPECT_EQ(InstanceCaptions(fx).toStdString(), expected(QStringLiteral("1")).toStdString());
    // This instance answers the other's messages while it waits.
    testsupport::ChildProcess second("caption_instance");
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.WaitForLine("written", 20); }, 60000));
    EXPECT_EQ(testsupport::ReadFile(testsupport::PathInHome(QStringLiteral("captions"))).toStdString(),
              expected(QStringLiteral("2")).toStdString());
    int code = -1;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (code = second.Wait(20)) != -1; }, 60000));
    EXPECT_EQ(code, 0);
}
