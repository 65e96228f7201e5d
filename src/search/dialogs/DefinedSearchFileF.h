// The dialog "外部ファイル検索・置換 - 指定ファイル" (TDefinedSearchFileForm): a list of single files
// and of folders with masks, ticked and marked for the searches and replaces that run over it, with
// the page that builds one entry, the set files it loads and saves, and the commands on its rows.
// Invariant: one instance at a time (DefinedSearchFileFDatas().DefinedSearchFileForm); while a run
// mode is set the dialog is only hidden at close, because the disk search reads its rows.
#pragma once

#include <QFont>
#include <QString>

#include "foundation/AppWinFix.h"
#include "search/DefinedSearchFileInfo.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QTreeWidgetItem;
class QWidget;
class TM_ComboBox;
class TM_ListView;

class TDefinedSearchFileForm : public TDlgForm, public TDefinedSearchFileHost {
    Q_OBJECT
  public:
    explicit TDefinedSearchFileForm(QWidget* Owner = nullptr);
    ~TDefinedSearchFileForm() override;

    QString SelfRegPath_FileSet;
    int32_t InitItemIndex = 0;
    bool Created = false;
    bool ListDoubleClicked = false;
    bool DidCheck = false;
    bool Btn_Enabled = true;
    TCharacterCodeType AutoCharCode = ccNone;
    bool DefinedSearchFileResult = false;
    uint8_t DefinedSearchFileType = 0;
    TColumnInfoArray DS_ColumnInfos;
    // The rows, their column order and time styles.
    TDefinedSearchFileList Rows;
    QFont ListFont;

    // ---- controls: the editing page
    QTabWidget* FileInfoPageControl = nullptr;    // the one page "検索ファイル指定"
    QTabWidget* FileInfoPageControl1 = nullptr;   // its F and M sub-pages
    QWidget *TabSheet1_1 = nullptr, *TabSheet1_2 = nullptr;
    TM_ComboBox *DirName_F_ComboBox = nullptr, *FileName_F_ComboBox = nullptr;
    QComboBox* CharCodeComboBox = nullptr;
    QPushButton *Refer_F_Btn = nullptr, *GetCharCodeBtn = nullptr, *ViewFile_F_Btn = nullptr,
                *ViewFolder_F_Btn = nullptr, *ModifySelectCharCodeBtn = nullptr;
    QCheckBox* RefFolderCheck = nullptr;
    QPushButton *Add_F_Btn = nullptr, *Insert_F_Btn = nullptr, *Change_F_Btn = nullptr,
                *SetCurrentItem_F_Btn = nullptr, *DirName_F_ListEditBtn = nullptr, *FileName_F_ListEditBtn = nullptr;
    TM_ComboBox *DirName_M_ComboBox = nullptr, *FileMaskComboBox = nullptr, *FileMask_ExtractComboBox = nullptr;
    QPushButton* Refer_M_Btn = nullptr;
    QCheckBox* SubDirCheck = nullptr;
    QComboBox* WFFComboBox = nullptr;
    QPushButton *Add_M_Btn = nullptr, *Insert_M_Btn = nullptr, *Change_M_Btn = nullptr,
                *SetCurrentItem_M_Btn = nullptr, *ViewFoler_M_Btn = nullptr, *DirName_M_ListEditBtn = nullptr,
                *FileMaskListEditBtn = nullptr, *FileMask_ExtractListEditBtn = nullptr;
    QGroupBox* DoSearchRadioGroup = nullptr;
    QRadioButton *DoSearchRadio0 = nullptr, *DoSearchRadio1 = nullptr;
    QPushButton *SetCurrentItemBtn = nullptr, *ClearListBtn = nullptr, *DoSearchOnBtn = nullptr,
                *DoSearchOffBtn = nullptr, *Help_1_Btn = nullptr;
    // ---- controls: the button row and the list
    QWidget* ControlPanel = nullptr;
    QLabel* ListLabel = nullptr;
    QPushButton *QuitBtn = nullptr, *SearchBtn = nullptr, *ReplaceBtn = nullptr, *ShowBtn = nullptr,
                *CheckBtn = nullptr, *DeleteBtn = nullptr, *UpBtn = nullptr, *DownBtn = nullptr,
                *ViewFileBtn = nullptr, *HelpBtn = nullptr;
    QCheckBox* SaveWhenClosingCheck = nullptr;
    TM_ListView* DefinedSearchFileListView = nullptr;
    QMenu* DefinedSearchFilePopupMenu = nullptr;
    QAction* M1_EndPopItem = nullptr;
    QAction* ConfirmDeleteItem = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- the dialog (DefinedSearchFileF.cpp)
    bool DefinedSearchFileShowing() const override;
    const TDefinedSearchFileList& DefinedSearchFileRows() const override { return Rows; }
    uint8_t DefinedSearchFileRunType() const override { return DefinedSearchFileType; }
    void Start_DiskSearchFrom_DSFF() override;
    // Starts a run over the list: mode 1 search ticked rows, 2 search the current row, 3 replace in
    // ticked rows, 4 replace in the current row; the search dialog opens for it.
    void DiskSearchFrom_DSFF(uint8_t Mode);
    // "読込(&W)" and "保存(&E)" with their dialogs; the A forms read and write a named set file.
    void LoadFileInfo();
    void SaveFileInfo();
    bool LoadFileInfoA(const QString& FileName);
    void SaveFileInfoA(const QString& FileName);
    // Fills Row (new, empty) as a ticked F row for the dropped file AFileName read with ACharCode.
    void Do_DropFiles(QTreeWidgetItem* AListItem, const QString& AFileName, TCharacterCodeType ACharCode);
    // The index of the first row whose full name is AFileName (exact compare); -1 when none.
    int32_t GetDefinedSearchFileListViewIndex(const QString& AFileName) const;
    // "×"/"終了(&L)": closes unless a run set up from here still needs the list.
    void QuitBtnClick();
    void RegisRead();
    void RegisWrite();

