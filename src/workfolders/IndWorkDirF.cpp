/*
 * Shows the individual work folders as checkable rows and turns the checks, the numbers and the ◎
 * mark into the program's folder list. LoadListInfo fills the rows from the list file, or from the
 * options when that file is empty. Exec validates the rows, then ExecA saves both files, lets the
 * panel take up the choice and refreshes the marks. Entries that yield no folders are kept in
 * Hidden and written back in their place. Cells are addressed by field and mapped to columns
 * through WF_ItemOrders, so the order of the columns on screen does not matter to the code.
 */
#include "IndWorkDirF.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "IndWorkDirListEditF.h"
#include "IndWorkDirSetF.h"
#include "WorkFilerF.h"
#include "shell/Mireza_FolderPicks.h"
#include "WorkFolderScans.h"
#include "editor/store/EditProgressF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/Mireza_UiHelpers.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"
#include "tools/ListViewTimesF.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_Files.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "settings/CommonOptionF.h"
#include "foundation/DataFolderNames.h"

namespace {

constexpr const char* kUnit = "IndWorkDirF";
constexpr int32_t kHelpContext = 60106400;
// ◎ is the row chosen to become current, ● the entry in use now and ○ another entry in the panel's
// list. Cells are compared with these strings, so they are data as well as display.
const QString kCurrentMark = QStringLiteral("◎"), kInUseMark = QStringLiteral("●"),
              kListedMark = QStringLiteral("○");

// The low byte goes first whatever the host's byte order, and no byte order mark is written: "A"
// becomes 41 00. Utf16LeLines reads the same form back.
QByteArray Utf16LeBytes(const QString& Text) {
    QByteArray bytes;
    bytes.reserve(Text.size() * 2);
    for (const QChar c : Text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// An entry in the form it is compared in: every folder with its "/", list-file entries as written.
QString EntryKey(const QString& Entry) {
    if (Entry.startsWith(QStringLiteral("<F>"), Qt::CaseInsensitive)) return Entry;
    // "/a<+>/b/" becomes "/a/<+>/b/", so an entry matches itself with or without the closing
    // slashes. The order of the parts and the letter case still count.
    QStringList parts = Entry.split(QStringLiteral("<+>"));
    for (QString& p : parts)
        if (!p.isEmpty() && !p.endsWith(u'/')) p += u'/';
    return parts.join(QStringLiteral("<+>"));
}

bool SameEntry(const QString& A, const QString& B) {
    return EntryKey(A) == EntryKey(B);
}

// Groups the digits, so 1234 becomes "1,234" while 0 stays "0". Exec relies on the latter when it
// looks for rows with nothing open.
QString Grouped(int64_t N) {
    return QLocale(QLocale::Japanese).toString(qlonglong(N));
}

void WriteFile(const QString& FileName, const QByteArray& Bytes) {
    // QSaveFile writes to a temporary file and replaces the old one only in commit(), so a failed
    // open, a short write or a failed commit leaves the former list as it was.
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(Bytes) != Bytes.size() || !f.commit())
        throw EFileError(QStringLiteral("ファイル %1 を作成できません。").arg(FileName), 0);
}

QByteArray ReadFile(const QString& FileName) {
    QFile f(FileName);
    // A missing or unreadable file gives the same empty result as an empty one. LoadListInfo takes
    // that as its cue to use the options' folder list.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

struct TFieldDesign {
    const char* Caption;
    int32_t Width;
    Qt::Alignment Alignment;
    TSortItemType Sort;
};
// The entries stand in field order, the order by which WF_ItemOrders is indexed. The last two have
// width 0 and carry the raw numbers behind the two time columns.
const TFieldDesign kFields[TIndWorkDirForm::kColumnCount] = {
    {"No", 50, Qt::AlignLeft, siInteger},          {"現在", 50, Qt::AlignCenter, siStr},
    {"Use", 50, Qt::AlignCenter, siStr},           {"WFF", 50, Qt::AlignRight, siInteger},
    {"Open", 50, Qt::AlignRight, siInteger},       {"ワークフォルダ", 200, Qt::AlignLeft, siFileName},
    {"作成日時", 80, Qt::AlignLeft, siTime},       {"更新日時", 80, Qt::AlignLeft, siTime},
    {"作成日時A", 0, Qt::AlignLeft, siDecimal},    {"更新日時A", 0, Qt::AlignLeft, siDecimal}};
const QString kLayoutFile = DataFolderNames::WorkFolderListLayout;
const QString kDialogName = QStringLiteral("WorkFolder");
const QString kDialogTitle = QStringLiteral("ワークフォルダファイル");

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter could then
    // press it. Here Enter in the list marks the current row instead.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// A checked entry becomes "1|/a/" and an unchecked one "0|/a/". Each line ends in CR LF, the last
// one too.
QByteArray WorkFolderListBytes(const std::vector<TIndWorkDirLine>& Lines) {
    QString text;
    for (const TIndWorkDirLine& l : Lines)
        text += (l.Checked ? QStringLiteral("1|") : QStringLiteral("0|")) + l.Entry + QStringLiteral("\r\n");
    return Utf16LeBytes(text);
}

// Accepts CR LF, lone CR and lone LF as line ends, and ignores an odd byte at the end. Just one
// empty line is dropped from the end, so empty lines inside stay; the creation-time file needs
// them, because there an empty time is a line of its own. Empty input gives an empty list.
QStringList Utf16LeLines(const QByteArray& Bytes) {
    QString text(int(Bytes.size() / 2), Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(uint8_t(Bytes[2 * i]) | (uint8_t(Bytes[2 * i + 1]) << 8)));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

std::vector<TIndWorkDirLine> ParseWorkFolderList(const QByteArray& Bytes) {
    std::vector<TIndWorkDirLine> lines;
    for (const QString& line : Utf16LeLines(Bytes)) {
        // The first bar splits the line, so an entry may contain further bars: "1|/a|b/" is the
        // checked entry "/a|b/". A flag other than "1" means unchecked. Lines without a bar or
        // without an entry are dropped and will be missing after the next save.
        const qsizetype bar = line.indexOf(u'|');
        if (bar < 0) continue;
        TIndWorkDirLine l{line.left(bar) == QStringLiteral("1"), line.mid(bar + 1)};
        if (!l.Entry.isEmpty()) lines.push_back(l);
    }
    return lines;
}

// Here CR LF stands between the lines and not after the last. Lines holds entries and their times
// in turn.
QByteArray CreateTimeListBytes(const QStringList& Lines) {
    return Utf16LeBytes(Lines.join(QStringLiteral("\r\n")));
}

// ---------------------------------------------------------------- the window

TIndWorkDirForm::TIndWorkDirForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("IndWorkDirForm"));
    TempCaption = QStringLiteral("個別ワークフォルダ");
    setWindowTitle(GetCaption(TempCaption));
    // An accepted close destroys the form, so closeEvent is the place where settings, layout and
    // lists must be saved.
    setAttribute(Qt::WA_DeleteOnClose);
    SetSelfRegPath(QStringLiteral("WorkFolder"));
    resize(700, 300);
    auto* top = new QVBoxLayout(this);
    SortLabel = new QLabel(QStringLiteral("▼ No"), this);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    top->addWidget(SortLabel);
    IndWorkDirListView = new TM_ListView(this);
    IndWorkDirListView->setObjectName(QStringLiteral("IndWorkDirListView"));
    IndWorkDirListView->SetCheckboxes(true);
    IndWorkDirListView->setRootIsDecorated(false);
    // Several rows can be selected, but most commands act on the current row alone; CheckBtnClick
    // is the one that works through the whole selection.
    IndWorkDirListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    IndWorkDirListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The cells hold the working data the commands read back, such as numbers, marks and entries,
    // so they must not be edited in place.
    IndWorkDirListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    IndWorkDirListView->setContextMenuPolicy(Qt::CustomContextMenu);
    IndWorkDirListView->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    IndWorkDirListView->setDragEnabled(true);
    IndWorkDirListView->setDragDropMode(QAbstractItemView::DragDrop);
    IndWorkDirListView->setDefaultDropAction(Qt::MoveAction);
    IndWorkDirListView->viewport()->setAcceptDrops(true);
    // Drag events arrive at the viewport and not at the tree itself. The filter sees them first
    // there, and eventFilter moves the rows along with their numbers.
    IndWorkDirListView->viewport()->installEventFilter(this);
    DragTimer = new QTimer(this);
    DragTimer->setInterval(100);
    // Each tick scrolls by the present DragScrollCode. The timer and the code are passed together
    // to ListEdit_RowDragEvent, and closeEvent resets the pair.
    connect(DragTimer, &QTimer::timeout, this, [this] { ListView_VScroll(IndWorkDirListView, DragScrollCode); });
    // The design columns, the layout file, the sort types.
    for (const TFieldDesign& f : kFields)
        WF_ColumnInfos.push_back({f.Alignment, QString::fromUtf8(f.Caption), f.Width});
    SetListColumnsFromInfos(IndWorkDirListView, WF_ColumnInfos);
    // The columns must exist before the layout is applied. The sort types come after it, because
    // they are placed through the WF_ItemOrders it loads.
    LoadLayout();
    {
        // Indexed by field and not by column; SetColumnTypesFromOrders gets WF_ItemOrders to
        // translate.
        std::array<TSortItemType, kColumnCount> types{};
        for (int32_t k = 0; k < kColumnCount; ++k)
            types[size_t(k)] = kFields[k].Sort;
        SetColumnTypesFromOrders(IndWorkDirListView, WF_ItemOrders, types);
    }
    connect(IndWorkDirListView->header(), &QHeaderView::sectionClicked, this, [this](int Column) {
        ShowColumnSortLabel(IndWorkDirListView, SortLabel, FFirstSort, Column);
    });
    top->addWidget(IndWorkDirListView, 1);
    auto* row = new QHBoxLayout;
    ExecBtn = Button(this, "ExecBtn", QStringLiteral("実行(&T)"));
    CheckBtn = Button(this, "CheckBtn", QStringLiteral("チェック(&U)"));
    CurrentBtn = Button(this, "CurrentBtn", QStringLiteral("現在(&I)"));
    UpBtn = Button(this, "UpBtn", QStringLiteral("Up"));
    DnBtn = Button(this, "DnBtn", QStringLiteral("Dn"));
    ReloadBtn = Button(this, "ReloadBtn", QStringLiteral("現状(&Y)"));
    ExecQuitCheck = new QCheckBox(QStringLiteral("実行後すぐ終了？(&O)"), this);
    ExecQuitCheck->setObjectName(QStringLiteral("ExecQuitCheck"));
    AddBtn = Button(this, "AddBtn", QStringLiteral("追加(&U)"));
    AddPluralBtn = Button(this, "AddPluralBtn", QStringLiteral("追加(&J)"));
    ConfirmBtn = Button(this, "ConfirmBtn", QStringLiteral("ワークフォルダ確認(&B)"));
    DeleteBtn = Button(this, "DeleteBtn", QStringLiteral("削除(&K)"));
    ASelectBtn = Button(this, "ASelectBtn", QStringLiteral("A 選択(&O)"));
    BSelectBtn = Button(this, "BSelectBtn", QStringLiteral("B 選択(&P)"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("?"));
    CloseBtn = Button(this, "CloseBtn", QStringLiteral("×"));
    // The casts give the braced list a single element type. With push buttons and a check box
    // mixed, the loop could not deduce one and would not compile.
    for (QWidget* w :
         {static_cast<QWidget*>(ExecBtn), static_cast<QWidget*>(CheckBtn), static_cast<QWidget*>(CurrentBtn),
          static_cast<QWidget*>(UpBtn), static_cast<QWidget*>(DnBtn), static_cast<QWidget*>(ReloadBtn),
          static_cast<QWidget*>(ExecQuitCheck)})
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(CloseBtn);
    top->addLayout(row);
    auto* row2 = new QHBoxLayout;
    for (QPushButton* b : {ConfirmBtn, AddBtn, AddPluralBtn, DeleteBtn, ASelectBtn, BSelectBtn})
        row2->addWidget(b);
    row2->addStretch(1);
    row2->addWidget(HelpBtn);
    top->addLayout(row2);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddOneFolder(); });
    connect(AddPluralBtn, &QPushButton::clicked, this, [this] { ShowIndWorkDirSetForm(); });
    connect(ConfirmBtn, &QPushButton::clicked, this, [this] { ConfirmWorkFolder(); });
    connect(ASelectBtn, &QPushButton::clicked, this, [this] { SelectWorkFiles(true); });
    connect(BSelectBtn, &QPushButton::clicked, this, [this] { SelectWorkFiles(false); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });

    connect(ExecBtn, &QPushButton::clicked, this, [this] {
        // Exec saves files and may throw EFileError, which ReportErrors catches here. The window
        // closes only after a successful run, so a refused or failed one leaves the user's edits
        // on screen.
        ReportErrors(kUnit, "ExecBtnClick", this, [&] {
            if (Exec() && ExecQuitCheck->isChecked()) close();
        });
    });
    connect(CheckBtn, &QPushButton::clicked, this, [this] { CheckBtnClick(); });
    connect(CurrentBtn, &QPushButton::clicked, this, [this] { SetCurrentWorkDir(); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { MoveNumber(true); });
    connect(DnBtn, &QPushButton::clicked, this, [this] { MoveNumber(false); });
    // Throws away edits not yet saved by reading the list file again. LoadListInfo leaves the ◎
    // column empty, so SetCurrentWorkDir_Init has to follow, or the next Exec would stop for want
    // of a current folder.
    connect(ReloadBtn, &QPushButton::clicked, this, [this] {
        ReportErrors(kUnit, "ReloadBtnClick", this, [&] {
            LoadListInfo();
            SetCurrentWorkDir_Init();
            if (IndWorkDirListView->Count() > 0) IndWorkDirListView->ItemIndex_Power(0);
        });
    });
    auto* deleteMenu = DeletePopupMenu = new QMenu(this);
    deleteMenu->setObjectName(QStringLiteral("DeletePopupMenu"));
    // The position of each item is cast to TDeleteCommand below, so this order and the order of
    // the enum must change together.
    const std::pair<const char*, const char*> deleteItems[] = {
        {"CloseWFF_PopItem", "WFFを閉じる(&Y)"},
        {"RemoveEntry_PopItem", "ワークフォルダを除外(&H)"},
        {"DeleteWFF_PopItem", "WFFを削除(&U)"},
        {"DeleteEntry_PopItem", "ワークフォルダを削除(&J)"}};
    for (int i = 0; i < 4; ++i) {
        QAction* a = deleteMenu->addAction(QString::fromUtf8(deleteItems[i].second));
        a->setObjectName(QString::fromLatin1(deleteItems[i].first));
        connect(a, &QAction::triggered, this, [this, i] { DeleteCommand(TDeleteCommand(i)); });
    }
    // F1 over the delete menu opens its own help topic.
    deleteMenu->installEventFilter(this);
    connect(DeleteBtn, &QPushButton::clicked, this,
            [this] { PopupDeleteMenu(DeleteBtn->mapToGlobal(QPoint(0, DeleteBtn->height()))); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        // Withdraws a result an earlier Exec may have left true. The close that follows a
        // successful Exec does not pass through here and keeps it.
        WorkFolderResult = false;
        close();
    });
    connect(IndWorkDirListView, &QTreeWidget::itemDoubleClicked, this, [this] { SetCurrentWorkDir(); });
    IndWorkDirListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        // Drops modifiers such as the keypad flag. The Enter key of the number pad carries that
        // flag and would otherwise be turned away by the test for no modifiers below.
        const Qt::KeyboardModifiers mods = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (Key == Qt::Key_A && (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
            // Ctrl+A selects every row and Ctrl+Shift+A clears the selection.
            ListView_Selected(IndWorkDirListView, !(mods & Qt::ShiftModifier));
            Key = 0;
            return;
        }
        if (mods == Qt::AltModifier && (Key == Qt::Key_Left || Key == Qt::Key_Right)) {
            QScrollBar* bar = IndWorkDirListView->horizontalScrollBar();
            // The scroll bar clamps the value to its range, so the 50-pixel step needs no check at
            // either end.
            bar->setValue(bar->value() + (Key == Qt::Key_Left ? -50 : 50));
            Key = 0;
            return;
        }
        if (mods != Qt::NoModifier) return;
        if (Key == Qt::Key_Delete) {
            PopupDeleteMenu(QCursor::pos() + QPoint(-100, -20));
            Key = 0;
        } else if (Key == Qt::Key_U || Key == Qt::Key_D) {
            MoveNumber(Key == Qt::Key_U);
            Key = 0;
        } else if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            SetCurrentWorkDir();
            Key = 0;
        }
    };
    BuildPopupMenu();
}

// Prefers the owner when that is a panel and otherwise takes the globally registered one. The
// result may be null, and callers have to test it.
TWorkFilerForm* TIndWorkDirForm::Panel() const {
    if (auto* owner = dynamic_cast<TWorkFilerForm*>(parentWidget())) return owner;
    return WorkFilerDatas().WorkFilerForm;
}

TIndWorkDirForm::~TIndWorkDirForm() = default;

QString TIndWorkDirForm::WorkFolderListFileName() {
    return MirezaDatas().AppDataDir + u'/' + DataFolderNames::WorkFolderListFile;
}

QString TIndWorkDirForm::CreateTimeFileName() {
    return MirezaDatas().AppDataDir + u'/' + DataFolderNames::IWDN_CreateTime;
}

// Field is a field number, translated here to the present column. A row that does not exist gives
// an empty string, and SetCell ignores such a row in the same way.
QString TIndWorkDirForm::Cell(int32_t Row, int32_t Field) const {
    const QTreeWidgetItem* item = IndWorkDirListView->Item(Row);
    return item ? item->text(WF_ItemOrders[Field]) : QString();
}

void TIndWorkDirForm::SetCell(int32_t Row, int32_t Field, const QString& Text) {
    if (QTreeWidgetItem* item = IndWorkDirListView->Item(Row)) item->setText(WF_ItemOrders[Field], Text);
}

// Appends one row and fills its cells. When the entry yields no folders it returns false and
// leaves the list untouched, and the caller decides whether to remember the entry. NewData marks a
// folder just added by the user, whose times start at the present moment.
bool TIndWorkDirForm::Add_Line_ListView(int32_t No, bool AChecked, const QString& AIndWorkDirName,
                                        bool NewData) {
    if (WorkEntryFolders(AIndWorkDirName).isEmpty()) return false;
    auto* item = new QTreeWidgetItem(IndWorkDirListView);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The check box sits in column 0 whichever field is shown there, so check states are read and
    // set with a plain 0 and not through WF_ItemOrders.
    item->setCheckState(0, AChecked ? Qt::Checked : Qt::Unchecked);
    item->setTextAlignment(WF_ItemOrders[kCurrentCol], Qt::AlignCenter);
    item->setTextAlignment(WF_ItemOrders[kUseCol], Qt::AlignCenter);
    item->setTextAlignment(WF_ItemOrders[kWFFCol], Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(WF_ItemOrders[kOpenCol], Qt::AlignRight | Qt::AlignVCenter);
    // The item was appended when it was constructed with the list as its parent, so the last row
    // is the new one.
    const int32_t row = IndWorkDirListView->Count() - 1;
    SetCell(row, kNoCol, QString::number(No));
    QString use;
    // The entry in use gets ● even when it is also in the panel's list; ○ is tried only after
    // that.
    if (SameEntry(AIndWorkDirName, MirezaDatas().CurrentIndWorkDir))
        use = kInUseMark;
    else if (TWorkFilerForm::GetWorkFolderIndex(AIndWorkDirName) >= 0)
        use = kListedMark;
    SetCell(row, kUseCol, use);
    int32_t open = 0;
    TDateTime newest = -1.0;
    int32_t count = 0;
    // The call also fills open and newest. Without a panel they keep 0 and -1.0, and the row shows
    // no work-file folders.
    if (TWorkFilerForm* panel = Panel())
        count = panel->GetWorkFileFolderNumber(AIndWorkDirName, open, newest);
    SetCell(row, kWFFCol, Grouped(count));
    SetCell(row, kOpenCol, Grouped(open));
    SetCell(row, kEntryCol, AIndWorkDirName);
    // For a loaded row the newest time found stands in as the creation time too, until
    // Load_IndWorkDirName_CreateDateTime puts the recorded one in its place.
    const TDateTime t = NewData ? DateTimeFromQDateTime(QDateTime::currentDateTime()) : newest;
    QString text = DateTimeToStr(t);
    SetTimeStr(text, WF_YearTypes[0], WF_HourTypes[0]);
    SetCell(row, kCreateCol, text);
    SetCell(row, kUpdateCol, text);
    // The unit is days, so ten decimals come to about 9 microseconds, finer than the text in the
    // visible columns.
    SetCell(row, kCreateRawCol, QString::number(t, 'f', 10));
    SetCell(row, kUpdateRawCol, QString::number(t, 'f', 10));
    return true;
}

// Rebuilds the rows and Hidden from disk, with the counts and times taken afresh. The current mark
// is not set here; callers run SetCurrentWorkDir_Init afterwards.
void TIndWorkDirForm::LoadListInfo() {
    IndWorkDirListView->clear();
    Hidden.clear();
    const QByteArray bytes = ReadFile(WorkFolderListFileName());
    int32_t added = 0;
    // Only an empty or unreadable file leads to the options. A file whose lines are all unusable
    // still counts as a list and gives no rows.
    if (!bytes.isEmpty()) {
        for (const TIndWorkDirLine& l : ParseWorkFolderList(bytes)) {
            // Numbers count accepted rows only, so they run from 1 without gaps. A refused entry
            // remembers how many rows came before it: for A, X, B with X refused, X gets After 1
            // and B gets number 2.
            if (Add_Line_ListView(added + 1, l.Checked, l.Entry, false))
                ++added;
            else
                Hidden.push_back({l, QString(), added});
        }
    } else if (const TCommonOptionForm* options = CommonOptionForm()) {
        // Folders from the options all start checked. One that yields no folders is passed over
        // here and not put in Hidden.
        for (const QString& e : options->FWorkDirList)
            if (Add_Line_ListView(added + 1, true, e, false)) ++added;
    }
    SortLabel->clear();
    ShowFirstSortLabel(IndWorkDirListView, SortLabel, FFirstSort);
    // Needs the finished rows and Hidden, since it looks up the recorded time of each.
    Load_IndWorkDirName_CreateDateTime();
    // Set last, so a load that throws leaves it false and closeEvent does not write a half-filled
    // list over the files.
    Created = true;
}

// Puts the recorded creation times into the rows and into Hidden. The file holds each entry on one
// line and its time on the next; without the file the times found on loading stay.
void TIndWorkDirForm::Load_IndWorkDirName_CreateDateTime() {
    const QStringList lines = Utf16LeLines(ReadFile(CreateTimeFileName()));
    if (lines.isEmpty()) return;
    const auto timeOf = [&](const QString& Entry, QString& Time) {
        // The entry must match exactly here, without the slash rule of SameEntry. The last line
        // has no successor, so an entry at the very end, whose empty time was dropped by
        // Utf16LeLines, counts as not found.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == Entry) {
                Time = lines[i + 1];
                return true;
            }
        return false;
    };
    // Hidden entries need their times only so that SaveListFiles can write them back.
    for (THidden& h : Hidden)
        timeOf(h.Line.Entry, h.CreateTime);
    for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r) {
        QString time;
        if (!timeOf(Cell(r, kEntryCol), time)) continue;
        SetCell(r, kCreateCol, time);
        // Text that cannot be read as a time counts as -1.0, and the comparison still works.
        const TDateTime created = StrToDateTimeDefUse(time, -1.0),
                        updated = StrToDateTimeDefUse(Cell(r, kUpdateCol), -1.0);
        // An update time must not lie before the creation. With creation at 45000.5 and an update
        // time of -1.0 because nothing was found, the update cell takes the creation text.
        if (CompareDateTime(updated, created) < 0) SetCell(r, kUpdateCol, time);
    }
}

