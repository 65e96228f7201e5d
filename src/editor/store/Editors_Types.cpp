/*
 * Implements the block list, which owns TStrMass records through raw pointers in a vector. Removal
 * goes through Dispose, while storing copies only the pointer, so a block must end up in just one
 * list. The capacity is a separate number that can differ from the vector's own.
 */
#include "Editors_Types.h"

#include "M_Classes.h"

PStrMass TEditorList::Get(int32_t index) const
{
    Q_ASSERT(index >= 0 && index < Count());
    return items_[size_t(index)];
}

void TEditorList::Put(int32_t index, PStrMass item)
{
    Q_ASSERT(index >= 0 && index < Count());
    // The block previously in the slot is not disposed; the caller must already have taken or
    // freed it.
    items_[size_t(index)] = item;
}

int32_t TEditorList::Add(PStrMass item)
{
    items_.push_back(item);
    capacity_ = std::max(capacity_, Count());
    return Count() - 1;
}

void TEditorList::Insert(int32_t index, PStrMass item)
{
    Q_ASSERT(index >= 0 && index <= Count());
    items_.insert(items_.begin() + index, item);
    capacity_ = std::max(capacity_, Count());
}

void TEditorList::Dispose(PStrMass& item)
{
    delete item;  // releases the text and the line flags with the record
    // Nulling the slot lets a later removal pass over it again, since deleting null does nothing.
    item = nullptr;
}

void TEditorList::SetCount(int32_t value)
{
    if (value < 0) throw EListError(QStringLiteral("リストの数が正しくありません (%1)").arg(value));
    if (value < Count())
        for (int32_t i = value; i < Count(); ++i) Dispose(items_[size_t(i)]);
    items_.resize(size_t(value), nullptr);
    capacity_ = std::max(capacity_, Count());
}

void TEditorList::SetCapacity(int32_t value)
{
    if (value < Count()) throw EListError(QStringLiteral("リストの容量が正しくありません (%1)").arg(value));
    capacity_ = value;
    // The count is 0 here, so the swap frees only slot storage; reserve, by contrast, never gives
    // memory back.
    if (value == 0) std::vector<PStrMass>().swap(items_);
    else items_.reserve(size_t(value));
}

void TEditorList::DisposeItems(int32_t index, int32_t toIndex)
{
    for (int32_t i = std::max(index, 0); i <= toIndex && i < Count(); ++i) Dispose(items_[size_t(i)]);
}

void TEditorList::Clear()
{
    // The count must reach 0 first, or SetCapacity(0) would throw.
    SetCount(0);
    SetCapacity(0);
}

void TEditorList::Delete(int32_t index)
{
    if (index < 0 || index >= Count()) return;
    Dispose(items_[size_t(index)]);
    items_.erase(items_.begin() + index);
}

void TEditorList::DeleteItems(int32_t from, int32_t to)
{
    // Both ends are inclusive: with 10 blocks, -2 to 3 removes blocks 0 to 3.
    const int32_t lo = std::max<int32_t>(from, 0), hi = std::min<int32_t>(to, Count() - 1);
    if (lo <= hi) {
        for (int32_t i = lo; i <= hi; ++i) Dispose(items_[size_t(i)]);
        items_.erase(items_.begin() + lo, items_.begin() + hi + 1);
    }
    SetCapacity(Count());
}

void TEditorList::InsertItems(int32_t aIndex, const TEditorList& aList)
{
    aIndex = std::clamp<int32_t>(aIndex, 0, Count());
    // Until aList is detached both lists hold these pointers, and clearing both would delete each
    // block twice.
    items_.insert(items_.begin() + aIndex, aList.items_.begin(), aList.items_.end());
    capacity_ = Count();
}

void TEditorList::Detach()
{
    items_.clear();
    capacity_ = 0;
}
