#include "Editors_TempPos.h"

#include "Editors.h"
#include "Editors_Assist.h"

#include <algorithm>

namespace {

bool IsLineEndCode(char16_t u) { return u == LEC_LF || u == LEC_CR || u == LEC_CRLF || u == EOF_CHAR; }

// Sets the block fields of the temporary position for block k and returns false when k is outside.
bool FindBlock(TCommonData& c, int64_t value, int which, int32_t& k)
{
    int64_t topLine = 0, topRet = 0, topChar = 0;
    const int32_t count = c.C_Lines ? c.C_Lines->Count() : 0;
    for (k = 0; k < count; ++k) {
        PStrMass m = c.C_Lines->Get(k);
        const int64_t span = which == 0 ? m->LineCount : which == 1 ? m->ReturnCount : m->CharCount;
        const int64_t top = which == 0 ? topLine : which == 1 ? topRet : topChar;
        if (value < top + span) {
            c.C_TempMassIndex = k;
            c.C_TempMassTopLine = topLine;
            c.C_TempMassTopReturnCharY = topRet;
            c.C_TempMassTopCharIndex = topChar;
            return true;
        }
        topLine += m->LineCount;
        topRet += m->ReturnCount;
        topChar += m->CharCount;
    }
    c.C_TempMassIndex = count;
    return false;
}

// Fills the in-block fields for in-block line `massLine` of the block at the temporary position.
void PlaceOnLine(TCustomEditor* e, int32_t massLine)
{
    TCommonData& c = *e->FCommon;
    const bool loaded = DoLoadMassInfo(e, c.C_TempMassIndex);
    PStrMass m = c.C_Lines->Get(c.C_TempMassIndex);
    const QString& s = m->MassStr;
    int32_t idx = 1, line = 0;
    while (line < massLine && idx <= s.size()) {
        if (IsLineEndCode(s.at(idx - 1).unicode())) ++line;
        ++idx;
    }
    c.C_TempMassLine = massLine;
    c.C_TempMassReturnCharY = massLine;
    c.C_TempMassCharIndex = idx;
    c.C_TempLineTopMassLine = massLine;
    c.C_TempLineTopMassCharIndex = idx;
    c.C_TempLine = c.C_TempMassTopLine + massLine;
    c.C_TempLineTopCharIndex = c.C_TempMassTopCharIndex + idx - 1;
    c.C_TempLineCount = 1;
    if (loaded) DeleteMassInfo(e, m);
}

}  // namespace

void CalcTempInfoFromLine(TCustomEditor* Editor, int64_t Line)
{
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    c.C_CalcFlag = 0;
    int32_t k = 0;
    if (Line < 0) {
        c.C_TempMassIndex = -1;
        return;
    }
    if (!FindBlock(c, Line, 0, k)) return;
    PlaceOnLine(Editor, int32_t(Line - c.C_TempMassTopLine));
}

void CalcTempInfoFromReturnLine(TCustomEditor* Editor, int64_t ReturnLine)
{
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    c.C_CalcFlag = 0;
    if (ReturnLine < 0) ReturnLine = 0;
    if (ReturnLine > c.C_LastReturnCharY) ReturnLine = c.C_LastReturnCharY;
    int32_t k = 0;
    if (!FindBlock(c, ReturnLine, 1, k)) return;
    PlaceOnLine(Editor, int32_t(ReturnLine - c.C_TempMassTopReturnCharY));
}

void CalcTempInfoFromCharIndex(TCustomEditor* Editor, int64_t CharIndex)
{
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    c.C_CalcFlag = 0;
    int32_t k = 0;
    if (CharIndex < 0) {
        c.C_TempMassIndex = -1;
        return;
    }
    if (!FindBlock(c, CharIndex, 2, k)) return;
    const bool loaded = DoLoadMassInfo(Editor, k);
    PStrMass m = c.C_Lines->Get(k);
    const QString& s = m->MassStr;
    const int32_t target = int32_t(CharIndex - c.C_TempMassTopCharIndex) + 1;
    int32_t line = 0, lineTop = 1;
    for (int32_t i = 1; i < target && i <= s.size(); ++i) {
        if (IsLineEndCode(s.at(i - 1).unicode())) {
            ++line;
            lineTop = i + 1;
        }
    }
    c.C_TempMassLine = line;
    c.C_TempMassReturnCharY = line;
    c.C_TempMassCharIndex = target;
    c.C_TempLineTopMassLine = line;
    c.C_TempLineTopMassCharIndex = lineTop;
    c.C_TempLine = c.C_TempMassTopLine + line;
    c.C_TempLineTopCharIndex = c.C_TempMassTopCharIndex + lineTop - 1;
    c.C_TempLineCount = 1;
    if (loaded) DeleteMassInfo(Editor, m);
}

