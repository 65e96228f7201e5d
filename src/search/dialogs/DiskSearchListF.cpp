/*
 * Runs the window of the disk search list: it turns key, mouse and menu events of the embedded
 * list into jumps, and lends the main window its menu bar, toolbar and caption while the list is
 * active. The constructor wires the list's callbacks to the handlers; activation goes through
 * FormActivate, and RestoreCaption undoes it using DidSetMenu, ChildeNameChanged and TempCaption.
 * Moving between file blocks rests on SearchFileLineList, which FormShow loads and CalcFileLine
 * searches. A close request normally just hides the window, and only ClosingAllDialogs lets it
 * close for real.
 */
#include "DiskSearchListF.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QCloseEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "OpenSameSearchFileF.h"
#include "search/SearchProgressF.h"
#include "SearchF.h"
#include "SearchDataF.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/editing/Editors_KeyDown.h"
#include "editor/editing/Editors_WorkFiles.h"
#include "editor/view/Editors_CSV.h"
#include "documents/ChildEditorF.h"
#include "foundation/M_MenuCtrls.h"
#include "editor/store/Editors_Datas.h"
#include "editor/view/Editors_Jump.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "platform/ProgramIdentity.h"
#include "search/M_Searchs.h"
#include "search/dialogs/JumpF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_DiskSearchList.h"
#include "shell/Mireza_Datas.h"
#include "shell/Mireza_Menus.h"

namespace {

constexpr uint32_t kClSilver = 0x00C0C0C0;

bool Has(uint8_t Shift, TShiftStateKind K) { return TShiftState::FromRaw(Shift).Contains(K); }

// Whether the search progress window is on screen (the list's caption is then its own).
bool SearchProgressShown() {
    const TSearchProgressForm* p = SearchRunDatas().SearchProgressForm;
    return p && p->Form() && p->Form()->isVisible();
}

// While a progress display is up the caption belongs to it. FormActivate then leaves the caption
// as it was, and FormDeactivate restores nothing.
bool ProgressShown() { return EditorsDatas().EditProgressShowing || SearchProgressShown(); }

// Gives null without the main window, so callers test the result and pass over an item they cannot
// get.
QAction* MenuItem(const char* Name) {
    TEditorMainForm* main = EditorMainForm();
    return main ? DSLItem(main, Name) : nullptr;
}

void SetEnabled(const char* Name, bool Value) {
    if (QAction* a = MenuItem(Name)) a->setEnabled(Value);
}

} // namespace

// Divides the area into fifths and returns the zone under P with the rectangle to be docked into.
// With 500 x 300 the strips are 100 and 60 wide: (50, 10) gives alLeft with the left half, (250,
// 30) gives alTop with the upper half, and (250, 150) gives alClient with the 300 x 180 middle.
// The side strips run the full height, so the corners belong to them. A point outside gets the
// default zone.
TDockZone ComputeDockingRect(int32_t Width, int32_t Height, const QPoint& P) {
    const int32_t w5 = Width / 5, h5 = Height / 5;
    // Each zone leaves out its right and bottom edge.
    const auto in = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
        return P.x() >= l && P.x() < r && P.y() >= t && P.y() < b;
    };
    // A QRect made from two corners includes both, so the exclusive right and bottom edges are
    // reduced by one: r = 250 gives x from 0 to 249, a width of 250.
    const auto rect = [](int32_t l, int32_t t, int32_t r, int32_t b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); };
    if (in(0, 0, w5, Height)) return {alLeft, rect(0, 0, Width / 2, Height)};
    if (in(w5, 0, 4 * w5, h5)) return {alTop, rect(0, 0, Width, Height / 2)};
    if (in(4 * w5, 0, Width, Height)) return {alRight, rect(Width / 2, 0, Width, Height)};
    if (in(w5, 4 * h5, 4 * w5, Height)) return {alBottom, rect(0, Height / 2, Width, Height)};
    if (in(w5, h5, 4 * w5, 4 * h5)) return {alClient, rect(w5, h5, 4 * w5, 4 * h5)};
    return {};
}

void CalcFileLine(const std::vector<int64_t>& Lines, int64_t& StartLine, int64_t& StopLine, int64_t ALine) {
    StartLine = StopLine = -1;
    if (Lines.empty()) return;
    // Above the first block (on a head line) the caret counts as being in the first one.
    size_t i = 0;
    while (i < Lines.size() && Lines[i] <= ALine) ++i;
    if (i == 0) i = Lines.size() > 1 ? 1 : Lines.size();
    if (i < Lines.size()) {
        // The first block starts one line after its entry. PriorSearchedFileLine jumps to
        // StartLine - 1, so from inside the first of several blocks it lands on the entry line
        // itself, and stays there when repeated.
        StartLine = i == 1 ? Lines[0] + 1 : Lines[i - 1];
        StopLine = Lines[i] - 1;
    } else {
        StartLine = Lines.back();
        StopLine = -1;
    }
}

