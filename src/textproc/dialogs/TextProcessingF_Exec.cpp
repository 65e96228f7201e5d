// Starting a text-processing job from the dialog: the checks behind OK, in their order, and the
// results and run settings the main window's job driver reads once the dialog has closed.
#include "TextProcessingF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTreeWidgetItem>

#include "foundation/M_CharCodes.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_Strings.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Exceptions.h"
#include "textproc/M_TextProcessings.h"

namespace {

// Runs the OK button of the dialog as one pass: Exec asks its questions, calls CanExec for the
// checks on files, folders, encodings, line counts and formats, then fills the Result fields and
// TextProcessingDatas() and closes the dialog. A check that refuses shows its own message and
// makes Exec return early, so the dialog stays open for a correction. The order matters, because
// later steps read what earlier ones leave behind: the encoding check needs ResultCharCode, and
// the division check needs fresh line counts in the list. The helpers at the top decide whether
// two names mean one file and which work files may be deleted before a new divided run.
constexpr const char* kUnit = "TextProcessingF";
// Column positions in a row of FilesListView. They have to match the order in which the list's
// columns are built, since the checks below read and compare the cells as text.
enum : int { colInput = 1, colOutput = 2, colCode = 3, colLines = 5, colTime = 6 };

// The file a name stands for: its resolved path when it exists, else the absolute path of the
// name with its folder resolved (a file still to be written).
QString ResolvedFile(const QString& Name) {
    // An existing file gives one spelling with links and ".." resolved. For a file still to be
    // written canonicalFilePath() would be empty, so its folder is resolved instead and the bare
    // name put back. If the folder is missing too, the unresolved absolute path is used.
    const QFileInfo info(Name);
    if (info.exists()) return info.canonicalFilePath();
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (dir.isEmpty() ? info.absolutePath() : dir) + u'/' + info.fileName();
}

// Compares resolved paths, so a relative name, a path through a linked folder and the plain
// absolute path of one file count as equal.
bool IsSameFile(const QString& A, const QString& B) {
    return ResolvedFile(A) == ResolvedFile(B);
}

// True for a folder whose files the job may empty: not the root, the home folder or a mount point.
bool IsWorkFolderToEmpty(const QString& Dir) {
    const QFileInfo info(Dir);
    // A folder that is itself a link is refused here. Links higher up in the path are accepted and
    // resolved by canonicalFilePath() below.
    if (Dir.isEmpty() || !info.isDir() || info.isSymLink()) return false;
    const QString path = info.canonicalFilePath();
    if (path.isEmpty() || QDir(path).isRoot()) return false;
    // Both sides are resolved before the comparison, so the home folder is recognised under
    // another spelling as well.
    if (path == QFileInfo(QDir::homePath()).canonicalFilePath()) return false;
    // For a mount point the root of the storage volume is the folder itself. A folder deeper in
    // the volume differs from that root and passes.
    return QStorageInfo(path).rootPath() != path;
}

// A work file of the divided engines: "SortFile#N.wrk", "ChildSortFile#N.wrk", "TP_DivideFileInfo.wrk".
bool IsJobWorkFile(const QString& Name) {
    // Names are matched exactly and with case, so a user's file that merely resembles a work file
    // is kept.
    if (Name == QLatin1String("TP_DivideFileInfo.wrk")) return true;
    for (QLatin1String stem : {QLatin1String("SortFile#"), QLatin1String("ChildSortFile#")}) {
        if (!Name.startsWith(stem) || !Name.endsWith(QLatin1String(".wrk"))) continue;
        // The 4 is the length of ".wrk". "SortFile#12.wrk" has 15 characters, and 15 - 9 - 4
        // leaves the two digits "12"; "SortFile#.wrk" leaves nothing and is refused.
        const QStringView digits = QStringView(Name).mid(stem.size(), Name.size() - stem.size() - 4);
        if (digits.isEmpty()) return false;
        // The comparison admits ASCII digits alone, whereas QChar::isDigit() would also take
        // digits of other scripts.
        for (QChar c : digits)
            if (c < u'0' || c > u'9') return false;
        return true;
    }
    return false;
}

} // namespace

// Exec calls this for both work folders before a full divided run. An empty name is turned away by
// the first test, which covers the case where no project folder was composed.
void DeleteJobWorkFiles(const QString& Dir) {
    if (!IsWorkFolderToEmpty(Dir)) return;
    // Subdirectories without FollowSymlinks keeps the walk inside Dir: linked folders are not
    // entered and linked files are not listed. Hidden files are included.
    QDirIterator it(Dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        if (!file.isSymLink() && IsJobWorkFile(file.fileName())) QFile::remove(file.filePath());
    }
}

// The false result lets a check show its message and fail in one statement, as in ok = Info(...).
bool TTextProcessingForm::Info(const QString& Text) {
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, this);
    return false;
}

void TTextProcessingForm::OkBtnClick() {
    // repaint() draws at once instead of queuing the paint as update() would, so the dialog is up
    // to date before Exec starts its checks and message boxes.
    repaint();
    Exec();
}

