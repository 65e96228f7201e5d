// The work-file list: the build from the work folders with its acceptance and orphan sweep, the
// cells of a row, the numbering kept in the registry and the look-ups of the other windows.
#include "WorkFilerF.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <algorithm>

#include "IndWorkDirF.h"
#include "WorkFolderListEditF.h"
#include "WorkFolderScans.h"
#include "documents/ChildEditorF.h"
#include "editor/store/Editors_Utils.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_TimeStrs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Clock.h"
#include "settings/CommonOptionF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_AppMessages.h"
#include "shell/Regis_Dlgs.h"

namespace {

// The folders open documents of every instance count as used: their work-file folders.
QStringList UsedWorkDirs() {
    // The value names of the key are the folders themselves, so their contents are not read.
    // Without a registry or key the list is empty.
    QStringList names;
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(MirezaRegis().WorkPath + QStringLiteral("IndWorkDir\\"), false)) return names;
    names = reg->GetValueNames();
    reg->CloseKey();
    return names;
}

// A whole number with "," every three digits.
QString Grouped(int64_t N) {
    // Commas go in from the right, so an insertion does not move the places still to come:
    // "1234567" becomes "1234,567" and then "1,234,567". The sign is added last, which keeps it
    // out of the digit count.
    QString digits = QString::number(N < 0 ? -N : N);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return N < 0 ? u'-' + digits : digits;
}

// The sort kind of each column id.
TSortItemType ColumnSortType(int32_t Id) {
    // The numbers are column ids, not positions on screen. The dates are ids 19 to 24, and each
    // has its raw value 13 ids higher, 19 with 32 and 24 with 37; the raw columns fall under the
    // default branch as decimals. A change of the ids has to be followed here and in
    // ColumnCaption.
    switch (Id) {
    case 0:
    case 3:
    case 5:
    case 11:
    case 12:
    case 13:
    case 16:
    case 17:
    case 25:
        return siInteger;
    case 6:
    case 7:
    case 29:
    case 30:
    case 31:
        return siFileName;
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
        return siTime;
    case 26:
    case 27:
        return siPastTime;
    default:
        return Id >= 32 ? siDecimal : siStr;
    }
}

QStringList WorkDirList() {
    const TCommonOptionForm* options = CommonOptionForm();
    return options ? options->FWorkDirList : QStringList();
}

// The number of a cell's text without separators; Default when it is none.
int64_t NumberOf(QString Text, int64_t Default) {
    // "1,234" gives 1234. An empty cell fails the conversion and gives Default, which callers use
    // to choose what a blank means.
    Text.remove(u',');
    bool ok = false;
    const int64_t n = Text.trimmed().toLongLong(&ok);
    return ok ? n : Default;
}

} // namespace

TSortItemType WorkFileColumnSortType(int32_t Id) {
    return ColumnSortType(Id);
}

// The path ends with a separator, so a subkey name can be appended directly.
QString TWorkFilerForm::RegPath() {
    return MirezaRegis().DataPath + QStringLiteral("Controls\\WorkFiler\\");
}

// Only the instance that started alone, until the end of its first activation.
bool TWorkFilerForm::SweepAllowed() const {
    const quint64 first = RegisRead_AppFirst();
    // A handle of 0 means that no first instance is recorded, and then nobody may sweep.
    return first != 0 && first == OwnAppHandle();
}

// Rebuilds the rows from the work folders. For each candidate folder the judgement decides: listed
// ones become rows, valid but unlisted ones are left alone, and the rest are removed if this
// instance may sweep. The other fillers, such as the numbers from the registry, run after it.
void TWorkFilerForm::SetWorkFileListView(bool /*ADoCheck*/) {
    ReportErrors("WorkFilerF", "SetWorkFileListView", EditorMainForm(), [&] {
        // Tested before the clear, so a refusal keeps the old rows instead of leaving an empty
        // list.
        if (IsWFFDialogUsing()) return;
        WorkFileListView.clear();
        ItemIndex = -1;
        // Read once before the walk, so all folders of one rebuild are treated alike.
        const bool sweep = SweepAllowed();
        TEditorMainForm* main = EditorMainForm();
        WalkWorkFolders(WorkDirList(), [&](const TWorkFolderCandidate& c) {
            const TWorkFolderJudgement j = JudgeWorkFolder(c);
            if (j.Listed) {
                TFileInfo info;
                // For a file open in this instance the information is asked for by file name
                // first; the record in the folder is read only if that fails.
                bool had = main && IsOpeningByThisApp(j.FileName) && GetFileInfo(info, j.FileName);
                if (!had) {
                    // Gone since the judgement: passed over, and not swept either.
                    if (!CanOpenFileInfo(c.Dir)) return;
                    // A damaged record is left out of the list and told once, not at every rebuild.
                    QString problem;
                    if (!GetFileInfoFromFileQuietly(info, c.Dir, problem)) {
                        TellDamagedWorkFile(QStringLiteral("WorkFilerF -> SetWorkFileListView"), c.Dir,
                                            QStringLiteral("FileInfo.dat"), j.FileName, problem);
                        // A return in this lambda passes over one folder, and the walk goes on
                        // with the next.
                        return;
                    }
                }
                // If two work folders name the same file, the first one met gets the row and the
                // second is neither listed nor swept.
                if (GetWorkFileListIndex(j.FileName) < 0) AddWorkFileList(c.Dir, j.FileName, info);
                return;
            }
            if (j.Valid || !sweep) return;
            // Being invalid is not enough for deletion; MaySweepWorkFolder has the last word on
            // the folder.
            if (MaySweepWorkFolder(c.Dir)) DeleteOwnWorkFolder(c.Dir);
        });
    });
}

