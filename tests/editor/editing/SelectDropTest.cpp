// Dragging a selection with real mouse events on shown panes, picking it up with Alt+Return, and
// moving or copying it into another pane's document: the text, the selection, the refusals, the
// journal's drop data and undo and redo of the drop.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTest>

#include "EditTestUtil.h"
#include "Editors_Redo.h"
#include "Editors_SelectDrop.h"
#include "Editors_Undo.h"
#include "ScriptedResponder.h"
#include "editor/view/Editors_Select.h"
#include "platform/Beep.h"
#include "platform/FileWriter.h"
#include "platform/Tuning.h"

namespace {

// Counts the beeps while it lives.
struct Beeps {
    int count = 0;
    Beeps() {
        plat::SetBeepHook([this](uint32_t) { ++count; });
    }
    ~Beeps() { plat::SetBeepHook({}); }
};

// The pixel of column Col (half-width cells) on display line Line.
QPoint At(EditDoc& d, int64_t line, int32_t col) {
    TCustomEditor* e = d.ed.get();
    return QPoint(e->FMarginXA + col * d.c->C_SpaceCharWidth + 1, int32_t(GetPosY(e, line)) + 2);
}

void Move(TCustomEditor* e, QPoint p, Qt::KeyboardModifiers mods) {
    QMouseEvent ev(QEvent::MouseMove, p, e->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, mods);
    QCoreApplication::sendEvent(e, &ev);
}

// Presses at From, moves to To (unless they are equal) and releases there with ReleaseMods.
void Drag(EditDoc& d, QPoint from, QPoint to, Qt::KeyboardModifiers releaseMods = Qt::NoModifier) {
    TCustomEditor* e = d.ed.get();
    QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, from);
    if (to != from) {
        Move(e, QPoint((from.x() + to.x()) / 2, to.y()), Qt::NoModifier);
        Move(e, to, releaseMods);
    }
    QTest::mouseRelease(e, Qt::LeftButton, releaseMods, to);
}

// The document's text with "~" for the CR LF code and without the end mark.
QString Shown(EditDoc& d) {
    QString t = d.Doc();
    t.chop(1);
    t.replace(QChar(LEC_CRLF), u'~');
    return t;
}

// Whether a box told Text.
bool Told(const ScriptedResponder& answers, const QString& text) {
    for (const auto& r : answers.Shown)
        if (r.Text.contains(text)) return true;
    return false;
}

struct DropDoc : EditDoc {
    explicit DropDoc(const char* text) : EditDoc({B(text)}) { c->C_EditOption.Include(eoCanSelect); }
    void Select(int64_t a, int64_t b) { SetSelectRange(ed.get(), a, b, 0, 0, stSerial, true, false); }
    std::pair<int64_t, int64_t> Selection() const {
        return {std::min(c->C_SelStartCharIndex, c->C_SelStopCharIndex),
                std::max(c->C_SelStartCharIndex, c->C_SelStopCharIndex)};
    }
    int64_t DropDataSize() { return QFileInfo(GetUndoFileName(ed.get(), udSelectDrop, 0)).size(); }
};

