/*
 * Removes selected text from the document and repairs what hangs on it: bookmarks, caret, visible
 * rows, painting and emptied swap folders. Control runs inward from SelDelete, which opens and
 * closes the undo step, through SelDeleteA, which handles caret and cursor, to SelDeleteB, which
 * takes the stream or the box path. The functions share state through the FCommon record, whose
 * selection ends are read after ResetSelectInfo. Bookmarks are dealt with before the text goes,
 * since their positions refer to the old text. Row duplication and row deletion are built on the
 * same paste and delete paths.
 */
#include "Editors_SelDelete.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_BookMark.h"
#include "Editors_BoxDelete.h"
#include "Editors_Datas.h"
#include "Editors_LineBits.h"
#include "Editors_MassOpe.h"
#include "Editors_Paste.h"
#include "Editors_Record.h"
#include "Editors_TrailBlanks.h"
#include "M_Msgs.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Invalid.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_Select.h"
#include "editor/view/Editors_Walk.h"

namespace {

// The column-shaped kinds. SelDelete asks this to decide whether the visible lines and the caret's
// line must be saved and put back around the deletion.
bool IsBoxShape(TSelectType t) {
    return t == stBox || t == stHScale || t == stHScale_CSV_Header;
}

// The panes of the editor control holding Editor (Editor alone outside one).
std::vector<TCustomEditor*> PanesOf(TCustomEditor* Editor) {
    std::vector<TCustomEditor*> panes;
    if (auto* box = qobject_cast<TEditors*>(Editor->FParentEditor)) {
        for (TCustomEditor* p : box->FEditor)
            if (p) panes.push_back(p);
    }
    // The result is never empty, so callers can loop over it without a special case for a pane
    // outside a TEditors control.
    if (panes.empty()) panes.push_back(Editor);
    return panes;
}

// Removes a folder only when nothing is left in it.
void RemoveIfEmpty(const QString& dir) {
    QDir d(dir);
    // Hidden and system entries count as content too, so a folder holding just those stays.
    if (d.exists() && d.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        QDir().rmdir(dir);
}

} // namespace

// Called with the last swap file number from before a deletion. If the number fell, the folders
// above the new last one are tried from the top down. Example: old folder 5 and new folder 3 try 5
// and 4 and leave 3 alone. An old number below zero, or one that did not fall, does nothing.
void RemoveEmptiedSwapFolders(TCustomEditor* Editor, int32_t OldLastMassFileNameNum) {
    const TCommonData& c = *Editor->FCommon;
    if (c.C_LastMassFileNameNum >= OldLastMassFileNameNum || OldLastMassFileNameNum < 0) return;
    const int32_t newNum = std::max(0, c.C_LastMassFileNameNum);
    if (c.C_IsPluralIndWorkDir) {
        const int32_t oldDir = GetBeadsFolderIndex(&c, OldLastMassFileNameNum);
        // With the last number below zero the lookup is skipped and 0 is the lower bound, so
        // folder 0 itself is not tried.
        const int32_t newDir = c.C_LastMassFileNameNum < 0 ? 0 : GetBeadsFolderIndex(&c, newNum);
        for (const QString& work : c.C_UseWorkDirs) {
            QString base = work;
            if (!base.endsWith(u'/')) base += u'/';
            for (int32_t k = oldDir; k > newDir; --k)
                RemoveIfEmpty(base + QStringLiteral("Dir") + QString::number(k));
        }
        return;
    }
    const int32_t oldDir = GetWorkStrDirIndex(&c, OldLastMassFileNameNum);
    const int32_t newDir = c.C_LastMassFileNameNum < 0 ? 0 : GetWorkStrDirIndex(&c, newNum);
    for (int32_t k = oldDir; k > newDir; --k)
        RemoveIfEmpty(GetWorkStrDirNameOnly(&c, k));
}

void SelDelete(TCustomEditor* Editor, bool Trimming) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsReadOnly) return;
    if (c.C_WordWrap && (c.C_SelectType == stBox || c.C_SelectType == stHScale)) {
        DoBeep();
        return;
    }
    TEditorsDatas& d = EditorsDatas();
    // Read before the option is switched off below, so that Close switches it on again only if it
    // was on at the start.
    const bool canUndo = c.C_EditOption.Contains(eoCanUndo);
    const bool withoutUndo = d.DeleteWithoutUndo;
    if (withoutUndo) {
        // A journal that is kept would no longer match the text: without the reset nothing is deleted.
        if (!ResetUndo(Editor)) return;
        c.C_EditOption.Exclude(eoCanUndo);
    } else {
        Start_ReEdit(Editor);
        if (Editor->CouldUndo()) {
            if (c.C_SelectType != stNone) CanDoEdit_Select(Editor);
            DoEdit_EditBegin(Editor);
        }
    }
    // The destructor runs on every way out, also when the deletion throws. CouldUndo is asked
    // before eoCanUndo comes back; the other way round, an unrecorded deletion could end a step
    // that was never begun. The second reset comes last, once the text is final.
    struct Close {
        TCustomEditor* e;
        bool canUndo, withoutUndo;
        ~Close() {
            TCommonData& c = *e->FCommon;
            if (e->CouldUndo()) {
                e->ShowAllWindowText();
                DoEdit_EditEnd(e);
            }
            if (canUndo) c.C_EditOption.Include(eoCanUndo);
            if (withoutUndo) {
                // The user agreed to the reset already.
                TEditorsDatas& d = EditorsDatas();
                // The flag is true for this one ResetUndo call and then returns to its earlier
                // value.
                const bool kept = d.UnrecordedEditing;
                d.UnrecordedEditing = true;
                ResetUndo(e);
                d.UnrecordedEditing = kept;
            }
        }
    } close{Editor, canUndo, withoutUndo};
    // Worked out before SelDeleteA, which sets the selection type to stNone.
    const bool box = !c.C_SelectDropping && IsBoxShape(c.C_SelectType);
    if (box) SaveVisibleFirstReturnCharY(Editor);
    SelDeleteA(Editor, Trimming, true, true, true, true);
    if (box) AfterEdit_SelectBox(Editor, -1, 0);
}

