// Renaming work files from the shown panel with real keys: an open document with unsaved edits comes back
// under the new name at its tab with its caret, read-only and active in the panel and the window list,
// while neither real file is written; a closed work file gets its records and row rewritten and opens
// nothing; a name in use or a missing folder of a plural entry changes nothing.
#include "../documents/DocumentWindowFixture.h"
#include "ClosingFixture.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_IniFiles.h"
#include "shell/Mireza_AppDirs.h"
#include "tools/WindowsListF.h"
#include "workfolders/WorkFilerF.h"

#include <QDir>
#include <QFileInfo>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The panel of the fixture's main window, shown, with the focus in its list.
struct RenamePanel {
    TWorkFilerForm& panel;
    explicit RenamePanel(ClosingFixture& F) : panel(*new TWorkFilerForm(&F.main)) {
        WorkFilerDatas().WorkFilerForm = &panel;
        panel.ShowPanel(wfsMain);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
        panel.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&panel));
        panel.ListView->setFocus();
    }
    ~RenamePanel() { WorkFilerDatas().WorkFilerForm = nullptr; }
    void Select(const QString& Name) {
        const int32_t row = panel.GetWorkFileListIndex(Name);
        ASSERT_GE(row, 0) << Name.toStdString();
        const QRect r = panel.ListView->visualItemRect(panel.ListView->topLevelItem(row));
        QTest::mouseClick(panel.ListView->viewport(), Qt::LeftButton, {}, QPoint(10, r.center().y()));
        ASSERT_EQ(panel.ItemIndex, row);
    }
    void Key(int Key) { QTest::keyClick(panel.ListView, Qt::Key(Key)); }
};

QString RecordOf(const QString& Folder, const QString& Ident) {
    const TM_MemIniFile ini(Folder + QStringLiteral("FileInfo.dat"));
    QString value;
    ini.ReadStringEx(QStringLiteral("DataInfo"), Ident, QString(), value);
    return value;
}

// Copies the files of folder From (and its sub-folders) into To.
void CopyTree(const QString& From, const QString& To) {
    QDir().mkpath(To);
    for (const QFileInfo& e :
         QDir(From).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = To + u'/' + e.fileName();
        if (e.isDir())
            CopyTree(e.filePath(), target);
        else
            QFile::copy(e.filePath(), target);
    }
}

// Makes Entry the only individual work folder entry and the current one.
void UseEntry(const QString& Entry) {
    CommonOptionDatas().CommonOptionForm->FWorkDirList = {Entry};
    MirezaDatas().CurrentIndWorkDir = Entry;
}

// Leaves the work files of the document Relative (with Text) in the entry Entry as an instance that ended
// while it was open does; returns its work-file folder.
QString LeaveWorkFile(const QString& Relative, const QByteArray& Text, const QString& Entry) {
    QString dir;
    QStringList dirs;
    {
        ClosingFixture f;
        UseEntry(Entry);
        TChildEditorForm* w = f.OpenFile(Relative, Text);
        if (!w) return {};
        dir = w->Common()->C_MainUseWorkDir;
        dirs = w->Common()->C_UseWorkDirs;
        if (!dirs.contains(dir)) dirs.prepend(dir);
        ClosingFixture::PassThePause(w);
        for (int i = 0; i < dirs.size(); ++i)
            CopyTree(dirs[i], PathInHome(QStringLiteral("left/%1").arg(i)));
    }
    for (int i = 0; i < dirs.size(); ++i) {
        const QString copy = PathInHome(QStringLiteral("left/%1").arg(i));
        QDir(dirs[i]).removeRecursively();
        CopyTree(copy, dirs[i]);
        QDir(copy).removeRecursively();
    }
    return dir;
}

QString WorkFolderOf(const QString& Name) {
    QString e, t, u;
    return GetWorkFileFolderName(Name, e, t, u);
}

} // namespace

