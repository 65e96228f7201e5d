/*
 * Drives GetFolder through the dialogs that GetFolderType selects, once accepted and once
 * cancelled. GetFolder blocks while its dialog is open, so the actions are registered with
 * whenShown before the call. An accepted dialog replaces the folder passed in, and a cancelled one
 * leaves it unchanged.
 */
#include "Mireza_FolderPicks.h"

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "foundation/CommonOptionDatas.h"
#include "tools/FolderF.h"
#include "tools/M_FolderEx.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Sets the picker type for one scope. The destructor puts back 0, not the earlier value, so these
// objects should not be nested.
struct PickerType {
    explicit PickerType(uint8_t t) { CommonOptionDatas().GetFolderType = t; }
    ~PickerType() { CommonOptionDatas().GetFolderType = 0; }
};
}  // namespace

TEST(FolderPicks, PlatformDialogsChooseOrKeepTheFolder) {
    QTemporaryDir dir;
    const QString chosen = QDir(dir.path()).absoluteFilePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    // Type 1 leads to the file dialog; 0 and 7 both lead to the folder tree.
    for (uint8_t type : {uint8_t(0), uint8_t(1), uint8_t(7)}) {
        PickerType picker(type);
        // Copied while the dialog is open, since the title is checked only after GetFolder has
        // returned.
        QString title;
        // The pick-folders mode of the platform's file dialog, else the program's own folder tree.
        if (type == 1) {
            whenShown<QFileDialog>([&](QFileDialog* f) {
                title = f->windowTitle();
                f->setDirectory(chosen);
                // accept is protected in QFileDialog but public in QDialog, hence the call through
                // the base class.
                static_cast<QDialog*>(f)->accept();
            });
        } else {
            whenShown<TFolderExDialog>([&](TFolderExDialog* f) {
                title = f->windowTitle();
                EXPECT_EQ(f->CommentLabel->text(), QStringLiteral("保存先"));
                f->SetSelection(chosen);
                f->OkBtn->click();
            });
        }
        QString folder = dir.path();
        EXPECT_TRUE(GetFolder(folder, QStringLiteral("保存先"), QString(), nullptr)) << int(type);
        EXPECT_EQ(QDir(folder).canonicalPath(), QDir(chosen).canonicalPath()) << int(type);
        EXPECT_EQ(title, type == 1 ? QStringLiteral("フォルダーの参照：保存先") : QStringLiteral("フォルダーの参照"));

        if (type == 1)
            whenShown<QFileDialog>([](QFileDialog* f) { f->reject(); });
        else
            whenShown<TFolderExDialog>([](TFolderExDialog* f) { f->CancelBtn->click(); });
        folder = dir.path();
        EXPECT_FALSE(GetFolder(folder, QStringLiteral("保存先"), QString(), nullptr)) << int(type);
        EXPECT_EQ(folder, dir.path());
    }
}

TEST(FolderPicks, FolderWindowRefusesAMissingFolder) {
    PickerType picker(2);
    QTemporaryDir dir;
    ScriptedResponder responder;
    whenShown<TFolderForm>([&](TFolderForm* f) {
        EXPECT_EQ(f->FolderNameComboBox->currentText(), dir.path());
        f->FolderNameComboBox->setEditText(dir.filePath(QStringLiteral("none")));
        f->OKBtn->click();
        // The refused folder keeps the window open, so the same window can then be given one that
        // exists.
        EXPECT_TRUE(f->isVisible());
        f->FolderNameComboBox->setEditText(QDir::rootPath());
        f->OKBtn->click();
    });
    QString folder = dir.path();
    EXPECT_TRUE(GetFolder(folder, QStringLiteral("作業"), QStringLiteral("Test"), nullptr));
    EXPECT_EQ(folder, QDir::rootPath());
    // The single message belongs to the missing folder; accepting the root adds none.
    EXPECT_EQ(responder.Shown.size(), 1u);

    whenShown<TFolderForm>([](TFolderForm* f) { f->CancelBtn->click(); });
    folder = dir.path();
    EXPECT_FALSE(GetFolder(folder, QStringLiteral("作業"), QString(), nullptr));
    EXPECT_EQ(folder, dir.path());
}
