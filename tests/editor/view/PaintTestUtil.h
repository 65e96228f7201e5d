// A shown pane over a document in memory whose paints can be recorded: each paint or drawing call
// goes to a recording surface instead of the backing image.
#pragma once

#include <QCoreApplication>
#include <QStringList>

#include "ViewTestUtil.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Paint.h"

// n lines "line 0" .. "line n-1", the last one ending the document.
inline QString NumberedLines(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("line %1\n").arg(i);
    return s + QChar(0xFFFF);
}

struct PaintDoc : ViewDoc {
    testsupport::TRecordingDrawSurface rec;

    explicit PaintDoc(const std::vector<QString>& blocks, int w = 400, int h = 300) {
        Build(blocks);
        c->C_CursorOption = TCursorOptions{};
        ed->resize(w, h);
        ed->show();
        QCoreApplication::processEvents();
        ed->FDirtyRegion = QRegion();
    }

    // Paints Region onto the recording surface; what was drawn.
    QStringList PaintRecorded(const QRegion& Region) {
        rec.Log.clear();
        ed->FCanvas = &rec;
        ed->FClipHandle = Region;
        ed->Paint();
        ed->FCanvas = nullptr;
        return rec.Log;
    }

    // Runs Draw with the recording surface as the canvas; what was drawn.
    template <class F> QStringList Recorded(F Draw) {
        rec.Log.clear();
        ed->FCanvas = &rec;
        Draw();
        ed->FCanvas = nullptr;
        return rec.Log;
    }
};

// The entries of Log that begin with Kind ("text", "line", "fill", ...).
inline QStringList Entries(const QStringList& Log, const QString& Kind) {
    QStringList r;
    for (const QString& s : Log)
        if (s.startsWith(Kind + u' ')) r << s;
    return r;
}
// What a paint drew on display line Line: the entries whose top lies in the line's band.
inline QStringList RowEntries(const QStringList& Log, TCustomEditor& E, int64_t Line) {
    const int64_t top = GetPosY(&E, Line), bottom = top + E.FCommon->C_LineHeight;
    QStringList r;
    for (const QString& s : Log) {
        if (!s.startsWith(u"text ") && !s.startsWith(u"fill ")) continue;
        const int64_t y = s.section(u' ', 1, 1).section(u',', 1, 1).toLongLong();
        if (y >= top && y < bottom) r << s;
    }
    return r;
}
