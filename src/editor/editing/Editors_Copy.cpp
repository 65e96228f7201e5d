/*
 * Copies or cuts text to the clipboard, either as one running stretch or as a box of rows, in
 * UTF-16 or by way of code page 932. SelCopy turns the selection into block and character
 * positions and picks CopySerial or CopyBox; CopySerialText does the same for two document
 * indexes. Both walkers load the text block by block, drop or replace control codes and line ends,
 * and collect the rest in an Assembly. CopyFrame surrounds the walk: Open must succeed before
 * anything is put, and Finish hands the text over. Only a result of Copied lets SelCut delete the
 * selection.
 */
#include "Editors_Copy.h"

#include <QLabel>
#include <algorithm>
#include <new>

#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_SelDelete.h"
#include "Editors_Utils.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_Walk.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_Clipbrds.h"
#include "foundation/M_Files.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Utils.h"
#include "platform/CodePages.h"
#include "platform/MemoryStatus.h"
#include "platform/Tuning.h"

namespace {

QString N(int64_t v) {
    QString s;
    ThousandFormat((long double)v, s);
    return s;
}

QString LineEndText(TLineEndCodeType t) {
    switch (t) {
    case leCR:
        return QStringLiteral("\r");
    case leLF:
        return QStringLiteral("\n");
    // leCRLF ends up here, as does any value other than the two above.
    default:
        return QStringLiteral("\r\n");
    }
}

QString FailedText(const QString& routine, bool box) {
    return QStringLiteral("\r\nEditors_Assist -> ") + routine + QStringLiteral("\r\n") +
           (box ? QStringLiteral("箱型選択テキストのコピーは失敗しました。\r\n")
                : QStringLiteral("選択テキストのコピーは失敗しました。\r\n")) +
           QStringLiteral("選択テキストが大き過ぎるのが原因かもしれません。\r\n"
                          "共用ワークファイル、個別ワークファイル、メモファイル\r\n"
                          "などをクリップボードの代わりに使用してください。\r\n"
                          "ミレザエディタを再起動してください。");
}

// The text being assembled: UTF-16 for a Unicode copy; for an ANSI copy, code page 932 bytes, the
// kept characters of one piece gathered first and converted at each line end and block end.
class Assembly {
  public:
    explicit Assembly(bool ansi) : ansi_(ansi) {}
    // Bytes counted per character in estimates. For code page 932 it is a lower bound, since a
    // double-byte character takes two; the byte array then grows past its reserve.
    int64_t Unit() const { return ansi_ ? 1 : 2; }
    void Reserve(int64_t bytes) {
        // Refuses more than INT32_MAX units with the same exception a failed allocation gives, so
        // Open handles both in one place. In Unicode 4294967294 bytes still pass, being 2147483647
        // units.
        if (bytes < 0 || bytes / Unit() > int64_t(INT32_MAX)) throw std::bad_alloc();
        if (ansi_)
            bytes_.reserve(qsizetype(bytes));
        else
            text_.reserve(qsizetype(bytes / 2));
    }
    void AppendExisting(const QString& existing) {
        if (ansi_)
            bytes_ += plat::EncodeCodePage(plat::CP_SJIS, existing);
        else
            text_ += existing;
        // Marks where the old clipboard text ends. It has to be called before the first Put, or
        // new text would be counted as old.
        existingBytes_ = Bytes();
    }
    void Put(char16_t u) {
        if (ansi_)
            pending_.append(QChar(u));
        else
            text_.append(QChar(u));
        ++chars_;
    }
    // Characters First .. First + Count - 1 that are copied unchanged.
    void PutRun(const QChar* first, qsizetype count) {
        // Gathering UTF-16 first means one conversion for a whole piece instead of one for each
        // character.
        if (ansi_)
            pending_.append(first, count);
        else
            text_.append(first, count);
        chars_ += count;
    }
    // The line end joins the waiting characters before the conversion, so line and line end are
    // encoded in one call and in the right order. It adds to the line-end count, not to the
    // character count.
    void PutLineEnd(const QString& lineEnd) {
        if (ansi_) {
            pending_ += lineEnd;
            Flush();
        } else {
            text_ += lineEnd;
        }
        ++lineEnds_;
    }
    // Bytes does not see characters that still wait in pending_, so this has to run before sizes
    // are reported. For a Unicode copy it does nothing.
    void Flush() {
        if (!ansi_ || pending_.isEmpty()) return;
        bytes_ += plat::EncodeCodePage(plat::CP_SJIS, pending_);
        pending_.clear();
    }
    // The last character of what is assembled so far, 0 when nothing.
    char16_t Last() const {
        if (ansi_) return bytes_.isEmpty() ? 0 : char16_t(uint8_t(bytes_.back()));
        return text_.isEmpty() ? 0 : text_.back().unicode();
    }
    int64_t Bytes() const { return ansi_ ? int64_t(bytes_.size()) : int64_t(text_.size()) * 2; }
    // With 10 old characters in Unicode and 5 new ones this is 30 - 20 = 10 bytes.
    int64_t WrittenBytes() const { return Bytes() - existingBytes_; }
    int64_t ExistingBytes() const { return existingBytes_; }
    int64_t Chars() const { return chars_; }
    int64_t LineEnds() const { return lineEnds_; }
    // The clipboard text: the ANSI bytes read back through code page 932.
    QString Text() {
        // Without this, characters put since the last line end would be missing from an ANSI copy.
        Flush();
        // The way through code page 932 and back makes the clipboard text show what that code page
        // can hold; a character it lacks comes back as its substitute.
        return ansi_ ? plat::DecodeCodePage(plat::CP_SJIS, bytes_) : text_;
    }

