// Pure helpers on file and folder names: pieces of a name, numbered names, parent folders, the
// two-line display form of messages, shortened display names, link resolution and special folders.
// Invariant: paths are this platform's ("/" separators, exact comparison); only GetUpperDir,
// GetWindowFolderPath and link resolution look at the file system.
#pragma once

#include "M_Types.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

// What a link points to.
struct TLinkFileInfo {
    QString Filename;
    QString WorkDir;
    QString Arguments;
    uint16_t Hotkey = 0;
    int32_t ShowCmd = 0;
};

// Special folders by their classic numbers.
enum : int {
    CSIDL_DESKTOP = 0x0000,
    CSIDL_PERSONAL = 0x0005,
    CSIDL_APPDATA = 0x001A,
    CSIDL_WINDOWS = 0x0024,
    CSIDL_PROFILE = 0x0028,
};

// The program file's full path.
QString GetExecFileName();
// The text after the last "." anywhere in Name; empty when there is none or Name ends with it.
QString GetFileNameExt(QStringView Name);
// The extension of the file-name part; with its dot when WithDot; CaseMode 1 lower, 2 upper case.
QString ExtractFileNameExt(QStringView Name, bool WithDot, uint8_t CaseMode = 0);
// Name without the extension of its file-name part.
QString RemoveFileExt(QStringView Name);
// Name without its extension (as RemoveFileExt).
QString DeleteFileNameExt(QStringView Name);
// The folder of FileName with a trailing "/", CR LF, the file-name part; only the name without folder.
QString GetMsg_Dir_FileName(QStringView FileName);
// False when the file-name part holds any of * / < > ? \ |.
bool IsRightFileName(QStringView Name);
// Every "@" replaced by "*".
QString GetChangeFileName(QStringView Name);
// Every "*" replaced by "@".
QString GetOriginalFileName(QStringView Name);
// The digits of a name (without extension) ending in "#" and digits; -1 otherwise.
int32_t GetFileNameNumber(QStringView Name);
// The folder above Dir; the root "/" is its own parent; empty for a single relative name.
QString GetParentDir(QStringView Dir);
// The last component of Dir (a trailing "/" kept); "/" for the root; empty for a relative name.
QString GetLastDirName(QStringView Dir);
// Dir when it exists, else the nearest existing folder above it; empty when there is none.
QString GetUpperDir(const QString& Dir);
// Fills List with the components of Dir; an absolute path starts with the root "/".
void DivideFolderName(QStringList& List, QStringView Dir);
// The path of a special folder; empty for an unknown one.
void GetWindowFolderPath(int CSIDL, QString& Path);
// The first character of the system folder: "/" on this platform.
QChar GetWindowsDrive();
// What FileName points to: the target of a symbolic link, else FileName itself.
void GetInfofromLinkFile(const QString& FileName, TLinkFileInfo& Info);
// The target of a symbolic link, any other name unchanged.
void FileName_CheckLink(const QString& FileName, QString& Target);
// A local path from a "file:" address.
QString URLToPath(QStringView URL);
// Name cut in the middle with ".." when it is longer than MaxLen.
QString ShortenName(QStringView Name, int32_t MaxLen);

// The display name of a document built from the parts in Names (caption, tab and list forms).
void GetShortenFileName(const QString& FileName, TWindowNames Names, int32_t Number,
                        int32_t ShortFolderNameLen, int32_t ShortFileNameLen, const QString& NumberForwardStr,
                        const QString& NumberBackwardStr, const QString& ReadOnlyForwardStr,
                        const QString& ReadOnlyBackwardStr, QString& Result);