void TWorkFilerForm::AddWorkFileList(const QString& ADir, const QString& AFileName,
                                     const TFileInfo& AFileInfo) {
    ReportErrors("WorkFilerF", "AddWorkFileList", EditorMainForm(), [&] {
        // A row is its caption plus kColumnCount - 1 sub items. They are all made here, so every
        // column already has its cell when the values are set.
        TRow row;
        for (int32_t i = 1; i < kColumnCount; ++i)
            row.SubItems.append(QString());
        WorkFileListView.push_back(row);
        TFileInfo info = AFileInfo;
        // A record without a file name takes the one found by the judgement, since the look-ups go
        // by the full name cell.
        if (info.FileName.isEmpty()) info.FileName = AFileName;
        SetWorkFileListItem(ADir, &info, int32_t(WorkFileListView.size()) - 1, true);
        // An empty caption means this is the first row of a fresh list. FFirstSort then makes the
        // first sort by "No" ascending, whatever direction was stored.
        if (SortCaption.isEmpty()) {
            SortCaption = QStringLiteral("▼ No");
            FFirstSort = true;
        }
        if (isVisible()) {
            RefreshListView();
            ListView->scrollToItem(ListView->topLevelItem(ListView->topLevelItemCount() - 1));
        }
    });
}

// Fills the cells of an existing row from a file's information. With DoSet the row counts as new
// and also gets its number, the "？" and FS marks and the access time; without it those cells keep
// what they show.
void TWorkFilerForm::SetWorkFileListItem(const QString& /*ADir*/, const TFileInfo* AFileInfo, int32_t AIndex,
                                         bool DoSet) {
    if (!AFileInfo || AIndex < 0 || size_t(AIndex) >= WorkFileListView.size()) return;
    ReportErrors("WorkFilerF", "SetWorkFileListItem", EditorMainForm(), [&] {
        const TFileInfo& f = *AFileInfo;
        const auto set = [&](int32_t Id, const QString& Text) { SetCell(AIndex, Id, Text); };
        // Writes a time twice: as formatted text under its id, and as a raw number 13 ids further,
        // which SortByColumn compares. With EmptyWhenZero a zero time shows as blank, but its raw
        // cell still gets "0".
        const auto time = [&](int32_t Id, TDateTime Value, bool EmptyWhenZero) {
            if (EmptyWhenZero && Value == 0) {
                set(Id, QString());
                set(Id + 13, QStringLiteral("0"));
                return;
            }
            QString s = DateTimeToStr(Value);
            // The year and hour formats are stored per date column, counted from kOpenTimeCol, so
            // the first date column uses entry 0 and the sixth entry 5.
            const size_t k = size_t(Id - kOpenTimeCol);
            SetTimeStr(s, WF_YearTypes[k], WF_HourTypes[k]);
            set(Id, s);
            set(Id + 13, FloatToText(Value));
        };
        if (DoSet) {
            set(kNoCol, QString::number(AIndex + 1));
            set(kDelCheckCol, f.BoolInfo.Contains(bfiDelCheck) ? QStringLiteral("？") : QString());
            set(kFileSetColumn, f.BoolInfo.Contains(bfiFileSet) ? QStringLiteral("FS") : QString());
            set(kNameCol, QString());
            time(kAccessTimeCol, f.LastAccessTime, false);
        }
        // An open file belongs to this instance; for the others the registry is asked. A number
        // below 1 means that no instance has the file, and the cell stays blank, which
        // CanOperate_WFF reads as free.
        const int32_t app = f.Opened ? MirezaDatas().AppNumber : RegisRead_AppNumberFrom(f.FileName);
        set(kAppColumn, app >= 1 ? QString::number(app) : QString());
        QString open;
        if (f.Opened) {
            const TEditorMainForm* main = EditorMainForm();
            // Tabs count from 0 and OpenIndex from 1, so the current tab 2 matches OpenIndex 3 and
            // gets "●"; other open files get "○".
            const int32_t current =
                main && main->FileNameTabControl ? main->FileNameTabControl->currentIndex() : -1;
            open = f.OpenIndex == current + 1 ? QStringLiteral("●") : QStringLiteral("○");
        }
        set(kOpenColumn, open);
        set(kTabCol, f.OpenIndex < 0 ? QString() : QString::number(f.OpenIndex));
        set(kFullNameColumn, f.FileName);
        set(kExtCol, GetFileNameExt(f.FileName).toUpper());
        QString code;
        GetCharCodeName(f.C_Code, true, code);
        set(kCodeCol, code);
        GetCharCodeName(f.WFC_Code, false, code);
        set(kWfcCodeCol, code);
        // The line end text depends on the character code as well as on the line end type. The
        // three counts after it show at least 1, so a stored count of 0 appears as "1".
        QString lineEnd;
        GetLineEndCodeCharFrom(f.C_Code, f.LineEndCodeType, lineEnd);
        set(kLineEndCol, lineEnd);
        set(kCharsCol, Grouped(std::max<int64_t>(f.CharsCount, 1)));
        set(kReturnsCol, Grouped(std::max<int64_t>(f.ReturnsCount, 1)));
        set(kLinesCol, Grouped(std::max<int64_t>(f.LinesCount, 1)));
        set(kWrapCol, f.BoolInfo.Contains(bfiWordWrap) ? QStringLiteral("W") : QString());
        set(kReadOnlyCol, f.BoolInfo.Contains(bfiReadOnly) ? QStringLiteral("×") : QString());
        set(kBookMarkCol, f.BookMarksCount >= 1 ? Grouped(f.BookMarksCount) : QString());
        // A hit count is shown only if it was found by the search now in force, which the equal
        // begin times prove. -1 stands for no search in the one value and for no count in the
        // other.
        const double current = MirezaDatas().MainSearchBeginTime;
        const bool searched =
            EditorMainForm() && current != -1 && f.SearchBeginTime == current && f.SearchWordCount != -1;
        set(kSearchCol, searched ? Grouped(f.SearchWordCount) : QString());
        // Edit types 0, 1 and 2 give blank, "□" and "■"; the range test keeps a larger value from
        // reading past the table.
        static const char16_t* const kEdit[] = {u"", u"□", u"■"};
        set(kEditCol, f.EditType <= 2 ? QString::fromUtf16(kEdit[f.EditType]) : QString());
        time(kOpenTimeCol, f.OpenTime, true);
        time(kCloseTimeCol, f.CloseTime, true);
        // The creation time is formatted even when it is zero, while the four other dates around
        // it turn blank.
        time(kCreateTimeCol, f.FileCreateTime, false);
        time(kEditTimeCol, f.EditTime, true);
        time(kSaveTimeCol, f.SaveTime, true);
        set(kOpenCountCol, Grouped(f.AccessCounts));
        QString t;
        GetTimeStrFrom(t, f.AccessTimes);
        set(kOpenTotalCol, t);
        GetTimeStrFrom(t, f.ActiveTimes);
        set(kActiveTotalCol, t);
        set(kVersionCol, f.Version);
        set(kFolderCol, QFileInfo(f.FileName).path() + u'/');
        // A record without a folder name leaves the cell as it is, and so does a file being opened
        // from the panel.
        if (!f.IndWorkDirName.isEmpty() && !OpenFileFromWorkFiler) set(kWorkFolderCol, f.IndWorkDirName);
        // Comes after the full name cell was filled, because the short name is computed from that
        // cell.
        SetFileName(AIndex);
    });
}

