/*
 * Raises the lists' index error and replaces single characters in stored strings through 1-based
 * positions, so position 1 writes offset 0 and an empty string rejects every position.
 */
#include "M_Classes.h"

void ListIndexError(int64_t index) {
    throw EListError(QStringLiteral("リストのインデックスが範囲を超えています (%1)").arg(index));
}

void TAnsiStrList::Set_Str_Char(int32_t StrIndex, int32_t Index, char Ch) {
    QByteArray* s = slot(StrIndex);
    if (Index < 1 || Index > s->size()) ListIndexError(Index);
    (*s)[Index - 1] = Ch; // detaches a shared string first
}

void TWideStrList::Set_Str_Char(int32_t StrIndex, int32_t Index, char16_t Ch) {
    QString* s = slot(StrIndex);
    if (Index < 1 || Index > s->size()) ListIndexError(Index);
    (*s)[Index - 1] = QChar(Ch);
}
