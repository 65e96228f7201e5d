// Document windows created through the program-wide description, as the main window creates them,
// on temporary work folders: work folders, restore against load, the state file, option choice.
#include "ChildEditorF.h"

#include "../shell/ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "shell/ClosingChangedFileF.h"
#include "shell/ConfirmWhenClosingF.h"
#include <QPushButton>
#include "TestSupport.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_ControlDocs.h"
#include "editor/store/Editors.h"
#include "editor/view/Editors_Accent.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Options.h"
#include "editor/store/Editors_Datas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "editor/store/Search_Datas.h"
#include "search/M_Searchs.h"
#include "platform/InstanceChannel.h"
#include "platform/Registry.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "settings/Ext_OptionF.h"
#include "settings/OptionF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Windows.h"
#include "shell/Mireza_Datas.h"
#include "tools/WindowsListF.h"
#include "workfolders/WorkFilerF.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QContextMenuEvent>
#include <QToolBar>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The text of the document of a window, its end mark left out.
QString DocText(TChildEditorForm* w) {
    TCommonData& c = *w->Common();
    QString text;
    for (int32_t i = 0; i < c.C_Lines->Count(); ++i) {
        const bool loaded = w->ChildEditor->MainEditor()->DoLoadMassInfo(i);
        text += c.C_Lines->Get(i)->MassStr;
        if (loaded) w->ChildEditor->MainEditor()->DeleteMassInfo(c.C_Lines->Get(i));
    }
    if (text.endsWith(QChar(0xFFFF))) text.chop(1);
    return text;
}

// A main window with its MDI area over individual work folders in the test's home.
// Places the shipped factory set where the program copies it at start.
void InstallFactorySet() {
    const QString dir = GetAppDataDir() + QStringLiteral("/Init");
    QDir().mkpath(dir);
    QFile::remove(dir + QStringLiteral("/MZ_Init.opt"));
    QFile::copy(QStringLiteral(MRZA_RESOURCES_DIR "/Init/MZ_Init.opt"), dir + QStringLiteral("/MZ_Init.opt"));
}

struct MainFixture {
    ScriptedResponder responder;
    plat::InstanceChannel channel;
    bool registry = [this] {
        channel.Listen();
        MirezaDatas().AppChannel = &channel;
        MirezaDatas().AppNumber = 0;
        RegisOpen();
        return true;
    }();
    TEditorMainForm main;

    // Folders: the folder names of the individual work folder (one entry of several folders).
    explicit MainFixture(const QStringList& Folders = {QStringLiteral("work1")}) {
        TShellDatas& s = ShellDatas();
        s = TShellDatas();
        ChildEditorDatas() = TChildEditorDatas();
        OptionDatas().Use_Ext_Option = false;
        InstallFactorySet();
        main.FormCreate();
        main.resize(900, 600);
        QStringList dirs;
        for (const QString& f : Folders) dirs.append(PathInHome(f + u'/'));
        for (const QString& d : dirs) QDir().mkpath(d);
        MirezaDatas().CurrentIndWorkDir = dirs.join(QStringLiteral("<+>"));
        CommonOptionDatas().CommonOptionForm->FWorkDirList = {MirezaDatas().CurrentIndWorkDir};
        CommonOptionDatas().CommonOptionForm->FTextWindowSize = 1;
        main.show();
    }
    ~MainFixture() {
        // Tearing down closes every window as the program's end does, without questions: a named
        // document keeps its work files.
        for (TChildEditorForm* w : main.ChildForms()) {
            if (w->ChildEditor && w->Common()->C_FileNamed) w->OpeWorkFileType = owfSave;
            w->Closed = true;
        }
        if (main.MDIClient) main.MDIClient->closeAllSubWindows();
        main.FormClose();
        RegisClose();
        MirezaDatas().AppChannel = nullptr;
    }

    // Opens LoadName (empty: a new document) as the document Name.
    TChildEditorForm* Open(const QString& Name, const QString& LoadName = QString()) {
        MirezaDatas().CurrentChildName = Name;
        ShellDatas().CurrentLoadFileName = LoadName;
        ShellDatas().CurrentChildCharCode = ccAuto;
        ShellDatas().OpenEmptyFileType = LoadName.isEmpty() ? oefNewFile : oefNone;
        TChildEditorForm* w = main.CreateChildEditor();
        QCoreApplication::processEvents();
        return w;
    }
};

} // namespace

TEST(ChildWindow, TheMainWindowReachesTheActiveDocumentWindow) {
    MainFixture f;
    TChildEditorForm* child = f.Open(PathInHome(QStringLiteral("docs/a.txt")));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->ChildName, PathInHome(QStringLiteral("docs/a.txt")));
    EXPECT_EQ(f.main.ActiveChildForm(), child);
    EXPECT_EQ(GetActiveChildEditor(), child->ChildEditor);
    EXPECT_EQ(f.main.GetEditors(), child->ChildEditor);
}

TEST(ChildWindow, NewWorkFolderInOneOrSeveralFolders) {
    struct Row {
        QStringList folders;
        bool plural;
    } rows[] = {
        {{QStringLiteral("w1")}, false},
        {{QStringLiteral("w1"), QStringLiteral("w2"), QStringLiteral("w3")}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.folders.join(u',').toStdString());
        MainFixture f(r.folders);
        const QString name = PathInHome(QStringLiteral("docs/") + r.folders.join(u'_') + QStringLiteral(".txt"));
        TChildEditorForm* w = f.Open(name);
        TCommonData& c = *w->Common();
        EXPECT_EQ(c.C_IsPluralIndWorkDir, r.plural);
        const QString first = PathInHome(r.folders[0] + u'/');
        ASSERT_TRUE(c.C_MainUseWorkDir.startsWith(first));
        const QString sub = c.C_MainUseWorkDir.mid(first.size()).chopped(1);
        const TM_MemIniFile info(c.C_MainUseWorkDir + QStringLiteral("FileInfo.dat"));
        EXPECT_EQ(info.ReadString(QStringLiteral("DataInfo"), QStringLiteral("FileName"), QString()),
                  QStringLiteral("{") + name + u'}');
        EXPECT_FALSE(QFileInfo::exists(c.C_MainUseWorkDir + QStringLiteral("SubWorkDirInfo.dat")));
        EXPECT_EQ(c.C_UseWorkDirs.size(), r.plural ? r.folders.size() - 1 : 1);
        for (qsizetype i = 1; i < r.folders.size(); ++i) {
            const QString dir = PathInHome(r.folders[i] + u'/' + sub + u'/');
            const TM_MemIniFile subInfo(dir + QStringLiteral("SubWorkDirInfo.dat"));
            EXPECT_EQ(subInfo.ReadInteger(QStringLiteral("DataInfo"), QStringLiteral("WorkDirNo"), -1), i);
            EXPECT_EQ(subInfo.ReadInteger(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirCount"), -1),
                      r.folders.size());
            QString main;
            subInfo.ReadStringEx(QStringLiteral("DataInfo"), QStringLiteral("MainWorkDir"), QString(), main);
            EXPECT_EQ(main, c.C_MainUseWorkDir);
        }
        // The work folder's use counter and the open-file record of the Work key.
        EXPECT_EQ(RegisRead_OpenFile(name), OwnAppHandle());
    }
}

TEST(ChildWindow, ANewDocumentNeverTakesAnExistingFolder) {
    MainFixture f;
    const QString work = PathInHome(QStringLiteral("work1/"));
    // Folders with every time name of the next two seconds exist already.
    QString first;
    GetDateTimeNowStr36(first);
    const int64_t n = first.toLongLong(nullptr, 36);
    QStringList taken;
    for (int64_t k = 0; k < 2000; ++k) {
        QString name;
        GetStr36(36, name, n + k);
        QDir().mkpath(work + name);
        taken.append(name);
    }
    TChildEditorForm* a = f.Open(PathInHome(QStringLiteral("docs/a.txt")));
    TChildEditorForm* b = f.Open(PathInHome(QStringLiteral("docs/b.txt")));
    const QString subA = a->Common()->C_MainUseWorkDir.mid(work.size()).chopped(1);
    const QString subB = b->Common()->C_MainUseWorkDir.mid(work.size()).chopped(1);
    EXPECT_FALSE(taken.contains(subA)) << subA.toStdString();
    EXPECT_FALSE(taken.contains(subB)) << subB.toStdString();
    EXPECT_NE(subA, subB);
    // The folders that were there stay empty.
    for (const QString& t : taken) ASSERT_TRUE(QDir(work + t).isEmpty()) << t.toStdString();
}

// A document opened, typed into and deactivated; then the process ends without closing anything.
MRZA_CHILD_ROLE(documents_edit_and_die) {
    MainFixture f;
    TChildEditorForm* a = f.Open(args.value(0), args.value(0));
    if (!a || !a->DocumentLoaded) return 2;
    QApplication::setActiveWindow(&f.main);
    if (!QTest::qWaitForWindowActive(&f.main)) return 4;
    TCustomEditor* pane = a->ChildEditor->MainEditor();
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_End);
    QTest::keyClicks(pane, QStringLiteral("XY"));
    QTest::keyClick(pane, Qt::Key_Return);
    QTest::keyClicks(pane, QStringLiteral("Z"));
    QTest::qWait(50);
    a->DoCheck = true;
    // Two panes one above the other, and a bookmark.
    TEditors* control = a->ChildEditor;
    control->FWindowDivideState = wdHDouble;
    control->FSplitPosY = 137;
    control->ChangeWindow(true);
    AddBookMarks(a->Common(), QStringLiteral("B1"), QStringLiteral("しおり"), 3, 2, 45000.5, 45001.25);
    a->Common()->C_BookMarkCount = 1;
    a->BookMarkInfoChanged = true;
    a->SavedEditorInfo = false;
    // Another document comes to the front: the first one's state is saved at its deactivation.
    f.Open(args.value(1));
    QTest::qWait(50);
    // What the document holds when the process ends, for the next instance to compare.
    const TCommonData& c = *a->Common();
    WriteFile(PathInHome(QStringLiteral("expected.txt")),
              (DocText(a) + u'\n' + QString::number(c.C_CurCharX) + u'\n' + QString::number(c.C_CurCharY) + u'\n' +
               QString::number(control->FSplitPosY))
                  .toUtf8());
    std::fflush(stdout);
    std::_Exit(a->SavedEditorInfo ? 0 : 3);
}

