// The search and replace dialog shows every caption whole in each of its kinds, also after the kind
// was switched while the dialog shows.
#include "DialogTextCheck.h"
#include "SearchDialogFixture.h"

#include <QApplication>
#include <QComboBox>
#include <gtest/gtest.h>

#include "editor/store/Search_Datas.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"

// One dialog stays open for all the rows and only its kind is switched, so sizes left over from
// one kind show up as faults in the next. That makes the order of the rows part of the test.
TEST(SearchDialogText, EveryKindShowsItsCaptionsWhole) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    const struct {
        TSearchMenu Kind;
        bool Replace;
        uint8_t FileType;
        const char* Name;
    } kinds[] = {
        {smSearch, false, 0, "search"},
        {smReplace, true, 0, "replace"},
        {smInternalSearch, false, 0, "internal search"},
        {smInternalSearch, true, 0, "internal replace"},
        {smInternalSearch_WorkFiler, true, 0, "internal replace of the work-file panel"},
        {smExternalDefinedFile, false, 0, "external search of listed files"},
        {smExternalFolder, true, 0, "external replace in a folder"},
        {smExternalSingleFile, false, 1, "external search of one file"},
        {smExternalDivideFile, true, 3, "external replace of divided files"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Name);
        SearchFormDatas().SearchMenuKind = k.Kind;
        // The file type is written for the internal kinds too, as 0, so that no row runs with the
        // value of an earlier one.
        SearchRunDatas().DiskSearchFileType = k.FileType;
        // Back to the first entry before each switch, so that a row does not depend on what the
        // one before left selected.
        f->SearchObjectComboBox->setCurrentIndex(0);
        f->ShowFormBySearchMenu(k.Replace);
        // Layout changes are posted, not done at once. Sending them for all receivers (nullptr)
        // brings the sizes up to date before the captions are measured.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QStringList found = dialogtext::FaultsOnEveryPage(f);
        EXPECT_TRUE(found.isEmpty()) << k.Name << ":\n  " << found.join(QStringLiteral("\n  ")).toStdString();
    }
    SearchFormDatas().SearchMenuKind = smNone;
    f->close();
}
