// A search over open documents and work files: every document in tab order listed with its hits,
// Break stopping after the current document, work files of another instance left alone and files
// opened for the run closed again; and the progress window's buttons, captions, refresh interval,
// stop question and width.
#include <gtest/gtest.h>

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>

#include "../editor/editing/EditTestUtil.h"
#include "M_Searchs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/M_WinPoses.h"
#include "foundation/M_DateTimes.h"
#include "Mireza_Regis.h"
#include "ScriptedResponder.h"
#include "Search_Datas.h"
#include "search/DslTempFile.h"
#include "Editors_Undo.h"
#include "Editors_Redo.h"
#include "TestSupport.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/store/Editors_Assist.h"
#include "editor/view/Editors_Select.h"
#include "search/SearchProgressF.h"
#include "foundation/CommonOptionDatas.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// Document windows made of a pane in a plain window, opened and closed by the run through the host.
struct Host : TDiskSearchHost {
    struct Doc {
        std::unique_ptr<EditDoc> doc;
        std::unique_ptr<QWidget> form;
        bool open = false;
    };
    std::map<QString, Doc> docs;
    QStringList tabs, opened, closed;
    std::vector<TWorkFileRow> rows;
    std::function<void(const QString&)> onOpen;

    void Add(const QString& name, const QString& text, bool open) { AddBlocks(name, {text}, open); }
    // A document of the given blocks (the last gets the end mark).
    void AddBlocks(const QString& name, std::vector<QString> blocks, bool open) {
        Doc& d = docs[name];
        blocks.back() += QChar(0xFFFF);
        d.doc = std::make_unique<EditDoc>(blocks);
        d.doc->c->C_CurrentFileName = name;
        d.form = std::make_unique<QWidget>();
        d.doc->ed->setParent(d.form.get());
        d.open = open;
        if (open) tabs << name;
    }
    ~Host() override {
        for (auto& [name, d] : docs) d.doc->ed->setParent(nullptr);
    }
    QStringList WindowTabNames() const override { return tabs; }
    QWidget* FindChildForm(const QString& n) const override {
        auto it = docs.find(n);
        return it != docs.end() && it->second.open ? it->second.form.get() : nullptr;
    }
    void OpenFile(const QString& n) override {
        opened << n;
        if (auto it = docs.find(n); it != docs.end()) it->second.open = true;
        if (onOpen) onOpen(n);
    }
    void CloseFile(QWidget* f) override {
        for (auto& [name, d] : docs)
            if (d.form.get() == f) {
                d.open = false;
                closed << name;
            }
    }
    std::vector<TWorkFileRow> WorkFileRows() const override { return rows; }
    QString AppNumber() const override { return QStringLiteral("1"); }
    // The work-file panel's side: its own command running, its controls, its sorting, rows shown.
    bool panelBusy = false, sorting = true;
    int starts = 0, stops = 0;
    std::vector<int64_t> shownRows;
    bool SelectedRowsOnly() const override { return panelBusy; }
    void Start_DiskSearchFrom_WF() override { ++starts; }
    void Stop_DiskSearchFrom_WF() override { ++stops; }
    void SetWorkFileSorting(bool On) override { sorting = On; }
    void ShowWorkFileRow(int64_t ANumber) override { shownRows.push_back(ANumber); }
    // Per document window: its edit state and last save time.
    std::map<const QWidget*, std::pair<uint8_t, double>> editStates;
    uint8_t DocumentEditState(QWidget* AForm, double& SaveTime) const override {
        const auto it = editStates.find(AForm);
        SaveTime = it != editStates.end() ? it->second.second : 0;
        return it != editStates.end() ? it->second.first : 255;
    }
};

// The program's search object for the word "ab", a result list, a progress window and the host.
struct DiskRun {
    TCommonOptionValues options;
    TDiskSearchLists list;
    TSearch s;
    TSearchProgressForm progress;
    Host host;
    QString dir = testsupport::PathInHome(QStringLiteral("fsl/run")).chopped(0);

    DiskRun() {
        CommonOptionDatas().CommonOptionForm = &options;
        SearchListHost().List = [this] { return &list; };
        SearchRunDatas().SearchProgressForm = &progress;
        SearchRunDatas().ReplaceListShowType = 2;
        DiskSearchHost() = &host;
        progress.Search = &s;
        s.SearchFileWorkDir = dir + u'/';
        s.SearchType = TSearchType::stDiskSearch;
        s.CRLF_SubStr = QStringLiteral("↵");
        s.OriginalSearchWord = QStringLiteral("ab");
        s.SetSearchWordInfo(true);
        DSLCountLine() = true;
    }
    ~DiskRun() {
        DiskSearchHost() = nullptr;
        SearchRunDatas().SearchProgressForm = nullptr;
        SearchListHost().List = nullptr;
        CommonOptionDatas().CommonOptionForm = nullptr;
    }
    // The list's lines (the summary first), its line ends and end mark dropped.
    QStringList Lines() {
        QString all;
        TCommonData* c = list.FCommon;
        for (int32_t k = 0; k < c->C_Lines->Count(); ++k) {
            PStrMass b = c->C_Lines->Get(k);
            const bool loaded = DoLoadMassInfo(list.ActiveEditor(), k);
            all += b->MassStr.left(b->CharCount);
            if (loaded) DeleteMassInfo(list.ActiveEditor(), b);
        }
        all.remove(QChar(0xFFFF));
        all.replace(QChar(0x7F), u'\n');
        QStringList lines = all.split(u'\n');
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        return lines;
    }
    // Makes the run a backward replace of the search word by "XYZ", listed as ShowType says.
    void BackwardReplace(int ShowType) {
        s.ReplaceSearching = true;
        s.ForwardSearching = false;
        s.SearchType = TSearchType::stDiskReplace;
        s.OriginalReplaceWord = QStringLiteral("XYZ");
        s.SetSearchWordInfo(true);
        SearchRunDatas().ReplaceListShowType = ShowType;
    }
    QStringList Hits() { return Lines().filter(QStringLiteral(":\t")); }
};
// Blocks kept resident, or swapped out in each work code.
const struct {
    bool Swapped;
    TCharacterCodeType Code;
} kStorages[] = {{false, ccUTF16LE_BOM}, {true, ccUTF16LE_BOM}, {true, ccUTF8}, {true, ccShift_JIS}};

} // namespace

