// The main window's items that move the caret to the last hit or the last replacement, the twins of
// the document window's items of the same captions, in the main window's own search menu.
// The result list's twins of the first two act on the list control, whichever control has the focus.
// Invariant: each main-menu item acts on the editor control the main window's commands aim at
// (GetEditors).
#include "EditorMainF.h"

#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "search/M_Searchs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void TEditorMainForm::MoveTopSearchWordItemClick() { MoveTopSearchWord(); }

void TEditorMainForm::MoveBottomSearchWordItemClick() { MoveBottomSearchWord(); }

void TEditorMainForm::MoveTopReplaceWordItemClick() { MoveTopReplaceWord(); }

void TEditorMainForm::MoveBottomReplaceWordItemClick() { MoveBottomReplaceWord(); }

void TEditorMainForm::DSL_MoveTopSearchWordItemClick() {
    TEditors* list = EditorsOfType(2);
    TCustomEditor* pane = list ? list->ActiveEditor() : nullptr;
    if (const TSearch* s = pane && pane->FCommon ? pane->FCommon->C_SearchObject : nullptr)
        MoveSearchWordEnd(list, true, "MoveTopSearchWord", s->SearchedStartCharIndex);
}

void TEditorMainForm::DSL_MoveBottomSearchWordItemClick() {
    TEditors* list = EditorsOfType(2);
    TCustomEditor* pane = list ? list->ActiveEditor() : nullptr;
    if (const TSearch* s = pane && pane->FCommon ? pane->FCommon->C_SearchObject : nullptr)
        MoveSearchWordEnd(list, true, "MoveBottomSearchWord", s->SearchedStopCharIndex + 1);
}

void TEditorMainForm::MakeSearchWordItems() {
    QMenu* search = menuBar()->findChild<QMenu*>(QStringLiteral("SearchItem"));
    if (!search) return;
    const struct {
        const char* Name;
        const char* Caption;
        void (TEditorMainForm::*Handler)();
        bool Visible;
    } rows[] = {
        {"MoveTopSearchWordItem", "検索文字列の先頭に移動(&J)", &TEditorMainForm::MoveTopSearchWordItemClick,
         true},
        {"MoveBottomSearchWordItem", "検索文字列の最後に移動(&Q)", &TEditorMainForm::MoveBottomSearchWordItemClick,
         true},
        // The replacement items are hidden, as in the document window.
        {"MoveTopReplaceWordItem", "置換文字列の先頭に移動(&Y)", &TEditorMainForm::MoveTopReplaceWordItemClick,
         false},
        {"MoveBottomReplaceWordItem", "置換文字列の最後に移動(&G)",
         &TEditorMainForm::MoveBottomReplaceWordItemClick, false},
    };
    search->addSeparator();
    for (const auto& r : rows) {
        QAction* item = search->addAction(QString::fromUtf8(r.Caption));
        item->setObjectName(QString::fromUtf8(r.Name));
        item->setVisible(r.Visible);
        const auto handler = r.Handler;
        // Queued: the menu has closed before the caret moves.
        connect(item, &QAction::triggered, this, [this, handler] {
            QMetaObject::invokeMethod(this, [this, handler] { (this->*handler)(); }, Qt::QueuedConnection);
        });
    }
}
