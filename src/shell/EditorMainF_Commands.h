// Which text the main window's commands act on (the file viewer's, the result list's or the active
// document's editor control) and the small states several command handlers share: the property
// dialog this instance opened and the instance items of the menus.
// Invariant: GetEditors answers the viewer first, then the result list, then the document.
#pragma once

#include <QPointer>
#include <QString>

class QWidget;

struct TCommandDatas {
    // A property dialog was opened for FilePropertyName (its last path component).
    bool FilePropertyDlgShowing = false;
    QString FilePropertyName;
    // The property dialog itself, while it is open.
    QPointer<QWidget> FilePropertyDlg;
};
TCommandDatas& CommandDatas();

// Opens the property dialog of the file Path and remembers it; tells the user when the file is missing.
void ShowFileProperty(const QString& Path, QWidget* Owner);
// Opens the property dialog of the folder ADir and remembers it; tells the user when it is missing.
void ShowFolderProperty(const QString& ADir, QWidget* Owner);
