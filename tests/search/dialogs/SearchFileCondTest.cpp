// The file conditions of the search dialog: sizes typed into the pages reach the key "FileOption"
// in units capped at 2 TiB, the key comes back into the search object (dates as whole days,
// "のみ" to the last millisecond of its day, a condition without its dates off), the list of
// extensions left out with its ".nse" files and the built-in list, and the range dialog.
#include "DocumentWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "foundation/M_Edits.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/FileTimeF.h"
#include "search/dialogs/SearchF.h"

namespace {

// The dialog laid out for a folder search, with both file pages visible.
std::unique_ptr<TSearchForm> FolderDialog(TEditorMainForm& Main) {
    auto f = std::make_unique<TSearchForm>(&Main);
    SearchFormDatas().SearchMenuKind = smExternalFolder;
    f->ShowFormBySearchMenu(false);
    f->show();
    f->Search_PageControl->setCurrentWidget(f->FileOpt1_TabSheet);
    return f;
}

void TypeNumber(QLineEdit* Edit, const QString& Text) {
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Delete);
    QTest::keyClicks(Edit, Text);
    QCoreApplication::processEvents();
}

void ClickCheck(QAbstractButton* B) {
    QTest::mouseClick(B, Qt::LeftButton, {}, QPoint(6, B->height() / 2));
}

QString StoredString(const QString& Name) {
    TRegistry* reg = AppRegistry();
    if (!reg->OpenKey(FileOptionRegPath(), false)) return QStringLiteral("<no key>");
    const QString v = reg->ValueExists(Name) ? reg->ReadString(Name) : QStringLiteral("<none>");
    reg->CloseKey();
    return v;
}

void WriteFileOption(const std::function<void(TRegistry*)>& Write) {
    TRegistry* reg = AppRegistry();
    reg->DeleteKey(FileOptionRegPath());
    ASSERT_TRUE(reg->OpenKey(FileOptionRegPath(), true));
    Write(reg);
    reg->CloseKey();
}

constexpr double kLastMs = 86399999.0 / 86400000.0;

} // namespace

TEST(SearchFileConditions, SizesAreCappedPerUnitAndRoundedUpToWholeUnits) {
    struct Row {
        int64_t number;
        int unit;
        int64_t written;
    };
    const Row rows[] = {
        {3000000, 2, 2097152},           // MB: 2 TiB
        {5000, 3, 2048},                 // GB
        {3000000000LL, 1, 2147483648LL}, // KB
        {2147483647, 0, 2147483647},     // B below its cap
        {0, 2, 0},
        {-5, 1, 0},
        {7, 9, 7}, // an unknown unit counts bytes
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.number << " unit " << r.unit);
        EXPECT_EQ(FileOptionSizeNumber(r.number, r.unit), r.written);
    }
}

