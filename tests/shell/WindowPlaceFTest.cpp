// The window-place list: position texts both ways, the default list, unique names, renumbering on delete,
// where each entry puts the window, and the list file with keys a shorter list leaves behind; the dialog
// driven with real clicks and keys, its list kept in the registry and saved and loaded through the
// file dialogs.
#include "WindowPlaceF.h"

#include "../documents/DocumentWindowFixture.h"
#include "ModalTestUtil.h"
#include "TestSupport.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_WinPoses.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

// A position text is left-top-width-height joined by "-", the same character as the minus sign. A
// reader therefore has to tell the two apart by place: in "10--20-800-600" the first dash after 10
// separates and the second belongs to -20.
TEST(WindowPlaceList, PositionTextsBothWays) {
    EXPECT_EQ(GetPos_Size_Str(10, 20, 800, 600), QStringLiteral("10-20-800-600"));
    EXPECT_EQ(GetPos_Size_Str(-8, 20, 800, 600), QStringLiteral("-8-20-800-600"));
    EXPECT_EQ(GetPos_Size_Str(10, -20, 800, 600), QStringLiteral("10--20-800-600"));
    // Each row pairs a text with the four numbers it must give. Parts that are missing count as 0
    // and a fifth part is ignored. In "1-2x-3-4" the top is still 2, but nothing after the x is
    // read. A number too large for 32 bits gives 0 for its own field alone, so 5, 6 and 7 after it
    // are kept, while INT32_MIN itself still fits.
    const struct {
        const char* text;
        int32_t l, t, w, h;
    } rows[] = {
        {"10-20-800-600", 10, 20, 800, 600}, {"-8--20-800-600", -8, -20, 800, 600}, {"12-34", 12, 34, 0, 0},
        {"1-2-3-4-5", 1, 2, 3, 4},           {"1-2x-3-4", 1, 2, 0, 0},             {"", 0, 0, 0, 0},
        {"99999999999-5-6-7", 0, 5, 6, 7},   {"-2147483648-0-1-1", INT32_MIN, 0, 1, 1},
    };
    for (const auto& r : rows) {
        // Starting from -1 proves that the call writes all four values; a field it left untouched
        // could otherwise pass as an expected 0.
        int32_t l = -1, t = -1, w = -1, h = -1;
        SetPos_SizeFrom(QString::fromLatin1(r.text), l, t, w, h);
        EXPECT_EQ(l, r.l) << r.text;
        EXPECT_EQ(t, r.t) << r.text;
        EXPECT_EQ(w, r.w) << r.text;
        EXPECT_EQ(h, r.h) << r.text;
    }
}

