// The search dialog's histories and folders: what a first run shows and writes, the word folder
// falling back to its default, the count box and its spin, a list button writing its history, and
// a find by Enter rewriting only what changed.
#include "SearchDialogFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStringListModel>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "editor/store/Search_Datas.h"
#include "editor/view/Editors_CurPos.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF_Panels.h"

namespace {

// Runs the menu handler of a freshly opened document window and hands back the form that handler
// created, looked up by its name. Histories and settings a test wants the dialog to read must be
// in place before this call. The result is null when no window opened or no such form exists, so
// callers assert on it before touching a box.
TSearchForm* OpenFind(DocumentWindowFixture& fx) {
    TChildEditorForm* w = fx.Open();
    if (!w) return nullptr;
    w->CHI_FindItemClick();
    QCoreApplication::processEvents();
    return ExistsSearchForm(QStringLiteral("SearchForm"));
}

// A history file as the program writes it: UTF-16LE, each entry ended by CR LF.
void WriteHistory(const QString& Name, const QStringList& Entries) {
    QByteArray bytes;
    // The low byte of each UTF-16 unit goes first, so "a" becomes 61 00 and the entry's end 0D 00
    // 0A 00. No byte order mark is written, and an empty Entries gives an empty file.
    for (const QString& e : Entries)
        for (QChar c : e + QStringLiteral("\r\n")) bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    testsupport::WriteFile(GetComboBoxListDir() + Name, bytes);
}

// Takes the list entries only; the text in the edit line is not part of the result.
QStringList BoxItems(const QComboBox* Box) {
    QStringList items;
    for (int i = 0; i < Box->count(); ++i) items << Box->itemText(i);
    return items;
}

} // namespace

TEST(SearchHistory, FirstRunShowsTheDefaultsAndClosingWritesTheHistories) {
    DocumentWindowFixture fx;
    const QString fsl = testsupport::PathInHome(QStringLiteral("fsl"));
    QDir().mkpath(fsl);
    // Set before the dialog opens, because its folder box is expected to offer this folder as
    // first entry. The path is given without a trailing slash and the box must show it with one.
    MirezaDatas().CurrentFSLDir = fsl;
    TSearchForm* f = OpenFind(fx);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FileComboBox->currentText(), QStringLiteral("*.*"));
    EXPECT_EQ(f->FSLDirComboBox->itemText(0), fsl + u'/');
    EXPECT_EQ(f->SearchWordDirComboBox->currentText(), DefaultSearchWordDir() + u'/');
    EXPECT_TRUE(QFileInfo(DefaultSearchWordDir()).isDir());
    // The same default is checked twice: as text with a separator in the box and as the plain
    // number 10000 in the spin.
    EXPECT_EQ(f->DefinedAnalysisCharCountComboBox->currentText(), QStringLiteral("10,000"));
    EXPECT_EQ(f->DefinedAnalysisCharCountIncDec->Count(), 10000);
    EXPECT_EQ(f->CRLF_SubStrComboBox->currentText(), QStringLiteral("■"));
    // Only typed, never searched for: closing the dialog alone has to put the word into the
    // history.
    QTest::keyClicks(f->SearchComboBox->lineEdit(), QStringLiteral("word"));
    f->close();
    const QString dir = GetComboBoxListDir();
    for (const char* name : {"Search_SearchComboBox.cbl", "Search_FileComboBox.cbl", "SearchWordDirComboBox.cbl",
                             "Search_AnalysisCountComboBox.cbl", "FRBO_ChangeExtComboBox.cbl"})
        EXPECT_TRUE(QFileInfo::exists(dir + QString::fromLatin1(name))) << name;
    // The result-list folder history is written only once it was changed in this run.
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("DSL_WorkDirComboBox.cbl")));
    // The length 12 is passed because the literal holds zero bytes; without it the array would end
    // after "w". It covers six UTF-16 units, the four letters and CR LF, so "word" must be the
    // first entry and a complete one.
    EXPECT_TRUE(testsupport::ReadFile(dir + QStringLiteral("Search_SearchComboBox.cbl"))
                    .startsWith(QByteArray("w\0o\0r\0d\0\r\0\n\0", 12)));
}

