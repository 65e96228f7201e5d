// Reading a tag-jump target out of a line: "file(line,column[,length]): text" as the folder
// search writes its hits, a name in double quotes or angle brackets, and absolute paths of this
// platform ("/home/x/a.txt") as well as Windows-style ones ("C:\dir\a.txt").
// Invariant: a result that found nothing holds an empty name, line 1, column 1 and length 0.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

class TCustomEditor;
struct TCommonData;

// The file, line and column (both from 1) and the length to select that a line names.
struct TSearchListFileOpen {
    QString SFileName;
    QString SFileNameW;
    int64_t SReturnCharY = 1;
    int32_t SWrapCharX = 1;
    int32_t SLen = 0;
};

// Reads the name and the numbers after it from Text (which ends with its line-end code or U+FFFF)
// into Result; fields that the line does not give keep their values.
void GetListFileName(QStringView Text, TSearchListFileOpen& Result);
// Result := nothing found, then, unless the caret stands below the document's last line, the
// target read from Text.
void GetSearchListFileOpen(const TCommonData& Common, QStringView Text, TSearchListFileOpen& Result);
// The target written in the caret's logical line of the pane's document.
void GetSearchListFileOpen(TCustomEditor* Editor, TSearchListFileOpen& Result);
