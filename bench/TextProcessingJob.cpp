// A repeated-line delete job on a Shift_JIS file of about 100 MB in 1,000,000 lines, started by OK
// in the text-processing dialog (work-display percentage 0) and timed to its report, beside
// `TextProcessing` called directly on the same file with the same arguments in the same run. The
// job's fixed waits are left out of its time: the half second before the report, and the progress
// window's time between the end of the run and its close. Both outputs must be equal byte for byte.
// Prints the median of the rounds for each and the ratio.
//   bench_text_processing_job [rounds, default 3] [lines, default 1000000]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "EditorMainF.h"
#include "Mireza_Run.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_Types.h"
#include "platform/CodePages.h"
#include "textproc/M_TextProcessings.h"
#include "textproc/M_TextProcessings_Memory.h"
#include "textproc/TP_ProgressF.h"
#include "textproc/dialogs/TextProcessingF.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::fflush(stderr);
    std::_Exit(3);
}

double Ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// About 100 bytes a line, CR LF line ends; every fourth line repeats an earlier one.
QString WriteInput(const QString& dir, int64_t lines) {
    const QString name = dir + QStringLiteral("/tp_job_%1.txt").arg(lines);
    if (QFile::exists(name)) return name;
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    const QString pool = QStringLiteral(
        "日本語の文章を削除するための試験用の文字列ですひらがなカタカナ漢字東京大阪名古屋札幌福岡"
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    for (int64_t done = 0; done < lines;) {
        QString chunk;
        for (int l = 0; l < 10000 && done < lines; ++l, ++done) {
            const int64_t key = done % 4 == 3 ? done / 2 : done;
            uint32_t seed = uint32_t(key) * 2654435761u + 7u;
            const int len = 46 + int((seed >> 24) % 40);
            for (int i = 0; i < len; ++i) {
                seed = seed * 1103515245u + 12345u;
                chunk += pool.at(int((seed >> 16) % uint32_t(pool.size())));
            }
            chunk += QString::number(key) + QStringLiteral("\r\n");
        }
        if (out.write(plat::EncodeCodePage(932, chunk)) < 0) return {};
    }
    return name;
}

bool SameFiles(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 20) != fb.read(1 << 20)) return false;
    return true;
}

// The end of the run's report: its time is taken when it is shown. Every box gets its default.
struct ReportClock : IMessagePresenter {
    QElapsedTimer* Clock = nullptr;
    double ReportMs = -1;
    QString Last;
    int Present(const TMessageRequest& r) override {
        if (r.Text.contains(QStringLiteral("終了しました。")) && Clock) ReportMs = Ms(*Clock);
        Last = r.Text;
        return MsgDlgBtnResult(r.DefaultButton);
    }
};

