// The line-end code dialog (caption "改行コード") as the store calls it: the caller sets the file's
// encoding, its own line end and the current set, shows it modally, and reads the confirmed set.
// Invariant: ResultLineEndCodeSet changes only when the user confirms (LineEndCodeSetResult).
#pragma once

#include <QDialog>

#include "M_Types.h"

class TLineEndCodeSetForm : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog with its OK and cancel buttons.
    explicit TLineEndCodeSetForm(QWidget* parent = nullptr);
    // Confirms the set held in ResultLineEndCodeSet and closes the dialog.
    void Confirm();

    QWidget* DialogParent = nullptr;
    TCharacterCodeType OriginalCharCode = ccNone;
    TLineEndCodeType OriginalLineEndCodeType = leCRLF;
    int32_t ResultLineEndCodeSet = -1;
    bool FromLineEndCodeSetMethod = false;
    bool LineEndCodeSetResult = false;
};
