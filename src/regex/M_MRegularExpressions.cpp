/*
 * Runs searches on an engine object and copies each outcome into match records that can be read
 * after the engine has moved on. A pattern object configures the engine once; its searching
 * methods then drive the engine and pass through MakeMatch, which reads the engine's last search.
 * The engine holds one input and one search position, shared by all copies of a pattern and their
 * matches, so the order of searches matters to NextMatch but not to Result, which reads only the
 * record. Static variants build a temporary pattern and forward to the member of the same name.
 * Positions are 1-based with 0 for no match, and a count of 0 sets no limit.
 */
#include "M_MRegularExpressions.h"

#include "M_MRegExp.h"

TMRegularExpressionsDatas& MRegularExpressionsDatas() {
    static TMRegularExpressionsDatas datas;
    return datas;
}

namespace MRegularExpressions {

namespace {

// Applies the option byte to the engine object (options are only switched on).
void ConvertOptions(TMRegExp& R, TRegExOptions Options) {
    // An empty set leaves the engine as it is. roCompiled has no effect here; the TRegEx
    // constructor acts on it.
    if (Options.Contains(TRegExOption::roIgnoreCase)) R.SetIgnoreCase(true);
    if (Options.Contains(TRegExOption::roMultiLine)) R.SetMultiLine(true);
    if (Options.Contains(TRegExOption::roSingleLine)) R.SetSingleLine(true);
    if (Options.Contains(TRegExOption::roExplicitCapture)) R.SetNamedGroupOnly(true);
    if (Options.Contains(TRegExOption::roIgnorePatternSpace)) R.SetExtended(true);
    // Tested last, so roNone overrides the other flags: {roNone, roIgnoreCase} ends with case
    // folding off.
    if (Options.Contains(TRegExOption::roNone)) {
        R.SetIgnoreCase(false);
        R.SetMultiLine(false);
        R.SetSingleLine(false);
        R.SetNamedGroupOnly(false);
        R.SetExtended(false);
    }
}

// The match record of the engine's last search.
TMatch MakeMatch(TMRegExp* R, const std::shared_ptr<TMRegExp>& Notifier) {
    TMatch m;
    // Filled in even for a failed search: the record shares ownership of the engine, which keeps
    // the raw FRegExp pointer valid.
    m.FNotifier = Notifier;
    m.FRegExp = R;
    if (R->Success()) {
        const QString& input = R->InputString();
        // Index 0 is the engine's sign for a group that took no part, so the success flag is
        // derived from it. An empty match at the start has index 1 and length 0 and still counts
        // as successful.
        m.FGroup = {R->Index(), R->Length(), R->Index() != 0, input, QString()};
        m.FGroups.FNotifier = Notifier;
        // GroupCount leaves out the whole match, hence <=: a pattern with two groups fills FList
        // with entries 0, 1 and 2, which keeps list positions equal to group numbers.
        for (int i = 0; i <= R->GroupCount(); ++i) {
            const ::TGroup& g = R->Groups()[i];
            m.FGroups.FList.push_back({g.Index(), g.Length(), g.Index() != 0, input, g.FGroupName});
        }
    }
    m.mIndexA = m.FGroup.FIndex;
    m.mLengthA = m.FGroup.FLength;
    m.mValueA = m.FGroup.GetValue();
    return m;
}

TMatchCollection MakeCollection(TMRegExp* R, const std::shared_ptr<TMRegExp>& Notifier, const QString& Input,
                                int StartPos) {
    TMatchCollection c;
    // The mode comes from the program-wide switch at the time of the call, so a caller that needs
    // the pattern's own mode has to set the switch first, as Matches with a start position does
    // through TModeScope.
    R->IsRealRegEx = MRegularExpressionsDatas().RealRegExMode;
    R->SetInputString(Input);
    ConvertOptions(*R, {});
    // ExecNext steps one character further after an empty match, which is what lets this loop end
    // for a pattern that can match nothing.
    for (bool ok = R->ExecPos(StartPos, 0); ok; ok = R->ExecNext()) c.FList.push_back(MakeMatch(R, Notifier));
    return c;
}

// Restores RealRegExMode when it goes, also on an exception.
struct TModeScope {
    bool Saved;
    // Saved is initialised before the body overwrites the switch, so nested scopes unwind to the
    // right value.
    explicit TModeScope(bool Mode) : Saved(MRegularExpressionsDatas().RealRegExMode) {
        MRegularExpressionsDatas().RealRegExMode = Mode;
    }
    ~TModeScope() { MRegularExpressionsDatas().RealRegExMode = Saved; }
};

// Gives 0 to 15, or -1 for anything but an ASCII hex digit; callers use the same -1 for a digit
// missing at the end of the template.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

} // namespace

// ---- groups and matches

TGroup TGroupCollection::GetItem(int Index) const {
    // The default group has FSuccess false, so its GetValue is empty; Result relies on this for
    // numbers it has not checked.
    if (Index < 0 || Index >= GetCount()) return {};
    return FList[size_t(Index)];
}

TGroup TGroupCollection::GetItem(const QString& Name) const {
    const TGroup* first = nullptr;
    for (const TGroup& g : FList) {
        // Unnamed groups carry an empty name, so an empty request is refused rather than matched
        // to one of them.
        if (Name.isEmpty() || g.FGroupName != Name) continue;
        if (g.FSuccess) return g;
        if (!first) first = &g;
    }
    return first ? *first : TGroup{};
}

TGroup TGroupCollection::GetItem(const QVariant& Index) const {
    switch (Index.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        // The range is checked in 64 bits before the index is used, so 4294967296 gives an empty
        // group instead of wrapping round to group 0.
        const qlonglong v = Index.toLongLong();
        return v < 0 || v >= GetCount() ? TGroup{} : FList[size_t(v)];
    }
    // A string holding digits is still a name: "1" looks for a group named 1, not for group number
    // 1.
    default: return GetItem(Index.toString());
    }
}

