// Panes and their shared record, the option setters' derived values, and the block list.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "ViewTestUtil.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Options.h"
#include "platform/Exceptions.h"

namespace {

TEST(Pane, PanesOfAControlShareTheFirstPanesRecord)
{
    TEditors box;
    TUnitEditor* one = box.FEditor[1];
    box.CreateUnitEditor(2);
    TUnitEditor* two = box.FEditor[2];
    TCustomEditor five(&box, one->FCommon, 5);
    EXPECT_TRUE(one->OwnsCommon());
    EXPECT_EQ(two->FCommon, one->FCommon);
    EXPECT_FALSE(two->OwnsCommon());
    EXPECT_EQ(two->FParentEditor, &box);
    // A number above 4 stands alone with a record of its own.
    EXPECT_EQ(five.FEditorType, 0);
    EXPECT_EQ(five.FParentEditor, nullptr);
    EXPECT_NE(five.FCommon, one->FCommon);
    EXPECT_EQ(five.CurrentEditor(), &five);
    box.FActiveEditor = two;
    EXPECT_EQ(one->CurrentEditor(), two);
    TCommonData* shared = one->FCommon;
    shared->C_Lines->Get(0)->MassStr = QStringLiteral("\xFFFF");
    delete two;  // a later pane goes: the record and pane 1's block stay
    EXPECT_EQ(box.FEditor[2], nullptr);
    EXPECT_EQ(one->FCommon, shared);
    EXPECT_EQ(shared->C_Lines->Count(), 1);
    EXPECT_FALSE(shared->C_Lines->Get(0)->MassStr.isEmpty());
}

TEST(Pane, DefaultFontIsTheInstalledJapaneseFixedPitchFace)
{
    TCustomEditor e;
    const QString ipa = QStringLiteral("IPAGothic");
    EXPECT_EQ(e.FFont.family(), ipa);
    EXPECT_EQ(QFontInfo(e.FFont).family(), ipa);  // found installed, not a fallback
    EXPECT_EQ(e.FFont.pointSize(), 12);
    EXPECT_EQ(e.font().family(), ipa);
    // The rulers take the same face: the line numbers at the pane's size, the columns 2 points less.
    EXPECT_EQ(e.FCommon->C_ScaleFontName, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(e.FCommon->C_VScaleFont->family(), ipa);
    EXPECT_EQ(e.FCommon->C_VScaleFont->pointSize(), 12);
    EXPECT_EQ(e.FCommon->C_HScaleFont->pointSize(), 10);
    // Measured in that font, a full-width character takes two half-width cells.
    TCharMeasurer* m = e.Measurer();
    EXPECT_TRUE(m->FixedPitch());
    EXPECT_DOUBLE_EQ(m->TextWidth(u"あ", false), 2 * m->TextWidth(u"a", false));
    EXPECT_FALSE(TFontCharMeasurer(QFont(QStringLiteral("IPAPGothic"), 12)).FixedPitch());
}

TEST(Pane, RaisersReachTheirHandlersAndQueries)
{
    TCustomEditor e;
    int undo = 0, caret = 0;
    e.OnUndoChanged = [&](TCustomEditor*) { ++undo; };
    e.OnCaretPosChanged = [&](TCustomEditor*, const TCaretPosInfo& info) {
        caret += int(info.CharIndex);
    }; // from 1
    e.UndoChanged();
    e.FCommon->C_IsReadOnly = true;
    e.UndoChanged();
    EXPECT_EQ(undo, 1);
    e.CaretPosChanged();
    EXPECT_EQ(caret, 1);
    e.FCommon->C_Undoing = e.FCommon->C_Redoing = true;
    EXPECT_EQ(e.GetUndoType(), 0);
    EXPECT_FALSE(e.IsDiskFileUsing(QStringLiteral("x")));
}

TEST(PaneOptions, DerivedFlagsFiguresAndWrapWidth)
{
    ViewDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_QuickWordWrap = false;
    e.SetShowOption(TShowOptions{soWordWrap, soProhibit});
    EXPECT_TRUE(c.C_WordWrap);
    EXPECT_FALSE(c.C_DoQuickWordWrap);
    EXPECT_TRUE(c.C_IsProhibit);
    EXPECT_TRUE(c.C_NeedRedoWordWrap || c.C_Lines->Count() > 0);
    e.SetWindowOption(TWindowOptions{woOnlyReturnLineNum});
    EXPECT_TRUE(c.C_ShowWordWrapOnlyReturn);
    e.SetWordWrapInfo(false);
    EXPECT_FALSE(c.C_WordWrap);
    EXPECT_FALSE(c.C_ShowWordWrapOnlyReturn);

    // 123,456 display lines with separators: 6 digits take 7 places.
    c.C_LastLine = 123456;
    e.SetWindowOption(TWindowOptions{woVScaleThousand});
    EXPECT_EQ(e.CalcVScaleFigure(), 7);

    EXPECT_GE(e.GetWordWrapLength_WindowWidth(), 8);
    e.FClientWidth = 2000;
    EXPECT_GT(e.GetWordWrapLength_WindowWidth(), 100);
    c.C_SpaceCharWidth = 0;
    EXPECT_EQ(e.GetWordWrapLength_WindowWidth(), 80);

    // foEncodeUTF8 stays once the document has text; the other options change.
    c.C_LastCharIndex = 5;
    e.SetFileOption(TFileOptions{foEncodeUTF8, foSaveOneFile});
    EXPECT_FALSE(c.C_FileOption.Contains(foEncodeUTF8));
    EXPECT_TRUE(c.C_FileOption.Contains(foSaveOneFile));
    c.C_LastCharIndex = 0;
    e.SetFileOption(TFileOptions{foEncodeUTF8});
    EXPECT_TRUE(c.C_FileOption.Contains(foEncodeUTF8));

    e.SetScaleFontName(QStringLiteral("@Terminal"));
    EXPECT_NE(c.C_ScaleFontName, QStringLiteral("@Terminal"));
    e.SetScaleFontName(QStringLiteral("Terminal "));
    EXPECT_EQ(c.C_ScaleFontName, QStringLiteral("Terminal "));
}

TEST(PaneOptions, AListDocumentRefusesAFreeVerticalCursor)
{
    ViewDoc d;
    d.c->C_IsList = true;
    d.ed->SetCursorOption(TCursorOptions{});
    d.ed->SetCursorOption(TCursorOptions{coFreeCursor_Vert, coFreeCursor_Horz});
    EXPECT_FALSE(d.c->C_CursorOption.Contains(coFreeCursor_Vert));
    EXPECT_TRUE(d.c->C_CursorOption.Contains(coFreeCursor_Horz));
}

// Turning a free cursor off pulls a caret that stands past the line's end back to the end at once,
// unless the horizontal cursor stays free or a selection is being extended.
TEST(PaneOptions, ACursorOptionChangePullsTheCaretBackToTheLineEnd)
{
    const struct {
        const char* Name;
        TCursorOptions After;
        bool Selecting;
        int32_t Column;
    } cases[] = {
        {"horizontal off", TCursorOptions{}, false, 3},
        {"horizontal off while selecting", TCursorOptions{}, true, 9},
        {"vertical turned on instead", TCursorOptions{coFreeCursor_Horz, coFreeCursor_Vert}, false, 9},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        ViewDoc d;
        d.Build({QStringLiteral("abc\nxy\n") + QChar(0xFFFF)});
        d.c->C_CursorOption = TCursorOptions{coFreeCursor_Horz};
        SetCurCharXY(d.ed.get(), 9, 0);
        ASSERT_EQ(d.c->C_CurOverCharX, 6);
        d.c->C_Selecting = k.Selecting;
        d.ed->SetCursorOption(k.After);
        EXPECT_EQ(d.c->C_CurCharX, k.Column);
        EXPECT_EQ(d.c->C_CurCharY, 0);
        EXPECT_EQ(d.c->C_CurOverCharX, k.Column - 3);
    }
}

// Blocks named by one letter each, for the block list's cases.
struct Blocks {
    TEditorList list;
    std::vector<PStrMass> made;
    explicit Blocks(const QString& names)
    {
        for (QChar n : names) {
            auto* m = new TStrMass;
            m->MassStr = QString(n);
            made.push_back(m);
            list.Add(m);
        }
    }
    QString Names() const
    {
        QString s;
        for (int32_t i = 0; i < list.Count(); ++i) s += list.Get(i) ? list.Get(i)->MassStr : QStringLiteral("-");
        return s;
    }
};

TEST(BlockList, DeletingInsertingAndCounting)
{
    {
        Blocks b(QStringLiteral("ABCDEF"));
        b.list.Delete(-1);
        b.list.Delete(6);
        EXPECT_EQ(b.Names(), QStringLiteral("ABCDEF"));
        b.list.DeleteItems(5, 4);  // an empty range: nothing disposed, capacity trimmed
        EXPECT_EQ(b.Names(), QStringLiteral("ABCDEF"));
        EXPECT_EQ(b.list.Capacity(), 6);
        b.list.DeleteItems(2, 3);
        EXPECT_EQ(b.Names(), QStringLiteral("ABEF"));
        EXPECT_EQ(b.list.Capacity(), 4);
        b.list.DeleteItems(0, 3);
        EXPECT_EQ(b.list.Count(), 0);
        EXPECT_EQ(b.list.Capacity(), 0);
    }
    {
        Blocks b(QStringLiteral("ABCDE"));
        b.list.SetCount(2);
        EXPECT_EQ(b.Names(), QStringLiteral("AB"));
        b.list.SetCount(4);
        EXPECT_EQ(b.Names(), QStringLiteral("AB--"));
        EXPECT_THROW(b.list.SetCapacity(1), Exception);
        EXPECT_EQ(b.Names(), QStringLiteral("AB--"));
    }
    {
        Blocks b(QStringLiteral("ABC")), l(QStringLiteral("XY"));
        b.list.InsertItems(1, l.list);
        EXPECT_EQ(b.Names(), QStringLiteral("AXYBC"));
        EXPECT_EQ(l.Names(), QStringLiteral("XY"));
        l.list.Detach();  // the blocks belong to b now
        b.list.DisposeItems(1, 9);
        EXPECT_EQ(b.Names(), QStringLiteral("A----"));
    }
}

}  // namespace
