// The whole program with a file on its command line: text typed by real keys into the document
// window and taken back by the undo item of the window's menu.
#include "ChildEditorF.h"
#include "DocumentWindowFixture.h"
#include "EndConfirmation.h"
#include "editor/store/Editors_Types.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "shell/Mireza_Run.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

using namespace testsupport;

// An instance started with the files of its command line. Once its document is shown it types "ab"
// and runs the menu's undo item once per typed character; it writes the texts before, after typing
// and after the undo, the caret and the held-key state of the first undo into "typed", and closes.
MRZA_CHILD_ROLE(typing_instance) {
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
        // Undo is an option of the document; the test's home has no option file that turns it on.
        child->Common()->C_EditOption.Include(eoCanUndo);
        form->activateWindow();
        PaneOf(child)->setFocus();
        QCoreApplication::processEvents();
        const QString before = DocText(child);
        QTest::keyClicks(PaneOf(child), QStringLiteral("ab"));
        const QString typed = DocText(child);
        const int32_t caret = child->Common()->C_CurCharX;
        ShellDatas().RepeatCommandState = 0;
        QAction* undo = child->ChildMenuItem(QStringLiteral("CHI_UndoItem"));
        if (undo) undo->trigger();
        const int held = ShellDatas().RepeatCommandState;
        // Each typed character is a step of its own.
        if (undo) undo->trigger();
        const QString undone = DocText(child);
        WriteFile(Home() + QStringLiteral("/typed"), (before + u'\n' + typed + u'\n' + QString::number(caret) +
                                                      u'\n' + QString::number(held) + u'\n' + undone)
                                                         .toUtf8());
        std::printf("typed\n");
        std::fflush(stdout);
        AnswerClosingConfirmations(form);
        form->close();
    });
    poll.start(20);
    char arg0[] = "mrza";
    char* argv[] = {arg0, nullptr};
    return Run_mrza(1, argv);
}

TEST(DocumentEndToEnd, TypedTextIsUndoneByTheMenuInAShiftJisFile) {
    const QString file = PathInHome(QStringLiteral("文書/メモ.txt"));
    // "日本語" CR LF "二行目" in Shift_JIS.
    WriteFile(file, QByteArray::fromHex("93FA967B8CEA0D0A93F18D7396DA"));
    const QString workFolder = PathInHome(QStringLiteral("work/"));
    QDir().mkpath(workFolder);
    plat::Registry::WriteString(QStringLiteral("Software\\") + ProgramIdentity().InternalName +
                                    QStringLiteral("\\Data\\CommonOption\\CurrentDir"),
                                QStringLiteral("IndiWorkDir"), workFolder);
    ChildProcess program("typing_instance", {file});
    ASSERT_TRUE(program.WaitForLine("typed"));
    EXPECT_EQ(program.Wait(), 0);
    const QStringList lines = QString::fromUtf8(ReadFile(Home() + QStringLiteral("/typed"))).split(u'\n');
    ASSERT_EQ(lines.size(), 5);
    const QString original = QStringLiteral("日本語") + QChar(LEC_CRLF) + QStringLiteral("二行目");
    EXPECT_EQ(lines[0], original);
    EXPECT_EQ(lines[1], QStringLiteral("ab") + original);
    EXPECT_EQ(lines[2], QStringLiteral("2"));
    // The undo ran as the menu's command, which notes the held key.
    EXPECT_EQ(lines[3], QStringLiteral("1"));
    EXPECT_EQ(lines[4], original);
}
