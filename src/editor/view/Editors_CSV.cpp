/*
 * Splits the document's lines into delimited fields, measures them and keeps the table of field
 * widths and right edges behind the CSV view. An arrangement walks the lines around each pane,
 * gathers whole records across block borders, widens the fields to fit them, then fits the header
 * names and turns the view on. The table, its list of shown fields and the view's settings live in
 * the TCommonData shared by the panes, so each change of a width must be followed by a new run of
 * the edges. The remaining functions answer where a field lies in a line or on screen and mark
 * header bands for repainting. Wherever text is scanned for delimiters, a double quote toggles a
 * state in which a delimiter is plain text.
 */
#include "Editors_CSV.h"

#include <QFontMetrics>
#include <algorithm>

#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_BlockText.h"
#include "Editors_CharWidth.h"
#include "Editors_Focus.h"
#include "Editors_HorzPos.h"
#include "Editors_Lines.h"
#include "Editors_Options.h"
#include "Editors_Utils.h"
#include "Editors_Walk.h"
#include "platform/Tuning.h"

namespace {

constexpr TColor clBtnHighlight = COLOR_SYS(20);

bool HasTable(const TCommonData& c) {
    return !c.C_CSV_FieldInfoes.empty();
}

// Every field's right edge as the running sum of the widths (hidden fields take none once arranged).
void CalcFieldPoses(TCommonData& c) {
    // With widths 50, 30 and 40 and the middle field hidden, the edges are 50, 50 and 90 once
    // arranged, but 50, 80 and 120 before that.
    int32_t pos = 0;
    for (TCSV_FieldInfo& f : c.C_CSV_FieldInfoes) {
        f.FieldPos = pos + (f.FieldShow || !c.C_CSV_Arranged ? int32_t(f.FieldWidth) : 0);
        pos = f.FieldPos;
    }
}

// Only ever grows a width, and caps it at what the 16-bit field can hold: 80 with 60 wanted stays
// 80, with 120 wanted becomes 120, and 70000 wanted gives 65535 instead of wrapping round.
uint16_t Widened(uint16_t Width, int64_t Wanted) {
    return uint16_t(std::clamp<int64_t>(std::max<int64_t>(Width, Wanted), 0, 0xFFFF));
}

QString DefaultFieldName(int32_t Index) {
    return QStringLiteral("項目-") + QString::number(Index + 1);
}

// The text of display line Line: the caret line's buffer when it is the caret's, else the block's.
QString LineText(TCustomEditor* Editor, int64_t Line) {
    const TCommonData& c = *Editor->FCommon;
    // The used length is clamped to the string's size, so a length that runs past the buffer
    // cannot read beyond it.
    if (Line == c.C_CurCharY)
        return QString(c.C_CurLineStr.constData(),
                       std::clamp<qsizetype>(c.C_CurLineStrLen, 0, c.C_CurLineStr.size()));
    return GetLine(Editor, Line);
}

// The progress of one arrangement: the window only above the threshold of field cells.
class TArrangeProgress {
  public:
    TArrangeProgress(TCustomEditor* Editor, int64_t Lines) : e_(Editor), lines_(Lines) {}
    ~TArrangeProgress() {
        // The object is a local of the arrangement, so the window is closed on each way out of it,
        // early returns and exceptions included.
        if (form_) Finalize_Progress(true, form_);
    }
    TArrangeProgress(const TArrangeProgress&) = delete;
    TArrangeProgress& operator=(const TArrangeProgress&) = delete;

    // Decides once, when the table has fields, whether the window shows; false when it could not be
    // made (the arrangement then ends).
    bool Decide() {
        const TCommonData& c = *e_->FCommon;
        // Without a table the number of fields is unknown, so the question stays open and the walk
        // goes on; it is asked again once the first record has made the table.
        if (decided_ || !HasTable(c)) return true;
        decided_ = true;
        const int64_t cells = lines_ * std::max<int64_t>(1, c.C_CSV_FieldCount);
        if (cells <= plat::Tuned().CSVArrangeProgressCells) return true;
        // A window that cannot be made raises its creation error; a refused one ends the arrangement.
        if (!Create_Progress(form_, QStringLiteral("Arrange_CSV_Fieldes")) || !form_) return false;
        form_->StartProgress(e_->GetEditControl(), c.C_CurrentFileName, QString(), cells, 1, true, true,
                             fpArrange_CSV_Fieldes, uint8_t(e_->GetUndoType()));
        return true;
    }
    // Counts a record's cells; true when the user stopped.
    bool Step() {
        if (!form_) return false;
        // Cells are gathered and reported in batches, and each report passes only those counted
        // since the one before. A stop can therefore be noticed only when a batch is full.
        count_ += std::max<int64_t>(1, e_->FCommon->C_CSV_FieldCount);
        if (count_ >= plat::Tuned().CSVArrangeProgressStep) {
            ShowProgress(true, form_, stop_, count_);
            count_ = 0;
        }
        return stop_;
    }
    void Last() {
        // Reports the remainder that did not fill a whole batch.
        if (form_ && count_ > 0) ShowProgress(true, form_, stop_, count_);
        count_ = 0;
    }

