// The main window's insert-file items: the current editor control chooses a file and inserts its
// text at the caret, as a stream or as a rectangular block; the joined and divided items run their
// dialogs in an insert mode. While their menu shows, an item is enabled only where it can act.
#include "EditorMainF.h"
#include "EditorMainF_Serial.h"

#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "foundation/Mireza_Utils.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

const char* const kInsertFileItems[] = {"InsertFileSerial_SingleItem", "InsertFileSerial_PluralItem",
                                        "InsertFileSerial_DividedItem", "InsertFileBox_SingleItem",
                                        "InsertFileBox_PluralItem", "InsertFileBox_DividedItem"};

} // namespace

void TEditorMainForm::InsertFileSerial_SingleItemClick() {
    ReportErrors("EditorMainF", "InsertFileSerial_SingleItemClick", this, [&] {
        if (IsFileSearchListFocus() || !IsCurrentEditorFocus()) return;
        if (TEditors* editors = GetEditors()) editors->InsertFileMenu(true);
    });
}

void TEditorMainForm::InsertFileBox_SingleItemClick() {
    repaint();
    ReportErrors("EditorMainF", "InsertFileBox_SingleItemClick", this, [&] {
        // The active document window's control: a viewer or the result list takes no file.
        if (TEditors* editors = FActiveChild ? ActiveChildEditors.data() : nullptr) editors->InsertFileMenu(false);
    });
}

bool InsertFileItemEnabled(TEditorMainForm* Main, const QString& Name) {
    TEditors* current = Main->FActiveChild ? Main->ActiveChildEditors.data() : nullptr;
    if (Name == QLatin1String("InsertFileSerial_SingleItem"))
        return !Main->IsFileSearchListFocus() && Main->IsCurrentEditorFocus();
    if (Name == QLatin1String("InsertFileSerial_PluralItem")) return current && !Main->FActiveChild->CHI_Working;
    return current != nullptr;
}

void BindInsertFileMenus(TEditorMainForm* Main) {
    QList<QMenu*> menus;
    for (QWidget* root : {static_cast<QWidget*>(Main->menuBar()), static_cast<QWidget*>(Main->MainPopupMenu)}) {
        if (!root) continue;
        for (const char* name : {"InsertFileSerialItem", "InsertFileBoxItem"})
            menus += root->findChildren<QMenu*>(QString::fromLatin1(name));
    }
    for (QMenu* menu : menus) {
        QObject::connect(menu, &QMenu::aboutToShow, Main, [Main, menu] {
            for (const char* name : kInsertFileItems)
                for (QAction* a : menu->findChildren<QAction*>(QString::fromLatin1(name)))
                    a->setEnabled(InsertFileItemEnabled(Main, a->objectName()));
        });
        // Shortcuts reach the items while the menu is closed; each handler checks again itself.
        QObject::connect(menu, &QMenu::aboutToHide, Main, [menu] {
            for (const char* name : kInsertFileItems)
                for (QAction* a : menu->findChildren<QAction*>(QString::fromLatin1(name))) a->setEnabled(true);
        });
    }
}