TEST(ChildWindow, ADocumentComesBackFromItsWorkFilesWithoutReadingItsFile) {
    const QString file = PathInHome(QStringLiteral("docs/keep.txt"));
    WriteFile(file, QByteArray("first line\r\nsecond line\r\n"));
    ASSERT_EQ(RunChild("documents_edit_and_die", {file, PathInHome(QStringLiteral("docs/other.txt"))}), 0);
    // The file is gone: only the work folder can bring the document back.
    ASSERT_TRUE(QFile::remove(file));
    MainFixture f;
    TChildEditorForm* w = f.Open(file, file);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Restored());
    EXPECT_FALSE(w->DocumentLoaded);
    const QStringList expected = QString::fromUtf8(ReadFile(PathInHome(QStringLiteral("expected.txt")))).split(u'\n');
    ASSERT_EQ(expected.size(), 4);
    EXPECT_TRUE(expected[0].contains(QStringLiteral("first line")));
    EXPECT_EQ(DocText(w), expected[0]);
    // The caret, the pane layout and the bookmarks come back with the document; its first paint
    // applies the layout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->FirstPainted; }, 30000));
    EXPECT_EQ(QString::number(w->Common()->C_CurCharX), expected[1]);
    EXPECT_EQ(QString::number(w->Common()->C_CurCharY), expected[2]);
    EXPECT_EQ(w->ChildEditor->WindowDivideState(), wdHDouble);
    EXPECT_EQ(QString::number(w->ChildEditor->FSplitPosY), expected[3]);
    ASSERT_EQ(w->Common()->C_BookMarkCount, 1);
    EXPECT_EQ(w->Common()->C_BookMarkIDs.at(0), QStringLiteral("B1"));
    EXPECT_EQ(w->Common()->C_BookMarkNames.at(0), QStringLiteral("しおり"));
    EXPECT_EQ(w->Common()->C_BookMarkPoses.at(0), 3);
    EXPECT_EQ(w->AccessCount, 2u);
    EXPECT_TRUE(w->DoCheck);
    for (const auto& shown : f.responder.Shown) EXPECT_FALSE(shown.Text.contains(QStringLiteral("ChildEditorF")));
}

// A document whose folder search over the open documents left its word in the work folder; then the
// process ends without closing anything.
MRZA_CHILD_ROLE(documents_searched_and_die) {
    MainFixture f;
    TChildEditorForm* a = f.Open(args.value(0), args.value(0));
    if (!a || !a->DocumentLoaded) return 2;
    TCustomEditor* pane = a->ChildEditor->MainEditor();
    SetSearchWordInfoFrom(pane, QStringLiteral("語句"));
    pane->SaveListInfo_SearchInfo(a->Common()->C_MainUseWorkDir);
    a->ChildEditor->ChangeFile(true);
    a->FirstPainted = true;
    a->SavedEditorInfo = false;
    f.Open(args.value(1));
    QTest::qWait(50);
    std::fflush(stdout);
    std::_Exit(a->SavedEditorInfo ? 0 : 3);
}

// Restored with the work-file panel open (and not its opener), the document takes its searched word
// back into itself and into the search.
TEST(ChildWindow, ARestoredDocumentTakesBackItsSearchedWord) {
    const QString file = PathInHome(QStringLiteral("docs/searched.txt"));
    WriteFile(file, QByteArray("語句のある行\r\n"));
    ASSERT_EQ(RunChild("documents_searched_and_die", {file, PathInHome(QStringLiteral("docs/other.txt"))}), 0);
    MainFixture f;
    f.main.ShowWorkFilerForm();
    ASSERT_NE(WorkFilerDatas().WorkFilerForm, nullptr);
    TChildEditorForm* w = f.Open(file, file);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Restored());
    EXPECT_EQ(w->Common()->C_SearchWord1, QStringLiteral("語句"));
    ASSERT_NE(f.main.FSearch, nullptr);
    EXPECT_EQ(f.main.FSearch->SearchWord, QStringLiteral("語句"));
}

TEST(ChildWindow, AJoinedOpenReadsTheListedFilesIntoOneDocument) {
    const QString one = PathInHome(QStringLiteral("docs/one.txt"));
    const QString two = PathInHome(QStringLiteral("docs/two.txt"));
    WriteFile(one, QByteArray("first\r\n"));
    WriteFile(two, QByteArray("second\r\n"));
    MainFixture f;
    f.main.FSerialFiles = std::make_unique<std::vector<TSerialFilesListInfo>>();
    f.main.FSerialFiles->push_back({one, ccShift_JIS, -1});
    f.main.FSerialFiles->push_back({two, ccShift_JIS, -1});
    f.main.FOpeningSerialFiles = true;
    ShellDatas().IsPlural = true;
    TChildEditorForm* w = f.Open(PathInHome(QStringLiteral("docs/joined.txt")));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(f.main.FOpeningSerialFiles);
    EXPECT_FALSE(w->Restored());
    EXPECT_TRUE(DocText(w).contains(QStringLiteral("first")));
    EXPECT_TRUE(DocText(w).contains(QStringLiteral("second")));
    EXPECT_LT(DocText(w).indexOf(QStringLiteral("first")), DocText(w).indexOf(QStringLiteral("second")));
}

TEST(ChildWindow, TheFirstRestoreOfAMaximisedWindowFillsTheClientArea) {
    MainFixture f;
    TChildEditorForm* w = f.Open(PathInHome(QStringLiteral("docs/max.txt")));
    ASSERT_NE(w, nullptr);
    QMdiSubWindow* sub = w->SubWindow();
    ASSERT_NE(sub, nullptr);
    sub->setGeometry(10, 10, 120, 90);
    sub->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->SizeChangeCount, 1);
    sub->showNormal();
    QTest::qWait(20);
    EXPECT_EQ(w->SizeChangeCount, 2);
    EXPECT_EQ(sub->geometry(), QRect(QPoint(0, 0), f.main.MDIClient->viewport()->size()));
    // Later restores keep the size the user gives the window.
    sub->setGeometry(5, 5, 150, 100);
    sub->showMaximized();
    sub->showNormal();
    QTest::qWait(20);
    EXPECT_EQ(w->SizeChangeCount, 2);
    EXPECT_EQ(sub->geometry().size(), QSize(150, 100));
}

