// The save questions: the answers of their buttons and close boxes, the decision for one document of
// a multi-file save, the clone format checks and the clone names they lead to.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../shell/ModalTestUtil.h"
#include "CloneFileNameF.h"
#include "M_Files.h"
#include "M_OpeCtrls.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Regis.h"
#include "Save_Plural_ConfirmF.h"
#include "Save_Plural_DoF.h"
#include "Save_Single_ConfirmF.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Ties the registry to a scope: it opens on construction and closes on destruction, including when
// an ASSERT leaves the test early. Tests declare it first, so it is destroyed after their other
// locals.
struct Registry {
    Registry() { RegisOpen(); }
    ~Registry() { RegisClose(); }
};

// Puts a small file under the test home and returns its full path. The name may carry a folder, as
// in "d/Test.txt".
QString MakeFile(const QString& name) {
    const QString path = PathInHome(name);
    WriteFile(path, "x");
    return path;
}

} // namespace

TEST(SaveConfirm, CloseBoxesKeepTheirInitialAnswers) {
    Registry reg;
    const QString file = MakeFile(QStringLiteral("a.txt"));
    QString format;
    // The handler has to be registered before the call that opens the dialog, because that call
    // returns only once the question has been answered or closed.
    whenShown<TSave_Single_ConfirmForm>([](TSave_Single_ConfirmForm* f) { f->close(); });
    // Closing the box gives 1, the same answer as NoBtn in the next test, and the empty format
    // comes back filled with " (1)".
    EXPECT_EQ(Do_Save_Single(format, file, ccShift_JIS, nullptr), 1);
    EXPECT_EQ(format, QStringLiteral(" (1)"));

    uint8_t method = 0;
    whenShown<TSave_Plural_ConfirmForm>([](TSave_Plural_ConfirmForm* f) { f->close(); });
    // Here the close box answers 2, not 1. In the multi-file rows below, answer 2 makes
    // DoSaveActiveFile return false.
    EXPECT_EQ(Method_SaveSameFile(method, format, file, ccShift_JIS, nullptr), 2);

    // Neither starting value is a default, so a dialog that wrote to its arguments despite being
    // closed would show up in the checks after the call.
    method = 1;
    QString unchanged = QStringLiteral("-1");
    whenShown<TSave_Plural_DoForm>([](TSave_Plural_DoForm* f) { f->close(); });
    EXPECT_FALSE(Do_Save_Plural(0, method, unchanged, nullptr));
    EXPECT_EQ(method, 1);
    EXPECT_EQ(unchanged, QStringLiteral("-1"));
}

// Runs the single-file question once per row, clicking a different button each time. An empty
// question in a row means the text is not compared for it.
TEST(SaveConfirm, SingleQuestionButtonsAndTextsFollowTheFile) {
    Registry reg;
    const QString existing = MakeFile(QStringLiteral("d/Test.txt"));
    struct Row {
        QString file;
        const char* button;
        uint8_t answer;
        QString caption, question;
        bool cloneEnabled;
    } rows[] = {
        {existing, "YesBtn", 0, QStringLiteral("保存：上書き"), QStringLiteral("同名ファイルが存在しますが、上書きしますか?"), true},
        {existing, "AnotherNameBtn", 3, QStringLiteral("保存：上書き"), QString(), true},
        {existing, "CloneBtn", 4, QStringLiteral("保存：上書き"), QString(), true},
        {PathInHome(QStringLiteral("d/New.txt")), "NoBtn", 1, QStringLiteral("保存：確認"),
         QStringLiteral("同名ファイルは存在しません。保存しますか?"), false},
    };
    for (const Row& r : rows) {
        QString caption, question, preview;
        bool cloneEnabled = false;
        // Texts and button states are copied out while the form is showing, and the click comes
        // last because it ends the question.
        whenShown<TSave_Single_ConfirmForm>([&](TSave_Single_ConfirmForm* f) {
            caption = f->TempCaption;
            question = f->MsgLabel->text();
            preview = f->CloneFileNameLabel->text();
            cloneEnabled = f->CloneBtn->isEnabled();
            // The button is looked up by its object name, so the strings in the rows must match
            // the names set in the form.
            QTest::mouseClick(f->findChild<QPushButton*>(QLatin1String(r.button)), Qt::LeftButton);
        });
        QString format;
        EXPECT_EQ(Do_Save_Single(format, r.file, ccUTF8, nullptr), r.answer) << r.button;
        EXPECT_EQ(caption, r.caption);
        if (!r.question.isEmpty()) {
            EXPECT_EQ(question, r.question);
        }
        EXPECT_EQ(cloneEnabled, r.cloneEnabled);
        // The preview names the clone when the file exists, else the sample.
        EXPECT_EQ(preview, r.cloneEnabled ? QStringLiteral("Test (1).txt") : QStringLiteral("C:\\Mireza\\Test (3).txt"));
    }
}

