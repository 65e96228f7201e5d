/*
 * Provides the common services behind the windows: error messages, drop-down histories, the data
 * folder tree, file-dialog memory and filters, messages to other instances, file information
 * records and time columns. Much of it meets in the object that MirezaDatas() returns: the folder
 * functions fill in paths there, the cursor and message functions set busy flags, and IsAppWorking
 * reads those flags. Paths must be settled before shipped files can be copied below them. Some
 * calls come as pairs, such as Working_Cursor_Begin with Working_Cursor_End and
 * SaveTempWorkFileCharCodeInfo with RestoreTempWorkFileCharCodeInfo.
 */
#include "Mireza_Utils.h"

#include "M_Msgs.h"
#include "Mireza_Datas.h"
#include "Mireza_Regis.h"
#include "Mireza_Types.h"
#include "M_CharCodes.h"
#include "M_ComCtrls.h"
#include "M_ListView_Ope.h"
#include "M_DateTimes.h"
#include "M_FileNames.h"
#include "M_FileTimes.h"
#include "M_Files.h"
#include "M_FileUtils.h"
#include "M_IniFiles.h"
#include "M_StdUtils.h"
#include "M_WinPoses.h"
#include "Beep.h"
#include "M_SysUtils.h"
#include "InstanceChannel.h"
#include "Places.h"
#include "Tuning.h"
#include "Exceptions.h"
#include "Launcher.h"
#include "ProgramIdentity.h"
#include "foundation/DataFolderNames.h"

#include <QApplication>
#include <algorithm>
#include <limits>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <QUrl>

// The program's own exceptions carry their text as a QString, which is taken as it is; for others
// what() is decoded as UTF-8.
QString ExceptionMessage(const std::exception& e) {
    if (auto* own = dynamic_cast<const Exception*>(&e)) return own->Message;
    return QString::fromUtf8(e.what());
}

// For unit "A", routine "B" and a message "bad" the text is "A -> B", a CR LF and then "bad".
QString ErrorReportText(const QString& Unit, const QString& Routine, const std::exception& e) {
    return Unit + QStringLiteral(" -> ") + Routine + QStringLiteral("\r\n") + ExceptionMessage(e);
}

int Message_Error(const QString& Text, QWidget* Owner) {
    // The program as the user starts it; the internal name stays for keys, locks and work folders.
    QString head = QString::number(MirezaDatas().AppNumber) + QStringLiteral("  ") + ProgramIdentity().ProgramName;
    return MessageDlgCenterPos(head + QStringLiteral("\r\n") + Text, mtError, mbOKOnly, mbOK, Owner);
}

int Message_Error_Editor(const QString& Text, QWidget* Owner) {
    // The path is asked for only when an application object exists; without one the message starts
    // with an empty line.
    QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return MessageDlgCenterPos(exe + QStringLiteral("\r\n") + Text, mtError, mbOKOnly, mbOK, Owner);
}

void DoShowHelp(int ContextId) {
    ReportErrors("Mireza_Utils", "DoShowHelp", MirezaDatas().MainForm, [&] {
        if (!plat::ShowHelpFile(ContextId))
            InfoMsg(QStringLiteral("ヘルプファイルがインストールされていません。"), MirezaDatas().MainForm);
    });
}

// ---- Drop-down histories

QStringList HistoryLinesFromBytes(const QByteArray& Bytes) {
    // Each unit is put together from two bytes, low byte first, so the result does not depend on
    // the machine's byte order. An odd last byte is dropped by the division.
    QStringList lines;
    QString line;
    const qsizetype n = Bytes.size() / 2;
    const auto* p = reinterpret_cast<const uchar*>(Bytes.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
            // Steps over the LF of a CR LF pair, which would otherwise add an empty entry. The
            // test on i + 1 keeps the look-ahead inside the buffer.
            if (c == u'\r' && i + 1 < n && p[2 * i + 2] == '\n' && p[2 * i + 3] == 0) ++i;
        } else {
            line += QChar(c);
        }
    }
    // Text after the last line end still counts as an entry, but a final line end does not add an
    // empty one.
    if (!line.isEmpty()) lines << line;
    return lines;
}

QByteArray HistoryBytesFromLines(const QStringList& Lines) {
    // What a history can hold and read back: the latest entries up to the most, none too long.
    QStringList kept;
    // A line that is too long is passed over without using up a place, so a later, shorter one can
    // still be kept.
    for (const QString& line : Lines) {
        if (kept.size() >= kHistoryMaxEntries) break;
        if (line.size() <= kHistoryMaxEntryLength) kept << line;
    }
    // The buffer is sized before it is filled through a raw pointer, so this sum must match what
    // the loop below writes. For "ab" and "c" it is (2 + 2) + (1 + 2) = 7 units, or 14 bytes.
    qsizetype units = 0;
    for (const QString& line : kept) units += line.size() + 2;
    QByteArray out(units * 2, Qt::Uninitialized);
    char* p = out.data();
    const auto put = [&p](char16_t c) {
        *p++ = char(c & 0xFF);
        *p++ = char(c >> 8);
    };
    for (const QString& line : kept) {
        for (const QChar c : line) put(c.unicode());
        put(u'\r');
        put(u'\n');
    }
    return out;
}

// A null ComboBox is not an error: it writes a file without entries.
void SaveTextComboBox(QComboBox* ComboBox, const QString& FileName) {
    QStringList lines;
    if (ComboBox)
        for (int i = 0; i < ComboBox->count(); ++i) lines << ComboBox->itemText(i);
    const QByteArray bytes = HistoryBytesFromLines(lines);
    // QSaveFile replaces the target at commit, so a failed open, write or commit leaves the former
    // history in place and ends in the exception.
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EFileError(QStringLiteral("ファイル %1 を作成できません。").arg(FileName), 0);
}

// Stricter than HistoryLinesFromBytes: a zero unit, an overlong entry, one entry too many, a
// broken surrogate pair or half a unit rejects the whole history. On false Entries is empty, so a
// caller does not see the part read before the damage.
bool ReadHistoryEntries(QIODevice& Device, int MaxEntries, QStringList& Entries) {
    Entries.clear();
    QString line;
    bool afterCr = false;  // a CR just ended an entry: an LF right after it ends no second one
    char16_t lead = 0;     // a high surrogate waiting for its low one
    // Takes unit c; false when it shows the history damaged.
    const auto take = [&](char16_t c) {
        // The flag lives across calls of take, so a CR LF pair is recognised even when its halves
        // arrive in different chunks.
        if (c == u'\n' && afterCr) {
            afterCr = false;
            return true;
        }
        afterCr = c == u'\r';
        if (c == u'\r' || c == u'\n') {
            // A line may not end between the two halves of a surrogate pair. The count is tested
            // before adding, so exactly MaxEntries entries pass and the next one fails.
            if (lead != 0 || Entries.size() >= MaxEntries) return false;
            Entries << line;
            line.clear();
            return true;
        }
        if (c == 0 || line.size() >= kHistoryMaxEntryLength) return false;
        if (QChar::isHighSurrogate(c)) {
            if (lead != 0) return false;
            lead = c;
        } else if (QChar::isLowSurrogate(c) != (lead != 0)) {
            // One comparison covers two faults: a low surrogate with no high one before it, and an
            // ordinary character where the low half was due.
            return false;
        } else {
            lead = 0;
        }
        line += QChar(c);
        return true;
    };
    bool whole = true;
    QByteArray bytes;  // what was read and not yet taken: at most the first byte of a unit
    constexpr qint64 kChunk = 64 * 1024;
    // Reading in chunks lets a damaged or huge file be given up early instead of being loaded
    // whole.
    while (whole) {
        const QByteArray chunk = Device.read(kChunk);
        if (chunk.isEmpty()) break;
        bytes += chunk;
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
        qsizetype i = 0;
        for (; whole && i + 1 < bytes.size(); i += 2) whole = take(char16_t(p[i] | (p[i + 1] << 8)));
        // Keeps what has not been taken. If a read ends after 3 bytes, i stops at 2 and the third
        // byte waits to be joined with the first byte of the next read.
        bytes.remove(0, i);
    }
    // Half a unit at the end, a surrogate left alone, or a last entry without its line end too many.
    if (whole) whole = bytes.isEmpty() && lead == 0;
    // A made-up LF closes the last entry through the same checks as the others. It cannot be
    // mistaken for the second half of a CR LF, because a non-empty line means that the last unit
    // was not a CR.
    if (whole && !line.isEmpty()) whole = take(u'\n');
    if (!whole) Entries.clear();
    return whole;
}