// The list numbers its entries from 1 while the functions take indexes from 0, so number 12 is
// index 11 throughout.
TEST(WindowPlaceList, DefaultsNamesAndRenumbering) {
    const QRect work(0, 0, 1600, 1000);
    TWindowPlaceList list = DefaultWindowPlaceList(work);
    ASSERT_EQ(list.size(), 9u);
    // The first default is three quarters of the work area, centred: 1600 x 1000 gives 1200 x 750,
    // with (1600 - 1200) / 2 = 200 to the left and (1000 - 750) / 2 = 125 above.
    EXPECT_EQ(list[0].PosSize, QStringLiteral("200-125-1200-750"));
    EXPECT_EQ(list[8].Name, QStringLiteral("全面"));
    // The added entries 10 to 14 take indexes 9 to 13, straight after the nine defaults.
    for (int i = 10; i <= 14; ++i)
        list.push_back({QString::number(i), QStringLiteral("C"), QStringLiteral("User%1").arg(i), QStringLiteral("1-2-3-4")});
    // Names are found without regard to letter case, and the result is the index, not the number.
    EXPECT_EQ(GetNameIndex(list, QStringLiteral("user12")), 11);
    EXPECT_EQ(GetNameIndex(list, QStringLiteral("USER12"), 11), -1);  // changing an entry keeps its own name
    EXPECT_EQ(GetNameIndex(list, QStringLiteral("User15")), -1);
    // Thirteen entries remain. User13 and User14 move up one index each, and their numbers must
    // follow to 12 and 13 or the run would have a gap.
    DeleteWindowPlaceEntry(list, 11);  // number 12
    QStringList numbers;
    for (const auto& e : list) numbers << e.No;
    EXPECT_EQ(numbers.join(u','), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13"));
    EXPECT_EQ(list.back().Name, QStringLiteral("User14"));
}

// The first argument is the entry's number, counted from 1. Numbers 2, 4, 7 and 9 are worked out
// from the current rectangle and the work area and need no text; numbers 1 and 12 take their
// rectangle from the text.
TEST(WindowPlaceList, WhereEachEntryPutsTheWindow) {
    const QRect work(0, 0, 1600, 1000), cur(100, 100, 400, 300);
    const QSize min(120, 80);
    // Centring keeps the size: (1600 - 400) / 2 = 600 and (1000 - 300) / 2 = 350.
    EXPECT_EQ(WindowPlaceBounds(2, {}, cur, work, min), QRect(600, 350, 400, 300));
    // Against the right edge the left becomes 1600 - 400 = 1200, and the top and the size stay.
    EXPECT_EQ(WindowPlaceBounds(4, {}, cur, work, min), QRect(1200, 100, 400, 300));
    // Full width changes the left and the width, while the top and the height stay as they were.
    EXPECT_EQ(WindowPlaceBounds(7, {}, cur, work, min), QRect(0, 100, 1600, 300));
    EXPECT_EQ(WindowPlaceBounds(9, {}, cur, work, min), work);
    // A stored rectangle is used as it stands, so a position outside the work area is not pulled
    // back in.
    EXPECT_EQ(WindowPlaceBounds(1, QStringLiteral("-8--20-800-600"), cur, work, min), QRect(-8, -20, 800, 600));
    // A text without a size gives the smallest window, not one of no size.
    EXPECT_EQ(WindowPlaceBounds(12, QStringLiteral("12-34"), cur, work, min), QRect(12, 34, 120, 80));
    // Number 0 belongs to no entry: the current rectangle comes back and the text is ignored.
    EXPECT_EQ(WindowPlaceBounds(0, QStringLiteral("1-1-1-1"), cur, work, min), cur);
}

// Saving writes into the file that is already there instead of starting an empty one. After five
// entries and then three, Count says 3 but the keys of entries 4 and 5 remain, so a loader has to
// go by Count and not by the keys it finds.
TEST(WindowPlaceList, TheListFileKeepsKeysAShorterListLeaves) {
    const QString file = testsupport::PathInHome(QStringLiteral("places.swp"));
    TWindowPlaceList five = DefaultWindowPlaceList(QRect(0, 0, 800, 600));
    five.resize(5);
    SaveWindowPlaceListA(file, five);
    TWindowPlaceList three(five.begin(), five.begin() + 3);
    // The dash in this name shows that names are not split the way position texts are.
    three[2].Name = QStringLiteral("左-端");
    SaveWindowPlaceListA(file, three);
    // The file is read here key by key, past the list loader, because the loader would not show
    // the keys left over.
    const TM_MemIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Common"), QStringLiteral("Count"), 0), 3);
    EXPECT_EQ(ini.ReadString(QStringLiteral("List"), QStringLiteral("5_Name"), QString()), QStringLiteral("上端"));
    TWindowPlaceList loaded;
    ASSERT_TRUE(LoadWindowPlaceListA(file, loaded));
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[2].Name, QStringLiteral("左-端"));
    EXPECT_EQ(loaded[0].PosSize, five[0].PosSize);
    // A file without the UTF-16LE mark is refused and the list stays.
    testsupport::WriteFile(file, QByteArray("[Common]\r\nCount=1\r\n"));
    // A refused load must not clear or partly fill the list passed in, so the three entries from
    // the load before are still there.
    EXPECT_FALSE(LoadWindowPlaceListA(file, loaded));
    EXPECT_EQ(loaded.size(), 3u);
}

