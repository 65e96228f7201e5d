#include "Mireza_SmallDialogs.h"

#include "ClosingChangedFileF.h"
#include "EditorMainF.h"
#include "EditorsControl.h"
#include "Editors_Datas.h"
#include "Editors_Types.h"
#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "Search_Datas.h"
#include "TestSupport.h"
#include "documents/ChildEditorF.h"
#include "fileio/CharCode_SelectF.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "settings/GetStringF.h"
#include "textproc/CSV_DelimiterF.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SmallDialogs, GetTextShowsControlsAndReturnsWhatWasTyped) {
    QString initial;
    whenShown<TGetStringForm>([&](TGetStringForm* f) {
        initial = f->ResultEdit->text();
        f->ResultEdit->clear();
        QTest::keyClicks(f->ResultEdit, QStringLiteral("memo2.txt"));
        QTest::keyClick(f->ResultEdit, Qt::Key_Return);
    });
    bool ok = false;
    QString text;
    GetText(QStringLiteral("名前の変更"), QStringLiteral("a\tb"), ok, 1, nullptr, text);
    EXPECT_EQ(initial, QStringLiteral("a\\tb"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, QStringLiteral("memo2.txt"));

    whenShown<TGetStringForm>([](TGetStringForm* f) { QTest::keyClick(f, Qt::Key_Escape); });
    GetText(QStringLiteral("名前の変更"), QStringLiteral("abc"), ok, 1, nullptr, text);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(text.isEmpty());

    // OK on an empty edit: confirmed, with no text.
    whenShown<TGetStringForm>([](TGetStringForm* f) { f->OkBtn->click(); });
    GetText(QStringLiteral("名前"), QString(), ok, 0, nullptr, text);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(text.isEmpty());
}

TEST(SmallDialogs, GetTextCutsAnUnpairedHighSurrogateAndWidensForTheLongerOfCaptionAndText) {
    // A text ending in the first half of a pair loses that unit, in the edit too; a whole pair stays.
    const QString pair = QString::fromUcs4(U"\U00020BB7");
    for (const QString& typed : {QStringLiteral("ab") + pair.front(), QStringLiteral("ab") + pair}) {
        QString edit;
        whenShown<TGetStringForm>([&](TGetStringForm* f) {
            f->ResultEdit->setText(typed);
            QTest::keyClick(f->ResultEdit, Qt::Key_Return);
            edit = f->ResultEdit->text();
        });
        bool ok = false;
        QString text;
        GetText(QStringLiteral("名前"), QString(), ok, 0, nullptr, text);
        const QString expected = typed.back().isHighSurrogate() ? QStringLiteral("ab") : typed;
        EXPECT_TRUE(ok);
        EXPECT_EQ(text, expected);
        EXPECT_EQ(edit, expected);
    }
    // The dialog is as wide as the caption plus 150, or the text plus the frame and 20 when wider.
    int shortWidth = 0, longWidth = 0;
    for (int* width : {&shortWidth, &longWidth}) {
        whenShown<TGetStringForm>([width](TGetStringForm* f) {
            *width = f->width();
            f->CancelBtn->click();
        });
        bool ok = false;
        QString text;
        GetText(QStringLiteral("名前の変更"), width == &shortWidth ? QStringLiteral("a") : QString(200, u'あ'), ok, 0,
                nullptr, text);
    }
    EXPECT_GE(shortWidth, QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("名前の変更")) + 150 - 2);
    EXPECT_GT(longWidth, shortWidth);
}

