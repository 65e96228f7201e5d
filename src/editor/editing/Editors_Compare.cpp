#include "Editors_Compare.h"

#include <QLabel>
#include <algorithm>
#include <exception>

#include "CompareFileSetF.h"
#include "EditProgressF.h"
#include "EditorsControl.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_KeyDown.h"
#include "Editors_Record.h"
#include "M_Msgs.h"
#include "M_StdUtils.h"
#include "M_Strings.h"
#include "Mireza_Utils.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Focus.h"
#include "platform/Exceptions.h"

namespace {

constexpr char16_t kLF = 10, kCR = 13, kCRLF = 127, kEOF = 0xFFFF;

bool IsLineEnd(char16_t u) { return u == kLF || u == kCR || u == kCRLF; }
bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
char32_t PairOf(char16_t h, char16_t l) { return 0x10000 + ((char32_t(h) - 0xD800) << 10) + (char32_t(l) - 0xDC00); }

QString N(int64_t v) {
    QString s;
    ThousandFormat((long double)v, s);
    return s;
}

// One document's walk: the block it stands in, its text, the 1-based position in it, the document
// index, the unit there, whether it reached its end, whether the walk loaded the block.
struct TSide {
    TEditors* Ctl = nullptr;
    TCustomEditor* Pane = nullptr;
    TCommonData* C = nullptr;
    int32_t K = 0;
    const char16_t* T = nullptr;
    int32_t Len = 0, Pos = 1;
    int64_t Idx = 0;
    char16_t Ch = 0;
    bool Ended = false, Loaded = false;
    int64_t Amount = 0, Lines = 0, Line = 0;
};

class TComparison {
  public:
    TComparison(TEditors* A, TEditors* B, uint8_t FromPos)
        : opt_(CompareFileDatas()), skip_(opt_), dir_(FromPos >= 3 && FromPos <= 5 ? -1 : 1), from_(FromPos) {
        a_.Ctl = A;
        b_.Ctl = B;
        sameDoc_ = A->CommonDatas() == B->CommonDatas();
    }

    void Run();

  private:
    bool Prepare(TSide& s);
    void Enter(TSide& s, int32_t k);
    void Release(TSide& s);
    void StepBackFirst(TSide& s, bool isA);
    bool Fetch(TSide& s, bool isA);
    bool Same();
    bool LineEndsMatch() const;
    void SkipEqualRun();
    void ShowCarets(bool Move);
    void ShowSideCaret(TSide& s);
    void UpdateProgress();
    void Pause();
    void Inform(const QString& Msg);
    void Finish();
    TSide& Other(TSide& s) { return &s == &a_ ? b_ : a_; }

