// The system open and save dialogs behind "参 照" of the open, save-as and selection-save dialogs:
// where they start (the remembered folder, the folder the user picks from the open folders, the data
// folder), the name and filter they show, and what they remember and add to the folder history.
#include "fileio/File_OpenF.h"
#include "fileio/File_SaveF.h"
#include "fileio/File_SaveSelAddF.h"

#include "../documents/DocumentWindowFixture.h"
#include "FileDialogSteps.h"
#include "TestSupport.h"
#include "foundation/CommonOptionDatas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString Canonical(const QString& Dir) {
    return QDir(Dir).canonicalPath();
}

// A small file at Name in the test's home.
QString FileAt(const QString& Name) {
    const QString path = PathInHome(Name);
    WriteFile(path, "a,b\r\n");
    return path;
}

bool InHistory(const QString& File) {
    for (const QString& d : HistoryDirs())
        if (Canonical(d) == Canonical(QFileInfo(File).absolutePath())) return true;
    return false;
}

// "参 照" of Dialog answered with File; what the system dialog showed.
TFileDialogSeen Refer(QPushButton* Button, const char* DialogName, const QString& File) {
    TFileDialogSeen seen;
    ModalScript script({FileDialogStep(DialogName, File, nullptr, &seen)});
    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_TRUE(script.Done()) << DialogName;
    return seen;
}

} // namespace

TEST(OpenDialogRefer, RemembersFolderAndExtensionPerKindAndStartsThereNextTime) {
    DocumentWindowFixture fx;
    CommonOptionDatas().OpenFileTypeFilter =
        QStringLiteral("テキスト (*.txt)|*.txt|CSV (*.csv)|*.csv|すべてのファイル (*.*)|*.*");
    const QString csv = FileAt(QStringLiteral("refer/b/list.csv"));
    {
        TFile_OpenForm f(&fx.main);
        f.OpenFileType = ftPlane;
        f.show();
        const TFileDialogSeen first = Refer(f.ReferBtn, "OpenDialog", csv);
        // Nothing remembered yet: the data folder, and the name field asks for text files.
        EXPECT_EQ(Canonical(first.Folder), Canonical(GetAppDataDir()));
        EXPECT_EQ(first.NameText, QStringLiteral("*.txt"));
        EXPECT_EQ(f.FileNameComboBox->currentText(), csv);
        f.close();
    }
    const TDialogMemory plane = DialogMemory(QStringLiteral("OpenFile_Plane\\"));
    EXPECT_EQ(Canonical(plane.Dir), Canonical(QFileInfo(csv).absolutePath()));
    EXPECT_EQ(plane.Ext, QStringLiteral(".csv"));
    EXPECT_TRUE(InHistory(csv));
    // A result list keeps its own memory, untouched by a plain file.
    EXPECT_TRUE(DialogMemory(QStringLiteral("OpenFile_DiskSearch\\")).Dir.isEmpty());

    // The next dialog, opened afresh, starts where that file was, with its extension and filter.
    TFile_OpenForm g(&fx.main);
    g.OpenFileType = ftPlane;
    g.show();
    const TFileDialogSeen again = Refer(g.ReferBtn, "OpenDialog", QString());
    EXPECT_EQ(Canonical(again.Folder), Canonical(QFileInfo(csv).absolutePath()));
    EXPECT_EQ(again.NameText, QStringLiteral("*.csv"));
    EXPECT_TRUE(again.NameFilter.contains(QStringLiteral("*.csv"))) << again.NameFilter.toStdString();
    EXPECT_TRUE(g.FileNameComboBox->currentText().isEmpty()) << "a cancelled dialog changes nothing";

    // A result list starts from its own memory, not from the plain files'.
    g.OpenFileType = ftDiskSearch;
    const TFileDialogSeen list = Refer(g.ReferBtn, "OpenDialog", QString());
    EXPECT_EQ(Canonical(list.Folder), Canonical(GetAppDataDir()));
    g.close();
}

