// The search over documents and files that the search object drives: the run (list prepared, progress
// window shown, targets enumerated by object type, list finished and shown), the search of one open
// document, the open dialogs' file list, and the figures of the progress window.
// Invariant: the list is finished whatever happened in the run's body, and DiskSearching and
// DiskSearching_Started are false when DiskSearch returns.
#include "M_Searchs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

#include "DslTempFile.h"
#include "Editors.h"
#include "M_CharCodes.h"
#include "M_DateTimes.h"
#include "M_StdUtils.h"
#include "M_SysUtils.h"
#include "M_TimeStrs.h"
#include "Mireza_Utils.h"
#include "Mireza_Regis.h"
#include "Search_Datas.h"
#include "editor/editing/EditorsControl.h"
#include "editor/view/Editors_BlockText.h"
#include "foundation/CommonOptionDatas.h"
#include "editor/store/Editors_Assist.h"
#include "editor/store/Editors_MassOpe.h"
#include "editor/store/Editors_SwapText.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Stds.h"
#include "platform/Clock.h"
#include "search/DefinedSearchFileInfo.h"
#include "search/SearchProgressF.h"

namespace {
constexpr const char* kUnit = "M_Searchs";

// AddCommaToNumber returns its text through the second argument; this wrapper lets the labels join
// grouped figures in one expression.
QString Comma(int64_t N) {
    QString s;
    AddCommaToNumber(QString::number(N), s);
    return s;
}

// The result is null when no progress window exists, so callers test it before touching labels or
// ticks.
TSearchProgressForm* Progress() {
    return SearchRunDatas().SearchProgressForm;
}

// The label's text, when the label exists and the text changed. A label repaints at once only when the
// progress window's interval has passed since the last such repaint; otherwise it is painted with the
// window's next events, so that a walk over many small files does not paint for every file.
void SetLabel(QLabel* l, const QString& text) {
    // An unchanged text returns before the clock is read, so repeated calls with the same figures
    // cost neither a repaint nor the interval.
    if (!l || l->text() == text) return;
    l->setText(text);
    // One time serves all labels together: when several labels are set in a row, the first may
    // repaint at once and the others then wait for the window's next events.
    static int64_t lastPaint = 0;
    const int64_t now = plat::MonotonicMs();
    const TSearchProgressForm* p = Progress();
    if (!p || now - lastPaint >= p->SP_Interval || now < lastPaint) {
        l->repaint();
        lastPaint = now;
    }
}

// The pane a document window searches in: its editor control's active pane.
TCustomEditor* PaneOf(QWidget* form) {
    if (!form) return nullptr;
    if (auto* editors = form->findChild<TEditors*>()) return editors->ActiveEditor();
    return form->findChild<TCustomEditor*>();
}

// A mask with a folder is matched against the whole name, others against the name without folder.
// Masks match without case ("*.txt" takes README.TXT); the folders named in the search keep theirs.
bool MatchesAny(const QStringList& masks, const QString& name) {
    // The plain comparisons below come before the wildcard test so that a name holding wildcard
    // characters still matches itself: as a wildcard, "a[1].txt" would match "a1.txt" and not the
    // file of that very name.
    const QString file = QFileInfo(name).fileName();
    for (const QString& m : masks) {
        // "*.*" stands for every name, with or without an extension.
        if (m.compare(name, Qt::CaseInsensitive) == 0 || m.compare(file, Qt::CaseInsensitive) == 0 ||
            m == QStringLiteral("*.*") || m == QStringLiteral("*"))
            return true;
        // Each mask is compiled once: a walk matches every name against the same few masks.
        static QHash<QString, QRegularExpression> compiled;
        auto re = compiled.constFind(m);
        if (re == compiled.cend()) {
            // The cache is emptied rather than trimmed when it holds 256 masks. That invalidates
            // the iterator found above, so re must be taken anew from insert before it is used.
            if (compiled.size() >= 256) compiled.clear();
            re = compiled.insert(m, QRegularExpression(QRegularExpression::wildcardToRegularExpression(m),
                                                       QRegularExpression::CaseInsensitiveOption));
        }
        if (re->match(m.contains(u'/') ? name : file).hasMatch()) return true;
    }
    // An empty mask list matches nothing here; IsSearchFile and IsExtractFile each decide for
    // themselves what an empty list means.
    return false;
}

// The text of Len characters at document offset At, across blocks.
QString TextOf(TCustomEditor* e, int64_t at, int32_t len) {
    // Example with two blocks of 100 characters, at 90 and len 20: block 0 gives its last 10
    // characters, then at - top is -10, is raised to 0, and block 1 gives the 10 still wanted. The
    // result is shorter than len when the document ends first.
    TCommonData& c = *e->FCommon;
    QString s;
    int64_t top = 0;
    for (int32_t k = 0; k < c.C_Lines->Count() && s.size() < len; ++k) {
        const int64_t size = c.C_Lines->Get(k)->CharCount;
        if (top + size > at) {
            const TBlockText b(e, k);
            s += b.Text().mid(std::max<int64_t>(0, at - top), len - s.size());
        }
        top += size;
    }
    return s;
}

// Ends := the line ends of block K counted in the bytes its swap file holds; false when the block is
// resident or its bytes cannot be read so.
bool SwappedLineEnds(TCustomEditor* e, int32_t k, QByteArray& bytes, TSwapLineEnds& ends) {
    // The swap file is used only when the block's text is not in memory and the block is not the
    // current one with a changed line, since the stored bytes would then not show the change. The
    // order of the tests keeps the file unread for resident blocks.
    const TCommonData& c = *e->FCommon;
    const PStrMass m = c.C_Lines->Get(k);
    TCharacterCodeType code = ccNone;
    return m->MassStr.isEmpty() && !(c.C_CurLineChanged && k == c.C_CurMassIndex) &&
           ReadSwapTextBytes(e, m, bytes, code) && TSwapBlockScan::LineEnds(code, bytes, ends);
}

// The main window's caption before the progress window's caption was put on it.
QString& RememberedMainCaption() {
    // ShowSearchProgressForm stores the caption here and FinishSearchProgressForm puts it back; an
    // empty text means there is nothing to put back.
    static QString caption;
    return caption;
}

// The document's date for the result files: the creation of its record when never edited, its
// window's last save when saved since the edit, else its last edit.
double DocumentDate(const TCommonData& c, QWidget* AForm) {
    // Without a host the state is 255, which is neither 0 nor 1, so the last edit's date is taken
    // if there is one. State 1 with a save time of 0 goes the same way. The record's file is the
    // last resort, by its modification time where the file system gives no creation time, and 0 is
    // returned when neither is valid.
    double saveTime = 0;
    const uint8_t state = DiskSearchHost() ? DiskSearchHost()->DocumentEditState(AForm, saveTime) : 255;
    if (state == 1 && saveTime != 0) return saveTime;
    if (state != 0 && c.C_EditDateTime != 0) return c.C_EditDateTime;
    const QFileInfo info(DirWithSlash(c.C_MainUseWorkDir) + QStringLiteral("FileInfo.dat"));
    QDateTime t = info.birthTime();
    if (!t.isValid()) t = info.lastModified();
    return t.isValid() ? DateTimeFromQDateTime(t) : 0;
}
} // namespace

