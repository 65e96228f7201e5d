// The program-wide folder prompt: one of three pickers, as the common option GetFolderType says
// (0 the folder-browse dialog, 1 the two-pane dialog, 2 the program's folder window).
// Invariant: the caller's folder changes only when the user confirmed a folder.
#pragma once

#include <QString>

class QWidget;

// Lets the user choose a folder starting at Dir with the picker GetFolderType names; true and
// Dir := the folder when one was chosen. RegPath is where the folder window keeps its settings.
bool GetFolder(QString& Dir, const QString& Comment, const QString& RegPath, QWidget* Owner);
// The folder-browse dialog, centred on Owner, with Comment above the folders.
bool GetFolderA(QString& Dir, const QString& Comment, QWidget* Owner);
// The two-pane dialog captioned "フォルダーの参照：" + Comment.
bool GetFolderB(QString& Dir, const QString& Comment, QWidget* Owner);
// The program's folder window.
bool GetFolderC(QString& Dir, const QString& Comment, const QString& RegPath, QWidget* Owner);
