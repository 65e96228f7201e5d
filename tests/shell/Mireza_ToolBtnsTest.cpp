#include "Mireza_ToolBtns.h"

#include "Mireza_Commands.h"
#include "foundation/Mireza_Datas.h"

#include <gtest/gtest.h>

TEST(ToolBtns, ListUpTakesTheFirstItemOfAnImageAndStopsThere) {
    TMenuItem root;
    TMenuItem* file = root.Add();
    TMenuItem* open = file->Add();
    open->ImageIndex = 7;
    TMenuItem* sub = file->Add();
    TMenuItem* deep = sub->Add();
    deep->ImageIndex = 9;
    TMenuItem* later = root.Add();
    later->ImageIndex = 9;

    TToolBtnList list;
    MirezaDatas().ListUpFinish = false;
    ListUp(list, 5, root);  // no such image
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(MirezaDatas().ListUpFinish);
    ListUp(list, 9, root);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], deep);  // depth first: the sub-menu's item before the later top-level one
    EXPECT_TRUE(MirezaDatas().ListUpFinish);
    ListUp(list, 7, root);  // the caller has not cleared the flag
    EXPECT_EQ(list.size(), 1u);
    MirezaDatas().ListUpFinish = false;
}
