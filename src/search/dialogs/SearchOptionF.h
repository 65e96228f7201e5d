// The search option list: saved option files (".sro") of the option folder, newest first, one row
// each with a summary of its options. Two windows share the list file "SearchOptionFile.mzd": ALL
// lists every file and is the only one that writes it, CURRENT lists the files of the dialog's kind.
// Invariant: every row names a file in the option folder by its kind letters and saving time.
#pragma once

#include <array>

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"
#include "foundation/Mireza_Types.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class TM_ListView;
class TSaveSearchOptionForm;

// The summary of one option file (one row).
struct TSearchOptionInfo {
    QChar soSearchType;        // kind letter; 0 when the file cannot be read
    QChar soS_R_Type;          // "S" or "R"
    QString soExecTime;        // "20yy-mm-dd hh:nn:ss"
    QString soSearchWord, soReplaceWord;
    QString soSearchOption, soReplaceOption;
    int32_t soAnalysis_Num = -1;
};

enum TSearchOptionShowType : uint8_t { sosMain, sosSearch };

// Whether FileName is named as an option file: ".sro", 18 characters, "A"-"G", "S"/"R", 12 digits.
bool CheckSearchOptionFileName(const QString& FileName);
// The summary of an option file; soSearchType stays 0 when it cannot be read (after the notice).
TSearchOptionInfo GetSearchOptionInfoFrom(const QString& FileName, QWidget* Owner);
// A word as the list shows it: a file name after "F" in quotes, else at most 53 characters whole,
// longer ones cut to 50 (49 before a split pair) and "...".
QString SearchOptionWordCell(const QString& Word, bool IsFile);
// The option folder: the data folder's "AutoSaveOption" with a trailing "/".
QString SearchOptionDirectory();

class TSearchOptionForm : public TDlgForm {
    Q_OBJECT
public:
    // IsAll: the ALL list (writes the list file), else the CURRENT list.
    explicit TSearchOptionForm(bool IsAll, QWidget* Owner = nullptr);
    ~TSearchOptionForm() override;

    const bool IsAll;
    TM_ListView* SearchOptionListView = nullptr;
    QLabel* SortLabel = nullptr;
    QCheckBox* S_R_DistinctionCheck = nullptr;
    QPushButton *SetBtn = nullptr, *AddBtn = nullptr, *DelBtn = nullptr, *AllDelBtn = nullptr, *UpBtn = nullptr,
                *DownBtn = nullptr, *All_CurrentBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;
    // The pop-up menu: group M1 (over the column header, and from Menu1_LabelBtn) up to the hidden
    // marker M1_EndPopItem, group M2 (over the rows, and from Menu2_LabelBtn) after it.
    QMenu* SearchOptionPopupMenu = nullptr;
    QAction *M1_EndPopItem = nullptr, *SelectQuitPopItem = nullptr, *All_CurrentPopItem = nullptr,
            *ViewSearchWordPopItem = nullptr, *ViewReplaceWordPopItem = nullptr;
    QPushButton *Menu1_LabelBtn = nullptr, *Menu2_LabelBtn = nullptr;
    QTimer* Timer1 = nullptr;
    QPointer<TSaveSearchOptionForm> SaveSearchOptionForm;

    bool Created = false, ListDoubleClicked = false;
    bool DidWrite = true, DidChange = false;
    QString CurSearchTypeStr;  // the dialog's top string of the last read ("AS", "BR", ...)
    TSearchOptionShowType SearchOptionShowType = sosMain;
    // The last file added at the top and when.
    QString AddSearchOptionFileName;
    QElapsedTimer AddSearchOptionTime;
    // Loads an option file into the search dialog; set by the dialog that owns the option files.
    std::function<void(const QString& FileName)> ApplyOptionFile;
    // Saves the search dialog's current options as a new option file listed at the top.
    std::function<void()> AddCurrentOptions;
    // Shows the list SearchOptionListAll selects in place of the other.
    std::function<void()> ShowSelectedList;

