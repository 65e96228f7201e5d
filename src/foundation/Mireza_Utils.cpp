#include "Mireza_Utils.h"

#include "M_Msgs.h"
#include "Mireza_Datas.h"
#include "Mireza_Regis.h"
#include "InstanceChannel.h"
#include "Places.h"
#include "Tuning.h"
#include "Exceptions.h"
#include "Launcher.h"
#include "ProgramIdentity.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QThread>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QWidget>
#include <QUrl>

QString ExceptionMessage(const std::exception& e) {
    if (auto* own = dynamic_cast<const Exception*>(&e)) return own->Message;
    return QString::fromUtf8(e.what());
}

QString ErrorReportText(const QString& Unit, const QString& Routine, const std::exception& e) {
    return Unit + QStringLiteral(" -> ") + Routine + QStringLiteral("\r\n") + ExceptionMessage(e);
}

int Message_Error(const QString& Text, QWidget* Owner) {
    QString head = QString::number(MirezaDatas().AppNumber) + QStringLiteral("  ") + ProgramIdentity().InternalName +
                   QStringLiteral(".exe");
    return MessageDlgCenterPos(head + QStringLiteral("\r\n") + Text, mtError, mbOKOnly, mbOK, Owner);
}

int Message_Error_Editor(const QString& Text, QWidget* Owner) {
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
    QStringList lines;
    QString line;
    const qsizetype n = Bytes.size() / 2;
    const auto* p = reinterpret_cast<const uchar*>(Bytes.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
            if (c == u'\r' && i + 1 < n && p[2 * i + 2] == '\n' && p[2 * i + 3] == 0) ++i;
        } else {
            line += QChar(c);
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

QByteArray HistoryBytesFromLines(const QStringList& Lines) {
    QByteArray out;
    for (const QString& line : Lines)
        for (QChar c : line + QStringLiteral("\r\n")) {
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
    return out;
}

void SaveTextComboBox(QComboBox* ComboBox, const QString& FileName) {
    QStringList lines;
    if (ComboBox)
        for (int i = 0; i < ComboBox->count(); ++i) lines << ComboBox->itemText(i);
    const QByteArray bytes = HistoryBytesFromLines(lines);
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EFileError(QStringLiteral("ファイル %1 を作成できません。").arg(FileName), 0);
}

void LoadTextComboBox(QComboBox* ComboBox, const QString& FileName) {
    QByteArray bytes;
    QFile f(FileName);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            throw EFileError(QStringLiteral("ファイル %1 を開けません。").arg(FileName), 0);
        bytes = f.readAll();
    }
    if (!ComboBox) return;
    ComboBox->clear();
    ComboBox->addItems(HistoryLinesFromBytes(bytes));
    if (ComboBox->count() > 0) ComboBox->setCurrentIndex(0);
}

void ClearTextComboBox(QComboBox* ComboBox, const QString& FileName) {
    if (ComboBox) ComboBox->clear();
    QFile::remove(FileName);
}

namespace {
int indexOfEntry(const QComboBox* box, const QString& text, bool caseSensitive) {
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).compare(text, cs) == 0) return i;
    return -1;
}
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

void SetTopItem_ComboBox(QComboBox* ComboBox, const QString& Text, bool CaseSensitive) {
    if (!ComboBox) return;
    if (ComboBox->isEditable()) ComboBox->setEditText(Text);
    moveToTop(ComboBox, indexOfEntry(ComboBox, Text, CaseSensitive), Text);
    ComboBox->setCurrentIndex(0);
}

void AddList_ComboBox(const QString& Text, QComboBox* ComboBox, bool AllowEmpty, bool CaseSensitive) {
    if (!ComboBox || (!AllowEmpty && Text.isEmpty())) return;
    moveToTop(ComboBox, indexOfEntry(ComboBox, Text, CaseSensitive), Text);
    if (ComboBox->count() > 0) ComboBox->setCurrentIndex(0);
}

void ChangeFontSizeComboBox(QComboBox* ComboBox, const QString& FontName) {
    if (!ComboBox) return;
    QString text = ComboBox->currentText();
    if (text.isEmpty()) text = QStringLiteral("10");
    bool ok = false;
    const int current = text.trimmed().toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' は有効な整数値ではありません。").arg(text));
    auto same = [&](const char* name) { return FontName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    std::vector<int> sizes;
    int pick = 0;
    if (same("FixedSys") || same("System")) {
        sizes = {13};
        pick = 13;
    } else if (same("Terminal")) {
        sizes = {6, 10, 14, 17, 20};
        pick = 20;
        for (int s : {6, 10, 14, 17, 20})
            if (s >= current) {
                pick = s;
                break;
            }
    } else {
        for (int s = 5; s <= 30; ++s) sizes.push_back(s);
        sizes.insert(sizes.end(), {32, 36, 48, 72});
        pick = 72;
        for (int s : sizes)
            if (s >= current) {
                pick = s;
                break;
            }
    }
    ComboBox->clear();
    for (int s : sizes) ComboBox->addItem(QString::number(s));
    ComboBox->setCurrentIndex(ComboBox->findText(QString::number(pick)));
}

void CheckIntText(QWidget* Control, const QString& Caption, const QString& Text) {
    bool ok = false;
    const qlonglong v = Text.trimmed().toLongLong(&ok);
    if (ok && v >= 0 && v <= INT32_MAX) return;
    if (Control) Control->setFocus();
    InfoMsg(Caption + QStringLiteral("： ") + Text + QStringLiteral("\r\n\r\n0 以上の整数を指定してください。"), Control);
}

// ---- The application data folder

namespace {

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
    if (d.AppDataDir.isEmpty() && reg &&
        reg->OpenKey(MirezaRegis().DataPath + QStringLiteral("InitialWorkDir"), false) && reg->ValueExists("4"))
        d.AppDataDir = reg->ReadString("4");
    if (d.AppDataDir.isEmpty()) GetInitAppDataDir(d.AppDataDir);
    while (d.AppDataDir.size() > 1 && d.AppDataDir.endsWith(u'/')) d.AppDataDir.chop(1);
    plat::MakePrivateDir(d.AppDataDir);
    SetAppDataDiries();
}

}  // namespace

void GetAppDataDir(QString& Dir) {
    chooseAppDataDir();
    Dir = MirezaDatas().AppDataDir;
}

QString GetAppDataDir() {
    QString dir;
    GetAppDataDir(dir);
    return dir;
}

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

void SetAppDataDiries() {
    auto& d = MirezaDatas();
    const QString base = d.AppDataDir;
    if (const quint64 handle = applicationHandle()) d.AppInstanceDir = base + u'/' + QString::number(handle);
    d.AppInitDir = base + QStringLiteral("/Init");
    d.AppOptionDir = base + QStringLiteral("/Option");
    d.AppOptionDir2 = d.AppOptionDir;
    d.AppComboBoxDir = base + QStringLiteral("/ComboBox");
    d.AppSearchWordDir = base + QStringLiteral("/SearchWord");
    for (const QString& dir : {d.AppInitDir, d.AppOptionDir, d.AppComboBoxDir, d.AppSearchWordDir})
        plat::MakePrivateDir(dir);
    CopyAppData();
}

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
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) return;
    // The copy carries the shipped file's time, so that a later shipped version is newer than it.
    QFile done(target);
    if (done.open(QIODevice::ReadWrite))
        done.setFileTime(src.lastModified(), QFileDevice::FileModificationTime);
}

