// The text-processing dialog as the main window opens it, and files dropped on its list.
#include "EditorMainF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QSpinBox>
#include <functional>
#include <memory>
#include <QTreeWidgetItem>

#include "EditorMainF_Open.h"
#include "Mireza_AppDirs.h"
#include "Regis_Dlgs.h"
#include "editor/store/Editors_Save.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/M_WinPoses.h"
#include "textproc/dialogs/CSV_EditF.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Files.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "platform/ProgramIdentity.h"
#include "textproc/M_TextProcessings.h"
#include "textproc/M_TextProcessings_Divide.h"
#include "textproc/M_TextProcessings_Memory.h"
#include "textproc/TP_ProgressF.h"
#include "textproc/dialogs/TextProcessingF.h"

namespace {
// Pads the number to at least six characters so the counts of the drop report line up: 120 becomes
// three spaces and "120". A longer number is not cut.
QString Count6(int32_t N) {
    QString s;
    ThousandFormat(N, s);
    return s.rightJustified(6, u' ') + QStringLiteral(" 個");
}
} // namespace

// Does nothing while the application is working, so a job cannot be started from the menu on top
// of running work.
void TEditorMainForm::TextProcessingItemClick() {
    ReportErrors("EditorMainF", "TextProcessingItemClick", this, [&] {
        update();
        if (IsAppWorking()) return;
        ShowTextProcessingForm();
    });
}

