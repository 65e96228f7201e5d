// A loaded document on a pane that measures with fixed widths and keeps a journal, for the
// editing commands; helpers read the journal's step types and place selections.
#pragma once

#include "../store/StoreTestUtil.h"
#include "Editors_Record.h"
#include "Editors_UndoFiles.h"
#include "ViewTestSupport.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Select.h"

struct EditDoc : TestDoc {
    testsupport::TFixedCharMeasurer measurer;

    explicit EditDoc(const QByteArray& bytes, bool journal = true, int32_t blockLength = 0,
                     int32_t filesPerDir = 0) {
        // A fresh work folder: several documents of one test share the test's home.
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        if (blockLength > 0) ed->SetStrMassLengthPower(blockLength);
        ed->SetMeasurer(&measurer);
        ed->SetCharSize(true);
        if (filesPerDir > 0) {
            // The load as TestDoc::Load does it, with swap folders of filesPerDir files.
            const QString p = testsupport::PathInHome(QStringLiteral("in/file.txt"));
            testsupport::WriteFile(p, bytes);
            c->C_Lines->Clear();
            c->C_UseMassNumes->SetBoolsLength(0);
            c->C_LastLine = c->C_LastReturnCharY = c->C_LastCharIndex = -1;
            c->C_LastMassFileNameNum = -1;
            c->C_WorkFileCharCode = ccNone;
            c->C_FileNumInWorkStrDir = filesPerDir;
            Open_OpenFile(ed.get());
            LoadAllFile(ed.get(), p, ccShift_JIS, 123, 0, false, 0, -1, false, nullptr);
            SetLinesInfoFromFile(ed.get());
            Close_OpenFile(ed.get());
        } else {
            LoadBytes(bytes, ccShift_JIS);
        }
        SetOtherWorkFiles(ed.get());
        if (journal)
            c->C_EditOption.Include(eoCanUndo);
        else
            c->C_EditOption.Exclude(eoCanUndo);
        c->C_InsertKey = true;
        SetCurCharIndex(ed.get(), 0, 0);
    }
    // The step types written to the journal so far, in order.
    std::vector<int> Steps() {
        const QByteArray b = testsupport::ReadFile(GetUndoFileName(ed.get(), udUndoEditType, 0));
        return std::vector<int>(b.begin(), b.end());
    }
    // A stream selection from index a to b.
    void Select(int64_t a, int64_t b, int32_t overB = 0) {
        SetSelectRange(ed.get(), a, b, 0, overB, stSerial, true, false);
    }
    // The text with the block codes written as "\r\n" again and the end mark left out.
    QString Plain() {
        QString t = Text();
        t.chop(1);
        t.replace(QChar(0x7F), QStringLiteral("\r\n"));
        return t;
    }
};
