/*
 * Builds a document window's pop-up menu, sets which of its menu items are enabled and checked,
 * and runs the strip of buttons and labels above the text. Free functions turn a TChildMenuState
 * snapshot or a right click into plain results without touching a widget; the form's methods
 * gather the input and apply the outcome. MakeChildPopupMenu expects ChildEditorMenu to exist,
 * because it connects those menus and fills the name map that ChildMenuItem reads. From then on
 * each opening of a menu computes the states anew.
 */
#include "ChildEditorF_Menus.h"

#include "ChildEditorF.h"
#include "fileio/File_PartOpenF.h"
#include "ChildEditorF_Commands.h"

#include "editor/editing/EditorsControl.h"
#include "editor/view/Editors_CSV.h"
#include "editor/view/Editors_Options.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_Clipbrds.h"
#include "foundation/M_Files.h"
#include "editor/editing/Editors_ControlDocs.h"
#include "foundation/M_MenuCtrls.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "settings/Mireza_Commands.h"
#include "shell/Mireza_Datas.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DiskSearchListF.h"
#include "shell/EditorMainF_Panels.h"
#include "workfolders/WorkFilerF.h"
#include "shell/Mireza_Menus.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

// Entry i names the separator that closes group i and so also opens group i + 1: group 2 lies
// between M2_EndPopItem and M3_EndPopItem. Seven groups need six separators. The order must match
// both kPopGroups and the values of TChildPopupGroup, as ShowPopupGroup indexes this array with
// them.
const char* const ChildPopupGroupEnds[6] = {"M1_EndPopItem", "M2_EndPopItem", "M3_EndPopItem",
                                            "M4_EndPopItem", "M5_EndPopItem", "Border_SelectItem"};

// Without word wrap every kind of selection passes; with it, box and horizontal-scale selections
// do not. No selection at all gives true as well, so callers combine the result with a test for a
// selection.
bool CanCutSelection(const TChildMenuState& s) {
    return !s.WordWrap || (s.SelectType != stBox && s.SelectType != stHScale);
}

// All the conditions must hold together. sdIsSearchWordFile decides whether the file name or the
// word itself must be present, and the word actually used must not be empty either: a search by
// word file with a file name but an empty used word gives false.
bool CanFindNext(const TChildMenuState& s) {
    const TSearchDatas& d = s.SearchData;
    const bool word =
        d.sdIsSearchWordFile ? !d.sdOriginalSearchWordFile.isEmpty() : !d.sdOriginalSearchWord.isEmpty();
    return s.SearchObject && word && !d.sdSearchWordTooLarge && !d.sdUseOriginalSearchWord.isEmpty();
}

// Everything the next find needs, and on top of it a replace word within its limit, the replace
// kind and a document that may be written.
bool CanReplaceNext(const TChildMenuState& s) {
    // The replace kind is search type 2.
    return CanFindNext(s) && !s.SearchData.sdReplaceWordTooLarge && s.SearchData.sdSearchType == 2 &&
           !s.ReadOnly;
}

