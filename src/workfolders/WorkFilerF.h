// What other windows read of the work-file panel: who opened it and its multi-file save. The work
// panel itself is built with the work folders.
// Invariant: SkipSaveFile means something only while SavePluralFiles_Doing is set.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
#include <array>
#include <cstdint>
#include <vector>

struct TWorkFilerForm {
    bool Showing = false;               // the panel is showing
    bool SavePluralFiles_Doing = false; // a save of several files is running
    bool SkipSaveFile = false;          // the user skipped the current file
    uint8_t From_WF_Type = 0;           // who opened the panel
    // The panel's rows (caption and sub-items) and the column number of each logical column.
    struct TRow {
        QString Caption;
        QStringList SubItems;
        bool Checked = false;  // ticked in the multi-save choosing step
        bool Selected = false; // selected in the list
    };
    std::vector<TRow> WorkFileListView;
    std::array<int32_t, 32> WF_ItemOrders{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                          16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

    // What other instances' requests ask of the panel; the work-folder panel completes it.
    bool OpenedByOtherApp = false;      // another instance's request opened the file shown
    // The check state of the panel's menu item ConfirmDelete_Size_PopItem (ask before deleting large
    // work files).
    bool ConfirmDelete_Size_Checked = true;
    virtual ~TWorkFilerForm() = default;
    // Takes the file CloseFileName names (deleting the value), sets FileNameType and closes that document.
    virtual void CloseWorkFileFolder();
    // The number of the instance shown as having AFileName open; -1 when none.
    int32_t GetAppNumFromWFL(const QString& AFileName) const;
    // Deletes the work files of the document AFileName when it is not open.
    void DeleteWorkFileA(const QString& AFileName);
    // Reloads the work-folder list into the folder box.
    virtual void SetWorkDirComboBoxFirst() {}
    // The row of the work files of FileName; -1 when the panel lists none.
    // Records the save time of the document FileName in its row.
    virtual void SetSaveTime(const QString& /*FileName*/, double /*SaveTime*/) {}

    // Closing documents: the least the document windows and the main window ask of the panel.
    // Column kinds of the rows (WF_ItemOrders gives each kind's column; column 0 is the caption).
    static constexpr int32_t kFileSetColumn = 2, kOpenColumn = 4, kFullNameColumn = 30;
    bool From_WF_Direct_Closing = false; // the panel closes one document directly
    QString DirectClosingFileName;       // the document it activates afterwards
    // The text of row Row's column of kind Kind; empty outside the rows.
    QString Cell(int32_t Row, int32_t Kind) const;
    void SetCell(int32_t Row, int32_t Kind, const QString& Text);
    // The row whose full name is AFileName; -1 when none.
    int32_t GetWorkFileListIndex(const QString& AFileName) const;
    // Records NewName as the work file's document name in its work folder.
    virtual void ChangeFileName(const QString& NowName, const QString& NewName, const QString& AIndWorkDirName,
                                const QString& AMainUseWorkDir);
    // Asks for a name for an unnamed document and records it; empty when none was given.
    virtual QString NameNewFile(const QString& NowName, const QString& AIndWorkDirName,
                                const QString& AMainUseWorkDir);
    // Deletes the document's work folder AIndWorkDir (only the program's own entries) and its row.
    virtual void DeleteIndWorkDir(const QString& AFileName, const QString& AIndWorkDir);
    // Sets or clears the direct-closing state and forgets its file name.
    void Reset_From_WF_Direct_Closing(bool Value);

    // List refresh after an open: the panel of the work folders rebuilds its rows from disk; the
    // least panel keeps the rows it holds.
    virtual void SetWorkFileListView(bool /*ADoCheck*/) {}
    // Another instance closed its window of a file so that this one opens it; the next selection
    // of the list goes to the active document.
    bool OtherAppWindowOpened = false;
    // Unless a save of several files or a search over work files runs (From_WF_Type 4 or more):
    // rebuilds the list, marks the document being opened and the file set.
    void SetWorkFileListViewA();
    // Puts "●" into the open cell of the first row of the document being opened (CurrentChildName).
    void SetWorkFileListView_Active();
    // Puts "FS" into the file-set cell of every row the stored file set lists.
    void SetWorkFileList_FileSet();

    // Multi-save of the documents chosen in the panel. Rows are ticked (Checked) in the choosing
    // step and saved when selected; a row is operable when its "App" cell is empty or this instance's.
    static constexpr int32_t kAppColumn = 3;
    bool SaveFiles_Doing = false; // the rows show check boxes for choosing what to save
    bool DoSaveFiles = false;     // the save button confirmed the ticked rows
    int32_t SaveFileCount = 0;    // ticked operable rows at the confirmation
    uint8_t SavePluralMethod = 0; // the method and clone format chosen for the whole run
    QString SavePluralFormat;
    // Whether the row's "App" cell is empty or names this instance.
    bool IsOperableRow(int32_t Row) const;
    // Adds a row for every open document the panel does not list yet ("開" ●, "App" this instance).
    void ListOpenDocuments();
    // Shows the rows with check boxes and the save button modally; DoSaveFiles tells the outcome.
    virtual void ShowModal_SaveFiles(QWidget* Parent);
    // The save button in the choosing step: refuses an empty list or no ticked operable row with a
    // notice; otherwise sets DoSaveFiles. True when the choice was taken.
    bool SaveBtnClick_SaveFiles(QWidget* Owner);
    // Asks for the method of the run (plural-save dialog) and saves the selected operable rows.
    void SavePluralFiles_Do(QWidget* Owner);
    // Opens, saves (the method of the run) and closes again each selected operable row; tells the end.
    void SaveFiles(QWidget* Owner);
};

struct TWorkFilerDatas {
    TWorkFilerForm* WorkFilerForm = nullptr; // the panel, once made
};

// The work folders' program-wide values.
inline TWorkFilerDatas& WorkFilerDatas() {
    static TWorkFilerDatas datas;
    return datas;
}
