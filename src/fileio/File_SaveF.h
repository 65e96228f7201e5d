// TFile_SaveForm: the modal save-as dialog: the user names the file a document is written to and
// picks its encoding; the caller reads the results after the modal loop and releases the dialog.
// Invariant: File_SaveResult is true only after OK with a name; Cancel and the close box leave it
// false with ResultCharCode ccNone.
#pragma once

#include <cstdint>

#include "AppWinFix.h"
#include "M_Types.h"
#include "editor/store/Editors_Save.h"

class QComboBox;
class QPushButton;

class TFile_SaveForm : public TDlgForm {
    Q_OBJECT
public:
    // Builds the dialog: the name box, the encoding list (its first item the current encoding), OK
    // and Cancel.
    explicit TFile_SaveForm(QWidget* Owner = nullptr);

    // OK: accepts a non-empty name and fills the results; an empty name does nothing.
    void Exec();
    // Cancel: no result, ResultCharCode ccNone.
    void CancelBtnClick();
    // Cancel and the close box: no result, then the dialog closes.
    void reject() override;
    // The encoding of the selected list item: the preset encoding for item 0, else the item's.
    TCharacterCodeType GetCurrentCharCode() const;

    // Set by the caller before showing.
    TFileType SaveFileType = ftPlane;
    QString OriginalFileName;
    // Results (ResultCharCode and ResultFileName may be preset by the caller).
    bool File_SaveResult = false;
    QString ResultFileName;
    TCharacterCodeType ResultCharCode = ccAuto;
    int32_t ResultLineEndCodeSet = -1;
    uint8_t ResultCtrlCodeSet = 3;
    bool DoChangeFileName = false;

    QComboBox* FileNameComboBox = nullptr;
    QComboBox* CharCodeComboBox = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TCharacterCodeType presetCharCode_ = ccShift_JIS;
};