// Depends on the snapshot alone, so the rules can be checked without a window. The names lack the
// prefix CHI_, which SetMenuItem_Enabled_Child adds. For a read-only document with a stream
// selection, W is false and S true: CopyItem is on, CutItem off.
std::vector<TChildItemState> ChildMenuEnabledStates(const TChildMenuState& s) {
    const bool W = !s.ReadOnly, S = s.SelectType != stNone, C = s.CommonWorkFile, I = s.WorkFile,
               B = s.Clipboard, R = !s.WordWrap, X = CanCutSelection(s), M = s.ChildCount > 1,
               F = CanFindNext(s), P = CanReplaceNext(s), D = s.DiskSearchListShowing;
    std::vector<TChildItemState> v{
        {"InsertFileSerialItem", W},
        {"InsertFileSerial_SingleItem", W},
    };
    // While a search word is edited, these entries and the two box ones below are left out, so no
    // rule sets them. DecreaseChildMenuItems turns the same four items off.
    if (!s.SearchWordEditing) {
        v.push_back({"InsertFileSerial_PluralItem", W});
        v.push_back({"InsertFileSerial_DividedItem", W});
    }
    v.push_back({"InsertFileBoxItem", W && R});
    v.push_back({"InsertFileBox_SingleItem", W && R});
    if (!s.SearchWordEditing) {
        v.push_back({"InsertFileBox_PluralItem", W && R});
        v.push_back({"InsertFileBox_DividedItem", W && R});
    }
    // Rows that are plain true are not idle: being listed, the item is still tested for a
    // connected handler and its state is passed on to its pop-up twin. FileSaveItem shows a mixed
    // rule: a document with text but no name can be saved with a change count of 0, an empty one
    // cannot at any count.
    const std::vector<TChildItemState> rest{
        {"FileSaveItem", !s.EmptyFile && (s.FileChangeCount > 0 || !s.FileNamed)},
        {"SaveFilesItem", true},
        {"SaveAsFileSelItem", S},
        {"SaveAsFileSelMoreItem", S},
        {"CloseAllWindowItem", M},
        {"CopyCommonWorkFileSelItem", S},
        {"CopyCommonWorkFileSelMoreItem", S && C},
        {"CutCommonWorkFileSelItem", W && S && X},
        {"CutCommonWorkFileSelMoreItem", W && S && C && X},
        {"PasteSerialFromCommonWorkFileItem", W && C},
        {"PasteBoxFromCommonWorkFileItem", W && C && R},
        {"CopyWorkFileSelItem", S},
        {"CopyWorkFileSelMoreItem", S && I},
        {"CutWorkFileSelItem", W && S && X},
        {"CutWorkFileSelMoreItem", W && S && I && X},
        {"PasteSerialFromWorkFileItem", W && I},
        {"PasteBoxFromWorkFileItem", W && I && R},
        {"CopyMemoFileSelItem", S},
        {"PasteSerialFromMemoFileItem", W},
        {"PasteBoxFromMemoFileItem", W && R},
        {"UndoItem", W && s.CanUndo},
        {"RedoItem", W && s.CanRedo},
        {"CutItem", W && S && X},
        {"CopyItem", S},
        {"SerialPasteItem", W && B},
        {"BoxPasteItem", W && B && R},
        {"DeleteItem", true},
        {"DeleteCanNotUndoItem", true},
        {"CutMoreItem", W && S && B && X},
        {"CopyMoreItem", S && B},
        {"EditOtherItem", W},
        {"DoubleLineItem", W && !S},
        {"DeleteLineItem", W && !S},
        {"InsertTabToLineTopItem", W && S},
        {"InsertSpaceToLineTopItem", W && S},
        {"DeleteTabFromLineTopItem", W && S},
        {"DeleteSpaceFromLineTopItem", W && S},
        {"SelectAllItem", s.SelectType != stAll},
        {"FreezeSelectionItem", S},
        {"ChangeCharItem", W},
        {"EraseClipboardTextItem", B},
        {"ResetUndoItem", s.UndoCount > 0 || s.RedoCount > 0},
        {"ReadOnlyItem", true},
        {"ReplaceItem", W},
        {"FindNextMenuItem", true},
        {"ChangeFindDirItem", true},
        {"FindNextItem", F},
        {"Replace_StayItem", P},
        {"Replace_FindNextItem", P},
        {"ReplaceAllItem", P},
        {"SearchInfoListItem", true},
        {"RackSearchInfoApplyItem", true},
        {"RackSearchInfoSaveItem", true},
        {"ViewSearchWordFileItem", s.SearchObject && s.SearchObjectWordFile},
        {"ViewReplaceWordFileItem", s.SearchObject && s.SearchObjectReplaceFile},
        {"DoAccentSearchedWordItem", s.SearchWord1},
        {"HideDiskSearchListItem", D},
        {"MoveCursorSelectTopItem", S},
        {"MoveCursorSelectBottomItem", S},
        {"DeleteBookMarkItem", W},
        {"DeleteSelectBookMarkItem", W && S && s.BookMarkCount > 0},
        {"CompareFilesItem", M},
        {"ExecuteCompareFileWithItem", M},
        {"NextWindowItem", M},
        {"PriorWindowItem", M},
        {"AllWindowMaxSizeItem", M},
        {"MoveTW_DSL_Item", D},
    };
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

// Rules for selection items that change the text, stricter than those of the menu commands behind
// them: DeleteItem is on in the menu at any time, while Sel_DeletePopItem needs a selection in a
// writable document. They must therefore be applied after the twins have copied their menu item's
// state.
std::vector<TChildItemState> ChildPopupEnabledStates(const TChildMenuState& s) {
    const bool WS = !s.ReadOnly && s.SelectType != stNone;
    return {{"Sel_DeletePopItem", WS},
            {"Sel_ChangeCharPopItem", WS},
            {"Sel_LineTopPopItem", WS},
            {"Sel_InsertTabToLineTopPopItem", WS},
            {"Sel_InsertSpaceToLineTopPopItem", WS},
            {"Sel_DeleteTabFromLineTopPopItem", WS},
            {"Sel_DeleteSpaceFromLineTopPopItem", WS},
            {"Sel_DeleteSelectBookMarkPopItem", WS && s.BookMarkCount > 0},
            {"Sel_ReplacePopItem", WS}};
}

// Only decides; ChildEditorRightMouseDown carries the result out. The group counts for rcaPopup
// alone, and the pgEdit in the other results just fills the field.
TRightClick ChildRightClick(TRightMouseDownType RightDown, TShiftState Shift, bool Selection, bool PartFile,
                            bool Freezing, bool HotFreezing) {
    const auto popup = [](TChildPopupGroup g) { return TRightClick{rcaPopup, g}; };
    switch (RightDown) {
    case rmdCorner:
        if (!Selection) return popup(pgSearch);
        // The shift states are compared as whole sets. Ctrl, Shift and the right button together
        // equal neither set, so such a click does not start one of these two commands.
        if (Shift == TShiftState{ssRight}) return {rcaSearchSetUp, pgEdit};
        if (Shift == TShiftState{ssCtrl, ssRight}) return {rcaSelectText, pgEdit};
        return {};
    case rmdHScale:
    case rmdHScale_Ruler:
        // A window on a part of a file gets the partial-open dialog whether or not text is
        // selected, so this test precedes the one for a selection.
        if (PartFile) return {rcaFilePartOpen, pgEdit};
        return Selection ? TRightClick{rcaWorkFiler, pgEdit} : popup(pgFile);
    case rmdHScale_CSV_Header:
        return Selection ? TRightClick{} : popup(pgCSVHeader);
    case rmdVScale:
        return Selection ? TRightClick{rcaJumpPos, pgEdit} : popup(pgJump);
    case rmdEdit:
        // Freezing covers a frozen selection and frozen hits, HotFreezing the hits alone. With a
        // selection that is not frozen, the pop-up keeps the group it showed last.
        if (Selection) return Freezing ? popup(pgSelect) : TRightClick{rcaKeepPopup, pgEdit};
        return HotFreezing ? popup(pgSelect) : popup(pgEdit);
    case rmdSelect:
        return popup(pgSelect);
    default:
        // Elsewhere (the caret beyond the text) the pop-up opens as it was.
        return {rcaKeepPopup, pgEdit};
    }
}

// The first two sizes round down and the file size rounds up, so a file that is not empty never
// shows a total of 0. Sizes of 10485760, 20971520 and 31457281 bytes give "10 - 20 / 31 MB", as
// the last is one byte above 30 MiB.
QString PartFilePosText(int64_t ReadSize, int64_t OffSet, int64_t FileSize) {
    constexpr int64_t MiB = 1048576;
    const auto grouped = [](int64_t v) {
        QString s;
        AddCommaToNumber(QString::number(v), s);
        return s;
    };
    return grouped(ReadSize / MiB) + QStringLiteral(" - ") + grouped(OffSet / MiB) + QStringLiteral(" / ") +
           grouped((FileSize + MiB - 1) / MiB) + QStringLiteral(" MB");
}

namespace {

// The pop-up items of each group: a command number, 0 for a pop-up-only item, or -1 for a sub-menu
// whose items kPopSubMenus lists under its name.
struct TPopRow {
    // The command's number. FindCommandByTag looks the command up by it, and
    // SetMenuItem_Enabled_Child uses it to match a pop-up item with its menu item.
    int32_t Tag;
    const char* Name;    // the item's name; nil: "CHI_" + the command's name stem + "PopItem"
    const char* Caption; // nil: the command's caption
};

// Seven groups in the order of ChildPopupGroupEnds, each with its rows in display order. A command
// may stand in several groups, but then needs a name of its own: 254 is listed for editing and for
// the selection, and the second row is named Sel_CutPopItem because both would otherwise derive
// the same name. Rows with 0 or -1 must give name and caption, as no command can supply them.
const std::vector<TPopRow> kPopGroups[7] = {
    // editing
    {{252, nullptr, nullptr},
     {253, nullptr, nullptr},
     {254, nullptr, nullptr},
     {255, nullptr, "コピー(&C)"},
     {256, nullptr, "貼り付け(&X)"},
     {257, nullptr, "箱型貼り付け(&P)"},
     {258, nullptr, nullptr},
     {120, nullptr, nullptr},
     {269, nullptr, "テキスト選択(&F)"},
     {270, nullptr, "選択凍結(&E)"},
     {271, nullptr, "文字変換(&B)"},
     {272, nullptr, nullptr},
     {-1, "EditOtherPopItem", "その他"},
     {-1, "WorkFilePopItem", "ワークファイル(&W)"},
     {273, nullptr, "改行コード(&L)"},
     {274, nullptr, "改行コード変換方法(&J)"},
     {275, nullptr, "[CR - LF] 変換方法(&N)"},
     {276, nullptr, "制御コード(&I)"},
     {277, nullptr, "制御コード編集方法(&K)"},
     {0, "CSV_ArrangePopItem", "CSV整列(&S)"},
     {0, "CSV_Arrange_DialogPopItem", "[CSVファイル整列]ダイアログボックス(&Q)"},
     {0, "CSV_ArrangeInfo_DeletePopItem", "CSV整列情報削除(&G)"},
     {0, "Help_M1_PopItem", "M1：ヘルプ(&M)"}},
    // jumps
    {{278, nullptr, "指定位置へジャンプ(&J)"},
     {279, nullptr, nullptr},
     {280, nullptr, nullptr},
     {281, nullptr, nullptr},
     {127, nullptr, nullptr},
     {128, nullptr, nullptr},
     {282, nullptr, "しおり(&G)"},
     {283, nullptr, "しおりを削除(&K)"},
     {121, nullptr, nullptr},
     {122, nullptr, "(&4)"},
     {123, nullptr, nullptr},
     {124, nullptr, nullptr},
     {129, nullptr, "タグジャンプ(&N)"},
     {0, "Help_M2_PopItem", "M2：ヘルプ(&M)"}},
    // search
    {{297, nullptr, "検索(&Y)"},
     {298, nullptr, "置換(&B)"},
     {299, nullptr, nullptr},
     {303, nullptr, nullptr},
     {305, nullptr, nullptr},
     {304, nullptr, "検索文字列を強調する(&J)"},
     {314, nullptr, "内部ファイル検索・置換(&H)"},
     {131, nullptr, "ファイル検索リストを隠す(&I)"},
     {0, "Help_M3_PopItem", "M3：ヘルプ(&M)"}},
    // file
    {{101, nullptr, nullptr},
     {102, nullptr, nullptr},
     {103, "FilePartOpenPopItem", "部分的にファイルを開く(&I)"},
     {228, nullptr, "上書き保存(&Y)"},
     {229, nullptr, nullptr},
     {230, nullptr, "名前をつけて保存(&H)"},
     {233, nullptr, "選択部分を保存(&B)"},
     {234, nullptr, "選択部分を追加保存(&U)"},
     {119, nullptr, "ベルダファイラー(&W)"},
     {235, nullptr, "ファイルを閉じる(&T)"},
     {0, "ActiveFileInfoPopItem", "外部ファイル情報(&K)"},
     {0, "Msg_Finish_OverWriteItem", "上書き：終了メッセージを表示(&L)"},
     {0, "Msg_Finish_SaveClonePopItem", "クローン保存：終了メッセージを表示(&P)"},
     {0, "Help_M4_PopItem", "M4：ヘルプ(&M)"}},
    // window
    {{152, nullptr, "ウィンドウ一覧表"},
     {153, nullptr, nullptr},
     {154, nullptr, nullptr},
     {156, nullptr, nullptr},
     {157, nullptr, nullptr},
     {158, nullptr, nullptr},
     {164, nullptr, nullptr},
     {106, nullptr, "同じフォルダで開く(&J)"},
     {107, nullptr, "同じフォルダと拡張子で開く(&N)"},
     {108, nullptr, "同じファイルを開く(&G)"},
     {0, "CopyFileNamePopItem", "ファイル名コピー(&O)"},
     {0, "Help_M5_PopItem", "M5：ヘルプ(&M)"}},
    // CSV header
    {{0, "CSV_FieldOperatePopItem", "CSV項目操作(&R)"},
     {0, "CSV_Arrange_Dialog2PopItem", "CSVファイル整列(&S)"},
     {0, "Help_CSV_Header_PopItem", "CSVヘッダー：ヘルプ(&M)"}},
    // selection
    {{254, "Sel_CutPopItem", nullptr},
     {255, "Sel_CopyPopItem", "コピー(&C)"},
     {260, "Sel_CutMorePopItem", nullptr},
     {261, "Sel_CopyMorePopItem", nullptr},
     {258, "Sel_DeletePopItem", "削除(&D)"},
     {233, "Sel_SaveAsFileSelPopItem", "選択部分を保存(&B)"},
     {-1, "Sel_WorkFilePopItem", "ワークファイル(&W)"},
     {249, "Sel_CopyMemoFileSelPopItem", "(&H)"},
     {271, "Sel_ChangeCharPopItem", "文字変換(&O)"},
     {-1, "Sel_LineTopPopItem", "タブ・空白の挿入、削除(&L)"},
     {284, "Sel_DeleteSelectBookMarkPopItem", "(&P)"},
     {297, "Sel_FindPopItem", "検索(&N)"},
     {298, "Sel_ReplacePopItem", "置換(&R)"},
     {125, "Sel_MoveCursorSelectTopPopItem", nullptr},
     {126, "Sel_MoveCursorSelectBottomPopItem", nullptr},
     {270, "Sel_FreezeSelectionPopItem", "選択凍結(&F)"},
     {0, "Help_SelectPopItem", "範囲選択：ヘルプ(&M)"}},
};

// The items of the pop-up's sub-menus (rows of Tag -1 above), by the sub-menu's name.
const struct {
    // Must equal the Name of the Tag -1 row letter for letter. It carries no CHI_ prefix, which is
    // added when the menu is made.
    const char* Name;
    std::vector<TPopRow> Rows;
} kPopSubMenus[] = {
    // the tab and space items of the selection
    {"Sel_LineTopPopItem",
     {{264, "Sel_InsertTabToLineTopPopItem", "行頭にタブを挿入(&Y)"},
      {265, "Sel_InsertSpaceToLineTopPopItem", "(&H)"},
      {266, "Sel_DeleteTabFromLineTopPopItem", "(&J)"},
      {267, "Sel_DeleteSpaceFromLineTopPopItem", "(&U)"}}},
    // the line commands of the editing group
    {"EditOtherPopItem", {{262, nullptr, "カレント行二重化(&O)"}, {263, nullptr, "カレント行削除(&K)"}}},
    // pasting from the holding files
    {"WorkFilePopItem",
     {{240, nullptr, "(&Y)"},
      {241, nullptr, "(&H)"},
      {246, nullptr, nullptr},
      {247, nullptr, nullptr},
      {250, nullptr, "(&N)"},
      {251, nullptr, "(&I)"}}},
    // copying and cutting the selection into the common and the individual work file
    {"Sel_WorkFilePopItem",
     {{236, "Sel_CopyCommonWorkFileSelPopItem", "(&T)"},
      {237, "Sel_CopyCommonWorkFileSelMorePopItem", "(&G)"},
      {238, "Sel_CutCommonWorkFileSelPopItem", "(&Y)"},
      {239, "Sel_CutCommonWorkFileSelMorePopItem", "(&H)"},
      {242, "Sel_CopyWorkFileSelPopItem", nullptr},
      {243, "Sel_CopyWorkFileSelMorePopItem", nullptr},
      {244, "Sel_CutWorkFileSelPopItem", nullptr},
      {245, "Sel_CutWorkFileSelMorePopItem", nullptr}}},
};

// An unknown name gives an empty list, so the sub-menu is still created but without items. The
// list is static because a reference to it is returned.
const std::vector<TPopRow>& PopSubMenuRows(const char* Name) {
    for (const auto& sub : kPopSubMenus)
        if (qstrcmp(sub.Name, Name) == 0) return sub.Rows;
    static const std::vector<TPopRow> none;
    return none;
}

// The caption of a pop-up twin: Caption alone when it names the accelerator only ("(&T)"), the
// command's text before it.
QString TwinCaption(const TMenuItem& Item, const char* Caption) {
    // Three cases: no caption takes the command's own; "(&T)" is appended to the command's Hint,
    // so a Hint of 検索 becomes 検索(&T); any other text is used as it stands.
    if (!Caption) return Item.Caption;
    const QString c = QString::fromUtf8(Caption);
    if (c.startsWith(QStringLiteral("(&"))) return Item.Hint + c;
    return c;
}

// Adds one row to Menu and names it. A positive number that FindCommandByTag does not know takes
// the same path as 0: a fixed, disabled item built from the row's own name and caption.
QAction* AddPopRow(QMenu* Menu, const TPopRow& Row, const TCommandHandlers& Handlers) {
    const QString prefix = QStringLiteral("CHI_");
    const TMenuItem* item = Row.Tag > 0 ? FindCommandByTag(TempMenu(), Row.Tag) : nullptr;
    QAction* a = nullptr;
    if (item) {
        a = MakeCommandAction(Menu, *item, Handlers);
        a->setText(TwinCaption(*item, Row.Caption));
        QString stem = item->Name;
        // Cuts "Item" off before "PopItem" is added, so a command named UndoItem yields
        // CHI_UndoPopItem and not CHI_UndoItemPopItem.
        if (stem.endsWith(QLatin1String("Item"))) stem.chop(4);
        a->setObjectName(prefix +
                         (Row.Name ? QString::fromUtf8(Row.Name) : stem + QStringLiteral("PopItem")));
    } else {
        // A pop-up-only item whose command comes with later work.
        a = new QAction(QString::fromUtf8(Row.Caption), Menu);
        a->setObjectName(prefix + QString::fromUtf8(Row.Name));
        // Stays grey until a handler is connected; MakeDocumentOnlyItems enables those that it
        // wires.
        a->setEnabled(false);
    }
    Menu->addAction(a);
    return a;
}

// The separator that closes a group.
void AddGroupEnd(QMenu* Menu, const char* Name) {
    // The separator gets a name without the CHI_ prefix, because ShowPopupGroup compares it
    // directly with the strings in ChildPopupGroupEnds.
    QAction* sep = Menu->addSeparator();
    sep->setObjectName(QString::fromUtf8(Name));
}

} // namespace

// All seven groups go into one menu, and ShowPopupGroup later hides what a click does not ask for.
// The order inside counts: items first, then the name map, and after it the steps that look items
// up by name.
void TChildEditorForm::MakeChildPopupMenu() {
    ChildPopupMenu = new QMenu(this);
    ChildPopupMenu->setObjectName(QStringLiteral("ChildPopupMenu"));
    const TCommandHandlers handlers = ChildMenuHandlers(this);
    for (int g = 0; g < 7; ++g) {
        for (const TPopRow& row : kPopGroups[g]) {
            if (row.Tag == -1) {
                auto* sub = new QMenu(QString::fromUtf8(row.Caption), ChildPopupMenu);
                // The QMenu gets the row's name with "Menu" at the end and its action the plain
                // name. Both are recorded further down and lead to the same action.
                sub->setObjectName(QStringLiteral("CHI_") + QString::fromUtf8(row.Name) +
                                   QStringLiteral("Menu"));
                for (const TPopRow& r : PopSubMenuRows(row.Name))
                    AddPopRow(sub, r, handlers);
                QAction* a = ChildPopupMenu->addMenu(sub);
                a->setObjectName(QStringLiteral("CHI_") + QString::fromUtf8(row.Name));
                continue;
            }
            AddPopRow(ChildPopupMenu, row, handlers);
        }
        // No separator follows the last group; index 6 would lie past the end of the six names.
        if (g < 6) AddGroupEnd(ChildPopupMenu, ChildPopupGroupEnds[g]);
    }
    if (ChildEditor) {
        ChildEditor->OnRightMouseDown = [this](TEditors*, TRightMouseDownType RightDown, uint8_t Shift,
                                               int32_t X, int32_t Y) {
            ChildEditorRightMouseDown(RightDown, TShiftState::FromRaw(Shift), X, Y);
        };
    }
    // Every menu shows the document's current state when it opens.
    connect(ChildPopupMenu, &QMenu::aboutToShow, this, [this] { SetMenuItem_Enabled_Child(); });
    if (ChildEditorMenu) {
        // Direct entries of the menu bar only; an entry without a sub-menu has nothing to refresh
        // on opening.
        for (QAction* top : ChildEditorMenu->actions()) {
            QMenu* m = top->menu();
            if (!m) continue;
            const QString name = m->objectName();
            connect(m, &QMenu::aboutToShow, this, [this, name] {
                // Enabled states come before the marks, because the mark of the highlight item
                // depends on whether that item is enabled. The menu's own refresh follows last and
                // so works on current states.
                SetMenuItem_Enabled_Child();
                SetMenuItem_Checked_Child();
                if (name == QLatin1String("CHI_EditItem"))
                    CHI_EditItemClick();
                else if (name == QLatin1String("CHI_WindowItem"))
                    CHI_WindowItemClick();
                else if (name == QLatin1String("CHI_AppItem"))
                    CHI_AppItemClick();
                else if (name == QLatin1String("CHI_HelpItem"))
                    CHI_HelpItemClick();
                else if (name == QLatin1String("CHI_FileItem"))
                    CHI_FileItemClick();
                else if (name == QLatin1String("CHI_DivideItem")) {
                    if (TEditorMainForm* main = EditorMainForm()) main->ChangeWindowItem(ChildEditor);
                }
            });
        }
        // findChild searches all levels, so the CSV menu is found even when it is nested inside
        // another menu. Its extra refresh is therefore connected here and not by the name chain
        // above.
        if (auto* csv = ChildEditorMenu->findChild<QMenu*>(QStringLiteral("CHI_CSVItem")))
            connect(csv, &QMenu::aboutToShow, this, [this] { CHI_CSVItemClick(); });
        // The first item of a name is the one the name finds.
        for (QObject* root :
             {static_cast<QObject*>(ChildEditorMenu), static_cast<QObject*>(ChildPopupMenu)}) {
            // The menu bar is walked before the pop-up, so a name present in both leads to the
            // menu bar's item. As soon as the map has entries ChildMenuItem reads nothing else,
            // and code that creates items later must insert them itself.
            for (QAction* a : root->findChildren<QAction*>())
                if (!a->objectName().isEmpty() && !FMenuItemsByName.contains(a->objectName()))
                    FMenuItemsByName.insert(a->objectName(), a);
            // A menu is recorded under its own name but stored as its menuAction, so callers can
            // enable or hide a sub-menu like any other item.
            for (QMenu* m : root->findChildren<QMenu*>())
                if (!m->objectName().isEmpty() && !FMenuItemsByName.contains(m->objectName()))
                    FMenuItemsByName.insert(m->objectName(), m->menuAction());
        }
        // Made checkable once here, so that the later setChecked calls have a visible mark to set.
        for (const char* name : {"CHI_SelectItem", "CHI_ReadOnlyItem", "CHI_DoShowSearchMenuItem",
                                 "CHI_DoAccentSearchedWordItem", "CHI_IncludeMinWinsItem",
                                 "CHI_DoDropToViewFileItem", "CHI_DoUseTempMaxWindowItem"})
            if (QAction* a = ChildMenuItem(QString::fromUtf8(name))) a->setCheckable(true);
        // The pop-up's highlight switch turns the menu's over before the command reads it.
        QAction* accent = ChildMenuItem(QStringLiteral("CHI_DoAccentSearchedWordItem"));
        QAction* accentTwin = ChildMenuItem(QStringLiteral("CHI_DoAccentSearchedWordPopItem"));
        if (accent && accentTwin) {
            accentTwin->setCheckable(true);
            // Qt emits toggled before triggered when an item is clicked, which is what puts the
            // menu's item into the new state in time. The link runs one way: a change of the
            // menu's item does not move the twin.
            connect(accentTwin, &QAction::toggled, accent, [accent](bool checked) { accent->setChecked(checked); });
            // Connected after the state refresh of the same signal, and Qt calls receivers in the
            // order they were connected, so isEnabled is current when it is read here. A disabled
            // twin shows no mark whatever the document's setting.
            connect(ChildPopupMenu, &QMenu::aboutToShow, accentTwin, [this, accentTwin] {
                accentTwin->setChecked(accentTwin->isEnabled() && Common() && Common()->C_DoDrawSearchedWord);
            });
        }
        // The instance items wait for a second instance.
        SetAppMenuItem_Enabled_Child(GetAppCount() > 1);
    }
}

// Gives null for a name it does not know, so callers test the result. Once the map is filled a
// miss is final; the search through the menus serves calls made before that.
QAction* TChildEditorForm::ChildMenuItem(const QString& Name) const {
    if (!FMenuItemsByName.isEmpty()) return FMenuItemsByName.value(Name, nullptr);
    for (QObject* root : {static_cast<QObject*>(ChildEditorMenu), static_cast<QObject*>(ChildPopupMenu)}) {
        if (!root) continue;
        for (QAction* a : root->findChildren<QAction*>())
            if (a->objectName() == Name) return a;
        // A sub-menu is found by its own name or by that of its action; the action is what is
        // returned in both cases.
        for (QMenu* m : root->findChildren<QMenu*>())
            if (m->objectName() == Name || m->menuAction()->objectName() == Name) return m->menuAction();
    }
    return nullptr;
}

// Collects everything the enabling rules need at one moment. Without common data it returns the
// default state. Each call asks for the sizes of the work files and looks at the clipboard, so it
// suits the opening of a menu and not a tight loop.
TChildMenuState TChildEditorForm::ChildMenuState() const {
    TChildMenuState s;
    const TCommonData* c = Common();
    if (!c) return s;
    s.ReadOnly = c->C_IsReadOnly;
    s.SelectType = c->C_SelectType;
    // A size of 0 or below counts as nothing to paste, so an empty work file and one whose size
    // cannot be read look the same to the rules.
    s.CommonWorkFile = FileSize64From(MirezaDatas().CommonWorkFileName) > 0;
    s.WorkFile = !c->C_WorkFileName.isEmpty() && FileSize64From(c->C_WorkFileName) > 0;
    s.Clipboard = HasClipboard();
    s.WordWrap = c->C_WordWrap;
    s.ChildCount = MirezaDatas().UseMDIChildCount;
    s.EmptyFile = ::EmptyFile(c);
    s.FileChangeCount = c->C_FileChangeCount;
    s.FileNamed = c->C_FileNamed;
    s.UndoCount = c->C_UndoCount;
    s.RedoCount = c->C_RedoCount;
    s.CanUndo = ChildEditor->CanUndo;
    s.CanRedo = ChildEditor->CanRedo;
    s.SearchObject = c->C_SearchObject != nullptr;
    s.SearchObjectWordFile = c->C_SearchObject && c->C_SearchObject->IsSearchWordFile;
    // The word-file flag of the replacement is taken into account for a replace search only; for a
    // plain search the item that views this file stays off.
    s.SearchObjectReplaceFile = c->C_SearchObject && c->C_SearchObject->SearchType == TSearchType::stReplace &&
                                c->C_SearchObject->IsReplaceWordFile;
    s.SearchData = c->C_SearchData;
    s.SearchWord1 = !c->C_SearchWord1.isEmpty();
    s.BookMarkCount = c->C_BookMarkCount;
    const TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm;
    s.DiskSearchListShowing = list && list->Showing;
    if (const TEditorMainForm* main = EditorMainForm()) s.SearchWordEditing = main->SearchWordEditing;
    return s;
}

// Several passes over the same items, where a later one overrides an earlier one: menu rules,
// pop-up twins, the pop-up's own rules, single cases, and last the reductions for search-word
// editing. A new rule has to be placed with that order in mind.
void TChildEditorForm::SetMenuItem_Enabled_Child() {
    if (!ChildEditor || !ChildEditorMenu || !ChildPopupMenu) return;
    const TChildMenuState state = ChildMenuState();
    if (TEditorMainForm* main = EditorMainForm()) main->HasText = state.Clipboard;
    const QString prefix = QStringLiteral("CHI_");
    // Items with a command need a handler; sub-menus follow the rule alone.
    const auto apply = [](QAction* a, bool enabled) {
        // A rule that allows an item is not enough: without a connected handler it stays grey. A
        // sub-menu's action has no handler of its own, so it is exempt from that test.
        a->setEnabled(enabled && (a->menu() || ActionConnected(a)));
    };
    std::vector<std::pair<int32_t, bool>> byTag;
    for (const TChildItemState& st : ChildMenuEnabledStates(state)) {
        QAction* a = ChildMenuItem(prefix + QString::fromUtf8(st.Name));
        if (!a) continue;
        apply(a, st.Enabled);
        // Stores the outcome of the rule and not the item's final state, because the twin is
        // tested for its own handler in the next pass.
        if (const int32_t tag = ActionTag(a); tag > 0 && !a->menu()) byTag.emplace_back(tag, st.Enabled);
    }
    // Pop-up twins follow their menu item.
    for (QAction* a : ChildPopupMenu->findChildren<QAction*>()) {
        const int32_t tag = ActionTag(a);
        if (tag <= 0 || a->menu()) continue;
        // The loop does not stop at the first match, so if two menu items carry the same number,
        // the later rule decides for the twin.
        for (const auto& [t, enabled] : byTag)
            if (t == tag) apply(a, enabled);
    }
    // Set by name after the twins, so the state follows the selection even if no menu item with
    // the same number was found.
    if (QAction* copy = ChildMenuItem(QStringLiteral("CHI_CopyPopItem")))
        apply(copy, state.SelectType != stNone);
    for (const TChildItemState& st : ChildPopupEnabledStates(state))
        if (QAction* a = ChildMenuItem(prefix + QString::fromUtf8(st.Name))) apply(a, st.Enabled);
    if (QAction* accent = ChildMenuItem(QStringLiteral("CHI_DoAccentSearchedWordItem"))) {
        // A greyed highlight item must not look switched on. SetMenuItem_Checked_Child tests the
        // same condition, so running it afterwards does not bring the mark back.
        if (!accent->isEnabled()) accent->setChecked(false);
    }
    // The set-up of the last search needs a find or replace setting.
    const int32_t type = Common()->C_SearchData.sdSearchType;
    // A search type that is neither find nor replace leaves both set-up items disabled.
    const bool setting = type == int32_t(TSearchType::stSearch) || type == int32_t(TSearchType::stReplace);
    for (const char* name : {"CHI_SearchSetInfoItem", "CHI_SW_SearchSetInfoItem"})
        if (QAction* a = ChildMenuItem(QString::fromUtf8(name))) a->setEnabled(setting);
    // Minimised windows to restore.
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_RestoreMinWinItem"))) {
        // One minimised window among all of the main window's sub-windows is enough; with no main
        // window the item ends up disabled.
        bool minimised = false;
        if (const TEditorMainForm* main = EditorMainForm())
            for (const QMdiSubWindow* sub : main->MDIClient->subWindowList()) minimised = minimised || sub->isMinimized();
        a->setEnabled(minimised && ActionConnected(a));
    }
    // A search-word editing instance never offers its reduced items.
    if (state.SearchWordEditing) DecreaseChildMenuItems();
}

