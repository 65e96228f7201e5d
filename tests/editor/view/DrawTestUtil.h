// A pane in use over a document built in memory (fixed widths) that draws on a recording surface,
// with a client area of 400 x 200 pixels, black text on white and both control-code marks on.
#pragma once

#include "ViewTestUtil.h"

struct SurfaceDoc {
    ViewDoc d;
    testsupport::TRecordingDrawSurface surface;
    TCommonData& c = *d.c;
    TCustomEditor* ed = d.ed.get();

    SurfaceDoc() {
        ed->FCanvas = &surface;
        ed->FClientWidth = 400;
        ed->FClientHeight = 200;
        c.C_DoShowCtrlCode0 = c.C_DoShowCtrlCode1 = true;
        surface.SetTextColor(Qt::black);
        surface.SetBrushColor(Qt::white);
    }
    ~SurfaceDoc() { ed->FCanvas = nullptr; }
    SurfaceDoc(const SurfaceDoc&) = delete;
    SurfaceDoc& operator=(const SurfaceDoc&) = delete;

    // What was drawn since the last call.
    QStringList Take() {
        QStringList l = surface.Log;
        surface.Log.clear();
        return l;
    }
};