// Wraps SelDeleteB with the cursor shape, the caret and the clean-up. First is true for a deletion
// that stands alone: it starts the edit and tidies blanks afterwards. SelectDrop passes false,
// because it has started the edit itself and a tidy-up could shift its drop place. With DoDelete
// false the SelectChanged notice is left out.
void SelDeleteA(TCustomEditor* Editor, bool Trimming, bool DoDelete, bool ChangeCaret, bool First,
                bool CheckBookMark) {
    Editor->SetCurLineToStrMass();
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (c.C_SelectType == stNone) return;
    ChangeWorkingCursor(e);
    // Holds its own copy of the pane pointer: e is reassigned further down, and the cursor must be
    // restored on the pane where it was changed.
    struct Finally {
        TCustomEditor* e;
        ~Finally() {
            RestoreCursor(e);
            e->SetCurLineToStrMass();
        }
    } finally{e};
    if (First) Start_ReEdit(e);
    if (ChangeCaret) CaretHide(e);
    SelDeleteB(e, Trimming, DoDelete, ChangeCaret, CheckBookMark);
    // The caret may have gone back to the column before, which then shows it.
    e = e->CurrentEditor();
    SetSelectType(e, stNone);
    // The caret's row may no longer exist: on row 12 with a last row of 9 it goes to row 9.
    if (c.C_CurCharY > c.C_LastLine) SetCurCharXY(e, c.C_CurCharX, c.C_LastLine);
    ShowPos(e, c.C_CurCharX, c.C_CurCharY, 10);
    // With word wrap the caret may not stay beyond the row's end: a row of 20 puts it at column
    // 19, an empty one at 0.
    if (c.C_WordWrap && c.C_CurOverCharX > 0) SetCurCharX(e, std::max(0, c.C_CurLineLen - 1));
    if (ChangeCaret && !c.C_KeyDowned) ShowCaretFromChar(e, -1);
    // Blank text and trailing blanks the deletion left at the caret.
    if (First && e->CouldUndo()) {
        if (c.C_EditOption.Contains(eoDeleteLastEmptyLines)) DeleteLastEmptyLines(e);
        if (c.C_EditOption.Contains(eoDeleteLineEndSpace)) DeleteLineEndSpaceTabs(e, true);
    }
    if (DoDelete) e->SelectChanged(stNone);
    c.C_PowerDrawVScaleRect = true;
    if (c.C_UseAccentRange) {
        c.C_DoCalcAccentRangeInfo = true;
        e->PartialInvalidate(-1, -1, c.C_CurCharY, -1);
    }
}

