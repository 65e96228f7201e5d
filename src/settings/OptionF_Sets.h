// The named option sets of the window-options dialog: the built-in sets' names and files, and the
// kind marks of the set list's names.
#pragma once

#include <QString>
#include <cstdint>

// The number of built-in sets: rows 1 to 10 of the set list; the user's rows follow from 11.
inline constexpr int32_t kBuiltInOptionSets = 10;
// The name of built-in set No (1 "アクティブ" to 10 "前回"); empty for any other number.
QString BuiltInOptionSetName(int32_t No);
// The file of built-in set No in the application data folder ("UseOption_Now.mzd", ...); empty for
// sets 1 and 2, which have none, and for any other number.
QString BuiltInOptionSetFile(int32_t No);
// The kind marks of the set list's names: a built-in set, a user's option file, an extension set.
inline const QString kBuiltInSetMark = QStringLiteral("A  ");
inline const QString kOptionFileSetMark = QStringLiteral("B  ");
inline const QString kExtSetMark = QStringLiteral("C  ");
// The marks of a set that can be loaded and of the set loaded now.
inline const QString kSetUsable = QStringLiteral("○");
inline const QString kSetLoaded = QStringLiteral("●");