// Covers when a document of a multi-file save is asked about and what the answer does. For an
// existing file, method 0 asks, 1 and 2 go ahead without asking, and 3 declines without asking.
// Methods 10, 12 and 13 ask in their rows, even where the file is missing.
TEST(SaveConfirm, OneDocumentOfAMultiFileSave) {
    Registry reg;
    const QString existing = MakeFile(QStringLiteral("e.txt"));
    const QString missing = PathInHome(QStringLiteral("m.txt"));
    // Rows: method, file, whether a question shows and its answer, expected result, DoType after.
    struct Row {
        uint8_t method;
        QString file;
        int answer;  // -1: no question expected
        bool result;
        uint8_t doType;
    } rows[] = {
        {0, missing, -1, true, 9},   {0, existing, 0, true, 0},  {0, existing, 1, false, 1},
        {1, existing, -1, true, 9},  {2, existing, -1, true, 9}, {3, existing, -1, false, 9},
        {3, missing, -1, true, 9},   {10, missing, 0, true, 0},  {13, existing, 4, true, 4},
        {12, missing, 2, false, 2},
    };
    for (const Row& r : rows) {
        bool asked = false;
        QString question;
        bool cloneEnabled = true;
        // Rows with -1 install no handler, so asked stays false for them.
        if (r.answer >= 0)
            whenShown<TSave_Plural_ConfirmForm>([&](TSave_Plural_ConfirmForm* f) {
                asked = true;
                question = f->MsgLabel->text();
                cloneEnabled = f->CloneBtn->isEnabled();
                f->Answer(uint8_t(r.answer));
            });
        // 9 is not among the answers used in the rows, so a doType that is still 9 afterwards
        // shows that it was left untouched because no question was put.
        uint8_t doType = 9, method = r.method;
        QString format = QStringLiteral(" (1)");
        // Answers 0 and 4 let the save go on and return true, while 1 and 2 return false. In each
        // of these cases doType receives the answer itself.
        EXPECT_EQ(DoSaveActiveFile(doType, method, format, r.file, ccShift_JIS, nullptr), r.result)
            << int(r.method) << ' ' << r.file.toStdString();
        EXPECT_EQ(asked, r.answer >= 0);
        EXPECT_EQ(doType, r.doType);
        if (asked && r.file == missing) {
            EXPECT_EQ(question, QStringLiteral("同名ファイルは存在しません。保存しますか?"));
            EXPECT_FALSE(cloneEnabled);
        }
    }
}

TEST(SaveConfirm, AChangedMethodComesBackAndIsKeptForTheNextQuestion) {
    Registry reg;
    const QString existing = MakeFile(QStringLiteral("e.txt"));
    whenShown<TSave_Plural_ConfirmForm>([](TSave_Plural_ConfirmForm* f) {
        QTest::keyClick(f, Qt::Key_F9);  // 確認 → 上書き
        // Both changes must come before Answer, which ends the question. With the check cleared,
        // method comes back as 1.
        f->Method.Confirm_IndividualCheck->setChecked(false);
        f->Answer(0);
    });
    uint8_t doType = 0, method = 0;
    QString format;
    EXPECT_TRUE(DoSaveActiveFile(doType, method, format, existing, ccShift_JIS, nullptr));
    EXPECT_EQ(method, 1);
    // Overwriting without questions from now on.
    EXPECT_TRUE(DoSaveActiveFile(doType, method, format, existing, ccShift_JIS, nullptr));
}