TEST(SearchHistory, AWordFolderThatNoLongerExistsGivesTheDefaultFolder) {
    DocumentWindowFixture fx;
    const QString kept = testsupport::PathInHome(QStringLiteral("words/"));
    QDir().mkpath(kept);
    GetAppDataDir();
    const QString gone = testsupport::PathInHome(QStringLiteral("gone/"));
    // A folder left under this name would make the entry valid and the fallback would not be
    // reached.
    QDir(gone).removeRecursively();
    // The missing folder comes first and an existing one second, so the test can tell the default
    // folder from "the next entry that exists".
    WriteHistory(QStringLiteral("SearchWordDirComboBox.cbl"), {gone, kept});
    TSearchForm* f = OpenFind(fx);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SearchWordDirComboBox->currentText(), DefaultSearchWordDir() + u'/');
    EXPECT_EQ(SearchFormDatas().CurrentSearchWordDir, DefaultSearchWordDir() + u'/');
    // The fallback changes the shown text only: both entries read from the file stay in the list,
    // and the default folder is not added to it.
    EXPECT_EQ(f->SearchWordDirComboBox->count(), 2);
    f->close();
}

TEST(SearchHistory, TheCountBoxAndItsSpinFollowEachOtherAndNeverGoBelowZero) {
    DocumentWindowFixture fx;
    TSearchForm* f = OpenFind(fx);
    ASSERT_NE(f, nullptr);
    // The page holding the box and the spin has to be in front, since the keys and mouse presses
    // below go to the real widgets.
    f->ShowPage(f->Opt1_TabSheet);
    TM_IntComboBox* box = f->DefinedAnalysisCharCountComboBox;
    TIncDec* spin = f->DefinedAnalysisCharCountIncDec;
    struct Case {
        const char* text;
        int64_t count;
    };
    // Negative and empty text both count as 0, digits need no separators, and a value above the
    // upper bound is cut to it: 999,999,999 gives 536870000.
    const Case cases[] = {{"-5", 0}, {"", 0}, {"12345", 12345}, {"999,999,999", 536870000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A start value that no case expects. If the edit did not reach the spin, it would still
        // hold 77 and the case would fail instead of passing on the previous result.
        spin->SetCount(77);
        box->setEditText(QString::fromLatin1(c.text));
        EXPECT_EQ(spin->Count(), c.count);
    }
    // Typed digits reach the spin; the spin's steps come back to the box with separators.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("2000"));
    EXPECT_EQ(spin->Count(), 2000);
    // Two pixels below the top edge is the half that counts up; the press further down, two pixels
    // above the bottom edge, counts down. The button is held for 300 ms, so the number of steps
    // may vary and only "more than 2000" is asked for.
    QTest::mousePress(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, 2));
    QTest::qWait(300);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, 2));
    EXPECT_GT(spin->Count(), 2000);
    QString expected;
    // The expected text is made from the count the spin really reached, as the held button leaves
    // no fixed number to compare with.
    ThousandFormat(spin->Count(), expected);
    EXPECT_EQ(box->currentText(), expected);
    EXPECT_TRUE(box->hasFocus());
    // Starting at the lower bound, a held down-press has to leave the count at 0 rather than take
    // it negative.
    spin->SetCount(0);
    QTest::mousePress(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() - 2));
    QTest::qWait(300);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() - 2));
    EXPECT_EQ(spin->Count(), 0);
    f->close();
}

namespace {
// Takes the place of the program's panel windows for as long as it lives: the constructor
// registers it and the destructor clears the registration. Declare it after the window fixture, so
// that it is destroyed first. ListEdit opens no editor; it records the call, puts "edited" at the
// top of the form's word box and returns true as for an accepted edit.
struct EditingWindows : TPanelWindows {
    EditingWindows() { SetPanelWindows(this); }
    ~EditingWindows() override { SetPanelWindows(nullptr); }
    bool ListEdit(uint8_t AType, QWidget* AControl, QWidget* AForm) override {
        Types.push_back(AType);
        Anchor = AControl;
        // Valid only because the test's sole caller is the search dialog; another form passed here
        // would make the cast wrong.
        auto* f = static_cast<TSearchForm*>(AForm);
        f->SearchComboBox->insertItem(0, QStringLiteral("edited"));
        return true;
    }
    std::vector<uint8_t> Types;
    QWidget* Anchor = nullptr;
};
} // namespace

