// TCloneFileNameForm: edits the clone-name format (caption "クローンファイル名") with its history
// "CloneFormatComboBox.cbl" and a preview. Invariant: CloneFileNameResult is true only for a format
// that passed CheckFormat; the history is never left empty (" (1)" is put back).
#pragma once

#include "AppWinFix.h"

class QComboBox;
class QLabel;
class QPushButton;

class TCloneFileNameForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TCloneFileNameForm(QWidget* Owner = nullptr);
    // Whether the text is a usable format; tells the user why not (an empty text silently fails).
    bool CheckFormat();
    // OK: a checked format becomes CloneFormat and the top of the history.
    void OkBtnClick();
    void done(int r) override;

    bool CloneFileNameResult = false;
    QString CloneFormat = QStringLiteral(" (1)");
    uint8_t CloneFileNameShowType = 0;
    QComboBox* CloneFormatComboBox = nullptr;
    QLabel* CloneFileNameLabel = nullptr;
    QPushButton* CloneFileNameBtn = nullptr;
    QPushButton* CloneFormatListEditBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows Name as the example of the format, never cut short.
    void ShowExample(const QString& Name);
};

// The position sub-key of a clone-format show type; empty for cfnsNone and unknown ones.
QString GetCloneFileNameShowTypeName(uint8_t ShowType);
