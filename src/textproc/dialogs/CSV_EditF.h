// TCSV_EditForm "CSVファイル編集": the modeless window that builds one delimited output file from
// fields of one or more input files. Each ticked row of its list is one output field: a field number
// of an input file, or an empty field; one row may be marked as the standard file, whose line count
// ends the output by default and which can lend its encoding, delimiter and line ends. The window
// holds the job settings, checks them, hands the job to CSVFile_Editing and keeps the list from one
// run of the program to the next.
// Invariant: logical column k (1..9) of a row is view column CSV_E_ItemOrders[k]; column 0 is the
// row number 1..N. The standard mark is "●" under the method "基準ファイル行数", "○" under "指定行数".
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"
#include "foundation/Mireza_Types.h"
#include "textproc/M_TextProcessings_CSVEdit.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class TCSV_InsertForm;
class TCSV_OptionForm;
class TIncDec;
class TM_ListView;

// One field to insert: its 1-based number in the input's line and an example of its data.
struct TAddCSVFieldInfo {
    int32_t FieldIndex = 0;
    QString FieldData;
};

// The standard file of a run.
struct TStandardFileInfo {
    QString FileName;
    TCharacterCodeType CharCode = ccNone;
    uint8_t Delimiter = ',';
    int32_t ListIndex = -1;
};

class TCSV_EditForm : public TDlgForm {
    Q_OBJECT
  public:
    // The logical columns of the list.
    enum TColumn : int32_t {
        ceNo,
        ceStandard,
        ceFN,
        ceField,
        ceExample,
        ceOption,
        ceDelimiter,
        ceCharCode,
        ceFileName,
        ceFolder,
        ceCount
    };

    explicit TCSV_EditForm(QWidget* Owner = nullptr);
    ~TCSV_EditForm() override;