// Returned by reference so that the host is registered by assigning to the call. It is null until
// then, and the code here has a way to go on without it.
TDiskSearchHost*& DiskSearchHost() {
    static TDiskSearchHost* host = nullptr;
    return host;
}

// An empty list of search masks lets every name through, while in IsExtractFile an empty list
// excludes none. A file is searched when this is true and IsExtractFile is false, so an exclusion
// wins over a match here.
bool IsSearchFile(const TSearch& s, const QString& AFileName) {
    return s.FSearchFileNames.isEmpty() || MatchesAny(s.FSearchFileNames, AFileName);
}

bool IsExtractFile(const TSearch& s, const QString& AFileName) {
    return !s.FExtractFileNames.isEmpty() && MatchesAny(s.FExtractFileNames, AFileName);
}

// Runs one search from preparing the list to showing it. DoDiskSearch reports standard exceptions
// itself and returns normally, so a failed search still reaches ShowDSL with the rows found so
// far; the handler here is for failures in preparing, starting, finishing or showing the list.
int64_t TSearch::DiskSearch(uint8_t ASearchObjectType) {
    DiskSearching = true;
    SearchObjectType = ASearchObjectType;
    // Types 8 and 9 search the active document without showing the progress window. The window
    // object must exist all the same, because SearchOpenDocument returns -1 without it.
    const bool withProgress = ASearchObjectType != 8 && ASearchObjectType != 9;
    int64_t result = -1;
    try {
        PrepareDSL();
        if (withProgress) ShowSearchProgressForm();
        // The exception is held instead of passed on directly, so that SearchFinishDSL runs first;
        // it is thrown again afterwards and skips ShowDSL.
        std::exception_ptr failure;
        try {
            StartDSL();
            result = DoDiskSearch(ASearchObjectType);
        } catch (...) {
            failure = std::current_exception();
        }
        SearchFinishDSL();
        if (failure) std::rethrow_exception(failure);
        ShowDSL();
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("DiskSearch"), e), FOwner);
    }
    if (withProgress) FinishSearchProgressForm();
    // Repeated here for the runs without a progress window, where FinishSearchProgressForm is not
    // called.
    SearchProgressShowing = false;
    DiskSearching = false;
    DiskSearching_Started = false;
    return result;
}

int64_t TSearch::DoDiskSearch(uint8_t ASearchObjectType) {
    // -1 stays the result when no document was searched, for example when the masks reject the
    // active document or the object type is unknown.
    FSearchResult = -1;
    try {
        ResultSearchData.sdSearchWordTooLarge = IsSearchWordFile && UseOriginalSearchWord.size() > kSearchWordMaxChars;
        ResultSearchData.sdReplaceWordTooLarge = IsReplaceWordFile && UseOriginalReplaceWord.size() > kSearchWordMaxChars;
        // A run that keeps no list leaves the side files of the list shown as they are.
        const bool sideFiles = KeepsDSL() && !SearchFileWorkDir.isEmpty();
        // The access rights are set only when the folder has just been made, since the tests stop
        // at a folder that exists; such a folder keeps the rights it has.
        if (sideFiles && !QFileInfo(SearchFileWorkDir).isDir() && QDir().mkpath(SearchFileWorkDir))
            QFile::setPermissions(SearchFileWorkDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (sideFiles) WriteSearchData(ResultSearchData, DirWithSlash(SearchFileWorkDir) + QStringLiteral("DSL_Search_Data.dat"));
        ResetSearchFileRecord();
        // Closes the result lists on every way out. It is declared before CreateSearchFileLists so
        // that it also covers a throw from there, and it runs at the end of the try block, after
        // WriteSearchFileInfo.
        struct Close {
            TSearch& s;
            ~Close() { s.CloseSearchFileLists(); }
        } close{*this};
        if (sideFiles) CreateSearchFileLists();
        StopSearching = SkipSearchDir = SkipSearchFile = false;
        FLastPumpMs = -1;
        DidSearchFile = false;
        SearchedWordCount = TotalSearchedWordCount = 0;
        SearchFileCount = 0;
        SearchFileTime = plat::MonotonicMs();
        FileSuspendedMs = 0;
        // Starts the interval of the hit counter, so the first refresh comes one SP_Interval into
        // the run.
        if (TSearchProgressForm* p = Progress()) p->ASP_Time = p->Tick();
        HaveFileCount = 0;
        HaveFileSearched = false;
        ShowLineCount = 0;
        if (const TCommonOptionValues* o = CommonOptionDatas().CommonOptionForm) ShowLineCount = o->FDSL_LineShowCharNum;
        ShowLineCountHalf = ShowLineCount / 2;
        // A hit position left from an earlier run must not be continued, since the text may have
        // changed in between.
        FHitWalk = {};
        std::exception_ptr failure;
        // Files replaced on disk are made durable and renamed in batches; the last batch when the run ends,
        // also by a stop or a failure.
        struct TBatch {
            TSearch& s;
            explicit TBatch(TSearch& S) : s(S) { s.OpenReplaceBatch(); }
            // The commit's exceptions end here because one that left a destructor during unwinding
            // would terminate the program. The batch object is released whether or not the commit
            // succeeded.
            ~TBatch() {
                try {
                    s.CommitReplaceBatch();
                } catch (...) {
                }
                s.FReplaceBatch.reset();
            }
        };
        std::optional<TBatch> batch;
        // Types from 11 up work on external files; the batch is opened for searches and replaces
        // alike. Types below 11 work on documents in editors and need none.
        if (ASearchObjectType >= 11) batch.emplace(*this);
        try {
            // Search and replace types come in pairs that share one walk: 0 and 5, 1 and 6, 2 and
            // 7, 11 and 12, 13 and 14, 21 and 22.
            switch (ASearchObjectType) {
            case 0:
            case 5:
            case 8:
            case 9: DiskSearch_ActiveDocument(); break;
            case 1:
            case 6: DiskSearch_OpenDocuments(); break;
            case 2:
            case 7: DiskSearch_WorkFiles(); break;
            case 11:
            case 12: {
                // Types 11 and 12 run only while no list of the open dialogs is active, and types
                // 21 and 22 only while one is. SearchFile_Begin sets that type and SearchFile_End
                // puts it back to 0.
                if (SearchRunDatas().DiskSearchFileType != 0) break;
                DSF_IsExternalFile = true;
                if (TDefinedSearchFileHost* host = DefinedSearchFileHost()) host->Start_DiskSearchFrom_DSFF();
                const bool escape = MirezaDatas().EscapeIgnoring;
                MirezaDatas().EscapeIgnoring = true;
                // Puts back the value found on entry. With the progress window shown that value is
                // already true, and FinishSearchProgressForm finally clears it.
                struct Restore {
                    bool value;
                    ~Restore() { MirezaDatas().EscapeIgnoring = value; }
                } restore{escape};
                TSearchProgressForm* p = Progress();
                if (p) {
                    p->SkipSearchDirBtn->show();
                    // The button to skip a folder is visible but disabled during the first step
                    // and becomes usable for DiskSearch_MaskFile.
                    p->SkipSearchDirBtn->setEnabled(false);
                }
                // One pool of workers serves the F rows and the walks of the M rows.
                WithScanPool([&] {
                    DiskSearch_DefinedSearchFile();
                    // This return leaves only the pool's function, so a stop skips the mask walk
                    // while the pool still ends normally.
                    if (StopSearching) return;
                    if (p) p->SkipSearchDirBtn->setEnabled(true);
                    DiskSearch_MaskFile();
                });
                break;
            }
            case 13:
            case 14:
                DSF_IsExternalFile = true;
                if (TSearchProgressForm* p = Progress()) {
                    p->SkipSearchDirBtn->show();
                    p->SkipSearchDirBtn->setEnabled(true);
                }
                DiskSearch_Folder();
                break;
            case 21:
            case 22: {
                if (SearchRunDatas().DiskSearchFileType == 0) break;
                DSF_IsExternalFile = true;
                if (TSearchProgressForm* p = Progress()) p->SkipSearchDirBtn->hide();
                // The list of the open dialogs serves one run. It is dropped even when the search
                // throws, so another run of type 21 or 22 needs SearchFile_Begin again. The
                // window's final caption is not affected, because SearchObjectStr was built before
                // the type is reset.
                struct End {
                    TSearch& s;
                    ~End() {
                        s.SearchFile_End();
                        RegisWrite_DiskSearchUsing(0);
                    }
                } end{*this};
                DiskSearch_SearchFile();
                break;
            }
            default: break;
            }
        } catch (...) {
            // Held until the batch is committed and the masks are cleared below, so a failed
            // search leaves neither behind for the next run.
            failure = std::current_exception();
        }
        // Commits now rather than at the end of the scope, so that the files are in place before
        // WriteSearchFileInfo runs.
        batch.reset();
        FExtractDirNames.clear();
        FExtractFileNames.clear();
        FSearchDirNames.clear();
        FSearchFileNames.clear();
        FExtractNames.clear();
        if (failure) std::rethrow_exception(failure);
        if (sideFiles) WriteSearchFileInfo();
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("DoDiskSearch"), e), FOwner);
    }
    return FSearchResult;
}

