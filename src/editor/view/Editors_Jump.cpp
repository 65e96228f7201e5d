/*
 * Moves the caret to a target given as a number. JumpA to JumpD turn a user's figure or a distance
 * into a zero-based target, which Jump, JumpReturnLine and JumpCharIndex then clamp, the first two
 * choosing between the CSV view and the plain one. The functions that move the caret call
 * SetCurLineToStrMass and SetLastEditInfo before the move and MoveCursor after it; keep that order
 * when adding a jump. JumpBookMark and JumpLineMark look up or take a place and go through the
 * same functions.
 */
#include "Editors_Jump.h"

#include <QDateTime>
#include <QStringView>

#include "Editors.h"
#include "Editors_CurPos.h"
#include "Editors_HorzPos.h"
#include "Editors_Lines.h"
#include "Editors_Record.h"
#include "Editors_Scroll.h"
#include "Editors_Walk.h"
#include "Search_Datas.h"
#include "foundation/M_DateTimes.h"

namespace {

bool FromZero(TCustomEditor* Editor, TWindowOption Option) {
    return Editor->FCommon->C_WindowOption.Contains(Option);
}

// The movers test this first, so a jump in a document without blocks does nothing.
bool HasText(TCustomEditor* Editor) {
    return Editor->FCommon && Editor->FCommon->C_Lines && Editor->FCommon->C_Lines->Count() > 0;
}

} // namespace

void JumpA(TCustomEditor* Editor, int32_t FromPos, int64_t ALine) {
    const TCommonData& c = *Editor->FCommon;
    switch (FromPos) {
    case 0:
        Jump(Editor, FromZero(Editor, woVScaleFromZero) ? ALine : ALine - 1);
        break;
    case 1:
        Jump(Editor, c.C_CurCharY - ALine);
        break;
    case 2:
        Jump(Editor, c.C_CurCharY + ALine);
        break;
    default:
        break;
    }
}

// Distances count from the caret's logical line, not its display row, so 1 forward skips the
// remaining rows of a wrapped line.
void JumpB(TCustomEditor* Editor, int32_t FromPos, int64_t ALine, bool IsLastLine) {
    const TCommonData& c = *Editor->FCommon;
    switch (FromPos) {
    case 0:
        JumpReturnLine(Editor, FromZero(Editor, woVScaleFromZero) ? ALine : ALine - 1, IsLastLine);
        break;
    case 1:
        JumpReturnLine(Editor, c.C_CurReturnCharY - ALine, IsLastLine);
        break;
    case 2:
        JumpReturnLine(Editor, c.C_CurReturnCharY + ALine, IsLastLine);
        break;
    default:
        break;
    }
}

void JumpC(TCustomEditor* Editor, int32_t FromPos, int64_t APage, int64_t ALine, bool IsLastLine) {
    const TCommonData& c = *Editor->FCommon;
    const int64_t pageLines = int64_t(c.C_PageLines);
    const bool logical = c.C_ShowWordWrapOnlyReturn;
    const int64_t base = logical ? c.C_CurReturnCharY : c.C_CurCharY;
    int64_t target = 0;
    switch (FromPos) {
    case 0: {
        const int64_t p = FromZero(Editor, woPageFromZero) ? APage : APage - 1;
        const int64_t l = FromZero(Editor, woVScaleFromZero) ? ALine : ALine - 1;
        target = p * pageLines + l;
        break;
    }
    case 1:
        target = base - (APage * pageLines + ALine);
        break;
    case 2:
        target = base + APage * pageLines + ALine;
        break;
    default:
        return;
    }
    if (logical)
        JumpReturnLine(Editor, target, IsLastLine);
    else
        Jump(Editor, target);
}

// The from-zero options have no effect here: character 1 is always index 0.
void JumpD(TCustomEditor* Editor, int32_t FromPos, int64_t ACharIndex) {
    const TCommonData& c = *Editor->FCommon;
    switch (FromPos) {
    case 0:
        JumpCharIndex(Editor, ACharIndex - 1);
        break;
    case 1:
        JumpCharIndex(Editor, c.C_CurCharIndex - ACharIndex);
        break;
    case 2:
        JumpCharIndex(Editor, c.C_CurCharIndex + ACharIndex);
        break;
    default:
        break;
    }
}

void Jump(TCustomEditor* Editor, int64_t Line) {
    if (Editor->FCommon->C_CSV_Form)
        Jump_CSV(Editor, Line);
    else
        Jump_Plane(Editor, Line);
}

void Jump_Plane(TCustomEditor* Editor, int64_t Line) {
    if (!HasText(Editor)) return;
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    Editor->SetLastEditInfo();
    if (Line < 0) Line = 0;
    if (Line > c.C_LastLine) Line = c.C_LastLine;
    MoveCurrentA(Editor, 0, Line);
    MoveCursor(Editor);
}

void JumpReturnLine(TCustomEditor* Editor, int64_t ReturnLine, bool IsLastLine) {
    // The CSV view never wraps: its logical lines are its display lines.
    if (Editor->FCommon->C_CSV_Form)
        Jump_CSV(Editor, ReturnLine);
    else
        JumpReturnLine_Plane(Editor, ReturnLine, IsLastLine);
}

void JumpReturnLine_Plane(TCustomEditor* Editor, int64_t ReturnLine, bool IsLastLine) {
    if (!HasText(Editor)) return;
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    Editor->SetLastEditInfo();
    if (ReturnLine < 0) ReturnLine = 0;
    if (ReturnLine > c.C_LastReturnCharY) ReturnLine = c.C_LastReturnCharY;
    int64_t line = 0;
    if (IsLastLine) {
        // The row before the next logical line's first; past the last line the walk counts one
        // row per line, which makes this C_LastLine.
        CalcTempInfoFromReturnLine(Editor, ReturnLine + 1);
        line = c.C_TempLine - 1;
        if (ReturnLine == c.C_LastReturnCharY) line = c.C_LastLine;
    } else {
        CalcTempInfoFromReturnLine(Editor, ReturnLine);
        line = c.C_TempLine;
    }
    MoveCurrentA(Editor, 0, line);
    MoveCursor(Editor);
}