namespace {

// The job as the dialog left it when it closed with OK.
struct TTP_Job {
    // 0 deletes repeated lines, 1 marks them and 2 sorts, all by whole line. 3 to 5 do the same by
    // field, and 6 changes the encoding. Many branches below test these numbers directly.
    uint8_t ProcessType = 0;
    // AFileNameList has one entry per list row. BFileNameList has just one entry when all inputs
    // go to a single output, so an index into the first may lie past the end of the second.
    QStringList AFileNameList, BFileNameList, ACharCodeNameList;
    // Parallel to AFileNameList; whatever replaces that list must resize this one too.
    std::vector<bool> AHasQuotedLineEnds;
    int32_t AOutputFileCount = 0;
    TCharacterCodeType ACharCode = ccNone;
    QByteArray ALineEnd;
    QString AWorkDir, AWorkDir2;
    int32_t AChildDivideCount = 1;
    int64_t ATotalFileSize = 0, ATotalLineCount = 0;
    // 0 runs the job in one pass. A higher value is an exponent: 3 splits the work into 1 << 3 = 8
    // parts.
    int32_t Method = 0;
    uint32_t ACompareStrOption = 0;
    TCompareStrType ACompareStrType = cftCode;
    int32_t SortIndex = 0;
    TRepeatedLinesMarkInfo ARLM_Info;
    uint8_t ADelPriority = 0, AShowLevel = 0;
    bool ADeleteRepeatedLines = false, ADeleteEmptyLine = false, AUseDblQuart = false, AHeader = false;
    bool ADeleteEmptyFieldLine = false, ShowOutput = false;
    int32_t ACacheSize = 0, ACacheSize2 = 0, AShowTime100 = 0, TimeInterval = 1;
    char ADelimiter = ',';
    int32_t AFieldIndex = 0, AFieldCount = 1;
    bool IsSingleFile = true;
};

// Reads the job from the closed dialog; false when its lists are empty.
bool ReadJob(TTextProcessingForm* F, TTP_Job& J) {
    // The values come straight from the dialog's widgets, so the form must still exist here; the
    // caller destroys it only afterwards.
    J.ProcessType = F->ProcessType;
    J.IsSingleFile = F->IsSingleFile;
    for (int i = 0; i < F->FilesListView->Count(); ++i) {
        const QTreeWidgetItem* row = F->FilesListView->Item(i);
        J.AFileNameList << row->text(1);
        // For a single output only row 0 supplies the name: three inputs give three entries in
        // AFileNameList and one here.
        if (!F->IsSingleFile || i == 0) J.BFileNameList << row->text(2);
        if (J.ProcessType == 6) J.ACharCodeNameList << row->text(3);
        J.AHasQuotedLineEnds.push_back(row->text(5).contains(u'/'));
    }
    // A row may have an empty output name. It keeps its place in the list, so indexes still match
    // the inputs, but is not counted as an output.
    for (const QString& out : J.BFileNameList)
        if (!out.isEmpty()) ++J.AOutputFileCount;
    // J is already partly filled at this point, so the caller must not use it after false.
    if (J.AFileNameList.isEmpty() || J.BFileNameList.isEmpty()) return false;
    J.ACharCode = F->ResultCharCode;
    J.ALineEnd = JobLineEnd(F->ResultCharCode);
    J.AWorkDir = F->ResultWorkDir_Use;
    J.AWorkDir2 = F->ResultWorkDir2;
    J.AChildDivideCount = F->ResultChildDivideCount;
    J.ATotalFileSize = F->ResultTotalFileSize;
    J.ATotalLineCount = F->ResultTotalLineCount;
    // A combo box with no selection reports -1, which is raised to 0. An encoding change takes one
    // pass whatever the box says.
    J.Method = J.ProcessType == 6 ? 0 : std::max(0, F->MethodComboBox->currentIndex());
    J.ACompareStrOption = F->ResultCompareStrOption;
    // The clamp keeps the cast within 0 to 18; no selection (-1) becomes 0.
    J.ACompareStrType =
        static_cast<TCompareStrType>(std::clamp(F->CompareStrTypeComboBox->currentIndex(), 0, 18));
    J.SortIndex = std::max(0, F->SortRadioGroup->ItemIndex());
    CopyRepeatedLinesMarkInfo(F->Result_RLM_Info, J.ARLM_Info);
    J.ADelPriority = static_cast<uint8_t>(std::max(0, F->DelPriorityRadioGroup->ItemIndex()));
    J.AShowLevel = static_cast<uint8_t>(std::max(0, F->ShowLevelRadioGroup->ItemIndex()));
    J.ADeleteRepeatedLines = F->DRLCheck->isChecked();
    J.ADeleteEmptyLine = F->DeleteEmptyLineCheck->isChecked();
    J.AUseDblQuart = J.ProcessType != 6 && F->UseDblQuartCheck->isChecked();
    J.AHeader = F->HeaderCheck->isChecked();
    J.ADeleteEmptyFieldLine = F->DeleteEmptyFieldLineCheck->isChecked();
    J.ShowOutput = F->ShowOutputCheck->isChecked();
    // The dialog's value is multiplied by 1024, so 64 gives 65536.
    J.ACacheSize = F->CacheUpDown->value() * 1024;
    J.ACacheSize2 = F->Cache2UpDown->value() * 1024;
    J.AShowTime100 = F->ShowTime_100PerUpDown->value();
    J.TimeInterval = F->TimeIntervalUpDown->value();
    J.ADelimiter = static_cast<char>(F->UseDelimiter);
    // Only the field jobs use a field index. Line jobs and the encoding change pass 0, and so does
    // a field sort with sort index 2.
    const bool field = J.ProcessType >= 3 && J.ProcessType <= 5;
    J.AFieldIndex = field && !((J.ProcessType == 5) && J.SortIndex == 2) ? F->FieldUpDown->value() : 0;
    J.AFieldCount = F->FieldCountUpDown->value();
    return true;
}

QString N0(int64_t N) {
    QString s;
    ThousandFormat(static_cast<long double>(N), s);
    return s;
}

// Reads the shared repeat counters at the moment of the call, so the text must be built again
// after TP_RepeatNo moves on.
QString RepeatCountText() {
    const TTextProcessingDatas& D = TextProcessingDatas();
    return QStringLiteral("（ No. ") + QString::number(D.TP_RepeatNo) + QStringLiteral(" / ") +
           QString::number(D.TP_RepeatCount) + QStringLiteral(" ）");
}

// The title of the job's progress window and report.
QString JobTitle(const TTP_Job& J, uint8_t SortCode) {
    // The random code is tested before the process type, so it decides the title for any job that
    // carries it.
    if (SortCode == kRandomSortCode)
        return QStringLiteral("【 行 > 並び替え 】 ランダム") + RepeatCountText();
    switch (J.ProcessType) {
    case 0:
        return QStringLiteral("【 行 > 重複行削除 】");
    case 1:
        return QStringLiteral("【 行 > 重複行マーク 】");
    case 2:
        return QStringLiteral("【 行 > 並び替え 】") + SortCodeTitle(SortCode);
    case 3:
        return QStringLiteral("【 項目 > 重複行削除 】");
    case 4:
        return QStringLiteral("【 項目 > 重複行マーク 】");
    case 5:
        return QStringLiteral("【 項目 > 並び替え 】") + SortCodeTitle(SortCode);
    default:
        return QStringLiteral("【 文字コード変換 】");
    }
}

// Builds the progress caption by appending one part per setting. A line sort of several files with
// Method 3 and ChildDivideCount 4 reads: title, 複数ファイル, "8 - 4 分割", then the repeated-line and
// empty-line choices.
QString TextProcessingJobCaption(uint8_t ProcessType, bool SingleFile, int32_t Method,
                                 int32_t ChildDivideCount, uint8_t SortCode, bool DeleteRepeatedLines,
                                 uint8_t DelPriority, bool DeleteEmptyLine, bool UseDblQuart,
                                 const QString& Title) {
    const QString sep = QStringLiteral(" ： ");
    QString s = Title + (ProcessType == 2 || ProcessType == 5 ? sep : QStringLiteral(" ")) +
                (SingleFile ? QStringLiteral("単一ファイル") : QStringLiteral("複数ファイル"));
    // An encoding change has none of the settings below, so its caption ends with the title and
    // the file mode.
    if (ProcessType < 6) {
        s += sep;
        // Method 0 is shown as one pass. Otherwise the part count is 1 << Method, and the child
        // count is added only above 1: Method 3 with child count 1 gives "8 分割".
        if (Method == 0)
            s += QStringLiteral("単一処理");
        else if (ChildDivideCount <= 1)
            s += N0(int64_t(1) << Method) + QStringLiteral(" 分割");
        else
            s += N0(int64_t(1) << Method) + QStringLiteral(" - ") + N0(ChildDivideCount) +
                 QStringLiteral(" 分割");
        // Sorts state whether repeated lines are deleted, except a random sort, which leaves that
        // part out. The delete and mark jobs state which of the repeated lines has priority.
        if (ProcessType == 2 || ProcessType == 5) {
            if (SortCode != kRandomSortCode)
                s += sep +
                     (DeleteRepeatedLines ? QStringLiteral("重複行削除") : QStringLiteral("重複行不削除"));
        } else {
            static const char* const priorities[] = {"前方優先", "後方優先", "前後不問"};
            // The index is limited to 2, the last entry of the table, so a larger value reads as
            // 前後不問.
            s += sep + QString::fromUtf8(priorities[std::min<uint8_t>(DelPriority, 2)]);
        }
        s += sep + (DeleteEmptyLine ? QStringLiteral("空行削除") : QStringLiteral("空行不削除"));
        if (UseDblQuart) s += sep + QStringLiteral("CSV");
    }
    return s;
}

} // namespace

