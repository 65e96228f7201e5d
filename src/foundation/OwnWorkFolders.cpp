#include "foundation/OwnWorkFolders.h"

#include "foundation/M_Files.h"
#include "platform/Places.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

bool IsProtectedFolder(const QString& Dir) {
    const QString path = QFileInfo(Dir).absoluteFilePath();
    // The home folder the program works in (relocated in tests) and the system's one.
    if (path == QStringLiteral("/") || path == QDir::homePath() || path == QDir(plat::HomeDir()).absolutePath())
        return true;
    const QStorageInfo storage(path);
    return storage.isValid() && QDir(storage.rootPath()) == QDir(path);
}

namespace {

// Whether Name is "<prefix><digits>".
bool IsNumbered(const QString& Name, QStringView Prefix) {
    if (!Name.startsWith(Prefix) || Name.size() == Prefix.size()) return false;
    for (qsizetype i = Prefix.size(); i < Name.size(); ++i)
        if (!Name[i].isDigit() || Name[i].unicode() > 0x7F) return false;
    return true;
}

// Whether Name is a swap file of a Dir<k> folder: "Str<N>.wrk" (or "Str<N>").
bool IsSwapFileName(const QString& Name) {
    return IsNumbered(Name.endsWith(QStringLiteral(".wrk")) ? Name.chopped(4) : Name, u"Str");
}

// What the program writes into one of a work folder's own sub-folders.
enum class TOwnSubFolder { None, Swap, FSL, DRSL };

TOwnSubFolder OwnSubFolderOf(const QString& Name) {
    if (IsNumbered(Name, u"Dir")) return TOwnSubFolder::Swap;
    if (Name == WorkFolderNames::IndividualFSLDir) return TOwnSubFolder::FSL;
    if (Name == WorkFolderNames::DRSLDir) return TOwnSubFolder::DRSL;
    return TOwnSubFolder::None;
}

// Whether Name is a file the program writes into a sub-folder of that kind.
bool IsOwnSubFolderFile(TOwnSubFolder Kind, const QString& Name) {
    switch (Kind) {
    case TOwnSubFolder::Swap: return IsSwapFileName(Name);
    case TOwnSubFolder::FSL: return IsOwnWorkFolderFileName(Name) || WorkFolderNames::kFSLFiles.contains(Name);
    case TOwnSubFolder::DRSL: return Name == WorkFolderNames::DRSLFile;
    case TOwnSubFolder::None: break;
    }
    return false;
}

// Whether every entry of the sub-folder Dir of a work folder is the program's own. A link is never
// the program's own.
bool HoldsOnlyOwnFiles(const QString& Dir, TOwnSubFolder Kind) {
    for (const QFileInfo& f :
         QDir(Dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        if (f.isSymLink() || !f.isFile()) return false;
        if (!IsOwnSubFolderFile(Kind, f.fileName())) return false;
    }
    return true;
}

} // namespace

bool IsOwnWorkFolderFileName(const QString& Name) {
    for (const QString& suffix : WorkFolderNames::kOwnSuffixes)
        if (Name.endsWith(suffix) && Name.size() > suffix.size()) return true;
    return WorkFolderNames::kOwnFiles.contains(Name);
}

bool IsOwnSearchFileFolderFileName(const QString& Name) {
    using namespace WorkFolderNames;
    return Name.endsWith(QStringLiteral(".wrk")) || kFSLFiles.contains(Name) || Name == SearchFileLine ||
           Name == DSL_Search_Data || Name == QStringLiteral("FileInfo.dat") || Name == QStringLiteral("Search_Data.dat") ||
           Name == QStringLiteral("CSV_InfoA.dat");
}

void DeleteOwnWorkFolder(const QString& Dir) {
    QString path = Dir;
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    if (path.isEmpty() || QFileInfo(path).isSymLink() || !QFileInfo(path).isDir() || IsProtectedFolder(path)) return;
    QDir dir(Dir);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& e : entries) {
        if (e.isSymLink()) continue;
        if (e.isFile() && IsOwnWorkFolderFileName(e.fileName())) {
            QFile::remove(e.filePath());
            continue;
        }
        const TOwnSubFolder kind = e.isDir() ? OwnSubFolderOf(e.fileName()) : TOwnSubFolder::None;
        if (kind == TOwnSubFolder::None || IsProtectedFolder(e.filePath())) continue;
        for (const QFileInfo& f : QDir(e.filePath()).entryInfoList(
                 QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted))
            if (IsOwnSubFolderFile(kind, f.fileName())) QFile::remove(f.filePath());
        RemoveDir_Just(e.filePath());
    }
    RemoveDir_Just(Dir);
}

bool IsWorkFileFolderStamp(const QString& Name) {
    // The base-36 form (lower-case digits and letters) of a yyMMddHHmmsszzz time stamp.
    if (Name.isEmpty() || Name.size() > 10) return false;
    for (const QChar c : Name)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'))) return false;
    bool ok = false;
    const int64_t n = Name.toLongLong(&ok, 36);
    if (!ok || n <= 0 || n > INT64_C(991231235959999)) return false;
    const QString d = QString::number(n).rightJustified(15, u'0');
    const int month = d.mid(2, 2).toInt(), day = d.mid(4, 2).toInt(), hour = d.mid(6, 2).toInt(),
              minute = d.mid(8, 2).toInt(), second = d.mid(10, 2).toInt();
    // A folder name taken while another held the stamp is the stamp moved on by a few steps.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 && second <= 60;
}

bool IsAllOwnWorkFolder(const QString& Dir) {
    for (const QFileInfo& e :
         QDir(Dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        if (e.isSymLink()) return false;
        if (e.isFile()) {
            if (!IsOwnWorkFolderFileName(e.fileName())) return false;
            continue;
        }
        const TOwnSubFolder kind = e.isDir() ? OwnSubFolderOf(e.fileName()) : TOwnSubFolder::None;
        if (kind == TOwnSubFolder::None || !HoldsOnlyOwnFiles(e.filePath(), kind)) return false;
    }
    return true;
}

