// What the editor reads of the character-conversion dialog: whether the conversion it starts is
// recorded for undo. The dialog itself comes with the document windows.
// Invariant: the dialog sets the flag before it calls the pane's conversion.
#pragma once

struct TChangeCharDatas {
    bool ChangeCharUndoable = true; // the dialog's "Undo(&O)" check box
};

// The dialog's program-wide values.
inline TChangeCharDatas& ChangeCharDatas() {
    static TChangeCharDatas datas;
    return datas;
}
