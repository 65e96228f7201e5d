/*
 * Cuts logical lines into display rows and stores the result as one flag byte per row in each text
 * block. DoWordWrap redoes or removes the wrap of the whole document through WrapAll and
 * UnwrapAll, while RewrapCaretLines locates a few lines around the caret and SetWordWrapLines
 * recuts just those. Both routes take row ends from CutRow and must keep three things in step: a
 * block's LineCount, the size of its LineInfo and the document's C_LastLine. The edited line
 * buffer is written back to its block before any cutting, and blocks loaded for a pass are
 * released as each loop turn ends.
 */
#include "Editors_WordWrap.h"

#include <QLabel>
#include <algorithm>

#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_BlockText.h"
#include "Editors_Caret.h"
#include "Editors_CharWidth.h"
#include "Editors_CurPos.h"
#include "Editors_Keys.h"
#include "Editors_LineBreak.h"
#include "Editors_Lines.h"
#include "Editors_Paint.h"
#include "Editors_Scroll.h"
#include "Editors_Walk.h"
#include "M_FileNames.h"
#include "M_Msgs.h"
#include "editor/editing/Editors_KeyDown.h"
#include "editor/editing/Editors_SelDelete.h"
#include "platform/Tuning.h"

namespace {

// A logical line's first row carries kPre and its last row kEnd; a line that fits one row carries
// both, and rows between carry neither.
constexpr TLineInfos kPre = LI_BIT(liPreLineEnd);
constexpr TLineInfos kEnd = LI_BIT(liLineEnd);
constexpr TLineInfos kEdited = LI_BIT(liEdited);
// The flags that belong to the logical line rather than to a row, so they survive a recut and are
// copied to each row of the line.
constexpr TLineInfos kLineFlags = LI_BIT(liEdited) | LI_BIT(liLineMarked);
constexpr int64_t kRulerToEnd = 0x1FFFFFFFFFFFFF;

// The last position of the row that begins at Pos (the whole block text is the stop); Ends := the
// row ends its logical line.
int32_t CutRow(TCustomEditor* e, QStringView text, int32_t pos, bool& ends) {
    const int32_t n = int32_t(text.size());
    bool le = false;
    int32_t last = GetWordWrapIndex(e, text, pos, n, le);
    if (last < pos) last = pos; // a row always takes at least one character
    // Reaching the end of the block's text also ends the line, so a last line without a line-end
    // code still closes its run with kEnd.
    ends = le || last >= n;
    return last;
}

// The progress window of a pass, released (and its record ended) whatever way the pass ends.
struct PassProgress {
    // Stays null when no window was asked for or creation failed; Step, Label and Stopped then do
    // nothing, so callers need no test of their own.
    TEditProgressForm* form = nullptr;
    ~PassProgress() { Finalize_Progress(form != nullptr, form); }
    void Start(TCustomEditor* e, TEditProgress kind, int64_t max, bool canClose) {
        const TCommonData& c = *e->FCommon;
        if (!Create_Progress(form, QStringLiteral("DoWordWrap")) || !form) return;
        form->StartProgress(e->GetEditControl(), c.C_CurrentFileName, QString(), max, 1, true, canClose, kind,
                            uint8_t(e->GetUndoType()));
    }
    void Step(int64_t n) {
        if (form) form->SetProgressStep(n);
    }
    // The pass writes the wrapped-line counter itself (the window's refresh leaves it alone); Lines,
    // the logical lines done, gives its speed.
    void Label(const QString& text, int64_t lines) {
        if (!form) return;
        form->State2Label_DataUse = false;
        form->State2Label_Data = lines;
        if (form->State2LabelA) form->State2LabelA->setText(text);
    }
    bool Stopped() const { return form && !form->Result; }
};

QString Grouped(int64_t v) {
    QString digits = QString::number(v < 0 ? -v : v);
    // Commas go in from the right so that the positions still to come stay valid: 1234567 becomes
    // 1234,567 and then 1,234,567.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return v < 0 ? QStringLiteral("-") + digits : digits;
}

// Text as block m holds it (CharCount characters).
QStringView TextOfBlock(PStrMass m, const QString& text) {
    // The result is a view into Text, not a copy, so it must not be used once the block's text has
    // been dropped or replaced.
    return QStringView(text).left(std::clamp<qsizetype>(m->CharCount, 0, text.size()));
}

// The block's text as the store holds it.
QStringView BlockTextOf(PStrMass m) { return TextOfBlock(m, m->MassStr); }

// Drops a block this pass loaded (its flags written first), or writes the flags of one that stays.
void ReleaseBlock(TCustomEditor* e, PStrMass m, bool loaded) {
    if (loaded) {
        // If the flags cannot be written the block stays resident, as dropping it would lose the
        // new rows. Assigning fresh objects gives the memory back, which clearing the vector would
        // not.
        if (SaveMassInfo(e, m, false, true)) {
            m->MassStr = QString();
            m->LineInfo = std::vector<TLineInfos>();
        }
    } else {
        SaveMassInfo(e, m, false, true);
    }
    m->MassInfo &= TMassInfos(~MI_BIT(miShowing));
}

// Writes the flags of a block cut from Text read from its swap file and drops them; a block whose
// flags could not be written keeps Text resident with them, as a loaded block would stay.
void ReleaseReadBlock(TCustomEditor* e, PStrMass m, const QString& text) {
    if (SaveMassInfo(e, m, false, true))
        m->LineInfo = std::vector<TLineInfos>();
    else
        m->MassStr = text;
    m->MassInfo &= TMassInfos(~MI_BIT(miShowing));
}

// Brings a block's flags back to one byte per logical line; false when they were already so.
bool CollapseRows(PStrMass m) {
    // Both counts must agree: a block of 3 logical lines shown in 5 rows has LineCount 5 and is
    // collapsed, and so is one whose flag array has the wrong size.
    if (m->LineCount == m->ReturnCount && int32_t(m->LineInfo.size()) == m->ReturnCount) return false;
    if (m->LineCount < m->ReturnCount) DoBeep();
    Delete_LineInfo(m);
    return true;
}

// Whether the row flags hold one run per logical line of the text.
bool RunsMatchText(PStrMass m) {
    // SetWordWrapLines pairs the n-th run of rows with the n-th line of text, which only holds
    // while this is true; 3 end flags against a ReturnCount of 2 fail.
    int32_t runs = 0;
    for (TLineInfos b : m->LineInfo)
        if (b & kEnd) ++runs;
    return runs == m->ReturnCount && int32_t(m->LineInfo.size()) == m->LineCount;
}

// The text position where the logical line of Row (a row with liPreLineEnd) begins.
int32_t LineStartOfRow(PStrMass m, QStringView text, int32_t row) {
    // Counts the runs closed above Row, then passes as many line ends in the text. With two closed
    // runs and line ends at positions 4 and 7, the result is 8.
    int32_t lines = 0;
    for (int32_t r = 0; r < row; ++r)
        if (m->LineInfo[size_t(r)] & kEnd) ++lines;
    int32_t pos = 1;
    const int32_t n = int32_t(text.size());
    for (; lines > 0 && pos <= n; ++pos)
        if (TBlockText::IsLineEndCode(text[pos - 1].unicode())) --lines;
    return pos;
}

// The whole-document wrap; false when the user stopped it and everything must be unwrapped.
bool WrapAll(TCustomEditor* e, int64_t preLastReturn) {
    TCommonData& c = *e->FCommon;
    const plat::Tuning& t = plat::Tuned();
    PassProgress progress;
    if (c.C_LastReturnCharY > t.WordWrapProgressLines || c.C_LastCharIndex > t.WordWrapProgressChars) {
        // Closing the window is not offered during undo or redo, and the stop test further down
        // leaves those out as well.
        progress.Start(e, fpDoWordWrap, c.C_LastCharIndex, !c.C_Undoing && !c.C_Redoing);
        if (!progress.form) return true;
    }
    // The request for window width holds for one pass: the flag is cleared here, and later passes
    // use the fixed width unless it is set again.
    if (c.C_WordWrap_WindowWidth) {
        c.C_WordWrap_WindowWidth = false;
        e->CalcClientWidth_WordWrap();
    } else {
        e->CalcFixedWidth_WordWrap();
    }
    // Columns times the width of a space: 80 columns at 8 pixels give 640. It is set before the
    // loop, ahead of the first cut.
    c.C_WordWrapPos = c.C_WordWrapLength * c.C_SpaceCharWidth;
    c.C_LineEndPosMax = c.C_WordWrapPos;
    // C_LastLine is the 0-based index of the last row, so counting starts at -1: blocks of 5 and 3
    // rows bring it to 7.
    c.C_LastLine = -1;
    const int32_t count = c.C_Lines->Count();
    int64_t returnsDone = 0, sinceStep = 0;
    // A swapped-out block is cut from its text read into these (one block at a time, their room kept)
    // and only its new flags are written back: the block never becomes resident.
    QByteArray fileBytes;
    QString readText;
    for (int32_t k = 0; k < count; ++k) {
        PStrMass m = c.C_Lines->Get(k);
        if (m->CharCount == 0) continue;
        // An edited block is saved in full first, because the release at the end of the turn
        // writes only its flags.
        if ((m->MassInfo & MI_BIT(miChanged)) && !m->MassStr.isEmpty()) SaveMassInfo(e, m, true, true);
        const bool read = m->MassStr.isEmpty() && DoDeleteMass(&c, k) && ReadMassText(e, m, fileBytes, readText);
        const bool loaded = !read && DoLoadMassInfo(e, k);
        // Declared inside the loop so that it runs on each way out of a turn, including continue
        // and the return on stop, and before readText is overwritten by the next block.
        struct Release {
            TCustomEditor* e;
            PStrMass m;
            bool loaded;
            const QString* read;
            ~Release() {
                if (read)
                    ReleaseReadBlock(e, m, *read);
                else
                    ReleaseBlock(e, m, loaded);
            }
        } release{e, m, loaded, read ? &readText : nullptr};
        // The text could not be had, so the block keeps its old rows; they are still counted, or
        // C_LastLine would come out short.
        if (!read && m->MassStr.isEmpty()) {
            c.C_LastLine += m->LineCount;
            continue;
        }
        MassChanged(m);
        // WrapBlockRows reads Flags[i] as the flags of logical line i, so rows of an earlier wrap
        // have to be folded together first.
        CollapseRows(m);
        WrapBlockRows(e, read ? TextOfBlock(m, readText) : BlockTextOf(m), m->LineInfo);
        m->LineCount = int32_t(m->LineInfo.size());
        c.C_LastLine += m->LineCount;
        returnsDone += m->ReturnCount;
        // Counted in characters because the window's maximum is C_LastCharIndex.
        sinceStep += m->CharCount;
        if (progress.form) {
            progress.Label(Grouped(returnsDone) + QStringLiteral(" / ") + Grouped(preLastReturn + 1) +
                           QStringLiteral(" → ") + Grouped(c.C_LastLine + 1) + QStringLiteral(" 行"),
                           returnsDone);
            progress.Step(sinceStep);
            sinceStep = 0;
        }
        Q_ASSERT(m->LineCount == int32_t(m->LineInfo.size()) && m->LineCount >= m->ReturnCount);
        // The question is skipped after the last block, when nothing is left to stop. Any answer
        // but yes sets Result back to true, so that Stopped does not fire again at the next block.
        if (progress.Stopped() && !c.C_Undoing && !c.C_Redoing && k < count - 1) {
            const int answer = MessageDlgCenterPos(
                QStringLiteral("折り返し（ワードラップ）を中止しますか?\r\n\r\n[はい]ならば、\r\n  "
                               "折り返しを中止します。\r\n\r\n[いいえ] [キャンセル]ならば、\r\n  "
                               "折り返しを続行します。\r\n\r\nもし、折り返しを中止する場合、\r\n"
                               "既に折り返しを実行した行も含めて、\r\n全行にわたって折り返しを解除します。"),
                mtConfirmation, mbYesNo, mbYes, e);
            if (answer == mrYes) return false;
            progress.form->Result = true;
        }
    }
    return true;
}

// Removes the stored wrap of every block.
void UnwrapAll(TCustomEditor* e) {
    TCommonData& c = *e->FCommon;
    PassProgress progress;
    if (c.C_LastReturnCharY > plat::Tuned().UnwrapProgressLines) {
        progress.Start(e, fpUndoWordWrap, c.C_LastReturnCharY, false);
        if (!progress.form) return;
    }
    for (int32_t k = 0; k < c.C_Lines->Count(); ++k) {
        PStrMass m = c.C_Lines->Get(k);
        // A block with no more rows than logical lines has nothing to remove, so it is passed over
        // without being loaded.
        if (m->CharCount == 0 || m->LineCount <= m->ReturnCount) {
            progress.Step(m->ReturnCount);
            continue;
        }
        if ((m->MassInfo & MI_BIT(miChanged)) && !m->MassStr.isEmpty()) SaveMassInfo(e, m, true, true);
        // Only the flags are fetched, since folding rows back into lines needs no text.
        const bool loaded = DoLoadMassLineInfo(e, k);
        if (!m->LineInfo.empty()) {
            MassChanged(m);
            CollapseRows(m);
            if (loaded)
                DeleteMassLineInfo(e, m);
            else
                SaveMassInfo(e, m, false, true);
            m->MassInfo &= TMassInfos(~MI_BIT(miShowing));
        }
        progress.Step(m->ReturnCount);
    }
    // With one row per logical line both last indexes are equal.
    c.C_LastLine = c.C_LastReturnCharY;
}

std::vector<TCustomEditor*> PanesOfDocument(TCustomEditor* e) {
    std::vector<TCustomEditor*> panes;
    // Panes of one document share its TCommonData, which is how they are picked out of the
    // container; without a container the pane stands alone.
    if (auto* box = qobject_cast<TEditors*>(e->FParentEditor)) {
        for (TCustomEditor* p : box->FEditor)
            if (p && p->FCommon == e->FCommon) panes.push_back(p);
    }
    if (panes.empty()) panes.push_back(e);
    return panes;
}

} // namespace

