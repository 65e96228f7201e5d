// The texts of the search-information line: the shown word cut without splitting a pair and with
// control characters as codes, and the option letters of each show type.
#include <gtest/gtest.h>

#include "editor/store/Editors_Types.h"
#include "search/M_Searchs.h"
#include "shell/EditorMainF_SearchInfo.h"

TEST(SearchInformationLine, TheShownWordIsCutWithoutSplittingAPairAndShowsControlCodes) {
    // One character outside the basic plane, held as two UTF-16 units. Num counts units, so nine
    // letters and this pair take eleven: a cut at 10 would fall between the halves, and the whole
    // pair is dropped, leaving nine. After "ab" it ends at unit 4 and stays. A half that stands
    // alone in the word has no partner to lose and is kept.
    const QString pair = QString::fromUtf16(u"\U00020BB7");
    const struct {
        const char* Case;
        QString Word;
        int32_t Num;
        QString Shown;
    } rows[] = {
        {"thirty characters, ten shown", QStringLiteral("abcdefghij0123456789ABCDEFGHIJ"), 10, QStringLiteral("abcdefghij")},
        {"a pair at the cut", QStringLiteral("abcdefghi") + pair + QStringLiteral("xyz"), 10, QStringLiteral("abcdefghi")},
        {"a pair inside", QStringLiteral("ab") + pair, 10, QStringLiteral("ab") + pair},
        {"a lone first half", pair.left(1), 1, pair.left(1)},
        {"a tab", QStringLiteral("a\tb"), 10, QStringLiteral("a[09]b")},
    };
    for (const auto& r : rows) EXPECT_EQ(ShownSearchWord(r.Word, r.Num, false, false), r.Shown) << r.Case;
}

TEST(SearchInformationLine, OptionLettersFollowTheShowTypeAndTheReplaceOnlyLetters) {
    TSearchDatas none;
    none.sdSearchType = int32_t(TSearchType::stSearch);
    TSearchDatas some = none;
    some.sdCharacterSearching = some.sdRegular_ExpressionSearching = true;
    some.sdReplaceUndoableSearching = some.sdReplaceRegular_ExpressionSearching = true;
    // Differs from `some` in the search type alone, so the extra "-RU" in its rows comes from the
    // type and not from the flags.
    TSearchDatas replace = some;
    replace.sdSearchType = int32_t(TSearchType::stReplace);
    const struct {
        const char* Case;
        const TSearchDatas& Data;
        int32_t ShowType;
        QString Letters;
    } rows[] = {
        {"no letters", some, 0, QString()},
        {"type 1, nothing on", none, 1, QStringLiteral(" ")},
        {"type 1, a search", some, 1, QStringLiteral("CR")},
        {"type 1, a replace", replace, 1, QStringLiteral("CR-RU")},
        {"type 2, a search", some, 2, QStringLiteral("C××R×××")},
        {"type 2, a replace", replace, 2, QStringLiteral("C××R×-RU")},
    };
    // Type 1 lists just the letters that are on, or one space when there are none. Type 2 keeps a
    // place for each option and fills those that are off with the given mark.
    for (const auto& r : rows)
        EXPECT_EQ(SearchOptionLetters(r.Data, r.ShowType, QStringLiteral("×")), r.Letters) << r.Case;
}
