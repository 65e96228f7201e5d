// The division figures of the text-processing dialog (sizes, line counts and memory needs beside
// each division) and its random-order page.
#include "TextProcessingF.h"

#include <QFontMetrics>
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidgetItem>
#include <cmath>
#include <random>

#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_Edits.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Stds.h"
#include "textproc/M_TextProcessings.h"
#include "textproc/TP_ProgressF.h"
#include "foundation/Mireza_Utils.h"
#include "platform/ProgramIdentity.h"
#include "textproc/M_TextProcessings_Memory.h"

namespace {

// Handed to ReportErrors together with the method's name wherever this code wraps its work in that
// call.
constexpr const char* kUnit = "TextProcessingF";
// Column numbers of the rows in FilesListView. CalcFileSize_LV, CalcLineCount_LV_Total and
// DidCalcLineCounts exchange their results through the text of these cells, so the numbers must
// match the order of the list's columns.
enum : int { colInput = 1, colCode = 3, colSize = 4, colLines = 5, colTime = 6 };

// Returns the pointer it was given with its own type, so a widget can be created, named and stored
// in one expression.
template <class T> T* Named(T* W, const char* Name) {
    W->setObjectName(QString::fromLatin1(Name));
    return W;
}

// Auto-default is switched off because a push button in a dialog otherwise becomes a candidate for
// the Enter key, and Enter in one of the edit fields would then press it.
QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W,
                    int H = 24) {
    auto* b = Named(new QPushButton(Caption, Parent), Name);
    b->setAutoDefault(false);
    b->setGeometry(X, Y, W, H);
    return b;
}

QString N0(long double V) {
    QString s;
    ThousandFormat(V, s);
    return s;
}

// Bytes in whole megabytes, rounded up.
long double MB(long double V) {
    // One byte gives 1, 2097152 bytes give 2 and 2097153 bytes give 3, so a displayed need is not
    // below the computed one.
    return std::ceil(V / 1048576.0L);
}

} // namespace

// Reads back the cell text that DidCalcLineCounts writes: either one number or "records / lines".
// For "1,234 / 5,678" the result is 1234 with Records set and 5678 without it. A single number is
// returned in both cases, and an empty text gives 0. Commas and other characters are passed over,
// a minus sign too, so "-1" would read as 1 and callers must sort it out beforehand.
int64_t GetLineCountFrom(QStringView Text, bool Records) {
    int64_t first = 0, value = 0;
    bool second = false;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        // QChar::isDigit also accepts digits of other scripts, such as full-width ones, for which
        // subtracting u'0' would give a wrong value; the limit of 128 leaves just 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            value = value * 10 + (c.unicode() - u'0');
        else if (c == u' ' && !second) {
            first = value;
            value = 0;
            second = true;
            // In "1,234 / 5,678" the first blank is at index 5. Adding 2 here and 1 in the loop
            // header continues at index 8, the first digit of the second number.
            i += 2; // the slash and the blank after it
        }
    }
    // A record count of 0 falls through to the line count.
    if (Records && second && first > 0) return first;
    return value;
}

