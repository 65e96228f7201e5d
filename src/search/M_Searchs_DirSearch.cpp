// The folder walk of a search over files on disk and its filters: masks, excluded masks, excluded
// folders, attributes, size and time ranges, excluded extensions and encodings, the treatment of this
// instance's work files, and the exclusions between the rows of the defined list.
// Invariant: the walk stays inside the folder it was given: it never follows a link to a folder and never
// enters one of the program's own folders; folders are compared with exactly one trailing "/".
#include "M_Searchs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cmath>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "M_CharCodes.h"
#include "M_DateTimes.h"
#include "M_FileNames.h"
#include "M_Files.h"
#include "Mireza_Utils.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/Mireza_Datas.h"
#include "platform/Clock.h"
#include "search/DefinedSearchFileInfo.h"
#include "search/FolderScanPool.h"
#include "search/SearchProgressF.h"

namespace {
constexpr const char* kUnit = "M_Searchs";

TSearchProgressForm* Progress() {
    return SearchRunDatas().SearchProgressForm;
}

void PumpMessages() { QCoreApplication::processEvents(); }

// Messages are handled at most this often during a walk: often enough for Break and the skip buttons
// to answer at once, rarely enough that a walk over many small files does not spend its time there.
constexpr int64_t kPumpIntervalMs = 20;

// Files of the M rows' first folders judged ahead while the F rows' files are searched.
constexpr qsizetype kMaskRowFilesAhead = 1024;

// Whether Dir (one trailing "/") is Folder or lies inside it (Folder with one trailing "/").
bool IsInFolder(const QString& Dir, const QString& Folder) { return !Folder.isEmpty() && Dir.startsWith(Folder); }

// The folder's real path with one trailing "/"; the path as written when it does not exist.
QString RealFolder(const QString& Dir) {
    const QString real = QFileInfo(Dir).canonicalFilePath();
    return DirWithSlash(real.isEmpty() ? QDir::cleanPath(Dir) : real);
}

// The entries of Dir that are files (Files) or real sub-folders (not links), by name.
QFileInfoList ListEntries(const QString& Dir, bool Files) {
    QDir d(Dir);
    const QDir::Filters filter = (Files ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot) | QDir::Hidden | QDir::System;
    return d.entryInfoList(filter, QDir::Name);
}

// The local time of a file's time as a date-time double; with DateOnly the time of day is cut off.
double FileTimeValue(const QDateTime& T, bool DateOnly) {
    const double v = DateTimeFromQDateTime(T.toLocalTime());
    return DateOnly ? std::floor(v) : v;
}

// Whether V lies in the range of the filter (start and stop inclusive).
bool InTimeRange(double V, TSearchFileRange Range, double Start, double Stop) {
    switch (Range) {
    case srStart: return V >= Start;
    case srStop: return V <= Start;
    case srRange:
    case srOnly: return Start <= V && V <= Stop;
    }
    return true;
}
} // namespace

bool TSearch::PumpDue() {
    const int64_t now = plat::MonotonicMs();
    if (FLastPumpMs >= 0 && now - FLastPumpMs < kPumpIntervalMs) return false;
    FLastPumpMs = now;
    return true;
}

void TSearch::ReleaseHead() {
    if (FHeadFd >= 0) ::close(FHeadFd);
    FHeadFd = -1;
    FHeadFileName.clear();
}

