// Opening files again: the recent-files window (its list and the open of a row), the same file
// through the open dialog, and the open dialog on the active document's folder.
// Invariant: the busy mark and the window's slot among the instances are released on every way out;
// a row whose file cannot be read opens nothing.
#include "EditorMainF.h"
#include "Mireza_Datas.h"
#include "Mireza_AppDirs.h"
#include "Regis_Dlgs.h"
#include "EditorMainF_DiskSearchFiles.h"
#include "Mireza_SmallDialogs.h"

#include "documents/ChildEditorF.h"
#include "fileio/File_OpenF.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileTimes.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Files.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/M_ListView_Ope.h"
#include "settings/ControlFontF.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"
#include "tools/ListViewTimesF.h"
#include "editor/store/EditProgressF.h"
#include "tools/RecentFilesF.h"
#include "workfolders/WorkFilerF.h"
#include "foundation/DataFolderNames.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace {

// Logical columns of the recent-files rows.
constexpr int32_t kAppColumn = 1, kFolderColumn = 3, kCharCodeColumn = 5, kSizeColumn = 6,
                  kOpenTimeColumn = 7, kWriteTimeColumn = 8, kFullNameColumn = 9, kOpenTimeRawColumn = 11,
                  kWriteTimeRawColumn = 12;
// The first hidden column: the encoding index and the raw times are not shown.
constexpr int32_t kShowItemCount = 10;

const QString kCaption = QStringLiteral("最近開いたファイル");
const QString kRegName = QStringLiteral("RecentFiles");
const QString kLayoutFile = DataFolderNames::RecentFilesLayout;
// The layout keeps ten display columns and two date-time pairs; the column dialog shows eleven.
constexpr int32_t kLayoutColumns = 10, kTimeCount = 2, kDialogColumns = 11;

const QString kNoRowMsg = QStringLiteral("最近開いたファイルリストで対象となる行が選択されていません。");

// Clears a busy flag of the window or the instance on every way out.
template <class T> struct TResetOnExit {
    // Flag is a reference, so the variable behind it must live longer than this object. Value is
    // what gets written at the end, whatever the flag held before: an object made while the flag
    // is already set still clears it, which is why the busy tests below stand before the object
    // and not after it.
    T& Flag;
    T Value;
    ~TResetOnExit() { Flag = Value; }
};

// The fields' captions and widths, field 0 being the row number.
struct TRecentField {
    // The index into kFields is the field number, which stays the same wherever the user moves the
    // column; RO_ItemOrders turns it into the view column. An added field needs an entry here and
    // in kKinds, and ColumnCount has to reach it.
    const char16_t* Caption;
    int Width;
};
constexpr TRecentField kFields[] = {
    {u"No", 35},          {u"App", 35},        {u"ファイル名", 150}, {u"フォルダ", 200}, {u"種類", 50},
    {u"文字コード", 100}, {u"サイズ", 100},    {u"開いた日時", 80},  {u"更新日時", 80},  {u"フルパス名", 250},
    {u"CC-No", 0},        {u"開いた日時A", 0}, {u"更新日時A", 0}};

// RegisWrite deletes this whole key before it writes. The position has a key of its own beside it,
// so that delete leaves the stored position and size alone.
QString RecentCommonKey() {
    return MirezaRegis().ControlsPath + QStringLiteral("RecentFiles\\Common\\");
}

QString RecentPosKey() {
    return MirezaRegis().ControlsPath + QStringLiteral("RecentFiles\\PosSize\\");
}

// A date-time text shaped by a pair of display types.
QString RecentTimeText(double Value, uint8_t DateType, uint8_t TimeType) {
    // SetTimeStr reshapes the text in place. Callers take the two types from RO_YearTypes and
    // RO_HourTypes, index 0 for the open time and 1 for the write time.
    QString s = DateTimeToStr(Value);
    SetTimeStr(s, DateType, TimeType);
    return s;
}

