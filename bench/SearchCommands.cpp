// The search commands of a document window against the pane routines under them:
// 1. find next held down: 10,000 auto-repeated presses of its key (F3) in a document with a hit on
//    every line, beside 10,000 calls of the pane's repeat step (SearchNextA), each followed by the
//    events it leaves (the repaint); prints both totals, their ratio and the 99th percentile of
//    key to repaint;
// 2. replace-all of a word on every line of a large document from the menu command (its list
//    dialog answered with OK, its questions with their defaults), beside the pane's replace-all
//    alone with the same words on the same text (after one undo); prints both and their ratio.
//   bench_search_commands [rounds, default 3] [MiB of the replace document, default 100]
// The documents are written to $MRZA_BENCH_DIR (default /tmp/mrza_bench) and reused.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "EditorMainF.h"
#include "Mireza_Run.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "search/SearchCommands.h"
#include "editor/view/Editors_CurPos.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/Mireza_Datas.h"
#include "search/dialogs/SearchF.h"
#include "shell/Mireza_Datas.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::fflush(stderr);
    std::_Exit(3);
}

// Lines "<n> abc ... " of about 60 characters, one hit of "abc" each, until the file has Lines
// lines or Mb MiB.
QString WriteHits(const QString& name, int64_t lines, int64_t mb) {
    const int64_t target = mb * 1024 * 1024;
    if (QFileInfo(name).size() > 0 && (mb == 0 || QFileInfo(name).size() >= target)) return name;
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    QByteArray chunk;
    int64_t written = 0;
    for (int64_t i = 0; mb ? written < target : i < lines; ++i) {
        chunk += QByteArray::number(qlonglong(i)) + " abc the quick brown fox jumps over the lazy dog\r\n";
        if (chunk.size() > (1 << 20)) {
            written += out.write(chunk);
            chunk.clear();
        }
    }
    out.write(chunk);
    return name;
}

TChildEditorForm* Open(TEditorMainForm* form, const QString& file) {
    TShellDatas& sd = ShellDatas();
    if (MirezaDatas().CurrentIndWorkDir.isEmpty()) MirezaDatas().CurrentIndWorkDir = qEnvironmentVariable("MRZA_HOME") + QStringLiteral("/work");
    QDir().mkpath(MirezaDatas().CurrentIndWorkDir);
    MirezaDatas().CurrentChildName = file;
    sd.CurrentLoadFileName = file;
    sd.CurrentChildCharCode = ccShift_JIS;
    sd.OpenEmptyFileType = 0;
    TChildEditorForm* w = form->CreateChildEditor();
    if (!w || !w->DocumentLoaded) Fail("the document did not open");
    QCoreApplication::processEvents();
    w->Common()->C_EditOption.Include(eoCanUndo);
    return w;
}

// The search dialog once: Word (and Replacement) typed and Enter, which finds the first hit.
void SearchOnce(TChildEditorForm* w, const QString& Word, const QString* Replacement) {
    if (Replacement)
        w->CHI_ReplaceItemClick();
    else
        w->CHI_FindItemClick();
    QCoreApplication::processEvents();
    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
    if (!f) Fail("the dialog did not show");
    f->SearchComboBox->lineEdit()->setText(Word);
    if (Replacement) {
        f->ReplaceComboBox->lineEdit()->setText(*Replacement);
        f->ReplaceAllCheck->setChecked(false);
    }
    QTest::keyClick(f->SearchComboBox->lineEdit(), Qt::Key_Return);
    f->close();
    QCoreApplication::processEvents();
}

QAction* Item(TChildEditorForm* w, const char* Name) { return w->ChildMenuItem(QString::fromUtf8(Name)); }

