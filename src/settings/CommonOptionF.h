// The application options the editor's windows read: how progress windows form file names and how
// often they refresh. The settings issue builds the options window around these values.
// Invariant: without an options holder the file names a progress window forms are empty.
#pragma once

#include <QString>
#include <cstdint>

#include "foundation/M_Types.h"

// The application options holder.
struct TCommonOptionForm {
    TWindowNames FEditProgressWindowNames{wnExt, wnFullPath, wnRevFilePath};
    int32_t FEditProgressShortFolderNameLen = 20, FEditProgressShortFileNameLen = 20;
    QString FEditProgressNameNumberForwardStr, FEditProgressNameNumberBackwardStr = QStringLiteral(" ");
    QString FEditProgressNameReadOnlyForwardStr = QStringLiteral("★"), FEditProgressNameReadOnlyBackwardStr;

    // Taking up options another instance changed; the settings' issue completes these.
    virtual ~TCommonOptionForm() = default;
    // Re-reads the options, shows them in the controls and applies them in this instance.
    virtual void RegisRead() {}
    virtual void SetCurrentOptionItems() {}
    virtual void Execute_OtherApp() {}
};

struct TCommonOptionDatas {
    // The options holder, once the program made it.
    TCommonOptionForm* CommonOptionForm = nullptr;
    // Refresh period of a progress window (milliseconds) and whether only the timer refreshes it.
    uint16_t EditProgressInterval = 250;
    bool UseEditProgressInterval = false;
};

// The settings' program-wide values.
inline TCommonOptionDatas& CommonOptionDatas() {
    static TCommonOptionDatas datas;
    return datas;
}
