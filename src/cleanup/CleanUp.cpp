#include "cleanup/CleanUp.h"

#include "foundation/DataFolderNames.h"
#include "foundation/M_Files.h"
#include "foundation/M_Msgs.h"
#include "foundation/OwnWorkFolders.h"
#include "platform/NamedMutex.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>

namespace {

QString ProgramKey() { return QStringLiteral("Software\\") + ProgramIdentity().InternalName; }
QString DataKey() { return ProgramKey() + QStringLiteral("\\Data"); }

// A folder path as the deletions compare it: absolute, cleaned, without a trailing "/"; empty for
// an empty or relative name (it would depend on the current folder).
QString CleanFolder(const QString& Name) {
    QString path = QDir::fromNativeSeparators(Name.trimmed());
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return {};
    return QDir::cleanPath(path);
}

void AddFolder(QStringList& List, const QString& Name) {
    const QString path = CleanFolder(Name);
    if (!path.isEmpty() && !List.contains(path)) List << path;
}

// The numbered values "0" .. Count-1 of a list key; a missing key, "Count" or value is skipped.
QStringList ReadList(const QString& Key) {
    QStringList values;
    if (!plat::Registry::KeyExists(Key)) return values;
    int64_t count = 0;
    if (const auto v = plat::Registry::ReadValue(Key, u"Count")) {
        if (const auto* i = std::get_if<int32_t>(&*v)) count = *i;
        else if (const auto* l = std::get_if<int64_t>(&*v)) count = *l;
        else if (const auto* s = std::get_if<QString>(&*v)) count = s->trimmed().toLongLong();
    }
    for (int64_t i = 0; i < count; ++i) {
        const auto v = plat::Registry::ReadValue(Key, QString::number(i));
        if (!v) continue;
        if (const auto* s = std::get_if<QString>(&*v); s && !s->isEmpty()) values << *s;
    }
    return values;
}

QString InitialValue(const QString& Name) {
    const QString key = DataKey() + QStringLiteral("\\InitialWorkDir");
    if (!plat::Registry::KeyExists(key)) return {};
    const auto v = plat::Registry::ReadValue(key, Name);
    const auto* s = v ? std::get_if<QString>(&*v) : nullptr;
    return s ? *s : QString();
}

// What stayed of one deletion: Path when it still exists (also as a broken link).
void NoteStayed(const QString& Path, QStringList& Stayed) {
    const QFileInfo fi(Path);
    if ((fi.exists() || fi.isSymLink()) && !Stayed.contains(Path)) Stayed << Path;
}

void RemoveOwnFile(const QString& Path, QStringList& Stayed) {
    if (!QFile::remove(Path)) NoteStayed(Path, Stayed);
}

// The folder itself when it is a real folder that may be worked in: no link, not a file.
bool IsPlainFolder(const QString& Dir) {
    const QFileInfo fi(Dir);
    return fi.isDir() && !fi.isSymLink();
}

// Removes Dir when the deletions left it empty; a protected folder always stays.
void RemoveWhenEmpty(const QString& Dir) {
    if (IsPlainFolder(Dir) && !IsProtectedFolder(Dir)) RemoveDir_Just(Dir);
}

// A folder that is the program's own as a whole (the data folder's "Init", "Option", ... and instance
// folders): its whole tree, links removed and never followed.
void DeleteOwnTree(const QString& Dir, QStringList& Stayed) {
    if (!IsPlainFolder(Dir) || IsProtectedFolder(Dir)) return;
    DeleteDirectoryFiles(Dir, true, true);
    NoteStayed(Dir, Stayed);
}

// Deletes the files of Dir (not of its sub-folders) whose names Own accepts, then Dir when empty.
template <typename Pred>
void DeleteOwnFiles(const QString& Dir, Pred Own, QStringList& Stayed) {
    if (!IsPlainFolder(Dir)) return;
    for (const QFileInfo& f :
         QDir(Dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                 QDir::Unsorted)) {
        if (!Own(f.fileName())) continue;
        // Only a file or a link of an own name is the program's; a folder of that name is reported.
        if (f.isSymLink() || f.isFile()) RemoveOwnFile(f.filePath(), Stayed);
        else NoteStayed(f.filePath(), Stayed);
    }
    RemoveWhenEmpty(Dir);
}

// Whether Name consists of digits and commas only (an instance folder's name).
bool IsInstanceFolderName(const QString& Name) {
    static const QRegularExpression re(QStringLiteral("^[0-9,]*[0-9][0-9,]*$"));
    return re.match(Name).hasMatch();
}

bool IsCommonWorkFile(const QString& Name) {
    static const QRegularExpression re(QStringLiteral("^CommonWorkFile(#[0-9]+)?\\.txt$"));
    return Name == QStringLiteral("WorkFileInfo.wrk") || re.match(Name).hasMatch();
}

bool IsMemoFile(const QString& Name) {
    static const QRegularExpression re(QStringLiteral("^MemoFile[0-9]+(#[0-9]+)?\\.wrkA?$"));
    return Name == QStringLiteral("MemoFileInfo.dat") || re.match(Name).hasMatch();
}

bool IsFSLFile(const QString& Name) { return IsOwnSearchFileFolderFileName(Name); }

} // namespace

