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

bool IsOwnWorkFile(const QString& Name) {
    return Name.endsWith(QStringLiteral(".wrk")) || Name.endsWith(QStringLiteral(".dat")) ||
           Name.endsWith(QStringLiteral(".zip"));
}

// The folder of the search-file lists of a replace over the document.
const QString kIndividualFSLDir = QStringLiteral("IndividualFSLDir");

// Whether every entry of the sub-folder Dir of a work folder is the program's own: the Str<N> files of
// a Dir<k> folder, the work files of the search-file-list folder. A link is never the program's own.
bool HoldsOnlyOwnFiles(const QString& Dir, bool SwapFolder) {
    for (const QFileInfo& f :
         QDir(Dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        if (f.isSymLink() || !f.isFile()) return false;
        if (SwapFolder ? !IsSwapFileName(f.fileName()) : !IsOwnWorkFile(f.fileName())) return false;
    }
    return true;
}

} // namespace

void DeleteOwnWorkFolder(const QString& Dir) {
    QString path = Dir;
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    if (path.isEmpty() || QFileInfo(path).isSymLink() || !QFileInfo(path).isDir() || IsProtectedFolder(path)) return;
    QDir dir(Dir);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& e : entries) {
        if (e.isSymLink()) continue;
        if (e.isFile() && IsOwnWorkFile(e.fileName())) {
            QFile::remove(e.filePath());
        } else if (e.isDir() && IsNumbered(e.fileName(), u"Dir") && !IsProtectedFolder(e.filePath())) {
            QDir sub(e.filePath());
            for (const QFileInfo& f : sub.entryInfoList(
                     QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted))
                if (IsSwapFileName(f.fileName())) QFile::remove(f.filePath());
            RemoveDir_Just(e.filePath());
        } else if (e.isDir() && e.fileName() == kIndividualFSLDir && !IsProtectedFolder(e.filePath())) {
            for (const QFileInfo& f : QDir(e.filePath()).entryInfoList(
                     QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted))
                if (IsOwnWorkFile(f.fileName())) QFile::remove(f.filePath());
            RemoveDir_Just(e.filePath());
        }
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
            if (!IsOwnWorkFile(e.fileName())) return false;
        } else if (e.isDir() && IsNumbered(e.fileName(), u"Dir")) {
            if (!HoldsOnlyOwnFiles(e.filePath(), true)) return false;
        } else if (e.isDir() && e.fileName() == kIndividualFSLDir) {
            if (!HoldsOnlyOwnFiles(e.filePath(), false)) return false;
        } else {
            return false;
        }
    }
    return true;
}

