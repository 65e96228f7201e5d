// Showing the search and replace dialog: the first showing (the dialog made, laid out and shown)
// and a later one (hidden and shown again), beside a plain dialog holding the same controls as
// stock Qt widgets, made and shown the same way. Prints the minimum of the rounds for each and the ratios.
//   bench_search_form [rounds, default 20]
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "search/dialogs/SearchF.h"

namespace {

// One control of a dialog as a stock Qt widget would rebuild it.
struct TControlCopy {
    enum TKind { Combo, Spin, Check, Radio, Button, Label, LineEdit, List, Group, Tabs, Frame, Plain } Kind;
    QString Text;
    bool Editable = false;
    QRect Geometry;
    bool Visible = true;
    std::vector<TControlCopy> Children; // for tab widgets: one Plain child per page, Text as its tab
};

bool KindOf(QWidget* W, TControlCopy& C) {
    using K = TControlCopy;
    if (auto* c = qobject_cast<QComboBox*>(W)) C.Kind = K::Combo, C.Editable = c->isEditable();
    else if (qobject_cast<QAbstractSpinBox*>(W)) C.Kind = K::Spin;
    else if (auto* b = qobject_cast<QCheckBox*>(W)) C.Kind = K::Check, C.Text = b->text();
    else if (auto* b = qobject_cast<QRadioButton*>(W)) C.Kind = K::Radio, C.Text = b->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(W)) C.Kind = K::Button, C.Text = b->text();
    else if (auto* l = qobject_cast<QLabel*>(W)) C.Kind = K::Label, C.Text = l->text();
    else if (qobject_cast<QLineEdit*>(W)) C.Kind = K::LineEdit;
    else if (qobject_cast<QListWidget*>(W)) C.Kind = K::List;
    else if (auto* g = qobject_cast<QGroupBox*>(W)) C.Kind = K::Group, C.Text = g->title();
    else if (qobject_cast<QTabWidget*>(W)) C.Kind = K::Tabs;
    else if (qobject_cast<QFrame*>(W)) C.Kind = K::Frame;
    else if (W->metaObject() == &QWidget::staticMetaObject) C.Kind = K::Plain;
    else return false;
    return true;
}

// The child controls of Source, with their kinds, places, sizes and visibility. The insides of
// compound controls are Qt's own and come with the stock control.
void Record(QWidget* Source, std::vector<TControlCopy>& Into, int& Count) {
    if (auto* tabs = qobject_cast<QTabWidget*>(Source)) {
        for (int i = 0; i < tabs->count(); ++i) {
            TControlCopy page{};
            page.Kind = TControlCopy::Plain;
            page.Text = tabs->tabText(i);
            Record(tabs->widget(i), page.Children, Count);
            Into.push_back(std::move(page));
        }
        return;
    }
    if (qobject_cast<QComboBox*>(Source) || qobject_cast<QAbstractSpinBox*>(Source) ||
        qobject_cast<QAbstractButton*>(Source) || qobject_cast<QListWidget*>(Source))
        return;
    for (QObject* o : Source->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        TControlCopy c{};
        if (!KindOf(w, c)) continue;
        ++Count;
        c.Geometry = w->geometry();
        c.Visible = w->isVisibleTo(Source);
        Record(w, c.Children, Count);
        Into.push_back(std::move(c));
    }
}

void Build(const std::vector<TControlCopy>& Controls, QWidget* Parent) {
    using K = TControlCopy;
    for (const TControlCopy& c : Controls) {
        QWidget* w = nullptr;
        switch (c.Kind) {
        case K::Combo: {
            auto* b = new QComboBox(Parent);
            b->setEditable(c.Editable);
            w = b;
            break;
        }
        case K::Spin: w = new QSpinBox(Parent); break;
        case K::Check: w = new QCheckBox(c.Text, Parent); break;
        case K::Radio: w = new QRadioButton(c.Text, Parent); break;
        case K::Button: w = new QPushButton(c.Text, Parent); break;
        case K::Label: w = new QLabel(c.Text, Parent); break;
        case K::LineEdit: w = new QLineEdit(Parent); break;
        case K::List: w = new QListWidget(Parent); break;
        case K::Group: w = new QGroupBox(c.Text, Parent); break;
        case K::Frame: w = new QFrame(Parent); break;
        case K::Plain: w = new QWidget(Parent); break;
        case K::Tabs: {
            auto* t = new QTabWidget(Parent);
            for (const TControlCopy& page : c.Children) {
                auto* p = new QWidget;
                Build(page.Children, p);
                t->addTab(p, page.Text);
            }
            w = t;
            break;
        }
        }
        w->setGeometry(c.Geometry);
        w->setVisible(c.Visible);
        if (c.Kind != K::Tabs) Build(c.Children, w);
    }
}

// A plain dialog holding the same controls as the search dialog, made of stock Qt widgets with
// none of the program's own set-up.
QDialog* PlainDialog(const std::vector<TControlCopy>& Controls, QSize Size) {
    auto* d = new QDialog;
    Build(Controls, d);
    d->resize(Size);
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
    std::vector<TControlCopy> recipe;
    QSize size;
    std::vector<double> formFirst, formLater, plainFirst, plainLater;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        auto* form = new TSearchForm;
        form->show();
        QCoreApplication::processEvents();
        formFirst.push_back(bench::Ms(t));
        if (r == 0) {
            Record(form, recipe, controls);
            size = form->size();
        }
        form->close();
        QCoreApplication::processEvents();
        t.restart();
        form->show();
        QCoreApplication::processEvents();
        formLater.push_back(bench::Ms(t));
        form->close();
        delete form;

        t.restart();
        QDialog* plain = PlainDialog(recipe, size);
        plain->show();
        QCoreApplication::processEvents();
        plainFirst.push_back(bench::Ms(t));
        plain->hide();
        QCoreApplication::processEvents();
        t.restart();
        plain->show();
        QCoreApplication::processEvents();
        plainLater.push_back(bench::Ms(t));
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
