// The random undo run with box deletes from Alt-drags (real mouse events) and bookmark commands among
// its steps: every state, bookmarks included, comes back on undo and again on redo.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "../store/UndoRandomRun.h"
#include "Editors_BookMark.h"
#include "ScriptedResponder.h"

namespace {

using undorun::RandomRun;
using undorun::Runner;
using undorun::StepKind;

// The display line and column of a character index of the model (half-width text, tabs as one).
QPoint PixelOf(Runner& r, int64_t line, int32_t col) {
    TCustomEditor* e = r.E();
    return QPoint(e->FMarginXA + col * r.d.c->C_SpaceCharWidth + 1, int32_t(GetPosY(e, line)) + 2);
}

// Half-width characters (no tab) from the start of line Line: columns that lie inside the text.
int32_t PlainColumns(const QString& text, int64_t line) {
    int64_t i = 0;
    for (int64_t l = 0; l < line; ++i)
        if (undorun::Model::LineEnd(text.at(i).unicode())) ++l;
    int32_t n = 0;
    while (i + n < text.size()) {
        const char16_t u = text.at(i + n).unicode();
        if (u < 0x20 || u >= 0x7F) break;
        ++n;
    }
    return n;
}

int64_t LineCount(const QString& text) {
    int64_t n = 1;
    for (QChar ch : text)
        if (undorun::Model::LineEnd(ch.unicode())) ++n;
    return n;
}

// A box dragged with Alt from one random place to another, then deleted.
void BoxDelete(Runner& r) {
    const int64_t lines = LineCount(r.m.text);
    int64_t l1 = r.Next(uint32_t(lines)), l2 = r.Next(uint32_t(lines));
    if (l1 > l2) std::swap(l1, l2);
    // Dragged from the top-left corner to the bottom-right one, ending inside its row's text: the
    // journal's selection step brings the caret back to that corner.
    // (A box of no width is the box delete's own test.)
    const int32_t columns = std::min(5, PlainColumns(r.m.text, l2));
    if (columns == 0) return;
    const int32_t c2 = 1 + int32_t(r.Next(uint32_t(columns)));
    const int32_t c1 = int32_t(r.Next(uint32_t(c2)));
    r.log.push_back("box " + std::to_string(l1) + "," + std::to_string(c1) + " " + std::to_string(l2) + "," +
                    std::to_string(c2));
    TCustomEditor* e = r.E();
    const QPoint a = PixelOf(r, l1, c1), b = PixelOf(r, l2, c2);
    const int32_t before = r.d.c->C_RedoCount;
    QTest::mousePress(e, Qt::LeftButton, Qt::AltModifier, a);
    QMouseEvent ev(QEvent::MouseMove, b, e->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    QCoreApplication::sendEvent(e, &ev);
    QTest::mouseRelease(e, Qt::LeftButton, Qt::AltModifier, b);
    r.m.caret = r.d.c->C_CurCharIndex;
    if (r.d.c->C_SelectType != stBox) return;
    r.Push(r.d.c->C_RedoCount != before);
    SelDelete(e, false);
    // The columns are the box delete's own test; here the run checks what undo and redo give back.
    r.m.text = r.d.Doc();
    r.m.caret = r.d.c->C_CurCharIndex;
}

void AddMark(Runner& r) {
    static int serial = 0;
    const QString id = QString::number(++serial);
    r.log.push_back("bookmark " + id.toStdString());
    AddBookMark(r.E(), id, QStringLiteral("n") + id, 0, 1, 1);
}

// The bookmarks by name, in name order (undo appends what it brings back). Their positions are
// left out: a typed delete of a bookmarked character moves the bookmark (its removal is the owner's,
// on the deleted event), which the run's model does not follow.
std::string Marks(EditDoc& d) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < d.c->C_BookMarkCount; ++i)
        items.push_back(d.c->C_BookMarkNames[size_t(i)].toStdString());
    std::sort(items.begin(), items.end());
    std::string s = "marks";
    for (const std::string& x : items)
        s += " " + x;
    return s;
}

RandomRun BoxRun(const char* name, TCharacterCodeType work, int32_t blockLength, uint32_t seeds) {
    RandomRun v{name, work, blockLength, seeds};
    v.steps = {StepKind{"box delete", BoxDelete}, StepKind{"box delete", BoxDelete},
               StepKind{"bookmark", AddMark}, StepKind{"bookmark", AddMark}};
    v.observe = Marks;
    v.setup = [](EditDoc& d) {
        d.c->C_EditOption.Include(eoCanSelect);
        // A box delete's step (90 bytes) is longer than the run's usual record parts: a step is
        // stepped back over at most one part boundary.
        plat::Tuned().UndoRecordPartLimit = 200;
    };
    return v;
}

TEST(BoxUndoRandom, BoxDeletesAndBookmarksAmongRandomEdits) {
    ScriptedResponder answers;
    plat::ScopedTuning tuning;
    for (const TCharacterCodeType code : {ccUTF16LE_BOM, ccShift_JIS, ccUTF8})
        undorun::RunRandomEdits(BoxRun("box deletes and bookmarks", code, 0, 12));
}

TEST(BoxUndoRandom, BoxDeletesOverSmallBlocksAndJournalParts) {
    ScriptedResponder answers;
    plat::ScopedTuning tuning;
    plat::Tuned().UndoDataPartLimit = 40;
    RandomRun small = BoxRun("blocks of 8 characters", ccUTF16LE_BOM, 8, 10);
    undorun::RunRandomEdits(small);
    undorun::RunRandomEdits(BoxRun("blocks of 8 characters, Shift_JIS", ccShift_JIS, 8, 6));
}

} // namespace