TEST(DiskSearch, OpenDocumentsAreSearchedInTabOrderAndListed) {
    ScriptedResponder answers;
    DiskRun r;
    r.host.Add(QStringLiteral("/d/one.txt"), U("ab x\x7F" "cab"), true);
    r.host.Add(QStringLiteral("/d/two.txt"), U("none"), true);
    r.host.Add(QStringLiteral("/d/three.txt"), U("xab"), true);
    EXPECT_EQ(r.s.DiskSearch(1), 1) << "the count of the last document";
    EXPECT_EQ(r.host.opened, r.host.tabs);
    EXPECT_EQ(r.Hits(), QStringList({U("/d/one.txt(1,1,2):\tab x↵"), U("/d/one.txt(2,2,2):\tcab"),
                                     U("/d/three.txt(1,2,2):\txab")}));
    EXPECT_TRUE(r.Lines().value(0).contains(U("[検索ファイル数]=2個  [検索文字列数]=3個")));
    EXPECT_EQ(testsupport::ReadFile(r.dir + QStringLiteral("/SearchFileLine.dat")).size(), 16);
    EXPECT_TRUE(QFile::exists(r.dir + QStringLiteral("/SearchFileInfo.sfl")));
    EXPECT_TRUE(QFile::exists(r.dir + QStringLiteral("/DSL_Search_Data.dat")));
    // The window stays in its finished state.
    EXPECT_TRUE(r.progress.isVisible());
    EXPECT_TRUE(r.progress.windowTitle().contains(U("内部ファイル検索 - 開いているファイル : 終了")));
    EXPECT_TRUE(r.progress.CloseBtn->isVisibleTo(&r.progress));
    EXPECT_FALSE(r.progress.BreakBtn->isVisibleTo(&r.progress));
    EXPECT_EQ(r.progress.SearchWordCountLabel->text(), U("3 個"));
    EXPECT_EQ(r.progress.SearchFileCountLabel->text(), U("2  /  3 個"));
    EXPECT_FALSE(r.s.DiskSearching);
    EXPECT_FALSE(r.s.DiskSearching_Started);
    EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
}

TEST(DiskSearch, HitsAcrossBlocksAreListedAlikeFromResidentAndSwappedOutBlocks) {
    // Lines that start in an earlier block, a block passed whole with several line ends, a hit running
    // across a block border, a CR and LF in two blocks (two line ends, as in the text), and the last
    // document's hit in its last block; the blocks resident, or swapped out in each work code.
    const QStringList expected{U("/d/one.txt(2,4,2):\tyyzab↵"), U("/d/one.txt(3,2,2):\tqab ab"),
                               U("/d/one.txt(3,5,2):\tqab ab"), U("/d/two.txt(3,14,2):\tline中midtail ab"),
                               U("/d/three.txt(5,3,2):\tefab"), U("/d/four.txt(3,4,2):\txyzab")};
    for (const auto& cs : kStorages) {
        SCOPED_TRACE(testing::Message() << "swapped " << cs.Swapped << " code " << int(cs.Code));
        ScriptedResponder answers;
        DiskRun r;
        r.host.AddBlocks(QStringLiteral("/d/one.txt"), {U("x\x7Fyy"), U("zab\x7Fq"), U("a"), U("b ab")}, true);
        r.host.AddBlocks(QStringLiteral("/d/two.txt"), {U("p\x7F日本\x7Fline"), U("中mid"), U("tail ab")}, true);
        r.host.AddBlocks(QStringLiteral("/d/three.txt"), {U("a\x7F\x7F\x7F" "b"), U("cd\x7F" "ef"), U("ab")}, true);
        r.host.AddBlocks(QStringLiteral("/d/four.txt"), {U("a\r"), U("\nxy"), U("zab")}, true);
        if (cs.Swapped)
            for (auto& [name, d] : r.host.docs) {
                d.doc->c->C_WorkFileCharCode = cs.Code;
                ReleaseResidentMasses(d.doc->ed.get());
            }
        EXPECT_EQ(r.s.DiskSearch(1), 1);
        EXPECT_EQ(r.Hits(), expected);
        EXPECT_TRUE(r.Lines().value(0).contains(U("[検索ファイル数]=4個  [検索文字列数]=6個")));
    }
}

// A hit's line that runs on over the next blocks, ending in a CR at a block's end with its LF in the
// block after, is listed whole, the same from resident and swapped-out blocks; so are the lines of the
// finished text that a backward replace lists.
TEST(DiskSearch, LinesRunningOnOverLaterBlocksAreListedWhole) {
    const std::vector<QString> blocks{U("x ab c"), U("de"), U("f\r"), U("\nab y"), U("z")};
    const QStringList searched{U("/d/one.txt(1,3,2):\tx ab cdef"), U("/d/one.txt(3,1,2):\tab yz")};
    const QStringList replaced{U("/d/one.txt(1,3,3):\tx XYZ cdef"), U("/d/one.txt(3,1,3):\tXYZ yz")};
    for (const auto& cs : kStorages) {
        SCOPED_TRACE(testing::Message() << "swapped " << cs.Swapped << " code " << int(cs.Code));
        for (const bool replace : {false, true}) {
            ScriptedResponder answers;
            DiskRun r;
            const QString name = QStringLiteral("/d/one.txt");
            r.host.AddBlocks(name, blocks, true);
            EditDoc& d = *r.host.docs[name].doc;
            if (cs.Swapped) {
                d.c->C_WorkFileCharCode = cs.Code;
                ReleaseResidentMasses(d.ed.get());
            }
            if (replace) {
                r.BackwardReplace(2);
            }
            EXPECT_EQ(r.s.DiskSearch(replace ? 6 : 1), 2);
            // A list line ends in its text's own line end (the CR here).
            const QStringList hits = r.Lines().join(u'\n').split(QRegularExpression(QStringLiteral("[\r\n]")));
            EXPECT_EQ(hits.filter(QStringLiteral(":\t")).join(u'|').toStdString(),
                      (replace ? replaced : searched).join(u'|').toStdString());
            if (replace) {
                EXPECT_EQ(d.Doc(), U("x XYZ cdef\r\nXYZ yz") + QChar(0xFFFF));
            }
            EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
        }
    }
}

