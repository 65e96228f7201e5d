// TFile_OpenForm: the modal open dialog as the panes' insert-file command uses it: the user names a
// file and its encoding; the caller reads the results after the modal loop and releases it.
// Invariant: File_OpenResult is true only after OK with a readable file; Cancel and the close box
// leave it false with ResultCharCode ccNone.
#pragma once

#include <cstdint>

#include "AppWinFix.h"
#include "M_Types.h"
#include "editor/store/Editors_Save.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TFile_OpenForm : public TDlgForm {
    Q_OBJECT
public:
    // Builds the dialog with its first encoding item "自動判別" selected.
    explicit TFile_OpenForm(QWidget* Owner = nullptr);

    // OK: with a readable file, fills the results and closes; otherwise the reason is told and the
    // dialog stays open.
    void Exec();
    // Cancel: no result, ResultCharCode ccNone.
    void CancelBtnClick();
    // Cancel and the close box: no result, then the dialog closes.
    void reject() override;
    // The encoding to read the file in: the chosen item's, or for item 0 the detected one (ccNone
    // when the file is missing or not text).
    TCharacterCodeType GetUseCharCode();

    // Set by the caller before showing.
    bool OpenSingleFile = false;
    bool FirstShowDlg = false;
    TFileType OpenFileType = ftNone;
    TCharacterCodeType UseCharCode = ccNone;
    // State and results.
    TCharacterCodeType AutoCharCode = ccNone;
    bool File_OpenResult = false;
    QString ResultFileName;
    TCharacterCodeType ResultCharCode = ccAuto;
    int32_t ResultLineEndCodeSet = -1;
    uint8_t ResultCtrlCodeSet = 3;
    bool IsReadOnly = false;

    QComboBox* FileNameComboBox = nullptr;
    QComboBox* CharCodeComboBox = nullptr;
    QPushButton* OtherFileNameOptBtn = nullptr;
    QLabel* WF_CharCodeStaticText = nullptr;
    QComboBox* WF_CharCodeComboBox = nullptr;
    QCheckBox* EncodeUTF8Check = nullptr;
    QLabel* WF_CharNumStaticText = nullptr;
    QComboBox* WF_CharNumComboBox = nullptr;
    QPushButton* WF_CharNumListEditBtn = nullptr;
    QCheckBox* WF_CharNumDefineCheck = nullptr;
    QCheckBox* ReadOnlyCheck = nullptr;
    QLabel* OptionStaticText = nullptr;
    QPushButton* OptionBtn = nullptr;
    QPushButton* SearchBtn = nullptr;
    QCheckBox* ShowOpenDlgCheck = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Item 0 names the detected encoding of the named file ("自動 → " + name), or reads "自動判別"
    // again when there is none; false in that case.
    bool CalcCharCode();
};

// The encoding list of the open and save dialogs after their first item: Shift_JIS to UTF-7.
QStringList CharCodeItemNames();
