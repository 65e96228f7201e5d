// Painting a pane: a full repaint of a 1920 x 1080 pane of Japanese text with the marks and both
// rulers on, beside a QPainter that draws the same visible lines into an image of the same size
// with one drawText per line; then thumb jumps to random places of a large document, each followed
// by a page down, timed from the scroll request to the repainted image with the target block
// swapped out; then thumb jumps from a painted place, whose blocks stay in use. Prints p50 and p99
// in milliseconds.
//   bench_view_paint [size in MB, default 1024]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "editor/view/Editors_BlockText.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Paint.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Walk.h"
#include "platform/CodePages.h"

namespace {

// Drops every resident block and empties the list of blocks in use.
void SwapOutAll(TCustomEditor& ed) {
    TCommonData& c = *ed.FCommon;
    c.C_CurrentUsingStrMasses.clear();
    for (int32_t k = 0; k < c.C_Lines->Count(); ++k)
        if (!c.C_Lines->Get(k)->MassStr.isEmpty()) DeleteMassInfo(&ed, c.C_Lines->Get(k));
}

// A full repaint of the pane into its backing image.
void FullPaint(TCustomEditor& ed) {
    ed.FClipHandle = QRegion(0, 0, ed.FClientWidth, ed.FClientHeight);
    ed.FErase = true;
    ed.Paint();
}

// The texts of the visible lines, as the plain drawing draws them.
std::vector<QString> VisibleLines(TCustomEditor& ed) {
    TCommonData& c = *ed.FCommon;
    std::vector<QString> lines;
    c.C_CalcFlag = 3;
    CalcTempInfoFromLine(&ed, ed.FVisibleFirstLine);
    int32_t k = c.C_TempMassIndex, first = c.C_TempMassCharIndex;
    const int32_t count = GetVisibleLineCount(&ed);
    while (int32_t(lines.size()) < count && k < c.C_Lines->Count()) {
        TBlockText b(&ed, k);
        while (first <= b.Size() && int32_t(lines.size()) < count) {
            const int32_t end = b.LineEndFrom(first);
            lines.push_back(b.Text().mid(first - 1, end - first).toString());
            first = end + 1;
        }
        ++k;
        first = 1;
    }
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int64_t mb = argc > 1 ? std::atoll(argv[1]) : 1024;
    const QString file = bench::GenerateJapanese(mb, plat::CP_UTF8);
    const QString work = QDir::tempPath() + QStringLiteral("/mrza_bench_paint");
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
    ed.SetShowHScale(true);
    ed.SetShowVScale(true);
    // The client area itself is 1920 x 1080, beside the scroll bars.
    ed.resize(1920 + 1920 - ed.FClientWidth, 1080 + 1080 - ed.FClientHeight);
    ed.LayoutPane();
    ed.SetCharSize(true);
    SetSymbolOption(&ed,
                    TSymbolOptions{soReturn, soReturn_CR, soReturn_LF, soEOF, soSpace, soWideSpace, soTab});
    c.C_ShowOption.Include(soEOFLine);
    ed.SetShowHScale(true);
    ed.SetShowVScale(true);
    CalcMaxScrollY(&ed);
    std::printf("blocks=%d lines=%lld client=%dx%d font=%s\n", c.C_Lines->Count(),
                (long long)c.C_LastLine + 1, ed.FClientWidth, ed.FClientHeight,
                qPrintable(ed.FFont.family()));

    // Full repaints at one place (its blocks in use), beside the plain drawing of the same lines.
    SetScrollY(&ed, 1000 * c.C_LineHeight, ed.FCurrentScrollY);
    FullPaint(ed);
    FullPaint(ed);
    const std::vector<QString> lines = VisibleLines(ed);
    QImage plain(ed.FClientWidth, ed.FClientHeight, QImage::Format_RGB32);
    const int rounds = 200;
    std::vector<double> paint, drawText;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        FullPaint(ed);
        paint.push_back(double(t.nsecsElapsed()) / 1e6);
        t.start();
        {
            QPainter p(&plain);
            p.fillRect(plain.rect(), Qt::white);
            p.setFont(ed.FFont);
            p.setPen(Qt::black);
            const int ascent = QFontMetrics(ed.FFont).ascent();
            for (size_t i = 0; i < lines.size(); ++i)
                p.drawText(ed.FMarginX, ed.FMarginY + int(i) * c.C_LineHeight + ascent, lines[i]);
        }
        drawText.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double p99 = bench::Percentile(paint, 0.99), plainP99 = bench::Percentile(drawText, 0.99);
    std::printf("full repaint 1920x1080 (%zu lines): p50=%.2fms p99=%.2fms\n", lines.size(),
                bench::Percentile(paint, 0.5), p99);
    std::printf("  QPainter drawText per line:      p50=%.2fms p99=%.2fms  ratio p99=%.2f\n",
                bench::Percentile(drawText, 0.5), plainP99, plainP99 > 0 ? p99 / plainP99 : 0.0);

    // Thumb jumps to random places with the target block swapped out, each followed by a page down.
    std::mt19937_64 rng(7);
    std::vector<double> thumb, page;
    for (int r = 0; r < 100; ++r) {
        SwapOutAll(ed);
        const int64_t line = int64_t(rng() % uint64_t(std::max<int64_t>(1, c.C_LastLine)));
        QElapsedTimer t;
        t.start();
        SetScrollY(&ed, line * c.C_LineHeight, ed.FCurrentScrollY);
        FullPaint(ed);
        thumb.push_back(double(t.nsecsElapsed()) / 1e6);
        t.start();
        WMVScroll(&ed, SB_PAGEDOWN, 0);
        FullPaint(ed);
        page.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("thumb jump + repaint (swapped out): p50=%.2fms p99=%.2fms\n", bench::Percentile(thumb, 0.5),
                bench::Percentile(thumb, 0.99));
    std::printf("  page down + repaint:              p50=%.2fms p99=%.2fms\n", bench::Percentile(page, 0.5),
                bench::Percentile(page, 0.99));

    // The same jumps as a user makes them: the blocks the last paint showed stay in use (resident),
    // every other block is swapped out, and the target's block is loaded by the jump.
    SwapOutAll(ed);
    FullPaint(ed);
    std::vector<double> shown;
    for (int r = 0; r < 100; ++r) {
        const int64_t line = int64_t(rng() % uint64_t(std::max<int64_t>(1, c.C_LastLine)));
        QElapsedTimer t;
        t.start();
        SetScrollY(&ed, line * c.C_LineHeight, ed.FCurrentScrollY);
        FullPaint(ed);
        shown.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("thumb jump + repaint (shown blocks in use): p50=%.2fms p99=%.2fms\n",
                bench::Percentile(shown, 0.5), bench::Percentile(shown, 0.99));
    SwapOutAll(ed);
    QDir(work).removeRecursively();
    return 0;
}