  private:
    TCustomEditor* e_;
    int64_t lines_;
    TEditProgressForm* form_ = nullptr;
    bool decided_ = false, stop_ = false;
    int64_t count_ = 0;
};

} // namespace

// ---------------------------------------------------------------- settings

void Reset_CSV_Datas(TCommonData& c) {
    c.C_CSV_Form = false;
    c.C_CSV_Arranged = false;
    c.C_CSV_Key_Mode = false;
    c.C_CSV_MouseColSelecting = false;
    c.C_CSV_MouseColSelected = false;
    c.C_CSV_DrawSelectStrType = 0;
    c.C_CSV_Delimiter = 44;
    c.C_CSV_DelimiterWidth = 0;
    c.C_CSV_FieldIndex = -1;
    c.C_CSV_FieldCount = 0;
    // Below zero means not set yet: the code that builds the table takes the first field it meets
    // as C_CSV_FirstField only while this is negative.
    c.C_CSV_FirstField = -1;
    c.C_CSV_LastField = -1;
    c.C_CSV_AllWidth = 0;
    c.C_CSV_CurrentField = 0;
    c.C_CSV_FixedField = 0;
    c.C_CSV_SelStartFieldIndex = -1;
    c.C_CSV_SelStopFieldIndex = -1;
    c.C_CSV_FieldNameAlignType = 0;
    c.C_CSV_HeaderSelect = false;
    c.C_CSV_ShowDelimiter = false;
    c.C_CSV_ShowLineEndCode = false;
    c.C_CSV_ShowEOF = false;
    c.C_CSV_ShowHorzLine = true;
    c.C_CSV_ShowVertLine = true;
    c.C_CSV_DoDrawSearchedWord = false;
    c.C_CSV_HorzLineColor = 0xA6CAF0;
    c.C_CSV_VertLineColor = 0xA6CAF0;
    c.C_CSV_HeaderBackColor = clBtnFace;
    c.C_CSV_HeaderFontColor = clBtnText;
    c.C_CSV_ActiveHeaderBackColor = clBtnHighlight;
    c.C_CSV_ActiveHeaderFontColor = 0xFF0000;
    c.C_CSV_ActiveHeaderFocusRectColor = 0x0000FF;
    c.C_CSV_ActiveHeaderFocusRectShow = true;
    c.C_CSV_FieldNameOption = decltype(c.C_CSV_FieldNameOption){csvfnNumber, csvfnAlphabet, csvfnName};
    c.C_CSV_HorzScrollMargin = 5;
    c.C_CSV_FieldHorzMargin = 10;
    c.C_CSV_FieldVertMargin = 6;
    c.C_CSV_ModifyFieldWidthLineNum = 1000;
    c.C_CSV_Field_WidthChanging = false;
    c.C_CSV_Field_Index_WidthChanging = -1;
    c.C_CSV_Field_Pos_WidthChanging = 0;
    // Copies the delimiter set above, so it has to come after that assignment.
    c.C_CSV_HeaderSelect_Delimiter = c.C_CSV_Delimiter;
    c.C_IsReadOnly = c.C_ReadOnly;
}

// Without its entries the document no longer counts as having a table, so the next arrangement
// builds one from its first measured record instead of widening the old one.
void Reset_CSV_Infoes(TCommonData& c) {
    c.C_CSV_FieldInfoes.clear();
    c.C_CSV_FieldInfoes.shrink_to_fit();
    c.C_CSV_ShowFieldIndexes.clear();
    c.C_CSV_ShowFieldIndexes.shrink_to_fit();
}

