// A box paste of a text of many rows into a document of as many rows, beside a stream paste of the
// same text into the same document in the same run, each in a fresh document with the journal on;
// then the box paste's undo and redo. Prints wall, user and system milliseconds of each and the
// ratio of the box paste to the stream paste.
//   bench_edit_box_paste [rows, default 1000000] [runs of each, default 3] [pasteonly]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Paste.h"
#include "Editors_Redo.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "M_Msgs.h"
#include "editor/view/Editors_CurPos.h"

namespace {

// Messages are printed and answered with their default button: a benchmark never waits on a box.
class PrintingPresenter : public IMessagePresenter {
  public:
    int Present(const TMessageRequest& r) override {
        std::printf("message: %s\n", qPrintable(r.Text));
        return MsgDlgBtnResult(r.DefaultButton);
    }
};

struct Times {
    double wall = 0, user = 0, sys = 0;
};

template <typename F> Times Time(F&& f) {
    const bench::CpuTimes before = bench::Cpu(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    f();
    const double wall = double(t.nsecsElapsed()) / 1e6;
    const bench::CpuTimes after = bench::Cpu(RUSAGE_SELF);
    return {wall, double(after.user - before.user) / 1e6, double(after.sys - before.sys) / 1e6};
}

void Print(const char* name, const std::vector<Times>& runs) {
    Times best = runs.front();
    for (const Times& t : runs)
        if (t.wall < best.wall) best = t;
    std::printf("  %-12s wall=%9.1fms user=%9.1fms sys=%8.1fms (best of %zu)\n", name, best.wall, best.user,
                best.sys, runs.size());
}

double Best(const std::vector<Times>& runs) {
    double b = runs.front().wall;
    for (const Times& t : runs)
        b = std::min(b, t.wall);
    return b;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    PrintingPresenter presenter;
    SetMessagePresenter(&presenter);
    const int64_t rows = argc > 1 ? std::max<int64_t>(1, std::atoll(argv[1])) : 1000000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const bool pasteOnly = argc > 3 && QByteArray(argv[3]) == "pasteonly";
    const QString file = bench::BenchDir() + QStringLiteral("/box_rows_%1.txt").arg(rows);
    if (!QFileInfo::exists(file)) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) return 2;
        QByteArray chunk;
        for (int64_t i = 0; i < rows; ++i) {
            chunk += "row " + QByteArray::number(i) + "\r\n";
            if (chunk.size() > (1 << 20)) {
                f.write(chunk);
                chunk.clear();
            }
        }
        f.write(chunk);
    }
    QString text;
    text.reserve(rows * 12);
    for (int64_t i = 0; i < rows; ++i)
        text += QStringLiteral("paste%1\r\n").arg(i % 1000, 3, 10, QChar(u'0'));
    std::printf("%lld rows, text of %lld characters\n", (long long)rows, (long long)text.size());
    std::vector<Times> box, stream, undo, redo, load;
    for (int run = 0; run < runs; ++run) {
        for (int kind = 0; kind < 2; ++kind) {
            const QString work = QDir::tempPath() + QStringLiteral("/mrza_bench_box_paste");
            QDir(work).removeRecursively();
            QDir().mkpath(work);
            auto pane = std::make_unique<TCustomEditor>();
            TCustomEditor& ed = *pane;
            TCommonData& c = *ed.FCommon;
            load.push_back(Time([&] {
                bench::PrepareDocument(ed, work, file);
                bench::LoadDocument(ed, file, ccUTF8);
            }));
            SetOtherWorkFiles(&ed);
            c.C_EditOption.Include(eoCanUndo);
            c.C_InsertKey = true;
            c.C_UseLineEndCode = LEC_CRLF;
            c.C_LineLength = 2097152;
            ed.resize(1000, 800);
            ed.show();
            QCoreApplication::processEvents();
            c.C_NeedCalcCharWidth = true; // the width table of the pane's font, as the program sets it up
            SetCurCharIndex(&ed, 2, 0);
            TPasteSource source;
            source.LineEndCodeSet = 0;
            source.CtrlCodeSet = 3;
            source.Text = text;
            if (kind == 0) {
                box.push_back(Time([&] { PasteTextBox(&ed, source); }));
                if (!pasteOnly) {
                    undo.push_back(Time([&] { Undo(&ed); }));
                    redo.push_back(Time([&] { Redo(&ed); }));
                }
            } else {
                stream.push_back(Time([&] { PasteTextSerial(&ed, source); }));
            }
            c.C_CurrentUsingStrMasses.clear();
            pane.reset();
            QDir(work).removeRecursively();
        }
    }
    Print("load", load);
    Print("stream paste", stream);
    Print("box paste", box);
    if (!undo.empty()) {
        Print("box undo", undo);
        Print("box redo", redo);
    }
    std::printf("box paste / stream paste: %.2f\n", Best(box) / std::max(0.001, Best(stream)));
    std::printf("peak resident memory: %lld kB\n", (long long)bench::ReadVmHWMkB());
    return 0;
}
