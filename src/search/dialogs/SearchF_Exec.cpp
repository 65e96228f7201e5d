// Confirming the search dialog: the checks of the input, the recording of the last search and the
// run, dispatched by the search object's kind.
#include "SearchF.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "editor/editing/EditorsControl.h"
#include "search/SearchCommands.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Utils.h"
#include "editor/store/Search_Datas.h"
#include "editor/view/Editors_CSV.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Files.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_Strings.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchDataF.h"
#include "search/dialogs/DiskSearchListF.h"
#include "editor/editing/DiskSearchLists.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "shell/Regis_Dlgs.h"
#include "foundation/DataFolderNames.h"

namespace {

// The unit name that goes into error reports together with the name of the failing routine.
constexpr const char* kUnit = "SearchF";
// Upper bound for the character count of the analysis range. The test is a plain "greater than",
// so 10000000 itself still passes and 10000001 is refused.
constexpr int64_t kAnalysisLimit = 10000000;
// Above this count the user is asked to confirm, provided the search text is typed in and not read
// from a file. 10000 passes without a question.
constexpr int64_t kAnalysisAsk = 10000;

// An empty path stays empty, as adding the slash would turn it into the root folder. "/tmp/a"
// becomes "/tmp/a/", and "/tmp/a/" comes back unchanged, so applying it twice does no harm.
QString WithSlash(QString Dir) {
    if (!Dir.isEmpty() && !Dir.endsWith(u'/')) Dir += u'/';
    return Dir;
}

void Info(const QString& Text, QWidget* Owner) {
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, Owner);
}

// The editor gets the focus after a run: its window becomes the active one, as the focus moving
// into another window brings that window to the front, so the caret shows at the hit and the
// document's keys (F3 among them) act on it; the dialog stays open.
void FocusEditor(TCustomEditor* Pane) {
    // ExecuteA passes its pane without a test of its own, and a disk run may well have no open
    // document, so null has to be accepted here.
    if (!Pane) return;
    Pane->activateWindow();
    Pane->setFocus();
}

} // namespace

// Replacing kinds are named one by one because they are scattered among the searching kinds. A new
// replacing kind must be added here, or Exec_OK skips its pattern test and Exec skips its
// replacement file test.
bool IsReplaceSearchType(TSearchType T) {
    using enum TSearchType;
    return T == stReplace || T == stReplace_Serial || T == stDiskReplace || T == stReplace_OpenDlg ||
           T == stDefinedFileReplace || T == stFolderReplace;
}

// This relies on the declaration order of TSearchType: everything from stDiskSearch up to
// stFolderReplace counts as a disk search. A value inserted between the two is taken in silently,
// and moving either end changes the answer.
bool IsDiskSearchType(TSearchType T) {
    return uint8_t(T) >= uint8_t(TSearchType::stDiskSearch) && uint8_t(T) <= uint8_t(TSearchType::stFolderReplace);
}

// ---------------------------------------------------------------- Exec_OK

