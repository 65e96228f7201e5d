// The document window's search menu: find next and its variants, turning the direction, replace at
// the hit, replace-all, the search-information line and its drop-downs, the rack, highlighting of
// hits, the word files, and the answer of a search-word editing instance to the instance that
// asked for it.
#include "ChildEditorF.h"

#include "ChildEditorF_Commands.h"
#include "ChildEditorF_Menus.h"
#include "FileViewerF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/store/Search_Datas.h"
#include "editor/view/Editors_CSV.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_MenuCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Open.h"
#include "shell/EditorMainF_SearchInfo.h"
#include "shell/Mireza_SmallDialogs.h"
#include "workfolders/WorkFilerF.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <span>

namespace {
constexpr const char* kUnit = "ChildEditorF";
// The search-word editing answers to the asking instance.
constexpr uint32_t kPostSearchWord = 0x7423, kPostReplaceWord = 0x7424;
} // namespace

// Find next and the four commands after it leave the work to the main window and hand over this
// window or its editor as the target. Forward takes the same kind of gate and mask as
// CommandAllowed.
void TChildEditorForm::CHI_FindNextItemClick() {
    Forward(cgWindow, 0, nullptr, [this](TEditorMainForm& m) { m.DoFindNext(this, swChildWindow); });
}

void TChildEditorForm::CHI_ChangeFindDirItemClick() {
    Forward(cgWindow, 0, nullptr, [this](TEditorMainForm& m) { m.ChangeFindDir(ChildEditor, swChildWindow); });
}

void TChildEditorForm::CHI_Replace_StayItemClick() {
    Forward(cgBusy, 0, nullptr, [this](TEditorMainForm& m) { m.Replace_Stay(this); });
}

void TChildEditorForm::CHI_Replace_FindNextItemClick() {
    Forward(cgWindow, 0, nullptr, [this](TEditorMainForm& m) { m.Replace_FindNext(this); });
}

void TChildEditorForm::CHI_ReplaceAllItemClick() {
    Forward(cgBusy, 0, nullptr, [this](TEditorMainForm& m) { m.Replace_All(this); });
}

void TChildEditorForm::CHI_DoAccentSearchedWordItemClick() {
    if (!CommandAllowed(cgBusy, cmE)) return;
    QAction* accent = ChildMenuItem(QStringLiteral("CHI_DoAccentSearchedWordItem"));
    if (!accent) return;
    // The item's check has turned over already when the menu triggered it.
    TEditorMainForm* main = EditorMainForm();
    // The toolbar is brought up to date only when the main window reports success. It gets the
    // find items too, along with the window's working flag.
    if (main->SetDoAccentSearchedWord(1, ChildEditor, &CHI_Working, accent,
                                      ChildMenuItem(QStringLiteral("CHI_FindNextItem")),
                                      ChildMenuItem(QStringLiteral("CHI_FindItem"))))
        SetToolBarToChildEditorMenu();
}

void TChildEditorForm::CHI_DoShowSearchMenuItemClick() { CHI_ShowSearchMenuItem(); }

void TChildEditorForm::CHI_RackSearchInfoApplyItemClick() {
    if (!CommandAllowed(cgNone, 0) || !ChildEditor) return;
    // The rack is the shared SearchData_Temp record; it is applied only if the check finds
    // something in it for this editor.
    if (SearchDataToApplyExists(ChildEditor)) CHI_SearchInfoApply(SearchState().SearchData_Temp);
}

void TChildEditorForm::CHI_RackSearchInfoSaveItemClick() {
    if (!CommandAllowed(cgNone, 0) || !ChildEditor) return;
    if (SearchDataToSaveExists(ChildEditor)) EditorMainForm()->SearchInfoSave(this, ChildEditor, swChildWindow);
}

void TChildEditorForm::CHI_SearchSetInfoItemClick() {
    if (!Common()) return;
    TSearchFormDatas& d = SearchFormDatas();
    const int32_t type = Common()->C_SearchData.sdSearchType;
    // The kind of the document's stored search selects the dialog. The next-form values must be in
    // place before CHI_Find or CHI_Replace opens it. Kinds other than these two, serial replace
    // among them, open nothing.
    if (type == int32_t(TSearchType::stSearch)) {
        d.SearchSetInfoShowing = true;
        d.NextSearchFormShowType = sfsSearch_Set;
        d.NextSearchFormStandard = nullptr;
        CHI_Find();
    } else if (type == int32_t(TSearchType::stReplace)) {
        d.SearchSetInfoShowing = true;
        d.NextSearchFormShowType = sfsReplace_Set;
        d.NextSearchFormStandard = nullptr;
        CHI_Replace();
    }
}