// The recent-files window: the list, its button strip and pop-up menu.
class TRecentFilesWindow : public QDialog {
  public:
    // The window owns its widgets, but the rows, the column places and the options live in form_,
    // which must outlive it. A window opened later finds them there again.
    TRecentFilesWindow(TRecentFilesForm& Form, QWidget* Parent) : QDialog(Parent), form_(Form) {
        setObjectName(QStringLiteral("RecentFilesForm"));
        // Qt deletes the closed window from the event loop and not inside close(), so a button or
        // menu handler of this window that closes it can still run to its end.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(GetCaption(QStringLiteral("最近開いたファイル")));
        List = new TM_ListView(this);
        // The window sorts its own rows; the list only shows them.
        List->SetCanSortOnColClick(false);
        List->setObjectName(QStringLiteral("RecentFilesListView"));
        List->setRootIsDecorated(false);
        List->setSelectionMode(QAbstractItemView::ExtendedSelection);
        List->setSelectionBehavior(QAbstractItemView::SelectRows);
        List->setEditTriggers(QAbstractItemView::NoEditTriggers);
        List->setContextMenuPolicy(Qt::CustomContextMenu);
        List->installEventFilter(this);
        // Rows are dragged within the list; they keep their numbers.
        List->viewport()->installEventFilter(this);
        List->setDragEnabled(true);
        List->setDragDropMode(QAbstractItemView::DragDrop);
        List->setDefaultDropAction(Qt::MoveAction);
        List->viewport()->setAcceptDrops(true);
        Timer1 = new QTimer(this);
        Timer1->setObjectName(QStringLiteral("Timer1"));
        Timer1->setInterval(100);
        // While the timer runs, the list scrolls ten times a second the way ScrollCode says. It is
        // not started here: the drag handling in eventFilter is handed both the timer and the
        // code.
        connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(List, ScrollCode); });
        // SetHeader comes first because it creates the columns; LoadLayout then lays the stored
        // layout over them.
        SetHeader();
        LoadLayout();
        auto* strip = new QHBoxLayout();
        const auto button = [&](const char* Name, const QString& Caption, const QString& Hint,
                                auto&& Action) {
            auto* b = new QPushButton(Caption, this);
            b->setObjectName(QString::fromLatin1(Name));
            b->setToolTip(Hint);
            // Push buttons in a dialog are auto-default unless told otherwise, and Enter could
            // then press a button instead of reaching the open command of ListKeyDown.
            b->setAutoDefault(false);
            b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
            strip->addWidget(b);
            // Action is copied into the slot, since the parameters of this lambda are long gone
            // when a click arrives. The repaint draws the window at once, before an action that
            // may hold up the event loop for a while.
            connect(b, &QPushButton::clicked, this, [this, Action] {
                repaint();
                Action();
            });
        };
        // The current row is asked for at the click, not when the button is built.
        button("OpenBtn", QStringLiteral("&Open"), QStringLiteral("選択行を開く"),
               [this] { form_.OpenBtnClick(form_.CurrentRow()); });
        button("DeleteBtn", QStringLiteral("Del"), QStringLiteral("選択行を削除"),
               [this] { form_.Delete(); });
        button("OpenFile_DirBtn", QStringLiteral("Open&A"), QStringLiteral("選択行のフォルダで開く"),
               [this] { form_.OpenFile_DirExtA(false); });
        button("OpenFile_DirExtBtn", QStringLiteral("Open&B"),
               QStringLiteral("選択行のフォルダと拡張子で開く"), [this] { form_.OpenFile_DirExtA(true); });
        button("UpBtn", QStringLiteral("Up"), QStringLiteral("選択行のNoを１だけ減らす"),
               [this] { form_.Up(); });
        button("DownBtn", QStringLiteral("Dn"), QStringLiteral("選択行のNoを１だけ増やす"),
               [this] { form_.Down(); });
        strip->addStretch();
        button("QuitBtn", QStringLiteral("×"), QStringLiteral("終了"), [this] { close(); });
        button("HelpBtn", QStringLiteral("?"), QStringLiteral("ヘルプ"), [] { DoShowHelp(60105000); });
        SortLabel = new QLabel(this);
        SortLabel->setObjectName(QStringLiteral("SortLabel"));
        // At this point the strip holds nine items: six buttons, the stretch, and the quit and
        // help buttons. Index 9 - 2 = 7 puts the label after the stretch, just left of the quit
        // button.
        strip->insertWidget(strip->count() - 2, SortLabel);
        // A tree's header sends sectionClicked only when its sections are clickable, which is off
        // by default while the view's own sorting is off. ColumnClick depends on it.
        List->header()->setSectionsClickable(true);
        List->header()->setContextMenuPolicy(Qt::CustomContextMenu);
        HeaderMenu = new QMenu(this);
        HeaderMenu->setObjectName(QStringLiteral("RecentFilesHeaderMenu"));
        const auto header = [&](const char* Name, const QString& Caption, auto&& Action) {
            QAction* a = HeaderMenu->addAction(Caption);
            a->setObjectName(QString::fromLatin1(Name));
            connect(a, &QAction::triggered, this, Action);
        };
        header("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), [] {});
        HeaderMenu->addSeparator();
        header("ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"), [this] {
            if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(List);
        });
        header("M1_RenumberPopItem", QStringLiteral("「No」振り直し(&H)"), [this] { Renumber(); });
        header("ShowItemsPopItem", QStringLiteral("項目表示(&B)"), [this] { ShowItems(); });
        header("FontPopItem", QStringLiteral("フォント設定(&U)"), [this] {
            TEditorMainForm* main = EditorMainForm();
            if (!main) return;
            // Both values are stored before the call, so they already stand for this window when
            // the shared font dialog is brought up.
            ControlFontDatas().TempControlFontShowType = cfsRecentFiles;
            ControlFontDatas().TempStandardForm_ControlFont = this;
            main->ShowSetControlFontForm(this, kCaption, nullptr, List, List, kRegName);
        });
        header("ShowTimesPopItem", QStringLiteral("時間表示(&J)"), [this] { ShowTimes(); });
        HeaderMenu->addSeparator();
        header("M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60105210); });
        connect(List->header(), &QWidget::customContextMenuRequested, this,
                [this](const QPoint& At) { HeaderMenu->popup(List->header()->mapToGlobal(At)); });
        connect(List->header(), &QHeaderView::sectionClicked, this,
                [this](int Column) { ColumnClick(Column); });
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(strip);
        layout->addWidget(List);
        BuildMenu();
        // The index of the clicked item is used as a row index in RecentFilesListView. This holds
        // because item i of the list and row i of the vector are the same row; whatever reorders
        // one must bring the other into line, through ShowRows or TakeRowsFromList.
        connect(List, &QTreeWidget::itemDoubleClicked, this,
                [this](QTreeWidgetItem* Item) { form_.OpenBtnClick(List->indexOfTopLevelItem(Item)); });
        connect(List, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& At) { PopupMenu->popup(List->viewport()->mapToGlobal(At)); });
        resize(700, 400);
    }
    // Covers a window destroyed along with its parent, where no close event runs. After an
    // ordinary close Closing has already written the 0, and writing it again changes nothing.
    ~TRecentFilesWindow() override { RegisWrite_Handle(QStringLiteral("RecentFiles"), 0); }
    TM_ListView* List = nullptr;
    QTimer* Timer1 = nullptr;
    int ScrollCode = -1; // the edge scrolling of a drag: -1 none, 0 up, 1 down
    QMenu* PopupMenu = nullptr;
    QLabel* SortLabel = nullptr;
    QMenu* HeaderMenu = nullptr;

  protected:
    // Drag and drop events arrive at the viewport, key events at the list itself, so both are
    // watched. Returning true ends the event here and keeps the view's own handling from running
    // as well.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (List && Watched == List->viewport()) {
            const QEvent::Type type = Event->type();
            if (type == QEvent::Drop) {
                auto* drop = static_cast<QDropEvent*>(Event);
                // Done for any drop, also one that is then not taken, since the drag is over and
                // its edge scrolling has to end with it.
                ListView_DragDrop_Reset(Timer1, ScrollCode);
                // Rows count as such when they come from this list, or when the drag has no source
                // widget in this process but carries Qt's own format for item rows. Any other drop
                // is swallowed without effect.
                const bool rows =
                    drop->source() == List ||
                    (!drop->source() && drop->mimeData() &&
                     drop->mimeData()->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")));
                const QPoint p = drop->position().toPoint();
                // The rows move with their numbers; the window's rows take the list's new order.
                if (rows && ListView_DragDrop(List, List, p.x(), p.y(), true, drop->modifiers()))
                    TakeRowsFromList();
                // The view's default action is a move, and after a move Qt removes the dragged
                // rows from the source itself. ListView_DragDrop has already put them in their
                // place, so reporting a move would lose them; IgnoreAction prevents that.
                drop->setDropAction(Qt::IgnoreAction);
                drop->accept();
                return true;
            } else if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::DragLeave) &&
                       ListEdit_RowDragEvent(List, Event, Timer1, ScrollCode)) {
                return true;
            }
        }
        // The list's keys are taken before the view sees them. Plain A, B, U and D are therefore
        // commands and do not start the view's search by typing.
        if (Watched == List && Event->type() == QEvent::KeyPress &&
            ListKeyDown(static_cast<QKeyEvent*>(Event)))
            return true;
        return QDialog::eventFilter(Watched, Event);
    }
    // Serves the keys pressed while a button has the focus, and those the list left unhandled. For
    // the latter ListKeyDown is asked a second time and again returns false, so nothing runs
    // twice.
    void keyPressEvent(QKeyEvent* Event) override {
        if (ListKeyDown(Event)) return;
        if (Event->key() == Qt::Key_F1) {
            DoShowHelp(60105000);
            return;
        }
        QDialog::keyPressEvent(Event);
    }
    void closeEvent(QCloseEvent* Event) override {
        // While a row's file is being opened the close box only minimises the window.
        if (ShellDatas().OpenByRecentFilesForm) {
            Event->ignore();
            showMinimized();
            return;
        }
        // The window must still exist during these steps: SaveLayout reads the list's columns, and
        // Closing reads the position, the size and the font. The base class comes last, and the
        // deletion follows only after it.
        SaveLayout();
        EditProgressDatas().EditingFormActivated = false;
        form_.Closing();
        QDialog::closeEvent(Event);
    }
    void changeEvent(QEvent* Event) override {
        QDialog::changeEvent(Event);
        // ActivationChange is sent when the window gains the focus and also when it loses it; the
        // second test lets only the gain through.
        if (Event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
        // The instance's active window is this one while it is in front.
        ReportErrors("RecentFilesF", "FormActivate", this, [&] {
            RegisWrite_Active(OwnAppHandle());
            setWindowTitle(GetCaption(kCaption));
            EditProgressDatas().EditingFormActivated = true;
        });
    }

  public:
    // The design columns, then the layout file "RecentFiles.mzd" over them; a damaged file is told.
    void LoadLayout() {
        // The column infos belong to the form, so a second window finds them filled and does not
        // append them again. The loop includes ColumnCount, as field 0, the row number, is counted
        // besides.
        if (form_.RO_ColumnInfos.empty())
            for (int32_t k = 0; k <= TRecentFilesForm::ColumnCount; ++k)
                form_.RO_ColumnInfos.push_back({k == kSizeColumn ? Qt::AlignRight : Qt::AlignLeft,
                                                QString::fromUtf16(kFields[k].Caption), kFields[k].Width});
        ReportErrors("RecentFilesF", "LoadRO_ColumnInfos", this, [&] {
            // A problem with the file is thrown only after SetColumnKinds has run. The columns
            // thus have their kinds even when the layout could not be used, and ReportErrors gets
            // the text to show.
            QString problem;
            LoadListViewLayout(ListViewLayoutPath(kLayoutFile), kLayoutColumns, form_.RO_ItemOrders, List,
                               form_.RO_YearTypes, form_.RO_HourTypes, &problem);
            SetColumnKinds();
            if (!problem.isEmpty()) throw Exception(problem);
        });
    }
    void SaveLayout() {
        ReportErrors("RecentFilesF", "SaveRO_ColumnInfos", this, [&] {
            SaveListViewLayout(ListViewLayoutPath(kLayoutFile), kLayoutColumns, form_.RO_ItemOrders, List,
                               form_.RO_YearTypes, form_.RO_HourTypes);
        });
    }

  private:
    // The column dialog; once it moved the columns, the rows take their cells from the list.
    void ShowItems() {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ListViewItemsDatas().TempListViewItemsShowType = lvisRecentFiles;
        ListViewItemsDatas().TempStandardForm_LVItems = this;
        main->ShowSetListViewItemsForm(this, kCaption, form_.RO_ItemOrders, &form_.RO_ColumnInfos,
                                       kDialogColumns, List, kRegName);
        // The one dialog serves every list window: this window's handler replaces the one before.
        if (TListViewItemsForm* dialog = ListViewItemsDatas().ListViewItemsForm) {
            disconnect(dialog, &TListViewItemsForm::Applied, this, nullptr);
            // The signal also arrives for other lists the dialog serves, so the view is compared
            // first. A moved column changes which SubItems index holds which field; without taking
            // the cells over, Column would read the wrong ones.
            connect(dialog, &TListViewItemsForm::Applied, this, [this](QTreeView* View) {
                if (View == List) TakeRowsFromList();
            });
        }
    }
    // The time-format dialog; once applied, both date-time columns are written anew from their raw values.
    void ShowTimes() {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ListViewTimesDatas().TempListViewTimesShowType = lvtsRecentFiles;
        ListViewTimesDatas().TempStandardForm_LVTimes = this;
        main->ShowSetListViewTimesForm(this, kCaption, form_.RO_HourTypes, form_.RO_YearTypes,
                                       &form_.RO_ColumnInfos, kTimeCount, kDialogColumns, List, kRegName);
        if (TListViewTimesForm* dialog = ListViewTimesDatas().ListViewTimesForm) {
            // ShowTimes can run many times during the dialog's life. Without dropping the earlier
            // connection each run would add one more, and a single Applied would render the times
            // that many times over.
            disconnect(dialog, &TListViewTimesForm::Applied, this, nullptr);
            connect(dialog, &TListViewTimesForm::Applied, this, [this](QTreeView* View) {
                if (View == List) RenderTimes();
            });
        }
    }
    // Brings the vector into line after a change made in the list itself: a drop, a renumbering or
    // moved columns. It is the counterpart of ShowRows, which goes the other way.
    void TakeRowsFromList() {
        const int n = List->topLevelItemCount();
        // With different counts the list does not show these rows one for one, and copying by
        // index would mix them up; the vector is then left as it is.
        if (size_t(n) != form_.RecentFilesListView.size()) return;
        for (int i = 0; i < n; ++i) {
            const QTreeWidgetItem* item = List->topLevelItem(i);
            TListRow& row = form_.RecentFilesListView[size_t(i)];
            // Column 0 is the caption and column c goes to SubItems[c - 1]. Hidden columns are
            // copied too, so the raw times survive the round trip.
            row.Caption = item->text(0);
            row.SubItems.clear();
            for (int c = 1; c <= TRecentFilesForm::ColumnCount; ++c)
                row.SubItems.append(item->text(c));
        }
    }
    void RenderTimes() {
        // The order of the pairs matters: pair 0 takes the display types at index 0, pair 1 those
        // at index 1, the same as ModifyOpenItemIndex does.
        const std::pair<int32_t, int32_t> columns[kTimeCount] = {{kOpenTimeColumn, kOpenTimeRawColumn},
                                                                 {kWriteTimeColumn, kWriteTimeRawColumn}};
        for (TListRow& row : form_.RecentFilesListView)
            for (int32_t p = 0; p < kTimeCount; ++p) {
                // RO_ItemOrders gives view columns and SubItems starts at column 1, hence the - 1:
                // a field standing in column 7 is SubItems[6].
                const int32_t at = form_.RO_ItemOrders[size_t(columns[p].first)] - 1;
                double value = 0;
                if (at < 0 || at >= row.SubItems.size()) continue;
                // The text is made from the raw value and not from the text shown, so changing the
                // format back and forth loses nothing. A raw value that is empty, no number or 0
                // gives a blank cell; "0" is what ModifyOpenItemIndex stores for a file that is
                // gone.
                const QString raw = form_.Column(row, columns[p].second);
                row.SubItems[at] =
                    !raw.isEmpty() && TextToFloat(raw, value) && value != 0
                        ? RecentTimeText(value, form_.RO_YearTypes[size_t(p)], form_.RO_HourTypes[size_t(p)])
                        : QString();
            }
        form_.ShowRows();
    }
    // After the question, numbers the rows 1.. in the order they show, as the other lists do.
    void Renumber() {
        if (IsAppWorking()) return;
        // The renumbering works on the list's items alone, so the new numbers have to be copied
        // into the rows afterwards. Otherwise the next ShowRows would bring back the old ones.
        ListView_Renumber(List, SortLabel, this);
        TakeRowsFromList();
    }

    // Sorts the rows by view column Column, each click turning the order over.
    void ColumnClick(int Column) {
        if (form_.RecentFilesListView.empty()) return;
        // Column is a place on the screen while RO_ItemOrders goes from field to place, so the
        // table is searched backwards. If RO_ItemOrders[6] is 3, a click on column 3 sorts by
        // size. Field 0 stays when nothing matches, which is the case for column 0.
        int32_t field = 0;
        for (int32_t k = 1; k <= TRecentFilesForm::ColumnCount; ++k)
            if (form_.RO_ItemOrders[size_t(k)] == Column) field = k;
        // The current file is remembered by its full path, because its index no longer holds after
        // the sort.
        const int32_t current = form_.CurrentRow();
        const QString currentFile =
            current >= 0 ? form_.Column(form_.RecentFilesListView[size_t(current)], kFullNameColumn)
                         : QString();
        // The first click on "No" after the list changed sorts upwards.
        const bool descending = !(form_.FFirstSort && Column == 0) && SortColumn == Column && !SortDescending;
        // The flag is used up by any click, whichever column was hit. As a rule a newly chosen
        // column starts upwards, a second click on it turns the order downwards and a third one
        // upwards again.
        form_.FFirstSort = false;
        SortColumn = Column;
        SortDescending = descending;
        // The date-time columns sort by their raw values, the number columns by their numbers.
        const int32_t key = field == kOpenTimeColumn    ? kOpenTimeRawColumn
                            : field == kWriteTimeColumn ? kWriteTimeRawColumn
                                                        : field;
        const bool numeric = key == 0 || key == kAppColumn || key == kSizeColumn || key == 10 ||
                             key == kOpenTimeRawColumn || key == kWriteTimeRawColumn;
        const auto text = [&](const TListRow& Row) {
            return key == 0 ? Row.Caption : form_.Column(Row, key);
        };
        // Strips what the size column adds for display: "1,234 KB" becomes 1234. Text that is no
        // number, such as the blank size of a missing file, counts as -1 and so sorts before a
        // size of 0.
        const auto number = [](QString Text) {
            Text.remove(u',');
            Text.remove(QStringLiteral(" KB"));
            double v = 0;
            return TextToFloat(Text, v) ? v : -1.0;
        };
        // The sort is stable, so rows with equal keys keep the order of the sort before. Sorting
        // by file name and then by folder leaves the names in order within each folder.
        std::stable_sort(form_.RecentFilesListView.begin(), form_.RecentFilesListView.end(),
                         [&](const TListRow& A, const TListRow& B) {
                             const bool less =
                                 numeric ? number(text(A)) < number(text(B)) : text(A) < text(B);
                             // The downward order compares with the operands exchanged instead of
                             // negating less. Negated, two equal rows would each come before the
                             // other, which the standard sort does not allow of its comparison.
                             const bool greater =
                                 numeric ? number(text(B)) < number(text(A)) : text(B) < text(A);
                             return descending ? greater : less;
                         });
        SortLabel->setText((descending ? QStringLiteral("▼ ") : QStringLiteral("▲ ")) +
                           List->headerItem()->text(Column));
        // ShowRows selects the row at the old index, which may now be another file. The current
        // item is therefore set once more, by the remembered path.
        form_.ShowRows();
        if (const int32_t at = form_.GetRecentFilesListViewIndex(currentFile); at >= 0)
            List->setCurrentItem(List->topLevelItem(at));
    }

    void SetHeader() {
        List->setColumnCount(TRecentFilesForm::ColumnCount + 1);
        QStringList captions;
        // Every place gets an entry first, blank apart from the first one, because the loop below
        // writes captions by view column and not in order.
        captions << QString::fromUtf16(kFields[0].Caption);
        for (int32_t c = 1; c <= TRecentFilesForm::ColumnCount; ++c)
            captions << QString();
        for (int32_t k = 1; k <= TRecentFilesForm::ColumnCount; ++k) {
            const int32_t at = form_.RO_ItemOrders[size_t(k)];
            // A place outside 1 to ColumnCount is passed over. This keeps column 0 for the row
            // number and the index within captions.
            if (at < 1 || at > TRecentFilesForm::ColumnCount) continue;
            captions[at] = QString::fromUtf16(kFields[k].Caption);
            // Hides fields 11 and 12, the raw times; field 10 gets its width of 0 from kFields
            // instead. All three remain real columns, so their cells are there for sorting and for
            // TakeRowsFromList.
            List->setColumnHidden(at, k >= kShowItemCount + 1);
            List->setColumnWidth(at, kFields[k].Width);
            if (k == kSizeColumn) List->headerItem()->setTextAlignment(at, Qt::AlignRight | Qt::AlignVCenter);
        }
        List->setColumnWidth(0, kFields[0].Width);
        List->setHeaderLabels(captions);
        SetColumnKinds();
    }
    // The kind of each column where the fields stand: the time-format dialog offers the date-time
    // columns, and the column dialog moves the kinds with their fields.
    void SetColumnKinds() {
        // Listed by field number, not by view column. The static_assert below stops the build when
        // a field is added to one table and not to the other.
        static constexpr TSortItemType kKinds[] = {siInteger,  siInteger, siFileName, siFileName, siStr,
                                                   siStr,      siInteger, siTime,     siTime,     siFileName,
                                                   siInteger,  siDecimal, siDecimal};
        static_assert(std::size(kKinds) == std::size(kFields));
        SetColumnTypesFromOrders(List, form_.RO_ItemOrders, kKinds);
    }

    void BuildMenu() {
        PopupMenu = new QMenu(this);
        PopupMenu->setObjectName(QStringLiteral("RecentFilesPopupMenu"));
        const auto item = [&](const char* Name, const QString& Caption, auto&& Action) {
            QAction* a = PopupMenu->addAction(Caption);
            a->setObjectName(QString::fromLatin1(Name));
            connect(a, &QAction::triggered, this, Action);
            return a;
        };
        item("M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"), [] {});
        PopupMenu->addSeparator();
        item("OpenPopItem", QStringLiteral("開く(&G)"), [this] { form_.OpenBtnClick(form_.CurrentRow()); });
        item("DeletePopItem", QStringLiteral("削 除(&V)"), [this] { form_.Delete(); });
        item("DeleteSelectPopItem", QStringLiteral("選択削除(&I)"), [this] { form_.DeleteSelect(); });
        item("OpenFile_DirPopItem", QStringLiteral("同じフォルダで開く(&Y)"),
             [this] { form_.OpenFile_DirExtA(false); });
        item("OpenFile_DirExtPopItem", QStringLiteral("同じフォルダと拡張子で開く(&H)"),
             [this] { form_.OpenFile_DirExtA(true); });
        item("SelectAllPopItem", QStringLiteral("すべて選択(&N)"), [this] { List->selectAll(); });
        PopupMenu->addSeparator();
        item("ViewFilePopItem", QStringLiteral("外部ファイル情報(&B)"), [this] { ViewRowFile(); });
        item("ExplOpenPopItem", QStringLiteral("フォルダを見る(&U)"), [this] { ViewFolder(); });
        item("CopyFileNamePopItem", QStringLiteral("ファイル名コピー(&J)"), [this] { CopyFileName(); });
        PopupMenu->addSeparator();
        // Flag names a member of the form, so one lambda serves all three options. The tick is set
        // each time the menu opens: the window and its menu are built before RegisRead fills the
        // options, and a tick set here would show the values from before.
        const auto option = [&](const char* Name, const QString& Caption, bool TRecentFilesForm::*Flag) {
            QAction* a = item(Name, Caption, [this, Flag](bool On) { form_.*Flag = On; });
            a->setCheckable(true);
            connect(PopupMenu, &QMenu::aboutToShow, a, [this, a, Flag] { a->setChecked(form_.*Flag); });
        };
        option("OpenItemIndexToTopPopItem", QStringLiteral("開いた行のNoを1番にする？(&K)"),
               &TRecentFilesForm::OpenItemIndexTop);
        option("SelectQuitPopItem", QStringLiteral("実行後すぐ終了？(&O)"), &TRecentFilesForm::SelectQuit);
        option("ConfirmDeletePopItem", QStringLiteral("削除確認？(&L)"), &TRecentFilesForm::ConfirmDelete);
        PopupMenu->addSeparator();
        item("M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60105220); });
        item("M2_EndPopItem", QStringLiteral("終了(&P)"), [this] { close(); });
    }

    // The current row's file read-only in the file viewer.
    void ViewRowFile() {
        const int32_t row = form_.CurrentRow();
        if (row < 0) {
            MessageDlgCenterPos(kNoRowMsg, mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // The encoding is worked out from the text in the encoding column, as OpenBtnClick does
        // it, and not from the encoding index in field 10.
        const TListRow& r = form_.RecentFilesListView[size_t(row)];
        QString line;
        ViewFile(form_.Column(r, kFullNameColumn), GetCharCodeFrom(form_.Column(r, kCharCodeColumn)), -1, 1,
                 3, 0, this, line);
    }

    // The current row's folder in the desktop's file manager.
    void ViewFolder() {
        // The folder's view column is looked up at each call, since the column dialog can move it.
        if (TEditorMainForm* main = EditorMainForm())
            main->Expl_Open_Do(List, form_.RO_ItemOrders[size_t(kFolderColumn)], false, this);
    }

    void CopyFileName() {
        const int32_t row = form_.CurrentRow();
        if (row < 0) {
            MessageDlgCenterPos(kNoRowMsg, mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        if (TEditorMainForm* main = EditorMainForm())
            ShowCopyFileNameForm(main, form_.Column(form_.RecentFilesListView[size_t(row)], kFullNameColumn),
                                 this);
    }

    // The list's keys; true when the key was a command.
    bool ListKeyDown(QKeyEvent* Event) {
        // Only Shift, Ctrl and Alt are kept. The Enter key of the number pad comes with a keypad
        // modifier of its own, which would otherwise make it fail the test for no modifiers below.
        const Qt::KeyboardModifiers mods =
            Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const int key = Event->key();
        if (mods == Qt::ControlModifier && key == Qt::Key_Delete) {
            form_.DeleteSelect();
            return true;
        }
        if (mods == Qt::ControlModifier && key == Qt::Key_A) {
            List->selectAll();
            return true;
        }
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_A) {
            List->clearSelection();
            return true;
        }
        if (mods == Qt::AltModifier && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            QScrollBar* bar = List->horizontalScrollBar();
            bar->setValue(bar->value() + (key == Qt::Key_Left ? -50 : 50));
            return true;
        }
        // Other combinations go on to the view, so that Shift with the arrow keys, for instance,
        // still extends the selection.
        if (mods != Qt::NoModifier) return false;
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            form_.OpenBtnClick(form_.CurrentRow());
            return true;
        case Qt::Key_Delete:
            form_.Delete();
            return true;
        case Qt::Key_A:
            form_.OpenFile_DirExtA(false);
            return true;
        case Qt::Key_B:
            form_.OpenFile_DirExtA(true);
            return true;
        case Qt::Key_U:
            form_.Up();
            return true;
        case Qt::Key_D:
            form_.Down();
            return true;
        default:
            return false;
        }
    }

    TRecentFilesForm& form_;
    int SortColumn = -1;
    bool SortDescending = false;
};

// Gives null when no window is open, and the callers rely on this: the rows can be worked on
// without a window.
TRecentFilesWindow* RecentWindow(const TRecentFilesForm& Form) {
    return dynamic_cast<TRecentFilesWindow*>(Form.Window.data());
}

} // namespace

// Finds the first row with exactly this path, upper and lower case being told apart, or returns
// -1.
int32_t TRecentFilesForm::GetRecentFilesListViewIndex(const QString& AFileName) const {
    for (size_t i = 0; i < RecentFilesListView.size(); ++i)
        if (Column(RecentFilesListView[i], kFullNameColumn) == AFileName) return int32_t(i);
    return -1;
}

// Writes this instance's number into the App cell of each row that has the file; the loop does not
// stop at the first match, so a path listed twice is marked twice.
void TRecentFilesForm::ChildActivated(const QString& AFileName, bool Scroll) {
    TRecentFilesWindow* window = RecentWindow(*this);
    // With equal counts item i can be taken for row i and its cell set directly, without
    // rebuilding the list. When the window is hidden or the counts differ, only the rows are
    // changed.
    const bool shown = window && window->isVisible() && window->List->topLevelItemCount() == int(RecentFilesListView.size());
    const QString number = QString::number(MirezaDatas().AppNumber);
    const int32_t at = RO_ItemOrders[kAppColumn] - 1;
    for (size_t i = 0; i < RecentFilesListView.size(); ++i) {
        TListRow& row = RecentFilesListView[i];
        if (Column(row, kFullNameColumn) != AFileName) continue;
        while (row.SubItems.size() <= at)
            row.SubItems.append(QString());
        row.SubItems[at] = number;
        if (!shown) continue;
        QTreeWidgetItem* item = window->List->topLevelItem(int(i));
        item->setText(at + 1, number);
        // From_RFF_Type is 1 or 2 while an open started from this form is running. The list then
        // keeps its scroll position.
        if (Scroll && From_RFF_Type == 0) window->List->scrollToItem(item);
    }
}

// Refreshes a row after its file was opened: size, open time and write time, each time both as
// text and as raw value. With OpenItemIndexTop the row also becomes number 1. Only the vector
// changes; the caller has to call ShowRows.
void TRecentFilesForm::ModifyOpenItemIndex(int32_t Row) {
    if (Row < 0 || size_t(Row) >= RecentFilesListView.size()) return;
    TListRow& row = RecentFilesListView[size_t(Row)];
    const auto set = [&](int32_t K, const QString& Text) {
        // A row may have fewer cells than there are columns, so it is filled up with blanks before
        // the write. A field without a place gives -1, for which nothing is added or written.
        const int32_t at = RO_ItemOrders[size_t(K)] - 1;
        while (row.SubItems.size() <= at)
            row.SubItems.append(QString());
        if (at >= 0) row.SubItems[at] = Text;
    };
    const QString file = Column(row, kFullNameColumn);
    const bool exists = QFileInfo(file).isFile();
    QString size;
    if (exists) {
        // Rounds up to whole kilobytes: 1 byte shows as 1 KB and 2,049 bytes as 3 KB, while an
        // empty file shows 0 KB. A missing file keeps the blank text.
        ThousandFormat(std::ceil((long double)FileSize64From(file) / 1024.0L), size);
        size += QStringLiteral(" KB");
    }
    set(kSizeColumn, size);
    // One reading of the clock serves both the text and the raw value, so the cell shown and the
    // sort key cannot differ.
    const double now = DateTimeFromQDateTime(QDateTime::currentDateTime());
    set(kOpenTimeColumn, RecentTimeText(now, RO_YearTypes[0], RO_HourTypes[0]));
    set(kOpenTimeRawColumn, FloatToText(now));
    const double written = exists ? FileWriteTimeFrom(file) : 0;
    set(kWriteTimeColumn, exists ? RecentTimeText(written, RO_YearTypes[1], RO_HourTypes[1]) : QString());
    set(kWriteTimeRawColumn, exists ? FloatToText(written) : QStringLiteral("0"));
    if (!OpenItemIndexTop) return;
    // Closes the gap the row leaves. If number 4 is opened, 1, 2 and 3 become 2, 3 and 4, the row
    // takes 1, and 5 and above stay. Rows whose number is 0 or less are not touched.
    const int64_t b = ListItem_No(row.Caption);
    for (TListRow& other : RecentFilesListView) {
        const int64_t n = ListItem_No(other.Caption);
        if (&other != &row && n > 0 && n < b) other.Caption = QString::number(n + 1);
    }
    row.Caption = QStringLiteral("1");
}

void TRecentFilesForm::DeleteRowRenumbering(int32_t Row) {
    if (Row < 0 || size_t(Row) >= RecentFilesListView.size()) return;
    // The number is read before the erase, since the row is gone afterwards. Each higher number
    // then drops by one: without number 2, the rows 1, 3 and 4 become 1, 2 and 3. This goes by
    // number, not by place, so it also holds while the list is sorted by another column.
    const int64_t b = ListItem_No(RecentFilesListView[size_t(Row)].Caption);
    RecentFilesListView.erase(RecentFilesListView.begin() + Row);
    for (TListRow& other : RecentFilesListView) {
        const int64_t n = ListItem_No(other.Caption);
        if (n > b) other.Caption = QString::number(n - 1);
    }
}

// Exchanges the number with the row holding the next one up or down. The rows stay where they are
// in the vector, so the list shows a new order only after a sort by "No". Returns false when no
// other row has the wanted number, as at either end of the list.
bool TRecentFilesForm::MoveRowNumber(int32_t Row, bool Down) {
    if (Row < 0 || size_t(Row) >= RecentFilesListView.size()) return false;
    TListRow& row = RecentFilesListView[size_t(Row)];
    const int64_t b = ListItem_No(row.Caption), wanted = Down ? b + 1 : b - 1;
    for (TListRow& other : RecentFilesListView)
        if (&other != &row && ListItem_No(other.Caption) == wanted) {
            std::swap(other.Caption, row.Caption);
            return true;
        }
    return false;
}

void TRecentFilesForm::ShowRows() {
    TRecentFilesWindow* window = RecentWindow(*this);
    if (!window) return;
    // Has to be read before clear(), which takes the current item away.
    const int32_t current = CurrentRow();
    window->List->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(RecentFilesListView.size()));
    for (const TListRow& row : RecentFilesListView) {
        // The caption and the cells are put together in view order, so SubItems[0] lands in column
        // 1. The rows must therefore be laid out by the present RO_ItemOrders.
        auto* item = new QTreeWidgetItem(QStringList{row.Caption} + row.SubItems);
        item->setTextAlignment(RO_ItemOrders[kSizeColumn], Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    window->List->addTopLevelItems(items);
    // An emptied list also clears the sort label, and the next filling takes the blank label as
    // its sign to start over with "No". FFirstSort then makes the first click on that column sort
    // upwards.
    if (RecentFilesListView.empty()) {
        window->SortLabel->clear();
    } else if (window->SortLabel->text().isEmpty()) {
        window->SortLabel->setText(QStringLiteral("▼ No"));
        FFirstSort = true;
    }
    const int count = window->List->topLevelItemCount();
    // The clamp keeps the selection near a deleted row: with the last of five gone, index 4
    // becomes 3. No current row, -1, becomes the first one.
    if (count > 0)
        window->List->setCurrentItem(window->List->topLevelItem(std::clamp(current, 0, count - 1)));
}

// The result indexes RecentFilesListView directly. Without a window or a current item it is -1,
// which callers have to test before they use it.
int32_t TRecentFilesForm::CurrentRow() const {
    const TRecentFilesWindow* window = RecentWindow(*this);
    if (!window || !window->List->currentItem()) return -1;
    return window->List->indexOfTopLevelItem(window->List->currentItem());
}

// Shows the no-row message when there is no current row; the row otherwise.
static int32_t RowOrMessage(const TRecentFilesForm& Form, QWidget* Owner) {
    const int32_t row = Form.CurrentRow();
    if (row < 0) MessageDlgCenterPos(kNoRowMsg, mtInformation, mbOKOnly, mbOK, Owner);
    return row;
}

void TRecentFilesForm::Delete() {
    if (IsAppWorking() || RecentFilesListView.empty()) return;
    TRecentFilesWindow* window = RecentWindow(*this);
    ReportErrors("RecentFilesF", "Delete", window, [&] {
        const int32_t row = RowOrMessage(*this, window);
        if (row < 0) return;
        if (window) window->List->scrollToItem(window->List->topLevelItem(row));
        if (ConfirmDelete && MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtConfirmation, mbYesNo,
                                                 mbYes, window) != mrYes)
            return;
        DeleteRowRenumbering(row);
        ShowRows();
    });
}

void TRecentFilesForm::DeleteSelect() {
    if (IsAppWorking() || RecentFilesListView.empty()) return;
    TRecentFilesWindow* window = RecentWindow(*this);
    if (!window) return;
    ReportErrors("RecentFilesF", "DeleteSelect", window, [&] {
        if (RowOrMessage(*this, window) < 0) return;
        // The indexes are collected before anything is deleted. ShowRows runs once at the end, so
        // the list and its items stay unchanged meanwhile.
        std::vector<int32_t> rows;
        for (QTreeWidgetItem* item : window->List->selectedItems())
            rows.push_back(window->List->indexOfTopLevelItem(item));
        if (rows.empty()) return;
        if (ConfirmDelete && MessageDlgCenterPos(QStringLiteral("選択行を削除しますか？"), mtConfirmation,
                                                 mbYesNo, mbYes, window) != mrYes)
            return;
        // Deletes from the highest index down, as an erase shifts the rows behind it. For rows 1
        // and 3, deleting 1 first would make index 3 point at what had been row 4.
        std::sort(rows.begin(), rows.end(), std::greater<>());
        for (int32_t row : rows)
            DeleteRowRenumbering(row);
        ShowRows();
        Msg_SaveFinish(QStringLiteral("選択削除"), window);
    });
}

void TRecentFilesForm::Up() {
    if (IsAppWorking()) return;
    const int32_t row = RowOrMessage(*this, Window);
    // The list is rebuilt only when two numbers were really exchanged. As no row changes its
    // place, ShowRows leaves the same file selected and the command can be repeated at once.
    if (row >= 0 && MoveRowNumber(row, false)) ShowRows();
}

void TRecentFilesForm::Down() {
    if (IsAppWorking()) return;
    const int32_t row = RowOrMessage(*this, Window);
    if (row >= 0 && MoveRowNumber(row, true)) ShowRows();
}

void TRecentFilesForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(RecentCommonKey(), true)) return;
    // A missing value gives the default, so a first start without stored settings puts opened rows
    // on top, keeps the window open and asks before deleting.
    const auto flag = [&](const char* Name, bool Default) {
        const QString n = QString::fromLatin1(Name);
        return reg->ValueExists(n) ? reg->ReadBool(n) : Default;
    };
    OpenItemIndexTop = flag("OpenItemIndexTop", true);
    SelectQuit = flag("SelectQuit", false);
    ConfirmDelete = flag("ConfirmDelete", true);
    // The font can only be set on an existing window, so RegisRead has to run after the window is
    // built.
    if (TRecentFilesWindow* window = RecentWindow(*this)) {
        const QString family = reg->ValueExists(QStringLiteral("FontName"))
                                   ? reg->ReadString(QStringLiteral("FontName"))
                                   : QString();
        const int size =
            reg->ValueExists(QStringLiteral("FontSize")) ? reg->ReadInteger(QStringLiteral("FontSize")) : 0;
        QFont font = window->List->font();
        if (!family.isEmpty()) font.setFamily(family);
        // A font sized in pixels reports a point size of -1, and RegisWrite stores that as it is.
        // Such a value, like a missing one, leaves the present size alone.
        if (size > 0) font.setPointSize(size);
        window->List->setFont(font);
    }
    reg->CloseKey();
}

void TRecentFilesForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // Clearing the key first means it holds only what is written below. The font is written only
    // while a window exists, so this has to run before the window is gone.
    reg->DeleteKey(RecentCommonKey());
    if (!reg->OpenKey(RecentCommonKey(), true)) return;
    reg->WriteBool(QStringLiteral("OpenItemIndexTop"), OpenItemIndexTop);
    reg->WriteBool(QStringLiteral("SelectQuit"), SelectQuit);
    reg->WriteBool(QStringLiteral("ConfirmDelete"), ConfirmDelete);
    if (TRecentFilesWindow* window = RecentWindow(*this)) {
        reg->WriteString(QStringLiteral("FontName"), window->List->font().family());
        reg->WriteInteger(QStringLiteral("FontSize"), window->List->font().pointSize());
    }
    reg->CloseKey();
}

void TRecentFilesForm::RegisRead_Pos() {
    TRegistry* reg = AppRegistry();
    QWidget* main = MirezaDatas().MainForm;
    if (!reg || !Window || !reg->OpenKey(RecentPosKey(), false)) {
        // With nothing stored the window goes 40 right of and 60 below the main window, the same
        // place the defaults below lead to.
        if (main && Window) Window->move(main->pos() + QPoint(40, 60));
        return;
    }
    const auto integer = [&](const char* Name, int32_t Default) {
        const QString n = QString::fromLatin1(Name);
        return reg->ValueExists(n) ? reg->ReadInteger(n) : Default;
    };
    // The stored values are the main window's position minus this window's, so the window keeps
    // its place relative to it. With the main window at 100, 100 and -40, -60 stored, it moves to
    // 140, 160.
    const int32_t left = integer("Left", -40), top = integer("Top", -60);
    Window->resize(integer("Width", 700), integer("Height", 400));
    if (main) Window->move(main->pos() - QPoint(left, top));
    reg->CloseKey();
    // Comes last, as it has to work on the final position and size.
    AdjustPos_Size(Window, true, true);
}

