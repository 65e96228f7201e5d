// Writing a file by path with 64-bit positions and sizes; every failure raises EFileError with the
// mapped Windows error code. Invariant: Write either writes every byte or raises; a process-wide
// fault (tests only) makes writes fail after a given number of further bytes.
#pragma once

#include "Exceptions.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace plat {

class FileWriter {
public:
    enum class Mode {
        Create,  // create the file or empty an existing one; write from 0
        Append,  // create the file when missing; write at its end
        Update,  // open an existing file without emptying it; write from 0
    };

    FileWriter() = default;
    // Opens `path` as Open does.
    FileWriter(const QString& path, Mode mode = Mode::Create, int permissions = 0666);
    // Closes the file; a failure here is not reported (call Close to see it).
    ~FileWriter();
    FileWriter(FileWriter&& other) noexcept;
    FileWriter& operator=(FileWriter&& other) noexcept;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Opens the file; a new file gets `permissions` less the umask. Raises EFileError.
    void Open(const QString& path, Mode mode = Mode::Create, int permissions = 0666);
    // True while a file is open.
    bool IsOpen() const { return fd_ >= 0; }
    // Path of the open file (as given to Open).
    const QString& Path() const { return path_; }

    // Writes all bytes at the position and advances it. Raises EFileError.
    void Write(QByteArrayView bytes);
    // Writes `count` bytes from `data` at the position and advances it. Raises EFileError.
    void Write(const void* data, int64_t count);
    // Moves the position (it may pass the end; a later write fills the gap with zeros). Raises EFileError.
    void Seek(int64_t pos);
    // The position of the next write.
    int64_t Pos() const { return pos_; }
    // The file's current size. Raises EFileError.
    int64_t Size() const;
    // Cuts or extends the file to `size` bytes; the position stays. Raises EFileError.
    void Truncate(int64_t size);
    // Makes the written bytes durable on the disk. Raises EFileError.
    void Flush();
    // Closes the file; raises EFileError when the system reports a failure (the file is closed anyway).
    void Close();

private:
    [[noreturn]] void Fail(int err, const QString& what) const;

    int fd_ = -1;
    int64_t pos_ = 0;
    QString path_;
};

// Test support: from now on, file writes through FileWriter fail after `bytes` more bytes were
// written, with `err` (ENOSPC by default). The fault stays until ClearWriteFault.
void InjectWriteFault(int64_t bytes, int err = 28 /* ENOSPC */);
// Ends an injected write fault.
void ClearWriteFault();

// Test support: a write fault for the lifetime of the object.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(int64_t bytes, int err = 28) { InjectWriteFault(bytes, err); }
    ~ScopedWriteFault() { ClearWriteFault(); }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

}  // namespace plat
