// Copying and moving a closed work file into another individual work folder under a new name: the whole
// work-file folder is copied into a new one there, its records are rewritten, and a move then deletes
// the source. Invariant: the source is touched only after a complete copy (every file whole, links as
// links); a copy or move that fails removes everything it made and leaves the source and its row as
// they were. The marks that keep other instances away are released on every way out.
#include "WorkFilerF.h"

#include "CopyWorkFileNameF.h"
#include "documents/ChildEditorF.h"
#include "editor/store/EditProgressF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Files.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Exceptions.h"
#include "platform/FileReader.h"
#include "platform/FileWriter.h"
#include "platform/Places.h"
#include "settings/CommonOptionF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_FileCopies.h"
#include "shell/Regis_Dlgs.h"
#include "tools/BookMarkF.h"
#include "tools/WindowsListF.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QThread>

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kUnit = "WorkFilerF";

// Joining code here adds names straight onto a folder string, so the slash has to be there. It is
// added once only: "/w/a" and "/w/a/" both give "/w/a/", while an empty string becomes "/".
QString WithSlash(const QString& Dir) {
    return Dir.endsWith(u'/') ? Dir : Dir + u'/';
}

// The folder as an absolute path without "." and ".." parts, links followed as far as it exists.
QString Resolved(const QString& Dir) {
    // Missing parts at the end are moved into rest until something that exists is left, because
    // canonicalFilePath gives an empty string for a path that does not exist. With /data/work a
    // link to /mnt/w and nothing below it, /data/work/new/a turns into /mnt/w plus "/new/a", so
    // "/mnt/w/new/a/". The closing slash makes results fit for a prefix test: "/w/abcd/" does not
    // start with "/w/abc/".
    QString path = QDir::cleanPath(QFileInfo(Dir).absoluteFilePath()), rest;
    while (!QFileInfo::exists(path)) {
        const qsizetype cut = path.lastIndexOf(u'/');
        // At a cut of 0 only the first name under the root is left, as in "/x". The loop stops
        // there, since cutting further would leave an empty path.
        if (cut <= 0) break;
        rest.prepend(path.mid(cut));
        path.truncate(cut);
    }
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return WithSlash((canonical.isEmpty() ? path : canonical) + rest);
}

// Why carries on the sentence that Path begins, which is why the callers' texts start with a
// particle such as の, は or を. Inside CopyWorkFileFolder a throw from here ends the run and leads
// to the removal of what was made.
[[noreturn]] void Fail(const QString& Path, const QString& Why) {
    throw EFileError(GetMsg_Dir_FileName(Path) + QStringLiteral("\r\n") + Why, 0);
}

// The bytes go through Qt's own file name encoding, so std::filesystem names the same entry that
// QFile and QFileInfo see, also for names outside ASCII.
std::filesystem::path Native(const QString& Path) {
    return std::filesystem::path(QFile::encodeName(Path).toStdString());
}

} // namespace

// The shared record is filled before the call, because the target dialog opens inside
// CopyWorkFile. The mode stored there and the flag passed on state the same choice and have to be
// changed together.
void TWorkFilerForm::MoveBtnClick() {
    CopyWorkFileNameDatas().TempCopyWorkFileNameShowType = cwfnsMove;
    CopyWorkFileNameDatas().TempStandardForm_CopyWorkFileName = this;
    CopyWorkFile(false);
}

void TWorkFilerForm::CopyBtnClick() {
    CopyWorkFileNameDatas().TempCopyWorkFileNameShowType = cwfnsCopy;
    CopyWorkFileNameDatas().TempStandardForm_CopyWorkFileName = this;
    CopyWorkFile(true);
}

