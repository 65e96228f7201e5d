// The divided-open dialog's search button: the existing pieces of the range go to a search started
// from the dialog instead of being opened.
#include "OpenDividedFilesF.h"

#include <QKeyEvent>
#include <QPushButton>

#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"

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
        Execute(pieces);
        for (const TSerialFilesListInfo& p : pieces)
            s->SearchFile_Add(p.SFL_FileName, ResultCharCode);
        SearchFileResult = true;
        accept();
    });
}

void TOpenDividedFilesForm::keyPressEvent(QKeyEvent* Event) {
    if ((Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && Event->key() == Qt::Key_F3) {
        if (SearchBtn->isVisible() && SearchBtn->isEnabled()) SearchBtnClick();
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
