// The document window's save, insert and close commands (methods of TChildEditorForm declared in
// ChildEditorF.h).
// Invariant: a command that marks the window working clears AppWorking and CHI_Working when it ends,
// also after a failure.
#pragma once

#include <cstdint>

#include "ChildEditorF_Commands.h"

// The tick count of the end of the last save-as command (0 before the first).
uint32_t& LastSaveAsTick();