TCharacterCodeType TSearch::DetectSearchFileCharCode(const QString& AFileName, const TFolderScan* Judged) {
    ReleaseHead();
    if (AFileName.isEmpty()) return ccNone;
    try {
        // One open, one status and one read: the file stays open for its search, which takes the head.
        const int fd = ::open(QFile::encodeName(AFileName).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return ccNone;
        struct TClose {
            int fd;
            ~TClose() {
                if (fd >= 0) ::close(fd);
            }
        } close{fd};
        struct stat st {};
        if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) return ccNone;
        const int64_t size = S_ISREG(st.st_mode) ? int64_t(st.st_size) : 0;
        const qsizetype want = qsizetype(std::clamp<int64_t>(size, 0, CHARCODE_SAMPLE_SIZE));
        FHeadBytes.resize(want);
        const qsizetype got = qsizetype(std::max<int64_t>(ReadAllFd(fd, FHeadBytes.data(), want), 0));
        FHeadBytes.truncate(got);
        // Only a whole read stands in for the file's first bytes.
        if (got == want) {
            FHeadFileName = AFileName;
            FHeadFd = fd;
            close.fd = -1;
            FHeadSize = size;
            FHeadWriteMs = int64_t(st.st_mtim.tv_sec) * 1000 + int64_t(st.st_mtim.tv_nsec) / 1000000;
        }
        if (size < 2 || got < 2) return ccShift_JIS;
        if (Judged && Judged->Whole && Judged->Size == size && got == want && Judged->WriteMs == FHeadWriteMs)
            return Judged->Code;
        return GetCharCodeFromSample(FHeadBytes);
    } catch (...) {
        ReleaseHead();
        return ccNone;
    }
}

bool TSearch::IsOwnFolder(const QString& Dir) const {
    for (const QString& own : FOwnFolders)
        if (IsInFolder(Dir, own)) return true;
    return false;
}

bool TSearch::IsExtractDir(const QString& Dir) const {
    const QString d = DirWithSlash(Dir);
    for (const QString& e : FExtractDirList) {
        const QString x = DirWithSlash(e);
        if (!x.isEmpty() && d.startsWith(x)) return true;
    }
    return false;
}

bool TSearch::IsExtractDirA(const QString& Dir) const {
    const QString d = DirWithSlash(Dir);
    if (d == DirWithSlash(OriginalSearchDir)) return false;
    for (const QString& e : FExtractDirNames)
        if (DirWithSlash(e) == d) return true;
    return false;
}

bool TSearch::IsExtractFileA(const QString& AFileName) const { return FExtractFileList.contains(AFileName); }

bool TSearch::IsJustFile(const QFileInfo& Info) const {
    // Only the missing write bit stands for read-only here; hidden, system and archive never apply.
    if ((ExtractFileAttr & 1) && !(Info.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                                                         QFileDevice::WriteOther)))
        return false;
    if (FileSizeSearching) {
        const int64_t size = Info.size();
        switch (FileSizeRange) {
        case srRange:
            if (size < StartFileSize || size > StopFileSize) return false;
            break;
        case srStart:
            if (size < StartFileSize) return false;
            break;
        case srStop:
            if (size > StartFileSize) return false;
            break;
        case srOnly: break;
        }
    }
    // A file's times are looked up only for the filters that are on (each lookup asks the system).
    struct TTimeFilter {
        bool On, WithTime;
        TSearchFileRange Range;
        double Start, Stop;
        int Which; // 0 creation, 1 last access, 2 last write
    };
    const TTimeFilter filters[] = {
        {FileTimeSearching_Create, HourMinuteSearching_Create, FileTimeRange_Create, StartDateTime_Create,
         StopDateTime_Create, 0},
        {FileTimeSearching_Access, HourMinuteSearching_Access, FileTimeRange_Access, StartDateTime_Access,
         StopDateTime_Access, 1},
        {FileTimeSearching_Write, HourMinuteSearching_Write, FileTimeRange_Write, StartDateTime_Write,
         StopDateTime_Write, 2},
    };
    for (const TTimeFilter& f : filters) {
        if (!f.On) continue;
        QDateTime time = f.Which == 0 ? Info.birthTime() : f.Which == 1 ? Info.lastRead() : Info.lastModified();
        if (f.Which == 0 && !time.isValid()) time = Info.lastModified();
        if (!InTimeRange(FileTimeValue(time, !f.WithTime), f.Range, f.Start, f.Stop)) return false;
    }
    return true;
}

