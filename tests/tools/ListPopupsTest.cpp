// The tools windows' list pop-ups opened by right clicks: the column items over the column header,
// the row items over every row (the first one too) and over the empty part below the rows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "PopupTestUtil.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Regis.h"
#include "tools/Expl_OpenDirF.h"
#include "tools/FolderF.h"
#include "tools/InternetF.h"

namespace {

// A shown window with two rows in its list, and the list's pop-up menu.
struct ShownList {
    // Owns the window; List and Menu point into it and are valid only as long as it lives.
    std::unique_ptr<QWidget> Window;
    TM_ListView* List = nullptr;
    QMenu* Menu = nullptr;
};

// Returns void because ASSERT_TRUE needs that. A failed open ends only this helper, not the test
// that called it.
void touch(const QString& Path) {
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

TEST(ListPopups, TheHeaderTheFirstRowAndTheEmptyPartEachShowTheirOwnGroup) {
    // The settings stay open around all windows: each one is destroyed at the end of its loop
    // pass, before RegisClose.
    RegisOpen();
    QTemporaryDir tmp;
    const QString a = tmp.filePath("a"), b = tmp.filePath("b");
    for (const QString& d : {a, b})
        ASSERT_TRUE(QDir().mkpath(d));
    touch(tmp.filePath("c.txt"));
    // Each window is created only when its turn comes. The lambdas capture the local paths by
    // reference, so they must run inside this test.
    const struct {
        const char* Window;
        std::function<ShownList()> Show;
    } windows[] = {
        {"folder history",
         [&] {
             auto* f = new TExpl_OpenDirForm;
             f->Expl_Open_Type = 1;
             f->show();
             // The rows are supplied directly, so their number does not depend on any stored
             // history.
             f->SetRows({{"1", a}, {"2", b}});
             return ShownList{std::unique_ptr<QWidget>(f), f->Expl_DirListView, f->PopupMenu};
         }},
        {"favourite sites",
         [&] {
             auto* f = new TInternetForm;
             f->show();
             f->SetRows({{"1", "A", "http://a.example/"}, {"2", "B", "http://b.example/"}});
             return ShownList{std::unique_ptr<QWidget>(f), f->WebListView, f->PopupMenu};
         }},
        {"folder window",
         [&] {
             auto* f = new TFolderForm;
             // This window gets its folder before it is shown, and its rows come from the two
             // directories and the file created above.
             f->InitDir = tmp.path();
             f->ControlRegPath = QStringLiteral("Test");
             f->show();
             return ShownList{std::unique_ptr<QWidget>(f), f->FileListView, f->ListPopupMenu};
         }},
    };
    for (const auto& w : windows) {
        ShownList s = w.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s.Window.get())) << w.Window;
        // Item(0) is used for a click position below, so the test stops if the rows are not there.
        ASSERT_GE(s.List->Count(), 2) << w.Window;
        QHeaderView* header = s.List->header();
        // Built anew for each window, since the positions depend on its layout. One item stands
        // for each group: M1_CancelPopItem for the header's, M2_CancelPopItem for the rows'. Every
        // click checks that one is present and the other absent. The last point lies 4 pixels
        // above the lower edge, which is empty only while the rows do not fill the view.
        const struct {
            const char* Where;
            QWidget* Widget;
            QPoint At;
            const char* Shown;
            const char* Hidden;
        } clicks[] = {
            {"header", header->viewport(), QPoint(20, header->height() / 2), "M1_CancelPopItem", "M2_CancelPopItem"},
            {"first row", s.List->viewport(), s.List->visualItemRect(s.List->Item(0)).center(), "M2_CancelPopItem",
             "M1_CancelPopItem"},
            {"below the rows", s.List->viewport(), QPoint(20, s.List->viewport()->height() - 4), "M2_CancelPopItem",
             "M1_CancelPopItem"},
        };
        for (const auto& c : clicks) {
            const QStringList shown = PopupItems(s.Menu, c.Widget, c.At);
            EXPECT_TRUE(s.Menu->isVisible()) << w.Window << ", " << c.Where;
            EXPECT_TRUE(shown.contains(QString::fromLatin1(c.Shown))) << w.Window << ", " << c.Where;
            EXPECT_FALSE(shown.contains(QString::fromLatin1(c.Hidden))) << w.Window << ", " << c.Where;
            // Hidden again so that the visibility check of the next click cannot be met by this
            // menu still being open.
            s.Menu->hide();
        }
        s.Window->close();
    }
    RegisClose();
}