TCleanUpFolders ReadCleanUpFolders() {
    TCleanUpFolders f;
    if (!plat::Registry::KeyExists(ProgramKey())) return f;
    f.AppDataDir = CleanFolder(InitialValue(QStringLiteral("4")));
    const QString lists = DataKey() + QStringLiteral("\\CommonOption\\");
    AddFolder(f.CommonWorkDirs, InitialValue(QStringLiteral("0")));
    for (const QString& d : ReadList(lists + QStringLiteral("CommonWorkDirs"))) AddFolder(f.CommonWorkDirs, d);
    AddFolder(f.MemoFileDirs, InitialValue(QStringLiteral("2")));
    for (const QString& d : ReadList(lists + QStringLiteral("MemoFileDirs"))) AddFolder(f.MemoFileDirs, d);
    AddFolder(f.FSLDirs, InitialValue(QStringLiteral("3")));
    for (const QString& d : ReadList(lists + QStringLiteral("FSLDirs"))) AddFolder(f.FSLDirs, d);
    // A work folder entry is one folder, several joined by "<+>", or "<F>" + a list file of the data
    // folder naming one folder a line. The list file is read here directly: the editor's own reading
    // would set the data folder up first.
    for (const QString& entry : ReadList(lists + QStringLiteral("WorkDirs"))) {
        QStringList folders;
        if (entry.startsWith(QStringLiteral("<F>")) || entry.startsWith(QStringLiteral("<f>"))) {
            const QString name = entry.mid(3);
            if (f.AppDataDir.isEmpty() || name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
                continue;
            const QString listFile = f.AppDataDir + u'/' + name;
            if (!QFileInfo(listFile).isFile()) continue;
            if (!f.ListFiles.contains(listFile)) f.ListFiles << listFile;
            QString content;
            try {
                FileToStr(listFile, content);
            } catch (const std::exception&) {
                continue;
            }
            content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            content.replace(u'\r', u'\n');
            folders = content.split(u'\n', Qt::SkipEmptyParts);
        } else {
            DoDivideFolderNames(entry, folders, false);
        }
        for (const QString& d : folders) AddFolder(f.WorkDirs, d);
    }
    return f;
}

QStringList DeleteCleanUpFolders(const TCleanUpFolders& Folders) {
    QStringList stayed;
    // The individual work folders: the work-file folders that hold only the program's own files.
    for (const QString& dir : Folders.WorkDirs) {
        if (!IsPlainFolder(dir)) continue;
        for (const QFileInfo& e : QDir(dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                          QDir::Unsorted)) {
            if (e.isSymLink() || !IsWorkFileFolderStamp(e.fileName()) || !IsAllOwnWorkFolder(e.filePath())) continue;
            DeleteOwnWorkFolder(e.filePath());
            NoteStayed(e.filePath(), stayed);
        }
        RemoveWhenEmpty(dir);
    }
    for (const QString& dir : Folders.CommonWorkDirs) DeleteOwnFiles(dir, IsCommonWorkFile, stayed);
    for (const QString& dir : Folders.MemoFileDirs) DeleteOwnFiles(dir, IsMemoFile, stayed);
    for (const QString& dir : Folders.FSLDirs) DeleteOwnFiles(dir, IsFSLFile, stayed);
    // The data folder last: the work folder lists were read from it.
    const QString a = Folders.AppDataDir;
    if (!a.isEmpty() && IsPlainFolder(a)) {
        for (const QString& sub : DataFolderNames::OwnFolders()) DeleteOwnTree(a + u'/' + sub, stayed);
        for (const QFileInfo& e :
             QDir(a).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted))
            if (!e.isSymLink() && IsInstanceFolderName(e.fileName()) &&
                QFileInfo::exists(e.filePath() + QStringLiteral("/IsAppDataDir.txt")))
                DeleteOwnTree(e.filePath(), stayed);
        QStringList lists;
        for (const QString& list : Folders.ListFiles) lists << QFileInfo(list).fileName();
        DeleteOwnFiles(
            a, [&](const QString& Name) { return IsOwnDataFolderFileName(Name) || lists.contains(Name); }, stayed);
    }
    return stayed;
}