TEST(ChildWindow, TheCurrentTabHasItsOwnTextColour) {
    MainFixture f;
    TCommonOptionForm& o = *CommonOptionForm();
    o.FActiveTabFontColor = 0x0000FF; // red, stored blue-green-red
    o.FTabFontColor = 0x00FF00;
    o.FActiveTabFontStyle = 1; // bold
    TChildEditorForm* a = f.Open(PathInHome(QStringLiteral("docs/a.txt")));
    TChildEditorForm* b = f.Open(PathInHome(QStringLiteral("docs/b.txt")));
    ASSERT_TRUE(a && b);
    QTabBar* tabs = f.main.findChild<QTabBar*>(QStringLiteral("FileNameTabControl"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    for (int round = 0; round < 2; ++round) {
        const int current = tabs->currentIndex();
        ASSERT_GE(current, 0);
        EXPECT_EQ(tabs->tabTextColor(current), QColor(255, 0, 0));
        EXPECT_EQ(tabs->tabTextColor(1 - current), QColor(0, 255, 0));
        // The other tab becomes current: the colours follow.
        tabs->setCurrentIndex(1 - current);
        QCoreApplication::processEvents();
        EXPECT_EQ(tabs->currentIndex(), 1 - current);
    }
    EXPECT_TRUE(tabs->styleSheet().contains(QStringLiteral("font-weight: bold")));
    EXPECT_FALSE(tabs->grab().isNull());
}

namespace {
// The object names of the menus the main window's menu bar shows.
QStringList BarMenuNames(TEditorMainForm& Main) {
    QStringList names;
    for (QAction* a : Main.menuBar()->actions())
        if (a->menu()) names << a->menu()->objectName();
    return names;
}
} // namespace

TEST(ChildWindow, TheActiveDocumentWindowsMenuShowsInTheMainWindow) {
    MainFixture f;
    const QStringList own = BarMenuNames(f.main);
    ASSERT_TRUE(own.contains(QStringLiteral("FileItem")));
    TChildEditorForm* a = f.Open(PathInHome(QStringLiteral("docs/a.txt")));
    TChildEditorForm* b = f.Open(PathInHome(QStringLiteral("docs/b.txt")));
    ASSERT_TRUE(a && b);
    // The search-information line's three items lead the document window's menus.
    QStringList expected{QStringLiteral("CHI_FindDirShowItem"), QStringLiteral("CHI_SearchWordItem"),
                         QStringLiteral("CHI_ReplaceWordItem")};
    for (const QString& n : own) expected << QStringLiteral("CHI_") + n;
    EXPECT_EQ(BarMenuNames(f.main), expected);
    // The bar holds the active window's own menus.
    EXPECT_EQ(f.main.menuBar()->actions(), b->ChildEditorMenu->actions());
    // Commands this window runs are enabled; the others are not.
    auto* next = b->ChildEditorMenu->findChild<QAction*>(QStringLiteral("CHI_NextWindowItem"));
    auto* fileNew = b->ChildEditorMenu->findChild<QAction*>(QStringLiteral("CHI_FileNewItem"));
    auto* scrollBarOptions = b->ChildEditorMenu->findChild<QAction*>(QStringLiteral("CHI_ScrollBarOptItem"));
    ASSERT_TRUE(next && fileNew && scrollBarOptions);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_TRUE(fileNew->isEnabled());
    // The window options' pages open for the active document.
    EXPECT_TRUE(scrollBarOptions->isEnabled());
    // The extension table opens from the document's menu, placed as opened from a document.
    auto* extTable = b->ChildEditorMenu->findChild<QAction*>(QStringLiteral("CHI_Ext_OptionItem"));
    ASSERT_TRUE(extTable && OptionDatas().Ext_OptionForm);
    EXPECT_TRUE(extTable->isEnabled());
    int shownAs = -1;
    whenShown<TExt_OptionForm>([&](TExt_OptionForm* d) {
        shownAs = d->Ext_OptionShowType;
        d->close();
    });
    extTable->trigger();
    EXPECT_EQ(shownAs, eosChild);
    f.main.MDIClient->setActiveSubWindow(a->SubWindow());
    QCoreApplication::processEvents();
    EXPECT_EQ(f.main.menuBar()->actions(), a->ChildEditorMenu->actions());
    // Without document windows the main window's own menus come back.
    f.main.MDIClient->closeAllSubWindows();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(BarMenuNames(f.main), own);
}

TEST(ChildWindow, FileInfoKeysRoundTripAndMissingKeysGiveTheirDefaults) {
    MainFixture f;
    TChildEditorForm* w = f.Open(PathInHome(QStringLiteral("docs/keys.txt")));
    const QString info = w->Common()->C_MainUseWorkDir + QStringLiteral("FileInfo.dat");
    // Values other than the defaults survive a write and a read.
    w->UseLineEndCodeType = 2;
    w->LineEndCodeIndex_CR = 7;
    w->LineEndCodeSetMethod[5] = 6;
    w->CR_LF_Method = {2, 1, 0, 2};
    w->CtrlCodeSet[7] = 1;
    w->ChildPartOffSet = 4096;
    w->ChildPartReadSize = 100;
    w->ChildPartOriginalFileName = QStringLiteral("/x/元.txt");
    w->CHI_ShowFileOpeBtnsChecked = false;
    w->OptionPage = 3;
    w->SaveFormInfoA();
    w->SaveFormInfoB();
    w->SaveFormInfo();
    w->UseLineEndCodeType = 0;
    w->LineEndCodeSetMethod.fill(9);
    w->CR_LF_Method.fill(9);
    w->CtrlCodeSet.fill(9);
    w->ChildPartOffSet = 0;
    w->ChildPartReadSize = -1;
    w->LoadFormInfo();
    EXPECT_EQ(w->UseLineEndCodeType, 2);
    EXPECT_EQ(w->LineEndCodeIndex_CR, 7);
    EXPECT_EQ(w->LineEndCodeSetMethod[5], 6);
    EXPECT_EQ(w->CR_LF_Method, (std::array<uint8_t, 4>{2, 1, 0, 2}));
    EXPECT_EQ(w->Common()->C_CR_LF_Method_DragDrop, 2);
    EXPECT_EQ(w->CtrlCodeSet[7], 1);
    EXPECT_EQ(w->ChildPartOffSet, 4096);
    EXPECT_EQ(w->ChildPartReadSize, 100);
    EXPECT_EQ(w->ChildPartOriginalFileName, QStringLiteral("/x/元.txt"));
    EXPECT_FALSE(w->CHI_ShowFileOpeBtnsChecked);
    EXPECT_EQ(w->OptionPage, 3);
    // The keys as stored.
    {
        const TM_MemIniFile ini(info);
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("OptionInfo"), QStringLiteral("LineEndCodeSet_CommonWorkFile_CopyBox"), -1), 6);
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("OptionInfo"), QStringLiteral("CtrlCodeEdit_MemoFile_Paste"), -1), 1);
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("OptionInfo"), QStringLiteral("CR_LF_Method_DragDrop"), -1), 2);
    }
    // Without [OptionInfo] and the partial-open keys every value is its default.
    {
        TM_MemIniFile ini(info);
        ini.EraseSection(QStringLiteral("OptionInfo"));
        ini.EraseSection(QStringLiteral("FileInfo"));
        ini.UpdateFile();
    }
    w->LoadFormInfo();
    EXPECT_EQ(w->UseLineEndCodeType, 0);  // line ends told apart, as a new document's are
    EXPECT_EQ(w->OptionPage, 0);
    EXPECT_EQ(w->OptionChildPage, -1);
    EXPECT_EQ(w->LineEndCodeIndex_CRLF, 1);
    EXPECT_EQ(w->LineEndCodeIndex_CR, 2);
    EXPECT_EQ(w->LineEndCodeIndex_LF, 3);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(w->LineEndCodeSetMethod[i], i % 2 == 0 ? 1 : 0) << i;
    EXPECT_EQ(w->CR_LF_Method, (std::array<uint8_t, 4>{0, 0, 0, 0}));
    for (uint8_t v : w->CtrlCodeSet) EXPECT_EQ(v, 3);
    EXPECT_EQ(w->ChildPartLineEndCodeSet, -1);
    EXPECT_EQ(w->ChildPartCtrlCodeSet, 3);
    EXPECT_FALSE(w->ChildPartIsInvalidLineEndCode);
    EXPECT_EQ(w->ChildPartOffSet, 0);
    EXPECT_EQ(w->ChildPartReadSize, -1);
    EXPECT_EQ(w->ChildPartWF_CharNum, 2048);
    EXPECT_TRUE(w->CHI_ShowFileOpeBtnsChecked);
}

namespace {

bool Finished(TChildEditorForm* w) {
    return TM_MemIniFile(w->Common()->C_MainUseWorkDir + QStringLiteral("FileInfo.dat"))
        .ReadBool(QStringLiteral("DataInfo"), QStringLiteral("Finished"), false);
}
void ClearFinished(TChildEditorForm* w) { w->SetFinished(false); }
int64_t AccessTimes(TChildEditorForm* w) {
    return TM_MemIniFile(w->Common()->C_MainUseWorkDir + QStringLiteral("FileInfo.dat"))
        .ReadInt64(QStringLiteral("FileInfo"), QStringLiteral("AccessTimes"), -1);
}
// Brings Other's window to the front, so that the active one is deactivated.
void Activate(MainFixture& f, TChildEditorForm* Other) {
    f.main.MDIClient->setActiveSubWindow(Other->SubWindow());
    QCoreApplication::processEvents();
}

} // namespace

TEST(ChildWindow, DeactivationSavesOnceUntilTheDocumentChanges) {
    MainFixture f;
    TChildEditorForm* a = f.Open(PathInHome(QStringLiteral("docs/a.txt")));
    TChildEditorForm* b = f.Open(PathInHome(QStringLiteral("docs/b.txt")));
    Activate(f, a);
    ASSERT_EQ(f.main.FActiveChild, a);
    // A changed document that has not painted yet is not saved, and its state stays unsaved.
    a->ChildEditor->ChangeFile(true);
    a->FirstPainted = false;
    ClearFinished(a);
    a->FormDeactivate();
    EXPECT_FALSE(Finished(a));
    EXPECT_FALSE(a->SavedEditorInfo);
    // Painted: the next deactivation saves.
    Activate(f, a);
    a->FirstPainted = true;
    QTest::qWait(20);
    Activate(f, b);
    EXPECT_TRUE(Finished(a));
    EXPECT_TRUE(a->SavedEditorInfo);
    const int64_t first = AccessTimes(a);
    EXPECT_GE(first, 20);
    // Unchanged: further deactivations save nothing.
    ClearFinished(a);
    Activate(f, a);
    Activate(f, b);
    EXPECT_FALSE(Finished(a));
    // A change to the document makes the next deactivation save again, with the grown open time.
    Activate(f, a);
    a->ChildEditor->ChangeFile(true);
    QTest::qWait(20);
    Activate(f, b);
    EXPECT_TRUE(Finished(a));
    EXPECT_GE(AccessTimes(a), first + 20);
}

TEST(ChildWindow, OpeningAnotherDocumentSavesTheStateOfTheOneInFront) {
    MainFixture f;
    TChildEditorForm* a = f.Open(PathInHome(QStringLiteral("docs/a.txt")));
    ASSERT_TRUE(a);
    a->FirstPainted = true;
    a->ChildEditor->ChangeFile(true);
    ClearFinished(a);
    // The new window takes the front while it shows; the one it replaces is still deactivated.
    TChildEditorForm* b = f.Open(PathInHome(QStringLiteral("docs/b.txt")));
    ASSERT_TRUE(b);
    EXPECT_TRUE(Finished(a));
    EXPECT_TRUE(a->SavedEditorInfo);
    EXPECT_EQ(f.main.FActiveChild, b);
}

TEST(ChildWindow, EditTypeFollowsEditsAndSaves) {
    MainFixture f;
    TChildEditorForm* w = f.Open(PathInHome(QStringLiteral("docs/e.txt")));
    TCommonData& c = *w->Common();
    struct Row {
        bool edited;
        int64_t changes;
        uint8_t type;
    } rows[] = {{false, 0, 0}, {true, 0, 1}, {true, 3, 2}};
    for (const Row& r : rows) {
        c.C_EditSystemTime = r.edited ? std::array<uint16_t, 8>{2026, 12, 1, 14, 7, 30, 15, 0}
                                      : std::array<uint16_t, 8>{1899, 12, 6, 30, 0, 0, 0, 0};
        c.C_FileChangeCount = r.changes;
        EXPECT_EQ(w->GetEditType(), r.type);
        w->SaveFileInfo();
        EXPECT_EQ(TM_MemIniFile(c.C_MainUseWorkDir + QStringLiteral("FileInfo.dat"))
                      .ReadInteger(QStringLiteral("FileInfo"), QStringLiteral("EditType"), -1),
                  r.type);
    }
}

