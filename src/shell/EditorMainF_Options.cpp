#include "EditorMainF_Options.h"

#include <QScopeGuard>
#include <QTabWidget>

#include "EditorMainF.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "settings/OptionF.h"

namespace {

const char* const kPages[] = {"TabSheet_ScrollBar", "TabSheet_Window", "TabSheet_Show",
                              "TabSheet_Font",      "TabSheet_Color",  "TabSheet_File",
                              "TabSheet_Edit",      "TabSheet_Cursor", "TabSheet_Prohibit"};
const char* const kItems[] = {"ScrollBarOptItem", "WindowOptItem", "ShowOptItem",
                              "FontOptItem",      "ColorOptItem",  "FileOptItem",
                              "EditOptItem",      "CursorOptItem", "ProhibitOptItem"};

// The document's editor control, when the window has one.
TEditors* EditorsOf(TChildEditorForm* Child) {
    return Child ? Child->ChildEditor : nullptr;
}

} // namespace

const char* OptionPageOfItem(int Index) {
    return Index >= 0 && Index < 9 ? kPages[Index] : "";
}

const char* OptionPageItemName(int Index) {
    return Index >= 0 && Index < 9 ? kItems[Index] : "";
}

void TEditorMainForm::IndividualOptionItemClick() {
    OptionDatas().TempStandardForm_Opt = nullptr;
    OptionDatas().TempOptionShowType = osMain;
    ShowIndividualOption(this, true, 0);
}

void TEditorMainForm::OptionPageItemClick(int Index) {
    OptionDatas().TempStandardForm_Opt = nullptr;
    OptionDatas().TempOptionShowType = TOptionShowType(osChild_ScrollBar + Index);
    OpenOptionForm(QString::fromLatin1(OptionPageOfItem(Index)), true);
}

QTabWidget* TEditorMainForm::GetChildPageControl(int Index) const {
    TOptionForm* form = OptionDatas().OptionForm;
    if (!form || !form->OptionPageControl) return nullptr;
    static const QHash<int, QString> inner{{3, QStringLiteral("PageControl_Window")},
                                           {4, QStringLiteral("PageControl_Show")},
                                           {5, QStringLiteral("PageControl_Font")},
                                           {8, QStringLiteral("PageControl_Edit")},
                                           {9, QStringLiteral("PageControl_Cursor")}};
    const auto it = inner.find(Index);
    return it == inner.end() ? nullptr : form->findChild<QTabWidget*>(*it);
}

void TEditorMainForm::ActivateChildForm() {
    if (TEditors* e = EditorsOf(ActiveChildForm()))
        if (TCustomEditor* pane = e->ActiveEditor()) pane->setFocus();
}

void TEditorMainForm::ShowIndividualOption(QWidget* AControl, bool DoMenu, uint8_t AOptionShowType) {
    repaint();
    if (DoMenu && IsAppWorking()) return;
    if (IsDialogBoxOpening(QStringLiteral("IndiOption"), QStringLiteral("[個別オプション]"))) return;
    TMirezaDatas& m = MirezaDatas();
    TOptionDatas& d = OptionDatas();
    // Every flag is cleared on every way out.
    const auto cleanUp = qScopeGuard([&] {
        TChildEditorForm* child = ActiveChildForm();
        if (EditorsOf(child)) child->CHI_Working = false;
        ActivateChildForm();
        d.DoLoadChangedColors = false;
        if (DoMenu) m.AppWorking = false;
    });
    if (DoMenu) m.AppWorking = true;
    d.DoLoadChangedColors = true;
    TOptionForm* form = d.OptionForm;
    if (!form) return;
    ReportErrors("EditorMainF", "ShowIndividualOption", this, [&] {
        form->FOptionShowType = AOptionShowType;
        if (AOptionShowType == 2) form->HideTabSheet(QStringLiteral("TabSheet_Apply"));
        form->FApplicationRange = 0;
        form->ApplicationRadioGroup = 0;
        form->SetActivePage(QStringLiteral("TabSheet_Set"));
        SetPosOnControl(form, AControl ? AControl : this);
        if (form->ShowModalOptions()) form->Execute();
        update();
    });
}

void TEditorMainForm::OpenOptionForm(const QString& AName, bool DoMenu) {
    repaint();
    if (DoMenu && IsAppWorking()) return;
    TChildEditorForm* child = ActiveChildForm();
    if (!child) return;
    if (IsDialogBoxOpening(QStringLiteral("IndiOption"), QStringLiteral("[個別オプション]"))) return;
    TMirezaDatas& m = MirezaDatas();
    TOptionDatas& d = OptionDatas();
    const auto cleanUp = qScopeGuard([&] {
        if (TOptionForm* form = d.OptionForm) form->FOptionShowType = 0;
        if (EditorsOf(child)) child->CHI_Working = false;
        ActivateChildForm();
        d.DoLoadChangedColors = false;
        if (DoMenu) m.AppWorking = false;
    });
    if (DoMenu) m.AppWorking = true;
    d.DoLoadChangedColors = true;
    TOptionForm* form = d.OptionForm;
    if (!form) return;
    ReportErrors("EditorMainF", "OpenOptionForm", this, [&] {
        form->FOptionShowType = 1;
        SetPosOnControl(form, this);
        const QString caption = form->windowTitle();
        const auto restoreCaption = qScopeGuard([&] { form->setWindowTitle(caption); });
        QString name = child->ChildName;
        if (TEditors* e = EditorsOf(child); e && CommonOptionDatas().CommonOptionForm) {
            const TCommonOptionValues& o = *CommonOptionDatas().CommonOptionForm;
            TWindowNames names = o.FOptionWindowNames;
            if (e->CommonDatas() && e->CommonDatas()->C_IsReadOnly)
                names.Include(wnReadOnly);
            else
                names.Exclude(wnReadOnly);
            QString shortName;
            GetShortenFileName(child->ChildName, names, GetWindowIndex(child->ChildName),
                               o.FOptionShortFolderNameLen, o.FOptionShortFileNameLen,
                               o.FOptionNameNumberForwardStr, o.FOptionNameNumberBackwardStr,
                               o.FOptionNameReadOnlyForwardStr, o.FOptionNameReadOnlyBackwardStr, shortName);
            name = shortName;
        }
        form->setWindowTitle(GetCaption(QStringLiteral("個別オプション：") + name));
        form->FApplicationRange = 1;
        form->HideTabSheet(QStringLiteral("TabSheet_Set"));
        form->SetActivePage(AName);
        const int page = form->OptionPageControl->currentIndex();
        // The sub-page last left open for this document.
        if (EditorsOf(child) && child->OptionPage == page)
            if (QTabWidget* inner = GetChildPageControl(page))
                inner->setCurrentIndex(child->OptionChildPage < 0 ? 0 : child->OptionChildPage);
        const bool ok = form->ShowModalOptions();
        update();
        if (ok) form->Execute();
        if (EditorsOf(child)) {
            const int shown = form->OptionPageControl->currentIndex();
            child->OptionPage = int8_t(shown < 0 ? -1 : shown);
            QTabWidget* inner = GetChildPageControl(shown);
            child->OptionChildPage = int8_t(inner ? inner->currentIndex() : -1);
            child->SetMenuItem_Enabled_Child();
            child->SetToolBarToChildEditorMenu();
        }
    });
}
