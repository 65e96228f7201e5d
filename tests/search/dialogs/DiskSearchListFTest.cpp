// The result window docked in the main window: the list a run writes, its keys and mouse, stepping
// between file blocks, the tag jump into the hit's document, the menu's enabling, the dock's height
// and share, a user's file in the result-list folder surviving delete, hide and load, and the
// search-information items the list puts at the left of the main window's menu bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QClipboard>
#include <QDockWidget>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QSet>

#include "DocumentWindowFixture.h"
#include "SearchDialogFixture.h"
#include "../../shell/ModalTestUtil.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/store/Editors_Types.h"
#include "editor/store/Search_Datas.h"
#include "search/M_Searchs.h"
#include "search/SearchProgressF.h"
#include "search/dialogs/DiskSearchListF.h"
#include "search/dialogs/JumpF.h"
#include "search/dialogs/SearchDataF.h"
#include "search/dialogs/SearchF.h"
#include "search/dialogs/SearchFolderF.h"
#include "search/SearchProgressF.h"
#include "editor/store/Editors.h"
#include "editor/view/Editors_Jump.h"
#include "editor/view/Editors_Options.h"
#include "documents/FileViewerF.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Stds.h"
#include "platform/ProgramIdentity.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "settings/OptionF.h"
#include "shell/EditorMainF_DiskSearchList.h"
#include "shell/EditorMainF_SearchInfo.h"
#include "shell/Mireza_Menus.h"
#include "settings/Mireza_ToolBtns.h"
#include "settings/Mireza_Commands.h"
#include <QToolBar>
#include "workfolders/WorkFilerF.h"
#include "editor/view/Editors_Select.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/WorkDirTypes.h"
#include "platform/InstanceChannel.h"
#include "shell/SelectTextF.h"
#include "fileio/File_SaveF.h"
#include "fileio/File_SaveSelAddF.h"
#include "fileio/SaveDividedFileF.h"

#include <cstdio>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QByteArray Int64s(std::initializer_list<int64_t> values) {
    QByteArray b;
    for (int64_t v : values)
        for (int i = 0; i < 8; ++i) b.append(char(uint64_t(v) >> (8 * i) & 0xFF));
    return b;
}

// A main window whose search object writes its result list into a folder of the home; the documents
// the hits name are real files there.
struct ResultListFixture : DocumentWindowFixture {
    TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
    TDiskSearchLists* list = form ? form->List() : nullptr;
    QString dir = testsupport::PathInHome(QStringLiteral("fsl/1/"));
    double clock = 46000.25;

    ResultListFixture() {
        QDir().mkpath(dir);
        MirezaDatas().CurrentFSLDir = dir;
        main.FSearch->SearchFileWorkDir = dir;
        SearchRunDatas().ReplaceListShowType = 2;
        DSLCountLine() = true;
        main.FSearch->DSL_Clock = [this] { return clock; };
    }
    ~ResultListFixture() { main.FSearch->DSL_Clock = nullptr; }

    // A file of Lines lines "line k" in the home, with "abc" in line 3 of each.
    QString Doc(const QString& name, int lines = 6) {
        QByteArray text;
        for (int k = 1; k <= lines; ++k) text += (k == 3 ? "xx abc yy" : "line " + QByteArray::number(k)) + "\r\n";
        const QString path = testsupport::PathInHome(QStringLiteral("docs/") + name);
        testsupport::WriteFile(path, text);
        return path;
    }
    // One run listing, per file, hits at the given lines (from 0), column 3, word "abc".
    void Run(const std::vector<std::pair<QString, std::vector<int64_t>>>& files) {
        TSearch& s = *main.FSearch;
        clock += 0.001;
        s.SearchFileWorkDir = dir;
        s.OriginalSearchWord = QStringLiteral("abc");
        s.SearchType = TSearchType::stDiskSearch;
        s.TotalSearchedWordCount = 0;
        s.HaveFileCount = 0;
        s.PrepareDSL();
        s.StartDSL();
        // The run's settings, as the folder search records them beside the list.
        s.ResultSearchData.sdOriginalSearchWord = QStringLiteral("abc");
        WriteSearchData(s.ResultSearchData, dir + QStringLiteral("DSL_Search_Data.dat"));
        s.ResetSearchFileRecord();
        s.CreateSearchFileLists();
        for (const auto& [path, lines] : files) {
            s.DSF_SearchCount = 0;
            s.SearchedWordCount = 0;
            s.DSF_FileName = QFileInfo(path).fileName();
            s.DSF_DirName = QFileInfo(path).absolutePath() + u'/';
            s.DSF_DidSearchType = 1;
            s.SearchedFileName = path;
            for (int64_t line : lines) {
                s.SearchedLine = line;
                s.SearchedIndex = 3;
                s.SearchedLenA = 3;
                s.AddSearchListAA(QStringLiteral("abc"), QStringLiteral("xx "), QStringLiteral(" yy"), 100);
                ++s.SearchedWordCount;
                ++s.TotalSearchedWordCount;
            }
            ++s.HaveFileCount;
            s.AddSearchListA();
            s.DiskSearch_SaveSearchFileInfo(false);
        }
        s.CloseSearchFileLists();
        s.SearchFinishDSL();
        s.WriteSearchFileInfo();
        s.ShowDSL();
        QCoreApplication::processEvents();
    }
    TCustomEditor* Pane() { return list->ActiveEditor(); }
    // The caret's line, from 1.
    int64_t Line() { return list->FCommon->C_CurCharY + 1; }
    void GoTo(int64_t line) {
        Pane()->setFocus();
        JumpA(Pane(), 0, line);
    }
    // Where the caret is drawn, in the active pane's coordinates.
    QPoint CaretPoint() {
        QPoint p, q;
        list->GetCurrentPoint(list->FFocus, p);
        list->ParentToControl(list->FFocus, p, q);
        return q + QPoint(2, 2);
    }
};

} // namespace

TEST(ResultWindow, DockingZonesFollowTheFifthsOfTheClientArea) {
    const struct {
        QPoint P;
        TDockAlign Align;
        QRect Rect;
    } rows[] = {
        {{0, 0}, alLeft, QRect(QPoint(0, 0), QPoint(249, 399))},
        {{99, 399}, alLeft, QRect(QPoint(0, 0), QPoint(249, 399))},
        {{100, 0}, alTop, QRect(QPoint(0, 0), QPoint(499, 199))},
        {{100, 80}, alClient, QRect(QPoint(100, 80), QPoint(399, 319))},
        {{399, 319}, alClient, QRect(QPoint(100, 80), QPoint(399, 319))},
        {{400, 200}, alRight, QRect(QPoint(250, 0), QPoint(499, 399))},
        {{250, 320}, alBottom, QRect(QPoint(0, 200), QPoint(499, 399))},
        {{500, 10}, alNone, QRect()},
    };
    for (const auto& r : rows) {
        const TDockZone z = ComputeDockingRect(500, 400, r.P);
        EXPECT_EQ(z.Align, r.Align) << r.P.x() << "," << r.P.y();
        EXPECT_EQ(z.Rect, r.Rect) << r.P.x() << "," << r.P.y();
    }
}

TEST(ResultWindow, FileBlocksAndTheirLineFileChecked) {
    // Blocks starting at lines 4, 7 and 8.
    const std::vector<int64_t> v{4, 7, 8};
    const struct {
        int64_t Line, Start, Stop;
    } rows[] = {{4, 5, 6}, {6, 5, 6}, {7, 7, 7}, {8, 8, -1}, {20, 8, -1}};
    for (const auto& r : rows) {
        int64_t start = 0, stop = 0;
        CalcFileLine(v, start, stop, r.Line);
        EXPECT_EQ(start, r.Start) << r.Line;
        EXPECT_EQ(stop, r.Stop) << r.Line;
    }
    int64_t start = 0, stop = 0;
    CalcFileLine({}, start, stop, 5);
    EXPECT_EQ(start, -1);
    EXPECT_EQ(stop, -1);

    std::vector<int64_t> lines{99};
    EXPECT_TRUE(ReadSearchFileLines(Int64s({4, 7, 8}), lines));
    EXPECT_EQ(lines, v);
    // A short file, values out of order, a zero or a negative line: no blocks, so no jump.
    for (const QByteArray& bad : {Int64s({4, 7}).left(12), Int64s({4, 4}), Int64s({7, 4}), Int64s({0, 4}),
                                  Int64s({-3})}) {
        lines = {99};
        EXPECT_FALSE(ReadSearchFileLines(bad, lines));
        EXPECT_TRUE(lines.empty());
    }
}

TEST(ResultWindow, RightClickGroups) {
    using R = TDSLRightClick;
    const struct {
        TRightMouseDownType Area;
        bool Sel, Plain, Freeze;
        R::TKind Kind;
        int From, To;
    } rows[] = {
        {rmdCorner, false, true, false, R::rcPopup, 2, 3},   {rmdCorner, true, true, false, R::rcSearch, -1, -1},
        {rmdCorner, true, false, false, R::rcNothing, -1, -1}, {rmdHScale_Ruler, true, false, false, R::rcPopup, 3, 4},
        {rmdVScale, false, true, false, R::rcPopup, 1, 2},   {rmdVScale, true, true, false, R::rcJump, -1, -1},
        {rmdVScale, true, false, false, R::rcNothing, -1, -1}, {rmdEdit, false, true, false, R::rcPopup, 0, 1},
        {rmdEdit, true, true, false, R::rcPopup, -1, -1},    {rmdEdit, true, true, true, R::rcPopup, 4, 5},
        {rmdSelect, false, true, false, R::rcPopup, 4, 5},   {rmdEmpty, true, true, false, R::rcPopup, -1, -1},
    };
    for (const auto& r : rows) {
        const R a = DSLRightClickAction(r.Area, r.Sel, r.Plain, r.Freeze, false);
        EXPECT_EQ(a.Kind, r.Kind) << int(r.Area) << r.Sel << r.Plain;
        EXPECT_EQ(a.GroupFrom, r.From) << int(r.Area) << r.Sel << r.Plain;
        EXPECT_EQ(a.GroupTo, r.To) << int(r.Area) << r.Sel << r.Plain;
    }
}

TEST(ResultWindow, ARunShowsTheListDockedAtItsShareOfTheWindow) {
    ResultListFixture f;
    ASSERT_TRUE(f.list);
    ShellDatas().DSL_SizeRatio = 30;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {2, 3, 4}}});
    EXPECT_TRUE(DiskSearchDatas().BottomDockPanel->isVisible());
    EXPECT_TRUE(f.form->Showing);
    EXPECT_TRUE(DiskSearchDatas().DiskSearchListShowing);
    EXPECT_EQ(DiskSearchDatas().BottomDockPanel->height(), DockPanelHeight(MainClientHeight(&f.main), 30));
    EXPECT_EQ(f.form->SearchFileLineList, (std::vector<int64_t>{4}));
    EXPECT_EQ(f.form->UseFSLDir, f.dir);
    EXPECT_EQ(f.form->GetDSLCaption(), U("ディスク検索リスト<") + f.dir);
    // Its folder is recorded as shown by this instance.
    EXPECT_EQ(RegisRead_FSLDirShowing(f.dir), OwnAppHandle());
    // Focusing the list puts its menu on the main window with the running program's name in the caption.
    f.form->FormActivate();
    EXPECT_TRUE(DSLMenuShown(&f.main));
    EXPECT_EQ(f.main.FCurrentFocus, 2);
    EXPECT_TRUE(f.main.windowTitle().endsWith(U(" - [ディスク検索リスト<") + f.dir + u']'));
    EXPECT_TRUE(f.main.windowTitle().contains(ProgramIdentity().InternalName));
    f.form->FormDeactivate();
    EXPECT_FALSE(DSLMenuShown(&f.main));

    // Dragging the dock's edge stores the share rounded up.
    f.main.resizeDocks({DiskSearchDatas().BottomDockPanel}, {MainClientHeight(&f.main) / 4 + 1}, Qt::Vertical);
    QCoreApplication::processEvents();
    BottomHSplitterMoved(&f.main);
    EXPECT_EQ(ShellDatas().DSL_SizeRatio,
              DSL_SizeRatioFrom(DiskSearchDatas().BottomDockPanel->height(), MainClientHeight(&f.main)));

    // The close box hides the list and keeps the window.
    DiskSearchDatas().BottomDockPanel->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(DiskSearchDatas().BottomDockPanel->isVisible());
    EXPECT_FALSE(DiskSearchDatas().DiskSearchListShowing);
    EXPECT_EQ(DiskSearchDatas().DiskSearchListForm, f.form);
    EXPECT_EQ(RegisRead_FSLDirShowing(f.dir), 0u);
}