// Takes the marks from three places: the document, the main window and the program-wide settings.
// The last two look the same in every document window. Nothing is set while there is no common
// data.
void TChildEditorForm::SetMenuItem_Checked_Child() {
    if (!ChildEditorMenu || !Common()) return;
    const TCommonData& c = *Common();
    // Sets the item checkable first, so it also works for items that were not prepared when the
    // menu was built; a name that is not found is passed over.
    const auto check = [this](const char* name, bool value) {
        if (QAction* a = ChildMenuItem(QString::fromUtf8(name))) {
            a->setCheckable(true);
            a->setChecked(value);
        }
    };
    if (QAction* ro = ChildMenuItem(QStringLiteral("CHI_ReadOnlyItem")))
        SetMenuItem_Check(ro, c.C_IsReadOnly, QStringLiteral("書き込み禁止(&Z)"));
    check("CHI_DoShowSearchMenuItem", c.C_DoShowSearchDirMenuItem);
    QAction* accent = ChildMenuItem(QStringLiteral("CHI_DoAccentSearchedWordItem"));
    // The mark needs the document's setting and an enabled item, so it relies on the states from
    // the last SetMenuItem_Enabled_Child run. The menus call that method first when they open.
    check("CHI_DoAccentSearchedWordItem", c.C_DoDrawSearchedWord && (!accent || accent->isEnabled()));
    if (const TEditorMainForm* main = EditorMainForm()) check("CHI_IncludeMinWinsItem", main->FIncludeMinWins);
    check("CHI_DoDropToViewFileItem", ShellDatas().DoDropToViewFile);
    check("CHI_DoUseTempMaxWindowItem", ShellDatas().DoUseTempMaxWindow);
}