void TChildEditorForm::CHI_ViewSearchWordFileItemClick() { ViewSearchWordFile(true); }

void TChildEditorForm::CHI_ViewReplaceWordFileItemClick() { ViewSearchWordFile(false); }

void TChildEditorForm::CHI_FindDirShow_HelpItemClick() {
    Forward(cgBusy, cmU, nullptr, [](TEditorMainForm& m) { m.FindDirShow_Help(); });
}

void TChildEditorForm::CHI_SW_HelpItemClick() {
    Forward(cgBusy, cmU, nullptr, [](TEditorMainForm& m) { m.SW_Help(); });
}

void TChildEditorForm::CHI_RW_HelpItemClick() {
    Forward(cgBusy, cmU, nullptr, [](TEditorMainForm& m) { m.RW_Help(); });
}

void TChildEditorForm::CHI_ShowSearchMenuItem() {
    TEditorMainForm* main = EditorMainForm();
    TCommonData* c = Common();
    QAction* dir = ChildMenuItem(QStringLiteral("CHI_FindDirShowItem"));
    QAction* word = ChildMenuItem(QStringLiteral("CHI_SearchWordItem"));
    QAction* replace = ChildMenuItem(QStringLiteral("CHI_ReplaceWordItem"));
    if (!main || !c || !dir || !word || !replace) return;
    // While a search word is being edited the whole line stays hidden, and the document's stored
    // choice is left as it was.
    if (main->SearchWordEditing) {
        for (QAction* a : {dir, word, replace}) a->setVisible(false);
        return;
    }
    // The toggle starts from what the bar really shows, not from the stored flag, which is then
    // set to match.
    const bool v = !dir->isVisible();
    c->C_DoShowSearchDirMenuItem = v;
    // Captions first: the bar gives each item the width of its caption.
    main->DrawSearchDirMenuItem(swChildWindow, false);
    dir->setVisible(v);
    // A document without a search object of its own falls back on the main window's.
    const TSearch* s = c->C_SearchObject ? c->C_SearchObject : main->FSearch;
    const TSearchDatas& d = c->C_SearchData;
    // Switching the line on does not by itself show the word: its display must be enabled and a
    // usable word must exist. After a plain search the direction and the word appear while the
    // replace item stays hidden.
    word->setVisible(v && s && s->SearchStrShow && HasUsableSearchWord(d));
    const bool replaceKind =
        d.sdSearchType == int32_t(TSearchType::stReplace) || d.sdSearchType == int32_t(TSearchType::stReplace_Serial);
    // A replace word that comes from a file needs a file name; an empty word typed in directly is
    // still shown.
    replace->setVisible(replaceKind && v && s && s->ReplaceStrShow &&
                        (!d.sdIsReplaceWordFile || !d.sdOriginalReplaceWordFile.isEmpty()));
    // The toggle appears in the search menu and in the direction drop-down, so both checks are
    // set. Either item may be absent.
    for (QAction* a : {ChildMenuItem(QStringLiteral("CHI_DoShowSearchMenuItem")),
                       ChildMenuItem(QStringLiteral("CHI_FindDirShow_DoShowSearchMenuItem"))})
        if (a) {
            a->setCheckable(true);
            SetMenuItem_Check(a, v, QStringLiteral("検索情報表示(&V)"));
        }
    SearchInfoPainterOf(main->menuBar())->update();
    SetToolBarToChildEditorMenu();
}