TEST(DiskSearch, EachOpenDocumentIsDatedByItsEditStateAndKeepsTheRunsSettings) {
    ScriptedResponder answers;
    DiskRun r;
    // Never edited: its record's creation; saved since the edit: the window's save time; changed: the edit.
    const struct {
        const char* Name;
        uint8_t State;
        double SaveTime, EditTime;
        bool FromRecord;
        double Expected;
    } rows[] = {{"/d/new.txt", 0, 0, 0, true, 0},
                {"/d/saved.txt", 1, 46001.5, 46000.25, false, 46001.5},
                {"/d/changed.txt", 2, 46001.5, 46002.25, false, 46002.25}};
    for (const auto& row : rows) {
        const QString name = QString::fromUtf8(row.Name);
        r.host.Add(name, U("ab"), true);
        TCommonData& c = *r.host.docs[name].doc->c;
        c.C_MainUseWorkDir = testsupport::PathInHome(QStringLiteral("work") + QFileInfo(name).baseName() + u'/');
        QDir().mkpath(c.C_MainUseWorkDir);
        testsupport::WriteFile(c.C_MainUseWorkDir + QStringLiteral("FileInfo.dat"), QByteArray("x"));
        c.C_EditDateTime = row.EditTime;
        r.host.editStates[r.host.docs[name].form.get()] = {row.State, row.SaveTime};
    }
    r.s.DiskSearch(1);
    const QByteArray bytes = testsupport::ReadFile(r.dir + QStringLiteral("/SearchFileList.sfl"));
    const QStringList lines =
        QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2).split(QStringLiteral("\r\n"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString name = QFileInfo(QString::fromUtf8(row.Name)).fileName();
        const QStringList line = lines.filter(u',' + name + u',').value(0).split(u',');
        ASSERT_GT(line.size(), 12);
        const double date = line[12].toDouble();
        if (row.FromRecord)
            EXPECT_NEAR(date, DateTimeFromQDateTime(QDateTime::currentDateTime()), 1.0 / 24);
        else
            EXPECT_EQ(date, row.Expected);
        // The run's settings are stored in the document's work folder.
        EXPECT_TRUE(QFile::exists(r.host.docs[QString::fromUtf8(row.Name)].doc->c->C_MainUseWorkDir +
                                  QStringLiteral("SearchInfo.wrk")));
    }
}

TEST(SearchProgress, ArrangeFormStacksTheListWindowBelowTheProgressWindow) {
    DiskRun r;
    QWidget list;
    list.setGeometry(100, 5, 300, 500);
    QRect work;
    GetScreenClientRect(work);
    r.progress.setGeometry(200, work.top() + 150, 300, 200);
    // A hidden list window is left where it is.
    r.progress.show();
    QCoreApplication::processEvents();
    const int before = r.progress.frameGeometry().top();
    ASSERT_NE(before, work.top());
    r.s.ArrangeForm(&r.progress, &list);
    EXPECT_EQ(r.progress.frameGeometry().top(), before);
    list.show();
    QCoreApplication::processEvents();
    r.s.ArrangeForm(&r.progress, &list);
    QCoreApplication::processEvents();
    EXPECT_EQ(r.progress.frameGeometry().top(), work.top());
    EXPECT_GE(list.frameGeometry().top(), work.top() + r.progress.frameGeometry().height());
}

TEST(DiskSearch, BreakStopsAfterTheCurrentDocument) {
    ScriptedResponder answers;
    answers.Answer({mrYes});
    DiskRun r;
    r.host.Add(QStringLiteral("/d/one.txt"), U("ab"), true);
    r.host.Add(QStringLiteral("/d/two.txt"), U("ab"), true);
    r.host.onOpen = [&](const QString&) {
        if (r.host.opened.size() == 1) r.progress.ClickBreakBtn();
    };
    r.s.DiskSearch(1);
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_EQ(answers.Shown[0].Text, U("ディスク検索を中止しますか?"));
    EXPECT_EQ(r.host.opened, QStringList{QStringLiteral("/d/one.txt")});
    EXPECT_EQ(r.Hits(), QStringList{U("/d/one.txt(1,1,2):\tab")});
}

TEST(DiskSearch, WorkFilesOfAnotherInstanceAreLeftAndFilesOpenedForTheRunAreClosed) {
    ScriptedResponder answers;
    DiskRun r;
    r.host.Add(QStringLiteral("/w/mine.txt"), U("ab"), false);
    r.host.Add(QStringLiteral("/w/held.txt"), U("ab"), false);
    r.host.Add(QStringLiteral("/w/open.txt"), U("xab"), true);
    r.host.rows = {{QString(), QStringLiteral("/w/mine.txt"), false, false},
                   {QStringLiteral("7"), QStringLiteral("/w/held.txt"), false, false},
                   {QStringLiteral("1"), QStringLiteral("/w/open.txt"), true, false}};
    r.s.DiskSearch(2);
    EXPECT_EQ(r.host.opened, QStringList({QStringLiteral("/w/mine.txt"), QStringLiteral("/w/open.txt")}));
    EXPECT_EQ(r.host.closed, QStringList{QStringLiteral("/w/mine.txt")});
    EXPECT_EQ(r.Hits().size(), 2);
}

