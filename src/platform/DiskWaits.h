// Waiting for the disk without freezing the windows: a blocking wait (fsync of a file or a folder)
// runs on a worker thread while the user-interface thread handles its paint and timer events (never
// user input), so that windows stay drawn and their clocks run.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace plat {

class FileWriter;

// Runs `wait` on a worker thread while the calling thread, when it is the user-interface thread,
// handles its paint and timer events; gives what `wait` returns.
int WaitHandlingEvents(const std::function<int()>& wait);
// Makes the written bytes of the open file durable (FileWriter::Flush) while events are handled.
// Raises EFileError.
void FlushHandlingEvents(FileWriter& writer);
// Makes the entries of folder `dir` durable (a file renamed into it keeps its new name after a
// crash), with HandleEvents handling events meanwhile. Raises EFileError.
void SyncFolder(const QString& dir, bool HandleEvents = true);

// Test support: every wait of FlushHandlingEvents and SyncFolder lasts `ms` milliseconds longer.
void InjectSyncDelay(int ms);
// Test support: the folders SyncFolder made durable so far, in order.
QStringList SyncedFolders();

}  // namespace plat
