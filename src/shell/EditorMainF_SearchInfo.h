// The search-information line: the three items at the left of a menu bar (direction, search word
// with its option letters, replace word with an arrow or a cross) that the program paints itself,
// their captions and visibility, the rack of one saved search setting, applying a setting to a
// document, and switching the highlighting of hits.
// Invariant: a shown word never ends in the first half of a surrogate pair and shows control
// characters as "[" + two hexadecimal digits + "]".
#pragma once

#include <QString>
#include <cstdint>

#include "EditorMainF.h"

struct TSearchDatas;
class QMenuBar;

// Whether the record names a search word (typed, or a word file) that was usable.
bool HasUsableSearchWord(const TSearchDatas& D);
// Word cut to MaxNum characters (one less when the cut would split a pair), its control characters
// shown as codes.
QString ShownSearchWord(const QString& Word, int32_t MaxNum, bool SpaceVisible, bool Space2Visible);
// The option letters of D for ShowType (0 none, 1 the letters of the options that are on, " " when
// none is, 2 a letter or OffStr for each of the seven positions).
QString SearchOptionLetters(const TSearchDatas& D, int32_t ShowType, const QString& OffStr);
// The painter over Bar that draws the search-information items of the bar (made on first use).
QWidget* SearchInfoPainterOf(QMenuBar* Bar);

// ---- The result list's search-information commands; Main is the main window.
// The list's pop-up menu opens: its word-file items are enabled when the run took a word from a file.
void DSLPopupMenuPopup(TEditorMainForm* Main);
// Offers the result list's search-information items only where they have something to act on.
void SetSearchInfoItems_DSL(TEditorMainForm* Main);
// Shows the run's search-word (IsSearchWord) or replace-word file in the main file viewer.
void DSL_ViewWordFilePopItemClick(TEditorMainForm* Main, bool IsSearchWord);
// "検索情報表示(&V)": the list's three items shown or hidden by turns.
void DSL_DoShowSearchMenuItemClick(TEditorMainForm* Main);
// The rack := the list's setting (a notice when it has none); the rack applied to the list (a
// notice when it is empty); the run's own setting applied to the list.
void DSL_RackSearchInfoSaveItemClick(TEditorMainForm* Main);
void DSL_RackSearchInfoApplyItemClick(TEditorMainForm* Main);
void DSL_OriginalSearchInfoPopItemClick(TEditorMainForm* Main);
// The search dialog with the list's stored setting (searches only).
void DSL_SearchSetInfoItemClick(TEditorMainForm* Main);
// The search-information window for the list.
void DSL_SearchInfoListItemClick(TEditorMainForm* Main);
// Highlighting of hits in the list switched by the item's check.
void DSL_DoAccentSearchedWordItemClick(TEditorMainForm* Main);
// The three items' menus open: their twins take the state and keys of the search menu's items.
void DSL_FindDirShowItemClick(TEditorMainForm* Main);
void DSL_SearchWordItemClick(TEditorMainForm* Main);
void DSL_ReplaceWordItemClick(TEditorMainForm* Main);
