// Maximising the main window from its normal size fits a maximised document window to the new area
// when the common option asks for it, and leaves the documents alone when it does not.
#include "../documents/DocumentWindowFixture.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>

namespace {

// Counts the window-state changes of the watched window.
struct StateChanges : QObject {
    int Count = 0;
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::WindowStateChange) ++Count;
        return false;
    }
};

} // namespace

TEST(MainMaximizeDocuments, TheOptionRefitsTheMaximisedDocumentOnlyFromANormalWindow) {
    DocumentWindowFixture f;
    TChildEditorForm* child = f.Open();
    ASSERT_TRUE(child && child->SubWindow());
    child->SubWindow()->showMaximized();
    StateChanges changes;
    child->SubWindow()->installEventFilter(&changes);
    struct Row {
        bool option;
        Qt::WindowStates from;
        bool refits;
    } rows[] = {{true, Qt::WindowNoState, true},
                {false, Qt::WindowNoState, false},
                {true, Qt::WindowMinimized, false}};
    for (const Row& r : rows) {
        f.main.setWindowState(r.from);
        CommonOptionDatas().AutoModifyChildWinSize_Maximize = r.option;
        changes.Count = 0;
        f.main.setWindowState(Qt::WindowMaximized);
        EXPECT_EQ(changes.Count > 0, r.refits) << r.option << " " << int(r.from);
        EXPECT_TRUE(child->SubWindow()->isMaximized());
    }
    child->SubWindow()->removeEventFilter(&changes);
    CommonOptionDatas().AutoModifyChildWinSize_Maximize = true;
    f.main.setWindowState(Qt::WindowNoState);
}
