// Closing a document window (methods of TChildEditorForm declared in ChildEditorF.h) and what a
// close changes in the tool windows' rows of the document.
// Invariant: a closed document's rows show it open in no instance; tab and row numbers stay dense.
#pragma once

#include <QString>

struct TWorkFilerForm;
struct TRecentFilesForm;

// The work-file panel's row of AFileName after its window closed at CloseTime: no instance, open
// mark or tab, the closing time set; the row goes when DeleteRow. Later tabs and rows move up by one.
void CloseWorkFileRow(TWorkFilerForm& Panel, const QString& AFileName, double CloseTime, bool DeleteRow);
// The recent-files rows of AFileName no longer name an instance.
void CloseRecentFileRows(TRecentFilesForm& Recent, const QString& AFileName);
