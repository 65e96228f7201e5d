// TSaveDividedFileForm: the dialog that asks how a document is saved as numbered pieces: the target
// name, the largest size of one piece in megabytes, the encoding, line ends and control codes.
// Invariant: a result is set only by OK after every question was answered Yes; the size always lies
// in 1 to 2097152 megabytes when a result is set.
#pragma once

#include "AppWinFix.h"
#include "editor/store/Editors_Save.h"
#include "foundation/M_Types.h"
#include "platform/LineEnds.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TIncDec;
struct TCommonData;

// The largest piece size the dialog accepts, in megabytes.
inline constexpr int32_t kMaxDividedFileSizeMB = 2097152;

// Who opens the dialog; each keeps its own placement under "PosSize".
enum TSaveDividedFileShowType : uint8_t { sdfsChild = 0, sdfsDSL = 1 };

// Set by the opener immediately before the call; read at the first showing (none: the main window).
inline uint8_t TempSaveDividedFileShowType = sdfsChild;
inline QPointer<QWidget> TempStandardForm_SaveDivided;

class TSaveDividedFileForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TSaveDividedFileForm(QWidget* Owner = nullptr);

    TCommonData* EditorCommonData = nullptr;
    TFileType SaveFileType = ftPlane;
    TCharacterCodeType OriginalCharCode = ccShift_JIS;
    TLineEndCodeType OriginalLineEndCodeType = leCRLF;
    QString OriginalFileName;
    bool IsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode;
    int32_t UseLineEndCodeSet = -1;
    TCharacterCodeType ResultCharCode = ccShift_JIS;
    int32_t ResultLineEndCodeSet = -1;
    uint8_t ResultCtrlCodeSet = 3;
    int32_t ResultSize = 10;
    bool SaveDividedFileResult = false;
    bool DoChangeFileName = false;
    uint8_t SaveDividedFileShowType = sdfsChild;

    QComboBox* FileNameComboBox = nullptr;
    QCheckBox *ChangeFileNameCheck = nullptr, *RefFolderCheck = nullptr;
    QComboBox* CharCodeComboBox = nullptr;
    QLineEdit* FileSizeEdit = nullptr;
    QLabel* GBLabel = nullptr;
    TIncDec* FileSizeIncDec = nullptr;
    QCheckBox* LineEndCode_InvalidCheck = nullptr;
    QCheckBox *CtrlCode_0_Check = nullptr, *CtrlCode_1_Check = nullptr;
    QCheckBox* Msg_Finish_Check = nullptr;
    QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    // " 改行コード " and " 制御コード ".
    QGroupBox *LineEndCodeGroupBox = nullptr, *CtrlCodeGroup = nullptr;
    QPushButton *ReferBtn = nullptr, *LineEndCodeBtn = nullptr, *FileNameListEditBtn = nullptr;
    QLabel *LineEndCodeCRLF_Label = nullptr, *LineEndCodeCR_Label = nullptr, *LineEndCodeLF_Label = nullptr;

    // "参照(&Y)": the system save dialog puts the chosen name into the file-name box.
    void ReferBtnClick();
    // "設定(&J)": the line-end set of the pieces through the line-end dialog.
    void LineEndCodeBtnClick();
    // The three line-end labels from ResultCharCode, UseLineEndCodeSet and "無効".
    void SetLineEndLabels();

    // "OK(&/)": the name and size checked, the overwrite question, then the results; the dialog closes.
    void Exec();
    // OriginalCharCode for item 0, else the item's encoding.
    TCharacterCodeType GetCurrentCharCode() const;
    // The size box's value in megabytes (thousands separators allowed); 0 when it holds no number.
    int64_t FileSizeValue() const;
    // Leaving the size box: a size above the largest is warned about and set to the largest.
    void FileSizeEditExit();
    void RegisRead();
    void RegisWrite();
    void RegisWriteA();
    // The key under the dialog's settings: "File" for documents, "DiskSearch" for result lists.
    QString KindKey() const;
    // The placement sub-key of the show type: "Child", "DSL", or empty for another value.
    QString PosSizeKey() const;
    void done(int Result) override;

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // F1 shows the help, F2 runs OK and F5 the system save dialog, wherever the focus is.
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void sizeChanged();
};