void TChildEditorForm::CHI_SearchInfoApply(const TSearchDatas& ASearchData) {
    TEditorMainForm* main = EditorMainForm();
    TCommonData* c = Common();
    if (!main || !c || !ChildEditor) return;
    // Copied because the caller may pass a shared record, as the rack command does with
    // SearchData_Temp. Changes made to that record by the calls below then cannot alter the values
    // applied here.
    const TSearchDatas d = ASearchData;
    c->C_DoDrawSearchedWord = Get_DoDrawSearchedWord(ChildEditor->ActiveEditor());
    c->C_DoShowSearchDirMenuItem = true;
    const auto enable = [this](const char* Name, bool Value) {
        if (QAction* a = ChildMenuItem(QString::fromUtf8(Name))) a->setEnabled(Value);
    };
    enable("CHI_DoShowSearchMenuItem", true);
    // A search word marked as too large cannot be searched for again, so find next is switched
    // off.
    enable("CHI_FindNextItem", !d.sdSearchWordTooLarge);
    enable("CHI_ChangeFindDirItem", true);
    // The replace items follow the kind of the record applied.
    const bool isReplace = d.sdSearchType > 0 && d.sdSearchType <= 255 &&
                           GetSearchTypeStr(TSearchType(d.sdSearchType)) == GetSearchTypeStr(TSearchType::stReplace);
    // isReplace compares the names of the kinds, not their values, so a kind that shares its name
    // with stReplace counts as well. Values outside 1 to 255 are excluded before the cast.
    // Replacing at the hit only needs the replace word to be usable.
    enable("CHI_Replace_StayItem", isReplace && !d.sdReplaceWordTooLarge);
    // Moving on or replacing all uses both words. With a search word that is too large and a
    // normal replace word, CHI_Replace_StayItem is enabled but these two are not.
    const bool both = isReplace && !d.sdSearchWordTooLarge && !d.sdReplaceWordTooLarge;
    enable("CHI_Replace_FindNextItem", both);
    enable("CHI_ReplaceAllItem", both);
    main->ApplySearchDataTo(ChildEditor, d, 1);
    // The menu's general rules run after the record has been applied, so they judge the new data,
    // and the toolbar then follows the menu.
    SetMenuItem_Enabled_Child();
    SetToolBarToChildEditorMenu();
    // The id kept from earlier search data is dropped, since the data now come from the applied
    // record.
    c->C_SearchData_FSL_TagJumpId.clear();
}

void TChildEditorForm::ViewSearchWordFile(bool IsSearchWord) {
    TEditorMainForm* main = EditorMainForm();
    const TCommonData* c = Common();
    if (!main || !c) return;
    const TSearchDatas& d = c->C_SearchData;
    QString file;
    if (IsSearchWord && d.sdIsSearchWordFile)
        file = d.sdOriginalSearchWordFile;
    else if (!IsSearchWord && d.sdIsReplaceWordFile)
        file = d.sdOriginalReplaceWordFile;
    // The name stays empty when the word was not taken from a file, and then there is nothing to
    // view.
    if (file.isEmpty()) return;
    const TCharacterCodeType code = MayOpenFileName(file);
    FileViewerDatas().IsSearchWordFileViewing = true;
    // Kind 1 stands for the search word and 2 for the replace word. The value is set for this one
    // call to ViewFile and goes back to 0 right after it.
    FileViewerDatas().NextWordFileKind = IsSearchWord ? 1 : 2;
    QString line;
    ViewFile(file, code, -1, 1, 3, 0, this, line);
    FileViewerDatas().NextWordFileKind = 0;
    const TFileViewerForm* viewer = FileViewerDatas().FileViewerForm;
    // The viewing flag outlives the call as long as the viewer is showing, and is taken back here
    // only when no viewer came up.
    if (!viewer || !viewer->Showing) FileViewerDatas().IsSearchWordFileViewing = false;
}