// Marks a file as saved now and hands the same time back to the caller. If the file has no row,
// SaveTime keeps its value.
void TWorkFilerForm::SetSaveTime(const QString& FileName, double& SaveTime) {
    ReportErrors("WorkFilerF", "SetSaveTime", EditorMainForm(), [&] {
        const int32_t row = GetWorkFileListIndex(FileName);
        if (row < 0) return;
        SetCell(row, kEditCol, QStringLiteral("□"));
        SaveTime = DateTimeFromQDateTime(QDateTime::currentDateTime());
        QString s = DateTimeToStr(SaveTime);
        // Entry 5 is the format of the save time, the sixth date column. Both the text and the raw
        // cell 13 ids further are written, or a sort by save time would use the old value.
        SetTimeStr(s, WF_YearTypes[5], WF_HourTypes[5]);
        SetCell(row, kSaveTimeCol, s);
        SetCell(row, kSaveTimeCol + 13, FloatToText(SaveTime));
    });
}

void TWorkFilerForm::SetLineEndCodeType(const QString& AFileName, TCharacterCodeType ACharCode,
                                        uint8_t AUseLineEndCodeType) {
    const int32_t row = GetWorkFileListIndex(AFileName);
    if (row < 0) return;
    QString s;
    GetLineEndCodeCharFrom(ACharCode, AUseLineEndCodeType, s);
    SetCell(row, kLineEndCol, s);
}

// Moves the "●" to the given file. The file active before drops to "○" and stays marked as open.
void TWorkFilerForm::ActivateWorkFileItem(const QString& AFileName, bool Scroll) {
    ReportErrors("WorkFilerF", "ActivateWorkFileItem", EditorMainForm(), [&] {
        const QString number = QString::number(MirezaDatas().AppNumber);
        // The panel scrolls only for a switch it did not make itself.
        const bool scroll = Scroll && isVisible() && From_WF_Type == 0 && !From_WF_Direct_Closing &&
                            ShellDatas().CurCloseType != cfWorkFileFolderForm && ListView;
        const auto show = [&](int32_t Row) {
            // The tree may hold fewer items than there are rows, so an index without an item is
            // not scrolled to.
            if (!scroll || Row >= ListView->topLevelItemCount()) return;
            QTreeWidgetItem* item = ListView->topLevelItem(Row);
            ListView->scrollToItem(item);
            if (IsBottomItem_ListView(ListView, item)) TopItem_ListView(ListView, item);
        };
        // May be -1 for a file that is not listed. The loop then still takes the "●" from the
        // former row, and no row gets it.
        const int32_t row = GetWorkFileListIndex(AFileName);
        for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i) {
            if (i == row || Cell(i, kOpenColumn) != QStringLiteral("●")) continue;
            SetCell(i, kOpenColumn, QStringLiteral("○"));
            SetCell(i, kAppColumn, number);
            show(i);
        }
        if (row >= 0) {
            SetCell(row, kOpenColumn, QStringLiteral("●"));
            SetCell(row, kAppColumn, number);
            // Shown after the former row, so the view comes to rest on the newly active one.
            show(row);
        }
        if (From_WF_Direct_Closing && DirectClosingFileName == AFileName) Reset_From_WF_Direct_Closing(false);
    });
}