// Puts ◎ on the row that carries ●, so the choice starts at the folder in use. If no row has ●,
// none is marked and Exec will ask for one.
void TIndWorkDirForm::SetCurrentWorkDir_Init() {
    for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r)
        SetCell(r, kCurrentCol, Cell(r, kUseCol) == kInUseMark ? kCurrentMark : QString());
}

// Moves ◎ to the current row and clears it everywhere else, which keeps it on one row at most.
// Nothing is saved or switched before Exec; with no current row the old mark stays.
void TIndWorkDirForm::SetCurrentWorkDir() {
    const int32_t current = IndWorkDirListView->ItemIndex();
    if (current < 0) return;
    for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r)
        SetCell(r, kCurrentCol, r == current ? kCurrentMark : QString());
}

void TIndWorkDirForm::Message(const QString& Text) {
    DoMessageBeep(0x40);
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, this);
}

// Tests in turn that there are rows, that one is checked, that no unchecked row has open work-file
// folders, that a row carries ◎ and that this row is checked. The first failure is explained to
// the user and returns false with nothing saved.
bool TIndWorkDirForm::Exec() {
    TM_ListView* list = IndWorkDirListView;
    const int32_t n = list->Count();
    const auto checked = [&](int32_t r) { return list->Item(r)->checkState(0) == Qt::Checked; };
    const auto position = [](int32_t r) {
        return QStringLiteral("第 %1 行目").arg(QLocale(QLocale::Japanese).toString(r + 1));
    };
    const auto selectOnly = [&](int32_t r) {
        list->clearSelection();
        list->ItemIndex_Power(r);
        list->scrollToItem(list->Item(r));
    };
    if (n == 0) {
        Message(QStringLiteral("ワークフォルダが一つも指定されていません。\r\n"
                               "ワークフォルダは少なくとも一つは指定してください。"));
        return false;
    }
    bool anyChecked = false;
    for (int32_t r = 0; r < n; ++r)
        anyChecked = anyChecked || checked(r);
    if (!anyChecked) {
        Message(QStringLiteral("チェックがついているワークフォルダが一つもありません。\r\n"
                               "ワークフォルダは少なくとも一つはチェックをつけて指定してください。"));
        return false;
    }
    // Execute offers only checked entries to the panel, so a row with open folders must not lose
    // its check. The count is read from the cell and is as old as the last refresh.
    for (int32_t r = 0; r < n; ++r) {
        const QString open = Cell(r, kOpenCol);
        if (checked(r) || open.isEmpty() || open == QStringLiteral("0")) continue;
        selectOnly(r);
        Message(position(r) + QStringLiteral("\r\n") + Cell(r, kEntryCol) +
                QStringLiteral("\r\nワークファイルフォルダが開いているワークフォルダに\r\n"
                               "チェックがついていません。\r\n"
                               "チェックをはずすワークフォルダの中の\r\n"
                               "ワークファイルフォルダはすべて閉じてください。"));
        return false;
    }
    int32_t marked = -1;
    for (int32_t r = 0; r < n && marked < 0; ++r)
        if (Cell(r, kCurrentCol) == kCurrentMark) marked = r;
    if (marked < 0) {
        Message(QStringLiteral("現在の個別ワークフォルダ（◎）が指定されていません。"));
        return false;
    }
    if (!checked(marked)) {
        selectOnly(marked);
        Message(position(marked) + QStringLiteral("\r\n") + Cell(marked, kEntryCol) +
                QStringLiteral("\r\n現在の個別ワークフォルダ（◎）は\r\n"
                               "チェックがついているワークフォルダを指定してください。"));
        return false;
    }
    // Both results are set before ExecA, so they are already in place when the panel's
    // WorkDirEdit_Execute runs.
    ResultWorkFolderName = Cell(marked, kEntryCol);
    WorkFolderResult = true;
    ExecA();
    return true;
}

