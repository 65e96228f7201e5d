/*
 * Manages two kinds of folders on disk: the marked folder of each program instance and the work
 * folders of documents. Instance folders are judged by name, marker file and a check for a live
 * instance before they are cleared. Work folders are found by reading the information file in each
 * sub-folder and matching document and list entry. One list entry may name several folders, and a
 * document then uses the same sub-folder name in all of them. SaveFileNameToWorkDir writes the
 * claim that FindClaim later matches, and the same information files keep a folder from the sweep.
 */
#include "Mireza_AppDirs.h"
#include "foundation/OwnWorkFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "M_Files.h"
#include "editor/store/Editors_Save.h"
#include "M_FileNames.h"
#include "M_IniFiles.h"
#include "M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "Mireza_Utils.h"
#include "platform/Exceptions.h"
#include "platform/FileWriter.h"
#include "platform/InstanceChannel.h"
#include "platform/Places.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"

namespace {

const QString kDataInfo = QStringLiteral("DataInfo");

// The marker file of an instance folder and the information files of a document work folder.
const QString kAppDataDirMarker = QStringLiteral("IsAppDataDir.txt");
const QString kWorkDirInfoFile = QStringLiteral("FileInfo.dat");
const QString kSubWorkDirInfoFile = QStringLiteral("SubWorkDirInfo.dat");

// The three values a work folder's information file names its owner by.
struct TWorkDirClaim {
    QString FileName, IndWorkDirName, IndWorkDirStr;
    // SaveFileNameToWorkDir writes nothing when one of these values is empty, so a claim that
    // lacks one is not a full record.
    bool Complete() const {
        return !FileName.isEmpty() && !IndWorkDirName.isEmpty() && !IndWorkDirStr.isEmpty();
    }
};

// Both callers go on only with Read, so a missing and an unreadable file alike make them pass over
// the folder.
enum class TInfoRead { Missing, Unreadable, Read };

// Reads the claim of one information file; Unreadable when it exists but cannot be read.
TInfoRead ReadClaim(const QString& FileName, TWorkDirClaim& Claim) {
    const QFileInfo fi(FileName);
    // exists() is false for a link whose target is gone. isSymLink() keeps such a link from
    // counting as Missing; it then fails the isFile() test below and becomes Unreadable.
    if (!fi.exists() && !fi.isSymLink()) return TInfoRead::Missing;
    try {
        // The trial open finds a file that exists but may not be read, before its values are asked
        // for and empty defaults could pass for its content.
        QFile probe(FileName);
        if (!fi.isFile() || !probe.open(QIODevice::ReadOnly)) return TInfoRead::Unreadable;
        probe.close();
        const TM_MemIniFile ini(FileName);
        ini.ReadStringEx(kDataInfo, QStringLiteral("FileName"), QString(), Claim.FileName);
        ini.ReadStringEx(kDataInfo, QStringLiteral("IndWorkDirName"), QString(), Claim.IndWorkDirName);
        ini.ReadStringEx(kDataInfo, QStringLiteral("IndWorkDirStr"), QString(), Claim.IndWorkDirStr);
        return TInfoRead::Read;
    } catch (const std::exception&) {
        return TInfoRead::Unreadable;
    }
}

// The direct sub-folders of Dir in the file system's order; symbolic links are never work folders.
QStringList SubFolders(const QString& Dir) {
    return QDir(Dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                               QDir::Unsorted);
}

// The folders of a work folder entry (each with "/"), or empty when one of them is missing.
QStringList EntryFolders(const QString& Entry) {
    QStringList folders;
    QString listFile;
    DivideFolderNames(Entry, folders, true, listFile);
    // All or nothing: one missing or relative folder empties the result, so that callers skip the
    // entire entry and never work on part of its folders.
    if (folders.isEmpty() || !WorkFodersExists(folders)) return {};
    // A relative folder would depend on the current folder: it counts as missing.
    for (const QString& f : folders)
        if (!QDir::isAbsolutePath(f)) return {};
    return folders;
}

// Whether a work folder's information file records edits that the document's file does not hold
// (the document was changed since it was read or last saved).
bool RecordsUnsavedEdits(const TM_MemIniFile& Info) {
    // A file without this value reads as 0, that is, as having no unsaved edits.
    return Info.ReadInt64(kDataInfo, QStringLiteral("FileChangeCount"), 0) != 0;
}

// The newest change time of Dir and of everything in it (links are not followed).
QDateTime NewestChange(const QString& Dir) {
    // The search starts with the folder's own time, because adding or removing an entry changes
    // that time even when no remaining file is newer.
    QDateTime newest = QFileInfo(Dir).lastModified().toUTC();
    for (const QFileInfo& e : QDir(Dir).entryInfoList(
             QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        // A link is given the maximum found so far, so it can never raise the result.
        const QDateTime t = e.isSymLink() ? newest : e.lastModified().toUTC();
        if (t > newest) newest = t;
        if (e.isDir() && !e.isSymLink()) {
            const QDateTime inner = NewestChange(e.filePath());
            if (inner > newest) newest = inner;
        }
    }
    return newest;
}

// Whether Name consists of digits and commas only (an instance folder's name).
bool IsInstanceFolderName(const QString& Name) {
    if (Name.isEmpty()) return false;
    bool digit = false;
    for (const QChar c : Name) {
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c != u',')
            return false;
    }
    // "12,345" passes and "12a" has already stopped at the letter; "," alone fails here because no
    // digit was seen.
    return digit;
}

// The first work folder of an entry that claims FileName: its claim and name; false when none does.
bool FindClaim(const QStringList& Folders, const QString& Entry, const QString& FileName,
               TWorkDirClaim& Found, QString& UseWorkDir) {
    // Only the first folder is searched, since SaveFileNameToWorkDir puts FileInfo.dat there and
    // the differently named file in the others. The listing is unsorted: when several sub-folders
    // claim the same document, the one listed first wins.
    for (const QString& sub : SubFolders(Folders.first())) {
        TWorkDirClaim claim;
        if (ReadClaim(Folders.first() + sub + u'/' + kWorkDirInfoFile, claim) != TInfoRead::Read) continue;
        // File names and entries compare exactly, as the file system does.
        if (claim.FileName == FileName && claim.IndWorkDirName == Entry && !claim.IndWorkDirStr.isEmpty()) {
            Found = claim;
            UseWorkDir = sub;
            return true;
        }
    }
    return false;
}

} // namespace

