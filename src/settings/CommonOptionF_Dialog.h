// The common options dialog "共通オプション": nine pages of controls over the application options
// holder, bound by name to the holder's control states. Showing reloads the stored values (and, when
// the holder asks, puts them into the controls); OK checks the data folder and the new-file name and
// hands the controls back to the holder; Cancel and the close box hand back nothing. Also the ".cop"
// buttons, the history, folder, font, colour and window-name buttons and the cursor-line preview.
// Invariant: the holder's control states change only at OK, at a ".cop" read, and when the holder
// itself fills them before a showing.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>

#include "foundation/AppWinFix.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TCommonOptionForm;
class TIncDec;
class TOptionColorBtn;

// The preview of the result list's cursor lines (sheet "FSL-4").
class TLineCursorPanel;

class TCommonOptionDialog : public TDlgForm {
    Q_OBJECT
  public:
    explicit TCommonOptionDialog(TCommonOptionForm* Options, QWidget* Owner = nullptr);
    ~TCommonOptionDialog() override;

    TCommonOptionForm* Options;
    QTabWidget* CommonOptionPageControl = nullptr;
    QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr, *InitBtn = nullptr,
                *ReadBtn = nullptr, *WriteBtn = nullptr;

    // The holder's control states into the widgets, and back.
    void LoadControls();
    void StoreControls();

    // The showing's steps, as the dialog becomes visible.
    void FormShow();
    // The activation's steps, once the shown dialog becomes the active window (not again when one
    // of its own sub-dialogs closes): the caption with the instance number, the change flags cleared.
    void FormActivate();
    // The closing's steps: histories, page, file types, slot, folder picker type, placement.
    void FormClose();
    // Checks and, when they pass, closes with the result set; false while the dialog stays open.
    bool OkBtnClick();
    void CancelBtnClick();

    // The ".cop" buttons, and the file operations they end in (the controls are taken before a write
    // and shown again after a read).
    void WriteBtnClick();
    void ReadBtnClick();
    void InitBtnClick();
    bool WriteFile(const QString& FileName);
    bool ReadFile(const QString& FileName);

    // Shows the top-level page Name, and inside it the sheet Sheet when given.
    void ShowPage(const QString& Name, const QString& Sheet = {});
    // The help context of the active page and sheet.
    int32_t HelpContext() const;

    // The window-name buttons: 0 common names, 1 tab names, 2 option dialog, 3 edit progress.
    void SetWindowNameBtnClick(int Which);
    // The new-file name and its history button follow the date-name type and the unnamed documents.
    void NewFileAsDateTypeComboBoxChange();
    // "10進数(&U)" follows "文字コード(&B)".
    void StatusBarCodeCheckClick();
    // The colour picker for a colour button.
    void ColorBtnClick(TOptionColorBtn* Button);
    // The font picker for the tabs (false) or the result list (true).
    void FontNameRefBtnClick(bool ResultList);
    // The three folder buttons.
    void CommonWorkDirBtnClick();
    void NewFileDirBtnClick();
    void AppDataDirBtnClick();
    // The history editor of one of the eight history combos.
    void ListEditBtnClick(QComboBox* Combo);
    // Each history's current text to the top of its items (the four that must not be empty first
    // get their default).
    void SetTextComboBoxes();
    void LoadTextComboBoxes();
    void SaveTextComboBoxes();
    // "A⇔N": the preview shows the other row's colours.
    void DSL_ChangeCursorColorBtnClick();
    TLineCursorPanel* LineCursorPanel = nullptr;

    // One widget bound to a control state: how it is put in and taken back.
    struct TBinding {
        std::function<void(const QVariant&)> Load;
        std::function<QVariant()> Store;
    };

  protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void done(int Result) override;
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    friend class TCommonOptionPages;
    QHash<QString, TBinding> bindings_;
    QList<QComboBox*> histories_;
    bool closing_ = false;
    bool activationPending_ = false; // shown, not yet activated
};

// The dialog of the holder, made on first use over Owner and kept.
TCommonOptionDialog* CommonOptionDialog(QWidget* Owner = nullptr);
// Deletes every dialog (with its pages, which point at the holder too) that shows Options; the
// holder's destructor runs it, so no dialog outlives the values it edits.
void EndCommonOptionDialogs(const TCommonOptionForm* Options);
