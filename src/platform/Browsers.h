// The web browsers the program offers to list by itself: one row per browser it knows, found on this
// platform by the row's usual command on the program search path. Rows without a counterpart here
// (browsers that only exist on another system) are never found.
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace plat {

// One known browser: its name in the list and its usual command (empty: none on this platform).
struct KnownBrowser {
    QString Name;
    QString Command;
};

// The known browsers in the order they are listed.
const std::vector<KnownBrowser>& KnownBrowsers();
// The known browsers whose command is on the program search path, in table order: the name and the
// full path of the program.
std::vector<std::pair<QString, QString>> InstalledBrowsers();
// Where programs are installed here: the first existing folder of the program search path; empty
// when there is none.
QString ProgramsFolder();

} // namespace plat
