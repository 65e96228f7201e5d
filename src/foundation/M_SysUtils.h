// Lowest-level program helpers: reporting a failed object creation, window handles as text,
// waiting while the event loop runs, the state of the Shift and Ctrl keys, and pointer steps.
// Error_CreateObject always raises; nothing here keeps state.
#pragma once

#include <QString>

#include <cstdint>

// Raises Exception "Unit -> Routine" CR LF Object + "のオブジェクトを生成できませんでした。".
[[noreturn]] void Error_CreateObject(const QString& UnitName, const QString& RoutineName,
                                     const QString& ObjectDescription);
// The window handle a text names; 0 for an empty or invalid text.
quintptr StrToHandle(const QString& Text);
// The handle as unsigned decimal text.
void HandleToStr(quintptr Handle, QString& S);
// Keeps handling the application's events until Milliseconds have passed; nothing for 0.
void Delay(uint32_t Milliseconds);
// True while Shift is held down.
bool KeyDowned_Shift();
// True while Ctrl is held down.
bool KeyDowned_Ctrl();
// Advances P by N bytes.
void IncPtr(const void*& P, int64_t N);
// P advanced by N bytes.
const void* GetIncPtr(const void* P, int64_t N);
