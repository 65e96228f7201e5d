// Built into every test program of the application floor: the lower floors reach the application
// through the hosts it installs, as in the running program, before any test starts.
#include "shell/Mireza_Hosts.h"

namespace {
const bool installed = (InstallHosts(), true);
}
