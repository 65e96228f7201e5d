#include "DefinedSearchFileInfo.h"

#include <algorithm>

#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidgetItem>

#include "foundation/NumberedNames.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_Files.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Utils.h"

namespace {

const QString kDataInfo = QStringLiteral("DataInfo");
const QString kFileInfo = QStringLiteral("FileInfo");

bool IsMaskRow(const TDefinedSearchFileInfo& Info) { return Info.dsIsFile == QStringLiteral("M"); }

} // namespace

TColumnInfoArray DS_DefaultColumnInfos() {
    struct TDef {
        const char16_t* Caption;
        Qt::Alignment Alignment;
        int32_t Width;
    };
    static const TDef defs[DS_ColumnCount] = {
        {u"No", Qt::AlignLeft, 35},
        {u"検索", Qt::AlignHCenter, 50},
        {u"F/M", Qt::AlignHCenter, 50},
        {u"ファイル名/検索ﾌｧｲﾙﾏｽｸ", Qt::AlignLeft, 100},
        {u"フォルダ", Qt::AlignLeft, 200},
        {u"Ext/Opt", Qt::AlignLeft, 50},
        {u"文字コード/除外ﾌｧｲﾙﾏｽｸ", Qt::AlignLeft, 100},
        {u"サイズ", Qt::AlignRight, 100},
        {u"更新日時", Qt::AlignLeft, 80},
        {u"フルパス名", Qt::AlignLeft, 250},
        {u"CC-No", Qt::AlignLeft, 0},
        {u"更新日時A", Qt::AlignLeft, 0},
    };
    TColumnInfoArray columns;
    for (const TDef& d : defs) columns.push_back(TColumnInfo{d.Alignment, QString::fromUtf16(d.Caption), d.Width});
    return columns;
}

TSortItemType DS_ColumnSortType(int32_t Column) {
    static const TSortItemType types[DS_ColumnCount] = {siInteger,  siStr,    siStr,      siFileName,
                                                        siFileName, siFileName, siLS_Str, siInteger,
                                                        siTime,     siFileName, siInteger, siDecimal};
    return Column >= 0 && Column < DS_ColumnCount ? types[Column] : siNone;
}

TDS_ItemOrders DS_DefaultItemOrders() {
    TDS_ItemOrders orders{};
    for (int32_t i = 0; i < DS_ColumnCount; ++i) orders[size_t(i)] = uint8_t(i);
    return orders;
}

void GetFileMaskOption(const QString& AOption, bool& SubDir, uint8_t& WFF_Treat) {
    const QString option = AOption.size() == 2 ? AOption : QStringLiteral("10");
    SubDir = option[0] == u'1';
    WFF_Treat = option[1] == u'1' ? 1 : option[1] == u'2' ? 2 : 0;
}

QString DS_DirName(const QString& Dir) {
    if (Dir.isEmpty()) return Dir;
    QString d = Dir;
    while (d.endsWith(u'/')) d.chop(1);
    return d + u'/';
}

bool IsCompleteSearchFileInfo(const TDefinedSearchFileInfo& Info) {
    return !Info.dsDoSearch.isEmpty() && !Info.dsIsFile.isEmpty() && !Info.dsFileName.isEmpty() &&
           !Info.dsDir.isEmpty() && !Info.dsCC_No.isEmpty() && !Info.dsOption.isEmpty();
}

QString DS_KeyName(const TDefinedSearchFileInfo& Info) {
    const QString dir = DS_DirName(Info.dsDir);
    return IsMaskRow(Info) ? dir : dir + Info.dsFileName;
}

bool IsUsableSearchFileInfo(const TDefinedSearchFileInfo& Info) {
    if (!IsCompleteSearchFileInfo(Info) || !QFileInfo(Info.dsDir).isDir()) return false;
    return IsMaskRow(Info) || QFileInfo(DS_KeyName(Info)).isFile();
}

// ---------------------------------------------------------------- the rows

void TDefinedSearchFileList::SetColumns(const TColumnInfoArray& Columns) const {
    if (!ListView) return;
    ListView->setColumnCount(DS_ColumnCount);
    QStringList captions;
    for (int32_t i = 0; i < DS_ColumnCount; ++i) captions << QString();
    for (int32_t k = 0; k < DS_ColumnCount && k < int32_t(Columns.size()); ++k)
        captions[DS_ItemOrders[size_t(k)]] = Columns[size_t(k)].Caption;
    ListView->setHeaderLabels(captions);
    for (int32_t k = 0; k < DS_ColumnCount && k < int32_t(Columns.size()); ++k) {
        const int32_t pos = DS_ItemOrders[size_t(k)];
        const TColumnInfo& c = Columns[size_t(k)];
        ListView->setColumnWidth(pos, c.Width);
        ListView->setColumnHidden(pos, c.Width <= 0);
        ListView->headerItem()->setTextAlignment(pos, c.Alignment | Qt::AlignVCenter);
        ListView->ColumnTypes[size_t(pos)] = DS_ColumnSortType(k);
    }
}

