/*
 * Carries the program's settings and histories between the registry and the shared data objects
 * and forms. SetUsePath fixes the two base paths first, since the key builders append to them;
 * RegisRead_AppStart and RegisWrite_AppQuit then run the single readers and writers as a group.
 * Apart from the bookmark copy and the storing of the search history, the work goes through one
 * shared registry object that stands on one key at a time, so a method opens its key before it
 * touches values and opens it again after a call that moves the object. Settings that are missing
 * or out of range fall back to defaults. The histories are numbered lists in which the highest
 * number is the newest entry, while the windows show the newest as row 1.
 */
#include "Regis_Dlgs.h"

#include <QSet>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <set>

#include "tools/BookMarkF.h"
#include "M_CharCodes.h"
#include "M_ComCtrls.h"
#include "M_DateTimes.h"
#include "M_FileNames.h"
#include "M_Files.h"
#include "M_FileTimes.h"
#include "M_IniFiles.h"
#include "M_Msgs.h"
#include "M_StdUtils.h"
#include "M_Strings.h"
#include "M_WinPoses.h"
#include "M_Searchs.h"
#include "Mireza_Commands.h"
#include "Mireza_Datas.h"
#include "Search_Datas.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Exceptions.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "search/dialogs/SearchDataF.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "settings/Mireza_ToolBtns.h"
#include "tools/RecentFilesF.h"

namespace {

// The value that holds the number of entries in the list keys here: tool bars, folder history,
// recent files and search history. Readers and writers must keep using the same name, or stored
// lists read as empty.
const QString kCount = QStringLiteral("Count");

// One object with one current key is shared by the callers. An OpenKey anywhere, also inside a
// called method, changes where the next read or write lands. The public methods test it for null
// before they use it.
TRegistry* Reg() {
    return AppRegistry();
}
// The trailing backslash lets callers append a sub-key name directly, and the result depends on
// SetUsePath having run.
QString CommonKey(const QString& Name) {
    return MirezaRegis().CommonOptionPath + Name + u'\\';
}
QString ControlsKey(const QString& Name) {
    return MirezaRegis().ControlsPath + Name + u'\\';
}
TCommonOptionForm* Options() {
    return CommonOptionForm();
}
QWidget* MainForm() {
    return MirezaDatas().MainForm;
}

// Deletes the key when it exists and opens it again with creation.
bool ReplaceKey(const QString& Key) {
    // Deleting first drops values that the coming write will not repeat. Without it a list that
    // shrank from five entries to three would keep the values of entries four and five. Sub-keys
    // go as well, so this suits keys that are written whole; keys shared by several writers are
    // opened with OpenKey instead.
    if (Reg()->KeyExists(Key)) Reg()->DeleteKey(Key);
    return Reg()->OpenKey(Key, true);
}

QString TextRead(const QString& Name, const QString& Default = QString()) {
    QString v;
    StringNameRead(Name, Default, v);
    return v;
}

// The work area as four edges.
QRect WorkArea() {
    QRect r;
    GetScreenClientRect(r);
    return r;
}

// Whether a path names a folder with a trailing "/" (the system's file-name comparison: exact).
QString WithSlash(const QString& Dir) {
    QString d;
    GetDirectoryName(Dir, true, d);
    return d;
}

// The command items of Item at every depth, depth-first in menu order.
template <class F> void EachCommandItem(const TMenuItem& Item, F&& f) {
    for (int32_t i = 0; i < Item.Count(); ++i) {
        TMenuItem* sub = Item.Item(i);
        // A parent is passed to f before its children, and an item that is a command and also has
        // children gets both the call and the descent.
        if (IsCommandItem(*sub)) f(*sub);
        if (sub->Count() > 0) EachCommandItem(*sub, f);
    }
}

// Gives the key to the first command item of each menu level whose Tag is Tag.
void SetShortCutByTag(TMenuItem& Level, int32_t Tag, uint16_t Key) {
    // The flag belongs to one level. Each recursive call starts with its own, so the same Tag in
    // two different sub-menus gets the key in both, while a second item with that Tag in the same
    // level is passed over. The descent goes on after a match.
    bool taken = false;
    for (int32_t i = 0; i < Level.Count(); ++i) {
        TMenuItem* item = Level.Item(i);
        if (!taken && IsCommandItem(*item) && item->Tag == Tag) {
            item->ShortCut = Key;
            taken = true;
        }
        if (item->Count() > 0) SetShortCutByTag(*item, Tag, Key);
    }
}

// The index is the position number that is also given to GetShowToolBtnList, so the order of the
// names ties each stored key to its bar.
const QString kToolBarNames[4] = {QStringLiteral("ToolBar_Top"), QStringLiteral("ToolBar_Left"),
                                  QStringLiteral("ToolBar_Right"), QStringLiteral("ToolBar_Bottom")};

// ---- Entry lists of the recent files and the search history

// The name of value Suffix of entry N.
QString EntryValue(int32_t N, const char* Suffix) {
    // Entry 3 with suffix "FileName" gives "3_FileName". The search history reader takes the
    // number back from the part before the first underscore.
    return QString::number(N) + u'_' + QString::fromUtf8(Suffix);
}

// A value text, or false when the value is missing.
bool EntryText(int32_t N, const char* Suffix, QString& Text) {
    const QString name = EntryValue(N, Suffix);
    // A missing value is told apart from an empty one, and Text keeps its old content when false
    // is returned. The recent files depend on this: an entry retired by RegisAdd_RecentFiles has
    // an empty "No" but still exists.
    if (!Reg()->ValueExists(name)) return false;
    Text = Reg()->ReadString(name);
    return true;
}

// A date-time number text as written in the registry ("." decimal point, whatever the machine's locale).
QString DateTimeNumberText(double Value) {
    return FloatToText(Value);
}

// The date-time of a stored number text; the present moment when it is not a number.
double DateTimeOfText(const QString& Text) {
    double v = 0;
    // A text that parses to infinity or to no number is refused too, because the result goes on to
    // be formatted as a date.
    if (TextToFloat(Text, v) && std::isfinite(v)) return v;
    return DateTimeFromQDateTime(QDateTime::currentDateTime());
}

// A date-time text shaped by a pair of display types.
QString TimeText(double Value, uint8_t DateType, uint8_t TimeType) {
    QString s = DateTimeToStr(Value);
    SetTimeStr(s, DateType, TimeType);
    return s;
}

// The sub-items of a row with Count columns filled by logical column through Orders.
template <size_t N> QStringList OrderedRow(const std::array<int32_t, N>& Orders, const QStringList& Logical) {
    // Column 0 is the caption of the row and has no sub-item, hence the loops from 1 and the two
    // shifts by one. Logical column k is Logical[k - 1] and lands at sub[Orders[k] - 1]: with
    // Orders[3] = 5, Logical[2] goes to sub[4]. A position outside the row is skipped and a
    // logical text that is absent becomes an empty cell.
    QStringList sub;
    for (size_t i = 1; i < N; ++i)
        sub << QString();
    for (size_t k = 1; k < N; ++k) {
        const int32_t pos = Orders[k] - 1;
        if (pos >= 0 && pos < sub.size()) sub[pos] = Logical.value(qsizetype(k - 1));
    }
    return sub;
}

// The entries key of the recent files.
QString RecentFilesKey() {
    return ControlsKey(QStringLiteral("RecentFiles")) + QStringLiteral("Files\\");
}
QString SearchDatasKey() {
    return ControlsKey(QStringLiteral("SearchData")) + QStringLiteral("Datas\\");
}
QString SearchTempKey() {
    return ControlsKey(QStringLiteral("SearchData")) + QStringLiteral("Temp\\");
}

// The stored kind mark and word ("<F>" + file or "<T>" + text) split; any mark but "<F>" is a text.
void SplitWord(const QString& Stored, bool& IsFile, QString& Word) {
    // Three characters are cut whatever the mark is, so "<T>abc" gives "abc" and a stored text of
    // three characters or fewer gives an empty word. The writers have to put a mark in front of
    // each word.
    IsFile = Stored.startsWith(QStringLiteral("<F>"));
    Word = Stored.mid(3);
}

} // namespace

// ---------------------------------------------------------------- start and end

void SetUsePath() {
    // DataPath has to be set and end in a backslash before this runs, as the folder names are
    // joined on without a separator. CommonKey and ControlsKey read the results at each call, so
    // keys built earlier would lack their base.
    TMirezaRegis& r = MirezaRegis();
    r.CommonOptionPath = r.DataPath + QStringLiteral("CommonOption\\");
    r.ControlsPath = r.DataPath + QStringLiteral("Controls\\");
}