TEST(ChildWindow, OptionSetChosenByMethodWithFilesPresentOrMissing) {
    // Each set file marks itself in the number text of the window names; "" is the factory set.
    // Method 12 shows the options dialog: choice 0 cancels it, another number picks that row and OK.
    struct Row {
        uint8_t method;
        bool ext, now, common, prev;
        const char* expected;
        int choice = 0;
    } rows[] = {
        {0, true, true, true, false, "EXT"},   {0, false, true, true, false, "NOW"},
        {0, false, false, true, false, "COM"}, {0, false, false, false, false, ""},
        {6, true, true, true, false, "NOW"},   {1, false, true, true, false, "COM"},
        {3, true, true, true, false, "EXT"},   {9, true, true, true, false, "COM"},
        {10, true, true, true, true, ""},      {11, false, true, true, true, "PRE"},
        {11, false, true, true, false, "NOW"}, {12, false, true, true, false, "NOW"},
        {12, false, false, false, false, ""},  {12, true, true, true, false, "COM", 6},
        {12, false, true, true, true, "PRE", 10}, {12, false, true, true, false, "", 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.method) << r.ext << r.now << r.common << r.prev << r.choice);
        MainFixture f;
        InstallFactorySet();
        const QString dir = GetAppDataDir();
        for (const char* name : {"UseOption_Now.mzd", "UseOption_Common.mzd", "UseOption_Prev.mzd", "ext.opt"})
            QFile::remove(dir + u'/' + QString::fromLatin1(name));
        TOptionForm writer;
        const auto write = [&](const char* name, const char* marker) {
            writer.Cur.WindowNameNumberForwardStr = QString::fromLatin1(marker);
            writer.WriteSpecialOption(dir + u'/' + QString::fromLatin1(name), true);
        };
        if (r.now) write("UseOption_Now.mzd", "NOW");
        if (r.common) write("UseOption_Common.mzd", "COM");
        if (r.prev) write("UseOption_Prev.mzd", "PRE");
        write("ext.opt", "EXT");
        TExt_OptionForm ext;
        ext.Rows.push_back({QStringLiteral("txt"), dir + QStringLiteral("/ext.opt"), true});
        OptionDatas().Ext_OptionForm = &ext;
        OptionDatas().Use_Ext_Option = r.ext;
        ShellDatas().OptionSelectMethod = r.method;
        bool asked = false;
        if (r.method == 12)
            whenShown<TOptionForm>([&](TOptionForm* d) {
                asked = true;
                EXPECT_TRUE(d->windowTitle().contains(QStringLiteral("オプションの選択")));
                if (r.choice == 0) {
                    QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
                    return;
                }
                QTreeWidgetItem* item = d->OptionListView->topLevelItem(r.choice - 1);
                d->OptionListView->clearSelection();
                item->setSelected(true);
                QTest::mouseClick(d->OkBtn, Qt::LeftButton);
            });
        static int n = 0;
        TChildEditorForm* w = f.Open(PathInHome(QStringLiteral("docs/o%1.txt").arg(++n)));
        EXPECT_EQ(asked, r.method == 12);
        EXPECT_EQ(w->Common()->C_WindowNameNumberForwardStr, QString::fromLatin1(r.expected));
        // The applied set is the previous one for the next document.
        TOptionForm reader;
        ASSERT_TRUE(reader.ReadSpecialOption(dir + QStringLiteral("/UseOption_Prev.mzd"), true));
        EXPECT_EQ(reader.Cur.WindowNameNumberForwardStr, QString::fromLatin1(r.expected));
        OptionDatas().Ext_OptionForm = nullptr;
        OptionDatas().Use_Ext_Option = false;
        ShellDatas().OptionSelectMethod = 0;
    }
}

// An extension in capitals finds its row; a refused option file falls back as a missing one.
TEST(ChildWindow, ExtensionSetsCompareWithoutCaseAndARefusedFileFallsBack) {
    MainFixture f;
    InstallFactorySet();
    const QString dir = GetAppDataDir();
    TOptionForm writer;
    writer.Cur.WindowNameNumberForwardStr = QStringLiteral("EXT");
    writer.WriteSpecialOption(dir + QStringLiteral("/ext.opt"), true);
    writer.Cur.WindowNameNumberForwardStr = QStringLiteral("NOW");
    writer.WriteSpecialOption(dir + QStringLiteral("/UseOption_Now.mzd"), true);
    WriteFile(dir + QStringLiteral("/refused.opt"), "[OptionInfo]\r\nWindowNameNumberForwardStr=BAD\r\n");
    TExt_OptionForm ext;
    ext.Rows.push_back({QStringLiteral("txt"), dir + QStringLiteral("/ext.opt"), true});
    ext.Rows.push_back({QStringLiteral("md"), dir + QStringLiteral("/refused.opt"), true});
    OptionDatas().Ext_OptionForm = &ext;
    OptionDatas().Use_Ext_Option = true;
    EXPECT_EQ(f.Open(PathInHome(QStringLiteral("docs/UP.TXT")))->Common()->C_WindowNameNumberForwardStr,
              QStringLiteral("EXT"));
    EXPECT_EQ(f.Open(PathInHome(QStringLiteral("docs/notes.md")))->Common()->C_WindowNameNumberForwardStr,
              QStringLiteral("NOW"));
    OptionDatas().Ext_OptionForm = nullptr;
    OptionDatas().Use_Ext_Option = false;
}

// Without the factory file the user is told its path and the document gets the values as they stand.
TEST(ChildWindow, AMissingFactorySetIsReportedAndTheCurrentValuesStay) {
    MainFixture f;
    QFile::remove(GetAppDataDir() + QStringLiteral("/Init/MZ_Init.opt"));
    ShellDatas().OptionSelectMethod = 4;
    OptionDatas().OptionForm->Cur.WindowNameNumberForwardStr = QStringLiteral("KEPT");
    TChildEditorForm* w = f.Open(PathInHome(QStringLiteral("docs/f.txt")));
    EXPECT_EQ(w->Common()->C_WindowNameNumberForwardStr, QStringLiteral("KEPT"));
    const QString text = QStringLiteral("共通オプションの初期化ファイル\r\n") + GetAppDataDir() +
                         QStringLiteral("/Init/MZ_Init.opt\r\nを開くことができません。");
    EXPECT_TRUE(std::any_of(f.responder.Shown.begin(), f.responder.Shown.end(),
                            [&](const TMessageRequest& r) { return r.Text == text; }));
    ShellDatas().OptionSelectMethod = 0;
}

TEST(ChildWindow, ARestoredDocumentKeepsItsOwnOptions) {
    // A named document keeps its work files when it closes.
    const QString name = PathInHome(QStringLiteral("docs/r.txt"));
    WriteFile(name, "r");
    {
        MainFixture f;
        TOptionForm writer;
        writer.Cur.WindowNameNumberForwardStr = QStringLiteral("NOW");
        writer.WriteSpecialOption(GetAppDataDir() + QStringLiteral("/UseOption_Now.mzd"), true);
        f.Open(name, name);
    }
    MainFixture f;
    TOptionForm writer;
    writer.Cur.WindowNameNumberForwardStr = QStringLiteral("LATER");
    writer.WriteSpecialOption(GetAppDataDir() + QStringLiteral("/UseOption_Now.mzd"), true);
    TChildEditorForm* w = f.Open(name, name);
    EXPECT_TRUE(w->Restored());
    EXPECT_EQ(w->Common()->C_WindowNameNumberForwardStr, QStringLiteral("NOW"));
}

namespace {

// The window order as the base names of its documents.
QStringList Order(const TEditorMainForm& m) {
    QStringList names;
    for (const QString& n : m.FWindowTabStr) names.append(QFileInfo(n).completeBaseName());
    return names;
}
// Clicks tab Index of the strip with Button and Keys, as the user does.
void ClickTab(TEditorMainForm& m, int Index, Qt::MouseButton Button = Qt::LeftButton,
              Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    QTest::mouseClick(m.FileNameTabControl, Button, Keys, m.FileNameTabControl->tabRect(Index).center());
    QCoreApplication::processEvents();
}

} // namespace

TEST(WindowTabs, ANewTabEntersTheOrderWhereOpenTabPosTypeSays) {
    struct Row {
        uint8_t type;
        const char* order;
    } rows[] = {{0, "A B C N"}, {1, "N A B C"}, {2, "A N B C"}, {3, "A B N C"}, {4, "A B C N"}, {5, "A B C"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.type));
        MainFixture f;
        const QString dir = PathInHome(QStringLiteral("t%1/").arg(r.type));
        for (const char* n : {"A", "B", "C"}) f.Open(dir + QString::fromLatin1(n) + QStringLiteral(".txt"));
        // B becomes current by a click on its tab.
        ClickTab(f.main, 1);
        ASSERT_EQ(f.main.ActiveChildForm()->ChildName, dir + QStringLiteral("B.txt"));
        MirezaDatas().OpenTabPosType = r.type;
        TChildEditorForm* n = f.Open(dir + QStringLiteral("N.txt"));
        EXPECT_EQ(Order(f.main).join(u' '), QString::fromLatin1(r.order));
        EXPECT_EQ(f.main.FileNameTabControl->count(), f.main.FWindowTabStr.size());
        if (r.type <= 4) {
            EXPECT_EQ(f.main.FileNameTabControl->currentIndex(), f.main.FWindowTabStr.indexOf(n->ChildName));
            // Every caption carries its position.
            for (int i = 0; i < f.main.FileNameTabControl->count(); ++i)
                EXPECT_TRUE(f.main.FileNameTabControl->tabText(i).startsWith(QString::number(i + 1)))
                    << f.main.FileNameTabControl->tabText(i).toStdString();
        }
    }
}

TEST(WindowTabs, ClicksActivateACloseTheCurrentAndKeysDoNothing) {
    MainFixture f;
    const QString dir = PathInHome(QStringLiteral("c/"));
    for (const char* n : {"A", "B", "C"}) f.Open(dir + QString::fromLatin1(n) + QStringLiteral(".txt"));
    ASSERT_EQ(Order(f.main).join(u' '), QStringLiteral("A B C"));
    // A click on an inactive tab activates its document.
    ClickTab(f.main, 0);
    EXPECT_EQ(f.main.ActiveChildForm()->ChildName, dir + QStringLiteral("A.txt"));
    QString s;
    GetActiveFileName(s);
    EXPECT_EQ(s, QStringLiteral("No.1   A.txt"));
    EXPECT_EQ(GetTabNumber(), 1);
    // With Ctrl or Shift held a click on the current tab does nothing.
    ClickTab(f.main, 0, Qt::LeftButton, Qt::ControlModifier);
    ClickTab(f.main, 0, Qt::LeftButton, Qt::ShiftModifier);
    QTest::qWait(20);
    EXPECT_EQ(Order(f.main).join(u' '), QStringLiteral("A B C"));
    // A plain click on the current tab closes its document; a new, empty one leaves no work folder.
    const QString work = f.main.ActiveChildForm()->Common()->C_MainUseWorkDir;
    ClickTab(f.main, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.main.FWindowTabStr.size() == 2; }, 30000));
    EXPECT_EQ(Order(f.main).join(u' '), QStringLiteral("B C"));
    EXPECT_EQ(f.main.ChildForms().size(), 2);
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("FileInfo.dat")));
    EXPECT_EQ(RegisRead_OpenFile(dir + QStringLiteral("A.txt")), 0u);
    // Captions are renumbered after the close.
    EXPECT_TRUE(f.main.FileNameTabControl->tabText(0).startsWith(QStringLiteral("1")));
    // A right click on a tab that is not current opens the tab menu for its number.
    ClickTab(f.main, 1, Qt::RightButton);
    EXPECT_EQ(f.main.TabIndex_Popup, 1);
    EXPECT_EQ(f.main.TabPopupMenu->findChild<QAction*>(QStringLiteral("Tab_Cancel_PopItem"))->text(),
              QStringLiteral("No.2：キャンセル(&E)"));
    f.main.TabPopupMenu->close();
}

