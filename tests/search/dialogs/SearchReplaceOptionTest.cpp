// The search dialog's option files: which keys a save writes for each page set and kind, a round
// trip through reset and load, the memo's line keys, files refused for their encoding, values out
// of range, the kind prefixes, the automatic and temporary files and a save with no page chosen.
#include "DocumentWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/M_ComboBoxes.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Regis.h"
#include "search/SearchReplaceOption.h"
#include "search/dialogs/SearchF.h"
#include "search/dialogs/SearchOptionF.h"
#include "search/dialogs/SearchReplaceOptionSelectF.h"

namespace {

// Checks the option files from two sides: through the widgets of a live search dialog and through
// the raw ini keys that end up on disk. Apart from the prefix test, each test builds a
// DocumentWindowFixture and calls OpenKind, which puts the kind and the replace flag into
// SearchFormDatas before showing the dialog over a document. A test then sets controls, saves,
// loads or clicks, and compares either the controls or the file. Messages go to fx.responder, so
// an answer must be queued before the click that asks for it. The last two tests also follow the
// option list windows, whose state is shared through SearchOptionDatas.
const QString kSection = QStringLiteral("SearchReplaceOption");

// The dialog shown over a document for Kind; the file-condition pages get the controls whose
// keys the tests look at.
TSearchForm* OpenKind(DocumentWindowFixture& fx, TSearchMenu Kind, bool Replace) {
    TChildEditorForm* w = fx.Open();
    if (!w) return nullptr;
    // The dialog is not returned by the click; it is looked up by name afterwards, once the
    // pending events have been processed.
    w->CHI_FindItemClick();
    QCoreApplication::processEvents();
    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
    if (!f) return nullptr;
    // FileSizeCheck stands for the whole group: if it is there, the memo, the other check box and
    // the unit items were added by an earlier call. Without this guard a second OpenKind on the
    // same dialog would make duplicate controls and list B to GB twice.
    if (!f->findChild<QCheckBox*>(QStringLiteral("FileSizeCheck"))) {
        auto* size = new QCheckBox(f->FileOpt1_TabSheet);
        size->setObjectName(QStringLiteral("FileSizeCheck"));
        f->SizeUnitComboBox->addItems({"B", "KB", "MB", "GB"});
        auto* memo = new QPlainTextEdit(f->FileOpt2_TabSheet);
        memo->setObjectName(QStringLiteral("DoNotSearchFileExtMemo"));
        auto* ext = new QCheckBox(f->FileOpt2_TabSheet);
        ext->setObjectName(QStringLiteral("DoNotSearchFileExtCheck"));
    }
    // ShowFormBySearchMenu receives only the replace flag, so the kind has to be in the shared
    // data before the call.
    SearchFormDatas().SearchMenuKind = Kind;
    SearchFormDatas().SearchReplacing = Replace;
    f->ShowFormBySearchMenu(Replace);
    return f;
}

QPlainTextEdit* Memo(TSearchForm* f) {
    return f->findChild<QPlainTextEdit*>(QStringLiteral("DoNotSearchFileExtMemo"));
}

// Reads through a new ini object, so the keys come from the file on disk and not from an object
// that a test still holds from before the save.
QStringList KeysOf(const QString& File) {
    return TM_MemIniFile(File).ReadSection(kSection);
}

} // namespace

