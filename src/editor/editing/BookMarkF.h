// What other windows ask of the bookmark window: a jump to a bookmark that another instance asked
// for, and the look-ups of its list by bookmark name and document file name that replacements use
// when they hide a bookmark and undo brings it back. The window itself comes with the other tool windows.
// Invariant: without the window (BookMarkForm nil) no jump happens and nothing is listed; a
// bookmark is listed at most once per document.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "Editors.h"

struct TBookMarkForm {
    virtual ~TBookMarkForm() = default;
    // Jumps the active editor to the bookmark BookMark of the document FileName.
    virtual void DoJumpFrom(const QString& /*BookMark*/, const QString& /*FileName*/) {}

    // One line of the window's list: a bookmark's name and its document's file name.
    struct TItem {
        QString BookMark, FileName;
    };
    std::vector<TItem> Items;

    // The index of the line of bookmark BookMark of document FileName; -1 when not listed.
    int32_t GetBookMarkListViewIndex(const QString& BookMark, const QString& FileName) const {
        for (size_t i = 0; i < Items.size(); ++i)
            if (Items[i].BookMark == BookMark && Items[i].FileName == FileName) return int32_t(i);
        return -1;
    }
    // Lists bookmark AIndex of the document of AEditor's editor control (nothing when listed).
    void AddBookMarkList_AIndex(TCustomEditor* AEditor, int32_t AIndex) {
        if (!AEditor || !AEditor->FCommon || AIndex < 0) return;
        const TCommonData& c = *AEditor->FCommon;
        if (size_t(AIndex) >= c.C_BookMarkNames.size()) return;
        const QString& name = c.C_BookMarkNames[size_t(AIndex)];
        if (GetBookMarkListViewIndex(name, c.C_CurrentFileName) < 0) Items.push_back({name, c.C_CurrentFileName});
    }
    // How the window was opened (0 from the main window, 1 from a document window), for whom, and
    // whether it shows; the window itself completes showing.
    uint8_t ShowType = 0;
    void* OwnerForm = nullptr;
    void* DialogParent = nullptr;
    bool Showing = false;
    virtual void ShowModeless() { Showing = true; }
    // Whether this is a window the user sees; the list holder alone shows nothing.
    virtual bool HasWindow() const { return false; }
    // Removes line AIndex of the list (nothing outside it).
    void DeleteListViewItem(int32_t AIndex) {
        if (AIndex >= 0 && size_t(AIndex) < Items.size()) Items.erase(Items.begin() + AIndex);
    }
};

struct TBookMarkDatas {
    TBookMarkForm* BookMarkForm = nullptr; // the window, once made
};

// The tool windows' program-wide values.
inline TBookMarkDatas& BookMarkDatas() {
    static TBookMarkDatas datas;
    return datas;
}
