// Small interface helpers shared by many windows: the new-file name made from a time stamp, labels
// that act as buttons (captions, colours and the one-pixel press shift), the two-part pop-up menus of
// list views (column-header part, separator, item part) and the line-number texts ("0/" or "1/" and
// a number) of the save-as-lines dialog. Invariant: a label moved down by a press moves back by the
// release, so a press-release pair leaves it where it was.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QWidget;
class QMenu;
class QTreeView;

// Name := the stamp "yymmddhhnnss" in the form the common option FNewFileAsDateType chooses (2 to 11);
// the stamp unchanged for any other form.
void GetNewFileNameAsDate(const QString& Stamp, QString& Name);

// Label buttons that open and close a part of a window (" ▽ ", " △ ", pressed " ▲ ", " ▼ ").
void ShowBtnsLabelInit(QLabel* Label, bool Shown);
void ShowBtnsLabelMouseEnter(QLabel* Label, bool Shown);
void ShowBtnsLabelMouseLeave(QLabel* Label, bool Shown);
void ShowBtnsLabelMouseDown(QLabel* Label);
void ShowBtnsLabelMouseUp(QLabel* Label);
// The label that closes a text part ("閉じる　" under the mouse, "テキスト" otherwise).
void TextLabelMouseEnter(QLabel* Label);
void TextLabelMouseLeave(QLabel* Label);
void TextLabelMouseDown(QLabel* Label);
void TextLabelMouseUp(QLabel* Label);
// A plain label button: red under the mouse, shifted while pressed, never styled.
void LabelMouseEnter(QLabel* Label);
void LabelMouseLeave(QLabel* Label);
void LabelMouseDown(QLabel* Label);
void LabelMouseUp(QLabel* Label);
// The three kinds of label button above.
enum class TLabelButtonKind { lbShowBtns, lbText, lbPlain };
// Gives Label the looks of its kind under the mouse, pressed and released, for its whole life;
// Shown tells a show-buttons label whether its buttons show now. A watcher of the release installed
// before this call sees the label released and back in its place.
void SetLabelButtonLooks(QLabel* Label, TLabelButtonKind Kind, std::function<bool()> Shown = {});
// Lets go of the Shown callbacks of every label button in Window: a window whose callbacks read its
// own members calls this in its destructor, since its labels still get events (a leave, a hide)
// while the base class takes them down after those members are gone.
void ForgetLabelButtonCallbacks(QWidget* Window);

// Sets Visible on the items strictly between From and To (from the first item when From is none or
// not among them; up to the last when To is none or not found after From).
void SetVisible_MenuItem(const QList<QAction*>& Items, QAction* From, QAction* To, bool Visible);
// Shows only the items before Separator (M1) or after it (M2) and pops Menu up at the screen Point.
void PopupMenu_M1(QMenu* Menu, QAction* Separator, const QPoint& Point);
void PopupMenu_M2(QMenu* Menu, QAction* Separator, const QPoint& Point);
// What an item of a list's pop-up needs of the list to act on: any row, or a chosen row.
enum TListItemNeed { lnRows = 1, lnChosen = 2 };
// The name of the item property that holds its TListItemNeed.
inline constexpr const char* kListItemNeedProperty = "ListItemNeed";
// Marks each of Items as needing Need of its list: shown disabled while the list lacks it.
void SetListItemsNeed(const QList<QAction*>& Items, TListItemNeed Need);
// Enables each marked item of Menu (and its sub-menus) by what ListView has: rows, a chosen row.
void EnableListItems(QTreeView* ListView, QMenu* Menu);
// Pops up the item part of Menu at MousePos (list client coordinates) below the column header, the
// header part on it; the marked items are enabled by what the list has first.
void ListViewContextPopup(QTreeView* ListView, const QPoint& MousePos, bool& Handled, QMenu* Menu,
                          QAction* Separator);

// "0/" when lines count from 0, else "1/".
QString GetSymbolFromZero(bool FromZero);
// The first line's number: 0 when lines count from 0, else 1.
int64_t GetBeginLine(bool FromZero);
// Splits a line-number text "0/N" or "1/N": FromZero and the number's text ("1" for a text of at
// most 2 characters, counted from 1).
void GetLineStr_SaveAsLines(const QString& Text, bool& FromZero, QString& LineText);
// The line number of the text (1 when it is not a number), less 1 when ToZeroBased and it counts from 1.
int64_t GetLine_SaveAsLines(const QString& Text, bool& FromZero, bool ToZeroBased);
// The line of the text as a 0-based number.
int64_t GetLine_SaveAsLines(const QString& Text);
