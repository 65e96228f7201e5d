// The instance folder (one per running instance, named after its application window handle, with the
// marker "IsAppDataDir.txt") and the document work folders inside the configured work folders: the
// sweeps at start and end, finding a document's work folder by its file name, recording the name.
// Invariant: a sweep deletes only the program's own entries, never follows a symbolic link, and never
// touches the folder of an instance that still runs, a work folder changed in the last 10 minutes or
// one holding edits that are not in their file.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "foundation/OwnWorkFolders.h"

class QWidget;

// A work folder changed less than this many seconds ago may still be being created: the sweep spares it.
inline constexpr int64_t kCleanWorkDirGraceSecs = 10 * 60;

// Empties (its files only) or creates the instance folder AppInstanceDir and writes its marker
// ("1" as UTF-16LE, no byte-order mark). Raises EFileError when the marker cannot be written.
void MakeAppDataDir_Work();
// Deletes every instance folder of the application data folder (digits and commas, with the marker)
// whose instance no longer runs; folders without the marker and those of running instances stay.
void CleanAppDataDirs();
// Deletes the temporary files that interrupted saves of ended instances recorded in their folders.
void RemoveSaveTemporariesOfEndedInstances();
// Takes the mark of an instance's folder off Dir: left by an ended instance whose handle this one now
// has, it would let another instance clear the folder before this one listens on that handle.
void RemoveAppDataDirMarker(const QString& Dir);
// Deletes the work folders of the entries of WorkDirList that MaySweepWorkFolder allows (in every
// folder of the entry). An entry with a missing or relative folder is left alone.
void CleanWorkDir(const QStringList& WorkDirList, const QDateTime& Now = QDateTime::currentDateTimeUtc());
// Whether the work-file folder Dir (absolute, with or without "/") may be swept as an orphan: its name
// is a work-file folder's time stamp, it is no link, it holds neither "FileInfo.dat" nor
// "SubWorkDirInfo.dat" (not even unreadable ones), nothing in it changed after Now minus the grace
// time, and everything in it is the program's own (IsAllOwnWorkFolder).
bool MaySweepWorkFolder(const QString& Dir, const QDateTime& Now = QDateTime::currentDateTimeUtc());
// CleanWorkDir over the options holder's FWorkDirList (nothing without the holder).
void CleanWorkDir();

// The work folder path(s) of FileName: the first folder + the sub-folder + "/", then "<+>" + each further
// folder + the sub-folder + "/"; empty when no work folder of WorkDirList claims the file. The outs give
// the entry, its string and the sub-folder's name (all empty when none).
QString GetWorkFileFolderName(const QStringList& WorkDirList, const QString& AFileName,
                              QString& AIndWorkDirName, QString& AIndWorkDirStr, QString& AUseWorkDir);
// Whether a work folder of WorkDirList claims AFileName.
bool ExistsWorkFile(const QStringList& WorkDirList, const QString& AFileName);
// The work folder for a document window being created: AIndWorkDirs := the claiming entry's folders
// (each with "/"), AUseWorkDir := the sub-folder's name (both empty when none claims it); AIndex := 1.
void SetWorkDir(const QStringList& WorkDirList, QStringList& AIndWorkDirs, QString& AUseWorkDir,
                const QString& AFileName, int32_t& AIndex);
// Records FileName, IndWorkDirName and IndWorkDirStr in the work folder's "FileInfo.dat" (first folder)
// and "SubWorkDirInfo.dat" (further folders); nothing unless all four are given and all folders exist.
// A failure raises with "EditorMainF -> SaveFileNameToWorkDir" + CR LF in front of its message.
void SaveFileNameToWorkDir(const QString& AFileName, const QString& AIndWorkDirName,
                           const QString& AIndWorkDirStr, const QString& AUseWorkDir);

// The same four over the options holder's FWorkDirList (nothing found without the holder).
QString GetWorkFileFolderName(const QString& AFileName, QString& AIndWorkDirName, QString& AIndWorkDirStr,
                              QString& AUseWorkDir);
bool ExistsWorkFile(const QString& AFileName);
void SetWorkDir(QStringList& AIndWorkDirs, QString& AUseWorkDir, const QString& AFileName, int32_t& AIndex);

// The documents (by name, in the order of WorkDirList) whose work folders an instance left with edits
// their files do not hold, their windows never closed (the instance ended first), and that no running
// instance has open.
QStringList LeftChangedDocuments(const QStringList& WorkDirList);
// The same over the options holder's FWorkDirList (none without the holder).
QStringList LeftChangedDocuments();

// Whether some running instance has AFileName open.
bool IsOpening(const QString& AFileName);
// Whether this instance has AFileName open.
bool IsOpeningByThisApp(const QString& AFileName);
// 1 when some instance has the file open, else 2 when work files of that name exist, else 0; no message.
uint8_t GetUsingTypeA(const QString& AFileName, QWidget* AControl);
// As GetUsingTypeA, telling the user (centred on AControl) that the name is in use.
uint8_t GetUsingTypeB(const QString& AFileName, QWidget* AControl);