// The order matters: the caret goes to the start, bookmarks are taken, the row where wrapping
// restarts is found, and then the text is deleted. Afterwards the new totals are compared with the
// old ones to set the change flags and the range to repaint.
void SelDeleteB(TCustomEditor* Editor, bool Trimming, bool DoDelete, bool ChangeCaret, bool CheckBookMark) {
    TCommonData& c = *Editor->FCommon;
    ChangeWorkingCursor(Editor);
    const int32_t oldLastMass = c.C_LastMassFileNameNum;
    const int64_t oldLastLine = c.C_LastLine, oldLastReturn = c.C_LastReturnCharY;
    struct Finally {
        TCustomEditor* e;
        int32_t oldLastMass;
        ~Finally() {
            RemoveEmptiedSwapFolders(e, oldLastMass);
            RestoreCursor(e);
        }
    } finally{Editor, oldLastMass};
    const TSelectType kind = c.C_SelectType;
    const bool box = kind == stBox || kind == stHScale || kind == stHScale_CSV_Header;
    if (kind == stBox || kind == stHScale) c.C_NoIncreaseEditing = true;
    c.C_DoSelDelete = DoDelete;
    Editor->ResetSelectInfo();
    // The index also counts columns past the line end: index 43 with 3 such columns means
    // character 40.
    const int64_t start = c.C_SelStartCharIndex - c.C_SelStartOverCharX;
    const int64_t stop = c.C_SelStopCharIndex - c.C_SelStopOverCharX;
    // The caret is left alone only when it stands exactly on the start with no columns past the
    // line end.
    if (c.C_CurCharIndex - c.C_CurOverCharX != start || c.C_CurOverCharX != 0) {
        if (ChangeCaret) {
            if (box)
                MoveCurCharIndex(Editor, c.C_SelStartCharIndex, c.C_SelStartOverCharX, 1);
            else
                MoveCurCharIndex(Editor, start, 0, 1);
        } else {
            SetCurCharIndexB(Editor, start, 0);
        }
    }
    const int64_t caretIndex = c.C_CurCharIndex;
    const int32_t caretOver = c.C_CurOverCharX;
    Start_ReEdit(Editor);
    // Bookmarks are found by character positions of the old text, so this has to precede the
    // deletion.
    if (Editor->CouldUndo() && !c.C_IsList && CheckBookMark) {
        if (box)
            DoDeleteBookMarkBox(Editor, start, stop, true);
        else
            DoDeleteBookMarkSerial(Editor, start, stop, true);
    }
    // Found while the old rows still exist. Without word wrap it is simply the selection's first
    // row and line.
    TWordWrapTopLine top;
    top.WrapCharY = c.C_SelStartCharY;
    top.WrapMassLine = c.C_SelStartMassLine;
    if (c.C_WordWrap)
        top = GetWordWrapTopLine(Editor, c.C_SelStartCharX, c.C_SelStartCharY, c.C_SelStartMassIndex,
                                 c.C_SelStartMassCharIndex, c.C_SelStartMassLine);
    CaretShow(Editor);
    // A box touches its rows down to the last one; a stream selection collapses into its first
    // row.
    const int64_t stopLine = box ? c.C_SelStopCharY : c.C_SelStartCharY;
    if (!box) {
        if (Editor->CouldUndo())
            SaveLineInfo_KnownRange(Editor, c.C_SelStartMassIndex, top.WrapMassLine, c.C_SelStartReturnCharY,
                                    c.C_SelStopReturnCharY);
        SerialSelDelete(Editor, Trimming);
        // The deletion may have dropped blocks, the start block included: start block 5 with 5
        // blocks left gives 4.
        const int32_t startMass = std::min(c.C_SelStartMassIndex, c.C_Lines->Count() - 1);
        Editor->ModifyStrMassSerial(startMass, startMass);
    } else {
        BoxSelDelete(Editor, Trimming);
    }
    c.C_LastLineChanged = c.C_LastLine != oldLastLine;
    c.C_LastReturnChanged = c.C_LastReturnCharY != oldLastReturn;
    Editor->SetCurInfo();
    int64_t firstRow = c.C_CurCharY;
    if (c.C_WordWrap) {
        ModifyCurCharIndex(Editor, 0, 0, c.C_LastReturnChanged);
        // Rewrapping can begin above the caret's row, so the repaint starts at the higher of the
        // two.
        firstRow = std::min(top.WrapCharY, c.C_CurCharY);
    } else {
        SetCurCharIndexB(Editor, c.C_CurCharIndex, c.C_CurOverCharX);
    }
    Editor->Finalize_Invalid(firstRow, stopLine, oldLastLine, c.C_CurReturnCharY,
                             c.C_LastReturnCharY - oldLastReturn);
    Editor->RestoreSelectInfo();
    CancelSelecting(Editor);
    Editor->InvalidateEditors();
    AfterMove(Editor);
    // A stream deletion ends with the caret on the start noted before the text went. For a box,
    // SelDelete places the caret later through AfterEdit_SelectBox.
    if (!box)
        SetCurCharIndexB(Editor, caretIndex - caretOver, 0);
    else
        c.C_NoIncreaseEditing = false;
}