QString TDefinedSearchFileList::Column(const QTreeWidgetItem* Row, int32_t Column) const {
    if (!Row || Column < 0 || Column >= DS_ColumnCount) return {};
    return Row->text(DS_ItemOrders[size_t(Column)]);
}

void TDefinedSearchFileList::SetColumn(QTreeWidgetItem* Row, int32_t Column, const QString& Text) const {
    if (!Row || Column < 0 || Column >= DS_ColumnCount) return;
    Row->setText(DS_ItemOrders[size_t(Column)], Text);
}

bool TDefinedSearchFileList::IsChecked(const QTreeWidgetItem* Row) {
    return Row && Row->checkState(0) == Qt::Checked;
}

void TDefinedSearchFileList::SetChecked(QTreeWidgetItem* Row, bool Checked) {
    if (Row) Row->setCheckState(0, Checked ? Qt::Checked : Qt::Unchecked);
}

TDefinedSearchFileInfo TDefinedSearchFileList::Entry(const QTreeWidgetItem* Row) const {
    TDefinedSearchFileInfo info;
    info.dsDoSearch = Column(Row, 1);
    info.dsIsFile = Column(Row, 2);
    info.dsFileName = Column(Row, 3);
    info.dsDir = Column(Row, 4);
    info.dsCC_No = Column(Row, 10);
    const bool mask = IsMaskRow(info);
    info.dsExtractFileMask = mask ? Column(Row, 6) : QString();
    info.dsOption = mask ? Column(Row, 5) : QStringLiteral("00");
    return info;
}

bool TDefinedSearchFileList::SetSearchFileInfo(QTreeWidgetItem* Row, bool Checked,
                                               const TDefinedSearchFileInfo& Info) const {
    if (!Row || !IsUsableSearchFileInfo(Info)) return false;
    const QString dir = DS_DirName(Info.dsDir);
    SetChecked(Row, Checked);
    SetColumn(Row, 1, Info.dsDoSearch);
    SetColumn(Row, 2, Info.dsIsFile);
    SetColumn(Row, 3, Info.dsFileName);
    SetColumn(Row, 4, dir);
    if (IsMaskRow(Info)) {
        SetColumn(Row, 5, Info.dsOption);
        SetColumn(Row, 6, Info.dsDoSearch == QStringLiteral("○") ? Info.dsExtractFileMask : QString());
        SetColumn(Row, 7, QString());
        SetColumn(Row, 8, QString());
        SetColumn(Row, 9, dir);
        SetColumn(Row, 10, Info.dsCC_No);
        SetColumn(Row, 11, QStringLiteral("0"));
        return true;
    }
    const QString full = dir + Info.dsFileName;
    const QFileInfo file(full);
    SetColumn(Row, 5, file.suffix().toUpper());
    QString codeName;
    GetCharCodeName(TCharacterCodeType(Info.dsCC_No.toInt()), false, codeName);
    SetColumn(Row, 6, codeName);
    QString size;
    ThousandFormat(FileSize_KB(file.size()), size);
    SetColumn(Row, 7, size + QStringLiteral(" KB"));
    const double written = DateTimeFromQDateTime(file.lastModified().toLocalTime());
    QString time = DateTimeToStr(written);
    SetTimeStr(time, DS_YearTypes.empty() ? 0 : DS_YearTypes[0], DS_HourTypes.empty() ? 1 : DS_HourTypes[0]);
    SetColumn(Row, 8, time);
    SetColumn(Row, 9, full);
    SetColumn(Row, 10, Info.dsCC_No);
    SetColumn(Row, 11, QString::number(written, 'g', 15));
    return true;
}

QTreeWidgetItem* TDefinedSearchFileList::NewSearchFileInfoRow(bool Checked, const TDefinedSearchFileInfo& Info) const {
    if (!IsUsableSearchFileInfo(Info)) return nullptr;
    auto* row = new QTreeWidgetItem();
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    if (!SetSearchFileInfo(row, Checked, Info)) {
        delete row;
        return nullptr;
    }
    return row;
}

QTreeWidgetItem* TDefinedSearchFileList::AddSearchFileInfo(bool Append, bool Checked,
                                                           const TDefinedSearchFileInfo& Info) const {
    if (!ListView) return nullptr;
    QTreeWidgetItem* row = NewSearchFileInfoRow(Checked, Info);
    if (!row) return nullptr;
    // Inserting without a current row appends, as adding does.
    const int32_t at = ListView->ItemIndex();
    if (!Append && ListView->Count() > 0 && at >= 0) ListView->insertTopLevelItem(at, row);
    else ListView->addTopLevelItem(row);
    Renumber();
    ListView->ClearSelect();
    AdjustListViewColumnWidth(ListView, 0);
    ShowItemIndex_ListView(ListView, ListView->IndexOf(row));
    return row;
}

bool TDefinedSearchFileList::ChangeSearchFileInfo(const TDefinedSearchFileInfo& Info) const {
    if (!ListView || !IsUsableSearchFileInfo(Info)) return false;
    const int32_t at = ListView->ItemIndex();
    QTreeWidgetItem* row = ListView->Item(at);
    if (!row || !SetSearchFileInfo(row, IsChecked(row), Info)) return false;
    ListView->ClearSelect();
    ListView->SetItemIndex(at);
    ListView->scrollToItem(row);
    return true;
}

