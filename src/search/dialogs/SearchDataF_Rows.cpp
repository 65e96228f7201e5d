// The rows of the search-information window as texts: the cells of a new row, a row from stored
// texts, the record a row gives, and whether a row stores the same search as a record.
#include "SearchDataF.h"

#include <QDateTime>

#include "foundation/M_DateTimes.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_Strings.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/SearchInfoListFile.h"

namespace {

using MRegularExpressions::TRegExOptions;

bool IsReplaceRowType(TSearchType T, bool ReplaceSearching) {
    using enum TSearchType;
    return T == stReplace || T == stReplace_Serial || T == stDiskReplace || T == stReplace_OpenDlg ||
           T == stDefinedFileReplace || T == stFolderReplace || ReplaceSearching;
}

// The shown form of a word: "<F> " + file, or "<T> " + the word with control characters shown.
QString ShownWord(bool IsFile, const QString& Word) {
    if (IsFile) return QStringLiteral("<F> ") + Word;
    bool space = true, space2 = true;
    GetSearchSpaceVisible(space, space2);
    QString shown;
    CtrlToStrUse(Word, space, space2, shown);
    return QStringLiteral("<T> ") + shown;
}

// The file name a file record names.
QString SearchFileOf(const TSearchDatas& D) {
    return D.sdOriginalSearchWordFile.isEmpty() ? D.sdOriginalSearchWord : D.sdOriginalSearchWordFile;
}
QString ReplaceFileOf(const TSearchDatas& D) {
    return D.sdOriginalReplaceWordFile.isEmpty() ? D.sdOriginalReplaceWord : D.sdOriginalReplaceWordFile;
}

QString TimeCell(double Time, uint8_t YearType, uint8_t HourType) {
    QString s = DateTimeToStr(Time);
    SetTimeStr(s, YearType, HourType);
    return s;
}

// The date-time of a stored number text; the present moment when it is not a number.
double TimeOfText(const QString& Text) {
    double v = 0;
    if (TextToFloat(Text, v) && std::isfinite(v)) return v;
    return DateTimeFromQDateTime(QDateTime::currentDateTime());
}

// The range count of a cell; false when the cell holds no usable digits.
bool RangeOf(const QString& Cell, int32_t& Count) {
    try {
        Count = GetSearchAnalyCharCount(Cell);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

QStringList SearchDataCells(const TSearchDatas& AInfo, double Now, uint8_t YearType, uint8_t HourType) {
    const TSearchType type = TSearchType(AInfo.sdSearchType);
    const bool replaceRow = IsReplaceRowType(type, AInfo.sdReplaceSearching);
    QStringList c;
    c << (replaceRow ? QStringLiteral("R") : QStringLiteral("S"));
    c << (AInfo.sdIsSearchWordFile ? ShownWord(true, SearchFileOf(AInfo)) : ShownWord(false, AInfo.sdOriginalSearchWord));
    QString replaceCell;
    if (replaceRow) {
        if (AInfo.sdIsReplaceWordFile) replaceCell = ShownWord(true, ReplaceFileOf(AInfo));
        else if (type == TSearchType::stReplace) replaceCell = ShownWord(false, AInfo.sdOriginalReplaceWord);
        else replaceCell = QStringLiteral("<T> ");
    }
    c << replaceCell;
    c << GetSearchOption(AInfo.sdCharacterSearching) << GetSearchOption(AInfo.sdEnglishSearching)
      << GetSearchOption(AInfo.sdWordSearching) << GetSearchOption(AInfo.sdRegular_ExpressionSearching);
    c << GetSWRW_Rep_Ctrl(AInfo.sdReplace_SearchCtrlCode, AInfo.sdReplace_ReplaceCtrlCode);
    c << GetSearchOption(AInfo.sdReplaceRegular_ExpressionSearching);
    c << (type == TSearchType::stReplace ? GetSearchOption(AInfo.sdReplaceUndoableSearching) : QString());
    c << GetSearchAnalyCharCountStr(AInfo.sdSearchAnalysisRangeCharCount);
    c << GetRegExpOptionStr(TRegExOptions::FromRaw(uint8_t(AInfo.sdRegExpOptions)));
    c << GetSWRW_Del_CRLF(replaceRow, TSearchSW_DeleteCodeSet::FromRaw(AInfo.sdSearchSW_DeleteCodeSet),
                          TSearchRW_DeleteCodeSet::FromRaw(AInfo.sdSearchRW_DeleteCodeSet));
    c << GetSearchOption(AInfo.sdSkipCodeSearching) << QString::number(AInfo.sdSearchSkipCodeSet)
      << AInfo.sdSearchSkipChars << GetSearchOption(AInfo.sdSkipCRLFSearching);
    c << TimeCell(Now, YearType, HourType) << FloatToText(Now);
    c << (AInfo.sdIsSearchWordFile ? QStringLiteral("<F>") + SearchFileOf(AInfo)
                                   : QStringLiteral("<T>") + AInfo.sdOriginalSearchWord);
    QString rawReplace;
    if (replaceRow)
        rawReplace = AInfo.sdIsReplaceWordFile ? QStringLiteral("<F>") + ReplaceFileOf(AInfo)
                                               : QStringLiteral("<T>") + AInfo.sdOriginalReplaceWord;
    c << rawReplace;
    return c;
}

bool SearchDataCellsFromTexts(const QStringList& V, uint8_t YearType, uint8_t HourType, QStringList& Cells,
                              TSearchDatas& Record) {
    if (V.size() < kSearchInfoValueCount) return false;
    // The cells as the texts give them; the words, the range and the times are shaped below.
    QStringList c;
    for (int32_t k = 1; k <= TSearchDataForm::ColumnCount; ++k)
        c << QString();
    for (int32_t k = 1; k <= 17; ++k)
        c[k - 1] = V[k];
    int32_t range = 0;
    if (!RangeOf(V[kSearchInfoRangeIndex], range)) return false;
    c[10] = GetSearchAnalyCharCountStr(range);
    c[19 - 1] = V[kSearchInfoTimeIndex];
    c[20 - 1] = V[2];
    c[21 - 1] = V[3];
    c[18 - 1] = TimeCell(TimeOfText(V[kSearchInfoTimeIndex]), YearType, HourType);
    SearchDataFromCells(c, Record);
    const TSearchType type = TSearchType(Record.sdSearchType);
    const QString sw = V[2].mid(3), rw = V[3].mid(3);
    c[1] = ShownWord(Record.sdIsSearchWordFile, sw);
    c[2] = (type == TSearchType::stReplace || type == TSearchType::stReplace_Serial)
               ? ShownWord(Record.sdIsReplaceWordFile, rw)
               : QString();
    Cells = c;
    return true;
}

void SearchDataFromCells(const QStringList& Cells, TSearchDatas& d) {
    const auto cell = [&](int32_t K) { return Cells.value(K - 1); };
    d = TSearchDatas{};
    const TSearchType type = GetSearchTypeFrom(cell(1));
    d.sdSearchType = int32_t(type == TSearchType::stReplace ? TSearchType::stReplace : TSearchType::stSearch);
    const QString raw = cell(20), rawReplace = cell(21);
    d.sdIsSearchWordFile = raw.startsWith(QStringLiteral("<F>"));
    d.sdOriginalSearchWord = raw.mid(3);
    SetSearchDatas(d.sdIsSearchWordFile, d.sdOriginalSearchWord, d.sdOriginalSearchWordFile,
                   d.sdUseOriginalSearchWord, d.sdSearchWordTooLarge);
    d.sdIsReplaceWordFile = rawReplace.startsWith(QStringLiteral("<F>"));
    d.sdOriginalReplaceWord = rawReplace.mid(3);
    SetSearchDatas(d.sdIsReplaceWordFile, d.sdOriginalReplaceWord, d.sdOriginalReplaceWordFile,
                   d.sdUseOriginalReplaceWord, d.sdReplaceWordTooLarge);
    d.sdCharacterSearching = IsTrueOption(cell(4));
    d.sdEnglishSearching = IsTrueOption(cell(5));
    d.sdWordSearching = IsTrueOption(cell(6));
    d.sdRegular_ExpressionSearching = IsTrueOption(cell(7));
    CalcSWRW_Rep_Ctrl(cell(8), d.sdReplace_SearchCtrlCode, d.sdReplace_ReplaceCtrlCode);
    d.sdReplaceRegular_ExpressionSearching = IsTrueOption(cell(9));
    d.sdReplaceUndoableSearching = IsTrueOption(cell(10));
    int32_t range = 0;
    if (RangeOf(cell(11), range)) d.sdSearchAnalysisRangeCharCount = range;
    d.sdRegExpOptions = CalcRegExpOptions(cell(12)).ToRaw();
    TSearchSW_DeleteCodeSet sw;
    TSearchRW_DeleteCodeSet rw;
    CalcSWRW_DeleteCodeSets(cell(13), sw, rw);
    d.sdSearchSW_DeleteCodeSet = sw.ToRaw();
    d.sdSearchRW_DeleteCodeSet = rw.ToRaw();
    d.sdSkipCodeSearching = IsTrueOption(cell(14));
    bool ok = false;
    const uint32_t skip = cell(15).toUInt(&ok);
    d.sdSearchSkipCodeSet = ok ? uint16_t(skip) : 0;
    d.sdSearchSkipChars = cell(16);
    d.sdSkipCRLFSearching = IsTrueOption(cell(17));
    // The words in use: escapes expanded, line-end codes of a word file removed.
    QString w;
    if (d.sdReplace_SearchCtrlCode) {
        DoChangeCode_Word(d.sdUseOriginalSearchWord, 1, w);
        d.sdUseOriginalSearchWord = w;
    }
    if (d.sdIsSearchWordFile && !d.sdUseOriginalSearchWord.isEmpty()) {
        SearchSW_DoDeleteCode(d.sdUseOriginalSearchWord, sw, w);
        d.sdUseOriginalSearchWord = w;
    }
    if (d.sdReplace_ReplaceCtrlCode) {
        DoChangeCode_Word(d.sdUseOriginalReplaceWord, 1, w);
        d.sdUseOriginalReplaceWord = w;
    }
    if (d.sdIsReplaceWordFile && !d.sdUseOriginalReplaceWord.isEmpty()) {
        SearchRW_DoDeleteCode(d.sdUseOriginalReplaceWord, rw, w);
        d.sdUseOriginalReplaceWord = w;
    }
}

bool SearchDataCellsEqual(const QStringList& Cells, const TSearchDatas& d) {
    const auto cell = [&](int32_t K) { return Cells.value(K - 1); };
    const TSearchType type = TSearchType(d.sdSearchType);
    if (type != TSearchType::stSearch && type != TSearchType::stReplace) return false;
    const bool replace = type == TSearchType::stReplace;
    if (GetSearchTypeStr(type) != cell(1)) return false;
    const QString raw = cell(20);
    if (d.sdIsSearchWordFile) {
        if (!raw.startsWith(QStringLiteral("<F>")) || raw.mid(3) != SearchFileOf(d) || raw.size() == 3) return false;
    } else if (!raw.startsWith(QStringLiteral("<T>")) || raw.mid(3) != d.sdOriginalSearchWord) {
        return false;
    }
    if (replace) {
        const QString rawReplace = cell(21);
        if (d.sdIsReplaceWordFile) {
            if (!rawReplace.startsWith(QStringLiteral("<F>")) || rawReplace.mid(3) != ReplaceFileOf(d) ||
                rawReplace.size() == 3)
                return false;
        } else if (!rawReplace.isEmpty()) {
            if (!rawReplace.startsWith(QStringLiteral("<T>")) || rawReplace.mid(3) != d.sdOriginalReplaceWord)
                return false;
        } else if (!d.sdOriginalReplaceWord.isEmpty()) {
            return false;
        }
    }
    if (cell(4) != GetSearchOption(d.sdCharacterSearching) || cell(5) != GetSearchOption(d.sdEnglishSearching) ||
        cell(6) != GetSearchOption(d.sdWordSearching) || cell(7) != GetSearchOption(d.sdRegular_ExpressionSearching))
        return false;
    if (replace && (cell(9) != GetSearchOption(d.sdReplaceRegular_ExpressionSearching) ||
                    cell(10) != GetSearchOption(d.sdReplaceUndoableSearching)))
        return false;
    int32_t range = 0;
    if (!RangeOf(cell(11), range) || range != d.sdSearchAnalysisRangeCharCount) return false;
    if (cell(12) != GetRegExpOptionStr(TRegExOptions::FromRaw(uint8_t(d.sdRegExpOptions)))) return false;
    if (cell(14) != GetSearchOption(d.sdSkipCodeSearching)) return false;
    if (d.sdSkipCodeSearching) {
        bool ok = false;
        const uint32_t code = cell(15).toUInt(&ok);
        if (!ok || uint16_t(code) != d.sdSearchSkipCodeSet || cell(16) != d.sdSearchSkipChars ||
            cell(17) != GetSearchOption(d.sdSkipCRLFSearching))
            return false;
    }
    TSearchSW_DeleteCodeSet sw;
    TSearchRW_DeleteCodeSet rw;
    CalcSWRW_DeleteCodeSets(cell(13), sw, rw);
    if (sw.ToRaw() != d.sdSearchSW_DeleteCodeSet) return false;
    if (replace) {
        bool s = false, r = false;
        CalcSWRW_Rep_Ctrl(cell(8), s, r);
        if (s != d.sdReplace_SearchCtrlCode || r != d.sdReplace_ReplaceCtrlCode ||
            rw.ToRaw() != d.sdSearchRW_DeleteCodeSet)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- the list of rows

QStringList TSearchDataForm::Cells(const TListRow& Row) const {
    QStringList c;
    for (int32_t k = 1; k <= ColumnCount; ++k)
        c << Column(Row, k);
    return c;
}

TListRow TSearchDataForm::MakeRow(const QString& No, const QStringList& Cells) const {
    TListRow row{No, {}};
    for (int32_t k = 1; k <= ColumnCount; ++k)
        row.SubItems << QString();
    for (int32_t k = 1; k <= ColumnCount; ++k) {
        const int32_t pos = SD_ItemOrders[size_t(k)] - 1;
        if (pos >= 0 && pos < ColumnCount) row.SubItems[pos] = Cells.value(k - 1);
    }
    return row;
}

int32_t TSearchDataForm::GetSearchDataIndex(const TSearchDatas& Data) const {
    for (size_t i = 0; i < SearchDataListView.size(); ++i)
        if (SearchDataCellsEqual(Cells(SearchDataListView[i]), Data)) return int32_t(i);
    return -1;
}

QString SearchDataWordKey(const TSearchDatas& AInfo) {
    return AInfo.sdIsSearchWordFile ? QStringLiteral("<F>") + SearchFileOf(AInfo)
                                    : QStringLiteral("<T>") + AInfo.sdOriginalSearchWord;
}

QMultiHash<QString, int32_t> TSearchDataForm::RowsByWord() const {
    QMultiHash<QString, int32_t> byWord;
    byWord.reserve(qsizetype(SearchDataListView.size()));
    for (size_t i = 0; i < SearchDataListView.size(); ++i)
        byWord.insert(Column(SearchDataListView[i], 20), int32_t(i));
    return byWord;
}

int32_t TSearchDataForm::GetSearchDataIndex(const TSearchDatas& Data, const QMultiHash<QString, int32_t>& ByWord) const {
    int32_t found = -1;
    for (auto it = ByWord.constFind(SearchDataWordKey(Data)); it != ByWord.cend() && it.key() == SearchDataWordKey(Data); ++it)
        if ((found < 0 || it.value() < found) && size_t(it.value()) < SearchDataListView.size() &&
            SearchDataCellsEqual(Cells(SearchDataListView[size_t(it.value())]), Data))
            found = it.value();
    return found;
}

int32_t TSearchDataForm::GetSearchDataListViewIndex(const QString& ASearchWord) const {
    for (size_t i = 0; i < SearchDataListView.size(); ++i)
        if (Column(SearchDataListView[i], 2) == ASearchWord) return int32_t(i);
    return -1;
}

bool TSearchDataForm::AddSearchData(const TSearchDatas& AInfo) {
    if (GetSearchDataIndex(AInfo) >= 0) return false;
    const double now = DateTimeFromQDateTime(QDateTime::currentDateTime());
    const QStringList cells = SearchDataCells(AInfo, now, SD_YearTypes[0], SD_HourTypes[0]);
    SearchDataListView.insert(SearchDataListView.begin(),
                              MakeRow(QString::number(SearchDataListView.size() + 1), cells));
    TSearchDatas record;
    SearchDataFromCells(cells, record);
    SearchDatas.insert(SearchDatas.begin(), record);
    SearchDataListChanged = true;
    if (ListView) ShowAddedTopRow();
    return true;
}

int32_t GetSearchDataIndex(const TSearchDatas& AInfo) {
    const TSearchDataForm* form = SearchDialogsDatas().SearchDataForm;
    return form ? form->GetSearchDataIndex(AInfo) : -1;
}