// Tests the folder entry of the source row, not the chosen target. An entry that divides into no
// folder at all also passes here; CopyIndWorkDirA later insists on exactly one folder on both
// sides.
bool TWorkFilerForm::CheckIndWorkDir(const QString& AFileName, const QString& AIndWorkDirName) {
    QStringList folders;
    QString listFile;
    DivideFolderNames(AIndWorkDirName, folders, true, listFile);
    if (folders.size() <= 1) return true;
    MessageDlgCenterPos(GetMsg_Dir_FileName(AFileName) +
                            QStringLiteral("\r\nこのファイルの個別ワークフォルダ\r\n") + AIndWorkDirName +
                            QStringLiteral("\r\nは複数フォルダです。\r\n 移動と複写はできません。"),
                        mtInformation, mbOKOnly, mbOK, MsgOwner());
    return false;
}

bool TWorkFilerForm::AskCopyTarget(bool ACopy, const QString& AFileName, const QString& AIndWorkDirName,
                                   QWidget* Owner, QString& AResultWorkDir, QString& AResultFileName) {
    auto* dialog = new TCopyWorkFileNameForm(GetOwnerHandle(this));
    // The dialog is deleted on every return, so the results are copied out of its fields before
    // that. On a cancel both output strings stay as the caller passed them.
    const auto release = qScopeGuard([dialog] { delete dialog; });
    const QString kind = ACopy ? QStringLiteral("複写") : QStringLiteral("移動");
    dialog->OriginalWorkDir = AIndWorkDirName;
    dialog->OriginalFileName = AFileName;
    dialog->Copying = ACopy;
    dialog->setWindowTitle(GetCaption(kind + QStringLiteral("先の設定")));
    dialog->WorkFileNameStaticText->setText(kind + QStringLiteral("先のファイル名(&H)"));
    dialog->WorkFileNameEdit->setText(AFileName);
    dialog->DialogParent = Owner;
    dialog->exec();
    if (!dialog->CopyNameResult) return false;
    AResultWorkDir = dialog->ResultWorkDir;
    AResultFileName = dialog->ResultFileName;
    return true;
}

// Gathers what the run needs and refuses early: a valid row, a file not in use, a closed file, a
// single source folder, then a target from the user. Nothing on disk is copied before
// CopyIndWorkDirA, so these returns have nothing to undo.
void TWorkFilerForm::CopyWorkFile(bool ACopy) {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "CopyWorkFile", MsgOwner(), [&] {
        TakeListViewRows();
        // 1.
        if (WorkFileListView.empty() || ItemIndex < 0 || size_t(ItemIndex) >= WorkFileListView.size()) {
            SelectItemDlg();
            return;
        }
        // 2.
        QWidget* owner = MsgOwner();
        // 3.
        const int32_t row = ItemIndex;
        // The name is taken as a value and is what gets handed on. CopyIndWorkDirA looks the row
        // up again by that name instead of relying on this index.
        const QString name = Cell(row, kFullNameColumn);
        TEditorMainForm* main = EditorMainForm();
        if (main && (main->IsOpeningByOtherApp_Msg_WFF(name) || main->IsWorking(name))) return;
        if (!DoExeWhileClosing(row)) return;
        // 4.
        const QString entry = Cell(row, kWorkFolderCol);
        if (!CheckIndWorkDir(name, entry)) return;
        // 5.
        QString resultWorkDir, resultFileName;
        if (!AskCopyTarget(ACopy, name, entry, owner, resultWorkDir, resultFileName)) return;
        repaint();
        // 6.
        MirezaDatas().AppWorking = true;
        // Set up only after the dialog has been answered, and cleared by the guard also when the
        // copy throws, so the flag cannot stay on after this call.
        const auto working = qScopeGuard([] { MirezaDatas().AppWorking = false; });
        CopyIndWorkDirA(name, resultFileName, ACopy, resultWorkDir);
    });
}

