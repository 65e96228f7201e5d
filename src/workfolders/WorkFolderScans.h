// The walk over the work-file folders of the individual work folders, the test that makes a work-file
// folder a listed work file, and the bookmark scan over every work file.
// Invariant: the walk never enters a link; an entry whose folders do not all exist (or one of which is
// relative) gives no candidate. Names and entries compare exactly, as the file system does.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/Mireza_Types.h"

// The oldest version whose work files the program still lists.
inline constexpr char16_t kOldestWorkFileVersion[] = u"32.04.00.17";

// One work-file folder found by the walk.
struct TWorkFolderCandidate {
    QString Entry;       // the individual work folder entry it was found under
    QStringList Folders; // the entry's folders, each with "/"
    QString Name;        // the sub-folder's name
    QString Dir;         // main folder + name + "/"
};

// Walks the entries of WorkDirList in list order and the sub-folders of each entry's main folder in
// the file system's order; calls Visit for each sub-folder that is no link. Entries with a missing or
// relative folder are skipped.
void WalkWorkFolders(const QStringList& WorkDirList,
                     const std::function<void(const TWorkFolderCandidate&)>& Visit);
// The folders of an entry (each with "/"); empty when one of them is missing or relative.
QStringList WorkEntryFolders(const QString& Entry);
// Whether Dir's "FileInfo.dat" opens for reading (and is no link).
bool CanOpenFileInfo(const QString& Dir);

// What the list build reads of a candidate and what it decides.
struct TWorkFolderJudgement {
    QString FileName, Version, IndWorkDirName, IndWorkDirStr;
    bool Valid = false;  // FileName, IndWorkDirName and IndWorkDirStr are all given
    bool Listed = false; // valid and the entry, version and extra folders agree
};
// Judges a candidate: reads "FileInfo.dat" (a missing "Version" is this program's) and, for a plural
// entry, the extra folders' "SubWorkDirInfo.dat". Raises when "FileInfo.dat" exists but cannot be read.
TWorkFolderJudgement JudgeWorkFolder(const TWorkFolderCandidate& Candidate);
// Whether the version text is not below the oldest listed one (texts compared as texts).
bool IsListedVersion(const QString& Version);
// The number of work-file folders of AIndWorkDirName that belong to it, how many of them some instance
// has open (IsOpen decides) and the newest creation time of them (-1.0 when none).
int32_t CountWorkFileFolders(const QString& AIndWorkDirName,
                             const std::function<bool(const QString&)>& IsOpen, int32_t& OpenNumber,
                             TDateTime& AFolderCreateTime);

// The header and records of a "BookMark.wrk".
struct TBookMarkFile {
    QString Version;
    int32_t Count = 0;
    int64_t LastCharIndex = 0, LastLine = 0, LastReturnCharY = 0;
    std::vector<TBookMarkInfo> Records; // ID, name, access count and the two times
};
// Reads FileName; a header or record cut short, or a count or length beyond the file's size, raises
// EFileError (the records read before stay in File).
void ReadBookMarkFile(const QString& FileName, TBookMarkFile& File);

// The bookmark scan: for every work file of WorkDirList, the rows of its bookmarks. An open document
// of this instance (OpenRows gives its rows and true) is taken from memory; the others from their
// "BookMark.wrk". A damaged "FileInfo.dat" or "BookMark.wrk" is reported (Report gets the routine
// name, the damaged file, the document's file name as far as it was read, and the failure) and the
// scan goes on.
void ScanBookMarkInfos(
    const QStringList& WorkDirList,
    const std::function<bool(const QString& FileName, std::vector<TBookMarkInfo>& Rows)>& OpenRows,
    const std::function<void(const TBookMarkInfo&)>& Add,
    const std::function<void(const QString& Routine, const QString& DamagedFile, const QString& FileName,
                             const std::exception&)>& Report);

// Tells the user, once per run and folder, that the file DamagedFile of the work-file folder Dir is
// damaged (Problem says how; FileName is the document the folder holds, when known), so that a list
// rebuilt at every activation does not ask again and again. Returns whether it told.
// Source names the unit and routine ("Unit -> Routine") as an error report does.
bool TellDamagedWorkFile(const QString& Source, const QString& Dir, const QString& DamagedFile,
                         const QString& FileName, const QString& Problem);

// The bookmark scan over the options holder's work folders into the bookmark window's list; nothing
// without the window. Failures are reported under "CommonOptionF" and the scan's routine names.
void LoadWorkFileBookMarks();
