// The application puts itself behind the hosts the lower floors declare: the editor, the search
// engine and the foundation call upward only through them.
// Invariant: installing twice leaves the same hosts in place.
#pragma once

// Installs every host of the lower floors; the program start and the main window call it.
void InstallHosts();
