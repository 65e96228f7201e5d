// The document window's column-view state kept across a re-read of another part of its file, its
// help contexts, its web-page command, the test items and the file-use events of its editor
// control. Invariant: the copy out and the copy back cover the same fields in the same order.
#pragma once

// The help context of a document window: 30102000 for a part of a file (APartReadSize not -1), else 1000.
#include <cstdint>
int ChildHelpContext(int64_t APartReadSize);