TEST(SearchFileConditions, TypedPagesReachTheKeyAndComeBackIntoTheSearchObject) {
    DocumentWindowFixture fx;
    auto f = FolderDialog(fx.main);
    // Page 1: the size condition in MB, "から", 3,000,000 to 1; the stop follows the start.
    EXPECT_FALSE(f->StartFileSizeEdit->isEnabled());
    ClickCheck(f->FileSizeCheck);
    EXPECT_TRUE(f->StartFileSizeEdit->isEnabled());
    EXPECT_EQ(f->SizeUnitComboBox->currentIndex(), 2);
    TypeNumber(f->StartFileSizeEdit, QStringLiteral("3000000"));
    TypeNumber(f->StopFileSizeEdit, QStringLiteral("1"));
    EXPECT_EQ(f->StopFileSizeEdit->text(), QStringLiteral("3,000,000"));
    ClickCheck(f->ReadOnlyCheck);
    ClickCheck(f->SystemCheck); // checked by design: now off
    ClickCheck(f->ArchiveCheck);
    // Page 2: two encodings left out.
    f->Search_PageControl->setCurrentWidget(f->FileOpt2_TabSheet);
    ClickCheck(f->NoSearchCharCodeCheck);
    EXPECT_TRUE(f->NoSearchCharCodeCheckListBox->isEnabled());
    f->NoSearchCharCodeCheckListBox->item(0)->setCheckState(Qt::Checked); // Shift_JIS
    f->NoSearchCharCodeCheckListBox->item(8)->setCheckState(Qt::Checked); // UTF-8 with mark
    f->RegisWrite_FileOption();
    EXPECT_EQ(StoredString(QStringLiteral("StartFileSize")), QStringLiteral("2097152"));
    EXPECT_EQ(StoredString(QStringLiteral("StopFileSize")), QStringLiteral("2097152"));

    TSearch s;
    SetSearchTermFromReadReg(&s);
    EXPECT_TRUE(s.FileSizeSearching);
    EXPECT_EQ(s.StartFileSize, 2199023255552LL);
    EXPECT_EQ(s.StopFileSize, 2199023255552LL);
    EXPECT_EQ(s.FileSizeRange, srRange);
    EXPECT_EQ(s.ExtractFileAttr, 1 + 32);
    EXPECT_TRUE(s.DoNotSearchCharCodeSearching);
    EXPECT_FALSE(s.GS_SJIS);
    EXPECT_FALSE(s.GS_UTF8);
    EXPECT_TRUE(s.GS_UTF8N && s.GS_JIS && s.GS_EUC && s.GS_UTF16LE && s.GS_UTF16LEN && s.GS_UTF16BE &&
                s.GS_UTF16BEN && s.GS_UTF7);
    // The design memo of 27 lines was stored and read back as the excluded list.
    EXPECT_EQ(s.DoNotSearchFileExts.size(), 27);
    EXPECT_TRUE(s.DoNotSearchFileExts.contains(QStringLiteral("mof")));
    EXPECT_FALSE(s.FileTimeSearching_Create || s.FileTimeSearching_Access || s.FileTimeSearching_Write);

    // "以上" hides the stop; with the memo emptied no list is stored and the built-in 43 apply.
    f->Search_PageControl->setCurrentWidget(f->FileOpt1_TabSheet);
    f->FileSizeRangeComboBox->setCurrentIndex(1);
    EXPECT_FALSE(f->StopFileSizeEdit->isVisible());
    f->SizeUnitComboBox->setCurrentIndex(1);
    TypeNumber(f->StartFileSizeEdit, QStringLiteral("1"));
    f->DoNotSearchFileExtMemo->clear();
    f->RegisWrite_FileOption();
    EXPECT_FALSE(AppRegistry()->KeyExists(FileOptionRegPath() + QStringLiteral("DoNotSearchFileExt")));
    SetSearchTermFromReadReg(&s);
    EXPECT_EQ(s.StartFileSize, 1024);
    EXPECT_EQ(s.FileSizeRange, srStart);
    EXPECT_EQ(s.DoNotSearchFileExts.size(), 43);
    EXPECT_EQ(s.DoNotSearchFileExts.first(), QStringLiteral("exe"));
    EXPECT_EQ(s.DoNotSearchFileExts.last(), QStringLiteral("tmp"));

    // A kind without file pages leaves the key alone.
    SearchFormDatas().SearchMenuKind = smSearch;
    f->ShowFormBySearchMenu(false);
    TypeNumber(f->StartFileSizeEdit, QStringLiteral("9"));
    f->RegisWrite_FileOption();
    EXPECT_EQ(StoredString(QStringLiteral("StartFileSize")), QStringLiteral("1"));
}

