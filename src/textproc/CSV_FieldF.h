// TCSV_FieldForm: the modeless window in which the user controls the column display of one
// delimited document: the active document window (whole file or a part of one) or the file viewer.
// Its openers set CSV_ParentType and CSV_OperateType before showing it, and the opener variables.
// Invariant: one window at a time, reached through CSV_FieldDatas().CSV_FieldForm.
#pragma once

#include "foundation/AppWinFix.h"

#include <QPointer>
#include <QString>
#include <cstdint>

class QWidget;

class TCSV_FieldForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TCSV_FieldForm(QWidget* Owner = nullptr);
    ~TCSV_FieldForm() override;

    uint8_t CSV_ParentType = 0;   // 0 a document window with a whole file, 1 with a part, 2 the file viewer
    uint8_t CSV_OperateType = 0;  // 0 arranging, 1 field operations
    QString CSV_ObjectFileName;   // the document whose fields the window shows; empty while none
};

// The window and what its openers tell it.
struct TCSV_FieldDatas {
    TCSV_FieldForm* CSV_FieldForm = nullptr;  // the window, while it exists
    bool CSV_FromChild = false;               // opened from a document window
    QPointer<QWidget> CSV_FromViewer;         // the file viewer that opened it, none otherwise
};
TCSV_FieldDatas& CSV_FieldDatas();
