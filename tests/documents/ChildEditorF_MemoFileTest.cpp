// The memo-file menu over a memo folder in the test's home: the titles read from and written to
// "MemoFileInfo.dat", a selection copied into a memo under a title and pasted back, and where the
// menu opens for the menu bar and for a key.
#include "DocumentWindowFixture.h"
#include "MenuClicks.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdio>

#include "../shell/ModalTestUtil.h"
#include "editor/view/Editors_Select.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_Msgs.h"
#include "settings/GetStringF.h"

namespace {

QByteArray Utf16(const QString& Text) {
    QByteArray b;
    for (QChar ch : Text) {
        b.append(char(ch.unicode() & 0xFF));
        b.append(char(ch.unicode() >> 8));
    }
    return b;
}

QStringList Captions(TEditorMainForm& Main) {
    QStringList list;
    for (QAction* a : Main.MemoFilePopupMenu->actions()) list << a->text();
    return list.mid(1);
}

QString UseMemoDir() {
    const QString dir = testsupport::PathInHome(QStringLiteral("memo/"));
    QDir().mkpath(dir);
    MirezaDatas().CurrentMemoFileDir = dir;
    return dir;
}

} // namespace

TEST(MemoFiles, TheInformationFileGivesTheTitlesOfExistingMemos) {
    DocumentWindowFixture f;
    const QString dir = UseMemoDir();
    const QString info = dir + QStringLiteral("MemoFileInfo.dat");
    testsupport::WriteFile(dir + QStringLiteral("MemoFile0.wrk"), QByteArray("x"));
    testsupport::WriteFile(dir + QStringLiteral("MemoFile2.wrk"), QByteArray("x"));
    const QString longTitle(1500, u'あ');
    struct Row {
        QString text;
        QStringList captions;
    };
    const Row rows[] = {
        {QStringLiteral("&A：一\r\n&B：\r\n&C：三"), {QStringLiteral("&A：一"), QStringLiteral("&B："), QStringLiteral("&C：三")}},
        // A memo whose file is missing loses its title.
        {QStringLiteral("&A：一\r\n&B：二\r\n&C：三\r\n"), {QStringLiteral("&A：一"), QStringLiteral("&B："), QStringLiteral("&C：三")}},
        // Fewer than three lines: five untitled memos.
        {QStringLiteral("&A：一\r\n&B：二"),
         {QStringLiteral("&A："), QStringLiteral("&B："), QStringLiteral("&C："), QStringLiteral("&D："), QStringLiteral("&E：")}},
        {QString(), {QStringLiteral("&A："), QStringLiteral("&B："), QStringLiteral("&C："), QStringLiteral("&D："), QStringLiteral("&E：")}},
        // A line is read up to 1024 characters.
        {QStringLiteral("&A：") + longTitle + QStringLiteral("\r\n&B：\r\n&C："),
         {(QStringLiteral("&A：") + longTitle).left(1024), QStringLiteral("&B："), QStringLiteral("&C：")}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(qPrintable(r.text.left(20)));
        testsupport::WriteFile(info, Utf16(r.text));
        f.main.SetMemoFileItemInfos();
        EXPECT_EQ(Captions(f.main), r.captions);
    }
    // Memo 0's file gone: its item shows no title on the next reading.
    testsupport::WriteFile(info, Utf16(QStringLiteral("&A：一\r\n&B：\r\n&C：三")));
    QFile::remove(dir + QStringLiteral("MemoFile0.wrk"));
    f.main.SetMemoFileItemInfos();
    EXPECT_EQ(Captions(f.main), (QStringList{QStringLiteral("&A："), QStringLiteral("&B："), QStringLiteral("&C：三")}));

    // Written back: the captions joined by CR LF, UTF-16LE, no mark, no final line end.
    testsupport::WriteFile(dir + QStringLiteral("MemoFile0.wrk"), QByteArray("x"));
    testsupport::WriteFile(dir + QStringLiteral("MemoFile1.wrk"), QByteArray("x"));
    f.main.SetMemoFileItems(3);
    f.main.SetCaptionMemoFileItems(0, QStringLiteral("一"));
    f.main.SetCaptionMemoFileItems(1, QStringLiteral("Two"));
    f.main.SetCaptionMemoFileItems(2, QStringLiteral("三"));
    f.main.SaveMemoFileInfo();
    QFile file(info);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Utf16(QStringLiteral("&A：一\r\n&B：Two\r\n&C：三")));
}

