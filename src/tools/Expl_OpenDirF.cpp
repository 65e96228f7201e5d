/*
 * Shows numbered folder lists in a window, from which a folder is opened in Explorer or, for kind
 * 3, handed back to a waiting caller. The opening functions near the end create the form and set
 * Expl_Open_Type before showing it, because the first showEvent picks captions, buttons and
 * registry keys by that type. While the window is up, the list widget itself holds the data: Rows
 * and SetRows convert between it and TFolderListRow. Kinds 1 to 3 are read from the registry at
 * first show and written back by finish; kinds 1 and 2 can also be loaded from and saved to a
 * UTF-16 text file.
 */
#include "Expl_OpenDirF.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <set>

#include "foundation/ListViewWiring.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_FolderPicks.h"
#include "tools/ListEditF.h"
#include "tools/ListViewLayout.h"

namespace {

constexpr const char* kUnit = "Expl_OpenDirF";
// Value name for the upper bound of the numbered values under an Items key; after gaps in the
// numbering it can exceed the number of folders stored.
const QString kCount = QStringLiteral("Count");
const QString kCrLf = QStringLiteral("\r\n");

// Two folder names for the same folder, with or without the trailing "/".
bool SameFolder(QString A, QString B) {
    // Stopping at one character keeps the root "/" from becoming an empty name. "/home//" and
    // "/home" both end as "/home"; the comparison itself is case-sensitive.
    while (A.size() > 1 && A.endsWith(u'/'))
        A.chop(1);
    while (B.size() > 1 && B.endsWith(u'/'))
        B.chop(1);
    return A == B;
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter could press one of
    // them; turned off, Enter is left to the list, where listKeyDown runs Exec.
    b->setAutoDefault(false);
    return b;
}

QAction* Item(QMenu* Menu, const char* Name, const QString& Caption) {
    QAction* a = Menu->addAction(Caption);
    a->setObjectName(QString::fromLatin1(Name));
    return a;
}

// A row number text as a positive number, 0 when it is none.
int64_t RowNumber(const QString& Text) {
    bool ok = false;
    // " 7 " gives 7, while "0", "-3", "x" and a number too large for 64 bits all end as 0, which
    // the callers treat as having no number.
    const int64_t n = Text.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

// Appends each UTF-16 unit low byte first, so "A" (U+0041) becomes 41 00. A character outside the
// basic plane goes out as its two surrogates, unchanged.
void PutUtf16(QByteArray& Out, const QString& Text) {
    for (const QChar c : Text) {
        Out.append(char(c.unicode() & 0xFF));
        Out.append(char(c.unicode() >> 8));
    }
}

// The one window of each kind of this instance.
QPointer<TExpl_OpenDirForm>& FormOf(uint8_t Kind) {
    // A QPointer turns null when its window is destroyed, so an entry needs no clearing after a
    // window deletes itself. Kind 1 uses index 0, and so does a kind outside 1 to 5.
    static QPointer<TExpl_OpenDirForm> forms[5];
    return forms[Kind >= 1 && Kind <= 5 ? Kind - 1 : 0];
}

// One name serves two purposes: the window handle is recorded under it, and LoadFile and SaveFile
// keep their last folder and extension under it. The check before opening and the write in
// showEvent must use the same name, or an open window would not be found.
const char* SlotOf(uint8_t Kind) {
    switch (Kind) {
    case 1:
        return "Expl_Select";
    case 2:
        return "Expl_History";
    case 4:
        return "Expl_Favorite";
    case 5:
        return "Expl_Recent";
    default:
        return "Expl_OpenFile";
    }
}

QString LabelOf(uint8_t Kind) {
    switch (Kind) {
    case 1:
        return QStringLiteral("[Explorerで開くフォルダ-選択]");
    case 2:
        return QStringLiteral("[Explorerで開くフォルダ-履歴]");
    case 4:
        return QStringLiteral("[Explorerで開くフォルダ-お気に入り]");
    case 5:
        return QStringLiteral("[Explorerで開くフォルダ-最近使った項目]");
    default:
        return QStringLiteral("[ファイルを開くフォルダ-選択]");
    }
}

} // namespace

// An empty list gives no bytes at all, not even the byte order mark. Otherwise FF FE comes first
// and each line, the last one too, ends in CR LF: the single line "A" becomes FF FE 41 00 0D 00 0A
// 00.
QByteArray ListFileBytes(const QStringList& Lines) {
    QByteArray out;
    if (Lines.isEmpty()) return out;
    out.append(char(0xFF));
    out.append(char(0xFE));
    for (const QString& line : Lines)
        PutUtf16(out, line + QStringLiteral("\r\n"));
    return out;
}

// Splits at CR and swallows one LF after it; an LF without a CR stays inside the line. Text after
// the last CR still counts as a line, so a missing final line end does no harm.
QStringList ListFileLines(QStringView Text) {
    QStringList lines;
    qsizetype i = 0;
    while (i < Text.size()) {
        qsizetype end = Text.indexOf(u'\r', i);
        if (end < 0) end = Text.size();
        const QString line = Text.mid(i, end - i).toString();
        // The first empty line ends the list, and whatever follows it is ignored.
        if (line.isEmpty()) break;
        lines.push_back(line);
        i = end + 1;
        if (i < Text.size() && Text.at(i) == u'\n') ++i;
    }
    return lines;
}

// The first row with a given positive number keeps its text; later duplicates and rows without a
// number get fresh ones. For "3", "1", "3", "x" the highest is 3, so the result is "3", "1", "4",
// "5".
QStringList FreeRowNumbers(const QStringList& Numbers) {
    // The highest number is taken over the whole input before anything is handed out, so a fresh
    // number cannot collide with one that a later row already carries.
    int64_t highest = 0;
    for (const QString& n : Numbers)
        highest = std::max(highest, RowNumber(n));
    std::set<int64_t> used;
    QStringList out;
    for (const QString& text : Numbers) {
        const int64_t n = RowNumber(text);
        // insert reports false for a number already seen, which sends a repeated number to the
        // renumbering below.
        if (n > 0 && used.insert(n).second) {
            out.push_back(text);
            continue;
        }
        out.push_back(QString::number(++highest));
        used.insert(highest);
    }
    return out;
}

// A row takes two lines, number then folder. Neither may be empty, because ListFileLines stops at
// an empty line and the rows after it would be lost on reading.
QByteArray FolderListFileBytes(const std::vector<TFolderListRow>& Rows) {
    QStringList lines;
    for (const TFolderListRow& row : Rows)
        lines << row.No << row.Dir;
    return ListFileBytes(lines);
}

std::vector<TFolderListRow> ParseFolderListText(QStringView Text) {
    const QStringList lines = ListFileLines(Text);
    std::vector<TFolderListRow> rows;
    QStringList numbers;
    // Lines are taken in pairs, and a number left without its folder line is dropped: five lines
    // give two rows.
    for (qsizetype n = 0; n + 1 < lines.size(); n += 2) {
        rows.push_back({lines[n], lines[n + 1]});
        numbers.push_back(lines[n]);
    }
    // File text may repeat numbers or hold none, yet the registry uses the number as the value
    // name, so they are made distinct here while the row order stays as it was in the file.
    numbers = FreeRowNumbers(numbers);
    for (size_t r = 0; r < rows.size(); ++r)
        rows[r].No = numbers[qsizetype(r)];
    return rows;
}

// Rows come back in the order of their stored numbers and are renumbered from 1 without gaps. With
// values 1, 3 and 5 stored and the folder of 3 gone, the result is rows 1 and 2. A missing key
// gives an empty list.
std::vector<TFolderListRow> ReadFolderListItems(const QString& ItemsKey) {
    std::vector<TFolderListRow> rows;
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(ItemsKey, false)) return rows;
    const int32_t count = IntegerRead(kCount, 0);
    for (int32_t n = 1; n <= count; ++n) {
        const QString name = QString::number(n);
        // Count is an upper bound, so numbers without a value are normal and are passed over.
        if (!reg->ValueExists(name)) continue;
        const QString dir = reg->ReadString(name);
        // A folder that does not exist at this moment is left out of the window. As finish
        // rewrites the list from the window, it also leaves the registry at the next close.
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) continue;
        rows.push_back({QString::number(rows.size() + 1), dir});
    }
    reg->CloseKey();
    return rows;
}