bool TSearch::IsDoNotSearchExt(const QString& AFileName) const {
    if (!DoNotSearchFileExtSearching) return false;
    const QString name = QFileInfo(AFileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return false;
    const QString ext = name.mid(dot + 1).toLower();
    if (ext.isEmpty()) return false;
    // "SETUP.EXE" is excluded by the entry "exe" as "setup.exe" is.
    for (const QString& e : DoNotSearchFileExts)
        if (e.trimmed().compare(ext, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool TSearch::IsSearchCharCode(TCharacterCodeType ACode) const {
    if (!DoNotSearchCharCodeSearching) return true;
    switch (ACode) {
    case ccShift_JIS: return GS_SJIS;
    case ccJIS: return GS_JIS;
    case ccEUC_JP: return GS_EUC;
    case ccUTF16LE: return GS_UTF16LEN;
    case ccUTF16LE_BOM: return GS_UTF16LE;
    case ccUTF16BE: return GS_UTF16BEN;
    case ccUTF16BE_BOM: return GS_UTF16BE;
    case ccUTF8: return GS_UTF8N;
    case ccUTF8_BOM: return GS_UTF8;
    case ccUTF7: return GS_UTF7;
    default: return true;
    }
}

void TSearch::SetFileMask_StringList(QStringList& AList, const QString& AText) {
    if (AText.isEmpty()) return;
    AList.clear();
    // The pieces between ";" and "|", empty ones left out.
    qsizetype from = 0;
    for (qsizetype i = 0; i <= AText.size(); ++i) {
        if (i < AText.size() && AText[i] != u';' && AText[i] != u'|') continue;
        if (i > from) AList.append(AText.mid(from, i - from));
        from = i + 1;
    }
}

void TSearch::SetSearchFileMaskList(const QString& AText) { SetFileMask_StringList(FSearchFileNames, AText); }

void TSearch::SetExtractFileMaskList(const QString& AText) { SetFileMask_StringList(FExtractFileNames, AText); }

void TSearch::SetOwnFolders() {
    // The program's own folders: the work folders, the result-list folder and the application data folder.
    FOwnFolders.clear();
    const TMirezaDatas& m = MirezaDatas();
    QStringList own = {m.AppDataDir, m.CommonWorkDir, m.CurrentFSLDir, SearchFileWorkDir};
    for (const QString& w : ExtractWorkDir.split(QRegularExpression(QStringLiteral("[|\"]")), Qt::SkipEmptyParts))
        own.append(w);
    // A folder setting left empty reads as the root; the root is never one of the program's own folders,
    // or no walk would find a file.
    for (const QString& d : own)
        if (!d.trimmed().isEmpty() && RealFolder(d) != QStringLiteral("/")) FOwnFolders.append(RealFolder(d));
}

void TSearch::WithScanPool(const std::function<void()>& Walk) {
    const int workers = ExternalScanWorkers < 0 ? TFolderScanPool::DefaultWorkers() : ExternalScanWorkers;
    // The pool judges what SearchExternalFile's byte scan would: a plain word, no skipped codes.
    const bool scans = !Regular_ExpressionSearching && !(SkipCodeSearching && !SearchSkipCodeSet.Empty()) &&
                       !SearchWord.isEmpty();
    if (workers <= 0 || !scans || FScanPool) {
        Walk();
        return;
    }
    TFolderScanPool pool(workers, SearchWord, !CharacterSearching);
    FScanPool = &pool;
    struct TReset {
        TSearch& s;
        ~TReset() {
            s.FScanPool = nullptr;
            s.FScanned = nullptr;
        }
    } reset{*this};
    Walk();
}

const TFolderScan* TSearch::ScannedWhole(const QString& AFileName) const {
    return FScanned && FScanned->Whole && FScannedName == AFileName ? FScanned : nullptr;
}

void TSearch::DiskSearch_Folder() {
    WithScanPool([this] { DiskSearch_FolderWalk(); });
}

void TSearch::DiskSearch_FolderWalk() {
    SetOwnFolders();
    FFileTimes = TLocalDayCounts();
    // A folder written twice, or inside another one of the list, is walked once.
    QStringList walked;
    for (size_t i = 0; i < size_t(FSearchDirNames.size()); ++i) {
        FExtractDirList = i < FExtractNames.size() ? FExtractNames[i] : QStringList();
        const QString dir = DirWithSlash(FSearchDirNames[qsizetype(i)]);
        bool inside = false;
        const QString real = RealFolder(dir);
        for (const QString& w : walked)
            if (real == w || (SubDirSearching && IsInFolder(real, w))) inside = true;
        if (!inside) {
            walked.append(real);
            DirSearch(dir, false);
        }
        if (StopSearching) break;
        SkipSearchDir = false;
        SkipSearchFile = false;
    }
    FExtractDirList.clear();
}

void TSearch::DiskSearch_SearchFile() {
    if (!FSearchFileInfoList) return;
    FFileTimes = TLocalDayCounts();
    for (TSearchFileInfo& info : *FSearchFileInfoList) {
        if (!QFileInfo(info.FileName).isFile()) continue;
        if (info.CharCode == ccNone) continue;
        if (info.CharCode == ccAuto) {
            info.CharCode = DetectSearchFileCharCode(info.FileName);
            if (info.CharCode == ccNone) continue;
        }
        ShowFileName(info.FileName, info.CharCode);
        SearchFile_Do(info.FileName, info.CharCode);
        if (StopSearching) break;
        SkipSearchDir = false;
        SkipSearchFile = false;
    }
}

void TSearch::DirSearch(const QString& Dir, bool /*ExistsOpenFile*/) { DirSearch_Walk(-1, Dir); }

namespace {
// Files by folder (with its "/") and name, so that a walk looks a file up at once.
QHash<QString, QSet<QString>> ByFolder(const QStringList& Files) {
    QHash<QString, QSet<QString>> byFolder;
    for (const QString& file : Files) {
        const qsizetype slash = file.lastIndexOf(u'/');
        if (slash >= 0 && slash + 1 < file.size()) byFolder[file.left(slash + 1)].insert(file.mid(slash + 1));
    }
    return byFolder;
}
} // namespace

void TSearch::DirSearchA(int32_t AIndex, const QString& Dir, bool /*ExistsOpenFile*/) {
    // Rows of one walk mostly share their list of files: it is sorted by folder once.
    if (FExtractFilesByDirOf != FExtractFileList || (FExtractFilesByDir.isEmpty() && !FExtractFileList.isEmpty())) {
        FExtractFilesByDir = ByFolder(FExtractFileList);
        FExtractFilesByDirOf = FExtractFileList;
    }
    DirSearch_Walk(AIndex, Dir);
}

void TSearch::DirSearch_Walk(int32_t AIndex, const QString& Dir) {
    const QString dir = DirWithSlash(Dir);
    if (dir.isEmpty()) return;
    TSearchProgressForm* p = Progress();
    if (!p) return;
    if (!WalksFolder(AIndex, dir)) return;
    p->ASP_Time = p->Tick();
    SkipSearchDir = false;
    QString shown = dir;
    if (shown.size() > 80) ShortenDirName(shown, 80);
    if (p->SearchDirLabel && p->SearchDirLabel->text() != shown) {
        p->SearchDirLabel->setText(shown);
        p->SearchDirLabel->repaint();
    }
    const char* routine = AIndex < 0 ? "DirSearch" : "DirSearchA";
    // The taken files are judged ahead by the pool's workers while the walk goes through them in order.
    std::vector<uint8_t> kinds;
    QStringList takenFiles;
    const QFileInfoList entries = FolderFiles(AIndex, dir, kinds, takenFiles);
    struct TFinish {
        TSearch& s;
        ~TFinish() {
            s.FScanned = nullptr;
            if (s.FScanPool) s.FScanPool->Finish();
        }
    } finish{*this};
    const TCharacterCodeType poolCode =
        AIndex >= 0 || SearchFileCharCode == ccNone ? ccAuto : TCharacterCodeType(SearchFileCharCode);
    if (FScanPool) FScanPool->Start(takenFiles, poolCode);
    size_t takenIndex = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (PumpDue()) PumpMessages();
        if (StopSearching) return;
        SkipSearchFile = false;
        if (kinds[size_t(i)] == 0) continue;
        if (kinds[size_t(i)] == 1) {
            ShowWhenSkipSearchFile(DidSearchFile);
            DidSearchFile = false;
            continue;
        }
        const QString full = dir + entries[i].fileName();
        SearchedFileName = full;
        FScanned = FScanPool ? &FScanPool->Take(takenIndex) : nullptr;
        FScannedName = full;
        ++takenIndex;
        DirSearch_File(full, AIndex >= 0, routine);
        FScanned = nullptr;
        DoShowSearchCountLabel();
        ShowSearchFileCountLabel();
        ShowSearchTimeLabel();
        if (StopSearching) return;
        if (SkipSearchDir) break;
        SkipSearchFile = false;
    }
    if (FScanPool) FScanPool->Finish();
    if (!StopSearching && !SkipSearchDir && SubDirSearching) {
        for (const QFileInfo& entry : ListEntries(dir, false)) {
            PumpMessages();
            if (StopSearching) break;
            // A link to a folder is never followed: it may lead out of the chosen folder or round in a loop.
            if (entry.isSymLink()) continue;
            DirSearch_Walk(AIndex, dir + entry.fileName());
            SkipSearchDir = false;
        }
    }
    SkipSearchDir = false;
}

bool TSearch::WalksFolder(int32_t AIndex, const QString& Dir) const {
    if (AIndex < 0 ? IsExtractDir(Dir) : IsExtractDirA(Dir)) return false;
    return QFileInfo(Dir).isDir() && !IsOwnFolder(RealFolder(Dir));
}

QFileInfoList TSearch::FolderFiles(int32_t AIndex, const QString& Dir, std::vector<uint8_t>& Kinds, QStringList& Taken) {
    const QFileInfoList entries = ListEntries(Dir, true);
    Kinds.assign(size_t(entries.size()), 0);
    Taken.clear();
    // The names in this folder of the files the F rows search, which are left to their own rows.
    const auto listed = AIndex >= 0 ? FExtractFilesByDir.constFind(Dir) : FExtractFilesByDir.cend();
    const QSet<QString>* listedHere = listed != FExtractFilesByDir.cend() ? &listed.value() : nullptr;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QFileInfo& entry = entries[i];
        const QString name = entry.fileName();
        if (listedHere && listedHere->contains(name)) continue;
        const bool taken = !entry.isDir() && IsRightFileName(name) && IsJustFile(entry) &&
                           ::IsSearchFile(*this, name) && !::IsExtractFile(*this, name) && !IsDoNotSearchExt(name);
        Kinds[size_t(i)] = taken ? 2 : 1;
        if (taken) Taken.append(Dir + name);
    }
    return entries;
}

void TSearch::DirSearch_File(const QString& AFileName, bool AAlwaysDetect, const char* ARoutine) {
    try {
        if (WorkFileFolderDealType != 0) {
            if (TDiskSearchHost* host = DiskSearchHost()) {
                const QString own = host->AppNumber();
                for (const TDiskSearchHost::TWorkFileRow& row : host->WorkFileRows()) {
                    if ((!row.App.isEmpty() && row.App != own) || row.FullPath != AFileName) continue;
                    DidSearchFile = true;
                    if (WorkFileFolderDealType == 1) {
                        WFF_SearchFileName = row.FullPath;
                        const bool wasOpen = row.Open && host->FindChildForm(row.FullPath);
                        host->SetOpeningForSearch(true);
                        struct Reset {
                            TDiskSearchHost* h;
                            ~Reset() { h->SetOpeningForSearch(false); }
                        } reset{host};
                        host->OpenFile(row.FullPath);
                        if (TSearchProgressForm* p = Progress(); p && p->SearchFileLabel)
                            p->SearchFileLabel->setText(QStringLiteral("OpenFile : ") + row.FullPath);
                        if (QWidget* form = host->FindChildForm(row.FullPath)) {
                            SearchOpenDocument(form);
                            if (!wasOpen) host->CloseFile(form);
                        }
                    }
                    return;
                }
            }
        }
        TCharacterCodeType code = AAlwaysDetect ? ccAuto : TCharacterCodeType(SearchFileCharCode);
        struct THeadRelease {
            TSearch& s;
            ~THeadRelease() { s.ReleaseHead(); }
        } headRelease{*this};
        // A file the pool judged stands as judged when nothing in it is left to search; any other is
        // detected and searched here as usual.
        const TFolderScan* scanned = ScannedWhole(AFileName);
        if (scanned && (scanned->NoHit || scanned->Size == 0 || scanned->Code == ccBinary)) code = scanned->Code;
        else FScanned = nullptr;
        if (code == ccAuto || code == ccNone) code = DetectSearchFileCharCode(AFileName, scanned);
        if (code == ccBinary || code == ccNone) return;
        if (!IsSearchCharCode(code)) return;
        ShowFileName(AFileName, code);
        SearchFile_Do(AFileName, code);
        DidSearchFile = true;
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QString::fromUtf8(kUnit), QString::fromUtf8(ARoutine), e), FOwner);
    }
}

