/*
 * Keeps a list of named window places and moves the main window to the chosen one. Each row holds
 * a number, a kind, a name and a "left-top-width-height" text; the number decides whether
 * WindowPlaceBounds computes the place from the work area or reads it from the text. The free
 * functions at the top hold the text format, the list rules and the list file, and the dialog
 * below uses them on the rows of its list view, which is the working copy. Showing the dialog
 * fills the rows from the registry and closing it writes them back, so edits live only in the view
 * until then. Menu, buttons and keys all end in the same few methods.
 */
#include "WindowPlaceF.h"

#include "foundation/NumberedNames.h"
#include "EditorMainF.h"

#include "foundation/M_ComCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "settings/ControlFontF.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// The separator is also the minus sign, so a negative value gives two dashes in a row: 100, -20,
// 800, 600 becomes "100--20-800-600". SetPos_SizeFrom depends on exactly this form.
QString GetPos_Size_Str(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    return QStringLiteral("%1-%2-%3-%4").arg(ALeft).arg(ATop).arg(AWidth).arg(AHeight);
}

// Reads up to four numbers. Fields that are missing, have no digits or do not fit in 32 bits stay
// 0, so "100-200" gives 100, 200, 0, 0 and an empty text gives four zeros.
void SetPos_SizeFrom(const QString& AText, int32_t& ALeft, int32_t& ATop, int32_t& AWidth, int32_t& AHeight) {
    int32_t* fields[4] = {&ALeft, &ATop, &AWidth, &AHeight};
    for (int32_t* f : fields) *f = 0;
    qsizetype i = 0;
    const qsizetype n = AText.size();
    for (int field = 0; field < 4 && i < n; ++field) {
        bool negative = false;
        // A dash at the start of a field is a sign, because the separator before it was already
        // consumed. In "100--20-800-600" the first dash ends 100 and the second makes the next
        // value -20.
        if (AText[i] == u'-') {
            negative = true;
            ++i;
        }
        const qsizetype start = i;
        while (i < n && AText[i] >= u'0' && AText[i] <= u'9') ++i;
        bool ok = false;
        const qlonglong v = AText.mid(start, i - start).toLongLong(&ok);
        const qlonglong signedV = negative ? -v : v;
        // A number out of range leaves its field at 0, but the reading goes on with the next
        // field.
        if (ok && i > start && signedV >= INT32_MIN && signedV <= INT32_MAX) *fields[field] = int32_t(signedV);
        if (i >= n || AText[i] != u'-') break;  // another character ends the reading
        ++i;                                   // the separator
    }
}

// The place of the first row: three quarters of the work area, centred. A work area of 1920 x 1040
// at 0,0 gives 1440 x 780 with margins of 240 and 130, that is "240-130-1440-780".
QString Get0(const QRect& Work) {
    // QRect's right() and bottom() name the last pixel inside, so 1 is added to get exclusive
    // edges and R - L is the true width.
    const int32_t L = Work.left(), T = Work.top(), R = Work.right() + 1, B = Work.bottom() + 1;
    const int32_t W = (R - L) * 3 / 4, H = (B - T) * 3 / 4;
    return GetPos_Size_Str(L + (R - L - W) / 2, T + (B - T - H) / 2, W, H);
}

// Builds nine rows: number 1 of kind "A" with a stored text, then 2 to 9 of kind "B" with an empty
// text, because WindowPlaceBounds computes those from the work area at the time of use.
TWindowPlaceList DefaultWindowPlaceList(const QRect& Work) {
    TWindowPlaceList list{{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("通常"), Get0(Work)}};
    // The order is bound to the cases in WindowPlaceBounds: the name at index i gets number i + 2
    // and is handled by case i + 1. Moving a name here without its case would make the row do
    // something else.
    const char* const names[] = {"中央", "左端", "右端", "上端", "下端", "左右全幅", "上下全高", "全面"};
    for (int i = 0; i < 8; ++i)
        list.push_back({QString::number(i + 2), QStringLiteral("B"), QString::fromUtf8(names[i]), QString()});
    return list;
}

// Compares without regard to case and gives the first match or -1. ExceptIndex leaves one row out,
// so a row being changed does not clash with itself; -1 leaves none out.
int32_t GetNameIndex(const TWindowPlaceList& AList, const QString& AName, int32_t ExceptIndex) {
    for (size_t i = 0; i < AList.size(); ++i)
        if (int32_t(i) != ExceptIndex && AList[i].Name.compare(AName, Qt::CaseInsensitive) == 0) return int32_t(i);
    return -1;
}

// Removes one row and closes the gap in the numbers: after deleting number 10 from 1 to 11, the
// old 11 becomes 10. An index outside the list changes nothing.
void DeleteWindowPlaceEntry(TWindowPlaceList& AList, int32_t Index) {
    if (Index < 0 || size_t(Index) >= AList.size()) return;
    const int32_t removed = AList[size_t(Index)].No.toInt();
    AList.erase(AList.begin() + Index);
    for (TWindowPlaceEntry& e : AList) {
        // Compares numbers, not positions, since the rows may stand in a sorted order. A number
        // text that does not parse is left as it is.
        bool ok = false;
        const int32_t no = e.No.toInt(&ok);
        if (ok && no > removed) e.No = QString::number(no - 1);
    }
}

