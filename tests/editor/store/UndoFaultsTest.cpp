// Undo and redo of typed keys around caret moves and line joins, through the shown pane with real
// key and mouse events: every command gives back exactly the text it took.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <functional>

#include "UndoRandomRun.h"
#include "editor/view/Editors_Accent.h"

namespace {

using namespace undorun;

void Press(EditDoc& d, Qt::Key k, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Click, d.ed.get(), k, text, mods);
}

void Type(EditDoc& d, const QString& s) {
    for (QChar ch : s)
        if (ch.unicode() < 0x7F)
            QTest::keyClick(d.ed.get(), char(ch.unicode()));
        else
            Press(d, Qt::Key_unknown, QString(ch));
}

// The long highlight range "/* */" on or off: typing and joins then write the caret line back early.
void SetRange(EditDoc& d, bool on) {
    d.c->C_UseAccent_Add = on;
    SetAccentRange(*d.c, QStringLiteral("/* */"), 0);
    d.c->C_UseAccentRange = on;
}

// A click on the first column of a row.
void ClickRow(EditDoc& d, int64_t row) {
    TCustomEditor* e = d.ed.get();
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->FMarginXA + 1, int32_t(GetPosY(e, row)) + 2));
}

// Undoes back to the clean text, each command giving one of the noted texts in turn (a command that
// only brings the caret back leaves the text as it is); then redoes to the end the same way.
void UndoAndRedoThrough(EditDoc& d, const std::vector<QString>& texts) {
    size_t at = texts.size() - 1;
    for (int i = 0; i < 20 && at > 0; ++i) {
        Undo(d.ed.get());
        const QString now = d.Doc();
        if (now == texts[at]) continue;
        ASSERT_EQ(now, texts[at - 1]) << "undo from text " << at;
        --at;
    }
    ASSERT_EQ(at, 0u);
    for (int i = 0; i < 20 && at < texts.size() - 1; ++i) {
        Redo(d.ed.get());
        const QString now = d.Doc();
        if (now == texts[at]) continue;
        ASSERT_EQ(now, texts[at + 1]) << "redo from text " << at;
        ++at;
    }
    ASSERT_EQ(at, texts.size() - 1);
}

// Typed text, two Backspaces and a caret move to another line (by key or by a click): the undone
// Backspaces put the characters back where they were deleted, not at the caret.
TEST(UndoFaults, BackspacesAfterTheCaretLeftTheLineComeBackInPlace) {
    struct Row {
        const char* name;
        std::function<void(EditDoc&)> away;
    };
    const std::vector<Row> rows = {
        {"Down", [](EditDoc& d) { Press(d, Qt::Key_Down); }},
        {"Up", [](EditDoc& d) { Press(d, Qt::Key_Up); }},
        {"a click on the first row", [](EditDoc& d) { ClickRow(d, 0); }},
        {"a click on the last row", [](EditDoc& d) { ClickRow(d, 2); }},
        {"Down, then Right",
         [](EditDoc& d) {
             Press(d, Qt::Key_Down);
             Press(d, Qt::Key_Right);
         }},
    };
    for (const Row& row : rows)
        for (bool range : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (range ? ", highlight range on" : ""));
            EditDoc d({B("xy~pq~uv")});
            SetRange(d, range);
            SetCurCharIndex(d.ed.get(), 5, 0);
            std::vector<QString> texts = {d.Doc()};
            for (QChar ch : QStringLiteral("abc")) {
                Type(d, QString(ch));
                texts.push_back(d.Doc());
            }
            for (int i = 0; i < 2; ++i) {
                Press(d, Qt::Key_Backspace);
                texts.push_back(d.Doc());
            }
            ASSERT_EQ(texts.back(), B("xy~pqa~uv"));
            row.away(d);
            UndoAndRedoThrough(d, texts);
        }
}

// Keys as a short script: "type X", "backspace", "delete", "return", "home", "down", "up", "left",
// "right"; the text noted after every key that changed it.
std::vector<QString> PressScript(EditDoc& d, const std::vector<std::string>& script) {
    static const std::vector<std::pair<std::string, Qt::Key>> named = {
        {"backspace", Qt::Key_Backspace}, {"delete", Qt::Key_Delete}, {"return", Qt::Key_Return},
        {"home", Qt::Key_Home},           {"down", Qt::Key_Down},     {"up", Qt::Key_Up},
        {"left", Qt::Key_Left},           {"right", Qt::Key_Right}};
    std::vector<QString> texts = {d.Doc()};
    for (const std::string& line : script) {
        if (line.rfind("type ", 0) == 0) {
            for (QChar ch : QString::fromStdString(line.substr(5))) {
                Type(d, QString(ch));
                texts.push_back(d.Doc());
            }
            continue;
        }
        const auto k =
            std::find_if(named.begin(), named.end(), [&](const auto& n) { return n.first == line; });
        if (k == named.end()) {
            ADD_FAILURE() << "no such key: " << line;
            continue;
        }
        Press(d, k->second);
        if (d.Doc() != texts.back()) texts.push_back(d.Doc());
    }
    return texts;
}