void TRecentFilesForm::RegisWrite_Pos() {
    TRegistry* reg = AppRegistry();
    QWidget* main = MirezaDatas().MainForm;
    if (!reg || !Window || !reg->OpenKey(RecentPosKey(), true)) return;
    // The reverse of the subtraction in RegisRead_Pos; both have to keep the same sign. Without a
    // main window the default distance is stored.
    const QPoint at = main ? main->pos() - Window->pos() : QPoint(-40, -60);
    reg->WriteInteger(QStringLiteral("Left"), at.x());
    reg->WriteInteger(QStringLiteral("Top"), at.y());
    reg->WriteInteger(QStringLiteral("Width"), Window->width());
    reg->WriteInteger(QStringLiteral("Height"), Window->height());
    reg->CloseKey();
}

// Called from the window's closeEvent, where Window is still alive; the position and the font
// could not be read later.
void TRecentFilesForm::Closing() {
    RegisWrite_Pos();
    RegisWrite();
    RegisWrite_RecentFiles();
    RegisWrite_Handle(QStringLiteral("RecentFiles"), 0);
}

void TRecentFilesForm::OpenFile_DirExtA(bool SameExt) {
    TEditorMainForm* main = EditorMainForm();
    if (!main || IsAppWorking()) return;
    QWidget* owner = Window ? Window.data() : static_cast<QWidget*>(main);
    // These objects stand outside the ReportErrors call, so they last until its body and any error
    // report are done.
    TResetOnExit<uint8_t> type{From_RFF_Type, 0};
    From_RFF_Type = 2;
    TShellDatas& s = ShellDatas();
    TResetOnExit<bool> opening{s.OpenByRecentFilesForm, false};
    TResetOnExit<bool> openDir{s.OpenByRecentFilesForm_OpenDir, false};
    TResetOnExit<QString> chosen{s.OpenDirFileName, QString()};
    ReportErrors("RecentFilesF", "OpenFile_DirExtA", owner, [&] {
        const int32_t row = RowOrMessage(*this, owner);
        if (row < 0) return;
        // The rows are stored before the dialog because they may be read again below. Deletions
        // and new numbers made in the window would otherwise be lost then.
        RegisWrite_RecentFiles();
        s.OpenByRecentFilesForm = true;
        s.OpenByRecentFilesForm_OpenDir = true;
        // Cleared so that a name found here after the dialog can only come from this run; an empty
        // one means that no file was opened.
        s.OpenDirFileName.clear();
        const QString full = Column(RecentFilesListView[size_t(row)], kFullNameColumn);
        // Takes the part after the last dot: "a.tar.gz" gives ".gz". A name without an extension
        // gives just ".".
        const QString ext = SameExt ? QStringLiteral(".") + QFileInfo(full).suffix() : QStringLiteral(".*");
        QString dir;
        GetDirectoryNameFrom(full, true, dir);
        if (!main->OpenFile_Dlg(ftPlane, dir, ext) || s.OpenDirFileName.isEmpty()) return;
        // A file already listed has its row refreshed in place. For a new one the rows are read
        // again and the first of them is taken to be the opened file, so this depends on the
        // stored list putting it there.
        int32_t at = GetRecentFilesListViewIndex(s.OpenDirFileName);
        if (at < 0) {
            RegisRead_RecentFiles();
            at = RecentFilesListView.empty() ? -1 : 0;
        } else {
            ModifyOpenItemIndex(at);
        }
        if (at >= 0) {
            TListRow& cur = RecentFilesListView[size_t(at)];
            const int32_t app = RO_ItemOrders[kAppColumn] - 1;
            while (cur.SubItems.size() <= app)
                cur.SubItems.append(QString());
            cur.SubItems[app] = QString::number(MirezaDatas().AppNumber);
        }
        ShowRows();
        if (TRecentFilesWindow* window = RecentWindow(*this); window && at >= 0)
            window->List->setCurrentItem(window->List->topLevelItem(at));
    });
}

