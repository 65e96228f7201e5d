#include "Editors_Ime.h"

#include "Editors.h"
#include "Editors_EditKeys.h"
#include "Editors_Focus.h"
#include "Editors_Keys.h"
#include "Editors_LineBuffer.h"
#include "Editors_LineEdited.h"
#include "Editors_Lines.h"
#include "Editors_Record.h"
#include "M_Msgs.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>

void PaneInputMethod(TCustomEditor* Editor, QInputMethodEvent* Event) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    const QString commit = Event->commitString();
    const bool composing = !Event->preeditString().isEmpty();
    if (commit.isEmpty() && !composing && !Editor->FComposing) return;
    if (c.C_IsReadOnly || OverLineLength(e)) return;
    if (!Editor->FComposing) {
        // A composition (or a commit without one) begins.
        if (c.C_CurOverCharX > 1024) {
            MessageDlgCenterPos(ImeOverLimitMessage(), mtInformation, mbOKOnly, mbOK, e);
            return;
        }
        c.C_ShowCursorCount = 1;
        HideCursor(e);
        c.C_MovedCurrentWindow = false;
        if (c.C_SelectType != stNone) EditSelectBlock(e);
        Editor->FComposing = true;
    }
    // Every commit string goes into the document as it arrives, not only the last of a composition.
    if (!commit.isEmpty() && !(c.C_ScanfStarted && c.C_ScanfType == 1))
        InsertImeStr(e, commit, c.C_InsertKey);
    if (!composing) {
        Editor->FComposing = false;
        c.C_ImeEnd = true;
        c.C_ShowCursorCount = 2;
    }
    // The input method follows the caret to its new place.
    if (e->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImInputItemClipRectangle);
}

void InsertImeStr(TCustomEditor* Editor, const QString& Text, bool InsertMode) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    Start_ReEdit(e);
    const bool rec = e->CouldUndo() && !c.C_IsList;
    if (rec) SetCurLineEdited(e, 1);
    InsertStr(e, Text, InsertMode, true);
    if (!rec) return;
    if (InsertMode)
        DoEdit_KeyIme(e);
    else
        DoEdit_KeyImeOverWrite(e);
}