void WrapBlockRows(TCustomEditor* Editor, QStringView Text, std::vector<TLineInfos>& Flags) {
    // Every character of the block is measured: each code unit once.
    TAdvanceCacheScope advances(Editor);
    // The extra rows of each logical line first, then the bytes spread from the last line back.
    std::vector<int32_t> extra;
    extra.reserve(Flags.size());
    const int32_t n = int32_t(Text.size());
    int32_t pos = 1, added = 0;
    while (pos <= n) {
        int32_t more = 0;
        for (;;) {
            bool ends = false;
            pos = CutRow(Editor, Text, pos, ends) + 1;
            if (ends) break;
            ++more;
        }
        // One entry per logical line, holding the rows beyond its first: 0 means that the line
        // fits.
        extra.push_back(more);
        added += more;
    }
    const size_t lines = extra.size();
    Flags.resize(lines, 0);
    Flags.resize(lines + size_t(added));
    size_t to = Flags.size();
    // Going backwards lets the array grow in place: to never falls below i + 1 before line i is
    // read, so no unread byte is overwritten. With extras 0, 2, 0 the three bytes become five
    // rows: first and last, first, middle, last, first and last.
    for (size_t i = lines; i-- > 0;) {
        const TLineInfos own = TLineInfos(Flags[i] & kLineFlags);
        if (extra[i] == 0) {
            Flags[--to] = TLineInfos(own | kPre | kEnd);
            continue;
        }
        Flags[--to] = TLineInfos(own | kEnd);
        for (int32_t r = 0; r < extra[i] - 1; ++r)
            Flags[--to] = own;
        Flags[--to] = TLineInfos(own | kPre);
    }
    Q_ASSERT(to == 0);
}