TEST(ResultWindow, NextAndPriorFileStepBetweenBlocks) {
    ResultListFixture f;
    // Three head lines, then blocks at lines 4-6, 7 and 8-9.
    f.Run({{f.Doc(QStringLiteral("a.txt")), {0, 1, 2}},
           {f.Doc(QStringLiteral("b.txt")), {3}},
           {f.Doc(QStringLiteral("c.txt")), {4, 5}}});
    ASSERT_EQ(f.form->SearchFileLineList, (std::vector<int64_t>{4, 7, 8}));
    const int64_t last = f.list->FCommon->C_LastReturnCharY;
    const struct {
        int64_t From, Next, Prior;
    } rows[] = {
        {2, 4, 2},    // a head line: next goes to the first block, previous does nothing
        {4, 7, 4},    // the first block
        {5, 7, 4},
        {7, 7, 6},    // a block of one line
        {8, last, 7}, // the last block
        {9, last, 7},
    };
    for (const auto& r : rows) {
        f.GoTo(r.From);
        DSL_NextSearchedFileLineItemClick(&f.main);
        EXPECT_EQ(f.Line(), r.Next) << "next from " << r.From;
        f.GoTo(r.From);
        DSL_PriorSearchedFileLineItemClick(&f.main);
        EXPECT_EQ(f.Line(), r.Prior) << "prior from " << r.From;
    }
    // While the list is busy the commands do nothing; the folder lock is released after each.
    f.GoTo(4);
    f.form->DSL_Working = true;
    DSL_NextSearchedFileLineItemClick(&f.main);
    f.form->DSL_Working = false;
    EXPECT_EQ(f.Line(), 4);
    EXPECT_EQ(RegisRead_FSLDirUsing(f.dir), 0u);

    // A damaged block file gives no block steps at all.
    testsupport::WriteFile(f.dir + QStringLiteral("SearchFileLine.dat"), Int64s({7, 4}));
    f.form->SetSearchFileLineList();
    EXPECT_TRUE(f.form->SearchFileLineList.empty());
    f.GoTo(5);
    DSL_NextSearchedFileLineItemClick(&f.main);
    DSL_PriorSearchedFileLineItemClick(&f.main);
    EXPECT_EQ(f.Line(), 5);
}

TEST(ResultWindow, KeysAndMouseOnTheList) {
    ResultListFixture f;
    const QString a = f.Doc(QStringLiteral("a.txt"));
    const QString b = f.Doc(QStringLiteral("b.txt"));
    f.Run({{a, {2}}, {b, {2}}});
    const auto docs = [&] { return f.main.ChildForms().size(); };

    // Enter on a head line is consumed and starts nothing.
    f.GoTo(2);
    QTest::keyClick(f.Pane(), Qt::Key_Return);
    EXPECT_EQ(docs(), 0);
    EXPECT_EQ(f.Line(), 2);
    // Enter with Shift alone reaches the pane, which moves down as a read-only list does.
    QTest::keyClick(f.Pane(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(docs(), 0);

    // Alt+Down moves to the hit line, shows its document at the hit and keeps the focus in the list.
    f.GoTo(3);
    QTest::keyClick(f.Pane(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_EQ(docs(), 1);
    EXPECT_EQ(f.Line(), 4);
    TChildEditorForm* doc = f.main.ActiveChildForm();
    ASSERT_TRUE(doc && doc->Common());
    EXPECT_EQ(doc->Common()->C_CurrentFileName, a);
    EXPECT_EQ(doc->Common()->C_CurCharY, 2);
    EXPECT_EQ(f.main.FCurrentFocus, 2);
    EXPECT_FALSE(f.form->VerticalCursorMoving);

    // Ctrl+Shift+click does not jump; Ctrl+click on the hit line of b does.
    f.GoTo(5);
    const QPoint at = f.CaretPoint();
    QTest::mouseClick(f.Pane(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, at);
    EXPECT_EQ(docs(), 1);
    f.GoTo(5);
    QTest::mouseClick(f.Pane(), Qt::LeftButton, Qt::ControlModifier, f.CaretPoint());
    QCoreApplication::processEvents();
    ASSERT_EQ(docs(), 2);
    EXPECT_EQ(f.main.ActiveChildForm()->Common()->C_CurrentFileName, b);
    EXPECT_EQ(f.main.ActiveChildForm()->Common()->C_CurCharY, 2);
    // The list remembers the jumped line for the saved-search-line command.
    EXPECT_GE(f.list->FCommon->C_SearchCharIndex, 0);
}

TEST(ResultWindow, TagJumpCarriesTheRunsSettingsOncePerRun) {
    ResultListFixture f;
    const QString a = f.Doc(QStringLiteral("a.txt"));
    f.Run({{a, {2}}, {f.Doc(QStringLiteral("gone.txt")), {1}}});
    f.GoTo(4);
    f.form->TagJump_Do();
    TChildEditorForm* doc = f.main.ActiveChildForm();
    ASSERT_TRUE(doc && doc->Common());
    EXPECT_EQ(doc->Common()->C_CurrentFileName, a);
    const QString firstRun = f.list->FCommon->C_SearchData_FSL_TagJumpId;
    EXPECT_FALSE(firstRun.isEmpty());
    EXPECT_EQ(doc->Common()->C_SearchData_FSL_TagJumpId, firstRun);
    EXPECT_EQ(doc->Common()->C_SearchData.sdOriginalSearchWord, QStringLiteral("abc"));

    // A second jump from the same run leaves the document's own setting alone.
    doc->Common()->C_SearchData.sdOriginalSearchWord = QStringLiteral("mine");
    f.GoTo(4);
    f.form->TagJump_Do();
    EXPECT_EQ(doc->Common()->C_SearchData.sdOriginalSearchWord, QStringLiteral("mine"));

    // One from another run applies that run's settings again.
    f.Run({{a, {2}}});
    EXPECT_NE(f.list->FCommon->C_SearchData_FSL_TagJumpId, firstRun);
    f.GoTo(4);
    f.form->TagJump_Do();
    EXPECT_EQ(doc->Common()->C_SearchData.sdOriginalSearchWord, QStringLiteral("abc"));

    // A hit whose file is neither on disk nor a work file warns and opens nothing.
    f.Run({{a, {2}}, {testsupport::PathInHome(QStringLiteral("docs/none.txt")), {1}}});
    const auto before = f.main.ChildForms().size();
    f.GoTo(5);
    f.form->TagJump_Do();
    EXPECT_EQ(f.main.ChildForms().size(), before);
    EXPECT_EQ(f.responder.LastText(), U("この行にファイル名はありませんので、\r\nタグジャンプはできません。"));
}

TEST(ResultWindow, FindWithNoDocumentSearchesTheShowingList) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {2}}, {f.Doc(QStringLiteral("b.txt")), {4}}});
    ASSERT_EQ(f.main.ChildForms().size(), 0);
    f.GoTo(1);
    f.main.FindItemClick();
    QCoreApplication::processEvents();
    TSearchForm* dlg = ExistsSearchForm(QStringLiteral("SearchForm"));
    ASSERT_TRUE(dlg && dlg->isVisible());
    EXPECT_EQ(dlg->DialogParent, f.form->DiskSearchList);
    EXPECT_EQ(dlg->SearchFormShowType, sfsSearch_DSL);
    TypeInto(dlg->SearchComboBox, QStringLiteral("yy"));
    QTest::keyClick(dlg->SearchComboBox->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // The first hit line of the list (line 4, "xx abc yy") is found.
    for (const auto& m : f.responder.Shown) EXPECT_FALSE(m.Text.startsWith(U("ファイルがありません"))) << m.Text.toStdString();
    EXPECT_TRUE(f.main.FSearch->Searched);
    EXPECT_EQ(f.main.FSearch->SearchedWord, QStringLiteral("yy"));
    EXPECT_EQ(f.Line(), 4);

    // With the list hidden there is nothing to search in.
    HideDiskSearchList(&f.main, false, false);
    QCoreApplication::processEvents();
    if (!dlg->isVisible()) {
        f.main.FindItemClick();
        QCoreApplication::processEvents();
        dlg = ExistsSearchForm(QStringLiteral("SearchForm"));
        ASSERT_TRUE(dlg);
        if (!dlg->isVisible()) dlg->show();
    }
    TypeInto(dlg->SearchComboBox, QStringLiteral("yy"));
    QTest::keyClick(dlg->SearchComboBox->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(f.responder.LastText(), U("ファイルがありません。ファイルを開いてください。"));
}

TEST(ResultWindow, RunSettingsReadBackAsTheRunSearched) {
    ResultListFixture f;
    const QString wordFile = testsupport::PathInHome(QStringLiteral("words.txt"));
    testsupport::WriteFile(wordFile, QByteArray("ab\r\ncd"));
    const struct {
        bool IsFile;
        QString Word;
        bool CtrlCode;
        int DeleteCodes;
        QString Expected;
    } rows[] = {
        {false, QStringLiteral("a\\tb"), true, 0, QStringLiteral("a\tb")},
        {false, QStringLiteral("a\\tb"), false, 0, QStringLiteral("a\\tb")},
        {true, wordFile, false, 1, QStringLiteral("abcd")},
        {true, wordFile, false, 0, QStringLiteral("ab") + QChar(0x7F) + QStringLiteral("cd")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Word.toStdString() + " " + std::to_string(r.DeleteCodes));
        {
            TM_MemIniFile ini(f.dir + QStringLiteral("SearchFileInfo.sfl"));
            const QString sec = QStringLiteral("DataInfo");
            ini.WriteBool(sec, QStringLiteral("IsSearchWordFile"), r.IsFile);
            ini.WriteString(sec, QStringLiteral("OriginalSearchWord"), r.Word);
            ini.WriteString(sec, QStringLiteral("SearchWord"), QStringLiteral("x"));
            ini.WriteInteger(sec, QStringLiteral("FirstChar"), 'a');
            ini.WriteBool(sec, QStringLiteral("Replace_SearchCtrlCode"), r.CtrlCode);
            ini.WriteInteger(sec, QStringLiteral("SearchSW_DeleteCodeSet"), r.DeleteCodes);
            ini.UpdateFile();
        }
        f.main.FSearch->SearchFileWorkDir = f.dir;
        ASSERT_TRUE(ReadSearchInfos(&f.main));
        EXPECT_EQ(f.main.FSearch->UseOriginalSearchWord, r.Expected);
    }
}

TEST(ResultWindow, ClosingTheDialogsClosesTheListsOwnSearchInformationWindow) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {2}}});
    TSearchDialogsDatas& sd = SearchDialogsDatas();
    if (!sd.SearchDataForm) sd.SearchDataForm = new TSearchDataForm();
    TSearchDataForm* info = sd.SearchDataForm;
    for (const TSearchWindowType kind : {swDiskSearchList, swChildWindow}) {
        SCOPED_TRACE(int(kind));
        info->SD_SearchWindowType = kind;
        info->show();
        // An ordinary close hides the list instead and leaves the information window alone.
        DiskSearchDatas().ClosingAllDialogs = false;
        EXPECT_FALSE(f.form->FormCloseQuery());
        EXPECT_TRUE(info->isVisible());
        // While the dialogs close, the list may close and takes its own information window with it.
        DiskSearchDatas().ClosingAllDialogs = true;
        EXPECT_TRUE(f.form->FormCloseQuery());
        EXPECT_EQ(info->isVisible(), kind != swDiskSearchList);
        DiskSearchDatas().ClosingAllDialogs = false;
        info->hide();
    }
}