// Reads line numbers stored as 8 bytes each, lowest byte first. Lines is filled only when the
// whole input is good; a wrong length, a number below 1 or a number not above the one before
// leaves it empty and returns false. Empty input is good and gives an empty list.
bool ReadSearchFileLines(const QByteArray& Bytes, std::vector<int64_t>& Lines) {
    Lines.clear();
    if (Bytes.size() % 8 != 0) return false;
    std::vector<int64_t> v;
    v.reserve(size_t(Bytes.size() / 8));
    for (qsizetype at = 0; at < Bytes.size(); at += 8) {
        uint64_t u = 0;
        // The cast to uint8_t keeps bytes from 0x80 up from being sign-extended. The bytes 2C 01
        // followed by six zeros give 0x2C + 0x100 = 300.
        for (int k = 0; k < 8; ++k) u |= uint64_t(uint8_t(Bytes[at + k])) << (8 * k);
        const int64_t line = int64_t(u);
        // A value with its top bit set turns negative here and is refused as being below 1.
        if (line < 1 || (!v.empty() && line <= v.back())) return false;
        v.push_back(line);
    }
    Lines = std::move(v);
    return true;
}

// Decides what a right click does, without touching any window. A group is a pair of indices into
// the marker table of DiskSearchListRightMouseDown: (3, 4) means the items between the third and
// the fourth marker. In the corner and on the vertical scale a selection changes the click from a
// menu into a command, and then only a right click without other keys or buttons counts.
TDSLRightClick DSLRightClickAction(TRightMouseDownType Area, bool HasSelection, bool PlainRight, bool Freezing,
                                   bool FreezingHot) {
    using R = TDSLRightClick;
    const auto group = [](int8_t a, int8_t b) { return R{R::rcPopup, a, b}; };
    switch (Area) {
    case rmdCorner:
        if (!HasSelection) return group(2, 3);
        return {PlainRight ? R::rcSearch : R::rcNothing, -1, -1};
    case rmdHScale:
    case rmdHScale_Ruler:
    case rmdHScale_CSV_Header: return group(3, 4);
    case rmdVScale:
        if (!HasSelection) return group(1, 2);
        return {PlainRight ? R::rcJump : R::rcNothing, -1, -1};
    case rmdEdit:
        if (!HasSelection) return group(0, 1);
        // A frozen selection or frozen hits give the same group as a click on the selection
        // itself.
        if (Freezing || FreezingHot) return group(4, 5);
        return {};
    case rmdSelect: return group(4, 5);
    default: return {};
    }
}

TDiskSearchListForm::TDiskSearchListForm(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("DiskSearchListForm"));
    setWindowTitle(QStringLiteral("ディスク検索リスト"));
    ResetSearchData(OriginalSearchData);
    // Without the main window the constructor stops before the list is made. List() is then null,
    // which is why the methods test it before use.
    if (!EditorMainForm()) return;
    SelfRegPath = QStringLiteral("Controls\\DiskSearchList\\");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new TDiskSearchLists(this);
    list->setObjectName(QStringLiteral("DiskSearchList"));
    layout->addWidget(list);
    DiskSearchList = list;
    TCommonData& c = *list->FCommon;
    c.C_ReadOnly = c.C_IsReadOnly = true;
    c.C_DoSaveMassInfoWhenEnd = false;
    c.C_VersionStr = ProgramIdentity().VersionText;
    c.C_WordWrapReturnLineColor = kClSilver;
    c.C_CursorHorzLineSpace = 2;
    // The list gets the addresses of the two working flags, not their values, so it sees a change
    // of either one at once.
    c.C_PAppWorking = &MirezaDatas().AppWorking;
    c.C_PWorking = &DSL_Working;
    list->OnEsActivate = [this](TEditors*, int32_t) { DiskSearchListEsActivate(); };
    list->OnEsDblClick = [this](TEditors*, int32_t) { TagJump_Do(); };
    // Key is passed on by reference: a handler that sets it to 0 has used the key up.
    list->OnEsPreKeyDown = [this](TEditors*, int32_t, uint16_t& Key, TShiftState Shift) {
        DiskSearchListEsPreKeyDown(Key, Shift.ToRaw());
    };
    list->OnEsKeyDown = [this](TEditors*, int32_t, uint16_t& Key, TShiftState Shift) {
        DiskSearchListEsKeyDown(Key, Shift.ToRaw());
    };
    list->OnEsMouseDown = [this](TEditors*, int32_t, int32_t Button, TShiftState Shift, int32_t, int32_t) {
        DiskSearchListEsMouseDown(Button, Shift.ToRaw());
    };
    list->OnSelectChanged = [this](TEditors*, TSelectType) { DiskSearchListSelectChanged(); };
    list->OnRightMouseDown = [this](TEditors*, TRightMouseDownType Area, uint8_t Shift, int32_t X, int32_t Y) {
        DiskSearchListRightMouseDown(Area, Shift, X, Y);
    };
    list->OnWindowDivideStateChanged = [this](QWidget*) { DiskSearchListWindowDivideStateChanged(); };
    // The focus leaving the list for another control of the program deactivates the window.
    // A menu opened from the list's own bar or pop-up is not another control: the list stays active.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Old, QWidget* Now) {
        // Only a move from inside this window to a control outside it counts. Either pointer is
        // null when the focus comes from or goes to another program, and then the list keeps its
        // menus and caption.
        if (!Old || !Now || !isAncestorOf(Old) || isAncestorOf(Now)) return;
        if (qobject_cast<QMenu*>(Now) || qobject_cast<QMenuBar*>(Now) || QApplication::activePopupWidget()) return;
        FormDeactivate();
    });
}

