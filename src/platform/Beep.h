// The message beep. The Windows sound kinds (0, 0x10, 0x20, 0x30, 0x40, 0xFFFFFFFF) are accepted
// and all sound the desktop's one beep. Invariant: a beep never fails and never blocks; while a
// test hook is set, beeps go to the hook and make no sound.
#pragma once

#include <cstdint>
#include <functional>

namespace plat {

enum : uint32_t {
    MB_OK = 0x00,
    MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONASTERISK = 0x40,
    MB_SIMPLEBEEP = 0xFFFFFFFF,
};

// Sounds the beep for a sound kind (nothing without an application object).
void MessageBeep(uint32_t kind);

// Test support: while set, every beep calls `hook` with its kind instead of sounding; an empty hook ends that.
void SetBeepHook(std::function<void(uint32_t)> hook);

}  // namespace plat