void RegisRead_AppStart() {
    // Without a registry object or a main form nothing is loaded, and the shared data keep the
    // values they had.
    if (!Reg() || !MainForm()) return;
    RegisRead_UseTempMaxWindow();
    RegisRead_AppWindow();
    RegisRead_CurrentDir();
    RegisRead_ToolBar();
    RegisRead_ShortCut();
    RegisRead_WorkDir();
    RegisRead_MemoFileDir();
    RegisRead_DoDropToViewFile();
    RegisRead_MirezaData();
}

void RegisWrite_AppQuit() {
    // The temporary maximum rectangle and the drop-to-view switch are read at the start but not
    // written here; their own RegisWrite methods store them. A new setting that is read at the
    // start needs a writer in one of the two places.
    if (!Reg() || !MainForm()) return;
    RegisWrite_AppWindow();
    RegisWrite_CurrentDir();
    RegisWrite_ToolBar();
    RegisWrite_ShortCut();
    RegisWrite_WorkDir();
    RegisWrite_MemoFileDir();
    RegisWrite_MirezaData();
}

// ---------------------------------------------------------------- single settings

void RegisRead_CurrentDir() {
    // The key is created when it is absent, so a first run passes through the same lines and takes
    // the initial folders as defaults. Each folder is read just when its current value is empty:
    // one set earlier in the run wins over the stored one, and a second call does not overwrite
    // it.
    if (!Reg() || !Reg()->OpenKey(CommonKey(QStringLiteral("CurrentDir")), true)) return;
    TShellDatas& s = ShellDatas();
    TMirezaDatas& m = MirezaDatas();
    // The common work folder of the options, once taken, stays the one in use.
    if (m.CommonWorkDir.isEmpty())
        SetCommonWorkFileName(TextRead(QStringLiteral("CommWorkDir"), m.InitialCommonWorkDir));
    if (m.CurrentIndWorkDir.isEmpty())
        m.CurrentIndWorkDir = TextRead(QStringLiteral("IndiWorkDir"), m.InitialIndWorkDir);
    if (m.CurrentMemoFileDir.isEmpty())
        m.CurrentMemoFileDir = TextRead(QStringLiteral("MemoFileDir"), m.InitialMemoFileDir);
    if (m.CurrentFSLDir.isEmpty()) {
        // The folder is brought to the form with a trailing slash here, unlike the other three,
        // which are taken as stored.
        GetDirectoryName(TextRead(QStringLiteral("FSLDir"), m.InitialFSLDir), true, m.CurrentFSLDir);
        s.FSLDirIsDocumentDir = false;
    }
}

void RegisWrite_CurrentDir() {
    // The four names have to match those in RegisRead_CurrentDir, and the whole key is replaced,
    // so a value added by other code under this key would be lost at each write.
    if (!Reg() || !ReplaceKey(CommonKey(QStringLiteral("CurrentDir")))) return;
    Reg()->WriteString(QStringLiteral("CommWorkDir"), MirezaDatas().CommonWorkDir);
    Reg()->WriteString(QStringLiteral("IndiWorkDir"), MirezaDatas().CurrentIndWorkDir);
    Reg()->WriteString(QStringLiteral("MemoFileDir"), MirezaDatas().CurrentMemoFileDir);
    Reg()->WriteString(QStringLiteral("FSLDir"), MirezaDatas().CurrentFSLDir);
}

namespace {
// The finish-message switches with their value names, in stored order.
struct TFlagValue {
    const char* Name;
    // The pointer to member lets one table serve both the reading and the writing loop, with
    // s.*Field naming the switch inside the shared data object.
    bool TShellDatas::*Field;
};
// A stored name need not equal its field: "ShowMsg_Finish_Divided" belongs to
// ShowMsg_Finish_SaveDivided. Renaming a string here makes the stored choice unreachable, and the
// switch then reads as true.
const TFlagValue kMirezaFlags[] = {
    {"ShowMsg_Finish_OverWrite", &TShellDatas::ShowMsg_Finish_OverWrite},
    {"ShowMsg_Finish_SaveClone", &TShellDatas::ShowMsg_Finish_SaveClone},
    {"ShowMsg_Finish_SaveAs", &TShellDatas::ShowMsg_Finish_SaveAs},
    {"ShowMsg_Finish_Divided", &TShellDatas::ShowMsg_Finish_SaveDivided},
    {"ShowMsg_Finish_SaveAsLines", &TShellDatas::ShowMsg_Finish_SaveAsLines},
    {"ShowMsg_Finish_SaveSel", &TShellDatas::ShowMsg_Finish_SaveSel},
    {"ShowMsg_Finish_SaveSelMore", &TShellDatas::ShowMsg_Finish_SaveSelMore},
    {"DoShowConfirmWhenClosingForm", &TShellDatas::DoShowConfirmWhenClosingForm},
};
} // namespace

void RegisRead_MirezaData() {
    if (!Reg() || !Reg()->OpenKey(CommonKey(QStringLiteral("MirezaData")), true)) return;
    TShellDatas& s = ShellDatas();
    for (const TFlagValue& f : kMirezaFlags)
        s.*f.Field = BoolRead(QString::fromUtf8(f.Name), true);
    // Only the three kinds of closing exist; another stored number is the default.
    const int32_t type = IntegerRead(QStringLiteral("ConfirmWhenClosingType"), 1);
    // The range is checked on the full integer before it is narrowed. A stored 257 therefore
    // becomes the default 1 because it is out of range, and a stored 256 does not turn into 0.
    s.ConfirmWhenClosingType = type >= 0 && type <= 2 ? uint8_t(type) : 1;
}

void RegisWrite_MirezaData() {
    if (!Reg() || !ReplaceKey(CommonKey(QStringLiteral("MirezaData")))) return;
    const TShellDatas& s = ShellDatas();
    for (const TFlagValue& f : kMirezaFlags)
        Reg()->WriteBool(QString::fromUtf8(f.Name), s.*f.Field);
    Reg()->WriteInteger(QStringLiteral("ConfirmWhenClosingType"), s.ConfirmWhenClosingType);
}

bool RegisRead_ShowOpenDlg() {
    // Opened without creation, so asking leaves no empty key behind. A missing key and a missing
    // value both mean that the dialog is shown.
    if (!Reg() || !Reg()->OpenKey(ControlsKey(QStringLiteral("OpenFile")), false)) return true;
    return BoolRead(QStringLiteral("ShowOpenFileDlg"), true);
}

void RegisRead_UseTempMaxWindow() {
    if (!Reg() || !Reg()->OpenKey(CommonKey(QStringLiteral("UseTempMaxWindow")), true) || !MainForm()) return;
    // The defaults are the edges of the work area. Right and bottom are built as x + width and y +
    // height, because QRect::right() and bottom() lie one less than that.
    const QRect r = WorkArea();
    TShellDatas& s = ShellDatas();
    s.UseTempMaxWindow.Left = IntegerRead(QStringLiteral("UseTempMaxRect_Left"), r.x());
    s.UseTempMaxWindow.Top = IntegerRead(QStringLiteral("UseTempMaxRect_Top"), r.y());
    s.UseTempMaxWindow.Right = IntegerRead(QStringLiteral("UseTempMaxRect_Right"), r.x() + r.width());
    s.UseTempMaxWindow.Bottom = IntegerRead(QStringLiteral("UseTempMaxRect_Bottom"), r.y() + r.height());
    s.DoUseTempMaxWindow = BoolRead(QStringLiteral("DoUseTempMaxRect"), false);
}

void RegisWrite_UseTempMaxWindow_Rect() {
    // The key is opened and not replaced, since the rectangle and the on/off switch share it and
    // are written by two separate methods. Replacing it here would drop DoUseTempMaxRect, and the
    // other way round.
    if (!Reg() || !Reg()->OpenKey(CommonKey(QStringLiteral("UseTempMaxWindow")), true)) return;
    const TEdgeRect& e = ShellDatas().UseTempMaxWindow;
    Reg()->WriteInteger(QStringLiteral("UseTempMaxRect_Left"), e.Left);
    Reg()->WriteInteger(QStringLiteral("UseTempMaxRect_Top"), e.Top);
    Reg()->WriteInteger(QStringLiteral("UseTempMaxRect_Right"), e.Right);
    Reg()->WriteInteger(QStringLiteral("UseTempMaxRect_Bottom"), e.Bottom);
}

