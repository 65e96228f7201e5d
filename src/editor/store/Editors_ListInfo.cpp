/*
 * Saves the working state of an open document into its work folder and restores it. Settings are
 * lists of save and load pairs, so one list serves both directions; the view position, swap-file
 * numbers and block table go into a binary file read in the order it was written. LoadListInfo
 * checks the state files, loads them, then checks the blocks against their swap files; on failure
 * it empties the record and sets C_Closed, which stops the savers. Settings must load before the
 * binary file, because the quick word wrap flag decides its layout. LoadBefore and LoadAfter frame
 * a fresh load instead.
 */
#include "Editors_ListInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_TempPos.h"
#include "Editors_UndoFiles.h"
#include "M_DateTimes.h"
#include "M_IniFiles.h"
#include "Mireza_Utils.h"
#include "Search_Datas.h"
#include "platform/BinaryIO.h"
#include "platform/FileReader.h"
#include "platform/FileWriter.h"
#include "platform/Tuning.h"
#include "editor/view/Editors_Scroll.h"
#include "platform/LineEnds.h"
#include "foundation/OwnWorkFolders.h"

namespace {

const QString kDataInfo = QStringLiteral("DataInfo");

// The slash is added only when it is missing, so both spellings of the folder give the same path.
// An empty folder yields the bare name, which would point into the current directory; the savers
// that use this path therefore test WorkDirExists first.
QString WorkFile(const TCommonData& c, const QString& name)
{
    QString dir = c.C_MainUseWorkDir;
    if (!dir.isEmpty() && !dir.endsWith(u'/')) dir += u'/';
    return dir + name;
}

bool WorkDirExists(const TCommonData& c) { return !c.C_MainUseWorkDir.isEmpty() && QFileInfo(c.C_MainUseWorkDir).isDir(); }

// Creates a folder (with missing parents) private to the user.
void MakePrivateDir(const QString& dir)
{
    // A folder that is already there keeps the permissions it has; the mode below is set only
    // after this function created the folder.
    if (QFileInfo(dir).isDir()) return;
    QDir().mkpath(dir);
    ::chmod(QFile::encodeName(dir).constData(), 0700);
}

// Replaces FileName whole with Bytes: written to a temporary file beside it, then renamed over it.
void ReplaceFile(const QString& FileName, const QByteArray& Bytes)
{
    // The temporary file lies in the same folder so that the rename stays within one file system,
    // where it swaps the old file for the new one in a single step. Until then the old file is
    // untouched, so a failed write costs only the new state.
    const QString temp = FileName + QStringLiteral(".tmp");
    try {
        plat::FileWriter f(temp, plat::FileWriter::Mode::Create, 0600);
        f.Write(Bytes);
        // Closing inside the try block lets an error that shows up only on closing stop the rename
        // as well.
        f.Close();
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(FileName).constData()) != 0) {
        QFile::remove(temp);
        throw EFileError(QStringLiteral("ファイル %1 を作成できません。").arg(FileName), 0);
    }
}

// Shows the error and returns; the exception ends here. A caller that reports this way lets the
// steps after it run, while a function without its own catch passes the failure up.
void ReportError(TCustomEditor* e, const QString& where, const std::exception& ex)
{
    Message_Error_Editor(QStringLiteral("Editors_Assist -> ") + where + QStringLiteral("\r\n") + ExceptionMessage(ex),
                         e->GetEditControl());
}

// The key prefix of each journal kind, in the order of the kinds.
const char* const kJournalKeys[16] = {"UndoEditType", "UndoEditSize", "UndoEditInfo", "UndoSaveInfo", "LineInfoData",
                                      "LineUseData",  "LineUseData_2", "InsertData",  "OverWriteData", "DeleteData",
                                      "UndoData",     "BookMarkData",  "OptionData",  "SelectDropData", "SearchWordData",
                                      "ReplaceWordData"};

// A view of one journal kind's fields. Apart from file, the members point into the record, so
// writing through them changes it, and they must not outlive it. file is a copy of the pointer at
// the time of the call, so the list has to be built again after a journal was reopened. A null
// size or use tells the two groups of kinds apart.
struct JournalRefs {
    int64_t* size = nullptr;  // the four record kinds only
    int64_t* pos;
    int32_t* count;
    int32_t* index;
    bool* use = nullptr;  // the twelve data kinds only
    QFile* file = nullptr;
};

// The held kinds come first, then the others, and callers use the position as an index into
// kJournalKeys. The two macro lists and the key table must therefore stay in the same order; a
// kind moved in one place alone would be saved under another kind's key.
std::vector<JournalRefs> JournalFields(TCommonData& c)
{
    std::vector<JournalRefs> r;
#define MRZA_REF_HELD(k) r.push_back({&c.C_##k##FileSize, &c.C_##k##FilePos, &c.C_##k##FileCount, &c.C_##k##FileIndex, nullptr, c.C_##k##File});
    MRZA_JOURNAL_HELD(MRZA_REF_HELD)
#undef MRZA_REF_HELD
#define MRZA_REF_UNHELD(k) r.push_back({nullptr, &c.C_##k##FilePos, &c.C_##k##FileCount, &c.C_##k##FileIndex, &c.C_##k##FileUse, c.C_##k##File});
    MRZA_JOURNAL_UNHELD(MRZA_REF_UNHELD)
#undef MRZA_REF_UNHELD
    return r;
}

// One [DataInfo] key: how it is written and how it is read back.
struct IniField {
    // Either half may be empty, but calling an empty std::function throws. SaveListInfoA calls
    // save without a test and LoadListInfo_CSV_Option does the same with load, so an entry of
    // DataInfoFields needs a save and an entry of CsvFields needs a load. The opposite loops test
    // for the missing half.
    std::function<void(TM_MemIniFile&, TCommonData&)> save, load;
};

// The value passes through a 32-bit integer both ways, so T may be an enumeration or a small
// integer type; wider counters use Int64Field. Key, member pointer and default are captured by
// copy because the two functions run after this call has returned.
template <typename T>
IniField NumField(const QString& k, T TCommonData::*m, int32_t def)
{
    return {[=](TM_MemIniFile& i, TCommonData& c) { i.WriteInteger(kDataInfo, k, int32_t(c.*m)); },
            [=](TM_MemIniFile& i, TCommonData& c) { c.*m = T(i.ReadInteger(kDataInfo, k, def)); }};
}
// For character indexes and line numbers, which are kept as 64-bit values and would be cut off by
// NumField.
IniField Int64Field(const QString& k, int64_t TCommonData::*m, int64_t def)
{
    return {[=](TM_MemIniFile& i, TCommonData& c) { i.WriteInt64(kDataInfo, k, c.*m); },
            [=](TM_MemIniFile& i, TCommonData& c) { c.*m = i.ReadInt64(kDataInfo, k, def); }};
}
IniField BoolField(const QString& k, bool TCommonData::*m, bool def)
{
    return {[=](TM_MemIniFile& i, TCommonData& c) { i.WriteBool(kDataInfo, k, c.*m); },
            [=](TM_MemIniFile& i, TCommonData& c) { c.*m = i.ReadBool(kDataInfo, k, def); }};
}
IniField StrField(const QString& k, QString TCommonData::*m, const QString& def)
{
    return {[=](TM_MemIniFile& i, TCommonData& c) { i.WriteString(kDataInfo, k, c.*m); },
            [=](TM_MemIniFile& i, TCommonData& c) { c.*m = i.ReadString(kDataInfo, k, def); }};
}
IniField StrExField(const QString& k, QString TCommonData::*m, const QString& def)
{
    return {[=](TM_MemIniFile& i, TCommonData& c) { i.WriteStringEx(kDataInfo, k, c.*m); },
            [=](TM_MemIniFile& i, TCommonData& c) { i.ReadStringEx(kDataInfo, k, def, c.*m); }};
}
// An option set is stored as its raw bits. A set using the top bit of 32 is written as a negative
// number and regains its bits through the unsigned cast: 0x80000000 goes out as -2147483648 and
// comes back as 0x80000000. The default 0 is the empty set.
template <typename S>
IniField SetField(const QString& k, S TCommonData::*m)
{
    return {[=](TM_MemIniFile& i, TCommonData& c) { i.WriteInteger(kDataInfo, k, int32_t((c.*m).ToRaw())); },
            [=](TM_MemIniFile& i, TCommonData& c) {
                c.*m = S::FromRaw(typename S::Raw(uint32_t(i.ReadInteger(kDataInfo, k, 0))));
            }};
}
// For keys that other readers of the file look at or that are kept for information. The loader
// sees the empty second half and leaves the record as it is.
IniField WriteOnly(std::function<void(TM_MemIniFile&, TCommonData&)> save) { return {std::move(save), nullptr}; }

// C_EditSystemTime := the parts of C_EditDateTime.
void SetEditSystemTime(TCommonData& c)
{
    // Follows the field order of the Windows SYSTEMTIME structure, with the weekday in third
    // place. Qt counts Monday as 1 and Sunday as 7, and the remainder by 7 turns Sunday into 0 and
    // leaves the other days alone. SaveListInfoA reads the same positions back and skips the
    // weekday, which follows from the date.
    const QDateTime t = QDateTimeFromDateTime(c.C_EditDateTime);
    const QDate d = t.date();
    const QTime h = t.time();
    c.C_EditSystemTime = {uint16_t(d.year()), uint16_t(d.month()), uint16_t(d.dayOfWeek() % 7), uint16_t(d.day()),
                          uint16_t(h.hour()),  uint16_t(h.minute()), uint16_t(h.second()),         uint16_t(h.msec())};
}