TEST(SelectDrop, MouseDragsMoveAndCopyTheSelection) {
    struct Row {
        const char* name;
        int64_t a, b;        // the selection
        int64_t pline, pcol; // the press, inside it
        int64_t line;        // where the button goes up
        int32_t col;
        Qt::KeyboardModifiers release;
        const char* text;   // afterwards
        int64_t selA, selB; // the dropped text, selected
    };
    const Row rows[] = {
        {"move after the selection ends where the pointer was", 1, 3, 0, 2, 0, 5, Qt::NoModifier,
         "adebcf~ghij", 3, 5},
        {"move before it", 3, 5, 0, 4, 0, 1, Qt::NoModifier, "adebcf~ghij", 1, 3},
        {"move to the next line", 1, 3, 0, 2, 1, 2, Qt::NoModifier, "adef~ghbcij", 7, 9},
        {"a move over a line end", 4, 8, 0, 5, 0, 1, Qt::NoModifier, "aef~gbcdhij", 1, 5},
        {"Ctrl at the release copies", 1, 3, 0, 2, 0, 5, Qt::ControlModifier, "abcdebcf~ghij", 5, 7},
        {"Ctrl copy before it", 3, 5, 0, 4, 1, 0, Qt::ControlModifier, "abcdef~deghij", 7, 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScriptedResponder answers;
        DropDoc d("abcdef~ghij");
        d.Select(r.a, r.b);
        Drag(d, At(d, r.pline, int32_t(r.pcol)), At(d, r.line, r.col), r.release);
        EXPECT_EQ(Shown(d), QString::fromUtf8(r.text));
        EXPECT_EQ(d.c->C_SelectType, stSerial);
        EXPECT_EQ(d.Selection(), std::make_pair(r.selA, r.selB));
        EXPECT_FALSE(d.c->C_SelectDropping);
        EXPECT_FALSE(d.c->C_CanMoveCursorSelected);
        EXPECT_FALSE(d.c->C_DragDropStarted);
        d.CheckTotals();
        // One undo takes the whole drop back, one redo brings it again.
        Undo(d.ed.get());
        EXPECT_EQ(Shown(d), QStringLiteral("abcdef~ghij"));
        Redo(d.ed.get());
        EXPECT_EQ(Shown(d), QString::fromUtf8(r.text));
        d.CheckTotals();
        EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
    }
}

TEST(SelectDrop, DropsOntoTheSelectionAreRefused) {
    // On its first character, inside it, exactly on its start and on its end.
    for (const int32_t col : {1, 2, 3, 4}) {
        SCOPED_TRACE(col);
        ScriptedResponder answers;
        Beeps beeps;
        DropDoc d("abcdef~ghij");
        d.Select(1, 4);
        // Pressed inside, dragged off the selection and back.
        TCustomEditor* e = d.ed.get();
        QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, At(d, 0, 2));
        Move(e, At(d, 1, 3), Qt::NoModifier);
        Move(e, At(d, 0, col), Qt::NoModifier);
        QTest::mouseRelease(e, Qt::LeftButton, Qt::NoModifier, At(d, 0, col));
        EXPECT_EQ(Shown(d), QStringLiteral("abcdef~ghij"));
        EXPECT_EQ(beeps.count, 1);
        EXPECT_EQ(d.c->C_SelectType, stSerial);
        EXPECT_EQ(d.Selection(), std::make_pair(int64_t(1), int64_t(4)));
        EXPECT_EQ(d.DropDataSize(), 0) << "nothing saved for a refused drop";
    }
}

TEST(SelectDrop, PressAndReleaseWithoutMovingCancelsTheSelection) {
    ScriptedResponder answers;
    DropDoc d("abcdef~ghij");
    d.Select(1, 4);
    Drag(d, At(d, 0, 2), At(d, 0, 2));
    EXPECT_EQ(d.c->C_SelectType, stNone);
    EXPECT_EQ(d.c->C_CurCharIndex, 2);
    EXPECT_EQ(Shown(d), QStringLiteral("abcdef~ghij"));
}

TEST(SelectDrop, OtherModifiersAndReadOnlyChangeNothing) {
    ScriptedResponder answers;
    {
        DropDoc d("abcdef~ghij");
        d.Select(1, 3);
        Drag(d, At(d, 0, 2), At(d, 0, 5), Qt::ShiftModifier);
        EXPECT_EQ(Shown(d), QStringLiteral("abcdef~ghij"));
    }
    {
        Beeps beeps;
        DropDoc d("abcdef~ghij");
        d.c->C_IsReadOnly = true;
        d.Select(1, 3);
        Drag(d, At(d, 0, 2), At(d, 0, 5));
        EXPECT_EQ(Shown(d), QStringLiteral("abcdef~ghij"));
        EXPECT_EQ(beeps.count, 1);
    }
}

TEST(SelectDrop, ABoxIsMovedAsABoxAndLeavesNoSelection) {
    ScriptedResponder answers;
    DropDoc d("abc~def~ghi");
    SetSelectRange(d.ed.get(), 0, 5, 0, 0, stBox, true, false);
    ASSERT_EQ(d.c->C_SelectType, stBox);
    Drag(d, At(d, 0, 0), At(d, 0, 3));
    EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
    EXPECT_EQ(Shown(d), QStringLiteral("bca~efd~ghi"));
    EXPECT_EQ(d.c->C_SelectType, stNone);
    d.CheckTotals();
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d), QStringLiteral("abc~def~ghi"));
    Redo(d.ed.get());
    EXPECT_EQ(Shown(d), QStringLiteral("bca~efd~ghi"));
}

