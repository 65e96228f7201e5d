// The search-information window shows a row's word file in the file viewer, which keeps its size
// apart for search-word and replace-word files.
#include "DocumentWindowFixture.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "documents/FileViewerF.h"
#include "editor/store/Search_Datas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Regis.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchDataF.h"
#include "search/dialogs/SearchF.h"

namespace {

// Runs three rounds, because handling the events of one round can post further deletions that have
// to wait for the next. The explicit DeferredDelete call is needed since processEvents() does not
// deliver such events when no event loop is running.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace

// Both kinds point at the same word file, so the kind is the one thing that can keep the two sizes
// apart. With a single shared size, the search-word viewer would come back at 570x301, the size
// closed last, instead of 610x333.
TEST(SearchDataViewer, AWordFileViewerKeepsItsSizePerKindOfWord) {
    DocumentWindowFixture fx;
    const QString words = testsupport::PathInHome(QStringLiteral("words/list.txt"));
    testsupport::WriteFile(words, "abc\r\ndef\r\n");
    TSearchDatas d;
    ResetSearchData(d);
    d.sdSearchType = int32_t(TSearchType::stReplace);
    d.sdIsSearchWordFile = d.sdIsReplaceWordFile = true;
    d.sdOriginalSearchWordFile = d.sdOriginalReplaceWordFile = words;
    d.sdSearchAnalysisRangeCharCount = 10000;

    const struct {
        const char* Word;
        bool Replace;
        uint8_t Kind;
        QSize Size;
    } cases[] = {{"search word", false, vfSearchData_SW, QSize(610, 333)},
                 {"replace word", true, vfSearchData_RW, QSize(570, 301)}};
    {
        TSearchDataForm form;
        // The form lives on the stack, so this global pointer is valid just until the end of the
        // block and is cleared there before the form goes.
        SearchDialogsDatas().SearchDataForm = &form;
        ASSERT_TRUE(form.AddSearchData(d));
        form.show();
        form.ListView->setCurrentItem(form.ListView->topLevelItem(0));
        for (const auto& c : cases) {
            QTest::mouseClick(c.Replace ? form.ViewRWBtn : form.ViewSWBtn, Qt::LeftButton);
            TFileViewerForm* viewer = FileViewerDatas().FileViewerForm;
            ASSERT_NE(viewer, nullptr) << c.Word;
            EXPECT_EQ(viewer->ViewFileName, words) << c.Word;
            EXPECT_EQ(viewer->ViewFileType, c.Kind) << c.Word;
            viewer->resize(c.Size);
            viewer->close();
            Settle();
            // The viewer must really be gone here, so that the second loop measures a newly made
            // window and not the old one still carrying its size.
            ASSERT_EQ(FileViewerDatas().FileViewerForm, nullptr) << c.Word;
        }
        // Each kind opens again at the size it closed with.
        for (const auto& c : cases) {
            QTest::mouseClick(c.Replace ? form.ViewRWBtn : form.ViewSWBtn, Qt::LeftButton);
            TFileViewerForm* viewer = FileViewerDatas().FileViewerForm;
            ASSERT_NE(viewer, nullptr) << c.Word;
            EXPECT_EQ(viewer->size(), c.Size) << c.Word;
            viewer->close();
            Settle();
        }
        form.hide();
        SearchDialogsDatas().SearchDataForm = nullptr;
    }
}
