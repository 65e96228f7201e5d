// TOtherFileNameOptionForm ("テキスト処理：出力ファイル名"): edits how an operation makes the name of
// the file it writes from the name of its input file (GetOtherFileName). The dialog edits the record
// of the operation's own dialog: it shows that record, and OK writes the controls back into it.
// Invariant: the record is written only by OK and only while the owning dialog exists; Cancel and
// the close box leave it as it was.
#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>

#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class TIncDec;
class TM_ComboBox;
class TM_Edit;

// Whose record the dialog edits.
enum TOtherFileNameOptionType : uint8_t {
    ofnoFile_Open = 0,
    ofnoFile_PartOpen = 1,
    ofnoTextProcessing = 2,
    ofnoTextProcessing_Select = 3,
    ofnoCSV_Editing = 4
};

// Which window opened the dialog: names its stored placement.
enum TOtherFileNameOptionShowType : uint8_t {
    ofnosFileOpen = 0,
    ofnosFilePartOpen = 1,
    ofnosTextProcessing = 2,
    ofnosTP_SetFile = 3
};

// The caption and the registry key name of an option type; empty outside 0 to 4.
QString OtherFileNameOptionCaption(uint8_t OptionType);
QString OtherFileNameOptionKeyName(uint8_t OptionType);
// The placement key of a show type; empty outside 0 to 3 (the dialog then stands over its parent).
QString OtherFileNameOptionShowTypeName(uint8_t ShowType);

// Set by the opening window immediately before the dialog is shown.
inline uint8_t TempOtherFileNameOptionShowType = ofnosFileOpen;
inline QPointer<QWidget> TempStandardForm_OtherFileNameOption;

// What the dialog needs of the windows above it. The application installs it; without one the
// dialog edits no record and its list-edit and folder buttons do nothing.
class TOtherFileNameOptionHost {
  public:
    virtual ~TOtherFileNameOptionHost() = default;
    // The record of the dialog that owns OptionType's record; none while that dialog does not exist.
    virtual TOtherFileName_Infos* OwnerRecord(uint8_t OptionType) = 0;
    // The list editor for history AType of the box in AForm, beside AControl, with AForm as its
    // reference window.
    virtual void ShowListEditForm(uint8_t AType, QWidget* AControl, QWidget* AForm) = 0;
    // The folder chooser: true with Dir set when the user chose a folder.
    virtual bool GetFolder(QString& Dir, const QString& Comment, const QString& RegPath, QWidget* Owner) = 0;
};

void SetOtherFileNameOptionHost(TOtherFileNameOptionHost* Host);
TOtherFileNameOptionHost* OtherFileNameOptionHost();

class TOtherFileNameOptionForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TOtherFileNameOptionForm(QWidget* Owner = nullptr);

    bool OtherFileNameOptionResult = false;  // closed with OK
    uint8_t OptionType = ofnoFile_Open;
    uint8_t OtherFileNameOptionShowType = ofnosFileOpen;

    // OK: every text to the top of its history, the controls into the owning record, close.
    void OKBtnClick();
    void CancelBtnClick();
    // "↓ 参照(&G)": a folder chosen in the folder chooser becomes the folder text.
    void FolderBtnClick();
    // The list editor of one history (a list-edit button), then that history is stored.
    void ListEditBtnClick(uint8_t AType, QPushButton* Button, QComboBox* Box);
    // The registry key of the dialog's own settings (nothing is stored there yet).
    void RegisRead();
    void RegisWrite();
    void RegisRead_Pos_Size(const QString& Name);
    void RegisWrite_Pos_Size(const QString& Name);

    QCheckBox *DefineCheck = nullptr, *FolderCheck = nullptr, *FileNameCheck = nullptr, *ForwardCheck = nullptr,
              *BackwardCheck = nullptr, *AlphabetCheck = nullptr, *NumberCheck = nullptr, *ExtCheck = nullptr;
    TM_ComboBox *FolderComboBox = nullptr, *FileNameComboBox = nullptr, *ForwardComboBox = nullptr,
                *BackWardComboBox = nullptr, *AlphabetComboBox = nullptr, *ExtComboBox = nullptr;
    TM_Edit* NumberEdit = nullptr;
    TIncDec* NumberUpDown = nullptr;
    QPushButton *FolderBtn = nullptr, *FolderListEditBtn = nullptr, *FileNameListEditBtn = nullptr,
                *ForwardListEditBtn = nullptr, *BackWardListEditBtn = nullptr, *AlphabetListEditBtn = nullptr,
                *ExtListEditBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction *OkPopItem = nullptr, *FolderPopItem = nullptr;

  protected:
    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

  public:
    void reject() override;
    void done(int Result) override;

  private:
    // The six boxes with a history.
    std::array<QComboBox*, 6> Boxes() const;
    void LoadTextComboBoxes();
    void SaveTextComboBoxes();
    void StoreHistory(QComboBox* Box);
    // The owning record into the controls (the empty letter and number made "A" and "0" there too).
    void ShowRecord(TOtherFileName_Infos& Info);
};
