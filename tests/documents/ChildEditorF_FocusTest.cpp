// Keys typed into the main window reach the active document without a click: after an open, a new
// document, the open dialog and the main window's activation, and Ctrl+N makes a new document while
// others are open. The keys go to the window as the system delivers them, not to a chosen widget.
#include "DocumentWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "../shell/ModalTestUtil.h"
#include "fileio/File_OpenF.h"

using namespace testsupport;

namespace {

// The main window active, as after the user clicked it or the program came up.
void Activate(QWidget& Main) {
    Main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main));
    QCoreApplication::processEvents();
}

// Keys typed on the keyboard: delivered to the main window's native window, which hands them to
// whatever has the focus.
void KeyboardType(QWidget& Main, const QString& Text) {
    for (QChar ch : Text) QTest::keyClick(Main.windowHandle(), ch.toLatin1());
    QCoreApplication::processEvents();
}
void KeyboardChord(QWidget& Main, Qt::Key Key, Qt::KeyboardModifiers Mods) {
    QTest::keyClick(Main.windowHandle(), Key, Mods);
    QCoreApplication::processEvents();
}

// The active document window's active pane has the keyboard focus.
::testing::AssertionResult ActivePaneFocused(TEditorMainForm& Main) {
    TChildEditorForm* w = Main.ActiveChildForm();
    if (!w || !w->ChildEditor) return ::testing::AssertionFailure() << "no active document";
    QWidget* focus = QApplication::focusWidget();
    if (focus == w->ChildEditor->ActiveEditor()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "focus on "
                                         << (focus ? focus->metaObject()->className() : "nothing");
}

} // namespace

TEST(DocumentFocus, AnOpenedDocumentTakesTypingAndTheSaveKeyAtOnce) {
    DocumentWindowFixture f;
    Activate(f.main);
    const QString file = PathInHome(QStringLiteral("docs/opened.txt"));
    WriteFile(file, "abc\n");
    f.main.DropFiles({TDropFileInfo{file, ccUTF8}});
    ASSERT_TRUE(ActivePaneFocused(f.main));
    KeyboardType(f.main, QStringLiteral("xy"));
    KeyboardChord(f.main, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadFile(file), QByteArray("xyabc\n"));
}

TEST(DocumentFocus, TheFocusComesBackToThePaneWhenTheMainWindowIsActivatedAgain) {
    DocumentWindowFixture f;
    Activate(f.main);
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Activate(f.main);
    ASSERT_TRUE(ActivePaneFocused(f.main));
    KeyboardType(f.main, QStringLiteral("ok"));
    EXPECT_EQ(DocText(w), QStringLiteral("ok"));
}

TEST(DocumentFocus, TheOpenDialogsDocumentTakesTyping) {
    DocumentWindowFixture f;
    Activate(f.main);
    const QString file = PathInHome(QStringLiteral("docs/dialog.txt"));
    WriteFile(file, "text\n");
    whenShown<TFile_OpenForm>([file](TFile_OpenForm* d) {
        d->FileNameComboBox->lineEdit()->setText(file);
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    f.main.FileOpenItemClick();
    QCoreApplication::processEvents();
    TChildEditorForm* w = f.main.ActiveChildForm();
    ASSERT_TRUE(w && w->ChildName == file);
    // The window manager gives the main window back its activation when the dialog closes.
    Activate(f.main);
    ASSERT_TRUE(ActivePaneFocused(f.main));
    KeyboardType(f.main, QStringLiteral("z"));
    EXPECT_EQ(DocText(w), QStringLiteral("ztext\n"));
}

// 新規作成 from the menu with no document, then Ctrl+N with that document active: each new document
// is the active one and takes what is typed.
TEST(DocumentFocus, NewDocumentsFromTheMenuAndCtrlNTakeTyping) {
    DocumentWindowFixture f;
    Activate(f.main);
    f.main.FileNewItemClick();
    QCoreApplication::processEvents();
    TChildEditorForm* first = f.main.ActiveChildForm();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(ActivePaneFocused(f.main));
    KeyboardType(f.main, QStringLiteral("a"));
    EXPECT_EQ(DocText(first), QStringLiteral("a"));

    KeyboardChord(f.main, Qt::Key_N, Qt::ControlModifier);
    TChildEditorForm* second = f.main.ActiveChildForm();
    ASSERT_TRUE(second && second != first);
    EXPECT_EQ(f.main.ChildForms().size(), qsizetype(2));
    ASSERT_TRUE(ActivePaneFocused(f.main));
    KeyboardType(f.main, QStringLiteral("b"));
    EXPECT_EQ(DocText(second), QStringLiteral("b"));
    EXPECT_EQ(DocText(first), QStringLiteral("a"));
}
