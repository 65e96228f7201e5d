#include "M_ListCtrls.h"

#include "M_StrUtils.h"

void StringList_Clear(QStringList& List) {
    for (QString& s : List) s.clear();
}

int GetNoListIndex(const QStringList& Strings, const QString& Text) {
    return IndexOfStrings(Text, &Strings);
}