// Puts the defaults in place of the values of [DataInfo] that no document has; true when there was
// one (the file is damaged).
bool ResetValuesOutOfRange(TCommonData& c)
{
    constexpr int64_t kMaxIndex = int64_t(1) << 62;
    // The limit is exact: 1431655765 / 2 is 715827882 in whole numbers, and the sum is 2147483647,
    // the largest 32-bit integer. LoadListInfoA_A forms this sum for C_MaxStrMassLength, so one
    // more would overflow there.
    constexpr int32_t kMaxStrMassLength = 1431655765;  // L + L div 2 stays an Integer
    bool damaged = false;
    // Both bounds belong to the range. The arguments have separate deduced types, so the int64_t
    // casts in the calls keep each comparison and assignment in the width of its field.
    auto keep = [&](auto& v, auto lo, auto hi, auto def) {
        if (v >= lo && v <= hi) return;
        v = def;
        damaged = true;
    };
    keep(c.C_StrMassLength, 0, kMaxStrMassLength, 0);
    // -1 is accepted because it is the value of an empty record, as PrepareForLoad sets it; a
    // document with one line has 0 here.
    keep(c.C_LastLine, int64_t(-1), kMaxIndex, int64_t(0));
    keep(c.C_LastReturnCharY, int64_t(-1), kMaxIndex, int64_t(0));
    keep(c.C_LastCharIndex, int64_t(-1), kMaxIndex, int64_t(0));
    // Written as a negated range so that a value that is not a number is caught too: each
    // comparison with NaN is false, and the negation makes that a reset. The separate date parts
    // are rebuilt along with it, since the next save derives the date from them.
    if (!(c.C_EditDateTime >= kMinDateTime && c.C_EditDateTime < kMaxDateTime)) {
        c.C_EditDateTime = 0;
        SetEditSystemTime(c);
        damaged = true;
    }
    return damaged;
}

// Turns the bare word into the key string, so the word in the list is the name in the file.
// Changing the spelling of such a word changes the file format, and values saved under the former
// key would load as defaults. The CSV list further down uses the macro as well.
#define F(name) QStringLiteral(#name)

// Every key of [DataInfo], in the order they are written.
std::vector<IniField> DataInfoFields()
{
    // The same list is walked for saving and for loading, so a setting added here takes part in
    // both. Finished and ListCount are written without being loaded into the record:
    // CheckStateFiles reads Finished by itself, and the number of blocks is taken from
    // ListInfo.wrk. The lambdas receive the record as an argument, so the list holds no reference
    // to a document.
    std::vector<IniField> v = {
        StrExField(F(FileName), &TCommonData::C_CurrentFileName, QString()),
        BoolField(F(FileNamed), &TCommonData::C_FileNamed, true),
        StrField(F(Version), &TCommonData::C_VersionStr, QStringLiteral("32.05.01.02")),
        WriteOnly([](TM_MemIniFile& i, TCommonData&) { i.WriteBool(kDataInfo, F(Finished), true); }),
        WriteOnly([](TM_MemIniFile& i, TCommonData& c) { i.WriteInteger(kDataInfo, F(ListCount), c.C_Lines->Count()); }),
        BoolField(F(ReadOnly), &TCommonData::C_ReadOnly, false),
        BoolField(F(Compressed), &TCommonData::C_Compressed, false),
        NumField(F(PreActiveEditorType), &TCommonData::C_PreActiveEditorType, 1),
        BoolField(F(InsertKey), &TCommonData::C_InsertKey, true),
        {[](TM_MemIniFile& i, TCommonData& c) { i.WriteFloat(kDataInfo, F(LastAccessTime), c.C_LastAccessTime); },
         [](TM_MemIniFile& i, TCommonData& c) {
             c.C_LastAccessTime =
                 i.ReadFloat(kDataInfo, F(LastAccessTime), DateTimeFromQDateTime(QDateTime::currentDateTime()));
         }},
        NumField(F(InputMode), &TCommonData::C_InputMode, 2),
        BoolField(F(ImeOpened), &TCommonData::C_ImeOpened, false),
        BoolField(F(DoShowCtrlCode0), &TCommonData::C_DoShowCtrlCode0, true),
        BoolField(F(DoShowCtrlCode1), &TCommonData::C_DoShowCtrlCode1, true),
        {[](TM_MemIniFile& i, TCommonData& c) { i.WriteString(kDataInfo, F(Conversion), QString::number(c.C_Conversion)); },
         [](TM_MemIniFile& i, TCommonData& c) { c.C_Conversion = i.ReadString(kDataInfo, F(Conversion), F(0)).toUInt(); }},
        {[](TM_MemIniFile& i, TCommonData& c) { i.WriteString(kDataInfo, F(Sentence), QString::number(c.C_Sentence)); },
         [](TM_MemIniFile& i, TCommonData& c) { c.C_Sentence = i.ReadString(kDataInfo, F(Sentence), F(0)).toUInt(); }},
        SetField(F(CursorOption), &TCommonData::C_CursorOption),
        SetField(F(EditOption), &TCommonData::C_EditOption),
        SetField(F(SymbolOption), &TCommonData::C_SymbolOption),
        SetField(F(ShowOption), &TCommonData::C_ShowOption),
        SetField(F(WindowOption), &TCommonData::C_WindowOption),
        SetField(F(FileOption), &TCommonData::C_FileOption),
        SetField(F(FontsCheckedOption), &TCommonData::C_FontsCheckedOption),
        NumField(F(WordWrapLength), &TCommonData::C_WordWrapLength, 80),
        NumField(F(WordWrapLength_Fix), &TCommonData::C_WordWrapLength_Fix, 80),
        NumField(F(WordWrapLength_Win), &TCommonData::C_WordWrapLength_Win, 80),
        BoolField(F(QuickWordWrap), &TCommonData::C_QuickWordWrap, true),
        BoolField(F(DoShowSearchDirMenuItem), &TCommonData::C_DoShowSearchDirMenuItem, true),
        BoolField(F(DoDrawSearchedWord), &TCommonData::C_DoDrawSearchedWord, false),
        BoolField(F(CanDrawSearchedWord), &TCommonData::C_CanDrawSearchedWord, true),
        NumField(F(CurrentCharCode), &TCommonData::C_CurrentCharCode, 0),
        NumField(F(WorkFileCharCode), &TCommonData::C_WorkFileCharCode, 0),
        NumField(F(CurrentLineEndCodeType), &TCommonData::C_CurrentLineEndCodeType, 0),
        BoolField(F(IsInvalidLineEndCode), &TCommonData::C_IsInvalidLineEndCode,
                  plat::kDefaultIsInvalidLineEndCode),
        Int64Field(F(CurCharIndex), &TCommonData::C_CurCharIndex, 0),
        NumField(F(CurOverCharX), &TCommonData::C_CurOverCharX, 0),
        Int64Field(F(LastLine), &TCommonData::C_LastLine, 0),
        Int64Field(F(LastReturnCharY), &TCommonData::C_LastReturnCharY, 0),
        Int64Field(F(LastCharIndex), &TCommonData::C_LastCharIndex, 0),
        NumField(F(BookMarkCount), &TCommonData::C_BookMarkCount, 0),
        Int64Field(F(FileChangeCount), &TCommonData::C_FileChangeCount, 0),
        {[](TM_MemIniFile& i, TCommonData& c) { i.WriteFloat(kDataInfo, F(EditTime), c.C_EditDateTime); },
         [](TM_MemIniFile& i, TCommonData& c) {
             // The parts in C_EditSystemTime have to follow at once, because SaveListInfoA
             // computes C_EditDateTime from them and would otherwise write back the time of an
             // earlier state.
             c.C_EditDateTime = i.ReadFloat(kDataInfo, F(EditTime), 0);
             SetEditSystemTime(c);
         }},
        StrExField(F(IndWorkDirName), &TCommonData::C_IndWorkDirName, QString()),
        StrExField(F(IndWorkDirStr), &TCommonData::C_IndWorkDirStr, QString()),
        NumField(F(UndoCount), &TCommonData::C_UndoCount, 0),
        NumField(F(RedoCount), &TCommonData::C_RedoCount, 0),
        BoolField(F(Undone), &TCommonData::C_Undone, false),
        BoolField(F(Undoing), &TCommonData::C_Undoing, false),
        BoolField(F(Redoing), &TCommonData::C_Redoing, false),
        Int64Field(F(EditStartCharIndex), &TCommonData::C_EditStartCharIndex, 0),
        NumField(F(EditStartOverCharX), &TCommonData::C_EditStartOverCharX, 0),
        Int64Field(F(LastEditedCharIndex), &TCommonData::C_LastEditedCharIndex, 0),
        NumField(F(LastEditedOverCharX), &TCommonData::C_LastEditedOverCharX, 0),
        Int64Field(F(LastEditCharIndex), &TCommonData::C_LastEditCharIndex, 0),
        NumField(F(LastEditOverCharX), &TCommonData::C_LastEditOverCharX, 0),
        {[](TM_MemIniFile& i, TCommonData& c) { i.WriteInteger(kDataInfo, F(WindowNames), c.C_WindowNames.ToRaw()); },
         [](TM_MemIniFile& i, TCommonData& c) {
             c.C_WindowNames = TWindowNames::FromRaw(uint16_t(i.ReadInteger(kDataInfo, F(WindowNames), 1030)));
         }},
        NumField(F(WindowShortFolderNameLen), &TCommonData::C_WindowShortFolderNameLen, 20),
        NumField(F(WindowShortFileNameLen), &TCommonData::C_WindowShortFileNameLen, 20),
        StrExField(F(WindowNameNumberForwardStr), &TCommonData::C_WindowNameNumberForwardStr, QString()),
        StrExField(F(WindowNameNumberBackwardStr), &TCommonData::C_WindowNameNumberBackwardStr, QStringLiteral(" ")),
        StrExField(F(WindowNameReadOnlyForwardStr), &TCommonData::C_WindowNameReadOnlyForwardStr, QStringLiteral("★")),
        StrExField(F(WindowNameReadOnlyBackwardStr), &TCommonData::C_WindowNameReadOnlyBackwardStr, QString()),
        NumField(F(StrMassLength), &TCommonData::C_StrMassLength, 0),
        Int64Field(F(SaveCharIndex), &TCommonData::C_SaveCharIndex, -1),
        Int64Field(F(SearchCharIndex), &TCommonData::C_SearchCharIndex, -1),
        Int64Field(F(PreLastCharIndex), &TCommonData::C_PreLastCharIndex, 0),
        Int64Field(F(PreMoveCharIndex), &TCommonData::C_PreMoveCharIndex, 0),
        NumField(F(PreMoveOverCharX), &TCommonData::C_PreMoveOverCharX, 0),
        Int64Field(F(RedoCharIndex), &TCommonData::C_RedoCharIndex, -1),
        NumField(F(RedoOverCharX), &TCommonData::C_RedoOverCharX, 0),
        BoolField(F(RedoCursorMoved), &TCommonData::C_RedoCursorMoved, false),
        BoolField(F(DidSetPreMovePos), &TCommonData::C_DidSetPreMovePos, false),
        BoolField(F(SelectBoxOptionChanged), &TCommonData::C_SelectBoxOptionChanged, true),
        BoolField(F(TextChanged), &TCommonData::C_TextChanged, false),
        NumField(F(PreEditType), &TCommonData::C_PreEditType, 0),
        NumField(F(DoEditType), &TCommonData::C_DoEditType, 0),
        NumField(F(DoEditSize), &TCommonData::C_DoEditSize, 0),
        NumField(F(LastMassFileNameNum), &TCommonData::C_LastMassFileNameNum, -1),
        NumField(F(FileNumInWorkStrDir), &TCommonData::C_FileNumInWorkStrDir, 10000),
        BoolField(F(SavedSelectBoxOption), &TCommonData::C_SavedSelectBoxOption, true),
        StrField(F(DiskSearchFile_DateTime), &TCommonData::C_DiskSearchFile_DateTime, QString()),
        StrField(F(SearchData_FSL_TagJumpId), &TCommonData::C_SearchData_FSL_TagJumpId, QString()),
        StrExField(F(SearchWordFile_FSL), &TCommonData::C_SearchWordFile_FSL, QString()),
        StrExField(F(ReplaceWordFile_FSL), &TCommonData::C_ReplaceWordFile_FSL, QString()),
        {[](TM_MemIniFile& i, TCommonData& c) { i.WriteInteger(kDataInfo, F(FSL_SearchFileLine), int32_t(c.C_SearchFileLine)); },
         [](TM_MemIniFile& i, TCommonData& c) { c.C_SearchFileLine = i.ReadInteger(kDataInfo, F(FSL_SearchFileLine), 1); }},
    };
    // The journal groups.
    for (int k = 0; k < 16; ++k) {
        // The prefix is joined to a common ending: the first kind gives UndoEditTypeFileSize,
        // UndoEditTypeFilePos and so on. Key and k are captured by value, so each pair keeps its
        // own kind after the loop has moved on.
        const QString key = QString::fromLatin1(kJournalKeys[k]);
        v.push_back({[=](TM_MemIniFile& i, TCommonData& c) {
                         // The references are fetched anew on each call because the record is
                         // known only then. Kinds with a size pointer write FileSize, kinds with a
                         // use pointer write FileUse, and the loader below tests the same
                         // pointers, so the two directions agree on which keys exist.
                         const JournalRefs r = JournalFields(c)[size_t(k)];
                         if (r.size) i.WriteInt64(kDataInfo, key + F(FileSize), *r.size);
                         i.WriteInt64(kDataInfo, key + F(FilePos), *r.pos);
                         i.WriteInteger(kDataInfo, key + F(FileCount), *r.count);
                         i.WriteInteger(kDataInfo, key + F(FileIndex), *r.index);
                         if (r.use) i.WriteBool(kDataInfo, key + F(FileUse), *r.use);
                     },
                     [=](TM_MemIniFile& i, TCommonData& c) {
                         const JournalRefs r = JournalFields(c)[size_t(k)];
                         if (r.size) *r.size = i.ReadInt64(kDataInfo, key + F(FileSize), 0);
                         *r.pos = i.ReadInt64(kDataInfo, key + F(FilePos), 0);
                         *r.count = i.ReadInteger(kDataInfo, key + F(FileCount), 1);
                         *r.index = i.ReadInteger(kDataInfo, key + F(FileIndex), 0);
                         if (r.use) *r.use = i.ReadBool(kDataInfo, key + F(FileUse), false);
                     }});
    }
    // The journal ranges; the search-word and replace-word groups are written but not read.
    auto range = [](const QString& prefix, TUndoFileInfo2 TCommonData::*m, bool read) -> IniField {
        // Builds the four keys of a range from the prefix, for example SelectDrop_StartFileIndex.
        // The member pointer is applied to whichever record is passed in, so one function serves
        // all ranges.
        return {[=](TM_MemIniFile& i, TCommonData& c) {
                    i.WriteInteger(kDataInfo, prefix + F(_StartFileIndex), (c.*m).StartFileIndex);
                    i.WriteInt64(kDataInfo, prefix + F(_StartFilePos), (c.*m).StartFilePos);
                    i.WriteInteger(kDataInfo, prefix + F(_StopFileIndex), (c.*m).StopFileIndex);
                    i.WriteInt64(kDataInfo, prefix + F(_StopFilePos), (c.*m).StopFilePos);
                },
                [=](TM_MemIniFile& i, TCommonData& c) {
                    // With read false the keys stay in the file, but the record keeps the range it
                    // had before the load.
                    if (!read) return;
                    (c.*m).StartFileIndex = i.ReadInteger(kDataInfo, prefix + F(_StartFileIndex), 0);
                    (c.*m).StartFilePos = i.ReadInt64(kDataInfo, prefix + F(_StartFilePos), 0);
                    (c.*m).StopFileIndex = i.ReadInteger(kDataInfo, prefix + F(_StopFileIndex), 0);
                    (c.*m).StopFilePos = i.ReadInt64(kDataInfo, prefix + F(_StopFilePos), 0);
                }};
    };
    v.push_back(NumField(F(SelectDropFileUseCount), &TCommonData::C_SelectDropFileUseCount, 0));
    v.push_back(WriteOnly([](TM_MemIniFile& i, TCommonData& c) {
        i.WriteInteger(kDataInfo, F(SearchWordFileUseCount), c.C_SearchWordFileUseCount);
    }));
    v.push_back(WriteOnly([](TM_MemIniFile& i, TCommonData& c) {
        i.WriteInteger(kDataInfo, F(ReplaceWordFileUseCount), c.C_ReplaceWordFileUseCount);
    }));
    v.push_back(range(F(SelectDrop), &TCommonData::C_SelectDropFileInfo, true));
    v.push_back(range(F(SearchWord), &TCommonData::C_SearchWordFileInfo, false));
    v.push_back(range(F(ReplaceWord), &TCommonData::C_ReplaceWordFileInfo, false));
    v.push_back({[](TM_MemIniFile& i, TCommonData& c) {
                     // This journal keeps one undo position in place of a start and a stop, so it
                     // does not fit the range helper and has a pair of its own.
                     i.WriteInteger(kDataInfo, F(InsertData_UndoFileIndex), c.C_InsertDataFileInfo.UndoFileIndex);
                     i.WriteInt64(kDataInfo, F(InsertData_UndoFilePos), c.C_InsertDataFileInfo.UndoFilePos);
                 },
                 [](TM_MemIniFile& i, TCommonData& c) {
                     c.C_InsertDataFileInfo.UndoFileIndex = i.ReadInteger(kDataInfo, F(InsertData_UndoFileIndex), 0);
                     c.C_InsertDataFileInfo.UndoFilePos = i.ReadInt64(kDataInfo, F(InsertData_UndoFilePos), 0);
                 }});
    v.push_back(range(F(OptionData), &TCommonData::C_OptionDataFileInfo, true));
    v.push_back(
        {[](TM_MemIniFile& i, TCommonData& c) { i.WriteInteger(kDataInfo, F(LoadInexact), c.C_LoadInexact); },
         [](TM_MemIniFile& i, TCommonData& c) {
             // The number is read as 32 bits and tested before it is narrowed: 256 would otherwise
             // become 0 and pass for an exact load.
             const int32_t bits = i.ReadInteger(kDataInfo, F(LoadInexact), 0);
             // A value no load writes is a damaged file: the document then counts as inexact.
             c.C_LoadInexact = bits >= 0 && bits <= 7 ? uint8_t(bits) : uint8_t(LIX_Undecodable);
         }});
    return v;
}

}  // namespace

