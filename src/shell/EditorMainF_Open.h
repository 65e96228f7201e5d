// Opening documents in the main window: the one open routine every path ends in (OpenFile), the
// decision taken with the other instances first, new empty documents, the command line saved at the
// start, files dropped on the main window and the drop loop, the open dialogs and the re-reading of
// another part of a file.
// Invariant: the creation values an open sets (OpenReadOnlyType, OpenEmptyFileType, the partial-open
// values, DoCloseBeforeOpenType) are back at their resting values when the open returns.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>

#include "foundation/M_Types.h"
#include "foundation/Mireza_Types.h"

// The words of a saved command line, program first (quotes removed, empty "" pairs skipped).
QStringList CommandLineWords(const QString& Text);
// Whether Ext (with or without its ".") is on the common options' list of extensions not to open by
// drop; file-name comparison.
bool IsNoDropFileExt(const QString& Ext);
// The file's encoding when a drop or the command line may open it; 0 for a missing, unreadable or
// binary file and for an extension on the no-drop list (while that option is on).
TCharacterCodeType MayOpenFileName(const QString& AFileName);
// The file names of dropped addresses: local files only, in the drop's order, not shortened.
QStringList DroppedFileNames(const QList<QUrl>& Urls);
// Begins judging the encoding of the one file the command line names on a worker thread, as soon as the
// program starts.
void BeginParamFileEarlyLoad();
// Lets that worker read the file into the "Load" folder of InstanceDir, this instance's folder, while the
// program starts, for its document to take when it opens it.
void StartParamFileEarlyLoad(const QString& InstanceDir);
