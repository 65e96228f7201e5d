#include "Mireza_Hosts.h"

#include "Mireza_EditorWindowHosts.h"
#include "Mireza_SearchEngineHosts.h"

void InstallHosts() {
    InstallEditorWindowHosts();
    InstallSearchEngineHosts();
}