TEST(SearchFileConditions, StoredRangesBecomeInstantsAndAMissingDateTurnsItsConditionOff) {
    DocumentWindowFixture fx;
    const double july1 = DateToDays(QDate(2021, 7, 1)), july3 = DateToDays(QDate(2021, 7, 3));
    const double t1030 = TimeToDayFraction(QTime(10, 30)), t2000 = TimeToDayFraction(QTime(20, 0));
    struct Row {
        const char* name;
        bool hourMinute;
        int range;
        bool writeStop;
        bool on;
        double start, stop;
    };
    const Row rows[] = {
        {"days from to", false, 0, true, true, july1, july3},
        {"times from to", true, 0, true, true, july1 + t1030, july3 + t2000},
        {"after", true, 1, false, true, july1 + t1030, 0},
        {"only, time of day off", false, 3, false, true, july1, july1},
        {"only, time of day on: to the last millisecond", true, 3, false, true, july1, july1 + kLastMs},
        {"from to without its stop date", false, 0, false, false, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WriteFileOption([&](TRegistry* reg) {
            reg->WriteBool(QStringLiteral("UseFileTime_Write"), true);
            reg->WriteBool(QStringLiteral("HourMinute_Write"), r.hourMinute);
            reg->WriteInteger(QStringLiteral("FileTimeRange_Write"), r.range);
            reg->WriteFloat(QStringLiteral("StartDate_Write"), july1 + 0.9); // only the whole day counts
            reg->WriteFloat(QStringLiteral("StartTime_Write"), t1030);
            if (r.writeStop) {
                reg->WriteFloat(QStringLiteral("StopDate_Write"), july3);
                reg->WriteFloat(QStringLiteral("StopTime_Write"), t2000);
            }
        });
        TSearch s;
        SetSearchTermFromReadReg(&s);
        EXPECT_EQ(s.FileTimeSearching_Write, r.on);
        EXPECT_FALSE(s.FileTimeSearching_Create);
        if (!r.on) continue;
        EXPECT_DOUBLE_EQ(s.StartDateTime_Write, r.start);
        if (r.range == 0 || r.range == 3) {
            EXPECT_DOUBLE_EQ(s.StopDateTime_Write, r.stop);
        }
    }
    // A key without "SystemChecked" leaves system files out; without the key at all the defaults hold.
    WriteFileOption([](TRegistry* reg) { reg->WriteBool(QStringLiteral("HiddenChecked"), true); });
    TSearch s;
    SetSearchTermFromReadReg(&s);
    EXPECT_EQ(s.ExtractFileAttr, 2 + 4);
    EXPECT_TRUE(s.DoNotSearchFileExtSearching);
    EXPECT_EQ(s.DoNotSearchFileExts.size(), 43);
    // A date before 1899-12-30 takes its time away from the day.
    WriteFileOption([&](TRegistry* reg) {
        reg->WriteBool(QStringLiteral("UseFileTime_Create"), true);
        reg->WriteBool(QStringLiteral("HourMinute_Create"), true);
        reg->WriteInteger(QStringLiteral("FileTimeRange_Create"), 1);
        reg->WriteFloat(QStringLiteral("StartDate_Create"), -2);
        reg->WriteFloat(QStringLiteral("StartTime_Create"), 0.25);
    });
    SetSearchTermFromReadReg(&s);
    EXPECT_TRUE(s.FileTimeSearching_Create);
    EXPECT_DOUBLE_EQ(s.StartDateTime_Create, -2.25);
}

TEST(SearchFileConditions, ExtensionListFilesTheInitialListAndTheEncodingToggle) {
    DocumentWindowFixture fx;
    auto f = FolderDialog(fx.main);
    const QString file = testsupport::PathInHome(QStringLiteral("list.nse"));
    f->DoNotSearchFileExtMemo->setPlainText(QStringLiteral("abc\n\nxyz\n"));
    ASSERT_TRUE(f->WriteDoNotSearchFileExts(file));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("a\0b\0c\0\r\0\n\0\r\0\n\0x\0y\0z\0\r\0\n\0", 24));
    in.close();
    // Read back, also with a byte-order mark in front.
    f->DoNotSearchFileExtMemo->clear();
    f->ReadDoNotSearchFileExts(file);
    EXPECT_EQ(f->DoNotSearchFileExtMemo->toPlainText(), QStringLiteral("abc\n\nxyz"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray("\xFF\xFEq\0\r\0\n\0", 8));
    }
    f->ReadDoNotSearchFileExts(file);
    EXPECT_EQ(f->DoNotSearchFileExtMemo->toPlainText(), QStringLiteral("q"));
    // An empty memo writes no file.
    QFile::remove(file);
    f->DoNotSearchFileExtMemo->clear();
    EXPECT_TRUE(f->WriteDoNotSearchFileExts(file));
    EXPECT_FALSE(QFile::exists(file));
    // 初期設定 answered Yes without a shipped list gives the built-in 43.
    QFile::remove(GetAppDataDir() + QStringLiteral("/Init/MZ_Init.nse"));
    fx.responder.Answer({mrYes});
    f->Search_PageControl->setCurrentWidget(f->FileOpt2_TabSheet);
    QTest::mouseClick(f->SetInitBtn, Qt::LeftButton);
    EXPECT_EQ(fx.responder.LastText(),
              QStringLiteral("ファイル検索しないファイル拡張子リストを初期設定に戻しますか？"));
    EXPECT_EQ(f->DoNotSearchFileExtMemo->toPlainText().split(u'\n').size(), 43);
    // Unticking the list disables the memo and its buttons.
    ClickCheck(f->DoNotSearchFileExtCheck);
    EXPECT_FALSE(f->DoNotSearchFileExtMemo->isEnabled());
    EXPECT_FALSE(f->SaveBtn->isEnabled());
    // チェック checks all ten, a second press clears them.
    const auto checked = [&] {
        int n = 0;
        for (int i = 0; i < f->NoSearchCharCodeCheckListBox->count(); ++i)
            n += f->NoSearchCharCodeCheckListBox->item(i)->checkState() == Qt::Checked;
        return n;
    };
    QTest::mouseClick(f->CheckBtn, Qt::LeftButton);
    EXPECT_EQ(checked(), 10);
    QTest::mouseClick(f->CheckBtn, Qt::LeftButton);
    EXPECT_EQ(checked(), 0);
}

