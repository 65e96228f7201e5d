// The line-end code dialog: its starting lists, its answers per encoding, cancel, and the active
// document window's remembered list positions.
#include <gtest/gtest.h>

#include <QComboBox>
#include <array>
#include <vector>
#include <QPushButton>
#include <QTest>

#include "../../shell/ModalTestUtil.h"
#include "Editors_Utils.h"
#include "LineEndCodeSetF.h"

namespace {

std::array<int, 3> items(TLineEndCodeSetForm* f)
{
    return {f->CRLF_ComboBox->currentIndex(), f->CR_ComboBox->currentIndex(), f->LF_ComboBox->currentIndex()};
}

// Shows the dialog through GetLineEndCodeTypes, records its starting lists, clicks the buttons.
int32_t runDialog(TCharacterCodeType code, int32_t set, std::vector<const char*> clicks,
                  std::array<int, 3>* start = nullptr, bool fromMethod = false)
{
    whenShown<TLineEndCodeSetForm>([=](TLineEndCodeSetForm* f) {
        if (start) *start = items(f);
        for (const char* name : clicks) QTest::mouseClick(f->findChild<QPushButton*>(name), Qt::LeftButton);
    });
    return GetLineEndCodeTypes(nullptr, code, set, nullptr, nullptr, nullptr, fromMethod);
}

TEST(LineEndCodeSet, AnswersPerEncoding)
{
    struct Row {
        TCharacterCodeType code;
        const char* all;
        int32_t expected;
    } rows[] = {
        {ccShift_JIS, "AutoSelectAllBtn", 111}, {ccEUC_JP, "AutoSelectAllBtn", 333},
        {ccUTF16BE, "AutoSelectAllBtn", 222},   {ccUTF16BE_BOM, "AutoSelectAllBtn", 222},
        {ccUTF8, "AutoSelectAllBtn", 111},      {ccShift_JIS, "DoNotChangeAllBtn", 123},
        {ccEUC_JP, "DoNotChangeAllBtn", 123},   {ccUTF16BE, "DoNotChangeAllBtn", 123},
        {ccEUC_JP, "CR_AllBtn", 222},           {ccUTF16BE, "LF_AllBtn", 333},
    };
    for (const Row& r : rows)
        EXPECT_EQ(runDialog(r.code, -1, {r.all, "OkBtn"}), r.expected) << r.code << " " << r.all;
}

TEST(LineEndCodeSet, StartingListsFromTheGivenSet)
{
    struct Row {
        int32_t set;
        std::array<int, 3> start;
        int32_t answer;
    } rows[] = {{-1, {1, 2, 3}, 123}, {-10, {1, 1, 1}, 111}, {312, {3, 1, 2}, 312}, {102, {1, 0, 2}, 112}};
    for (const Row& r : rows) {
        std::array<int, 3> start{};
        EXPECT_EQ(runDialog(ccShift_JIS, r.set, {"OkBtn"}, &start), r.answer) << r.set;
        EXPECT_EQ(start, r.start) << r.set;
    }
}

TEST(LineEndCodeSet, AutoItemNamesTheDefaultLineEnd)
{
    TLineEndCodeSetForm form;
    form.OriginalCharCode = ccEUC_JP;
    form.SetAutoItem_LineEndCodeComboBox();
    EXPECT_EQ(form.CR_ComboBox->itemText(0), QStringLiteral("自動 → LF"));
}

TEST(LineEndCodeSet, CancelKeepsTheCallersSet)
{
    EXPECT_EQ(runDialog(ccShift_JIS, 312, {"LF_AllBtn", "CancelBtn"}), 312);
    EXPECT_EQ(runDialog(ccShift_JIS, -10, {"DoNotChangeAllBtn", "CancelBtn"}), -10);
}

TEST(LineEndCodeSet, ActiveWindowPositions)
{
    uint8_t crlf = 3, cr = 0, lf = 2;
    LineEndCodeSetDatas().ActiveLineEndCodeIndexes = [&] { return TLineEndCodeIndexRefs{&crlf, &cr, &lf}; };
    // From the window's own line-end method the lists start on its positions.
    std::array<int, 3> start{};
    EXPECT_EQ(runDialog(ccShift_JIS, -1, {"OkBtn"}, &start, true), 312);  // item 0: Shift_JIS's CR LF
    EXPECT_EQ(start, (std::array<int, 3>{3, 0, 2}));
    // From an open or save dialog they start on the given set, and OK overwrites the positions.
    EXPECT_EQ(runDialog(ccShift_JIS, -1, {"CR_AllBtn", "OkBtn"}, &start, false), 222);
    EXPECT_EQ(start, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ((std::array<int, 3>{crlf, cr, lf}), (std::array<int, 3>{2, 2, 2}));
    // Cancel leaves them alone.
    runDialog(ccShift_JIS, -1, {"LF_AllBtn", "CancelBtn"});
    EXPECT_EQ(crlf, 2);
    // Without an active window the method starts from the given set.
    LineEndCodeSetDatas().ActiveLineEndCodeIndexes = [] { return TLineEndCodeIndexRefs{}; };
    EXPECT_EQ(runDialog(ccShift_JIS, 312, {"OkBtn"}, &start, true), 312);
    EXPECT_EQ(start, (std::array<int, 3>{3, 1, 2}));
    LineEndCodeSetDatas().ActiveLineEndCodeIndexes = nullptr;
}

}  // namespace
