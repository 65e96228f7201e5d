// The editor control's document operations: loading through the active pane, reloading another
// part of a partly opened file, the caret put back at the top, bookmarks taken from a file, and
// the queries and bookkeeping a document window needs when it closes.
// Invariant: C_DoReopenPartFile is set only while a part is reloaded, also when the load fails;
// AddBookMarks grows the six bookmark arrays together and nothing else.
#pragma once

#include <QString>
#include <cstdint>

#include "Editors_Types.h"

class TEditors;

// The control's active pane reads another part of a partly opened file into the same document,
// discarding the text and the undo history of the part shown before.
void ReopenPartFile(TEditors* Editors, const QString& FileName, TCharacterCodeType CharCode,
                    int32_t LineEndCodeSet, uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, int64_t AOffSet,
                    int64_t ReadSize);
// Puts the caret of the active pane at the top of the document, recorded as a cursor move.
void ResetCurrent(TEditors* Editors);
// True when the document has no block, or one block holding only the end mark.
bool EmptyFile(const TCommonData* Common);
// Appends one entry to the document's six bookmark arrays; the count, the journal and the
// display stay as they are.
void AddBookMarks(TCommonData* Common, const QString& ABookMarkID, const QString& ABookMarkName,
                  int64_t ABookMarkPos, uint32_t ABookMarkAccess, double ABookMarkCreateTime,
                  double ABookMarkAccessTime);
// Marks the document as closing and closes its four open journal files; a write error raises.
void CloseFiles(TCommonData* Common);
