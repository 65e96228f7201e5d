/*
 * Points the search engine's result-list host at the folder-search result window. Each callback
 * looks up the form or hook when it is called, so installation can come before either exists;
 * until then the list is null and the other two calls do nothing.
 */
#include "Mireza_SearchEngineHosts.h"

#include "editor/editing/DiskSearchLists.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DiskSearchListF.h"

void InstallSearchEngineHosts() {
    TSearchListHost& host = SearchListHost();
    host.List = []() -> TDiskSearchLists* {
        TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
        return form ? qobject_cast<TDiskSearchLists*>(form->DiskSearchList.data()) : nullptr;
    };
    host.ShowList = [] {
        if (const auto& show = DiskSearchDatas().ShowDiskSearchList) show();
    };
    host.SaveList = [] {
        if (const auto& save = DiskSearchDatas().SaveDiskSearchList) save();
    };
}
