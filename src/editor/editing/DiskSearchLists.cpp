/*
 * Builds the text of a result list as a chain of blocks, each written out through SaveMassInfo
 * once it is full, so that usually only the last one holds its text in memory. Start empties the
 * list, AddLines appends to the last block and opens a new one when the limit is reached, and
 * AddEnd adds the end mark and writes the last block. ReplaceLines and
 * SetSearchWordInfoFromMassStr then work on the stored text, loading the block they need. The
 * methods share the counters in FCommon, which must move together with the counts of the blocks.
 */
#include "DiskSearchLists.h"

#include <algorithm>
#include <limits>

#include "Editors.h"
#include "Editors_Assist.h"
#include "editor/view/Editors_Walk.h"
#include "platform/Exceptions.h"

namespace {

// The end mark counts as a line end too, so a scan over the last line stops before it.
bool IsListLineEnd(char16_t u) { return u == LEC_LF || u == LEC_CR || u == LEC_CRLF || u == EOF_CHAR; }

} // namespace

TDiskSearchLists::TDiskSearchLists(QWidget* parent) : TEditors(parent) {
    FCommon->C_EditorClass = ecDiskSearchList;
    FCommon->C_UseAccent = false;
    FCommon->C_UseAccent_Add = false;
    FCommon->C_DoDrawSearchedWord = true;
    Reset();
}

void TDiskSearchLists::Clear() {
    SetWindowDivideState(wdSingle);
    FActiveEditor->ClearAll();
    FMassStrLen = 1;
    FLineInfoLen = 1;
}

// Reset comes last so that its counter values stand, whatever the calls before it leave behind.
void TDiskSearchLists::Start() {
    SetWindowDivideState(wdSingle);
    FActiveEditor->ClearAll();
    Reset();
}

// The last positions count from zero, so -1 means an empty text: after one line of 10 characters
// C_LastCharIndex is 9 and C_LastLine is 0. Only the first block is emptied here.
void TDiskSearchLists::Reset() {
    TCommonData& c = *FCommon;
    c.C_SearchedFileLine_Finding = false;
    c.C_LastCharIndex = -1;
    c.C_LastLine = -1;
    c.C_LastReturnCharY = -1;
    if (c.C_Lines && c.C_Lines->Count() > 0) {
        PStrMass m = c.C_Lines->Get(0);
        m->CharCount = m->LineCount = m->ReturnCount = 0;
        m->MassStr = QString();
        m->LineInfo = std::vector<TLineInfos>();
    }
    FMassStrLen = 0;
    FLineInfoLen = 0;
}

void TDiskSearchLists::SetWorkFileCharCode(TCharacterCodeType ACode) { FCommon->C_WorkFileCharCode = ACode; }

// ALen is in thousands of characters. The product is taken in 64 bits before clamping: 64 gives
// 64000, 0 gives 1, and 3000000 gives the largest int32_t instead of overflowing.
void TDiskSearchLists::SetStrMassLength(int32_t ALen) {
    FCommon->C_StrMassLength =
        int32_t(std::clamp<int64_t>(int64_t(ALen) * 1000, 1, std::numeric_limits<int32_t>::max()));
}