TEST(SearchHistory, EditingTheSearchListWritesItsHistoryAtOnce) {
    DocumentWindowFixture fx;
    EditingWindows windows;
    TSearchForm* f = OpenFind(fx);
    ASSERT_NE(f, nullptr);
    const QString file = GetComboBoxListDir() + QStringLiteral("Search_SearchComboBox.cbl");
    // With the file gone, whatever is read below can only have been written by the click, while
    // the dialog is still open.
    QFile::remove(file);
    QTest::mouseClick(f->SearchListEditBtn, Qt::LeftButton);
    // Comparing the whole vector also checks that the button asked for the editor exactly once.
    ASSERT_EQ(windows.Types, std::vector<uint8_t>{21});
    EXPECT_EQ(windows.Anchor, f->SearchListEditBtn);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(testsupport::ReadFile(file).startsWith(QByteArray("e\0d\0i\0t\0e\0d\0", 12)));
    f->close();
}

TEST(SearchHistory, AShowingReadsAHistoryAnotherInstanceChangedAndKeepsAnUnchangedOne) {
    DocumentWindowFixture fx;
    WriteHistory(QStringLiteral("Search_SearchComboBox.cbl"), {QStringLiteral("one"), QStringLiteral("two")});
    TSearchForm* f = OpenFind(fx);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SearchComboBox->itemText(0), QStringLiteral("one"));
    f->close();
    QCoreApplication::processEvents();
    // Unchanged since this instance wrote it: shown as it was, its first entry in the box.
    f->SearchComboBox->setEditText(QStringLiteral("typed"));
    // The edit text "typed" is not a change of the list, so the two entries stay and the showing
    // puts the first one back into the box.
    f->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->SearchComboBox->count(), 2);
    EXPECT_EQ(f->SearchComboBox->currentText(), QStringLiteral("one"));
    f->close();
    QCoreApplication::processEvents();
    // Another instance writes the file (same size, later time): the next showing reads it.
    QThread::msleep(20);
    // Each entry is three letters plus CR LF, 10 bytes, so old and new file both have 20 bytes.
    // The size cannot give the change away; the 20 ms pause before makes sure the change time can.
    WriteHistory(QStringLiteral("Search_SearchComboBox.cbl"), {QStringLiteral("uno"), QStringLiteral("dos")});
    f->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(f->SearchComboBox->count(), 2);
    EXPECT_EQ(f->SearchComboBox->itemText(0), QStringLiteral("uno"));
    EXPECT_EQ(f->SearchComboBox->itemText(1), QStringLiteral("dos"));
    // A box changed without being written reads its file again.
    f->close();
    QCoreApplication::processEvents();
    // Made while the dialog is closed, so nothing has written the new entry; the file still begins
    // with "uno", which must win.
    f->SearchComboBox->insertItem(0, QStringLiteral("unsaved"));
    f->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->SearchComboBox->itemText(0), QStringLiteral("uno"));
}

// Each change is made on the closed dialog and the next showing must restore the file's two
// entries. The restored list is also the starting point of the next change, so the order of the
// table does not matter.
TEST(SearchHistory, EveryKindOfChangeToABoxBringsItsFileBackAtTheNextShowing) {
    DocumentWindowFixture fx;
    WriteHistory(QStringLiteral("Search_SearchComboBox.cbl"), {QStringLiteral("one"), QStringLiteral("two")});
    TSearchForm* f = OpenFind(fx);
    ASSERT_NE(f, nullptr);
    f->close();
    QCoreApplication::processEvents();
    const struct {
        const char* Name;
        void (*Change)(QComboBox*);
    } changes[] = {
        {"text of an entry", [](QComboBox* b) { b->setItemText(1, QStringLiteral("zwei")); }},
        {"entry removed", [](QComboBox* b) { b->removeItem(1); }},
        {"new model", [](QComboBox* b) { b->setModel(new QStringListModel({QStringLiteral("x")}, b)); }},
    };
    for (const auto& c : changes) {
        // The replacement model has the box as its parent, so the box owns it and the test need
        // not delete it.
        c.Change(f->SearchComboBox);
        f->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(BoxItems(f->SearchComboBox), (QStringList{QStringLiteral("one"), QStringLiteral("two")})) << c.Name;
        f->close();
        QCoreApplication::processEvents();
    }
}

