#include "OpenSameSearchFileF.h"

#include <QString>
#include <QWidget>

bool AskOpenSameSearchFile(QWidget*, const QString&, uint8_t, uint8_t, uint8_t& OpenSameSearchFileType) {
    OpenSameSearchFileType = 2;
    return false;
}
