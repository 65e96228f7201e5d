/*
 * Lets the user compose the buttons of the four toolbars (top, left, right, bottom) on working
 * lists, one per position, and hands them to the toolbars' shown lists only in Execute.
 * TempToolBtnList points at the working list on display; an edit changes that list first and then
 * rebuilds or rewrites the rows of ToolbarListBox from it, so row i stands for entry i, a null
 * entry being a space. Target tells whether files, named sets, and the initial and current
 * settings apply to all four positions or only to the one chosen in PosComboBox. Rows dragged
 * between or inside the two list boxes are not carried by the drag: the drop reads the selection
 * and runs the same routines as the buttons and keys. Programmatic changes of KindComboBox and
 * PosComboBox while the dialog opens are kept silent by Setting, so the refresh routines are then
 * called by hand.
 */
#include "ToolbarF.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "foundation/M_MenuCtrls.h"
#include "Mireza_Commands.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_ListBoxCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/BinaryIO.h"
#include "platform/Exceptions.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_SysUtils.h"
#include "foundation/DataFolderNames.h"

namespace {

// The unit name handed to ReportErrors and to the error texts, together with the name of the
// routine that ran.
const char* const kUnit = "ToolbarF";
const char* const kSpace = "空白";
// Stands in row 0 of a selection list that would otherwise be empty. Row 0 means "no named set":
// SelectListComboBoxChange loads nothing for it, and SaveBtnClick puts new names below it.
const char* const kNothing = "Nothing";
// What a drag carries: commands of the command list, or rows of the button list.
const char* const kCommandsFormat = "application/x-mrza-toolbar-commands";
// Accepted only for the sake of its name: the drop handler asks which of the two formats is
// present and never reads the data under it.
const char* const kRowsFormat = "application/x-mrza-toolbar-rows";

// What differs between the targets: the registry key for the last folder and extension, the word
// for captions and messages, the extension without its dot, the file holding the selection list,
// and the list type given to EditSelectList. Ext and ListFile are addresses, so the strings are
// read when they are needed and not when the table is built.
struct TTargetStrs {
    const char* Reg;
    const char* Title;
    const QString* Ext;
    const QString* ListFile;
    uint8_t ListType;
};
// Indexed by TToolbarTarget, so the order must follow that type: the row for all positions comes
// first, and toolbar position Pos (0 to 3) is row Pos + 1. Position 2, the right toolbar, is row
// 3.
const TTargetStrs kTargets[] = {
    {"ToolBarButton_All", "全部", &DataFolderNames::ToolBtnExt_All, &DataFolderNames::ToolBtnList_All, 76},
    {"ToolBarButton_Top", "上部", &DataFolderNames::ToolBtnExt_Top, &DataFolderNames::ToolBtnList_Top, 77},
    {"ToolBarButton_Left", "左部", &DataFolderNames::ToolBtnExt_Left, &DataFolderNames::ToolBtnList_Left, 78},
    {"ToolBarButton_Right", "右部", &DataFolderNames::ToolBtnExt_Right, &DataFolderNames::ToolBtnList_Right, 79},
    {"ToolBarButton_Bottom", "下部", &DataFolderNames::ToolBtnExt_Bottom, &DataFolderNames::ToolBtnList_Bottom, 80},
};

// Entry k stands for the template menu's top-level item tmFile + k, which SetCommandListBox opens
// for it. Adding, removing or reordering a word here without the same change in the menu would
// list the wrong commands.
const char* const kKinds[] = {"ファイル",   "ワークファイル", "編集",           "検索",  "オプション",
                              "ウィンドウ", "分割",           "ミレザエディタ", "ヘルプ"};

// A list box whose drags carry only a mark of where they came from; the rows are read at the drop.
class TToolBtnListBox : public QListWidget {
  public:
    // Format is the one MIME type this list's drags bear; the drop side tells the command list
    // from the button list by it.
    TToolBtnListBox(const char* Format, QWidget* Parent)
        : QListWidget(Parent), format_(QString::fromLatin1(Format)) {}

    // Around every drag started here: before it, and after it ended (dropped or not).
    std::function<void()> OnDragStart, OnDragEnd;

  protected:
    void startDrag(Qt::DropActions Actions) override {
        if (OnDragStart) OnDragStart();
        // The base call returns only when the drag is over, and a drop inside the dialog is
        // handled while it runs. By the time OnDragEnd is called, the drop handler has therefore
        // already set commandsDropped_.
        QListWidget::startDrag(Actions);
        if (OnDragEnd) OnDragEnd();
    }
    QStringList mimeTypes() const override { return {format_}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>&) const override {
        auto* data = new QMimeData;
        // A one-byte filler; the rows themselves are taken from the selection at the drop.
        data->setData(format_, QByteArrayLiteral("1"));
        return data;
    }

  private:
    QString format_;
};

// The commands below Item in depth-first menu order: every item with an image, descending into an
// item with sub-items only when its Tag is above 0.
void WalkCommands(const TMenuItem& Item, std::vector<TMenuItem*>& List) {
    for (int32_t i = 0; i < Item.Count(); ++i) {
        TMenuItem* sub = Item.Item(i);
        // An item is judged twice, for itself and for its sub-items. One with ImageIndex 5, Tag 0
        // and three sub-items is listed but its sub-items are left out; one with ImageIndex -1,
        // Tag 7 and three sub-items is not listed, but its sub-items are looked at.
        if (sub->ImageIndex >= 0) List.push_back(sub);
        if (sub->Count() > 0 && sub->Tag > 0) WalkCommands(*sub, List);
    }
}

// A null entry is a space between buttons, not an error, so every routine that goes through a
// working list has to expect null.
QString EntryText(const TMenuItem* Item) {
    return Item ? Item->Hint : QString::fromUtf8(kSpace);
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a
    // list could then set one of them off.
    b->setAutoDefault(false);
    return b;
}

QAction* PopItem(QMenu* Menu, const char* Name, const QString& Caption) {
    QAction* a = Menu->addAction(Caption);
    // ToolbarPopupMenuPopup refers to the items by these object names, so a name changed in one
    // place must be changed in the other.
    a->setObjectName(QString::fromLatin1(Name));
    return a;
}

} // namespace

QString ToolBarPositionWord(int32_t Pos) {
    // The + 1 skips the table's row for all positions: 0 gives the word for the top, 3 the word
    // for the bottom, while -1 or 4 gives an empty string.
    return Pos >= 0 && Pos < 4 ? QString::fromUtf8(kTargets[Pos + 1].Title) : QString();
}

// Writes each position as a block of 32-bit numbers: a start mark, one image index per button with
// -1 for a space, and an end mark. Position 0 holding a command with image 5 and then a space
// becomes 10000, 5, -1, 10001, and position 2 is framed by 30000 and 30001. A command is thus
// stored by its image index alone, and the file's length is a multiple of 4, which
// LoadToolBarButton checks.
QByteArray ToolBtnFileBytes(const std::vector<std::pair<int32_t, const TToolBtnList*>>& Positions) {
    QByteArray bytes;
    plat::BinaryWriter w(bytes);
    for (const auto& [pos, list] : Positions) {
        w.I32((pos + 1) * 10000);
        for (const TMenuItem* item : *list)
            w.I32(item ? item->ImageIndex : -1);
        w.I32((pos + 1) * 10000 + 1);
    }
    return bytes;
}

TToolbarForm::TToolbarForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ToolbarForm"));
    SetSelfRegPath(QStringLiteral("ToolbarDlg"));
    TempCaption = QStringLiteral("ツールバーボタン");
    setWindowTitle(TempCaption);
    setMinimumSize(600, 400);
    // The controls must exist before RegisRead, which sets All_ToolBarCheck. The working lists are
    // still empty at this point; they are filled when the dialog is first shown.
    BuildControls();
    TempToolBtnList = &TempToolBtnList_Top;
    ShowToolBtnList = GetShowToolBtnList(0);
    ReportErrors(kUnit, "FormCreate", this, [&] {
        RegisRead();
        Load_ToolBtnSetLists();
    });
}

