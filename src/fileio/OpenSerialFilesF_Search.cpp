// The joined-open dialog's search button: the checked files of the list go to a search started from
// the dialog instead of being opened.
#include "OpenSerialFilesF.h"

#include <QFileInfo>
#include <QTreeWidget>

#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"

#include <algorithm>

void TOpenSerialFilesForm::SearchFilesBtnClick() {
    ReportErrors("OpenSerialFilesF", "SearchFilesBtnClick", this, [&] {
        repaint();
        // Check(true) tells the user itself what is wrong, so a refusal simply leaves the dialog
        // open.
        if (!Check(true)) return;
        CloseBeforeOpenSearchForm(true, true);
        TEditorMainForm* main = EditorMainForm();
        TSearch* s = main ? main->FSearch : nullptr;
        // The search has to begin before this method fills the shared search fields; when it
        // cannot, the dialog stays open and SearchFileResult is left alone.
        if (!s || !s->SearchFile_Begin(2)) return;
        TSearchFormDatas& d = SearchFormDatas();
        d.SearchMenuKind = smExternalSerialFile;
        d.SearchReplacing = false;
        d.NextSearchFormShowType = sfsSearch_FileSerialOpen;
        d.NextSearchFormStandard = nullptr;
        MirezaDatas().AppWorking = false;
        SearchFileResult = true;
        for (int i = 0; i < OpenFilesListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = OpenFilesListView->topLevelItem(i);
            if (row->checkState(colNo) != Qt::Checked) continue;
            const QString name = row->text(colFileName);
            // A file listed twice is added once, with the encoding of its upper checked row.
            if (!QFileInfo(name).isFile() || s->GetSearchFileIndex(name) != -1) continue;
            bool ok = false;
            const int number = row->text(colCCNo).toInt(&ok);
            // Text that is no number gives 0, and a number outside the range is pulled to the
            // nearer end, so the cast below gets a value from 0 to ccBinary.
            const int code = ok ? std::clamp(number, 0, int(ccBinary)) : 0;
            s->SearchFile_Add(name, TCharacterCodeType(code));
        }
        accept();
    });
}
