// A pane measuring with fixed widths over a document built from texts in memory: blocks of whole
// lines, rows split by the wrap routine when word wrap is on, and a plain model of every row.
#pragma once

#include <memory>
#include <vector>

#include "Editors.h"
#include "TestSupport.h"
#include "ViewTestSupport.h"
#include "editor/view/Editors_CharWidth.h"
#include "editor/view/Editors_LineBreak.h"

struct ViewDoc {
    testsupport::TFixedCharMeasurer measurer;
    std::unique_ptr<TCustomEditor> ed;
    TCommonData* c = nullptr;

    ViewDoc()
    {
        ed = std::make_unique<TCustomEditor>();
        c = ed->FCommon;
        // Blocks swapped out go to the test's home, never to the folder the test runs in.
        c->C_MainUseWorkDir = testsupport::PathInHome(QStringLiteral("work/view/"));
        ed->SetMeasurer(&measurer);
        ed->SetCharSize(true);
    }

    // One row of the plain model: its first character, its logical line and its block.
    struct Row {
        int64_t first;
        int64_t line;
        int32_t block;
    };
    std::vector<Row> rows;
    std::vector<int64_t> lineFirstRow;
    QString text;

    static bool IsEnd(char16_t u) { return u == 0x0A || u == 0x0D || u == 0x7F || u == 0xFFFF; }

    // Replaces the document by blocks of the given texts (each of whole lines; the last ends in
    // U+FFFF); with wrapColumns > 0 the text is word-wrapped at that many half-width cells.
    void Build(const std::vector<QString>& blocks, int32_t wrapColumns = 0)
    {
        c->C_Lines->Clear();
        rows.clear();
        lineFirstRow.clear();
        text.clear();
        c->C_WordWrap = wrapColumns > 0;
        c->C_WordWrapLength = wrapColumns;
        c->C_WordWrapPos = wrapColumns * c->C_SpaceCharWidth;
        int64_t line = 0;
        for (size_t k = 0; k < blocks.size(); ++k) {
            auto* m = new TStrMass;
            m->MassStr = blocks[k];
            m->CharCount = int32_t(blocks[k].size());
            int32_t i = 1;
            const int32_t n = m->CharCount;
            while (i <= n) {
                int32_t end = i;
                while (end <= n && !IsEnd(m->MassStr[end - 1].unicode())) ++end;
                lineFirstRow.push_back(int64_t(rows.size()));
                int32_t first = i;
                bool top = true;
                for (;;) {
                    int32_t last = end;
                    bool le = true;
                    if (c->C_WordWrap) last = GetWordWrapIndex(ed.get(), m->MassStr, first, end, le);
                    rows.push_back({int64_t(text.size()) + first - 1, line, int32_t(k)});
                    const bool ends = le || last >= end;
                    m->LineInfo.push_back(TLineInfos((top ? LI_BIT(liPreLineEnd) : 0) | (ends ? LI_BIT(liLineEnd) : 0)));
                    top = false;
                    if (ends) break;
                    first = last + 1;
                }
                ++m->ReturnCount;
                ++line;
                i = end + 1;
            }
            m->LineCount = int32_t(m->LineInfo.size());
            text += m->MassStr;
            c->C_Lines->Add(m);
        }
        c->C_LastLine = int64_t(rows.size()) - 1;
        c->C_LastReturnCharY = line - 1;
        c->C_LastCharIndex = int64_t(text.size()) - 1;
        c->C_CurrentUsingStrMasses.clear();
    }

    // The model's row holding character index ci.
    int64_t RowOf(int64_t ci) const
    {
        int64_t r = 0;
        while (r + 1 < int64_t(rows.size()) && rows[size_t(r + 1)].first <= ci) ++r;
        return r;
    }
};