// True only if the folder holds a FileInfo.dat that names exactly AFileName, letter case included,
// and the details could be read. For a file open in this instance the details held by the program
// are tried first, with the ones on disk as the fallback.
bool TWorkFilerForm::GetFileInfoFromFileName(TFileInfo& AFileInfo, const QString& AFolder,
                                             const QString& AFileName) {
    bool found = false;
    ReportErrors(kUnit, "GetFileInfoFromFileName", MsgOwner(), [&] {
        const QString folder = WithSlash(AFolder);
        if (!QFileInfo(folder).isDir()) return;
        const QString infoFile = folder + QStringLiteral("FileInfo.dat");
        if (!QFileInfo(infoFile).isFile()) return;
        const TM_MemIniFile ini(infoFile);
        QString named;
        ini.ReadStringEx(QStringLiteral("DataInfo"), QStringLiteral("FileName"), QString(), named);
        if (named != AFileName) return;
        found = (IsOpeningByThisApp(AFileName) && GetFileInfo(AFileInfo, AFileName)) ||
                GetFileInfoFromFile(AFileInfo, folder, QString(), MsgOwner());
    });
    return found;
}

// Returns false when the source cannot be opened or read. What the writer throws is not caught
// here and goes up to the caller, which ends the run just the same. An empty source gives an empty
// target and true.
bool TWorkFilerForm::CopyWorkFileItem(const QString& Source, const QString& Target, bool Large,
                                      TEditProgressForm* Progress) {
    if (Large) return CopyFileWithProgress(Source, Target, true, Progress, Progress != nullptr);
    // One buffer for every file this thread copies: a fresh one per block file cost a mapping and
    // its page faults for each, more than the copy itself.
    static thread_local std::vector<char> buffer(size_t(1) << 20);
    // The source is opened before the target is created, so an unreadable source leaves no empty
    // file behind.
    plat::FileReader in;
    try {
        in.Open(Source);
    } catch (const std::exception&) {
        return false;
    }
    plat::FileWriter out(Target, plat::FileWriter::Mode::Create, 0600);
    for (;;) {
        int64_t got = 0;
        try {
            got = in.Read(buffer.data(), int64_t(buffer.size()));
        } catch (const std::exception&) {
            return false;
        }
        if (got <= 0) break;
        out.Write(buffer.data(), got);
    }
    // Closed before success is reported, because the caller compares the size of the target on
    // disk right afterwards.
    out.Close();
    return true;
}

