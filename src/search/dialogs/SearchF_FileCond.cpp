// File conditions of the search dialog: the pages ファイル条件1 and ファイル条件2, the key
// "FileOption" that carries them from a confirmed dialog to the search object, and the list files
// of extensions a search over files leaves out (".nse").
#include "SearchF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/M_Edits.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/SearchReplaceOption.h"
#include "search/dialogs/FileTimeF.h"

namespace {

// Unit name handed to ErrorReportText and ReportErrors, so a reported error names where it arose.
constexpr const char* kUnit = "SearchF";
// Key name under which the folder and extension of the list files are remembered. Reading and
// saving share it, so a folder chosen in one is where the other starts.
const QString kExtDialogName = QStringLiteral("DoNotDiskSearchExt\\");

// Returns the pointer it was given with its concrete type, so a widget can be created, named and
// assigned in one expression.
template <class T> T* Named(T* W, const char* Name) {
    W->setObjectName(QString::fromUtf8(Name));
    return W;
}

QCheckBox* Check(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W) {
    auto* c = Named(new QCheckBox(Caption, Parent), Name);
    c->setGeometry(X, Y, W, 20);
    return c;
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W) {
    auto* b = Named(new QPushButton(Caption, Parent), Name);
    b->setGeometry(X, Y, W, 22);
    // Qt makes push buttons in a dialog auto-default, so Enter could press one of these. Turning
    // it off leaves Enter to the dialog's own default button.
    b->setAutoDefault(false);
    return b;
}

QLabel* Label(QWidget* Parent, const QString& Caption, int X, int Y, int W) {
    auto* l = new QLabel(Caption, Parent);
    l->setGeometry(X, Y, W, 20);
    return l;
}

QComboBox* List(QWidget* Parent, const char* Name, const QStringList& Items, int X, int Y, int W) {
    auto* c = Named(new QComboBox(Parent), Name);
    c->addItems(Items);
    c->setGeometry(X, Y, W, 22);
    return c;
}

// Both size edits start with "0", so they hold a valid number before the user types. They are
// filled before the change handlers are connected, so this first text triggers no correction.
TM_Edit* SizeEdit(QWidget* Parent, const char* Name, int X, int Y) {
    auto* e = Named(new TM_Edit(Parent), Name);
    e->SetOnlyNumber(true);
    e->SetIntNumber(true);
    e->SetIntMax(2147483647);
    e->SetThousands(true);
    e->setText(QStringLiteral("0"));
    e->setGeometry(X, Y, 110, 22);
    return e;
}

// The number an edit holds (thousands commas allowed); nullopt for empty text or no number.
std::optional<int64_t> EditNumber(const QLineEdit* Edit) {
    QString t = Edit->text();
    t.remove(u',');
    bool ok = false;
    // Fails for empty text, for other characters and for a number beyond 64 bits. All three become
    // nullopt rather than 0, so callers can tell "no number" from a typed zero.
    const int64_t v = t.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// Bytes per unit, indexed by the entry of SizeUnitComboBox: B, KB, MB, GB. The stored FileSizeUnit
// is the same index, so the order must not change.
constexpr int64_t kUnitFactors[] = {1, 1024, 1048576, 1073741824};
// Largest number accepted in each unit. Each one stands for the same size, 2 to the 41st bytes:
// 2097152 MB and 2048 GB are equal. The product of number and factor therefore cannot overflow 64
// bits.
constexpr int64_t kUnitCaps[] = {2199023255552LL, 2147483648LL, 2097152LL, 2048LL};
constexpr int64_t kMaxSearchBytes = 1125899906842624LL; // 2 to the 50th

// The encodings of the list in their order, with their value names.
const char* const kCharCodeNames[] = {
    "Shift_JISCheck",      "JISCheck",        "EUC_JPCheck",         "Unicode_LECheck",
    "Unicode_LE_BOMCheck", "Unicode_BECheck", "Unicode_BE_BOMCheck", "UTF8Check",
    "UTF8_BOMCheck",       "UTF7Check"};

// The search object's flag of list item I (true: files of that encoding are searched).
bool& CharCodeFlag(TSearch& S, int I) {
    // The cases follow the order of kCharCodeNames and of the entries in
    // NoSearchCharCodeCheckListBox; all three must change together. An index outside 0 to 8 lands
    // on UTF-7, so callers keep to 0 to 9.
    switch (I) {
    case 0:
        return S.GS_SJIS;
    case 1:
        return S.GS_JIS;
    case 2:
        return S.GS_EUC;
    case 3:
        return S.GS_UTF16LEN; // UTF-16LE without mark
    case 4:
        return S.GS_UTF16LE; // UTF-16LE with mark
    case 5:
        return S.GS_UTF16BEN; // UTF-16BE without mark
    case 6:
        return S.GS_UTF16BE; // UTF-16BE with mark
    case 7:
        return S.GS_UTF8N; // UTF-8 without mark
    case 8:
        return S.GS_UTF8; // UTF-8 with mark
    default:
        return S.GS_UTF7;
    }
}

// The last instant of a day as a day fraction (23:59:59.999).
constexpr double kDayEnd = 86399999.0 / 86400000.0;

// Cuts toward zero instead of rounding down, so -2.25 gives day -2 and not -3. This fits
// DayFraction, which gives 0.25 for the same value.
double WholeDays(double V) {
    return std::trunc(V);
}

// The time of day is positive for negative values too, because before day zero the fraction counts
// away from zero.
double DayFraction(double V) {
    return std::fabs(V - std::trunc(V));
}

// The memo's lines; a line end after the last line adds no line.
QStringList MemoLines(const QPlainTextEdit* Memo) {
    QString text = Memo->toPlainText();
    if (text.isEmpty()) return {};
    // Removes a single line end only. "exe\n\n" still gives two lines, the second empty, and a
    // memo holding just "\n" gives one empty line, so the list is empty only for an empty memo.
    if (text.endsWith(u'\n')) text.chop(1);
    return text.split(u'\n');
}

} // namespace

// One extension per line with CRLF, including after the last. The search takes this text when no
// list is stored; the memo gets it with the line ends converted.
const QString kInitDoNotSearchFileExts = BuiltInDoNotSearchFileExts().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");

QString FileOptionRegPath() {
    // The trailing backslash matters: the sub-key DoNotSearchFileExt is appended to this path
    // directly.
    return MirezaRegis().DataPath + QStringLiteral("Search\\FileOption\\");
}

// Brings a typed number into the range of its unit and returns it still in that unit, not in
// bytes. 3000 GB becomes 2048, and a negative number becomes 0.
int64_t FileOptionSizeNumber(int64_t Number, int32_t UnitIndex) {
    // An unknown unit counts as bytes, which also keeps the index inside both tables.
    if (UnitIndex < 0 || UnitIndex > 3) UnitIndex = 0;
    const int64_t factor = kUnitFactors[UnitIndex];
    const int64_t number = std::clamp<int64_t>(Number, 0, kUnitCaps[UnitIndex]);
    const int64_t bytes = std::clamp<int64_t>(number * factor, 0, kMaxSearchBytes);
    // Divides rounding up, so a byte count that was not a multiple of the unit would not lose its
    // remainder. 1500 KB is 1536000 bytes and comes back as 1500.
    return (bytes + factor - 1) / factor;
}

// ---------------------------------------------------------------- reading the key

void SetSearchTermFromReadReg(TSearch* S) {
    try {
        // 1.
        if (!S) return;
        // Size and time conditions are switched off before the registry is touched, so the early
        // returns below leave none of them on from an earlier search.
        S->FileSizeSearching = S->FileTimeSearching_Create = S->FileTimeSearching_Access =
            S->FileTimeSearching_Write = false;
        S->DoNotSearchFileExtSearching = true;
        // This 0 remains only if the key cannot be opened. With an opened but empty key, step 3
        // yields 4, because system files are left out by default.
        S->ExtractFileAttr = 0;
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        // 2.
        if (!reg->OpenKey(FileOptionRegPath(), true)) return;
        // These readers get only a value name and no key, so they depend on the key opened just
        // above being the current one.
        const auto boolOf = [&](const char* Name, bool Default) {
            return BoolRead(QString::fromUtf8(Name), Default);
        };
        const auto intOf = [&](const char* Name, int32_t Default) {
            return IntegerRead(QString::fromUtf8(Name), Default);
        };
        // Tells a value that was never stored from one equal to its default, which the reading
        // helpers cannot do. The time conditions below need that difference.
        const auto exists = [&](const QString& Name) { return reg->ValueExists(Name); };
        S->FileSizeSearching = boolOf("FileSizeChecked", false);
        S->FileTimeSearching_Create = boolOf("UseFileTime_Create", false);
        S->FileTimeSearching_Access = boolOf("UseFileTime_Access", false);
        S->FileTimeSearching_Write = boolOf("UseFileTime_Write", false);
        S->DoNotSearchFileExtSearching = boolOf("DoNotSearchFileExtChecked", true);
        // 3.
        int32_t attr = 0;
        // The sum uses the Windows file attribute bits: 1 read-only, 2 hidden, 4 system, 32
        // archive. System and archive ticked together give 36.
        if (boolOf("ReadOnlyChecked", false)) attr += 1;
        if (boolOf("HiddenChecked", false)) attr += 2;
        if (boolOf("SystemChecked", true)) attr += 4;
        if (boolOf("ArchiveChecked", false)) attr += 32;
        S->ExtractFileAttr = attr;
        // 4.
        if (S->FileSizeSearching) {
            const int32_t unit = intOf("FileSizeUnit", 0);
            // The unit is checked before it indexes the table; an unknown one makes the stored
            // numbers count as bytes.
            const int64_t factor = unit >= 0 && unit <= 3 ? kUnitFactors[unit] : 1;
            // The sizes are stored as text in the chosen unit and turned into bytes here: "2" with
            // unit 2 (MB) gives 2097152. Text that is no number, zero or negative gives 0.
            const auto sizeOf = [&](const char* Name) {
                QString text;
                StringNameRead(QString::fromUtf8(Name), QStringLiteral("0"), text);
                bool ok = false;
                const int64_t n = text.trimmed().toLongLong(&ok);
                // A stored number beyond what the dialog writes is held at the largest size searched.
                if (!ok || n <= 0) return int64_t(0);
                // Compares by division, so the product is formed only when it fits. For GB the
                // limit is 1048576: that number gives exactly 2 to the 50th, and anything larger
                // is held there.
                return n > kMaxSearchBytes / factor ? kMaxSearchBytes : n * factor;
            };
            S->StartFileSize = sizeOf("StartFileSize");
            S->StopFileSize = sizeOf("StopFileSize");
            const int32_t range = intOf("FileSizeRange", 0);
            // The number is the entry of FileSizeRangeComboBox: 0 から, 1 以上, 2 以下. Anything else is
            // read as 0, so no invalid enum value arises.
            S->FileSizeRange = TSearchFileRange(range >= 0 && range <= 2 ? range : 0);
        }
        // 5.
        struct Kind {
            const char* name;
            // These members are references into the search object, so what the loop assigns to a
            // Kind changes the object itself.
            bool& use;
            bool& hourMinute;
            TSearchFileRange& range;
            double& start;
            double& stop;
        };
        Kind kinds[] = {
            {"Create", S->FileTimeSearching_Create, S->HourMinuteSearching_Create, S->FileTimeRange_Create,
             S->StartDateTime_Create, S->StopDateTime_Create},
            {"Access", S->FileTimeSearching_Access, S->HourMinuteSearching_Access, S->FileTimeRange_Access,
             S->StartDateTime_Access, S->StopDateTime_Access},
            {"Write", S->FileTimeSearching_Write, S->HourMinuteSearching_Write, S->FileTimeRange_Write,
             S->StartDateTime_Write, S->StopDateTime_Write},
        };
        for (Kind& k : kinds) {
            // A kind that is off keeps its former range and dates; they mean something only while
            // its flag is set.
            if (!k.use) continue;
            const QString kind = QString::fromUtf8(k.name);
            const auto name = [&](const char* What) { return QString::fromUtf8(What) + kind; };
            k.hourMinute = BoolRead(name("HourMinute_"), false);
            const int32_t range = IntegerRead(name("FileTimeRange_"), 0);
            k.range = TSearchFileRange(range >= 0 && range <= 3 ? range : 0);
            const bool only = k.range == srOnly;
            const bool fromTo = k.range == srRange;
            // A condition whose dates (or, with the time of day, times) were never stored is off.
            const bool complete = exists(name("StartDate_")) && (!fromTo || exists(name("StopDate_"))) &&
                                  (!k.hourMinute || only ||
                                   (exists(name("StartTime_")) && (!fromTo || exists(name("StopTime_")))));
            // k.use refers to the object's flag, so this drops the condition for the search while
            // the registry keeps its values. Without the check, a missing date would be read as
            // day 0.
            if (!complete) {
                k.use = false;
                continue;
            }
            // Dates and times are stored as separate values. Any fraction in a date is cut off
            // here, so the time of day can come only from the time values.
            double startDate = WholeDays(FloatRead(name("StartDate_"), 0));
            // Only a from-to range has a stop date of its own; the other ranges repeat the start
            // date.
            double stopDate = fromTo ? WholeDays(FloatRead(name("StopDate_"), 0)) : startDate;
            // The defaults span the whole day. A one-sided range with a time of day replaces the
            // start time only and keeps the end of the day as its stop time.
            double startTime = 0, stopTime = kDayEnd;
            if (k.hourMinute && !only) {
                startTime = DayFraction(FloatRead(name("StartTime_"), 0));
                if (fromTo) stopTime = DayFraction(FloatRead(name("StopTime_"), 0));
            }
            // A single day ignores stored times and runs from 0:00 to 23:59:59.999 of the start
            // date when the time of day is on.
            if (only) {
                stopDate = startDate;
                startTime = 0;
                stopTime = kDayEnd;
            }
            if (k.hourMinute) {
                // Before day zero the time must be subtracted, since the fraction counts away from
                // zero. Day -2 at 6:00 is -2.25; adding would give -1.75, which is 18:00 on day
                // -1.
                k.start = startDate < 0 ? startDate - startTime : startDate + startTime;
                k.stop = stopDate < 0 ? stopDate - stopTime : stopDate + stopTime;
            } else {
                // Without the time of day both ends are bare dates. The stop then carries no
                // end-of-day time, so whoever compares against it must do so in whole days.
                k.start = startDate;
                k.stop = stopDate;
            }
        }
        // 7.
        S->DoNotSearchCharCodeSearching = boolOf("NoSearchCharCode", false);
        // The stored ticks mean "leave out" while the object's flags mean "search", hence the
        // negation. An encoding with no stored value is searched. The flags are filled even when
        // NoSearchCharCode is off.
        for (int i = 0; i < 10; ++i)
            CharCodeFlag(*S, i) = !boolOf(kCharCodeNames[i], false);
        // Closed before step 6, which opens a key of its own for the extension list.
        reg->CloseKey();
        // 6.
        if (S->DoNotSearchFileExtSearching) SetDoNotSearchFileExtsFromRegis(S);
    } catch (const std::exception& e) {
        // The exception ends here, so the caller is not told by a return value. The search object
        // keeps whatever was set before the failure.
        Message_Error(
            ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("SetSearchTermFromReadReg"), e),
            nullptr);
    }
}