TToolbarForm::~TToolbarForm() = default;

// Creates the controls, lays them out and connects them. The order matters in places: the event
// filters go in only after both list boxes exist, because eventFilter uses both of them, and no
// popup menu item is connected before its menu is there. The controls are owned through Qt's
// parent chain and are not deleted by hand.
void TToolbarForm::BuildControls() {
    auto* top = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    All_ToolBarCheck = new QCheckBox(QStringLiteral("全部(&M)"), this);
    All_ToolBarCheck->setObjectName(QStringLiteral("All_ToolBarCheck"));
    PosComboBox = new TM_ComboBox(this);
    PosComboBox->setObjectName(QStringLiteral("PosComboBox"));
    PosComboBox->addItems({QStringLiteral("上部（Top）"), QStringLiteral("左部（Left）"),
                           QStringLiteral("右部（Right）"), QStringLiteral("下部（Bottom）")});
    ToolBar_DoShowCheck = new QCheckBox(QStringLiteral("表示(&P)"), this);
    ToolBar_DoShowCheck->setObjectName(QStringLiteral("ToolBar_DoShowCheck"));
    WrapToolBar_TopCheck = new QCheckBox(QStringLiteral("上部 ： 折り返す(&C)"), this);
    WrapToolBar_TopCheck->setObjectName(QStringLiteral("WrapToolBar_TopCheck"));
    auto* selectLabel = new QLabel(QStringLiteral("選択"), this);
    SelectListComboBox = new TM_ComboBox(this);
    SelectListComboBox->setObjectName(QStringLiteral("SelectListComboBox"));
    SelectListComboBox->setMinimumWidth(120);
    selectLabel->setBuddy(SelectListComboBox);
    SelectListEditBtn = Button(this, "SelectListEditBtn", QStringLiteral("編集(&K) →"));
    head->addWidget(All_ToolBarCheck);
    head->addWidget(PosComboBox);
    head->addWidget(ToolBar_DoShowCheck);
    head->addWidget(WrapToolBar_TopCheck);
    head->addStretch(1);
    head->addWidget(selectLabel);
    head->addWidget(SelectListComboBox);
    head->addWidget(SelectListEditBtn);
    top->addLayout(head);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* body = new QHBoxLayout(group);
    // The command side.
    auto* commandSide = new QVBoxLayout;
    KindComboBox = new TM_ComboBox(this);
    KindComboBox->setObjectName(QStringLiteral("KindComboBox"));
    for (const char* k : kKinds)
        KindComboBox->addItem(QString::fromUtf8(k));
    auto* commandList = new TToolBtnListBox(kCommandsFormat, this);
    CommandListBox = commandList;
    // A drag of commands that is dropped nowhere leaves the command list as it was, with the focus.
    commandList->OnDragStart = [this] {
        // Remembered because the current row can change during the drag; OnDragEnd puts it back
        // when nothing was dropped.
        commandDragRow_ = CommandListBox->currentRow();
        commandsDropped_ = false;
    };
    commandList->OnDragEnd = [this] {
        // NoUpdate moves only the current row and leaves the selected rows as they are, so the
        // same commands can be dragged again. After a successful drop the focus has already gone
        // to ToolbarListBox and is left there.
        if (!commandsDropped_) {
            if (commandDragRow_ >= 0)
                CommandListBox->selectionModel()->setCurrentIndex(CommandListBox->model()->index(commandDragRow_, 0),
                                                                  QItemSelectionModel::NoUpdate);
            CommandListBox->setFocus();
        }
        ResetDrag();
    };
    CommandListBox->setObjectName(QStringLiteral("CommandListBox"));
    Command_Line_Total_Label = new QLabel(this);
    Command_Line_Total_Label->setObjectName(QStringLiteral("Command_Line_Total_Label"));
    commandSide->addWidget(KindComboBox);
    commandSide->addWidget(CommandListBox, 1);
    commandSide->addWidget(Command_Line_Total_Label);
    // The buttons between.
    auto* buttons = new QVBoxLayout;
    AddBtn = Button(this, "AddBtn", QStringLiteral("追加(&A) →"));
    InsertBtn = Button(this, "InsertBtn", QStringLiteral("挿入(&I) →"));
    SpaceBtn = Button(this, "SpaceBtn", QStringLiteral("空白(&S)"));
    DeleteBtn = Button(this, "DeleteBtn", QStringLiteral("削除(&D)"));
    UpBtn = Button(this, "UpBtn", QStringLiteral("上へ(&U)"));
    DownBtn = Button(this, "DownBtn", QStringLiteral("下へ(&W)"));
    for (QPushButton* b : {AddBtn, InsertBtn, SpaceBtn, DeleteBtn, UpBtn, DownBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // The button side.
    auto* toolbarSide = new QVBoxLayout;
    auto* toolbarLabel = new QLabel(QStringLiteral("ツールボタン"), this);
    ToolbarListBox = new TToolBtnListBox(kRowsFormat, this);
    ToolbarListBox->setObjectName(QStringLiteral("ToolbarListBox"));
    Toolbar_Line_Total_Label = new QLabel(this);
    Toolbar_Line_Total_Label->setObjectName(QStringLiteral("Toolbar_Line_Total_Label"));
    toolbarSide->addWidget(toolbarLabel);
    toolbarSide->addWidget(ToolbarListBox, 1);
    toolbarSide->addWidget(Toolbar_Line_Total_Label);
    body->addLayout(commandSide, 1);
    body->addSpacing(16);
    body->addLayout(buttons);
    body->addSpacing(6);
    body->addLayout(toolbarSide, 1);
    top->addWidget(group, 1);

    auto* foot = new QHBoxLayout;
    InitBtn = Button(this, "InitBtn", QStringLiteral("初期設定(&B)"));
    CurrentBtn = Button(this, "CurrentBtn", QStringLiteral("現状(&N)"));
    LoadBtn = Button(this, "LoadBtn", QStringLiteral("読み込み(&L)"));
    SaveBtn = Button(this, "SaveBtn", QStringLiteral("保存(&V)"));
    OKBtn = Button(this, "OKBtn", QStringLiteral("OK"));
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ(&H)"));
    for (QPushButton* b : {InitBtn, CurrentBtn, LoadBtn, SaveBtn})
        foot->addWidget(b);
    foot->addStretch(1);
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn})
        foot->addWidget(b);
    top->addLayout(foot);

    // The filter sits on the lists for key presses, and further down on their viewports, because
    // drag, drop and mouse events of a scrolling view arrive at the viewport and not at the list.
    for (QListWidget* list : {CommandListBox, ToolbarListBox}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setDragEnabled(true);
        list->setDefaultDropAction(Qt::MoveAction);
        list->setUniformItemSizes(true);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        list->installEventFilter(this);
    }
    // Commands can be dragged out of the command list but nothing can be dropped on it; the button
    // list is also a drop target, for commands and for its own rows.
    CommandListBox->setDragDropMode(QAbstractItemView::DragOnly);
    ToolbarListBox->setDragDropMode(QAbstractItemView::DragDrop);
    ToolbarListBox->setAcceptDrops(true);
    ToolbarListBox->viewport()->setAcceptDrops(true);
    ToolbarListBox->viewport()->installEventFilter(this);
    CommandListBox->viewport()->installEventFilter(this);

    // Scrolls the button list while a drag is held, ten times a second, using the DragScrollCode
    // and DragLinePos last set by ListBox_DragOver. It is not started here; ResetDrag stops it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] {
        ReportErrors(kUnit, "Timer1Timer", this,
                     [&] { ListBox_VScroll(ToolbarListBox, DragScrollCode, DragLinePos); });
    });

    CommandPopupMenu = new QMenu(this);
    CommandPopupMenu->setObjectName(QStringLiteral("CommandPopupMenu"));
    PopItem(CommandPopupMenu, "M1_CancelPopItem", QStringLiteral("M1：キャンセル(&T)"));
    CommandPopupMenu->addSeparator();
    connect(PopItem(CommandPopupMenu, "Cmd_TopInsertPopItem", QStringLiteral("先頭に挿入(&Y)")),
            &QAction::triggered, this, [this] { Add_Insert(0); });
    connect(PopItem(CommandPopupMenu, "Cmd_AddPopItem", QStringLiteral("最後に追加(&H)")),
            &QAction::triggered, this, [this] { Add_Insert(2); });
    connect(PopItem(CommandPopupMenu, "Cmd_InsertPopItem", QStringLiteral("現在行前に挿入(&B)")),
            &QAction::triggered, this, [this] { Add_Insert(1); });
    CommandPopupMenu->addSeparator();
    connect(PopItem(CommandPopupMenu, "Help_Cmd_PopItem", QStringLiteral("ヘルプ(&M)")), &QAction::triggered,
            this, [] { DoShowHelp(60504010); });

    ToolbarPopupMenu = new QMenu(this);
    ToolbarPopupMenu->setObjectName(QStringLiteral("ToolbarPopupMenu"));
    PopItem(ToolbarPopupMenu, "M2_CancelPopItem", QStringLiteral("M2：キャンセル(&T)"));
    ToolbarPopupMenu->addSeparator();
    // Paired with captions below by index, so both arrays need the same number of entries in the
    // same order. The numbers given to Add_Insert are its modes: 0 top, 1 before the current row,
    // 2 end, 5 space.
    const std::pair<const char*, std::function<void()>> items[] = {
        {"SpacePopItem", [this] { Add_Insert(5); }},
        {"InsertPopItem", [this] { Add_Insert(1); }},
        {"TopInsertPopItem", [this] { Add_Insert(0); }},
        {"AddPopItem", [this] { Add_Insert(2); }},
        {"MoveTopPopItem", [this] { MoveSelectItemsTo(0); }},
        {"MoveEndPopItem", [this] { MoveSelectItemsTo(-1); }},
        {"DeletePopItem", [this] { Delete(); }},
        {"DeleteSelectPopItem", [this] { DeleteSelect(); }},
        {"DeleteDuplicateUpPopItem", [this] { DeleteDuplicateLines(true); }},
        {"DeleteDuplicateDownPopItem", [this] { DeleteDuplicateLines(false); }},
        {"SelectAllPopItem", [this] { ToolbarListBox->selectAll(); }},
        {"HelpPopItem", [] { DoShowHelp(60504020); }},
    };
    const char* const captions[] = {"空白(&Y)",
                                    "挿入(&H)",
                                    "先頭に挿入(&B)",
                                    "最後に追加(&U)",
                                    "先頭に移動(&J)",
                                    "最後に移動(&N)",
                                    "削除(&I)",
                                    "選択削除(&K)",
                                    "重複行削除：上方優先(&O)",
                                    "重複行削除：下方優先(&L)",
                                    "すべて選択(&P)",
                                    "ヘルプ(&M)"};
    for (size_t i = 0; i < std::size(items); ++i) {
        // The indexes before which a separator goes: the moves (4), the deletions (6), the
        // duplicate deletions (8), select all (10) and help (11). A new item inserted above shifts
        // them all.
        if (i == 4 || i == 6 || i == 8 || i == 10 || i == 11) ToolbarPopupMenu->addSeparator();
        connect(PopItem(ToolbarPopupMenu, items[i].first, QString::fromUtf8(captions[i])),
                &QAction::triggered, this, items[i].second);
    }

    // The states are worked out at each opening of the menu, since the rows and the selection
    // change in between.
    connect(ToolbarPopupMenu, &QMenu::aboutToShow, this, [this] { ToolbarPopupMenuPopup(); });

    // For a scrolling view the requested point is in viewport coordinates, so it is the viewport
    // that maps it to the screen.
    connect(CommandListBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& P) { CommandPopupMenu->popup(CommandListBox->viewport()->mapToGlobal(P)); });
    connect(ToolbarListBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& P) { ToolbarPopupMenu->popup(ToolbarListBox->viewport()->mapToGlobal(P)); });
    connect(CommandListBox, &QListWidget::currentRowChanged, this, [this] { ShowCounters(); });
    connect(ToolbarListBox, &QListWidget::currentRowChanged, this, [this] { ShowCounters(); });
    // currentIndexChanged also fires when code sets the index, hence the test of Setting; without
    // it showEvent would fill the lists while it is still arranging the combo boxes.
    connect(KindComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!Setting) ReportErrors(kUnit, "KindComboBoxChange", this, [&] { SetCommandListBox(); });
    });
    connect(PosComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!Setting) ReportErrors(kUnit, "PosComboBoxChange", this, [&] { PosComboBoxChanged(true); });
    });
    // activated and clicked answer only to the user. That is why the code can call setCurrentIndex
    // on SelectListComboBox or setChecked on the check boxes without loading a set or switching a
    // toolbar.
    connect(SelectListComboBox, &QComboBox::activated, this, [this] { SelectListComboBoxChange(); });
    connect(All_ToolBarCheck, &QCheckBox::clicked, this, [this] { All_ToolBarCheckClick(); });
    connect(ToolBar_DoShowCheck, &QCheckBox::clicked, this, [this] { ToolBar_DoShowCheckClick(); });
    connect(SelectListEditBtn, &QPushButton::clicked, this, [this] { SelectListEditBtnClick(); });
    connect(AddBtn, &QPushButton::clicked, this, [this] { Add_Insert(2); });
    connect(InsertBtn, &QPushButton::clicked, this, [this] { Add_Insert(1); });
    connect(SpaceBtn, &QPushButton::clicked, this, [this] { Add_Insert(5); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { Delete(); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { UpDown(true); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { UpDown(false); });
    connect(InitBtn, &QPushButton::clicked, this, [this] { InitBtnClick(); });
    connect(CurrentBtn, &QPushButton::clicked, this, [this] { CurrentBtnClick(); });
    connect(LoadBtn, &QPushButton::clicked, this, [this] { LoadBtnClick(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        ToolbarResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        repaint();
        DoShowHelp(60504000);
    });
}

// ---- targets and the strings that go with them

TToolbarTarget TToolbarForm::Target() const {
    // The check box wins over PosComboBox, which still decides which position's rows are
    // displayed. The clamp turns an index of -1 into the top position, and the + 1 turns a
    // position into a target: index 2 gives 3, the right toolbar.
    if (All_ToolBarCheck->isChecked()) return tbtAll;
    return TToolbarTarget(std::clamp(PosComboBox->currentIndex(), 0, 3) + 1);
}

// Refreshes RegS, TitleS and ExtS for the present target. They are not kept up to date by
// themselves, so each routine that builds a caption, message, registry path or file name from them
// calls this first.
void TToolbarForm::SetToolBar_Strs() {
    const TTargetStrs& t = kTargets[Target()];
    RegS = QString::fromLatin1(t.Reg);
    TitleS = QString::fromUtf8(t.Title);
    ExtS = *t.Ext;
}

// Returns the member itself, so assigning to the result changes the working copy. A position
// outside 0 to 3 falls back to the top list.
TToolBtnList& TToolbarForm::WorkingList(int32_t Pos) {
    switch (Pos) {
    case 1:
        return TempToolBtnList_Left;
    case 2:
        return TempToolBtnList_Right;
    case 3:
        return TempToolBtnList_Bottom;
    default:
        return TempToolBtnList_Top;
    }
}

QStringList& TToolbarForm::ToolBtnSetList(TToolbarTarget ATarget) {
    switch (ATarget) {
    case tbtTop:
        return ToolBtnSetList_Top;
    case tbtLeft:
        return ToolBtnSetList_Left;
    case tbtRight:
        return ToolBtnSetList_Right;
    case tbtBottom:
        return ToolBtnSetList_Bottom;
    default:
        return ToolBtnSetList_All;
    }
}

// The row of SelectListComboBox last chosen for a target, kept apart per target so that switching
// to another position and back shows the same choice again.
int32_t& TToolbarForm::ItemIndex(TToolbarTarget ATarget) {
    switch (ATarget) {
    case tbtTop:
        return ItemIndex_Top;
    case tbtLeft:
        return ItemIndex_Left;
    case tbtRight:
        return ItemIndex_Right;
    case tbtBottom:
        return ItemIndex_Bottom;
    default:
        return ItemIndex_All;
    }
}

// ---- showing and closing

void TToolbarForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A dialog hidden and shown again must not run the setup twice: it would overwrite the edited
    // working lists with the toolbars' shown ones.
    if (Opened) return;
    ReportErrors(kUnit, "FormShow", this, [&] {
        if (AppRegistry()) RegisWrite_Handle(QStringLiteral("Toolbar"), OwnAppHandle());
        SetToolBtnListFromShowBtnList();
        // Silences the change handlers of both combo boxes until the end of this block. Their work
        // is done by the direct calls to SetCommandListBox and PosComboBoxChanged below.
        const QScopedValueRollback<bool> guard(Setting, true);
        KindComboBox->setCurrentIndex(0);
        // A PosType of 1 to 4 opens the dialog on that one toolbar, for example 3 on the right one
        // (index 2). Other values open it for all positions. Either way the check state read by
        // RegisRead is replaced here.
        if (PosType >= 1 && PosType <= 4) {
            PosComboBox->setCurrentIndex(PosType - 1);
            All_ToolBarCheck->setChecked(false);
        } else {
            PosComboBox->setCurrentIndex(0);
            All_ToolBarCheck->setChecked(true);
        }
        SetCommandListBox();
        StandardForm = MirezaDatas().MainForm;
        ReadPosSize(QStringLiteral("Main"), 600, 400, true, true);
        Opened = true;
        PosComboBoxChanged(true);
        WrapToolBar_TopCheck->setChecked(ToolBtnDatas().ToolBarWrap_Top);
        SetToolBar_Strs();
        ToolbarListBox->setFocus();
    });
}

void TToolbarForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // The caption is renewed whenever the window becomes active.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) SetCaption();
}

// Both accept and reject end here, so the check state and the selection lists are saved on Cancel
// as well; only the button lists themselves depend on OK. The position is written only if the
// opening got far enough to have read it. The base call stands outside the reported block and
// comes last, as it closes the dialog.
void TToolbarForm::done(int Result) {
    ResetDrag();
    ReportErrors(kUnit, "FormClose", this, [&] {
        RegisWrite();
        if (AppRegistry()) RegisWrite_Handle(QStringLiteral("Toolbar"), 0);
        Save_ToolBtnSetLists();
        if (Opened) WritePosSize(QStringLiteral("Main"));
    });
    TDlgForm::done(Result);
}

void TToolbarForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    // Without a stored value the dialog starts with all positions checked.
    All_ToolBarCheck->setChecked(reg->ValueExists(QStringLiteral("All_ToolBar"))
                                     ? reg->ReadBool(QStringLiteral("All_ToolBar"))
                                     : true);
}

void TToolbarForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // The key is emptied before it is written, so no outdated value stays in it; a value added to
    // this dialog's common key has to be written again here each time.
    reg->DeleteKey(SelfRegPath_Common);
    if (reg->OpenKey(SelfRegPath_Common, true))
        reg->WriteBool(QStringLiteral("All_ToolBar"), All_ToolBarCheck->isChecked());
}

void TToolbarForm::SetCaption() {
    SetToolBar_Strs();
    TempCaption = QStringLiteral("ツールバーボタン - ") + TitleS;
    setWindowTitle(GetCaption(TempCaption));
}

void TToolbarForm::Load_ToolBtnSetLists() {
    const QString dir = GetAppDataDir();
    for (uint8_t t = tbtAll; t <= tbtBottom; ++t) {
        QStringList& list = ToolBtnSetList(TToolbarTarget(t));
        list.clear();
        // A missing or unreadable file counts as an empty list, and an empty list gets its row 0,
        // so the combo box has a "no named set" row from the start.
        QFile f(dir + u'/' + *kTargets[t].ListFile);
        if (f.open(QIODevice::ReadOnly)) list = HistoryLinesFromBytes(f.readAll());
        if (list.isEmpty()) list << QString::fromLatin1(kNothing);
    }
}

void TToolbarForm::Save_ToolBtnSetLists() {
    const QString dir = GetAppDataDir();
    for (uint8_t t = tbtAll; t <= tbtBottom; ++t) {
        // A list file that cannot be written is left as it was.
        QSaveFile f(dir + u'/' + *kTargets[t].ListFile);
        const QByteArray bytes = HistoryBytesFromLines(ToolBtnSetList(TToolbarTarget(t)));
        // QSaveFile writes to a temporary file and replaces the real one only at commit, which is
        // reached only when the full length was written.
        if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()) f.commit();
    }
}