TEST(DiskSearch, ARunFromTheWorkFilePanelTakesItsSelectedRowsAndGivesThePanelBackOnEveryWayOut) {
    const struct {
        const char* name;
        bool fromPanel, panelBusy, fails;
        QStringList opened;
        int starts;
    } cases[] = {
        {"from the panel: its selected rows of this instance", true, true, false,
         {QStringLiteral("/w/one.txt"), QStringLiteral("/w/three.txt")}, 1},
        {"again from the dialog left open, the panel's mark gone", true, false, false,
         {QStringLiteral("/w/one.txt"), QStringLiteral("/w/three.txt")}, 1},
        {"from elsewhere: every row of this instance", false, false, false,
         {QStringLiteral("/w/one.txt"), QStringLiteral("/w/two.txt"), QStringLiteral("/w/three.txt")}, 0},
        {"from elsewhere while the panel runs its own command: none", false, true, false, {}, 0},
        {"from the panel, the first open failing", true, true, true, {QStringLiteral("/w/one.txt")}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedResponder answers;
        DiskRun r;
        for (const char* n : {"one", "two", "three", "held"})
            r.host.Add(QStringLiteral("/w/%1.txt").arg(QLatin1String(n)), U("ab"), false);
        r.host.rows = {{QString(), QStringLiteral("/w/one.txt"), false, true, 4},
                       {QString(), QStringLiteral("/w/two.txt"), false, false, 2},
                       {QStringLiteral("1"), QStringLiteral("/w/three.txt"), false, true, 7},
                       {QStringLiteral("7"), QStringLiteral("/w/held.txt"), false, true, 1}};
        r.host.panelBusy = c.panelBusy;
        if (c.fails) r.host.onOpen = [](const QString&) { throw std::runtime_error("open failed"); };
        r.s.DiskSearchFrom_WF = c.fromPanel;
        r.s.DiskSearch(2);
        EXPECT_EQ(r.host.opened, c.opened);
        EXPECT_EQ(r.host.closed, c.fails ? QStringList() : c.opened) << "files opened for the run close again";
        EXPECT_EQ(r.host.starts, c.starts);
        EXPECT_EQ(r.host.stops, c.starts) << "the panel gets its controls back";
        EXPECT_TRUE(r.host.sorting);
        EXPECT_EQ(answers.Shown.size(), c.fails ? 1u : 0u);
        if (!c.fails && c.fromPanel) {
            EXPECT_EQ(r.host.shownRows, (std::vector<int64_t>{4, 7}));
        }
    }
}

TEST(DiskSearch, OnlyTheActiveDocumentWithoutProgressForASerialReplace) {
    ScriptedResponder answers;
    DiskRun r;
    r.host.Add(QStringLiteral("/d/one.txt"), U("ab ab"), true);
    QWidget* form = r.host.FindChildForm(QStringLiteral("/d/one.txt"));
    SearchState().ActiveChildForm = [form] { return form; };
    r.s.ReplaceSearching = true;
    r.s.SearchType = TSearchType::stReplace_Serial;
    r.s.OriginalReplaceWord = QStringLiteral("X");
    r.s.SetSearchWordInfo(true);
    SearchRunDatas().ReplaceListShowType = 0;
    EXPECT_EQ(r.s.DiskSearch(8), 2);
    SearchState().ActiveChildForm = nullptr;
    EXPECT_EQ(r.host.docs[QStringLiteral("/d/one.txt")].doc->Doc(), U("X X") + QChar(0xFFFF));
    EXPECT_FALSE(r.progress.isVisible());
    EXPECT_FALSE(QFile::exists(r.dir + QStringLiteral("/SearchFileList.sfl"))) << "a run listing nothing keeps no files";
}

TEST(DiskSearch, ABackwardReplaceListingBothShowsTheHitsInTextOrder) {
    ScriptedResponder answers;
    DiskRun r;
    r.host.Add(QStringLiteral("/d/one.txt"), U("ab ab\x7F" "ab"), true);
    r.BackwardReplace(3);
    EXPECT_EQ(r.s.DiskSearch(6), 3);
    EXPECT_EQ(r.host.docs[QStringLiteral("/d/one.txt")].doc->Doc(), U("XYZ XYZ\x7FXYZ") + QChar(0xFFFF));
    // The searched texts in their lines before the run, the replacements in the finished text.
    EXPECT_EQ(r.Hits(), QStringList({U("/d/one.BAK(1,1,2):\tab ab↵"), U("/d/one.txt(1,1,3):\tXYZ XYZ↵"),
                                     U("/d/one.BAK(1,4,2):\tab ab↵"), U("/d/one.txt(1,5,3):\tXYZ XYZ↵"),
                                     U("/d/one.BAK(2,1,2):\tab"), U("/d/one.txt(2,1,3):\tXYZ")}));
    EXPECT_TRUE(r.Lines().value(0).contains(U("[検索ファイル数]=1個  [検索文字列数]=3個")));
    const QByteArray line = testsupport::ReadFile(r.dir + QStringLiteral("/SearchFileLine.dat"));
    ASSERT_EQ(line.size(), 8);
    EXPECT_EQ(line.at(0), 6) << "after five head lines";
}

// A backward replace over blocks lists what the forward one lists, in text order, when no hit crosses
// a block and each line holds one hit (so that the texts around the hits agree too); the replacement
// holds a line end, so that the lines of the finished text move on.
TEST(DiskSearch, ABackwardReplaceOverBlocksListsAsTheForwardOne) {
    const QString name = QStringLiteral("/d/one.txt");
    const std::vector<QString> blocks{U("ab x\x7F" "y\x7F"), U("z ab\x7F" "q\x7F" "ab\x7F"), U("none\x7F" "cab")};
    for (const uint8_t type : {uint8_t(1), uint8_t(2), uint8_t(3)}) {
        QStringList hits[2];
        QString texts[2];
        for (const bool forward : {true, false}) {
            ScriptedResponder answers;
            DiskRun r;
            r.host.AddBlocks(name, blocks, true);
            r.s.ReplaceSearching = true;
            r.s.ForwardSearching = forward;
            r.s.SearchType = TSearchType::stDiskReplace;
            r.s.OriginalReplaceWord = U("X\x7FY");
            r.s.SetSearchWordInfo(true);
            SearchRunDatas().ReplaceListShowType = type;
            EXPECT_EQ(r.s.DiskSearch(6), 4) << int(type) << forward;
            texts[forward] = r.host.docs[name].doc->Doc();
            hits[forward] = r.Hits();
            r.host.docs[name].doc->CheckTotals();
            EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
        }
        EXPECT_EQ(texts[0], texts[1]);
        EXPECT_EQ(hits[0], hits[1]) << "show type " << int(type);
        if (type == 3) {
            EXPECT_EQ(hits[0].mid(4, 4), QStringList({U("/d/one.BAK(5,1,2):\tab↵"), U("/d/one.txt(7,1,3):\tX↵Y↵"),
                                                      U("/d/one.BAK(7,2,2):\tcab"), U("/d/one.txt(10,2,3):\tcX↵Y")}));
        }
    }
}

// Several hits on one line, over two blocks: a forward replace lists each searched text in its line
// as it was and each replacement in its line as the run leaves it, as the backward one does, also
// when the replacement or the matched text holds a line end.
TEST(DiskSearch, AForwardReplaceListsWholeLinesAsTheBackwardOne) {
    const QString name = QStringLiteral("/d/one.txt");
    const std::vector<QString> blocks{U("ab ab cd ab\x7F"), U("ab ab\x7F" "x ab")};
    const struct {
        const char* Word;
        const char* Replacement;
    } words[] = {{"ab", "XYZ"}, {"ab", "X\x7FY"}, {"b\x7F", "Q"}};
    for (const auto& wd : words) {
        for (const uint8_t type : {uint8_t(1), uint8_t(2), uint8_t(3)}) {
            QStringList hits[2];
            for (const bool forward : {true, false}) {
                ScriptedResponder answers;
                DiskRun r;
                r.host.AddBlocks(name, blocks, true);
                r.s.ReplaceSearching = true;
                r.s.ForwardSearching = forward;
                r.s.SearchType = TSearchType::stDiskReplace;
                r.s.OriginalSearchWord = U(wd.Word);
                r.s.OriginalReplaceWord = U(wd.Replacement);
                r.s.SetSearchWordInfo(true);
                SearchRunDatas().ReplaceListShowType = type;
                r.s.DiskSearch(6);
                hits[forward] = r.Hits();
                EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
            }
            if (U(wd.Word) == U("ab")) {
                EXPECT_EQ(hits[1].join(u'|').toStdString(), hits[0].join(u'|').toStdString())
                    << wd.Replacement << " show type " << int(type);
            } else if (type == 3) {
                // The matched text ends in a line end: its row goes on with the next line as it was.
                EXPECT_EQ(hits[1].join(u'|').toStdString(),
                          QStringList({U("/d/one.BAK(1,11,2):\tab ab cd ab↵ab ab↵"), U("/d/one.txt(1,11,1):\tab ab cd aQab aQx ab"),
                                       U("/d/one.BAK(2,5,2):\tab ab↵x ab"), U("/d/one.txt(1,16,1):\tab ab cd aQab aQx ab")})
                              .join(u'|')
                              .toStdString());
            }
            if (type == 3 && U(wd.Replacement) == U("XYZ")) {
                EXPECT_EQ(hits[1].mid(0, 6).join(u'|').toStdString(),
                          QStringList({U("/d/one.BAK(1,1,2):\tab ab cd ab↵"), U("/d/one.txt(1,1,3):\tXYZ XYZ cd XYZ↵"),
                                       U("/d/one.BAK(1,4,2):\tab ab cd ab↵"), U("/d/one.txt(1,5,3):\tXYZ XYZ cd XYZ↵"),
                                       U("/d/one.BAK(1,10,2):\tab ab cd ab↵"), U("/d/one.txt(1,12,3):\tXYZ XYZ cd XYZ↵")})
                              .join(u'|')
                              .toStdString());
            }
        }
    }
}

// Hits that run from one block into the next are replaced and listed whole; the list's file is the
// owner's only and gone after the run; undo and redo give back each text exactly.
TEST(DiskSearch, ABackwardListedReplaceAcrossBlocksUndoesAndRedoesExactly) {
    ScriptedResponder answers;
    DiskRun r;
    const QString name = QStringLiteral("/d/one.txt");
    r.host.AddBlocks(name, {U("x ab\x7F"), U("cd y\x7F" "ab\x7F"), U("cz")}, true);
    EditDoc& d = *r.host.docs[name].doc;
    const QString before = d.Doc();
    r.s.OriginalSearchWord = U("b\x7F" "c");
    r.BackwardReplace(3);
    QString seen;
    QFile::Permissions rights;
    TDslTempFile::BeforeReadBack() = [&](const QString& path) {
        seen = path;
        rights = QFile::permissions(path);
    };
    struct Unhook {
        ~Unhook() { TDslTempFile::BeforeReadBack() = nullptr; }
    } unhook;
    EXPECT_EQ(r.s.DiskSearch(6), 2);
    const QString after = U("x aXYZd y\x7F" "aXYZz") + QChar(0xFFFF);
    EXPECT_EQ(d.Doc(), after);
    EXPECT_EQ(r.Hits(), QStringList({U("/d/one.BAK(1,4,3):\tx ab↵cd y↵"), U("/d/one.txt(1,4,3):\tx aXYZd y↵"),
                                     U("/d/one.BAK(3,2,3):\tab↵cz"), U("/d/one.txt(2,2,3):\taXYZz")}));
    EXPECT_EQ(seen, d.work + QStringLiteral("TempForDSL.wrk"));
    EXPECT_TRUE(rights & QFileDevice::WriteOwner);
    EXPECT_FALSE(rights & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                           QFileDevice::WriteOther));
    EXPECT_FALSE(QFile::exists(seen));
    EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
    d.CheckTotals();
    Undo(d.ed.get());
    EXPECT_EQ(d.Doc(), before);
    d.CheckTotals();
    Redo(d.ed.get());
    EXPECT_EQ(d.Doc(), after);
    d.CheckTotals();
}

