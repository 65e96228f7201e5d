/*
 * Provides stateless arithmetic helpers on values and arrays. Both public array moves share the
 * template arrayMove, which does the range check and the shifting. Get_GigaByteStr answers empty
 * and negative texts itself and passes other numbers to Get_GigaByte; both fall back to 2048.
 */
#include "M_Math.h"

#include "M_StdUtils.h"

#include <algorithm>
#include <cmath>

int64_t Max3(int64_t A, int64_t B, int64_t C) { return std::max({A, B, C}); }
int64_t Min3(int64_t A, int64_t B, int64_t C) { return std::min({A, B, C}); }

void Among(int64_t& V, int64_t Min, int64_t Max) {
    if (V < Min)
        V = Min;
    else if (V > Max)
        V = Max;
}

void Among(int32_t& V, int32_t Min, int32_t Max) {
    if (V < Min)
        V = Min;
    else if (V > Max)
        V = Max;
}

void DoLarge(long double& V, long double X) { if (X > V) V = X; }
void DoLarge(int64_t& V, int64_t X) { if (X > V) V = X; }
void DoLarge(int32_t& V, int32_t X) { if (X > V) V = X; }
void DoSmall(long double& V, long double X) { if (X < V) V = X; }
void DoSmall(int64_t& V, int64_t X) { if (X < V) V = X; }
void DoSmall(int32_t& V, int32_t X) { if (X < V) V = X; }
void DoSmall(uint16_t& V, int32_t X) { if (X < V) V = static_cast<uint16_t>(X); }

void ExchangeN(int64_t& A, int64_t& B) { std::swap(A, B); }
void ExchangeN(int32_t& A, int32_t& B) { std::swap(A, B); }

uint32_t Terms(bool Condition, uint32_t A, uint32_t B) { return Condition ? A : B; }
int32_t Terms(bool Condition, int32_t A, int32_t B) { return Condition ? A : B; }
QString Terms(bool Condition, const QString& A, const QString& B) { return Condition ? A : B; }

// Truncation goes toward zero, so a negative value is already rounded up: 2.5 leaves 0.5 and gives
// 3, while -2.5 leaves -0.5 and stays -2.
int64_t Ceil64(long double X) {
    const long double whole = std::trunc(X);
    return static_cast<int64_t>(whole) + (X - whole > 0 ? 1 : 0);
}

int64_t Get1div1000(int64_t N) { return (N + 999) / 1000; }

int64_t MakeInt64(uint32_t High, uint32_t Low) {
    return static_cast<int64_t>((static_cast<uint64_t>(High) << 32) | Low);
}

namespace {
template <typename V>
void arrayMove(V& arr, int32_t from, int32_t to) {
    const int32_t n = static_cast<int32_t>(arr.size());
    if (from == to || from < 0 || to < 0 || from >= n || to >= n) return;
    // The explicit type makes a real copy; with auto, a vector of bool would give a proxy to the
    // bit, which the shift overwrites.
    const typename V::value_type value = arr[from];
    if (from < to)
        for (int32_t i = from; i < to; ++i) arr[i] = arr[i + 1];
    else
        for (int32_t i = from; i > to; --i) arr[i] = arr[i - 1];
    arr[to] = value;
}
}  // namespace

void BoolArrayMove(std::vector<bool>& Arr, int32_t From, int32_t To) { arrayMove(Arr, From, To); }
void IntegerArrayMove(std::vector<int32_t>& Arr, int32_t From, int32_t To) { arrayMove(Arr, From, To); }

int32_t Get_GigaByte(int32_t MB, int32_t Step) {
    if (MB < 0) return 2048;
    // Capping first keeps the sum and product below within 32 bits.
    MB = std::min(MB, 2097152);
    // The division drops a partial gigabyte, so 1500 with Step 1 gives (1 + 1) * 1024 = 2048.
    if (Step == 1 || Step == 10) return std::min((MB / 1024 + Step) * 1024, 2048 * 1024);
    // Going down, a partial gigabyte counts as a whole one: 3000 with Step -1 gives (2 - 1 + 1) *
    // 1024 = 2048. The result stays at 1024 or more.
    if (Step == -1 || Step == -10)
        return std::max((MB / 1024 + Step + (MB % 1024 != 0 ? 1 : 0)) * 1024, 1024);
    return 2048;
}

void Get_GigaByteStr(const QString& Text, int32_t Step, QString& S) {
    if (Text.isEmpty()) {
        S = QStringLiteral("2048");
        return;
    }
    const int32_t v = StrToIntA(Text);
    S = v < 0 ? QStringLiteral("2048") : QString::number(Get_GigaByte(v, Step));
}
