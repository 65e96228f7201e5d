/*
 * Finds the work-file folders under the individual work folders, decides which count as listed
 * work files, and gathers their bookmarks. Each scan goes through WalkWorkFolders, which resolves
 * an entry with WorkEntryFolders and hands out one candidate per sub-folder; the visitor then
 * reads that candidate's information file and drops it when the names inside do not match.
 * Bookmarks of documents open in this instance come from memory, the others from disk through
 * ReadBookMarkFile. The state that outlives a call here is the set of damaged files already told,
 * kept by TellDamagedWorkFile.
 */
#include "WorkFolderScans.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "documents/ChildEditorF.h"
#include "editor/editing/BookMarkList.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileTimes.h"
#include "foundation/M_Files.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Utils.h"
#include "platform/BinaryIO.h"
#include "platform/Exceptions.h"
#include "platform/ProgramIdentity.h"
#include "platform/WinErrors.h"
#include "settings/CommonOptionF.h"
#include "shell/EditorMainF.h"

namespace {

const QString kDataInfo = QStringLiteral("DataInfo");
const QString kFileInfo = QStringLiteral("FileInfo.dat");
const QString kSubWorkDirInfo = QStringLiteral("SubWorkDirInfo.dat");
const QString kBookMarkFile = QStringLiteral("BookMark.wrk");

// A text value of section "DataInfo" (empty when missing).
QString TextOf(const TM_MemIniFile& Ini, const char* Name) {
    QString v;
    Ini.ReadStringEx(kDataInfo, QString::fromLatin1(Name), QString(), v);
    return v;
}

// The entry's folders with "/" joined by "<+>": what "IndWorkDirStr" holds for the entry.
QString JoinedFolders(const QStringList& Folders) {
    // The texts are compared exactly, so the folders must already end in "/": "/a/" and "/b/" give
    // "/a/<+>/b/".
    return Folders.join(QStringLiteral("<+>"));
}

} // namespace

// One bad folder rejects the whole entry, so a caller never gets part of a plural entry. The order
// is kept: the first folder is the main one, the rest are the extra ones.
QStringList WorkEntryFolders(const QString& Entry) {
    QStringList folders;
    QString listFile;
    DivideFolderNames(Entry, folders, true, listFile);
    if (folders.isEmpty() || !WorkFodersExists(folders)) return {};
    for (QString& f : folders) {
        // Separators are unified first, because the test for the closing "/" would miss a native
        // one. Callers append names directly to these texts and rely on that "/".
        f = QDir::fromNativeSeparators(f);
        if (!QDir::isAbsolutePath(f)) return {};
        if (!f.endsWith(u'/')) f += u'/';
    }
    return folders;
}

void WalkWorkFolders(const QStringList& WorkDirList,
                     const std::function<void(const TWorkFolderCandidate&)>& Visit) {
    for (const QString& entry : WorkDirList) {
        const QStringList folders = WorkEntryFolders(entry);
        if (folders.isEmpty()) continue;
        // Only the main folder is listed; extra folders are just passed along for the visitor to
        // check. The names are collected before the first Visit, so the visitor does not disturb a
        // listing in progress.
        const QStringList subs =
            QDir(folders.first())
                .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                           QDir::Unsorted);
        for (const QString& sub : subs)
            Visit({entry, folders, sub, folders.first() + sub + u'/'});
    }
}

bool CanOpenFileInfo(const QString& Dir) {
    const QFileInfo fi(Dir + kFileInfo);
    // The link test is needed besides isFile, which follows a link and would accept one that
    // points to a file. Opening the file then shows whether it can really be read, which existence
    // alone does not.
    if (fi.isSymLink() || !fi.isFile()) return false;
    QFile f(fi.filePath());
    return f.open(QIODevice::ReadOnly);
}

bool IsListedVersion(const QString& Version) {
    return Version >= QStringView(kOldestWorkFileVersion);
}

