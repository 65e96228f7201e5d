// The result list of a search over documents and files: its head lines, one line per hit, the
// not-found line and the summary, appended to the list control in batches; and the side files of
// the run beside it ("SearchFileList.sfl", "SearchFileLine.dat", "SearchFileInfo.sfl").
// Invariant: a run that keeps no list (a replace listing nothing) touches neither the list nor the
// side files; the result-list folder loses only the program's own files.
#include "M_Searchs.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <charconv>
#include <cmath>

#include "foundation/CommonOptionDatas.h"
#include "Editors.h"
#include "M_DateTimes.h"
#include "M_IniFiles.h"
#include "M_StdUtils.h"
#include "M_SysUtils.h"
#include "Mireza_Regis.h"
#include "Mireza_Utils.h"
#include "Search_Datas.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/view/Editors_ColorRuns.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Scroll.h"
#include "foundation/OwnWorkFolders.h"

namespace {
constexpr const char* kUnit = "M_Searchs";
// kLecCrLf holds a CR LF pair in a single code unit, so a line end in listed text is one unit
// whichever kind it is. kEndMark is a closing unit that is cut off before text goes into a row.
constexpr char16_t kLecCrLf = 0x7F, kEndMark = 0xFFFF;

bool IsLineEndCode(char16_t u) { return u == 0x0A || u == 0x0D || u == kLecCrLf; }

// Decides whether StartDSL adds the two replace head lines. A search type not named here counts as
// a plain search, so a new replace kind has to be added to the switch.
bool IsReplaceKind(TSearchType t) {
    switch (t) {
    case TSearchType::stReplace:
    case TSearchType::stReplace_Serial:
    case TSearchType::stDiskReplace:
    case TSearchType::stReplace_OpenDlg:
    case TSearchType::stDefinedFileReplace:
    case TSearchType::stFolderReplace:
        return true;
    default:
        return false;
    }
}

// The word as a head line shows it: control characters as "[XX]".
QString HeadWord(QStringView S) {
    QString r;
    r.reserve(S.size());
    for (const QChar c : S) {
        const char16_t u = c.unicode();
        // 0x7F is tested on its own because it lies outside the C0 range, yet it is the list's own
        // line-end code.
        if (u < 0x20 || u == 0x7F)
            r += u'[' + QStringLiteral("%1").arg(uint32_t(u), 2, 16, QLatin1Char('0')).toUpper() + u']';
        else
            r += c;
    }
    return r;
}

// A date-time as "yyyy-MM-dd HH:mm:ss".
QString SummaryTime(double Value) {
    return QDateTimeFromDateTime(Value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Comma(int64_t N) {
    QString s;
    AddCommaToNumber(QString::number(N), s);
    return s;
}

// The options holder's result-list options; the least values without a holder.
struct DslOptions {
    int32_t LineShowCharNum = 0, StrMassLength = 2048, WordWrapLength = 1024;
    bool WordWrap = false;
};
DslOptions Options() {
    DslOptions o;
    if (const TCommonOptionValues* f = CommonOptionDatas().CommonOptionForm) {
        o.LineShowCharNum = f->FDSL_LineShowCharNum;
        o.StrMassLength = f->FDSL_StrMassLength;
        o.WordWrap = f->FDSL_WordWrap;
        o.WordWrapLength = f->FDSL_WordWrapLength;
    }
    return o;
}

// Makes Dir (created private when missing) and deletes the program's own files in it.
void MakeListDir(const QString& Dir) {
    if (Dir.isEmpty()) return;
    if (QFileInfo(Dir).isDir()) {
        DeleteDSLOwnFiles(Dir);
    } else if (QDir().mkpath(Dir)) {
        // The execute right lets the owner enter the folder; group and others get no rights.
        QFile::setPermissions(Dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}


// Points the list at the result-list folder as its only work folder.
void UseListDir(TDiskSearchLists* list, const QString& Dir) {
    TCommonData& c = *list->FCommon;
    c.C_MainUseWorkDir = DirWithSlash(Dir);
    c.C_UseWorkDirs = QStringList{c.C_MainUseWorkDir};
    c.C_UseWorkDirCount = 1;
    c.C_IsPluralIndWorkDir = false;
}

// Reads the options afresh at each call, so a changed setting takes effect with the next run. Both
// callers run list->Start() first.
void ApplyListOptions(TDiskSearchLists* list, int32_t charCode) {
    const DslOptions o = Options();
    // A list without a chosen code keeps its text in UTF-16.
    list->SetWorkFileCharCode(charCode == ccNone ? ccUTF16LE_BOM : TCharacterCodeType(charCode));
    list->SetStrMassLength(o.StrMassLength);
    list->SetWordWrap(o.WordWrap, o.WordWrapLength);
}

// Writes the low byte first whatever the byte order of the machine, and adds no byte order mark.
// "A" (U+0041) gives 41 00; a character outside the BMP is two units and gives four bytes.
QByteArray Utf16Le(const QString& S) {
    QByteArray b;
    b.resize(S.size() * 2);
    for (qsizetype i = 0; i < S.size(); ++i) {
        const char16_t u = S[i].unicode();
        b[2 * i] = char(u & 0xFF);
        b[2 * i + 1] = char(u >> 8);
    }
    return b;
}

// QString::number writes a point as the decimal sign in every locale; a comma would split a field
// of the comma-separated side file. For a date value with five digits before the point, ten remain
// after it, finer than a millisecond.
QString FloatText(double V) { return QString::number(V, 'g', 15); }
} // namespace

// Empty stays empty, so that an unset folder does not turn into the root "/". A path that already
// ends in "/" comes back unchanged, so repeated calls are harmless.
QString DirWithSlash(const QString& Dir) { return Dir.isEmpty() || Dir.endsWith(u'/') ? Dir : Dir + u'/'; }

// A one-shot switch shared by the whole process. Setting it to false keeps the next row out of
// DSF_SearchCount; AddSearchListAA then sets it back to true by itself.
bool& DSLCountLine() {
    static bool flag = true;
    return flag;
}

// Zero hours and zero minutes are left out, seconds and milliseconds are always written. 3723456
// ms gives 1, 62 % 60 = 2, 3723 % 60 = 3 and 456: "1時間2分3秒456"; 3600500 ms gives "1時間0秒500".
QString GetDSLElapsedStr(int64_t AMSec) {
    // The clock may be set back during a run, which would make the difference negative.
    if (AMSec < 0) AMSec = 0;
    const int64_t h = AMSec / 3600000, m = AMSec / 60000 % 60, s = AMSec / 1000 % 60, ms = AMSec % 1000;
    QString r;
    if (h != 0) r += QString::number(h) + QStringLiteral("時間");
    if (m != 0) r += QString::number(m) + QStringLiteral("分");
    return r + QString::number(s) + QStringLiteral("秒") + QString::number(ms);
}

// May return null, with no List callback or with one that yields nothing, so callers test the
// result before using it.
TDiskSearchLists* TSearch::DSLList() const {
    const TSearchListHost& host = SearchListHost();
    return host.List ? host.List() : nullptr;
}

// A plain search keeps its list whatever the show type is; only a replace with show type 0 keeps
// none. AddSearchListAA then returns before it counts a row.
bool TSearch::KeepsDSL() const {
    return !(ReplaceSearching && SearchRunDatas().ReplaceListShowType == 0);
}

// DSL_Clock, when set, stands in for the system time, and the times in the head, the summary and
// the side files all follow it.
double TSearch::DSL_Now() const {
    return DSL_Clock ? DSL_Clock() : DateTimeFromQDateTime(QDateTime::currentDateTime());
}

// Call before StartDSL: it empties the result folder of the last run's files and points the list
// at it. The folder is made ready first, so that the list is never pointed at one still to be
// cleaned.
void TSearch::PrepareDSL() {
    TDiskSearchLists* list = DSLList();
    if (!list) return;
    // Reset ahead of the KeepsDSL test, so that a run listing nothing also starts from zero.
    SearchedWordCount = 0;
    TotalSearchedWordCount = 0;
    if (!KeepsDSL()) return;
    TCommonData& c = *list->FCommon;
    c.C_SearchObject = this;
    // The list and the search must agree on the line-end code, since rows built here end in
    // SearchUseLineEndCode.
    c.C_UseLineEndCode = kLecCrLf;
    SearchUseLineEndCode = kLecCrLf;
    SetSearchWordAccent(list->ActiveEditor());
    MakeListDir(SearchFileWorkDir);
    UseListDir(list, SearchFileWorkDir);
    DiskSearching_Started = true;
}

void TSearch::StartDSL() {
    // Taken before the list is set up, so the elapsed time in the summary includes that work.
    DSL_BeginTime = DSL_Now();
    TDiskSearchLists* list = DSLList();
    if (!KeepsDSL() || !list) return;
    list->Start();
    SaveSearchData(list->ActiveEditor());
    DoSaveSearchData(LastSearchData);
    ApplyListOptions(list, SearchListCharCode);
    // A run with a typed word must not inherit the word file of the run before it; the path is set
    // again just below when this run uses one.
    list->FCommon->C_SearchWordFile_FSL.clear();
    list->FCommon->C_ReplaceWordFile_FSL.clear();
    if (IsSearchWordFile) list->FCommon->C_SearchWordFile_FSL = OriginalSearchWordFile;

    const char16_t lec = SearchUseLineEndCode ? SearchUseLineEndCode : kLecCrLf;
    // A word read from a file is shown by its path behind the marker "F" in quotes, which tells it
    // apart from a typed word.
    auto word = [](bool isFile, const QString& file, const QString& text) {
        return isFile ? QStringLiteral("\"F\"") + file : HeadWord(text);
    };
    QStringList heads{QStringLiteral("[検索時間]=") + DateTimeToStr(DSL_BeginTime),
                      QStringLiteral("[検索文字列]=") + word(IsSearchWordFile, OriginalSearchWordFile, OriginalSearchWord),
                      QStringLiteral("[オプション]=") + GetSearchOptionStr()};
    const bool replaceKind = IsReplaceKind(SearchType);
    if (replaceKind) {
        heads << QStringLiteral("[置換文字列]=") + word(IsReplaceWordFile, OriginalReplaceWordFile, OriginalReplaceWord)
              << QStringLiteral("[置換オプション]=") + GetReplaceOptionStr();
        // KeepsDSL goes by ReplaceSearching, this test by SearchType, so this point can be reached
        // with show type 0 while ReplaceSearching is off. The list then starts without heads.
        if (SearchRunDatas().ReplaceListShowType == 0) heads.clear();
    }
    for (const QString& h : heads) list->AddLines(h + QChar(lec), 1);
    // The 1-based line of the first hit: 3 heads give 4, 5 heads of a replace give 6, none give 1.
    // DiskSearch_SaveSearchFileInfo counts on from here, so a head added later must go through
    // heads.
    SearchFileList_BeginLine = heads.size() + 1;
    list->FCommon->C_SearchFileLine = heads.size();
    DiskSearching_Started = true;
}

QString TSearch::GetSearchOptionStr() const {
    const QString sep = QStringLiteral(" | ");
    auto mark = [](bool b) { return GetSearchOption(b); };
    QString s = QStringLiteral("英文字大小区別：") + mark(CharacterSearching) + sep + QStringLiteral("英単語：") +
                mark(EnglishSearching) + sep + QStringLiteral("ワード：") + mark(WordSearching) + sep +
                QStringLiteral("正規表現：") + mark(Regular_ExpressionSearching) + sep + QStringLiteral("コード置換：") +
                mark(Replace_SearchCtrlCode) + sep + QStringLiteral("スキップコード：") + mark(SkipCodeSearching);
    // The skip settings have no effect while skipping is off, so the text ends here.
    if (!SkipCodeSearching) return s;
    // Three states: "×" not skipped, "○" skipped once, "◎" skipped in a row as well. The multi
    // code alone, without its single code, still shows "×".
    auto lineEnd = [&](TSearchSkipCode one, TSearchSkipCode multi) {
        if (!SearchSkipCodeSet.Contains(one)) return QStringLiteral("×");
        return SearchSkipCodeSet.Contains(multi) ? QStringLiteral("◎") : QStringLiteral("○");
    };
    s += sep + QStringLiteral("CRLF：") + lineEnd(scCRLF, scCRLF_Multi) + sep + QStringLiteral("CR：") +
         lineEnd(scCR, scCR_Multi) + sep + QStringLiteral("LF：") + lineEnd(scLF, scLF_Multi);
    // The order of this table is the order shown in the head line. The labels are zero-terminated,
    // as fromUtf16 without a length needs.
    const std::pair<const char16_t*, TSearchSkipCode> items[] = {
        {u"複数行限定：", scMultiLineOnly}, {u"半角空白：", scSpace}, {u"全角空白：", scSpace2}, {u"タブ：", scTab},
        {u"制御C0：", scC0},               {u"制御C1：", scC1},     {u"ハイフン：", scHyphen}};
    for (const auto& [label, code] : items)
        s += sep + QString::fromUtf16(label) + mark(SearchSkipCodeSet.Contains(code));
    s += sep + QStringLiteral("スキップ文字有効：");
    if (SearchSkipCodeSet.Contains(scSkipChars))
        s += QStringLiteral("○") + sep + QStringLiteral("スキップ文字：") + SearchSkipChars;
    else
        s += QStringLiteral("×");
    return s;
}

QString TSearch::GetReplaceOptionStr() const {
    return QStringLiteral("正規表現：") + GetSearchOption(ReplaceRegular_ExpressionSearching) + QStringLiteral(" | ") +
           QStringLiteral("コード置換：") + GetSearchOption(Replace_ReplaceCtrlCode);
}

// Splits the work text WS into the parts before and after the hit, then leaves the row to
// AddSearchListAA. WS_Len is clamped for the cut because it may exceed the text or be negative.
void TSearch::AddSearchList(const QString& ASearchedWord, QStringView WS, int32_t WS_Len, int32_t ALineTopPos,
                            int32_t ASearchedStartMassCharIndex, int32_t ASearchedStopMassCharIndex,
                            int32_t ASearchWordEndPos, int32_t AShowLineCount) {
    QString before, after;
    CalcForwardStr_BackwardStr(before, after, WS.left(std::clamp<qsizetype>(WS_Len, 0, WS.size())), WS_Len,
                               ALineTopPos, ASearchedStartMassCharIndex, ASearchedStopMassCharIndex, ASearchWordEndPos);
    // Cut before AddSearchListAA measures the text, so the mark does not use up a place of the
    // length limit.
    if (!after.isEmpty() && after.back().unicode() == kEndMark) after.chop(1);
    AddSearchListAA(ASearchedWord, before, after, AShowLineCount);
}

// Only text shorter than the limit passes unchanged: with a limit of 10, nine units stay as they
// are and ten already go to GetShowSearchText.
QString TSearch::ShownText(const QString& Text, int32_t AMaxLength) {
    if (Text.size() < AMaxLength) return Text;
    QString shortened;
    GetShowSearchText(Text, QStringLiteral("・・・"), AMaxLength, shortened);
    return shortened;
}

// Builds one row and keeps it in SearchedLineStr until ten are waiting. The caller must have set
// SearchedFileName, SearchedLine, SearchedIndex and SearchedLenA for this hit. AShown means the
// three texts are already shortened and are taken whole.
void TSearch::AddSearchListAA(QStringView ASearchedWord, QStringView AForwardStr, QStringView ABackwardStr,
                              int32_t AShowLineCount, bool AShown) {
    if (!KeepsDSL()) return;
    Add_LineEndCode_SearchedLineStr();
    const char16_t lec = SearchUseLineEndCode ? SearchUseLineEndCode : kLecCrLf;
    // The text shown around the hit, built in a buffer kept from hit to hit (a run lists millions).
    static QString context;
    // resize(0) keeps the allocated memory, which clear() would give back. The buffer is static,
    // so two threads must not be in this method at once.
    context.resize(0);
    auto shown = [&](QStringView text, int32_t maxLength) {
        if (AShown || text.size() < maxLength) {
            context += text;
            return;
        }
        context += ShownText(text.toString(), maxLength);
    };
    // The hit gets the full limit and each side half of it: 200 gives 100, 200 and 100.
    shown(AForwardStr, AShowLineCount / 2);
    shown(ASearchedWord, AShowLineCount);
    shown(ABackwardStr, AShowLineCount / 2);
    // Checked again on the joined text, because the mark can also come in with the hit when
    // nothing follows it.
    if (!context.isEmpty() && context.back().unicode() == kEndMark) context.chop(1);
    // Remembered now because the row's closing line end is chosen from it after the text has been
    // written.
    const char16_t last = context.isEmpty() ? 0 : context.back().unicode();
    // "name(line,column,length):" TAB, the text with its line ends written out, and a line end.
    QString& out = SearchedLineStr;
    auto number = [&out](int64_t n) {
        // The longest 64-bit number takes 20 characters with its sign, so to_chars cannot run out
        // of room here.
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, n);
        out += QLatin1StringView(digits, r.ptr - digits);
    };
    out += SearchedFileName;
    out += u'(';
    number(SearchedLine + 1);
    out += u',';
    number(int64_t(SearchedIndex) + 1);
    out += u',';
    number(SearchedLenA);
    out += QLatin1StringView("):\t");
    const char16_t* p = reinterpret_cast<const char16_t*>(context.constData());
    const qsizetype n = context.size();
    // Start of the stretch not yet copied. Text between line ends goes over in one piece: "ab",
    // 0x7F, "cd" becomes "ab", CRLF_SubStr, "cd". A raw line end left in the text would split the
    // row in two.
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i];
        if (!IsLineEndCode(u)) continue;
        out += QStringView(p + run, i - run);
        out += u == kLecCrLf ? CRLF_SubStr : u == 0x0D ? CR_SubStr : LF_SubStr;
        run = i + 1;
    }
    out += QStringView(p + run, n - run);
    // A text that ended in a line end closes its row with that same code; otherwise the run's own
    // code is used.
    out += QChar(IsLineEndCode(last) ? last : lec);
    if (DSLCountLine())
        ++DSF_SearchCount;
    else
        DSLCountLine() = true;
    ++SearchedLineCount;
    // Up to nine rows can still be waiting after the last hit. They need a call of AddSearchListA
    // before SearchFinishDSL, whose AddSearchListEnd empties the buffer.
    if (SearchedLineCount >= 10) AddSearchListA();
    if (TDiskSearchLists* list = DSLList())
        if (TCustomEditor* pane = list->ActiveEditor()) pane->SetListCount(pane->GetListCount() + 1);
}

// Hands the waiting rows over in one call. The count has to match the line ends in the text, and
// the buffer is emptied even without a list, so that it cannot grow through the run.
void TSearch::AddSearchListA() {
    if (SearchedLineCount <= 0) return;
    Add_LineEndCode_SearchedLineStr();
    if (TDiskSearchLists* list = DSLList(); list && KeepsDSL()) list->AddLines(SearchedLineStr, SearchedLineCount);
    SearchedLineStr.clear();
    SearchedLineCount = 0;
}

// Drops rows still waiting instead of adding them, so AddSearchListA has to come first.
void TSearch::AddSearchListEnd() {
    SearchedLineStr.clear();
    SearchedLineCount = 0;
    if (TDiskSearchLists* list = DSLList()) {
        list->AddEnd();
        // The rows came in without drawing: the panes draw the whole list afresh.
        list->InvalidateEditors();
        list->update();
    }
}

void TSearch::ClearSearchList() {
    if (TDiskSearchLists* list = DSLList()) {
        list->Clear();
        list->InvalidateEditors();
        list->update();
    }
    // Done even without a list, so the files of an earlier run go in any case.
    DeleteDSLOwnFiles(SearchFileWorkDir);
}

void TSearch::Add_LineEndCode_SearchedLineStr() {
    // An empty buffer stays empty, or the batch would begin with a blank row.
    if (SearchedLineStr.isEmpty() || IsLineEndCode(SearchedLineStr.back().unicode())) return;
    SearchedLineStr += QChar(SearchUseLineEndCode ? SearchUseLineEndCode : kLecCrLf);
}

// Uses the same replacements as the loop in AddSearchListAA; a change to one has to be made in the
// other.
QString TSearch::Delete_LEC(QStringView S) const {
    QString r;
    r.reserve(S.size() + S.size() / 2);
    for (const QChar c : S) {
        switch (c.unicode()) {
        case kLecCrLf: r += CRLF_SubStr; break;
        case 0x0D: r += CR_SubStr; break;
        case 0x0A: r += LF_SubStr; break;
        default: r += c;
        }
    }
    return r;
}

// Closes the run: the not-found line first, then the summary, then the end of the list, after
// which the panes are redrawn.
void TSearch::SearchFinishDSL() {
    DSL_EndTime = DSL_Now();
    if (KeepsDSL()) {
        if (TDiskSearchLists* list = DSLList()) {
            const char16_t lec = SearchUseLineEndCode ? SearchUseLineEndCode : kLecCrLf;
            if (TotalSearchedWordCount == 0) list->AddLines(QStringLiteral("見つかりませんでした。") + QChar(lec), 1);
            // The times count in days, so the difference times 86400000 is milliseconds. Rounding
            // matters: 1.5 seconds may come out as 1499.9999 and would be cut to 1499.
            const int64_t elapsed = std::llround((DSL_EndTime - DSL_BeginTime) * 86400000.0);
            const QString sep = QStringLiteral("  ");
            // Replaces instead of adding, so the line numbers already recorded for the hits stay
            // right.
            list->ReplaceLines(QStringLiteral("[検索時間]=") + SummaryTime(DSL_BeginTime) + QStringLiteral(" ～ ") +
                                   SummaryTime(DSL_EndTime) + sep + QStringLiteral("[経過時間]=") +
                                   GetDSLElapsedStr(elapsed) + sep + QStringLiteral("[検索ファイル数]=") +
                                   Comma(HaveFileCount) + QStringLiteral("個") + sep +
                                   QStringLiteral("[検索文字列数]=") + Comma(TotalSearchedWordCount) +
                                   QStringLiteral("個"),
                               1);
            AddSearchListEnd();
        }
    }
    // The run's lock on the folder goes, whatever it listed.
    if (!SearchFileWorkDir.isEmpty()) RegisWrite_FSLDirUsing(SearchFileWorkDir, 0);
}

void TSearch::ShowDSL() {
    if (!KeepsDSL()) return;
    const TSearchListHost& host = SearchListHost();
    TDiskSearchLists* list = DSLList();
    // Set before ShowList, so that the first drawing already follows this run's setting.
    if (list) list->FCommon->C_DoDrawSearchedWord = ResultSearchData.sdDrawSearchedWordSearching;
    if (host.ShowList) host.ShowList();
    if (list) {
        // A list hidden while the rows came in marked none of them: it is drawn afresh once shown.
        list->InvalidateEditors();
        // The run's rows scrolled the list as they came; the user starts reading at its head.
        TCustomEditor* pane = list->ActiveEditor();
        SetScrollY(pane, 0, pane->FCurrentScrollY);
        SetCurCharXY(pane, 0, 0);
        // A fresh time value on each showing, written before SaveList is called.
        list->FCommon->C_SearchData_FSL_TagJumpId = FloatText(DSL_Now());
    }
    if (host.SaveList) host.SaveList();
}

// Makes the list ready and empty without a run: no head lines, no start time and no counts.
void TSearch::Initialize_DiskSearchList() {
    TDiskSearchLists* list = DSLList();
    if (!list) return;
    list->FCommon->C_SearchObject = this;
    SetSearchWordAccent(list->ActiveEditor());
    MakeListDir(SearchFileWorkDir);
    UseListDir(list, SearchFileWorkDir);
    list->Start();
    // Stored in the member as well; ApplyListOptions would fall back to the same code but leave
    // SearchListCharCode at ccNone.
    if (SearchListCharCode == ccNone) SearchListCharCode = ccUTF16LE_BOM;
    ApplyListOptions(list, SearchListCharCode);
    AddSearchListEnd();
    if (SearchListHost().SaveList) SearchListHost().SaveList();
}

// Closes both side files, then clears what is recorded about the current file and the run.
void TSearch::ResetSearchFileRecord() {
    CloseSearchFileLists();
    DSF_FilePos = DSF_FilePosA = DSF_SearchFileCount = 0;
    DSF_FileName.clear();
    DSF_DirName.clear();
    DSF_CharCode = ccNone;
    DSF_IsExternalFile = true;
    DSF_DidSearchType = 0;
    DSF_SearchCount = DSF_SearchedLineCount = DSF_FileSize = 0;
    DSF_FileWriteDate = 0;
    // Lets the next run report a failed write again.
    DSF_WriteFailReported = false;
}

void TSearch::CreateSearchFileLists() {
    const QString dir = DirWithSlash(SearchFileWorkDir);
    const std::pair<std::unique_ptr<QFile>*, const char*> files[] = {{&DSF_Hnd, "FileCreate_AFileName"},
                                                                    {&DSF_HndA, "FileCreate_BFileName"}};
    // The order must match the table above: DSF_Hnd writes SearchFileList and DSF_HndA writes
    // SearchFileLine.
    const QString names[] = {WorkFolderNames::SearchFileList, WorkFolderNames::SearchFileLine};
    for (int i = 0; i < 2; ++i) {
        auto f = std::make_unique<QFile>(dir + names[i]);
        if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate))
            Error_CreateObject(QString::fromUtf8(kUnit), QStringLiteral("DoDiskSearch"), QString::fromUtf8(files[i].second));
        *files[i].first = std::move(f);
    }
    // Both files were just truncated, so writing starts at byte 0.
    DSF_FilePos = DSF_FilePosA = 0;
}

