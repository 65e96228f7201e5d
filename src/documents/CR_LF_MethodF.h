// The "[CR-LF] 変換方法" dialog: how each of the four channels (drag and drop, the common work
// file, the document's work file, the memo files) treats the one-character CR LF mark, for the
// active document window, and optionally as the default of windows created later.
// Invariant: cancelling changes nothing in the window; only the dialog's place is kept.
#pragma once

#include "foundation/AppWinFix.h"

#include <array>

class QCheckBox;
class QComboBox;

class TCR_LF_MethodForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TCR_LF_MethodForm(QWidget* Owner = nullptr);
    ~TCR_LF_MethodForm() override;

    // The four lists in the order DragDrop, CommonWorkFile, WorkFile, MemoFile.
    std::array<QComboBox*, 4> Lists{};
    QCheckBox* InitCheck = nullptr;

    // The lists show the active window's methods.
    void SetControls();
    // The active window takes the lists' methods; with "初期設定(&P)" they become the defaults.
    void Execute();

protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
};

// The open dialog; none while it is closed.
TCR_LF_MethodForm*& CR_LF_MethodForm();
