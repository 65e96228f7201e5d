// A document's search record read back from its work file by the editor alone: nothing typed is lost.
#include <gtest/gtest.h>

#include "Search_Datas.h"
#include "TestSupport.h"

namespace {

TEST(SearchDatas, WithoutTheSearchEngineTheTypedWordsAreUsedAsTheyAre) {
    ASSERT_FALSE(SearchJournalHost().PrepareWords);
    TSearchDatas d;
    ResetSearchData(d);
    d.sdSearchType = 2;
    d.sdOriginalSearchWord = QStringLiteral("語\\n");
    d.sdReplace_SearchCtrlCode = true;
    d.sdOriginalReplaceWord = testsupport::PathInHome(QStringLiteral("words.txt"));
    d.sdIsReplaceWordFile = true;
    const QString file = testsupport::PathInHome(QStringLiteral("Search_Data.dat"));
    WriteSearchData(d, file);
    TSearchDatas r;
    ReadSearchData(r, file);
    EXPECT_EQ(r.sdSearchType, 2);
    EXPECT_EQ(r.sdOriginalSearchWord, QStringLiteral("語\\n"));
    // The escape stays as typed: only the search engine expands it.
    EXPECT_EQ(r.sdUseOriginalSearchWord, QStringLiteral("語\\n"));
    // A word file is read by the search engine only: its name stays, its word is empty.
    EXPECT_TRUE(r.sdIsReplaceWordFile);
    EXPECT_EQ(r.sdOriginalReplaceWord, d.sdOriginalReplaceWord);
    EXPECT_TRUE(r.sdUseOriginalReplaceWord.isEmpty());
}

} // namespace
