// Control-code sets, line-end texts, divided-file names, folders and the folder prompt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include "Editors_Datas.h"
#include "Editors_Utils.h"
#include "Mireza_Regis.h"
#include "ScriptedResponder.h"
#include "SetDirF.h"
#include "StoreTestUtil.h"
#include "TestSupport.h"

namespace {

// A control-code set packs two flags into one number: C0 counts 1 and C1 counts 2, so both give 3
// and C1 alone gives 2. SetIncludeCtrlCode unpacks the same number into its two reference
// arguments.
TEST(Utils, ControlCodeSets)
{
    EXPECT_EQ(GetCtrlCodeSet(true, true), 3);
    EXPECT_EQ(GetCtrlCodeSet(false, true), 2);
    bool c0 = true, c1 = false;
    SetIncludeCtrlCode(2, c0, c1);
    EXPECT_FALSE(c0);
    EXPECT_TRUE(c1);
    SetIncludeCtrlCode(7, c0, c1);  // above 3: C1 not kept
    EXPECT_TRUE(c0);
    EXPECT_FALSE(c1);
    // The output arguments come as C1, then C0 here, the reverse of SetIncludeCtrlCode. Set 3 asks
    // for both, yet C1 comes out false for Shift_JIS and true for UTF-8, so the result depends on
    // the character code as well as on the set.
    SetCtrlCodeInfo(ccShift_JIS, ccShift_JIS, 3, c1, c0);
    EXPECT_TRUE(c0);
    EXPECT_FALSE(c1);
    SetCtrlCodeInfo(ccUTF8, ccUTF8, 3, c1, c0);
    EXPECT_TRUE(c1);
}

TEST(Utils, LineEndTexts)
{
    EXPECT_EQ(GetUseLineEndCode(ccEUC_JP), u'\n');
    EXPECT_EQ(GetUseLineEndCode(ccUTF16BE_BOM), u'\r');
    // 0x7F is the one-character form of a CR LF pair inside the editor's text. GetLineStr turns it
    // back into "\r\n", and GetReturnCountIn counts it as one line end.
    EXPECT_EQ(GetUseLineEndCode(ccNone), char16_t(0x7F));
    QString t;
    GetLineEndCodeCharFrom(ccEUC_JP, 0, t);
    EXPECT_EQ(t, QStringLiteral("[LF]"));
    GetLineEndCodeCharFrom(ccUTF8, 4, t);
    EXPECT_EQ(t, QStringLiteral("<CRLF>"));
    // Index 9 gives the same text as index 4.
    GetLineEndCodeCharFrom(ccUTF8, 9, t);
    EXPECT_EQ(t, QStringLiteral("<CRLF>"));
    EXPECT_EQ(GetReturnCountIn(QStringLiteral("a\nb\rc") + QChar(0x7F)), 3);
}

TEST(Utils, LineStr)
{
    TStrMass m;
    // Counted from 1, the characters are a, b, 0x7F, 0x7F, c and the end mark 0xFFFF at 6. The
    // second 0x7F directly after the first makes an empty line.
    m.MassStr = QStringLiteral("ab") + QChar(0x7F) + QChar(0x7F) + QStringLiteral("c") + QChar(0xFFFF);
    // The index is 1-based and is both input and output: each call leaves it on the first
    // character of the next line, so the three calls below walk the block and depend on their
    // order.
    int32_t index = 1;
    QString line;
    GetLineStr(&m, index, false, line);
    EXPECT_EQ(line, QStringLiteral("ab\r\n"));
    EXPECT_EQ(index, 4);
    // With true the line end is left out, so the empty line at 4 gives an empty text, but the
    // index still steps over its 0x7F to 5.
    GetLineStr(&m, index, true, line);
    EXPECT_EQ(line, QString());
    EXPECT_EQ(index, 5);
    // The last line ends at 0xFFFF, which is not copied even though line ends are asked for. The
    // index still passes it: c is 5, the mark is 6, the result is 7.
    GetLineStr(&m, index, false, line);
    EXPECT_EQ(line, QStringLiteral("c"));
    EXPECT_EQ(index, 7);
}

TEST(Utils, DividedFileNames)
{
    struct Row {
        const char* name;
        int32_t index;
        const char* without;
    };
    // A name that holds no usable piece number gives index -1 together with an empty text, not the
    // name itself. In "a#b#3.txt" the number is taken after the last "#", and the earlier one
    // stays part of the name.
    const Row rows[] = {
        {"report#012.txt", 12, "report.txt"},
        {"report.txt", -1, ""},
        {"a#12x", 12, "ax"},
        {"a#1x2", -1, ""},
        {"report#12", 12, "report"},  // a number running to the end takes all its digits
        {"a#b#3.txt", 3, "a#b.txt"},
        {"a#.txt", -1, ""},
        {"dir.x/b#7.c.txt", 7, "dir.x/b.c.txt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(GetDividedFileIndex(QString::fromUtf8(r.name)), r.index);
        QString w;
        GetFileNameWithOutNum(QString::fromUtf8(r.name), w);
        EXPECT_EQ(w, QString::fromUtf8(r.without));
    }
    QString part;
    // The "_P" goes in front of the last dot only, so "a.b" keeps its own dot.
    GetPartFileName(QStringLiteral("/dir/a.b.txt"), part);
    EXPECT_EQ(part, QStringLiteral("/dir/a.b_P.txt"));
    EXPECT_EQ(GetWorkFileCharCode_DSL(ccUTF7), ccUTF16LE_BOM);
    EXPECT_EQ(GetWorkFileCharCode_DSL(ccUTF8_BOM), ccUTF8);
    EXPECT_EQ(GetWorkFileCharCode_DSL(ccEUC_JP), ccShift_JIS);
}

TEST(Utils, LastAndTotalOfDividedFiles)
{
    // Cutting the two characters "/x" off the end leaves the folder itself.
    const QString dir = testsupport::PathInHome(QStringLiteral("pieces.d/x")).chopped(2);
    // The sizes differ so that a total tells which files were counted: the numbered .txt pieces
    // hold 5, 3 and 1 bytes, the .csv 7 and the plain out.txt 2.
    testsupport::WriteFile(dir + QStringLiteral("/out#0.txt"), "12345");
    testsupport::WriteFile(dir + QStringLiteral("/out#2.txt"), "123");
    testsupport::WriteFile(dir + QStringLiteral("/out#10.txt"), "1");
    testsupport::WriteFile(dir + QStringLiteral("/out#1.csv"), "1234567");
    testsupport::WriteFile(dir + QStringLiteral("/out.txt"), "12");
    QString name = dir + QStringLiteral("/out.txt");
    int32_t last = 0;
    // The name is replaced by that of the highest piece. Pieces compare as numbers: 10 wins over
    // 2, though "out#2" sorts after "out#10" as text.
    CalcLastWorkFileName(name, last);
    EXPECT_EQ(last, 10);
    EXPECT_EQ(name, dir + QStringLiteral("/out#10.txt"));
    int64_t size = -1;
    // A name of any one piece totals the whole family: 5 + 3 + 1 = 9. The .csv and the unnumbered
    // out.txt stay out of it.
    CalcTotalWorkFileSize(dir + QStringLiteral("/out#2.txt"), size);
    EXPECT_EQ(size, 9);
    // A name without a number counts only that file, not the pieces beside it.
    CalcTotalWorkFileSize(dir + QStringLiteral("/out.txt"), size);
    EXPECT_EQ(size, 2);
    CalcTotalWorkFileSize(dir + QStringLiteral("/none.txt"), size);
    EXPECT_EQ(size, 0);
    QString lone = dir + QStringLiteral("/single.txt");
    // With no pieces, the index is set to -1, replacing the 10 left from before, and the name is
    // kept.
    CalcLastWorkFileName(lone, last);
    EXPECT_EQ(last, -1);
    EXPECT_EQ(lone, dir + QStringLiteral("/single.txt"));
}

TEST(Utils, Alphabet)
{
    // This is counting in letters without a zero digit: 52 = 1*26 + 26 gives "AZ", 702 = 26*26 +
    // 26 gives "ZZ", and 703 carries into a third letter. Zero and negative numbers give an empty
    // text.
    const std::pair<int32_t, const char*> rows[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"},
                                                    {702, "ZZ"}, {703, "AAA"}, {0, ""}, {-3, ""}};
    for (const auto& [n, name] : rows) {
        // The old content shows that the text is cleared for 0 and -3 too, rather than left alone.
        QString s = QStringLiteral("old");
        GetAlphabet(n, s);
        EXPECT_EQ(s, QString::fromLatin1(name)) << n;
    }
}

// Answers the next folder prompt: types `text` and presses OK (or cancels for an empty text).
void AnswerPrompt(const QString& text)
{
    // The timer fires only when an event loop runs, which is the prompt's own modal loop, so this
    // must be called before the code that opens the prompt. The text is captured by value because
    // the caller's string may be gone by then. It answers one prompt only.
    QTimer::singleShot(0, [text] {
        auto* form = qobject_cast<TSetDirForm*>(QApplication::activeModalWidget());
        if (!form) return;
        if (text.isEmpty()) {
            form->CancelBtnClick();
            return;
        }
        form->DirEdit->setText(text);
        form->OKBtnClick();
    });
}

TEST(FolderPrompt, OkRefusesEmptyAndMissingFolders)
{
    ScriptedResponder boxes;
    TSetDirForm form;
    form.OKBtnClick();
    EXPECT_FALSE(form.SetDirResult);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("フォルダが指定されていません。"));
    const QString missing = testsupport::Home() + QStringLiteral("/no/such");
    form.DirEdit->setText(missing);
    form.OKBtnClick();
    EXPECT_FALSE(form.SetDirResult);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("フォルダが存在しません。\r\n新しいフォルダはExplorerで作成してください。"));
    // Refusing a missing folder must not create it.
    EXPECT_FALSE(QDir(missing).exists());
    form.DirEdit->setText(testsupport::Home());
    form.OKBtnClick();
    EXPECT_TRUE(form.SetDirResult);
}