// An existing folder is reused: its files are deleted, hidden ones included, while its sub-folders
// stay. The marker is written last, after the folder exists and the removal pass is over, because
// EndedInstanceFolders passes over a folder that has none.
void MakeAppDataDir_Work() {
    const QString dir = MirezaDatas().AppInstanceDir;
    if (dir.isEmpty()) return;
    if (QFileInfo(dir).isDir()) {
        for (const QFileInfo& f :
             QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted))
            QFile::remove(f.filePath());
    } else if (!plat::MakePrivateDir(dir)) {
        throw EFileError(QStringLiteral("フォルダを作成できません。\r\n") + dir, 3);
    }
    // The mode 0600 lets only the owner read and write the marker. The length 2 below is given
    // explicitly because the second byte is zero, where a length taken from the text would end.
    plat::FileWriter marker(dir + u'/' + kAppDataDirMarker, plat::FileWriter::Mode::Create, 0600);
    marker.Write(QByteArrayView("1\0", 2));
    marker.Close();
}

void RemoveAppDataDirMarker(const QString& Dir) { QFile::remove(Dir + u'/' + kAppDataDirMarker); }

namespace {

// The marked folders of instances that no longer run, in the application data folder.
QStringList EndedInstanceFolders() {
    QStringList found;
    const QString base = MirezaDatas().AppDataDir;
    if (base.isEmpty() || !QFileInfo(base).isDir()) return found;
    for (const QString& name : SubFolders(base + u'/')) {
        if (!IsInstanceFolderName(name)) continue;
        const QString dir = base + u'/' + name;
        // The name alone is not enough: a folder that merely happens to be called "2024" has no
        // marker and is left out.
        if (!QFileInfo(dir + u'/' + kAppDataDirMarker).isFile()) continue;
        // The folder of an instance that still runs is its own.
        QString digits = name;
        // The name is the instance's handle written with commas, so "12,345" becomes 12345 for the
        // lookup. A name that gives 0 or does not fit into 64 bits cannot be looked up and counts
        // as ended.
        digits.remove(u',');
        bool ok = false;
        const quint64 handle = digits.toULongLong(&ok);
        if (ok && handle != 0 && plat::InstanceChannel::Exists(handle)) continue;
        if (IsProtectedFolder(dir)) continue;
        found << dir;
    }
    return found;
}

} // namespace

