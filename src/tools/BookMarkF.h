// What other windows ask of the bookmark window: a jump to a bookmark that another instance asked
// for. The tool windows' issue builds the window.
// Invariant: without the window (BookMarkForm nil) no jump happens.
#pragma once

#include <QString>

struct TBookMarkForm {
    virtual ~TBookMarkForm() = default;
    // Jumps the active editor to the bookmark BookMark of the document FileName.
    virtual void DoJumpFrom(const QString& /*BookMark*/, const QString& /*FileName*/) {}
};

struct TBookMarkDatas {
    TBookMarkForm* BookMarkForm = nullptr; // the window, once made
};

// The tool windows' program-wide values.
inline TBookMarkDatas& BookMarkDatas() {
    static TBookMarkDatas datas;
    return datas;
}
