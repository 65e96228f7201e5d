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

// Opens the property dialog of Path and remembers it (nothing when Path does not exist).
void ShowFileProperty(const QString& Path, QWidget* Owner);