TDiskSearchListForm::~TDiskSearchListForm() {
    // The children are destroyed after this body, and that can still move the focus. Disconnecting
    // first keeps FormDeactivate from running on a partly destroyed window.
    disconnect(qApp, nullptr, this, nullptr);
    // Another window may have registered itself in FormActivate meanwhile, so the pointer is
    // cleared only when it still names this one.
    if (DiskSearchDatas().DiskSearchListForm == this) DiskSearchDatas().DiskSearchListForm = nullptr;
}

TDiskSearchLists* TDiskSearchListForm::List() const { return qobject_cast<TDiskSearchLists*>(DiskSearchList.data()); }

bool TDiskSearchListForm::IsActiveListPane(const QObject* Window) const {
    const TDiskSearchLists* list = List();
    return list && Window && list->ActiveEditor() == Window;
}

void TDiskSearchListForm::ShowHelp() { DoShowHelp(20017000); }

// True from the line C_SearchFileLine downwards. The head lines above it lead to no file, so both
// jump methods stop there.
bool TDiskSearchListForm::IsSearchFileLine() const {
    const TDiskSearchLists* list = List();
    if (!list || !list->FCommon) return false;
    return list->FCommon->C_CurCharY >= list->FCommon->C_SearchFileLine;
}

void TDiskSearchListForm::TagJump_Do() {
    if (!IsSearchFileLine()) return;
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    DiskSearchDatas().TempOpenSameSearchFileShowType = ossfsDSL;
    ShowDiskSearchListLine(main, List()->ActiveEditor());
}

void TDiskSearchListForm::ShowLineKeepingFocus() {
    if (!IsSearchFileLine()) return;
    // Handling events can end in the main window going away, so it is looked up after this call
    // and not before.
    QCoreApplication::processEvents();
    if (TEditorMainForm* main = EditorMainForm()) ShowDiskSearchListLineA(main);
}

// Plain Enter jumps to the file; Enter with Alt or Ctrl, with or without Shift, shows the line
// through ShowLineKeepingFocus. Shift+Enter alone is passed on unchanged. Left and Right count
// only with Alt and no other modifier. Key is set to 0 before the jump, so the list does not act
// on it as well.
void TDiskSearchListForm::DiskSearchListEsPreKeyDown(uint16_t& Key, uint8_t Shift) {
    const bool alt = Has(Shift, ssAlt), ctrl = Has(Shift, ssCtrl), shift = Has(Shift, ssShift);
    if (Key == VK_RETURN) {
        if (!alt && !ctrl && !shift) {
            Key = 0;
            TagJump_Do();
        } else if (alt || ctrl) {
            Key = 0;
            ShowLineKeepingFocus();
        }
        return;
    }
    if ((Key == VK_LEFT || Key == VK_RIGHT) && alt && !ctrl && !shift) {
        Key = 0;
        ShowLineKeepingFocus();
    }
}

void TDiskSearchListForm::DiskSearchListEsKeyDown(uint16_t& Key, uint8_t Shift) {
    if ((Key != VK_UP && Key != VK_DOWN) || !Has(Shift, ssAlt) || Has(Shift, ssShift)) return;
    Key = 0;
    // ShowLineKeepingFocus handles pending events, among which may be the next repeat of a held
    // key. Without this flag such keys would start jumps inside the running one; instead they are
    // dropped.
    if (VerticalCursorMoving) return;
    VerticalCursorMoving = true;
    // The destructor lowers the flag however the method is left, an exception included; a flag
    // left standing would block Alt+Up and Alt+Down from then on.
    struct Clear {
        bool& f;
        ~Clear() { f = false; }
    } clear{VerticalCursorMoving};
    ShowLineKeepingFocus();
}

