#include "Mireza_Hosts.h"

#include "Mireza_EditorWindowHosts.h"

void InstallHosts() {
    InstallEditorWindowHosts();
}
