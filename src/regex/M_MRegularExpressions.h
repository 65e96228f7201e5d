// The front end of the pattern engine: value records over one shared engine object (TRegEx, TMatch,
// TGroup, their collections) and the literal-mode switch RealRegExMode that decides how a new pattern
// is read. The records live in namespace MRegularExpressions because the engine has a class TGroup.
// Invariant: every copy of a TRegEx and every TMatch made from it share one engine object, freed
// with the last holder; a TGroup's value is the whole input, its text the part at Index/Length.
#pragma once

#include "platform/EnumSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TMRegExp;

// Program-wide state of the front end (one owner: this unit).
struct TMRegularExpressionsDatas {
    // False (literal mode): a new pattern matches exactly its own text. True: it is a regular expression.
    bool RealRegExMode = false;
};
TMRegularExpressionsDatas& MRegularExpressionsDatas();

namespace MRegularExpressions {

enum class TRegExOption : uint8_t {
    roNone, roIgnoreCase, roMultiLine, roExplicitCapture, roCompiled, roSingleLine, roIgnorePatternSpace
};
using TRegExOptions = plat::EnumSet<TRegExOption, 1>;

// One group of a match.
struct TGroup {
    int FIndex = 0;  // 1-based start in the input, 0 none
    int FLength = 0; // UTF-16 units
    bool FSuccess = false;
    QString FValue; // the whole input
    QString FGroupName;

    int GetIndex() const { return FIndex; }
    int GetLength() const { return FLength; }
    bool GetSuccess() const { return FSuccess; }
    // The group's text.
    QString GetValue() const { return FSuccess ? FValue.mid(FIndex - 1, FLength) : QString(); }
    QString GetGroupName() const { return FGroupName; }
};

// Walks a copy of an array: MoveNext, then GetCurrent.
template <class T>
class TCollectionEnumerator {
public:
    explicit TCollectionEnumerator(std::vector<T> AList) : FList(std::move(AList)) {}
    // Advances; false after the last element.
    bool MoveNext() {
        if (FIndex + 1 >= static_cast<int>(FList.size())) return false;
        ++FIndex;
        return true;
    }
    T GetCurrent() const { return FList[size_t(FIndex)]; }

private:
    std::vector<T> FList;
    int FIndex = -1;
};
using TGroupCollectionEnumerator = TCollectionEnumerator<TGroup>;

// The groups of a match: 0 the whole match, then the groups in pattern order.
struct TGroupCollection {
    std::vector<TGroup> FList;
    std::shared_ptr<TMRegExp> FNotifier;

    int GetCount() const { return static_cast<int>(FList.size()); }
    // The group by number; an empty group out of range.
    TGroup GetItem(int Index) const;
    // The group by name (the first of that name that took part, else the first); empty when unknown.
    TGroup GetItem(const QString& Name) const;
    // An integer selects by number, anything else by its text as a name.
    TGroup GetItem(const QVariant& Index) const;
    TGroupCollectionEnumerator GetEnumerator() const { return TGroupCollectionEnumerator(FList); }
    std::vector<TGroup>::const_iterator begin() const { return FList.begin(); }
    std::vector<TGroup>::const_iterator end() const { return FList.end(); }
};

// One match: the whole-match group, the groups and frozen copies of index, length and text.
struct TMatch {
    std::shared_ptr<TMRegExp> FNotifier;
    TGroup FGroup;
    TGroupCollection FGroups;
    TMRegExp* FRegExp = nullptr;
    int mIndexA = 0;
    int mLengthA = 0;
    QString mValueA;

    int GetIndex() const { return FGroup.FIndex; }
    int GetLength() const { return FGroup.FLength; }
    QString GetValue() const { return FGroup.GetValue(); }
    bool GetSuccess() const { return FGroup.FSuccess; }
    const TGroupCollection& Groups() const { return FGroups; }
    // The next match of the same engine object (unsuccessful when there is none).
    TMatch NextMatch() const;
    // The template expanded against this match.
    QString Result(const QString& Template) const;
};

using TMatchCollectionEnumerator = TCollectionEnumerator<TMatch>;

struct TMatchCollection {
    std::vector<TMatch> FList;

    int GetCount() const { return static_cast<int>(FList.size()); }
    // A copy of the match at 0-based Index.
    TMatch GetItem(int Index) const { return FList.at(size_t(Index)); }
    TMatchCollectionEnumerator GetEnumerator() const { return TMatchCollectionEnumerator(FList); }
    std::vector<TMatch>::const_iterator begin() const { return FList.begin(); }
    std::vector<TMatch>::const_iterator end() const { return FList.end(); }
};

using TMatchEvaluator = std::function<QString(const TMatch& Match)>;

// A pattern, compiled lazily (or at once with roCompiled), in the mode RealRegExMode had when it was made.
class TRegEx {
public:
    explicit TRegEx(const QString& Pattern) : TRegEx(Pattern, {}) {}
    TRegEx(const QString& Pattern, TRegExOptions Options);

    // True when the pattern occurs in Input.
    bool IsMatch(const QString& Input);
    bool IsMatch(const QString& Input, int StartPos);
    static bool IsMatch(const QString& Input, const QString& Pattern);
    static bool IsMatch(const QString& Input, const QString& Pattern, TRegExOptions Options);
    // The first match (from StartPos, within Length units when given).
    TMatch Match(const QString& Input);
    TMatch Match(const QString& Input, int StartPos);
    TMatch Match(const QString& Input, int StartPos, int Length);
    static TMatch Match(const QString& Input, const QString& Pattern);
    static TMatch Match(const QString& Input, const QString& Pattern, TRegExOptions Options);
    // Every match from StartPos on.
    TMatchCollection Matches(const QString& Input);
    TMatchCollection Matches(const QString& Input, int StartPos);
    static TMatchCollection Matches(const QString& Input, const QString& Pattern);
    static TMatchCollection Matches(const QString& Input, const QString& Pattern, TRegExOptions Options);
    // Input with matches replaced by the expanded template (Count 0 = all).
    QString Replace(const QString& Input, const QString& Replacement);
    QString Replace(const QString& Input, const QString& Replacement, int Count);
    QString Replace(const QString& Input, const QString& Replacement, int StartPos, int Count);
    // Input with matches replaced by what the evaluator returns.
    QString Replace(const QString& Input, const TMatchEvaluator& Evaluator);
    QString Replace(const QString& Input, const TMatchEvaluator& Evaluator, int Count);
    static QString Replace(const QString& Input, const QString& Pattern, const QString& Replacement);
    static QString Replace(const QString& Input, const QString& Pattern, const QString& Replacement,
                           TRegExOptions Options);
    static QString Replace(const QString& Input, const QString& Pattern, const TMatchEvaluator& Evaluator);
    static QString Replace(const QString& Input, const QString& Pattern, const TMatchEvaluator& Evaluator,
                           TRegExOptions Options);
    // The text between matches.
    QStringList Split(const QString& Input, int Count = 0, int StartPos = 1);
    static QStringList Split(const QString& Input, const QString& Pattern);
    static QStringList Split(const QString& Input, const QString& Pattern, TRegExOptions Options);
    // Str with metacharacters escaped; with wildcards "*" and "?" become "(.*)" and "(.)".
    static QString Escape(const QString& Str, bool UseWildCards = false);

    std::shared_ptr<TMRegExp> FNotifier;
    TMatchEvaluator FEvaluator;
    TMRegExp* FRegExp = nullptr;
    bool IsRealRegEx = false;

private:
    QString EvaluatorReplace(const QString& Input, const TMatchEvaluator& Evaluator, int Count);
};

} // namespace MRegularExpressions