// The prompt is a dialog of the program's family: resizable in width only, and the width the user
// left is the width of the next prompt, however the last one was closed.
TEST(FolderPrompt, KeepsItsWidthAtAFixedHeight)
{
    RegisOpen();
    const QString key = MirezaRegis().ControlsPath + QStringLiteral("SetDir\\");
    auto storedWidth = [&] {
        // The key is opened without creating it, and a missing key or value reads as -1, which no
        // real width can equal.
        TRegistry* reg = AppRegistry();
        return reg->OpenKey(key, false) && reg->ValueExists(QStringLiteral("Width"))
                   ? reg->ReadInteger(QStringLiteral("Width"))
                   : -1;
    };
    int height = 0;
    {
        // The block destroys the form before the stored width is read and before the next prompt
        // is built.
        TSetDirForm form;
        EXPECT_NE(dynamic_cast<TDlgForm*>(&form), nullptr);
        EXPECT_EQ(form.SelfRegPath, key);
        EXPECT_EQ(form.width(), 400);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        height = form.height();
        EXPECT_EQ(form.minimumHeight(), form.maximumHeight());
        EXPECT_LT(height, 200);  // as tall as its controls need
        // Equal minimum and maximum heights make Qt clamp the 80 extra pixels away, while the
        // width of 520 is accepted.
        form.resize(520, height + 80);
        EXPECT_EQ(form.size(), QSize(520, height));
        QTest::mouseClick(form.CancelBtn, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.SetDirResult);
    }
    EXPECT_EQ(storedWidth(), 520);
    {
        TSetDirForm form;
        // The stored width already applies at construction, before the form is shown.
        EXPECT_EQ(form.size(), QSize(520, height));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.resize(450, height);
        // Escape is a different way out from the Cancel button used above, and it has to store the
        // width as well.
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(storedWidth(), 450);
    // A stored width no screen could show gives the default.
    for (int damaged : {-5, 0, 1000000}) {
        // The value must be written before the form is built, since the width is checked without
        // showing it.
        ASSERT_TRUE(AppRegistry()->OpenKey(key, true));
        AppRegistry()->WriteInteger(QStringLiteral("Width"), damaged);
        TSetDirForm form;
        EXPECT_EQ(form.width(), 400) << damaged;
    }
    RegisClose();
    TSetDirForm withoutRegistry;
    EXPECT_EQ(withoutRegistry.width(), 400);
}

TEST(FolderPrompt, ExistsDirWithMustSetAsksUntilAFolderIsGiven)
{
    ScriptedResponder boxes;
    const QString existing = testsupport::Home();
    EXPECT_EQ(ExistsDir(existing, QStringLiteral("作業フォルダ"), true, nullptr), existing);
    EXPECT_TRUE(boxes.Shown.empty());

    const QString missing = existing + QStringLiteral("/gone");
    // Cancel twice, then give a folder; each question is answered by the next timer.
    int round = 0;
    // A repeating timer is needed because ExistsDir does not return until a folder is given, and
    // it opens several prompts on the way.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* form = qobject_cast<TSetDirForm*>(QApplication::activeModalWidget());
        // A tick that finds no prompt open does nothing and does not count as a round.
        if (!form) return;
        // Rounds 0 and 1 cancel and round 2 gives the folder, so the counter ends at 3.
        if (round++ < 2) {
            form->CancelBtnClick();
        } else {
            form->DirEdit->setText(existing);
            form->OKBtnClick();
        }
    });
    timer.start(10);
    EXPECT_EQ(ExistsDir(missing, QStringLiteral("作業フォルダ"), true, nullptr), existing);
    timer.stop();
    EXPECT_EQ(round, 3);
    // One box announces the missing folder before the first prompt, and each of the two cancels
    // brings another.
    ASSERT_EQ(boxes.Shown.size(), 3u);
    EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("作業フォルダ\r\n") + missing + QStringLiteral("\r\nが存在しません。\r\nこれから指定します。"));
    EXPECT_EQ(boxes.Shown[1].Text, QStringLiteral("作業フォルダは必ず指定しなければなりません。"));

    // An empty answer cancels. Without the must-set flag that ends the asking, and the result is
    // empty.
    AnswerPrompt(QString());
    EXPECT_EQ(ExistsDir(missing, QStringLiteral("x"), false, nullptr), QString());
}

