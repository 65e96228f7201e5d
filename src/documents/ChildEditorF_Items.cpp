/*
 * Runs the menu commands that only a document window has and puts their items into its menus.
 * MakeDocumentOnlyItems creates actions beside named neighbours, records them in FMenuItemsByName
 * so that ChildMenuItem finds them, and connects the pop-up items that already exist. A triggered
 * action calls its handler with the form. The handlers then take one of two ways: they test
 * CommandAllowed and work on the form themselves, or they give Forward a lambda that receives the
 * main window.
 */
#include "ChildEditorF_Items.h"

#include "ChildEditorF.h"
#include "ChildEditorF_Commands.h"
#include "ChildEditorF_Menus.h"
#include "FileViewerF.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Arrange.h"
#include "shell/EditorMainF_DiskSearchFiles.h"
#include "shell/EditorMainF_DiskSearchList.h"
#include "shell/Mireza_Datas.h"
#include "shell/Mireza_SmallDialogs.h"
#include "tools/CopyFileNameF.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace {
// The show type of the viewer on a document's own file.
constexpr uint8_t vfCHI_ActiveFile = 32;
} // namespace

void CHI_ActiveFileInfoItemClick(TChildEditorForm* Form) {
    // Tested outside ReportErrors, so a refused command ends before the file is looked up or any
    // shared value is written.
    if (!Form->CommandAllowed(cgBusy, 0)) return;
    ReportErrors("ChildEditorF", "CHI_ActiveFileInfoItemClick", Form, [&] {
        // A document that was never saved, or whose file is gone, has no file to show.
        if (!QFileInfo(Form->ChildName).isFile()) {
            MessageDlgCenterPos(GetMsg_Dir_FileName(Form->ChildName) +
                                    QStringLiteral("\r\nは外部ファイルに存在しません。"),
                                mtInformation, mbOKOnly, mbOK, Form);
            // Leaves the lambda only, but nothing follows the ReportErrors call, so the command
            // ends here with TempViewFileType unchanged.
            return;
        }
        // Written before ViewFile is called, and only after the file was found to exist.
        TempViewFileType() = vfCHI_ActiveFile;
        QString line;
        ViewFile(Form->ChildName, ccAuto, -1, 0, 3, 0, Form, line);
    });
}

void CHI_CopyFileNameItemClick(TChildEditorForm* Form) {
    // Two lambdas go to Forward: one without arguments that sets the values telling the dialog who
    // asks, and one that gets the main window and opens the dialog. The commands below pass
    // nullptr for the first because they have nothing to prepare.
    Form->Forward(
        cgBusy, 0,
        [] {
            TempCopyFileNameShowType = cfnsChild;
            TempStandardForm_CopyFileName = nullptr;
        },
        [Form](TEditorMainForm& m) { ShowCopyFileNameForm(&m, Form->ChildName, Form); });
}

void CHI_ShowDiskSearchListItemClick(TChildEditorForm* Form) {
    Form->Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { ShowDiskSearchListItemClick(&m); });
}

void CHI_ShowSearchFileListItemClick(TChildEditorForm* Form) {
    Form->Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { DSL_ShowSearchFileListItemClick(&m); });
}

void CHI_SearchInfoHelpItemClick(TChildEditorForm* Form) {
    Form->Forward(cgBusy, cmU, nullptr, [](TEditorMainForm& m) { m.SearchInfo_Help(); });
}

void CHI_SearchNextHelpItemClick(TChildEditorForm* Form) {
    Form->Forward(cgBusy, cmU, nullptr, [](TEditorMainForm& m) { m.SearchNext_Help(); });
}

void CHI_IncludeMinWinsItemClick(TChildEditorForm* Form) {
    if (!Form->CommandAllowed(cgBusy, 0)) return;
    {
        // The inner block ends this guard's life before CHI_WindowItemClick refreshes the window
        // menu, so the refresh does not run inside the guarded stretch.
        TChildWorking working(Form);
        DoIncludeMinWins(EditorMainForm(), Form);
    }
    Form->CHI_WindowItemClick();
}

