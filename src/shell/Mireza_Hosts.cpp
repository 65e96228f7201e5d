#include "Mireza_Hosts.h"

#include "Mireza_SearchEngineHosts.h"

void InstallHosts() {
    InstallSearchEngineHosts();
}
