// The divided-open dialog's search button: the existing pieces of the range go to a search started
// from the dialog instead of being opened.
#include "OpenDividedFilesF.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"

// Turns the range into a search job. The dialog still ends through accept(), but with
// OpenDividedFilesResult false and SearchFileResult true, so a caller has to look at these flags
// and not at the dialog code. A failed Check or a refused SearchFile_Begin returns with the dialog
// left open.
void TOpenDividedFilesForm::SearchBtnClick() {
    ReportErrors("OpenDividedFilesF", "SearchBtnClick", this, [&] {
        repaint();
        if (!Check(true)) return;
        CloseBeforeOpenSearchForm(true, true);
        OpenDividedFilesResult = false;
        ResultCharCode = ccNone;
        TEditorMainForm* main = EditorMainForm();
        TSearch* s = main ? main->FSearch : nullptr;
        if (!s || !s->SearchFile_Begin(3)) return;
        TSearchFormDatas& d = SearchFormDatas();
        d.SearchMenuKind = smExternalDivideFile;
        d.SearchReplacing = false;
        d.NextSearchFormShowType = sfsSearch_FileDividedOpen;
        d.NextSearchFormStandard = nullptr;
        MirezaDatas().AppWorking = false;
        // The pieces of the range with the encoding in use (the first piece's when it is automatic).
        std::vector<TSerialFilesListInfo> pieces;
        // ResultCharCode was reset to ccNone above, so it has to be read after this call. The loop
        // then hands that one value on with each name, whatever piece it belongs to.
        Execute(pieces);
        for (const TSerialFilesListInfo& p : pieces)
            s->SearchFile_Add(p.SFL_FileName, ResultCharCode);
        SearchFileResult = true;
        accept();
    });
}

// Returns true when the key is used up. F2 and F3 are used up even when their button is hidden or
// disabled, so they do not travel on to another handler.
bool TOpenDividedFilesForm::HandleKey(QKeyEvent* Event, QObject* Target) {
    const bool plain = (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const auto usable = [](const QPushButton* b) { return b->isVisible() && b->isEnabled(); };
    if (plain) {
        switch (Event->key()) {
            case Qt::Key_F1: DoShowHelp(60104000); return true;
            case Qt::Key_F2:
                if (usable(OkBtn)) Exec();
                return true;
            case Qt::Key_F3:
                if (usable(SearchBtn)) SearchBtnClick();
                return true;
            case Qt::Key_F4: SetFileNameComboBox(0); return true;
            case Qt::Key_F5: SetFileNameComboBox(1); return true;
            case Qt::Key_F6: SetFileNameComboBox(2); return true;
            case Qt::Key_F8: ViewFileBtnClick(); return true;
            default: break;
        }
    }
    if (Event->key() != Qt::Key_Return && Event->key() != Qt::Key_Enter) return false;
    // A focused button takes its own Enter.
    if (qobject_cast<QPushButton*>(Target)) return false;
    // Enter together with Shift, Ctrl or Alt is swallowed here without an action.
    if (!plain) return true;
    const QWidget* at = qobject_cast<QWidget*>(Target);
    // The ancestor test covers a Target inside a box, such as the line edit of an editable one.
    for (const QComboBox* box : {OpenFileNameComboBox, StartFileNameComboBox, StopFileNameComboBox,
                                 CharCodeComboBox, WF_CharCodeComboBox})
        if (at && (at == box || box->isAncestorOf(at))) {
            if (usable(OkBtn)) Exec();
            return true;
        }
    return true;
}

// Passes the form itself as Target, which is neither a button nor a box, so an Enter that arrives
// here is used up without opening anything.
void TOpenDividedFilesForm::keyPressEvent(QKeyEvent* Event) {
    if (HandleKey(Event, this)) {
        Event->accept();
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
