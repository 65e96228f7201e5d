// The column join over real files: the output bytes for fields of several inputs (quoted fields with
// delimiters and line breaks, missing fields, an input that ends early), quote handling, the per-column
// replacements, the line-count methods, encodings with and without marks, records that straddle a
// chunk, and failures or a stop that leave an earlier output untouched.
#include "M_TextProcessings.h"
#include "M_TextProcessings_CSVEdit.h"
#include "editor/store/EditProgressF.h"

#include "ScriptedResponder.h"
#include "platform/FileWriter.h"
#include <QFileInfo>
#include <optional>
#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

TCSVFile_EditInfo Column(int32_t File, int32_t Field, uint8_t Quote = 0) {
    TCSVFile_EditInfo c;
    c.FileNumber = File;
    c.FieldIndex = Field;
    c.DblQuartType = Quote;
    return c;
}

struct Join {
    TCSVFile_EditDatas d;
    std::vector<TCSVFileInfo> files;
    std::vector<TCSVFile_EditInfo> columns;
    Join() {
        d.OutputFileName = PathInHome(QStringLiteral("out.csv"));
        d.CharCode = ccShift_JIS;
        d.LineEndCode = "\r\n";
    }
    void Input(const QString& Name, const QByteArray& Bytes, TCharacterCodeType Code = ccShift_JIS,
               char Delimiter = ',') {
        const QString path = PathInHome(Name);
        WriteFile(path, Bytes);
        files.push_back({path, Code, uint8_t(Delimiter)});
        if (d.OriginalFileName.isEmpty()) d.OriginalFileName = path;
    }
    int32_t Run() { return CSVFile_Editing(d, columns, files, nullptr); }
    QByteArray Output() const { return ReadFile(d.OutputFileName); }
};

const QByteArray kNihon("\x93\xfa\x96\x7b"); // 日本 in Shift_JIS

} // namespace

TEST(CSVFileEditing, FieldsOfEveryLineComeFromTheirFilesInShiftJISAndUTF8) {
    ScriptedResponder answers;
    for (const auto& [code, nihon] :
         {std::pair{ccShift_JIS, kNihon}, std::pair{ccUTF8, QByteArray("\xe6\x97\xa5\xe6\x9c\xac")}}) {
        SCOPED_TRACE(int(code));
        Join j;
        j.d.CharCode = code;
        j.d.Delimiter = ';';
        j.Input(QStringLiteral("a.csv"), "a,\"b,c\",,d\r\n\"x\r\ny\"," + kNihon + ",3\r\ne,f\r\n");
        // The second input is TAB-delimited and ends after its first line.
        j.Input(QStringLiteral("b.txt"), "p\tq\r\n", ccShift_JIS, '\t');
        j.columns = {Column(0, 2), Column(-1, 0), Column(1, 1), Column(0, 1), Column(0, 5)};
        ASSERT_EQ(j.Run(), 1);
        EXPECT_EQ(j.Output(), "\"b,c\";;p;a;\r\n" + nihon + ";;;\"x\r\ny\";\r\n" + "f;;;e;\r\n");
    }
}