int RunCleanUp(const QStringList& Arguments) {
    if (Arguments.value(0) != QStringLiteral("/Uninstall")) return ceDone;
    if (plat::NamedMutex::IsHeld(QStringLiteral("Mutex_") + ProgramIdentity().InternalName)) {
        MessageDlgCenterPos(QStringLiteral("ミレザエディタが稼動中です。\r\nミレザエディタを終了してから実行してください。"),
                            mtWarning, mbOKOnly, mbOK, nullptr);
        return ceRefused;
    }
    if (MessageDlgCenterPos(QStringLiteral("ミレザエディタのレジストリ情報とワークファイルフォルダを削除します。\r\n\r\n"
                                           "実行しますか？"),
                            mtConfirmation, mbYesNo, mbYes, nullptr) != mrYes)
        return ceDone;
    QStringList stayed;
    try {
        const TCleanUpFolders folders = ReadCleanUpFolders();
        stayed = DeleteCleanUpFolders(folders);
        for (const QString& key : {DataKey(), ProgramKey() + QStringLiteral("\\Work")})
            if (plat::Registry::KeyExists(key) && !plat::Registry::DeleteTree(key))
                stayed << QStringLiteral("HKEY_CURRENT_USER\\") + key;
    } catch (const std::exception& e) {
        stayed << QString::fromUtf8(e.what());
    }
    if (stayed.isEmpty()) {
        MessageDlgCenterPos(QStringLiteral("ミレザエディタのレジストリとワークファイルフォルダを削除しました。"),
                            mtInformation, mbOKOnly, mbOK, nullptr);
        return ceDone;
    }
    constexpr int kShown = 20;
    QString list = QStringList(stayed.mid(0, kShown)).join(QStringLiteral("\r\n"));
    if (stayed.size() > kShown) list += QStringLiteral("\r\nほか %1 件").arg(stayed.size() - kShown);
    MessageDlgCenterPos(QStringLiteral("次のものは削除できませんでした。\r\n") + list, mtWarning, mbOKOnly, mbOK, nullptr);
    return ceStayed;
}

int CleanUpMain(int argc, char** argv) {
    QApplication app(argc, argv);
    return RunCleanUp(app.arguments().mid(1));
}
