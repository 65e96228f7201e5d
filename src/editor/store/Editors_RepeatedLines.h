// Removing repeated lines: a copy of a document's lines, each line only at its first occurrence,
// written to "DRSL/DRSL.txt" in the work folder. Lines seen so far wait on disk in bucket files keyed
// by their first character (or leading digits), so memory stays at one block and one bucket chunk.
// Invariant: two lines are the same when their texts without the line end are equal.
#pragma once

#include <QString>
#include <cstdint>

class TCustomEditor;

// Writes the document's lines without repeats to the work folder's "DRSL/DRSL.txt".
void DeleteRepeatedSameLines(TCustomEditor* Editor, bool SkipReturn);
// The same for logical lines StartReturn..StopReturn (negative start: 0; negative stop: the last).
void DeleteRepeatedSameLinesA(TCustomEditor* Editor, int64_t StartReturn, int64_t StopReturn, bool SkipReturn);
// The bucket file name of a line's text (its line end left off): "97.txt", "N1234.txt", ...
QString RepeatedLineBucketName(QStringView Text);
