/*
 * Opens the settings dialogs that list windows share, opens the file comparison window and fits a
 * list's columns to their contents. The modeless dialogs live in shared data records: the first
 * launch creates the form there, and later launches find it, overwrite its fields and show it
 * again. The file name option dialog differs, being modal, made for one call and destroyed before
 * that call returns its result. Launches run inside ReportErrors under their own routine name.
 * ReleaseListDialogs empties the shared records at the end.
 */
#include "EditorMainF_ListDialogs.h"

#include "EditorMainF.h"

#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/Mireza_Utils.h"
#include "settings/ControlFontF.h"
#include "settings/OtherFileNameOptionF.h"
#include "tools/CompareFileF.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewTimesF.h"

#include <memory>
#include <utility>

void TEditorMainForm::ShowSetControlFontForm(QWidget* AParent, const QString& ACaption, QFont* AFont,
                                             QTreeView* AListView, QWidget* AControl, const QString& ARegisName) {
    ReportErrors("EditorMainF", "ShowSetControlFontForm", this,
                 [&] { ShowControlFontForm(AParent, ACaption, AFont, AListView, AControl, ARegisName); });
}

// The result starts as false and is set only by the last step of the guarded block, so an opening
// that does not get that far reports false. It is read from the form while the form still exists,
// since the unique_ptr destroys it when the block ends.
bool TEditorMainForm::ShowOtherFileNameOptionForm(uint8_t AOptionType, QWidget* AControl) {
    bool result = false;
    ReportErrors("EditorMainF", "ShowOtherFileNameOptionForm", this, [&] {
        auto form = std::make_unique<TOtherFileNameOptionForm>(GetOwnerHandle(AControl));
        form->OptionType = AOptionType;
        form->DialogParent = AControl;
        form->exec();
        if (AControl) AControl->repaint();
        result = form->OtherFileNameOptionResult;
    });
    return result;
}

// The hour and year types are views and the column infos a pointer, so their storage belongs to
// the caller. The dialog does not block, so this method returns while it may still be open on that
// storage.
void TEditorMainForm::ShowSetListViewTimesForm(QWidget* AParent, const QString& ATitle, std::span<uint8_t> AHourTypes,
                                               std::span<uint8_t> AYearTypes, TColumnInfoArray* AColumnInfos,
                                               int32_t ATimeItemCount, int32_t AShowItemCount, QTreeView* AView,
                                               const QString& ARegisName) {
    ReportErrors("EditorMainF", "ShowSetListViewTimesForm", this, [&] {
        // A reference to the shared pointer, so the form created on the next line is stored there
        // and the next launch reuses it.
        TListViewTimesForm*& form = ListViewTimesDatas().ListViewTimesForm;
        if (!form) form = new TListViewTimesForm(GetOwnerHandle(nullptr));
        form->DialogParent = AParent;
        form->TempCaption = ATitle + QStringLiteral("リストの時間表示設定");
        form->RegName = ARegisName;
        form->ObjectView = AView;
        form->ObjectShowItemCount = AShowItemCount;
        form->ObjectTimeItemCount = ATimeItemCount;
        form->ObjectColumnInfos = AColumnInfos;
        form->ObjectYearTypes = AYearTypes;
        form->ObjectHourTypes = AHourTypes;
        // SetInit comes after the fields, because a reused form still carries the values of the
        // list it served last.
        form->SetInit();
        form->ShowModeless();
    });
    // The opener's reference serves this opening only; an opener that names none gets the main window.
    ListViewTimesDatas().TempStandardForm_LVTimes = nullptr;
}

void TEditorMainForm::ShowSetListViewItemsForm(QWidget* AParent, const QString& ATitle,
                                               std::span<int32_t> AItemOrders, TColumnInfoArray* AColumnInfos,
                                               int32_t AShowColumnCount, QTreeView* AView,
                                               const QString& ARegisName) {
    ReportErrors("EditorMainF", "ShowSetListViewItemsForm", this, [&] {
        TListViewItemsForm*& form = ListViewItemsDatas().ListViewItemsForm;
        if (!form) form = new TListViewItemsForm(GetOwnerHandle(nullptr));
        form->DialogParent = AParent;
        form->TempCaption = ATitle + QStringLiteral("リストの項目表示設定");
        form->RegName = ARegisName;
        form->ObjectView = AView;
        form->ObjectShowColumnCount = AShowColumnCount;
        form->ObjectColumnInfos = AColumnInfos;
        form->ObjectItemOrders = AItemOrders;
        form->SetInit();
        form->ShowModeless();
    });
    // The opener's reference is dropped once the dialog is shown, so a later launch does not
    // inherit it.
    ListViewItemsDatas().TempStandardForm_LVItems = nullptr;
}

void TEditorMainForm::ShowCompareFileForm() {
    ReportErrors("EditorMainF", "ShowCompareFileForm", this, [] {
        TCompareFileForm*& form = CompareFileFormDatas().CompareFileForm;
        if (!form) form = new TCompareFileForm(GetOwnerHandle(nullptr));
        form->ShowModeless();
    });
}

// Hidden columns and those of zero width are passed over, so fitting does not bring back a column
// that was collapsed. A null list is ignored.
void TEditorMainForm::ModifyColumnWidth(QTreeView* AListView) {
    if (!AListView) return;
    ReportErrors("EditorMainF", "ModifyColumnWidth", this, [AListView] {
        for (int c = 0; c < ListColumnCount(AListView); ++c)
            if (!AListView->isColumnHidden(c) && AListView->columnWidth(c) > 0) AdjustListViewColumnWidth(AListView, c);
    });
}

// Each pointer is set to null before its form is deleted, so nothing that runs in a destructor can
// find the dying form there. Dialogs never opened are null and deleting them does nothing, which
// also makes a second call harmless.
void ReleaseListDialogs() {
    delete std::exchange(ControlFontDatas().ControlFontForm, nullptr);
    delete std::exchange(ListViewTimesDatas().ListViewTimesForm, nullptr);
    delete std::exchange(ListViewItemsDatas().ListViewItemsForm, nullptr);
    delete std::exchange(CompareFileFormDatas().CompareFileForm, nullptr);
}
