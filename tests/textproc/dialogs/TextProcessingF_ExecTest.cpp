// Starting a text-processing job: from the menu command through the dialog's checks, the run with its
// progress window and the report; the checks' order and messages; the run settings OK leaves.
#include "TextProcessingFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

#include "ModalTestUtil.h"
#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Utils.h"
#include "fileio/File_OpenF.h"
#include "settings/GetStringF.h"
#include "textproc/M_TextProcessings.h"
#include "textproc/TP_ProgressF.h"

namespace {
QString U(const char* s) {
    return QString::fromUtf8(s);
}

// Closes every progress window as soon as its run has ended, as the user's click on its button does.
struct ProgressCloser {
    QTimer timer;
    ProgressCloser() {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<TTP_ProgressForm*>(w); p && p->isVisible() && p->Finished)
                    p->StopBtn->click();
        });
        timer.start();
    }
};

struct TextProcessingExec : TextProcessingFixture {
    ProgressCloser closer;
    QString work = testsupport::PathInHome(U("tpwork"));

    TextProcessingExec() { QDir().mkpath(work); }

    // A project in the work folder, made current.
    void AddProject(const QString& Title = U("P1")) {
        f->WorkDirComboBox->setEditText(work);
        f->AddProjectInfoList(U("pf") + QString::number(f->ProjectComboBox->count()), Title);
    }
    // Row 1 counted after its file was written: no line-count pass runs.
    void Counted(const char* Lines) {
        f->FilesListView->Item(0)->setText(5, U(Lines));
        f->FilesListView->Item(0)->setText(6, U("2999/01/01 0:00:00"));
    }
    void SetType(int Type) {
        f->ProcessComboBox->setCurrentIndex(Type);
        f->ProcessComboBoxChange();
    }
    QString Texts() const {
        QStringList out;
        for (const TMessageRequest& r : responder.Shown)
            out << r.Text;
        return out.join(U(" | "));
    }
};

// The main road: the menu command, a project, one input, sort descending, F2; the rows' stale count
// is taken first, the output holds the input's lines in order and the report names the end.
TEST_F(TextProcessingExec, SortJobFromTheMenuWritesTheSortedOutputAndReports) {
    const QString in = testsupport::PathInHome(U("data/in.txt"));
    testsupport::WriteFile(in, QByteArray("b\r\nc\r\na\r\nb\r\n"));
    // A row of a named encoding, and one whose encoding the job finds out itself.
    for (TCharacterCodeType code : {ccShift_JIS, ccAuto}) {
        SCOPED_TRACE(int(code));
        const QString out = testsupport::PathInHome(U("data/out") + QString::number(code) + U(".txt"));
        bool ran = false;
        whenShown<TTextProcessingForm>([&](TTextProcessingForm* d) {
            f = d;
            if (d->ProjectComboBox->count() == 0) AddProject();
            SetType(2);
            d->SortRadioGroup->Button(1)->click();
            d->ShowOutputCheck->setChecked(false);
            d->ShowWorkTimePerUpDown->setValue(0);
            d->LineCountPause = 0;
            d->FilesListView->clear();
            d->AddFile_ListView(in, out, code);
            EXPECT_TRUE(Cell(0, 5).isEmpty()); // not counted yet
            ran = true;
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            responder.Shown.clear();
            QTest::keyClick(d->FilesListView, Qt::Key_F2);
            if (!d->TextProcessingResult) d->CloseBtn->click(); // a refused start must not hang the test
        });
        main.TextProcessingItemClick();
        f = nullptr;
        ASSERT_TRUE(ran);
        EXPECT_EQ(testsupport::ReadFile(out), QByteArray("c\r\nb\r\nb\r\na\r\n"));
        ASSERT_FALSE(responder.Shown.empty());
        EXPECT_EQ(responder.LastText(),
                  GetMsg_Dir_FileName(in) + U("\r\n【 行 > 並び替え 】 降順 - コード単位\r\n一"
                                              "貫処理：\r\n最後まで実行して終了しました。"));
        EXPECT_FALSE(MirezaDatas().AppWorking);
        EXPECT_EQ(RegisRead_FileUsing(in), 0u);
        EXPECT_EQ(RegisRead_FileUsing(out), 0u);
        EXPECT_EQ(TextProcessingDatas().TP_WaitShort, 0u);
    }
}

// An encoding change whose target cannot hold a character writes "?" and the report says how many
// and in which output; a sort run after it says nothing of the kind.
TEST_F(TextProcessingExec, EncodingChangeReportNamesTheCharactersWrittenAsQuestionMarks) {
    const QString in = testsupport::PathInHome(U("data/in8.txt"));
    const QString out = testsupport::PathInHome(U("data/outsj.txt"));
    testsupport::WriteFile(in, U("a\U0001F600b\r\n\u20ACc\r\n").toUtf8());
    const auto run = [&](int type) {
        whenShown<TTextProcessingForm>([&](TTextProcessingForm* d) {
            f = d;
            if (d->ProjectComboBox->count() == 0) AddProject();
            SetType(type);
            d->ChangeCharCodeComboBox->setCurrentIndex(0); // Shift_JIS
            d->ShowOutputCheck->setChecked(false);
            d->ShowWorkTimePerUpDown->setValue(0);
            d->LineCountPause = 0;
            d->FilesListView->clear();
            d->AddFile_ListView(in, out, ccUTF8);
            responder.Shown.clear();
            d->OkBtn->click();
            if (!d->TextProcessingResult) d->CloseBtn->click();
        });
        main.TextProcessingItemClick();
        f = nullptr;
    };
    run(6);
    EXPECT_EQ(testsupport::ReadFile(out), QByteArray("a?b\r\n?c\r\n"));
    ASSERT_FALSE(responder.Shown.empty());
    EXPECT_TRUE(responder.LastText().endsWith(U("最後まで実行して終了しました。\r\n「?」に置き換えた文字 → ") +
                                              out + U(" ： 2 文字")))
        << Texts().toStdString();
    run(2);
    ASSERT_FALSE(responder.Shown.empty());
    EXPECT_TRUE(responder.LastText().endsWith(U("最後まで実行して終了しました。"))) << Texts().toStdString();
}

// The document window's item runs the same command.
TEST_F(TextProcessingExec, DocumentWindowItemOpensTheDialog) {
    TChildEditorForm* w = DocumentWindowFixture::Open();
    ASSERT_NE(w, nullptr);
    QAction* item = w->ChildMenuItem(U("CHI_TextProcessingItem"));
    ASSERT_NE(item, nullptr);
    bool shown = false;
    whenShown<TTextProcessingForm>([&](TTextProcessingForm* d) {
        shown = true;
        d->CloseBtn->click();
    });
    item->trigger();
    EXPECT_TRUE(shown);
}