TEST(FolderPrompt, CheckDirCreatesAMissingFolder)
{
    // Neither "a" nor "b" has been made by this test, so more than one level may have to be
    // created.
    const QString dir = testsupport::Home() + QStringLiteral("/memo/a/b");
    QString result;
    CheckDir(dir, QStringLiteral("メモ"), nullptr, result);
    EXPECT_EQ(result, dir);
    EXPECT_TRUE(QDir(dir).exists());
    // This "<F>" entry comes back unchanged instead of being treated as a folder to create.
    CheckWorkDirs(QStringLiteral("<F>list.txt"), QStringLiteral("w"), nullptr, result);
    EXPECT_EQ(result, QStringLiteral("<F>list.txt"));
}

// A folder whose drive is not a local disk (here: a relative name, which no mount holds) is refused
// with the reason, and the folder prompt asks for another one; nothing is made beside the program.
TEST(FolderPrompt, CheckDirRefusesAFolderOffTheLocalDisksAndAsksForAnother)
{
    ScriptedResponder boxes;
    const QString given = testsupport::Home();
    const QString relative = QStringLiteral("memo-rel/a");
    // The answer is queued first because CheckDir blocks in the prompt.
    AnswerPrompt(given);
    QString result;
    CheckDir(relative, QStringLiteral("メモ"), nullptr, result);
    EXPECT_EQ(result, given);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("memo-rel")));
    ASSERT_GE(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[0].Text, relative + QStringLiteral("\r\nこのフォルダのドライブは存在しません"));
    EXPECT_EQ(boxes.Shown[1].Text,
              QStringLiteral("メモ\r\n") + relative + QStringLiteral("\r\nが存在しません。\r\nこれから指定します。"));
}

}  // namespace

