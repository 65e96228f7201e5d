#include "M_Searchs.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

#include "M_Files.h"
#include "M_StdUtils.h"
#include "platform/Exceptions.h"

#include "Editors.h"
#include "Mireza_Utils.h"
#include "Search_Datas.h"
#include "editor/view/Editors_BlockText.h"
#include "regex/M_MRegularExpressions.h"

void TSearch::SetSearchMsg() {
    SearchMsg = QStringLiteral("[検索文字列]の正規表現が正しくありません。\r\n\r\n") +
                (IsSearchWordFile ? OriginalSearchWordFile : OriginalSearchWord) + QStringLiteral("\r\n\r\n");
}

QString GetStr_ForShowingSearchedWord(TCustomEditor* Editor, int64_t& ATopCharIndex) {
    TCommonData& c = *Editor->FCommon;
    ATopCharIndex = -1;
    const int32_t k0 = c.C_DrawFirstMassIndex;
    if (!c.C_Lines || k0 < 0 || k0 >= c.C_Lines->Count()) return {};
    const int64_t range = std::max(0, c.C_SearchAnalysisRangeCharCount1);
    const int64_t first = c.C_DrawFirstCharIndex, last = c.C_DrawLastCharIndex + range;
    const int32_t pos = std::max(1, c.C_DrawFirstMassCharIndex);
    // The characters in front of the first drawn one, from its block and the blocks before it.
    QString s;
    int64_t need = std::min(range, first);
    for (int32_t k = k0; k >= 0 && need > 0; --k) {
        const TBlockText b(Editor, k);
        const int32_t end = k == k0 ? std::min(pos - 1, b.Size()) : b.Size();
        const int32_t take = int32_t(std::min<int64_t>(need, end));
        s.prepend(b.Text().mid(end - take, take));
        need -= take;
    }
    ATopCharIndex = first - s.size() - 1;
    int64_t ci = first;
    for (int32_t k = k0, p = pos; k < c.C_Lines->Count() && ci <= last; ++k, p = 1) {
        const TBlockText b(Editor, k);
        const int32_t take = int32_t(std::min<int64_t>(std::max(0, b.Size() - p + 1), last - ci + 1));
        s += b.Text().mid(p - 1, take);
        ci += take;
    }
    if (!s.isEmpty() && s.back().unicode() == EOF_CHAR) s.chop(1);
    return s;
}

void Search_RegExp_MultiLines(TCustomEditor* Editor, MRegularExpressions::TRegEx& ARegex,
                              std::vector<TRegExpMatchInfo>& AMatchInfoes, int64_t& ATopCharIndex) {
    using namespace MRegularExpressions;
    TCommonData& c = *Editor->FCommon;
    AMatchInfoes.clear();
    TSearch* search = c.C_SearchObject;
    // The object paints for the duration, also when the match fails.
    struct Painting {
        TSearch* s;
        bool old;
        explicit Painting(TSearch* p) : s(p), old(p && p->SearchedWordPainting) {
            if (s) s->SearchedWordPainting = true;
        }
        ~Painting() {
            if (s) s->SearchedWordPainting = old;
        }
    } painting(search);
    const QString text = GetStr_ForShowingSearchedWord(Editor, ATopCharIndex);
    try {
        const TMatchCollection matches = ARegex.Matches(text);
        AMatchInfoes.reserve(size_t(matches.GetCount()));
        for (int32_t m = 0; m < matches.GetCount(); ++m) {
            const TMatch match = matches.GetItem(m);
            TRegExpMatchInfo info;
            info.remIndex = info.remIndexA = match.GetIndex();
            info.remLength = info.remLengthA = match.GetLength();
            info.remValue = info.remValueA = match.GetValue();
            if (search && (search->EnglishSearching || search->WordSearching) &&
                !search->CheckIsWord(text, match.GetIndex(), match.GetLength(), -1, search->EnglishSearching,
                                     search->WordSearching)) {
                info.remIndexA = -1;
                info.remLengthA = 0;
                info.remValueA.clear();
            }
            AMatchInfoes.push_back(info);
        }
    } catch (const std::exception& e) {
        AMatchInfoes.clear();
        Message_Error_Editor(QStringLiteral("Editors_Assist -> Search_Regular_Expression_MultiLines\r\n") +
                                 QString::fromUtf8(e.what()),
                             Editor);
    }
}

// ---------------------------------------------------------------- search kinds and option texts