void SetDoNotSearchFileExtsFromRegis(TSearch* S) {
    try {
        // With the condition off the list is left as it is, not cleared; it is to be read only
        // while the flag is on.
        if (!S || !S->DoNotSearchFileExtSearching) return;
        // 1.
        S->DoNotSearchFileExts.clear();
        // 2.
        QString text;
        TRegistry* reg = AppRegistry();
        // Opened without creating it, so a missing sub-key is noticed and the built-in list used.
        // A sub-key that exists with a Count of 0 gives an empty list instead.
        if (reg && reg->OpenKey(FileOptionRegPath() + QStringLiteral("DoNotSearchFileExt\\"), false)) {
            // A negative stored count is treated as 0, so the loop does not run.
            const int32_t count = std::max(0, IntegerRead(QStringLiteral("Count"), 0));
            for (int32_t i = 0; i < count; ++i) {
                QString v;
                StringNameRead(QString::number(i), QString(), v);
                // The line end goes before each entry, so the text begins with one: entries exe
                // and dll give "\r\nexe\r\ndll". Blank entries are skipped although Count includes
                // them.
                if (!v.isEmpty()) text += QStringLiteral("\r\n") + v;
            }
            reg->CloseKey();
        } else {
            text = kInitDoNotSearchFileExts;
        }
        // 3.
        if (!text.isEmpty()) SetFileExts(text, S->DoNotSearchFileExts);
    } catch (const std::exception& e) {
        Message_Error(
            ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("SetDoNotSearchFileExtsFromRegis"), e),
            nullptr);
    }
}

