// Reading a file by path with 64-bit positions; failures raise EFileError with the mapped Windows
// error code. Invariant: a read at or past the end gives fewer bytes (none at the end), never an error.
#pragma once

#include "Exceptions.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace plat {

class FileReader {
public:
    FileReader() = default;
    // Opens `path` for reading. Raises EFileError.
    explicit FileReader(const QString& path);
    ~FileReader();
    FileReader(FileReader&& other) noexcept;
    FileReader& operator=(FileReader&& other) noexcept;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Opens `path` for reading (closing any file open before). Raises EFileError.
    void Open(const QString& path);
    // True while a file is open.
    bool IsOpen() const { return fd_ >= 0; }
    // Path of the open file.
    const QString& Path() const { return path_; }
    // The file's current size. Raises EFileError.
    int64_t Size() const;
    // Moves the position of the next read (it may pass the end). Raises EFileError for a negative one.
    void Seek(int64_t pos);
    // Position of the next read.
    int64_t Pos() const { return pos_; }
    // Reads up to `count` bytes into `buffer`, advancing the position; returns the bytes read. Raises EFileError.
    int64_t Read(void* buffer, int64_t count);
    // Reads up to `count` bytes (fewer at the end of the file). Raises EFileError.
    QByteArray Read(int64_t count);
    // Closes the file.
    void Close();

    // The whole content of a file. Raises EFileError.
    static QByteArray ReadAll(const QString& path);

private:
    [[noreturn]] void Fail(int err, const QString& what) const;

    int fd_ = -1;
    int64_t pos_ = 0;
    QString path_;
};

}  // namespace plat
