/*
 * Looks up a colour class's default colours and style in a constant table of eleven rows.
 */
#include "Editors_AccentDefaults.h"

TAccentDefault AccentClassDefault(int I)
{
    static const TAccentDefault rows[11] = {
        {clWindowText, clWindow, 0},
        {0xFF0000, clWindow, fsBold},
        {0xFF00FF, clWindow, fsBold},
        {clWindowText, 0xFFFF00, 0},
        {clWindowText, clBtnFace, 0},
        {clHighlightText, clHighlight, 0},
        {clWindowText, clBtnFace, fsBold},
        {clHighlightText, clHotLight, fsBold},
        {clHighlightText, clHighlight, 0},
        {clWindowText, 0x00FFFF, 0},
        {0xFFFFFF, 0x008000, 0},
    };
    // An index below 0 or from 11 up, such as 28, yields plain window text.
    return I >= 0 && I < 11 ? rows[I] : TAccentDefault{clWindowText, clWindow, 0};
}
