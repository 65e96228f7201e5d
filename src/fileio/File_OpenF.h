// TFile_OpenForm: the modal open dialog. Its creator sets the pending show type and reference
// window, may preset the input fields, shows it modally, reads the result fields and releases it.
// Invariant: File_OpenResult is true only after OK with a request that passed Check (or the
// confirmed activation of a file already open); Cancel and the close box leave it false with
// ResultCharCode ccNone.
#pragma once

#include <cstdint>

#include "AppWinFix.h"
#include "M_Types.h"
#include "editor/store/Editors_Save.h"
#include "platform/LineEnds.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// Who opens the dialog; each keeps its own placement.
enum TFileOpenShowType : uint8_t {
    fosMain = 0,
    fosDSL = 1,
    fosChild_Open = 2,
    fosChild_Insert = 3,
    fosChild_InsertBox = 4,
    fosActiveDir_All = 5,
    fosActiveDir_Ext = 6,
    fosActiveDir_Same = 7,
    fosWorkFiler_Same = 8,
    fosRecentFiles_Same = 9,
    fosCSV_Edit_Same = 10
};

// Set by the opener immediately before the call; read at the first showing.
inline uint8_t TempFileOpenShowType = fosMain;
inline QPointer<QWidget> TempStandardForm_FileOpen;
// Set by OK: the empty file to create does not exist on disk yet.
inline bool UseVirtualFileName = false;
// Set by OK: close the open window of that file before opening.
inline bool DoCloseBeforeOpenType = false;

// The placement key of a show type; empty outside 0 to 10.
QString FileOpenShowTypeName(uint8_t ShowType);

class TFile_OpenForm : public TDlgForm {
    Q_OBJECT
public:
    // Builds the dialog with its creation defaults, loads the histories and reads the settings.
    explicit TFile_OpenForm(QWidget* Owner = nullptr);

    // Validates the request (ForSearch for the search button); true when it may go on.
    bool Check(bool ForSearch);
    // OK: with a request that passes Check, fills the results and closes.
    void Exec();
    // Cancel: no result, ResultCharCode ccNone.
    void CancelBtnClick();
    // Search: hands the file to a search started from this dialog (SearchFileResult) and closes.
    void SearchBtnClick();
    // "ファイルを見る" and F8: the named file read-only in the file viewer.
    void ViewFileBtnClick();
    // A list-edit button: the history of list kind AType in the list editor, saved at once.
    void ListEditBtnClick(uint8_t AType);
    // Cancel and the close box: no result, then the dialog closes.
    void reject() override;
    // Every way of closing: histories and settings are written before the dialog hides.
    void done(int r) override;
    // The encoding to read the file in.
    TCharacterCodeType GetUseCharCode();
    // UseCharCode while a file is inserted, else AutoCharCode.
    TCharacterCodeType GetCurrentCharCode() const;
    // Detects the named file's encoding honouring InitItemIndex; AllowMsg tells about a missing file.
    bool CalcCharCode(bool AllowMsg);
    // Detection at showing, while the automatic item is selected.
    void SetCharCode();
    // Detection after a file name was picked.
    void SetCharCodeInfo();
    // Recomputes WorkFileCharCode from the work-file box.
    void SetWorkFileCharCode();
    // Enables the other-name box, its list-edit button and "設定".
    void SetOtherControl(bool Enabled);
    // Enables the file-name box, its list-edit button and "参 照".
    void SetFileNameControl(bool Enabled);
    // The same-file question of OK when the document to open is open already or has work files (Name
    // the file name, Other the other-name text): true to go on with the open, false to keep the
    // dialog open (no answer, "何もしない", or another name is to be given first).
    bool AskSameFile(const QString& Name, const QString& Other);
    void Enabled_False_WhenSetAnotherFileName() { SetFileNameControl(false); }
    // Runs the system open dialog for the file name or (ForOtherName) the other name.
    void ShowOpenDialog(bool ForOtherName);
    // The index of the open method: 0 file name, 1 other name, 2 empty file.
    int32_t OpenNameIndex() const;
    void SetOpenNameIndex(int32_t Index);

    void RegisRead();
    void RegisWrite();
    void RegisWriteA();
    void RegisRead_Pos_Size(const QString& Name);
    void RegisWrite_Pos_Size(const QString& Name);
    void LoadTextComboBoxes();
    void SaveTextComboBoxes();
    void SetTextComboBoxes();