TEST(ResultWindow, ActivatingThePaneEmptiesAnOverlongWordAndMarksIt) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {2}}});
    TSearchDatas& d = f.list->FCommon->C_SearchData;
    d.sdOriginalSearchWord = QStringLiteral("abc");
    d.sdUseOriginalSearchWord = QString(10000001, u'a');
    d.sdSearchWordTooLarge = false;
    DiskSearchDatas().SearchWordItemRedrawn = false;
    f.form->DiskSearchListEsActivate();
    EXPECT_TRUE(d.sdUseOriginalSearchWord.isEmpty());
    EXPECT_TRUE(d.sdSearchWordTooLarge);
    EXPECT_TRUE(DiskSearchDatas().SearchWordItemRedrawn);
    EXPECT_EQ(f.main.FCurrentFocus, 2);
}

TEST(ResultWindow, MenuItemsFollowSelectionAndClipboard) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {2, 3}}});
    const auto on = [&](const char* name) {
        QAction* a = DSLItem(&f.main, name);
        EXPECT_TRUE(a) << name;
        return a && a->isEnabled();
    };
    QApplication::clipboard()->clear();
    f.GoTo(4);
    f.form->SetMenuItem_Enabled_DSL();
    const char* bySelection[] = {"DSL_CopyItem", "DSL_SaveAsFileSelItem", "DSL_FreezeSelectionItem",
                                 "DSL_CopyPopItem", "DSL_SaveAsFileSelPopItem"};
    for (const char* name : bySelection) EXPECT_FALSE(on(name)) << name;
    EXPECT_TRUE(on("DSL_SelectAllItem"));
    EXPECT_TRUE(on("DSL_FindNextPopItem"));
    EXPECT_FALSE(on("DSL_EraseClipboardTextItem"));
    EXPECT_TRUE(on("DSL_HideDiskSearchListItem"));
    EXPECT_FALSE(on("DSL_MoveTW_DSL_Item"));

    // Selecting everything (Ctrl+A on the list) enables the selection items and disables select-all.
    f.main.SelectAllItemClick();
    QApplication::clipboard()->setText(QStringLiteral("x"));
    f.form->SetMenuItem_Enabled_DSL();
    for (const char* name : bySelection) EXPECT_TRUE(on(name)) << name;
    EXPECT_FALSE(on("DSL_SelectAllItem"));
    EXPECT_FALSE(on("DSL_SelectAllPopItem"));
    EXPECT_TRUE(on("DSL_CopyMoreItem"));
    EXPECT_TRUE(on("DSL_EraseClipboardTextItem"));
    // The shared work file decides the append copy.
    EXPECT_FALSE(on("DSL_CopyCommonWorkFileSelMoreItem"));
}

TEST(ResultWindow, KeyBindingItemsMoveAndExtendTheListsCaret) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1, 2, 3}}});
    f.GoTo(4);
    DSLItem(&f.main, "DSL_MoveDownItem")->trigger();
    EXPECT_EQ(f.Line(), 5);
    EXPECT_EQ(f.list->FCommon->C_SelectType, stNone);
    DSLItem(&f.main, "DSL_SelectItem")->trigger();
    EXPECT_TRUE(DSLItem(&f.main, "DSL_SelectItem")->isChecked());
    DSLItem(&f.main, "DSL_MoveDownItem")->trigger();
    EXPECT_EQ(f.Line(), 6);
    EXPECT_NE(f.list->FCommon->C_SelectType, stNone);
    DSLItem(&f.main, "DSL_MoveFileTopItem")->trigger();
    EXPECT_EQ(f.Line(), 1);
}

TEST(ResultWindow, DeleteHideAndLoadKeepAUsersFileInTheFolder) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {2}}});
    const QString mine = f.dir + QStringLiteral("mine.txt");
    testsupport::WriteFile(mine, "keep me");
    ASSERT_TRUE(QFileInfo::exists(f.dir + QStringLiteral("SearchFileLine.dat")));

    // Delete asks with the folder's name; No keeps everything.
    f.responder.Answer({mrNo});
    DSL_DeleteDiskSearchListItemClick(&f.main);
    EXPECT_EQ(f.responder.LastText(), f.dir + U("\r\nディスク検索リストのデータを削除してもよいですか？"));
    EXPECT_TRUE(QFileInfo::exists(f.dir + QStringLiteral("SearchFileLine.dat")));
    f.responder.Answer({mrYes});
    DSL_DeleteDiskSearchListItemClick(&f.main);
    EXPECT_FALSE(QFileInfo::exists(f.dir + QStringLiteral("SearchFileLine.dat")));
    EXPECT_EQ(testsupport::ReadFile(mine), QByteArray("keep me"));
    EXPECT_LE(f.list->FCommon->C_LastCharIndex, 1);

    // Hiding with delete.
    f.Run({{f.Doc(QStringLiteral("a.txt")), {2}}});
    HideDiskSearchList(&f.main, true, true);
    EXPECT_FALSE(f.form->Showing);
    EXPECT_FALSE(QFileInfo::exists(f.dir + QStringLiteral("SearchFileInfo.sfl")));
    EXPECT_EQ(testsupport::ReadFile(mine), QByteArray("keep me"));

    // Loading a saved list text.
    const QString saved = testsupport::PathInHome(QStringLiteral("saved.txt"));
    testsupport::WriteFile(saved, QByteArray("head\r\n") + f.dir.toUtf8() + "x.txt(1,1,1):\tx\r\n");
    f.Run({{f.Doc(QStringLiteral("a.txt")), {2}}});
    LoadDiskSearchList(&f.main, saved, ccShift_JIS, -1, 3);
    EXPECT_EQ(f.list->FCommon->C_LastReturnCharY, 2);
    EXPECT_FALSE(QFileInfo::exists(f.dir + QStringLiteral("SearchFileLine.dat")));
    EXPECT_EQ(testsupport::ReadFile(mine), QByteArray("keep me"));
    // The list's state is saved into its folder, so that showing it again restores it.
    EXPECT_TRUE(DSL_FileExists(f.dir));
}

TEST(ResultWindow, ADividedListKeepsItsSplitProportionsOnResize) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {2}}});
    f.form->resize(800, 400);
    // Undivided, nothing is scaled.
    f.form->SaveWidth = 400;
    f.form->SaveHeight = 200;
    f.form->SaveSplitPosX = f.form->SaveSplitPosY = 100;
    const int32_t before = f.list->FSplitPosY;
    f.form->RestoreSizeInfo();
    EXPECT_EQ(f.list->FSplitPosY, before);
    // Divided: each position is scaled by width or height and truncated.
    f.list->SetWindowDivideState(wdCross);
    f.form->SaveWidth = 300;
    f.form->SaveHeight = 300;
    f.form->SaveSplitPosX = 100;
    f.form->SaveSplitPosXB = 101;
    f.form->SaveSplitPosY = 100;
    f.form->SaveSplitPosYB = 200;
    f.form->RestoreSizeInfo();
    EXPECT_EQ(f.list->FSplitPosX, 100 * f.form->width() / 300);
    EXPECT_EQ(f.list->FSplitPosXB, 101 * f.form->width() / 300);
    EXPECT_EQ(f.list->FSplitPosY, 100 * f.form->height() / 300);
    EXPECT_EQ(f.list->FSplitPosYB, 200 * f.form->height() / 300);
}

TEST(ResultWindow, TagJumpToAFileOnDiskWithWorkFilesFollowsTheOption) {
    ResultListFixture f;
    const QString a = f.Doc(QStringLiteral("a.txt"));
    f.Run({{a, {2}}});
    TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    ASSERT_TRUE(panel);
    const QString question = QStringLiteral("同名のベルダファイルが存在しますが、");
    const struct {
        uint8_t Option;
        int Answer;    // the question's answer (0: no question expected)
        bool Opens;
    } rows[] = {{3, 0, false}, {1, mrNo, false}, {2, 0, false}, {0, 0, true}, {1, mrYes, true}};
    for (const auto& r : rows) {
        for (TChildEditorForm* w : f.main.ChildForms()) w->Closed = true;
        f.main.MDIClient->closeAllSubWindows();
        QCoreApplication::processEvents();
        ASSERT_EQ(f.main.ChildForms().size(), 0);
        // The work-file panel lists work files of the same name.
        panel->WorkFileListView.resize(1);
        panel->SetCell(0, TWorkFilerForm::kFullNameColumn, a);
        CommonOptionForm()->FDSL_TagJumpFileType = r.Option;
        f.responder.Shown.clear();
        if (r.Answer) f.responder.Answer({r.Answer});
        f.GoTo(4);
        // Option 2 asks how to open the file in a dialog of its own; it is cancelled here.
        bool dialogShown = false;
        QString title;
        ModalScript script({{QStringLiteral("OpenSameSearchFileForm"), [&dialogShown, &title](QWidget* d) {
                                 dialogShown = true;
                                 title = d->windowTitle();
                                 QTimer::singleShot(0, d, [d] { static_cast<QDialog*>(d)->reject(); });
                             }}});
        f.form->TagJump_Do();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogShown, r.Option == 2) << int(r.Option);
        if (dialogShown) {
            EXPECT_EQ(title, GetCaption(QStringLiteral("検索ファイルを開く")));
        }
        EXPECT_EQ(f.main.ChildForms().size(), r.Opens ? 1 : 0) << int(r.Option);
        const bool asked = !f.responder.Shown.empty() && f.responder.Shown.front().Text.contains(question);
        EXPECT_EQ(asked, r.Answer != 0) << int(r.Option);
    }
    CommonOptionForm()->FDSL_TagJumpFileType = 2;
}

TEST(ResultWindow, TheOptionItemOpensTheListsOptionsAndAChangeIsStoredAndUsed) {
    ResultListFixture f;
    TCommonOptionForm* options = CommonOptionForm();
    ASSERT_NE(options, nullptr);
    const QString a = f.Doc(QStringLiteral("a.txt"));
    f.Run({{a, {2}}});
    ASSERT_FALSE(f.list->FCommon->C_ShowOption.Contains(soWordWrap));
    QAction* item = DiskSearchDatas().DSLPopupMenu->findChild<QAction*>(QStringLiteral("DSL_OptionPopItem"));
    ASSERT_NE(item, nullptr);

    // Cancel changes nothing.
    const int32_t before = options->FDSL_LineShowCharNum;
    ModalScript cancel({{QStringLiteral("CommonOptionForm"), [](QWidget* d) {
                             d->findChild<QSpinBox*>(QStringLiteral("DSL_LineShowCharNumEdit"))->setValue(50);
                             QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CancelBtn")), Qt::LeftButton);
                         }}});
    item->trigger();
    EXPECT_TRUE(cancel.Done());
    EXPECT_EQ(options->FDSL_LineShowCharNum, before);

    bool onListSheet = false;
    ModalScript ok({{QStringLiteral("CommonOptionForm"), [&onListSheet](QWidget* d) {
                         auto* sheets = d->findChild<QTabWidget*>(QStringLiteral("TabSheet_DSL"));
                         onListSheet = sheets && sheets->currentWidget()->objectName() == QStringLiteral("TabSheet_DSL1");
                         if (sheets) sheets->setCurrentIndex(2);
                         QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("DSL_WordWrapCheck")), Qt::LeftButton);
                         d->findChild<QSpinBox*>(QStringLiteral("DSL_WordWrapLengthEdit"))->setValue(20);
                         d->findChild<QSpinBox*>(QStringLiteral("DSL_StrMassLengthEdit"))->setValue(300);
                         d->findChild<QSpinBox*>(QStringLiteral("DSL_LineShowCharNumEdit"))->setValue(50);
                         QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
                     }}});
    item->trigger();
    EXPECT_TRUE(ok.Done());
    EXPECT_TRUE(onListSheet);
    EXPECT_FALSE(options->FDSL_Showing);
    EXPECT_TRUE(options->FDSL_WordWrap);
    EXPECT_EQ(options->FDSL_LineShowCharNum, 50);

    // The next list uses the values, and a holder of the next start reads them back.
    f.Run({{a, {2}}});
    EXPECT_TRUE(f.list->FCommon->C_ShowOption.Contains(soWordWrap));
    EXPECT_EQ(f.list->GetWordWrapLength(), 20);
    EXPECT_EQ(f.list->GetStrMassLength(), 300000);
    TCommonOptionForm next;
    next.RegisRead_Common();
    EXPECT_TRUE(next.FDSL_WordWrap);
    EXPECT_EQ(next.FDSL_WordWrapLength, 20);
    EXPECT_EQ(next.FDSL_StrMassLength, 300);
    EXPECT_EQ(next.FDSL_LineShowCharNum, 50);
    // A stored value out of its range or of another type leaves the holder's value.
    ASSERT_TRUE(AppRegistry()->OpenKey(MirezaRegis().CommonOptionPath + QStringLiteral("Common\\"), false));
    AppRegistry()->WriteInteger(QStringLiteral("DSL_LineShowCharNum"), 3);
    AppRegistry()->WriteString(QStringLiteral("DSL_StrMassLength"), QStringLiteral("300"));
    AppRegistry()->CloseKey();
    TCommonOptionForm damaged;
    damaged.RegisRead_Common();
    EXPECT_EQ(damaged.FDSL_LineShowCharNum, TCommonOptionForm().FDSL_LineShowCharNum);
    EXPECT_EQ(damaged.FDSL_StrMassLength, TCommonOptionForm().FDSL_StrMassLength);
    EXPECT_EQ(damaged.FDSL_WordWrapLength, 20);
    *options = TCommonOptionForm();
}

