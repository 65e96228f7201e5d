/*
 * Reads display lines and their flags out of the text blocks and finds line ends in them. The
 * document reads first walk to the line or character, which leaves its place in the C_Temp fields,
 * then make that block resident, copy what they need and release it if they loaded it. Those
 * fields lie in the shared record, so another walk overwrites the place. The block helpers work on
 * a block the caller holds, and the last two functions map line-end numbers to blocks by running
 * sums.
 */
#include "Editors_Lines.h"

#include <algorithm>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_TempPos.h"
#include "M_Msgs.h"

namespace {
bool IsLineEndCode(char16_t u) { return u == LEC_LF || u == LEC_CR || u == LEC_CRLF || u == EOF_CHAR; }

// Works from the right, so the positions still to come do not shift: 1234567 gets a comma at 4,
// then at 1, and becomes 1,234,567. The sign is put on last so that it is not counted as a digit.
QString Thousands(int64_t v)
{
    QString digits = QString::number(v < 0 ? -v : v);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, u',');
    return v < 0 ? QStringLiteral("-") + digits : digits;
}
}  // namespace

QString GetLine(TCustomEditor* Editor, int64_t ALine)
{
    bool loaded = false;
    return GetLineA(Editor, ALine, false, loaded);
}

QString GetLineA(TCustomEditor* Editor, int64_t ALine, bool KeepIfSentinel, bool& Loaded)
{
    Loaded = false;
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return {};
    TCommonData& c = *Editor->FCommon;
    if (ALine < 0 || ALine > c.C_LastLine) return {};
    if (c.C_CalcFlag == 0) c.C_CalcFlag = 1;  // the last walk's place may predate an edit
    CalcTempInfoFromLine(Editor, ALine);
    if (c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) return {};
    Loaded = DoLoadMassInfo(Editor, c.C_TempMassIndex);
    PStrMass m = c.C_Lines->Get(c.C_TempMassIndex);
    const QString& s = m->MassStr;
    int32_t i = c.C_TempMassCharIndex;
    const int32_t start = i;
    while (i <= s.size() && !IsLineEndCode(s.at(i - 1).unicode())) ++i;
    // Both i and start are 1-based. "ab" and LF from start 1 stop at i = 3 and give 3 characters;
    // with no line end i runs to size + 1, and the minimum cuts it back. The copy is taken before
    // the block may be released.
    const QString line = s.mid(start - 1, std::min<int32_t>(i, int32_t(s.size())) - start + 1);
    if (Loaded && !(KeepIfSentinel && line.size() <= 1)) DeleteMassInfo(Editor, m);
    return line;
}

void GetRealLastLine(TCustomEditor* Editor, QString& Line)
{
    Line.clear();
    if (!Editor || !Editor->FCommon) return;
    bool loaded = false;
    Line = GetLineA(Editor, Editor->FCommon->C_LastLine, true, loaded);
    if (Line.size() == 1) Line = GetLine(Editor, Editor->FCommon->C_LastLine - 1);
}

TLineInfos GetLineInfos(TCustomEditor* Editor, int32_t Offset, int64_t CharIndex)
{
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return LI_LINE;
    TCommonData& c = *Editor->FCommon;
    if (c.C_CalcFlag == 0) c.C_CalcFlag = 1;  // the last walk's place may predate an edit
    CalcTempInfoFromCharIndex(Editor, CharIndex - Offset);
    if (c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) return LI_LINE;
    const bool loaded = DoLoadMassLineInfo(Editor, c.C_TempMassIndex);
    PStrMass m = c.C_Lines->Get(c.C_TempMassIndex);
    TLineInfos result = LI_LINE;
    if (c.C_TempMassLine >= 0 && c.C_TempMassLine < int32_t(m->LineInfo.size()))
        result = m->LineInfo[size_t(c.C_TempMassLine)];
    if (loaded) DeleteMassLineInfo(Editor, m);
    return result;
}

// Suits a loop over a block: with "ab", LF, "cd" and CharCount 5, Index 1 gives 3 and moves to 4,
// then the next call gives 6 (CharCount + 1), which ends the loop. An Index of 0 or less comes
// back unchanged.
int32_t GetLineEndFromStrMass(PStrMass Mass, int32_t& Index)
{
    if (!Mass || Index <= 0) return Index;
    const QString& s = Mass->MassStr;
    const int32_t count = std::min<int32_t>(Mass->CharCount, int32_t(s.size()));
    int32_t i = Index;
    while (i <= count && !IsLineEndCode(s.at(i - 1).unicode())) ++i;
    const int32_t result = i <= count ? i : Mass->CharCount + 1;
    Index = result + 1;
    return result;
}

