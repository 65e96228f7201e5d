// The search object behind the editor's search hosts: the panes keep its range and last hit in step
// with their selection, painting marks accent words with its plain matcher, and the journal replays
// its replace-all runs through it.
// Invariant: a call of the painting host leaves the search object's match state as it found it.
#pragma once

// Installs the search engine behind SearchRangeHost(), SearchHighlightHost() and SearchJournalHost();
// installing again leaves the same hosts in place.
void InstallEditorSearchHost();