TEST(ResultWindow, RulerRightClickWithASelectionOpensTheJumpDialog) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {2}}});
    TCustomEditor* pane = f.Pane();
    pane->SetShowVScale(true);
    pane->SetVScaleWidth();
    pane->CalcMarginX();
    QCoreApplication::processEvents();
    f.GoTo(3);
    const QPoint ruler(2, f.CaretPoint().y());
    f.main.SelectAllItemClick();
    ASSERT_NE(f.list->FCommon->C_SelectType, stNone);
    // With Ctrl held nothing opens.
    QTest::mouseClick(pane, Qt::RightButton, Qt::ControlModifier, ruler);
    EXPECT_EQ(SearchFormDatas().JumpForm, nullptr);
    // A plain right click opens the jump dialog for the list.
    JumpDatas().TempJumpShowType = jsChild;
    QTest::mouseClick(pane, Qt::RightButton, {}, ruler);
    QCoreApplication::processEvents();
    TJumpForm* jump = SearchFormDatas().JumpForm;
    ASSERT_NE(jump, nullptr);
    EXPECT_TRUE(jump->isVisible());
    EXPECT_EQ(JumpDatas().TempJumpShowType, jsDSL);
    delete jump;
}

namespace {

// A folder search (a replace with Replacement) for Word over Tree, set up in the folder dialog and
// started with Enter in the search dialog, as a user runs it; Prepare sets the dialog's boxes first.
void RunFolderSearch(ResultListFixture& f, const QString& Tree, const QString& Word,
                     const QString* Replacement = nullptr, const std::function<void(TSearchForm*)>& Prepare = {}) {
    SearchFormDatas().NextSearchFormShowType = sfsFolderSearch_Main;
    SearchFormDatas().SearchMenuKind = smExternalFolder;
    SearchFormDatas().SearchReplacing = false;
    f.main.SearchSingleFolder();
    QCoreApplication::processEvents();
    TSearchFolderForm* folder = SearchFolderFDatas().SearchFolderForm;
    ASSERT_NE(folder, nullptr);
    if (folder->ReplaceCheck->isChecked() != (Replacement != nullptr))
        QTest::mouseClick(folder->ReplaceCheck, Qt::LeftButton, {}, QPoint(6, folder->ReplaceCheck->height() / 2));
    QLineEdit* e = folder->SearchFolderComboBox->lineEdit();
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, Tree);
    QTest::mouseClick(folder->OkBtn, Qt::LeftButton);
    QCoreApplication::processEvents();
    TSearchForm* sf = SearchFormDatas().SearchForm;
    ASSERT_TRUE(sf && sf->isVisible()) << f.responder.LastText().toStdString();
    TypeInto(sf->SearchComboBox, Word);
    if (Replacement) TypeInto(sf->ReplaceComboBox, *Replacement);
    sf->FSLDirComboBox->setEditText(f.dir);
    if (Prepare) Prepare(sf);
    QTest::keyClick(sf->SearchComboBox->lineEdit(), Qt::Key_Return);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    // The progress window stays with its close button after the run; the user closes it.
    if (TSearchProgressForm* p = SearchRunDatas().SearchProgressForm; p && p->Form() && p->Form()->isVisible())
        QTest::mouseClick(p->CloseBtn, Qt::LeftButton);
    if (sf->isVisible()) sf->close();
    if (folder->isVisible()) folder->close();
    QCoreApplication::processEvents();
}

// A click in the list, as the user makes it active after a run: the main window carries its menu.
void ClickIntoList(ResultListFixture& f) {
    f.main.activateWindow();
    f.main.setFocus();
    QCoreApplication::processEvents();
    QTest::mouseClick(f.Pane(), Qt::LeftButton, {}, QPoint(40, 5));
    QCoreApplication::processEvents();
}

// Opens the menu of the bar's item Top with a click and clicks its item Name; false when either is
// not there.
bool ClickBarMenuItem(QMenuBar* Bar, QAction* Top, const char* Name) {
    if (!Top || !Top->menu() || !Bar->actions().contains(Top)) return false;
    QTest::mouseClick(Bar, Qt::LeftButton, {}, Bar->actionGeometry(Top).center());
    QMenu* menu = Top->menu();
    if (!QTest::qWaitForWindowExposed(menu)) return false;
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == QString::fromUtf8(Name)) item = a;
    if (!item) {
        menu->close();
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QCoreApplication::processEvents();
    return true;
}

// The pixels of the bar's item Item, as the program painted them.
QImage BarItemPicture(QMenuBar* Bar, QAction* Item) {
    QCoreApplication::processEvents();
    return Bar->grab(Bar->actionGeometry(Item)).toImage();
}

} // namespace

TEST(ResultWindowSearchInformation, AFolderSearchShowsItsDirectionAndWordInTheListsMenuBar) {
    ResultListFixture f;
    const QString tree = testsupport::PathInHome(QStringLiteral("tree"));
    testsupport::WriteFile(tree + QStringLiteral("/a.txt"), "one abc\r\ntwo\r\nabc three\r\n");
    testsupport::WriteFile(tree + QStringLiteral("/b.txt"), "Abc\r\n");
    RunFolderSearch(f, tree, QStringLiteral("abc"), nullptr, [](TSearchForm* sf) {
        if (!sf->CharacterCheck->isChecked()) sf->CharacterCheck->click();
    });
    ASSERT_TRUE(f.form->Showing);
    ASSERT_GT(f.list->FCommon->C_LastReturnCharY, 3);
    // A click in the list makes it active: the main window carries the list's menu.
    ClickIntoList(f);
    ASSERT_TRUE(DSLMenuShown(&f.main));
    QMenuBar* bar = f.main.menuBar();
    QAction* dir = DSLItem(&f.main, "DSL_FindDirShowItem");
    QAction* word = DSLItem(&f.main, "DSL_SearchWordItem");
    QAction* replace = DSLItem(&f.main, "DSL_ReplaceWordItem");
    ASSERT_TRUE(dir && word && replace);
    // The three lead the bar; a search shows its direction and its word after its option letters.
    EXPECT_EQ(bar->actions().indexOf(dir), 0);
    EXPECT_TRUE(dir->isVisible());
    EXPECT_TRUE(word->isVisible());
    EXPECT_FALSE(replace->isVisible());
    EXPECT_EQ(dir->text(), QStringLiteral("↓下方検索"));
    EXPECT_EQ(word->text(), QStringLiteral(" C abc"));
    ASSERT_NE(bar->findChild<QWidget*>(QStringLiteral("SearchInfoPainter")), nullptr);
    // Painted by the program: the direction in its back colour, the letters and the word in theirs.
    const TSearch& s = *f.main.FSearch;
    const QImage d = BarItemPicture(bar, dir);
    EXPECT_EQ(d.pixelColor(d.width() - 2, d.height() - 2), ColorOf(nullptr, s.SearchDownBackColor));
    const QImage w = BarItemPicture(bar, word);
    EXPECT_EQ(w.pixelColor(1, w.height() - 2), ColorOf(nullptr, s.SearchOptionStrBackColor));
    EXPECT_EQ(w.pixelColor(w.width() - 2, w.height() - 2), ColorOf(nullptr, s.SearchReplaceStrBackColor));
    // The direction turned from the list's menu shows at once.
    QAction* turn = DSLItem(&f.main, "DSL_ChangeFindDirItem");
    ASSERT_TRUE(turn);
    turn->trigger();
    EXPECT_EQ(dir->text(), s.SearchUpStr);
    const QImage up = BarItemPicture(bar, dir);
    EXPECT_EQ(up.pixelColor(up.width() - 2, up.height() - 2), ColorOf(nullptr, s.SearchUpBackColor));
    // "検索情報表示(&V)" in the direction item's menu hides the items; the search menu's shows them again.
    ASSERT_TRUE(ClickBarMenuItem(bar, dir, "DSL_FindDirShow_DoShowSearchMenuItem"));
    EXPECT_FALSE(dir->isVisible());
    EXPECT_FALSE(word->isVisible());
    EXPECT_FALSE(f.list->FCommon->C_DoShowSearchDirMenuItem);
    EXPECT_EQ(DSLItem(&f.main, "DSL_DoShowSearchMenuItem")->text(), QStringLiteral("OFF：検索情報表示(&V)"));
    ASSERT_TRUE(ClickBarMenuItem(bar, DSLItem(&f.main, "DSL_SearchItem"), "DSL_DoShowSearchMenuItem"));
    EXPECT_TRUE(dir->isVisible());
    EXPECT_TRUE(word->isVisible());
    EXPECT_EQ(DSLItem(&f.main, "DSL_DoShowSearchMenuItem")->text(), QStringLiteral("ON：検索情報表示(&V)"));

    // A folder replace run shows its own word; the list never shows a replacement.
    const QString x = QStringLiteral("X");
    RunFolderSearch(f, tree, QStringLiteral("two"), &x);
    ClickIntoList(f);
    EXPECT_EQ(f.list->FCommon->C_SearchData.sdSearchType, int32_t(TSearchType::stFolderReplace));
    // The run really searched the tree and replaced the word on disk.
    EXPECT_EQ(testsupport::ReadFile(tree + QStringLiteral("/a.txt")), QByteArray("one abc\r\nX\r\nabc three\r\n"));
    ASSERT_TRUE(DSLMenuShown(&f.main));
    EXPECT_TRUE(dir->isVisible());
    EXPECT_TRUE(word->isVisible());
    EXPECT_TRUE(word->text().endsWith(QStringLiteral(" two"))) << word->text().toStdString();
    EXPECT_FALSE(replace->isVisible());
}