void RegisWrite_UseTempMaxWindow_DoUse() {
    if (!Reg() || !Reg()->OpenKey(CommonKey(QStringLiteral("UseTempMaxWindow")), true)) return;
    Reg()->WriteBool(QStringLiteral("DoUseTempMaxRect"), ShellDatas().DoUseTempMaxWindow);
}

// Fits a stored window into the work area R. Left and top are first raised to the area's edges,
// then the size is cut where it runs past the far side, but not below 300 by 200. With an area of
// 1920 by 1040 at 0,0, a stored left of 1800 and width of 800 reach 2600, so the width becomes
// max(120, 300) = 300, while a left of -40 becomes 0.
QRect AppWindowStoredBounds(const QRect& R, int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
    // The sums are made in 64 bits, because a stored left and width may each lie near the 32-bit
    // limit and their sum would overflow there.
    const int64_t rRight = int64_t(R.x()) + R.width(), rBottom = int64_t(R.y()) + R.height();
    int64_t left = std::max<int64_t>(Left, R.x()), top = std::max<int64_t>(Top, R.y());
    int64_t width = Width, height = Height;
    if (left + width > rRight) width = std::max<int64_t>(rRight - left, 300);
    if (top + height > rBottom) height = std::max<int64_t>(rBottom - top, 200);
    // A stored size below the smallest window or beyond the coordinate range is damaged: the limits hold.
    width = std::clamp<int64_t>(width, 1, INT32_MAX / 2);
    height = std::clamp<int64_t>(height, 1, INT32_MAX / 2);
    left = std::min<int64_t>(left, INT32_MAX / 2);
    top = std::min<int64_t>(top, INT32_MAX / 2);
    return QRect(int(left), int(top), int(width), int(height));
}

void RegisRead_AppWindow() {
    if (!Reg()) return;
    TCommonOptionForm* o = Options();
    if (!Reg()->OpenKey(CommonKey(QStringLiteral("AppWindow")), true)) return;
    QWidget* form = MainForm();
    if (!form) return;
    const QRect r = WorkArea();
    const int32_t w = r.width(), h = r.height();
    TShellDatas& s = ShellDatas();
    // A share outside 0 to 100 per cent is damaged: the default holds.
    const int32_t ratio = IntegerRead(QStringLiteral("DSL_SizeRaitio"), 25);
    s.DSL_SizeRatio = ratio >= 0 && ratio <= 100 ? ratio : 25;
    // The ratio above needs no options form, so it is already set when this return is taken. The
    // placing of the window below depends on the form's FAppWindowSize.
    if (!o) return;
    o->RegisRead_AppWindowSize();
    // The numbers 0 to 5 select a way of opening. A larger one leaves the window as it is.
    if (o->FAppWindowSize > 5) return;
    // The defaults centre a window of three quarters of the work area: for 1920 by 1040 at 0,0
    // that is 240,130 with a size of 1440 by 780. Stored bounds and defaults alike pass through
    // AppWindowStoredBounds.
    const auto placeStored = [&] {
        form->setGeometry(AppWindowStoredBounds(r,
                                                IntegerRead(QStringLiteral("AppWindow_Left"), r.x() + w / 8),
                                                IntegerRead(QStringLiteral("AppWindow_Top"), r.y() + h / 8),
                                                IntegerRead(QStringLiteral("AppWindow_Width"), w * 3 / 4),
                                                IntegerRead(QStringLiteral("AppWindow_Height"), h * 3 / 4)));
    };
    const auto maximise = [&] {
        // The bounds are set before the state, so that they serve as the normal bounds when the
        // user restores the window. They lie 10 pixels inside the work area on each side, which
        // makes the restored window visibly smaller than the maximised one.
        form->setGeometry(r.x() + 10, r.y() + 10, w - 20, h - 20);
        form->setWindowState(Qt::WindowMaximized);
    };
    const auto minimise = [&] {
        // The window itself stays in the normal state here. The wish to open minimised is handed
        // on through the shared flag.
        form->setWindowState(Qt::WindowNoState);
        s.MinimizedWhenOpen = true;
    };
    switch (o->FAppWindowSize) {
    case 0: {
        // The numbers are those RegisWrite_AppWindow stores: 0 normal, 1 minimised, 2 maximised.
        // This is the choice that brings back the last state; the cases below impose one of their
        // own and ignore the stored state.
        const uint8_t state = uint8_t(IntegerRead(QStringLiteral("AppWindowState"), 0));
        if (state == 2) {
            maximise();
            break;
        }
        placeStored();
        if (state == 1)
            minimise();
        else
            form->setWindowState(Qt::WindowNoState);
        break;
    }
    case 1:
        maximise();
        break;
    case 2:
        form->setWindowState(Qt::WindowNoState);
        form->setGeometry(r.x(), r.y(), w, h);
        break;
    case 3:
        form->setWindowState(Qt::WindowNoState);
        form->setGeometry(r.x() + w / 8, r.y() + h / 8, w * 3 / 4, h * 3 / 4);
        break;
    // The values 4 and 5 arrive here, as larger ones have returned above. The stored bounds are
    // used, but the stored state is not.
    default:
        placeStored();
        minimise();
        break;
    }
}

void RegisWrite_AppWindow() {
    // Opened rather than replaced, so values under this key that are not written below survive.
    if (!Reg() || !Reg()->OpenKey(CommonKey(QStringLiteral("AppWindow")), true)) return;
    if (QWidget* form = MainForm()) {
        const Qt::WindowStates st = form->windowState();
        // Minimised is tested first. A window that was maximised and then minimised carries both
        // bits and is stored as 1.
        const int32_t state = st & Qt::WindowMinimized ? 1 : st & Qt::WindowMaximized ? 2 : 0;
        // The bounds of the normal state, also while the window is maximised or minimised.
        const QRect g =
            st & (Qt::WindowMinimized | Qt::WindowMaximized) ? form->normalGeometry() : form->geometry();
        Reg()->WriteInteger(QStringLiteral("AppWindowState"), state);
        Reg()->WriteInteger(QStringLiteral("AppWindow_Width"), g.width());
        Reg()->WriteInteger(QStringLiteral("AppWindow_Height"), g.height());
        Reg()->WriteInteger(QStringLiteral("AppWindow_Left"), g.x());
        Reg()->WriteInteger(QStringLiteral("AppWindow_Top"), g.y());
    }
    // Written outside the test for the form, since the ratio comes from the shared data and not
    // from the window.
    Reg()->WriteInteger(QStringLiteral("DSL_SizeRaitio"), ShellDatas().DSL_SizeRatio);
}

void RegisRead_ToolBar_DoShow() {
    // In this key the bar names are value names for on/off switches. The button lists of the same
    // bars live in separate keys of those names directly below the controls path.
    if (!Reg() || !Reg()->OpenKey(ControlsKey(QStringLiteral("ToolBar_DoShow")), true)) return;
    TToolBtnDatas& d = ToolBtnDatas();
    d.ToolBarShow_Top = BoolRead(QStringLiteral("ToolBar_Top"), true);
    d.ToolBarShow_Left = BoolRead(QStringLiteral("ToolBar_Left"), true);
    d.ToolBarShow_Right = BoolRead(QStringLiteral("ToolBar_Right"), true);
    d.ToolBarShow_Bottom = BoolRead(QStringLiteral("ToolBar_Bottom"), true);
    d.ToolBarFlatBtn = BoolRead(QStringLiteral("FlatBtn"), true);
    d.ToolBarWrap_Top = BoolRead(QStringLiteral("WrapToolBar_Top"), true);
}

void RegisWrite_ToolBar_DoShow() {
    if (!Reg() || !ReplaceKey(ControlsKey(QStringLiteral("ToolBar_DoShow")))) return;
    const TToolBtnDatas& d = ToolBtnDatas();
    Reg()->WriteBool(QStringLiteral("ToolBar_Top"), d.ToolBarShow_Top);
    Reg()->WriteBool(QStringLiteral("ToolBar_Left"), d.ToolBarShow_Left);
    Reg()->WriteBool(QStringLiteral("ToolBar_Right"), d.ToolBarShow_Right);
    Reg()->WriteBool(QStringLiteral("ToolBar_Bottom"), d.ToolBarShow_Bottom);
    Reg()->WriteBool(QStringLiteral("FlatBtn"), d.ToolBarFlatBtn);
    Reg()->WriteBool(QStringLiteral("WrapToolBar_Top"), d.ToolBarWrap_Top);
}