void TSearchForm::Exec_OK() {
    // The body is a lambda, so a return in it ends the lambda only. As nothing follows the call,
    // each return still ends the whole confirmation.
    ReportErrors(kUnit, "Exec_OK", this, [&] {
        TSearchFormDatas& d = SearchFormDatas();
        TSearch* s = Search();
        // Set when this dialog composes an entry instead of searching. The input checks of step 1
        // apply to both cases, and the flag parts the ways only at step 4.
        bool adding = false;
        // 1.
        if (EditorMainForm() && s) {
            // 1.1 The dialog that composes a search-information entry adds it; while it does, no other
            // search dialog runs.
            const TSearchDataForm* list = SearchDialogsDatas().SearchDataForm;
            const TSearchForm* adder = list ? list->SD_SearchForm.data() : nullptr;
            // Four things must hold before this dialog is blocked: it is not composing an entry
            // itself, the composing dialog is another one, that one is still composing, and it is
            // visible. A composing dialog that is merely hidden does not block a run.
            if (!DoAdd_SearchInfo && adder && adder != this && adder->DoAdd_SearchInfo &&
                adder->isVisible()) {
                Info(QStringLiteral("検索情報リストで検索情報を追加する操作中です。\r\n"
                                    "操作を終了した後で再度検索、置換などを実行してください。"),
                     this);
                return;
            }
            if (DoAdd_SearchInfo) {
                adding = true;
                // An entry is a plain search or a plain replace, never a disk type: any menu kind
                // other than smSearch_AddInfo ends up as stReplace.
                s->SearchType = d.AddInfoMenuKind == smSearch_AddInfo ? TSearchType::stSearch : TSearchType::stReplace;
            } else {
                // The range test needs smSearch and smInternalSearch_WorkFiler to stay the first
                // and last of the running kinds in the enumeration.
                const TSearchMenu k = d.SearchMenuKind;
                // A kind that names no search runs nothing and leaves the dialog open.
                if (k < smSearch || k > smInternalSearch_WorkFiler) return;
                // The type is settled before the checks, because the checks below as well as Exec,
                // Execute and ExecuteA branch on it.
                s->SearchType = GetSearchType(TSearchType::stNone);
            }
            // 1.2
            Opt1_TabSheetShow();
            // 1.3 The pattern is tested before anything is taken.
            if (Regular_ExpressionCheck->isChecked()) {
                QString pattern = SearchComboBox->currentText();
                if (SearchFileCheck->isChecked()) {
                    // With the file check box on, the combo box holds a path and the pattern is
                    // the file's text. Emptying the string first keeps the path from being tested
                    // as a pattern if the read leaves the string untouched.
                    pattern.clear();
                    GetTextFromFile(SearchComboBox->currentText(), pattern);
                }
                // An empty pattern is not tested here. An empty search box is refused later, by
                // Exec or by Add_SearchInfo, each with its own message.
                if (!pattern.isEmpty() && !CheckRegExp(pattern, QStringLiteral("SearchF -> Exec_Ok:検索文字列")))
                    return;
            }
            // 1.4
            using enum TSearchType;
            const TSearchType t = s->SearchType;
            // Only these four types are limited by the count; the folder, defined file and open
            // dialog types go on whatever it is. For typed text, 8000 passes, 50000 brings up the
            // question and 20000000 is refused outright.
            if (t == stSearch || t == stReplace || t == stDiskSearch || t == stDiskReplace) {
                const int64_t count = DefinedAnalysisCharCountIncDec->Count();
                if (count > kAnalysisLimit) {
                    Info(QStringLiteral("[オプション１]ページ：解析範囲：\r\n指定文字数が１千万個を超えています。\r\n\r\n"
                                        "内部ファイル検索・置換では１千万個を\r\n超える検索文字列、置換文字列を処理できません。\r\n\r\n"
                                        "外部ファイル検索・置換ならば\r\n処理できる場合があります。"),
                         this);
                    return;
                }
                // Text from a file may be long on purpose, so the question is left out for it. Any
                // answer but Yes stops the run before settings are written.
                if (!SearchFileCheck->isChecked() && count > kAnalysisAsk &&
                    MessageDlgCenterPos(
                        QStringLiteral("[オプション１]ページ：解析範囲：\r\n指定文字数が1万個を超えています。\r\n\r\n"
                                       "検索文字列はファイル名指定ではなく、\r\n直接指定ですが、大き過ぎることはないですか？\r\n"
                                       "これでよろしいですか？\r\n\r\n指定文字数が大きいと\r\nパフォーマンスが悪化します。\r\n"
                                       "必要以上に大きくしないでください。\r\n\r\nよろしければ、[はい]\r\n"
                                       "間違いであれば、[いいえ]\r\nを選択してください。"),
                        mtConfirmation, mbYesNo, mbYes, this) != mrYes)
                    return;
            }
            // 1.5
            if (IsReplaceSearchType(t) && ReplaceRegExpCheck->isChecked()) {
                // The replacement gets the same test as the search text, with its own file check
                // box deciding whether the box holds the text or a path.
                QString pattern = ReplaceComboBox->currentText();
                if (ReplaceFileCheck->isChecked()) {
                    pattern.clear();
                    GetTextFromFile(ReplaceComboBox->currentText(), pattern);
                }
                if (!pattern.isEmpty() && !CheckRegExp(pattern, QStringLiteral("SearchF -> Exec_Ok:置換文字列")))
                    return;
            }
        }
        // 2. What is waiting to be painted is painted now; the rest of the dialog stays as it is.
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
        // From here on the dialog's state is taken over. This happens before Exec, so the options
        // are written even when Exec then refuses the input.
        ResetSearchMenuInfo();
        SetSearchOption();
        RegisWrite_FileOption();
        // 3.
        ResetSuspendTime();
        // 4.
        if (adding) {
            // The entry path ends here. Neither Exec nor Execute runs, which is why Add_SearchInfo
            // tests for an empty search text itself.
            Add_SearchInfo();
            d.SearchSetInfoShowing = false;
            return;
        }
        // 5.
        SearchResult = false;
        // Exec only checks and records, Execute does the run. SearchResult becomes true at the end
        // of Exec's checks, so it tells that the input was accepted and not that something was
        // found.
        if (!Exec()) return;
        if (!Execute()) return;
        // Reached only when Execute reports success; after a false result both values stay as they
        // were.
        SearchFileType = 0;
        d.SearchSetInfoShowing = false;
    });
}

// ---------------------------------------------------------------- Exec: the checks

