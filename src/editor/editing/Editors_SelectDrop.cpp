/*
 * Moves or copies the selection by dragging it, within one document or from another editor.
 * SelectDrop writes the text to the select-drop data file, deletes the original for a move, pastes
 * from the file at the corrected drop place and brackets it all with journal steps. Undo and redo
 * read the recorded step and work from the same range of that file, so the range must be set
 * before the file is opened. A drop from another document goes through a temporary file instead,
 * and the source loses its text last. Flags and positions in FCommon carry the drag from mouse
 * press to drop.
 */
#include "Editors_SelectDrop.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "Editors.h"
#include "Editors_Datas.h"
#include "Editors_LineEdited.h"
#include "Editors_Paste.h"
#include "Editors_Record.h"
#include "Editors_Redo.h"
#include "Editors_Save.h"
#include "Editors_SelDelete.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "Editors_WorkFiles.h"
#include "M_CharCodes.h"
#include "M_Msgs.h"
#include "M_WinUtils.h"
#include "Mireza_Utils.h"
#include "editor/view/Editors_AutoScroll.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_Select.h"
#include "platform/Tuning.h"

namespace {

using TCRLFSet = plat::EnumSet<TDoChange_CRLF_Type, 1>;

bool IsStreamLike(TSelectType t) {
    return t == stSerial || t == stLine || t == stAll;
}

// Leaves out the CSV header selection, which therefore cannot be dropped;
// CheckCanMoveCursorSelected handles it on its own.
bool IsBoxLike(TSelectType t) {
    return t == stBox || t == stHScale;
}

// The selection's ends without their columns past the line ends, smaller first.
void SelectionBounds(const TCommonData& c, int64_t& lo, int64_t& hi) {
    const int64_t a = c.C_SelStartCharIndex - c.C_SelStartOverCharX;
    const int64_t b = c.C_SelStopCharIndex - c.C_SelStopOverCharX;
    lo = std::min(a, b);
    hi = std::max(a, b);
}

// Refuses a selection longer than a transfer file takes; true when it fits.
bool CheckDropLength(TCustomEditor* e) {
    int64_t lo = 0, hi = 0;
    SelectionBounds(*e->FCommon, lo, hi);
    // The length counts characters without columns past the line ends; a selection of exactly the
    // limit still fits.
    if (hi - lo <= plat::Tuned().SelectDropFileMaxChars) return true;
    DoMessageBeep(0x30);
    MessageDlgCenterPos(
        QStringLiteral("選択範囲が 2,147,483,647 文字を超えているため、ドラッグ＆ドロップできません。"),
        mtWarning, mbOKOnly, mbOK, e->GetEditControl());
    return false;
}

// The step types of the journal before its end, newest first (at most Max).
std::vector<uint8_t> LastStepTypes(TCustomEditor* e, int32_t max) {
    TCommonData& c = *e->FCommon;
    std::vector<uint8_t> types;
    // The file is read below through a separate QFile, which would not see bytes still held in
    // this one's buffer.
    if (c.C_UndoEditTypeFile) c.C_UndoEditTypeFile->flush();
    int32_t index = c.C_UndoEditTypeFileIndex;
    int64_t pos = c.C_UndoEditTypeFilePos;
    while (int32_t(types.size()) < max && index >= 0) {
        // At the start of a file the walk goes on at the end of the one before; an empty file is
        // passed over the same way.
        if (pos <= 0) {
            if (--index < 0) break;
            pos = QFileInfo(GetUndoFileName(e, udUndoEditType, index)).size();
            continue;
        }
        QFile f(GetUndoFileName(e, udUndoEditType, index));
        if (!f.open(QIODevice::ReadOnly)) break;
        // Example: with position 100 and 16 types wanted, bytes 84 to 99 are read and pushed
        // backwards, so byte 99 comes first. With position 5 it takes 5 and looks for the other 11
        // in the previous file.
        const int64_t n = std::min<int64_t>(pos, max - int64_t(types.size()));
        f.seek(pos - n);
        const QByteArray b = f.read(n);
        if (b.size() != n) break;
        for (int64_t k = n - 1; k >= 0; --k)
            types.push_back(uint8_t(b.at(qsizetype(k))));
        pos -= n;
    }
    return types;
}

// Whether the text saved by the last drop is the selection's: the journal ends with that drop
// (only selection and continuation steps after it) and the selection is the one it left.
bool CanReuseDropData(TCustomEditor* e) {
    TCommonData& c = *e->FCommon;
    if (c.C_UndoCount != 0 || c.C_SelectType != stSerial || c.C_SelectDropFileUseCount <= 0) return false;
    int64_t lo = 0, hi = 0;
    SelectionBounds(c, lo, hi);
    if (lo != c.C_SelectDropCharIndex || hi != c.C_SelectDropSelStopCharIndex) return false;
    // The first step that is neither a selection nor a continuation decides. Select followed by
    // SelectDropEnd, newest first, allows reuse; 16 steps without a decision do not.
    for (uint8_t t : LastStepTypes(e, 16)) {
        if (t == etSelect || t == etContinue) continue;
        return t == etSelectDropEnd;
    }
    return false;
}

// The pasted text of a drop from the select-drop data file.
TPasteSource DropSource(TCommonData& c) {
    // Call this only after the data file is opened: the source takes the file pointer as it is at
    // that moment.
    TPasteSource src;
    src.CharCode = c.C_WorkFileCharCode;
    src.LineEndCodeSet = -1;
    src.CtrlCodeSet = 3;
    src.UndoFile = c.C_SelectDropDataFile;
    src.UndoLen = c.C_SelectDropFileLen;
    return src;
}

// One recorded paste of a drop. The index includes the over columns, so the text begins at index
// minus over.
struct DropStep {
    int64_t index = 0;
    int32_t over = 0;
    int64_t count = 0;
    uint8_t crlf = 0;
    TUndoFileInfo2 range;
    int64_t len = 0;
};

// The fields of a drop's paste step (position, count, line-end set, data range and length).
DropStep ReadDropStep(TCustomEditor* e) {
    TCommonData& c = *e->FCommon;
    const QByteArray b = ReadStepInfo(e, c.C_DoEditSize);
    // The fields fill 61 bytes: index at 0, over at 8, count at 12, line-end set at 20, file range
    // at 21 to 52 and length at 53 to 60. A shorter record is reported before any field is read.
    if (b.size() < 61) UndoJournalDamaged(e);
    DropStep s;
    s.index = I64At(b, 0);
    s.over = I32At(b, 8);
    s.count = I64At(b, 12);
    s.crlf = uint8_t(b[20]);
    UndoFileInfo2FromBytes(b, 21, s.range);
    s.len = I64At(b, 53);
    // An over larger than the index would put the text's start below zero.
    if (s.over < 0 || s.index < s.over || s.count < 0 || s.len < 0) UndoJournalDamaged(e);
    return s;
}

} // namespace