TEST(OpenDialogRefer, FolderChoiceAndSameFolderDecideWhereItStarts) {
    DocumentWindowFixture fx;
    const QString named = FileAt(QStringLiteral("refer/named/a.txt"));
    const QString picked = FileAt(QStringLiteral("refer/picked/b.txt"));
    TFile_OpenForm f(&fx.main);
    f.OpenFileType = ftPlane;
    f.show();
    // "フォルダ指定く": the folder picked from the open folders.
    f.RefFolderCheck->setChecked(true);
    PickFolderNext(QFileInfo(picked).absolutePath());
    EXPECT_EQ(Canonical(Refer(f.ReferBtn, "OpenDialog", picked).Folder),
              Canonical(QFileInfo(picked).absolutePath()));
    EXPECT_EQ(f.FileNameComboBox->currentText(), picked);
    // "同じフォルダ" with a name wins over the folder choice, which is then not asked.
    f.FileNameComboBox->setEditText(named);
    f.SameDirCheck->setChecked(true);
    EXPECT_EQ(Canonical(Refer(f.ReferBtn, "OpenDialog", QString()).Folder),
              Canonical(QFileInfo(named).absolutePath()));
    f.close();
}

TEST(SaveAsRefer, FolderChoiceStartsTheDialogAndTheChosenFolderGoesIntoTheHistory) {
    DocumentWindowFixture fx;
    const QString picked = FileAt(QStringLiteral("save/picked/old.txt"));
    // Saved elsewhere than where the dialog started: that folder is what the history gains.
    const QString target = PathInHome(QStringLiteral("save/chosen/new.txt"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    TFile_SaveForm f(&fx.main);
    f.SaveFileType = ftPlane;
    f.show();
    f.RefFolderCheck->setChecked(true);
    PickFolderNext(QFileInfo(picked).absolutePath());
    const TFileDialogSeen seen = Refer(f.ReferBtn, "SaveDialog", target);
    EXPECT_EQ(Canonical(seen.Folder), Canonical(QFileInfo(picked).absolutePath()));
    EXPECT_EQ(f.FileNameComboBox->currentText(), target);
    EXPECT_EQ(Canonical(DialogMemory(QStringLiteral("SaveFileAs_Plane\\")).Dir),
              Canonical(QFileInfo(target).absolutePath()));
    EXPECT_TRUE(InHistory(target));
    f.close();
}

TEST(SelectionSaveRefer, OnlyAnExistingFileBringsItsFolderIntoTheHistory) {
    DocumentWindowFixture fx;
    const QString existing = FileAt(QStringLiteral("sel/old/kept.txt"));
    const QString fresh = PathInHome(QStringLiteral("sel/new/fresh.txt"));
    QDir().mkpath(QFileInfo(fresh).absolutePath());
    TFile_SaveSelAddForm f(&fx.main);
    f.show();
    // A file that does not exist yet: the name is taken, its folder not remembered as opened.
    f.RefFolderCheck->setChecked(false);
    Refer(f.ReferBtn, "SaveDialog", fresh);
    EXPECT_EQ(f.FileNameComboBox->currentText(), fresh);
    EXPECT_FALSE(InHistory(fresh));
    // An existing file: its folder goes into the history.
    Refer(f.ReferBtn, "SaveDialog", existing);
    EXPECT_TRUE(InHistory(existing));
    // "フォルダ指定く": the dialog starts in the folder the user picks.
    f.RefFolderCheck->setChecked(true);
    PickFolderNext(QFileInfo(existing).absolutePath());
    EXPECT_EQ(Canonical(Refer(f.ReferBtn, "SaveDialog", QString()).Folder),
              Canonical(QFileInfo(existing).absolutePath()));
    // F3 in the name box takes a typed existing name the same way.
    const QString typed = FileAt(QStringLiteral("sel/typed/t.txt"));
    f.FileNameComboBox->setEditText(typed);
    QTest::keyClick(f.FileNameComboBox->lineEdit(), Qt::Key_F3);
    EXPECT_TRUE(InHistory(typed));
    f.close();
}
