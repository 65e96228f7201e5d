// The home of a benchmark run that drives the program's own forms: MRZA_HOME points into a
// temporary folder, which holds the data and the instance folders.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include "BenchSupport.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"

namespace bench {

// Makes `home` this run's home with its data and instance folders; the registry store is opened
// when `openRegistry` (a run that needs an instance channel first opens it itself).
inline TMirezaDatas& UseBenchHome(const QString& home, bool openRegistry = true) {
    qputenv("MRZA_HOME", QFile::encodeName(home));
    TMirezaDatas& m = MirezaDatas();
    m.AppDataDir = home + QStringLiteral("/data");
    m.AppInstanceDir = m.AppDataDir + QStringLiteral("/1");
    QDir().mkpath(m.AppInstanceDir);
    if (openRegistry) RegisOpen();
    return m;
}

} // namespace bench
