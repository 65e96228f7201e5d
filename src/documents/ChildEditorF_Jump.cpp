// The document window's caret and view commands: the ends of the text, the last edit position, the
// saved position, the refresh of the panes, and word wrap switched with a question first for a large
// document.
// Invariant: a word-wrap switch that the user declines, or that would change nothing, leaves the
// document as it was.
#include "ChildEditorF.h"
#include "ChildEditorF_Commands.h"
#include "ChildEditorF_Menus.h"

#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/store/Editors.h"
#include "foundation/M_Controls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "search/dialogs/JumpF.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "settings/OptionF.h"
#include "shell/EditorMainF.h"

#include <QAction>
#include <QMenu>

// The focus call sits in the same lambda as the jump, so the keyboard focus moves to the editor
// only when Forward really runs the command.
void TChildEditorForm::CHI_FileTopItemClick() {
    Forward(cgBusy, cmE, nullptr, [this](TEditorMainForm& m) {
        m.JumpFileTop(ChildEditor);
        ControlSetFocus(ChildEditor);
    });
}

void TChildEditorForm::CHI_FileEndItemClick() {
    Forward(cgBusy, cmE, nullptr, [this](TEditorMainForm& m) {
        m.JumpFileEnd(ChildEditor);
        ControlSetFocus(ChildEditor);
    });
}

void TChildEditorForm::CHI_MoveLastEditPosItemClick() {
    // The active pane is tested before the working guard is made, so a window without one ends
    // here with nothing started.
    if (!CommandAllowed(cgBusy, cmU | cmE) || !ChildEditor->ActiveEditor()) return;
    TChildWorking working(this);
    ReportErrors("ChildEditorF", "CHI_MoveLastEditPosItemClick", this,
                 [this] { MoveLastEditedPos(ChildEditor->ActiveEditor()); });
}

void TChildEditorForm::CHI_UpdateActiveFileItemClick() {
    if (!CommandAllowed(cgBusy, cmU | cmE) || !ChildEditor->ActiveEditor()) return;
    ReportErrors("ChildEditorF", "CHI_UpdateActiveFileItemClick", this, [this] {
        // Has to come before the two redraw calls: the panes are then painted with the result of
        // this call and not with the state before it.
        ChildEditor->ActiveEditor()->SetCurLineToStrMass();
        ChildEditor->InvalidateEditors();
        ChildEditor->UpdateEditors();
    });
}

void TChildEditorForm::CHI_SaveCurrentPosItemClick() {
    // This command and CHI_JumpSavePosItemClick are the only two here that pass cgNone to Forward;
    // the other forwarded commands ask for cgBusy.
    Forward(cgNone, 0, nullptr, [this](TEditorMainForm& m) { m.SaveCurrentPos(ChildEditor); });
}

void TChildEditorForm::CHI_JumpSavePosItemClick() {
    Forward(cgNone, 0, nullptr, [this](TEditorMainForm& m) { m.JumpSavePos(ChildEditor); });
}

void TChildEditorForm::CHI_JumpPosItemClick() {
    // The first lambda marks the jump as asked for by a document window and clears the other
    // possible owner before the dialog is used. ChildEditorRightMouseDown also comes here, for a
    // right click on the vertical scale while text is selected.
    Forward(cgBusy, cmU, [] {
        JumpDatas().TempJumpShowType = jsChild;
        JumpDatas().TempStandardForm_Jump = nullptr;
    }, [this](TEditorMainForm& m) { m.JumpPos(&m, this); });
}

void TChildEditorForm::CHI_EraseClipboardTextItemClick() {
    // No editor is handed over, so the main window's own handler decides which text it works on.
    // CHI_SelectAllItemClick works the same way.
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.EraseClipboardTextItemClick(); });
}

void TChildEditorForm::CHI_SelectAllItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.SelectAllItemClick(); });
}

// ---------------------------------------------------------------- word wrap