// Has to run after MakeChildPopupMenu has filled FMenuItemsByName. ChildMenuItem searches the
// menus themselves only while that map is empty, so a first insert into an empty map would make
// the existing items impossible to find by name.
void MakeDocumentOnlyItems(TChildEditorForm* Form) {
    if (!Form->ChildEditorMenu || !Form->ChildPopupMenu) return;
    using THandler = std::function<void(TChildEditorForm*)>;
    // The handler is copied into the connection, and Form is its context object, so Qt drops the
    // connection when the form is destroyed. Enabling matters for the pop-up rows, which AddPopRow
    // creates disabled when they have no command.
    const auto wire = [Form](QAction* a, THandler Handler) {
        QObject::connect(a, &QAction::triggered, Form, [Form, Handler] { Handler(Form); });
        a->setEnabled(true);
    };
    // A new item of the menu Menu, before the item Before (none: at the end).
    const auto add = [Form, &wire](const char* MenuName, const char* Before, const char* Name, const QString& Caption,
                                   THandler Handler) -> QAction* {
        QAction* top = Form->ChildMenuItem(QString::fromUtf8(MenuName));
        QMenu* menu = top ? top->menu() : nullptr;
        if (!menu) return nullptr;
        auto* a = new QAction(Caption, menu);
        a->setObjectName(QString::fromUtf8(Name));
        // A null neighbour makes insertAction append. An unknown Before name therefore costs the
        // item its place, not its existence.
        menu->insertAction(Before ? Form->ChildMenuItem(QString::fromUtf8(Before)) : nullptr, a);
        wire(a, Handler);
        Form->FMenuItemsByName.insert(a->objectName(), a);
        return a;
    };
    add("CHI_FileItem", "CHI_OpenFiles_FinishItem", "CHI_ActiveFileInfoItem", QStringLiteral("外部ファイル情報(&J)"),
        CHI_ActiveFileInfoItemClick);
    add("CHI_SearchItem", "CHI_HideDiskSearchListItem", "CHI_ShowDiskSearchListItem",
        QStringLiteral("ファイル検索リストを表示(&Y)"), CHI_ShowDiskSearchListItemClick);
    // The found-files item belongs directly behind the hide item, but add can only insert before
    // something, so the successor is looked up. With the hide item at index 4 of 9, the item at
    // index 5 is the neighbour; at index 8 there is none and the new item goes to the end. The
    // cast relies on the hide item being owned by the menu that shows it.
    if (QAction* hide = Form->ChildMenuItem(QStringLiteral("CHI_HideDiskSearchListItem")); hide && hide->parent()) {
        const QList<QAction*> items = static_cast<QMenu*>(hide->parent())->actions();
        const qsizetype at = items.indexOf(hide);
        // The temporary byte array lives until the whole add call has finished, so the pointer
        // stays valid there. Kept in a variable for later use, it would dangle.
        add("CHI_SearchItem", at >= 0 && at + 1 < items.size() ? items[at + 1]->objectName().toUtf8().constData() : nullptr,
            "CHI_ShowSearchFileListItem", QStringLiteral("検索ファイルリスト(&X)"),
            CHI_ShowSearchFileListItemClick);
    }
    // Beside the other tools of the active file.
    add("CHI_HelpItem", "CHI_TextProcessingItem", "CHI_UpdateActiveFileItem",
        QStringLiteral("アクティブファイル再表示(&U)"),
        std::mem_fn(&TChildEditorForm::CHI_UpdateActiveFileItemClick));
    add("CHI_SearchItem", nullptr, "CHI_SearchInfoHelpItem", QStringLiteral("検索情報：ヘルプ(&Z)"),
        CHI_SearchInfoHelpItemClick);
    add("CHI_FindNextMenuItem", nullptr, "CHI_SearchNextHelpItem", QStringLiteral("ヘルプ(&H)"),
        CHI_SearchNextHelpItemClick);
    // Inserted before whatever is first at this moment, so the editor's help becomes the top item
    // of the menu; an empty menu simply receives it.
    if (QAction* help = Form->ChildMenuItem(QStringLiteral("CHI_HelpItem")); help && help->menu()) {
        const QList<QAction*> items = help->menu()->actions();
        add("CHI_HelpItem", items.isEmpty() ? nullptr : items.first()->objectName().toUtf8().constData(),
            "CHI_MEditorHelpItem", QStringLiteral("ミレザエディタのヘルプ(&H)"),
            std::mem_fn(&TChildEditorForm::CHI_MEditorHelpItemClick));
    }
    // The pop-up's own items.
    const std::pair<const char*, THandler> popRows[] = {
        {"CHI_ActiveFileInfoPopItem", CHI_ActiveFileInfoItemClick},
        {"CHI_CopyFileNamePopItem", CHI_CopyFileNameItemClick},
        {"CHI_Msg_Finish_OverWriteItem", std::mem_fn(&TChildEditorForm::Msg_Finish_OverWriteItemClick)},
        {"CHI_Msg_Finish_SaveClonePopItem", std::mem_fn(&TChildEditorForm::Msg_Finish_SaveClonePopItemClick)},
        {"CHI_Help_M1_PopItem", std::mem_fn(&TChildEditorForm::Help_M1_PopItemClick)},
        {"CHI_Help_M2_PopItem", std::mem_fn(&TChildEditorForm::Help_M2_PopItemClick)},
        {"CHI_Help_M3_PopItem", std::mem_fn(&TChildEditorForm::Help_M3_PopItemClick)},
        {"CHI_Help_M4_PopItem", std::mem_fn(&TChildEditorForm::Help_M4_PopItemClick)},
        {"CHI_Help_M5_PopItem", std::mem_fn(&TChildEditorForm::Help_M5_PopItemClick)},
        {"CHI_Help_CSV_Header_PopItem", std::mem_fn(&TChildEditorForm::Help_CSV_Header_PopItemClick)},
        {"CHI_Help_SelectPopItem", std::mem_fn(&TChildEditorForm::Help_SelectPopItemClick)},
    };
    for (const auto& [name, handler] : popRows)
        if (QAction* a = Form->ChildMenuItem(QString::fromUtf8(name))) wire(a, handler);
    // The finish-message switches show the program-wide settings.
    for (const char* name : {"CHI_Msg_Finish_OverWriteItem", "CHI_Msg_Finish_SaveClonePopItem"})
        if (QAction* a = Form->ChildMenuItem(QString::fromUtf8(name))) a->setCheckable(true);
    // Read again at each opening, so a setting changed elsewhere shows here too. setChecked emits
    // toggled and not triggered, so this refresh does not start the handlers that wire connected.
    QObject::connect(Form->ChildPopupMenu, &QMenu::aboutToShow, Form, [Form] {
        if (QAction* a = Form->ChildMenuItem(QStringLiteral("CHI_Msg_Finish_OverWriteItem")))
            a->setChecked(ShellDatas().ShowMsg_Finish_OverWrite);
        if (QAction* a = Form->ChildMenuItem(QStringLiteral("CHI_Msg_Finish_SaveClonePopItem")))
            a->setChecked(ShellDatas().ShowMsg_Finish_SaveClone);
    });
}