// False greys all the listed items. True frees only those that have a connected handler, so it can
// be called before every command is in place.
void TChildEditorForm::SetAppMenuItem_Enabled_Child(bool Value) {
    for (const char* name :
         {"CHI_AppNextItem", "CHI_AppPrevItem", "CHI_AppMaximizeItem", "CHI_AppMinimizeItem",
          "CHI_AppRestoreItem", "CHI_AppArrangeCascadeItem", "CHI_AppArrangeVertItem",
          "CHI_AppArrangeHorzItem", "CHI_AppArrangeTileHItem", "CHI_AppArrangeTileVItem",
          "CHI_AppArrangeTile_HNItem", "CHI_AppArrangeTile_VNItem", "CHI_AppSameSizePosItem"})
        if (QAction* a = ChildMenuItem(QString::fromUtf8(name))) a->setEnabled(Value && ActionConnected(a));
}

// A hidden window does not hand its menu to the main window's tool bar. The marks are brought up
// to date first, so the actions passed on carry the current ones.
void TChildEditorForm::SetToolBarToChildEditorMenu() {
    if (!isVisible() || !ChildEditorMenu) return;
    SetMenuItem_Checked_Child();
    if (TEditorMainForm* main = EditorMainForm()) main->SetMainToolBtnInfo(ChildEditorMenu->actions());
}