// AMade is the undo list, shared with the caller and filled while the copy runs, so it is right
// even when an exception leaves halfway. Folders are entered with a trailing slash, files and
// links without one; the removal loops choose between rmdir and remove by that slash alone.
void TWorkFilerForm::CopyWorkFileFolder(const QString& ASourceFolder, const QString& ANewFolder,
                                        const QString& ANewFileName, const QString& AIndWorkDirName,
                                        bool ACopy, const QString& AText, QStringList& AMade) {
    // 1.
    const int64_t total = GetDirectorySize(ASourceFolder, true);
    TEditProgressForm* progress = nullptr;
    // Holds the pointer by reference, since the form does not exist yet at this point. Set up
    // ahead of Create_Progress, it also closes the form if StartProgress throws. For a total up to
    // CopyProgressSize the pointer stays null, and such a run has no form to cancel it from.
    const auto stop = qScopeGuard([&progress] {
        if (progress) Finalize_Progress(true, progress);
    });
    if (total > CopyProgressSize) {
        Create_Progress(progress, QStringLiteral("TEditProgressForm"));
        progress->StartProgress(MirezaDatas().MainForm, ASourceFolder, AText, total, 0, true, true,
                                ACopy ? fpCopyWorkDir : fpMoveWorkDir, 0);
    }
    // 2. Every entry whole, links as links; anything else fails the run.
    const std::function<void(const QString&, const QString&)> copyDir = [&](const QString& From,
                                                                            const QString& To) {
        // Hidden and System matter here: without System, Qt leaves out broken links, pipes and
        // sockets on Unix. They would be missing from the copy without any error, and a move would
        // then delete the source holding them.
        const QFileInfoList entries = QDir(From).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QStringList folders;
        for (const QFileInfo& e : entries) {
            const QString target = To + e.fileName();
            // Asked before isDir and isFile, because those two follow links: a link to a folder
            // would otherwise be walked and copied as a real folder. The link text is taken over
            // unchanged, so a relative link is resolved from its new place.
            if (e.isSymLink()) {
                std::error_code ec;
                const auto link = std::filesystem::read_symlink(Native(e.filePath()), ec);
                if (!ec) std::filesystem::create_symlink(link, Native(target), ec);
                if (ec) Fail(e.filePath(), QStringLiteral("のリンクを複写できませんでした。"));
                // Links and folders are listed after they were made, so a name that was already
                // there and made the call fail is not removed as if it were this run's.
                AMade << target;
                continue;
            }
            if (e.isDir()) {
                folders << e.fileName();
                continue;
            }
            if (!e.isFile()) Fail(e.filePath(), QStringLiteral("は複写できない種類のファイルです。"));
            const int64_t size = e.size();
            if (size < 0) Fail(e.filePath(), QStringLiteral("の大きさを読めませんでした。"));
            if (progress) progress->SetProgressStep(0);
            // Listed before the copy, unlike links and folders, so that a half-written file is
            // removed too.
            AMade << target;
            const bool large = size > CopySingleCallSize;
            // The size was taken before copying. If 5000 bytes were expected and 4096 arrived, the
            // run fails even though the copy call returned true; a source that changes length
            // meanwhile is caught the same way.
            if (!CopyWorkFileItem(e.filePath(), target, large, progress) || QFileInfo(target).size() != size)
                Fail(e.filePath(), QStringLiteral("の複写が途中で終わりました。"));
            // Large and small files end up with the same owner-only mode; the permission bits of
            // the source are not carried over.
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            // Only small files are added to the progress here, by their whole size; for large ones
            // the form was handed to CopyFileWithProgress. The cancel test follows each file, and
            // its exception takes the same way out as an error.
            if (!large && progress && progress->DoShowForm) progress->SetProgressStep(size);
            if (progress && !progress->Result) throw Exception(QStringLiteral("中止しました。"));
        }
        // Subfolders come after the files of their parent, and each is listed before its contents.
        // Read backwards, the list therefore empties a folder before rmdir reaches it, and rmdir
        // removes empty folders only.
        for (const QString& f : folders) {
            const QString sub = To + f + u'/';
            if (!QDir().mkdir(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
                Fail(sub, QStringLiteral("を作成できませんでした。"));
            AMade << sub;
            copyDir(From + f + u'/', sub);
        }
    };
    copyDir(WithSlash(ASourceFolder), WithSlash(ANewFolder));
    // 3.
    try {
        // Rewritten only now, as the size check above compares with the unchanged source. Without
        // the new FileName, GetFileInfoFromFileName would not accept this folder under its new
        // name.
        const QString infoFile = WithSlash(ANewFolder) + QStringLiteral("FileInfo.dat");
        if (!QFileInfo(infoFile).isFile()) Fail(infoFile, QStringLiteral("がありません。"));
        TM_MemIniFile ini(infoFile);
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("FileName"), ANewFileName);
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirName"), AIndWorkDirName);
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirStr"), AIndWorkDirName);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("CopyWorkFileFolder -> _ChangeFileNameInfo\r\n") +
                        ExceptionMessage(e));
    }
}

