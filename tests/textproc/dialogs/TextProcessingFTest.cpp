// The text-processing dialog: the title for every choice, the pages of each process type, the stored
// settings, single and multiple files, the file list's commands, dragging and dropped files.
#include "TextProcessingFixture.h"
#include "PopupTestUtil.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Stds.h"

namespace {
QString U(const char* s) {
    return QString::fromUtf8(s);
}

using TextProcessingFTest = TextProcessingFixture;

// Every list of the dialog draws its items as the program's lists do, 14 pixels high (or the font's
// height); the history boxes and the method, project, format, seed and mark lists widen their drop-down
// to the widest item, the fixed choices do not. Choices stay drop-down lists; histories stay editable.
TEST_F(TextProcessingFTest, ListsAreDrawnAndTheRightOnesWiden) {
    Open();
    struct Case {
        const char* Name;
        bool Widen, Editable;
    };
    const Case cases[] = {
        {"ProjectComboBox", true, false},         {"ProcessComboBox", false, false},
        {"ProcessLevelComboBox", false, false},   {"ChangeCharCodeComboBox", false, false},
        {"MethodComboBox", true, false},          {"Divide2ComboBox", false, false},
        {"CompareStrTypeComboBox", false, false}, {"LEC_Add_ComboBox", false, false},
        {"CompareFormatComboBox", true, false},   {"WorkDirComboBox", true, true},
        {"WorkDir2ComboBox", true, true},         {"RLBM_Pre_ComboBox", true, true},
        {"RLM_LN_Back_ComboBox", true, true},     {"RFM_Number_Back_ComboBox", true, true},
        {"RandomSeedComboBox", true, false},      {"RandomSeedStrComboBox", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* box = f->findChild<TM_ComboBox*>(U(c.Name));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->WidenOnDropDown, c.Widen);
        EXPECT_EQ(box->isEditable(), c.Editable);
    }
    // Opening a list: its items are drawn 14 pixels high; a widening list grows to its widest item,
    // a fixed one keeps the box's width.
    for (const char* name : {"MethodComboBox", "CompareStrTypeComboBox"}) {
        SCOPED_TRACE(name);
        auto* box = f->findChild<TM_ComboBox*>(U(name));
        box->setEnabled(true);
        box->resize(40, box->height());
        box->showPopup();
        EXPECT_EQ(box->view()->sizeHintForRow(0), std::max(14, box->fontMetrics().height() + 1));
        EXPECT_EQ(box->MaxItemWidth() > 0, box->WidenOnDropDown);
        if (box->WidenOnDropDown) {
            EXPECT_GE(box->view()->minimumWidth(), GetMaxWidth(box));
        }
        box->hidePopup();
    }
}

TEST_F(TextProcessingFTest, TitleFollowsTypeOrderDivisionAndOptions) {
    Open();
    // The example: type 0, compare type 0, single file, 4 parts, front priority, empty lines kept.
    f->MethodComboBox->setCurrentIndex(2);
    EXPECT_EQ(
        f->windowTitle(),
        GetCaption(U(
            "[テキスト処理]  行 > 重複行削除 - 0. コード単位：単一ファイル：4 分割：前方優先：空行不削除")));

    struct Case {
        int Type, Sort, Method, Divide2; // Divide2 < 0: no second division
        bool EmptyDeleted, Drl, Multiple;
        int Compare;
        const char* Title;
    };
    const Case cases[] = {
        {1, 0, 0, -1, true, false, true, 2,
         "[テキスト処理]  行 > 重複行マーク - 2. 文字：複数ファイル：単一処理：前方優先：空行削除"},
        {2, 1, 1, -1, false, true, false, 0,
         "[テキスト処理]  行 > 並び替え - 降順 - 0. コード単位：単一ファイル：2 "
         "分割：重複行削除：空行不削除"},
        {2, 2, 0, -1, false, true, false, 6,
         "[テキスト処理]  行 > 並び替え - ランダム：単一ファイル：単一処理：空行不削除"},
        {5, 2, 0, -1, false, false, false, 0,
         "[テキスト処理]  行 > 並び替え - ランダム：単一ファイル：単一処理：空行不削除：CSV"},
        {5, 0, 13, 2, false, false, false, 18,
         "[テキスト処理]  項目 > 並び替え - 昇順 - 18. 書式付整数(8ﾊﾞｲﾄ)：単一ファイル：8,192 - 8 "
         "分割：重複行不削除：空行不削除：CSV"},
        {3, 0, 3, -1, false, false, true, 1,
         "[テキスト処理]  項目 > 重複行削除 - 1. コード単位(大小区別なし)：複数ファイル：8 "
         "分割：前方優先：空行不削除：CSV"},
        {6, 0, 5, -1, true, false, true, 4, "[テキスト処理]  文字コード変換：複数ファイル"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        f->ProcessComboBox->setCurrentIndex(c.Type);
        f->ProcessComboBoxChange();
        if (c.Multiple == f->IsSingleFile) QTest::mouseClick(f->FileChangeBtn, Qt::LeftButton);
        f->SortRadioGroup->Button(c.Sort)->click();
        f->CompareStrTypeComboBox->setCurrentIndex(c.Compare);
        f->MethodComboBox->setCurrentIndex(c.Method);
        if ((c.Divide2 >= 0) != f->UseDivide2Check->isChecked()) f->UseDivide2Check->click();
        if (c.Divide2 >= 0) f->Divide2ComboBox->setCurrentIndex(c.Divide2);
        if (c.EmptyDeleted != f->DeleteEmptyLineCheck->isChecked()) f->DeleteEmptyLineCheck->click();
        if (f->DRLCheck->isEnabled() && c.Drl != f->DRLCheck->isChecked()) f->DRLCheck->click();
        EXPECT_EQ(f->windowTitle(), GetCaption(U(c.Title)));
    }
    // The priority group and the CSV check of the line types.
    f->ProcessComboBox->setCurrentIndex(0);
    f->ProcessComboBoxChange();
    f->MethodComboBox->setCurrentIndex(0);
    f->DelPriorityRadioGroup->Button(2)->click();
    f->UseDblQuartCheck->click();
    EXPECT_TRUE(f->windowTitle().endsWith(U("：単一処理：前後不問：空行削除：CSV")))
        << f->windowTitle().toStdString();
}

TEST_F(TextProcessingFTest, EachTypeShowsItsPagesAndControls) {
    Open();
    struct Case {
        int Type;
        QStringList Pages;
        bool Labels, DblQuartEnabled, MethodShown;
    };
    const QStringList common = {U("TabSheet_File"), U("TabSheet_CompareStr"), U("TabSheet_Opt1"),
                                U("TabSheet_Opt2")};
    const Case cases[] = {
        {0, common, false, true, true},
        {1, common + QStringList{U("TabSheet_Mark")}, false, true, true},
        {2, common, false, true, true},
        {3, common + QStringList{U("TabSheet_CSV")}, true, false, true},
        {4, common + QStringList{U("TabSheet_Mark"), U("TabSheet_CSV")}, true, false, true},
        {5, common + QStringList{U("TabSheet_CSV")}, true, false, true},
        {6, {U("TabSheet_File"), U("TabSheet_Opt2")}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        f->ProcessComboBox->setCurrentIndex(c.Type);
        f->ProcessComboBoxChange();
        EXPECT_EQ(PageNames(), c.Pages);
        EXPECT_EQ(f->DelimiterALabel->isVisibleTo(f->TabSheet_File), c.Labels);
        EXPECT_EQ(f->UseDblQuartCheck->isEnabled(), c.DblQuartEnabled);
        EXPECT_EQ(f->DeleteEmptyFieldLineCheck->isEnabled(), !c.DblQuartEnabled);
        // Type 6 puts the converted encoding where the method was.
        EXPECT_EQ(f->MethodComboBox->isVisibleTo(f->TabSheet_File), c.MethodShown);
        EXPECT_EQ(f->ChangeCharCodeComboBox->isVisibleTo(f->TabSheet_File), !c.MethodShown);
        EXPECT_EQ(f->ChangeCharCodeComboBox->pos(), QPoint(147, f->MethodComboBox->y()));
        EXPECT_LT(f->width(), 2000);
        EXPECT_EQ(f->RLM_PageControl->indexOf(f->TabSheet_Mark3) >= 0, c.Type == 4);
    }
    // The random page and the compare type follow the sort order of the sort types.
    f->ProcessComboBox->setCurrentIndex(2);
    f->ProcessComboBoxChange();
    f->SortRadioGroup->Button(2)->click();
    EXPECT_TRUE(PageNames().contains(U("TabSheet_Random")));
    EXPECT_FALSE(f->CompareStrTypeComboBox->isEnabled());
    EXPECT_FALSE(f->DRLCheck->isEnabled());
    f->SortRadioGroup->Button(0)->click();
    EXPECT_FALSE(PageNames().contains(U("TabSheet_Random")));
    EXPECT_TRUE(f->DRLCheck->isEnabled());
}

// The first options page answers its access keys: each key toggles the box it names, for the process
// type that enables it, and the sort group's key takes the focus into the group.
TEST_F(TextProcessingFTest, TheOptionsPageAnswersItsAccessKeys) {
    Open();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->TP_PageControl->setCurrentWidget(f->TabSheet_Opt1);
    const struct {
        int Type;
        Qt::Key Key;
        QCheckBox* TTextProcessingForm::*Box;
    } cases[] = {
        {2, Qt::Key_V, &TTextProcessingForm::UseDblQuartCheck},
        {2, Qt::Key_T, &TTextProcessingForm::DRLCheck},
        {2, Qt::Key_Y, &TTextProcessingForm::LEC_Add_Check},
        {5, Qt::Key_H, &TTextProcessingForm::HeaderCheck},
        {5, Qt::Key_B, &TTextProcessingForm::DeleteEmptyFieldLineCheck},
    };
    for (const auto& c : cases) {
        QCheckBox* box = f->*c.Box;
        SCOPED_TRACE(box->objectName().toStdString());
        f->ProcessComboBox->setCurrentIndex(c.Type);
        f->ProcessComboBoxChange();
        f->TP_PageControl->setCurrentWidget(f->TabSheet_Opt1);
        QCoreApplication::processEvents();
        ASSERT_TRUE(box->isEnabled());
        const bool was = box->isChecked();
        QTest::keyClick(f, c.Key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->isChecked() != was; }, 5000));
    }
    QTest::keyClick(f, Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f->SortRadioGroup->isAncestorOf(QApplication::focusWidget()); }, 5000));
}