void WrapChanged(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    for (TCustomEditor* p : PanesOfDocument(Editor)) {
        const bool wrapped = c.C_WordWrap || c.C_DoQuickWordWrap;
        // Once the whole wrap width fits, there is nothing to scroll to: margin 10, wrap position
        // 640 and two spaces of 8 need 666, so a client width of 800 sends the pane back to 0.
        if (wrapped && p->FCurrentScrollX > 0 &&
            p->FMarginX + c.C_WordWrapPos + 2 * c.C_SpaceCharWidth <= p->FClientWidth)
            SetScrollX(p, 0, p->FCurrentScrollX);
        p->FDoCalc_QWW = true;
        p->InvalidateEditor();
    }
}

void DoWordWrap(TCustomEditor* Editor, bool IsWrap, bool Quiet) {
    TCustomEditor* e = Editor;
    // Typed text may still be in the line buffer, and the wrap reads only the blocks.
    e->SetCurLineToStrMass();
    TCommonData& c = *e->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0 || c.C_DoNotWordWrap) return;
    if (c.C_CSV_Form && IsWrap) {
        c.C_ShowOption.Exclude(soWordWrap);
        c.C_WordWrap = false;
        MessageDlgCenterPos(GetMsg_Dir_FileName(c.C_CurrentFileName) +
                                QStringLiteral("\r\n\r\nこのファイルはCSV整列しています。\r\n"
                                               "CSV整列しているファイルはワードラップできません。\r\n"
                                               "CSV整列を解除してから再度実行してください。"),
                            mtInformation, mbOKOnly, mbOK, e);
        return;
    }
    ChangeWorkingCursor(e);
    if (c.C_SelectType == stBox || c.C_SelectType == stHScale || c.C_SelectType == stHScale_CSV_Header)
        c.C_SelectType = stNone;
    if (c.C_CurCharY > c.C_LastLine) MoveFileEnd(e);
    const int64_t preLast = c.C_LastLine, preLastReturn = c.C_LastReturnCharY;
    const int64_t index = c.C_CurCharIndex;
    const int32_t over = c.C_CurOverCharX;
    if (over > 0) MoveLineEnd(e);
    // The top of the view is remembered as a logical line because display line numbers change with
    // the wrap.
    SaveVisibleFirstReturnCharY(e);

    bool stopped = false;
    {
        // Runs on normal completion and on a user stop alike. It compares with the earlier counts,
        // ends the C_WordWrapping state and resets the walk hint, since positions found earlier
        // refer to the old rows.
        struct Finally {
            TCustomEditor* e;
            int64_t preLast, preLastReturn;
            ~Finally() {
                TCommonData& c = *e->FCommon;
                c.C_LastLineChanged = c.C_LastLine != preLast;
                c.C_LastReturnChanged = c.C_LastReturnCharY != preLastReturn;
                c.C_DidWordWrap = true;
                c.C_WordWrapping = false;
                c.C_DoCalcAccentRangeInfo = true;
                c.C_CalcFlag = 1;
                CaretShow(e);
            }
        } finally{e, preLast, preLastReturn};
        c.C_WordWrapping = true;
        CaretHide(e);
        e->SetWordWrapInfo(IsWrap);
        // C_WordWrap is tested after SetWordWrapInfo, so a wrap request that leaves it off goes to
        // UnwrapAll.
        if (c.C_WordWrap && IsWrap) {
            stopped = !WrapAll(e, preLastReturn);
            c.C_NeedRedoWordWrap = false;
        } else {
            UnwrapAll(e);
        }
    }
    if (stopped) {
        // Blocks already wrapped are undone by a second run, started after the scope above has
        // closed so that C_WordWrapping is false again. It passes false, cannot be stopped, and
        // does the caret and view work itself.
        DoWordWrap(e, false, Quiet);
        return;
    }

    e->FHorzScrolled = false;
    RestoreCursor(e);
    RestoreVisibleFirstReturnCharY(e);
    for (TCustomEditor* p : PanesOfDocument(e))
        SetVisibleFirstReturnCharY(p);
    e->ShowAllWindowText();
    e->InvalidateEditors();
    WrapChanged(e);
    c.C_CalcFlag = 1;
    // A caret standing past the line end keeps that distance only without wrap; under wrap the
    // distance is taken off the index and 0 is passed.
    if (c.C_WordWrap)
        SetCurCharIndex(e, std::max<int64_t>(0, index - over), 0);
    else
        SetCurCharIndex(e, index, over);
    MoveCurrentA(e, c.C_CurCharX, c.C_CurCharY);
    CaretShow(e);
    c.C_StrMassInfoChanged = true;
    e->WordWrapped(IsWrap);
    if (auto* box = qobject_cast<TEditors*>(e->FParentEditor); box && box->OnWordWrapped)
        box->OnWordWrapped(e, IsWrap);
    if (!Quiet) DoBeep();
}