void TChildEditorForm::CHI_WordWrapWinWidth_ItemClick() { CHI_WordWrap(1); }
// The number is the Kind that CHI_WordWrap switches on: 1 wraps at the window width, 2 at the
// fixed width, 4 releases the wrapping. Kind 3 comes from CHI_WordWrapFixedWidthSet_ItemClick,
// after the fixed width was set.
void TChildEditorForm::CHI_WordWrapFixedWidth_ItemClick() { CHI_WordWrap(2); }
void TChildEditorForm::CHI_WordWrapRelease_ItemClick() { CHI_WordWrap(4); }

// Either limit is enough to ask, provided its own switch is on, and a limit of 0 asks for every
// document. The settings count in millions of characters and in ten thousands of line breaks: 5
// and 20 mean 5,000,000 and 200,000. The comparison uses the last index, which is one below the
// count, so with a setting of 5 a text of 5,000,001 characters still passes without a question.
bool WordWrapNeedsQuestion(const TCommonOptionValues& o, int64_t LastCharIndex, int64_t LastReturnCharY) {
    // The cast comes before the multiplication, so the product is formed in 64 bits. A setting of
    // 3000 gives 3,000,000,000, which a signed 32-bit value cannot hold.
    const int64_t chars = int64_t(o.FWordWrap_Confirm_CharCount) * 1000000;
    const int64_t lines = int64_t(o.FWordWrap_Confirm_ReturnCount) * 10000;
    return (o.FWordWrap_Confirm_CharCount_Do && (chars == 0 || LastCharIndex > chars)) ||
           (o.FWordWrap_Confirm_ReturnCount_Do && (lines == 0 || LastReturnCharY > lines));
}

namespace {

QString Grouped(int64_t Value, const QString& Unit) {
    QString s;
    ThousandFormat(static_cast<long double>(Value), s);
    return s + u' ' + Unit;
}

} // namespace

// Works in a fixed order: find out whether Kind would change anything, ask if the document is
// large, wrap, then store the options. The early returns all lie before DoWordWrap_Type. A Kind
// outside 1 to 4 leaves change false and so ends before kTitles is indexed.
void TChildEditorForm::CHI_WordWrap(uint8_t Kind) {
    if (!CommandAllowed(cgBusy, 0) || !ChildEditor || !ChildEditor->ActiveEditor()) return;
    TChildWorking working(this);
    ReportErrors("ChildEditorF", "CHI_WordWrap", this, [&] {
        TCustomEditor* pane = ChildEditor->ActiveEditor();
        TCommonData& c = *pane->FCommon;
        const bool wrapped = c.C_ShowOption.Contains(soWordWrap);
        bool change = false;
        switch (Kind) {
        // A document already wrapped at the window width can still need a new wrap after the
        // window was resized: wrapped at 80 with room for 100 now, it changes; with room for 80,
        // it does not.
        case 1: change = !wrapped || pane->GetWordWrapLength_WindowWidth() != c.C_WordWrapLength; break;
        // Only the resulting length counts, not how it came about. A document wrapped at a window
        // width of 80 needs no work when the fixed width is 80 as well.
        case 2: change = !(wrapped && c.C_WordWrapLength == c.C_WordWrapLength_Fix); break;
        // No comparison here: the caller has just had the fixed width set, and the wrap is run for
        // it in any case.
        case 3: change = true; break;
        case 4: change = wrapped; break;
        default: break;
        }
        if (!change) return;
        // The limits for the question are read from this form. Without it nothing is wrapped, not
        // even a small document.
        const TCommonOptionForm* options = CommonOptionForm();
        if (!options) return;
        if (WordWrapNeedsQuestion(*options, c.C_LastCharIndex, c.C_LastReturnCharY)) {
            static const char16_t* const kTitles[] = {u"ウィンドウ幅で折り返し（ワードラップ）",
                                                      u"指定幅で折り返し（ワードラップ）",
                                                      u"指定幅で折り返し（ワードラップ）：設定",
                                                      u"折り返し（ワードラップ）解除"};
            const QString crlf = QStringLiteral("\r\n");
            // Kind is 1 to 4 at this point, as no other value can have set change, so the index
            // lies within the four titles. The figures shown are counts, hence the + 1 on the last
            // indexes: a last index of 999 is shown as 1000.
            QString text = QString::fromUtf16(kTitles[Kind - 1]) + QStringLiteral("：") + crlf + crlf +
                           GetMsg_Dir_FileName(ChildName) + crlf + QStringLiteral("　文字数： ") +
                           Grouped(c.C_LastCharIndex + 1, QStringLiteral("個")) + crlf +
                           QStringLiteral("　改行数： ") + Grouped(c.C_LastReturnCharY + 1, QStringLiteral("行")) +
                           crlf + crlf;
            // These two bounds are fixed and do not depend on the user's limits. They add a
            // sentence to a question that is asked anyway; a huge document with both question
            // switches off gets neither.
            if (c.C_LastCharIndex > 100000000 || c.C_LastReturnCharY > 1000000)
                text += QStringLiteral("大きいファイルです。ワードラップには時間がかかります。\r\n");
            text += QStringLiteral("実行しますか ?");
            // Any answer other than mrYes leaves the lambda before the text is wrapped or the
            // options are written.
            if (MessageDlgCenterPos(text, mtConfirmation, mbYesNo, mbYes, this) != mrYes) return;
        }
        // Runs before WriteSpecialOptionC below, so the option file receives the state after the
        // wrap and not the one before it.
        pane->DoWordWrap_Type(Kind);
        // The document's option file keeps the wrapping for the next restore.
        if (TOptionForm* windowOptions = OptionDatas().OptionForm; windowOptions && WorkDirExists())
            windowOptions->WriteSpecialOptionC(ChildEditor, OptionName);
    });
}