// Updates the row of a file that is already listed; an unknown file adds none. OpenSpan and
// ActiveSpan are the running times not yet contained in the stored totals.
void TWorkFilerForm::RefreshWorkFileItem(const TFileInfo& AFileInfo, bool Accessed, int64_t OpenSpan,
                                         int64_t ActiveSpan) {
    const int32_t row = GetWorkFileListIndex(AFileInfo.FileName);
    if (row < 0) return;
    ReportErrors("WorkFilerF", "RefreshWorkFileItem", EditorMainForm(), [&] {
        const TFileInfo& f = AFileInfo;
        SetCell(row, kAppColumn, QString::number(MirezaDatas().AppNumber));
        SetCell(row, kCharsCol, Grouped(f.CharsCount));
        SetCell(row, kReturnsCol, Grouped(f.ReturnsCount));
        SetCell(row, kLinesCol, Grouped(f.LinesCount));
        SetCell(row, kWrapCol, f.BoolInfo.Contains(bfiWordWrap) ? QStringLiteral("W") : QString());
        SetCell(row, kReadOnlyCol, f.BoolInfo.Contains(bfiReadOnly) ? QStringLiteral("×") : QString());
        SetCell(row, kBookMarkCol, f.BookMarksCount >= 1 ? Grouped(f.BookMarksCount) : QString());
        // A zero time gives an empty text here for every date, but the raw cell is written in both
        // cases, so an old value cannot go on steering the sort.
        const auto time = [&](int32_t Id, TDateTime Value) {
            QString s;
            if (Value != 0) {
                s = DateTimeToStr(Value);
                const size_t k = size_t(Id - kOpenTimeCol);
                SetTimeStr(s, WF_YearTypes[k], WF_HourTypes[k]);
            }
            SetCell(row, Id, s);
            SetCell(row, Id + 13, FloatToText(Value));
        };
        // Without an access the edit mark and both dates keep their cells.
        if (Accessed) {
            time(kAccessTimeCol, f.LastAccessTime);
            static const char16_t* const kEdit[] = {u"", u"□", u"■"};
            SetCell(row, kEditCol, f.EditType <= 2 ? QString::fromUtf16(kEdit[f.EditType]) : QString());
            time(kEditTimeCol, f.EditTime);
        }
        QString t;
        // The stored total and the span are added for display only; the record passed in is not
        // changed.
        GetTimeStrFrom(t, f.AccessTimes + OpenSpan);
        SetCell(row, kOpenTotalCol, t);
        GetTimeStrFrom(t, f.ActiveTimes + ActiveSpan);
        SetCell(row, kActiveTotalCol, t);
    });
}

// Renames a row in place; its number, times and counts stay. The full name is set first, because
// SetFileName reads it back to build the short name.
void TWorkFilerForm::ChangeFileNameTo(int32_t AIndex, const QString& AFileName) {
    if (AIndex < 0 || size_t(AIndex) >= WorkFileListView.size()) return;
    SetCell(AIndex, kFullNameColumn, AFileName);
    SetCell(AIndex, kFolderCol, QFileInfo(AFileName).path() + u'/');
    SetCell(AIndex, kExtCol, GetFileNameExt(AFileName).toUpper());
    SetFileName(AIndex);
}

void TWorkFilerForm::ChangeBookMark_WorkFileList(const QString& AFileName, int32_t AChange) {
    ReportErrors("WorkFilerF", "ChangeBookMark_WorkFileList", EditorMainForm(), [&] {
        const int32_t row = GetWorkFileListIndex(AFileName);
        if (row < 0) return;
        // AChange is signed and a blank cell counts as 0: blank plus 1 gives "1", and "1" minus 1
        // gives blank again. The grouping commas are dropped for the sum and put back afterwards.
        const int64_t n = NumberOf(Cell(row, kBookMarkCol), 0) + AChange;
        SetCell(row, kBookMarkCol, n > 0 ? Grouped(n) : QString());
    });
}

// Builds the displayed name from the full name cell with the window name settings, so it must run
// again whenever either of them changes.
void TWorkFilerForm::SetFileName(int32_t I) {
    if (I < 0 || size_t(I) >= WorkFileListView.size()) return;
    TWindowNames names = TWindowNames::FromRaw(WF_WindowNames);
    // Number and read-only mark are left out of the name, as the list has its own columns for
    // them.
    names.Exclude(wnNumber);
    names.Exclude(wnReadOnly);
    QString s;
    GetShortenFileName(Cell(I, kFullNameColumn), names, I + 1, WF_WindowShortFolderNameLen,
                       WF_WindowShortFileNameLen, WF_WindowNameNumberForwardStr,
                       WF_WindowNameNumberBackwardStr, WF_WindowNameReadOnlyForwardStr,
                       WF_WindowNameReadOnlyBackwardStr, s);
    SetCell(I, kNameCol, s);
}

void TWorkFilerForm::ChangeWindowNames() {
    for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i)
        SetFileName(i);
}

// Finds the row by its number, which differs from its position as soon as the list is sorted by
// another column. An unknown number gives -1.
int32_t TWorkFilerForm::GetWorkFileListIndexFrom(int64_t ANum) const {
    for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i)
        if (ListItem_No(Cell(i, kNoCol)) == ANum) return i;
    return -1;
}

bool TWorkFilerForm::IsSameApp(const QString& AppNumberS) {
    // A blank App cell falls back to this instance's number and so counts as the same instance;
    // DeleteSelectItems needs that to accept files nobody has open.
    return NumberOf(AppNumberS, MirezaDatas().AppNumber) == MirezaDatas().AppNumber;
}