void TDiskSearchListForm::DiskSearchListEsMouseDown(int32_t Button, uint8_t Shift) {
    // Exactly Ctrl with the left button.
    if (Button != 1) return;
    TShiftState s = TShiftState::FromRaw(Shift);
    // The second press of a double click carries ssDouble, which would make the exact comparison
    // below fail.
    s.Exclude(ssDouble);
    if (s == TShiftState().Include(ssCtrl).Include(ssLeft)) TagJump_Do();
}

void TDiskSearchListForm::DiskSearchListRightMouseDown(TRightMouseDownType RightDown, uint8_t Shift, int32_t X,
                                                       int32_t Y) {
    TEditorMainForm* main = EditorMainForm();
    TDiskSearchLists* list = List();
    if (!main || !DiskSearchDatas().DSLPopupMenu || !list) return;
    const TCommonData& c = *list->FCommon;
    // True only when the state holds the right button and nothing else, so Shift, Ctrl or another
    // button makes the click not plain.
    const bool plain = TShiftState::FromRaw(Shift) == TShiftState().Include(ssRight);
    const TDSLRightClick r = DSLRightClickAction(RightDown, c.C_SelectType != stNone, plain, c.C_IsFreezingSelection,
                                                 c.C_IsFreezingHotFound);
    if (r.Kind == TDSLRightClick::rcSearch) {
        main->SetSearchObject(TSearchType::stSearch, swDiskSearchList, true);
        return;
    }
    if (r.Kind == TDSLRightClick::rcJump) {
        TJumpDatas& j = JumpDatas();
        j.TempJumpShowType = jsDSL;
        j.TempStandardForm_Jump = nullptr;
        main->JumpPos(this, this);
        return;
    }
    if (r.Kind == TDSLRightClick::rcNothing) return;
    QMenu* menu = DiskSearchDatas().DSLPopupMenu;
    if (r.GroupFrom >= 0) {
        // Indexed by the group numbers from DSLRightClickAction. The first and last entries are
        // null because the outer groups have a marker on one side only.
        const char* markers[] = {nullptr, "DSL_M1_EndPopItem", "DSL_M2_EndPopItem", "DSL_M3_EndPopItem",
                                 "DSL_M4_EndPopItem", nullptr};
        const QList<QAction*> items = menu->actions();
        // The groups share one menu, so the items shown by the last click must be hidden before
        // the wanted group is made visible.
        for (QAction* a : items) a->setVisible(false);
        QAction* from = markers[r.GroupFrom] ? DSLItem(main, markers[r.GroupFrom]) : nullptr;
        QAction* to = markers[r.GroupTo] ? DSLItem(main, markers[r.GroupTo]) : nullptr;
        SetVisible_MenuItem(items, from, to, true);
    }
    menu->popup(list->mapToGlobal(QPoint(X, Y)));
}

void TDiskSearchListForm::DiskSearchListSelectChanged() {
    SetMenuItem_Enabled_DSL();
    SetToolBarToDSLMenu();
}

