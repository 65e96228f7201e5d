#include "workfolders/WorkFolderListEditF.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ClosingFixture.h"
#include "ModalTestUtil.h"
#include "PopupTestUtil.h"
#include "tools/M_FolderEx.h"
#include "ScriptedResponder.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Registry.h"
#include "settings/ControlFontF.h"

namespace {

struct FolderOwner {
    QDialog dialog;
    QComboBox* box;
    explicit FolderOwner(const QStringList& Items) {
        box = new QComboBox(&dialog);
        box->setObjectName(QStringLiteral("SearchFolderComboBox"));
        box->setEditable(true);
        box->addItems(Items);
    }
    QStringList Items() const {
        QStringList l;
        for (int i = 0; i < box->count(); ++i) l << box->itemText(i);
        return l;
    }
};

QStringList Rows(TWorkFolderListEditForm& f) {
    QStringList l;
    for (int i = 0; i < f.WorkFolderListView->Count(); ++i) {
        EXPECT_EQ(f.WorkFolderListView->Item(i)->text(0), QString::number(i + 1));
        l << f.WorkFolderListView->Item(i)->text(1);
    }
    return l;
}

void Open(TWorkFolderListEditForm& f, FolderOwner& owner) {
    TempWorkDirType = wdSearchFolder_Edit;
    TempWorkFolderListEditType = wfleSearchFolder;
    f.OwnerForm = &owner.dialog;
    f.Title = QStringLiteral("検索フォルダ");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
}

}  // namespace

TEST(WorkFolderListEdit, FoldersAreAddedOnceWithATrailingSlash) {
    QStringList rows{"/a/", "/b/"};
    EXPECT_EQ(AddFolderRow(rows, QStringLiteral("/c")), 2);
    EXPECT_EQ(AddFolderRow(rows, QStringLiteral("/a")), 0);
    EXPECT_EQ(AddFolderRow(rows, QStringLiteral("/b/")), 1);
    // Names differ by letter case on this platform.
    EXPECT_EQ(AddFolderRow(rows, QStringLiteral("/A")), 3);
    EXPECT_EQ(rows, (QStringList{"/a/", "/b/", "/c/", "/A/"}));
}

TEST(WorkFolderListEdit, DraggedOrderIsWhatOkWritesBack) {
    FolderOwner owner({"/x/", "/y/", "/z/"});
    TWorkFolderListEditForm f;
    Open(f, owner);
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("検索フォルダの編集")));
    EXPECT_EQ(f.WFLStaticText->text(), QStringLiteral("検索フォルダのリスト(&Y)"));
    EXPECT_EQ(Rows(f), (QStringList{"/x/", "/y/", "/z/"}));
    EXPECT_TRUE(f.WorkFolderListView->Item(0)->isSelected());
    // Row 3 dragged to the top (Shift).
    f.WorkFolderListView->clearSelection();
    f.WorkFolderListView->ItemIndex_Power(2);
    QMimeData data;
    data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray("x"));
    QDropEvent drop(f.WorkFolderListView->visualItemRect(f.WorkFolderListView->Item(1)).center(), Qt::MoveAction, &data,
                    Qt::LeftButton, Qt::ShiftModifier);
    QObject& watcher = f;
    watcher.eventFilter(f.WorkFolderListView->viewport(), &drop);
    EXPECT_EQ(Rows(f), (QStringList{"/z/", "/x/", "/y/"}));
    // Down by key, then OK by Enter.
    f.WorkFolderListView->setFocus();
    QTest::keyClick(f.WorkFolderListView, Qt::Key_D);
    EXPECT_EQ(Rows(f), (QStringList{"/x/", "/z/", "/y/"}));
    EXPECT_EQ(owner.Items(), (QStringList{"/x/", "/y/", "/z/"}));
    QTest::keyClick(f.WorkFolderListView, Qt::Key_Return);
    ASSERT_TRUE(f.WorkFolderListEditResult);
    f.Execute();
    EXPECT_EQ(owner.Items(), (QStringList{"/x/", "/z/", "/y/"}));
}

TEST(WorkFolderListEdit, EmptyListIsRefusedAndCancelKeepsTheBox) {
    ScriptedResponder answers;
    FolderOwner owner({"/x/", "/y/"});
    TWorkFolderListEditForm f;
    Open(f, owner);
    f.WorkFolderListView->setFocus();
    QTest::keyClick(f.WorkFolderListView, Qt::Key_Delete);
    QTest::mouseClick(f.DeleteBtn, Qt::LeftButton);
    EXPECT_TRUE(Rows(f).isEmpty());
    QTest::mouseClick(f.DeleteBtn, Qt::LeftButton);
    EXPECT_EQ(answers.LastText(), QStringLiteral("ワークフォルダリストで対象となる行が選択されていません。"));
    QTest::mouseClick(f.OkBtn, Qt::LeftButton);
    EXPECT_EQ(answers.LastText(), QStringLiteral("ワークフォルダは少なくとも一つは指定しなければなりません。"));
    EXPECT_FALSE(f.WorkFolderListEditResult);
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
    EXPECT_FALSE(f.WorkFolderListEditResult);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(owner.Items(), (QStringList{"/x/", "/y/"}));
}