// Gives the new frame for a row. Numbers 2 to 9 are the computed places, while 1 and those from 10
// up read APosSize; a number below 1 returns Current unchanged. Only the number decides, the kind
// is not looked at here.
QRect WindowPlaceBounds(int32_t ANo, const QString& APosSize, const QRect& Current, const QRect& Work,
                        const QSize& MinSize) {
    const int32_t a = ANo - 1;
    const int32_t L = Work.left(), T = Work.top(), R = Work.right() + 1, B = Work.bottom() + 1;
    QRect g = Current;
    const int32_t W = g.width(), H = g.height();
    // The cases are one below the row numbers. Numbers 2 to 6 only move the window and keep its
    // size, 7 and 8 stretch one direction, and 9 fills the work area. With a work area 1920 wide,
    // a window 800 wide goes to left 560 for number 2 and to left 1120 for number 4.
    switch (a) {
    case 1: g.moveTo(L + (R - L - W) / 2, T + (B - T - H) / 2); break;
    case 2: g.moveLeft(L); break;
    case 3: g.moveLeft(R - W); break;
    case 4: g.moveTop(T); break;
    case 5: g.moveTop(B - H); break;
    case 6: g = QRect(L, g.top(), R - L, H); break;
    case 7: g = QRect(g.left(), T, W, B - T); break;
    case 8: g = QRect(L, T, R - L, B - T); break;
    default:
        if (a < 0) return Current;
        {
            int32_t l = 0, t = 0, w = 0, h = 0;
            SetPos_SizeFrom(APosSize, l, t, w, h);
            // A text without a size gives the smallest window rather than none.
            g = QRect(l, t, std::max(w, MinSize.width()), std::max(h, MinSize.height()));
        }
    }
    return g;
}

// Writes the count to "Common" and four values per row to "List", with names counted from 1, such
// as "1_Name". An empty list writes neither. LoadWindowPlaceListA reads the same names, so both
// must change together.
void SaveWindowPlaceListA(const QString& FileName, const TWindowPlaceList& AList) {
    TM_MemIniFile ini(FileName);
    if (!AList.empty()) {
        ini.WriteInteger(QStringLiteral("Common"), QStringLiteral("Count"), int32_t(AList.size()));
        for (size_t k = 0; k < AList.size(); ++k) {
            const QString p = QString::number(k + 1) + u'_';
            const TWindowPlaceEntry& e = AList[k];
            ini.WriteString(QStringLiteral("List"), p + QStringLiteral("No"), e.No);
            ini.WriteString(QStringLiteral("List"), p + QStringLiteral("Type"), e.Kind);
            ini.WriteString(QStringLiteral("List"), p + QStringLiteral("Name"), e.Name);
            ini.WriteString(QStringLiteral("List"), p + QStringLiteral("PosSize"), e.PosSize);
        }
    }
    // A memory ini file keeps its values in memory; without this call nothing reaches the disk.
    ini.UpdateFile();
}

// Returns false when the file cannot be opened or does not begin with the UTF-16LE byte order
// mark. AList is cleared only after both tests, so a refused file leaves the caller's list
// untouched.
bool LoadWindowPlaceListA(const QString& FileName, TWindowPlaceList& AList) {
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    if (f.read(2) != QByteArray("\xFF\xFE", 2)) return false;
    f.close();
    const TM_MemIniFile ini(FileName);
    AList.clear();
    // Only the entries the file holds are visited (an entry without a name is none), so a damaged
    // count costs nothing.
    const int32_t count = ini.ReadInteger(QStringLiteral("Common"), QStringLiteral("Count"), 0);
    for (const int32_t k : NumberedNames(ini.ReadSection(QStringLiteral("List")), {}, u"_Name", 1, count)) {
        const QString p = QString::number(k) + u'_';
        TWindowPlaceEntry e{ini.ReadString(QStringLiteral("List"), p + QStringLiteral("No"), QString()),
                            ini.ReadString(QStringLiteral("List"), p + QStringLiteral("Type"), QString()),
                            ini.ReadString(QStringLiteral("List"), p + QStringLiteral("Name"), QString()),
                            ini.ReadString(QStringLiteral("List"), p + QStringLiteral("PosSize"), QString())};
        if (!e.Name.isEmpty()) AList.push_back(e);
    }
    return true;
}

// ---- The dialog

