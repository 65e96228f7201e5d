// Reading and writing a list window's column layout, and the order array that places its cells.
#include "ListViewLayout.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidgetItem>
#include <algorithm>

#include "foundation/M_ComCtrls.h"
#include "foundation/M_Files.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/Mireza_Utils.h"
#include "platform/BinaryIO.h"
#include "platform/FileReader.h"

namespace {

// The form without a name serves ParseListViewLayout, which sees bytes only;
// ReadListViewLayoutFile replaces it with the named one.
QString damagedText(const QString& FileName) {
    if (FileName.isEmpty()) return QStringLiteral("列項目の設定ファイルの内容が正しくありません。");
    return QStringLiteral("列項目の設定ファイル「%1」の内容が正しくありません。").arg(FileName);
}

} // namespace

// Reads N order bytes, N column records and P pairs of type bytes. The counts are not stored in
// the data, so N and P must be those used at writing. Two columns captioned "No" and "Name" with
// one pair take 2 + 11 + 15 + 2 = 30 bytes.
bool ParseListViewLayout(QByteArrayView Bytes, int32_t N, int32_t P, TListViewLayout& Layout,
                         QString* Problem) {
    // Each order is stored in one byte, which limits N.
    if (N < 0 || P < 0 || N > 255) {
        if (Problem) *Problem = damagedText(QString());
        return false;
    }
    TListViewLayout read;
    try {
        plat::BinaryReader r(Bytes);
        read.ItemOrders.resize(size_t(N));
        for (auto& order : read.ItemOrders)
            order = r.U8();
        std::vector<int32_t> orders(read.ItemOrders.begin(), read.ItemOrders.end());
        if (!ValidItemOrders(orders, N)) {
            if (Problem) *Problem = damagedText(QString());
            return false;
        }
        read.Columns.resize(size_t(N));
        for (TListViewColumnRecord& column : read.Columns) {
            // The length counts UTF-16 units, not bytes.
            const uint16_t length = r.U16();
            column.Caption = r.Utf16(length);
            column.Alignment = r.U8();
            column.Width = r.I32();
            // Alignment is one of the three codes of ByteToAlignment. Width 0 is valid and means a
            // hidden column.
            if (column.Alignment > 2 || column.Width < 0) {
                if (Problem) *Problem = damagedText(QString());
                return false;
            }
        }
        read.YearTypes.resize(size_t(P));
        read.HourTypes.resize(size_t(P));
        for (int32_t j = 0; j < P; ++j) {
            read.YearTypes[size_t(j)] = r.U8();
            read.HourTypes[size_t(j)] = r.U8();
            if (read.YearTypes[size_t(j)] > 3 || read.HourTypes[size_t(j)] > 3) {
                if (Problem) *Problem = damagedText(QString());
                return false;
            }
        }
    } catch (const EReadError&) {
        if (Problem) *Problem = damagedText(QString());
        return false;
    }
    // Reached only after every check has passed, so a failed parse leaves the caller's layout
    // unchanged.
    Layout = std::move(read);
    return true;
}

// Must write the fields in the order and sizes ParseListViewLayout reads them, since nothing in
// the data marks where a part begins.
QByteArray ListViewLayoutBytes(const TListViewLayout& Layout) {
    QByteArray bytes;
    plat::BinaryWriter w(bytes);
    for (uint8_t order : Layout.ItemOrders)
        w.U8(order);
    for (const TListViewColumnRecord& column : Layout.Columns) {
        // The length field holds the low 16 bits; the caption written matches it.
        const QStringView caption = QStringView(column.Caption).left(0xFFFF);
        w.U16(uint16_t(caption.size()));
        w.Utf16(caption);
        w.U8(column.Alignment);
        w.I32(column.Width);
    }
    // The types are stored as pairs, so a surplus in the longer list is dropped.
    const size_t pairs = std::min(Layout.YearTypes.size(), Layout.HourTypes.size());
    for (size_t j = 0; j < pairs; ++j) {
        w.U8(Layout.YearTypes[j]);
        w.U8(Layout.HourTypes[j]);
    }
    return bytes;
}

