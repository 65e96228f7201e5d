// Searching and replacing work files from the shown panel: key F opens the search dialog for the
// selected rows, the run takes only the selected rows of this instance (opening a closed one and
// closing it again), the panel's controls are off while it runs and back afterwards, also when the
// user stops the run by closing the panel or cancels the dialog.
#include "../documents/DocumentWindowFixture.h"
#include "ClosingFixture.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/store/Editors_Assist.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "search/M_Searchs.h"
#include "search/SearchProgressF.h"
#include "search/dialogs/DiskSearchListF.h"
#include "search/dialogs/SearchF.h"
#include "workfolders/WorkFilerF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace testsupport;

namespace {

// A main window with four documents a to d, each "ab-<letter>" on disk with its capital letter typed
// in front (the edit lives in the work files only); b and d are closed again by the panel, keeping
// their work files. The panel shows with the focus in its list.
struct SearchPanel {
    ClosingFixture f;
    TWorkFilerForm& panel;
    std::map<QChar, QString> names;
    QString fsl = PathInHome(QStringLiteral("fsl/"));

    SearchPanel() : panel(*new TWorkFilerForm(&f.main)) {
        QDir().mkpath(fsl);
        MirezaDatas().CurrentFSLDir = fsl;
        for (const char* n : {"a", "b", "c", "d"}) {
            const QString letter = QString::fromLatin1(n);
            TChildEditorForm* w = f.OpenFile(QStringLiteral("docs/%1.txt").arg(letter), "ab-" + QByteArray(n) + "\r\n");
            EXPECT_TRUE(w);
            if (!w) return;
            ClosingFixture::Type(w, letter.toUpper());
            names[letter[0]] = w->ChildName;
        }
        WorkFilerDatas().WorkFilerForm = &panel;
        panel.ShowPanel(wfsMain);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
        Select({u'b', u'd'});
        panel.CloseWorkFiles();
        ClosingFixture::Settle();
        EXPECT_EQ(f.main.ChildForms().size(), 2);
        panel.SetWorkFileListViewA();
        // The rows a to d in list order: the run goes down the list.
        std::sort(panel.WorkFileListView.begin(), panel.WorkFileListView.end(), [](const auto& x, const auto& y) {
            return x.SubItems.value(TWorkFilerForm::kFullNameColumn - 1) <
                   y.SubItems.value(TWorkFilerForm::kFullNameColumn - 1);
        });
        panel.RefreshListView();
        panel.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&panel));
        panel.ListView->setFocus();
    }
    ~SearchPanel() {
        if (TSearchForm* s = SearchFormDatas().SearchForm; s && s->isVisible()) s->close();
        WorkFilerDatas().WorkFilerForm = nullptr;
    }
    // The label buttons above the list.
    static constexpr const char* kLabelButtons[] = {"SelectAll_LabelBtn", "ShowControl_LabelBtn", "Menu1_LabelBtn",
                                                    "Menu2_LabelBtn", "Menu3_LabelBtn", "Menu4_LabelBtn"};
    QWidget* Widget(const char* Name) const { return panel.findChild<QWidget*>(QString::fromLatin1(Name)); }
    int Row(QChar Letter) const { return panel.GetWorkFileListIndex(names.at(Letter)); }
    // Selects the rows of Letters with real clicks (the first one current).
    void Select(std::initializer_list<QChar> Letters) {
        bool first = true;
        for (QChar l : Letters) {
            const QRect r = panel.ListView->visualItemRect(panel.ListView->topLevelItem(Row(l)));
            QTest::mouseClick(panel.ListView->viewport(), Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier,
                              QPoint(10, r.center().y()));
            first = false;
        }
        panel.TakeListViewRows();
    }
    // Key F in the list; the search dialog that shows for it.
    TSearchForm* OpenDialog() {
        panel.ListView->setFocus();
        QTest::keyClick(panel.ListView, Qt::Key_F);
        QCoreApplication::processEvents();
        TSearchForm* s = SearchFormDatas().SearchForm;
        return s && s->isVisible() ? s : nullptr;
    }
    // Runs the dialog for Word (replaced by Replacement when given) with Return in the word box.
    void Run(TSearchForm* S, const QString& Word, const QString* Replacement = nullptr) {
        if (S->IsDiskReplaceCheck->isChecked() != (Replacement != nullptr)) S->IsDiskReplaceCheck->click();
        TypeInto(S->SearchComboBox, Word);
        if (Replacement) {
            TypeInto(S->ReplaceComboBox, *Replacement);
            if (!S->ReplaceUndoableCheck->isChecked()) S->ReplaceUndoableCheck->click();
        }
        S->FSLDirComboBox->setEditText(fsl);
        QTest::keyClick(S->SearchComboBox->lineEdit(), Qt::Key_Return);
        ClosingFixture::Settle();
        if (TSearchProgressForm* p = SearchRunDatas().SearchProgressForm; p && p->Form() && p->Form()->isVisible())
            QTest::mouseClick(p->CloseBtn, Qt::LeftButton);
        ClosingFixture::Settle();
    }
    static void TypeInto(TM_ComboBox* Box, const QString& Text) {
        Box->lineEdit()->selectAll();
        QTest::keyClick(Box->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(Box->lineEdit(), Text);
    }
    // The result list's hit lines, each cut to its file's name.
    QStringList HitFiles() const {
        QStringList files;
        TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
        TDiskSearchLists* list = form ? form->List() : nullptr;
        if (!list) return files;
        TCommonData* c = list->FCommon;
        QString all;
        for (int32_t k = 0; k < c->C_Lines->Count(); ++k) {
            PStrMass b = c->C_Lines->Get(k);
            const bool loaded = DoLoadMassInfo(list->ActiveEditor(), k);
            all += b->MassStr.left(b->CharCount);
            if (loaded) DeleteMassInfo(list->ActiveEditor(), b);
        }
        all.replace(QChar(0x7F), u'\n');
        for (const QString& line : all.split(u'\n'))
            if (line.contains(QStringLiteral(":\t"))) files << QFileInfo(line.section(u'(', 0, 0)).fileName();
        return files;
    }
    // The text of the document of Letter as this instance holds it (opened for the look when closed).
    QString Text(QChar Letter) {
        const QString name = names.at(Letter);
        TChildEditorForm* w = f.main.GetChildFormFrom(name);
        const bool wasOpen = w;
        if (!w) {
            f.main.OpenFile(name, name);
            ClosingFixture::Settle();
            w = f.main.GetChildFormFrom(name);
        }
        if (!w) return QStringLiteral("<not open>");
        QString text = DocText(w);
        if (!wasOpen) {
            // Closed as the panel closes its rows: keeping the work files, without a question.
            panel.From_WF_Type = 2;
            f.main.CloseChildForm_Serial(name, false);
            panel.From_WF_Type = 0;
            ClosingFixture::Settle();
        }
        return text.remove(QChar(0x7F));
    }
    // The panel's state while the run opens the document Letter, taken once.
    struct Seen {
        bool taken = false, pageControl = true, labels = true, help = true, closeBtn = false, sorting = true;
        int type = -1;
    };
    void WatchRun(Seen& S, QChar Letter, std::function<void()> Then = {}) {
        auto* timer = new QTimer(&panel);
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, timer, [this, &S, Letter, Then, timer] {
            if (!f.main.FSearch->DiskSearching || f.main.ActiveChildDocName() != names.at(Letter)) return;
            timer->stop();
            S.taken = true;
            S.pageControl = panel.WFF_PageControl->isEnabled();
            S.labels = false;
            for (const char* name : kLabelButtons) S.labels = S.labels || Widget(name)->isEnabled();
            S.help = panel.HelpBtn->isEnabled();
            S.closeBtn = panel.CloseBtn->isEnabled();
            S.sorting = panel.ListView->header()->sectionsClickable();
            S.type = panel.From_WF_Type;
            if (Then) Then();
        });
        timer->start();
    }
    void ExpectRestored() const {
        EXPECT_EQ(panel.From_WF_Type, 0);
        for (QWidget* w : {static_cast<QWidget*>(panel.WFF_PageControl), static_cast<QWidget*>(panel.HelpBtn),
                           static_cast<QWidget*>(panel.CloseBtn)})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        for (const char* name : kLabelButtons) EXPECT_TRUE(Widget(name)->isEnabled()) << name;
        EXPECT_TRUE(panel.ListView->header()->sectionsClickable());
        EXPECT_FALSE(MirezaDatas().AppWorking);
    }
};

} // namespace

