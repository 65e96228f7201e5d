/*
 * Runs the modal dialog that orders, names, adds and removes the memo files of a folder. Edits
 * stay in the list: each row is paired with an entry of OrderList, the number its memo file has on
 * disk, and every change of row order must be made in both. OK merely accepts; Execute then turns
 * OrderList into renames through ChangeMemoFileName and passes the new captions to the callbacks.
 * Choosing another folder changes the shared CurrentMemoFileDir at once, records it in the
 * registry under this instance's handle and reloads the list. Closing clears that record and,
 * without OK, puts the former folder back.
 */
#include "MemoFileF.h"

#include "editor/store/Editors_Utils.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/M_Files.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "shell/Mireza_AppMessages.h"
#include "shell/Mireza_Datas.h"
#include "shell/Mireza_SmallDialogs.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "shell/Regis_Dlgs.h"
#include "tools/ListEditF.h"
#include "workfolders/WorkFolderListEditF.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr const char* kUnit = "MemoFileF";
// One letter per memo: row 0 is A and row 25 is Z. Renumber and MemoCaption add the row to "A", so
// a larger count would run past the alphabet.
constexpr int32_t kMaxMemos = 26;
constexpr int kColumns = 3;
const QString kDialogSlot = QStringLiteral("MemoFile");
const QString kInfoName = QStringLiteral("MemoFileInfo.dat");

// An empty name stays empty; a "/" added to it would point at the root.
QString WithSlash(QString Dir) {
    if (!Dir.isEmpty() && !Dir.endsWith(u'/')) Dir += u'/';
    return Dir;
}

// Dir must already end in "/", as WithSlash leaves it. For memo 3 the file name is
// "MemoFile3.wrk".
QString MemoName(const QString& Dir, const QString& N) { return Dir + QStringLiteral("MemoFile") + N + QStringLiteral(".wrk"); }

// Tests by opening, so a file that exists but cannot be read counts as absent.
bool CanOpen(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly);
}

// A rename that never replaces: false (the target named in Stayed) when the target exists.
bool RenameKeeping(const QString& From, const QString& To, QStringList& Stayed) {
    const QFileInfo target(To);
    // exists() follows links and is false for a link whose target is gone, hence the second test.
    // Stayed receives From, the file that keeps its name.
    if (target.exists() || target.isSymLink()) {
        Stayed << From;
        return false;
    }
    return QFile::rename(From, To);
}

// The companions "MemoFile<n>#<k>.wrk" (+ Suffix) of memo N in Dir, with their k.
QList<std::pair<QString, QString>> Companions(const QString& Dir, const QString& N, const QString& Suffix) {
    QList<std::pair<QString, QString>> found;
    // The "#" directly after the number keeps memos apart: for memo 1 "MemoFile1#2.wrk" matches
    // with k = 2, while "MemoFile12#2.wrk" does not. With the suffix "A" the pattern finds the
    // files that were moved aside.
    const QRegularExpression re(QStringLiteral("^MemoFile") + N + QStringLiteral("#([0-9]*)\\.wrk") + Suffix + u'$');
    // The names are collected in full before the function returns, so callers may rename the files
    // while they walk the result.
    for (const QString& name : QDir(Dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const auto m = re.match(name);
        if (m.hasMatch()) found.append({name, m.captured(1)});
    }
    return found;
}

} // namespace

// Shared by all users of the dialog, which takes it over in the constructor and again at the first
// show.
TMemoFileShowType& MemoFileShowType() {
    static TMemoFileShowType type = mfsMain;
    return type;
}

// The result names the section under which the dialog keeps its position and size, so a changed
// word would lose the stored placement.
QString MemoFileShowTypeName(TMemoFileShowType Type) {
    switch (Type) {
    case mfsChild: return QStringLiteral("Child");
    case mfsDSL: return QStringLiteral("DSL");
    default: return QStringLiteral("Main");
    }
}

// The reverse of MemoCaption: the prefix "&A：" is three characters long, so a caption of up to
// three characters has no title.
QString MemoTitleOf(const QString& Caption) { return Caption.size() < 4 ? QString() : Caption.mid(3); }

QString MemoCaption(int32_t I, const QString& Title) {
    return u'&' + QChar(char16_t(u'A' + I)) + QStringLiteral("：") + Title;
}