void TSearch::CloseSearchFileLists() {
    DSF_Hnd.reset();
    DSF_HndA.reset();
}

// Adds one entry for the file just searched: a text line to SearchFileList and the line number of
// its first hit to SearchFileLine. A file without listed rows gets none.
void TSearch::DiskSearch_SaveSearchFileInfo(bool AIsExternalFile) {
    if (DSF_SearchCount <= 0) return;
    ++DSF_SearchFileCount;
    // Show type 3 of a replace takes two list lines for each hit, all others one.
    const int64_t b = ReplaceSearching && SearchRunDatas().ReplaceListShowType == 3 ? 2 : 1;
    const int64_t firstLine = SearchFileList_BeginLine + (TotalSearchedWordCount - SearchedWordCount) * b;
    const QString states[] = {QStringLiteral("×"), QStringLiteral("△"), QStringLiteral("○")};
    // The order of these 14 fields is the file's format, so a new field changes the place of those
    // behind it.
    const QString fields[] = {QString::number(DSF_SearchFileCount),
                              QString::number(SearchedWordCount),
                              QString::number(firstLine),
                              QString::number(SearchFileList_BeginLine),
                              QString::number(DSF_DidSearchType),
                              DSF_DidSearchType >= 1 && DSF_DidSearchType <= 3 ? states[DSF_DidSearchType - 1] : QString(),
                              AIsExternalFile ? QStringLiteral("外") : QStringLiteral("内"),
                              DSF_FileName,
                              DSF_DirName,
                              QString::number(int(DSF_CharCode)),
                              QString::number(DSF_SearchedLineCount),
                              QString::number(DSF_FileSize),
                              FloatText(DSF_FileWriteDate),
                              FloatText(DSL_Now())};
    QString line;
    // Each field is followed by a comma, the last one too.
    for (const QString& f : fields) line += f + u',';
    line += QStringLiteral("\r\n");
    const QByteArray bytes = Utf16Le(line);
    QByteArray pos(8, '\0');
    for (int i = 0; i < 8; ++i) pos[i] = char(uint64_t(firstLine) >> (8 * i) & 0xFF);
    bool ok = DSF_Hnd && DSF_HndA && DSF_Hnd->seek(DSF_FilePos) && DSF_Hnd->write(bytes) == bytes.size() &&
              DSF_HndA->seek(DSF_FilePosA) && DSF_HndA->write(pos) == 8;
    ok = ok && DSF_Hnd->flush() && DSF_HndA->flush();
    // The positions move on even after a failed write, in step with DSF_SearchFileCount, so later
    // entries keep their places.
    DSF_FilePos += bytes.size();
    DSF_FilePosA += 8;
    // One message a run is enough; without the flag a full disk would bring one up for each file.
    // WriteSearchFileInfo shares the flag.
    if (!ok && !DSF_WriteFailReported) {
        DSF_WriteFailReported = true;
        Message_Error(QStringLiteral("検索結果の情報ファイルに書き込めませんでした。\r\n") + DirWithSlash(SearchFileWorkDir),
                      FOwner);
    }
}

