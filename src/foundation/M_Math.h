// Arithmetic helpers: largest and smallest of three, clamping, swapping, choosing, rounding up,
// moving one element inside an array, and the megabyte field's gigabyte steps.
// All are pure functions of their arguments (the var forms change only what they are given).
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The largest of three values.
int64_t Max3(int64_t A, int64_t B, int64_t C);
// The smallest of three values.
int64_t Min3(int64_t A, int64_t B, int64_t C);
// V clamped into Min..Max (below Min gives Min, else above Max gives Max).
void Among(int64_t& V, int64_t Min, int64_t Max);
void Among(int32_t& V, int32_t Min, int32_t Max);
// V becomes X when X is larger.
void DoLarge(long double& V, long double X);
void DoLarge(int64_t& V, int64_t X);
void DoLarge(int32_t& V, int32_t X);
// V becomes X when X is smaller.
void DoSmall(long double& V, long double X);
void DoSmall(int64_t& V, int64_t X);
void DoSmall(int32_t& V, int32_t X);
void DoSmall(uint16_t& V, int32_t X);
// Swaps two values.
void ExchangeN(int64_t& A, int64_t& B);
void ExchangeN(int32_t& A, int32_t& B);
// A when Condition holds, else B.
uint32_t Terms(bool Condition, uint32_t A, uint32_t B);
int32_t Terms(bool Condition, int32_t A, int32_t B);
QString Terms(bool Condition, const QString& A, const QString& B);
// The integer part of X, plus 1 when its fractional part is above 0.
int64_t Ceil64(long double X);
// (N + 999) div 1000.
int64_t Get1div1000(int64_t N);
// High * 2^32 + Low, both taken unsigned.
int64_t MakeInt64(uint32_t High, uint32_t Low);
// Moves the element at From to To, shifting those between by one place.
void BoolArrayMove(std::vector<bool>& Arr, int32_t From, int32_t To);
void IntegerArrayMove(std::vector<int32_t>& Arr, int32_t From, int32_t To);
// The megabyte value one gigabyte step (Step 1, 10, -1 or -10) away from MB.
int32_t Get_GigaByte(int32_t MB, int32_t Step);
// The same for a text; "2048" for an empty or negative text. Raises EConvertError for a non-number.
void Get_GigaByteStr(const QString& Text, int32_t Step, QString& S);