bool TSearchForm::Exec() {
    // Stays false through each early return of the lambda below and turns true only on its last
    // line, so a refusal at any step keeps Exec_OK from calling Execute.
    bool result = false;
    ReportErrors(kUnit, "Exec", this, [&] {
        TSearchFormDatas& d = SearchFormDatas();
        // The page is brought to the front before the focus is set, so that the field is visible
        // when it receives it. The message comes last, with the field already shown behind it.
        // Page and Focus may be null, and then that step is left out.
        const auto refuse = [&](QWidget* Page, QWidget* Focus, const QString& Text) {
            if (Page) ShowPage(Page);
            if (Focus) Focus->setFocus();
            Info(Text, this);
        };
        // 1.
        if (SearchComboBox->currentText().isEmpty()) {
            refuse(Base_TabSheet, SearchComboBox, QStringLiteral("検索文字列を指定してください。"));
            return;
        }
        const auto missingFile = [](const QString& What) {
            return QStringLiteral("[File]チェックボックスがONですが、\r\n") + What +
                   QStringLiteral("が示すファイルは存在しません。\r\nファイルを示す") + What +
                   QStringLiteral("ではない場合、\r\n[File]チェックボックスをOFFにしてください。");
        };
        // 2.
        if (SearchFileCheck->isChecked() && !QFileInfo(SearchComboBox->currentText()).isFile()) {
            // A folder fails this test just as a missing path does, since isFile() holds for files
            // only.
            refuse(Base_TabSheet, SearchComboBox, missingFile(QStringLiteral("検索文字列")));
            return;
        }
        // Without a main form or a search object the checks up to step 13 are skipped, and step 14
        // still marks the input as accepted. Execute tests both again and returns false.
        TEditorMainForm* main = EditorMainForm();
        TSearch* s = Search();
        // 3.
        if (main && s) {
            using enum TSearchType;
            const TSearchType t = s->SearchType;
            // 4.
            if (IsReplaceSearchType(t) && ReplaceFileCheck->isChecked() &&
                !QFileInfo(ReplaceComboBox->currentText()).isFile()) {
                // An empty replacement is refused only here, with the file check box on, because
                // an empty path names no file. With the check box off it is allowed and means
                // deletion.
                refuse(Base_TabSheet, ReplaceComboBox, missingFile(QStringLiteral("置換文字列")));
                return;
            }
            // 5.
            TEditors* editors = main->GetEditors();
            if (editors && editors->ActiveEditor()) editors->ActiveEditor()->FCommon->C_SearchNext_Direct_Prepared = false;
            // 6.
            if (main->IsFileSearchListFocus() && t == stReplace) {
                if (IsDoBeep()) DoMessageBeep(0x40);
                Info(QStringLiteral("ファイル検索リストを置換することはできません。"), this);
                return;
            }
            // 7.
            if (IsShown(IsDiskReplaceCheck)) d.SearchReplacing = IsDiskReplaceCheck->isChecked();
            // When the check box is not shown, SearchReplacing keeps the value it already had.
            // ExecuteA copies it to the search object again just before the run.
            s->ReplaceSearching = d.SearchReplacing;
            // Names left by an earlier run are dropped, so that this one starts without a current
            // or already searched file.
            s->SearchFileName.clear();
            s->SearchedFileName.clear();
            s->WFF_SearchFileName.clear();
            s->SearchedOver_LEC = false;
            s->SearchFileCharCode = ccAuto;
            s->SetSearchSkipChars_Use();
            // 8.
            if (t == stReplace && !ReplaceUndoableCheck->isChecked() && ReplaceAllCheck->isChecked() &&
                !DoReplaceDoNotUndoing(true, this))
                return;
            // The warning about a replace that can't be undone is the last operand, so it appears
            // only when the other conditions hold. In a document it needs "replace all" as well;
            // on disk, switching undo off is enough, and the first argument tells the two cases
            // apart.
            if (t == stDiskReplace && !ReplaceUndoableCheck->isChecked() && !DoReplaceDoNotUndoing(false, this))
                return;
            // 9.
            if (IsDiskSearchType(t)) {
                const QString dir = FSLDirComboBox->currentText();
                if (dir.isEmpty()) {
                    refuse(FSL_TabSheet, FSLDirComboBox, QStringLiteral("ファイル検索リストフォルダを設定してください。"));
                    return;
                }
                // The page and the field are shown before the question, so that after a No the
                // user is already at the folder to be changed.
                if (!QFileInfo(dir).isDir()) {
                    ShowPage(FSL_TabSheet);
                    FSLDirComboBox->setFocus();
                    if (MessageDlgCenterPos(QStringLiteral("ファイル検索リストフォルダ\r\n") + dir +
                                                QStringLiteral("\r\nは存在しません。\r\n\r\nこのフォルダを作成しますか？\r\n\r\n"
                                                               "作成しない場合はディスク検索を実行できません。"),
                                            mtConfirmation, mbYesNo, mbYes, this) != mrYes)
                        return;
                    // mkpath also creates missing parent folders. Success is judged by looking at
                    // the folder again and not by the return value.
                    QDir().mkpath(dir);
                    if (!QFileInfo(dir).isDir()) {
                        refuse(FSL_TabSheet, FSLDirComboBox,
                               QStringLiteral("ファイル検索リストフォルダ\r\n") + dir +
                                   QStringLiteral("\r\nを作成できませんでした。\r\n\r\nディスク検索は中止します。"));
                        return;
                    }
                }
                // The folder is used with its closing slash here and in the tests below, the same
                // form that Execute stores in CurrentFSLDir: "/tmp/list" is handled as
                // "/tmp/list/".
                AddList_ComboBox(WithSlash(dir), FSLDirComboBox, false, true);
                // A folder that is in use or being shown stops the run. This test has to come
                // before Execute registers the folder for this run, or the run would meet its own
                // mark.
                if (IsFSLDirUsing(WithSlash(dir), true) || IsFSLDirShowing(WithSlash(dir), true)) return;
            }
            // 10.
            if ((t == stReplace || IsDiskSearchType(t)) && FRBO_MakeBackupFileCheck->isChecked()) {
                // Builds the common start of the backup messages from an option's name and its
                // check box caption; the caller adds what is wrong with the value.
                const auto head = [](const char* What, const char* Check) {
                    return QString::fromUtf8(What) + QStringLiteral("：\r\n「") + QString::fromUtf8(Check) +
                           QStringLiteral("」\r\nがONになっていますが、\r\n");
                };
                if (FRBO_FolderChangeCheck->isChecked()) {
                    const QString folder = FRBO_ChangeFolderComboBox->currentText();
                    if (folder.isEmpty()) {
                        refuse(FileReplace_TabSheet, FRBO_ChangeFolderComboBox,
                               head("フォルダ", "検索ファイルと異なるフォルダに保存する") +
                                   QStringLiteral("[フォルダ名]が指定されていません。"));
                        return;
                    }
                    // Unlike the folder of the search lists, a backup folder is not offered for
                    // creation: it has to exist beforehand.
                    if (!QFileInfo(folder).isDir()) {
                        refuse(FileReplace_TabSheet, FRBO_ChangeFolderComboBox,
                               head("フォルダ", "検索ファイルと異なるフォルダに保存する") +
                                   QStringLiteral("指定した[フォルダ名]が実在しません。\r\n指定前に予めフォルダを作成してください。"));
                        return;
                    }
                }
                // An empty extension is refused here. The loop below lets empty text pass, so the
                // two added strings may be empty even with their boxes checked.
                if (FRBO_ExtChangeCheck->isChecked() && FRBO_ChangeExtComboBox->currentText().isEmpty()) {
                    refuse(FileReplace_TabSheet, FRBO_ChangeExtComboBox,
                           head("拡張子", "検索ファイルと異なる拡張子に変更する") +
                               QStringLiteral("[拡張子]が指定されていません。"));
                    return;
                }
                // A backup name part that names another folder, or the folder itself, is refused:
                // the backup must stay a file beside the original (the texts may come from an option file).
                const struct {
                    QCheckBox* check;
                    TM_ComboBox* box;
                    const char* what;
                    const char* caption;
                    const char* field;
                } parts[] = {
                    {FRBO_FileTopAddStrCheck, FRBO_FileTopAddStrComboBox, "追加文字列", "検索ファイル名の先頭に追加",
                     "[追加文字列]"},
                    {FRBO_FileEndAddStrCheck, FRBO_FileEndAddStrComboBox, "追加文字列", "検索ファイル名の最後に追加",
                     "[追加文字列]"},
                    {FRBO_ExtChangeCheck, FRBO_ChangeExtComboBox, "拡張子", "検索ファイルと異なる拡張子に変更する",
                     "[拡張子]"},
                };
                // The parts are tested in table order and the first bad one ends the check, so the
                // user sees one message at a time, with that part's field in focus.
                for (const auto& p : parts) {
                    // The text of an option that is switched off doesn't matter, so a bad value
                    // left there does not stop the run.
                    if (!p.check->isChecked()) continue;
                    const QString text = p.box->currentText();
                    QString fault;
                    // A slash is refused anywhere in the text, the dots only when they are the
                    // whole text. "old/" and ".." are refused, while "a.b" and "..bak" pass.
                    if (text.contains(u'/'))
                        fault = QString::fromUtf8(p.field) + QStringLiteral("に「/」を含めることはできません。");
                    else if (text == QStringLiteral(".") || text == QStringLiteral(".."))
                        fault = QString::fromUtf8(p.field) + QStringLiteral("に「.」、「..」は指定できません。");
                    if (fault.isEmpty()) continue;
                    refuse(FileReplace_TabSheet, p.box, head(p.what, p.caption) + fault);
                    return;
                }
            }
            // 11.
            if (t == stDiskSearch || t == stDiskReplace) {
                // Entries 0 and 1 search documents that are already open, entry 0 the active one,
                // so both need at least one open document.
                const int item = SearchObjectComboBox->currentIndex();
                const bool anyDocument = !main->ChildForms().isEmpty();
                // With the result list active there is no active document for entry 0 to search.
                // If documents are open, the message also explains how to activate one of them.
                if (item == 0 && main->EditorsType == 2) {
                    if (IsDoBeep()) DoMessageBeep(0x40);
                    QString text = QStringLiteral("ディスク検索リストで\r\n「内部ファイル検索：アクティブファイル」を実行することはできません。");
                    if (anyDocument)
                        text += QStringLiteral("\r\n\r\n「内部ファイル検索：アクティブファイル」を実行する場合は、\r\n"
                                               "開いているファイルの一つをクリックしてアクティブにしてください。\r\n"
                                               "選択されている場合は[Alt]キーを押しながら、クリックすると、\r\n"
                                               "選択が維持されます。");
                    Info(text, this);
                    return;
                }
                if ((item == 0 || item == 1) && !anyDocument) {
                    if (IsDoBeep()) DoMessageBeep(0x40);
                    Info(QStringLiteral("開いているファイルが一つもありません。"), this);
                    return;
                }
                // The file pattern is set to everything for the open documents, replacing a
                // narrower one that may stand in the box from a search on disk.
                if (item == 0 || item == 1) FileComboBox->setEditText(QStringLiteral("*.*"));
            }
            // 12.
            if (t == stFolderSearch || t == stFolderReplace) SetInfoes_SearchSingleFolder();
            // 13.
            s->PreSearchCharIndex = -1;
            // The flags of the earlier run are cleared only once the last check has passed, so a
            // refusal in this method leaves them alone.
            s->Searched = s->CanFindNoMore = s->SkipSearchFile = s->StopSearching = s->SearchReplaced = false;
        }
        // 14.
        SearchResult = true;
        d.SearchFormExecuting = true;
        d.SearchFormExecuted = true;
        if (s) {
            // The order matters: the dialog is saved into ResultSearchData first, then copied to
            // LastSearchData and written to disk. Execute starts by restoring from
            // ResultSearchData.
            SaveToResultSearchData();
            CopySearchDataFrom(s->ResultSearchData, s->LastSearchData);
            // A setting, not the user's text: replaced whole, without waiting for the disk.
            WriteSearchData(s->ResultSearchData, GetAppDataDir() + u'/' + DataFolderNames::LastSearchData, false);
        }
        // The dialog may close before the run, yet Execute and the methods below it still read its
        // fields. The form must therefore outlive close() and may not be deleted by it.
        if (OkCloseCheck->isChecked()) close();
        result = true;
    });
    return result;
}

