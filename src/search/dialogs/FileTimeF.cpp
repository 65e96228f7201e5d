/*
 * Lets the user edit one of the search window's three file time conditions: creation, access or
 * last write. The first show takes the kind from the shared FileTimeFDatas, loads that kind's
 * fields from the search form into the controls and restores the window position kept for that
 * kind. While the user edits, handlers show or grey the controls by range and keep the stop from
 * falling before the start. OK and Cancel only record the answer and close; Execute copies the
 * controls back into the search form and renews the caption of the matching check box. Dates
 * travel as whole days and times as fractions of a day, converted by the four helpers.
 */
#include "FileTimeF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <algorithm>
#include <cmath>

#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"

namespace {

// Day 0 of the stored day counts, so 1900-01-01 is day 2 and earlier dates are negative.
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

template <class T> T* Named(T* W, const char* Name) {
    W->setObjectName(QString::fromUtf8(Name));
    return W;
}

QLabel* Label(QWidget* Parent, const QString& Caption, int X, int Y, int W = 80) {
    auto* l = new QLabel(Caption, Parent);
    l->setGeometry(X, Y, W, 20);
    return l;
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W) {
    auto* b = Named(new QPushButton(Caption, Parent), Name);
    b->setGeometry(X, Y, W, 24);
    // Push buttons in a QDialog are auto-default, so Enter pressed in a field could click one;
    // this turns that off.
    b->setAutoDefault(false);
    return b;
}

// Indexed by FileTimeShowType, so the order must stay that of the kinds: 0 creation, 1 access, 2
// write. Each kind keeps its own window position under its key.
const char* const kShowTypeKeys[] = {"Create", "Access", "Write"};

} // namespace

// One instance for the whole program, made at the first call. SearchForm and FileTimeKind must be
// set before the dialog is shown, since the first show reads both.
TFileTimeFDatas& FileTimeFDatas() {
    static TFileTimeFDatas datas;
    return datas;
}

QString FileTimeRangeWord(uint8_t Range) {
    switch (Range) {
    case 1:
        return QStringLiteral("以後");
    case 2:
        return QStringLiteral("以前");
    case 3:
        return QStringLiteral("のみ");
    default:
        return QStringLiteral("から");
    }
}

double DateToDays(const QDate& Date) {
    return double(kEpoch.daysTo(Date));
}

// 18:00 is 64800000 ms, which gives 0.75.
double TimeToDayFraction(const QTime& Time) {
    return Time.msecsSinceStartOfDay() / kMsPerDay;
}

// Truncates towards zero, so a time part in the value is dropped: 2.75 gives 1900-01-01. NaN and
// infinity give day 0, as they can't be cast to an integer.
QDate DaysToDate(double Days) {
    if (!std::isfinite(Days)) return kEpoch;
    return kEpoch.addDays(int64_t(std::trunc(Days)));
}

QTime DayFractionToTime(double Fraction) {
    if (!std::isfinite(Fraction)) return QTime(0, 0);
    const double f = std::fabs(Fraction - std::trunc(Fraction));
    // A fraction just below 1 can round up to 86400000 ms, which is no valid QTime; the cap turns
    // it into the last millisecond of the day. The absolute value makes -1.25 read as 6:00.
    return QTime::fromMSecsSinceStartOfDay(std::min(int(std::llround(f * kMsPerDay)), 86399999));
}

