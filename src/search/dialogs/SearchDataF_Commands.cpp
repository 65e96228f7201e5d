// What the search-information window does with its rows: applying one, racking one, adding from its
// own search dialog, deleting, moving and viewing a row's word file.
#include "SearchDataF.h"

#include <QFileInfo>
#include <QTimer>

#include "documents/FileViewerF.h"
#include "editor/store/Search_Datas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Open.h"
#include "shell/Mireza_SmallDialogs.h"

namespace {
constexpr const char* kUnit = "SearchDataF";
const QString kNoRow = QStringLiteral("検索情報ファイルリストで対象となる行が選択されていません。");
} // namespace

bool TSearchDataForm::GetSearchDataFromSDL(TSearchDatas& Data) {
    const int32_t index = ItemIndex();
    if (index < 0 || index >= int32_t(SearchDataListView.size())) {
        MessageDlgCenterPos(kNoRow, mtInformation, mbOKOnly, mbOK, this);
        return false;
    }
    SearchDataFromCells(Cells(SearchDataListView[size_t(index)]), Data);
    return true;
}

void TSearchDataForm::SetSearchData() {
    if (!CanSet() || IsAppWorking()) return;
    TSearchDatas data;
    if (!GetSearchDataFromSDL(data)) return;
    if (TEditorMainForm* main = EditorMainForm()) {
        TEditors* editors = main->GetEditors();
        main->ApplySearchDataTo(editors, data, main->EditorsType);
    }
    if (SelectQuitItem->isChecked()) close();
    else ListView->setFocus();
}

void TSearchDataForm::Get() {
    if (MessageDlgCenterPos(QStringLiteral("現在行の検索情報を検索情報ラックに保存しますか？"), mtConfirmation, mbYesNo,
                            mbYes, this) != mrYes)
        return;
    TSearchDatas data;
    if (!GetSearchDataFromSDL(data)) return;
    SearchState().SearchData_Temp = data;
}

void TSearchDataForm::Add_SearchInfo() {
    ReportErrors(kUnit, "Add_SearchInfo", this, [&] {
        TSearchFormDatas& d = SearchFormDatas();
        d.NextSearchFormShowType = sfsSearchData;
        if (TSearchForm* shared = ExistsSearchForm(QStringLiteral("SearchForm")); shared && shared->isVisible())
            shared->close();
        if (!SD_SearchForm) {
            GetOwnerHandle(this);
            SD_SearchForm = new TSearchForm(this);
            SD_SearchForm->setObjectName(QStringLiteral("SD_SearchForm"));
        }
        SD_SearchForm->UseSearchForm = SD_SearchForm;
        SD_SearchForm->DoAdd_SearchInfo = true;
        SD_SearchForm->DialogParent = this;
        d.AddInfoMenuKind = smSearch_AddInfo;
        if (TSearch* s = SearchState().SearchObject) s->SearchType = TSearchType::stSearch;
        SD_SearchForm->show();
    });
}

void TSearchDataForm::EraseRow(int32_t Index) {
    const int64_t no = ListItem_No(SearchDataListView[size_t(Index)].Caption);
    SearchDataListView.erase(SearchDataListView.begin() + Index);
    if (size_t(Index) < SearchDatas.size()) SearchDatas.erase(SearchDatas.begin() + Index);
    for (TListRow& row : SearchDataListView) {
        const int64_t n = ListItem_No(row.Caption);
        if (n > no) row.Caption = QString::number(n - 1);
    }
    SearchDataListChanged = true;
}

void TSearchDataForm::Delete() {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "Delete", this, [&] {
        const int32_t index = ItemIndex();
        if (SearchDataListView.empty() || index < 0) {
            MessageDlgCenterPos(kNoRow, mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        ListView->scrollToItem(ListView->topLevelItem(index));
        if (ConfirmDeleteItem->isChecked() &&
            MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        EraseRow(index);
        ShowRows(std::min(index, int32_t(SearchDataListView.size()) - 1));
    });
}

void TSearchDataForm::DeleteSelect() {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "DeleteSelect", this, [&] {
        const std::vector<int32_t> selected = SelectedRows();
        if (SearchDataListView.empty() || ItemIndex() < 0 || selected.empty()) {
            MessageDlgCenterPos(kNoRow, mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        if (ConfirmDeleteItem->isChecked() &&
            MessageDlgCenterPos(QStringLiteral("選択行を削除しますか？"), mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        // The rows go one by one, so that the user sees each leave the list.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            EraseRow(*it);
            ShowRows(std::min(*it, int32_t(SearchDataListView.size()) - 1));
            Delay(50);
        }
        ShowRows(std::min(selected.front(), int32_t(SearchDataListView.size()) - 1));
        Delay(500);
        Msg_SaveFinish(QStringLiteral("選択削除"), this);
    });
}

void TSearchDataForm::MoveSelected(bool Up) {
    if (IsAppWorking()) return;
    std::vector<int32_t> selected = SelectedRows();
    const int32_t count = int32_t(SearchDataListView.size());
    if (selected.empty()) return;
    if ((Up && selected.front() == 0) || (!Up && selected.back() == count - 1)) return;
    const int32_t current = ItemIndex();
    // Rows keep their numbers; each selected row changes place with its neighbour.
    const auto swapRows = [&](int32_t a, int32_t b) {
        std::swap(SearchDataListView[size_t(a)], SearchDataListView[size_t(b)]);
        if (size_t(std::max(a, b)) < SearchDatas.size()) std::swap(SearchDatas[size_t(a)], SearchDatas[size_t(b)]);
    };
    if (Up) {
        for (int32_t& i : selected) {
            swapRows(i, i - 1);
            --i;
        }
    } else {
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            swapRows(*it, *it + 1);
            ++*it;
        }
    }
    SearchDataListChanged = true;
    ShowRows(current >= 0 ? current + (Up ? -1 : 1) : selected.front(), selected);
}

void TSearchDataForm::ViewWordFile(bool Replace) {
    const int32_t index = ItemIndex();
    if (index < 0 || index >= int32_t(SearchDataListView.size())) return;
    const QString cell = Column(SearchDataListView[size_t(index)], Replace ? 3 : 2);
    if (cell.startsWith(QStringLiteral("<T> "))) {
        MessageDlgCenterPos(QStringLiteral("指定行の") + (Replace ? QStringLiteral("置換") : QStringLiteral("検索")) +
                                QStringLiteral("文字列はファイルではありません。"),
                            mtInformation, mbOKOnly, mbOK, this);
        return;
    }
    if (!cell.startsWith(QStringLiteral("<F> "))) return;
    const QString file = cell.mid(4);
    QString line;
    TempViewFileType() = Replace ? vfSearchData_RW : vfSearchData_SW;
    ViewFile(file, MayOpenFileName(file), 0, 1, 0, 0, this, line);
    TempViewFileType() = vfNone;
}
