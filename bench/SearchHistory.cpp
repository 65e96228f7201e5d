// N finds started by Enter in the search dialog, each for the word of the next line of a small
// document, with all fourteen drop-down histories at 1,000 entries and the automatic option file
// on, beside N finds of the pane's own plus writing the same history and option-file bytes with a
// plain buffered writer. Prints the totals (minimum of the rounds), their ratio, and the 99th
// percentile of Enter to the selected hit, and what opening and closing the dialog cost per find.
//   bench_search_history [count] [rounds]
// Sizes also come from the environment (the arguments win): MRZA_BENCH_FINDS (finds a round,
// default 1000), MRZA_BENCH_ROUNDS (default 3), MRZA_BENCH_ENTRIES (entries of each history,
// default 1000). The home folder is made in MRZA_BENCH_DIR (default /tmp/mrza_bench) and removed.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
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
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/Mireza_Datas.h"

namespace {

const char* const kHistories[] = {
    "Search_SearchComboBox.cbl",   "Search_ReplaceComboBox.cbl",     "Search_FileComboBox.cbl",
    "DSL_WorkDirComboBox.cbl",     "SearchWordDirComboBox.cbl",      "Search_SkipCharsComboBox.cbl",
    "CRLF_SubStrComboBox.cbl",     "CR_SubStrComboBox.cbl",          "LF_SubStrComboBox.cbl",
    "FRBO_ChangeFolderComboBox.cbl", "FRBO_FileTopAddStrComboBox.cbl", "FRBO_FileEndAddStrComboBox.cbl",
    "FRBO_ChangeExtComboBox.cbl",  "Search_AnalysisCountComboBox.cbl"};

QString Word(int i) { return QStringLiteral("WORD%1X").arg(i, 5, 10, QChar(u'0')); }

QByteArray Utf16(const QString& s) {
    QByteArray b;
    b.reserve(s.size() * 2);
    for (QChar c : s) b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return b;
}

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::fflush(stderr);
    std::_Exit(3);
}

// A positive size from the argument, else from the environment variable, else the default.
int Size(int argc, char** argv, int index, const char* env, int def) {
    if (argc > index) return std::max(1, std::atoi(argv[index]));
    const QByteArray v = qgetenv(env);
    return v.isEmpty() ? def : std::max(1, v.toInt());
}

} // namespace

