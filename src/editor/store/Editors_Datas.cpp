/*
 * Returns the one shared instance, built on the first call.
 */
#include "Editors_Datas.h"

TEditorsDatas& EditorsDatas()
{
    static TEditorsDatas datas;
    return datas;
}
