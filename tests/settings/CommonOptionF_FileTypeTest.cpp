// The file-type lists of the open and save dialogs: the list files and their reading rules, the
// filter texts, the copies made at start-up, when the page shows, on OK and for another instance,
// the page driven with keys and buttons, and the drop settings with their registry key.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"
#include "settings/CommonOptionF.h"
#include "settings/CommonOptionF_FileType.h"
#include "settings/FileTypeF.h"

using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

QByteArray Utf16(const QString& Text, bool Bom = true) {
    QByteArray b = Bom ? QByteArray("\xFF\xFE", 2) : QByteArray();
    for (QChar c : Text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

QByteArray List(const std::vector<TFileTypeEntry>& Entries) {
    return FileTypeFileBytes(Entries);
}

QString Dump(const std::vector<TFileTypeEntry>& Entries) {
    QString s;
    for (const TFileTypeEntry& e : Entries)
        s += QString::number(e.Used) + u'/' + e.Name + u'/' + e.Mask + u';';
    return s;
}

const std::vector<TFileTypeEntry> kOpen = {{true, QStringLiteral("テキスト(*.txt)"), QStringLiteral("*.txt")},
                                           {false, QStringLiteral("ログ(*.log)"), QStringLiteral("*.log")},
                                           {true, QStringLiteral("すべて(*.*)"), QStringLiteral("*.*")}};
const std::vector<TFileTypeEntry> kSave = {
    {true, QStringLiteral("テキスト(*.txt)"), QStringLiteral("*.txt")},
    {true, QStringLiteral("HTML(*.html)"), QStringLiteral("*.html;*.htm")}};

struct FileTypes : ::testing::Test {
    TCommonOptionForm options;

    void SetUp() override {
        TMirezaDatas& m = MirezaDatas();
        m.AppDataDir = PathInHome(QStringLiteral("data"));
        m.AppInstanceDir = m.AppDataDir + QStringLiteral("/77");
        QDir().mkpath(m.AppInstanceDir);
        QDir().mkpath(m.AppDataDir + QStringLiteral("/Init"));
        CommonOptionDatas().CommonOptionForm = &options;
        CommonOptionDatas().OpenFileTypeFilter = QStringLiteral("old|*.old|");
        CommonOptionDatas().SaveFileTypeFilter = QStringLiteral("old|*.old|");
        RegisOpen();
    }
    void TearDown() override {
        RegisClose();
        CommonOptionDatas().CommonOptionForm = nullptr;
        CommonOptionDatas().OpenFileTypeFilter.clear();
        CommonOptionDatas().SaveFileTypeFilter.clear();
        MirezaDatas().AppDataDir.clear();
        MirezaDatas().AppInstanceDir.clear();
        MirezaDatas().ExeDir.clear();
    }
    // The shipped factory files, copied into the data folder as at start-up.
    void CopyFactoryFiles() {
        MirezaDatas().ExeDir = QStringLiteral(MRZA_RESOURCES_DIR);
        CopyAppData();
    }
};

// A sheet shown as its own window, as the options dialog shows it, with the page prepared.
struct Sheet : FileTypes {
    std::unique_ptr<TFileTypeSheet> sheet;
    TM_ListView* view = nullptr;

    void SetUp() override {
        FileTypes::SetUp();
        WriteFile(SharedFileTypeFile(ftlOpen), List(kOpen));
        WriteFile(SharedFileTypeFile(ftlSave), List(kSave));
        options.SetFileTypes_Init();
        sheet = std::make_unique<TFileTypeSheet>(&options);
        view = sheet->FileTypeListView;
        sheet->resize(500, 300);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        options.SetFileTypeListView();
        options.FileTypeChanged = false;
        QTest::qWait(1);
    }
    void TearDown() override {
        sheet.reset();
        FileTypes::TearDown();
    }
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < view->Count(); ++i)
            rows << view->Item(i)->text(0) + u' ' + view->Item(i)->text(1) +
                        (view->Item(i)->checkState(0) == Qt::Checked ? QStringLiteral(" +")
                                                                     : QStringLiteral(" -"));
        return rows;
    }
    // Answers the entry dialog with a name and a mask, then OK.
    static void Enter(TFileTypeForm* Form, const QString& Name, const QString& Mask) {
        Form->NameEdit->setText(Name);
        Form->MaskEdit->setText(Mask);
        QTest::mouseClick(Form->OKBtn, Qt::LeftButton);
    }
};

} // namespace