// ---------------------------------------------------------------- Execute

bool TSearchForm::Execute() {
    TEditorMainForm* main = EditorMainForm();
    TSearch* s = Search();
    if (!main || !s) return false;
    TSearchFormDatas& d = SearchFormDatas();
    using enum TSearchType;
    bool result = false;
    TEditors* editors = nullptr;
    TCustomEditor* selected = nullptr;
    // Tells closing() whether this run has registered the folder, so that it doesn't reset the
    // entry of a folder it never took.
    bool folderLocked = false;
    // Puts back what the run has changed on the way: the folder mark, the working flags and the
    // user's selection. The two conditions let it be called from different stages, as it undoes
    // only what was really reached.
    const auto closing = [&] {
        if (folderLocked) RegisWrite_FSLDirUsing(MirezaDatas().CurrentFSLDir, 0);
        d.SearchFormExecuting = false;
        s->WFF_SearchFileName.clear();
        if (selected) selected->RestoreSelectInfo();
        MirezaDatas().AppWorking = false;
    };
    try {
        // 1.
        s->RestoreFromResultSearchData();
        editors = main->GetEditors();
        const TSearchType t = s->SearchType;
        // 2.
        if (!editors && (t == stNone || t == stSearch || t == stReplace || t == stSearchFile)) {
            // Only the types working on open documents are stopped here. The disk types go on with
            // a null editors pointer, which the code below allows for.
            if (IsDoBeep()) DoMessageBeep(0x40);
            Info(QStringLiteral("ファイルがありません。ファイルを開いてください。"), this);
            return false;
        }
        // 3.
        if (t == stReplace && main->EditorsType == 2) {
            if (IsDoBeep()) DoMessageBeep(0x40);
            Info(QStringLiteral("ディスク検索リストで\r\n「置換」を実行することはできません。"), this);
            return false;
        }
        // 4.
        if (IsDiskSearchType(t)) {
            s->TotalSearchedWordCount = s->SearchedWordCount = 0;
            // Set before the folder is registered in 6.5, because both the registering and
            // closing() take the path from here. Changing it during the run would release a
            // different folder.
            MirezaDatas().CurrentFSLDir = WithSlash(FSLDirComboBox->currentText());
            s->SearchFileWorkDir = MirezaDatas().CurrentFSLDir;
        }
        // 5.
        TCustomEditor* pane = editors ? editors->ActiveEditor() : nullptr;
        if ((t == stSearch || t == stReplace) && pane) {
            // The selection is taken away for the run and the pane remembered, so that closing()
            // can restore it. With nothing selected the pointer stays null and closing() leaves
            // the pane alone.
            if (pane->FCommon->C_SelectType != TSelectType::stNone) {
                pane->ResetSelectInfo();
                selected = pane;
            }
            s->SearchUseLineEndCode = GetUseLineEndCode(pane->FCommon->C_CurrentCharCode);
        }
        // 6.
        MirezaDatas().AppWorking = true;
        if (DoAutoSaveSearchOption) AddSearchOptionFromSearchForm();
        SetSearchData(editors);
        // This has to precede the size tests, which look at the prepared words and not at the text
        // in the boxes: a short path in the box can stand for a very long text.
        s->SetSearchWordInfo(true);
        // 6.3 A prepared word over ten million characters is refused.
        const bool searchTooLarge = s->UseOriginalSearchWord.size() > kSearchWordMaxChars;
        const bool replaceTooLarge = s->UseOriginalReplaceWord.size() > kSearchWordMaxChars;
        // An oversized replacement counts only for the replacing types; a plain search ignores
        // whatever the replacement box led to.
        if ((t == stSearch || t == stReplace || t == stDiskSearch || t == stDiskReplace) &&
            (searchTooLarge || ((t == stReplace || t == stDiskReplace) && replaceTooLarge))) {
            // The refused words are removed from the search object and from the pane's own copy,
            // so that neither holds on to them. The search word goes even when only the
            // replacement was too long.
            s->SearchWord.clear();
            s->UseOriginalSearchWord.clear();
            s->SearchWordTooLarge = false;
            if (pane) {
                pane->FCommon->C_SearchData.sdUseOriginalSearchWord.clear();
                pane->FCommon->C_SearchData.sdSearchWordTooLarge = false;
            }
            if (t == stReplace || t == stDiskReplace) {
                s->ReplaceWord.clear();
                s->UseOriginalReplaceWord.clear();
                s->ReplaceWordTooLarge = false;
                if (pane) {
                    pane->FCommon->C_SearchData.sdUseOriginalReplaceWord.clear();
                    pane->FCommon->C_SearchData.sdReplaceWordTooLarge = false;
                }
            }
            if (IsDoBeep()) DoMessageBeep(0x40);
            // If both words are too long, the message names the search word.
            Info((searchTooLarge ? QStringLiteral("検索文字列") : QStringLiteral("置換文字列")) +
                     QStringLiteral("の文字数が1千万個を超えています。\r\n内部ファイル検索・置換は実行できません。\r\n"
                                    "外部ファイル検索・置換ならば実行できる場合があります。"),
                 this);
            // This return leaves the try block without an exception, so the cleanup has to be
            // called by hand.
            closing();
            return false;
        }
        // 6.4
        if ((t == stSearch || t == stReplace) && pane) {
            pane->FCommon->C_CanDrawSearchedWord = CanDrawSearchedWordCheck->isChecked();
            pane->FCommon->C_DiskSearchFile_DateTime.clear();
            SetSearchInfos(pane, s, true);
        }
        // 6.5
        if (IsDiskSearchType(t)) {
            // The flag is set after the call, so if registering throws, closing() does not try to
            // release the folder.
            RegisWrite_FSLDirUsing(MirezaDatas().CurrentFSLDir, OwnAppHandle());
            folderLocked = true;
            if (t == stDiskSearch || t == stDiskReplace) {
                // A disk run always goes forward. The user's direction is kept in
                // TempForwardSearching, and ExecuteA puts it back when it sees DiskSearching set.
                // The folder, defined file and open dialog types skip this and keep their
                // direction.
                s->DiskSearching = true;
                s->TempForwardSearching = s->ForwardSearching;
                s->ReplaceSearching = d.SearchReplacing;
                s->ForwardSearching = true;
            }
            SetSearchTermFromReadReg(s);
            // The result list takes the run's word and settings, so that it draws the hits it lists.
            if (TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm)
                if (TDiskSearchLists* list = form->List(); list && list->ActiveEditor())
                    SetSearchInfos(list->ActiveEditor(), s, true);
        }
        // 6.6 The search joins the search-information list, which is stored again.
        if (!SearchDialogsDatas().SearchDataForm) {
            // The list form is created on first need and filled from the stored entries at once.
            // Without that reading, the writing below would store a list holding just the new
            // entry.
            SearchDialogsDatas().SearchDataForm = new TSearchDataForm();
            RegisRead_SearchData();
        }
        SearchDialogsDatas().SearchDataForm->AddSearchData(s->ResultSearchData);
        RegisWrite_SearchData();
        // 6.7
        result = ExecuteA(editors);
    } catch (const std::exception& e) {
        // The cleanup runs before the message, so the working flag is already off while the user
        // reads it. The exception is then passed on to the caller.
        closing();
        Message_Error(ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("Execute"), e), this);
        throw;
    }
    closing();
    return result;
}

