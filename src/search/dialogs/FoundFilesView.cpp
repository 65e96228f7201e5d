#include "FoundFilesView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>

namespace {

const QString kRowsMime = QStringLiteral("application/x-mrza-found-file-rows");

// The list's header. Each layout of a tree view lays its header out again, which makes the header
// measure every caption anew for its height; that height changes only with the captions, the font,
// the style and the columns shown, so it is measured again only after one of them changed.
class TFoundFilesHeader final : public QHeaderView {
public:
    explicit TFoundFilesHeader(QWidget* Parent) : QHeaderView(Qt::Horizontal, Parent) {
        // As a tree view sets up its own header.
        setSectionsMovable(true);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        connect(this, &QHeaderView::sectionCountChanged, this, [this] { FKnown = false; });
        connect(this, &QHeaderView::sortIndicatorChanged, this, [this] { FKnown = false; });
        connect(this, &QHeaderView::sectionResized, this, [this](int, int Old, int New) {
            if (Old == 0 || New == 0) FKnown = false;
        });
    }
    void setModel(QAbstractItemModel* Model) override {
        if (model()) disconnect(model(), &QAbstractItemModel::headerDataChanged, this, nullptr);
        QHeaderView::setModel(Model);
        if (Model) connect(Model, &QAbstractItemModel::headerDataChanged, this, [this] { FKnown = false; });
        FKnown = false;
    }
    QSize sizeHint() const override {
        if (!FKnown) {
            FHint = QHeaderView::sizeHint();
            FKnown = true;
        }
        return FHint;
    }

protected:
    void changeEvent(QEvent* Event) override {
        if (Event->type() == QEvent::FontChange || Event->type() == QEvent::StyleChange) FKnown = false;
        QHeaderView::changeEvent(Event);
    }
    bool viewportEvent(QEvent* Event) override {
        if (Event->type() == QEvent::FontChange || Event->type() == QEvent::StyleChange) FKnown = false;
        return QHeaderView::viewportEvent(Event);
    }

private:
    mutable QSize FHint;
    mutable bool FKnown = false;
};

// What a drag of View's rows carries: the mark of the list it started from.
QByteArray RowsMark(const QAbstractItemView* View) { return QByteArray::number(quintptr(View), 16); }

} // namespace

TFoundFileRows::TFoundFileRows(std::shared_ptr<TSearchFileRowTexts> Texts,
                               const std::array<int32_t, FoundFilesColumnCount>& ItemOrders,
                               const std::array<uint8_t, 2>& YearTypes, const std::array<uint8_t, 2>& HourTypes)
    : Rows(std::move(Texts), YearTypes, HourTypes), Orders(ItemOrders) {
    LogicalOf.fill(-1);
    for (int32_t c = 0; c < FoundFilesColumnCount; ++c)
        if (Orders[size_t(c)] >= 0 && Orders[size_t(c)] < FoundFilesColumnCount)
            LogicalOf[size_t(Orders[size_t(c)])] = int8_t(c);
}

// ---------------------------------------------------------------- the model

TFoundFilesModel::TFoundFilesModel(QObject* Parent) : QAbstractItemModel(Parent) {
    Alignments.fill(Qt::AlignLeft);
    FCaptionAlignments.fill(Qt::AlignLeft | Qt::AlignVCenter);
}

TFoundFilesModel::~TFoundFilesModel() = default;

void TFoundFilesModel::Load(std::shared_ptr<TFoundFileRows> Rows) {
    const int old = Count();
    const int n = Rows ? Rows->Rows.Count() : 0;
    if (n < old) RemoveFrom(n);
    FLoaded = std::move(Rows);
    const int kept = std::min(old, n);
    for (int r = 0; r < kept; ++r) {
        TRow& row = FShown[size_t(r)];
        row.Source = r;
        row.Cells.reset();
        row.Set = 0;
    }
    if (n > old) {
        beginInsertRows(QModelIndex(), old, n - 1);
        FShown.resize(size_t(n));
        for (int r = old; r < n; ++r)
            FShown[size_t(r)].Source = r;
        endInsertRows();
    }
    // The rows are all one line high: a view measures row 0 again on its notice and need not look
    // at the other rows one by one, which for a whole range costs far more than the load. A view
    // repaints the rest itself (TFoundFilesView::LoadRows does).
    if (kept > 0) emit dataChanged(index(0, 0), index(0, FoundFilesColumnCount - 1));
}

void TFoundFilesModel::RemoveFrom(int Row) {
    const int count = Count();
    if (Row < 0 || Row >= count) return;
    beginRemoveRows(QModelIndex(), Row, count - 1);
    FShown.resize(size_t(Row));
    endRemoveRows();
    if (FShown.empty()) FLoaded.reset();
}

QString TFoundFilesModel::Text(int Row, int Column) const {
    if (Row < 0 || Row >= Count() || Column < 0 || Column >= FoundFilesColumnCount) return QString();
    const TRow& row = FShown[size_t(Row)];
    if (row.Set >> Column & 1u) return (*row.Cells)[size_t(Column)];
    const int logical = FLoaded ? FLoaded->LogicalOf[size_t(Column)] : -1;
    return logical >= 0 ? FLoaded->Rows.Text(row.Source, logical) : QString();
}