// Titles is replaced as soon as the file has content, also when the result is false in the end. A
// caller that gets false must not use it; ResetMemoFileListView sets a fresh list in that case.
bool LoadMemoFileInfo(const QString& ADir, QStringList& Titles) {
    const QString dir = WithSlash(ADir);
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) return false;
    QFile f(dir + kInfoName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    // The file holds UTF-16 text in the machine's own byte order. Halving the size turns bytes
    // into characters and drops an odd last byte.
    const QString text(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    if (text.isEmpty()) return false;
    Titles.clear();
    // Splitting at CR and removing a following LF accepts both line endings. "a\r\nb\r\n" splits
    // into "a", "\nb" and "\n", which become "a", "b" and an empty last line that is dropped.
    QStringList lines = text.split(u'\r');
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith(u'\n')) lines[i].remove(0, 1);
    if (lines.last().isEmpty()) lines.removeLast();
    // A memo whose file cannot be opened keeps its place with an empty title, because the position
    // in the list is the memo's number.
    for (qsizetype i = 0; i < lines.size() && i < kMaxMemos; ++i)
        Titles << (CanOpen(MemoName(dir, QString::number(i))) ? MemoTitleOf(lines[i]) : QString());
    // Fewer than three lines are not accepted as a usable list.
    return Titles.size() >= 3;
}

// Renames in two passes, because memos that trade places would meet each other's names. For the
// order "1", "0" both files first get an "A" at the end; then "MemoFile1.wrkA" becomes
// "MemoFile0.wrk" and "MemoFile0.wrkA" becomes "MemoFile1.wrk". OrderList[i] is the old number of
// the memo that row i shows. The result lists the files whose new name was already taken.
QStringList ChangeMemoFileName(const QString& ADir, int32_t MenuCount, const QStringList& OrderList) {
    const QString dir = WithSlash(ADir);
    QStringList stayed;
    // Only the files moved aside here take new names: a temporary name left by an earlier run is
    // not one of this run's memos.
    QStringList aside;
    const int32_t moved = std::min<int32_t>(MenuCount, int32_t(OrderList.size()));
    for (int32_t n = 0; n < moved; ++n) {
        const QString k = QString::number(n), memo = MemoName(dir, k);
        // A memo that cannot be opened or moved aside is passed over together with its companions,
        // so they are never separated from it.
        if (!CanOpen(memo) || !RenameKeeping(memo, memo + u'A', stayed)) continue;
        aside << k;
        for (const auto& [name, part] : Companions(dir, k, QString()))
            RenameKeeping(dir + name, dir + name + u'A', stayed);
    }
    for (qsizetype i = 0; i < OrderList.size(); ++i) {
        // Here the roles change: n is the old number and the index i the new one.
        const QString& n = OrderList[i];
        if (!aside.contains(n)) continue;
        const QString target = QString::number(i);
        // Companions follow after their memo has its new name, so they do not end up beside
        // another memo with that number.
        if (!RenameKeeping(MemoName(dir, n) + u'A', MemoName(dir, target), stayed)) continue;
        for (const auto& [name, part] : Companions(dir, n, QStringLiteral("A")))
            RenameKeeping(dir + name, dir + QStringLiteral("MemoFile") + target + u'#' + part + QStringLiteral(".wrk"),
                          stayed);
    }
    return stayed;
}

