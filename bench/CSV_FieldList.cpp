// The CSV field window over a document of 1,000 fields: filling its list from the document and
// executing the list with every second field hidden, beside the column view's own routines doing the
// same to the field records directly. Offscreen, both in the same run; prints the median of each.
//   bench_csv_field_list [rounds, default 20]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "editor/editing/EditorsControl.h"
#include "editor/view/Editors_CSV.h"
#include "editor/view/Editors_Options.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Regis.h"
#include "platform/CodePages.h"
#include "textproc/CSV_FieldF.h"
#include "textproc/CSV_FieldHost.h"
#include "textproc/M_StringGridLists.h"

namespace {

// Generates a temporary CSV, loads it into an offscreen editor control and splits it into fields.
// Each round then times two paths in turn over the same records in C_CSV_FieldInfoes: first the
// field window's form, then a hand-written loop. The form reaches the document through a host
// object registered globally, so the host and the message presenter have to stay registered while
// the rounds run.
constexpr int kFields = 1000;

// Every question is answered Yes: a benchmark never waits on a box.
class YesPresenter : public IMessagePresenter {
  public:
    int Present(const TMessageRequest&) override { return mrYes; }
};

// The window's document is the benchmark's editor control.
class BenchHost : public TCSV_FieldHost {
  public:
    // Not owned: main points it at its own local control before registering the host.
    TEditors* Box = nullptr;
    TEditors* CSV_Editors(uint8_t) override { return Box; }
    uint8_t GetDelimiter(uint8_t Current, QWidget*) override { return Current; }
    // This and the next two overrides do nothing, so the timed window path includes no saving of
    // field settings by the host.
    void Delete_CSV_ArrangeInfo_ActiveFile(QWidget*) override {}
    void SaveCSVInfoes(uint8_t) override {}
    void SetCSV_FieldVertMargin(uint8_t, int32_t) override {}
    QWidget* FileViewerWindow() override { return nullptr; }
};

QString WriteCsv() {
    const QString file = QDir::tempPath() + QStringLiteral("/mrza_bench_csv_fields.csv");
    QByteArray bytes;
    for (int line = 0; line < 200; ++line) {
        for (int f = 0; f < kFields; ++f) {
            if (f) bytes += ',';
            bytes += QByteArray::number(line * 7 + f);
        }
        bytes += "\r\n";
    }
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.write(bytes);
    return file;
}

} // namespace

int main(int argc, char** argv) {
    // Has to precede the QApplication, which picks its platform plugin on construction. A value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that isn't a number converts to 0 and is raised to 1, so both medians have at least one
    // sample.
    const int rounds = std::max(1, app.arguments().value(1, QStringLiteral("20")).toInt());
    RegisOpen();
    YesPresenter yes;
    SetMessagePresenter(&yes);
    const QString file = WriteCsv();
    const QString work = QDir::tempPath() + QStringLiteral("/mrza_bench_csv_work");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TEditors box;
    box.resize(1000, 800);
    TCustomEditor& ed = *box.ActiveEditor();
    bench::PrepareDocument(ed, work, file);
    if (file.isEmpty() || !bench::LoadDocument(ed, file, ccShift_JIS)) return 1;
    TCommonData& c = *ed.FCommon;
    c.C_CurrentFileName = file;
    BenchHost host;
    host.Box = &box;
    SetCSV_FieldHost(&host);
    Arrange_CSV_ActiveFile_Common_Direct(0, ',');
    Arrange_CSV_Pages(&ed, -1, -1);
    // The direct loop below indexes kFields records without checking the size, so a different
    // count ends the run here.
    if (int(c.C_CSV_FieldInfoes.size()) != kFields) {
        std::printf("the document has %d fields, not %d\n", int(c.C_CSV_FieldInfoes.size()), kFields);
        return 1;
    }

    TCSV_FieldForm form;
    form.CSV_ParentType = 0;
    std::vector<double> window, direct;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        form.Set_CSV_Info_ActiveForm();
        TStringGridList* grid = form.FieldListStringGrid;
        // Blanks column 3 in rows 2, 4, 6 and so on, the counterpart of the odd indexes hidden in
        // the direct loop. This editing counts towards the window's time.
        for (int row = 2; row < grid->RowCount(); row += 2)
            grid->SetCell(3, row, QString());
        form.Arrange_CSV_ActiveFile();
        window.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        // pos is the running right edge of the shown fields. A hidden field adds nothing and takes
        // the edge of the one before: widths 50, 30, 40 with the middle one hidden give 50, 50,
        // 90.
        int32_t pos = 0, count = 0;
        Set_ShowFieldIndexes_Init(&ed);
        for (int i = 0; i < kFields; ++i) {
            TCSV_FieldInfo& f = c.C_CSV_FieldInfoes[size_t(i)];
            f.FieldShow = i % 2 == 0;
            if (f.FieldShow) pos += f.FieldWidth;
            f.FieldPos = pos;
            if (f.FieldShow) Set_ShowFieldIndexes(&ed, i, count);
        }
        Set_ShowFieldIndexes_Final(&ed, count);
        SetCSV_Form(&ed, true);
        direct.push_back(t.nsecsElapsed() / 1e6);
    }
    int shown = 0;
    // The direct loop ran last, so this counts its result: 500 of 1,000.
    for (const TCSV_FieldInfo& f : c.C_CSV_FieldInfoes) shown += f.FieldShow ? 1 : 0;
    std::printf("%d fields, %d shown after the last round, %d rounds\n", kFields, shown, rounds);
    std::printf("the column view's own routines: %.2f ms\n", bench::Percentile(direct, 0.5));
    // The 1.5 limit is only printed; exceeding it doesn't change the exit code. The 1e-9 floor
    // keeps a zero median from dividing by zero.
    std::printf("the field window (fill and execute): %.2f ms  ratio %.2f (at most 1.5)\n", bench::Percentile(window, 0.5),
                bench::Percentile(window, 0.5) / std::max(1e-9, bench::Percentile(direct, 0.5)));
    // Both registered objects are locals of main, so the global pointers are cleared before they
    // go out of scope.
    SetCSV_FieldHost(nullptr);
    SetMessagePresenter(nullptr);
    bench::SwapOutAll(ed);
    QDir(work).removeRecursively();
    QFile::remove(file);
    RegisClose();
    return 0;
}
