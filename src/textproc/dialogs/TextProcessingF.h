// The text-processing dialog (TTextProcessingForm): the process type, the input files with their
// outputs, the division of the job with the size and memory figures beside each choice, the options,
// the CSV field and the random order, kept in the registry and in settings files.
// Invariant: one instance at a time (TextProcessingFDatas().TextProcessingForm); in single-file mode
// only row 1 of the file list carries an output name.
#pragma once

#include <QFont>
#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <vector>

#include "foundation/AppWinFix.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_Types.h"
#include "textproc/M_RepeatedLinesMarks.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QTimer;
class QTreeWidgetItem;
class TIncDec;
class TM_ComboBox;
class TM_Edit_MB;
class TM_ListView;
class TM_MemIniFile;

// One text-processing project: its work folder's parent as chosen when it was created, its name on
// disk (the creation time in base 36: the settings file and the work folder) and its title.
struct TTP_ProjectInfo {
    QString piWorkFolderPath;
    QString piWorkFolderName;
    QString piProjectTitle;
};

// The text of the project list file (three lines per project, CR LF between lines) and back; a
// group without a title, or whose folder name could leave the projects' folders, adds no project.
QList<TTP_ProjectInfo> ParseProjectList(QStringView Text);
QString ComposeProjectList(const QList<TTP_ProjectInfo>& List);

// Deletes the divided engines' own work files below Dir (sub-folders included), nothing else; a root,
// home or mount-point folder is left alone.
void DeleteJobWorkFiles(const QString& Dir);

// A titled group of radio buttons with one chosen item, as the dialog's option groups are.
class TTP_RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    TTP_RadioGroup(const QString& Caption, const QStringList& Items, QWidget* Parent);
    int ItemIndex() const;
    void SetItemIndex(int Index);
    QRadioButton* Button(int Index) const;
  signals:
    // A click on one of the buttons (also on the chosen one).
    void Clicked();

  private:
    QButtonGroup* FGroup;
};

class TTextProcessingForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TTextProcessingForm(QWidget* Owner = nullptr);
    ~TTextProcessingForm() override;

    // ---- fields
    bool DoUseDblQuart = false;
    TCharacterCodeType AutoCharCode = ccNone;
    int32_t ItemIndex_Use = -1;
    std::vector<bool> IsSingleFiles;
    QStringList OriginalStrs;
    std::vector<int64_t> DividedFileSizes;
    int64_t CalcTotalLineCount = -1;
    int64_t CalcTotalFileSize = -1;
    bool TextProcessingResult = false;
    bool FirstShowDlg = true;
    bool IsSingleFile = true;
    uint8_t ProcessType = 0;
    uint8_t PreProcessType = 0;
    TCharacterCodeType ResultCharCode = ccAuto;
    uint8_t UseDelimiter = 44;
    TOtherFileName_Infos OtherFileName_Info;
    QFont ListFont;
    // ---- the job the dialog closed with (valid when TextProcessingResult)
    int64_t ResultTotalFileSize = 0;
    int64_t ResultTotalLineCount = 0;
    QString ResultWorkDir, ResultWorkDir_Use, ResultWorkDir2;
    int32_t ResultChildDivideCount = 1;
    uint32_t ResultCompareStrOption = 0;
    TRepeatedLinesMarkInfo Result_RLM_Info;
    // ---- projects
    QList<TTP_ProjectInfo> ProjectInfoList; // in the order of ProjectComboBox's items
    QString InitProjectTitle;
    bool ItemMoved = false;

    // ---- controls outside the pages
    QComboBox *ProcessComboBox = nullptr, *ProcessLevelComboBox = nullptr, *ProjectComboBox = nullptr;
    QPushButton *ProjectNewBtn = nullptr, *ProjectDeleteBtn = nullptr, *ProjectMenuBtn = nullptr;
    QMenu* ProjectPopupMenu = nullptr;
    QLabel* DivideProcessNoLabel = nullptr;
    QLineEdit* DivideProcessNoEdit = nullptr;
    QTabWidget* TP_PageControl = nullptr;
    QWidget *TabSheet_File = nullptr, *TabSheet_CompareStr = nullptr, *TabSheet_Opt1 = nullptr,
            *TabSheet_Opt2 = nullptr, *TabSheet_Mark = nullptr, *TabSheet_CSV = nullptr,
            *TabSheet_Random = nullptr;
    QPushButton *OkBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr, *ReadAllBtn = nullptr,
                *WriteAllBtn = nullptr;
    QCheckBox* SaveWhenClosingCheck = nullptr;
    // ---- the file page
    TM_ListView* FilesListView = nullptr;
    QPushButton *AddBtn = nullptr, *ChangeBtn = nullptr, *DeleteBtn = nullptr, *UpBtn = nullptr,
                *DownBtn = nullptr, *ViewFileBtn = nullptr, *FileChangeBtn = nullptr, *ReadFileBtn = nullptr,
                *WriteFileBtn = nullptr, *CalcFileSizeBtn = nullptr, *CheckDivideN_Btn = nullptr;
    QLabel *MethodStaticText = nullptr, *Divide2StaticText = nullptr, *ChangeCharCodeStaticText = nullptr,
           *DelimiterALabel = nullptr, *FieldIndexLabel = nullptr;
    QComboBox *MethodComboBox = nullptr, *Divide2ComboBox = nullptr, *ChangeCharCodeComboBox = nullptr;
    QCheckBox* UseDivide2Check = nullptr;
    // ---- the compare page
    QComboBox* CompareStrTypeComboBox = nullptr;
    TM_ComboBox* CompareFormatComboBox = nullptr;
    QCheckBox *IGNORECASE_Check = nullptr, *IGNOREKANATYPE_Check = nullptr, *IGNORENONSPACE_Check = nullptr,
              *IGNORESYMBOLS_Check = nullptr, *IGNOREWIDTH_Check = nullptr, *STRINGSORT_Check = nullptr,
              *LOCALE_SYSTEM_DEFAULT_Check = nullptr;
    // ---- option page 1
    QCheckBox *DeleteEmptyLineCheck = nullptr, *ShowOutputCheck = nullptr, *UseDblQuartCheck = nullptr,
              *HeaderCheck = nullptr, *DeleteEmptyFieldLineCheck = nullptr, *DRLCheck = nullptr,
              *LEC_Add_Check = nullptr;
    QComboBox* LEC_Add_ComboBox = nullptr;
    TTP_RadioGroup *DelPriorityRadioGroup = nullptr, *SortRadioGroup = nullptr;
    // ---- option page 2
    TTP_RadioGroup* ShowLevelRadioGroup = nullptr;
    QSpinBox *CacheUpDown = nullptr, *Cache2UpDown = nullptr, *ShowTime_100PerUpDown = nullptr,
             *TimeIntervalUpDown = nullptr, *ShowWorkTimePerUpDown = nullptr;
    TM_ComboBox *WorkDirComboBox = nullptr, *WorkDir2ComboBox = nullptr;
    QPushButton *WorkDirReferBtn = nullptr, *WorkDir2ReferBtn = nullptr;
    // ---- the mark page
    QTabWidget* RLM_PageControl = nullptr;
    QWidget *TabSheet_Mark1 = nullptr, *TabSheet_Mark2 = nullptr, *TabSheet_Mark3 = nullptr;
    QCheckBox* RL_Only_Output_Check = nullptr;
    QPushButton *RLM_ReadBtn = nullptr, *RLM_WriteBtn = nullptr;
    QPushButton *CompareFormatSetBtn = nullptr, *CompareFormatReadBtn = nullptr,
                *CompareFormatWriteBtn = nullptr, *CompareFormatListEditBtn = nullptr;
    // ---- the CSV page
    QSpinBox *FieldUpDown = nullptr, *FieldCountUpDown = nullptr;
    QPushButton* DelimiterBtn = nullptr;
    QLabel* DelimiterLabel = nullptr;
    // ---- the random page
    TTP_RadioGroup* RandomMethodRadioGroup = nullptr;
    QCheckBox *RandomSeedCheck = nullptr, *RandomRepeatCheck = nullptr, *RandomSeedEveryTimeCheck = nullptr;
    TM_ComboBox *RandomSeedComboBox = nullptr, *RandomSeedStrComboBox = nullptr;
    QLabel *RandomNumberTitleLabel = nullptr, *RandomNumberLabel = nullptr, *StrToRandomLabel = nullptr;
    QTabWidget* RandomSeedPageControl = nullptr;
    QWidget *TabSheet_Number = nullptr, *TabSheet_Time = nullptr, *TabSheet_String = nullptr;
    TM_Edit_MB* RandomSeedNumberEdit = nullptr;
    TIncDec* RandomSeedNumberIncDec = nullptr;
    QPushButton *RandomNumberBtn = nullptr, *RandomNowBtn = nullptr, *AddRandomSeedBtn = nullptr,
                *RandomStrShowBtn = nullptr, *Random_ReadBtn = nullptr, *Random_WriteBtn = nullptr;
    QDateEdit* RandomSeedYMDPicker = nullptr;
    QTimeEdit* RandomSeedHMPicker = nullptr;
    QSpinBox* RandomRepeatNumberUpDown = nullptr;
    // ---- menus
    QMenu *FilesPopupMenu = nullptr, *ShortCutMenu = nullptr;
    QAction *M1_EndPopItem = nullptr, *ConfirmDeletePopItem = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- process types, title and settings
    // Applies ProcessType to the controls, then rebuilds the title.
    void SetControlsByProcessType();
    void SetVisible_CharCode_Method();
    // Places the list and the method controls in the file page's current size.
    void LayoutFilePage();
    void Delimiter_FieldLabel(bool Visible);
    void ShowMarkTabSheet();
    void ChangeFileType(bool Single);
    void SetTitle();
    // The caption without the instance prefix, as SetTitle composes it.
    QString TitleText() const;
    void DelimiterBtnClick();
    void ShowDelimiter();
    void ProcessComboBoxChange();
    // F4: the next process type (6 is followed by 0).
    void ChangeProcessType();
    void ProcessLevelComboBoxChange();
    // The sort-order handler: the title and the controls that depend on the order.
    void SortRadioGroupClick();
    // F5: single or multiple files.
    void FileChangeBtnClick();
    bool CanChangeFileType(bool Explain);
    void CloseBtnClick();
    bool PageShown(QWidget* Page) const;
    // The drop-down histories: loaded at creation, saved at closing, current texts put on top.
    void LoadTextComboBoxes();
    void SaveTextComboBoxes();
    void SetTextComboBoxes();
    // The list editor over one of the history boxes, then its history saved.
    void EditHistory(TM_ComboBox* Box);
    // A history box: its file, whether its texts match case-sensitively, its list-editor kind.
    struct THistoryBox {
        TM_ComboBox* Box;
        QString File;
        bool CaseSensitive;
        uint8_t ListKind;
    };
    // The eighteen history boxes in their order.
    std::vector<THistoryBox> HistoryBoxes() const;
    // The folder picker for a division's work folder.
    void SetWorkDir(TM_ComboBox* Box, const QString& Division);
    void RegisRead();
    void RegisWrite();
    void RegisWriteA();
    void RegisWriteB();

    // ---- the file list
    // "追 加(&U)" and "変 更(&C)": the set-file dialog for a new or the current row.
    void Add();
    void Change();
    // Type 0 adds a row, 1 changes the current one; Focus is the set-file dialog's first control.
    void ShowTP_SetFileForm(uint8_t Type, uint8_t Focus);
    void SetFileSize_LV_ItemIndex();
    // "出力ファイル設定(&N)": every selected row's output composed from its input.
    void SetOutputFile();
    void ModifySelectCharCode();
    void FontPopItemClick();
    // The list's menu: over the header the items before M1_EndPopItem, over the rows those after it.
    void ShowFilesPopup(const QPoint& GlobalPos, bool OverHeader);
    void AddFile_ListView(const QString& Input, const QString& Output, TCharacterCodeType Code);
    void ChangeFile_ListView(const QString& Input, const QString& Output, TCharacterCodeType Code);
    void SetFileInfo_ListView(QTreeWidgetItem* Row, const QString& Input, TCharacterCodeType Code,
                              const QString& Output);
    QString GetOutputFileName_Single() const;
    void Delete();
    void DeleteSelect();
    void Up();
    void Down();
    // The first row whose name in Column (0 inputs, 1 outputs) is the file FileName; -1 when none.
    int32_t GetFilesListIndex(const QString& FileName, int Column) const;
    QString DragDrop_Before() const;
    void DragDrop_After(const QString& FirstOutput);
    // Moves the selected rows before the row at (X, Y) of the viewport (Shift: to the top, Ctrl: to the end).
    void DropRows(int X, int Y, Qt::KeyboardModifiers Keys);
    bool FilesListViewKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void Do_DropFiles(QTreeWidgetItem* Row, const QString& FileName, TCharacterCodeType Code);
    // Files dropped on the dialog: the main window inserts the rows, row 1 keeps its output.
    void DropFiles(const QStringList& FileNames, Qt::KeyboardModifiers Keys, bool OnRows);
    bool WriteFiles_ListView(const QString& FileName, bool WriteEmpty, bool ShowMessage);
    bool ReadFiles_ListView(const QString& FileName, bool ClearWhenMissing, bool ShowMessage);
    void Write_FileInfo(TM_MemIniFile& Ini);
    // False for a damaged section (a count beyond its keys), reported; the list is then unchanged.
    bool Read_FileInfo(const TM_MemIniFile& Ini);

    // ---- settings files
    // The open and save dialogs of a settings kind; empty when cancelled.
    QString Read_TP_Datas(const QString& RegName, const QString& Title, const QString& Filter,
                          const QString& Ext);
    QString Write_TP_Datas(const QString& RegName, const QString& Title, const QString& Filter,
                           const QString& Ext);
    void ReadFilesListInfo();
    void WriteFilesListInfo();
    // A combo-list block; false for a damaged block (reported, the list unchanged).
    bool Read_ComboBoxInfo(const TM_MemIniFile& Ini, bool Braced, const QString& Prefix, const QString& Sect,
                           QComboBox* Box);
    void Write_ComboBoxInfo(TM_MemIniFile& Ini, bool Braced, const QString& Prefix, const QString& Sect,
                            QComboBox* Box);
    void Read_CommonInfo(const TM_MemIniFile& Ini);
    void Write_CommonInfo(TM_MemIniFile& Ini);
    void Read_CalcInfo(const TM_MemIniFile& Ini);
    void Write_CalcInfo(TM_MemIniFile& Ini);
    // Writes the totals of the last count into the current project's file; nothing without a project
    // or its folder.
    void WriteCalcInfo();
    void Read_Option_1Info(const TM_MemIniFile& Ini);
    void Write_Option_1Info(TM_MemIniFile& Ini);
    void Read_Option_2Info(const TM_MemIniFile& Ini);
    void Write_Option_2Info(TM_MemIniFile& Ini);
    void Read_CSVInfo(const TM_MemIniFile& Ini);
    void Write_CSVInfo(TM_MemIniFile& Ini);
    void Read_RandomInfo();
    bool Read_RandomInfo(const QString& FileName);
    void Read_RandomInfo(const TM_MemIniFile& Ini);
    void Write_RandomInfo();
    void Write_RandomInfo(const QString& FileName);
    void Write_RandomInfo(TM_MemIniFile& Ini);
    void Read_AllInfo();
    bool Read_AllInfo(const QString& FileName);
    // Reads every section; a damaged count anywhere is reported first and nothing changes.
    void Read_AllInfo(const TM_MemIniFile& Ini);
    void Write_AllInfo();
    void Write_AllInfo(const QString& FileName);
    void Write_AllInfo(TM_MemIniFile& Ini);

    // ---- division figures
    void CalcFileSizeBtnClick();
    int32_t GetChildDivideCount() const;
    int64_t CalcFileSize_LV(int Row, bool Report, bool Show);
    int64_t CalcFileSize_LV_Total(bool Report, bool Show);
    int64_t CalcLineCount_LV_Total() const;
    bool CalcDividedFileSizes();
    void Add_FileSize_Method(bool Report, bool Show);
    void Show_FileSize_Method(int64_t FileSize, int64_t LineCount);
    // The byte size of the binary key of the selected compare type.
    int32_t CompareKeySize() const;
    long double GetNeedMemory(int64_t LineCount, int64_t FileSize) const;
    void GetNeedMemory_Divide(int32_t Parts, int32_t Parts2, int64_t PartSize, int64_t LineCount,
                              long double& X, long double& Y, long double& Z) const;

    // The line-count pass over Rows with the progress window; true when every row was counted.
    bool CalcLineCounts(const std::vector<int>& Rows);
    // Counts one row; Done grows by one for a counted row.
    bool DidCalcLineCounts(int Row, int32_t& Done);
    // The pause between two files of the line-count pass, in milliseconds.
    uint32_t LineCountPause = 2000;

    // ---- random order
    uint32_t GetRandomSeedFromComboBox() const;
    void RandomSeedComboBoxChange();
    void AddRandomSeedBtnClick();
    void RandomNumberBtnClick();
    void SetStrToRandomLabel();

    // The current row's input in the file viewer (Enter, F8).
    void ViewFile_ItemIndex();

    // ---- starting a job
    // OK: the checks in order; on success the results are set and the dialog closes.
    void OkBtnClick();
    void Exec();
    bool CanExec();
    bool IsFilesReasonable();
    bool IsWorkDirReasonable();
    bool IsCharCodeReasonable();
    bool IsSameCharCode();
    // Counts again the rows whose count is missing or older than their file.
    bool DidCalcFileLines();
    bool DidCalcUseDelimiter();
    bool IsCompareFormatStrReasonable();
    bool IsDividedLineCount_OK();
    void CheckDivideN_BtnClick();
    void SetCompareStrOption();
    void SetRepeatedLinesMarkInfo(TRepeatedLinesMarkInfo* Info);
    // Parses a formatted-integer format into the engine's format list; false after the error box.
    bool Set_TP_CompareFormatList(const QString& Format);
    // An information box over the dialog; false, for the checks that end with it.
    bool Info(const QString& Text);

    // ---- repeated-line marks and formatted-integer formats
    // Each "有効" box of the mark pages enables the rest of its page.
    void SetMarkEnabling();
    void Read_RepeatLinesMarkInfo();
    bool Read_RepeatLinesMarkInfo(const QString& FileName);
    void Read_RepeatLinesMarkInfo(const TM_MemIniFile& Ini);
    void Write_RepeatLinesMarkInfo();
    void Write_RepeatLinesMarkInfo(const QString& FileName);
    void Write_RepeatLinesMarkInfo(TM_MemIniFile& Ini);
    // The option boxes follow compare type 4, the format controls type 18.
    void CompareStrTypeComboBoxChange();
    int32_t GetCompareFormatIndex(const QString& Text) const;
    // The chosen format moves to the top of the list.
    void CompareFormatComboBoxChange();
    void SetCompareFormat();
    void Read_CompareFormatStrs();
    bool Read_CompareFormatStrs(const QString& FileName);
    void Read_CompareFormatStrs(const TM_MemIniFile& Ini);
    void Write_CompareFormatStrs();
    void Write_CompareFormatStrs(const QString& FileName);
    void Write_CompareFormatStrs(TM_MemIniFile& Ini);

    // ---- projects
    void LoadProjectInfoList();
    void SaveProjectInfoList();
    void InitSetProjectComboBox();
    bool ProjectSet();
    int32_t GetProjectNumber(const QString& Title) const;
    bool ExistsProjectTitle(const QString& Title) const;
    QString CurrentWorkFolderName() const;
    // The projects' settings folder (created when missing), with a trailing slash.
    static QString GetProjectInfoDir();
    bool SaveProjectInfoFile(const QString& FolderName);
    bool SaveCurrentProjectInfoFile();
    bool LoadProjectInfoFile(const QString& FolderName);
    bool CheckProjectName();
    void ProjectNew();
    void AddProjectInfoList(const QString& FolderName, const QString& Title);
    void ProjectNameChange();
    void ChangeProjectName(const QString& OldTitle, const QString& NewTitle);
    void ProjectInfoSave();
    void ProjectDelete();
    void DeleteProjectName(int32_t Index);
    void DeleteAll_ProjectName();
    void ProjectMenu();
    void ConfirmCurrentProjectWorkDirPopItemClick();
    void ChangeProjectComboBox(bool Forward);
    void ProjectItemUp();
    void ProjectItemDown();
    void ProjectItemHome();
    void ProjectItemEnd();
    // The keys of the project list; true when the key was used.
    bool ProjectComboBoxKeyDown(int Key, Qt::KeyboardModifiers Shift);
    bool ProjectComboBoxKeyUp(int Key);

  protected:
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void reject() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

  private:
    void BuildProjectControls();
    void BuildMarkAndFormatButtons();
    void MoveProject(int32_t From, int32_t To);
    void BuildTop();
    void BuildFilePage();
    void BuildComparePage();
    void BuildOptionPages();
    void BuildMarkPage();
    void BuildCSVPage();
    void BuildRandomPage();
    void BuildMenus();
    void SetPageVisible(QWidget* Page, bool Visible);
    struct TMarkBox {
        TM_ComboBox* Box;
        QString Stem;
        uint8_t Kind;
    };
    std::vector<TMarkBox> FMarkBoxes;
    std::vector<std::pair<QCheckBox*, QString>> FMarkChecks;
    std::vector<std::pair<QCheckBox*, const char*>> CompareChecks() const;
    bool NoCurrentRow();
    void Renumber();
    void SwapRows(int At, int Other);
    bool FClosing = false;
    int FScrollCode = -1;
    std::vector<std::pair<QWidget*, QString>> FPages;
};

// Reads a line-count text of the file list: "1,234" or "1,240 / 1,234" (records, then lines).
int64_t GetLineCountFrom(QStringView Text, bool Records);
// The seed of a seed-list entry ("A: ", "B: " or "C: " and its value).
uint32_t GetRandomSeedFromStr(QStringView Entry);

struct TTextProcessingFDatas {
    TTextProcessingForm* TextProcessingForm = nullptr; // the one instance, while it exists
};
TTextProcessingFDatas& TextProcessingFDatas();