void TChildEditorForm::CHI_WordWrapFixedWidthSet_ItemClick() {
    TEditorMainForm* main = EditorMainForm();
    // Tested here because the width is asked for before CHI_WordWrap is reached, and the checks in
    // there would come too late for the dialog.
    if (!main || CHI_Working) return;
    if (main->WordWrap_WordWrapLengthSet(this)) CHI_WordWrap(3);
}

// Connected to the sub-menu's aboutToShow and not to a click, so the two widths in the captions
// are those of the moment the menu opens. The plain captions given in MakeWordWrapMenu last only
// until the first opening.
void TChildEditorForm::CHI_WordWrap_ItemClick() {
    if (!ChildEditor || !ChildEditor->ActiveEditor() || !Common()) return;
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_WordWrapWinWidth_Item")))
        a->setText(QStringLiteral("ウィンドウ幅(&W) ： ") +
                   QString::number(ChildEditor->ActiveEditor()->GetWordWrapLength_WindowWidth()));
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_WordWrapFixedWidth_Item")))
        a->setText(QStringLiteral("指定幅(&F) ： ") + QString::number(Common()->C_WordWrapLength_Fix));
    // Only a wrapped document can be released.
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_WordWrapRelease_Item")))
        a->setEnabled(Common()->C_ShowOption.Contains(soWordWrap));
}