    bool Opened = false;
    TCharacterCodeType UseCharCode = ccNone;
    TCharacterCodeType UsedCharCode = ccNone;
    QString UseLineEndCode = QStringLiteral("\r\n");
    uint8_t UseDelimiter = ',';
    bool Checking = false;
    QStringList FileNameList;
    bool CSV_EditResult = false;
    TOtherFileName_Infos OtherFileName_Info;
    std::array<int32_t, ceCount> CSV_E_ItemOrders{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The design columns, in field order, for the column-choice dialog.
    TColumnInfoArray CSV_E_ColumnInfos;

    QTabWidget* PageControl = nullptr;
    QPushButton *FileNameBtn = nullptr, *DelimiterBtn = nullptr;
    QLabel *ObjectLabel = nullptr, *OutputLabel = nullptr, *CharCodeLabel = nullptr;
    QLabel *ObjectNameLabel = nullptr, *OutputNameLabel = nullptr, *CharCodeNameLabel = nullptr,
           *DelimiterLabel = nullptr;
    QComboBox* LineEndCodeComboBox = nullptr;
    QCheckBox *StandardLineEndCodeCheck = nullptr, *StandardDelimiterCheck = nullptr,
              *StandardCharCodeCheck = nullptr, *SaveWhenClosingCheck = nullptr;
    QRadioButton *FileEndMethodRadio0 = nullptr, *FileEndMethodRadio1 = nullptr;
    QLineEdit* FileEndEdit = nullptr;
    // The spin control of the given line count.
    TIncDec* FileEndIncDec = nullptr;
    TM_ListView* CSVListView = nullptr;
    QPushButton *InsertBtn = nullptr, *StandardBtn = nullptr, *OptionBtn = nullptr, *EmptyBtn = nullptr,
                *DeliteBtn = nullptr, *ClearBtn = nullptr, *SelectBtn = nullptr, *UpBtn = nullptr,
                *DownBtn = nullptr, *ReadBtn = nullptr, *WriteBtn = nullptr, *ExecBtn = nullptr,
                *OutputBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;
    QAction *ConfirmDeletePopItem = nullptr, *M1_EndPopItem = nullptr;
    // The output button's pop-up: "出力ファイル表示".
    QMenu* OutputPopupMenu = nullptr;

    // ---- the list
    QString Cell(int32_t Row, int32_t Column) const;
    void SetCell(int32_t Row, int32_t Column, const QString& Text);
    int32_t RowCount() const;
    // The mark of the current method.
    QString StandardMark() const;
    // 0 "基準ファイル行数", 1 "指定行数".
    uint8_t FileEndMethod() const;
    // The given line count (0 .. 102400000000000).
    int64_t FileEndLineCount() const;
    void SetFileEndLineCount(int64_t Count);
    // Inserts the fields of AFileName (empty-field row when AList is null) before the current row, or
    // appends them when DoAdd or without a current row.
    void InsertCSVDatas(const QString& AFileName, TCharacterCodeType ACharCode, uint8_t ADelimiter,
                        const std::vector<TAddCSVFieldInfo>* AList, bool DoAdd);
    void AddCSVData(int32_t Index, const QString& AFileName, TCharacterCodeType ACharCode, uint8_t ADelimiter,
                    const TAddCSVFieldInfo& AInfo);
    void AddCSVEmpyData(int32_t Index);
    // A dialog of this window restored from the task bar: this window, when minimised, is restored
    // first and the dialog stays in front of it.
    void RestoreBeforeDialog(QWidget* Dialog);
    void AddEmpty();
    void Delete();
    void Clear();
    void Up();
    void Down();
    void CheckAll_CSVList();
    void SetStandardFileSymbol();
    void SetStandardSymbolByMethod();
    // The "FN" of every row from FileNameList.
    void SetFileNumbers();
    void ViewFile_ItemIndex();
    void ShowCSV_InsertForm();
    // The field options of the current row in the option dialog.
    void ShowCSV_OptionForm();

    // ---- job settings
    void ShowTP_SetFileForm(uint8_t FocusType);
    void DelimiterBtnClick();
    void SetDelimiterLabel();
    void SetLineEndCodeComboBox();
    TCharacterCodeType GetUseCharCode() const;
    void OutputBtnClick();

    // ---- the run
    bool CanExec();
    void ExecBtnClick();
    void DoExec();
    // Parses a field option string into AInfo; DoSetList expands the escapes of the replacements.
    static void CalcFieldOption(const QString& FieldOption, TCSVFile_EditInfo& AInfo, bool DoSetList);

    // ---- stored state
    void RegisRead();
    void RegisWrite();
    void RegisWriteA();
    void RegisWriteB();
    // The work list file of the data folder.
    static QString ListFileName();
    // The list file that goes with settings file AFileName (x.cfe -> x.cfel).
    static QString CompanionListFileName(const QString& AFileName);
    // What a list file holds; the parts after the rows only when the file has them.
    struct TListFileData {
        struct Row {
            bool Checked = true;
            std::array<QString, ceCount - 1> Texts; // logical columns 1 to 9
        };
        std::vector<Row> Rows;
        std::vector<uint16_t> Widths;
        bool HasFont = false;
        QString FontName;
        uint16_t FontSize = 0;
        bool HasFileNames = false;
        QStringList FileNames;
    };
    // Parses a whole list file; false when a count or a length runs past its end, or a check state
    // is neither 0 nor 1 (a file ending cleanly after the rows, widths or font is whole).
    static bool ParseFile_CSV_List(const QByteArray& Bytes, bool WithFileNames, TListFileData& Data);
    // Reads a list file; a damaged one is reported and leaves the list as it was. True when rows were read.
    bool ReadFile_CSV_List(const QString& AFileName, bool WithFileNames);
    void WriteFile_CSV_List(const QString& AFileName, bool WithFileNames);

    // ---- the column layout
    // The layout file of the data folder.
    static QString ColumnFileName();
    // Reads the column order, captions, alignments and widths; a damaged file is reported and
    // leaves the design columns.
    // The column-choice and list-font dialogs of the header's menu.
    void ShowSetListViewItems();
    void ShowSetControlFont();
    bool ReadFile_ColumnInfos();
    void WriteFile_ColumnInfos();

    // ---- settings files
    // Asks for a settings file and reads it with its list file.
    void ReadCSV_EditInfos();
    // Reads settings file AFileName and its list file; a foreign or damaged file is reported and
    // changes nothing. True when the settings were taken.
    bool LoadCSV_EditInfos(const QString& AFileName);
    // Asks for a name and saves the settings and the list under it.
    void WriteCSV_EditInfos();
    // Writes the settings to AFileName and the list to its list file.
    void SaveCSV_EditInfos(const QString& AFileName);

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void FormShow();
    void ApplyFile_CSV_List(const TListFileData& Data);
    // The message that AFileName is damaged and left unread.
    void ReportDamaged(const QString& AFileName);
    void Layout();
    bool IsStandardFileNotEmpty() const;
    TStandardFileInfo GetStandardFileInfo() const;
    int32_t GetFileNumber(std::vector<TCSVFileInfo>& BList, const QString& AFileName,
                          TCharacterCodeType ACharCode, uint8_t ADelimiter) const;
    void SetLists(std::vector<TCSVFile_EditInfo>& AList, std::vector<TCSVFileInfo>& BList,
                  TCharacterCodeType ACode) const;
    QString RowFileName(int32_t Row) const;
    QMenu* PopupMenu = nullptr;
    QTimer* Timer1 = nullptr; // scrolls the list while a drag stays near its top or bottom
    int FScrollCode = -1;
    TCSV_InsertForm* FInsertForm = nullptr;
    TCSV_OptionForm* FOptionForm = nullptr;
};

struct TCSV_EditDatas {
    TCSV_EditForm* CSV_EditForm = nullptr; // the window while it exists
};
TCSV_EditDatas& CSV_EditDatas();

// "0x" and the delimiter in upper-case hexadecimal without leading zeros ("0x2C", "0x9").
QString DelimiterText(uint8_t Delimiter);