void Reset_CSV(TCustomEditor* Editor) {
    if (!Editor || !Editor->FCommon) return;
    // The view is switched off while the table and the settings still hold their values; only then
    // are they dropped.
    SetCSV_Form(Editor, false);
    Reset_CSV_Infoes(*Editor->FCommon);
    Reset_CSV_Datas(*Editor->FCommon);
}

// ---------------------------------------------------------------- splitting and measuring

void CalcFieldStrList(TCustomEditor* Editor, QStringView Text, QStringList& List, bool KeepEnds) {
    // With a comma as delimiter, a,"b,c",d gives three fields: a, "b,c" with its quotes, and d. A
    // doubled quote inside a quoted value toggles twice and so leaves the state as it was.
    List.clear();
    const char16_t delimiter = Editor->FCommon->C_CSV_Delimiter;
    QString field;
    bool quoted = false;
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = Text[i].unicode();
        if (u == u'"') {
            quoted = !quoted;
        } else if (!quoted) {
            const bool ends = u == delimiter || u == LEC_CR || u == LEC_LF ||
                              (KeepEnds && (u == LEC_CRLF || u == EOF_CHAR));
            if (ends) {
                // With KeepEnds the end code stays on the field so that its mark can be measured
                // later. Without it, a CR directly followed by LF is taken as one end; otherwise
                // the LF would add an empty field.
                if (KeepEnds)
                    field += QChar(u);
                else if (u == LEC_CR && i + 1 < n && Text[i + 1].unicode() == LEC_LF)
                    ++i;
                List << field;
                field.clear();
                continue;
            }
        }
        field += QChar(u);
    }
    // A text that stops right after an end adds nothing here: a,b, yields two fields, not three.
    if (!field.isEmpty()) List << field;
}

int32_t GetCSV_FieldStrWidth(TCustomEditor* Editor, QStringView Text) {
    const TCommonData& c = *Editor->FCommon;
    if (Text.isEmpty()) return 0;
    // The end-of-file code goes first, so that a delimiter or line end in front of it is seen as
    // the last character. An end's own width counts only while its mark is shown; the view is a
    // copy, so the caller's text is not shortened.
    if (Text.back().unicode() == EOF_CHAR) Text.chop(1);
    int32_t added = 0;
    if (!Text.isEmpty()) {
        const char16_t last = Text.back().unicode();
        if (IsReturnCode(last)) {
            Text.chop(1);
            if (c.C_CSV_ShowLineEndCode) added = c.C_ReturnWidth + c.C_CharHorzPos;
        } else if (last == c.C_CSV_Delimiter) {
            Text.chop(1);
            if (c.C_CSV_ShowDelimiter) added = c.C_CSV_DelimiterWidth;
        }
    }
    return GetPosXA(Editor, Text, 1, int32_t(Text.size()), false, true) + added;
}

// An index outside the table gives the table's whole width, the place just after the last field.
// Otherwise the left edge is the right edge less the stored width: edge 120 and width 70 give 50.
int32_t CSV_FieldLeft(const TCommonData& Common, int32_t Field) {
    if (Field < 0 || Field >= int32_t(Common.C_CSV_FieldInfoes.size())) return Common.C_CSV_AllWidth;
    const TCSV_FieldInfo& info = Common.C_CSV_FieldInfoes[size_t(Field)];
    return info.FieldPos - info.FieldWidth;
}

