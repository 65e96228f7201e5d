// TOpenSerialFilesForm: the dialog in which the user builds an ordered list of files, each with its
// own encoding and line-end set, that are read one after another into one document (or inserted at
// the caret), and the ".osf" settings files that keep such a list.
// Invariant: the "No" column always holds each row's 1-based position; only checked rows whose file
// exists reach the list handed to the reader.
#pragma once

#include "AppWinFix.h"
#include "editor/store/Editors_Datas.h"
#include "foundation/M_Types.h"
#include "platform/LineEnds.h"

#include <QPointer>
#include <vector>

class QCheckBox;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class TIncDec;
class QMenu;
class QAction;
class QPushButton;
class QTimer;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Who opens the dialog; each keeps its own placement under "PosSize" (the reference window is
// always the main window).
enum TFileSerialOpenShowType : uint8_t {
    fsosMain = 0,
    fsosDSL = 1,
    fsosChild_Open = 2,
    fsosChild_Insert = 3,
    fsosChild_InsertBox = 4
};

// Set by the opener immediately before the call; read at the first showing (none: the main window).
inline uint8_t TempFileSerialOpenShowType = fsosMain;
inline QPointer<QWidget> TempStandardForm_SerialOpen;

// The placement key of a show type; empty outside 0 to 4.
QString FileSerialOpenShowTypeName(uint8_t ShowType);

class TOpenSerialFilesForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TOpenSerialFilesForm(QWidget* Owner = nullptr);

    // Columns of the file list.
    enum { colNo, colFileName, colCharCode, colCRLF, colCR, colLF, colCCNo, colLECSet, colCount };

    TCharacterCodeType AutoCharCode = ccNone;
    // The add box's text AutoCharCode was found for; another name typed since is read afresh.
    QString AutoCharCodeName;
    TCharacterCodeType UseCharCode = ccAuto;
    TCharacterCodeType SerialFilesCharCode = ccNone;
    // The work files' encoding the work-file box and "UTF-8" give for UseCharCode.
    TCharacterCodeType WorkFileCharCode = ccUTF16LE_BOM;
    int32_t UseLineEndCodeSet = -10;
    bool IsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode;
    bool DidCheck = false;
    bool OpenSerialFilesResult = false;
    bool SearchFileResult = false;
    bool IsReadOnly = false;
    bool IsOpened = false;
    uint8_t ResultCtrlCodeSet = 3;
    int32_t ResultWF_CharNum = 2048;
    bool ResultWF_CharNumDefine = false;

    QTreeWidget* OpenFilesListView = nullptr;
    QLabel *CharCode_Label = nullptr, *LineEndCodeAuto_Label = nullptr;
    QPushButton *UpBtn = nullptr, *DownBtn = nullptr, *DeleteBtn = nullptr, *SelectAllBtn = nullptr,
                *CheckBtn = nullptr;
    QCheckBox *CanDuplicateCheck = nullptr, *ContinueCheck = nullptr, *SaveWhenClosingCheck = nullptr;
    QLineEdit* StartNumEdit = nullptr;
    TIncDec* StartNumUpDown = nullptr;
    QPushButton *OkBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;
    // " 改行コード " of the add page and " 制御コード " of the representative page.
    QGroupBox *LineEndCodeGroupBox = nullptr, *CtrlCodeGroup = nullptr;
    QPushButton *OpenFileNameListEditBtn = nullptr, *AddFileNameListEditBtn = nullptr,
                *WF_CharNumListEditBtn = nullptr;
    // The history boxes with their files in the combo-box folder.
    std::vector<std::pair<QComboBox*, QString>> Histories() const;
    QTabWidget* PageControl = nullptr;
    QComboBox *OpenFileNameComboBox = nullptr, *UseCharCodeComboBox = nullptr, *UseLineEndCodeComboBox = nullptr;
    QCheckBox *CtrlCode_0_Check = nullptr, *CtrlCode_1_Check = nullptr;
    QComboBox* WF_CharCodeComboBox = nullptr;
    QCheckBox* EncodeUTF8Check = nullptr;
    QComboBox* WF_CharNumComboBox = nullptr;
    QCheckBox* WF_CharNumDefineCheck = nullptr;
    QComboBox *AddFileNameComboBox = nullptr, *AddCharCodeComboBox = nullptr;
    QCheckBox* LineEndCode_InvalidCheck = nullptr;
    QPushButton *AddBtn = nullptr, *ChangeBtn = nullptr, *ModifySelectLineEndCodeBtn = nullptr;
    QCheckBox *ReadOnlyCheck = nullptr, *CompressCheck = nullptr;
    QLabel* OptionStaticText = nullptr;
    QPushButton* OptionBtn = nullptr;
    uint8_t FileSerialOpenShowType = fsosMain;
    bool ConfirmDelete = true;
    QPushButton *OpenFileNameBtn = nullptr, *ReferBtn = nullptr, *GetCharCodeBtn = nullptr, *SetBtn = nullptr,
                *ModifySelectCharCodeBtn = nullptr, *LineEndCodeBtn = nullptr;
    QCheckBox *RefFolderCheck = nullptr, *RefFolder_AddCheck = nullptr;
    QLabel *LineEndCodeCRLF_Label = nullptr, *LineEndCodeCR_Label = nullptr, *LineEndCodeLF_Label = nullptr;
    // The list's context menu: the header half up to M1_EndPopItem, the rows' half after it.
    QMenu* OpenFilesPopupMenu = nullptr;
    QAction *M1_EndPopItem = nullptr, *ConfirmDeletePopItem = nullptr;
    bool OpenFileAnotherName = false;
    // While rows are dragged: -1 no scrolling, 0 one line up, 1 one line down per tick.
    int ListDragScrollCode = -1;
    QTimer* ListDragTimer = nullptr;

    // ---- The list
    // Writes one row: name, encoding and the add page's line-end set; nothing for ccNone or ccBinary.
    void SetOpenFileInfo(QTreeWidgetItem* Row, const QString& FileName, TCharacterCodeType Code, int32_t LineEndSet);
    // Appends a row with the add box's file after the checks; the new row is unchecked.
    void Add();
    // Rewrites the current row with the add box's file.
    void Change();
    // Deletes the current row (after the question when deletes are confirmed).
    void Delete();
    // Deletes rows that repeat a file, keeping the upper (Upper) or lower one; the number deleted.
    int32_t DeleteDuplicateLines_Did(bool Upper);
    // The duplicate removal with its question and report.
    void DeleteDuplicateLines(bool Upper);
    // The current row one place up or down.
    void Up();
    void Down();
    // Moves the selected rows, in their order, before row Before (-1: to the end; 0: to the top).
    void MoveSelectedRows(int Before);
    // "チェック": alternately checks and unchecks the selected rows.
    void CheckSelectItems();
    // Readies the list's pop-up menu: its check mark and the items the rows allow.
    void OpenFilesPopupMenuPopup();
    // The add page's line-end set given to every selected row.
    void ModifySelectLineEndCode();
    // The line-end set given to an added or changed row: -10 while "無効" is checked.
    int32_t AddLineEndSet() const;
    // 1-based captions again.
    void Renumber();
    // Deletes every selected row (after the question when deletes are confirmed).
    void DeleteSelect();
    // Detects the encoding of the add box's file and shows it as the automatic item.
    void SetCharCode();
    // Loads row Index into the add page (name, encoding, line-end set) when its file exists.
    void SetInfo(int Index);
    // SetInfo for the current row.
    void SetInfo_ItemIndex();
    // The first row made current when none is, then the current row loaded into the add page.
    void SetInfo_Current();
    // The encoding chosen in the small chooser given to every selected row.
    void ModifySelectCharCode();
    // The add page's line-end set through the line-end dialog.
    void LineEndCodeBtnClick();
    // The line-end labels of the add page from UseCharCode, UseLineEndCodeSet and "無効".
    void SetLineEndLabels();
    // The system open dialog for the representative name (Add false) or the file to add (Add true).
    void SetComboBoxText(bool Add);
    // The index of the first (FromTop) or last row holding FileName; -1 when none.
    int GetOpenFilesListViewIndex(const QString& FileName, bool FromTop) const;
    // Writes the new row Row for a dropped file FileName read in Code, as an added row is written.
    void Do_DropFiles(QTreeWidgetItem* Row, const QString& FileName, TCharacterCodeType Code);

    // ---- Viewing a row's file or folder
    QPushButton *ViewFileBtn = nullptr, *ViewFolderBtn = nullptr, *ViewFile_Set_Btn = nullptr,
                *ViewFolder_Set_Btn = nullptr;
    // The current row's file read-only in the viewer, with the row's encoding.
    void ViewFileBtnClick();
    // The folder of the current row's file in the desktop's file manager.
    void ViewFolderBtnClick();
    // The add box's file in the viewer; its folder in the file manager.
    void ViewFile_Set_BtnClick();
    void ViewFolder_Set_BtnClick();

    // ---- Open
    // The request's checks (Search: for the search button); false after telling the user.
    bool Check(bool Search);
    // "開く(&/)": the checks, the missing-file question, then the results; the dialog closes.
    void Exec();
    // Fixes the representative encoding: the chosen item, or the first checked row's for item 0.
    void SetSerialFilesCharCode();
    // The representative encoding label, the automatic line end, the add page's line-end labels and
    // the work-file encoding after a change of its box.
    void UseCharCodeComboBoxChange();
    // WorkFileCharCode from the work-file box, UseCharCode and "UTF-8" (item 0 shows the result).
    void SetWorkFileCharCode();
    // Fills List with the checked rows whose files exist.
    void Execute(std::vector<TSerialFilesListInfo>& List);
    // The block-length box and its list button follow "指定"; unticked, the box takes the common length.
    void WF_CharNumDefineCheckClick();

    // ---- Settings
    void RegisRead();
    void RegisWrite();
    // Stores what every closing keeps: the page options, "保存", the column widths and the list's font.
    void RegisWriteA();
    // Moves each history box's text to the top of its list and writes the three history files.
    void SaveTextComboBoxes();
    // Writes the ".osf" file FileName (keys not written again stay); false after telling the user.
    bool SaveFileNames(const QString& FileName);
    // Reads the ".osf" file FileName into the dialog; false after telling the user.
    bool LoadSerialFileNames(const QString& FileName);
    // Asks for a ".osf" file and writes it / reads it.
    void WriteSerialFilesInfo();
    void ReadSerialFilesInfo();

    void done(int Result) override;

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Files dropped from the desktop on the dialog go to the end of the list.
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    // F1 shows the help, F2 opens, F3 searches, F5 and F10 pick the representative name and the file to add, F8, F9,
    // F11 and F12 run the view commands.
    void keyPressEvent(QKeyEvent* Event) override;

private:
    QTreeWidgetItem* appendRow(bool Checked);
    bool info(const QString& Msg, QWidget* Focus);
    bool noCurrentRow();
    // True, after telling the user, when a row already holds Name.
    bool duplicateRefused(const QString& Name);
    // The same-file question when the representative name is open or kept as work files; true
    // when the open goes on.
    bool sameFileStep();
    // Whether a drag over the list carries rows of the list itself.
    bool isRowDrag(const QDropEvent* Event) const;

public:
    // Search button
    QPushButton* SearchFilesBtn = nullptr;
    // "検索・置換(&Z)" and F3: hands every checked existing file with its encoding to a search started
    // from this dialog (SearchFileResult) and closes.
    void SearchFilesBtnClick();
};