namespace {
// The text a result row shows of the line holding the L-th line's column C (both from 1) of Text:
// from the line's start up to the first line end after the N characters there, line ends shown as "↵".
QString RowTextOf(const QString& Text, int L, int C, int N) {
    qsizetype top = 0;
    for (int i = 1; i < L; ++i) top = Text.indexOf(QChar(0x7F), top) + 1;
    const qsizetype end = Text.indexOf(QChar(0x7F), top + C - 1 + N);
    QString shown = end < 0 ? Text.mid(top) : Text.mid(top, end - top + 1);
    shown.remove(QChar(0xFFFF));
    return shown.replace(QChar(0x7F), QStringLiteral("↵"));
}

// The line-end counts of D's blocks as the store keeps them when a line runs over a block border: a
// block's own line ends only.
void CountLinesOverBorders(EditDoc& D) {
    TCommonData& c = *D.c;
    int64_t returns = 0;
    for (int32_t k = 0; k < c.C_Lines->Count(); ++k) {
        PStrMass m = c.C_Lines->Get(k);
        m->ReturnCount = int32_t(std::count_if(m->MassStr.begin(), m->MassStr.end(),
                                               [](QChar u) { return EditDoc::IsEnd(u.unicode()); }));
        returns += m->ReturnCount;
    }
    c.C_LastReturnCharY = returns - 1;
    SetCurCharIndex(D.ed.get(), 0, 0);
}
}  // namespace