TEST(SelectDrop, BoxSelectionUnderStoredWordWrapIsRefused) {
    ScriptedResponder answers;
    Beeps beeps;
    DropDoc d("abcdef~ghij");
    SetSelectRange(d.ed.get(), 1, 9, 0, 0, stBox, true, false);
    d.c->C_WordWrap = true;
    SelectDrop(d.ed.get(), 0, 0, 0);
    d.c->C_WordWrap = false;
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(Shown(d), QStringLiteral("abcdef~ghij"));
}

TEST(SelectDrop, TheJustDroppedTextIsNotSavedAgain) {
    ScriptedResponder answers;
    DropDoc d("abcdef~ghij");
    d.Select(1, 3);
    Drag(d, At(d, 0, 2), At(d, 0, 5));
    ASSERT_EQ(Shown(d), QStringLiteral("adebcf~ghij"));
    const int64_t saved = d.DropDataSize();
    EXPECT_GT(saved, 0);
    // Dragged once more, from its new place to the next line.
    Drag(d, At(d, 0, 4), At(d, 1, 1));
    EXPECT_EQ(Shown(d), QStringLiteral("adef~gbchij"));
    EXPECT_EQ(d.DropDataSize(), saved);
    // A selection changed since the drop saves its own text.
    d.Select(0, 2);
    Drag(d, At(d, 0, 1), At(d, 1, 4));
    EXPECT_EQ(Shown(d), QStringLiteral("ef~gbchadij"));
    EXPECT_GT(d.DropDataSize(), saved);
    // Every drop goes back one by one.
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d), QStringLiteral("adef~gbchij"));
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d), QStringLiteral("adebcf~ghij"));
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d), QStringLiteral("abcdef~ghij"));
    Redo(d.ed.get());
    Redo(d.ed.get());
    Redo(d.ed.get());
    EXPECT_EQ(Shown(d), QStringLiteral("ef~gbchadij"));
}

TEST(SelectDrop, AltReleasePicksUpAndAltReturnDrops) {
    ScriptedResponder answers;
    Beeps beeps;
    DropDoc d("abcdef~ghij");
    TCustomEditor* e = d.ed.get();
    d.Select(1, 3);
    QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, At(d, 0, 2));
    QTest::mouseRelease(e, Qt::LeftButton, Qt::AltModifier, At(d, 0, 2));
    EXPECT_TRUE(d.c->C_CanSelectDrop);
    EXPECT_EQ(beeps.count, 1);
    // The caret moves freely; the selection stays.
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(d.c->C_SelectType, stSerial);
    EXPECT_EQ(d.Selection(), std::make_pair(int64_t(1), int64_t(3)));
    QTest::keyClick(e, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(Shown(d), QStringLiteral("adef~ghbcij"));
    EXPECT_FALSE(d.c->C_CanSelectDrop);
}

// Extending the selection instead of dropping it: a Shift movement key, or a Shift press on a
// frozen selection, disarms the keyboard drop and settles a drag that was prepared; nothing moves.
TEST(SelectDrop, ShiftKeysAndShiftPressesSettleAPreparedDrag) {
    ScriptedResponder answers;
    {
        DropDoc d("abcdef~ghij");
        TCustomEditor* e = d.ed.get();
        d.Select(1, 3);
        QTest::keyClick(e, Qt::Key_Return, Qt::AltModifier);
        ASSERT_TRUE(d.c->C_CanSelectDrop);
        d.c->C_CanMoveCursorSelected = true;
        QTest::keyClick(e, Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_FALSE(d.c->C_CanSelectDrop);
        EXPECT_FALSE(d.c->C_CanMoveCursorSelected);
        EXPECT_EQ(Shown(d), QStringLiteral("abcdef~ghij"));
        // A later Alt+Return picks the selection up again instead of dropping it.
        QTest::keyClick(e, Qt::Key_Return, Qt::AltModifier);
        EXPECT_TRUE(d.c->C_CanSelectDrop);
        EXPECT_EQ(Shown(d), QStringLiteral("abcdef~ghij"));
    }
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ShiftModifier),
                                             Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier)}) {
        DropDoc d("abcdef~ghij");
        TCustomEditor* e = d.ed.get();
        d.Select(1, 3);
        d.c->C_IsFreezingSelection = true;
        QTest::keyClick(e, Qt::Key_Return, Qt::AltModifier);
        ASSERT_TRUE(d.c->C_CanSelectDrop);
        d.c->C_CanMoveCursorSelected = true;
        QTest::mousePress(e, Qt::LeftButton, mods, At(d, 1, 2));
        EXPECT_FALSE(d.c->C_CanSelectDrop);
        EXPECT_FALSE(d.c->C_CanMoveCursorSelected);
        EXPECT_EQ(d.c->C_CurCharIndex, 9);
        QTest::mouseRelease(e, Qt::LeftButton, mods, At(d, 1, 2));
        EXPECT_EQ(Shown(d), QStringLiteral("abcdef~ghij"));
    }
}

