// Box editing: deleting a box selection. This is the least form the stream commands reach; the
// box editing fills it in (the box paste lives in Editors_BoxPaste).
// Invariant: it does not change the text yet, so a box delete leaves the document as it was.
#pragma once

#include <QFile>
#include <QString>
#include <QStringView>
#include <cstdint>

#include "Editors_Datas.h"
#include "Editors_Types.h"

class TCustomEditor;

// Deletes the box between document places Start and Stop.
void DeleteBox(TCustomEditor* Editor, int64_t Start, int64_t Stop, bool Trimming);
