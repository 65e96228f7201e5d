// The window-options holder's view of the main window: its open document windows, the work-file
// panel, the choice of the option set for new documents and the status bar.
#pragma once

// Installs the main window's host of the window-options holder.
void InstallOptionHost();
