// Bookmarks touched by edits: those inside a deleted range go, with one journal step.
// Invariant: the six bookmark arrays keep one entry per bookmark and C_BookMarkCount entries.
#pragma once

#include <cstdint>

class TCustomEditor;

// Deletes the bookmarks at Start <= position < Stop; one etDeleteBookMarks step (and etContinue
// when DoContinue) records them.
void DoDeleteBookMarkSerial(TCustomEditor* Editor, int64_t Start, int64_t Stop, bool DoContinue);
