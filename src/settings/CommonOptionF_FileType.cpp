#include "CommonOptionF.h"

void TCommonOptionForm::SetFileTypes_Init() {}
void TCommonOptionForm::SetFileTypeListView() {}
void TCommonOptionForm::SetFileTypes() {}
void TCommonOptionForm::SetFileTypeDataFiles() {}
void TCommonOptionForm::SetFileTypeTempFile() {}
void TCommonOptionForm::DoSetFileTypeListView() {}
void TCommonOptionForm::ReadFileType(const QString&, bool) {}
bool TCommonOptionForm::WriteFileType(const QString&) { return false; }
void TCommonOptionForm::FileTypeSaveAs(uint8_t) {}
void TCommonOptionForm::RegisRead_FileType() {}
void TCommonOptionForm::RegisWrite_FileType() {}
void TCommonOptionForm::SetNoDropFileExts() {}
void TCommonOptionForm::SetInitDoNotDropFileExts() {}
bool TCommonOptionForm::ReadDoNotDropFileExts(const QString&) { return false; }
void TCommonOptionForm::InitDoNotDropFileExtBtnClick() {}
QString MakeUseFileTypeFrom(const QString&) { return {}; }
QString MakeUseFileTypeFromPChar(QStringView) { return {}; }
QStringList DefaultDoNotDropFileExts() { return {}; }