// The files are saved first, so a write error stops the run before the panel changes anything. The
// marks come last, because the title is built from the CurrentIndWorkDir in force after the panel
// has run. The delete commands call this directly, without the checks of Exec.
void TIndWorkDirForm::ExecA() {
    SaveListFiles();
    if (TWorkFilerForm* panel = Panel()) panel->WorkDirEdit_Execute();
    ModifyIndWorkDirListView();
}

// Derives the Use column from the checks and the ◎ mark without scanning any folders: unchecked
// rows become blank, the checked ◎ row gets ● and the other checked rows get ○.
void TIndWorkDirForm::ModifyIndWorkDirListView() {
    for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r) {
        if (IndWorkDirListView->Item(r)->checkState(0) != Qt::Checked) {
            SetCell(r, kUseCol, QString());
        } else if (Cell(r, kCurrentCol) == kCurrentMark) {
            SetCell(r, kUseCol, kInUseMark);
            setWindowTitle(GetCaption(TempCaption + QStringLiteral("：") + MirezaDatas().CurrentIndWorkDir));
        } else {
            SetCell(r, kUseCol, kListedMark);
        }
    }
}

// Gives the row indexes in the order of their numbers, whatever column the list is sorted by on
// screen. Rows numbered 3, 1, 2 give the indexes 1, 2, 0. Equal numbers keep their screen order.
std::vector<int32_t> TIndWorkDirForm::RowsByNumber() const {
    std::vector<int32_t> rows(size_t(IndWorkDirListView->Count()));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = int32_t(i);
    std::stable_sort(rows.begin(), rows.end(), [&](int32_t A, int32_t B) {
        return ListItem_No(Cell(A, kNoCol)) < ListItem_No(Cell(B, kNoCol));
    });
    return rows;
}