// With highlighting asked for in the search dialog, the run's hits show in the hit colour in the list:
// at the end of the run, after Esc in the list and after a click into it; its highlight item is on.
TEST(ResultWindowSearchInformation, TheRunsHitsAreHighlightedInTheList) {
    ResultListFixture f;
    const QString tree = testsupport::PathInHome(QStringLiteral("tree"));
    testsupport::WriteFile(tree + QStringLiteral("/a.txt"), "one abc\r\ntwo abc\r\nabc three\r\n");
    RunFolderSearch(f, tree, QStringLiteral("abc"), nullptr, [](TSearchForm* sf) {
        if (!sf->CanDrawSearchedWordCheck->isChecked()) sf->CanDrawSearchedWordCheck->click();
    });
    ASSERT_TRUE(f.form->Showing);
    const TCommonData& c = *f.list->FCommon;
    const QColor hit = ColorOf(nullptr, c.C_DefinedBackColors[fcSearchText]);
    ASSERT_NE(hit, ColorOf(nullptr, c.C_DefinedBackColors[fcText]));
    const auto hitPixels = [&] {
        QCoreApplication::processEvents();
        const QImage image = f.Pane()->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == hit;
        return n;
    };
    // The dialogs gone, the main window is active again with the list focused, as the run left it.
    f.main.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Pane()->hasFocus());
    EXPECT_GT(hitPixels(), 0) << "at the end of the run";
    QTest::keyClick(f.Pane(), Qt::Key_Escape);
    EXPECT_GT(hitPixels(), 0) << "after Esc";
    ClickIntoList(f);
    EXPECT_GT(hitPixels(), 0) << "after a click";
    EXPECT_EQ(c.C_SearchWord1, QStringLiteral("abc"));
    QAction* accent = DSLItem(&f.main, "DSL_DoAccentSearchedWordItem");
    ASSERT_NE(accent, nullptr);
    EXPECT_TRUE(accent->isEnabled());
    EXPECT_EQ(accent->text(), QStringLiteral("ON：検索文字列を強調する(&S)"));
}

TEST(ResultWindowSearchInformation, TheItemMenusActOnTheList) {
    ResultListFixture f;
    const QString tree = testsupport::PathInHome(QStringLiteral("tree"));
    testsupport::WriteFile(tree + QStringLiteral("/a.txt"), "one abc\r\n");
    RunFolderSearch(f, tree, QStringLiteral("abc"));
    ClickIntoList(f);
    ASSERT_TRUE(DSLMenuShown(&f.main));
    QMenuBar* bar = f.main.menuBar();
    QAction* dir = DSLItem(&f.main, "DSL_FindDirShowItem");
    QAction* word = DSLItem(&f.main, "DSL_SearchWordItem");
    const TSearchDatas& listData = f.list->FCommon->C_SearchData;

    // The rack: nothing to apply yet; the list's setting racked from the search-word item's menu.
    SearchState().SearchData_Temp = TSearchDatas();
    ASSERT_TRUE(ClickBarMenuItem(bar, word, "DSL_SW_RackSearchInfoApplyItem"));
    EXPECT_EQ(f.responder.LastText(), U("適用すべき検索情報が保存されていません。"));
    ASSERT_TRUE(ClickBarMenuItem(bar, word, "DSL_SW_RackSearchInfoSaveItem"));
    EXPECT_EQ(SearchState().SearchData_Temp.sdOriginalSearchWord, QStringLiteral("abc"));
    EXPECT_EQ(SearchState().SearchData_Temp.sdSearchType, int32_t(TSearchType::stFolderSearch));

    // Another setting applied from the rack becomes the list's; the list never shows a replacement.
    TSearchDatas other = SearchState().SearchData_Temp;
    other.sdOriginalSearchWord = other.sdUseOriginalSearchWord = QStringLiteral("two");
    other.sdSearchType = int32_t(TSearchType::stReplace);
    other.sdOriginalReplaceWord = other.sdUseOriginalReplaceWord = QStringLiteral("2");
    SearchState().SearchData_Temp = other;
    f.responder.Answer({mrYes});
    ASSERT_TRUE(ClickBarMenuItem(bar, word, "DSL_SW_RackSearchInfoApplyItem"));
    EXPECT_EQ(listData.sdOriginalSearchWord, QStringLiteral("two"));
    EXPECT_TRUE(word->text().endsWith(QStringLiteral("two"))) << word->text().toStdString();
    EXPECT_TRUE(dir->isVisible());
    EXPECT_FALSE(DSLItem(&f.main, "DSL_ReplaceWordItem")->isVisible());
    // The run's own setting from the pop-up menu (offered now that the list's differs from it).
    f.responder.Answer({mrYes});
    emit DiskSearchDatas().DSLPopupMenu->aboutToShow();
    DSLItem(&f.main, "DSL_OriginalSearchInfoPopItem")->trigger();
    EXPECT_EQ(listData.sdOriginalSearchWord, QStringLiteral("abc"));
    EXPECT_TRUE(word->text().endsWith(QStringLiteral("abc")));

    // The direction item's menu: find next and the direction as in the search menu; the list is
    // never replaced.
    ASSERT_TRUE(ClickBarMenuItem(bar, dir, "DSL_FindDirShow_ChangeFindDirItem"));
    EXPECT_FALSE(listData.sdForwardSearching);
    EXPECT_EQ(dir->text(), f.main.FSearch->SearchUpStr);
    for (const char* name : {"DSL_FindDirShow_Replace_StayItem", "DSL_FindDirShow_ReplaceFindItem",
                             "DSL_FindDirShow_ReplaceAllItem"})
        EXPECT_FALSE(DSLItem(&f.main, name)->isEnabled()) << name;
    EXPECT_TRUE(DSLItem(&f.main, "DSL_FindDirShow_FindNextItem")->isEnabled());

    // The search-information window opens for the list.
    ASSERT_TRUE(ClickBarMenuItem(bar, word, "DSL_SW_SearchInfoListItem"));
    TSearchDataForm* info = SearchDialogsDatas().SearchDataForm;
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->SD_SearchWindowType, swDiskSearchList);
    EXPECT_EQ(info->SD_Editors, static_cast<TEditors*>(f.list));
    info->close();
    ClickIntoList(f);

    // A word file of the list is shown in the file viewer; without one the item is disabled.
    EXPECT_FALSE(DSLItem(&f.main, "DSL_SW_ViewSearchWordFileItem")->isEnabled());
    const QString words = testsupport::PathInHome(QStringLiteral("words.txt"));
    testsupport::WriteFile(words, "abc\r\n");
    f.list->FCommon->C_SearchData.sdIsSearchWordFile = true;
    f.list->FCommon->C_SearchData.sdOriginalSearchWordFile = words;
    f.main.FSearch->IsSearchWordFile = true;
    ASSERT_TRUE(ClickBarMenuItem(bar, word, "DSL_SW_ViewSearchWordFileItem"));
    TFileViewerForm* viewer = FileViewerDatas().FileViewerForm;
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->Showing);
    EXPECT_EQ(viewer->ViewFileName, words);
    viewer->close();
    QCoreApplication::processEvents();
    f.main.FSearch->IsSearchWordFile = false;
}

TEST(ResultWindowSearchInformation, TheMoveToHitItemsPutTheListsCaretAtTheHitsEnds) {
    ResultListFixture f;
    const QString tree = testsupport::PathInHome(QStringLiteral("tree"));
    testsupport::WriteFile(tree + QStringLiteral("/a.txt"), "one abc\r\ntwo\r\n");
    RunFolderSearch(f, tree, QStringLiteral("abc"));
    ClickIntoList(f);
    ASSERT_TRUE(DSLMenuShown(&f.main));
    // Find next in the list finds the word in a hit line; the caret is then moved away.
    f.GoTo(1);
    DSLItem(&f.main, "DSL_FindNextItem")->trigger();
    QCoreApplication::processEvents();
    const TSearch& s = *f.main.FSearch;
    ASSERT_TRUE(s.Searched);
    const int64_t start = s.SearchedStartCharIndex, end = s.SearchedStopCharIndex + 1;
    ASSERT_EQ(end - start, 3);
    ASSERT_GT(start, 0);
    QMenuBar* bar = f.main.menuBar();
    QAction* word = DSLItem(&f.main, "DSL_SearchWordItem");
    const struct {
        QAction* Top;
        const char* Item;
        int64_t Caret;
    } rows[] = {{word, "DSL_SW_MoveBottomSearchWordItem", end},
                {word, "DSL_SW_MoveTopSearchWordItem", start},
                {DSLItem(&f.main, "DSL_SearchItem"), "DSL_MoveBottomSearchWordItem", end},
                {DSLItem(&f.main, "DSL_SearchItem"), "DSL_MoveTopSearchWordItem", start}};
    for (const auto& r : rows) {
        f.GoTo(1);
        ASSERT_EQ(f.list->FCommon->C_CurCharIndex, 0) << r.Item;
        ASSERT_TRUE(ClickBarMenuItem(bar, r.Top, r.Item)) << r.Item;
        EXPECT_EQ(f.list->FCommon->C_CurCharIndex, r.Caret) << r.Item;
    }
}

namespace {

// What a command showed: the title and class of each window or dialog it opened,
// closed again at once, and the messages it asked.
struct ShownWindows {
    QStringList Titles;
    QTimer Closer;
    QSet<QWidget*> Before;

