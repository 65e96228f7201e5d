// Text typed through the input method in a document window of the program: commits undone and
// redone through the window's commands and saved byte for byte, the changed state following the
// text, and the journal taken back and forward again after the document came back from its work
// files.
#include "DocumentWindowFixture.h"
#include "ClosingFixture.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "editor/store/Editors.h"
#include "shell/Mireza_Datas.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

void Commit(QWidget* pane, const QString& Text) {
    QInputMethodEvent compose(QStringLiteral("にゅうりょく"), {});
    QCoreApplication::sendEvent(pane, &compose);
    QInputMethodEvent commit;
    commit.setCommitString(Text);
    QCoreApplication::sendEvent(pane, &commit);
    QCoreApplication::processEvents();
}

void CopyTree(const QString& From, const QString& To) {
    QDir().mkpath(To);
    for (const QFileInfo& e : QDir(From).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = To + u'/' + e.fileName();
        if (e.isDir())
            CopyTree(e.filePath(), target);
        else
            QFile::copy(e.filePath(), target);
    }
}

// Saves the window's document over its file with the window's own command.
void Save(TChildEditorForm* w) {
    ScriptedResponder answers;
    w->CHI_FileSaveItemClick();
    QCoreApplication::processEvents();
}

} // namespace

TEST(ImeDocument, CommitsAreUndoneRedoneAndSavedExactlyAlsoAfterARestore) {
    const QString file = PathInHome(QStringLiteral("docs/ime.txt"));
    const QString original = QStringLiteral("あいう\r\nxyz\r\n");
    const QByteArray originalBytes = original.toUtf8();
    const auto bytes = [](const QString& s) { return s.toUtf8(); };
    const QString one = QStringLiteral("あ今日はいう\r\nxyz\r\n");
    const QString two = QStringLiteral("あ今日は良い天気いう\r\nxyz\r\n");
    const QString twoLessOne = QStringLiteral("あ今日は良いいう\r\nxyz\r\n");
    QString killed, dir;
    {
        ClosingFixture f;
        TChildEditorForm* w = f.OpenFile(QStringLiteral("docs/ime.txt"), originalBytes);
        ASSERT_TRUE(w);
        w->Common()->C_EditOption.Include(eoCanUndo);
        TCustomEditor* pane = w->ChildEditor->MainEditor();
        pane->setFocus();
        QTest::keyClick(pane, Qt::Key_Right);
        Commit(pane, QStringLiteral("今日は"));
        Commit(pane, QStringLiteral("良い"));
        Commit(pane, QStringLiteral("天気"));
        ASSERT_EQ(DocText(w), QString(two).replace(QStringLiteral("\r\n"), QString(QChar(0x7F))));
        Save(w);
        EXPECT_EQ(ReadFile(file), bytes(two));
        EXPECT_EQ(w->Common()->C_FileChangeCount, 0);

        // Each undo and redo leaves the document changed, back at the saved step unchanged; a save
        // writes what the window shows.
        w->CHI_UndoItemClick();
        w->CHI_UndoItemClick();
        EXPECT_EQ(DocText(w), QString(one).replace(QStringLiteral("\r\n"), QString(QChar(0x7F))));
        EXPECT_NE(w->Common()->C_FileChangeCount, 0);
        Save(w);
        EXPECT_EQ(ReadFile(file), bytes(one));
        w->CHI_UndoItemClick();
        EXPECT_NE(w->Common()->C_FileChangeCount, 0);
        Save(w);
        EXPECT_EQ(ReadFile(file), originalBytes);
        w->CHI_RedoItemClick();
        EXPECT_EQ(w->Common()->C_FileChangeCount, 1);
        w->CHI_RedoItemClick();
        w->CHI_RedoItemClick();
        EXPECT_EQ(DocText(w), QString(two).replace(QStringLiteral("\r\n"), QString(QChar(0x7F))));
        Save(w);
        EXPECT_EQ(ReadFile(file), bytes(two));

        // Undone once more and left: the work files hold the document and its journal.
        w->CHI_UndoItemClick();
        ClosingFixture::PassThePause(w);
        killed = PathInHome(QStringLiteral("killed"));
        dir = w->Common()->C_MainUseWorkDir;
        CopyTree(dir, killed);
    }
    // The folder as a kill left it; the next start opens the document from it.
    QDir(dir).removeRecursively();
    CopyTree(killed, dir);
    ClosingFixture f;
    f.main.OpenFile(file, file);
    ClosingFixture::Settle();
    TChildEditorForm* r = f.main.ActiveChildForm();
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->Restored());
    EXPECT_EQ(DocText(r), QString(twoLessOne).replace(QStringLiteral("\r\n"), QString(QChar(0x7F))));
    r->ChildEditor->MainEditor()->setFocus();
    r->CHI_RedoItemClick();
    EXPECT_EQ(DocText(r), QString(two).replace(QStringLiteral("\r\n"), QString(QChar(0x7F))));
    EXPECT_EQ(r->Common()->C_FileChangeCount, 0) << "the saved step again";
    r->CHI_UndoItemClick();
    r->CHI_UndoItemClick();
    r->CHI_UndoItemClick();
    EXPECT_EQ(DocText(r), QString(original).replace(QStringLiteral("\r\n"), QString(QChar(0x7F))));
    Save(r);
    EXPECT_EQ(ReadFile(file), originalBytes);
}
