// A box selection over full-width characters and tabs, made by an Alt-drag, leaves the document as the
// clipboard copy takes it whichever way it goes: saved to a file, to a memo file, cut to the
// document's work file or the common work file and pasted back, or dragged to another place (moved
// or copied, as a cut or copy to the clipboard and a box paste at the drop point would).
#include <gtest/gtest.h>

#include <QDir>

#include "EditTestUtil.h"
#include "Editors_Copy.h"
#include "Editors_Datas.h"
#include "Editors_FileOpe.h"
#include "Editors_WorkFiles.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Utils.h"
#include "ScriptedResponder.h"
#include "editor/view/Editors_Select.h"
#include "foundation/M_Clipbrds.h"

namespace {

// Tab stops every four columns: a row of full-width characters between rows with tabs early and
// late, and lines below the box for the drops.
const char kText[] = "abcdef\tgh~あいう\tx~a\tbcdefgh~xyz~uvw~rst";

// The line-end choice of the copy and every save: CR LF between the box's rows.
constexpr int32_t kLineEnds = 2;

struct BoxDoc : EditDoc {
    BoxDoc() : EditDoc({B(kText)}) {
        c->C_EditOption.Include(eoCanSelect);
        SetIntervalTabs(ed.get(), 4);
        c->C_WorkFileName = testsupport::PathInHome(QStringLiteral("ind/Work.wrk"));
        c->C_WorkFileSize = 1;
        QDir().mkpath(testsupport::PathInHome(QStringLiteral("ind")));
    }
    // The document with "~" for the CR LF code and without the end mark.
    QString Shown() {
        QString t = Doc();
        t.chop(1);
        t.replace(QChar(LEC_CRLF), u'~');
        return t;
    }
    // The pixel just right of the box's top left corner.
    QPoint BoxTopLeft() const {
        return QPoint(ed->FMarginXA + std::min(c->C_SelStartX, c->C_SelStopX) + 1,
                      int32_t(GetPosY(ed.get(), std::min(c->C_SelStartCharY, c->C_SelStopCharY))) + 2);
    }
    // The line-end handling the document window sets around a work-file paste.
    void PasteMarks() {
        c->C_DoChange_CRLF_Set =
            plat::EnumSet<TDoChange_CRLF_Type, 1>{crlfPaste_Use_7F, crlfPaste_DoNotChange_7F};
    }
};

// A text readably in failure messages: UTF-8 with "|" for CR LF.
std::string R(QString t) {
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("|")).toStdString();
}

QString Clip() {
    QString t;
    GetClipboardText(t);
    return t;
}

// A file's text, UTF-16LE after its mark, else UTF-8, with the work files' CR LF mark as CR LF.
QString FileText(const QString& name) {
    const QByteArray b = testsupport::ReadFile(name);
    QString t =
        b.startsWith("\xFF\xFE")
            ? QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2)
            : QString::fromUtf8(b);
    return t.replace(QChar(LEC_CRLF), QStringLiteral("\r\n"));
}

struct Box {
    const char* name;
    int64_t line1; // the Alt-drag, in half-width cells
    int32_t col1;
    int64_t line2;
    int32_t col2;
    int64_t grabLine; // a cell inside the box where the drags take it
    int32_t grabCol;
    const char* copy; // what the clipboard copy takes, "|" between rows
    bool whole;       // no character across its edges: a cut pasted back gives the text as it was
};