// Counts the rows an operation may touch. Types 1 and 2 look at the current row, 11 and 12 at the
// selected rows, 13 at the checked ones. Types 1 and 11 want rows that carry this instance's
// number; 2, 12 and 13 also take free rows. An unknown type gives 0, which Check_CanOperate treats
// as a refusal.
int32_t TWorkFilerForm::CanOperate_WFF(int32_t AType) const {
    const auto ownOrFree = [&](int32_t Row, bool FreeCounts) {
        const QString app = Cell(Row, kAppColumn);
        if (app.isEmpty()) return FreeCounts;
        // Text that is no number becomes -1 here and so is not mistaken for the own number, unlike
        // the default in IsSameApp.
        return NumberOf(app, -1) == MirezaDatas().AppNumber;
    };
    const bool current = ItemIndex >= 0 && size_t(ItemIndex) < WorkFileListView.size();
    int32_t count = 0;
    switch (AType) {
    case 1:
        return current && ownOrFree(ItemIndex, false) ? 1 : 0;
    case 2:
        return current && ownOrFree(ItemIndex, true) ? 1 : 0;
    case 11:
    case 12:
    case 13:
        for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i) {
            const TRow& row = WorkFileListView[size_t(i)];
            if ((AType == 13 ? row.Checked : row.Selected) && ownOrFree(i, AType != 11)) ++count;
        }
        return count;
    default:
        return 0;
    }
}

bool TWorkFilerForm::Check_CanOperate(int32_t AType, QWidget* Owner) {
    if (CanOperate_WFF(AType) > 0) return true;
    // The setting silences the message alone; the operation is refused either way.
    if (Msg_CanOperateWFF)
        MessageDlgCenterPos(QStringLiteral("操作可能なベルダファイルが\r\n一つも選択されていません。"),
                            mtInformation, mbOKOnly, mbOK, Owner);
    return false;
}

int32_t TWorkFilerForm::GetWorkFileFolderNumber(const QString& AIndWorkDirName, int32_t& OpenNumber,
                                                TDateTime& AFolderCreateTime) {
    // Set before anything can fail, so the caller finds 0 open files and a time of -1 even when
    // the count does not take place.
    OpenNumber = 0;
    AFolderCreateTime = -1.0;
    int32_t count = 0;
    ReportErrors("WorkFilerF", "GetWorkFileFolderNumber", EditorMainForm(), [&] {
        // While the dialog mark is in use the folders are not counted, so a result of 0 can also
        // mean "not counted".
        if (WorkEntryFolders(AIndWorkDirName).isEmpty() || IsWFFDialogUsing()) return;
        count = CountWorkFileFolders(
            AIndWorkDirName, [](const QString& F) { return IsOpening(F); }, OpenNumber, AFolderCreateTime);
    });
    return count;
}

// The entry must match exactly, including case and a trailing separator; -1 means it is not in the
// list.
int32_t TWorkFilerForm::GetWorkFolderIndex(const QString& AIndWorkDirName) {
    const QStringList list = WorkDirList();
    for (int32_t i = 0; i < int32_t(list.size()); ++i)
        if (list[i] == AIndWorkDirName) return i;
    return -1;
}

// Tells who has files open in a work folder: the number of another instance, 0 if only this one
// has, -1 if nobody has. A foreign number ends the search at once, so it takes precedence over own
// files in earlier rows.
int32_t TWorkFilerForm::GetAppNumber_OpenWFF_In(const QString& AWorkFolder) const {
    QString folder = AWorkFolder;
    // The cells are compared with a trailing separator, so one is added if the caller left it out.
    if (!folder.endsWith(u'/')) folder += u'/';
    int32_t found = -1;
    for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i) {
        if (Cell(i, kWorkFolderCol) != folder) continue;
        const int64_t n = NumberOf(Cell(i, kAppColumn), -1);
        if (n < 1) continue;
        if (n != MirezaDatas().AppNumber) return int32_t(n);
        // Only noted, since a later row may still belong to another instance.
        found = 0;
    }
    return found;
}

// Works from the registry instead of the list, so it also sees files of other instances. A folder
// named there is not enough: IsWorkDirUsing must confirm it.
bool TWorkFilerForm::ExistsOpeningFileIn(const QString& AIndWorkDirName) {
    // A document counts its work-file folders, which lie inside the entry's folders.
    const QStringList used = UsedWorkDirs();
    for (const QString& f : WorkEntryFolders(AIndWorkDirName))
        for (const QString& u : used)
            if (u.startsWith(f) && IsWorkDirUsing(u)) return true;
    return false;
}

void TWorkFilerForm::RegisWrite_FileIndex() {
    ReportErrors("WorkFilerF", "RegisWrite_FileIndex", EditorMainForm(), [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        const QString key = RegPath() + QStringLiteral("FileIndex\\");
        // The old key goes first. Otherwise names of files no longer listed would stay behind, and
        // the value count checked by RegisRead_FileIndex would not fit.
        reg->DeleteKey(key);
        if (!reg->OpenKey(key, true)) return;
        // Written as text, as the reading side uses ReadString for it. Every other value has a
        // file's full name as its name and the row's number as its data.
        reg->WriteString(QStringLiteral("Count"), QString::number(WorkFileListView.size()));
        for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i)
            reg->WriteString(Cell(i, kFullNameColumn), Cell(i, kNoCol));
        reg->CloseKey();
    });
}

