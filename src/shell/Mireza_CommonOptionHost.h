// The main window behind the application options: its tab strip, status bar, caret position, search
// object, the result list and the work-file panel, as the options holder reaches them.
#pragma once

// Installs the options holder's host.
void InstallCommonOptionHost();
