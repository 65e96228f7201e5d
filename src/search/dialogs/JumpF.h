// The dialog "ジャンプ": moves the caret of the editor control the commands act on to a display
// line, a paragraph line, a page and a line on it, or a character count, absolutely or as a distance
// back or forward from the caret. It keeps a history of typed numbers per kind of position (per
// document with "個別"), its last choices in "Jump_Form_Info.wrk", and its settings per instance
// and for all instances.
// Invariant: a jump happens only with a number in each showing box; a damaged "Jump_Form_Info.wrk"
// leaves the boxes without a selected entry, never with a wrong one.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <cstdint>

#include "foundation/AppWinFix.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class TCustomEditor;
class TEditors;
class TIncDec;
class TM_IntComboBox;

// Who opened the jump dialog; names the place its position is kept under.
enum TJumpShowType : uint8_t { jsChild = 0, jsDSL = 1, jsViewer = 2 };

// The values "Jump_Form_Info.wrk" holds: the item indexes of the kind, method and number boxes.
struct TJumpFormInfo {
    int32_t Kind = 0, Method = 0, Index1 = -1;
    bool HasSecond = false;
    int32_t Index2 = -1;
};
// The file's bytes: little-endian, 13 bytes, or 17 when the second box shows.
QByteArray JumpFormInfoBytes(const TJumpFormInfo& Info);
// Reads the bytes back; false (Info untouched) for a size or a flag the writer never makes.
bool ParseJumpFormInfo(const QByteArray& Bytes, TJumpFormInfo& Info);

// The two numbers "カレント位置保存" fills in for a kind of position (Second only for pages).
struct TJumpCurrentPos {
    int64_t First = 0;
    int64_t Second = 0;
    bool HasSecond = false;
};
// The caret's position as the jump of that kind reads it back; LineTypeIndex 0 display line,
// 1 paragraph line or page, 2 character count.
TJumpCurrentPos JumpCurrentPos(const TCustomEditor* Pane, int32_t LineTypeIndex);

class TJumpForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TJumpForm(QWidget* Owner = nullptr);
    ~TJumpForm() override;

    QGroupBox* GroupBox1 = nullptr;
    QLabel *KindStaticText = nullptr, *MethodStaticText = nullptr, *StaticText1 = nullptr, *StaticText2 = nullptr;
    QComboBox *KindComboBox = nullptr, *MethodComboBox = nullptr;
    TM_IntComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr;
    TIncDec *IncDec1 = nullptr, *IncDec2 = nullptr;
    QPushButton *JumpListEditBtn = nullptr, *Jump2_EditListBtn = nullptr, *MenuBtn = nullptr;
    QCheckBox* ParagraphLastCheck = nullptr;
    QPushButton *JumpBtn = nullptr, *HelpBtn = nullptr, *CloseBtn = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction *ThousandsPopItem = nullptr, *UseFilePopItem = nullptr, *ClearPopItem = nullptr,
            *SaveCurrentPosPopItem = nullptr, *DeleteDoubleLinePopItem = nullptr, *HelpPopItem = nullptr;

    QString JumpRegPath, JumpA_RegPath;
    QString CaptionA;
    QPointer<TEditors> PreEditors, UseEditors;
    bool IsPaging = false, IsOnlyReturn = false, IsWordWrap = false;
    QString JumpWorkDir;
    int32_t LineTypeIndex = 0;
    TJumpShowType JumpShowType = jsChild;

    // The main window's message hook asks these for Enter.
    virtual bool IsActiveForm() const;
    virtual bool CloseOrHelpFocused() const;
    virtual void Execute();

    bool GetActiveEditors();
    void ShowSelf();
    void SecondShow();
    void KindComboBoxChange();
    void MethodComboBoxChange();
    void SaveAll();
    void RegisRead();
    void RegisWrite();
    void RegisReadA();
    void RegisWriteA();
    void LoadComboBox1();
    void SaveComboBox1();
    void ClearComboBox1();
    void LoadComboBox2();
    void SaveComboBox2();
    void ClearComboBox2();
    void SaveFormInfo();
    void LoadFormInfo();
    void SetThousandsCheck();
    void SetJumpWordDir();
    void SetUseFileCheck();
    void CheckComboBox2();
    int64_t GetMinValue1() const;
    int64_t GetMinValue2() const;
    void SaveCurrentPos();
    void ClearPopItemClick();
    void DeleteDoubleLinePopItemClick();
    // Enables the items that need something to act on: the current position an editor control,
    // the deletion of repeated lines a number repeated in a shown box's list.
    void PopupMenu1Popup();
    void ComboBox1Change();
    void ComboBox2Change();
    // The history files of the two boxes for the kind showing now.
    QString ComboBox1FileName() const;
    QString ComboBox2FileName() const;
    // The PosSize sub-key of a show type: "Child", "DSL" or "Viewer"; empty for any other value.
    static QString PosSizeName(uint8_t ShowType);

  protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    TCustomEditor* pane() const;
    void activate();
    void deactivate();
    void numberChanged(TM_IntComboBox* Box, TIncDec* Spin, int64_t Min);
    void countChanged(TM_IntComboBox* Box, int64_t Count, int64_t Min);
    void readFive();
    bool closing_ = false;
};

// The show type and reference window of the next jump dialog (none: the main window).
struct TJumpDatas {
    uint8_t TempJumpShowType = jsChild;
    QPointer<QWidget> TempStandardForm_Jump;
};
TJumpDatas& JumpDatas();
