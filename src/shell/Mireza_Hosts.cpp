#include "Mireza_Hosts.h"

#include "Mireza_CSV_FieldHost.h"
#include "Mireza_CommonOptionHost.h"
#include "Mireza_EditorSearchHosts.h"
#include "Mireza_EditorWindowHosts.h"
#include "Mireza_SearchEngineHosts.h"

void InstallHosts() {
    InstallCSV_FieldHost();
    InstallCommonOptionHost();
    InstallEditorSearchHosts();
    InstallEditorWindowHosts();
    InstallSearchEngineHosts();
}
