/*
 * Turns a failed system call's errno into a Windows error code, and such a code into the Japanese
 * text shown to the user. The two steps are separate tables joined only by the code, so a caller
 * can keep the code, test it and fetch its text later. Both lookups are linear searches with a
 * fallback, so an unlisted value still gives a usable result.
 */
#include "WinErrors.h"

#include <QFileInfo>
#include <cerrno>

namespace plat {

namespace {
struct ErrnoRow {
    int err;
    int winError;
};

// errno -> Windows code. ENOENT is refined in WinErrorFromErrno (file or folder missing).
constexpr ErrnoRow kErrnoTable[] = {
    {0, ERROR_SUCCESS},
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},  // opening a folder as a file is "access denied" there
    {EBADF, ERROR_INVALID_HANDLE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EXDEV, ERROR_NOT_SAME_DEVICE},
    {EROFS, ERROR_WRITE_PROTECT},
    {ENOMEDIUM, ERROR_NOT_READY},
    {ENXIO, ERROR_NOT_READY},
    {ENODEV, ERROR_NOT_READY},
    {ETXTBSY, ERROR_SHARING_VIOLATION},
    {EBUSY, ERROR_SHARING_VIOLATION},
    {EAGAIN, ERROR_LOCK_VIOLATION},
    {ENOLCK, ERROR_LOCK_VIOLATION},
    {EOPNOTSUPP, ERROR_NOT_SUPPORTED},
    {ENOSYS, ERROR_NOT_SUPPORTED},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {ENOSPC, ERROR_DISK_FULL},
    {EDQUOT, ERROR_DISK_FULL},
    {EILSEQ, ERROR_INVALID_NAME},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {EEXIST, ERROR_ALREADY_EXISTS},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {EFBIG, ERROR_FILE_TOO_LARGE},
    {ELOOP, ERROR_CANT_RESOLVE_FILENAME},
    {EIO, ERROR_IO_DEVICE},
};

// The text must end in a null character, by which QStringView finds its length.
struct MessageRow {
    int winError;
    const char16_t* text;
};

// The system's Japanese texts for the codes above (as the program's messages quote them).
constexpr MessageRow kMessages[] = {
    {ERROR_SUCCESS, u"この操作を正しく終了しました。"},
    {ERROR_FILE_NOT_FOUND, u"指定されたファイルが見つかりません。"},
    {ERROR_PATH_NOT_FOUND, u"指定されたパスが見つかりません。"},
    {ERROR_TOO_MANY_OPEN_FILES, u"ファイルを開くことができません。"},
    {ERROR_ACCESS_DENIED, u"アクセスが拒否されました。"},
    {ERROR_INVALID_HANDLE, u"ハンドルが無効です。"},
    {ERROR_NOT_ENOUGH_MEMORY, u"このコマンドを実行するのに十分な記憶域がありません。"},
    {ERROR_NOT_SAME_DEVICE, u"別のディスク ドライブにファイルを移動できません。"},
    {ERROR_WRITE_PROTECT, u"このメディアは書き込み禁止になっています。"},
    {ERROR_NOT_READY, u"デバイスの準備ができていません。"},
    {ERROR_SHARING_VIOLATION, u"プロセスはファイルにアクセスできません。別のプロセスが使用中です。"},
    {ERROR_LOCK_VIOLATION, u"プロセスはファイルにアクセスできません。別のプロセスがファイルの一部をロックしています。"},
    {ERROR_HANDLE_DISK_FULL, u"ディスクがいっぱいです。"},
    {ERROR_NOT_SUPPORTED, u"要求はサポートされていません。"},
    {ERROR_FILE_EXISTS, u"ファイルが存在します。"},
    {ERROR_INVALID_PARAMETER, u"パラメーターが間違っています。"},
    {ERROR_DISK_FULL, u"ディスクに十分な空き領域がありません。"},
    {ERROR_NEGATIVE_SEEK, u"ファイル ポインターをファイルの先頭より前に移動しようとしました。"},
    {ERROR_INVALID_NAME, u"ファイル名、ディレクトリ名、またはボリューム ラベルの構文が間違っています。"},
    {ERROR_DIR_NOT_EMPTY, u"ディレクトリが空ではありません。"},
    {ERROR_BUSY, u"要求したリソースは使用中です。"},
    {ERROR_ALREADY_EXISTS, u"既に存在するファイルを作成することはできません。"},
    {ERROR_FILENAME_EXCED_RANGE, u"ファイル名または拡張子が長すぎます。"},
    {ERROR_FILE_TOO_LARGE, u"ファイルのサイズが大きすぎるため、操作を完了できません。"},
    {ERROR_DIRECTORY, u"ディレクトリ名が無効です。"},
    {ERROR_IO_DEVICE, u"I/O デバイス エラーが発生したため、要求を実行できませんでした。"},
    {ERROR_CANT_RESOLVE_FILENAME, u"ファイル名を解決できませんでした。"},
};
}  // namespace

int WinErrorFromErrno(int err, const QString& path) {
    // ENOENT does not tell whether the file or its folder is missing, so the folder is looked up
    // now, after the failure. For /a/b.txt the result is 2 when /a is a folder and 3 when it is
    // not. Without a path the table's row gives 2.
    if (err == ENOENT && !path.isEmpty()) {
        const QFileInfo parent(QFileInfo(path).absolutePath());
        return parent.isDir() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    for (const ErrnoRow& row : kErrnoTable)
        if (row.err == err) return row.winError;
    return ERROR_IO_DEVICE;
}

QString WinErrorMessage(int winError) {
    // The table also has texts for codes that no errno row yields, such as 39 and 80.
    for (const MessageRow& row : kMessages)
        if (row.winError == winError) return QStringView(row.text).toString();
    // A code without a row keeps its number in the text, so 5000 can still be told from other
    // failures.
    return QStringLiteral("エラーが発生しました (コード %1)。").arg(winError);
}

bool IsDiskFullError(int winError) {
    // ENOSPC and EDQUOT (a used-up quota) both arrive here as 112; 39 comes from no errno row but
    // counts as well.
    return winError == ERROR_DISK_FULL || winError == ERROR_HANDLE_DISK_FULL;
}

// The last line is the text of code 112 whatever code the caller met, so test with IsDiskFullError
// first.
QString NoRoomMessage(const QString& Label, const QString& Where, const QString& What) {
    const QString crlf = QStringLiteral("\r\n");
    return Label + crlf + Where + crlf + What + crlf + WinErrorMessage(ERROR_DISK_FULL);
}

}  // namespace plat