// ---- the lists

void TToolbarForm::SetToolBtnListFromShowBtnList() {
    for (int32_t pos = 0; pos < 4; ++pos)
        if (const TToolBtnList* shown = GetShowToolBtnList(pos)) WorkingList(pos) = *shown;
}

// Takes back the edits of the current target only: all four lists when all positions are checked,
// otherwise just the one where pos + 1 equals the target. The working copies of other positions
// keep their edits.
void TToolbarForm::SetOriginal() {
    const TToolbarTarget t = Target();
    for (int32_t pos = 0; pos < 4; ++pos)
        if (t == tbtAll || t == pos + 1)
            if (const TToolBtnList* shown = GetShowToolBtnList(pos)) WorkingList(pos) = *shown;
}

// Refills the command rows for the chosen kind. Row i of CommandListBox and entry i of
// FCommandMenuList belong together, and Add_Insert depends on it, so the two are always cleared
// and filled as a pair. A kind without a matching menu item leaves both empty.
void TToolbarForm::SetCommandListBox() {
    CommandListBox->clear();
    FCommandMenuList.clear();
    const int kind = KindComboBox->currentIndex();
    TMenuItem& menu = TempMenu();
    if (kind >= 0 && kind + tmFile < menu.Count()) WalkCommands(*menu.Item(kind + tmFile), FCommandMenuList);
    for (const TMenuItem* item : FCommandMenuList) {
        auto* row = new QListWidgetItem(EntryText(item), CommandListBox);
        row->setSizeHint(QSize(0, 20));
    }
    if (CommandListBox->count() > 0) CommandListBox->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    CalcListBoxScrollWidth();
    ShowCounters();
}

// Rebuilds the rows from the working list, which is the master. Clearing the box also drops its
// current row and selection, so callers read those before the call and set new ones with
// SelectRows or setCurrentRow afterwards.
void TToolbarForm::RefillRows() {
    ToolbarListBox->clear();
    if (!TempToolBtnList) return;
    for (const TMenuItem* item : *TempToolBtnList) {
        auto* row = new QListWidgetItem(EntryText(item), ToolbarListBox);
        row->setSizeHint(QSize(0, 20));
    }
}

void TToolbarForm::SetToolBarListBox() {
    RefillRows();
    if (ToolbarListBox->count() > 0) ToolbarListBox->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    CalcListBoxScrollWidth();
    ShowCounters();
}

// Works out the horizontal scroll range from the widest text plus 30 pixels. With a widest text of
// 200 and a viewport of 180 the range is 0 to 50; with a widest text of 100 it is 0 and there is
// nothing to scroll. It has to run again after every refill.
void TToolbarForm::CalcListBoxScrollWidth() {
    // The rows show the command's text after the room of its image.
    for (QListWidget* list : {CommandListBox, ToolbarListBox}) {
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
        list->setMinimumWidth(0);
        list->horizontalScrollBar()->setRange(0, std::max(0, widest + 16 + 14 - list->viewport()->width()));
    }
}