TEST(WorkFilerRename, AnOpenDocumentComesBackUnderTheNewNameAtItsTabWithItsEditsAndCaret) {
    ClosingFixture f;
    TChildEditorForm* a = f.OpenFile(QStringLiteral("docs/a.txt"), "alpha\r\n");
    TChildEditorForm* b = f.OpenFile(QStringLiteral("docs/b.txt"), "bravo line\r\nsecond\r\n");
    TChildEditorForm* c = f.OpenFile(QStringLiteral("docs/c.txt"), "charlie\r\n");
    ASSERT_TRUE(a && b && c);
    const QString oldName = b->ChildName, newName = PathInHome(QStringLiteral("docs/renamed.txt"));
    f.main.ActivateFile(1);
    ClosingFixture::Settle();
    ASSERT_EQ(f.main.ActiveChildForm(), b);
    // Unsaved text, the caret after it, then read-only.
    QTest::keyClick(PaneOf(b), Qt::Key_End);
    ClosingFixture::Type(b, QStringLiteral("EDIT"));
    const int64_t caret = b->Common()->C_CurCharIndex;
    ASSERT_EQ(caret, 14);
    const QString text = DocText(b);
    b->Common()->C_ReadOnly = b->Common()->C_IsReadOnly = true;
    const QString workDir = b->Common()->C_MainUseWorkDir;
    RenamePanel p(f);
    p.panel.SetCell(p.panel.GetWorkFileListIndex(oldName), TWorkFilerForm::kReadOnlyCol, QStringLiteral("×"));
    p.panel.SetCell(p.panel.GetWorkFileListIndex(oldName), TWorkFilerForm::kFileSetColumn,
                    QStringLiteral("FS"));
    const QString number = p.panel.Cell(p.panel.GetWorkFileListIndex(oldName), TWorkFilerForm::kNoCol);
    p.Select(oldName);
    f.main.Names = {newName};
    f.responder.Shown.clear();
    p.Key(Qt::Key_N);
    ClosingFixture::Settle();

    EXPECT_EQ(f.main.NamingAsked, QStringList{oldName});
    EXPECT_TRUE(f.responder.Shown.empty()) << f.responder.LastText().toStdString();
    // The document: same tab, same text, same caret, still read-only, restored from the same work folder.
    ASSERT_EQ(f.Order(),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("renamed.txt"), QStringLiteral("c.txt")}));
    TChildEditorForm* r = f.main.GetChildFormFrom(newName);
    ASSERT_TRUE(r);
    EXPECT_EQ(f.main.ActiveChildForm(), r);
    EXPECT_TRUE(r->Restored());
    EXPECT_EQ(DocText(r), text);
    EXPECT_EQ(r->Common()->C_CurCharIndex, caret);
    EXPECT_TRUE(r->Common()->C_IsReadOnly);
    EXPECT_EQ(r->Common()->C_MainUseWorkDir, workDir);
    EXPECT_FALSE(f.main.GetChildFormFrom(oldName));
    EXPECT_EQ(f.main.FileNameTabControl->count(), 3);
    // Neither real file was written.
    EXPECT_EQ(ReadFile(oldName), "bravo line\r\nsecond\r\n");
    EXPECT_FALSE(QFileInfo::exists(newName));
    // The records, the panel's row (number kept, active, this instance's, file-set mark gone) and the
    // window list's row.
    EXPECT_EQ(RecordOf(workDir, QStringLiteral("FileName")), newName);
    EXPECT_EQ(WorkFolderOf(newName), workDir);
    EXPECT_TRUE(WorkFolderOf(oldName).isEmpty());
    const int32_t row = p.panel.GetWorkFileListIndex(newName);
    ASSERT_GE(row, 0);
    EXPECT_EQ(p.panel.GetWorkFileListIndex(oldName), -1);
    EXPECT_EQ(p.panel.ItemIndex, row);
    EXPECT_EQ(p.panel.Cell(row, TWorkFilerForm::kNoCol), number);
    EXPECT_EQ(p.panel.Cell(row, TWorkFilerForm::kOpenColumn), QStringLiteral("●"));
    EXPECT_EQ(p.panel.Cell(row, TWorkFilerForm::kAppColumn), QString::number(MirezaDatas().AppNumber));
    EXPECT_TRUE(p.panel.Cell(row, TWorkFilerForm::kFileSetColumn).isEmpty());
    TWindowsListForm* list = WindowsListDatas().WindowsListForm;
    ASSERT_TRUE(list);
    const int32_t listRow = list->GetWindowsListIndex(newName);
    ASSERT_GE(listRow, 0);
    EXPECT_EQ(list->GetWindowsListIndex(oldName), -1);
    EXPECT_EQ(list->Cell(listRow, TWindowsListForm::wfActive), QStringLiteral("●"));
    EXPECT_EQ(list->Cell(listRow, TWindowsListForm::wfTab), QStringLiteral("2"));
    EXPECT_FALSE(ShellDatas().FileRenaming);
    EXPECT_EQ(ShellDatas().Close_Open_TabIndex, -1);
    EXPECT_EQ(ShellDatas().Close_Open_WorkFileIndex, -1);
    EXPECT_EQ(ChildEditorDatas().OpenReadOnlyType, 0);
    EXPECT_EQ(p.panel.From_WF_Type, 0);
}

