// The file copy that feeds a progress window: one mebibyte at a time, the amount done reported every
// five mebibytes and the rest at the end. Invariant: a move deletes its source only after the whole
// source is in the target; a copy that failed leaves the source as it was and no partial target.
#pragma once

#include <QString>

class TEditProgressForm;

// Copies Source to Target (a move without KeepSource), adding the bytes copied to Progress when
// ShowProgress and the window shows. False, with the source untouched, when either file cannot be
// opened or the two name one file; false after a failure report when reading, writing or the
// deletion of a moved source fails.
bool CopyFileWithProgress(const QString& Source, const QString& Target, bool KeepSource, TEditProgressForm* Progress,
                          bool ShowProgress);