// The system open dialog over Owner: starts in Dir (else the folder remembered under
// "SaveDialog\" + RegName, else the application data folder) and remembers the folder, extension
// and filter chosen. The chosen file with a link resolved; empty when cancelled or, with MustRead,
// when the file cannot be read (told).
QString AskOpenFileName(QWidget* Owner, const QString& Title, const QString& RegName, const QString& Dir, bool MustRead);
class QHBoxLayout;
// A row "CRLF  → ", "CR    → ", "LF    → " with the three result labels (children of Parent,
// named LineEndCodeCRLF_Label …, reading "CRLF"), then Button when given.
QHBoxLayout* MakeLineEndLabelsRow(QWidget* Parent, QLabel*& CRLF, QLabel*& CR, QLabel*& LF, QPushButton* Button);
class QGroupBox;
class QCheckBox;
// The group " 改行コード " (LineEndCodeGroupBox, a child of Parent): the row above, then Invalid.
QGroupBox* MakeLineEndCodeGroup(QWidget* Parent, QLabel*& CRLF, QLabel*& CR, QLabel*& LF, QPushButton* Button,
                                QCheckBox* Invalid);
// The group " 制御コード " (CtrlCodeGroup, a child of Parent) with the two control-code boxes.
QGroupBox* MakeCtrlCodeGroup(QWidget* Parent, QCheckBox* Code0, QCheckBox* Code1);
