#include "Mireza_Hosts.h"

#include "Mireza_EditorSearchHosts.h"

void InstallHosts() {
    InstallEditorSearchHosts();
}