// ---------------------------------------------------------------- ExecuteA and the runs

bool TSearchForm::ExecuteA(TEditors* Editors) {
    // Chooses the run by the search type. The resets of step 4 stand outside the lambda, so an
    // early end of the lambda does not skip them.
    TSearchFormDatas& d = SearchFormDatas();
    TSearch* s = Search();
    TEditorMainForm* main = EditorMainForm();
    if (!s || !main) return false;
    bool result = false;
    ReportErrors(kUnit, "ExecuteA", this, [&] {
        using enum TSearchType;
        // 1.
        s->ReplaceSearching = d.SearchReplacing;
        // Marks the run as started from this dialog; the mark is taken back in step 4.
        SearchRunDatas().SearchFromSearchForm = true;
        const TSearchType t = s->SearchType;
        TCustomEditor* pane = Editors ? Editors->ActiveEditor() : nullptr;
        // 2.
        if ((t == stSearch || t == stReplace || t == stDiskReplace) && pane) {
            // The pane learns how to draw the hits before the run starts, and is repainted only if
            // the editors are visible.
            TCommonData& c = *pane->FCommon;
            c.C_DoShowSearchDirMenuItem = true;
            c.C_CanDrawSearchedWord = CanDrawSearchedWordCheck->isChecked();
            c.C_DoDrawSearchedWord = Get_DoDrawSearchedWord(pane);
            if (Editors->isVisible()) Editors->update();
        }
        // 3.
        switch (t) {
        case stSearch:
        case stReplace:
            if (pane) {
                // The pane's search data must have the kind and direction before SaveSearchData is
                // called for it.
                pane->FCommon->C_SearchData.sdReplaceSearching = t == stReplace;
                pane->FCommon->C_SearchData.sdForwardSearching = s->ForwardSearching;
                SaveSearchData(pane);
                s->DoSaveSearchData(s->LastSearchData);
            }
            if (t == stSearch)
                result = Exec_Search(Editors);
            else
                Exec_Replace(main->ActiveChildForm());
            FocusEditor(pane);
            break;
        case stDiskSearch:
        case stDiskReplace:
            Exec_DiskSearch(t == stDiskReplace);
            FocusEditor(pane);
            break;
        case stSearch_OpenDlg:
        case stReplace_OpenDlg: Exec_Search_OpenDlg(t == stReplace_OpenDlg); break;
        case stDefinedFileSearch:
        case stDefinedFileReplace: Exec_DefinedFileSearch(t == stDefinedFileReplace); break;
        case stFolderSearch:
        case stFolderReplace: Exec_FolderSearch(t == stFolderReplace); break;
        // Types without a case, such as stNone and stSearchFile, run nothing and leave the result
        // false.
        default: break;
        }
    });
    // 4.
    SearchRunDatas().SearchFromSearchForm = false;
    s->SearchedLineStr.clear();
    // Counterpart of step 6.5 in Execute: the saved direction returns only if that step replaced
    // it, as TempForwardSearching may otherwise hold an old value.
    if (s->DiskSearching) {
        s->ForwardSearching = s->TempForwardSearching;
        s->DiskSearching = false;
        s->DiskSearching_Started = false;
    }
    return result;
}