// Refills the panel's combo box with the checked entries in number order. It is cleared first, so
// entries that lost their check disappear from it.
void TIndWorkDirForm::Execute() {
    TWorkFilerForm* panel = Panel();
    if (!panel) return;
    ReportErrors(kUnit, "Execute", this, [&] {
        panel->WorkDirComboBox->clear();
        for (const int32_t r : RowsByNumber())
            if (IndWorkDirListView->Item(r)->checkState(0) == Qt::Checked)
                panel->WorkDirComboBox->addItem(Cell(r, kEntryCol));
    });
}

// Returns the first matching row, or -1. The comparison goes through SameEntry, so "/a" finds the
// row of "/a/".
int32_t TIndWorkDirForm::GetIndWorkDirListViewIndex(const QString& AFolderName) const {
    for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r)
        if (SameEntry(Cell(r, kEntryCol), AFolderName)) return r;
    return -1;
}

void TIndWorkDirForm::CheckBtnClick() {
    // The new state is flipped once and given to every selected row, so a mixed selection ends up
    // uniform and is not inverted row by row.
    DoCheck = !DoCheck;
    for (QTreeWidgetItem* item : IndWorkDirListView->selectedItems())
        item->setCheckState(0, DoCheck ? Qt::Checked : Qt::Unchecked);
}

