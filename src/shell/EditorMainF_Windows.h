// The main window's document windows and their window order: creating a document window in the
// MDI area, the tab strip FileNameTabControl with one tab per entry of FWindowTabStr, activation by
// position, moving a document through the order, and the captions numbered from that order.
// Invariant: FileNameTabControl has exactly one tab per entry of FWindowTabStr, in the same order.
#pragma once

#include <cstdint>

// Where a new document enters the window order (OpenTabPosType 0 to 4): the 0-based insertion
// index into a list of Count entries with the current tab CurrentIndex (-1 none); -1 inserts nothing.
int32_t TabInsertIndex(uint8_t OpenTabPosType, int32_t Count, int32_t CurrentIndex);
// The position MoveCurrentPrior2 / MoveCurrentNext2 activate from Current among Count tabs with the
// step Step (0 when there are no common options).
int32_t Prior2Index(int32_t Current, int32_t Count, int32_t Step);
int32_t Next2Index(int32_t Current, int32_t Count, int32_t Step);
