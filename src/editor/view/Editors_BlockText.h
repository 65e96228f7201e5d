// TBlockText: one block's text as the view reads it while walking or painting: loaded for the
// reader when swapped out (and released again when the reader loaded it, unless kept), with the
// pending edit of the caret's line laid over it, plus its row flags and line-end searches.
// Invariant: Text() is exactly CharCount characters of the block as the store would write it.
#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <utility>
#include <vector>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_LineBreak.h"

// Block k's text (CharCount units) with the caret's line buffer laid over it. The last one made is
// kept and shared while the block's string, the line buffer and their bounds stay the same.
QString OverlaidBlockText(TCommonData& c, int32_t k);
// Drops the kept overlay, so that the block strings it shared are no longer shared (a write into
// them then needs no copy of the whole block).
void ForgetOverlaidBlockText();

// While a hold lives, the blocks that readers of its document load stay loaded instead of being
// released after each read, so that walks one after another read a block once. When it ends it
// releases them, except the ones KeepInUse named.
class TBlockHold {
  public:
    explicit TBlockHold(TCustomEditor* Editor);
    ~TBlockHold();
    TBlockHold(const TBlockHold&) = delete;
    TBlockHold& operator=(const TBlockHold&) = delete;
    // The blocks First .. Last the hold loaded stay loaded after it, listed among the blocks in use
    // (the next paint's list of them replaces it), while the list is short.
    void KeepInUse(int32_t First, int32_t Last) {
        keepFirst_ = First;
        keepLast_ = Last;
    }
    // Takes block k (Mass), which a reader loaded and would release, into the innermost hold of its
    // document; false when no hold of the document lives.
    static bool Take(TCommonData& Common, int32_t k, PStrMass Mass);

  private:
    TCustomEditor* editor_;
    TBlockHold* outer_;
    std::vector<std::pair<int32_t, PStrMass>> held_;
    int32_t keepFirst_ = 0, keepLast_ = -1;
};

// The walk's view of one block: its text (with the pending edit of the caret's line laid over it),
// its row flags, and whether the walk loaded it and must release it.
class TBlockText {
  public:
    // Whether u ends a logical line (LF, CR, the CR LF code, or the end of the file).
    static bool IsLineEndCode(char16_t u) {
        return u == LEC_LF || u == LEC_CR || u == LEC_CRLF || u == EOF_CHAR;
    }
    TBlockText(TCustomEditor* e, int32_t k) : e_(e), c_(*e->FCommon), k_(k), m_(c_.C_Lines->Get(k)) {
        loaded_ = DoLoadMassInfo(e, k);
        if (c_.C_CurLineChanged && k == c_.C_CurMassIndex) {
            // The caret's line is edited in the line buffer: read the block as the store's overlay does.
            c_.C_IsCalcStrMass = true;
            c_.C_CalcMassStr = &m_->MassStr;
            c_.C_CalcModified = m_->CharCount - int32_t(m_->MassStr.size());
            overlay_ = OverlaidBlockText(c_, k);
            c_.C_IsCalcStrMass = false;
            text_ = overlay_;
        } else {
            text_ = QStringView(m_->MassStr)
                        .left(std::min<qsizetype>(m_->MassStr.size(), std::max(0, m_->CharCount)));
        }
    }
    ~TBlockText() {
        if (loaded_ && !c_.C_CurCharYSetting && !TBlockHold::Take(c_, k_, m_)) DeleteMassInfo(e_, m_);
    }
    TBlockText(const TBlockText&) = delete;
    TBlockText& operator=(const TBlockText&) = delete;

    QStringView Text() const { return text_; }
    int32_t Size() const { return int32_t(text_.size()); }
    TLineInfos Flags(int32_t row) const {
        return row >= 0 && row < int32_t(m_->LineInfo.size()) ? m_->LineInfo[size_t(row)] : LI_LINE;
    }
    PStrMass Mass() const { return m_; }
    bool Loaded() const { return loaded_; }
    void Keep() { loaded_ = false; }

    // The 1-based index of the first line-end code at or after i (Size() + 1 when none).
    int32_t LineEndFrom(int32_t i) const {
        const char16_t* d = reinterpret_cast<const char16_t*>(text_.utf16());
        const int32_t n = Size();
        for (; i <= n; ++i) {
            const char16_t u = d[i - 1];
            if (u == LEC_LF || u == LEC_CR || u == LEC_CRLF || u == EOF_CHAR) return i;
        }
        return n + 1;
    }
    // The index of the last line-end code before i (0 when none).
    int32_t LineEndBefore(int32_t i) const {
        const char16_t* d = reinterpret_cast<const char16_t*>(text_.utf16());
        for (--i; i >= 1; --i)
            if (IsLineEndCode(d[i - 1])) return i;
        return 0;
    }
    // The last position of the row beginning at first, in the logical line that ends at lineEnd.
    int32_t RowLast(int32_t first, int32_t lineEnd, bool& isLineEnd) const {
        isLineEnd = false;
        if (first > lineEnd) return lineEnd;
        return GetWordWrapIndex(e_, text_, first, std::min(lineEnd, Size()), isLineEnd);
    }

  private:
    TCustomEditor* e_;
    TCommonData& c_;
    int32_t k_;
    PStrMass m_;
    bool loaded_ = false;
    QString overlay_;
    QStringView text_;
};
