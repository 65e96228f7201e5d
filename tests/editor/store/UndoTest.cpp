// Undo and redo through the pane: every step recorded by typing, Return with auto indent,
// Backspace, Delete, stream paste and selection delete is taken back and applied again, the text,
// the row flags and the caret coming back exactly.
#include <gtest/gtest.h>

#include "../editing/EditTestUtil.h"
#include "Editors_LineEdited.h"
#include "Editors_Redo.h"
#include "Editors_Undo.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/editing/Editors_Paste.h"
#include "editor/editing/Editors_SelDelete.h"
#include "editor/view/Editors_Select.h"
#include "editor/view/Editors_Caret.h"
#include "platform/Tuning.h"

namespace {

// What a step leaves: the text, the edited flag of every row and the caret.
struct Snapshot {
    QString text;
    std::vector<bool> edited;
    int64_t caret = 0;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(EditDoc& d) {
    d.ed->SetCurLineToStrMass();
    Snapshot s;
    s.text = d.Doc();
    for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) {
        const bool loaded = DoLoadMassInfo(d.ed.get(), i);
        PStrMass m = d.c->C_Lines->Get(i);
        for (TLineInfos f : m->LineInfo)
            s.edited.push_back((f & LI_BIT(liEdited)) != 0);
        if (loaded) DeleteMassInfo(d.ed.get(), m);
    }
    s.caret = d.c->C_CurCharIndex;
    return s;
}

std::string Show(const Snapshot& s) {
    QString t = s.text;
    t.replace(QChar(LEC_CRLF), QStringLiteral("~"));
    t.replace(QChar(EOF_CHAR), QStringLiteral("$"));
    std::string flags;
    for (bool b : s.edited)
        flags += b ? '1' : '0';
    return t.toStdString() + " flags " + flags + " caret " + std::to_string(s.caret);
}

TEST(Undo, TypedTextComesOffAndBackOneCommandAtATime) {
    EditDoc d({B("abc~def~")});
    const Snapshot clean = Take(d);
    SetCurCharIndex(d.ed.get(), 1, 0);
    const Snapshot moved = Take(d);
    char16_t k = u'X';
    KeyPress(d.ed.get(), k);
    const Snapshot typed = Take(d);
    ASSERT_EQ(typed.text, B("aXbc~def~"));
    Undo(d.ed.get());
    EXPECT_EQ(Show(Take(d)), Show(moved));
    Redo(d.ed.get());
    EXPECT_EQ(Show(Take(d)), Show(typed));
    Undo(d.ed.get());
    Undo(d.ed.get());
    EXPECT_EQ(Take(d).text, clean.text);
    EXPECT_EQ(d.c->C_PreEditType, etNone);
    EXPECT_EQ(d.c->C_FileChangeCount, 0);
}

// The plain model of the edits: the text in block codes and the caret index.
struct Model {
    QString text;
    int64_t caret = 0;

    static bool LineEnd(char16_t u) { return u == LEC_LF || u == LEC_CR || u == LEC_CRLF; }
    int64_t LineStart(int64_t at) const {
        while (at > 0 && !LineEnd(text.at(at - 1).unicode()))
            --at;
        return at;
    }
    int64_t LineStop(int64_t at) const {
        while (!LineEnd(text.at(at).unicode()) && text.at(at).unicode() != EOF_CHAR)
            ++at;
        return at;
    }
    void Insert(const QString& s) {
        text.insert(caret, s);
        caret += s.size();
    }
    // Return with auto indent: the line's leading blanks before the caret follow the line end.
    void Return() {
        const int64_t start = LineStart(caret);
        int64_t k = start;
        while (k < caret && (text.at(k) == u' ' || text.at(k) == u'\t'))
            ++k;
        Insert(QString(QChar(LEC_CRLF)) + text.mid(start, caret > start ? k - start : 0));
    }
};

struct Runner {
    EditDoc& d;
    Model m;
    uint32_t seed;
    uint32_t first = seed;
    std::vector<std::string> log;
    std::vector<Snapshot> states;

    uint32_t Next(uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    }
    TCustomEditor* E() { return d.ed.get(); }

    void MoveTo(int64_t at) {
        E()->SetLastEditInfo();
        E()->SetCurLineToStrMass();
        SetCurCharIndex(E(), at, 0);
        AfterMove(E());
        MoveCursor(E());
        m.caret = at;
    }