// Swaps the numbers of two rows and leaves both where they stand on screen. With Up, the row
// numbered 3 becomes 2 and the former 2 becomes 3. At number 1 the search is for 0, which no row
// has, so nothing happens.
void TIndWorkDirForm::MoveNumber(bool Up) {
    if (IsAppWorking()) return;
    const int32_t r = IndWorkDirListView->ItemIndex();
    if (r < 0) return;
    const int64_t no = ListItem_No(Cell(r, kNoCol)), other = Up ? no - 1 : no + 1;
    for (int32_t o = 0; o < IndWorkDirListView->Count(); ++o) {
        if (ListItem_No(Cell(o, kNoCol)) != other) continue;
        SetCell(o, kNoCol, QString::number(no));
        SetCell(r, kNoCol, QString::number(other));
        return;
    }
}

// Returns true only for the Yes button. The extra sentence about open work-file folders appears
// only when Open is set.
bool TIndWorkDirForm::CheckOpen_WFF(const QString& E, bool Open, const QString& Question) {
    DoMessageBeep(0x40);
    const QString note =
        Open ? QStringLiteral("現在、この中のワークファイルフォルダが開いていますが、\r\n") : QString();
    return MessageDlgCenterPos(E + QStringLiteral("\r\n") + note + Question, mtConfirmation, mbYesNo, mbYes,
                               this) == mrYes;
}

// True means that the command must stop, because the list would be left without a row. Only
// visible rows count; entries in Hidden do not.
bool TIndWorkDirForm::CheckOnly_WFF() {
    if (IndWorkDirListView->Count() != 1) return false;
    Message(QStringLiteral(
        "ワークフォルダは少なくとも一つは必要です。\r\n一つだけのワークフォルダを削除する場合は\r\n"
        "他のワークフォルダを追加した後で削除してください。"));
    return true;
}

// Counts again after folders were closed or deleted, so that Exec does not judge the row by an old
// open count. Without a panel the cells keep their values.
void TIndWorkDirForm::RefreshCounts(int32_t Row) {
    TWorkFilerForm* panel = Panel();
    if (!panel) return;
    int32_t open = 0;
    TDateTime newest = -1.0;
    SetCell(Row, kWFFCol, Grouped(panel->GetWorkFileFolderNumber(Cell(Row, kEntryCol), open, newest)));
    SetCell(Row, kOpenCol, Grouped(open));
}

