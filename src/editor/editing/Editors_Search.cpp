/*
 * Supports search and replace with caret placement inside a selection and with the journalling,
 * undo and redo of bookmarks that a replacement hid. JournalHiddenBookMarks writes the step and
 * empties the pending list; undo and redo both decode it through ReadHidden and find each bookmark
 * again by its identifier. The bookmark window is optional, and the code works without it.
 */
#include "Editors_Search.h"

#include <algorithm>

#include "Editors.h"
#include "Editors_BlockEdit.h"
#include "M_SysUtils.h"
#include "editor/store/Editors_Record.h"
#include "editor/store/Editors_Undo.h"
#include "editor/store/Editors_UndoFiles.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Select.h"
#include "editor/view/Editors_Walk.h"
#include "platform/BinaryIO.h"
#include "platform/Tuning.h"
#include "foundation/Mireza_Datas.h"
#include "BookMarkList.h"

namespace {

TCommonData& Com(TCustomEditor* e) { return *e->FCommon; }

} // namespace

// The bookmarks a replacement hid (C_TempBookMarkIndexes) journalled, and their lines removed
// from the bookmark window.
void JournalHiddenBookMarks(TCustomEditor* e) {
    TCommonData& c = Com(e);
    if (c.C_TempBookMarkIndexes.empty()) return;
    // A copy, so the loop below does not depend on what the journalling call does with the shared
    // list.
    const std::vector<int32_t> hidden = c.C_TempBookMarkIndexes;
    DoEdit_DeleteBookMark_SearchReplace(e);
    if (TBookMarkList* w = BookMarkDatas().BookMarkForm)
        for (const int32_t i : hidden)
            if (i >= 0 && size_t(i) < c.C_BookMarkNames.size())
                w->DeleteListViewItem(w->GetBookMarkListViewIndex(c.C_BookMarkNames[size_t(i)], c.C_CurrentFileName));
    // Emptied even without a bookmark window, so a second call does not journal the same bookmarks
    // again.
    c.C_TempBookMarkIndexes.clear();
}

namespace {

// One bookmark of an etDeleteBookMark_SearchReplace step.
struct THidden {
    QString ID, Name;
    int64_t Pos = 0;
};

// The bookmarks of the current etDeleteBookMark_SearchReplace step (its spilled copy when spilled).
std::vector<THidden> ReadHidden(TCustomEditor* e) {
    // The step holds a count, then for each bookmark its identifier, its name and an 8-byte
    // position. Strings are a length followed by UTF-16 text. Numbers take 2 bytes within the step
    // and 4 in a spilled copy.
    TCommonData& c = Com(e);
    QByteArray b = ReadStepInfo(e, c.C_DoEditSize);
    bool wide = false;
    // Two FF bytes mark a spilled step, and the range of the copy follows from byte 2. Read as a
    // narrow count they would mean 65535, so that count cannot be told from the marker.
    if (b.size() >= 34 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xFF) {
        TUndoFileInfo2 range;
        UndoFileInfo2FromBytes(b, 2, range);
        b = ReadSpilledInfo(e, range);
        wide = true;
    }
    plat::BinaryReader r(b);
    const auto number = [&]() -> int64_t {
        if (r.Remaining() < (wide ? 4 : 2)) UndoJournalDamaged(e);
        return wide ? int64_t(r.I32()) : int64_t(r.U16());
    };
    const auto text = [&]() {
        const int64_t n = number();
        // The length is in UTF-16 units, so a length of 5 needs 10 remaining bytes. Only the wide
        // form can give a negative one.
        if (n < 0 || n * 2 > r.Remaining()) UndoJournalDamaged(e);
        return r.Utf16(int(n));
    };
    const int64_t count = number();
    std::vector<THidden> out;
    for (int64_t i = 0; i < count; ++i) {
        THidden h;
        h.ID = text();
        h.Name = text();
        if (r.Remaining() < 8) UndoJournalDamaged(e);
        h.Pos = r.I64();
        out.push_back(h);
    }
    return out;
}

// The index of the bookmark with identifier ID (exact comparison); -1 when there is none.
int32_t BookMarkOfID(const TCommonData& c, const QString& id) {
    // Bounded by both the array and the count; a negative count becomes 0 before the cast, which
    // would otherwise turn it into a huge size.
    const size_t n = std::min<size_t>(c.C_BookMarkIDs.size(), size_t(std::max(0, c.C_BookMarkCount)));
    for (size_t i = 0; i < n; ++i)
        if (c.C_BookMarkIDs[i] == id) return int32_t(i);
    return -1;
}

} // namespace

// In a box selection, a target outside the box's edge on its first or last row is pulled back to
// that edge. With the start at 100 on row 5 and the stop at 260 on row 8, 95 on row 5 becomes 100
// and 270 on row 8 becomes 260. Targets on the rows between are left alone.
void MoveCurCharIndex_SelectReplace(TCustomEditor* Editor, int32_t AOverCharX, int64_t ACharIndex) {
    TCustomEditor* e = Editor;
    TCommonData& c = Com(e);
    int64_t target = ACharIndex;
    const int64_t a = c.C_SelStartCharIndex, b = c.C_SelStopCharIndex;
    if ((c.C_SelectType == stBox || c.C_SelectType == stHScale) && a < b) {
        c.C_CalcFlag = 0;
        CalcTempInfoFromCharIndex(e, target);
        // Each call overwrites C_TempLine, so the row is saved before the next calculation.
        const int64_t row = c.C_TempLine;
        CalcTempInfoFromCharIndex(e, a);
        const int64_t firstRow = c.C_TempLine;
        CalcTempInfoFromCharIndex(e, b);
        const int64_t lastRow = c.C_TempLine;
        if (row == firstRow && target < a) target = a;
        if (row == lastRow && target > b) target = b;
    }
    c.C_CalcFlag = 0;
    SetCurCharIndex(e, 0, 0);
    // The index passed includes the columns beyond the line's end: target 200 with 3 over is set
    // as 203 and 3.
    SetCurCharIndex(e, target + AOverCharX, AOverCharX);
}

void Undo_DeleteBookMark_SearchReplace(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    TBookMarkList* w = BookMarkDatas().BookMarkForm;
    // The whole step is decoded before the first bookmark is changed.
    for (const THidden& h : ReadHidden(Editor)) {
        const int32_t i = BookMarkOfID(c, h.ID);
        // A bookmark whose identifier is no longer known is skipped; the others are still
        // restored.
        if (i < 0) continue;
        // The journalled position is written back with its sign reversed: -120 becomes 120.
        c.C_BookMarkPoses[size_t(i)] = -h.Pos;
        // Added only when the window has no line for it yet, which prevents duplicates.
        if (w && w->GetBookMarkListViewIndex(h.Name, c.C_CurrentFileName) < 0) {
            // The document undone is the active one: its row is marked so.
            const TAddingActiveBookMarkScope adding;
            w->AddBookMarkList_AIndex(Editor, i);
        }
    }
    Editor->InvalidateEditors();
    c.C_PreEditType = etDeleteBookMark_SearchReplace;
}

// Reads the same step as undo and takes the lines out of the bookmark window again, leaving out
// bookmarks whose identifier is gone.
void Redo_DeleteBookMark_SearchReplace(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    TBookMarkList* w = BookMarkDatas().BookMarkForm;
    for (const THidden& h : ReadHidden(Editor))
        if (w && BookMarkOfID(c, h.ID) >= 0)
            w->DeleteListViewItem(w->GetBookMarkListViewIndex(h.Name, c.C_CurrentFileName));
    c.C_PreEditType = etDeleteBookMark_SearchReplace;
}