namespace {

constexpr const char* kUnit = "WindowPlaceF";

QPushButton* makeButton(QWidget* Parent, const char* Name, const QString& Text) {
    auto* b = new QPushButton(Text, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    // Stops the buttons from acting as automatic default buttons, since Enter has its own meaning
    // in the name box and in the list, handled in eventFilter.
    b->setAutoDefault(false);
    return b;
}

int ask(const QString& Text, QWidget* Owner) {
    return MessageDlgCenterPos(Text, mtConfirmation, mbYesNo, mbYes, Owner);
}

void tell(const QString& Text, QWidget* Owner) {
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, Owner);
}

// The main window's bounds as a position text; empty when there is no main window.
QString mainPosSize() {
    // The bounds are those of GetWindowRect, the same measure SetSizePlace uses when it applies a
    // text, so a stored place comes back as it was taken.
    const TEditorMainForm* main = EditorMainForm();
    if (!main) return QString();
    const QRect g = GetWindowRect(main);
    return GetPos_Size_Str(g.left(), g.top(), g.width(), g.height());
}

QString listFilter(const QString& Ext) {
    return QStringLiteral("[ウィンドウ位置あわせ]ファイル(*") + Ext + QStringLiteral(")");
}

} // namespace

// One shared instance for the program. A caller's show type and reference window must be set here
// before the dialog is shown, because showEvent copies them into the form.
TWindowPlaceDatas& WindowPlaceDatas() {
    static TWindowPlaceDatas d;
    return d;
}