// ReadRestoreWindow takes the fields in exactly this order, and HeadLength counts the record as
// 104 bytes. A field added, removed or widened here has to be changed in both, or the block table
// behind the head would be read from the wrong byte.
void WriteRestoreWindow(plat::BinaryWriter& W, const TRestoreWindow& R)
{
    for (int32_t x : R.ScrollX) W.I32(x);
    for (int64_t y : R.ScrollY) W.I64(y);
    for (uint16_t f : R.VScaleFigure) W.U16(f);
    for (int32_t v : {R.AWidth, R.AHeight, R.SplitPosX, R.SplitPosXB, R.SplitPosY, R.SplitPosYB}) W.I32(v);
    W.U8(R.State);
    // Together with the state byte this makes four bytes, so the 32-bit values that follow keep
    // their alignment. The reader skips the same three bytes.
    W.Pad(3);
    W.I32(R.CharX);
    W.I64(R.CharY);
    W.I32(R.FocusIndex);
    W.U8(R.AWindowDivideState);
    W.Pad(3);
}

// Only moves the bytes into a fresh record and judges none of the values; LoadListInfoA_B asks
// IsValidRestoreWindow before it applies them. The skips match the padding of the writer.
TRestoreWindow ReadRestoreWindow(plat::BinaryReader& R)
{
    TRestoreWindow w;
    for (int32_t& x : w.ScrollX) x = R.I32();
    for (int64_t& y : w.ScrollY) y = R.I64();
    for (uint16_t& f : w.VScaleFigure) f = R.U16();
    for (int32_t* v : {&w.AWidth, &w.AHeight, &w.SplitPosX, &w.SplitPosXB, &w.SplitPosY, &w.SplitPosYB}) *v = R.I32();
    w.State = R.U8();
    R.Skip(3);
    w.CharX = R.I32();
    w.CharY = R.I64();
    w.FocusIndex = R.I32();
    w.AWindowDivideState = R.U8();
    R.Skip(3);
    return w;
}

// FocusIndex is 1-based and names one of up to four panes, so 0 is rejected as well as 5. One
// scale figure above 32 is enough to refuse the whole layout, since the record is applied as a
// unit.
bool IsValidRestoreWindow(const TRestoreWindow& R)
{
    if (R.State > wdUpDouble || R.AWindowDivideState > wdUpDouble) return false;
    if (R.FocusIndex < 1 || R.FocusIndex > 4) return false;
    for (uint16_t f : R.VScaleFigure)
        if (f > 32) return false;
    return true;
}

