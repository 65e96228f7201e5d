// The Windows error codes the program's messages are chosen by, and the one table that maps a
// system errno to them. Invariant: every errno maps to exactly one code through WinErrorFromErrno;
// callers never compare errno values themselves.
#pragma once

#include <QString>

namespace plat {

enum : int {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_PATH_NOT_FOUND = 3,
    ERROR_TOO_MANY_OPEN_FILES = 4,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_NOT_ENOUGH_MEMORY = 8,
    ERROR_NOT_SAME_DEVICE = 17,
    ERROR_WRITE_PROTECT = 19,
    ERROR_NOT_READY = 21,
    ERROR_SHARING_VIOLATION = 32,
    ERROR_LOCK_VIOLATION = 33,
    ERROR_HANDLE_DISK_FULL = 39,
    ERROR_NOT_SUPPORTED = 50,
    ERROR_FILE_EXISTS = 80,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_DISK_FULL = 112,
    ERROR_NEGATIVE_SEEK = 131,
    ERROR_INVALID_NAME = 123,
    ERROR_DIR_NOT_EMPTY = 145,
    ERROR_BUSY = 170,
    ERROR_ALREADY_EXISTS = 183,
    ERROR_FILENAME_EXCED_RANGE = 206,
    ERROR_FILE_TOO_LARGE = 223,
    ERROR_DIRECTORY = 267,
    ERROR_IO_DEVICE = 1117,
    ERROR_CANT_RESOLVE_FILENAME = 1921,
};

// The Windows error code for a system errno. ENOENT gives ERROR_PATH_NOT_FOUND when `path` is
// given and its folder does not exist, else ERROR_FILE_NOT_FOUND; an unknown errno gives ERROR_IO_DEVICE.
int WinErrorFromErrno(int err, const QString& path = {});
// The Japanese system text of a Windows error code ("エラー (コード n)" style text for codes without one).
QString WinErrorMessage(int winError);
// Whether a Windows error code means the disk has no room left.
bool IsDiskFullError(int winError);
// The report of a place that has no room left: Label, CR LF, Where, CR LF, What (what could not be
// done there, e.g. "に文書を置けません。"), CR LF, the disk-full text of ERROR_DISK_FULL.
QString NoRoomMessage(const QString& Label, const QString& Where, const QString& What);

}  // namespace plat