TWindowPlaceForm::TWindowPlaceForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("WindowPlaceForm"));
    // The form is deleted after an accepted close, so a plain pointer to it must not be used
    // beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    TempCaption = QStringLiteral("ウィンドウ位置合わせ");
    setWindowTitle(TempCaption);
    setMinimumSize(330, 270);
    resize(484, 305);
    auto* grid = new QGridLayout(this);
    NameGroup = new QGroupBox(QStringLiteral(" 名前(&Y) "), this);
    NameGroup->setObjectName(QStringLiteral("NameGroup"));
    auto* nameLayout = new QVBoxLayout(NameGroup);
    WinPlaceEdit = new QLineEdit(QStringLiteral("通常"), NameGroup);
    WinPlaceEdit->setObjectName(QStringLiteral("WinPlaceEdit"));
    nameLayout->addWidget(WinPlaceEdit);
    ListGroup = new QGroupBox(QStringLiteral(" 名前リスト(&H) "), this);
    ListGroup->setObjectName(QStringLiteral("ListGroup"));
    auto* listLayout = new QVBoxLayout(ListGroup);
    SortLabel = new QLabel(ListGroup);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    WindowPlaceListView = new TM_ListView(ListGroup);
    WindowPlaceListView->setObjectName(QStringLiteral("WindowPlaceListView"));
    // The column order is the field order of TWindowPlaceEntry. Entries, AddListItem and the
    // registry values "0" to "3" all rely on the indexes 0 to 3.
    WindowPlaceListView->setColumnCount(4);
    WindowPlaceListView->setHeaderLabels({QStringLiteral("No"), QStringLiteral("種類"), QStringLiteral("名前"),
                                          QStringLiteral("左-上-幅-高さ")});
    const int widths[] = {35, 40, 150, 200};
    for (int i = 0; i < 4; ++i) WindowPlaceListView->setColumnWidth(i, widths[i]);
    WindowPlaceListView->setSelectionMode(QAbstractItemView::SingleSelection);
    WindowPlaceListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    WindowPlaceListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WindowPlaceListView->SetCanSortOnColClick(true);
    WindowPlaceListView->OnColumnClick = [this](TM_ListView*, int Column) { WindowPlaceListViewColumnClick(Column); };
    listLayout->addWidget(SortLabel);
    listLayout->addWidget(WindowPlaceListView);
    grid->addWidget(NameGroup, 0, 0);
    grid->addWidget(ListGroup, 1, 0);
    auto* column = new QVBoxLayout;
    AddBtn = makeButton(this, "AddBtn", QStringLiteral("追加(&U)"));
    ChangeBtn = makeButton(this, "ChangeBtn", QStringLiteral("変更(&J)"));
    DeleteBtn = makeButton(this, "DeleteBtn", QStringLiteral("削除(&N)"));
    ExeBtn = makeButton(this, "ExeBtn", QStringLiteral("実行(&M)"));
    CloselBtn = makeButton(this, "CloselBtn", QStringLiteral("閉じる"));
    HelpBtn = makeButton(this, "HelpBtn", QStringLiteral("ヘルプ"));
    for (QPushButton* b : {AddBtn, ChangeBtn, DeleteBtn}) column->addWidget(b);
    column->addStretch();
    for (QPushButton* b : {ExeBtn, CloselBtn, HelpBtn}) column->addWidget(b);
    grid->addLayout(column, 0, 1, 2, 1);
    grid->setRowStretch(1, 1);
    setTabOrder(WinPlaceEdit, WindowPlaceListView);
    setTabOrder(WindowPlaceListView, AddBtn);
    setTabOrder(AddBtn, ChangeBtn);
    setTabOrder(ChangeBtn, DeleteBtn);
    setTabOrder(DeleteBtn, ExeBtn);
    setTabOrder(ExeBtn, CloselBtn);
    setTabOrder(CloselBtn, HelpBtn);

    connect(AddBtn, &QPushButton::clicked, this, [this] { Add(); });
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { Change(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { Delete(); });
    connect(ExeBtn, &QPushButton::clicked, this, [this] { Execute(); });
    // Closing by button or by menu clears the result, which Execute may have set earlier while the
    // dialog stayed open.
    connect(CloselBtn, &QPushButton::clicked, this, [this] {
        WindowPlaceResult = false;
        close();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60702000); });
    // Mouse clicks bring the row's name into the name box here; the arrow and page keys do the
    // same through eventFilter.
    connect(WindowPlaceListView, &QTreeWidget::itemClicked, this, [this] { FollowSelection(); });
    connect(WindowPlaceListView, &QTreeWidget::itemDoubleClicked, this, [this] {
        FollowSelection();
        Execute();
    });
    WinPlaceEdit->installEventFilter(this);
    WindowPlaceListView->installEventFilter(this);

    WindowPlacePopupMenu = new QMenu(this);
    WindowPlacePopupMenu->setObjectName(QStringLiteral("WindowPlacePopupMenu"));
    // Creates one menu entry. An empty Run connects nothing, which suits the cancel entries and
    // the check entry, whose own state is all that matters.
    const auto item = [this](const char* Name, const QString& Text, std::function<void()> Run) {
        QAction* a = WindowPlacePopupMenu->addAction(Text);
        a->setObjectName(QString::fromLatin1(Name));
        if (Run) connect(a, &QAction::triggered, this, [Run] { Run(); });
        return a;
    };
    item("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), nullptr);
    item("ModifyWidthPopItem", QStringLiteral("列幅調整(&Y)"), [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(WindowPlaceListView);
    });
    item("FontPopItem", QStringLiteral("フォント設定(&H)"), [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // The show type and the reference form are put into the font dialog's shared data before
        // that dialog is opened.
        ControlFontDatas().TempControlFontShowType = cfsWindowPlace;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        main->ShowSetControlFontForm(this, QStringLiteral("位置合わせ"), nullptr, WindowPlaceListView,
                                     WindowPlaceListView, QStringLiteral("WindowPlace"));
    });
    item("Help_M1_PopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60702210); });
    // One menu holds two groups, and this separator marks where M1 ends and M2 begins. It is
    // handed to ListViewContextPopup along with the menu.
    M1_EndPopItem = WindowPlacePopupMenu->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    item("M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"), nullptr);
    QAction* add = item("AddPopItem", QStringLiteral("追加(&Y)"), [this] { Add(); });
    QAction* change = item("ChangePopItem", QStringLiteral("変更(&J)"), [this] { Change(); });
    QAction* del = item("DeletePopItem", QStringLiteral("削除(&B)"), [this] { Delete(); });
    WindowPlacePopupMenu->addSeparator();
    QAction* exe = item("ExePopItem", QStringLiteral("実行(&U)"), [this] { Execute(); });
    // Adding follows the list's fixed first rows; the others act on the chosen row.
    SetListItemsNeed({add}, lnRows);
    SetListItemsNeed({change, del, exe}, lnChosen);
    item("ClosePopItem", QStringLiteral("閉じる(&J)"), [this] {
        WindowPlaceResult = false;
        close();
    });
    // Has no handler: Execute reads the check mark when it runs, and RegisRead and RegisWrite
    // carry it from one showing to the next.
    DoClosePopItem = item("DoClosePopItem", QStringLiteral("実行してすぐ閉じる？(&N)"), nullptr);
    DoClosePopItem->setCheckable(true);
    WindowPlacePopupMenu->addSeparator();
    item("ResetPopItem", QStringLiteral("リセット(&I)"), [this] { Reset(); });
    item("LoadPopItem", QStringLiteral("読み込み(&K)"), [this] { LoadWindowPlaceList(); });
    item("SavePopItem", QStringLiteral("保存(&O)"), [this] { SaveWindowPlaceList(); });
    item("Help_M2_PopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60702220); });
    WindowPlaceListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(WindowPlaceListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
        bool handled = false;
        // A scroll area reports the position relative to its viewport, so it is mapped to the list
        // view itself. The header's position below is brought to the same coordinates.
        const QPoint p = WindowPlaceListView->viewport()->mapTo(WindowPlaceListView, Pos);
        ListViewContextPopup(WindowPlaceListView, p, handled, WindowPlacePopupMenu, M1_EndPopItem);
    });
    QHeaderView* header = WindowPlaceListView->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& Pos) {
        bool handled = false;
        ListViewContextPopup(WindowPlaceListView, header->mapTo(WindowPlaceListView, Pos), handled,
                             WindowPlacePopupMenu, M1_EndPopItem);
    });
    SetSelfRegPath(QStringLiteral("WindowPlace"));
}

TWindowPlaceForm::~TWindowPlaceForm() {
    WindowPlaceListView->clear();
}

// Copies the rows in the order now shown. A list sorted by name is therefore also saved in that
// order, while each row keeps its number.
TWindowPlaceList TWindowPlaceForm::Entries() const {
    TWindowPlaceList list;
    for (int i = 0; i < WindowPlaceListView->Count(); ++i) {
        const QTreeWidgetItem* it = WindowPlaceListView->Item(i);
        list.push_back({it->text(0), it->text(1), it->text(2), it->text(3)});
    }
    return list;
}