// Sets the flag that CheckCanMoveCursorSelected later consumes, then puts the caret at the pressed
// point.
void PrepareDragDrop(TCustomEditor* Editor, int32_t X, int32_t Y) {
    TCommonData& c = *Editor->FCommon;
    c.C_CanMoveCursorSelected = true;
    CalcCaretPosFromXY(Editor, X, Y, true);
    CaretShow(Editor);
}

// Once C_DragDropStarted is set, DragMouseMove draws on each call without waiting for the caret to
// change place.
void StartDragDrop(TCustomEditor* Editor) {
    SetCursor(Editor, crDrag);
    Editor->FCommon->C_DragDropStarted = true;
}

void DragMouseMove(TCustomEditor* Editor, int32_t X, int32_t Y) {
    TCommonData& c = *Editor->FCommon;
    // The place is noted before SetScrollTimer. The drag begins only if the caret differs
    // afterwards, so a press that leaves it in place starts nothing.
    const int64_t index = c.C_CurCharIndex;
    const int32_t over = c.C_CurOverCharX;
    const int64_t row = c.C_CurCharY;
    SetScrollTimer(Editor, QPoint(X, Y));
    if (!c.C_DragDropStarted) {
        if (c.C_CurCharIndex == index && c.C_CurOverCharX == over && c.C_CurCharY == row) return;
        StartDragDrop(Editor);
    }
    DrawMovingSelect(Editor, true);
}