void TRecentFilesForm::OpenBtnClick(int32_t Row) {
    TEditorMainForm* main = EditorMainForm();
    if (!main || IsAppWorking()) return;
    QWidget* owner = Window ? Window.data() : static_cast<QWidget*>(main);
    TResetOnExit<uint8_t> type{From_RFF_Type, 0};
    From_RFF_Type = 1;
    ReportErrors("RecentFilesF", "OpenBtnClick", owner, [&] {
        if (Row < 0 || size_t(Row) >= RecentFilesListView.size()) {
            MessageDlgCenterPos(kNoRowMsg, mtInformation, mbOKOnly, mbOK, owner);
            return;
        }
        // This close has to come before OpenByRecentFilesForm is set below, as closeEvent would
        // otherwise only minimise the window. The messages that follow get the main window as
        // owner, because this one is on its way out.
        if (SelectQuit && Window) {
            Window->close();
            owner = main;
        } else if (Window) {
            Window->activateWindow();
        }
        const TListRow& row = RecentFilesListView[size_t(Row)];
        // The path and the encoding are held in variables of their own; nothing after the open
        // relies on the reference to the row.
        const QString file = Column(row, kFullNameColumn);
        const TCharacterCodeType code = GetCharCodeFrom(Column(row, kCharCodeColumn));
        const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        // The index is -1 when there is no work-file panel or it does not list the file. A listed
        // file goes on even if the file on disk is gone, and without the question about loading
        // from disk.
        const int32_t w = panel ? panel->GetWorkFileListIndex(file) : -1;
        if (!QFileInfo(file).isFile() && w == -1) {
            MessageDlgCenterPos(
                GetMsg_Dir_FileName(file) +
                    QStringLiteral("\r\nは外部ファイルもワークファイルフォルダもありません。"),
                mtInformation, mbOKOnly, mbOK, owner);
            return;
        }
        if (IsFileUsing(file, false) || main->IsOpeningByOtherApp_Msg_Open(file, false)) return;
        if (!CanOpenFile_Msg(file, IsDoBeep(), owner)) return;
        if (w == -1 && MessageDlgCenterPos(GetMsg_Dir_FileName(file) +
                                               QStringLiteral("\r\nを外部ファイルから読み込みますか？"),
                                           mtConfirmation, mbYesNo, mbYes, owner) != mrYes)
            return;
        TShellDatas& s = ShellDatas();
        TResetOnExit<bool> opening{s.OpenByRecentFilesForm, false};
        // From here until the open is done, closing the window only minimises it, so owner stays
        // valid for an error report.
        s.OpenByRecentFilesForm = true;
        TempFileOpenShowType = fosRecentFiles_Same;
        main->OpenFile_Same(file, code, 0, false, -1);
        // The return value of OpenFile_Same is not used; what counts is that the file is open now.
        // Row is tested against the size again, because the vector may have changed during the
        // open, and the row is fetched anew for the same reason.
        if (IsOpening(file) && size_t(Row) < RecentFilesListView.size()) {
            TListRow& r = RecentFilesListView[size_t(Row)];
            const int32_t at = RO_ItemOrders[kAppColumn] - 1;
            while (r.SubItems.size() <= at)
                r.SubItems.append(QString());
            r.SubItems[at] = QString::number(MirezaDatas().AppNumber);
            ShowRows();
        }
    });
}