namespace {

// The view head of ListInfo.wrk as this pane writes it.
void WriteHead(TCustomEditor* e, plat::BinaryWriter& w)
{
    TCommonData& c = *e->FCommon;
    // box stays null for a pane without the expected parent. A default record with a count of 1 is
    // then written, because the head must have its full length whether or not there is a layout to
    // store.
    auto* box = e->FEditorType != 0 ? qobject_cast<TEditors*>(e->FParentEditor) : nullptr;
    if (e->FEditorType != 0) {
        TRestoreWindow r;
        uint16_t count = 1;
        if (box) {
            // Brings FRestoreWindow up to date from the panes; the copy in the next line would
            // otherwise hold the layout of an earlier save.
            box->SaveWindow();
            r = box->FRestoreWindow;
            count = box->FWinCount;
        }
        w.U16(count);
        WriteRestoreWindow(w, r);
    } else {
        // Two pairs of a 32-bit and a 64-bit value, 4 + 8 + 4 + 8 = 24 bytes, as HeadLength counts
        // them.
        w.I32(e->FCurrentScrollX);
        w.I64(e->FCurrentScrollY);
        w.I32(c.C_CurCharX);
        w.I64(c.C_CurCharY);
    }
    // This part adds 48 bytes: 4 + 8 + 8 + 8 for the first four values and five times 4 for the
    // rest. It is there only in quick word wrap, and the file carries no mark for it; the reader
    // knows from the settings loaded earlier.
    if (c.C_DoQuickWordWrap) {
        w.I32(c.C_CurCharX);
        w.I64(c.C_CurCharY);
        w.I64(c.C_CurCharIndex);
        w.I64(e->FFirstQuickWordWrapReturnCharY);
        w.I32(e->FVisibleFirstQuickWordWrapLine);
        w.I32(e->FCurQuickWordWrapLine);
        w.I32(c.C_QWW_CurCharX);
        w.I32(c.C_QWW_CurCharY);
        w.I32(c.C_QWW_CurLineTopIndex);
    }
}

// The byte length of the head written by WriteHead.
int64_t HeadLength(TCustomEditor* e)
{
    // Gives 106 or 24 bytes, and 154 or 72 with quick word wrap. It must be kept in step with
    // WriteHead by hand, because SaveListInfoB uses it to find where the stored table begins.
    return (e->FEditorType != 0 ? 2 + 104 : 24) + (e->FCommon->C_DoQuickWordWrap ? 48 : 0);
}

// The length field has 16 bits, so count and text are both cut at 65535 units: a text of 70000 is
// stored as its first 65535. Cutting only one of them would shift all fields behind it.
void WriteText16(plat::BinaryWriter& w, const QString& s)
{
    w.U16(uint16_t(std::min<qsizetype>(s.size(), 0xFFFF)));
    w.Utf16(QStringView(s).left(0xFFFF));
}

// The count is checked against two bytes per character before the text is read, so that a damaged
// length is met before the read and not in the middle of it.
QString ReadText16(plat::BinaryReader& r) { return r.Utf16(r.CheckCount(r.U16(), 2)); }

}  // namespace

// ---------------------------------------------------------------- FileInfo.dat

void SaveListInfoA(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    // A failed LoadListInfo sets C_Closed, and this test then keeps the damaged folder as it was
    // found. The other savers of the work folder begin with the same test.
    if (c.C_Closed || !WorkDirExists(c)) return;
    try {
        TM_MemIniFile ini(WorkFile(c, QStringLiteral("FileInfo.dat")));
        // The record files' sizes and positions as they stand now.
        for (const JournalRefs& r : JournalFields(c)) {
            if (!r.size) continue;
            *r.size = r.file && r.file->isOpen() ? r.file->size() : 0;
            *r.pos = r.file && r.file->isOpen() ? r.file->pos() : 0;
        }
        // Position 2 is the weekday and is left out. Parts that form no calendar date, such as all
        // zeros in a record without an edit, leave C_EditDateTime at its present value.
        const QDate d(c.C_EditSystemTime[0], c.C_EditSystemTime[1], c.C_EditSystemTime[3]);
        const QTime t(c.C_EditSystemTime[4], c.C_EditSystemTime[5], c.C_EditSystemTime[6], c.C_EditSystemTime[7]);
        if (d.isValid() && t.isValid()) c.C_EditDateTime = DateTimeFromQDateTime(QDateTime(d, t));
        for (const IniField& f : DataInfoFields()) f.save(ini, c);
        // Comes after the loop over all fields, so an exception from one of them leads to the
        // report without reaching this call.
        ini.UpdateFile();
    } catch (const std::exception& e) {
        ReportError(Editor, QStringLiteral("SaveListInfoA:3"), e);
    }
}

void LoadListInfoA_A(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    try {
        const QString name = WorkFile(c, QStringLiteral("FileInfo.dat"));
        TM_MemIniFile ini(name);
        for (const IniField& f : DataInfoFields())
            if (f.load) f.load(ini, c);
        // Runs before the values below are derived, so that the block lengths are computed from a
        // length within range. The damage is only noted here; the exception for it is thrown at
        // the end, when the record is consistent again.
        const bool damaged = ResetValuesOutOfRange(c);
        c.C_IsReadOnly = c.C_ReadOnly;
        const bool wrapShown = c.C_ShowOption.Contains(soWordWrap);
        // At most one of the two wrap modes comes on: with soWordWrap shown, C_QuickWordWrap picks
        // the quick mode or the full one, and without it both are off. LoadListInfoA_B relies on
        // the first flag to know how long the head of ListInfo.wrk is.
        c.C_DoQuickWordWrap = c.C_QuickWordWrap && wrapShown;
        c.C_WordWrap = !c.C_QuickWordWrap && wrapShown;
        c.C_ShowWordWrapOnlyReturn =
            c.C_DoQuickWordWrap || (c.C_WordWrap && c.C_WindowOption.Contains(woOnlyReturnLineNum));
        // Whole-number halves: a length of 1001 gives a minimum of 500 and a maximum of 1501.
        c.C_MinStrMassLength = c.C_StrMassLength / 2;
        c.C_MaxStrMassLength = c.C_StrMassLength + c.C_MinStrMassLength;
        // Caught a few lines below and shown to the user; the load then goes on with the defaults
        // that were put in place.
        if (damaged) throw EReadError(name + QStringLiteral("\r\nファイルが壊れています。"));
    } catch (const std::exception& e) {
        ReportError(Editor, QStringLiteral("LoadListInfoA_A"), e);
    }
}

// ---------------------------------------------------------------- ListInfo.wrk

void SaveListInfoB(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    if (c.C_Closed || !WorkDirExists(c)) return;
    const QString name = WorkFile(c, QStringLiteral("ListInfo.wrk"));
    // The line being edited goes back to its block before the table is built, as the table states
    // the counts of each block.
    Editor->SetCurLineToStrMass();
    QByteArray out;
    plat::BinaryWriter w(out);
    WriteHead(Editor, w);
    QByteArray table;
    // The table is built anew after a change or when there is no file to take it from. In the
    // other case only the view position can differ, and walking through all blocks is spared.
    const bool rewriteTable = c.C_StrMassInfoChanged || !QFileInfo::exists(name);
    if (!rewriteTable) {
        // The stored table stays as it is; the file is still replaced whole.
        const QByteArray old = plat::FileReader::ReadAll(name);
        // The old table is whatever follows the head, so this relies on the stored head having the
        // length that the present pane kind and wrap mode give. The minimum covers a file shorter
        // than the head, which yields an empty table.
        int64_t oldHead = HeadLength(Editor);
        table = old.mid(qsizetype(std::min<int64_t>(oldHead, old.size())));
    } else {
        plat::BinaryWriter t(table);
        const TBoolByBit& bits = *c.C_UseMassNumes;
        t.I32(bits.BoolsCount());
        // Bits past the count are left over from a shrink: they are written as 0.
        QByteArray buf(reinterpret_cast<const char*>(bits.BoolsBuf()), bits.BoolsBufCount());
        // With a count of 10 the buffer has 2 bytes, and bits 2 to 7 of the second one are
        // cleared. buf is a copy, so the set in use is not altered.
        for (int32_t i = bits.BoolsCount(); i < buf.size() * 8; ++i) buf[i / 8] = char(uint8_t(buf[i / 8]) & ~(1u << (i % 8)));
        t.Bytes(buf);
        t.I32(c.C_Lines->Count());
        for (int32_t k = 0; k < c.C_Lines->Count(); ++k) {
            // A changed block is saved to its swap file first. If that fails the function returns
            // before anything is written: the previous ListInfo.wrk and C_StrMassInfoChanged both
            // stay, and the next save tries again.
            PStrMass m = c.C_Lines->Get(k);
            // The table never describes text that is only in memory.
            if ((m->MassInfo & MI_BIT(miChanged)) && !SaveMassInfo(Editor, m, true, true)) return;
            // One record takes 4 + 1 + 4 + 4 + 4 = 17 bytes, the number LoadListInfoA_B checks the
            // block count against. The state byte is written after the save above, so it shows the
            // flags as that save left them.
            t.I32(m->MassFileNameNum);
            t.U8(m->MassInfo);
            t.I32(m->LineCount);
            t.I32(m->ReturnCount);
            t.I32(m->CharCount);
        }
    }
    out += table;
    ReplaceFile(name, out);
    // Cleared only once the file has been replaced; an exception from ReplaceFile skips this line
    // and leaves the change on record.
    if (rewriteTable) c.C_StrMassInfoChanged = false;
}