// ---------------------------------------------------------------- the pages

void TSearchForm::BuildFileConditionPages() {
    // ---- ファイル条件1
    QWidget* p1 = FileOpt1_TabSheet;
    // Each control has its group box as parent, so its coordinates are relative to the box, and Qt
    // deletes it together with the page.
    FileSizeGroup = Named(new QGroupBox(QStringLiteral(" ファイルサイズ "), p1), "FileSizeGroup");
    FileSizeGroup->setGeometry(8, 4, 500, 74);
    FileSizeCheck = Check(FileSizeGroup, "FileSizeCheck", QStringLiteral("考慮する(&R)"), 8, 18, 110);
    SizeUnitLabel = Label(FileSizeGroup, QStringLiteral("単位(&T):"), 300, 18, 60);
    // The entry's index is what gets stored and what selects the factor in kUnitFactors, so
    // entries may be renamed but not reordered.
    SizeUnitComboBox =
        List(FileSizeGroup, "SizeUnitComboBox",
             {QStringLiteral(" B"), QStringLiteral(" KB"), QStringLiteral(" MB"), QStringLiteral(" GB")}, 360,
             16, 70);
    // The dialog starts with MB, while a key without FileSizeUnit is read as bytes. The writer
    // therefore stores the unit along with the sizes.
    SizeUnitComboBox->setCurrentIndex(2);
    StartFileSizeEdit = SizeEdit(FileSizeGroup, "StartFileSizeEdit", 8, 44);
    // The order of the entries is the stored FileSizeRange. Entry 0 is the only one that uses the
    // second edit.
    FileSizeRangeComboBox =
        List(FileSizeGroup, "FileSizeRangeComboBox",
             {QStringLiteral(" から"), QStringLiteral(" 以上"), QStringLiteral(" 以下")}, 122, 44, 70);
    StopFileSizeEdit = SizeEdit(FileSizeGroup, "StopFileSizeEdit", 200, 44);
    StopFileSizeLabel = Label(FileSizeGroup, QStringLiteral("まで"), 314, 46, 40);

    FileTimeGroup = Named(new QGroupBox(QStringLiteral(" ファイル日時 "), p1), "FileTimeGroup");
    FileTimeGroup->setGeometry(8, 80, 500, 90);
    FileTime_CreateBtn = Button(FileTimeGroup, "FileTime_CreateBtn", QStringLiteral("作成(&Y)"), 8, 16, 70);
    FileTime_AccessBtn = Button(FileTimeGroup, "FileTime_AccessBtn", QStringLiteral("ｱｸｾｽ(&H)"), 8, 40, 70);
    FileTime_WriteBtn = Button(FileTimeGroup, "FileTime_WriteBtn", QStringLiteral("更新(&B)"), 8, 64, 70);
    // The width given here is only a start: CalcTextWidth_CheckBox fits the box to its caption
    // whenever that may have changed.
    FileTime_CreateCheck =
        Check(FileTimeGroup, "FileTime_CreateCheck", QStringLiteral("(&U)FileTime_CreateCheck"), 86, 17, 200);
    FileTime_AccessCheck =
        Check(FileTimeGroup, "FileTime_AccessCheck", QStringLiteral("(&J)FileTime_AccessCheck"), 86, 41, 200);
    FileTime_WriteCheck =
        Check(FileTimeGroup, "FileTime_WriteCheck", QStringLiteral("(&N)FileTime_WriteCheck"), 86, 65, 200);

    FileAttrGroup = Named(new QGroupBox(QStringLiteral(" 検索しないファイルの属性 "), p1), "FileAttrGroup");
    FileAttrGroup->setGeometry(8, 172, 500, 46);
    ReadOnlyCheck = Check(FileAttrGroup, "ReadOnlyCheck", QStringLiteral("読み出し専用ﾌｧｲﾙ(&I)"), 8, 18, 130);
    HiddenCheck = Check(FileAttrGroup, "HiddenCheck", QStringLiteral("隠しﾌｧｲﾙ(&K)"), 140, 18, 110);
    SystemCheck = Check(FileAttrGroup, "SystemCheck", QStringLiteral("ｼｽﾃﾑﾌｧｲﾙ(&L)"), 252, 18, 110);
    ArchiveCheck = Check(FileAttrGroup, "ArchiveCheck", QStringLiteral("ｱｰｶｲﾌﾞﾌｧｲﾙ(&O)"), 364, 18, 120);
    // Agrees with the default used when the key is read, so an untouched dialog and an empty key
    // both leave out system files.
    SystemCheck->setChecked(true);

    // ---- ファイル条件2
    QWidget* p2 = FileOpt2_TabSheet;
    DoNotSearchFileExtGroup =
        Named(new QGroupBox(QStringLiteral(" 検索しないファイルの拡張子 "), p2), "DoNotSearchFileExtGroup");
    DoNotSearchFileExtGroup->setGeometry(8, 4, 250, 214);
    DoNotSearchFileExtCheck =
        Check(DoNotSearchFileExtGroup, "DoNotSearchFileExtCheck", QStringLiteral("考慮する(&Y)"), 8, 18, 110);
    DoNotSearchFileExtCheck->setChecked(true);
    Label(DoNotSearchFileExtGroup, QStringLiteral("拡張子リスト(&H):"), 8, 40, 120);
    DoNotSearchFileExtMemo = Named(new QPlainTextEdit(DoNotSearchFileExtGroup), "DoNotSearchFileExtMemo");
    DoNotSearchFileExtMemo->setGeometry(8, 60, 140, 146);
    // Starting text of the memo only. SetInitBtn does not return to it but to the list in
    // MZ_Init.nse or, without that file, to kInitDoNotSearchFileExts.
    DoNotSearchFileExtMemo->setPlainText(QStringLiteral(
        "exe\ndll\nhlp\nchm\nchq\ngid\nbmp\nico\ncur\nani\ngif\njpg\npng\nwmf\nwmv\nzip\nlzh\nwav\n"
        "fon\nttf\nttc\ndic\nsys\npf\nmof\ndoc\ntmp"));
    SaveBtn = Button(DoNotSearchFileExtGroup, "SaveBtn", QStringLiteral("保存(&J)"), 156, 60, 86);
    ReadBtn = Button(DoNotSearchFileExtGroup, "ReadBtn", QStringLiteral("読み込み(&U)"), 156, 86, 86);
    SetInitBtn = Button(DoNotSearchFileExtGroup, "SetInitBtn", QStringLiteral("初期設定(&N)"), 156, 112, 86);

    NoSearchCharCodeGroup =
        Named(new QGroupBox(QStringLiteral(" 検索しない文字コード "), p2), "NoSearchCharCodeGroup");
    NoSearchCharCodeGroup->setGeometry(264, 4, 244, 214);
    NoSearchCharCodeCheck =
        Check(NoSearchCharCodeGroup, "NoSearchCharCodeCheck", QStringLiteral("考慮する(&I)"), 8, 18, 110);
    NoSearchCharCodeCheckListBox =
        Named(new QListWidget(NoSearchCharCodeGroup), "NoSearchCharCodeCheckListBox");
    NoSearchCharCodeCheckListBox->setGeometry(8, 40, 140, 166);
    // Entries are matched to their value names and search flags by position alone, so this order
    // must stay that of kCharCodeNames and CharCodeFlag.
    for (const char* name : {"Shift_JIS", "JIS", "EUC-JP", "UTF-16LE", "UTF-16LE（BOM）", "UTF-16BE",
                             "UTF-!6BE(BOM)", "UTF-8", "UTF-8（BOM）", "UTF-7"}) {
        auto* item = new QListWidgetItem(QString::fromUtf8(name), NoSearchCharCodeCheckListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so the unticked state has to
        // be set explicitly.
        item->setCheckState(Qt::Unchecked);
    }
    // Matches the unticked NoSearchCharCodeCheck. The toggled signal fires on changes only, so the
    // first state must be set by hand.
    NoSearchCharCodeCheckListBox->setEnabled(false);
    CheckBtn = Button(NoSearchCharCodeGroup, "CheckBtn", QStringLiteral("チェック(&K)"), 154, 40, 84);

    // ---- Handlers
    connect(NoSearchCharCodeCheck, &QCheckBox::toggled, NoSearchCharCodeCheckListBox, &QWidget::setEnabled);
    connect(FileSizeCheck, &QCheckBox::clicked, this, [this] { FileSizeCheckClick(); });
    connect(FileSizeRangeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { FileSizeRangeComboBoxChange(); });
    // The stop is corrected once the edit has finished handling the key that changed it.
    connect(StartFileSizeEdit, &QLineEdit::textChanged, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { StartFileSizeEditChange(); }, Qt::QueuedConnection);
    });
    connect(StopFileSizeEdit, &QLineEdit::textChanged, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { StopFileSizeEditChange(); }, Qt::QueuedConnection);
    });
    connect(FileTime_CreateBtn, &QPushButton::clicked, this, [this] { FileTime_CreateBtnClick(); });
    connect(FileTime_AccessBtn, &QPushButton::clicked, this, [this] { FileTime_AccessBtnClick(); });
    connect(FileTime_WriteBtn, &QPushButton::clicked, this, [this] { FileTime_WriteBtnClick(); });
    // The clicked signal comes from the user and not from setChecked. After a change made in code,
    // the controls are brought in line by FileOpt2_TabSheetShow when the page is shown.
    connect(DoNotSearchFileExtCheck, &QCheckBox::clicked, this, [this] { DoNotSearchFileExtCheckClick(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(ReadBtn, &QPushButton::clicked, this, [this] { ReadBtnClick(); });
    connect(SetInitBtn, &QPushButton::clicked, this, [this] { SetInitBtnClick(); });
    connect(CheckBtn, &QPushButton::clicked, this, [this] { CheckBtnClick(); });
    // Pages are compared by widget and not by index, so moving or removing tabs does not break
    // this. With no current tab the index is -1 and widget() returns null.
    connect(Search_PageControl, &QTabWidget::currentChanged, this, [this](int Index) {
        QWidget* page = Search_PageControl->widget(Index);
        if (page == FileOpt1_TabSheet)
            FileOpt1_TabSheetShow();
        else if (page == FileOpt2_TabSheet)
            FileOpt2_TabSheetShow();
    });
    // Nothing was connected while the controls were filled, so their enabled and visible states
    // are set once here.
    ShowFileSize();
    FileSizeRangeComboBoxChange();
}

void TSearchForm::CalcTextWidth_CheckBox(QCheckBox* ACheckBox) {
    if (!ACheckBox) return;
    QString text = ACheckBox->text();
    // The ampersand marks the shortcut letter and is not drawn, so it must not count toward the
    // width.
    text.remove(u'&');
    const int indicator =
        ACheckBox->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, ACheckBox) +
        ACheckBox->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, ACheckBox);
    // The box's height is added as slack at the right edge. A text of 180 pixels with 19 for
    // indicator and gap and a height of 20 gives a width of 219.
    ACheckBox->resize(ACheckBox->fontMetrics().horizontalAdvance(text) + indicator + ACheckBox->height(),
                      ACheckBox->height());
}