void TWorkFilerForm::RegisRead_FileIndex() {
    ReportErrors("WorkFilerF", "RegisRead_FileIndex", EditorMainForm(), [&] {
        TRegistry* reg = AppRegistry();
        if (!reg || !reg->OpenKey(RegPath() + QStringLiteral("FileIndex\\"), false)) return;
        bool ok = false;
        const int64_t count = reg->ValueExists(QStringLiteral("Count"))
                                  ? reg->ReadString(QStringLiteral("Count")).toLongLong(&ok)
                                  : -1;
        const QStringList values = reg->GetValueNames();
        // The stored numbers are used only if they fit this list: three rows need a Count of 3 and
        // four values, Count itself being the fourth. Otherwise the rows keep the numbers they
        // already have.
        if (!ok || count != int64_t(WorkFileListView.size()) || values.size() != count + 1) {
            reg->CloseKey();
            return;
        }
        for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i) {
            const QString name = Cell(i, kFullNameColumn);
            // A file without a stored number gets a blank, which the second pass recognizes as
            // new.
            SetCell(i, kNoCol, !name.isEmpty() && reg->ValueExists(name) ? reg->ReadString(name) : QString());
        }
        reg->CloseKey();
        // Empty numbers continue after Count in row order; then the gaps close.
        std::vector<std::pair<int64_t, int32_t>> order;
        int64_t next = count;
        for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i) {
            const int64_t n = NumberOf(Cell(i, kNoCol), -1);
            // With three rows numbered 2, blank and 1, the blank one gets 4. Sorted as 1, 2, 4
            // they are renumbered 1, 2, 3, so the numbers run without a gap from 1 to the row
            // count.
            order.push_back({n >= 1 ? n : ++next, i});
        }
        // Pairs compare by number and then by row, so two rows with the same number keep their
        // order in the list.
        std::stable_sort(order.begin(), order.end());
        for (size_t k = 0; k < order.size(); ++k)
            SetCell(order[k].second, kNoCol, QString::number(k + 1));
    });
}

void TWorkFilerForm::RegisWrite_Closing() {
    RegisWrite_FileIndex();
}

// Finishes the list once per panel: stored numbers, open times, sort, first selection. The numbers
// have to be there before the sort, which normally goes by them.
void TWorkFilerForm::SetWorkFileListViewB() {
    ReportErrors("WorkFilerF", "SetWorkFileListViewB", EditorMainForm(), [&] {
        if (DoSetWorkFileFolderIndex) return;
        // Set before the work starts, so a nested call returns at once and an error does not lead
        // to a second run.
        DoSetWorkFileFolderIndex = true;
        RegisRead_FileIndex();
        SetOpenTimes();
        // A negative index means no column was chosen yet. WF_ItemOrders gives the position at
        // which "No" is displayed, and SortByColumn expects positions.
        if (SortColumnIndex < 0) SortColumnIndex = WF_ItemOrders[kNoCol];
        FFirstSort = true;
        SortByColumn(SortColumnIndex);
        const bool any = std::any_of(WorkFileListView.begin(), WorkFileListView.end(),
                                     [](const TRow& r) { return r.Selected; });
        if (!any && !WorkFileListView.empty()) {
            // Done after the sort, so the row selected is the one that ends up on top.
            WorkFileListView.front().Selected = true;
            ItemIndex = 0;
        }
    });
}

// Brings the open time of this instance's documents up to now in their cells.
void TWorkFilerForm::SetOpenTimes() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    const int64_t now = plat::MonotonicMs();
    TChildEditorForm* active = main->ActiveChildForm();
    for (TChildEditorForm* f : main->ChildForms()) {
        if (!f->Common()) continue;
        // Only the active window is accumulating active time.
        if (f == active) f->SetItemInfo(true);
        const int32_t row = GetWorkFileListIndex(f->ChildName);
        if (row < 0) continue;
        QString t;
        // The total is what was counted earlier plus the time since the start mark: with 60000
        // counted, a start at 5000 and now at 15000 it is 70000. The document's own counters are
        // not changed, so repeated calls do not add up.
        GetTimeStrFrom(t, f->TickCounts + (now - f->StartTickCount));
        SetCell(row, kOpenTotalCol, t);
    }
}

// Selects the tab of a file and sets the open marks to match. The place in ChildForms is taken as
// the tab index.
void TWorkFilerForm::SetActiveIndex(const QString& AFileName) {
    TEditorMainForm* main = EditorMainForm();
    if (!main || !main->FileNameTabControl) return;
    QTabBar* tabs = main->FileNameTabControl;
    const QList<TChildEditorForm*> forms = main->ChildForms();
    int32_t index = -1;
    for (int32_t i = 0; i < int32_t(forms.size()); ++i)
        if (forms[i]->ChildName == AFileName) index = i;
    // A file that is not found, or whose index has no tab, falls back to the last tab.
    if (index >= 0 && index < tabs->count())
        tabs->setCurrentIndex(index);
    else if (tabs->count() > 0)
        tabs->setCurrentIndex(tabs->count() - 1);
    // The Tab column counts from 1, so the tab at index 0 is "1". Rows with a blank Tab cell are
    // passed over and keep their mark.
    const QString active = QString::number(tabs->currentIndex() + 1);
    for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i) {
        const QString tab = Cell(i, kTabCol);
        if (tab.isEmpty()) continue;
        SetCell(i, kOpenColumn, tab == active ? QStringLiteral("●") : QStringLiteral("○"));
    }
}