// Turns an entry of the seed list into the 32-bit seed. An entry is a letter, a colon, a blank and
// then the value, as AddRandomSeedBtnClick builds it, so the value starts at index 3. An entry
// with no value, such as "C: ", is shorter than 4 characters and gives 0, as does an unknown
// letter.
uint32_t GetRandomSeedFromStr(QStringView Entry) {
    if (Entry.size() < 4) return 0;
    const QString value = Entry.mid(3).toString();
    switch (Entry[0].unicode()) {
    case u'A': {
        QString digits = value;
        // The number was stored with thousands separators, which toLongLong would not accept in
        // the default C locale.
        digits.remove(u',');
        bool ok = false;
        const qlonglong n = digits.toLongLong(&ok);
        // Keeps the low 32 bits: 5,000,000,000 becomes 705,032,704. Text that is not a number
        // gives 0, which cannot be told apart from an entered 0.
        return ok ? static_cast<uint32_t>(static_cast<uint64_t>(n) & 0xFFFFFFFFu) : 0;
    }
    case u'B': {
        // The current time is passed along as the default value for the conversion.
        const QDateTime at = QDateTimeFromDateTime(
            StrToDateTimeDefUse(value, DateTimeFromQDateTime(QDateTime::currentDateTime())));
        return static_cast<uint32_t>(GetRandomNumberFromDateTime(at.date(), at.time()));
    }
    case u'C':
        return static_cast<uint32_t>(GetRandomNumberFromStr(value));
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- sizes and line counts

int32_t TTextProcessingForm::GetChildDivideCount() const {
    // Number of sub-parts each part is split into. Unchecked means 1, that is, no second division;
    // otherwise it is a power of two taken from the index: index 0 gives 2, index 2 gives 8. With
    // nothing selected the index is -1 and is treated as 0.
    if (!UseDivide2Check->isChecked()) return 1;
    return int32_t(1) << (std::max(0, Divide2ComboBox->currentIndex()) + 1);
}

// Returns the exact size in bytes, or -1 when the row does not exist, its input name is empty or
// the name is not an existing file. Report controls the message box, which a missing row does not
// raise; Show controls whether the size cell is written.
int64_t TTextProcessingForm::CalcFileSize_LV(int Row, bool Report, bool Show) {
    QTreeWidgetItem* row = FilesListView->Item(Row);
    if (!row) return -1;
    const QFileInfo info(row->text(colInput));
    if (row->text(colInput).isEmpty() || !info.isFile()) {
        if (Report)
            MessageDlgCenterPos(GetMsg_Dir_FileName(row->text(colInput)) +
                                    QStringLiteral("\r\n\r\n外部ファイルが存在しません。"),
                                mtInformation, mbOKOnly, mbOK, this);
        return -1;
    }
    const int64_t size = info.size();
    // Rounded up for display only: 1 byte shows as 1 KB and 1025 bytes as 2 KB, while the
    // unrounded size is returned and summed.
    if (Show) row->setText(colSize, N0((size + 1023) / 1024) + QStringLiteral(" KB"));
    return size;
}

// Stops at the first row without a size and returns -1, not a partial sum. With Report the user
// sees the message for that file first and then the one about the cancelled calculation. With
// Show, the rows before the failing one already have their new sizes. An empty list gives 0.
int64_t TTextProcessingForm::CalcFileSize_LV_Total(bool Report, bool Show) {
    int64_t total = 0;
    for (int i = 0; i < FilesListView->Count(); ++i) {
        const int64_t size = CalcFileSize_LV(i, Report, Show);
        if (size < 0) {
            if (Report)
                MessageDlgCenterPos(QStringLiteral("ファイルサイズの計算を中止します。"), mtInformation,
                                    mbOKOnly, mbOK, this);
            return -1;
        }
        total += size;
    }
    return total;
}

// Sums the counts already shown in the list and opens no file. Rows not counted yet are left out,
// so the total may cover only some of the files.
int64_t TTextProcessingForm::CalcLineCount_LV_Total() const {
    int64_t total = 0;
    const bool records = UseDblQuartCheck->isChecked();
    for (int i = 0; i < FilesListView->Count(); ++i) {
        const QString text = FilesListView->Item(i)->text(colLines);
        // "-1" has to be skipped here, because GetLineCountFrom ignores the minus sign and would
        // add 1.
        if (text.isEmpty() || text == QLatin1String("-1")) continue;
        total += GetLineCountFrom(text, records);
    }
    return total;
}

// Computes no sizes: it tells whether the list has at least one row and each row names an existing
// file. Show_FileSize_Method uses it as its condition for writing figures.
bool TTextProcessingForm::CalcDividedFileSizes() {
    if (FilesListView->Count() == 0) return false;
    for (int i = 0; i < FilesListView->Count(); ++i) {
        const QString input = FilesListView->Item(i)->text(colInput);
        if (input.isEmpty() || !QFileInfo(input).isFile()) return false;
    }
    return true;
}

// Refreshes the two totals and then the figures in the division box. A return inside the lambda
// leaves only the lambda, so the caller carries on after a failure, with -1 in CalcTotalFileSize
// and the box's earlier texts unchanged.
void TTextProcessingForm::Add_FileSize_Method(bool Report, bool Show) {
    ReportErrors(kUnit, "Add_FileSize_Method", this, [&] {
        // For this type only the size total is needed; the line total and the division box are
        // left as they are.
        if (ProcessType == 6) {
            CalcTotalFileSize = CalcFileSize_LV_Total(Report, Show);
            return;
        }
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor takes the wait cursor back on the early returns and on an exception too.
        // Override cursors are stacked, so each one set needs exactly one restore.
        struct Restore {
            ~Restore() { QGuiApplication::restoreOverrideCursor(); }
        } restore;
        CalcTotalLineCount = CalcLineCount_LV_Total();
        if (CalcTotalLineCount < 0) return;
        CalcTotalFileSize = CalcFileSize_LV_Total(Report, Show);
        if (CalcTotalFileSize < 0) return;
        Show_FileSize_Method(CalcTotalFileSize, CalcTotalLineCount);
    });
}

void TTextProcessingForm::CalcFileSizeBtnClick() {
    // Sizes and memory needs belong to a project, chosen in the project list.
    if (ProjectComboBox->currentText().isEmpty()) {
        MessageDlgCenterPos(QStringLiteral("プロジェクト名が設定されていません。"), mtInformation, mbOKOnly,
                            mbOK, this);
        // Puts the user straight at the field that has to be filled in before the button does
        // anything.
        ProjectComboBox->setFocus();
        return;
    }
    Add_FileSize_Method(true, true);
    // The totals, also those of a failed count, stay with the project.
    WriteCalcInfo();
    SaveCurrentProjectInfoFile();
}

// Bytes per line that the sort key adds to the memory estimate; it becomes the factor b in
// GetNeedMemory_Divide. The cases are positions in CompareStrTypeComboBox, so reordering or
// inserting entries there means adapting this list. Other positions, and no selection, count as 0.
int32_t TTextProcessingForm::CompareKeySize() const {
    switch (CompareStrTypeComboBox->currentIndex()) {
    case 11:
    case 12:
    case 16:
        return 4;
    case 15:
        return SortRealBKeySize();
    case 9:
    case 10:
    case 13:
    case 14:
    case 17:
        return 8;
    default:
        return 0;
    }
}

namespace {
struct TMemoryConstants {
    // A weighs a 4-byte amount per line and D the key size per line. Bv weighs an amount of one
    // eighth of a byte per line of the whole input, which goes into Z only.
    long double A, Bv, C, D;
};
// Sort is the position in SortRadioGroup and Type the position in ProcessComboBox. Type matters
// only when Sort is 2. The values are listed in the order of the struct's fields.
TMemoryConstants MemoryConstants(int Sort, uint8_t Type) {
    if (Sort != 2) return {2, 0, 2, 1};
    if (Type == 0 || Type == 1 || Type == 3 || Type == 4) return {2, 1, 3, 1};
    return {1.1L, 0, 1.1L, 0};
}
} // namespace

long double TTextProcessingForm::GetNeedMemory(int64_t LineCount, int64_t FileSize) const {
    // The leading :: is required: inside the class the plain name finds the member functions and
    // hides the free function with the five parameters. This is the estimate for undivided
    // processing, shown in entry 0 of the division box.
    return ::GetNeedMemory(LineCount, FileSize, CompareKeySize(), SortRadioGroup->ItemIndex() == 2,
                           static_cast<uint8_t>(std::max(0, ProcessComboBox->currentIndex())));
}

void TTextProcessingForm::GetNeedMemory_Divide(int32_t Parts, int32_t Parts2, int64_t PartSize,
                                               int64_t LineCount, long double& X, long double& Y,
                                               long double& Z) const {
    // Estimates, in bytes, X for one smallest piece, Y for the second division and Z for the
    // first. Parts must not be 0, while Parts2 is raised to at least 1. Example with key size 0
    // and Sort not 2: 1,000,000 lines, 4 parts, 2 sub-parts and a PartSize of 40,000,000 give L1 =
    // 125,000 and P1 = 20,000,000, so X is about 23.7 million bytes, shown as 23 MB.
    const uint8_t type = static_cast<uint8_t>(std::max(0, ProcessComboBox->currentIndex()));
    const TMemoryConstants k = MemoryConstants(SortRadioGroup->ItemIndex(), type);
    const long double b = CompareKeySize();
    const int32_t h = std::max(1, Parts2);
    // Both divisions are done on integers before the conversion, so remainders are dropped.
    const long double L1 = static_cast<long double>((LineCount / Parts) / h);
    const long double P1 = static_cast<long double>(PartSize / h);
    const long double L = static_cast<long double>(LineCount);
    X = (b * k.D + 4 * k.A) * L1 + 1.03L * P1 + 4 * k.A * L1 / 131072 + 4 * P1 / 1048576 + 2097152;
    // The cache setting counts in units of 1024 bytes, one such buffer per sub-part, plus a fixed
    // 2 MB. With 2 sub-parts and a setting of 64 this is 131072 + 2097152 bytes, shown as 3 MB.
    // The cast of the first factor keeps the whole product in long double, clear of int overflow.
    Y = static_cast<long double>(h) * Cache2UpDown->value() * 1024 + 2097152;
    Z = static_cast<long double>(Parts) * CacheUpDown->value() * 1024 + 2097152;
    // Adds something only when Sort is 2, since Bv is 0 otherwise. It depends on the whole line
    // count, not on the number of parts: 8,000,000 lines add about 1,000,244 bytes.
    if (type == 0 || type == 1 || type == 3 || type == 4) Z += k.Bv * L / 8 + 4 * k.Bv * L / 131072;
}

namespace {
// The width of the division box before it shows figures, and what a box needs beside its text
// (frame, margins and the drop-down arrow).
constexpr int kMethodComboWidth = 120;
constexpr int kComboChrome = 40;
} // namespace

// Rewrites the texts of the division box: entry 0 for no division, entries 1 to 13 for 2 to 8192
// parts. Each text is built from the caption in OriginalStrs and not from the current item, so
// repeated calls replace the figures instead of appending to them. A negative total or a missing
// input file leaves the box untouched.
void TTextProcessingForm::Show_FileSize_Method(int64_t FileSize, int64_t LineCount) {
    if (FileSize < 0 || LineCount < 0) return;
    const int32_t h = GetChildDivideCount();
    // One slot for each divided entry; 2 to the power k parts go to slot k - 1.
    DividedFileSizes.assign(13, 0);
    if (!CalcDividedFileSizes()) {
        DividedFileSizes.clear();
        return;
    }
    const int selected = MethodComboBox->currentIndex();
    MethodComboBox->setItemText(0, OriginalStrs.value(0) + QStringLiteral(" → ") +
                                       N0((FileSize + 1023) / 1024) + QStringLiteral(" KB ： ") +
                                       N0(LineCount) + QStringLiteral(" 行 ： ") +
                                       N0(MB(GetNeedMemory(LineCount, FileSize))) + QStringLiteral(" MB"));
    for (int k = 1; k <= 13; ++k) {
        const int32_t n = int32_t(1) << k;
        // Whole-number shares of one part: 10,485,760 bytes in 4 parts give P = 2,621,440 and K =
        // 2560. These KB figures are rounded down, unlike the total in entry 0, which is rounded
        // up.
        const int64_t P = FileSize / n, Q = LineCount / n, K = P / 1024;
        DividedFileSizes[k - 1] = P;
        long double X = 0, Y = 0, Z = 0;
        GetNeedMemory_Divide(n, h, P, LineCount, X, Y, Z);
        QString s = OriginalStrs.value(k) + QStringLiteral(" → ");
        // Without a second division the text shows size, lines and the memory range X - Z. With
        // one, size and lines are given as sub-part / part, for example 1,280 / 2,560 KB for two
        // sub-parts, and the memory as ( X - Y ) - Z.
        if (h < 2)
            s += N0(K) + QStringLiteral(" KB ： ") + N0(Q) + QStringLiteral(" 行 ： ") + N0(MB(X)) +
                 QStringLiteral(" - ") + N0(MB(Z)) + QStringLiteral(" MB");
        else
            s += N0(static_cast<long double>(K) / h) + QStringLiteral(" / ") + N0(K) +
                 QStringLiteral(" KB ： ") + N0(static_cast<long double>(Q) / h) + QStringLiteral(" / ") +
                 N0(Q) + QStringLiteral(" 行 ：（ ") + N0(MB(X)) + QStringLiteral(" - ") + N0(MB(Y)) +
                 QStringLiteral(" ）- ") + N0(MB(Z)) + QStringLiteral(" MB");
        MethodComboBox->setItemText(k, s);
    }
    MethodComboBox->setCurrentIndex(selected);
    DividedFileSizes.clear();
    // The box grows to show its figures whole, as far as its row leaves room (the button after it
    // moves along).
    const QFontMetrics fm(MethodComboBox->font());
    // Measured over all entries, not just the chosen one, so the width does not depend on the
    // selection.
    int widest = 0;
    for (int k = 0; k < MethodComboBox->count(); ++k)
        widest = std::max(widest, fm.horizontalAdvance(MethodComboBox->itemText(k)));
    // The space from the box's left edge to DelimiterALabel, less the button and a gap of 10 on
    // either side of it.
    const int room = DelimiterALabel->x() - 10 - CalcFileSizeBtn->width() - 10 - MethodComboBox->x();
    // std::clamp requires the lower bound not to exceed the upper one. In a narrow row room can
    // fall below the minimum width or even turn negative, hence the inner max.
    MethodComboBox->resize(std::clamp(widest + kComboChrome, kMethodComboWidth, std::max(kMethodComboWidth, room)),
                           MethodComboBox->height());
    // Has to follow the resize, because the button's position depends on the new width.
    LayoutFilePage();
}

// ---------------------------------------------------------------- the random page

void TTextProcessingForm::BuildRandomPage() {
    // Creates the widgets first and connects them at the end, so setting them up triggers none of
    // the handlers. The widgets belong to their Qt parents; the members are plain pointers for
    // later access.
    QWidget* p = TabSheet_Random;
    RandomMethodRadioGroup =
        Named(new TTP_RadioGroup(QStringLiteral(" 乱数発生法(&R) "),
                                 {QStringLiteral("線形合同法"), QStringLiteral("メルセンヌ・ツイスタ（MT）"),
                                  QStringLiteral("高速メルセンヌ・ツイスタ（SFMT）")},
                                 p),
              "RandomMethodRadioGroup");
    RandomMethodRadioGroup->setGeometry(8, 8, 250, 96);
    auto* repeat = Named(new QGroupBox(QStringLiteral(" 実行回数 "), p), "RandomRepeatNumberGroup");
    repeat->setGeometry(8, 110, 250, 100);
    RandomRepeatCheck = Named(new QCheckBox(QStringLiteral("有効(&T)"), repeat), "RandomRepeatCheck");
    RandomRepeatCheck->setGeometry(10, 22, 100, 20);
    RandomRepeatNumberUpDown = Named(new QSpinBox(repeat), "RandomRepeatNumberUpDown");
    RandomRepeatNumberUpDown->setRange(1, 100);
    RandomRepeatNumberUpDown->setGeometry(120, 20, 80, 22);
    RandomSeedEveryTimeCheck =
        Named(new QCheckBox(QStringLiteral("乱数の種毎回(&F)"), repeat), "RandomSeedEveryTimeCheck");
    RandomSeedEveryTimeCheck->setGeometry(10, 50, 200, 20);

    auto* seeds = Named(new QGroupBox(QStringLiteral(" 乱数の種 "), p), "RandomSeedGroup");
    seeds->setGeometry(266, 8, 480, 240);
    RandomSeedCheck = Named(new QCheckBox(QStringLiteral("有効(&Y)"), seeds), "RandomSeedCheck");
    RandomSeedCheck->setGeometry(10, 20, 80, 20);
    auto* listLabel = new QLabel(QStringLiteral("乱数の種リスト(&H)"), seeds);
    listLabel->setGeometry(96, 20, 120, 20);
    // The job's seed is the chosen entry: new entries come in through "追加(&B)" or the list editor.
    RandomSeedComboBox = Named(new TM_ComboBox(seeds, false), "RandomSeedComboBox");
    RandomSeedComboBox->setMaxVisibleItems(20);
    RandomSeedComboBox->setGeometry(10, 44, 400, 24);
    listLabel->setBuddy(RandomSeedComboBox);
    auto* seedEdit = Button(seeds, "RandomSeedListEditBtn", QStringLiteral("..."), 414, 44, 26);
    RandomNumberTitleLabel =
        Named(new QLabel(QStringLiteral("乱数の種 ： "), seeds), "RandomNumberTitleLabel");
    RandomNumberTitleLabel->setGeometry(10, 72, 80, 20);
    RandomNumberLabel = Named(new QLabel(seeds), "RandomNumberLabel");
    RandomNumberLabel->setGeometry(92, 72, 160, 20);
    RandomSeedPageControl = Named(new QTabWidget(seeds), "RandomSeedPageControl");
    RandomSeedPageControl->setGeometry(10, 96, 340, 110);
    // The three pages are created without a parent; addTab below hands them to the tab control,
    // which owns them from then on.
    TabSheet_Number = Named(new QWidget(), "TabSheet_Number");
    TabSheet_Time = Named(new QWidget(), "TabSheet_Time");
    TabSheet_String = Named(new QWidget(), "TabSheet_String");
    // The letters on the tabs are the prefixes AddRandomSeedBtnClick writes and
    // GetRandomSeedFromStr switches on, so the three places have to change together.
    RandomSeedPageControl->addTab(TabSheet_Number, QStringLiteral("A 数値"));
    RandomSeedPageControl->addTab(TabSheet_Time, QStringLiteral("B 日付"));
    RandomSeedPageControl->addTab(TabSheet_String, QStringLiteral("C 文字列"));
    RandomSeedNumberEdit = Named(new TM_Edit_MB(TabSheet_Number), "RandomSeedNumberEdit");
    RandomSeedNumberEdit->SetOnlyNumber(true);
    RandomSeedNumberEdit->SetIntNumber(true);
    RandomSeedNumberEdit->SetThousands(true);
    RandomSeedNumberEdit->SetIntMin(0);
    // Twelve digits: a number beyond 32 bits is kept as typed and reduced when it becomes a seed.
    RandomSeedNumberEdit->SetIntMax(999999999999LL);
    RandomSeedNumberEdit->setGeometry(8, 10, 150, 24);
    RandomSeedNumberIncDec = Named(new TIncDec(TabSheet_Number), "RandomSeedNumberIncDec");
    RandomSeedNumberIncDec->SetMin(0);
    RandomSeedNumberIncDec->SetMax(4294967296LL);
    RandomSeedNumberIncDec->move(162, 10);
    RandomNumberBtn = Button(TabSheet_Number, "RandomNumberBtn", QStringLiteral("乱数(&K)"), 190, 10, 80);
    RandomSeedYMDPicker = Named(new QDateEdit(QDate(2000, 1, 1), TabSheet_Time), "RandomSeedYMDPicker");
    RandomSeedYMDPicker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    RandomSeedYMDPicker->setDateRange(QDate(1601, 1, 1), QDate(2600, 1, 1));
    RandomSeedYMDPicker->setGeometry(8, 10, 110, 24);
    RandomSeedHMPicker = Named(new QTimeEdit(QTime(0, 0), TabSheet_Time), "RandomSeedHMPicker");
    RandomSeedHMPicker->setDisplayFormat(QStringLiteral("HH:mm"));
    RandomSeedHMPicker->setGeometry(124, 10, 70, 24);
    RandomNowBtn = Button(TabSheet_Time, "RandomNowBtn", QStringLiteral("現在(&L)"), 200, 10, 70);
    RandomSeedStrComboBox = Named(new TM_ComboBox(TabSheet_String), "RandomSeedStrComboBox");
    RandomSeedStrComboBox->setEditable(true);
    RandomSeedStrComboBox->setGeometry(8, 10, 260, 24);
    auto* strEdit = Button(TabSheet_String, "RandomSeedStrListEditBtn", QStringLiteral("..."), 272, 10, 26);
    AddRandomSeedBtn = Button(seeds, "AddRandomSeedBtn", QStringLiteral("追加(&B)"), 356, 120, 80);
    RandomStrShowBtn = Button(seeds, "RandomStrShowBtn", QStringLiteral("換算(&N) →"), 356, 150, 80);
    StrToRandomLabel = Named(new QLabel(seeds), "StrToRandomLabel");
    StrToRandomLabel->setGeometry(356, 180, 120, 20);
    Random_ReadBtn = Button(p, "Random_ReadBtn", QStringLiteral("読み込み(&C)"), 8, 220, 90);
    Random_WriteBtn = Button(p, "Random_WriteBtn", QStringLiteral("保存(&V)"), 102, 220, 80);

    connect(RandomSeedComboBox, &QComboBox::currentIndexChanged, this,
            [this] { RandomSeedComboBoxChange(); });
    connect(AddRandomSeedBtn, &QPushButton::clicked, this, [this] { AddRandomSeedBtnClick(); });
    connect(RandomNumberBtn, &QPushButton::clicked, this, [this] { RandomNumberBtnClick(); });
    connect(RandomStrShowBtn, &QPushButton::clicked, this, [this] { SetStrToRandomLabel(); });
    // Changing the tab converts at once what the new page holds; while typing, the result label
    // stays as it is until the conversion button is pressed.
    connect(RandomSeedPageControl, &QTabWidget::currentChanged, this, [this] { SetStrToRandomLabel(); });
    connect(RandomNowBtn, &QPushButton::clicked, this, [this] {
        const QDateTime now = QDateTime::currentDateTime();
        RandomSeedYMDPicker->setDate(now.date());
        RandomSeedHMPicker->setTime(now.time());
    });
    // Keeps the counter in step with the edit field. textChanged also fires for text set by the
    // program, so a number from RandomNumberBtnClick reaches the counter as well, and the counter
    // is what AddRandomSeedBtnClick and SetStrToRandomLabel read. An empty field counts as 0.
    connect(RandomSeedNumberEdit, &QLineEdit::textChanged, this, [this] {
        QString digits;
        RemoveCommaFromNumber(RandomSeedNumberEdit->text(), digits);
        RandomSeedNumberIncDec->SetCount(digits.isEmpty() ? 0 : digits.toLongLong());
    });
    // The opposite direction: a change made with the arrows is written back to the edit field.
    RandomSeedNumberIncDec->OnCountChange = [this](TIncDec*, int64_t Count) {
        RandomSeedNumberEdit->SetEditText(QString::number(Count));
    };
    RandomSeedNumberIncDec->OnMouseUp = [this](TIncDec*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        RandomSeedNumberEdit->setFocus();
    };
    connect(seedEdit, &QPushButton::clicked, this, [this] { EditHistory(RandomSeedComboBox); });
    connect(strEdit, &QPushButton::clicked, this, [this] { EditHistory(RandomSeedStrComboBox); });
    connect(Random_ReadBtn, &QPushButton::clicked, this, [this] { Read_RandomInfo(); });
    connect(Random_WriteBtn, &QPushButton::clicked, this, [this] { Write_RandomInfo(); });
}

// Works the seed out from the chosen entry's text on every call, so the list text is the only
// place a seed is kept. With nothing chosen the seed is 0.
uint32_t TTextProcessingForm::GetRandomSeedFromComboBox() const {
    const int at = RandomSeedComboBox->currentIndex();
    return at < 0 ? 0 : GetRandomSeedFromStr(RandomSeedComboBox->itemText(at));
}

void TTextProcessingForm::RandomSeedComboBoxChange() {
    RandomNumberLabel->setText(N0(GetRandomSeedFromComboBox()));
}

// Builds an entry from the visible tab, such as "A: 1,234", "B: 2000/01/01 9:05" or "C: text", and
// makes it the first and chosen one. The layout must stay readable for GetRandomSeedFromStr.
void TTextProcessingForm::AddRandomSeedBtnClick() {
    ReportErrors(kUnit, "AddRandomSeedBtnClick", this, [&] {
        QString entry;
        QWidget* page = RandomSeedPageControl->currentWidget();
        if (page == TabSheet_Number)
            entry = QStringLiteral("A: ") + N0(RandomSeedNumberIncDec->Count());
        else if (page == TabSheet_Time) {
            const QString time = RandomSeedHMPicker->time().toString(QStringLiteral("H:mm:ss"));
            // The last three characters, colon and seconds, are cut off: "9:05:00" becomes "9:05".
            entry = QStringLiteral("B: ") +
                    RandomSeedYMDPicker->date().toString(QStringLiteral("yyyy/MM/dd")) + u' ' +
                    time.left(time.size() - 3);
        } else {
            // The same limit of 256 characters as in SetStrToRandomLabel, so the previewed number
            // and the seed of the stored entry come from the same text.
            const QString text = RandomSeedStrComboBox->currentText().left(256);
            entry = QStringLiteral("C: ") + text;
            SetTextComboBox(RandomSeedStrComboBox, true);
        }
        // An equal entry is removed before the insertion, so adding it again moves it to the top
        // instead of doubling it. The comparison respects case: "C: abc" and "C: ABC" are
        // different strings and may stand side by side.
        const int at = RandomSeedComboBox->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0) RandomSeedComboBox->removeItem(at);
        RandomSeedComboBox->insertItem(0, entry);
        RandomSeedComboBox->setCurrentIndex(0);
        // setCurrentIndex signals only a real change of index. If the new entry is already
        // current, as after an insertion into an empty box, the seed label would not be refreshed
        // without this call.
        RandomSeedComboBoxChange();
    });
}

void TTextProcessingForm::RandomNumberBtnClick() {
    // A generator of its own seeded from the clock: the run-time generator's state stays untouched.
    std::mt19937 clock(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    const double unit = std::generate_canonical<double, 32>(clock);
    // unit is at least 0 and below 1 and the cast truncates, so the result runs from 0 to
    // 4294967294; 0.5 gives 2147483647.
    const auto n = static_cast<uint32_t>(unit * 4294967295.0);
    RandomSeedNumberEdit->SetEditText(QString::number(n));
}

// Shows what the visible tab's input converts to without adding it to the list. The number page
// shows the counter itself, before any reduction to 32 bits.
void TTextProcessingForm::SetStrToRandomLabel() {
    QWidget* page = RandomSeedPageControl->currentWidget();
    if (page == TabSheet_Number)
        StrToRandomLabel->setText(N0(RandomSeedNumberIncDec->Count()));
    else if (page == TabSheet_Time)
        StrToRandomLabel->setText(N0(static_cast<uint32_t>(
            GetRandomNumberFromDateTime(RandomSeedYMDPicker->date(), RandomSeedHMPicker->time()))));
    else
        StrToRandomLabel->setText(N0(
            static_cast<uint32_t>(GetRandomNumberFromStr(RandomSeedStrComboBox->currentText().left(256)))));
}

// ---------------------------------------------------------------- the line-count pass

bool TTextProcessingForm::DidCalcLineCounts(int Row, int32_t& Done) {
    // Counts one file and writes the result into its row. Returning false makes CalcLineCounts end
    // the pass; Done grows only for a finished row, so the window title shows the number of the
    // file in progress.
    QTreeWidgetItem* row = FilesListView->Item(Row);
    if (!row) return false;
    TTP_ProgressForm* progress = TP_ProgressForm();
    if (progress)
        progress->setWindowTitle(
            GetCaption(QStringLiteral("テキスト処理：行数計算 → No.") + QString::number(Done + 1)));
    const QString input = row->text(colInput);
    TCharacterCodeType code = GetCharCodeFrom(row->text(colCode));
    // A row without a definite character code gets one detected from the file, since the count is
    // made with a concrete code.
    if (code == ccNone || code == ccAuto) code = GetFileCharCode(input);
    if (progress) progress->Start(input, QString(), 2);
    int64_t records = 0;
    const int64_t lines =
        CalcLineCount(UseDblQuartCheck->isChecked(), input, code,
                      static_cast<uint8_t>(std::max(0, ShowLevelRadioGroup->ItemIndex())), records);
    // On a failed count or a raised stop flag the row keeps its earlier count and time; a number
    // from an interrupted run is not entered.
    if (lines < 0 || TextProcessingDatas().TP_Stop) return false;
    // The pair is written only if the two numbers differ: 80 records in 100 lines give "80 / 100",
    // while 100 and 100 give "100". GetLineCountFrom depends on exactly one blank, a slash and one
    // blank between them.
    row->setText(colLines, records == lines ? N0(lines) : N0(records) + QStringLiteral(" / ") + N0(lines));
    row->setText(colTime, QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd H:mm:ss")));
    ++Done;
    return true;
}

// Counts the given rows in order and returns true only if none of them failed or was stopped. Rows
// finished before a failure keep their new figures. An empty list succeeds without opening the
// progress window.
bool TTextProcessingForm::CalcLineCounts(const std::vector<int>& Rows) {
    if (Rows.empty()) return true;
    bool all = false;
    ReportErrors(kUnit, "CalcLineCounts", this, [&] {
        // 1.
        auto* progress = new TTP_ProgressForm(this);
        // TP_ProgressForm() gives access to a shared pointer, through which DidCalcLineCounts
        // finds this window.
        TP_ProgressForm() = progress;
        progress->ShowTimeInterval = static_cast<uint32_t>(TimeIntervalUpDown->value()) * 1000;
        progress->ShowCloseBtn = false;
        progress->ObjectFileCount = 1;
        // Must come before the next line, which overwrites ProcessType; TRestore puts the saved
        // value back.
        PreProcessType = ProcessType;
        progress->ProcessType = ProcessType = 20;
        // A flag left over from an earlier stopped run would otherwise make the first row fail.
        TextProcessingDatas().TP_Stop = false;
        // Undoes the preparation however the lambda is left, by an exception as well. The shared
        // pointer is cleared only if it still points to this window, and deleteLater postpones the
        // destruction until control is back in the event loop, so events still being handled do
        // not meet a deleted window.
        struct TRestore {
            TTextProcessingForm* Form;
            TTP_ProgressForm* Progress;
            ~TRestore() {
                Form->ProcessType = Form->PreProcessType;
                if (TP_ProgressForm() == Progress) TP_ProgressForm() = nullptr;
                Progress->deleteLater();
            }
        } restore{this, progress};
        progress->show();
        // 2.
        int32_t done = 0;
        all = true;
        for (size_t i = 0; i < Rows.size(); ++i) {
            // The pause lies between files only; the first starts immediately.
            if (i > 0) Delay(LineCountPause);
            if (!DidCalcLineCounts(Rows[i], done)) {
                all = false;
                break;
            }
        }
        // 3.
        progress->Stop();
    });
    return all;
}
