#include "Mireza_Datas.h"

TMirezaDatas& MirezaDatas() {
    static TMirezaDatas datas;
    return datas;
}

bool& StatusBarClicked() {
    static bool clicked = false;
    return clicked;
}