int32_t GetWordWrapIndex(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t End, bool& LineEnds)
{
    const int32_t width = std::max<int32_t>(1, Editor->FCommon->C_WordWrapLength);
    End = std::min<int32_t>(End, int32_t(Text.size()));
    int32_t i = Start;
    for (; i <= End; ++i) {
        if (IsLineEndCode(Text[i - 1].unicode())) {
            LineEnds = true;
            return i;
        }
        if (i - Start + 1 >= width) break;
    }
    i = std::min(i, End);
    LineEnds = i >= 1 && i <= int32_t(Text.size()) && IsLineEndCode(Text[i - 1].unicode());
    return i;
}

void GetSelectInfo(TCustomEditor*, QStringView Row, int32_t& First, int32_t& Last, int32_t StopCharX,
                   int32_t StartCharX)
{
    const int32_t lo = std::min(StartCharX, StopCharX), hi = std::max(StartCharX, StopCharX);
    First = std::max<int32_t>(0, lo);
    Last = std::min<int32_t>(int32_t(Row.size()), hi) - 1;
}

void MoveCurCharIndex(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX)
{
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    TCommonData& c = *Editor->FCommon;
    CharIndex = std::clamp<int64_t>(CharIndex, 0, std::max<int64_t>(0, c.C_LastCharIndex));
    CalcTempInfoFromCharIndex(Editor, CharIndex);
    if (c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) return;
    c.C_CurMassIndex = c.C_TempMassIndex;
    c.C_CurPStrMass = c.C_Lines->Get(c.C_CurMassIndex);
    c.C_CurMassStr = &c.C_CurPStrMass->MassStr;
    c.C_CurMassTopLine = c.C_TempMassTopLine;
    c.C_CurMassTopReturnCharY = c.C_TempMassTopReturnCharY;
    c.C_CurMassTopCharIndex = c.C_TempMassTopCharIndex;
    c.C_CurMassLine = c.C_TempMassLine;
    c.C_CurMassReturnCharY = c.C_TempMassReturnCharY;
    c.C_CurMassCharIndex = c.C_TempLineTopMassCharIndex;
    c.C_CurMassCharIndexA = c.C_TempMassCharIndex;
    c.C_CurLineTopMassLine = c.C_TempLineTopMassLine;
    c.C_CurLineTopMassCharIndex = c.C_TempLineTopMassCharIndex;
    c.C_CurCharIndex = CharIndex;
    c.C_CurOverCharX = OverCharX;
    c.C_CurCharY = c.C_TempLine;
    c.C_CurLineTopCharY = c.C_TempLine;
    c.C_CurReturnCharY = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
    c.C_CurCharX = int32_t(CharIndex - c.C_TempLineTopCharIndex) + OverCharX;
    c.C_WrapCharX = int32_t(CharIndex - c.C_TempLineTopCharIndex);
    c.C_CalcFlag = 0;
}

void SetCurCharXYA(TCustomEditor* Editor, int32_t CharX, int64_t CharY)
{
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    TCommonData& c = *Editor->FCommon;
    CharY = std::clamp<int64_t>(CharY, 0, std::max<int64_t>(0, c.C_LastLine));
    CalcTempInfoFromLine(Editor, CharY);
    if (c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) return;
    // The line ends where the next one begins (the last at the document's end).
    CalcTempInfoFromLine(Editor, CharY + 1);
    const int64_t end = CharY + 1 <= c.C_LastLine ? c.C_TempLineTopCharIndex - 1 : c.C_LastCharIndex;
    CalcTempInfoFromLine(Editor, CharY);
    const int64_t top = c.C_TempLineTopCharIndex;
    const int64_t at = std::min<int64_t>(top + std::max(0, CharX), end);
    MoveCurCharIndex(Editor, at, int32_t(std::max<int64_t>(0, top + CharX - at)));
}