// A bare stream deletion without repainting or swap folder clean-up. The ends are copied before
// RestoreSelectInfo, which may change them. Whether the step is journalled depends on
// C_DoSelDelete, taken here as it stands.
void SelDeleteC(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    Editor->ResetSelectInfo();
    const int64_t start = c.C_SelStartCharIndex - c.C_SelStartOverCharX;
    const int64_t stop = c.C_SelStopCharIndex - c.C_SelStopOverCharX;
    Editor->RestoreSelectInfo();
    DoDeleteBookMarkSerial(Editor, start, stop, true);
    SerialSelDelete(Editor, false);
    CancelSelecting(Editor);
}

void SerialSelDelete(TCustomEditor* Editor, bool Trimming) {
    TCommonData& c = *Editor->FCommon;
    // Journalled while the characters are still in the blocks.
    if (!c.C_DoReopenPartFile && c.C_DoSelDelete && Editor->CouldUndo())
        DoEdit_DeleteSerial(Editor, etDeleteSerial, Trimming, 0, 0);
    Editor->ResetSelectInfo();
    MoveCurCharIndex(Editor, c.C_SelStartCharIndex, c.C_SelStartOverCharX, 1);
    // With Trimming set the work stops at the journal step and the caret move; DeleteSerial is not
    // called.
    if (!Trimming) {
        Editor->SetCurLineToStrMass();
        Editor->DeleteSerial(c.C_SelStartCharIndex - c.C_SelStartOverCharX, c.C_SelStartMassIndex,
                             c.C_SelStartMassLine, c.C_SelStartMassReturnCharY, c.C_SelStartMassCharIndex,
                             c.C_SelStartCharX - c.C_SelStartOverCharX, c.C_SelStopMassIndex,
                             c.C_SelStopMassLine, c.C_SelStopMassReturnCharY, c.C_SelStopMassCharIndex,
                             c.C_SelStopCharX - c.C_SelStopOverCharX);
    }
    Editor->RestoreSelectInfo();
}

void BoxSelDelete(TCustomEditor* Editor, bool Trimming) {
    TCommonData& c = *Editor->FCommon;
    // A box without width covers no characters, so neither caret nor text is touched.
    if (c.C_SelStartX == c.C_SelStopX) return;
    Editor->ResetSelectInfo();
    MoveCurCharIndex(Editor, c.C_SelStartCharIndex, c.C_SelStartOverCharX, 1);
    DeleteBox(Editor, c.C_SelStartCharIndex - c.C_SelStartOverCharX,
              c.C_SelStopCharIndex - c.C_SelStopOverCharX, Trimming);
    Editor->RestoreSelectInfo();
}