namespace {
// The kind letters in the order of TSearchType.
constexpr char16_t kSearchTypeLetters[] = u"NSRABCDIJEFGH";
// The option letters in the order of TRegExOption.
constexpr char16_t kRegExpOptionLetters[] = u"NIMECSP";
// The line-end delete letters in the order of the delete codes.
constexpr char16_t kDeleteCodeLetters[] = u"ABC";

template <class Set> QString DeleteLetters(Set S) {
    QString r;
    for (uint8_t i = 0; i < 3; ++i)
        if (S.ToRaw() & (1u << i)) r += QChar(kDeleteCodeLetters[i]);
    return r;
}

uint8_t DeleteBits(QStringView S) {
    uint8_t bits = 0;
    for (uint8_t i = 0; i < 3; ++i)
        if (S.contains(QChar(kDeleteCodeLetters[i]))) bits |= uint8_t(1u << i);
    return bits;
}

bool IsLineEndUnit(QChar C) {
    return C.unicode() == 0x0A || C.unicode() == 0x0D || C.unicode() == 0x7F;
}

void DoDeleteCode(QStringView S, uint8_t DeleteBits, QString& Result) {
    Result = S.toString();
    if (S.isEmpty()) return;
    const qsizetype n = S.size();
    // The leading run of one line-end code, never the last character.
    qsizetype top = 0;
    if (IsLineEndUnit(S[0]))
        while (top < n - 1 && S[top] == S[0])
            ++top;
    // The trailing run of what remains, not reaching into the first `top` characters of it.
    const QStringView rest = S.mid(top);
    qsizetype tail = 0;
    if (!rest.isEmpty() && IsLineEndUnit(rest.back()))
        while (tail < rest.size() - top && rest[rest.size() - 1 - tail] == rest.back())
            ++tail;
    const QStringView middle = rest.first(rest.size() - tail);
    QString mid;
    mid.reserve(middle.size());
    for (const QChar c : middle) {
        const char16_t u = c.unicode();
        if ((u == 0x7F && (DeleteBits & 1)) || (u == 0x0D && (DeleteBits & 2)) ||
            (u == 0x0A && (DeleteBits & 4)))
            continue;
        mid += c;
    }
    Result = S.first(top).toString() + mid + rest.last(tail).toString();
}

int HexDigit(QChar C) {
    const char16_t u = C.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}
} // namespace

QString GetSearchTypeStr(TSearchType AType) {
    const auto i = uint8_t(AType);
    return i <= uint8_t(TSearchType::stFolderReplace) ? QString(QChar(kSearchTypeLetters[i]))
                                                      : QStringLiteral("N");
}

TSearchType GetSearchTypeFrom(QStringView S) {
    if (S.size() != 1) return TSearchType::stNone;
    for (uint8_t i = 0; i <= uint8_t(TSearchType::stFolderReplace); ++i)
        if (S[0] == QChar(kSearchTypeLetters[i])) return TSearchType(i);
    return TSearchType::stNone;
}

int32_t GetSearchObjectType(TSearchType AType, int32_t AIndex, int32_t ADefault) {
    using enum TSearchType;
    switch (AType) {
    case stDiskSearch:
        return AIndex;
    case stDiskReplace:
        return AIndex + 5;
    case stSearch_OpenDlg:
        return 21;
    case stReplace_OpenDlg:
        return 22;
    case stDefinedFileSearch:
        return 11;
    case stDefinedFileReplace:
        return 12;
    case stFolderSearch:
        return 13;
    case stFolderReplace:
        return 14;
    default:
        return ADefault;
    }
}

QString GetSearchOption(bool B) {
    return B ? QStringLiteral("○") : QStringLiteral("×");
}

bool IsTrueOption(QStringView S) {
    return S == u"○";
}

QString GetRegExpOptionStr(MRegularExpressions::TRegExOptions Options) {
    QString r;
    for (uint8_t i = 0; i < 7; ++i)
        if (Options.Contains(MRegularExpressions::TRegExOption(i))) r += QChar(kRegExpOptionLetters[i]);
    return r.isEmpty() ? QStringLiteral("N") : r;
}

MRegularExpressions::TRegExOptions CalcRegExpOptions(QStringView S) {
    MRegularExpressions::TRegExOptions set;
    for (uint8_t i = 0; i < 7; ++i)
        if (S.contains(QChar(kRegExpOptionLetters[i]))) set.Include(MRegularExpressions::TRegExOption(i));
    return set;
}

QString GetSWRW_Rep_Ctrl(bool SW, bool RW) {
    return QStringLiteral("SW:") + (SW ? u'R' : u'0') + QStringLiteral("/RW:") + (RW ? u'R' : u'0');
}

void CalcSWRW_Rep_Ctrl(QStringView S, bool& SW, bool& RW) {
    const auto after = [&](QStringView mark) {
        const qsizetype i = S.indexOf(mark);
        return i >= 0 && i + 3 < S.size() && S[i + 3] == u'R';
    };
    SW = after(u"SW:");
    RW = after(u"RW:");
}

QString GetSWRW_Del_CRLF(bool WithRW, TSearchSW_DeleteCodeSet SWSet, TSearchRW_DeleteCodeSet RWSet) {
    QString r;
    if (SWSet.ToRaw() & 7) r = QStringLiteral("SW:") + DeleteLetters(SWSet);
    if (WithRW && (RWSet.ToRaw() & 7)) {
        if (!r.isEmpty()) r += u'/';
        r += QStringLiteral("RW:") + DeleteLetters(RWSet);
    }
    return r;
}