TEST(CSVFileEditing, QuoteTypesOfAColumn) {
    struct Case {
        uint8_t type;
        QByteArray line;
    };
    const Case cases[] = {
        {0, "v,\"w\"\"x\",\r\n"},
        {1, "\"v\",\"\"w\"\"x\"\",\r\n"},
        {2, "\"v\",\"\"w\"\"x\"\",\"\"\r\n"},
        {3, "\"v\",\"\"\"w\"\"\"\"x\"\"\",\r\n"},
        {4, "\"v\",\"\"\"w\"\"\"\"x\"\"\",\"\"\r\n"},
        {5, "v,w\"\"x,\r\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.type));
        Join j;
        j.Input(QStringLiteral("q.csv"), "v,\"w\"\"x\",,\"z\"\r\n");
        j.columns = {Column(0, 1, k.type), Column(0, 2, k.type), Column(0, 3, k.type)};
        ASSERT_EQ(j.Run(), 1);
        EXPECT_EQ(j.Output(), k.line);
    }
}

TEST(CSVFileEditing, ReplacementsAndTheStandardFilesOwnLineEnds) {
    Join j;
    j.d.UseStandardLineEndCode = true;
    j.Input(QStringLiteral("r.csv"), "\"x\r\ny\",a,b\n\"1,2\",c\rlast,\"p\nq\"");
    TCSVFile_EditInfo first = Column(0, 1);
    first.CSVOption.Include(coCRLF);
    first.CSVOption.Include(coCodeA);
    first.CRLF_S = " ";
    first.CodeA_Ch = ',';
    first.CodeA_S = "/";
    TCSVFile_EditInfo second = Column(0, 2);
    second.CSVOption.Include(coLF);
    second.LF_S = "";
    j.columns = {first, second};
    ASSERT_EQ(j.Run(), 1);
    // Each line ends as its standard line does; the last has none.
    EXPECT_EQ(j.Output(), QByteArray("\"x y\",a\n\"1/2\",c\rlast,\"pq\""));
}

// JIS output: the scan copies escape sequences and never replaces bytes of the two-byte mode; a
// character replaced right after an escape to a single-byte mode has that escape again after it;
// added quotes are written in ASCII; removed quotes take a closing escape along only at the line's
// end; and the line end drops an escape to ASCII right before it.
TEST(CSVFileEditing, JisFieldsFollowTheirEscapeSequences) {
    const QByteArray K("\x1B$B"), A("\x1B(B"), nichi("\x46\x7C"); // 日 in JIS
    TCSVFile_EditInfo slashForF = Column(0, 1);
    slashForF.CSVOption.Include(coCodeA);
    slashForF.CodeA_Ch = 'F';
    slashForF.CodeA_S = "/";
    TCSVFile_EditInfo scannedQuoted = Column(0, 1, 1);
    scannedQuoted.CSVOption.Include(coLF);
    scannedQuoted.LF_S = " ";
    struct Case {
        const char* what;
        QByteArray input;
        std::vector<TCSVFile_EditInfo> columns;
        QByteArray line;
    };
    const Case cases[] = {
        {"replacements outside the two-byte mode", "aF" + K + nichi + A + "F,x\r\n",
         {slashForF, Column(0, 2)}, "a/" + K + nichi + A + "/" + A + ",x\r\n"},
        {"quotes added around fields not scanned", "a,b\r\n",
         {Column(0, 1, 1), Column(0, 2, 1)}, A + "\"a" + A + "\",\"b\"\r\n"},
        {"a scanned field ending in ASCII closes plainly", K + nichi + A + ",b\r\n",
         {scannedQuoted, Column(0, 2)}, A + "\"" + K + nichi + A + "\",b\r\n"},
        {"quotes removed inside the line keep the closing escape", "\"" + K + nichi + A + "\",b\r\n",
         {Column(0, 1, 5), Column(0, 2)}, K + nichi + A + ",b\r\n"},
        {"quotes removed at the line's end take it along", "b,\"" + K + nichi + A + "\"\r\n",
         {Column(0, 1), Column(0, 2, 5)}, "b," + K + nichi + "\r\n"},
        {"an escape to ASCII before the line end goes", K + nichi + A + "\r\n", {Column(0, 1)},
         K + nichi + "\r\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Join j;
        j.d.CharCode = ccJIS;
        j.Input(QStringLiteral("j.csv"), k.input, ccJIS);
        j.columns = k.columns;
        ASSERT_EQ(j.Run(), 1);
        EXPECT_EQ(j.Output().toHex(' '), k.line.toHex(' '));
    }
}

TEST(CSVFileEditing, TheGivenCountDecidesTheLinesEvenZero) {
    for (const auto& [count, want] :
         {std::pair{int64_t(0), QByteArray("b\r\n")}, std::pair{int64_t(3), QByteArray("b\r\n\r\n\r\n")}}) {
        SCOPED_TRACE(count);
        Join j;
        j.d.FileEndMethod = 1;
        j.d.FileEndLineCount = count;
        j.Input(QStringLiteral("one.csv"), "a,b\n");
        j.columns = {Column(0, 2)};
        ASSERT_EQ(j.Run(), 1);
        EXPECT_EQ(j.Output(), want);
    }
}

TEST(CSVFileEditing, UTF16OutputAndInputWithMarks) {
    {
        Join j;
        j.d.CharCode = ccUTF16BE_BOM;
        j.Input(QStringLiteral("s.csv"), "a,\x93\xfa\r\n");
        j.columns = {Column(0, 2), Column(0, 1)};
        ASSERT_EQ(j.Run(), 1);
        EXPECT_EQ(j.Output().toHex(' '), QByteArray("fe ff 65 e5 00 2c 00 61 00 0d 00 0a"));
    }
    {
        // A UTF-16LE input with its mark joined into Shift_JIS: the mark is not data.
        Join j;
        j.Input(QStringLiteral("w.csv"),
                QByteArray("\xff\xfe"
                           "a\0,\0\xe5\x65\r\0\n\0",
                           12),
                ccUTF16LE_BOM);
        j.columns = {Column(0, 2), Column(0, 1)};
        ASSERT_EQ(j.Run(), 1);
        EXPECT_EQ(j.Output(), QByteArray("\x93\xfa,a\r\n"));
    }
}

TEST(CSVFileEditing, AQuotedLineBreakAcrossASmallChunkStaysOneField) {
    TTextProcessingSizes& z = TextProcessingSizes();
    const TTextProcessingSizes saved = z;
    struct Restore {
        TTextProcessingSizes& z;
        TTextProcessingSizes saved;
        ~Restore() { z = saved; }
    } restore{z, saved};
    z.ReadSize = 8;
    Join j;
    j.Input(QStringLiteral("c.csv"), "1,\"a\r\nb\",2\r\n3,x,4\r\n5,\"\r\n\r\n\",6\r\n");
    j.columns = {Column(0, 2), Column(0, 3)};
    ASSERT_EQ(j.Run(), 1);
    EXPECT_EQ(j.Output(), QByteArray("\"a\r\nb\",2\r\nx,4\r\n\"\r\n\r\n\",6\r\n"));
}

namespace {
// A progress window that asks to stop at its first report.
struct StoppingProgress : TEditProgressForm {
    static inline int reports = 0;
    void SetProgressStep(int64_t Step) override {
        if (++reports == 1) Result = false;
        TEditProgressForm::SetProgressStep(Step);
    }
    static TEditProgressForm* Make() { return new StoppingProgress; }
};
} // namespace

TEST(CSVFileEditing, AFailureOrAStopLeavesTheEarlierOutputAsItWas) {
    ScriptedResponder answers;
    const QByteArray old("OLD OUTPUT\r\n");
    {
        // An input that cannot be opened.
        Join j;
        WriteFile(j.d.OutputFileName, old);
        j.files.push_back({PathInHome(QStringLiteral("missing.csv")), ccShift_JIS, ','});
        j.columns = {Column(0, 1)};
        EXPECT_EQ(j.Run(), -1);
        EXPECT_EQ(j.Output(), old);
    }
    {
        // A quote that never closes fails in the middle of the job; the failure is told.
        Join j;
        WriteFile(j.d.OutputFileName, old);
        j.Input(QStringLiteral("odd.csv"), "a,b\r\nc,\"d\r\n");
        j.columns = {Column(0, 1)};
        EXPECT_EQ(j.Run(), -1);
        EXPECT_EQ(j.Output(), old);
        ASSERT_FALSE(answers.Shown.empty());
        EXPECT_TRUE(answers.LastText().contains(QStringLiteral("CSVFile_Editing")));
    }
    {
        // Stopped by the user in the progress window.
        StoppingProgress::reports = 0;
        SetEditProgressFactory(&StoppingProgress::Make);
        struct Reset {
            ~Reset() { SetEditProgressFactory(nullptr); }
        } reset;
        Join j;
        WriteFile(j.d.OutputFileName, old);
        j.d.FileEndMethod = 1;
        j.d.FileEndLineCount = 200000;
        j.Input(QStringLiteral("s.csv"), "a\r\n");
        j.columns = {Column(0, 1)};
        EXPECT_EQ(j.Run(), 0);
        EXPECT_GE(StoppingProgress::reports, 1);
        EXPECT_EQ(j.Output(), old);
    }
    // The output's folder holds nothing left over from the failed runs.
    QStringList left = QDir(testsupport::Home()).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{"odd.csv", "out.csv", "s.csv"}));
}