int32_t TDefinedSearchFileList::GetDefinedSearchFileListViewIndex(const QString& AFileName) const {
    if (!ListView) return -1;
    for (int32_t i = 0; i < ListView->Count(); ++i)
        if (Column(ListView->Item(i), 9) == AFileName) return i;
    return -1;
}

void TDefinedSearchFileList::Renumber() const {
    if (!ListView) return;
    for (int32_t i = 0; i < ListView->Count(); ++i) ListView->Item(i)->setText(0, QString::number(i + 1));
}

void TDefinedSearchFileList::SetTimeColumn() const {
    if (!ListView) return;
    for (int32_t i = 0; i < ListView->Count(); ++i) {
        QTreeWidgetItem* row = ListView->Item(i);
        if (Column(row, 2) == QStringLiteral("M")) continue;
        bool ok = false;
        const double v = Column(row, 11).toDouble(&ok);
        if (!ok) continue;
        QString time = DateTimeToStr(v);
        SetTimeStr(time, DS_YearTypes.empty() ? 0 : DS_YearTypes[0], DS_HourTypes.empty() ? 1 : DS_HourTypes[0]);
        SetColumn(row, 8, time);
    }
}

// ---------------------------------------------------------------- set files

bool TDefinedSearchFileList::LoadFileInfoA(const QString& FileName, QWidget* Owner) const {
    if (!ListView || !IsUTF16LE_BOM(FileName, Owner)) return false;
    const TM_MemIniFile ini(FileName);
    const int32_t count = ini.ReadInteger(kDataInfo, QStringLiteral("ListCount"), 0);
    if (count <= 0) return false;
    // Only the sections the file holds are visited, so a damaged count costs nothing.
    const std::vector<int32_t> numbers = NumberedNames(ini.ReadSections(), kFileInfo, {}, 1, count);
    ListView->clear();
    // The rows go in at once, then are numbered and measured once: per row, both would walk the
    // whole list again.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(numbers.size()));
    for (const int32_t n : numbers) {
        const QString section = kFileInfo + QString::number(n);
        const auto text = [&](const char* Name, const QString& Default = QString()) {
            return ini.ReadString(section, QString::fromLatin1(Name), Default);
        };
        const bool checked = ini.ReadBool(section, QStringLiteral("Check"), true);
        const QString no = text("No", section);
        TDefinedSearchFileInfo info;
        info.dsDoSearch = text("DoSearch");
        info.dsIsFile = text("IsFile");
        info.dsFileName = text("FileName");
        info.dsExtractFileMask = text("ExtractFileMask");
        info.dsDir = text("Dir");
        info.dsCC_No = text("CC_No");
        info.dsOption = text("Option");
        if (no.isEmpty() || !IsCompleteSearchFileInfo(info)) continue;
        if (QTreeWidgetItem* row = NewSearchFileInfoRow(checked, info)) rows.push_back(row);
    }
    if (rows.isEmpty()) return true;
    ListView->addTopLevelItems(rows);
    Renumber();
    ListView->ClearSelect();
    AdjustListViewColumnWidth(ListView, 0);
    ShowItemIndex_ListView(ListView, ListView->Count() - 1);
    return true;
}

void TDefinedSearchFileList::SaveFileInfoA(const QString& FileName) const {
    if (!ListView) return;
    TM_MemIniFile ini(FileName);
    ini.WriteInteger(kDataInfo, QStringLiteral("ListCount"), ListView->Count());
    for (int32_t i = 0; i < ListView->Count(); ++i) {
        const QTreeWidgetItem* row = ListView->Item(i);
        const QString section = kFileInfo + QString::number(i + 1);
        const bool mask = Column(row, 2) == QStringLiteral("M");
        ini.WriteBool(section, QStringLiteral("Check"), IsChecked(row));
        ini.WriteString(section, QStringLiteral("No"), row->text(0));
        ini.WriteString(section, QStringLiteral("DoSearch"), Column(row, 1));
        ini.WriteString(section, QStringLiteral("IsFile"), Column(row, 2));
        ini.WriteString(section, QStringLiteral("FileName"), Column(row, 3));
        ini.WriteString(section, QStringLiteral("Dir"), Column(row, 4));
        ini.WriteString(section, QStringLiteral("ExtractFileMask"), mask ? Column(row, 6) : QString());
        ini.WriteString(section, QStringLiteral("CC_No"), Column(row, 10));
        ini.WriteString(section, QStringLiteral("Option"), mask ? Column(row, 5) : QStringLiteral("00"));
    }
    ini.UpdateFile();
}

TDefinedSearchFileHost*& DefinedSearchFileHost() {
    static TDefinedSearchFileHost* host = nullptr;
    return host;
}

QString DefinedSearchFileInfoFileName() { return GetComboBoxListDir() + QStringLiteral("DefinedSearchFileInfo.txt"); }
