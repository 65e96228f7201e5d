#include "foundation/DataFolderNames.h"

#include <QRegularExpression>

namespace DataFolderNames {

const QStringList& OwnFiles() {
    static const QStringList names = {
        CanNotOpenFile,       ListViewItem,          CloseFileName,
        WorkFolderListFile,   IWDN_CreateTime,       ColorSetTemp,           TempColorSet,
        UseOption_Now,        UseOption_Now1,        UseOption_Now2,         UseOption_Common,
        UseOption_Temp,       UseOption_Temp1,       UseOption_Temp2,        UseOption_Prev,
        UseOption_Apply,      FileType_Open,         FileType_Save,          WorkFolderListLayout,
        WorkFileListLayout,   SearchDataLayout,      SearchOptionListLayout, DefinedSearchFileLayout,
        DiskSearchFilesLayout, RecentFilesLayout,    BookMarkListLayout,     WindowsListLayout,
        FileShellLayout,      SearchOptionFile,      LastSearchData,         CSV_Edit_List_Files,
        CSV_EditFiles,        SortProjectData,       ToolBtnList_All,        ToolBtnList_Top,
        ToolBtnList_Left,     ToolBtnList_Right,     ToolBtnList_Bottom};
    return names;
}

const QStringList& OwnListEndings() {
    static const QStringList endings = {WorkFolderSetExt,          u'.' + ToolBtnExt_All,   u'.' + ToolBtnExt_Top,
                                        u'.' + ToolBtnExt_Left,    u'.' + ToolBtnExt_Right, u'.' + ToolBtnExt_Bottom};
    return endings;
}

const QStringList& OwnFolders() {
    static const QStringList folders = {InitDir, OptionDir, ComboBoxDir, SearchWordDir, AutoSaveOptionDir, TP_ProjectDir};
    return folders;
}

} // namespace DataFolderNames

bool IsOwnDataFolderFileName(const QString& Name) {
    using namespace DataFolderNames;
    if (OwnFiles().contains(Name)) return true;
    for (const QString& ending : OwnListEndings())
        if (Name.size() > ending.size() && Name.endsWith(ending)) return true;
    // What a save that was cut off left of its temporary file.
    static const QRegularExpression temporary(QStringLiteral("^\\..+\\.[0-9]+-[0-9]+\\.tmp$"));
    return temporary.match(Name).hasMatch();
}