// Expects LoadListInfoA_A to have run, because C_DoQuickWordWrap decides which fields are in the
// file. It has no catch of its own: a damaged file throws through LoadListInfoA to LoadListInfo,
// which then gives up the document.
void LoadListInfoA_B(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    const QString name = WorkFile(c, QStringLiteral("ListInfo.wrk"));
    if (!QFileInfo::exists(name)) return;
    const QByteArray data = plat::FileReader::ReadAll(name);
    plat::BinaryReader r(data, name);
    auto* box = Editor->FEditorType != 0 ? qobject_cast<TEditors*>(Editor->FParentEditor) : nullptr;
    // The view position stands ahead of the block table in the file but can be applied only after
    // it, so it waits in these variables.
    int32_t headScrollX = 0, headX = 0;
    int64_t headScrollY = 0, headY = 0;
    bool layoutValid = false;
    if (Editor->FEditorType != 0) {
        // The layout is read even when there is no box to receive it, since the reader has to move
        // past these bytes to reach the table.
        const uint16_t count = r.U16();
        const TRestoreWindow w = ReadRestoreWindow(r);
        // A damaged layout is not applied: the panes keep the default layout.
        layoutValid = IsValidRestoreWindow(w) && count >= 1 && count <= 4;
        if (box && layoutValid) {
            box->FWinCount = count;
            box->FRestoreWindow = w;
        }
    } else {
        headScrollX = r.I32();
        headScrollY = r.I64();
        headX = r.I32();
        headY = r.I64();
    }
    // The order and widths are those at the end of WriteHead. These values go straight into the
    // record and pane, and the scroll offsets of a single pane are not applied later in this mode.
    if (c.C_DoQuickWordWrap) {
        c.C_CurCharX = r.I32();
        c.C_CurCharY = r.I64();
        c.C_CurCharIndex = r.I64();
        Editor->FFirstQuickWordWrapReturnCharY = r.I64();
        Editor->FVisibleFirstQuickWordWrapLine = r.I32();
        Editor->FCurQuickWordWrapLine = r.I32();
        c.C_QWW_CurCharX = r.I32();
        c.C_QWW_CurCharY = r.I32();
        c.C_QWW_CurLineTopIndex = r.I32();
        Editor->FReOpen = true;
    }
    const int32_t boolsCount = r.I32();
    // Tested by itself because the rounding below would hide small negative counts: (-1 + 7) / 8
    // is 0 and would look like an empty set.
    if (boolsCount < 0) throw EReadError(name + QStringLiteral("\r\nファイルが壊れています。"));
    // Rounds up to whole bytes, so 10 flags need 2. The sum is formed in 64 bits, where adding 7
    // to the largest count cannot overflow.
    const int64_t bufCount = r.CheckCount((int64_t(boolsCount) + 7) / 8, 1);
    const QByteArray buf = r.Bytes(bufCount);
    const int32_t blocks = r.I32();
    // 17 is the size of one block record. The count is checked before the list is cleared and
    // before any block is allocated.
    r.CheckCount(blocks, 17);
    TBoolByBit& bits = *c.C_UseMassNumes;
    bits.SetBoolsLength(boolsCount);
    // Flag i lies in byte i / 8 at bit i % 8, lowest bit first, as SaveListInfoB masks them; flag
    // 9 is bit 1 of the second byte.
    for (int32_t i = 0; i < boolsCount; ++i) bits.SetBool(i, (uint8_t(buf[i / 8]) >> (i % 8)) & 1);
    c.C_Lines->Clear();
    for (int32_t k = 0; k < blocks; ++k) {
        auto* m = new TStrMass;
        m->MassFileNameNum = r.I32();
        m->MassInfo = TMassInfos(r.U8() & ~MI_BIT(miChanged)); // every block starts as its swap file holds it
        m->LineCount = r.I32();
        m->ReturnCount = r.I32();
        m->CharCount = r.I32();
        c.C_Lines->Add(m);
    }
    // Records beyond the stated block count are a damaged table, not blocks to leave out.
    if (r.Remaining() != 0) throw EReadError(name + QStringLiteral("\r\nファイルが壊れています。"));
    // These refer to blocks of the list that was cleared above and would otherwise be left
    // pointing at them.
    c.C_CurPStrMass = nullptr;
    c.C_CurMassStr = nullptr;
    c.C_CurrentUsingStrMasses.clear();
    // Panes in a box get their position from the stored layout, announced by C_NeedRestoreWindow
    // only if it passed the check. A single pane is placed here, unless quick word wrap has
    // already supplied its own caret and offsets.
    if (Editor->FEditorType != 0) {
        c.C_NeedRestoreWindow = layoutValid;
    } else if (!c.C_DoQuickWordWrap) {
        // The offsets are applied once the blocks exist, so that they are held to the document.
        SetScrollXA(Editor, headScrollX, Editor->FCurrentScrollX);
        SetScrollYA(Editor, Editor->FEditorType, headScrollY, Editor->FCurrentScrollY);
        Editor->FHScrolling = false;
        Editor->FVScrolling = false;
        SetCurCharXYA(Editor, headX, headY);
    }
    // Input mode 0 starts in insert mode and 1 in overwrite mode. Other values, such as the
    // default 2, keep the state that was read from FileInfo.dat.
    if (c.C_InputMode == 0) c.C_InsertKey = true;
    else if (c.C_InputMode == 1) c.C_InsertKey = false;
    // Edits the file does not hold yet (kept in the work folder) leave the document changed.
    Editor->ChangeFile(c.C_FileChangeCount != 0 || !c.C_FileNamed);
    // Follows the restored undo and redo counts, which LoadListInfoA_A has put into the record.
    Editor->UndoChanged();
}

// ---------------------------------------------------------------- CSV view

namespace {
// The CSV settings lie in a file of their own but under the same section name. kDataInfo is
// defined earlier in this file, so it is already initialised when this copy is made.
const QString kCsvSection = kDataInfo;

std::vector<IniField> CsvFields()
{
    auto boolF = [](const QString& k, bool TCommonData::*m, bool def) -> IniField {
        return {[=](TM_MemIniFile& i, TCommonData& c) { i.WriteBool(kCsvSection, k, c.*m); },
                [=](TM_MemIniFile& i, TCommonData& c) { c.*m = i.ReadBool(kCsvSection, k, def); }};
    };
    // Colours travel as signed 32-bit numbers: 0xFF00000F is written as -16777201 and the cast
    // back restores the same bits.
    auto colF = [](const QString& k, TColor TCommonData::*m, TColor def) -> IniField {
        return {[=](TM_MemIniFile& i, TCommonData& c) { i.WriteInteger(kCsvSection, k, int32_t(c.*m)); },
                [=](TM_MemIniFile& i, TCommonData& c) { c.*m = TColor(i.ReadInteger(kCsvSection, k, int32_t(def))); }};
    };
    auto intF = [](const QString& k, int32_t TCommonData::*m, int32_t def) -> IniField {
        return {[=](TM_MemIniFile& i, TCommonData& c) { i.WriteInteger(kCsvSection, k, c.*m); },
                [=](TM_MemIniFile& i, TCommonData& c) { c.*m = i.ReadInteger(kCsvSection, k, def); }};
    };
    // CSV_FieldCount is written as 0, and the first and last field have no save half, because the
    // real values are stored in CSV_InfoB.dat. LoadListInfoA reads that file after this one, so
    // its values replace the 0 and the two -1 defaults set here.
    return {
        boolF(F(CSV_Form), &TCommonData::C_CSV_Form, false),
        {[](TM_MemIniFile& i, TCommonData& c) { i.WriteInteger(kCsvSection, F(CSV_Delimiter), c.C_CSV_Delimiter); },
         [](TM_MemIniFile& i, TCommonData& c) { c.C_CSV_Delimiter = uint16_t(i.ReadInteger(kCsvSection, F(CSV_Delimiter), 44)); }},
        {[](TM_MemIniFile& i, TCommonData&) { i.WriteInteger(kCsvSection, F(CSV_FieldCount), 0); },
         [](TM_MemIniFile& i, TCommonData& c) { c.C_CSV_FieldCount = i.ReadInteger(kCsvSection, F(CSV_FieldCount), 0); }},
        {nullptr, [](TM_MemIniFile& i, TCommonData& c) { c.C_CSV_FirstField = i.ReadInteger(kCsvSection, F(CSV_FirstField), -1); }},
        {nullptr, [](TM_MemIniFile& i, TCommonData& c) { c.C_CSV_LastField = i.ReadInteger(kCsvSection, F(CSV_LastField), -1); }},
        intF(F(CSV_CurrentField), &TCommonData::C_CSV_CurrentField, 0),
        boolF(F(CSV_ShowDelimiter), &TCommonData::C_CSV_ShowDelimiter, false),
        boolF(F(CSV_ShowLineEndCode), &TCommonData::C_CSV_ShowLineEndCode, false),
        boolF(F(CSV_ShowEOF), &TCommonData::C_CSV_ShowEOF, false),
        boolF(F(CSV_ShowHorzLine), &TCommonData::C_CSV_ShowHorzLine, true),
        boolF(F(CSV_ShowVertLine), &TCommonData::C_CSV_ShowVertLine, true),
        boolF(F(CSV_DoDrawSearchedWord), &TCommonData::C_CSV_DoDrawSearchedWord, false),
        colF(F(CSV_HorzLineColor), &TCommonData::C_CSV_HorzLineColor, 0xA6CAF0),
        colF(F(CSV_VertLineColor), &TCommonData::C_CSV_VertLineColor, 0xA6CAF0),
        colF(F(CSV_HeaderBackColor), &TCommonData::C_CSV_HeaderBackColor, 0xFF00000F),
        colF(F(CSV_HeaderFontColor), &TCommonData::C_CSV_HeaderFontColor, 0xFF000012),
        colF(F(CSV_ActiveHeaderBackColor), &TCommonData::C_CSV_ActiveHeaderBackColor, 0xFF000014),
        colF(F(CSV_ActiveHeaderFontColor), &TCommonData::C_CSV_ActiveHeaderFontColor, 0xFF0000),
        colF(F(CSV_ActiveHeaderFocusRectColor), &TCommonData::C_CSV_ActiveHeaderFocusRectColor, 0x0000FF),
        boolF(F(CSV_ActiveHeaderFocusRectShow), &TCommonData::C_CSV_ActiveHeaderFocusRectShow, true),
        {[](TM_MemIniFile& i, TCommonData& c) { i.WriteInteger(kCsvSection, F(CSV_FieldNameOption), c.C_CSV_FieldNameOption.ToRaw()); },
         [](TM_MemIniFile& i, TCommonData& c) {
             c.C_CSV_FieldNameOption =
                 decltype(c.C_CSV_FieldNameOption)::FromRaw(uint8_t(i.ReadInteger(kCsvSection, F(CSV_FieldNameOption), 7)));
         }},
        {[](TM_MemIniFile& i, TCommonData& c) { i.WriteInteger(kCsvSection, F(CSV_FieldNameAlignType), c.C_CSV_FieldNameAlignType); },
         [](TM_MemIniFile& i, TCommonData& c) {
             c.C_CSV_FieldNameAlignType = uint8_t(i.ReadInteger(kCsvSection, F(CSV_FieldNameAlignType), 0));
         }},
        intF(F(CSV_FieldHorzMargin), &TCommonData::C_CSV_FieldHorzMargin, 4),
        intF(F(CSV_FieldVertMargin), &TCommonData::C_CSV_FieldVertMargin, 4),
        intF(F(CSV_HorzScrollMargin), &TCommonData::C_CSV_HorzScrollMargin, 5),
        intF(F(CSV_ModifyFieldWidthLineNum), &TCommonData::C_CSV_ModifyFieldWidthLineNum, 1000),
    };
}
}  // namespace

void SaveListInfo_CSV_Option(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    if (c.C_Closed || !WorkDirExists(c)) return;
    try {
        TM_MemIniFile ini(WorkFile(c, QStringLiteral("CSV_InfoA.dat")));
        for (const IniField& f : CsvFields())
            if (f.save) f.save(ini, c);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        ReportError(Editor, QStringLiteral("SaveListInfo_CSV_Option"), e);
    }
}

