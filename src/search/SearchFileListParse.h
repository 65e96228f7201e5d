// The found-files list of a folder search as plain data: one line of "SearchFileList.sfl" split into
// its 14 fields, a range of lines read from the file, the totals of "SearchFileInfo.sfl", and the
// range arithmetic of the window's first-file and count controls.
// Invariant: a line is read back whole whatever its names hold: fields 0 to 6 come from the line's
// start, 9 to 13 from its end, and what lies between is the file name and the folder.
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The fields of one list line, numbered as the search writes them: 0 file number, 1 hit count,
// 2 first hit line in the result list, 3 the file's head line, 4 search kind, 5 completion mark,
// 6 "外"/"内", 7 file name, 8 folder, 9 encoding ordinal, 10 lines examined, 11 size, 12 last write
// (date-time number), 13 time of the search (date-time number).
using TSearchFileFields = std::array<QString, 14>;

// The same fields as views into the line they were split from.
using TSearchFileFieldViews = std::array<QStringView, 14>;

// Splits Line (with or without its line end) into its fields; false when the line is not one the
// search writes (too few fields, no closing comma).
bool ParseSearchFileListLine(QStringView Line, TSearchFileFieldViews& Fields);
bool ParseSearchFileListLine(QStringView Line, TSearchFileFields& Fields);
// Whether ParseSearchFileListLine takes Line, found without splitting it.
bool IsSearchFileListLine(QStringView Line);

// How a range read ended.
enum TSearchFileListRead : uint8_t { sflOk, sflCannotOpen, sflDamaged };

// Lines First .. First + Count - 1 (numbered from 1) of the UTF-16LE list file, without their line
// ends, read in pieces of PieceSize bytes and stopping once the range is complete. Lines of any
// length are read whole. sflDamaged when the file ends in the middle of a character (the lines
// before it are kept).
TSearchFileListRead ReadSearchFileListLines(const QString& FileName, int64_t First, int64_t Count,
                                            std::vector<QString>& Lines, int64_t PieceSize = 1048576);
// As above, handing each line to Take as a view that is valid only during the call.
TSearchFileListRead ReadSearchFileListLines(const QString& FileName, int64_t First, int64_t Count,
                                            const std::function<void(QStringView)>& Take,
                                            int64_t PieceSize = 65536);

// "SearchFileCount" and "SearchFileDateTime" of "SearchFileInfo.sfl": 0 and 0 for a missing or
// unreadable file; a negative count reads as 0.
void ReadSearchFileInfo(const QString& FileName, int64_t& Count, double& Time);

// The texts of the 17 logical columns of a row numbered No: the number, the file number, hit count,
// first hit line (with separators), completion, kind, name, folder, extension, encoding name, lines
// examined, size (for "外") or characters (for "内"), the two dates shortened by their year and hour
// styles, and the two dates as written.
std::array<QString, 17> SearchFileColumnTexts(const TSearchFileFields& Fields, int64_t No,
                                              const std::array<uint8_t, 2>& YearTypes,
                                              const std::array<uint8_t, 2>& HourTypes);

// The column texts of many rows, the same as SearchFileColumnTexts gives, made for a whole range:
// texts that repeat from row to row (marks, folders, encodings, the time of the search) are shared,
// and a date is written straight from its number on the days on which the local clock keeps its
// offset; only the days around a change of the offset go through the local-time conversion.
class TSearchFileRowTexts {
public:
    TSearchFileRowTexts(const std::array<uint8_t, 2>& YearTypes, const std::array<uint8_t, 2>& HourTypes);
    ~TSearchFileRowTexts();
    TSearchFileRowTexts(const TSearchFileRowTexts&) = delete;
    TSearchFileRowTexts& operator=(const TSearchFileRowTexts&) = delete;
    void Make(const TSearchFileFieldViews& Fields, int64_t No, std::array<QString, 17>& Texts);
    // Later dates are written by these year and hour styles.
    void SetStyles(const std::array<uint8_t, 2>& YearTypes, const std::array<uint8_t, 2>& HourTypes);
    // The date-time text of the field (a day count) shortened by the year and hour styles, as
    // DateTimeToStr and SetTimeStr make it; empty for a field that is no number.
    QString DateText(QStringView Field, uint8_t Year, uint8_t Hour);

private:
    struct TCache;
    std::array<uint8_t, 2> FYearTypes, FHourTypes;
    std::unique_ptr<TCache> F;
};

