// The labels of the partial-file strip that act as buttons, in a document window over a part and in
// the viewer: their looks under the mouse and while pressed, and what a click on each of them does.
#include "ChildEditorF_Part.h"
#include "DocumentWindowFixture.h"
#include "FileViewerF.h"
#include "fileio/File_PartOpenF.h"
#include "foundation/M_IncDecs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {
constexpr int64_t MiB = PartMiB;

// Each pass of the outer loop adds exactly one MiB: 16384 lines of 62 letters plus CR LF are 16384
// * 64 = 1048576 bytes. The letter changes with each MiB, so with MiBs = 2 the first half is all
// "A" and the second all "B".
QString BigFile(const QString& Name, int MiBs) {
    QByteArray bytes;
    for (int k = 0; k < MiBs; ++k)
        for (int i = 0; i < 16384; ++i)
            bytes += QByteArray(62, char('A' + k)) + "\r\n";
    const QString path = PathInHome(Name);
    WriteFile(path, bytes);
    return path;
}

// Sent straight to the label, so the handler has run when this returns and the real pointer
// position plays no part.
void Enter(QLabel* L) {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(L, &e);
}
void Leave(QLabel* L) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(L, &e);
}
// An exact match with pure red; any other shade counts as not red.
bool Red(const QLabel* L) {
    return L->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

// The first visible partial-open dialog, or none.
TFile_PartOpenForm* ShownPartDialog() {
    // Hidden top-level widgets are in this list too, so visibility has to be checked as well as
    // the type.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TFile_PartOpenForm*>(w); d && d->isVisible()) return d;
    return nullptr;
}
} // namespace

// The steps build on one another: each starts from the caption, position and button row the
// previous one left, so their order matters.
TEST(StripLabels, ThePartWindowsLabelsLookLikeButtonsAndAct) {
    DocumentWindowFixture f;
    const QString file = BigFile(QStringLiteral("big/strip.txt"), 2);
    TFile_PartOpenForm dlg;
    dlg.FileNameComboBox->setEditText(file);
    dlg.ReadSizeIncDec->SetCount(1);
    dlg.SetDlgInfo();
    dlg.CloseWhenOKCheck->setChecked(false);
    dlg.OkBtnClick();
    QCoreApplication::processEvents();
    // The window over the part is looked up under "strip_P.txt", not under the name of the file
    // that was opened.
    TChildEditorForm* w = f.main.GetChildFormFrom(PathInHome(QStringLiteral("big/strip_P.txt")));
    ASSERT_NE(w, nullptr);
    QLabel* text = w->TextLabel;
    QLabel* show = w->ShowBtnsLabel;
    ASSERT_TRUE(w->FileBtnsPanel->isVisible());

    // "テキスト" offers to close under the mouse and comes back when it leaves.
    Enter(text);
    EXPECT_EQ(text->text(), QStringLiteral("閉じる　"));
    EXPECT_TRUE(Red(text));
    // Taken before the press, which shifts the label by one pixel each way.
    const QPoint at = text->pos();
    QTest::mousePress(text, Qt::LeftButton);
    EXPECT_EQ(text->pos(), at + QPoint(1, 1));
    // The button is still down here: leaving restores the caption and the colour, and the position
    // is compared only after the release.
    Leave(text);
    EXPECT_EQ(text->text(), QStringLiteral("テキスト"));
    EXPECT_FALSE(Red(text));
    // Released outside: back in place and nothing closes.
    QTest::mouseRelease(text, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    EXPECT_EQ(text->pos(), at);
    EXPECT_NE(f.main.GetChildFormFrom(PathInHome(QStringLiteral("big/strip_P.txt"))), nullptr);

    // "▽" shows under the mouse what a click does, pressed it darkens, the click hides the buttons.
    EXPECT_EQ(show->text(), QStringLiteral(" ▽ "));
    Enter(show);
    EXPECT_EQ(show->text(), QStringLiteral(" △ "));
    EXPECT_TRUE(Red(show));
    const QPoint showAt = show->pos();
    QTest::mousePress(show, Qt::LeftButton);
    EXPECT_EQ(show->text(), QStringLiteral(" ▼ "));
    EXPECT_EQ(show->pos(), showAt + QPoint(1, 1));
    QTest::mouseRelease(show, Qt::LeftButton);
    EXPECT_FALSE(w->CHI_ShowFileOpeBtnsChecked);
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("FileTopBtn"))->isVisible());
    // Only x is compared, because hiding the buttons moves the row.
    EXPECT_EQ(show->x(), showAt.x()) << "the release put the label back before the row moved";
    // With the buttons hidden the captions swap roles: while shown, "▽" is the resting look and
    // "△" the one under the mouse; now "△" rests and "▽" appears on entering. The second click
    // swaps them back.
    EXPECT_EQ(show->text(), QStringLiteral(" △ "));
    Leave(show);
    EXPECT_EQ(show->text(), QStringLiteral(" △ "));
    EXPECT_FALSE(Red(show));
    Enter(show);
    EXPECT_EQ(show->text(), QStringLiteral(" ▽ "));
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_TRUE(w->CHI_ShowFileOpeBtnsChecked);
    Leave(show);
    EXPECT_EQ(show->text(), QStringLiteral(" ▽ "));

    // A click on "テキスト" closes the window.
    QTest::mouseClick(text, Qt::LeftButton);
    QCoreApplication::processEvents();
    // processEvents alone does not carry out a deleteLater requested outside a running event loop,
    // so pending deletions are delivered explicitly before the window is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.main.GetChildFormFrom(PathInHome(QStringLiteral("big/strip_P.txt"))), nullptr);
}