// Builds the widgets, connects them, then fills the folder box and records the folder in use. The
// memo rows are not loaded here; SetMemoFileListView supplies them.
TMemoFileForm::TMemoFileForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("MemoFileForm"));
    TempCaption = QStringLiteral("メモファイル設定");
    setWindowTitle(TempCaption);
    setModal(true);
    setMinimumSize(365, 370);
    SetSelfRegPath(QStringLiteral("MemoFile"));
    ShowType = MemoFileShowType();

    auto* dirLabel = new QLabel(QStringLiteral("メモファイルフォルダ(&T)："), this);
    MemoFileDirComboBox = new TM_ComboBox(this, false);
    MemoFileDirComboBox->setObjectName(QStringLiteral("MemoFileDirComboBox"));
    MemoFileDirComboBox->setMaxVisibleItems(20);
    dirLabel->setBuddy(MemoFileDirComboBox);
    MemoFileDirEditBtn = new QPushButton(QStringLiteral("↓　編集(&Y)"), this);
    MemoFileDirEditBtn->setObjectName(QStringLiteral("MemoFileDirEditBtn"));
    MemoFileDirEditBtn->setAutoDefault(false);
    auto* listLabel = new QLabel(QStringLiteral("メモファイル(&G)："), this);
    MemoFileListView = new TM_ListView(this);
    MemoFileListView->setObjectName(QStringLiteral("MemoFileListView"));
    MemoFileListView->setHeaderLabels({QStringLiteral("No"), QStringLiteral("A"), QStringLiteral("メモファイル名")});
    MemoFileListView->setRootIsDecorated(false);
    MemoFileListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MemoFileListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Sorting by a column would move rows without moving their entries in OrderList, and Execute
    // would then rename the wrong files.
    MemoFileListView->SetCanSortOnColClick(false);
    MemoFileListView->setColumnWidth(0, 35);
    MemoFileListView->setColumnWidth(1, 25);
    MemoFileListView->setColumnWidth(2, 200);
    listLabel->setBuddy(MemoFileListView);
    // Stands until UpdateCountLabel writes the real numbers.
    CountLabel = new QLabel(QStringLiteral("1 / 10"), this);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    const auto button = [this](QPushButton*& B, const char* Name, const QString& Caption) {
        B = new QPushButton(Caption, this);
        B->setObjectName(QString::fromLatin1(Name));
        B->setAutoDefault(false);
    };
    button(UpBtn, "UpBtn", QStringLiteral("Up(&K)"));
    button(DownBtn, "DownBtn", QStringLiteral("Dn(&M)"));
    button(ChangeBtn, "ChangeBtn", QStringLiteral("変更(&N)"));
    button(EraseBtn, "EraseBtn", QStringLiteral("消去(&I)"));
    button(IncBtn, "IncBtn", QStringLiteral("増やす(&U)"));
    button(DecBtn, "DecBtn", QStringLiteral("減らす(&J)"));
    button(OKBtn, "OKBtn", QStringLiteral("OK(&/)"));
    button(CancelBtn, "CancelBtn", QStringLiteral("キャンセル"));
    button(HelpBtn, "HelpBtn", QStringLiteral("ヘルプ"));
    ShowMemoFileMenuCheckBox = new QCheckBox(QStringLiteral("ポップアップメニュー表示(&H)"), this);
    ShowMemoFileMenuCheckBox->setObjectName(QStringLiteral("ShowMemoFileMenuCheckBox"));
    // The stored settings are read before the check box takes its state from them; done goes the
    // other way, taking the state first and then writing.
    RegisRead_MemoFileInfo();
    ShowMemoFileMenuCheckBox->setChecked(ShellDatas().DoShowMemoFileMenu);

    auto* grid = new QGridLayout(this);
    grid->addWidget(dirLabel, 0, 0, 1, 2);
    grid->addWidget(MemoFileDirComboBox, 1, 0);
    grid->addWidget(MemoFileDirEditBtn, 1, 1);
    grid->addWidget(listLabel, 2, 0);
    grid->addWidget(CountLabel, 2, 1);
    grid->addWidget(MemoFileListView, 3, 0);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {UpBtn, DownBtn, ChangeBtn, EraseBtn, IncBtn, DecBtn}) side->addWidget(b);
    side->addStretch(1);
    grid->addLayout(side, 3, 1);
    grid->addWidget(ShowMemoFileMenuCheckBox, 4, 0, 1, 2);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn}) row->addWidget(b);
    grid->addLayout(row, 5, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(3, 1);
    resize(400, 400);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    const auto item = [this](const char* Name, const QString& Caption) {
        QAction* a = PopupMenu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        return a;
    };
    item("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"));
    QAction* fit = item("M1_ColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"));
    QAction* font = item("M1_FontPopItem", QStringLiteral("フォント設定(&H)"));
    QAction* help1 = item("M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"));
    // Divides the menu into its M1 and M2 parts; ListView_ConnectPopupMenu is given it as the
    // border between them.
    M1_EndPopItem = PopupMenu->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    item("M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"));
    QAction* change = item("ChangePopItem", QStringLiteral("変更(&Y)"));
    QAction* erase = item("ErasePopItem", QStringLiteral("消去(&H)"));
    QAction* all = item("SelectAllPopItem", QStringLiteral("すべて選択(&B)"));
    QAction* help2 = item("M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Not started here. The drag handling in eventFilter gets the timer and DragScrollCode, and
    // each tick scrolls the list by that code.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(MemoFileListView, DragScrollCode); });

    connect(UpBtn, &QPushButton::clicked, this, [this] { Up(); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { Down(); });
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { Change(); });
    connect(EraseBtn, &QPushButton::clicked, this, [this] { Erase(); });
    connect(IncBtn, &QPushButton::clicked, this, [this] { IncItem(); });
    connect(DecBtn, &QPushButton::clicked, this, [this] { DecItem(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60203000); });
    connect(MemoFileDirEditBtn, &QPushButton::clicked, this, [this] { MemoFileDirEditBtnClick(); });
    connect(MemoFileListView, &QTreeWidget::currentItemChanged, this, [this] { UpdateCountLabel(); });
    connect(help1, &QAction::triggered, this, [] { DoShowHelp(60203010); });
    connect(help2, &QAction::triggered, this, [] { DoShowHelp(60203020); });
    connect(change, &QAction::triggered, this, [this] { Change(); });
    connect(erase, &QAction::triggered, this, [this] { Erase(); });
    connect(all, &QAction::triggered, this, [this] { MemoFileListView->selectAll(); });
    connect(fit, &QAction::triggered, this, [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(MemoFileListView);
    });
    connect(font, &QAction::triggered, this, [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // The font dialog's type and owner are set before it is opened, since they are handed over
        // through shared data.
        ControlFontDatas().TempControlFontShowType = cfsMemoFile;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        main->ShowSetControlFontForm(this, QStringLiteral("メモファイル"), nullptr, MemoFileListView, MemoFileListView,
                                     QStringLiteral("MemoFile"));
    });

    // Key is passed by reference, so ListKeyDown can mark a key as used by setting it to 0.
    MemoFileListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        ListKeyDown(Key, Shift);
    };
    ListView_ConnectPopupMenu(MemoFileListView, PopupMenu, M1_EndPopItem);
    SetListItemsNeed({change, erase}, lnChosen);
    SetListItemsNeed({all}, lnRows);
    ListView_EnableRowDrag(MemoFileListView, this);

    SetMemoFileDirComboBox();
    // The folder to return to: done restores it when the dialog is not accepted, and Execute does
    // so when another instance holds the chosen one.
    TempCurrentMemoFileDir = MirezaDatas().CurrentMemoFileDir;
    RegisWrite_CurrentMemoFileDirSetting(TempCurrentMemoFileDir, OwnAppHandle());
    // activated comes from choices of the user and not from setCurrentIndex, so code that moves
    // the index must call ChangeMemoFileDirComboBox itself if the list is to follow.
    connect(MemoFileDirComboBox, &QComboBox::activated, this, [this] { ChangeMemoFileDirComboBox(); });
}