TFileTimeForm::TFileTimeForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("FileTimeForm"));
    TempCaption = QStringLiteral("ファイル日時");
    setWindowTitle(TempCaption);
    setModal(true);
    // The key's name is spelt as stored by every version of the program.
    SetSelfRegPath(QStringLiteral("FileTiem"));
    resize(438, 199);

    Label(this, QStringLiteral("範囲(&J)"), 12, 12, 60);
    FileTimeRangeComboBox = Named(new QComboBox(this), "FileTimeRangeComboBox");
    // The item index is the stored range code, so the order must match FileTimeRangeWord; the
    // handlers also test for 0 (from-to) and 3 (only) by number.
    FileTimeRangeComboBox->addItems({QStringLiteral(" から"), QStringLiteral(" 以後"),
                                     QStringLiteral(" 以前"), QStringLiteral(" のみ ")});
    FileTimeRangeComboBox->setGeometry(76, 10, 90, 22);
    HourMinuteCheck = Named(new QCheckBox(QStringLiteral("時分秒を考慮する(&Y)"), this), "HourMinuteCheck");
    HourMinuteCheck->setGeometry(190, 12, 200, 20);

    Label(this, QStringLiteral("年月日(&G)"), 12, 46, 60);
    StartDatePicker = Named(new QDateEdit(this), "StartDatePicker");
    StartDatePicker->setGeometry(76, 44, 110, 22);
    StartTimeLabel = Label(this, QStringLiteral("時分秒(&H)"), 192, 46, 60);
    StartTimePicker = Named(new QTimeEdit(this), "StartTimePicker");
    StartTimePicker->setGeometry(254, 44, 80, 22);
    StartNowBtn = Button(this, "StartNowBtn", QStringLiteral("現在の日時(&B)"), 340, 43, 92);

    StopDateLabel = Label(this, QStringLiteral("年月日(&K)"), 12, 80, 60);
    StopDatePicker = Named(new QDateEdit(this), "StopDatePicker");
    StopDatePicker->setGeometry(76, 78, 110, 22);
    StopTimeLabel = Label(this, QStringLiteral("時分秒(&L)"), 192, 80, 60);
    StopTimePicker = Named(new QTimeEdit(this), "StopTimePicker");
    StopTimePicker->setGeometry(254, 78, 80, 22);
    StopNowBtn = Button(this, "StopNowBtn", QStringLiteral("現在の日時(&M)"), 340, 77, 92);
    StopLabel = Label(this, QStringLiteral("まで"), 76, 104, 40);

    for (QDateEdit* d : {StartDatePicker, StopDatePicker}) {
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        d->setCalendarPopup(true);
        // QDateEdit's default minimum lies in 1752; without this, earlier stored dates would be
        // moved up to it.
        d->setMinimumDate(QDate(100, 1, 1));
        d->setDate(QDate::currentDate());
    }
    for (QTimeEdit* t : {StartTimePicker, StopTimePicker}) {
        t->setDisplayFormat(QStringLiteral("H:mm:ss"));
        t->setTime(QTime::currentTime());
    }

    OKBtn = Button(this, "OKBtn", QStringLiteral("OK(&/)"), 180, 160, 80);
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"), 266, 160, 80);
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"), 352, 160, 80);

    connect(FileTimeRangeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { FileTimeRangeComboBoxChange(); });
    connect(HourMinuteCheck, &QCheckBox::toggled, this, [this] { HourMinuteCheckClick(); });
    for (QDateEdit* d : {StartDatePicker, StopDatePicker})
        connect(d, &QDateEdit::dateChanged, this, [this] { AllowFileTimeChange(); });
    for (QTimeEdit* t : {StartTimePicker, StopTimePicker})
        connect(t, &QTimeEdit::timeChanged, this, [this] { AllowFileTimeChange(); });
    // Each setter fires its change signal, so AllowFileTimeChange runs after both steps and a stop
    // now lying before the start is moved along.
    connect(StartNowBtn, &QPushButton::clicked, this, [this] {
        const QDateTime now = QDateTime::currentDateTime();
        StartDatePicker->setDate(now.date());
        StartTimePicker->setTime(now.time());
    });
    connect(StopNowBtn, &QPushButton::clicked, this, [this] {
        const QDateTime now = QDateTime::currentDateTime();
        StopDatePicker->setDate(now.date());
        StopTimePicker->setTime(now.time());
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        update();
        DoShowHelp(60405000);
    });
}