// Runs one of the four delete menu commands on the current row: checks the row, asks the user,
// lets the panel close or delete, then refreshes the row. A return inside the lambda also skips
// the final pause and the activation of the window.
void TIndWorkDirForm::DeleteCommand(TDeleteCommand Command) {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "DeletePopItemClick", this, [&] {
        TM_ListView* list = IndWorkDirListView;
        const int32_t row = list->ItemIndex();
        // The current row can be unselected, for instance after a Ctrl+click. Demanding both makes
        // sure the command hits a row the user sees highlighted.
        if (row < 0 || !list->Item(row)->isSelected()) {
            MessageDlgCenterPos(QStringLiteral("ワークフォルダリストで対象となる行が選択されていません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        TWorkFilerForm* panel = Panel();
        const QString e = Cell(row, kEntryCol);
        const bool open = TWorkFilerForm::ExistsOpeningFileIn(e);
        const auto pause = [](uint32_t Ms) { Delay(Ms); };
        switch (Command) {
        case dcCloseWFF:
            if (!open) {
                Message(e + QStringLiteral("\r\nこの中のワークファイルフォルダは一つも開いていません。"));
                return;
            }
            if (MessageDlgCenterPos(
                    e + QStringLiteral("\r\nこの中のワークファイルフォルダをすべて閉じますか ？"),
                    mtConfirmation, mbYesNo, mbYes, this) != mrYes)
                return;
            list->scrollToItem(list->Item(row));
            if (panel) panel->Close_WFF_In(e);
            RefreshCounts(row);
            break;
        case dcDeleteWFF:
            if (!CheckOpen_WFF(e, open,
                               QStringLiteral("この中のワークファイルフォルダをすべて削除しますか ?")))
                return;
            list->scrollToItem(list->Item(row));
            if (panel) {
                // The flag is off only while closing and on again before the deletion. For the
                // entry commands below it stays off through both steps.
                panel->Msg_CanOperateWFF = false;
                if (open) panel->Close_WFF_In(e);
                panel->Msg_CanOperateWFF = true;
                panel->Delete_WFF_In(e);
            }
            RefreshCounts(row);
            pause(50);
            ExecA();
            break;
        case dcRemoveEntry:
        case dcDeleteEntry: {
            const bool withFolder = Command == dcDeleteEntry;
            if (CheckOnly_WFF()) return;
            if (!CheckOpen_WFF(
                    e, open,
                    withFolder
                        ? QStringLiteral("このワークフォルダを削除しますか ?")
                        : QStringLiteral("このワークフォルダをワークフォルダリストから削除しますか ?")))
                return;
            list->scrollToItem(list->Item(row));
            if (panel) {
                panel->Msg_CanOperateWFF = false;
                // Turns the flag back on when the block ends, also when closing or deleting
                // throws, so the panel is not left with it off.
                const auto restore = qScopeGuard([panel] { panel->Msg_CanOperateWFF = true; });
                if (open) panel->Close_WFF_In(e);
                if (withFolder) panel->Delete_WFF_In(e);
            }
            RefreshCounts(row);
            // Read now because the cell disappears with the row.
            const bool wasCurrent = Cell(row, kCurrentCol) == kCurrentMark;
            // This instance has closed its own folders by now, so a number above 0 names another
            // running editor that still has one open here. The entry then stays in the list.
            // Without a panel the answer is taken as 0.
            const int32_t other = panel ? panel->GetAppNumber_OpenWFF_In(e) : 0;
            if (other > 0) {
                const QString n = QString::number(other);
                MessageDlgCenterPos(
                    e +
                        QStringLiteral(
                            "\r\nこのワークフォルダ内のワークファイルフォルダは\r\n他のミレザエディタ No.") +
                        n + QStringLiteral("で開いています。\r\nこのワークフォルダの除外や削除は\r\nNo.") +
                        n +
                        QStringLiteral("ミレザエディタで開いているワークファイルフォルダを\r\n"
                                       "すべて閉じた後で実行してください。"),
                    mtInformation, mbOKOnly, mbOK, this);
                return;
            }
            // Hidden entries count the rows before them, so those behind the removed row move up
            // by one. With After 2, removing number 2 gives After 1, while removing number 3
            // changes nothing. The number has to be read before the row is deleted.
            const int64_t no = ListItem_No(Cell(row, kNoCol));
            for (THidden& h : Hidden)
                if (h.After >= no) --h.After;
            list->setCurrentItem(list->Item(row));
            list->DeleteItemIndexA(row, true);
            if (list->Count() == 0) SortLabel->clear();
            // When the ◎ row is the one removed, the mark passes to the row numbered 1, and
            // ResultWorkFolderName goes with it.
            if (wasCurrent)
                for (int32_t r = 0; r < list->Count(); ++r)
                    if (ListItem_No(Cell(r, kNoCol)) == 1) {
                        SetCell(r, kCurrentCol, kCurrentMark);
                        ResultWorkFolderName = Cell(r, kEntryCol);
                    }
            if (withFolder) {
                const QStringList folders = e.split(QStringLiteral("<+>"));
                // Only an entry that is one absolute, existing folder is removed from disk. A
                // joined entry such as "/a/<+>/b/" or a list-file entry beginning with "<F>"
                // leaves the list, but its folders remain.
                if (folders.size() == 1 && QDir::isAbsolutePath(e) && QDir(e).exists()) {
                    pause(50);
                    RemoveDir_Just(e);
                }
            }
            pause(50);
            // Saves at once and lets the panel take up the shorter list, so 現状 cannot bring the
            // entry back.
            ExecA();
            break;
        }
        }
        pause(50);
        activateWindow();
    });
}

// Merges the visible rows, in number order, with the hidden entries to restore the order of the
// file. With rows A, B and a hidden X of After 1, A is written at a count of 0, then X at 1, then
// B.
std::vector<TIndWorkDirLine> TIndWorkDirForm::ListLines() const {
    std::vector<TIndWorkDirLine> lines;
    size_t h = 0;
    int32_t shown = 0;
    // Moves forward through Hidden only, which relies on its After values never falling. Loading
    // creates them in that order, and the adjustment in DeleteCommand keeps it.
    const auto hiddenUpTo = [&](int32_t Before) {
        for (; h < Hidden.size() && Hidden[h].After <= Before; ++h)
            lines.push_back(Hidden[h].Line);
    };
    for (const int32_t r : RowsByNumber()) {
        hiddenUpTo(shown);
        lines.push_back({IndWorkDirListView->Item(r)->checkState(0) == Qt::Checked, Cell(r, kEntryCol)});
        ++shown;
    }
    // Writes the hidden entries that stood behind the last visible row, and all of them when there
    // are no rows.
    hiddenUpTo(INT32_MAX);
    return lines;
}

// Writes the list file and then the creation times; a failure in the first throws and leaves the
// second unwritten. The times may go out in screen order, because they are found again by entry
// and not by position.
void TIndWorkDirForm::SaveListFiles() {
    WriteFile(WorkFolderListFileName(), WorkFolderListBytes(ListLines()));
    QStringList times;
    for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r)
        times << Cell(r, kEntryCol) << Cell(r, kCreateCol);
    for (const THidden& h : Hidden)
        times << h.Line.Entry << h.CreateTime;
    WriteFile(CreateTimeFileName(), CreateTimeListBytes(times));
}

void TIndWorkDirForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A show that comes from restoring the main window must not read the settings and position
    // again once the list exists.
    if (Created && ShellDatas().RestoringMainWindow) return;
    ReportErrors(kUnit, "FormShow", this, [&] {
        RegisRead();
        // The layout has to come before the list, because Add_Line_ListView formats the times with
        // the year and hour types loaded here.
        LoadLayout();
        SetTimeColumns();
        // The list is read only on the first show, so edits not yet saved survive hiding and
        // showing the window.
        if (!Created) {
            LoadListInfo();
            SetCurrentWorkDir_Init();
            if (IndWorkDirListView->Count() > 0) IndWorkDirListView->ItemIndex_Power(0);
        }
        IndWorkDirListView->setFocus();
        // The panel is the reference window, with the main form in its place when there is no
        // panel. closeEvent writes the position only if this was set.
        StandardForm =
            Panel() ? static_cast<QWidget*>(Panel()) : static_cast<QWidget*>(MirezaDatas().MainForm);
        ReadPosSize(QString(), 700, 300, true, true);
    });
    setWindowTitle(GetCaption(TempCaption + QStringLiteral("   ") + MirezaDatas().CurrentIndWorkDir));
}

void TIndWorkDirForm::AddOneFolder() {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "AddBtnClick", this, [&] {
        // The folder picker starts at the folder in use, or without a folder when the list is
        // empty.
        QString dir = IndWorkDirListView->Count() > 0 ? MirezaDatas().CurrentIndWorkDir : QString();
        if (!GetFolder(dir, QStringLiteral("個別ワークフォルダを指定してください"),
                       QStringLiteral("WorkFolder"), this))
            return;
        // Brings the picked folder into the slash-ended form in which entries are compared and
        // stored.
        if (!dir.endsWith(u'/')) dir += u'/';
        const int32_t at = GetIndWorkDirListViewIndex(dir);
        if (at >= 0) {
            // The number in the message is the row's place on screen, counted from 1, and can
            // differ from its "No" cell when the list is sorted another way.
            Message(dir + QStringLiteral("\r\nこのワークフォルダは既に\r\nワークフォルダリストの ") +
                    QString::number(at + 1) + QStringLiteral(" 行目に\r\n指定されています。"));
            return;
        }
        IndWorkDirListView->clearSelection();
        // The new row gets the next number and starts unchecked, so Exec will not offer it to the
        // panel until the user checks it. A folder that WorkEntryFolders turns down adds nothing.
        if (!Add_Line_ListView(IndWorkDirListView->Count() + 1, false, dir, true)) return;
        const int32_t last = IndWorkDirListView->Count() - 1;
        IndWorkDirListView->ItemIndex_Power(last);
        IndWorkDirListView->scrollToItem(IndWorkDirListView->Item(last));
    });
}

void TIndWorkDirForm::ShowIndWorkDirSetForm() {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "AddPluralBtnClick", this, [&] {
        // Created on first use and shown again afterwards. ListForm points back to this window,
        // and closeEvent closes the other form before this one goes.
        if (!IndWorkDirSetForm) {
            TempStandardForm_IndWorkDirSet = this;
            IndWorkDirSetForm = new TIndWorkDirSetForm(GetOwnerHandle(this));
            IndWorkDirSetForm->ListForm = this;
        }
        if (!IndWorkDirSetForm->isVisible()) IndWorkDirSetForm->DialogParent = this;
        IndWorkDirSetForm->show();
        IndWorkDirSetForm->raise();
        IndWorkDirSetForm->activateWindow();
    });
}