int32_t CSV_FieldTextLeft(TCustomEditor* Editor, QStringView Text, int32_t Field, int32_t From) {
    const TCommonData& c = *Editor->FCommon;
    const int32_t left = CSV_FieldLeft(c, Field), margin = c.C_CSV_FieldHorzMargin;
    if (Field < 0 || Field >= int32_t(c.C_CSV_FieldInfoes.size())) return left + margin;
    const TCSV_FieldInfo& info = c.C_CSV_FieldInfoes[size_t(Field)];
    // A left-aligned field needs no measuring, so the scan of the text is spared. From is the
    // 1-based index of the field's first character.
    if (info.FieldAlign != u'C' && info.FieldAlign != u'R') return left + margin;
    // The width of the field's text and of the mark that ends it.
    const auto at = [&](int32_t Pos) -> char16_t {
        return Pos >= 1 && Pos <= Text.size() ? Text[Pos - 1].unicode() : 0;
    };
    int32_t width = 0, p = From;
    bool quotes = false;
    const int32_t n = int32_t(Text.size());
    for (; p <= n; ++p) {
        const char16_t u = at(p);
        if (u == 0x0A || u == 0x0D || u == 0x7F || u == 0xFFFF) break;
        if (u == u'"')
            quotes = !quotes;
        else if (!quotes && u == c.C_CSV_Delimiter)
            break;
        int32_t units = 1;
        width += u == 0x09 ? c.C_CharWidth : GetCharAdvanceAt(Editor, Text, p, units);
        // A character may take several units; the loop's own step covers one of them and this
        // skips the rest.
        p += units - 1;
    }
    if (p <= n && at(p) == c.C_CSV_Delimiter) {
        if (c.C_CSV_ShowDelimiter) width += c.C_CSV_DelimiterWidth;
    } else if (c.C_CSV_ShowLineEndCode) {
        width += c.C_ReturnWidth + c.C_CharHorzPos;
    }
    // In a field 100 wide with margin 10, text 40 wide starts at 30 when centred and at 50 when
    // aligned right.
    const int32_t offset =
        info.FieldAlign == u'C' ? (info.FieldWidth - width) / 2 : info.FieldWidth - width - margin;
    // Text too wide for its field starts at the left margin instead of running out over the field
    // before it: 90 in that same field would be centred at 5 and is moved to 10.
    return left + std::max(offset, margin);
}

void GetCSV_FieldName(TCustomEditor* Editor, int32_t Index, const QString& FieldName, QString& Result) {
    const auto options = Editor->FCommon->C_CSV_FieldNameOption;
    Result = QString::number(int64_t(Index) + 1);
    // With no option set the number alone is the name, so a header is never left blank. Otherwise
    // the parts follow in the order number, letters, name: index 2 with number and name gives 3, a
    // space and the name.
    if (options.Empty()) return;
    if (!options.Contains(csvfnNumber)) Result.clear();
    if (options.Contains(csvfnAlphabet)) {
        QString letters;
        GetAlphabet(Index + 1, letters);
        Result = Result.isEmpty() ? letters : Result + u'-' + letters;
    }
    if (options.Contains(csvfnName)) Result = Result.isEmpty() ? FieldName : Result + u' ' + FieldName;
}

// ---------------------------------------------------------------- arrangement

void Arrange_CSV_From(TCustomEditor* Editor, QStringView Text, bool& First, int32_t FieldFrom,
                      int32_t FieldTo) {
    TCommonData& c = *Editor->FCommon;
    // A record of at most one unit is not measured and makes no table, so First stays true for the
    // next record.
    if (Text.size() <= 1) return;
    QStringList fields;
    CalcFieldStrList(Editor, Text, fields, true);
    const int32_t n = int32_t(fields.size());
    if (n == 0) return;
    // Only a record that meets no table builds one, and it sets the width of each of its fields.
    // Later records can only widen fields or append new ones.
    const bool created = First && !HasTable(c);
    if (created) {
        First = false;
        c.C_CSV_FieldCount = n;
        c.C_CSV_FieldInfoes.assign(size_t(n), TCSV_FieldInfo{});
        c.C_CSV_ShowFieldIndexes.assign(size_t(n), 0);
        c.C_CSV_FirstField = c.C_CSV_LastField = -1;
    } else if (n > int32_t(c.C_CSV_FieldInfoes.size())) {
        // Fields beyond the table's are added shown, named by their number.
        for (int32_t i = int32_t(c.C_CSV_FieldInfoes.size()); i < n; ++i) {
            TCSV_FieldInfo f;
            f.FieldName = DefaultFieldName(i);
            c.C_CSV_FieldInfoes.push_back(f);
            c.C_CSV_LastField = i;
            if (c.C_CSV_FirstField < 0) c.C_CSV_FirstField = i;
        }
        // A record of five fields meeting a table of three appends indexes 3 and 4. Their widths
        // are then measured in the loop below, if they lie in the wanted range.
        c.C_CSV_FieldCount = n;
        c.C_CSV_ShowFieldIndexes.resize(size_t(n), 0);
    }
    // A negative bound stands for the first field, or for the last field of this record. The range
    // limits widening only; a table being created measures all its fields whatever the range is.
    if (FieldFrom < 0) FieldFrom = 0;
    if (FieldTo < 0) FieldTo = n - 1;
    if (FieldFrom > FieldTo) std::swap(FieldFrom, FieldTo);
    const int32_t margins = 2 * c.C_CSV_FieldHorzMargin;
    for (int32_t i = 0; i < n; ++i) {
        TCSV_FieldInfo& f = c.C_CSV_FieldInfoes[size_t(i)];
        // The margin applies on both sides: text 40 wide with margin 10 asks for 60. The sum is
        // 64-bit and is capped only when stored.
        const int64_t wanted = int64_t(GetCSV_FieldStrWidth(Editor, fields[i])) + margins;
        if (created) {
            f.FieldWidth = Widened(0, wanted);
            f.FieldShow = true;
            f.FieldAlign = u'L';
            f.FieldName = DefaultFieldName(i);
            c.C_CSV_LastField = i;
            if (c.C_CSV_FirstField < 0) c.C_CSV_FirstField = i;
        } else if (i >= FieldFrom && i <= FieldTo) {
            f.FieldWidth = Widened(f.FieldWidth, wanted);
        }
        if (size_t(i) < c.C_CSV_ShowFieldIndexes.size()) c.C_CSV_ShowFieldIndexes[size_t(i)] = i;
    }
    // The count follows the table, not the record, so a shorter record does not lower it.
    c.C_CSV_FieldCount = int32_t(c.C_CSV_FieldInfoes.size());
    if (c.C_CSV_ShowFieldIndexes.size() < c.C_CSV_FieldInfoes.size())
        c.C_CSV_ShowFieldIndexes.resize(c.C_CSV_FieldInfoes.size(), 0);
    // Every field's edge follows, also those the record does not reach, so that no column overlaps.
    CalcFieldPoses(c);
}