// There are three outcomes: neither flag set, Valid alone, or Valid and Listed. The texts read so
// far are returned in each case, so a caller can still see what a rejected folder holds.
TWorkFolderJudgement JudgeWorkFolder(const TWorkFolderCandidate& Candidate) {
    TWorkFolderJudgement j;
    if (!CanOpenFileInfo(Candidate.Dir)) return j;
    {
        const TM_MemIniFile ini(Candidate.Dir + kFileInfo);
        ini.ReadStringEx(kDataInfo, QStringLiteral("FileName"), QString(), j.FileName);
        ini.ReadStringEx(kDataInfo, QStringLiteral("Version"), ProgramIdentity().VersionText, j.Version);
        ini.ReadStringEx(kDataInfo, QStringLiteral("IndWorkDirName"), QString(), j.IndWorkDirName);
        ini.ReadStringEx(kDataInfo, QStringLiteral("IndWorkDirStr"), QString(), j.IndWorkDirStr);
    }
    j.Valid = !j.FileName.isEmpty() && !j.IndWorkDirName.isEmpty() && !j.IndWorkDirStr.isEmpty();
    // The folder must name the very entry it was found under; one carried over from another entry
    // keeps its old name and stays unlisted.
    if (!j.Valid || j.IndWorkDirName != Candidate.Entry || !IsListedVersion(j.Version)) return j;
    // Each extra folder of a plural entry holds the same-named folder that names the same document.
    for (qsizetype i = 1; i < Candidate.Folders.size(); ++i) {
        const QString info = Candidate.Folders[i] + Candidate.Name + u'/' + kSubWorkDirInfo;
        const QFileInfo fi(info);
        if (fi.isSymLink() || !fi.isFile()) return j;
        const TM_MemIniFile sub(info);
        if (TextOf(sub, "FileName") != j.FileName || TextOf(sub, "IndWorkDirName") != j.IndWorkDirName ||
            TextOf(sub, "IndWorkDirStr") != j.IndWorkDirStr)
            return j;
    }
    j.Listed = true;
    return j;
}

int32_t CountWorkFileFolders(const QString& AIndWorkDirName,
                             const std::function<bool(const QString&)>& IsOpen, int32_t& OpenNumber,
                             TDateTime& AFolderCreateTime) {
    OpenNumber = 0;
    // A negative start lets the first real time win in std::max below, and tells the caller that
    // nothing was counted.
    AFolderCreateTime = -1.0;
    const QStringList folders = WorkEntryFolders(AIndWorkDirName);
    if (folders.isEmpty()) return 0;
    const QString expected = JoinedFolders(folders);
    int32_t count = 0;
    WalkWorkFolders({AIndWorkDirName}, [&](const TWorkFolderCandidate& c) {
        if (!CanOpenFileInfo(c.Dir)) return;
        const TM_MemIniFile ini(c.Dir + kFileInfo);
        const QString name = TextOf(ini, "FileName");
        QString version;
        ini.ReadStringEx(kDataInfo, QStringLiteral("Version"), ProgramIdentity().VersionText, version);
        // Stricter than JudgeWorkFolder on the folder text, which must equal the entry's present
        // folders, but the extra folders' own information files are not looked at.
        if (name.isEmpty() || TextOf(ini, "IndWorkDirName") != AIndWorkDirName ||
            TextOf(ini, "IndWorkDirStr") != expected || !IsListedVersion(version))
            return;
        ++count;
        // The closing "/" is cut off so that the path names the folder itself.
        AFolderCreateTime = std::max(AFolderCreateTime, FileCreateTimeFrom(c.Dir.chopped(1)));
        if (IsOpen && IsOpen(name)) ++OpenNumber;
    });
    return count;
}