bool TChildEditorForm::Post_SearchWord(bool IsSearchWord) {
    TEditorMainForm* main = EditorMainForm();
    const TCommonData* c = Common();
    // An answer makes sense only in an instance that was started to edit a search word and still
    // has its document.
    if (!main || !main->SearchWordEditing || !ChildEditor || !c) return false;
    bool posted = false;
    ReportErrors(kUnit, "Post_SearchWord", this, [&] {
        const QString file = c->C_CurrentFileName;
        // The word travels as a file name, so the document must exist on disk; otherwise the user
        // is told to save it first and the result is false.
        if (!file.isEmpty() && QFileInfo(file).isFile()) {
            // The name is written to the registry before the message is posted, because the
            // message carries only this instance's handle. Posted first, it could arrive before
            // the name is there.
            RegisWrite_Search_Doing_SearchWord(file, IsSearchWord);
            const int64_t self = int64_t(OwnAppHandle());
            posted = Post_Msg(main->SearchWordCallerHandle, IsSearchWord ? kPostSearchWord : kPostReplaceWord, self);
            // Leaves only the lambda and so skips the error message; the function still returns
            // the result of the post.
            return;
        }
        const QString head =
            IsSearchWord ? QStringLiteral("Search - 検索文字列ファイル設定：") : QStringLiteral("Replace - 置換文字列ファイル設定：");
        MessageDlgCenterPos(head + QStringLiteral("\r\n\r\n") + GetMsg_Dir_FileName(file) + QStringLiteral("\r\n\r\n") +
                                QStringLiteral("外部ファイルが見つかりません。") + QStringLiteral("\r\n") +
                                QStringLiteral("外部ファイルとして保存した後、") + QStringLiteral("\r\n") +
                                QStringLiteral("再度実行してください。"),
                            mtError, mbOKOnly, mbOK, main);
    });
    return posted;
}

void TChildEditorForm::SearchWordBtnClick() { Post_SearchWord(true); }

void TChildEditorForm::ReplaceWordBtnClick() { Post_SearchWord(false); }

void TChildEditorForm::FinishBtnClick() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    ReportErrors(kUnit, "FinishBtnClick", this, [&] {
        WriteSearch_Doing_App();
        // The check box and the document's name are read before close(), after which the controls
        // may be gone. From there on the body works with locals alone. Without a check box the
        // work file is kept.
        const bool deleteWork = DeleteWorkFileCheck && DeleteWorkFileCheck->isChecked();
        const QString name = MirezaDatas().CurrentChildName;
        close();
        Delay(10);
        // The work file is removed only after its window has been closed, and the main window
        // closes last.
        if (deleteWork)
            if (TWorkFilerForm* filer = WorkFilerDatas().WorkFilerForm) filer->DeleteFromWorkFiler(name);
        Delay(10);
        main->close();
    });
}

void TChildEditorForm::WriteSearch_Doing_App() {
    ReportErrors(kUnit, "WriteSearch_Doing_App", this, [&] {
        TRegistry* reg = AppRegistry();
        SearchRegPath = MirezaRegis().ControlsPath + QStringLiteral("Search_Doing_App\\");
        if (!reg || !reg->OpenKey(SearchRegPath, true)) return;
        // Without a check box true is stored, the same default that ReadSearch_Doing_App uses.
        reg->WriteBool(QStringLiteral("DeleteWorkFile"), !DeleteWorkFileCheck || DeleteWorkFileCheck->isChecked());
    });
}

void TChildEditorForm::ReadSearch_Doing_App() {
    ReportErrors(kUnit, "ReadSearch_Doing_App", this, [&] {
        TRegistry* reg = AppRegistry();
        SearchRegPath = MirezaRegis().ControlsPath + QStringLiteral("Search_Doing_App\\");
        // The check box is tested before the key is opened, as there would be nowhere to put the
        // value.
        if (!reg || !DeleteWorkFileCheck || !reg->OpenKey(SearchRegPath, true)) return;
        // With no stored value the box starts checked.
        DeleteWorkFileCheck->setChecked(BoolRead(QStringLiteral("DeleteWorkFile"), true));
    });
}

void TChildEditorForm::MakeSearchDoingBtns() {
    // ReplaceWordBtn doubles as the mark that the strip has been built, so a second call neither
    // adds controls nor connects SearchWordBtn twice.
    if (!SearchWordBtn || ReplaceWordBtn) return;
    QWidget* strip = SearchWordBtn->parentWidget();
    SearchWordBtn->setText(QStringLiteral("Search(&-)"));
    connect(SearchWordBtn, &QPushButton::clicked, this, [this] { SearchWordBtnClick(); });
    ReplaceWordBtn = new QPushButton(QStringLiteral("Replace(&^)"), strip);
    // The new controls belong to the strip, which deletes them.
    ReplaceWordBtn->setObjectName(QStringLiteral("ReplaceWordBtn"));
    connect(ReplaceWordBtn, &QPushButton::clicked, this, [this] { ReplaceWordBtnClick(); });
    FinishBtn = new QPushButton(QStringLiteral("Finish(&\\)"), strip);
    FinishBtn->setObjectName(QStringLiteral("FinishBtn"));
    connect(FinishBtn, &QPushButton::clicked, this, [this] { FinishBtnClick(); });
    DeleteWorkFileCheck = new QCheckBox(QStringLiteral("ベルダファイル削除(&[)"), strip);
    DeleteWorkFileCheck->setObjectName(QStringLiteral("DeleteWorkFileCheck"));
    // Comes last because it sets the check box created just above.
    ReadSearch_Doing_App();
}