// Measures the records that start in logical lines LineA up to but not including LineB. Ranges
// carries the spans measured by earlier calls, so that panes showing the same lines do not measure
// them twice.
void Arrange_CSV_Lines(TCustomEditor* Editor, std::vector<TCSV_ArrangeLines>& Ranges, int32_t FieldFrom,
                       int32_t FieldTo, int64_t LineA, int64_t LineB) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    if (LineA > LineB) std::swap(LineA, LineB);
    LineA = std::max<int64_t>(0, LineA);
    // The last logical line is measured too (the bound is exclusive).
    LineB = std::min<int64_t>(LineB, c.C_LastReturnCharY + 1);
    if (LineA >= LineB) return;
    const auto arranged = [&](int64_t line) {
        return std::any_of(Ranges.begin(), Ranges.end(), [line](const TCSV_ArrangeLines& r) {
            return line >= r.CSV_AL_Start && line < r.CSV_AL_Stop;
        });
    };
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(Editor, LineA);
    // The start comes back in shared temporary fields, so it is copied into locals before the walk
    // begins.
    const int32_t startMass = c.C_TempMassIndex, startIndex = c.C_TempMassCharIndex;
    if (startMass < 0 || startMass >= c.C_Lines->Count()) return;

    TArrangeProgress progress(Editor, LineB - LineA);
    if (!progress.Decide()) return;
    // The quote state and the gathered record live outside the block loop, because a quoted value
    // or a record may run on into the next block.
    bool first = true, quoted = false, done = false;
    int64_t line = LineA, recordLine = LineA;
    QString record;
    // Hands the record gathered so far to the measure (unless its line was measured before).
    const auto finish = [&]() {
        if (!arranged(recordLine)) {
            // The first record measured may have just made the table. Only now is the field count
            // known, so the progress window is decided here; false ends the walk, as does a stop
            // by the user.
            const bool hadTable = HasTable(c);
            Arrange_CSV_From(Editor, record, first, FieldFrom, FieldTo);
            if (!hadTable && !progress.Decide()) return false;
        }
        record.clear();
        return !progress.Step();
    };
    for (int32_t k = startMass; k < c.C_Lines->Count() && !done; ++k) {
        const TBlockText block(Editor, k);
        const QStringView text = block.Text();
        const int32_t n = block.Size();
        int32_t i = k == startMass ? startIndex : 1;
        int32_t from = i;
        for (; i <= n; ++i) {
            const char16_t u = text[i - 1].unicode();
            if (u == u'"') {
                quoted = !quoted;
                continue;
            }
            const bool eof = u == EOF_CHAR;
            // A quoted value that is still open at the end of the range ends there, so that a stray
            // quote never gathers the rest of the document.
            const bool cut = quoted && IsReturnCode(u) && line + 1 >= LineB;
            if (!eof && !cut && (quoted || !IsReturnCode(u))) {
                if (IsReturnCode(u)) ++line;
                continue;
            }
            // Both indexes are 1-based and i stands on the end code, which is left out: from 4 and
            // i 9 take the five units 4 to 8.
            record += text.mid(from - 1, i - from);
            from = i + 1;
            // The record is handed over before the end is tested, so that the last one, closed by
            // the end of the file or by the cut, is still measured.
            if (!finish() || eof || cut) {
                done = true;
                break;
            }
            recordLine = ++line;
            if (line >= LineB) {
                done = true;
                break;
            }
        }
        // The unfinished rest of the block is kept, and the record goes on in the next one.
        if (!done && from <= n) record += text.mid(from - 1, n - from + 1);
    }
    // Added only after the walk: put in earlier, it would make this call's own lines count as
    // measured already and nothing would be widened.
    Ranges.push_back({LineA, LineB});
    progress.Last();
}

