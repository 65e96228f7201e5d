// Helpers for plain lists: blanking a string list, moving one entry, finding a string.
// Moves keep every entry exactly once; only the position of the moved entry changes.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>

// Sets every string of List to the empty text, keeping the count.
void StringList_Clear(QStringList& List);

// Moves the entry at Index so that it stands before the entry that was at ToIndex (−1: to the end).
template <class L>
void List_Move(L& List, int Index, int ToIndex) {
    const int count = static_cast<int>(List.size());
    if (Index == ToIndex || Index < 0 || Index >= count || ToIndex < -1 || ToIndex > count) return;
    auto item = std::move(List[Index]);
    List.erase(List.begin() + Index);
    // Taking the entry out shifts everything behind it one place forward.
    int to = ToIndex;
    if (to == -1) to = static_cast<int>(List.size());
    else if (Index < to) --to;
    List.insert(List.begin() + to, std::move(item));
}

// The index of the first string of Strings equal to Text (case respected); −1 when none.
int GetNoListIndex(const QStringList& Strings, const QString& Text);