namespace {
// Tells the user once per run and file that the history FileName was damaged and is dropped, and
// removes the file so that the damage is neither met again nor written back.
void DropDamagedHistory(const QString& FileName, QWidget* Owner) {
    static QSet<QString> told;
    QFile::remove(FileName);
    if (told.contains(FileName)) return;
    told.insert(FileName);
    InfoMsg(GetMsg_Dir_FileName(FileName) + QStringLiteral("\r\n\r\n") +
                QStringLiteral("この履歴ファイルは壊れているため、読み込みませんでした。") +
                QStringLiteral("\r\n") + QStringLiteral("履歴は空になり、これから新しく記録されます。"),
            Owner);
}
}  // namespace

namespace {
// A box sized to its entries grows with the longest one, and its dialog with it: an entry that would
// make it wider than half the usable screen leaves the box's width to its dialog instead.
void KeepBoxWithinScreen(QComboBox* Box) {
    // The other size policies do not grow with the entries, so such boxes are left as they are.
    const QComboBox::SizeAdjustPolicy policy = Box->sizeAdjustPolicy();
    if (policy != QComboBox::AdjustToContents && policy != QComboBox::AdjustToContentsOnFirstShow) return;
    QRect screen;
    GetScreenClientRect(screen);
    const qint64 widest = screen.width() / 2;
    // An estimate from the average character width, at least 1 so that the length still counts.
    // With a usable width of 1920 the limit is 960; at 8 pixels a character, 120 characters fit
    // and 121 make 968, which is too wide.
    const qint64 average = std::max(1, Box->fontMetrics().averageCharWidth());
    for (int i = 0; i < Box->count(); ++i)
        if (Box->itemText(i).size() * average > widest) {
            Box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            return;
        }
}
}  // namespace

// A missing file means an empty history, while one that exists but cannot be opened raises.
// Without a box the file is still checked, and dropped if damaged. The box's old entries are
// replaced in either case short of an exception.
void LoadTextComboBox(QComboBox* ComboBox, const QString& FileName) {
    QStringList entries;
    bool damaged = false;
    QFile f(FileName);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            throw EFileError(QStringLiteral("ファイル %1 を開けません。").arg(FileName), 0);
        // The box's own maximum takes part in the check, so a history longer than the box can hold
        // is refused rather than cut.
        const int most = ComboBox ? std::min(ComboBox->maxCount(), kHistoryMaxEntries) : kHistoryMaxEntries;
        damaged = !ReadHistoryEntries(f, most, entries);
        // Closed here because DropDamagedHistory may remove the file next.
        f.close();
    }
    if (damaged)
        DropDamagedHistory(FileName, ComboBox ? ComboBox->window() : MirezaDatas().MainForm.data());
    if (!ComboBox) return;
    ComboBox->clear();
    ComboBox->addItems(entries);
    if (ComboBox->count() > 0) ComboBox->setCurrentIndex(0);
    // Has to follow addItems, since it measures the entries now in the box.
    KeepBoxWithinScreen(ComboBox);
}

// The entries and the file go together, so that the next LoadTextComboBox does not bring them
// back. The result of the removal is not looked at.
void ClearTextComboBox(QComboBox* ComboBox, const QString& FileName) {
    if (ComboBox) ComboBox->clear();
    QFile::remove(FileName);
}

namespace {
// Gives the first match from the top, or -1, which moveToTop takes as "not there yet".
int indexOfEntry(const QComboBox* box, const QString& text, bool caseSensitive) {
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).compare(text, cs) == 0) return i;
    return -1;
}
// Position 0 needs no work. A found entry is moved with its own spelling: when "abc" matches "ABC"
// without regard to case, "abc" goes to the top and Text is not inserted.
void moveToTop(QComboBox* box, int pos, const QString& text) {
    if (pos < 0) {
        box->insertItem(0, text);
    } else if (pos > 0) {
        const QString entry = box->itemText(pos);
        box->removeItem(pos);
        box->insertItem(0, entry);
    }
}
}  // namespace

// Unlike AddList_ComboBox it accepts an empty Text and also writes Text into the edit field of an
// editable box.
void SetTopItem_ComboBox(QComboBox* ComboBox, const QString& Text, bool CaseSensitive) {
    if (!ComboBox) return;
    if (ComboBox->isEditable()) ComboBox->setEditText(Text);
    moveToTop(ComboBox, indexOfEntry(ComboBox, Text, CaseSensitive), Text);
    ComboBox->setCurrentIndex(0);
}

// An empty Text is ignored unless AllowEmpty is set; otherwise the entry found or added ends up at
// the top and selected.
void AddList_ComboBox(const QString& Text, QComboBox* ComboBox, bool AllowEmpty, bool CaseSensitive) {
    if (!ComboBox || (!AllowEmpty && Text.isEmpty())) return;
    moveToTop(ComboBox, indexOfEntry(ComboBox, Text, CaseSensitive), Text);
    if (ComboBox->count() > 0) ComboBox->setCurrentIndex(0);
}

