// The names the program gives what it writes directly into its data folder: its files, the endings of
// the lists it saves there under a name the user gives, and the sub-folders that are its own whole.
// Invariant: every writer into the data folder takes its name from here; the clean-up program and
// the own-entry test read the same names, so a new file cannot be left behind.
#pragma once

#include <QString>
#include <QStringList>

namespace DataFolderNames {
// Files the start and the end of an instance write and take away again.
inline const QString CanNotOpenFile = QStringLiteral("CanNotOpenFile.txt");
inline const QString ListViewItem = QStringLiteral("ListViewItem.tmp");
inline const QString CloseFileName = QStringLiteral("CloseFileName.tmp");
// The individual work folder list and its creation times.
inline const QString WorkFolderListFile = QStringLiteral("WorkFolderList.lst");
inline const QString IWDN_CreateTime = QStringLiteral("IWDN_CreateTime.lst");
// The colours while the options dialog is open.
inline const QString ColorSetTemp = QStringLiteral("ColorSet.tmp");
inline const QString TempColorSet = QStringLiteral("TempColorSet.wrk");
// The option sets.
inline const QString UseOption_Now = QStringLiteral("UseOption_Now.mzd");
inline const QString UseOption_Now1 = QStringLiteral("UseOption_Now1.mzd");
inline const QString UseOption_Now2 = QStringLiteral("UseOption_Now2.mzd");
inline const QString UseOption_Common = QStringLiteral("UseOption_Common.mzd");
inline const QString UseOption_Temp = QStringLiteral("UseOption_Temp.mzd");
inline const QString UseOption_Temp1 = QStringLiteral("UseOption_Temp1.mzd");
inline const QString UseOption_Temp2 = QStringLiteral("UseOption_Temp2.mzd");
inline const QString UseOption_Prev = QStringLiteral("UseOption_Prev.mzd");
inline const QString UseOption_Apply = QStringLiteral("UseOption_Apply.mzd");
// The file-type lists shared by the instances.
inline const QString FileType_Open = QStringLiteral("FileType_Open.mzd");
inline const QString FileType_Save = QStringLiteral("FileType_Save.mzd");
// The column layouts of the list windows.
inline const QString WorkFolderListLayout = QStringLiteral("WorkFolderList.mzd");
inline const QString WorkFileListLayout = QStringLiteral("WorkFileList.mzd");
inline const QString SearchDataLayout = QStringLiteral("SearchData.mzd");
inline const QString SearchOptionListLayout = QStringLiteral("SearchOptionList.mzd");
inline const QString DefinedSearchFileLayout = QStringLiteral("DefinedSearchFile.mzd");
inline const QString DiskSearchFilesLayout = QStringLiteral("DiskSearchFiles.mzd");
inline const QString RecentFilesLayout = QStringLiteral("RecentFiles.mzd");
inline const QString BookMarkListLayout = QStringLiteral("BookMarkList.mzd");
inline const QString WindowsListLayout = QStringLiteral("WindowsList.mzd");
inline const QString FileShellLayout = QStringLiteral("File_Shell.mzd");
// The search's records and lists.
inline const QString SearchOptionFile = QStringLiteral("SearchOptionFile.mzd");
inline const QString LastSearchData = QStringLiteral("LastSearchData.mzd");
// The CSV editing lists and the text processing projects.
inline const QString CSV_Edit_List_Files = QStringLiteral("CSV_Edit_List_Files.mzd");
inline const QString CSV_EditFiles = QStringLiteral("CSV_EditFiles.mzd");
inline const QString SortProjectData = QStringLiteral("SortProjectData.mzd");
// The toolbar button lists of the five places.
inline const QString ToolBtnList_All = QStringLiteral("ToolBtnList_All.tbs");
inline const QString ToolBtnList_Top = QStringLiteral("ToolBtnList_Top.tbs");
inline const QString ToolBtnList_Left = QStringLiteral("ToolBtnList_Left.tbs");
inline const QString ToolBtnList_Right = QStringLiteral("ToolBtnList_Right.tbs");
inline const QString ToolBtnList_Bottom = QStringLiteral("ToolBtnList_Bottom.tbs");
// The extensions of the toolbar button sets of the five places (without the dot).
inline const QString ToolBtnExt_All = QStringLiteral("tba");
inline const QString ToolBtnExt_Top = QStringLiteral("tbt");
inline const QString ToolBtnExt_Left = QStringLiteral("tbl");
inline const QString ToolBtnExt_Right = QStringLiteral("tbr");
inline const QString ToolBtnExt_Bottom = QStringLiteral("tbb");

// Every file above.
const QStringList& OwnFiles();
// The endings of the lists saved under a name the user gives: individual work folder sets ("wfl")
// and the toolbar button sets of the five places.
inline const QString WorkFolderSetExt = QStringLiteral(".wfl");
const QStringList& OwnListEndings();

// Sub-folders that are the program's own whole.
inline const QString InitDir = QStringLiteral("Init");
inline const QString OptionDir = QStringLiteral("Option");
inline const QString ComboBoxDir = QStringLiteral("ComboBox");
inline const QString SearchWordDir = QStringLiteral("SearchWord");
inline const QString AutoSaveOptionDir = QStringLiteral("AutoSaveOption");
inline const QString TP_ProjectDir = QStringLiteral("TP_Project");
const QStringList& OwnFolders();
} // namespace DataFolderNames

// Whether Name is one the program gives a file directly in its data folder: a file of the list, a
// list saved under a user's name with one of the program's endings, or a temporary file of a save
// (".<name>.<pid>-<n>.tmp").
bool IsOwnDataFolderFileName(const QString& Name);
