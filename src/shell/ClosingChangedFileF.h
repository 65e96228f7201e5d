// TClosingChangedFileForm: the question asked for each changed document when several are closed at
// once: save it, close it unsaved, skip it, or stop the whole command. FocusType names the button
// that has the focus; ClosingChangedFileType is the answer.
// Invariant: any way of closing other than the four buttons answers 3 (stop).
#pragma once

#include "foundation/AppWinFix.h"

#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;

class TClosingChangedFileForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TClosingChangedFileForm(QWidget* Owner = nullptr);

    // Closes with the answer Type (0 save, 1 do not save, 2 skip, 3 stop).
    void Answer(uint8_t Type);

    QLabel* FileNameLabel = nullptr;
    QGroupBox* DoSaveGroupBox = nullptr;
    QPushButton *YesBtn = nullptr, *NoBtn = nullptr, *SkipBtn = nullptr, *StopBtn = nullptr, *HelpBtn = nullptr;
    uint8_t FocusType = 0;               // the button with the focus: 0 Yes, 1 No, 2 Skip, 3 Stop
    uint8_t ClosingChangedFileType = 3;  // the answer

    // The label: "No." and the number of the document's tab, then its file name without folder.
    void SetFileNameLabel();
    // Places the dialog by the tab of the document it asks about, or over the window the close runs in.
    void PlaceByTab();

  protected:
    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;

  private:
    // The window-order index of the document asked about: the tab the tab menu was opened on for a
    // close from that menu, else the current tab; -1 when outside the window order.
    static int32_t DocumentIndex();
};
