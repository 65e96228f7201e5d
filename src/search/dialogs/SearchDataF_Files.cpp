// Saving rows of the search-information window to a ".sil" file and appending the rows of one.
#include "SearchDataF.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

#include "foundation/M_ComCtrls.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "search/SearchInfoListFile.h"

namespace {

constexpr const char* kUnit = "SearchDataF";
const QString kRegName = QStringLiteral("SearchInfoList\\");
const QString kFilter = QStringLiteral("[検索情報リスト]ファイル");
const QString kExt = QStringLiteral(".sil");

QStringList Filters(const QString& Ext) {
    return {kFilter + QStringLiteral("(*") + Ext + u')', QStringLiteral("すべてのファイル(*)")};
}

// The remembered folder and extension of the list files' dialogs, or the data folder and ".sil".
void DirAndExt(const QString& RegName, const QString& DefaultExt, QString& Dir, QString& Ext) {
    ReadReg_Dir_Ext(RegName, Dir, Ext);
    if (Dir.isEmpty() || !QFileInfo(Dir).isDir()) Dir = GetAppDataDir();
    if (Ext.isEmpty()) Ext = DefaultExt;
}

} // namespace

// The 19 stored texts of a row, in the order of the file's base names.
static QStringList RowTexts(const TSearchDataForm& Form, const TListRow& Row) {
    QStringList v{Row.Caption, Form.Column(Row, 1), Form.Column(Row, 20), Form.Column(Row, 21)};
    for (int32_t k = 4; k <= 17; ++k) {
        QString text = Form.Column(Row, k);
        if (k == 11) GetNumberOnly(QString(text), text);
        v << text;
    }
    v << Form.Column(Row, 19);
    return v;
}

void TSearchDataForm::SaveBtnClick() {
    const int answer = MessageDlgCenterPos(QStringLiteral("全行を保存しますか？\r\n\r\n   全行 → [はい]\r\n選択行 → [いいえ]\r\n"
                                                          "   中止 → [キャンセル]\r\nをクリックしてください。"),
                                           mtConfirmation, mbYesNoCancel, mbYes, this);
    if (answer == mrYes) SaveSearchInfoList(true);
    else if (answer == mrNo) SaveSearchInfoList(false);
}

void TSearchDataForm::SaveSearchInfoList(bool AllRows) {
    ReportErrors(kUnit, "SaveSearchInfoList", this, [&] {
        const QString name =
            Write_SI_Datas(kRegName, QStringLiteral("「検索情報リスト」の設定を保存"), kFilter, kExt);
        if (name.isEmpty()) return;
        WriteFiles_ListView(name, false, false, AllRows);
    });
}

QString TSearchDataForm::Write_SI_Datas(const QString& RegName, const QString& Title, const QString& /*Filter*/,
                                        const QString& Ext) {
    QString dir, ext;
    DirAndExt(RegName, Ext, dir, ext);
    const QString chosen = AskSettingsFileSaveName(this, GetCaption(Title), dir, ext, Filters);
    if (chosen.isEmpty()) return {};
    const QFileInfo info(chosen);
    const QString base = info.suffix().isEmpty() ? chosen : chosen.left(chosen.size() - info.suffix().size() - 1);
    WriteReg_Dir_Ext(RegName, info.absolutePath(), ext);
    return base + ext;
}

bool TSearchDataForm::WriteFiles_ListView(const QString& FileName, bool WriteWhenEmpty, bool ReportWhenEmpty,
                                          bool AllRows) {
    if (SearchDataListView.empty() && !WriteWhenEmpty) {
        if (ReportWhenEmpty)
            MessageDlgCenterPos(QStringLiteral("検索情報リストにデータが一つもありません。"), mtInformation, mbOKOnly, mbOK,
                                this);
        return false;
    }
    bool written = false;
    ReportErrors(kUnit, "WriteFiles_ListView", this, [&] {
        std::vector<int32_t> rows;
        if (AllRows) {
            for (int32_t i = 0; i < int32_t(SearchDataListView.size()); ++i)
                rows.push_back(i);
        } else {
            rows = SelectedRows();
        }
        std::vector<QStringList> texts;
        for (int32_t i : rows) {
            if (i >= int32_t(SearchDataListView.size())) continue;
            const TListRow& row = SearchDataListView[size_t(i)];
            if (Column(row, 1).isEmpty()) continue;
            texts.push_back(RowTexts(*this, row));
        }
        // Keys not written again (other sections, rows beyond the new count) stay in the file.
        TM_MemIniFile ini(FileName);
        WriteSearchInfoListTexts(ini, texts);
        ini.UpdateFile();
        written = true;
    });
    return written;
}