// A desktop asks for a context menu at the press of the right button, before the release: nothing
// answers that request, and the release opens one menu only: the tab menu on another tab, the
// document window's own pop-up on the current tab, the window list beside the tabs; never the main
// window's pop-up menu as well.
TEST(WindowTabs, ARightClickOnTheStripOpensOnlyItsOwnMenu) {
    MainFixture f;
    const QString dir = PathInHome(QStringLiteral("r/"));
    for (const char* n : {"A", "B"}) f.Open(dir + QString::fromLatin1(n) + QStringLiteral(".txt"));
    QTabBar* bar = f.main.FileNameTabControl;
    auto* strip = qobject_cast<QToolBar*>(bar->parentWidget());
    ASSERT_NE(strip, nullptr);
    TWindowsListForm* list = WindowsListDatas().WindowsListForm;
    ASSERT_NE(list, nullptr);
    // The popups open at the request and at the release.
    const auto rightClick = [](QWidget* W, const QPoint& At) {
        QStringList opened;
        QTest::mousePress(W, Qt::RightButton, Qt::NoModifier, At);
        QContextMenuEvent request(QContextMenuEvent::Mouse, At, W->mapToGlobal(At));
        QApplication::sendEvent(W, &request);
        QCoreApplication::processEvents();
        for (QWidget* p = QApplication::activePopupWidget(); p; p = QApplication::activePopupWidget()) {
            opened << QStringLiteral("request:") + p->objectName();
            p->close();
        }
        QTest::mouseRelease(W, Qt::RightButton, Qt::NoModifier, At);
        QCoreApplication::processEvents();
        for (QWidget* p = QApplication::activePopupWidget(); p; p = QApplication::activePopupWidget()) {
            opened << p->objectName();
            p->close();
        }
        return opened.join(u' ');
    };
    EXPECT_EQ(rightClick(bar, bar->tabRect(0).center()), QStringLiteral("TabPopupMenu"));
    EXPECT_EQ(f.main.TabPopupMenu->findChild<QAction*>(QStringLiteral("Tab_Cancel_PopItem"))->text(),
              QStringLiteral("No.1：キャンセル(&E)"));
    EXPECT_FALSE(list->isVisible());
    // The current tab's menu is its document window's pop-up, showing the window group.
    TChildEditorForm* current = f.main.ActiveChildForm();
    ASSERT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(rightClick(bar, bar->tabRect(1).center()), QStringLiteral("ChildPopupMenu"));
    EXPECT_EQ(f.main.TabIndex_Popup, 1);
    QAction* copyName = current->ChildMenuItem(QStringLiteral("CHI_CopyFileNamePopItem"));
    QAction* selCopy = current->ChildMenuItem(QStringLiteral("CHI_Sel_CopyPopItem"));
    ASSERT_TRUE(copyName && selCopy);
    EXPECT_TRUE(copyName->isVisible());
    EXPECT_FALSE(selCopy->isVisible());
    const QPoint beside(bar->geometry().right() + 40, bar->geometry().center().y());
    EXPECT_EQ(rightClick(strip, beside), QString());
    EXPECT_TRUE(list->isVisible());
    list->close();
}

// The question about one changed document closed from its tab sits by that tab: below it with the
// strip at the top, above it with the strip at the bottom.
TEST(WindowTabs, TheClosingQuestionSitsBesideItsTabOnEitherSide) {
    MainFixture f;
    const QString dir = PathInHome(QStringLiteral("q/"));
    for (const char* n : {"A", "B"}) f.Open(dir + QString::fromLatin1(n) + QStringLiteral(".txt"));
    TCommonOptionForm* o = CommonOptionForm();
    ASSERT_NE(o, nullptr);
    const uint8_t before = o->FWindowTabPos;
    ShellDatas().CurCloseType = cfSingle_PopupMenu;
    f.main.TabIndex_Popup = 0;
    for (const uint8_t pos : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(pos));
        o->FWindowTabPos = pos;
        f.main.SetWindowTab();
        QCoreApplication::processEvents();
        QTabBar* bar = f.main.FileNameTabControl;
        const QRect tab(bar->mapToGlobal(bar->tabRect(0).topLeft()), bar->tabRect(0).size());
        TClosingChangedFileForm d(&f.main);
        d.PlaceByTab();
        if (pos == 0) {
            EXPECT_EQ(d.y(), tab.bottom() + 10);
        } else {
            EXPECT_EQ(d.y() + d.height(), tab.top() - 10);
        }
        EXPECT_EQ(d.x(), tab.left());
    }
    o->FWindowTabPos = before;
    f.main.SetWindowTab();
    ShellDatas().CurCloseType = cfNone;
}

TEST(WindowTabs, MovingTheCurrentDocumentRenumbersAndKeepsItActive) {
    MainFixture f;
    const QString dir = PathInHome(QStringLiteral("m/"));
    for (const char* n : {"A", "B", "C", "D", "E"}) f.Open(dir + QString::fromLatin1(n) + QStringLiteral(".txt"));
    ClickTab(f.main, 2);
    f.main.MoveTabTop();
    EXPECT_EQ(Order(f.main).join(u' '), QStringLiteral("C A B D E"));
    EXPECT_EQ(f.main.ActiveChildForm()->ChildName, dir + QStringLiteral("C.txt"));
    EXPECT_EQ(f.main.FileNameTabControl->currentIndex(), 0);
    for (int i = 0; i < 5; ++i) {
        const QString caption = f.main.FileNameTabControl->tabText(i);
        EXPECT_TRUE(caption.startsWith(QString::number(i + 1))) << caption.toStdString();
        EXPECT_TRUE(caption.contains(Order(f.main)[i])) << caption.toStdString();
    }
    EXPECT_TRUE(f.main.ActiveChildForm()->UseWindowName.contains(QStringLiteral("1"))) ;
    // The work-file panel's tab column follows the new order.
    const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    ASSERT_TRUE(panel);
    for (int i = 0; i < 5; ++i) {
        const int32_t row = panel->GetWorkFileListIndex(f.main.FWindowTabStr[i]);
        ASSERT_GE(row, 0) << i;
        EXPECT_EQ(panel->Cell(row, TWorkFilerForm::kTabCol), QString::number(i + 1)) << Order(f.main)[i].toStdString();
    }
    // Moving past the last place does nothing; activation past it wraps to the first.
    f.main.MoveTabLast();
    EXPECT_EQ(Order(f.main).join(u' '), QStringLiteral("A B D E C"));
    f.main.MoveTabNext();
    EXPECT_EQ(Order(f.main).join(u' '), QStringLiteral("A B D E C"));
    f.main.MoveCurrentNext();
    EXPECT_EQ(f.main.ActiveChildForm()->ChildName, dir + QStringLiteral("A.txt"));
}

TEST(WindowTabs, TwoStepActivationTable) {
    struct Row {
        int32_t current, count, step, prior, next;
    } rows[] = {
        {1, 5, 2, 0, 3}, {0, 5, 2, 4, 2}, {4, 5, 2, 2, 0}, {3, 5, 2, 1, 4}, {2, 5, 0, 0, 4}, {0, 1, 2, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Prior2Index(r.current, r.count, r.step), r.prior) << r.current << "/" << r.count;
        EXPECT_EQ(Next2Index(r.current, r.count, r.step), r.next) << r.current << "/" << r.count;
    }
}

TEST(WindowTabs, AReadOnlyDocumentShowsTheMarkInItsCaption) {
    MainFixture f;
    const QString dir = PathInHome(QStringLiteral("ro/"));
    WriteFile(dir + QStringLiteral("R.txt"), QByteArray("text"));
    f.Open(dir + QStringLiteral("W.txt"));
    ChildEditorDatas().OpenReadOnlyType = 1;
    TChildEditorForm* r = f.Open(dir + QStringLiteral("R.txt"), dir + QStringLiteral("R.txt"));
    ChildEditorDatas().OpenReadOnlyType = 0;
    EXPECT_TRUE(r->Common()->C_IsReadOnly);
    EXPECT_TRUE(f.main.FileNameTabControl->tabText(1).contains(QStringLiteral("★")))
        << f.main.FileNameTabControl->tabText(1).toStdString();
    EXPECT_FALSE(f.main.FileNameTabControl->tabText(0).contains(QStringLiteral("★")));
    EXPECT_TRUE(r->UseWindowName.contains(QStringLiteral("★"))) << r->UseWindowName.toStdString();
}

TEST(ChildWindow, AFailedLoadShowsTheRestartMessageAndAsksTheProgramToClose) {
    MainFixture f;
    TChildEditorForm* a = f.Open(PathInHome(QStringLiteral("docs/a.txt")));
    TChildEditorForm* b = f.Open(PathInHome(QStringLiteral("docs/b.txt")));
    QPointer<TChildEditorForm> failed = b;
    Activate(f, a);
    b->Common()->C_OpenError = true;
    f.responder.Shown.clear();
    ModalScript confirm({{QStringLiteral("ConfirmWhenClosingForm"),
                          [](QWidget* d) { static_cast<TConfirmWhenClosingForm*>(d)->OkBtn->click(); }}});
    Activate(f, b);
    ASSERT_FALSE(f.responder.Shown.empty());
    EXPECT_EQ(f.responder.Shown.front().Text, QStringLiteral("ミレザエディタを終了しますので、再起動してください。"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.isNull(); }, 30000));
    // The program's own close request follows, confirmed once for every document left: nothing is
    // left open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.main.isVisible(); }, 30000));
}

