// The edit progress window as the document store uses it: started with a maximum, advanced by
// steps, told the running counts, and asked whether the user stopped. The default is silent (it
// shows nothing and never stops); the progress window's own issue gives it its face.
// Invariant: Result turns false only when the user asked to stop, and stays false.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "Editors_Datas.h"
#include "Editors_Types.h"

class QWidget;
class TCustomEditor;

// Kinds of operation a progress window reports; the window's issue lists them all.
enum TEditProgress : uint8_t {
    fpNone = 0, fpLoadFile = 1,
    // the savers' kinds
    fpWrite, fpWriteAsName, fpDividedWrite, fpDividedWriteAsName, fpDiskSearchListWrite, fpDiskSearchListDividedWrite,
    fpSaveAsLines, fpSaveAsDiskSearchListLines, fpSaveAsFileSelSerial, fpSaveAsFileSelSerialMore, fpSaveAsFileSelBox,
    fpSaveAsFileSelBoxMore, fpSaveForInsert, fpSaveForOverWrite, fpSaveForDelete, fpSaveSerialFile,
    // block re-cutting and repeated-line removal
    fpModifyStrMass, fpDeleteRepeatedSameLines,
    // logging and restoring line marks
    fpSaveLineInfo, fpRestoreLineInfo,
    // stream insertion of files by their insert kind, and of a text
    fpInsertSerialFile, fpInsertSerialPluralFile, fpInsertSerialDividedFile, fpInsertSerialWorkFile,
    fpInsertSerialCommonWorkFile, fpInsertSerialMemoFile, fpInsertSerialClipboard, fpInsertSerialText
};

class TEditProgressForm {
public:
    virtual ~TEditProgressForm() = default;
    // Sets the window up for one operation of Kind over Max units and shows it.
    virtual void StartProgress(QWidget* Control, const QString& FileName, int32_t UndoType, TEditProgress Kind,
                               bool CanClose, bool Progress, int32_t ShowCount, bool Flag, int64_t Max,
                               const QString& BFileName);
    // Adds Step to the progress count.
    virtual void SetProgressStep(int64_t Step);
    // Shows the running counts and their estimated totals (characters, logical lines, display lines).
    virtual void SetLabelData(int64_t Chars, int64_t EstChars, int64_t Returns, int64_t EstReturns, int64_t Lines,
                              int64_t EstLines);
    // Stops the window.
    virtual void StopProgress();
    // S := Format(" %0.0n / %0.0n : ", [Index, Count]).
    static void GetSerialNumber(int64_t Index, int64_t Count, QString& S);
    // S := the file name as progress windows show it.
    virtual void GetUseFileName(const QString& FileName, QString& S);

    QString Label2;          // file and number text
    bool DoShowForm = false; // the window is showing
    bool Result = true;      // false once the user stopped
    int64_t Max = 0, Position = 0;
};

// Creates the progress window; false when it could not be made.
bool Create_Progress(TEditProgressForm*& Form, const QString& Title);
// Makes Create_Progress use Factory from now on (tests record and stop with it); none restores the default.
void SetEditProgressFactory(TEditProgressForm* (*Factory)());
// When DoShow and the window shows: advances it by Step and sets Stop when the user asked to stop.
void ShowProgress(bool DoShow, TEditProgressForm* Form, bool& Stop, int64_t Step);
// Stops (when DoShow) and releases the window.
void Finalize_Progress(bool DoShow, TEditProgressForm*& Form);
// The window Create_Progress made last and Finalize_Progress has not released yet, or null.
TEditProgressForm* RecordedEditProgress();
// Closes the recorded window when it shows (never any other window).
void CloseRecordedEditProgress();

// Helpers of file insertion
// Adds (DoAdd) or subtracts the block's character, line and line-end counts to or from the totals.
void ResetLastInfo(TCustomEditor* Editor, PStrMass Mass, bool DoAdd);
// Sums the listed files' sizes, drops the empty and missing ones and decides on a progress window;
// false (after the beep and notice) when no file remains.
bool CalcSerialFilesInfo(TCustomEditor* Editor, TSerialFilesInfo& Info);
// From entry AIndex (named AFileName) on, the first existing text file: AIndex, AFileName, its code
// and line-end set; AFileName empty when none is left.
void GetFilesListInfo(const std::vector<TSerialFilesListInfo>& List, int32_t& AIndex, QString& AFileName,
                      TCharacterCodeType& ACharCode, int32_t& ALineEndCodeSet);
// Writes the window's second row for list entry Index by the document's file insert kind.
void ShowProgressLabel2(TCustomEditor* Editor, TEditProgressForm* Form, const std::vector<TSerialFilesListInfo>& List,
                        int32_t Index);
