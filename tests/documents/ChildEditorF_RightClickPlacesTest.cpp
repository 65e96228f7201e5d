// Right clicks on the rulers and the corner of a document window, with real mouse events: the places
// that open a window instead of a pop-up menu.
#include "DocumentWindowFixture.h"

#include "fileio/File_PartOpenF.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "workfolders/WorkFilerF.h"

#include <QComboBox>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

struct Places {
    DocumentWindowFixture f;
    TChildEditorForm* w = [this] {
        TChildEditorForm* opened = f.Open();
        // Both rulers show, so that the corner between them is there to click.
        if (opened) {
            opened->ChildEditor->SetShowVScale(true);
            opened->ChildEditor->SetShowHScale(true);
            TCustomEditor* pane = opened->ChildEditor->MainEditor();
            pane->SetVScaleInfo(4);
            pane->SetVScaleWidth();
            pane->ScaleChanged();
            pane->grab();
            QCoreApplication::processEvents();
        }
        return opened;
    }();
    TCustomEditor* pane() const { return w->ChildEditor->MainEditor(); }
    QPoint corner() const { return QPoint(1, 1); }
    QPoint columnRuler() const { return QPoint(pane()->FScaleX + 40, 1); }
    void rightClick(QPoint At, Qt::KeyboardModifiers Keys = {}) {
        QTest::mouseClick(pane(), Qt::RightButton, Keys, At);
        QCoreApplication::processEvents();
    }
    void selectSome() {
        QTest::keyClick(pane(), Qt::Key_Home);
        QTest::keyClick(pane(), Qt::Key_Right, Qt::ShiftModifier);
        ASSERT_NE(w->Common()->C_SelectType, stNone);
    }
};

} // namespace

TEST(DocumentRightClickPlaces, TheCornerWithASelectionOpensTheSearchSetUpForThisWindow) {
    Places p;
    ASSERT_NE(p.w, nullptr);
    Type(p.w, QStringLiteral("abc"));
    ASSERT_GT(p.pane()->FScaleY, 0);
    ASSERT_GT(p.pane()->FScaleX, 2);
    // Without a selection: the search group of the pop-up, no dialog.
    p.rightClick(p.corner());
    EXPECT_TRUE(p.w->ChildPopupMenu->isVisible());
    EXPECT_TRUE(p.w->ChildMenuItem(QStringLiteral("CHI_FindPopItem"))->isVisible());
    p.w->ChildPopupMenu->hide();
    TSearchForm* search = ExistsSearchForm(QStringLiteral("SearchForm"));
    EXPECT_TRUE(!search || !search->isVisible());

    // With one and Shift held: nothing at all.
    p.selectSome();
    p.rightClick(p.corner(), Qt::ShiftModifier);
    EXPECT_FALSE(p.w->ChildPopupMenu->isVisible());
    search = ExistsSearchForm(QStringLiteral("SearchForm"));
    EXPECT_TRUE(!search || !search->isVisible());

    // The right button alone: the search dialog, for the document window, and no pop-up.
    p.rightClick(p.corner());
    EXPECT_FALSE(p.w->ChildPopupMenu->isVisible());
    search = ExistsSearchForm(QStringLiteral("SearchForm"));
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(p.f.main.FSearch->SearchWindowType, swChildWindow);
    search->close();
}

TEST(DocumentRightClickPlaces, TheColumnRulerOpensTheWorkFilePanelOrThePartialOpenDialog) {
    Places p;
    ASSERT_NE(p.w, nullptr);
    Type(p.w, QStringLiteral("abc"));
    ASSERT_GT(p.pane()->FScaleY, 0);
    TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    ASSERT_NE(panel, nullptr);

    // A whole document without a selection: the file group of the pop-up.
    p.rightClick(p.columnRuler());
    EXPECT_TRUE(p.w->ChildPopupMenu->isVisible());
    EXPECT_TRUE(p.w->ChildMenuItem(QStringLiteral("CHI_FileOpenPopItem"))->isVisible());
    // Opening a part again is no item for a whole file.
    EXPECT_FALSE(p.w->ChildMenuItem(QStringLiteral("CHI_FilePartOpenPopItem"))->isVisible());
    p.w->ChildPopupMenu->hide();
    EXPECT_FALSE(panel->isVisible());

    // With a selection: the work-file panel, opened from this window's ruler.
    p.selectSome();
    p.rightClick(p.columnRuler());
    EXPECT_FALSE(p.w->ChildPopupMenu->isVisible());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->WorkFilerShowType, wfsChild_HScale);
    panel->close();
    QCoreApplication::processEvents();

    // A part of a file, with or without a selection: the partial-open dialog filled from this part.
    const QString source = testsupport::PathInHome(QStringLiteral("docs/big.txt"));
    testsupport::WriteFile(source, QByteArray(64, 'x'));
    p.w->ChildPartOriginalFileName = source;
    p.w->ChildPartOffSet = 0;
    p.w->ChildPartReadSize = 32;
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected);
        if (!selected) {
            QTest::keyClick(p.pane(), Qt::Key_End);
            ASSERT_EQ(p.w->Common()->C_SelectType, stNone);
        }
        p.rightClick(p.columnRuler());
        EXPECT_FALSE(p.w->ChildPopupMenu->isVisible());
        TFile_PartOpenForm* dialog = File_PartOpenDatas().File_PartOpenForm;
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->FileNameComboBox->currentText(), source);
        dialog->hide();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(panel->isVisible());
    // The file group of a part's pop-up offers it.
    p.w->ShowPopupGroup(pgFile);
    EXPECT_TRUE(p.w->ChildMenuItem(QStringLiteral("CHI_FilePartOpenPopItem"))->isVisible());
}

