/*
 * Translates between list position, character-set value and display name by indexing or linearly
 * searching one constant table, with unmatched input falling back to its first row.
 */
#include "M_CharSetOpe.h"

namespace {
struct CharSetRow {
    int32_t charset;
    const char* name;
};
// Keep charset 1 in row 0: two of the lookups fall back to row 0, the other two to a literal 1.
const CharSetRow kCharSets[] = {
    {1, "デフォルト"},   {128, "日本語"},           {0, "欧米語"},           {129, "韓国語"},
    {130, "韓国語(JOHAB)"}, {134, "簡体中国語(GB2312)"}, {136, "繁体中国語(Big-5)"}, {177, "ヘブライ語"},
    {178, "アラビア語"},   {161, "ギリシャ語"},         {162, "トルコ語"},         {163, "ベトナム語"},
    {222, "タイ語"},       {238, "東欧語"},             {204, "ロシア語"},         {186, "バルト語"},
    {2, "シンボル"},       {77, "Macintosh"},           {255, "OEM/DOS"},
};
constexpr int32_t kCount = static_cast<int32_t>(sizeof kCharSets / sizeof kCharSets[0]);
}  // namespace

int32_t GetCharSetFrom(int32_t Index) { return Index >= 0 && Index < kCount ? kCharSets[Index].charset : 1; }

void GetCharSetNameFrom(int32_t Index, QString& Name) {
    Name = QString::fromUtf8(kCharSets[Index >= 0 && Index < kCount ? Index : 0].name);
}

int32_t GetCharSetIndex(int32_t Charset) {
    for (int32_t i = 0; i < kCount; ++i)
        if (kCharSets[i].charset == Charset) return i;
    // Charset 1 also gives 0, so 0 alone does not prove a match; 128 gives 1.
    return 0;
}

int32_t GetCharSetFromName(const QString& Name) {
    for (int32_t i = 0; i < kCount; ++i)
        if (Name == QString::fromUtf8(kCharSets[i].name)) return kCharSets[i].charset;
    return 1;
}
