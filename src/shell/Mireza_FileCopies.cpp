#include "Mireza_FileCopies.h"

#include "EditProgressF.h"
#include "Exceptions.h"
#include "FileReader.h"
#include "FileWriter.h"
#include "M_FileNames.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Utils.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

namespace {
constexpr int64_t kChunk = 1048576;  // bytes read and written per step
constexpr int kChunksPerReport = 5;  // steps between two progress reports

// Whether the two names lead to one file (a copy onto itself would empty it before reading).
bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (!fb.exists()) return false;
    return fa.canonicalFilePath() == fb.canonicalFilePath();
}
}  // namespace

bool CopyFileWithProgress(const QString& Source, const QString& Target, bool KeepSource, TEditProgressForm* Progress,
                          bool ShowProgress) {
    plat::FileReader reader;
    plat::FileWriter writer;
    try {
        if (sameFile(Source, Target)) return false;
        reader.Open(Source);
        writer.Open(Target, plat::FileWriter::Mode::Create);
    } catch (const std::exception&) {
        return false;
    }
    const bool report = ShowProgress && Progress;
    bool copied = false;
    const bool ok = ReportErrors("Mireza_Utils", "CopyFileWithProgress", MirezaDatas().MainForm, [&] {
        const int64_t size = reader.Size();
        std::vector<char> buffer(static_cast<size_t>(kChunk));
        int64_t position = 0, pending = 0;
        int chunks = 0;
        while (position < size) {
            const int64_t got = reader.Read(buffer.data(), kChunk);
            if (got <= 0) break;
            writer.Write(buffer.data(), got);
            position += got;
            pending += got;
            if (report && ++chunks % kChunksPerReport == 0) {
                if (Progress->DoShowForm) Progress->SetProgressStep(pending);
                pending = 0;
            }
        }
        if (report && pending > 0 && Progress->DoShowForm) Progress->SetProgressStep(pending);
        reader.Close();
        writer.Close();
        // The source may have shrunk while it was read: only a target of the source's size is a copy.
        if (position != size || QFileInfo(Target).size() != size)
            throw EFileError(GetMsg_Dir_FileName(Source) + QStringLiteral("\r\nのコピーが途中で終わりました。"), 0);
        copied = true;
        if (!KeepSource && !QFile::remove(Source))
            throw EFileError(GetMsg_Dir_FileName(Source) + QStringLiteral("\r\nを削除できませんでした。"), 0);
    });
    if (!copied) {
        // A target cut short is no copy; the source is still whole.
        if (writer.IsOpen()) {
            try {
                writer.Close();
            } catch (const std::exception&) {
            }
        }
        QFile::remove(Target);
        return false;
    }
    return ok;
}
