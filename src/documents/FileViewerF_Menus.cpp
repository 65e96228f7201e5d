// The viewer's main menu, its two-half pop-up menu, the rule that enables their items, the keys they
// take over from the main window, and what a right press on the editor opens.
#include "FileViewerF.h"

#include "ChildEditorF_Commands.h"
#include "ChildEditorF_Part.h"

#include "EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Assist.h"
#include "editor/view/Editors_CSV.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Keys.h"
#include "editor/editing/Editors_KeyDown.h"
#include "editor/editing/Editors_SelDelete.h"
#include "shell/SelectTextF.h"
#include "search/dialogs/JumpF.h"
#include "foundation/M_Clipbrds.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Files.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Divide.h"
#include "shell/EditorMainF_DiskSearchFiles.h"
#include "shell/EditorMainF_Open.h"
#include "tools/CopyFileNameF.h"
#include "settings/Mireza_Commands.h"
#include "shell/Mireza_Datas.h"
#include "shell/Mireza_Menus.h"
#include "shell/Mireza_SmallDialogs.h"
#include "textproc/CSV_FieldF.h"

#include <QAction>
#include <QHash>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {
constexpr uint8_t vfFV_SearchWord = 23; // the show type of that second viewer
// "検索文字列：ファイルを見る": the search-word file of the viewer's search in a second viewer of its own.
void FV_ViewSearchWordFile(TFileViewerForm* Form) {
    // The work runs inside a lambda, so each early return below ends only that lambda.
    ReportErrors("FileViewerF", "FV_ViewSearchWordFileItemClick", Form, [&] {
        if (!Form->FileViewer || !Form->FileViewer->MainEditor()) return;
        const TSearchDatas& d = Form->FileViewer->MainEditor()->FCommon->C_SearchData;
        // The same two conditions give SearchObjectWordFile in MenuState, which enables the menu
        // item; they are tested again here because the command may be reached with an older menu
        // state.
        if (!d.sdIsSearchWordFile || d.sdOriginalSearchWordFile.isEmpty()) return;
        const QString file = d.sdOriginalSearchWordFile;
        const TCharacterCodeType code = MayOpenFileName(file);
        // Checked before a second viewer is made, so a file that yields no character code leaves
        // no empty viewer behind.
        if (code == ccNone) return;
        // One second viewer per viewer, made on first use and gone with it.
        static QHash<const TFileViewerForm*, QPointer<TFileViewerForm>> seconds;
        const QString name = QStringLiteral("FV_SearchWord_FileViewerForm");
        // For a new Form, operator[] inserts a null QPointer. A second viewer destroyed in the
        // meantime also reads as null here, so both cases lead to a new one.
        QPointer<TFileViewerForm>& kept = seconds[Form];
        if (!kept) {
            kept = new TFileViewerForm(Form);
            kept->UseFileViewerForm = kept;
            kept->setObjectName(name);
            // Form serves only as the key and is not dereferenced while it is being destroyed.
            // Removing the entry keeps a later viewer allocated at the same address from meeting
            // the old one.
            QObject::connect(Form, &QObject::destroyed, [Form] { seconds.remove(Form); });
        }
        // A plain pointer is taken out because kept refers into the hash; an insertion or removal
        // during the call below could leave that reference dangling.
        TFileViewerForm* viewer = kept;
        TempViewFileType() = vfFV_SearchWord;
        // Both flags are set before ViewFileEx so that they already hold while the file is being
        // shown.
        FileViewerDatas().IsSearchWordFileViewing = true;
        FileViewerDatas().NextWordFileKind = 1;
        QString line;
        // Watches the viewer across the call: if it is destroyed meanwhile, shown becomes null,
        // whereas the plain pointer would not tell.
        QPointer<TFileViewerForm> shown = viewer;
        ViewFileEx(viewer, file, code, -1, 1, 3, 0, Form, name, line);
        // The word-file kind applies to this one call and goes back to 0 after it. The viewing
        // flag stays on as long as the viewer is still there and visible; a viewer that is gone or
        // hidden after the call clears it.
        FileViewerDatas().NextWordFileKind = 0;
        if (!shown || !shown->isVisible()) FileViewerDatas().IsSearchWordFileViewing = false;
    });
}
// Whether the text Pane shows holds the character Delimiter, block by block (a block read for the
// look is put away again).
bool TextHolds(TCustomEditor* Pane, QChar Delimiter) {
    // A pane without a document or without lines counts as not holding the delimiter. Since the
    // delimiter is a single QChar, it cannot be split between two blocks, so looking at each block
    // alone misses nothing.
    if (!Pane || !Pane->FCommon || !Pane->FCommon->C_Lines) return false;
    const auto& lines = *Pane->FCommon->C_Lines;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        // The result tells whether this call brought the block in. Only such a block is put away
        // below; one that was in memory before stays there.
        const bool loaded = DoLoadMassInfo(Pane, i);
        // The answer is taken while the block's text is loaded. The return waits until after
        // DeleteMassInfo, so a hit does not leave a block behind that was read only for this look.
        const bool holds = lines.Get(i)->MassStr.contains(Delimiter);
        if (loaded) Pane->DeleteMassInfo(lines.Get(i));
        if (holds) return true;
    }
    return false;
}
} // namespace