void TEditorMainForm::RecentOpenFileItemClick() {
    OpenRecentFiles();
}

void TEditorMainForm::OpenRecentFiles() {
    ReportErrors("EditorMainF", "OpenRecentFiles", this, [&] {
        if (IsAppWorking()) return;
        // The form is created once and kept, while its window is new at each opening. The
        // reference lets the new pointer go straight into the shared slot.
        TRecentFilesForm*& form = ToolFormsDatas().RecentFilesForm;
        if (!form) form = new TRecentFilesForm();
        // A window that is already there is only brought to the front; its rows are not read
        // again, so unsaved changes in it stay.
        if (form->Window) {
            if (form->Window->isMinimized()) form->Window->showNormal();
            form->Window->raise();
            form->Window->activateWindow();
            return;
        }
        // The name has to be the one that Closing and the window's destructor pass to
        // RegisWrite_Handle, or the slot would not be found free again.
        if (IsDialogBoxOpening(QStringLiteral("RecentFiles"), QStringLiteral("[最近開いたファイル]"), true))
            return;
        form->ShowFromMenu = true;
        // The window is built before the settings are read, since RegisRead puts the font into its
        // list and RegisRead_Pos moves and sizes it. It is shown last, already filled and in
        // place.
        form->Window = new TRecentFilesWindow(*form, this);
        form->RegisRead();
        form->RegisRead_Pos();
        RegisRead_RecentFiles();
        form->ShowRows();
        // The notice appears from 1,025 rows on; exactly 1,024 pass without it.
        if (form->ShowFromMenu && form->RecentFilesListView.size() > 1024)
            MessageDlgCenterPos(
                QStringLiteral("「最近開いたファイルリスト」の項目数が 1,024 個を超えています。\r\n"
                               "項目数が多くなると、メモリ使用量が増えて動作も悪くなります。\r\n"
                               "不要な項目を削除して整理してください。"),
                mtInformation, mbOKOnly, mbOK, form->Window);
        form->ShowFromMenu = false;
        form->Window->show();
    });
}