// Works once per PrepareDragDrop, as the flag is cleared on the first call. C_CanSelectDrop is
// cleared on every call, even when nothing else happens.
void CheckCanMoveCursorSelected(TCustomEditor* Editor, int32_t X, int64_t Y) {
    TCommonData& c = *Editor->FCommon;
    c.C_CanSelectDrop = false;
    if (!c.C_CanMoveCursorSelected) return;
    c.C_CanMoveCursorSelected = false;
    if (!IsBoxLike(c.C_SelectType) && c.C_SelectType != stHScale_CSV_Header) return;
    if (c.C_SelectType == stHScale_CSV_Header)
        SetCSV_HeaderSelectInfo(Editor, c.C_CSV_SelStartFieldIndex,
                                GetFieldIndex(Editor, X - Editor->FMarginXA));
    const int32_t w = 2 * c.C_SpaceCharWidth;
    if (c.C_SelStopX + Editor->FMarginXA < X) {
        // The edge does not pass the start: with a space width of 8, a start of 100 and a stop of
        // 110 it becomes 100, not 94.
        c.C_SelStopX = std::max(c.C_SelStartX, c.C_SelStopX - w);
        if (Y < Editor->FCurrentY)
            Editor->PartialInvalidate(-1, -1, c.C_SelStopCharY,
                                      std::min(c.C_SelStartCharY, GetCharY(Editor, int32_t(Y))));
    } else {
        c.C_SelStopX += w;
    }
}

// Appends the selection to the data file and notes the range it takes up in C_SelectDropFileInfo.
// Returns what the save reports, or 0 for a kind that cannot be dropped, which the caller treats
// as nothing saved.
int64_t SaveSelectDropData(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    const bool stream = IsStreamLike(c.C_SelectType);
    if (!stream && !IsBoxLike(c.C_SelectType)) return 0;
    OpenUndoFileB(Editor, udSelectDrop, -1);
    TAtExit close{[&c] { FileClose(&c, c.C_SelectDropDataFile); }};
    TUndoFileInfo2& info = c.C_SelectDropFileInfo;
    info.StartFileIndex = c.C_SelectDropDataFileIndex;
    info.StartFilePos = c.C_SelectDropDataFile->size();
    const int64_t limit = plat::Tuned().SelectDropFileMaxChars;
    const int64_t written =
        stream ? SaveAsFileSelSerial(Editor, c.C_WorkFileCharCode, -1, 3, QString(), &c.C_SelectDropDataFile,
                                     limit, false, false, false, ftSelectDrop)
               : SaveAsFileSelBox(Editor, c.C_WorkFileCharCode, -1, 3, QString(), &c.C_SelectDropDataFile,
                                  limit, false, false, false, ftSelectDrop);
    // The save received the address of the file pointer and may have changed it, so index and size
    // are read again here instead of being derived from the start.
    info.StopFileIndex = c.C_SelectDropDataFileIndex;
    info.StopFilePos = c.C_SelectDropDataFile ? c.C_SelectDropDataFile->size() : 0;
    c.C_SelectDropDataFilePos = info.StopFilePos;
    return written;
}

