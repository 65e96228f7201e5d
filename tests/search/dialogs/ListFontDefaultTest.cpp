// The list windows of the search (search information, found files, defined search files) show their
// list in the default font at a first start, and a font stored at an earlier close still wins.
#include "DocumentWindowFixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>

#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Registry.h"
#include "search/dialogs/DefinedSearchFileF.h"
#include "search/dialogs/DiskSearchFilesF.h"
#include "search/dialogs/SearchDataF.h"
#include "search/dialogs/SearchF.h"

namespace {

// One window: how to open it, close it, reach its list and the key its settings live in.
struct TListWindow {
    const char* Name;
    std::function<QWidget*(TEditorMainForm&)> Open;
    std::function<void(QWidget*)> Close;
    std::function<QWidget*(QWidget*)> List;
    std::function<QString(QWidget*)> CommonKey;
};

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

const TListWindow kWindows[] = {
    {"search information",
     [](TEditorMainForm&) -> QWidget* {
         auto* f = new TSearchDataForm();
         SearchDialogsDatas().SearchDataForm = f;
         f->show();
         return f;
     },
     [](QWidget* W) { delete W; },
     [](QWidget* W) -> QWidget* { return static_cast<TSearchDataForm*>(W)->ListView; },
     [](QWidget* W) { return static_cast<TSearchDataForm*>(W)->SelfRegPath_Common; }},
    {"found files",
     [](TEditorMainForm& Main) -> QWidget* {
         auto* f = new TDiskSearchFilesForm(&Main);
         f->show();
         return f;
     },
     [](QWidget* W) {
         W->close();
         delete W;
     },
     [](QWidget* W) -> QWidget* { return static_cast<TDiskSearchFilesForm*>(W)->DiskSearchFilesListView; },
     [](QWidget* W) { return static_cast<TDiskSearchFilesForm*>(W)->SelfRegPath_Common; }},
    {"defined search files",
     [](TEditorMainForm& Main) -> QWidget* {
         SearchFormDatas().NextSearchFormShowType = sfsDefinedFileSearch_Main;
         Main.DefinedSearchFile_Do();
         QCoreApplication::processEvents();
         return DefinedSearchFileFDatas().DefinedSearchFileForm;
     },
     [](QWidget* W) {
         static_cast<TDefinedSearchFileForm*>(W)->DefinedSearchFileType = 0;
         W->close();
         Settle();
     },
     [](QWidget* W) -> QWidget* {
         return static_cast<TDefinedSearchFileForm*>(W)->DefinedSearchFileListView;
     },
     [](QWidget* W) { return static_cast<TDefinedSearchFileForm*>(W)->SelfRegPath_Common; }},
};

} // namespace

TEST(SearchListFonts, AFirstStartShowsTheDefaultFontAndAStoredFontComesBack) {
    DocumentWindowFixture fx;
    for (const TListWindow& w : kWindows) {
        QWidget* f = w.Open(fx.main);
        ASSERT_NE(f, nullptr) << w.Name;
        const QString key = w.CommonKey(f);
        ASSERT_FALSE(key.isEmpty()) << w.Name;
        EXPECT_EQ(w.List(f)->font().family(), QStringLiteral("ＭＳ Ｐゴシック")) << w.Name;
        EXPECT_EQ(w.List(f)->font().pointSize(), 10) << w.Name;
        w.Close(f);

        // The close stored the font; another one written there is the one the next window shows.
        ASSERT_TRUE(AppRegistry()->OpenKey(key, false)) << w.Name;
        const QString path = AppRegistry()->CurrentPath();
        AppRegistry()->CloseKey();
        plat::Registry::WriteValue(path, u"FontName", QStringLiteral("ＭＳ 明朝"));
        plat::Registry::WriteValue(path, u"FontSize", int32_t(14));
        f = w.Open(fx.main);
        ASSERT_NE(f, nullptr) << w.Name;
        EXPECT_EQ(w.List(f)->font().family(), QStringLiteral("ＭＳ 明朝")) << w.Name;
        EXPECT_EQ(w.List(f)->font().pointSize(), 14) << w.Name;
        w.Close(f);
    }
}
