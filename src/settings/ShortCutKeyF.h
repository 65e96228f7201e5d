// The shortcut-key dialog "ショートカットキー" (TShortCutKeyForm): lists the commands of the main
// window's template menu by kind and the key combinations by key, assigns and releases combinations
// on a working copy, and exchanges whole assignments through ".sck" files. Only Execute, after OK,
// puts the working copy into the template menu. The template menu belongs to the application; the
// dialog reaches it through TShortCutKeyHost, which the application installs.
// Invariant: no two working-copy entries hold the same non-zero combination after an assignment made
// in the dialog (a combination assigned elsewhere moves); the reserved combinations never change
// owner through the dialog.
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "foundation/AppWinFix.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TMenuItem; // a command item of the template menu; never looked into here

// One command of the template menu as the dialog lists it.
struct TShortCutCommandItem {
    TMenuItem* Item = nullptr;
    int32_t Tag = 0;
    uint16_t ShortCut = 0; // the key the item bears
    int32_t ImageIndex = -1;
    QString Hint;
};

// The application's template menu and key conversion, as the dialog needs them.
class TShortCutKeyHost {
  public:
    virtual ~TShortCutKeyHost() = default;
    // The number of the template menu's top-level items.
    virtual int32_t TopMenuCount() const = 0;
    // The commands below top-level item Index, depth first in menu order: visible, Tag above 0, not a
    // separator, without sub-items.
    virtual std::vector<TShortCutCommandItem> Commands(int32_t Index) const = 0;
    // The key Item bears now.
    virtual uint16_t ItemShortCut(const TMenuItem* Item) const = 0;
    // Clears the key of every command item of the template menu.
    virtual void ClearMenuShortCut() = 0;
    virtual void SetItemShortCut(TMenuItem* Item, uint16_t ShortCut) = 0;
    // The stored 16-bit form and Qt key sequences, both ways (empty or 0 for what has no counterpart).
    virtual QKeySequence ToKeySequence(uint16_t ShortCut) const = 0;
    virtual uint16_t ToShortCut(const QKeySequence& Sequence) const = 0;
    // The command image ImageIndex of the main window; null when there is none.
    virtual QIcon CommandImage(int32_t ImageIndex) const = 0;
};
void SetShortCutKeyHost(TShortCutKeyHost* Host);
TShortCutKeyHost* ShortCutKeyHost();

// One command of the working copy.
struct TTag_ShortCut {
    TMenuItem* MenuItemP = nullptr;
    int32_t MenuTag = 0;
    uint16_t MenuShortCut = 0;
    int32_t MenuIndexA = -1; // the top-level item (3 and up)
    int32_t MenuIndexB = 0;  // the position among that item's commands
};

// The keys offered, in list order, and the combination texts of key KeyIndex ("Ctrl+A", ...).
const QStringList& ShortCutKeyNames();
QStringList ShortCutKeyRows(int32_t KeyIndex);

class TShortCutKeyForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TShortCutKeyForm(QWidget* Owner = nullptr);
    ~TShortCutKeyForm() override;

    QComboBox* KindComboBox = nullptr;
    QListWidget *CommandListBox = nullptr, *KeyListBox = nullptr, *ShortCutKeyListBox = nullptr;
    QLabel *KeyLabel = nullptr, *KeyLabelName = nullptr;
    QPushButton *OpeSetBtn = nullptr, *SetBtn = nullptr, *ReleaseBtn = nullptr, *LoadBtn = nullptr,
                *SaveBtn = nullptr, *InitBtn = nullptr, *OkBtn = nullptr, *CancelBtn = nullptr,
                *HelpBtn = nullptr;

    std::vector<TTag_ShortCut> FTempShortCutList;
    std::vector<TMenuItem*> FCommandMenuList; // the rows of CommandListBox
    bool ClickShortCutKeyListBox = false, ClickCommandListBox = false;
    bool StartedSetting = false;
    QPointer<QWidget> FocusHandle;
    bool ShortCutKeyResult = false;
    uint8_t CommandType = 0, CommandMenu = 0;
    uint8_t ShortCutKeyShowType = 0;   // who opened it: 0 main window, 1 result list, 2 document window
    QPointer<QWidget> ReferenceWindow; // the window the placement is kept against; the main window when unset

    // Puts the working copy into the template menu and frees it.
    void Execute();

    // The working copy.
    void SetTempShortCutList();
    uint16_t GetShortCut(int32_t Tag) const;
    // The first entry holding ShortCut (MenuIndexA −1 when none); nothing for 0.
    bool GetTag_ShortCutFrom(uint16_t ShortCut, TTag_ShortCut& Result) const;
    int32_t GetTag_ShortCutIndex(int32_t Tag) const;
    void ClearTempShortCut();
    // A combination's text and its stored value, both ways ("" or 0 when there is no counterpart).
    uint16_t TextToShortCut(const QString& Text) const;
    QString ShortCutToText(uint16_t ShortCut) const;
    // The message a reserved combination text answers with; empty when Text is free.
    static QString ReservedMessage(const QString& Text);

    // .sck files: true when the file was written or read; a file that cannot be used is reported
    // and leaves the working copy as it was.
    bool SaveShortCutKey(const QString& FileName);
    bool LoadShortCutKey(const QString& FileName);

    // The dialog's actions, as its buttons run them.
    void OkBtnClick();
    void CancelBtnClick();
    void OpeSetBtnClick();
    void SetBtnClick();
    void ReleaseBtnClick();
    void LoadBtnClick();
    void SaveBtnClick();
    void InitBtnClick();

    // The rows and selections.
    void SetCommandListBox();
    void SetShortCutKeyListBox();
    void SetShortCutKeyListBoxA(int32_t KeyIndex);
    void ShowKeyLabel();
    int32_t SelectedKey() const;
    int32_t SelectedCombination() const;
    int32_t SelectedCommand() const;
    // Whether row Row of the combination list or of the command list shows the in-use mark.
    bool CombinationInUse(int32_t Row) const;
    bool CommandInUse(int32_t Row) const;

    void setVisible(bool Visible) override;

  protected:
    void changeEvent(QEvent* Event) override;
    void done(int Result) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void FormShow();
    void KeyListBoxClick();
    void ShortCutKeyListBoxClick();
    void KindComboBoxChange();
    void CommandListBoxClick();
    void FindCommandByShortCutKeyListBox();
    void FindShortCutByCommandListBox();
    void SetCaption();
    void RedrawLists();
    void DoNotSet(const QString& Message);
    // The selected combination when it may change hands, the selected command when its key may
    // change; otherwise the beep or the reserved combination's message, and empty or nil.
    QString ChangeableCombination();
    TMenuItem* ChangeableCommand();
    // The entry holding From (not 0) loses it, then Item's entry (when given) takes To; both lists
    // are redrawn.
    void SetCombination(uint16_t From, TMenuItem* Item, uint16_t To);
    void RegisRead();
    void RegisWrite();
    // The command of CommandListBox's row Row; nil when none.
    TMenuItem* CommandOfRow(int32_t Row) const;

    QPixmap UsingShortCutBmp;
    QPixmap FBitmap;
    bool Shown_ = false;
};