// Rebuilds one bar from the numbers 0 to Count - 1. A false result means the list cannot be used
// as it stands: it has been cleared and may be filled in part, up to the number that was missing.
// The caller then has to supply a full set.
bool RegisRead_ToolBarA(const QString& Name, TToolBtnList* List) {
    if (!Reg() || !List) return false;
    List->clear();
    // Without a main form the list stays empty, yet true is returned, so the caller does not go on
    // to the initial buttons.
    if (!MainForm()) return true;
    if (!Reg()->OpenKey(ControlsKey(Name), false)) return false;
    const int32_t n = IntegerRead(kCount, 0);
    if (n <= 0) return false;
    for (int32_t i = 0; i < n; ++i) {
        const QString name = QString::number(i);
        if (!Reg()->ValueExists(name)) return false;
        const int32_t v = IntegerRead(name, -1);
        // A stored -1 stands for an entry without a menu item and comes back as a null pointer.
        // Users of the list must therefore test each pointer.
        if (v == -1)
            List->push_back(nullptr);
        else {
            // ListUp is given the list, the image index to look for and the menu as the place to
            // search. The flag is shared data, so it is cleared before each call to keep the end
            // of one search from carrying over into the next.
            MirezaDatas().ListUpFinish = false;
            ListUp(*List, v, TempMenu());
        }
    }
    return true;
}

void RegisWrite_ToolBarA(const QString& Name, const TToolBtnList* List) {
    // The key is replaced even for an empty list, which leaves it without a Count, and the reader
    // then takes the count as 0. A null list leaves the stored bar untouched.
    if (!Reg() || !List || !ReplaceKey(ControlsKey(Name))) return;
    if (List->empty()) return;
    Reg()->WriteInteger(kCount, int32_t(List->size()));
    for (size_t i = 0; i < List->size(); ++i)
        Reg()->WriteInteger(QString::number(i), (*List)[i] ? (*List)[i]->ImageIndex : -1);
}

void RegisRead_ToolBar() {
    if (!Reg()) return;
    // The switches are read first and apart from the lists, so they hold even when a button list
    // cannot be read.
    RegisRead_ToolBar_DoShow();
    for (int32_t pos = 0; pos < 4; ++pos) {
        // The bars are taken together. The first one whose key is missing or whose list is not
        // whole ends the loop, the bars after it are not read, and SetInitShowToolBtnList takes
        // over.
        if (!Reg()->KeyExists(ControlsKey(kToolBarNames[pos])) ||
            !RegisRead_ToolBarA(kToolBarNames[pos], GetShowToolBtnList(pos))) {
            if (MainForm()) SetInitShowToolBtnList();
            return;
        }
    }
}

void RegisWrite_ToolBar() {
    if (!Reg()) return;
    RegisWrite_ToolBar_DoShow();
    for (int32_t pos = 0; pos < 4; ++pos)
        RegisWrite_ToolBarA(kToolBarNames[pos], GetShowToolBtnList(pos));
}

void ClearMenuShortCut() {
    // The registry holds just the non-zero shortcuts. Setting the rest to 0 beforehand is what
    // makes a shortcut the user removed stay removed after loading.
    EachCommandItem(TempMenu(), [](TMenuItem& item) { item.ShortCut = 0; });
}

void RegisRead_ShortCut() {
    ReportErrors("Regis_Dlgs", "RegisRead_ShortCut", MainForm(), [] {
        if (!Reg() || !Reg()->OpenKey(ControlsKey(QStringLiteral("ShortCut")), false)) return;
        const QStringList names = Reg()->GetValueNames();
        // With no key or no values the menu keeps the shortcuts it has. The clearing below has to
        // come after this test, or such a start would leave the menu without keys.
        if (names.isEmpty()) return;
        ClearMenuShortCut();
        for (const QString& name : names) {
            bool ok = false;
            // Each value name is the Tag of a menu item. An empty name counts as Tag 0; any other
            // text that is not an integer raises an error that ends the loop, so the values after
            // it are not applied.
            const int32_t tag = name.isEmpty() ? 0 : name.toInt(&ok);
            if (!name.isEmpty() && !ok)
                throw EConvertError(QStringLiteral("'%1' は有効な整数値ではありません。").arg(name));
            const uint16_t key = uint16_t(IntegerRead(name, 0));
            TMenuItem& menu = TempMenu();
            for (int32_t i = 0; i < menu.Count(); ++i) {
                // SetShortCutByTag looks at the children of the item it is given and not at the
                // item itself. The top items are therefore checked here first. Each top menu is
                // searched on its own, so one Tag may receive the key in several of them.
                TMenuItem* top = menu.Item(i);
                if (IsCommandItem(*top) && top->Tag == tag) top->ShortCut = key;
                SetShortCutByTag(*top, tag, key);
            }
        }
    });
}

// Writes into whichever key the registry object stands on, so the caller must have opened the
// shortcut key, and nothing inside the walk may open another. Two items with the same Tag write
// the same value, and the later one in menu order stays.
void RegisWrite_ShortCut_ListUp(const TMenuItem& Item) {
    for (int32_t i = 0; i < Item.Count(); ++i) {
        const TMenuItem* sub = Item.Item(i);
        if (IsCommandItem(*sub) && sub->ShortCut != 0)
            Reg()->WriteInteger(QString::number(sub->Tag), sub->ShortCut);
        if (sub->Count() > 0) RegisWrite_ShortCut_ListUp(*sub);
    }
}

void RegisWrite_ShortCut() {
    if (!Reg() || !ReplaceKey(ControlsKey(QStringLiteral("ShortCut")))) return;
    RegisWrite_ShortCut_ListUp(TempMenu());
}

void RegisRead_WorkDir() {
    TCommonOptionForm* o = Options();
    if (!Reg() || !o) return;
    // The list is emptied before the key is tried, so a repeated call does not add to it. If
    // nothing could be read it gets the initial folder, which means it holds at least one entry
    // afterwards.
    o->FWorkDirList.clear();
    if (Reg()->OpenKey(CommonKey(QStringLiteral("WorkDirs")), false)) o->FWorkDirList = ReadNumberedList();
    if (o->FWorkDirList.isEmpty()) o->FWorkDirList << MirezaDatas().InitialIndWorkDir;
}

void RegisWrite_WorkDir() {
    const TCommonOptionForm* o = Options();
    if (!Reg() || !o || !ReplaceKey(CommonKey(QStringLiteral("WorkDirs")))) return;
    WriteNumberedList(o->FWorkDirList);
}

void RegisRead_MemoFileDir() {
    TCommonOptionForm* o = Options();
    if (!Reg() || !o) return;
    // Follows the same rules as the work folders: start empty, read the numbered list from the key
    // just opened, and fall back to one initial folder.
    o->FMemoFileDirList.clear();
    if (Reg()->OpenKey(CommonKey(QStringLiteral("MemoFileDirs")), false))
        o->FMemoFileDirList = ReadNumberedList();
    if (o->FMemoFileDirList.isEmpty()) o->FMemoFileDirList << MirezaDatas().InitialMemoFileDir;
}

void RegisWrite_MemoFileDir() {
    const TCommonOptionForm* o = Options();
    if (!Reg() || !o || !ReplaceKey(CommonKey(QStringLiteral("MemoFileDirs")))) return;
    WriteNumberedList(o->FMemoFileDirList);
}

void RegisRead_MemoFileInfo() {
    // Created when absent, and the menu counts as shown until a value says otherwise.
    if (!Reg() || !Reg()->OpenKey(ControlsKey(QStringLiteral("MemoFile")), true)) return;
    ShellDatas().DoShowMemoFileMenu = BoolRead(QStringLiteral("ShowMemoFileMenu"), true);
}

void RegisWrite_MemoFileInfo() {
    if (!Reg() || !Reg()->OpenKey(ControlsKey(QStringLiteral("MemoFile")), true)) return;
    Reg()->WriteBool(QStringLiteral("ShowMemoFileMenu"), ShellDatas().DoShowMemoFileMenu);
}

void RegisRead_DoDropToViewFile() {
    if (!Reg() || !Reg()->OpenKey(ControlsKey(QStringLiteral("CommonData")), true)) return;
    ShellDatas().DoDropToViewFile = BoolRead(QStringLiteral("DoDropToViewFile"), false);
}

void RegisWrite_DoDropToViewFile() {
    if (!Reg() || !Reg()->OpenKey(ControlsKey(QStringLiteral("CommonData")), true)) return;
    Reg()->WriteBool(QStringLiteral("DoDropToViewFile"), ShellDatas().DoDropToViewFile);
}

