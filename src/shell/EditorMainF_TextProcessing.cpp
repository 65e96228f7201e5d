// The text-processing dialog as the main window opens it, and files dropped on its list.
#include "EditorMainF.h"

#include <QFileInfo>
#include <QTreeWidgetItem>

#include "EditorMainF_Open.h"
#include "Regis_Dlgs.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Regis.h"
#include "textproc/dialogs/CSV_EditF.h"
#include "textproc/dialogs/TextProcessingF.h"

namespace {
QString Count6(int32_t N) {
    QString s;
    ThousandFormat(N, s);
    return s.rightJustified(6, u' ') + QStringLiteral(" 個");
}
} // namespace

void TEditorMainForm::TextProcessingItemClick() {
    ShowTextProcessingForm();
}

void TEditorMainForm::ShowTextProcessingForm() {
    ReportErrors("EditorMainF", "ShowTextProcessingForm", this, [&] {
        if (TextProcessingFDatas().TextProcessingForm) return;
        auto* form = new TTextProcessingForm(this);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->exec();
    });
}

void TEditorMainForm::CSV_EditItemClick() {
    ReportErrors("EditorMainF", "CSV_EditItemClick", this, [&] {
        repaint();
        if (!IsAppWorking()) ShowCSV_EditForm();
    });
}

void TEditorMainForm::ShowCSV_EditForm() {
    ReportErrors("EditorMainF", "ShowCSV_EditForm", this, [&] {
        if (IsDialogBoxOpening(QStringLiteral("CSV_Edit"), QStringLiteral("[CSVファイル編集]"))) return;
        TCSV_EditForm*& form = CSV_EditDatas().CSV_EditForm;
        if (!form) form = new TCSV_EditForm(GetOwnerHandle(this));
        if (form->isMinimized())
            form->showNormal();
        else if (!form->isVisible())
            SetPosOnControl(form, this);
        form->show();
        form->raise();
        form->activateWindow();
    });
}

void TEditorMainForm::Do_WMDropFiles_TextProcessing(const QStringList& AFileNames, TM_ListView* AListView,
                                                    Qt::KeyboardModifiers AKeys, bool AInsert) {
    TTextProcessingForm* form = TextProcessingFDatas().TextProcessingForm;
    if (!AListView || !form) return;
    ReportErrors("TextProcessingF", "WMDropFiles", this, [&] {
        QString dropDir;
        int32_t duplicates = 0;
        std::vector<std::pair<QString, TCharacterCodeType>> taken;
        for (const QString& dropped : AFileNames) {
            QString name;
            FileName_CheckLink(dropped, name);
            if (name.isEmpty()) name = dropped;
            if (dropDir.isEmpty()) dropDir = QFileInfo(name).absolutePath() + u'/';
            if (form->GetFilesListIndex(name, 0) >= 0) {
                ++duplicates;
                continue;
            }
            const TCharacterCodeType code = MayOpenFileName(name);
            if (code != ccNone) taken.emplace_back(name, code);
        }
        const bool shift = AKeys & Qt::ShiftModifier, ctrl = AKeys & Qt::ControlModifier;
        bool inserting = false;
        if (!taken.empty()) {
            int32_t at = AListView->Count();
            const int32_t current = AListView->ItemIndex();
            if (shift && !ctrl)
                at = 0, inserting = true;
            else if (((shift && ctrl) || (!shift && !ctrl && AInsert)) && current >= 0)
                at = current, inserting = true;
            AListView->ClearSelect();
            int32_t placed = 0;
            for (const auto& [name, code] : taken) {
                auto* row = new QTreeWidgetItem();
                AListView->insertTopLevelItem(at + placed, row);
                form->Do_DropFiles(row, name, code);
                row->setSelected(true);
                ++placed;
            }
            for (int i = 0; i < AListView->Count(); ++i)
                AListView->Item(i)->setText(0, QString::number(i + 1));
            AdjustListViewColumnWidth(AListView, 0);
            AListView->scrollToItem(AListView->Item(at + placed - 1));
            AListView->scrollToItem(AListView->Item(at));
            AListView->SetItemIndex(at);
            RegisWrite_DropFileDir(dropDir);
        }
        MessageDlgCenterPos(QStringLiteral("ドロップファイルは終了しました。\r\n\r\nドロップファイル：") +
                                Count6(int32_t(AFileNames.size())) +
                                QStringLiteral("\r\n　　重複ファイル：") + Count6(duplicates) +
                                QStringLiteral("\r\n　　") +
                                (inserting ? QStringLiteral("挿入") : QStringLiteral("追加")) +
                                QStringLiteral("ファイル：") + Count6(int32_t(taken.size())),
                            mtInformation, mbOKOnly, mbOK, form);
        AListView->setFocus();
    });
}