// Continues from the engine's latest search, not from this record's position, so another search on
// the same pattern object in between changes what comes next. After the last match the returned
// record has no engine, and calling NextMatch on that one gives an empty record again.
TMatch TMatch::NextMatch() const {
    if (!FRegExp) return {};
    TMatch m;
    if (FRegExp->ExecNext()) {
        m = MakeMatch(FRegExp, FNotifier);
    } else {
        m.mIndexA = 0;
        m.mLengthA = 0;
    }
    return m;
}

QString TMatch::Result(const QString& Template) const {
    QString r;
    const qsizetype n = Template.size();
    const QString& input = FGroup.FValue;
    const int last = FGroups.GetCount() - 1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Template[i];
        // A dollar sign at the very end of the template has nothing to select and falls through to
        // be copied as text.
        if (c == u'$' && i + 1 < n) {
            const QChar d = Template[++i];
            if (d.unicode() >= '0' && d.unicode() <= '9') {
                // One digit only: $12 is group 1 followed by the text 2. A number above the last
                // group adds nothing.
                const int g = d.unicode() - '0';
                if (g <= last) r += FGroups.GetItem(g).GetValue();
            } else if (d == u'&') {
                r += GetValue();
            } else if (d == u'`') {
                // FIndex is 1-based, hence the -1. For input abcd with a match at index 3, length
                // 1, this adds ab, and the branch for the text after the match adds d from offset
                // 3.
                if (GetSuccess()) r += input.left(FGroup.FIndex - 1);
            } else if (d == u'\'') {
                if (GetSuccess()) r += input.mid(FGroup.FIndex - 1 + FGroup.FLength);
            } else if (d == u'_') {
                r += input;
            } else if (d == u'+') {
                // Walks down from the highest number, so $+ is the last group that took part,
                // skipping later ones that did not.
                for (int g = last; g >= 1; --g) {
                    if (FGroups.GetItem(g).FIndex > 0) {
                        r += FGroups.GetItem(g).GetValue();
                        break;
                    }
                }
            } else if (d == u'$') {
                r += u'$';
            } else if (d == u'{') {
                // Without a closing brace the name runs to the end of the template, and i = j then
                // ends the outer loop.
                qsizetype j = i + 1;
                while (j < n && Template[j] != u'}') ++j;
                const QString name = Template.mid(i + 1, j - i - 1);
                // The last successful group of that name.
                for (int g = last; g >= 1; --g) {
                    const TGroup grp = FGroups.GetItem(g);
                    if (grp.FGroupName == name && grp.FSuccess) {
                        r += grp.GetValue();
                        break;
                    }
                }
                i = j;
            } else {
                r += d;
            }
            continue;
        }
        if (c != u'\\' || i + 1 >= n) {
            r += c;
            continue;
        }
        const QChar d = Template[++i];
        switch (d.unicode()) {
        case '0': {
            uint32_t code = 0;
            qsizetype j = i;
            // Starts at i, so the leading 0 is itself one of the at most three octal digits: \012
            // gives 10, while \0101 gives 8 followed by the text 1.
            for (int k = 0; k < 3 && j < n && Template[j] >= u'0' && Template[j] <= u'7'; ++k, ++j)
                code = code * 8 + (Template[j].unicode() - '0');
            AppendUChar(r, code);
            // The loop header adds one, so i is left on the last digit consumed.
            i = j - 1;
            break;
        }
        case 'a': r += QChar(7); break;
        case 'e': r += QChar(27); break;
        case 'f': r += QChar(12); break;
        case 'n': r += QChar(10); break;
        case 't': r += QChar(9); break;
        case 'y': r += QChar(0x7F); break;
        case 'r':
            // The escapes \r\n written together are taken as a pair and yield one character, the
            // same as \y; \r alone yields a carriage return.
            if (i + 2 < n && Template[i + 1] == u'\\' && Template[i + 2] == u'n') {
                r += QChar(0x7F);
                i += 2;
            } else {
                r += QChar(13);
            }
            break;
        case 'c': {
            if (i + 1 >= n) throw EMRegExpRuntime(QString());
            char16_t x = Template[i + 1].unicode();
            if (x == '\\') {
                if (i + 2 >= n || Template[i + 2] != u'\\') throw EMRegExpRuntime(QString());
                r += QChar(char16_t('\\' ^ 0x40));
                i += 2;
                break;
            }
            // Letters are raised to upper case first, so \ci and \cI both give 0x49 ^ 0x40 = 9.
            // The accepted range 0x40 to 0x5F maps onto 0 to 0x1F.
            if (x >= 'a' && x <= 'z') x = char16_t(x - 32);
            if (x < 0x40 || x > 0x5F) throw EMRegExpRuntime(QString());
            r += QChar(char16_t(x ^ 0x40));
            i += 1;
            break;
        }
        case 'x': {
            if (i + 1 < n && Template[i + 1] == u'{') {
                qsizetype j = i + 2;
                uint32_t code = 0;
                int digits = 0;
                // Takes one to six digits; with a seventh the loop stops before the brace and the
                // check below throws.
                for (; j < n && Template[j] != u'}' && digits < 6; ++j, ++digits) {
                    const int v = HexDigit(Template[j]);
                    if (v < 0) throw EMRegExpRuntime(QStringLiteral("} が必要"));
                    code = code * 16 + uint32_t(v);
                }
                if (digits == 0) throw EMRegExpRuntime(QStringLiteral("16進数が必要"));
                if (j >= n || Template[j] != u'}') throw EMRegExpRuntime(QStringLiteral("} が必要"));
                AppendUChar(r, code);
                i = j;
            } else {
                // Without braces exactly two digits are needed: \x41 gives 4 * 16 + 1 = 65, and in
                // \x414 the last 4 stays text.
                const int h1 = i + 1 < n ? HexDigit(Template[i + 1]) : -1;
                const int h2 = i + 2 < n ? HexDigit(Template[i + 2]) : -1;
                if (h1 < 0 || h2 < 0) throw EMRegExpRuntime(QStringLiteral("16進数が必要"));
                r += QChar(char16_t(h1 * 16 + h2));
                i += 2;
            }
            break;
        }
        // Any other character stands for itself, so \$ gives a plain dollar sign that does not
        // start a reference.
        default: r += d; break;
        }
    }
    return r;
}