void ReadBookMarkFile(const QString& FileName, TBookMarkFile& File) {
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFileError(FileName + QStringLiteral("\r\n") + f.errorString(), plat::ERROR_IO_DEVICE);
    const QByteArray bytes = f.readAll();
    plat::BinaryReader r(bytes, FileName);
    // The version's length is one byte, while the texts in the records have two-byte lengths.
    // Lengths count UTF-16 units, hence the element size 2 given to CheckCount.
    const uint8_t versionLength = r.U8();
    File.Version = r.Utf16(r.CheckCount(versionLength, 2));
    File.Count = r.I32();
    File.LastCharIndex = r.I64();
    File.LastLine = r.I64();
    File.LastReturnCharY = r.I64();
    // The smallest record: two empty texts, position, access count and two times.
    constexpr int64_t kLeastRecord = 2 + 2 + 8 + 4 + 8 + 8;
    // The least record takes 32 bytes, so a header count of 10 needs at least 320 more bytes. A
    // negative count is checked as 0.
    r.CheckCount(std::max(0, File.Count), kLeastRecord);
    // Records are read until the data ends, not up to File.Count, so the two numbers can differ.
    while (!r.AtEnd()) {
        TBookMarkInfo b;
        b.BookMarkID = r.Utf16(r.CheckCount(r.U16(), 2));
        b.BookMarkName = r.Utf16(r.CheckCount(r.U16(), 2));
        r.Skip(8);
        b.BookMarkAccess = r.U32();
        b.BookMarkCreateTime = r.F64();
        b.BookMarkAccessTime = r.F64();
        // Added only once all fields are read, so a record cut short leaves no half-filled row
        // behind.
        File.Records.push_back(b);
    }
}

bool TellDamagedWorkFile(const QString& Source, const QString& Dir, const QString& DamagedFile,
                         const QString& FileName, const QString& Problem) {
    // The damaged files told in this run, by their full names.
    static QSet<QString> told;
    const QString damaged = QDir(Dir).filePath(DamagedFile);
    if (told.contains(damaged)) return false;
    // Noted before the message is shown, so a scan that runs while it is open does not tell the
    // same file again.
    told.insert(damaged);
    QString text =
        Source +
        QStringLiteral("\r\nベルダファイルの次のファイルが壊れているため、読み込めませんでした。\r\n") +
        QStringLiteral("　ワークフォルダ： ") + Dir + QStringLiteral("\r\n");
    if (!FileName.isEmpty()) text += QStringLiteral("　　ファイル名： ") + FileName + QStringLiteral("\r\n");
    text += QStringLiteral("壊れたファイル： ") + DamagedFile + QStringLiteral("\r\n\r\n") + Problem;
    Message_Error(text, EditorMainForm());
    return true;
}

void ScanBookMarkInfos(
    const QStringList& WorkDirList,
    const std::function<bool(const QString& FileName, std::vector<TBookMarkInfo>& Rows)>& OpenRows,
    const std::function<void(const TBookMarkInfo&)>& Add,
    const std::function<void(const QString& Routine, const QString& DamagedFile, const QString& FileName,
                             const std::exception&)>& Report) {
    WalkWorkFolders(WorkDirList, [&](const TWorkFolderCandidate& c) {
        if (!CanOpenFileInfo(c.Dir)) return;
        QString fileName, indWorkDirName, indWorkDirStr;
        // The present time stands in when "LastAccessTime" is missing or is no number.
        TDateTime access = DateTimeFromQDateTime(QDateTime::currentDateTime());
        try {
            const TM_MemIniFile ini(c.Dir + kFileInfo);
            ini.ReadStringEx(kDataInfo, QStringLiteral("FileName"), QString(), fileName);
            ini.ReadStringEx(kDataInfo, QStringLiteral("IndWorkDirName"), QString(), indWorkDirName);
            ini.ReadStringEx(kDataInfo, QStringLiteral("IndWorkDirStr"), QString(), indWorkDirStr);
            if (ini.ValueExists(kDataInfo, QStringLiteral("LastAccessTime"))) {
                double v = 0;
                if (TextToFloat(ini.ReadString(kDataInfo, QStringLiteral("LastAccessTime"), QString()), v))
                    access = v;
            }
        } catch (const std::exception& e) {
            Report(QStringLiteral("LoadBookMarkInfoAll:1"), c.Dir + kFileInfo, fileName, e);
        }
        // Also reached after a failed read: the values read before the failure decide whether the
        // bookmarks can still be shown.
        if (fileName.isEmpty() || indWorkDirStr.isEmpty() || indWorkDirName != c.Entry) return;
        std::vector<TBookMarkInfo> rows;
        // An open document with no bookmarks also ends here with no rows; its file on disk is not
        // consulted, as it may differ from what is in memory.
        if (OpenRows && OpenRows(fileName, rows)) {
            for (const TBookMarkInfo& b : rows)
                Add(b);
            return;
        }
        const QString bookMarks = c.Dir + kBookMarkFile;
        // A work file without a bookmark file simply has no bookmarks, so this is not reported.
        if (!QFileInfo(bookMarks).isFile() || QFileInfo(bookMarks).isSymLink()) return;
        TBookMarkFile file;
        try {
            ReadBookMarkFile(bookMarks, file);
        } catch (const std::exception& e) {
            // The records before the damage are shown; the scan goes on with the next work file.
            Report(QStringLiteral("LoadBookMarkInfoAll:2"), bookMarks, fileName, e);
        }
        const TDateTime created = FileCreateTimeFrom(c.Dir + kFileInfo);
        for (TBookMarkInfo b : file.Records) {
            b.FileName = fileName;
            b.Opened = false;
            // The header holds last indexes counted from 0, so a last index of 99 means 100
            // characters; lines and returns follow the same rule.
            b.CharsCount = file.LastCharIndex + 1;
            b.LinesCount = file.LastLine + 1;
            b.ReturnsCount = file.LastReturnCharY + 1;
            b.FileCreateTime = created;
            b.LastAccessTime = access;
            // This is the header's count, which can exceed the rows added when the file was
            // damaged part way.
            b.BookMarksCount = file.Count;
            b.Version = file.Version;
            Add(b);
        }
    });
}