TEST_F(TextProcessingFTest, F4CyclesTypesAndSortTypesStaySingleFile) {
    // Every type stored as multiple-file, the dialog last closed in multiple-file mode on type 1.
    Store([](TRegistry* reg) {
        reg->WriteInteger(U("ProcessType"), 1);
        reg->WriteBool(U("IsSingleFile"), false);
        for (int i = 0; i < 7; ++i)
            reg->WriteBool(QString::number(i) + U("IsSingleFile"), false);
    });
    Open();
    EXPECT_EQ(f->ProcessType, 1);
    EXPECT_FALSE(f->IsSingleFile);
    // F4 from type 1 goes to the sort type, which switches to single-file mode.
    QTest::keyClick(f, Qt::Key_F4);
    EXPECT_EQ(f->ProcessType, 2);
    EXPECT_EQ(f->ProcessComboBox->currentIndex(), 2);
    EXPECT_TRUE(f->IsSingleFile);
    EXPECT_EQ(f->FileChangeBtn->text(), U("単一ファイル(F5)"));
    // F5 is refused for a sort type, with its explanation.
    QTest::keyClick(f, Qt::Key_F5);
    EXPECT_TRUE(f->IsSingleFile);
    ASSERT_FALSE(responder.Shown.empty());
    EXPECT_TRUE(responder.LastText().startsWith(U("「並び替え」の場合は\r\n単一ファイルから複数ファイルに")));
    // Type 0 in the combo box brings back its remembered multiple-file mode; F4 from 6 gives 0.
    f->ProcessComboBox->setCurrentIndex(0);
    f->ProcessComboBoxChange();
    EXPECT_FALSE(f->IsSingleFile);
    f->ProcessComboBox->setCurrentIndex(6);
    f->ProcessComboBoxChange();
    QTest::keyClick(f, Qt::Key_F4);
    EXPECT_EQ(f->ProcessType, 0);
    // Choosing the sort type of fields in multiple-file mode switches to single-file mode.
    f->ProcessComboBox->setCurrentIndex(5);
    f->ProcessComboBoxChange();
    EXPECT_TRUE(f->IsSingleFile);
    EXPECT_TRUE(f->IsSingleFiles[5]);
}