void DoubleLine(TCustomEditor* Editor) {
    Editor->SetCurLineToStrMass();
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsReadOnly || !c.C_CurMassStr) return;
    const int64_t index = c.C_CurCharIndex;
    const int32_t over = c.C_CurOverCharX;
    // C_CurMassCharIndex counts from 1 and mid from 0, hence the minus one.
    QString row = c.C_CurMassStr->mid(c.C_CurMassCharIndex - 1, c.C_CurLineLen);
    const bool lastRow = row.endsWith(QChar(EOF_CHAR));
    if (lastRow) row.chop(1);
    // The block holds this line end as a single mark, while the paste is given the CR LF pair.
    if (row.endsWith(QChar(LEC_CRLF))) {
        row.chop(1);
        row += QStringLiteral("\r\n");
    }
    if (row.isEmpty()) return;
    // The last row has no line end: its copy goes on a row of its own, after the document's line end.
    if (lastRow) {
        const char16_t code = c.C_UseLineEndCode ? c.C_UseLineEndCode : LEC_CRLF;
        row.prepend(code == LEC_CRLF ? QStringLiteral("\r\n") : QString(QChar(code)));
    }
    Start_ReEdit(Editor);
    // The target is the row's start plus its length: index 108 at column 8 in a row of 20 gives
    // 120. Columns past the line end cancel out.
    MoveCurCharIndex(Editor,
                     c.C_CurCharIndex - c.C_CurOverCharX + c.C_CurLineLen - (c.C_CurCharX - c.C_CurOverCharX),
                     0, 1);
    if (Editor->CouldUndo()) {
        // Records the place from before the move, so undo can bring the caret back to where the
        // user had it.
        DoEdit_MoveCurCharIndex(Editor, index, over, etMoveCurCharIndex);
        DoEdit_Continue(Editor);
    }
    ChangeWorkingCursor(Editor);
    struct Restore {
        TCustomEditor* e;
        ~Restore() { RestoreCursor(e); }
    } restore{Editor};
    PasteStrSerial(Editor, row);
    Editor->CaretPosChanged();
}

void DeleteLine(TCustomEditor* Editor) {
    Editor->SetCurLineToStrMass();
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsReadOnly) return;
    Start_ReEdit(Editor);
    const int64_t index = c.C_CurCharIndex;
    const int32_t over = c.C_CurOverCharX;
    // Index and column both include columns past the line end, so these cancel: index 123 at
    // column 23 gives 100.
    const int64_t rowStart = c.C_CurCharIndex - c.C_CurCharX;
    MoveCurCharIndex(Editor, rowStart, 0, 1);
    if (Editor->CouldUndo()) {
        DoEdit_MoveCurCharIndex(Editor, index, over, etMoveCurCharIndex);
        DoEdit_Continue(Editor);
    }
    TCustomEditor* e = Editor->CurrentEditor();
    // The end mark is no character of the row: the last row deletes up to it.
    const int64_t rowStop = std::min(rowStart + c.C_CurLineLen, std::max<int64_t>(0, c.C_LastCharIndex));
    // The row's length includes its line end, so the next row moves up. A last row starting at 100
    // with length 6 and a last index of 105 gives the range 100 to 105.
    SetSelectRange(e, rowStart, rowStop, 0, 0, stSerial, true, true);
    SelDelete(e, false);
    e->CaretPosChanged();
}