// Each check in its order: fixing one set-up fault after another walks through their messages.
TEST_F(TextProcessingExec, ChecksStopAtTheFirstFaultInTheirOrder) {
    Open();
    const QString a = testsupport::PathInHome(U("c/a.txt"));
    const QString b = testsupport::PathInHome(U("c/b.txt"));
    testsupport::WriteFile(a, QByteArray("x\r\n"));
    testsupport::WriteFile(b, QByteArray("y\r\n"));
    f->LineCountPause = 0;
    f->ShowOutputCheck->setChecked(false);
    SetType(0);
    f->FileChangeBtnClick(); // several files
    struct Step {
        std::function<void()> Set;
        const char* Message;
    };
    const Step steps[] = {
        {[] {}, "テキスト処理：プロジェクト名が設定されていません。"},
        {[&] { AddProject(); }, "ファイルが一つも設定されていません。"},
        {[&] { f->AddFile_ListView(a, QString(), ccShift_JIS); },
         "先頭行の出力ファイルが設定されていません。\r\n必ず設定してください。"},
        {[&] { f->FilesListView->Item(0)->setText(2, testsupport::PathInHome(U("c/../c/a.txt"))); },
         "1番目の対象ファイルと出力ファイルの名前が同じです。\r\n対象ファイルと出力ファイルは同じ名前にするこ"
         "とは"
         "できません。"},
        {[&] {
             f->FilesListView->Item(0)->setText(2, testsupport::PathInHome(U("c/o.txt")));
             f->AddFile_ListView(b, a, ccShift_JIS); // an output naming another row's input
         },
         "2番目の対象ファイルと出力ファイルの名前が同じです。\r\n対象ファイルと出力ファイルは同じ名前にするこ"
         "とは"
         "できません。"},
        {[&] { f->FilesListView->Item(1)->setText(2, testsupport::PathInHome(U("c/o.txt"))); },
         "2番目の出力ファイルは他の行の出力ファイルと同じです。"},
        {[&] {
             f->FilesListView->Item(1)->setText(2, QString());
             f->FilesListView->Item(1)->setText(1, testsupport::PathInHome(U("c/gone.txt")));
         },
         "2番目の対象ファイルが存在しません。"},
        {[&] {
             f->FilesListView->Item(1)->setText(1, b);
             f->FilesListView->Item(1)->setText(3, U("UTF-8"));
         },
         "2番目の文字コードが1番目と異なります。\r\n対象ファイルの文字コードはすべて同じでなければなりません"
         "。"},
        {[&] {
             f->FilesListView->Item(1)->setText(3, f->FilesListView->Item(0)->text(3));
             f->MethodComboBox->setCurrentIndex(3);
             f->WorkDirComboBox->setEditText(QString());
         },
         "１次分割ワークフォルダ\r\nが設定されていません。\r\n分割する場合は、ワークフォルダが必要です。"},
        {[&] {
             f->WorkDirComboBox->setEditText(work);
             f->WorkDir2ComboBox->setEditText(testsupport::PathInHome(U("nowhere")));
         },
         nullptr}, // filled below: the missing second folder
        {[&] {
             f->WorkDir2ComboBox->setEditText(work);
             testsupport::WriteFile(a, QByteArray());
             testsupport::WriteFile(b, QByteArray());
         },
         "ファイルデータがありません。"},
        {[&] {
             testsupport::WriteFile(a, QByteArray("1\r\n2\r\n3\r\n"));
             testsupport::WriteFile(b, QByteArray("4\r\n"));
         },
         "[処理方法]"
         "コンボボックスで選択した分割数が大きすぎます。\r\n\r\n分割数は次式を満足するように指定してくだ"
         "さい。\r\n\r\n　　Ｎ ＝ [分割数]\r\n　　Ｌ ＝ [対象ファイル行数]\r\nとすると、次式\r\n　　Ｎ ≦ Ｌ "
         "/ Ｎ ＋ "
         "１\r\nを満足しなければなりません。"},
    };
    const QString missing2 =
        U("２次分割ワークフォルダ\r\n") + testsupport::PathInHome(U("nowhere")) +
        U("\r\nは存在しません。\r\n予め、作成しておいてください。\r\n分割する場合は、ワークフォ"
          "ルダが必要です。");
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        s.Set();
        responder.Shown.clear();
        f->OkBtn->click();
        ASSERT_EQ(responder.Shown.size(), 1u) << Texts().toStdString();
        EXPECT_EQ(responder.LastText(), s.Message ? U(s.Message) : missing2);
        EXPECT_FALSE(f->TextProcessingResult);
        ASSERT_TRUE(f->isVisible());
    }
    EXPECT_EQ(f->TP_PageControl->currentWidget(), f->TabSheet_Opt2);
}

// The division check: 1,000 lines in 64 parts are too fine, in 8 parts they pass.
TEST_F(TextProcessingExec, DivisionCheckWeighsPartsAgainstLines) {
    Open();
    QByteArray text;
    for (int i = 0; i < 1000; ++i)
        text += QByteArray::number(i) + "\r\n";
    const QString a = testsupport::PathInHome(U("d/a.txt"));
    testsupport::WriteFile(a, text);
    f->AddFile_ListView(a, testsupport::PathInHome(U("d/o.txt")), ccShift_JIS);
    f->FilesListView->Item(0)->setText(5, U("1,000"));
    for (auto [method, ok] : {std::pair{6, false}, {3, true}}) {
        f->MethodComboBox->setCurrentIndex(method);
        responder.Shown.clear();
        f->CheckDivideN_Btn->click();
        ASSERT_EQ(responder.Shown.size(), 1u);
        EXPECT_EQ(
            responder.LastText().startsWith(U("[処理方法]コンボボックスで選択した分割数が大きすぎます。")),
            !ok);
        if (ok) {
            EXPECT_EQ(responder.LastText(), U("分割数は問題ありません。"));
        }
        EXPECT_EQ(f->ResultTotalLineCount, 1000);
    }
}

// A stale count is taken again; a count newer than the file is trusted.
TEST_F(TextProcessingExec, StaleLineCountsAreCountedAgain) {
    Open();
    f->LineCountPause = 0;
    const QString a = testsupport::PathInHome(U("s/a.txt"));
    testsupport::WriteFile(a, QByteArray("1\r\n2\r\n"));
    f->AddFile_ListView(a, testsupport::PathInHome(U("s/o.txt")), ccShift_JIS);
    struct Case {
        const char *Lines, *Time, *Expected;
    };
    const Case cases[] = {
        {"", "", "2"},                    // never counted
        {"7", "1999/01/01 0:00:00", "2"}, // older than the file
        {"7", "not a time", "2"},         // unreadable time
        {"7", "2999/01/01 0:00:00", "7"}, // newer: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Time);
        f->FilesListView->Item(0)->setText(5, U(c.Lines));
        f->FilesListView->Item(0)->setText(6, U(c.Time));
        EXPECT_TRUE(f->DidCalcFileLines());
        EXPECT_EQ(Cell(0, 5), U(c.Expected));
    }
}

