// TTP_SetFileForm: the dialog that names one input file, its output file and its encoding, for a row
// of the text-processing file list (set types 0 add, 1 change) or for the CSV editing dialog (10 input
// and output, 11 add an insert file, 12 change one). The caller reads the input from
// FileNameComboBox, ResultOutputFileName and ResultCharCode after TP_SetFileResult.
// Invariant: OK closes only after the checks in their order passed.
#pragma once

#include <QString>

#include "foundation/AppWinFix.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_Types.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TM_ComboBox;

class TTP_SetFileForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TTP_SetFileForm(QWidget* Owner = nullptr);

    bool FirstShowDlg = true;
    TCharacterCodeType AutoCharCode = ccNone;
    int32_t InitItemIndex = 0;
    QString RegPath = QStringLiteral("TP_SetFile");
    bool TP_SetFileResult = false;
    QString ResultOutputFileName;
    TCharacterCodeType ResultCharCode = ccNone;
    TCharacterCodeType InitCharCode = ccNone;
    uint8_t SetFileType = 0;
    uint8_t FocusType = 0;

    TM_ComboBox *FileNameComboBox = nullptr, *OutputFileNameComboBox = nullptr;
    QPushButton *ReferBtn = nullptr, *OutputReferBtn = nullptr, *OutputFileNameOptBtn = nullptr,
                *FileNameListEditBtn = nullptr, *OutputFileNameListEditBtn = nullptr,
                *GetCharCodeBtn = nullptr, *ViewFileBtn = nullptr, *OkBtn = nullptr, *CancelBtn = nullptr,
                *HelpBtn = nullptr;
    QCheckBox *NoFileNameCheck = nullptr, *RefFolderCheck = nullptr;
    QComboBox* CharCodeComboBox = nullptr;

    bool IsTextProcessing() const { return SetFileType < 10; }
    void SetCharCode();
    bool CalcCharCode(bool Report);
    // The detected encoding of the input; ccNone (after the message) for a missing or unusable file.
    TCharacterCodeType GetCharCode();
    TCharacterCodeType GetUseCharCode();
    void SetFileNameInfo();
    void ShowMsg_WrongFile(const QString& FileName);
    // Tag 0 chooses the input, 1 the output (composed from the input when output options are set).
    void ReferBtnClick(int Tag);
    // The output name composed from Input by the output-name options; "_A" before the extension when
    // it would be the input itself.
    static QString GetOutputFileName(const QString& Input, bool ForTextProcessing);
    void OutputFileNameOptBtnClick();
    void ViewFileBtnClick();
    // The checks in order; the dialog closes only when all pass.
    void OkBtnClick();
    void CancelBtnClick();
    void CharCodeComboBoxChange();
    void RegisRead();
    void RegisWrite();

  protected:
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void Refuse(const QString& Text, QWidget* Control);
    void EditHistory(bool Output);
    bool FChoosing = false;
};

// The composed output for a selected row: GetOtherFileName of Input, or Input with "_A" before its
// extension when that names the input itself.
QString OutputNameFor(const QString& Input, const TOtherFileName_Infos& Info);