// A line that runs on from one block into the later ones, with hits on both sides of the border: the
// backward replace reaches the later block first, yet each searched text is listed in its line
// exactly as it was before the run and each replacement in its line of the finished text; undo gives
// back the text exactly and redo the finished one, the blocks resident or swapped out.
TEST(DiskSearch, ABackwardReplaceListsALineRunningIntoReplacedBlocksAsItWas) {
    const QString name = QStringLiteral("/d/one.txt");
    const struct {
        const char* What;
        std::vector<QString> Blocks;
        const char* Word;
        const char* Replacement;
        int Hits;
    } cases[] = {
        {"a hit on each side", {U("x ab c"), U("d ab e\x7F" "f ab")}, "ab", "XYZ", 3},
        {"a block without a hit between", {U("ab c"), U("dd"), U("e ab\x7F" "g")}, "ab", "XYZ", 2},
        {"a replacement holding a line end", {U("x ab c"), U("d ab e\x7F" "f ab")}, "ab", "X\x7FY", 3},
        {"a shorter replacement", {U("ab ab c"), U("d ab"), U(" e ab\x7F" "ab")}, "ab", "Q", 5},
        {"a hit across the border", {U("x a"), U("b c ab\x7F" "ab")}, "ab", "XYZ", 3},
        {"a matched text holding a line end", {U("x b\x7F" "c b"), U("\x7F" "c d b\x7F" "c")}, "b\x7F" "c", "Q", 3},
    };
    const QRegularExpression row(QStringLiteral("^(.*)\\((\\d+),(\\d+),(\\d+)\\):\t(.*)$"));
    for (const auto& cs : cases) {
        for (const auto& st : kStorages) {
            SCOPED_TRACE(testing::Message() << cs.What << ", swapped " << st.Swapped << " code " << int(st.Code));
            ScriptedResponder answers;
            DiskRun r;
            r.host.AddBlocks(name, cs.Blocks, true);
            EditDoc& d = *r.host.docs[name].doc;
            CountLinesOverBorders(d);
            if (st.Swapped) {
                d.c->C_WorkFileCharCode = st.Code;
                ReleaseResidentMasses(d.ed.get());
            }
            const QString before = d.Doc();
            r.s.OriginalSearchWord = U(cs.Word);
            r.BackwardReplace(3);
            r.s.OriginalReplaceWord = U(cs.Replacement);
            r.s.SetSearchWordInfo(true);
            EXPECT_EQ(r.s.DiskSearch(6), cs.Hits);
            const QString after = d.Doc();
            QString expected = before;
            expected.replace(U(cs.Word), U(cs.Replacement));
            EXPECT_EQ(after.toStdString(), expected.toStdString());
            const QStringList hits = r.Hits();
            ASSERT_EQ(hits.size(), 2 * cs.Hits) << hits.join(u'|').toStdString();
            for (qsizetype i = 0; i < hits.size(); ++i) {
                const QRegularExpressionMatch m = row.match(hits[i]);
                ASSERT_TRUE(m.hasMatch()) << hits[i].toStdString();
                const bool bak = i % 2 == 0;
                EXPECT_EQ(m.captured(1), bak ? QStringLiteral("/d/one.BAK") : name) << hits[i].toStdString();
                const int l = m.captured(2).toInt(), col = m.captured(3).toInt(), n = m.captured(4).toInt();
                EXPECT_EQ(m.captured(5).toStdString(), RowTextOf(bak ? before : after, l, col, n).toStdString())
                    << (bak ? "the line before the run: " : "the finished line: ") << hits[i].toStdString();
            }
            EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
            Undo(d.ed.get());
            EXPECT_EQ(d.Doc().toStdString(), before.toStdString());
            Redo(d.ed.get());
            EXPECT_EQ(d.Doc().toStdString(), after.toStdString());
        }
    }
}

// A damaged list file ends the list at the first entry that cannot be read whole (entries are read
// from the last hit written, the first in the text) and the user is told; the text is replaced whole.
TEST(DiskSearch, ADamagedBackwardListFileStopsTheListAndIsReported) {
    struct Case {
        const char* what;
        std::function<void(QFile&)> damage;
        QStringList hits;
    };
    // Each entry begins with its line (8 bytes), column (4), place (8) and matched text (4) and its length.
    const QStringList first{U("/d/one.BAK(1,1,2):\tab↵"), U("/d/one.txt(1,1,3):\tXYZ↵"), U("/d/one.BAK(2,1,2):\tab↵"),
                            U("/d/one.txt(2,1,3):\tXYZ↵")};
    const Case cases[] = {
        {"the end cut by a byte", [](QFile& f) { f.resize(f.size() - 1); }, {}},
        {"a length too large in the entry written first",
         [](QFile& f) {
             f.seek(24);
             f.write(QByteArray("\xFF\xFF\xFF\x7F", 4));
         },
         first},
        {"a line before the one of the hit before",
         [](QFile& f) {
             f.seek(0);
             f.write(QByteArray(8, '\0'));
         },
         first},
    };
    for (const Case& k : cases) {
        ScriptedResponder answers;
        DiskRun r;
        const QString name = QStringLiteral("/d/one.txt");
        r.host.AddBlocks(name, {U("ab\x7F"), U("ab\x7F"), U("ab")}, true);
        r.BackwardReplace(3);
        QString seen;
        TDslTempFile::BeforeReadBack() = [&](const QString& path) {
            seen = path;
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            k.damage(f);
        };
        EXPECT_EQ(r.s.DiskSearch(6), 3) << k.what;
        TDslTempFile::BeforeReadBack() = nullptr;
        EXPECT_EQ(r.host.docs[name].doc->Doc(), U("XYZ\x7FXYZ\x7FXYZ") + QChar(0xFFFF)) << k.what;
        EXPECT_EQ(r.Hits(), k.hits) << k.what;
        ASSERT_EQ(answers.Shown.size(), 1u) << k.what;
        EXPECT_TRUE(answers.LastText().contains(QStringLiteral("TempForDSL.wrk"))) << k.what;
        EXPECT_FALSE(QFile::exists(seen)) << k.what;
    }
}