// An empty message means the format is accepted. A run of digits counts as one place, so "_001"
// passes while "1a2" has two. "a1b2<" breaks two rules, and the forbidden character is the one
// reported.
TEST(CloneFormat, ChecksAndMessages) {
    struct Row {
        QString format, message;
    } rows[] = {
        {QStringLiteral(" (1)"), QString()},
        {QStringLiteral("_001"), QString()},
        {QStringLiteral("1a2"), QStringLiteral("数字は２箇所以上で指定できません。")},
        {QStringLiteral(" (x)"), QStringLiteral("数字が一つも指定されていません。")},
        {QStringLiteral("<1>"), QStringLiteral("次の文字はファイル名に使用できません。\n\\ / : * ? \" < > |")},
        {QStringLiteral("a1b2<"), QStringLiteral("次の文字はファイル名に使用できません。\n\\ / : * ? \" < > |")},
    };
    for (const Row& r : rows) EXPECT_EQ(CloneFormatError(r.format), r.message) << r.format.toStdString();
}

TEST(CloneFormat, TheDialogRefusesABadFormatAndReturnsAGoodOne) {
    Registry reg;
    // Must exist before the dialog opens, since it answers and records the message box that the
    // refused format brings up.
    ScriptedResponder answers;
    whenShown<TCloneFileNameForm>([&](TCloneFileNameForm* f) {
        f->CloneFormatComboBox->setEditText(QStringLiteral("x"));
        QTest::mouseClick(f->OkBtn, Qt::LeftButton);
        // A refusal leaves the dialog open, so the same handler can enter a second format and
        // press OK again.
        EXPECT_TRUE(f->isVisible());
        f->CloneFormatComboBox->setEditText(QStringLiteral("-  1"));
        QTest::mouseClick(f->OkBtn, Qt::LeftButton);
    });
    EXPECT_EQ(GetCloneFileNameFormat(QStringLiteral(" (1)"), nullptr), QStringLiteral("-  1"));
    // An ASSERT, because LastText below needs a recorded message to read.
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_EQ(answers.LastText(), QStringLiteral("数字が一つも指定されていません。"));
    whenShown<TCloneFileNameForm>([](TCloneFileNameForm* f) { f->close(); });
    // Closing the dialog returns an empty string, not the format passed in, so a caller can tell
    // it from an accepted format.
    EXPECT_EQ(GetCloneFileNameFormat(QStringLiteral(" (1)"), nullptr), QString());
}

// A free name is returned unchanged. For a taken one, the format gives the first number and its
// width: "_001" makes R_001.txt, and "_5" makes S_5.txt although S_3.txt is free. A name already
// ending in the format's pattern counts on from its own number, so "Test (2).txt" becomes "Test
// (3).txt", not "Test (2) (1).txt".
TEST(CloneFormat, CloneNames) {
    const QString d = PathInHome(QStringLiteral("c/"));
    struct Row {
        QStringList existing;
        QString file, format, clone;
    } rows[] = {
        {{}, QStringLiteral("none.txt"), QStringLiteral(" (1)"), QStringLiteral("none.txt")},
        {{QStringLiteral("Test.txt")}, QStringLiteral("Test.txt"), QStringLiteral(" (1)"), QStringLiteral("Test (1).txt")},
        {{QStringLiteral("Test.txt"), QStringLiteral("Test (1).txt"), QStringLiteral("Test (2).txt")},
         QStringLiteral("Test.txt"), QStringLiteral(" (1)"), QStringLiteral("Test (3).txt")},
        {{QStringLiteral("Test (2).txt")}, QStringLiteral("Test (2).txt"), QStringLiteral(" (1)"), QStringLiteral("Test (3).txt")},
        {{QStringLiteral("R.txt")}, QStringLiteral("R.txt"), QStringLiteral("_001"), QStringLiteral("R_001.txt")},
        {{QStringLiteral("S.txt"), QStringLiteral("S_1.txt"), QStringLiteral("S_2.txt")}, QStringLiteral("S.txt"),
         QStringLiteral("_5"), QStringLiteral("S_5.txt")},
        {{QStringLiteral("Z.txt")}, QStringLiteral("Z.txt"), QStringLiteral("_0"), QStringLiteral("Z_0.txt")},
        {{QStringLiteral("B.txt")}, QStringLiteral("B.txt"), QStringLiteral("-  1"), QStringLiteral("B-  1.txt")},
    };
    int n = 0;
    for (const Row& r : rows) {
        // Each row gets its own numbered folder, starting with c/1/, so the files of one row
        // cannot take names that another row expects to be free.
        const QString dir = d + QString::number(++n) + u'/';
        for (const QString& e : r.existing) WriteFile(dir + e, "x");
        QString result;
        GetSerialNumberFileName(dir + r.file, r.format, result);
        EXPECT_EQ(result, dir + r.clone) << r.file.toStdString() << " " << r.format.toStdString();
    }
}
