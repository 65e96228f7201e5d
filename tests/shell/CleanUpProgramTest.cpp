// The editor's own writers fill a home (a document edited and left with its work files, its options
// applied, the tool windows shown, the program ended), then the clean-up runs over it: nothing the
// program wrote is left in its data folder and work folders, and every user file and the target of
// every link stay as they were.
#include "EditorMainF.h"
#include "EndConfirmation.h"
#include "Mireza_Run.h"
#include "shell/Mireza_Datas.h"

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "cleanup/CleanUp.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/UnitEditor.h"
#include "editor/store/Editors.h"
#include "foundation/Mireza_Datas.h"
#include "settings/OptionF.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QDirIterator>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

enum : int { kNotEdited = 11 };

// The user edits the document, applies the options to it, shows the tool windows and ends the
// program without saving (its work files stay).
int FillTheHome(const QString& Doc) {
    static ScriptedResponder answers; // every question answered with its default button
    struct Driver : TRunDriver {
        QString Doc;
        int Failed = 0;
        void FirstActivated(TEditorMainForm* form) override {
            auto* poll = new QTimer(form);
            QObject::connect(poll, &QTimer::timeout, form, [this, form, poll] {
                TChildEditorForm* doc = form->GetChildFormFrom(Doc);
                if (!doc || !doc->DocumentLoaded || MirezaDatas().AppWorking) return;
                poll->stop();
                Failed = Act(form, doc);
                AnswerClosingConfirmations(form);
                QTimer::singleShot(100, form, [form] { form->close(); });
            });
            poll->start(20);
        }
        int Act(TEditorMainForm* form, TChildEditorForm* doc) {
            form->activateWindow();
            (void)QTest::qWaitForWindowActive(form);
            TCustomEditor* pane = doc->ChildEditor->MainEditor();
            QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, QPoint(40, 8));
            QTest::keyClicks(pane, QStringLiteral("edited "));
            if (!QTest::qWaitFor([&] { return doc->Common()->C_FileChangeCount != 0; }, 30000)) return kNotEdited;
            whenShown<TOptionForm>([](TOptionForm* d) {
                d->SetActivePage(QStringLiteral("TabSheet_Apply"));
                if (QAbstractButton* active = d->ApplicationButtons->button(1)) active->click();
                QTest::mouseClick(d->OkBtn, Qt::LeftButton);
            });
            form->IndividualOptionItemClick();
            QTest::qWait(200);
            form->WorkFilerItemClick();
            form->WindowsListItemClick();
            form->BookMarkItemClick();
            QTest::qWait(200);
            return 0;
        }
    } driver;
    driver.Doc = Doc;
    QList<QByteArray> argBytes{QByteArray("mrza"), Doc.toLocal8Bit()};
    std::vector<char*> argv;
    for (QByteArray& arg : argBytes) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int code = Run_mrza(int(argBytes.size()), argv.data(), &driver);
    return driver.Failed ? driver.Failed : code;
}

// Every entry below Root, relative to it (links listed, not followed).
QStringList Entries(const QString& Root) {
    QStringList all;
    QDirIterator it(Root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) all << QDir(Root).relativeFilePath(it.next());
    all.sort();
    return all;
}

} // namespace

MRZA_CHILD_ROLE(fill_the_home) { return FillTheHome(args.value(0)); }

TEST(CleanUpProgram, RemovesEverythingTheEditorWroteAndNothingOfTheUsers) {
    const QString doc = PathInHome(QStringLiteral("docs/letter.txt"));
    WriteFile(doc, "Dear all\r\n");
    ASSERT_EQ(RunChild("fill_the_home", {doc}, 120000), 0);

    const TCleanUpFolders folders = ReadCleanUpFolders();
    ASSERT_FALSE(folders.AppDataDir.isEmpty());
    QStringList ownFolders = folders.WorkDirs + folders.CommonWorkDirs + folders.MemoFileDirs + folders.FSLDirs;
    ownFolders.removeDuplicates();
    // The run left the program's files there, among them the work files of the edited document.
    ASSERT_FALSE(Entries(folders.AppDataDir).isEmpty());
    bool workFiles = false;
    for (const QString& dir : folders.WorkDirs) workFiles = workFiles || !Entries(dir).isEmpty();
    ASSERT_TRUE(workFiles);

    // The user's own things among them: files, a folder, links to things outside.
    const QString outside = PathInHome(QStringLiteral("user/keep.txt"));
    WriteFile(outside, "mine");
    const QString data = folders.AppDataDir + u'/';
    WriteFile(data + QStringLiteral("mine.txt"), "mine");
    WriteFile(data + QStringLiteral("Photos/p.jpg"), "mine");
    ASSERT_TRUE(QFile::link(outside, data + QStringLiteral("shortcut.txt")));
    ASSERT_TRUE(QFile::link(outside, data + QStringLiteral("Init/linked.txt")));
    const QString work = ownFolders.value(0) + u'/';
    WriteFile(work + QStringLiteral("readme.txt"), "mine");

    ScriptedResponder answers; // "実行しますか？" is answered Yes
    EXPECT_EQ(RunCleanUp({QStringLiteral("/Uninstall")}), ceDone);
    EXPECT_EQ(answers.LastText(), QStringLiteral("ミレザエディタのレジストリとワークファイルフォルダを削除しました。"));

    QStringList left = {QStringLiteral("Photos"), QStringLiteral("Photos/p.jpg"), QStringLiteral("mine.txt"),
                        QStringLiteral("shortcut.txt")};
    // A work folder inside the data folder stays with the user's file.
    const QString workInData = QDir(folders.AppDataDir).relativeFilePath(ownFolders.value(0));
    if (!workInData.startsWith(QStringLiteral(".."))) left << workInData << workInData + QStringLiteral("/readme.txt");
    left.sort();
    EXPECT_EQ(Entries(folders.AppDataDir), left);
    for (const QString& dir : ownFolders) {
        SCOPED_TRACE(dir.toStdString());
        if (dir == ownFolders.value(0)) {
            EXPECT_EQ(Entries(dir), QStringList({QStringLiteral("readme.txt")}));
        } else if (dir != folders.AppDataDir) {
            EXPECT_FALSE(QFileInfo::exists(dir)) << Entries(dir).join(u' ').toStdString();
        }
    }
    EXPECT_EQ(ReadFile(outside), QByteArray("mine"));
    EXPECT_EQ(ReadFile(doc), QByteArray("Dear all\r\n"));
    EXPECT_EQ(ReadFile(work + QStringLiteral("readme.txt")), QByteArray("mine"));
}
