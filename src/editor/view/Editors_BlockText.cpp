#include "Editors_BlockText.h"

#include <cstring>

namespace {

// Out[At .. At+Count-1] (1-based) = Src from its 1-based index From on; units outside Src are 0.
void CopyUnits(char16_t* Out, const QString& Src, int32_t At, int32_t From, int32_t Count) {
    if (Count <= 0) return;
    char16_t* o = Out + (At - 1);
    const int32_t size = int32_t(Src.size());
    const int32_t lo = std::clamp(1 - From, 0, Count);         // units before Src's start
    const int32_t hi = std::clamp(size - From + 1, lo, Count); // units up to Src's end
    std::fill(o, o + lo, char16_t(0));
    if (hi > lo)
        std::copy_n(reinterpret_cast<const char16_t*>(Src.constData()) + (From + lo - 1), hi - lo, o + lo);
    std::fill(o + hi, o + Count, char16_t(0));
}

// The last overlaid block and what it was made from. Holding the block's string keeps its storage:
// a change to the block's string then gives the block new storage, so equal storage means equal text.
struct TOverlaid {
    const TCommonData* Common = nullptr;
    QString Text, Base, Line;
    int32_t Mass = -1, Count = 0, Top = 0, End = 0, Modified = 0;
};

// The innermost hold of the thread.
TBlockHold*& InnermostHold() {
    thread_local TBlockHold* hold = nullptr;
    return hold;
}

// The longest list of blocks in use a hold adds to.
constexpr size_t kKeptInUseLimit = 16;

TOverlaid& Last() {
    static TOverlaid last;
    return last;
}

} // namespace

TBlockHold::TBlockHold(TCustomEditor* Editor) : editor_(Editor), outer_(InnermostHold()) {
    InnermostHold() = this;
}

TBlockHold::~TBlockHold() {
    InnermostHold() = outer_;
    TCommonData& c = *editor_->FCommon;
    auto& inUse = c.C_CurrentUsingStrMasses;
    for (const auto& [k, m] : held_) {
        // The list of blocks is the one the readers saw: nothing is inserted or removed while a hold lives.
        const bool same = c.C_Lines && k >= 0 && k < c.C_Lines->Count() && c.C_Lines->Get(k) == m;
        const bool listed = same && std::find(inUse.begin(), inUse.end(), k) != inUse.end();
        if (same && !listed && k >= keepFirst_ && k <= keepLast_ && !inUse.empty() &&
            inUse.size() < kKeptInUseLimit) {
            inUse.push_back(k);
            continue;
        }
        if (listed || m->MassStr.isEmpty()) continue;
        try {
            DeleteMassInfo(editor_, m);
        } catch (...) {
            // The store reports a block it could not write; the block then stays loaded.
        }
    }
}

bool TBlockHold::Take(TCommonData& Common, int32_t k, PStrMass Mass) {
    for (TBlockHold* h = InnermostHold(); h; h = h->outer_) {
        if (h->editor_->FCommon != &Common) continue;
        for (const auto& held : h->held_)
            if (held.second == Mass) return true;
        h->held_.emplace_back(k, Mass);
        return true;
    }
    return false;
}

void ForgetOverlaidBlockText() {
    // The overlay's own storage stays for the next overlay to write into (it shares nothing with
    // the block): new storage of a block's size costs its pages again, many times the copy itself.
    TOverlaid& o = Last();
    QString storage = std::move(o.Text);
    o = TOverlaid{};
    o.Text = std::move(storage);
}

QString OverlaidBlockText(TCommonData& c, int32_t k) {
    const PStrMass m = c.C_Lines->Get(k);
    const int32_t n = std::max(0, m->CharCount);
    TOverlaid& o = Last();
    if (o.Common == &c && o.Mass == k && o.Count == n && o.Top == c.C_CurLineTopMassCharIndex &&
        o.End == c.C_CurLineEndMassCharIndex && o.Modified == c.C_CalcModified &&
        o.Base.constData() == m->MassStr.constData() && o.Base.size() == m->MassStr.size() &&
        o.Line == c.C_CurLineStr)
        return o.Text;
    const int32_t top = std::clamp(c.C_CurLineTopMassCharIndex, 1, n + 1);
    const int32_t after = std::clamp(c.C_CurLineEndMassCharIndex + 1, top, n + 1);
    // Only the caret's line changed since the last overlay of this block: the text before it is
    // kept, the text after it moves by the change of the line's length, and the line is copied in.
    // That keeps a typed character from copying the whole block into new storage.
    if (o.Common == &c && o.Mass == k && o.Base.constData() == m->MassStr.constData() &&
        o.Base.size() == m->MassStr.size() && o.Top == c.C_CurLineTopMassCharIndex && o.Text.isDetached()) {
        const int32_t oldTop = std::clamp(o.Top, 1, o.Count + 1);
        const int32_t oldAfter = std::clamp(o.End + 1, oldTop, o.Count + 1);
        const int32_t tail = n + 1 - after;
        if (oldTop == top && oldAfter - o.Modified == after - c.C_CalcModified && o.Count + 1 - oldAfter == tail) {
            if (n > o.Count) o.Text.resize(n);
            char16_t* d = reinterpret_cast<char16_t*>(o.Text.data());
            if (tail > 0 && after != oldAfter)
                std::memmove(d + (after - 1), d + (oldAfter - 1), size_t(tail) * sizeof(char16_t));
            if (n < o.Count) o.Text.resize(n);
            d = reinterpret_cast<char16_t*>(o.Text.data());
            CopyUnits(d, c.C_CurLineStr, top, top - c.C_CurLineTopMassCharIndex + 1, after - top);
            o.Line = c.C_CurLineStr;
            o.Count = n;
            o.End = c.C_CurLineEndMassCharIndex;
            o.Modified = c.C_CalcModified;
            return o.Text;
        }
    }
    // Copied in three runs: the text before the caret's line, the line buffer, the text after.
    // Room for the line to grow while it is typed into, so that the storage above stays where it is.
    // The last overlay's storage is written into when no reader holds it and it is large enough.
    QString text;
    if (o.Text.isDetached() && o.Text.capacity() >= qsizetype(n)) text = std::move(o.Text);
    else text.reserve(qsizetype(n) + 4096);
    text.resize(qsizetype(n));
    char16_t* d = reinterpret_cast<char16_t*>(text.data());
    CopyUnits(d, m->MassStr, 1, 1, top - 1);
    CopyUnits(d, c.C_CurLineStr, top, top - c.C_CurLineTopMassCharIndex + 1, after - top);
    CopyUnits(d, m->MassStr, after, after - c.C_CalcModified, n + 1 - after);
    o = TOverlaid{&c, text, m->MassStr, c.C_CurLineStr, k, n, c.C_CurLineTopMassCharIndex,
                  c.C_CurLineEndMassCharIndex, c.C_CalcModified};
    return text;
}