int main(int argc, char** argv) {
    const int count = Size(argc, argv, 1, "MRZA_BENCH_FINDS", 1000);
    const int rounds = Size(argc, argv, 2, "MRZA_BENCH_ROUNDS", 3);
    const int entries = Size(0, argv, 0, "MRZA_BENCH_ENTRIES", 1000);
    QTemporaryDir home(bench::BenchDir() + QStringLiteral("/search_history_XXXXXX"));
    if (!home.isValid()) Fail("the home folder was not made");
    qputenv("MRZA_HOME", home.path().toLocal8Bit());
    qputenv("MRZA_UNATTENDED", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    struct Driver : TRunDriver {
        int count = 1000, rounds = 3, entries = 1000;
        QString dir;
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] {
                // The document: one word a line, found in turn from the caret.
                const QString file = dir + QStringLiteral("/words.txt");
                QString text;
                for (int i = 0; i <= count + 1; ++i) text += QStringLiteral("line ") + Word(i) + QStringLiteral("\r\n");
                QFile out(file);
                if (!out.open(QIODevice::WriteOnly)) Fail("the document was not written");
                out.write(text.toLatin1());
                out.close();
                // Every history at its full size.
                const QString cbl = GetComboBoxListDir();
                for (const char* name : kHistories) {
                    QString lines;
                    for (int i = 0; i < entries; ++i) lines += QStringLiteral("entry%1\r\n").arg(i);
                    QFile h(cbl + QString::fromLatin1(name));
                    if (!h.open(QIODevice::WriteOnly)) Fail("a history was not written");
                    h.write(Utf16(lines));
                }
                TShellDatas& sd = ShellDatas();
                MirezaDatas().CurrentIndWorkDir = dir + QStringLiteral("/work");
                QDir().mkpath(MirezaDatas().CurrentIndWorkDir);
                MirezaDatas().CurrentChildName = file;
                sd.CurrentLoadFileName = file;
                sd.CurrentChildCharCode = ccShift_JIS;
                sd.OpenEmptyFileType = 0;
                TChildEditorForm* w = form->CreateChildEditor();
                if (!w || !w->DocumentLoaded) Fail("the document did not open");
                form->resize(1000, 800);
                QCoreApplication::processEvents();
                TCustomEditor* pane = w->ChildEditor->ActiveEditor();
                TSearch* s = form->FSearch;

                // Time outside the Enter path, per find over all rounds: opening, closing, and the
                // events each leaves behind.
                double opening = 0, openedEvents = 0, closing = 0, closedEvents = 0;
                std::vector<double> dialogTotals, ownTotals, enterTimes;
                for (int r = 0; r < rounds; ++r) {
                    SetCurCharIndex(pane, 0, 0);
                    QElapsedTimer total;
                    total.start();
                    for (int i = 1; i <= count; ++i) {
                        QElapsedTimer part;
                        part.start();
                        w->CHI_FindItemClick();
                        opening += bench::Ms(part);
                        part.restart();
                        QCoreApplication::processEvents();
                        openedEvents += bench::Ms(part);
                        TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
                        if (!f) Fail("the dialog did not show");
                        f->DoAutoSaveSearchOption = true;
                        f->SearchComboBox->lineEdit()->setText(Word(i));
                        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                        QElapsedTimer t;
                        t.start();
                        QCoreApplication::sendEvent(f->SearchComboBox->lineEdit(), &enter);
                        QCoreApplication::processEvents();
                        enterTimes.push_back(bench::Ms(t));
                        part.restart();
                        if ((f = ExistsSearchForm(QStringLiteral("SearchForm")))) f->close();
                        closing += bench::Ms(part);
                        part.restart();
                        QCoreApplication::processEvents();
                        closedEvents += bench::Ms(part);
                    }
                    dialogTotals.push_back(bench::Ms(total));

                    // The pane's own finds, and the same bytes through a plain buffered writer.
                    QByteArray historyBytes;
                    for (int i = 0; i < entries; ++i) historyBytes += Utf16(QStringLiteral("entry%1\r\n").arg(i));
                    const QString option = dir + QStringLiteral("/plain.sro");
                    QByteArray optionBytes(6000, 'x');
                    SetCurCharIndex(pane, 0, 0);
                    total.restart();
                    for (int i = 1; i <= count; ++i) {
                        s->SearchWord = Word(i);
                        s->OriginalSearchWord = Word(i);
                        s->SetSearchWordInfo(true);
                        if (!Search(pane, false)) Fail("the pane's find missed the word");
                        QCoreApplication::processEvents();
                        for (const char* name : kHistories) {
                            QFile h(dir + QStringLiteral("/plain_") + QString::fromLatin1(name));
                            if (!h.open(QIODevice::WriteOnly)) Fail("a plain write failed");
                            h.write(historyBytes);
                        }
                        QFile o(option + QString::number(i));
                        if (!o.open(QIODevice::WriteOnly)) Fail("a plain write failed");
                        o.write(optionBytes);
                    }
                    ownTotals.push_back(bench::Ms(total));
                }
                const double d = bench::Min(dialogTotals), o = bench::Min(ownTotals);
                std::printf("%d finds, rounds %d (minimum of the rounds), histories of %d entries\n", count, rounds,
                            entries);
                std::printf("dialog %.1f ms, pane plus plain writes %.1f ms, ratio %.3f\n", d, o, d / o);
                std::printf("Enter to the selected hit: p50 %.2f ms, p99 %.2f ms\n", bench::Percentile(enterTimes, 0.50),
                            bench::Percentile(enterTimes, 0.99));
                const double finds = double(count) * rounds;
                std::printf("outside Enter, per find: opening %.2f ms (its events %.2f ms), closing %.2f ms (its "
                            "events %.2f ms)\n",
                            opening / finds, openedEvents / finds, closing / finds, closedEvents / finds);
                std::fflush(stdout);
                QDir(dir).removeRecursively();
                std::_Exit(0);
            });
        }
    } driver;
    driver.count = count;
    driver.rounds = rounds;
    driver.entries = entries;
    driver.dir = home.path();
    return Run_mrza(1, argv, &driver);
}