void TSearch::DiskSearch_ActiveDocument() {
    DSF_IsExternalFile = false;
    // A reference to a callable that may be unset; it is tested before the call, and without it
    // there is no active form and nothing is searched.
    const auto& active = SearchState().ActiveChildForm;
    QWidget* form = active ? active() : nullptr;
    TCustomEditor* pane = PaneOf(form);
    if (pane && pane->FCommon) {
        const QString name = pane->FCommon->C_CurrentFileName;
        if (IsSearchFile(*this, name) && !IsExtractFile(*this, name)) FSearchResult = SearchOpenDocument(form);
    }
    // A skip asked for during this document must not carry over to the next one.
    SkipSearchFile = false;
}

// Walks a copy of the tab names and looks each window up by name, so a window closed during the
// walk is simply not found. The result is that of the last document searched, not a sum over the
// documents.
void TSearch::DiskSearch_OpenDocuments() {
    DSF_IsExternalFile = false;
    TDiskSearchHost* host = DiskSearchHost();
    if (!host) return DiskSearch_ActiveDocument();
    const QStringList names = host->WindowTabNames();
    for (const QString& name : names) {
        QWidget* form = host->FindChildForm(name);
        if (PaneOf(form) && IsSearchFile(*this, name) && !IsExtractFile(*this, name)) {
            host->OpenFile(name);
            Delay(50);
            // The window may have gone while messages were handled.
            if ((form = host->FindChildForm(name))) FSearchResult = SearchOpenDocument(form);
        }
        if (StopSearching) break;
        SkipSearchFile = false;
    }
}

// Opens the panel's rows one after another, searches each document and closes those it opened
// itself. As with the open documents, FSearchResult ends as the result of the last one searched.
void TSearch::DiskSearch_WorkFiles() {
    DSF_IsExternalFile = false;
    TDiskSearchHost* host = DiskSearchHost();
    if (!host) return;
    // While the panel runs a command of its own on its selected rows, a search it did not start
    // leaves its rows alone.
    const bool fromPanel = DiskSearchFrom_WF;
    if (!fromPanel && host->SelectedRowsOnly()) return;
    const bool escape = MirezaDatas().EscapeIgnoring;
    MirezaDatas().EscapeIgnoring = true;
    // The panel is given back its sorting, its controls and its escape key on every way out.
    struct Restore {
        TDiskSearchHost* host;
        bool fromPanel, escape;
        ~Restore() {
            host->SetWorkFileSorting(true);
            if (fromPanel) host->Stop_DiskSearchFrom_WF();
            MirezaDatas().EscapeIgnoring = escape;
        }
    } restore{host, fromPanel, escape};
    if (fromPanel) host->Start_DiskSearchFrom_WF();
    host->SetWorkFileSorting(false);
    const QString own = host->AppNumber();
    for (const TDiskSearchHost::TWorkFileRow& row : host->WorkFileRows()) {
        if (fromPanel && !row.Selected) continue;
        // A file another instance holds is left to it.
        if (!row.App.isEmpty() && row.App != own) continue;
        host->ShowWorkFileRow(row.Number);
        if (!IsSearchFile(*this, row.FullPath) || IsExtractFile(*this, row.FullPath)) continue;
        // Both the row's flag and a real window are needed to count as open. The answer must be
        // taken before OpenFile, because afterwards every file would look open and none would be
        // closed again.
        const bool wasOpen = row.Open && host->FindChildForm(row.FullPath);
        host->SetOpeningForSearch(true);
        try {
            // The opening mark is taken off on both ways out. The exception is then passed on and
            // ends the whole walk, not just this row.
            host->OpenFile(row.FullPath);
        } catch (...) {
            host->SetOpeningForSearch(false);
            throw;
        }
        host->SetOpeningForSearch(false);
        Delay(50);
        // The window is looked up again because Delay handles messages and may have seen it
        // closed, or the file may not have opened; the row is then passed over.
        if (QWidget* form = host->FindChildForm(row.FullPath)) {
            FSearchResult = SearchOpenDocument(form);
            if (!wasOpen) host->CloseFile(form);
        }
        if (StopSearching) break;
        SkipSearchFile = false;
    }
}