void TSearchForm::CalcTextWidth_CheckBoxes() {
    for (QCheckBox* c : {FileTime_CreateCheck, FileTime_AccessCheck, FileTime_WriteCheck})
        CalcTextWidth_CheckBox(c);
}

// Besides enabling the size controls, it refits the file time check boxes, so it also serves as a
// refresh of that page.
void TSearchForm::ShowFileSize() {
    CalcTextWidth_CheckBoxes();
    const bool on = FileSizeCheck->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{SizeUnitLabel, SizeUnitComboBox, StartFileSizeEdit, StopFileSizeEdit,
                                         FileSizeRangeComboBox, StopFileSizeLabel})
        w->setEnabled(on);
}

// The second edit and its label are hidden for the one-sided ranges. Its text stays, so the number
// is back when から is chosen again, and it is still stored.
void TSearchForm::FileSizeRangeComboBoxChange() {
    const bool fromTo = FileSizeRangeComboBox->currentIndex() == 0;
    StopFileSizeEdit->setVisible(fromTo);
    StopFileSizeLabel->setVisible(fromTo);
    if (fromTo) StopFileSizeEdit->setEnabled(FileSizeCheck->isChecked());
}

// Raises the stop to the start when it is lower: 500 and 100 become 500 and 500. The start is
// never changed.
void TSearchForm::AllowFileSizeChange() {
    // An empty edit is usually one being retyped, so nothing is corrected until both hold a
    // number.
    if (StartFileSizeEdit->text().isEmpty() || StopFileSizeEdit->text().isEmpty()) return;
    const auto start = EditNumber(StartFileSizeEdit), stop = EditNumber(StopFileSizeEdit);
    if (!start || !stop) return;
    // Setting the text fires textChanged once more. By then the two numbers are equal, so a
    // further call changes nothing and the exchange ends.
    if (*stop < *start) StopFileSizeEdit->SetText(StartFileSizeEdit->Text());
}

