/*
 * Checks which window the active-window helpers return or focus as documents, the file viewer and
 * the search result list come and go. The helpers read program-wide records, so the tests plant
 * stack-built forms there and toggle their Showing flags. A planted pointer has to be cleared
 * before its form goes out of scope, or later code would follow it to a destroyed object.
 */
#include "Mireza_ActiveWindows.h"

#include "EditorMainF.h"
#include "EditorsControl.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "foundation/Mireza_Datas.h"
#include "search/dialogs/DiskSearchListF.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(ActiveWindows, NoneWithoutTheirWindows) {
    EXPECT_EQ(GetParentControl(), nullptr);
    for (uint8_t type : {0, 1, 2, 3}) EXPECT_EQ(GetCSV_Editors(type), nullptr) << int(type);
    ActiveChild_SetFocus();  // nothing to focus, nothing fails

    // The file viewer's control only while the viewer shows.
    TEditors viewerControl;
    TFileViewerForm viewer;
    viewer.FileViewer = &viewerControl;
    FileViewerDatas().FileViewerForm = &viewer;
    EXPECT_EQ(GetCSV_Editors(2), nullptr);
    viewer.Showing = true;
    EXPECT_EQ(GetCSV_Editors(2), &viewerControl);
    // The showing viewer answers to type 2 alone; type 3 still gives null.
    EXPECT_EQ(GetCSV_Editors(3), nullptr);
    FileViewerDatas().FileViewerForm = nullptr;
}

TEST(ActiveWindows, ParentAndFocusFollowTheActiveDocument) {
    ScriptedResponder responder;
    TEditorMainForm main;
    main.FormCreate();
    QLineEdit other(&main);
    main.show();
    EXPECT_EQ(GetParentControl(), &main);
    MirezaDatas().CurrentChildName = testsupport::PathInHome(QStringLiteral("docs/a.txt"));
    TChildEditorForm* child = main.CreateChildEditor();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParentControl(), child);
    EXPECT_EQ(GetCSV_Editors(1), child->ChildEditor);

    QApplication::setActiveWindow(&main);
    // Focus is parked on another control first, so the check below can't pass just because the
    // editor already had it.
    other.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.hasFocus(); }));
    ActiveChild_SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(child->ChildEditor->ActiveEditor()));
    main.FormClose();
}

TEST(ActiveWindows, FocusGoesToTheShowingResultList) {
    QWidget window;
    QLineEdit list(&window), other(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    TDiskSearchListForm form;
    form.DiskSearchList = &list;
    other.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.hasFocus(); }));
    DiskSearchList_SetFocus(&form);  // not the program's result window
    form.Showing = true;
    DiskSearchList_SetFocus(&form);
    // One check covers both calls above: a set Showing flag doesn't help a form that isn't the
    // registered one.
    EXPECT_TRUE(other.hasFocus());
    DiskSearchDatas().DiskSearchListForm = &form;
    // The reverse case: registered but not showing, so focus stays put. Only both conditions
    // together move it.
    form.Showing = false;
    DiskSearchList_SetFocus(&form);
    EXPECT_TRUE(other.hasFocus());
    form.Showing = true;
    DiskSearchList_SetFocus(&form);
    EXPECT_TRUE(list.hasFocus());
    DiskSearchDatas().DiskSearchListForm = nullptr;
}