TEST_F(TextProcessingFTest, StoredValuesComeBackAndAnUnknownTypeReadsAsTheFirst) {
    Store([](TRegistry* reg) { reg->WriteInteger(U("ProcessType"), 9); });
    Open();
    EXPECT_EQ(f->ProcessType, 0);
    EXPECT_EQ(f->ProcessComboBox->currentIndex(), 0);
    // Values saved at a close with "保存" ticked come back at the next opening.
    f->ProcessComboBox->setCurrentIndex(4);
    f->ProcessComboBoxChange();
    f->MethodComboBox->setCurrentIndex(3);
    f->SortRadioGroup->SetItemIndex(1);
    f->UseDelimiter = 9;
    f->ShowDelimiter();
    EXPECT_EQ(f->DelimiterLabel->text(), U("0x9"));
    EXPECT_EQ(f->DelimiterALabel->text(), U("区切り ： 0x9"));
    f->FieldUpDown->setValue(7);
    f->ProcessLevelComboBox->setCurrentIndex(1);
    f->DivideProcessNoEdit->setText(U("3"));
    // Mark texts and ticks are kept too, and the texts join their histories.
    auto* mark = f->findChild<TM_ComboBox*>(U("RLM_LN_Back_ComboBox"));
    ASSERT_TRUE(mark);
    mark->setEditText(U("] "));
    f->findChild<QCheckBox*>(U("RFM_Empty_Check"))->setChecked(true);
    f->WorkDirComboBox->setEditText(U("/w/"));
    Close();
    Open();
    EXPECT_EQ(f->ProcessType, 4);
    EXPECT_EQ(f->MethodComboBox->currentIndex(), 3);
    EXPECT_EQ(f->SortRadioGroup->ItemIndex(), 1);
    EXPECT_EQ(f->UseDelimiter, 9);
    EXPECT_EQ(f->FieldUpDown->value(), 7);
    EXPECT_TRUE(f->DivideProcessNoEdit->isVisibleTo(f));
    mark = f->findChild<TM_ComboBox*>(U("RLM_LN_Back_ComboBox"));
    EXPECT_EQ(mark->currentText(), U("] "));
    EXPECT_EQ(mark->itemText(0), U("] "));
    EXPECT_TRUE(f->findChild<QCheckBox*>(U("RFM_Empty_Check"))->isChecked());
    EXPECT_EQ(f->WorkDirComboBox->itemText(0), U("/w/"));
    // The part-number box hides at the other levels and keeps its text.
    f->ProcessLevelComboBox->setCurrentIndex(2);
    EXPECT_FALSE(f->DivideProcessNoEdit->isVisibleTo(f));
    EXPECT_EQ(f->DivideProcessNoEdit->text(), U("3"));
    // Without "保存" a close keeps the earlier values, except the flag itself.
    f->SaveWhenClosingCheck->setChecked(false);
    f->MethodComboBox->setCurrentIndex(5);
    Close();
    Open();
    EXPECT_EQ(f->MethodComboBox->currentIndex(), 3);
    EXPECT_FALSE(f->SaveWhenClosingCheck->isChecked());
    // OK and the division check are open.
    EXPECT_TRUE(f->OkBtn->isEnabled());
    EXPECT_TRUE(f->CheckDivideN_Btn->isEnabled());
}