// Cuts the document's tail from ALastCharIndex on and records no undo step here. An index below
// zero, or at or past the end, changes nothing.
void CutLast(TCustomEditor* Editor, int64_t ALastCharIndex) {
    TCommonData& c = *Editor->FCommon;
    if (ALastCharIndex < 0 || ALastCharIndex >= c.C_LastCharIndex) return;
    Editor->SetCurLineToStrMass();
    struct Place {
        TCharPos pos;
        int32_t mass, line, returns, top;
    };
    auto placeOf = [&](int64_t index) {
        // GetCharPos leaves the block place in the C_Temp fields, which the next call overwrites,
        // so each result is copied at once.
        c.C_CalcFlag = 1;
        Place p{Editor->GetCharPos(index), 0, 0, 0, 0};
        p.mass = c.C_TempMassIndex, p.line = c.C_TempMassLine, p.returns = c.C_TempMassReturnCharY;
        p.top = c.C_TempMassCharIndex;
        return p;
    };
    const Place a = placeOf(ALastCharIndex);
    const Place b = placeOf(c.C_LastCharIndex);
    Editor->DeleteSerial(ALastCharIndex, a.mass, a.line, a.returns, a.top, a.pos.CharX, b.mass, b.line,
                         b.returns, b.top, b.pos.CharX);
    Editor->PartialInvalidate(-1, -1, a.pos.CharY, -1);
    Editor->VScaleInvalidate(a.pos.CharY, -1);
}

void SelectAll(TCustomEditor* Editor) {
    SelectAllA(Editor, true, true);
}

void SelectAllA(TCustomEditor* Editor, bool Repaint, bool RaiseEvent) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection) return;
    Editor->SetCurLineToStrMass();
    DrawLineCursor(Editor, false, false, false);
    c.C_SelectType = stAll;
    SetSelectStartInfo_Top(Editor);
    SetSelectStopInfo_Last(Editor);
    c.C_SelectingAll = true;
    // Set again after the two calls, so the type is stAll whatever they did to it.
    c.C_SelectType = stAll;
    c.C_IsSelected = true;
    c.C_ManualSelected = true;
    if (Repaint) Editor->PartialInvalidate(-1, -1, 0, c.C_LastLine);
    DrawLineCursor(Editor, false, true, false);
    if (RaiseEvent) Editor->SelectChanged(stAll);
    if (Repaint && c.C_DoQuickWordWrap) Editor->InvalidateEditors();
}

// First half of a pair with AfterEdit_SelectBox; it must run before the edit. It keeps logical
// lines, not display rows, plus the character count used to find the caret's place again.
void SaveVisibleFirstReturnCharY(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    for (TCustomEditor* p : PanesOf(Editor))
        p->FVisibleFirstReturnCharYA = p->FVisibleFirstReturnCharY;
    c.C_CurReturnCharYA = c.C_CurReturnCharY;
    c.C_CharCount_SelectBox = GetCharCount_SelectBox(Editor);
}

void RestoreVisibleFirstReturnCharY(TCustomEditor* Editor) {
    for (TCustomEditor* p : PanesOf(Editor))
        p->FVisibleFirstReturnCharY = p->FVisibleFirstReturnCharYA;
}

// The saved line is clamped to the lines left: saved 12 with a last line of 9 gives 9. The caret
// then stands C_CharCount_SelectBox characters after that line's start.
void RestoreCurReturnCharY(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    c.C_CurReturnCharY =
        std::clamp<int64_t>(c.C_CurReturnCharYA, 0, std::max<int64_t>(0, c.C_LastReturnCharY));
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(Editor, c.C_CurReturnCharY);
    const int64_t lineStart = c.C_TempLineTopCharIndex;
    MoveCurCharIndex(Editor, lineStart + c.C_CharCount_SelectBox, 0, 1);
}

// Second half of the pair. The saved lines must be back before the panes recompute their first
// rows from them. A negative ACharIndex, as SelDelete passes, returns the caret to its saved line;
// otherwise it goes to the given place. The caret step comes last so that it holds the final
// place.
void AfterEdit_SelectBox(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX) {
    TCommonData& c = *Editor->FCommon;
    RestoreVisibleFirstReturnCharY(Editor);
    // Each pane finds its first visible row again from its first visible logical line.
    Editor->ModifyVisibleFirstInfo_AfterEdit();
    Editor->InvalidateEditors();
    if (ACharIndex < 0)
        RestoreCurReturnCharY(Editor);
    else
        MoveCurCharIndex(Editor, ACharIndex, AOverCharX, 1);
    if (Editor->CouldUndo())
        DoEdit_MoveCurCharIndex(Editor, c.C_CurCharIndex, c.C_CurOverCharX, etMoveCurCharIndex);
}
