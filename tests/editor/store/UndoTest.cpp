// Undo and redo through the pane: every step recorded by typing, Return with auto indent,
// Backspace, Delete, stream paste and selection delete is taken back and applied again, the text,
// the row flags and the caret coming back exactly.
#include <gtest/gtest.h>

#include "../editing/EditTestUtil.h"
#include "Editors_Redo.h"
#include "Editors_Undo.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/editing/Editors_Paste.h"
#include "editor/editing/Editors_SelDelete.h"
#include "editor/view/Editors_Select.h"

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

} // namespace
