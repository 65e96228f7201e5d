// The main window behind the application options: its tab strip, status bar, caret position, search
// object, the result list and the work-file panel, as the options holder reaches them; and the dialogs
// whose output-name records the output-name dialog edits.
#pragma once

// Installs the options holder's host and the output-name dialog's host.
void InstallCommonOptionHost();