// The run settings OK leaves: pauses by the percentage, the line-end supplement and the part range.
TEST_F(TextProcessingExec, RunSettingsFollowTheDialog) {
    struct Case {
        int Percent;
        uint32_t Short, Normal, Long;
        int LineEnd;
        const char* AddStr;
    };
    const Case cases[] = {
        {0, 0, 0, 0, -1, ""}, {100, 500, 1000, 2000, 1, "\r"}, {200, 1000, 2000, 4000, 2, "\n"}};
    const QString a = testsupport::PathInHome(U("r/a.txt"));
    testsupport::WriteFile(a, QByteArray("1\r\n2\r\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Percent);
        Open();
        f->LineCountPause = 0;
        AddProject(U("R") + QString::number(c.Percent));
        f->FilesListView->clear();
        f->AddFile_ListView(a, testsupport::PathInHome(U("r/o.txt")), ccShift_JIS);
        Counted("2");
        f->ShowWorkTimePerUpDown->setValue(c.Percent);
        f->LEC_Add_Check->setChecked(c.LineEnd >= 0);
        if (c.LineEnd >= 0) f->LEC_Add_ComboBox->setCurrentIndex(c.LineEnd);
        f->OkBtn->click();
        QCoreApplication::processEvents();
        const TTextProcessingDatas& D = TextProcessingDatas();
        EXPECT_EQ(D.TP_WaitShort, c.Short);
        EXPECT_EQ(D.TP_WaitNormal, c.Normal);
        EXPECT_EQ(D.TP_WaitLong, c.Long);
        EXPECT_EQ(D.TP_AddLineEndStr, U(c.AddStr));
        Close();
    }
}

// Level 1 with eight parts: the part texts and their ranges; a text without digits or a part beyond
// the count is refused.
TEST_F(TextProcessingExec, PartRangesOfADividedSort) {
    const QString a = testsupport::PathInHome(U("p/a.txt"));
    QByteArray text;
    for (int i = 0; i < 100; ++i)
        text += QByteArray::number(i) + "\r\n";
    testsupport::WriteFile(a, text);
    struct Case {
        const char* Text;
        int From, To;
        const char* Shown; // the range text, or the message
    };
    const Case cases[] = {
        {"0", 1, 8, "　8分割　No.1 - No.8"},
        {"3", 3, 3, "　8分割　No.3"},
        {"3-", 3, 8, "　8分割　No.3 - No.8"},
        {"-2", 1, 2, "　8分割　No.1 - No.2"},
        {"abc", 0, 0, "分割並び替えの書式が不正です。"},
        {"9", 0, 0, "分割並び替えで開始順番が分割数（8）を超えています。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Open();
        f->LineCountPause = 0;
        AddProject(U("L"));
        SetType(2);
        f->FilesListView->clear();
        f->AddFile_ListView(a, testsupport::PathInHome(U("p/o.txt")), ccShift_JIS);
        Counted("100");
        f->MethodComboBox->setCurrentIndex(3);
        f->WorkDir2ComboBox->setEditText(work);
        f->ProcessLevelComboBox->setCurrentIndex(1);
        f->DivideProcessNoEdit->setText(U(c.Text));
        responder.Shown.clear();
        f->OkBtn->click();
        QCoreApplication::processEvents();
        const TTextProcessingDatas& D = TextProcessingDatas();
        if (c.From > 0) {
            EXPECT_TRUE(responder.Shown.empty()) << Texts().toStdString();
            EXPECT_EQ(D.TP_DivideProcessNoFrom, c.From);
            EXPECT_EQ(D.TP_DivideProcessNoTo, c.To);
            EXPECT_EQ(D.TP_DivideProcessNo_UseStr, U(c.Shown));
        } else {
            EXPECT_EQ(responder.LastText(), U(c.Shown));
        }
        Close();
    }
}

// A divided start at level 0 empties only the engines' own files in the work folders.
TEST_F(TextProcessingExec, DividedStartKeepsForeignFilesInTheWorkFolders) {
    Open();
    f->LineCountPause = 0;
    AddProject();
    const QString a = testsupport::PathInHome(U("w/a.txt"));
    testsupport::WriteFile(a, QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n"));
    f->AddFile_ListView(a, testsupport::PathInHome(U("w/o.txt")), ccShift_JIS);
    Counted("8");
    f->MethodComboBox->setCurrentIndex(1);
    const QString second = testsupport::PathInHome(U("second"));
    f->WorkDir2ComboBox->setEditText(second);
    const QStringList files = {second + U("/SortFile#1.wrk"),        second + U("/sub/ChildSortFile#2.wrk"),
                               second + U("/TP_DivideFileInfo.wrk"), second + U("/mine.txt"),
                               second + U("/sub/SortFile#x.wrk"),    second + U("/keep/notes.wrk")};
    for (const QString& file : files)
        testsupport::WriteFile(file, QByteArray("z"));
    f->OkBtn->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(TextProcessingDatas().TP_ProcessLevel == 0);
    const bool kept[] = {false, false, false, true, true, true};
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(QFileInfo::exists(files[i]), kept[i]) << files[i].toStdString();
}

// Formatted-integer formats: units, weights and sign texts; a format with fewer than two units, or
// a weight beyond 64 bits, is refused.
TEST_F(TextProcessingExec, FormatsParseIntoUnitsAndWeights) {
    Open();
    struct Unit {
        const char* Str;
        int64_t Num, Fig;
    };
    struct Case {
        const char* Format;
        std::vector<Unit> Units;
        const char *Plus, *Minus;
    };
    const Case cases[] = {
        {"24時60分60秒", {{"時", 24, 3600}, {"分", 60, 60}, {"秒", 60, 1}}, "", ""},
        {"1,000円", {{"円", 1000, 1}}, "", ""},
        {"[+]P[-]M9年12月", {{"年", 9, 12}, {"月", 12, 1}}, "P", "M"},
        {"１２月３１日", {{"月", 12, 31}, {"日", 31, 1}}, "", ""},
        {"9年[+]P", {{"年[+]P", 9, 1}}, "", ""}, // the marker is too near the end: plain text
    };
    TTextProcessingDatas& D = TextProcessingDatas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Format);
        D.TP_CompareFormatList.clear();
        ASSERT_TRUE(f->Set_TP_CompareFormatList(U(c.Format)));
        ASSERT_EQ(D.TP_CompareFormatList.size(), c.Units.size());
        for (size_t i = 0; i < c.Units.size(); ++i) {
            QByteArray sjis;
            ToSJis(U(c.Units[i].Str), sjis);
            EXPECT_EQ(D.TP_CompareFormatList[i].TP_CF_Str, sjis);
            EXPECT_EQ(D.TP_CompareFormatList[i].TP_CF_Num, c.Units[i].Num);
            EXPECT_EQ(D.TP_CompareFormatList[i].TP_CF_Fig, c.Units[i].Fig);
        }
        EXPECT_EQ(D.TP_PlusSignStr, QByteArray(c.Plus));
        EXPECT_EQ(D.TP_CompareFormatMinusStr, QByteArray(c.Minus));
    }
    f->CompareStrTypeComboBox->setCurrentIndex(18);
    struct Refused {
        const char* Format;
        const char* Message;
    };
    const Refused refused[] = {
        {"1,000円",
         "[書式付整数-書式]コンボボックスで\r\n選択されている項目は書式単位が二つ以上ありません。"},
        {"99999999999a99999999999b99999999999c", nullptr}, // the weight overflows: the error box
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.Format);
        f->CompareFormatComboBox->clear();
        f->CompareFormatComboBox->addItem(U(r.Format));
        f->CompareFormatComboBox->setCurrentIndex(0);
        responder.Shown.clear();
        EXPECT_FALSE(f->IsCompareFormatStrReasonable());
        ASSERT_EQ(responder.Shown.size(), 1u);
        if (r.Message) {
            EXPECT_EQ(responder.LastText(), U(r.Message));
        } else {
            EXPECT_TRUE(responder.LastText().contains(U("Set_TP_CompareFormatList")));
        }
    }
    f->CompareFormatComboBox->clear();
    responder.Shown.clear();
    EXPECT_FALSE(f->IsCompareFormatStrReasonable());
    EXPECT_EQ(responder.LastText(), U("[書式付整数-書式]コンボボックスに\r\n一つも設定されていません。"));
}

