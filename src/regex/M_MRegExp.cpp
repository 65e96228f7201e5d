#include "M_MRegExp.h"

#include "RECodes.h"
#include "REParser.h"
#include "RENFA.h"

#include <algorithm>

int IsAnyCRLF(const char16_t* P, const char16_t* PEnd) {
    if (P >= PEnd) return 0;
    switch (*P) {
    case 0x0A:
    case 0x7F:
        return 1;
    case 0x0D:
        return P + 1 < PEnd && P[1] == 0x0A ? 2 : 1;
    default:
        return 0;
    }
}

int IsLF(const char16_t* P, const char16_t* PEnd) {
    return P < PEnd && *P == 0x0A ? 1 : 0;
}

int IsCR(const char16_t* P, const char16_t* PEnd) {
    return P < PEnd && *P == 0x0D ? 1 : 0;
}

int IsCRLF(const char16_t* P, const char16_t* PEnd) {
    return P + 1 < PEnd && P[0] == 0x0D && P[1] == 0x0A ? 2 : 0;
}

int IsCRLFA(const char16_t* P, const char16_t* PEnd) {
    return P < PEnd && *P == 0x7F ? 1 : 0;
}

int IsAnyEOL(const char16_t* P, const char16_t* PEnd) {
    if (P >= PEnd) return 0;
    switch (*P) {
    case 0x0D:
        return P + 1 < PEnd && P[1] == 0x0A ? 2 : 1;
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x7F:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return 1;
    default:
        return 0;
    }
}

TMRegExp::TMRegExp() : FGroups(this), FGroupStack(this), FSubStack(this) {}

TMRegExp::~TMRegExp() = default;

void TMRegExp::SetLineBreakKind(TRELineBreakKind Value) {
    FLineBreakKind = Value;
    static const TRELineBreakFunc tests[] = {IsAnyCRLF, IsLF, IsCR, IsCRLF, IsCRLFA, IsAnyEOL};
    IsLineBreak = tests[Value];
}

void TMRegExp::Error(const QString& ErrorMes) const {
    throw EMRegExpRuntime(ErrorMes);
}

TRECode* TMRegExp::AddCode(std::unique_ptr<TRECode> Code) {
    FCodeList.push_back(std::move(Code));
    return FCodeList.back().get();
}

TREBinCode* TMRegExp::AddBinCode(std::unique_ptr<TREBinCode> Code) {
    FBinCodeList.push_back(std::move(Code));
    return FBinCodeList.back().get();
}

void TMRegExp::ClearCodeLists() {
    FCode = nullptr;
    FBinCodeList.clear();
    FCodeList.clear();
}

bool TMRegExp::IsAlreadyTried(TRENFAState* NFACode, const char16_t* AStr) {
    const std::ptrdiff_t i = AStr - FTextTopP;
    if (!AStr || i < 0 || size_t(i) >= FMatchExplosionState.size()) return false;
    auto& list = FMatchExplosionState[size_t(i)];
    if (std::find(list.begin(), list.end(), NFACode) != list.end()) return true;
    list.push_back(NFACode);
    return false;
}

void TMRegExp::ClearMatchExplosionState() {
    FMatchExplosionState.clear();
    FMatchExplosionState.resize(size_t(FInputString.size()) + 1);
}
