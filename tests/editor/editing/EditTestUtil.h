// A shown pane over a document built in memory (blocks of whole lines, fixed character widths),
// recording journal steps in a work folder of the test's home; the text read back from the blocks
// with the current-line buffer in place of its line, and the totals checked against the blocks.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <utility>
#include <vector>

#include "../view/ViewTestUtil.h"
#include "Editors_Assist.h"
#include "Editors_UndoFiles.h"
#include "TestSupport.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Options.h"

struct EditDoc : ViewDoc {
    QString work;

    // Blocks of the given texts (CR LF written as U+007F, the last ending in U+FFFF), undo on.
    explicit EditDoc(const std::vector<QString>& blocks, int32_t wrapColumns = 0) {
        work = testsupport::PathInHome(QStringLiteral("work/doc%1/x").arg(++Serial())).chopped(1);
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        c->C_MainUseWorkDir = work;
        c->C_WorkFileCharCode = ccUTF16LE_BOM;
        SetOtherWorkFiles(ed.get());
        c->C_EditOption = TEditOptions{eoCanUndo, eoCanDeleteLineEndByBackSpace};
        c->C_CursorOption = TCursorOptions{};
        c->C_InsertKey = true;
        c->C_UseLineEndCode = LEC_CRLF;
        c->C_LineLength = 2097152;
        c->C_UseMassNumes->SetBoolsLength(0);
        c->C_LastMassFileNameNum = -1;
        c->C_FileNumInWorkStrDir = 10000;
        Build(blocks, wrapColumns);
        // Every block gets its swap file, so that it can be released and loaded again.
        for (int32_t i = 0; i < c->C_Lines->Count(); ++i) {
            c->C_Lines->Get(i)->MassFileNameNum = GetMassFileNameNum(ed.get());
            c->C_Lines->Get(i)->MassInfo |= MI_BIT(miChanged);
        }
        ed->resize(400, 300);
        ed->show();
        QCoreApplication::processEvents();
        SetCurCharIndex(ed.get(), 0, 0);
    }
    static int& Serial() {
        static int n = 0;
        return n;
    }

    // The document as the user sees it: the blocks, the buffer standing in for its line.
    QString Doc() {
        QString all;
        int64_t lineTop = -1;
        for (int32_t i = 0; i < c->C_Lines->Count(); ++i) {
            const bool loaded = DoLoadMassInfo(ed.get(), i);
            PStrMass m = c->C_Lines->Get(i);
            if (c->C_CurLineChanged && i == c->C_CurMassIndex) {
                QString s = m->MassStr;
                s.replace(c->C_CurLineTopMassCharIndex - 1, c->C_PreLinestrLen,
                          c->C_CurLineStr.left(c->C_CurLineStrLen));
                lineTop = all.size();
                all += s;
            } else {
                all += m->MassStr;
            }
            if (loaded) DeleteMassInfo(ed.get(), m);
        }
        (void)lineTop;
        return all;
    }

    // The blocks' counts add up to the totals.
    void CheckTotals() {
        int64_t chars = 0, lines = 0, returns = 0;
        for (int32_t i = 0; i < c->C_Lines->Count(); ++i) {
            PStrMass m = c->C_Lines->Get(i);
            chars += m->CharCount;
            lines += m->LineCount;
            returns += m->ReturnCount;
            if (!m->MassStr.isEmpty() && !(c->C_CurLineChanged && i == c->C_CurMassIndex)) {
                EXPECT_EQ(m->CharCount, m->MassStr.size()) << "block " << i;
            }
            if (!m->LineInfo.empty()) {
                EXPECT_EQ(m->LineCount, int32_t(m->LineInfo.size())) << "block " << i;
            }
        }
        EXPECT_EQ(chars - 1, c->C_LastCharIndex);
        EXPECT_EQ(lines - 1, c->C_LastLine);
        EXPECT_EQ(returns - 1, c->C_LastReturnCharY);
        EXPECT_EQ(Doc().size(), chars);
    }

    // The pane pixel of column Col (half-width cells) of display line Line, inside the cell's left half.
    QPoint Px(int64_t line, int32_t col) const {
        return QPoint(ed->FMarginXA + col * c->C_SpaceCharWidth + 1, int32_t(GetPosY(ed.get(), line)) + 2);
    }
    // A left-button press at From with PressMods, moves over a point midway to To (none when they are
    // equal), the last with ReleaseMods, and the release there with ReleaseMods.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers pressMods, Qt::KeyboardModifiers releaseMods) {
        QTest::mousePress(ed.get(), Qt::LeftButton, pressMods, from);
        const std::pair<QPoint, Qt::KeyboardModifiers> moves[] = {{(from + to) / 2, pressMods},
                                                                  {to, releaseMods}};
        for (const auto& [p, mods] : moves) {
            if (to == from) break;
            QMouseEvent ev(QEvent::MouseMove, p, ed->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, mods);
            QCoreApplication::sendEvent(ed.get(), &ev);
        }
        QTest::mouseRelease(ed.get(), Qt::LeftButton, releaseMods, to);
    }
    // A box selection dragged with Alt held, as the user makes it.
    void AltDrag(int64_t line1, int32_t col1, int64_t line2, int32_t col2) {
        Drag(Px(line1, col1), Px(line2, col2), Qt::AltModifier, Qt::AltModifier);
    }

    // The journal's step kinds in order.
    std::vector<int> Steps() {
        const QByteArray b = testsupport::ReadFile(GetUndoFileName(ed.get(), udUndoEditType, 0));
        std::vector<int> out;
        for (char ch : b)
            out.push_back(uint8_t(ch));
        return out;
    }
};

// A text in block coding: "\n" stays LF, "\r" CR, "~" the CR LF code, and the end mark appended.
inline QString B(const char* s) {
    QString t = QString::fromUtf8(s);
    t.replace(u'~', QChar(LEC_CRLF));
    return t + QChar(EOF_CHAR);
}
