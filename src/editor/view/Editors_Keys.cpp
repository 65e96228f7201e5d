#include "Editors_Keys.h"

#include "Editors.h"
#include "Editors_Caret.h"
#include "Editors_CurPos.h"
#include "Editors_HorzPos.h"
#include "Editors_Scroll.h"
#include "M_Msgs.h"

#include <algorithm>

int32_t LineEndSpace(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    return c.C_CurCharY == c.C_LastLine && c.C_CurCharX >= c.C_CurLineLen - 1 ? 4 : 2;
}

int32_t ModifyScrollX(TCustomEditor* Editor, int32_t Pixels) {
    const int32_t w = std::max<int32_t>(1, Editor->FCommon->C_SpaceCharWidth);
    return (Pixels + w - 1) / w;
}

void MoveLineEnd(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (c.C_CurCharY > c.C_LastLine) {
        SetCurCharX(e, 0);
        AfterMove(e);
        return;
    }
    SetCurCharX(e, std::max(0, c.C_CurLineLen - 1));
    int32_t start = 1;
    const QStringView text = CaretRowText(c, start);
    e->FCurrentX = std::min(GetPosXA(e, text, start, c.C_CurCharX, true), e->FMaxScrollX);
    const int32_t w = c.C_SpaceCharWidth;
    const int32_t room = LineEndSpace(e) * w;
    int32_t columns = 0;
    if (e->FClientWidth - room < e->FCurrentX)
        columns = ModifyScrollX(e, room + e->FCurrentX - e->FClientWidth);
    else if (e->FCurrentX < 0)
        columns = -ModifyScrollX(e, e->FClientWidth - e->FCurrentX - room - w);
    if (columns != 0) SetScrollX(e, e->FCurrentScrollX + columns * w, e->FCurrentScrollX);
    AfterMove(e);
}

void ModifyCurCharIndex(TCustomEditor* Editor, int64_t, int64_t, bool Repaint) {
    TCommonData& c = *Editor->FCommon;
    const int64_t index = c.C_CurCharIndex;
    const int32_t over = c.C_CurOverCharX;
    // The wrap itself is laid out by the stored-wrap routines; the caret is placed on the line's
    // rows as they now stand.
    SetCurCharIndexB(Editor, index, over);
    if (!Repaint) return;
    const int64_t top = c.C_CurLineTopCharY;
    if (c.C_ShowWordWrapOnlyReturn)
        Editor->VScaleInvalidate(top, -1);
    else if (c.C_CurCharY > top)
        Editor->VScaleInvalidate(top, c.C_CurCharY);
}

bool OverLimit_CurOverCharX(TCustomEditor* Editor, bool DoShowMessage) {
    if (!Editor || !Editor->FCommon || Editor->FCommon->C_CurOverCharX <= 1024) return false;
    if (DoShowMessage)
        // 1024 as "%0.0n" writes it.
        MessageDlgCenterPos(
            QStringLiteral("行末を1,024 桁以上超えた位置で\r\n文字の入力、文字列の挿入はできません。"),
            mtInformation, mbOKOnly, mbOK, Editor);
    return true;
}

void CanNotKeyDown(TCustomEditor* Editor) {
    DoMessageBeep(0);
    if (Editor && Editor->FCommon) Editor->FCommon->C_CanKeyDown = false;
}