TEST(FileTypeFiles, ReadingRules) {
    const QString a256(256, u'a');
    const struct {
        const char* Case;
        QString Text;
        std::vector<TFileTypeEntry> Expected;
    } rows[] = {
        {"two entries",
         QStringLiteral("1\r\nA\r\n*.a\r\n\r\n0\r\nB\r\n*.b\r\n\r\n"),
         {{true, "A", "*.a"}, {false, "B", "*.b"}}},
        {"blank lines anywhere",
         QStringLiteral("\r\n\r\n1\r\n\r\nA\r\n\r\n\r\n*.a\r\n"),
         {{true, "A", "*.a"}}},
        {"junk before the flag line",
         QStringLiteral("junk\r\nmore\r\n1 and the rest\r\nA\r\n*.a\r\n"),
         {{true, "A", "*.a"}}},
        {"junk between entries",
         QStringLiteral("1\r\nA\r\n*.a\r\nxx\r\n0\r\nB\r\n*.b"),
         {{true, "A", "*.a"}, {false, "B", "*.b"}}},
        {"a missing mask ends reading",
         QStringLiteral("1\r\nA\r\n*.a\r\n\r\n1\r\nB\r\n\r\n"),
         {{true, "A", "*.a"}}},
        {"a missing name ends reading", QStringLiteral("1\r\n\r\n"), {}},
        {"no flag line", QStringLiteral("A\r\n*.a\r\n"), {}},
        {"bare line feeds", QStringLiteral("1\nA\n*.a\n"), {{true, "A", "*.a"}}},
        {"256 characters stay whole",
         QStringLiteral("1\r\n") + a256 + QStringLiteral("\r\n*.a\r\n"),
         {{true, a256, "*.a"}}},
        {"longer lines are cut at 256",
         QStringLiteral("1\r\n") + a256 + QStringLiteral("bc\r\n*.a\r\n"),
         {{true, a256, "*.a"}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Case);
        const std::vector<TFileTypeEntry> read = ReadFileTypeEntries(r.Text);
        EXPECT_EQ(Dump(read), Dump(r.Expected));
    }
}

TEST(FileTypeFiles, WrittenBytesReadBackAndMakeTheFilterOfUsedEntries) {
    const QByteArray bytes = List(kOpen);
    EXPECT_EQ(bytes,
              Utf16(QStringLiteral("1\r\nテキスト(*.txt)\r\n*.txt\r\n\r\n0\r\nログ(*.log)\r\n*.log\r\n\r\n"
                                   "1\r\nすべて(*.*)\r\n*.*\r\n\r\n")));
    EXPECT_EQ(Dump(ReadFileTypeEntries(FileTypeFileText(bytes))), Dump(kOpen));
    const struct {
        const char* Case;
        QString Text;
        QString Filter;
    } rows[] = {
        {"an unchecked entry is left out", FileTypeFileText(bytes),
         QStringLiteral("テキスト(*.txt)|*.txt|すべて(*.*)|*.*|")},
        {"empty", QString(), QString()},
        {"a \"|\" would shift the pairs",
         QStringLiteral("1\r\na|b\r\n*.a\r\n1\r\nC\r\n*.c|*.d\r\n1\r\nE\r\n*.e\r\n"),
         QStringLiteral("E|*.e|")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Case);
        EXPECT_EQ(MakeUseFileTypeFromPChar(r.Text), r.Filter);
    }
}

TEST_F(FileTypes, WithoutSharedAndFactoryListsTheFiltersAndThePageAreEmpty) {
    ScriptedResponder responder;
    options.SetFileTypes_Init();
    EXPECT_TRUE(CommonOptionDatas().OpenFileTypeFilter.isEmpty());
    EXPECT_TRUE(CommonOptionDatas().SaveFileTypeFilter.isEmpty());
    EXPECT_FALSE(QFile::exists(InstanceFileTypeFile(ftlOpen)));
    TFileTypeSheet sheet(&options);
    EXPECT_EQ(options.FileTypeSheet, &sheet);
    sheet.FileTypeListView->addTopLevelItem(
        new QTreeWidgetItem({QStringLiteral("1"), QStringLiteral("stale")}));
    options.SetFileTypeListView();
    EXPECT_EQ(sheet.FileTypeListView->Count(), 0);
    EXPECT_TRUE(responder.Shown.empty());
    // An empty file (0 bytes) counts as missing, a file with only the mark as an empty list.
    WriteFile(SharedFileTypeFile(ftlOpen), QByteArray());
    WriteFile(InitFileTypeFile(ftlOpen), List(kOpen));
    WriteFile(SharedFileTypeFile(ftlSave), Utf16(QString()));
    WriteFile(InitFileTypeFile(ftlSave), List(kSave));
    options.SetFileTypes_Init();
    EXPECT_EQ(CommonOptionDatas().OpenFileTypeFilter,
              QStringLiteral("テキスト(*.txt)|*.txt|すべて(*.*)|*.*|"));
    EXPECT_EQ(ReadFile(InstanceFileTypeFile(ftlOpen)), List(kOpen));
    EXPECT_EQ(CommonOptionDatas().SaveFileTypeFilter, QString());
    EXPECT_EQ(ReadFile(InstanceFileTypeFile(ftlSave)), Utf16(QString()));
}

TEST_F(FileTypes, TheShippedListsReachTheDataFolderAndTheFilters) {
    CopyFactoryFiles();
    for (const char* name : {"MZ_Init.oft", "MZ_Init.sft", "MZ_Init.nde"})
        EXPECT_EQ(ReadFile(MirezaDatas().AppDataDir + QStringLiteral("/Init/") + QLatin1String(name)),
                  ReadFile(QStringLiteral(MRZA_RESOURCES_DIR "/Init/") + QLatin1String(name)))
            << name;
    options.SetFileTypes_Init();
    for (const QString& filter :
         {CommonOptionDatas().OpenFileTypeFilter, CommonOptionDatas().SaveFileTypeFilter}) {
        EXPECT_TRUE(
            filter.startsWith(QStringLiteral("テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*|")))
            << filter.toStdString();
        EXPECT_TRUE(filter.endsWith(u'|'));
        EXPECT_EQ(filter.count(u'|') % 2, 0);
    }
    // Every shipped entry is read, and the unused one stays out of the filter.
    const std::vector<TFileTypeEntry> open =
        ReadFileTypeEntries(FileTypeFileText(ReadFile(InitFileTypeFile(ftlOpen))));
    ASSERT_GE(open.size(), 10u);
    EXPECT_EQ(CommonOptionDatas().OpenFileTypeFilter.count(u'|'),
              2 * std::count_if(open.begin(), open.end(), [](const TFileTypeEntry& e) { return e.Used; }));
    EXPECT_FALSE(CommonOptionDatas().OpenFileTypeFilter.contains(QStringLiteral("*.js")));
    options.SetInitDoNotDropFileExts();
    EXPECT_EQ(options.DoNotDropFileExtMemo, DefaultDoNotDropFileExts());
    EXPECT_EQ(DefaultDoNotDropFileExts().size(), 27);
}

TEST_F(Sheet, KeysAddDeleteAndMoveRowsAndKeepTheNumbers) {
    EXPECT_EQ(Rows(), (QStringList{"1 テキスト(*.txt) +", "2 ログ(*.log) -", "3 すべて(*.*) +"}));
    EXPECT_EQ(sheet->FileTypeLabel->text(), QStringLiteral("「読み込み」ファイルの種類リスト(&Y)"));
    view->setFocus();
    whenShown<TFileTypeForm>([](TFileTypeForm* f) {
        EXPECT_EQ(f->TempCaption, QStringLiteral("ファイルの種類‐追加"));
        Enter(f, QStringLiteral("CSV(*.csv)"), QStringLiteral("*.csv"));
    });
    QTest::keyClick(view, Qt::Key_Insert);
    EXPECT_EQ(Rows().value(3), QStringLiteral("4 CSV(*.csv) +"));
    EXPECT_EQ(view->ItemIndex(), 3);
    EXPECT_TRUE(options.FileTypeChanged);
    // U moves the focused row up; D moves it back down.
    QTest::keyClick(view, Qt::Key_U);
    EXPECT_EQ(Rows(),
              (QStringList{"1 テキスト(*.txt) +", "2 ログ(*.log) -", "3 CSV(*.csv) +", "4 すべて(*.*) +"}));
    QTest::keyClick(view, Qt::Key_U);
    QTest::keyClick(view, Qt::Key_D);
    EXPECT_EQ(Rows().value(2), QStringLiteral("3 CSV(*.csv) +"));
    // Delete asks first; No keeps the row, Yes deletes it and closes the gap in the numbers.
    view->clearSelection();
    view->ItemIndex_Power(1);
    {
        ScriptedResponder responder;
        responder.Answer({mrNo, mrYes});
        QTest::keyClick(view, Qt::Key_Delete);
        EXPECT_EQ(view->Count(), 4);
        QTest::keyClick(view, Qt::Key_Delete);
        ASSERT_EQ(responder.Shown.size(), 2u);
        EXPECT_EQ(responder.LastText(), QStringLiteral("選択しているファイルの種類を\r\n削除しますか？"));
    }
    EXPECT_EQ(Rows(), (QStringList{"1 テキスト(*.txt) +", "2 CSV(*.csv) +", "3 すべて(*.*) +"}));
    // Without the question a Delete deletes at once; the next row becomes the one a Delete removes.
    sheet->FileTypeConfirmDeletePopItem->trigger();
    EXPECT_FALSE(options.FileTypeConfirmDelete);
    {
        ScriptedResponder responder;
        QTest::keyClick(view, Qt::Key_Delete);
        EXPECT_TRUE(responder.Shown.empty());
    }
    EXPECT_EQ(Rows(), (QStringList{"1 テキスト(*.txt) +", "2 すべて(*.*) +"}));
    // Keys with modifiers are not commands; Ctrl+Shift+A clears the selection.
    QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(view->Count(), 2);
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(SelectedFileTypeRow(view), -1);
}

TEST_F(Sheet, NamesAndMasksAreUniqueWithoutRegardToCase) {
    view->setFocus();
    ScriptedResponder responder;
    // A name differing only in case is refused with the number of the row that has it; the form stays open.
    whenShown<TFileTypeForm>([&](TFileTypeForm* f) {
        Enter(f, QStringLiteral("すべて(*.*)"), QStringLiteral("*.x"));
        Enter(f, QStringLiteral("テキスト(*.TXT)"), QStringLiteral("*.x"));
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(responder.LastText(),
                  QStringLiteral("テキスト(*.TXT)\r\nは既に No1 の種類名として存在します。\r\n"
                                 "同名の種類を複数定義することはできません。"));
        Enter(f, QStringLiteral("X"), QStringLiteral("*.LOG"));
        EXPECT_EQ(responder.LastText(),
                  QStringLiteral("*.LOG\r\nは既に No2 のファイルマスクとして存在します。\r\n"
                                 "同じファイルマスクを複数定義することはできません。"));
        QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(sheet->FileTypeAddBtn, Qt::LeftButton);
    EXPECT_EQ(view->Count(), 3);
    EXPECT_EQ(responder.Shown.size(), 3u);
    EXPECT_EQ(responder.Shown[0].DlgType, mtInformation);
    // Changing an entry to its own name (in other case) and mask is accepted.
    responder.Shown.clear();
    view->clearSelection();
    view->ItemIndex_Power(1);
    whenShown<TFileTypeForm>([&](TFileTypeForm* f) {
        EXPECT_EQ(f->TempCaption, QStringLiteral("ファイルの種類‐変更"));
        EXPECT_EQ(f->NameEdit->text(), QStringLiteral("ログ(*.log)"));
        Enter(f, QStringLiteral("ログ(*.LOG)"), QStringLiteral("*.log"));
    });
    QTest::mouseClick(sheet->FileTypeChangeBtn, Qt::LeftButton);
    EXPECT_TRUE(responder.Shown.empty());
    EXPECT_EQ(Rows().value(1), QStringLiteral("2 ログ(*.LOG) -"));
    // ... but not to the name of another row.
    whenShown<TFileTypeForm>([&](TFileTypeForm* f) {
        Enter(f, QStringLiteral("テキスト(*.txt)"), QStringLiteral("*.log"));
        QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(sheet->FileTypeChangeBtn, Qt::LeftButton);
    EXPECT_EQ(responder.Shown.size(), 1u);
    EXPECT_EQ(Rows().value(1), QStringLiteral("2 ログ(*.LOG) -"));
}

TEST(FileTypeForm, EmptyLongAndBarEntriesAreRefused) {
    const QString long257(257, u'x'), long256(256, u'x');
    const struct {
        QString Name, Mask, Message;
    } rows[] = {
        {"", "*.a", "種類を入力してください。"},
        {"A", "", "ファイルマスクを入力してください。"},
        {"A|B", "*.a", "種類に「|」を含むことはできません。"},
        {"A", "*.a|*.b", "ファイルマスクに「|」を含むことはできません。"},
        {long257, "*.a", "種類は256文字以内で入力してください。"},
        {"A", long257, "ファイルマスクは256文字以内で入力してください。"},
        {long256, long256, ""},
    };
    TM_ListView view;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Message.toStdString());
        TFileTypeForm form;
        form.FileTypeListView = &view;
        ScriptedResponder responder;
        form.show();
        form.NameEdit->setText(r.Name);
        form.MaskEdit->setText(r.Mask);
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        EXPECT_EQ(responder.LastText(), r.Message);
        EXPECT_EQ(form.FileTypeResult, r.Message.isEmpty());
        EXPECT_EQ(form.isVisible(), !r.Message.isEmpty());
    }
}

TEST_F(Sheet, SwitchingKeepsBothListsEditsUntilOkOrCancel) {
    auto switchLists = [&] { QTest::mouseClick(sheet->FileTypeBtn, Qt::LeftButton); };
    sheet->FileTypeAddItem(QStringLiteral("CSV"), QStringLiteral("*.csv"));
    switchLists();
    EXPECT_EQ(options.CurrentSetFileType, ftlSave);
    EXPECT_EQ(sheet->FileTypeLabel->text(), QStringLiteral("「保存」ファイルの種類リスト(&Y)"));
    EXPECT_EQ(Rows(), (QStringList{"1 テキスト(*.txt) +", "2 HTML(*.html) +"}));
    view->clearSelection();
    view->ItemIndex_Power(0);
    sheet->FileTypeConfirmDeletePopItem->trigger();
    sheet->FileTypeDelete();
    sheet->FileTypeListViewAllCheck(false);
    switchLists();
    EXPECT_EQ(Rows(), (QStringList{"1 テキスト(*.txt) +", "2 ログ(*.log) -", "3 すべて(*.*) +", "4 CSV +"}));
    switchLists();
    EXPECT_EQ(Rows(), (QStringList{"1 HTML(*.html) -"}));
    // The lists in force are untouched until OK.
    EXPECT_EQ(ReadFile(InstanceFileTypeFile(ftlOpen)), List(kOpen));
    EXPECT_EQ(CommonOptionDatas().SaveFileTypeFilter,
              QStringLiteral("テキスト(*.txt)|*.txt|HTML(*.html)|*.html;*.htm|"));
    // Cancel: the next showing starts again from this instance's lists.
    options.SetFileTypeListView();
    EXPECT_EQ(Rows(), (QStringList{"1 テキスト(*.txt) +", "2 HTML(*.html) +"}));
    // OK after the same edits: both lists go to this instance's copies, the shared lists and the filters.
    view->clearSelection();
    view->ItemIndex_Power(1);
    sheet->FileTypeDelete();
    switchLists();
    sheet->FileTypeAddItem(QStringLiteral("CSV"), QStringLiteral("*.csv"));
    EXPECT_TRUE(options.FileTypeChanged);
    options.SetFileTypes();
    EXPECT_EQ(CommonOptionDatas().OpenFileTypeFilter,
              QStringLiteral("テキスト(*.txt)|*.txt|すべて(*.*)|*.*|CSV|*.csv|"));
    EXPECT_EQ(CommonOptionDatas().SaveFileTypeFilter, QStringLiteral("テキスト(*.txt)|*.txt|"));
    for (const uint8_t kind : {ftlOpen, ftlSave})
        EXPECT_EQ(ReadFile(SharedFileTypeFile(kind)), ReadFile(InstanceFileTypeFile(kind)));
    EXPECT_EQ(Dump(ReadFileTypeEntries(FileTypeFileText(ReadFile(SharedFileTypeFile(ftlSave))))),
              Dump({{true, "テキスト(*.txt)", "*.txt"}}));
}

TEST_F(Sheet, AnotherInstanceTakesTheSharedListsForItsNextShowing) {
    const std::vector<TFileTypeEntry> changed = {{true, QStringLiteral("新"), QStringLiteral("*.new")}};
    WriteFile(SharedFileTypeFile(ftlOpen), List(changed));
    options.SetFileTypeDataFiles();
    EXPECT_EQ(ReadFile(InstanceFileTypeFile(ftlOpen)), List(changed));
    EXPECT_EQ(ReadFile(InstanceFileTypeFile(ftlSave)), List(kSave));
    EXPECT_EQ(view->Count(), 3);
    options.SetFileTypeListView();
    EXPECT_EQ(Rows(), (QStringList{"1 新 +"}));
}

TEST_F(Sheet, LoadingRestoringAndTheFactoryList) {
    ScriptedResponder responder;
    // A file holding only the byte-order mark leaves the rows as they are; so does one without the mark.
    const QString onlyMark = PathInHome(QStringLiteral("mark.oft")),
                  noMark = PathInHome(QStringLiteral("plain.oft"));
    WriteFile(onlyMark, Utf16(QString()));
    WriteFile(noMark, Utf16(QStringLiteral("1\r\nA\r\n*.a\r\n"), false));
    options.ReadFileType(onlyMark, true);
    EXPECT_EQ(view->Count(), 3);
    EXPECT_TRUE(responder.Shown.empty());
    options.ReadFileType(noMark, true);
    EXPECT_EQ(view->Count(), 3);
    EXPECT_EQ(responder.Shown.size(), 1u);
    // A list file read with copying becomes the working copy and a change of the list.
    const QString other = PathInHome(QStringLiteral("other.oft"));
    WriteFile(other, List(kSave));
    options.ReadFileType(other, true);
    EXPECT_EQ(view->Count(), 2);
    EXPECT_EQ(ReadFile(TempFileTypeFile(ftlOpen)), List(kSave));
    EXPECT_TRUE(options.FileTypeChanged);
    // "元に戻す" reads the shared list again.
    responder.Answer({mrYes});
    sheet->findChild<QAction*>(QStringLiteral("FileTypeRestorePopItem"))->trigger();
    EXPECT_EQ(responder.Shown.back().Text,
              QStringLiteral("「読み込み」ファイルの種類リストを\r\n元に戻しますか？"));
    EXPECT_EQ(view->Count(), 3);
    // Without the factory file "初期設定" says so and changes nothing.
    responder.Shown.clear();
    responder.Answer({mrYes});
    QTest::mouseClick(sheet->FileTypeInitBtn, Qt::LeftButton);
    ASSERT_EQ(responder.Shown.size(), 2u);
    EXPECT_EQ(responder.Shown[0].Text,
              QStringLiteral("「読み込み」のファイルの種類リストを\r\n初期設定に戻しますか？"));
    EXPECT_EQ(responder.Shown[1].Text, QStringLiteral("「読み込み」のファイルの種類初期化ファイル\r\n") +
                                           InitFileTypeFile(ftlOpen) +
                                           QStringLiteral("\r\nを開くことができません。"));
    EXPECT_EQ(responder.Shown[1].DlgType, mtError);
    EXPECT_EQ(view->Count(), 3);
    // With it, the factory list replaces the rows.
    CopyFactoryFiles();
    responder.Answer({mrYes});
    QTest::mouseClick(sheet->FileTypeInitBtn, Qt::LeftButton);
    EXPECT_EQ(view->Item(0)->text(1), QStringLiteral("テキストファイル(*.txt)"));
    EXPECT_EQ(ReadFile(TempFileTypeFile(ftlOpen)), ReadFile(InitFileTypeFile(ftlOpen)));
}

TEST_F(Sheet, SavingAListFileWritesTheRowsAsShown) {
    const QString target = PathInHome(QStringLiteral("lists/mine.oft"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    view->Item(0)->setCheckState(0, Qt::Unchecked);
    whenShown<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("SaveDialog"));
        AnswerFileDialog(d, target);
    });
    QTest::mouseClick(sheet->FileTypeSaveBtn, Qt::LeftButton);
    std::vector<TFileTypeEntry> expected = kOpen;
    expected[0].Used = false;
    EXPECT_EQ(ReadFile(target), List(expected));
    // Loading it back into the save list.
    QTest::mouseClick(sheet->FileTypeBtn, Qt::LeftButton);
    ASSERT_EQ(options.CurrentSetFileType, ftlSave);
    whenShown<QFileDialog>([&](QFileDialog* d) { AnswerFileDialog(d, target); });
    QTest::mouseClick(sheet->FileTypeLoadBtn, Qt::LeftButton);
    EXPECT_EQ(Rows(), (QStringList{"1 テキスト(*.txt) -", "2 ログ(*.log) -", "3 すべて(*.*) +"}));
    EXPECT_EQ(ReadFile(TempFileTypeFile(ftlSave)), List(expected));
    // The save list keeps its own extension for the next dialog, though a ".oft" file was chosen.
    QString dir, ext;
    ReadReg_Dir_Ext(QStringLiteral("FileTypes_Save\\"), dir, ext);
    EXPECT_EQ(ext, QStringLiteral(".sft"));
    EXPECT_EQ(dir, QFileInfo(target).absolutePath());
}

TEST_F(Sheet, TheViewStateIsKeptPerListAndInTheRegistry) {
    view->setColumnWidth(1, 123);
    view->clearSelection();
    view->ItemIndex_Power(2);
    QTest::mouseClick(sheet->FileTypeBtn, Qt::LeftButton);
    EXPECT_EQ(options.ColWidth_Open[1], 123);
    EXPECT_EQ(options.ItemIndex_Open, 2);
    EXPECT_EQ(view->columnWidth(1), 100);
    QTest::mouseClick(sheet->FileTypeBtn, Qt::LeftButton);
    EXPECT_EQ(view->columnWidth(1), 123);
    EXPECT_EQ(view->ItemIndex(), 2);
    options.FileTypeConfirmDelete = false;
    options.RegisWrite_FileType();
    TCommonOptionForm other;
    other.RegisRead_FileType();
    EXPECT_EQ(other.ColWidth_Open[1], 123);
    EXPECT_EQ(other.ItemIndex_Open, 2);
    EXPECT_FALSE(other.FileTypeConfirmDelete);
    EXPECT_EQ(other.CurrentSetFileType, ftlOpen);
    // Values outside their range read as the defaults.
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().CommonOptionPath + QStringLiteral("FileType\\"), false));
    reg->WriteInteger(QStringLiteral("FileTypeChangeIndex"), 7);
    reg->WriteInteger(QStringLiteral("ColWidth_Save_2"), -5);
    reg->WriteInteger(QStringLiteral("FontSize"), 0);
    reg->CloseKey();
    other.RegisRead_FileType();
    EXPECT_EQ(other.CurrentSetFileType, ftlOpen);
    EXPECT_EQ(other.ColWidth_Save[2], 100);
    EXPECT_EQ(other.FileTypeFontSize, 9);
}