    // State, in the order the callers know it.
    QString TempComboBoxText;
    TCharacterCodeType AutoCharCode = ccNone;
    bool IsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode;
    bool File_OpenResult = false;
    bool SearchFileResult = false;
    bool IsReadOnly = false;
    bool OpenSingleFile = false;
    bool OpenFileAnotherName = false;
    bool FirstShowDlg = false;
    TFileType OpenFileType = ftNone;
    int8_t File_OpenSameFileType = -1;
    int32_t InitItemIndex = 0;
    TCharacterCodeType UseCharCode = ccNone;
    TCharacterCodeType WorkFileCharCode = ccUTF16LE_BOM;
    TCharacterCodeType ResultCharCode = ccAuto;
    QString ResultFileName;
    QString ResultOriginalFileName;
    QString ResultOtherName;
    int32_t ResultLineEndCodeSet = -1;
    int32_t UseLineEndCodeSet = -1;
    uint8_t ResultCtrlCodeSet = 3;
    int32_t ResultWF_CharNum = 2048;
    bool ResultWF_CharNumDefine = false;
    uint8_t FileOpenShowType = fosMain;
    TOtherFileName_Infos OtherFileName_Info;

    QComboBox* FileNameComboBox = nullptr;
    QPushButton* FileNameListEditBtn = nullptr;
    QPushButton* ReferBtn = nullptr;
    QGroupBox* OpenNameGroup = nullptr;
    QButtonGroup* OpenNameButtons = nullptr;
    QLabel* OtherNameStaticText = nullptr;
    QComboBox* OtherNameComboBox = nullptr;
    QPushButton* OtherNameListEditBtn = nullptr;
    QPushButton* OtherNameBtn = nullptr;
    QPushButton* OtherFileNameOptBtn = nullptr;
    QComboBox* CharCodeComboBox = nullptr;
    QPushButton* GetCharCodeBtn = nullptr;
    QPushButton* ViewFileBtn = nullptr;
    QGroupBox* LineEndCodeGroupBox = nullptr;
    QLabel* LineEndCode_CRLF_Label = nullptr;
    QLabel* LineEndCode_CR_Label = nullptr;
    QLabel* LineEndCode_LF_Label = nullptr;
    QPushButton* LineEndCodeBtn = nullptr;
    QCheckBox* LineEndCode_InvalidCheck = nullptr;
    QGroupBox* CtrlCodeGroup = nullptr;
    QCheckBox* CtrlCode_0_Check = nullptr;
    QCheckBox* CtrlCode_1_Check = nullptr;
    QLabel* WF_CharCodeStaticText = nullptr;
    QComboBox* WF_CharCodeComboBox = nullptr;
    QCheckBox* EncodeUTF8Check = nullptr;
    QLabel* WF_CharNumStaticText = nullptr;
    QComboBox* WF_CharNumComboBox = nullptr;
    QPushButton* WF_CharNumListEditBtn = nullptr;
    QCheckBox* WF_CharNumDefineCheck = nullptr;
    QCheckBox* CompressCheck = nullptr;
    QCheckBox* ReadOnlyCheck = nullptr;
    QCheckBox* SameDirCheck = nullptr;
    QCheckBox* SameExtCheck = nullptr;
    QCheckBox* RefFolderCheck = nullptr;
    QCheckBox* ShowOpenDlgCheck = nullptr;
    QLabel* OptionStaticText = nullptr;
    QPushButton* OptionBtn = nullptr;
    QPushButton* SearchBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void OpenNameGroupClick();
    void OtherNameBtnClick();
    // "他のファイル名オプション" (F7): edits the rules behind the other name.
    void OtherFileNameOptBtnClick();
    void LineEndCodeBtnClick();
    void RefreshLineEndLabels();
    void WF_CharNumDefineCheckClick();
    void CharCodeComboBoxChange();
    // Tells that no file name is set and focuses the box.
    void MsgNoFileName();
};

// The other name the rules Info derive from FileName; false, told to the user, when FileName is empty
// or names no file.
bool OtherNameFromRules(const QString& FileName, const TOtherFileName_Infos& Info, QWidget* Owner, QString& Result);
// "他のファイル名オプション" of the open dialogs: the output-name dialog on Dialog's rules (OptionType), its
// placement kept under ShowType, while the instance counts as working.
void EditOtherNameRules(uint8_t OptionType, uint8_t ShowType, QWidget* Dialog, QWidget* Button);
// The encoding list of the open and save dialogs after their first item: Shift_JIS to UTF-7.
QStringList CharCodeItemNames();
// The block-length box and its list button of an open dialog follow its "指定" check box Define; an
// enabled, unticked Define puts the common length back into the box.
void SetWF_CharNumControls(const QCheckBox* Define, QComboBox* ComboBox, QWidget* ListEditBtn);