// ---------------------------------------------------------------- bookmark keys

QString GetKeyName_BookMark(const QString& FileName) {
    // Each bookmarked file has a numbered sub-key whose value "0" is the file name. The result is
    // the sub-key that names FileName or, when none does, a key name made from the number of
    // sub-keys. Nothing is created here, and a returned name is no proof that the file has
    // bookmarks; OwnBookMarkKey adds that check. An empty result means there is no registry.
    const QString base = ControlsKey(QStringLiteral("BookMark"));
    QString result = base + QStringLiteral("0\\");
    if (!Reg()) return {};
    ReportErrors("Regis_Dlgs", "GetKeyName_BookMark", MainForm(), [&] {
        if (!Reg()->OpenKey(base, false)) return;
        const QStringList keys = Reg()->GetKeyNames();
        result = base + QString::number(keys.size()) + u'\\';
        for (const QString& k : keys) {
            // Looking into the sub-keys moves the shared object, so a caller must open the
            // returned key itself before reading from it.
            if (!Reg()->OpenKey(base + k + u'\\', false)) continue;
            // File names compare exactly, as the file system does.
            if (Reg()->ValueExists(QStringLiteral("0")) &&
                Reg()->ReadString(QStringLiteral("0")) == FileName) {
                result = base + k + u'\\';
                return;
            }
        }
    });
    return result;
}

namespace {
// The key of FileName's own bookmarks, or empty when it has none.
QString OwnBookMarkKey(const QString& FileName) {
    // GetKeyName_BookMark answers with a name for files without bookmarks too, so the key has to
    // exist and its value "0" has to equal the file name before it is accepted. The shared object
    // is left standing on the last key opened.
    const QString key = GetKeyName_BookMark(FileName);
    if (key.isEmpty() || !Reg()->OpenKey(key, false) || !Reg()->ValueExists(QStringLiteral("0")) ||
        Reg()->ReadString(QStringLiteral("0")) != FileName)
        return {};
    return key;
}

// Copies the values and sub-keys of From below To.
void CopyKeyTree(const QString& From, const QString& To) {
    // Two registry objects of its own hold source and target open at once and leave the shared one
    // where it stands. Both paths must end in a backslash, as the sub-key names are appended
    // directly. To must not lie below From, or the copy would walk into itself.
    TRegistry src, dst;
    if (!src.OpenKey(From, false) || !dst.OpenKey(To, true)) return;
    for (const QString& name : src.GetValueNames()) {
        // Bookmark keys hold texts and integers only.
        try {
            // The type of a value is found by trying. ReadInteger raises an exception for a text,
            // and the value is then copied as a string.
            dst.WriteInteger(name, src.ReadInteger(name));
        } catch (const std::exception&) {
            dst.WriteString(name, src.ReadString(name));
        }
    }
    for (const QString& k : src.GetKeyNames())
        CopyKeyTree(From + k + u'\\', To + k + u'\\');
}
} // namespace

void DeleteReg_BookMark(const QString& FileName) {
    if (!Reg()) return;
    const QString key = OwnBookMarkKey(FileName);
    if (!key.isEmpty()) Reg()->DeleteKey(key);
    // An open bookmark window is told in either case, since it can show bookmarks of a file that
    // has no key in the registry.
    if (TBookMarkForm* window = BookMarkWindow()) window->DeleteFileBookMarks(FileName);
}

void ChangeFileName_BookMark(const QString& OldFileName, const QString& NewFileName) {
    if (!Reg()) return;
    const QString from = OwnBookMarkKey(OldFileName);
    if (from.isEmpty()) return;
    const QString to = GetKeyName_BookMark(NewFileName);
    // Registry key names do not differ by case, hence the comparison without it. The test keeps
    // the key from being copied onto itself and then deleted.
    if (to.isEmpty() || to.compare(from, Qt::CaseInsensitive) == 0) return;
    // Copied first and deleted afterwards, because the registry object offers the move here as
    // these two steps. The source must still exist while its sub-keys are walked.
    CopyKeyTree(from, to);
    Reg()->DeleteKey(from);
}

// ---------------------------------------------------------------- folder histories

QString RegisRead_UseDir(const QString& Name) {
    if (!Reg() ||
        !Reg()->OpenKey(ControlsKey(QStringLiteral("Explorer_History")) + QStringLiteral("UseDir\\"), false))
        return {};
    return Reg()->ReadString(Name);
}

void RegisWrite_UseDir(const QString& Name, const QString& Dir) {
    if (!Reg() ||
        !Reg()->OpenKey(ControlsKey(QStringLiteral("Explorer_History")) + QStringLiteral("UseDir\\"), true))
        return;
    Reg()->WriteString(Name, Dir);
}

QString RegisRead_RecentDir() {
    // The names under UseDir are slots: "0" is the recent folder and "1" the folder of dropped
    // files. Another use needs a name of its own, as a shared one would overwrite the folder kept
    // there.
    return RegisRead_UseDir(QStringLiteral("0"));
}
void RegisWrite_RecentDir(const QString& Dir) {
    RegisWrite_UseDir(QStringLiteral("0"), Dir);
}
QString RegisRead_DropFileDir() {
    return RegisRead_UseDir(QStringLiteral("1"));
}
void RegisWrite_DropFileDir(const QString& Dir) {
    RegisWrite_UseDir(QStringLiteral("1"), Dir);
}

void RegisWrite_HistoryDir(const QString& Dir) {
    if (!Reg() ||
        !Reg()->OpenKey(ControlsKey(QStringLiteral("Explorer_History")) + QStringLiteral("Items\\"), true))
        return;
    // The trailing slash is added before comparing, so "C:/Work" and "C:/Work/" count as one
    // folder and the stored entries have a single form.
    const QString dir = WithSlash(Dir);
    // A negative count is taken as 0, which makes the new folder entry 1. The entries run from 1
    // to Count here, while the tool bars count from 0.
    const int32_t c = std::max(0, IntegerRead(kCount, 0));
    for (int32_t i = 1; i <= c; ++i) {
        const QString name = QString::number(i);
        // A known folder keeps its old place. The list is in order of first use, not of last use.
        if (Reg()->ValueExists(name) && Reg()->ReadString(name) == dir) return;
    }
    // The entry is written before the count, so that the count does not point past the entries if
    // the second write fails.
    Reg()->WriteString(QString::number(c + 1), dir);
    Reg()->WriteInteger(kCount, c + 1);
}

// ---------------------------------------------------------------- recent files

int32_t GetRecentFilesIndex(const QString& FileName) {
    const TRecentFilesForm* form = ToolFormsDatas().RecentFilesForm;
    if (!form) return -1;
    // Column 9 is the full path, as laid down by the list in RegisRead_RecentFiles. The result is
    // the position in the list as it is now ordered, which need not be the number in the caption,
    // and it is -1 when the file is not listed.
    for (size_t i = 0; i < form->RecentFilesListView.size(); ++i)
        if (form->Column(form->RecentFilesListView[i], 9) == FileName) return int32_t(i);
    return -1;
}