TEST(MemoFiles, ASelectionGoesIntoAMemoUnderItsTitleAndComesBack) {
    DocumentWindowFixture f;
    const QString dir = UseMemoDir();
    f.main.SetMemoFileItemInfos();
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("memo text"));
    QAction* b = f.main.MemoFilePopupMenu->actions().value(2);
    ASSERT_NE(b, nullptr);

    // Nothing selected: told, nothing written.
    ShellDatas().MemoFileType = 1;
    f.main.MemoFilePopItemClick(b);
    EXPECT_TRUE(f.responder.LastText().startsWith(QStringLiteral("テキストが選択されていません。")));
    EXPECT_EQ(ShellDatas().MemoFileType, 0);

    // The title dialog cancelled: nothing changes.
    SetSelectRange(PaneOf(w), 0, 4, 0, 0, stSerial, true, false);
    whenShown<TGetStringForm>([](TGetStringForm* d) { QTest::mouseClick(d->CancelBtn, Qt::LeftButton); });
    ShellDatas().MemoFileType = 1;
    f.main.MemoFilePopItemClick(b);
    EXPECT_EQ(b->text(), QStringLiteral("&B："));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("MemoFile1.wrk")));

    // With a title: the memo holds the selection and the menu and the information file its title.
    whenShown<TGetStringForm>([](TGetStringForm* d) {
        EXPECT_EQ(d->ResultEdit->text(), QStringLiteral("memo"));
        d->ResultEdit->setText(QStringLiteral("見出し"));
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    ShellDatas().MemoFileType = 1;
    f.main.MemoFilePopItemClick(b);
    EXPECT_EQ(b->text(), QStringLiteral("&B：見出し"));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("MemoFile1.wrk")));
    QFile info(dir + QStringLiteral("MemoFileInfo.dat"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    EXPECT_TRUE(info.readAll().contains(Utf16(QStringLiteral("&B：見出し"))));
    EXPECT_FALSE(w->CHI_Working);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    EXPECT_EQ(RegisRead_MemoFileUsing(dir + QStringLiteral("MemoFile1.wrk")), 0u);

    // A titled memo asks before it is overwritten; No keeps it.
    const size_t shown = f.responder.Shown.size();
    f.responder.Answer({mrNo});
    ShellDatas().MemoFileType = 1;
    f.main.MemoFilePopItemClick(b);
    ASSERT_EQ(f.responder.Shown.size(), shown + 1);
    EXPECT_TRUE(f.responder.LastText().endsWith(QStringLiteral("上書きしますか？")));

    // Pasted back at the end of the text.
    QTest::keyClick(PaneOf(w), Qt::Key_End);
    ShellDatas().MemoFileType = 2;
    f.main.MemoFilePopItemClick(b);
    EXPECT_EQ(DocText(w), QStringLiteral("memo textmemo"));
    EXPECT_TRUE(w->Common()->C_DoChange_CRLF_Set == decltype(w->Common()->C_DoChange_CRLF_Set){});

    // A memo whose file was deleted: its title goes and nothing is pasted.
    QFile::remove(dir + QStringLiteral("MemoFile1.wrk"));
    ShellDatas().MemoFileType = 2;
    f.main.MemoFilePopItemClick(b);
    EXPECT_EQ(b->text(), QStringLiteral("&B："));
    EXPECT_EQ(DocText(w), QStringLiteral("memo textmemo"));
    EXPECT_FALSE(MirezaDatas().AppWorking);
}

// A second instance on the same home and registry: it copies the start of a document of its own
// into memo args[0] under the title args[1], loses the activation to the first instance and ends.
MRZA_CHILD_ROLE(memo_titling_instance) {
    DocumentWindowFixture f{DocumentWindowFixture::LaterInstance{}};
    UseMemoDir();
    f.main.SetMemoFileItemInfos();
    TChildEditorForm* w = f.Open(QStringLiteral("docs/second.txt"), "second text");
    QAction* item = f.main.MemoFilePopupMenu->actions().value(args.value(0).toInt() + 1);
    if (!w || !item) return 1;
    SetSelectRange(PaneOf(w), 0, 6, 0, 0, stSerial, true, false);
    const QString title = args.value(1);
    whenShown<TGetStringForm>([title](TGetStringForm* d) {
        d->ResultEdit->setText(title);
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    ShellDatas().MemoFileType = 1;
    f.main.MemoFilePopItemClick(item);
    f.main.AppDeactivate();
    std::printf("copied\n");
    std::fflush(stdout);
    const QString caption = QStringLiteral("&") + QChar(char16_t(u'A' + args.value(0).toInt())) + QStringLiteral("：") + title;
    return item->text() == caption ? 0 : 2;
}

// Titles given in another instance show in this one once it is active again, and a copy made here
// into another memo keeps them, also while this menu has not caught up with them yet.
TEST(MemoFiles, TitlesGivenInAnotherInstanceAreShownAndKept) {
    DocumentWindowFixture f;
    const QString dir = UseMemoDir();
    f.main.SetMemoFileItemInfos();
    f.main.AppActivate();
    const auto titleInSecondInstance = [](const char* Memo, const char* Title) {
        // This instance answers the other's messages while it waits.
        testsupport::ChildProcess second("memo_titling_instance", {QString::fromLatin1(Memo), QString::fromLatin1(Title)});
        EXPECT_TRUE(QTest::qWaitFor([&] { return second.WaitForLine("copied", 20); }, 60000));
        int code = -1;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (code = second.Wait(20)) != -1; }, 60000));
        EXPECT_EQ(code, 0);
    };
    const QString untitled[] = {QStringLiteral("&A："), QStringLiteral("&B："), QStringLiteral("&C："),
                                QStringLiteral("&D："), QStringLiteral("&E：")};
    titleInSecondInstance("0", "TITLEB");
    EXPECT_EQ(Captions(f.main).value(0), untitled[0]);
    f.main.AppActivate();
    EXPECT_EQ(Captions(f.main),
              (QStringList{QStringLiteral("&A：TITLEB"), untitled[1], untitled[2], untitled[3], untitled[4]}));

    // Memo C is titled over there while this menu still shows it untitled; memo B is titled here.
    titleInSecondInstance("2", "TITLEC");
    TChildEditorForm* w = f.Open(QStringLiteral("docs/first.txt"), "first text");
    ASSERT_NE(w, nullptr);
    SetSelectRange(PaneOf(w), 0, 5, 0, 0, stSerial, true, false);
    whenShown<TGetStringForm>([](TGetStringForm* d) {
        d->ResultEdit->setText(QStringLiteral("TITLEA"));
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    ShellDatas().MemoFileType = 1;
    f.main.MemoFilePopItemClick(f.main.MemoFilePopupMenu->actions().value(2));
    const QStringList all{QStringLiteral("&A：TITLEB"), QStringLiteral("&B：TITLEA"), QStringLiteral("&C：TITLEC"),
                          untitled[3], untitled[4]};
    QFile info(dir + QStringLiteral("MemoFileInfo.dat"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    EXPECT_EQ(info.readAll(), Utf16(all.join(QStringLiteral("\r\n"))));
    EXPECT_EQ(Captions(f.main), all);
    EXPECT_FALSE(testsupport::ReadFile(dir + QStringLiteral("MemoFile2.wrk")).isEmpty());
}

TEST(MemoFiles, TheSettingsMoveTheFolderAndDropTheFilesOfUntitledMemos) {
    DocumentWindowFixture f;
    const QString dir = UseMemoDir();
    const QString moved = testsupport::PathInHome(QStringLiteral("memo2/"));
    QDir().mkpath(moved);
    // The new folder: memo A titled, memo B untitled but with files left behind.
    testsupport::WriteFile(moved + QStringLiteral("MemoFileInfo.dat"), Utf16(QStringLiteral("&A：一二\r\n&B：\r\n&C：")));
    for (const char* name : {"MemoFile0.wrk", "MemoFile1.wrk", "MemoFile1.wrkA", "MemoFile1#2.wrk"})
        testsupport::WriteFile(moved + QLatin1String(name), QByteArray("x"));
    f.main.SetMemoFileItemInfos();

    // Cancelled: nothing changes.
    ModalScript cancel({{QStringLiteral("MemoFileForm"), [](QWidget* w) {
                             QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CancelBtn")), Qt::LeftButton);
                         }}});
    f.main.TempMemoFileSetItemClick();
    EXPECT_TRUE(cancel.Done());
    EXPECT_EQ(MirezaDatas().CurrentMemoFileDir, dir);
    EXPECT_FALSE(MirezaDatas().AppWorking);

    // The new folder is chosen from the folder history.
    CommonOptionDatas().CommonOptionForm->FMemoFileDirList = QStringList{dir, moved};
    ModalScript ok({{QStringLiteral("MemoFileForm"), [&](QWidget* w) {
                         auto* box = w->findChild<QComboBox*>(QStringLiteral("MemoFileDirComboBox"));
                         box->setFocus();
                         QTest::keyClick(box, Qt::Key_Down);
                         EXPECT_EQ(box->currentText(), QDir::toNativeSeparators(moved));
                         QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
                     }}});
    f.main.TempMemoFileSetItemClick();
    EXPECT_TRUE(ok.Done());
    EXPECT_FALSE(f.responder.Shown.empty());
    EXPECT_EQ(MirezaDatas().CurrentMemoFileDir, moved);
    EXPECT_EQ(Captions(f.main), (QStringList{QStringLiteral("&A：一二"), QStringLiteral("&B："), QStringLiteral("&C：")}));
    EXPECT_TRUE(QFileInfo::exists(moved + QStringLiteral("MemoFile0.wrk")));
    for (const char* name : {"MemoFile1.wrk", "MemoFile1.wrkA", "MemoFile1#2.wrk"})
        EXPECT_FALSE(QFileInfo::exists(moved + QLatin1String(name))) << name;
    EXPECT_FALSE(MirezaDatas().AppWorking);

    // A busy instance opens no dialog.
    MirezaDatas().AppWorking = true;
    f.main.MemoFileSet_Do();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    MirezaDatas().AppWorking = false;
}

namespace {

// Whether the memo menu opened and where: it is closed again as soon as it shows.
struct MemoMenuWatch {
    bool Shown = false;
    QPoint At;
    QTimer timer;
    explicit MemoMenuWatch(QMenu* Menu) {
        QObject::connect(&timer, &QTimer::timeout, [this, Menu] {
            if (!Menu->isVisible()) return;
            Shown = true;
            At = Menu->pos();
            Menu->close();
        });
        timer.start(20);
    }
};

} // namespace

TEST(MemoFiles, TheMemoMenuOpensAtTheMouseWhenChosenInTheMenuBarAndAtTheCaretForAKey) {
    DocumentWindowFixture f;
    UseMemoDir();
    f.main.SetMemoFileItemInfos();
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("memo text"));
    SetSelectRange(PaneOf(w), 0, 4, 0, 0, stSerial, true, false);
    const QPoint mouse = w->mapToGlobal(QPoint(60, 50));
    const QRect caret = static_cast<QWidget*>(PaneOf(w))->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint atCaret = PaneOf(w)->mapToGlobal(caret.bottomLeft());
    ASSERT_NE(atCaret, mouse);
    const struct {
        bool showForKeys;
        const char* item;
    } rows[] = {{false, "CHI_CopyMemoFileSelItem"},
                {true, "CHI_CopyMemoFileSelItem"},
                {false, "CHI_PasteSerialFromMemoFileItem"},
                {false, "CHI_PasteBoxFromMemoFileItem"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.item) + (r.showForKeys ? " shown for keys" : ""));
        ShellDatas().DoShowMemoFileMenu = r.showForKeys;
        // Chosen in the menu bar: the menu opens where the mouse is, whatever the setting.
        QCursor::setPos(mouse);
        {
            MemoMenuWatch watch(f.main.MemoFilePopupMenu);
            ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"CHI_WorkFileItem", r.item}));
            EXPECT_TRUE(watch.Shown);
            EXPECT_EQ(watch.At, QCursor::pos());
            EXPECT_TRUE(w->rect().contains(w->mapFromGlobal(watch.At)));
        }
        EXPECT_FALSE(ShellDatas().MenuSelected);
        EXPECT_FALSE(ShellDatas().MenuShowing);
        // The same command from a key: only with the setting, and then at the caret.
        MemoMenuWatch watch(f.main.MemoFilePopupMenu);
        w->CHI_CopyMemoFileSelItemClick();
        EXPECT_EQ(watch.Shown, r.showForKeys);
        if (r.showForKeys) {
            EXPECT_EQ(watch.At, atCaret);
        }
    }
    ShellDatas().MemoFileType = 0;

    // A bar's menu open is the menu loop entered from the bar; a pop-up's is not.
    QMenuBar* bar = f.main.menuBar();
    QAction* top = Named(bar->actions(), QStringLiteral("CHI_WorkFileItem"));
    ASSERT_TRUE(top && top->menu());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top->menu()));
    EXPECT_TRUE(ShellDatas().MenuShowing);
    EXPECT_TRUE(ShellDatas().MenuSelected);
    QTest::keyClick(top->menu(), Qt::Key_Escape);
    if (top->menu()->isVisible()) top->menu()->close();
    QTest::keyClick(bar, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ShellDatas().MenuShowing);
    f.main.MainPopupMenu->popup(f.main.mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.main.MainPopupMenu));
    EXPECT_TRUE(ShellDatas().MenuShowing);
    EXPECT_FALSE(ShellDatas().MenuSelected);
    f.main.MainPopupMenu->close();
    EXPECT_FALSE(ShellDatas().MenuShowing);
}