// Works out the states from the record alone, without touching a widget. The names have no "FV_";
// SetMenuItem_Enabled adds it when it looks the items up.
std::vector<TChildItemState> FileViewerMenuEnabledStates(const TFileViewerMenuState& s) {
    // S is a selection, B a filled clipboard, H a proper search hit while the search object
    // exists. With a selection and an empty clipboard, for instance, CopyItem is on but
    // CopyMoreItem is off, as it needs both S and B.
    const bool S = s.SelectType != stNone, B = s.Clipboard, H = s.SearchObject && s.ProperSearched;
    TChildMenuState find;
    // The viewer's own search data decide; the search object is not asked for.
    find.SearchObject = true;
    find.SearchData = s.SearchData;
    const bool F = CanFindNext(find);
    // True here means only that the state allows the item: ChangeFindDirItem is always true in
    // this list, yet it stays disabled while it is marked as unbuilt.
    return {
        {"CopyItem", S},
        {"MoveCursorSelectTopItem", S},
        {"MoveCursorSelectBottomItem", S},
        {"FreezeSelectionItem", S},
        {"CopyMoreItem", S && B},
        {"EraseClipboardTextItem", B},
        {"ViewSearchWordFileItem", s.SearchObject && s.SearchObjectWordFile},
        {"FreezeHotFoundItem", H},
        {"CopySearchWordItem", H},
        {"MoveTopSearchWordItem", H},
        {"MoveBottomSearchWordItem", H},
        {"FindNextItem", F},
        {"ChangeFindDirItem", true},
        {"DoAccentSearchedWordItem", F},
    };
}

namespace {
// These strings are the names of dynamic properties on the actions. Item and CopyOf write them and
// later passes read them back, so both sides must use the same constants.
const char* const kUnbuilt = "Unbuilt";   // an item whose command the program does not have yet
const char* const kMainItem = "MainItem"; // a copy's main-menu item
const char* const kTag = "Tag";           // the main window's command number (its key follows it)

// A main-menu item Name running Handler (without a handler it stays disabled); it takes the key of
// the main window's item MainName, by default Name without its "FV_".
QAction* Item(QObject* Context, QMenu* Menu, const char* Name, const QString& Caption,
              std::function<void()> Handler, const char* MainName = nullptr) {
    // The object name set here is the item's identity: enabling, copying and the right press find
    // it through FileViewMenuItem.
    QAction* a = Menu->addAction(Caption);
    const QString name = QString::fromUtf8(Name);
    a->setObjectName(name);
    // An empty std::function tests false, which is how a caller passes {} for "no command".
    // Context is the receiver, so the connection ends when that object is destroyed.
    if (Handler)
        QObject::connect(a, &QAction::triggered, Context, [Handler] { Handler(); });
    else {
        a->setEnabled(false);
        // The mark outlives the disabled state. Without it SetMenuItem_Enabled would switch the
        // item on as soon as its condition is met, and a click would do nothing.
        a->setProperty(kUnbuilt, true);
    }
    // mid(3) drops the prefix: "FV_CopyItem" looks for "CopyItem". Where the main window's item is
    // called something else, MainName has to be given, as with "FileViewItem" for FV_ViewFileItem.
    const QString mainName = MainName ? QString::fromUtf8(MainName) : name.mid(3);
    // A tag of 0 counts as no counterpart, and the item then carries no tag property.
    if (const int32_t tag = TagOfItem(TempMenu(), mainName)) a->setProperty(kTag, tag);
    return a;
}

// A copy Name of the item Main in Menu (its caption unless Caption is given); it runs Main's command.
QAction* CopyOf(QMenu* Menu, const char* Name, QAction* Main, const QString& Caption = QString()) {
    // Main is dereferenced at once, so the main item has to exist before its copy is made. Caption
    // and enabled state are taken as they are now; the enabled state is renewed later by
    // SetFindMenuItem_Enabled, the caption is not.
    QAction* a = Menu->addAction(Caption.isEmpty() ? Main->text() : Caption);
    a->setObjectName(QString::fromUtf8(Name));
    // The copy remembers its item by object name, and later passes look the item up again by that
    // name.
    a->setProperty(kMainItem, Main->objectName());
    a->setEnabled(Main->isEnabled());
    // The click is handed on to the item itself, so the command has one handler. The item's state
    // at the moment of the click decides, even if the copy still shows an older one.
    QObject::connect(a, &QAction::triggered, Main, [Main] {
        if (Main->isEnabled()) Main->trigger();
    });
    return a;
}

// An action without the property gives an invalid QVariant, which reads as false.
bool Unbuilt(const QAction* A) {
    return A->property(kUnbuilt).toBool();
}
} // namespace

// Searches the viewer's descendants and takes the first action with this name, so names must be
// unique within the viewer. Menus are not QActions: a submenu is found only if its menuAction
// carries the name too. Callers must expect nullptr for an unknown name.
QAction* TFileViewerForm::FileViewMenuItem(const QString& Name) const {
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName() == Name) return a;
    return nullptr;
}