// A typed "/" or "/*" next to line joins made by Backspace and Delete: undo and redo put each key
// back where it was typed.
TEST(UndoFaults, TypedSlashesAroundLineJoinsComeBackInPlace) {
    struct Row {
        const char* name;
        int64_t caret;
        std::vector<std::string> script;
    };
    const std::vector<Row> rows = {
        {"a slash after a Backspace join", 3, {"backspace", "type /"}},
        {"a comment opener after a Backspace join", 3, {"backspace", "type /*"}},
        {"a comment opener before a Delete join", 2, {"type /*", "delete"}},
        {"a slash typed one key at a time after a join", 3, {"backspace", "type /", "type *", "type /"}},
        {"a slash on the next line, then a Backspace join", 4, {"type /", "home", "backspace", "type /"}},
        {"a slash, Return and Backspace", 6, {"type /", "return", "backspace", "type /*"}},
        {"a slash at the document's start", 0, {"type /", "down", "home", "backspace", "type /"}},
        {"a slash, a move away and back", 3, {"backspace", "type /", "down", "up", "type *"}},
    };
    for (const Row& row : rows)
        for (bool range : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (range ? ", highlight range on" : ""));
            EditDoc d({B("xy~pq~uv")});
            SetRange(d, range);
            SetCurCharIndex(d.ed.get(), row.caret, 0);
            UndoAndRedoThrough(d, PressScript(d, row.script));
        }
}

// A deleted text holding NUL characters comes back whole on undo and goes again on redo, in every
// work code of the swap files and the journal.
TEST(UndoFaults, DeletedTextWithNulComesBackWhole) {
    struct Row {
        const char* name;
        TCharacterCodeType work;
        int64_t from, to;
    };
    const std::vector<Row> rows = {
        {"UTF-16, a NUL inside", ccUTF16LE_BOM, 1, 6},
        {"UTF-8, a NUL inside", ccUTF8, 1, 6},
        {"Shift_JIS, a NUL inside", ccShift_JIS, 1, 6},
        {"UTF-16, NUL first and across a line end", ccUTF16LE_BOM, 2, 9},
        {"UTF-8, NUL first and across a line end", ccUTF8, 2, 9},
        {"Shift_JIS, NUL first and across a line end", ccShift_JIS, 2, 9},
        {"Shift_JIS, two NULs and wide characters", ccShift_JIS, 0, 11},
    };
    // "a" NUL "b" NUL "c" CR LF NUL "\u3042" CR LF NUL "z"
    QString text = QStringLiteral("a");
    text += QChar(0);
    text += QStringLiteral("bc");
    text += QChar(0);
    text += QChar(LEC_CRLF);
    text += QChar(0);
    text += QChar(0x3042);
    text += QChar(LEC_CRLF);
    text += QChar(0);
    text += QStringLiteral("z");
    text += QChar(EOF_CHAR);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditDoc d({text});
        d.c->C_WorkFileCharCode = row.work;
        const Snapshot clean = Take(d);
        SetCurCharIndex(d.ed.get(), row.from, 0);
        SetSelectRange(d.ed.get(), row.from, row.to, 0, 0, stSerial, true, false);
        d.c->C_ManualSelected = true;
        SelDelete(d.ed.get(), false);
        const Snapshot deleted = Take(d);
        ASSERT_EQ(deleted.text, QString(text).remove(row.from, row.to - row.from));
        Undo(d.ed.get());
        EXPECT_EQ(Take(d).text, clean.text);
        // The first redo may bring only the selection back.
        for (int i = 0; i < 3 && Take(d).text == clean.text; ++i)
            Redo(d.ed.get());
        EXPECT_EQ(Take(d).text, deleted.text);
        Undo(d.ed.get());
        EXPECT_EQ(Take(d).text, clean.text);
    }
}

// Random keys on the pane with the highlight range on, slashes and stars among the typed
// characters: every state comes back on undo and again on redo.
TEST(UndoFaults, RandomKeysWithSlashesAndTheHighlightRangeOn) {
    const auto typeKey = [](char16_t k) {
        return StepKind{"type", [k](Runner& r) {
                            r.log.push_back("type " + std::to_string(int(k)));
                            r.m.Insert(QString(QChar(k)));
                            QTest::keyClick(r.E(), char(k));
                        }};
    };
    RandomRun v{"slashes, highlight range on", ccUTF16LE_BOM, 0, 30};
    v.keys = true;
    v.steps = {typeKey(u'/'), typeKey(u'/'), typeKey(u'*')};
    v.setup = [](EditDoc& d) { SetRange(d, true); };
    RunRandomEdits(v);
}

} // namespace
