// The folder and mask texts of a search over files split into the lists of folders and masks to
// search and to leave out: separators, exclusions, groups, empty parts and unbalanced groups.
#include <gtest/gtest.h>

#include "M_Searchs.h"
#include "ScriptedResponder.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
QStringList L(std::initializer_list<const char*> items) {
    QStringList l;
    for (const char* s : items) l.append(U(s));
    return l;
}
} // namespace

TEST(SearchFileNames, MaskTextSplitsIntoSearchAndExcludedMasks) {
    struct Row {
        const char* text;
        QStringList search, excluded;
    };
    const Row rows[] = {
        {"*.txt;*.log", L({"*.txt", "*.log"}), {}},
        {"*.TXT|a.Log", L({"*.TXT", "a.Log"}), {}},
        {"*.*", L({"*.*"}), {}},
        {"*.txt;\"*.bak", L({"*.txt"}), L({"*.bak"})},
        {"<a;b>.txt", L({"a.txt", "b.txt"}), {}},
        {"<*;x>.txt", L({"*.txt"}), {}},
        // Empty parts give nothing; a mask is taken once.
        {";;*.txt;;*.txt;", L({"*.txt"}), {}},
        {"", {}, {}},
        {";|", {}, {}},
        // Spaces belong to the names (file names may hold them).
        {"*.txt; *.log", L({"*.txt", " *.log"}), {}},
        {"my file.txt", L({"my file.txt"}), {}},
        // Excluded masks first: a leading "*" no longer hides the other alternatives.
        {"\"*.bak;<*;x>.txt", L({"*.txt", "x.txt"}), L({"*.bak"})},
    };
    for (const Row& r : rows) {
        TSearch s;
        s.SearchFileName = U(r.text);
        s.SetSearchFileNameList();
        EXPECT_EQ(s.FSearchFileNames, r.search) << r.text;
        EXPECT_EQ(s.FExtractFileNames, r.excluded) << r.text;
        EXPECT_TRUE(s.FAnalizeTypes.empty()) << r.text;
    }
}

TEST(SearchFileNames, FolderTextCombinesGroupsAndEndsExcludedFoldersInSlash) {
    struct Row {
        const char* text;
        QStringList search, excluded;
    };
    const Row rows[] = {
        {"/a;/b", L({"/a", "/b"}), {}},
        {"/data/<a;b>", L({"/data/a", "/data/b"}), {}},
        {"</x/;/y/>sub", L({"/x/sub", "/y/sub"}), {}},
        {"/<a;b>/<c;d>", L({"/a/c", "/b/c", "/a/d", "/b/d"}), {}},
        {"/data/<a;\"tmp>", L({"/data/a"}), L({"/data/tmp/"})},
        {"/data/\"<tmp;old>", L({"/data/"}), L({"/data/tmp/", "/data/old/"})},
        {"/a;\"/a/tmp", L({"/a"}), L({"/a/tmp/"})},
        {"/Data/Src", L({"/Data/Src"}), {}},
    };
    for (const Row& r : rows) {
        TSearch s;
        s.SearchDirName = U(r.text);
        s.SetSearchDirName();
        EXPECT_EQ(s.FSearchDirNames, r.search) << r.text;
        EXPECT_EQ(s.FExtractDirNames, r.excluded) << r.text;
        EXPECT_FALSE(s.FSettingDir);
    }
}

TEST(SearchFileNames, EachSearchFolderKeepsTheExcludedFoldersInsideIt) {
    TSearch s;
    s.SearchDirName = U("/a;/b");
    s.ExtractWorkDir = U("|\"/a/work|\"/c/work");
    s.SearchFileName = U("*.*");
    s.SetSearchFileNameList();
    EXPECT_EQ(s.FSearchDirNames, L({"/a", "/b"}));
    ASSERT_EQ(s.FExtractNames.size(), 2u);
    EXPECT_EQ(s.FExtractNames[0], L({"/a/work/"}));
    EXPECT_TRUE(s.FExtractNames[1].isEmpty());
    // The excluded folders live on only in the per-folder lists.
    EXPECT_TRUE(s.FExtractDirNames.isEmpty());
    EXPECT_EQ(s.FSearchFileNames, L({"*.*"}));

    // A second split starts from nothing.
    s.SearchFileName = U("*.log");
    s.SetSearchFileNameList();
    EXPECT_EQ(s.FSearchFileNames, L({"*.log"}));
}

TEST(SearchFileNames, UnbalancedGroupsAreRefusedWithTheTextsLabel) {
    struct Row {
        const char* dir;
        const char* file;
        const char* message; // empty: accepted
    };
    const Row rows[] = {
        {"/a/<b;c>", "<a;b>.txt", ""},
        {"/a/<b;c", "*.*", "検索ディレクトリの ' < ' と '  > 'の数が合いません。"},
        {"/a", "a>.txt", "検索ファイルの ' < ' と '  > 'の数が合いません。"},
        {"/a/<b", "<c", "検索ディレクトリの ' < ' と '  > 'の数が合いません。"},
    };
    for (const Row& r : rows) {
        TSearch s;
        s.SearchDirName = U(r.dir);
        s.SearchFileName = U(r.file);
        QString message;
        try {
            s.CheckSearchFileName();
        } catch (const ESearchError& e) {
            message = e.Message;
        }
        EXPECT_EQ(message, U(r.message)) << r.dir << " " << r.file;
    }
}
