// The list-font dialog as the main window's launcher fills it: the calling dialog's font and list,
// the caption and registry name, set before the dialog fills itself and shows. The dialog itself
// comes with the settings dialogs; until then filling and showing only mark it shown.
// Invariant: the program has at most one list-font dialog (ControlFontDatas().ControlFontForm).
#pragma once

#include <QString>

class QFont;
class QWidget;
class TM_ListView;

struct TControlFontForm {
    virtual ~TControlFontForm() = default;
    QString TempCaption;                    // the caption the opener gives
    QString RegName;                        // the calling dialog's registry name
    TM_ListView* ObjectListView = nullptr;  // the calling dialog's list, or none
    QFont* ObjectFont = nullptr;            // the calling dialog's font, changed in place
    QWidget* DialogParent = nullptr;        // the window the dialog repaints and stands over
    bool Showing = false;
    // Fills the controls from the fields above.
    virtual void SetInit() {}
    // Shows the dialog without blocking.
    virtual void ShowModeless() { Showing = true; }
};

struct TControlFontDatas {
    TControlFontForm* ControlFontForm = nullptr; // the dialog, once made
};

// The list-font dialog's program-wide values.
inline TControlFontDatas& ControlFontDatas() {
    static TControlFontDatas datas;
    return datas;
}