TEST(SmallDialogs, SelectCharCodeReturnsThePickOrNone) {
    whenShown<TCharCode_SelectForm>([](TCharCode_SelectForm* f) {
        f->CharCodeComboBox->setCurrentIndex(7);
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(SelectCharCode(ccShift_JIS, nullptr), ccUTF8);
    whenShown<TCharCode_SelectForm>([](TCharCode_SelectForm* f) { f->close(); });
    EXPECT_EQ(SelectCharCode(ccUTF8, nullptr), ccNone);
}

TEST(SmallDialogs, ClosingChangedFileAnswers) {
    whenShown<TClosingChangedFileForm>([](TClosingChangedFileForm* f) {
        EXPECT_EQ(f->focusWidget(), f->NoBtn);
        f->SkipBtn->click();
    });
    EXPECT_EQ(GetClosingChangedFileType(1), 2);
    // Closed any other way: stop.
    whenShown<TClosingChangedFileForm>([](TClosingChangedFileForm* f) { f->reject(); });
    EXPECT_EQ(GetClosingChangedFileType(0), 3);
}

TEST(SmallDialogs, MissingInsertFileAndMissingSearchSettings) {
    ScriptedResponder responder;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.txt"));
    EXPECT_TRUE(CanInsertFile(missing, true, nullptr));  // no insert running
    EditorsDatas().FileInserting = true;
    EXPECT_TRUE(CanInsertFile(missing, false, nullptr));
    EXPECT_FALSE(CanInsertFile(missing, true, nullptr));
    EditorsDatas().FileInserting = false;
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.LastText().endsWith(QStringLiteral("none.txt\r\n は存在しません。")));

    TSearchDatas& temp = SearchState().SearchData_Temp;
    temp = TSearchDatas();
    EXPECT_FALSE(SearchDataToApplyExists(nullptr));
    EXPECT_EQ(responder.LastText(), QStringLiteral("適用すべき検索情報が保存されていません。"));
    temp.sdSearchType = 1;
    temp.sdOriginalSearchWord = QStringLiteral("abc");
    EXPECT_FALSE(SearchDataToApplyExists(nullptr));  // nothing prepared to search with
    temp.sdUseOriginalSearchWord = QStringLiteral("abc");
    EXPECT_TRUE(SearchDataToApplyExists(nullptr));
    temp.sdIsSearchWordFile = true;  // the word is in a file that was never named
    EXPECT_FALSE(SearchDataToApplyExists(nullptr));
    temp = TSearchDatas();
    EXPECT_FALSE(SearchDataToSaveExists(nullptr));
    EXPECT_EQ(responder.LastText(), QStringLiteral("保存すべき検索情報がありません。"));
}

TEST(SmallDialogs, DelimiterChosenTypedOrKept) {
    ScriptedResponder responder;
    whenShown<TCSV_DelimiterForm>([](TCSV_DelimiterForm* f) {
        EXPECT_EQ(f->DelimiterComboBox->currentIndex(), 2);  // the tab passed in
        EXPECT_FALSE(f->DelimiterEdit->isEnabled());
        EXPECT_EQ(f->DelimiterEdit->text(), QStringLiteral("0x9"));
        f->DelimiterComboBox->setCurrentIndex(4);
        f->DelimiterComboBoxChange();
        f->OkBtn->click();
    });
    EXPECT_EQ(GetDelimiter(9, nullptr), 0x3B);

    // A typed code: a wrong text and a code above 0x7F keep the dialog open; 0x7F asks first.
    whenShown<TCSV_DelimiterForm>([](TCSV_DelimiterForm* f) {
        EXPECT_EQ(f->DelimiterEdit->text(), QStringLiteral("0x7C"));
        for (const char* text : {"0x", "0xZZ", "0x80"}) {
            f->DelimiterEdit->setText(QString::fromLatin1(text));
            f->OkBtn->click();
            EXPECT_TRUE(f->isVisible()) << text;
        }
        f->DelimiterEdit->setText(QStringLiteral("0x7f"));
        f->OkBtn->click();
    });
    responder.Answer({mrOk, mrOk, mrOk, mrYes});
    EXPECT_EQ(GetDelimiter(0x7C, nullptr), 0x7F);
    ASSERT_EQ(responder.Shown.size(), 4u);
    EXPECT_TRUE(responder.Shown[3].Text.startsWith(QStringLiteral("指定した区切り文字は 0x7F です。")));

    whenShown<TCSV_DelimiterForm>([](TCSV_DelimiterForm* f) { f->CloseBtn->click(); });
    EXPECT_EQ(GetDelimiter(0x2C, nullptr), 0x2C);
}

// The chooser stands where it last stood for the caller of each show type, relative to that
// caller; a type of its own for each, kept beside the dialogs' keys.
TEST(SmallDialogs, DelimiterChooserKeepsOnePlacePerCaller) {
    RegisOpen();
    const QString posSize = MirezaRegis().DataPath + QStringLiteral("CSV_Delimiter\\PosSize\\");
    AppRegistry()->DeleteKey(MirezaRegis().DataPath + QStringLiteral("CSV_Delimiter\\"));
    QDialog caller;
    caller.setGeometry(100, 80, 420, 320);
    caller.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&caller));
    const QPoint origin = GetWindowRect(&caller).topLeft();
    // Shows the chooser for show type Type over the caller, moves it by Move and closes it; the
    // place it opened at.
    const auto choose = [&](TCSV_DelimiterShowType Type, QPoint Move) {
        CSV_DelimiterDatas().TempCSV_DelimiterShowType = Type;
        CSV_DelimiterDatas().TempStandardForm = &caller;
        QPoint at;
        whenShown<TCSV_DelimiterForm>([&](TCSV_DelimiterForm* f) {
            at = GetWindowRect(f).topLeft() - origin;
            EXPECT_EQ(f->size(), QSize(309, 158));
            f->move(f->pos() + Move);
            f->CloseBtn->click();
        });
        EXPECT_EQ(GetDelimiter(0x3B, &caller), 0x3B);
        return at;
    };
    EXPECT_EQ(choose(csvdsCSV_Edit, QPoint(30, -20)), QPoint(40, 60));
    EXPECT_EQ(choose(csvdsCSV_Insert, QPoint(5, 5)), QPoint(40, 60));
    EXPECT_EQ(choose(csvdsCSV_Edit, QPoint()), QPoint(70, 40));
    EXPECT_EQ(choose(csvdsCSV_Insert, QPoint()), QPoint(45, 65));
    EXPECT_EQ(choose(csvdsTextProcessing, QPoint()), QPoint(40, 60));
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(posSize + QStringLiteral("CSV_Edit\\"), false));
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Left")), -70);
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Top")), -40);
    reg->CloseKey();
    EXPECT_FALSE(reg->KeyExists(MirezaRegis().ControlsPath + QStringLiteral("CSV_Delimiter\\")));
    EXPECT_FALSE(reg->KeyExists(posSize + QStringLiteral("CSV_Field\\")));
    RegisClose();
}