// Replaces all rows. This deletes the old items, so item pointers taken before the call are no
// longer valid. No row is selected afterwards.
void TWindowPlaceForm::SetEntries(const TWindowPlaceList& AList) {
    WindowPlaceListView->clear();
    for (const TWindowPlaceEntry& e : AList) AddListItem(e.No, e.Kind, e.Name, e.PosSize);
    WindowPlaceListView->setCurrentItem(nullptr);
    WindowPlaceListView->clearSelection();
    listChanged();
}

void TWindowPlaceForm::AddListItem(const QString& ANo, const QString& AKind, const QString& AName,
                                   const QString& APosSize) {
    // The list view given as parent takes ownership of the item, so the pointer need not be kept.
    new QTreeWidgetItem(WindowPlaceListView, {ANo, AKind, AName, APosSize});
}

// Adds just the first default row. Together with SetDefault, called after it on a cleared list, it
// gives the nine built-in rows in order.
void TWindowPlaceForm::Set0() {
    QRect work;
    GetScreenClientRect(work);
    const TWindowPlaceEntry e = DefaultWindowPlaceList(work).front();
    AddListItem(e.No, e.Kind, e.Name, e.PosSize);
}

void TWindowPlaceForm::SetDefault() {
    QRect work;
    GetScreenClientRect(work);
    const TWindowPlaceList list = DefaultWindowPlaceList(work);
    // Starts at 1 because Set0 supplies entry 0.
    for (size_t i = 1; i < list.size(); ++i) AddListItem(list[i].No, list[i].Kind, list[i].Name, list[i].PosSize);
}

// Puts the sort label back to the number column and notes that the next header click is the first
// since the change. An empty list leaves the label alone.
void TWindowPlaceForm::listChanged() {
    if (WindowPlaceListView->Count() == 0) return;
    FFirstSort = true;
    SortLabel->setText(QStringLiteral("▼ No"));
}

// A row out of range is ignored, which covers the -1 that Delete computes when no row is left.
void TWindowPlaceForm::selectRow(int Row) {
    if (Row < 0 || Row >= WindowPlaceListView->Count()) return;
    ShowItemIndex_ListView(WindowPlaceListView, Row);
}

void TWindowPlaceForm::FollowSelection() {
    const QList<QTreeWidgetItem*> sel = WindowPlaceListView->selectedItems();
    WinPlaceEdit->setText(sel.isEmpty() ? QString() : sel.first()->text(2));
}

void TWindowPlaceForm::WindowPlaceListViewColumnClick(int Column) {
    if (Column < 0 || Column >= WindowPlaceListView->columnCount()) return;
    QString mark = WindowPlaceListView->SortOrders[size_t(Column)] ? QStringLiteral("▼ ") : QStringLiteral("▲ ");
    // The first click on the number column after a list change shows the opposite of the "▼ No"
    // set by listChanged, whatever the stored sort order says.
    if (FFirstSort && Column == 0) mark = QStringLiteral("▲ ");
    FFirstSort = false;
    SortLabel->setText(mark + WindowPlaceListView->headerItem()->text(Column));
}

// Tells the user why a name is refused and returns false. When adding, every row counts as a
// clash; when changing, the selected row is left out, so its own name can be kept while only the
// place is renewed.
bool TWindowPlaceForm::CheckName(bool Adding) {
    const QString name = WinPlaceEdit->text();
    if (name.isEmpty()) {
        DoMessageBeep(0x30);
        tell(QStringLiteral("名前が設定されていません。"), this);
        return false;
    }
    const QList<QTreeWidgetItem*> sel = WindowPlaceListView->selectedItems();
    const int32_t except = Adding || sel.isEmpty() ? -1 : WindowPlaceListView->IndexOf(sel.first());
    if (GetNameIndex(Entries(), name, except) >= 0) {
        DoMessageBeep(0x30);
        tell(name + QStringLiteral("はすでに使われています。\r\n他の名前に変えてください。"), this);
        return false;
    }
    return true;
}

// Stores the main window's present bounds under the typed name as a row of kind "C". An empty list
// accepts no addition, since the built-in rows must come first.
void TWindowPlaceForm::Add() {
    ReportErrors(kUnit, "Add", this, [&] {
        if (!CheckName(true) || WindowPlaceListView->Count() == 0) return;
        const QString name = WinPlaceEdit->text();
        if (ask(QStringLiteral("今のウィンドウのサイズと位置を\r\n名前「") + name + QStringLiteral("」として追加しますか？"),
                this) != mrYes)
            return;
        const int count = WindowPlaceListView->Count();
        // With the nine built-in rows the first added one gets number 10. DeleteWindowPlaceEntry
        // closes gaps so that numbering by count does not repeat a number. Numbers from 10 up make
        // WindowPlaceBounds read the stored text.
        AddListItem(QString::number(count + 1), QStringLiteral("C"), name, mainPosSize());
        AdjustListViewColumnWidth(WindowPlaceListView, 0);
        selectRow(count);
        listChanged();
    });
}

