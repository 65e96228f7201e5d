// The application's windows behind the search engine's hosts: a run writes its hits into the list
// control of the folder-search result window, which the main window shows and saves after the run.
// Invariant: installing twice leaves the same hosts in place; while the result window is not made a
// run sees no list.
#pragma once

// Installs the result-list host of the search engine.
void InstallSearchEngineHosts();
