// The application behind the CSV field window: the document windows, the file viewer and the small
// dialogs it reaches.
#pragma once

// Installs the CSV field window's host.
void InstallCSV_FieldHost();