    static QSet<QWidget*> Visible() {
        QSet<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu*>(w)) shown.insert(w);
        return shown;
    }
    static QString Name(QWidget* W) {
        return W->windowTitle() + QStringLiteral(" <") + QString::fromLatin1(W->metaObject()->className()) + u'>';
    }
    ShownWindows() {
        QObject::connect(&Closer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                Titles << Name(w);
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
            }
        });
        Closer.setInterval(10);
    }
    // Runs Command, then closes what it left open.
    void Run(const std::function<void()>& Command) {
        Titles.clear();
        Before = Visible();
        Closer.start();
        Command();
        QTest::qWait(30);
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 3000);
        Closer.stop();
        for (QWidget* w : Visible())
            if (!Before.contains(w)) {
                Titles << Name(w);
                w->close();
            }
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(ResultWindowMenu, EachCommandOfTheListsMenusDoesItsWork) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1, 2, 3}}, {f.Doc(QStringLiteral("b.txt")), {2}}});
    ClickIntoList(f);
    ASSERT_TRUE(DSLMenuShown(&f.main));
    ShownWindows shown;
    const int64_t lastLine = f.list->FCommon->C_LastReturnCharY + 1;
    // Each item with what it must show (a window or dialog whose title holds Shown, or a question
    // holding Asked) or the check that tells its work.
    const struct {
        const char* Name;
        const char* Shown;
        const char* Asked;
        std::function<bool()> Done;
    } rows[] = {
        {"DSL_FileOpenItem", "開く", nullptr, {}},
        {"DSL_FilePartOpenItem", "部分的", nullptr, {}},
        {"DSL_OpenSerialFilesItem", "TOpenSerialFilesForm", nullptr, {}},
        {"DSL_OpenDividedFilesItem", "TOpenDividedFilesForm", nullptr, {}},
        {"DSL_FileViewItem", "見る", nullptr, {}},
        {"DSL_WorkFilerItem", "ベルダファイラー", nullptr, {}},
        {"DSL_SaveFilesItem", "複数保存", nullptr, {}},
        {"DSL_SaveDividedFileItem", "分割", nullptr, {}},
        {"DSL_SaveDividedFilePopItem", "分割", nullptr, {}},
        {"DSL_MemoFileSetItem", "メモファイル", nullptr, {}},
        {"DSL_JumpPosItem", "ジャンプ", nullptr, {}},
        {"DSL_JumpPosPopItem", "ジャンプ", nullptr, {}},
        {"DSL_FileEndItem", nullptr, nullptr, [&] { return f.Line() == lastLine; }},
        {"DSL_FileTopItem", nullptr, nullptr, [&] { return f.Line() == 1; }},
        {"DSL_SaveSearchPosItem", nullptr, nullptr,
         [&] { return f.list->FCommon->C_SaveCharIndex == f.list->FCommon->C_CurCharIndex; }},
        {"DSL_ToolBar_DoShowItem", "ツールバー", nullptr, {}},
        {"DSL_ToolBarBtn_Top_Item", "ツールバー", nullptr, {}},
        {"DSL_SetShortCutKeyItem", "ショートカット", nullptr, {}},
        {"DSL_WindowPlaceItem", "位置", nullptr, {}},
        {"DSL_SetUseTempMaxWindowItem", "一時的な最大化", nullptr, {}},
        {"DSL_DoUseTempMaxWindowItem", nullptr, "一時的な最大化を使う", {}},
        {"DSL_DoDropToViewFileItem", nullptr, "ドロップファイルでファイルを見る", {}},
        {"DSL_InternetItem", "インターネット", nullptr, {}},
        {"DSL_CopyFileNameItem", "ファイル名コピー", nullptr, {}},
        {"DSL_TextProcessingItem", "テキスト処理", nullptr, {}},
        {"DSL_CSV_EditItem", "CSV", nullptr, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Name);
        QAction* a = DSLItem(&f.main, r.Name);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(ActionConnected(a));
        ClickIntoList(f);
        f.GoTo(3);
        emit static_cast<QMenu*>(a->parent())->aboutToShow();
        ASSERT_TRUE(a->isEnabled());
        const size_t asked = f.responder.Shown.size();
        // A question is declined, except before a change the row checks.
        if (r.Asked) f.responder.Answer({mrNo});
        if (r.Done) f.responder.Answer({mrYes});
        shown.Run([a] { a->trigger(); });
        if (r.Shown) {
            EXPECT_FALSE(shown.Titles.filter(QString::fromUtf8(r.Shown)).isEmpty()) << shown.Titles.join(u'|').toStdString();
        }
        if (r.Asked) {
            ASSERT_GT(f.responder.Shown.size(), asked);
            EXPECT_TRUE(f.responder.LastText().contains(QString::fromUtf8(r.Asked))) << f.responder.LastText().toStdString();
        }
        if (r.Done) {
            EXPECT_TRUE(r.Done());
        }
    }
    // The items that end the program or start another are connected and offered.
    for (const char* name : {"DSL_ExitItem", "DSL_HaltItem", "DSL_AppExecItem", "DSL_AppQuitItem"}) {
        QAction* a = DSLItem(&f.main, name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(ActionConnected(a)) << name;
    }
    // The items of a command carry its key and number from the command table.
    EXPECT_EQ(DSLItem(&f.main, "DSL_FileOpenItem")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(ActionTag(DSLItem(&f.main, "DSL_CSV_EditItem")), ActionTag(f.main.menuBar()->findChild<QAction*>(QStringLiteral("CSV_EditItem"))));
}

TEST(ResultWindowMenu, TheDivideItemsFollowTheListsPanes) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1, 2}}});
    ClickIntoList(f);
    const auto on = [&](const char* Name) {
        QAction* a = DSLItem(&f.main, Name);
        EXPECT_NE(a, nullptr) << Name;
        return a && a->isEnabled();
    };
    // Going back is offered once a layout other than the panes' own has been left: not before the
    // first change, then after each one.
    const struct {
        uint8_t State;
        bool Divided, Split, Layouts, Restore;
    } states[] = {{wdSingle, false, true, true, false},
                  {wdVDouble, true, true, false, true},
                  {wdCross, true, false, false, true}};
    for (const auto& s : states) {
        SCOPED_TRACE(int(s.State));
        f.main.DivideSingleWindow(f.list, s.State, false);
        emit DSLItem(&f.main, "DSL_DivideItem")->menu()->aboutToShow();
        for (const char* prefix : {"DSL_", "DSL_Pop_"}) {
            const auto item = [&](const char* Name) { return on((QByteArray(prefix) + Name).constData()); };
            EXPECT_EQ(item("RestoreWindowItem"), s.Restore) << prefix;
            EXPECT_EQ(item("NextDividedWindowItem"), s.Divided) << prefix;
            EXPECT_EQ(item("PriorDividedWindowItem"), s.Divided) << prefix;
            EXPECT_EQ(item("CombineWindowItem"), s.Divided) << prefix;
            EXPECT_EQ(item("SingleWindowItem"), s.Divided) << prefix;
            EXPECT_EQ(item("DivideWindowItem"), s.Split) << prefix;
            EXPECT_EQ(item("CrossWindowItem"), s.Layouts) << prefix;
        }
    }
    // Going back returns to the layout left last, and the one left now can be gone back to.
    DSLItem(&f.main, "DSL_RestoreWindowItem")->trigger();
    EXPECT_EQ(f.list->WindowDivideState(), wdVDouble);
    emit DSLItem(&f.main, "DSL_DivideItem")->menu()->aboutToShow();
    EXPECT_TRUE(on("DSL_RestoreWindowItem"));
    EXPECT_TRUE(on("DSL_Pop_RestoreWindowItem"));
    f.main.DivideSingleWindow(f.list, wdSingle, false);
}

// While the list has the focus the toolbar runs the list's items and shows their states: its divide
// button divides the list, not the document beside it; the temporary maximum shows pressed while on.
TEST(ResultWindowMenu, TheToolbarActsOnTheListWhileItHasTheFocus) {
    ResultListFixture f;
    TChildEditorForm* doc = f.Open(QStringLiteral("docs/d.txt"), "one\r\ntwo\r\n");
    ASSERT_NE(doc, nullptr);
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1, 2}}});
    const auto command = [](const char* Name) {
        return FindCommandByName(TempMenu(), QString::fromUtf8(Name));
    };
    ToolBtnDatas().ShowToolBtnList_Top = {command("VDoubleWindowItem"), command("DoUseTempMaxWindowItem"),
                                          command("CopyItem")};
    ASSERT_TRUE(ToolBtnDatas().ShowToolBtnList_Top[0] && ToolBtnDatas().ShowToolBtnList_Top[1]);
    ToolBtnDatas().ToolBarShow_Top = true;
    f.main.SetMainToolBar(true);
    QToolBar* top = f.main.ToolBar_Top;
    ASSERT_EQ(top->actions().size(), 3);
    ShellDatas().DoUseTempMaxWindow = true;
    ClickIntoList(f);
    ASSERT_EQ(f.main.FCurrentFocus, 2);
    EXPECT_TRUE(top->actions()[1]->isChecked());
    // The list's copy needs a selection of the list: none yet.
    EXPECT_FALSE(top->actions()[2]->isEnabled());
    QTest::mouseClick(top->widgetForAction(top->actions()[0]), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.list->WindowDivideState(), wdVDouble);
    EXPECT_EQ(doc->ChildEditor->WindowDivideState(), wdSingle);
    // Off: not pressed at the next binding.
    ShellDatas().DoUseTempMaxWindow = false;
    f.form->SetToolBarToDSLMenu();
    EXPECT_FALSE(top->actions()[1]->isChecked());
    f.main.DivideSingleWindow(f.list, wdSingle, false);
}

// Acts once on the next modal dialog of class Form, whenever it shows (a menu may be open first).
template <class Form> std::shared_ptr<void> NextDialog(std::function<void(Form*)> Act) {
    auto timer = std::make_shared<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [t = timer.get(), Act] {
        if (auto* d = qobject_cast<Form*>(QApplication::activeModalWidget())) {
            t->stop();
            Act(d);
        }
    });
    timer->start(10);
    return timer;
}

// The list's saves from its file menu: each marks the instance and the list busy and holds the list's
// folder while its dialog shows, the dialog is placed by the list's own key, and the end is announced.
TEST(ResultWindowMenu, TheListsSavesHoldTheListAndAnnounceTheirEnd) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1, 2}}});
    ClickIntoList(f);
    ASSERT_TRUE(DSLMenuShown(&f.main));
    QAction* file = DSLItem(&f.main, "DSL_FileItem");
    // What the dialog found while it showed.
    struct TSeen {
        int showType = -1;
        bool appWorking = false, listWorking = false;
        quint64 folderHolder = 0;
    };
    const auto seeing = [&](TSeen& Seen, uint8_t ShowType) {
        Seen.showType = ShowType;
        Seen.appWorking = MirezaDatas().AppWorking;
        Seen.listWorking = f.form->DSL_Working;
        Seen.folderHolder = RegisRead_FSLDirUsing(f.dir);
    };
    const QString log = testsupport::PathInHome(QStringLiteral("out/log.txt"));
    testsupport::WriteFile(log, "log\r\n");
    const struct {
        const char* item;
        int showType;
        QString finish;
        std::function<std::shared_ptr<void>(TSeen&)> answer;
    } rows[] = {
        {"DSL_FileSaveAsItem", fssDSL, QStringLiteral("「名前をつけて保存」は終了しました。"),
         [&](TSeen& Seen) {
             return NextDialog<TFile_SaveForm>([&](TFile_SaveForm* d) {
                 seeing(Seen, d->FileSaveShowType);
                 d->FileNameComboBox->lineEdit()->setText(
                     testsupport::PathInHome(QStringLiteral("out/all.txt")));
                 QTest::mouseClick(d->OkBtn, Qt::LeftButton);
             });
         }},
        {"DSL_SaveAsFileSelItem", fssDSLSel, QStringLiteral("「選択部分を保存」は終了しました。"),
         [&](TSeen& Seen) {
             return NextDialog<TFile_SaveForm>([&](TFile_SaveForm* d) {
                 seeing(Seen, d->FileSaveShowType);
                 d->FileNameComboBox->lineEdit()->setText(
                     testsupport::PathInHome(QStringLiteral("out/sel.txt")));
                 QTest::mouseClick(d->OkBtn, Qt::LeftButton);
             });
         }},
        {"DSL_SaveAsFileSelMoreItem", fssasDSL, QStringLiteral("「選択部分を追加保存」は終了しました。"),
         [&](TSeen& Seen) {
             return NextDialog<TFile_SaveSelAddForm>([&](TFile_SaveSelAddForm* d) {
                 seeing(Seen, d->File_SaveSelAddShowType);
                 d->FileNameComboBox->lineEdit()->setText(log);
                 d->DoAddCheck->setChecked(true);
                 d->DividedFileCheck->setChecked(false);
                 d->ApplyOptionDependencies();
                 d->CalcCharCode(false);
                 QTest::mouseClick(d->OkBtn, Qt::LeftButton);
             });
         }},
        {"DSL_SaveDividedFileItem", sdfsDSL, QStringLiteral("「分割して保存」は終了しました。"),
         [&](TSeen& Seen) {
             return NextDialog<TSaveDividedFileForm>([&](TSaveDividedFileForm* d) {
                 seeing(Seen, d->SaveDividedFileShowType);
                 d->FileNameComboBox->setEditText(testsupport::PathInHome(QStringLiteral("out/part.txt")));
                 d->CharCodeComboBox->setCurrentIndex(9);
                 QTest::mouseClick(d->OkBtn, Qt::LeftButton);
             });
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        // Into the list, and a selection of it for the selection saves.
        ClickIntoList(f);
        ASSERT_TRUE(DSLMenuShown(&f.main));
        SetSelectRange(f.Pane(), 0, 4, 0, 0, stSerial, true, false);
        f.form->SetMenuItem_Enabled_DSL();
        TSeen seen;
        const std::shared_ptr<void> answer = r.answer(seen);
        const size_t before = f.responder.Shown.size();
        ASSERT_TRUE(ClickBarMenuItem(f.main.menuBar(), file, r.item));
        EXPECT_EQ(seen.showType, r.showType);
        EXPECT_TRUE(seen.appWorking);
        EXPECT_TRUE(seen.listWorking);
        EXPECT_EQ(seen.folderHolder, OwnAppHandle());
        ASSERT_GT(f.responder.Shown.size(), before) << "no announcement";
        EXPECT_EQ(f.responder.LastText().toStdString(), r.finish.toStdString());
        // All given back.
        EXPECT_FALSE(MirezaDatas().AppWorking);
        EXPECT_FALSE(f.form->DSL_Working);
        EXPECT_EQ(RegisRead_FSLDirUsing(f.dir), 0u);
    }
    EXPECT_EQ(testsupport::ReadFile(log).left(5), QByteArray("log\r\n"));
    EXPECT_GT(testsupport::ReadFile(log).size(), 5);
}

// The pop-up's divide menu reads its own captions and order, and its keys divide the list.
TEST(ResultWindowMenu, ThePopupsDivideMenuHasItsOwnCaptionsAndDividesByKeys) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1, 2}}});
    ClickIntoList(f);
    f.main.DivideSingleWindow(f.list, wdSingle, false);
    QMenu* divide = DiskSearchDatas().DSLPopupMenu->findChild<QMenu*>(QStringLiteral("DSL_DividePopItem"));
    ASSERT_NE(divide, nullptr);
    const auto captions = [](QMenu* Menu) {
        QStringList texts;
        for (QAction* a : Menu->actions())
            if (!a->isSeparator()) texts << a->text();
        return texts;
    };
    EXPECT_EQ(divide->title(), U("分割(&I)"));
    EXPECT_EQ(captions(divide), QStringList({U("ひとつ前に戻す(&R)"), U("分割(&B)"), U("分割解除(&U)"),
                                             U("一つのウィンドウ(&S)"), U("二つに分割(&D)"), U("三つに分割(&Ｔ)"),
                                             U("四つに分割(&F)"), U("次の分割ウィンドウ(&N)"),
                                             U("前の分割ウィンドウ(&P)")}));
    QMenu* two = divide->findChild<QMenu*>(QStringLiteral("DSL_Pop_DoubleWindowItem"));
    QMenu* three = divide->findChild<QMenu*>(QStringLiteral("DSL_Pop_TripleWindowItem"));
    ASSERT_TRUE(two && three);
    EXPECT_EQ(captions(two), QStringList({U("上下に２分割(&V)"), U("左右に２分割(&H)")}));
    EXPECT_EQ(captions(three).mid(4), QStringList({U("縦方向に三つに分割(&V)"), U("横方向に三つに分割(&H)")}));
    EXPECT_EQ(divide->findChild<QAction*>(QStringLiteral("DSL_Pop_SingleWindowItem"))->statusTip(), U("一つのウィンドウ"));
    // The menu bar's copy keeps the captions of every divide menu.
    EXPECT_EQ(DSLItem(&f.main, "DSL_SingleWindowItem")->text(), U("一つのｳｨﾝﾄﾞｳ(&S)"));

    // D opens the two-pane submenu, V chooses its vertical layout.
    divide->popup(f.main.mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(divide));
    QTest::keyClick(divide, Qt::Key_D);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(two));
    QTest::keyClick(two, Qt::Key_V);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.list->WindowDivideState() == wdVDouble; }, 5000));
    f.main.DivideSingleWindow(f.list, wdSingle, false);
}