// A box whose edges fall in the middle of a character takes it whole (the box's side rule), so a
// cut pasted back at the box's corner stands where the box began, not where the character did.
TEST(BoxTransfer, EveryWayOutTakesTheClipboardCopysCharacters) {
    const Box boxes[] = {
        {"a full-width character whole and its neighbours' halves, upward", 1, 2, 0, 5, 0, 3, "cde|い", true},
        {"edges in the middle of full-width characters and of a tab", 0, 3, 2, 7, 0, 4, "def|いう|bcd",
         false},
        {"tabs wholly inside", 0, 5, 2, 9, 2, 6, "f\tg|う\tx|cdef", false},
        {"a box past a row's line end", 2, 6, 0, 10, 2, 7, "\tgh|\tx|defg", true},
    };
    const QString original = QString::fromUtf8(kText);
    const QString common = testsupport::PathInHome(QStringLiteral("common"));
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        ScriptedResponder answers;
        QDir(common).removeRecursively();
        SetCommonWorkFileName(common);
        EditorsDatas().CommonWorkFileCharCode = ccNone;
        MirezaDatas().CurrentMemoFileDir = testsupport::PathInHome(QStringLiteral("memo/"));
        auto boxed = [&b](BoxDoc& d) {
            d.AltDrag(b.line1, b.col1, b.line2, b.col2);
            return d.c->C_SelectType == stBox;
        };
        // The same box cut (or copied) to the clipboard and pasted as a box by the user at the pixel At
        // (the box's corner when null).
        auto viaClipboard = [&](bool cut, QPoint at) {
            BoxDoc d;
            EXPECT_TRUE(boxed(d));
            if (at.isNull()) at = d.BoxTopLeft();
            EXPECT_EQ(cut ? SelCut(d.ed.get(), false, false, kLineEnds, 3)
                          : SelCopy(d.ed.get(), false, false, kLineEnds, 3),
                      TCopyResult::Copied);
            CancelSelecting(d.ed.get());
            QTest::mouseClick(d.ed.get(), Qt::LeftButton, Qt::NoModifier, at);
            d.ed->BoxPaste(kLineEnds, 3);
            return d.Shown();
        };

        // The clipboard's copy, what a cut to the clipboard leaves, and that cut pasted back.
        QString copy, afterCut;
        {
            BoxDoc d;
            ASSERT_TRUE(boxed(d));
            ClearClipboard();
            ASSERT_EQ(SelCopy(d.ed.get(), false, false, kLineEnds, 3), TCopyResult::Copied);
            copy = Clip();
            EXPECT_EQ(R(copy), b.copy);
            ASSERT_EQ(SelCut(d.ed.get(), false, false, kLineEnds, 3), TCopyResult::Copied);
            afterCut = d.Shown();
            ASSERT_NE(R(afterCut), R(original));
        }
        const QString pastedBack = viaClipboard(true, QPoint());
        EXPECT_EQ(pastedBack == original, b.whole) << R(pastedBack);
        {
            SCOPED_TRACE("saved to a file and to a memo file");
            BoxDoc d;
            ASSERT_TRUE(boxed(d));
            const QString name = testsupport::PathInHome(QStringLiteral("out/box.txt"));
            QDir().mkpath(testsupport::PathInHome(QStringLiteral("out")));
            EXPECT_GT(SaveAsFileSel(d.ed.get(), false, false, 3, kLineEnds, ccUTF8, name), 0);
            EXPECT_EQ(R(FileText(name)), R(copy));
            SaveMemoFileSel(d.ed.get(), kLineEnds, 3, 5, 1, ftMemoFile);
            EXPECT_EQ(R(FileText(MirezaDatas().CurrentMemoFileDir + QStringLiteral("MemoFile5.wrk"))),
                      R(copy));
            EXPECT_EQ(R(d.Shown()), R(original));
        }
        for (const bool own : {true, false}) {
            SCOPED_TRACE(own ? "cut to the document's work file and pasted back"
                             : "cut to the common work file and pasted back");
            BoxDoc d;
            ASSERT_TRUE(boxed(d));
            const QPoint corner = d.BoxTopLeft();
            if (own)
                SaveWorkFileSel(d.ed.get(), kLineEnds, 3, true, false);
            else
                SaveCommonWorkFileSel(d.ed.get(), kLineEnds, 3, 1, true, false, ftCommonWork);
            EXPECT_EQ(R(FileText(own ? d.c->C_WorkFileName : CommonWorkFileName())), R(copy));
            EXPECT_EQ(R(d.Shown()), R(afterCut));
            QTest::mouseClick(d.ed.get(), Qt::LeftButton, Qt::NoModifier, corner);
            d.PasteMarks();
            if (own)
                PasteBoxFromWorkFile(d.ed.get(), -1, 3);
            else
                PasteBoxFromCommonWorkFile(d.ed.get(), -1, 3);
            EXPECT_EQ(R(d.Shown()), R(pastedBack));
        }
        for (const bool move : {true, false}) {
            SCOPED_TRACE(move ? "dragged and moved" : "dragged and copied with Ctrl");
            const QString want = viaClipboard(move, BoxDoc().Px(3, 1));
            BoxDoc d;
            ASSERT_TRUE(boxed(d));
            d.Drag(d.Px(b.grabLine, b.grabCol), d.Px(3, 1), Qt::NoModifier,
                   move ? Qt::NoModifier : Qt::ControlModifier);
            EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
            EXPECT_EQ(R(d.Shown()), R(want));
            EXPECT_NE(R(d.Shown()), R(original));
            d.CheckTotals();
        }
    }
}

} // namespace