// Without a search form, or with a kind above 2, the controls keep the current date and time given
// by the constructor.
void TFileTimeForm::SetData() {
    TSearchForm* f = FileTimeFDatas().SearchForm;
    if (!f) return;
    static const char* const captions[] = {"ファイル作成日時", "ファイルアクセス日時", "ファイル更新日時"};
    if (UseType > 2) return;
    TempCaption = QString::fromUtf8(captions[UseType]);
    setWindowTitle(GetCaption(TempCaption));
    bool hm = false;
    uint8_t range = 0;
    double startDate = 0, startTime = 0, stopDate = 0, stopTime = 0;
    switch (UseType) {
    case 0:
        hm = f->HourMinute_Create, range = f->FileTimeRange_Create, startDate = f->StartDate_Create,
        startTime = f->StartTime_Create, stopDate = f->StopDate_Create, stopTime = f->StopTime_Create;
        break;
    case 1:
        hm = f->HourMinute_Access, range = f->FileTimeRange_Access, startDate = f->StartDate_Access,
        startTime = f->StartTime_Access, stopDate = f->StopDate_Access, stopTime = f->StopTime_Access;
        break;
    default:
        hm = f->HourMinute_Write, range = f->FileTimeRange_Write, startDate = f->StartDate_Write,
        startTime = f->StartTime_Write, stopDate = f->StopDate_Write, stopTime = f->StopTime_Write;
        break;
    }
    // Holds back AllowFileTimeChange while the pickers are filled one by one. A stored stop before
    // the start, such as day 0 for an unset one, therefore appears as stored and is corrected only
    // at the next edit.
    FSetting = true;
    HourMinuteCheck->setChecked(hm);
    FileTimeRangeComboBox->setCurrentIndex(range <= 3 ? range : 0);
    StartDatePicker->setDate(DaysToDate(startDate));
    StartTimePicker->setTime(DayFractionToTime(startTime));
    StopDatePicker->setDate(DaysToDate(stopDate));
    StopTimePicker->setTime(DayFractionToTime(stopTime));
    FSetting = false;
    // Called directly because setCurrentIndex sends no signal when the index stays the same, for
    // instance 0 on a fresh dialog; the visibility and enabling would then not be set.
    FileTimeRangeComboBoxChange();
}

void TFileTimeForm::GetData() {
    TSearchForm* f = FileTimeFDatas().SearchForm;
    if (!f || UseType > 2) return;
    const bool hm = HourMinuteCheck->isChecked();
    // A combo box with nothing selected reports -1, which is stored as 0 rather than wrapping to
    // 255.
    const uint8_t range = uint8_t(std::max(0, FileTimeRangeComboBox->currentIndex()));
    const double startDate = DateToDays(StartDatePicker->date()),
                 startTime = TimeToDayFraction(StartTimePicker->time()),
                 stopDate = DateToDays(StopDatePicker->date()),
                 stopTime = TimeToDayFraction(StopTimePicker->time());
    // Writes the six fields of one kind through references and builds the check box caption from
    // the same values, so the two agree. The stop values are stored even when the range hides
    // them, and come back when from-to is chosen again.
    const auto store = [&](bool& H, uint8_t& R, double& SD, double& ST, double& PD, double& PT,
                           QCheckBox* Check, QChar Letter) {
        H = hm, R = range, SD = startDate, ST = startTime, PD = stopDate, PT = stopTime;
        f->SetFileTimeCaption(Check, hm, range, startDate, startTime, stopDate, stopTime, Letter);
    };
    switch (UseType) {
    case 0:
        store(f->HourMinute_Create, f->FileTimeRange_Create, f->StartDate_Create, f->StartTime_Create,
              f->StopDate_Create, f->StopTime_Create, f->FileTime_CreateCheck, u'T');
        break;
    case 1:
        store(f->HourMinute_Access, f->FileTimeRange_Access, f->StartDate_Access, f->StartTime_Access,
              f->StopDate_Access, f->StopTime_Access, f->FileTime_AccessCheck, u'G');
        break;
    default:
        store(f->HourMinute_Write, f->FileTimeRange_Write, f->StartDate_Write, f->StartTime_Write,
              f->StopDate_Write, f->StopTime_Write, f->FileTime_WriteCheck, u'V');
        break;
    }
}