void TIndWorkDirForm::ConfirmWorkFolder() {
    const int32_t row = IndWorkDirListView->ItemIndex();
    if (row < 0) return;
    // The show type and the reference window are handed over through these variables, so they must
    // be set before the call.
    TempIndWorkDirListEditShowType = iwdleIndWorkDir;
    TempStandardForm_IndWorkDirListEdit = this;
    ConfirmIndWorkDirName(Cell(row, kEntryCol), this);
}

// Stops a running drag scroll first and then saves step by step. Each save has its own
// ReportErrors, so a failure in one does not keep the others from running.
void TIndWorkDirForm::closeEvent(QCloseEvent* Event) {
    ListView_DragDrop_Reset(DragTimer, DragScrollCode);
    if (IndWorkDirSetForm) IndWorkDirSetForm->close();
    ReportErrors(kUnit, "FormClose", this, [&] { RegisWrite(); });
    SaveLayout();
    // The list is written on every close, also through ×, so changes to checks, numbers and rows
    // are kept even without Exec. What × leaves out is passing them to the panel. A list that
    // never finished loading is not written.
    if (Created) ReportErrors(kUnit, "FormClose", this, [&] { SaveListFiles(); });
    EditProgressDatas().EditingFormActivated = false;
    if (StandardForm) WritePosSize(QString());
    TDlgForm::closeEvent(Event);
}

// ---------------------------------------------------------------- list settings and commands

void TIndWorkDirForm::BuildPopupMenu() {
    IndWorkDirPopupMenu = new QMenu(this);
    IndWorkDirPopupMenu->setObjectName(QStringLiteral("IndWorkDirPopupMenu"));
    QMenu* m = IndWorkDirPopupMenu;
    const auto item = [&](const char* Name, const QString& Caption, auto&& Slot) {
        QAction* a = m->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    item("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), [] {});
    item("ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"), [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(IndWorkDirListView);
    });
    item("RenumberPopItem", QStringLiteral("「No」振り直し(&H)"), [this] { Renumber(); });
    item("ShowItemsPopItem", QStringLiteral("項目表示(&B)"), [this] { ShowItems(); });
    item("FontPopItem", QStringLiteral("フォント設定(&U)"), [this] { ShowFont(); });
    item("ShowTimesPopItem", QStringLiteral("時間表示(&J)"), [this] { ShowTimes(); });
    item("WorkFilerPopItem", QStringLiteral("ワークファイラー(&N)"), [] {
        if (TEditorMainForm* main = EditorMainForm()) main->WorkFilerItemClick();
    });
    item("M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(kHelpContext + 10); });
    M1_EndPopItem = m->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    item("M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"), [] {});
    item("ExecPopItem", QStringLiteral("実行(&G)"), [this] { ExecBtn->click(); });
    QAction* check = item("CheckPopItem", QStringLiteral("チェック(&V)"), [this] { CheckBtnClick(); });
    QAction* current = item("CurrentPopItem", QStringLiteral("現在(&Y)"), [this] { SetCurrentWorkDir(); });
    QAction* all = item("SelectAllPopItem", QStringLiteral("すべて選択(&H)"),
                        [this] { ListView_Selected(IndWorkDirListView, true); });
    QAction* confirm = item("ConfirmPopItem", QStringLiteral("ワークフォルダ確認(&B)"), [this] { ConfirmWorkFolder(); });
    // These commands need a chosen row, and selecting all needs at least one row. EnableListItems
    // applies the conditions each time the menu is about to show.
    SetListItemsNeed({check, current, confirm}, lnChosen);
    SetListItemsNeed({all}, lnRows);
    item("AddPopItem", QStringLiteral("追加(&U)"), [this] { AddOneFolder(); });
    item("AddPluralPopItem", QStringLiteral("複数追加(&J)"), [this] { ShowIndWorkDirSetForm(); });
    item("DeletePopItem", QStringLiteral("削 除(&I)"),
         [this] { PopupDeleteMenu(QCursor::pos() + QPoint(-100, -20)); });
    QAction* quit = m->addAction(QStringLiteral("実行後すぐ終了？(&O)"));
    quit->setObjectName(QStringLiteral("ExecQuitPopItem"));
    quit->setCheckable(true);
    connect(m, &QMenu::aboutToShow, this, [this, quit] {
        // Copies the state of the check box just before the menu appears. setChecked does not emit
        // triggered, so the box is not toggled back by this.
        quit->setChecked(ExecQuitCheck->isChecked());
        EnableListItems(IndWorkDirListView, IndWorkDirPopupMenu);
    });
    connect(quit, &QAction::triggered, this, [this] { ExecQuitCheck->toggle(); });
    // Goes through the × button, so the result is withdrawn just as it is there.
    item("EndPopItem", QStringLiteral("終了(&P)"), [this] { CloseBtn->click(); });
    item("M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(kHelpContext + 20); });
    connect(IndWorkDirListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
        // For a scroll area Qt gives the point in viewport coordinates, so mapping it through the
        // list itself would be off by the height of the header.
        PopupMenu_M2(IndWorkDirPopupMenu, M1_EndPopItem, IndWorkDirListView->viewport()->mapToGlobal(P));
    });
    connect(IndWorkDirListView->header(), &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
        PopupMenu_M1(IndWorkDirPopupMenu, M1_EndPopItem, IndWorkDirListView->header()->mapToGlobal(P));
    });
}

void TIndWorkDirForm::PopupDeleteMenu(const QPoint& Point) {
    if (IsAppWorking()) return;
    DeletePopupMenu->popup(Point);
}

// The numbers are the order in which entries are saved and offered to the panel, so renumbering
// changes more than the display.
void TIndWorkDirForm::Renumber() {
    ReportErrors(kUnit, "RenumberPopItemClick", this, [&] {
        ListView_Renumber(IndWorkDirListView, SortLabel, this);
        FFirstSort = true;
    });
}

void TIndWorkDirForm::SelectWorkFiles(bool OnlyThis) {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, OnlyThis ? "ASelectBtnClick" : "BSelectBtnClick", this, [&] {
        const int32_t row = IndWorkDirListView->ItemIndex();
        TWorkFilerForm* panel = Panel();
        if (row < 0 || !panel) return;
        // Both buttons share this one flag, so pressing A and then B selects and then deselects.
        // It flips only once a row and a panel are known to exist.
        DoSelect = !DoSelect;
        panel->SelectEx_WFF_In(Cell(row, kEntryCol), DoSelect, OnlyThis);
    });
}

void TIndWorkDirForm::ShowItems() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    ListViewItemsDatas().TempListViewItemsShowType = lvisIndWorkDir;
    ListViewItemsDatas().TempStandardForm_LVItems = this;
    // Only the first kShowItemCount columns are offered; the raw time columns behind them stay out
    // of the user's choice.
    main->ShowSetListViewItemsForm(this, kDialogTitle, WF_ItemOrders, &WF_ColumnInfos, kShowItemCount,
                                   IndWorkDirListView, kDialogName);
}