void Arrange_CSV_Pages(TCustomEditor* Editor, int32_t FieldFrom, int32_t FieldTo) {
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    if (FieldFrom > FieldTo) std::swap(FieldFrom, FieldTo);
    if (!c.C_CSV_Form && !HasTable(c)) c.C_CSV_FieldCount = 0;
    std::vector<TCSV_ArrangeLines> ranges;
    const int64_t around = std::max<int32_t>(0, c.C_CSV_ModifyFieldWidthLineNum);
    ForEachPane(Editor, [&](TCustomEditor* pane) {
        Arrange_CSV_Lines(Editor, ranges, FieldFrom, FieldTo, pane->FVisibleFirstReturnCharY - around,
                          std::max(pane->FVisibleLastReturnCharY, pane->FVisibleFirstReturnCharY) + around);
    });
    // The order matters: the header can widen only fields that the lines have created, and the
    // finish takes the total width from the edges the header leaves.
    Arrange_CSV_Header(Editor);
    Arrange_CSV_Finish(Editor);
}

void Arrange_CSV_Header(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (!(c.C_CSV_Form || !c.C_CSV_Arranged) || !HasTable(c)) return;
    const QFontMetrics metrics(c.C_HScaleFont ? *c.C_HScaleFont : Editor->FFont);
    QString name;
    for (size_t i = 0; i < c.C_CSV_FieldInfoes.size(); ++i) {
        TCSV_FieldInfo& f = c.C_CSV_FieldInfoes[i];
        GetCSV_FieldName(Editor, int32_t(i), f.FieldName, name);
        // The header name can widen a field but not narrow it: a name 60 wide asks for 72, so a
        // field of 65 grows and one of 80 stays.
        f.FieldWidth = Widened(f.FieldWidth, int64_t(metrics.horizontalAdvance(name)) + 12);
    }
    CalcFieldPoses(c);
}

void Arrange_CSV_Finish(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    const int32_t last = c.C_CSV_LastField;
    // The table is as wide as the right edge of its last field, or 0 when no field has been set.
    c.C_CSV_AllWidth = last >= 0 && last < int32_t(c.C_CSV_FieldInfoes.size())
                           ? c.C_CSV_FieldInfoes[size_t(last)].FieldPos
                           : 0;
    // On a first arrangement the view is still off, so no line space is set here. A pane inside a
    // TEditors passes the value to that parent instead of setting its own.
    if (c.C_CSV_Form) {
        if (auto* box = qobject_cast<TEditors*>(Editor->FParentEditor))
            box->SetLineSpace(uint16_t(std::clamp(c.C_CSV_FieldVertMargin, 0, 0xFFFF)));
        else
            Editor->SetLineSpace(c.C_CSV_FieldVertMargin);
    }
    SetCSV_Form(Editor, true);
}

// ---------------------------------------------------------------- shown fields

void Set_ShowFieldIndexes_Init(TCustomEditor* Editor) {
    // Rebuilding the list takes three steps: this one, then Set_ShowFieldIndexes for each shown
    // field in order, then Set_ShowFieldIndexes_Final with the count reached.
    TCommonData& c = *Editor->FCommon;
    c.C_CSV_ShowFieldIndexes.assign(size_t(std::max(0, c.C_CSV_FieldCount)), 0);
    c.C_CSV_FirstField = c.C_CSV_LastField = -1;
}