void TFoundFilesModel::SetText(int Row, int Column, const QString& Text) {
    if (Row < 0 || Row >= Count() || Column < 0 || Column >= FoundFilesColumnCount) return;
    TRow& row = FShown[size_t(Row)];
    if (!row.Cells) row.Cells = std::make_unique<std::array<QString, FoundFilesColumnCount>>();
    (*row.Cells)[size_t(Column)] = Text;
    row.Set |= 1u << Column;
    const QModelIndex at = index(Row, Column);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

bool TFoundFilesModel::ShowsLoaded(int Row, int Column) const {
    return Row >= 0 && Row < Count() && Column >= 0 && Column < FoundFilesColumnCount &&
           !(FShown[size_t(Row)].Set >> Column & 1u);
}

void TFoundFilesModel::Reorder(const std::vector<int>& Order) {
    const int n = Count();
    if (int(Order.size()) != n || n < 2) return;
    std::vector<int> to(size_t(n), -1); // the new place of each old row
    for (int k = 0; k < n; ++k) {
        const int from = Order[size_t(k)];
        if (from < 0 || from >= n || to[size_t(from)] >= 0) return;
        to[size_t(from)] = k;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<TRow> rows(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        rows[size_t(k)] = std::move(FShown[size_t(Order[size_t(k)])]);
    FShown = std::move(rows);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after << index(to[size_t(i.row())], i.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex TFoundFilesModel::index(int Row, int Column, const QModelIndex& Parent) const {
    if (Parent.isValid() || Row < 0 || Row >= Count() || Column < 0 || Column >= FoundFilesColumnCount)
        return QModelIndex();
    return createIndex(Row, Column);
}

QModelIndex TFoundFilesModel::parent(const QModelIndex&) const { return QModelIndex(); }

int TFoundFilesModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : Count(); }

int TFoundFilesModel::columnCount(const QModelIndex&) const { return FoundFilesColumnCount; }

bool TFoundFilesModel::hasChildren(const QModelIndex& Parent) const { return !Parent.isValid() && Count() > 0; }

Qt::ItemFlags TFoundFilesModel::flags(const QModelIndex& Index) const {
    if (!Index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QVariant TFoundFilesModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.row() >= Count()) return QVariant();
    if (Role == Qt::DisplayRole || Role == Qt::EditRole) return Text(Index.row(), Index.column());
    if (Role == Qt::TextAlignmentRole) {
        const int logical = FLoaded ? FLoaded->LogicalOf[size_t(Index.column())] : -1;
        return int((logical >= 0 ? Alignments[size_t(logical)] : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return QVariant();
}

bool TFoundFilesModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    if (!Index.isValid() || Index.row() >= Count() || (Role != Qt::DisplayRole && Role != Qt::EditRole))
        return false;
    SetText(Index.row(), Index.column(), Value.toString());
    return true;
}

QVariant TFoundFilesModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal || Section < 0 || Section >= FoundFilesColumnCount) return QVariant();
    if (Role == Qt::DisplayRole || Role == Qt::EditRole) return FCaptions[size_t(Section)];
    if (Role == Qt::TextAlignmentRole) return int(FCaptionAlignments[size_t(Section)]);
    return QVariant();
}

bool TFoundFilesModel::setHeaderData(int Section, Qt::Orientation Orientation, const QVariant& Value, int Role) {
    if (Orientation != Qt::Horizontal || Section < 0 || Section >= FoundFilesColumnCount) return false;
    if (Role == Qt::DisplayRole || Role == Qt::EditRole) FCaptions[size_t(Section)] = Value.toString();
    else if (Role == Qt::TextAlignmentRole) FCaptionAlignments[size_t(Section)] = Qt::Alignment(Value.toInt());
    else return false;
    emit headerDataChanged(Qt::Horizontal, Section, Section);
    return true;
}

// ---------------------------------------------------------------- the view

TFoundFilesView::TFoundFilesView(QWidget* Parent) : QTreeView(Parent), FModel(new TFoundFilesModel(this)) {
    setHeader(new TFoundFilesHeader(this));
    // A new list starts the lists' shared sort state again, as every list of the program does.
    ResetListSortState();
    ColumnTypes.fill(siNone);
    SortOrders.fill(true);
    setModel(FModel);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    setItemsExpandable(false);
    // The list closes the input method: nothing typed into it is text.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int Column) {
        if (OnColumnClick) OnColumnClick(this, Column);
        DoColumnSort(Column);
    });
}

void TFoundFilesView::LoadRows(std::shared_ptr<TFoundFileRows> Rows) {
    FModel->Load(std::move(Rows));
    viewport()->update();
}

int TFoundFilesView::ItemIndex() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TFoundFilesView::SetItemIndex(int Index) {
    selectionModel()->setCurrentIndex(Index >= 0 && Index < Count() ? FModel->index(Index, 0) : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
}

bool TFoundFilesView::IsSelected(int Row) const {
    return Row >= 0 && Row < Count() && selectionModel()->isRowSelected(Row, QModelIndex());
}

void TFoundFilesView::SetSelected(int Row, bool On) {
    if (Row < 0 || Row >= Count()) return;
    selectionModel()->select(FModel->index(Row, 0), (On ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                                        QItemSelectionModel::Rows);
}

std::vector<int> TFoundFilesView::SelectedRows() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TFoundFilesView::ClearSelectionEx() {
    const int current = ItemIndex();
    clearSelection();
    if (Count() > 0) SetItemIndex(current >= 0 ? current : 0);
}

QRect TFoundFilesView::RowRect(int Row) const {
    return Row >= 0 && Row < Count() ? visualRect(FModel->index(Row, 0)) : QRect();
}

QString TFoundFilesView::Caption(int Column) const {
    return FModel->headerData(Column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void TFoundFilesView::DoColumnSort(int Column) {
    if (Column < 0 || Column >= 64) return;
    if (Count() >= 2 && Column < FoundFilesColumnCount) {
        const bool ascending = TurnListSortState(Column, ColumnTypes[size_t(Column)], SortOrders);
        std::vector<QString> texts;
        texts.reserve(size_t(Count()));
        for (int r = 0; r < Count(); ++r)
            texts.push_back(FModel->Text(r, Column));
        FModel->Reorder(ListSortOrder(texts, ColumnTypes[size_t(Column)], ascending));
        // A sorted list is shown from its top, as the item lists show theirs.
        scrollToTop();
        viewport()->update();
    }
    SortColumn = Column;
}

bool TFoundFilesView::MoveSelectedRows(int To) {
    const std::vector<int> moved = SelectedRows();
    if (moved.empty()) return false;
    const int n = Count();
    To = std::clamp(To, 0, n);
    std::vector<char> isMoved(size_t(n), 0);
    for (int r : moved)
        isMoved[size_t(r)] = 1;
    std::vector<int> order;
    order.reserve(size_t(n));
    for (int r = 0; r < To; ++r)
        if (!isMoved[size_t(r)]) order.push_back(r);
    const int first = int(order.size());
    order.insert(order.end(), moved.begin(), moved.end());
    for (int r = To; r < n; ++r)
        if (!isMoved[size_t(r)]) order.push_back(r);
    FModel->Reorder(order);
    SetItemIndex(first);
    scrollTo(FModel->index(first, 0));
    viewport()->update();
    return true;
}

void TFoundFilesView::keyPressEvent(QKeyEvent* Event) {
    if (!FKeyDowned && Event->key() == Qt::Key_Space && SelectedRows().size() > 1) clearSelection();
    HandleListKeyDown(this, FKeyDowned, Event, [&] { QTreeView::keyPressEvent(Event); });
}

void TFoundFilesView::keyReleaseEvent(QKeyEvent* Event) {
    int key = Event->key();
    if (OnKeyUp) OnKeyUp(this, key, Event->modifiers());
    QTreeView::keyReleaseEvent(Event);
    FKeyDowned = false;
}

void TFoundFilesView::focusInEvent(QFocusEvent* Event) {
    FKeyDowned = false;
    QTreeView::focusInEvent(Event);
}

// The rows travel only within the list: the drag carries the list's mark, not the rows' texts, and
// the list takes no other drop.
void TFoundFilesView::startDrag(Qt::DropActions) {
    if (SelectedRows().empty()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData());
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

QMimeData* TFoundFilesView::DragData() const {
    auto* mime = new QMimeData;
    mime->setData(kRowsMime, RowsMark(this));
    return mime;
}

bool TFoundFilesView::OwnRows(const QMimeData* Data) const {
    return Data && Data->data(kRowsMime) == RowsMark(this);
}

void TFoundFilesView::dragEnterEvent(QDragEnterEvent* Event) {
    if (OwnRows(Event->mimeData())) {
        Event->setDropAction(Qt::MoveAction);
        Event->accept();
        return;
    }
    Event->ignore();
}

void TFoundFilesView::dragMoveEvent(QDragMoveEvent* Event) {
    if (!OwnRows(Event->mimeData())) {
        Event->ignore();
        return;
    }
    Event->setDropAction(Qt::MoveAction);
    Event->accept();
    // Near the top or bottom edge the list scrolls while the drag waits there.
    const QPoint at = Event->position().toPoint();
    const int margin = autoScrollMargin();
    if (hasAutoScroll() && (at.y() < margin || at.y() > viewport()->height() - margin)) startAutoScroll();
}

void TFoundFilesView::dropEvent(QDropEvent* Event) {
    if (!OwnRows(Event->mimeData())) {
        Event->ignore();
        return;
    }
    const QModelIndex at = indexAt(Event->position().toPoint());
    const int row = at.isValid() ? at.row() : Count();
    Event->setDropAction(Qt::MoveAction);
    Event->accept();
    stopAutoScroll();
    if (OnRowsDropped) OnRowsDropped(this, row, Event->modifiers());
    else MoveSelectedRows(row);
}