// ---- patterns

TRegEx::TRegEx(const QString& Pattern, TRegExOptions Options) : IsRealRegEx(MRegularExpressionsDatas().RealRegExMode) {
    // FNotifier owns the engine and FRegExp is only a shortcut to it, valid while some copy or
    // match still holds FNotifier.
    FNotifier = std::make_shared<TMRegExp>();
    FRegExp = FNotifier.get();
    FRegExp->SetExpression(Pattern);
    FRegExp->IsRealRegEx = IsRealRegEx;
    ConvertOptions(*FRegExp, Options);
    // Comes last so that mode and options are already set. With roCompiled an invalid pattern
    // throws here, otherwise only when the engine first compiles it.
    if (Options.Contains(TRegExOption::roCompiled)) FRegExp->Compile();
}

bool TRegEx::IsMatch(const QString& Input) { return FRegExp->Exec(Input); }

bool TRegEx::IsMatch(const QString& Input, int StartPos) {
    // ExecPos takes only a position and works on the stored input, so the input has to be set
    // first.
    FRegExp->SetInputString(Input);
    return FRegExp->ExecPos(StartPos, 0);
}

bool TRegEx::IsMatch(const QString& Input, const QString& Pattern) { return TRegEx(Pattern).IsMatch(Input); }

bool TRegEx::IsMatch(const QString& Input, const QString& Pattern, TRegExOptions Options) {
    return TRegEx(Pattern, Options).IsMatch(Input);
}

