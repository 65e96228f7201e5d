#include "Mireza_Hosts.h"

void InstallHosts() {
}