// "参照" asks the application's folder window, modal over the prompt, and takes the folder picked.
TEST(FolderPrompt, ReferPicksInTheProgramsFolderWindow)
{
    struct Call {
        // The folder is copied, since the callback later overwrites the Dir it received by
        // reference.
        QString dir, comment;
        QWidget* owner;
    };
    std::vector<Call> calls;
    QString answer;
    // Dir carries the prompt's current text in and the picked folder out; returning false means
    // nothing was picked. The callback holds references to this test's locals while the host is
    // shared, so it must be removed before they go out of scope.
    SetDirHost().PickFolder = [&](QString& Dir, const QString& Comment, QWidget* Owner) {
        calls.push_back({Dir, Comment, Owner});
        if (answer.isEmpty()) return false;
        Dir = answer;
        return true;
    };
    TSetDirForm form;
    form.DirEdit->setText(QStringLiteral("/start"));
    QTest::mouseClick(form.DirBtn, Qt::LeftButton);  // nothing picked: the text stays
    EXPECT_EQ(form.DirEdit->text(), QStringLiteral("/start"));
    answer = testsupport::Home();
    QTest::mouseClick(form.DirBtn, Qt::LeftButton);
    EXPECT_EQ(form.DirEdit->text(), answer);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].dir, QStringLiteral("/start"));
    EXPECT_EQ(calls[0].comment, QStringLiteral("フォルダを選択してください"));
    EXPECT_EQ(calls[0].owner, &form);
    SetDirHost().PickFolder = nullptr;
    QTest::mouseClick(form.DirBtn, Qt::LeftButton);  // without a folder window nothing happens
    EXPECT_EQ(form.DirEdit->text(), answer);
}
