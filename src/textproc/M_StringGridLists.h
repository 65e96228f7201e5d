// TStringGridList: a string grid that works as a list with a selection of its own. Every data row
// carries a mark (selected or not) in its first cell; rows are marked by click, Shift-click,
// Ctrl-click, Ctrl+Shift-click, by dragging (the selection extends on its own while the pointer is
// held over the header or the bottom row) and by the arrow and page keys, and the owner marks,
// unmarks or inverts ranges. Row numbers are those of a grid with one fixed header row: row 0 is the
// column header, the data rows run from 1 to RowCount() - 1.
// Invariant: a mark is set on data rows only; SelectStartRow and SelectStopRow are -1 or data rows.
#pragma once

#include <QRect>
#include <QString>
#include <QTableWidget>
#include <cstdint>
#include <functional>

class QTimer;

class TStringGridList : public QTableWidget {
    Q_OBJECT
  public:
    explicit TStringGridList(QWidget* Parent = nullptr);
    ~TStringGridList() override;

    // ---- the grid in grid rows (row 0 the header)
    int32_t RowCount() const { return rowCount() + 1; }
    // At least the header row; new rows get empty cells.
    void SetRowCount(int32_t Value);
    int32_t ColCount() const { return columnCount(); }
    int32_t FixedRows() const { return 1; }
    QString Cell(int32_t ACol, int32_t ARow) const;
    void SetCell(int32_t ACol, int32_t ARow, const QString& Value);
    // The current data row; 0 when there is none.
    int32_t Row() const;
    // Makes a data row current (others are ignored).
    void SetRow(int32_t ARow);
    int32_t TopRow() const;
    void SetTopRow(int32_t ARow);
    // Data rows wholly visible (at least 1).
    int32_t VisibleRowCount() const;
    int32_t DefaultRowHeight() const;
    void SetDefaultRowHeight(int32_t Value);
    int32_t ColWidth(int32_t ACol) const { return columnWidth(ACol); }
    void SetColWidth(int32_t ACol, int32_t Value) { setColumnWidth(ACol, Value); }

    // ---- marks
    bool RowSelected(int32_t ARow) const;
    void SetRowSelected(int32_t ARow, bool Value);

    int32_t ColMargin() const { return FColMargin; }
    void SetColMargin(int32_t Value);
    int32_t RowMargin() const { return FRowMargin; }
    // Row height := text height of "A" + 2 x Value.
    void SetRowMargin(int32_t Value);
    void ModifyDefaultRowHeight(int32_t AMargin) { SetRowMargin(AMargin); }
    // Every column's width := its widest text + AMargin.
    void ModifyColWidths(int32_t AMargin);
    void ModifyColWidth(int32_t Index, int32_t AMargin);

    // Keyboard selection; true when the key was consumed (the grid does not move by itself then).
    bool KeyDownA(int Key, Qt::KeyboardModifiers Shift);
    void KeyUpA(int Key, Qt::KeyboardModifiers Shift);
    // Mouse selection; X and Y are client positions of the whole grid (header included).
    void MouseDownA(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y, bool DoubleClick);
    void MouseMoveA(Qt::KeyboardModifiers Shift, int X, int Y);
    void MouseUpA(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    void FlagClear();
    void ShowCurrentLineCaption();
    // Scrolls a row outside the visible range to the middle, then makes it current.
    void ShowCurrentLine(int32_t ARow);

    // ---- geometry in client positions of the whole grid; -1 where not visible
    QPoint GetPointFromCell(int32_t ACol, int32_t ARow) const;
    QRect GetRectFromCell(int32_t ACol, int32_t BCol, int32_t ARow) const;
    QRect GetRectFromRow(int32_t ARow) const;
    QRect GetRectFromRows(int32_t ARow, int32_t BRow) const;
    void InvalidateRow(int32_t ARow);
    void InvalidateRows(int32_t ARow, int32_t BRow);

    // ---- ranges: -1 is the first data row (Start) or the last row (Stop)
    void SetSelectRange(int32_t& Start, int32_t& Stop) const;
    void Select(int32_t Start, int32_t Stop);
    void Select_Remove(int32_t Start, int32_t Stop);
    void Select_Reverse(int32_t Start, int32_t Stop);
    void SelectAll() { Select(-1, -1); }
    void SelectAll_Remove() { Select_Remove(-1, -1); }
    void SelectAll_Reverse() { Select_Reverse(-1, -1); }
    void SelectUpward() { Select(-1, Row()); }
    void SelectUpward_Remove() { Select_Remove(-1, Row()); }
    void SelectUpward_Reverse() { Select_Reverse(-1, Row()); }
    void SelectDownward() { Select(Row(), -1); }
    void SelectDownward_Remove() { Select_Remove(Row(), -1); }
    void SelectDownward_Reverse() { Select_Reverse(Row(), -1); }
    void SelectAmong(int32_t Start, int32_t Stop) { Select(Start, Stop); }
    void SelectAmong_Remove(int32_t Start, int32_t Stop) { Select_Remove(Start, Stop); }
    void SelectAmong_Reverse(int32_t Start, int32_t Stop) { Select_Reverse(Start, Stop); }

    void Timer1Timer();

    uint8_t ScrollType = 0; // 0 none, 1 extend upward, 2 extend downward
    bool MoveKeyDowned = false;
    int32_t MouseOverRow = -1;
    int32_t RightMouseDownCol = -1, RightMouseDownRow = -1;
    int32_t SelectStartRow = -1, SelectStopRow = -1;
    bool SelectStarted = false;
    bool Ctrl_SelectStart = false;
    bool Ctrl_Selected = false;
    bool TimerDrawing = false;
    bool DidSelectFreeze = false;
    QTimer* Timer1 = nullptr;

    std::function<void(TStringGridList* Sender, const QString& ACaption)> OnShowCurrentLineCaptionEvent;
    std::function<void(TStringGridList* Sender)> OnDoubleClickEvent;
    // The owner's key-down handler; setting Key to 0 consumes the key.
    std::function<void(TStringGridList* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;

  protected:
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

  private:
    // Rule of the gestures: marks between the anchor and ARow as the gesture's modifiers say.
    void ApplyGesture(int32_t ARow, bool Ctrl, bool Shift);
    void MarkOnly(int32_t From, int32_t To);
    void MoveCurrent(int32_t ARow);
    // The data row at client Y; -1 over the header or below the rows.
    int32_t RowAtY(int Y) const;
    int HeaderHeight() const;
    void TimerDrawSelection_Upward();
    void TimerDrawSelection_Downward();
    void Repaint();

    int32_t FColMargin = 0;
    int32_t FRowMargin = 0;
    bool lastDragCtrl_ = false, lastDragShift_ = false;
};