// Searches one open document and fills the fields its result rows are made from. It returns the
// count as the search gave it, negative values included, or -1 when there is no pane, no document
// data or no progress window.
int64_t TSearch::SearchOpenDocument(QWidget* AForm) {
    Delay(50);
    // Taken after the delay, so the 50 ms wait does not count in the file's own time, although it
    // does count in the run's time.
    SearchFileTime = plat::MonotonicMs();
    FileSuspendedMs = 0;
    TCustomEditor* e = PaneOf(AForm);
    TSearchProgressForm* progress = Progress();
    if (!e || !e->FCommon || !progress) return -1;
    TCommonData& c = *e->FCommon;
    c.C_DiskSearchFile_DateTime.clear();
    SetSearchInfos(e, this, false);
    e->SaveListInfo_SearchInfo(c.C_MainUseWorkDir);
    // A document without a line end code of its own leaves the code set before in force.
    if (c.C_UseLineEndCode) SearchUseLineEndCode = c.C_UseLineEndCode;
    const QFileInfo info(c.C_CurrentFileName);
    DSF_FileName = info.fileName();
    DSF_DirName = DirWithSlash(info.path());
    DSF_CharCode = c.C_CurrentCharCode;
    DSF_DidSearchType = 1;
    DSF_SearchCount = 0;
    DSF_FileSize = c.C_LastCharIndex;
    DSF_SearchedLineCount = 0;
    DSF_FileWriteDate = DocumentDate(c, AForm);
    // Set afresh for each document because listing a replacement changes it to the \".BAK\" name.
    SearchedFileName = c.C_CurrentFileName;
    WFF_SearchFileName = c.C_CurrentFileName;
    SetLabel(progress->SearchDirLabel, DSF_DirName);
    // Also counts the document in SearchFileCount, which decides whether the labels show one
    // figure or two.
    ShowFileName(c.C_CurrentFileName, ccNone);
    // The same editor may have been walked before with other text. LocateDocumentHit would go on
    // from the old position, so the walk and any rows held back from an earlier document are
    // dropped.
    FHitWalk = {};
    FReplacedRows.clear();
    FHasReplacedBak = false;
    SearchedWordCount = 0;
    // A document of the open documents or work files is searched whole; the serial replace keeps its range.
    const TSearchStartType startType = SearchStartType;
    const bool selected = SelectSearching;
    // Types 8 and 9 keep the caller's start and selection. The others start at the end of the
    // document the search moves away from.
    if (SearchObjectType != 8 && SearchObjectType != 9) {
        SearchStartType = ForwardSearching ? ssTop : ssBottom;
        SelectSearching = false;
    }
    // Puts back the user's start and selection even when the search throws; otherwise the forced
    // values would stay for later searches.
    struct Back {
        TSearch& s;
        TSearchStartType type;
        bool selected;
        ~Back() {
            s.SearchStartType = type;
            s.SelectSearching = selected;
        }
    } back{*this, startType, selected};
    // Plain searches take this way too, not only replaces; the direction alone chooses the
    // function.
    const int64_t count = ForwardSearching ? ForwardReplaceAll(e) : BackwardReplaceAll(e);
    AddSearchListA();
    // A negative result must not enter the counters, so it is raised to 0 here while the caller
    // still gets it unchanged.
    SearchedWordCount = std::max<int64_t>(0, count);
    if (SearchedWordCount > 0) ++HaveFileCount;
    DiskSearch_SaveSearchFileInfo(false);
    // Called directly, without the interval test of ShowSearchCountLabel, so that the final count
    // is shown however short the search was.
    DoShowSearchCountLabel();
    ShowSearchFileCountLabel();
    ShowSearchTimeLabel();
    return count;
}

// Does nothing outside a run that keeps a list, so the search functions can call it for each hit
// without asking first.
void TSearch::ListDocumentHit(TCustomEditor* Editor, int64_t AAt, int32_t ALen) {
    if (!DiskSearching_Started || !KeepsDSL() || !Editor || !Editor->FCommon) return;
    LocateDocumentHit(Editor, AAt);
    ListLocatedHit(Editor, AAt, ALen);
}

// The type chooses the rows of a replacement: 1 lists the old text under the \".BAK\" name, 2 the
// new text under the document's name, 3 both. 0 means no such rows.
uint8_t TSearch::ReplaceListingType() const {
    return DiskSearching_Started && ReplaceSearching ? SearchRunDatas().ReplaceListShowType : 0;
}

// Finds the hit's line by counting line ends before AAt and its column by the distance from
// LineTop. With blocks of 1000 characters and hits at 1500 and 2700, the first call counts block 0
// whole and half of block 1; the second adds only the rest of block 1 and the first 700 characters
// of block 2. Hits are therefore best given in rising order.
void TSearch::LocateDocumentHit(TCustomEditor* Editor, int64_t AAt) {
    TCommonData& c = *Editor->FCommon;
    // The walk goes on from the last hit of the same document; a hit before it starts afresh.
    if (FHitWalk.Editor != Editor || AAt < FHitWalk.Pos) {
        FHitWalk = {};
        FHitWalk.Editor = Editor;
    }
    // A block passed whole has its line ends counted in its stored bytes without being loaded (the
    // search's walks counted those they read); where its last line ends is read only when that count
    // cannot tell it and no later line end comes before the hit.
    QByteArray bytes;
    int32_t lastEndBlock = -1;
    int64_t lastEndTop = 0;
    int64_t top = 0;
    for (int32_t k = 0; k < c.C_Lines->Count() && top < AAt; ++k) {
        const int64_t size = c.C_Lines->Get(k)->CharCount;
        // The part of this block that lies after the walk's position and before the hit; it is
        // empty, with from not below to, for blocks passed earlier.
        const int64_t from = std::max(FHitWalk.Pos, top), to = std::min(AAt, top + size);
        TSwapLineEnds ends;
        bool counted = false;
        // Remembers the line count at the block's start, so that a later hit can tell how many of
        // the block's line ends are already counted.
        if (from < to && from == top) {
            FHitWalk.TopBlock = k;
            FHitWalk.TopLine = FHitWalk.Line;
        }
        const auto known = FSwapLineEnds && from < to ? FSwapLineEnds->find(k) : TSwapLineEndMap::iterator();
        const bool tallied = FSwapLineEnds && from < to && known != FSwapLineEnds->end();
        if (from < to && from == top && to == top + size) {
            if (tallied) {
                ends = known->second;
                counted = true;
            } else if (SwappedLineEnds(Editor, k, bytes, ends)) {
                counted = true;
                // Kept so that another walk over this block needs no second read of its bytes.
                if (FSwapLineEnds) FSwapLineEnds->emplace(k, ends);
            }
        } else if (tallied && to == top + size && FHitWalk.TopBlock == k) {
            // The rest of a block whose start the walk counted at an earlier hit (the block may have
            // been released since): the block's line ends less those counted; taken only when where
            // its last line end lies agrees.
            ends = known->second;
            // Example: block 1 covers 1000 to 2000, holds 20 line ends and 30 characters after the
            // last, and 8 were counted up to 1500. 12 remain, and the last end lies at 1969, past
            // 1500, so the two agree. If none remained, the last end would have to lie before
            // 1500. On disagreement the text itself is scanned.
            ends.Ends -= FHitWalk.Line - FHitWalk.TopLine;
            const int64_t lastEnd = ends.TailChars >= 0 ? top + size - ends.TailChars - 1 : -1;
            counted = ends.Ends >= 0 && ends.TailChars < size && (ends.Ends > 0 ? lastEnd >= from : lastEnd < from);
        }
        if (counted) {
            FHitWalk.Line += ends.Ends;
            if (ends.Ends > 0 && ends.TailChars >= 0 && ends.TailChars < size) {
                // In the example above the next line starts at 2000 - 30 = 1970. With no line end
                // in the block the line start stays where it was, since the line runs on.
                FHitWalk.LineTop = top + size - ends.TailChars;
                lastEndBlock = -1;
            } else if (ends.Ends > 0) {
                // The number of line ends is known but not the place of the last. The block is
                // only noted, and any later line end clears the note, so at most one block is
                // loaded for it.
                lastEndBlock = k;
                lastEndTop = top;
            }
        } else if (from < to) {
            const TBlockText b(Editor, k);
            const QStringView text = b.Text();
            for (int64_t i = from; i < to && i - top < text.size(); ++i) {
                const char16_t u = text[i - top].unicode();
                // Each of these characters is one line end by itself; a CR followed by an LF would
                // count as two.
                if (u == 0x0A || u == 0x0D || u == 0x7F) {
                    ++FHitWalk.Line;
                    FHitWalk.LineTop = i + 1;
                    lastEndBlock = -1;
                }
            }
        }
        top += size;
    }
    if (lastEndBlock >= 0) {
        const TBlockText b(Editor, lastEndBlock);
        const QStringView text = b.Text();
        // Searched from the back, since only the last line end of the block fixes where the hit's
        // line starts.
        for (qsizetype i = text.size(); i-- > 0;)
            if (IsMassLineEnd(text[i].unicode())) {
                FHitWalk.LineTop = lastEndTop + i + 1;
                break;
            }
    }
    // SearchedLine and SearchedIndex are the results. A second call with the same AAt walks
    // nothing and gives the same line and column, which ListReplacedHit relies on after the text
    // is replaced.
    FHitWalk.Pos = AAt;
    SearchedLine = FHitWalk.Line;
    SearchedIndex = int32_t(AAt - FHitWalk.LineTop);
}

