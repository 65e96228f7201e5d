#include "CommonOptionF.h"

namespace {
TCommonOptionHost* gHost = nullptr;
} // namespace

void SetCommonOptionHost(TCommonOptionHost* Host) { gHost = Host; }
TCommonOptionHost* CommonOptionHost() { return gHost; }

TCommonOptionForm* CommonOptionForm() {
    return dynamic_cast<TCommonOptionForm*>(CommonOptionDatas().CommonOptionForm);
}

TCommonOptionForm::TCommonOptionForm() = default;
TCommonOptionForm::~TCommonOptionForm() {
    if (CommonOptionDatas().CommonOptionForm == this) CommonOptionDatas().CommonOptionForm = nullptr;
}
void TCommonOptionForm::RegisRead() {}
void TCommonOptionForm::RegisRead_AppWindowSize() {}
void TCommonOptionForm::RegisRead_Common() {}
void TCommonOptionForm::RegisWrite() {}
void TCommonOptionForm::RegisWrite_Common() {}
void TCommonOptionForm::RegisWrite_CommonA() {}
void TCommonOptionForm::SetCurrentOptionItems() {}
void TCommonOptionForm::SetCurrentValues() {}
void TCommonOptionForm::Execute() {}
void TCommonOptionForm::Execute_OtherApp() {}
void TCommonOptionForm::SetWindowTabs() {}
void TCommonOptionForm::SetOptionWindowName() {}
void TCommonOptionForm::SetEditProgressWindowName() {}
void TCommonOptionForm::SetSearchOption() {}
void TCommonOptionForm::SetDiskSearchListInfo() {}
void TCommonOptionForm::SetSearchWordAccent() {}
void TCommonOptionForm::SetCommonWorkFileNameA() {}
void TCommonOptionForm::SetWorkDirList() {}
void TCommonOptionForm::SetMemoFileDirList() {}
void TCommonOptionForm::CopyWindowNamesToTemp() {}