  private:
    bool ansi_;
    QString text_, pending_;
    QByteArray bytes_;
    int64_t existingBytes_ = 0, chars_ = 0, lineEnds_ = 0;
};

// The frame the four assemblers share: the channel settings, append mode, the memory question,
// the progress window and the hand-over to the clipboard.
class CopyFrame {
  public:
    // Dereferences the editor and its FCommon at once, so callers must have tested both for null.
    CopyFrame(TCustomEditor* editor, bool ansi, bool box, const char* routine)
        : e_(editor), c_(*editor->FCommon), box_(box), routine_(QString::fromLatin1(routine)), out(ansi) {}
    // Ends the progress display on every way out, including early returns and exceptions.
    ~CopyFrame() { Finalize_Progress(shown_, form_); }

    // Steps 1 to 8: false when nothing is to be copied (empty document, declined question, no memory).
    bool Open(int64_t estimate, bool more, uint8_t ctrlCodeSet) {
        e_->SetCurLineToStrMass();
        if (!c_.C_Lines || c_.C_Lines->Count() == 0) return false;
        // Fills keepC1 and keepC0, which Keeps consults for each control character; the walk must
        // not start before this.
        SetCtrlCodeInfo(c_.C_CurrentCharCode, c_.C_WorkFileCharCode, ctrlCodeSet, keepC1, keepC0);
        QString existing;
        // Appending needs readable text on the clipboard; without it the copy goes on as a new
        // one. For a new copy the clipboard is emptied here, before the memory question, so
        // declining leaves it empty.
        more_ = more && GetClipboardText(existing);
        if (!more_) ClearClipboard();
        if (!MemoryOk(estimate)) return false;
        if (more_) {
            // The old text is assembled again together with the new one, so its size counts
            // towards the memory needed.
            estimate += int64_t(existing.size()) * out.Unit();
            if (!box_ && !MemoryOk(estimate)) return false;
            // A box copy puts the question once at most, whereas the serial copy above may ask
            // again for the larger size.
            if (box_ && !asked_ && !MemoryOk(estimate)) return false;
        }
        // The planned size in bytes, old text included; Grow measures the box rows against it.
        capacity_ = estimate;
        try {
            out.Reserve(estimate);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (more_) {
            out.AppendExisting(existing);
            // An appended box must start on a row of its own, so a line end is added if the old
            // text lacks one. A serial copy continues directly behind the old text.
            if (box_ && !existing.isEmpty() && existing.back() != u'\r' && existing.back() != u'\n')
                out.PutLineEnd(boxLineEnd);
        }
        return true;
    }

    // The memory check: asks when less physical memory is available than Need bytes.
    bool MemoryOk(int64_t need) {
        const int64_t avail = plat::AvailablePhysicalMemory();
        // A negative figure counts as enough memory, so the user is not asked when no usable
        // amount is known.
        if (avail < 0 || avail >= need) return true;
        // Set whatever the answer is; the box copy uses it to avoid asking again.
        asked_ = true;
        return DoCopy_TooMuchMemory(e_, need);
    }

    // A box row needs N more units: grows the planned block, asking once per copy when memory is short.
    bool Grow(int64_t n, int64_t rowsLeft, int64_t columns) {
        const int64_t unit = out.Unit();
        // Example in Unicode: 90 units assembled, 12 more needed and 200 bytes planned. As 102 * 2
        // = 204 is not below 200, the plan grows; with 10 columns and 3 rows left it rises by 60
        // to 260 bytes.
        if ((out.Bytes() / unit + n) * unit < capacity_) return true;
        capacity_ += std::max(n, columns * rowsLeft) * unit;
        // Once the user has agreed, later growth goes through without a question.
        if (!asked_ && !MemoryOk(capacity_)) return false;
        return true;
    }

    void StartProgress(int64_t chars, TEditProgress kind) {
        const int64_t limit =
            box_ ? plat::Tuned().CopyBoxProgressChars : plat::Tuned().CopySerialProgressChars;
        // Short copies run without a window; form_ then stays null and Report has nothing to show.
        if (chars <= limit) return;
        Create_Progress(form_, routine_);
        shown_ = form_ != nullptr;
        if (shown_)
            form_->StartProgress(e_->GetEditControl(), c_.C_CurrentFileName, QString(), chars, 1, true, true,
                                 kind, uint8_t(e_->GetUndoType()));
    }

    // The report after a block: false when the user stopped.
    bool Report(int64_t scanned, int64_t lineCount, int64_t done, int64_t total, int64_t charsTotal) {
        // Without a window there is no way to stop, so the walk is told to go on.
        if (!shown_) return true;
        bool stop = false;
        ShowProgress(true, form_, stop, scanned);
        if (form_->DoShowForm) {
            const int64_t written = out.WrittenBytes();
            form_->ShowSaveSizeC(more_, written, written, written + out.ExistingBytes(), out.LineEnds(),
                                 lineCount);
            if (done > 0 && form_->State2LabelA) {
                // Projects the final size from the share done: 3000 bytes after 1000 of 4000
                // characters forecast 12000 bytes, which FileSize_KB then converts. The test on
                // done keeps the division away from zero.
                const int64_t forecast = FileSize_KB(int64_t((long double)written / done * total));
                QString t = form_->State2LabelA->text() + QStringLiteral(" → 予測：") + N(forecast);
                if (more_) t += QStringLiteral(" / ") + N(forecast + FileSize_KB(out.ExistingBytes()));
                form_->State2LabelA->setText(t + form_->StateUnitStr2);
            }
            if (box_ && done > 0) {
                // Same projection for the characters in the box, 50 after 10 of 200 rows giving
                // 1000. It is capped because a box cannot hold more than the whole range it lies
                // in.
                const int64_t expect =
                    std::min<int64_t>(charsTotal, int64_t((long double)out.Chars() / done * total));
                form_->MaxStrA = QStringLiteral(" ： 箱型選択 ： ") + N(out.Chars()) +
                                 QStringLiteral(" → 予測：") + N(expect) + QStringLiteral(" 個");
            }
        }
        return !stop;
    }

    // A NUL in the text: the notice, and the walk ends.
    void NulStop() {
        MessageDlgCenterPos(QStringLiteral("\r\nNULL文字が存在します。\r\nここで終了します。"), mtInformation,
                            mbOKOnly, mbOK, e_->GetEditControl());
        // Ends the outer loop of the serial walk, makes Finish skip the comparison and turns the
        // result into Stopped.
        nul_ = true;
    }

    // Steps 11 and 12: the text goes to the clipboard; a copy that does not come back is reported.
    TCopyResult Finish(bool complete) {
        const QString text = out.Text();
        // Runs after a stop too, so the part assembled until then reaches the clipboard.
        SetClipboardText(text);
        if (!nul_) {
            QString back;
            // Reading the text back is how a failed hand-over is noticed, since the call above
            // reports nothing here. The comparison is left out after a NUL.
            if (!GetClipboardText(back) || back != text) {
                MessageDlgCenterPos(FailedText(routine_, box_), mtError, mbOKOnly, mbOK,
                                    e_->GetEditControl());
                return TCopyResult::Failed;
            }
        }
        // Copied stands for the whole text; a user stop, a declined question or a NUL gives
        // Stopped, although text was handed over.
        return complete && !nul_ ? TCopyResult::Copied : TCopyResult::Stopped;
    }

    // An exception in the walk: what was assembled goes to the clipboard, the report, then it goes on.
    [[noreturn]] void Fail(const std::exception& e) {
        SetClipboardText(out.Text());
        Message_Error_Editor(QStringLiteral("Editors_Assist -> ") + routine_ + QStringLiteral("\r\n") +
                                 QString::fromUtf8(e.what()),
                             e_->GetEditControl());
        // Rethrows the exception being handled, so this method may be called only from inside a
        // catch block; elsewhere the program would end.
        throw;
    }

    // A tab passes whatever the settings are. Line-end codes do not get this far, because both
    // walkers deal with them first.
    bool Keeps(char16_t u) const {
        if (u >= 0x80 && u <= 0x9F) return keepC1;
        if (u < 0x20 && u != 0x09) return keepC0;
        return true;
    }

    TCustomEditor* e_;
    TCommonData& c_;
    bool box_;
    QString routine_;
    Assembly out;
    bool keepC0 = false, keepC1 = false;
    QString boxLineEnd;
    bool nul_ = false;

  private:
    // more_ is true only if old text was really read, not merely if appending was asked for.
    bool more_ = false, asked_ = false, shown_ = false;
    int64_t capacity_ = 0;
    TEditProgressForm* form_ = nullptr;
};

// A character every channel copies as it stands (printable, not a line-end code, the end mark or C1).
inline bool Plain(char16_t u) {
    // A tab fails this test and takes the slower way through Keeps, which lets it pass. A NUL
    // fails too, so a run cannot carry one into the text.
    return u >= 0x20 && u != LEC_CRLF && !(u >= 0x80 && u <= 0x9F) && u != EOF_CHAR;
}

// Holds a block loaded for the walk and releases it on every path.
struct MassUse {
    TCustomEditor* e;
    PStrMass m;
    // Records the result of DoLoadMassInfo; the destructor releases the block only if that was
    // true. The members are initialised in this order, so m is fetched before the load.
    bool loaded;
    MassUse(TCustomEditor* editor, int32_t index)
        : e(editor), m(editor->FCommon->C_Lines->Get(index)), loaded(DoLoadMassInfo(editor, index)) {}
    ~MassUse() {
        if (loaded) DeleteMassInfo(e, m);
    }
};

// Positions count from 1 inside a block, and StopPos is the first position no longer copied.
// Blocks between the first and the last are taken whole.
TCopyResult CopySerial(TCustomEditor* Editor, bool ansi, int32_t FirstMass, int32_t StartPos,
                       int32_t LastMass, int32_t StopPos, int64_t LineCount, int64_t CharCount, bool More,
                       int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    if (!Editor || !Editor->FCommon) return TCopyResult::Nothing;
    const char* routine = ansi ? "CopyToClipboardSerialA" : "CopyToClipboardSerialW";
    CopyFrame f(Editor, ansi, false, routine);
    TCommonData& c = f.c_;
    // Each of the three stored line-end kinds gets its own replacement, so a text with mixed line
    // ends can keep them or have them unified, as the setting says.
    const QString endCRLF = LineEndText(GetLineEndCodeTypeFrom(c.C_CurrentCharCode, ALineEndCodeSet, leCRLF));
    const QString endCR = LineEndText(GetLineEndCodeTypeFrom(c.C_CurrentCharCode, ALineEndCodeSet, leCR));
    const QString endLF = LineEndText(GetLineEndCodeTypeFrom(c.C_CurrentCharCode, ALineEndCodeSet, leLF));
    // One extra unit is planned per line, since a line end stored as one character can become two.
    // In Unicode 100 characters on 4 lines give (100 + 4 + 2) * 2 = 212 bytes.
    if (!f.Open((std::max<int64_t>(CharCount, 0) + std::max<int64_t>(LineCount, 0) + 2) * f.out.Unit(), More,
                ACtrlCodeSet))
        return TCopyResult::Nothing;
    f.StartProgress(CharCount, fpCopySerialToClipboard);
    bool complete = true;
    try {
        const int32_t count = c.C_Lines->Count();
        // A range that does not fit the blocks skips the walk, but Finish still runs.
        if (0 <= FirstMass && FirstMass <= LastMass && LastMass < count) {
            int64_t done = 0;
            for (int32_t k = FirstMass; k <= LastMass && complete && !f.nul_; ++k) {
                if (c.C_Lines->Get(k)->CharCount == 0) continue;
                MassUse use(Editor, k);
                const QString& s = use.m->MassStr;
                const int32_t from = k == FirstMass ? std::max(StartPos, 1) : 1;
                // With StartPos 3 and StopPos 6 in one block, characters 3, 4 and 5 are copied.
                // The string's real length is the upper limit in each case, so the index cannot
                // run past it.
                const int32_t to =
                    std::min<int32_t>(k == LastMass ? StopPos - 1 : use.m->CharCount, int32_t(s.size()));
                const QChar* text = s.constData();
                int32_t i = from;
                for (; i <= to; ++i) {
                    // A run of characters that pass unchanged goes in one piece.
                    int32_t j = i;
                    while (j <= to && Plain(text[j - 1].unicode()))
                        ++j;
                    if (j > i) {
                        f.out.PutRun(text + i - 1, j - i);
                        i = j;
                        if (i > to) break;
                    }
                    const char16_t u = text[i - 1].unicode();
                    // The text before the NUL is kept and converted before the notice appears.
                    if (u == 0) {
                        f.out.Flush();
                        f.NulStop();
                        break;
                    }
                    if (u == LEC_LF)
                        f.out.PutLineEnd(endLF);
                    else if (u == LEC_CR)
                        f.out.PutLineEnd(endCR);
                    else if (u == LEC_CRLF)
                        f.out.PutLineEnd(endCRLF);
                    else if (u == EOF_CHAR)
                        break;
                    else if (f.Keeps(u))
                        f.out.Put(u);
                }
                // Converts the rest of the block, so that Report counts it in the size shown.
                f.out.Flush();
                // i stands on the character that ended the walk, or just behind the last one. From
                // 1 to 10 without a break it is 11 and 10 are counted; a NUL at 5 gives 4.
                const int64_t scanned = std::max(0, std::min(i, to + 1) - from);
                done += scanned;
                if (!f.Report(scanned, LineCount, done, CharCount, CharCount)) complete = false;
            }
        }
    } catch (const std::exception& e) {
        f.Fail(e);
    }
    return f.Finish(complete);
}

// Walks line by line from the first block and splits wrapped lines into screen rows. From each row
// it takes the characters between the two horizontal positions. The row counter decides where to
// end, so no last block is passed in.
TCopyResult CopyBox(TCustomEditor* Editor, bool ansi, int32_t FirstMass, int32_t StartPos, int32_t StartX,
                    int32_t StopX, int64_t FirstRow, int64_t LastRow, bool More, int32_t ALineEndCodeSet,
                    uint8_t ACtrlCodeSet) {
    if (!Editor || !Editor->FCommon) return TCopyResult::Nothing;
    const char* routine = ansi ? "CopyToClipboardBoxA" : "CopyToClipboardBoxW";
    CopyFrame f(Editor, ansi, true, routine);
    TCommonData& c = f.c_;
    f.boxLineEnd =
        LineEndText(GetLineEndCodeType_Box(c.C_UseLineEndCode, c.C_CurrentCharCode, ALineEndCodeSet));
    const int64_t rows = std::max<int64_t>(LastRow - FirstRow + 1, 0);
    // Width of the box in space characters: 80 pixels at 8 each are 10 columns. A width of zero or
    // less in the settings gives 0 instead of a division by zero.
    const int64_t columns = c.C_SpaceCharWidth > 0 ? std::abs(StopX - StartX) / c.C_SpaceCharWidth : 0;
    // Two units are planned per row for its line end: 5 rows of 10 columns give (5 * 12 + 1) * 2 =
    // 122 bytes. Narrow characters can need more, which Grow covers row by row.
    if (!f.Open((rows * (columns + 2) + 1) * 2, More, ACtrlCodeSet)) return TCopyResult::Nothing;
    // Counts the whole range between the selection's two ends, not just the box. It serves the
    // progress window and the cap on the forecast.
    const int64_t charCount =
        (c.C_SelStopCharIndex - c.C_SelStopOverCharX) - (c.C_SelStartCharIndex - c.C_SelStartOverCharX);
    f.StartProgress(charCount, fpCopyBoxToClipboard);
    bool complete = true, done = false;
    int64_t row = FirstRow;
    try {
        const int32_t count = c.C_Lines->Count();
        for (int32_t k = std::max(FirstMass, 0); k < count && !done && complete; ++k) {
            if (c.C_Lines->Get(k)->CharCount == 0) continue;
            MassUse use(Editor, k);
            const QString& s = use.m->MassStr;
            const int32_t n = int32_t(s.size());
            const int32_t from = k == FirstMass ? std::max(StartPos, 1) : 1;
            int32_t i = from;
            while (i <= n && !done) {
                // Finds the code that ends the line; end is n + 1 if the block has none left. For
                // two letters, a line end and two letters it is 3, then 6.
                int32_t end = i;
                while (end <= n) {
                    const char16_t u = s[end - 1].unicode();
                    if (u == LEC_LF || u == LEC_CR || u == LEC_CRLF || u == EOF_CHAR || u == 0) break;
                    ++end;
                }
                // Tested before the rows are cut, so nothing of a line that runs into a NUL is
                // copied.
                if (end <= n && s[end - 1].unicode() == 0) {
                    f.out.Flush();
                    f.NulStop();
                    done = true;
                    break;
                }
                int32_t rowStart = i;
                for (;;) {
                    int32_t rowLast = end - 1;
                    if (c.C_WordWrap && rowStart < end) {
                        bool lineEnd = false;
                        rowLast = GetWordWrapIndex(Editor, s, rowStart, end, lineEnd);
                        // A wrap position outside the line, or before the row's start, is replaced
                        // by the line's end. This keeps rowStart moving forward, so the loop ends.
                        if (rowLast >= end || rowLast < rowStart) rowLast = end - 1;
                    }
                    const auto [first, last] = GetBoxRowSpan(Editor, s, rowStart, rowLast, StartX, StopX);
                    // The characters of the row plus two for its line end; a row the box does not
                    // touch is planned with 3.
                    const int64_t need = last >= first ? int64_t(last - first + 1) + 2 : 3;
                    if (!f.Grow(need, LastRow - row + 1, columns)) {
                        // A declined question ends the walk, and the result will be Stopped.
                        complete = false;
                        done = true;
                        break;
                    }
                    // The span is empty when the row has nothing inside the box. The row still
                    // gets its line end below, so the rows keep their places.
                    for (int32_t j = first; j <= last; ++j) {
                        const char16_t u = s[j - 1].unicode();
                        if (f.Keeps(u)) f.out.Put(u);
                    }
                    // The last row gets no line end: a box of 3 rows holds 2 of them.
                    if (row >= LastRow) {
                        f.out.Flush();
                        done = true;
                        break;
                    }
                    f.out.PutLineEnd(f.boxLineEnd);
                    ++row;
                    // The line's last row is done; otherwise the next row starts right behind this
                    // one.
                    if (rowLast >= end - 1) break;
                    rowStart = rowLast + 1;
                }
                // The end mark closes the document, so the walk ends even if the box reaches
                // further down.
                if (end <= n && s[end - 1].unicode() == EOF_CHAR) done = true;
                // Steps over the line-end code itself.
                i = end + 1;
            }
            f.out.Flush();
            const int64_t scanned = std::max(0, std::min(i, n + 1) - from);
            // The last row leaves the loop before row is raised, hence the extra 1: rows 10 to 12
            // finish with row at 12 and report 3 of 3.
            if (!f.Report(scanned, rows, row - FirstRow + (done ? 1 : 0), rows, charCount)) complete = false;
        }
    } catch (const std::exception& e) {
        f.Fail(e);
    }
    return f.Finish(complete);
}

// Working cursor and selection order around a command; both come back on every path.
struct CommandScope {
    TCustomEditor* e;
    explicit CommandScope(TCustomEditor* editor) : e(editor) {
        ChangeWorkingCursor(e);
        e->ResetSelectInfo();
    }
    ~CommandScope() {
        // Undoes the constructor's steps in reverse order.
        e->RestoreSelectInfo();
        RestoreCursor(e);
    }
};

} // namespace

TCopyResult CopyToClipboardSerialW(TCustomEditor* Editor, int32_t FirstMass, int32_t StartPos,
                                   int32_t LastMass, int32_t StopPos, int64_t LineCount, int64_t CharCount,
                                   bool More, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    return CopySerial(Editor, false, FirstMass, StartPos, LastMass, StopPos, LineCount, CharCount, More,
                      ALineEndCodeSet, ACtrlCodeSet);
}

TCopyResult CopyToClipboardSerialA(TCustomEditor* Editor, int32_t FirstMass, int32_t StartPos,
                                   int32_t LastMass, int32_t StopPos, int64_t LineCount, int64_t CharCount,
                                   bool More, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    return CopySerial(Editor, true, FirstMass, StartPos, LastMass, StopPos, LineCount, CharCount, More,
                      ALineEndCodeSet, ACtrlCodeSet);
}

TCopyResult CopyToClipboardBoxW(TCustomEditor* Editor, int32_t FirstMass, int32_t StartPos, int32_t StartX,
                                int32_t StopX, int64_t FirstRow, int64_t LastRow, bool More,
                                int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    return CopyBox(Editor, false, FirstMass, StartPos, StartX, StopX, FirstRow, LastRow, More,
                   ALineEndCodeSet, ACtrlCodeSet);
}

TCopyResult CopyToClipboardBoxA(TCustomEditor* Editor, int32_t FirstMass, int32_t StartPos, int32_t StartX,
                                int32_t StopX, int64_t FirstRow, int64_t LastRow, bool More,
                                int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    return CopyBox(Editor, true, FirstMass, StartPos, StartX, StopX, FirstRow, LastRow, More, ALineEndCodeSet,
                   ACtrlCodeSet);
}

// Rounds up to whole megabytes, so 1 byte is shown as 1 and 1048577 bytes as 2. Only an explicit
// yes returns true. Editor may be null; the message then has no parent control.
bool DoCopy_TooMuchMemory(TCustomEditor* Editor, int64_t Size) {
    const QString text = QStringLiteral("選択テキストのコピーには") + QStringLiteral("約") +
                         N((Size + 1048575) / 1048576) + QStringLiteral("MBのメモリが必要です。") +
                         QStringLiteral("\r\n") + QStringLiteral("実行に必要なメモリが不足しています。") +
                         QStringLiteral("\r\n") +
                         QStringLiteral("すべてのテキストをコピーできないかもしれません。") +
                         QStringLiteral("\r\n") + QStringLiteral("コピーを実行しますか？");
    return MessageDlgCenterPos(text, mtConfirmation, mbYesNo, mbYes,
                               Editor ? Editor->GetEditControl() : nullptr) == mrYes;
}

TCopyResult SelCopy(TCustomEditor* Editor, bool IsShift_JIS, bool More, int32_t ALineEndCodeSet,
                    uint8_t ACtrlCodeSet) {
    if (!Editor || !Editor->FCommon) return TCopyResult::Nothing;
    // Must stand before the selection fields are read, because it puts start and stop in order;
    // the walkers rely on start coming first.
    CommandScope scope(Editor);
    const TCommonData& c = *Editor->FCommon;
    switch (c.C_SelectType) {
    case stSerial:
    case stLine:
    case stAll: {
        // Position of the line's start in the block plus the caret column, less the part of the
        // column that lies beyond the line's end. With 101, 12 and 4 this gives 109.
        const int32_t startPos = c.C_SelStartMassCharIndex + c.C_SelStartCharX - c.C_SelStartOverCharX;
        const int32_t stopPos = c.C_SelStopMassCharIndex + c.C_SelStopCharX - c.C_SelStopOverCharX;
        const int64_t lines = c.C_SelStopCharY - c.C_SelStartCharY + 1;
        const int64_t chars =
            (c.C_SelStopCharIndex - c.C_SelStopOverCharX) - (c.C_SelStartCharIndex - c.C_SelStartOverCharX);
        return CopySerial(Editor, IsShift_JIS, c.C_SelStartMassIndex, startPos, c.C_SelStopMassIndex, stopPos,
                          lines, chars, More, ALineEndCodeSet, ACtrlCodeSet);
    }
    case stBox:
    case stHScale:
        // Only the line's start is passed, not the column, because the box takes its left and
        // right edges from the horizontal positions.
        return CopyBox(Editor, IsShift_JIS, c.C_SelStartMassIndex, c.C_SelStartMassCharIndex, c.C_SelStartX,
                       c.C_SelStopX, c.C_SelStartCharY, c.C_SelStopCharY, More, ALineEndCodeSet,
                       ACtrlCodeSet);
    default:
        return TCopyResult::Nothing;
    }
}

TCopyResult SelCut(TCustomEditor* Editor, bool IsShift_JIS, bool More, int32_t ALineEndCodeSet,
                   uint8_t ACtrlCodeSet) {
    // The selection order is already restored when this returns, so SelDelete works outside
    // SelCopy's scope.
    const TCopyResult r = SelCopy(Editor, IsShift_JIS, More, ALineEndCodeSet, ACtrlCodeSet);
    // The selection goes only once its whole text is safe on the clipboard.
    if (r == TCopyResult::Copied) SelDelete(Editor, false);
    return r;
}

// StopCharIndex is not copied itself. Equal indexes are let through and give an empty stretch; a
// stop before the start gives Nothing and leaves the clipboard alone.
TCopyResult CopySerialText(TCustomEditor* Editor, int64_t StartCharIndex, int64_t StopCharIndex,
                           bool IsShift_JIS, bool More, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    if (!Editor || !Editor->FCommon || StopCharIndex < StartCharIndex) return TCopyResult::Nothing;
    TCommonData& c = *Editor->FCommon;
    c.C_CalcFlag = 8;
    CalcTempInfoFromCharIndex(Editor, StartCharIndex);
    // These values are saved now because the second calculation writes to the same C_Temp fields.
    const int32_t firstMass = c.C_TempMassIndex;
    // Start index 1000 in a line that begins at index 990 and at block position 41 gives position
    // 51.
    const int32_t startPos = c.C_TempMassCharIndex + int32_t(StartCharIndex - c.C_TempLineTopCharIndex);
    const int64_t firstLine = c.C_TempLine;
    c.C_CalcFlag = 10;
    CalcTempInfoFromCharIndex(Editor, StopCharIndex);
    const int32_t lastMass = c.C_TempMassIndex;
    const int32_t stopPos = c.C_TempMassCharIndex + int32_t(StopCharIndex - c.C_TempLineTopCharIndex);
    const int64_t lines = c.C_TempLine - firstLine + 1;
    return CopySerial(Editor, IsShift_JIS, firstMass, startPos, lastMass, stopPos, lines,
                      StopCharIndex - StartCharIndex, More, ALineEndCodeSet, ACtrlCodeSet);
}
