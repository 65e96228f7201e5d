// The "改行コード変換方法" dialog: the line-end method of each channel (clipboard, common work file,
// document work file, memo files) and operation (stream and box copy, stream and box paste) of the
// active document window, one page a channel, optionally the default of windows created later.
// Invariant: cancelling changes nothing in the window; only the dialog's place is kept.
#pragma once

#include "foundation/AppWinFix.h"

#include <array>

class QCheckBox;
class QComboBox;
class QTabWidget;

class TLineEndCodeSetMethodForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TLineEndCodeSetMethodForm(QWidget* Owner = nullptr);
    ~TLineEndCodeSetMethodForm() override;

    QTabWidget* PageControl = nullptr;
    // The sixteen lists channel by channel, each in the order of the operations.
    std::array<QComboBox*, 16> Lists{};
    QCheckBox* InitCheck = nullptr;

    // The page and the lists show the active window's values.
    void SetControls();
    // The active window takes the page and the lists; with "初期設定(&P)" they become the defaults.
    void Execute();

protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
};

// The open dialog; none while it is closed.
TLineEndCodeSetMethodForm*& LineEndCodeSetMethodForm();
