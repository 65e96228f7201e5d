/*
 * Hands the shell's install step straight on to the search engine's own installer.
 */
#include "Mireza_EditorSearchHosts.h"

#include "search/EditorSearchHost.h"

void InstallEditorSearchHosts() {
    InstallEditorSearchHost();
}
