// What other windows read of the folder-search result list and its set-up window. The folder
// search builds both windows.
// Invariant: DSL_Working is set only while the list's own search runs.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QObject;
#include <cstdint>
#include <functional>

struct TDiskSearchListForm {
    bool DSL_Working = false; // the list is working
    bool Showing = false;     // the window is showing
    QPointer<QWidget> DiskSearchList; // its result list control
    QString ListDir;          // the list's folder
    bool ShortCutChanged = true; // the list's menus still carry old keys
    // "ディスク検索リスト<" followed by the list's folder.
    QString GetDSLCaption() const { return QStringLiteral("ディスク検索リスト<") + ListDir; }

    // What the application's key filter asks of the window; the folder search completes it.
    virtual ~TDiskSearchListForm() = default;
    // Whether Window is the active pane of the window's list.
    virtual bool IsActiveListPane(const QObject* /*Window*/) const { return false; }
    // Shows the window's help.
    virtual void ShowHelp() {}
};

struct TDiskSearchFilesForm {
    bool Showing = false;       // the set-up window is showing
    uint8_t From_DSFF_Type = 0; // who opened it
};

struct TDiskSearchDatas {
    TDiskSearchListForm* DiskSearchListForm = nullptr;   // the result list, once made
    TDiskSearchFilesForm* DiskSearchFilesForm = nullptr; // the set-up window, once made
    // The main window's showing and saving of the list window; nothing while it has none.
    std::function<void()> ShowDiskSearchList, SaveDiskSearchList;
};

// The folder search's program-wide values.
inline TDiskSearchDatas& DiskSearchDatas() {
    static TDiskSearchDatas datas;
    return datas;
}