// Sorts by a displayed position. The columns can be rearranged, so the position is first turned
// back into its column id, which decides how the texts are compared. A second call for the same
// column reverses the order.
void TWorkFilerForm::SortByColumn(int32_t Column) {
    if (Column < 0 || Column >= kColumnCount) return;
    int32_t id = 0;
    for (int32_t k = 0; k < kColumnCount; ++k)
        if (WF_ItemOrders[size_t(k)] == Column) id = k;
    // The first sort of "No" after a fill is ascending; otherwise each click flips the direction.
    bool ascending = !SortAscending[size_t(Column)];
    if (id == kNoCol && FFirstSort) ascending = true;
    FFirstSort = false;
    SortAscending[size_t(Column)] = ascending;
    const TSortItemType kind = ColumnSortType(id);
    // Date columns sort by their raw value.
    const int32_t key = kind == siTime ? id + 13 : id;
    const auto value = [&](const TRow& R) {
        // Position 0 is the caption of the row, so position 3 is sub item 2.
        const int32_t col = WF_ItemOrders[size_t(key)];
        return col == 0 ? R.Caption : R.SubItems.value(col - 1);
    };
    const auto less = [&](const TRow& A, const TRow& B) {
        const QString a = value(A), b = value(B);
        int c = 0;
        if (kind == siInteger) {
            // Cells without a number count as the smallest value: they come first in ascending
            // order and last in descending order.
            const int64_t x = NumberOf(a, INT64_MIN), y = NumberOf(b, INT64_MIN);
            c = x < y ? -1 : x > y ? 1 : 0;
        } else if (kind == siTime || kind == siDecimal) {
            double x = 0, y = 0;
            TextToFloat(a, x);
            TextToFloat(b, y);
            c = x < y ? -1 : x > y ? 1 : 0;
        } else {
            c = a.compare(b, kind == siFileName ? Qt::CaseInsensitive : Qt::CaseSensitive);
        }
        // Equal rows give false in both directions. The sort needs that for a valid ordering, and
        // it lets them keep their former sequence.
        return ascending ? c < 0 : c > 0;
    };
    // The current row is remembered by file name, because its index means another row after the
    // sort.
    const QString current = ItemIndex >= 0 && size_t(ItemIndex) < WorkFileListView.size()
                                ? Cell(ItemIndex, kFullNameColumn)
                                : QString();
    std::stable_sort(WorkFileListView.begin(), WorkFileListView.end(), less);
    if (!current.isEmpty()) ItemIndex = GetWorkFileListIndex(current);
    SortColumnIndex = Column;
    int32_t captionId = id;
    SortCaption = (ascending ? QStringLiteral("▲ ") : QStringLiteral("▼ ")) + ColumnCaption(captionId);
}

// The table is indexed by column id, so its order must match the ids used in ColumnSortType; the
// last six are the raw times from 32 on. An id outside the table gives an empty text.
QString TWorkFilerForm::ColumnCaption(int32_t Id) {
    static const char16_t* const kCaptions[kColumnCount] = {
        u"No",          u"？",          u"FS",         u"App",
        u"開",          u"Tab",         u"ファイル名", u"種類",
        u"C-Code",      u"WFC-Code",    u"改行",       u"文字数",
        u"改行数",      u"行数",        u"W",          u"×",
        u"しおり",      u"検索",        u"編集",       u"開いた日時",
        u"閉じた日時",  u"開始日時",    u"最新日時",   u"編集日時",
        u"保存日時",    u"Open数",      u"T-Open時間", u"T-Active時間",
        u"Ver",         u"フォルダ名",  u"フルパス名", u"ワークフォルダ名",
        u"開いた日時A", u"閉じた日時A", u"開始日時A",  u"最新日時A",
        u"編集日時A",   u"保存日時A"};
    return Id >= 0 && Id < kColumnCount ? QString::fromUtf16(kCaptions[Id]) : QString();
}

// ---------------------------------------------------------------- the folder box

namespace {

// The current entry checked (a missing folder is reported and made) and given back for use.
void CheckCurrentIndWorkDir(QWidget* Form) {
    // A reference, so the checked folder replaces the shared current entry directly. An empty
    // result leaves the entry unchanged.
    QString& current = MirezaDatas().CurrentIndWorkDir;
    QString checked;
    CheckWorkDirs(current, QStringLiteral("個別ベルダファイルフォルダ"), Form, checked);
    if (!checked.isEmpty()) current = checked;
}

// Selects Entry in Box, inserted at the top when no item names it exactly.
void SelectEntry(QComboBox* Box, const QString& Entry) {
    // Without an entry the first item is chosen, or none in an empty box.
    if (Entry.isEmpty()) {
        Box->setCurrentIndex(Box->count() > 0 ? 0 : -1);
        return;
    }
    // Case counts, so a folder that differs only in case is inserted as an item of its own.
    int i = Box->findText(Entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        Box->insertItem(0, Entry);
        i = 0;
    }
    Box->setCurrentIndex(i);
}

} // namespace

void TWorkFilerForm::FillWorkDirComboBox() {
    // Clearing and filling would change the current item several times; with the signals blocked
    // none of that is announced as a choice.
    const QSignalBlocker block(WorkDirComboBox);
    WorkDirComboBox->clear();
    WorkDirComboBox->addItems(WorkDirList());
    SelectEntry(WorkDirComboBox, MirezaDatas().CurrentIndWorkDir);
}

void TWorkFilerForm::SetWorkDirComboBoxFirst() {
    ReportErrors("WorkFilerF", "SetWorkDirComboBoxFirst", this, [&] {
        // The registry comes first, then the check of the current entry, which may replace it, and
        // last the box, which shows the outcome.
        RegisRead_WorkDir();
        CheckCurrentIndWorkDir(this);
        FillWorkDirComboBox();
    });
}

