// Removing files whose content the system takes long to release: a large file's name goes at once,
// while the memory and disk space of its content are given back on a background thread.
// Invariant: when RemoveFileReleasingLater returns true the name is gone, exactly as after a plain
// removal (a new file may take it at once, its folder may be removed); only the release of the
// unnamed content is left, and a process that ends releases it in any case.
#pragma once

#include <QString>

namespace plat {

// Removes the file `path`; true when its name is gone (false: it could not be removed, or there
// was none). A file of at least `releaseLaterFrom` bytes is held open while its name is removed,
// and closed, which releases its content, on the background thread.
bool RemoveFileReleasingLater(const QString& path, long long releaseLaterFrom = 1048576);

// Waits until every content handed to the background thread so far was released.
void WaitForReleasedFiles();

} // namespace plat