void SetWordWrapLines(TCustomEditor* Editor, int32_t MassIndex, int32_t MassLine, int32_t MassCharIndex,
                      int32_t LineCount, int64_t StartLine, int64_t& StopLine, bool CountOld, bool Invalidate,
                      bool InvalidateVScale, bool InvalidateToEnd, bool Edited) {
    (void)CountOld; // the old rows are always counted
    TCustomEditor* e = Editor;
    e->SetCurLineToStrMass();
    TCommonData& c = *e->FCommon;
    if (!c.C_Lines || MassIndex < 0 || MassIndex >= c.C_Lines->Count()) return;
    const int64_t preLast = c.C_LastLine;
    PassProgress progress;
    if (LineCount > plat::Tuned().WordWrapLinesProgressLines)
        progress.Start(e, fpDoWordWrap, LineCount, false);

    int64_t firstLine = StartLine, lastRow = StartLine, line = StartLine, stop = StopLine;
    // Holds references to the locals, so it acts on their final values whichever way the loop
    // ends. StopLine thus returns the last row written.
    struct Finally {
        TCustomEditor* e;
        int64_t& StopLine;
        const int64_t &firstLine, &lastRow, &preLast;
        bool Invalidate, InvalidateVScale, InvalidateToEnd;
        ~Finally() {
            TCommonData& c = *e->FCommon;
            StopLine = lastRow;
            int64_t textTo = lastRow, rulerTo = lastRow;
            // A changed total shifts all rows below. Taking the larger count also repaints rows
            // that are gone: from 100 down to 98, painting still runs through 100.
            if (c.C_LastLine != preLast || InvalidateToEnd) {
                textTo = rulerTo = std::max(preLast, c.C_LastLine);
                if (c.C_ShowWordWrapOnlyReturn) rulerTo = kRulerToEnd;
            }
            if (InvalidateVScale) e->VScaleInvalidate(firstLine, rulerTo);
            if (Invalidate) e->PartialInvalidate(0, -1, firstLine, textTo);
        }
    } finally{e, StopLine, firstLine, lastRow, preLast, Invalidate, InvalidateVScale, InvalidateToEnd};

    int64_t done = 0;
    for (int32_t k = MassIndex; k < c.C_Lines->Count(); ++k) {
        PStrMass m = c.C_Lines->Get(k);
        const bool loaded = DoLoadMassInfo(e, k);
        struct Release {
            TCustomEditor* e;
            PStrMass m;
            bool loaded;
            ~Release() {
                if (loaded) DeleteMassInfo(e, m);
            }
        } release{e, m, loaded};
        if (m->MassStr.isEmpty() || m->LineInfo.empty()) continue;
        MassChanged(m);
        auto& li = m->LineInfo;
        const QStringView text = BlockTextOf(m);
        int32_t row = 0, pos = 1;
        if (k == MassIndex) {
            row = std::clamp(MassLine, 0, m->LineCount - 1);
            (void)MassCharIndex; // the start is found from the row, which the flags tie to the text
            while (row > 0 && !(li[size_t(row)] & kPre)) {
                if (Edited) li[size_t(row)] |= kEdited;
                --row;
                --line;
            }
            if (Edited) li[size_t(row)] |= kEdited;
            pos = LineStartOfRow(m, text, row);
            firstLine = line;
        }
        if (!RunsMatchText(m)) {
            // Rows that no longer follow the text's logical lines: the whole block is cut afresh.
            const int32_t old = m->LineCount;
            Delete_LineInfo(m);
            WrapBlockRows(e, text, li);
            m->LineCount = int32_t(li.size());
            c.C_LastLine += m->LineCount - old;
            if (k == MassIndex) firstLine = line - row;
            lastRow = line - row + m->LineCount - 1;
            if (stop > line - row + old - 1) {
                stop += m->LineCount - old;
                line = lastRow + 1;
                continue;
            }
            break;
        }
        // The old range: whole runs from the start row through the one holding display line stop.
        int32_t end = row;
        for (int64_t l = line;; ++end, ++l) {
            if (end >= m->LineCount - 1) break;
            if ((li[size_t(end)] & kEnd) && l >= stop) break;
        }
        const int32_t oldRows = end - row + 1;
        std::vector<TLineInfos> rows;
        rows.reserve(size_t(oldRows) + 4);
        int32_t r = row;
        while (r <= end && pos <= int32_t(text.size())) {
            int32_t runEnd = r;
            TLineInfos own = TLineInfos(li[size_t(r)] & kLineFlags);
            while (runEnd < end && !(li[size_t(runEnd)] & kEnd))
                own |= TLineInfos(li[size_t(++runEnd)] & kLineFlags);
            // An edit may have marked only the row it touched: the line's flags go to all its rows,
            // and a line that gains rows is an edited one.
            const size_t first = rows.size();
            for (int32_t piece = 0;; ++piece) {
                bool ends = false;
                pos = CutRow(e, text, pos, ends) + 1;
                // True from the first piece beyond the old run: a run at rows 4 and 5 is marked
                // when its third piece is cut. The flags are therefore put on the rows only after
                // the whole line is cut.
                if (r + piece > runEnd || Edited) own |= kEdited;
                TLineInfos f = 0;
                if (piece == 0) f |= kPre;
                if (ends) f |= kEnd;
                rows.push_back(f);
                if (ends) break;
            }
            for (size_t k = first; k < rows.size(); ++k)
                rows[k] |= own;
            r = runEnd + 1;
            ++done;
        }
        const int32_t gained = int32_t(rows.size()) - oldRows;
        li.erase(li.begin() + row, li.begin() + end + 1);
        li.insert(li.begin() + row, rows.begin(), rows.end());
        // The flags, the block's count and the document's total change together; walks skip blocks
        // by these counts and would land on wrong rows otherwise.
        m->LineCount += gained;
        c.C_LastLine += gained;
        Q_ASSERT(m->LineCount == int32_t(li.size()));
        lastRow = line + int64_t(rows.size()) - 1;
        if (progress.form) {
            progress.Label(Grouped(done) + QStringLiteral(" / ") + Grouped(LineCount) +
                           QStringLiteral(" → ") + Grouped(lastRow - (line + oldRows - 1)) +
                           QStringLiteral(" / ") + Grouped(c.C_LastLine + 1) + QStringLiteral(" 行"),
                           done);
            progress.Step(1);
        }
        // A range that runs on past the block's last row continues in the next block.
        if (stop <= line + oldRows - 1) break;
        stop += gained;
        line = lastRow + 1;
    }
}