// The body is a lambda run by ReportErrors, so each return in it abandons the start.
// TextProcessingResult is set at the very end, which means an early return never marks the job as
// ready.
void TTextProcessingForm::Exec() {
    ReportErrors(kUnit, "Exec", this, [&] {
        TTextProcessingDatas& D = TextProcessingDatas();
        // Index 0 is undivided processing, and index m above 0 stands for 2^m parts. A combo box
        // without a selection gives -1, which is treated as 0.
        const int method = std::max(0, MethodComboBox->currentIndex());
        // 1.
        if (!CheckProjectName()) return;
        // 2.
        if (ProcessLevelComboBox->currentIndex() != 0 && method == 0) {
            const QString level = ProcessLevelComboBox->currentText();
            const QString text =
                QStringLiteral("処理方法は「単一処理」ですが、\r\n処理レベルは「") + level +
                QStringLiteral(
                    "」が選択されています。\r\n\r\n処理方法が「単一処理」の場合は作業を分割できません。"
                    "\r\n処理方法が２分割以上のとき作業を分割できます。\r\n\r\n「単一処理」のまま作業を続"
                    "行する場合は、\r\n処理レベルを「一貫処理」に強制的に変更します。\r\n\r\n作業を続行"
                    "しますか？\r\n　続行： [はい]\r\n　中止： [いいえ]");
            if (MessageDlgCenterPos(text, mtConfirmation, mbYesNo, mbYes, this) != mrYes) return;
            // An undivided job has no parts to process separately, so after a Yes the level goes
            // back to 0. Step 13 reads the level from the combo box again and therefore sees this
            // change.
            ProcessLevelComboBox->setCurrentIndex(0);
        }
        // 3.
        if (method > 0 && ProcessLevelComboBox->currentIndex() == 2 &&
            MessageDlgCenterPos(
                QStringLiteral(
                    "統合処理：\r\n分割並び替えの作業は\r\nすべての分割ファイルについて\r\n終了しましたか？"),
                mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        // 4.
        if (ProcessType == 6)
            ResultCharCode = GetCharCodeFromIndex(ChangeCharCodeComboBox->currentIndex(), false);
        else if (FilesListView->Count() > 0) {
            // A row whose encoding is chosen automatically reads as automatic, resolved by the job.
            const QString code = FilesListView->Item(0)->text(colCode);
            // This has to be set before CanExec, because IsCharCodeReasonable tests
            // ResultCharCode. Row 1 speaks for the whole list here, and IsSameCharCode then
            // refuses lists whose rows differ. With an empty list the old value stays, but CanExec
            // stops at the empty list anyway.
            ResultCharCode = code == QStringLiteral("自動選択") ? ccAuto : GetCharCodeFrom(code);
        }
        // 5.
        if (!CanExec()) return;
        // 6. (every value of the dialog, so that a later stop loses no setting)
        SetTextComboBoxes();
        RegisWrite();
        RegisWriteB();
        SaveCurrentProjectInfoFile();
        // 7.
        ResultTotalFileSize = CalcFileSize_LV_Total(false, false);
        // 8.
        if (ProcessType <= 5) {
            // This uses the counts that DidCalcFileLines brought up to date inside CanExec, and it
            // also fills ResultTotalLineCount.
            if (!IsDividedLineCount_OK()) return;
            ResultWorkDir = WorkDirComboBox->currentText();
            // Cleared first, so that without a work folder or a current project no path from an
            // earlier attempt survives. Step 15 then receives an empty name and deletes nothing.
            ResultWorkDir_Use.clear();
            const QString folder = CurrentWorkFolderName();
            if (!ResultWorkDir.isEmpty() && !folder.isEmpty()) {
                ResultWorkDir_Use = ResultWorkDir;
                // The slash is added if it is missing: "/work" and "/work/" with the project
                // folder "abc" both give "/work/abc". Each project thus keeps its first-division
                // files in a folder of its own.
                if (!ResultWorkDir_Use.endsWith(u'/')) ResultWorkDir_Use += u'/';
                ResultWorkDir_Use += folder;
                QDir().mkpath(ResultWorkDir_Use);
            }
            ResultWorkDir2 = WorkDir2ComboBox->currentText();
            ResultChildDivideCount = GetChildDivideCount();
            SetCompareStrOption();
        }
        // 9.
        SetRepeatedLinesMarkInfo(&Result_RLM_Info);
        // 10.
        if ((ProcessType == 2 || ProcessType == 5) && SortRadioGroup->ItemIndex() == 2) {
            D.TP_RandomMethod = static_cast<uint8_t>(std::max(0, RandomMethodRadioGroup->ItemIndex()));
            D.TP_RandomSeedEveryTime = RandomSeedEveryTimeCheck->isChecked();
            D.TP_RepeatCount = RandomRepeatCheck->isChecked() ? RandomRepeatNumberUpDown->value() : 1;
            if (RandomSeedCheck->isChecked()) {
                // Checked before GetRandomSeedFromComboBox is called, since an empty list has no
                // entry to take a seed from.
                if (RandomSeedComboBox->count() == 0) {
                    Info(QStringLiteral(
                        "並び替え：ランダムのテキスト処理ですが、\r\n計算乱数の種が一つも設定されていませ"
                        "ん。"));
                    return;
                }
                D.TP_RandomSeed = GetRandomSeedFromComboBox();
            } else
                D.TP_RandomSeed = static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch());
            // Numbering of the repeats starts at 1 for each job, whatever an earlier job left
            // here.
            D.TP_RepeatNo = 1;
        }
        // 11.
        const double f = ShowWorkTimePerUpDown->value() / 100.0;
        D.TP_WaitShort = static_cast<uint32_t>(f * 500);
        D.TP_WaitNormal = static_cast<uint32_t>(f * 1000);
        D.TP_WaitLong = static_cast<uint32_t>(f * 2000);
        // 12.
        D.TP_AddLineEndStr.clear();
        if (LEC_Add_Check->isChecked()) {
            const QString kind = LEC_Add_ComboBox->currentText();
            if (kind == QLatin1String("CRLF"))
                D.TP_AddLineEndStr = QStringLiteral("\r\n");
            else if (kind == QLatin1String("CR"))
                D.TP_AddLineEndStr = QStringLiteral("\r");
            else if (kind == QLatin1String("LF"))
                D.TP_AddLineEndStr = QStringLiteral("\n");
        }
        // 13.
        D.TP_ProcessLevel = static_cast<uint8_t>(std::max(0, ProcessLevelComboBox->currentIndex()));
        // 14.
        if (method > 0) {
            // The number of parts: index 3 of the method box gives 1 << 3 = 8.
            const int32_t n = int32_t(1) << method;
            D.TP_DivideProcessNoStr = DivideProcessNoEdit->text();
            // -10 marks a value that has not been set. If start still holds it after
            // SetDivideProcessNoRange, the text is treated as badly formed at level 1.
            int32_t start = -10, end = -10;
            SetDivideProcessNoRange(D.TP_DivideProcessNoStr, start, end);
            // A start of 0 stands for all parts and an end of -1 for "up to the last". With n = 8,
            // a start of 0 becomes 1 to 8, and the pair 3 and -1 becomes 3 to 8.
            if (start == 0) start = 1, end = n;
            if (end == -1) end = n;
            D.TP_DivideProcessNoFrom = start;
            D.TP_DivideProcessNoTo = end;
            // The range is checked at level 1, the separate sorting of parts. The other levels get
            // the same values stored, but a badly formed text does not stop them.
            if (D.TP_ProcessLevel == 1) {
                if (start == -10) {
                    Info(QStringLiteral("分割並び替えの書式が不正です。"));
                    return;
                }
                if (start > n) {
                    Info(QStringLiteral("分割並び替えで開始順番が分割数（") + QString::number(n) +
                         QStringLiteral("）を超えています。"));
                    return;
                }
                D.TP_DivideProcessNo_UseStr = QStringLiteral("　") + QString::number(n) +
                                              QStringLiteral("分割　No.") + QString::number(start);
                if (start != end)
                    D.TP_DivideProcessNo_UseStr += QStringLiteral(" - No.") + QString::number(end);
            }
        }
        // 15.
        if (method > 0 && D.TP_ProcessLevel == 0 && ProcessType <= 5) {
            DeleteJobWorkFiles(ResultWorkDir_Use);
            DeleteJobWorkFiles(ResultWorkDir2);
        }
        // 16.
        SaveCurrentProjectInfoFile();
        // Set before close(), because the Result fields count as valid only while this flag is
        // true.
        TextProcessingResult = true;
        close();
    });
}

// A return inside the lambda leaves just the lambda, so the outcome travels in ok. It starts as
// false and becomes true only if the checks for the process type have passed. The other checks
// here follow the same pattern.
bool TTextProcessingForm::CanExec() {
    bool ok = false;
    ReportErrors(kUnit, "CanExec", this, [&] {
        if (!IsFilesReasonable()) return;
        // Type 6 converts encodings, so it needs no work folder, equal encodings, line counts,
        // delimiter or compare format.
        if (ProcessType == 6) {
            ok = true;
            return;
        }
        // The && chain stops at the first refusal, so the user sees one message at a time and the
        // possibly long line count runs after the cheaper checks before it. The last check also
        // fills the compare format list that the job uses, so it must not be dropped as a mere
        // test.
        ok = IsWorkDirReasonable() && IsCharCodeReasonable() && IsSameCharCode() && DidCalcFileLines() &&
             DidCalcUseDelimiter() && IsCompareFormatStrReasonable();
    });
    return ok;
}

bool TTextProcessingForm::IsFilesReasonable() {
    bool ok = false;
    ReportErrors(kUnit, "IsFilesReasonable", this, [&] {
        const int count = FilesListView->Count();
        if (count == 0) {
            Info(QStringLiteral("ファイルが一つも設定されていません。"));
            return;
        }
        for (int i = 0; i < count; ++i) {
            const QString k = QString::number(i + 1);
            const QString input = FilesListView->Item(i)->text(colInput);
            const QString output = FilesListView->Item(i)->text(colOutput);
            if (input.isEmpty())
                return void(Info(k + QStringLiteral("番目の対象ファイルが設定されていません。")));
            if (!IsRightFileName(input))
                return void(Info(k + QStringLiteral("番目の対象ファイル名が正しくありません。")));
            // Row 1 must have an output. A later row may leave it empty, and the output
            // comparisons below then skip that row.
            if (i == 0 && output.isEmpty())
                return void(Info(
                    QStringLiteral("先頭行の出力ファイルが設定されていません。\r\n必ず設定してください。")));
            if (!output.isEmpty() && !IsRightFileName(output))
                return void(Info(k + QStringLiteral("番目の出力ファイル名が正しくありません。")));
            // The same file under any spelling, and an output that another row reads, would be
            // replaced while the job has still to read it.
            bool same = !output.isEmpty() && IsSameFile(input, output);
            // Compares this row's output with the inputs of all other rows, later ones included.
            // With inputs a.txt and b.txt, an output b.txt in row 1 is refused here, before
            // anything is written.
            for (int j = 0; j < count && !same && !output.isEmpty(); ++j)
                same = j != i && IsSameFile(FilesListView->Item(j)->text(colInput), output);
            if (same)
                return void(
                    Info(k + QStringLiteral("番目の対象ファイルと出力ファイルの名前が同じです。\r\n対象ファ"
                                            "イルと出力ファイルは同じ名前にすることはできません。")));
            // Looking back at earlier rows is enough, because each pair of outputs is met when the
            // later of the two rows is tested.
            for (int j = 0; j < i && !output.isEmpty(); ++j)
                if (IsSameFile(FilesListView->Item(j)->text(colOutput), output))
                    return void(
                        Info(k + QStringLiteral("番目の出力ファイルは他の行の出力ファイルと同じです。")));
            if (!QFileInfo(input).isFile())
                return void(Info(k + QStringLiteral("番目の対象ファイルが存在しません。")));
        }
        ok = true;
    });
    return ok;
}

bool TTextProcessingForm::IsWorkDirReasonable() {
    bool ok = false;
    ReportErrors(kUnit, "IsWorkDirReasonable", this, [&] {
        // An undivided job writes no parts and needs no work folder.
        if (MethodComboBox->currentIndex() <= 0) {
            ok = true;
            return;
        }
        const std::pair<TM_ComboBox*, QString> boxes[] = {{WorkDirComboBox, QStringLiteral("１次分割")},
                                                          {WorkDir2ComboBox, QStringLiteral("２次分割")}};
        // Both folders are required for a divided job, whatever the state of UseDivide2Check. The
        // boxes are tested in this order and the first one that fails is reported.
        for (const auto& [box, label] : boxes) {
            const QString dir = box->currentText();
            QString text;
            if (dir.isEmpty())
                text = label +
                       QStringLiteral("ワークフォルダ\r\nが設定されていません。\r\n分割する場合は、ワークフォ"
                                      "ルダが必要です。");
            else if (!QFileInfo(dir).isDir())
                text = label + QStringLiteral("ワークフォルダ\r\n") + dir +
                       QStringLiteral(
                           "\r\nは存在しません。\r\n予め、作成しておいてください。\r\n分割する場合は、ワ"
                           "ークフォルダが必要です。");
            else
                continue;
            Info(text);
            // The page is switched before the focus is set, because a control on a hidden tab page
            // is not visible and would fail the test on the next line.
            TP_PageControl->setCurrentWidget(TabSheet_Opt2);
            if (box->isEnabled() && box->isVisible()) box->setFocus();
            return;
        }
        ok = true;
    });
    return ok;
}

// Judges ResultCharCode, so Exec must have set it before. Shift_JIS and the UTF-16 forms pass at
// once; the others depend on the process type, the compare type and the sort order.
bool TTextProcessingForm::IsCharCodeReasonable() {
    bool ok = false;
    ReportErrors(kUnit, "IsCharCodeReasonable", this, [&] {
        const TCharacterCodeType c = ResultCharCode;
        const uint8_t t = ProcessType;
        const bool sortType = t == 2 || t == 5;
        QString name;
        GetCharCodeName(c, false, name);
        switch (c) {
        case ccShift_JIS:
        case ccUTF16LE:
        case ccUTF16LE_BOM:
        case ccUTF16BE:
        case ccUTF16BE_BOM:
            ok = true;
            return;
        case ccJIS:
        case ccEUC_JP:
        case ccUTF8:
        case ccUTF8_BOM:
        case ccUTF7: {
            const int type = CompareStrTypeComboBox->currentIndex();
            const int sort = SortRadioGroup->ItemIndex();
            // UTF-7 is refused for sort types 2 and 5 with compare types up to 8, unless the order
            // is random and line breaks inside double quotes are not considered. For example, type
            // 2 with sort order 0 is refused, while sort order 2 with UseDblQuartCheck off goes
            // on.
            if (c == ccUTF7 && type <= 8 && sortType && (sort != 2 || UseDblQuartCheck->isChecked())) {
                Info(QStringLiteral("対象ファイルの文字コードは UTF-7 です。\r\n比較文字列は、「") +
                     CompareStrTypeComboBox->currentText() +
                     QStringLiteral(
                         "」です。\r\n\r\n文字コードがUTF-7の対象ファイルに対する上記の文字列比較は、\r\n次"
                         "の条件を満たす場合にのみ実行することができます。\r\n  1. テキスト処理は、\r\n      "
                         " a. 行 > 重複行削除\r\n       b. 行 > 重複行マーク\r\n       c. 項目 > "
                         "重複行削除\r\n "
                         "      d. 項目 > 重複行マーク\r\n       e. 並び替え-ランダム\r\n     "
                         "のいずれかである。"
                         "\r\n  2. "
                         "ダブルクォートで挟んだ改行を考慮しない。\r\n\r\n上記の条件以外の場合は、\r\nUT"
                         "F-7以外の文字コード（Shift_JISやUTF-"
                         "16LE（BOM）など）に\r\n変換してから実行してくださ"
                         "い。"));
                return;
            }
            // Sorting these encodings by compare types 0 to 4 may give an inexact order for text
            // beyond half-width characters, so the user decides. UTF-7 does not get this far with
            // those settings, as the test above has already refused it.
            if (sortType && type <= 4 && sort != 2) {
                ok = MessageDlgCenterPos(
                         QStringLiteral("対象ファイルの文字コードは ") + name +
                             QStringLiteral(" です。\r\n半角の英字、数字、記号以外の文字が\r\n混ざって"
                                            "いるテキストファイルの並び替えは、\r\nShift_JIS、UTF-16L"
                                            "E、UTF-16LE（BOM） \r\n以外の文字コードでは正確に実行されま"
                                            "せん。\r\nこのまま、実行しますか？"),
                         mtConfirmation, mbYesNo, mbYes, this) == mrYes;
                return;
            }
            ok = true;
            return;
        }
        default:
            // Encodings without a case of their own may be sorted, but removing or marking
            // repeated lines is refused for them.
            if (sortType) {
                ok = true;
                return;
            }
            Info(QStringLiteral("ファイルリストの対象ファイルの文字コードは\r\n   ") + name +
                 QStringLiteral(
                     "\r\nです。\r\n\r\nこの文字コードの外部ファイルに対して、\r\n「重複行削除」、「重複行"
                     "マーク」を実行することはできません。\r\n\r\n次の文字コードのいずれかに変換してから実"
                     "行してください。\r\n   Shift_JIS\r\n   JIS\r\n   EUC-JP\r\n   UTF-8（BOMなし）\r\n "
                     "  UTF-7"));
        }
    });
    return ok;
}

bool TTextProcessingForm::IsSameCharCode() {
    bool ok = true;
    ReportErrors(kUnit, "IsSameCharCode", this, [&] {
        const int count = FilesListView->Count();
        if (count < 2) return;
        const QString first = FilesListView->Item(0)->text(colCode);
        for (int i = 1; i < count; ++i) {
            // The displayed texts are compared, so a row set to automatic choice differs from a
            // row with a named encoding even if both files use the same one.
            if (FilesListView->Item(i)->text(colCode) == first) continue;
            Info(QString::number(i + 1) +
                 QStringLiteral("番目の文字コードが1番目と異なります。\r\n対象ファイルの文"
                                "字コードはすべて同じでなければなりません。"));
            ok = false;
            return;
        }
    });
    return ok;
}

bool TTextProcessingForm::DidCalcFileLines() {
    bool ok = false;
    ReportErrors(kUnit, "DidCalcFileLines", this, [&] {
        // Rows are collected first and counted together afterwards, so a missing file stops the
        // check before any counting begins.
        std::vector<int> stale;
        for (int i = 0; i < FilesListView->Count(); ++i) {
            QTreeWidgetItem* row = FilesListView->Item(i);
            const QFileInfo file(row->text(colInput));
            if (!file.isFile()) {
                MessageDlgCenterPos(QString::number(i + 1) +
                                        QStringLiteral("番目で対象ファイルが存在しません。"),
                                    mtError, mbOKOnly, mbOK, this);
                return;
            }
            // A time that cannot be read gives no trust in the count: the row is counted again.
            // The time column keeps whole seconds: a count taken in the second of the write is taken again.
            const QDateTime counted =
                QDateTime::fromString(row->text(colTime), QStringLiteral("yyyy/MM/dd H:mm:ss"));
            const QDateTime written = file.lastModified();
            // The write time is cut to whole seconds to match the column. A file written at
            // 10:00:05.700 and counted at 10:00:05 compares 05 <= 05 and is counted again; a count
            // taken at 10:00:06 is kept.
            if (row->text(colLines).isEmpty() || !counted.isValid() ||
                counted <= written.addMSecs(-written.time().msec()))
                stale.push_back(i);
        }
        // The start goes on only if the whole pass succeeds; a pass that ends early leaves some
        // totals unusable for the division check.
        ok = CalcLineCounts(stale);
    });
    return ok;
}

bool TTextProcessingForm::DidCalcUseDelimiter() {
    bool ok = true;
    ReportErrors(kUnit, "DidCalcUseDelimiter", this, [&] {
        // Fields are used by types 3 and 4, and by type 5 unless its order is random. Other jobs
        // pass without the delimiter being looked at.
        const bool field =
            ProcessType == 3 || ProcessType == 4 || (ProcessType == 5 && SortRadioGroup->ItemIndex() != 2);
        if (!field) return;
        ok = GetUseDelimiter(UseDelimiter, DelimiterLabel->text(), this);
    });
    return ok;
}

// Called by Exec and by the check button. Besides giving its verdict it stores the total in
// ResultTotalLineCount, taken from the counts shown in the list without counting the files again.
bool TTextProcessingForm::IsDividedLineCount_OK() {
    bool ok = false;
    ReportErrors(kUnit, "IsDividedLineCount_OK", this, [&] {
        // 1.
        ResultTotalLineCount = CalcLineCount_LV_Total();
        if (ResultTotalLineCount == 0) {
            Info(QStringLiteral("ファイルデータがありません。"));
            return;
        }
        // 2.
        ok = true;
        const int64_t L = ResultTotalLineCount;
        const int method = MethodComboBox->currentIndex();
        int64_t Q = L;
        if (method > 0) {
            const int64_t N1 = int64_t(1) << method;
            const bool second = UseDivide2Check->isChecked();
            // The second box starts at two parts: index 0 gives 1 << 1 = 2 and index 1 gives 4.
            // Without a second division the factor is 1.
            const int64_t N2 = second ? int64_t(1) << (std::max(0, Divide2ComboBox->currentIndex()) + 1) : 1;
            // Q is the number of lines in a smallest part, rounded down. Undivided jobs keep Q =
            // L, so the size limit further down then applies to the whole input.
            Q = L / (N1 * N2);
            // With L = 100 and 8 parts, Q is 12 and 13 >= 8 passes; with 16 parts, Q is 6 and 7 <
            // 16 is refused. With 8 first and 4 second parts, Q = 100 / 32 = 3 and 3 + 1 = 4 just
            // passes, as the second number is the one tested.
            if (second ? Q + 1 < N2 : Q + 1 < N1) {
                Info(second
                         ? QStringLiteral("[処理方法]コンボボックスで選択した分割数と\r\n[２次分割]"
                                          "コンボボックスで選択した２次"
                                          "分割数が大きすぎます。\r\n\r\n分割数は次式を満足するように指定して"
                                          "ください。\r\n\r\n"
                                          "　　Ｎ１＝ [１次分割数]\r\n　　Ｎ２＝ [２次分割数]\r\n　　Ｎ  ＝ "
                                          "Ｎ１ × Ｎ２\r\n　　"
                                          "Ｌ  ＝ [対象ファイル行数]\r\nとすると、次式\r\n　　Ｎ２ ≦ Ｌ / Ｎ "
                                          "＋ １\r\nを満足し"
                                          "なければなりません。")
                         : QStringLiteral(
                               "[処理方法]コンボボックスで選択した分割数が大きすぎます。\r\n\r\n分割数は次"
                               "式を満足するように指定してください。\r\n\r\n　　Ｎ ＝ [分割数]\r\n　　Ｌ ＝ "
                               "[対象ファイル行数]\r\nとすると、次式\r\n　　Ｎ ≦ Ｌ / Ｎ ＋ １\r\nを満足しな"
                               "ければなりません。"));
                ok = false;
            }
        }
        // 3.
        if (Q >= 2147483647) {
            Info(method > 0
                     ? QStringLiteral(
                           "分割ファイルの行数が21億4千7百万行を超えています。\r\n分割ファイルの行数が21"
                           "億4千7百万行以下になるように\r\nもっと大きい分割数を選択してください。")
                     : QStringLiteral(
                           "対象ファイルの行数が21億4千7百万行を超えています。\r\n対象ファイルが21億4千"
                           "7百万行を超える場合は\r\n分割法で実行してください。"));
            ok = false;
        }
    });
    return ok;
}

void TTextProcessingForm::CheckDivideN_BtnClick() {
    ReportErrors(kUnit, "CheckDivideN_BtnClick", this, [&] {
        if (IsDividedLineCount_OK()) Info(QStringLiteral("分割数は問題ありません。"));
    });
}

void TTextProcessingForm::SetCompareStrOption() {
    // Reset first, so compare types other than 4 run with no option even if boxes are still
    // checked.
    ResultCompareStrOption = 0;
    if (CompareStrTypeComboBox->currentIndex() == 4) {
        // The values are the Windows string comparison flags named by the boxes, combined as bits:
        // ignoring case and width gives 0x1 | 0x20000 = 0x20001.
        const std::pair<QCheckBox*, uint32_t> flags[] = {
            {IGNORECASE_Check, 0x1},    {IGNORENONSPACE_Check, 0x2},     {IGNORESYMBOLS_Check, 0x4},
            {STRINGSORT_Check, 0x1000}, {IGNOREKANATYPE_Check, 0x10000}, {IGNOREWIDTH_Check, 0x20000}};
        for (const auto& [check, flag] : flags)
            if (check->isChecked()) ResultCompareStrOption |= flag;
    }
    // The locale is set for every compare type, not just for type 4.
    TextProcessingDatas().TP_CompareLocale = LOCALE_SYSTEM_DEFAULT_Check->isChecked() ? 0x800 : 0x400;
}

// The parameter Info hides the method of the same name in this body. A null pointer is ignored.
void TTextProcessingForm::SetRepeatedLinesMarkInfo(TRepeatedLinesMarkInfo* Info) {
    if (!Info) return;
    ReportErrors(kUnit, "SetRepeatedLinesMarkInfo", this, [&] {
        const auto on = [this](const char* Name) {
            // The mark controls are found by object name, searching all child levels. A name that
            // matches no control gives false here and an empty text below, so renaming a control
            // switches its option off without any error.
            auto* c = findChild<QCheckBox*>(QString::fromLatin1(Name));
            return c && c->isChecked();
        };
        const auto text = [this](const char* Stem) {
            auto* b = findChild<QComboBox*>(QString::fromLatin1(Stem) + QStringLiteral("_ComboBox"));
            return b ? b->currentText() : QString();
        };
        TRepeatedLinesMarkInfo& R = *Info;
        R.RLBM_Use = on("RLBM_UseCheck");
        R.RLBM_Number = on("RLBM_NumberCheck");
        R.RLBM_Thousand = on("RLBM_ThousandCheck");
        R.RLBM_Number_Forward = on("RLBM_Number_ForwardCheck");
        R.RLBM_Number_PreStrW = text("RLBM_Number_Pre");
        R.RLBM_Number_BackStrW = text("RLBM_Number_Back");
        R.RLBM_Pre_Use = on("RLBM_Pre_Check");
        R.RLBM_Pre_StrW = text("RLBM_Pre");
        R.RLBM_Back_Use = on("RLBM_Back_Check");
        R.RLBM_Back_StrW = text("RLBM_Back");
        R.RLBM_Singular = on("RLBM_Singular_Check");
        R.RLM_Use = on("RLM_UseCheck");
        R.RLM_Number = on("RLM_NumberCheck");
        R.RLM_Thousand = on("RLM_ThousandCheck");
        R.RLM_Number_Forward = on("RLM_Number_ForwardCheck");
        R.RLM_Number_PreStrW = text("RLM_Number_Pre");
        R.RLM_Number_BackStrW = text("RLM_Number_Back");
        R.RLM_Pre_Use = on("RLM_Pre_Check");
        R.RLM_Pre_StrW = text("RLM_Pre");
        R.RLM_Back_Use = on("RLM_Back_Check");
        R.RLM_Back_StrW = text("RLM_Back");
        R.RLM_Empty = on("RLM_Empty_Check");
        R.RLM_LineNumber = on("RLM_LineNumber_Check");
        R.RLM_LN_Thousand = on("RLM_LN_Thousand_Check");
        R.RLM_LN_Back_StrW = text("RLM_LN_Back");
        R.RFM_Use = on("RFM_UseCheck");
        R.RFM_Number = on("RFM_NumberCheck");
        R.RFM_Thousand = on("RFM_ThousandCheck");
        R.RFM_Number_Forward = on("RFM_Number_ForwardCheck");
        R.RFM_Number_PreStrW = text("RFM_Number_Pre");
        R.RFM_Number_BackStrW = text("RFM_Number_Back");
        R.RFM_Pre_Use = on("RFM_Pre_Check");
        R.RFM_Pre_StrW = text("RFM_Pre");
        R.RFM_Back_Use = on("RFM_Back_Check");
        R.RFM_Back_StrW = text("RFM_Back");
        R.RFM_Empty = on("RFM_Empty_Check");
        R.RL_Only_Output = RL_Only_Output_Check->isChecked();
    });
}

// Reads a format into units of a number and the text after it, then gives each unit its weight.
// "24:60:60" becomes 24 with ":", 60 with ":" and 60 with no text. Units are appended to
// TP_CompareFormatList, so the caller has to clear the list first.
bool TTextProcessingForm::Set_TP_CompareFormatList(const QString& Format) {
    return ReportErrors(kUnit, "Set_TP_CompareFormatList", this, [&] {
        TTextProcessingDatas& D = TextProcessingDatas();
        D.TP_PlusSignStr.clear();
        D.TP_CompareFormatMinusStr.clear();
        QString s;
        // Parsing works on the converted copy, while the weight error further down quotes Format
        // as the user wrote it.
        ZenToHan(Format, s);
        const qsizetype n = s.size();
        QString buffer;
        TTP_CompareFormats unit;
        int phase = 0; // 0 nothing yet, 1 the unit's digits, 2 the unit's text
        bool plus = false, minus = false;
        int signs = 0;
        // Ends a sign text that is being collected and stores it as Shift_JIS bytes for plus or
        // minus. It does nothing when no sign is open, so it can be called at every digit.
        const auto takeSign = [&] {
            if (!plus && !minus) return;
            QByteArray text;
            ToSJis(buffer, text);
            (plus ? D.TP_PlusSignStr : D.TP_CompareFormatMinusStr) = text;
            plus = minus = false;
            ++signs;
        };
        const auto closeNumber = [&] {
            bool ok = true;
            // toLongLong reports failure through ok when the digits do not fit in 64 bits.
            unit.TP_CF_Num = buffer.isEmpty() ? 0 : buffer.toLongLong(&ok);
            // A number beyond 64 bits fails the parse instead of wrapping.
            if (!ok)
                throw EConvertError(QStringLiteral("'") + buffer +
                                    QStringLiteral("' は整数ではありません。"));
            buffer.clear();
        };
        const auto closeText = [&] {
            ToSJis(buffer, unit.TP_CF_Str);
            D.TP_CompareFormatList.push_back(unit);
            buffer.clear();
        };
        const auto startUnit = [&] {
            unit = TTP_CompareFormats{};
            buffer.clear();
        };
        // Positions are counted from 1 as the format rules say.
        for (qsizetype i = 1; i <= n; ++i) {
            const auto at = [&](qsizetype k) { return k >= 1 && k <= n ? s[k - 1] : QChar(); };
            // A sign is announced by "[+]" or "[-]" and its text runs to the next sign or digit.
            // In "[+]P[-]M24:60" the plus text is "P" and the minus text is "M", then the units
            // begin. At least two characters must follow the bracket, and after two signs brackets
            // are ordinary text.
            if (signs < 2 && at(i) == u'[' && i + 3 < n && at(i + 2) == u']') {
                takeSign();
                if (at(i + 1) == u'+')
                    plus = true;
                else if (at(i + 1) == u'-')
                    minus = true;
                if (plus || minus) {
                    buffer.clear();
                    // Skips the three characters of the bracket, so that c below is the first
                    // character after it.
                    i += 3;
                }
            }
            if (i > n) break;
            const QChar c = at(i);
            // Commas are dropped wherever they stand, so "1,000" is read as the number 1000.
            if (c == u',') continue;
            if (c < u'0' || c > u'9') {
                // Characters of an open sign go into the buffer without starting a unit. Otherwise
                // the first non-digit ends the unit's number, and a format that begins with text
                // opens a unit without one.
                if (!plus && !minus) {
                    if (phase == 0) {
                        startUnit();
                        phase = 2;
                    } else if (phase == 1) {
                        closeNumber();
                        phase = 2;
                    }
                }
                buffer += c;
                continue;
            }
            takeSign();
            if (phase == 0) {
                startUnit();
                phase = 1;
            } else if (phase == 2) {
                // A digit after text begins the next unit, so the finished one is stored before
                // unit is reset.
                closeText();
                startUnit();
                phase = 1;
            }
            buffer += c;
        }
        // The last unit has no following digit to close it, so it is stored here, whether the
        // format ends in digits or in text. An empty format stores nothing.
        if (phase == 1) {
            closeNumber();
            D.TP_CompareFormatList.push_back(unit);
        } else if (phase == 2)
            closeText();
        std::vector<TTP_CompareFormats>& list = D.TP_CompareFormatList;
        if (list.size() >= 2) {
            int64_t m = 1;
            // Weights are built from the last unit backwards: each is the product of the numbers
            // after it. For "24:60:60" they are 1, then 60, then 3600. The first unit's own number
            // is not multiplied in, as no unit stands before it to use the product.
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                it->TP_CF_Fig = m;
                // A weight beyond 64 bits fails as a too-large number does.
                if (it + 1 != list.rend() && __builtin_mul_overflow(m, it->TP_CF_Num, &m))
                    throw EConvertError(Format + QStringLiteral(" の書式単位の重みが大きすぎます。"));
            }
        }
    });
}

