/*
 * Runs the file writer and reader against real files under the test home, covering open modes,
 * permissions, 64-bit positions and the Windows codes that failures carry. Most tests write inside
 * a block, so the writer is destroyed before the file is read back and compared whole. Tuning
 * values and the injected write fault live outside the writer objects, so tests change them
 * through scoped objects or reset them by hand. The last test checks the conversion from errno to
 * Windows codes on its own.
 */
#include "FileReader.h"
#include "FileWriter.h"
#include "TestSupport.h"
#include "Tuning.h"
#include "WinErrors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

using namespace plat;
using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

// The first expectations hold only while no earlier test in the same process has left a changed
// value behind, because the tuning values are shared by all of them.
TEST(Tuning, TestsLowerValuesAndResetBringsBackTheProgramsOnes) {
    EXPECT_EQ(Tuned().StrMassLength, 2048000);
    EXPECT_EQ(Tuned().UndoRecordPartLimit, 104857);
    EXPECT_EQ(Tuned().UndoDataPartLimit, 2147483647);
    {
        // Restores the values at the closing brace: UndoDataPartLimit is 100 inside the block and
        // 2147483647 again after it.
        ScopedTuning keep;
        Tuned().UndoDataPartLimit = 100;
        Tuned().StrMassLength = 16;
        EXPECT_EQ(Tuned().UndoDataPartLimit, 100);
    }
    EXPECT_EQ(Tuned().UndoDataPartLimit, 2147483647);
    // Changed outside any ScopedTuning, so only the ResetTuning call keeps the 10 from staying on
    // for later tests.
    Tuned().LoadProgressBytes = 10;
    ResetTuning();
    EXPECT_EQ(Tuned().LoadProgressBytes, 1048576);
}

TEST(FileWriter, ModesCreateAppendAndUpdate) {
    const QString path = PathInHome("w/a.bin");
    {
        FileWriter w(path);
        w.Write("hello world");
        EXPECT_EQ(w.Pos(), 11);
        w.Close();
    }
    EXPECT_EQ(ReadFile(path), QByteArray("hello world"));
    {
        // Append starts with the position at the end of the old text, so the "!" lands at offset
        // 11 without a Seek. There is no Close either: leaving the block has to be enough to get
        // the byte into the file.
        FileWriter w(path, FileWriter::Mode::Append);
        EXPECT_EQ(w.Pos(), 11);
        w.Write("!");
    }
    EXPECT_EQ(ReadFile(path), QByteArray("hello world!"));
    {
        // Update keeps the 12 bytes already there. Five of them are overwritten from offset 6,
        // which leaves the size at 12, and the cut to 11 then drops the "!".
        FileWriter w(path, FileWriter::Mode::Update);
        w.Seek(6);
        w.Write("WORLD");
        EXPECT_EQ(w.Size(), 12);
        w.Truncate(11);
        w.Flush();
    }
    EXPECT_EQ(ReadFile(path), QByteArray("hello WORLD"));
    {
        FileWriter w(path);  // Create empties the file
        w.Seek(3);           // a gap before the first write reads as zeros
        w.Write("x");
    }
    // The length is passed because the content begins with zero bytes, and a plain C string would
    // end at the first one.
    EXPECT_EQ(ReadFile(path), QByteArray("\0\0\0x", 4));
}

TEST(FileWriter, NewFilesGetThePermissionsAskedFor) {
    // The umask belongs to the whole process, so it is fixed here for a predictable result and put
    // back before an ASSERT can leave the test. 0600 loses no bits to 022, and the file made with
    // the default permissions ends as 0644.
    const mode_t old = ::umask(022);
    const QString path = PathInHome("private.bin");
    FileWriter(path, FileWriter::Mode::Create, 0600).Close();
    const QString shared = PathInHome("shared.bin");
    FileWriter(shared).Close();
    ::umask(old);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(shared).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// Positions and sizes beyond 4 GiB pass through without a 32-bit cut (a sparse file: no disk used).
TEST(FileWriter, SizesAndPositionsAre64Bit) {
    const QString path = PathInHome("big.bin");
    // This is 5368709127. Cut to 32 bits it would become 1073741831, and the sizes and positions
    // below would no longer match.
    const int64_t far = (int64_t{5} << 30) + 7;
    {
        FileWriter w(path);
        w.Seek(far);
        w.Write("end");
        EXPECT_EQ(w.Size(), far + 3);
    }
    FileReader r(path);
    EXPECT_EQ(r.Size(), far + 3);
    // One byte before the text, so the read returns the last zero of the gap and then "end": four
    // bytes, although ten were asked for. At the end of the file a read returns nothing and does
    // not throw.
    r.Seek(far - 1);
    EXPECT_EQ(r.Read(10), QByteArray("\0end", 4));
    EXPECT_EQ(r.Pos(), far + 3);
    EXPECT_EQ(r.Read(10), QByteArray());
}

TEST(FileWriter, FailuresCarryTheWindowsCode) {
    WriteFile(PathInHome("existing.txt"), "x");
    QDir().mkpath(PathInHome("folder"));
    struct Row {
        QString path;
        FileWriter::Mode mode;
        int winError;
    } rows[] = {
        {testsupport::Home() + "/missing/a.txt", FileWriter::Mode::Create, ERROR_PATH_NOT_FOUND},
        {PathInHome("nothere.txt"), FileWriter::Mode::Update, ERROR_FILE_NOT_FOUND},
        {PathInHome("folder"), FileWriter::Mode::Create, ERROR_ACCESS_DENIED},
        {PathInHome("existing.txt/a"), FileWriter::Mode::Create, ERROR_PATH_NOT_FOUND},
        {PathInHome(QString(300, QLatin1Char('n'))), FileWriter::Mode::Create, ERROR_FILENAME_EXCED_RANGE},
    };
    // ADD_FAILURE does not leave the function, so one path that opens by mistake does not hide the
    // results of the remaining rows.
    for (const Row& row : rows) {
        try {
            FileWriter w(row.path, row.mode);
            ADD_FAILURE() << row.path.toStdString() << " opened";
        } catch (const EFileError& e) {
            EXPECT_EQ(e.WinError, row.winError) << row.path.toStdString();
            EXPECT_TRUE(e.Message.startsWith(row.path)) << e.what();
        }
    }
    try {
        // A read-only POSIX open succeeds on a folder, so refusing one takes more than that call.
        FileReader r(PathInHome("folder"));
        ADD_FAILURE() << "a folder opened for reading";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.WinError, ERROR_ACCESS_DENIED);
    }
    EXPECT_THROW(FileReader(PathInHome("nothere.txt")), EFileError);
}