TEST_F(FileTypes, DropSettingsGoThroughTheirKey) {
    // Without the key the defaults hold and the memo keeps its lines.
    options.DoNotDropFileExtMemo = {QStringLiteral("txt // a comment"), QStringLiteral(" exe"), QString(),
                                    QStringLiteral("Exe")};
    options.FDropFileNum = 3;
    RegisRead_DropFile();
    EXPECT_EQ(options.FDropFileNum, 20);
    EXPECT_EQ(options.FDoNotDropFileExts, (QStringList{"txt", "exe", "Exe"}));
    // Written and read back whole.
    options.FDoDropFileNum = false;
    options.FDropFileNum = 5;
    options.FDoDropFileExt = false;
    options.DoNotDropFileExtMemo = {QStringLiteral("bak"), QStringLiteral("exe")};
    RegisWrite_DropFile();
    TCommonOptionForm other;
    CommonOptionDatas().CommonOptionForm = &other;
    RegisRead_DropFile();
    EXPECT_FALSE(other.FDoDropFileNum);
    EXPECT_EQ(other.FDropFileNum, 5);
    EXPECT_FALSE(other.FDoDropFileExt);
    EXPECT_EQ(other.DoNotDropFileExtMemo, (QStringList{"bak", "exe"}));
    EXPECT_EQ(other.FDoNotDropFileExts, (QStringList{"bak", "exe"}));
    // An empty memo leaves no stale lines in the key.
    other.DoNotDropFileExtMemo.clear();
    RegisWrite_DropFile();
    other.DoNotDropFileExtMemo = {QStringLiteral("x")};
    RegisRead_DropFileA();
    EXPECT_TRUE(other.DoNotDropFileExtMemo.isEmpty());
    CommonOptionDatas().CommonOptionForm = &options;
}

