// What other windows read of the work-file panel: who opened it and its multi-file save. The work
// folders' issue builds the panel itself.
// Invariant: SkipSaveFile means something only while SavePluralFiles_Doing is set.
#pragma once

#include <cstdint>

struct TWorkFilerForm {
    bool Showing = false;               // the panel is showing
    bool SavePluralFiles_Doing = false; // a save of several files is running
    bool SkipSaveFile = false;          // the user skipped the current file
    uint8_t From_WF_Type = 0;           // who opened the panel

    // What other instances' requests ask of the panel; the work folders' issue completes it.
    bool OpenedByOtherApp = false;      // another instance's request opened the file shown
    virtual ~TWorkFilerForm() = default;
    // Takes the file CloseFileName names (deleting the value), sets FileNameType and closes that document.
    virtual void CloseWorkFileFolder() {}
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
