// Document windows created through the program-wide description, as the main window creates them.
#include "ChildEditorF.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "editor/editing/EditorsControl.h"
#include "foundation/Mireza_Datas.h"
#include "shell/EditorMainF.h"

#include <QMdiArea>
#include <gtest/gtest.h>

TEST(ChildWindow, TheMainWindowReachesTheActiveDocumentWindow) {
    ScriptedResponder responder;
    TEditorMainForm main;
    main.FormCreate();
    MirezaDatas().CurrentChildName = testsupport::PathInHome(QStringLiteral("docs/a.txt"));
    TChildEditorForm* child = main.CreateChildEditor();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->ChildName, MirezaDatas().CurrentChildName);
    EXPECT_EQ(main.ActiveChildForm(), child);
    EXPECT_EQ(GetActiveChildEditor(), child->ChildEditor);
    main.FormClose();
}
