/*
 * Sets Rows to 0 and leaves the document as it is.
 */
#include "Editors_BoxEdit.h"

void PasteTextBoxA(TCustomEditor*, TCharacterCodeType, int32_t, uint8_t, QStringView, const QString&,
                   TSerialFilesInfo*, int64_t& Rows) {
    Rows = 0;
}
