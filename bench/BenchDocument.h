// What the benchmark programs that load a document share: an empty document over a fresh work
// folder, and loading a file into it as the program does.
#pragma once

#include <QFileInfo>
#include <QString>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Load.h"

namespace bench {

// Makes the pane's document empty, with `work` as its work folder and `file`'s size as its total.
inline void PrepareDocument(TCustomEditor& ed, const QString& work, const QString& file)
{
    TCommonData& c = *ed.FCommon;
    c.C_MainUseWorkDir = work + u'/';
    c.C_Lines->Clear();
    c.C_UseMassNumes->SetBoolsLength(0);
    c.C_LastLine = c.C_LastReturnCharY = c.C_LastCharIndex = c.C_LastMassFileNameNum = -1;
    c.C_TotalFileSize = QFileInfo(file).size();
}

// Loads the whole file in `code` into the prepared document; returns whether the load succeeded.
inline bool LoadDocument(TCustomEditor& ed, const QString& file, TCharacterCodeType code)
{
    Open_OpenFile(&ed);
    const bool ok = LoadAllFile(&ed, file, code, 123, 0, false, 0, -1, false, nullptr);
    SetLinesInfoFromFile(&ed);
    Close_OpenFile(&ed);
    return ok;
}

// Drops every resident block and empties the list of blocks in use.
inline void SwapOutAll(TCustomEditor& ed)
{
    TCommonData& c = *ed.FCommon;
    c.C_CurrentUsingStrMasses.clear();
    for (int32_t k = 0; k < c.C_Lines->Count(); ++k)
        if (!c.C_Lines->Get(k)->MassStr.isEmpty()) DeleteMassInfo(&ed, c.C_Lines->Get(k));
}

// A full repaint of the pane into its backing image.
inline void FullPaint(TCustomEditor& ed)
{
    ed.FClipHandle = QRegion(0, 0, ed.FClientWidth, ed.FClientHeight);
    ed.FErase = true;
    ed.Paint();
}

}  // namespace bench