void ChangeFontSizeComboBox(QComboBox* ComboBox, const QString& FontName) {
    if (!ComboBox) return;
    // The present size is read before the list is cleared, since clearing would lose it. An empty
    // text counts as 10, and a text that is no number raises with the list still unchanged.
    QString text = ComboBox->currentText();
    if (text.isEmpty()) text = QStringLiteral("10");
    bool ok = false;
    const int current = text.trimmed().toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' は有効な整数値ではありません。").arg(text));
    auto same = [&](const char* name) { return FontName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    std::vector<int> sizes;
    int pick = 0;
    // These two fonts are offered in one size, whatever size was chosen before.
    if (same("FixedSys") || same("System")) {
        sizes = {13};
        pick = 13;
    } else if (same("Terminal")) {
        sizes = {6, 10, 14, 17, 20};
        // Starts at the largest size and settles on the first one not below the present size: 12
        // becomes 14, and 25 stays at 20.
        pick = 20;
        for (int s : {6, 10, 14, 17, 20})
            if (s >= current) {
                pick = s;
                break;
            }
    } else {
        for (int s = 5; s <= 30; ++s) sizes.push_back(s);
        sizes.insert(sizes.end(), {32, 36, 48, 72});
        // The same rule over the longer list: 33 becomes 36, 3 becomes 5, and 80 ends at 72.
        pick = 72;
        for (int s : sizes)
            if (s >= current) {
                pick = s;
                break;
            }
    }
    ComboBox->clear();
    for (int s : sizes) ComboBox->addItem(QString::number(s));
    // pick comes from sizes, so the text is found in the list just filled.
    ComboBox->setCurrentIndex(ComboBox->findText(QString::number(pick)));
}

// Accepts 0 to INT32_MAX after trimming. Parsing as a 64-bit number lets 3000000000 be read and
// then refused by range. The caller gets no result back: a bad value shows in the moved focus and
// the message alone.
void CheckIntText(QWidget* Control, const QString& Caption, const QString& Text) {
    bool ok = false;
    const qlonglong v = Text.trimmed().toLongLong(&ok);
    if (ok && v >= 0 && v <= INT32_MAX) return;
    if (Control) Control->setFocus();
    DoMessageBeep(plat::MB_ICONASTERISK);
    MessageDlgCenterPos(Caption + QStringLiteral("： ") + Text +
                            QStringLiteral("\r\n\r\n0 以上の整数を指定してください。"),
                        mtInformation, mbOKOnly, mbOK, Control);
}

// ---- The application data folder

namespace {

// CopyAppData looks for these names in the "Init" folder below ExeDir; Init_Copy passes over a
// name that has no file there.
const char* const kInitFiles[] = {"MZ_Init.cop", "MZ_Init.opt", "MZ_Init.nse", "MZ_Init.tba",
                                  "MZ_Init.tbt", "MZ_Init.tbl", "MZ_Init.tbr", "MZ_Init.tbb",
                                  "MZ_Init.sck", "MZ_Init.nde", "MZ_Init.oft", "MZ_Init.sft"};
const char* const kOptionFiles[] = {"awk.kwd",   "c.kwd",    "html.kwd",   "java.kwd", "pascal.kwd", "perl.kwd",
                                    "python.kwd", "rtf.kwd",  "ruby.kwd",   "shell.kwd", "tex.kwd",   "vb.kwd",
                                    "Number.kwd", "HTML.col", "Pascal.col", "HTML.opt",  "Pascal.opt"};

// The numeric handle of this instance's application window; 0 while it has none.
quint64 applicationHandle() {
    const plat::InstanceChannel* channel = MirezaDatas().AppChannel;
    return channel ? channel->Handle() : 0;
}

// Fills AppDataDir from the registry value "4" of "InitialWorkDir", then from the default.
void chooseAppDataDir() {
    auto& d = MirezaDatas();
    TRegistry* reg = AppRegistry();
    // A folder already set is kept, so the registry is consulted only while AppDataDir is empty;
    // SetAppDataDirFromReg empties it to force a new reading.
    if (d.AppDataDir.isEmpty() && reg &&
        reg->OpenKey(MirezaRegis().DataPath + QStringLiteral("InitialWorkDir"), false) && reg->ValueExists("4"))
        d.AppDataDir = reg->ReadString("4");
    if (d.AppDataDir.isEmpty()) GetInitAppDataDir(d.AppDataDir);
    while (d.AppDataDir.size() > 1 && d.AppDataDir.endsWith(u'/')) d.AppDataDir.chop(1);
    // The trailing slashes are gone by now, as the folders derived from this one add their own. It
    // is made first because SetAppDataDiries creates folders inside it.
    plat::MakePrivateDir(d.AppDataDir);
    SetAppDataDiries();
}

}  // namespace

// More than a getter: each call also makes the folders and copies shipped files that are newer
// than their copies. Code that needs just the path can read AppDataDir once it is set.
void GetAppDataDir(QString& Dir) {
    chooseAppDataDir();
    Dir = MirezaDatas().AppDataDir;
}

QString GetAppDataDir() {
    QString dir;
    GetAppDataDir(dir);
    return dir;
}

// Clearing the path first is what makes chooseAppDataDir look at the registry and the default
// again.
void SetAppDataDirFromReg() {
    MirezaDatas().AppDataDir.clear();
    chooseAppDataDir();
}

void GetInitAppDataDir(QString& Dir) {
    // The user's data folder stands for the personal folder; it is created with the data folder.
    Dir = plat::UserDataDir();
    if (!Dir.endsWith(u'/')) Dir += u'/';
    Dir += ProgramIdentity().InternalName;
}

QString InstanceDirOf(const QString& AppDataDir) { return InstanceDirOf(AppDataDir, applicationHandle()); }

// "/data" with handle 42 gives "/data/42". Handle 0 gives an empty text, which callers can test
// for.
QString InstanceDirOf(const QString& AppDataDir, quint64 Handle) {
    return Handle ? AppDataDir + u'/' + QString::number(Handle) : QString();
}

void SetAppDataDiries() {
    auto& d = MirezaDatas();
    const QString base = d.AppDataDir;
    // Without an application handle the former AppInstanceDir is kept instead of being overwritten
    // with an empty path. Unlike the four folders below, this one is not created here.
    if (const QString own = InstanceDirOf(base); !own.isEmpty()) d.AppInstanceDir = own;
    d.AppInitDir = base + QStringLiteral("/Init");
    d.AppOptionDir = base + QStringLiteral("/Option");
    d.AppOptionDir2 = d.AppOptionDir;
    d.AppComboBoxDir = base + QStringLiteral("/ComboBox");
    d.AppSearchWordDir = base + QStringLiteral("/SearchWord");
    for (const QString& dir : {d.AppInitDir, d.AppOptionDir, d.AppComboBoxDir, d.AppSearchWordDir})
        plat::MakePrivateDir(dir);
    // Comes after the folders exist, because Init_Copy writes into them and does not create them.
    CopyAppData();
}

// SubFolder must begin and end with "/", as it is joined directly between the folder and the name.
// Failures are silent: the function returns and an existing copy stays as it was.
void Init_Copy(const QString& SubFolder, const QString& FileName) {
    const auto& d = MirezaDatas();
    if (d.ExeDir.isEmpty() || d.AppDataDir.isEmpty()) return;
    const QString source = d.ExeDir + SubFolder + FileName;
    const QString target = d.AppDataDir + SubFolder + FileName;
    const QFileInfo src(source);
    if (!src.isFile()) return;
    const QFileInfo dst(target);
    // A copy as new as the shipped file (or newer: the user changed it) stays.
    if (dst.exists() && dst.lastModified() >= src.lastModified()) return;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = in.readAll();
    // The new content takes the target's place at commit, so an interrupted copy does not leave a
    // half-written settings file.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) return;
    // The copy carries the shipped file's time, so that a later shipped version is newer than it.
    QFile done(target);
    // Setting the time needs an open file, and ReadWrite opens it without emptying it as WriteOnly
    // would. It follows the commit because the write itself sets a new time.
    if (done.open(QIODevice::ReadWrite))
        done.setFileTime(src.lastModified(), QFileDevice::FileModificationTime);
}

void CopyAppData() {
    for (const char* f : kInitFiles) Init_Copy(QStringLiteral("/Init/"), QString::fromLatin1(f));
    for (const char* f : kOptionFiles) Init_Copy(QStringLiteral("/Option/"), QString::fromLatin1(f));
}

// The result ends in "/", ready for a file name. It goes through GetAppDataDir and so shares that
// function's folder creation and copying.
void GetComboBoxListDir(QString& Dir) { Dir = GetAppDataDir() + u'/' + DataFolderNames::ComboBoxDir + u'/'; }

QString GetComboBoxListDir() {
    QString dir;
    GetComboBoxListDir(dir);
    return dir;
}

// Reduces trailing slashes to exactly one: "/work" and "/work//" both give
// "/work/CommonWorkFile.txt".
void SetCommonWorkFileName(const QString& Dir) {
    auto& d = MirezaDatas();
    QString dir = Dir;
    while (dir.endsWith(u'/')) dir.chop(1);
    d.CommonWorkDir = dir + u'/';
    d.CommonWorkFileName = d.CommonWorkDir + QStringLiteral("CommonWorkFile.txt");
}

bool CheckWF_CharNum(QComboBox* ComboBox, QWidget* Owner) {
    if (!ComboBox) {
        MessageDlgCenterPos(QStringLiteral("[分割処理ファイル文字数]コンボボックスが無効です。"), mtInformation, mbOKOnly,
                            mbOK, Owner);
        return false;
    }
    bool ok = false;
    int value = ComboBox->currentText().trimmed().toInt(&ok);
    // Text that is no number becomes -1 and so fails the range test below, sharing its message.
    // "2,048" takes this path because toInt does not accept the comma.
    if (!ok) value = -1;
    // Both ends are allowed: 256 and 10240 pass, 255 and 10241 do not.
    if (value >= 256 && value <= 10240) return true;
    MessageDlgCenterPos(QStringLiteral("分割処理ファイル文字数は\r\n"
                                       "256～10,240の範囲で設定してください。通常は2,048です。\r\n"
                                       "数値入力で3桁区切りのコンマは入力しないでください。\r\n"
                                       "指定数値を1000倍した数値が実際の文字数として使用されます。"),
                        mtInformation, mbOKOnly, mbOK, Owner);
    ComboBox->setFocus();
    return false;
}

// ---- File-dialog memory and filters

namespace {
// Callers name no key when they read or write afterwards, so a true result must be followed by
// their value calls before another key is opened.
bool openDialogKey(const QString& Name) {
    TRegistry* reg = AppRegistry();
    return reg && reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("SaveDialog\\") + Name, true);
}
}  // namespace

void WriteReg_Dialog(const QString& Name, const QString& Dir, const QString& Ext, const QString& Filter,
                     int32_t FilterIndex) {
    if (!openDialogKey(Name)) return;
    TRegistry* reg = AppRegistry();
    reg->WriteString(QStringLiteral("InitialDir"), Dir);
    reg->WriteString(QStringLiteral("InitialExt"), Ext);
    reg->WriteString(QStringLiteral("InitialFilter"), Filter);
    reg->WriteInteger(QStringLiteral("InitialFilterIndex"), FilterIndex);
}

// If the key cannot be opened, the four results keep what the caller put into them. With the key
// open, missing texts become empty and a missing index becomes 1.
void ReadReg_Dialog(const QString& Name, QString& Dir, QString& Ext, QString& Filter, int32_t& FilterIndex) {
    if (!openDialogKey(Name)) return;
    StringNameRead(QStringLiteral("InitialDir"), QString(), Dir);
    StringNameRead(QStringLiteral("InitialExt"), QString(), Ext);
    StringNameRead(QStringLiteral("InitialFilter"), QString(), Filter);
    FilterIndex = IntegerRead(QStringLiteral("InitialFilterIndex"), 1);
}

