// Switching the search dialog to another search kind: the switch menu, enabled by the window kind
// in use, the run of the chosen kind's menu command, and the return of the dialog to its place,
// kind and replace state when a dialog the switch opened is cancelled.
#include "SearchF.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "documents/ChildEditorF.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DefinedSearchFileF.h"
#include "search/dialogs/SearchFolderF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_DiskSearchList.h"

namespace {

// Object names by menu position. BuildSwitchMenu walks this table and kSwitchCaptions with the
// same index, so an entry added, removed or moved in one must be matched in the other.
const char* const kSwitchItems[9] = {
    "SF_Search_PopItem",
    "SF_Replace_PopItem",
    "SF_InterFile_Search_PopItem",
    "SF_DefinedFile_Search_PopItem",
    "SF_DefinedFolder_Search_PopItem",
    "SF_FileOpenDlg_Search_PopItem",
    "SF_FileSerialOpenDlg_Search_PopItem",
    "SF_FileDividedOpenDlg_Search_PopItem",
    "SF_Help_Swich_PopItem",
};
const char* const kSwitchCaptions[9] = {
    "AS：検索(&T)",
    "AR：置換(&G)",
    "B：内部ファイ ル検索・置換（&V)",
    "C：外部ファイル検索・置換 - 指定ファイル（&Y)",
    "D：外部ファイル検索・置換 - 指定フォルダ（&H)",
    "E：外部ファイル検索・置換 - 単一ファイル（&U)",
    "F：外部ファイル検索・置換 - 複数ファイル（&J)",
    "G：外部ファイル検索・置換 - 分割ファイル（&N)",
    "ヘルプ(&M)",
};

}  // namespace

// Tells whether the window kind in use rules out a switch. Type 0 refuses kinds 1 and 2; types 2
// and 3 refuse everything but kind 1; type 1 refuses nothing. So type 0 with kind 3 passes, while
// type 2 with kind 3 is refused. A Kind of 9 or more is reported as not refused.
bool SearchMenuSwitchRefused(uint8_t EditorsType, uint8_t Kind) {
    if (Kind >= 9) return false;
    return (EditorsType == 0 && (Kind == 1 || Kind == 2)) || ((EditorsType == 2 || EditorsType == 3) && Kind != 1);
}

void TSearchForm::BuildSwitchMenu() {
    SwitchPopupMenu = new QMenu(this);
    SwitchPopupMenu->setObjectName(QStringLiteral("SwitchPopupMenu"));
    for (int i = 0; i < 9; ++i) {
        if (i == 8) SwitchPopupMenu->addSeparator();
        QAction* a = SwitchPopupMenu->addAction(QString::fromUtf8(kSwitchCaptions[i]));
        a->setObjectName(QString::fromLatin1(kSwitchItems[i]));
        SwitchItems[i] = a;
        // The first eight items send their position plus one, so item 0 runs Kind 1 and item 7
        // runs Kind 8. The ninth only opens help and never starts a switch.
        if (i < 8)
            connect(a, &QAction::triggered, this, [this, i] { SwitchItemClick(uint8_t(i + 1)); });
        else
            connect(a, &QAction::triggered, this, [] { DoShowHelp(60402610); });
    }
    connect(SwitchBtn, &QPushButton::clicked, this, [this] { SwitchBtnClick(); });
    SF_SwitchPopItem->setEnabled(true);
    connect(SF_SwitchPopItem, &QAction::triggered, this, [this] {
        // The menu action can fire while the button is hidden or disabled, so the button's state
        // is tested here to keep both ways in under the same condition.
        if (SwitchBtn->isVisible() && SwitchBtn->isEnabled()) SwitchBtnClick();
    });
}

void TSearchForm::SetSwitchMenuEnabled(uint8_t EditorsType) {
    // Type 3 leaves both items as the last call set them. Otherwise index 0 stands for Kind 1 and
    // index 1 for Kind 2, so type 2 enables the first and disables the second.
    if (EditorsType == 3) return;
    SwitchItems[0]->setEnabled(EditorsType != 0);
    SwitchItems[1]->setEnabled(EditorsType == 1);
}

void TSearchForm::SwitchBtnClick() {
    // The dialog's own word-file viewer comes with the word files and is released here then.
    if (TEditorMainForm* main = EditorMainForm()) {
        // EditorsType is read only after GetEditors has run, here and in SearchMenu_FromSelf; keep
        // that order.
        main->GetEditors();
        SetSwitchMenuEnabled(main->EditorsType);
    }
    SwitchPopupMenu->popup(SwitchBtn->mapToGlobal(QPoint(-100, 30)));
}

void TSearchForm::SwitchItemClick(uint8_t Kind) {
    CloseSearchOptionForm();
    SearchFormDatas().SearchMenuKind = TSearchMenu(Kind);
    SearchMenu_FromSelf(Kind);
}

void TSearchForm::CloseSearchOptionForm() {
    close();
    Delay(100);
}