void LoadListInfo_CSV_Option(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    try {
        TM_MemIniFile ini(WorkFile(c, QStringLiteral("CSV_InfoA.dat")));
        // Each entry of the list has a load half, so no test is needed here, unlike in the saving
        // loop.
        for (const IniField& f : CsvFields()) f.load(ini, c);
        c.C_CSV_DelimiterWidth = 0;
        if (c.C_CSV_Form) {
            // The view measures the delimiter; without one it counts one column.
            c.C_CSV_DelimiterWidth = 1;
            // Free caret movement is switched off for the CSV view. This changes the cursor
            // options loaded from FileInfo.dat, so the CSV settings have to be read after them.
            c.C_CursorOption.Exclude(coFreeCursor_Horz).Exclude(coFreeCursor_Vert);
            // Panes in a box take the line spacing through the box, while a single pane writes it
            // to the record. In both cases the vertical field margin replaces the spacing that was
            // set before.
            if (auto* box = qobject_cast<TEditors*>(Editor->FParentEditor); box && Editor->FEditorType != 0)
                box->SetLineSpace(uint16_t(c.C_CSV_FieldVertMargin));
            else
                c.C_LineSpace = uint16_t(c.C_CSV_FieldVertMargin);
        }
    } catch (const std::exception& e) {
        ReportError(Editor, QStringLiteral("LoadListInfo_CSV_Option"), e);
    }
}

void SaveListInfo_CSV_Field(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    if (c.C_Closed || !WorkDirExists(c)) return;
    try {
        QByteArray out;
        plat::BinaryWriter w(out);
        // Without fields an empty file is still written, replacing the list of an earlier state.
        // The loader sees fewer than 12 bytes and leaves its values alone.
        if (!c.C_CSV_FieldInfoes.empty()) {
            c.C_CSV_FieldCount = int32_t(c.C_CSV_FieldInfoes.size());
            w.I32(c.C_CSV_FieldCount);
            w.I32(c.C_CSV_FirstField);
            w.I32(c.C_CSV_LastField);
            for (const TCSV_FieldInfo& f : c.C_CSV_FieldInfoes) {
                WriteText16(w, f.FieldName);
                w.U8(f.FieldShow ? 1 : 0);
                const char16_t a = f.FieldAlign;
                // Stores one of three letters; any other value, such as 0 in a field that was not
                // set up, is written as L.
                w.U16(a == u'L' || a == u'C' || a == u'R' ? a : u'L');
                w.U16(f.FieldWidth);
            }
        }
        ReplaceFile(WorkFile(c, QStringLiteral("CSV_InfoB.dat")), out);
    } catch (const std::exception& e) {
        ReportError(Editor, QStringLiteral("SaveListInfo_CSV_Field"), e);
    }
}

void LoadListInfo_CSV_Field(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    const QString name = WorkFile(c, QStringLiteral("CSV_InfoB.dat"));
    if (!QFileInfo::exists(name)) return;
    try {
        const QByteArray data = plat::FileReader::ReadAll(name);
        plat::BinaryReader r(data, name);
        // A short file is no error: what is missing keeps its value.
        if (r.Remaining() < 12) return;
        const int32_t count = r.I32();
        c.C_CSV_FirstField = r.I32();
        c.C_CSV_LastField = r.I32();
        if (count <= 0) return;
        // The smallest field takes 7 bytes: 2 for the length of an empty name, 1 for the shown
        // flag, 2 for the alignment and 2 for the width. The check comes before the list is sized
        // by the count.
        r.CheckCount(count, 7);
        c.C_CSV_FieldCount = count;
        // All fields are created with their defaults before any is read, so a break in the loop
        // below leaves a complete list whose tail has default values.
        c.C_CSV_FieldInfoes.assign(size_t(count), TCSV_FieldInfo{});
        c.C_CSV_ShowFieldIndexes.clear();
        c.C_CSV_AllWidth = 0;
        int32_t pos = 0;
        for (int32_t k = 0; k < count; ++k) {
            TCSV_FieldInfo& f = c.C_CSV_FieldInfoes[size_t(k)];
            if (r.Remaining() < 2) break;
            f.FieldName = ReadText16(r);
            // The part after the name has a fixed size: one byte and two 16-bit values.
            if (r.Remaining() < 5) break;
            f.FieldShow = r.U8() != 0;
            f.FieldAlign = r.U16();
            f.FieldWidth = r.U16();
        }
        // Positions are computed, not stored. FieldPos is the right edge of a field, and hidden
        // fields count as well: widths 10, 20 and 30 give 10, 30 and 60. If the second is hidden,
        // the shown list is 0 and 2. C_CSV_AllWidth ends as the right edge of the last shown
        // field.
        for (int32_t k = 0; k < count; ++k) {
            TCSV_FieldInfo& f = c.C_CSV_FieldInfoes[size_t(k)];
            pos += f.FieldWidth;
            f.FieldPos = pos;
            if (f.FieldShow) {
                c.C_CSV_ShowFieldIndexes.push_back(k);
                c.C_CSV_AllWidth = f.FieldPos;
            }
        }
    } catch (const std::exception& e) {
        ReportError(Editor, QStringLiteral("LoadListInfo_CSV_Field"), e);
    }
}

// ---------------------------------------------------------------- search state

void SaveListInfo_SearchData(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    if (c.C_Closed || !WorkDirExists(c)) return;
    try {
        // The format of this file belongs to WriteSearchData and ReadSearchData; this function
        // adds the path and the reporting of errors.
        WriteSearchData(c.C_SearchData, WorkFile(c, QStringLiteral("Search_Data.dat")));
    } catch (const std::exception& e) {
        ReportError(Editor, QStringLiteral("SaveListInfo_SearchData"), e);
    }
}

void LoadListInfo_SearchData(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    const QString name = WorkFile(c, QStringLiteral("Search_Data.dat"));
    // A folder without this file is an ordinary case: the search data in the record stays as it is
    // and nothing is reported.
    if (!QFileInfo::exists(name)) return;
    try {
        ReadSearchData(c.C_SearchData, name);
    } catch (const std::exception& e) {
        ReportError(Editor, QStringLiteral("LoadListInfo_SearchData"), e);
    }
}

// Writes the settings of a search into a folder named by the caller, which is created if needed,
// so the work folder is not tested here. Errors are not caught and reach the caller. The fields
// have no names in the file, so their order and widths are the whole format and
// LoadListInfo_SearchInfo must match them one by one.
void SaveListInfo_SearchInfo(TCustomEditor* Editor, const QString& ADir)
{
    TCommonData& c = *Editor->FCommon;
    if (c.C_Closed || ADir.isEmpty()) return;
    MakePrivateDir(ADir);
    QByteArray out;
    plat::BinaryWriter w(out);
    // The length is stored in one byte, so the text is cut to 255 characters first; count and text
    // then agree.
    const QString version = c.C_VersionStr.left(255);
    w.U8(uint8_t(version.size()));
    w.Utf16(version);
    w.I64(c.C_SearchFileListCount);
    WriteText16(w, c.C_SearchWord1);
    w.U16(c.C_FirstChar1);
    for (bool b : {c.C_CharacterSearch1, c.C_EnglishSearch1, c.C_WordSearch1, c.C_SkipCodeSearch1}) w.U8(b);
    w.I32(c.C_RegExpOptions1);
    w.I32(c.C_RegExpAnalysisRangeType1);
    w.I32(c.C_SearchAnalysisRangeCharCount1);
    w.U16(c.C_SearchSkipCodeSet1);
    w.U8(c.C_Replace_SearchCtrlCode1);
    w.U8(c.C_Replace_ReplaceCtrlCode1);
    w.U8(c.C_SearchSW_DeleteCodeSet1.ToRaw());
    w.U8(c.C_SearchRW_DeleteCodeSet1.ToRaw());
    w.U8(c.C_SkipCRLFSearch1);
    w.U8(c.C_Regular_ExpressionSearch1);
    w.I64(c.C_SearchFileLine);
    w.U8(uint8_t(c.C_SearchListCharCode1));
    WriteText16(w, c.C_CRLF_SubStr1);
    WriteText16(w, c.C_CR_SubStr1);
    WriteText16(w, c.C_LF_SubStr1);
    QString dir = ADir;
    if (!dir.endsWith(u'/')) dir += u'/';
    ReplaceFile(dir + QStringLiteral("SearchInfo.wrk"), out);
}

// The result false means that there is no file; a file that cannot be read ends in an exception
// instead. Values go into the record one after the other as they are read.
bool LoadListInfo_SearchInfo(TCustomEditor* Editor, const QString& ADir)
{
    TCommonData& c = *Editor->FCommon;
    QString dir = ADir;
    if (!dir.endsWith(u'/')) dir += u'/';
    const QString name = dir + QStringLiteral("SearchInfo.wrk");
    if (!QFileInfo::exists(name)) return false;
    const QByteArray data = plat::FileReader::ReadAll(name);
    plat::BinaryReader r(data, name);
    r.Skip(r.CheckCount(r.U8(), 2) * 2);
    c.C_SearchFileListCount = r.I64();
    c.C_SearchWord1 = ReadText16(r);
    c.C_FirstChar1 = r.U16();
    c.C_CharacterSearch1 = r.U8();
    c.C_EnglishSearch1 = r.U8();
    c.C_WordSearch1 = r.U8();
    c.C_SkipCodeSearch1 = r.U8();
    c.C_RegExpOptions1 = r.I32();
    c.C_RegExpAnalysisRangeType1 = r.I32();
    c.C_SearchAnalysisRangeCharCount1 = r.I32();
    c.C_SearchSkipCodeSet1 = r.U16();
    c.C_Replace_SearchCtrlCode1 = r.U8();
    c.C_Replace_ReplaceCtrlCode1 = r.U8();
    c.C_SearchSW_DeleteCodeSet1 = decltype(c.C_SearchSW_DeleteCodeSet1)::FromRaw(r.U8());
    c.C_SearchRW_DeleteCodeSet1 = decltype(c.C_SearchRW_DeleteCodeSet1)::FromRaw(r.U8());
    c.C_SkipCRLFSearch1 = r.U8();
    c.C_Regular_ExpressionSearch1 = r.U8();
    c.C_SearchFileLine = r.I64();
    c.C_SearchListCharCode1 = TCharacterCodeType(r.U8());
    c.C_CRLF_SubStr1 = ReadText16(r);
    c.C_CR_SubStr1 = ReadText16(r);
    c.C_LF_SubStr1 = ReadText16(r);
    return true;
}