    // The list file, in the data folder.
    static QString ListFileName();
    // Rebuilds the rows from the list file (the ALL list only after it was written); the CURRENT
    // list keeps only the files of CurSearchTypeStr.
    void ReadSearchOptionFile();
    // Writes the ALL list's rows to the list file when they changed (the CURRENT list has the ALL list write).
    void WriteSearchOptionFile();
    // The option file of row AIndex (with the option folder when AFullPath); empty out of range.
    void GetFileNameFromList(int32_t AIndex, bool AFullPath, QString& AFileName) const;
    // Inserts a row for the option file at the top, numbered 1; nothing for the same name within a second.
    void AddSearchOptionToTop(const QString& AFileName);
    // Appends a row for the summary and makes it current.
    void AddSearchOptionList(const TSearchOptionInfo& AInfo);
    // Loads the current row's file into the search dialog.
    void SetSearchOption();
    // Deletes the selected rows after the question; a file another row names stays.
    void Delete();
    // Deletes every row and its file after the question.
    void AllDelete();
    // Takes option files dropped from anywhere: each valid one is copied into the option folder under
    // a free name of its own kind and listed at the top; reports the count.
    void DropFiles(const QStringList& FileNames);
    // Opens the dialog copying the selected rows' files into a folder.
    void ShowSaveSearchOptionForm();
    // Removes every row whose saving time an earlier row shows (their files stay) and reports the count.
    void DeleteDuplicateLine();
    // Shows the other list in place of this one: SearchOptionListAll inverted, the list file written.
    void SwitchAll_Current();
    // The word file the current row's search (ASearch) or replace word names, when it exists; else empty.
    QString IsSearchWordFile(bool ASearch) const;
    // Opens that file read-only in the file viewer.
    void ViewSearchWord(bool ASearch);
    // Enables the row items that can act: applying needs a current row and the search dialog,
    // adding the search dialog showing, switching ALL and CURRENT the search dialog, saving rows.
    void SetRowItemsEnabled();

    // Hidden state, the button row, keys for the search dialog and the registry's common values
    QPushButton* ShowControl_LabelBtn = nullptr; // "隠す" while the button row shows, "表示" while hidden
    bool IsHiding = false, FSearchOptionOpened = false;
    QString TempSortCaption, TempTopItemCaption;
    std::vector<bool> SelectItems;
    int32_t SelectItemCount = -1, TempItemIndex = -1;
    // The search dialog's top string ("AS", "BR", ...) and, while it shows, its page control.
    std::function<QString()> DialogTopStr;
    std::function<QTabWidget*()> DialogPages;
    // Keeps the sort label, the top row's caption and the selection while the window is away.
    void Save_SOF_Info();
    // Puts back what Save_SOF_Info kept (the selection only when the row count is unchanged).
    void Restore_SOF_Info();
    // Shows or hides the button row; the label button reads "隠す" or "表示".
    void ShowControls(bool Show);
    // The CURRENT list follows the dialog's kind; a window coming back restores its hidden state.
    void FormActivate();
    void RegisReadCommon();
    void RegisWriteCommon();

protected:
    void changeEvent(QEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ListKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void FillRow(int Index, const TSearchOptionInfo& Info);
    void RemoveRow(int Index);
    void AfterRowsChanged();

public:
    // Column layout ("SearchOptionList.mzd": 9 columns, no time pairs)
    std::array<int32_t, 9> SO_ItemOrders{0, 1, 2, 3, 4, 5, 6, 7, 8};
    TColumnInfoArray SO_ColumnInfos;
    std::array<TSortItemType, 9> SO_FieldTypes{};
    // Takes the design captions, alignments, widths and sort types of the list's columns.
    void SetSO_ColumnInfos();
    // Reads the layout file into the order and the list's columns (a damaged file is reported and the
    // layout stays as it was) and puts each field's sort type at its column.
    void LoadSO_ColumnInfos();
    // Writes the layout file; raises EFileError when it cannot be written.
    void SaveSO_ColumnInfos() const;
    // Adds group M1 (the column header's items) to the pop-up menu, up to its end marker.
    void AddColumnPopupItems();
};

struct TSearchOptionDatas {
    TSearchOptionForm* SearchOptionForm = nullptr;  // the ALL list
    TSearchOptionForm* SearchOptionFormA = nullptr; // the CURRENT list
    bool SearchOptionListAll = true;                // the ALL list is the one shown
    TSearchOptionShowType TempSearchOptionShowType = sosMain;
    QPointer<QWidget> TempStandardForm_SearchOption;
};
TSearchOptionDatas& SearchOptionDatas();
