// Checks made before a file is opened or saved, each telling the user why it failed in one
// Japanese message chosen by the Windows error code, and the file and folder property window.
// Invariant: a check never changes the file it tries; another program's use of a file is not seen
// on this platform (there are no share modes), so only the system's own refusals are reported.
#pragma once

#include "M_Types.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

// The message for a failed open with this Windows error code.
QString OpenFailureMessage(int WinError);
// The message for a failed save with this Windows error code (empty for 2 and 3, which are no failure).
QString SaveFailureMessage(int WinError);

// True when the file can be opened for reading.
bool CanOpenFile(const QString& FileName);
// CanOpenFile; on failure a beep when Beep and the information box with the reason.
bool CanOpenFile_Msg(const QString& FileName, bool Beep, QWidget* Owner);
// True when FileName could be written (or does not exist yet); otherwise the information box with the reason.
bool CanSaveFile_Msg(const QString& FileName, bool Beep, QWidget* Owner);
// False for a non-empty name; for an empty one a beep when Beep, the notice to set a name, and true.
bool IsFileNameNothing(const QString& FileName, bool Beep, QWidget* Owner);
// Creates (or empties) the file; true when it could be created.
bool CreateNewFile(const QString& FileName);
// Asks whether the binary file is to be opened anyway; true for Yes.
bool DoOpenBinary(const QString& FileName, QWidget* Owner);
// The folder of FileName with a trailing "/"; empty when FileName has no folder.
void GetDirFrom(const QString& FileName, QString& Dir);
// True when the volume of Dir is a fixed disk; otherwise the information box with the reason.
bool DriveExists(const QString& Dir, QWidget* Owner);
// For a name typed without extension asks whether FileName + DefaultExt is meant; false when not.
// The question stands over Owner (the main window when none is given).
bool MessageFileExt(QString& FileName, QString DefaultExt, QWidget* Owner = nullptr);
// The classic browser's program; always empty here, where it does not exist.
void GetIexplore(QString& ExeName);
// The rows of the property window of a file or folder: caption and value.
QList<QPair<QString, QString>> FilePropertyRows(const QString& Path);
// Shows the property window of a file or folder (it stays open beside the program).
void ShowFilePropertyDlg(const QString& Path, QWidget* Owner);
// The property window when the file exists, else the notice that it does not.
void ShowFilePropertyDlg_Msg(const QString& FileName, QWidget* Owner);
// The property window when the folder exists, else the notice that it does not.
void ShowFolderPropertyDlg_Msg(const QString& Dir, QWidget* Owner);
// The encoding group: 1 byte-oriented text, 2 UTF-16LE, 3 UTF-16BE, 0 none.
uint8_t GetCharCodeType(TCharacterCodeType Code);