// The clamp is done here and not in JumpCharIndexA, which takes its index as given; a caller that
// goes there directly must pass an index it has checked. The upper bound, one past
// C_LastCharIndex, is the place after the last character.
void JumpCharIndex(TCustomEditor* Editor, int64_t CharIndex) {
    if (!HasText(Editor)) return;
    const TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    if (CharIndex < 0) CharIndex = 0;
    if (CharIndex > c.C_LastCharIndex + 1) CharIndex = c.C_LastCharIndex + 1;
    JumpCharIndexA(Editor, CharIndex);
}

bool JumpCharIndexA(TCustomEditor* Editor, int64_t CharIndex) {
    if (!HasText(Editor)) return false;
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    // Leaving before SetLastEditInfo and MoveCursor keeps a jump to the same place from recording
    // a step.
    if (CharIndex == c.C_CurCharIndex) return false;
    Editor->SetLastEditInfo();
    // The move comes before the surrogate test because the test reads the block and the index in
    // it at the caret's new place.
    MoveCurCharIndex(Editor, CharIndex, 0, 1);
    // Never between the two halves of a surrogate pair: the caret goes before the pair.
    if (c.C_CurPStrMass && c.C_CurMassStr) {
        // n counts from 1 and names the character after the caret, so s[n - 2] is the one before
        // it. With n = 5 the test looks at s[3] and s[4]; the bounds on n keep both inside the
        // string.
        const int32_t n = c.C_CurMassCharIndexA;
        const QString& s = *c.C_CurMassStr;
        if (n >= 2 && n <= c.C_CurPStrMass->CharCount && n <= s.size() &&
            QChar::isHighSurrogate(s[n - 2].unicode()) && QChar::isLowSurrogate(s[n - 1].unicode()))
            MoveCurCharIndex(Editor, CharIndex - 1, 0, 1);
    }
    MoveCursor(Editor);
    return true;
}

void Jump_CSV(TCustomEditor* Editor, int64_t Line) {
    Jump_CSVA(Editor, Line);
}

void Jump_CSV_Top(TCustomEditor* Editor) {
    Jump_CSVA(Editor, 0);
}

void Jump_CSV_Last(TCustomEditor* Editor) {
    Jump_CSVA(Editor, Editor->FCommon->C_LastLine);
}

// Keeps the view still while the line changes: scroll, field and pixel x are read before the move,
// and field and scroll are put back after it. A pixel x is used rather than a column because the
// same column can stand elsewhere on another record.
void Jump_CSVA(TCustomEditor* Editor, int64_t Line) {
    if (!HasText(Editor)) return;
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    Editor->SetLastEditInfo();
    const int32_t scrollX = Editor->FCurrentScrollX;
    const int32_t field = c.C_CSV_CurrentField;
    const int32_t x = Editor->FCurrentX;
    if (Line <= 0) Line = 0;
    if (Line >= c.C_LastLine) {
        Line = c.C_LastLine;
        // An empty last line (only the end mark) is no record.
        if (GetLastLineLen(Editor) == 1) --Line;
        // A document whose sole line is empty would otherwise give line -1.
        if (Line < 0) Line = 0;
    }
    const int32_t charX = GetCharX(Editor, x, Line);
    // The fixed field stands in for the current one only during MoveCurrentA. The real field must
    // be back before SetScrollX and MoveCursor run.
    c.C_CSV_CurrentField = c.C_CSV_FixedField;
    MoveCurrentA(Editor, charX, Line);
    c.C_CSV_CurrentField = field;
    SetScrollX(Editor, scrollX, Editor->FCurrentScrollX);
    MoveCursor(Editor);
}

int32_t JumpBookMark(TCustomEditor* Editor, const QString& ABookMarkID, const QString& ABookMarkName) {
    TCommonData& c = *Editor->FCommon;
    // The bookmark lists are separate vectors that may differ in length, so each index is checked
    // against the list it is used on.
    const int32_t count = std::min<int32_t>(c.C_BookMarkCount, int32_t(c.C_BookMarkIDs.size()));
    for (int32_t i = 0; i < count; ++i) {
        if (size_t(i) >= c.C_BookMarkNames.size() || size_t(i) >= c.C_BookMarkPoses.size()) break;
        if (c.C_BookMarkIDs[size_t(i)] != ABookMarkID || c.C_BookMarkNames[size_t(i)] != ABookMarkName)
            continue;
        Editor->UpdateEditors();
        const int64_t pos = c.C_BookMarkPoses[size_t(i)];
        // A bookmark at the caret's own place also ends here with -1, and its access count and
        // time stay as they were.
        if (pos < 0 || !JumpCharIndexA(Editor, pos)) return -1;
        if (size_t(i) < c.C_BookMarkAccesses.size()) ++c.C_BookMarkAccesses[size_t(i)];
        if (size_t(i) < c.C_BookMarkAccessTimes.size())
            c.C_BookMarkAccessTimes[size_t(i)] = DateTimeFromQDateTime(QDateTime::currentDateTime());
        return i;
    }
    return -1;
}

// Goes through Jump, so in the CSV view the marked line is reached with field and scroll kept.
void JumpLineMark(TCustomEditor* Editor, int32_t ALine) {
    Editor->UpdateEditors();
    Jump(Editor, ALine);
}
