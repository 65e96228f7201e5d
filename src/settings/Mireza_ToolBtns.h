// The four shown-button lists of the main window's toolbars (top, left, right, bottom) with their display
// switches, and the factory lists read from the toolbar-button file "MZ_Init.tba" of the data folder's
// "Init". An entry is a command item of TempMenu, or nil for a spacer.
// Invariant: every entry that is not a spacer points into TempMenu, so the lists are refilled whenever
// TempMenu is rebuilt.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class TMenuItem;

// One toolbar's buttons in order; nil stands for a spacer.
using TToolBtnList = std::vector<TMenuItem*>;

struct TToolBtnDatas {
    TToolBtnList ShowToolBtnList_Top, ShowToolBtnList_Left, ShowToolBtnList_Right, ShowToolBtnList_Bottom;
    bool ToolBarShow_Top = true, ToolBarShow_Left = true, ToolBarShow_Right = true, ToolBarShow_Bottom = true;
    bool ToolBarFlatBtn = true, ToolBarWrap_Top = true;
};
// The toolbars' program-wide values.
TToolBtnDatas& ToolBtnDatas();

// The shown-button list of a position: 0 top, 1 left, 2 right, 3 bottom; nil for another number.
TToolBtnList* GetShowToolBtnList(int32_t Pos);
// Unless ListUpFinish is already set: appends to List the first item below MenuItem (depth first)
// whose image number is ImageIndex and sets ListUpFinish; nothing when there is none.
void ListUp(TToolBtnList& List, int32_t ImageIndex, const TMenuItem& MenuItem);
// Reads position Pos's block of a toolbar-button file from Reader's place into List (emptied first):
// nothing when the block does not begin with (Pos + 1) * 10000; then image numbers up to the end mark
// (a value above 10000) or the data's end; -1 a spacer, others the first TempMenu item with that image.
// Offset moves past what was read.
void ReadToolBtnBlock(const QByteArray& Data, int64_t& Offset, int32_t Pos, TToolBtnList& List);
// Fills the four lists from AppDataDir + "/Init/MZ_Init.tba"; when the file cannot be opened, tells
// the user and leaves the lists as they are.
void SetInitShowToolBtnList();