// Returns the text from From to the end of its line, line end included, or to the end of the
// document.
QString TSearch::LineRestFrom(TCustomEditor* Editor, int64_t From) const {
    const TCommonData& c = *Editor->FCommon;
    QString rest;
    const int64_t last = std::max<int64_t>(0, c.C_LastCharIndex + 1);
    // A line without an end within a million characters is cut after the first whole 4096
    // characters past that.
    constexpr qsizetype kMost = (1000000 / 4096 + 1) * 4096;
    // The text is scanned where its blocks hold it and only the line's rest is copied; a line that
    // ends in the hit's block does not load the next block.
    int32_t k = 0;
    int64_t top = 0;
    while (k < c.C_Lines->Count() && top + c.C_Lines->Get(k)->CharCount <= From) top += c.C_Lines->Get(k++)->CharCount;
    for (int64_t at = From; k < c.C_Lines->Count() && at < last; ++k) {
        const int64_t size = c.C_Lines->Get(k)->CharCount;
        if (size <= 0) continue;
        const TBlockText b(Editor, k);
        // Cuts off what the block holds past the document's last character.
        const QStringView t = b.Text().left(std::min<int64_t>(b.Text().size(), last - top));
        const qsizetype start = qsizetype(at - top);
        if (start >= t.size()) break;
        qsizetype end = std::min<qsizetype>(t.size(), start + (kMost - rest.size()));
        bool cut = false;
        for (qsizetype i = start; i < end; ++i) {
            const char16_t u = t[i].unicode();
            if (u == 0x0A || u == 0x0D || u == 0x7F || u == 0xFFFF) {
                // A line end is kept in the text, while 0xFFFF ends it without being copied.
                end = i + (u == 0xFFFF ? 0 : 1);
                cut = true;
                break;
            }
        }
        rest += t.mid(start, end - start);
        if (cut || rest.size() >= kMost) break;
        top += size;
        at = top;
    }
    return rest;
}

// Reads the line start from FHitWalk, so LocateDocumentHit must have been called for this same AAt
// just before.
void TSearch::ListLocatedHit(TCustomEditor* Editor, int64_t AAt, int32_t ALen) {
    // The line's text around the hit, read across blocks.
    const QString rest = LineRestFrom(Editor, AAt + ALen);
    const QString before = TextOf(Editor, FHitWalk.LineTop, int32_t(std::min<int64_t>(AAt - FHitWalk.LineTop, 1000000)));
    const QString word = TextOf(Editor, AAt, ALen);
    SearchedLenA = ALen;
    AddSearchListAA(word, before, rest, ShowLineCount);
}

namespace {
// The line ends of S and the characters after its last one (-1 when it holds none).
std::pair<int32_t, int32_t> LineEndsAndTail(const QString& S) {
    // For \"ab\", a line feed and \"c\" the result is {1, 1}: one line end with one character
    // after it.
    int32_t n = 0, tail = -1;
    for (qsizetype i = 0; i < S.size(); ++i) {
        const char16_t u = S[i].unicode();
        if (u == 0x0A || u == 0x0D || u == 0x7F) {
            ++n;
            tail = int32_t(S.size() - i - 1);
        }
    }
    return {n, tail};
}

// The document's name with the extension ".BAK".
QString BakName(const QString& Name) {
    // \"notes.txt\" gives \"notes.BAK\", \"a.tar.gz\" gives \"a.tar.BAK\" and \"README\" gives
    // \"README.BAK\". A bare name has the path \".\" and gets no folder put before it.
    const QFileInfo info(Name);
    const QString stem = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return (info.path() == QStringLiteral(".") && !Name.startsWith(u'.') ? QString() : DirWithSlash(info.path())) + stem +
           QStringLiteral(".BAK");
}
} // namespace