// Builds the menu bar in an order that matters: items come before the copies that refer to them,
// and the pop-up menu, made of copies, comes last. FileViewer and FileViewMenu must exist before
// the call.
void TFileViewerForm::MakeMenus() {
    TEditorMainForm* main = EditorMainForm();
    // Asks for the active editor at each click instead of keeping a pointer, because the active
    // pane can change while the menus live on.
    const auto pane = [this] { return FileViewer->ActiveEditor(); };
    // Wraps a command that needs the main window. If there is none while the menus are built, it
    // returns an empty function, and Item then makes the item disabled and marks it as unbuilt.
    // Otherwise the plain pointer is kept, so the main window has to outlive these commands.
    const auto onMain = [main](std::function<void(TEditorMainForm&)> Call) -> std::function<void()> {
        if (!main) return {};
        return [main, Call] { Call(*main); };
    };

    // The search-direction and search-word menus, hidden until "検索情報表示(&V)" shows them.
    QMenu* dir = FileViewMenu->addMenu(QStringLiteral("↓下方検索"));
    dir->setObjectName(QStringLiteral("FV_SearchDirectionItem"));
    // The bar's items carry the names too: the search line shows and hides them by name.
    dir->menuAction()->setObjectName(dir->objectName());
    // The menu itself cannot be hidden from the bar; its menuAction is what the bar shows.
    dir->menuAction()->setVisible(false);
    QMenu* word = FileViewMenu->addMenu(QStringLiteral("検索文字列"));
    word->setObjectName(QStringLiteral("FV_SearchWordItem"));
    word->menuAction()->setObjectName(word->objectName());
    word->menuAction()->setVisible(false);

    QMenu* file = FileViewMenu->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("FV_FileItem"));
    Item(this, file, "FV_ViewFileItem", QStringLiteral("ファイルを見る(&V)"), [this] { FileViewItemClick(); },
         "FileViewItem");
    // The file is opened with the character code and line-end settings the viewer currently uses,
    // not with newly detected ones.
    Item(this, file, "FV_OpenFileItem", QStringLiteral("今のファイルを開く(&O)"), onMain([this](TEditorMainForm& m) {
             m.OpenFile(ViewFileName, ViewFileName, ViewCharCode, ViewLineEndCodeSet, ViewCtrlCodeSet,
                        ViewIsInvalidLineEndCode);
             // The document shows in the main window: it comes to the front, also when it was open already.
             if (m.GetChildFormFrom(ViewFileName)) {
                 m.raise();
                 m.activateWindow();
             }
         }));
    file->addSeparator();
    Item(this, file, "FV_OpenFilePartTopItem", QStringLiteral("ファイル先頭の部分(&T)"), [this] { OpenFilePartTop(); });
    // Takes the same path as releasing the button for the previous part with no modifier key held.
    Item(this, file, "FV_OpenFilePartPriorItem", QStringLiteral("ファイルの前の部分(&P)"),
         [this] { FilePriorBtnMouseUp(Qt::NoModifier); });
    Item(this, file, "FV_OpenFilePartNextItem", QStringLiteral("ファイルの次の部分(&N)"),
         [this] { FileNextBtnMouseUp(Qt::NoModifier); });
    Item(this, file, "FV_OpenFilePartEndItem", QStringLiteral("ファイル最後の部分(&E)"), [this] { OpenFilePartEnd(); });
    // The flag is the real state and SetFileBtns applies it. The check mark is only set from the
    // flag when the file menu opens.
    QAction* btns = Item(this, file, "FV_ShowFileOpeBtnsItem", QStringLiteral("ファイル操作ボタン表示"), [this] {
        ShowFileOpeBtn = !ShowFileOpeBtn;
        SetFileBtns();
    });
    btns->setCheckable(true);
    file->addSeparator();
    Item(this, file, "FV_ChangeCharCodeItem", QStringLiteral("文字コード変更(&M)"), [this] { ChangeCharCodeItemClick(); });
    Item(this, file, "FV_ChangeUTF7Item", QStringLiteral("UTF-7に変更(&S)"), [this] { ChangeUTF7ItemClick(); });
    file->addSeparator();
    // The name without its prefix would be "CloseItem", so the main window's "CloseWindowItem" is
    // named explicitly to supply the key.
    Item(this, file, "FV_CloseItem", QStringLiteral("閉じる(&C)"), [this] { close(); }, "CloseWindowItem");
    connect(file, &QMenu::aboutToShow, this, [this, btns] {
        btns->setChecked(ShowFileOpeBtn);
        // With OpenType 0 the item disappears from this menu. SetFilePartItems_Enabled also
        // disables it, and that is the state its pop-up copy takes over, since visibility is not
        // passed on to copies.
        FileViewMenuItem(QStringLiteral("FV_OpenFileItem"))->setVisible(OpenType != 0);
        SetMenuItem_Enabled();
    });

    QMenu* copy = FileViewMenu->addMenu(QStringLiteral("コピー(&C)"));
    copy->setObjectName(QStringLiteral("FV_CopyMenuItem"));
    Item(this, copy, "FV_CopyItem", QStringLiteral("コピー(&C)"), [this] { CopyItemClick(false); });
    Item(this, copy, "FV_CopyMoreItem", QStringLiteral("追加コピー(&D)"), [this] { CopyItemClick(true); });
    copy->addSeparator();
    Item(this, copy, "FV_SelectAllItem", QStringLiteral("すべて選択(&A)"), [pane] {
        if (TCustomEditor* p = pane()) SelectAll(p);
    });
    Item(this, copy, "FV_SelectTextItem", QStringLiteral("テキスト選択(&S)"), onMain([this](TEditorMainForm& m) {
             // Set before the call so that SelectText already finds the viewer's show type.
             SelectTextDatas().SelectTextShowType = stsViewer;
             m.SelectText(this, FileViewer);
         }));
    Item(this, copy, "FV_FreezeSelectionItem", QStringLiteral("選択凍結(&E)"),
         onMain([this](TEditorMainForm& m) { m.DoFreezeSelection(this); }));
    copy->addSeparator();
    // Erasing changes the clipboard condition, so the states are worked out again at once;
    // otherwise the erase and additional-copy items would keep their old state until a menu next
    // opens.
    Item(this, copy, "FV_EraseClipboardTextItem", QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞﾃｷｽﾄ消去"), onMain([this](TEditorMainForm& m) {
             m.DoEraseClipboardText();
             SetMenuItem_Enabled();
         }));
    connect(copy, &QMenu::aboutToShow, this, [this] { SetMenuItem_Enabled(); });

    // The search dialog, next search, hot hits and search data belong to the search subsystem: their
    // items stay disabled until it offers them to the viewer.
    QMenu* search = FileViewMenu->addMenu(QStringLiteral("検索(&S)"));
    search->setObjectName(QStringLiteral("FV_SearchItem"));
    // The empty braces become an empty handler, so Item disables and marks this item.
    Item(this, search, "FV_FindItem", QStringLiteral("検索(&F)"), {});
    Item(this, search, "FV_FindNextItem", QStringLiteral("次を検索(&N)"), {});
    Item(this, search, "FV_ChangeFindDirItem", QStringLiteral("検索方向切替(&C)"), {});
    QAction* accent = Item(this, search, "FV_DoAccentSearchedWordItem", QStringLiteral("検索文字列を強調する(&S)"), {});
    accent->setCheckable(true);
    QAction* show = Item(this, search, "FV_DoShowSearchMenuItem", QStringLiteral("検索情報表示(&V)"),
                         [this] { DoShowSearchMenuItemClick(); });
    show->setCheckable(true);
    search->addSeparator();
    Item(this, search, "FV_SearchInfoListItem", QStringLiteral("検索情報リスト(&L)"), {});
    Item(this, search, "FV_RackSearchInfoApplyItem", QStringLiteral("ラック検索情報適用(&A)"), {});
    Item(this, search, "FV_RackSearchInfoSaveItem", QStringLiteral("ラック検索情報保存(&B)"), {});
    Item(this, search, "FV_ViewSearchWordFileItem", QStringLiteral("検索文字列：ファイルを見る(&W)"),
         [this] { FV_ViewSearchWordFile(this); });
    search->addSeparator();
    Item(this, search, "FV_FreezeHotFoundItem", QStringLiteral("ホット検索凍結(&E)"), {});
    Item(this, search, "FV_CopySearchWordItem", QStringLiteral("検索文字列をクリップボードにコピー(&P)"), {});
    Item(this, search, "FV_MoveTopSearchWordItem", QStringLiteral("検索文字列の先頭に移動(&R)"), {});
    Item(this, search, "FV_MoveBottomSearchWordItem", QStringLiteral("検索文字列の最後に移動(&D)"), {});
    Item(this, search, "FV_SearchInfoHelpItem", QStringLiteral("検索情報：ヘルプ(&Z)"),
         onMain([](TEditorMainForm& m) { m.SearchInfo_Help(); }));
    search->addSeparator();
    // Jumps within the block.
    Item(this, search, "FV_JumpPosItem", QStringLiteral("指定位置へジャンプ(&T)"), [this] {
        // The main window is looked up at the click here, not through onMain, so the item stays
        // enabled without one and the click simply does nothing. The same happens while the
        // program is working.
        TEditorMainForm* main = EditorMainForm();
        if (!main || IsAppWorking()) return;
        // The show type and the cleared form are set before JumpPos runs, so it does not see
        // values left by an earlier jump.
        JumpDatas().TempJumpShowType = jsViewer;
        JumpDatas().TempStandardForm_Jump = nullptr;
        main->JumpPos(main, FileViewer);
    });
    // The leading :: picks the free function, not a member of the same name. The key comes from
    // "FileTopItem", as the name without its prefix would be "JumpFileTopItem".
    Item(this, search, "FV_JumpFileTopItem", QStringLiteral("ファイル先頭(&G)"), [pane] {
        if (TCustomEditor* p = pane(); p && !IsAppWorking()) ::JumpFileTop(p);
    }, "FileTopItem");
    Item(this, search, "FV_JumpFileCenterItem", QStringLiteral("ファイル中央(&M)"), [this] { ViewFileLineA(4); });
    Item(this, search, "FV_JumpFileEndItem", QStringLiteral("ファイル最後(&Y)"), [pane] {
        if (TCustomEditor* p = pane(); p && !IsAppWorking()) ::JumpFileEnd(p);
    }, "FileEndItem");
    // Four commands that differ only in name, caption and function. A function added here must
    // have the same signature and needs no handler of its own.
    const struct {
        const char* Name;
        const char* Caption;
        void (*Move)(TCustomEditor*);
    } moves[] = {
        {"FV_MoveCursorLineToWindowTopItem", "カーソル行をウィンドウ最上部に移動(&U)", MoveCursorLineToWindowTop},
        {"FV_MoveCursorLineToWindowBottomItem", "カーソル行をウィンドウ最下部に移動(&J)", MoveCursorLineToWindowBottom},
        {"FV_MoveCursorToWindowTopItem", "カーソルをウィンドウ最上部に移動(&N)", MoveCursorToWindowTop},
        {"FV_MoveCursorToWindowBottomItem", "カーソルをウィンドウ最下部に移動(&I)", MoveCursorToWindowBottom},
    };
    // The function pointer is copied into the lambda. Capturing m by reference would dangle,
    // because the table is gone once MakeMenus returns.
    for (const auto& m : moves)
        Item(this, search, m.Name, QString::fromUtf8(m.Caption), [pane, move = m.Move] {
            if (TCustomEditor* p = pane()) move(p);
        });
    // The flag picks the end of the selection: true for its top, false for its bottom.
    Item(this, search, "FV_MoveCursorSelectTopItem", QStringLiteral("選択部分の先頭に移動(&O)"), [pane] {
        if (TCustomEditor* p = pane()) ::MoveCursorSelect(p, true);
    });
    Item(this, search, "FV_MoveCursorSelectBottomItem", QStringLiteral("選択部分の最後に移動(&K)"), [pane] {
        if (TCustomEditor* p = pane()) ::MoveCursorSelect(p, false);
    });
    // The check mark follows the document's own flag on each opening, since a click toggles the
    // mark by itself.
    connect(search, &QMenu::aboutToShow, this, [this, show] {
        show->setChecked(FileViewer->MainEditor()->FCommon->C_DoShowSearchDirMenuItem);
        SetMenuItem_Enabled();
    });

    // The copies in the search-direction and search-word menus follow their items.
    CopyOf(dir, "FV_SD_FindNextItem", FileViewMenuItem(QStringLiteral("FV_FindNextItem")));
    CopyOf(dir, "FV_SD_ChangeFindDirItem", FileViewMenuItem(QStringLiteral("FV_ChangeFindDirItem")));
    QAction* dirShow = CopyOf(dir, "FV_SD_DoShowSearchMenuItem", show);
    // CopyOf does not pass on checkability, so it is set by hand.
    dirShow->setCheckable(true);
    Item(this, dir, "FV_SD_HelpItem", QStringLiteral("ヘルプ(&H)"),
         onMain([](TEditorMainForm& m) { m.FindDirShow_Help(); }));
    // A click on the checkable copy toggles its own mark as well as triggering the item, so the
    // mark is set from the item again before the menu shows.
    connect(dir, &QMenu::aboutToShow, this, [this, show, dirShow] {
        dirShow->setChecked(show->isChecked());
        SetMenuItem_Enabled();
    });
    // The names must belong to items made above, as CopyOf uses the action without a null check.
    // The copy of "FV_FindNextItem" becomes "FV_SW_FindNextItem": mid(3) removes the old prefix
    // before the new one is put on. The temporary UTF-8 buffer lives until CopyOf has returned,
    // which is long enough because CopyOf makes its own QString from it.
    for (const char* name : {"FV_FreezeHotFoundItem", "FV_CopySearchWordItem", "FV_MoveTopSearchWordItem",
                             "FV_MoveBottomSearchWordItem", "FV_FindNextItem", "FV_ChangeFindDirItem",
                             "FV_ViewSearchWordFileItem", "FV_SearchInfoListItem"}) {
        QAction* main = FileViewMenuItem(QString::fromUtf8(name));
        CopyOf(word, (QStringLiteral("FV_SW_") + QString::fromUtf8(name).mid(3)).toUtf8().constData(), main);
    }
    Item(this, word, "FV_SW_HelpItem", QStringLiteral("ヘルプ(&H)"), onMain([](TEditorMainForm& m) { m.SW_Help(); }));
    connect(word, &QMenu::aboutToShow, this, [this] { SetMenuItem_Enabled(); });

    QMenu* option = FileViewMenu->addMenu(QStringLiteral("オプション(&O)"));
    option->setObjectName(QStringLiteral("FV_OptionItem"));
    QMenu* fonts = option->addMenu(QStringLiteral("フォント名(&N)"));
    fonts->setObjectName(QStringLiteral("FV_FontNameItem"));
    // With the name on the menuAction too, FileViewMenuItem can find this submenu.
    fonts->menuAction()->setObjectName(fonts->objectName()); // its caption names the font
    const char* const fontCaptions[] = {"ＭＳ ゴシック（&A)", "ＭＳ 明朝（&B)", "ＭＳ Ｐゴシック（&C)", "ＭＳ Ｐ明朝（&D)"};
    // Makes FV_FontName0Item to FV_FontName3Item. The number in the name and the one passed to
    // FontNameItemClick are the same, so the order of the captions is significant. i is captured
    // by value, as each item needs its own number.
    for (int32_t i = 0; i < 4; ++i) {
        QAction* f = Item(this, fonts, QStringLiteral("FV_FontName%1Item").arg(i).toUtf8().constData(),
                          QString::fromUtf8(fontCaptions[i]), [this, i] { FontNameItemClick(i); });
        f->setCheckable(true);
    }
    // Index 4 follows the four fixed fonts. It is created without text, like the size, spacing and
    // wrap-length items below.
    QAction* chosen = Item(this, fonts, "FV_FontName4Item", QString(), [this] { FontNameItemClick(4); });
    chosen->setCheckable(true);
    Item(this, fonts, "FV_FontSelectItem", QStringLiteral("フォント選択(&S)"), [this] { GetViewFontName(); });
    Item(this, option, "FV_FontSizeItem", QString(), [this] { FontSizeItemClick(); });
    Item(this, option, "FV_LineSpaceItem", QString(), [this] { LineSpaceItemClick(); });
    Item(this, option, "FV_CharSpaceItem", QString(), [this] { CharSpaceItemClick(); });
    option->addSeparator();
    Item(this, option, "FV_WordWrapLengthItem", QString(), [this] { WordWrapLengthItemClick(); });
    Item(this, option, "FV_WordWrapItem", QStringLiteral("指定桁数で折り返す(&W)"), [this] { WordWrapItemClick(); })
        ->setCheckable(true);
    // SetOptionCaptions runs at each opening, so the menu follows changes made since it was last
    // shown.
    connect(option, &QMenu::aboutToShow, this, [this] { SetOptionCaptions(); });

    // Has to stand before MakePopupMenu, which copies FV_CombineWindowItem and
    // FV_NextDividedWindowItem; Item makes neither of them here.
    FileViewMenu->addMenu(MakeDivideMenu(this, QStringLiteral("FV_"), [this] { return FileViewer; }));

    QMenu* help = FileViewMenu->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("FV_HelpItem"));
    // Needs neither the viewer nor the main window, so it works without onMain.
    QAction* helpItem = Item(this, help, "FV_ShowHelpItem", QStringLiteral("ヘルプ(&H)"), [] { DoShowHelp(60102500); });
    helpItem->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator();
    Item(this, help, "FV_FilePropertyItem", QStringLiteral("ファイルプロパティ(&F)"),
         [this] { ShowFilePropertyDlg_Msg(ViewFileName, this); });
    Item(this, help, "FV_CopyFileNameItem", QStringLiteral("ファイル名コピー(&N)"), onMain([this](TEditorMainForm& m) {
             // The show type and the owning form are set before the dialog is opened, so that it
             // starts with the viewer's values.
             TempCopyFileNameShowType = cfnsViewer;
             TempStandardForm_CopyFileName = this;
             ShowCopyFileNameForm(&m, ViewFileName, this);
         }));
    Item(this, help, "FV_ExplItem", QStringLiteral("エクスプローラ(&E)"), onMain([this](TEditorMainForm& m) {
             // absolutePath gives the folder without the file name: for C:/data/a.csv it is
             // C:/data.
             m.Expl_OpenA(QFileInfo(ViewFileName).absolutePath(), this);
         }));
    QAction* drop = Item(this, help, "FV_DoDropToViewFileItem", QStringLiteral("ドロップファイルでファイルを見る(&D)"),
                         onMain([](TEditorMainForm& m) { m.DoDropToViewFileExec(); }));
    drop->setCheckable(true);
    QAction* canDraw = Item(this, help, "FV_CanDrawSearchedWordItem", QStringLiteral("検索文字強調(&K)"),
                            [this] { CanDrawSearchedWordItemClick(); });
    canDraw->setCheckable(true);
    help->addSeparator();
    // The delimited-text arrangement of a viewer comes with the CSV tools.
    const auto arrange = [this](uint8_t Delimiter) {
        return [this, Delimiter] {
            // A text without the delimiter would become a table of one column: the user is told instead.
            if (!TextHolds(FileViewer->MainEditor(), QChar(Delimiter))) {
                // Names the delimiter for the message: 44 is the comma, 9 the tab, and what
                // remains is called a space, which fits the third caller's 32. Another delimiter
                // would need its own name here.
                const QString name = Delimiter == 44  ? QStringLiteral("カンマ")
                                     : Delimiter == 9 ? QStringLiteral("タブ")
                                                      : QStringLiteral("スペース");
                MessageDlgCenterPos(QStringLiteral("表示している部分に区切り文字（") + name +
                                        QStringLiteral("）がありません。\r\nCSV整列できません。"),
                                    mtInformation, mbOKOnly, mbOK, this);
                return;
            }
            // An exception must not leave a handler that Qt calls, so it ends here as an error
            // message.
            try {
                AutoArrange_CSV_ActiveFile_Direct(2, Delimiter);
            } catch (const std::exception& e) {
                Message_Error(ErrorReportText(QStringLiteral("FileViewerF"), QStringLiteral("CSV_Arrange"), e), this);
            }
        };
    };
    // Both field commands open the same form; Operate, 0 or 1, tells them apart. The show type and
    // the owner are set first, before the form is shown.
    const auto showFields = [this](uint8_t Operate) {
        return [this, Operate] {
            CSV_FieldDatas().TempCSV_FieldShowType = csvfsViewer;
            CSV_FieldDatas().TempStandardForm_CSV_Field = this;
            ShowCSV_FieldForm(2, Operate, QStringLiteral("FileViewerF"), this);
        };
    };
    Item(this, help, "FV_CSV_Arrange_CommaItem", QStringLiteral("CSV整列-Comma(&C)"), arrange(44));
    Item(this, help, "FV_CSV_Arrange_TabItem", QStringLiteral("CSV整列-Tab(&T)"), arrange(9));
    Item(this, help, "FV_CSV_Arrange_SpaceItem", QStringLiteral("CSV整列-Space(&S)"), arrange(32));
    Item(this, help, "FV_CSV_ArrangeItem", QStringLiteral("CSVファイル整列(&A)"), showFields(0));
    QAction* fields = Item(this, help, "FV_CSV_FieldItem", QStringLiteral("CSV項目操作(&O)"), showFields(1));
    // These states live outside the viewer's state table, so they are read when the menu opens.
    // The field command needs an active pane in column form; the null check stands before
    // GetCSV_Form.
    connect(help, &QMenu::aboutToShow, this, [this, drop, fields, canDraw] {
        drop->setChecked(ShellDatas().DoDropToViewFile);
        TCustomEditor* p = FileViewer->ActiveEditor();
        fields->setEnabled(p && GetCSV_Form(p));
        canDraw->setChecked(FileViewer->MainEditor()->FCommon->C_CanDrawSearchedWord);
    });
    // Last, because the pop-up menu copies items from the whole bar, including the help menu just
    // made.
    MakePopupMenu();
}