void RegisRead_RecentFiles() {
    TRecentFilesForm* form = ToolFormsDatas().RecentFilesForm;
    if (!Reg() || !form || !Reg()->OpenKey(RecentFilesKey(), false)) return;
    TWorkingCursor cursor;
    form->RecentFilesListView.clear();
    const int32_t n = IntegerRead(kCount, 0);
    // At least one row is allowed, so a limit of 0 or less in the options does not empty the list.
    const int32_t limit = std::max(1, CommonOptionDatas().RecentFileListNum);
    int32_t k = 1;
    // The files some instance holds open, taken once: only those are asked about their holder.
    QSet<QString> held;
    // This moves the shared object away from the entries key, which is why that key is opened
    // again before the loop.
    if (Reg()->OpenKey(MirezaRegis().WorkPath + QStringLiteral("OpenFile\\"), false)) {
        const QStringList names = Reg()->GetValueNames();
        held = QSet<QString>(names.begin(), names.end());
    }
    if (!Reg()->OpenKey(RecentFilesKey(), false)) return;
    QSet<QString> listed;
    // The highest number is the newest entry, so walking down fills the window from the newest and
    // lets the limit cut off the oldest.
    for (int32_t p = n; p >= 1; --p) {
        QString no, name, cc, time;
        if (!EntryText(p, "No", no) || !EntryText(p, "FileName", name) || !EntryText(p, "CC-No", cc) ||
            !EntryText(p, "Time", time))
            continue;
        // An empty "No" marks an entry that RegisAdd_RecentFiles has replaced by a newer one.
        // Together with entries that lack a value it is skipped without using up a row number.
        if (no.isEmpty() || name.isEmpty() || cc.isEmpty() || time.isEmpty()) continue;
        // A file can stand at more than one number. RegisAdd_RecentFiles retires the first entry
        // it finds, so a file at 2 that is added again at 6 and then at 7 leaves both 6 and 7
        // marked as live. As the walk goes downwards, the newest one is kept.
        if (listed.contains(name)) continue;
        listed.insert(name);
        // The instance holding the file open: asking the instances' key moves the registry object, so
        // the entries key is opened again afterwards.
        QString instance;
        if (held.contains(name)) {
            const quint64 holder = RegisRead_OpenFile(name);
            const int32_t number = holder ? RegisRead_AppNumber(holder) : 0;
            if (number > 0) instance = QString::number(number);
            if (!Reg()->OpenKey(RecentFilesKey(), false)) break;
        }
        const QFileInfo info(name);
        // A file that is gone stays in the list, with an empty size, an empty write time and "0"
        // as its time number.
        const bool exists = info.isFile();
        QString dir, codeName;
        GetDirectoryNameFrom(name, true, dir);
        bool ccOk = false;
        // A stored code number that is not an integer is passed on as index -1 and does not drop
        // the row.
        const int32_t ccIndex = cc.toInt(&ccOk);
        GetCharCodeName(GetCharCodeFromIndex(ccOk ? ccIndex : -1, false), false, codeName);
        QString size;
        if (exists) {
            // Rounded up to whole KB: 1 byte and 1024 bytes both show 1 KB, 1025 bytes show 2 KB
            // and an empty file shows 0 KB.
            const long double kb = std::ceil((long double)info.size() / 1024.0L);
            ThousandFormat(kb, size);
            size += QStringLiteral(" KB");
        }
        const double written = exists ? FileWriteTimeFrom(name) : 0;
        // The order is fixed: the first text is logical column 1 and the last is column 12.
        // Columns 1 to 8 are made for display, 9 to 12 hold the raw path, code number, opening
        // time and write time. GetRecentFilesIndex and RegisWrite_RecentFiles ask for 9, 10 and 11
        // by number, so a text inserted before them breaks both.
        const QStringList logical = {
            instance,
            info.fileName(),
            dir,
            ExtractFileNameExt(name, false, 2),
            codeName,
            size,
            TimeText(DateTimeOfText(time), form->RO_YearTypes[0], form->RO_HourTypes[0]),
            exists ? TimeText(written, form->RO_YearTypes[1], form->RO_HourTypes[1]) : QString(),
            name,
            cc,
            time,
            exists ? DateTimeNumberText(written) : QStringLiteral("0"),
        };
        form->RecentFilesListView.push_back({QString::number(k++), OrderedRow(form->RO_ItemOrders, logical)});
        if (int32_t(form->RecentFilesListView.size()) >= limit) break;
    }
}

void RegisWrite_RecentFiles() {
    const TRecentFilesForm* form = ToolFormsDatas().RecentFilesForm;
    // The key is emptied before the test for rows, so an empty window list also clears the stored
    // one.
    if (!Reg() || !form || !ReplaceKey(RecentFilesKey())) return;
    const auto& rows = form->RecentFilesListView;
    if (rows.empty()) return;
    const int32_t count = int32_t(rows.size());
    Reg()->WriteInteger(kCount, count);
    for (const TListRow& row : rows) {
        // Turns the row number, where 1 is the newest, back into the entry number, where the
        // highest is the newest. With 5 rows, row 1 becomes entry 5 and row 5 becomes entry 1. The
        // caption is used and not the position, so sorting the window does not change the stored
        // order. A number outside the range is left out.
        const int64_t p = count - ListItem_No(row.Caption) + 1;
        if (p < 1 || p > count) continue;
        const int32_t q = int32_t(p);
        Reg()->WriteString(EntryValue(q, "No"), QString::number(q));
        Reg()->WriteString(EntryValue(q, "FileName"), form->Column(row, 9));
        Reg()->WriteString(EntryValue(q, "CC-No"), form->Column(row, 10));
        Reg()->WriteString(EntryValue(q, "Time"), form->Column(row, 11));
    }
}

// Adds one file without the window and tells the outcome: 0 when the key cannot be opened, 1 when
// the file was already listed, 2 when it is new.
uint8_t RegisAdd_RecentFiles(const TRecentFilesInfo& Info) {
    if (!Reg() || !Reg()->OpenKey(RecentFilesKey(), true)) return 0;
    const int32_t c = std::max(0, IntegerRead(kCount, 0));
    const auto write = [&](int32_t q) {
        Reg()->WriteString(EntryValue(q, "No"), QString::number(q));
        Reg()->WriteString(EntryValue(q, "FileName"), Info.FileName);
        Reg()->WriteString(EntryValue(q, "CC-No"), QString::number(GetCharCodeIndex(Info.CharCode, false)));
        Reg()->WriteString(EntryValue(q, "Time"), DateTimeNumberText(Info.RecentFileTime));
        // The count is raised to the entry just written, which makes that entry the newest for the
        // reader.
        Reg()->WriteInteger(kCount, q);
    };
    // Walks up from 1 until a FileName value is missing; that end does not depend on the count.
    // With entries 1 to 5 and a new file, the walk stops at 6, entry 6 is written and the count
    // becomes 6.
    for (int32_t p = 1;; ++p) {
        QString name;
        if (!EntryText(p, "FileName", name)) {
            write(p);
            return 2;
        }
        if (name == Info.FileName) {
            // The old entry keeps its other values and loses its number, so the entries after it
            // need not be moved. With a count of 5 and the file at 2, "2_No" is emptied, entry 6
            // is written and the count becomes 6.
            Reg()->WriteString(EntryValue(p, "No"), QString());
            // An entry found beyond the count (a damaged count) still gets a number no entry uses.
            write(std::max(c, p) + 1);
            return 1;
        }
    }
}

// ---------------------------------------------------------------- search history

namespace {
// The suffixes of a search-history entry, in reading order.
const char* const kSearchSuffixes[] = {"No",
                                       "SearchType",
                                       "SearchWord",
                                       "ReplaceWord",
                                       "Character",
                                       "English",
                                       "Word",
                                       "Regular_Expression",
                                       "SWRW_Rep_Ctrl",
                                       "ReplaceRegular_Expression",
                                       "Replace:Undo",
                                       "SearchAnalysisRangeCharCount",
                                       "RegExpOptions",
                                       "SWRW_Del_CRLF",
                                       "Skip",
                                       "SkipCode",
                                       "SkipChars",
                                       "SkipCRLF",
                                       "StartTimeA"};

} // namespace

void RegisRead_SearchData() {
    TSearchDataForm* form = SearchDialogsDatas().SearchDataForm;
    if (!Reg() || !form || !Reg()->OpenKey(SearchDatasKey(), false)) return;
    const int32_t n = IntegerRead(kCount, 0);
    // A missing count reads as 0 as well. The window list is then left as it is, since the
    // clearing comes further down.
    if (n == 0) return;
    // A count beyond the entries the key holds is damaged: only the whole entries are read.
    std::set<int32_t> present;
    for (const QString& name : Reg()->GetValueNames()) {
        bool ok = false;
        // The number is the part before the first underscore, so "12_SearchWord" gives 12. "Count"
        // has no number there and is passed over. The set holds each entry once although many
        // values carry its number.
        const int32_t p = name.section(u'_', 0, 0).toInt(&ok);
        if (ok && p >= 1 && p <= n) present.insert(p);
    }
    // Fewer entries than the count says, or a negative count, means that something was lost. The
    // entries that are there are still read, and the user is told at the end.
    bool damaged = n < 0 || int32_t(present.size()) < n;
    form->SearchDataListView.clear();
    form->SearchDatas.clear();
    QMultiHash<QString, int32_t> byWord;
    int32_t k = 1;
    // Taken from the highest number down, so that the newest search becomes row 1.
    for (auto it = present.rbegin(); it != present.rend(); ++it) {
        const int32_t p = *it;
        QStringList v;
        bool complete = true;
        // The texts are collected in the order of the suffix table, and SearchDataCellsFromTexts
        // receives them by position. Reordering the table or adding a suffix has to be matched
        // there. One missing value rejects the whole entry.
        for (const char* suffix : kSearchSuffixes) {
            QString t;
            if (!EntryText(p, suffix, t)) {
                complete = false;
                break;
            }
            v << t;
        }
        if (!complete) {
            damaged = true;
            continue;
        }
        QStringList cells;
        TSearchDatas d;
        if (!SearchDataCellsFromTexts(v, form->SD_YearTypes[0], form->SD_HourTypes[0], cells, d)) {
            damaged = true; // a count without digits is a damaged entry
            continue;
        }
        // EntryText reads from the current key, so the entries key has to be the open one when the
        // next entry begins.
        if (!Reg()->OpenKey(SearchDatasKey(), false)) break;
        // A search equal to a newer one already taken is dropped without counting as damage, and
        // the row number k does not advance.
        if (form->GetSearchDataIndex(d, byWord) >= 0) continue;
        // The index 19 is logical column 20, the search word, because the cells begin with column
        // 1. The number stored is the position the row is about to get, so this line has to stand
        // before the row is added.
        byWord.insert(cells[19], int32_t(form->SearchDataListView.size()));
        form->SearchDataListView.push_back(form->MakeRow(QString::number(k++), cells));
        // The row and its data are added together, which keeps the same index valid in both lists.
        form->SearchDatas.push_back(d);
    }
    // The window now shows what was read, so there is nothing to write back yet, even when damaged
    // entries were left out.
    form->SearchDataListChanged = false;
    if (damaged)
        MessageDlgCenterPos(QStringLiteral("保存されている検索情報の一部が壊れています。\r\n読み取れた項目だけを読み込みました。"),
                            mtWarning, mbOKOnly, mbOK, form->isVisible() ? form : nullptr);
}

