/*
 * Copies the document's lines in order to an output file and leaves out a line whose text came
 * earlier. For each line, Body strips the line end, RepeatedLineBucketName picks a bucket file
 * from that text, and FoundInBucket searches the bucket. A line not found is appended to both the
 * bucket and the output, so the buckets are the only record of what was seen. They must therefore
 * hold nothing from an earlier run when the pass begins.
 */
#include "Editors_RepeatedLines.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_TempPos.h"
#include "Editors_Utils.h"
#include "M_Files.h"
#include "M_SysUtils.h"
#include "platform/BinaryIO.h"
#include "platform/FileReader.h"
#include "platform/FileWriter.h"
#include "platform/Tuning.h"
#include "foundation/OwnWorkFolders.h"

namespace {

bool IsDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

// The line's text without its line end (CR LF, CR or LF).
QStringView Body(QStringView line)
{
    // CR LF is tested first: taking only the LF off "ab\r\n" would leave "ab\r", which would not
    // equal the "ab" of a line ending in LF.
    if (line.endsWith(u"\r\n")) return line.chopped(2);
    if (line.endsWith(u'\n') || line.endsWith(u'\r')) return line.chopped(1);
    return line;
}

// The units go out bare, without a mark or a count, because a bucket grows by appends and
// FoundInBucket decodes it from any even offset.
QByteArray Utf16Bytes(QStringView s)
{
    QByteArray out;
    plat::BinaryWriter w(out);
    w.Utf16(s);
    return out;
}

// Calls f on the text (line end left off) of every line stored in `text`; stops when f returns true.
template <typename F>
bool EachStoredLine(QStringView text, F f)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    // A line end closing the text starts no further line: "a\r\nb\n" gives "a" and "b", while "\n"
    // alone gives one empty line.
    while (start < n) {
        qsizetype i = start;
        while (i < n && text[i] != u'\n' && text[i] != u'\r') ++i;
        if (f(text.mid(start, i - start))) return true;
        if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    return false;
}

// Whether a line of text `body` is stored in the bucket file, read in bounded chunks that end after
// a line end (a single stored line longer than a chunk is read whole).
bool FoundInBucket(const QString& bucket, QStringView body)
{
    plat::FileReader f(bucket);
    const int64_t size = f.Size();
    // An even chunk size keeps each 16-bit unit within one read.
    const int64_t chunk = std::max<int64_t>(4, plat::Tuned().RepeatedLinesChunkBytes & ~int64_t(1));
    QString carry;
    int64_t done = 0;
    while (done < size) {
        const QByteArray bytes = f.Read(std::min(chunk, size - done));
        if (bytes.isEmpty()) break;
        done += bytes.size();
        plat::BinaryReader r(bytes, bucket);
        QString text = carry + r.Utf16(bytes.size() / 2);
        carry.clear();
        if (done < size) {
            // Cut after the last LF, or after the last CR that cannot be the first half of CR LF.
            qsizetype cut = -1;
            for (qsizetype i = text.size() - 1; i >= 0 && cut < 0; --i) {
                // A CR as the last unit so far may have its LF in the next chunk. With "ab\r" read
                // and "\ncd\n" to come, nothing is cut and "ab\r" is carried over; cutting there
                // would make the LF look like an empty line.
                if (text[i] == u'\n' || (text[i] == u'\r' && i + 1 < text.size())) cut = i + 1;
            }
            if (cut < 0) {
                carry = text;
                continue;
            }
            carry = text.mid(cut);
            text.truncate(cut);
        }
        if (EachStoredLine(text, [&](QStringView stored) { return stored == body; })) return true;
    }
    // Text is left over here only when a read came back empty before the size was reached.
    return !carry.isEmpty() && EachStoredLine(carry, [&](QStringView stored) { return stored == body; });
}

}  // namespace

QString RepeatedLineBucketName(QStringView Text)
{
    // Every empty line shares one bucket; a line that starts with a digit goes by up to four digits.
    if (Text.isEmpty()) return QStringLiteral("10.txt");
    // The N prefix keeps the two kinds of key apart: "abc" goes to 97.txt by its first unit, while
    // "97 x" goes to N97.txt by its digits. Lines sharing a bucket need not be equal, since the
    // whole text is compared later.
    if (!IsDigit(Text[0])) return QString::number(Text[0].unicode()) + QStringLiteral(".txt");
    qsizetype n = 1;
    while (n < Text.size() && n < 4 && IsDigit(Text[n])) ++n;
    return QStringLiteral("N") + Text.left(n).toString() + QStringLiteral(".txt");
}

void DeleteRepeatedSameLines(TCustomEditor* Editor, bool SkipReturn)
{
    DeleteRepeatedSameLinesA(Editor, -1, -1, SkipReturn);
}