TMemoFileForm::~TMemoFileForm() = default;

void TMemoFileForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    ReportErrors(kUnit, "FormShow", this, [&] {
        // Other instances refuse to open the dialog while this mark stands.
        RegisWrite_Handle(kDialogSlot, OwnAppHandle());
        SetCurrent(0);
        MemoFileListView->setFocus();
        // Settings and placement are read at the first show. Showing the dialog again keeps the
        // widths and position the user has given it meanwhile.
        if (!Opened) {
            RegisRead();
            StandardForm = MirezaDatas().MainForm.data();
            ShowType = MemoFileShowType();
            ReadPosSize(MemoFileShowTypeName(ShowType), 400, 400, true, false);
            Opened = true;
        }
        setWindowTitle(GetCaption(TempCaption));
        UpdateCountLabel();
    });
}

void TMemoFileForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // The caption is made anew whenever the window becomes active.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) setWindowTitle(GetCaption(TempCaption));
}

void TMemoFileForm::done(int Result) {
    Timer1->stop();
    // Released before the guarded steps below, so an error while saving cannot leave the folder
    // marked as used by this instance.
    RegisWrite_CurrentMemoFileDirSetting(QString(), 0);
    if (Result != Accepted) {
        MemoFileResult = false;
        MirezaDatas().CurrentMemoFileDir = TempCurrentMemoFileDir;
    }
    ReportErrors(kUnit, "FormClose", this, [&] {
        // A dialog that was never shown has not read its settings, and writing them would replace
        // the stored ones with the constructor's defaults.
        if (Opened) RegisWrite();
        RegisWrite_Handle(kDialogSlot, 0);
        ShellDatas().DoShowMemoFileMenu = ShowMemoFileMenuCheckBox->isChecked();
        RegisWrite_MemoFileInfo();
        ShellDatas().MenuSelected = false;
        ShellDatas().MemoFileType = 0;
        if (Opened) WritePosSize(MemoFileShowTypeName(ShowType));
    });
    TDlgForm::done(Result);
}

void TMemoFileForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    if (reg->OpenKey(SelfRegPath_Common, false)) {
        for (int c = 0; c < kColumns; ++c) {
            const QString name = QStringLiteral("ColWidth_") + QString::number(c);
            // A width that was never stored leaves the constructor's value; a stored one is held
            // within 0 to 4000, so -5 becomes 0.
            if (reg->ValueExists(name))
                MemoFileListView->setColumnWidth(c, std::clamp(reg->ReadInteger(name), 0, 4000));
        }
        reg->CloseKey();
    }
    ListEdit_ReadListFont(MemoFileListView, SelfRegPath_Common);
}

void TMemoFileForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    for (int c = 0; c < kColumns; ++c)
        reg->WriteInteger(QStringLiteral("ColWidth_") + QString::number(c), MemoFileListView->columnWidth(c));
    reg->CloseKey();
    ListEdit_WriteListFont(MemoFileListView, SelfRegPath_Common);
}

int32_t TMemoFileForm::RowCount() const { return MemoFileListView->topLevelItemCount(); }

// A row outside the list gives an empty title.
QString TMemoFileForm::Title(int32_t Row) const {
    const QTreeWidgetItem* item = MemoFileListView->topLevelItem(Row);
    return item ? item->text(2) : QString();
}

// Adds the row alone; the caller must append the matching number to OrderList.
void TMemoFileForm::AddRow(const QString& Title) {
    auto* item = new QTreeWidgetItem(MemoFileListView);
    item->setText(2, Title);
    Renumber();
}

