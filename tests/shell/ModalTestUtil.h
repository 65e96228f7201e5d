// Acting on a modal dialog from a test: the act runs inside the dialog's own event loop.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>
#include <functional>
#include <gtest/gtest.h>

// Runs act on the modal dialog of class Form as soon as it shows.
template <class Form> void whenShown(std::function<void(Form*)> act) {
    QTimer::singleShot(0, [act] {
        for (int i = 0; i < 300; ++i) {
            if (auto* f = qobject_cast<Form*>(QApplication::activeModalWidget())) {
                act(f);
                return;
            }
            QTest::qWait(10);
        }
        ADD_FAILURE() << "no dialog showed";
    });
}

// Answers a file dialog with File (an absolute name), or cancels it when File is empty. The name
// goes straight into the dialog's name box and the dialog is accepted in the same step: the
// dialog's own selection, which follows its folder listing as that loads in the background, can
// then no longer put its starting name back in between.
inline void AnswerFileDialog(QFileDialog* Dialog, const QString& File) {
    QPointer<QFileDialog> dlg(Dialog);
    QTimer::singleShot(0, Dialog, [dlg, File] {
        if (!dlg) return;
        if (File.isEmpty()) {
            static_cast<QDialog*>(dlg.data())->reject();
            return;
        }
        if (auto* box = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            box->setText(QDir::toNativeSeparators(File));
        else
            dlg->selectFile(File);
        static_cast<QDialog*>(dlg.data())->accept();
    });
}

// Answers a series of modal dialogs in order: each step names the dialog class it expects (by its
// objectName) and acts on it. Steps run as the dialogs show; Done() tells whether all ran.
class ModalScript {
  public:
    using Step = std::pair<QString, std::function<void(QWidget*)>>;
    explicit ModalScript(std::vector<Step> Steps) : steps_(std::move(Steps)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    bool Done() const { return next_ >= steps_.size(); }
    // The objectNames of the dialogs the script met, in order.
    QStringList Seen;

  private:
    void poll() {
        if (busy_ || Done()) return;
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == last_) return;
        if (w->objectName() != steps_[next_].first) return;
        busy_ = true;
        last_ = w;
        Seen.append(w->objectName());
        auto act = steps_[next_++].second;
        act(w);
        busy_ = false;
    }
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool busy_ = false;
    QPointer<QWidget> last_;
    QTimer timer_;
};
