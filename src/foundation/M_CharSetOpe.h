// The font character sets offered in the font dialogs: a combo-box index 0-18, the character-set
// value and its Japanese display name. Index order is what the combo boxes store; keep it.
#pragma once

#include <QString>

#include <cstdint>

// The character-set value at a combo index; 1 (the default charset) outside 0-18.
int32_t GetCharSetFrom(int32_t Index);
// The display name at a combo index; "デフォルト" outside 0-18.
void GetCharSetNameFrom(int32_t Index, QString& Name);
// The combo index of a character-set value; 0 for a value not in the list.
int32_t GetCharSetIndex(int32_t Charset);
// The character-set value of a display name (exact comparison); 1 for an unknown name.
int32_t GetCharSetFromName(const QString& Name);