// Every new action is entered in FMenuItemsByName by hand, because ChildMenuItem does not search
// the menus once that map has entries. CHI_WordWrap_ItemClick finds the items through these names.
void TChildEditorForm::MakeWordWrapMenu() {
    QAction* edit = ChildMenuItem(QStringLiteral("CHI_EditItem"));
    if (!edit || !edit->menu()) return;
    auto* sub = new QMenu(QStringLiteral("折り返し(&0)"), edit->menu());
    sub->setObjectName(QStringLiteral("CHI_WordWrap_Menu"));
    // Placed after the bookmark items, the last of the caret's commands.
    QAction* before = nullptr;
    if (QAction* bookmarks = ChildMenuItem(QStringLiteral("CHI_DeleteSelectBookMarkItem"))) {
        const QList<QAction*> items = edit->menu()->actions();
        // value gives null for an index past the end, and insertMenu then appends. With the
        // bookmark item last, at index 11 of 12, index 12 does not exist and the sub-menu becomes
        // the new last item.
        before = items.value(items.indexOf(bookmarks) + 1);
    }
    QAction* subItem = edit->menu()->insertMenu(before, sub);
    subItem->setObjectName(QStringLiteral("CHI_WordWrap_Item"));
    FMenuItemsByName.insert(subItem->objectName(), subItem);
    const struct {
        const char* Name;
        const char* Caption;
        void (TChildEditorForm::*Handler)();
    } rows[] = {{"CHI_WordWrapWinWidth_Item", "ウィンドウ幅(&W)", &TChildEditorForm::CHI_WordWrapWinWidth_ItemClick},
                {"CHI_WordWrapFixedWidth_Item", "指定幅(&F)", &TChildEditorForm::CHI_WordWrapFixedWidth_ItemClick},
                {"CHI_WordWrapFixedWidthSet_Item", "指定幅設定(&S)",
                 &TChildEditorForm::CHI_WordWrapFixedWidthSet_ItemClick},
                {"CHI_WordWrapRelease_Item", "解除(&R)", &TChildEditorForm::CHI_WordWrapRelease_ItemClick}};
    for (const auto& r : rows) {
        QAction* a = sub->addAction(QString::fromUtf8(r.Caption));
        a->setObjectName(QString::fromUtf8(r.Name));
        // Copied out of the row because rows is a local array, while the handler is called long
        // after this method has returned.
        const auto handler = r.Handler;
        // Queued: the menu has closed before a question or the dialog shows.
        connect(a, &QAction::triggered, this, [this, handler] {
            // The window is the context of the queued call as well, so a call still waiting when
            // the window is destroyed is dropped.
            QMetaObject::invokeMethod(this, [this, handler] { (this->*handler)(); }, Qt::QueuedConnection);
        });
        FMenuItemsByName.insert(a->objectName(), a);
    }
    connect(sub, &QMenu::aboutToShow, this, &TChildEditorForm::CHI_WordWrap_ItemClick);
}

// ---------------------------------------------------------------- the last hit's commands

namespace {

// The document of the active pane, when it has a stream selection a search made.
bool SearchedWordSelected(const TCommonData& c) { return c.C_SelectType == stSerial && c.C_SearchedWordSelected; }

// The document of the active pane, when its last search left a hit.
bool HasProperHit(const TCommonData& c) { return c.C_SearchObject && c.C_ProperSearched; }

// Tells that no search command left a hit to act on.
void NoHitMessage(QWidget* Owner) {
    // Shared by the move, freeze and copy commands below, which come here when the document holds
    // neither a selection made by a search nor a hit.
    MessageDlgCenterPos(QStringLiteral("検索メニューの実行により取得した検索文字列はありません。"), mtInformation,
                        mbOKOnly, mbOK, Owner);
}

} // namespace

void TChildEditorForm::CHI_SelectSearchWordItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.SelectSearchWord(); });
}

void TChildEditorForm::CHI_MoveTopSearchWordItemClick() {
    Forward(cgBusy, 0, nullptr, [this](TEditorMainForm& m) {
        if (!Common()) return;
        // A selection made by a search takes precedence over the remembered hit when both exist,
        // since the user sees the selection. CHI_MoveBottomSearchWordItemClick and
        // CHI_FreezeHotFoundItemClick test in the same order.
        if (SearchedWordSelected(*Common()))
            m.MoveCursorSelect(true);
        else if (HasProperHit(*Common()))
            m.MoveTopSearchWord();
        else
            NoHitMessage(this);
    });
}

void TChildEditorForm::CHI_MoveBottomSearchWordItemClick() {
    Forward(cgBusy, 0, nullptr, [this](TEditorMainForm& m) {
        if (!Common()) return;
        // The counterpart of CHI_MoveTopSearchWordItemClick: false instead of true asks
        // MoveCursorSelect for the other end of the selection.
        if (SearchedWordSelected(*Common()))
            m.MoveCursorSelect(false);
        else if (HasProperHit(*Common()))
            m.MoveBottomSearchWord();
        else
            NoHitMessage(this);
    });
}