void CleanAppDataDirs() {
    for (const QString& dir : EndedInstanceFolders()) {
        // The records of interrupted saves lie in this very folder, so they have to be worked off
        // before DeleteDirectoryFiles removes them.
        RemoveRecordedSaveTemporaries(dir);
        DeleteDirectoryFiles(dir, true, true);
        RemoveDir_Just(dir);
    }
}

// Leaves the instance folders and their markers in place, so a later CleanAppDataDirs still finds
// them.
void RemoveSaveTemporariesOfEndedInstances() {
    for (const QString& dir : EndedInstanceFolders())
        RemoveRecordedSaveTemporaries(dir);
}

void CleanWorkDir(const QStringList& WorkDirList, const QDateTime& Now) {
    for (const QString& entry : WorkDirList) {
        const QStringList folders = EntryFolders(entry);
        if (folders.isEmpty()) continue;
        for (const QString& f : folders) {
            // Each folder of the entry is listed, not just the first, so that a copy left in a
            // further folder alone is found too. The listing is taken when the folder's turn comes
            // and no longer shows names deleted in an earlier round.
            for (const QString& sub : SubFolders(f)) {
                // A document's work folder is one sub-folder name in every folder of the entry: one copy
                // that may not be swept keeps them all.
                bool keep = false;
                // Only copies that exist are asked. A folder without this sub-folder does not keep
                // the others from being swept.
                for (const QString& g : folders)
                    if (QFileInfo::exists(g + sub) && !MaySweepWorkFolder(g + sub + u'/', Now)) keep = true;
                if (keep) continue;
                // Not every folder need hold a copy, so each one is tested again right before its
                // deletion.
                for (const QString& g : folders)
                    if (QFileInfo(g + sub).isDir() && !QFileInfo(g + sub).isSymLink())
                        DeleteOwnWorkFolder(g + sub);
            }
        }
    }
}

// Each test can only refuse, and the folder may go when none does. With Now at 12:00:00 the limit
// is 11:50:00: a change at 11:50:01 keeps the folder, one at 11:50:00 does not.
bool MaySweepWorkFolder(const QString& Dir, const QDateTime& Now) {
    // The slashes come off first because QFileInfo::fileName() is empty for a path that ends in
    // one, and the time stamp test needs the name. The size condition leaves the root "/" whole.
    QString path = Dir;
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    const QFileInfo fi(path);
    if (!QDir::isAbsolutePath(path) || fi.isSymLink() || !fi.isDir() || !IsWorkFileFolderStamp(fi.fileName()))
        return false;
    // An information file that exists, readable or not, keeps the folder.
    for (const QString& info : {kWorkDirInfoFile, kSubWorkDirInfoFile}) {
        const QFileInfo i(path + u'/' + info);
        // isSymLink() also catches a link without a target, for which exists() is false.
        if (i.exists() || i.isSymLink()) return false;
    }
    // Another instance may be creating this folder right now.
    if (NewestChange(path) > Now.toUTC().addSecs(-kCleanWorkDirGraceSecs)) return false;
    return IsAllOwnWorkFolder(path);
}

void CleanWorkDir() {
    if (const TCommonOptionForm* options = CommonOptionForm())
        CleanWorkDir(options->FWorkDirList);
}

