// Closing one document window: the questions asked, what becomes of the work folder, a failure while
// saving, which window becomes active afterwards, and the tool windows' rows of the document.
#include "ChildEditorF.h"
#include "ChildEditorF_Close.h"

#include "ClosingFixture.h"
#include "../shell/ModalTestUtil.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Utils.h"
#include "shell/ClosingChangedFileF.h"
#include "tools/RecentFilesF.h"
#include "workfolders/WorkFilerF.h"
#include "foundation/Mireza_Datas.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace testsupport;

namespace {

QString WorkDir(TChildEditorForm* W) { return W->Common()->C_MainUseWorkDir; }
bool Exists(const QString& Dir) { return QFileInfo::exists(Dir + QStringLiteral("FileInfo.dat")); }
QString RecordedName(const QString& Dir) {
    return TM_MemIniFile(Dir + QStringLiteral("FileInfo.dat"))
        .ReadString(QStringLiteral("DataInfo"), QStringLiteral("FileName"), QString());
}

} // namespace

TEST(ClosingDocument, UnnamedDocumentsAskAboutTheirWorkFiles) {
    ClosingFixture f;
    const QString renamed = PathInHome(QStringLiteral("docs/kept.txt"));
    // Each row: the text typed, the box's answer, the naming dialog's answer; whether the window
    // closes and whether its work folder stays (under which name).
    struct Row {
        const char* text;
        int answer;
        QString name;
        bool closes, kept;
        int boxes;
    } rows[] = {
        {"", mrYes, QString(), true, false, 0},       // new and empty: nothing asked, folder deleted
        {"abc", mrYes, renamed, true, true, 1},       // Yes with a name: kept under the name
        {"abc", mrYes, QString(), false, true, 1},    // Yes, naming cancelled: stays open
        {"abc", mrNo, QString(), true, false, 1},     // No: deleted
        {"abc", mrCancel, QString(), false, true, 1}, // Cancel: stays open
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(n);
        TChildEditorForm* w = f.Open(PathInHome(QStringLiteral("docs/new%1.txt").arg(n++)));
        ASSERT_FALSE(w->Common()->C_FileNamed);
        ClosingFixture::Type(w, QString::fromLatin1(r.text));
        const QString dir = WorkDir(w);
        f.responder.Shown.clear();
        if (r.boxes) f.responder.Answer({r.answer});
        f.main.Names = {r.name};
        const bool closed = f.Close(w);
        EXPECT_EQ(closed, r.closes);
        EXPECT_EQ(int(f.responder.Shown.size()), r.boxes);
        if (r.boxes) {
            EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("新しい名前をつけてください。")));
        }
        EXPECT_EQ(Exists(dir), r.kept);
        if (r.closes && r.kept) {
            EXPECT_EQ(RecordedName(dir), QStringLiteral("{") + renamed + u'}');
        }
        if (!r.closes) {
            f.responder.Answer({mrNo});
            EXPECT_TRUE(f.Close(w));
        }
        f.main.Names.clear();
    }
}

TEST(ClosingDocument, NamedDocumentsKeepTheirWorkFilesWithoutAQuestion) {
    ClosingFixture f;
    TChildEditorForm* w = f.OpenFile(QStringLiteral("docs/named.txt"));
    ASSERT_TRUE(w->Common()->C_FileNamed);
    const QString dir = WorkDir(w);
    // Changed but asked plainly: the edits stay in the kept work files.
    ClosingFixture::Type(w, QStringLiteral("xyz"));
    f.responder.Shown.clear();
    EXPECT_TRUE(f.Close(w));
    EXPECT_TRUE(f.responder.Shown.empty());
    EXPECT_TRUE(Exists(dir));
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("docs/named.txt"))), QByteArray("text"));
    EXPECT_EQ(f.main.ChildForms().size(), 0);
    EXPECT_EQ(MirezaDatas().UseMDIChildCount, 0);
}

