// Built into the search engine's test program: the editor's panes reach the search object through the
// engine's hosts, as in the running program, before any test starts.
#include "search/EditorSearchHost.h"

namespace {
const bool installed = (InstallEditorSearchHost(), true);
}