void TIndWorkDirForm::ShowTimes() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    // Rows without a work-file count keep their "WFF" and "更新日時" cells empty.
    std::vector<QTreeWidgetItem*> empties;
    // The items are remembered by pointer and not by row number, because sorting the list while
    // the dialog is open would move the rows.
    for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r)
        if (Cell(r, kWFFCol).isEmpty()) empties.push_back(IndWorkDirListView->Item(r));
    ListViewTimesDatas().TempListViewTimesShowType = lvtsIndWorkDir;
    ListViewTimesDatas().TempStandardForm_LVTimes = this;
    main->ShowSetListViewTimesForm(this, kDialogTitle, WF_HourTypes, WF_YearTypes, &WF_ColumnInfos, kTimeCount,
                                   kShowItemCount, IndWorkDirListView, kDialogName);
    if (TListViewTimesForm* form = ListViewTimesDatas().ListViewTimesForm) {
        // The dialog may still exist from an earlier call. Without this step each call would add
        // another handler, each with its own outdated list of empty rows.
        disconnect(form, &TListViewTimesForm::Applied, this, nullptr);
        connect(form, &TListViewTimesForm::Applied, this, [this, empties](QTreeView* View) {
            // The signal names the view it was applied to, and other lists are none of this
            // window's business.
            if (View != IndWorkDirListView) return;
            for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r) {
                QTreeWidgetItem* item = IndWorkDirListView->Item(r);
                if (std::find(empties.begin(), empties.end(), item) == empties.end()) continue;
                item->setText(WF_ItemOrders[kWFFCol], QString());
                item->setText(WF_ItemOrders[kUpdateCol], QString());
            }
        });
    }
}

void TIndWorkDirForm::ShowFont() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    ControlFontDatas().TempControlFontShowType = cfsIndWorkDir;
    ControlFontDatas().TempStandardForm_ControlFont = this;
    main->ShowSetControlFontForm(this, kDialogTitle, nullptr, IndWorkDirListView, IndWorkDirListView,
                                 kDialogName);
}

// Applies the chosen time formats to the time columns wherever the user has moved them. The
// caption of each shown column leads to its raw column, and the offset of that one behind the
// shown columns gives the time's own index: the first raw column gives 0 and the next 1.
void TIndWorkDirForm::SetTimeColumns() {
    for (int32_t k = 0; k < kTimeCount; ++k) {
        const int32_t c = GetTimeColumnIndex(IndWorkDirListView, k);
        if (c < 0 || c >= kShowItemCount) break;
        const int32_t raw = GetTimeColumnIndexFrom(IndWorkDirListView,
                                                   ListColumnCaption(IndWorkDirListView, c), kShowItemCount);
        // No raw column belongs to this caption, so there is no time index to work with.
        if (raw < kShowItemCount) continue;
        SetTimeColumn(IndWorkDirListView, k, raw - kShowItemCount, WF_ColumnInfos, WF_YearTypes, WF_HourTypes);
    }
}

void TIndWorkDirForm::LoadLayout() {
    ReportErrors(kUnit, "LoadWF_ColumnInfos", this, [&] {
        QString problem;
        LoadListViewLayout(ListViewLayoutPath(kLayoutFile), kShowItemCount, WF_ItemOrders, IndWorkDirListView,
                           WF_YearTypes, WF_HourTypes, &problem);
        // The raw columns are not covered by the layout file and are set to width 0 again after
        // each load.
        for (int32_t c = kShowItemCount; c < kColumnCount; ++c)
            SetListColumnWidth(IndWorkDirListView, c, 0);
        // Thrown only after the raw columns are hidden, so a bad layout file is reported but does
        // not leave them showing.
        if (!problem.isEmpty()) throw Exception(problem);
    });
}

void TIndWorkDirForm::SaveLayout() {
    ReportErrors(kUnit, "SaveWF_ColumnInfos", this, [&] {
        SaveListViewLayout(ListViewLayoutPath(kLayoutFile), kShowItemCount, WF_ItemOrders, IndWorkDirListView,
                           WF_YearTypes, WF_HourTypes);
    });
}

void TIndWorkDirForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    // Without the key, as on a first start, the check box and the font keep the state they have.
    if (!reg || !reg->OpenKey(SelfRegPath_Common, false)) return;
    ReportErrors(kUnit, "RegisRead", this, [&] {
        const QString quit = QStringLiteral("ExecQuit"), name = QStringLiteral("FontName"),
                      size = QStringLiteral("FontSize");
        ExecQuitCheck->setChecked(reg->ValueExists(quit) && reg->ReadBool(quit));
        QFont f = IndWorkDirListView->font();
        f.setFamily(reg->ValueExists(name) ? reg->ReadString(name) : QStringLiteral("ＭＳ Ｐゴシック"));
        const int32_t points = reg->ValueExists(size) ? reg->ReadInteger(size) : 10;
        // QFont accepts only sizes above 0, and pointSize() returns -1 for a font sized in pixels,
        // which RegisWrite would store. Values outside 1 to 199 leave the present size alone.
        if (points > 0 && points < 200) f.setPointSize(points);
        IndWorkDirListView->setFont(f);
    });
    // Stands outside ReportErrors so that the key is closed even when reading a value fails.
    reg->CloseKey();
}

void TIndWorkDirForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // The whole key is deleted before writing, so values no longer in use do not linger. A new
    // setting therefore has to be written below every time.
    reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteBool(QStringLiteral("ExecQuit"), ExecQuitCheck->isChecked());
    reg->WriteString(QStringLiteral("FontName"), IndWorkDirListView->font().family());
    reg->WriteInteger(QStringLiteral("FontSize"), IndWorkDirListView->font().pointSize());
    reg->CloseKey();
}

void TIndWorkDirForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // This event comes both when the window gains and when it loses the activation, hence the test
    // that follows.
    if (Event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        ReportErrors(kUnit, "FormActivate", this, [&] {
            RegisWrite_Active(OwnAppHandle());
            // The folder in use may have changed while another window was active, so the title is
            // built anew.
            setWindowTitle(GetCaption(TempCaption + QStringLiteral("   ") + MirezaDatas().CurrentIndWorkDir));
            EditProgressDatas().EditingFormActivated = true;
        });
    }
}

void TIndWorkDirForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(kHelpContext);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

void TIndWorkDirForm::mousePressEvent(QMouseEvent* Event) {
    // A plain right click that reaches the form itself brings up the work filer; with a modifier
    // held it takes the usual way.
    if (Event->button() == Qt::RightButton && Event->modifiers() == Qt::NoModifier) {
        if (TEditorMainForm* main = EditorMainForm()) main->WorkFilerItemClick();
        return;
    }
    TDlgForm::mousePressEvent(Event);
}

bool TIndWorkDirForm::eventFilter(QObject* Watched, QEvent* Event) {
    // An open popup menu holds the keyboard, so keyPressEvent of this form would not see F1. The
    // menu is closed before the help opens.
    if (Watched == DeletePopupMenu && Event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            DeletePopupMenu->close();
            DoShowHelp(kHelpContext + 50);
            return true;
        }
    }
    // The rows move with their numbers: the order of the entries is their numbers.
    if (IndWorkDirListView && Watched == IndWorkDirListView->viewport() &&
        ListEdit_RowDragEvent(IndWorkDirListView, Event, DragTimer, DragScrollCode, true))
        return true;
    return TDlgForm::eventFilter(Watched, Event);
}
