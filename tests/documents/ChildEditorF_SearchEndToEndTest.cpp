// The whole program with a Shift_JIS file on its command line: the find command's key, a word
// typed and Enter, find next held down, replace-all from the menu after its list dialog, then undo
// (or not) and save; the file's bytes tell what was written.
#include "ChildEditorF.h"
#include "DocumentWindowFixture.h"
#include "EndConfirmation.h"
#include "editor/store/Editors_Types.h"
#include "foundation/M_ComboBoxes.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "search/dialogs/SearchF.h"
#include "shell/Mireza_Run.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The search dialog after a key opened it, with Word (and Replacement) typed and Enter pressed.
bool RunDialog(TChildEditorForm* Child, QKeyCombination Key, const QString& Word, const QString* Replacement) {
    QTest::sendKeyEvent(QTest::Click, PaneOf(Child), Key.key(), QString(), Key.keyboardModifiers());
    QCoreApplication::processEvents();
    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
    if (!f || !f->isVisible()) return false;
    const auto typeInto = [](TM_ComboBox* Box, const QString& Text) {
        // Key events carry Latin text only: the Japanese word goes in as an input method would commit it.
        Box->lineEdit()->selectAll();
        QTest::keyClick(Box->lineEdit(), Qt::Key_Delete);
        QInputMethodEvent commit;
        commit.setCommitString(Text);
        QCoreApplication::sendEvent(Box->lineEdit(), &commit);
    };
    typeInto(f->SearchComboBox, Word);
    if (Replacement) {
        typeInto(f->ReplaceComboBox, *Replacement);
        f->ReplaceAllCheck->setChecked(false);
    }
    QTest::keyClick(f->SearchComboBox->lineEdit(), Qt::Key_Return);
    f->close();
    QCoreApplication::processEvents();
    // The main window is active again, as after the dialog closed on the desktop.
    Child->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(Child->window());
    PaneOf(Child)->setFocus();
    return true;
}

// The role of both runs: Undo says whether the replace-all is taken back before the save. It
// writes the carets and held-key states it met into "searched" and closes.
int SearchAndReplaceInstance(bool Undo) {
    ScriptedResponder responder;
    bool done = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TEditorMainForm* form = EditorMainForm();
        if (done || !form || !form->isVisible() || QApplication::activeModalWidget() || MirezaDatas().AppWorking ||
            MirezaDatas().AppInstanceDir.isEmpty() ||
            QFile::exists(MirezaDatas().AppInstanceDir + QStringLiteral("/CommandLine.txt")))
            return;
        TChildEditorForm* child = form->ActiveChildForm();
        if (!child || !child->Common()) return;
        done = true;
        child->Common()->C_EditOption.Include(eoCanUndo);
        form->activateWindow();
        PaneOf(child)->setFocus();
        QCoreApplication::processEvents();
        QStringList notes;
        const bool found = RunDialog(child, Qt::CTRL | Qt::Key_F, QStringLiteral("日本語"), nullptr);
        notes << (found ? QStringLiteral("found") : QStringLiteral("no dialog"))
              << QString::number(child->Common()->C_CurCharIndex);
        // Find next held: presses without a release; the release ends the repeat.
        ShellDatas().RepeatCommandState = 0;
        for (int i = 0; i < 2; ++i) {
            QTest::sendKeyEvent(QTest::Press, PaneOf(child), Qt::Key_F3, QString(), Qt::NoModifier);
            notes << QString::number(child->Common()->C_CurCharIndex) + u'/' +
                         QString::number(ShellDatas().RepeatCommandState);
        }
        QTest::sendKeyEvent(QTest::Release, PaneOf(child), Qt::Key_F3, QString(), Qt::NoModifier);
        notes << QString::number(ShellDatas().RepeatCommandState);
        // Replace-all from the menu, from the top.
        QTest::sendKeyEvent(QTest::Click, PaneOf(child), Qt::Key_Home, QString(), Qt::ControlModifier);
        const QString replacement = QStringLiteral("英語");
        RunDialog(child, Qt::CTRL | Qt::Key_R, QStringLiteral("日本語"), &replacement);
        QTest::sendKeyEvent(QTest::Click, PaneOf(child), Qt::Key_Home, QString(), Qt::ControlModifier);
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m->objectName() != QLatin1String("ReplaceListShowTypeForm")) return;
            answer.stop();
            if (auto* ok = m->findChild<QPushButton*>(QStringLiteral("OkBtn")))
                QTimer::singleShot(0, ok, [ok] { ok->click(); });
        });
        answer.start(10);
        if (QAction* all = child->ChildMenuItem(QStringLiteral("CHI_ReplaceAllItem"))) all->trigger();
        notes << responder.LastText();
        if (Undo) child->CHI_UndoItemClick();
        responder.Answer({mrYes});
        child->CHI_FileSaveItemClick();
        WriteFile(Home() + QStringLiteral("/searched"), notes.join(u'\n').toUtf8());
        std::printf("searched\n");
        std::fflush(stdout);
        AnswerClosingConfirmations(form);
        form->close();
    });
    poll.start(20);
    char arg0[] = "mrza";
    char* argv[] = {arg0, nullptr};
    return Run_mrza(1, argv);
}

} // namespace