// A damaged count reads only the entries the file holds, whatever number it states.
TEST(WindowPlaceList, TheCountIsBoundByTheEntriesTheFileHolds) {
    // One damaged or odd file: the stated count as text, so that values outside the useful range
    // can be written, and the entries really present.
    struct Case {
        const char* Count;
        std::vector<int> Entries; // numbers written
        QStringList Names;        // names read, in order
    };
    // With count 3 and entries 1, 3 and 4, the gap at 2 is skipped and 4 lies past the count,
    // which leaves e1 and e3. A huge count gives no more than the entries present, and zero or a
    // negative count gives none even though entry 1 exists. In each case the load itself still
    // succeeds.
    const Case cases[] = {
        {"2000000000", {1, 2}, {"e1", "e2"}},
        {"2147483647", {}, {}},
        {"3", {1, 3, 4}, {"e1", "e3"}},
        {"-2147483648", {1}, {}},
        {"0", {1}, {}},
    };
    const QString file = testsupport::PathInHome(QStringLiteral("count.swp"));
    for (const Case& c : cases) {
        // An ini object starts with what its file holds, so without this the entries of the case
        // before would be counted in the next one.
        QFile::remove(file);
        TM_MemIniFile ini(file);
        ini.WriteString(QStringLiteral("Common"), QStringLiteral("Count"), QString::fromLatin1(c.Count));
        for (int n : c.Entries) {
            const QString p = QString::number(n) + u'_';
            ini.WriteString(QStringLiteral("List"), p + QStringLiteral("No"), QString::number(n));
            ini.WriteString(QStringLiteral("List"), p + QStringLiteral("Type"), QStringLiteral("1"));
            ini.WriteString(QStringLiteral("List"), p + QStringLiteral("Name"), QStringLiteral("e%1").arg(n));
        }
        // The values are held in memory until this call, and the loader below reads the file on
        // disk.
        ini.UpdateFile();
        TWindowPlaceList loaded;
        ASSERT_TRUE(LoadWindowPlaceListA(file, loaded)) << c.Count;
        QStringList names;
        for (const auto& e : loaded) names << e.Name;
        EXPECT_EQ(names, c.Names) << c.Count;
    }
}

namespace {

// Gives the four columns in order: number, type, name and position text. A row that does not exist
// gives an empty list, so a comparison fails plainly and no null item is read.
QStringList rowTexts(const TM_ListView* List, int Row) {
    const QTreeWidgetItem* it = List->Item(Row);
    return it ? QStringList{it->text(0), it->text(1), it->text(2), it->text(3)} : QStringList();
}

// The row is scrolled into view first, because the click goes to a point in the viewport and a
// hidden row's centre would lie outside it. The viewport, not the list widget, is what receives
// mouse events in an item view.
void clickRow(TM_ListView* List, int Row) {
    List->scrollToItem(List->Item(Row));
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(List->Item(Row)).center());
}

// The old name is removed with keys as well, so the box goes through the same edits as under a
// user's hands.
void typeName(QLineEdit* Edit, const QString& Name) {
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Delete);
    QTest::keyClicks(Edit, Name);
}

} // namespace

