// Durations as text for progress windows and lists: "1:02:03" and its Japanese forms.
// Invariant: only whole seconds are shown; milliseconds are cut, never rounded.
#pragma once

#include <QString>
#include <cstdint>

// A duration as hours, minutes and seconds with leading zero parts left out; Japanese units when Japanese.
void GetTimeStrFromA(bool Japanese, QString& S, int64_t Milliseconds);
// GetTimeStrFromA without Japanese units.
void GetTimeStrFrom(QString& S, int64_t Milliseconds);
// An elapsed time in Japanese units, each number right-aligned in two places.
void GetPastTimeStr(uint32_t Milliseconds, QString& S);