TEST(OptionChoice, TheMenuStoresTheChoiceAndTheCaptionNamesIt) {
    MainFixture f;
    f.main.PopupMenu_UseOptionA(QPoint(10, 10));
    QMenu* menu = f.main.UseOptionPopupMenu;
    ASSERT_NE(menu, nullptr);
    auto* now1 = menu->findChild<QAction*>(QStringLiteral("UseOption_Now1PopItem"));
    ASSERT_NE(now1, nullptr);
    EXPECT_EQ(now1->text(), QStringLiteral("(&H)現在1"));
    OptionDatas().OptionForm->ShowTitle_OptionCheck = true;
    now1->trigger();
    EXPECT_EQ(ShellDatas().OptionSelectMethod, 7);
    EXPECT_TRUE(f.main.windowTitle().endsWith(QStringLiteral("mrza32_X 現在1"))) << f.main.windowTitle().toStdString();
    // The cancel item changes nothing; without the caption check box the caption is the name alone.
    menu->findChild<QAction*>(QStringLiteral("UseOption_CancelPopItem"))->trigger();
    EXPECT_EQ(ShellDatas().OptionSelectMethod, 7);
    OptionDatas().OptionForm->ShowTitle_OptionCheck = false;
    f.main.SetCaption_Option();
    EXPECT_TRUE(f.main.windowTitle().endsWith(QStringLiteral("mrza32_X"))) << f.main.windowTitle().toStdString();
    // The per-file choice is offered.
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("UseOption_SelectPopItem"))->isEnabled());
    menu->close();
}

// The two boxes of the options dialog's page "設定": "タイトルに表示" makes the main window's caption
// name the set in use at once, and both are stored when the dialog closes and shown when it opens again.
TEST(OptionChoice, TheSetPageBoxesRefreshTheCaptionAndAreKept) {
    MainFixture f;
    TOptionForm* options = OptionDatas().OptionForm;
    ASSERT_NE(options, nullptr);
    const auto open = [&] {
        options->FormShow();
        options->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
        options->SetActivePage(QStringLiteral("TabSheet_Set"));
    };
    const auto box = [&](const char* Name) {
        return options->findChild<QCheckBox*>(QString::fromLatin1(Name));
    };
    open();
    QCheckBox* title = box("ShowTitle_OptionCheck");
    QCheckBox* start = box("InitOption_SelectCheck");
    ASSERT_TRUE(title && start);
    EXPECT_EQ(title->text(), QStringLiteral("タイトルに表示(&5)"));
    EXPECT_EQ(start->text(), QStringLiteral("起動時「@現在」(&4)"));
    EXPECT_FALSE(title->isChecked());
    const QString name = f.main.GetUseOptionName();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_FALSE(f.main.windowTitle().endsWith(name)) << f.main.windowTitle().toStdString();
    QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(4, title->height() / 2));
    EXPECT_TRUE(f.main.windowTitle().endsWith(QStringLiteral("mrza32_X ") + name))
        << f.main.windowTitle().toStdString();
    QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(4, start->height() / 2));
    EXPECT_TRUE(options->InitOption_SelectCheck);
    options->hide();
    options->FormClose();
    const QString common = MirezaRegis().DataPath + QStringLiteral("Option\\Common\\");
    EXPECT_EQ(plat::Registry::ReadInteger(common, u"ShowTitle_Option").value_or(0), 1);
    EXPECT_EQ(plat::Registry::ReadInteger(common, u"InitOption_Select").value_or(0), 1);
    // A new holder reads them at its start and its boxes show them; clearing the box clears the name.
    TOptionForm next;
    next.RegisRead_Common();
    EXPECT_TRUE(next.findChild<QCheckBox*>(QStringLiteral("ShowTitle_OptionCheck"))->isChecked());
    EXPECT_TRUE(next.findChild<QCheckBox*>(QStringLiteral("InitOption_SelectCheck"))->isChecked());
    open();
    EXPECT_TRUE(title->isChecked());
    QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(4, title->height() / 2));
    EXPECT_TRUE(f.main.windowTitle().endsWith(QStringLiteral("mrza32_X")))
        << f.main.windowTitle().toStdString();
    options->hide();
    options->FormClose();
}

TEST(ChildWindow, WhatOtherWindowsAskAboutTheOpenDocuments) {
    MainFixture f;
    const QString dir = PathInHome(QStringLiteral("q/"));
    WriteFile(dir + QStringLiteral("a.txt"), QByteArray("one\r\ntwo\r\n"));
    TChildEditorForm* a = f.Open(dir + QStringLiteral("a.txt"), dir + QStringLiteral("a.txt"));
    EXPECT_FALSE(CheckIsNewFileOpening());
    TChildEditorForm* n = f.Open(dir + QStringLiteral("new.txt"));
    EXPECT_TRUE(CheckIsNewFileOpening());
    TFileInfo info;
    ASSERT_TRUE(GetFileInfo(info, dir + QStringLiteral("a.txt")));
    EXPECT_TRUE(info.Opened);
    EXPECT_EQ(info.OpenIndex, 1);
    EXPECT_EQ(info.ReturnsCount, a->Common()->C_LastReturnCharY + 1);
    EXPECT_EQ(info.AccessCounts, 1u);
    EXPECT_FALSE(GetFileInfo(info, dir + QStringLiteral("none.txt")));
    // The save question with the document's information first.
    MirezaDatas().ShowFileInfoWhenSave = true;
    QString s;
    GetMsgWhenSave(n->Common(), dir + QStringLiteral("a.txt"), true, s);
    EXPECT_TRUE(s.startsWith(QStringLiteral("テキストファイル： 2\r\n"))) << s.toStdString();
    EXPECT_TRUE(s.endsWith(QStringLiteral("上書き保存しますか？"))) << s.toStdString();
    MirezaDatas().ShowFileInfoWhenSave = false;
    GetMsgWhenSave(nullptr, dir + QStringLiteral("a.txt"), true, s);
    EXPECT_TRUE(s.isEmpty());
    // The work-file panel's open mark.
    TWorkFilerForm panel;
    panel.WF_ItemOrders[4] = 2;
    panel.WorkFileListView = {{QStringLiteral("1"), {QStringLiteral("x"), QStringLiteral("●")}},
                              {QStringLiteral("2"), {QStringLiteral("●"), QString()}}};
    TWorkFilerForm* saved = WorkFilerDatas().WorkFilerForm;
    WorkFilerDatas().WorkFilerForm = &panel;
    EXPECT_TRUE(IsActiveWorkFile(0));
    EXPECT_FALSE(IsActiveWorkFile(1));
    EXPECT_FALSE(IsActiveWorkFile(2));
    EXPECT_FALSE(IsActiveWorkFile(-1));
    WorkFilerDatas().WorkFilerForm = saved;
}

TEST(OptionSets, AStoredSetChangesWhatTheControlShows) {
    const QString now = QStringLiteral("/UseOption_Now.mzd");
    {
        // Without any set the factory values are in force.
        MainFixture f;
        QFile::remove(GetAppDataDir() + now);
        TEditors* e = f.Open(PathInHome(QStringLiteral("docs/plain.txt")))->ChildEditor;
        EXPECT_EQ(e->GetTabString(), QStringLiteral("2"));
        EXPECT_TRUE(e->GetSymbolOption().Contains(soEOF));
        EXPECT_EQ(e->GetTextWindowColor(), 0xFF000005u);
        EXPECT_EQ(e->MainEditor()->font().pointSize(), 12);
    }
    MainFixture f;
    TOptionForm writer;
    TWindowOptionValues& v = writer.Cur;
    v.SetInt("FontSize", 20);
    v.TabString = QStringLiteral("8");
    v.SetBool("QuickWordWrap", false);
    v.SetBool("WordWrap", true);
    v.SetInt("WordWrapLength", 30);
    v.SetInt("WordWrapLength_Fix", 30);
    v.SetBool("EOFSymbol", false);
    v.SetBool("ShowVScale", false);
    v.SetColor("TextWindowColor", 0x000000FF);
    v.SetInt("LeftMargin", 9);
    // The control-code class with a colour of its own instead of its default.
    v.FontsChecked[fcCtrlCode0] = 1;
    v.DefaultStates[fcCtrlCode0] = 0;
    v.FontColors[fcCtrlCode0] = 0x0000FF00;
    writer.WriteSpecialOption(GetAppDataDir() + now, true);
    const QString file = PathInHome(QStringLiteral("docs/long.txt"));
    WriteFile(file, QByteArray(100, 'x'));
    TChildEditorForm* w = f.Open(file, file);
    TEditors* e = w->ChildEditor;
    EXPECT_EQ(e->GetTabString(), QStringLiteral("8"));
    EXPECT_EQ(e->MainEditor()->font().pointSize(), 20);
    EXPECT_TRUE(e->GetShowOption().Contains(soWordWrap));
    EXPECT_EQ(e->GetWordWrapLength(), 30);
    EXPECT_FALSE(e->GetSymbolOption().Contains(soEOF));
    EXPECT_FALSE(e->GetShowVScale());
    EXPECT_EQ(e->GetLeftMargin(), 9);
    EXPECT_EQ(e->GetTextWindowColor(), 0x000000FFu);
    EXPECT_EQ(w->Common()->C_DefinedFontColors[fcCtrlCode0], 0x0000FF00u);
    EXPECT_TRUE(w->Common()->C_FontsCheckedOption.Contains(fcCtrlCode0));
    // The line of 100 characters is wrapped at 30.
    EXPECT_GT(w->Common()->C_LastLine, 1);
    // The text area below the text shows the set's background.
    TUnitEditor* pane = e->MainEditor();
    pane->repaint();
    const QImage shot = pane->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() * 3 / 4), QColor(255, 0, 0));
    // The window's option file keeps the set: the control gives back what it was given.
    TOptionForm back;
    ASSERT_TRUE(back.SetCurrentOptionFrom(e));
    // The proportional mark follows the font the pane measured.
    for (size_t i = 0; i < v.Bools.size(); ++i) {
        if (std::string(OptionBoolKeys()[i].Name) != "Proportional") {
            EXPECT_EQ(back.Cur.Bools[i], v.Bools[i]) << OptionBoolKeys()[i].Name;
        }
    }
    EXPECT_EQ(back.Cur.Colors, v.Colors);
    EXPECT_EQ(back.Cur.TabString, v.TabString);
    EXPECT_EQ(back.Cur.Int("FontSize"), 20);
    // Later documents of this program's home do not get the wrapped set.
    QFile::remove(GetAppDataDir() + now);
}