// An injected fault lets exactly the given bytes through, then the write raises a disk-full error;
// the fault holds for later writes until cleared.
TEST(FileWriter, InjectedFaultFailsAWritePartWay) {
    const QString path = PathInHome("fault.bin");
    {
        FileWriter w(path);
        w.Write("ab");
        // The count starts here, after "ab" is written. "cd" uses two of the five bytes, so "efg"
        // still passes from the next write and the position ends at 2 + 2 + 3 = 7.
        ScopedWriteFault fault(5);
        w.Write("cd");
        try {
            w.Write("efghij");
            ADD_FAILURE() << "write did not fail";
        } catch (const EFileError& e) {
            EXPECT_EQ(e.WinError, ERROR_DISK_FULL);
            EXPECT_TRUE(e.Message.contains(QStringLiteral("空き領域"))) << e.what();
        }
        EXPECT_EQ(w.Pos(), 7);
        EXPECT_THROW(w.Write("k"), EFileError);
    }
    EXPECT_EQ(ReadFile(path), QByteArray("abcdefg"));
    {
        // With 0 bytes allowed the very first one fails, and the second argument selects the errno
        // to raise in place of the disk-full one.
        ScopedWriteFault fault(0, EIO);
        try {
            FileWriter(PathInHome("other.bin")).Write("x");
            ADD_FAILURE() << "write did not fail";
        } catch (const EFileError& e) {
            EXPECT_EQ(e.WinError, ERROR_IO_DEVICE);
        }
    }
    FileWriter(path, FileWriter::Mode::Append).Write("h");  // cleared: writes pass again
    EXPECT_EQ(ReadFile(path), QByteArray("abcdefgh"));
}

TEST(WinErrors, ErrnoTable) {
    struct Row {
        int err, winError;
    } rows[] = {
        {0, ERROR_SUCCESS},
        {ENOENT, ERROR_FILE_NOT_FOUND},
        {ENOTDIR, ERROR_PATH_NOT_FOUND},
        {EACCES, ERROR_ACCESS_DENIED},
        {EPERM, ERROR_ACCESS_DENIED},
        {EISDIR, ERROR_ACCESS_DENIED},
        {EROFS, ERROR_WRITE_PROTECT},
        {ENOMEDIUM, ERROR_NOT_READY},
        {ETXTBSY, ERROR_SHARING_VIOLATION},
        {EBUSY, ERROR_SHARING_VIOLATION},
        {EWOULDBLOCK, ERROR_LOCK_VIOLATION},
        {ENOSPC, ERROR_DISK_FULL},
        {EDQUOT, ERROR_DISK_FULL},
        {EEXIST, ERROR_ALREADY_EXISTS},
        {EILSEQ, ERROR_INVALID_NAME},
        {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
        {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
        {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
        {EXDEV, ERROR_NOT_SAME_DEVICE},
        {EIO, ERROR_IO_DEVICE},
        {EHOSTDOWN, ERROR_IO_DEVICE},  // anything unknown
    };
    for (const Row& row : rows) {
        EXPECT_EQ(WinErrorFromErrno(row.err), row.winError) << "errno " << row.err;
        EXPECT_FALSE(WinErrorMessage(row.winError).isEmpty());
    }
    // A missing file in a folder that exists, and a file whose folder is missing.
    EXPECT_EQ(WinErrorFromErrno(ENOENT, PathInHome("x.txt")), ERROR_FILE_NOT_FOUND);
    // ENOENT alone cannot tell a missing file from a missing folder. The path passed along decides
    // between the two codes.
    EXPECT_EQ(WinErrorFromErrno(ENOENT, testsupport::Home() + "/no/x.txt"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(WinErrorMessage(ERROR_FILE_NOT_FOUND), QStringLiteral("指定されたファイルが見つかりません。"));
    // A code without a text of its own still yields a message, and that message contains the
    // number.
    EXPECT_TRUE(WinErrorMessage(99999).contains(QStringLiteral("99999")));
}