TEST_F(TextProcessingFTest, SingleFileModeKeepsTheOutputOnRowOne) {
    Open();
    f->AddFile_ListView(U("/d/a.txt"), U("/d/out.txt"), ccShift_JIS);
    f->AddFile_ListView(U("/d/b.txt"), U("/d/b_out.txt"), ccAuto);
    f->AddFile_ListView(U("/d/c.txt"), QString(), ccUTF8);
    EXPECT_EQ(Column(2), (QStringList{U("/d/out.txt"), QString(), QString()}));
    EXPECT_EQ(Column(3), (QStringList{U("Shift_JIS"), U("自動選択"), U("UTF-8")}));
    EXPECT_EQ(f->FilesListView->ItemIndex(), 2);
    // Up with the keyboard: row 2 moves up and the output stays on row 1.
    f->FilesListView->setFocus();
    f->FilesListView->ItemIndex_Power(1);
    QTest::keyClick(f->FilesListView, Qt::Key_U);
    EXPECT_EQ(Column(1), (QStringList{U("/d/b.txt"), U("/d/a.txt"), U("/d/c.txt")}));
    EXPECT_EQ(Column(2), (QStringList{U("/d/out.txt"), QString(), QString()}));
    EXPECT_EQ(Column(0), (QStringList{U("1"), U("2"), U("3")}));
    // Deleting row 1 (the question answered Yes) hands its output to the new row 1.
    f->FilesListView->ItemIndex_Power(0);
    responder.Answer({mrYes});
    QTest::keyClick(f->FilesListView, Qt::Key_Delete);
    EXPECT_EQ(responder.LastText(), U("削除しますか？"));
    EXPECT_EQ(Column(1), (QStringList{U("/d/a.txt"), U("/d/c.txt")}));
    EXPECT_EQ(Column(2), (QStringList{U("/d/out.txt"), QString()}));
    // Keys with Alt and other letters do nothing.
    QTest::keyClick(f->FilesListView, Qt::Key_D, Qt::AltModifier);
    QTest::keyClick(f->FilesListView, Qt::Key_X);
    EXPECT_EQ(Column(1), (QStringList{U("/d/a.txt"), U("/d/c.txt")}));
    // Changing a row's input to the same name in another case keeps its counts.
    f->FilesListView->ItemIndex_Power(1);
    f->FilesListView->Item(1)->setText(5, U("12"));
    f->ChangeFile_ListView(U("/d/C.txt"), QString(), ccUTF8);
    EXPECT_EQ(Cell(1, 5), U("12"));
    f->ChangeFile_ListView(U("/d/e.txt"), QString(), ccUTF8);
    EXPECT_EQ(Cell(1, 5), QString());
}

