// The notices and questions that commands of several windows share (replace-all results, repeated
// lines, irreversible replacements, finished saves, read-only bookmarks, checked menu items, files
// that are not text, a missing delimiter), and the text helpers of the one-line input. Every box goes
// through MessageDlgCenterPos over the window passed as Owner; nothing here keeps state.
#pragma once

#include "M_Types.h"

#include <QString>
#include <cstdint>

class QWidget;

// Tells how many replacements were made (Count > 0), that none were (0), or that the replace failed.
void Msg_ReplaceAll(QWidget* Owner, int64_t Count);
// Asks (default No) whether a serial (Serial) or internal-file replace that cannot be undone runs.
bool DoReplaceDoNotUndoing(bool Serial, QWidget* Owner);
// Asks (default Yes) whether repeated lines are removed, keeping the upper (KeepUpper) or lower ones.
bool Confirm_DeleteDuplicateLines(bool KeepUpper, QWidget* Owner);
// After a short wait, tells the line counts before and after a removal of repeated lines.
void Msg_DeleteDuplicateLines(bool KeepUpper, int32_t LinesBefore, int32_t Deleted, QWidget* Owner);
// After a short wait, tells that the operation Name has ended.
void Msg_SaveFinish(const QString& Name, QWidget* Owner);
// Tells that a bookmark cannot be added (Adding) or deleted in the read-only file FileName.
void Msg_DoNot_BookMark(const QString& FileName, bool Adding, QWidget* Owner);
// Asks (default Yes) whether the checked menu item Caption (accelerator suffix dropped) is turned
// over; mrYes or mrNo.
int Msg_DoCheck_MenuItem(const QString& Caption, bool IsOn, QWidget* Owner);
// Tells that FileName is not a file the program can handle.
void ShowMsg_WrongFile(const QString& FileName, QWidget* Owner);
// Code := the detected encoding of FileName; false after ShowMsg_WrongFile when it is none or binary.
bool GetCharCode(const QString& FileName, TCharacterCodeType& Code, QWidget* Owner);
// Delimiter := Text as a number (44, the comma, when it is none); false after a notice for an empty Text.
bool GetUseDelimiter(uint8_t& Delimiter, const QString& Text, QWidget* Owner);

// Text with its control characters made visible (^A, \t, \l, \r, \n for the CR LF code, 80-9F in hex).
void ModifyTextCtrl(const QString& Text, QString& Shown);
QString ModifyTextCtrl(const QString& Text);
// The width in pixels of Text drawn on Window in the default font (no style).
int32_t GetTextWidthFromHandle(QWidget* Window, const QString& Text);
