// What other windows ask of the search dialog (taking up a word file that a search-word editing
// instance saved), of the folder search's progress window and of the jump dialog. The windows
// themselves come with the search dialogs.
// Invariant: without a window (its pointer nil) nothing is asked of it.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

struct TSearchForm {
    virtual ~TSearchForm() = default;
    // Puts the saved search-word (IsSearch) or replace-word file into its box; true when it is there.
    virtual bool Set_SearchDoing_SearchWord(bool /*IsSearch*/) { return false; }
};

// The progress window of a folder search.
struct TSearchProgressForm {
    virtual ~TSearchProgressForm() = default;
    // A folder search runs and this window shows as the active form.
    virtual bool FolderSearchShowing() const { return false; }
    // The button with the focus: 1 break, 2 skip folder, 3 skip file, 0 another control.
    virtual int FocusedButton() const { return 0; }
    virtual bool SkipDirVisible() const { return false; }
    virtual bool SkipFileVisible() const { return false; }
    // The window questions about the search are centred on.
    virtual QWidget* Form() const { return nullptr; }
    // The buttons' actions: ask and stop, skip the current folder, skip the current file.
    virtual void ClickBreakBtn() {}
    virtual void ClickSkipDirBtn() {}
    virtual void ClickSkipFileBtn() {}
    // Sets the stop flag of the main window's search object.
    virtual void StopSearch() {}
};

// The jump dialog.
struct TJumpForm {
    virtual ~TJumpForm() = default;
    // The dialog shows as the active form.
    virtual bool IsActiveForm() const { return false; }
    // Its close or its help button has the focus.
    virtual bool CloseOrHelpFocused() const { return false; }
    // Carries out the jump entered in the dialog.
    virtual void Execute() {}
};

// The kind of search a command opens the search dialog for.
enum TSearchMenu : uint8_t {
    smNone,
    smSearch,
    smReplace,
    smInternalSearch,
    smExternalDefinedFile,
    smExternalFolder,
    smExternalSingleFile,
    smExternalSerialFile,
    smExternalDivideFile,
    smInternalSearch_WorkFiler,
    smSearch_AddInfo,
    smReplace_AddInfo
};

struct TSearchFormDatas {
    TSearchMenu SearchMenuKind = smNone; // the kind of the search dialog being opened
    bool SearchReplacing = false;        // it is opened for replacing
    TSearchForm* SearchForm = nullptr;                 // the dialog, once made
    TSearchProgressForm* SearchProgressForm = nullptr; // the folder search's progress window, while it exists
    TJumpForm* JumpForm = nullptr;                     // the jump dialog, while it exists
};

// The search dialogs' program-wide values.
inline TSearchFormDatas& SearchFormDatas() {
    static TSearchFormDatas datas;
    return datas;
}

// Whether the search dialog named FormName ("SearchForm") exists.
inline bool ExistsSearchForm(const QString& FormName) {
    return FormName == QStringLiteral("SearchForm") && SearchFormDatas().SearchForm != nullptr;
}