namespace {
// A file's identity and change time; a rewrite (a new file renamed over it) changes them.
QString FileIdentity(const QString& File) {
    struct stat st {};
    // A file that cannot be examined gives an empty string. The nanoseconds are not padded with
    // zeros, which is fine as the strings are only compared for equality.
    if (::stat(QFile::encodeName(File).constData(), &st) != 0) return QString();
    return QStringLiteral("%1/%2.%3").arg(st.st_ino).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
}
} // namespace

TEST(SearchHistory, AFindByEnterRewritesOnlyWhatChangedAndEverythingReadsBack) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("one two three"));
    SetCurCharIndex(PaneOf(w), 0, 0);
    const QString dir = GetComboBoxListDir();
    const QString words = dir + QStringLiteral("Search_SearchComboBox.cbl");
    // Opens the dialog, searches by Enter and checks where the caret lands. In "one two three" the
    // words start at 4 and 8, and the second find goes on from the first hit.
    const auto find = [&](const QString& Word, int32_t Hit) {
        TSearchForm* f = OpenDialog(w, false);
        ASSERT_NE(f, nullptr);
        TypeInto(f->SearchComboBox, Word);
        QTest::keyClick(f->SearchComboBox->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(w->Common()->C_CurCharIndex, Hit) << qPrintable(Word);
        EXPECT_EQ(fx.main.FSearch->SearchedWord, Word);
        // Looked up again by name instead of using the old pointer, since the form may no longer
        // exist after Enter.
        if ((f = ExistsSearchForm(QStringLiteral("SearchForm")))) f->close();
        QCoreApplication::processEvents();
    };
    find(QStringLiteral("two"), 4);
    // Taken after the first find, when the histories have been written once; only then does an
    // unchanged identity mean that the second find left a file alone.
    QMap<QString, QString> before;
    for (const QString& name : QDir(dir).entryList({QStringLiteral("*.cbl")}, QDir::Files))
        before.insert(name, FileIdentity(dir + name));
    // Guards the comparison below against passing on an empty or nearly empty folder.
    ASSERT_GE(before.size(), 13);
    QThread::msleep(20);
    find(QStringLiteral("three"), 8);

    // Only the word history was written again; it and the other records read back.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (dir + it.key() == words)
            EXPECT_NE(FileIdentity(words), it.value());
        else
            EXPECT_EQ(FileIdentity(dir + it.key()), it.value()) << qPrintable(it.key());
    }
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp")).isEmpty());
    // The newest word comes first; entries after the second are left open.
    EXPECT_EQ(HistoryLinesFromBytes(testsupport::ReadFile(words)).mid(0, 2),
              (QStringList{QStringLiteral("three"), QStringLiteral("two")}));
    TSearchDatas last;
    ReadSearchData(last, GetAppDataDir() + QStringLiteral("/LastSearchData.mzd"));
    EXPECT_EQ(last.sdOriginalSearchWord, QStringLiteral("three"));
    // The search-information list in the registry holds both finds.
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("SearchData\\Datas\\"), false));
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Count")), 2);
    // Both records are joined because the test does not fix which find is stored under which
    // number.
    const QString stored = reg->ReadString(QStringLiteral("1_SearchWord")) + u'|' + reg->ReadString(QStringLiteral("2_SearchWord"));
    reg->CloseKey();
    EXPECT_TRUE(stored.contains(QStringLiteral("two")) && stored.contains(QStringLiteral("three"))) << qPrintable(stored);
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SearchComboBox->itemText(0), QStringLiteral("three"));
    EXPECT_EQ(f->SearchComboBox->itemText(1), QStringLiteral("two"));
    f->close();
}