// Random order three times in a row: the first output is shuffled again in place, and the same
// seed gives the same result.
TEST_F(TextProcessingExec, RandomRepetitionsAreReproducibleBySeed) {
    const QString in = testsupport::PathInHome(U("rnd/in.txt"));
    QByteArray text;
    for (int i = 0; i < 40; ++i)
        text += "line" + QByteArray::number(i) + "\r\n";
    testsupport::WriteFile(in, text);
    QByteArray outputs[2];
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const QString out = testsupport::PathInHome(U("rnd/out") + QString::number(run) + U(".txt"));
        whenShown<TTextProcessingForm>([&](TTextProcessingForm* d) {
            f = d;
            if (d->ProjectComboBox->count() == 0) AddProject();
            SetType(2);
            d->SortRadioGroup->Button(2)->click();
            d->ShowOutputCheck->setChecked(false);
            d->ShowWorkTimePerUpDown->setValue(0);
            d->FilesListView->clear();
            d->AddFile_ListView(in, out, ccShift_JIS);
            Counted("40");
            d->RandomMethodRadioGroup->SetItemIndex(1);
            d->RandomRepeatCheck->setChecked(true);
            d->RandomRepeatNumberUpDown->setValue(3);
            d->RandomSeedCheck->setChecked(true);
            d->RandomSeedComboBox->clear();
            d->RandomSeedComboBox->addItem(U("A: 12,345"));
            d->RandomSeedComboBox->setCurrentIndex(0);
            responder.Shown.clear();
            d->OkBtn->click();
            if (!d->TextProcessingResult) d->CloseBtn->click();
        });
        main.TextProcessingItemClick();
        f = nullptr;
        outputs[run] = testsupport::ReadFile(out);
        EXPECT_EQ(TextProcessingDatas().TP_RepeatNo, 3);
        EXPECT_TRUE(responder.LastText().contains(U("【 行 > 並び替え 】 ランダム（ No. 3 / 3 ）")))
            << Texts().toStdString();
        EXPECT_TRUE(responder.LastText().endsWith(U("最後まで実行して終了しました。")));
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_NE(outputs[0], text);
    QList<QByteArray> sorted = outputs[0].split('\n'), original = text.split('\n');
    std::sort(sorted.begin(), sorted.end());
    std::sort(original.begin(), original.end());
    EXPECT_EQ(sorted, original);
}