TEST(WorkFilerRename, AClosedWorkFileGetsItsNewNameOrStaysAsItWas) {
    struct Case {
        const char* what;
        bool nameHasWorkFiles; // the new name already has work files
        bool pluralMissing;    // the entry has a second folder, which is gone
        bool renamed;
        const char* message; // part of the one message shown; empty: none
    };
    const Case cases[] = {
        {"closed", false, false, true, ""},
        {"a name that has work files", true, false, false, "は既にベルダファイルが存在します。"},
        {"a folder of the plural entry missing", false, true, false, "名前を変更できませんでした。"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString oldName = PathInHome(QStringLiteral("docs/old.txt"));
        const QString newName = PathInHome(QStringLiteral("docs/new.txt"));
        const QString second = PathInHome(QStringLiteral("second/"));
        const QString entry = k.pluralMissing
                                  ? PathInHome(QStringLiteral("work1/")) + QStringLiteral("<+>") + second
                                  : PathInHome(QStringLiteral("work1/"));
        if (k.pluralMissing) QDir().mkpath(second);
        const QString workDir = LeaveWorkFile(QStringLiteral("docs/old.txt"), "old\r\n", entry);
        const QString otherDir =
            k.nameHasWorkFiles ? LeaveWorkFile(QStringLiteral("docs/new.txt"), "new\r\n", entry) : QString();
        ASSERT_FALSE(workDir.isEmpty());
        const QByteArray workFiles = ReadFile(workDir + QStringLiteral("ListInfo.wrk"));

        ClosingFixture f;
        UseEntry(entry);
        RenamePanel p(f);
        ASSERT_GE(p.panel.GetWorkFileListIndex(oldName), 0);
        // The second folder goes after the list was built.
        if (k.pluralMissing) QDir(second).removeRecursively();
        p.Select(oldName);
        f.main.Names = {newName};
        f.responder.Shown.clear();
        p.Key(Qt::Key_N);
        ClosingFixture::Settle();

        EXPECT_TRUE(f.main.ChildForms().isEmpty());
        EXPECT_EQ(ReadFile(oldName), "old\r\n");
        EXPECT_FALSE(QFileInfo::exists(newName) && ReadFile(newName) != "new\r\n");
        EXPECT_EQ(ReadFile(workDir + QStringLiteral("ListInfo.wrk")), workFiles);
        if (*k.message) {
            ASSERT_EQ(f.responder.Shown.size(), 1u) << f.responder.Shown.front().Text.toStdString();
            EXPECT_TRUE(f.responder.LastText().contains(QString::fromUtf8(k.message)))
                << f.responder.LastText().toStdString();
        } else {
            EXPECT_TRUE(f.responder.Shown.empty()) << f.responder.LastText().toStdString();
        }
        const QString now = k.renamed ? newName : oldName;
        EXPECT_EQ(RecordOf(workDir, QStringLiteral("FileName")), now);
        if (!k.pluralMissing) {
            EXPECT_EQ(WorkFolderOf(now), workDir);
        }
        EXPECT_GE(p.panel.GetWorkFileListIndex(now), 0);
        if (k.renamed) {
            EXPECT_TRUE(TM_MemIniFile(workDir + QStringLiteral("FileInfo.dat"))
                            .ReadBool(QStringLiteral("DataInfo"), QStringLiteral("FileNamed"), false));
            EXPECT_EQ(p.panel.GetWorkFileListIndex(oldName), -1);
        }
        if (k.nameHasWorkFiles) {
            EXPECT_EQ(WorkFolderOf(newName), otherDir);
        }
        EXPECT_FALSE(ShellDatas().FileRenaming);
        EXPECT_EQ(p.panel.From_WF_Type, 0);
        QDir(PathInHome(QStringLiteral("work1"))).removeRecursively();
        QDir(PathInHome(QStringLiteral("docs"))).removeRecursively();
    }
}
