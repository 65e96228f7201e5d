#include "Mireza_Datas.h"

TMirezaDatas& MirezaDatas() {
    static TMirezaDatas datas;
    return datas;
}