// ---------------------------------------------------------------- highlight words

void SaveAddingAccentInfo(TCustomEditor* Editor)
{
    // Refreshes the stored counts from the lists, since the loader sizes its lists by them.
    // SaveListInfo does not call this function, although LoadListInfoA reads the file, so a change
    // to the highlight words has to be saved by its own call.
    TCommonData& c = *Editor->FCommon;
    if (c.C_Closed || !WorkDirExists(c)) return;
    QByteArray out;
    plat::BinaryWriter w(out);
    c.C_AccentInfoCount = int32_t(c.C_AccentInfos.size());
    c.C_AccentWordCount = int32_t(c.C_AccentWords.size());
    c.C_Regular_ExpressionAccentWordCount = int32_t(c.C_Regular_ExpressionAccentWords.size());
    c.C_AccentLineCount = int32_t(c.C_AccentLines.size());
    c.C_AccentShortRangeCount = int32_t(c.C_AccentShortRanges.size());
    w.U8(c.C_UseAccent);
    w.U8(c.C_UseAccent_Add);
    for (int32_t n : {c.C_AccentInfoCount, c.C_AccentWordCount, c.C_Regular_ExpressionAccentWordCount,
                      c.C_AccentLineCount, c.C_AccentShortRangeCount})
        w.I32(n);
    w.U8(c.C_ExistsAccentRange);
    for (const TAccentInfo& a : c.C_AccentInfos) {
        WriteText16(w, a.AccentName);
        w.U32(a.FontColor);
        w.U32(a.BackColor);
        w.U16(a.SearchStyle.ToRaw());
        w.U8(a.AccentUsed);
        // This text has a 32-bit length and is not cut at 65535 characters as the names written by
        // WriteText16 are.
        w.I32(int32_t(a.AccentStr.size()));
        w.Utf16(a.AccentStr);
    }
    // The four word lists share one record form, the word and the index of its entry in
    // C_AccentInfos. They carry no counts of their own; those stand at the start of the file in
    // the same order as the calls below.
    auto words = [&](const auto& list) {
        for (const auto& a : list) {
            WriteText16(w, a.AccentWord);
            w.I32(a.AccentInfoIndex);
        }
    };
    words(c.C_AccentWords);
    words(c.C_Regular_ExpressionAccentWords);
    words(c.C_AccentLines);
    words(c.C_AccentShortRanges);
    // Written only when the flag stored earlier is set; the loader tests the same flag to know
    // whether these fields follow.
    if (c.C_ExistsAccentRange) {
        w.I32(int32_t(c.C_AccentRangeStart.size()));
        w.Utf16(c.C_AccentRangeStart);
        w.I32(int32_t(c.C_AccentRangeStop.size()));
        w.Utf16(c.C_AccentRangeStop);
        w.I32(c.C_AccentRangeTypeIndex);
        w.I32(c.C_AccentRangeSize);
    }
    ReplaceFile(WorkFile(c, QStringLiteral("AccentInfo.wrk")), out);
}

void LoadAccentInfo(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    const QString name = WorkFile(c, QStringLiteral("AccentInfo.wrk"));
    if (!QFileInfo::exists(name)) return;
    const QByteArray data = plat::FileReader::ReadAll(name);
    plat::BinaryReader r(data, name);
    c.C_UseAccent = r.U8();
    c.C_UseAccent_Add = r.U8();
    const int32_t infos = r.I32(), wordsN = r.I32(), regN = r.I32(), linesN = r.I32(), shortN = r.I32();
    c.C_ExistsAccentRange = r.U8();
    // An entry with empty texts takes 2 + 4 + 4 + 2 + 1 + 4 = 17 bytes. The count is checked
    // before it sizes the list.
    r.CheckCount(infos, 17);
    // The entries are collected in a local list and moved into the record when all have been read,
    // so a file that breaks off among them leaves the previous entries in place.
    std::vector<TAccentInfo> list(static_cast<size_t>(infos));
    for (TAccentInfo& a : list) {
        a.AccentName = ReadText16(r);
        a.FontColor = r.U32();
        a.BackColor = r.U32();
        a.SearchStyle = TSearchStyles::FromRaw(r.U16());
        a.AccentUsed = r.U8();
        a.AccentStr = r.Utf16(r.CheckCount(r.I32(), 2));
    }
    auto words = [&](auto& list2, int32_t n) {
        // 2 bytes for the length of an empty word and 4 for the index make 6, the smallest record.
        r.CheckCount(n, 6);
        list2.assign(size_t(n), {});
        for (auto& a : list2) {
            a.AccentWord = ReadText16(r);
            a.AccentInfoIndex = r.I32();
        }
    };
    c.C_AccentInfos = std::move(list);
    c.C_AccentInfoCount = infos;
    words(c.C_AccentWords, wordsN);
    c.C_AccentWordCount = wordsN;
    words(c.C_Regular_ExpressionAccentWords, regN);
    c.C_Regular_ExpressionAccentWordCount = regN;
    words(c.C_AccentLines, linesN);
    c.C_AccentLineCount = linesN;
    words(c.C_AccentShortRanges, shortN);
    c.C_AccentShortRangeCount = shortN;
    if (c.C_ExistsAccentRange) {
        c.C_AccentRangeStartLen = int32_t(r.CheckCount(r.I32(), 2));
        c.C_AccentRangeStart = r.Utf16(c.C_AccentRangeStartLen);
        c.C_AccentRangeStopLen = int32_t(r.CheckCount(r.I32(), 2));
        c.C_AccentRangeStop = r.Utf16(c.C_AccentRangeStopLen);
        c.C_AccentRangeTypeIndex = r.I32();
        c.C_AccentRangeSize = r.I32();
    }
    // These flags are not in the file; they follow from the lists just read. The range needs both
    // its stored text and C_UseAccent_Add, so it can be present in the record and still be off.
    c.C_UseAccentWord = !c.C_AccentWords.empty();
    c.C_UseRegular_ExpressionAccentWord = !c.C_Regular_ExpressionAccentWords.empty();
    c.C_UseAccentLine = !c.C_AccentLines.empty();
    c.C_UseAccentShortRange = !c.C_AccentShortRanges.empty();
    c.C_UseAccentRange = c.C_ExistsAccentRange && c.C_UseAccent_Add;
}

// ---------------------------------------------------------------- whole state

void SaveListInfo(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    if (c.C_Closed || !WorkDirExists(c)) return;
    // Done before the settings are written, so that FileInfo.dat and the block table describe the
    // same text.
    Editor->SetCurLineToStrMass();
    SaveListInfoA(Editor);
    // SaveListInfoB has no catch of its own. Catching here lets the CSV and search state be saved
    // even when the block table could not be written.
    try {
        SaveListInfoB(Editor);
    } catch (const std::exception& e) {
        ReportError(Editor, QStringLiteral("SaveListInfoB"), e);
    }
    SaveListInfo_CSV_Option(Editor);
    SaveListInfo_CSV_Field(Editor);
    SaveListInfo_SearchData(Editor);
}

// The order matters. The settings come first because the block table depends on them; the CSV
// options precede the CSV fields, whose counts replace theirs. An exception from ListInfo.wrk or
// AccentInfo.wrk leaves this function and skips what is left.
void LoadListInfoA(TCustomEditor* Editor)
{
    LoadListInfoA_A(Editor);
    LoadListInfoA_B(Editor);
    LoadListInfo_CSV_Option(Editor);
    LoadListInfo_CSV_Field(Editor);
    LoadListInfo_SearchData(Editor);
    LoadAccentInfo(Editor);
}