TEST(ClosingDocument, TheChangedFileQuestionDecidesSaveAndWorkFiles) {
    ClosingFixture f;
    f.main.DoQuestionWhitchSave = true;
    CommonOptionDatas().CommonOptionForm->FConfirmSaveWorkFile = true;
    // Each row: the button of the four-way question, the work-file box's answer (asked after "do not
    // save"); whether it saved, closed and kept the work folder.
    struct Row {
        uint8_t button;
        int box;
        bool saved, closes, kept;
    } rows[] = {
        {0, mrYes, true, true, true},   // save
        {1, mrNo, false, true, false},  // do not save, delete the work files
        {1, mrYes, false, true, true},  // do not save, keep them (named: no naming dialog)
        {2, mrYes, false, false, true}, // skip: stays open
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(n);
        TChildEditorForm* w = f.OpenFile(QStringLiteral("docs/c%1.txt").arg(n++));
        ClosingFixture::Type(w, QStringLiteral("q"));
        const QString dir = WorkDir(w);
        bool saved = false;
        f.main.SaveHook = [&](TChildEditorForm*) { return saved = true; };
        f.main.Names = {w->ChildName};
        if (r.button == 1) f.responder.Answer({r.box});
        whenShown<TClosingChangedFileForm>([&](TClosingChangedFileForm* d) { d->Answer(r.button); });
        const bool closed = f.Close(w);
        EXPECT_EQ(saved, r.saved);
        EXPECT_EQ(closed, r.closes);
        EXPECT_EQ(Exists(dir), r.kept);
        if (!r.closes) {
            EXPECT_FALSE(w->Closed);
            f.main.DoQuestionWhitchSave = false;
            CommonOptionDatas().CommonOptionForm->FConfirmSaveWorkFile = false;
            EXPECT_TRUE(f.Close(w));
        }
        f.main.DoQuestionWhitchSave = true;
        CommonOptionDatas().CommonOptionForm->FConfirmSaveWorkFile = true;
    }
}

TEST(ClosingDocument, AFailureWhileSavingKeepsTheWindowAndItsWorkFiles) {
    ClosingFixture f;
    f.main.DoQuestionWhitchSave = true;
    TChildEditorForm* w = f.Open(PathInHome(QStringLiteral("docs/unsaved.txt")));
    ClosingFixture::Type(w, QStringLiteral("only copy"));
    const QString dir = WorkDir(w);
    f.main.SaveHook = [](TChildEditorForm*) -> bool { throw std::runtime_error("disk gone"); };
    whenShown<TClosingChangedFileForm>([](TClosingChangedFileForm* d) { d->Answer(0); });
    EXPECT_FALSE(f.Close(w));
    EXPECT_FALSE(w->Closed);
    EXPECT_TRUE(Exists(dir));
    EXPECT_EQ(f.main.ChildForms().size(), 1);
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("ChildEditorF -> FormCloseQuery")));
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("disk gone")));
    // A failure in the work-file question keeps it too.
    f.main.DoQuestionWhitchSave = false;
    struct Throwing : IMessagePresenter {
        int Present(const TMessageRequest& r) override {
            if (r.Text.contains(QStringLiteral("ベルダファイル"))) throw std::runtime_error("asked");
            return mrOk;
        }
    } throwing;
    IMessagePresenter* before = SetMessagePresenter(&throwing);
    EXPECT_FALSE(f.Close(w));
    SetMessagePresenter(before);
    EXPECT_TRUE(Exists(dir));
}

TEST(ClosingDocument, TheNextActiveTabFollowsNextActiveType) {
    // Each row: NextActiveType, the tab closed (all five, the closed one current), the tab expected
    // active afterwards.
    struct Row {
        uint8_t type;
        int closed;
        const char* next;
    } rows[] = {
        {1, 2, "A"}, {1, 0, "B"}, {2, 2, "B"}, {2, 0, "B"}, {3, 2, "D"}, {3, 4, "D"}, {4, 2, "E"}, {4, 4, "D"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.type) << " " << r.closed);
        ClosingFixture f;
        MirezaDatas().NextActiveType = r.type;
        for (const char* n : {"A", "B", "C", "D", "E"}) f.Open(PathInHome(QStringLiteral("n/%1").arg(QLatin1String(n))));
        ASSERT_EQ(f.Order().join(u' '), QStringLiteral("A B C D E"));
        TChildEditorForm* w = f.main.GetChildFormFrom(f.main.FWindowTabStr[r.closed]);
        f.main.FileNameTabControl->setCurrentIndex(r.closed);
        QCoreApplication::processEvents();
        ASSERT_EQ(f.main.ActiveChildForm(), w);
        ASSERT_TRUE(f.Close(w));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return f.main.ActiveChildForm() && QFileInfo(f.main.ActiveChildForm()->ChildName).fileName() ==
                                                   QLatin1String(r.next);
        }, 30000));
        EXPECT_EQ(f.main.FWindowTabStr[f.main.FileNameTabControl->currentIndex()],
                  f.main.ActiveChildForm()->ChildName);
    }
}

