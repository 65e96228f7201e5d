#include "M_ListCtrls.h"

void StringList_Clear(QStringList& List) {
    for (QString& s : List) s.clear();
}

int GetNoListIndex(const QStringList& Strings, const QString& Text) {
    return static_cast<int>(Strings.indexOf(Text));
}