TEST(WindowPlaceDialog, EntriesAreAddedRenamedDeletedAndKeptWithRealClicks) {
    DocumentWindowFixture f;
    SetWindowRect(&f.main, QRect(40, 50, 700, 500));  // the frame: the entry holds the frame's place and size
    // The dialog is deleted some time after it closes. The QPointer turns null then, which is how
    // the end of its life is checked below.
    QPointer<TWindowPlaceForm> form = new TWindowPlaceForm(&f.main);
    form->show();
    TM_ListView* list = form->WindowPlaceListView;
    // Nine rows are the default list, so this relies on no list being stored in the registry yet.
    ASSERT_EQ(list->Count(), 9);
    EXPECT_EQ(form->SortLabel->text(), QStringLiteral("▼ No"));
    const QString mainPos = GetPos_Size_Str(40, 50, 700, 500);

    typeName(form->WinPlaceEdit, QStringLiteral("Mine"));
    // The answer has to be in place before the click, because the question is asked while the
    // click is still being handled.
    f.responder.Answer({mrYes});
    QTest::mouseClick(form->AddBtn, Qt::LeftButton);
    ASSERT_EQ(list->Count(), 10);
    // An added entry takes the next number, type "C", and the main window's frame at that moment,
    // here 40-50-700-500.
    EXPECT_EQ(rowTexts(list, 9), (QStringList{"10", "C", "Mine", mainPos}));
    // Another letter case is the same name.
    typeName(form->WinPlaceEdit, QStringLiteral("MINE"));
    // No answer is prepared for this click: a name already in use is reported and nothing is
    // added.
    QTest::mouseClick(form->AddBtn, Qt::LeftButton);
    EXPECT_EQ(list->Count(), 10);
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("MINEはすでに使われています。\r\n他の名前に変えてください。"));
    // Enter in the name box adds as well.
    typeName(form->WinPlaceEdit, QStringLiteral("Second"));
    f.responder.Answer({mrYes});
    QTest::keyClick(form->WinPlaceEdit, Qt::Key_Return);
    ASSERT_EQ(list->Count(), 11);

    // Built-in entries and "通常" keep their place and name.
    clickRow(list, 1);
    // Clicking a row copies its name into the name box, which is why a new name must be typed
    // after the click and not before it.
    EXPECT_EQ(form->WinPlaceEdit->text(), QStringLiteral("中央"));
    QTest::mouseClick(form->DeleteBtn, Qt::LeftButton);
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("\"中央\"を削除することはできません。"));
    QTest::mouseClick(form->ChangeBtn, Qt::LeftButton);
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("\"中央\"は変更できません。"));
    // The first entry is refused with a different message from the second: here it is the new name
    // that is turned down.
    clickRow(list, 0);
    typeName(form->WinPlaceEdit, QStringLiteral("Big"));
    QTest::mouseClick(form->ChangeBtn, Qt::LeftButton);
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("\"通常\"を他の名前に変えることはできません。"));
    EXPECT_EQ(list->Count(), 11);

    // Deleting "Mine" moves "Second" down to number 10 and shows its name.
    clickRow(list, 9);
    f.responder.Answer({mrYes});
    QTest::mouseClick(form->DeleteBtn, Qt::LeftButton);
    ASSERT_EQ(list->Count(), 10);
    EXPECT_EQ(rowTexts(list, 9).mid(0, 3), (QStringList{"10", "C", "Second"}));
    // The current row stays at the place of the deleted one, so the entry that moved up there
    // supplies the name.
    EXPECT_EQ(form->WinPlaceEdit->text(), QStringLiteral("Second"));
    // Renaming keeps the number and takes the window's bounds now.
    SetWindowRect(&f.main, QRect(60, 70, 500, 400));
    typeName(form->WinPlaceEdit, QStringLiteral("Renamed"));
    f.responder.Answer({mrYes});
    QTest::mouseClick(form->ChangeBtn, Qt::LeftButton);
    EXPECT_EQ(rowTexts(list, 9), (QStringList{"10", "C", "Renamed", GetPos_Size_Str(60, 70, 500, 400)}));
    // A No leaves the entry as it was.
    typeName(form->WinPlaceEdit, QStringLiteral("Other"));
    f.responder.Answer({mrNo});
    QTest::mouseClick(form->ChangeBtn, Qt::LeftButton);
    EXPECT_EQ(rowTexts(list, 9).value(2), QStringLiteral("Renamed"));

    // Closing stores the list; the next dialog shows it again.
    QTest::mouseClick(form->CloselBtn, Qt::LeftButton);
    // The closed dialog waits in a deferred delete that needs an event loop to be carried out, and
    // none runs here, so it is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    form = new TWindowPlaceForm(&f.main);
    form->show();
    ASSERT_EQ(form->WindowPlaceListView->Count(), 10);
    EXPECT_EQ(rowTexts(form->WindowPlaceListView, 9).value(2), QStringLiteral("Renamed"));
    form->close();
}