TEST(OptionSets, TheReaderTakesDefaultsAndRefusesOtherEncodings) {
    MainFixture f;
    const QString file = PathInHome(QStringLiteral("opt/set.opt"));
    struct Row {
        std::vector<std::pair<const char*, const char*>> keys;
        const char* key;
        int32_t expected;
    } rows[] = {
        {{}, "WordWrapLength_Fix", 80},
        {{{"QuickWordWrap", "1"}, {"WordWrap", "1"}}, "WordWrap", 1},
        {{{"QuickWordWrap", "0"}, {"WordWrap", "1"}}, "WordWrap", 1},
        {{{"WordWrapLength_Fix", "0"}}, "WordWrapLength_Fix", 80},
        {{{"WordWrapLength", "-5"}}, "WordWrapLength", 80},
        {{{"LineLength", "1000"}}, "LineLength", 524288},
        {{{"SaveOneFile", "1"}}, "SaveOneFile", 1},
        {{{"FontSize", "abc"}}, "FontSize", 12},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        QFile::remove(file);
        QDir().mkpath(QFileInfo(file).absolutePath());
        TM_MemIniFile ini(file);
        ini.WriteString(QStringLiteral("OptionInfo"), QStringLiteral("Version"), QStringLiteral("32.05.01.02"));
        for (const auto& [k, value] : r.keys)
            ini.WriteString(QStringLiteral("OptionInfo"), QString::fromLatin1(k), QString::fromLatin1(value));
        ini.UpdateFile();
        TOptionForm reader;
        ASSERT_TRUE(reader.ReadSpecialOption(file, true));
        const std::string key = r.key;
        const bool isBool = std::any_of(OptionBoolKeys().begin(), OptionBoolKeys().end(),
                                        [&](const TOptionKey& k) { return key == k.Name; });
        EXPECT_EQ(isBool ? int32_t(reader.Cur.Bool(r.key)) : reader.Cur.Int(r.key), r.expected);
        EXPECT_EQ(reader.Cur.LineTopProhibit.size(), 51);
        EXPECT_EQ(reader.Cur.LineEndProhibit.size(), 22);
    }
    // A file in UTF-8 is refused with a message and reads as no set; the block keeps its values.
    WriteFile(file, QByteArray("[OptionInfo]\r\nFontSize=30\r\n"));
    TOptionForm reader;
    reader.Cur.SetInt("FontSize", 14);
    f.responder.Shown.clear();
    EXPECT_FALSE(reader.ReadSpecialOption(file, true));
    EXPECT_EQ(reader.Cur.Int("FontSize"), 14);
    ASSERT_EQ(f.responder.Shown.size(), 1u);
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("UTF-16LE(BOM)ではありません")));
    // A missing file is no set at all.
    EXPECT_FALSE(reader.ReadSpecialOption(file + QStringLiteral(".none"), true));
}

TEST(OptionSets, WrittenSetsReadBackWhole) {
    MainFixture f;
    const QString file = PathInHome(QStringLiteral("opt/new/deeper/whole.opt"));
    TOptionForm writer;
    TWindowOptionValues& v = writer.Cur;
    for (size_t i = 0; i < v.Bools.size(); ++i) v.Bools[i] = uint8_t(i % 3 == 0);
    v.SetBool("QuickWordWrap", true);
    v.SetBool("WordWrap", false);
    for (size_t i = 0; i < v.Colors.size(); ++i) v.Colors[i] = int32_t(0x00010203 * (i + 1));
    for (size_t i = 0; i < v.Ints.size(); ++i) v.Ints[i] = int32_t(i + 5);
    v.SetInt("LineLength", 524288);
    v.TabString = QStringLiteral("4,8");
    v.LineTopProhibit = QStringLiteral(" 、。 ");
    v.FontName = QStringLiteral("IPAGothic");
    v.FontColors[3] = 0x123456;
    v.DefaultStates[3] = 2;
    v.ChangedSearchStyles[28] = 5;
    writer.WriteSpecialOption(file, true);
    TOptionForm reader;
    ASSERT_TRUE(reader.ReadSpecialOption(file, true));
    EXPECT_TRUE(reader.Cur == v);
    // A file without its colour section leaves the classes as they were.
    TM_MemIniFile ini(file);
    ini.EraseSection(QStringLiteral("OptionColor"));
    ini.UpdateFile();
    reader.Cur.FontColors[3] = 0x654321;
    ASSERT_TRUE(reader.ReadSpecialOption(file, true));
    EXPECT_EQ(reader.Cur.FontColors[3], 0x654321);
}

TEST(OptionSets, ANewWrapWidthKeepsTheCaretAndOnlyColoursLeaveTheWrapping) {
    MainFixture f;
    const QString file = PathInHome(QStringLiteral("docs/wrap.txt"));
    QByteArray text;
    for (int i = 0; i < 100; ++i)
        text.append(char('a' + i % 26));
    WriteFile(file, text);
    TChildEditorForm* w = f.Open(file, file);
    TOptionForm* options = OptionDatas().OptionForm;
    ASSERT_NE(options, nullptr);
    TEditors* e = w->ChildEditor;
    ASSERT_TRUE(options->SetCurrentOptionFrom(e));
    options->Cur.SetBool("QuickWordWrap", false);
    options->Cur.SetBool("WordWrap", true);
    options->Cur.SetInt("WordWrapLength", 30);
    options->Cur.SetInt("WordWrapLength_Fix", 30);
    options->ApplyOptions(w, true);
    TCommonData& c = *w->Common();
    const int64_t lines30 = c.C_LastLine;
    EXPECT_GT(lines30, 0);
    // The caret on the 76th character stays on it when the width changes.
    MoveCurCharIndex(e->ActiveEditor(), 75, 0, 1);
    ASSERT_EQ(c.C_CurCharIndex, 75);
    options->Cur.SetInt("WordWrapLength", 20);
    options->Cur.SetInt("WordWrapLength_Fix", 20);
    options->ApplyOptions(w, true);
    const int64_t lines20 = c.C_LastLine;
    EXPECT_GT(lines20, lines30);
    EXPECT_EQ(c.C_CurCharIndex, 75);
    // Only the colours: the wrapping stays as it was, and the option file is written all the same.
    QFile::remove(w->OptionName);
    options->FOptionShowType = 0;
    options->FApplicationRange = 1;
    options->OnlyColorsCheck = true;
    options->Cur.SetInt("WordWrapLength", 10);
    options->Cur.SetInt("WordWrapLength_Fix", 10);
    options->Cur.SetColor("TextWindowColor", 0x000000FF);
    options->ApplyOptions(w, true);
    EXPECT_EQ(e->GetTextWindowColor(), 0x000000FFu);
    EXPECT_EQ(c.C_LastLine, lines20);
    EXPECT_EQ(c.C_CurCharIndex, 75);
    EXPECT_TRUE(QFileInfo::exists(w->OptionName));
    options->OnlyColorsCheck = false;
    options->FApplicationRange = 0;
}