bool ReadListViewLayoutFile(const QString& FileName, int32_t N, int32_t P, TListViewLayout& Layout,
                            QString* Problem) {
    if (Problem) Problem->clear();
    const QFileInfo info(FileName);
    // A missing file returns false with Problem left empty, while an unreadable or damaged one
    // returns false with a text. Callers can tell the two apart by that.
    if (!info.isFile()) return false;
    QByteArray bytes;
    try {
        bytes = plat::FileReader::ReadAll(FileName);
    } catch (const Exception& e) {
        if (Problem) *Problem = e.Message;
        return false;
    }
    QString problem;
    if (!ParseListViewLayout(bytes, N, P, Layout, &problem)) {
        if (Problem) *Problem = damagedText(FileName);
        return false;
    }
    return true;
}

void WriteListViewLayoutFile(const QString& FileName, const TListViewLayout& Layout) {
    WriteFileReplacing(FileName, ListViewLayoutBytes(Layout));
}

QString ListViewLayoutPath(const QString& FileName) {
    return GetAppDataDir() + u'/' + FileName;
}

// Fills the orders by field and the columns by display position. When reading fails, the orders,
// types and first N columns keep their values, so a caller can set defaults beforehand.
bool LoadListViewLayout(const QString& FileName, int32_t N, std::span<int32_t> ItemOrders, QTreeView* View,
                        std::span<uint8_t> YearTypes, std::span<uint8_t> HourTypes, QString* Problem) {
    if (Problem) Problem->clear();
    if (!View || N < 0 || size_t(N) > ItemOrders.size() || N > ListColumnCount(View)) return false;
    // This count decides how many pairs are expected in the file, so both spans need the size they
    // had at saving.
    const int32_t p = int32_t(std::min(YearTypes.size(), HourTypes.size()));
    TListViewLayout layout;
    const bool read = ReadListViewLayoutFile(FileName, N, p, layout, Problem);
    if (read) {
        for (int32_t k = 0; k < N; ++k)
            ItemOrders[size_t(k)] = layout.ItemOrders[size_t(k)];
        for (int32_t c = 0; c < N; ++c) {
            const TListViewColumnRecord& column = layout.Columns[size_t(c)];
            SetListColumn(View, c, column.Caption, ByteToAlignment(column.Alignment), column.Width);
        }
        for (int32_t j = 0; j < p; ++j) {
            YearTypes[size_t(j)] = layout.YearTypes[size_t(j)];
            HourTypes[size_t(j)] = layout.HourTypes[size_t(j)];
        }
    }
    // Done whether or not the file was read: columns from N on are not part of the layout and stay
    // hidden.
    for (int32_t c = N; c < ListColumnCount(View); ++c)
        SetListColumnWidth(View, c, 0);
    return read;
}

// Takes captions, alignments and widths from the live view. Bad arguments or an order that is no
// permutation throw before the file is touched, so an existing layout survives.
void SaveListViewLayout(const QString& FileName, int32_t N, std::span<const int32_t> ItemOrders,
                        const QTreeView* View, std::span<const uint8_t> YearTypes,
                        std::span<const uint8_t> HourTypes) {
    if (!View || N < 0 || size_t(N) > ItemOrders.size() || N > ListColumnCount(View) ||
        !ValidItemOrders(ItemOrders, N))
        throw EFileError(QStringLiteral("列項目の設定を保存できません。\r\n%1").arg(FileName), 0);
    TListViewLayout layout;
    for (int32_t k = 0; k < N; ++k)
        layout.ItemOrders.push_back(uint8_t(ItemOrders[size_t(k)]));
    const QAbstractItemModel* model = View->model();
    // Records are by display column, while the orders above are by field. A hidden column is
    // stored with width 0 and comes back hidden.
    for (int32_t c = 0; c < N; ++c) {
        const int alignment = model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        layout.Columns.push_back({ListColumnCaption(View, c), AlignmentToByte(Qt::Alignment(alignment)),
                                  ListColumnWidth(View, c)});
    }
    const size_t p = std::min(YearTypes.size(), HourTypes.size());
    layout.YearTypes.assign(YearTypes.begin(), YearTypes.begin() + ptrdiff_t(p));
    layout.HourTypes.assign(HourTypes.begin(), HourTypes.begin() + ptrdiff_t(p));
    WriteListViewLayoutFile(FileName, layout);
}