void FindNextHeld(TEditorMainForm* form, int rounds) {
    const QString file = WriteHits(bench::BenchDir() + QStringLiteral("/search_commands_hits.txt"), 40000, 0);
    TChildEditorForm* w = Open(form, file);
    TCustomEditor* pane = w->ChildEditor->ActiveEditor();
    SetCurCharIndex(pane, 0, 0);
    SearchOnce(w, QStringLiteral("abc"), nullptr);
    form->activateWindow();
    pane->setFocus();
    QCoreApplication::processEvents();
    constexpr int kSteps = 10000;
    std::vector<double> keys, calls, latency;
    for (int r = 0; r < rounds; ++r) {
        SetCurCharIndex(pane, 0, 0);
        ShellDatas().RepeatCommandState = 0;
        QCoreApplication::processEvents();
        const int64_t start = pane->FCommon->C_CurCharY;
        QElapsedTimer total;
        total.start();
        for (int i = 0; i < kSteps; ++i) {
            QElapsedTimer one;
            one.start();
            QTest::simulateEvent(pane, true, Qt::Key_F3, Qt::NoModifier, QString(), i > 0);
            QCoreApplication::processEvents();
            latency.push_back(bench::Ms(one));
        }
        keys.push_back(bench::Ms(total));
        if (pane->FCommon->C_CurCharY - start < kSteps - 1) Fail("the key did not find on");
        SetCurCharIndex(pane, 0, 0);
        SearchNext(pane);
        QCoreApplication::processEvents();
        total.restart();
        for (int i = 1; i < kSteps; ++i) {
            SearchNextA(pane);
            QCoreApplication::processEvents();
        }
        calls.push_back(bench::Ms(total));
    }
    const double k = bench::Min(keys), c = bench::Min(calls);
    std::printf("find next held, %d steps (minimum of %d rounds)\n", kSteps, rounds);
    std::printf("  keys %.1f ms, SearchNextA %.1f ms, ratio %.3f; key to repaint p99 %.2f ms, max %.2f ms\n", k, c,
                k / c, bench::Percentile(latency, 0.99), *std::max_element(latency.begin(), latency.end()));
    w->Closed = true;
    w->close();
    QCoreApplication::processEvents();
}

void ReplaceAll(TEditorMainForm* form, int rounds, int64_t mb) {
    const QString file = WriteHits(bench::BenchDir() + QStringLiteral("/search_commands_replace_%1MB.txt").arg(mb), 0, mb);
    TChildEditorForm* w = Open(form, file);
    TCustomEditor* pane = w->ChildEditor->ActiveEditor();
    const QString x = QStringLiteral("xyz");
    std::vector<double> menu, own;
    for (int r = 0; r < rounds; ++r) {
        SetCurCharIndex(pane, 0, 0);
        SearchOnce(w, QStringLiteral("abc"), &x);
        SetCurCharIndex(pane, 0, 0);
        // The list dialog is answered with OK; the questions take their defaults.
        auto* answer = new QTimer;
        answer->setInterval(5);
        QObject::connect(answer, &QTimer::timeout, [answer] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m->objectName() != QStringLiteral("ReplaceListShowTypeForm")) return;
            answer->stop();
            answer->deleteLater();
            if (auto* ok = m->findChild<QAbstractButton*>(QStringLiteral("OkBtn"))) QTimer::singleShot(0, ok, [ok] { ok->click(); });
        });
        answer->start();
        QElapsedTimer t;
        t.start();
        Item(w, "CHI_ReplaceAllItem")->trigger();
        QCoreApplication::processEvents();
        menu.push_back(bench::Ms(t));
        w->CHI_UndoItemClick();
        QCoreApplication::processEvents();
        SetCurCharIndex(pane, 0, 0);
        t.restart();
        const int64_t n = SearchReplaceAll(pane, w);
        QCoreApplication::processEvents();
        own.push_back(bench::Ms(t));
        if (n <= 0) Fail("the pane replaced nothing");
        w->CHI_UndoItemClick();
        QCoreApplication::processEvents();
    }
    const double m = bench::Min(menu), o = bench::Min(own);
    std::printf("replace-all in %lld MiB (minimum of %d rounds)\n", (long long)mb, rounds);
    std::printf("  menu command %.1f ms, SearchReplaceAll %.1f ms, ratio %.3f; peak resident %lld MB\n", m, o, m / o,
                (long long)(bench::ReadVmHWMkB() / 1024));
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int64_t mb = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    QTemporaryDir home;
    qputenv("MRZA_HOME", home.path().toLocal8Bit());
    qputenv("MRZA_UNATTENDED", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    struct Driver : TRunDriver {
        int rounds = 3;
        int64_t mb = 100;
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] {
                form->resize(1000, 800);
                FindNextHeld(form, rounds);
                ReplaceAll(form, rounds, mb);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
    } driver;
    driver.rounds = rounds;
    driver.mb = mb;
    return Run_mrza(1, argv, &driver);
}
