// The search object's folder and file name lists: the folder text and the mask text of a search over
// files are small list languages (names split at ";" or "|", a double quotation mark before a name
// leaves it out, "<a;b>" groups combined with the names before and after them); they become the
// lists of folders and masks to search and to leave out, all lower case.
// Invariant: the token list FAnalizeTypes is empty between analyses, also after a failure.
#include "M_Searchs.h"

#include <exception>

#include "M_Msgs.h"
#include "Mireza_Utils.h"

namespace {

constexpr const char* kUnit = "M_Searchs";

bool IsNameToken(const TAnalizeFileName& T) { return T.AnalizeType == atName || T.AnalizeType == atExtractName; }

// Empties the token list when the analysis ends, however it ends.
struct TAnalizeTypesClear {
    std::vector<TAnalizeFileName>& Tokens;
    ~TAnalizeTypesClear() { Tokens.clear(); }
};

} // namespace

void TSearch::SetSearchFileNameList() {
    // Masks of an earlier run take no part in this one's analysis.
    FExtractFileNames.clear();
    FSearchFileNames.clear();
    try {
        SetSearchDirName();
        SetSearchFileName();
        EditExtractNames();
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("SetSearchFileNameList"), e), FOwner);
        FExtractFileNames.clear();
        FSearchDirNames.clear();
        FSearchFileNames.clear();
        for (QStringList& l : FExtractNames) l.clear();
    }
    FExtractDirNames.clear();
}

void TSearch::SetSearchDirName() {
    FSearchDirNames.clear();
    FExtractDirNames.clear();
    FSettingDir = true;
    struct Reset {
        bool& Flag;
        ~Reset() { Flag = false; }
    } reset{FSettingDir};
    SetSearchNameList(SearchDirName + ExtractWorkDir, 1024, FSearchDirNames, FExtractDirNames);
}

void TSearch::SetSearchFileName() {
    FSearchFileNames.clear();
    FExtractFileNames.clear();
    SetSearchNameList(SearchFileName, 256, FSearchFileNames, FExtractFileNames);
}

void TSearch::SetSearchNameList(const QString& Text, int32_t Limit, QStringList& SearchList, QStringList& ExtractList) {
    TAnalizeTypesClear clear{FAnalizeTypes};
    SetAnalizeTypes(Text, Limit);
    SetAnalizeNames();
    SetSearchNames(SearchList, ExtractList);
}

void TSearch::SetAnalizeTypes(const QString& Text, int32_t /*Limit*/) {
    FAnalizeTypes.clear();
    QString name;
    bool extractPending = false;
    auto add = [this](TAnalizeTypes Type, const QString& Name = QString()) {
        TAnalizeFileName t;
        t.AnalizeType = Type;
        if (Type == atName || Type == atExtractName) t.AnalizeList.append(Name);
        FAnalizeTypes.push_back(std::move(t));
    };
    auto endName = [&] {
        if (name.isEmpty()) return;
        add(extractPending ? atExtractName : atName, name);
        extractPending = false;
        name.clear();
    };
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        switch (c.unicode()) {
        case u'"':
            endName();
            if (i + 1 < Text.size() && Text[i + 1] == u'<') add(atExtract);
            else extractPending = true;
            break;
        case u';':
        case u'|': endName(); add(atBreak); break;
        case u'<': endName(); add(atStart); break;
        case u'>': endName(); add(atStop); break;
        default:
            // Names of any length are kept whole (Limit is the length the stored lists were made for).
            name += c;
            break;
        }
    }
    endName();
}

