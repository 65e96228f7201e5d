// TFileViewerForm: the window that shows a file read-only, one part of it at a time, in its editor
// control FileViewer. At creation it reads the current-open values (the file, its encoding, the part)
// and loads that part. Other windows read whether it shows, its caption and the file.
// Invariant: a progress window that replaced Caption gives the viewer its former caption back; a
// modeless viewer puts IsFileViewing and AppWorking back when it closes.
#pragma once

#include "foundation/AppWinFix.h"

#include <QPointer>
#include <QString>
#include <cstdint>

class TEditors;

class TFileViewerForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TFileViewerForm(QWidget* Owner = nullptr);
    ~TFileViewerForm() override;

    bool Showing = false;            // the viewer is showing
    TEditors* FileViewer = nullptr;  // its editor control
    QString Caption;                 // its window caption
    QString ViewFileName;            // the viewed file's full path

    TFileViewerForm* UseFileViewerForm = nullptr;  // the viewer window the opener passed
    uint8_t OpenType = 0;                          // 0 modal, else modeless
    uint8_t GetType = 0;                           // 1: the opener wants the line the user chose
    QPointer<QWidget> ViewParentControl;           // the window that opened it
    bool UseAppWorking = false;                    // the busy state put back when a modeless viewer closes
    bool GetResult = false;                        // the user chose a line
    QString CurrentLineW;                          // that line's text

    void done(int Result) override;

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
};

struct TFileViewerDatas {
    TFileViewerForm* FileViewerForm = nullptr; // the main viewer, once made
};

// The document windows' program-wide values.
inline TFileViewerDatas& FileViewerDatas() {
    static TFileViewerDatas datas;
    return datas;
}