TEST_F(TextProcessingFTest, DraggingRowOneDownKeepsTheOutputOnTheFirstRow) {
    Open();
    f->AddFile_ListView(U("/d/a.txt"), U("/d/out.txt"), ccShift_JIS);
    f->AddFile_ListView(U("/d/b.txt"), QString(), ccShift_JIS);
    f->AddFile_ListView(U("/d/c.txt"), QString(), ccShift_JIS);
    f->resize(900, 600);
    QCoreApplication::processEvents();
    f->FilesListView->ClearSelect();
    f->FilesListView->ItemIndex_Power(0);
    // Dropped on row 3: row 1 moves before it.
    const QRect third = f->FilesListView->visualItemRect(f->FilesListView->Item(2));
    f->DropRows(third.center().x(), third.center().y(), Qt::NoModifier);
    EXPECT_EQ(Column(1), (QStringList{U("/d/b.txt"), U("/d/a.txt"), U("/d/c.txt")}));
    EXPECT_EQ(Column(2), (QStringList{U("/d/out.txt"), QString(), QString()}));
    EXPECT_EQ(Column(0), (QStringList{U("1"), U("2"), U("3")}));
    // Without an output on row 1 no output changes.
    f->FilesListView->Item(0)->setText(2, QString());
    f->FilesListView->Item(2)->setText(2, U("/d/x.txt"));
    f->FilesListView->ClearSelect();
    f->FilesListView->ItemIndex_Power(0);
    f->DropRows(third.center().x(), third.center().y(), Qt::ControlModifier);
    EXPECT_EQ(Column(2), (QStringList{QString(), U("/d/x.txt"), QString()}));
}