void RewrapCaretLines(TCustomEditor* Editor, int64_t StopRow, int64_t Returns) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    Editor->SetCurLineToStrMass();
    Returns = std::max<int64_t>(0, Returns);
    c.C_CalcFlag = 1;
    CalcTempInfoFromCharIndex(
        Editor, std::clamp<int64_t>(c.C_CurCharIndex, 0, std::max<int64_t>(0, c.C_LastCharIndex)));
    const int64_t caretReturn = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
    // These are copied out because the second walk overwrites the temporary position.
    const int32_t massIndex = c.C_TempMassIndex, massLine = c.C_TempLineTopMassLine;
    const int32_t massCharIndex = c.C_TempLineTopMassCharIndex;
    const int64_t startLine = c.C_TempMassTopLine + c.C_TempLineTopMassLine;
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(Editor,
                               std::min(caretReturn + Returns, std::max<int64_t>(0, c.C_LastReturnCharY)));
    int64_t stop = std::max(StopRow, c.C_TempMassTopLine + c.C_TempLineTopMassLine);
    SetWordWrapLines(Editor, massIndex, massLine, massCharIndex,
                     int32_t(std::min<int64_t>(INT32_MAX, Returns + 1)), startLine, stop, true, true, true,
                     false, false);
    c.C_CalcFlag = 1;
}