TEST(WorkFilerSearch, SearchAndReplaceTakeOnlyTheSelectedRowsOfThisInstance) {
    SearchPanel p;
    ASSERT_EQ(p.panel.WorkFileListView.size(), 4u);
    // d is held by a child instance; c is not selected. The mark is put in after the list's own
    // rebuilds that opening and closing documents asked for, which read the marks anew.
    const auto holdD = [&p] {
        QCoreApplication::processEvents();
        p.panel.SetCell(p.Row(u'd'), TWorkFilerForm::kAppColumn, QStringLiteral("9"));
        p.panel.RefreshListView();
    };
    holdD();
    p.Select({u'a', u'b', u'd'});
    ASSERT_FALSE(p.panel.ControlBtnsShowing) << "the upper controls show at the start";

    TSearchForm* s = p.OpenDialog();
    ASSERT_TRUE(s) << p.f.responder.LastText().toStdString();
    EXPECT_EQ(p.panel.From_WF_Type, 5);
    EXPECT_TRUE(p.panel.ControlBtnsShowing) << "the upper controls are hidden for the search";
    EXPECT_FALSE(p.panel.WFF_PageControl->isVisible());
    EXPECT_EQ(SearchFormDatas().SearchMenuKind, smInternalSearch_WorkFiler);
    EXPECT_EQ(s->SearchObjectComboBox->currentIndex(), 2);
    EXPECT_FALSE(s->SearchObjectComboBox->isEnabled());
    EXPECT_TRUE(s->windowTitle().contains(QStringLiteral("ベルダファイラー（選択）"))) << s->windowTitle().toStdString();

    SearchPanel::Seen during;
    p.WatchRun(during, u'b');
    p.Run(s, QStringLiteral("ab"));
    EXPECT_EQ(p.HitFiles(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    ASSERT_TRUE(during.taken) << "the closed selected row was opened for the run";
    EXPECT_FALSE(during.pageControl);
    EXPECT_FALSE(during.labels);
    EXPECT_FALSE(during.help);
    EXPECT_TRUE(during.closeBtn) << "the close button stays for stopping";
    EXPECT_FALSE(during.sorting);
    EXPECT_EQ(during.type, 5);
    p.ExpectRestored();
    EXPECT_TRUE(p.f.main.GetChildFormFrom(p.names[u'a'])) << "a row open before stays open";
    EXPECT_FALSE(p.f.main.GetChildFormFrom(p.names[u'b'])) << "a row opened for the run is closed again";

    // A replace from the dialog still open takes the same rows, the panel's controls off again.
    holdD();
    SearchPanel::Seen replacing;
    p.WatchRun(replacing, u'b');
    const QString xy = QStringLiteral("XY");
    p.Run(s, QStringLiteral("ab"), &xy);
    ASSERT_TRUE(replacing.taken);
    EXPECT_FALSE(replacing.pageControl);
    EXPECT_EQ(replacing.type, 5);
    p.ExpectRestored();
    EXPECT_EQ(p.HitFiles(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_FALSE(p.f.main.GetChildFormFrom(p.names[u'b']));
    EXPECT_EQ(p.Text(u'a'), QStringLiteral("AXY-a"));
    EXPECT_EQ(p.Text(u'b'), QStringLiteral("BXY-b"));
    EXPECT_EQ(p.Text(u'c'), QStringLiteral("Cab-c"));
    EXPECT_EQ(p.Text(u'd'), QStringLiteral("Dab-d"));
    // The replace works on the work files; no real file changed.
    for (const auto& [letter, name] : p.names)
        EXPECT_EQ(ReadFile(name), "ab-" + QString(letter).toLatin1() + "\r\n") << name.toStdString();

    // Closing the dialog leaves the panel free: it closes without a question.
    s->close();
    QCoreApplication::processEvents();
    p.f.responder.Shown.clear();
    p.panel.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.panel.isVisible());
    EXPECT_TRUE(p.f.responder.Shown.empty()) << p.f.responder.LastText().toStdString();
}

TEST(WorkFilerSearch, ClosingThePanelStopsTheRunAfterTheCurrentFileAndRestoresThePanel) {
    SearchPanel p;
    ASSERT_EQ(p.panel.WorkFileListView.size(), 4u);
    p.Select({u'b', u'd'});
    TSearchForm* s = p.OpenDialog();
    ASSERT_TRUE(s);
    // While the dialog waits, closing the panel asks first; No keeps everything as it is.
    p.f.responder.Answer({mrNo});
    p.panel.close();
    QCoreApplication::processEvents();
    ASSERT_FALSE(p.f.responder.Shown.empty());
    EXPECT_EQ(p.f.responder.LastText(), QStringLiteral("処理を中止しますか?"));
    EXPECT_TRUE(p.panel.isVisible());
    EXPECT_EQ(p.panel.From_WF_Type, 5);

    // At b, the first file of the run, the user closes the panel and confirms the stop.
    SearchPanel::Seen during;
    int questions = -1;
    p.WatchRun(during, u'b', [&] {
        p.f.responder.Shown.clear();
        p.f.responder.Answer({mrYes});
        p.panel.close();
        questions = int(p.f.responder.Shown.size());
    });
    p.Run(s, QStringLiteral("ab"));
    ASSERT_TRUE(during.taken);
    EXPECT_FALSE(during.pageControl);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(p.HitFiles(), QStringList{QStringLiteral("b.txt")}) << "d is not reached";
    EXPECT_FALSE(p.f.main.GetChildFormFrom(p.names[u'b']));
    EXPECT_FALSE(p.f.main.GetChildFormFrom(p.names[u'd']));
    EXPECT_TRUE(p.panel.isVisible()) << "closing during the run only stops it";
    p.ExpectRestored();
}

TEST(WorkFilerSearch, CancellingTheDialogFreesThePanel) {
    SearchPanel p;
    p.Select({u'a'});
    TSearchForm* s = p.OpenDialog();
    ASSERT_TRUE(s);
    EXPECT_EQ(p.panel.From_WF_Type, 5);
    QTest::mouseClick(s->CancelBtn, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(s->isVisible());
    p.ExpectRestored();
    p.f.responder.Shown.clear();
    p.panel.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.panel.isVisible());
    EXPECT_TRUE(p.f.responder.Shown.empty()) << p.f.responder.LastText().toStdString();
}
