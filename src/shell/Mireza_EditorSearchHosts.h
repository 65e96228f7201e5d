// The application puts the search engine behind the editor's search hosts: the panes' search range,
// the painting of found and accent words, and the journal's replace-all runs.
// Invariant: installing twice leaves the same hosts in place.
#pragma once

// Installs the search engine's hosts of the editor.
void InstallEditorSearchHosts();