// MakeSearchWordItems creates the item of this command, and that of
// CHI_MoveBottomReplaceWordItemClick, invisible.
void TChildEditorForm::CHI_MoveTopReplaceWordItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.MoveTopReplaceWord(); });
}

void TChildEditorForm::CHI_MoveBottomReplaceWordItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.MoveBottomReplaceWord(); });
}

void TChildEditorForm::CHI_FreezeHotFoundItemClick() {
    Forward(cgBusy, 0, nullptr, [this](TEditorMainForm& m) {
        if (!Common()) return;
        // The selection is frozen if a search made it. The extra test of C_IsFreezingHotFound lets
        // the command reach DoFreezeHotFound while hits are frozen, even when the last search left
        // no hit of its own.
        if (SearchedWordSelected(*Common()))
            m.DoFreezeSelection(this);
        else if (HasProperHit(*Common()) || Common()->C_IsFreezingHotFound)
            m.DoFreezeHotFound(this);
        else
            NoHitMessage(this);
    });
}

void TChildEditorForm::CHI_CopySearchWordItemClick() {
    Forward(cgBusy, 0, nullptr, [this](TEditorMainForm& m) {
        if (!Common()) return;
        // Both states lead to the same call, so unlike in the move commands the order of the two
        // tests does not matter.
        if (HasProperHit(*Common()) || SearchedWordSelected(*Common()))
            m.DoCopySearchWord(this);
        else
            NoHitMessage(this);
    });
}

// Appends its block at the end of the search menu, so the rows appear in the order they had here
// and below everything that was added before. Rows with Visible false are still created, connected
// and recorded by name, so they can be found and shown later.
void TChildEditorForm::MakeSearchWordItems() {
    QAction* search = ChildMenuItem(QStringLiteral("CHI_SearchItem"));
    if (!search || !search->menu()) return;
    QMenu* menu = search->menu();
    menu->addSeparator();
    const struct {
        const char* Name;
        const char* Caption;
        void (TChildEditorForm::*Handler)();
        bool Visible;
    } rows[] = {
        {"CHI_SelectSearchWordItem", "検索文字列選択(&D)", &TChildEditorForm::CHI_SelectSearchWordItemClick, true},
        {"CHI_MoveTopSearchWordItem", "検索文字列の先頭に移動(&J)", &TChildEditorForm::CHI_MoveTopSearchWordItemClick,
         true},
        {"CHI_MoveBottomSearchWordItem", "検索文字列の最後に移動(&Q)",
         &TChildEditorForm::CHI_MoveBottomSearchWordItemClick, true},
        {"CHI_MoveTopReplaceWordItem", "置換文字列の先頭に移動(&Y)", &TChildEditorForm::CHI_MoveTopReplaceWordItemClick,
         false},
        {"CHI_MoveBottomReplaceWordItem", "置換文字列の最後に移動(&G)",
         &TChildEditorForm::CHI_MoveBottomReplaceWordItemClick, false},
        {"CHI_FreezeHotFoundItem", "ホット検索凍結(&E)", &TChildEditorForm::CHI_FreezeHotFoundItemClick, true},
        {"CHI_CopySearchWordItem", "検索文字列をクリップボードにコピー(&O)",
         &TChildEditorForm::CHI_CopySearchWordItemClick, true}};
    for (const auto& r : rows) {
        QAction* a = menu->addAction(QString::fromUtf8(r.Caption));
        a->setObjectName(QString::fromUtf8(r.Name));
        a->setVisible(r.Visible);
        const auto handler = r.Handler;
        // Queued: the menu has closed before a question shows.
        connect(a, &QAction::triggered, this, [this, handler] {
            QMetaObject::invokeMethod(this, [this, handler] { (this->*handler)(); }, Qt::QueuedConnection);
        });
        FMenuItemsByName.insert(a->objectName(), a);
    }
}
