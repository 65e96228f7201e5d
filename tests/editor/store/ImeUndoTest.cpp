// Input-method commits on a shown pane, taken back and applied again by undo and redo: the text,
// the row flags and the caret come back exactly, in insert and overwrite mode, inside a line and at
// its end, with surrogate pairs, under word wrap, in every work code, mixed with typed keys and in
// every pane of a divided control; the document's changed state follows the text.
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QTest>

#include "../editing/ControlTestUtil.h"
#include "ScriptedResponder.h"
#include "UndoRandomRun.h"
#include "Editors_Record.h"

namespace {

using namespace undorun;

// The document's text from its blocks, the caret's line written back first.
QString Blocks(TCustomEditor* e) {
    e->SetCurLineToStrMass();
    QString all;
    for (int32_t i = 0; i < e->FCommon->C_Lines->Count(); ++i)
        all += e->FCommon->C_Lines->Get(i)->MassStr;
    return all;
}

// Stored wrap at three cells, so that commits make and remove rows.
void WrapAtSixCells(EditDoc& d) {
    TCommonData& c = *d.c;
    c.C_QuickWordWrap = false;
    c.C_ShowOption.Exclude(soWordWrap_WindowWidth);
    c.C_WordWrapLength_Fix = 3;
    d.ed->DoWordWrap(true);
    ASSERT_TRUE(c.C_WordWrap);
}

// A composition shown by the input method, then its commit, as the input method sends them.
void Commit(QWidget* pane, const QString& Text) {
    QInputMethodEvent compose(QStringLiteral("にほんご"), {});
    QCoreApplication::sendEvent(pane, &compose);
    QInputMethodEvent commit;
    commit.setCommitString(Text);
    QCoreApplication::sendEvent(pane, &commit);
}

QString Pair(char32_t u) {
    return QString::fromUcs4(&u, 1);
}

struct ImeCase {
    const char* name;
    QString text;
    int64_t caret;
    bool overwrite;
    QString commit;
    int32_t wrap;
    QString expect;
    bool outsideShiftJIS = false;
};

// One commit, then undo, redo and undo again, each one command; in each work code.
TEST(ImeUndo, ACommitComesOffAndBackExactly) {
    const QString ki = Pair(0x20BB7), hokke = Pair(0x29E3D);
    const std::vector<ImeCase> cases = {
        {"insert inside a line", B("abcd~ef"), 2, false, QStringLiteral("日本語"), 0, B("ab日本語cd~ef")},
        {"insert at a line end", B("abcd~ef"), 4, false, QStringLiteral("日本語"), 0, B("abcd日本語~ef")},
        {"insert at the document end", B("ab~ef"), 5, false, QStringLiteral("日本"), 0, B("ab~ef日本")},
        {"overwrite inside a line", B("abcd~ef"), 1, true, QStringLiteral("日本"), 0, B("a日本d~ef")},
        {"overwrite across the line end", B("abcd~ef"), 2, true, QStringLiteral("日本語"), 0, B("ab日本語~ef")},
        {"overwrite at a line end", B("abcd~ef"), 4, true, QStringLiteral("日本語"), 0, B("abcd日本語~ef")},
        {"insert a surrogate pair", B("abcd~"), 2, false, ki + QStringLiteral("x"), 0,
         QStringLiteral("ab") + ki + B("xcd~"), true},
        {"overwrite a pair with a pair", QStringLiteral("a") + ki + B("b~"), 1, true, hokke, 0,
         QStringLiteral("a") + hokke + B("b~"), true},
        {"overwrite letters with a pair", B("abcd~"), 1, true, ki, 0, QStringLiteral("a") + ki + B("d~"), true},
        {"insert in a wrapped row", B("abcdefghijklmn~xy"), 8, false, QStringLiteral("日本語"), 6,
         B("abcdefgh日本語ijklmn~xy")},
        {"overwrite in a wrapped row across its end", B("abcdefghijklmn~xy"), 5, true, QStringLiteral("日本語"), 6,
         B("abcde日本語ijklmn~xy")},
        // The replaced text is too long for the step's info and goes to the journal's data file.
        {"overwrite a long text", QString(70000, u'a') + B("~x"), 0, true, QString(70000, u'b'), 0,
         QString(70000, u'b') + B("~x")},
        {"insert at the end of a wrapped line", B("abcdefghijklmn~xy"), 14, false, QStringLiteral("漢字"), 6,
         B("abcdefghijklmn漢字~xy")},
    };
    const std::pair<TCharacterCodeType, const char*> codes[] = {
        {ccUTF16LE_BOM, "UTF-16"}, {ccShift_JIS, "Shift_JIS"}, {ccUTF8, "UTF-8"}};
    for (const ImeCase& k : cases)
        for (const auto& [code, codeName] : codes) {
            if (k.outsideShiftJIS && code == ccShift_JIS) continue;
            SCOPED_TRACE(std::string(k.name) + ", " + codeName + " work code");
            EditDoc d({k.text}, k.wrap);
            d.c->C_WorkFileCharCode = code;
            d.ed->setFocus();
            SetCurCharIndex(d.ed.get(), k.caret, 0);
            const Snapshot before = Take(d);
            d.c->C_InsertKey = !k.overwrite;
            Commit(d.ed.get(), k.commit);
            ASSERT_EQ(d.Doc(), k.expect);
            EXPECT_EQ(d.c->C_CurCharIndex, k.caret + k.commit.size());
            EXPECT_EQ(d.c->C_FileChangeCount, 1);
            d.CheckTotals();
            const Snapshot after = Take(d);
            Undo(d.ed.get());
            EXPECT_EQ(Show(Take(d)), Show(before));
            EXPECT_EQ(d.c->C_FileChangeCount, 0);
            Redo(d.ed.get());
            EXPECT_EQ(Show(Take(d)), Show(after));
            EXPECT_EQ(d.c->C_FileChangeCount, 1);
            EXPECT_EQ(d.c->C_UndoSaveInfoFilePos, 0) << "the redo stack is empty again";
            Undo(d.ed.get());
            EXPECT_EQ(Show(Take(d)), Show(before));
            EXPECT_EQ(d.c->C_InsertKey, !k.overwrite);
            d.CheckTotals();
        }
}

// Typed keys around a commit and several commits in a row go back one command each, newest first,
// and come forward again in order.
TEST(ImeUndo, CommitsAndTypedKeysGoBackInTheOrderTheyCame) {
    for (const bool overwrite : {false, true})
        for (const TCharacterCodeType code : {ccUTF16LE_BOM, ccShift_JIS}) {
            SCOPED_TRACE(std::string(overwrite ? "overwrite" : "insert") +
                         (code == ccShift_JIS ? ", Shift_JIS" : ", UTF-16"));
            EditDoc d({B("~zz")});
            d.c->C_WorkFileCharCode = code;
            d.c->C_InsertKey = !overwrite;
            d.ed->setFocus();
            std::vector<QString> texts = {d.Doc()};
            const auto type = [&](const char* s) {
                for (const char ch : std::string(s)) {
                    QTest::sendKeyEvent(QTest::Click, d.ed.get(), Qt::Key_unknown, QString(QChar(ch)),
                                        Qt::NoModifier);
                    texts.push_back(d.Doc());
                }
            };
            type("ab");
            for (const QString& s : {QStringLiteral("今日は"), QStringLiteral("良い"), QStringLiteral("天気。")}) {
                Commit(d.ed.get(), s);
                texts.push_back(d.Doc());
            }
            type("cd");
            ASSERT_EQ(texts.back(), B("ab今日は良い天気。cd~zz"));
            const int64_t end = d.c->C_CurCharIndex;
            for (size_t i = texts.size() - 1; i > 0; --i) {
                Undo(d.ed.get());
                ASSERT_EQ(d.Doc(), texts[i - 1]) << "undo " << texts.size() - i;
            }
            EXPECT_EQ(d.c->C_FileChangeCount, 0);
            for (size_t i = 1; i < texts.size(); ++i) {
                Redo(d.ed.get());
                ASSERT_EQ(d.Doc(), texts[i]) << "redo " << i;
            }
            EXPECT_EQ(d.c->C_CurCharIndex, end);
            EXPECT_EQ(d.c->C_UndoCount, 0);
        }
}

// Caret moves between commits and keys, some of which leave the caret where it is (Ctrl+End at the
// end, Ctrl+Home at the start, Left and back Right): undo goes back through the texts newest first,
// no command spent on a move that showed nothing, and redo comes forward through the same texts in
// the opposite order.
TEST(ImeUndo, MovesThatMoveNothingCostNoCommandEitherWay) {
    struct Act {
        enum { Commit, Key, Type } kind;
        QString text;
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
    };
    const auto commit = [](const char* s) { return Act{Act::Commit, QString::fromUtf8(s)}; };
    const auto type = [](const char* s) { return Act{Act::Type, QString::fromUtf8(s)}; };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return Act{Act::Key, {}, k, m};
    };
    const struct {
        const char* name;
        std::vector<Act> acts;
        std::vector<const char*> undone; // the text after each undo command, back to the start
    } cases[] = {
        {"Ctrl+End at the end between commits",
         {commit("山"), key(Qt::Key_End, Qt::ControlModifier), commit("皮")},
         {"山", ""}},
        {"Ctrl+End twice, then typing",
         {commit("山"), key(Qt::Key_End, Qt::ControlModifier), key(Qt::Key_End, Qt::ControlModifier),
          type("x")},
         {"山", ""}},
        {"Ctrl+End at the end, last",
         {commit("山"), commit("皮"), key(Qt::Key_End, Qt::ControlModifier)},
         {"山", ""}},
        {"Ctrl+Home at the start before anything",
         {key(Qt::Key_Home, Qt::ControlModifier), commit("山"), commit("皮")},
         {"山", ""}},
        {"Left and back Right",
         {commit("山"), key(Qt::Key_Left), key(Qt::Key_Right), commit("皮")},
         {"山", ""}},
        {"a move that moves: the caret comes back on its own command",
         {commit("山"), key(Qt::Key_Home), commit("皮"), key(Qt::Key_End, Qt::ControlModifier)},
         {"皮山", "山", "山", ""}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EditDoc d({B("")});
        d.ed->setFocus();
        QCoreApplication::processEvents();
        for (const Act& a : k.acts) {
            if (a.kind == Act::Commit)
                Commit(d.ed.get(), a.text);
            else if (a.kind == Act::Type)
                QTest::keyClicks(d.ed.get(), a.text);
            else
                QTest::keyClick(d.ed.get(), a.key, a.mods);
        }
        const QString last = d.Doc();
        std::vector<QString> undone;
        while (d.c->C_UndoCount < d.c->C_RedoCount && undone.size() < 20) {
            Undo(d.ed.get());
            undone.push_back(d.Doc());
        }
        std::vector<QString> expected;
        for (const char* t : k.undone)
            expected.push_back(B(t));
        EXPECT_EQ(undone, expected);
        std::vector<QString> redone;
        while (d.c->C_UndoCount > 0 && redone.size() < 20) {
            Redo(d.ed.get());
            redone.push_back(d.Doc());
        }
        // Redo mirrors undo: the texts undo passed through, newest last, then the text typed last.
        std::vector<QString> mirror(undone.rbegin() + 1, undone.rend());
        mirror.push_back(last);
        EXPECT_EQ(redone, mirror);
    }
}

// The changed state follows the text: back to the step of the last save is unchanged, any other
// step is changed, and the pane is told of each change of state.
TEST(ImeUndo, TheChangedStateFollowsTheText) {
    EditDoc d({B("ab~")});
    std::vector<bool> told;
    d.ed->OnFileChanged = [&](TCustomEditor*, bool Changed) { told.push_back(Changed); };
    d.ed->setFocus();
    SetCurCharIndex(d.ed.get(), 2, 0);
    Commit(d.ed.get(), QStringLiteral("日本"));
    Commit(d.ed.get(), QStringLiteral("語"));
    // As a save does: the text now is the file's.
    d.c->C_FileChangeCount = 0;
    told.clear();
    Undo(d.ed.get());
    EXPECT_EQ(d.Doc(), B("ab日本~"));
    EXPECT_EQ(d.c->C_FileChangeCount, -1);
    Undo(d.ed.get());
    EXPECT_EQ(d.c->C_FileChangeCount, -2);
    Redo(d.ed.get());
    Redo(d.ed.get());
    EXPECT_EQ(d.Doc(), B("ab日本語~"));
    EXPECT_EQ(d.c->C_FileChangeCount, 0);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// A step that undo and redo pass over (an overwriting box paste, which no command records) changes
// no text, so it never makes the document clean or changed.
TEST(ImeUndo, AStepUndoCannotApplyNeverCountsAsUndone) {
    EditDoc d({B("ab~")});
    const TUndoFileInfo2 r{0, 0, 0, 0};
    DoEdit_PasteBox(d.ed.get(), false, false, u' ', r, r, r, 1, 0, 0, 0, 0);
    ASSERT_EQ(d.c->C_FileChangeCount, 1);
    Undo(d.ed.get());
    EXPECT_EQ(d.c->C_UndoCount, 1);
    EXPECT_EQ(d.c->C_FileChangeCount, 1) << "the text did not change back";
    Redo(d.ed.get());
    EXPECT_EQ(d.c->C_UndoCount, 0);
    EXPECT_EQ(d.c->C_FileChangeCount, 1);
    EXPECT_EQ(d.Doc(), B("ab~"));
}

// The same commit typed into the upper and into the lower pane of a divided control goes back
// and forth through that pane, the other pane showing the same text.
TEST(ImeUndo, EveryPaneOfADividedControl) {
    for (const int32_t pane : {1, 2}) {
        SCOPED_TRACE("pane " + std::to_string(pane));
        ShownControl s(QStringLiteral("first") + QChar(LEC_CRLF) + QStringLiteral("second"), wdHDouble);
        TCommonData& c = *s.d.c;
        const QString work = testsupport::PathInHome(QStringLiteral("work/pane%1").arg(pane));
        QDir().mkpath(work);
        c.C_MainUseWorkDir = work + u'/';
        c.C_WorkFileCharCode = ccUTF16LE_BOM;
        SetOtherWorkFiles(s.d.ed.get());
        c.C_EditOption = TEditOptions{eoCanUndo};
        c.C_InsertKey = true;
        c.C_LineLength = 2097152;
        c.C_UseMassNumes->SetBoolsLength(0);
        c.C_LastMassFileNameNum = -1;
        c.C_FileNumInWorkStrDir = 10000;
        TUnitEditor* p = s.Pane(pane);
        p->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(s.d.ed->CurrentEditor(), p);
        SetCurCharIndex(p, 8, 0);
        Commit(p, QStringLiteral("日本語"));
        p->SetCurLineToStrMass();
        const QString typed = QStringLiteral("first") + QChar(LEC_CRLF) + QStringLiteral("se日本語cond") + QChar(EOF_CHAR);
        EXPECT_EQ(Blocks(p), typed);
        Undo(p);
        EXPECT_EQ(Blocks(p), QStringLiteral("first") + QChar(LEC_CRLF) + QStringLiteral("second") + QChar(EOF_CHAR));
        EXPECT_EQ(c.C_CurCharIndex, 8);
        Redo(p);
        EXPECT_EQ(Blocks(p), typed);
        EXPECT_EQ(c.C_CurCharIndex, 11);
    }
}

// Commits drawn among the random edits: undo goes back to every noted state and redo to the end,
// also over small blocks and with the journal crossing parts.
TEST(ImeUndo, RandomEditsWithCommits) {
    plat::ScopedTuning tuning;
    const StepKind commit{"commit", [](Runner& r) {
                              static const char* texts[] = {"日本語", "x", "漢字かな"};
                              const QString s = QString::fromUtf8(texts[r.Next(3)]);
                              const bool overwrite = r.Next(3) == 0;
                              r.log.push_back(std::string(overwrite ? "commit over " : "commit ") +
                                              s.toStdString());
                              r.d.c->C_InsertKey = !overwrite;
                              Commit(r.E(), s);
                              r.d.c->C_InsertKey = true;
                              // Overwriting follows the buffer's rule (never a line end).
                              r.m.text = r.d.Doc();
                              r.m.caret = r.d.c->C_CurCharIndex;
                          }};
    RunRandomEdits({"commits", ccUTF16LE_BOM, 0, 12, {}, false, false, {commit, commit}});
    RunRandomEdits({"commits, Shift_JIS, blocks of 8 characters", ccShift_JIS, 8, 8, {}, false, false, {commit}});
    RunRandomEdits({"commits under word wrap", ccUTF8, 0, 8, {}, false, false, {commit},
                    {}, WrapAtSixCells});
}

} // namespace
