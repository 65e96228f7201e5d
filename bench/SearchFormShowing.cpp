// Showing the search and replace dialog: the first showing (the dialog made, laid out and shown)
// and a later one (hidden and shown again), beside a plain dialog holding as many controls made
// and shown the same way. Prints the minimum of the rounds for each and the ratios.
//   bench_search_form [rounds, default 20]
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "search/dialogs/SearchF.h"

namespace {

double Ms(QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// A plain dialog with Count check boxes in a grid.
QDialog* PlainDialog(int Count) {
    auto* d = new QDialog;
    for (int i = 0; i < Count; ++i) {
        auto* c = new QCheckBox(QStringLiteral("項目%1").arg(i), d);
        c->setGeometry(10 + (i % 6) * 100, 10 + (i / 6) * 22, 96, 20);
    }
    d->resize(660, 330);
    return d;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("MRZA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    SearchFormDatas().SearchMenuKind = smSearch;
    int controls = 0;
    std::vector<double> formFirst, formLater, plainFirst, plainLater;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        auto* form = new TSearchForm;
        form->show();
        QCoreApplication::processEvents();
        formFirst.push_back(Ms(t));
        controls = int(form->findChildren<QWidget*>().size());
        form->close();
        QCoreApplication::processEvents();
        t.restart();
        form->show();
        QCoreApplication::processEvents();
        formLater.push_back(Ms(t));
        form->close();
        delete form;

        t.restart();
        QDialog* plain = PlainDialog(controls);
        plain->show();
        QCoreApplication::processEvents();
        plainFirst.push_back(Ms(t));
        plain->hide();
        QCoreApplication::processEvents();
        t.restart();
        plain->show();
        QCoreApplication::processEvents();
        plainLater.push_back(Ms(t));
        delete plain;
    }
    const auto mn = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    std::printf("controls %d, rounds %d (minimum of the rounds)\n", controls, rounds);
    std::printf("first showing: search dialog %.3f ms, plain dialog %.3f ms, ratio %.2f\n", mn(formFirst),
                mn(plainFirst), mn(formFirst) / mn(plainFirst));
    std::printf("later showing: search dialog %.3f ms, plain dialog %.3f ms, ratio %.2f\n", mn(formLater),
                mn(plainLater), mn(formLater) / mn(plainLater));
    return 0;
}