void TToolbarForm::ShowCounters() {
    // Rows count from 0 and "none" is -1, so the + 1 gives "3 / 12" for the third of twelve rows
    // and "0 / 0" for an empty list.
    Command_Line_Total_Label->setText(QString::number(CommandListBox->currentRow() + 1) +
                                      QStringLiteral(" / ") + QString::number(CommandListBox->count()));
    Toolbar_Line_Total_Label->setText(QString::number(ToolbarListBox->currentRow() + 1) +
                                      QStringLiteral(" / ") + QString::number(ToolbarListBox->count()));
}

// The result is in ascending order. DeleteSelect relies on that to erase from the back, and
// MoveSelectItemsTo to search it with binary_search.
std::vector<int> TToolbarForm::SelectedRows(const QListWidget* List) const {
    std::vector<int> rows;
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->isSelected()) rows.push_back(i);
    return rows;
}

// Selects Count rows from First and makes Current the current row, in place of any earlier
// selection. First 2 with Count 3 selects rows 2, 3 and 4; rows outside the list are skipped. A
// Count of 0 with Current -1 leaves nothing selected, which the deletions use when no row is
// suitable.
void TToolbarForm::SelectRows(int First, int Count, int Current) {
    ToolbarListBox->clearSelection();
    if (Current >= 0 && Current < ToolbarListBox->count())
        ToolbarListBox->setCurrentRow(Current, QItemSelectionModel::Current);
    for (int i = First; i < First + Count && i < ToolbarListBox->count(); ++i)
        if (i >= 0) ToolbarListBox->item(i)->setSelected(true);
    ListBox_ShowSelectItems(ToolbarListBox, First, Count);
    CalcListBoxScrollWidth();
    ShowCounters();
}

// Switches the display to the position in PosComboBox. Only the pointer moves, so edits made to
// the previous position stay in its own list. Reload rebuilds SelectListComboBox for the target
// and brings back its remembered row; LoadToolBarButton passes false so that the set just chosen
// stays selected.
void TToolbarForm::PosComboBoxChanged(bool Reload) {
    const int pos = std::clamp(PosComboBox->currentIndex(), 0, 3);
    TempToolBtnList = &WorkingList(pos);
    ShowToolBtnList = GetShowToolBtnList(pos);
    const TToolBtnDatas& d = ToolBtnDatas();
    const bool shown[] = {d.ToolBarShow_Top, d.ToolBarShow_Left, d.ToolBarShow_Right, d.ToolBarShow_Bottom};
    ToolBar_DoShowCheck->setChecked(shown[pos]);
    if (Reload) {
        Change_SelectListComboBox();
        SetItemIndex_SelectListComboBox();
    }
    SetToolBarListBox();
    SetCaption();
}

void TToolbarForm::Change_SelectListComboBox() {
    SelectListComboBox->clear();
    SelectListComboBox->addItems(ToolBtnSetList(Target()));
    if (SelectListComboBox->count() > 0) SelectListComboBox->setCurrentIndex(0);
}

void TToolbarForm::SetItemIndex_SelectListComboBox() {
    const int32_t row = ItemIndex(Target());
    // Change_SelectListComboBox has put the box on row 0. If the list has since become shorter
    // than the remembered row, it stays there.
    if (row < SelectListComboBox->count()) SelectListComboBox->setCurrentIndex(row);
}

void TToolbarForm::All_ToolBarCheckClick() {
    ReportErrors(kUnit, "All_ToolBarCheckClick", this, [&] { PosComboBoxChanged(true); });
    // Switching the target acts like choosing the remembered row: if that row is above 0, its file
    // is loaded into the working lists of the new target at once.
    SelectListComboBoxChange();
}

void TToolbarForm::ToolBar_DoShowCheckClick() {
    TToolBtnDatas& d = ToolBtnDatas();
    bool* shown[] = {&d.ToolBarShow_Top, &d.ToolBarShow_Left, &d.ToolBarShow_Right, &d.ToolBarShow_Bottom};
    *shown[std::clamp(PosComboBox->currentIndex(), 0, 3)] = ToolBar_DoShowCheck->isChecked();
}

// ---- adding, deleting and moving rows

void TToolbarForm::Add_Insert(uint8_t Mode, int DropRow) {
    const char* word = Mode == 0   ? "先頭に挿入"
                       : Mode == 1 ? "現在行の前に挿入"
                       : Mode == 2 ? "最後に追加"
                       : Mode == 3 ? "ドラッグ＆ドロップ"
                                   : "空白";
    const QString routine = QString::fromUtf8(word) + QStringLiteral("：Add_Insert");
    try {
        if (!TempToolBtnList)
            Error_CreateObject(QString::fromLatin1(kUnit), QStringLiteral("Add_Insert"),
                               QStringLiteral("TempToolBtnList"));
        const std::vector<int> commands = SelectedRows(CommandListBox);
        // A space needs no selected command; the other modes beep and change nothing.
        if (commands.empty() && Mode != 5) {
            DoBeep();
            return;
        }
        TToolBtnList& list = *TempToolBtnList;
        const int before = int(list.size());
        int b = ToolbarListBox->currentRow();
        if (Mode == 0) b = 0;
        if (Mode == 3) b = DropRow >= 0 && DropRow < before ? DropRow : -1;
        // Keeps the place of the first new row for the selection afterwards, because b moves on
        // with each insertion.
        int first = b;
        int added = 0;
        if (Mode == 5) {
            // With no current row the space goes to the top.
            if (b < 0 || b > before) first = b = 0;
            list.insert(list.begin() + b, nullptr);
            added = 1;
        } else {
            // Inserting at b and then advancing it keeps the commands in their listed order. With
            // the current row 1 and two commands selected, they land in rows 1 and 2, and first 1
            // with added 2 selects exactly those. When appending to five rows, first becomes 5.
            for (int row : commands) {
                if (row < 0 || row >= int(FCommandMenuList.size())) continue;
                TMenuItem* item = FCommandMenuList[size_t(row)];
                if (Mode == 2 || b < 0) {
                    list.push_back(item);
                } else {
                    list.insert(list.begin() + b, item);
                    ++b;
                }
                ++added;
            }
            if (Mode == 2 || first < 0) first = before;
        }
        // Nothing was put in, so the rows and their selection stay as they are.
        if (added == 0) return;
        RefillRows();
        SelectRows(first, added, first);
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QString::fromLatin1(kUnit), routine, e), this);
    }
}

void TToolbarForm::Delete() {
    ReportErrors(kUnit, "Delete", this, [&] {
        const int i = ToolbarListBox->currentRow();
        if (!TempToolBtnList || i < 0 || i >= int(TempToolBtnList->size())) return;
        TempToolBtnList->erase(TempToolBtnList->begin() + i);
        RefillRows();
        // The row that moves up into the gap becomes current, or the new last row when the last
        // was deleted: deleting row 2 of three gives 1. Deleting the only row gives -1, and then
        // nothing is selected.
        const int next = std::min(i, ToolbarListBox->count() - 1);
        SelectRows(next, next >= 0 ? 1 : 0, next);
    });
}

// The items that work on the toolbar's rows are offered only when there are rows to work on: the
// moves and the deletion of the selection need a selected row, the deletion and the duplicate
// deletion a current row, the selection of all rows any row.
void TToolbarForm::ToolbarPopupMenuPopup() {
    const bool rows = TempToolBtnList && ToolbarListBox->count() > 0;
    const bool selected = rows && !SelectedRows(ToolbarListBox).empty();
    const bool current = rows && ToolbarListBox->currentRow() >= 0;
    // The names must match the object names given in BuildControls. The adding items are not
    // listed here and stay as they are, since Add_Insert itself answers a missing command
    // selection with a beep.
    SetMenuItemsEnabled(ToolbarPopupMenu, {
        {"MoveTopPopItem", selected},
        {"MoveEndPopItem", selected},
        {"DeletePopItem", current},
        {"DeleteSelectPopItem", selected},
        {"DeleteDuplicateUpPopItem", current},
        {"DeleteDuplicateDownPopItem", current},
        {"SelectAllPopItem", rows},
    });
}