TEST(ResultWindowMenu, TheInstanceItemsWaitForASecondInstanceAndThenAct) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1}}});
    ClickIntoList(f);
    const char* items[] = {"DSL_AppNextItem", "DSL_AppMaximizeItem", "DSL_AppArrangeCascadeItem", "DSL_AppSameSizePosItem"};
    for (const char* name : items) {
        QAction* a = DSLItem(&f.main, name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
        EXPECT_TRUE(ActionConnected(a)) << name;
        // Its document twin is in the same state.
    }
    f.main.DoSetAppMenuItem_Enabled(true);
    for (const char* name : items) EXPECT_TRUE(DSLItem(&f.main, name)->isEnabled()) << name;
    f.main.DoSetAppMenuItem_Enabled(false);
    for (const char* name : items) EXPECT_FALSE(DSLItem(&f.main, name)->isEnabled()) << name;
}

TEST(ResultWindowMenu, TheDocumentsMenusComeBackWhenItHasTheFocusAgain) {
    ResultListFixture f;
    TChildEditorForm* doc = f.Open();
    ASSERT_NE(doc, nullptr);
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1, 2}}});
    QMenuBar* bar = f.main.menuBar();
    const auto documentMenus = [&] { return bar->actions() == doc->ChildEditorMenu->actions(); };
    ClickIntoList(f);
    ASSERT_TRUE(DSLMenuShown(&f.main));
    // Alt+F opens the list's file menu; Esc closes it and leaves the bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    QCoreApplication::processEvents();
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // The bar holds the list's menus or the document's, never the window's own while a document is open.
    EXPECT_TRUE(DSLMenuShown(&f.main) || documentMenus());
    // A click into the same document brings its menus back, its save-as among them.
    QTest::mouseClick(PaneOf(doc), Qt::LeftButton, {}, QPoint(40, 10));
    QCoreApplication::processEvents();
    EXPECT_TRUE(documentMenus());
    QAction* saveAs = doc->ChildMenuItem(QStringLiteral("CHI_FileSaveAsItem"));
    ASSERT_NE(saveAs, nullptr);
    emit doc->ChildEditorMenu->findChild<QMenu*>(QStringLiteral("CHI_FileItem"))->aboutToShow();
    EXPECT_TRUE(saveAs->isEnabled());
    // Back into the list and to the document by focus alone, as Ctrl+Tab or a tab click gives it.
    ClickIntoList(f);
    ASSERT_TRUE(DSLMenuShown(&f.main));
    PaneOf(doc)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(documentMenus());
}

// After a click into the list and one back into the document, commands act on the document: its
// replace-all replaces there, and the dialog's Cancel leaves the document active with its caption.
TEST(ResultWindowMenu, AClickBackIntoTheDocumentMakesItTheTextCommandsActOn) {
    ResultListFixture f;
    TChildEditorForm* doc = f.Open(QStringLiteral("docs/r.txt"), "abc abc\r\nabc\r\n");
    ASSERT_NE(doc, nullptr);
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1, 2}}});
    ClickIntoList(f);
    ASSERT_TRUE(DSLMenuShown(&f.main));
    ASSERT_TRUE(f.main.IsFileSearchListFocus());
    QTest::mouseClick(PaneOf(doc), Qt::LeftButton, {}, QPoint(40, 10));
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.main.IsFileSearchListFocus());
    EXPECT_EQ(f.main.GetEditors(), doc->ChildEditor);
    EXPECT_EQ(f.main.GetCurrentForm(), &f.main);
    const QString caption = f.main.windowTitle();
    EXPECT_FALSE(caption.contains(f.form->GetDSLCaption())) << caption.toStdString();

    // Ctrl+R, then Cancel: the document keeps the focus and the main window its caption.
    const auto openReplace = [&] {
        QTest::keyClick(PaneOf(doc), Qt::Key_R, Qt::ControlModifier);
        QCoreApplication::processEvents();
        TSearchForm* sf = SearchFormDatas().SearchForm;
        return sf && sf->isVisible() ? sf : nullptr;
    };
    TSearchForm* sf = openReplace();
    ASSERT_NE(sf, nullptr);
    QTest::mouseClick(sf->CancelBtn, Qt::LeftButton);
    // The main window is active again, as the desktop makes it when the dialog goes.
    if (!f.main.isActiveWindow()) f.main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f.main));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(f.main.windowTitle(), caption);
    EXPECT_FALSE(f.main.IsFileSearchListFocus());
    EXPECT_TRUE(doc->isAncestorOf(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");

    // Ctrl+R with 全部 ticked replaces every "abc" of the document, and nothing is refused.
    sf = openReplace();
    ASSERT_NE(sf, nullptr);
    TypeInto(sf->SearchComboBox, QStringLiteral("abc"));
    TypeInto(sf->ReplaceComboBox, QStringLiteral("X"));
    sf->StartTopRadio->setChecked(true);
    if (!sf->ReplaceAllCheck->isChecked()) QTest::mouseClick(sf->ReplaceAllCheck, Qt::LeftButton, {}, QPoint(6, 6));
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&answer] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m->objectName() != QStringLiteral("ReplaceListShowTypeForm")) return;
        answer.stop();
        if (auto* ok = m->findChild<QPushButton*>(QStringLiteral("OkBtn")))
            QTimer::singleShot(0, ok, [ok] { ok->click(); });
    });
    answer.start();
    const size_t told = f.responder.Shown.size();
    QTest::mouseClick(sf->OkBtn, Qt::LeftButton);
    QCoreApplication::processEvents();
    for (size_t i = told; i < f.responder.Shown.size(); ++i)
        EXPECT_NE(f.responder.Shown[i].Text, QStringLiteral("ファイル検索リストを置換することはできません。"));
    EXPECT_EQ(DocText(doc), QStringLiteral("X X") + QChar(LEC_CRLF) + QStringLiteral("X") + QChar(LEC_CRLF));
    if (sf->isVisible()) sf->close();
}

// The last document closed while the list is the active part: the main window's caption names no
// document any more, while the list keeps the focus and after it lost it.
TEST(ResultWindowMenu, TheCaptionNamesNoDocumentOnceTheLastOneClosedBesideTheList) {
    ResultListFixture f;
    // A maximised document window takes the list's caption itself; a normal one leaves it to the main window.
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised);
        CommonOptionDatas().CommonOptionForm->FTextWindowSize = maximised ? 0 : 1;
        TChildEditorForm* doc = f.Open(QStringLiteral("docs/r.txt"), "abc\r\n");
        ASSERT_NE(doc, nullptr);
        if (maximised) doc->Maximize();
        f.Run({{f.Doc(QStringLiteral("a.txt")), {1}}});
        QTest::mouseClick(PaneOf(doc), Qt::LeftButton, {}, QPoint(40, 10));
        QCoreApplication::processEvents();
        ClickIntoList(f);
        ASSERT_TRUE(f.main.IsFileSearchListFocus());
        doc->SubWindow()->close();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        ASSERT_EQ(MirezaDatas().UseMDIChildCount, 0);
        // The focus leaves the list, comes back and leaves again.
        for (int round = 0; round < 2; ++round) {
            f.main.setFocus();
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            EXPECT_FALSE(f.main.windowTitle().contains(QStringLiteral("r.txt"))) << f.main.windowTitle().toStdString();
            EXPECT_EQ(f.main.windowTitle(), GetCaption(MirezaDatas().TempCaption));
            ClickIntoList(f);
            EXPECT_FALSE(f.main.windowTitle().contains(QStringLiteral("r.txt"))) << f.main.windowTitle().toStdString();
        }
    }
}

// A folder search run beside a maximised document window: its progress caption comes and goes on the
// main window, and the main window's caption still names the document once, whether the list or the
// document has the focus.
TEST(ResultWindowMenu, AfterASearchBesideAMaximisedDocumentTheCaptionNamesItOnce) {
    ResultListFixture f;
    CommonOptionDatas().CommonOptionForm->FTextWindowSize = 0;
    TChildEditorForm* doc = f.Open(QStringLiteral("docs/m.txt"), "abc\r\n");
    ASSERT_NE(doc, nullptr);
    doc->Maximize();
    QCoreApplication::processEvents();
    const QString before = f.main.windowTitle();
    ASSERT_EQ(before.count(QStringLiteral("m.txt")), 1) << before.toStdString();
    f.main.FSearch->SearchObjectType = 11;
    f.main.FSearch->ShowSearchProgressForm();
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1}}});
    f.main.FSearch->FinishSearchProgressForm();
    // The user closes the finished progress window.
    if (TSearchProgressForm* p = SearchRunDatas().SearchProgressForm) p->close();
    QCoreApplication::processEvents();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ClickIntoList(f);
        const QString listed = f.main.windowTitle();
        EXPECT_TRUE(listed.contains(f.form->GetDSLCaption())) << listed.toStdString();
        EXPECT_FALSE(listed.contains(QStringLiteral("m.txt"))) << listed.toStdString();
        QTest::mouseClick(PaneOf(doc), Qt::LeftButton, {}, QPoint(40, 10));
        QCoreApplication::processEvents();
        EXPECT_EQ(f.main.windowTitle(), before) << f.main.windowTitle().toStdString();
    }
}

