// The home of a benchmark run that drives the program's own forms: MRZA_HOME points into a
// temporary folder, which holds the data and the instance folders.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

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

// Starts this program again with "case" and Arguments, offscreen and unattended, with MRZA_HOME in a
// fresh temporary folder (made from HomeTemplate when given), prints its output and returns 0 when it
// succeeded, 2 when it did not.
inline int RunCaseInFreshHome(const QStringList& Arguments, const QString& HomeTemplate = QString()) {
    QTemporaryDir home(HomeTemplate.isEmpty() ? QDir::tempPath() + QStringLiteral("/qt_temp-XXXXXX") : HomeTemplate);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MRZA_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MRZA_UNATTENDED"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("case")} + Arguments);
    const bool ok = p.waitForFinished(-1) && p.exitCode() == 0;
    std::fputs(p.readAllStandardOutput().constData(), stdout);
    if (!ok) std::fprintf(stderr, "the measuring run failed (%d)\n", p.exitCode());
    return ok ? 0 : 2;
}

} // namespace bench