// Each failure is named as text processing names the same cause, never as an unknown error.
TEST(CSVFileEditing, AFailureSaysWhatFailedAsTextProcessingSaysIt) {
    const QString out = PathInHome(QStringLiteral("out.csv"));
    const QString noFolder = testsupport::Home() + QStringLiteral("/no such folder/out.csv");
    struct Row {
        const char* cause;
        QString output;
        bool missingInput;
        int64_t room;  // bytes the disk takes before it is full (-1: no limit)
        QStringList said;
    } rows[] = {
        {"missing input", out, true, -1, {QStringLiteral("2番目の対象ファイルが存在しません。")}},
        {"missing folder", noFolder, false, -1,
         {noFolder, QStringLiteral("ファイルに書き込めません。"), QStringLiteral("指定されたパスが見つかりません。")}},
        {"full disk", out, false, 10,
         {out, QStringLiteral("ファイルに書き込めません。"), QStringLiteral("ディスクに十分な空き領域がありません。")}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cause);
        ScriptedResponder answers;
        QFile::remove(r.output);
        Join j;
        j.d.OutputFileName = r.output;
        j.Input(QStringLiteral("a.csv"), QByteArray("first,line,of,the,file\r\n").repeated(50));
        if (r.missingInput)
            j.files.push_back({PathInHome(QStringLiteral("gone.csv")), ccShift_JIS, ','});
        j.columns = {Column(0, 1), Column(0, 2)};
        std::optional<plat::ScopedWriteFault> full;
        if (r.room >= 0) full.emplace(r.room);
        EXPECT_EQ(j.Run(), -1);
        full.reset();
        ASSERT_EQ(answers.Shown.size(), 1u);
        const QString said = answers.LastText();
        for (const QString& part : r.said) EXPECT_TRUE(said.contains(part)) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Unknown error"))) << said.toStdString();
        EXPECT_FALSE(QFileInfo::exists(r.output));
        // Nothing hidden is left beside the output.
        EXPECT_EQ(QDir(testsupport::Home()).entryList({QStringLiteral(".out.csv*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}