void TChildEditorForm::PlaceSearchDoingBtns() {
    MakeSearchDoingBtns();
    // Still null only when there is no SearchWordBtn to line up with.
    if (!ReplaceWordBtn) return;
    // Preferred widths are used, not current ones, since the new controls have not been sized yet.
    // With SearchWordBtn at 10 and 80 wide, ReplaceWordBtn starts at 94; if that is 90 wide,
    // FinishBtn starts at 192.
    int x = SearchWordBtn->x() + SearchWordBtn->sizeHint().width() + 4;
    for (QWidget* w : {static_cast<QWidget*>(ReplaceWordBtn), static_cast<QWidget*>(FinishBtn),
                       static_cast<QWidget*>(DeleteWorkFileCheck)}) {
        w->move(x, SearchWordBtn->y());
        w->resize(w->sizeHint());
        w->show();
        x += w->sizeHint().width() + 8;
    }
}

namespace {
// Before a key reaches the shortcuts, a key of one of the search items brings the menu's enabled
// states up to date, as opening the menu would: a search run from the dialog enables find next.
class TSearchShortCutWatch : public QObject {
  public:
    // The form is both the parent and the object used, so the watch does not outlive the pointer
    // it keeps.
    explicit TSearchShortCutWatch(TChildEditorForm* Form) : QObject(Form), form_(Form) {}

  protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        // Qt sends ShortcutOverride to the focused widget before it matches shortcuts, which is
        // early enough for a newly enabled item to receive the same key press.
        if (Event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(Event);
        const QKeySequence pressed(key->keyCombination());
        for (const char* name : {"CHI_FindNextItem", "CHI_ChangeFindDirItem", "CHI_Replace_StayItem",
                                 "CHI_Replace_FindNextItem", "CHI_ReplaceAllItem"}) {
            const QAction* a = form_->ChildMenuItem(QString::fromUtf8(name));
            // Items without a shortcut are passed over. The refresh covers the whole menu, so one
            // match is enough.
            if (a && !a->shortcut().isEmpty() && a->shortcut() == pressed) {
                form_->SetMenuItem_Enabled_Child();
                break;
            }
        }
        // The event is never consumed; the key takes its normal way to the shortcut or the editor.
        return false;
    }

  private:
    TChildEditorForm* form_;
};
} // namespace

