// The main window's side of the search and replace dialog: opening it for the kind that a command
// set up, refused while another instance shows it, and the question of how a replace-all lists its
// changes. The dialog itself is TSearchForm.
// Invariant: the main window has at most one dialog named "SearchForm", made on first use.
#pragma once

#include "EditorMainF.h"
