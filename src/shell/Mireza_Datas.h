// Program-wide state of the application shell that other subsystems read. The shell's own issue
// grows this record; until then it holds what the panes and the progress windows need.
// Invariant: the suspended milliseconds only grow between two ResetSuspendTime calls.
#pragma once

#include <QString>
#include <cstdint>

struct TShellDatas {
    // The last fixed-width wrap settings switched a document between stored and quick word wrap.
    bool WordWrapModeChanged = false;
    // A progress window exists (Escape key-downs are swallowed meanwhile).
    bool EditProgressFormExists = false;
    // A repeated command key is held.
    bool KeyRepeating = false;
    // An undo command or a find-next runs.
    bool UndoOrFindNextRunning = false;
    // Milliseconds the machine was suspended since ResetSuspendTime, and when the suspend began (-1: none).
    int64_t SuspendedMs = 0, SuspendStartMs = -1;
    // The main window's base caption; its title is GetCaption of it.
    QString TempCaption;
    // The number of open document windows.
    int32_t UseMDIChildCount = 0;
    // The folder-search result list is showing, holds a result and is focused (or no document is open).
    bool FileSearchListFocused = false;
};

// The shell's program-wide values.
inline TShellDatas& ShellDatas() {
    static TShellDatas datas;
    return datas;
}

// Zeroes the suspend bookkeeping.
inline void ResetSuspendTime() {
    ShellDatas().SuspendedMs = 0;
    ShellDatas().SuspendStartMs = -1;
}

// The folder-search result list is the focused pane (or no document window is open).
inline bool IsFileSearchListFocus() {
    return ShellDatas().FileSearchListFocused;
}
