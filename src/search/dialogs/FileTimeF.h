// The date and time range dialog "ファイル日時" (TFileTimeForm): edits one of the three file-time
// ranges (creation, access, write) the search dialog keeps for a search over files, and on OK hands
// it back into that dialog's fields and the caption of the matching check box.
// Invariant: the dialog only reads and writes the search dialog recorded in FileTimeFDatas(); a
// cancelled dialog leaves that dialog's fields and captions as they were.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>

#include "foundation/AppWinFix.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;
class TSearchForm;

// Which stored position the dialog uses.
enum TFileTimeShowType : uint8_t { ftsCreate, ftsAccess, ftsWrite };

// What the search dialog's buttons record before they open the range dialog.
struct TFileTimeFDatas {
    uint8_t FileTimeKind = 0;          // the time kind to show: 0 creation, 1 access, 2 write
    TSearchForm* SearchForm = nullptr; // the search dialog that asked
};
TFileTimeFDatas& FileTimeFDatas();

class TFileTimeForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TFileTimeForm(QWidget* Owner = nullptr);

    uint8_t UseType = 0;         // the time kind: 0 creation, 1 access, 2 write
    bool FileTimeResult = false; // closed with OK
    TFileTimeShowType FileTimeShowType = ftsCreate;

    QComboBox* FileTimeRangeComboBox = nullptr;
    QCheckBox* HourMinuteCheck = nullptr;
    QDateEdit *StartDatePicker = nullptr, *StopDatePicker = nullptr;
    QTimeEdit *StartTimePicker = nullptr, *StopTimePicker = nullptr;
    QLabel *StartTimeLabel = nullptr, *StopDateLabel = nullptr, *StopTimeLabel = nullptr,
           *StopLabel = nullptr;
    QPushButton *StartNowBtn = nullptr, *StopNowBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr,
                *HelpBtn = nullptr;

    // The caption and the controls take the search dialog's values of the kind UseType.
    void SetData();
    // The search dialog's fields of the kind UseType and its check box caption take the controls' values.
    void GetData();
    // After an OK: GetData for a kind 0 to 2.
    void Execute();
    void FileTimeRangeComboBoxChange();
    void HourMinuteCheckClick() { ShowHourMinute(); }
    void ShowHourMinute();
    // The stop moves to the start when the start is later.
    void AllowFileTimeChange();
    void OKBtnClick();
    void CancelBtnClick();

  protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    bool FSetting = false;
};

// The range caption word of a range index ("から", "以後", "以前", "のみ").
QString FileTimeRangeWord(uint8_t Range);
// Days since 1899-12-30 of a date, and the day fraction of a time, as the range fields hold them.
double DateToDays(const QDate& Date);
double TimeToDayFraction(const QTime& Time);
QDate DaysToDate(double Days);
QTime DayFractionToTime(double Fraction);
