// What other windows ask of the search dialog: taking up a word file that a search-word editing
// instance saved. The search dialogs' issue builds the dialog.
// Invariant: without the dialog (SearchForm nil) no word file is taken up.
#pragma once

struct TSearchForm {
    virtual ~TSearchForm() = default;
    // Puts the saved search-word (IsSearch) or replace-word file into its box; true when it is there.
    virtual bool Set_SearchDoing_SearchWord(bool /*IsSearch*/) { return false; }
};

struct TSearchFormDatas {
    TSearchForm* SearchForm = nullptr; // the dialog, once made
};

// The search dialogs' program-wide values.
inline TSearchFormDatas& SearchFormDatas() {
    static TSearchFormDatas datas;
    return datas;
}