// Records all that the way back needs, then hands over to DoSearchMenu_FromSelf. A refused kind
// returns before anything is recorded, so the switch information keeps its earlier content.
void TSearchForm::SearchMenu_FromSelf(uint8_t Kind) {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    main->GetEditors();
    const uint8_t type = main->EditorsType;
    // 2.
    if (SearchMenuSwitchRefused(type, Kind)) return;
    // 3.
    TSearchFormDatas& d = SearchFormDatas();
    TSearchMenuSwitchInfo& sw = SearchMenuSwitchInfo();
    d.SearchReplacing = false;
    SearchRunDatas().DiskSearchFileType = 0;
    // The kind to come back to: ReturnFromSearchMenuSwitch reads PreSearchMenu and runs that kind
    // again.
    d.PreSearchMenu = d.LastSearchMenu;
    // Must be set before the call at the end, because DoSearchMenu_FromSelf does nothing while
    // this flag is false.
    sw.SearchMenuSwitching = true;
    sw.SwitchedForm = this;
    sw.ReplaceState = IsShown(IsDiskReplaceCheck) && IsDiskReplaceCheck->isChecked();
    // A closed Qt window keeps its position, so x() and y() still give the place after
    // CloseSearchOptionForm.
    sw.Left = x();
    sw.Top = y();
    // A dialog that exists but is hidden is recorded as null, the same as one that does not exist.
    const auto showing = [](QWidget* Form) { return Form && Form->isVisible() ? Form : nullptr; };
    sw.SearchFolderForm = showing(SearchFolderFDatas().SearchFolderForm);
    sw.DefinedSearchFileForm = showing(DefinedSearchFileFDatas().DefinedSearchFileForm);
    // 4.
    close();
    DoSearchMenu_FromSelf(Kind);
}

// Serves both directions: the switch to the chosen kind and the return to the earlier one. An
// active child window takes every kind from 1 to 8. Without one, kinds 6 to 8 depend on
// EditorsType, kinds 3 to 5 go to the main form, and kinds 1 and 2 run no command.
void TSearchForm::DoSearchMenu_FromSelf(uint8_t Kind) {
    TSearchMenuSwitchInfo& sw = SearchMenuSwitchInfo();
    TEditorMainForm* main = EditorMainForm();
    if (!sw.SearchMenuSwitching || !main) return;
    TSearchFormDatas& d = SearchFormDatas();
    if (Kind >= 1 && Kind <= 8) d.SearchMenuKind = TSearchMenu(Kind);
    TChildEditorForm* child = main->ActiveChildForm();
    if (child) {
        switch (Kind) {
        case 1: child->CHI_FindItemClick(); break;
        case 2: child->CHI_ReplaceItemClick(); break;
        case 3: child->CHI_DiskFindItemClick(); break;
        case 4: child->CHI_DefinedSearchFileItemClick(); break;
        case 5: child->CHI_SearchFolderItemClick(); break;
        case 6: child->CHI_FileOpenItemClick(); break;
        case 7: child->CHI_OpenSerialFilesItemClick(); break;
        case 8: child->CHI_OpenDividedFilesItemClick(); break;
        default: break;
        }
    } else if (Kind >= 6 && Kind <= 8) {
        main->GetEditors();
        if (main->EditorsType == 0) {
            if (Kind == 6) main->FileOpenItemClick();
            else if (Kind == 7) main->OpenSerialFilesItemClick();
            else main->OpenDividedFilesItemClick();
        } else if (main->EditorsType == 2) {
            if (Kind == 6) main->DSL_FileOpenItemClick();
            else if (Kind == 7) DSL_OpenSerialFilesItemClick(main);
            else DSL_OpenDividedFilesItemClick(main);
        }
    }
    if (!child) {
        // The menu commands themselves: each names the dialog it opens, which keeps its place by it.
        switch (Kind) {
        case 3: main->DiskFindItemClick(); break;
        case 4: main->DefinedSearchFileItemClick(); break;
        case 5: main->SearchFolderItemClick(); break;
        default: break;
        }
    }
    // 3. The dialog goes back where it was, with its replace check as it was.
    if (!sw.SearchMenuSwitching || !sw.SwitchedForm) return;
    // The command just run may have changed the shared record, which is why flag and form were
    // tested again; the cast also gives null for a form of another class.
    auto* form = qobject_cast<TSearchForm*>(sw.SwitchedForm);
    if (!form) return;
    if (form->IsShown(form->IsDiskReplaceCheck)) form->IsDiskReplaceCheck->setChecked(sw.ReplaceState);
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // x(), y() and move() all count the window frame, so the size must come from frameGeometry()
    // too. With no screen the area is invalid and the recorded place is used unfitted.
    QRect place(sw.Left, sw.Top, form->frameGeometry().width(), form->frameGeometry().height());
    if (area.isValid()) place = FitIntoWorkArea(place, area);
    form->move(place.topLeft());
}

void ReturnFromSearchMenuSwitch(bool Confirmed) {
    TSearchMenuSwitchInfo& sw = SearchMenuSwitchInfo();
    auto* form = qobject_cast<TSearchForm*>(sw.SwitchedForm);
    // A confirmed dialog, a missing form or no switch under way just ends the switch; only a
    // cancelled one goes on to the return below.
    if (!sw.SearchMenuSwitching || Confirmed || !form) {
        ResetSearchMenuInfo();
        return;
    }
    // The dialog comes back once the command that showed the other dialog has returned (it holds
    // the busy state until then).
    const uint8_t kind = SearchFormDatas().PreSearchMenu;
    // The form is the timer's context, so the call is dropped if the form is destroyed first. The
    // reset comes last because DoSearchMenu_FromSelf still needs the flag, the place and the
    // replace state.
    QTimer::singleShot(0, form, [form, kind] {
        form->DoSearchMenu_FromSelf(kind);
        ResetSearchMenuInfo();
    });
}
