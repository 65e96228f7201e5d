// The search dialog as the main window makes it for a document window, and typing into its boxes.
#pragma once

#include "DocumentWindowFixture.h"

#include <QLineEdit>

#include "foundation/M_ComboBoxes.h"
#include "search/dialogs/SearchF.h"

// The dialog as the main window made it for the document window w, shown for a find (or a replace).
inline TSearchForm* OpenDialog(TChildEditorForm* w, bool Replace) {
    if (Replace)
        w->CHI_ReplaceItemClick();
    else
        w->CHI_FindItemClick();
    QCoreApplication::processEvents();
    return ExistsSearchForm(QStringLiteral("SearchForm"));
}

// Types Text into a word box with real keys, replacing what it held.
inline void TypeInto(TM_ComboBox* Box, const QString& Text) {
    Box->lineEdit()->selectAll();
    QTest::keyClick(Box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(Box->lineEdit(), Text);
}

// A main window with one empty document and the search dialog shown for it (f is nil on failure).
struct SearchDialogFixture {
    DocumentWindowFixture fx;
    TChildEditorForm* w = nullptr;
    TSearchForm* f = nullptr;
    explicit SearchDialogFixture(bool Replace = false) {
        w = fx.Open();
        if (w) f = OpenDialog(w, Replace);
    }
};
