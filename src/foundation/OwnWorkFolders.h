// The program's own entries of its work folders: what a document work folder may hold, and the
// folders no delete may ever remove.
// Invariant: nothing here follows a symbolic link or removes the root, the home folder or a mount
// point; only the program's own entries are deleted.
#pragma once

#include <QString>
#include <QStringList>

// The names the program gives what it writes into a document work folder. Writers take their names
// from here and the own-entry test below is made from the same names, so the two cannot drift apart.
namespace WorkFolderNames {
// Files directly in the work folder whose names do not end in one of kOwnSuffixes.
inline const QString FontColorSet = QStringLiteral("FontColorSet.scs");
inline const QString TempPasteStr = QStringLiteral("TempPasteStr.txt");
// Endings of the work files, the information files and the swap archives ("Option.wrk",
// "FileInfo.dat", "Str1.zip", ...).
inline const QStringList kOwnSuffixes = {QStringLiteral(".wrk"), QStringLiteral(".dat"), QStringLiteral(".zip")};
// Every file name of a work folder that kOwnSuffixes does not cover.
inline const QStringList kOwnFiles = {FontColorSet, TempPasteStr};
// The folder of the search-file lists of a replace over the document, and the files the list
// writer puts there besides work files.
inline const QString IndividualFSLDir = QStringLiteral("IndividualFSLDir");
inline const QString SearchFileList = QStringLiteral("SearchFileList.sfl");
inline const QString SearchFileInfo = QStringLiteral("SearchFileInfo.sfl");
inline const QStringList kFSLFiles = {SearchFileList, SearchFileInfo};
// The result list's files in the search-file-list folder besides work files.
inline const QString SearchFileLine = QStringLiteral("SearchFileLine.dat");
inline const QString DSL_Search_Data = QStringLiteral("DSL_Search_Data.dat");
// The folder and file of the repeated-line deletion.
inline const QString DRSLDir = QStringLiteral("DRSL");
inline const QString DRSLFile = QStringLiteral("DRSL.txt");
} // namespace WorkFolderNames

// Whether Name is one the program gives a file directly in a document work folder.
bool IsOwnWorkFolderFileName(const QString& Name);
// Whether Name is one the program gives a file of the folder-search result list in its search-file-list
// folder: the lists, their information, the result's work files.
bool IsOwnSearchFileFolderFileName(const QString& Name);

// Whether Dir must never be deleted whatever it holds: the root, the home folder, a mount point.
bool IsProtectedFolder(const QString& Dir);
// Whether Name is of the form the program gives work-file folders: the base-36 digits (lower case) of
// a yyMMddHHmmsszzz time stamp.
bool IsWorkFileFolderStamp(const QString& Name);
// Whether everything in the work-file folder Dir is the program's own: files IsOwnWorkFolderFileName
// accepts, Dir<k> folders of Str<N> files, an "IndividualFSLDir" folder of work and list files and a
// "DRSL" folder of its file; no link.
bool IsAllOwnWorkFolder(const QString& Dir);
// Deletes the program's own entries of a document work folder (the files IsOwnWorkFolderFileName
// accepts, the Str<N> files of its Dir<k> folders, the work and list files of its "IndividualFSLDir"
// and the file of its "DRSL" folder), then every folder emptied by that. Other entries stay; a symbolic link is never followed; the root, the home folder
// and mount points are never deleted.
void DeleteOwnWorkFolder(const QString& Dir);
