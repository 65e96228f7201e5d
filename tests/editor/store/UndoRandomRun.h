// The random undo run: short random sequences of edits on a pane, each checked against a plain
// string model, then undone back to every noted state and redone to the end. Test files add step
// kinds of their own (a StepKind in RandomRun::steps) and state of their own to compare (observe);
// a failing seed prints itself and its steps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QTest>

#include "../editing/EditTestUtil.h"
#include "Editors_LineEdited.h"
#include "Editors_Redo.h"
#include "Editors_Undo.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/editing/Editors_Paste.h"
#include "editor/editing/Editors_SelDelete.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_Select.h"
#include "platform/Tuning.h"

namespace undorun {

// What a step leaves: the text, the edited flag of every row and the caret, and whatever else the
// run's observer reads (bookmarks, wrapped rows, ...).
struct Snapshot {
    QString text;
    std::vector<bool> edited;
    int64_t caret = 0;
    std::string extra;
    bool operator==(const Snapshot&) const = default;
};

inline Snapshot Take(EditDoc& d) {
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

inline std::string Show(const Snapshot& s) {
    QString t = s.text;
    t.replace(QChar(LEC_CRLF), QStringLiteral("~"));
    t.replace(QChar(EOF_CHAR), QStringLiteral("$"));
    std::string flags;
    for (bool b : s.edited)
        flags += b ? '1' : '0';
    return t.toStdString() + " flags " + flags + " caret " + std::to_string(s.caret) +
           (s.extra.empty() ? "" : " " + s.extra);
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

struct Runner;

// A step kind a test file adds to the run: it edits the pane, keeps r.m in step with it (text and
// caret) and logs itself in r.log. A step that records nothing in the journal is fine.
struct StepKind {
    std::string name;
    std::function<void(Runner& r)> run;
};

struct Runner {
    EditDoc& d;
    Model m;
    uint32_t seed;
    uint32_t first = seed;
    std::vector<std::string> log;
    std::vector<Snapshot> states;

    bool lineCommands = false;
    // Typing, Return, Backspace and Delete go through the pane as key events.
    bool keys = false;
    // The test file's own step kinds, drawn beside the built-in ones.
    std::vector<StepKind> steps;
    // More state to compare after every step, shown with the snapshot.
    std::function<std::string(EditDoc&)> observe;

    Runner(EditDoc& doc, uint32_t start) : d(doc), seed(start) {}

    uint32_t Next(uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    }
    TCustomEditor* E() { return d.ed.get(); }

    Snapshot State() {
        Snapshot s = Take(d);
        if (observe) s.extra = observe(d);
        return s;
    }

    void MoveTo(int64_t at) {
        E()->SetLastEditInfo();
        E()->SetCurLineToStrMass();
        SetCurCharIndex(E(), at, 0);
        AfterMove(E());
        MoveCursor(E());
        m.caret = at;
    }

    void Key(Qt::Key k, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::sendKeyEvent(QTest::Click, E(), k, text, mods);
    }

    // One random edit.
    void Step(bool lastWasMove) {
        // The arrow keys come after the line commands, the test file's own kinds after both.
        const uint32_t arrows = lineCommands ? 15 : 13;
        const uint32_t builtIn = arrows + (keys ? 2 : 0);
        const uint32_t op = Next(builtIn + uint32_t(steps.size()));
        if (op >= builtIn) return steps[op - builtIn].run(*this);
        if (op == arrows) return Arrow(kArrows[Next(4)].key);
        if (op == arrows + 1) {
            Qt::Key k = kArrows[Next(4)].key;
            // Up on the first row or Down on the last would select nothing: the selection goes
            // sideways there.
            if (k == Qt::Key_Up && d.c->C_CurCharY == 0) k = Qt::Key_Right;
            if (k == Qt::Key_Down && d.c->C_CurCharY >= d.c->C_LastLine) k = Qt::Key_Left;
            const int presses = 1 + int(Next(3));
            return ShiftSelectDelete(k, presses, Next(2) == 0);
        }
        const int64_t size = m.text.size();
        if (op == 0 || (op == 1 && !lastWasMove)) {
            int64_t at = Next(uint32_t(size));
            if (at == m.caret) at = (at + 1) % size;
            log.push_back("move " + std::to_string(at));
            MoveTo(at);
        } else if (op <= 4) {
            static const char16_t typed[] = {u'a', u'b', u' ', u' ', 0x3042, u'z'};
            char16_t k = typed[Next(6)];
            log.push_back("type " + std::to_string(int(k)));
            m.Insert(QString(QChar(k)));
            if (keys)
                Key(k == u' ' ? Qt::Key_Space : Qt::Key_unknown, QString(QChar(k)));
            else
                KeyPress(E(), k);
        } else if (op == 12) {
            Group(Next(2) == 0);
        } else if (op == 8 || op == 9) {
            static const char* pastes[] = {"xy", "p\nq", "  r\n", "\n\n"};
            const QString s = QString::fromUtf8(pastes[Next(4)]);
            log.push_back("paste " + s.toStdString());
            m.Insert(s);
            PasteStrSerial(E(), s);
            // Where the paste leaves the caret is the paste's own rule.
            m.caret = d.c->C_CurCharIndex;
        } else if (op == 10 || op == 11) {
            // A text of the end mark alone has nothing to select: the step is a Delete there.
            if (size < 2) return Do(7);
            const int64_t a = Next(uint32_t(size - 1));
            SelectDelete(a, std::min<int64_t>(size - 1, a + 1 + Next(6)));
        } else {
            Do(op);
        }
    }

    // An arrow key on the pane: left and right go one place (a line end is one), up and down keep
    // the column, where the view's rules put the caret.
    void Arrow(Qt::Key k) {
        log.push_back(std::string("key ") + NameOf(k));
        Key(k);
        if (k == Qt::Key_Left || k == Qt::Key_Right)
            m.caret = Beside(m.caret, k == Qt::Key_Left);
        else
            m.caret = d.c->C_CurCharIndex;
    }

    // The place left or right of at; the keys leave a line at its start or end only with automatic
    // return.
    int64_t Beside(int64_t at, bool left) const {
        const bool wrap = d.c->C_CursorOption.Contains(coAutoReturn);
        if (left) return at > 0 && (wrap || !Model::LineEnd(m.text.at(at - 1).unicode())) ? at - 1 : at;
        const char16_t here = m.text.at(at).unicode();
        return here != EOF_CHAR && (wrap || !Model::LineEnd(here)) ? at + 1 : at;
    }

    // A selection made with Shift and an arrow key, pressed a few times, then deleted with Delete or
    // Backspace; the caret ends at the selection's start.
    void ShiftSelectDelete(Qt::Key k, int presses, bool backspace) {
        log.push_back(std::string("shift-select ") + NameOf(k) + " " + std::to_string(presses) + ", " +
                      (backspace ? "backspace" : "delete"));
        int64_t a = m.caret, b = m.caret;
        for (int i = 0; i < presses; ++i) {
            Key(k, {}, Qt::ShiftModifier);
            if (k == Qt::Key_Left) a = Beside(a, true);
            if (k == Qt::Key_Right) b = Beside(b, false);
        }
        bool selected = a != b;
        if (k == Qt::Key_Up || k == Qt::Key_Down) {
            // Where a row up or down lies is the view's rule: the selection is the pane's own. Up on
            // the first row starts an empty selection, which the key then deletes.
            selected = d.c->C_SelectType != stNone;
            a = std::min(d.c->C_SelStartCharIndex, d.c->C_SelStopCharIndex);
            b = std::min<int64_t>(std::max(d.c->C_SelStartCharIndex, d.c->C_SelStopCharIndex),
                                  m.text.size() - 1);
        }
        m.caret = d.c->C_CurCharIndex;
        if (selected) {
            // The keys' moves are not journalled while selecting; the deletion journals the
            // selection, whose undo gives it back with the caret at its start.
            Snapshot noted = State();
            noted.caret = a;
            states.push_back(noted);
            m.text.remove(a, b - a);
            m.caret = a;
        } else if (backspace && m.caret > 0) {
            // Nothing selected: the key deletes one character as usual.
            m.text.remove(--m.caret, 1);
        } else if (!backspace && m.text.at(m.caret).unicode() != EOF_CHAR) {
            m.text.remove(m.caret, 1);
        }
        Key(backspace ? Qt::Key_Backspace : Qt::Key_Delete);
    }

    struct TArrow {
        Qt::Key key;
        const char* name;
    };
    static constexpr TArrow kArrows[] = {
        {Qt::Key_Left, "left"}, {Qt::Key_Right, "right"}, {Qt::Key_Up, "up"}, {Qt::Key_Down, "down"}};
    static const char* NameOf(Qt::Key k) {
        for (const TArrow& a : kArrows)
            if (a.key == k) return a.name;
        return "?";
    }
    static Qt::Key ArrowNamed(const std::string& name) {
        for (const TArrow& a : kArrows)
            if (name == a.name) return a.key;
        ADD_FAILURE() << "no such arrow key: " << name;
        return Qt::Key_Left;
    }

    // The steps without a random part: Return, Backspace, Delete and the line commands.
    void Do(uint32_t op) {
        if (op == 5) {
            log.push_back("return");
            m.Return();
            if (keys) return Key(Qt::Key_Return);
            // The Return key of the pane: the caret line is marked edited before the line end.
            Start_ReEdit(E());
            SetCurLineEdited(E(), 1);
            ReturnKey(E(), Qt::NoModifier);
        } else if (op == 6) {
            log.push_back("backspace");
            if (m.caret > 0) m.text.remove(--m.caret, 1);
            if (keys) return Key(Qt::Key_Backspace);
            BackSpaceKey(E(), Qt::NoModifier);
        } else if (op == 7) {
            log.push_back("delete");
            if (m.text.at(m.caret).unicode() != EOF_CHAR) m.text.remove(m.caret, 1);
            if (keys) return Key(Qt::Key_Delete);
            DeleteKey(E(), Qt::NoModifier);
        } else if (op == 13) {
            // The caret's line comes again right after it (a last line without line end gets the
            // document's line end before its copy).
            log.push_back("duplicate line");
            const int64_t start = m.LineStart(m.caret);
            int64_t stop = m.LineStop(m.caret);
            if (m.text.at(stop).unicode() != EOF_CHAR) {
                ++stop;
                m.text.insert(stop, m.text.mid(start, stop - start));
            } else if (stop > start) {
                const char16_t code = d.c->C_UseLineEndCode ? d.c->C_UseLineEndCode : LEC_CRLF;
                m.text.insert(stop, QChar(code) + m.text.mid(start, stop - start));
            }
            DoubleLine(E());
            m.caret = d.c->C_CurCharIndex;
        } else if (op == 14) {
            log.push_back("delete line");
            const int64_t start = m.LineStart(m.caret);
            int64_t stop = m.LineStop(m.caret);
            if (m.text.at(stop).unicode() != EOF_CHAR) ++stop;
            m.text.remove(start, stop - start);
            m.caret = start;
            DeleteLine(E());
        }
    }

    // A bracketed group of two typed characters, once inside another group.
    void Group(bool nested) {
        log.push_back(nested ? "nested group" : "group");
        DoEdit_EditBegin(E());
        if (nested) DoEdit_EditBegin(E());
        for (char16_t k : {u'g', u'h'}) {
            m.Insert(QString(QChar(k)));
            KeyPress(E(), k);
        }
        if (nested) DoEdit_EditEnd(E());
        DoEdit_EditEnd(E());
    }

    // A selection made by hand: the caret goes to its start, then the selection is deleted.
    void SelectDelete(int64_t a, int64_t b) {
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

    // Replays one step as Trace() shows it ("move 21", "type 98", "paste xy", "select-delete 3..5",
    // ...), so that a failing seed can be cut down to the steps that matter.
    void Apply(const std::string& line) {
        const int64_t size = m.text.size();
        const auto number = [&](size_t at) { return std::stoll(line.substr(at)); };
        const auto starts = [&](const char* head) { return line.rfind(head, 0) == 0; };
        if (starts("move ")) {
            log.push_back(line);
            MoveTo(std::min<int64_t>(number(5), size - 1));
        } else if (starts("type ")) {
            log.push_back(line);
            char16_t k = char16_t(number(5));
            m.Insert(QString(QChar(k)));
            KeyPress(E(), k);
        } else if (starts("paste ")) {
            log.push_back(line);
            const QString text = QString::fromStdString(line.substr(6));
            m.Insert(text);
            PasteStrSerial(E(), text);
            m.caret = d.c->C_CurCharIndex;
        } else if (starts("key ")) {
            Arrow(ArrowNamed(line.substr(4)));
        } else if (starts("shift-select ")) {
            // "shift-select right 2, delete"
            const size_t space = line.find(' ', 13), comma = line.find(',');
            ShiftSelectDelete(ArrowNamed(line.substr(13, space - 13)), std::stoi(line.substr(space + 1)),
                              line.substr(comma + 2) == "backspace");
        } else if (starts("select-delete ")) {
            const int64_t a = std::min<int64_t>(number(14), size - 2);
            const int64_t b =
                std::min<int64_t>(std::max<int64_t>(a + 1, number(line.find("..") + 2)), size - 1);
            SelectDelete(a, b);
        } else {
            static const std::vector<std::pair<std::string, uint32_t>> plain = {
                {"return", 5}, {"backspace", 6}, {"delete", 7}, {"duplicate line", 13}, {"delete line", 14}};
            for (const auto& [name, op] : plain)
                if (line == name) return Do(op);
            if (line == "group" || line == "nested group") return Group(line == "nested group");
            ADD_FAILURE() << "no such step: " << line;
        }
    }

    // Notes the state after an edit (a new undo step, or the merged caret move).
    void Push(bool fresh) {
        const Snapshot now = State();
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

// How a run of random edits is set up: the work code of the swap files and the journal, and the
// block length (0 keeps the program's).
struct RandomRun {
    const char* name;
    TCharacterCodeType work;
    int32_t blockLength;
    uint32_t seeds;
    // Seeds left out of the run, each with the reason in a comment where the run is declared.
    std::vector<uint32_t> leftOut = {};
    // Duplicate line and delete line among the steps.
    bool lineCommands = false;
    bool keys = false;
    // Step kinds of the test file's own, drawn beside the built-in ones.
    std::vector<StepKind> steps = {};
    // More state to compare after every step (empty: text, row flags and caret only).
    std::function<std::string(EditDoc&)> observe = {};
    // Sets the document up before the first step (options, word wrap, ...).
    std::function<void(EditDoc&)> setup = {};
    // The first seed and the number of steps of each seed.
    uint32_t firstSeed = 1;
    int stepCount = 30;
};

// Runs the seed's random steps, or the script's steps when one is given (lines as Trace() shows
// them), checking each against the model; then undoes back to every noted state and redoes to the
// end.
inline void RunSteps(const RandomRun& v, uint32_t start, const std::vector<std::string>* script) {
    EditDoc d({QStringLiteral("  ab\ncd\n"), QStringLiteral("\tefg\nhij\n"), B("  klm")});
    d.c->C_WorkFileCharCode = v.work;
    if (v.blockLength > 0) d.ed->SetStrMassLengthPower(v.blockLength);
    d.c->C_CursorOption = TCursorOptions{coAutoIndent};
    // Record parts of a few steps each: undo and redo cross part boundaries all the time.
    plat::Tuned().UndoRecordPartLimit = 64;
    if (v.setup) v.setup(d);
    Runner r(d, start);
    r.lineCommands = v.lineCommands;
    r.keys = v.keys;
    r.steps = v.steps;
    r.observe = v.observe;
    struct Report {
        Runner& r;
        ~Report() {
            if (std::uncaught_exceptions() > 0) ADD_FAILURE() << r.Trace();
        }
    } report{r};
    r.m.text = d.Doc();
    r.m.caret = d.c->C_CurCharIndex;
    r.states.push_back(r.State());
    // A script's "undo to state N, then move X" lines say where the caret is moved away between undos.
    std::vector<std::string> steps;
    std::map<size_t, int64_t> aways;
    for (const std::string& line : script ? *script : std::vector<std::string>{})
        if (line.rfind("undo to state ", 0) == 0)
            aways[std::stoul(line.substr(14))] = std::stoll(line.substr(line.find("move ") + 5));
        else
            steps.push_back(line);
    bool lastMove = false;
    const int count = script ? int(steps.size()) : v.stepCount;
    for (int i = 0; i < count; ++i) {
        // A refused key records nothing, and a caret move right after another merges into it.
        const int32_t before = d.c->C_RedoCount;
        if (script)
            r.Apply(steps[size_t(i)]);
        else
            r.Step(lastMove);
        const bool fresh = d.c->C_RedoCount != before;
        lastMove = !r.log.empty() && r.log.back().rfind("move", 0) == 0;
        const Snapshot now = r.State();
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
        const Snapshot now = r.State();
        size_t k = at;
        while (k > 0 && !(r.states[k - 1] == now))
            --k;
        ASSERT_GT(k, 0u) << "undo from state " << at << " gave " << Show(now) << "; expected "
                         << Show(r.states[at - 1]) << " " << r.Trace();
        at = k - 1;
        if (at > 0 && (script ? aways.count(at) > 0 : r.Next(4) == 0)) {
            // The user moves the caret away: the next command only brings it back.
            const int64_t size = now.text.size();
            int64_t away =
                script ? std::min<int64_t>(aways[at], size - 1) : (now.caret + 1 + r.Next(5)) % size;
            // A move onto the caret is no move (a text of one line end and the end mark wraps round).
            if (away == now.caret) away = (away + 1) % size;
            if (away != now.caret) {
                r.log.push_back("undo to state " + std::to_string(at) + ", then move " +
                                std::to_string(away));
                r.MoveTo(away);
                Undo(d.ed.get());
                ASSERT_EQ(Show(r.State()), Show(now)) << "the caret comes back first " << r.Trace();
            }
        }
    }
    EXPECT_EQ(d.c->C_PreEditType, etNone) << r.Trace();
    if (!script) {
        EXPECT_GT(d.c->C_UndoEditInfoFileCount, 2) << "the journal crosses parts";
    }
    EXPECT_EQ(d.c->C_FileChangeCount, 0) << r.Trace();
    EXPECT_EQ(d.c->C_UndoCount, d.c->C_RedoCount) << r.Trace();
    while (at < n - 1) {
        Redo(d.ed.get());
        const Snapshot now = r.State();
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

// Each seed runs on its own, so that one failing seed leaves the others checked.
inline void RunRandomEdits(const RandomRun& v) {
    SCOPED_TRACE(v.name);
    for (uint32_t start = v.firstSeed; start < v.firstSeed + v.seeds; ++start)
        if (std::find(v.leftOut.begin(), v.leftOut.end(), start) == v.leftOut.end())
            RunSteps(v, start, nullptr);
}

// The steps of a script under the run's setup.
inline void RunScript(const RandomRun& v, const std::vector<std::string>& script) {
    SCOPED_TRACE(v.name);
    RunSteps(v, v.firstSeed, &script);
}

} // namespace undorun
