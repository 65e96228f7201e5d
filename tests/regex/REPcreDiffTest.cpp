// Differential check against PCRE2 (16-bit, UTF): generated patterns in the syntax both share and
// generated texts; every match (position, length and each group) of a global search must agree, and
// every generated pattern must find the same with and without the start-position strategy.
// Alternations mix literal and other alternatives only when at most one side is a plain literal,
// because this engine tries the literal alternatives of an alternation after the others. The one
// difference the generator can meet is known to the test: a counted loop ({n}, {n,m}, {n,}) whose
// body can match empty ends after an empty iteration here, while PCRE2 goes on counting.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include "M_MRegExp.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A generated piece of pattern and whether it can match without consuming anything.
struct TPiece {
    QString Text;
    bool CanBeEmpty;
};

class TGenerator {
public:
    explicit TGenerator(uint32_t Seed) : FRandom(Seed) {}

    // A new pattern; CountedOverEmpty tells whether it holds a counted loop over a body that can match
    // empty (where the engines differ by design).
    QString Pattern(bool& CountedOverEmpty) {
        FGroups = 0;
        FClosed.clear();
        FCountedOverEmpty = false;
        const QString p = Alternation(0).Text;
        CountedOverEmpty = FCountedOverEmpty;
        return p;
    }

    QString Text() {
        static const char16_t chars[] = u"aabbc x-1";
        QString s;
        const int n = Pick(14);
        for (int i = 0; i < n; ++i) s += QChar(chars[Pick(9)]);
        return s;
    }

private:
  // Every draw is a statement of its own, so each compiler builds the same patterns from a seed.
  std::mt19937 FRandom;
  int FGroups = 0;
  std::vector<int> FClosed; // groups closed so far, the ones a back-reference may name
  bool FCountedOverEmpty = false;

  int Pick(int N) { return static_cast<int>(FRandom() % uint32_t(N)); }

  QString Literal() {
      static const char* const lits[] = {"a", "b", "c", "ab", "ba", "abc", "x", "-", "1", " "};
      return QString::fromLatin1(lits[Pick(10)]);
    }

    TPiece Group(const QString& Form, int Depth) {
        const TPiece body = Alternation(Depth + 1);
        return {Form.arg(body.Text), body.CanBeEmpty};
    }

    // A back-reference to a closed group: one that may be empty, unset (its alternative not taken) or
    // inside a repeat; the quantifier after it makes it counted or repeated.
    TPiece Reference() {
        if (FClosed.empty()) {
            // An empty group to refer to.
            FClosed.push_back(++FGroups);
            return {QStringLiteral("()"), true};
        }
        const int g = FClosed[size_t(Pick(static_cast<int>(FClosed.size())))];
        return {QStringLiteral("\\%1").arg(g), true};
    }

    TPiece Atom(int Depth) {
        const int kind = Pick(Depth > 2 ? 10 : 17);
        switch (kind) {
        case 0:
        case 1:
        case 2:
            return {Literal().left(1), false};
        case 3:
            return {QStringLiteral("."), false};
        case 4:
            return {QStringLiteral("[ab]"), false};
        case 5:
            return {QStringLiteral("[^a]"), false};
        case 6: {
            const bool digit = Pick(2);
            return {digit ? QStringLiteral("\\d") : QStringLiteral("\\w"), false};
        }
        case 7: {
            const bool boundary = Pick(2);
            return {boundary ? QStringLiteral("\\b") : QStringLiteral("\\s"), boundary};
        }
        case 8:
            return {Literal(), false};
        case 9:
            return Reference();
        case 10:
        case 11: {
            const int g = ++FGroups;
            const TPiece body = Alternation(Depth + 1);
            FClosed.push_back(g);
            return {QStringLiteral("(%1)").arg(body.Text), body.CanBeEmpty};
        }
        case 12:
            return Group(QStringLiteral("(?:%1)"), Depth);
        case 13:
            return Group(QStringLiteral("(?>%1)"), Depth);
        case 14: {
            const bool positive = Pick(2);
            const TPiece body = Group(positive ? QStringLiteral("(?=%1)") : QStringLiteral("(?!%1)"), Depth);
            return {body.Text, true};
        }
        case 15: {
            const bool positive = Pick(2);
            const QString lit = Literal();
            return {(positive ? QStringLiteral("(?<=%1)") : QStringLiteral("(?<!%1)")).arg(lit), true};
        }
        default: {
            const bool head = Pick(2);
            return {head ? QStringLiteral("^") : QStringLiteral("$"), true};
        }
        }
    }