TEST_F(FileTypes, TheDropMemoTakesOnlyTheNumberedLinesBelowCount) {
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().CommonOptionPath + QStringLiteral("DropFile\\"), true));
    // Written out of order, with an empty line, a number past Count and names that are no plain numbers.
    const std::pair<const char*, const char*> lines[] = {{"2", "c"},         {"0", "a"}, {"1", ""},
                                                         {"01", "x"},        {"3", "d"}, {"-1", "y"},
                                                         {"Count", nullptr}, {"4", "z"}};
    for (const auto& [name, text] : lines) {
        if (text)
            reg->WriteString(QLatin1String(name), QLatin1String(text));
        else
            reg->WriteInteger(QLatin1String(name), 4);
    }
    reg->WriteInteger(QStringLiteral("DropFileNum"), 2000);
    reg->CloseKey();
    RegisRead_DropFile();
    EXPECT_EQ(options.DoNotDropFileExtMemo, (QStringList{"a", "c", "d"}));
    EXPECT_EQ(options.FDropFileNum, 20);
    EXPECT_TRUE(options.FDoDropFileNum);
    // A line stored as another kind is an error, as it is when read by name.
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().CommonOptionPath + QStringLiteral("DropFile\\"), false));
    reg->WriteInteger(QStringLiteral("2"), 7);
    reg->CloseKey();
    EXPECT_THROW(RegisRead_DropFile(), plat::ERegistryException);
}