// The steps build on each other: check, save the text, journal, delete for a move, correct the
// drop place, paste, journal the end. All refusals come before the first change to the text.
void SelectDrop(TCustomEditor* Editor, int32_t X, int32_t Y, uint8_t Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    e->SetCurLineToStrMass();
    const TSelectType kind = c.C_SelectType;
    const bool stream = IsStreamLike(kind);
    if (c.C_IsReadOnly) return DoBeep();
    if (OverLimit_CurOverCharX(e, true)) return;
    if (c.C_WordWrap && IsBoxLike(kind)) return DoBeep();
    if (!stream && !IsBoxLike(kind)) return;
    int64_t lo = 0, hi = 0;
    SelectionBounds(c, lo, hi);
    const int64_t caret = c.C_CurCharIndex - c.C_CurOverCharX;
    // Both ends count as inside, since a drop there would change nothing. With a selection of 10
    // to 20, dropping at 10 or 20 is refused and 21 is accepted.
    if (stream ? (caret >= lo && caret <= hi) : InSelectRangeXY(e, X, Y)) return DoBeep();
    const TShiftState shift = TShiftState::FromRaw(Shift);
    // Exactly Ctrl copies and no key moves; any other combination does nothing.
    const bool copy = shift == TShiftState{ssCtrl};
    if (!copy && shift != TShiftState{}) return;
    if (!CheckDropLength(e)) return;
    // Only a move is checked, because it deletes the original and the work file then holds the
    // text to be pasted.
    if (!copy && !CheckSelectionForWorkCode(e, c.C_WorkFileCharCode, QStringLiteral("移動"))) return;

    e->SetLastEditInfo();
    // Forces insert mode so that the paste does not overwrite text after the drop point; the
    // user's mode returns on exit.
    TKeepValue<bool> insert(c.C_InsertKey, true);
    ChangeWorkingCursor(e);
    TAtExit cursor{[e] { RestoreCursor(e); }};
    e->ResetSelectInfo();
    const bool undoable = e->CouldUndo();
    // Right after the undo of a caret move the journal stands before that move: it is taken as
    // redone, so that the drop is recorded after it and the steps before stay undoable.
    if (c.C_Undone && c.C_PreEditType == etMoveCursor) UndoToRedo_MoveCursor(e);
    {
        TKeepValue<bool> starting(c.C_StartSelectDropping, true);
        Start_ReEdit(e);
    }
    // Taken before the deletion, which moves the caret to the start of the selection.
    const int64_t dropIndex = c.C_CurCharIndex;
    const int32_t dropOver = c.C_CurOverCharX;
    // Must be asked before the begin step is journalled and before the C_SelectDrop positions are
    // overwritten below, as it compares against both.
    const bool reuse = CanReuseDropData(e);
    // CR LF is saved and pasted as the document's own mark.
    TCRLFSet crlf{crlfPaste_Use_7F, crlfSave_Use_7F};
    if (c.C_CR_LF_Method_DragDrop == 0) crlf.Include(crlfPaste_DoNotChange_7F);
    if (c.C_CR_LF_Method_DragDrop == 2) crlf.Include(crlfPaste_Confirm);
    if (!reuse) {
        // Nothing moves before the text is safe in the data file.
        int64_t written = 0;
        {
            TKeepValue<TCRLFSet> saving(c.C_DoChange_CRLF_Set, crlf);
            written = SaveSelectDropData(e);
        }
        // With nothing saved the text is still untouched, so putting the selection info back is
        // enough.
        if (written <= 0) {
            e->RestoreSelectInfo();
            return;
        }
        c.C_SelectDropFileLen = written;
        // New data starts at 0 and the increment below makes it 1; reused data counts on from its
        // earlier value.
        c.C_SelectDropFileUseCount = 0;
    }
    if (undoable) {
        CanDoEdit_Select(e);
        DoEdit_SelectDropBegin(e);
    }
    c.C_SelectDropCharIndex = dropIndex;
    c.C_SelectDropOverCharX = dropOver;
    c.C_SelectDropping = true;
    c.C_DoChange_CRLF_Set = crlf;
    const bool backward = c.C_CursorOption.Contains(coPasteBackwardCursor);
    // Covers exits by exception as well. The paste option comes back only if it was on before.
    TAtExit ending{[&c, backward] {
        c.C_DoChange_CRLF_Set = TCRLFSet{};
        c.C_SelectDropping = false;
        if (backward) c.C_CursorOption.Include(coPasteBackwardCursor);
    }};
    c.C_SelectDropFileUseCount += 1;
    c.C_SelectDropDeleteSpaceCount = 0;

    int64_t firstRow = -1, lastRow = -1;
    if (copy) {
        if (undoable) DoEdit_Select(e);
        // The old selection's rows are noted now because the paste replaces the selection; they
        // are repainted at the end.
        firstRow = std::min(c.C_SelStartCharY, c.C_SelStopCharY);
        lastRow = std::max(c.C_SelStartCharY, c.C_SelStopCharY);
    } else {
        // A box leaves its rows in place: the drop keeps its place on its row, counted from the
        // row's end when the box lay left of it there, else from the row's start.
        const int64_t row = c.C_CurCharY;
        // Measured before the deletion, which drops the selection and shortens the rows.
        const bool rightOfBox = !stream && row >= std::min(c.C_SelStartCharY, c.C_SelStopCharY) &&
                                row <= std::max(c.C_SelStartCharY, c.C_SelStopCharY) &&
                                e->FCurrentX - e->FMarginXA >= std::max(c.C_SelStartX, c.C_SelStopX);
        const int32_t head = c.C_CurCharX - c.C_CurOverCharX;
        const auto lineEnd = [e](int64_t line) { return GetCharX(e, GetLineEnd(e, line), line); };
        const int32_t tail = lineEnd(row) - head;
        // First is false: the edit has already started, and the blank clean-up could shift the
        // drop place.
        SelDeleteA(e, false, true, true, false, true);
        e->UpdateEditors();
        CaretShow(e);
        // A drop behind the deleted text moves up by its length: selection 10 to 20 and drop 30
        // gives 20, less any C_SelectDropDeleteSpaceCount. A drop at 5 stays.
        if (stream && c.C_SelectDropCharIndex - c.C_SelectDropOverCharX >= hi)
            c.C_SelectDropCharIndex -= (hi - lo) + c.C_SelectDropDeleteSpaceCount;
        // Example for a drop right of the box: in a row of 40, column 30 lies 10 from the end. If
        // 8 columns go, the row ends at 32 and the drop lands at 22. Columns past the line end are
        // added back.
        if (!stream)
            c.C_SelectDropCharIndex =
                GetCharIndex(e, rightOfBox ? std::max(0, lineEnd(row) - tail) : head, row) +
                c.C_SelectDropOverCharX;
    }
    const int64_t before = c.C_CurCharIndex;
    const int32_t beforeOver = c.C_CurOverCharX;
    MoveCurCharIndex(e, c.C_SelectDropCharIndex, c.C_SelectDropOverCharX, 1);
    if (undoable) DoEdit_MoveCurCharIndex(e, before, beforeOver, etMoveCurCharIndex);
    // The range comes first and the file is then opened at its start, so the paste reads the saved
    // text, whether just written or reused.
    SetUndoFileInfo2(e, udSelectDrop, c.C_SelectDropFileInfo, true);
    OpenUndoFileB(e, udSelectDrop, c.C_SelectDropFileInfo.StartFilePos);
    std::exception_ptr failure;
    {
        // After closing, index and position point to the end of this text again instead of to
        // wherever reading stopped.
        TAtExit close{[&c] {
            FileClose(&c, c.C_SelectDropDataFile);
            c.C_SelectDropDataFileIndex = c.C_SelectDropFileInfo.StopFileIndex;
            c.C_SelectDropDataFilePos = c.C_SelectDropFileInfo.StopFilePos;
        }};
        try {
            if (stream) {
                SetCurLineEdited(e, 1);
                c.C_CursorOption.Exclude(coPasteBackwardCursor);
                // The text after the drop point stays as it is: the pasted text ends where it begins.
                const int64_t after =
                    c.C_LastCharIndex - std::min(c.C_LastCharIndex, c.C_CurCharIndex - c.C_CurOverCharX);
                PasteTextSerial(e, DropSource(c));
                // With coPasteBackwardCursor off, the caret after the paste is taken as the start
                // of the new text. Example: last index 100 and drop at 30 leave 70 behind; if the
                // last index becomes 110, the stop is 40.
                const int64_t start = c.C_CurCharIndex - c.C_CurOverCharX;
                const int64_t stop = std::max(start, c.C_LastCharIndex - after);
                SetSelectType(e, stSerial);
                SetSerialSelectInfo(e, start, stop);
                // These two are what CanReuseDropData compares the selection with on the next
                // drop.
                c.C_SelectDropCharIndex = start;
                c.C_SelectDropSelStopCharIndex = stop;
            } else {
                PasteTextBox(e, DropSource(c));
                SetSelectType(e, stNone);
                c.C_SelectDropSelStopCharIndex = -1;
            }
        } catch (...) {
            // Held back so that the journal is closed, the flags are cleared and the panes are
            // updated before the error is shown.
            failure = std::current_exception();
        }
    }
    if (firstRow >= 0) e->PartialInvalidate(-1, -1, firstRow, lastRow);
    if (undoable) {
        // Written after a failed paste too, so the begin step has its end. The selection step
        // after it is one that CanReuseDropData skips.
        DoEdit_SelectDropEnd(e);
        if (stream) DoEdit_Select(e);
    }
    // Cleared here already, so that the calls below run with the drop over; the exit guard repeats
    // it harmlessly.
    c.C_DoChange_CRLF_Set = TCRLFSet{};
    c.C_SelectDropping = false;
    e->SelectDragStop();
    c.C_CanSelectDrop = false;
    // Uses the remembered value, because the option itself is still off until the function ends.
    if (stream && backward) MoveCursorSelect(e, true);
    if (c.C_CurOverCharX != 0) SetCurCharIndexB(e, c.C_CurCharIndex - c.C_CurOverCharX, 0);
    e->UpdateEditors();
    e->ShowAllWindowText();
    CaretShow(e);
    e->FFixedPosX = e->FCurrentX;
    c.C_CSV_FixedField = c.C_CSV_CurrentField;
    if (c.C_UseAccentRange) {
        c.C_DoCalcAccentRangeInfo = true;
        e->InvalidateEditors();
    }
    e->SelectChanged(c.C_SelectType);
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& x) {
            Message_Error_Editor(QStringLiteral("Editors -> SelectDrop\r\n") + ExceptionMessage(x),
                                 e->GetEditControl());
        }
    }
}