void TChildEditorForm::SetShortCut_Child() {
    CopyShortCutsFrom(TempMenu(), ChildEditorMenu, ChildPopupMenu);
}

// Only switches items off and has no way back, so it must follow any step that enables them;
// SetMenuItem_Enabled_Child therefore calls it last.
void TChildEditorForm::DecreaseChildMenuItems() {
    for (const char* name :
         {"CHI_OpenSerialFilesItem", "CHI_OpenDividedFilesItem", "CHI_InsertFileSerial_PluralItem",
          "CHI_InsertFileSerial_DividedItem", "CHI_InsertFileBox_PluralItem", "CHI_InsertFileBox_DividedItem",
          "CHI_WorkFilerItem", "CHI_OpenFiles_FinishItem", "CHI_FileSetItem", "CHI_MoveTW_DSL_Item",
          "CHI_AppItem", "CHI_HaltItem", "CHI_InternetItem", "CHI_ShowHTMLItem", "CHI_ShowWebPageItem",
          "CHI_TextProcessingItem", "CHI_CSVItem"})
        if (QAction* a = ChildMenuItem(QString::fromUtf8(name))) a->setEnabled(false);
}

// Goes through the menu once from top to bottom and shows the stretch between two separators. For
// group 2, everything up to and including M2_EndPopItem is hidden, the items after it are shown,
// and hiding resumes at M3_EndPopItem.
void TChildEditorForm::ShowPopupGroup(TChildPopupGroup Group) {
    if (!ChildPopupMenu) return;
    const QList<QAction*> items = ChildPopupMenu->actions();
    // The first group has no separator before it and the last none after it; an empty name stands
    // for that side. The walk then starts inside the group, or runs to the end of the menu.
    const QString before = Group == pgEdit ? QString() : QString::fromUtf8(ChildPopupGroupEnds[Group - 1]);
    const QString end = Group == pgSelect ? QString() : QString::fromUtf8(ChildPopupGroupEnds[Group]);
    bool inside = before.isEmpty();
    for (QAction* a : items) {
        const QString name = a->objectName();
        if (!before.isEmpty() && name == before) {
            a->setVisible(false);
            inside = true;
            // Skips the visibility line at the end of the loop, which would otherwise show the
            // opening separator as the first row.
            continue;
        }
        if (!end.isEmpty() && name == end) inside = false;
        a->setVisible(inside && name != end);
    }
    // Opening a part again is offered only in a window that holds a part of a file.
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_FilePartOpenPopItem")))
        a->setVisible(a->isVisible() && ChildPartReadSize >= 0);
}