void TSearchForm::DoNotSearchFileExtCheckClick() {
    SetDoNotSearchFileExtControls(DoNotSearchFileExtCheck->isChecked());
}

// Derives the enabled states anew from the two check boxes each time the page is shown, so ticks
// set in code take effect too.
void TSearchForm::FileOpt2_TabSheetShow() {
    SetDoNotSearchFileExtControls(DoNotSearchFileExtCheck->isChecked());
    NoSearchCharCodeCheckListBox->setEnabled(NoSearchCharCodeCheck->isChecked());
}

void TSearchForm::SetDoNotSearchFileExtControls(bool Enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{DoNotSearchFileExtMemo, SaveBtn, ReadBtn, SetInitBtn})
        w->setEnabled(Enabled);
}

void TSearchForm::CheckBtnClick() {
    // The button alternates between ticking and unticking all entries. It follows this remembered
    // flag and not the entries, so ticks made by hand do not influence the next click.
    DoCheck = !DoCheck;
    for (int i = 0; i < NoSearchCharCodeCheckListBox->count(); ++i)
        NoSearchCharCodeCheckListBox->item(i)->setCheckState(DoCheck ? Qt::Checked : Qt::Unchecked);
}

void TSearchForm::SetFileTimeCaption(QCheckBox* ACheck, bool HourMinute, uint8_t FileTimeRange,
                                     double StartDate, double StartTime, double StopDate, double StopTime,
                                     QChar Letter) {
    if (!ACheck) return;
    const QString date = QStringLiteral("yyyy/MM/dd"), time = QStringLiteral("H:mm:ss");
    QString c = QStringLiteral("(&") + Letter + QStringLiteral(") ") + DaysToDate(StartDate).toString(date);
    // Range 3 covers one whole day, so no time is shown for it even when the time of day is on.
    // The reader of the key ignores the time in the same case.
    if (HourMinute && FileTimeRange != 3)
        c += QStringLiteral("  ") + DayFractionToTime(StartTime).toString(time);
    c += u' ' + FileTimeRangeWord(FileTimeRange);
    // Only range 0 has an end, so the stop date, its time and まで are added for it alone.
    if (FileTimeRange == 0) {
        c += QStringLiteral("  ") + DaysToDate(StopDate).toString(date);
        if (HourMinute) c += QStringLiteral("  ") + DayFractionToTime(StopTime).toString(time);
        c += QStringLiteral("  まで");
    }
    ACheck->setText(c);
}

