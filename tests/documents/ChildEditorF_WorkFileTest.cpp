// The document window's work-file commands on real typed documents: the common work folder asked
// for and locked against another running instance, the selection cut only after it reached the
// file, the paste back, and every lock and flag released on each way out.
#include "DocumentWindowFixture.h"

#include <QAction>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "editor/view/Editors_Select.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Utils.h"

using testsupport::ChildProcess;

namespace {

void Select(TChildEditorForm* w, int64_t A, int64_t B, TSelectType Kind = stSerial) {
    SetSelectRange(PaneOf(w), A, B, 0, 0, Kind, true, false);
}

// The work-folder dialog answered with a preset folder (empty: cancelled).
struct PickedFolder : IWorkDirDialogs {
    QString Answer;
    int Asked = 0;
    IWorkDirDialogs* previous;
    explicit PickedFolder(QString Dir) : Answer(std::move(Dir)) { previous = SetWorkDirDialogs(this); }
    ~PickedFolder() override { SetWorkDirDialogs(previous); }
    QString PickWorkDir(const TWorkDirRequest&) override {
        ++Asked;
        return Answer;
    }
    void ConfirmWorkDirs(const QString&, const QStringList&, QWidget*) override {}
};

QByteArray FileBytes(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The state every command must leave behind.
void ExpectReleased(TChildEditorForm* w, const QString& Dir) {
    EXPECT_EQ(RegisRead_CommonWorkDirUsing(Dir), 0u);
    EXPECT_FALSE(w->CHI_Working);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    EXPECT_TRUE(w->Common()->C_DoChange_CRLF_Set == decltype(w->Common()->C_DoChange_CRLF_Set){});
}

} // namespace

// Another running instance that holds the common work folder given as its argument.
MRZA_CHILD_ROLE(common_work_dir_holder) {
    plat::InstanceChannel channel;
    if (!channel.Listen()) return 2;
    MirezaDatas().AppChannel = &channel;
    RegisOpen();
    if (IsCommonWorkDirUsing(args.value(0), true)) return 3;
    std::printf("held\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

TEST(DocumentWorkFiles, CommonWorkFileCutWaitsForAnotherInstanceThenCutsAndPastesBack) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("ab\ncd"));
    const QString typed = DocText(w);
    const QString dir = testsupport::PathInHome(QStringLiteral("common/"));
    PickedFolder picked(dir);
    {
        ChildProcess peer("common_work_dir_holder", {dir});
        ASSERT_TRUE(peer.WaitForLine("held"));
        Select(w, 0, 5);
        w->CHI_CutCommonWorkFileSelItemClick();
        EXPECT_TRUE(f.responder.LastText().startsWith(QStringLiteral("共用ワークフォルダ"))) << qPrintable(f.responder.LastText());
        EXPECT_EQ(DocText(w), typed);
        EXPECT_FALSE(QFile::exists(dir + QStringLiteral("CommonWorkFile.txt")));
        EXPECT_FALSE(w->CHI_Working);
        EXPECT_FALSE(MirezaDatas().AppWorking);
        peer.Kill();
    }
    // The holder ended: the folder is free; the cut writes the whole selection, then deletes it.
    const size_t shown = f.responder.Shown.size();
    Select(w, 0, 5);
    w->CHI_CutCommonWorkFileSelItemClick();
    EXPECT_EQ(f.responder.Shown.size(), shown) << qPrintable(f.responder.LastText());
    EXPECT_EQ(MirezaDatas().CommonWorkDir, dir);
    EXPECT_FALSE(FileBytes(dir + QStringLiteral("CommonWorkFile.txt")).isEmpty());
    EXPECT_EQ(DocText(w), QString());
    ExpectReleased(w, dir);
    // And the paste brings the text back, through the menu item.
    QAction* paste = w->ChildMenuItem(QStringLiteral("CHI_PasteSerialFromCommonWorkFileItem"));
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(DocText(w), typed);
    ExpectReleased(w, dir);
}

TEST(DocumentWorkFiles, ACancelledFolderOrAFailedWriteCutsNothingAndReleasesAll) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc"));
    const QString dir = testsupport::PathInHome(QStringLiteral("common2/"));
    {
        PickedFolder cancelled{QString()};
        Select(w, 0, 2);
        w->CHI_CutCommonWorkFileSelItemClick();
        EXPECT_EQ(cancelled.Asked, 1);
        EXPECT_EQ(DocText(w), QStringLiteral("abc"));
        ExpectReleased(w, dir);
    }
    // A common work file that cannot be written: the user is told, the selection stays.
    PickedFolder picked(dir);
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("CommonWorkFile.txt");
    testsupport::WriteFile(file, QByteArray("old"));
    ::chmod(QFile::encodeName(file).constData(), 0444);
    Select(w, 0, 2);
    const size_t shown = f.responder.Shown.size();
    w->CHI_CutCommonWorkFileSelItemClick();
    EXPECT_GT(f.responder.Shown.size(), shown);
    EXPECT_EQ(DocText(w), QStringLiteral("abc"));
    EXPECT_EQ(FileBytes(file), QByteArray("old"));
    ExpectReleased(w, dir);
    // The paste of a folder without data tells so and releases the folder.
    const QString empty = testsupport::PathInHome(QStringLiteral("common3/"));
    picked.Answer = empty;
    w->CHI_PasteBoxFromCommonWorkFileItemClick();
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("にはデータがありません。"))) << qPrintable(f.responder.LastText());
    EXPECT_EQ(DocText(w), QStringLiteral("abc"));
    ExpectReleased(w, empty);
}

TEST(DocumentWorkFiles, TheDocumentsWorkFileTakesAppendsAndGivesBackBySelectionShape) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("ab\ncd"));
    const QString typed = DocText(w);
    // A copy and an appended copy, then a cut of the whole text and the paste that restores it.
    Select(w, 0, 2);
    w->ChildMenuItem(QStringLiteral("CHI_CopyWorkFileSelItem"))->trigger();
    Select(w, 3, 5);
    w->CHI_CopyWorkFileSelMoreItemClick();
    const QString name = w->Common()->C_WorkFileName;
    ASSERT_FALSE(name.isEmpty());
    EXPECT_FALSE(FileBytes(name).isEmpty());
    Select(w, 0, 5);
    w->CHI_CutWorkFileSelItemClick();
    EXPECT_EQ(DocText(w), QString());
    w->CHI_PasteSerialFromWorkFileItemClick();
    EXPECT_EQ(DocText(w), typed);
    EXPECT_FALSE(w->CHI_Working);
    // A box, also one made on the ruler, copies by the box methods.
    Select(w, 0, 5, stBox);
    EXPECT_TRUE(w->IsBoxSelecting());
    Select(w, 0, 5, stHScale);
    EXPECT_TRUE(w->IsBoxSelecting());
    Select(w, 0, 5);
    EXPECT_FALSE(w->IsBoxSelecting());
}