void SetLineInfoWordWrapTopLine(TCustomEditor*, PStrMass Mass, int32_t Row, bool Edited) {
    if (!Mass) return;
    auto& li = Mass->LineInfo;
    // Goes downwards only and stops after the row that ends the line, so Row has to be the line's
    // top row for the whole line to change.
    for (int32_t r = std::max(0, Row); r < int32_t(li.size()); ++r) {
        if (Edited)
            li[size_t(r)] |= kEdited;
        else
            li[size_t(r)] &= TLineInfos(~kEdited);
        if (li[size_t(r)] & kEnd) break;
    }
}

bool IsCurLineEnd(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || c.C_CurCharY > c.C_LastLine || c.C_CurMassIndex < 0 ||
        c.C_CurMassIndex >= c.C_Lines->Count())
        return true;
    // Without any wrap each row is a whole logical line.
    if (!c.C_WordWrap && !c.C_DoQuickWordWrap) return true;
    const TBlockText b(Editor, c.C_CurMassIndex);
    const int32_t first = c.C_CurMassCharIndex;
    if (first < 1 || first > b.Size()) return true;
    const int32_t lineEnd = b.LineEndFrom(first);
    if (lineEnd > b.Size()) return true;
    bool le = false;
    // The row is cut anew from the text instead of read from the stored flags, and only le is
    // used, not the returned position.
    GetWordWrapIndex(Editor, b.Text(), first, lineEnd, le);
    return le;
}
