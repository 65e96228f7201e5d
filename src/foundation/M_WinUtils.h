// Small helpers over the window system: dotted guide lines, folder listings entry by entry,
// cursors, removable volumes, starting a program and the caption height.
// Invariant: a program is started from an argument list, never through a shell.
#pragma once

#include "M_Types.h"

#include <QColor>
#include <QString>

class QCursor;
class QPainter;
class QWidget;

// Cursor numbers as the program stores them.
enum : int {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
};

// Sets the pixels (X1, Y), (X1 + Step, Y), ... while X <= X2.
void DotHLine(QPainter& DC, int X1, int X2, int Y, int Step, const QColor& Color);
// Sets the pixels (X, Y1), (X, Y1 + Step), ... while Y <= Y2.
void DotVLine(QPainter& DC, int X, int Y1, int Y2, int Step, const QColor& Color);
// Starts a listing of Path (a folder, "/", and a mask with * and ?); true with Rec on the first entry.
bool FindFirst(const QString& Path, TFindRec& Rec);
// Moves Rec to the next entry; false when there is none.
bool FindNext(TFindRec& Rec);
// Ends the listing.
void FindClose(TFindRec& Rec);
// Registers the program's own cursor under a positive number (the screen's cursor list); SetCursor
// and ShowCursor then give it for that number.
void RegisterCursor(int Id, const QCursor& Cursor);
// The cursor of a number: a registered one, else the platform's shape (the arrow when unknown).
QCursor CursorOf(int Cursor);
// Shows Cursor at once and makes it Control's cursor.
void SetCursor(QWidget* Control, int Cursor);
// Makes the mouse pointer visible again, then gives Control the cursor Cursor when it differs.
void ShowCursor(QWidget* Control, int Cursor);
// True when the volume of Path is removable, remote or an optical disc; false for an empty Path.
bool IsCD_Drive(const QString& Path);
// Starts the program of CommandLine (program and arguments, double quotes grouping), without a shell.
bool WinExecEx(const QString& CommandLine);
// Twice the height of a window caption.
int GetWinCapBarHeight();