void TDiskSearchListForm::SetMenuItem_Enabled_DSL() {
    TEditorMainForm* main = EditorMainForm();
    TDiskSearchLists* list = List();
    if (!main || !list) return;
    TCommonData& c = *list->FCommon;
    const bool sel = c.C_SelectType != stNone;
    // The clipboard state is also stored in the main window, which FormActivate refreshes in the
    // same way.
    main->HasText = !QApplication::clipboard()->text().isEmpty();
    const bool clip = main->HasText;
    const QFileInfo shared(CommonWorkFileName());
    const bool sharedFile = shared.isFile() && shared.size() > 0;
    for (const char* name : {"DSL_SaveAsFileSelItem", "DSL_SaveAsFileSelMoreItem", "DSL_CopyCommonWorkFileSelItem",
                             "DSL_CopyMemoFileSelItem", "DSL_CopyItem", "DSL_FreezeSelectionItem",
                             "DSL_MoveCursorSelectTopItem", "DSL_MoveCursorSelectBottomItem"})
        SetEnabled(name, sel);
    // The two items here need a selection and a target that already holds something: a shared work
    // file that is not empty, or text on the clipboard.
    SetEnabled("DSL_CopyCommonWorkFileSelMoreItem", sel && sharedFile);
    SetEnabled("DSL_CopyMoreItem", sel && clip);
    SetEnabled("DSL_SelectAllItem", c.C_SelectType != stAll);
    SetEnabled("DSL_EraseClipboardTextItem", clip);
    SetEnabled("DSL_FindNextItemes", true);
    SetEnabled("DSL_FindNextItem", true);
    SetEnabled("DSL_ChangeFindDirItem", true);
    if (QAction* accent = MenuItem("DSL_DoAccentSearchedWordItem")) {
        // Has to run before C_DoDrawSearchedWord is read for the check mark below. Without a
        // search word the item is both disabled and unchecked, whatever that flag says.
        Set_DoDrawSearchedWord(list->ActiveEditor());
        const bool on = !c.C_SearchWord1.isEmpty();
        accent->setEnabled(on);
        SetMenuItem_Check(accent, on && c.C_DoDrawSearchedWord, QStringLiteral("検索文字列を強調する(&S)"));
    }
    const TDiskSearchListForm* current = DiskSearchDatas().DiskSearchListForm;
    SetEnabled("DSL_HideDiskSearchListItem", current && current->Showing);
    SetEnabled("DSL_MoveTW_DSL_Item", MirezaDatas().UseMDIChildCount > 0);
    const std::pair<const char*, const char*> twins[] = {
        {"DSL_SelectAllPopItem", "DSL_SelectAllItem"},
        {"DSL_FreezeSelectionPopItem", "DSL_FreezeSelectionItem"},
        {"DSL_MoveCursorSelectTopPopItem", "DSL_MoveCursorSelectTopItem"},
        {"DSL_MoveCursorSelectBottomPopItem", "DSL_MoveCursorSelectBottomItem"},
        {"DSL_CopyMemoFileSelPopItem", "DSL_CopyMemoFileSelItem"},
        {"DSL_SaveAsFileSelPopItem", "DSL_SaveAsFileSelItem"},
        {"DSL_SaveAsFileSelMorePopItem", "DSL_SaveAsFileSelMoreItem"},
        {"DSL_CopyCommonWorkFileSelPopItem", "DSL_CopyCommonWorkFileSelItem"},
        {"DSL_CopyCommonWorkFileSelMorePopItem", "DSL_CopyCommonWorkFileSelMoreItem"},
        {"DSL_CopyPopItem", "DSL_CopyItem"},
        {"DSL_CopyMorePopItem", "DSL_CopyMoreItem"},
        {"DSL_FindNextPopItem", "DSL_FindNextItemes"},
        {"DSL_HideDiskSearchListPopItem", "DSL_HideDiskSearchListItem"}};
    // The pop-up items copy the state of their menu-bar twins, so this loop must stay after all
    // the settings above. A pair with a missing item is skipped.
    for (const auto& [pop, item] : twins)
        if (QAction* p = MenuItem(pop))
            if (QAction* i = MenuItem(item)) p->setEnabled(i->isEnabled());
}

// Value alone does not enable an item: ActionConnected must agree too. FormActivate passes true
// when more than one instance of the program is counted.
void TDiskSearchListForm::SetAppMenuItem_Enabled_DSL(bool Value) {
    for (const char* name : {"DSL_AppNextItem", "DSL_AppPrevItem", "DSL_AppMaximizeItem", "DSL_AppMinimizeItem",
                             "DSL_AppRestoreItem", "DSL_AppArrangeCascadeItem", "DSL_AppArrangeVertItem",
                             "DSL_AppArrangeHorzItem", "DSL_AppArrangeTileHItem", "DSL_AppArrangeTileVItem",
                             "DSL_AppArrangeTile_HNItem", "DSL_AppArrangeTile_VNItem", "DSL_AppSameSizePosItem"})
        if (QAction* a = MenuItem(name)) a->setEnabled(Value && ActionConnected(a));
}

// The toolbar is filled from the menu's actions, so a caller that changes item states has to do
// that first, as FormActivate does with SetMenuItem_Enabled_DSL.
void TDiskSearchListForm::SetToolBarToDSLMenu() {
    TEditorMainForm* main = EditorMainForm();
    if (!main || !DiskSearchDatas().DSLMenu) return;
    main->SetMenuItem_Checked_DSL();
    main->SetMainToolBtnInfo(DiskSearchDatas().DSLMenu->actions());
}

static QString MainCaptionOf(int32_t AppNumber) {
    return QString::number(AppNumber) + u' ' + ProgramIdentity().InternalName;
}

// Puts the list's caption where the user sees it. With a maximized document the document window's
// title is replaced and ChildeNameChanged records it; otherwise the main window's title becomes
// its base text followed by the list's caption in brackets. TempCaption keeps what RestoreCaption
// has to put back.
void TDiskSearchListForm::SetMainCaption() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    ChildeNameChanged = false;
    TChildEditorForm* child = main->ActiveChildForm();
    if (child && child->ChildEditor && child->isMaximized()) {
        TempCaption = child->ChildName;
        child->setWindowTitle(GetDSLCaption());
        ChildeNameChanged = true;
        return;
    }
    const QString base = MainCaptionOf(MirezaDatas().AppNumber);
    const QString shown = base + QStringLiteral(" - [") + GetDSLCaption() + u']';
    // An activation while the list's caption is up already keeps the caption it replaced.
    if (main->windowTitle() != shown) TempCaption = MirezaDatas().UseMDIChildCount != 0 ? OwnCaption(main) : base;
    main->setWindowTitle(shown);
}

