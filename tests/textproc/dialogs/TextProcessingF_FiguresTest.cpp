// The division figures beside each division, the line-count texts, the random seeds, and the
// settings files of the text-processing dialog.
#include "TextProcessingFixture.h"
#include "../../shell/ModalTestUtil.h"
#include <QFileInfo>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

#include "foundation/M_Edits.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"

namespace {
// The literals hold UTF-8 text, much of it Japanese; going through fromUtf8 keeps the comparisons
// free of any locale-dependent conversion.
QString U(const char* s) {
    return QString::fromUtf8(s);
}

using TextProcessingFiguresTest = TextProcessingFixture;

// Plain TEST without the fixture, since GetLineCountFrom works on the text alone and needs no open
// dialog.
TEST(TextProcessingLineCounts, ReadsRecordsOrLines) {
    struct Case {
        const char* Text;
        bool Records;
        int64_t Expected;
    };
    // In a two-part text the record count stands before the slash and the line count after it, so
    // the flag picks 1240 or 1234. A single number serves for both, an empty text counts as 0, and
    // a record count of 0 falls back to the line count, as "0 / 7" giving 7 shows.
    const Case cases[] = {{"1,240 / 1,234", true, 1240},
                          {"1,240 / 1,234", false, 1234},
                          {"1,234", true, 1234},
                          {"1,234", false, 1234},
                          {"", true, 0},
                          {"0 / 7", true, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(GetLineCountFrom(U(c.Text), c.Records), c.Expected) << c.Text << c.Records;
}

TEST(TextProcessingSeeds, EachKindGivesItsSeed) {
    struct Case {
        const char* Entry;
        uint32_t Seed;
    };
    // An "A" entry keeps the low 32 bits of its number: 4,294,967,296 is 2^32 and gives 0, and
    // 5,000,000,000 - 4,294,967,296 leaves 705,032,704. An unknown letter, a missing value or text
    // that is no number gives 0 and no error.
    const Case cases[] = {{"A: 4,294,967,296", 0},
                          {"A: 4,294,967,297", 1},
                          {"A: 5,000,000,000", 705032704u},
                          {"A: ", 0},
                          {"", 0},
                          {"X: 123", 0},
                          {"A: abc", 0},
                          {"C: ", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetRandomSeedFromStr(U(c.Entry)), c.Seed) << c.Entry;
    // For "C" and "B" the expected seed comes from the conversion functions themselves. These two
    // checks therefore pin the parsing of prefix, date and an hour without leading zero, not the
    // seed values.
    EXPECT_EQ(GetRandomSeedFromStr(U("C: seed")), static_cast<uint32_t>(GetRandomNumberFromStr(U("seed"))));
    EXPECT_EQ(GetRandomSeedFromStr(U("B: 2024/02/03 4:05")),
              static_cast<uint32_t>(GetRandomNumberFromDateTime(QDate(2024, 2, 3), QTime(4, 5))));
}

TEST_F(TextProcessingFiguresTest, MemoryFiguresBesideEachDivision) {
    const QString file = testsupport::PathInHome(U("in.txt"));
    // One byte over 1 KB, so the rounding shows: the undivided caption below reads 2 KB, while a
    // half or quarter share, 512 or 256 bytes, reads 0 KB.
    testsupport::WriteFile(file, QByteArray(1025, 'a'));
    Open();
    f->AddFile_ListView(file, QString(), ccShift_JIS);
    // Column 5 holds the line-count text. Writing it by hand stands in for a counting pass and
    // fixes the total at 10 lines.
    f->FilesListView->Item(0)->setText(5, U("10"));
    // The figure lies 1,135.75 above 3 MiB (3,145,728), which agrees with the undivided caption
    // showing 4 MB: a started megabyte counts as a whole one.
    EXPECT_NEAR(double(f->GetNeedMemory(10, 1025)), 3146863.75, 0.01);
    // This call sums the rows into the two totals and writes the captions, so it has to come
    // before the checks on either.
    f->Add_FileSize_Method(false, false);
    EXPECT_EQ(f->CalcTotalFileSize, 1025);
    EXPECT_EQ(f->CalcTotalLineCount, 10);
    EXPECT_EQ(f->MethodComboBox->itemText(0), U("　単一処理 → 2 KB ： 10 行 ： 4 MB"));
    // Lines per part are cut off, not rounded: 10 / 2 gives 5 and 10 / 4 gives 2.
    EXPECT_EQ(f->MethodComboBox->itemText(1), U("　　2 分割 → 0 KB ： 5 行 ： 3 - 4 MB"));
    EXPECT_EQ(f->MethodComboBox->itemText(2), U("　　4 分割 → 0 KB ： 2 行 ： 3 - 6 MB"));
    // Item i of this box stands for 2^i parts, so item 13 is 8192. Only the start is compared; the
    // memory figures at the end stay open.
    EXPECT_TRUE(f->MethodComboBox->itemText(13).startsWith(U(" 8192 分割 → 0 KB ： 0 行 ： ")));

    // A second division on 8 parts: its cache term is 8 × cache KB × 1024 + 2 MiB, seven figures.
    long double x = 0, y = 0, z = 0;
    f->UseDivide2Check->setChecked(true);
    // This box has no undivided entry: index 0 would be 2 parts, so index 2 is 8, where the same
    // index in MethodComboBox means 4.
    f->Divide2ComboBox->setCurrentIndex(2);
    EXPECT_EQ(f->GetChildDivideCount(), 8);
    // 256 is the share of one of the 4 parts, 1025 / 4 cut off. The three memory figures come back
    // through x, y and z.
    f->GetNeedMemory_Divide(4, 8, 256, 10, x, y, z);
    // 8,388,608 + 2,097,152 = 10,485,760 bytes, exactly 10 MiB. This is the 10 in the "3 - 10"
    // range of the caption checked next.
    EXPECT_EQ(y, 8.0L * 1024 * 1024 + 2097152);
    f->Show_FileSize_Method(1025, 10);
    EXPECT_EQ(f->MethodComboBox->itemText(2).toStdString(),
              U("　　4 分割 → 0 / 0 KB ： 0 / 2 行 ：（ 3 - 10 ）- 6 MB").toStdString());

    // A records-and-lines text counts records only with the CSV check.
    f->FilesListView->Item(0)->setText(5, U("1,240 / 1,234"));
    EXPECT_EQ(f->CalcLineCount_LV_Total(), 1234);
    f->UseDblQuartCheck->setChecked(true);
    EXPECT_EQ(f->CalcLineCount_LV_Total(), 1240);
    // A negative count adds nothing to the total instead of lowering it.
    f->FilesListView->Item(0)->setText(5, U("-1"));
    EXPECT_EQ(f->CalcLineCount_LV_Total(), 0);

    // A missing input leaves every caption as it was.
    const QString before = f->MethodComboBox->itemText(1);
    f->AddFile_ListView(testsupport::PathInHome(U("gone.txt")), QString(), ccShift_JIS);
    // The figures differ from the current ones on purpose: 50 lines would put 25 on each of two
    // parts where the caption has 5, so a rewritten caption could not pass for the old one.
    f->Show_FileSize_Method(5000, 50);
    EXPECT_EQ(f->MethodComboBox->itemText(1), before);
    // The calculate button asks for a project first.
    QTest::mouseClick(f->CalcFileSizeBtn, Qt::LeftButton);
    EXPECT_EQ(responder.LastText(), U("プロジェクト名が設定されていません。"));
}

TEST_F(TextProcessingFiguresTest, TheDivisionBoxShowsItsFiguresWholeAndTheButtonMovesAlong) {
    const QString file = testsupport::PathInHome(U("in.txt"));
    testsupport::WriteFile(file, QByteArray(3 << 20, 'a'));
    Open();
    f->AddFile_ListView(file, QString(), ccShift_JIS);
    f->FilesListView->Item(0)->setText(5, U("123,456"));
    // Taken before the long captions are written, because writing them is what widens the box.
    const QRect before = f->MethodComboBox->geometry();
    f->Show_FileSize_Method(3 << 20, 123456);
    QComboBox* box = f->MethodComboBox;
    for (const int index : {0, 4}) {
        box->setCurrentIndex(index);
        const QString text = box->currentText();
        // Stops the test if the caption has no figures, as a short text would fit in any width and
        // prove nothing.
        ASSERT_TRUE(text.contains(U(" MB"))) << text.toStdString();
        // The text fits the box's own field, beside its arrow.
        QStyleOptionComboBox opt;
        // initFrom copies only the general widget state, such as rectangle, font metrics and
        // palette. What is particular to a combo box is set by hand, and the style uses it to work
        // out the text field.
        opt.initFrom(box);
        opt.editable = false;
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
        EXPECT_GE(field.width(), box->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    }
    // The box may grow only to the right: its corner stays, the button follows at a gap of 10
    // pixels, and the button must still end before the delimiter label.
    EXPECT_EQ(box->pos(), before.topLeft());
    EXPECT_GT(box->width(), before.width());
    EXPECT_EQ(f->CalcFileSizeBtn->x(), box->x() + box->width() + 10);
    EXPECT_LT(f->CalcFileSizeBtn->geometry().right(), f->DelimiterALabel->x());
}

TEST_F(TextProcessingFiguresTest, LineCountPassFillsCountsAndTimes) {
    const QString a = testsupport::PathInHome(U("a.txt")), b = testsupport::PathInHome(U("b.csv"));
    testsupport::WriteFile(a, "1\r\n2\r\n3\r\n");
    // The quoted field contains a line break, so the file has three lines but two records: "x CRLF
    // y",1 and z,2.
    testsupport::WriteFile(b, "\"x\r\ny\",1\r\nz,2\r\n");
    Open();
    f->AddFile_ListView(a, QString(), ccShift_JIS);
    f->AddFile_ListView(b, QString(), ccShift_JIS);
    f->UseDblQuartCheck->setChecked(true);
    f->LineCountPause = 10;
    f->ProcessType = 1;
    EXPECT_TRUE(f->CalcLineCounts({0, 1}));
    // With the CSV check on, a file whose records and lines agree shows one number, and the other
    // shows records before lines.
    EXPECT_EQ(Column(5), (QStringList{U("3"), U("2 / 3")}));
    // Only checked for being filled, as the test does not fix the time that goes in.
    EXPECT_FALSE(Cell(0, 6).isEmpty());
    // The pass must leave the chosen process as it found it.
    EXPECT_EQ(f->ProcessType, 1);
    // Records are summed while the CSV check is on: 3 + 2 = 5, where lines would give 6.
    EXPECT_EQ(f->CalcLineCount_LV_Total(), 5);
}

TEST_F(TextProcessingFiguresTest, SeedsAreAddedShownAndKeptOverARestart) {
    Open();
    f->TP_PageControl->setCurrentWidget(f->TabSheet_Random);
    // The add button takes the kind of seed from the page in front: the number page makes an "A"
    // entry, the time page further down a "B" entry.
    f->RandomSeedPageControl->setCurrentWidget(f->TabSheet_Number);
    f->RandomSeedNumberEdit->setFocus();
    f->RandomSeedNumberEdit->clear();
    // Too large for 32 bits on purpose. The edit, the label and the list entry keep the full
    // number, and only the seed taken from the entry is reduced, to 705,032,704.
    QTest::keyClicks(f->RandomSeedNumberEdit, U("5000000000"));
    EXPECT_EQ(f->RandomSeedNumberIncDec->Count(), 5000000000LL);
    QTest::mouseClick(f->RandomStrShowBtn, Qt::LeftButton);
    EXPECT_EQ(f->StrToRandomLabel->text(), U("5,000,000,000"));
    QTest::mouseClick(f->AddRandomSeedBtn, Qt::LeftButton);
    EXPECT_EQ(f->RandomSeedComboBox->itemText(0), U("A: 5,000,000,000"));
    EXPECT_EQ(f->RandomNumberLabel->text(), U("705,032,704"));
    EXPECT_EQ(f->GetRandomSeedFromComboBox(), 705032704u);

    // The same date entry twice leaves one entry, at the top.
    f->RandomSeedPageControl->setCurrentWidget(f->TabSheet_Time);
    f->RandomSeedYMDPicker->setDate(QDate(2024, 2, 3));
    f->RandomSeedHMPicker->setTime(QTime(4, 5));
    QTest::mouseClick(f->AddRandomSeedBtn, Qt::LeftButton);
    // Selects the older number entry, so that the second add has to bring the selection back to
    // the date entry.
    f->RandomSeedComboBox->setCurrentIndex(1);
    QTest::mouseClick(f->AddRandomSeedBtn, Qt::LeftButton);
    ASSERT_EQ(f->RandomSeedComboBox->count(), 2);
    EXPECT_EQ(f->RandomSeedComboBox->itemText(0), U("B: 2024/02/03 4:05"));
    EXPECT_EQ(f->RandomSeedComboBox->currentIndex(), 0);
    // Kept in a local variable to compare with the seed the reopened dialog gives.
    const uint32_t dateSeed = f->GetRandomSeedFromComboBox();
    EXPECT_EQ(dateSeed, static_cast<uint32_t>(GetRandomNumberFromDateTime(QDate(2024, 2, 3), QTime(4, 5))));
    // "乱数(&K)" writes a number below 2^32 - 1 into the edit.
    QTest::mouseClick(f->RandomNumberBtn, Qt::LeftButton);
    // The commas go first because toULongLong does not accept group separators.
    EXPECT_LT(f->RandomSeedNumberEdit->text().remove(u',').toULongLong(), 4294967295ull);

    // After a restart the list and the chosen entry come back and give the same seed.
    Close();
    Open();
    // Still two entries: the random button changed the edit but added nothing to the list.
    ASSERT_EQ(f->RandomSeedComboBox->count(), 2);
    EXPECT_EQ(f->RandomSeedComboBox->currentText(), U("B: 2024/02/03 4:05"));
    EXPECT_EQ(f->GetRandomSeedFromComboBox(), dateSeed);
    EXPECT_EQ(f->RandomSeedYMDPicker->date(), QDate(2024, 2, 3));
}

TEST_F(TextProcessingFiguresTest, FileListFileRoundTripKeepsOtherSections) {
    const QString a = testsupport::PathInHome(U("a.txt")), list = testsupport::PathInHome(U("list.tpf"));
    testsupport::WriteFile(a, QByteArray(3000, 'x'));
    {
        // TM_MemIniFile works in memory, and UpdateFile puts the change on disk, so it has to run
        // before the dialog opens the same file.
        TM_MemIniFile ini(list);
        ini.WriteString(U("Foreign"), U("Key"), U("kept"));
        ini.UpdateFile();
    }
    Open();
    f->AddFile_ListView(a, testsupport::PathInHome(U("out.txt")), ccUTF8);
    f->AddFile_ListView(testsupport::PathInHome(U("gone.txt")), QString(), ccShift_JIS);
    // Count and time are set by hand to values the file's content would not give, so finding them
    // after reading shows that they were stored as text and not worked out again.
    f->FilesListView->Item(0)->setText(5, U("1,240 / 1,234"));
    f->FilesListView->Item(0)->setText(6, U("2024/02/03 4:05:06"));
    ASSERT_TRUE(f->WriteFiles_ListView(list, false, true));
    f->FilesListView->clear();
    ASSERT_TRUE(f->ReadFiles_ListView(list, true, true));
    EXPECT_EQ(Column(1), (QStringList{a, testsupport::PathInHome(U("gone.txt"))}));
    EXPECT_EQ(Column(2), (QStringList{testsupport::PathInHome(U("out.txt")), QString()}));
    EXPECT_EQ(Column(3), (QStringList{U("UTF-8"), QString()}));
    // 3000 bytes are 2.93 KB and round up to 3; the missing file keeps its row and shows 0 KB.
    EXPECT_EQ(Column(4), (QStringList{U("3 KB"), U("0 KB")}));
    EXPECT_EQ(Column(5), (QStringList{U("1,240 / 1,234"), QString()}));
    EXPECT_EQ(Column(6), (QStringList{U("2024/02/03 4:05:06"), QString()}));
    EXPECT_EQ(TM_MemIniFile(list).ReadString(U("Foreign"), U("Key"), QString()), U("kept"));

    // An empty list writes nothing unless asked, and then reads back empty.
    f->FilesListView->clear();
    EXPECT_FALSE(f->WriteFiles_ListView(list, false, true));
    EXPECT_EQ(responder.LastText(), U("ファイルリストにデータが一つもありません。"));
    ASSERT_TRUE(f->WriteFiles_ListView(list, true, false));
    // Puts a row in first, so the empty result below shows that reading replaces the list and does
    // not add to it.
    f->AddFile_ListView(a, QString(), ccUTF8);
    ASSERT_TRUE(f->ReadFiles_ListView(list, true, false));
    EXPECT_EQ(f->FilesListView->Count(), 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(TM_MemIniFile(list).ReadInteger(U("TP_File_Info"), U("FileListCount"), -1), 0);

    // A count beyond the rows the file holds is a damaged file: reported, the list unchanged.
    {
        TM_MemIniFile ini(list);
        ini.WriteInteger(U("TP_File_Info"), U("FileListCount"), 50);
        ini.UpdateFile();
    }
    f->AddFile_ListView(a, QString(), ccUTF8);
    EXPECT_FALSE(f->ReadFiles_ListView(list, true, true));
    EXPECT_EQ(f->FilesListView->Count(), 1);
    EXPECT_TRUE(responder.LastText().contains(U("ファイルが壊れています。")));
}

TEST_F(TextProcessingFiguresTest, WholeDialogFileRoundTrip) {
    const QString all = testsupport::PathInHome(U("job.all"));
    {
        TM_MemIniFile ini(all);
        // A key planted by the test, which has to outlive the dialog's own write to the same file.
        ini.WriteString(U("RLM_Info"), U("Foreign"), U("kept"));
        ini.UpdateFile();
    }
    Open();
    f->ProcessComboBox->setCurrentIndex(3);
    f->ProcessComboBoxChange();
    QTest::mouseClick(f->FileChangeBtn, Qt::LeftButton); // multiple files
    f->AddFile_ListView(U("/d/a.txt"), U("/d/a_out.txt"), ccUTF8);
    f->AddFile_ListView(U("/d/b.txt"), U("/d/b_out.txt"), ccShift_JIS);
    // From here on the chosen indexes and values differ from 0 or the first entry, so a setting
    // that was not read back stands out.
    f->MethodComboBox->setCurrentIndex(4);
    f->DeleteEmptyLineCheck->setChecked(true);
    f->CompareStrTypeComboBox->setCurrentIndex(6);
    f->CacheUpDown->setValue(2048);
    f->WorkDirComboBox->addItems({U("/w1/"), U("/w2/")});
    f->WorkDirComboBox->setCurrentIndex(1);
    f->UseDelimiter = 9;
    f->FieldUpDown->setValue(3);
    f->RandomSeedComboBox->addItems({U("A: 1"), U("C: x")});
    f->RandomSeedComboBox->setCurrentIndex(1);
    f->Write_AllInfo(all);
    const TM_MemIniFile written(all);
    EXPECT_EQ(written.ReadString(U("RLM_Info"), U("Foreign"), QString()), U("kept"));
    // The key name is checked exactly as it is stored. Settings already saved under it would no
    // longer be found if it were spelled differently.
    EXPECT_TRUE(written.ValueExists(U("TP_Option1_Info"), U("DeleteEmpyLine_CH")));
    // Row keys begin with the row's number counted from 1, so the second file has "2_No".
    EXPECT_EQ(written.ReadString(U("TP_File_Info"), U("2_No"), QString()), U("2"));
    Close();

    Open();
    EXPECT_TRUE(f->Read_AllInfo(all));
    EXPECT_EQ(f->ProcessType, 3);
    EXPECT_FALSE(f->IsSingleFile);
    EXPECT_EQ(Column(1), (QStringList{U("/d/a.txt"), U("/d/b.txt")}));
    EXPECT_EQ(Column(2), (QStringList{U("/d/a_out.txt"), U("/d/b_out.txt")}));
    EXPECT_EQ(f->FilesListView->ItemIndex(), 0);
    EXPECT_EQ(f->MethodComboBox->currentIndex(), 4);
    EXPECT_TRUE(f->DeleteEmptyLineCheck->isChecked());
    EXPECT_EQ(f->CompareStrTypeComboBox->currentIndex(), 6);
    EXPECT_EQ(f->CacheUpDown->value(), 2048);
    EXPECT_EQ(f->WorkDirComboBox->count(), 2);
    EXPECT_EQ(f->UseDelimiter, 9);
    EXPECT_EQ(f->DelimiterALabel->text(), U("区切り ： 0x9"));
    EXPECT_EQ(f->FieldUpDown->value(), 3);
    EXPECT_EQ(f->RandomSeedComboBox->currentText(), U("C: x"));

    // A row without its "_No" entry is skipped and the rest renumbered; a block index beyond its
    // list selects item 0.
    {
        TM_MemIniFile ini(all);
        // The stored row count stays at 2, so the reader meets the gap itself: row 1 drops out and
        // b.txt moves up to number 1.
        ini.DeleteKey(U("TP_File_Info"), U("1_No"));
        ini.WriteInteger(U("TP_Option2_Info"), U("WorkDirItemIndex"), 9);
        ini.UpdateFile();
    }
    EXPECT_TRUE(f->Read_AllInfo(all));
    EXPECT_EQ(Column(1), (QStringList{U("/d/b.txt")}));
    EXPECT_EQ(Column(0), (QStringList{U("1")}));
    EXPECT_EQ(f->WorkDirComboBox->currentIndex(), 0);

    // A damaged count changes nothing.
    {
        TM_MemIniFile ini(all);
        ini.WriteInteger(U("TP_Option2_Info"), U("WorkDirCount"), 99);
        // A valid change beside the damaged count. ProcessType staying at 3 shows that the reader
        // applies none of the file once a part of it fails.
        ini.WriteInteger(U("TP_Common_Info"), U("ProcessType"), 0);
        ini.UpdateFile();
    }
    f->Read_AllInfo(all);
    EXPECT_EQ(f->ProcessType, 3);
    EXPECT_TRUE(responder.LastText().contains(U("ファイルが壊れています。")));
}


TEST_F(TextProcessingFiguresTest, WholeSettingsButtonsSaveAndReadThroughTheirDialogs) {
    const QString all = testsupport::PathInHome(U("buttons.all"));
    Open();
    f->MethodComboBox->setCurrentIndex(3);
    f->DeleteEmptyLineCheck->setChecked(true);
    f->CompareStrTypeComboBox->setCurrentIndex(5);
    f->STRINGSORT_Check->setChecked(true);
    // Has to be set up before the click, because the click opens a modal dialog and returns only
    // when that has been answered.
    whenShown<QFileDialog>([&](QFileDialog* d) { AnswerFileDialog(d, all); });
    QTest::mouseClick(f->WriteAllBtn, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(all));
    // FF FE is the byte order mark of UTF-16 little endian, so the settings file is written in
    // that encoding.
    EXPECT_TRUE(testsupport::ReadFile(all).startsWith("\xFF\xFE"));
    Close();

    // A fresh dialog with other settings takes the file's.
    Open();
    // Each setting is moved away from the saved value first; otherwise one carried over from the
    // closed dialog would pass for one read from the file.
    f->MethodComboBox->setCurrentIndex(1);
    f->DeleteEmptyLineCheck->setChecked(false);
    f->CompareStrTypeComboBox->setCurrentIndex(0);
    f->STRINGSORT_Check->setChecked(false);
    whenShown<QFileDialog>([&](QFileDialog* d) { AnswerFileDialog(d, all); });
    QTest::mouseClick(f->ReadAllBtn, Qt::LeftButton);
    EXPECT_EQ(f->MethodComboBox->currentIndex(), 3);
    EXPECT_TRUE(f->DeleteEmptyLineCheck->isChecked());
    EXPECT_EQ(f->CompareStrTypeComboBox->currentIndex(), 5);
    EXPECT_TRUE(f->STRINGSORT_Check->isChecked());

    // A cancelled choice reads nothing.
    f->MethodComboBox->setCurrentIndex(1);
    whenShown<QFileDialog>([&](QFileDialog* d) { AnswerFileDialog(d, QString()); });
    QTest::mouseClick(f->ReadAllBtn, Qt::LeftButton);
    EXPECT_EQ(f->MethodComboBox->currentIndex(), 1);
}

TEST_F(TextProcessingFiguresTest, ACountWritesItsTotalsIntoTheProjectFile) {
    const QString a = testsupport::PathInHome(U("a.txt"));
    // Three lines of three bytes each, which gives the 9 bytes and 3 lines expected in the project
    // file.
    testsupport::WriteFile(a, "1\r\n2\r\n3\r\n");
    const QString work = testsupport::PathInHome(U("tpwork"));
    QDir().mkpath(work);
    Open();
    f->WorkDirComboBox->setEditText(work);
    // The calculate button needs a project; without one it only shows the message asking for its
    // name.
    f->AddProjectInfoList(U("pf0"), U("P1"));
    // The project file is named after this folder, so an empty name would make the path below
    // meaningless.
    ASSERT_FALSE(f->CurrentWorkFolderName().isEmpty());
    f->AddFile_ListView(a, QString(), ccShift_JIS);
    // The count set by hand agrees with the file's content, so the total is 3 whether or not the
    // lines are counted again.
    f->FilesListView->Item(0)->setText(5, U("3"));
    f->FilesListView->Item(0)->setText(6, U("2999/01/01 0:00:00"));
    QTest::mouseClick(f->CalcFileSizeBtn, Qt::LeftButton);
    const QString spi = f->GetProjectInfoDir() + f->CurrentWorkFolderName() + U(".spi");
    ASSERT_TRUE(QFileInfo::exists(spi));
    const TM_MemIniFile ini(spi);
    // Both totals are stored as plain digits and read as text, so a changed number format would
    // show here.
    EXPECT_EQ(ini.ReadString(U("TP_Calc_Info"), U("CalcTotalLineCount"), QString()), U("3"));
    EXPECT_EQ(ini.ReadString(U("TP_Calc_Info"), U("CalcTotalFileSize"), QString()), U("9"));
}

} // namespace
