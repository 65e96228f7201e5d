#include "Editors_BoxEdit.h"

void DeleteBox(TCustomEditor*, int64_t, int64_t, bool) {}