// The project list file: groups of three lines, CR LF between them; a last line end changes
// nothing; a group without a title or with a folder name leaving the projects' folder adds none.
TEST(TextProcessingProjects, ListFileGroupsOfThree) {
    struct Case {
        const char* Text;
        QStringList Titles;
    };
    const Case cases[] = {
        {"/w\r\nf1\r\nOne\r\n/w\r\nf2\r\nTwo", {"One", "Two"}},
        {"/w\r\nf1\r\nOne\r\n/w\r\nf2\r\nTwo\r\n", {"One", "Two"}},
        {"/w\rf1\rOne", {"One"}},
        {"/w\r\nf1\r\n\r\n/w\r\nf2\r\nTwo", {"Two"}},
        {"/w\r\n..\r\nUp\r\n/w\r\n../x\r\nOut\r\n/w\r\n\r\nNone\r\n/w\r\n.\r\nDot\r\n/w\r\nok\r\nFine",
         {"Fine"}},
        {"/w\r\nf1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        QStringList titles;
        for (const TTP_ProjectInfo& p : ParseProjectList(U(c.Text)))
            titles << p.piProjectTitle;
        EXPECT_EQ(titles, c.Titles);
    }
    const QList<TTP_ProjectInfo> two = {{U("/w"), U("f1"), U("One")}, {U("/v"), U("f2"), U("Two")}};
    EXPECT_EQ(ComposeProjectList(two), U("/w\r\nf1\r\nOne\r\n/v\r\nf2\r\nTwo"));
}

// Creating projects through the name question, choosing them with F3 and Shift+F3, moving them with
// Ctrl and the arrows, deleting the last of three; the list file follows, the settings come back.
TEST_F(TextProcessingExec, ProjectsAreCreatedChosenMovedAndDeleted) {
    Open();
    // Without a work folder nothing is added.
    f->WorkDirComboBox->setEditText(QString());
    whenShown<TGetStringForm>([](TGetStringForm* g) {
        EXPECT_TRUE(g->ResultEdit->text().startsWith(U("TP-")));
        g->ResultEdit->setText(U("Alpha"));
        g->OkBtn->click();
    });
    f->ProjectNewBtn->click();
    EXPECT_EQ(f->ProjectComboBox->count(), 0);
    EXPECT_EQ(responder.LastText(), U("1次分割：ワークフォルダを指定してください。"));
    f->WorkDirComboBox->setEditText(work);
    const auto create = [&](const QString& Title, int Cache) {
        f->CacheUpDown->setValue(Cache);
        whenShown<TGetStringForm>([Title](TGetStringForm* g) {
            g->ResultEdit->setText(Title);
            g->OkBtn->click();
        });
        f->ProjectNewBtn->click();
    };
    create(U("Alpha"), 100);
    create(U("Beta"), 200);
    // A title differing only in case is refused; the question comes again with it.
    responder.Shown.clear();
    bool asked = false;
    whenShown<TGetStringForm>([&](TGetStringForm* g) {
        g->ResultEdit->setText(U("BETA"));
        whenShown<TGetStringForm>([&](TGetStringForm* again) {
            asked = again->ResultEdit->text() == U("BETA");
            again->ResultEdit->setText(U("Gamma"));
            again->OkBtn->click();
        });
        g->OkBtn->click();
    });
    f->CacheUpDown->setValue(300);
    f->ProjectNewBtn->click();
    EXPECT_TRUE(asked);
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_EQ(responder.LastText(),
              U("BETA\r\n既に同じ名前のプロジェクト名が存在します。\r\n他の名前に変更してください。"));
    const auto titles = [&] {
        QStringList out;
        for (int i = 0; i < f->ProjectComboBox->count(); ++i)
            out << f->ProjectComboBox->itemText(i);
        return out;
    };
    EXPECT_EQ(titles(), (QStringList{U("Gamma"), U("Beta"), U("Alpha")}));
    EXPECT_EQ(f->ProjectComboBox->currentText(), U("Gamma"));
    // F3 goes forward and loads the project's settings; Shift+F3 goes back past the first.
    // The name questions are released first, else one of them stays the active window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f->FilesListView, Qt::Key_F3);
    EXPECT_EQ(f->ProjectComboBox->currentText(), U("Beta"));
    EXPECT_EQ(f->CacheUpDown->value(), 200);
    QTest::keyClick(f->FilesListView, Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyClick(f->FilesListView, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(f->ProjectComboBox->currentText(), U("Alpha"));
    EXPECT_EQ(f->CacheUpDown->value(), 100);
    // Ctrl+Up at the top moves nothing and leaves the list file alone.
    const QString listFile = GetAppDataDir() + U("/SortProjectData.mzd");
    f->ProjectComboBox->setCurrentIndex(0);
    QFile::remove(listFile);
    QTest::keyClick(f->ProjectComboBox, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(titles(), (QStringList{U("Gamma"), U("Beta"), U("Alpha")}));
    EXPECT_FALSE(QFileInfo::exists(listFile));
    // Ctrl+End moves it to the bottom and saves the list when the key is released.
    QTest::keyClick(f->ProjectComboBox, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(titles(), (QStringList{U("Beta"), U("Alpha"), U("Gamma")}));
    EXPECT_EQ(f->ProjectComboBox->currentText(), U("Gamma"));
    QStringList stored;
    for (const TTP_ProjectInfo& p : ParseProjectList([&] {
             const QByteArray b = testsupport::ReadFile(listFile);
             return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData()), b.size() / 2);
         }()))
        stored << p.piProjectTitle;
    EXPECT_EQ(stored, titles());
    // Deleting the last of three selects the new last; its settings file and work folder go.
    const QString folder = f->CurrentWorkFolderName();
    ASSERT_TRUE(QFileInfo(work + U("/") + folder).isDir());
    ASSERT_TRUE(QFileInfo::exists(GetAppDataDir() + U("/TP_Project/") + folder + U(".spi")));
    responder.Shown.clear();
    f->ProjectDeleteBtn->click();
    EXPECT_EQ(titles(), (QStringList{U("Beta"), U("Alpha")}));
    EXPECT_EQ(f->ProjectComboBox->currentText(), U("Alpha"));
    EXPECT_FALSE(QFileInfo::exists(work + U("/") + folder));
    EXPECT_FALSE(QFileInfo::exists(GetAppDataDir() + U("/TP_Project/") + folder + U(".spi")));
    ASSERT_EQ(responder.Shown.size(), 2u);
    EXPECT_EQ(responder.Shown[0].Text, U("テキスト処理：\r\nGamma\r\nこのプロジェクトを削除しますか？"));
    EXPECT_EQ(responder.LastText(), U("Gamma\r\nプロジェクトを削除しました。"));
    // A foreign file in a project's work folder keeps the folder and the file.
    const QString alpha = work + U("/") + f->CurrentWorkFolderName();
    testsupport::WriteFile(alpha + U("/mine.txt"), QByteArray("x"));
    testsupport::WriteFile(alpha + U("/SortFile#1.wrk"), QByteArray("x"));
    f->ProjectDeleteBtn->click();
    EXPECT_TRUE(QFileInfo::exists(alpha + U("/mine.txt")));
    EXPECT_FALSE(QFileInfo::exists(alpha + U("/SortFile#1.wrk")));
    // The list is read again when the dialog opens: the remaining project is chosen.
    Close();
    Open();
    EXPECT_EQ(titles(), (QStringList{U("Beta")}));
}

// The "有効" box of each mark page enables the rest of its page and keeps the sub-boxes' ticks; the
// marks go through a ".rlm" file, blanks kept; a file holding only "RLM_Info" clears the others.
TEST_F(TextProcessingExec, MarksEnableByPageAndRoundTripThroughTheirFile) {
    Open();
    SetType(4);
    auto* use = f->findChild<QCheckBox*>(U("RLBM_UseCheck"));
    auto* number = f->findChild<QCheckBox*>(U("RLBM_NumberCheck"));
    auto* pre = f->findChild<QComboBox*>(U("RLBM_Pre_ComboBox"));
    auto* rlmNumber = f->findChild<QCheckBox*>(U("RLM_NumberCheck"));
    ASSERT_TRUE(use && number && pre && rlmNumber);
    EXPECT_FALSE(number->isEnabled());
    use->click();
    EXPECT_TRUE(number->isEnabled());
    EXPECT_TRUE(pre->isEnabled());
    EXPECT_FALSE(rlmNumber->isEnabled()); // another page
    number->click();
    use->click();
    EXPECT_FALSE(number->isEnabled());
    EXPECT_TRUE(number->isChecked());
    use->click();
    pre->setEditText(U("  [ "));
    f->findChild<QCheckBox*>(U("RFM_Empty_Check"))->setChecked(true);
    f->RL_Only_Output_Check->setChecked(true);
    TRepeatedLinesMarkInfo info;
    f->SetRepeatedLinesMarkInfo(&info);
    EXPECT_TRUE(info.RLBM_Use && info.RLBM_Number && info.RFM_Empty && info.RL_Only_Output);
    EXPECT_EQ(info.RLBM_Pre_StrW, U("  [ "));

    const QString file = testsupport::PathInHome(U("marks.rlm"));
    f->Write_RepeatLinesMarkInfo(file);
    const TM_MemIniFile written(file);
    EXPECT_EQ(written.ReadSection(U("RLBM_Info")).value(0), U("RLBM_Use_CH"));
    EXPECT_TRUE(written.ReadBool(U("RL_Common_Info"), U("RL_Only_Output_CH"), false));
    use->click();
    number->setChecked(false);
    pre->setEditText(QString());
    ASSERT_TRUE(f->Read_RepeatLinesMarkInfo(file));
    EXPECT_TRUE(use->isChecked() && number->isChecked() && number->isEnabled());
    EXPECT_EQ(pre->currentText(), U("  [ "));

    const QString only = testsupport::PathInHome(U("only.rlm"));
    {
        TM_MemIniFile ini(only);
        ini.WriteBool(U("RLM_Info"), U("RLM_Use_CH"), true);
        ini.WriteStringEx(U("RLM_Info"), U("RLM_Pre_CB"), U("*"));
        ini.UpdateFile();
    }
    ASSERT_TRUE(f->Read_RepeatLinesMarkInfo(only));
    EXPECT_FALSE(use->isChecked());
    EXPECT_FALSE(number->isChecked());
    EXPECT_TRUE(pre->currentText().isEmpty());
    EXPECT_EQ(pre->count(), 0);
    EXPECT_FALSE(f->findChild<QCheckBox*>(U("RFM_Empty_Check"))->isChecked());
    EXPECT_TRUE(f->findChild<QCheckBox*>(U("RLM_UseCheck"))->isChecked());
    EXPECT_EQ(f->findChild<QComboBox*>(U("RLM_Pre_ComboBox"))->currentText(), U("*"));
    EXPECT_FALSE(f->RL_Only_Output_Check->isChecked());
}

// The format controls follow compare type 18, the options type 4; a format already listed is asked
// again; the list goes through a ".cfs" file; the chosen format moves to the top.
TEST_F(TextProcessingExec, FormatListControlsAndFile) {
    Open();
    f->CompareStrTypeComboBox->setCurrentIndex(4);
    EXPECT_TRUE(f->IGNORECASE_Check->isEnabled());
    EXPECT_FALSE(f->CompareFormatSetBtn->isEnabled());
    f->IGNORECASE_Check->setChecked(true);
    f->IGNOREWIDTH_Check->setChecked(true);
    f->SetCompareStrOption();
    EXPECT_EQ(f->ResultCompareStrOption, 0x20001u);
    f->CompareStrTypeComboBox->setCurrentIndex(18);
    EXPECT_FALSE(f->IGNORECASE_Check->isEnabled());
    EXPECT_TRUE(f->CompareFormatSetBtn->isEnabled());
    f->SetCompareStrOption();
    EXPECT_EQ(f->ResultCompareStrOption, 0u);
    f->CompareFormatComboBox->clear();
    const auto add = [&](const QString& Text) {
        whenShown<TGetStringForm>([Text](TGetStringForm* g) {
            g->ResultEdit->setText(Text);
            g->OkBtn->click();
        });
        f->CompareFormatSetBtn->click();
    };
    add(U("24時60分60秒"));
    add(U("[+]P[-]M9年12月"));
    bool again = false;
    whenShown<TGetStringForm>([&](TGetStringForm* g) {
        g->ResultEdit->setText(U("24時60分60秒"));
        whenShown<TGetStringForm>([&](TGetStringForm* h) {
            again = h->ResultEdit->text() == U("24時60分60秒");
            h->CancelBtn->click();
        });
        g->OkBtn->click();
    });
    responder.Shown.clear();
    f->CompareFormatSetBtn->click();
    EXPECT_TRUE(again);
    EXPECT_EQ(responder.LastText(),
              U("\"24時60分60秒\"\r\nは既に書式付整数 - 書式リストに設定されています。"));
    ASSERT_EQ(f->CompareFormatComboBox->count(), 2);
    EXPECT_EQ(f->CompareFormatComboBox->itemText(0), U("[+]P[-]M9年12月"));

    const QString file = testsupport::PathInHome(U("f.cfs"));
    f->Write_CompareFormatStrs(file);
    const TM_MemIniFile written(file);
    EXPECT_EQ(written.ReadInteger(U("CompareFormat_Info"), U("CompareFormatStrCount"), -1), 2);
    EXPECT_EQ(written.ReadString(U("CompareFormat_Info"), U("CompareFormatStr_1"), QString()),
              U("{24時60分60秒}"));
    f->CompareFormatComboBox->clear();
    ASSERT_TRUE(f->Read_CompareFormatStrs(file));
    ASSERT_EQ(f->CompareFormatComboBox->count(), 2);
    f->CompareFormatComboBox->setCurrentIndex(1);
    f->CompareFormatComboBoxChange();
    EXPECT_EQ(f->CompareFormatComboBox->itemText(0), U("24時60分60秒"));
    EXPECT_EQ(f->CompareFormatComboBox->currentIndex(), 0);
    EXPECT_EQ(f->GetCompareFormatIndex(U("24時60分60秒")), 0);
    EXPECT_EQ(f->GetCompareFormatIndex(U("[+]p[-]M9年12月")), -1);
    EXPECT_TRUE(f->IsCompareFormatStrReasonable());
    EXPECT_EQ(TextProcessingDatas().TP_CompareFormatList.size(), 3u);
}

// A delete job with "出力ファイルを開く" opens its output through the open dialog, named and with
// the job's encoding.
TEST_F(TextProcessingExec, DeleteJobOpensItsOutput) {
    const QString in = testsupport::PathInHome(U("del/in.txt"));
    const QString out = testsupport::PathInHome(U("del/out.txt"));
    testsupport::WriteFile(in, QByteArray("x\r\ny\r\nx\r\n"));
    // The open dialog comes once the job's dialog has closed: answered from a timer of its own.
    bool openAsked = false;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* o = qobject_cast<TFile_OpenForm*>(QApplication::activeModalWidget()); o && o->isVisible()) {
            answer.stop();
            openAsked = o->FileNameComboBox->currentText() == out;
            o->OkBtn->click();
        }
    });
    answer.start();
    whenShown<TTextProcessingForm>([&](TTextProcessingForm* d) {
        f = d;
        AddProject();
        SetType(0);
        d->ShowOutputCheck->setChecked(true);
        d->ShowWorkTimePerUpDown->setValue(0);
        d->AddFile_ListView(in, out, ccShift_JIS);
        Counted("3");
        d->OkBtn->click();
        if (!d->TextProcessingResult) d->CloseBtn->click();
    });
    main.TextProcessingItemClick();
    f = nullptr;
    EXPECT_EQ(testsupport::ReadFile(out), QByteArray("x\r\ny\r\n"));
    QStringList opened;
    for (TChildEditorForm* w : main.ChildForms())
        opened << w->ChildName;
    EXPECT_TRUE(openAsked);
    EXPECT_TRUE(opened.contains(out)) << opened.join(U(", ")).toStdString();
    EXPECT_TRUE(responder.LastText().endsWith(
        U("【 行 > 重複行削除 】\r\n一貫処理：\r\n最後まで実行して終了しました。")))
        << Texts().toStdString();
}

