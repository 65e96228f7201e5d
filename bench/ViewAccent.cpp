// Painting with highlighting rules: full repaints of a 1920 x 1080 pane of Japanese text mixed with
// code (words, "//" comments, quoted strings, "/* */" ranges, numbers), first with no rules on,
// then with a set of rules on and the long-range state recomputed before every paint (as after a
// scroll); then thumb jumps to random places, each repainted, both ways. Prints p50 and p99 in
// milliseconds and the ratio of the p50s (rules on / off).
//   bench_view_accent [size in MB, default 64]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "editor/view/Editors_Accent.h"
#include "editor/view/Editors_Scroll.h"
#include "platform/CodePages.h"

namespace {

void SwapOutAll(TCustomEditor& ed) {
    TCommonData& c = *ed.FCommon;
    c.C_CurrentUsingStrMasses.clear();
    for (int32_t k = 0; k < c.C_Lines->Count(); ++k)
        if (!c.C_Lines->Get(k)->MassStr.isEmpty()) DeleteMassInfo(&ed, c.C_Lines->Get(k));
}

// A full repaint of the pane into its backing image, the range state recomputed first as a scroll asks.
void FullPaint(TCustomEditor& ed) {
    if (ed.FCommon->C_UseAccentRange) ed.FCommon->C_DoCalcAccentRangeInfo = true;
    ed.FClipHandle = QRegion(0, 0, ed.FClientWidth, ed.FClientHeight);
    ed.FErase = true;
    ed.Paint();
}

// The rule set: keywords, a line comment, two kinds of quotes, a block comment and a number pattern.
void SetRules(TCommonData& c, bool On) {
    ResetAccentInfo(c);
    c.C_UseAccent_Add = On;
    c.C_UseAccentWord = c.C_UseAccentLine = c.C_UseAccentShortRange = c.C_UseRegular_ExpressionAccentWord =
        On;
    if (!On) return;
    for (int k = 0; k < 5; ++k) {
        TAccentInfo info;
        info.AccentName = QStringLiteral("kind%1").arg(k);
        info.AccentType = TAccentType(std::min(k, 3));
        info.FontColor = TColor(k % 2 ? 0x0000C0 : 0xC00000) + TColor(k * 0x2000);
        info.BackColor = TColor(0xFFFFFF);
        info.SearchStyle.Include(ssCharacter);
        info.AccentUsed = true;
        AddAccentInfo(c, info);
    }
    for (const char* w : {"int", "return", "if", "for", "while", "東京", "大阪"})
        AddAccentWord(c, QString::fromUtf8(w), 0);
    AddAccentLine(c, QStringLiteral("//"), 1);
    AddAccentShortRange(c, QStringLiteral("\" \""), 2);
    AddAccentShortRange(c, QStringLiteral("' '"), 2);
    SetAccentRange(c, QStringLiteral("/* */"), 3);
    c.C_Regular_ExpressionAccentWords.push_back({QStringLiteral("[0-9]+"), 4});
    c.C_Regular_ExpressionAccentWordCount = 1;
}

struct Figures {
    double p50 = 0, p99 = 0, jump50 = 0, jump99 = 0;
    int64_t coloured = 0;
};

// Pixels of the backing image in a strong colour (the rules' text colours), to show the rules apply.
int64_t ColouredPixels(const QImage& Image) {
    int64_t n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QColor p = Image.pixelColor(x, y);
            const int hi = std::max({p.red(), p.green(), p.blue()}),
                      lo = std::min({p.red(), p.green(), p.blue()});
            if (hi - lo > 100) ++n;
        }
    return n;
}

Figures Measure(TCustomEditor& ed, bool On) {
    TCommonData& c = *ed.FCommon;
    SetRules(c, On);
    Figures f;
    SetScrollY(&ed, 1000 * c.C_LineHeight, ed.FCurrentScrollY);
    FullPaint(ed);
    FullPaint(ed);
    f.coloured = ColouredPixels(ed.FBackImage);
    std::vector<double> paint;
    for (int r = 0; r < 100; ++r) {
        QElapsedTimer t;
        t.start();
        FullPaint(ed);
        paint.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    f.p50 = bench::Percentile(paint, 0.5);
    f.p99 = bench::Percentile(paint, 0.99);
    std::mt19937_64 rng(7);
    std::vector<double> jump;
    for (int r = 0; r < 100; ++r) {
        const int64_t line = int64_t(rng() % uint64_t(std::max<int64_t>(1, c.C_LastLine)));
        QElapsedTimer t;
        t.start();
        SetScrollY(&ed, line * c.C_LineHeight, ed.FCurrentScrollY);
        FullPaint(ed);
        jump.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    f.jump50 = bench::Percentile(jump, 0.5);
    f.jump99 = bench::Percentile(jump, 0.99);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int64_t mb = argc > 1 ? std::atoll(argv[1]) : 64;
    const QString file = bench::WriteGeneratedText(
        bench::BenchDir() + QStringLiteral("/code_ja_%1MB.txt").arg(mb), mb, plat::CP_UTF8,
        QStringLiteral("日本語の文章を表示するときの速さを測るための試験用の文字列です。東京大阪"
                       "int return if for while x y z 0123456789 /* */ // \" ' = ; ( ) { }      "));
    const QString work = QDir::tempPath() + QStringLiteral("/mrza_bench_accent");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    TCommonData& c = *ed.FCommon;
    bench::PrepareDocument(ed, work, file);
    if (!bench::LoadDocument(ed, file, ccUTF8)) {
        std::printf("could not load %s\n", qPrintable(file));
        return 1;
    }
    SwapOutAll(ed);
    ed.resize(1920, 1080);
    ed.LayoutPane();
    ed.SetCharSize(true);
    ed.resize(1920 + 1920 - ed.FClientWidth, 1080 + 1080 - ed.FClientHeight);
    ed.LayoutPane();
    ed.SetCharSize(true);
    CalcMaxScrollY(&ed);
    std::printf("blocks=%d lines=%lld client=%dx%d\n", c.C_Lines->Count(), (long long)c.C_LastLine + 1,
                ed.FClientWidth, ed.FClientHeight);
    // A first round warms the file cache and the fonts; the figures are those of the second.
    Measure(ed, false);
    Measure(ed, true);
    const Figures off = Measure(ed, false);
    const Figures on = Measure(ed, true);
    std::printf("coloured pixels: rules off %lld, rules on %lld\n", (long long)off.coloured,
                (long long)on.coloured);
    std::printf("full repaint, rules off: p50=%.2fms p99=%.2fms\n", off.p50, off.p99);
    std::printf("full repaint, rules on:  p50=%.2fms p99=%.2fms  ratio p50=%.2f (at most 1.5)\n", on.p50,
                on.p99, off.p50 > 0 ? on.p50 / off.p50 : 0.0);
    std::printf("thumb jump + repaint, rules off: p50=%.2fms p99=%.2fms\n", off.jump50, off.jump99);
    std::printf("thumb jump + repaint, rules on:  p50=%.2fms p99=%.2fms  ratio p50=%.2f\n", on.jump50,
                on.jump99, off.jump50 > 0 ? on.jump50 / off.jump50 : 0.0);
    SwapOutAll(ed);
    QDir(work).removeRecursively();
    return 0;
}