bool TSearchForm::Exec_Search(TEditors* Editors) {
    bool result = false;
    ReportErrors(kUnit, "Exec_Search", this, [&] {
        if (!EditorMainForm() || !Search() || !Editors || !Editors->ActiveEditor()) return;
        SetTextComboBox(SearchComboBox, true);
        // With this box checked the search is prepared and recorded but not carried out, and the
        // result stays false. The leading :: names the global two-argument function, not the
        // Search() that yields the TSearch object.
        if (!DoNotExecCheck->isChecked()) result = ::Search(Editors->ActiveEditor(), false);
    });
    return result;
}

bool TSearchForm::Exec_Replace(TChildEditorForm* AForm) {
    bool result = false;
    ReportErrors(kUnit, "Exec_Replace", this, [&] {
        TSearch* s = Search();
        TEditorMainForm* main = EditorMainForm();
        if (!AForm || !s || !main || !AForm->ChildEditor) return;
        TCustomEditor* pane = AForm->ChildEditor->ActiveEditor();
        if (!pane) return;
        SetTextComboBox(SearchComboBox, true);
        SetTextComboBox(ReplaceComboBox, true);
        if (DoNotExecCheck->isChecked()) return;
        // Replacing everything is confirmed first and reports a count. Replacing step by step goes
        // through the same call as a plain search, with ReplaceSearching already set by ExecuteA.
        if (s->ReplaceAllSearching) {
            QString sw, rw;
            // The question shows the file name if the word comes from a file, and otherwise a
            // shortened form, so that a long word does not swell the message box.
            if (s->IsSearchWordFile)
                sw = s->OriginalSearchWordFile;
            else
                s->ShortSearchWord(s->UseOriginalSearchWord, sw);
            if (s->IsReplaceWordFile)
                rw = s->OriginalReplaceWordFile;
            else
                s->ShortReplaceWord(s->UseOriginalReplaceWord, rw);
            // An empty replacement deletes the hits, so the question says so instead of showing a
            // blank line: "abc", an arrow, then the deletion label.
            if (rw.isEmpty()) rw = QStringLiteral("＜連続削除＞");
            if (MessageDlgCenterPos(QStringLiteral("連続置換:\r\n") + sw + QStringLiteral("\r\n　↓\r\n") + rw +
                                        QStringLiteral("\r\n\r\n実行しますか?"),
                                    mtConfirmation, mbYesNo, mbYes, AForm) != mrYes)
                return;
            if (s->SearchType == TSearchType::stReplace && ReplaceAllCheck->isChecked() &&
                !main->SetReplaceListShowType(AForm))
                return;
            s->ReplaceSearching = SearchFormDatas().SearchReplacing;
            const int64_t count = SearchReplaceAll(pane, AForm);
            // A negative count means the run failed or was given up. Zero replacements still count
            // as a completed run, and the message gets the count in either case.
            result = count >= 0;
            s->ReplaceConfirmSearching = true;
            Msg_ReplaceAll(AForm, count);
        } else {
            result = ::Search(pane, false);
        }
    });
    return result;
}