// A whole divided delete job from the menu: the parts are sorted into run files, merged, and the
// output written in input order as the in-memory job writes it.
TEST_F(TextProcessingExec, DividedDeleteJobFromTheMenuWritesItsOutput) {
    const QString in = testsupport::PathInHome(U("div/in.txt"));
    QByteArray text, want;
    for (int i = 0; i < 40; ++i) {
        const QByteArray line = QByteArray::number((i * 7) % 13) + "\r\n";
        text += line;
        if (!want.contains("\n" + line) && !want.startsWith(line)) want += line;
    }
    testsupport::WriteFile(in, text);
    const QString out = testsupport::PathInHome(U("div/out.txt"));
    whenShown<TTextProcessingForm>([&](TTextProcessingForm* d) {
        f = d;
        AddProject();
        SetType(0);
        d->ShowOutputCheck->setChecked(false);
        d->ShowWorkTimePerUpDown->setValue(0);
        d->AddFile_ListView(in, out, ccShift_JIS);
        Counted("40");
        d->MethodComboBox->setCurrentIndex(2);
        d->WorkDir2ComboBox->setEditText(work);
        responder.Shown.clear();
        d->OkBtn->click();
        if (!d->TextProcessingResult) d->CloseBtn->click();
    });
    main.TextProcessingItemClick();
    f = nullptr;
    EXPECT_EQ(testsupport::ReadFile(out), want);
    EXPECT_TRUE(responder.LastText().endsWith(
        U("【 行 > 重複行削除 】\r\n一貫処理：\r\n最後まで実行して終了しました。")))
        << Texts().toStdString();
    EXPECT_FALSE(MirezaDatas().AppWorking);
}

