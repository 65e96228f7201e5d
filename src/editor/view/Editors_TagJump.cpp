#include "Editors_TagJump.h"

#include <limits>

#include "Editors.h"
#include "Editors_Select.h"

namespace {

// The longest name a line may give, in characters.
constexpr int32_t kMaxNameLength = 1023;

bool IsLineEndOrEof(char16_t u) {
    return u == 0x0A || u == 0x0D || u == 0x7F || u == 0xFFFF;
}

// Characters that end a name. "/" is a folder separator on this platform and stays in the name.
bool IsNameBreak(char16_t u) {
    switch (u) {
    case u'\t':
    case u'"':
    case u'*':
    case u'<':
    case u'>':
    case u'?':
    case u'|':
        return true;
    default:
        return false;
    }
}

// The numbers after a name: Pos (1-based) stands on the "(" or ":" that followed it.
class TNumberReader {
  public:
    TNumberReader(QStringView text, int32_t pos) : text_(text), n_(int32_t(text.size())), pos_(pos) {}
    bool EndFlag = false;

    // Steps over blanks, tabs and the opening characters; true at a digit (the number's start).
    bool Skip() {
        while (pos_ <= n_) {
            const char16_t u = At(pos_);
            if (u >= u'0' && u <= u'9') {
                start_ = pos_;
                if (pos_ >= n_) EndFlag = true;
                return true;
            }
            if (u != u' ' && u != u'\t' && u != u'(' && u != u',' && u != u'<' && u != u'[' && u != u'{') {
                if (pos_ >= n_) EndFlag = true;
                return false;
            }
            ++pos_;
        }
        EndFlag = true;
        return false;
    }
    // The run of digits from the number's start (0 at the text's end); a value beyond 64 bits
    // counts as 0, so that it stops the reading.
    int64_t GetNumber() {
        if (pos_ >= n_) {
            EndFlag = true;
            return 0;
        }
        int64_t v = 0;
        bool overflow = false;
        pos_ = start_;
        while (pos_ <= n_ && At(pos_) >= u'0' && At(pos_) <= u'9') {
            const int d = At(pos_) - u'0';
            if (v > (std::numeric_limits<int64_t>::max() - d) / 10)
                overflow = true;
            else
                v = v * 10 + d;
            ++pos_;
        }
        return overflow ? 0 : v;
    }

  private:
    char16_t At(int32_t i) const { return text_[i - 1].unicode(); }
    QStringView text_;
    int32_t n_;
    int32_t pos_;
    int32_t start_ = 0;
};

int32_t ToInteger(int64_t v) {
    return v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(v);
}

void ReadNumbers(QStringView text, int32_t pos, TSearchListFileOpen& r) {
    TNumberReader rd(text, pos);
    if (!rd.Skip()) return;
    const int64_t line = rd.GetNumber();
    r.SReturnCharY = line;
    if (rd.EndFlag || line == 0) {
        r.SReturnCharY = 1;
        return;
    }
    if (!rd.Skip()) return;
    const int64_t column = rd.GetNumber();
    r.SWrapCharX = ToInteger(column);
    if (rd.EndFlag || column == 0) {
        r.SWrapCharX = 1;
        return;
    }
    if (!rd.Skip()) return;
    r.SLen = ToInteger(rd.GetNumber());
}

} // namespace

void GetListFileName(QStringView Text, TSearchListFileOpen& Result) {
    const int32_t n = int32_t(Text.size());
    auto at = [&](int32_t i) { return Text[i - 1].unicode(); };
    auto setFileName = [&](int32_t from, int32_t to) {
        if (to < from) return;
        Result.SFileName = Text.mid(from - 1, to - from + 1).toString();
        Result.SFileNameW = Result.SFileName;
    };
    int32_t i = 1;
    while (i <= n && (at(i) == u'\t' || at(i) == u' '))
        ++i;
    if (i >= n) return;
    int32_t s = i;
    while (i <= n && i - s < kMaxNameLength + 1) {
        const char16_t u = at(i);
        if (IsNameBreak(u)) {
            if (i == s && (u == u'<' || u == u'"')) {
                s = ++i;
                continue;
            }
            setFileName(s, i - 1);
            return;
        }
        if (IsLineEndOrEof(u)) {
            setFileName(s, i - 1);
            return;
        }
        if (u == u':') {
            if (i < n && at(i + 1) == u'\\') {
                ++i;
                continue;
            }
            if (i == 1) return;
            if (at(i - 1) == u')') {
                int32_t k = i - 2;
                while (k >= s && at(k) != u'(')
                    --k;
                if (k < s) return;
                setFileName(s, k - 1);
                ReadNumbers(Text, k, Result);
                return;
            }
            setFileName(s, i - 1);
            ReadNumbers(Text, i, Result);
            return;
        }
        ++i;
    }
    // The text ended without its line-end code: the name runs to its end.
    if (i > n) setFileName(s, n);
}

void GetSearchListFileOpen(const TCommonData& Common, QStringView Text, TSearchListFileOpen& Result) {
    Result = TSearchListFileOpen();
    if (Common.C_CurCharY > Common.C_LastLine) return;
    GetListFileName(Text, Result);
}

void GetSearchListFileOpen(TCustomEditor* Editor, TSearchListFileOpen& Result) {
    GetSearchListFileOpen(*Editor->FCommon, GetCurStrInfo(Editor).CurStr, Result);
}