// ---------------------------------------------------------------- the defined search file list

namespace {
// The rows a run over the defined list takes, in list order: the ticked "○" rows in run kinds 1 and
// 3, the current row alone in 2 and 4.
std::vector<int32_t> TakenRows(const TDefinedSearchFileList& List, uint8_t RunType) {
    std::vector<int32_t> rows;
    TM_ListView* view = List.ListView;
    if (!view) return rows;
    if (RunType == 2 || RunType == 4) {
        if (view->ItemIndex() >= 0) rows.push_back(view->ItemIndex());
        return rows;
    }
    for (int32_t i = 0; i < view->Count(); ++i) {
        const QTreeWidgetItem* row = view->Item(i);
        if (TDefinedSearchFileList::IsChecked(row) && List.Column(row, 1) != QStringLiteral("×")) rows.push_back(i);
    }
    return rows;
}

// Scrolls Row into view (to the top when it is the last visible row) and makes it current.
void ShowRow(TM_ListView* View, int32_t Row) {
    QTreeWidgetItem* item = View->Item(Row);
    if (!item) return;
    View->scrollToItem(item, IsBottomItem_ListView(View, item) ? QAbstractItemView::PositionAtTop
                                                               : QAbstractItemView::EnsureVisible);
    View->SetItemIndex(Row);
}

// The host of the list when the dialog shows a list with rows.
TDefinedSearchFileHost* ShowingList() {
    TDefinedSearchFileHost* host = DefinedSearchFileHost();
    if (!host || !host->DefinedSearchFileShowing()) return nullptr;
    const TM_ListView* view = host->DefinedSearchFileRows().ListView;
    return view && view->Count() > 0 ? host : nullptr;
}
} // namespace