TMatch TRegEx::Match(const QString& Input) {
    FRegExp->Exec(Input);
    return MakeMatch(FRegExp, FNotifier);
}

TMatch TRegEx::Match(const QString& Input, int StartPos) {
    FRegExp->SetInputString(Input);
    FRegExp->ExecPos(StartPos, 0);
    return MakeMatch(FRegExp, FNotifier);
}

TMatch TRegEx::Match(const QString& Input, int StartPos, int Length) {
    FRegExp->SetInputString(Input);
    FRegExp->ExecPos(StartPos, Length);
    return MakeMatch(FRegExp, FNotifier);
}

// The temporary pattern is gone on return, but the match shares its engine, so NextMatch still
// works on the result.
TMatch TRegEx::Match(const QString& Input, const QString& Pattern) { return TRegEx(Pattern).Match(Input); }

TMatch TRegEx::Match(const QString& Input, const QString& Pattern, TRegExOptions Options) {
    return TRegEx(Pattern, Options).Match(Input);
}

TMatchCollection TRegEx::Matches(const QString& Input) { return MakeCollection(FRegExp, FNotifier, Input, 1); }

TMatchCollection TRegEx::Matches(const QString& Input, int StartPos) {
    // MakeCollection reads the program-wide switch, so it is set to the mode this pattern was made
    // with and put back afterwards, even if the search throws.
    TModeScope mode(IsRealRegEx);
    return MakeCollection(FRegExp, FNotifier, Input, StartPos);
}

TMatchCollection TRegEx::Matches(const QString& Input, const QString& Pattern) {
    return TRegEx(Pattern).Matches(Input);
}

TMatchCollection TRegEx::Matches(const QString& Input, const QString& Pattern, TRegExOptions Options) {
    return TRegEx(Pattern, Options).Matches(Input);
}

QString TRegEx::Replace(const QString& Input, const QString& Replacement) { return Replace(Input, Replacement, 1, 0); }

QString TRegEx::Replace(const QString& Input, const QString& Replacement, int Count) {
    return Replace(Input, Replacement, 1, Count);
}