void TSearch::ListReplacedHit(TCustomEditor* Editor, int64_t AAt, const QString& ASearched, const QString& AReplaced,
                              bool ABefore) {
    // Called twice for each replacement of a forward run: first with ABefore while the document
    // still holds the old text, then after the change. The first call prepares the old text's row,
    // the second accepts it and adds the new text's row. Rows wait in FReplacedRows until their
    // line is finished, because the text after a replacement may still change by later ones on
    // that line.
    const uint8_t type = ReplaceListingType();
    if (type == 0 || !KeepsDSL() || !Editor || !Editor->FCommon) return;
    THitWalk& w = FHitWalk;
    const QString name = Editor->FCommon->C_CurrentFileName;
    constexpr int64_t kBeforeMax = 1000000;
    if (ABefore) {
        LocateDocumentHit(Editor, AAt);
        // A hit past a line end after the last replacement: the lines of the rows held back are finished.
        w.HitLine = SearchedLine;
        w.HitCol = SearchedIndex;
        const bool sameLine = w.HitLine == w.PrevEndLine && w.PrevEndPos >= 0 && w.PrevEndPos <= AAt;
        // Takes back the shift made by earlier replacements on the line. In \"aXbX\" with X
        // replaced by \"YYY\", the first leaves PrevEndNewCol 4 and PrevEndOldCol 2; the second X
        // now stands at column 5, and 5 - (4 - 2) = 3 is its column in the old line.
        w.HitOldCol = sameLine ? w.HitCol - (w.PrevEndNewCol - w.PrevEndOldCol) : w.HitCol;
        if (!sameLine) FlushReplacedHits(Editor);
        // A row prepared for a hit that was then not replaced is dropped here.
        FHasReplacedBak = false;
        if (type == 1 || type == 3) {
            // The line before the hit as it was: up to the last replacement's end its old text, after
            // it the text the run has not reached.
            QString before;
            if (sameLine) {
                // In the same example OldLine is \"aX\" and the text between is \"b\", which gives
                // \"aXb\", the old line up to the second hit.
                before = w.OldLine;
                if (before.size() < kBeforeMax)
                    before += TextOf(Editor, w.PrevEndPos, int32_t(std::min<int64_t>(AAt - w.PrevEndPos, kBeforeMax - before.size())));
            } else {
                before = TextOf(Editor, w.LineTop, int32_t(std::min<int64_t>(AAt - w.LineTop, kBeforeMax)));
            }
            TReplacedRow& r = FReplacedBak;
            r.FileName = BakName(name);
            // LineDelta is how many line ends the replacements so far have added, so taking it off
            // gives the line in the old text.
            r.Line = w.HitLine - w.LineDelta;
            r.Index = w.HitOldCol;
            r.Length = int32_t(ASearched.size());
            r.Word = ShownText(ASearched, ShowLineCount);
            r.Before = ShownText(before, ShowLineCount / 2);
            r.After = ShownText(LineRestFrom(Editor, AAt + ASearched.size()), ShowLineCount / 2);
            // The text after the hit is still the old one at this moment and was read above, so
            // the flush must not read it again.
            r.RestFrom = -1;
            r.Uncounted = false;
            FHasReplacedBak = true;
            // The old text of the line the matched text ends in, up to its end.
            qsizetype lastEnd = -1;
            for (qsizetype i = ASearched.size(); i-- > 0 && lastEnd < 0;) {
                const char16_t u = ASearched[i].unicode();
                if (u == 0x0A || u == 0x0D || u == 0x7F) lastEnd = i;
            }
            if (lastEnd >= 0) {
                // When the match spans lines, the old line starts over after the match's last line
                // end; otherwise it grows by the matched text, ready for the next hit on the line.
                w.OldLine = ASearched.mid(lastEnd + 1);
            } else {
                w.OldLine = std::move(before);
                w.OldLine += ASearched;
            }
            if (w.OldLine.size() > kBeforeMax) w.OldLine.truncate(kBeforeMax);
        }
        return;
    }
    // The row is moved out. That is harmless for the next use, since the first call sets each of
    // its fields again.
    if (FHasReplacedBak) FReplacedRows.push_back(std::move(FReplacedBak));
    FHasReplacedBak = false;
    if (type == 2 || type == 3) {
        LocateDocumentHit(Editor, AAt);
        TReplacedRow r;
        r.FileName = name;
        r.Line = SearchedLine;
        r.Index = SearchedIndex;
        r.Length = int32_t(AReplaced.size());
        r.Word = ShownText(AReplaced, ShowLineCount);
        r.Before = ShownText(TextOf(Editor, w.LineTop, int32_t(std::min<int64_t>(AAt - w.LineTop, kBeforeMax))),
                             ShowLineCount / 2);
        // The text behind the replacement is read only at the flush. The position stays valid
        // until then because a forward run changes nothing before it.
        r.RestFrom = AAt + AReplaced.size();
        // With type 3 the old text's row already counts for this replacement, so the second row
        // goes out with counting switched off.
        r.Uncounted = type == 3;
        FReplacedRows.push_back(std::move(r));
    }
    const auto [searchedEnds, searchedTail] = LineEndsAndTail(ASearched);
    const auto [replacedEnds, replacedTail] = LineEndsAndTail(AReplaced);
    // Records where the replacement ends in the new text and in the old. If a match with one line
    // end and one character after it becomes \"X\" at column 5, the end is at new column 6 and old
    // column 1, and LineDelta falls by 1.
    w.PrevEndLine = w.HitLine + replacedEnds;
    w.PrevEndNewCol = replacedEnds > 0 ? replacedTail : w.HitCol + int32_t(AReplaced.size());
    w.PrevEndOldCol = searchedEnds > 0 ? searchedTail : w.HitOldCol + int32_t(ASearched.size());
    w.PrevEndPos = AAt + AReplaced.size();
    w.LineDelta += replacedEnds - searchedEnds;
}

// Writes the rows held back, in the order they were made. Rows of the document's last line wait
// for a call after the last replacement, since no later hit brings one about; SearchOpenDocument
// discards what is still held when it starts the next document.
void TSearch::FlushReplacedHits(TCustomEditor* Editor) {
    FHasReplacedBak = false;
    for (TReplacedRow& r : FReplacedRows) {
        // Without an editor the rows are still written, and those whose following text was to be
        // read now go out without it.
        if (r.RestFrom >= 0 && Editor && Editor->FCommon)
            r.After = ShownText(LineRestFrom(Editor, r.RestFrom), ShowLineCount / 2);
        SearchedFileName = r.FileName;
        SearchedLine = r.Line;
        SearchedIndex = r.Index;
        SearchedLenA = r.Length;
        if (r.Uncounted) DSLCountLine() = false;
        AddSearchListAA(r.Word, r.Before, r.After, ShowLineCount, true);
    }
    FReplacedRows.clear();
}

// Lists one replacement of a backward run from its stored entry, which already has the old line,
// column and surrounding text. The new text is located in the document as it is now, so AAt must
// be its position there.
void TSearch::ListBackwardReplacedHit(TCustomEditor* Editor, const TDslTempEntry& AEntry, int64_t AAt, bool AFirst) {
    const uint8_t type = ReplaceListingType();
    if (type == 0 || !KeepsDSL() || !Editor || !Editor->FCommon) return;
    const QString name = Editor->FCommon->C_CurrentFileName;
    if (type == 1 || type == 3) {
        SearchedFileName = BakName(name);
        SearchedLine = AEntry.Line;
        SearchedIndex = AEntry.Column;
        SearchedLenA = int32_t(AEntry.Searched.size());
        AddSearchListAA(AEntry.Searched, AEntry.Before, AEntry.After, ShowLineCount);
    }
    if (type == 2 || type == 3) {
        if (type == 3) DSLCountLine() = false;
        // The first entry starts a new walk, because line counts taken before the replacements no
        // longer fit the text. Later entries go on from it.
        if (AFirst) FHitWalk = {};
        // Needed because the row of the old text has set the \".BAK\" name.
        SearchedFileName = name;
        LocateDocumentHit(Editor, AAt);
        ListLocatedHit(Editor, AAt, int32_t(AEntry.Replaced.size()));
    }
}

// Starts an empty list for the files chosen in an open dialog. AType must not be 0, since
// DoDiskSearch takes 0 to mean that no list is active; it also chooses the wording in
// GetSearchObjectStr.
bool TSearch::SearchFile_Begin(uint8_t AType) {
    if (!FSearchFileInfoList) FSearchFileInfoList = std::make_unique<std::vector<TSearchFileInfo>>();
    FSearchFileInfoList->clear();
    SearchRunDatas().DiskSearchFileType = AType;
    SearchRunDatas().DiskFindObjectType = 21;
    SearchType = TSearchType::stSearch_OpenDlg;
    return FSearchFileInfoList != nullptr;
}