    const TCompareFileDatas& opt_;
    TCompareSkip skip_;
    int32_t dir_;
    uint8_t from_;
    TSide a_, b_;
    bool sameDoc_ = false;
    int64_t lines_ = 1, passed_ = 0;
    bool lineEndPending_ = false, stop_ = false;
    // Whether an LF, a CR, a CR LF of A matches the same line end of B.
    bool selfMatch_[3] = {false, false, false};
    TEditProgressForm* form_ = nullptr;
    bool showProgress_ = false, progressUpdating_ = false, progressStopped_ = false;
};

// Step 2 of the start for one side: the caret to the start place and the walk's state from it;
// false when the caret lies beyond the document.
bool TComparison::Prepare(TSide& s) {
    s.Pane = s.Ctl->ActiveEditor();
    s.C = s.Ctl->CommonDatas();
    TCommonData& c = *s.C;
    if (!s.Pane || !c.C_Lines || c.C_Lines->Count() == 0) return false;
    if (c.C_CurCharY > c.C_LastLine || c.C_CurCharIndex > c.C_LastCharIndex) return false;
    auto key = [&](uint16_t k, TShiftState shift) { KeyDown_Do(s.Pane, k, shift); };
    switch (from_) {
    case 0: key(VK_HOME, TShiftState{ssCtrl}); break;
    case 2:
        key(VK_HOME, TShiftState{});
        key(VK_DOWN, TShiftState{});
        break;
    case 3: key(VK_END, TShiftState{ssCtrl}); break;
    case 5:
        key(VK_UP, TShiftState{});
        key(VK_END, TShiftState{});
        break;
    default: break;
    }
    if (from_ != 1 && from_ != 4) s.Ctl->UpdateEditors();
    // Columns past a line end are no characters: the walk starts at the line end itself.
    s.Idx = std::clamp<int64_t>(c.C_CurCharIndex - std::max(0, c.C_CurOverCharX), 0, c.C_LastCharIndex);
    int32_t k = std::clamp(c.C_CurMassIndex, 0, c.C_Lines->Count() - 1);
    int64_t top = c.C_CurMassTopCharIndex;
    PStrMass m = c.C_Lines->Get(k);
    if (s.Idx < top || s.Idx >= top + m->CharCount) {
        // The caret's block fields do not hold the index: find the block by the counts.
        top = 0;
        for (k = 0; k < c.C_Lines->Count() - 1 && top + c.C_Lines->Get(k)->CharCount <= s.Idx; ++k)
            top += c.C_Lines->Get(k)->CharCount;
    }
    Enter(s, k);
    s.Pos = int32_t(s.Idx - top) + 1;
    if (dir_ > 0) {
        s.Amount = c.C_LastCharIndex - s.Idx;
        s.Lines = c.C_LastReturnCharY - c.C_CurReturnCharY + 1;
    } else {
        s.Amount = s.Idx;
        s.Lines = c.C_CurReturnCharY + 1;
    }
    s.Line = c.C_CurCharY;
    return true;
}

void TComparison::Enter(TSide& s, int32_t k) {
    s.K = k;
    PStrMass m = s.C->C_Lines->Get(k);
    // A block on disk is read for the walk and released when the walk leaves it, unless a pane
    // lists it as shown.
    const bool onDisk = m->MassStr.isEmpty();
    if (onDisk) LoadMassInfo(s.Pane, m, true, true);
    const auto& shown = s.C->C_CurrentUsingStrMasses;
    s.Loaded = onDisk && !m->MassStr.isEmpty() && std::find(shown.begin(), shown.end(), k) == shown.end();
    if (m->MassStr.isEmpty())
        throw Exception(QStringLiteral("作業ファイルを読み込めませんでした。\r\nブロック番号：") + QString::number(k));
    s.T = reinterpret_cast<const char16_t*>(m->MassStr.utf16());
    s.Len = int32_t(std::min<qsizetype>(m->MassStr.size(), std::max(0, m->CharCount)));
}

// Releases the block a side leaves when the walk loaded it; a block the other side of the same
// document stands in passes to that side instead.
void TComparison::Release(TSide& s) {
    if (!s.Loaded) return;
    s.Loaded = false;
    TSide& o = Other(s);
    if (sameDoc_ && o.K == s.K && o.T) {
        o.Loaded = true;
        return;
    }
    DeleteMassInfo(s.Pane, s.C->C_Lines->Get(s.K));
}

// Backward: the walk begins with the character before the caret (a surrogate pair as one).
void TComparison::StepBackFirst(TSide& s, bool isA) {
    int32_t n = 0;
    if (s.Pos > 1) {
        n = s.Pos > 2 && IsLow(s.T[s.Pos - 2]) && IsHigh(s.T[s.Pos - 3]) ? 2 : 1;
        s.Pos -= n;
    } else if (s.Idx > 0 && s.K > 0) {
        // The caret stands at a block's start: the character before it ends the previous block.
        Release(s);
        Enter(s, s.K - 1);
        s.Pos = s.Len;
        n = 1;
    }
    s.Idx -= n;
    if (isA) passed_ += n;
}

// The progress window shows the end of a walk for a second (messages are processed meanwhile).
void TComparison::Pause() {
    if (showProgress_) EditProgressClock().Wait(1000);
}

void TComparison::UpdateProgress() {
    if (!progressUpdating_ || !form_) return;
    form_->State2Label_Data = lines_;
    form_->State3LabelA->setText(QStringLiteral("A: ") + N(a_.Line + 1) + QStringLiteral(" / ") +
                                 N(a_.C->C_LastReturnCharY + 1) + QStringLiteral(" 行    B: ") + N(b_.Line + 1) +
                                 QStringLiteral(" / ") + N(b_.C->C_LastReturnCharY + 1) + QStringLiteral(" 行"));
    ShowProgress(true, form_, stop_, passed_);
    passed_ = 0;
}

// The next character of a side, past the skipped ones; false when A found the user's stop request.
bool TComparison::Fetch(TSide& s, bool isA) {
    const int32_t count = s.C->C_Lines->Count();
    for (;;) {
        if (dir_ > 0 ? s.Pos > s.Len : s.Pos < 1) {
            if (isA) {
                UpdateProgress();
                if (stop_) {
                    ShowCarets(false);
                    Pause();
                    return false;
                }
            }
            const int32_t next = s.K + dir_;
            Release(s);
            if (next < 0 || next >= count) {
                s.Idx -= dir_;
                s.T = nullptr;
                if (opt_.JumpEndWhenCompare_A || opt_.JumpEndWhenCompare_B) ShowCarets(false);
                s.Ended = true;
                return true;
            }
            Enter(s, next);
            s.Pos = dir_ > 0 ? 1 : s.Len;
            if (isA) passed_ = 0;
            continue;
        }
        s.Ch = s.T[s.Pos - 1];
        const bool atEnd = dir_ > 0 ? s.Ch == kEOF && s.Pos == s.Len && s.Idx >= s.C->C_LastCharIndex
                                    : s.Pos == 1 && s.Idx == 0;
        if (atEnd) {
            if (isA) UpdateProgress();
            Pause();
            s.Ended = true;
            return true;
        }
        if (skip_.Active()) {
            int32_t step = 0;
            if (skip_.CharsUse()) {
                if (dir_ > 0 && IsHigh(s.Ch) && s.Pos < s.Len && IsLow(s.T[s.Pos]) &&
                    skip_.SkipsPair(PairOf(s.Ch, s.T[s.Pos])))
                    step = 2;
                else if (dir_ < 0 && IsLow(s.Ch) && s.Pos > 1 && IsHigh(s.T[s.Pos - 2]) &&
                         skip_.SkipsPair(PairOf(s.T[s.Pos - 2], s.Ch)))
                    step = 2;
            }
            if (step == 0 && skip_.SkipsUnit(s.Ch)) step = 1;
            if (step > 0) {
                s.Pos += dir_ * step;
                s.Idx += dir_ * step;
                if (isA) passed_ += step;
                continue;
            }
        }
        return true;
    }
}

// Whether A's and B's current characters are equal under the settings.
bool TComparison::Same() {
    if (lineEndPending_) {
        ++lines_;
        lineEndPending_ = false;
    }
    const char16_t c = a_.Ch, o = b_.Ch;
    if (!IsLineEnd(c)) {
        if (opt_.CompareFile_Alphabet ? c != o : LowerCaseChar(c) != LowerCaseChar(o)) return false;
        if (IsHigh(c)) {
            // A pair matches only as a whole.
            const int32_t pa = a_.Pos + 1, pb = b_.Pos + 1;
            if (!a_.T || !b_.T || pa > a_.Len || pb > b_.Len || a_.T[pa - 1] != b_.T[pb - 1]) return false;
        }
        return true;
    }
    lineEndPending_ = true;
    const bool match = LineEndsMatch();
    if (match) {
        a_.Line += dir_;
        b_.Line += dir_;
    }
    return match;
}

// Whether A's current line end matches B's current character under the settings.
bool TComparison::LineEndsMatch() const {
    const char16_t c = a_.Ch, o = b_.Ch;
    if (!opt_.CompareFile_LineEndCode) return IsLineEnd(o);
    if (opt_.CompareFile_IsSameCurrentLineEndCode && c == a_.C->C_UseLineEndCode) return o == b_.C->C_UseLineEndCode;
    return LineEndMatches(c == kCRLF ? opt_.CompareFile_LineEndCode_CRLF
                          : c == kCR ? opt_.CompareFile_LineEndCode_CR
                                     : opt_.CompareFile_LineEndCode_LF,
                          o);
}

// Passes over the run of equal characters ahead of both walks inside their blocks, as the loop
// would one by one: equal line ends that match each other are counted as the loop counts them;
// end marks, surrogates, skipped characters and line ends that do not match themselves stop it.
void TComparison::SkipEqualRun() {
    const bool fold = !opt_.CompareFile_Alphabet, skipping = skip_.Active();
    const int32_t n = dir_ > 0 ? std::min(a_.Len - a_.Pos, b_.Len - b_.Pos) + 1 : std::min(a_.Pos, b_.Pos) - 1;
    if (n <= 0) return;
    const char16_t* pa = a_.T + (a_.Pos - 1);
    const char16_t* pb = b_.T + (b_.Pos - 1);
    int32_t i = 0, ends = 0;
    bool lastEnd = false;
    for (; i < n; ++i) {
        const char16_t c = pa[dir_ * i], o = pb[dir_ * i];
        if (c != o && (!fold || LowerCaseChar(c) != LowerCaseChar(o))) break;
        if (skipping && (skip_.SkipsUnit(c) || skip_.SkipsUnit(o))) break;
        if (c < 0x80) {
            if (c == kLF || c == kCR || c == kCRLF) {
                if (!selfMatch_[c == kLF ? 0 : c == kCR ? 1 : 2]) break;
                ++ends;
                lastEnd = true;
                continue;
            }
        } else if (c >= 0xD800 && (c <= 0xDFFF || c == kEOF)) {
            break;
        }
        lastEnd = false;
    }
    if (i == 0) return;
    // A compared line end counts a line when the next comparison is made.
    lines_ += (lineEndPending_ ? 1 : 0) + ends - (lastEnd ? 1 : 0);
    lineEndPending_ = lastEnd;
    a_.Line += dir_ * ends;
    b_.Line += dir_ * ends;
    a_.Pos += dir_ * i;
    b_.Pos += dir_ * i;
    a_.Idx += dir_ * i;
    b_.Idx += dir_ * i;
    passed_ += i;
}

void TComparison::ShowSideCaret(TSide& s) {
    TCustomEditor* e = s.Ctl->ActiveEditor();
    if (!e) return;
    e->SetLastEditInfo();
    ::ShowCursor(e);
    MoveCurCharIndex(e, std::clamp<int64_t>(s.Idx, 0, s.C->C_LastCharIndex), 0, 1);
    MoveCursor(e);
    s.C->C_ComparingFileWith = true;
}

void TComparison::ShowCarets(bool Move) {
    DoBeep();
    if (form_ && progressUpdating_ && showProgress_ && form_->isVisible() && !progressStopped_) {
        form_->StopProgress();
        progressStopped_ = true;
    }
    progressUpdating_ = false;
    if (Move || opt_.JumpEndWhenCompare_A) ShowSideCaret(a_);
    if (Move || opt_.JumpEndWhenCompare_B) ShowSideCaret(b_);
}

void TComparison::Inform(const QString& Msg) {
    MessageDlgCenterPos(Msg, mtInformation, mbOKOnly, mbOK, a_.Pane->GetEditControl());
}

void TComparison::Run() {
    // Start: the working cursor, A's edited line back into its block (B's too, so both walks read
    // the text the panes show).
    a_.Pane = a_.Ctl->ActiveEditor();
    if (!a_.Pane) return;
    ChangeWorkingCursor(a_.Pane);
    try {
        a_.Pane->SetCurLineToStrMass();
        if (b_.Ctl->ActiveEditor()) b_.Ctl->ActiveEditor()->SetCurLineToStrMass();
        if (!Prepare(a_) || !Prepare(b_)) {
            Finish();
            return;
        }
        const char16_t ends[3] = {kLF, kCR, kCRLF};
        for (int k = 0; k < 3; ++k) {
            a_.Ch = b_.Ch = ends[k];
            selfMatch_[k] = LineEndsMatch();
        }
        if (a_.Amount > CompareFileProgressChars) {
            try {
                Create_Progress(form_, QStringLiteral("CompareFile"));
            } catch (const std::exception&) {
                form_ = nullptr;
            }
            if (!form_) {
                Finish();
                return;
            }
            showProgress_ = progressUpdating_ = true;
            form_->StartProgress(a_.Pane->GetEditControl(), a_.C->C_CurrentFileName, b_.C->C_CurrentFileName,
                                 b_.Amount, 1, true, true, fpCompareFile, uint8_t(a_.Pane->GetUndoType()));
            form_->MaxStr = QStringLiteral(" / A: ") + N(a_.Amount) + QStringLiteral(" , B: ") + N(b_.Amount) +
                            QStringLiteral(" 個");
            form_->SetLabelData(4, 0, 255, 0, 0, a_.Lines, 0, 0);
            form_->State2Label_Data_2 = b_.Lines;
            form_->State3Label->setText(QStringLiteral("現在行 ： "));
            form_->State3_Visible = true;
        }
        if (dir_ < 0) {
            StepBackFirst(a_, true);
            StepBackFirst(b_, false);
        }
        for (;;) {
            if (!Fetch(a_, true)) {
                if (MessageDlgCenterPos(QStringLiteral("ファイル比較を中断しました。\r\n中断した文字位置にジャンプしますか？"),
                                        mtConfirmation, mbYesNo, mbYes, a_.Pane->GetEditControl()) == mrYes)
                    ShowCarets(true);
                break;
            }
            Fetch(b_, false);
            if (a_.Ended != b_.Ended) {
                ShowCarets(true);
                Inform(QStringLiteral("ここまでは異なる文字は見つかりませんでした。"));
                break;
            }
            if (!Same()) {
                if (dir_ > 0 && (a_.Ch == kEOF || b_.Ch == kEOF)) {
                    ShowCarets(false);
                    Inform(QStringLiteral("ここまでは異なる文字は見つかりませんでした。"));
                } else {
                    ShowCarets(true);
                    Inform(QStringLiteral("異なる文字が見つかりました。"));
                }
                break;
            }
            if (a_.Ended && b_.Ended) {
                DoBeep();
                ShowCarets(false);
                Inform(QStringLiteral("最後まで異なる文字は見つかりませんでした。"));
                break;
            }
            a_.Pos += dir_;
            b_.Pos += dir_;
            a_.Idx += dir_;
            b_.Idx += dir_;
            ++passed_;
            if (a_.Pos >= 1 && a_.Pos <= a_.Len && b_.Pos >= 1 && b_.Pos <= b_.Len) SkipEqualRun();
        }
        Finish();
    } catch (const std::exception& e) {
        Finish();
        Message_Error_Editor(QStringLiteral("Editors -> CompareFile\r\n") + ExceptionMessage(e),
                             a_.Pane->GetEditControl());
    }
}

// The end in every case: the blocks the walks loaded go again (except each caret's block), the
// progress window goes, the pointer and the cursor come back.
void TComparison::Finish() {
    for (TSide* s : {&a_, &b_}) {
        if (s->Loaded && s->C && s->K != s->C->C_CurMassIndex) Release(*s);
        s->Loaded = false;
        s->T = nullptr;
    }
    Finalize_Progress(showProgress_ && !progressStopped_, form_);
    ::ShowCursor(a_.Pane);
    RestoreCursor(a_.Pane);
}

} // namespace