TEST(SmallDialogs, CsvLayoutOfTheActiveDocumentDroppedOnYes) {
    ScriptedResponder responder;
    Delete_CSV_ArrangeInfo_ActiveFile(nullptr);  // no main window: nothing asked
    EXPECT_TRUE(responder.Shown.empty());
    TEditorMainForm main;
    main.FormCreate();
    MirezaDatas().CurrentChildName = testsupport::PathInHome(QStringLiteral("docs/a.csv"));
    TChildEditorForm* child = main.CreateChildEditor();
    ASSERT_NE(child, nullptr);
    TCommonData& c = *child->ChildEditor->CommonDatas();
    c.C_CSV_Arranged = true;
    c.C_CSV_Delimiter = 9;
    responder.Answer({mrNo});
    Delete_CSV_ArrangeInfo_ActiveFile(nullptr);
    EXPECT_TRUE(c.C_CSV_Arranged);
    EXPECT_TRUE(responder.LastText().endsWith(QStringLiteral("a.csv\r\n\r\nアクティブファイルのCSV整列情報を削除しますか？")));
    Delete_CSV_ArrangeInfo_ActiveFile(nullptr);
    EXPECT_FALSE(c.C_CSV_Arranged);
    EXPECT_EQ(c.C_CSV_Delimiter, 44);
    main.FormClose();
}

TEST(SmallDialogs, EncodingChosenOrNone) {
    whenShown<TCharCode_SelectForm>([](TCharCode_SelectForm* f) {
        EXPECT_EQ(f->CharCodeComboBox->currentText(), QStringLiteral("EUC-JP"));
        f->CharCodeComboBox->setCurrentIndex(8);
        f->OKBtn->click();
    });
    EXPECT_EQ(SelectCharCode(ccEUC_JP, nullptr), ccUTF8_BOM);
    // The close box: no encoding, whatever was shown.
    whenShown<TCharCode_SelectForm>([](TCharCode_SelectForm* f) { f->reject(); });
    EXPECT_EQ(SelectCharCode(ccUTF16LE, nullptr), ccNone);
}
