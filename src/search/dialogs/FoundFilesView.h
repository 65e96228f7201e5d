// TFoundFilesView: the found-files window's list. A tree view over TFoundFilesModel, which shows the
// lines of a loaded range of the search's file list as rows without an object per row: a row's texts
// are made when the list first asks for them, and a text set on a cell afterwards (renumbering, the
// marks, the column and time dialogs) is kept and shown in its place until the next load.
// Invariant: the model's row r shows line Source of its loaded rows, and every Source appears once.
#pragma once

#include <QAbstractItemModel>
#include <QTreeView>

class QMimeData;
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/M_ComCtrls.h"
#include "search/SearchFileListParse.h"

constexpr int32_t FoundFilesColumnCount = 17;

// The rows of a loaded range and the column order they were loaded in: logical column c of a row
// is shown in list column Orders[c].
struct TFoundFileRows {
    TSearchFileRows Rows;
    std::array<int32_t, FoundFilesColumnCount> Orders;
    std::array<int8_t, FoundFilesColumnCount> LogicalOf; // -1: no logical column there
    TFoundFileRows(std::shared_ptr<TSearchFileRowTexts> Texts, const std::array<int32_t, FoundFilesColumnCount>& ItemOrders,
                   const std::array<uint8_t, 2>& YearTypes, const std::array<uint8_t, 2>& HourTypes);
};

class TFoundFilesModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TFoundFilesModel(QObject* Parent = nullptr);
    ~TFoundFilesModel() override;

    // The alignment of the cells of each logical column.
    std::array<Qt::Alignment, FoundFilesColumnCount> Alignments{};

    // The rows show rows 0 .. n - 1 of Rows from now on, and forget the texts set on their cells.
    // The list gains or loses only the rows by which the two counts differ. Of the rows kept, only
    // row 0 is announced as changed: a view repaints the others itself.
    void Load(std::shared_ptr<TFoundFileRows> Rows);
    // Removes the rows from Row to the end.
    void RemoveFrom(int Row);
    const std::shared_ptr<TFoundFileRows>& Loaded() const { return FLoaded; }
    int Count() const { return int(FShown.size()); }
    // The text of list column Column of row Row; empty outside the rows.
    QString Text(int Row, int Column) const;
    void SetText(int Row, int Column, const QString& Text);
    // Whether list column Column of row Row still shows the loaded text.
    bool ShowsLoaded(int Row, int Column) const;
    // Puts the rows in the order Order gives (Order[k]: the row that becomes row k; a permutation).
    // The selection and the current row follow their rows.
    void Reorder(const std::vector<int>& Order);

    QModelIndex index(int Row, int Column, const QModelIndex& Parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& Child) const override;
    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& Parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;
    bool setHeaderData(int Section, Qt::Orientation Orientation, const QVariant& Value, int Role = Qt::EditRole) override;

private:
    struct TRow {
        int32_t Source = 0;
        std::unique_ptr<std::array<QString, FoundFilesColumnCount>> Cells; // the texts set, by list column
        uint32_t Set = 0;                                                 // list columns whose text was set
    };
    std::vector<TRow> FShown;
    std::shared_ptr<TFoundFileRows> FLoaded;
    std::array<QString, FoundFilesColumnCount> FCaptions;
    std::array<Qt::Alignment, FoundFilesColumnCount> FCaptionAlignments{};
};

class TFoundFilesView final : public QTreeView, public TListColumnKinds {
    Q_OBJECT
public:
    explicit TFoundFilesView(QWidget* Parent = nullptr);

    TFoundFilesModel* Model() const { return FModel; }
    // The list shows the rows of Rows (see TFoundFilesModel::Load) and is drawn again.
    void LoadRows(std::shared_ptr<TFoundFileRows> Rows);
    int Count() const { return FModel->Count(); }
    // The current row, -1 when there is none.
    int ItemIndex() const;
    // Makes Index the current row without changing the selection (-1: no current row).
    void SetItemIndex(int Index);
    bool IsSelected(int Row) const;
    void SetSelected(int Row, bool On);
    // The selected rows, from the top.
    std::vector<int> SelectedRows() const;
    // Clears the selection; the current row (else row 0) stays or becomes the current row.
    void ClearSelectionEx();
    // Where row Row is drawn in the viewport.
    QRect RowRect(int Row) const;
    // The caption of list column Column.
    QString Caption(int Column) const;

    // Whether each column's next header click sorts it descending; the column sorted last.
    std::array<bool, 64> SortOrders;
    int SortColumn = -1;
    // Sorts by Column with the lists' shared sort state (a second click on a column turns its order).
    void DoColumnSort(int Column);
    // Moves the selected rows, in their order, before row To (Count(): to the end); they stay selected
    // and the first of them becomes current. False when no row is selected.
    bool MoveSelectedRows(int To);

    // What a drag of the list's rows carries (the caller owns it).
    QMimeData* DragData() const;

    std::function<void(TFoundFilesView* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown, OnKeyUp;
    std::function<void(TFoundFilesView* Sender, QChar& Key)> OnKeyPress;
    std::function<void(TFoundFilesView* Sender, int Column)> OnColumnClick;
    // A drop of the list's own rows at Row (Count(): below the last row) with the keys Keys held.
    std::function<void(TFoundFilesView* Sender, int Row, Qt::KeyboardModifiers Keys)> OnRowsDropped;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void startDrag(Qt::DropActions Actions) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    // Whether a drag carries rows of this list.
    bool OwnRows(const QMimeData* Data) const;
    TFoundFilesModel* FModel;
    bool FKeyDowned = false;
};