// The receiver pastes what the source pane has selected. A source sharing the receiver's FCommon
// is refused, as that is a drop within one document. The drag is stopped on each way out.
void SelectDropFromOther(TCustomEditor* Receiver, TCustomEditor* Source, uint16_t Copy) {
    TCustomEditor* e = Receiver->CurrentEditor();
    TCustomEditor* s = Source ? Source->CurrentEditor() : nullptr;
    struct Stop {
        TCustomEditor* e;
        ~Stop() { e->SelectDragStop(); }
    } stop{e};
    if (!s || s == e || s->FCommon == e->FCommon) return;
    TCommonData& c = *e->FCommon;
    TCommonData& sc = *s->FCommon;
    const TSelectType kind = sc.C_SelectType;
    const bool stream = IsStreamLike(kind);
    if (!stream && !IsBoxLike(kind)) return;
    if (c.C_IsReadOnly || OverLimit_CurOverCharX(e, true)) return;
    // Anything but exactly Ctrl is a move. For a read-only source the move acts as a copy, since
    // its text is not deleted.
    const bool move = Copy != TShiftState{ssCtrl}.ToRaw();
    if (!CheckDropLength(s)) return;
    if (move && !sc.C_IsReadOnly &&
        !CheckSelectionForWorkCode(s, sc.C_WorkFileCharCode, QStringLiteral("移動")))
        return;
    QString dir = sc.C_MainUseWorkDir;
    if (!dir.endsWith(u'/')) dir += u'/';
    const QString name =
        dir + QStringLiteral("SelectDropData") + QStringLiteral("0") + QStringLiteral(".wrk");
    // Deletes the temporary file on every later exit, also after a failed paste.
    TAtExit remove{[&name] { QFile::remove(name); }};
    const TCharacterCodeType code = sc.C_WorkFileCharCode;
    const int32_t lineEnds = GetLineEndCodeSet_Current(sc.C_CurrentCharCode);
    int64_t written = 0;
    {
        s->ResetSelectInfo();
        TAtExit order{[s] { s->RestoreSelectInfo(); }};
        // One file however long: a selection the file cannot take was refused above.
        written = stream ? SaveAsFileSelSerial(s, code, lineEnds, 3, name, nullptr, INT64_MAX, false, false,
                                               true, ftSelectDrop)
                         : SaveAsFileSelBox(s, code, lineEnds, 3, name, nullptr, INT64_MAX, false, false,
                                            true, ftSelectDrop);
    }
    if (code == ccNone || written <= 0 || !QFileInfo(name).isFile()) return;
    TSerialFilesInfo list;
    list.SF_SerialFiles.push_back({name, code, lineEnds});
    TPasteSource src;
    src.CharCode = code;
    src.LineEndCodeSet = lineEnds;
    src.CtrlCodeSet = 3;
    src.FileName = name;
    src.FilesList = &list;
    const int64_t oldLast = c.C_LastCharIndex;
    bool pasted = false;
    try {
        if (stream)
            PasteTextSerial(e, src);
        else
            PasteTextBox(e, src);
        // Growth of the document is the sign that the paste worked; if it did not grow, the source
        // keeps its text.
        pasted = c.C_LastCharIndex > oldLast;
    } catch (const std::exception& x) {
        Message_Error_Editor(QStringLiteral("Editors -> SelectDropToOther\r\n") + ExceptionMessage(x),
                             e->GetEditControl());
    }
    // The source gives its text up only once the paste here holds it.
    if (move && pasted && !sc.C_IsReadOnly) SelDelete(s, false);
}

