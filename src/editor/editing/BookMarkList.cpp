/*
 * Makes a list row from a bookmark of an open document and adds it unless its name and file name
 * are already listed. AddBookMarkList_AIndex checks the index, gathers the fields through
 * GetBookMarkListInfo and passes the row to the virtual AddBookMarkList, which a derived window
 * can override.
 */
#include "BookMarkList.h"

#include <QDir>

#include "editor/store/Editors.h"
#include "editor/store/Editors_Types.h"
#include "foundation/M_FileTimes.h"
#include "platform/ProgramIdentity.h"

TBookMarkInfo TBookMarkList::GetBookMarkListInfo(const TCommonData& C, int32_t AIndex, TDateTime ATime) {
    TBookMarkInfo info;
    // The bookmark vectors are checked one by one, so a shorter one yields its default and not a
    // read past its end.
    const auto at = [AIndex](const auto& Values, auto Default) {
        return AIndex >= 0 && size_t(AIndex) < Values.size() ? Values[size_t(AIndex)] : Default;
    };
    info.BookMarkID = at(C.C_BookMarkIDs, QString());
    info.BookMarkName = at(C.C_BookMarkNames, QString());
    info.BookMarkAccess = at(C.C_BookMarkAccesses, uint32_t(0));
    info.BookMarkCreateTime = at(C.C_BookMarkCreateTimes, 0.0);
    info.BookMarkAccessTime = at(C.C_BookMarkAccessTimes, 0.0);
    info.FileName = C.C_CurrentFileName;
    info.Opened = true;
    // The last index counts from 0, so 9 means 10 characters and -1 means none.
    info.CharsCount = C.C_LastCharIndex + 1;
    info.LinesCount = C.C_LastLine + 1;
    info.ReturnsCount = C.C_LastReturnCharY + 1;
    info.BookMarksCount = C.C_BookMarkCount;
    info.FileCreateTime = ATime;
    info.LastAccessTime = C.C_LastAccessTime;
    info.Version = ProgramIdentity().VersionText;
    return info;
}

void TBookMarkList::AddBookMarkList_AIndex(TCustomEditor* AEditor, int32_t AIndex) {
    if (!AEditor || !AEditor->FCommon || AIndex < 0) return;
    const TCommonData& c = *AEditor->FCommon;
    if (size_t(AIndex) >= c.C_BookMarkNames.size()) return;
    // Tested before the file time is fetched, so a listed bookmark costs no file access.
    if (GetBookMarkListViewIndex(c.C_BookMarkNames[size_t(AIndex)], c.C_CurrentFileName) >= 0) return;
    const TDateTime created =
        c.C_MainUseWorkDir.isEmpty()
            ? 0
            : FileCreateTimeFrom(QDir(c.C_MainUseWorkDir).filePath(QStringLiteral("FileInfo.dat")));
    AddBookMarkList(GetBookMarkListInfo(c, AIndex, created));
}