// Sets only the wrap state and does not wrap the text; AddEnd or DoWordWrapA does that. The width
// in pixels follows from the column count, for example 80 columns of 8 pixels give 640.
void TDiskSearchLists::SetWordWrap(bool IsWrap, int32_t WrapNum) {
    TCommonData& c = *FCommon;
    c.C_WordWrapLength = WrapNum;
    c.C_WordWrapPos = WrapNum * c.C_SpaceCharWidth;
    for (TShowOption o : {soWordWrap, soWordWrapLengthLine, soWordWrapReturnLine})
        IsWrap ? c.C_ShowOption.Include(o) : c.C_ShowOption.Exclude(o);
    for (TWindowOption o : {woOnlyReturnLineNum, woVScaleRuledLine_Return})
        IsWrap ? c.C_WindowOption.Include(o) : c.C_WindowOption.Exclude(o);
    // These three flags read the options set above, so they must come after the loops. With IsWrap
    // true, quick wrap leaves C_WordWrap false and C_DoQuickWordWrap true, and without it the two
    // are the other way round; C_ShowWordWrapOnlyReturn is true in both cases. With IsWrap false
    // all three are false.
    c.C_WordWrap = IsWrap && !c.C_QuickWordWrap;
    c.C_DoQuickWordWrap = c.C_QuickWordWrap && c.C_ShowOption.Contains(soWordWrap);
    c.C_ShowWordWrapOnlyReturn =
        c.C_DoQuickWordWrap || (c.C_WordWrap && c.C_WindowOption.Contains(woOnlyReturnLineNum));
}

void TDiskSearchLists::DoWordWrapA(bool IsWrap) { FActiveEditor->DoWordWrap(IsWrap); }

// Needs at least one block, which the callers check. Characters counted but no text in memory
// means that the block was written out, so it is loaded again before anything is appended.
PStrMass TDiskSearchLists::LastMass() {
    TCommonData& c = *FCommon;
    PStrMass b = c.C_Lines->Get(c.C_Lines->Count() - 1);
    if (b->CharCount > 0 && b->MassStr.isEmpty()) LoadMassInfo(FActiveEditor, b, true, true);
    // Appending to a text that does not match its count would shift every later position, so this
    // stops with an exception.
    if (b->CharCount > 0 && b->MassStr.size() != b->CharCount)
        throw Exception(QStringLiteral("Error: DiskSearchLists -> LastMass -> No.1"));
    return b;
}

// Text and Flags receive the block's buffers only if the write succeeds. After a failure they stay
// as passed in and the block remains readable from memory.
void TDiskSearchLists::CloseMass(PStrMass Mass, int32_t Index, QString* Text, std::vector<TLineInfos>* Flags) {
    MassChanged(Mass);
    Mass->MassFileNameNum = Index;
    SetMassFileNameNum_True(FActiveEditor, Index);
    Mass->MassStr.truncate(Mass->CharCount);
    Mass->LineInfo.resize(size_t(std::max(0, Mass->LineCount)));
    // A block that could not be written keeps its text (the failure was reported).
    if (!SaveMassInfo(FActiveEditor, Mass, true, true)) {
        Mass->MassStr.squeeze();
        Mass->LineInfo.shrink_to_fit();
        return;
    }
    // The written block leaves memory; its buffers serve the next block.
    *Text = std::move(Mass->MassStr);
    *Flags = std::move(Mass->LineInfo);
    Mass->MassStr = QString();
    Mass->LineInfo = std::vector<TLineInfos>();
}