TEST(WorkFolderListEdit, AddTakesThePickedFolderOnce) {
    CommonOptionDatas().GetFolderType = 0;
    QTemporaryDir dir;
    const QString picked = QDir(dir.path()).absoluteFilePath(QStringLiteral("picked"));
    ASSERT_TRUE(QDir().mkpath(picked));
    FolderOwner owner({"/x/", "/y/"});
    TWorkFolderListEditForm f;
    Open(f, owner);
    for (int round = 0; round < 2; ++round) {
        whenShown<TFolderExDialog>([&](TFolderExDialog* d) {
            d->SetSelection(picked);
            d->OkBtn->click();
        });
        QTest::mouseClick(f.AddBtn, Qt::LeftButton);
    }
    const QStringList rows = Rows(f);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(QDir(rows[2]).canonicalPath(), QDir(picked).canonicalPath());
    EXPECT_TRUE(rows[2].endsWith(u'/'));
    EXPECT_EQ(f.WorkFolderListView->ItemIndex(), 2);
}

// The panel's folders keep a folder while a document has a work file open inside it; the other
// kinds of folder history delete it all the same.
TEST(WorkFolderListEdit, APanelFolderHoldingAnOpenWorkFileIsNotDeleted) {
    RegisOpen();
    QTemporaryDir dir;
    const QString busy = dir.path() + QStringLiteral("/busy/"), idle = dir.path() + QStringLiteral("/idle/");
    ASSERT_TRUE(QDir().mkpath(busy + QStringLiteral("1abc")));
    ASSERT_TRUE(QDir().mkpath(idle));
    // A document of some instance uses a work-file folder inside the first folder.
    RegisWrite_IndWorkDir(busy + QStringLiteral("1abc/"), true);
    const QString refusal =
        busy + QStringLiteral("\r\nの中にあるワークファイルフォルダが開いています。\r\n\r\n"
                              "そのファイルをすべて閉じてから、もう一度削除してください。");
    struct Case {
        TWorkDirType kind;
        int row;
        bool refused;
    };
    for (const Case& c :
         {Case{wdWorkFiler, 0, true}, Case{wdWorkFiler, 1, false}, Case{wdSearchFolder_Edit, 0, false}}) {
        SCOPED_TRACE(int(c.kind) * 10 + c.row);
        ScriptedResponder answers;
        FolderOwner owner({busy, idle});
        TWorkFolderListEditForm f;
        TempWorkDirType = c.kind;
        TempWorkFolderListEditType = wfleNone;
        f.OriginalComboBox = owner.box;
        f.Title = QStringLiteral("ワークフォルダ");
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.WorkFolderListView->clearSelection();
        f.WorkFolderListView->ItemIndex_Power(c.row);
        f.WorkFolderListView->setFocus();
        QTest::keyClick(f.WorkFolderListView, Qt::Key_Delete);
        if (c.refused) {
            EXPECT_EQ(answers.LastText(), refusal);
            EXPECT_EQ(Rows(f), (QStringList{busy, idle}));
        } else {
            EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
            EXPECT_EQ(Rows(f), QStringList{c.row == 0 ? idle : busy});
        }
    }
    // Once the document closed, the folder goes.
    RegisWrite_IndWorkDir(busy + QStringLiteral("1abc/"), false);
    ScriptedResponder answers;
    FolderOwner owner({busy, idle});
    TWorkFolderListEditForm f;
    TempWorkDirType = wdWorkFiler;
    f.OriginalComboBox = owner.box;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.WorkFolderListView->setFocus();
    QTest::keyClick(f.WorkFolderListView, Qt::Key_Delete);
    EXPECT_EQ(Rows(f), QStringList{idle});
    RegisClose();
}

// The list's font item opens the list-font dialog as this editor's: OK there, after the item's
// handler has long returned, gives the list the chosen size, and the font dialog keeps its place
// under the editor's own sub-key.
TEST(WorkFolderListEdit, TheFontItemSetsTheListFontAndKeepsTheFontDialogsPlaceAsItsOwn) {
    ClosingFixture fixture;
    FolderOwner owner({"/x/", "/y/"});
    TWorkFolderListEditForm f;
    Open(f, owner);
    QAction* item = f.findChild<QAction*>(QStringLiteral("M1_FontPopItem"));
    ASSERT_TRUE(item);
    item->trigger();
    TControlFontForm* font = ControlFontDatas().ControlFontForm;
    ASSERT_TRUE(font && QTest::qWaitForWindowExposed(font));
    font->FontSizeComboBox->setEditText(QStringLiteral("17"));
    QTest::mouseClick(font->OkBtn, Qt::LeftButton);
    EXPECT_EQ(f.WorkFolderListView->font().pointSize(), 17);
    font->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg);
    EXPECT_TRUE(
        reg->OpenKey(MirezaRegis().ControlsPath +
                         QStringLiteral("ControlFont\\WorkFolderListEdit\\PosSize\\WorkFolderListEdit\\"),
                     false));
    reg->CloseKey();
}

// F1 opens the editor's help with the focus on the list and on a button alike.
TEST(WorkFolderListEdit, F1OnTheListOrAButtonOpensTheHelp) {
    HelpTopics help;
    FolderOwner owner({"/x/"});
    TWorkFolderListEditForm f;
    Open(f, owner);
    for (QWidget* w : {static_cast<QWidget*>(f.WorkFolderListView), static_cast<QWidget*>(f.AddBtn)}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F1);
    }
    EXPECT_EQ(help.Topics, (QList<int>{60501000, 60501000}));
}