void TSearch::SearchFile_Add(const QString& AFileName, TCharacterCodeType ACharCode) {
    // Makes the list when it is missing, so adding without SearchFile_Begin works, but
    // DiskSearchFileType is then left as it was. Names are not checked for duplicates.
    if (!FSearchFileInfoList) FSearchFileInfoList = std::make_unique<std::vector<TSearchFileInfo>>();
    FSearchFileInfoList->push_back({AFileName, ACharCode});
}

void TSearch::SearchFile_Clear() {
    // Empties the list but leaves it active; only SearchFile_End also resets the type.
    if (FSearchFileInfoList) FSearchFileInfoList->clear();
}

void TSearch::SearchFile_End() {
    SearchFile_Clear();
    FSearchFileInfoList.reset();
    SearchRunDatas().DiskSearchFileType = 0;
}

// Compares names exactly, with case, and gives the first of several equal ones; -1 when the name
// or the list is missing.
int32_t TSearch::GetSearchFileIndex(const QString& AFileName) const {
    if (!FSearchFileInfoList) return -1;
    for (size_t i = 0; i < FSearchFileInfoList->size(); ++i)
        if ((*FSearchFileInfoList)[i].FileName == AFileName) return int32_t(i);
    return -1;
}

QString TSearch::GetSearchObjectStr(uint8_t AType) const {
    const uint8_t fileType = SearchRunDatas().DiskSearchFileType;
    const QString kinds[] = {QStringLiteral("指定ファイル"), QStringLiteral("単一ファイル"), QStringLiteral("複数ファイル"),
                             QStringLiteral("分割ファイル")};
    // Values past the last wording fall back to the first, so the array is not read out of its
    // range.
    const QString kind = fileType <= 3 ? kinds[fileType] : kinds[0];
    const QString workFiler = DiskSearchFrom_WF ? QStringLiteral("ベルダファイラー（選択）") : QStringLiteral("ベルダファイラー");
    switch (AType) {
    case 0: return QStringLiteral("内部ファイル検索 - アクティブファイル : ");
    case 1: return QStringLiteral("内部ファイル検索 - 開いているファイル : ");
    case 2: return QStringLiteral("内部ファイル検索 - ") + workFiler + QStringLiteral(" : ");
    case 5: return QStringLiteral("内部ファイル置換 - アクティブファイル : ");
    case 6: return QStringLiteral("内部ファイル置換 - 開いているファイル : ");
    case 7: return QStringLiteral("内部ファイル置換 - ") + workFiler + QStringLiteral(" : ");
    case 11:
    case 21: return QStringLiteral("外部ファイル検索 - ") + kind + QStringLiteral(" : ");
    case 12:
    case 22: return QStringLiteral("外部ファイル置換 - ") + kind + QStringLiteral(" : ");
    case 13: return QStringLiteral("外部ファイル検索 - 指定フォルダ : ");
    case 14: return QStringLiteral("外部ファイル置換 - 指定フォルダ : ");
    // Types without a wording, 8 and 9 among them, give an empty text.
    default: return {};
    }
}

int64_t TSearch::RunTimeMs() const {
    // Time the program was suspended is taken off. The result is held at 0 or above in case that
    // exceeds the time passed.
    return std::max<int64_t>(0, plat::MonotonicMs() - SearchStartTime - MirezaDatas().SuspendedMs);
}

int64_t TSearch::FileTimeMs() const { return std::max<int64_t>(0, plat::MonotonicMs() - SearchFileTime - FileSuspendedMs); }

void TSearch::ShowSearchProgressForm() {
    TSearchProgressForm* p = Progress();
    if (!p) return;
    // The run's time starts here, so it includes starting the list as well as the search.
    SearchStartTime = plat::MonotonicMs();
    if (QWidget* main = MirezaDatas().MainForm) SetPosOnControl(p, main);
    SearchObjectStr = GetSearchObjectStr(SearchObjectType);
    p->TempCaption = SearchObjectStr + QStringLiteral("実行中...");
    p->setWindowTitle(GetCaption(p->TempCaption));
    SetLabel(p->DSLFolderNameLabel, DirWithSlash(SearchFileWorkDir));
    QString word;
    GetShowingWord(OriginalSearchWord, word);
    SetLabel(p->SearchWordLabel, IsSearchWordFile ? OriginalSearchWordFile : word);
    const bool replace = SearchType == TSearchType::stDiskReplace || SearchType == TSearchType::stReplace_OpenDlg ||
                         SearchType == TSearchType::stDefinedFileReplace || SearchType == TSearchType::stFolderReplace;
    // Equal limits fix the height; the taller window has room for the replace word's row, which is
    // hidden in searches.
    p->setMaximumHeight(replace ? 266 : 245);
    p->setMinimumHeight(replace ? 266 : 245);
    p->ReplaceWordTitleLabel->setVisible(replace);
    p->ReplaceWordLabel->setVisible(replace);
    if (replace) {
        QString r;
        GetShowingWord(ReplaceWord, r);
        SetLabel(p->ReplaceWordLabel, IsReplaceWordFile ? OriginalReplaceWordFile : r);
    }
    p->resize(p->width(), replace ? 266 : 245);
    SetLabel(p->SearchDirLabel, SearchDirName);
    SetLabel(p->SearchFileLabel, SearchFileName);
    SetLabel(p->SearchSizeLabel, QString());
    for (QLabel* l : {p->SearchProgressLabel, p->SearchWordCountLabel, p->SearchFileCountLabel, p->SearchTimeCountLabel})
        SetLabel(l, QStringLiteral("0"));
    if (QWidget* main = MirezaDatas().MainForm) {
        // The caption must be stored before SetMainFormCaption replaces it, or the end of the run
        // would put back the progress text.
        RememberedMainCaption() = OwnCaption(main);
        p->SetMainFormCaption();
    }
    p->show();
    SearchProgressShowing = true;
    // These types walk the rows of a panel or list, and the progress window is arranged beside
    // that form. The escape setting stays on until FinishSearchProgressForm clears it.
    if (SearchObjectType == 2 || SearchObjectType == 7 || SearchObjectType == 11 || SearchObjectType == 12) {
        MirezaDatas().EscapeIgnoring = true;
        if (DiskSearchHost()) ArrangeForm(p, DiskSearchHost()->ProgressListForm(SearchObjectType));
    }
    // Painted at once, because the search follows without going back to the event loop first.
    p->repaint();
}