QString GetWorkFileFolderName(const QStringList& WorkDirList, const QString& AFileName,
                              QString& AIndWorkDirName, QString& AIndWorkDirStr, QString& AUseWorkDir) {
    // Cleared before the search, so that a miss leaves no values from an earlier call in the
    // caller's variables.
    AIndWorkDirName.clear();
    AIndWorkDirStr.clear();
    AUseWorkDir.clear();
    for (const QString& entry : WorkDirList) {
        const QStringList folders = EntryFolders(entry);
        if (folders.isEmpty()) continue;
        TWorkDirClaim claim;
        QString use;
        if (!FindClaim(folders, entry, AFileName, claim, use)) continue;
        AIndWorkDirName = claim.IndWorkDirName;
        AIndWorkDirStr = claim.IndWorkDirStr;
        AUseWorkDir = use;
        // With the folders "/a/" and "/b/" and the sub-folder "S" the result is "/a/S/<+>/b/S/".
        QString result = folders.first() + use + u'/';
        for (qsizetype i = 1; i < folders.size(); ++i)
            result += QStringLiteral("<+>") + folders[i] + use + u'/';
        return result;
    }
    return {};
}

bool ExistsWorkFile(const QStringList& WorkDirList, const QString& AFileName) {
    QString name, s, use;
    return !GetWorkFileFolderName(WorkDirList, AFileName, name, s, use).isEmpty();
}

void SetWorkDir(const QStringList& WorkDirList, QStringList& AIndWorkDirs, QString& AUseWorkDir,
                const QString& AFileName, int32_t& AIndex) {
    AIndWorkDirs.clear();
    AUseWorkDir.clear();
    ReportErrors("EditorMainF", "SetWorkDir", MirezaDatas().MainForm, [&] {
        for (const QString& entry : WorkDirList) {
            const QStringList folders = EntryFolders(entry);
            // A filled AUseWorkDir marks the search as done: the loop still runs through the
            // remaining entries but skips them, so the first claiming entry wins.
            if (folders.isEmpty() || !AUseWorkDir.isEmpty()) continue;
            TWorkDirClaim claim;
            QString use;
            if (!FindClaim(folders, entry, AFileName, claim, use)) continue;
            AIndWorkDirs = folders;
            AUseWorkDir = use;
        }
    });
    // Set whether or not a claim was found.
    AIndex = 1;
}

void SaveFileNameToWorkDir(const QString& AFileName, const QString& AIndWorkDirName,
                           const QString& AIndWorkDirStr, const QString& AUseWorkDir) {
    if (AFileName.isEmpty() || AIndWorkDirName.isEmpty() || AIndWorkDirStr.isEmpty() || AUseWorkDir.isEmpty())
        return;
    try {
        const QStringList folders = EntryFolders(AIndWorkDirName);
        if (folders.isEmpty()) return;
        QString use = AUseWorkDir;
        // The name may come with or without its slash; the paths below need exactly one.
        if (!use.endsWith(u'/')) use += u'/';
        const auto record = [&](const QString& file) {
            TM_MemIniFile ini(file);
            ini.WriteStringEx(kDataInfo, QStringLiteral("FileName"), AFileName);
            ini.WriteStringEx(kDataInfo, QStringLiteral("IndWorkDirName"), AIndWorkDirName);
            ini.WriteStringEx(kDataInfo, QStringLiteral("IndWorkDirStr"), AIndWorkDirStr);
            ini.UpdateFile();
        };
        // Only sub-folders that are already there get a record, none is created. The first folder
        // receives the file FindClaim reads; the further ones receive the other name, which
        // MaySweepWorkFolder respects as well.
        if (QFileInfo(folders.first() + use).isDir()) record(folders.first() + use + kWorkDirInfoFile);
        for (qsizetype i = 1; i < folders.size(); ++i)
            if (QFileInfo(folders[i] + use).isDir()) record(folders[i] + use + kSubWorkDirInfoFile);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("EditorMainF -> SaveFileNameToWorkDir\r\n") + ExceptionMessage(e));
    }
}

namespace {
// Returns a list of its own, so a search is not disturbed when the options change meanwhile.
QStringList OptionsWorkDirList() {
    const TCommonOptionForm* options = CommonOptionForm();
    return options ? options->FWorkDirList : QStringList();
}
} // namespace

