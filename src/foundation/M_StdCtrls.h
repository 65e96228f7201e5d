// Edit and list-box helpers: the caret and the character under it in an edit, and copying,
// pasting and deleting list-box lines. Line texts always use CR LF between lines.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QString>

// The 1-based caret position of Edit (selection start + 1); 0 without an edit or for an empty text.
int GetCaretPos_Edit(const QLineEdit* Edit);
// The character at 1-based Index of Edit's text (both halves of a surrogate pair); empty when none.
QString GetCurChar_Edit(const QLineEdit* Edit, int Index);
// The non-empty lines of Text, each followed by CR LF, without a line equal to the one kept before it.
QString DeleteDuplicatedItems(const QString& Text);
// Appends the clipboard's lines to ListBox, sorts it, drops duplicate and empty lines, selects line 0.
void Paste_ListBox(QListWidget* ListBox);
// Puts the selected lines of ListBox, joined by CR LF, on the clipboard.
void Copy_ListBox(QListWidget* ListBox);
// Deletes the selected lines of ListBox; the line now at the lowest deleted position becomes current.
void Delete_ListBox(QListWidget* ListBox);