void TSearch::SetAnalizeNames() {
    std::vector<TAnalizeFileName>& tokens = FAnalizeTypes;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].AnalizeType == atExtract) {
            // Every name inside the group that follows is left out (nested groups counted).
            int32_t depth = 0;
            for (size_t k = i + 1; k < tokens.size(); ++k) {
                const TAnalizeTypes type = tokens[k].AnalizeType;
                if (type == atStart) ++depth;
                else if (type == atStop && --depth <= 0) break;
                else if (type == atName && depth > 0) tokens[k].AnalizeType = atExtractName;
            }
            continue;
        }
        if (!IsNameToken(tokens[i])) continue;
        TAnalizeFileName& cur = tokens[i];
        cur.IsAdding = cur.AnalizeType == atName;
        const QString own = cur.AnalizeList.value(0);
        qsizetype slot = 0; // where the next combination's first name goes
        bool skip = false, group = false;
        for (ptrdiff_t j = ptrdiff_t(i) - 1; j >= 0;) {
            TAnalizeFileName& prev = tokens[size_t(j)];
            switch (prev.AnalizeType) {
            case atStart: skip = group = false; --j; continue;
            case atStop: group = true; --j; continue;
            case atBreak:
                if (j != ptrdiff_t(i) - 1 && !group) { j = -1; continue; }
                skip = true;
                --j;
                continue;
            case atExtract: --j; continue;
            case atName:
            case atExtractName: break;
            }
            if (skip) {
                --j;
                continue;
            }
            // prev is the prefix of the current name.
            if ((prev.AnalizeType == atName) == (cur.AnalizeType == atName)) prev.IsLast = false;
            cur.AnalizeList[slot] = prev.AnalizeList.value(0) + own;
            for (qsizetype k = 1; k < prev.AnalizeList.size(); ++k) cur.AnalizeList.append(prev.AnalizeList[k] + own);
            if (group && j >= 1 && tokens[size_t(j - 1)].AnalizeType == atBreak) {
                // The next alternative of the closed group gives the next combination.
                cur.AnalizeList.append(QString());
                slot = cur.AnalizeList.size() - 1;
                j -= 2;
                continue;
            }
            break;
        }
        // A place kept for an alternative that never came holds nothing.
        if (slot > 0 && cur.AnalizeList[slot].isEmpty()) cur.AnalizeList.removeAt(slot);
    }
}

void TSearch::SetSearchNames(QStringList& SearchList, QStringList& ExtractList) {
    for (const TAnalizeFileName& t : FAnalizeTypes) {
        if (!IsNameToken(t) || !t.IsLast) continue;
        for (qsizetype k = t.AnalizeList.size() - 1; k >= 0; --k) {
            // Names keep their case: file names and folders compare exactly on this platform.
            QString name = t.AnalizeList[k];
            if (name.isEmpty()) continue;
            if (FSettingDir && !t.IsAdding && !name.endsWith(u'/')) name += u'/';
            QStringList& list = t.IsAdding ? SearchList : ExtractList;
            if (!list.contains(name)) list.append(name);
            // A mask such as "*.txt" already takes every name the other alternatives would.
            if (name.startsWith(u'*') && name != QStringLiteral("*.*") && FExtractFileNames.isEmpty()) break;
        }
    }
}

void TSearch::EditExtractNames() {
    try {
        FExtractNames.clear();
        for (const QString& dir : FSearchDirNames) {
            QStringList names;
            for (const QString& e : FExtractDirNames)
                if (e.contains(dir)) names.append(e);
            FExtractNames.push_back(std::move(names));
        }
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("EditExtractNames"), e), FOwner);
    }
}

void TSearch::CheckSearchFileName() {
    CheckSearchFileNameA(SearchDirName, true);
    CheckSearchFileNameA(SearchFileName, false);
}

void TSearch::CheckSearchFileNameA(const QString& Text, bool IsDir) {
    int32_t open = 0;
    for (const QChar c : Text) {
        if (c == u'<') ++open;
        else if (c == u'>') --open;
    }
    if (open != 0)
        throw ESearchError((IsDir ? QStringLiteral("検索ディレクトリ") : QStringLiteral("検索ファイル")) +
                           QStringLiteral("の ' < ' と '  > 'の数が合いません。"));
}
