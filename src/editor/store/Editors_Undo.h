// Undo: the journal walked backwards one command at a time. The driver finds the step before the
// journal's position, applies its inverse to the text, the line flags, the selection and the caret,
// and chains the steps that belong together (an edit with its first-edit mark, fills, line-flag
// records and continuations; bracketed groups; drag-and-drop groups; runs of cursor moves).
// Invariant: after a step the type, size and info files stand just after the step's entries, and the
// redo stack holds exactly what the undone steps pushed, newest last.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// One undo command (nothing while an undo or redo runs); the busy flag falls on every exit.
void Undo(TCustomEditor* Editor);
// One undo step and everything chained to it.
void UndoA(TCustomEditor* Editor);
// Continues the running undo with one more step.
void _UndoA(TCustomEditor* Editor);

// Commits the current line and puts the caret at the pair; C_PreEditType := etMoveCursor.
void Do_MoveCursor(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX);
// Deletes the range StartIndex .. StopIndex as a selection of the type, without a journal step.
void DeleteSelStr(TCustomEditor* Editor, int64_t StartIndex, int64_t StopIndex, TSelectType SelectType,
                  TEditType EditType, bool Trimming, bool KeepAtEnd);
// Sets the caret line's edited flag to Flag; C_PreEditType := etFirstEdit.
void SetFirstEdit(TCustomEditor* Editor, bool Flag);
// The caret return before an undo or redo step: true when the command only brought the caret back.
bool RedoingCursorMoved(TCustomEditor* Editor);
// Puts the caret back where the last undo or redo left it (nothing unless the user moved it since).
void SetRedoPosToCurrent(TCustomEditor* Editor);

// Journal reading for the step handlers (a short read is a damaged journal: EFileError)
// Raises the error of a damaged journal (a count or length that its files cannot hold).
[[noreturn]] void UndoJournalDamaged(TCustomEditor* Editor);
// N bytes of the current step's info.
QByteArray ReadStepInfo(TCustomEditor* Editor, int64_t N);
// Overwrites the last Back bytes read from the info with Bytes, the position staying where it was.
void RewriteStepInfo(TCustomEditor* Editor, int32_t Back, const QByteArray& Bytes);
// Pushes Bytes onto the redo stack.
void PushRedoStack(TCustomEditor* Editor, const QByteArray& Bytes);
// Pops N bytes from the redo stack (checked against what it holds).
QByteArray PopRedoStack(TCustomEditor* Editor, int64_t N);
// The text in the work code and back.
QByteArray ToWorkCode(TCustomEditor* Editor, const QString& S);
QString FromWorkCode(TCustomEditor* Editor, const QByteArray& B);
// The units (bytes, or UTF-16 units for a UTF-16 work code) of work-code bytes.
int64_t WorkCodeUnits(TCustomEditor* Editor, const QByteArray& B);

// The info of an etSearchReplace step: direction, line ends K inside the replaced text, the
// replacement, the replaced text and the edited marks of its K + 1 logical lines.
struct TSearchReplaceStep {
    bool Forward = true;
    int32_t Lines = 0;
    QString ReplaceStr, ReplacedStr;
    QByteArray LineInfos;
};
TSearchReplaceStep ReadSearchReplaceStep(TCustomEditor* Editor);
// The info of an etSearchReplaceAll(Select) step: direction, the totals before the run, the run's
// option flags, hit count and words, and the range of its records in UndoData.
struct TSearchReplaceAllStep {
    bool Forward = true;
    int64_t LastCharIndex = 0, LastReturnCharY = 0, Count = 0;
    uint8_t Flags = 0;
    QString SearchWord, ReplaceWord;
    TUndoFileInfo2 Range;
};
TSearchReplaceAllStep ReadSearchReplaceAllStep(TCustomEditor* Editor);
// The bytes of a logged range of a journal data kind.
QByteArray ReadJournalRange(TCustomEditor* Editor, TUndoDataType Kind, const TUndoFileInfo2& Range);

// Shared by the undo and redo drivers.
// Puts a value back when the scope ends, also after an exception.
template <typename T> struct TKeepValue {
    T& ref;
    T old;
    TKeepValue(T& r, T v) : ref(r), old(r) { ref = v; }
    ~TKeepValue() { ref = old; }
};
// Runs a routine when the scope ends, also after an exception.
template <typename F> struct TAtExit {
    F f;
    ~TAtExit() { f(); }
};
template <typename F> TAtExit(F) -> TAtExit<F>;
// Little-endian fields of a step's bytes.
int64_t I64At(const QByteArray& b, int32_t offset);
int32_t I32At(const QByteArray& b, int32_t offset);
// The caret to the pair as a caret move of the store (the line committed first).
void CaretTo(TCustomEditor* e, int64_t index, int32_t over);
// Whether the step kind is one typed key (a character, overwrite, Tab, Backspace or Delete).
bool IsTypedKind(TEditType t);
// Whether undo and redo apply a step of this kind (a step they pass over changes no text, so it
// never moves the document's change count).
bool HasStepHandler(TEditType t);
// Whether the caret's line carries the edited flag.
bool CaretLineEdited(TCustomEditor* Editor);