void DeleteRepeatedSameLinesA(TCustomEditor* Editor, int64_t StartReturn, int64_t StopReturn, bool SkipReturn)
{
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    if (!c.C_Lines || c.C_LastCharIndex <= 0) return;
    QString base = c.C_MainUseWorkDir;
    if (!base.endsWith(u'/')) base += u'/';
    const QString dir = base + WorkFolderNames::DRSLDir + u'/';
    // This must come before the output is opened, because the output lies in the same folder as
    // the buckets.
    if (QFileInfo(dir).isDir()) DeleteDirectoryFiles(dir, false, false);
    else QDir().mkpath(dir);
    plat::FileWriter out;
    try {
        out.Open(dir + WorkFolderNames::DRSLFile, plat::FileWriter::Mode::Create, 0600);
    } catch (const std::exception&) {
        return;
    }
    if (StartReturn < 0) StartReturn = 0;
    if (StopReturn < 0) StopReturn = c.C_LastReturnCharY;
    if (StartReturn == StopReturn) return;
    if (StopReturn < StartReturn) std::swap(StartReturn, StopReturn);
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(Editor, StartReturn);
    // Both calculations deliver their result in the same C_Temp fields, so the start is copied
    // before the stop is worked out.
    const int32_t startMass = c.C_TempMassIndex, startPos = c.C_TempMassCharIndex;
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(Editor, StopReturn);
    const int32_t stopMass = c.C_TempMassIndex, stopPos = c.C_TempMassCharIndex;
    if (startMass < 0 || stopMass >= c.C_Lines->Count()) return;

    const int64_t n = StopReturn - StartReturn + 1;
    // The progress maximum is the worst case, in which no line repeats and each is compared with
    // all before it: 4 lines give 4 * 3 / 2 = 6.
    const int64_t pairs = n * (n - 1) / 2;
    TEditProgressForm* form = nullptr;
    // Holds a reference to the pointer, so it sees a form created after it and finalizes it on
    // every exit, exceptions included.
    struct FormScope {
        TEditProgressForm*& f;
        ~FormScope() { Finalize_Progress(f != nullptr, f); }
    } formScope{form};
    if (pairs > plat::Tuned().RepeatedLinesProgressPairs) {
        if (!Create_Progress(form, QString()) || !form)
            Error_CreateObject(QStringLiteral("Editors_RepeatedLines"), QStringLiteral("DeleteRepeatedSameLinesA"),
                               QStringLiteral("TEditProgressForm:EditProgressForm"));
        form->StartProgress(Editor->GetEditControl(), c.C_CurrentFileName, QString(), pairs, 0, true, true,
                            fpDeleteRepeatedSameLines, uint8_t(Editor->GetUndoType()));
    }
    bool stop = false;
    int64_t handled = 0, running = 0;
    QString line;
    for (int32_t k = startMass; k <= stopMass && !stop; ++k) {
        const TMassLoadScope scope(Editor, k);
        PStrMass m = scope.Mass();
        if (m->MassStr.isEmpty()) continue;
        int32_t index = k == startMass ? startPos : 1;
        int32_t end = m->CharCount;
        if (k == stopMass) {
            end = stopPos;
            // Positions count from 1. The end moves on to the stop line's line end or the end
            // sentinel, so that this line is taken whole.
            while (end < m->CharCount) {
                const char16_t u = m->MassStr.at(end - 1).unicode();
                if (u == LEC_LF || u == LEC_CR || u == LEC_CRLF || u == EOF_CHAR) break;
                ++end;
            }
        }
        while (index <= end) {
            // Nothing else in this loop moves index; the loop relies on GetLineStr to advance it.
            GetLineStr(m, index, SkipReturn, line);
            if (line.isEmpty()) continue;
            const QStringView body = Body(line);
            const QString bucket = dir + RepeatedLineBucketName(body);
            try {
                const bool existed = QFileInfo::exists(bucket);
                if (!existed || !FoundInBucket(bucket, body)) {
                    const QByteArray bytes = Utf16Bytes(line);
                    plat::FileWriter b(bucket, plat::FileWriter::Mode::Append, 0600);
                    b.Write(bytes);
                    // Closed before the next line is looked up, which may need this same bucket.
                    b.Close();
                    out.Write(bytes);
                }
            } catch (const std::exception&) {
                // A bucket that cannot be read or written skips the line.
            }
            // Line number i adds i - 1 comparisons, so four lines add 0 + 1 + 2 + 3 = 6, matching
            // pairs. The sum is handed over every 1000 lines and starts again from zero.
            running += handled;
            ++handled;
            if (handled % 1000 == 0) {
                ShowProgress(form != nullptr, form, stop, running);
                running = 0;
            }
        }
    }
    try {
        out.Close();
    } catch (const std::exception&) {
    }
}