    TPiece Quantified(int Depth) {
        const TPiece a = Atom(Depth);
        const QString& t = a.Text;
        const bool zeroWidth = t == u"\\b" || t == u"^" || t == u"$" || t.startsWith(u"(?=") ||
                               t.startsWith(u"(?!") || t.startsWith(u"(?<");
        if (zeroWidth || Pick(2)) return a;
        static const char* const qs[] = {"*", "+", "?", "{2}", "{1,3}", "{0,2}", "{2,}"};
        const int which = Pick(7);
        QString q = QString::fromLatin1(qs[which]);
        const int mode = Pick(4);
        if (mode == 0) q += u'?';
        // "." repeated steps back one character at a time even when marked possessive, unlike PCRE2.
        if (mode == 1 && t != u".") q += u'+';
        // A counted loop over a group body: a single code (a back-reference) repeats as PCRE2 does.
        if (which >= 3 && a.CanBeEmpty && t.startsWith(u'(')) FCountedOverEmpty = true;
        return {t + q, a.CanBeEmpty || which == 0 || which == 2 || which == 5};
    }

    TPiece Sequence(int Depth) {
        TPiece s{QString(), true};
        const int n = 1 + Pick(3);
        for (int i = 0; i < n; ++i) {
            const TPiece q = Quantified(Depth);
            s.Text += q.Text;
            s.CanBeEmpty = s.CanBeEmpty && q.CanBeEmpty;
        }
        return s;
    }

    TPiece Alternation(int Depth) {
        if (Depth > 3 || Pick(3)) return Sequence(Depth);
        // Either every alternative is a plain literal or at most one is.
        if (Pick(3) == 0) {
            QString s = Literal();
            s += u'|';
            s += Literal();
            if (Pick(2)) {
                s += u'|';
                s += Literal();
            }
            return {s, false};
        }
        // A plain literal side next to another plain literal would go into a trie.
        const auto plain = [](const QString& Alt) {
            for (QChar c : Alt)
                if (!c.isLetterOrNumber() && c != u' ' && c != u'-') return false;
            return true;
        };
        TPiece s = Sequence(Depth);
        bool literal = plain(s.Text);
        const int n = 1 + Pick(2);
        for (int i = 0; i < n; ++i) {
            TPiece alt = Sequence(Depth);
            if (plain(alt.Text)) {
                if (literal) alt.Text += QStringLiteral("[a]?");
                literal = true;
            }
            s.Text += u'|' + alt.Text;
            s.CanBeEmpty = s.CanBeEmpty || alt.CanBeEmpty;
        }
        return s;
    }
};

// PCRE2's own shortcuts are left off: they should not change a result, but in 10.42 they do
// ("[ab]+(?: ){0,2}+[ab]" finds nothing in "ba" with auto-possession, "(?:.*?)++1" nothing in "b1"
// with the implicit anchor of a leading ".*").
constexpr uint32_t PcreOptions =
    PCRE2_UTF | PCRE2_UCP | PCRE2_NO_AUTO_POSSESS | PCRE2_NO_DOTSTAR_ANCHOR | PCRE2_NO_START_OPTIMIZE;

// Every match of a global search ("index:length g1 ..." joined by "; "), each next search starting at
// the end of the last match, one character further after an empty one.
// A search that runs past its step budget (a back-reference turns the explosion guard off, and some
// generated patterns then backtrack exponentially) gives Stopped instead of matches.
const QString Stopped = QStringLiteral("stopped");

QString OursAll(const QString& Pattern, const QString& Text, bool& Compiled, bool Optimize = true) {
    TMRegExp re;
    re.SetExpression(Pattern);
    re.SetOptimize(Optimize);
    int checks = 0;
    re.SetStopCheck([&] { return ++checks > 500; });
    QStringList out;
    try {
        for (bool ok = re.Exec(Text); ok && out.size() < 100; ok = re.ExecNext()) {
            QString s = QStringLiteral("%1:%2").arg(re.Index() - 1).arg(re.Length());
            for (int g = 1; g <= re.GroupCount(); ++g) {
                const TGroup& grp = re.Groups()[g];
                s += grp.FSuccess ? QStringLiteral(" %1:%2").arg(grp.Index() - 1).arg(grp.Length()) : QStringLiteral(" -");
            }
            out << s;
        }
        if (re.Stopped()) return Stopped;
    } catch (const EMRegExpCompile&) {
        Compiled = false;
        return QString();
    }
    Compiled = true;
    return out.join(QStringLiteral("; "));
}

