// The kind of search the search dialog is about to run, from its menu kind and replace flag, and the
// serial replace of the search object refusing a window that is no document.
#include <gtest/gtest.h>

#include <QWidget>

#include "M_Searchs.h"
#include "search/dialogs/SearchF.h"

TEST(SearchObject, TheDialogsKindAndTheSerialReplace) {
    struct Case {
        TSearchMenu menu;
        bool replacing;
        TSearchType type;
    };
    const Case cases[] = {
        {smSearch, true, TSearchType::stSearch},
        {smReplace, false, TSearchType::stReplace},
        {smInternalSearch_WorkFiler, true, TSearchType::stDiskReplace},
        {smExternalDefinedFile, false, TSearchType::stDefinedFileSearch},
        {smExternalFolder, true, TSearchType::stFolderReplace},
        {smExternalDivideFile, false, TSearchType::stSearch_OpenDlg},
        {smSearch_AddInfo, false, TSearchType::stReplace_Serial},  // the default
    };
    for (const Case& k : cases) {
        SearchFormDatas().SearchMenuKind = k.menu;
        SearchFormDatas().SearchReplacing = k.replacing;
        EXPECT_EQ(GetSearchType(TSearchType::stReplace_Serial), k.type) << int(k.menu);
    }
    SearchFormDatas().SearchMenuKind = smNone;
    TSearch s;
    QWidget notADocument;
    EXPECT_EQ(s.Replace_Serial(true, &notADocument), -1);
    EXPECT_EQ(s.Replace_Serial(false, nullptr), -1);
    EXPECT_FALSE(s.Replace_Serial_Doing);
}
