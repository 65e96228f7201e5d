#include "workfolders/InitWorkDirF.h"

#include "foundation/M_Files.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Places.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <exception>
#include <vector>

TInitWorkDirs DefaultInitWorkDirs() {
    // There is one file system here: the work folders go below the user's data folder.
    QString base = plat::UserDataDir();
    if (!base.endsWith(u'/')) base += u'/';
    base += ProgramIdentity().InternalName + u'/';
    TInitWorkDirs dirs;
    dirs.CommonWorkDir = base + QStringLiteral("CommonWork");
    dirs.WorkDir = base + QStringLiteral("Work");
    dirs.MemoFileDir = base + QStringLiteral("MemoWork");
    dirs.FSLDir = base + QStringLiteral("DSLWork");
    GetInitAppDataDir(dirs.AppDataDir);
    return dirs;
}

void CheckWorkDir() {
    TMirezaDatas& d = MirezaDatas();
    // In the order of the values "0" to "4".
    const std::array<QString*, 5> vars = {&d.InitialCommonWorkDir, &d.InitialIndWorkDir, &d.InitialMemoFileDir,
                                          &d.InitialFSLDir, &d.AppDataDir};
    try {
        for (QString* v : vars) v->clear();
        const QString program = QStringLiteral("Software\\") + ProgramIdentity().InternalName;
        plat::Registry::CreateKey(program);
        const QString key = program + QStringLiteral("\\Data\\InitialWorkDir");
        if (plat::Registry::KeyExists(key))
            for (size_t i = 0; i < vars.size(); ++i)
                *vars[i] = plat::Registry::ReadString(key, QString::number(i)).value_or(QString());
        if (std::any_of(vars.begin(), vars.end(), [](const QString* v) { return v->isEmpty(); })) {
            // A first start: the folders a user has not chosen take their defaults, and the key is
            // written anew with all five.
            const TInitWorkDirs defaults = DefaultInitWorkDirs();
            const std::array<QString, 5> proposed = {defaults.CommonWorkDir, defaults.WorkDir, defaults.MemoFileDir,
                                                     defaults.FSLDir, defaults.AppDataDir};
            std::vector<std::pair<QString, plat::RegValue>> values;
            for (size_t i = 0; i < vars.size(); ++i) {
                if (vars[i]->isEmpty()) *vars[i] = proposed[i];
                values.emplace_back(QString::number(i), plat::RegValue(*vars[i]));
            }
            plat::Registry::RewriteValues(key, values);
        }
        for (QString* v : vars)
            if (!QFileInfo(*v).isDir()) plat::MakePrivateDir(*v);
        for (size_t i = 0; i < 4; ++i) GetDirectoryName(QString(*vars[i]), true, *vars[i]);
        GetDirectoryName(QString(d.AppDataDir), false, d.AppDataDir);
    } catch (const std::exception& e) {
        Message_Error(ExceptionMessage(e), nullptr);
    }
}
