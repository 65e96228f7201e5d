// The program's own entries of its work folders: what a document work folder may hold, and the
// folders no delete may ever remove.
// Invariant: nothing here follows a symbolic link or removes the root, the home folder or a mount
// point; only the program's own entries are deleted.
#pragma once

#include <QString>

// Whether Dir must never be deleted whatever it holds: the root, the home folder, a mount point.
bool IsProtectedFolder(const QString& Dir);
// Whether Name is of the form the program gives work-file folders: the base-36 digits (lower case) of
// a yyMMddHHmmsszzz time stamp.
bool IsWorkFileFolderStamp(const QString& Name);
// Whether everything in the work-file folder Dir is the program's own: its *.wrk, *.dat and *.zip
// files, Dir<k> folders of Str<N> files and an "IndividualFSLDir" folder of work files; no link.
bool IsAllOwnWorkFolder(const QString& Dir);
// Deletes the program's own entries of a document work folder (its *.wrk, *.dat and *.zip files, the
// Str<N> files of its Dir<k> folders and the work files of its "IndividualFSLDir"), then every folder
// emptied by that. Other entries stay; a symbolic link is never followed; the root, the home folder
// and mount points are never deleted.
void DeleteOwnWorkFolder(const QString& Dir);