TEST(SearchFileConditions, RangeDialogSetsTheFieldsAndCaptionOnOkOnlyAndKeepsAPlacePerKind) {
    DocumentWindowFixture fx;
    auto f = FolderDialog(fx.main);
    // Opening a kind never set shows the zero values; "のみ" hides the stop and the time of day.
    bool checkedZero = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFileTimeForm*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle().right(8), QStringLiteral("ファイル更新日時"));
        EXPECT_EQ(d->StartDatePicker->date(), QDate(1899, 12, 30));
        EXPECT_EQ(d->FileTimeRangeComboBox->currentIndex(), 0);
        EXPECT_FALSE(d->HourMinuteCheck->isChecked());
        checkedZero = true;
        d->FileTimeRangeComboBox->setCurrentIndex(3);
        EXPECT_FALSE(d->StopDatePicker->isVisible());
        EXPECT_FALSE(d->HourMinuteCheck->isEnabled());
        d->StartDatePicker->setDate(QDate(2021, 7, 1));
        d->move(d->x() + 17, d->y());
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f->FileTime_WriteBtn, Qt::LeftButton);
    EXPECT_TRUE(checkedZero);
    EXPECT_EQ(f->FileTime_WriteCheck->text(), QStringLiteral("(&V) 2021/07/01 のみ"));
    EXPECT_EQ(f->FileTimeRange_Write, 3);
    EXPECT_DOUBLE_EQ(f->StartDate_Write, DateToDays(QDate(2021, 7, 1)));

    // From to with the time of day: a start after the stop pulls the stop along.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFileTimeForm*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->FileTimeRangeComboBox->setCurrentIndex(0);
        d->HourMinuteCheck->setChecked(true);
        d->StopDatePicker->setDate(QDate(2021, 7, 2));
        d->StopTimePicker->setTime(QTime(8, 0, 0));
        d->StartDatePicker->setDate(QDate(2021, 7, 2));
        d->StartTimePicker->setTime(QTime(9, 5, 7));
        EXPECT_EQ(d->StopTimePicker->time(), QTime(9, 5, 7));
        d->StopDatePicker->setDate(QDate(2021, 7, 4));
        d->StopTimePicker->setTime(QTime(18, 0, 0));
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f->FileTime_CreateBtn, Qt::LeftButton);
    EXPECT_EQ(f->FileTime_CreateCheck->text(),
              QStringLiteral("(&T) 2021/07/02  9:05:07 から  2021/07/04  18:00:00  まで"));
    EXPECT_TRUE(f->HourMinute_Create);

    // Cancel changes nothing.
    const QString caption = f->FileTime_CreateCheck->text();
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFileTimeForm*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->StartTimePicker->time(), QTime(9, 5, 7));
        d->StartDatePicker->setDate(QDate(2030, 1, 1));
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f->FileTime_CreateBtn, Qt::LeftButton);
    EXPECT_EQ(f->FileTime_CreateCheck->text(), caption);
    EXPECT_DOUBLE_EQ(f->StartDate_Create, DateToDays(QDate(2021, 7, 2)));

    // Each kind keeps its own place.
    TRegistry* reg = AppRegistry();
    const QString pos = MirezaRegis().ControlsPath + QStringLiteral("FileTiem\\PosSize\\");
    EXPECT_TRUE(reg->KeyExists(pos + QStringLiteral("Write")));
    EXPECT_TRUE(reg->KeyExists(pos + QStringLiteral("Create")));
    EXPECT_FALSE(reg->KeyExists(pos + QStringLiteral("Access")));
    ASSERT_TRUE(reg->OpenKey(pos + QStringLiteral("Write"), false));
    const int writeLeft = reg->ReadInteger(QStringLiteral("Left"));
    ASSERT_TRUE(reg->OpenKey(pos + QStringLiteral("Create"), false));
    EXPECT_NE(reg->ReadInteger(QStringLiteral("Left")), writeLeft);
    reg->CloseKey();

    // The ranges reach the key with the checks and come back as instants.
    ClickCheck(f->FileTime_WriteCheck);
    f->RegisWrite_FileOption();
    TSearch s;
    SetSearchTermFromReadReg(&s);
    EXPECT_TRUE(s.FileTimeSearching_Write);
    EXPECT_FALSE(s.FileTimeSearching_Create);
    EXPECT_EQ(s.FileTimeRange_Write, srOnly);
    EXPECT_DOUBLE_EQ(s.StopDateTime_Write, DateToDays(QDate(2021, 7, 1)));
}
