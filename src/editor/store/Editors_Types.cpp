#include "Editors_Types.h"

PStrMass TEditorList::Get(int32_t index) const
{
    Q_ASSERT(index >= 0 && index < Count());
    return items_[size_t(index)];
}

void TEditorList::Put(int32_t index, PStrMass item)
{
    Q_ASSERT(index >= 0 && index < Count());
    items_[size_t(index)] = item;
}

int32_t TEditorList::Add(PStrMass item)
{
    items_.push_back(item);
    return Count() - 1;
}

void TEditorList::Insert(int32_t index, PStrMass item)
{
    Q_ASSERT(index >= 0 && index <= Count());
    items_.insert(items_.begin() + index, item);
}

void TEditorList::SetCount(int32_t count)
{
    items_.resize(size_t(std::max<int32_t>(count, 0)), nullptr);
}

void TEditorList::Delete(int32_t index)
{
    Q_ASSERT(index >= 0 && index < Count());
    delete items_[size_t(index)];
    items_.erase(items_.begin() + index);
}

void TEditorList::DeleteItems(int32_t from, int32_t to)
{
    from = std::max<int32_t>(from, 0);
    to = std::min<int32_t>(to, Count() - 1);
    if (from > to) return;
    for (int32_t i = from; i <= to; ++i) delete items_[size_t(i)];
    items_.erase(items_.begin() + from, items_.begin() + to + 1);
}

void TEditorList::Clear()
{
    for (PStrMass m : items_) delete m;
    items_.clear();
}