void TToolbarForm::DeleteSelect() {
    ReportErrors(kUnit, "DeleteSelect", this, [&] {
        const std::vector<int> rows = SelectedRows(ToolbarListBox);
        if (!TempToolBtnList || rows.empty()) return;
        if (MessageDlgCenterPos(QStringLiteral("選択行を削除しますか？"), mtConfirmation, mbYesNo, mbYes,
                                this) != mrYes)
            return;
        // From the last row to the first, so that an erasure does not shift the rows still to be
        // deleted: for rows 1 and 3, row 3 goes first and row 1 is still the right one.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if (*it < int(TempToolBtnList->size())) TempToolBtnList->erase(TempToolBtnList->begin() + *it);
        RefillRows();
        // The row just above the first deleted one becomes current. If the deletion began at row
        // 0, no row is selected.
        const int above = rows.front() - 1;
        if (above >= 0)
            SelectRows(above, 1, above);
        else
            SelectRows(0, 0, -1);
    });
}

// Removes repeated commands from the displayed list, keeping the upper or the lower one of each
// group. For A, B, A the result is A, B when the upper one is kept and B, A when the lower one is.
void TToolbarForm::DeleteDuplicateLines(bool KeepUpper) {
    ReportErrors(kUnit, "DeleteDuplicateLines", this, [&] {
        const int current = ToolbarListBox->currentRow();
        if (!TempToolBtnList || current < 0) return;
        if (!Confirm_DeleteDuplicateLines(KeepUpper, this)) return;
        TToolBtnList& list = *TempToolBtnList;
        const int before = int(list.size());
        // Entries are equal when their hints are, even if they are different menu items. Spaces
        // never match anything, so separating spaces survive.
        auto same = [&](int a, int b) {
            return list[size_t(a)] && list[size_t(b)] && list[size_t(a)]->Hint == list[size_t(b)]->Hint;
        };
        if (KeepUpper) {
            // Going upwards from the end, entry i goes if any entry above it equals it. The break
            // is needed because after the erasure i no longer denotes the entry being compared;
            // the entries that moved up have already been checked.
            for (int i = int(list.size()) - 1; i > 0; --i)
                for (int j = 0; j < i; ++j)
                    if (same(i, j)) {
                        list.erase(list.begin() + i);
                        break;
                    }
        } else {
            for (int i = 0; i < int(list.size());) {
                bool repeated = false;
                for (int j = i + 1; j < int(list.size()) && !repeated; ++j)
                    repeated = same(i, j);
                // After an erasure the next entry has moved into place i, so i advances only when
                // the entry was kept.
                if (repeated)
                    list.erase(list.begin() + i);
                else
                    ++i;
            }
        }
        RefillRows();
        // At least one entry of each group remains and there was a current row to begin with, so
        // the list cannot be empty here and next is a valid row.
        const int next = std::min(current, ToolbarListBox->count() - 1);
        SelectRows(next, 1, next);
        Msg_DeleteDuplicateLines(KeepUpper, before, before - int(list.size()), this);
    });
}

void TToolbarForm::UpDown(bool Up) {
    ReportErrors(kUnit, Up ? "Up" : "Down", this, [&] {
        if (!TempToolBtnList) return;
        TToolBtnList& list = *TempToolBtnList;
        // ListBox_UpDown decides which rows trade places; the callback carries each exchange over
        // to the working list and then rewrites the two texts from it. Without the swap the rows
        // and the list would no longer agree, and OK would apply the old order.
        ListBox_UpDown(
            ToolbarListBox,
            [&](int From, int To) {
                std::swap(list[size_t(From)], list[size_t(To)]);
                ToolbarListBox->item(From)->setText(EntryText(list[size_t(From)]));
                ToolbarListBox->item(To)->setText(EntryText(list[size_t(To)]));
            },
            Up);
        ShowCounters();
    });
}

// Gathers the selected rows, in their order, in front of row Target, or at the end when Target is
// -1. Inside this method the parameter hides the method Target(), so the name here means a row and
// not a toolbar target.
void TToolbarForm::MoveSelectItemsTo(int Target) {
    ReportErrors(kUnit, "MoveSelectItemsTo", this, [&] {
        if (!TempToolBtnList) return;
        TToolBtnList& list = *TempToolBtnList;
        const std::vector<int> rows = SelectedRows(ToolbarListBox);
        if (rows.empty()) return;
        TToolBtnList moved, rest;
        int insertAt = -1; // in rest: the first row not moved at or after Target
        // For A, B, C, D, E with B and D selected and Target 4, rest is A, C when E is reached, so
        // insertAt is 2 and the result is A, C, B, D, E. With Target 1, itself a selected row, the
        // next unselected row C decides, giving A, B, D, C, E.
        for (int i = 0; i < int(list.size()); ++i) {
            const bool selected = std::binary_search(rows.begin(), rows.end(), i);
            if (selected) {
                moved.push_back(list[size_t(i)]);
            } else {
                if (Target >= 0 && i >= Target && insertAt < 0) insertAt = int(rest.size());
                rest.push_back(list[size_t(i)]);
            }
        }
        if (insertAt < 0) insertAt = int(rest.size());
        rest.insert(rest.begin() + insertAt, moved.begin(), moved.end());
        list = rest;
        RefillRows();
        SelectRows(insertAt, int(moved.size()), insertAt);
    });
}

// ---- files