TEST_F(FileTypes, TheFactoryDoNotDropList) {
    ScriptedResponder responder;
    options.DoNotDropFileExtMemo = {QStringLiteral("x")};
    // Without the key the dialog's memo takes the factory list, here missing.
    RegisRead_DropFileA();
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_EQ(responder.LastText(), QStringLiteral("ドロップファイルしない拡張子の初期化ファイル\r\n") +
                                        InitDoNotDropFileExtsFile() +
                                        QStringLiteral("\r\nを開くことができません。"));
    EXPECT_EQ(options.DoNotDropFileExtMemo, QStringList{"x"});
    CopyFactoryFiles();
    responder.Answer({mrNo, mrYes});
    options.InitDoNotDropFileExtBtnClick();
    EXPECT_EQ(options.DoNotDropFileExtMemo, QStringList{"x"});
    options.InitDoNotDropFileExtBtnClick();
    EXPECT_EQ(responder.LastText(),
              QStringLiteral("ドロップファイルしない拡張子リストを初期設定に戻しますか？"));
    EXPECT_EQ(options.DoNotDropFileExtMemo, DefaultDoNotDropFileExts());
    options.SetNoDropFileExts();
    EXPECT_TRUE(options.FDoNotDropFileExts.contains(QStringLiteral("exe")));
}

