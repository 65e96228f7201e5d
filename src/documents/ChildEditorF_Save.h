// The document window's save, insert and close commands (methods of TChildEditorForm declared in
// ChildEditorF.h) and the scope in which a window counts as working.
// Invariant: a command that marks the window working clears AppWorking and CHI_Working when it ends,
// also after a failure.
#pragma once

#include <cstdint>

class TChildEditorForm;

// Marks the instance and Window busy (AppWorking, CHI_Working) for its lifetime.
class TChildWorking {
public:
    explicit TChildWorking(TChildEditorForm* Window);
    ~TChildWorking();
    TChildWorking(const TChildWorking&) = delete;
    TChildWorking& operator=(const TChildWorking&) = delete;

private:
    TChildEditorForm* window_;
};

// The tick count of the end of the last save-as command (0 before the first).
uint32_t& LastSaveAsTick();