namespace {
// Replaces the registry copy of the list by the window's rows. Each entry is numbered from the
// newest, so an added row moves every entry up by one; values that come out as they were are not
// written again. The values of the entries are handed to the store by column (every entry's word,
// then every entry's start time, ...), so that the values one added row changes lie together in
// the store and a search rewrites few of its pages. The entries added since the store last took
// them in that order follow, entry by entry; when they grow many, the key is written afresh.
bool RegisWrite_SearchDataRows(TSearchDataForm* form) {
    // Each suffix with the logical column it is written from.
    static const struct {
        const char* Suffix;
        // Logical columns, as form->Column expects them. They do not run in step with the table,
        // for example "StartTimeA" is 19 and "SearchWord" 20.
        int32_t Column;
    } columns[] = {{"SearchType", 1},
                   {"SearchWord", 20},
                   {"ReplaceWord", 21},
                   {"Character", 4},
                   {"English", 5},
                   {"Word", 6},
                   {"Regular_Expression", 7},
                   {"SWRW_Rep_Ctrl", 8},
                   {"ReplaceRegular_Expression", 9},
                   {"Replace:Undo", 10},
                   {"SearchAnalysisRangeCharCount", 11},
                   {"RegExpOptions", 12},
                   {"SWRW_Del_CRLF", 13},
                   {"Skip", 14},
                   {"SkipCode", 15},
                   {"SkipChars", 16},
                   {"SkipCRLF", 17},
                   {"StartTimeA", 19}};
    constexpr size_t kColumns = std::size(columns);
    constexpr size_t kNames = kColumns + 1;  // the entry's number, then the columns
    // How many entries, from the newest, the store holds by column.
    static int32_t byColumn = 0;
    // Kept between calls, so that their room is not asked for and given back at every search.
    static std::vector<std::pair<QString, plat::RegValue>> values;
    // The strings are moved out at the end of each call and some may remain from earlier ones. An
    // element may therefore be used just when present says that a row filled it in this call.
    static std::vector<std::array<QString, kNames>> texts;  // the values of entry p at p - 1
    static std::vector<char> present;
    // The value names and number texts of each entry, made once: each store names every entry.
    static std::vector<std::array<QString, kNames + 1>> names;
    // With no rows the list of values stays empty and the key is replaced by nothing, which clears
    // the stored history along with its count.
    values.clear();
    const auto& rows = form->SearchDataListView;
    const int32_t count = int32_t(rows.size());
    if (count > 0) {
        const size_t need = size_t(count) * kNames + 1;
        // Room to grow into: the list gains an entry at each search.
        if (values.capacity() < need) values.reserve(std::max(need, values.capacity() * 2));
        values.emplace_back(kCount, plat::RegValue(count));
        while (names.size() < size_t(count)) {
            const int32_t q = int32_t(names.size()) + 1;
            auto& n = names.emplace_back();
            // The first names follow the order used in texts: place 0 is the number, place c + 1
            // is column c. The last place is not a name but the entry number as text.
            n[0] = EntryValue(q, "No");
            for (size_t c = 0; c < kColumns; ++c) n[c + 1] = EntryValue(q, columns[c].Suffix);
            n[kNames] = QString::number(q);
        }
        texts.resize(size_t(count));
        present.assign(size_t(count), 0);
        // A number given twice keeps the last row's values, as writing them in turn would.
        for (const TListRow& row : rows) {
            // Row 1 is the newest and becomes entry number count, so with 3 rows the captions 1, 2
            // and 3 give the entries 3, 2 and 1. A caption out of range is ignored.
            const int64_t p = count - ListItem_No(row.Caption) + 1;
            if (p < 1 || p > count) continue;
            auto& t = texts[size_t(p - 1)];
            t[0] = names[size_t(p - 1)][kNames];
            for (size_t c = 0; c < kColumns; ++c) {
                t[c + 1] = form->Column(row, columns[c].Column);
                // Column 11 is a character count that may carry other characters for display; the
                // registry gets just the number. A temporary copy is passed as input, because
                // input and output are the same string.
                if (columns[c].Column == 11) GetNumberOnly(QString(t[c + 1]), t[c + 1]);
            }
            present[size_t(p - 1)] = 1;
        }
    }
    // Written afresh when the entries added since outnumber a quarter of those by column (and 128):
    // a few times as the list grows to a thousand entries.
    const bool afresh = count - byColumn > std::max(128, byColumn / 4);
    // Starting from 0, the first fresh writing comes at 129 entries, as 129 exceeds 128. The next
    // ones follow at 258, 387 and 516. From there a quarter is 129, so 130 more entries are needed
    // and the next is at 646. Below 129 the entries go out one after another.
    if (afresh) byColumn = count;
    // After rows were deleted the old mark could lie beyond the list, and the loops below would
    // read past the end of present and texts.
    byColumn = std::min(byColumn, count);
    // The two groups of loops split the entries at byColumn without overlap, so each text is moved
    // out once.
    for (size_t c = 0; c < kNames; ++c)
        for (size_t p = 0; p < size_t(byColumn); ++p)
            if (present[p]) values.emplace_back(names[p][c], plat::RegValue(std::move(texts[p][c])));
    for (size_t p = size_t(byColumn); p < size_t(count); ++p)
        if (present[p])
            for (size_t c = 0; c < kNames; ++c)
                values.emplace_back(names[p][c], plat::RegValue(std::move(texts[p][c])));
    // The static store functions get the path without backslashes at either end, whereas
    // SearchDatasKey ends in one for the use with OpenKey.
    QString key = SearchDatasKey();
    while (key.startsWith(u'\\')) key.remove(0, 1);
    while (key.endsWith(u'\\')) key.chop(1);
    if (afresh) plat::Registry::RewriteValues(key, values);
    else plat::Registry::ReplaceValues(key, values);
    // The room stays reserved for the next call; the texts are let go.
    values.clear();
    // The store was written without the shared object. It is put on the entries key now, and
    // whether that succeeds is the result the caller sees.
    return Reg()->OpenKey(SearchDatasKey(), true);
}
}  // namespace

void RegisWrite_SearchData() {
    TSearchDataForm* form = SearchDialogsDatas().SearchDataForm;
    if (!Reg() || !form) return;
    // The list is replaced in one transaction: another instance reads the old list or the new one,
    // never a part.
    bool written = false;
    plat::Registry::Batch([&] { written = RegisWrite_SearchDataRows(form); });
    // Cleared after the batch is over, and just when the key could be opened. Otherwise the list
    // still counts as changed and can be written later.
    if (written) form->SearchDataListChanged = false;
}