void CalcSWRW_DeleteCodeSets(QStringView S, TSearchSW_DeleteCodeSet& SWSet, TSearchRW_DeleteCodeSet& RWSet) {
    const qsizetype rw = S.indexOf(u"RW:");
    const QStringView swPart = rw >= 0 ? S.first(rw) : S;
    SWSet = TSearchSW_DeleteCodeSet::FromRaw(swPart.contains(u"SW:") ? DeleteBits(swPart) : 0);
    RWSet = TSearchRW_DeleteCodeSet::FromRaw(rw >= 0 ? DeleteBits(S.mid(rw)) : 0);
}

QString GetSearchAnalyCharCountStr(int32_t N) {
    QString s;
    AddCommaToNumber(QString::number(N), s);
    return s;
}

int32_t GetSearchAnalyCharCount(QStringView S) {
    QString digits;
    GetNumberOnly(S, digits);
    bool ok = false;
    const int32_t n = digits.toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' は有効な整数値ではありません。").arg(S.toString()));
    return n;
}

QString GetFileName_SearchMenuFile(const QString& AFileName) {
    QString dir;
    GetDirectoryNameFrom(AFileName, true, dir);
    return QFileInfo(AFileName).fileName() + u'<' + dir;
}

QString GetFileName_SearchMenu(const QString& AFileName, TSearchSW_DeleteCodeSet ADeleteSet) {
    const QString letters = DeleteLetters(ADeleteSet);
    return (letters.isEmpty() ? QStringLiteral("\"F\"") : QStringLiteral("\"F-") + letters + u'"') +
           GetFileName_SearchMenuFile(AFileName);
}

QString GetFileName_ReplaceMenu(const QString& AFileName, TSearchRW_DeleteCodeSet ADeleteSet) {
    return GetFileName_SearchMenu(AFileName, TSearchSW_DeleteCodeSet::FromRaw(ADeleteSet.ToRaw()));
}

// ---------------------------------------------------------------- word preparation

void SetSearchDatas(bool IsFile, const QString& Text, QString& WordFile, QString& UseWord, bool& TooLarge) {
    TooLarge = false;
    if (!IsFile) {
        WordFile.clear();
        UseWord = Text;
        return;
    }
    WordFile = Text;
    UseWord.clear();
    const QFileInfo info(Text);
    if (!info.isFile()) return;
    if (info.size() > kSearchWordFileMaxBytes) {
        TooLarge = true;
        return;
    }
    QString word;
    if (!GetTextFromFile(Text, word)) return;
    if (word.size() > kSearchWordMaxChars) {
        TooLarge = true;
        return;
    }
    UseWord = word;
}

void DoChangeCode_Word(QStringView S, int32_t Mode, QString& Result) {
    QString r;
    r.reserve(S.size());
    const qsizetype n = S.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = S[i];
        if (c != u'\\' || i + 1 >= n) {
            r += c;
            continue;
        }
        const char16_t e = S[i + 1].unicode();
        switch (e) {
        case u'n':
            r += Mode == 2 ? QStringLiteral("\r\n") : QString(QChar(Mode == 3 ? 0x7F : 0x0A));
            ++i;
            continue;
        case u'r':
            if (i + 3 < n && S[i + 2] == u'\\' && S[i + 3] == u'n') {
                r += QChar(0x7F);
                i += 3;
            } else {
                r += QChar(0x0D);
                ++i;
            }
            continue;
        case u't':
            r += QChar(0x09);
            ++i;
            continue;
        case u'f':
            r += QChar(0x0C);
            ++i;
            continue;
        case u'e':
            r += QChar(0x1B);
            ++i;
            continue;
        case u'c':
            if (i + 2 < n) {
                const char16_t a = S[i + 2].unicode();
                int code = -1;
                if (a >= u'@' && a <= u'_')
                    code = a - 0x40;
                else if (a >= u'a' && a <= u'z')
                    code = a - u'a' + 1;
                else if (a >= u'1' && a <= u'5')
                    code = a - u'1' + 27;
                if (code >= 0) {
                    r += QChar(char16_t(code));
                    i += 2;
                    continue;
                }
            }
            break;
        case u'x':
            if (i + 3 < n && HexDigit(S[i + 2]) >= 0 && HexDigit(S[i + 3]) >= 0) {
                r += QChar(char16_t(HexDigit(S[i + 2]) * 16 + HexDigit(S[i + 3])));
                i += 3;
                continue;
            }
            break;
        default:
            break;
        }
        r += c;
        r += S[i + 1];
        ++i;
    }
    Change_CRLF_7F(r, Result);
}

void SearchSW_DoDeleteCode(QStringView S, TSearchSW_DeleteCodeSet DeleteSet, QString& Result) {
    DoDeleteCode(S, DeleteSet.ToRaw(), Result);
}

void SearchRW_DoDeleteCode(QStringView S, TSearchRW_DeleteCodeSet DeleteSet, QString& Result) {
    DoDeleteCode(S, DeleteSet.ToRaw(), Result);
}

void GetSearchSpaceVisible(bool& ASpace, bool& ASpace2) {
    const TSearch* search = SearchState().SearchObject;
    ASpace = !search || search->SearchSpaceVisible;
    ASpace2 = !search || search->SearchSpace2Visible;
}
