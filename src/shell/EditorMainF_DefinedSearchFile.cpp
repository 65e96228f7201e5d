// Files dropped on the defined search file list become rows of it.
#include "EditorMainF.h"

#include <QFileInfo>
#include <QTreeWidgetItem>

#include "EditorMainF_Open.h"
#include "Regis_Dlgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Utils.h"
#include "search/dialogs/DefinedSearchFileF.h"

namespace {
// Pads the number on the left to six characters so that the counts in the closing message line up:
// 12 gets four spaces. A longer number is not cut.
QString Count6(int32_t N) {
    QString s;
    ThousandFormat(N, s);
    return s.rightJustified(6, u' ') + QStringLiteral(" 個");
}
} // namespace

void TEditorMainForm::Do_WMDropFiles(const QStringList& AFileNames, uint8_t ADropFormType, TM_ListView* AListView,
                                     Qt::KeyboardModifiers AKeys, bool AInsert) {
    if (ADropFormType == dfTextProcessing) {
        Do_WMDropFiles_TextProcessing(AFileNames, AListView, AKeys, AInsert);
        return;
    }
    TDefinedSearchFileForm* form = DefinedSearchFileFDatas().DefinedSearchFileForm;
    // Any other drop type is ignored without a message, as is a drop while the form or its list
    // does not exist.
    if (ADropFormType != dfDefinedSearchFile || !AListView || !form) return;
    ReportErrors("DefinedSearchFileF", "WMDropFiles", this, [&] {
        // 1.
        const bool insert = AListView->Count() > 0 && AInsert;
        // 2.
        QString dropDir;
        int32_t duplicates = 0;
        std::vector<std::pair<QString, TCharacterCodeType>> taken;
        for (const QString& dropped : AFileNames) {
            QString name;
            FileName_CheckLink(dropped, name);
            // When the link check yields no name, the dropped name itself is used.
            if (name.isEmpty()) name = dropped;
            // The folder comes from the first dropped file, even if that file is then skipped as a
            // duplicate or cannot be opened.
            if (dropDir.isEmpty()) dropDir = QFileInfo(name).absolutePath() + u'/';
            // Compared by the resolved name, so a link to a file that is already listed counts as
            // a duplicate.
            if (form->GetDefinedSearchFileListViewIndex(name) >= 0) {
                ++duplicates;
                continue;
            }
            // A file that cannot be opened is named with the reason; the others are still taken.
            if (!CanOpenFile_Msg(name, MirezaDatas().DoBeeping, form)) continue;
            const TCharacterCodeType code = MayOpenFileName(name);
            if (code != ccNone) taken.emplace_back(name, code);
        }
        // 3.
        const bool shift = AKeys & Qt::ShiftModifier, ctrl = AKeys & Qt::ControlModifier;
        bool inserting = false;
        if (!taken.empty()) {
            // The default is the end of the list. With four rows and row 2 current, Shift gives 0,
            // Shift+Ctrl gives 2, and no key gives 2 when insert is set and 4 otherwise; Ctrl
            // alone gives 4. Without a current row, only Shift alone still inserts.
            int32_t at = AListView->Count();
            const int32_t current = AListView->ItemIndex();
            if (shift && !ctrl) at = 0, inserting = true;
            else if (shift && ctrl && current >= 0) at = current, inserting = true;
            else if (!shift && !ctrl && insert && current >= 0) at = current, inserting = true;
            // The current row was read above, before the selection is cleared. Afterwards only the
            // new rows are selected.
            AListView->ClearSelect();
            int32_t placed = 0;
            for (const auto& [name, code] : taken) {
                auto* row = new QTreeWidgetItem();
                row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
                form->Do_DropFiles(row, name, code);
                // An empty cell in this column means the row was not filled. It has no owner until
                // it is inserted, so it must be deleted here.
                if (row->text(form->Rows.DS_ItemOrders[9]).isEmpty()) {
                    delete row;
                    continue;
                }
                // placed counts only the rows really inserted, which keeps the drop order without
                // gaps: with at 2 and the second of three files rejected, the rows go to 2 and 3.
                AListView->insertTopLevelItem(at + placed, row);
                row->setSelected(true);
                ++placed;
            }
            // Inserting in the middle shifts the rows below, so the numbers are renewed once after
            // the loop.
            form->Rows.Renumber();
            if (placed > 0) {
                AdjustListViewColumnWidth(AListView, 0);
                // Scrolling to the last new row and then to the first shows as much of the block
                // as fits and ends with its first row in view.
                AListView->scrollToItem(AListView->Item(at + placed - 1));
                AListView->scrollToItem(AListView->Item(at));
                AListView->SetItemIndex(at);
            }
            RegisWrite_DropFileDir(dropDir);
        }
        // 4.
        MessageDlgCenterPos(QStringLiteral("ドロップファイルは終了しました。\r\n\r\nドロップファイル：") +
                                Count6(int32_t(AFileNames.size())) + QStringLiteral("\r\n　　重複ファイル：") +
                                Count6(duplicates) + QStringLiteral("\r\n　　") +
                                (inserting ? QStringLiteral("挿入") : QStringLiteral("追加")) +
                                QStringLiteral("ファイル：") + Count6(int32_t(taken.size())),
                            mtInformation, mbOKOnly, mbOK, form);
        AListView->setFocus();
    });
}