std::vector<std::pair<char32_t, char32_t>> SkipCharRanges(QStringView SkipChars) {
    std::vector<char32_t> cps;
    for (qsizetype i = 0; i < SkipChars.size(); ++i) {
        const char16_t u = SkipChars[i].unicode();
        if (IsHigh(u) && i + 1 < SkipChars.size() && IsLow(SkipChars[i + 1].unicode())) {
            cps.push_back(PairOf(u, SkipChars[i + 1].unicode()));
            ++i;
        } else {
            cps.push_back(u);
        }
    }
    std::vector<std::pair<char32_t, char32_t>> ranges;
    const size_t n = cps.size();
    for (size_t i = 0; i < n;) {
        if (cps[i] != U'-') {
            ranges.emplace_back(cps[i], cps[i]);
            ++i;
        } else if (i + 1 < n && cps[i + 1] == U'-') {
            ranges.emplace_back(U'-', U'-');
            i += 2;
        } else if (i + 2 < n) {
            ranges.emplace_back(cps[i + 1], cps[i + 2]);
            i += 3;
        } else {
            break;
        }
    }
    return ranges;
}

bool LineEndMatches(uint8_t Rule, char16_t O) {
    const bool crlf = O == kCRLF, cr = O == kCR, lf = O == kLF;
    switch (Rule) {
    case 1: return crlf || cr;
    case 2: return crlf || lf;
    case 3: return cr || lf;
    case 4: return crlf;
    case 5: return cr;
    case 6: return lf;
    default: return crlf || cr || lf;
    }
}