void TSearch::DiskSearch_DefinedSearchFile() {
    WithScanPool([this] { DiskSearch_DefinedSearchFileWalk(); });
}

void TSearch::DiskSearch_DefinedSearchFileWalk() {
    TDefinedSearchFileHost* host = ShowingList();
    if (!host) return;
    const TDefinedSearchFileList& list = host->DefinedSearchFileRows();
    const uint8_t run = host->DefinedSearchFileRunType();
    FFileTimes = TLocalDayCounts();
    // The file and encoding of an F row as the list gives them (the encoding ccAuto when unreadable).
    auto fileOf = [&list](const QTreeWidgetItem* Row, QString& File) {
        bool ok = false;
        int32_t code = list.Column(Row, 10).toInt(&ok);
        if (!ok) code = ccAuto;
        File = list.Column(Row, 9);
        return TCharacterCodeType(code);
    };
    const std::vector<int32_t> rows = TakenRows(list, run);
    // The rows' files are judged ahead by the pool's workers, in row order. A row is read again when the
    // walk reaches it, and takes the judgement only when it still names the same file and encoding.
    QStringList ahead;
    std::vector<TCharacterCodeType> aheadCodes;
    std::vector<qsizetype> aheadOf(rows.size(), -1);
    if (FScanPool) {
        for (size_t r = 0; r < rows.size(); ++r) {
            const QTreeWidgetItem* row = list.ListView->Item(rows[r]);
            if (!row || list.Column(row, 2) == QStringLiteral("M")) continue;
            QString file;
            const TCharacterCodeType code = fileOf(row, file);
            if (file.isEmpty() || code == ccNone) continue;
            aheadOf[r] = ahead.size();
            ahead.append(file);
            aheadCodes.push_back(code);
        }
        // While the walk searches the F rows' files, the workers go on to the first folders of the M rows.
        const size_t mRowsFrom = size_t(ahead.size());
        if (!ahead.isEmpty()) {
            MaskRowsFilesAhead(list, rows, ahead, kMaskRowFilesAhead);
            aheadCodes.resize(size_t(ahead.size()), ccAuto);
        }
        FScanPool->Start(ahead, aheadCodes, mRowsFrom);
    }
    struct TFinish {
        TSearch& s;
        ~TFinish() {
            s.FScanned = nullptr;
            s.ReleaseHead();
            if (s.FScanPool) s.FScanPool->Finish();
        }
    } finish{*this};
    for (size_t r = 0; r < rows.size(); ++r) {
        const int32_t i = rows[r];
        QTreeWidgetItem* row = list.ListView->Item(i);
        if (!row || list.Column(row, 2) == QStringLiteral("M")) continue;
        ShowRow(list.ListView, i);
        QString file;
        TCharacterCodeType cc = fileOf(row, file);
        if (file.isEmpty() || !QFileInfo(file).isFile() || cc == ccNone) continue;
        const qsizetype k = aheadOf[r];
        const TFolderScan* scanned = nullptr;
        if (k >= 0 && ahead[k] == file && aheadCodes[size_t(k)] == cc) {
            scanned = &FScanPool->Take(size_t(k));
            if (!scanned->Whole) scanned = nullptr;
        }
        // As in the folder walk: a judged file with nothing left to search stands as judged; any other is
        // detected here (the judgement standing in while the file is unchanged) and searched in full.
        FScanned = scanned;
        FScannedName = file;
        if (scanned && (scanned->NoHit || scanned->Size == 0 || scanned->Code == ccBinary)) {
            cc = scanned->Code;
        } else {
            FScanned = nullptr;
            if (cc == ccAuto) {
                cc = DetectSearchFileCharCode(file, scanned);
                if (cc == ccNone) continue;
            }
        }
        list.ListView->SetItemIndex(i);
        ShowFileName(file, cc);
        SearchFile_Do(file, cc);
        FScanned = nullptr;
        ReleaseHead();
        if (StopSearching) break;
        SkipSearchDir = false;
        SkipSearchFile = false;
        if (run == 2 || run == 4) break;
    }
}

