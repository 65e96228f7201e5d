// Which folder history a work-folder dialog serves, told by its opener before the dialog is made,
// so that the history editor it opens edits that opener's folder box.
#pragma once

#include <cstdint>

// The folder history being served; it names the history editor's registry key and the drop-down it
// edits.
enum TWorkDirType : uint8_t {
    wdWorkDir_Common,
    wdWorkDir_DSL,
    wdWorkFiler,
    wdMemoFile,
    wdSearch_DSL,
    wdSearch_SearchWord,
    wdSearchFolder_Edit,
    wdIndWorkDirSet,
    wdCommonOption_CommonWorkDir
};

// Set by the opener before it opens a work-folder dialog or the folder history editor.
inline TWorkDirType TempWorkDirType = wdWorkDir_Common;

// Who opened the common work or file-search-list folder chooser; it names the placement kept for
// that opener (none: centred, not kept).
enum TWorkDirShowType : uint8_t {
    wdsCommonWorkFile,
    wdsSetCommonWorkDir,
    wdsCopyCommonWorkFileSel,
    wdsShowDSL,
    wdsNone
};

// Set by the opener before the chooser shows; the chooser takes it and puts wdsNone back.
inline TWorkDirShowType TempWorkDirShowType = wdsNone;