// The parameter is unnamed because the search object already carries the type.
bool TSearchForm::Exec_DiskSearch(bool /*IsReplace*/) {
    bool result = false;
    ReportErrors(kUnit, "Exec_DiskSearch", this, [&] {
        TSearch* s = Search();
        if (!s) return;
        SetTextComboBox(SearchComboBox, true);
        s->SearchFileWorkDir = WithSlash(MirezaDatas().CurrentFSLDir);
        if (DoNotExecCheck->isChecked()) return;
        // The object searched follows from the type and the chosen entry. The runs through
        // RunFileSearch use SearchObjectType as it stands instead.
        s->SearchObjectType =
            uint8_t(GetSearchObjectType(s->SearchType, SearchObjectComboBox->currentIndex(), s->SearchObjectType));
        // The dialog opened by the work-file panel's command searches the panel's selected rows.
        s->DiskSearchFrom_WF = SearchFormDatas().SearchMenuKind == smInternalSearch_WorkFiler;
        // The guard clears the flag on leaving the lambda, also by an exception. Otherwise a later
        // disk search would still be confined to the panel's selected rows.
        const auto fromPanel = qScopeGuard([s] { s->DiskSearchFrom_WF = false; });
        result = s->DiskSearch(s->SearchObjectType) >= 0;
    });
    return result;
}