// Fills one menu with two halves around a named separator. FileViewerRightMouseDown hands the menu
// and this separator to the function that shows the half it needs, so an item belongs to a half
// purely by its position.
void TFileViewerForm::MakePopupMenu() {
    FileViewPopupMenu = new QMenu(this);
    FileViewPopupMenu->setObjectName(QStringLiteral("FileViewPopupMenu"));
    connect(FileViewPopupMenu, &QMenu::aboutToShow, this, [this] {
        // Comes before SetMenuItem_Enabled, whose last step copies item states, so that what this
        // call changes in the window items still reaches their copies.
        if (TEditorMainForm* main = EditorMainForm()) main->ChangeWindowItem(FileViewer);
        SetMenuItem_Enabled();
    });
    QMenu* pop = FileViewPopupMenu;
    // Main must name an item that exists by now, as CopyOf does not check for null. Without a
    // Caption an empty string is passed and the copy takes the item's own text.
    const auto copy = [this, pop](const char* Name, const char* Main, const char* Caption = nullptr) {
        return CopyOf(pop, Name, FileViewMenuItem(QString::fromUtf8(Main)),
                      Caption ? QString::fromUtf8(Caption) : QString());
    };
    // The title has no handler: choosing it just closes the menu, which is the cancel its caption
    // promises.
    const auto title = [pop](const char* Name) {
        QAction* a = pop->addAction(QStringLiteral("ファイルを見る ： キャンセル(&R)"));
        a->setObjectName(QString::fromUtf8(Name));
    };
    // Help entries are separate actions, not copies, because each half opens its own help topic.
    const auto helpItem = [this, pop](const char* Name, const char* Caption, int32_t Context) {
        QAction* a = pop->addAction(QString::fromUtf8(Caption));
        a->setObjectName(QString::fromUtf8(Name));
        connect(a, &QAction::triggered, this, [Context] { DoShowHelp(Context); });
    };
    // First half: nothing selected.
    title("FV_Title_PopItem");
    copy("FV_ViewFile_PopItem", "FV_ViewFileItem");
    copy("FV_OpenFile_PopItem", "FV_OpenFileItem");
    copy("FV_OpenFilePartTop_PopItem", "FV_OpenFilePartTopItem");
    copy("FV_OpenFilePartPrior_PopItem", "FV_OpenFilePartPriorItem");
    copy("FV_OpenFilePartNext_PopItem", "FV_OpenFilePartNextItem");
    copy("FV_OpenFilePartEnd_PopItem", "FV_OpenFilePartEndItem");
    pop->addSeparator();
    copy("FV_Find_PopItem", "FV_FindItem");
    copy("FV_FindNext_PopItem", "FV_FindNextItem");
    copy("FV_ChangeFindDir_PopItem", "FV_ChangeFindDirItem");
    // Once checkable, the copy also receives the item's check mark in SetFindMenuItem_Enabled,
    // which skips copies that are not checkable.
    copy("FV_DoAccentSearchedWord_PopItem", "FV_DoAccentSearchedWordItem")->setCheckable(true);
    copy("FV_FreezeHotFoundPopItem", "FV_FreezeHotFoundItem");
    pop->addSeparator();
    copy("FV_JumpPos_PopItem", "FV_JumpPosItem", "指定位置へジャンプ(&G)");
    copy("FV_JumpFileTop_PopItem", "FV_JumpFileTopItem");
    copy("FV_JumpFileEnd_PopItem", "FV_JumpFileEndItem");
    pop->addSeparator();
    copy("FV_CombineWindow_PopItem", "FV_CombineWindowItem");
    copy("FV_NextDividedWindow_PopItem", "FV_NextDividedWindowItem");
    pop->addSeparator();
    copy("FV_FileProperty_PopItem", "FV_FilePropertyItem");
    helpItem("FV_Help_PopItem", "ヘルプ(&H)", 60102560);
    // The access key differs from the item's C, which the copy for changing the search direction
    // already uses in this half.
    copy("FV_Close_PopItem", "FV_CloseItem", "閉じる(&Z)");
    // Kept in a member because the right press needs it to tell the halves apart. Items added
    // after this line belong to the selection half.
    FV_Border_PopItem = pop->addSeparator();
    FV_Border_PopItem->setObjectName(QStringLiteral("FV_Border_PopItem"));
    // Second half: a selection.
    title("FV_Title2_PopItem");
    copy("FV_SelectText_PopItem", "FV_SelectTextItem", "テキスト選択(&T)");
    copy("FV_FreezeSelectionPopItem", "FV_FreezeSelectionItem");
    copy("FV_MoveCursorSelectTop_PopItem", "FV_MoveCursorSelectTopItem");
    copy("FV_MoveCursorSelectBottom_PopItem", "FV_MoveCursorSelectBottomItem");
    pop->addSeparator();
    copy("FV_Copy_PopItem", "FV_CopyItem");
    copy("FV_CopyMore_PopItem", "FV_CopyMoreItem");
    pop->addSeparator();
    // Find, jump and help stand in both halves. The second ones have a 2 in their names, so that a
    // lookup by name stays unambiguous.
    copy("FV_Find2_PopItem", "FV_FindItem");
    copy("FV_JumpPos2_PopItem", "FV_JumpPosItem", "指定位置へジャンプ(&G)");
    helpItem("FV_Help2_PopItem", "ヘルプ(&M)", 60102570);
}

