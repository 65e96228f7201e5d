// TFile_SaveSelAddForm: the modal dialog that writes the selection to a file, appended ("追加(&C)")
// or as the whole file, with its encoding, line-end and control-code sets, the removal of empty
// lines and, for a stream selection in a document window, the follow-up steps (delete the
// selection, insert the file's new text, delete the file). The caller writes the text.
// Invariant: the dialog never writes a file; File_SaveSelAddResult is true only with a text encoding.
#pragma once

#include <QPointer>
#include <cstdint>

#include "AppWinFix.h"
#include "M_Types.h"
#include "platform/LineEnds.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// Who opens the append dialog; decides its position sub-key.
enum TFile_SaveSelAddShowType : uint8_t { fssasChild, fssasDSL };

struct TFileSaveSelAddDatas {
    uint8_t TempFile_SaveSelAddShowType = fssasChild;
    QPointer<QWidget> TempStandardForm_SaveSelAdd;  // none: the main window
};
TFileSaveSelAddDatas& FileSaveSelAddDatas();

class TFile_SaveSelAddForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TFile_SaveSelAddForm(QWidget* Owner = nullptr);

    // OK: checks the name and the encoding and fills the results; stays open on refusal.
    void Exec();
    // Refreshes the first encoding item and AutoCharCode; true when an encoding is settled. With
    // ShowMsg the reason it is not is told.
    bool CalcCharCode(bool ShowMsg);
    // AutoCharCode for the first item, else the chosen encoding.
    TCharacterCodeType GetCurrentCharCode() const;
    // The caption, the save dialog's title and the first encoding item from the options.
    void SetTempCaption_Controls();
    // The enabling and unchecking rules of the follow-up options.
    void ApplyOptionDependencies();
    // A box selection: no empty-line removal and no follow-up steps.
    void SetItems_SelectBox();
    // The follow-up steps are disabled.
    void SetItems_Edit();
    // The platform's save dialog from the stored folder and filter.
    void ShowSaveDialog();
    // A named file that exists: its folder goes into the folder history and its encoding is detected.
    void SetFileNameInfo();
    void reject() override;
    void done(int r) override;

    uint8_t OperateFileType = 1;
    TCharacterCodeType ActiveFileCharCode = ccNone;
    bool IsBoxSelecting = false;
    bool File_SaveSelAddResult = false;
    QString ResultFileName;
    TCharacterCodeType ResultCharCode = ccAuto;
    int32_t ResultLineEndCodeSet = -1;
    uint8_t ResultCtrlCodeSet = 3;
    TCharacterCodeType AutoCharCode = ccAuto;
    int32_t UseLineEndCodeSet = -1;
    bool IsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode;
    QString DialogTitle;
    uint8_t File_SaveSelAddShowType = fssasChild;

    QComboBox* FileNameComboBox = nullptr;
    QPushButton* FileNameListEditBtn = nullptr;
    QPushButton* ReferBtn = nullptr;
    QCheckBox* DividedFileCheck = nullptr;
    QCheckBox* RefFolderCheck = nullptr;
    QPushButton* GetCharCodeBtn = nullptr;
    QPushButton* ViewFileBtn = nullptr;
    QComboBox* CharCodeComboBox = nullptr;
    QGroupBox* LineEndCodeGroupBox = nullptr;
    QLabel* LineEndCode_CRLF_Label = nullptr;
    QLabel* LineEndCode_CR_Label = nullptr;
    QLabel* LineEndCode_LF_Label = nullptr;
    QPushButton* LineEndCodeBtn = nullptr;
    QCheckBox* LineEndCode_InvalidCheck = nullptr;
    QGroupBox* CtrlCodeGroup = nullptr;
    QCheckBox* CtrlCode_0_Check = nullptr;
    QCheckBox* CtrlCode_1_Check = nullptr;
    QGroupBox* DeleteReturnOnlyGroup = nullptr;
    QCheckBox* DeleteReturnOnly_CRLF_Check = nullptr;
    QCheckBox* DeleteReturnOnly_CR_Check = nullptr;
    QCheckBox* DeleteReturnOnly_LF_Check = nullptr;
    QCheckBox* DoAddCheck = nullptr;
    QCheckBox* DeleteSelectTextCheck = nullptr;
    QCheckBox* InsertFileCheck = nullptr;
    QCheckBox* DeleteFileCheck = nullptr;
    QCheckBox* ShowMsg_FinishCheck = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshLineEndLabels();
    void LineEndCodeBtnClick();
    bool editsDisabled_ = false;
};