// Call after the last DiskSearch_SaveSearchFileInfo, since the number of files found is written
// here.
void TSearch::WriteSearchFileInfo() {
    const QString sec = QStringLiteral("DataInfo");
    const QString name = DirWithSlash(SearchFileWorkDir) + WorkFolderNames::SearchFileInfo;
    // Starting without the old file keeps SearchWord and FirstChar of an earlier run from
    // lingering when this run uses a regular expression and does not write them.
    QFile::remove(name);
    TM_MemIniFile ini(name);
    auto flag = [&](const char* key, bool v) { ini.WriteBool(sec, QString::fromUtf8(key), v); };
    flag("IsSearchWordFile", IsSearchWordFile);
    ini.WriteStringEx(sec, QStringLiteral("OriginalSearchWord"), OriginalSearchWord);
    if (!Regular_ExpressionSearching) {
        ini.WriteStringEx(sec, QStringLiteral("SearchWord"), SearchWord);
        ini.WriteInteger(sec, QStringLiteral("FirstChar"), FirstChar);
    }
    flag("CharacterSearching", CharacterSearching);
    flag("EnglishSearching", EnglishSearching);
    flag("WordSearching", WordSearching);
    flag("Regular_ExpressionSearching", Regular_ExpressionSearching);
    flag("ReplaceRegular_ExpressionSearching", ReplaceRegular_ExpressionSearching);
    flag("DrawSearchedWordSearching", DrawSearchedWordSearching);
    flag("Replace_SearchCtrlCode", Replace_SearchCtrlCode);
    flag("Replace_ReplaceCtrlCode", Replace_ReplaceCtrlCode);
    ini.WriteInteger(sec, QStringLiteral("RegExpOptions"), RegExpOptions.ToRaw());
    ini.WriteInteger(sec, QStringLiteral("sdSearchAnalysisRangeCharCount"), SearchAnalysisRangeCharCount);
    flag("SkipCodeSearching", SkipCodeSearching);
    ini.WriteInteger(sec, QStringLiteral("SearchSkipCodeSet"), SearchSkipCodeSet.ToRaw());
    flag("Replace_SearchCtrlCode", Replace_SearchCtrlCode);
    flag("Replace_ReplaceCtrlCode", Replace_ReplaceCtrlCode);
    ini.WriteInteger(sec, QStringLiteral("SearchSW_DeleteCodeSet"), SearchSW_DeleteCodeSet.ToRaw());
    ini.WriteInteger(sec, QStringLiteral("SearchRW_DeleteCodeSet"), SearchRW_DeleteCodeSet.ToRaw());
    flag("SkipCRLFSearching", SkipCRLFSearching);
    ini.WriteInt64(sec, QStringLiteral("SearchFileCount"), DSF_SearchFileCount);
    ini.WriteString(sec, QStringLiteral("SearchFileDateTime"), FloatText(DSL_Now()));
    // A write that fails here is reported instead of thrown on, so the run can still finish.
    try {
        ini.UpdateFile();
    } catch (const std::exception&) {
        if (!DSF_WriteFailReported) {
            DSF_WriteFailReported = true;
            Message_Error(QStringLiteral("検索結果の情報ファイルに書き込めませんでした。\r\n") + name, FOwner);
        }
    }
}