namespace {

// A panel row: number, App, open mark, tab and full name as the panel's columns hold them.
TWorkFilerForm::TRow PanelRow(const QString& No, const QString& App, const QString& Tab, const QString& Name) {
    TWorkFilerForm::TRow row;
    row.Caption = No;
    row.SubItems = QStringList(31, QString());
    row.SubItems[3 - 1] = App;
    row.SubItems[TWorkFilerForm::kOpenColumn - 1] = App.isEmpty() ? QString() : QStringLiteral("○");
    row.SubItems[5 - 1] = Tab;
    row.SubItems[TWorkFilerForm::kFullNameColumn - 1] = Name;
    return row;
}

} // namespace

TEST(ClosingDocument, AClosedDocumentsPanelRowShowsItClosedAndTheNumbersCloseUp) {
    const double closedAt = 46000.5;
    for (const bool deleteRow : {false, true}) {
        SCOPED_TRACE(deleteRow);
        TWorkFilerForm panel;
        panel.WorkFileListView = {PanelRow("1", "0", "1", "/d/a.txt"), PanelRow("2", "0", "2", "/d/b.txt"),
                                  PanelRow("3", "2", "", "/d/other.txt"), PanelRow("4", "0", "3", "/d/c.txt")};
        CloseWorkFileRow(panel, QStringLiteral("/d/b.txt"), closedAt, deleteRow);
        QStringList rows;
        for (int32_t i = 0; i < int32_t(panel.WorkFileListView.size()); ++i)
            rows << panel.Cell(i, 0) + u'|' + panel.Cell(i, 3) + u'|' + panel.Cell(i, 4) + u'|' + panel.Cell(i, 5) +
                        u'|' + QFileInfo(panel.Cell(i, TWorkFilerForm::kFullNameColumn)).fileName();
        if (deleteRow) {
            EXPECT_EQ(rows, (QStringList{"1|0|○|1|a.txt", "2|2|○||other.txt", "3|0|○|2|c.txt"}));
        } else {
            EXPECT_EQ(rows, (QStringList{"1|0|○|1|a.txt", "2||||b.txt", "3|2|○||other.txt", "4|0|○|2|c.txt"}));
            EXPECT_EQ(panel.Cell(1, 20), DateTimeToStr(closedAt));
        }
    }
    // A document the panel does not list changes nothing.
    TWorkFilerForm panel;
    panel.WorkFileListView = {PanelRow("1", "0", "1", "/d/a.txt")};
    CloseWorkFileRow(panel, QStringLiteral("/d/none.txt"), closedAt, true);
    EXPECT_EQ(panel.Cell(0, 5), QStringLiteral("1"));
}

TEST(ClosingDocument, ClosingTakesTheDocumentOutOfTheToolWindowsRows) {
    ClosingFixture f;
    TChildEditorForm* a = f.OpenFile(QStringLiteral("docs/a.txt"));
    TChildEditorForm* b = f.OpenFile(QStringLiteral("docs/b.txt"));
    TWorkFilerForm& panel = *WorkFilerDatas().WorkFilerForm;
    panel.WorkFileListView = {PanelRow("1", "0", "1", a->ChildName), PanelRow("2", "0", "2", b->ChildName)};
    TRecentFilesForm& recent = *ToolFormsDatas().RecentFilesForm;
    TListRow row;
    row.Caption = QStringLiteral("1");
    row.SubItems = QStringList(12, QString());
    row.SubItems[0] = QStringLiteral("0");
    row.SubItems[8] = a->ChildName;
    recent.RecentFilesListView = {row};
    ASSERT_TRUE(f.Close(a));
    // Named and unchanged: its work files stay, and so does its row, no longer open.
    ASSERT_EQ(panel.WorkFileListView.size(), 2u);
    EXPECT_EQ(panel.Cell(0, 3), QString());
    EXPECT_EQ(panel.Cell(0, 4), QString());
    EXPECT_EQ(panel.Cell(0, 5), QString());
    EXPECT_FALSE(panel.Cell(0, 20).isEmpty());
    EXPECT_EQ(panel.Cell(1, 5), QStringLiteral("1"));
    EXPECT_EQ(recent.Column(recent.RecentFilesListView[0], 1), QString());
    panel.WorkFileListView.clear();
    recent.RecentFilesListView.clear();
}