void Set_ShowFieldIndexes(TCustomEditor* Editor, int32_t Index, int32_t& Count) {
    TCommonData& c = *Editor->FCommon;
    if (Count < 0) return;
    // Count is the number of entries written so far and thus the next free place; it is raised for
    // the caller's next call.
    if (size_t(Count) >= c.C_CSV_ShowFieldIndexes.size())
        c.C_CSV_ShowFieldIndexes.resize(size_t(Count) + 1, 0);
    c.C_CSV_ShowFieldIndexes[size_t(Count)] = Index;
    ++Count;
    if (c.C_CSV_FirstField < 0) c.C_CSV_FirstField = Index;
    c.C_CSV_LastField = Index;
}

void Set_ShowFieldIndexes_Final(TCustomEditor* Editor, int32_t Count) {
    TCommonData& c = *Editor->FCommon;
    // Cuts the list to the entries really written: with 0, 2 and 4 shown out of five fields it
    // holds three, and the total width is the right edge of field 4. That edge must be up to date
    // by then.
    c.C_CSV_ShowFieldIndexes.resize(size_t(std::max(0, Count)));
    c.C_CSV_AllWidth = 0;
    if (!c.C_CSV_ShowFieldIndexes.empty()) {
        const int32_t last = c.C_CSV_ShowFieldIndexes.back();
        if (last >= 0 && last < int32_t(c.C_CSV_FieldInfoes.size()))
            c.C_CSV_AllWidth = c.C_CSV_FieldInfoes[size_t(last)].FieldPos;
    } else {
        // With nothing shown, both bounds go to the last field of the table and the width stays 0.
        c.C_CSV_FirstField = c.C_CSV_LastField = c.C_CSV_FieldCount - 1;
    }
}

void Set_FieldShow_True_All(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_CSV_Form || !HasTable(c)) return;
    for (TCSV_FieldInfo& f : c.C_CSV_FieldInfoes)
        f.FieldShow = true;
    // The fields shown again take up room, so the edges are run anew before the final step reads
    // the last one.
    CalcFieldPoses(c);
    c.C_CSV_FieldCount = int32_t(c.C_CSV_FieldInfoes.size());
    Set_ShowFieldIndexes_Init(Editor);
    int32_t count = 0;
    for (int32_t i = 0; i < c.C_CSV_FieldCount; ++i)
        Set_ShowFieldIndexes(Editor, i, count);
    Set_ShowFieldIndexes_Final(Editor, count);
    SetCSV_Form(Editor, true);
}

// ---------------------------------------------------------------- queries

bool IsActiveFile_CSV_Form(TCustomEditor* Editor) {
    // Needs the view to be on as well as a table; IsActiveFile_CSV_File is content with the table
    // alone.
    return Editor && Editor->FCommon && Editor->FCommon->C_CSV_Form && HasTable(*Editor->FCommon);
}

bool IsActiveFile_CSV_File(TCustomEditor* Editor) {
    return Editor && Editor->FCommon && HasTable(*Editor->FCommon);
}

int32_t GetFieldCharInfo(TCustomEditor* Editor, int32_t FieldIndex, int32_t& Length, int64_t Line) {
    Length = 0;
    if (!IsActiveFile_CSV_Form(Editor)) return 0;
    const char16_t delimiter = Editor->FCommon->C_CSV_Delimiter;
    const QString text = LineText(Editor, Line);
    // The result is the number of units before the field. In ab,cde,f with a comma as delimiter,
    // field 1 gives 3 with Length 3. A line with too few fields answers for its last one: field 5
    // gives 7 with Length 1.
    int32_t field = 0, result = 0, length = 0;
    bool quoted = false;
    for (int32_t i = 1; i <= int32_t(text.size()); ++i) {
        const char16_t u = text[i - 1].unicode();
        if (IsLineEndOrEOF(u)) break;
        if (u == u'"') quoted = !quoted;
        if (!quoted && u == delimiter) {
            if (field == FieldIndex) break;
            ++field;
            result = i;
            length = 0;
            continue;
        }
        ++length;
    }
    Length = length;
    return result;
}