void TSearchDataForm::LoadSearchInfoList() {
    ReportErrors(kUnit, "LoadSearchInfoList", this, [&] {
        const QString name =
            Read_SI_Datas(kRegName, QStringLiteral("「検索情報リスト」の設定を読み込み"), kFilter, kExt);
        if (name.isEmpty()) return;
        ReadFiles_ListView(name, false, false);
    });
}

QString TSearchDataForm::Read_SI_Datas(const QString& RegName, const QString& Title, const QString& /*Filter*/,
                                       const QString& Ext) {
    QString dir, ext;
    DirAndExt(RegName, Ext, dir, ext);
    QFileDialog dlg(this, GetCaption(Title), dir);
    dlg.setObjectName(QStringLiteral("OpenDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setNameFilters(Filters(ext));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    const QString chosen = dlg.selectedFiles().first();
    const QFileInfo info(chosen);
    WriteReg_Dir_Ext(RegName, info.absolutePath(), info.suffix().isEmpty() ? QString() : u'.' + info.suffix());
    QString target;
    FileName_CheckLink(chosen, target);
    return target;
}

int32_t TSearchDataForm::ReadFiles_ListView(const QString& FileName, bool ClearWhenMissing, bool ReportWhenMissing) {
    int32_t appended = 0;
    if (!QFileInfo(FileName).isFile()) {
        if (ClearWhenMissing) {
            SearchDataListView.clear();
            SearchDatas.clear();
            ShowRows();
        }
        if (ReportWhenMissing) {
            const QFileInfo info(FileName);
            MessageDlgCenterPos(info.absolutePath() + QStringLiteral("\r\n") + info.fileName() +
                                    QStringLiteral("\r\n外部ファイルが存在しません。"),
                                mtInformation, mbOKOnly, mbOK, this);
        }
        return 0;
    }
    if (!IsUTF16LE_BOM(FileName, this)) return 0;
    const int32_t before = int32_t(SearchDataListView.size());
    bool damaged = false;
    const bool ok = ReportErrors(kUnit, "ReadFiles_ListView", this, [&] {
        const TM_MemIniFile ini(FileName);
        const TSearchInfoListTexts read =
            ReadSearchInfoListTexts(ini, FloatToText(DateTimeFromQDateTime(QDateTime::currentDateTime())));
        damaged = read.Damaged;
        QMultiHash<QString, int32_t> byWord = RowsByWord();
        for (const QStringList& texts : read.Rows) {
            QStringList cells;
            TSearchDatas record;
            if (!SearchDataCellsFromTexts(texts, SD_YearTypes[0], SD_HourTypes[0], cells, record)) {
                damaged = true;
                continue;
            }
            if (GetSearchDataIndex(record, byWord) >= 0) continue;
            byWord.insert(cells[19], int32_t(SearchDataListView.size()));
            SearchDataListView.push_back(MakeRow(QString::number(before + appended + 1), cells));
            SearchDatas.push_back(record);
            ++appended;
        }
    });
    if (appended > 0) {
        SearchDataListChanged = true;
        std::vector<int32_t> rows;
        for (int32_t i = before; i < before + appended; ++i)
            rows.push_back(i);
        ShowRows(before, rows);
        ListView->setFocus();
    }
    if (!ok) return appended;
    if (damaged)
        MessageDlgCenterPos(QStringLiteral("検索情報リストファイルの一部が壊れています。\r\n読み取れた行だけを追加しました。"),
                            mtWarning, mbOKOnly, mbOK, this);
    MessageDlgCenterPos(appended > 0 ? QString::number(appended) + QStringLiteral("個の検索情報を追加しました。")
                                     : QStringLiteral("一つも追加しませんでした。"),
                        mtInformation, mbOKOnly, mbOK, this);
    return appended;
}