// Gives the selected row the typed name and the main window's present bounds. Rows of kind "B" are
// refused, because their place is computed and a stored text would have no effect.
void TWindowPlaceForm::Change() {
    ReportErrors(kUnit, "Change", this, [&] {
        const QList<QTreeWidgetItem*> sel = WindowPlaceListView->selectedItems();
        if (sel.isEmpty() || !CheckName(false)) return;
        QTreeWidgetItem* it = sel.first();
        const QString name = WinPlaceEdit->text(), old = it->text(2);
        if (it->text(1) == QLatin1String("B")) {
            DoBeep();
            tell(u'"' + old + QStringLiteral("\"は変更できません。"), this);
            return;
        }
        // The "A" row may take a new place but must keep its name; the comparison ignores case.
        if (it->text(1) == QLatin1String("A") && name.compare(QStringLiteral("通常"), Qt::CaseInsensitive) != 0) {
            DoBeep();
            tell(QStringLiteral("\"通常\"を他の名前に変えることはできません。"), this);
            return;
        }
        if (ask(QStringLiteral("「") + old + QStringLiteral("」を\r\n名前は「") + name +
                    QStringLiteral("」\r\nウィンドウは今のサイズと位置に変更しますか？"),
                this) != mrYes)
            return;
        it->setText(2, name);
        it->setText(3, mainPosSize());
        listChanged();
    });
}

void TWindowPlaceForm::Delete() {
    ReportErrors(kUnit, "Delete", this, [&] {
        const QList<QTreeWidgetItem*> sel = WindowPlaceListView->selectedItems();
        if (sel.isEmpty()) return;
        // Position, kind and name are copied first, because SetEntries below deletes the items
        // they come from.
        const int index = WindowPlaceListView->IndexOf(sel.first());
        const QString kind = sel.first()->text(1), name = sel.first()->text(2);
        // The built-in rows cannot be removed. Deleting number 3, say, would renumber 4 to 3 and
        // so turn one computed place into another.
        if (kind == QLatin1String("A") || kind == QLatin1String("B")) {
            DoBeep();
            tell(u'"' + name + QStringLiteral("\"を削除することはできません。"), this);
            return;
        }
        if (ask(QStringLiteral("「") + name + QStringLiteral("」を削除しますか？"), this) != mrYes) return;
        TWindowPlaceList list = Entries();
        DeleteWindowPlaceEntry(list, index);
        SetEntries(list);
        // Selects the row that moved into the gap, or the new last one: removing index 10 of 11
        // rows leaves 10, and min(10, 9) picks index 9.
        selectRow(std::min(index, WindowPlaceListView->Count() - 1));
        // Selecting by code sends no itemClicked, so the name box is refreshed by hand.
        FollowSelection();
    });
}

// After a question, drops the user's own rows and rebuilds the nine built-in ones, with the first
// row computed anew from the present work area. The registry keeps the old list until the dialog
// closes.
void TWindowPlaceForm::Reset() {
    ReportErrors(kUnit, "Reset", this, [&] {
        if (ask(QStringLiteral("名前リストをリセットしますか？"), this) != mrYes) return;
        WindowPlaceListView->clear();
        Set0();
        SetDefault();
        WindowPlaceListView->setCurrentItem(nullptr);
        WindowPlaceListView->clearSelection();
        listChanged();
    });
}

void TWindowPlaceForm::SetSizePlace() {
    const QList<QTreeWidgetItem*> sel = WindowPlaceListView->selectedItems();
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    // A maximized or minimized window is restored before its bounds are measured, so that width
    // and height are the normal ones. This happens even when no row is selected.
    if (main->isMaximized() || main->isMinimized()) main->showNormal();
    if (sel.isEmpty()) return;
    const int64_t no = ListItem_No(sel.first()->text(0));
    // Keeps the narrowing to 32 bits exact and rules out numbers that stand for no place.
    if (no < 1 || no > INT32_MAX) return;
    QRect work;
    GetScreenClientRect(work);
    // minimumSizeHint may be invalid, with negative sides; the last expandedTo keeps both sides at
    // 1 or more.
    const QSize least = main->minimumSizeHint().expandedTo(main->minimumSize()).expandedTo(QSize(1, 1));
    // Places and sizes are the frame's, the window manager's borders included.
    const QSize borders = GetWindowRect(main).size() - main->size();
    SetWindowRect(main, WindowPlaceBounds(int32_t(no), sel.first()->text(3), GetWindowRect(main), work, least + borders));
}

// Applies the selected row. With the close-after-run entry checked, the dialog hides and waits
// before the main window moves, then closes, which stores the list through closeEvent.
void TWindowPlaceForm::Execute() {
    ReportErrors(kUnit, "Execute", this, [&] {
        WindowPlaceResult = true;
        const bool closing = DoClosePopItem->isChecked();
        if (closing) {
            hide();
            Delay(500);
        }
        SetSizePlace();
        if (closing) close();
    });
}