// Gathers the conditions afresh from the main editor's document, the clipboard and the main
// window, and changes nothing. A main editor with a document is required, as neither is checked.
TFileViewerMenuState TFileViewerForm::MenuState() const {
    TFileViewerMenuState s;
    const TCommonData& c = *FileViewer->MainEditor()->FCommon;
    s.SelectType = c.C_SelectType;
    s.Clipboard = HasClipboard();
    const TEditorMainForm* main = EditorMainForm();
    // Without a main window the search object counts as missing, which switches off the hit items
    // and the search-word file item.
    s.SearchObject = main && main->FSearch;
    s.SearchObjectWordFile = c.C_SearchData.sdIsSearchWordFile && !c.C_SearchData.sdOriginalSearchWordFile.isEmpty();
    s.ProperSearched = c.C_ProperSearched;
    s.SearchData = c.C_SearchData;
    s.DoDrawSearchedWord = c.C_DoDrawSearchedWord;
    return s;
}

// Brings the menus up to date in a fixed order: first the state table, then the limits of a viewer
// opened from the search form, then the file parts, and last the copies.
void TFileViewerForm::SetMenuItem_Enabled() {
    const TFileViewerMenuState state = MenuState();
    for (const TChildItemState& st : FileViewerMenuEnabledStates(state)) {
        QAction* a = FileViewMenuItem(QStringLiteral("FV_") + QString::fromUtf8(st.Name));
        // Both conditions are needed: an unbuilt item stays off even when its state would allow
        // it.
        if (a) a->setEnabled(st.Enabled && !Unbuilt(a));
    }
    // Comes after the table so that it wins over it. The two submenus are found through their
    // menuAction, so disabling them closes the whole submenu.
    if (FromSearchForm())
        for (const char* name : {"FV_FindItem", "FV_FindNextItem", "FV_SearchDirectionItem", "FV_SearchWordItem",
                                 "FV_DoAccentSearchedWordItem", "FV_DoShowSearchMenuItem", "FV_SearchInfoListItem",
                                 "FV_RackSearchInfoApplyItem", "FV_RackSearchInfoSaveItem", "FV_ViewSearchWordFileItem",
                                 "FV_CopySearchWordItem", "FV_MoveTopSearchWordItem", "FV_MoveBottomSearchWordItem"})
            if (QAction* a = FileViewMenuItem(QString::fromUtf8(name))) a->setEnabled(false);
    SetFilePartItems_Enabled();
    // Must stay last: the copies take over whatever the steps before have decided.
    SetFindMenuItem_Enabled();
}