TEST(WindowPlaceDialog, ExecutingPlacesTheMainWindowAndMayCloseAtOnce) {
    DocumentWindowFixture f;
    QRect work;
    GetScreenClientRect(work);
    QPointer<TWindowPlaceForm> form = new TWindowPlaceForm(&f.main);
    form->show();
    TM_ListView* list = form->WindowPlaceListView;
    // "全面" on a maximised window restores it, then fills the work area with its frame.
    f.main.showMaximized();
    clickRow(list, 8);
    QTest::mouseClick(form->ExeBtn, Qt::LeftButton);
    EXPECT_FALSE(f.main.isMaximized());
    EXPECT_EQ(f.main.frameGeometry(), work);
    EXPECT_TRUE(form->WindowPlaceResult);
    // "通常" by Enter in the list: its stored rectangle.
    clickRow(list, 0);
    // Keys go to the list itself, unlike clicks, which go to its viewport.
    QTest::keyClick(list, Qt::Key_Return);
    int32_t l = 0, t = 0, w = 0, h = 0;
    SetPos_SizeFrom(rowTexts(list, 0).value(3), l, t, w, h);
    EXPECT_EQ(f.main.frameGeometry(), QRect(l, t, w, h));
    // With "実行してすぐ閉じる？" ticked the dialog goes away after placing, and keeps the tick.
    form->DoClosePopItem->setChecked(true);
    // The third entry moves the window to the left edge, so comparing the left side is enough to
    // show that placing came before closing.
    clickRow(list, 2);
    QTest::mouseClick(form->ExeBtn, Qt::LeftButton);
    EXPECT_EQ(f.main.frameGeometry().left(), work.left());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    form = new TWindowPlaceForm(&f.main);
    form->show();
    EXPECT_TRUE(form->DoClosePopItem->isChecked());
    form->close();
}

TEST(WindowPlaceDialog, AStoredListMissingAnEntryGivesTheDefaultList) {
    DocumentWindowFixture f;
    TRegistry& reg = *AppRegistry();
    // The registry keeps each entry in a subkey named by its index from 0, with the four columns
    // as values "0" to "3". The number column is therefore the index plus 1.
    const QString common = MirezaRegis().ControlsPath + QStringLiteral("WindowPlace\\Common\\");
    reg.OpenKey(common, true);
    reg.WriteInteger(QStringLiteral("Count"), 3);
    // Count promises three entries but index 1 is left out.
    for (int i : {0, 2}) {
        reg.OpenKey(common + QString::number(i) + u'\\', true);
        reg.WriteString(QStringLiteral("0"), QString::number(i + 1));
        reg.WriteString(QStringLiteral("1"), QStringLiteral("C"));
        reg.WriteString(QStringLiteral("2"), QStringLiteral("Kept%1").arg(i));
        reg.WriteString(QStringLiteral("3"), QStringLiteral("1-2-300-200"));
    }
    QPointer<TWindowPlaceForm> form = new TWindowPlaceForm(&f.main);
    form->show();
    // One gap discards the whole stored list: the nine defaults appear, not the two entries that
    // could be read.
    ASSERT_EQ(form->WindowPlaceListView->Count(), 9);
    EXPECT_EQ(rowTexts(form->WindowPlaceListView, 0).value(2), QStringLiteral("通常"));
    form->close();
}