TEST(SelectDrop, AltCtrlReturnPicksUpACopy) {
    ScriptedResponder answers;
    DropDoc d("abcdef~ghij");
    TCustomEditor* e = d.ed.get();
    d.Select(1, 3);
    QTest::keyClick(e, Qt::Key_Return, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_TRUE(d.c->C_CanSelectDrop);
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClick(e, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(Shown(d), QStringLiteral("abcdefbc~ghij"));
}

TEST(SelectDrop, AMoveOfTextShiftJISCannotHoldIsRefused) {
    ScriptedResponder answers;
    DropDoc d("aé\u3042d~ghij");
    d.c->C_WorkFileCharCode = ccShift_JIS;
    d.Select(0, 3);
    Drag(d, At(d, 0, 1), At(d, 1, 2));
    EXPECT_EQ(Shown(d), QString::fromUtf8("aé\u3042d~ghij"));
    EXPECT_TRUE(Told(answers, QStringLiteral("移動できません。")));
    // A copy keeps the source: it goes through.
    answers.Shown.clear();
    d.Select(0, 3);
    Drag(d, At(d, 0, 1), At(d, 1, 2), Qt::ControlModifier);
    EXPECT_FALSE(Told(answers, QStringLiteral("移動できません。")));
    EXPECT_EQ(Shown(d).left(5), QString::fromUtf8("aé\u3042d~"));
    // Text code page 932 holds moves.
    DropDoc k("a\u3042\u30FCd~ghij");
    k.c->C_WorkFileCharCode = ccShift_JIS;
    k.Select(0, 3);
    Drag(k, At(k, 0, 1), At(k, 1, 2));
    EXPECT_EQ(Shown(k), QString::fromUtf8("d~gha\u3042\u30FCij"));
}

TEST(SelectDrop, ASelectionLongerThanTheDropFileTakesIsRefused) {
    ScriptedResponder answers;
    plat::ScopedTuning tuning;
    plat::Tuned().SelectDropFileMaxChars = 2;
    DropDoc d("abcdef~ghij");
    d.Select(1, 4);
    Drag(d, At(d, 0, 2), At(d, 1, 2));
    EXPECT_EQ(Shown(d), QStringLiteral("abcdef~ghij"));
    ASSERT_EQ(answers.Shown.size(), 1u);
    d.Select(1, 3);
    Drag(d, At(d, 0, 2), At(d, 1, 2));
    EXPECT_EQ(Shown(d), QStringLiteral("adef~ghbcij"));
}

// Two panes, each with its own document, stand for two editor controls.
TEST(SelectDrop, ToAnotherDocument) {
    struct Row {
        const char* name;
        uint16_t copy;
        bool targetReadOnly;
        const char* source;
        const char* target;
    };
    const Row rows[] = {
        {"move", 0, false, "ae~ghij", "12bcd3"},
        {"copy", TShiftState{ssCtrl}.ToRaw(), false, "abcde~ghij", "12bcd3"},
        {"a target that takes nothing leaves the source", 0, true, "abcde~ghij", "123"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScriptedResponder answers;
        DropDoc src("abcde~ghij");
        DropDoc dst("123");
        src.Select(1, 4);
        dst.c->C_IsReadOnly = r.targetReadOnly;
        SetCurCharIndex(dst.ed.get(), 2, 0);
        SelectDropFromOther(dst.ed.get(), src.ed.get(), r.copy);
        EXPECT_EQ(Shown(src), QString::fromUtf8(r.source));
        EXPECT_EQ(Shown(dst), QString::fromUtf8(r.target));
        EXPECT_FALSE(QFileInfo::exists(src.work + QStringLiteral("/SelectDropData0.wrk")));
    }
}

TEST(SelectDrop, ToAnotherDocumentAcrossWorkCodes) {
    // A Shift_JIS source into a UTF-8 target, line ends and all.
    ScriptedResponder answers;
    DropDoc src("x\u3042y~z\u00E9");
    src.c->C_WorkFileCharCode = ccUTF8;
    DropDoc dst("12");
    dst.c->C_WorkFileCharCode = ccShift_JIS;
    src.Select(1, 5);
    SetCurCharIndex(dst.ed.get(), 1, 0);
    SelectDropFromOther(dst.ed.get(), src.ed.get(), 0);
    EXPECT_EQ(Shown(dst), QString::fromUtf8("1\u3042y~z2"));
    EXPECT_EQ(Shown(src), QString::fromUtf8("x\u00E9"));
}

TEST(SelectDrop, AFailedTransferLeavesTheSource) {
    ScriptedResponder answers;
    DropDoc src("abcde~ghij");
    DropDoc dst("123");
    src.Select(1, 4);
    plat::InjectWriteFault(0);
    SelectDropFromOther(dst.ed.get(), src.ed.get(), 0);
    plat::ClearWriteFault();
    EXPECT_EQ(Shown(src), QStringLiteral("abcde~ghij"));
    EXPECT_EQ(Shown(dst), QStringLiteral("123"));
    EXPECT_FALSE(answers.Shown.empty()) << "the failed write is told";
}

// A pane that reports another pane as holding a picked-up selection.
class ReportingPane : public TCustomEditor {
  public:
    ReportingPane(PCommonData shared, TCustomEditor* picked)
        : TCustomEditor(nullptr, shared, 2), other(picked) {}
    TCustomEditor* other = nullptr;
    TCustomEditor* WhitchSelectDragStarted() override { return other; }
};

TEST(SelectDrop, AltReturnInAnotherPaneDropsThePickedUpSelectionThere) {
    ScriptedResponder answers;
    DropDoc src("abcde~ghij");
    src.Select(1, 4);
    QTest::keyClick(src.ed.get(), Qt::Key_Return, Qt::AltModifier);
    ASSERT_TRUE(src.c->C_CanSelectDrop);
    DropDoc dst("123");
    SetCurCharIndex(dst.ed.get(), 3, 0);
    // A second pane over the receiving document, whose owner names the source's pane.
    ReportingPane pane(dst.c, src.ed.get());
    pane.SetMeasurer(&dst.measurer);
    pane.resize(400, 300);
    pane.show();
    QCoreApplication::processEvents();
    QTest::keyClick(&pane, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(Shown(dst), QStringLiteral("123bcd"));
    EXPECT_EQ(Shown(src), QStringLiteral("ae~ghij"));
}

} // namespace

namespace {
// Whether the caret is drawn where it is reported: its row's pixel and its column's cell.
void ExpectCaretDrawnAtReport(EditDoc& d) {
    EXPECT_EQ(d.ed->FCurrentY, GetPosY(d.ed.get(), d.c->C_CurCharY));
    EXPECT_EQ(d.c->C_CurIndex, d.c->C_CurCharX);
}
} // namespace

TEST(SelectDrop, ADragRightAfterUndoingACaretMoveKeepsTheEarlierStepsUndoable) {
    ScriptedResponder answers;
    DropDoc d("abc def~ghi~jkl");
    TCustomEditor* e = d.ed.get();
    e->setFocus();
    QTest::keyClick(e, 'X');
    QTest::keyClick(e, Qt::Key_Down);
    QTest::keyClick(e, Qt::Key_Down);
    Undo(e);
    ASSERT_EQ(d.c->C_CurCharIndex, 1) << "the undone move put the caret back after X";
    // "def" selected with the mouse and dragged between "j" and "kl".
    Drag(d, At(d, 0, 5), At(d, 0, 8));
    ASSERT_EQ(d.Selection(), std::make_pair(int64_t(5), int64_t(8)));
    Drag(d, At(d, 0, 6), At(d, 2, 1));
    ASSERT_EQ(Shown(d), QStringLiteral("Xabc ~ghi~jdefkl"));

    Undo(e);
    EXPECT_EQ(Shown(d), QStringLiteral("Xabc def~ghi~jkl"));
    ExpectCaretDrawnAtReport(d);
    // Every further undo goes on back until the typed X is gone.
    for (int i = 0; i < 6 && Shown(d) != QStringLiteral("abc def~ghi~jkl"); ++i) {
        Undo(e);
        ExpectCaretDrawnAtReport(d);
    }
    EXPECT_EQ(Shown(d), QStringLiteral("abc def~ghi~jkl"));
    d.CheckTotals();
    // And redo brings everything back, the drop last.
    for (int i = 0; i < 8 && Shown(d) != QStringLiteral("Xabc ~ghi~jdefkl"); ++i)
        Redo(e);
    EXPECT_EQ(Shown(d), QStringLiteral("Xabc ~ghi~jdefkl"));
    d.CheckTotals();
    EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
}