// Undoes FormActivate in two independent steps: first the menu bar and toolbar, if DidSetMenu says
// they were taken, then the caption. It is called on deactivation, hiding and closing, so it has
// to stand being run several times in a row.
void TDiskSearchListForm::RestoreCaption() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    if (DidSetMenu) {
        // The bar goes back to the document in front, or to the window's own menus without one (a
        // document window that took the focus may have put its own menu there already).
        TChildEditorForm* child = main->ActiveChildForm();
        // A document that is already closing is not asked for its menu; the main window's own
        // menus are taken instead.
        QMenuBar* childMenu = child && !child->Closed ? child->ChildEditorMenu : nullptr;
        if (DSLMenuShown(main)) main->MergeChildMenu(childMenu);
        if (childMenu)
            child->SetToolBarToChildEditorMenu();
        else
            main->SetToolBtnToMainEditorMenu();
        // Cleared so that a second call, such as FormHide after FormDeactivate, leaves the menu
        // bar to whoever has it by then.
        DidSetMenu = false;
    }
    bool restored = false;
    if (ChildeNameChanged) {
        for (TChildEditorForm* f : main->ChildForms()) {
            // The window is found by the title it was given and not by being active, because
            // another document may have come to the front since.
            if (f->ChildEditor && f->windowTitle() == GetDSLCaption()) {
                f->setWindowTitle(TempCaption);
                f->SetWindowNames();
                restored = true;
                break;
            }
        }
    }
    // A caption kept while a document was open names that document: once the document window it was
    // taken from is gone, the main window keeps the caption the document area left it, and without
    // any document it shows its own.
    if (!restored && !ChildeNameChanged) {
        if (MirezaDatas().UseMDIChildCount == 0) {
            const QString own = MirezaDatas().TempCaption;
            main->setWindowTitle(own.isEmpty() ? MainCaptionOf(MirezaDatas().AppNumber) : GetCaption(own));
        } else if (!TempCaption.isEmpty()) {
            main->setWindowTitle(TempCaption);
        }
    }
    ChildeNameChanged = false;
}

void TDiskSearchListForm::NextSearchedFileLine() {
    TDiskSearchLists* list = List();
    if (!list || list->FCommon->C_LastReturnCharY < 0) return;
    const TCommonData& c = *list->FCommon;
    // From a head line the first block is the next one.
    if (!SearchFileLineList.empty() && c.C_CurCharY + 1 < SearchFileLineList.front()) {
        JumpA(list->ActiveEditor(), 0, SearchFileLineList.front());
        return;
    }
    int64_t start = -1, stop = -1;
    CalcFileLine(SearchFileLineList, start, stop, c.C_CurCharY + 1);
    // An empty list ends here: CalcFileLine leaves start at -1 when there are no blocks.
    if (start < 0) return;
    if (start < stop)
        JumpA(list->ActiveEditor(), 0, stop + 1);
    else if (stop == -1)
        JumpA(list->ActiveEditor(), 0, c.C_LastReturnCharY);
}

void TDiskSearchListForm::PriorSearchedFileLine() {
    TDiskSearchLists* list = List();
    if (!list || list->FCommon->C_LastReturnCharY < 0) return;
    const TCommonData& c = *list->FCommon;
    // Above the first block there is no previous one.
    if (SearchFileLineList.empty() || c.C_CurCharY + 1 < SearchFileLineList.front()) return;
    int64_t start = -1, stop = -1;
    CalcFileLine(SearchFileLineList, start, stop, c.C_CurCharY + 1);
    if (start > 0) JumpA(list->ActiveEditor(), 0, start - 1);
}

// The old numbers are dropped first, so a file that is missing or refused by ReadSearchFileLines
// leaves the list empty, and the two block jumps then do nothing.
void TDiskSearchListForm::SetSearchFileLineList() {
    SearchFileLineList.clear();
    QFile f(DirWithSlash(MirezaDatas().CurrentFSLDir) + QStringLiteral("SearchFileLine.dat"));
    if (!f.open(QIODevice::ReadOnly)) return;
    ReadSearchFileLines(f.readAll(), SearchFileLineList);
}

// Records the split positions together with the window size they belong to. RestoreSizeInfo uses
// the two as one pair, so they must not be saved separately.
void TDiskSearchListForm::SaveSizeInfo() {
    const TDiskSearchLists* list = List();
    if (!list) return;
    SaveSplitPosX = list->FSplitPosX;
    SaveSplitPosXB = list->FSplitPosXB;
    SaveSplitPosY = list->FSplitPosY;
    SaveSplitPosYB = list->FSplitPosYB;
    SaveWidth = width();
    SaveHeight = height();
}