namespace {
// Picks File in the file dialog that shows next (or cancels it when File is empty).
void answerFileDialog(ModalScript*& Script, const char* DialogName, const QString& File, QString* Folder = nullptr) {
    // The script before this one has done its work by now. The caller's pointer is replaced here,
    // and the caller deletes the last script itself.
    delete Script;
    // The function runs later, when the dialog shows, so it holds its own copy of File. Folder is
    // only a pointer and has to stay valid until then.
    Script = new ModalScript({{QLatin1String(DialogName), [File, Folder](QWidget* w) {
                                   auto* dlg = qobject_cast<QFileDialog*>(w);
                                   ASSERT_TRUE(dlg);
                                   // The folder is read before the answer is given, since
                                   // answering ends the dialog.
                                   if (Folder) *Folder = dlg->directory().absolutePath();
                                   AnswerFileDialog(dlg, File);
                               }}});
}
QAction* popItem(TWindowPlaceForm* Form, const char* Name) {
    return Form->WindowPlacePopupMenu->findChild<QAction*>(QLatin1String(Name));
}
} // namespace

TEST(WindowPlaceDialog, TheListIsSavedAndLoadedThroughTheFileDialogs) {
    DocumentWindowFixture f;
    f.main.setGeometry(40, 50, 700, 500);
    QPointer<TWindowPlaceForm> form = new TWindowPlaceForm(&f.main);
    form->show();
    TM_ListView* list = form->WindowPlaceListView;
    typeName(form->WinPlaceEdit, QStringLiteral("Mine"));
    f.responder.Answer({mrYes});
    QTest::mouseClick(form->AddBtn, Qt::LeftButton);
    ASSERT_EQ(list->Count(), 10);

    const QString folder = testsupport::PathInHome(QStringLiteral("lists"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/places.swp");
    ModalScript* script = nullptr;
    // The script must be waiting before the menu item is triggered, because the trigger does not
    // return until the file dialog is closed.
    answerFileDialog(script, "SaveDialog", file);
    popItem(form, "SavePopItem")->trigger();
    // Done tells that the dialog really appeared; without it a menu item that did nothing could go
    // unnoticed.
    EXPECT_TRUE(script->Done());
    ASSERT_TRUE(QFileInfo(file).isFile());

    // A cancelled load changes nothing.
    clickRow(list, 9);
    f.responder.Answer({mrYes});
    QTest::mouseClick(form->DeleteBtn, Qt::LeftButton);
    ASSERT_EQ(list->Count(), 9);
    QString shownIn;
    answerFileDialog(script, "OpenDialog", QString(), &shownIn);
    popItem(form, "LoadPopItem")->trigger();
    EXPECT_TRUE(script->Done());
    EXPECT_EQ(list->Count(), 9);
    // The dialog opens where the list was saved, and loading brings the entry back.
    EXPECT_EQ(QDir(shownIn).canonicalPath(), QDir(folder).canonicalPath());
    answerFileDialog(script, "OpenDialog", file);
    popItem(form, "LoadPopItem")->trigger();
    EXPECT_TRUE(script->Done());
    ASSERT_EQ(list->Count(), 10);
    EXPECT_EQ(rowTexts(list, 9).value(2), QStringLiteral("Mine"));

    // A file that is not a list in UTF-16LE is refused and the list stays.
    const QString plain = folder + QStringLiteral("/plain.swp");
    testsupport::WriteFile(plain, QByteArray("[Common]\r\nCount=1\r\n"));
    answerFileDialog(script, "OpenDialog", plain);
    popItem(form, "LoadPopItem")->trigger();
    EXPECT_TRUE(script->Done());
    EXPECT_EQ(list->Count(), 10);
    EXPECT_FALSE(f.responder.LastText().isEmpty());
    delete script;
    form->close();
}
