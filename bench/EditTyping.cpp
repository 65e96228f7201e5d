// Typing a character, Return and Backspace at the start, the middle and the end of a large
// document of 80-character Japanese lines (every other block swapped out, the caret in view, the
// journal recording), beside the same in a 1 MB document in the same run. Each key is timed from
// the call of its key routine to the pane's repainted image. Prints p50 and p99 in microseconds
// and the ratio of the large document's p99 to the small one's.
//   bench_edit_typing [size in MB, default 1024] [keys of each kind at each place, default 200]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_UndoFiles.h"
#include "M_Msgs.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/view/Editors_CurPos.h"
#include "platform/CodePages.h"

namespace {

// Messages are printed and answered with their default button: a benchmark never waits on a box.
class PrintingPresenter : public IMessagePresenter {
  public:
    int Present(const TMessageRequest& r) override {
        std::printf("message: %s\n", qPrintable(r.Text));
        return MsgDlgBtnResult(r.DefaultButton);
    }
};

struct Figures {
    double p50 = 0, p99 = 0;
};

// The keys timed at one place: N characters, N Backspaces over them, N Returns.
std::map<std::string, Figures> TimePlace(TCustomEditor& ed, int64_t index, int n) {
    TCommonData& c = *ed.FCommon;
    c.C_CurrentUsingStrMasses.clear();
    ed.SetCurLineToStrMass();
    for (int32_t k = 0; k < c.C_Lines->Count(); ++k)
        if (!c.C_Lines->Get(k)->MassStr.isEmpty()) DeleteMassInfo(&ed, c.C_Lines->Get(k));
    MoveCurCharIndex(&ed, index, 0, 0);
    ed.repaint();
    std::vector<double> type, back, ret;
    QElapsedTimer t;
    for (int i = 0; i < n; ++i) {
        char16_t key = char16_t(0x3042 + i % 40);
        t.start();
        KeyPress(&ed, key);
        ed.repaint();
        type.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    for (int i = 0; i < n; ++i) {
        t.start();
        BackSpaceKey(&ed, Qt::NoModifier);
        ed.repaint();
        back.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    for (int i = 0; i < n; ++i) {
        t.start();
        ReturnKey(&ed, Qt::NoModifier);
        ed.repaint();
        ret.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    auto fig = [](const std::vector<double>& v) {
        return Figures{bench::Percentile(v, 0.5), bench::Percentile(v, 0.99)};
    };
    return {{"type", fig(type)}, {"backspace", fig(back)}, {"return", fig(ret)}};
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    PrintingPresenter presenter;
    SetMessagePresenter(&presenter);
    const int64_t large = argc > 1 ? std::atoll(argv[1]) : 1024;
    const int keys = argc > 2 ? std::max(10, std::atoi(argv[2])) : 200;
    std::map<int64_t, std::map<std::string, std::map<std::string, Figures>>> all;
    for (int64_t mb : {int64_t(1), large}) {
        const QString file = bench::GenerateJapanese(mb, plat::CP_UTF8);
        const QString work = QDir::tempPath() + QStringLiteral("/mrza_bench_typing");
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        // The pane goes before its work folder.
        auto pane = std::make_unique<TCustomEditor>();
        TCustomEditor& ed = *pane;
        TCommonData& c = *ed.FCommon;
        bench::PrepareDocument(ed, work, file);
        bench::LoadDocument(ed, file, ccUTF8);
        SetOtherWorkFiles(&ed);
        c.C_EditOption.Include(eoCanUndo);
        c.C_EditOption.Include(eoCanDeleteLineEndByBackSpace);
        c.C_InsertKey = true;
        c.C_UseLineEndCode = LEC_CRLF;
        c.C_LineLength = 2097152;
        ed.resize(1000, 800);
        ed.show();
        QCoreApplication::processEvents();
        std::printf("%lld MB: blocks=%d lines=%lld chars=%lld\n", (long long)mb, c.C_Lines->Count(),
                    (long long)c.C_LastLine + 1, (long long)c.C_LastCharIndex + 1);
        const std::pair<const char*, int64_t> places[] = {
            {"start", 0}, {"middle", c.C_LastCharIndex / 2}, {"end", c.C_LastCharIndex}};
        for (const auto& [name, index] : places) {
            all[mb][name] = TimePlace(ed, index, keys);
            for (const auto& [key, f] : all[mb][name])
                std::printf("  %-6s %-9s p50=%8.1fus p99=%8.1fus\n", name, key.c_str(), f.p50, f.p99);
        }
        c.C_CurrentUsingStrMasses.clear();
        pane.reset();
        QDir(work).removeRecursively();
    }
    std::printf("p99 of %lld MB against 1 MB:\n", (long long)large);
    for (const auto& [name, perKey] : all[large])
        for (const auto& [key, f] : perKey)
            std::printf("  %-6s %-9s %.2f\n", name.c_str(), key.c_str(),
                        f.p99 / std::max(1.0, all[1][name][key].p99));
    return 0;
}