void TWorkFilerForm::WorkDirComboBoxChange() {
    if (IsAppWorking()) return;
    ReportErrors("WorkFilerF", "WorkDirComboBoxChange", this, [&] {
        // The code below inserts, removes and selects items itself, and those changes must not be
        // announced as new choices.
        const QSignalBlocker block(WorkDirComboBox);
        const QString text = WorkDirComboBox->currentText();
        QString& current = MirezaDatas().CurrentIndWorkDir;
        if (!text.isEmpty()) {
            SortLabel->clear();
            current = text;
            CheckCurrentIndWorkDir(this);
            // Uses current and not the typed text, because the check may have put another folder
            // in its place.
            SelectEntry(WorkDirComboBox, current);
        } else {
            // An emptied box takes the current entry back, at the top.
            CheckCurrentIndWorkDir(this);
            if (WorkDirComboBox->count() > 0 && WorkDirComboBox->itemText(0).isEmpty())
                WorkDirComboBox->removeItem(0);
            const int at = WorkDirComboBox->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
            // An entry further down is removed before it is inserted at the top, so it does not
            // appear twice. One already at the top stays, and one that is missing is just
            // inserted.
            if (at > 0) WorkDirComboBox->removeItem(at);
            if (at != 0) WorkDirComboBox->insertItem(0, current);
            WorkDirComboBox->setCurrentIndex(0);
        }
        // The list keeps showing the work files of every entry; only the caption names the new one.
        setWindowTitle(GetCaption(GetTempCaption(OriginalCaption)));
    });
}

void TWorkFilerForm::WorkDirEditBtnClick() {
    if (IsAppWorking()) return;
    ReportErrors("WorkFilerF", "ShowWorkDirEditForm", this, [&] {
        TempWorkDirType = wdWorkFiler;
        // The dialog is made once and kept for later calls.
        if (!IndWorkDirForm) IndWorkDirForm = new TIndWorkDirForm(GetOwnerHandle(this));
        // While the dialog is up its parent and folder are left alone, so a second click brings it
        // to the front without replacing the folder it works on.
        if (!IndWorkDirForm->isVisible()) {
            IndWorkDirForm->DialogParent = this;
            IndWorkDirForm->ResultWorkFolderName = MirezaDatas().CurrentIndWorkDir;
        }
        IndWorkDirForm->show();
        IndWorkDirForm->raise();
        IndWorkDirForm->activateWindow();
    });
}

void TWorkFilerForm::WorkFolder_Edit(int32_t A) {
    if (SaveFiles_Doing || IsAppWorking()) return;
    // An existing dialog is just shown and brought forward; the page switch below is for the case
    // where it has to be created.
    if (IndWorkDirForm) {
        IndWorkDirForm->show();
        IndWorkDirForm->activateWindow();
        return;
    }
    // With 2 the panel's own page is shown first, and the dialog then opens over it.
    if (A == 2) {
        HideWFFPageControl(false);
        WFF_PageControl->setCurrentWidget(TabSheet4);
    }
    WorkDirEditBtnClick();
}

// Takes over the result of the folder dialog: the entries of the box become the work folder list,
// the rows are rebuilt, and other instances are told if something changed.
void TWorkFilerForm::WorkDirEdit_Execute() {
    if (!IndWorkDirForm) return;
    bool changed = false;
    ReportErrors("WorkFilerF", "WorkDirEdit_Execute", this, [&] {
        // The numbers are saved before the rebuild, which numbers the rows anew;
        // RegisRead_FileIndex brings them back below if the row count is still the same.
        RegisWrite_FileIndex();
        // Both names are copied before Execute, so the comparison and the later selection use the
        // state from before it.
        const QString previous = IndWorkDirForm->ResultWorkFolderName;
        const QString before = MirezaDatas().CurrentIndWorkDir;
        {
            const QSignalBlocker block(WorkDirComboBox);
            IndWorkDirForm->Execute();
        }
        QStringList entries;
        for (int i = 0; i < WorkDirComboBox->count(); ++i) entries << WorkDirComboBox->itemText(i);
        // Counts as changed when the entries differ in content or order, or when the current entry
        // was no longer the dialog's folder.
        changed = entries != WorkDirList() || before != previous;
        TCommonOptionForm* options = CommonOptionForm();
        if (changed && options) {
            // The new list has to be in place before the rebuild, because SetWorkFileListView
            // walks the folders of exactly this list. Active marks, file-set marks and numbers are
            // then put on the finished rows.
            options->FWorkDirList = entries;
            RegisWrite_WorkDir();
            SetWorkFileListView(false);
            SetWorkFileListView_Active();
            SetWorkFileList_FileSet();
            RegisRead_FileIndex();
            options->LoadBookMarkInfoAll();
        }
        if (WorkDirComboBox->count() > 0) {
            const QSignalBlocker block(WorkDirComboBox);
            // The dialog's folder stays current if it is still an entry; otherwise the first entry
            // takes over. The count test above makes sure there is one.
            MirezaDatas().CurrentIndWorkDir = entries.contains(previous) ? previous : entries.first();
            CheckCurrentIndWorkDir(this);
            SelectEntry(WorkDirComboBox, MirezaDatas().CurrentIndWorkDir);
        }
        setWindowTitle(GetCaption(GetTempCaption(OriginalCaption)));
    });
    if (!changed) return;
    ReportErrors("WorkFilerF", "SetWorkDirList_OtherApp", this, [&] {
        // The registered handles include this instance, so the message is worth posting only when
        // there is more than one.
        if (RegisRead_AppHandles().size() > 1) Post_Msg_Apps(UM_WorkDirListChanged);
    });
}
