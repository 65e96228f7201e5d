// Answers for the system file dialogs and the folder choice that the open and save dialogs show, and
// readers of what they remember (their stored folder and filter, the folder history).
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "../shell/ModalTestUtil.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "shell/Regis_Dlgs.h"
#include "tools/Expl_OpenDirF.h"

// What the system dialog showed when it came up.
struct TFileDialogSeen {
    QString Folder;     // its starting folder
    QString NameText;   // the text of its name field
    QString NameFilter; // the filter entry chosen
};

// The next file dialog named DialogName records what it showed and picks File, or is cancelled when
// File is empty.
inline ModalScript::Step FileDialogStep(const char* DialogName, const QString& File,
                                        QString* Folder = nullptr, TFileDialogSeen* Seen = nullptr) {
    return {QLatin1String(DialogName), [File, Folder, Seen](QWidget* w) {
                auto* dlg = qobject_cast<QFileDialog*>(w);
                ASSERT_TRUE(dlg);
                if (Folder) *Folder = dlg->directory().absolutePath();
                if (Seen) {
                    Seen->Folder = dlg->directory().absolutePath();
                    if (auto* box = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                        Seen->NameText = box->text();
                    Seen->NameFilter = dlg->selectedNameFilter();
                }
                AnswerFileDialog(dlg, File);
            }};
}

// The choice of the folder to open files from, which shows next, takes Folder from the folders
// files were opened from.
inline void PickFolderNext(const QString& Folder) {
    RegisWrite_HistoryDir(Folder);
    whenShown<TExpl_OpenDirForm>([Folder](TExpl_OpenDirForm* dlg) {
        const std::vector<TFolderListRow> rows = dlg->Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (QDir(rows[i].Dir).canonicalPath() == QDir(Folder).canonicalPath())
                dlg->Expl_DirListView->ItemIndex_Power(int(i));
        QTimer::singleShot(0, dlg->ExplorerBtn, &QPushButton::click);
    });
}

// The folders of the folder history, in their order, without the trailing "/".
inline QStringList HistoryDirs() {
    QStringList dirs;
    TRegistry* reg = AppRegistry();
    if (!reg ||
        !reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("Explorer_History\\Items\\"), false))
        return dirs;
    const int32_t count =
        reg->ValueExists(QStringLiteral("Count")) ? reg->ReadInteger(QStringLiteral("Count")) : 0;
    for (int32_t i = 1; i <= count; ++i)
        if (reg->ValueExists(QString::number(i)))
            dirs.append(QDir(reg->ReadString(QString::number(i))).absolutePath());
    return dirs;
}

// The folder, extension, filter description and index a system dialog remembers under Name.
struct TDialogMemory {
    QString Dir, Ext, Filter;
    int32_t Index = 0;
};
inline TDialogMemory DialogMemory(const QString& Name) {
    TDialogMemory m;
    ReadReg_Dialog(Name, m.Dir, m.Ext, m.Filter, m.Index);
    return m;
}
