// TSelectTextForm: the modeless text-selection window ("テキスト選択"). It sets the selection of
// the document the main window names as current from two numbered ends (character numbers with
// columns past the line end, or line numbers), takes its ends from the caret, the document's ends
// or its selection, moves the caret to either end, and freezes the document's selection.
// Invariant: the target is looked up anew through the main window before it is used, and is held
// weakly, so a closed document is never touched.
#pragma once

#include <QPointer>
#include <cstdint>

#include "AppWinFix.h"
#include "Editors_Types.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class TEditors;
class TIncDec;
class TM_Edit;
class TSelectTextForm;

// Where the window's position is stored: opened from a document window, the file viewer or the
// folder-search result list.
enum TSelectTextShowType : uint8_t { stsChild, stsViewer, stsDSL };

// Program-wide values shared with the opener.
struct TSelectTextDatas {
    QPointer<TSelectTextForm> SelectTextForm; // the single instance
    TSelectTextShowType SelectTextShowType = stsChild;
    QPointer<QWidget> ReferenceForm; // the file viewer window when opened from it
};
TSelectTextDatas& SelectTextDatas();

class TSelectTextForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TSelectTextForm(QWidget* Owner = nullptr);
    ~TSelectTextForm() override;

    // Target: refreshes UseEditors, UseEditorsType and EditorName from the main window; false
    // without a main window or a target.
    bool ShowSelf();
    void SetCaptionWithType();
    // Enables the selection buttons when the target has a selection; the freeze button's caption.
    void SetControlsState();
    // The end that the end commands act on (0 start, 1 end); the current end's group is bold.
    void SetControlType(uint8_t N);
    // Asks whether the target's What position becomes the current end's values.
    bool SetSelectPosition(const QString& What);
    // Writes Count (at least 0) and OverX into the current end.
    void SetPositionData(int32_t OverX, int64_t Count);
    // End N takes the caret's position, the document's first or last position, or is reset.
    void SetCurrentPosition(uint8_t N);
    void SetTopPosition(uint8_t N);
    void SetBottomPosition(uint8_t N);
    void ClearPositionData(uint8_t N);
    // The caret to end N's position.
    void JumpPos(uint8_t N);
    // The caret to the start (IsTop) or the end of the target's selection.
    void JumpSelectEnd(bool IsTop);
    // Both ends and the kind from the target's selection, after asking.
    void SetCurrentSelection();
    // The kind of the selector's item (stNone without one).
    TSelectType GetSelectType() const;
    // Sets the target's selection from the two ends, unless it is frozen or a band lacks a ruler selection.
    void Execute();
    void FreezeBtnClick();
    void TypeComboBoxChange();
    void RegisRead();
    void RegisWrite();
    void RegisRead_Pos_Size(const QString& Name);
    void RegisWrite_Pos_Size(const QString& Name);

    QString EditorName;
    QPointer<TEditors> UseEditors;
    uint8_t UseEditorsType = 0;
    uint8_t ControlType = 0;
    TSelectTextShowType SelectTextShowType = stsChild;

    QLabel* TypeStaticText = nullptr;
    QComboBox* TypeComboBox = nullptr;
    QGroupBox* RangeGroup = nullptr;
    QGroupBox* BeginGroup = nullptr;
    QGroupBox* EndGroup = nullptr;
    TM_Edit* BeginEdit = nullptr;
    TM_Edit* EndEdit = nullptr;
    TIncDec* BeginIncDec = nullptr;
    TIncDec* EndIncDec = nullptr;
    QLabel* BeginLabel = nullptr;
    QLabel* EndLabel = nullptr;
    QLabel* BeginOverXStaticText = nullptr;
    QLabel* EndOverXStaticText = nullptr;
    TM_Edit* BeginOverXEdit = nullptr;
    TM_Edit* EndOverXEdit = nullptr;
    QSpinBox* BeginOverXUpDown = nullptr;
    QSpinBox* EndOverXUpDown = nullptr;
    QLabel* BeginOverXLabel = nullptr;
    QLabel* EndOverXLabel = nullptr;
    QPushButton* BeginCurrentBtn = nullptr;
    QPushButton* EndCurrentBtn = nullptr;
    QPushButton* BeginOperateBtn = nullptr;
    QPushButton* EndOperateBtn = nullptr;
    QPushButton* SetCurrentSelectionBtn = nullptr;
    QPushButton* SelTopBtn = nullptr;
    QPushButton* SelBottomBtn = nullptr;
    QPushButton* FreezeBtn = nullptr;
    QPushButton* ExeBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QMenu* BeginSetPopupMenu = nullptr;
    QMenu* EndSetPopupMenu = nullptr;

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    struct End {
        QGroupBox* group;
        TM_Edit* edit;
        TIncDec* incDec;
        QLabel* label;
        TM_Edit* overXEdit;
        QSpinBox* overXUpDown;
    };
    End end(uint8_t N) const;
    void buildEnd(uint8_t N, const QString& Caption, QChar OverKey, QChar CurrentKey, QChar OperateKey);
    QMenu* buildMenu(uint8_t N);
    void editChanged(uint8_t N);
    TCommonData* target() const;
    TCustomEditor* targetPane() const;
    int64_t lineBase() const;
    void focusTarget();
    bool ask(const QString& Text);
    bool settingData_ = false;
};