// Turns a right click into either a command or the pop-up. The actions rcaPopup and rcaKeepPopup
// leave the switch with break and reach the popup call at the end; every other branch returns
// before it.
void TChildEditorForm::ChildEditorRightMouseDown(TRightMouseDownType RightDown, TShiftState Shift, int32_t X,
                                                 int32_t Y) {
    if (!ChildEditor) return;
    TEditorMainForm* main = EditorMainForm();
    // Hidden on every click and shown again only for the editing group of a CSV file, so they do
    // not linger when the pop-up opens with its previous group.
    for (const char* name :
         {"CHI_CSV_ArrangePopItem", "CHI_CSV_Arrange_DialogPopItem", "CHI_CSV_ArrangeInfo_DeletePopItem"})
        if (QAction* a = ChildMenuItem(QString::fromUtf8(name))) a->setVisible(false);
    // Done before anything else acts on the click, so that commands which go through the main
    // window meet this document as the active one.
    if (main && main->MDIClient && SubWindow()) main->MDIClient->setActiveSubWindow(SubWindow());
    const TCommonData& c = *Common();
    const bool selection = c.C_SelectType != stNone;
    // A ChildPartReadSize of 0 or more marks a window that holds part of a file; a negative value
    // means there is no part.
    const TRightClick click =
        ChildRightClick(RightDown, Shift, selection, ChildPartReadSize >= 0,
                        c.C_IsFreezingSelection || c.C_IsFreezingHotFound, c.C_IsFreezingHotFound);
    switch (click.Action) {
    case rcaPopup:
        ShowPopupGroup(click.Group);
        // Has to follow ShowPopupGroup, which shows every item of the group and with them the CSV
        // items; only now can they be limited to CSV files.
        if (click.Group == pgEdit) {
            TCustomEditor* pane = ChildEditor->ActiveEditor();
            const bool csv = pane && IsActiveFile_CSV_File(pane);
            for (const char* name : {"CHI_CSV_ArrangePopItem", "CHI_CSV_Arrange_DialogPopItem",
                                     "CHI_CSV_ArrangeInfo_DeletePopItem"})
                if (QAction* a = ChildMenuItem(QString::fromUtf8(name))) a->setVisible(csv);
            if (QAction* a = ChildMenuItem(QStringLiteral("CHI_CSV_ArrangePopItem"))) {
                a->setCheckable(true);
                // csv is true only with an active pane, and the && stops before GetCSV_Form when
                // there is none.
                a->setChecked(csv && GetCSV_Form(pane));
            }
        } else if (click.Group == pgSearch) {
            if (QAction* a = ChildMenuItem(QStringLiteral("CHI_HideDiskSearchListPopItem")))
                a->setEnabled(ChildMenuState().DiskSearchListShowing && ActionConnected(a));
        }
        break;
    // Changes no group: the items keep the visibility that the last ShowPopupGroup or tab menu
    // gave them, apart from the three CSV items hidden above.
    case rcaKeepPopup:
        break;
    case rcaSelectText:
        CHI_SelectTextItemClick();
        return;
    case rcaJumpPos:
        CHI_JumpPosItemClick();
        return;
    case rcaSearchSetUp:
        // The main window's search set-up for this window's text.
        if (main && CommandAllowed(cgBusy, 0)) main->SetSearchObject(TSearchType::stSearch, swChildWindow, true);
        return;
    case rcaFilePartOpen:
        // The partial-open dialog, filled from this part of its file.
        if (main && CommandAllowed(cgBusy, 0))
            main->FilePartOpen_Do(RightDown == rmdHScale_Ruler ? fposChild_HScale_Ruler : fposChild_HScale);
        return;
    case rcaWorkFiler:
        if (main && CommandAllowed(cgBusy, 0))
            ReportErrors("ChildEditorF", "ChildEditorRightMouseDown", this, [&] {
                // The second value tells whether the click came from the ruler or from the scale
                // itself, as in the partial-open case above.
                PanelWindows().ShowWorkFiler(RightDown == rmdHScale_Ruler ? wfsChild_HScale_Ruler : wfsChild_HScale,
                                             this);
            });
        return;
    default:
        return;
    }
    // X and Y are relative to the editor and must become screen coordinates. popup returns at
    // once, so nothing here may count on the user having chosen an item.
    if (ChildPopupMenu) ChildPopupMenu->popup(ChildEditor->mapToGlobal(QPoint(X, Y)));
}