// Scales the split positions to the present size. The saved values stay untouched, so repeated
// resizing starts from the same numbers and rounding does not add up. A saved size of 0, as before
// the first save, ends the method before it could divide by it.
void TDiskSearchListForm::RestoreSizeInfo() {
    TDiskSearchLists* list = List();
    if (!list || list->WindowDivideState() == wdSingle || SaveWidth <= 0 || SaveHeight <= 0) return;
    const auto scale = [](int32_t pos, int32_t now, int32_t saved) {
        // A split at 200 in a width of 800 moves to 200 * 1200 / 800 = 300 when the window is 1200
        // wide. Negative positions are kept as they are, and the 64-bit product cannot overflow.
        return pos < 0 ? pos : int32_t(int64_t(pos) * now / saved);
    };
    list->FSplitPosX = scale(SaveSplitPosX, width(), SaveWidth);
    list->FSplitPosXB = scale(SaveSplitPosXB, width(), SaveWidth);
    list->FSplitPosY = scale(SaveSplitPosY, height(), SaveHeight);
    list->FSplitPosYB = scale(SaveSplitPosYB, height(), SaveHeight);
    list->SetBoundsWindows();
}

// A new division of the list becomes the reference for later scaling. It is ignored while the list
// is single, has no size or is not marked as showing, so that no meaningless size is saved.
void TDiskSearchListForm::DiskSearchListWindowDivideStateChanged() {
    TDiskSearchLists* list = List();
    TEditorMainForm* main = EditorMainForm();
    if (!list || !main || list->WindowDivideState() == wdSingle || width() <= 0 || height() <= 0) return;
    if (!DiskSearchDatas().DiskSearchListShowing) return;
    // The divide menus of the list set their items when they open.
    SetToolBarToDSLMenu();
    SaveSizeInfo();
    ShellDatas().SelelectedDivideMenu = false;
}

// Runs when a pane of the list becomes active. FormActivate takes over the menus and caption
// first; after that the search that made this list becomes the program's current search again, so
// that its hits are marked and find-next works with its word.
void TDiskSearchListForm::DiskSearchListEsActivate() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    FormActivate();
    if (DiskSearchDatas().DSLMenu && !DSLMenuShown(main)) {
        main->MergeChildMenu(DiskSearchDatas().DSLMenu);
        DidSetMenu = true;
    }
    TDiskSearchLists* list = List();
    TSearch* search = main->FSearch;
    if (!search || !list || !list->FCommon) return;
    const TSearchDatas& d = list->FCommon->C_SearchData;
    const bool named = d.sdIsSearchWordFile ? !d.sdOriginalSearchWordFile.isEmpty() : !d.sdOriginalSearchWord.isEmpty();
    // The search part needs a named word or word file, and a word in use. An empty word in use is
    // accepted only when it is flagged as too large.
    if (!named || (!d.sdSearchWordTooLarge && d.sdUseOriginalSearchWord.isEmpty())) return;
    if (DiskSearchDatas().DSLMenu && !DSLMenuShown(main)) FormActivate();
    RestoreSearchData(list->ActiveEditor());
    if (const QAction* dir = DSLItem(main, "DSL_FindDirShowItem"); !dir || !dir->isVisible())
        main->DoChangeFindDir(swDiskSearchList);
    // C_SearchData is read again here, after RestoreSearchData and the change of direction have
    // run.
    TSearchDatas& sd = list->FCommon->C_SearchData;
    SetSearchDatasC(sd.sdUseOriginalSearchWord, sd.sdSearchWordTooLarge);
    if (sd.sdReplaceSearching) SetSearchDatasC(sd.sdUseOriginalReplaceWord, sd.sdReplaceWordTooLarge);
    search->SetSearchWordInfo(true);
    SetSearchInfos(list->ActiveEditor(), search, true);
    // The list has its word now: its highlight item and the toolbar offer it, and its hits show.
    SetMenuItem_Enabled_DSL();
    SetToolBarToDSLMenu();
    list->ActiveEditor()->InvalidateEditors();
    // The first time in the run, the search-word item is shown afresh so that the menu bar redraws it.
    if (!DiskSearchDatas().SearchWordItemRedrawn) {
        if (QAction* word = DSLItem(main, "DSL_SearchWordItem"); word && word->isVisible()) {
            word->setVisible(false);
            word->setVisible(true);
        }
        DiskSearchDatas().SearchWordItemRedrawn = true;
    }
}