bool TEditorMainForm::OpenFile_Same(const QString& AFileName, TCharacterCodeType ACharCode,
                                    uint8_t AWorkFileCharCodeType, bool AEncodeUTF8,
                                    int32_t ALineEndCodeSet) {
    // Becomes true only after OpenFileA has returned. A busy program, a refused file and an error
    // thrown on the way all give false.
    bool result = false;
    ReportErrors("EditorMainF", "OpenFile_Same", this, [&] {
        // Tested before the reset object exists: its end writes false without condition, and a
        // call turned away here must not clear the mark of the work in progress.
        if (IsAppWorking()) return;
        TMirezaDatas& m = MirezaDatas();
        TResetOnExit<bool> working{m.AppWorking, false};
        m.AppWorking = true;
        if (!CanOpenFile_Msg(AFileName, IsDoBeep(), this)) return;
        OpenFileA(ftPlane, AFileName, ACharCode, AWorkFileCharCodeType, AEncodeUTF8, ALineEndCodeSet, true);
        result = true;
    });
    return result;
}

void TEditorMainForm::OpenFileActiveDir_SameItemClick() {
    TChildEditorForm* child = ActiveChildForm();
    // A child window without an editor has nothing to open again.
    if (!child || !child->ChildEditor) return;
    TempFileOpenShowType = fosActiveDir_Same;
    // The document's own encoding and line-end settings are handed on, so the file is read the way
    // the active document has it.
    OpenFile_Same(child->ChildName, child->ChildCharCode, child->ChildWorkFileCharCodeType,
                  child->ChildEncodeUTF8, child->ChildLineEndCodeSet);
}

void TEditorMainForm::OpenFileActiveDir_AllItemClick() {
    OpenFileActiveDir_Ext(false);
}

void TEditorMainForm::OpenFileActiveDir_ExtItemClick() {
    OpenFileActiveDir_Ext(true);
}

void TEditorMainForm::OpenFileActiveDir_Ext(bool SameExt) {
    repaint();
    if (IsAppWorking()) return;
    TChildEditorForm* child = ActiveChildForm();
    // CHI_Working turns away a second call for the same document while its dialog is open. The
    // test has to stand before the reset object, or the turned-away call would clear the mark on
    // its way out.
    if (!child || !child->ChildEditor || child->CHI_Working) return;
    TResetOnExit<bool> working{child->CHI_Working, false};
    child->CHI_Working = true;
    ReportErrors("EditorMainF", "OpenFileActiveDir_Ext", this, [&] {
        const QFileInfo info(child->ChildName);
        // Uses the same rule as OpenFile_DirExtA: the last extension with its dot, or ".*" for all
        // files.
        const QString ext = SameExt ? QStringLiteral(".") + info.suffix() : QStringLiteral(".*");
        OpenFile_Dlg(ftPlane, info.path() + u'/', ext);
    });
}