    // ---- the editing page (DefinedSearchFileF_Page.cpp)
    // Adds (0), inserts (1) or changes the current row to (2) the entry of the active sub-page,
    // after the checks that refuse it with a message.
    void Exec(uint8_t AType);
    // The option of an M entry from the sub-folder check and the work-file-folder choice.
    QString Get_dsOption() const;
    // The code a new F entry stores.
    TCharacterCodeType GetUseCharCode();
    void SetCharCodeInit();
    void SetCharCode(const QString& AFileName);
    bool CalcCharCode(bool AShowMessages);
    void SetFileNameInfo();
    bool Msg_FileName(bool AShowMessages);
    // "文字コード修正": the code chosen for the selected F rows.
    void ModifySelectCharCode();
    // Copies the current row into the page (showing the page first).
    void CurrentItem_To_FileInfoPageControl();
    // "参 照(&O)" of the F and M sub-pages.
    void ShowOpenDialog();
    void Refer_M_BtnClick();
    // Choosing an item of the code box.
    void CharCodeComboBoxSelect(int AIndex);
    // "ファイルを見る(&J)" of the F sub-page.
    void ViewFile_F_BtnClick();
    // The history editor of one box.
    void EditHistory(TM_ComboBox* ComboBox, uint8_t AListType, const QString& AFileName, bool ReadCode);

    // ---- the commands on the list (DefinedSearchFileF_List.cpp)
    // Shows the editing page when hidden, hides it when shown.
    void ShowBtnClick();
    bool PageShowing() const;
    void SelectAll();
    void ClearSelection();
    // "チェック": every selected row ticked, then unticked at the next use.
    void CheckSelected();
    // Column 1 of every selected row := AMark.
    void SetDoSearchA(const QString& AMark);
    void DeleteItem();
    void DeleteSelect();
    void ClearList();
    void UpItem();
    void DownItem();
    // Shows the current row's file, or opens the folder of an M row in the file manager.
    void ViewFileA();
    void ExplorerItemClick();
    void ShowColumnItemsClick();
    void ShowFontClick();
    void ShowTimeClick();
    // The list's keys; true when the key was one of the list's commands.
    bool ListKeyDown(int Key, Qt::KeyboardModifiers Shift);
    // Moves the selected rows before the row at AY (Shift: to the top, Ctrl: to the end).
    void DropRows(int AY, Qt::KeyboardModifiers Keys);
    // Shows the pop-up menu: the header half over the header, else the row half.
    void ShowPopup(const QPoint& AGlobalPos, bool AOverHeader);
    // Enables the row half's items that can act on the list as it stands: the runs and the
    // selection commands need rows, the current-row runs a current row, the marks and the tick the
    // selected rows, the code change a selected file row.
    void SetPopupItemsEnabled();
    // Places the page, the button row and the list for the page shown or hidden.
    void ArrangeControls();
    // The list's column layout from and to "DefinedSearchFile.mzd" (a missing or damaged file changes nothing).
    void LoadLayout();
    void SaveLayout();

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void reject() override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

  private:
    void BuildPage();
    void BuildList();
    void BuildPopup();
    // The key of the show type's stored position ("Main", "DSL", "Child"); empty for other openers.
    QString ShowTypeKey() const;
    // Whether closing is refused now.
    bool CloseRefused();
    void SetButtonsEnabled(bool Enabled);
    void LoadHistories();
    void SaveHistories();
    // Refuses with Text and puts the focus into Control.
    void Refuse(const QString& Text, QWidget* Control);
    // The "no row chosen" notice; false when there is a current row.
    bool NoCurrentRow();
    bool FDoSearchPicked = false;
    int FScrollCode = 0;
};

struct TDefinedSearchFileFDatas {
    TDefinedSearchFileForm* DefinedSearchFileForm = nullptr;  // the one instance, while it exists
};
TDefinedSearchFileFDatas& DefinedSearchFileFDatas();