void TFileViewerForm::SetFilePartItems_Enabled() {
    // A block move is offered only where there is another block to show; a missing file leaves them
    // on, so that the move says why it cannot read it.
    const int64_t size = FileSize64From(ViewFileName);
    // An empty name or a negative size means that the offsets below cannot be judged.
    const bool known = size >= 0 && !ViewFileName.isEmpty();
    const auto enable = [this](const char* Name, bool On) {
        if (QAction* a = FileViewMenuItem(QString::fromUtf8(Name))) a->setEnabled(On);
    };
    // At offset 0 the first block is already showing, so there is nothing to go to.
    enable("FV_OpenFilePartTopItem", !known || ViewOffSet != 0);
    // The offset functions give a negative value when there is no such block; 0 is a valid result,
    // the start of the file, hence >= 0.
    enable("FV_OpenFilePartPriorItem", !known || PriorPartOffset(ViewOffSet, ViewReadSize, 1) >= 0);
    enable("FV_OpenFilePartNextItem", !known || NextPartOffset(ViewOffSet, ViewReadSize, size, 1, false) >= 0);
    enable("FV_OpenFilePartEndItem", !known || EndPartOffset(ViewOffSet, ViewReadSize, size) >= 0);
    enable("FV_OpenFileItem", OpenType != 0);
}

