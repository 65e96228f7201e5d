// The file-name copy dialog: the text it builds, its refusals and its editing aids, driven with real
// clicks and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "foundation/Mireza_Regis.h"
#include "tools/CopyFileNameF.h"

TEST(CopyFileName, TextAndRefusalsFollowTheBoxesAndChecks) {
    struct Case {
        QString dir, file;
        bool dirCheck, fileCheck, withSlash;
        int refusal;
        QString text;
    } cases[] = {
        // Folder and name: one "/" between them whatever the trailing-slash box says.
        {"/a", "b.txt", true, true, false, 0, "/a/b.txt"},
        {"/a/", "b.txt", true, true, false, 0, "/a/b.txt"},
        {"/a", "b.txt", true, true, true, 0, "/a/b.txt"},
        // The folder alone, with or without its "/", never doubled.
        {"/a", "b.txt", true, false, false, 0, "/a"},
        {"/a", "b.txt", true, false, true, 0, "/a/"},
        {"/a/", "", true, false, true, 0, "/a/"},
        {"/a/", "", true, false, false, 0, "/a"},
        {"/", "", true, false, false, 0, "/"},
        // The name alone.
        {"/a", "b.txt", false, true, true, 0, "b.txt"},
        {"", "b.txt", true, true, false, 0, "b.txt"},
        // The four refusals.
        {"", "", true, true, false, 1, ""},
        {"/a", "b.txt", false, false, false, 2, ""},
        {"/a", "", false, true, false, 3, ""},
        {"", "b.txt", true, false, false, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.dir + u'|' + c.file).toStdString());
        EXPECT_EQ(CopyFileNameRefusal(c.dir, c.file, c.dirCheck, c.fileCheck), c.refusal);
        if (c.refusal == 0) {
            EXPECT_EQ(CopyFileNameText(c.dir, c.file, c.dirCheck, c.fileCheck, c.withSlash), c.text);
        }
    }
    EXPECT_EQ(CopyFileNameMessage(3), QStringLiteral("フォルダ名の[取得]にチェックがついていません。"));
    EXPECT_TRUE(CopyFileNameMessage(2).contains(QStringLiteral("\r\n少なくとも")));
}

TEST(CopyFileName, CaseChangeTouchesOnlyAsciiLettersOfTheSelection) {
    const QString pair = QString::fromUtf16(u"\U00020BB7"); // a surrogate pair
    const QString text = QStringLiteral("ab") + pair + QStringLiteral("cdéz");
    EXPECT_EQ(ChangeAsciiCase(text, 1, 6, true), QStringLiteral("aB") + pair + QStringLiteral("CDéz"));
    EXPECT_EQ(ChangeAsciiCase(QStringLiteral("ABC"), 0, 2, false), QStringLiteral("abC"));
    EXPECT_EQ(ChangeAsciiCase(QStringLiteral("abc"), 0, 0, true), QStringLiteral("abc"));
}

TEST(CopyFileNameDialog, CopiesTellsAndClosesAsTheChecksSay) {
    RegisOpen();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    ScriptedResponder boxes;
    bool checked = false;
    whenShown<TCopyFileNameForm>([&](TCopyFileNameForm* f) {
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        EXPECT_EQ(f->windowTitle().right(8), QStringLiteral("ファイル名コピー"));
        // Opened with a file: its folder without "/" (the box is off by default) and its name.
        EXPECT_EQ(f->DirEdit->text(), QStringLiteral("/home/u/docs"));
        EXPECT_EQ(f->FileEdit->text(), QStringLiteral("Memo.txt"));
        // The name box alone but its "取得" off: refusal 4, clipboard untouched.
        f->DirEdit->clear();
        QTest::mouseClick(f->FileCheck, Qt::LeftButton, {}, QPoint(6, f->FileCheck->height() / 2));
        QTest::mouseClick(f->CopyBtn, Qt::LeftButton);
        EXPECT_EQ(boxes.LastText(), CopyFileNameMessage(4));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
        // The folder back with "元に戻す", the trailing-slash box adding the "/".
        f->DirEdit->setFocus();
        QTest::mouseClick(f->OriginalBtn, Qt::LeftButton);
        EXPECT_EQ(f->DirEdit->text(), QStringLiteral("/home/u/docs"));
        QTest::mouseClick(f->EnCheck, Qt::LeftButton, {}, QPoint(6, f->EnCheck->height() / 2));
        EXPECT_EQ(f->DirEdit->text(), QStringLiteral("/home/u/docs/"));
        // Only the folder ticked now; copy keeps the "/" and closes.
        QTest::mouseClick(f->CopyBtn, Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
        if (f->isVisible()) f->reject();
        checked = true;
    });
    ShowCopyFileNameDialog(QStringLiteral("/home/u/docs/Memo.txt"), nullptr);
    ASSERT_TRUE(checked);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("/home/u/docs/"));

    // The checks come back; with neither "取得" stored both are ticked again. Opened without a file
    // both boxes are empty and copy says so.
    checked = false;
    whenShown<TCopyFileNameForm>([&](TCopyFileNameForm* f) {
        EXPECT_TRUE(f->EnCheck->isChecked());
        EXPECT_TRUE(f->DirCheck->isChecked());
        EXPECT_FALSE(f->FileCheck->isChecked());
        EXPECT_TRUE(f->DirEdit->text().isEmpty());
        EXPECT_TRUE(f->FileEdit->text().isEmpty());
        QTest::mouseClick(f->CopyBtn, Qt::LeftButton);
        EXPECT_EQ(boxes.LastText(), CopyFileNameMessage(1));
        EXPECT_TRUE(f->isVisible());
        f->CloseBtn->click();
        checked = true;
    });
    ShowCopyFileNameDialog(QString(), nullptr);
    ASSERT_TRUE(checked);
    RegisClose();
}

TEST(CopyFileNameDialog, CapitalsOfTheSelectionAndCtrlZTakesThemBack) {
    RegisOpen();
    bool checked = false;
    whenShown<TCopyFileNameForm>([&](TCopyFileNameForm* f) {
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        QLineEdit* e = f->FileEdit;
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClick(e, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(e, Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(e->selectedText(), QStringLiteral("ab"));
        QTest::mouseClick(f->LargeBtn, Qt::LeftButton);
        EXPECT_EQ(e->text(), QStringLiteral("ABc.txt")) << e->text().toStdString();
        EXPECT_EQ(e->selectedText(), QStringLiteral("AB")) << e->selectedText().toStdString();
        EXPECT_TRUE(e->hasFocus());
        QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(e->text(), QStringLiteral("abc.txt"));
        // After the trailing-slash box took the focus the buttons act on nothing.
        e->selectAll();
        QTest::mouseClick(f->EnCheck, Qt::LeftButton, {}, QPoint(6, f->EnCheck->height() / 2));
        QTest::mouseClick(f->SmallBtn, Qt::LeftButton);
        QTest::mouseClick(f->LargeBtn, Qt::LeftButton);
        EXPECT_EQ(e->text(), QStringLiteral("abc.txt"));
        f->CloseBtn->click();
        checked = true;
    });
    ShowCopyFileNameDialog(QStringLiteral("/t/abc.txt"), nullptr);
    EXPECT_TRUE(checked);
    RegisClose();
}