// Makes this the current list window and takes over the main window's menu bar, shortcuts, toolbar
// and caption. Item states are set before the toolbar is filled from them, and the split positions
// are scaled last, once the list has the focus.
void TDiskSearchListForm::FormActivate() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    DiskSearchDatas().DiskSearchListForm = this;
    // Taken before the menus are merged, because the steps below may change the title. While a
    // progress window is up, the last line puts this caption back.
    const QString savedCaption = OwnCaption(main);
    RegisWrite_Active(OwnAppHandle());
    if (DiskSearchDatas().DSLMenu) {
        main->MergeChildMenu(DiskSearchDatas().DSLMenu);
        DidSetMenu = true;
    }
    ChildeNameChanged = false;
    // The shortcuts are set again only after a change, and the flag is lowered so that the next
    // activation skips this.
    if (ShortCutChanged) {
        main->SetShortCut_DSL();
        ShortCutChanged = false;
    }
    main->HasText = !QApplication::clipboard()->text().isEmpty();
    SetMenuItem_Enabled_DSL();
    SetAppMenuItem_Enabled_DSL(GetAppCount() > 1);
    SetToolBarToDSLMenu();
    const bool progress = ProgressShown();
    if (!progress) SetMainCaption();
    if (TDiskSearchLists* list = List(); list && list->ActiveEditor()) list->ActiveEditor()->setFocus();
    RestoreSizeInfo();
    DiskSearchListOpened = true;
    main->FCurrentFocus = 2;
    if (progress) main->setWindowTitle(savedCaption);
}

void TDiskSearchListForm::FormDeactivate() {
    if (!ProgressShown()) RestoreCaption();
}

// Binds the window to the current result folder: it reads that folder's search data and block
// lines and registers the folder as being shown.
void TDiskSearchListForm::FormShow() {
    // The folder is remembered because CurrentFSLDir can change while the window is open, and
    // FormClose has to remove the registration under the same name.
    UseFSLDir = MirezaDatas().CurrentFSLDir;
    ReadSearchData(OriginalSearchData, DirWithSlash(UseFSLDir) + QStringLiteral("DSL_Search_Data.dat"));
    RegisWrite_FSLDirShowing(UseFSLDir, OwnAppHandle());
    if (EditorMainForm()) DiskSearchDatas().DiskSearchListShowing = DiskSearchDatas().DiskSearchListShowed = true;
    SetSearchFileLineList();
}

void TDiskSearchListForm::FormHide() {
    RestoreCaption();
    if (TEditorMainForm* main = EditorMainForm()) {
        DiskSearchDatas().DiskSearchListShowing = false;
        main->setFocus();
    }
}

// Returns whether the window may really close, and does the hiding itself when it may not. With a
// main window and no general closing, the list is hidden through the main window and the answer is
// false. During the closing of all dialogs, the search-information window of this list is closed
// first and the answer is true.
bool TDiskSearchListForm::FormCloseQuery() {
    TEditorMainForm* main = EditorMainForm();
    const bool closingAll = DiskSearchDatas().ClosingAllDialogs;
    if (main && !closingAll) {
        HideDiskSearchListItemClick(main);
        return false;
    }
    // The search-information window opened for this list goes first.
    if (TSearchDataForm* info = SearchDialogsDatas().SearchDataForm;
        info && (info->SD_SearchWindowType == swDiskSearchList || (List() && info->SD_Editors == List())))
        info->close();
    return closingAll;
}

// Runs only for a real close. The list is saved before its block lines are freed, and the folder
// registration goes last.
void TDiskSearchListForm::FormClose() {
    RestoreCaption();
    DiskSearchDatas().DiskSearchListShowing = false;
    if (TEditorMainForm* main = EditorMainForm()) SaveDiskSearchList(main);
    FreeSearchFileLineList();
    RegisDelete_FSLDirShowing(UseFSLDir, OwnAppHandle());
}

// Needs only the query, because hiding the window is a side effect of it. Nothing happens while
// the list is working.
void TDiskSearchListForm::CloseBox() {
    if (DSL_Working) return;
    FormCloseQuery();
}

void TDiskSearchListForm::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // Qt also sends show events to a window that was never hidden by the program, for example when
    // it is restored from the minimized state. Showing limits FormShow to once per real showing.
    if (!Showing) {
        Showing = true;
        FormShow();
    }
}

void TDiskSearchListForm::hideEvent(QHideEvent* Event) {
    QWidget::hideEvent(Event);
    // Minimizing sends a hide event too, but isVisible stays true then, so the window still counts
    // as showing and FormHide is not run.
    if (Showing && !isVisible()) {
        Showing = false;
        FormHide();
    }
}

void TDiskSearchListForm::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    // A window squeezed to no width or height counts as not showing until it gets a size again;
    // DiskSearchListWindowDivideStateChanged relies on this flag.
    if (Showing) DiskSearchDatas().DiskSearchListShowing = width() > 0 && height() > 0;
    RestoreSizeInfo();
}

void TDiskSearchListForm::closeEvent(QCloseEvent* Event) {
    // A working list refuses at once, before FormCloseQuery could hide it. Otherwise an ignored
    // event usually means that the query has already hidden the window.
    if (DSL_Working || !FormCloseQuery()) {
        Event->ignore();
        return;
    }
    FormClose();
    Event->accept();
}