void TSearch::SetExtractDirList() {
    FExtractDirNames.clear();
    TDefinedSearchFileHost* host = DefinedSearchFileHost();
    if (!host) return;
    const uint8_t run = host->DefinedSearchFileRunType();
    if (run != 1 && run != 3) return;
    const TDefinedSearchFileList& list = host->DefinedSearchFileRows();
    if (!list.ListView) return;
    for (int32_t i = 0; i < list.ListView->Count(); ++i) {
        const QTreeWidgetItem* row = list.ListView->Item(i);
        if (TDefinedSearchFileList::IsChecked(row) && list.Column(row, 2) != QStringLiteral("F"))
            FExtractDirNames.append(DS_DirName(list.Column(row, 4)));
    }
}

void TSearch::DiskSearch_MaskFile() {
    WithScanPool([this] { DiskSearch_MaskFileWalk(); });
}

void TSearch::DiskSearch_MaskFileWalk() {
    TDefinedSearchFileHost* host = ShowingList();
    if (!host) return;
    const TDefinedSearchFileList& list = host->DefinedSearchFileRows();
    const uint8_t run = host->DefinedSearchFileRunType();
    struct Free {
        TSearch& s;
        ~Free() {
            s.FExtractFileList.clear();
            s.FSearchFileNames.clear();
            s.FExtractFileNames.clear();
            s.FExtractFilesByDir.clear();
            s.FExtractFilesByDirOf.clear();
        }
    } release{*this};
    SetOwnFolders();
    SetExtractDirList();
    FFileTimes = TLocalDayCounts();
    const std::vector<std::pair<int32_t, QString>> listed = ListedFiles(list);
    for (const int32_t i : TakenRows(list, run)) {
        QTreeWidgetItem* row = list.ListView->Item(i);
        if (!row || list.Column(row, 2) == QStringLiteral("F")) continue;
        ShowRow(list.ListView, i);
        SetMaskRow(list, i, listed);
        DirSearchA(i, OriginalSearchDir, false);
        if (StopSearching) break;
        SkipSearchDir = false;
        SkipSearchFile = false;
        if (run == 2 || run == 4) break;
    }
}