void WriteFolderListItems(const QString& ItemsKey, const std::vector<TFolderListRow>& Rows) {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // The old key goes first; otherwise values of rows deleted in the window would survive and
    // come back at the next reading.
    reg->DeleteKey(ItemsKey);
    if (!reg->OpenKey(ItemsKey, true)) return;
    // Count must reach the highest row number, not just the number of rows, since the reader tries
    // 1 to Count. Two rows numbered 2 and 9 store a Count of 9.
    int64_t count = int64_t(Rows.size());
    for (const TFolderListRow& r : Rows)
        count = std::max(count, RowNumber(r.No));
    reg->WriteInteger(kCount, int32_t(std::min<int64_t>(count, INT32_MAX)));
    // The row number is the value name, so the position in the window is not stored: rows shown as
    // 2, 1 are read back as 1, 2. Rows without a positive number or without an existing folder are
    // skipped.
    for (const TFolderListRow& r : Rows)
        if (RowNumber(r.No) > 0 && QFileInfo(r.Dir).isDir()) reg->WriteString(r.No, r.Dir);
    reg->CloseKey();
}

// Builds the parts common to all kinds. Expl_Open_Type is assigned by the opener after
// construction, so nothing here may depend on it; that work waits for the first showEvent.
TExpl_OpenDirForm::TExpl_OpenDirForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("Expl_OpenDirForm"));
    setWindowTitle(QStringLiteral("Explorerで開くフォルダ"));
    setMinimumSize(320, 356);

    auto* listLabel = new QLabel(QStringLiteral("フォルダリスト(&T)"), this);
    SortLabel = new QLabel(this);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    Expl_DirListView = new TM_ListView(this);
    Expl_DirListView->setObjectName(QStringLiteral("Expl_DirListView"));
    Expl_DirListView->setColumnCount(2);
    Expl_DirListView->setHeaderLabels({QStringLiteral("No"), QStringLiteral("フォルダ名")});
    Expl_DirListView->setColumnWidth(0, 35);
    Expl_DirListView->setColumnWidth(1, 500);
    Expl_DirListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Expl_DirListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    Expl_DirListView->ColumnTypes[0] = siInteger;
    Expl_DirListView->ColumnTypes[1] = siFileName;
    listLabel->setBuddy(Expl_DirListView);

    AddBtn = Button(this, "AddBtn", QStringLiteral("追加(&B)"));
    DeleteBtn = Button(this, "DeleteBtn", QStringLiteral("削除(Del)"));
    UpBtn = Button(this, "UpBtn", QStringLiteral("&Up"));
    DownBtn = Button(this, "DownBtn", QStringLiteral("&Dn"));
    RootCheckBox = new QCheckBox(QStringLiteral("ルートとして開く(&Y)"), this);
    RootCheckBox->setObjectName(QStringLiteral("RootCheckBox"));
    ReadBtn = Button(this, "ReadBtn", QStringLiteral("読み込み(&I)"));
    WriteBtn = Button(this, "WriteBtn", QStringLiteral("保存(&K)"));
    ExplorerBtn = Button(this, "ExplorerBtn", QStringLiteral("起動(&H)"));
    CloseBtn = Button(this, "CloseBtn", QStringLiteral("閉じる(ESC)"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"));

    auto* top = new QHBoxLayout;
    top->addWidget(listLabel);
    top->addWidget(SortLabel, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {AddBtn, DeleteBtn, UpBtn, DownBtn})
        side->addWidget(b);
    side->addWidget(RootCheckBox);
    side->addStretch(1);
    for (QPushButton* b : {ReadBtn, WriteBtn, ExplorerBtn, CloseBtn, HelpBtn})
        side->addWidget(b);
    auto* grid = new QGridLayout(this);
    grid->addLayout(top, 0, 0);
    grid->addWidget(Expl_DirListView, 1, 0);
    grid->addLayout(side, 1, 1);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    Item(PopupMenu, "M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"));
    QAction* fit = Item(PopupMenu, "M1_ColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"));
    QAction* renumber = Item(PopupMenu, "M1_RenumberPopItem", QStringLiteral("「No」振り直し(&H)"));
    QAction* help1 = Item(PopupMenu, "M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"));
    // This separator is the border between the two menu groups and is passed to
    // ListView_ConnectPopupMenu as such. Items added before it belong to the header group, items
    // after it to the row group; it stays hidden itself.
    M1_EndPopItem = PopupMenu->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    M1_EndPopItem->setVisible(false);
    Item(PopupMenu, "M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"));
    QAction* exec = Item(PopupMenu, "ExplorerPopItem", QStringLiteral("Explorer起動(&Y)"));
    AddPopItem = Item(PopupMenu, "AddPopItem", QStringLiteral("追加(&B)"));
    QAction* del = Item(PopupMenu, "DeletePopItem", QStringLiteral("削除(&U)"));
    PopupMenu->addSeparator();
    ReadPopItem = Item(PopupMenu, "ReadPopItem", QStringLiteral("読み込み(&I)"));
    WritePopItem = Item(PopupMenu, "WritePopItem", QStringLiteral("保存(&K)"));
    PopupMenu->addSeparator();
    DoClosePopItem = Item(PopupMenu, "DoClosePopItem", QStringLiteral("起動してすぐ閉じる？(&J)"));
    DoClosePopItem->setCheckable(true);
    ConfirmDeletePopItem = Item(PopupMenu, "ConfirmDeletePopItem", QStringLiteral("削除確認？(&N)"));
    ConfirmDeletePopItem->setCheckable(true);
    ConfirmDeletePopItem->setChecked(true);
    QAction* font = Item(PopupMenu, "FontPopItem", QStringLiteral("フォント設定(&B)"));
    QAction* closeItem = Item(PopupMenu, "ClosePopItem", QStringLiteral("閉じる(&H)"));
    QAction* help2 = Item(PopupMenu, "M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"));

    // Not started here: eventFilter passes the timer and dragScroll_ to ListEdit_RowDragEvent, and
    // each tick, 100 ms apart, scrolls the list by the state kept in dragScroll_.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(Expl_DirListView, dragScroll_); });

    // Buttons, menu items and the keys in listKeyDown all end in the same methods, so a check that
    // must hold for each way in belongs in the method, not in a connection.
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddDir(); });
    connect(AddPopItem, &QAction::triggered, this, [this] { AddDir(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteDir(); });
    connect(del, &QAction::triggered, this, [this] { DeleteDir(); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { UpDown(true); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { UpDown(false); });
    connect(ReadBtn, &QPushButton::clicked, this, [this] { LoadFile(); });
    connect(ReadPopItem, &QAction::triggered, this, [this] { LoadFile(); });
    connect(WriteBtn, &QPushButton::clicked, this, [this] { SaveFile(); });
    connect(WritePopItem, &QAction::triggered, this, [this] { SaveFile(); });
    connect(ExplorerBtn, &QPushButton::clicked, this, [this] { Exec(); });
    connect(exec, &QAction::triggered, this, [this] { Exec(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(closeItem, &QAction::triggered, this, [this] { close(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { DoShowHelp(helpContext(0)); });
    connect(help1, &QAction::triggered, this, [this] { DoShowHelp(helpContext(1)); });
    connect(help2, &QAction::triggered, this, [this] { DoShowHelp(helpContext(2)); });
    connect(fit, &QAction::triggered, this, [this] { ListView_ModifyColumnWidth(Expl_DirListView); });
    connect(renumber, &QAction::triggered, this,
            [this] { ListView_Renumber(Expl_DirListView, SortLabel, this); });
    connect(font, &QAction::triggered, this, [this] {
        // The font dialog's show type and reference window are passed through shared data, so both
        // are set before the call that opens it.
        ControlFontDatas().TempControlFontShowType = cfsExpl_OpenDir;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        if (TEditorMainForm* main = EditorMainForm())
            main->ShowSetControlFontForm(this, QStringLiteral("Explorerフォルダ"), nullptr, Expl_DirListView,
                                         Expl_DirListView, QStringLiteral("Expl_Dir"));
    });
    connect(Expl_DirListView, &QTreeWidget::itemDoubleClicked, this, [this] { Exec(); });
    connect(Expl_DirListView->header(), &QHeaderView::sectionClicked, this,
            [this](int Column) { ShowColumnSortLabel(Expl_DirListView, SortLabel, FFirstSort, Column); });
    Expl_DirListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        listKeyDown(Key, Shift);
    };
    // The header group over the column header, the row group over the rows (the first row too).
    ListView_ConnectPopupMenu(Expl_DirListView, PopupMenu, M1_EndPopItem);
    Expl_DirListView->setDragEnabled(true);
    Expl_DirListView->setAcceptDrops(true);
    // In a Qt item view the mouse and drag events over the rows arrive at the viewport, not at the
    // list widget, so the filter has to sit there.
    Expl_DirListView->viewport()->installEventFilter(this);
    // Closing destroys the window, which empties its FormOf entry and lets the next call create a
    // new one. Expl_OpenFileDir switches this off because it still reads the result after the
    // window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Names the registry branch of the list. Kinds 2 and 3 share the history branch, so a row deleted
// while picking a folder for a file is gone from the history window's stored list too.
QString TExpl_OpenDirForm::listName() const {
    switch (Expl_Open_Type) {
    case 1:
        return QStringLiteral("Explorer_Select");
    case 4:
        return QStringLiteral("Explorer_Favorite");
    case 5:
        return QStringLiteral("Explorer_Recent");
    default:
        return QStringLiteral("Explorer_History");
    }
}

QString TExpl_OpenDirForm::slotName() const {
    return QString::fromLatin1(SlotOf(Expl_Open_Type));
}

// LoadFile and SaveFile return early from kind 3 on, so kinds 1 and 2 are the ones that matter
// here; the same goes for fileExt.
QString TExpl_OpenDirForm::filePrefix() const {
    return Expl_Open_Type == 1 ? QStringLiteral("[Explorer-選択]") : QStringLiteral("[Explorer-履歴]");
}

QString TExpl_OpenDirForm::fileExt() const {
    return Expl_Open_Type == 1 ? QStringLiteral(".oes") : QStringLiteral(".oeh");
}

// Part 0 is the window, 1 the header group's help item and 2 the row group's. Kind 2 with part 1
// gives 60903000 + 210 = 60903210; kinds 3, 4 and 5 share one base.
int32_t TExpl_OpenDirForm::helpContext(int Part) const {
    const int32_t base = Expl_Open_Type == 1 ? 60902000 : Expl_Open_Type == 2 ? 60903000 : 60904000;
    return Part == 0 ? base : base + (Part == 1 ? 210 : 220);
}

// Reads the rows in the order they are displayed, which after sorting or moving need not be the
// order of their numbers.
std::vector<TFolderListRow> TExpl_OpenDirForm::Rows() const {
    std::vector<TFolderListRow> rows;
    for (int i = 0; i < Expl_DirListView->Count(); ++i)
        rows.push_back({Expl_DirListView->Item(i)->text(0), Expl_DirListView->Item(i)->text(1)});
    return rows;
}

// Replaces the whole list. A QTreeWidgetItem created with the list as parent is appended to it and
// owned by it, so clear also frees the old items.
void TExpl_OpenDirForm::SetRows(const std::vector<TFolderListRow>& Rows) {
    Expl_DirListView->clear();
    for (const TFolderListRow& r : Rows) {
        auto* item = new QTreeWidgetItem(Expl_DirListView);
        item->setText(0, r.No);
        item->setText(1, r.Dir);
    }
    firstSortLabel();
}

void TExpl_OpenDirForm::firstSortLabel() {
    ShowFirstSortLabel(Expl_DirListView, SortLabel, FFirstSort);
}

void TExpl_OpenDirForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    ReportErrors(kUnit, "FormShow", this, [&] {
        // Setup runs once per window; later shows of an open window only select the first row, set
        // the focus and refresh the title.
        if (!Opened) {
            // Recorded so that the IsDialogBoxOpening check on the same name can find this window;
            // finish writes 0 there again.
            RegisWrite_Handle(slotName(), OwnAppHandle());
            TempCaption = Expl_Open_Type == 1   ? QStringLiteral("Explorerで開くフォルダ - 選択")
                          : Expl_Open_Type == 2 ? QStringLiteral("Explorerで開くフォルダ - 履歴")
                          : Expl_Open_Type == 4 ? QStringLiteral("Explorerで開くフォルダ - お気に入り")
                          : Expl_Open_Type == 5 ? QStringLiteral("Explorerで開くフォルダ - 最近使った項目")
                                                : QStringLiteral("ファイルを開いたフォルダ - 履歴");
            AddBtn->setEnabled(Expl_Open_Type == 1);
            AddPopItem->setEnabled(Expl_Open_Type == 1);
            if (Expl_Open_Type >= 4) {
                // The desktop's own lists: shown as the desktop keeps them, never written back.
                for (QPushButton* b : {ReadBtn, WriteBtn})
                    b->setEnabled(false);
                for (QAction* a : {ReadPopItem, WritePopItem})
                    a->setEnabled(false);
            }
            // Kind 3 only picks a folder: there is no root option, the start button becomes OK,
            // and the list files are out of reach.
            if (Expl_Open_Type == 3) {
                RootCheckBox->hide();
                ExplorerBtn->setText(QStringLiteral("OK(&H)"));
                for (QPushButton* b : {ReadBtn, WriteBtn})
                    b->setEnabled(false);
                for (QAction* a : {ReadPopItem, WritePopItem})
                    a->setEnabled(false);
            }
            // The branch depends on the kind and must be set before the paths built on it are used
            // by the reads below.
            SetSelfRegPath(listName());
            SelfRegPath_Items = SelfRegPath + QStringLiteral("Items\\");
            TRegistry* reg = AppRegistry();
            if (reg && reg->OpenKey(SelfRegPath_Common, true)) {
                RootCheckBox->setChecked(BoolRead(QStringLiteral("AsRoot"), false));
                DoClosePopItem->setChecked(BoolRead(QStringLiteral("DoClose"), false));
                ConfirmDeletePopItem->setChecked(BoolRead(QStringLiteral("ConfirmDelete"), true));
                for (int c = 0; c < 2; ++c) {
                    const QString name = QStringLiteral("ColWidth_") + QString::number(c);
                    // Without a stored value the widths from the constructor, 35 and 500, stay;
                    // reading regardless would apply the fallback of 0 and hide the column.
                    if (reg->ValueExists(name)) Expl_DirListView->setColumnWidth(c, IntegerRead(name, 0));
                }
                reg->CloseKey();
            }
            ListEdit_ReadListFont(Expl_DirListView, SelfRegPath_Common);
            // Kinds 4 and 5 already received their rows from Expl_OpenDesktopList before the show,
            // so they must not be replaced here.
            if (Expl_Open_Type < 4) SetRows(ReadFolderListItems(SelfRegPath_Items));
            StandardForm = MirezaDatas().MainForm;
            ReadPosSize(QStringLiteral("Main"), 400, 400, true, true);
            // Set last on purpose of finish: if something above throws, Opened stays false and
            // finish writes nothing, so a half-read window cannot overwrite the stored list.
            Opened = true;
        }
        if (Expl_DirListView->Count() > 0) ShowItemIndex_ListView(Expl_DirListView, 0);
        Expl_DirListView->setFocus();
        setWindowTitle(GetCaption(TempCaption));
    });
}

void TExpl_OpenDirForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // Before the first showEvent has chosen a caption TempCaption is empty, and the title is left
    // alone.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && !TempCaption.isEmpty())
        setWindowTitle(GetCaption(TempCaption));
}

// Common gate for Exec, DeleteDir and UpDown: tells the user which condition fails and returns
// false. After true, ItemIndex is a valid row to pass to Item, as Exec does.
bool TExpl_OpenDirForm::isItemSelected() {
    if (Expl_DirListView->Count() == 0) {
        MessageDlgCenterPos(QStringLiteral("フォルダリストにフォルダが一つもありません。"), mtInformation,
                            mbOKOnly, mbOK, this);
        return false;
    }
    if (Expl_DirListView->selectedItems().isEmpty() || Expl_DirListView->ItemIndex() < 0) {
        MessageDlgCenterPos(QStringLiteral("フォルダリストでフォルダが選択されていません。"), mtInformation,
                            mbOKOnly, mbOK, this);
        return false;
    }
    return true;
}

void TExpl_OpenDirForm::Exec() {
    ReportErrors(kUnit, "Exec", this, [&] {
        if (!isItemSelected()) return;
        // Several rows can be selected, but just the one at ItemIndex is opened.
        const QString dir = Expl_DirListView->Item(Expl_DirListView->ItemIndex())->text(1);
        // The folder may have been removed since the list was read, and lists from a file or from
        // the desktop are not checked when they are filled in.
        if (!QFileInfo(dir).isDir()) {
            MessageDlgCenterPos(QStringLiteral("選択したフォルダは存在しません。"), mtInformation, mbOKOnly,
                                mbOK, this);
            return;
        }
        if (Expl_Open_Type == 3) {
            // The result has to be in place before close, because closing ends the exec call in
            // Expl_OpenFileDir, which then reads both fields.
            Expl_OpenDirResult = true;
            ResultExpl_OpenDir = dir;
            close();
            return;
        }
        if (TEditorMainForm* main = EditorMainForm()) main->Expl_Open(dir, RootCheckBox->isChecked());
        if (DoClosePopItem->isChecked()) close();
    });
}

void TExpl_OpenDirForm::AddDir() {
    // The A key reaches this method even when the button and the menu item are disabled, so the
    // kind is tested here as well.
    if (Expl_Open_Type != 1) return;
    ReportErrors(kUnit, "AddDir", this, [&] {
        QString dir;
        if (!GetFolder(dir, QStringLiteral("フォルダを指定してください"), QStringLiteral("Explorer_Select"),
                       this))
            return;
        // A folder already in the list is refused and its place, counted from 1, is reported.
        // "/data" and "/data/" count as the same folder.
        for (int i = 0; i < Expl_DirListView->Count(); ++i)
            if (SameFolder(Expl_DirListView->Item(i)->text(1), dir)) {
                MessageDlgCenterPos(dir + kCrLf + QStringLiteral("は既に") + QString::number(i + 1) +
                                        QStringLiteral("番目にあります。"),
                                    mtInformation, mbOKOnly, mbOK, this);
                return;
            }
        auto* item = new QTreeWidgetItem(Expl_DirListView);
        // The new item is already part of the list at this point, so Count is its own position
        // from 1: added to three rows, it gets 4.
        item->setText(0, QString::number(Expl_DirListView->Count()));
        item->setText(1, dir);
        AdjustListViewColumnWidth(Expl_DirListView, 0);
        firstSortLabel();
        ShowItemIndex_ListView(Expl_DirListView, Expl_DirListView->Count() - 1);
    });
}

void TExpl_OpenDirForm::DeleteDir() {
    ReportErrors(kUnit, "DeleteDir", this, [&] {
        if (!isItemSelected()) return;
        // With the confirmation switched off the rows go at once; with it on, any answer other
        // than Yes keeps them.
        if (ConfirmDeletePopItem->isChecked() &&
            MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtInformation, mbYesNo, mbYes, this) !=
                mrYes)
            return;
        Expl_DirListView->DeleteItemIndex(true);
    });
}

void TExpl_OpenDirForm::UpDown(bool Up) {
    ReportErrors(kUnit, Up ? "UpBtnClick" : "DownBtnClick", this, [&] {
        if (!isItemSelected()) return;
        ListView_UpDownNumbered(Expl_DirListView, Up);
    });
}

void TExpl_OpenDirForm::LoadFile() {
    // The disabled button and menu item already block kinds 3 to 5; this keeps the rule for any
    // other caller.
    if (Expl_Open_Type >= 3) return;
    ReportErrors(kUnit, "LoadFile", this, [&] {
        const QString memory = slotName() + QStringLiteral("\\");
        QString dir, ext;
        ReadReg_Dir_Ext(memory, dir, ext);
        // The remembered folder may be missing or gone, in which case the dialog starts in the
        // application data folder. The extension falls back to the one for the kind, ".oes" or
        // ".oeh".
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = fileExt();
        QFileDialog dialog(this, GetCaption(filePrefix() + QStringLiteral("ファイルの読み込み")), dir);
        dialog.setObjectName(QStringLiteral("OpenDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setNameFilters({filePrefix() + QStringLiteral("ファイル(*") + ext + QStringLiteral(")"),
                               QStringLiteral("すべてのファイル(*)")});
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        QString chosen = dialog.selectedFiles().first();
        const QFileInfo info(chosen);
        // Remembers the place of the name as chosen, before a link is followed. "/d/my.list.oes"
        // stores "/d" and ".oes"; a name without a suffix keeps the previous extension.
        WriteReg_Dir_Ext(memory, info.absolutePath(), info.suffix().isEmpty() ? ext : u'.' + info.suffix());
        QString target;
        FileName_CheckLink(chosen, target);
        // An empty target means there is no link to follow, and the chosen file itself is read.
        LoadFileA(target.isEmpty() ? chosen : target);
    });
}

void TExpl_OpenDirForm::LoadFileA(const QString& FileName) {
    ReportErrors(kUnit, "LoadFileA", this, [&] {
        if (!CanOpenFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
        // The bytes are decoded below as little-endian UTF-16 after a two-byte mark, so a file
        // failing this check is refused before the list is touched.
        if (!IsUTF16LE_BOM(FileName, this)) return;
        QFile file(FileName);
        if (!file.open(QIODevice::ReadOnly)) return;
        const QByteArray bytes = file.readAll();
        // Nothing follows the mark, so the list on screen stays as it is instead of being emptied.
        if (bytes.size() <= 2) return;
        QString text;
        // Starts behind the mark and joins two bytes per character, low byte first: 41 00 gives
        // U+0041. A single byte left at the end is ignored.
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            text.append(QChar(char16_t(uint8_t(bytes[i]) | (uint16_t(uint8_t(bytes[i + 1])) << 8))));
        SortLabel->clear();
        // The file replaces the whole list. Folders that do not exist are shown too, but
        // WriteFolderListItems leaves them out when the window closes.
        SetRows(ParseFolderListText(text));
        if (Expl_DirListView->Count() > 0) ShowItemIndex_ListView(Expl_DirListView, 0);
    });
}

void TExpl_OpenDirForm::SaveFile() {
    if (Expl_Open_Type >= 3) return;
    ReportErrors(kUnit, "SaveFile", this, [&] {
        const QString memory = slotName() + QStringLiteral("\\");
        QString dir, ext;
        ReadReg_Dir_Ext(memory, dir, ext);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = fileExt();
        const QString prefix = filePrefix();
        const QString chosen = AskSettingsFileSaveName(
            this, GetCaption(prefix + QStringLiteral("ファイルの保存")), dir, ext,
            [prefix](const QString& E) {
                return QStringList{prefix + QStringLiteral("ファイル(*") + E + QStringLiteral(")"),
                                   QStringLiteral("すべてのファイル(*)")};
            });
        // An empty name means no file was chosen; the remembered folder and extension then stay
        // unchanged.
        if (chosen.isEmpty()) return;
        const QFileInfo info(chosen);
        WriteReg_Dir_Ext(memory, info.absolutePath(), info.suffix().isEmpty() ? ext : u'.' + info.suffix());
        SaveFileA(chosen);
    });
}

void TExpl_OpenDirForm::SaveFileA(const QString& FileName) {
    ReportErrors(kUnit, "SaveFileA", this, [&] {
        if (!CanSaveFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
        QFile file(FileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(file.errorString().toStdString());
        // Rows are saved in display order with their numbers. An empty list produces no bytes, so
        // the file is left with a length of 0.
        const QByteArray bytes = FolderListFileBytes(Rows());
        // A short write, such as on a full disk, counts as a failure and is raised like a failed
        // open.
        if (file.write(bytes) != bytes.size()) throw std::runtime_error(file.errorString().toStdString());
    });
}

void TExpl_OpenDirForm::listKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    // Combinations such as Ctrl+A are left to the list's own handling. The keypad modifier is not
    // tested, so Enter on the number pad still works.
    if (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
    switch (Key) {
    case Qt::Key_A:
        AddDir();
        break;
    case Qt::Key_Delete:
        DeleteDir();
        break;
    case Qt::Key_U:
        UpDown(true);
        break;
    case Qt::Key_D:
        UpDown(false);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Exec();
        break;
    default:
        return;
    }
    // Key is a reference; zero tells the list that the key has been used. Keys not handled here
    // return earlier with their value intact.
    Key = 0;
}

void TExpl_OpenDirForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(helpContext(0));
        return;
    }
    // Escape takes the same way as the close button, through close and closeEvent.
    if (Event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

void TExpl_OpenDirForm::finish() {
    // One closing can pass through both closeEvent and done, since QDialog's closeEvent rejects
    // the dialog; finished_ makes the second call do nothing. A window whose setup never completed
    // has no loaded list, and writing it would empty the stored one.
    if (finished_ || !Opened) return;
    finished_ = true;
    Timer1->stop();
    ReportErrors(kUnit, "FormClose", this, [&] {
        TRegistry* reg = AppRegistry();
        if (reg && reg->OpenKey(SelfRegPath_Common, true)) {
            reg->WriteBool(QStringLiteral("AsRoot"), RootCheckBox->isChecked());
            reg->WriteBool(QStringLiteral("DoClose"), DoClosePopItem->isChecked());
            reg->WriteBool(QStringLiteral("ConfirmDelete"), ConfirmDeletePopItem->isChecked());
            for (int c = 0; c < 2; ++c)
                reg->WriteInteger(QStringLiteral("ColWidth_") + QString::number(c),
                                  Expl_DirListView->columnWidth(c));
            reg->CloseKey();
        }
        ListEdit_WriteListFont(Expl_DirListView, SelfRegPath_Common);
        // Kinds 4 and 5 come from the desktop, so deletions and moves in those windows last only
        // until they close.
        if (Expl_Open_Type < 4) WriteFolderListItems(SelfRegPath_Items, Rows());
        if (StandardForm) WritePosSize(QStringLiteral("Main"));
        RegisWrite_Handle(slotName(), 0);
    });
}

void TExpl_OpenDirForm::closeEvent(QCloseEvent* Event) {
    // Saving comes before the base class handles the event, while the list and check boxes still
    // hold the state to be stored.
    finish();
    TDlgForm::closeEvent(Event);
}

void TExpl_OpenDirForm::done(int Result) {
    finish();
    TDlgForm::done(Result);
}

bool TExpl_OpenDirForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Expl_DirListView->viewport()) {
        bool taken = false;
        ReportErrors(kUnit, "Expl_DirListViewDragDrop", this,
                     [&] { taken = ListEdit_RowDragEvent(Expl_DirListView, Event, Timer1, dragScroll_); });
        // Returning true ends the event here; passed on, the list's own drag and drop would act on
        // it a second time.
        if (taken) return true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}

void Expl_OpenDir(QWidget* Main, uint8_t Kind) {
    if (Kind != 1 && Kind != 2) return;
    ReportErrors("EditorMainF", Kind == 1 ? "Expl_Select_Do" : "Expl_History_Do", Main, [&] {
        // A reference into the FormOf table, so the assignment below also registers the new window
        // for the next call.
        QPointer<TExpl_OpenDirForm>& form = FormOf(Kind);
        // An open window is brought to the front instead of creating a second one, and its list is
        // left as the user has it.
        if (form) {
            if (form->isMinimized()) form->showNormal();
            form->show();
            form->raise();
            form->activateWindow();
            return;
        }
        if (IsDialogBoxOpening(QString::fromLatin1(SlotOf(Kind)), LabelOf(Kind))) return;
        form = new TExpl_OpenDirForm(GetOwnerHandle(Main));
        form->DialogParent = Main;
        // Must precede show, whose showEvent chooses the list, captions and enabled buttons by
        // this value.
        form->Expl_Open_Type = Kind;
        form->show();
        form->raise();
        form->activateWindow();
    });
}

// Unlike Expl_OpenDir, each successful call refills the list, even in a window that is already
// open. Dirs is numbered in its given order: "/a", "/b" become rows 1 and 2.
void Expl_OpenDesktopList(QWidget* Main, uint8_t Kind, const QStringList& Dirs) {
    if (Kind != 4 && Kind != 5) return;
    ReportErrors("EditorMainF", "Expl_Exec", Main, [&] {
        QPointer<TExpl_OpenDirForm>& form = FormOf(Kind);
        if (!form) {
            if (IsDialogBoxOpening(QString::fromLatin1(SlotOf(Kind)), LabelOf(Kind))) return;
            form = new TExpl_OpenDirForm(GetOwnerHandle(Main));
            form->DialogParent = Main;
            form->Expl_Open_Type = Kind;
        }
        std::vector<TFolderListRow> rows;
        for (const QString& dir : Dirs) rows.push_back({QString::number(rows.size() + 1), dir});
        // Filled before show so that showEvent finds the rows and can select the first one.
        form->SetRows(rows);
        if (form->isMinimized()) form->showNormal();
        form->show();
        form->raise();
        form->activateWindow();
    });
}

void CloseExpl_OpenDirForms() {
    // Kind 3 is left out: it runs inside Expl_OpenFileDir, which deletes its window itself.
    for (uint8_t kind : {uint8_t(1), uint8_t(2), uint8_t(4), uint8_t(5)})
        if (QPointer<TExpl_OpenDirForm>& form = FormOf(kind)) form->close();
}

// Blocks until the picker closes and returns the chosen folder, or an empty string when it was
// closed without a choice or could not be opened.
QString Expl_OpenFileDir(QWidget* AParentForm) {
    QString result;
    ReportErrors("EditorMainF", "GetFolderWhenOpenFile", AParentForm, [&] {
        if (IsDialogBoxOpening(QString::fromLatin1(SlotOf(3)), LabelOf(3))) return;
        QPointer<TExpl_OpenDirForm> form = new TExpl_OpenDirForm(GetOwnerHandle(AParentForm));
        // The form must outlive exec, because the result is read from it afterwards; in return it
        // is deleted by hand below.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->DialogParent = AParentForm;
        form->Expl_Open_Type = 3;
        FormOf(3) = form;
        form->exec();
        // The form can be destroyed together with its owner while exec runs. The QPointer is then
        // null, the result stays empty and the delete has no effect.
        if (form && form->Expl_OpenDirResult) result = form->ResultExpl_OpenDir;
        delete form.data();
    });
    return result;
}