// Deletes the pasted characters again: index 33 with over 3 and count 10 removes 30 to 40. The
// range is checked against the document's end first.
void Undo_SelectDropPasteSerial(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    const TEditType t = c.C_DoEditType;
    const DropStep s = ReadDropStep(Editor);
    const int64_t at = s.index - s.over;
    if (at + s.count > c.C_LastCharIndex) UndoJournalDamaged(Editor);
    ChangeWorkingCursor(Editor);
    TAtExit restore{[Editor] { RestoreCursor(Editor); }};
    TKeepValue<bool> insert(c.C_InsertKey, true);
    CaretTo(Editor, at, 0);
    DeleteSelStr(Editor, at, at + s.count, stSerial, t, false, false);
    // Makes this step's data range the current one again after its text is gone.
    SetUndoFileInfo2(Editor, udSelectDrop, s.range, true);
    c.C_CalcFlag = 1;
    SetCurCharIndexB(Editor, at, 0);
    Editor->UpdateEditors();
    Editor->CaretPosChanged();
    c.C_PreEditType = t;
}

// Pastes the recorded range again at the recorded place. The text's start may equal the last
// index, as a drop at the document's end is valid.
void Redo_SelectDropPasteSerial(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    const TEditType t = c.C_DoEditType;
    const DropStep s = ReadDropStep(Editor);
    const int64_t at = s.index - s.over;
    if (at > c.C_LastCharIndex) UndoJournalDamaged(Editor);
    ChangeWorkingCursor(Editor);
    TAtExit restore{[Editor] { RestoreCursor(Editor); }};
    TKeepValue<bool> insert(c.C_InsertKey, true);
    CaretTo(Editor, at, 0);
    Redo_MoveCurCharIndexA(Editor, at);
    SetUndoFileInfo2(Editor, udSelectDrop, s.range, true);
    OpenUndoFileB(Editor, udSelectDrop, s.range.StartFilePos);
    {
        // Sets the range again after closing, because reading has moved on from the place set
        // before.
        TAtExit close{[Editor, &c, &s] {
            FileClose(&c, c.C_SelectDropDataFile);
            SetUndoFileInfo2(Editor, udSelectDrop, s.range, true);
        }};
        // The line-end handling recorded with the step is used, not the current setting, so the
        // same characters come out.
        TKeepValue<TCRLFSet> crlf(c.C_DoChange_CRLF_Set, TCRLFSet::FromRaw(s.crlf));
        TPasteSource src;
        src.CharCode = c.C_WorkFileCharCode;
        src.UndoFile = c.C_SelectDropDataFile;
        src.UndoLen = s.len;
        TPasteRecord rec;
        DoPasteTextSerial(Editor, src, rec);
    }
    // The paste can change the wrapped rows, so the caret is placed again from its character
    // index.
    if (c.C_WordWrap) CaretTo(Editor, at, 0);
    if (c.C_UndoSelectDropping) Editor->UpdateEditors();
    c.C_PreEditType = t;
}

// ---- the pane's methods

void TCustomEditor::PrepareDragDrop(int32_t X, int32_t Y) {
    ::PrepareDragDrop(this, X, Y);
}

// The leading :: reaches the free function; without it the name would find this method again.
void TCustomEditor::StartDragDrop() {
    ::StartDragDrop(this);
}

void TCustomEditor::CheckCanMoveCursorSelected(int32_t X, int64_t Y) {
    ::CheckCanMoveCursorSelected(this, X, Y);
}

void TCustomEditor::SelectDrop(int32_t X, int32_t Y, uint8_t Shift) {
    ::SelectDrop(this, X, Y, Shift);
}

int64_t TCustomEditor::SaveSelectDropData() {
    return ::SaveSelectDropData(this);
}

// This pane is the receiver, and the text comes from the active pane of the control passed in.
void TCustomEditor::SelectDropToOther(TEditors* Editors, uint16_t Copy) {
    if (!Editors) return;
    ::SelectDropFromOther(this, Editors->FActiveEditor, Copy);
}