int32_t ModifyCurCharX_CSV_MoveVert(TCustomEditor* Editor, int32_t CharX, int64_t Line) {
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_CSV_Form) return CharX;
    int32_t length = 0;
    const int32_t start = GetFieldCharInfo(Editor, Editor->FCommon->C_CSV_CurrentField, length, Line);
    // Keeps the caret in the same field on the new line: for a field starting at 3 with length 3,
    // a column of 10 becomes 6.
    return std::clamp(CharX, start, start + length);
}

bool IsDoubleQuart_CSV(TCustomEditor* Editor, QStringView Text, int32_t From, int32_t To) {
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_CSV_Form) return false;
    if (Text.size() < To) return false;
    // An odd number of quotes from From up to but not including To means that To lies inside a
    // quoted value.
    int32_t quotes = 0;
    for (int32_t i = std::max(1, From); i < To; ++i)
        if (Text[i - 1].unicode() == u'"') ++quotes;
    return quotes % 2 == 1;
}

int32_t GetFieldTopCharIndex_Current(TCustomEditor* Editor, int32_t FieldNumber) {
    if (!Editor || !Editor->FCommon) return -1;
    const TCommonData& c = *Editor->FCommon;
    const int32_t len = int32_t(std::clamp<qsizetype>(c.C_CurLineStrLen, 0, c.C_CurLineStr.size()));
    // The field's start is given as the position of the delimiter before it, which equals the
    // number of units in front of the field: 3 for field 1 of ab,cde. A field the line does not
    // have gives the line's length.
    if (FieldNumber <= 0 && len > 0) return 0;
    const char16_t delimiter = c.C_CSV_Delimiter;
    int32_t field = 0;
    bool quoted = false;
    for (int32_t i = 1; i <= len; ++i) {
        const char16_t u = c.C_CurLineStr[i - 1].unicode();
        // The counter goes up only at a delimiter outside quotes, because the tests before it cut
        // the expression short.
        if (u == u'"')
            quoted = !quoted;
        else if (!quoted && u == delimiter && ++field == FieldNumber)
            return i;
    }
    return len;
}

bool Get_DoDrawSearchedWord(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    // This query also writes: it sets C_CSV_Arranged to whether a table exists, which decides if
    // hidden fields take up room in CalcFieldPoses.
    c.C_CSV_Arranged = HasTable(c);
    return c.C_CSV_Arranged ? c.C_CSV_DoDrawSearchedWord : c.C_CanDrawSearchedWord;
}

void Set_DoDrawSearchedWord(TCustomEditor* Editor) {
    // Can only switch the drawing off; when it is allowed, the flag is left as it was.
    if (!Get_DoDrawSearchedWord(Editor)) Editor->FCommon->C_DoDrawSearchedWord = false;
}

// ---------------------------------------------------------------- repaints

void Invalidate_Editor_Header(TCustomEditor* Editor, int32_t Index, bool All) {
    const TCommonData& c = *Editor->FCommon;
    // Call it before C_CSV_CurrentField is changed to Index: afterwards the two are equal and
    // nothing is repainted.
    if (Index == c.C_CSV_CurrentField) return;
    if (!c.C_CSV_Key_Mode || All)
        Editor->InvalidateEditors();
    else
        InvalidateHeader(Editor, Index);
}

void InvalidateHeader(TCustomEditor* Editor, int32_t Index) {
    const TCommonData& c = *Editor->FCommon;
    if (!c.C_CSV_Form || !HasTable(c)) return;
    ForEachPane(Editor, [&](TCustomEditor* pane) {
        // Both the new field and the current one are repainted, so that the old highlight goes as
        // the new one appears.
        for (const int32_t field : {Index, c.C_CSV_CurrentField}) {
            if (field < 0 || field >= int32_t(c.C_CSV_FieldInfoes.size())) continue;
            const TCSV_FieldInfo& f = c.C_CSV_FieldInfoes[size_t(field)];
            const int32_t right = f.FieldPos + pane->FMarginXA;
            const int32_t left = right - f.FieldWidth - c.C_CSV_FieldHorzMargin - 1;
            // QRect's corners are inclusive, hence the 1 taken off. An edge of 120, width 70, pane
            // margin 5 and field margin 10 mark x from 44 to 124 over the pane's full height.
            pane->InvalidateAddRect(QRect(QPoint(left, 0), QPoint(right - 1, pane->FClientHeight - 1)), true);
        }
    });
}
