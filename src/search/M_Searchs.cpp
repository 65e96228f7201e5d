#include "M_Searchs.h"

#include <algorithm>
#include <exception>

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