TEST_F(TextProcessingFTest, DroppedFilesJoinASingleFileListBehindRowOnesOutput) {
    const QString a = testsupport::PathInHome(U("a.txt")), b = testsupport::PathInHome(U("b.txt")),
                  c = testsupport::PathInHome(U("c.txt"));
    for (const QString& n : {a, b, c})
        testsupport::WriteFile(n, "line\r\n");
    Open();
    f->AddFile_ListView(a, testsupport::PathInHome(U("out.txt")), ccShift_JIS);
    // Shift drops at the top; the already listed file counts as a duplicate.
    f->DropFiles({b, a, c}, Qt::ShiftModifier, false);
    EXPECT_EQ(Column(1), (QStringList{b, c, a}));
    EXPECT_EQ(Column(2), (QStringList{testsupport::PathInHome(U("out.txt")), QString(), QString()}));
    EXPECT_EQ(Column(0), (QStringList{U("1"), U("2"), U("3")}));
    EXPECT_TRUE(responder.LastText().contains(U("重複ファイル：     1 個")))
        << responder.LastText().toStdString();
    EXPECT_TRUE(responder.LastText().contains(U("挿入ファイル：     2 個")));
}

// Dropped files that cannot be opened (a folder named as a file, a link to nothing) are each named
// with the reason; the others are still listed.
TEST_F(TextProcessingFTest, DroppedFilesThatCannotBeOpenedAreToldAndTheOthersListed) {
    const QString dir = testsupport::PathInHome(U("drop"));
    QDir().mkpath(dir + U("/folder.txt"));
    testsupport::WriteFile(dir + U("/a.txt"), "line\r\n");
    ASSERT_TRUE(QFile::link(dir + U("/nowhere.txt"), dir + U("/link.txt")));
    Open();
    responder.Shown.clear();
    f->DropFiles({dir + U("/folder.txt"), dir + U("/a.txt"), dir + U("/link.txt")}, Qt::NoModifier, false);
    EXPECT_EQ(Column(1), (QStringList{dir + U("/a.txt")}));
    ASSERT_EQ(responder.Shown.size(), 3u);
    EXPECT_EQ(responder.Shown[0].Text, dir + U("/\r\nfolder.txt\r\nファイルにアクセスできません。"));
    EXPECT_TRUE(responder.Shown[1].Text.startsWith(dir + u'/')) << responder.Shown[1].Text.toStdString();
    EXPECT_TRUE(responder.Shown[1].Text.endsWith(U(".txt\r\nファイルが見つかりません。")))
        << responder.Shown[1].Text.toStdString();
    EXPECT_TRUE(responder.Shown[2].Text.contains(U("追加ファイル：     1 個"))) << responder.Shown[2].Text.toStdString();
}

} // namespace

// "ヘルプ" opens the topic of the page in front; the project menu's "ヘルプ(&H)" always its own topic.
TEST_F(TextProcessingFTest, TheProjectMenusHelpHasItsOwnTopic) {
    Open();
    HelpTopics help;
    for (int page = 0; page < f->TP_PageControl->count(); ++page) {
        SCOPED_TRACE(page);
        f->TP_PageControl->setCurrentIndex(page);
        help.Topics.clear();
        QTest::mouseClick(f->HelpBtn, Qt::LeftButton);
        ASSERT_EQ(help.Topics.size(), 1);
        const int pageTopic = help.Topics[0];
        QTest::mouseClick(f->ProjectMenuBtn, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f->ProjectPopupMenu));
        Pick(f->ProjectPopupMenu, "HelpProjectPopItem");
        EXPECT_EQ(help.Topics, (QList<int>{pageTopic, 60909030}));
    }
}