// Runs a table of kinds and page sets against one file. The present and absent lists are samples:
// a key in neither list goes unchecked, except in the ファイル条件2 case, which looks at each key
// written.
TEST(SearchOptionFile, EachPageSetAndKindWritesOnlyTheKeysOfVisibleSelectedPages) {
    DocumentWindowFixture fx;
    const QString file = testsupport::PathInHome(QStringLiteral("opt/a.sro"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    struct Case {
        const char* name;
        TSearchMenu kind;
        bool replace;
        TSearchReplaceOptionSet set;
        QStringList present, absent;
    };
    // In the last case both chosen pages are hidden for a plain search. The save must still return
    // true and write none of their keys, unlike a save with an empty set, which returns false.
    const Case cases[] = {
        {"search, all pages", smSearch, false, {sroAll}, {"SearchWord", "roNoneCheck", "DoSkipCheck"},
         {"ReplaceWord", "FSLDirComboBox", "FRBO_MakeBackupFileCheck", "FileSizeCheck", "ReplaceConfirmCheck"}},
        {"folder replace, all pages", smExternalFolder, true, {sroAll},
         {"ReplaceWord", "FSLDirComboBox", "FRBO_ChangeExtComboBox", "FileSizeCheck", "SizeUnitComboBox_ItemIndex",
          "DoNotSearchFileExtCheck", "DoNotSearchFileExtMemo_Lines_Count", "SearchFileMask"},
         {}},
        {"folder replace, 基本 only", smExternalFolder, true, {sroBase}, {"SearchWord", "SearchFileMask"},
         {"roNoneCheck", "FSLDirComboBox", "FileSizeCheck", "DoNotSearchFileExtCheck"}},
        {"folder replace, ファイル条件2 only", smExternalFolder, true, {sroFileOpt2},
         {"DoNotSearchFileExtCheck", "NoSearchCharCodeCheck"}, {"SearchWord", "FileSizeCheck", "FSLDirComboBox"}},
        {"search, hidden page chosen", smSearch, false, {sroFSL, sroFileOpt1}, {}, {"FSLDirComboBox", "FileSizeCheck"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSearchForm* f = OpenKind(fx, c.kind, c.replace);
        ASSERT_NE(f, nullptr);
        // The file held every key before; a save keeps only what it writes now.
        TM_MemIniFile old(file);
        // FileSizeCheck is a leftover that has to vanish wherever the case lists it as absent,
        // while the key in section Other has to survive. Because the cases share one path, from
        // the second case on the file also holds what the case before it saved.
        old.WriteString(kSection, QStringLiteral("FileSizeCheck"), QStringLiteral("0"));
        old.WriteString(QStringLiteral("Other"), QStringLiteral("Kept"), QStringLiteral("1"));
        old.UpdateFile();
        ASSERT_TRUE(f->WriteSearchReplaceOption(file, c.set));
        const QStringList keys = KeysOf(file);
        for (const QString& k : c.present) EXPECT_TRUE(keys.contains(k)) << qPrintable(k);
        for (const QString& k : c.absent) EXPECT_FALSE(keys.contains(k)) << qPrintable(k);
        // Checks the names of all keys by prefix, so a key that leaks in from another page fails
        // here even if the absent list does not name it.
        if (c.set.Contains(sroFileOpt2) && !c.set.Contains(sroAll)) {
            for (const QString& k : keys)
                EXPECT_TRUE(k.startsWith(QStringLiteral("DoNotSearch")) || k.startsWith(QStringLiteral("NoSearch")))
                    << qPrintable(k);
        }
        EXPECT_EQ(TM_MemIniFile(file).ReadString(QStringLiteral("Other"), QStringLiteral("Kept"), {}), "1");
        f->close();
    }
}

// Saves the same dialog state twice, once with all pages and once with the base page alone, then
// resets and loads each file in turn. The reset in between matters: without it the controls would
// still hold the saved values and a load that did nothing would pass.
TEST(SearchOptionFile, ResetAndLoadBringBackWhatWasSavedAndMissingPagesReadAsDefaults) {
    DocumentWindowFixture fx;
    TSearchForm* f = OpenKind(fx, smExternalFolder, true);
    ASSERT_NE(f, nullptr);
    const QString file = testsupport::PathInHome(QStringLiteral("all.sro"));
    const QString baseOnly = testsupport::PathInHome(QStringLiteral("base.sro"));
    auto* fileSize = f->findChild<QCheckBox*>(QStringLiteral("FileSizeCheck"));
    // Blanks at both ends are what a plain ini value easily loses. The word has to come back with
    // all four of them.
    f->SearchComboBox->setEditText(QStringLiteral("  two blanks  "));
    f->CharacterCheck->setChecked(true);
    f->DefinedAnalysisCharCountIncDec->SetCount(12345);
    f->FRBO_ChangeExtComboBox->setEditText(QStringLiteral("old"));
    f->SetReplaceListShowTypeIndex(0);
    fileSize->setChecked(false);
    f->SizeUnitComboBox->setCurrentIndex(0);
    // Three lines with an empty one in the middle, so that the count and the number of stored
    // lines differ.
    Memo(f)->setPlainText(QStringLiteral("exe\n\ndll"));
    ASSERT_TRUE(f->WriteSearchReplaceOption(file, {sroAll}));
    ASSERT_TRUE(f->WriteSearchReplaceOption(baseOnly, {sroBase}));

    // The memo keeps its count and only the lines that hold text.
    const TM_MemIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger(kSection, QStringLiteral("DoNotSearchFileExtMemo_Lines_Count"), -1), 3);
    // Line keys count from 0 and keep the original positions: exe is Lines0, the empty line would
    // be Lines1 and gets no key, and dll stays Lines2 instead of moving up.
    EXPECT_TRUE(ini.ValueExists(kSection, QStringLiteral("DoNotSearchFileExtMemo_Lines0")));
    EXPECT_FALSE(ini.ValueExists(kSection, QStringLiteral("DoNotSearchFileExtMemo_Lines1")));
    EXPECT_TRUE(ini.ValueExists(kSection, QStringLiteral("DoNotSearchFileExtMemo_Lines2")));

    ASSERT_TRUE(f->InitSearchReplaceOption({sroAll}));
    EXPECT_EQ(f->SearchComboBox->currentText(), QString());
    // One value sits in two controls, the number in the IncDec and its text with a thousands
    // separator in the combo box. Both are checked because they could drift apart.
    EXPECT_EQ(f->DefinedAnalysisCharCountIncDec->Count(), 10000);
    EXPECT_EQ(f->DefinedAnalysisCharCountComboBox->currentText(), QStringLiteral("10,000"));
    EXPECT_EQ(f->ReplaceListShowTypeIndex(), 2);
    EXPECT_TRUE(fileSize->isChecked());
    EXPECT_EQ(Memo(f)->toPlainText().split(u'\n').size(), 43);

    ASSERT_TRUE(f->ReadSearchReplaceOption(file, {sroAll}));
    EXPECT_EQ(f->SearchComboBox->currentText(), QStringLiteral("  two blanks  "));
    EXPECT_TRUE(f->CharacterCheck->isChecked());
    EXPECT_EQ(f->DefinedAnalysisCharCountIncDec->Count(), 12345);
    EXPECT_EQ(f->DefinedAnalysisCharCountComboBox->currentText(), QStringLiteral("12,345"));
    EXPECT_EQ(f->FRBO_ChangeExtComboBox->currentText(), QStringLiteral("old"));
    EXPECT_EQ(f->ReplaceListShowTypeIndex(), 0);
    EXPECT_FALSE(fileSize->isChecked());
    EXPECT_EQ(f->SizeUnitComboBox->currentIndex(), 0);
    // The load skips the position that has no key, so an empty line does not survive the round
    // trip: three lines were saved and two come back.
    EXPECT_EQ(Memo(f)->toPlainText(), QStringLiteral("exe\ndll"));

    // A file that holds only 基本 gives the defaults of every other page.
    ASSERT_TRUE(f->ReadSearchReplaceOption(baseOnly, {sroAll}));
    EXPECT_TRUE(f->CharacterCheck->isChecked());
    // The load of the full file has just put false, 0 and old into these three controls. Seeing
    // true, 2 and bak therefore shows that missing keys set the default rather than leave the
    // control as it was.
    EXPECT_TRUE(fileSize->isChecked());
    EXPECT_EQ(f->SizeUnitComboBox->currentIndex(), 2);
    EXPECT_EQ(f->FRBO_ChangeExtComboBox->currentText(), QStringLiteral("bak"));
    f->close();
}

// The first half loads a hand-written section with unusual spellings. The second half saves over
// that file and compares it byte for byte with one built through the ini class.
TEST(SearchOptionFile, NamesAndNumbersReadAsTheIniClassReadsThemAndWritingLeavesItsBytes) {
    DocumentWindowFixture fx;
    TSearchForm* f = OpenKind(fx, smExternalFolder, true);
    ASSERT_NE(f, nullptr);
    // Names compare without case, the first of a repeated name wins, and numbers take the ini
    // class's forms (blanks, hexadecimal); a value that is no number reads as the default.
    const QString file = testsupport::PathInHome(QStringLiteral("forms.sro"));
    TM_MemIniFile ini(file);
    // What each line must give: WordCheck appears as 0 and then 1 and ends off; $1 and a 1 after a
    // blank are both on; x is no number and ends off; 2 counts as on because it is not zero. The
    // braces around ab belong to the stored form and are not part of the word.
    ini.SetStrings({"[Other]", "A=1", "[SearchReplaceOption]", "characterCHECK=1", "WordCheck=0", "WordCheck=1",
                    "EnglishCheck=$1", "Regular_ExpressionCheck= 1", "CanDrawSearchedWordCheck=x",
                    "Replace_SearchCodeCheck=2", "searchword={ab}", "SearchObjectComboBox=0x1"});
    ini.UpdateFile();
    const struct {
        QAbstractButton* check;
        bool on;
    } checks[] = {{f->CharacterCheck, true},           {f->WordCheck, false},
                  {f->EnglishCheck, true},             {f->Regular_ExpressionCheck, true},
                  {f->CanDrawSearchedWordCheck, false}, {f->Replace_SearchCodeCheck, true}};
    // Each box starts at the opposite of what is expected, so a line that the load ignores shows
    // up as a failure. The combo box below starts at 0 for the same reason, as 0x1 must give 1.
    for (const auto& c : checks) c.check->setChecked(!c.on);
    f->SearchObjectComboBox->setCurrentIndex(0);
    ASSERT_TRUE(f->ReadSearchReplaceOption(file, {sroAll}));
    for (const auto& c : checks) EXPECT_EQ(c.check->isChecked(), c.on) << qPrintable(c.check->objectName());
    EXPECT_EQ(f->SearchComboBox->currentText(), QStringLiteral("ab"));
    // The index is compared only if the combo box is shown for this kind; for a hidden one the
    // test claims nothing.
    if (f->IsShown(f->SearchObjectComboBox)) {
        EXPECT_EQ(f->SearchObjectComboBox->currentIndex(), 1);
    }

    // A save leaves the bytes that writing the same values name by name through the ini class leaves.
    ASSERT_TRUE(f->WriteSearchReplaceOption(file, {sroAll}));
    const QString expected = testsupport::PathInHome(QStringLiteral("expected.sro"));
    TM_MemIniFile model(expected);
    model.SetStrings({"[Other]", "A=1", "[SearchReplaceOption]", "WordCheck=1"});
    // The model goes through the same history as the real file: a section that stood after Other
    // is erased and then filled again. Section order is part of the bytes compared below.
    model.EraseSection(kSection);
    const QStringList written = TM_MemIniFile(file).ReadSectionValues(kSection);
    // Keeps the comparison from passing on a section that is nearly empty.
    ASSERT_GT(written.size(), 80);
    // Each line is cut at its first equals sign, so a value may contain more of them:
    // SearchWord={a=b} splits into SearchWord and {a=b}.
    for (const QString& line : written)
        model.WriteString(kSection, line.left(line.indexOf(u'=')), line.mid(line.indexOf(u'=') + 1));
    model.UpdateFile();
    EXPECT_EQ(testsupport::ReadFile(file), testsupport::ReadFile(expected));
    f->close();
}

// The first half covers files refused as a whole, the second a readable file whose numbers fit no
// control. A refusal must leave the dialog untouched, while a bad number must not stop the load.
TEST(SearchOptionFile, FilesInOtherEncodingsAndValuesOutOfRangeChangeNothingWrong) {
    DocumentWindowFixture fx;
    TSearchForm* f = OpenKind(fx, smExternalFolder, true);
    ASSERT_NE(f, nullptr);
    const QByteArray text = QStringLiteral("[SearchReplaceOption]\r\nSearchWord={abc}\r\n").toUtf8();
    const QString utf8 = testsupport::PathInHome(QStringLiteral("utf8.sro"));
    testsupport::WriteFile(utf8, text);
    QByteArray noMark;
    // Builds UTF-16LE by hand without the byte order mark, low byte first: the opening bracket,
    // U+005B, becomes 5B 00.
    for (QChar c : QString::fromUtf8(text)) noMark.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const QString utf16 = testsupport::PathInHome(QStringLiteral("nomark.sro"));
    testsupport::WriteFile(utf16, noMark);
    f->SearchComboBox->setEditText(QStringLiteral("kept"));
    for (const QString& file : {utf8, utf16}) {
        SCOPED_TRACE(qPrintable(file));
        // The count has to grow for each file. Otherwise the message left by the first file would
        // satisfy the text check for the second.
        const size_t before = fx.responder.Shown.size();
        EXPECT_FALSE(f->ReadSearchReplaceOption(file, {sroAll}));
        ASSERT_GT(fx.responder.Shown.size(), before);
        EXPECT_TRUE(fx.responder.LastText().contains(QStringLiteral("UTF-16LE(BOM)ではありません。")));
        EXPECT_EQ(f->SearchComboBox->currentText(), QStringLiteral("kept"));
    }

    const QString bad = testsupport::PathInHome(QStringLiteral("bad.sro"));
    TM_MemIniFile ini(bad);
    ini.WriteString(kSection, QStringLiteral("CharCodeComboBox_ItemIndex"), QStringLiteral("7"));
    ini.WriteString(kSection, QStringLiteral("SearchObjectComboBox"), QStringLiteral("-3"));
    ini.WriteString(kSection, QStringLiteral("DefinedAnalysisCharCount"), QStringLiteral("-5"));
    ini.WriteString(kSection, QStringLiteral("FSL_ReplaceListShowTypeGroup"), QStringLiteral("9"));
    // A huge count with no line keys behind it. The load has to end with an empty memo; a loop
    // that took the count at its word would look up two billion keys.
    ini.WriteString(kSection, QStringLiteral("DoNotSearchFileExtMemo_Lines_Count"), QStringLiteral("2000000000"));
    ini.UpdateFile();
    // Start values that differ from the expected ones, so a load that merely skipped the bad
    // numbers would leave 0, 77, 0 and exe behind and fail.
    f->CharCodeComboBox->setCurrentIndex(0);
    f->DefinedAnalysisCharCountIncDec->SetCount(77);
    f->SetReplaceListShowTypeIndex(0);
    Memo(f)->setPlainText(QStringLiteral("exe"));
    ASSERT_TRUE(f->ReadSearchReplaceOption(bad, {sroAll}));
    EXPECT_EQ(f->CharCodeComboBox->currentIndex(), 1);
    // A count of -5 is not raised to the nearest valid number but becomes 10000, the value a reset
    // gives.
    EXPECT_EQ(f->DefinedAnalysisCharCountIncDec->Count(), 10000);
    EXPECT_EQ(f->ReplaceListShowTypeIndex(), 2);
    EXPECT_EQ(Memo(f)->toPlainText(), QString());
    f->close();
}

// Needs no window, as it calls plain functions. The prefixes matter beyond the file name, because
// the CURRENT list sorts files by kind through them.
TEST(SearchOptionFile, KindPrefixesAndTheNamesTheyGive) {
    struct Case {
        uint8_t kind;
        bool replacing;
        const char* prefix;
    };
    // The first letter comes from the kind and the second is R for replacing or S for searching.
    // Kinds 1 and 2 share A, and 3 and 9 share B, so kind 9 with replacing gives BR.
    const Case cases[] = {{1, false, "AS"}, {2, true, "AR"}, {3, false, "BS"}, {9, true, "BR"}, {4, false, "CS"},
                          {5, true, "DR"},  {6, false, "ES"}, {7, true, "FR"},  {8, false, "GS"}};
    for (const Case& c : cases)
        EXPECT_EQ(SearchReplaceOptionTopStr(c.kind, c.replacing), QString::fromLatin1(c.prefix)) << int(c.kind);

    struct NameCase {
        const char* name;
        bool add;
        bool result;
        const char* after;
    };
    // The name is passed by reference and may be changed; the result says whether it carries the
    // prefix afterwards. A missing prefix goes in front of the file name, not the path. An
    // existing one matches without regard to case and is left as typed. An empty name stays empty
    // and gives false even when adding is asked for.
    const NameCase names[] = {{"/d/abc.sro", true, true, "/d/DRabc.sro"},
                              {"/d/drabc.sro", true, true, "/d/drabc.sro"},
                              {"/d/abc.sro", false, false, "/d/abc.sro"},
                              {"", true, false, ""}};
    for (const NameCase& n : names) {
        QString name = QString::fromLatin1(n.name);
        EXPECT_EQ(CheckSearchReplaceOptionTopStr(name, QStringLiteral("DR"), n.add), n.result) << n.name;
        EXPECT_EQ(name, QString::fromLatin1(n.after));
    }
    // The stamp is two digits each for year, month, day, hour, minute and second, so 2026-01-02
    // 03:04:05 becomes 260102030405. Two names made with the same prefix within one second are
    // equal. The folder is given without a closing slash and gets one.
    EXPECT_EQ(AutoSaveSearchOptionFileName(QStringLiteral("/o"), QStringLiteral("AS"),
                                           QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
              QStringLiteral("/o/AS260102030405.sro"));
}

TEST(SearchOptionFile, AutomaticAndTemporaryFilesLieInTheOptionFolder) {
    DocumentWindowFixture fx;
    TSearchForm* f = OpenKind(fx, smSearch, false);
    ASSERT_NE(f, nullptr);
    // The closing slash is needed, since file names are appended directly to this string below.
    f->SearchOptionDir = testsupport::PathInHome(QStringLiteral("auto/AutoSaveOption/"));
    f->SearchComboBox->setEditText(QStringLiteral("first"));
    f->AddSearchOptionFromSearchForm();
    const QStringList autos = QDir(f->SearchOptionDir).entryList({QStringLiteral("*.sro")});
    ASSERT_EQ(autos.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^AS\\d{12}\\.sro$")).match(autos.first()).hasMatch());
    // FF FE is the UTF-16LE byte order mark, without which the dialog refuses to load a file.
    EXPECT_TRUE(testsupport::ReadFile(f->SearchOptionDir + autos.first()).startsWith("\xFF\xFE"));

    // The temporary file: a second save asks, No keeps the first.
    const QString temp = f->SearchOptionDir + QStringLiteral("AStemporary.sro");
    f->WriteTempSearchInfoPopItemClick();
    f->SearchComboBox->setEditText(QStringLiteral("second"));
    // No is queued before the click that raises the question. The box now says second, so reading
    // first afterwards proves both that the old file was kept and that the load took place.
    fx.responder.Answer({mrNo});
    f->WriteTempSearchInfoPopItemClick();
    EXPECT_TRUE(fx.responder.LastText().startsWith(QStringLiteral("一時保存した検索オプションファイルが存在します。")));
    f->ReadTempSearchInfoPopItemClick();
    EXPECT_EQ(f->SearchComboBox->currentText(), QStringLiteral("first"));
    // Removing the file under this exact name also confirms where it was kept: had it been
    // elsewhere, the next click would load it instead of reporting that there is none.
    QFile::remove(temp);
    f->ReadTempSearchInfoPopItemClick();
    EXPECT_EQ(fx.responder.LastText(), QStringLiteral("一時保存した検索オプションファイルは存在しません。"));
    f->close();
}

TEST(SearchOptionFile, TheSelectionWindowTakesNoStoredPlaceTheScreenCannotShow) {
    DocumentWindowFixture fx;
    TSearchForm* f = OpenKind(fx, smSearch, false);
    ASSERT_NE(f, nullptr);
    QRect area;
    GetScreenClientRect(area);
    struct Case {
        const char* name;
        int32_t left, top;  // stored: the search dialog's left and top minus the window's
    };
    // The stored number is dialog minus window, so the signs run backwards: the window's left is
    // the dialog's left minus the stored value. With the dialog at 100 on a screen 1920 wide, -3 *
    // 1920 puts the window at 100 + 5760 = 5860, off to the right.
    const Case cases[] = {
        {"wholly right of and below the screen", -3 * area.width(), -3 * area.height()},
        {"wholly left of and above the screen", 3 * area.width(), 3 * area.height()},
        {"just beside the search dialog", -10, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(AppRegistry()->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("SearchReplaceOptionSelect\\PosSize\\"), true));
        AppRegistry()->WriteInteger(QStringLiteral("Left"), c.left);
        AppRegistry()->WriteInteger(QStringLiteral("Top"), c.top);
        // AppRegistry is shared, so the key is closed again before the window opens and does its
        // own reading.
        AppRegistry()->CloseKey();
        ASSERT_TRUE(f->ShowSearchReplaceOptionSelectForm(1));
        TSearchReplaceOptionSelectForm* s = f->SearchReplaceOptionSelectForm;
        ASSERT_NE(s, nullptr);
        // Asks only that some part of the window lies on the screen, not that all of it fits.
        EXPECT_TRUE(area.intersects(s->geometry())) << s->geometry().x() << "," << s->geometry().y();
        // A place the screen shows is kept (give or take the frames' few pixels).
        if (c.left == -10) {
            // A stored -10 means 10 to the right of and 10 below the dialog, so the difference
            // should be near zero. manhattanLength adds both axes, which makes 6 the allowance for
            // the two together.
            EXPECT_LE((s->geometry().topLeft() - f->geometry().topLeft() - QPoint(10, 10)).manhattanLength(), 6);
        }
        s->close();
        // Lets the closing finish before the next case opens the window again.
        QCoreApplication::processEvents();
    }
    f->close();
}

// Tries an empty page set twice, by a direct call and through the selection window. The file is
// compared by its bytes, so even rewriting it with fewer keys would fail.
TEST(SearchOptionFile, SavingWithNoPageChosenKeepsTheFileAndSaysItDidNotSave) {
    DocumentWindowFixture fx;
    TSearchForm* f = OpenKind(fx, smSearch, false);
    ASSERT_NE(f, nullptr);
    const QString file = testsupport::PathInHome(QStringLiteral("keep.sro"));
    ASSERT_TRUE(f->WriteSearchReplaceOption(file, {sroAll}));
    const QByteArray before = testsupport::ReadFile(file);
    EXPECT_FALSE(f->WriteSearchReplaceOption(file, {}));
    EXPECT_EQ(testsupport::ReadFile(file), before);

    // Through the selection window: nothing ticked, the save is refused and told.
    ASSERT_TRUE(f->ShowSearchReplaceOptionSelectForm(1));
    TSearchReplaceOptionSelectForm* s = f->SearchReplaceOptionSelectForm;
    ASSERT_NE(s, nullptr);
    // Compares only the last eight characters, オプション：保存, so the text in front of them is not
    // checked.
    EXPECT_EQ(s->windowTitle().right(8), QStringLiteral("検索・置換オプション：保存").right(8));
    EXPECT_EQ(s->ExecBtn->text(), QStringLiteral("保存(&L)"));
    EXPECT_TRUE(s->All_Check->isChecked());
    // The window opens with All ticked. That box and the page boxes must both be cleared, or the
    // save would still have a page to write.
    s->All_Check->setChecked(false);
    for (QCheckBox* c : s->PageChecks()) c->setChecked(false);
    QTest::mouseClick(s->ExecBtn, Qt::LeftButton);
    EXPECT_EQ(fx.responder.LastText(), QStringLiteral("保存できませんでした。"));
    EXPECT_EQ(testsupport::ReadFile(file), before);
    // Pages hidden for the kind cannot be chosen.
    EXPECT_TRUE(s->Base_Check->isEnabled());
    EXPECT_FALSE(s->FSL_Check->isEnabled());
    f->close();
}

namespace {

// Returns the list that the ALL or CURRENT switch selects, whether or not it is visible at the
// moment; one test uses it to check that the list is hidden.
TSearchOptionForm* ShownList() {
    const TSearchOptionDatas& o = SearchOptionDatas();
    return o.SearchOptionListAll ? o.SearchOptionForm : o.SearchOptionFormA;
}

// Column 4 holds the search word. The words come in row order from the top, so comparing the whole
// list also checks where new rows go.
QStringList SearchWords(const TSearchOptionForm* L) {
    QStringList words;
    for (int i = 0; i < L->SearchOptionListView->topLevelItemCount(); ++i)
        words << L->SearchOptionListView->topLevelItem(i)->text(4);
    return words;
}

} // namespace

// Walks one pair of list windows through a long sequence in which each step relies on the state
// left by the one before, so steps cannot be moved or dropped singly.
TEST(SearchOptionListFromDialog, ButtonMenuAndSwitchShowOneListAtATimeAndCurrentKeepsTheKind) {
    DocumentWindowFixture fx;
    TSearchForm* f = OpenKind(fx, smSearch, false);
    ASSERT_NE(f, nullptr);
    TSearchOptionDatas& o = SearchOptionDatas();
    o.SearchOptionListAll = true;
    QDir().mkpath(SearchOptionDirectory());
    // Shown with the dialog while automatic showing is on.
    ASSERT_TRUE(o.SearchOptionForm && o.SearchOptionFormA);
    EXPECT_TRUE(o.SearchOptionForm->isVisible());
    EXPECT_FALSE(o.SearchOptionFormA->isVisible());

    // Files of two kinds, both at the top of both lists.
    f->SearchComboBox->setEditText(QStringLiteral("in document"));
    f->AddSearchOption(SearchOptionDirectory() + QStringLiteral("AS260101000000.sro"));
    f->SearchComboBox->setEditText(QStringLiteral("in folder"));
    // Both files are saved while the dialog is in its plain search kind, and only the names
    // differ, AS against DS. When CURRENT later leaves this one out, it can have judged the kind
    // only by the file name.
    f->AddSearchOption(SearchOptionDirectory() + QStringLiteral("DS260101000001.sro"));
    EXPECT_EQ(SearchWords(o.SearchOptionForm), (QStringList{QStringLiteral("in folder"), QStringLiteral("in document")}));
    // While hidden, the CURRENT list still holds the rows of both kinds; it is down to one row
    // after the switch shows it.
    EXPECT_EQ(SearchWords(o.SearchOptionFormA).size(), 2);
    // A file outside the option folder is written but not listed.
    const QString elsewhere = testsupport::PathInHome(QStringLiteral("other/AS260101000002.sro"));
    QDir().mkpath(QFileInfo(elsewhere).absolutePath());
    f->AddSearchOption(elsewhere);
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
    EXPECT_EQ(SearchWords(o.SearchOptionForm).size(), 2);

    // ALL -> CURRENT: the ALL list closes, CURRENT shows only the dialog's kind.
    QTest::mouseClick(o.SearchOptionForm->All_CurrentBtn, Qt::LeftButton);
    EXPECT_FALSE(o.SearchOptionListAll);
    EXPECT_FALSE(o.SearchOptionForm->isVisible());
    ASSERT_TRUE(o.SearchOptionFormA->isVisible());
    EXPECT_EQ(SearchWords(o.SearchOptionFormA), QStringList{QStringLiteral("in document")});
    // And back.
    QTest::mouseClick(o.SearchOptionFormA->All_CurrentBtn, Qt::LeftButton);
    EXPECT_TRUE(o.SearchOptionListAll);
    EXPECT_TRUE(o.SearchOptionForm->isVisible());
    EXPECT_FALSE(o.SearchOptionFormA->isVisible());

    // Closed, the button and the menu item show it again; both lists kept their rows on disk.
    o.SearchOptionForm->close();
    EXPECT_FALSE(o.SearchOptionForm->isVisible());
    QTest::mouseClick(f->OptionListBtn, Qt::LeftButton);
    EXPECT_TRUE(o.SearchOptionForm->isVisible());
    o.SearchOptionForm->close();
    f->ShowOptonListPopItem->trigger();
    EXPECT_TRUE(o.SearchOptionForm->isVisible());
    EXPECT_EQ(SearchWords(o.SearchOptionForm).size(), 2);
    // Showing already, behind the dialog, it comes to the front when asked for.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::mouseClick(f->OptionListBtn, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitForWindowActive(o.SearchOptionForm));

    // Automatic showing off: the dialog opens without the list.
    f->AutoShowOptionListPopItem->trigger();
    EXPECT_FALSE(f->DoAutoShowOptionList);
    // The list is closed by hand before the dialog is opened again, so if it were visible
    // afterwards, that opening would have shown it.
    o.SearchOptionForm->close();
    f->close();
    TSearchForm* again = OpenKind(fx, smSearch, false);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(ShownList()->isVisible());
    again->close();
}

TEST(SearchOptionListFromDialog, RowsApplyBackAndTheAddButtonAndKeyListTheDialogsOptions) {
    DocumentWindowFixture fx;
    TSearchForm* f = OpenKind(fx, smSearch, false);
    ASSERT_NE(f, nullptr);
    // Selects the ALL list, so that SearchOptionForm is the window that ShowSearchOptonList brings
    // up.
    SearchOptionDatas().SearchOptionListAll = true;
    QDir().mkpath(SearchOptionDirectory());
    f->ShowSearchOptonList(true);
    TSearchOptionForm* list = SearchOptionDatas().SearchOptionForm;
    ASSERT_TRUE(list && list->isVisible());
    f->SearchComboBox->setEditText(QStringLiteral("first"));
    f->AddSearchOption(SearchOptionDirectory() + QStringLiteral("AS260101000000.sro"));

    // The add button saves the dialog's present options as a new file at the top.
    f->SearchComboBox->setEditText(QStringLiteral("second"));
    QTest::mouseClick(list->AddBtn, Qt::LeftButton);
    ASSERT_EQ(SearchWords(list), (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
    QString added;
    // The third argument receives the path of row 0, the row just added.
    list->GetFileNameFromList(0, true, added);
    EXPECT_TRUE(QFileInfo::exists(added));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/AS\\d{12}\\.sro$")).match(added).hasMatch());

    // The set button loads the current row's file into the dialog; S on the list does the same.
    f->SearchComboBox->setEditText(QStringLiteral("changed"));
    list->SearchOptionListView->setCurrentItem(list->SearchOptionListView->topLevelItem(1));
    QTest::mouseClick(list->SetBtn, Qt::LeftButton);
    EXPECT_EQ(f->SearchComboBox->currentText(), QStringLiteral("first"));
    list->SearchOptionListView->setCurrentItem(list->SearchOptionListView->topLevelItem(0));
    QTest::keyClick(list->SearchOptionListView, Qt::Key_S);
    EXPECT_EQ(f->SearchComboBox->currentText(), QStringLiteral("second"));

    // A on the list adds too, but only while the dialog shows.
    QTest::qWait(1100);
    f->SearchComboBox->setEditText(QStringLiteral("third"));
    QTest::keyClick(list->SearchOptionListView, Qt::Key_A);
    EXPECT_EQ(SearchWords(list).first(), QStringLiteral("third"));
    f->close();
    const int rows = list->SearchOptionListView->topLevelItemCount();
    // Waits again for a fresh second: if the key still added a file, it would get a new name and a
    // new row, and the count would show it.
    QTest::qWait(1100);
    QTest::keyClick(list->SearchOptionListView, Qt::Key_A);
    EXPECT_EQ(list->SearchOptionListView->topLevelItemCount(), rows);
}