// Runs one job from dialog to closing report. The dialog's choices are copied into J, so the form
// is gone before the work starts. Each stage runs in its own ReportErrors call, where a return
// leaves only that lambda; reached, ran and result carry the outcome to the later stages.
void TEditorMainForm::ShowTextProcessingForm() {
    TTP_Job J;
    bool reached = false;
    // The dialog: shown modally, read, released.
    const bool shown = ReportErrors("EditorMainF", "ShowTextProcessingForm : 3", this, [&] {
        // A form already registered means the dialog is open. Returning leaves reached false, so
        // the whole method ends after this stage.
        if (TextProcessingFDatas().TextProcessingForm) return;
        TTextProcessingDatas& D = TextProcessingDatas();
        // These shared values outlive a job, so they are reset before each dialog; otherwise the
        // repeat count or random method of an earlier job would carry over.
        D.TP_RandomMethod = 0;
        D.TP_RandomSeed = static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch());
        D.TP_RepeatCount = D.TP_RepeatNo = 1;
        D.TP_CompareFormatList.clear();
        std::unique_ptr<TTextProcessingForm> form(new TTextProcessingForm(this));
        form->DialogParent = this;
        form->exec();
        update();
        // Must come before form.reset(), because ReadJob reads the widgets.
        if (form->TextProcessingResult) reached = ReadJob(form.get(), J);
        form.reset();
        update();
    });
    if (!shown || !reached) return;

    TTextProcessingDatas& D = TextProcessingDatas();
    TWorkingCursor working;
    // The in-use marks of the inputs and outputs, cleared on every way out.
    bool marked = false;
    // A non-zero Handle marks the files and 0 clears them. It works on the current lists of J, so
    // marks must be cleared before those lists are replaced.
    const auto markFiles = [&](quint64 Handle) {
        for (qsizetype i = 0; i < J.AFileNameList.size(); ++i) {
            RegisWrite_FileUsing(J.AFileNameList[i], Handle);
            // With a single output, its name is written once, at i = 0, and not again for the
            // other inputs.
            if (J.BFileNameList.size() == 1 && i > 0) continue;
            if (i < J.BFileNameList.size() && !J.BFileNameList[i].isEmpty())
                RegisWrite_FileUsing(J.BFileNameList[i], Handle);
        }
        marked = Handle != 0;
    };
    // Declared after J, marked and markFiles, which its function holds by reference, so it is
    // destroyed before them. It does nothing when the marks were already cleared.
    struct TUnmark {
        std::function<void()> Do;
        ~TUnmark() { Do(); }
    } unmark{[&] {
        if (marked) markFiles(0);
    }};
    // A negative result stands for a run that did not succeed; it stays -1 if no processing call
    // returns.
    int64_t result = -1;
    uint8_t sortCode = 0;
    // Tells a job that never started from one that started and failed: only the latter gets the
    // closing report.
    bool ran = false;
    ReportErrors("EditorMainF", "ShowTextProcessingForm : 3", this, [&] {
        // 7. The encoding.
        const QString first = J.AFileNameList.value(0);
        // The automatic choice is settled from the first input alone and then holds for the whole
        // job. If that file is neither on disk nor known as a work file, the code becomes ccNone.
        if (J.ACharCode == ccAuto) {
            if (QFileInfo(first).isFile())
                J.ACharCode = GetFileCharCode(first);
            else if (!ExistsWorkFile(first))
                J.ACharCode = ccNone;
        }
        if (!QFileInfo(first).isFile()) {
            // The first input vanished after the checks.
            MessageDlgCenterPos(QStringLiteral("1番目の対象ファイルが存在しません。"), mtInformation,
                                mbOKOnly, mbOK, this);
            return;
        }
        if (J.ACharCode == ccNone) return;
        // Binary content needs the consent of DoOpenBinary and is then handled as Shift_JIS; a
        // refusal ends the job before any file is marked.
        if (J.ACharCode == ccBinary) {
            if (!DoOpenBinary(first, this)) return;
            J.ACharCode = ccShift_JIS;
        }
        sortCode = J.ProcessType == 6 ? 0 : JobSortCode(J.ProcessType, J.SortIndex, J.ACompareStrType);
        // 8.
        markFiles(OwnAppHandle());
        // 9.
        std::unique_ptr<TTP_ProgressForm> progress(new TTP_ProgressForm(this));
        TP_ProgressForm() = progress.get();
        // Declared after progress, so it is destroyed first: the shared pointer is null before the
        // window it pointed to goes away.
        struct TForget {
            ~TForget() { TP_ProgressForm() = nullptr; }
        } forget;
        // The dialog's interval is multiplied by 1000, so 2 becomes 2000.
        progress->ShowTimeInterval = static_cast<uint32_t>(J.TimeInterval) * 1000;
        // Called before the first run and again for each repetition, because the title of a random
        // sort contains the repeat number.
        const auto setProgress = [&] {
            const QString title = JobTitle(J, sortCode);
            MirezaDatas().TempCaption = ProgramIdentity().InternalName;
            setWindowTitle(GetCaption(title + QStringLiteral("を実行しています...")));
            progress->TempCaption = TextProcessingJobCaption(
                J.ProcessType, J.BFileNameList.size() == 1, J.Method, J.AChildDivideCount, sortCode,
                J.ADeleteRepeatedLines, J.ADelPriority, J.ADeleteEmptyLine, J.AUseDblQuart, title);
            progress->setWindowTitle(GetCaption(progress->TempCaption));
            progress->ProcessType = 0;
            if (sortCode == kRandomSortCode) progress->ShowRepeatCountLabel(RepeatCountText());
        };
        setProgress();
        // 10.
        const bool binaryKey = IsBinarySortCode(sortCode);
        // A random sort has no direction and is passed as ascending.
        const bool ascending = sortCode == kRandomSortCode || !IsDescendingSortCode(sortCode);
        uint8_t code = sortCode;
        // An odd code drops to the even one below it, 5 to 4, since the direction travels
        // separately in ascending. The random code is kept whole, as it is compared by value.
        if (code != kRandomSortCode && (code & 1u)) --code;
        const bool random = sortCode == kRandomSortCode;
        if (random) Random_Begin();
        // Pairs Random_End with the Random_Begin above even when an exception or a break ends the
        // run early.
        struct TRandomEnd {
            bool On;
            ~TRandomEnd() {
                if (On) Random_End();
            }
        } randomEnd{random};
        // 11.
        ran = true;
        // One turn is the normal case; only a random sort with a repeat count above 1 comes round
        // again.
        for (;;) {
            try {
                // Method 0 uses the one-pass routine and 1 to 13 the dividing one, with 2 to 8192
                // parts. Any other value calls neither and leaves result at -1, which ends the
                // loop.
                if (J.Method == 0)
                    result = TextProcessing(
                        J.ProcessType, ascending, binaryKey, J.ProcessType == 2 || J.ProcessType == 5,
                        J.AUseDblQuart, J.AHeader, J.ADeleteEmptyFieldLine, J.ACompareStrType, &J.ARLM_Info,
                        J.AFieldIndex, J.AFieldCount, J.ADelimiter, J.ACompareStrOption, J.AFileNameList,
                        J.BFileNameList, J.ACharCodeNameList, J.ACharCode, J.AHasQuotedLineEnds,
                        J.ATotalFileSize, J.ATotalLineCount, J.ALineEnd, J.AOutputFileCount, code,
                        J.ADelPriority, J.AShowLevel, J.ADeleteRepeatedLines, J.ADeleteEmptyLine,
                        J.AShowTime100);
                else if (J.Method <= 13)
                    result = TextProcessing_Divide(
                        J.ProcessType, ascending, binaryKey, J.ProcessType == 2 || J.ProcessType == 5,
                        J.AUseDblQuart, J.AHeader, J.ADeleteEmptyFieldLine, J.ACompareStrType, &J.ARLM_Info,
                        J.AFieldIndex, J.AFieldCount, J.ADelimiter, J.ACompareStrOption, J.AFileNameList,
                        J.BFileNameList, J.ACharCode, J.AHasQuotedLineEnds, J.ATotalFileSize,
                        J.ATotalLineCount, J.ALineEnd, J.AWorkDir, J.AWorkDir2, J.AOutputFileCount, code,
                        J.ADelPriority, J.AShowLevel, J.ADeleteRepeatedLines, J.ADeleteEmptyLine,
                        int32_t(1) << J.Method, J.AChildDivideCount, J.ACacheSize, J.ACacheSize2,
                        J.AShowTime100);
            } catch (const std::bad_alloc&) {
                // std::bad_alloc derives from std::exception, so it must be caught first to give
                // this advice to raise the number of divisions.
                Message_Error(
                    QStringLiteral("EditorMainF -> ShowTextProcessingForm : 1\r\nメモリ不足です。\r\n分割数を"
                                   "大きくしてもう一度実行してください。"),
                    this);
                result = -1;
                break;
            } catch (const std::exception& e) {
                Message_Error(ErrorReportText(QStringLiteral("EditorMainF"),
                                              QStringLiteral("ShowTextProcessingForm : 1"), e),
                              this);
                result = -1;
                break;
            }
            // TP_RepeatNo counts from 1: with a repeat count of 3 the loop runs for 1, 2 and 3 and
            // stops after the third. A failed run stops it at once.
            if (result < 0 || !random || D.TP_RepeatNo >= D.TP_RepeatCount) break;
            // The next repetition shuffles the first output in place.
            markFiles(0);
            Delay(1000);
            const QString out = J.BFileNameList.value(0);
            // Input and output become the same file. The old marks had to be cleared first, since
            // markFiles would no longer find the earlier inputs.
            J.AFileNameList = QStringList{out};
            J.BFileNameList = QStringList{out};
            // The list now has one input, so only the first flag is kept to match it.
            J.AHasQuotedLineEnds.assign(1, J.AHasQuotedLineEnds.empty() ? false : J.AHasQuotedLineEnds[0]);
            J.AOutputFileCount = 1;
            ++D.TP_RepeatNo;
            // The result is taken off the line total for the next run: 1000 lines and a result of
            // 20 leave 980. The size is read afresh from the file just written.
            J.ATotalLineCount -= result;
            J.ATotalFileSize = FileSize64From(out);
            markFiles(OwnAppHandle());
            // Has to follow the increment of TP_RepeatNo, or the titles would show the previous
            // number.
            setProgress();
            progress->ClearRunLabels();
            progress->setWindowTitle(GetCaption(progress->TempCaption));
            if (D.TP_RandomSeedEveryTime) Random_Begin();
        }
    });
    // 12.
    ReportErrors("EditorMainF", "ShowTextProcessingForm : 2", this, [&] {
        // This stage also runs when the job stopped before processing, so the shared compare
        // settings never reach the next job.
        D.TP_CompareFormatList.clear();
        D.TP_CompareFormatMinusStr.clear();
        D.TP_PlusSignStr.clear();
        SetCaption_Option();
        // The marks are cleared here, not left to unmark, because the outputs may be opened in the
        // next stage.
        if (marked) markFiles(0);
        Delay(500);
    });
    if (!ran) return;
    ReportErrors("EditorMainF", "ShowTextProcessingForm : 3", this, [&] {
        // 13.
        const QString firstOut = J.BFileNameList.value(0);
        // Outputs are opened only after a completed job that is not an encoding change, when the
        // user asked for it and the first output exists. Other outputs that are unnamed or absent
        // are skipped one by one.
        if (D.TP_Completed && J.ProcessType < 6 && result >= 0 && QFileInfo(firstOut).isFile() &&
            J.ShowOutput) {
            for (const QString& out : J.BFileNameList)
                if (!out.isEmpty() && QFileInfo(out).isFile())
                    OpenFileA(ftPlane, out, J.ACharCode, 0, false, -1, false);
            update();
            Delay(500);
        }
        // 14.
        const QString count = J.AFileNameList.size() > 1
                                  ? QStringLiteral("など合計 ") + QString::number(J.AFileNameList.size()) +
                                        QStringLiteral("個のファイル\r\n")
                                  : QString();
        const QString done = QStringLiteral("最後まで実行して終了しました。");
        const QString stopped = QStringLiteral("途中で終了しました。");
        QString tail;
        TMsgDlgType kind = mtInformation;
        // The level tells which phase the job was in when it ended: 1 the sorting of the parts, 2
        // the merge, anything else the one-pass run. Each phase has its own test for 最後まで.
        switch (D.TP_ProcessLevel) {
        case 1:
            tail = QStringLiteral("分割並び替え：") + D.TP_DivideProcessNo_UseStr + QStringLiteral("\r\n") +
                   (D.TP_Completed && D.TP_DivideSortFinished ? done : stopped);
            break;
        case 2:
            tail = QStringLiteral("統合処理：\r\n") +
                   (D.TP_Completed && D.TP_MergeFinished && result >= 0 ? done : stopped);
            break;
        default: {
            // An encoding change over bytes that stand for no character never passes for a success:
            // it names each input and how many of its bytes the outputs do not hold.
            const bool lostBytes = J.Method == 0 && J.ProcessType == 6 && !TP_UndecodableText().isEmpty();
            const bool completed = D.TP_Completed && result >= 0;
            tail = QStringLiteral("一貫処理：\r\n") +
                   (completed && lostBytes
                        ? QStringLiteral("最後まで実行しましたが、変換できないバイトがありました。\r\n"
                                         "出力ファイルには、そのバイトの代わりの文字が入っています。")
                    : completed ? done
                                : stopped);
            if (lostBytes) {
                tail += QStringLiteral("\r\n") + TP_UndecodableText();
                kind = mtWarning;
            }
            // An encoding change says which outputs got "?" for characters their code cannot hold.
            if (J.Method == 0 && J.ProcessType == 6 && !TP_UnconvertedText().isEmpty())
                tail += QStringLiteral("\r\n") + TP_UnconvertedText();
        }
        }
        MessageDlgCenterPos(GetMsg_Dir_FileName(J.AFileNameList.value(0)) + QStringLiteral("\r\n") + count +
                                JobTitle(J, sortCode) + QStringLiteral("\r\n") + tail,
                            kind, mbOKOnly, mbOK, this);
    });
    ResetRepeatedLinesMarkInfo(J.ARLM_Info);
}