void TWorkFilerForm::CopyIndWorkDirA(const QString& AFileName, const QString& BFileName, bool ACopy,
                                     const QString& AIndWorkDirName) {
    const QString kind = ACopy ? QStringLiteral("複写") : QStringLiteral("移動");
    // 1. The marks: other instances neither list nor count work files, nor take this file, meanwhile.
    const quint64 own = OwnAppHandle();
    if (IsWFFDialogUsing(true)) return;
    // Each guard is created only after its test has passed, so a refused run does not release a
    // mark it never held. The registry is read again first, and a mark that now carries another
    // instance's handle is left alone.
    const auto releaseDialog = qScopeGuard([own] {
        if (RegisRead_WFFDialogUsing() == own) RegisWrite_WFFDialogUsing(0);
    });
    if (IsFileUsing(AFileName, true)) return;
    const auto releaseFile = qScopeGuard([AFileName, own] {
        if (RegisRead_FileUsing(AFileName) == own) RegisWrite_FileUsing(AFileName, 0);
    });
    RegisWrite_WorkingFileName(AFileName);
    const auto releaseWorking = qScopeGuard([] { RegisDelete_WorkingFileName(); });
    // Both live outside the lambda because the clean-up after ReportErrors still needs them.
    QStringList made;      // what this run made, in the order it was made
    bool finished = false; // the copy is complete and recorded
    ReportErrors(kUnit, "CopyIndWorkDirA", MsgOwner(), [&] {
        // 2.
        const int32_t row = GetWorkFileListIndex(AFileName);
        if (row < 0) return;
        QString entry, entryText, useWorkDir;
        const QStringList folders = GetWorkFileFolderName(AFileName, entry, entryText, useWorkDir)
                                        .split(QStringLiteral("<+>"), Qt::SkipEmptyParts);
        // The folder names arrive joined by "<+>": "/a/<+>/b/" splits into two and ends the run,
        // as does an empty string, which splits into none.
        if (folders.size() != 1 || !QFileInfo(folders.first()).isDir()) return;
        const QString source = folders.first();
        QStringList targets;
        QString listFile;
        DivideFolderNames(AIndWorkDirName, targets, true, listFile);
        if (targets.size() != 1) return;
        const QString destination = WithSlash(targets.first());
        // A destination inside the folder being copied would copy into itself.
        if (Resolved(destination).startsWith(Resolved(source))) {
            MessageDlgCenterPos(kind + QStringLiteral("先の個別ワークフォルダ\r\n") + destination +
                                    QStringLiteral("\r\nは") + kind +
                                    QStringLiteral("元のワークファイルフォルダの中にあります。\r\n別のワーク"
                                                   "フォルダを指定してください。"),
                                mtInformation, mbOKOnly, mbOK, MsgOwner());
            return;
        }
        // 3.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString caption = windowTitle();
        setWindowTitle(
            GetCaption(QStringLiteral("ベルダファイルを") + kind + QStringLiteral("しています...")));
        // Qt keeps override cursors on a stack, so the one set above needs exactly one restore,
        // whichever way the run ends.
        const auto restore = qScopeGuard([this, caption] {
            QApplication::restoreOverrideCursor();
            setWindowTitle(caption);
        });
        // 4.
        TFileInfo info;
        // Looked up under the old name, which is the one FileInfo.dat in the source still carries.
        // The new name and folder are then put over it for the list row.
        GetFileInfoFromFileName(info, source, AFileName);
        info.FileName = BFileName;
        info.IndWorkDirName = info.IndWorkDirStr = AIndWorkDirName;
        try {
            // The destination folder and the folders above it that are missing are this run's.
            QStringList missing;
            // Walks upwards and collects parents first, as mkdir makes one level at a time. For
            // /w/a/b/ with only /w present, missing becomes "/w/a/", "/w/a/b/". The comparison
            // with up ends the walk at a path that is its own parent.
            for (QString d = destination; !d.isEmpty() && !QFileInfo::exists(d);) {
                missing.prepend(WithSlash(d));
                const QString up = QFileInfo(QDir::cleanPath(d)).path();
                if (up == QDir::cleanPath(d)) break;
                d = up;
            }
            for (const QString& d : missing) {
                if (!QDir().mkdir(d,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
                    Fail(d, QStringLiteral("を作成できませんでした。"));
                made << d;
            }
            QString stamp, target;
            // The folder name comes from the clock, so a taken name is met by waiting 2 ms and
            // asking again. After 100 tries, about 0.2 s of waiting, target still exists and the
            // check below turns that into an error.
            for (int tries = 0; tries < 100; ++tries) {
                GetDateTimeNowStr36(stamp);
                target = destination + stamp + u'/';
                if (!QFileInfo::exists(target)) break;
                QThread::msleep(2);
            }
            // 6.
            if (QFileInfo::exists(target) ||
                !QDir().mkdir(target,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
                Fail(target, QStringLiteral("を作成できませんでした。"));
            made << target;
            CopyWorkFileFolder(source, target, BFileName, AIndWorkDirName, ACopy,
                               source + QStringLiteral("\r\n") + BFileName + QStringLiteral("\r\n") + target,
                               made);
            // 5.
            if (ACopy) {
                AddWorkFileList(target, BFileName, info);
                SetCell(int32_t(WorkFileListView.size()) - 1, kWorkFolderCol, AIndWorkDirName);
            }
            finished = true;
        } catch (const std::exception& e) {
            if (finished) throw;
            // Nothing of a failed run stays: what it made goes, last first; the source was not touched.
            for (auto it = made.crbegin(); it != made.crend(); ++it) {
                if (it->endsWith(u'/'))
                    QDir().rmdir(*it);
                else
                    QFile::remove(*it);
            }
            // Emptied so that the loop after ReportErrors does not go over the same paths again;
            // the return below leaves only the lambda.
            made.clear();
            MessageDlgCenterPos(
                GetMsg_Dir_FileName(AFileName) + QStringLiteral("\r\nのベルダファイルを") + kind +
                    QStringLiteral("できませんでした。元のベルダファイルはそのままです。\r\n\r\n") +
                    ExceptionMessage(e),
                mtError, mbOKOnly, mbOK, MsgOwner());
            return;
        }
        // 7. Only a complete copy lets the source go.
        if (!ACopy) {
            // Row, window list and bookmarks are switched to the new name before the source is
            // deleted. An exception in between therefore leaves both folders on disk rather than
            // none.
            ChangeFileNameTo(row, BFileName);
            SetCell(row, kWorkFolderCol, AIndWorkDirName);
            if (TWindowsListForm* list = WindowsListDatas().WindowsListForm) {
                const int32_t at = list->GetWindowsListIndex(AFileName);
                if (at >= 0) list->ChangeFileNameTo(at, BFileName);
            }
            // A move that keeps the name changes only the folder, so the bookmarks need no
            // renaming. With the bookmark window open the change goes through it, otherwise
            // straight to the stored ones.
            if (AFileName != BFileName) {
                if (TBookMarkForm* window = BookMarkWindow())
                    window->RenameBookMark(AFileName, BFileName);
                else
                    ChangeFileName_BookMark(AFileName, BFileName);
            }
            DeleteOwnWorkFolder(source);
            // Success is judged by whether FileInfo.dat is still there. If it is, the user is
            // told, but the move stands: the list already points to the new folder.
            if (QFileInfo::exists(source + QStringLiteral("FileInfo.dat")))
                MessageDlgCenterPos(
                    GetMsg_Dir_FileName(source) +
                        QStringLiteral("\r\n移動元のワークファイルフォルダを削除できませんでした。"),
                    mtInformation, mbOKOnly, mbOK, MsgOwner());
        }
        // 8.
        if (ACopy && info.BookMarksCount > 0)
            if (TCommonOptionForm* options = CommonOptionForm()) options->LoadBookMarkInfoAll();
        if (ListView) RefreshListView();
    });
    // A failure after the copy was recorded leaves the complete copy; one before leaves nothing.
    if (!finished)
        for (auto it = made.crbegin(); it != made.crend(); ++it) {
            if (it->endsWith(u'/'))
                QDir().rmdir(*it);
            else
                QFile::remove(*it);
        }
}
