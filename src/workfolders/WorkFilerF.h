// What other windows read of the work-file panel: who opened it and its multi-file save. The work
// panel itself is built with the work folders.
// Invariant: SkipSaveFile means something only while SavePluralFiles_Doing is set.
#pragma once

#include <QString>
#include <QStringList>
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
    };
    std::vector<TRow> WorkFileListView;
    std::array<int32_t, 32> WF_ItemOrders{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                          16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

    // What other instances' requests ask of the panel; the work-folder panel completes it.
    bool OpenedByOtherApp = false;      // another instance's request opened the file shown
    virtual ~TWorkFilerForm() = default;
    // Takes the file CloseFileName names (deleting the value), sets FileNameType and closes that document.
    virtual void CloseWorkFileFolder();
    // The number of the instance shown as having AFileName open; -1 when none.
    int32_t GetAppNumFromWFL(const QString& AFileName) const;
    // Deletes the work files of the document AFileName when it is not open.
    void DeleteWorkFileA(const QString& AFileName);
    // Reloads the work-folder list into the folder box.
    virtual void SetWorkDirComboBoxFirst() {}
};

struct TWorkFilerDatas {
    TWorkFilerForm* WorkFilerForm = nullptr; // the panel, once made
};

// The work folders' program-wide values.
inline TWorkFilerDatas& WorkFilerDatas() {
    static TWorkFilerDatas datas;
    return datas;
}