TEST(SearchProgress, ButtonsCaptionsAndFocusFollowTheObjectType) {
    struct Case {
        uint8_t type;
        bool skipDir, skipFile;
        const char* caption;
    };
    const Case cases[] = {
        {0, false, false, "内部ファイル検索 - アクティブファイル : "},
        {1, false, true, "内部ファイル検索 - 開いているファイル : "},
        {2, false, true, "内部ファイル検索 - ベルダファイラー : "},
        {6, false, true, "内部ファイル置換 - 開いているファイル : "},
        {13, true, true, "外部ファイル検索 - 指定フォルダ : "},
        {22, true, true, "外部ファイル置換 - 指定ファイル : "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.type));
        TSearch s;
        TSearchProgressForm p;
        p.Search = &s;
        s.SearchObjectType = k.type;
        EXPECT_EQ(s.GetSearchObjectStr(k.type), U(k.caption));
        p.show();
        QApplication::processEvents();
        EXPECT_EQ(p.SkipDirVisible(), k.skipDir);
        EXPECT_EQ(p.SkipFileVisible(), k.skipFile);
        EXPECT_TRUE(p.BreakBtn->isVisibleTo(&p));
        EXPECT_FALSE(p.CloseBtn->isVisibleTo(&p));
        p.activateWindow();
        QApplication::processEvents();
        QWidget* focus = p.focusWidget();
        EXPECT_EQ(focus, k.skipFile ? p.SkipSearchFileBtn : p.BreakBtn);
        // The keys of the buttons act only while their button shows.
        s.SkipSearchDir = s.SkipSearchFile = false;
        QTest::keyClick(&p, Qt::Key_PageDown);
        QTest::keyClick(&p, Qt::Key_Right);
        EXPECT_EQ(s.SkipSearchDir, k.skipDir);
        EXPECT_EQ(s.SkipSearchFile, k.skipFile);
        p.ClickCloseBtn();
    }
}

TEST(SearchProgress, TheHitCounterRefreshesAtMostEveryIntervalOfTheClock) {
    TSearch s;
    TSearchProgressForm p;
    SearchRunDatas().SearchProgressForm = &p;
    int64_t now = 1000;
    p.Clock = [&] { return now; };
    p.ASP_Time = 1000;
    s.SearchFileCount = 2;
    s.SearchedWordCount = 5;
    s.TotalSearchedWordCount = 1234;
    now = 1199;
    EXPECT_FALSE(s.ShowSearchCountLabel());
    EXPECT_EQ(p.SearchWordCountLabel->text(), QString());
    now = 1200;
    int64_t pending = 7;
    s.ShowSearchCount(pending);
    EXPECT_EQ(pending, 0);
    EXPECT_EQ(p.SearchWordCountLabel->text(), U("5  /  1,234"));
    now = 1300;
    EXPECT_FALSE(s.ShowSearchCountLabel()) << "the interval counts from the last refresh";
    now = 1400;
    s.SearchFileCount = 1;
    EXPECT_TRUE(s.ShowSearchCountLabel());
    EXPECT_EQ(p.SearchWordCountLabel->text(), U("1,234")) << "one target shows the run's total only";
    SearchRunDatas().SearchProgressForm = nullptr;
}

TEST(SearchProgress, TheProgressLabelShowsThePartReadRoundedUp) {
    TSearch s;
    TSearchProgressForm p;
    SearchRunDatas().SearchProgressForm = &p;
    const struct {
        int64_t Done, Total;
        const char* Shown;
    } cases[] = {{0, 0, "  0 %"},     {5, 0, "  0 %"},     {0, 300, "  0 %"},
                 {1, 300, "  1 %"},   {100, 300, " 34 %"}, {299, 300, "100 %"},
                 {300, 300, "100 %"}, {400, 300, "100 %"}, {INT64_MAX / 2, INT64_MAX, " 50 %"}};
    for (const auto& c : cases) {
        int64_t pending = 0;
        s.ShowSearchProgress(c.Done, c.Total, pending);
        EXPECT_EQ(p.SearchProgressLabel->text(), U(c.Shown)) << c.Done << " of " << c.Total;
    }
    SearchRunDatas().SearchProgressForm = nullptr;
}

// A document's run in a disk search shows the size of what it searches (the whole document, a stream
// selection or a box selection) and then, after each block, the part of it searched with the hits so
// far, ending at 100 %; alike when it only searches and when it replaces.
TEST(DiskSearch, TheProgressWindowShowsTheDocumentsSizeAndThePartSearched) {
    const struct {
        bool Replace;
        TSelectType Select;
        int64_t From, To;
        const char* Size;
        int64_t Hits;
    } cases[] = {
        {false, stNone, 0, 0, "31 個 - 8 行  ( 全部 )", 4},
        {true, stNone, 0, 0, "31 個 - 8 行  ( 全部 )", 4},
        {false, stSerial, 8, 24, "16 個 - 4 行  ( 選択 )", 2},
        {true, stSerial, 8, 24, "16 個 - 4 行  ( 選択 )", 2},
        {false, stBox, 0, 12, "12 個 - 3 行  ( 箱型選択 )", 2},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(testing::Message() << "replace " << cs.Replace << " select " << int(cs.Select));
        ScriptedResponder answers;
        DiskRun r;
        const QString name = QStringLiteral("/d/one.txt");
        // Four blocks of two lines, a hit at the start of each.
        r.host.AddBlocks(
            name, {U("ab x\x7Fyz\x7F"), U("ab x\x7Fyz\x7F"), U("ab x\x7Fyz\x7F"), U("ab x\x7Fyz")}, true);
        EditDoc& d = *r.host.docs[name].doc;
        if (cs.Select != stNone) SetSelectRange(d.ed.get(), cs.From, cs.To, 0, 0, cs.Select, true, false);
        QWidget* form = r.host.FindChildForm(name);
        SearchState().ActiveChildForm = [form] { return form; };
        if (cs.Replace) {
            r.s.ReplaceSearching = true;
            r.s.SearchType = TSearchType::stDiskReplace;
            r.s.OriginalReplaceWord = QStringLiteral("XYZ");
            r.s.SetSearchWordInfo(true);
            SearchRunDatas().ReplaceListShowType = 0;
        }
        // Every look at the window's clock notes what the window shows at that moment.
        QStringList sizes, percents;
        std::vector<int64_t> counts;
        int64_t now = 0;
        r.progress.Clock = [&] {
            const QString shown = r.progress.SearchProgressLabel->text();
            if (QRegularExpression(QStringLiteral("^[ \\d]{2}\\d %$")).match(shown).hasMatch()) {
                percents << shown;
                sizes << r.progress.SizeLabel->text() + r.progress.SearchSizeLabel->text();
                counts.push_back(r.s.TotalSearchedWordCount);
            }
            return now += 1000;
        };
        EXPECT_EQ(r.s.DiskSearch(cs.Replace ? 5 : 0), cs.Hits);
        SearchState().ActiveChildForm = nullptr;
        ASSERT_GE(percents.size(), 2) << percents.join(u'|').toStdString();
        EXPECT_EQ(percents.front(), U("  0 %"));
        EXPECT_EQ(percents.back(), U("100 %"));
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << percents.join(u'|').toStdString();
        EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
        EXPECT_EQ(counts.back(), cs.Hits);
        sizes.removeDuplicates();
        EXPECT_EQ(sizes, QStringList{U("文字数 - 行数 ：") + U(cs.Size)});
        EXPECT_EQ(r.s.TotalSearchedWordCount, cs.Hits) << "the hits are counted once";
        EXPECT_EQ(r.progress.SearchWordCountLabel->text(), U("%1 個").arg(cs.Hits));
        EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
    }
}