// WS is appended as it is, line ends included, and AReturnCount is the caller's count of the lines
// in it; 0 adds text without a new line.
void TDiskSearchLists::AddLines(QStringView WS, int32_t AReturnCount) {
    TCommonData& c = *FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0 || AReturnCount < 0) return;
    PStrMass b = LastMass();
    const int32_t len = int32_t(WS.size());
    // Reserves a whole block at the start, so that the many small appends do not keep
    // reallocating.
    if (c.C_Lines->Count() == 1 && b->CharCount <= 1) b->MassStr.reserve(c.C_StrMassLength);
    // Reaching the limit already closes the block: with a limit of 64000, a block of 63990
    // characters does not take a line of 10. Only a single addition can therefore make a block as
    // long as the limit or longer.
    if (int64_t(len) + b->CharCount >= c.C_StrMassLength) {
        if (b->CharCount > 0) {
            QString text;
            std::vector<TLineInfos> flags;
            CloseMass(b, c.C_Lines->Count() - 1, &text, &flags);
            FLineInfoLen = 2024;
            auto* n = new TStrMass;
            n->MassStr = std::move(text);
            n->MassStr.resize(0);
            n->MassStr.reserve(std::max(c.C_StrMassLength, len));
            MassChanged(n);
            // Read after CloseMass, which has just set the number through SetMassFileNameNum_True.
            n->MassFileNameNum = GetMassFileNameNum(FActiveEditor);
            n->LineInfo = std::move(flags);
            n->LineInfo.clear();
            n->LineInfo.reserve(size_t(FLineInfoLen));
            c.C_Lines->Add(n);
            b = n;
        } else {
            // An empty block takes a line longer than a block by itself: no empty block is left behind.
            b->MassStr.reserve(std::max(c.C_StrMassLength, len));
        }
    }
    b->MassStr.append(WS);
    // FLineInfoLen is the reserved room for line flags, not their count. From 0 the first line
    // raises it to 1024, and it grows again when the count would reach that.
    if (b->LineCount + AReturnCount >= FLineInfoLen) {
        FLineInfoLen += std::max(1024, AReturnCount);
        b->LineInfo.reserve(size_t(FLineInfoLen));
    }
    b->LineInfo.insert(b->LineInfo.end(), size_t(AReturnCount), LI_LINE);
    b->CharCount += len;
    b->LineCount += AReturnCount;
    b->ReturnCount += AReturnCount;
    c.C_LastCharIndex += len;
    c.C_LastLine += AReturnCount;
    c.C_LastReturnCharY += AReturnCount;
    Q_ASSERT(b->MassStr.size() == b->CharCount && int32_t(b->LineInfo.size()) == b->LineCount);
}

// Call it once after the last AddLines. An empty block gets just the end mark.
void TDiskSearchLists::AddEnd() {
    TCommonData& c = *FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    const int32_t k = c.C_Lines->Count() - 1;
    PStrMass b = LastMass();
    MassChanged(b);
    b->MassFileNameNum = k;
    SetMassFileNameNum_True(FActiveEditor, k);
    const char16_t lineEnd = c.C_UseLineEndCode ? c.C_UseLineEndCode : LEC_CRLF;
    if (b->CharCount > 0) {
        const char16_t last = b->MassStr.at(b->CharCount - 1).unicode();
        // An end mark already there becomes a line end and a new mark follows: two letters and a
        // mark, 3 characters, become two letters, a line end and a mark, 4 characters.
        if (last == EOF_CHAR) {
            b->MassStr[b->CharCount - 1] = QChar(lineEnd);
        } else if (last != LEC_LF && last != LEC_CR && last != LEC_CRLF) {
            b->MassStr.append(QChar(lineEnd));
            ++b->CharCount;
        }
    }
    // One more character and line: the end mark on a line of its own.
    b->MassStr.truncate(b->CharCount);
    b->MassStr.append(QChar(EOF_CHAR));
    ++b->CharCount;
    ++b->LineCount;
    ++b->ReturnCount;
    ++c.C_LastCharIndex;
    ++c.C_LastLine;
    ++c.C_LastReturnCharY;
    b->LineInfo.resize(size_t(b->LineCount - 1));
    b->LineInfo.push_back(LI_LINE);
    Q_ASSERT(b->MassStr.size() == b->CharCount && int32_t(b->LineInfo.size()) == b->LineCount);
    if (SaveMassInfo(FActiveEditor, b, true, true)) {
        b->MassStr = QString();
        b->LineInfo = std::vector<TLineInfos>();
    } else {
        b->MassStr.squeeze();
        b->LineInfo.shrink_to_fit();
    }
    FLineInfoLen = b->LineCount;
    FMassStrLen = b->CharCount;
    c.C_LastLineChanged = true;
    c.C_TextChanged = true;
    // Wrapping comes last because it needs the finished text and counters.
    if (c.C_WordWrap) FActiveEditor->DoWordWrap(true);
}

