/*
 * Runs the host installers one after another. Run_mrza calls this before it makes the application
 * object, so no installer in the list can count on a QApplication being there.
 */
#include "Mireza_Hosts.h"

#include "EditorMainF_ToolBars.h"
#include "Mireza_CSV_FieldHost.h"
#include "Mireza_CommonOptionHost.h"
#include "Mireza_EditorSearchHosts.h"
#include "Mireza_EditorWindowHosts.h"
#include "Mireza_OptionHost.h"
#include "Mireza_SearchEngineHosts.h"
#include "Mireza_ShortCutKeyHost.h"

void InstallHosts() {
    InstallCSV_FieldHost();
    InstallCommonOptionHost();
    InstallEditorSearchHosts();
    InstallEditorWindowHosts();
    InstallOptionHost();
    InstallSearchEngineHosts();
    InstallToolbarDialog();
    InstallShortCutKeyHost();
}
