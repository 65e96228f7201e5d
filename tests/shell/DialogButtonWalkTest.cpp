// Every dialog the program makes, shown offscreen: each enabled push or tool button has something
// connected to it (a slot, a menu, an action or its button box), and clicking each once neither
// crashes nor hangs. Check boxes and radio buttons hold a choice the dialog reads later, so only
// their clicks are walked. Dialogs and file choosers that a click opens are closed at once.
#include "EditorMainF.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "EveryDialog.h"

#include "platform/Launcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using everydialog::Row;

using everydialog::SignalPeek;

// Whether pressing B does anything: a slot on one of its signals, a menu, an action, or the
// button box or button group that carries it.
bool HasWork(QAbstractButton* B) {
    for (const char* s : {SIGNAL(clicked(bool)), SIGNAL(clicked()), SIGNAL(pressed()), SIGNAL(released()),
                          SIGNAL(toggled(bool))})
        if (SignalPeek::Receivers(B, s) > 0) return true;
    if (auto* p = qobject_cast<QPushButton*>(B); p && p->menu()) return true;
    if (auto* t = qobject_cast<QToolButton*>(B); t && (t->menu() || t->defaultAction())) return true;
    if (B->group()) return true;
    for (QObject* o = B->parent(); o; o = o->parent())
        if (qobject_cast<QDialogButtonBox*>(o)) return true;
    // The scroll and close buttons a tab bar makes for itself.
    if (qobject_cast<QTabBar*>(B->parent())) return true;
    return false;
}

bool IsChoice(QAbstractButton* B) {
    return qobject_cast<QCheckBox*>(B) || qobject_cast<QRadioButton*>(B) ||
           (qobject_cast<QPushButton*>(B) && B->isCheckable());
}

// A name for B in a failure: its object name, else its caption.
std::string NameOf(QAbstractButton* B) {
    const QString n = B->objectName().isEmpty() ? B->text() : B->objectName();
    return n.toStdString();
}

// Closes every modal window and pop-up that is not the dialog under walk, as they appear.
struct AutoCloser {
    QPointer<QWidget> Walked;
    QTimer Timer;
    AutoCloser() {
        Timer.setInterval(5);
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != Walked) {
                // A folder that must be given gets the test's home.
                if (auto* folder = qobject_cast<TSetDirForm*>(modal)) {
                    folder->DirEdit->setText(testsupport::PathInHome(QString()));
                    folder->OKBtn->click();
                } else if (auto* d = qobject_cast<QDialog*>(modal))
                    d->reject();
                else
                    modal->close();
            }
        });
        Timer.start();
    }
};

// Programs, documents and help files the walk would start are only recorded.
struct NoLaunch : plat::ILauncher {
    plat::ILauncher* Previous = plat::SetLauncher(this);
    ~NoLaunch() override { plat::SetLauncher(Previous); }
    bool StartProgram(const QString&, const QStringList&, const QString&) override { return true; }
    bool OpenDocument(const QUrl&) override { return true; }
    bool ShowHelpFile(int) override { return false; }
};

} // namespace

TEST(DialogButtonWalk, EveryEnabledButtonDoesSomethingAndAClickOnEachReturns) {
    ScriptedResponder responder;
    NoLaunch launcher;
    TEditorMainForm main;
    main.FormCreate();
    main.show();
    AutoCloser closer;
    std::vector<Row> rows(std::begin(everydialog::kRows), std::end(everydialog::kRows));
    rows.insert(rows.end(), everydialog::ExtraRows().begin(), everydialog::ExtraRows().end());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        QPointer<QWidget> form = r.Make(&main);
        ASSERT_TRUE(form);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        closer.Walked = form;
        QTest::qWait(20);
        // Every button is checked once; a click may close or free the dialog, which is then made
        // again and the walk goes on with the next button.
        const QList<QAbstractButton*> first = form->findChildren<QAbstractButton*>();
        std::vector<std::string> idle;
        for (qsizetype i = 0; i < first.size(); ++i) {
            if (!form) {
                form = r.Make(&main);
                ASSERT_TRUE(form);
                form->setAttribute(Qt::WA_DeleteOnClose, false);
                closer.Walked = form;
            }
            if (!form->isVisible()) form->show();
            const QList<QAbstractButton*> buttons = form->findChildren<QAbstractButton*>();
            if (i >= buttons.size()) break;
            QAbstractButton* b = buttons[i];
            if (!b->isEnabled()) continue;
            // WALK_TRACE names each button before its click, to find one that does not return.
            if (qEnvironmentVariableIsSet("WALK_TRACE")) fprintf(stderr, "walk %s %s\n", r.Name, NameOf(b).c_str());
            if (!IsChoice(b) && !HasWork(b)) idle.push_back(NameOf(b));
            QPointer<QAbstractButton> alive = b;
            b->click();
            QTest::qWait(5);
            if (alive && !alive->window()->isVisible() && form) form->hide();
        }
        EXPECT_TRUE(idle.empty()) << r.Name << ": buttons with nothing connected: " << [&] {
            std::string s;
            for (const std::string& n : idle) s += n + " ";
            return s;
        }();
        closer.Walked = nullptr;
        if (form) {
            form->hide();
            delete form.data();
        }
        QTest::qWait(5);
    }
    main.FormClose();
}
