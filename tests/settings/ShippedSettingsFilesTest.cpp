// The default files that ship beside the program: a first start copies every one of them into the
// application data folder, the keyword lists are highlight-word files, and the colour and option
// sets read back through the program's own readers with their highlight groups and words.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "QuietOptionHost.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"
#include "settings/OptionF.h"
#include "settings/OptionF_Colors.h"

namespace {

const QString kShipped = QStringLiteral(MRZA_RESOURCES_DIR);

const char* const kInitFiles[] = {"MZ_Init.cop", "MZ_Init.opt", "MZ_Init.nse", "MZ_Init.tba",
                                  "MZ_Init.tbt", "MZ_Init.tbl", "MZ_Init.tbr", "MZ_Init.tbb",
                                  "MZ_Init.sck", "MZ_Init.nde", "MZ_Init.oft", "MZ_Init.sft"};
const char* const kKeywordLists[] = {"awk", "c",    "html",  "java", "pascal", "perl",  "python",
                                     "rtf", "ruby", "shell", "tex",  "vb",     "Number"};

QByteArray Bytes(const QString& File) {
    QFile f(File);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of a UTF-16LE text after its first Skip bytes; false when a line does not end in CR LF.
bool Lines(const QByteArray& Data, int Skip, QStringList& Out) {
    const QByteArray body = Data.mid(Skip);
    const QString text(reinterpret_cast<const QChar*>(body.constData()), body.size() / 2);
    Out = text.split(QStringLiteral("\r\n"));
    if (Out.isEmpty() || !Out.last().isEmpty()) return false;
    Out.removeLast();
    return true;
}

QStringList KeywordList(const QString& Language) {
    QStringList words;
    Lines(Bytes(kShipped + QStringLiteral("/Option/") + Language + QStringLiteral(".kwd")), 2, words);
    return words;
}

constexpr uint16_t kRangeKinds = (1 << 11) | (1 << 12) | (1 << 13);
constexpr uint16_t kLongRange = 1 << 13;

// What each shipped set's groups must hold: the word group's list, and that every other group is a
// line or range group.
const struct {
    const char* Set;
    const char* WordGroup;
    const char* Keywords;
} kSets[] = {{"HTML", "HTML", "html"}, {"Pascal", "Pascal", "pascal"}};

struct ShippedFiles : ::testing::Test {
    TQuietHost host;
    void SetUp() override {
        RegisOpen();
        SetOptionHost(&host);
    }
    void TearDown() override {
        SetOptionHost(nullptr);
        RegisClose();
        MirezaDatas().ExeDir.clear();
        MirezaDatas().AppDataDir.clear();
    }
};

} // namespace

TEST_F(ShippedFiles, AFirstStartCopiesEveryDefaultFile) {
    TMirezaDatas& m = MirezaDatas();
    m.ExeDir = kShipped;
    m.AppDataDir = testsupport::PathInHome(QStringLiteral("fresh"));
    const QString dir = GetAppDataDir();
    QStringList files;
    for (const char* f : kInitFiles)
        files << QStringLiteral("/Init/") + QString::fromLatin1(f);
    for (const char* f : kKeywordLists)
        files << QStringLiteral("/Option/") + QString::fromLatin1(f) + ".kwd";
    for (const char* f : {"HTML.col", "Pascal.col", "HTML.opt", "Pascal.opt"})
        files << QStringLiteral("/Option/") + QString::fromLatin1(f);
    ASSERT_EQ(files.size(), 29);
    for (const QString& f : files) {
        const QByteArray shipped = Bytes(kShipped + f);
        EXPECT_FALSE(shipped.isEmpty()) << "not shipped: " << f.toStdString();
        EXPECT_EQ(Bytes(dir + f), shipped) << "not copied: " << f.toStdString();
    }
}

TEST_F(ShippedFiles, TheListsAreInTheirFormats) {
    // The keyword lists: the mark FF FE, then one word per line, each ended by CR LF, none twice.
    for (const char* language : kKeywordLists) {
        SCOPED_TRACE(language);
        const QByteArray data = Bytes(kShipped + QStringLiteral("/Option/") + language + ".kwd");
        ASSERT_TRUE(data.startsWith("\xFF\xFE"));
        QStringList words;
        ASSERT_TRUE(Lines(data, 2, words));
        ASSERT_FALSE(words.isEmpty());
        EXPECT_EQ(words.size(), QSet<QString>(words.begin(), words.end()).size());
        for (const QString& w : words)
            EXPECT_TRUE(!w.isEmpty() && !w.contains(u' ')) << w.toStdString();
    }
    EXPECT_EQ(KeywordList(QStringLiteral("Number")).join(QString()), QStringLiteral("0123456789"));
    EXPECT_TRUE(KeywordList(QStringLiteral("c")).contains(QStringLiteral("while")));
    // The extensions a search in files skips: no mark, one per line, and the ones that are not text.
    const QByteArray nse = Bytes(kShipped + QStringLiteral("/Init/MZ_Init.nse"));
    ASSERT_FALSE(nse.startsWith("\xFF\xFE"));
    QStringList exts;
    ASSERT_TRUE(Lines(nse, 0, exts));
    EXPECT_EQ(exts.size(), 43);
    EXPECT_EQ(exts.first(), QStringLiteral("exe"));
    EXPECT_EQ(exts.last(), QStringLiteral("tmp"));
}

TEST_F(ShippedFiles, ColourSetsReadWithTheirGroups) {
    for (const auto& s : kSets) {
        SCOPED_TRACE(s.Set);
        const QString file = kShipped + QStringLiteral("/Option/") + s.Set + ".col";
        ASSERT_TRUE(Bytes(file).startsWith("\xFF\xFE"));
        std::vector<TColorSetRow> rows;
        ASSERT_EQ(ReadColorSetRows(TM_MemIniFile(file), rows), QString());
        ASSERT_GT(rows.size(), 29u);
        int longRanges = 0;
        for (size_t j = 29; j < rows.size(); ++j) {
            const TColorSetRow& g = rows[j];
            SCOPED_TRACE(g.Name.toStdString());
            EXPECT_TRUE(IsAccentGroupName(g.Name));
            EXPECT_TRUE(g.Checked && g.HasWords);
            if (g.SearchStyle & kLongRange) ++longRanges;
            if (g.Name == QLatin1String(s.WordGroup)) {
                EXPECT_EQ(g.SearchStyle & kRangeKinds, 0);
                EXPECT_EQ(g.Words, KeywordList(QString::fromLatin1(s.Keywords)));
            } else {
                // A line group holds its start word; a range group two markers and one blank.
                ASSERT_EQ(g.Words.size(), 1);
                EXPECT_NE(g.SearchStyle & kRangeKinds, 0);
                EXPECT_EQ(g.Words[0].count(u' '), (g.SearchStyle & (1 << 11)) ? 0 : 1);
            }
        }
        EXPECT_LE(longRanges, 1);
    }
}

TEST_F(ShippedFiles, OptionSetsLoadTheirGroupsAndSwitchThemOn) {
    for (const auto& s : kSets) {
        SCOPED_TRACE(s.Set);
        const QString file = kShipped + QStringLiteral("/Option/") + s.Set + ".opt";
        std::vector<TColorSetRow> colours;
        ASSERT_EQ(
            ReadColorSetRows(TM_MemIniFile(kShipped + QStringLiteral("/Option/") + s.Set + ".col"), colours),
            QString());
        TOptionForm form;
        ASSERT_TRUE(form.ReadSpecialOption(file, true));
        EXPECT_TRUE(form.Cur.Bool("UseAccent"));
        EXPECT_TRUE(form.Cur.Bool("UseAccent_Add"));
        // The same groups as the colour set, with their colours and words.
        ASSERT_EQ(form.FontCheckList.size(), colours.size() + 2);
        for (size_t j = 29; j < colours.size(); ++j) {
            EXPECT_EQ(form.FontCheckList[j + 2].Text, colours[j].Name);
            EXPECT_EQ(form.Cur.FontColors[j], colours[j].FontColor);
            EXPECT_EQ(form.Cur.SearchStyles[j], colours[j].SearchStyle);
            EXPECT_EQ(AccentGroupWords(form.AccentGroupKey(colours[j].Name)), colours[j].Words);
        }
        // The built-in classes are the factory set's.
        TOptionForm factory;
        ASSERT_TRUE(factory.ReadSpecialOption(kShipped + QStringLiteral("/Init/MZ_Init.opt"), true));
        for (size_t j = 0; j < 29; ++j)
            EXPECT_EQ(form.Cur.FontColors[j], factory.Cur.FontColors[j]) << j;
    }
}
