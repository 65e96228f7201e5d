// What the editor and the document windows ask of the bookmark window: a jump to a bookmark that
// another instance asked for, the rows of bookmarks added and deleted, and the look-ups of its list
// by bookmark name and document file name that replacements use when they hide a bookmark and undo
// brings it back. This holder keeps the rows as plain pairs; the window (tools) shows them.
// Invariant: without the window (BookMarkForm nil) no jump happens and nothing is listed; a
// bookmark is listed at most once per document.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "foundation/Mireza_Types.h"

class TCustomEditor;
struct TCommonData;

struct TBookMarkList {
    virtual ~TBookMarkList() = default;
    // Jumps the active editor to the bookmark BookMark of the document FileName.
    virtual void DoJumpFrom(const QString& /*BookMark*/, const QString& /*FileName*/) {}

    // One line of the list: a bookmark's name and its document's file name.
    struct TItem {
        QString BookMark, FileName;
    };
    std::vector<TItem> Items;

    // The index of the line of bookmark BookMark of document FileName; -1 when not listed.
    virtual int32_t GetBookMarkListViewIndex(const QString& BookMark, const QString& FileName) const {
        for (size_t i = 0; i < Items.size(); ++i)
            if (Items[i].BookMark == BookMark && Items[i].FileName == FileName) return int32_t(i);
        return -1;
    }
    // Appends the line of one bookmark.
    virtual void AddBookMarkList(const TBookMarkInfo& Info) {
        Items.push_back({Info.BookMarkName, Info.FileName});
    }
    // Empties the list (before the bookmarks of all work files are read again).
    virtual void ClearBookMarkList() { Items.clear(); }
    // The row of bookmark AIndex of an open document; ATime is the creation time of its work files.
    static TBookMarkInfo GetBookMarkListInfo(const TCommonData& C, int32_t AIndex, TDateTime ATime);
    // Lists bookmark AIndex of the document of AEditor's editor control (nothing when listed).
    void AddBookMarkList_AIndex(TCustomEditor* AEditor, int32_t AIndex);
    // How the window was opened (0 from the main window, 1 from a document window), for whom, and
    // whether it shows; the window itself completes showing.
    uint8_t ShowType = 0;
    void* OwnerForm = nullptr;
    bool Showing = false;
    virtual void ShowModeless() { Showing = true; }
    // Whether this is a window the user sees; the list holder alone shows nothing.
    virtual bool HasWindow() const { return false; }
    // Removes line AIndex of the list (nothing outside it).
    virtual void DeleteListViewItem(int32_t AIndex) {
        if (AIndex >= 0 && size_t(AIndex) < Items.size()) Items.erase(Items.begin() + AIndex);
    }
};

struct TBookMarkDatas {
    TBookMarkList* BookMarkForm = nullptr; // the window, once made
    // Set while undo or redo put a bookmark of the active document back: its row is marked "●".
    bool AddingActiveBookMark = false;
};

// The tool windows' program-wide values.
inline TBookMarkDatas& BookMarkDatas() {
    static TBookMarkDatas datas;
    return datas;
}

// Keeps AddingActiveBookMark set while undo or redo put bookmarks of the active document back into
// the list; the value before comes back on every way out.
class TAddingActiveBookMarkScope {
  public:
    TAddingActiveBookMarkScope() : FWas(BookMarkDatas().AddingActiveBookMark) {
        BookMarkDatas().AddingActiveBookMark = true;
    }
    ~TAddingActiveBookMarkScope() { BookMarkDatas().AddingActiveBookMark = FWas; }
    TAddingActiveBookMarkScope(const TAddingActiveBookMarkScope&) = delete;
    TAddingActiveBookMarkScope& operator=(const TAddingActiveBookMarkScope&) = delete;

  private:
    bool FWas;
};