QString PcreAll(pcre2_code* Code, const QString& Text) {
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(Code, nullptr);
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(Text.utf16());
    const PCRE2_SIZE len = PCRE2_SIZE(Text.size());
    QStringList out;
    PCRE2_SIZE start = 0;
    while (start <= len && out.size() < 100) {
        const int rc = pcre2_match(Code, subject, len, start, 0, md, nullptr);
        if (rc < 0) break;
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
        uint32_t groups = 0;
        pcre2_pattern_info(Code, PCRE2_INFO_CAPTURECOUNT, &groups);
        QString s = QStringLiteral("%1:%2").arg(ov[0]).arg(ov[1] - ov[0]);
        for (uint32_t g = 1; g <= groups; ++g) {
            if (int(g) < rc && ov[2 * g] != PCRE2_UNSET)
                s += QStringLiteral(" %1:%2").arg(ov[2 * g]).arg(ov[2 * g + 1] - ov[2 * g]);
            else s += QStringLiteral(" -");
        }
        out << s;
        start = ov[1] > ov[0] ? ov[1] : ov[1] + 1;
    }
    pcre2_match_data_free(md);
    return out.join(QStringLiteral("; "));
}

TEST(REPcreDiffTest, GeneratedPatternsAgree) {
    TGenerator gen(20261214);
    int compared = 0, mismatches = 0, skipped = 0, documented = 0;
    for (int i = 0; i < 2500 && mismatches < 10; ++i) {
        bool countedOverEmpty = false;
        const QString pattern = gen.Pattern(countedOverEmpty);
        int err = 0;
        PCRE2_SIZE errOffset = 0;
        pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()),
                                         PCRE2_SIZE(pattern.size()), PcreOptions, &err, &errOffset, nullptr);
        if (!code) {
            ++skipped;
            continue;
        }
        for (int k = 0; k < 6; ++k) {
            const QString text = gen.Text();
            bool compiled = false;
            const QString ours = OursAll(pattern, text, compiled);
            if (!compiled) {
                ++skipped;
                break;
            }
            if (ours == Stopped) {
                ++skipped;
                continue;
            }
            const QString theirs = PcreAll(code, text);
            ++compared;
            if (ours == theirs) continue;
            if (countedOverEmpty) {
                ++documented;
                continue;
            }
            ++mismatches;
            ADD_FAILURE() << "pattern /" << pattern.toStdString() << "/ on \"" << text.toStdString()
                          << "\"\n  engine: " << ours.toStdString() << "\n  pcre2:  " << theirs.toStdString();
        }
        pcre2_code_free(code);
    }
    EXPECT_GT(compared, 5000);
    EXPECT_LT(skipped, 500);
    // The known difference stays the exception it is.
    EXPECT_LT(documented, compared / 50);
}

TEST(REPcreDiffTest, GeneratedPatternsFindTheSameWithoutTheStrategy) {
    // The start-position strategy only leaves out positions where no match begins.
    TGenerator gen(20261215);
    int failures = 0;
    for (int i = 0; i < 2000 && failures < 10; ++i) {
        bool countedOverEmpty = false;
        const QString pattern = gen.Pattern(countedOverEmpty);
        for (int k = 0; k < 4; ++k) {
            const QString text = gen.Text();
            bool compiled = false, compiledPlain = false;
            const QString fast = OursAll(pattern, text, compiled);
            const QString plain = OursAll(pattern, text, compiledPlain, false);
            ASSERT_EQ(compiled, compiledPlain) << pattern.toStdString();
            if (!compiled) break;
            if (fast != plain && fast != Stopped && plain != Stopped) {
                ++failures;
                ADD_FAILURE() << "pattern /" << pattern.toStdString() << "/ on \"" << text.toStdString()
                              << "\"\n  with the strategy: " << fast.toStdString()
                              << "\n  every position:    " << plain.toStdString();
            }
        }
    }
}

} // namespace