// False means the menu does not apply: a main window, editor and pop-up are needed, and no text
// may be selected. For a tab that is not active the answer is true although nothing is shown, so
// the result does not tell whether a menu opened.
bool TChildEditorForm::PopupMenu_TabControl_Child(const QPoint& P, bool IsActive) {
    if (!EditorMainForm() || !ChildEditor || !ChildPopupMenu || Common()->C_SelectType != stNone)
        return false;
    if (IsActive) {
        bool inside = false;
        for (QAction* a : ChildPopupMenu->actions()) {
            const QString name = a->objectName();
            if (name == QLatin1String("M4_EndPopItem")) {
                a->setVisible(false);
                inside = true;
                continue;
            }
            a->setVisible(inside);
            // Cleared after the visibility was set, so the closing separator itself remains
            // visible, unlike in ShowPopupGroup. M5_EndPopItem lies inside the stretch and divides
            // the window items from the CSV header items.
            if (name == QLatin1String("Border_SelectItem")) inside = false;
        }
        // One help item for the two groups shown together: the window group's.
        if (QAction* a = ChildMenuItem(QStringLiteral("CHI_Help_CSV_Header_PopItem"))) a->setVisible(false);
        // Passed on unchanged, so P must already be in screen coordinates.
        ChildPopupMenu->popup(P);
    }
    return true;
}