// Column 0 counts from 1 and column 1 from A, so the third row shows "3" and "C". After a drop
// this must wait until DragDropOrder has read the old numbers from column 0.
void TMemoFileForm::Renumber() {
    for (int32_t i = 0; i < RowCount(); ++i) {
        QTreeWidgetItem* item = MemoFileListView->topLevelItem(i);
        item->setText(0, QString::number(i + 1));
        item->setText(1, QString(QChar(char16_t(u'A' + i))));
    }
}

// Leaves exactly this row selected, which matters because the list allows several. For a row that
// does not exist nothing changes.
void TMemoFileForm::SetCurrent(int32_t Row) {
    QTreeWidgetItem* item = MemoFileListView->topLevelItem(Row);
    if (!item) return;
    MemoFileListView->clearSelection();
    MemoFileListView->setCurrentItem(item);
    item->setSelected(true);
    MemoFileListView->scrollToItem(item);
    UpdateCountLabel();
}

// Shows 0 as the position when there is no current row, as in "0 / 10".
void TMemoFileForm::UpdateCountLabel() {
    QTreeWidgetItem* item = MemoFileListView->currentItem();
    const int row = item ? MemoFileListView->indexOfTopLevelItem(item) + 1 : 0;
    CountLabel->setText(QString::number(row) + QStringLiteral(" / ") + QString::number(RowCount()));
}

// Takes menu captions with their "&A：" prefix. The memos are taken to be in disk order, so
// OrderList starts as "0", "1", "2" and so on.
void TMemoFileForm::SetMemoFileListView(const QStringList& Captions) {
    MemoFileListView->clear();
    OrderList.clear();
    for (qsizetype i = 0; i < Captions.size() && i < kMaxMemos; ++i) {
        AddRow(MemoTitleOf(Captions[i]));
        OrderList << QString::number(i);
    }
    // The number of memos at the start: Execute passes it to ChangeMemoFileName as the limit of
    // the files to move. TempItemCount serves DecItem in telling rows that were there from rows
    // added since.
    MenuItemCount = RowCount();
    TempItemCount = RowCount();
    ListView_ModifyColumnWidth(MemoFileListView);
    SetCurrent(0);
}

void TMemoFileForm::ResetMemoFileListView() {
    QStringList titles;
    // A folder without a usable list starts with the standard number of untitled rows.
    if (!LoadMemoFileInfo(MirezaDatas().CurrentMemoFileDir, titles)) titles = QStringList(ShellDatas().StandardMemoFileCount, QString());
    MemoFileListView->clear();
    OrderList.clear();
    // The removed rows belong to the folder shown before, so IncItem must not bring them back
    // here.
    OrderUndoList.clear();
    CaptionUndoList.clear();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        AddRow(titles[i]);
        OrderList << QString::number(i);
    }
    SetCurrent(0);
}

// True means that another instance holds the folder, and the user has then been told; callers
// simply stop. No holder, this instance itself or a failed registry read all count as free.
bool TMemoFileForm::CheckUsing() {
    quint64 holder = 0;
    try {
        holder = RegisRead_MemoFileDirUsing(MirezaDatas().CurrentMemoFileDir);
    } catch (const std::exception&) {
        return false;
    }
    if (holder == 0 || holder == OwnAppHandle()) return false;
    MessageDlgCenterPos(QStringLiteral("メモファイルフォルダ：\r\n") + QDir::toNativeSeparators(MirezaDatas().CurrentMemoFileDir) +
                            QStringLiteral("\r\nは今、他のミレザエディタ No.") + QString::number(RegisRead_AppNumber(holder)) +
                            QStringLiteral(" で操作中です。\r\n\r\nこのフォルダの情報を変更することはできません。"),
                        mtInformation, mbOKOnly, mbOK, this);
    return true;
}

void TMemoFileForm::IncItem() {
    ReportErrors(kUnit, "IncItem", this, [&] {
        if (RowCount() >= kMaxMemos) return;
        // Brings back the row removed last, with its title and memo number. DecItem fills both
        // undo lists together, so their last entries belong to the same row.
        AddRow(CaptionUndoList.isEmpty() ? QString() : CaptionUndoList.takeLast());
        // The row is already added, so RowCount() - 1 is its index: the sixth row gets "5". With
        // nothing to bring back, the rows before it hold "0" to "4", and the number is free.
        OrderList << (OrderUndoList.isEmpty() ? QString::number(RowCount() - 1) : OrderUndoList.takeLast());
        SetCurrent(RowCount() - 1);
    });
}

