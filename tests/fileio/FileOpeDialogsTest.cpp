// A pane's save-as and insert-file commands through the application's file dialogs: the name
// typed in the dialog is saved under or inserted, a cancel saves nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>

#include "../editor/editing/EditingTestUtil.h"
#include "ScriptedResponder.h"
#include "editor/editing/Editors_FileOpe.h"

namespace {

QString Write(const QString& Name, const QByteArray& Bytes) {
    const QString p = testsupport::PathInHome(QStringLiteral("files/") + Name);
    testsupport::WriteFile(p, Bytes);
    return p;
}

// Closes the next modal dialog: with a file name typed and OK, or cancelled.
void AnswerNextDialog(const QString& FileName = QString()) {
    QTimer::singleShot(0, [FileName] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        if (FileName.isEmpty()) {
            dlg->reject();
            return;
        }
        dlg->findChild<QComboBox*>(QStringLiteral("FileNameComboBox"))->setEditText(FileName);
        QMetaObject::invokeMethod(dlg->findChild<QObject*>(QStringLiteral("OkBtn")), "click");
    });
}

TEST(FileOpe, CancelledSaveAsOfAnUnnamedDocumentGivesFalse) {
    CmdDoc d("text");
    d.c->C_FileNamed = false;
    d.c->C_CurrentFileName.clear();
    d.c->C_FileChangeCount = 2;
    AnswerNextDialog();
    EXPECT_FALSE(d.ed->SaveMenu());
    EXPECT_FALSE(d.c->C_FileNamed);
    EXPECT_EQ(d.c->C_FileChangeCount, 2);
    // Named in the dialog, the document is saved under that name and counts as saved.
    const QString target = testsupport::PathInHome(QStringLiteral("files/named.txt"));
    AnswerNextDialog(target);
    EXPECT_TRUE(d.ed->SaveMenu());
    EXPECT_EQ(d.c->C_CurrentFileName, target);
    EXPECT_EQ(testsupport::ReadFile(target), QByteArray("text"));
    EXPECT_EQ(d.c->C_FileChangeCount, 0);
    EXPECT_FALSE(d.c->C_FileSaved);
}

TEST(FileOpe, InsertFileMenuInsertsTheChosenFileAtTheCaret) {
    const QString p = Write(QStringLiteral("insert.txt"), "XY");
    CmdDoc d("abc");
    ScriptedResponder answers;
    SetCurCharIndex(d.ed.get(), 1, 0);
    AnswerNextDialog(p);
    d.ed->InsertFileMenu(true);
    EXPECT_EQ(d.Plain(), QStringLiteral("aXYbc"));
    EXPECT_EQ(FileOpeDatas().File_OpenForm, nullptr);
    EXPECT_EQ(d.c->C_FileInsertType, fitNone);
    // A read-only document takes nothing and shows no dialog.
    d.c->C_IsReadOnly = true;
    d.ed->InsertFileMenu(true);
    EXPECT_EQ(d.Plain(), QStringLiteral("aXYbc"));
}

} // namespace