void TSearchForm::ShowFileTimeForm(uint8_t UseType) {
    try {
        update();
        // The shared data is filled before the form is created, so it is already valid for
        // anything the form does while being built.
        FileTimeFDatas().FileTimeKind = UseType;
        FileTimeFDatas().SearchForm = this;
        auto* form = new TFileTimeForm(this);
        form->DialogParent = this;
        form->UseType = UseType;
        form->exec();
        // FileTimeResult decides whether the input is taken over, not the return value of exec.
        // The form must therefore still exist here and is released only at the end.
        if (form->FileTimeResult) {
            form->Execute();
            // UseType 0 is creation, 1 access and anything else writing. Only the check box of the
            // edited kind is refitted, and only after Execute has run.
            CalcTextWidth_CheckBox(UseType == 0   ? FileTime_CreateCheck
                                   : UseType == 1 ? FileTime_AccessCheck
                                                  : FileTime_WriteCheck);
        }
        update();
        // Cleared before the form is released, so the shared data does not go on pointing to this
        // dialog.
        FileTimeFDatas().SearchForm = nullptr;
        FormRelease(form);
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("ShowFileTimeForm"), e), this);
    }
}

// ---------------------------------------------------------------- writing the key

void TSearchForm::RegisWrite_FileOption() {
    ReportErrors(kUnit, "RegisWrite_FileOption", this, [&] {
        // 1.
        TRegistry* reg = AppRegistry();
        // If IsShown holds for neither page the stored key stays untouched, so a search without
        // file conditions does not erase the earlier ones.
        if (!reg || (!IsShown(FileOpt1_TabSheet) && !IsShown(FileOpt2_TabSheet))) return;
        // 2.
        const QString key = FileOptionRegPath();
        // The whole key is removed first, since some values are written only under a condition.
        // Otherwise old sizes or list entries beyond the new Count would survive.
        reg->DeleteKey(key);
        if (!reg->OpenKey(key, true)) return;
        // 3.
        const std::pair<const char*, QCheckBox*> checks[] = {
            {"FileSizeChecked", FileSizeCheck}, {"DoNotSearchFileExtChecked", DoNotSearchFileExtCheck},
            {"ReadOnlyChecked", ReadOnlyCheck}, {"HiddenChecked", HiddenCheck},
            {"ArchiveChecked", ArchiveCheck},   {"SystemChecked", SystemCheck}};
        for (const auto& [name, c] : checks)
            reg->WriteBool(QString::fromUtf8(name), c->isChecked());
        // 4.
        if (FileSizeCheck->isChecked()) {
            // A combo box without a selection reports -1, which is stored as the first entry.
            const int32_t unit = std::max(0, SizeUnitComboBox->currentIndex());
            reg->WriteInteger(QStringLiteral("FileSizeUnit"), unit);
            // An edit left empty counts as 0 here, while AllowFileSizeChange leaves it alone.
            const int64_t start = EditNumber(StartFileSizeEdit).value_or(0);
            const int64_t stop = EditNumber(StopFileSizeEdit).value_or(0);
            // Written as text because a size in bytes can exceed 32 bits. The number stays in its
            // unit, so 3000 GB is stored as "2048" with unit 3, and the reader multiplies.
            reg->WriteString(QStringLiteral("StartFileSize"),
                             QString::number(FileOptionSizeNumber(start, unit)));
            reg->WriteString(QStringLiteral("StopFileSize"),
                             QString::number(FileOptionSizeNumber(stop, unit)));
            reg->WriteInteger(QStringLiteral("FileSizeRange"),
                              std::max(0, FileSizeRangeComboBox->currentIndex()));
        }
        // 5.
        UseFileTime_Create = FileTime_CreateCheck->isChecked();
        UseFileTime_Access = FileTime_AccessCheck->isChecked();
        UseFileTime_Write = FileTime_WriteCheck->isChecked();
        struct Kind {
            const char* name;
            bool use, hourMinute;
            uint8_t range;
            double startDate, startTime, stopDate, stopTime;
        };
        const Kind kinds[] = {
            {"Create", UseFileTime_Create, HourMinute_Create, FileTimeRange_Create, StartDate_Create,
             StartTime_Create, StopDate_Create, StopTime_Create},
            {"Access", UseFileTime_Access, HourMinute_Access, FileTimeRange_Access, StartDate_Access,
             StartTime_Access, StopDate_Access, StopTime_Access},
            {"Write", UseFileTime_Write, HourMinute_Write, FileTimeRange_Write, StartDate_Write,
             StartTime_Write, StopDate_Write, StopTime_Write},
        };
        // All three kinds are stored, ticked or not. The start and stop values thus exist whenever
        // a kind is on, which the reader requires before it applies the condition.
        for (const Kind& k : kinds) {
            const QString kind = QString::fromUtf8(k.name);
            reg->WriteBool(QStringLiteral("UseFileTime_") + kind, k.use);
            reg->WriteBool(QStringLiteral("HourMinute_") + kind, k.hourMinute);
            reg->WriteInteger(QStringLiteral("FileTimeRange_") + kind, k.range);
            // Date and time go into separate values; SetSearchTermFromReadReg joins them and
            // handles dates before day zero.
            reg->WriteFloat(QStringLiteral("StartDate_") + kind, k.startDate);
            reg->WriteFloat(QStringLiteral("StartTime_") + kind, k.startTime);
            reg->WriteFloat(QStringLiteral("StopDate_") + kind, k.stopDate);
            reg->WriteFloat(QStringLiteral("StopTime_") + kind, k.stopTime);
        }
        // 7. (before 6, whose sub-key moves the current key)
        reg->WriteBool(QStringLiteral("NoSearchCharCode"), NoSearchCharCodeCheck->isChecked());
        for (int i = 0; i < 10 && i < NoSearchCharCodeCheckListBox->count(); ++i)
            reg->WriteBool(QString::fromUtf8(kCharCodeNames[i]),
                           NoSearchCharCodeCheckListBox->item(i)->checkState() == Qt::Checked);
        // 6.
        const QStringList lines = MemoLines(DoNotSearchFileExtMemo);
        // With the box unticked or the memo empty, no sub-key is written. If the condition is on,
        // the reader then falls back to the built-in list.
        if (DoNotSearchFileExtCheck->isChecked() && !lines.isEmpty()) {
            if (!reg->OpenKey(key + QStringLiteral("DoNotSearchFileExt\\"), true)) return;
            // Count includes blank lines, so the numbering has no gaps: exe, a blank line and dll
            // give Count 3 with values 0 to 2, and the reader skips value 1.
            reg->WriteInteger(QStringLiteral("Count"), int32_t(lines.size()));
            for (int i = 0; i < lines.size(); ++i)
                reg->WriteString(QString::number(i), lines[i]);
        }
        reg->CloseKey();
    });
}