void TMemoFileForm::DecItem() {
    ReportErrors(kUnit, "DecItem", this, [&] {
        if (RowCount() <= ShellDatas().MinMemoFileCount) return;
        // Rows beyond the starting count were added in this dialog and may go without asking. With
        // 10 at the start, removing the eleventh skips the check and removing the tenth makes it.
        if (RowCount() <= TempItemCount && CheckUsing()) return;
        CaptionUndoList << Title(RowCount() - 1);
        OrderUndoList << OrderList.takeLast();
        // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
        delete MemoFileListView->takeTopLevelItem(RowCount() - 1);
        SetCurrent(RowCount() - 1);
    });
}

void TMemoFileForm::Move(int32_t Delta) {
    QTreeWidgetItem* current = MemoFileListView->currentItem();
    if (!current) return;
    const int32_t row = MemoFileListView->indexOfTopLevelItem(current), to = row + Delta;
    // The limits are tested first, so pressing Up on the first row does not bring up the message
    // of CheckUsing.
    if (to < 0 || to >= RowCount() || CheckUsing()) return;
    // QList::move takes out and inserts just as the two tree calls below do, which keeps number
    // and row together.
    OrderList.move(row, to);
    QTreeWidgetItem* item = MemoFileListView->takeTopLevelItem(row);
    MemoFileListView->insertTopLevelItem(to, item);
    Renumber();
    SetCurrent(to);
}

void TMemoFileForm::Up() {
    ReportErrors(kUnit, "Up", this, [&] { Move(-1); });
}

void TMemoFileForm::Down() {
    ReportErrors(kUnit, "Down", this, [&] { Move(1); });
}

void TMemoFileForm::Change() {
    ReportErrors(kUnit, "Change", this, [&] {
        QTreeWidgetItem* item = MemoFileListView->currentItem();
        // An untitled row stands for a memo without content to name, so it cannot be renamed.
        // Cancelling or entering nothing keeps the old title.
        if (!item || item->text(2).isEmpty()) return;
        bool ok = false;
        QString text;
        GetText(QStringLiteral("メモファイル名変更"), item->text(2), ok, 0, this, text);
        if (ok && !text.isEmpty()) item->setText(2, text);
    });
}

