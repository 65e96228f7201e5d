// The folder-browse picker: its placement rule, and the dialog driven with real keys and clicks.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include "ModalTestUtil.h"
#include "foundation/Mireza_Datas.h"
#include "ScriptedResponder.h"
#include "platform/Launcher.h"
#include "settings/GetStringF.h"
#include "tools/M_FolderEx.h"

namespace {

struct RecordingLauncher : plat::ILauncher {
    QStringList opened;
    plat::ILauncher* previous = plat::SetLauncher(this);
    ~RecordingLauncher() override { plat::SetLauncher(previous); }
    bool StartProgram(const QString&, const QStringList&, const QString&) override { return false; }
    bool OpenDocument(const QUrl& url) override {
        opened << url.toLocalFile();
        return true;
    }
    bool ShowHelpFile(int) override { return false; }
};

} // namespace

TEST(FolderPickerPlacement, EachTypeShrinksToTheWorkAreaAndKeepsAMinimum) {
    const QRect work(0, 0, 1000, 700);      // the screen less a task bar at the bottom
    const QRect shifted(100, 50, 900, 650); // a task bar at the left and the top
    struct Case {
        TPosSizeType type;
        QRect work;
        QSize size;
        QRect owner, defined, expected;
    } cases[] = {
        {psCenter, work, {400, 300}, {}, {}, {300, 200, 400, 300}},
        {psUpperLeft, work, {400, 300}, {}, {}, {0, 0, 400, 300}},
        {psUpperRight, work, {400, 300}, {}, {}, {600, 0, 400, 300}},
        {psBottomRight, work, {400, 300}, {}, {}, {600, 400, 400, 300}},
        {psBottomLeft, work, {400, 300}, {}, {}, {0, 400, 400, 300}},
        // Half rounds toward zero.
        {psCenter, work, {401, 301}, {}, {}, {299, 199, 401, 301}},
        // Larger than the work area: shrunk to it; smaller than 100 x 100: enlarged.
        {psCenter, work, {1500, 900}, {}, {}, {0, 0, 1000, 700}},
        {psUpperLeft, work, {50, 20}, {}, {}, {0, 0, 100, 100}},
        // Measured from the screen origin, then kept right of and below the work area's corner.
        {psUpperLeft, shifted, {400, 300}, {}, {}, {100, 50, 400, 300}},
        // Centred on the owner; near the right edge it stays inside the work area.
        {psOwnerCenter, work, {400, 300}, {100, 100, 200, 100}, {}, {0, 0, 400, 300}},
        {psOwnerCenter, work, {400, 300}, {200, 200, 400, 200}, {}, {200, 150, 400, 300}},
        {psOwnerCenter, work, {400, 300}, {800, 500, 400, 300}, {}, {600, 400, 400, 300}},
        // No owner: as centred.
        {psOwnerCenter, work, {400, 300}, {}, {}, {300, 200, 400, 300}},
        {psDefined, work, {400, 300}, {}, {10, 20, 500, 2000}, {10, 20, 500, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(Set_Pos_Size(c.type, c.work, c.size, c.owner, c.defined), c.expected);
    }
}

TEST(FolderPickerDialog, ShowsFullPathsReturnsTypedTextAndCancelsEmpty) {
    QTemporaryDir tmp;
    const QString sub = QDir(tmp.path()).filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(sub));
    TFolderEx picker(nullptr);
    picker.FTitle = QStringLiteral("フォルダーの参照");
    picker.FDefaultFolder = tmp.path();
    QString shown;
    whenShown<TFolderExDialog>([&](TFolderExDialog* d) {
        shown = d->FolderEdit->text();
        EXPECT_EQ(d->HintLabel->text(), QStringLiteral("（右クリック：コンテキストメニュー）"));
        EXPECT_EQ(d->NewFolderBtn->text(), QStringLiteral("新規作成(&N)"));
        // Moving down in the tree shows the full path of the folder reached.
        d->FolderTreeView->setFocus();
        const QModelIndex here = d->FolderTreeView->currentIndex();
        d->FolderTreeView->expand(here);
        // The folder's children are read in the background; wait until "sub" is there.
        QDeadlineTimer limit(10000);
        while (d->FolderTreeView->model()->rowCount(here) == 0 && !limit.hasExpired())
            QTest::qWait(20);
        EXPECT_GT(d->FolderTreeView->model()->rowCount(here), 0);
        QTest::keyClick(d->FolderTreeView, Qt::Key_Down);
        EXPECT_EQ(d->FolderEdit->text(), sub);
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    EXPECT_EQ(picker.Execute(), sub);
    EXPECT_EQ(shown, tmp.path());

    // A typed path that does not exist comes back as typed; Enter in the box is OK.
    const QString missing = tmp.path() + QStringLiteral("/none/x");
    whenShown<TFolderExDialog>([&](TFolderExDialog* d) {
        d->FolderEdit->selectAll();
        QTest::keyClicks(d->FolderEdit, missing);
        QTest::keyClick(d->FolderEdit, Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
        if (d->isVisible()) QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    EXPECT_EQ(picker.Execute(), missing);

    whenShown<TFolderExDialog>([&](TFolderExDialog* d) { QTest::mouseClick(d->CancelBtn, Qt::LeftButton); });
    EXPECT_TRUE(picker.Execute().isEmpty());
}

TEST(FolderPickerDialog, PlainF5AnywhereOpensTheSelectedFolderAndStays) {
    QTemporaryDir tmp;
    RecordingLauncher launcher;
    TFolderEx picker(nullptr);
    picker.FDefaultFolder = tmp.path();
    bool checked = false;
    whenShown<TFolderExDialog>([&](TFolderExDialog* d) {
        for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
            QTest::keyClick(d->FolderTreeView, Qt::Key_F5, m);
        EXPECT_TRUE(launcher.opened.isEmpty());
        QTest::keyClick(d->FolderTreeView, Qt::Key_F5);
        QTest::keyClick(d->FolderEdit, Qt::Key_F5);
        QTest::keyClick(d->OkBtn, Qt::Key_F5);
        EXPECT_EQ(launcher.opened, QStringList(3, tmp.path()));
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->ExplorerBtn, Qt::LeftButton);
        EXPECT_EQ(launcher.opened.size(), 4);
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
        checked = true;
    });
    picker.Execute();
    EXPECT_TRUE(checked);
}

TEST(FolderPickerDialog, NewFolderRefusesBadNamesAndSelectsTheNewOne) {
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("old")));
    ScriptedResponder boxes;
    // The input belongs to the picker, not to the main window that the modal picker blocks.
    QWidget main;
    MirezaDatas().MainForm = &main;
    const auto restore = qScopeGuard([] { MirezaDatas().MainForm = nullptr; });
    TFolderEx picker(nullptr);
    picker.FDefaultFolder = tmp.path();
    int asked = 0;
    const QStringList typed{QStringLiteral("a?b"), QStringLiteral("old"), QStringLiteral("新規")};
    whenShown<TFolderExDialog>([&](TFolderExDialog* d) {
        // Each input dialog is answered in turn; the refused ones come back.
        std::function<void()> answer = [&] {
            whenShown<TGetStringForm>([&, d](TGetStringForm* g) {
                EXPECT_EQ(g->parentWidget(), d);
                g->ResultEdit->setText(typed[asked++]);
                if (asked < typed.size()) answer();
                QTest::mouseClick(g->OkBtn, Qt::LeftButton);
            });
        };
        answer();
        QTest::mouseClick(d->NewFolderBtn, Qt::LeftButton);
        EXPECT_EQ(d->FolderEdit->text(), QDir(tmp.path()).filePath(QStringLiteral("新規")));
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    EXPECT_EQ(picker.Execute(), QDir(tmp.path()).filePath(QStringLiteral("新規")));
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_TRUE(
        boxes.Shown[0].Text.startsWith(QStringLiteral("次の文字はフォルダ名、ファイル名に使用できません。")));
    EXPECT_EQ(boxes.Shown[1].Text,
              QStringLiteral(
                  "入力したフォルダ\r\nold\r\nは同じフォルダが存在します。\r\n他の名前に変えてください。"));
    EXPECT_TRUE(QFileInfo(QDir(tmp.path()).filePath(QStringLiteral("新規"))).isDir());
}