// The text maker the run's found-files lists share, so that what it learnt of the local zone serves
// every window and load; a new one is made when the local zone changes. Rows set their styles on it
// before each row they make.
std::shared_ptr<TSearchFileRowTexts> SharedSearchFileRowTexts();

// The rows of a range of the list file, kept as their lines: a row's 17 column texts are made (by a
// maker shared between loads, so that its caches and time-zone lookups are made once) the first time
// one of them is asked for, and kept. Rows are numbered from 1 in the order they were read.
class TSearchFileRows {
public:
    TSearchFileRows(std::shared_ptr<TSearchFileRowTexts> Texts, const std::array<uint8_t, 2>& YearTypes,
                    const std::array<uint8_t, 2>& HourTypes);
    ~TSearchFileRows();
    TSearchFileRows(const TSearchFileRows&) = delete;
    TSearchFileRows& operator=(const TSearchFileRows&) = delete;
    // Reads lines First .. First + Count - 1 as ReadSearchFileListLines does, in place of the rows
    // held; a line that is not one the search writes gives no row and is counted in Damaged.
    TSearchFileListRead Read(const QString& FileName, int64_t First, int64_t Count, int64_t& Damaged);
    int32_t Count() const { return int32_t(FAt.size()); }
    // The text of logical column Column (0 .. 16) of row Row (from 0); empty outside the rows.
    const QString& Text(int32_t Row, int32_t Column);
    // Whether the rows' texts are made by Texts.
    bool MadeBy(const std::shared_ptr<TSearchFileRowTexts>& Texts) const { return FTexts == Texts; }
    // The two shown dates of every row follow these styles from now on.
    void SetStyles(const std::array<uint8_t, 2>& YearTypes, const std::array<uint8_t, 2>& HourTypes);

private:
    bool Fields(int32_t Row, TSearchFileFieldViews& F) const;
    std::shared_ptr<TSearchFileRowTexts> FTexts;
    std::array<uint8_t, 2> FYearTypes, FHourTypes;
    QString FLines;                                 // the rows' lines back to back
    std::vector<std::pair<qsizetype, qsizetype>> FAt; // each row's line in FLines: start, length
    std::vector<std::unique_ptr<std::array<QString, 17>>> FMade;
};

// The range of the found-files window: what is loaded (BeginFileCount, ShowFileCount) and what the
// controls show (Begin, Count); TotalFileCount -1 until the totals were read.
struct TFoundFilesRange {
    static constexpr int64_t DefaultCount = 1024;
    static constexpr int64_t AllLimit = 10000;
    int64_t TotalFileCount = -1;
    int64_t BeginFileCount = 1;
    int64_t ShowFileCount = 0;
    double SearchFileTime = 0;
    int64_t Begin = 1;    // the first-file control
    int64_t Count = 1024; // the count control

    // The controls take the loaded range (limited to the total).
    void Set_Begin_Show_Positions();
    // Fits the count control to the total from Begin; the last file shown (E).
    int64_t ShowFileRange();
    // Fits ShowFileCount to the total from BeginFileCount; the last file loaded (E).
    int64_t ShowCaption();
    // The totals Count and Time were read: true when they belong to a new search (the range then
    // starts again at 1 with at most 1,024 files). SearchFileTime takes Time.
    bool DoLoadSearchFileInfo(int64_t Total, double Time);
    void Top();
    void Prev();
    void Next();
    void End();
    void All();
    // The loaded range takes the controls' range (the read button, before loading).
    void Read();
};