// The run's window of the direct call; its end returns at once instead of waiting for the user.
struct QuickProgress : TTP_ProgressForm {
    void Stop() override {
        if (!Finished) SetStop();
        DoClose = true;
        hide();
    }
};

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int64_t lines = argc > 2 ? std::max<int64_t>(10, QByteArray(argv[2]).toLongLong()) : 1000000;
    QTemporaryDir home(bench::BenchDir() + QStringLiteral("/tp_job_XXXXXX"));
    if (!home.isValid()) Fail("the home folder was not made");
    qputenv("MRZA_HOME", home.path().toLocal8Bit());
    qputenv("MRZA_UNATTENDED", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    struct Driver : TRunDriver {
        int rounds = 3;
        int64_t lines = 0;
        QString dir;
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] {
                const QString input = WriteInput(bench::BenchDir(), lines);
                if (input.isEmpty()) Fail("the input was not written");
                const int64_t size = QFileInfo(input).size();
                const QString work = dir + QStringLiteral("/work");
                QDir().mkpath(work);
                const QString viaOk = dir + QStringLiteral("/out_ok.txt");
                const QString direct = dir + QStringLiteral("/out_direct.txt");
                ReportClock presenter;
                SetMessagePresenter(&presenter);

                std::vector<double> okTimes, directTimes, excluded;
                int32_t showLevel = 0, showTime = 0;
                for (int r = 0; r < rounds; ++r) {
                    // Through the dialog: set up when it shows, OK pressed, the progress window
                    // closed as soon as its run has ended.
                    QElapsedTimer clock;
                    presenter.Clock = &clock;
                    presenter.ReportMs = -1;
                    double finishedMs = -1, closedMs = -1;
                    bool driven = false;
                    QTimer poll;
                    poll.setInterval(1);
                    QObject::connect(&poll, &QTimer::timeout, [&] {
                        TTextProcessingForm* d = TextProcessingFDatas().TextProcessingForm;
                        if (d && d->isVisible() && !driven) {
                            driven = true;
                            d->WorkDirComboBox->setEditText(work);
                            if (d->ProjectComboBox->count() == 0)
                                d->AddProjectInfoList(QStringLiteral("bench"), QStringLiteral("Bench"));
                            d->ProcessComboBox->setCurrentIndex(0);
                            d->ProcessComboBoxChange();
                            d->MethodComboBox->setCurrentIndex(0);
                            d->ShowOutputCheck->setChecked(false);
                            d->ShowWorkTimePerUpDown->setValue(0);
                            d->FilesListView->clear();
                            d->AddFile_ListView(input, viaOk, ccShift_JIS);
                            d->FilesListView->Item(0)->setText(5, QString::number(lines));
                            d->FilesListView->Item(0)->setText(6, QStringLiteral("2999/01/01 0:00:00"));
                            showLevel = std::max(0, d->ShowLevelRadioGroup->ItemIndex());
                            showTime = d->ShowTime_100PerUpDown->value();
                            bench::ReadIntoCache(input);
                            clock.start();
                            d->OkBtn->click();
                            return;
                        }
                        TTP_ProgressForm* p = TP_ProgressForm();
                        if (p && p->Finished && finishedMs < 0) {
                            finishedMs = Ms(clock);
                            QObject::connect(p, &QObject::destroyed, [&] { closedMs = Ms(clock); });
                            if (p->ShowCloseBtn) p->StopBtn->click();
                        }
                    });
                    poll.start();
                    form->TextProcessingItemClick();
                    poll.stop();
                    if (presenter.ReportMs < 0 || finishedMs < 0 || closedMs < 0)
                        Fail(("the job did not report: " + presenter.Last.toStdString()).c_str());
                    const double fixed = 500 + (closedMs - finishedMs);
                    okTimes.push_back(presenter.ReportMs - fixed);
                    excluded.push_back(fixed);

                    // Directly, with the arguments the driver passes.
                    QuickProgress progress;
                    TP_ProgressForm() = &progress;
                    TTextProcessingDatas& D = TextProcessingDatas();
                    D.TP_WaitShort = D.TP_WaitNormal = D.TP_WaitLong = 0;
                    D.TP_Stop = false;
                    bench::ReadIntoCache(input);
                    QElapsedTimer t;
                    t.start();
                    const int64_t removed =
                        TextProcessing(0, true, false, false, false, false, false, cftCode, nullptr, 0, 1,
                                       ',', 0, {input}, {direct}, {}, ccShift_JIS, {false}, size, lines,
                                       "\r\n", 1, 0, 0, uint8_t(showLevel), false, false, showTime);
                    directTimes.push_back(Ms(t));
                    TP_ProgressForm() = nullptr;
                    if (removed <= 0 || !SameFiles(viaOk, direct)) Fail("the outputs differ");
                    QFile::remove(viaOk);
                    QFile::remove(direct);
                }
                SetMessagePresenter(nullptr);
                const double ok = bench::Percentile(okTimes, 0.5), own = bench::Percentile(directTimes, 0.5);
                std::printf("delete job, %lld lines, %lld bytes, median of %d rounds\n",
                            static_cast<long long>(lines), static_cast<long long>(size), rounds);
                std::printf(
                    "OK to report %.1f ms (fixed waits left out: %.1f ms), direct %.1f ms, ratio %.3f\n", ok,
                    bench::Percentile(excluded, 0.5), own, ok / own);
                std::fflush(stdout);
                QDir(dir).removeRecursively();
                std::_Exit(0);
            });
        }
    } driver;
    driver.rounds = rounds;
    driver.lines = lines;
    driver.dir = home.path();
    return Run_mrza(1, argv, &driver);
}