// Sets the accent mark and then lets the copies follow. The mark comes first, so that the pop-up
// copy of the accent item receives the new value.
void TFileViewerForm::SetFindMenuItem_Enabled() {
    if (QAction* accent = FileViewMenuItem(QStringLiteral("FV_DoAccentSearchedWordItem")))
        accent->setChecked(accent->isEnabled() && MenuState().DoDrawSearchedWord);
    // Every copy takes the state of its item.
    for (QAction* a : findChildren<QAction*>()) {
        // Actions without the property give an empty string and are passed over; that leaves just
        // those made by CopyOf.
        const QString main = a->property(kMainItem).toString();
        if (main.isEmpty()) continue;
        if (QAction* m = FileViewMenuItem(main)) {
            a->setEnabled(m->isEnabled());
            if (a->isCheckable()) a->setChecked(m->isChecked());
        }
    }
}

// The main items get their keys first, since the loop below reads them. MakeMenus must have run
// before, and after a later key change this has to run again, as the copies hold their own
// shortcut.
void TFileViewerForm::SetShortCut() {
    CopyShortCutsFrom(TempMenu(), FileViewMenu, nullptr);
    // A copy shows its item's key and answers it only while its own menu is open, so that a key never
    // names two commands in the window.
    for (QAction* a : findChildren<QAction*>()) {
        const QString main = a->property(kMainItem).toString();
        if (main.isEmpty()) continue;
        if (QAction* m = FileViewMenuItem(main)) {
            a->setShortcut(m->shortcut());
            // With Qt's default window context the same key would be found on the item and on its
            // copy, and Qt would treat it as ambiguous and trigger neither.
            a->setShortcutContext(Qt::WidgetShortcut);
        }
    }
}