// The length includes the closing line end: for "ab", LF, "cde", LF the scan starts before the
// last LF, stops at the first one (i = 3) and gives 7 - 3 = 4.
int32_t GetMassLastLineLength(TCustomEditor*, PStrMass Mass, int32_t& WrapLines, int32_t& LastLineLength)
{
    WrapLines = 0;
    LastLineLength = 0;
    if (!Mass || Mass->MassStr.isEmpty()) return 0;
    const QString& s = Mass->MassStr;
    int32_t i = int32_t(s.size()) - 1;  // before the block's last character (its line end)
    while (i >= 1 && !IsLineEndCode(s.at(i - 1).unicode())) --i;
    LastLineLength = int32_t(s.size()) - i;
    // Without word wrap a display line is the whole logical line.
    return LastLineLength;
}

void SetLine(TCustomEditor*, int64_t, const QString&, bool) {}

void Delete_LineInfo(PStrMass Mass)
{
    if (!Mass) return;
    std::vector<TLineInfos> out;
    out.reserve(size_t(std::max(0, Mass->ReturnCount)));
    bool edited = false;
    // An edited mark on any display line passes to its whole logical line: flags plain, edited,
    // line end fold into one edited byte. The mark is dropped at each line end so that it does not
    // reach the next line.
    for (TLineInfos b : Mass->LineInfo) {
        if (b & LI_BIT(liEdited)) edited = true;
        if (b & LI_BIT(liLineEnd)) {
            out.push_back(TLineInfos(LI_LINE | (edited ? LI_BIT(liEdited) : 0)));
            edited = false;
        }
    }
    out.resize(size_t(std::max(0, Mass->ReturnCount)), LI_LINE);
    Mass->LineInfo = std::move(out);
    Mass->LineCount = Mass->ReturnCount;
}

// Stops only on a line end, so a Limit inside a wrapped line runs on to that line's last display
// line. Line is not advanced past the stopping line; if the flags run out, the result is the size
// of LineInfo.
int32_t Delete_LineInfoA(PStrMass Mass, int32_t Pos, int64_t Limit, int64_t& Line, int64_t& Returns, int32_t& Count)
{
    if (!Mass) return Pos;
    int32_t i = Pos;
    for (; i < int32_t(Mass->LineInfo.size()); ++i) {
        if (!(Mass->LineInfo[size_t(i)] & LI_BIT(liLineEnd))) {
            ++Count;
            ++Line;
            continue;
        }
        ++Returns;
        if (Line >= Limit) break;
        ++Line;
    }
    return i;
}

bool OverLineLength(TCustomEditor* Editor)
{
    if (!Editor || !Editor->FCommon) return false;
    const TCommonData& c = *Editor->FCommon;
    // The stored line length counts only in insert mode, as overwriting replaces a character; the
    // caret column counts in both modes.
    const bool over = (c.C_InsertKey && c.C_CurLineStrLen >= c.C_LineLength) || c.C_WrapCharX >= c.C_LineLength;
    if (over) WarnOverLineLength(Editor);
    return over;
}

void WarnOverLineLength(TCustomEditor* Editor)
{
    const int64_t len = Editor && Editor->FCommon ? Editor->FCommon->C_LineLength : 524288;
    const QString l = Thousands(len);
    InfoMsg(QStringLiteral("一行の最大文字数は ") + l + QStringLiteral(" に設定されています。\r\n") + l +
                QStringLiteral(" を超える文字位置でキー入力を行うことはできません。"),
            Editor);
}

void GetMassReturnTops(TCustomEditor* Editor, std::vector<int64_t>& Tops) {
    Tops.clear();
    const TCommonData& c = *Editor->FCommon;
    const int32_t count = c.C_Lines->Count();
    Tops.reserve(size_t(count) + 1);
    int64_t top = 0;
    for (int32_t k = 0; k < count; ++k) {
        Tops.push_back(top);
        top += c.C_Lines->Get(k)->ReturnCount;
    }
    Tops.push_back(top);
}

// With 3, 0 and 2 line ends the tops are 0, 3, 3, 5, and N = 3 gives block 2, not the empty block
// 1.
int32_t FindMassOfLineEnd(const std::vector<int64_t>& Tops, int64_t N) {
    if (Tops.size() < 2 || N < 0 || N >= Tops.back()) return -1;
    // The last block whose top is at or before N (blocks without line ends share their top).
    const auto it = std::upper_bound(Tops.begin(), Tops.end() - 1, N);
    return int32_t(it - Tops.begin()) - 1;
}
