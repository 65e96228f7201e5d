// How the document window's menu items, pop-up items and keys reach their handlers: one table row
// per command names the item of the command table and the window's handler; the window's menu, its
// pop-up twins and the item's key all run that handler.
// Invariant: an item without a row stays disabled, so no item runs a command that does not exist.
#pragma once

#include <vector>

#include "shell/Mireza_Menus.h"

class TChildEditorForm;

// One command of the document window: the item's name in the command table ("UndoItem") and the
// window's handler it runs.
struct TChildCommandRow {
    const char* Item;
    void (TChildEditorForm::*Handler)();
};
// Every connected command of the document window.
const std::vector<TChildCommandRow>& ChildCommandRows();
// The handlers of ChildCommandRows by command number, bound to Form.
TCommandHandlers ChildMenuHandlers(TChildEditorForm* Form);
// The command number of the command table's item Name below Root; 0 when none.
int32_t TagOfItem(const TMenuItem& Root, const QString& Name);

// The window's working flags for the life of a command: SetWorking(true) now, SetWorking(false) at
// the end of the scope, also after an exception.
class TChildWorking {
  public:
    explicit TChildWorking(TChildEditorForm* Form);
    ~TChildWorking();
    TChildWorking(const TChildWorking&) = delete;
    TChildWorking& operator=(const TChildWorking&) = delete;

  private:
    TChildEditorForm* form_;
};