TEST(SearchProgress, BreakAndTheTitleBarCloseAskBeforeStopping) {
    ScriptedResponder answers;
    TSearch s;
    TSearchProgressForm p;
    p.Search = &s;
    s.SearchObjectType = 1;
    p.show();
    answers.Answer({mrNo});
    p.ClickBreakBtn();
    EXPECT_FALSE(s.StopSearching);
    EXPECT_TRUE(p.BreakBtn->isVisibleTo(&p));
    answers.Answer({mrNo});
    p.close();
    EXPECT_TRUE(p.isVisible()) << "the title-bar close asks first";
    ASSERT_EQ(answers.Shown.size(), 2u);
    EXPECT_EQ(answers.Shown[1].Text, U("ディスク検索を中止しますか?"));
    answers.Answer({mrYes});
    QTest::keyClick(&p, Qt::Key_Pause);
    EXPECT_TRUE(s.StopSearching);
    EXPECT_TRUE(p.DidStop);
    EXPECT_TRUE(p.CloseBtn->isVisibleTo(&p));
    EXPECT_FALSE(p.SkipFileVisible());
    p.close();
    EXPECT_FALSE(p.isVisible()) << "after a stop the close needs no question";
    EXPECT_EQ(answers.Shown.size(), 3u);
}

TEST(SearchProgress, PlusAndMinusChangeTheWidthKeptForTheNextWindow) {
    // The registry's instance number goes back afterwards, so that later captions carry none.
    const int32_t number = MirezaDatas().AppNumber;
    RegisOpen();
    {
        TSearch s;
        TSearchProgressForm p;
        p.Search = &s;
        s.SearchObjectType = 13;
        p.show();
        const int w = p.width();
        for (int i = 0; i < 3; ++i) QTest::keyClick(p.BreakBtn, '+');
        EXPECT_EQ(p.width(), w + 15);
        QTest::keyClick(&p, '-');
        EXPECT_EQ(p.width(), w + 10);
        p.DidStop = true;
        p.close();
        TSearchProgressForm next;
        EXPECT_EQ(next.width(), w + 10);
    }
    RegisClose();
    MirezaDatas().AppNumber = number;
}

TEST(SearchProgress, AStoredWidthTheScreenCannotShowIsNotTaken) {
    const int32_t number = MirezaDatas().AppNumber;
    RegisOpen();
    QRect area;
    GetScreenClientRect(area);
    const struct {
        const char* name;
        int32_t stored;
        int expect;
    } cases[] = {
        {"wider than the screen", area.width() + 500, 600},
        {"not positive", -1, 600},
        {"one the screen shows", 640, 640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(AppRegistry()->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("SearchProgress\\"), true));
        AppRegistry()->WriteInteger(QStringLiteral("ClientWidth"), c.stored);
        AppRegistry()->CloseKey();
        TSearchProgressForm p;
        EXPECT_EQ(p.width(), c.expect);
    }
    RegisClose();
    MirezaDatas().AppNumber = number;
}

TEST(DiskSearch, TheOpenDialogsFileListComparesNamesExactly) {
    TSearch s;
    EXPECT_EQ(s.GetSearchFileIndex(QStringLiteral("/a.txt")), -1) << "no list";
    ASSERT_TRUE(s.SearchFile_Begin(2));
    EXPECT_EQ(SearchRunDatas().DiskSearchFileType, 2);
    EXPECT_EQ(SearchRunDatas().DiskFindObjectType, 21);
    EXPECT_EQ(s.SearchType, TSearchType::stSearch_OpenDlg);
    s.SearchFile_Add(QStringLiteral("/d/A.txt"), ccUTF8);
    s.SearchFile_Add(QStringLiteral("/d/a.txt"), ccAuto);
    s.SearchFile_Add(QStringLiteral("/d/a.txt"), ccShift_JIS);
    EXPECT_EQ(s.GetSearchFileIndex(QStringLiteral("/d/a.txt")), 1);
    EXPECT_EQ(s.GetSearchFileIndex(QStringLiteral("/d/A.txt")), 0);
    EXPECT_EQ(s.GetSearchFileIndex(QStringLiteral("/d/b.txt")), -1);
    s.SearchFile_Clear();
    EXPECT_EQ(s.GetSearchFileIndex(QStringLiteral("/d/a.txt")), -1);
    s.SearchFile_End();
    EXPECT_EQ(SearchRunDatas().DiskSearchFileType, 0);
    SearchRunDatas().DiskFindObjectType = 0;
}