// Doesn't look at FileTimeResult: a caller that wants Cancel to leave the search form unchanged
// must test it first.
void TFileTimeForm::Execute() {
    if (FileTimeFDatas().SearchForm && UseType <= 2) GetData();
}

void TFileTimeForm::FileTimeRangeComboBoxChange() {
    const int range = FileTimeRangeComboBox->currentIndex();
    const bool fromTo = range == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{StopDatePicker, StopTimePicker, StopDateLabel,
                                                      StopTimeLabel, StopLabel, StopNowBtn})
        w->setVisible(fromTo);
    // Must come before ShowHourMinute, which reads the enabled state. With range 3 the box is
    // greyed but keeps its tick, so the time fields go grey and return when another range is
    // picked; GetData still stores the tick.
    HourMinuteCheck->setEnabled(range != 3);
    ShowHourMinute();
}

void TFileTimeForm::ShowHourMinute() {
    const bool on = HourMinuteCheck->isEnabled() && HourMinuteCheck->isChecked();
    const bool only = FileTimeRangeComboBox->currentIndex() == 3;
    StartTimePicker->setEnabled(on && !only);
    StartTimeLabel->setEnabled(on && !only);
    StopDatePicker->setEnabled(true);
    StopTimePicker->setEnabled(on);
    StopTimeLabel->setEnabled(on);
}

// Runs after an edit of either end, and it is always the stop that gives way. With 08:00 to 09:00
// on one day, a start changed to 10:00 makes the stop 10:00 too. The times count even while
// greyed, and equal ends are allowed.
void TFileTimeForm::AllowFileTimeChange() {
    if (FSetting) return;
    const double start = DateToDays(StartDatePicker->date()) + TimeToDayFraction(StartTimePicker->time());
    const double stop = DateToDays(StopDatePicker->date()) + TimeToDayFraction(StopTimePicker->time());
    if (start <= stop) return;
    // Setting the stop date fires this handler again before the time is copied; the flag keeps
    // that inner call from acting on a half-copied stop.
    FSetting = true;
    StopDatePicker->setDate(StartDatePicker->date());
    StopTimePicker->setTime(StartTimePicker->time());
    FSetting = false;
}

void TFileTimeForm::OKBtnClick() {
    update();
    FileTimeResult = true;
    accept();
}

void TFileTimeForm::CancelBtnClick() {
    update();
    FileTimeResult = false;
    reject();
}

void TFileTimeForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A later show event, while Opened is set, must not load the stored values over what the user
    // has entered.
    if (Opened) return;
    // The kind has to be settled before SetData, which picks the fields and the title by it. A
    // FileTimeKind above 2 leaves UseType as it was.
    UseType = FileTimeFDatas().FileTimeKind <= 2 ? FileTimeFDatas().FileTimeKind : UseType;
    SetData();
    // Falls back to 0 so that the index into the three position keys stays in range, both here and
    // in done.
    FileTimeShowType = TFileTimeShowType(UseType <= 2 ? UseType : 0);
    StandardForm = FileTimeFDatas().SearchForm ? static_cast<QWidget*>(FileTimeFDatas().SearchForm)
                                               : static_cast<QWidget*>(EditorMainForm());
    ReadPosSize(QString::fromUtf8(kShowTypeKeys[FileTimeShowType]), 438, 199, true, true);
    Opened = true;
}

// accept and reject both end here, so the window position is saved after OK and Cancel alike.
void TFileTimeForm::done(int Result) {
    WritePosSize(QString::fromUtf8(kShowTypeKeys[FileTimeShowType]));
    TDlgForm::done(Result);
}

void TFileTimeForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        DoShowHelp(60405000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