// The edges of the editor act as shortcuts to menu commands, each returning before the menu is
// shown; a press elsewhere opens the pop-up menu.
void TFileViewerForm::FileViewerRightMouseDown(TRightMouseDownType RightDown, TShiftState Shift, int32_t X,
                                               int32_t Y) {
    // True only if the right button is the whole set: with Ctrl or Shift held, a press on an edge
    // does nothing. The pop-up menu does not ask for this.
    const bool alone = Shift == TShiftState{ssRight};
    const auto run = [this](const char* Name) {
        // Goes through the menu item, so a press on an edge follows the same rule as the menu: a
        // disabled or unknown item is ignored.
        if (QAction* a = FileViewMenuItem(QString::fromUtf8(Name)); a && a->isEnabled()) a->trigger();
    };
    switch (RightDown) {
    case rmdCorner:
        if (alone) run("FV_FindItem");
        return;
    case rmdHScale:
    case rmdHScale_Ruler:
        if (alone) run("FV_ViewFileItem");
        return;
    case rmdHScale_CSV_Header:
        if (alone) run("FV_CSV_FieldItem");
        return;
    case rmdVScale:
        if (alone) run("FV_JumpPosItem");
        return;
    default:
        break;
    }
    SetMenuItem_Enabled();
    // X and Y are relative to the viewer control, while a menu is placed in screen coordinates.
    const QPoint at = FileViewer->mapToGlobal(QPoint(X, Y));
    // The main editor's selection chooses the half: with stNone the part before the border is
    // shown, with another selection type the part after it.
    if (FileViewer->MainEditor()->FCommon->C_SelectType == stNone)
        PopupMenu_M1(FileViewPopupMenu, FV_Border_PopItem, at);
    else
        PopupMenu_M2(FileViewPopupMenu, FV_Border_PopItem, at);
}