// AReturnLine counts from 1, while the line counters count from 0. Since the new text holds no
// line end, the line counts stay as they are and only character counts change.
void TDiskSearchLists::ReplaceLines(QStringView WS, int64_t AReturnLine) {
    TCommonData& c = *FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    // The line keeps its line end: text is put in only up to a line-end code.
    for (qsizetype i = 0; i < WS.size(); ++i)
        if (IsListLineEnd(WS[i].unicode())) {
            WS = WS.left(i);
            break;
        }
    // A line past the last one has no block: nothing is replaced.
    if (AReturnLine - 1 > c.C_LastReturnCharY) return;
    c.C_CalcFlag = 8;
    // Leaves the block in C_TempMassIndex and the line's position in that block, counted from 1,
    // in C_TempMassCharIndex.
    CalcTempInfoFromReturnLine(FActiveEditor, AReturnLine - 1);
    const int32_t k = c.C_TempMassIndex;
    if (k < 0 || k >= c.C_Lines->Count()) return;
    TMassLoadScope scope(FActiveEditor, k);
    PStrMass m = scope.Mass();
    if (m->MassStr.isEmpty()) return;
    const int32_t count = int32_t(std::min<qsizetype>(m->CharCount, m->MassStr.size()));
    const int32_t start = c.C_TempMassCharIndex;
    if (start < 1 || start > count) return;
    int32_t stop = start;
    while (stop <= count && !IsListLineEnd(m->MassStr.at(stop - 1).unicode())) ++stop;
    MassChanged(m);
    // stop is the position of the line end, or one past the text. With start 5 and stop 9, 4
    // characters go; a new text of 6 makes delta 2.
    const int32_t deleted = stop - start;
    m->MassStr.replace(start - 1, deleted, WS.data(), WS.size());
    const int32_t delta = int32_t(WS.size()) - deleted;
    m->CharCount += delta;
    c.C_LastCharIndex += delta;
}

// Reads the search word and its options back from the first two lines of the list. If the first
// line lacks its heading the word stays empty and the flags keep their values.
void TDiskSearchLists::SetSearchWordInfoFromMassStr() {
    TCommonData& c = *FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    c.C_SearchWord1.clear();
    TMassLoadScope scope(FActiveEditor, 0);
    PStrMass m = scope.Mass();
    if (m->MassStr.isEmpty()) return;
    const QStringView text = QStringView(m->MassStr).left(std::min<qsizetype>(m->CharCount, m->MassStr.size()));
    // The first two lines of the text.
    QStringView lines[2];
    qsizetype from = 0;
    for (QStringView& line : lines) {
        qsizetype i = from;
        while (i < text.size() && !IsListLineEnd(text[i].unicode())) ++i;
        line = text.mid(from, i - from);
        // Steps over the one-character line end but never past the text, so a missing second line
        // comes out empty and fails the length check below.
        from = std::min(i + 1, text.size());
    }
    const QString wordHead = QStringLiteral("[検索文字列]=");
    if (!lines[0].startsWith(wordHead)) return;
    c.C_SearchWord1 = lines[0].mid(wordHead.size()).toString();
    if (!lines[1].startsWith(QStringLiteral("[オプション]=")) || lines[1].size() < 54) {
        c.C_SearchWord1.clear();
        return;
    }
    auto flag = [&](const QString& label, bool& value) {
        const qsizetype at = lines[1].indexOf(label);
        // A label that is not found leaves its flag unchanged; a found one sets it to true only if
        // a circle follows directly, otherwise to false.
        if (at < 0) return;
        const qsizetype after = at + label.size();
        value = after < lines[1].size() && lines[1][after] == QChar(0x25CB);
    };
    flag(QStringLiteral("英文字大小区別："), c.C_CharacterSearch1);
    flag(QStringLiteral("英単語："), c.C_EnglishSearch1);
    flag(QStringLiteral("ワード："), c.C_WordSearch1);
    flag(QStringLiteral("正規表現："), c.C_Regular_ExpressionSearch1);
}