MRZA_CHILD_ROLE(search_replace_undo_instance) { return SearchAndReplaceInstance(true); }
MRZA_CHILD_ROLE(search_replace_keep_instance) { return SearchAndReplaceInstance(false); }

TEST(DocumentSearchEndToEnd, FindFindNextHeldReplaceAllUndoAndSaveInAShiftJisFile) {
    // "日本語 abc 日本語" CR LF "日本語" in Shift_JIS.
    const QByteArray original = QByteArray::fromHex("93FA967B8CEA2061626320" "93FA967B8CEA0D0A93FA967B8CEA");
    const QByteArray replaced = QByteArray::fromHex("89708CEA2061626320" "89708CEA0D0A89708CEA");
    const struct {
        const char* Role;
        QByteArray Bytes;
    } rows[] = {{"search_replace_undo_instance", original}, {"search_replace_keep_instance", replaced}};
    for (const auto& r : rows) {
        const QString file = PathInHome(QStringLiteral("文書/%1.txt").arg(QString::fromLatin1(r.Role)));
        WriteFile(file, original);
        const QString workFolder = PathInHome(QStringLiteral("work/"));
        QDir().mkpath(workFolder);
        plat::Registry::WriteString(QStringLiteral("Software\\") + ProgramIdentity().InternalName +
                                        QStringLiteral("\\Data\\CommonOption\\CurrentDir"),
                                    QStringLiteral("IndiWorkDir"), workFolder);
        ChildProcess program(r.Role, {file});
        ASSERT_TRUE(program.WaitForLine("searched")) << r.Role;
        EXPECT_EQ(program.Wait(), 0) << r.Role;
        const QStringList notes = QString::fromUtf8(ReadFile(Home() + QStringLiteral("/searched"))).split(u'\n');
        ASSERT_EQ(notes.size(), 6) << r.Role << "\n" << notes.join(u'|').toStdString();
        EXPECT_EQ(notes[0], QStringLiteral("found"));
        EXPECT_EQ(notes[1], QStringLiteral("0"));
        // The first press takes the full step, the held one the repeat step; both find on.
        EXPECT_EQ(notes[2], QStringLiteral("8/3"));
        EXPECT_EQ(notes[3], QStringLiteral("12/3"));
        EXPECT_EQ(notes[4], QStringLiteral("0"));
        EXPECT_EQ(notes[5], QStringLiteral("置換した数は 3 個 です。"));
        EXPECT_EQ(ReadFile(file), r.Bytes) << r.Role;
    }
}
