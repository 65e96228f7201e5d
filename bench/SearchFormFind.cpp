// A find started by Enter in the search and replace dialog for a word found only in the last line
// of a large document (1 GiB of Shift_JIS text), beside the document pane's own find of the same
// word in the same window. Before each run the caret goes to the top and every block of the
// document is swapped out, so both read the whole document back. Prints the minimum of the rounds
// for each and their ratio (dialog over pane).
//   bench_search_form_find [rounds, default 3] [file, default $MRZA_BENCH_DIR/find_1024MB_932.txt]
// The file is the one bench_search_find writes (its generated text plus a last line "x LASTLINEWORD").
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "EditorMainF.h"
#include "Mireza_Run.h"
#include "Search_Datas.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "search/M_Searchs.h"
#include "search/SearchCommands.h"
#include "editor/view/Editors_CurPos.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/Mireza_Datas.h"
#include "search/dialogs/SearchF.h"
#include "shell/Mireza_Datas.h"

namespace {

const QString kWord = QStringLiteral("LASTLINEWORD");

// The caret at the top, nothing searched yet and every block out of memory.
void Reset(TCustomEditor* pane, TSearch* s) {
    bench::SwapOutAll(*pane);
    SetCurCharIndex(pane, 0, 0);
    pane->FCommon->C_ProperSearched = false;
    s->Searched = false;
}

bool FoundAtEnd(TCustomEditor* pane) {
    const TCommonData& c = *pane->FCommon;
    return c.C_CurCharIndex >= c.C_LastCharIndex - 100;
}

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::fflush(stderr);
    std::_Exit(3);
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QString file =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : bench::BenchDir() + QStringLiteral("/find_1024MB_932.txt");
    if (!QFileInfo::exists(file)) {
        std::fprintf(stderr, "%s is missing: run bench_search_find first\n", qPrintable(file));
        return 1;
    }
    QTemporaryDir home;
    qputenv("MRZA_HOME", home.path().toLocal8Bit());
    qputenv("MRZA_UNATTENDED", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    struct Driver : TRunDriver {
        int rounds = 3;
        QString file;
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] {
                TShellDatas& sd = ShellDatas();
                if (MirezaDatas().CurrentIndWorkDir.isEmpty())
                    MirezaDatas().CurrentIndWorkDir = qEnvironmentVariable("MRZA_HOME") + QStringLiteral("/work");
                QDir().mkpath(MirezaDatas().CurrentIndWorkDir);
                MirezaDatas().CurrentChildName = file;
                sd.CurrentLoadFileName = file;
                sd.CurrentChildCharCode = ccShift_JIS;
                sd.OpenEmptyFileType = 0;
                QElapsedTimer load;
                load.start();
                TChildEditorForm* w = form->CreateChildEditor();
                if (!w || !w->DocumentLoaded) Fail("the document did not open");
                form->resize(1000, 800);
                QCoreApplication::processEvents();
                std::printf("opened %lld MiB in %.1f s\n", (long long)(QFileInfo(file).size() >> 20),
                            double(load.elapsed()) / 1000.0);
                TCustomEditor* pane = w->ChildEditor->ActiveEditor();
                TSearch* s = form->FSearch;
                std::vector<double> dialog, own;
                for (int r = 0; r < rounds; ++r) {
                    // Enter in the dialog's word box.
                    Reset(pane, s);
                    w->CHI_FindItemClick();
                    QCoreApplication::processEvents();
                    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
                    if (!f) Fail("the dialog did not show");
                    f->SearchComboBox->lineEdit()->setText(kWord);
                    f->SearchComboBox->lineEdit()->setFocus();
                    QCoreApplication::processEvents();
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QElapsedTimer t;
                    t.start();
                    QCoreApplication::sendEvent(f->SearchComboBox->lineEdit(), &enter);
                    QCoreApplication::processEvents();
                    dialog.push_back(bench::Ms(t));
                    if (!FoundAtEnd(pane)) Fail("the dialog's find missed the word");
                    if ((f = ExistsSearchForm(QStringLiteral("SearchForm")))) f->close();
                    QCoreApplication::processEvents();

                    // The pane's own find with the search object the dialog left.
                    Reset(pane, s);
                    QCoreApplication::processEvents();
                    t.restart();
                    const bool found = Search(pane, false);
                    QCoreApplication::processEvents();
                    own.push_back(bench::Ms(t));
                    if (!found || !FoundAtEnd(pane)) Fail("the pane's find missed the word");
                }
                const double d = bench::Min(dialog), o = bench::Min(own);
                std::printf("rounds %d (minimum of the rounds)\n", rounds);
                std::printf("dialog Enter %.1f ms, pane find %.1f ms, ratio %.3f\n", d, o, d / o);
                for (int r = 0; r < rounds; ++r)
                    std::printf("  round %d: dialog %.1f ms, pane %.1f ms\n", r + 1, dialog[size_t(r)], own[size_t(r)]);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
    } driver;
    driver.rounds = rounds;
    driver.file = file;
    return Run_mrza(1, argv, &driver);
}