// Creates all widgets of the strip once, as children of the panel, which therefore deletes them.
// The strip starts hidden; ApplyFileStrip decides later what is shown.
void TChildEditorForm::MakeFileStrip() {
    FileBtnsPanel = new QWidget(this);
    FileBtnsPanel->setObjectName(QStringLiteral("FileBtnsPanel"));
    const struct {
        const char* Name;
        const char* Caption;
        const char* Hint;
    } buttons[] = {{"FileSetBtn", "Set", "[部分的にファイルを開く]ダイアログボックス"},
                   {"FileTopBtn", "|<", ""},
                   {"File4_1Btn", "1/4", "ファイルの1/4付近の部分"},
                   {"File2_1Btn", "1/2", "ファイルの1/2付近の部分"},
                   {"File4_3Btn", "3/4", "ファイルの3/4付近の部分"},
                   {"FileEndBtn", ">|", "ファイル最後の部分"},
                   {"FilePriorBtn", "<", "ファイルの前の部分"},
                   {"FileNextBtn", ">", "ファイルの次の部分"},
                   {"MoveFileTopBtn", "T", "ファイル先頭に移動"},
                   {"MoveFileCenterBtn", "C", "ファイル先中央に移動"},
                   {"MoveFileEndBtn", "E", "ファイル最後に移動"},
                   {"CloseBtn", "×", "閉じる"}};
    // Buttons are 32 wide and start every 34 pixels: the first at 2, the second at 36, the twelfth
    // at 376. A new row in the table moves all that follow it.
    int x = 2;
    for (const auto& b : buttons) {
        auto* btn = new QPushButton(QString::fromUtf8(b.Caption), FileBtnsPanel);
        btn->setObjectName(QString::fromUtf8(b.Name));
        btn->setToolTip(QString::fromUtf8(b.Hint));
        btn->setGeometry(x, 4, 32, 30);
        x += 34;
        FileBtns.push_back(btn);
    }
    const auto label = [this](const char* name, const QString& text, const QString& hint = QString()) {
        auto* l = new QLabel(text, FileBtnsPanel);
        l->setObjectName(QString::fromUtf8(name));
        l->setToolTip(hint);
        return l;
    };
    ShowBtnsLabel =
        label("ShowBtnsLabel", QStringLiteral("▽"), QStringLiteral("ファイル操作ボタン表示の切り替え"));
    TextLabel = label("TextLabel", QStringLiteral("テキスト"), QStringLiteral("部分的に表示するテキスト"));
    CharCodeLabel = label("CharCodeLabel", QString());
    FilePosLabel = label("FilePosLabel", QString());
    CaretLabel = label("CaretLabel", QString());
    // Kept out of FileBtns because it is shown exactly when those buttons are not.
    SearchWordBtn = new QPushButton(QStringLiteral("検索"), FileBtnsPanel);
    SearchWordBtn->setObjectName(QStringLiteral("SearchWordBtn"));
    SearchWordBtn->hide();
    // Index 0 puts the strip above everything the window's layout already holds. Without a
    // vertical box layout the panel gets no place in a layout and stays a plain child.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(0, FileBtnsPanel);
    HideFileBtns();
}

// ShowBtnsLabel and SearchWordBtn are not hidden one by one; they disappear with the panel that
// holds them.
void TChildEditorForm::HideFileBtns() {
    if (!FileBtnsPanel) return;
    for (QPushButton* b : FileBtns)
        b->hide();
    for (QLabel* l : {TextLabel, CharCodeLabel, FilePosLabel, CaretLabel})
        l->hide();
    FileBtnsPanel->hide();
}

namespace {
// The strip labels sit in one row 21 pixels above the editor's top.
void PlaceLabels(const std::initializer_list<QLabel*>& Labels, int Y) {
    // Changes the height of a label and keeps its x, which ShowPartFileLabels sets. The two can
    // therefore run in either order without undoing each other.
    for (QLabel* l : Labels) {
        l->move(l->x(), Y);
        l->show();
    }
}
} // namespace

// Shows the strip for a part of a file, with or without its buttons. It also undoes what
// SetFileBtns_Search_Doing left behind, since the search button is hidden and all five labels are
// shown again.
void TChildEditorForm::SetFileBtns() {
    if (!FileBtnsPanel) return;
    const bool shown = CHI_ShowFileOpeBtnsChecked;
    ShowBtnsLabelInit(ShowBtnsLabel, shown);
    for (QPushButton* b : FileBtns)
        b->setVisible(shown);
    SearchWordBtn->hide();
    // With buttons the label row sits at 63 - 21 = 42, clear of the buttons, which end at 34.
    // Without them the panel is 27 high and the row moves up to 6.
    const int top = shown ? 63 : 27;
    FileBtnsPanel->setFixedHeight(top);
    FileBtnsPanel->show();
    PlaceLabels({ShowBtnsLabel, TextLabel, CharCodeLabel, FilePosLabel, CaretLabel}, top - 21);
    ShowPartFileLabels();
}

// The strip while a search word is edited: only the search button and what PlaceSearchDoingBtns
// adds remain. SetFileBtns reverses this.
void TChildEditorForm::SetFileBtns_Search_Doing() {
    if (!FileBtnsPanel) return;
    for (QPushButton* b : FileBtns)
        b->hide();
    for (QLabel* l : {ShowBtnsLabel, TextLabel, CharCodeLabel, FilePosLabel, CaretLabel})
        l->hide();
    SearchWordBtn->move(2, 4);
    SearchWordBtn->show();
    PlaceSearchDoingBtns();
    // Follows the button's preferred height, so a larger font does not cut it off: a hint of 24
    // makes the panel 40 high.
    FileBtnsPanel->setFixedHeight(SearchWordBtn->sizeHint().height() + 16);
    FileBtnsPanel->show();
}

// Each label starts where the text of the one before it ends, so the labels must be filled and
// placed from left to right. Moving one ahead of its neighbour's new text would use the old width.
void TChildEditorForm::ShowPartFileLabels() {
    if (!FileBtnsPanel) return;
    // Measures the text itself and not the widget, which may be wider. With the first label at 4
    // and a text 40 wide, the end is 44 and the next label is put at 50.
    const auto textEnd = [](const QLabel* l) {
        return l->x() + QFontMetrics(l->font()).horizontalAdvance(l->text());
    };
    // "テキスト" opens the row at the left edge and "▽" follows it; the other labels follow "▽".
    TextLabel->adjustSize();
    TextLabel->move(4, TextLabel->y());
    ShowBtnsLabel->adjustSize();
    ShowBtnsLabel->move(textEnd(TextLabel) + 6, ShowBtnsLabel->y());
    QString name;
    // The document's current code is used when there is one; otherwise the code the window keeps
    // itself stands in.
    GetCharCodeName(Common() ? Common()->C_CurrentCharCode : ChildCharCode, false, name);
    CharCodeLabel->setText(name);
    CharCodeLabel->adjustSize();
    CharCodeLabel->move(textEnd(ShowBtnsLabel) + 20, CharCodeLabel->y());
    ChildFileSize = FileSize64From(ChildPartOriginalFileName);
    // A negative size means the original file could not be measured. Size and offset are then both
    // shown as 0, while ChildPartReadSize is left alone, so the window still counts as one on a
    // part of a file.
    if (ChildFileSize < 0) ChildFileSize = ChildPartOffSet = 0;
    FilePosLabel->setText(PartFilePosText(ChildPartReadSize, ChildPartOffSet, ChildFileSize));
    FilePosLabel->adjustSize();
    FilePosLabel->move(textEnd(CharCodeLabel) + 25, FilePosLabel->y());
    // Only moved: the caret text is set elsewhere, and this label stays last because nothing is
    // placed after it.
    CaretLabel->move(textEnd(FilePosLabel) + 25, CaretLabel->y());
}

// Brings the strip in line with the window's kind. Editing a search word takes precedence over
// holding a part of a file, and a window that is neither shows no strip. The partial-file menu is
// refreshed in all three cases.
void TChildEditorForm::ApplyFileStrip() {
    ShowFilePartMenu();
    const TEditorMainForm* main = EditorMainForm();
    if (main && main->SearchWordEditing)
        SetFileBtns_Search_Doing();
    else if (ChildPartReadSize >= 0)
        SetFileBtns();
    else
        HideFileBtns();
}
