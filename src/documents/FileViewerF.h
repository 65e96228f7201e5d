// What other windows read of the read-only file viewer: whether it shows, its caption and the file.
// The document windows' issue builds the viewer.
// Invariant: a progress window that replaced Caption gives the viewer its former caption back.
#pragma once

#include <QString>

class TEditors;

struct TFileViewerForm {
    bool Showing = false; // the viewer is showing
    TEditors* FileViewer = nullptr; // its editor control
    QString Caption;      // its window caption
    QString ViewFileName; // the viewed file's full path
};

struct TFileViewerDatas {
    TFileViewerForm* FileViewerForm = nullptr; // the viewer, once made
};

// The document windows' program-wide values.
inline TFileViewerDatas& FileViewerDatas() {
    static TFileViewerDatas datas;
    return datas;
}