// Clears the titles of the selected rows; the rows, their numbers and the files remain. A memo in
// use keeps its title without a message.
void TMemoFileForm::Erase() {
    ReportErrors(kUnit, "Erase", this, [&] {
        if (MemoFileListView->selectedItems().isEmpty()) return;
        if (MessageDlgCenterPos(QStringLiteral("選択行を消去しますか？"), mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        const QString dir = WithSlash(MirezaDatas().CurrentMemoFileDir);
        for (int32_t i = 0; i < RowCount(); ++i) {
            QTreeWidgetItem* item = MemoFileListView->topLevelItem(i);
            // The lock of the memo the row shows, wherever the row now stands.
            if (item->isSelected() && !IsMemoFileUsing(MemoName(dir, OrderList.value(i)), false)) item->setText(2, QString());
        }
    });
}

void TMemoFileForm::SetMemoFileDirComboBox() {
    // Keeps refilling the box from being taken for a choice of the user.
    const QSignalBlocker quiet(MemoFileDirComboBox);
    MemoFileDirComboBox->clear();
    if (const TCommonOptionValues* o = CommonOptionDatas().CommonOptionForm)
        for (const QString& d : o->FMemoFileDirList) MemoFileDirComboBox->addItem(QDir::toNativeSeparators(d));
    // No folder yet is nothing to check: the history is offered as it is.
    QString dir = MirezaDatas().CurrentMemoFileDir;
    if (dir.isEmpty()) return;
    CheckDir(MirezaDatas().CurrentMemoFileDir, QStringLiteral("メモファイルフォルダ"), this, dir);
    if (dir.isEmpty()) dir = MirezaDatas().CurrentMemoFileDir;
    const QString shown = QDir::toNativeSeparators(WithSlash(dir));
    int at = -1;
    // Both sides are brought to "/" separators and a trailing "/" before comparing, so "/memo" in
    // the history matches "/memo/" and is not added a second time.
    for (int i = 0; i < MemoFileDirComboBox->count() && at < 0; ++i)
        if (WithSlash(QDir::fromNativeSeparators(MemoFileDirComboBox->itemText(i))) == WithSlash(dir)) at = i;
    if (at < 0) {
        MemoFileDirComboBox->insertItem(0, shown);
        at = 0;
    }
    MemoFileDirComboBox->setCurrentIndex(at);
}

// Makes the box's folder the current one. Without a selected entry the current folder is put at
// the top first, so the box has text to read.
void TMemoFileForm::ChangeMemoFileDirComboBox() {
    if (MemoFileDirComboBox->currentIndex() < 0) {
        QString dir;
        CheckDir(MirezaDatas().CurrentMemoFileDir, QStringLiteral("メモファイルフォルダ"), this, dir);
        const QString shown = QDir::toNativeSeparators(WithSlash(dir.isEmpty() ? MirezaDatas().CurrentMemoFileDir : dir));
        const int listed = MemoFileDirComboBox->findText(shown);
        // Removed from its old place so that the insertion below does not list it twice.
        if (listed >= 0) MemoFileDirComboBox->removeItem(listed);
        if (MemoFileDirComboBox->count() > 0 && MemoFileDirComboBox->itemText(0).isEmpty())
            MemoFileDirComboBox->setItemText(0, shown);
        else
            MemoFileDirComboBox->insertItem(0, shown);
        MemoFileDirComboBox->setCurrentIndex(0);
    }
    // Set before the registry write and the reload, as both work from CurrentMemoFileDir.
    MirezaDatas().CurrentMemoFileDir = WithSlash(QDir::fromNativeSeparators(MemoFileDirComboBox->currentText()));
    RegisWrite_CurrentMemoFileDirSetting(MirezaDatas().CurrentMemoFileDir, OwnAppHandle());
    ResetMemoFileListView();
}

void TMemoFileForm::MemoFileDirEditBtnClick() {
    ReportErrors(kUnit, "MemoFileDirEditBtnClick", this, [&] {
        // The editor's caller, type and folder kind are passed through globals, so they are set
        // before it is constructed.
        TempStandardForm_WorkFolderListEdit = this;
        TempWorkFolderListEditType = wfleMemoFile;
        TempWorkDirType = wdMemoFile;
        const int remembered = MemoFileDirComboBox->currentIndex();
        auto editor = std::make_unique<TWorkFolderListEditForm>(GetOwnerHandle(this));
        editor->DialogParent = this;
        editor->OriginalComboBox = MemoFileDirComboBox;
        editor->OwnerForm = this;
        editor->Title = QStringLiteral("メモファイルフォルダ");
        editor->exec();
        int chosen = remembered;
        if (editor->WorkFolderListEditResult) {
            const QSignalBlocker quiet(MemoFileDirComboBox);
            editor->Execute();
            // No selected row gives a negative index, which becomes the first entry.
            chosen = std::max(0, editor->WorkFolderListView->ItemIndex());
            QStringList folders;
            for (int i = 0; i < MemoFileDirComboBox->count(); ++i)
                folders << WithSlash(QDir::fromNativeSeparators(MemoFileDirComboBox->itemText(i)));
            TCommonOptionValues* o = CommonOptionDatas().CommonOptionForm;
            QStringList history;
            if (o)
                for (const QString& d : o->FMemoFileDirList) history << WithSlash(d);
            // Both lists are compared with trailing slashes, so that difference alone causes
            // neither a registry write nor messages to the other instances.
            if (o && folders != history) {
                o->FMemoFileDirList = folders;
                RegisWrite_MemoFileDir();
                SetMemoFileDirList_OtherApp();
            }
        }
        editor.reset();
        {
            const QSignalBlocker quiet(MemoFileDirComboBox);
            // After edits the list may be shorter than the index; the box then keeps its own
            // selection, and the lines below see to it that it has one.
            if (chosen < MemoFileDirComboBox->count()) MemoFileDirComboBox->setCurrentIndex(chosen);
            QString dir;
            CheckDir(MirezaDatas().CurrentMemoFileDir, QStringLiteral("メモファイルフォルダ"), this, dir);
            const QString shown = QDir::toNativeSeparators(WithSlash(dir.isEmpty() ? MirezaDatas().CurrentMemoFileDir : dir));
            if (MemoFileDirComboBox->findText(shown) < 0) MemoFileDirComboBox->insertItem(0, shown);
            if (MemoFileDirComboBox->currentIndex() < 0) MemoFileDirComboBox->setCurrentIndex(0);
        }
        // Called in every case, also after Cancel, so the memo list is reloaded and unsaved
        // changes to its order and titles are dropped.
        ChangeMemoFileDirComboBox();
    });
}

void TMemoFileForm::SetMemoFileDirList_OtherApp() {
    ReportErrors(kUnit, "SetMemoFileDirList_OtherApp", this, [&] {
        // With a single instance there is nobody to tell. Otherwise every listed handle gets the
        // message, with no test for this instance's own.
        const QList<quint64> instances = RegisRead_AppHandles();
        if (instances.size() > 1)
            for (quint64 h : instances) Post_Msg(h, UM_MemoFileDirChanged, 0);
    });
}

// Renames nothing; the files change when Execute is called.
void TMemoFileForm::OKBtnClick() {
    MemoFileResult = true;
    accept();
}

void TMemoFileForm::CancelBtnClick() { reject(); }

// Applies the accepted dialog. False means that nothing was changed because another instance holds
// the folder. A file that could not be renamed is reported but does not stop the rest.
bool TMemoFileForm::Execute() {
    MirezaDatas().CurrentMemoFileDir = WithSlash(QDir::fromNativeSeparators(MemoFileDirComboBox->currentText()));
    // Another instance working in the folder could be writing memo files by their old numbers: the
    // order and the files stay as they are.
    if (CheckUsing()) {
        MirezaDatas().CurrentMemoFileDir = TempCurrentMemoFileDir;
        return false;
    }
    QString dir;
    CheckDir(MirezaDatas().CurrentMemoFileDir, QStringLiteral("メモファイルフォルダ"), this, dir);
    // Without a usable folder the renaming is left out, but the captions are still handed on.
    if (!dir.isEmpty()) {
        const QStringList stayed = ChangeMemoFileName(dir, MenuItemCount, OrderList);
        if (!stayed.isEmpty()) {
            QStringList names;
            for (const QString& s : stayed) names << QFileInfo(s).fileName();
            MessageDlgCenterPos(QStringLiteral("同じ名前のファイルがあるため、次のメモファイルの名前を変更できませんでした。\r\n") +
                                    names.join(QStringLiteral("\r\n")),
                                mtWarning, mbOKOnly, mbOK, this);
        }
    }
    QStringList captions;
    // The letters follow the new row order: a memo moved from row 2 to row 0 changes from C to A.
    for (int32_t i = 0; i < RowCount(); ++i) captions << MemoCaption(i, Title(i));
    // Either callback may be unset. Captions go first, so the deletion runs when the new titles
    // are already in place.
    if (OnSetMenuItemCaptions) OnSetMenuItemCaptions(captions);
    if (OnDeleteUnnecessaryMemoFile) OnDeleteUnnecessaryMemoFile();
    return true;
}

void TMemoFileForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        DoShowHelp(60203000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

void TMemoFileForm::ListKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    // Other modifier bits are masked out, so Delete on the numeric keypad, which carries the
    // keypad bit, still counts as unmodified.
    const Qt::KeyboardModifiers mods = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (Key == Qt::Key_A && mods == Qt::ControlModifier) {
        MemoFileListView->selectAll();
    } else if (Key == Qt::Key_A && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        MemoFileListView->clearSelection();
    } else if (mods == Qt::NoModifier) {
        switch (Key) {
        case Qt::Key_U: Up(); break;
        case Qt::Key_D: Down(); break;
        case Qt::Key_C: Change(); break;
        case Qt::Key_Delete: Erase(); break;
        default: return;
        }
    } else {
        return;
    }
    // Marks the key as used. The returns above leave Key alone, so other keys are handled in the
    // ordinary way.
    Key = 0;
}

void TMemoFileForm::DragDropOrder() {
    // Row i holds the row that stood at LineNumberList's entry of its old number: that entry and
    // the memo number of OrderList beside it move up to i.
    for (int32_t i = 0; i < RowCount(); ++i) {
        // With three rows and the third dragged to the top, the list shows "3", "1", "2". At i = 0
        // the "3" is found at 2 and moved to 0, turning OrderList from "0", "1", "2" into "2",
        // "0", "1"; the other rows then already match.
        const qsizetype at = LineNumberList.indexOf(MemoFileListView->Item(i)->text(0));
        if (at < 0 || at == i || at >= OrderList.size()) continue;
        OrderList.move(at, i);
        LineNumberList.move(at, i);
    }
    // Must come after the loop, which still looks rows up by their old numbers.
    Renumber();
    if (QTreeWidgetItem* current = MemoFileListView->currentItem()) MemoFileListView->scrollToItem(current);
    UpdateCountLabel();
}

bool TMemoFileForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == MemoFileListView->viewport()) {
        const QEvent::Type type = Event->type();
        // The numbers at the drag's start; taken again at the drop, where the rows still stand as
        // they did then, so that a drop whose start was not seen here has them too.
        if ((type == QEvent::DragEnter && static_cast<QDropEvent*>(Event)->source() == MemoFileListView) ||
            type == QEvent::Drop)
            ListView_DragDrop_SaveNo(MemoFileListView, &LineNumberList);
        if (type == QEvent::DragEnter) ListView_DragDrop_Reset(Timer1, DragScrollCode);
        bool taken = false;
        ReportErrors(kUnit, "MemoFileListViewDragDrop", this, [&] {
            // The rows keep their old numbers through the drop, to be looked up in LineNumberList.
            taken = ListEdit_RowDragEvent(MemoFileListView, Event, Timer1, DragScrollCode, true);
            // When the saved numbers and the rows differ in count, they do not describe the same
            // list, and OrderList is left alone.
            if (taken && type == QEvent::Drop && LineNumberList.size() == RowCount()) DragDropOrder();
        });
        // A drag event that was handled goes no further, so the tree does not carry out the drop a
        // second time.
        if (taken) return true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}