// The rows' items of the list's pop-up menu are offered only when they have rows to act on.
TEST_F(Sheet, RowItemsOfThePopupNeedRows) {
    const auto offered = [&] {
        emit view->customContextMenuRequested(QPoint(5, 5));
        QStringList on;
        for (const char* n : {"FileTypeDeletePopItem", "FileTypeAllCheckPopItem", "FileTypeNoCheckPopItem",
                              "FileTypeAddPopItem"})
            if (sheet->FileTypePopupMenu->findChild<QAction*>(QLatin1String(n))->isEnabled())
                on << QLatin1String(n);
        sheet->FileTypePopupMenu->hide();
        return on;
    };
    view->clearSelection();
    view->SetItemIndex(1);
    view->Item(1)->setSelected(true);
    EXPECT_EQ(offered(), (QStringList{"FileTypeDeletePopItem", "FileTypeAllCheckPopItem",
                                      "FileTypeNoCheckPopItem", "FileTypeAddPopItem"}));
    view->clearSelection();
    EXPECT_EQ(offered(),
              (QStringList{"FileTypeAllCheckPopItem", "FileTypeNoCheckPopItem", "FileTypeAddPopItem"}));
    view->clear();
    EXPECT_EQ(offered(), QStringList{"FileTypeAddPopItem"});
}