// A divided sort of the second part alone at level 1, or a merge at level 2 with no parts sorted,
// cannot start: the engine says why, and the report names the level's work and the stop.
TEST_F(TextProcessingExec, DividedLevelsReportTheirWorkAndTheStop) {
    const QString in = testsupport::PathInHome(U("div/in.txt"));
    testsupport::WriteFile(in, QByteArray("3\r\n1\r\n2\r\n4\r\n"));
    struct Level {
        int Number;
        const char* Why;  // the engine's message
        const char* Tail; // of the report
    };
    const Level levels[] = {
        {1, "分割ファイル No. 1 の分割並び替えがまだ実行されていません。", "分割並び替え：　2分割　No.2\r\n途中で終了しました。"},
        {2, "統合処理　分割数：", "統合処理：\r\n途中で終了しました。"},
    };
    for (const auto& [level, why, tail] : levels) {
        SCOPED_TRACE(level);
        responder.Shown.clear();
        whenShown<TTextProcessingForm>([&, level = level](TTextProcessingForm* d) {
            f = d;
            if (d->ProjectComboBox->count() == 0) AddProject();
            SetType(2);
            d->ShowOutputCheck->setChecked(false);
            d->FilesListView->clear();
            d->AddFile_ListView(in, testsupport::PathInHome(U("div/out.txt")), ccShift_JIS);
            Counted("4");
            d->MethodComboBox->setCurrentIndex(1);
            d->WorkDir2ComboBox->setEditText(work);
            d->ProcessLevelComboBox->setCurrentIndex(level);
            if (level == 1) d->DivideProcessNoEdit->setText(U("2"));
            d->OkBtn->click();
            if (!d->TextProcessingResult) d->CloseBtn->click();
        });
        main.TextProcessingItemClick();
        f = nullptr;
        ASSERT_GE(responder.Shown.size(), 2u) << Texts().toStdString();
        // Level 2 asks first whether every part was sorted (answered yes).
        EXPECT_EQ(responder.Shown[0].Text.startsWith(U("統合処理：\r\n分割並び替えの作業は")), level == 2);
        EXPECT_TRUE(responder.Shown[responder.Shown.size() - 2].Text.startsWith(U(why))) << Texts().toStdString();
        EXPECT_TRUE(responder.LastText().endsWith(U(tail))) << Texts().toStdString();
        EXPECT_FALSE(QFileInfo::exists(testsupport::PathInHome(U("div/out.txt"))));
        EXPECT_FALSE(MirezaDatas().AppWorking);
    }
}