void TEditorMainForm::CSV_EditItemClick() {
    ReportErrors("EditorMainF", "CSV_EditItemClick", this, [&] {
        repaint();
        if (!IsAppWorking()) ShowCSV_EditForm();
    });
}

// One editor window is created on first use and then reused, so a second call brings the existing
// window forward.
void TEditorMainForm::ShowCSV_EditForm() {
    ReportErrors("EditorMainF", "ShowCSV_EditForm", this, [&] {
        if (IsDialogBoxOpening(QStringLiteral("CSV_Edit"), QStringLiteral("[CSVファイル編集]"))) return;
        // A reference to the shared pointer, so the assignment below also registers the new window
        // for later calls.
        TCSV_EditForm*& form = CSV_EditDatas().CSV_EditForm;
        if (!form) form = new TCSV_EditForm(GetOwnerHandle(this));
        // A minimized window is restored and a hidden one is placed over the main window; one
        // already visible stays where the user put it.
        if (form->isMinimized())
            form->showNormal();
        else if (!form->isVisible())
            SetPosOnControl(form, this);
        form->show();
        form->raise();
        form->activateWindow();
    });
}

// Works in two passes: the dropped names are first checked and collected, then the rows are
// inserted together, so the position is worked out once for the whole drop.
void TEditorMainForm::Do_WMDropFiles_TextProcessing(const QStringList& AFileNames, TM_ListView* AListView,
                                                    Qt::KeyboardModifiers AKeys, bool AInsert) {
    TTextProcessingForm* form = TextProcessingFDatas().TextProcessingForm;
    if (!AListView || !form) return;
    ReportErrors("TextProcessingF", "WMDropFiles", this, [&] {
        QString dropDir;
        int32_t duplicates = 0;
        std::vector<std::pair<QString, TCharacterCodeType>> taken;
        for (const QString& dropped : AFileNames) {
            QString name;
            FileName_CheckLink(dropped, name);
            // When the link check yields no name, the dropped name itself is used.
            if (name.isEmpty()) name = dropped;
            // Taken from the first dropped name, even if that file is then left out as a
            // duplicate.
            if (dropDir.isEmpty()) dropDir = QFileInfo(name).absolutePath() + u'/';
            if (form->GetFilesListIndex(name, 0) >= 0) {
                ++duplicates;
                continue;
            }
            // A file that cannot be opened is named with the reason; the others are still taken.
            if (!CanOpenFile_Msg(name, MirezaDatas().DoBeeping, form)) continue;
            const TCharacterCodeType code = MayOpenFileName(name);
            if (code != ccNone) taken.emplace_back(name, code);
        }
        const bool shift = AKeys & Qt::ShiftModifier, ctrl = AKeys & Qt::ControlModifier;
        bool inserting = false;
        if (!taken.empty()) {
            // Appending is the default. Shift alone inserts at the top; Shift with Ctrl, or no key
            // with AInsert set, inserts before the current row. Without a current row the latter
            // two append as well, and Ctrl alone always does.
            int32_t at = AListView->Count();
            const int32_t current = AListView->ItemIndex();
            if (shift && !ctrl)
                at = 0, inserting = true;
            else if (((shift && ctrl) || (!shift && !ctrl && AInsert)) && current >= 0)
                at = current, inserting = true;
            AListView->ClearSelect();
            int32_t placed = 0;
            for (const auto& [name, code] : taken) {
                auto* row = new QTreeWidgetItem();
                // Adding placed keeps the order of the drop: three files at position 2 land in
                // rows 2, 3 and 4. The list owns the row from here on.
                AListView->insertTopLevelItem(at + placed, row);
                form->Do_DropFiles(row, name, code);
                row->setSelected(true);
                ++placed;
            }
            // Every row is renumbered because an insertion shifts those below it; the shown
            // numbers start at 1.
            for (int i = 0; i < AListView->Count(); ++i)
                AListView->Item(i)->setText(0, QString::number(i + 1));
            AdjustListViewColumnWidth(AListView, 0);
            // Scrolling to the last new row and then to the first shows the whole group if it
            // fits; if not, the first row wins.
            AListView->scrollToItem(AListView->Item(at + placed - 1));
            AListView->scrollToItem(AListView->Item(at));
            AListView->SetItemIndex(at);
            RegisWrite_DropFileDir(dropDir);
        }
        // Shown even when nothing was taken. Files that could not be opened or got no character
        // code count in neither line: five dropped with one duplicate and one refused give 5, 1
        // and 3.
        MessageDlgCenterPos(QStringLiteral("ドロップファイルは終了しました。\r\n\r\nドロップファイル：") +
                                Count6(int32_t(AFileNames.size())) +
                                QStringLiteral("\r\n　　重複ファイル：") + Count6(duplicates) +
                                QStringLiteral("\r\n　　") +
                                (inserting ? QStringLiteral("挿入") : QStringLiteral("追加")) +
                                QStringLiteral("ファイル：") + Count6(int32_t(taken.size())),
                            mtInformation, mbOKOnly, mbOK, form);
        AListView->setFocus();
    });
}