// Keeps the horizontal part only; left, justified or unset alignment all become 0.
uint8_t AlignmentToByte(Qt::Alignment Alignment) {
    if (Alignment & Qt::AlignRight) return 1;
    if (Alignment & Qt::AlignHCenter) return 2;
    return 0;
}

// Vertical centring is not stored and is added back here. An unknown code falls back to left.
Qt::Alignment ByteToAlignment(uint8_t Value) {
    switch (Value) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Returns 0 for a hidden column as well as for a bad index; throughout the layout code width 0
// stands for hidden.
int32_t ListColumnWidth(const QTreeView* View, int32_t C) {
    if (!View || C < 0 || C >= ListColumnCount(View) || View->isColumnHidden(C)) return 0;
    return View->columnWidth(C);
}

void SetListColumnWidth(QTreeView* View, int32_t C, int32_t Width) {
    if (!View || C < 0 || C >= ListColumnCount(View)) return;
    if (Width <= 0) {
        View->setColumnHidden(C, true);
        return;
    }
    // The caption's text width plus 15 pixels is the lower limit. With a caption 40 pixels wide, a
    // request for 30 gives 55 and a request for 100 stays 100.
    View->setColumnHidden(C, false);
    // A shown column is never narrower than its caption.
    View->setColumnWidth(C, std::max(Width, QFontMetrics(View->font()).horizontalAdvance(ListColumnCaption(View, C)) + 15));
}

void SetListColumn(QTreeView* View, int32_t C, const QString& Caption, Qt::Alignment Alignment,
                   int32_t Width) {
    if (!View || C < 0 || C >= ListColumnCount(View)) return;
    QAbstractItemModel* model = View->model();
    // The caption must be set before the width, because SetListColumnWidth measures the caption it
    // finds in the header.
    model->setHeaderData(C, Qt::Horizontal, Caption, Qt::DisplayRole);
    // The trip through the byte code reduces any alignment to one of the three that can be stored.
    model->setHeaderData(C, Qt::Horizontal, QVariant::fromValue(ByteToAlignment(AlignmentToByte(Alignment))),
                         Qt::TextAlignmentRole);
    SetListColumnWidth(View, C, Width);
}

void SetListColumnsFromInfos(TM_ListView* View, const TColumnInfoArray& ColumnInfos) {
    if (!View) return;
    // Columns are added when too few exist but not removed; surplus ones keep their settings.
    if (View->columnCount() < int(ColumnInfos.size())) View->setColumnCount(int(ColumnInfos.size()));
    for (size_t i = 0; i < ColumnInfos.size(); ++i)
        SetListColumn(View, int32_t(i), ColumnInfos[i].Caption, ColumnInfos[i].Alignment,
                      ColumnInfos[i].Width);
}

void SetIdentityOrders(std::span<int32_t> ItemOrders) {
    for (size_t k = 0; k < ItemOrders.size(); ++k)
        ItemOrders[k] = int32_t(k);
}

// Accepts only a permutation of 0 to N-1 that leaves field 0 in column 0: {0, 2, 1} passes, {0, 1,
// 1} fails on the repeated column and {1, 0} on its first entry. Entries past N are not looked at,
// and N = 0 is valid.
bool ValidItemOrders(std::span<const int32_t> ItemOrders, int32_t N) {
    if (N < 0 || size_t(N) > ItemOrders.size()) return false;
    if (N > 0 && ItemOrders[0] != 0) return false;
    std::vector<bool> seen(size_t(N), false);
    for (int32_t k = 0; k < N; ++k) {
        const int32_t c = ItemOrders[size_t(k)];
        if (c < 0 || c >= N || seen[size_t(c)]) return false;
        seen[size_t(c)] = true;
    }
    return true;
}

// K is a field number, not a column. With orders {0, 2, 1}, field 1 is read from column 2; a field
// beyond the array is read from the column of the same number.
QString ListViewCell(const QTreeWidgetItem* Item, std::span<const int32_t> ItemOrders, int32_t K) {
    if (!Item || K < 0) return {};
    const int32_t c = size_t(K) < ItemOrders.size() ? ItemOrders[size_t(K)] : K;
    return Item->text(c);
}

void SetListViewCell(QTreeWidgetItem* Item, std::span<const int32_t> ItemOrders, int32_t K,
                     const QString& Text) {
    if (!Item || K < 0) return;
    // Must map fields exactly as ListViewCell does, or a text would be read back from another
    // column.
    const int32_t c = size_t(K) < ItemOrders.size() ? ItemOrders[size_t(K)] : K;
    Item->setText(c, Text);
}

// Puts each field's sort type at the column that shows the field. Needed after the orders change,
// since sort types are kept by column; orders outside the type table are skipped.
void SetColumnTypesFromOrders(QTreeView* View, std::span<const int32_t> ItemOrders,
                              std::span<const TSortItemType> FieldTypes) {
    TListColumnKinds* kinds = ListColumnKindsOf(View);
    if (!kinds) return;
    const size_t n = std::min(ItemOrders.size(), FieldTypes.size());
    for (size_t k = 0; k < n; ++k) {
        const int32_t c = ItemOrders[k];
        if (c >= 0 && size_t(c) < kinds->ColumnTypes.size()) kinds->ColumnTypes[size_t(c)] = FieldTypes[k];
    }
}

// The result tells a key handler whether the key was used. A partly checked item becomes checked.
bool ToggleCurrentCheck(TM_ListView* View) {
    QTreeWidgetItem* item = View ? View->currentItem() : nullptr;
    if (!item || !View->Checkboxes()) return false;
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return true;
}

// Acts only on a filled list whose label is still empty. FirstSort then tells ShowColumnSortLabel
// that the next click is the first one.
void ShowFirstSortLabel(const TM_ListView* View, QLabel* SortLabel, bool& FirstSort) {
    if (!SortLabel->text().isEmpty() || View->Count() == 0) return;
    SortLabel->setText(QStringLiteral("▼ No"));
    FirstSort = true;
}

// FirstSort is used up by the first call, whichever column it is for. A first click on column 0
// gives the fixed "▲ No"; later calls take the arrow from SortOrders.
void ShowColumnSortLabel(const TM_ListView* View, QLabel* SortLabel, bool& FirstSort, int Column) {
    const bool first = FirstSort && Column == 0;
    FirstSort = false;
    if (first) {
        SortLabel->setText(QStringLiteral("▲ No"));
        return;
    }
    SortLabel->setText((View->SortOrders[size_t(Column)] ? QStringLiteral("▼ ") : QStringLiteral("▲ ")) +
                       View->headerItem()->text(Column));
}

void ListView_UpDownNumbered(TM_ListView* View, bool Up) {
    if (!View) return;
    // Tested before the move, which may itself upset the numbers. In order means strictly rising;
    // a list with fewer than two rows counts as in order.
    bool inOrder = true;
    for (int i = 1; i < View->Count() && inOrder; ++i)
        inOrder = ListItem_No(View->Item(i - 1)->text(0)) < ListItem_No(View->Item(i)->text(0));
    if (Up)
        ListView_Up(View);
    else
        ListView_Down(View);
    // A list that was in number order is sorted by number again after the move; one in another
    // order keeps the result of the move.
    if (inOrder)
        View->CustomSort([](const QTreeWidgetItem* A, const QTreeWidgetItem* B) {
            // The numbers are compared instead of subtracted, as a 64-bit difference might not fit
            // the comparison result.
            const int64_t a = ListItem_No(A->text(0)), b = ListItem_No(B->text(0));
            return a < b ? -1 : a > b ? 1 : 0;
        });
    if (QTreeWidgetItem* current = View->currentItem()) View->scrollToItem(current);
}