bool TTextProcessingForm::IsCompareFormatStrReasonable() {
    bool ok = true;
    ReportErrors(kUnit, "IsCompareFormatStrReasonable", this, [&] {
        // Type 18 is the formatted integer, the one compare type that needs a format; for the
        // others the list is left untouched.
        if (ProcessType == 6 || CompareStrTypeComboBox->currentIndex() != 18) return;
        // Cleared before parsing, because Set_TP_CompareFormatList appends; units of an earlier
        // attempt would otherwise be mixed with the new ones.
        TextProcessingDatas().TP_CompareFormatList.clear();
        if (CompareFormatComboBox->count() == 0) {
            ok = Info(QStringLiteral("[書式付整数-書式]コンボボックスに\r\n一つも設定されていません。"));
            return;
        }
        const int at = CompareFormatComboBox->currentIndex();
        if (at < 0 || CompareFormatComboBox->itemText(at).isEmpty()) {
            ok = Info(QStringLiteral(
                "[書式付整数-書式]コンボボックスで\r\n選択されている項目は何も設定されていません。"));
            return;
        }
        if (!Set_TP_CompareFormatList(CompareFormatComboBox->itemText(at))) {
            ok = false;
            return;
        }
        // A format needs at least two units, since weights relate one unit to the next. "24:60"
        // passes with two, while "60" alone is refused.
        if (TextProcessingDatas().TP_CompareFormatList.size() < 2)
            ok = Info(QStringLiteral(
                "[書式付整数-書式]コンボボックスで\r\n選択されている項目は書式単位が二つ以上ありませ"
                "ん。"));
    });
    return ok;
}
