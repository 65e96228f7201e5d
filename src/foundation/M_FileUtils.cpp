/*
 * Tests a path with a trial open, turns a refusal into a Windows error code and shows that code as
 * a Japanese sentence in a box. tryOpen is the one probe behind the read and save checks; its code
 * goes to OpenFailureMessage or SaveFailureMessage, which look at their own cases first and fall
 * back to sharedFailureMessage. The property window is built in two steps: rows of caption and
 * value first, then the widgets that show them. No result is kept between calls, so a check speaks
 * only for the moment it was made.
 */
#include "M_FileUtils.h"

#include "Beep.h"
#include "FileAttributes.h"
#include "M_FileNames.h"
#include "M_Files.h"
#include "M_Msgs.h"
#include "Mireza_Datas.h"
#include "Volumes.h"
#include "WinErrors.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The Windows code of an open of `path` that failed with `err`; a folder is refused as access denied.
int openErrorCode(int err, const QString& path) {
    if (err == EISDIR) return plat::ERROR_ACCESS_DENIED;
    return plat::WinErrorFromErrno(err, path);
}

// Tries to open the file (without changing it); 0 on success, else the Windows error code.
int tryOpen(const QString& fileName, bool forWrite) {
    // An empty name counts as path not found, so CanOpenFile is false for it while CanSaveFile_Msg
    // returns true without a box. IsFileNameNothing is the check that reports an empty name.
    if (fileName.isEmpty()) return plat::ERROR_PATH_NOT_FOUND;
    const QByteArray path = QFile::encodeName(fileName);
    struct stat st {};
    // A failing stat decides nothing here; the open below gives the verdict and the errno that is
    // translated.
    if (::stat(path.constData(), &st) == 0) {
        // The system lets a folder be opened with O_RDONLY, so without this test the read check
        // would succeed on one.
        if (S_ISDIR(st.st_mode)) return plat::ERROR_ACCESS_DENIED;
        // The read-only state is asked for apart from the open, so a file that counts as read-only
        // is refused even where the system would let the open through.
        if (forWrite && plat::IsReadOnlyFile(fileName)) return plat::ERROR_ACCESS_DENIED;
    }
    // Without O_CREAT and O_TRUNC the probe neither creates nor empties anything. O_NONBLOCK keeps
    // a pipe with no partner from holding up the open, and O_NOCTTY keeps a terminal device from
    // becoming the controlling terminal.
    int fd = ::open(path.constData(), (forWrite ? O_WRONLY : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return openErrorCode(errno, fileName);
    ::close(fd);
    return 0;
}

void infoBox(const QString& text, QWidget* owner) {
    MessageDlgCenterPos(text, mtInformation, mbOKOnly, mbOK, owner);
}

// Digits are grouped in threes with commas whatever the user's locale: 1234567 becomes "1,234,567
// バイト".
QString sizeText(int64_t bytes) {
    static const QLocale grouping(QLocale::English, QLocale::UnitedStates);
    return grouping.toString(static_cast<qlonglong>(bytes)) + QStringLiteral(" バイト");
}

// An invalid time, such as a creation time the file system does not record, gives an empty string
// and so an empty value in its row. The hour has no leading zero, as in 9:07:02.
QString timeText(const QDateTime& t) {
    return t.isValid() ? t.toLocalTime().toString(QStringLiteral("yyyy/MM/dd H:mm:ss")) : QString();
}

} // namespace

namespace {

// The messages that opening and saving give alike for a code; empty for the others.
QString sharedFailureMessage(int WinError) {
    // The empty string means "not shared": both callers test for it and put their own general
    // sentence in its place, so a case added here must return a text.
    switch (WinError) {
    case 5:
        return QStringLiteral("ファイルにアクセスできません。");
    case 12:
        return QStringLiteral("アクセス コードが無効です。");
    case 13:
        return QStringLiteral("データが無効です。");
    case 15:
        return QStringLiteral("指定されたドライブが見つかりません。");
    case 21:
        return QStringLiteral("ディスクの準備ができていません。");
    case 26:
        return QStringLiteral("指定されたディスクにアクセスできません。");
    case 31:
        return QStringLiteral("システムに接続されたデバイスが機能していません。");
    case 32:
        return QStringLiteral("プロセスはファイルにアクセスできません。") + kCrLf +
               QStringLiteral("別のプロセスが使用中です。");
    case 33:
        return QStringLiteral("プロセスはファイルにアクセスできません。") + kCrLf +
               QStringLiteral("別のプロセスがファイルの一部をロックしています。");
    case 108:
        return QStringLiteral("ディスクは使用中か、ほかのプロセスによってロックされています。");
    case 114:
        return QStringLiteral("ターゲット内部ファイル識別子が間違っています。");
    case 123:
        return QStringLiteral("ファイル名、ディレクトリ名、またはボリューム ラベルの構文が間違っています。");
    case 146:
        return QStringLiteral("指定されたパスは置き換えて使用中です。");
    case 148:
        return QStringLiteral("指定されたパスは現在使用できません。");
    default:
        return QString();
    }
}

} // namespace

// The wordings that only opening uses come first, then the shared ones, then a general sentence,
// so the result is not empty for any code. Code 39, for example, has a case for saving only and
// ends here in the general sentence.
QString OpenFailureMessage(int WinError) {
    switch (WinError) {
    case 2:
        return QStringLiteral("ファイルが見つかりません。");
    case 3:
        return QStringLiteral("パスが見つかりません。");
    case 4:
        return QStringLiteral("ファイルを開くことができません。");
    case 30:
        return QStringLiteral("指定されたデバイスから読み取れません。");
    case 110:
        return QStringLiteral("指定されたデバイスまたはファイルを開けません。");
    default:
        break;
    }
    const QString shared = sharedFailureMessage(WinError);
    return shared.isEmpty() ? QStringLiteral("エラー：ファイルを開くことはできません。") : shared;
}

QString SaveFailureMessage(int WinError) {
    switch (WinError) {
    // These three codes do not stand in the way of a save, and their text is empty. That agrees
    // with CanSaveFile_Msg, which lets 0, 2 and 3 pass without a box.
    case 0:
    case 2:
    case 3:
        return QString();
    case 19:
        return QStringLiteral("このメディアは書き込み禁止になっています。");
    case 20:
        return QStringLiteral("指定されたデバイスが見つかりません。");
    case 25:
        return QStringLiteral("指定されたディスクの領域またはトラックが見つかりません。");
    case 29:
        return QStringLiteral("指定されたデバイスに書き込めません。");
    case 39:
        return QStringLiteral("ディスクがいっぱいです。");
    case 82:
        return QStringLiteral("ディレクトリまたはファイルを作成できません。");
    case 111:
        return QStringLiteral("ファイル名が長すぎます。");
    case 112:
        return QStringLiteral("ディスクに十分な空き領域がありません。");
    case 113:
        return QStringLiteral("内部ファイル識別子がこれ以上ありません。");
    case 183:
        return QStringLiteral("既に存在するファイルを作成することはできません。");
    case 206:
        return QStringLiteral("ファイル名または拡張子が長すぎます。");
    case 208:
        return QStringLiteral("グローバルなファイル名文字、* または ? が間違って入力されたか、") + kCrLf +
               QStringLiteral("指定されたグローバルなファイル名文字が多すぎます。");
    case 254:
        return QStringLiteral("指定された拡張属性の名前が無効です。");
    case 255:
        return QStringLiteral("拡張属性が矛盾しています。");
    case 267:
        return QStringLiteral("ディレクトリ名が無効です。");
    case 275:
        return QStringLiteral("拡張属性がバッファにおさまりませんでした。");
    case 277:
        return QStringLiteral("拡張属性テーブル ファイルがいっぱいです。");
    default:
        break;
    }
    // Codes 0, 2 and 3 have returned above, so an empty text at this point means an unlisted code
    // and not the absence of a failure.
    const QString shared = sharedFailureMessage(WinError);
    return shared.isEmpty() ? QStringLiteral("エラー：ファイルを保存することはできません。") : shared;
}

bool CanOpenFile(const QString& FileName) {
    return tryOpen(FileName, false) == 0;
}

bool CanOpenFile_Msg(const QString& FileName, bool Beep, QWidget* Owner) {
    // One probe serves both the verdict and the message; a second one could meet a changed file
    // and name another reason.
    const int code = tryOpen(FileName, false);
    if (code == 0) return true;
    if (Beep) plat::MessageBeep(plat::MB_ICONASTERISK);
    infoBox(GetMsg_Dir_FileName(FileName) + kCrLf + OpenFailureMessage(code), Owner);
    return false;
}

bool CanSaveFile_Msg(const QString& FileName, bool /*Beep: this check never sounds*/, QWidget* Owner) {
    const int code = tryOpen(FileName, true);
    // A missing file is the normal case when saving under a new name. A missing folder passes as
    // well, so true does not promise that the write will succeed; TReplacingFile throws for such a
    // folder when the file is written.
    if (code == 0 || code == plat::ERROR_FILE_NOT_FOUND || code == plat::ERROR_PATH_NOT_FOUND) return true;
    infoBox(GetMsg_Dir_FileName(FileName) + kCrLf + SaveFailureMessage(code), Owner);
    return false;
}

bool IsFileNameNothing(const QString& FileName, bool Beep, QWidget* Owner) {
    if (!FileName.isEmpty()) return false;
    if (Beep) plat::MessageBeep(plat::MB_ICONASTERISK);
    infoBox(QStringLiteral("ファイル名を設定してください。"), Owner);
    return true;
}

bool CreateNewFile(const QString& FileName) {
    // The truncation happens in place at the open, without the temporary file of
    // WriteFileReplacing, so the old contents of an existing file are gone even if nothing is
    // written afterwards.
    THandle h = FileCreateHandle(FileName);
    if (Failure_Handle(h)) return false;
    FileCloseHandle(h);
    return true;
}

bool DoOpenBinary(const QString& FileName, QWidget* Owner) {
    const QString text = GetMsg_Dir_FileName(FileName) + kCrLf +
                         QStringLiteral("はバイナリーファイルです。") + kCrLf + kCrLf +
                         QStringLiteral("このまま開きますか？") + kCrLf + kCrLf +
                         QStringLiteral("開くときの文字コードは Shift_JIS です。");
    // Only mrYes counts as consent; any other result of the box leaves the file unopened.
    return MessageDlgCenterPos(text, mtConfirmation, mbYesNo, mbNo, Owner) == mrYes;
}

void GetDirFrom(const QString& FileName, QString& Dir) {
    // Only the text is looked at, not the disk: "/home/a.txt" gives "/home/", "/a.txt" gives "/",
    // and "a.txt" gives an empty Dir rather than the current folder.
    const qsizetype slash = FileName.lastIndexOf(u'/');
    Dir = slash < 0 ? QString() : FileName.left(slash + 1);
}

bool DriveExists(const QString& Dir, QWidget* Owner) {
    // An empty Dir is refused without a box, unlike the refusals below.
    if (Dir.isEmpty()) return false;
    QString reason;
    switch (plat::DriveKindOf(Dir)) {
    case plat::DriveKind::Fixed:
        return true;
    case plat::DriveKind::Unknown:
        reason = QStringLiteral("未知のドライブです");
        break;
    case plat::DriveKind::NoRoot:
        reason = QStringLiteral("存在しません");
        break;
    // Kinds not named above all get this text, so a new drive kind is refused until it has a case
    // of its own.
    default:
        reason = QStringLiteral("ハードディスクではありません。") + kCrLf +
                 QStringLiteral("ハードディスクを指定してください");
        break;
    }
    infoBox(Dir + kCrLf + QStringLiteral("このフォルダのドライブは") + reason, Owner);
    return false;
}

// FileName is changed only after a Yes: "memo" with the default ".txt" is shown as "memo.txt" and
// handed back in that form. A name that already has an extension passes without a question.
bool MessageFileExt(QString& FileName, QString DefaultExt, QWidget* Owner) {
    const QString ext = ExtractFileNameExt(FileName, true);
    if (!ext.isEmpty() && ext != QStringLiteral(".")) return true;
    // A name ending in a bare dot gets no default extension: with DefaultExt emptied, "memo." is
    // asked about and kept as typed.
    if (ext == QStringLiteral(".")) DefaultExt.clear();
    const QStringList lines = {
        QStringLiteral("設定ファイル名は"),
        FileName + DefaultExt,
        QStringLiteral("です。"),
        QString(),
        QStringLiteral("ファイル拡張子はこれでいいですか？"),
        QString(),
        QStringLiteral("  これでよければ、"),
        QStringLiteral("  [はい]を選択してください。"),
        QString(),
        QStringLiteral("  変更する場合は、"),
        QStringLiteral("  [いいえ]を選択するか、[Esc]キーを押してください。"),
        QString(),
        QStringLiteral("**********************************************************"),
        QStringLiteral("  Windowsの保存ダイアログボックスでは"),
        QStringLiteral("  [ファイル名]エディットコントロールに設定するファイル名には"),
        QStringLiteral("  ファイル拡張子（”.txt” ”.html” など）も指定してください。"),
        QStringLiteral("  [ファイルの種類]コンボボックスで選択されている拡張子は"),
        QStringLiteral("  自動的にファイル名に追加されません。"),
        QStringLiteral("**********************************************************"),
    };
    if (MessageDlgCenterPos(lines.join(kCrLf), mtConfirmation, mbYesNo, mbYes,
                            Owner ? Owner : MirezaDatas().MainForm.data()) != mrYes)
        return false;
    FileName += DefaultExt;
    return true;
}

void GetIexplore(QString& ExeName) {
    ExeName.clear();
}

QList<QPair<QString, QString>> FilePropertyRows(const QString& Path) {
    QFileInfo fi(Path);
    QList<QPair<QString, QString>> rows;
    QString name = fi.fileName(), dir = fi.absolutePath();
    // QFileInfo gives no file name for a path that ends in "/", so such a folder shows its whole
    // path as the name.
    rows.append({QStringLiteral("名前"), name.isEmpty() ? Path : name});
    rows.append({QStringLiteral("場所"), dir});
    // The link test has to come first, because isDir follows links and a link to a folder would
    // otherwise be listed as a folder.
    rows.append({QStringLiteral("種類"), fi.isSymLink() ? QStringLiteral("シンボリックリンク")
                                         : fi.isDir()   ? QStringLiteral("フォルダ")
                                                        : QStringLiteral("ファイル")});
    if (fi.isSymLink()) rows.append({QStringLiteral("リンク先"), fi.symLinkTarget()});
    // A link to a folder has no size row either, since isDir looks at its target.
    if (!fi.isDir()) rows.append({QStringLiteral("サイズ"), sizeText(fi.size())});
    rows.append({QStringLiteral("作成日時"), timeText(fi.birthTime())});
    rows.append({QStringLiteral("更新日時"), timeText(fi.lastModified())});
    rows.append({QStringLiteral("アクセス日時"), timeText(fi.lastRead())});
    struct stat st {};
    QString perms;
    // stat follows a link, so the bits shown are those of the target. When it fails, as for a link
    // to nothing, the row stays and its value is empty.
    if (::stat(QFile::encodeName(Path).constData(), &st) == 0) {
        const char* letters = "rwxrwxrwx";
        // Goes through the nine permission bits from the owner's read bit, octal 400, down to the
        // others' execute bit. Mode 0644 gives "rw-r--r--", and the octal form added below makes
        // it "rw-r--r-- (644)".
        for (int i = 0; i < 9; ++i)
            perms += (st.st_mode & (0400 >> i)) ? QChar(letters[i]) : QChar(u'-');
        perms += QStringLiteral(" (%1)").arg(st.st_mode & 0777, 3, 8, QLatin1Char('0'));
    }
    rows.append({QStringLiteral("アクセス許可"), perms});
    rows.append({QStringLiteral("所有者"), fi.owner()});
    rows.append({QStringLiteral("読み取り専用"),
                 plat::IsReadOnlyFile(Path) ? QStringLiteral("はい") : QStringLiteral("いいえ")});
    return rows;
}

void ShowFilePropertyDlg(const QString& Path, QWidget* Owner) {
    auto* dlg = new QDialog(Owner);
    dlg->setObjectName(QStringLiteral("FilePropertyDlg"));
    // The window is modeless: show returns at once and the dialog frees itself with its labels
    // when closed. It must therefore be made with new, and no pointer to it may be kept past its
    // closing.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(QFileInfo(Path).fileName() + QStringLiteral("のプロパティ"));
    auto* layout = new QVBoxLayout(dlg);
    auto* form = new QFormLayout();
    for (const auto& row : FilePropertyRows(Path)) {
        auto* value = new QLabel(row.second, dlg);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(row.first, value);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dlg);
    // The Close button has the reject role, so its click arrives as rejected.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::close);
    layout->addWidget(buttons);
    dlg->show();
}

void ShowFilePropertyDlg_Msg(const QString& FileName, QWidget* Owner) {
    // isFile accepts a link to a file. A folder and a missing path both fail here and get the same
    // notice.
    if (QFileInfo(FileName).isFile()) {
        ShowFilePropertyDlg(FileName, Owner);
        return;
    }
    infoBox(GetMsg_Dir_FileName(FileName) + kCrLf + QStringLiteral("外部ファイルは存在しません。"), Owner);
}

void ShowFolderPropertyDlg_Msg(const QString& Dir, QWidget* Owner) {
    if (QFileInfo(Dir).isDir()) {
        ShowFilePropertyDlg(Dir, Owner);
        return;
    }
    infoBox(Dir + kCrLf + QStringLiteral("このフォルダは存在しません。"), Owner);
}

// The group goes by code unit and byte order, and a byte order mark makes no difference. ccNone,
// ccAuto and ccBinary name no definite text encoding and fall to 0, as would a new encoding that
// is not listed.
uint8_t GetCharCodeType(TCharacterCodeType Code) {
    switch (Code) {
    case ccShift_JIS:
    case ccJIS:
    case ccEUC_JP:
    case ccUTF8:
    case ccUTF8_BOM:
    case ccUTF7:
        return 1;
    case ccUTF16LE:
    case ccUTF16LE_BOM:
        return 2;
    case ccUTF16BE:
    case ccUTF16BE_BOM:
        return 3;
    default:
        return 0;
    }
}