void TSearch::FinishSearchProgressForm() {
    TSearchProgressForm* p = Progress();
    if (!p) return;
    p->show();
    p->TempCaption = SearchObjectStr + QStringLiteral("終了");
    p->setWindowTitle(GetCaption(p->TempCaption));
    p->CloseBtn->show();
    p->BreakBtn->hide();
    p->SkipSearchDirBtn->hide();
    p->SkipSearchFileBtn->hide();
    const uint8_t t = SearchObjectType;
    // The last document's name and size say nothing about a whole run, so they give way to a dash.
    // External runs show the folder and file conditions again instead, and type 0 keeps its
    // labels.
    if (t == 1 || t == 2 || t == 5 || t == 6 || t == 7) {
        for (QLabel* l : {p->SearchDirLabel, p->SearchFileLabel, p->SearchSizeLabel}) SetLabel(l, QStringLiteral("-"));
    } else if ((t >= 11 && t <= 14) || t == 21 || t == 22) {
        SetLabel(p->SearchDirLabel, SearchDirName);
        SetLabel(p->SearchFileLabel, SearchFileName);
        SetLabel(p->SearchSizeLabel, QStringLiteral("-"));
    }
    SetLabel(p->SearchProgressLabel, QStringLiteral("終了"));
    SetLabel(p->SearchWordCountLabel, Comma(TotalSearchedWordCount) + QStringLiteral(" 個"));
    SetLabel(p->SearchFileCountLabel, Comma(HaveFileCount) + QStringLiteral("  /  ") + Comma(SearchFileCount) + QStringLiteral(" 個"));
    QString time;
    GetTimeStrFromA(true, time, RunTimeMs());
    SetLabel(p->SearchTimeCountLabel, time);
    p->unsetCursor();
    p->repaint();
    if (QWidget* main = MirezaDatas().MainForm; main && !RememberedMainCaption().isEmpty())
        main->setWindowTitle(RememberedMainCaption());
    MirezaDatas().EscapeIgnoring = false;
    SearchProgressShowing = false;
    DiskSearching = false;
    DoMessageBeep(0);
}

void TSearch::ShowFileName(const QString& AFileName, TCharacterCodeType ACharCode) {
    // Counted before the window is looked for, so the number is right without one.
    ++SearchFileCount;
    TSearchProgressForm* p = Progress();
    if (!p) return;
    const QFileInfo info(AFileName);
    // The folder label is filled only while it is empty, so a folder given as the search condition
    // stays visible.
    if ((SearchObjectType == 11 || SearchObjectType == 12 || SearchObjectType == 21) && p->SearchDirLabel->text().isEmpty())
        SetLabel(p->SearchDirLabel, DirWithSlash(info.path()));
    QString code;
    if (ACharCode != ccNone) GetCharCodeName(ACharCode, false, code);
    SetLabel(p->SearchFileLabel, info.fileName() + (ACharCode == ccNone ? QStringLiteral("  × ベルダファイル")
                                                                          : QStringLiteral("  × ") + code));
    ShowSearchFileCountLabel();
}

void TSearch::ShowSearchFileCountLabel() {
    if (TSearchProgressForm* p = Progress())
        SetLabel(p->SearchFileCountLabel, Comma(HaveFileCount) + QStringLiteral("  /  ") + Comma(SearchFileCount));
}

void TSearch::ShowWhenSkipSearchFile(bool ASearched) {
    TSearchProgressForm* p = Progress();
    if (!p) return;
    if (ASearched)
        for (QLabel* l : {p->SearchFileLabel, p->SearchSizeLabel, p->SearchProgressLabel}) SetLabel(l, QString());
    // Cleared before the labels are refreshed, so the skipped file's hits do not show as those of
    // the next one.
    SearchedWordCount = 0;
    ShowSearchCountLabel();
    // ShowSearchCountLabel has just stored the current tick in BSP_Time, so it serves as the new
    // start of the file's time without another look at the clock.
    SearchFileTime = p->BSP_Time ? p->BSP_Time : plat::MonotonicMs();
    FileSuspendedMs = 0;
    ShowSearchTimeLabel();
}

// Refreshes the counter at most once per interval and tells whether it did. With an interval of
// 100 and a last refresh at 1000, tick 1099 returns false and tick 1100 refreshes and becomes the
// new start.
bool TSearch::ShowSearchCountLabel() {
    TSearchProgressForm* p = Progress();
    if (!p) return false;
    p->BSP_Time = p->Tick();
    if (p->BSP_Time - p->ASP_Time < p->SP_Interval) return false;
    DoShowSearchCountLabel();
    return true;
}

void TSearch::ShowSearchCount(int64_t& ASearchCount) {
    // The waiting hits are cleared only when they were shown; otherwise the caller's count goes on
    // growing until a later call shows them.
    if (ShowSearchCountLabel()) ASearchCount = 0;
}

void TSearch::DoShowSearchCountLabel() {
    TSearchProgressForm* p = Progress();
    if (!p) return;
    // With a single file its count and the total are the same, so one figure is enough; from the
    // second file on both are shown.
    if (SearchFileCount <= 1) {
        QString s;
        ThousandFormat(TotalSearchedWordCount, s);
        SetLabel(p->SearchWordCountLabel, s);
    } else {
        SetLabel(p->SearchWordCountLabel, Comma(SearchedWordCount) + QStringLiteral("  /  ") + Comma(TotalSearchedWordCount));
    }
    p->ASP_Time = p->BSP_Time;
}

void TSearch::ShowSearchTimeLabel() {
    TSearchProgressForm* p = Progress();
    if (!p) return;
    QString run, file;
    // RunTimeMs is turned into text for both layouts; the file's own time is added only when more
    // than one file was met.
    GetTimeStrFromA(true, run, RunTimeMs());
    if (SearchFileCount <= 1) {
        SetLabel(p->SearchTimeCountLabel, run);
        return;
    }
    GetTimeStrFromA(true, file, FileTimeMs());
    SetLabel(p->SearchTimeCountLabel, file + QStringLiteral("  /  ") + run);
}

namespace {
// 100 x Done / Total rounded up, within 0..100; 0 for an empty total.
int PercentUp(int64_t Done, int64_t Total) {
    if (Total <= 0 || Done <= 0) return 0;
    if (Done >= Total) return 100;
    // 1 of 1000 gives 1 and 990 of 1000 gives 99, but 991 already gives 100. The wide type keeps
    // Done * 100 from overflowing for large counts.
    return int((static_cast<__int128>(Done) * 100 + Total - 1) / Total);
}
} // namespace

// APending belongs to the caller and is set to 0 when the counter was really refreshed; without a
// window it is left as it is.
void TSearch::ShowSearchProgress(int64_t ADone, int64_t ATotal, int64_t& APending, bool ACopyCaption) {
    TSearchProgressForm* p = Progress();
    if (!p) return;
    SetLabel(p->SearchProgressLabel,
             QString::asprintf("%3d ", PercentUp(ADone, ATotal)) + QStringLiteral("%"));
    // The hit counter when hits wait; else only a fresh look at the clock.
    if (APending > 0)
        ShowSearchCount(APending);
    else
        p->BSP_Time = p->Tick();
    ShowSearchTimeLabel();
    if (ACopyCaption) p->KeepMainFormCaption();
}

void TSearch::ShowSearchRangeSize(int64_t AChars, int64_t ALines, uint8_t ARangeType) {
    TSearchProgressForm* p = Progress();
    if (!p) return;
    SetLabel(p->SizeLabel, QStringLiteral("文字数 - 行数 ："));
    const QString range = ARangeType == 0   ? QStringLiteral("( 全部 )")
                          : ARangeType == 1 ? QStringLiteral("( 選択 )")
                                            : QStringLiteral("( 箱型選択 )");
    // Negative sizes are shown as 0. Range types other than 0 and 1 are worded as a box selection.
    SetLabel(p->SearchSizeLabel, Comma(std::max<int64_t>(0, AChars)) + QStringLiteral(" 個 - ") +
                                     Comma(std::max<int64_t>(0, ALines)) + QStringLiteral(" 行  ") + range);
}