// Fills the dialog from the registry: the check mark, font, column widths, then the rows. The
// values of the common key must be read before the loop, because opening a row's sub-key changes
// which key the reads refer to.
void TWindowPlaceForm::RegisRead() {
    WindowPlaceListView->clear();
    ReportErrors(kUnit, "RegisRead", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
        DoClosePopItem->setChecked(reg->ValueExists(QStringLiteral("DoClose")) &&
                                   reg->ReadBool(QStringLiteral("DoClose")));
        if (reg->ValueExists(QStringLiteral("FontName")) && reg->ValueExists(QStringLiteral("FontSize"))) {
            QFont f = WindowPlaceListView->font();
            f.setFamily(reg->ReadString(QStringLiteral("FontName")));
            // Takes only 1 to 199. This also skips the -1 that Qt reports, and RegisWrite stores,
            // for a font sized in pixels.
            if (const int32_t size = reg->ReadInteger(QStringLiteral("FontSize")); size > 0 && size < 200)
                f.setPointSize(size);
            WindowPlaceListView->setFont(f);
        }
        for (int i = 0; i < 4; ++i) {
            const QString n = QStringLiteral("ColWidth_") + QString::number(i);
            // The clamp to 0 to 4000 keeps a damaged width from pushing the other columns out of
            // reach.
            if (reg->ValueExists(n))
                WindowPlaceListView->setColumnWidth(i, std::clamp(reg->ReadInteger(n), 0, 4000));
        }
        const int32_t count = reg->ValueExists(QStringLiteral("Count")) ? reg->ReadInteger(QStringLiteral("Count")) : 0;
        int32_t found = 0;
        // A count beyond any list a user makes is a damaged key: the default list stands for it.
        if (count >= 1 && count <= 100000) {
            for (int32_t i = 0; i < count; ++i) {
                // Sub-keys count from 0, unlike the names in the list file. One that does not open
                // is skipped, which leaves found below count.
                if (!reg->OpenKey(SelfRegPath_Common + QString::number(i) + u'\\', false)) continue;
                const QString no = reg->ValueExists(QStringLiteral("0")) ? reg->ReadString(QStringLiteral("0"))
                                                                         : QString::number(i + 1);
                AddListItem(no, reg->ReadString(QStringLiteral("1")), reg->ReadString(QStringLiteral("2")),
                            reg->ReadString(QStringLiteral("3")));
                ++found;
            }
        }
        // The stored list is taken whole or not at all. With Count 12 and only 11 sub-keys opened,
        // the rows read so far are dropped and the built-in ones appear; a missing Count acts as 0
        // and does the same.
        if (count < 1 || found < count) {
            WindowPlaceListView->clear();
            Set0();
            SetDefault();
        }
    });
    listChanged();
    selectRow(0);
}

void TWindowPlaceForm::RegisWrite() {
    ReportErrors(kUnit, "RegisWrite", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        // Removes the old key first, so that rows of a longer earlier list do not stay behind.
        reg->DeleteKey(SelfRegPath_Common);
        if (!reg->OpenKey(SelfRegPath_Common, true)) return;
        reg->WriteBool(QStringLiteral("DoClose"), DoClosePopItem->isChecked());
        reg->WriteString(QStringLiteral("FontName"), WindowPlaceListView->font().family());
        reg->WriteInteger(QStringLiteral("FontSize"), WindowPlaceListView->font().pointSize());
        for (int i = 0; i < 4; ++i)
            reg->WriteInteger(QStringLiteral("ColWidth_") + QString::number(i), WindowPlaceListView->columnWidth(i));
        const TWindowPlaceList list = Entries();
        // Leaves Count unwritten, so the next RegisRead starts from the built-in rows.
        if (list.empty()) return;
        // Written while the common key is still open; the loop below moves on to the row keys.
        reg->WriteInteger(QStringLiteral("Count"), int32_t(list.size()));
        for (size_t i = 0; i < list.size(); ++i) {
            if (!reg->OpenKey(SelfRegPath_Common + QString::number(i) + u'\\', true)) return;
            reg->WriteString(QStringLiteral("0"), list[i].No);
            reg->WriteString(QStringLiteral("1"), list[i].Kind);
            reg->WriteString(QStringLiteral("2"), list[i].Name);
            reg->WriteString(QStringLiteral("3"), list[i].PosSize);
        }
    });
}