void CopyAppData() {
    for (const char* f : kInitFiles) Init_Copy(QStringLiteral("/Init/"), QString::fromLatin1(f));
    for (const char* f : kOptionFiles) Init_Copy(QStringLiteral("/Option/"), QString::fromLatin1(f));
}

void GetComboBoxListDir(QString& Dir) { Dir = GetAppDataDir() + QStringLiteral("/ComboBox/"); }

QString GetComboBoxListDir() {
    QString dir;
    GetComboBoxListDir(dir);
    return dir;
}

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
    if (!ok) value = -1;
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

void ReadReg_Dialog(const QString& Name, QString& Dir, QString& Ext, QString& Filter, int32_t& FilterIndex) {
    if (!openDialogKey(Name)) return;
    StringNameRead(QStringLiteral("InitialDir"), QString(), Dir);
    StringNameRead(QStringLiteral("InitialExt"), QString(), Ext);
    StringNameRead(QStringLiteral("InitialFilter"), QString(), Filter);
    FilterIndex = IntegerRead(QStringLiteral("InitialFilterIndex"), 1);
}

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

int32_t IndexOfFilter(const QString& Filter, const QString& Description) {
    if (Description.isEmpty()) return 0;
    const qsizetype pos = Filter.indexOf(Description);
    if (pos < 0) return 0;
    return static_cast<int32_t>(QStringView(Filter).left(pos).count(u'|') / 2 + 1);
}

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

