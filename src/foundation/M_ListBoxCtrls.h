// Reordering a list box by dragging: the drop line, scrolling at the edges while dragging, and
// moving the current line up or down. The drop line is an exclusive-or mark: drawing the same
// line twice erases it, so every draw must be matched by exactly one erase.
#pragma once

#include <QList>
#include <QListWidget>
#include <QTimer>
#include <QWidget>
#include <functional>

// The drop-line mark over a list box's client area; holds the lines drawn and not yet erased.
class TListBoxMoveLine : public QWidget {
    Q_OBJECT
public:
    explicit TListBoxMoveLine(QListWidget* ListBox);
    // Draws the line at client height Y, or erases it when it is drawn already.
    void ToggleLine(int Y);
    // The y positions of the lines now drawn.
    QList<int> Lines() const { return FLines; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FViewport;  // the list box's viewport, whose geometry the mark follows
    QList<int> FLines;
};

// The drop-line mark of ListBox, made on first use (nullptr without a list box).
TListBoxMoveLine* ListBox_MoveLine(QListWidget* ListBox);
// Draws (or, drawn already, erases) the drop line above item Index; −1 or the count: below the last.
void ListBox_DrawMoveLine(QListWidget* ListBox, int Index);
// Drag over the list box at client (X, Y): edge scrolling on or off, drop line moved to the item there.
void ListBox_DragOver(QListWidget* ListBox, int X, int Y, bool& Accept, QTimer* Timer, int& ScrollCode,
                      int& LinePos);
// The edge-scroll timer's tick: scrolls one line (ScrollCode 0 up, 1 down) and moves the drop line.
void ListBox_VScroll(QListWidget* ListBox, int ScrollCode, int& LinePos);
// Moves the current line one row up or down; false when nothing moved.
bool ListBox_UpDown(QListWidget* ListBox, bool Up);
// The same, moving the entry of the caller's ParallelList instead of the list box's own line.
bool ListBox_UpDown(QListWidget* ListBox, const std::function<void(int From, int To)>& MoveParallel, bool Up);
// Scrolls so that items Index .. Index + Count are visible.
void ListBox_ShowSelectItems(QListWidget* ListBox, int Index, int Count);