// Asks for a file name and writes the rows shown now. The folder and extension come from the
// registry, with the application data folder and ".swp" used when the folder is unset or gone or
// the extension is empty.
void TWindowPlaceForm::SaveWindowPlaceList() {
    ReportErrors(kUnit, "SaveWindowPlaceList", this, [&] {
        QString dir, ext;
        ReadReg_Dir_Ext(QStringLiteral("WindowPlace\\"), dir, ext);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = QStringLiteral(".swp");
        const QString chosen = AskSettingsFileSaveName(
            this, GetCaption(QStringLiteral("[ウィンドウ位置あわせ]ファイルの保存")), dir, ext,
            [](const QString& E) { return QStringList{listFilter(E), QStringLiteral("すべてのファイル(*)")}; });
        if (chosen.isEmpty()) return;
        const QFileInfo info(chosen);
        // Cuts the typed extension and its dot, then the remembered one is added: "a.txt" with
        // ".swp" becomes "a.swp". Only the last suffix goes, so "a.b.swp" stays "a.b.swp".
        const QString base = info.suffix().isEmpty() ? chosen : chosen.left(chosen.size() - info.suffix().size() - 1);
        const QString target = base + ext;
        WriteReg_Dir_Ext(QStringLiteral("WindowPlace\\"), info.absolutePath(), ext);
        if (!CanSaveFile_Msg(target, IsDoBeep(), this)) return;
        ReportErrors(kUnit, "SaveWindowPlaceListA", this, [&] { SaveWindowPlaceListA(target, Entries()); });
    });
}

// Lets the user choose a list file and replaces the rows with its contents. The registry copy
// follows when the dialog closes.
void TWindowPlaceForm::LoadWindowPlaceList() {
    ReportErrors(kUnit, "LoadWindowPlaceList", this, [&] {
        QString dir, ext;
        ReadReg_Dir_Ext(QStringLiteral("WindowPlace\\"), dir, ext);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = QStringLiteral(".swp");
        QFileDialog dlg(this, GetCaption(QStringLiteral("[ウィンドウ位置あわせ]ファイルの読み込み")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters({listFilter(ext), QStringLiteral("すべてのファイル(*)")});
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QFileInfo info(chosen);
        // The chosen file's extension is remembered, and SaveWindowPlaceList uses it too: after
        // loading "x.txt" the next save proposes ".txt". A file without one stores an empty text,
        // which leads back to ".swp".
        WriteReg_Dir_Ext(QStringLiteral("WindowPlace\\"), info.absolutePath(),
                         info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix());
        QString target;
        FileName_CheckLink(chosen, target);
        if (!CanOpenFile_Msg(target, IsDoBeep(), this) || !IsUTF16LE_BOM(target, this)) return;
        ReportErrors(kUnit, "LoadWindowPlaceListA", this, [&] {
            TWindowPlaceList list;
            // Reads into a separate list, so a file that is refused leaves the rows on screen as
            // they were.
            if (LoadWindowPlaceListA(target, list)) SetEntries(list);
        });
    });
}

void TWindowPlaceForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A spontaneous show comes from the window system, for example on restoring a minimized
    // window. Reading the registry again then would throw away edits not yet stored.
    if (Event->spontaneous()) return;
    WindowPlaceResult = false;
    // Numbers sort by value, so 10 comes after 9 and not between 1 and 2; the other columns sort
    // as text.
    WindowPlaceListView->ColumnTypes[0] = siInteger;
    for (int i = 1; i < 4; ++i) WindowPlaceListView->ColumnTypes[size_t(i)] = siStr;
    RegisRead();
    WindowPlaceListView->setFocus();
    Opened = true;
    const TWindowPlaceDatas& d = WindowPlaceDatas();
    // Without a requested reference window the main window takes its place.
    StandardForm = d.StandardForm ? d.StandardForm.data() : static_cast<QWidget*>(EditorMainForm());
    WindowPlaceShowType = d.WindowPlaceShowType;
    ReadPosSize(QStringLiteral("Main"), 500, 300, true, true);
    setWindowTitle(GetCaption(TempCaption));
}

// The place where the list, font, widths and window position are stored. QDialog's own handler is
// not called, as it would go to reject(), which here calls close() again.
void TWindowPlaceForm::closeEvent(QCloseEvent* Event) {
    RegisWrite();
    WritePosSize(QStringLiteral("Main"));
    // A modeless dialog that frees itself: the close goes through, not a rejection that keeps it shown.
    Event->accept();
}

// Escape arrives here in a QDialog. Going through close() makes it store the list and free the
// form just as the close button does.
void TWindowPlaceForm::reject() {
    WindowPlaceResult = false;
    close();
}

// Watches the keys of the name box and the list. Returning true swallows a key, so the widget and
// the dialog do not act on it as well.
bool TWindowPlaceForm::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type type = Event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return TDlgForm::eventFilter(Watched, Event);
    const auto* key = static_cast<QKeyEvent*>(Event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (Watched == WinPlaceEdit && enter) {
        // Enter adds on the press only. The release, and Enter with Shift, are swallowed without
        // effect.
        if (type == QEvent::KeyPress && !(key->modifiers() & Qt::ShiftModifier)) Add();
        return true;
    }
    if (Watched == WindowPlaceListView) {
        if (enter) {
            if (type == QEvent::KeyPress) Execute();
            return true;
        }
        switch (key->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The list moves its selection first; the name box follows.
            if (type == QEvent::KeyPress)
                QTimer::singleShot(0, this, [this] { FollowSelection(); });
            else
                FollowSelection();
            break;
        default:
            break;
        }
    }
    if (type == QEvent::KeyPress && key->key() == Qt::Key_F1) {
        DoShowHelp(60702000);
        return true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}