QString TRegEx::Replace(const QString& Input, const QString& Replacement, int StartPos, int Count) {
    // The template is expanded by the engine itself; TMatch::Result plays no part here.
    return FRegExp->Replace(Input, Replacement, StartPos, Count);
}

QString TRegEx::EvaluatorReplace(const QString& Input, const TMatchEvaluator& Evaluator, int Count) {
    // Drops the evaluator on every way out, including an exception from the callback, so nothing
    // it captured outlives the call.
    struct TClear {
        TRegEx* R;
        ~TClear() { R->FEvaluator = nullptr; }
    } clear{this};
    FEvaluator = Evaluator;
    // This engine overload takes the count before the start offset, the reverse of the template
    // one. An empty evaluator yields an empty string, which removes the matches.
    return FRegExp->Replace(Input, Count, 1, [this](TMRegExp* Sender) {
        return FEvaluator ? FEvaluator(MakeMatch(Sender, FNotifier)) : QString();
    });
}

QString TRegEx::Replace(const QString& Input, const TMatchEvaluator& Evaluator) {
    return EvaluatorReplace(Input, Evaluator, 0);
}

QString TRegEx::Replace(const QString& Input, const TMatchEvaluator& Evaluator, int Count) {
    return EvaluatorReplace(Input, Evaluator, Count);
}

QString TRegEx::Replace(const QString& Input, const QString& Pattern, const QString& Replacement) {
    return TRegEx(Pattern).Replace(Input, Replacement);
}

QString TRegEx::Replace(const QString& Input, const QString& Pattern, const QString& Replacement,
                        TRegExOptions Options) {
    return TRegEx(Pattern, Options).Replace(Input, Replacement);
}

QString TRegEx::Replace(const QString& Input, const QString& Pattern, const TMatchEvaluator& Evaluator) {
    return TRegEx(Pattern).Replace(Input, Evaluator);
}

QString TRegEx::Replace(const QString& Input, const QString& Pattern, const TMatchEvaluator& Evaluator,
                        TRegExOptions Options) {
    return TRegEx(Pattern, Options).Replace(Input, Evaluator);
}

QStringList TRegEx::Split(const QString& Input, int Count, int StartPos) {
    QStringList pieces;
    // The engine wants the start offset before the count, opposite to this method's own
    // parameters.
    FRegExp->Split(Input, pieces, StartPos, Count);
    return pieces;
}

QStringList TRegEx::Split(const QString& Input, const QString& Pattern) { return TRegEx(Pattern).Split(Input); }

QStringList TRegEx::Split(const QString& Input, const QString& Pattern, TRegExOptions Options) {
    return TRegEx(Pattern, Options).Split(Input);
}

QString TRegEx::Escape(const QString& Str, bool UseWildCards) {
    QString r = Str;
    // The backslash must be first in the list; handled later, it would double the backslashes just
    // added for the other characters, turning a.b into a\\.b instead of a\.b.
    for (const char* m : {"\\", "[", "]", "^", "$", ".", "|", "?", "*", "+", "(", ")", "{", "}"})
        r.replace(QLatin1String(m), QLatin1String("\\") + QLatin1String(m));
    // Runs after the loop so that the backslashes it writes are not escaped again.
    r.replace(QLatin1String("\r\n"), QLatin1String("\\r\\n"));
    if (UseWildCards) {
        // Wildcards are looked for in their escaped form, since the loop has already turned * into
        // \*.
        r.replace(QLatin1String("\\*"), QLatin1String("(.*)"));
        r.replace(QLatin1String("\\?"), QLatin1String("(.)"));
        // A doubled wildcard means the character itself: ** has become (.*)(.*) by now and is
        // turned back into \*. This must follow the two replacements above, which create the pairs
        // it looks for.
        r.replace(QLatin1String("(.*)(.*)"), QLatin1String("\\*"));
        r.replace(QLatin1String("(.)(.)"), QLatin1String("\\?"));
    }
    return r;
}

} // namespace MRegularExpressions