QString GetWorkFileFolderName(const QString& AFileName, QString& AIndWorkDirName, QString& AIndWorkDirStr,
                              QString& AUseWorkDir) {
    return GetWorkFileFolderName(OptionsWorkDirList(), AFileName, AIndWorkDirName, AIndWorkDirStr,
                                 AUseWorkDir);
}

bool ExistsWorkFile(const QString& AFileName) {
    return ExistsWorkFile(OptionsWorkDirList(), AFileName);
}

void SetWorkDir(QStringList& AIndWorkDirs, QString& AUseWorkDir, const QString& AFileName, int32_t& AIndex) {
    SetWorkDir(OptionsWorkDirList(), AIndWorkDirs, AUseWorkDir, AFileName, AIndex);
}

QStringList LeftChangedDocuments(const QStringList& WorkDirList) {
    QStringList names;
    for (const QString& entry : WorkDirList) {
        const QStringList folders = EntryFolders(entry);
        if (folders.isEmpty()) continue;
        for (const QString& sub : SubFolders(folders.first())) {
            const QString info = folders.first() + sub + u'/' + kWorkDirInfoFile;
            TWorkDirClaim claim;
            // The recorded entry must be the one in hand. Two entries can share their first
            // folder, and the document would otherwise be judged under an entry it does not belong
            // to.
            if (ReadClaim(info, claim) != TInfoRead::Read || !claim.Complete() ||
                claim.IndWorkDirName != entry)
                continue;
            try {
                const TM_MemIniFile ini(info);
                // A window that closed wrote its close time after its open time.
                const bool leftOpen =
                    ini.ReadFloat(QStringLiteral("FileInfo"), QStringLiteral("OpenTime"), 0) >
                    ini.ReadFloat(QStringLiteral("FileInfo"), QStringLiteral("CloseTime"), 0);
                // An open time of 5.2 with a close time of 5.1 from an earlier session means the
                // window was never closed again. A missing close time reads as 0 and means the
                // same for any open time above 0.
                if (!leftOpen || !RecordsUnsavedEdits(ini)) continue;
            } catch (const std::exception&) {
                // A file that fails here costs only its own document; the search goes on with the
                // next sub-folder.
                continue;
            }
            // Several work folders may claim the same file, so a name is taken once, at its first
            // place. A window open right now also has no later close time; IsOpening is what tells
            // it from one left behind.
            if (!names.contains(claim.FileName) && !IsOpening(claim.FileName)) names << claim.FileName;
        }
    }
    return names;
}

QStringList LeftChangedDocuments() {
    return LeftChangedDocuments(OptionsWorkDirList());
}

bool IsOpening(const QString& AFileName) {
    return RegisRead_OpenFile(AFileName) != 0;
}

bool IsOpeningByThisApp(const QString& AFileName) {
    // The value is the handle of the instance holding the file. 0 means none and must not match,
    // even if the own handle were 0 too.
    const quint64 holder = RegisRead_OpenFile(AFileName);
    return holder != 0 && holder == OwnAppHandle();
}

uint8_t GetUsingTypeA(const QString& AFileName, QWidget*) {
    // Being open outranks having work files: a document for which both hold gives 1.
    if (IsOpening(AFileName)) return 1;
    return ExistsWorkFile(AFileName) ? 2 : 0;
}

uint8_t GetUsingTypeB(const QString& AFileName, QWidget* AControl) {
    const uint8_t type = GetUsingTypeA(AFileName, AControl);
    // A free name returns before the beep and the message, so the user hears of conflicts only.
    if (type == 0) return 0;
    DoMessageBeep(0x40);
    MessageDlgCenterPos(GetMsg_Dir_FileName(AFileName) + QStringLiteral("\r\n") +
                            (type == 1 ? QStringLiteral("は既に開いています。")
                                       : QStringLiteral("は既にベルダファイルが存在します。")) +
                            QStringLiteral("\r\n他の名前に変えてください。"),
                        mtInformation, mbOKOnly, mbOK, AControl);
    return type;
}