namespace {
// The run of the files of a list, a folder or an open dialog.
bool RunFileSearch(TSearchForm* Form, const char* Routine, bool IsReplace) {
    // The shared body of the three methods below. As a free function it reaches the search object
    // through the main form, and Routine is the name used in error reports.
    bool result = false;
    ReportErrors(kUnit, Routine, Form, [&] {
        TEditorMainForm* main = EditorMainForm();
        TSearch* s = main ? main->FSearch : nullptr;
        if (!s) return;
        SetTextComboBox(Form->SearchComboBox, true);
        if (IsReplace) SetTextComboBox(Form->ReplaceComboBox, true);
        s->SearchFileWorkDir = MirezaDatas().CurrentFSLDir;
        // As in Exec_DiskSearch, zero or more is success and a negative value is failure; with the
        // box checked no search starts.
        if (!Form->DoNotExecCheck->isChecked()) result = s->DiskSearch(s->SearchObjectType) >= 0;
    });
    return result;
}
} // namespace

// This method and the next two differ only in the routine name they report. What is searched
// depends on the type and object held by the search object.
bool TSearchForm::Exec_DefinedFileSearch(bool IsReplace) {
    return RunFileSearch(this, "Exec_DefinedFileSearch", IsReplace);
}

bool TSearchForm::Exec_FolderSearch(bool IsReplace) {
    return RunFileSearch(this, "Exec_FolderSearch", IsReplace);
}

bool TSearchForm::Exec_Search_OpenDlg(bool IsReplace) {
    return RunFileSearch(this, "Exec_Search_OpenDlg", IsReplace);
}

// ---------------------------------------------------------------- option files and entries

void TSearchForm::Add_SearchInfo() {
    ReportErrors(kUnit, "Add_SearchInfo", this, [&] {
        if (SearchComboBox->currentText().isEmpty()) {
            ShowPage(Base_TabSheet);
            SearchComboBox->setFocus();
            Info(QStringLiteral("検索文字列を指定してください。"), this);
            return;
        }
        SetTextComboBox(SearchComboBox, true);
        SetTextComboBox(ReplaceComboBox, true);
        // The dialog is saved into SearchData_Add first, since that is the record handed to the
        // list below.
        SaveToSearchData_Add();
        // Without a list form nothing is added: unlike Execute, this path does not create one.
        if (TSearchDataForm* list = SearchDialogsDatas().SearchDataForm)
            list->AddSearchData(SearchFormDatas().SearchData_Add);
    });
}
