// TLines_FileNameForm: the dialog (caption "行範囲とファイル名の") in which one information set of the
// save-as-lines window is added or changed: the range of lines as the user counts them (from 1 or
// from 0), the target file, its encoding, line ends and control codes. Invariant: the save-as-lines
// window receives a set only after every check passed, in this order: the text is still the one the
// window was opened for, an existing file was confirmed, a name is not used twice, no box is empty,
// the first line is not after the last, and the first line lies in the text.
#pragma once

#include "AppWinFix.h"
#include "foundation/M_CharCodes.h"
#include "platform/LineEnds.h"

#include <QPointer>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEditors;
class TIncDec;
class TM_Edit;
class TSaveAsLinesForm;

class TLines_FileNameForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TLines_FileNameForm(QWidget* Owner = nullptr);

    // Set by the save-as-lines window before showing.
    QPointer<TSaveAsLinesForm> SaveAsLines;
    bool IsAdding = true;
    uint8_t ControlFocusType = 0;
    TEditors* UseEditors = nullptr;
    uint8_t UseEditorsType = 0;
    bool IsFromZero = false;
    QString OriginalFileName;
    TCharacterCodeType OriginalCharCode = ccShift_JIS;
    TLineEndCodeType OriginalLineEndCodeType = leCRLF;
    int64_t OriginalLastReturnLine = 0;
    int64_t BeginLine = 1, EndLine = 1;
    QString SaveFileName;
    int32_t ResultCharCodeIndex = 0;
    TCharacterCodeType ResultCharCode = ccShift_JIS;
    int32_t ResultLineEndCodeSet = -1;
    uint8_t ResultCtrlCodeSet = 3;
    bool Line_FileNameResult = false;
    uint8_t FocusType = 1;
    int32_t UseLineEndCodeSet = -1;
    bool IsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode;

    QLineEdit* FileNameEdit = nullptr;
    QLabel* TabNumberLabel = nullptr;
    QLabel *BeginLineLabel = nullptr, *EndLineLabel = nullptr, *LineCountLabel = nullptr;
    TM_Edit *BeginLineEdit = nullptr, *EndLineEdit = nullptr;
    TIncDec *BeginLineIncDec = nullptr, *EndLineIncDec = nullptr;
    QPushButton *CurLineBtn = nullptr, *LastLineBtn = nullptr;
    QCheckBox* FromZeroCheck = nullptr;
    QComboBox* FileNameComboBox = nullptr;
    QPushButton *ReferBtn = nullptr, *FileNameListEditBtn = nullptr;
    QCheckBox* RefFolderCheck = nullptr;
    QComboBox* CharCodeComboBox = nullptr;
    QLabel *CRLFLabel = nullptr, *CRLabel = nullptr, *LFLabel = nullptr;
    QPushButton* LineEndCodeBtn = nullptr;
    QCheckBox* InvalidLineEndCheck = nullptr;
    QCheckBox *C0Check = nullptr, *C1Check = nullptr;
    QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    // Applies the counting: the smallest number the boxes and spinners take, and the line-count label.
    void SetIsFromZero(bool FromZero);
    // "OK(&/)": checks the input in order and hands the set to the save-as-lines window.
    void Exec();
    // "現在の行(&T)" (Last false) and "最後の行(&G)": puts the text's line into the marked box after asking.
    void SetLine_TextBox(bool Last);
    // Moves the focus as the save-as-lines window asks (0 first line ... 11 control codes).
    void FocusBy(uint8_t Type);
    void ReferBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void refreshLineEnds();
    void markSection(uint8_t Type);
    // A caption (a label or a group's title) and the controls whose focus underlines it.
    struct TSection {
        QWidget* Caption;
        std::vector<QWidget*> Members;
    };
    std::vector<TSection> Sections;
    // Underlines the caption of the section that holds Focused and no other caption.
    void underlineSection(QWidget* Focused);
    int64_t boxValue(TM_Edit* Box) const;
};