void TChildEditorForm::MakeSearchInfoItems() {
    if (ChildEditor) {
        auto* watch = new TSearchShortCutWatch(this);
        ChildEditor->installEventFilter(watch);
        // Keys go to whichever child has the focus, so each gets the filter. Children are
        // collected once, so the panes must exist before this runs.
        for (QWidget* pane : ChildEditor->findChildren<QWidget*>()) pane->installEventFilter(watch);
    }
    // The three items of the search-information line lead the menu bar, hidden until shown.
    if (ChildEditorMenu) {
        // Taken before anything is inserted: all three menus go in front of the same action and so
        // keep the table's order. In an empty bar it is null, and they are appended.
        QAction* first = ChildEditorMenu->actions().value(0);
        const char* const tops[][2] = {
            {"CHI_FindDirShowItem", "↓下方検索"}, {"CHI_SearchWordItem", "検索文字列"}, {"CHI_ReplaceWordItem", "置換文字列"}};
        for (const auto& t : tops) {
            auto* menu = new QMenu(QString::fromUtf8(t[1]), ChildEditorMenu);
            menu->setObjectName(QString::fromUtf8(t[0]));
            // The action carries the menu's name too, because the name index holds actions, not
            // menus.
            menu->menuAction()->setObjectName(QString::fromUtf8(t[0]));
            ChildEditorMenu->insertMenu(first, menu);
            menu->menuAction()->setVisible(false);
            FMenuItemsByName.insert(menu->objectName(), menu->menuAction());
        }
    }
    // Describes one drop-down item: either a twin that repeats a search-menu item, or a help item
    // with a handler of its own.
    struct TTwin {
        const char* Name;
        const char* Source; // the search menu's item it mirrors; none for the help items
        void (TChildEditorForm::*Help)();
        bool Visible = true;
    };
    const TTwin dirTwins[] = {{"CHI_FindDirShow_DoShowSearchMenuItem", "CHI_DoShowSearchMenuItem", nullptr},
                              {"CHI_FindDirShow_FindNextItem", "CHI_FindNextItem", nullptr},
                              {"CHI_FindDirShow_ChangeFindDirItem", "CHI_ChangeFindDirItem", nullptr},
                              {"CHI_FindDirShow_Replace_StayItem", "CHI_Replace_StayItem", nullptr},
                              {"CHI_FindDirShow_ReplaceFindItem", "CHI_Replace_FindNextItem", nullptr},
                              {"CHI_FindDirShow_ReplaceAllItem", "CHI_ReplaceAllItem", nullptr},
                              {"CHI_FindDirShow_HelpItem", nullptr, &TChildEditorForm::CHI_FindDirShow_HelpItemClick}};
    const TTwin wordTwins[] = {{"CHI_SW_SearchInfoListItem", "CHI_SearchInfoListItem", nullptr},
                               {"CHI_SW_RackSearchInfoApplyItem", "CHI_RackSearchInfoApplyItem", nullptr},
                               {"CHI_SW_RackSearchInfoSaveItem", "CHI_RackSearchInfoSaveItem", nullptr},
                               {"CHI_SW_ViewSearchWordFileItem", "CHI_ViewSearchWordFileItem", nullptr},
                               {"CHI_SW_FreezeHotFoundItem", "CHI_FreezeHotFoundItem", nullptr},
                               {"CHI_SW_CopySearchWordItem", "CHI_CopySearchWordItem", nullptr},
                               {"CHI_SW_SelectSearchWordItem", "CHI_SelectSearchWordItem", nullptr},
                               {"CHI_SW_MoveTopSearchWordItem", "CHI_MoveTopSearchWordItem", nullptr},
                               {"CHI_SW_MoveBottomSearchWordItem", "CHI_MoveBottomSearchWordItem", nullptr},
                               {"CHI_SW_HelpItem", nullptr, &TChildEditorForm::CHI_SW_HelpItemClick}};
    const TTwin replaceTwins[] = {{"CHI_RW_ViewReplaceWordFileItem", "CHI_ViewReplaceWordFileItem", nullptr},
                                  {"CHI_RW_MoveTopReplaceWordItem", "CHI_MoveTopReplaceWordItem", nullptr, false},
                                  {"CHI_RW_MoveBottomReplaceWordItem", "CHI_MoveBottomReplaceWordItem", nullptr, false},
                                  {"CHI_RW_HelpItem", nullptr, &TChildEditorForm::CHI_RW_HelpItemClick}};
    const auto fill = [this](const char* MenuName, std::span<const TTwin> Twins) {
        QAction* top = ChildMenuItem(QString::fromUtf8(MenuName));
        QMenu* menu = top ? top->menu() : nullptr;
        if (!menu) return;
        std::vector<std::pair<QAction*, QAction*>> pairs;
        for (const TTwin& t : Twins) {
            // Each item named as a source must already be in the search menu, because a twin
            // without a source takes the help caption and is wired to Help.
            QAction* source = t.Source ? ChildMenuItem(QString::fromUtf8(t.Source)) : nullptr;
            QAction* twin = menu->addAction(source ? source->text() : QStringLiteral("ヘルプ(&H)"));
            twin->setObjectName(QString::fromUtf8(t.Name));
            twin->setVisible(t.Visible);
            if (source) {
                twin->setCheckable(source->isCheckable());
                // Triggering the source runs its own handlers, so the twin needs no command of its
                // own. With the source as context, the connection ends when the source is deleted.
                connect(twin, &QAction::triggered, source, [source] { source->trigger(); });
                pairs.emplace_back(source, twin);
            } else {
                // Copied, since the tables are locals of this function and are gone when the item
                // is chosen.
                const auto help = t.Help;
                connect(twin, &QAction::triggered, this, [this, help] { (this->*help)(); });
            }
            FMenuItemsByName.insert(twin->objectName(), twin);
        }
        // The pairs are captured by value for the same reason. The sources are refreshed first and
        // then copied to their twins; in the other order the drop-down would show the states of
        // the previous refresh.
        connect(menu, &QMenu::aboutToShow, this, [this, pairs] {
            SetMenuItem_Enabled_Child();
            SetMenuItem_Checked_Child();
            for (const auto& [source, twin] : pairs) {
                twin->setEnabled(source->isEnabled());
                twin->setShortcut(source->shortcut());
                twin->setText(source->text());
            }
            const TCommonData* c = Common();
            // No fallback to the main window's search here: without a search object of the
            // document both word-file items are disabled.
            const TSearch* s = c ? c->C_SearchObject : nullptr;
            if (QAction* a = ChildMenuItem(QStringLiteral("CHI_FindDirShow_DoShowSearchMenuItem")); a && c)
                SetMenuItem_Check(a, c->C_DoShowSearchDirMenuItem, QStringLiteral("検索情報表示(&V)"));
            // Must follow the loop above, because it overrides the enabled state just copied from
            // the source.
            if (QAction* a = ChildMenuItem(QStringLiteral("CHI_SW_ViewSearchWordFileItem")))
                a->setEnabled(s && s->IsSearchWordFile);
            // Requires exactly stReplace, so a serial replace leaves the item disabled even if its
            // word comes from a file.
            if (QAction* a = ChildMenuItem(QStringLiteral("CHI_RW_ViewReplaceWordFileItem")))
                a->setEnabled(s && s->SearchType == TSearchType::stReplace && s->IsReplaceWordFile);
        });
    };
    fill("CHI_FindDirShowItem", dirTwins);
    // Has to run before the settings item is added below, which is placed in front of the
    // word-file twin created here.
    fill("CHI_SearchWordItem", wordTwins);
    fill("CHI_ReplaceWordItem", replaceTwins);
    // "検索設定情報(&K)" opens the dialog with the document's stored settings.
    if (QAction* search = ChildMenuItem(QStringLiteral("CHI_SearchItem")); search && search->menu()) {
        QAction* set = new QAction(QStringLiteral("検索設定情報(&K)"), search->menu());
        set->setObjectName(QStringLiteral("CHI_SearchSetInfoItem"));
        QAction* before = ChildMenuItem(QStringLiteral("CHI_ViewSearchWordFileItem"));
        // If the word-file item is missing, before is null and the new item goes to the end of the
        // menu.
        search->menu()->insertAction(before, set);
        connect(set, &QAction::triggered, this, [this] { CHI_SearchSetInfoItemClick(); });
        FMenuItemsByName.insert(set->objectName(), set);
        if (QAction* sw = ChildMenuItem(QStringLiteral("CHI_SearchWordItem")); sw && sw->menu()) {
            QAction* twin = new QAction(set->text(), sw->menu());
            twin->setObjectName(QStringLiteral("CHI_SW_SearchSetInfoItem"));
            sw->menu()->insertAction(ChildMenuItem(QStringLiteral("CHI_SW_ViewSearchWordFileItem")), twin);
            // Connected straight to the command, outside the pairs, so its state is not copied
            // from the search menu when the drop-down opens.
            connect(twin, &QAction::triggered, this, [this] { CHI_SearchSetInfoItemClick(); });
            FMenuItemsByName.insert(twin->objectName(), twin);
        }
    }
    // The search menu's check marks follow the document when it opens.
    if (QAction* search = ChildMenuItem(QStringLiteral("CHI_SearchItem")); search && search->menu())
        connect(search->menu(), &QMenu::aboutToShow, this, [this] {
            const TCommonData* c = Common();
            // Without a document the check keeps its last state.
            if (!c) return;
            if (QAction* a = ChildMenuItem(QStringLiteral("CHI_DoShowSearchMenuItem")))
                SetMenuItem_Check(a, c->C_DoShowSearchDirMenuItem, QStringLiteral("検索情報表示(&V)"));
        });
}
