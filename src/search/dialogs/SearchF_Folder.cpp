// What a search over one folder takes from the search folder dialog when it runs.
#include "SearchF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "foundation/M_CharCodes.h"
#include "foundation/M_ComboBoxes.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchFolderF.h"

void TSearchForm::SetInfoes_SearchSingleFolder() {
    TSearch* s = Search();
    if (!s) return;
    s->FSearchDirNames.clear();
    const TSearchFolderForm* f = SearchFolderFDatas().SearchFolderForm;
    if (!f || !f->isVisible()) {
        s->SearchDirName.clear();
        return;
    }
    const QString dir = f->SearchFolderComboBox->currentText();
    s->FSearchDirNames.append(dir);
    // The folder is also the folder text, from which the run's name lists are built again.
    s->SearchDirName = dir;
    s->SubDirSearching = f->SubFolderCheck->isChecked();
    s->SearchFileCharCode = GetCharCodeFromIndex(f->CharCodeComboBox->currentIndex(), true);
    if (IsShown(FSL_ReplaceListShowTypeGroup) && ReplaceListShowTypeIndex() >= 0)
        SearchRunDatas().ReplaceListShowType = uint8_t(ReplaceListShowTypeIndex());
    s->WorkFileFolderDealType = std::max(0, f->WFFComboBox->currentIndex());
}