// ---------------------------------------------------------------- the list files

void TSearchForm::ReadDoNotSearchFileExts(const QString& FileName) {
    ReadFileExtsFromFile(DoNotSearchFileExtMemo, FileName);
}

bool TSearchForm::WriteDoNotSearchFileExts(const QString& FileName) {
    const QStringList lines = MemoLines(DoNotSearchFileExtMemo);
    // An empty memo counts as success without creating or changing a file, so the caller reports
    // no error.
    if (lines.isEmpty()) return true;
    const QByteArray bytes = HistoryBytesFromLines(lines);
    // QSaveFile writes to a temporary file and replaces the target only on commit. If opening or
    // writing fails, commit is not reached and an existing list file keeps its content.
    QSaveFile f(FileName);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

void TSearchForm::ReadDoNotSearchFileExtsFromIntFile() {
    // No file is read here: the text is the built-in list. The memo needs plain line feeds, and
    // the last one is cut off so no blank line appears at the end.
    QString text = kInitDoNotSearchFileExts;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n')) text.chop(1);
    DoNotSearchFileExtMemo->setPlainText(text);
}

void TSearchForm::SetInitDoNotSearchFileExts() {
    const QString file = GetAppDataDir() + QStringLiteral("/Init/MZ_Init.nse");
    // A list file in the application data folder takes precedence over the built-in list. If it
    // exists but cannot be opened, the memo stays as it was; there is no fallback.
    if (QFileInfo(file).isFile()) {
        if (CanOpenFile_Msg(file, IsDoBeep(), this)) ReadDoNotSearchFileExts(file);
    } else {
        ReadDoNotSearchFileExtsFromIntFile();
    }
}

void TSearchForm::ReadBtnClick() {
    ReportErrors(kUnit, "ReadBtnClick", this, [&] {
        update();
        QString dir, ext;
        ReadReg_Dir_Ext(kExtDialogName, dir, ext);
        // The remembered folder may have been deleted or never stored, so it is used only if it
        // still exists.
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir() + QStringLiteral("/Option");
        if (ext.isEmpty()) ext = QStringLiteral(".nse");
        QFileDialog dlg(this, GetCaption(QStringLiteral("[非検索拡張子]ファイルの読み込み")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        // The first filter follows the remembered extension, so after a file with another
        // extension was chosen, that one is offered next time.
        dlg.setNameFilters(
            {QStringLiteral("[非検索拡張子]ファイル(*") + ext + u')', QStringLiteral("すべてのファイル(*)")});
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QFileInfo info(chosen);
        // Remembered before the file is opened, so the choice is kept even if opening fails. For a
        // name without suffix an empty extension is stored, which the next call replaces with
        // .nse.
        WriteReg_Dir_Ext(kExtDialogName, info.absolutePath(),
                         info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix());
        QString target;
        // The file opened is the one FileName_CheckLink puts into target, while the folder
        // remembered above is that of the chosen name.
        FileName_CheckLink(chosen, target);
        if (CanOpenFile_Msg(target, IsDoBeep(), this)) ReadDoNotSearchFileExts(target);
    });
}

void TSearchForm::SaveBtnClick() {
    ReportErrors(kUnit, "SaveBtnClick", this, [&] {
        update();
        QString dir, ext;
        ReadReg_Dir_Ext(kExtDialogName, dir, ext);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir() + QStringLiteral("/Option");
        if (ext.isEmpty()) ext = QStringLiteral(".nse");
        const QString chosen = AskSettingsFileSaveName(
            this, GetCaption(QStringLiteral("[非検索拡張子]ファイルの保存")), dir, ext, [](const QString& E) {
                return QStringList{QStringLiteral("[非検索拡張子]ファイル(*") + E + u')',
                                   QStringLiteral("すべてのファイル(*)")};
            });
        if (chosen.isEmpty()) return;
        const QFileInfo info(chosen);
        // Takes off the last suffix and its dot so that ext replaces it: list.txt with .nse
        // becomes list.nse, a.b.txt becomes a.b.nse, and a plain list becomes list.nse.
        const QString base =
            info.suffix().isEmpty() ? chosen : chosen.left(chosen.size() - info.suffix().size() - 1);
        const QString target = base + ext;
        WriteReg_Dir_Ext(kExtDialogName, info.absolutePath(), ext);
        // The check is made on the final name, which can differ from the chosen one once the
        // extension has been replaced.
        if (!CanSaveFile_Msg(target, IsDoBeep(), this)) return;
        // The writer only returns false, so the failure is turned into an exception here, for
        // ReportErrors to show with the file name.
        if (!WriteDoNotSearchFileExts(target))
            throw EFileError(QStringLiteral("ファイル %1 を作成できません。").arg(target), 0);
    });
}

void TSearchForm::SetInitBtnClick() {
    ReportErrors(kUnit, "SetInitBtnClick", this, [&] {
        update();
        // Asks first because the memo's content is replaced as a whole. The stored key changes
        // only when RegisWrite_FileOption runs.
        if (MessageDlgCenterPos(
                QStringLiteral("ファイル検索しないファイル拡張子リストを初期設定に戻しますか？"),
                mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        SetInitDoNotSearchFileExts();
    });
}