TEST(StripLabels, TheViewersEncodingAndPositionLabelsOpenThePartDialogAtTheirField) {
    DocumentWindowFixture f;
    const QString file = BigFile(QStringLiteral("big/seen.txt"), 2);
    TMirezaDatas& d = MirezaDatas();
    Initialize_CurrentPartInfo();
    // Set before the viewer is constructed; the dialog opened from its labels must later show this
    // same file name.
    d.CurrentChildName = file;
    d.CurrentCharCode = ccShift_JIS;
    d.CurrentPartOffSet = 0;
    d.CurrentPartReadSize = MiB;
    TFileViewerForm v;
    v.show();
    QCoreApplication::processEvents();

    struct Row {
        QLabel* label;
        uint8_t focus;
    } rows[] = {{v.CharCodeLabel, 2}, {v.FilePosLabel, 3}};
    for (const Row& r : rows) {
        Enter(r.label);
        EXPECT_TRUE(Red(r.label)) << r.label->objectName().toStdString();
        Leave(r.label);
        EXPECT_FALSE(Red(r.label));
        // Neither value is an expected one, so the checks below fail if no dialog was found.
        int focus = -1, kind = -1;
        QString name;
        // Queued before the click because the dialog runs its own event loop inside it: the timer
        // fires there, reads the fields and rejects the dialog, which lets mouseClick return. The
        // locals captured by reference are therefore filled by the time they are checked.
        QTimer::singleShot(0, [&] {
            if (TFile_PartOpenForm* p = ShownPartDialog()) {
                focus = p->FocusType;
                kind = p->OpenPartDlgType;
                name = p->FileNameComboBox->currentText();
                p->reject();
            }
        });
        const QPoint at = r.label->pos();
        QTest::mouseClick(r.label, Qt::LeftButton);
        EXPECT_EQ(focus, r.focus) << r.label->objectName().toStdString();
        EXPECT_EQ(kind, 3);
        EXPECT_EQ(name, file);
        EXPECT_EQ(r.label->pos(), at);
        EXPECT_EQ(ShownPartDialog(), nullptr);
    }

    // While a partial-open dialog shows, the labels open no second one.
    File_PartOpenDatas().FilePartOpenShowing = true;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (TFile_PartOpenForm* p = ShownPartDialog()) {
            opened = true;
            p->reject();
        }
    });
    QTest::mouseClick(v.CharCodeLabel, Qt::LeftButton);
    // With no dialog loop running inside the click, the timer still has to get its turn; without
    // this, opened could be false merely because nobody had looked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    // The flag is held outside the viewer, so it is put back by hand.
    File_PartOpenDatas().FilePartOpenShowing = false;

    // The viewer's own "テキスト" and "▽" take the same looks as in a document window.
    Enter(v.TextLabel);
    EXPECT_EQ(v.TextLabel->text(), QStringLiteral("閉じる　"));
    Leave(v.TextLabel);
    EXPECT_EQ(v.TextLabel->text(), QStringLiteral("テキスト"));
    Enter(v.ShowBtnsLabel);
    EXPECT_EQ(v.ShowBtnsLabel->text(), QStringLiteral(" △ "));
    QTest::mouseClick(v.ShowBtnsLabel, Qt::LeftButton);
    EXPECT_FALSE(v.ShowFileOpeBtn);
    v.close();
}