// Writes two of the four values of WriteReg_Dialog under the same key, so a stored filter and its
// index are left as they are.
void WriteReg_Dir_Ext(const QString& Name, const QString& Dir, const QString& Ext) {
    if (!openDialogKey(Name)) return;
    AppRegistry()->WriteString(QStringLiteral("InitialDir"), Dir);
    AppRegistry()->WriteString(QStringLiteral("InitialExt"), Ext);
}

void ReadReg_Dir_Ext(const QString& Name, QString& Dir, QString& Ext) {
    if (!openDialogKey(Name)) return;
    StringNameRead(QStringLiteral("InitialDir"), QString(), Dir);
    StringNameRead(QStringLiteral("InitialExt"), QString(), Ext);
}

// Counts the bars before the first match. In "Text|*.txt|All|*.*" the word "All" has two bars
// before it, and 2 / 2 + 1 gives 2. A match in a mask gives the index of its pair, and 0 means
// empty or not found.
int32_t IndexOfFilter(const QString& Filter, const QString& Description) {
    if (Description.isEmpty()) return 0;
    const qsizetype pos = Filter.indexOf(Description);
    if (pos < 0) return 0;
    return static_cast<int32_t>(QStringView(Filter).left(pos).count(u'|') / 2 + 1);
}

// The way back from IndexOfFilter. Index 2 skips 2 * 2 - 2 = 2 bars and takes the text up to the
// next one, so "Text|*.txt|All|*.*" gives "All". An index below 1 or past the last pair leaves
// Description empty.
void GetFilterFromFilterIndex(const QString& Filter, int32_t Index, QString& Description) {
    Description.clear();
    if (Index < 1) return;
    qsizetype start = 0;
    for (int32_t bars = 0; bars < 2 * Index - 2; ++bars) {
        const qsizetype p = Filter.indexOf(u'|', start);
        if (p < 0) return;
        start = p + 1;
    }
    if (start >= Filter.size()) return;
    const qsizetype end = Filter.indexOf(u'|', start);
    Description = Filter.mid(start, end < 0 ? -1 : end - start);
}

QStringList FileDialogFilters(const QString& Filter, bool WithMasks) {
    // Matches a bracketed part at the end of a description, so that the masks are not shown twice
    // when they are appended below. It is static to be compiled once.
    static const QRegularExpression tail(QStringLiteral("\\s*\\(.*\\)\\s*$"));
    const QStringList parts = Filter.split(u'|');
    QStringList entries;
    // A last "|" ends the text, it starts no pair.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // A pair without a mask offers nothing to pick.
        if (parts[i + 1].trimmed().isEmpty()) continue;
        if (!WithMasks) {
            entries << parts[i];
            continue;
        }
        // Qt wants the masks in brackets with spaces between them: "Text (*.txt)" with
        // "*.txt;*.log" becomes "Text (*.txt *.log)". "*.*" turns into "*", as Qt's pattern would
        // otherwise leave out names without a dot.
        QStringList masks = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& m : masks) {
            m = m.trimmed();
            if (m == QStringLiteral("*.*")) m = QStringLiteral("*");
        }
        entries << QString(parts[i]).remove(tail) + QStringLiteral(" (") + masks.join(u' ') + u')';
    }
    // The result is never empty, so a dialog has at least one filter to offer.
    if (entries.isEmpty()) entries << QStringLiteral("すべてのファイル(*)");
    return entries;
}

// Takes the text from the first dot inside the bracket up to the closing bracket: "Text (*.txt)"
// gives ".txt". "All (*)" has no dot there and leaves Ext empty.
void GetExtFromFilter(const QString& Description, QString& Ext) {
    Ext.clear();
    const qsizetype open = Description.indexOf(u'(');
    if (open < 0) return;
    const qsizetype dot = Description.indexOf(u'.', open);
    if (dot < 0) return;
    const qsizetype close = Description.indexOf(u')', dot);
    Ext = Description.mid(dot, close < 0 ? -1 : close - dot);
}

// Each line makes one entry, cleaned of blanks, tabs and the listed characters: "*.txt // notes"
// gives ".txt". The test for "//" stands before the one for single characters, because "/" is
// among those and the comment would otherwise be read as text. Duplicates are compared with case,
// so ".TXT" and ".txt" both stay.
void SetFileExts(const QString& Text, QStringList& Exts) {
    Exts.clear();
    QString entry;
    auto endEntry = [&] {
        if (!entry.isEmpty() && !Exts.contains(entry, Qt::CaseSensitive)) Exts << entry;
        entry.clear();
    };
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Text[i];
        if (c.isHighSurrogate() && i + 1 < n && Text[i + 1].isLowSurrogate()) {
            entry += c;
            entry += Text[++i];
        } else if (c == u' ' || c == u'\t') {
        } else if (c == u'\r' || c == u'\n') {
            endEntry();
        } else if (c == u'/' && i + 1 < n && Text[i + 1] == u'/') {
            while (i + 1 < n && Text[i + 1] != u'\r' && Text[i + 1] != u'\n') ++i;  // the comment
        } else if (QStringView(u"\"*:<>?\\|/").contains(c)) {
        } else {
            entry += c;
        }
    }
    // The last line may lack a line end, so its entry is closed here.
    endEntry();
}