void RegisRead_SearchData_Temp() {
    // Without a stored key the data of the last search stay as they are.
    if (!Reg() || !Reg()->OpenKey(SearchTempKey(), false)) return;
    TSearchDatas& d = SearchState().SearchData_Temp;
    d.sdReplaceSearching = BoolRead(QStringLiteral("ReplaceSearching"), false);
    d.sdSearchType = int32_t(GetSearchTypeFrom(TextRead(QStringLiteral("SearchType"), QStringLiteral("S"))));
    // The split has to come first, as SetSearchDatas works from the kind and the word it yields.
    // For a word file, the text after the mark is the file name and the word in use is taken from
    // a separate field.
    SplitWord(TextRead(QStringLiteral("SearchWord"), QStringLiteral("<T>")), d.sdIsSearchWordFile,
              d.sdOriginalSearchWord);
    SetSearchDatas(d.sdIsSearchWordFile, d.sdOriginalSearchWord, d.sdOriginalSearchWordFile,
                   d.sdUseOriginalSearchWord, d.sdSearchWordTooLarge);
    SplitWord(TextRead(QStringLiteral("ReplaceWord"), QStringLiteral("<T>")), d.sdIsReplaceWordFile,
              d.sdOriginalReplaceWord);
    SetSearchDatas(d.sdIsReplaceWordFile, d.sdOriginalReplaceWord, d.sdOriginalReplaceWordFile,
                   d.sdUseOriginalReplaceWord, d.sdReplaceWordTooLarge);
    d.sdCharacterSearching = BoolRead(QStringLiteral("Character"), true);
    d.sdEnglishSearching = BoolRead(QStringLiteral("English"), false);
    d.sdWordSearching = BoolRead(QStringLiteral("Word"), false);
    d.sdRegular_ExpressionSearching = BoolRead(QStringLiteral("Regular_Expression"), false);
    // One stored text holds two switches, the first for the search word and the second for the
    // replacement. Both are needed by the expansion at the end.
    CalcSWRW_Rep_Ctrl(TextRead(QStringLiteral("SWRW_Rep_Ctrl")), d.sdReplace_SearchCtrlCode,
                      d.sdReplace_ReplaceCtrlCode);
    d.sdReplaceRegular_ExpressionSearching = BoolRead(QStringLiteral("ReplaceRegular_Expression"), false);
    d.sdReplaceUndoableSearching = BoolRead(QStringLiteral("Replace:Undo"), true);
    d.sdSearchAnalysisRangeCharCount = IntegerRead(QStringLiteral("SearchAnalysisRangeCharCount"), 10000);
    // Only the seven option bits exist.
    d.sdRegExpOptions = IntegerRead(QStringLiteral("RegExpOptions"), 0) & 0x7F;
    TSearchSW_DeleteCodeSet sw;
    TSearchRW_DeleteCodeSet rw;
    CalcSWRW_DeleteCodeSets(TextRead(QStringLiteral("SWRW_Del_CRLF")), sw, rw);
    // The sets are kept in the shared data as raw numbers, while the typed copies sw and rw serve
    // the deletions below.
    d.sdSearchSW_DeleteCodeSet = sw.ToRaw();
    d.sdSearchRW_DeleteCodeSet = rw.ToRaw();
    d.sdSkipCodeSearching = BoolRead(QStringLiteral("Skip"), false);
    d.sdSearchSkipCodeSet = uint16_t(IntegerRead(QStringLiteral("SkipCode"), 0));
    d.sdSearchSkipChars = TextRead(QStringLiteral("SkipChars"));
    d.sdSkipCRLFSearching = BoolRead(QStringLiteral("SkipCRLF"), false);
    // The words in use: escapes expanded, line-end codes of a word file removed.
    QString w;
    // Just the words in use are changed; the originals stay as stored, so
    // RegisWrite_SearchData_Temp saves them back unexpanded and a second load does not expand
    // twice. Escapes are expanded before line-end codes are deleted, so codes produced by the
    // expansion of a file's word are subject to the deletion too. The result goes through w, which
    // keeps input and output apart.
    if (d.sdReplace_SearchCtrlCode) {
        DoChangeCode_Word(d.sdUseOriginalSearchWord, 1, w);
        d.sdUseOriginalSearchWord = w;
    }
    if (d.sdIsSearchWordFile && !d.sdUseOriginalSearchWord.isEmpty() && sw.ToRaw() != 0) {
        SearchSW_DoDeleteCode(d.sdUseOriginalSearchWord, sw, w);
        d.sdUseOriginalSearchWord = w;
    }
    if (d.sdReplace_ReplaceCtrlCode) {
        DoChangeCode_Word(d.sdUseOriginalReplaceWord, 1, w);
        d.sdUseOriginalReplaceWord = w;
    }
    // The replacement word goes through the same two steps as the search word, with its own switch
    // and its own set.
    if (d.sdIsReplaceWordFile && !d.sdUseOriginalReplaceWord.isEmpty() && rw.ToRaw() != 0) {
        SearchRW_DoDeleteCode(d.sdUseOriginalReplaceWord, rw, w);
        d.sdUseOriginalReplaceWord = w;
    }
}

void RegisWrite_SearchData_Temp() {
    if (!Reg() || !ReplaceKey(SearchTempKey())) return;
    TSearchDatas& d = SearchState().SearchData_Temp;
    // The stored number is forced into the range of the search types before the cast, so a
    // negative number becomes the first type and one that is too large the last.
    const TSearchType type =
        TSearchType(std::clamp(d.sdSearchType, 0, int32_t(TSearchType::stFolderReplace)));
    using enum TSearchType;
    // Worked out from the type and put back into the shared data, replacing what was there. It has
    // to happen before the writes, as both the ReplaceSearching value and the text of the deletion
    // sets below use it.
    d.sdReplaceSearching = type == stReplace || type == stReplace_Serial || type == stDiskReplace ||
                           type == stReplace_OpenDlg || type == stDefinedFileReplace ||
                           type == stFolderReplace;
    Reg()->WriteBool(QStringLiteral("ReplaceSearching"), d.sdReplaceSearching);
    Reg()->WriteString(QStringLiteral("SearchType"), GetSearchTypeStr(type));
    // The mark in front tells SplitWord what follows. For a word file its name is stored and not
    // its content, so the next load works from the file again.
    Reg()->WriteString(QStringLiteral("SearchWord"), d.sdIsSearchWordFile
                                                         ? QStringLiteral("<F>") + d.sdOriginalSearchWordFile
                                                         : QStringLiteral("<T>") + d.sdOriginalSearchWord);
    Reg()->WriteString(QStringLiteral("ReplaceWord"),
                       d.sdIsReplaceWordFile ? QStringLiteral("<F>") + d.sdOriginalReplaceWordFile
                                             : QStringLiteral("<T>") + d.sdOriginalReplaceWord);
    Reg()->WriteBool(QStringLiteral("Character"), d.sdCharacterSearching);
    Reg()->WriteBool(QStringLiteral("English"), d.sdEnglishSearching);
    Reg()->WriteBool(QStringLiteral("Word"), d.sdWordSearching);
    Reg()->WriteBool(QStringLiteral("Regular_Expression"), d.sdRegular_ExpressionSearching);
    Reg()->WriteString(QStringLiteral("SWRW_Rep_Ctrl"),
                       GetSWRW_Rep_Ctrl(d.sdReplace_SearchCtrlCode, d.sdReplace_ReplaceCtrlCode));
    Reg()->WriteBool(QStringLiteral("ReplaceRegular_Expression"), d.sdReplaceRegular_ExpressionSearching);
    Reg()->WriteBool(QStringLiteral("Replace:Undo"), d.sdReplaceUndoableSearching);
    Reg()->WriteInteger(QStringLiteral("SearchAnalysisRangeCharCount"), d.sdSearchAnalysisRangeCharCount);
    Reg()->WriteInteger(QStringLiteral("RegExpOptions"), d.sdRegExpOptions);
    // The first argument has to be the value worked out above, and the raw numbers are turned back
    // into sets, the reverse of what RegisRead_SearchData_Temp does.
    Reg()->WriteString(QStringLiteral("SWRW_Del_CRLF"),
                       GetSWRW_Del_CRLF(d.sdReplaceSearching,
                                        TSearchSW_DeleteCodeSet::FromRaw(d.sdSearchSW_DeleteCodeSet),
                                        TSearchRW_DeleteCodeSet::FromRaw(d.sdSearchRW_DeleteCodeSet)));
    Reg()->WriteBool(QStringLiteral("Skip"), d.sdSkipCodeSearching);
    Reg()->WriteInteger(QStringLiteral("SkipCode"), d.sdSearchSkipCodeSet);
    Reg()->WriteString(QStringLiteral("SkipChars"), d.sdSearchSkipChars);
    Reg()->WriteBool(QStringLiteral("SkipCRLF"), d.sdSkipCRLFSearching);
}