// The encoding check: UTF-7 refuses an ordered comparison of lines with its message, other byte
// encodings ask before an ordered sort of characters, and a delete or a random order passes.
TEST_F(TextProcessingExec, EncodingCheckOfByteEncodings) {
    Open();
    struct Case {
        TCharacterCodeType Code;
        int Type, Sort, Compare;
        bool Quoted;
        int Answer;        // to a question, -1 for none
        const char* Start; // of the one message, nullptr for none
        bool Ok;
    };
    const char* utf7 = "対象ファイルの文字コードは UTF-7 です。\r\n比較文字列は、「";
    const Case cases[] = {
        {ccUTF7, 2, 0, 0, false, -1, utf7, false},
        {ccUTF7, 5, 1, 8, false, -1, utf7, false},
        {ccUTF7, 2, 2, 0, true, -1, utf7, false}, // random, but quoted line ends are read
        {ccUTF7, 2, 2, 0, false, -1, nullptr, true},
        {ccUTF7, 2, 0, 9, false, -1, nullptr, true}, // a binary key reads the digits alone
        {ccUTF7, 0, 0, 4, false, -1, nullptr, true},
        {ccUTF8, 2, 0, 4, false, mrNo, "対象ファイルの文字コードは UTF-8 です。", false},
        {ccEUC_JP, 5, 1, 0, false, mrYes, "対象ファイルの文字コードは EUC-JP です。", true},
        {ccJIS, 2, 0, 5, false, -1, nullptr, true},
        {ccJIS, 1, 0, 4, false, -1, nullptr, true},
        {ccBinary, 0, 0, 0, false, -1, "ファイルリストの対象ファイルの文字コードは", false},
        {ccBinary, 2, 0, 0, false, -1, nullptr, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        SetType(c.Type);
        f->SortRadioGroup->Button(c.Sort)->click();
        f->CompareStrTypeComboBox->setCurrentIndex(c.Compare);
        f->UseDblQuartCheck->setChecked(c.Quoted);
        f->ResultCharCode = c.Code;
        responder.Shown.clear();
        if (c.Answer >= 0) responder.Answer({c.Answer});
        EXPECT_EQ(f->IsCharCodeReasonable(), c.Ok);
        ASSERT_EQ(responder.Shown.size(), c.Start ? 1u : 0u) << Texts().toStdString();
        if (c.Start) {
            EXPECT_TRUE(responder.LastText().startsWith(U(c.Start))) << Texts().toStdString();
        }
    }
    // The UTF-7 message names the compare type as its list shows it.
    SetType(2);
    f->SortRadioGroup->Button(0)->click();
    f->CompareStrTypeComboBox->setCurrentIndex(3);
    f->ResultCharCode = ccUTF7;
    responder.Shown.clear();
    f->IsCharCodeReasonable();
    EXPECT_TRUE(responder.LastText().startsWith(U(utf7) + f->CompareStrTypeComboBox->itemText(3) +
                                                U("」です。\r\n\r\n文字コードがUTF-7の対象ファイル"
                                                  "に対する上記の文字列比較は、")))
        << responder.LastText().toStdString();
    EXPECT_TRUE(responder.LastText().endsWith(
        U("UTF-7以外の文字コード（Shift_JISやUTF-16LE（BOM）など）に\r\n変換してから実行してください。")));
}

// Renaming the chosen project with C: a title taken already (whatever its case) is asked again with
// the current title; the new title takes the old one's place in the list and its file, the folder and
// settings file stay.
TEST_F(TextProcessingExec, ProjectRenameKeepsPlaceFolderAndSettings) {
    Open();
    AddProject(U("Alpha"));
    AddProject(U("Beta"));
    ASSERT_EQ(f->ProjectComboBox->currentText(), U("Beta"));
    const QString folder = f->CurrentWorkFolderName();
    const QString spi = GetAppDataDir() + U("/TP_Project/") + folder + U(".spi");
    ASSERT_TRUE(QFileInfo::exists(spi));
    bool askedAgain = false, proposed = false;
    whenShown<TGetStringForm>([&](TGetStringForm* g) {
        proposed = g->ResultEdit->text() == U("Beta");
        g->ResultEdit->setText(U("ALPHA"));
        whenShown<TGetStringForm>([&](TGetStringForm* again) {
            askedAgain = again->ResultEdit->text() == U("Beta");
            again->ResultEdit->setText(U("Gamma"));
            again->OkBtn->click();
        });
        g->OkBtn->click();
    });
    responder.Shown.clear();
    f->ProjectComboBox->setFocus();
    QTest::keyClick(f->ProjectComboBox, Qt::Key_C);
    EXPECT_TRUE(proposed);
    EXPECT_TRUE(askedAgain);
    ASSERT_EQ(responder.Shown.size(), 1u) << Texts().toStdString();
    EXPECT_EQ(responder.LastText(),
              U("ALPHA\r\n既に同じ名前のプロジェクト名が存在します。\r\n他の名前に変更してください。"));
    ASSERT_EQ(f->ProjectComboBox->count(), 2);
    EXPECT_EQ(f->ProjectComboBox->itemText(0), U("Gamma"));
    EXPECT_EQ(f->ProjectComboBox->currentText(), U("Gamma"));
    EXPECT_EQ(f->CurrentWorkFolderName(), folder);
    EXPECT_TRUE(QFileInfo::exists(spi));
    const QByteArray b = testsupport::ReadFile(GetAppDataDir() + U("/SortProjectData.mzd"));
    QStringList stored;
    for (const TTP_ProjectInfo& p :
         ParseProjectList(QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData()), b.size() / 2)))
        stored << p.piProjectTitle;
    EXPECT_EQ(stored, (QStringList{U("Gamma"), U("Alpha")}));
}

} // namespace

// The file list's selection items need rows; the project menu's rename, delete-all and work-folder
// items need a project (the work folder one whose folder is set).
TEST_F(TextProcessingExec, PopupItemsNeedRowsAndAProject) {
    Open();
    const auto offered = [](QMenu* Menu, std::initializer_list<const char*> Names) {
        QStringList on;
        for (const char* n : Names)
            if (Menu->findChild<QAction*>(QLatin1String(n))->isEnabled()) on << QLatin1String(n);
        Menu->hide();
        return on;
    };
    const auto files = [&] {
        emit f->FilesListView->customContextMenuRequested(QPoint(5, 5));
        return offered(f->FilesPopupMenu, {"DeleteSelectPopItem", "SelectAllPopItem", "AddPopItem"});
    };
    const auto projects = [&] {
        QTest::mouseClick(f->ProjectMenuBtn, Qt::LeftButton);
        return offered(f->ProjectPopupMenu, {"ChangeProjectNamePopItem", "DeleteAllProjectNamePopItem",
                                             "ProjectWorkDirPopItem", "SaveProjectInfoPopItem"});
    };
    f->FilesListView->clear();
    EXPECT_EQ(files(), QStringList{"AddPopItem"});
    const QString in = testsupport::PathInHome(U("data/in.txt"));
    testsupport::WriteFile(in, QByteArray("a\r\n"));
    f->AddFile_ListView(in, testsupport::PathInHome(U("data/out.txt")), ccShift_JIS);
    f->FilesListView->clearSelection();
    EXPECT_EQ(files(), (QStringList{"SelectAllPopItem", "AddPopItem"}));
    f->FilesListView->Item(0)->setSelected(true);
    EXPECT_EQ(files(), (QStringList{"DeleteSelectPopItem", "SelectAllPopItem", "AddPopItem"}));

    EXPECT_EQ(projects(), QStringList{"SaveProjectInfoPopItem"});
    AddProject();
    EXPECT_EQ(projects(), (QStringList{"ChangeProjectNamePopItem", "DeleteAllProjectNamePopItem",
                                       "ProjectWorkDirPopItem", "SaveProjectInfoPopItem"}));
    f->WorkDirComboBox->setEditText(QString());
    EXPECT_EQ(projects(), (QStringList{"ChangeProjectNamePopItem", "DeleteAllProjectNamePopItem",
                                       "SaveProjectInfoPopItem"}));
}
