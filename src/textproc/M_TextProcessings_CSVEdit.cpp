#include "M_TextProcessings_CSVEdit.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "M_TextProcessings.h"
#include "M_TextProcessings_Run.h"
#include "foundation/M_Msgs.h"
#include "editor/store/EditProgressF.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_Strings.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Exceptions.h"

bool IsCSVEditWide(TCharacterCodeType Code) {
    switch (Code) {
    case ccShift_JIS:
    case ccJIS:
    case ccEUC_JP:
    case ccUTF8:
    case ccUTF8_BOM:
    case ccUTF7:
        return false;
    default:
        return true;
    }
}

namespace {

constexpr int64_t kProgressBytes = 1048576, kProgressLines = 100000, kRefreshLines = 10000;

bool IsWideInput(TCharacterCodeType Code) {
    return Code == ccUTF16LE || Code == ccUTF16LE_BOM || Code == ccUTF16BE || Code == ccUTF16BE_BOM;
}
bool IsBigEndian(TCharacterCodeType Code) {
    return Code == ccUTF16BE || Code == ccUTF16BE_BOM;
}

// The modes of JIS text a field's scan follows.
enum class TJisMode { Unknown, Ascii, Roman, Kanji, Kana };

const QByteArray kJisAscii("\x1B(B", 3);

// The mode the escape sequence at P[I] selects; false when the bytes there are not one (an ESC
// with fewer than two bytes after it is an ordinary byte).
bool JisEscape(const char* P, int32_t N, int32_t I, TJisMode& Mode) {
    if (I + 2 >= N || P[I] != '\x1B') return false;
    const char a = P[I + 1], b = P[I + 2];
    if (a == '$' && (b == '@' || b == 'B' || b == 'D'))
        Mode = TJisMode::Kanji;
    else if (a != '(')
        return false;
    else if (b == 'I')
        Mode = TJisMode::Kana;
    else if (b == 'B')
        Mode = TJisMode::Ascii;
    else if (b == 'J')
        Mode = TJisMode::Roman;
    else
        Mode = TJisMode::Unknown;
    return true;
}

// Whether the three bytes of S at I are the escape to ASCII or to JIS-Roman.
bool IsJisSingleByteEscape(const QByteArray& S, qsizetype I) {
    return I >= 0 && I + 3 <= S.size() && S[I] == '\x1B' && S[I + 1] == '(' &&
           (S[I + 2] == 'B' || S[I + 2] == 'J');
}

// What a byte output and a UTF-16 output differ in: their text type, the scanners of records and
// fields, the quote helpers and the replacements of a column.
struct TByteMode {
    using Text = QByteArray;
    using Unit = char;
    bool Jis = false;
    // JIS text is split field by field, following its escape sequences.
    bool SplitsOnce() const { return !Jis; }
    static const Unit* Data(const Text& S) { return S.constData(); }
    int32_t RecordEnd(const Text& S, int32_t Start, int32_t Len) const {
        bool crlf = false;
        return Jis ? GetLineEndPos_DblQuart_JIS(S.constData(), Start, Len, crlf)
                   : GetLineEndPos_DblQuart(S.constData(), Start, Len, crlf);
    }
    void Field(const Text& S, int32_t Start, int32_t Len, int32_t FieldNo, Unit Delimiter,
               int32_t& FieldStart, int32_t& FieldEnd) const {
        bool quoted = false, crlf = false;
        if (Jis)
            GetLineEnd_Delimiter_Pos_DblQuart_JIS(S.constData(), Start, Len, FieldNo, Delimiter, quoted, crlf,
                                                  FieldStart, FieldEnd);
        else
            GetLineEnd_Delimiter_Pos_DblQuart(S.constData(), Start, Len, FieldNo, Delimiter, quoted, crlf,
                                              FieldStart, FieldEnd);
    }
    bool Sandwiched(const Text& S) const {
        return Jis ? SandwichedByDblQuart_JIS(S) : SandwichedByDblQuart(S);
    }
    Text Doubled(const Text& S) const {
        Text r;
        if (Jis)
            Duplicate_DoubleQuart_JIS(S, r);
        else
            Duplicate_DoubleQuart(S, r);
        return r;
    }
    static Text FromBytes(const QByteArray& B) { return B; }
    struct Replacements {
        Text CRLF, CR, LF, A, B, C;
        Unit ChA, ChB, ChC;
    };
    static Replacements Of(const TCSVFile_EditInfo& I) {
        return {I.CRLF_S,  I.CR_S,     I.LF_S,     I.CodeA_S, I.CodeB_S,
                I.CodeC_S, I.CodeA_Ch, I.CodeB_Ch, I.CodeC_Ch};
    }
};

struct TWideMode {
    using Text = QString;
    using Unit = char16_t;
    static bool SplitsOnce() { return true; }
    static const Unit* Data(const Text& S) { return reinterpret_cast<const char16_t*>(S.utf16()); }
    int32_t RecordEnd(const Text& S, int32_t Start, int32_t Len) const {
        bool crlf = false;
        return GetWideLineEndPos_DblQuart(Data(S), Start, Len, crlf);
    }
    void Field(const Text& S, int32_t Start, int32_t Len, int32_t FieldNo, Unit Delimiter,
               int32_t& FieldStart, int32_t& FieldEnd) const {
        bool quoted = false, crlf = false;
        GetWideLineEnd_Delimiter_Pos_DblQuart(Data(S), Start, Len, FieldNo, Delimiter, quoted, crlf,
                                              FieldStart, FieldEnd);
    }
    bool Sandwiched(const Text& S) const { return SandwichedByDblQuartW(S); }
    Text Doubled(const Text& S) const {
        Text r;
        Duplicate_DoubleQuartW(S, r);
        return r;
    }
    static Text FromBytes(const QByteArray& B) { return QString::fromLatin1(B); }
    struct Replacements {
        Text CRLF, CR, LF, A, B, C;
        Unit ChA, ChB, ChC;
    };
    static Replacements Of(const TCSVFile_EditInfo& I) {
        return {I.CRLF_WS,  I.CR_WS,     I.LF_WS,     I.CodeA_WS, I.CodeB_WS,
                I.CodeC_WS, I.CodeA_WCh, I.CodeB_WCh, I.CodeC_WCh};
    }
};

// One input: its file, where the next chunk starts, the chunk in the output's encoding and the
// current record (1-based, its line end included).
template <class M> struct TInput {
    QFile File;
    int64_t Size = 0, Pos = 0;
    TCharacterCodeType Code = ccNone;
    typename M::Unit Delimiter = ',';
    typename M::Text Buffer;
    int32_t Next = 1, LineStart = 1, LineEnd = 0;
    // The current record's fields (first and last position, 1-based), once split.
    std::vector<std::pair<int32_t, int32_t>> Fields;
    bool Split = false;
};

template <class M> class TJoin {
  public:
    TJoin(const TCSVFile_EditDatas& D, std::vector<TCSVFile_EditInfo>& A, std::vector<TCSVFileInfo>& B,
          QWidget* Owner, M Mode)
        : D_(D), A_(A), B_(B), Owner_(Owner), Mode_(Mode), Inputs_(B.size()) {}

    // The result as CSVFile_Editing gives it; throws on a failure after the files were opened.
    int32_t Run() {
        for (size_t i = 0; i < B_.size(); ++i) {
            TInput<M>& in = Inputs_[i];
            in.Code = B_[i].CharCode;
            if (in.Code == ccNone || in.Code == ccAuto) in.Code = GetFileCharCode(B_[i].FileName);
            in.Delimiter = typename M::Unit(uint8_t(B_[i].Delimiter));
            in.File.setFileName(B_[i].FileName);
            // An input that is missing or cannot be read is named as text processing names it.
            if (!QFileInfo(B_[i].FileName).isFile()) {
                MessageDlgCenterPos(QString::number(i + 1) + QStringLiteral("番目の対象ファイルが存在しません。"),
                                    mtInformation, mbOKOnly, mbOK, Owner_);
                return -1;
            }
            if (!in.File.open(QIODevice::ReadOnly))
                throw Exception(B_[i].FileName + QLatin1Char('\n') + QStringLiteral("ファイルを読み込めません。"));
            in.Size = in.File.size();
            in.Pos = (in.Code == ccUTF16LE_BOM || in.Code == ccUTF16BE_BOM) ? 2
                     : in.Code == ccUTF8_BOM                                ? 3
                                                                            : 0;
            in.Next = 1;
        }
        // The output is written beside its target and replaces it when complete (as text processing's).
        Out_.Open(D_.OutputFileName);
        LineEnd_ = M::FromBytes(D_.LineEndCode);
        Delimiter_ = M::FromBytes(QByteArray(1, char(D_.Delimiter)));
        Capacity_ = IsCSVEditWide(D_.CharCode) ? TextProcessingSizes().OutputBufferSize / 2
                                               : TextProcessingSizes().OutputBufferSize;

        struct Window {
            TEditProgressForm* Form = nullptr;
            bool Show = false;
            ~Window() { Finalize_Progress(Show, Form); }
        } window;
        const bool byCount = D_.FileEndMethod == 1;
        const int64_t standardSize = Inputs_.empty() ? 0 : Inputs_[0].Size;
        if ((byCount && D_.FileEndLineCount > kProgressLines) ||
            (!byCount && standardSize > kProgressBytes)) {
            Create_Progress(window.Form, QStringLiteral("CSVFile_Editing"));
            window.Show = window.Form != nullptr;
            if (window.Show)
                window.Form->StartProgress(Owner_, D_.OriginalFileName, D_.OutputFileName,
                                           byCount ? D_.FileEndLineCount : standardSize, 1, true, true,
                                           byCount ? fpCSVFile_Edit_1 : fpCSVFile_Edit_0, 0);
        }
        Window_ = window.Show ? window.Form : nullptr;

        int32_t result = 0;
        bool complete = false;
        int64_t lines = 0;
        while (!complete && !Stop_) {
            for (size_t i = 0; i < Inputs_.size() && !complete; ++i) {
                complete = ReadLine(i);
                if (i > 0 && i % 20 == 0) Refresh(false);
            }
            if (complete) break;
            if (lines == 0) Bom();
            AppendLine(BuildLine());
            ++lines;
            if (byCount) {
                ++LinesSinceRefresh_;
                if (lines >= D_.FileEndLineCount) complete = true;
            }
            Refresh(false);
        }
        Write();
        Refresh(true);
        if (complete && !Stop_) result = 1;
        if (result == 1)
            Out_.Commit();
        else
            Out_.Abandon();
        return result;
    }

  private:
    using Text = typename M::Text;

    [[noreturn]] static void FailRead(const TInput<M>& in) {
        throw Exception(in.File.fileName() + QLatin1Char('\n') + QStringLiteral("ファイルを読み込めません。"));
    }

    // Moves input i to its next record; true when that ends the job (the standard file's end under
    // method 0).
    bool ReadLine(size_t i) {
        TInput<M>& in = Inputs_[i];
        if (in.Next > int32_t(in.Buffer.size())) {
            if (in.Pos < in.Size) {
                in.Buffer = LineEnd_;
                ReadChunk(i);
            } else {
                if (i == 0 && D_.FileEndMethod == 0) return true;
                in.Buffer = LineEnd_;
            }
            in.Next = 1;
        }
        const int32_t len = int32_t(in.Buffer.size());
        in.LineStart = in.Next;
        in.Split = false;
        if (len == 0)
            in.LineEnd = 0;
        else if (Mode_.SplitsOnce() && in.Delimiter != '"' && in.Delimiter != '\r' && in.Delimiter != '\n')
            ScanRecord(in, len);
        else
            in.LineEnd = Mode_.RecordEnd(in.Buffer, in.Next, len);
        in.Next = in.LineEnd + 1;
        return false;
    }

    // Reads the next chunk of input i, cut after its last record that ends outside double quotes,
    // into its buffer; a chunk without such an end grows until it holds one or reaches the file's end,
    // so that no record is ever split between two chunks.
    void ReadChunk(size_t i) {
        TInput<M>& in = Inputs_[i];
        const bool wide = IsWideInput(in.Code);
        int64_t size = std::max<int64_t>(TextProcessingSizes().ReadSize, 2);
        QByteArray raw;
        int32_t keep = 0;
        for (;;) {
            const int64_t want = std::min<int64_t>(size, in.Size - in.Pos);
            if (!in.File.seek(in.Pos)) FailRead(in);
            raw = in.File.read(want);
            if (raw.size() != want) FailRead(in);
            if (in.Pos + want >= in.Size) {
                keep = int32_t(raw.size());
                break;
            }
            if (wide && raw.size() % 2 != 0) raw.chop(1);
            if (wide) {
                const auto* u = reinterpret_cast<const char16_t*>(raw.constData());
                keep = 2 * LastRecordEnd(u, int32_t(raw.size() / 2), IsBigEndian(in.Code));
            } else if (in.Code == ccJIS) {
                int32_t lineCount = 0, recordCount = 0;
                keep = GetReadStrs_DblQuart_JIS(raw.constData(), int32_t(raw.size()), true, lineCount,
                                                recordCount);
            } else {
                keep = LastRecordEnd(reinterpret_cast<const uint8_t*>(raw.constData()), int32_t(raw.size()),
                                     false);
            }
            if (keep > 0) break;
            size *= 2;
        }
        raw.truncate(keep);
        in.Pos += keep;
        if (i == 0 && D_.FileEndMethod == 0) StandardRead_ += keep;
        in.Buffer = Convert(raw, in.Code);
    }

    // The length up to the end of the last record of S[0 .. N) that ends outside double quotes; 0
    // when there is none. A CR at the very end may be the first half of a CR LF and does not count.
    template <class U> static int32_t LastRecordEnd(const U* S, int32_t N, bool Swapped) {
        const auto at = [&](int32_t K) {
            const U c = S[K];
            return Swapped ? U((c >> 8) | (c << 8)) : c;
        };
        bool inQuote = false;
        int32_t last = 0;
        for (int32_t k = 0; k < N; ++k) {
            const U c = at(k);
            if (c == U('"')) {
                inQuote = !inQuote;
            } else if (!inQuote && (c == U('\n') || c == U('\r'))) {
                if (c == U('\r')) {
                    if (k + 1 >= N) break;
                    if (at(k + 1) == U('\n')) ++k;
                }
                last = k + 1;
            }
        }
        return last;
    }

    Text Convert(const QByteArray& Raw, TCharacterCodeType From) const;

    // The text of field FieldNo of input i's record; empty when the record has no such field.
    Text FieldOf(TInput<M>& in, int32_t FieldNo) const {
        int32_t start = 0, end = 0;
        if (!FieldRange(in, FieldNo, start, end)) return Text();
        return in.Buffer.mid(start - 1, end - start + 1);
    }

    // The first and last position of field FieldNo of input i's record; false when it is empty or
    // the record has no such field.
    bool FieldRange(TInput<M>& in, int32_t FieldNo, int32_t& start, int32_t& end) const {
        if (in.LineEnd < in.LineStart || FieldNo < 1) return false;
        if (Mode_.SplitsOnce()) {
            // Several columns of one input read one split of its record.
            if (!in.Split) SplitRecord(in);
            if (size_t(FieldNo) > in.Fields.size()) return false;
            std::tie(start, end) = in.Fields[size_t(FieldNo - 1)];
        } else {
            Mode_.Field(in.Buffer, in.LineStart, in.LineEnd, FieldNo, in.Delimiter, start, end);
        }
        return end != 0 && end >= start;
    }

    // Finds the end of the record at in.LineStart as the record finder does (with its checks) and
    // splits it into its fields in the same pass.
    static void ScanRecord(TInput<M>& in, int32_t Len) {
        const auto* s = M::Data(in.Buffer);
        const auto delimiter = in.Delimiter;
        constexpr int64_t unit = sizeof(typename M::Unit);
        const int32_t start = in.LineStart;
        in.Fields.clear();
        bool quoted = false;
        int32_t first = start;
        for (int32_t i = start; i <= Len; ++i) {
            const auto c = s[i - 1];
            if (c == '"') {
                quoted = !quoted;
            } else if (c == delimiter && !quoted) {
                in.Fields.emplace_back(first, i - 1);
                first = i + 1;
            } else if ((c == '\r' || c == '\n') && !quoted) {
                in.Fields.emplace_back(first, i - 1);
                int32_t end = i;
                if (c == '\r' && i < Len && s[i] == '\n') ++end;
                Check_DblQuart_Line(false, int64_t(end - start) * unit);
                in.LineEnd = end;
                in.Split = true;
                return;
            }
        }
        Check_DblQuart_Line(quoted, int64_t(Len + 1 - start) * unit);
        in.Fields.emplace_back(first, Len);
        in.LineEnd = Len;
        in.Split = true;
    }

    // The fields of input i's record in one pass, as the field finder delimits them one by one: a
    // double quote toggles quoting, a delimiter outside quotes ends a field, and a line end outside
    // quotes ends the last one.
    static void SplitRecord(TInput<M>& in) {
        const auto* s = M::Data(in.Buffer);
        const auto delimiter = in.Delimiter;
        in.Fields.clear();
        bool quoted = false;
        int32_t first = in.LineStart;
        for (int32_t i = in.LineStart; i <= in.LineEnd; ++i) {
            const auto c = s[i - 1];
            if (c == '"') {
                quoted = !quoted;
            } else if (c == delimiter && !quoted) {
                in.Fields.emplace_back(first, i - 1);
                first = i + 1;
            } else if ((c == '\r' || c == '\n') && !quoted) {
                in.Fields.emplace_back(first, i - 1);
                in.Split = true;
                return;
            }
        }
        in.Fields.emplace_back(first, in.LineEnd);
        in.Split = true;
    }

    // The line end a record brings: CR LF, CR, LF or none.
    Text OwnLineEnd(const TInput<M>& in) const {
        const auto* p = M::Data(in.Buffer);
        const int32_t e = in.LineEnd;
        if (e < in.LineStart) return Text();
        if (p[e - 1] == '\n')
            return (e - 1 >= in.LineStart && p[e - 2] == '\r') ? M::FromBytes("\r\n") : M::FromBytes("\n");
        if (p[e - 1] == '\r') return M::FromBytes("\r");
        return Text();
    }

    // Field with the options of its column; Column is its place in the line.
    Text Modify(const Text& Field, const TCSVFile_EditInfo& I, size_t Column) const {
        if (Field.isEmpty()) return Field;
        if constexpr (std::is_same_v<M, TByteMode>)
            if (Mode_.Jis) return ModifyJis(Field, I, Column);
        Text t = Field;
        if (!I.CSVOption.Empty()) {
            const auto r = M::Of(I);
            const auto* p = M::Data(Field);
            const int32_t n = int32_t(Field.size());
            Text s;
            s.reserve(n);
            for (int32_t k = 0; k < n; ++k) {
                const auto c = p[k];
                if (c == '\r' && k + 1 < n && p[k + 1] == '\n') {
                    s += I.CSVOption.Contains(coCRLF) ? r.CRLF : M::FromBytes("\r\n");
                    ++k;
                } else if (c == '\r' && I.CSVOption.Contains(coCR)) {
                    s += r.CR;
                } else if (c == '\n' && I.CSVOption.Contains(coLF)) {
                    s += r.LF;
                } else if (I.CSVOption.Contains(coCodeA) && c == r.ChA) {
                    s += r.A;
                } else if (I.CSVOption.Contains(coCodeB) && c == r.ChB) {
                    s += r.B;
                } else if (I.CSVOption.Contains(coCodeC) && c == r.ChC) {
                    s += r.C;
                } else {
                    s += c;
                }
            }
            t = s;
        }
        const Text quote = M::FromBytes("\"");
        switch (I.DblQuartType) {
        case 1:
        case 2:
            return quote + t + quote;
        case 3:
        case 4:
            return quote + Mode_.Doubled(t) + quote;
        case 5:
            return Mode_.Sandwiched(t) ? t.mid(1, t.size() - 2) : t;
        default:
            return t;
        }
    }

    // The JIS form of Modify: escape sequences are copied as they stand and followed, bytes of the
    // two-byte and katakana modes are never replaced, and quotes added or removed stay readable as
    // quotes, in ASCII, whatever mode the field ends in.
    QByteArray ModifyJis(const QByteArray& Field, const TCSVFile_EditInfo& I, size_t Column) const {
        const bool printable = D_.Delimiter >= 0x20 && D_.Delimiter <= 0x7E;
        const TJisMode start = Column > 0 && printable ? TJisMode::Ascii : TJisMode::Unknown;
        TJisMode mode = start;
        QByteArray t = Field;
        if (!I.CSVOption.Empty()) {
            const char* p = Field.constData();
            const int32_t n = int32_t(Field.size());
            QByteArray s;
            s.reserve(n);
            for (int32_t k = 0; k < n; ++k) {
                const char c = p[k];
                if (JisEscape(p, n, k, mode)) {
                    s.append(p + k, 3);
                    k += 2;
                    continue;
                }
                const QByteArray* replacement = nullptr;
                const int32_t at = k;
                if (mode == TJisMode::Kanji || mode == TJisMode::Kana) {
                } else if (c == '\r' && k + 1 < n && p[k + 1] == '\n') {
                    if (I.CSVOption.Contains(coCRLF)) {
                        replacement = &I.CRLF_S;
                        ++k;
                    }
                } else if (c == '\r' && I.CSVOption.Contains(coCR)) {
                    replacement = &I.CR_S;
                } else if (c == '\n' && I.CSVOption.Contains(coLF)) {
                    replacement = &I.LF_S;
                } else if (I.CSVOption.Contains(coCodeA) && c == I.CodeA_Ch) {
                    replacement = &I.CodeA_S;
                } else if (I.CSVOption.Contains(coCodeB) && c == I.CodeB_Ch) {
                    replacement = &I.CodeB_S;
                } else if (I.CSVOption.Contains(coCodeC) && c == I.CodeC_Ch) {
                    replacement = &I.CodeC_S;
                }
                if (!replacement) {
                    s += c;
                    continue;
                }
                s += *replacement;
                // A replacement may leave another mode behind it: the single-byte mode the
                // character was written in is set again.
                if (IsJisSingleByteEscape(Field, at - 3)) s.append(p + at - 3, 3);
            }
            t = s;
        }
        const bool asciiEnd = mode == TJisMode::Ascii || mode == TJisMode::Roman;
        const QByteArray open = start == TJisMode::Ascii ? QByteArray("\"") : kJisAscii + '"';
        const QByteArray close = asciiEnd ? QByteArray("\"") : kJisAscii + '"';
        switch (I.DblQuartType) {
        case 1:
        case 2:
            return open + t + close;
        case 3:
        case 4:
            return open + Mode_.Doubled(t) + close;
        case 5:
            return SandwichedByDblQuart_JIS(t) ? UnquoteJis(t, Column) : t;
        default:
            return t;
        }
    }

    // A quoted JIS field without its quotes: an escape before the opening quote stays unless the
    // field holds nothing else; the escape before the closing quote goes with it where nothing
    // follows in the line that needs it (the last column, or a control delimiter).
    QByteArray UnquoteJis(const QByteArray& T, size_t Column) const {
        const qsizetype n = T.size();
        // Only escapes stand before the opening quote of a field found quoted.
        const qsizetype open = T.indexOf('"');
        const qsizetype contentStart = open + 1;
        const bool closeEscape = n - 4 >= contentStart && IsJisSingleByteEscape(T, n - 4);
        const qsizetype contentEnd = closeEscape ? n - 4 : n - 1;
        if (open < 0 || contentEnd <= contentStart) return QByteArray();
        const bool control = D_.Delimiter < 0x20 || D_.Delimiter == 0x7F;
        const bool dropClose = Column + 1 == A_.size() || control;
        QByteArray r = T.left(open) + T.mid(contentStart, contentEnd - contentStart);
        if (closeEscape && !dropClose) r += T.mid(n - 4, 3);
        return r;
    }

    // The next output line, its line end included, in Line_ (which keeps its storage from line to line).
    const Text& BuildLine() {
        Text& line = Line_;
        line.resize(0);
        const Text* end = &LineEnd_;
        bool decided = false;
        for (size_t k = 0; k < A_.size(); ++k) {
            const TCSVFile_EditInfo& I = A_[k];
            if (k > 0) line += Delimiter_;
            const qsizetype before = line.size();
            if (I.FileNumber >= 0 && size_t(I.FileNumber) < Inputs_.size()) {
                TInput<M>& in = Inputs_[size_t(I.FileNumber)];
                if (I.FileNumber == 0 && !decided) {
                    decided = true;
                    if (D_.UseStandardLineEndCode) {
                        OwnEnd_ = OwnLineEnd(in);
                        end = &OwnEnd_;
                    }
                }
                if (I.CSVOption.Empty() && I.DblQuartType == 0) {
                    // A field taken as it stands is copied straight from its record.
                    int32_t first = 0, last = 0;
                    if (FieldRange(in, I.FieldIndex, first, last))
                        line.append(in.Buffer.constData() + first - 1, last - first + 1);
                } else {
                    line += Modify(FieldOf(in, I.FieldIndex), I, k);
                }
            }
            if ((I.DblQuartType == 2 || I.DblQuartType == 4) && line.size() == before)
                line += M::FromBytes("\"\"");
        }
        // The line end returns JIS text to ASCII by itself: an escape to it just before is dropped.
        if constexpr (std::is_same_v<M, TByteMode>)
            if (Mode_.Jis && IsJisSingleByteEscape(line, line.size() - 3)) line.chop(3);
        // Without a column of the standard file the lines still end, with the job's line end.
        line += *end;
        return line;
    }

    void Bom() {
        if (D_.CharCode == ccUTF16LE_BOM || D_.CharCode == ccUTF16BE_BOM || D_.CharCode == ccUTF8_BOM)
            AppendBom();
    }
    void AppendBom();

    void AppendLine(const Text& Line) {
        if (Buffered_.size() + Line.size() >= Capacity_) Write();
        Buffered_ += Line;
    }

    void Write();

    void Refresh(bool Final) {
        const bool due = Final || WrittenSinceRefresh_ >= kProgressBytes ||
                         (D_.FileEndMethod == 0 && StandardRead_ - StandardShown_ >= kProgressBytes) ||
                         (D_.FileEndMethod == 1 && LinesSinceRefresh_ >= kRefreshLines);
        if (!due || !Window_) return;
        const int64_t step = D_.FileEndMethod == 0 ? StandardRead_ - StandardShown_ : LinesSinceRefresh_;
        bool stop = false;
        ShowProgress(true, Window_, stop, step);
        if (stop && !Final) Stop_ = true;
        StandardShown_ = StandardRead_;
        LinesSinceRefresh_ = 0;
        WrittenSinceRefresh_ = 0;
    }

    const TCSVFile_EditDatas& D_;
    std::vector<TCSVFile_EditInfo>& A_;
    std::vector<TCSVFileInfo>& B_;
    QWidget* Owner_;
    M Mode_;
    std::vector<TInput<M>> Inputs_;
    tprun::TOutput Out_;
    Text LineEnd_, Delimiter_, Buffered_, Line_, OwnEnd_;
    qsizetype Capacity_ = 0;
    TEditProgressForm* Window_ = nullptr;
    bool Stop_ = false;
    int64_t StandardRead_ = 0, StandardShown_ = 0, LinesSinceRefresh_ = 0, WrittenSinceRefresh_ = 0;
};

template <> QByteArray TJoin<TByteMode>::Convert(const QByteArray& Raw, TCharacterCodeType From) const {
    QString text;
    QByteArray out;
    if (IsWideInput(From)) {
        text = QString(reinterpret_cast<const QChar*>(Raw.constData()), Raw.size() / 2);
        if (IsBigEndian(From)) Unicode_BE_LE(text);
        ChangeCharCode(QByteArrayView(), text, ccUTF16LE, D_.CharCode, out);
    } else {
        ChangeCharCode(Raw, text, From, D_.CharCode, out);
    }
    return out;
}

template <> QString TJoin<TWideMode>::Convert(const QByteArray& Raw, TCharacterCodeType From) const {
    QString text;
    if (IsWideInput(From)) {
        text = QString(reinterpret_cast<const QChar*>(Raw.constData()), Raw.size() / 2);
        if (IsBigEndian(From)) Unicode_BE_LE(text);
    } else {
        QByteArray unused;
        ChangeCharCode(Raw, text, From, ccUTF16LE, unused);
    }
    return text;
}

template <> void TJoin<TByteMode>::AppendBom() {
    Buffered_ += QByteArray("\xEF\xBB\xBF");
}
template <> void TJoin<TWideMode>::AppendBom() {
    Buffered_ += QChar(0xFEFF);
}

template <> void TJoin<TByteMode>::Write() {
    if (Buffered_.isEmpty()) return;
    Out_.Write(Buffered_.constData(), Buffered_.size());
    WrittenSinceRefresh_ += Buffered_.size();
    Buffered_.clear();
}
template <> void TJoin<TWideMode>::Write() {
    if (Buffered_.isEmpty()) return;
    QString units = Buffered_;
    if (IsBigEndian(D_.CharCode)) Unicode_LE_BE(units);
    const QByteArray bytes(reinterpret_cast<const char*>(units.utf16()), units.size() * 2);
    Out_.Write(bytes.constData(), bytes.size());
    WrittenSinceRefresh_ += bytes.size();
    Buffered_.clear();
}

} // namespace

int32_t CSVFile_Editing(const TCSVFile_EditDatas& Datas, std::vector<TCSVFile_EditInfo>& AList,
                        std::vector<TCSVFileInfo>& BList, QWidget* Owner) {
    int32_t result = -1;
    ReportErrors("M_TextProcessings", "CSVFile_Editing", MirezaDatas().MainForm, [&] {
        if (IsCSVEditWide(Datas.CharCode)) {
            TJoin<TWideMode> job(Datas, AList, BList, Owner, TWideMode{});
            result = job.Run();
        } else {
            TJoin<TByteMode> job(Datas, AList, BList, Owner, TByteMode{Datas.CharCode == ccJIS});
            result = job.Run();
        }
    });
    return result;
}
