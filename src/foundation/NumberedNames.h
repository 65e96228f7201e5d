// The numbered names of a settings file that a reader walks instead of every number up to a count the
// file states, so that a damaged count costs no more than the names that are there.
#pragma once

#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

// The numbers N with First <= N <= Last, ascending and without repeats, for which Names holds
// Prefix + N + Suffix (N in plain decimal, the prefix and suffix compared without regard to case, as
// names are).
std::vector<int32_t> NumberedNames(const QStringList& Names, QStringView Prefix, QStringView Suffix, int32_t First,
                                   int32_t Last);
