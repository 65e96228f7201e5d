// Records that the list windows exchange about files: the file information of a document, a
// bookmark entry, a recent file, a dropped file and a list-view column. Invariant: enumerator and
// set values are the ones stored in the documents' "FileInfo.dat" files.
#pragma once

#include "M_DateTimes.h"
#include "M_Types.h"

#include <QString>
#include <Qt>
#include <cstdint>
#include <vector>

// The window flags of a document kept in "FileInfo.dat" [FileInfo] "BoolInfo", bit n for member n.
enum TBoolFileInfo : uint8_t { bfiFileSet = 0, bfiDelCheck = 1, bfiWordWrap = 2, bfiReadOnly = 3 };
using TBoolFileInfos = TSet<TBoolFileInfo, uint8_t>;

struct TFileInfo {
    QString FileName;
    QString Version;
    TCharacterCodeType C_Code = ccNone;
    TCharacterCodeType WFC_Code = ccNone;
    uint8_t LineEndCodeType = 0;
    int32_t LineEndCodeSet = 0;
    int64_t LinesCount = 0;
    int64_t ReturnsCount = 0;
    int64_t CharsCount = 0;
    int32_t BookMarksCount = 0;
    int64_t SearchWordCount = -1;
    TDateTime SearchBeginTime = -1.0;
    uint8_t EditType = 0;
    TBoolFileInfos BoolInfo;
    int64_t ActiveTimes = 0;
    int64_t AccessTimes = 0;
    uint32_t AccessCounts = 0;
    TDateTime FileCreateTime = 0;
    TDateTime LastAccessTime = 0;
    TDateTime OpenTime = 0, CloseTime = 0, SaveTime = 0, EditTime = 0;
    QString IndWorkDirName, IndWorkDirStr;
    bool Opened = false;
    int32_t OpenIndex = 0;
    bool Compressed = false;
};

struct TBookMarkInfo {
    QString BookMarkID;
    QString BookMarkName;
    uint32_t BookMarkAccess = 0;
    TDateTime BookMarkCreateTime = 0, BookMarkAccessTime = 0;
    QString FileName;
    bool Opened = false;
    int64_t CharsCount = 0, LinesCount = 0, ReturnsCount = 0;
    TDateTime FileCreateTime = 0, LastAccessTime = 0;
    int32_t BookMarksCount = 0;
    QString Version;
};

struct TRecentFilesInfo {
    QString FileName;
    TCharacterCodeType CharCode = ccNone;
    TDateTime RecentFileTime = 0;
};

struct TDropFileInfo {
    QString DropFileName;
    TCharacterCodeType DropCharCode = ccNone;
};

struct TColumnInfo {
    Qt::Alignment Alignment = Qt::AlignLeft;
    QString Caption;
    int32_t Width = 0;
};
using TColumnInfoArray = std::vector<TColumnInfo>;
