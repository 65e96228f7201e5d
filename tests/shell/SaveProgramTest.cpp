// The program itself, started with a Shift_JIS file on its command line: Japanese text committed as
// an input method does, saved over the file with the overwrite command's key, or saved as UTF-8 with
// its mark and LF line ends through the save-as dialog, then ended. The bytes on disk are checked.
#include "EditorMainF.h"
#include "EndConfirmation.h"
#include "Mireza_Run.h"

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "fileio/File_SaveF.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// "abc", CR LF, "あいう", CR LF in Shift_JIS.
const QByteArray kSource("abc\r\n\x82\xA0\x82\xA2\x82\xA4\r\n");
// "日本語" in Shift_JIS and in UTF-8.
const QByteArray kTypedSJis("\x93\xFA\x96\x7B\x8C\xEA");
const QByteArray kTypedUtf8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");

// Runs the program on args[0]; once the document shows, commits "日本語", saves it as args[1] says
// ("overwrite" with the key of the overwrite item, or "saveas" to args[2], then with "save" as args[3]
// one more character saved with that key) and closes the program.
int RunAndSave(const QStringList& args) {
    static ScriptedResponder answers;  // every question answered with its default button (Yes, OK)
    struct Driver : TRunDriver {
        QStringList Args;
        void FirstActivated(TEditorMainForm* form) override {
            auto* poll = new QTimer(form);
            QObject::connect(poll, &QTimer::timeout, form, [this, form, poll] {
                TChildEditorForm* child = form->ActiveChildForm();
                if (!child || !child->ChildEditor || child->ChildName != Args[0] || !child->DocumentLoaded) return;
                poll->stop();
                form->activateWindow();
                (void)QTest::qWaitForWindowActive(form);
                TCustomEditor* pane = child->ChildEditor->MainEditor();
                pane->setFocus();
                QInputMethodEvent preedit(QStringLiteral("にほんご"), {});
                QCoreApplication::sendEvent(pane, &preedit);
                QInputMethodEvent commit;
                commit.setCommitString(QStringLiteral("日本語"));
                QCoreApplication::sendEvent(pane, &commit);
                if (Args[1] == QStringLiteral("overwrite")) {
                    // The key the user gave the overwrite item in the shortcut settings.
                    auto* item = child->ChildEditorMenu->findChild<QAction*>(QStringLiteral("CHI_FileSaveItem"));
                    if (!item) std::exit(3);
                    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
                    QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
                } else {
                    const QString target = Args[2];
                    whenShown<TFile_SaveForm>([target](TFile_SaveForm* d) {
                        d->FileNameComboBox->lineEdit()->setText(target);
                        d->CharCodeComboBox->setCurrentIndex(9);  // UTF-8（BOM）
                        d->LineEndCode_InvalidCheck->setChecked(false);
                        d->UseLineEndCodeSet = 333;  // every line end becomes LF
                        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
                    });
                    child->CHI_FileSaveAsItemClick();
                    if (Args.size() > 3 && Args[3] == QStringLiteral("save")) {
                        // The renamed document takes one more character and is saved with the key.
                        TChildEditorForm* named = form->ActiveChildForm();
                        if (!named || named->ChildName != target) std::exit(4);
                        TCustomEditor* renamed = named->ChildEditor->MainEditor();
                        form->activateWindow();
                        (void)QTest::qWaitForWindowActive(form);
                        renamed->setFocus();
                        QInputMethodEvent x;
                        x.setCommitString(QStringLiteral("X"));
                        QCoreApplication::sendEvent(renamed, &x);
                        auto* item = named->ChildEditorMenu->findChild<QAction*>(QStringLiteral("CHI_FileSaveItem"));
                        if (!item) std::exit(3);
                        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
                        QCoreApplication::processEvents();  // the closed dialog lets the key reach the window
                        QTest::keyClick(renamed, Qt::Key_S, Qt::ControlModifier);
                    }
                }
                AnswerClosingConfirmations(form);
                QTimer::singleShot(100, form, [form] { form->close(); });
            });
            poll->start(20);
        }
    } driver;
    driver.Args = args;
    QByteArray path = args[0].toLocal8Bit();
    char arg0[] = "mrza";
    char* argv[] = {arg0, path.data(), nullptr};
    return Run_mrza(2, argv, &driver);
}

} // namespace

MRZA_CHILD_ROLE(save_program) { return RunAndSave(args); }

TEST(SaveProgram, OverwriteKeyWritesShiftJisWithItsLineEnds) {
    const QString file = PathInHome(QStringLiteral("docs/sjis.txt"));
    WriteFile(file, kSource);
    EXPECT_EQ(RunChild("save_program", {file, QStringLiteral("overwrite")}, 90000), 0);
    EXPECT_EQ(ReadFile(file), kTypedSJis + kSource);
}

TEST(SaveProgram, SaveAsUtf8WithMarkAndLfLeavesTheOldFile) {
    const QString file = PathInHome(QStringLiteral("docs/sjis.txt"));
    const QString target = PathInHome(QStringLiteral("docs/utf8.txt"));
    WriteFile(file, kSource);
    EXPECT_EQ(RunChild("save_program", {file, QStringLiteral("saveas"), target}, 90000), 0);
    EXPECT_EQ(ReadFile(target), QByteArray("\xEF\xBB\xBF") + kTypedUtf8 +
                                    QByteArray("abc\n\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\n"));
    EXPECT_EQ(ReadFile(file), kSource);
}

TEST(SaveProgram, TheSaveKeyAfterARenamingSaveAsKeepsTheNewEncodingAndLineEnds) {
    const QString file = PathInHome(QStringLiteral("docs/sjis.txt"));
    const QString target = PathInHome(QStringLiteral("docs/tokyo_u8.txt"));
    WriteFile(file, kSource);
    EXPECT_EQ(RunChild("save_program", {file, QStringLiteral("saveas"), target, QStringLiteral("save")}, 90000), 0);
    EXPECT_EQ(ReadFile(target), QByteArray("\xEF\xBB\xBF") + kTypedUtf8 +
                                    QByteArray("Xabc\n\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\n"));
    EXPECT_EQ(ReadFile(file), kSource);
}
