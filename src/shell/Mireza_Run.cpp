#include "Mireza_Hosts.h"
#include "Mireza_Run.h"

#include "EditorMainF.h"
#include "EditorMainF_Open.h"
#include "Mireza_AppDirs.h"
#include "SessionEnd.h"

#include "M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "editor/editing/ControlsBase_Splitter.h"
#include "foundation/Mireza_Utils.h"
#include "editor/store/Editors_Load.h"
#include "platform/TerminationSignals.h"
#include "platform/BinaryIO.h"
#include "platform/FileWriter.h"
#include "platform/InstanceChannel.h"
#include "platform/NamedMutex.h"
#include "platform/Places.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "workfolders/DefaultWorkDirDialogs.h"
#include "workfolders/InitWorkDirF.h"
#include "foundation/DataFolderNames.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

namespace {

// Handles pending events for a moment between two attempts to take a mutex.
void PumpBriefly() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(5);
}

bool TakeOrForget(std::unique_ptr<plat::NamedMutex>& handle, const QString& name) {
    handle = std::make_unique<plat::NamedMutex>(name);
    if (handle->TryTake()) return false;
    handle.reset();
    return true;
}

} // namespace

TRunDatas& RunDatas() {
    static TRunDatas datas;
    return datas;
}

bool AppOpening(const QString& Name) {
    return TakeOrForget(RunDatas().OpeningMutexHandle, QStringLiteral("Opening_") + Name);
}

bool AppTerminating(const QString& Name) {
    return TakeOrForget(RunDatas().TerminatingMutexHandle, QStringLiteral("Terminating_") + Name);
}

void ReleaseTerminating() {
    RunDatas().TerminatingMutexHandle.reset();
}

QString CommandLineText(const QStringList& Arguments) {
    QStringList parts;
    for (const QString& a : Arguments) {
        const bool quote = a.isEmpty() || a.contains(u' ') || a.contains(u'\t');
        parts << (quote ? u'"' + a + u'"' : a);
    }
    return parts.join(u' ');
}

QByteArray CommandLineBytes(const QStringList& Arguments) {
    const QString text = CommandLineText(Arguments);
    QByteArray bytes;
    plat::BinaryWriter w(bytes);
    w.I32(int32_t(text.size()));
    w.Utf16(text);
    return bytes;
}

void SaveCommandLine() {
    const QString dir = MirezaDatas().AppInstanceDir;
    if (dir.isEmpty()) return;
    plat::FileWriter out(dir + QStringLiteral("/CommandLine.txt"), plat::FileWriter::Mode::Create, 0600);
    out.Write(CommandLineBytes(RunDatas().Arguments));
    out.Close();
}

namespace {

// The data folder that the program's key names, else the default one; MakeKey first makes the key.
QString AppDataDirFirst(bool MakeKey) {
    QString dir;
    GetInitAppDataDir(dir);
    const QString key = QStringLiteral("Software\\") + ProgramIdentity().InternalName;
    if (MakeKey) plat::Registry::CreateKey(key);
    const QString initial = key + QStringLiteral("\\Data\\InitialWorkDir");
    if (plat::Registry::KeyExists(initial))
        dir = plat::Registry::ReadString(initial, QStringLiteral("4")).value_or(QString());
    return dir;
}

// The data folder as the start takes it from the folder the key gave.
QString StartDataDirFrom(QString dir) {
    // A key without its data folder must not put the data folder at the root.
    if (dir.isEmpty()) GetInitAppDataDir(dir);
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    return dir;
}

} // namespace

QString GetAppDataDir_First() { return AppDataDirFirst(true); }

QString StartDataDir() { return StartDataDirFrom(GetAppDataDir_First()); }

namespace {

// The data folder as the start takes it; empty when the registry cannot be read. Only read: the data
// folder's step makes the program's key, and looks again and reports what is wrong.
QString LookUpDataDir() {
    try {
        return StartDataDirFrom(AppDataDirFirst(false));
    } catch (const std::exception&) {
        return QString();
    }
}

// This instance's folder as the data folder's step makes it (named by the handle its channel takes),
// made now (private to the user) for the file read while the program starts; empty when it cannot be
// made. It is made before the channel listens: until the data folder's step marks it again, no other
// instance takes it for an ended instance's folder to clear.
QString EarlyInstanceDir() {
    try {
        const QString data = LookUpDataDir();
        const QString dir = data.isEmpty() ? QString() : InstanceDirOf(data, plat::InstanceChannel::OwnHandle());
        if (dir.isEmpty() || !plat::MakePrivateDir(dir)) return QString();
        RemoveAppDataDirMarker(dir);
        return dir;
    } catch (const std::exception&) {
        return QString();  // the data folder's step reports what is wrong
    }
}

// The process's arguments as the application object gives them, when no option of its own can be
// among them (none starts with '-'); empty otherwise.
QStringList PlainArguments(int argc, char** argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && argv[i][0] == '-') return {};
        list << QString::fromLocal8Bit(argv[i]);
    }
    return list;
}

} // namespace

void LimitPaintThreads() {
    // The toolkit hands the rows of a large fill to its shared thread pool and waits for them. The
    // windows here are small enough that waking a pool thread per share costs more than the share
    // itself (toolbars and scroll bars repaint that way after every open), so the shares go to one
    // thread, kept alive between paints.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
}