    // One random edit.
    void Step(bool lastWasMove) {
        const uint32_t op = Next(12);
        const int64_t size = m.text.size();
        if (op == 0 || (op == 1 && !lastWasMove)) {
            int64_t at = Next(uint32_t(size));
            if (at == m.caret) at = (at + 1) % size;
            log.push_back("move " + std::to_string(at));
            MoveTo(at);
            return;
        }
        if (op <= 4) {
            static const char16_t keys[] = {u'a', u'b', u' ', u' ', 0x3042, u'z'};
            char16_t k = keys[Next(6)];
            log.push_back("type " + std::to_string(int(k)));
            m.Insert(QString(QChar(k)));
            KeyPress(E(), k);
        } else if (op == 5) {
            log.push_back("return");
            m.Return();
            // The Return key of the pane: the caret line is marked edited before the line end.
            Start_ReEdit(E());
            SetCurLineEdited(E(), 1);
            ReturnKey(E(), Qt::NoModifier);
        } else if (op == 6) {
            log.push_back("backspace");
            if (m.caret > 0) m.text.remove(--m.caret, 1);
            BackSpaceKey(E(), Qt::NoModifier);
        } else if (op == 7) {
            log.push_back("delete");
            if (m.text.at(m.caret).unicode() != EOF_CHAR) m.text.remove(m.caret, 1);
            DeleteKey(E(), Qt::NoModifier);
        } else if (op == 8 || op == 9) {
            static const char* pastes[] = {"xy", "p\nq", "  r\n", "\n\n"};
            const QString s = QString::fromUtf8(pastes[Next(4)]);
            log.push_back("paste " + s.toStdString());
            m.Insert(s);
            PasteStrSerial(E(), s);
            // Where the paste leaves the caret is the paste's own rule.
            m.caret = d.c->C_CurCharIndex;
        } else {
            // A selection made by hand: the caret goes to its start, then the selection is deleted.
            const int64_t a = Next(uint32_t(size - 1));
            const int64_t b = std::min<int64_t>(size - 1, a + 1 + Next(6));
            log.push_back("select-delete " + std::to_string(a) + ".." + std::to_string(b));
            if (a != m.caret) {
                const int32_t before = d.c->C_RedoCount;
                MoveTo(a);
                Push(d.c->C_RedoCount != before);
            }
            SetSelectRange(E(), a, b, 0, 0, stSerial, true, false);
            d.c->C_ManualSelected = true;
            SelDelete(E(), false);
            m.text.remove(a, b - a);
            m.caret = a;
        }
    }

    // Notes the state after an edit (a new undo step, or the merged caret move).
    void Push(bool fresh) {
        const Snapshot now = Take(d);
        if (fresh)
            states.push_back(now);
        else
            states.back() = now;
    }

    std::string Trace() const {
        std::string t = "seed " + std::to_string(first) + ":";
        for (const auto& s : log)
            t += " | " + s;
        return t;
    }
};

TEST(Undo, RandomEditsUndoToEveryStepAndRedoToTheEnd) {
    for (uint32_t start = 1; start <= 40; ++start) {
        EditDoc d({QStringLiteral("  ab\ncd\n"), QStringLiteral("\tefg\nhij\n"), B("  klm")});
        d.c->C_CursorOption = TCursorOptions{coAutoIndent};
        // Record parts of a few steps each: undo and redo cross part boundaries all the time.
        plat::Tuned().UndoRecordPartLimit = 64;
        Runner r{d, {}, start, start, {}, {}};
        struct Report {
            Runner& r;
            ~Report() {
                if (std::uncaught_exceptions() > 0) ADD_FAILURE() << r.Trace();
            }
        } report{r};
        r.m.text = d.Doc();
        r.states.push_back(Take(d));
        bool lastMove = false;
        for (int i = 0; i < 30; ++i) {
            // A refused key records nothing, and a caret move right after another merges into it.
            const int32_t before = d.c->C_RedoCount;
            r.Step(lastMove);
            const bool fresh = d.c->C_RedoCount != before;
            lastMove = r.log.back().rfind("move", 0) == 0;
            const Snapshot now = Take(d);
            ASSERT_EQ(now.text, r.m.text) << r.Trace();
            ASSERT_EQ(now.caret, r.m.caret) << r.Trace();
            r.Push(fresh);
        }
        // Each command goes back (or forward) to one of the noted states; an edit that the editing
        // command chained to the step before it (an etContinue) takes that step along, and a redone
        // selection step first only brings the selection back (the text stays).
        int stalls = 0;
        const size_t n = r.states.size();
        size_t at = n - 1;
        while (at > 0) {
            Undo(d.ed.get());
            const Snapshot now = Take(d);
            size_t k = at;
            while (k > 0 && !(r.states[k - 1] == now))
                --k;
            ASSERT_GT(k, 0u) << "undo from state " << at << " gave " << Show(now) << "; expected "
                             << Show(r.states[at - 1]) << " " << r.Trace();
            at = k - 1;
        }
        EXPECT_EQ(d.c->C_PreEditType, etNone) << r.Trace();
        EXPECT_GT(d.c->C_UndoEditInfoFileCount, 2) << "the journal crosses parts";
        EXPECT_EQ(d.c->C_FileChangeCount, 0) << r.Trace();
        EXPECT_EQ(d.c->C_UndoCount, d.c->C_RedoCount) << r.Trace();
        while (at < n - 1) {
            Redo(d.ed.get());
            const Snapshot now = Take(d);
            size_t k = r.states[at] == now && ++stalls < 3 ? at : at + 1;
            while (k < n && !(r.states[k] == now))
                ++k;
            if (k != at) stalls = 0;
            ASSERT_LT(k, n) << "redo from state " << at << " gave " << Show(now) << "; expected "
                            << Show(r.states[at + 1]) << " " << r.Trace();
            at = k;
        }
        EXPECT_EQ(d.c->C_UndoCount, 0);
    }
}

} // namespace