QStringList ReadFileExtsLines(const QString& FileName) {
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("ファイル %1 を開けません。").arg(FileName), 0);
    QByteArray bytes = f.readAll();
    // The mark is removed so that it does not become the first character of the first line. A file
    // without it is read as UTF-16LE all the same.
    if (bytes.startsWith("\xFF\xFE")) bytes.remove(0, 2);
    QStringList lines;
    QString line;
    const qsizetype n = bytes.size() / 2;
    // The bytes go through uchar because a plain char may be signed, and a value from 0x80 up
    // would then spoil the other half of the unit.
    auto unit = [&](qsizetype i) { return char16_t(uchar(bytes[2 * i]) | (uchar(bytes[2 * i + 1]) << 8)); };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = unit(i);
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
            // CR LF and LF CR are one line end; CR CR and LF LF are two.
            if (i + 1 < n && unit(i + 1) == (c == u'\r' ? u'\n' : u'\r')) ++i;
        } else {
            line += QChar(c);
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

// The file is read before Memo is tested, so a file that cannot be opened raises even without a
// memo.
void ReadFileExtsFromFile(QPlainTextEdit* Memo, const QString& FileName) {
    const QStringList lines = ReadFileExtsLines(FileName);
    if (Memo) Memo->setPlainText(lines.join(u'\n'));
}

// ---- Busy state and waiting for other instances

QString AppWorkingNotice(int32_t AppNumber) {
    const QStringList lines = {
        QStringLiteral("このミレザエディタ No.") + QString::number(AppNumber) + QStringLiteral(" はただ今、作業中です。"),
        QString(),
        QStringLiteral("作業中のミレザエディタでできることは次のことだけです。"),
        QString(),
        QStringLiteral("   1. ウィンドウの最大化、最小化、元に戻す、移動、サイズ変更。"),
        QString(),
        QStringLiteral("   2. メニュー → ファイル → ベルダファイラー"),
        QStringLiteral("      で[ベルダファイラー]ダイアログボックスを表示して、"),
        QStringLiteral("      今開いているベルダファイルを[閉じる]ボタンで閉じる。"),
        QString(),
        QStringLiteral("   3. メニュー → ミレザエディタ"),
        QStringLiteral("      この中にある各メニューを実行する。"),
        QString(),
        QStringLiteral("他の編集をするには他のミレザエディタで行ってください。"),
        QString(),
        QStringLiteral("なお、このダイアログボックスを表示している間、作業は中断します。"),
        QStringLiteral("速やかに、このダイアログボックスを閉じて、作業を再開してください。"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

// Not a silent query: when the program is busy the user is told at once, so callers can simply
// return on true. AppWorking comes from the cursor bracket and WMUserProcessing from a wait in
// Post_Msg. A returning search dialog counts as not busy.
bool IsAppWorking() {
    const auto& d = MirezaDatas();
    if (d.SearchDialogReturning) return false;
    const bool busy = d.AppWorking || d.WMUserProcessing;
    if (busy) MessageDlgCenterPos(AppWorkingNotice(d.AppNumber), mtInformation, mbOKOnly, mbOK, d.MainForm);
    return busy;
}

// Returns the cursor shape found at the start, to be handed to Working_Cursor_End. The arrow
// stands for "no override cursor".
int Working_Cursor_Begin() {
    MirezaDatas().AppWorking = true;
    int old = Qt::ArrowCursor;
    if (qApp) {
        if (const QCursor* c = QApplication::overrideCursor()) old = c->shape();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    return old;
}

void Working_Cursor_End(int OldCursor) {
    // Qt keeps override cursors on a stack, so one restore takes off the wait cursor this bracket
    // added. Without the test there might be nothing to take off.
    if (qApp && QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        // A cursor that changed meanwhile is put back to the one this bracket found.
        if (const QCursor* c = QApplication::overrideCursor(); c && c->shape() != OldCursor)
            QApplication::changeOverrideCursor(QCursor(static_cast<Qt::CursorShape>(OldCursor)));
    }
    MirezaDatas().AppWorking = false;
}

bool WindowExists(quint64 Window) { return Window != 0 && plat::InstanceChannel::Exists(Window); }

namespace {
// Raised before use, so the first post gets 1 and the numbers differ within a run.
uint64_t& postSequence() {
    static uint64_t seq = 0;
    return seq;
}
// Counts the waits now open in nested calls of Post_Msg; the busy flag may fall only when the
// outermost one ends.
int& openWaits() {
    static int n = 0;
    return n;
}
}  // namespace

// Sends Msg and waits for the answer while events keep running. True means that an answer came,
// and only then is Answer written; it may be null. False covers a missing channel, a failed post,
// a target that has gone and a user who gave up.
bool Post_Msg(quint64 TargetWindow, uint32_t Msg, int64_t WParam, int64_t* Answer) {
    auto& d = MirezaDatas();
    bool answered = false;
    ReportErrors("Mireza_Utils", "Post_Msg", d.MainForm, [&] {
        plat::InstanceChannel* channel = d.AppChannel;
        if (!channel) return;
        const uint64_t seq = ++postSequence();
        int64_t answer = 0;
        // Only the answer that echoes this post's number ends this wait, so waits can nest.
        const QMetaObject::Connection conn = QObject::connect(
            channel, &plat::InstanceChannel::Received, channel,
            [&answered, &answer, seq](quint32 msg, qint64 wParam, qint64, quint64 answerSeq) {
                if (msg == WM_APP_ANSWER && answerSeq == seq) {
                    answered = true;
                    answer = wParam;
                }
            });
        // Cleans up on every way out, the early return and exceptions included. The disconnect is
        // essential: the connected function holds references to locals of this call, which would
        // dangle if a later message reached it.
        struct Guard {
            QMetaObject::Connection conn;
            ~Guard() {
                QObject::disconnect(conn);
                if (--openWaits() == 0) MirezaDatas().WMUserProcessing = false;
            }
        } guard{conn};
        ++openWaits();
        d.WMUserProcessing = true;
        // The connection already exists at this point, so a quick answer is not missed. The
        // channel's own handle goes along to tell the target where to send the answer.
        if (!channel->Post(TargetWindow, Msg, WParam, static_cast<int64_t>(channel->Handle()), seq)) return;
        QElapsedTimer sinceAsk, sinceCheck;
        sinceAsk.start();
        sinceCheck.start();
        // Sleeps until an event comes (the answer, or anything the user does); the tick wakes the
        // wait for the checks below even when nothing happens.
        QTimer tick;
        tick.start(20);
        while (!answered) {
            // User actions can run inside this call and start another Post_Msg. WMUserProcessing
            // is set meanwhile, so code that asks IsAppWorking first is held off.
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (answered) break;
            QCoreApplication::sendPostedEvents();
            // Looks at most about every 100 ms whether the target still lives, since a closed
            // instance would leave the wait without an end.
            if (sinceCheck.elapsed() >= 100) {
                if (!WindowExists(TargetWindow)) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents);  // an answer sent just before the end
                    break;
                }
                sinceCheck.restart();
            }
            // Time spent in the question does not count towards the next one, because the timer
            // restarts after it. An answer that arrives while the question is open still counts,
            // as answered is read after the loop.
            if (sinceAsk.elapsed() >= plat::Tuned().PostMsgAskAfterMs) {
                const int r = MessageDlgCenterPos(
                    QStringLiteral("他のミレザエディタからの応答がありません。\r\n\r\n応答を待つのをやめますか？"),
                    mtConfirmation, mbYesNo, mbNo, d.MainForm);
                if (r == mrYes) break;
                sinceAsk.restart();
            }
        }
        if (answered && Answer) *Answer = answer;
    });
    return answered;
}

void DelayMainWindowClosing() {
    const auto& d = MirezaDatas();
    if (d.MainWindowClosingDelay) Delay(d.MainWindowClosingDelayTime);
}

void DelayTextWindowClosing() {
    const auto& d = MirezaDatas();
    if (d.TextWindowClosingDelay) Delay(d.TextWindowClosingDelayTime);
}

// Puts the fields that describe the current part back to their starting values, so that nothing
// from the previous part carries over. The character count starts from the general setting
// AlwaysUseStrMassLength and is marked as not defined for this part.
void Initialize_CurrentPartInfo() {
    auto& d = MirezaDatas();
    d.CurrentPartOriginalFileName.clear();
    d.CurrentPartUseFileName.clear();
    d.CurrentChildWorkFileCharCodeType = 0;
    d.CurrentChildEncodeUTF8 = false;
    d.CurrentPartIsInvalidLineEndCode = false;
    d.CurrentPartCtrlCodeSet = 3;
    d.CurrentPartOffSet = 0;
    d.CurrentPartReadSize = -1;
    d.CurrentPartWF_CharNum = d.AlwaysUseStrMassLength;
    d.CurrentPartWF_CharNumDefine = false;
}

// Forces a character code for the work file after putting the four present settings aside. There
// is one place to keep them: a second call before the restore would overwrite the user's settings
// with the forced ones.
void SaveTempWorkFileCharCodeInfo(uint8_t CodeType, bool EncodeUTF8) {
    auto& d = MirezaDatas();
    d.TempAlwaysUseWorkFileCharCodeType = d.AlwaysUseWorkFileCharCodeType;
    d.TempWorkFileCharCodeType_Priority = d.WorkFileCharCodeType_Priority;
    d.TempAlwaysUseWorkFileEncodeUTF8 = d.AlwaysUseWorkFileEncodeUTF8;
    d.TempWorkFileEncodeUTF8_Priority = d.WorkFileEncodeUTF8_Priority;
    d.AlwaysUseWorkFileCharCodeType = CodeType;
    d.WorkFileCharCodeType_Priority = true;
    d.AlwaysUseWorkFileEncodeUTF8 = EncodeUTF8;
    d.WorkFileEncodeUTF8_Priority = true;
}

// Valid only after SaveTempWorkFileCharCodeInfo, since it copies back whatever the four Temp
// fields hold.
void RestoreTempWorkFileCharCodeInfo() {
    auto& d = MirezaDatas();
    d.AlwaysUseWorkFileCharCodeType = d.TempAlwaysUseWorkFileCharCodeType;
    d.WorkFileCharCodeType_Priority = d.TempWorkFileCharCodeType_Priority;
    d.AlwaysUseWorkFileEncodeUTF8 = d.TempAlwaysUseWorkFileEncodeUTF8;
    d.WorkFileEncodeUTF8_Priority = d.TempWorkFileEncodeUTF8_Priority;
}

// The keys held choose how many parts to open: none gives 1, Ctrl 10 and Ctrl with Shift 500. A
// mouse button still down outweighs the keys and gives 1.
int32_t GetOpenFilePartNumFrom(Qt::KeyboardModifiers Shift, Qt::MouseButtons Buttons) {
    if (Buttons != Qt::NoButton) return 1;
    const Qt::KeyboardModifiers keys = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (keys != Shift) return 1;  // another modifier in the set makes no match
    switch (keys.toInt()) {
    case Qt::ShiftModifier: return 2;
    case Qt::ControlModifier: return 10;
    case Qt::AltModifier: return 100;
    case Qt::ShiftModifier | Qt::ControlModifier: return 500;
    case Qt::AltModifier | Qt::ControlModifier: return 1000;
    case Qt::ShiftModifier | Qt::AltModifier: return 5000;
    case Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier: return 10000;
    default: return 1;
    }
}

// ---- Output file names

void GetOtherFileName(const QString& FileName, const TOtherFileName_Infos& Info, QString& Result) {
    // Without a "/" the search gives -1 and start becomes 0, so dir is empty and the whole text is
    // the name.
    const qsizetype start = FileName.lastIndexOf(u'/') + 1;
    QString dir = FileName.left(start);
    const QString fileName = FileName.mid(start);
    // The last dot divides name and extension: "a.tar.gz" gives "a.tar" and ".gz". It is searched
    // after the folder is cut off, so a dot in a folder name does no harm.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    QString name = dot < 0 ? fileName : fileName.left(dot);
    const QString ext = dot < 0 ? QString() : fileName.mid(dot);
    const TOtherFileName_Options opt = Info.OtherFileName_Option;
    // Replacing the name comes first, as the following steps add to it. "report.txt" with a
    // forward text "x_" and a number "01" becomes "x_report01.txt".
    if (opt.Contains(ofnoFileName)) name = Info.OtherFileName_FileName;
    if (opt.Contains(ofnoForward)) name = Info.OtherFileName_ForwardStr + name;
    if (opt.Contains(ofnoBackward)) name += Info.OtherFileName_BackwardStr;
    if (opt.Contains(ofnoAlphabet)) name += Info.OtherFileName_AlphabetStr;
    if (opt.Contains(ofnoNumber)) name += Info.OtherFileName_NumberStr;
    // ExtStr is expected without its dot, which is added here; the old extension already contains
    // one.
    name += opt.Contains(ofnoExt) ? QStringLiteral(".") + Info.OtherFileName_ExtStr : ext;
    if (opt.Contains(ofnoDir)) {
        dir = Info.OtherFileName_Dir;
        while (dir.endsWith(u'/')) dir.chop(1);
        dir += u'/';
    }
    Result = dir + name;
}

// The file name, alphabet and number texts stay as they are. They have no effect until their
// options are set again, because the option set is emptied.
void Reset_OtherFileName_Info(TOtherFileName_Infos& Info) {
    Info.OtherFileName_Dir.clear();
    Info.OtherFileName_ForwardStr.clear();
    Info.OtherFileName_BackwardStr.clear();
    Info.OtherFileName_ExtStr.clear();
    Info.OtherFileName_Option = TOtherFileName_Options();
}

// ---- Save-time checks and settings files the user picks

uint8_t CheckSaveFileExt(const QString& FileName, const QString& OldExt, QWidget* Owner) {
    // Answers with a code: 0 cancelled, 1 save under this name, 2 take the new extension, 3 keep
    // the old one, 4 do not overwrite. The extension is checked first and its question returns at
    // once, so a single call asks one question at most. Case differences and a name without an
    // extension raise no question.
    const QString ext = ExtractFileNameExt(FileName, true);
    if (!ext.isEmpty() && ext.compare(OldExt, Qt::CaseInsensitive) != 0) {
        const int r = MessageDlgCenterPos(QStringLiteral("今までの拡張子 ") + OldExt +
                                              QStringLiteral("\r\nとは異なる拡張子です。\r\n\r\n新しい拡張子 ") + ext +
                                              QStringLiteral("\r\nに変更しますか？"),
                                          mtConfirmation, mbYesNoCancel, mbYes, Owner);
        // The user's answer stands: the caller shows its dialog again, and the next pass checks the
        // name that is then really used, overwrite question included.
        if (r == mrYes) return 2;
        if (r == mrNo) return 3;
        return 0;
    }
    if (QFileInfo::exists(FileName)) {
        DoMessageBeep(plat::MB_ICONASTERISK);
        const int r = MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) +
                                              QStringLiteral("は既に存在します。\r\n\r\n置き換えますか？"),
                                          mtConfirmation, mbYesNo, mbYes, Owner);
        if (r == mrYes) return 1;
        if (r == mrNo) return 4;
        return 0;
    }
    return 1;
}

// Repeats the dialog until there is a name to save under or the user cancels, which gives an empty
// result. Ext goes both ways: an extension accepted by the user is left in it for the caller.
// Answers 3 and 4 fall through to another round with Ext unchanged.
QString AskSettingsFileSaveName(QWidget* Owner, const QString& Title, const QString& Dir, QString& Ext,
                                const std::function<QStringList(const QString&)>& Filters) {
    for (;;) {
        QFileDialog dlg(Owner, Title, Dir);
        dlg.setObjectName(QStringLiteral("SaveDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog's own overwrite question is off because CheckSaveFileExt asks it; otherwise
        // the user would be asked twice.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        // Built anew in each round, so a change of Ext shows in the filters and in the proposed
        // name.
        dlg.setNameFilters(Filters(Ext));
        dlg.selectFile(QStringLiteral("*") + Ext);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
        QString chosen = dlg.selectedFiles().first();
        if (!MessageFileExt(chosen, Ext, Owner)) continue;
        const uint8_t answer = CheckSaveFileExt(chosen, Ext, Owner);
        if (answer == 0) return QString();
        if (answer == 1) return chosen;
        if (answer == 2) {
            // suffix() gives what follows the last dot, without the dot: "a.tar.gz" gives "gz" and
            // Ext becomes ".gz".
            const QString suffix = QFileInfo(chosen).suffix();
            Ext = suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
        }
    }
}

// Tells the user itself when the code is wrong, so a caller has only to stop on false.
bool IsUTF16LE_BOM(const QString& FileName, QWidget* Owner) {
    if (GetFileCharCode(FileName) == ccUTF16LE_BOM) return true;
    MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) +
                            QStringLiteral("\r\n\r\nオプションファイルの文字コードがUTF-16LE(BOM)ではありません。\r\n"
                                           "UTF-16LE(BOM)以外のオプションファイルは扱うことができません。\r\n"
                                           "UTF-16LE(BOM)に文字コード変換してから読み込んでください。"),
                        mtInformation, mbOKOnly, mbOK, Owner);
    return false;
}

// ---- File information records

namespace {
// Accepts the folder with or without trailing slashes: "/w/doc/" gives "/w/doc/FileInfo.dat".
QString fileInfoPath(const QString& dir) {
    QString d = dir;
    while (d.endsWith(u'/')) d.chop(1);
    return d + QStringLiteral("/FileInfo.dat");
}
// A float text read as TextToFloat does; Default when it is none.
double floatDef(const QString& text, double def) {
    double v = 0;
    return TextToFloat(text, v) ? v : def;
}
}  // namespace

// A time of exactly midnight is left out, so such a value shows as a date alone. The date is
// always padded but the hour is not: "2024/05/01 9:05:07". SetTimeStr cuts this text by position
// and must change along with it.
QString DateTimeToStr(double Value) {
    const QDateTime t = QDateTimeFromDateTime(Value);
    if (t.time() == QTime(0, 0)) return t.toString(QStringLiteral("yyyy/MM/dd"));
    return t.toString(QStringLiteral("yyyy/MM/dd H:mm:ss"));
}

namespace {
// The values of "FileInfo.dat" into Info; raises on a value the file cannot hold, except for a last
// index out of range when KeepDamaged: that one is taken as 0, as the document's own load takes it.
void readFileInfoValues(TFileInfo& Info, const TM_MemIniFile& ini, bool KeepDamaged = false) {
    const QString data = QStringLiteral("DataInfo"), info = QStringLiteral("FileInfo");
    ini.ReadStringEx(data, QStringLiteral("FileName"), QString(), Info.FileName);
    ini.ReadStringEx(data, QStringLiteral("Version"), ProgramIdentity().VersionText, Info.Version);
    Info.C_Code = TCharacterCodeType(ini.ReadInteger(data, QStringLiteral("CurrentCharCode"), 0));
    Info.WFC_Code = TCharacterCodeType(ini.ReadInteger(data, QStringLiteral("WorkFileCharCode"), 0));
    // The last index of a document, counted from 0 (-1: an empty document): one below that, or one
    // whose count would not fit, is not a number this file can hold.
    const auto count = [&](const QString& Name) {
        const int64_t last = ini.ReadInt64(data, Name, 0);
        // The largest value is refused because adding 1 to it would overflow. A stored 9 gives a
        // count of 10, and -1 gives 0. With KeepDamaged a bad value gives 1, the count for a last
        // index of 0.
        if (last < -1 || last == std::numeric_limits<int64_t>::max()) {
            if (KeepDamaged) return int64_t(1);
            throw EReadError(QStringLiteral("%1 の値 %2 は範囲外です。").arg(Name).arg(last));
        }
        return last + 1;
    };
    Info.LinesCount = count(QStringLiteral("LastLine"));
    Info.ReturnsCount = count(QStringLiteral("LastReturnCharY"));
    Info.CharsCount = count(QStringLiteral("LastCharIndex"));
    Info.BookMarksCount = ini.ReadInteger(data, QStringLiteral("BookMarkCount"), 0);
    const QString edit = ini.ReadString(data, QStringLiteral("EditTime"), QStringLiteral("0"));
    // Stricter than the other times: a text that is no number raises here, while those fall back
    // to a default through floatDef.
    Info.EditTime = 0;
    if (edit != QStringLiteral("0") && !edit.isEmpty()) {
        double v = 0;
        if (!TextToFloat(edit, v))
            throw EConvertError(QStringLiteral("'%1' は有効な浮動小数点値ではありません。").arg(edit));
        Info.EditTime = v;
    }
    ini.ReadStringEx(data, QStringLiteral("IndWorkDirName"), QString(), Info.IndWorkDirName);
    ini.ReadStringEx(data, QStringLiteral("IndWorkDirStr"), QString(), Info.IndWorkDirStr);
    const double now = DateTimeFromQDateTime(QDateTime::currentDateTime());
    // A missing or unreadable value becomes the present moment, not 0.
    Info.LastAccessTime =
        floatDef(ini.ReadString(data, QStringLiteral("LastAccessTime"), FloatToText(now)), now);

    Info.LineEndCodeType = uint8_t(ini.ReadInteger(info, QStringLiteral("LineEndCodeType"), 5));
    Info.LineEndCodeSet = ini.ReadInteger(info, QStringLiteral("LineEndCodeSet"), -1);
    Info.BoolInfo = TBoolFileInfos::FromRaw(uint8_t(ini.ReadInteger(info, QStringLiteral("BoolInfo"), 0)));
    Info.ActiveTimes = ini.ReadInt64(info, QStringLiteral("ActiveTimes"), 0);
    Info.AccessTimes = ini.ReadInt64(info, QStringLiteral("AccessTimes"), 0);
    // Read as 64 bits because the upper half of the unsigned 32-bit range, such as 3000000000,
    // does not fit a signed 32-bit number.
    Info.AccessCounts = uint32_t(ini.ReadInt64(info, QStringLiteral("AccessCounts"), 0));
    Info.OpenTime = floatDef(ini.ReadString(info, QStringLiteral("OpenTime"), QStringLiteral("0")), 0);
    Info.CloseTime = floatDef(ini.ReadString(info, QStringLiteral("CloseTime"), QStringLiteral("0")), 0);
    Info.SaveTime = floatDef(ini.ReadString(info, QStringLiteral("SaveTime"), QStringLiteral("0")), 0);
    Info.EditType = uint8_t(ini.ReadInteger(info, QStringLiteral("EditType"), 0));
    Info.SearchWordCount = ini.ReadInt64(info, QStringLiteral("SearchWordCount"), -1);
    Info.SearchBeginTime = ini.ReadFloat(info, QStringLiteral("SearchBeginTime"), -1.0);
    // A count from another search than the main window's current one is never shown.
    if (MirezaDatas().MainForm) {
        // The stored count survives only if both start times and the count are set and the times
        // are exactly equal. Otherwise count and time are reset together, so that they do not
        // contradict each other. Without a main window the stored pair is kept.
        const double current = MirezaDatas().MainSearchBeginTime;
        if (!(current != -1 && Info.SearchBeginTime != -1 && Info.SearchWordCount != -1 &&
              Info.SearchBeginTime == current)) {
            Info.SearchWordCount = -1;
            Info.SearchBeginTime = -1.0;
        }
    }
}

// A record read from a file: created when, not open in a window, no tab.
void markFromFile(TFileInfo& Info, const QString& Dir) {
    // The time is that of "FileInfo.dat" itself, not of the folder or of the document it
    // describes.
    Info.FileCreateTime = FileDateToDateTime(FileCreateAge(fileInfoPath(Dir)));
    Info.Opened = false;
    Info.OpenIndex = -1;
}
} // namespace

// The result turns true as the last step, so a wrong character code or a failed read leaves it
// false. Info is filled in place and may then hold a part of the new values. DamageTold makes
// out-of-range last indexes acceptable instead of raising.
bool ReadFileInfo(TFileInfo& Info, const QString& Dir, QWidget* Owner, bool DamageTold) {
    bool result = false;
    ReportErrors("Mireza_Utils", "ReadFileInfo", MirezaDatas().MainForm, [&] {
        const QString file = fileInfoPath(Dir);
        TM_MemIniFile ini(file);
        if (!IsUTF16LE_BOM(file, Owner)) return;
        try {
            readFileInfoValues(Info, ini, DamageTold);
        } catch (const std::exception& e) {
            // The file is named with what is wrong in it.
            throw EReadError(file + QStringLiteral("\r\nファイルが壊れています。\r\n") + ExceptionMessage(e));
        }
        result = true;
    });
    return result;
}

// Adds the marks of a record from a file after a successful read; on false they are not set.
bool GetFileInfoFromFile(TFileInfo& Info, const QString& Dir, const QString& Extra, QWidget* Owner) {
    Q_UNUSED(Extra);
    if (!ReadFileInfo(Info, Dir, Owner)) return false;
    markFromFile(Info, Dir);
    return true;
}

// For callers that must not open a message box: the character code is compared directly because
// IsUTF16LE_BOM would show one, and failures come back as text in Problem. As in ReadFileInfo,
// Info can be partly filled on false.
bool GetFileInfoFromFileQuietly(TFileInfo& Info, const QString& Dir, QString& Problem) {
    Problem.clear();
    const QString file = fileInfoPath(Dir);
    try {
        TM_MemIniFile ini(file);
        if (GetFileCharCode(file) != ccUTF16LE_BOM) {
            Problem = QStringLiteral("ファイルの文字コードがUTF-16LE(BOM)ではありません。");
            return false;
        }
        readFileInfoValues(Info, ini);
    } catch (const std::exception& e) {
        Problem = ExceptionMessage(e);
        return false;
    }
    markFromFile(Info, Dir);
    return true;
}

void WriteFileInfo_Bools(const QString& Dir, TBoolFileInfo Which, bool Value) {
    ReportErrors("Mireza_Utils", "WriteFileInfo_Bools", MirezaDatas().MainForm, [&] {
        // Without this test a folder that has gone would be taken for one with no flags set.
        if (!QFileInfo(Dir).isDir()) return;
        TM_MemIniFile ini(fileInfoPath(Dir));
        // The present flags are read first so that the other bits survive. A stored 1 with
        // bfiReadOnly, member 3, included becomes 1 + 8 = 9.
        auto bits = TBoolFileInfos::FromRaw(uint8_t(ini.ReadInteger("FileInfo", "BoolInfo", 0)));
        if (Value) bits.Include(Which);
        else bits.Exclude(Which);
        ini.WriteInteger("FileInfo", "BoolInfo", bits.ToRaw());
        ini.UpdateFile();
    });
}

void GetFileInfoStr(const QString& FileName, QString& S) {
    const TCharacterCodeType code = GetFileCharCode(FileName);
    QString name = QStringLiteral("不明");
    // A code that is not known, or binary content, keeps the word for "unknown" set above.
    if (code != ccNone && code != ccBinary) GetCharCodeName(code, false, name);
    const int64_t size = QFileInfo::exists(FileName) ? FileSize64From(FileName) : 0;
    QString kb;
    // Adding 1023 rounds up to whole KB: 1 and 1024 bytes show as 1, 1025 as 2, and an empty file
    // as 0.
    ThousandFormat(static_cast<long double>((size + 1023) / 1024), kb);
    S = GetMsg_Dir_FileName(FileName) + QStringLiteral("\r\n") + QStringLiteral("　文字コード： ") + name +
        QStringLiteral("\r\n") + QStringLiteral("　　　サイズ： ") + kb + QStringLiteral(" KB\r\n") +
        QStringLiteral("　　更新日時： ") + DateTimeToStr(FileWriteTimeFrom(FileName));
}

void GetAddMsgWhenSave(const QString& FileName, QString& S) {
    const bool showInfo = MirezaDatas().ShowFileInfoWhenSave;
    // The information text already begins with the file name, so the head is left empty when that
    // text is shown; otherwise the name would appear twice.
    const QString head = showInfo ? QString() : GetMsg_Dir_FileName(FileName) + QStringLiteral("\r\n");
    if (QFileInfo::exists(FileName)) {
        QString info;
        if (showInfo) GetFileInfoStr(FileName, info);
        S = head + QStringLiteral("同名の外部ファイルが存在します。\r\n") +
            (showInfo ? info + QStringLiteral("\r\n\r\n") : QString()) + QStringLiteral("上書き保存しますか？");
    } else {
        S = head + QStringLiteral("同名の外部ファイルは存在しません。\r\n保存しますか？");
    }
}

void SetTimeStr(QString& S, uint8_t DateType, uint8_t TimeType) {
    // Texts this short cannot hold a date and are left unchanged.
    if (S.size() <= 3) return;
    // Cuts the form made by DateTimeToStr: ten characters of date, a space, then the time. From
    // "2024/05/01 9:05:07", DateType 1 leaves "05/01" and 2 leaves "01"; TimeType 1 leaves "9:05"
    // and 2 leaves "9". Chopping from the end works for one-digit and two-digit hours alike.
    QString date = S.left(10);
    QString time = S.mid(11);
    if (DateType == 1) date = date.mid(5, 5);
    else if (DateType == 2) date = date.mid(8, 2);
    else if (DateType == 3) date.clear();
    if (TimeType == 1) time.chop(3);
    else if (TimeType == 2) time.chop(6);
    else if (TimeType == 3) time.clear();
    // DateType 2 shows the day alone and drops the time whatever TimeType says.
    if (DateType == 2) S = date;
    else S = date.isEmpty() ? time : date + u' ' + time;
}

// ---- Picking and confirming work folders

namespace {
// The one place that holds the dialogs; it starts as null, and its users test for that. The
// pointer is only borrowed: it is not deleted here, so the object must outlive its registration.
IWorkDirDialogs*& workDirDialogs() {
    static IWorkDirDialogs* dialogs = nullptr;
    return dialogs;
}
}  // namespace

// Gives back the former dialogs so that a caller can put them back later.
IWorkDirDialogs* SetWorkDirDialogs(IWorkDirDialogs* Dialogs) {
    IWorkDirDialogs* old = workDirDialogs();
    workDirDialogs() = Dialogs;
    return old;
}

void GetWorkDir(QWidget* Owner, bool ForFileSearchList, const QString& Title, const QString& InitialDir,
                const QString& CurrentDir, const QString& DirKey, QString& Dir) {
    // Emptied first, so that an empty Dir afterwards means no folder was chosen. InitialDir and
    // CurrentDir must therefore not be the same object as Dir, or they would be empty before being
    // read.
    Dir.clear();
    ReportErrors("Mireza_Utils", "GetWorkDir", Owner, [&] {
        IWorkDirDialogs* dialogs = workDirDialogs();
        if (!dialogs) return;
        const QString chosen =
            dialogs->PickWorkDir(TWorkDirRequest{Owner, ForFileSearchList, Title, InitialDir, CurrentDir, DirKey});
        // Draws the owner at once, before the caller goes on with possibly long work on the chosen
        // folder.
        if (Owner) Owner->repaint();
        Dir = chosen;
    });
}

void GetCommonWorkDir(QWidget* Owner, const QString& CurrentDir, QString& Dir) {
    GetWorkDir(Owner, false, QStringLiteral("共用ワークフォルダ"), MirezaDatas().InitialCommonWorkDir, CurrentDir,
               QStringLiteral("CommonWorkDirs"), Dir);
}

void GetFSLDir(QWidget* Owner, const QString& CurrentDir, QString& Dir) {
    Q_UNUSED(CurrentDir);
    const auto& d = MirezaDatas();
    GetWorkDir(Owner, true, QStringLiteral("ファイル検索リストフォルダ"), d.InitialFSLDir, d.CurrentFSLDir,
               QStringLiteral("FSLDirs"), Dir);
}

// Splits Text into folders and passes them on when there is at least one; otherwise the user is
// told that it contains none. An empty Text passes without a word.
void ConfirmIndWorkDirName(const QString& Text, QWidget* Owner) {
    if (Text.isEmpty()) return;
    ReportErrors("Mireza_Utils", "ConfirmIndWorkDirName", Owner, [&] {
        QStringList folders;
        QString listFile;
        DivideFolderNames(Text, folders, true, listFile);
        if (!folders.isEmpty()) {
            ConfirmIndWorkDir_Plural(Text, folders, Owner);
            return;
        }
        DoMessageBeep(plat::MB_ICONASTERISK);
        MessageDlgCenterPos(Text + QStringLiteral("\r\nこれはフォルダを一つも含んでいません。"), mtInformation, mbOKOnly,
                            mbOK, Owner);
    });
}

void ConfirmIndWorkDir_Plural(const QString& Text, const QStringList& Folders, QWidget* Owner) {
    ReportErrors("Mireza_Utils", "ConfirmIndWorkDir_Plural", Owner, [&] {
        // Without registered dialogs nothing is shown, and the caller gets no sign of it.
        if (IWorkDirDialogs* dialogs = workDirDialogs()) dialogs->ConfirmWorkDirs(Text, Folders, Owner);
    });
}

// ---- Time columns

int32_t GetTimeColumnIndex(const QTreeView* ListView, int32_t N) {
    const TListColumnKinds* kinds = ListColumnKindsOf(ListView);
    if (!kinds) return -1;
    int32_t seen = 0;
    // Takes the smaller of the two counts so that i is valid for the list and for the kinds alike.
    const int count = std::min<int>(ListColumnCount(ListView), int(kinds->ColumnTypes.size()));
    // N counts time columns from 0. The counter moves only on time columns, because the second
    // half of the condition is not evaluated for others: for the kinds text, time, text, time and
    // N = 1 the result is 3.
    for (int i = 0; i < count; ++i)
        if (kinds->ColumnTypes[i] == siTime && seen++ == N) return i;
    return -1;
}

// The unformatted values sit in a column named like the visible one with "A" added: for "Saved" it
// looks for "SavedA". A negative From starts at 0. Not found gives 0, not -1, so 0 does not prove
// that the column exists.
int32_t GetTimeColumnIndexFrom(const QTreeView* ListView, const QString& Caption, int32_t From) {
    const QString raw = Caption + u'A';
    for (int i = std::max(From, 0); i < ListColumnCount(ListView); ++i)
        if (ListColumnCaption(ListView, i) == raw) return i;
    return 0;
}

// Rewrites one visible time column from its raw partner. N picks the column among the time
// columns, while Pos picks the entry in DateTypes and TimeTypes; an unsuitable value of either
// ends the call with the list unchanged.
void SetTimeColumn(QTreeView* ListView, int32_t N, int32_t Pos, const TColumnInfoArray& Columns,
                   const std::vector<uint8_t>& DateTypes, const std::vector<uint8_t>& TimeTypes) {
    const int32_t v = GetTimeColumnIndex(ListView, N);
    if (v < 0 || Pos < 0 || size_t(Pos) >= DateTypes.size() || size_t(Pos) >= TimeTypes.size()) return;
    const QString raw = ListColumnCaption(ListView, v) + u'A';
    int32_t r = -1;
    // The position in Columns is used below as the model's column number, so both must have the
    // same order.
    for (size_t i = 0; i < Columns.size(); ++i)
        if (Columns[i].Caption == raw) {
            r = int32_t(i);
            break;
        }
    if (r < 0) return;
    QAbstractItemModel* model = ListView->model();
    const int rows = model->rowCount();
    for (int i = 0; i < rows; ++i) {
        const QString t = model->data(model->index(i, r), Qt::DisplayRole).toString();
        QString text;
        double value = 0;
        // "0", an empty text and a text that is no number all leave text empty, which clears the
        // cell instead of keeping an old time there.
        if (t != QStringLiteral("0") && !t.isEmpty() && TextToFloat(t, value)) {
            text = DateTimeToStr(value);
            SetTimeStr(text, DateTypes[size_t(Pos)], TimeTypes[size_t(Pos)]);
        }
        model->setData(model->index(i, v), text, Qt::DisplayRole);
    }
}

// With CheckBusy a busy program tells the user and the row stays. The inner call takes one
// argument and so reaches the other overload, not this one.
void ListView_Up(TM_ListView* ListView, bool CheckBusy) {
    if (CheckBusy && IsAppWorking()) return;
    ReportErrors("Mireza_Utils", "ListView_Up", ListView, [&] { ListView_Up(ListView); });
}

void ListView_Down(TM_ListView* ListView, bool CheckBusy) {
    if (CheckBusy && IsAppWorking()) return;
    ReportErrors("Mireza_Utils", "ListView_Down", ListView, [&] { ListView_Down(ListView); });
}

// S keeps its former text for a Type outside 1 to 3, so callers should set it beforehand.
void GetFile_Selection(uint8_t Type, QString& S) {
    switch (Type) {
    case 1: S = QStringLiteral("アクティブファイル"); break;
    case 2: S = QStringLiteral("ファイル検索リスト"); break;
    case 3: S = QStringLiteral("今見ているファイル"); break;
    default: break;
    }
}