bool Proc_Init() {
    auto& d = MirezaDatas();
    auto& r = RunDatas();
    d.CanOpen = true;
    r.AppExeName = QCoreApplication::applicationFilePath();
    r.AppDir = QFileInfo(r.AppExeName).absolutePath();
    d.ExeFileName = r.AppExeName;
    d.ExeDir = r.AppDir;
    CheckWorkDir();
    // Until the work-folder panel asks, the commands that need a work folder take the one in use.
    InstallDefaultWorkDirDialogs();
    return d.CanOpen;
}

int Run_mrza(int argc, char** argv, TRunDriver* Driver) {
    InstallHosts();
    auto& r = RunDatas();
    auto& d = MirezaDatas();
    // The toolkit takes the first thread that uses it for the main thread, where the application
    // object must be made: this one says so before the threads below start.
    QThread::currentThread();
    std::unique_ptr<QApplication> ownApp;
    bool earlyTried = false;
    struct EarlyRelease {
        ~EarlyRelease() { DiscardEarlyLoad(); }
    } earlyRelease;
    if (!QCoreApplication::instance()) {
        // The file on the command line is read into this instance's folder while the application
        // object is made and the rest starts, also while this start waits for another one; its
        // encoding is judged while the data folder is looked up. Not when the application object
        // may take some of the arguments for itself.
        r.Arguments = PlainArguments(argc, argv);
        if (!r.Arguments.isEmpty()) {
            BeginParamFileEarlyLoad();
            StartParamFileEarlyLoad(EarlyInstanceDir());
            earlyTried = true;
        }
        ownApp = std::make_unique<QApplication>(argc, argv);
        LimitPaintThreads();
    }
    r.Driver = Driver;
    r.Arguments = QCoreApplication::arguments();
    const QString name = ProgramIdentity().InternalName;
    if (!earlyTried) {
        BeginParamFileEarlyLoad();
        StartParamFileEarlyLoad(EarlyInstanceDir());
    }

    // 1. Starts are serialised: wait while another instance starts.
    while (AppOpening(name))
        PumpBriefly();
    struct OpeningRelease {
        ~OpeningRelease() { RunDatas().OpeningMutexHandle.reset(); }
    } openingRelease;

    // The application window: this instance's channel to the others, named by its handle.
    auto* channel = new plat::InstanceChannel(plat::InstanceChannel::OwnHandle(), qApp);
    channel->Listen();
    d.AppChannel = channel;

    // 3.
    if (!Proc_Init()) return 0;
    int exitCode = 0;
    try {
        // 5. The data folder, its sub-folders and this instance's own folder.
        d.AppDataDir = StartDataDir();
        plat::MakePrivateDir(d.AppDataDir);
        SetAppDataDiries();
        MakeAppDataDir_Work();
        // A save that an ended instance did not finish leaves no temporary file beside the user's file.
        RemoveSaveTemporariesOfEndedInstances();
        // 6.
        SaveCommandLine();
        // Unless it is read already, the file on the command line is read while the windows are built.
        StartParamFileEarlyLoad(d.AppInstanceDir);
        // The cursors of border-erasing mode, before any editor control is shown.
        LoadEraseCursors();
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QStringLiteral("Mireza_Run"), QStringLiteral("Run_mrza"), e), nullptr);
        return 1;
    }

    // 7. The first instance is the one that can take "Mutex_" alone; every instance then holds it shared.
    r.TerminatingMutexHandle.reset();
    r.AppMutexHandle = std::make_unique<plat::NamedMutex>(QStringLiteral("Mutex_") + name);
    if (r.AppMutexHandle->TryTake()) {
        d.AppNumber = 0;
        r.AppMutexHandle->TakeShared();
        QFile::remove(d.AppDataDir + u'/' + DataFolderNames::CanNotOpenFile);
    } else {
        d.AppNumber = -1;
        while (!r.AppMutexHandle->TakeShared(100))
            PumpBriefly();
    }

    // 8.
    r.FormCreateFailed = false;
    RegisOpen();
    struct RunRelease {
        ~RunRelease() {
            auto& r = RunDatas();
            DiscardEarlyLoad();
            r.TerminatingMutexHandle.reset();
            RegisClose();
            r.AppMutexHandle.reset();
        }
    } runRelease;

    try {
        // 9.
        QApplication::setApplicationDisplayName(QString());
        QApplication::setApplicationName(
            QStringLiteral("ミレザエディタ") +
            (name.startsWith(QLatin1String("mrza64")) ? QStringLiteral("64") : QStringLiteral("32")));
        // 10.
        // The window is freed only once its message loop has ended: a close that a request of another
        // instance starts inside a nested wait must not free it under the caller.
        const auto form = std::make_unique<TEditorMainForm>();
        form->FormCreate();
        if (r.FormCreateFailed) return 1;
        // 11. Other instances find the main window through its handle.
        if (AppRegistry()) RegisWrite_AppMainHandle(OwnAppHandle());
        // 12. The next instance may start now.
        r.OpeningMutexHandle.reset();
        form->show();
        // A log-out, a shutdown or a plain kill ends the instance as the desktop session's end does.
        plat::TerminationSignals ending;
        TEditorMainForm* main = form.get();
        QObject::connect(&ending, &plat::TerminationSignals::Requested, main, [main](int) { EndSessionBySignal(main); });
        // 13.
        exitCode = QApplication::exec();
    } catch (const std::exception& e) {
        MessageDlgCenterPos(QString::number(d.AppNumber) + u' ' + ProgramIdentity().ProgramName + QStringLiteral(" : 1\r\n") +
                                ExceptionMessage(e),
                            mtError, mbOKOnly, mbOK, nullptr);
        exitCode = 1;
    }
    return exitCode;
}