bool TToolbarForm::LoadToolBarButton(const QString& FileName) {
    bool read = false;
    ReportErrors(kUnit, "LoadToolBarButton", this, [&] {
        SetToolBar_Strs();
        if (!CanOpenFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
        QFile f(FileName);
        if (!f.open(QIODevice::ReadOnly))
            throw EFileError(QStringLiteral("ファイル %1 を開けません。").arg(FileName), 0);
        const QByteArray data = f.readAll();
        // The file consists of 4-byte numbers, so any other length cannot be a button file: 14
        // bytes leave a remainder of 2 and are refused before a working list is touched.
        if (data.size() % 4 != 0) {
            MessageDlgCenterPos(
                QStringLiteral("[") + TitleS + QStringLiteral("ツールボタンセット]ファイル\r\n") + FileName +
                    QStringLiteral("\r\nはツールバーボタンのファイルとして読み込めません。\r\n"
                                   "（ファイルの長さが4バイト単位ではありません）"),
                mtError, mbOKOnly, mbOK, this);
            return;
        }
        // One offset serves all the blocks, which are read in the order in which SaveToolBarButton
        // writes them: top, left, right, bottom. With a single target only that position's block
        // is asked for; the left toolbar, target 2, is position 1.
        int64_t offset = 0;
        const TToolbarTarget t = Target();
        if (t == tbtAll)
            for (int32_t pos = 0; pos < 4; ++pos)
                ReadToolBtnBlock(data, offset, pos, WorkingList(pos));
        else
            ReadToolBtnBlock(data, offset, int32_t(t) - 1, WorkingList(int32_t(t) - 1));
        read = true;
        PosComboBoxChanged(false);
    });
    return read;
}

// Writes the working lists of the current target, edits not yet confirmed with OK included. The
// folder is created if needed, and an existing file is replaced only by a successful commit; a
// failure is thrown as EFileError and the result stays false.
bool TToolbarForm::SaveToolBarButton(const QString& FileName) {
    bool saved = false;
    ReportErrors(kUnit, "SaveToolBarButton", this, [&] {
        if (!CanSaveFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
        QDir().mkpath(QFileInfo(FileName).absolutePath());
        std::vector<std::pair<int32_t, const TToolBtnList*>> blocks;
        const TToolbarTarget t = Target();
        for (int32_t pos = 0; pos < 4; ++pos)
            if (t == tbtAll || t == pos + 1) blocks.emplace_back(pos, &WorkingList(pos));
        const QByteArray bytes = ToolBtnFileBytes(blocks);
        QSaveFile f(FileName);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            throw EFileError(QStringLiteral("ファイル %1 を作成できません。").arg(FileName), 0);
        saved = true;
    });
    return saved;
}

namespace {
QStringList ToolBtnFileFilters(const QString& Title, const QString& Ext) {
    return {QStringLiteral("[") + Title + QStringLiteral("ツールボタンセット]ファイル(*") + Ext + u')',
            QStringLiteral("すべてのファイル(*)")};
}
} // namespace

void TToolbarForm::LoadBtnClick() {
    ReportErrors(kUnit, "LoadBtnClick", this, [&] {
        SetToolBar_Strs();
        QString dir, ext;
        ReadReg_Dir_Ext(RegS + u'\\', dir, ext);
        // The folder last used for this target may have been removed since; the application's data
        // folder then takes its place. The extension in use carries its dot, whereas ExtS does
        // not.
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = u'.' + ExtS;
        QFileDialog dlg(this,
                        GetCaption(QStringLiteral("[") + TitleS +
                                   QStringLiteral("ツールボタンセット]ファイルの読み込み")),
                        dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(ToolBtnFileFilters(TitleS, ext));
        dlg.selectFile(QStringLiteral("*") + ext);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QFileInfo info(chosen);
        WriteReg_Dir_Ext(RegS + u'\\', info.absolutePath(),
                         info.suffix().isEmpty() ? ext : u'.' + info.suffix());
        QString target;
        // The chosen file may be a link; a target found for it is read in its place, and an empty
        // target means the file itself.
        FileName_CheckLink(chosen, target);
        // The lists now come from a file chosen by hand and not from a named set, so the box goes
        // back to row 0. Setting the index by code does not start another load.
        if (LoadToolBarButton(target.isEmpty() ? chosen : target) && SelectListComboBox->count() > 0)
            SelectListComboBox->setCurrentIndex(0);
    });
}

void TToolbarForm::SaveBtnClick() {
    ReportErrors(kUnit, "SaveBtnClick", this, [&] {
        SetToolBar_Strs();
        QString dir, ext;
        ReadReg_Dir_Ext(RegS + u'\\', dir, ext);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = u'.' + ExtS;
        // A copy for the filter callback, which then does not depend on the member TitleS.
        const QString title = TitleS;
        const QString chosen = AskSettingsFileSaveName(
            this,
            GetCaption(QStringLiteral("[") + TitleS + QStringLiteral("ツールボタンセット]ファイルの保存")),
            dir, ext, [title](const QString& E) { return ToolBtnFileFilters(title, E); });
        if (chosen.isEmpty()) return;
        const QFileInfo info(chosen);
        // An extension typed by the user is exchanged for ext. For "/d/work.txt" the suffix has 3
        // characters, so 11 - 3 - 1 = 7 characters remain, "/d/work", and ext is added to them.
        // With several dots only the last part goes.
        const QString base =
            info.suffix().isEmpty() ? chosen : chosen.left(chosen.size() - info.suffix().size() - 1);
        const QString file = base + ext;
        WriteReg_Dir_Ext(RegS + u'\\', info.absolutePath(), ext);
        if (!SaveToolBarButton(file)) return;
        if (MessageDlgCenterPos(QStringLiteral("今保存した[") + TitleS +
                                    QStringLiteral("ツールボタンセット]ファイル\r\n") + file +
                                    QStringLiteral("\r\nを[選択]コンボボックスに追加しますか？"),
                                mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        const QString dataDir = QDir(GetAppDataDir()).absolutePath();
        const QFileInfo saved(file);
        // SelectListComboBoxChange looks for named sets in the data folder only, so a file saved
        // elsewhere is written there a second time before its name is added to the box.
        if (QDir(saved.absolutePath()).absolutePath() != dataDir &&
            !SaveToolBarButton(dataDir + u'/' + saved.fileName()))
            return;
        const QString name = saved.completeBaseName();
        QStringList rows;
        for (int i = 0; i < SelectListComboBox->count(); ++i)
            rows << SelectListComboBox->itemText(i);
        // A name already present moves up and does not appear twice. From Nothing, a, b, saving b
        // makes Nothing, b, a; the min covers a box without rows, where the name becomes row 0.
        rows.removeAll(name);
        rows.insert(std::min<qsizetype>(1, rows.size()), name);
        SelectListComboBox->clear();
        SelectListComboBox->addItems(rows);
        // The box is only a view of the target's selection list; done writes that list to disk, so
        // the new rows have to be stored here too.
        ToolBtnSetList(Target()) = rows;
        SelectListComboBox->setCurrentIndex(0);
    });
}

void TToolbarForm::SelectListComboBoxChange() {
    ReportErrors(kUnit, "SelectListComboBoxChange", this, [&] {
        SetToolBar_Strs();
        const int row = SelectListComboBox->currentIndex();
        // Remembered before the load, with -1 turned into 0, so that
        // SetItemIndex_SelectListComboBox can bring the choice back. Row 0 and an empty box load
        // nothing.
        ItemIndex(Target()) = std::max(row, 0);
        if (row <= 0) return;
        LoadToolBarButton(GetAppDataDir() + u'/' + SelectListComboBox->itemText(row) + u'.' + ExtS);
    });
}

void TToolbarForm::SelectListEditBtnClick() {
    ReportErrors(kUnit, "SelectListEditBtnClick", this, [&] {
        // EditSelectList may be unset, in which case the button does nothing.
        if (!EditSelectList) return;
        const TToolbarTarget t = Target();
        EditSelectList(this, kTargets[t].ListType);
        SaveTextComboBox(SelectListComboBox,
                         GetAppDataDir() + u'/' + *kTargets[t].ListFile);
        QStringList rows;
        for (int i = 0; i < SelectListComboBox->count(); ++i)
            rows << SelectListComboBox->itemText(i);
        // The box has been edited and saved directly; without taking its rows over, done would
        // write the old list back over the saved file.
        ToolBtnSetList(t) = rows;
    });
}

// Loads the target's initial file into the working lists after a confirmation. The toolbars
// themselves follow only with OK, so Cancel still leaves them unchanged.
void TToolbarForm::InitBtnClick() {
    ReportErrors(kUnit, "InitBtnClick", this, [&] {
        SetToolBar_Strs();
        if (MessageDlgCenterPos(TitleS + QStringLiteral("ツールバーを初期設定に戻しますか？"), mtConfirmation,
                                mbYesNo, mbYes, this) != mrYes)
            return;
        const QString file = GetAppDataDir() + QStringLiteral("/Init/MZ_Init.") + ExtS;
        if (CanOpenFile(file)) {
            if (LoadToolBarButton(file) && SelectListComboBox->count() > 0)
                SelectListComboBox->setCurrentIndex(0);
            return;
        }
        MessageDlgCenterPos(TitleS + QStringLiteral("ツールバーボタンの初期化ファイル\r\n") + file +
                                QStringLiteral("\r\nを開くことができません。"),
                            mtError, mbOKOnly, mbOK, this);
    });
}

void TToolbarForm::CurrentBtnClick() {
    ReportErrors(kUnit, "CurrentBtnClick", this, [&] {
        SetToolBar_Strs();
        if (MessageDlgCenterPos(TitleS + QStringLiteral("ツールバーを現状に戻しますか？"), mtConfirmation,
                                mbYesNo, mbYes, this) != mrYes)
            return;
        SetOriginal();
        // TempToolBtnList still points at the same member, whose contents SetOriginal has
        // replaced, so refilling the rows is enough.
        SetToolBarListBox();
        if (SelectListComboBox->count() > 0) SelectListComboBox->setCurrentIndex(0);
    });
}

// ---- OK and applying

bool TToolbarForm::CheckToolBtn() {
    for (int32_t pos = 0; pos < 4; ++pos) {
        if (!WorkingList(pos).empty()) continue;
        MessageDlgCenterPos(ToolBarPositionWord(pos) +
                                QStringLiteral("ツールバーはツールボタンが一つも設定されていません。\r\n"
                                               "少なくとも一つは設定してください。"),
                            mtInformation, mbOKOnly, mbOK, this);
        return false;
    }
    return true;
}

void TToolbarForm::OKBtnClick() {
    // With an empty list the dialog stays open. ToolbarResult is set before accept, so it already
    // holds when done runs; the working lists are applied by Execute, which is not called from
    // here.
    if (!CheckToolBtn()) return;
    ToolbarResult = true;
    accept();
}

void TToolbarForm::Execute() {
    ReportErrors(kUnit, "SetShowToolBtnListFromToolBtnList", this, [&] {
        for (int32_t pos = 0; pos < 4; ++pos)
            ReportErrors(kUnit, "SetShowToolBtnListFromToolBtnListA", this, [&] {
                // The test comes before the assignment, so a position with an empty working list
                // keeps its shown list. Each position has its own ReportErrors call.
                if (WorkingList(pos).empty())
                    throw EFileError(
                        ToolBarPositionWord(pos) +
                            QStringLiteral("ツールバーに1つもツールボタンが設定されていません。"),
                        0);
                if (TToolBtnList* shown = GetShowToolBtnList(pos)) *shown = WorkingList(pos);
            });
    });
    ToolBtnDatas().ToolBarWrap_Top = WrapToolBar_TopCheck->isChecked();
}

// ---- keys

bool TToolbarForm::CommandListKey(int Key, Qt::KeyboardModifiers Modifiers) {
    const Qt::KeyboardModifiers m = Modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (Key == Qt::Key_I) {
        if (m == Qt::NoModifier)
            Add_Insert(1);
        else if (m == Qt::ControlModifier)
            Add_Insert(2);
        else if (m == (Qt::ShiftModifier | Qt::ControlModifier))
            Add_Insert(0);
        return true;
    }
    if (Key == Qt::Key_S) {
        if (m == Qt::NoModifier) Add_Insert(5);
        return true;
    }
    return false;
}

bool TToolbarForm::ToolbarListKey(int Key, Qt::KeyboardModifiers Modifiers) {
    const Qt::KeyboardModifiers m = Modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool none = m == Qt::NoModifier, ctrl = m == Qt::ControlModifier,
               shiftCtrl = m == (Qt::ShiftModifier | Qt::ControlModifier);
    switch (Key) {
    case Qt::Key_Delete:
        if (none)
            Delete();
        else if (ctrl)
            DeleteSelect();
        return true;
    case Qt::Key_A:
        if (ctrl) ToolbarListBox->selectAll();
        return true;
    case Qt::Key_D:
        if (none) UpDown(false);
        return true;
    case Qt::Key_U:
        if (none) UpDown(true);
        return true;
    case Qt::Key_M:
        if (ctrl)
            MoveSelectItemsTo(-1);
        else if (shiftCtrl)
            MoveSelectItemsTo(0);
        return true;
    default:
        return CommandListKey(Key, Modifiers);
    }
}

void TToolbarForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(60504000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

// ---- dragging

void TToolbarForm::ResetDrag() {
    if (Timer1) Timer1->stop();
    if (DragLinePos != -2 && ToolbarListBox) {
        if (TListBoxMoveLine* mark =
                ToolbarListBox->findChild<TListBoxMoveLine*>(QString(), Qt::FindDirectChildrenOnly))
            for (int y : mark->Lines())
                mark->ToggleLine(y);
    }
    DragScrollCode = -1;
    DragLinePos = -2;
}

// Takes over the drag events of the button list's viewport. True means the event is finished and
// must not reach QListWidget, whose own drop handling would insert or move rows without the
// working list knowing.
bool TToolbarForm::DragEvent(QEvent* Event) {
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(Event);
        const QMimeData* data = drag->mimeData();
        // Drags from elsewhere, such as text or files, bear neither format and are refused.
        if (!data || !(data->hasFormat(QString::fromLatin1(kCommandsFormat)) ||
                       data->hasFormat(QString::fromLatin1(kRowsFormat)))) {
            drag->ignore();
            return true;
        }
        bool accept = false;
        if (Event->type() == QEvent::DragEnter) ResetDrag();
        const QPoint p = drag->position().toPoint();
        ListBox_DragOver(ToolbarListBox, p.x(), p.y(), accept, Timer1, DragScrollCode, DragLinePos);
        // The action is fixed to a move because the held modifiers choose the destination here and
        // not between move and copy. The drag is also accepted below the last row, where a drop
        // goes to the end.
        drag->setDropAction(Qt::MoveAction);
        drag->accept();
        return true;
    }
    case QEvent::DragLeave:
        ResetDrag();
        return false;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(Event);
        ResetDrag();
        const QMimeData* data = drop->mimeData();
        const QPoint p = drop->position().toPoint();
        const QModelIndex under = ToolbarListBox->indexAt(p);
        // -1 stands for a drop below the last row. Add_Insert then appends the commands, and
        // MoveSelectItemsTo moves the rows to the end.
        const int row = under.isValid() ? under.row() : -1;
        const Qt::KeyboardModifiers m = drop->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        if (data && data->hasFormat(QString::fromLatin1(kCommandsFormat))) {
            // Shift inserts at the top, Ctrl appends, both together insert before the current row,
            // and no modifier inserts at the row under the pointer.
            if (m == (Qt::ShiftModifier | Qt::ControlModifier))
                Add_Insert(1);
            else if (m == Qt::ShiftModifier)
                Add_Insert(0);
            else if (m == Qt::ControlModifier)
                Add_Insert(2);
            else
                Add_Insert(3, row);
            // Tells OnDragEnd, which runs after this, not to restore the command list's current
            // row and focus.
            commandsDropped_ = true;
            ToolbarListBox->setFocus();
        } else if (data && data->hasFormat(QString::fromLatin1(kRowsFormat))) {
            // Shift moves the selected rows to the top and Ctrl to the end; any other state, Shift
            // with Ctrl included, moves them to the row under the pointer.
            if (m == Qt::ShiftModifier)
                MoveSelectItemsTo(0);
            else if (m == Qt::ControlModifier)
                MoveSelectItemsTo(-1);
            else
                MoveSelectItemsTo(row);
        }
        // The rows are moved here; the list must not move them again.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}

// Returning true keeps the event from the watched list. Drag events are tried first, then the
// keys, and everything not taken goes on to TDlgForm.
bool TToolbarForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == ToolbarListBox->viewport()) {
        bool taken = false;
        ReportErrors(kUnit, "ToolbarListBoxDragDrop", this, [&] { taken = DragEvent(Event); });
        if (taken) return true;
    }
    if (Event->type() == QEvent::KeyPress && (Watched == CommandListBox || Watched == ToolbarListBox)) {
        auto* k = static_cast<QKeyEvent*>(Event);
        const bool taken = Watched == CommandListBox ? CommandListKey(k->key(), k->modifiers())
                                                     : ToolbarListKey(k->key(), k->modifiers());
        if (taken) return true;
    }
    // The filter sees the release before the list has dealt with it, so the counters are refreshed
    // from the event loop, once the list's current row is settled.
    if (Event->type() == QEvent::MouseButtonRelease &&
        (Watched == CommandListBox->viewport() || Watched == ToolbarListBox->viewport()))
        QTimer::singleShot(0, this, [this] { ShowCounters(); });
    return TDlgForm::eventFilter(Watched, Event);
}