void TSearch::SetMaskRow(const TDefinedSearchFileList& List, int32_t I,
                         const std::vector<std::pair<int32_t, QString>>& Listed) {
    const QTreeWidgetItem* row = List.ListView->Item(I);
    FSearchFileNames.clear();
    FExtractFileNames.clear();
    SetSearchFileMaskList(List.Column(row, 3));
    SetExtractFileMaskList(List.Column(row, 6));
    bool subDir = true;
    uint8_t wff = 0;
    GetFileMaskOption(List.Column(row, 5), subDir, wff);
    SubDirSearching = subDir;
    WorkFileFolderDealType = wff;
    OriginalSearchDir = DS_DirName(List.Column(row, 4));
    // Every listed file of a ticked F row is left to its own row, whichever folder of the walk holds it.
    FExtractFileList.clear();
    for (const auto& [k, file] : Listed)
        if (k != I) FExtractFileList.append(file);
}

std::vector<std::pair<int32_t, QString>> TSearch::ListedFiles(const TDefinedSearchFileList& List) {
    std::vector<std::pair<int32_t, QString>> listed;
    for (int32_t k = 0; k < List.ListView->Count(); ++k) {
        const QTreeWidgetItem* other = List.ListView->Item(k);
        if (TDefinedSearchFileList::IsChecked(other) && List.Column(other, 2) != QStringLiteral("M"))
            listed.emplace_back(k, List.Column(other, 9));
    }
    return listed;
}

