// TFile_SaveForm: the modal save-as dialog: the user names the file a document (or its selection)
// is written to and picks its encoding, line-end code set and control-code set; an existing file is
// confirmed through the single-save question. The caller reads the results after the modal loop
// and releases the dialog. Invariant: File_SaveResult is true only after a name passed every check;
// Cancel and the close box leave it false with ResultCharCode ccNone.
#pragma once

#include <QPointer>
#include <cstdint>

#include "AppWinFix.h"
#include "M_Types.h"
#include "editor/store/Editors_Save.h"
#include "platform/LineEnds.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
struct TCommonData;

// Who opens the save dialog; decides its position sub-key.
enum TFileSaveShowType : uint8_t {
    fssMain, fssDSL, fssWorkFiler, fssWorkFiler_Save_Plural_Confirm, fssSaveChangedFiles, fssMainSel, fssDSLSel
};

// What a caller sets just before the save dialog shows, and what it leaves behind.
struct TFileSaveDatas {
    uint8_t TempFileSaveShowType = fssMain;
    QPointer<QWidget> TempStandardForm_FileSave;  // none: the main window
    // The name was taken for a save without renaming, because the new name has work files already.
    bool DoSaveAsAnotherName = false;
    // A document is being closed by its window's close handling.
    bool FileClosing = false;
    // A multi-file save chooses or writes its documents (questions and the busy test are skipped).
    bool SaveFilesChoosing = false;
};
TFileSaveDatas& FileSaveDatas();

// The position sub-key of a show type; empty for an unknown one.
QString GetFileSaveShowTypeName(uint8_t ShowType);
// The filter list of the save dialogs ("description|mask|..."; the common options may replace it).
QString SaveFileFilter();
// Name with the extension of the filter description Description when it has none, or only "." or
// ".*"; unchanged otherwise.
QString WithFilterExtension(const QString& Name, const QString& Description);
// The save-file dialog of a name box: opens in the folder and filter stored under RegName (with
// RefFolder the folder the user picks from the open folders; else the box's folder, else the data
// folder), asks again until the extension is accepted, stores the choice (AddToHistory: its folder
// also goes into the folder history) and returns the name with links followed; empty when cancelled.
QString AskSaveFileName(QWidget* Owner, const QString& Title, const QString& RegName, const QString& BoxName,
                        bool RefFolder = false, bool AddToHistory = false);

class TFile_SaveForm : public TDlgForm {
    Q_OBJECT
public:
    // Builds the dialog with every control; reads the name history.
    explicit TFile_SaveForm(QWidget* Owner = nullptr);

    // OK: checks the name, confirms an existing file and fills the results; stays open on refusal.
    void Exec();
    // Cancel: no result, ResultCharCode ccNone.
    void CancelBtnClick();
    // Cancel and the close box: no result, then the dialog closes.
    void reject() override;
    void done(int r) override;
    // The encoding of the selected list item: OriginalCharCode for item 0, else the item's.
    TCharacterCodeType GetCurrentCharCode() const;
    // The platform's save dialog started from the stored folder, extension and filter.
    void ShowSaveDialog();
    // Records a box selection (the dialog behaves the same).
    void SetItems_SelectBox() { IsBoxSelecting = true; }
    // Refills the three line-end labels from the encoding, the set and "無効(&U)".
    void RefreshLineEndLabels();

    // Set by the caller before showing.
    TFileType SaveFileType = ftPlane;
    bool IsNewFileSavingAs = false;
    QString OriginalFileName;
    TCharacterCodeType OriginalCharCode = ccNone;
    uint8_t OriginalLineEndCodeType = 0;
    QString DialogTitle;
    TCommonData* EditorCommonData = nullptr;
    bool IsBoxSelecting = false;
    // Results (ResultCharCode and ResultFileName may be preset by the caller).
    bool File_SaveResult = false;
    QString ResultFileName;
    TCharacterCodeType ResultCharCode = ccAuto;
    int32_t ResultLineEndCodeSet = -1;
    uint8_t ResultCtrlCodeSet = 3;
    uint8_t ResultSaveType = 0;
    QString ResultSerialNumberFormat;
    bool DoChangeFileName = false;
    bool SaveFileAnotherName = false;
    int32_t UseLineEndCodeSet = -1;
    bool IsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode;
    QString NewFileName;
    uint8_t FileSaveShowType = fssMain;

    QComboBox* FileNameComboBox = nullptr;
    QPushButton* FileNameListEditBtn = nullptr;
    QPushButton* ReferBtn = nullptr;
    QComboBox* CharCodeComboBox = nullptr;
    QCheckBox* ChangeFileNameCheck = nullptr;
    QCheckBox* RefFolderCheck = nullptr;
    QGroupBox* LineEndCodeGroupBox = nullptr;
    QLabel* LineEndCode_CRLF_Label = nullptr;
    QLabel* LineEndCode_CR_Label = nullptr;
    QLabel* LineEndCode_LF_Label = nullptr;
    QPushButton* LineEndCodeBtn = nullptr;
    QCheckBox* LineEndCode_InvalidCheck = nullptr;
    QGroupBox* CtrlCodeGroup = nullptr;
    QCheckBox* CtrlCode_0_Check = nullptr;
    QCheckBox* CtrlCode_1_Check = nullptr;
    QCheckBox* ShowMsg_FinishCheck = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString RegKeyName() const;
    QString DialogRegName() const;
    void LineEndCodeBtnClick();
};