void GetExtFromFilter(const QString& Description, QString& Ext) {
    Ext.clear();
    const qsizetype open = Description.indexOf(u'(');
    if (open < 0) return;
    const qsizetype dot = Description.indexOf(u'.', open);
    if (dot < 0) return;
    const qsizetype close = Description.indexOf(u')', dot);
    Ext = Description.mid(dot, close < 0 ? -1 : close - dot);
}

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
    endEntry();
}

QStringList ReadFileExtsLines(const QString& FileName) {
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("ファイル %1 を開けません。").arg(FileName), 0);
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xFF\xFE")) bytes.remove(0, 2);
    QStringList lines;
    QString line;
    const qsizetype n = bytes.size() / 2;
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

bool IsAppWorking() {
    const auto& d = MirezaDatas();
    if (d.SearchDialogReturning) return false;
    const bool busy = d.AppWorking || d.WMUserProcessing;
    if (busy) MessageDlgCenterPos(AppWorkingNotice(d.AppNumber), mtInformation, mbOKOnly, mbOK, d.MainForm);
    return busy;
}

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
uint64_t& postSequence() {
    static uint64_t seq = 0;
    return seq;
}
int& openWaits() {
    static int n = 0;
    return n;
}
}  // namespace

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
        struct Guard {
            QMetaObject::Connection conn;
            ~Guard() {
                QObject::disconnect(conn);
                if (--openWaits() == 0) MirezaDatas().WMUserProcessing = false;
            }
        } guard{conn};
        ++openWaits();
        d.WMUserProcessing = true;
        if (!channel->Post(TargetWindow, Msg, WParam, static_cast<int64_t>(channel->Handle()), seq)) return;
        QElapsedTimer sinceAsk, sinceCheck;
        sinceAsk.start();
        sinceCheck.start();
        while (!answered) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (answered) break;
            QCoreApplication::sendPostedEvents();
            QThread::msleep(2);
            if (sinceCheck.elapsed() >= 100) {
                if (!WindowExists(TargetWindow)) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents);  // an answer sent just before the end
                    break;
                }
                sinceCheck.restart();
            }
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

void DelayEvents(int Ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < Ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, Ms - int(t.elapsed()));
        QThread::msleep(1);
    }
}

void DelayMainWindowClosing() {
    const auto& d = MirezaDatas();
    if (d.MainWindowClosingDelay) DelayEvents(d.MainWindowClosingDelayTime);
}

void DelayTextWindowClosing() {
    const auto& d = MirezaDatas();
    if (d.TextWindowClosingDelay) DelayEvents(d.TextWindowClosingDelayTime);
}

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

void RestoreTempWorkFileCharCodeInfo() {
    auto& d = MirezaDatas();
    d.AlwaysUseWorkFileCharCodeType = d.TempAlwaysUseWorkFileCharCodeType;
    d.WorkFileCharCodeType_Priority = d.TempWorkFileCharCodeType_Priority;
    d.AlwaysUseWorkFileEncodeUTF8 = d.TempAlwaysUseWorkFileEncodeUTF8;
    d.WorkFileEncodeUTF8_Priority = d.TempWorkFileEncodeUTF8_Priority;
}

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
    const qsizetype start = FileName.lastIndexOf(u'/') + 1;
    QString dir = FileName.left(start);
    const QString fileName = FileName.mid(start);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    QString name = dot < 0 ? fileName : fileName.left(dot);
    const QString ext = dot < 0 ? QString() : fileName.mid(dot);
    const TOtherFileName_Options opt = Info.OtherFileName_Option;
    if (opt.Contains(ofnoFileName)) name = Info.OtherFileName_FileName;
    if (opt.Contains(ofnoForward)) name = Info.OtherFileName_ForwardStr + name;
    if (opt.Contains(ofnoBackward)) name += Info.OtherFileName_BackwardStr;
    if (opt.Contains(ofnoAlphabet)) name += Info.OtherFileName_AlphabetStr;
    if (opt.Contains(ofnoNumber)) name += Info.OtherFileName_NumberStr;
    name += opt.Contains(ofnoExt) ? QStringLiteral(".") + Info.OtherFileName_ExtStr : ext;
    if (opt.Contains(ofnoDir)) {
        dir = Info.OtherFileName_Dir;
        while (dir.endsWith(u'/')) dir.chop(1);
        dir += u'/';
    }
    Result = dir + name;
}

void Reset_OtherFileName_Info(TOtherFileName_Infos& Info) {
    Info.OtherFileName_Dir.clear();
    Info.OtherFileName_ForwardStr.clear();
    Info.OtherFileName_BackwardStr.clear();
    Info.OtherFileName_ExtStr.clear();
    Info.OtherFileName_Option = TOtherFileName_Options();
}
