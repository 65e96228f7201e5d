// TSave_Single_ConfirmForm: the question asked before one document is written to a file of its
// name (caption "保存"): overwrite, do not save, another name, or a clone; and TSaveConfirmForm, the
// part it shares with the per-file question of a multi-file save. The answer is a byte read by the
// caller after the modal loop. Invariant: the close box keeps the initial answer (1 here).
#pragma once

#include <QString>
#include <cstdint>

#include "AppWinFix.h"
#include "M_Types.h"

class QLabel;
class QPushButton;

// The labels, the answer buttons, the clone format and its preview of both confirmations.
class TSaveConfirmForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TSaveConfirmForm(QWidget* Owner, uint8_t InitialAnswer);

    // Sets the answer and closes.
    void Answer(uint8_t Value);
    // Fills the folder, name and encoding labels, the texts for an existing or a missing file and the
    // preview; Dlg_Type follows whether ObjectFileName exists.
    void SetObjectTexts(const QString& CaptionExists, const QString& CaptionMissing);
    // The preview of the clone name from the current format.
    void SetClonePreview();
    // Opens the clone-format dialog with ShowType; a non-empty result becomes the format.
    void CloneFileNameBtnClick(uint8_t ShowType);

    uint8_t Dlg_Type = 0;  // 0 the file exists, 1 it does not
    uint8_t ConfirmType;   // the answer
    QString ObjectFileName;
    TCharacterCodeType ObjectCharCode = ccShift_JIS;
    QString SaveFile_CloneFormat = QStringLiteral(" (1)");

    QLabel* DirNameLabel = nullptr;
    QLabel* FileNameLabel = nullptr;
    QLabel* MsgLabel = nullptr;
    QLabel* CloneFileNameLabel = nullptr;
    QPushButton* YesBtn = nullptr;
    QPushButton* NoBtn = nullptr;
    QPushButton* AnotherNameBtn = nullptr;
    QPushButton* CloneBtn = nullptr;
    QPushButton* CloneFileNameBtn = nullptr;
    QPushButton* ViewBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    // The help context when the file exists and when it does not.
    int32_t HelpExists = 0, HelpMissing = 0;
    // The layout's row for controls a derived dialog adds above the buttons.
    class QVBoxLayout* ExtraRow = nullptr;
    class QHBoxLayout* ButtonRow = nullptr;
    void keyPressEvent(QKeyEvent* event) override;
    // The view button: the folder of a missing file, else the file in the viewer (ViewerType 0 for
    // one file, 1 during a multi-file save: the viewer keeps its place per kind).
    void ViewBtnClick(uint8_t ViewerType);
};

class TSave_Single_ConfirmForm : public TSaveConfirmForm {
    Q_OBJECT
public:
    explicit TSave_Single_ConfirmForm(QWidget* Owner = nullptr);
    void done(int r) override;

    uint8_t& Save_Single_ConfirmType = ConfirmType;
    uint8_t Save_Single_ConfirmShowType = 0;

protected:
    void showEvent(QShowEvent* event) override;
};

// The position sub-key of a single-confirmation show type; empty for an unknown one.
QString GetSave_Single_ConfirmShowTypeName(uint8_t ShowType);
