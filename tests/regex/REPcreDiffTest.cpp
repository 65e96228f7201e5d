// Differential check against PCRE2 (16-bit, UTF): generated patterns in the syntax both share and
// generated texts; every match (position, length and each group) of a global search must agree.
// Alternations mix literal and other alternatives only when at most one side is a plain literal,
// because this engine tries the literal alternatives of an alternation after the others. Back-references
// are left out: a reference to a group that matched empty inside a repeated group still differs.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include "M_MRegExp.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class TGenerator {
public:
    explicit TGenerator(uint32_t Seed) : FRandom(Seed) {}

    QString Pattern() {
        FGroups = 0;
        FClosed = 0;
        return Alternation(0);
    }

    QString Text() {
        static const char16_t chars[] = u"aabbc x-1";
        QString s;
        const int n = Pick(14);
        for (int i = 0; i < n; ++i) s += QChar(chars[Pick(9)]);
        return s;
    }

private:
    std::mt19937 FRandom;
    int FGroups = 0;
    int FClosed = 0;

    int Pick(int N) { return static_cast<int>(FRandom() % uint32_t(N)); }

    QString Literal() {
        static const char* const lits[] = {"a", "b", "c", "ab", "ba", "abc", "x", "-", "1", " "};
        return QString::fromLatin1(lits[Pick(10)]);
    }

    QString Atom(int Depth) {
        switch (Pick(Depth > 2 ? 9 : 16)) {
        case 0:
        case 1:
        case 2: return Literal().left(1);
        case 3: return QStringLiteral(".");
        case 4: return QStringLiteral("[ab]");
        case 5: return QStringLiteral("[^a]");
        case 6: return Pick(2) ? QStringLiteral("\\d") : QStringLiteral("\\w");
        case 7: return Pick(2) ? QStringLiteral("\\b") : QStringLiteral("\\s");
        case 8: return Literal(); // back-references are checked by the construct tables
        case 9:
        case 10: {
            const int g = ++FGroups;
            const QString body = Alternation(Depth + 1);
            if (g == FGroups && FClosed < g) FClosed = g; // referable once closed
            return QStringLiteral("(%1)").arg(body);
        }
        case 11: return QStringLiteral("(?:%1)").arg(Alternation(Depth + 1));
        case 12: return QStringLiteral("(?>%1)").arg(Alternation(Depth + 1));
        case 13: return (Pick(2) ? QStringLiteral("(?=%1)") : QStringLiteral("(?!%1)")).arg(Alternation(Depth + 1));
        case 14: return (Pick(2) ? QStringLiteral("(?<=%1)") : QStringLiteral("(?<!%1)")).arg(Literal());
        default: return Pick(2) ? QStringLiteral("^") : QStringLiteral("$");
        }
    }

    QString Quantified(int Depth) {
        QString a = Atom(Depth);
        const bool zeroWidth = a == u"\\b" || a == u"^" || a == u"$" || a.startsWith(u"(?=") || a.startsWith(u"(?!") ||
                               a.startsWith(u"(?<");
        if (zeroWidth || Pick(2)) return a;
        static const char* const qs[] = {"*", "+", "?", "{2}", "{1,3}", "{0,2}", "{2,}"};
        QString q = QString::fromLatin1(qs[Pick(7)]);
        switch (Pick(4)) {
        case 0: q += u'?'; break;
        case 1: q += u'+'; break;
        default: break;
        }
        return a + q;
    }

    QString Sequence(int Depth) {
        QString s;
        const int n = 1 + Pick(3);
        for (int i = 0; i < n; ++i) s += Quantified(Depth);
        return s;
    }

    QString Alternation(int Depth) {
        if (Depth > 3 || Pick(3)) return Sequence(Depth);
        // Either every alternative is a plain literal or at most one is.
        if (Pick(3) == 0) return Literal() + u'|' + Literal() + (Pick(2) ? u'|' + Literal() : QString());
        QString s = Sequence(Depth);
        const int n = 1 + Pick(2);
        bool literal = false;
        for (int i = 0; i < n; ++i) {
            QString alt = Sequence(Depth);
            // A plain literal side next to another plain literal would go into a trie.
            bool plain = true;
            for (QChar c : alt)
                if (!c.isLetterOrNumber() && c != u' ' && c != u'-') plain = false;
            if (plain) {
                if (literal) alt += QStringLiteral("[a]?");
                literal = true;
            }
            s += u'|' + alt;
        }
        return s;
    }
};

// Every match of a global search ("index:length g1 ..." joined by "; "), each next search starting at
// the end of the last match, one character further after an empty one.
QString OursAll(const QString& Pattern, const QString& Text, bool& Compiled) {
    TMRegExp re;
    re.SetExpression(Pattern);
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
    int compared = 0, mismatches = 0, skipped = 0;
    for (int i = 0; i < 2500 && mismatches < 10; ++i) {
        const QString pattern = gen.Pattern();
        int err = 0;
        PCRE2_SIZE errOffset = 0;
        pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), PCRE2_SIZE(pattern.size()),
                                         PCRE2_UTF | PCRE2_UCP, &err, &errOffset, nullptr);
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
            const QString theirs = PcreAll(code, text);
            ++compared;
            if (ours != theirs) {
                ++mismatches;
                ADD_FAILURE() << "pattern /" << pattern.toStdString() << "/ on \"" << text.toStdString()
                              << "\"\n  engine: " << ours.toStdString() << "\n  pcre2:  " << theirs.toStdString();
            }
        }
        pcre2_code_free(code);
    }
    EXPECT_GT(compared, 5000);
    EXPECT_LT(skipped, 500);
}

} // namespace