// Options that leave the wrapping as it is place the caret and a stream selection again on their
// characters at the new line height: the ends keep their indexes and the pixel x of their columns,
// and the caret's line is in view.
TEST(OptionSets, OptionsWithoutARewrapPlaceTheCaretAndTheSelectionAgain) {
    MainFixture f;
    const QString file = PathInHome(QStringLiteral("docs/lines.txt"));
    QByteArray text;
    for (int i = 0; i < 100; ++i)
        text.append("abcdefgh\n");
    WriteFile(file, text);
    TChildEditorForm* w = f.Open(file, file);
    TOptionForm* options = OptionDatas().OptionForm;
    ASSERT_NE(options, nullptr);
    TEditors* e = w->ChildEditor;
    TCustomEditor* pane = e->ActiveEditor();
    TCommonData& c = *w->Common();
    ASSERT_TRUE(options->SetCurrentOptionFrom(e));
    pane->setFocus();
    MoveCurCharIndex(pane, 58 * 9 + 2, 0, 1);
    QTest::keyClick(pane, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(pane, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(c.C_SelectType, stSerial);
    ASSERT_EQ(c.C_CurCharIndex, 60 * 9 + 3);
    options->Cur.SetInt("LineSpace", options->Cur.Int("LineSpace") + 12);
    options->ApplyOptions(w, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.C_SelectType, stSerial);
    EXPECT_EQ(c.C_SelStartCharIndex, 58 * 9 + 2);
    EXPECT_EQ(c.C_SelStopCharIndex, 60 * 9 + 3);
    EXPECT_EQ(c.C_SelStartX, GetPosX(pane, 2, 58, false));
    EXPECT_EQ(c.C_SelStopX, GetPosX(pane, 3, 60, false));
    EXPECT_EQ(c.C_CurCharIndex, 60 * 9 + 3);
    EXPECT_EQ(c.C_CurCharY, 60);
    EXPECT_LE(pane->FVisibleFirstLine, 60);
    EXPECT_GE(pane->FVisibleLastLine, 60);
}

// A window's values taken into the holder bring its character set, its colour classes (a class in
// use as the pane draws it, one out of use from its default or its last changed colour by the
// window's default states) and its highlight groups with their words; a set saved from them gives the
// next document the same group, whatever the dialog's own colour list held meanwhile.
TEST(OptionSets, AWindowsClassesAndGroupsTravelThroughASet) {
    MainFixture f;
    TOptionForm* options = OptionDatas().OptionForm;
    ASSERT_NE(options, nullptr);
    TChildEditorForm* a = f.Open(PathInHome(QStringLiteral("docs/ga.txt")));
    TEditors* e = a->ChildEditor;
    TCommonData& c = *a->Common();
    a->UseCharSet = 128;
    TFontsCheckedOptions used;
    used.Include(fcCtrlCode0);
    e->SetFontsCheckedOption(used);
    ::SetAccentFontColor(e->ActiveEditor(), fcCtrlCode0, 0x0000FF00);
    // Class fcHankaku is out of use: its font colour follows the default, its back colour the last change.
    std::vector<uint8_t> states(29, 7);
    states[fcCtrlCode0] = 0;
    states[fcHankaku] = 1 | 4;
    a->SetOptionDefaultStates(states);
    options->Cur.ChangedBackColors.assign(29, 0);
    options->Cur.ChangedBackColors[fcHankaku] = 0x00123456;
    TAccentInfo info;
    info.AccentName = QStringLiteral("kw");
    info.FontColor = 0x000000AA;
    info.BackColor = 0x00BB0000;
    info.AccentUsed = true;
    info.AccentStr = QStringLiteral("foo\r\nbar");
    AddAccentInfo(c, info);
    OptionDatas().DoLoadChangedColors = false;
    ASSERT_TRUE(options->SetCurrentOptionFrom(a));
    EXPECT_EQ(options->Cur.Int("UseCharSet"), 128);
    EXPECT_EQ(options->Cur.FontsChecked[fcCtrlCode0], 1);
    EXPECT_EQ(options->Cur.FontColors[fcCtrlCode0], 0x0000FF00);
    EXPECT_EQ(options->Cur.FontsChecked[fcHankaku], 0);
    EXPECT_EQ(options->Cur.FontColors[fcHankaku], int32_t(AccentClassDefault(fcHankaku).FontColor));
    EXPECT_EQ(options->Cur.BackColors[fcHankaku], 0x00123456);
    ASSERT_EQ(options->FontCheckList.size(), 32u);
    EXPECT_EQ(options->FontCheckList[31].Text, QStringLiteral("kw"));
    ASSERT_EQ(options->Cur.FontColors.size(), 30u);
    EXPECT_EQ(options->Cur.FontColors[29], 0x000000AA);

    const QString now = GetAppDataDir() + QStringLiteral("/UseOption_Now.mzd");
    options->WriteSpecialOption(now, true);
    // The dialog's colour list shows another colour for the group by now.
    options->FontColors[29] = 0x00FFFFFF;
    ShellDatas().OptionSelectMethod = 6;
    TChildEditorForm* b = f.Open(PathInHome(QStringLiteral("docs/gb.txt")));
    const TCommonData& cb = *b->Common();
    ASSERT_EQ(cb.C_AccentInfoCount, 1);
    EXPECT_EQ(cb.C_AccentInfos[0].AccentName, QStringLiteral("kw"));
    EXPECT_EQ(cb.C_AccentInfos[0].FontColor, 0x000000AAu);
    EXPECT_EQ(cb.C_AccentInfos[0].BackColor, 0x00BB0000u);
    EXPECT_EQ(cb.C_AccentInfos[0].AccentStr, QStringLiteral("foo\r\nbar"));
    EXPECT_EQ(cb.C_DefinedFontColors[fcCtrlCode0], 0x0000FF00u);
    ShellDatas().OptionSelectMethod = 0;
    // The later documents of this program's home get their sets as before.
    QFile::remove(now);
}

TEST(WindowTabs, TheWindowListFollowsTheOrderAndWorksTheTabs) {
    MainFixture f;
    const QString dir = PathInHome(QStringLiteral("wl/"));
    for (const char* n : {"A", "B", "C"}) f.Open(dir + QString::fromLatin1(n) + QStringLiteral(".txt"));
    TWindowsListForm* list = WindowsListDatas().WindowsListForm;
    ASSERT_NE(list, nullptr);
    const auto numbers = [&] {
        QStringList rows;
        for (int i = 0; i < list->RowCount(); ++i)
            rows.append(list->Cell(i, TWindowsListForm::wfTab) + u':' +
                        QFileInfo(list->Cell(i, TWindowsListForm::wfFullPath)).completeBaseName());
        rows.sort();
        return rows.join(u' ');
    };
    EXPECT_EQ(numbers(), QStringLiteral("1:A 2:B 3:C"));
    // A right click on the strip beside the last tab opens the list with its tab strip.
    ClickTab(f.main, 1);
    QWidget* strip = f.main.FileNameTabControl->parentWidget();
    const QRect tabs = f.main.FileNameTabControl->geometry();
    QTest::mouseClick(strip, Qt::RightButton, Qt::NoModifier, QPoint(tabs.right() + 40, tabs.center().y()));
    QCoreApplication::processEvents();
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(list->OpeWindowTabPanel->isVisible());
    EXPECT_EQ(list->WindowListShowType, wlsFileNameTab);
    EXPECT_EQ(list->CurTabIndexFromList(), 1);
    // Moving a tab renumbers the rows.
    f.main.MoveTabTop();
    EXPECT_EQ(numbers(), QStringLiteral("1:B 2:A 3:C"));
    // The strip's buttons: switching the window, then, after the mode button, moving the tab.
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("NextWindowBtn")), Qt::LeftButton);
    EXPECT_EQ(f.main.ActiveChildForm()->ChildName, dir + QStringLiteral("A.txt"));
    EXPECT_EQ(list->CurTabIndexFromList(), 1);
    QTest::mouseClick(list->ChangeBtn, Qt::LeftButton);
    QTest::mouseClick(list->ChangeBtn, Qt::LeftButton);
    ASSERT_EQ(list->FWindowChangeType, wcMoveTab);
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("LastWindowBtn")), Qt::LeftButton);
    EXPECT_EQ(Order(f.main).join(u' '), QStringLiteral("B C A"));
    EXPECT_EQ(numbers(), QStringLiteral("1:B 2:C 3:A"));
    // A closed document leaves the list; the others are numbered again.
    f.main.TabIndex_Popup = 0;
    f.main.CloseTabDocument();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.main.FWindowTabStr.size() == 2; }, 30000));
    EXPECT_EQ(numbers(), QStringLiteral("1:C 2:A"));
    // The main window's command shows it without moving it out of the way.
    list->hide();
    f.main.WindowsListItemClick();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->WindowListShowType, wlsMain);
    list->hide();
}

TEST(ChildWindow, OnlyTheDocumentInFrontKeepsItsBlocksAndNothingIsLost) {
    MainFixture f;
    const QString file = PathInHome(QStringLiteral("docs/blocks.txt"));
    QByteArray bytes;
    for (int i = 0; i < 800; ++i) bytes += "line " + QByteArray::number(i) + "\r\n";
    WriteFile(file, bytes);
    // Blocks of about a thousand characters, so the document has several.
    ShellDatas().CurrentChildWF_CharNum = 1;
    ShellDatas().CurrentChildWF_CharNumDefine = true;
    TChildEditorForm* a = f.Open(file, file);
    ASSERT_TRUE(a->DocumentLoaded);
    TCommonData& c = *a->Common();
    ASSERT_GT(c.C_Lines->Count(), 3);
    QApplication::setActiveWindow(&f.main);
    TCustomEditor* pane = a->ChildEditor->MainEditor();
    pane->setFocus();
    QTest::keyClicks(pane, QStringLiteral("XYZ"));
    // Another document comes to the front: every block of the first is dropped, the typed line too.
    TChildEditorForm* b = f.Open(PathInHome(QStringLiteral("docs/front.txt")));
    QTest::qWait(50);
    ASSERT_EQ(f.main.ActiveChildForm(), b);
    for (int32_t i = 0; i < c.C_Lines->Count(); ++i)
        EXPECT_TRUE(c.C_Lines->Get(i)->MassStr.isEmpty()) << i;
    // Back in front, it goes on where the caret was, with the text as it was.
    Activate(f, a);
    pane->setFocus();
    QTest::keyClicks(pane, QStringLiteral("Q"));
    QTest::qWait(20);
    EXPECT_FALSE(c.C_Lines->Get(c.C_CurMassIndex)->MassStr.isEmpty());
    pane->SetCurLineToStrMass();
    // A line end is kept as one mark in the blocks.
    EXPECT_EQ(DocText(a), QStringLiteral("XYZQ") + QString::fromLatin1(bytes).replace(QStringLiteral("\r\n"), QChar(0x7F)));
}
TEST(ChildWindow, EveryDocumentUsesTheMainWindowsSearchObjectWhoseOptionsOutliveTheRun) {
    {
        MainFixture f;
        ASSERT_NE(f.main.FSearch, nullptr);
        EXPECT_EQ(SearchState().SearchObject, f.main.FSearch);
        TChildEditorForm* a = f.Open(PathInHome(QStringLiteral("docs/a.txt")));
        TChildEditorForm* b = f.Open(PathInHome(QStringLiteral("docs/b.txt")));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->Common()->C_SearchObject, f.main.FSearch);
        EXPECT_EQ(b->Common()->C_SearchObject, f.main.FSearch);
        f.main.FSearch->SearchAnalysisRangeCharCount = 1234;
        f.main.FSearch->SkipCodeSearching = true;
        // Tearing down closes every window as the program's end does, without questions.
        for (TChildEditorForm* w : f.main.ChildForms()) w->Closed = true;
        if (f.main.MDIClient) f.main.MDIClient->closeAllSubWindows();
        f.main.FormClose();
        EXPECT_EQ(f.main.FSearch, nullptr);
        EXPECT_EQ(SearchState().SearchObject, nullptr);
    }
    MainFixture f;
    ASSERT_NE(f.main.FSearch, nullptr);
    EXPECT_EQ(f.main.FSearch->SearchAnalysisRangeCharCount, 1234);
    EXPECT_TRUE(f.main.FSearch->SkipCodeSearching);
}

TEST(ChildWindow, SerialReplaceRunsInTheActiveDocumentThroughTheSearchObject) {
    const QString file = PathInHome(QStringLiteral("docs/serial.txt"));
    WriteFile(file, QByteArray("ab xab ab"));
    MainFixture f;
    TChildEditorForm* w = f.Open(file, file);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(f.main.ActiveChildForm(), w);
    TSearch& s = *f.main.FSearch;
    s.SearchWord = s.OriginalSearchWord = QStringLiteral("ab");
    s.ReplaceWord = QStringLiteral("Q");
    s.ReplaceSearching = true;
    s.ForwardSearching = true;
    EXPECT_EQ(s.Replace_Serial_Forward(w), 3);
    EXPECT_EQ(s.SearchObjectType, 8);
    EXPECT_EQ(DocText(w), QStringLiteral("Q xQ Q"));
    EXPECT_FALSE(s.Replace_Serial_Doing);
    EXPECT_FALSE(s.DiskSearching);
    EXPECT_TRUE(s.FSearchFileNames.isEmpty());
    // The file searches of a folder or an open dialog search no document; the search of the active
    // document counts its hits and leaves it as it is.
    s.SearchWord = s.OriginalSearchWord = QStringLiteral("Q");
    s.ReplaceWord = QStringLiteral("ab");
    s.ReplaceSearching = false;
    for (const int type : {13, 21}) EXPECT_EQ(s.DiskSearch(uint8_t(type)), -1) << type;
    EXPECT_EQ(s.DiskSearch(0), 3);
    EXPECT_EQ(DocText(w), QStringLiteral("Q xQ Q"));
}

