/*
 * Reads carets and characters from edits and moves list-box lines to and from the clipboard.
 * Pasting is the longest path: the list's lines and the clipboard text become one CR LF text,
 * which DeleteDuplicatedItems cleans before and after a sort, and the list is then filled anew.
 * Nothing is kept between calls, and a null widget is accepted everywhere a caller passes one.
 */
#include "M_StdCtrls.h"

#include <QClipboard>
#include "M_StdUtils.h"

#include <QGuiApplication>

namespace {

QString ListBoxText(const QListWidget* lb) {
    QString text;
    for (int i = 0; i < lb->count(); ++i) text += lb->item(i)->text() + QStringLiteral("\r\n");
    return text;
}

bool IsLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

}  // namespace

int GetCaretPos_Edit(const QLineEdit* Edit) {
    if (!Edit || Edit->text().isEmpty()) return 0;
    // With a selection its start counts, whichever end the cursor is at: characters 3 to 5
    // selected give 3.
    const int start = Edit->hasSelectedText() ? Edit->selectionStart() : Edit->cursorPosition();
    return start + 1;
}

QString GetCurChar_Edit(const QLineEdit* Edit, int Index) {
    if (!Edit || Index <= 0) return QString();
    const QString text = Edit->text();
    if (Index > text.size()) return QString();
    const QChar c = text.at(Index - 1);
    // Index must name the upper half to get the pair; on the lower half the result is that half
    // alone.
    if (UpperSurrogatesPair(c) && Index < text.size() && LowerSurrogatesPair(text.at(Index))) return text.mid(Index - 1, 2);
    return QString(c);
}

QString DeleteDuplicatedItems(const QString& Text) {
    QString result;
    QString previous;
    bool havePrevious = false;
    qsizetype i = 0;
    const qsizetype n = Text.size();
    while (i < n) {
        while (i < n && IsLineEnd(Text.at(i))) ++i;
        if (i >= n) break;
        const qsizetype start = i;
        while (i < n && !IsLineEnd(Text.at(i))) ++i;
        const QString line = Text.mid(start, i - start);
        // Compared with the last kept line alone: "a", "a", "b", "a" gives "a", "b", "a". Full
        // removal of repeats therefore needs sorted input.
        if (havePrevious && line == previous) continue;
        result += line + QStringLiteral("\r\n");
        previous = line;
        havePrevious = true;
    }
    return result;
}

void Paste_ListBox(QListWidget* ListBox) {
    if (!ListBox) return;
    QString text = ListBoxText(ListBox);
    const QString pasted = QGuiApplication::clipboard()->text();
    if (!text.isEmpty() && !IsLineEnd(text.back())) text += QStringLiteral("\r\n");
    text += pasted;
    QStringList lines;
    for (const QString& line : DeleteDuplicatedItems(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lines.append(line);
    // A sorted list box: the lines are sorted first, so that removing repeats removes every duplicate.
    lines.sort();
    // Sorting has put equal lines side by side: "b", "a", "b" became "a", "b", "b" and now gives
    // "a", "b".
    lines = DeleteDuplicatedItems(lines.join(QStringLiteral("\r\n"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ListBox->clear();
    // Sorting stays switched on afterwards, so lines added later are put in order too.
    ListBox->setSortingEnabled(true);
    ListBox->addItems(lines);
    if (ListBox->count() > 0) ListBox->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
}

void Copy_ListBox(QListWidget* ListBox) {
    if (!ListBox || ListBox->count() == 0) return;
    QStringList lines;
    for (int i = 0; i < ListBox->count(); ++i)
        if (ListBox->item(i)->isSelected()) lines.append(ListBox->item(i)->text());
    QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

void Delete_ListBox(QListWidget* ListBox) {
    if (!ListBox) return;
    int lowest = -1;
    // Runs from the end so that taking a row out does not shift the rows still to be visited; the
    // last value given to lowest is then the smallest deleted row.
    for (int i = ListBox->count() - 1; i >= 0; --i) {
        if (ListBox->item(i)->isSelected()) {
            // takeItem gives up the list's ownership of the item, so it has to be deleted here.
            delete ListBox->takeItem(i);
            lowest = i;
        }
    }
    ListBox->clearSelection();
    // Deleting rows 1 and 3 of five makes row 1, the former row 2, current. Deleting the last of
    // three leaves lowest 2 and count 2, and no row is chosen.
    if (ListBox->count() > 0 && lowest >= 0 && lowest < ListBox->count())
        ListBox->setCurrentRow(lowest, QItemSelectionModel::ClearAndSelect);
}