TCompareSkip::TCompareSkip(const TCompareFileDatas& d) {
    active_ = d.CompareFile_SkipCode;
    charsUse_ = d.CompareFile_SkipChars_Use;
    if (!active_) return;
    units_.assign(0x10000, 0);
    auto mark = [&](char16_t u, bool on) {
        if (on) units_[u] = 1;
    };
    mark(kCRLF, d.CompareFile_Skip_CRLF);
    mark(kCR, d.CompareFile_Skip_CR);
    mark(kLF, d.CompareFile_Skip_LF);
    mark(9, d.CompareFile_Skip_Tab);
    mark(32, d.CompareFile_Skip_Space);
    mark(0x3000, d.CompareFile_Skip_Space2);
    for (char16_t u = 0; u < 32; ++u)
        if (u != 9 && u != kLF && u != kCR) mark(u, d.CompareFile_Skip_C0);
    for (char16_t u = 0x80; u <= 0x9F; ++u) mark(u, d.CompareFile_Skip_C1);
    if (charsUse_) {
        ranges_ = SkipCharRanges(d.CompareFile_SkipChars);
        for (const auto& [lo, hi] : ranges_)
            for (char32_t u = lo; u <= hi && u < 0x10000; ++u) units_[u] = 1;
    }
    // The end mark is no character of the text.
    units_[kEOF] = 0;
}

bool TCompareSkip::SkipsPair(char32_t Cp) const {
    if (!active_ || !charsUse_) return false;
    return std::any_of(ranges_.begin(), ranges_.end(), [Cp](const auto& r) { return Cp >= r.first && Cp <= r.second; });
}

void CompareFile(TEditors* Editors, TEditors* Other, uint8_t FromPos) {
    if (!Editors || !Other) return;
    TComparison(Editors, Other, FromPos).Run();
}