void TSearch::MaskRowsFilesAhead(const TDefinedSearchFileList& List, const std::vector<int32_t>& Rows,
                                 QStringList& Files, qsizetype Limit) {
    // The walk's state is kept and put back: the rows' walks set it again when they come.
    const QStringList searchNames = FSearchFileNames, extractNames = FExtractFileNames, listed = FExtractFileList,
                      extractDirs = FExtractDirNames, own = FOwnFolders;
    const bool subDir = SubDirSearching;
    const uint8_t wff = WorkFileFolderDealType;
    const QString original = OriginalSearchDir;
    struct TRestore {
        TSearch& s;
        const QStringList &searchNames, &extractNames, &listed, &extractDirs, &own;
        bool subDir;
        uint8_t wff;
        const QString& original;
        ~TRestore() {
            s.FSearchFileNames = searchNames;
            s.FExtractFileNames = extractNames;
            s.FExtractFileList = listed;
            s.FExtractDirNames = extractDirs;
            s.FOwnFolders = own;
            s.SubDirSearching = subDir;
            s.WorkFileFolderDealType = wff;
            s.OriginalSearchDir = original;
            s.FExtractFilesByDir.clear();
            s.FExtractFilesByDirOf.clear();
        }
    } restore{*this, searchNames, extractNames, listed, extractDirs, own, subDir, wff, original};
    SetOwnFolders();
    SetExtractDirList();
    FExtractFileList.clear();
    const std::vector<std::pair<int32_t, QString>> listedFiles = ListedFiles(List);
    const qsizetype limit = Files.size() + Limit;
    std::vector<uint8_t> kinds;
    QStringList taken;
    for (const int32_t i : Rows) {
        const QTreeWidgetItem* row = List.ListView->Item(i);
        if (!row || List.Column(row, 2) == QStringLiteral("F")) continue;
        SetMaskRow(List, i, listedFiles);
        FExtractFilesByDir = ByFolder(FExtractFileList);
        const QString dir = DirWithSlash(OriginalSearchDir);
        if (dir.isEmpty() || !WalksFolder(i, dir)) continue;
        FolderFiles(i, dir, kinds, taken);
        Files += taken.mid(0, limit - Files.size());
        if (Files.size() >= limit) break;
    }
}