void LoadWorkFileBookMarks() {
    TBookMarkList* window = BookMarkDatas().BookMarkForm;
    const TCommonOptionForm* options = CommonOptionForm();
    if (!window || !options) return;
    window->ClearBookMarkList();
    QSet<QString> listed;
    TEditorMainForm* main = EditorMainForm();
    ReportErrors("CommonOptionF", "LoadBookMarkInfoAll:2", main, [&] {
        ScanBookMarkInfos(
            options->FWorkDirList,
            [&](const QString& FileName, std::vector<TBookMarkInfo>& Rows) {
                // Without a main window there are no open documents to ask, so each work file is
                // read from disk.
                if (!main) return false;
                for (TChildEditorForm* f : main->ChildForms()) {
                    const TCommonData* c = f->Common();
                    if (!c || f->ChildName != FileName) continue;
                    const TDateTime created =
                        c->C_MainUseWorkDir.isEmpty()
                            ? 0
                            : FileCreateTimeFrom(QDir(c->C_MainUseWorkDir).filePath(kFileInfo));
                    // Bounded by the stored count and by the names really present, so a count
                    // ahead of the vector does not index past its end.
                    for (int32_t k = 0; k < c->C_BookMarkCount && size_t(k) < c->C_BookMarkNames.size();
                         ++k) {
                        TBookMarkInfo b = TBookMarkList::GetBookMarkListInfo(*c, k, created);
                        b.FileName = FileName;
                        Rows.push_back(b);
                    }
                    return true;
                }
                return false;
            },
            [&](const TBookMarkInfo& B) {
                // The list was emptied above: what is listed is what this scan added.
                const QString key = B.BookMarkName + QChar(0) + B.FileName;
                // The first row with a given bookmark and file name wins. The null character
                // between the two keeps "a" + "bc" apart from "ab" + "c".
                if (listed.contains(key)) return;
                listed.insert(key);
                window->AddBookMarkList(B);
            },
            [&](const QString& Routine, const QString& DamagedFile, const QString& FileName,
                const std::exception& e) {
                // The scan runs at every activation: a damaged file is told once.
                const QFileInfo damaged(DamagedFile);
                TellDamagedWorkFile(QStringLiteral("CommonOptionF -> ") + Routine, damaged.path() + u'/',
                                    damaged.fileName(), FileName, ExceptionMessage(e));
            });
    });
}