TEST(ResultWindowMenu, SearchInformationItemsAreOfferedOnlyWhereTheyAct) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1, 2}}});
    ClickIntoList(f);
    TCommonData& c = *f.list->FCommon;
    const auto on = [&](const char* Name) { return DSLItem(&f.main, Name)->isEnabled(); };
    QMenu* search = DSLItem(&f.main, "DSL_SearchItem")->menu();
    c.C_SearchData.sdSearchType = int32_t(TSearchType::stReplace);
    c.C_ProperSearched = false;
    c.C_SearchedWordSelected = false;
    emit search->aboutToShow();
    EXPECT_FALSE(on("DSL_SearchSetInfoItem"));
    EXPECT_FALSE(on("DSL_CopySearchWordItem"));
    EXPECT_TRUE(on("DSL_RackSearchInfoSaveItem"));
    c.C_SearchData.sdSearchType = int32_t(TSearchType::stSearch);
    c.C_ProperSearched = true;
    emit search->aboutToShow();
    EXPECT_TRUE(on("DSL_SearchSetInfoItem"));
    EXPECT_EQ(on("DSL_CopySearchWordItem"), c.C_SearchObject != nullptr);
    // The run's own setting is offered only when the run left one.
    f.form->OriginalSearchData = TSearchDatas();
    emit DiskSearchDatas().DSLPopupMenu->aboutToShow();
    EXPECT_FALSE(on("DSL_OriginalSearchInfoPopItem"));
    f.form->OriginalSearchData.sdOriginalSearchWord = f.form->OriginalSearchData.sdUseOriginalSearchWord = QStringLiteral("abc");
    emit DiskSearchDatas().DSLPopupMenu->aboutToShow();
    EXPECT_TRUE(on("DSL_OriginalSearchInfoPopItem"));
    // ... and while the list's settings differ from it (the highlight and direction switches aside).
    c.C_SearchData = f.form->OriginalSearchData;
    c.C_SearchData.sdForwardSearching = !c.C_SearchData.sdForwardSearching;
    emit DiskSearchDatas().DSLPopupMenu->aboutToShow();
    EXPECT_FALSE(on("DSL_OriginalSearchInfoPopItem"));
    c.C_SearchData.sdWordSearching = !c.C_SearchData.sdWordSearching;
    emit DiskSearchDatas().DSLPopupMenu->aboutToShow();
    EXPECT_TRUE(on("DSL_OriginalSearchInfoPopItem"));
    DiskSearchDatas().DSLPopupMenu->hide();
}

TEST(ResultWindowMenu, SwitchingTheSearchDialogToJoinedOrDividedFilesOpensThemForTheList) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1}}});
    ClickIntoList(f);
    for (const auto& [kind, dialog] : {std::pair{uint8_t(7), "TOpenSerialFilesForm"}, std::pair{uint8_t(8), "TOpenDividedFilesForm"}}) {
        TSearchForm search(&f.main);
        SearchMenuSwitchInfo().SearchMenuSwitching = true;
        SearchMenuSwitchInfo().SwitchedForm = nullptr;
        ShownWindows shown;
        shown.Run([&, k = kind] { search.DoSearchMenu_FromSelf(k); });
        EXPECT_FALSE(shown.Titles.filter(QString::fromLatin1(dialog)).isEmpty()) << shown.Titles.join(u'|').toStdString();
        ResetSearchMenuInfo();
        ClickIntoList(f);
    }
}

namespace {

// The work-folder dialog answered with a preset folder (empty: cancelled); it notes the show type
// the command set for it.
struct PickedCommonFolder : IWorkDirDialogs {
    QString Answer;
    int Asked = 0;
    TWorkDirShowType ShowType = wdsNone;
    IWorkDirDialogs* previous;
    explicit PickedCommonFolder(QString Dir) : Answer(std::move(Dir)) { previous = SetWorkDirDialogs(this); }
    ~PickedCommonFolder() override { SetWorkDirDialogs(previous); }
    QString PickWorkDir(const TWorkDirRequest&) override {
        ++Asked;
        ShowType = TempWorkDirShowType;
        return Answer;
    }
    void ConfirmWorkDirs(const QString&, const QStringList&, QWidget*) override {}
};

QByteArray BytesOf(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Another running instance that holds the common work folder given as its argument.
MRZA_CHILD_ROLE(dsl_common_work_dir_holder) {
    plat::InstanceChannel channel;
    if (!channel.Listen()) return 2;
    MirezaDatas().AppChannel = &channel;
    RegisOpen();
    if (IsCommonWorkDirUsing(args.value(0), true)) return 3;
    std::printf("held\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

TEST(ResultWindowMenu, CopiesToTheCommonWorkFileAskForTheFolderAndReleaseItsLock) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1, 2}}});
    ClickIntoList(f);
    const QString dir = testsupport::PathInHome(QStringLiteral("common/"));
    const QString file = dir + QStringLiteral("CommonWorkFile.txt");
    const auto released = [&] {
        EXPECT_EQ(RegisRead_CommonWorkDirUsing(dir), 0u);
        EXPECT_EQ(RegisRead_FSLDirUsing(f.dir), 0u);
        EXPECT_FALSE(f.form->DSL_Working);
        EXPECT_FALSE(MirezaDatas().AppWorking);
    };
    f.main.SelectAllItemClick();
    f.form->SetMenuItem_Enabled_DSL();
    QAction* copy = DSLItem(&f.main, "DSL_CopyCommonWorkFileSelItem");
    ASSERT_TRUE(copy && copy->isEnabled());
    {
        // No folder chosen: nothing is written.
        PickedCommonFolder cancelled{QString()};
        copy->trigger();
        EXPECT_EQ(cancelled.Asked, 1);
        EXPECT_EQ(cancelled.ShowType, wdsCopyCommonWorkFileSel);
        EXPECT_FALSE(QFile::exists(file));
        released();
    }
    PickedCommonFolder picked(dir);
    {
        // Another instance works in the folder: its message, nothing written.
        testsupport::ChildProcess peer("dsl_common_work_dir_holder", {dir});
        ASSERT_TRUE(peer.WaitForLine("held"));
        copy->trigger();
        EXPECT_TRUE(f.responder.LastText().startsWith(QStringLiteral("共用ワークフォルダ"))) << qPrintable(f.responder.LastText());
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_FALSE(f.form->DSL_Working);
        peer.Kill();
    }
    copy->trigger();
    EXPECT_EQ(MirezaDatas().CommonWorkDir, dir);
    const QByteArray first = BytesOf(file);
    EXPECT_FALSE(first.isEmpty());
    released();
    // The pop-up's append item adds a box of the list's rows to the same file.
    f.GoTo(1);
    SetSelectRange(f.Pane(), 0, 4, 0, 1, stBox, true, false);
    ASSERT_EQ(f.list->FCommon->C_SelectType, stBox);
    f.form->SetMenuItem_Enabled_DSL();
    QAction* more = DSLItem(&f.main, "DSL_CopyCommonWorkFileSelMorePopItem");
    ASSERT_TRUE(more && more->isEnabled());
    more->trigger();
    const QByteArray both = BytesOf(file);
    EXPECT_TRUE(both.startsWith(first));
    EXPECT_GT(both.size(), first.size());
    released();
    // While the list is busy the command does nothing.
    const int asked = picked.Asked;
    f.form->DSL_Working = true;
    copy->trigger();
    f.form->DSL_Working = false;
    EXPECT_EQ(picked.Asked, asked);
}

TEST(ResultWindowMenu, TheListsTextSelectionRecentFilesMemoSearchAndHelpItemsAct) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1, 2}}});
    ClickIntoList(f);
    ShownWindows shown;
    const struct {
        const char* Name;
        const char* Shown;
        const char* Told;
    } rows[] = {
        {"DSL_RecentOpenFileItem", "最近開いたファイル", nullptr},
        {"DSL_SelectTextItem", "テキスト選択", nullptr},
        {"DSL_SelectTextPopItem", "テキスト選択", nullptr},
        {"DSL_MemoFileSetPopItem", "メモファイル", nullptr},
        {"DSL_FindPopItem", "検索", nullptr},
        {"DSL_Find2PopItem", "検索", nullptr},
        {"DSL_SearchInfoHelpItem", nullptr, "ヘルプファイル"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Name);
        QAction* a = DSLItem(&f.main, r.Name);
        ASSERT_NE(a, nullptr);
        ClickIntoList(f);
        SelectTextDatas().SelectTextShowType = stsChild;
        const size_t told = f.responder.Shown.size();
        shown.Run([a] { a->trigger(); });
        if (r.Shown) {
            EXPECT_FALSE(shown.Titles.filter(QString::fromUtf8(r.Shown)).isEmpty()) << shown.Titles.join(u'|').toStdString();
        }
        if (r.Told) {
            ASSERT_GT(f.responder.Shown.size(), told);
            EXPECT_TRUE(f.responder.LastText().contains(QString::fromUtf8(r.Told)));
        }
        if (QString::fromUtf8(r.Name).startsWith(QStringLiteral("DSL_SelectText"))) {
            EXPECT_EQ(SelectTextDatas().SelectTextShowType, stsDSL);
        }
    }
    // The main window's search menu has the same help item.
    QAction* help = f.main.menuBar()->findChild<QAction*>(QStringLiteral("SearchInfoHelpItem"));
    ASSERT_NE(help, nullptr);
    const size_t told = f.responder.Shown.size();
    help->trigger();
    ASSERT_GT(f.responder.Shown.size(), told);
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("ヘルプファイル")));
}

TEST(ResultWindowMenu, FreezingTheListsSelectionAndHitChangesTheListsCaptions) {
    ResultListFixture f;
    f.Run({{f.Doc(QStringLiteral("a.txt")), {1, 2}}});
    ClickIntoList(f);
    const auto text = [&](const char* Name) {
        QAction* a = DSLItem(&f.main, Name);
        return a ? a->text() : QStringLiteral("(none)");
    };
    f.main.SelectAllItemClick();
    f.form->SetMenuItem_Enabled_DSL();
    EXPECT_EQ(text("DSL_FreezeSelectionItem"), QStringLiteral("選択凍結(&E)"));
    f.responder.Answer({mrYes});
    DSLItem(&f.main, "DSL_FreezeSelectionItem")->trigger();
    EXPECT_TRUE(f.list->FCommon->C_IsFreezingSelection);
    EXPECT_TRUE(f.responder.LastText().startsWith(QStringLiteral("ファイル検索リストの選択状態を凍結"))) << qPrintable(f.responder.LastText());
    EXPECT_EQ(text("DSL_FreezeSelectionItem"), QStringLiteral("選択凍結解除(&E)"));
    EXPECT_EQ(DSLItem(&f.main, "DSL_FreezeSelectionItem")->statusTip(), QStringLiteral("選択凍結解除"));
    EXPECT_EQ(text("DSL_FreezeSelectionPopItem"), QStringLiteral("選択凍結解除(&E)"));
    // The main menu's item releases it again for the list, which is the text without a document.
    QAction* mainFreeze = f.main.menuBar()->findChild<QAction*>(QStringLiteral("FreezeSelectionItem"));
    ASSERT_NE(mainFreeze, nullptr);
    emit static_cast<QMenu*>(mainFreeze->parent())->aboutToShow();
    ASSERT_TRUE(mainFreeze->isEnabled());
    f.responder.Answer({mrYes});
    mainFreeze->trigger();
    EXPECT_FALSE(f.list->FCommon->C_IsFreezingSelection);
    EXPECT_EQ(text("DSL_FreezeSelectionItem"), QStringLiteral("選択凍結(&E)"));
    EXPECT_EQ(text("DSL_FreezeSelectionPopItem"), QStringLiteral("選択凍結(&E)"));

    // A hot-search hit frozen from the pop-up names the state on all three of its items.
    f.list->FCommon->C_SearchObject = f.main.FSearch;
    f.list->FCommon->C_ProperSearched = true;
    f.responder.Answer({mrYes});
    DSLItem(&f.main, "DSL_FreezeHotFoundPopItem")->trigger();
    EXPECT_TRUE(f.list->FCommon->C_IsFreezingHotFound);
    for (const char* name : {"DSL_FreezeHotFoundItem", "DSL_SW_FreezeHotFoundItem", "DSL_FreezeHotFoundPopItem"})
        EXPECT_EQ(text(name), QStringLiteral("ホット検索凍結解除(&E)")) << name;
}
