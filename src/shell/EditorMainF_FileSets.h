// File sets and the documents open at the last exit: two lists of document names in the lasting
// registry ("OpenFileSet" and "Files_Finish" under DataPath), written in window order and opened
// again from the documents' work files. The routines are methods of TEditorMainForm (EditorMainF.h).
// Invariant: a list is written whole (its key deleted first) and numbered densely from "0"; only
// named documents with an editor control enter it.
#pragma once

#include <QString>
#include <QStringList>

// The key of the file set and of the documents open at the last exit, below DataPath.
inline constexpr const char* kFileSetKey = "OpenFileSet";
inline constexpr const char* kFilesFinishKey = "Files_Finish";

// Writes the list KeyName (ActiveFile, "0".., Count) from Names; the key is replaced whole.
void WriteFileList(const QString& KeyName, const QString& ActiveFile, const QStringList& Names);
// Reads the list KeyName: its names in order (empty entries kept as empty) and ActiveFile; false when
// the key is missing or Count is missing or 0.
bool ReadFileList(const QString& KeyName, QStringList& Names, QString& ActiveFile);
// The names of Names that can open again: not empty, with work files, and open in no instance.
QStringList ReopenableFiles(const QStringList& Names);