namespace {

// Why the state files of the work folder do not describe a finished document; empty when they do.
QString CheckStateFiles(const TCommonData& c) {
    const QString info = WorkFile(c, QStringLiteral("FileInfo.dat"));
    if (!QFileInfo(info).isFile()) return QStringLiteral("FileInfo.dat がありません。");
    // FF FE is the byte order mark of UTF-16 little endian. The length 2 is given explicitly so
    // that exactly these two bytes are compared; a shorter file differs as well.
    const QByteArray bom = plat::FileReader(info).Read(2);
    if (bom != QByteArray("\xFF\xFE", 2)) return QStringLiteral("FileInfo.dat の形式が正しくありません。");
    // Read separately from the later load, so that a folder is refused before any of its values
    // reach the record.
    const TM_MemIniFile ini(info);
    if (!ini.ValueExists(kDataInfo, QStringLiteral("Finished")) ||
        !ini.ReadBool(kDataInfo, QStringLiteral("Finished"), false))
        return QStringLiteral("FileInfo.dat の書き込みが完了していません。");
    // The default -1 is none of the accepted codes, so a missing key is refused in the same way as
    // a wrong value.
    const int32_t work = ini.ReadInteger(kDataInfo, QStringLiteral("WorkFileCharCode"), -1);
    const int32_t code = ini.ReadInteger(kDataInfo, QStringLiteral("CurrentCharCode"), -1);
    // A work code never set (0) stands for Shift_JIS, as the block loader reads it.
    if ((work != ccNone && work != ccShift_JIS && work != ccUTF16LE_BOM && work != ccUTF8) ||
        (code != ccNone && (code < ccShift_JIS || code > ccUTF7)))
        return QStringLiteral("FileInfo.dat の文字コードが正しくありません。");
    if (!QFileInfo(WorkFile(c, QStringLiteral("ListInfo.wrk"))).isFile())
        return QStringLiteral("ListInfo.wrk がありません。");
    return {};
}

// Why the restored block table does not describe the swap files of the work folder; empty when it
// does. The document's totals are taken from the table.
QString CheckRestoredBlocks(TCommonData& c) {
    const int32_t count = c.C_Lines->Count();
    if (count == 0) return QStringLiteral("ListInfo.wrk にブロックがありません。");
    const TBoolByBit& bits = *c.C_UseMassNumes;
    const bool unicode = c.C_WorkFileCharCode == ccUTF16LE_BOM;
    // Marks the swap-file numbers already met. Two blocks sharing one file would show the same
    // text twice, and saving one would overwrite the other.
    std::vector<bool> seen(size_t(std::max(0, bits.BoolsCount())), false);
    int64_t chars = 0, returns = 0, lines = 0;
    for (int32_t k = 0; k < count; ++k) {
        const PStrMass m = c.C_Lines->Get(k);
        const QString where = QStringLiteral("ListInfo.wrk のブロック %1 ").arg(k + 1);
        const int32_t num = m->MassFileNameNum;
        // The range is tested first because the number then serves as an index into both the bit
        // set and seen. A number whose bit is not set counts as free and is refused too.
        if (num < 0 || num >= bits.BoolsCount() || !bits.GetBool(num) || seen[size_t(num)])
            return where + QStringLiteral("の作業ファイル番号が正しくありません。");
        seen[size_t(num)] = true;
        // A block holds at least one character and one line end, with the end sentinel of the last
        // block counted as one. Each line end is itself a character, and each logical line fills
        // at least one display line. So 5 characters with 2 line ends on 1 display line are
        // refused.
        if (m->CharCount < 1 || m->ReturnCount < 1 || m->ReturnCount > m->CharCount ||
            m->LineCount < m->ReturnCount)
            return where + QStringLiteral("の文字数または行数が正しくありません。");
        // A plain swap file starts with a 32-bit text length, then come the text and one flag byte
        // for each display line. If it is absent, a compressed document may have a file of the
        // same name with .zip in place of the last four characters, which is accepted by its
        // presence.
        const QString name = GetWorkStrFileName(&c, num, false);
        if (QFileInfo(name).isFile()) {
            plat::FileReader f(name);
            const QByteArray head = f.Read(4);
            // A file with fewer than 4 bytes gets the length -1, which fails the test below
            // without a separate case.
            const int64_t h = head.size() == 4 ? plat::BinaryReader(head, name).I32() : -1;
            const int64_t textBytes = h * (unicode ? 2 : 1);
            // For UTF-16 the length counts 2-byte units, otherwise bytes. A UTF-16 block of 100
            // characters on 5 display lines needs 4 + 200 + 5 = 209 bytes; a longer file passes.
            const bool fits = h >= 0 && 4 + textBytes + m->LineCount <= f.Size();
            // UTF-16 must match the character count exactly. In the other codes a character takes
            // at least one byte, and in Shift_JIS at most two, so 100 characters may take 100 to
            // 200 bytes there. For UTF-8 only the lower bound is tested.
            const bool length = unicode ? h == m->CharCount
                                        : h >= m->CharCount && (c.C_WorkFileCharCode == ccUTF8 ||
                                                                h <= 2 * int64_t(m->CharCount));
            if (!fits || !length) return where + QStringLiteral("の作業ファイルが壊れています。\r\n") + name;
        } else if (!(c.C_Compressed &&
                     QFileInfo(name.left(name.size() - 4) + QStringLiteral(".zip")).isFile())) {
            return where + QStringLiteral("の作業ファイルがありません。\r\n") + name;
        }
        chars += m->CharCount;
        returns += m->ReturnCount;
        lines += m->LineCount;
    }
    // The three fields hold the last index, not the count, so 100 characters give 99. They replace
    // the values from FileInfo.dat, so the record agrees with the blocks even if the two files
    // differed.
    c.C_LastCharIndex = chars - 1;
    c.C_LastReturnCharY = returns - 1;
    c.C_LastLine = lines - 1;
    return {};
}

} // namespace

bool LoadListInfo(TCustomEditor* AEditor, TEditors*) {
    TCommonData& c = *AEditor->FCommon;
    c.C_LineEndPosMax = 0;
    QString why;
    // Both kinds of failure end in why: the checks return their reason, and exceptions from
    // reading are turned into text. The blocks are checked only after a load that ran through.
    try {
        why = CheckStateFiles(c);
        if (why.isEmpty()) {
            LoadListInfoA(AEditor);
            why = CheckRestoredBlocks(c);
        }
    } catch (const std::exception& e) {
        why = ExceptionMessage(e);
    }
    if (why.isEmpty()) return true;
    // No document: nothing of the damaged folder is taken, and nothing is written into it.
    c.C_Lines->Clear();
    // Cleared along with the list, as they would otherwise refer to blocks that are gone.
    c.C_CurPStrMass = nullptr;
    c.C_CurMassStr = nullptr;
    c.C_CurrentUsingStrMasses.clear();
    c.C_UseMassNumes->SetBoolsLength(0);
    c.C_LastMassFileNameNum = -1;
    c.C_LastLine = c.C_LastReturnCharY = c.C_LastCharIndex = -1;
    // C_Closed is what keeps the folder untouched from here on, because the savers return when it
    // is set.
    c.C_OpenError = true;
    c.C_Closed = true;
    Message_Error_Editor(
        QStringLiteral("Editors_Assist -> LoadListInfo\r\n") + c.C_MainUseWorkDir +
            QStringLiteral("\r\n\r\n作業フォルダーの情報が壊れているため、文書を開けません。\r\n") + why,
        AEditor->GetEditControl());
    return false;
}

void DeleteIndWorkDirFiles(const QString& ADir, bool DeleteAll)
{
    // An empty name would become "/" two lines further down, and the files of the root folder
    // would be listed for deletion.
    if (ADir.isEmpty()) return;
    QString dir = ADir;
    if (!dir.endsWith(u'/')) dir += u'/';
    static const QStringList kept = {QStringLiteral("FileInfo.dat"), QStringLiteral("Option.wrk"),
                                     QStringLiteral("ChangedColors.wrk"), QStringLiteral("AccentInfo.wrk"),
                                     QStringLiteral("SearchInfo.wrk")};
    // Lists files only, hidden ones included; subfolders are neither entered nor removed.
    const QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& f : files) {
        // Without DeleteAll the five files named above survive, which PrepareForLoad uses when
        // C_DoReopenPartFile is set.
        if (!DeleteAll && kept.contains(f)) continue;
        QFile::remove(dir + f);
    }
}

bool IsDSLOwnFile(const QString& Name) { return IsOwnSearchFileFolderFileName(Name); }

// Works by name patterns, since the folder may hold files of the user: what matches none of them
// stays.
void DeleteDSLOwnFiles(const QString& Dir) {
    const QDir dir(Dir);
    // An empty name has to be refused because QDir takes it as the current directory.
    if (Dir.isEmpty() || !dir.exists()) return;
    // Both patterns are anchored at each end: Dir0 and Str12.wrk match, while Dir, Dir0a and
    // Str12.wrk.bak do not.
    static const QRegularExpression swapDir(QStringLiteral("^Dir[0-9]+$")),
        swapFile(QStringLiteral("^Str[0-9]+\\.wrk$"));
    for (const QFileInfo& fi :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Links are dealt with before the folder test, since isDir follows a link and one named
        // Dir0 would lead the deletion into another folder. Removing a link leaves its target
        // alone.
        if (fi.isSymLink()) {
            if (IsDSLOwnFile(fi.fileName())) QFile::remove(fi.filePath());
            continue;
        }
        if (fi.isDir()) {
            if (!swapDir.match(fi.fileName()).hasMatch()) continue;
            QDir sub(fi.filePath());
            for (const QFileInfo& f : sub.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
                if (swapFile.match(f.fileName()).hasMatch()) QFile::remove(f.filePath());
            dir.rmdir(fi.fileName()); // only when nothing else is left in it
        } else if (IsDSLOwnFile(fi.fileName())) {
            QFile::remove(fi.filePath());
        }
    }
}

namespace {

// Empties the record and its work folder for a load; Editor is the pane owning the record, or none
// for a record that only keeps the books of a load (it holds no journal open).
void PrepareForLoad(TCommonData& c, TCustomEditor* Editor)
{
    // The order matters: the old files go first, then the journal books are reset, then the open
    // journals are started again in the cleaned folder. The blocks and their numbers are emptied
    // last.
    c.C_OpenError = false;
    if (QFileInfo(c.C_MainUseWorkDir).isDir()) {
        // A result list lives in its result-list folder, where the user's own files may lie: only the
        // program's own files there go.
        if (c.C_EditorClass == ecDiskSearchList)
            DeleteDSLOwnFiles(c.C_MainUseWorkDir);
        else
            DeleteIndWorkDirFiles(c.C_MainUseWorkDir, !c.C_DoReopenPartFile);
    } else
        MakePrivateDir(c.C_MainUseWorkDir);
    // Needs the files gone already, as the journal positions it resets would otherwise belong to
    // journals still on disk.
    ResetUndoData(&c);
    // The journal parts the document holds open went with the folder's other files: they start
    // again, empty, so that the journal written from now on stays in the work folder.
#define MRZA_REOPEN_HELD(k) \
    if (Editor && c.C_##k##File && c.C_##k##File->isOpen()) OpenUndoFileB(Editor, ud##k, 0);
    // Expands to one test for each held kind. Without a pane nothing is reopened, and a journal
    // that was not open stays closed.
    MRZA_JOURNAL_HELD(MRZA_REOPEN_HELD)
#undef MRZA_REOPEN_HELD
    InitInfos(c);
    c.C_LineEndPosMax = 0;
    // -1 stands for the last index of an empty document; the first line or character makes it 0.
    c.C_LastLine = c.C_LastReturnCharY = c.C_LastCharIndex = -1;
    c.C_Lines->Clear();
    c.C_CurPStrMass = nullptr;
    c.C_CurMassStr = nullptr;
    // Starts with 512 swap-file numbers, 0 to 511, all marked free. LoadAfter cuts the set to the
    // numbers in use.
    c.C_UseMassNumes->SetBoolsLength(512);
    c.C_UseMassNumes->SetBools(0, 511, false);
    c.C_LastMassFileNameNum = -1;
    c.C_FileNumInWorkStrDir = plat::Tuned().FileNumInWorkStrDir;
}

}  // namespace

void LoadBefore(TCustomEditor* Editor)
{
    PrepareForLoad(*Editor->FCommon, Editor);
}

// For a record without a pane: the folder and the fields are emptied in the same way, but no
// journal is opened.
void LoadBefore(TCommonData& Common)
{
    PrepareForLoad(Common, nullptr);
}

void LoadAfter(TCustomEditor* Editor, int16_t ACursor)
{
    TCommonData& c = *Editor->FCommon;
    // The highest number given out decides the length: 7 leaves 8 flags, and -1, when no swap file
    // was made, leaves none. ListInfo.wrk then stores no flags beyond the last number.
    c.C_UseMassNumes->SetBoolsLength(c.C_LastMassFileNameNum + 1);
    MoveCurCharIndex(Editor, 0, 0);
    // A loaded document has a name; LoadListInfoA_B would otherwise show it as changed after a
    // restore, even without edits.
    c.C_FileNamed = true;
    Editor->FCursor = ACursor;
}
