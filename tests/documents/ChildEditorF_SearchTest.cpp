// The document window's search commands through its menu: find next held and released, the word
// length limits, replace at the caret only on a proper hit, replace-all after its list dialog and
// its undo, the guards of the dialog's launch, the rack, the search-information line drawn into
// the menu bar, and the answer of a search-word editing instance.
#include "DocumentWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "editor/store/Search_Datas.h"
#include "editor/view/Editors_CurPos.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Beep.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DiskSearchListF.h"
#include "search/dialogs/ReplaceListShowTypeF.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/store/Editors_Assist.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF_SearchInfo.h"

namespace {

// The old text is deleted first, so a word kept in the box from an earlier search cannot run into
// the new one. Text goes in as key clicks, which carry Latin characters only; words such as "abc"
// and "X" fit that.
void TypeInto(TM_ComboBox* Box, const QString& Text) {
    Box->lineEdit()->selectAll();
    QTest::keyClick(Box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(Box->lineEdit(), Text);
}

// Runs the search dialog once for w: Word (and Replacement for a replace) typed and Enter, which
// finds the first hit from the caret; the dialog is closed again.
void SearchOnce(TChildEditorForm* w, const QString& Word, const QString* Replacement = nullptr) {
    // The pointer itself chooses the command: null means a plain search, while a pointer to an
    // empty string would still open the replace form of the dialog.
    if (Replacement)
        w->CHI_ReplaceItemClick();
    else
        w->CHI_FindItemClick();
    QCoreApplication::processEvents();
    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
    // A failed assertion here leaves only this helper, not the test that called it, so callers
    // check the caret or the text afterwards where the hit matters.
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->isVisible());
    TypeInto(f->SearchComboBox, Word);
    if (Replacement) {
        TypeInto(f->ReplaceComboBox, *Replacement);
        // The check may still be set from an earlier use of the dialog; clearing it makes each run
        // start from the same state.
        if (f->ReplaceAllCheck->isChecked()) f->ReplaceAllCheck->setChecked(false);
    }
    // Enter goes to the search box for a replace as well, although the replacement was the last
    // thing typed.
    QTest::keyClick(f->SearchComboBox->lineEdit(), Qt::Key_Return);
    f->close();
    QCoreApplication::processEvents();
    // The dialog had the focus; key events and menu commands that follow are meant for the
    // document's pane.
    PaneOf(w)->setFocus();
}

// Looks an item up by its object name. Most callers trigger the result without testing it, so Name
// has to be one that the window's menu really holds.
QAction* Item(TChildEditorForm* w, const char* Name) { return w->ChildMenuItem(QString::fromUtf8(Name)); }

// Answers the next modal dialog named Name by clicking the button Button (after Prepare).
void AnswerModal(const QString& Name, std::function<void(QWidget*)> Act) {
    // A modal dialog blocks the call that opens it, so the answer has to be armed before that
    // call; the timer then fires inside the dialog's own event loop. It lives on the heap because
    // this function returns long before the dialog shows, and it goes on polling until a dialog of
    // that name appears.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, Name, Act] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m->objectName() != Name) return;
        // Stopped before Act runs, so one arming gives one answer. The deletion is deferred
        // because this code runs inside the timer's own signal, and the connection holds the
        // captured Name and Act.
        timer->stop();
        timer->deleteLater();
        Act(m);
    });
    timer->start();
}

void ClickButton(QWidget* Dialog, const char* Name) {
    auto* b = Dialog->findChild<QPushButton*>(QString::fromUtf8(Name));
    ASSERT_NE(b, nullptr);
    // The click is queued rather than made here, so Act can return before the dialog closes. With
    // the button as context, the click is dropped if the button is destroyed first.
    QTimer::singleShot(0, b, [b] { b->click(); });
}

// Records the kind of each beep while it lives. The hook holds this object's address, so the
// destructor has to take it out before the object goes away.
struct Beeps {
    std::vector<uint32_t> Kinds;
    Beeps() {
        MirezaDatas().DoBeeping = true;
        plat::SetBeepHook([this](uint32_t k) { Kinds.push_back(k); });
    }
    ~Beeps() { plat::SetBeepHook({}); }
};

} // namespace

// The text has a hit every four characters, at 0, 4, 8, 12 and 16, so the caret index alone tells
// how many steps were taken.
TEST(DocumentSearchCommands, FindNextTakesTheRepeatStepWhileHeldAndAFullStepAfterRelease) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc abc abc abc abc"));
    // Typing left the caret at the end, and the search starts from the caret.
    SetCurCharIndex(PaneOf(w), 0, 0);
    SearchOnce(w, QStringLiteral("abc"));
    // A hit that begins right at the caret counts, so the dialog's search stays at 0 and does not
    // go on to 4.
    ASSERT_EQ(w->Common()->C_CurCharIndex, 0);
    QAction* next = Item(w, "CHI_FindNextItem");
    ASSERT_NE(next, nullptr);
    // Brings the items' enabled states up to date with the search just made before they are
    // tested.
    w->SetMenuItem_Enabled_Child();
    EXPECT_TRUE(next->isEnabled());
    TShellDatas& s = ShellDatas();
    s.RepeatCommandState = 0;
    // The state is set to 0 before the loop and not inside it: the press that reaches 4 is the
    // first one, those reaching 8 and 12 count as held.
    const int64_t expected[] = {4, 8, 12};
    for (int64_t at : expected) {
        next->trigger();
        EXPECT_EQ(s.RepeatCommandState, 3);
        EXPECT_EQ(w->Common()->C_CurCharIndex, at);
    }
    // The key released: the next press is a full step again and still finds on.
    s.RepeatCommandState = 0;
    next->trigger();
    EXPECT_EQ(s.RepeatCommandState, 3);
    EXPECT_EQ(w->Common()->C_CurCharIndex, 16);
    EXPECT_TRUE(w->Common()->C_DoShowSearchDirMenuItem);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    EXPECT_FALSE(w->CHI_Working);
    EXPECT_FALSE(fx.main.SearchProcessing);
    // Turning the direction searches backward from there.
    Item(w, "CHI_ChangeFindDirItem")->trigger();
    // The direction is kept twice, in the main window's search object and in the document's own
    // search data, and the menu item has to turn both.
    EXPECT_FALSE(fx.main.FSearch->ForwardSearching);
    EXPECT_FALSE(w->Common()->C_SearchData.sdForwardSearching);
    s.RepeatCommandState = 0;
    next->trigger();
    // Backward from the hit at 16, the nearest earlier one is at 12.
    EXPECT_EQ(w->Common()->C_CurCharIndex, 12);
}

TEST(DocumentSearchCommands, WordsOverTenMillionCharactersAreRefusedAndTheLimitItselfPasses) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc abc"));
    SetCurCharIndex(PaneOf(w), 0, 0);
    const QString x = QStringLiteral("X");
    SearchOnce(w, QStringLiteral("abc"), &x);
    const QString before = DocText(w);
    const QString searchTooLarge = QStringLiteral(
        "検索文字列の文字数が1千万個を超えています。\r\n内部ファイル検索・置換は実行できません。\r\n"
        "外部ファイル検索・置換ならば実行できる場合があります。");
    TSearch& s = *fx.main.FSearch;
    // A word one character over the limit (the pane's activation prepares it again from the word).
    const QString typed = s.OriginalSearchWord;
    // Word and length are both put over the limit: a length changed alone would be computed anew
    // from the short word when the pane is activated.
    s.OriginalSearchWord = QString(10000001, u'a');
    s.SearchLen = 10000001;
    ShellDatas().RepeatCommandState = 0;
    // Kept to show that a refused search leaves the caret where it was.
    const int64_t caret = w->Common()->C_CurCharIndex;
    Item(w, "CHI_FindNextItem")->trigger();
    EXPECT_EQ(fx.responder.LastText(), searchTooLarge);
    EXPECT_EQ(w->Common()->C_CurCharIndex, caret);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    EXPECT_FALSE(w->CHI_Working);
    // The real word returns before the replace-all cases, which alter only the two lengths and
    // call Replace_All directly.
    s.OriginalSearchWord = typed;
    // Replace-all: the list dialog first, then the limits; a search word of exactly the limit passes
    // on to the replace word's test.
    const struct {
        // The first row fails on the search word with 10000001 characters. The second has exactly
        // 10000000, which passes, so the message must come from the replacement's 10000001.
        int32_t SearchLen, ReplaceLen;
        const char* Text;
    } rows[] = {{10000001, 1, "検索文字列の文字数が1千万個を超えています。"},
                {10000000, 10000001, "置換文字列の文字数が1千万個を超えています。"}};
    for (const auto& r : rows) {
        s.SearchLen = r.SearchLen;
        s.ReplaceLen = r.ReplaceLen;
        // Armed anew for each row, since one arming answers a single dialog and the dialog comes
        // before the length tests.
        AnswerModal(QStringLiteral("ReplaceListShowTypeForm"), [](QWidget* d) { ClickButton(d, "OkBtn"); });
        EXPECT_FALSE(fx.main.Replace_All(w)) << r.Text;
        EXPECT_TRUE(fx.responder.LastText().startsWith(QString::fromUtf8(r.Text))) << r.Text;
        // The refusal has to come before any hit is replaced, so the text is compared after each
        // row.
        EXPECT_EQ(DocText(w), before);
    }
}

TEST(DocumentSearchCommands, ReplaceAtTheCaretReplacesAProperHitAndOnlyBeepsAfterTheCaretMoved) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc abc abc"));
    SetCurCharIndex(PaneOf(w), 0, 0);
    const QString x = QStringLiteral("X");
    SearchOnce(w, QStringLiteral("abc"), &x);
    // Installed after the search, so beeps from the dialog's run are not recorded.
    Beeps beeps;
    w->SetMenuItem_Enabled_Child();
    QAction* stay = Item(w, "CHI_Replace_StayItem");
    ASSERT_TRUE(stay->isEnabled());
    stay->trigger();
    // Only the hit at the caret changes; the two later ones stay.
    EXPECT_EQ(DocText(w), QStringLiteral("X abc abc"));
    // Replace and find on: the next hit is replaced and the one after it found.
    Item(w, "CHI_Replace_FindNextItem")->trigger();
    // This command marks its repeat with 4 where find next uses 3, so the two held states can be
    // told apart.
    EXPECT_EQ(ShellDatas().RepeatCommandState, 4);
    EXPECT_TRUE(w->Common()->C_ProperSearched);
    // Moving the caret off the found word ends the proper hit, which the replace commands need.
    QTest::keyClick(PaneOf(w), Qt::Key_Right);
    const QString before = DocText(w);
    // Leaves only the beeps of the next command to compare: exactly one, of the exclamation kind.
    beeps.Kinds.clear();
    stay->trigger();
    EXPECT_EQ(DocText(w), before);
    EXPECT_EQ(beeps.Kinds, std::vector<uint32_t>{plat::MB_ICONEXCLAMATION});
}

TEST(DocumentSearchCommands, ReplaceAllAsksItsListDialogCountsAndIsUndoneInOneStep) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    // The line break typed here is held as the single character LEC_CRLF, which is why the
    // expected text below is built with it.
    Type(w, QStringLiteral("abc abc\nabc"));
    SetCurCharIndex(PaneOf(w), 0, 0);
    const QString x = QStringLiteral("X");
    SearchOnce(w, QStringLiteral("abc"), &x);
    SetCurCharIndex(PaneOf(w), 0, 0);
    const QString before = DocText(w);
    // Cancel: nothing replaced, the choices shown are still stored.
    AnswerModal(QStringLiteral("ReplaceListShowTypeForm"), [](QWidget* d) {
        // The cast is unchecked and rests on AnswerModal having matched the dialog's object name.
        auto* f = static_cast<TReplaceListShowTypeForm*>(d);
        f->ReplaceListShowTypeButtons->button(0)->setChecked(true);
        f->UndoableCheck->setChecked(false);
        ClickButton(d, "CancelBtn");
    });
    // A value unlike the choice 0 made in the dialog, so the test can see that Cancel leaves the
    // running setting alone while the registry takes the 0.
    SearchRunDatas().ReplaceListShowType = 3;
    Item(w, "CHI_ReplaceAllItem")->trigger();
    EXPECT_EQ(DocText(w), before);
    EXPECT_EQ(SearchRunDatas().ReplaceListShowType, 3);
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("ReplaceListShowType\\Common\\"), false));
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("ReplaceListShowType")), 0);
    EXPECT_FALSE(reg->ReadBool(QStringLiteral("ReplaceUndoable")));
    // OK with an undoable run: every hit replaced, the count told, one undo restores the text.
    AnswerModal(QStringLiteral("ReplaceListShowTypeForm"), [](QWidget* d) {
        auto* f = static_cast<TReplaceListShowTypeForm*>(d);
        // The dialog opens with the choice stored by the cancelled run, which shows that the
        // stored value is read back.
        EXPECT_TRUE(f->ReplaceListShowTypeButtons->button(0)->isChecked());
        f->ReplaceListShowTypeButtons->button(1)->setChecked(true);
        f->UndoableCheck->setChecked(true);
        ClickButton(d, "OkBtn");
    });
    Item(w, "CHI_ReplaceAllItem")->trigger();
    // Three hits over two lines are replaced and the line break between them is kept.
    EXPECT_EQ(DocText(w), QStringLiteral("X X") + QChar(LEC_CRLF) + QStringLiteral("X"));
    EXPECT_EQ(fx.responder.LastText(), QStringLiteral("置換した数は 3 個 です。"));
    EXPECT_EQ(SearchRunDatas().ReplaceListShowType, 1);
    EXPECT_TRUE(SearchFormDatas().ReplaceListUndoable);
    EXPECT_FALSE(fx.main.SearchProcessing);
    w->CHI_UndoItemClick();
    // A single undo has to restore all three replacements, not just the last one.
    EXPECT_EQ(DocText(w), before);
}

namespace {
// The lines of the result list as its control holds them.
QStringList ResultLines() {
    // Without a result list window or its list there are no lines, and the caller gets an empty
    // result.
    TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
    TDiskSearchLists* list = form ? form->List() : nullptr;
    if (!list) return {};
    TCommonData* c = list->FCommon;
    QString all;
    for (int32_t k = 0; k < c->C_Lines->Count(); ++k) {
        PStrMass b = c->C_Lines->Get(k);
        // The call tells whether it had to load this block. Only a block loaded here is released
        // again below, so blocks that were already in memory stay as they were.
        const bool loaded = DoLoadMassInfo(list->ActiveEditor(), k);
        // Only the first CharCount characters are taken as the block's text.
        all += b->MassStr.left(b->CharCount);
        if (loaded) DeleteMassInfo(list->ActiveEditor(), b);
    }
    all.remove(QChar(0xFFFF));
    // The list's one-character line end becomes a plain newline so that the joined text can be
    // split. Joining comes first, so a line that runs over two blocks is still put together.
    all.replace(QChar(LEC_CRLF), u'\n');
    return all.split(u'\n', Qt::SkipEmptyParts);
}
} // namespace

TEST(DocumentSearchCommands, ReplaceAllListsItsHitsAsTheListDialogSaysInBothDirections) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc abc\nabc"));
    const QString x = QStringLiteral("X");
    SearchOnce(w, QStringLiteral("abc"), &x);
    const QString before = DocText(w);
    // A hit row reads path(line,column,length), a colon, a tab and the line's text. The second
    // "abc" of "abc abc" is (1,5,3); in the finished "X X" its replacement is (1,3,1).
    const QString doc = testsupport::PathInHome(QStringLiteral("docs/a.txt"));
    const QString bak = testsupport::PathInHome(QStringLiteral("docs/a.BAK"));
    // Shaped like a real hit row, so it passes the filter below and shows whether a run kept or
    // cleared the list's earlier content.
    const QString earlier = QStringLiteral("/earlier/search.txt(1,1,3):\tabc");
    // The searched texts under the ".BAK" name in the lines before the run, the replacements in the
    // finished text; "■" stands for the line end.
    const QStringList searched{bak + QStringLiteral("(1,1,3):\tabc abc■"), bak + QStringLiteral("(1,5,3):\tabc abc■"),
                               bak + QStringLiteral("(2,1,3):\tabc")};
    const QStringList replaced{doc + QStringLiteral("(1,1,1):\tX X■"), doc + QStringLiteral("(1,3,1):\tX X■"),
                               doc + QStringLiteral("(2,1,1):\tX")};
    const struct {
        // Choice 0 lists nothing and leaves the earlier row, 1 lists the searched texts, 2 the
        // replacements, and 3 each searched text followed by its replacement. The backward rows
        // expect the same order as the forward ones.
        int Choice;
        bool Forward;
        QStringList Hits;
    } rows[] = {
        {0, true, {earlier}},
        {1, true, searched},
        {2, true, replaced},
        {3, true, {searched[0], replaced[0], searched[1], replaced[1], searched[2], replaced[2]}},
        {0, false, {earlier}},
        {1, false, searched},
        {2, false, replaced},
        {3, false, {searched[0], replaced[0], searched[1], replaced[1], searched[2], replaced[2]}},
    };
    TSearch* s = fx.main.FSearch;
    ASSERT_NE(s, nullptr);
    for (const auto& r : rows) {
        const std::string label = "choice " + std::to_string(r.Choice) + (r.Forward ? " forward" : " backward");
        // The list shows an earlier search's row.
        TDiskSearchLists* list = DiskSearchDatas().DiskSearchListForm->List();
        // The list is started afresh with one known row, so no hits of the previous run are left
        // in it.
        list->Start();
        list->AddLines(earlier + QChar(LEC_CRLF), 1);
        // The row is captured by reference, which holds because the dialog is answered within the
        // same pass of the loop.
        AnswerModal(QStringLiteral("ReplaceListShowTypeForm"), [&r](QWidget* d) {
            auto* f = static_cast<TReplaceListShowTypeForm*>(d);
            f->ReplaceListShowTypeButtons->button(r.Choice)->setChecked(true);
            f->UndoableCheck->setChecked(true);
            ClickButton(d, "OkBtn");
        });
        s->ForwardSearching = r.Forward;
        // A backward run has to start from the end of the text to meet all three hits.
        SetCurCharIndex(PaneOf(w), r.Forward ? 0 : w->Common()->C_LastCharIndex, 0);
        Item(w, "CHI_ReplaceAllItem")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(DocText(w), QStringLiteral("X X") + QChar(LEC_CRLF) + QStringLiteral("X")) << label;
        EXPECT_EQ(fx.responder.LastText(), QStringLiteral("置換した数は 3 個 です。")) << label;
        // Rows without a colon and tab are not hits and are left out of the comparison.
        const QStringList hits = ResultLines().filter(QStringLiteral(":\t"));
        EXPECT_EQ(hits, r.Hits) << label << "\n" << hits.join(u'|').toStdString();
        if (r.Choice != 0) {
            // The list is the document's own, beside its work files.
            const QString own = DirWithSlash(w->Common()->C_MainUseWorkDir) + QStringLiteral("IndividualFSLDir/");
            // The folder is only checked for choices that list something; choice 0 makes no list
            // for the document.
            EXPECT_EQ(MirezaDatas().CurrentFSLDir, own) << label;
            EXPECT_TRUE(QFile::exists(own + QStringLiteral("SearchFileList.sfl"))) << label;
            EXPECT_TRUE(DiskSearchDatas().DiskSearchListShowing) << label;
        }
        // Also puts the text back for the next row, which expects the same three hits.
        w->CHI_UndoItemClick();
        EXPECT_EQ(DocText(w), before) << label << ": one undo takes the whole run back";
    }
}

TEST(DocumentSearchCommands, TheListDialogsFirstShowingOffersItsDefaults) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    // The expectations inside the answer run only if the dialog shows; this flag makes its absence
    // a failure too.
    bool checked = false;
    AnswerModal(QStringLiteral("ReplaceListShowTypeForm"), [&](QWidget* d) {
        auto* f = static_cast<TReplaceListShowTypeForm*>(d);
        checked = true;
        EXPECT_EQ(f->windowTitle().left(4), QStringLiteral("連続置換"));
        // Index 2, showing the replacements only, is the choice offered while none has been
        // stored.
        EXPECT_EQ(f->ItemIndex(), 2);
        EXPECT_EQ(f->ReplaceListShowTypeButtons->button(2)->text(), QStringLiteral("置換項目のみ表示"));
        EXPECT_TRUE(f->UndoableCheck->isChecked());
        EXPECT_EQ(f->UndoableCheck->text(), QStringLiteral("Undo可"));
        ClickButton(d, "OkBtn");
    });
    // Called directly rather than through the menu because its return value, true after OK, is
    // what is tested.
    EXPECT_TRUE(fx.main.SetReplaceListShowType(w));
    EXPECT_TRUE(checked);
    EXPECT_EQ(SearchRunDatas().ReplaceListShowType, 2);
    // Another window than a document window is refused without the dialog.
    EXPECT_FALSE(fx.main.SetReplaceListShowType(&fx.main));
}

namespace {
// A progress window of a folder search that shows.
struct ShowingProgress : TSearchProgressForm {
    QWidget window;
    ShowingProgress() { window.show(); }
    // The method is const but has to return a pointer to a changeable widget, hence the cast.
    QWidget* Form() const override { return const_cast<QWidget*>(&window); }
};
} // namespace

TEST(DocumentSearchCommands, TheDialogIsNotOpenedWhileTheInstanceTheDocumentOrAProgressWindowIsBusy) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    const QString progressText = QStringLiteral(
        "[検索中..]ダイアログボックスが表示されています。\r\nこのダイアログボックスを閉じてから検索を実行してください。");
    // Its window shows during the whole test, yet counts only while SearchRunDatas points to it;
    // the other rows and the final opening run with the pointer unset.
    ShowingProgress progress;
    const struct {
        const char* Case;
        // Each Reset undoes its Set before the next row, so exactly one reason for refusal holds
        // at a time. The last one also clears the pointer to a local object.
        std::function<void()> Set, Reset;
        bool Notice;
    } rows[] = {
        {"instance busy", [] { MirezaDatas().AppWorking = true; }, [] { MirezaDatas().AppWorking = false; }, false},
        {"document busy", [w] { w->CHI_Working = true; }, [w] { w->CHI_Working = false; }, false},
        {"progress showing", [&] { SearchRunDatas().SearchProgressForm = &progress; },
         [] { SearchRunDatas().SearchProgressForm = nullptr; }, true},
    };
    for (const auto& r : rows) {
        r.Set();
        // Counting the messages beforehand proves that the notice came from this attempt and is
        // not one left from earlier.
        const size_t shown = fx.responder.Shown.size();
        // The command's own guard is passed by: the main window's routine guards too.
        fx.main.SetSearchObject(TSearchType::stSearch, swChildWindow, true);
        QCoreApplication::processEvents();
        TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
        EXPECT_TRUE(!f || !f->isVisible()) << r.Case;
        if (r.Notice) {
            EXPECT_GT(fx.responder.Shown.size(), shown) << r.Case;
            EXPECT_EQ(fx.responder.LastText(), progressText);
        }
        // A refused attempt must not leave the search marked as running, or later ones would start
        // from a wrong state.
        EXPECT_FALSE(fx.main.SearchProcessing) << r.Case;
        r.Reset();
    }
    // Free again: the dialog opens and the document is not left busy.
    w->CHI_FindItemClick();
    QCoreApplication::processEvents();
    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(w->CHI_Working);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    f->close();
}

TEST(DocumentSearchCommands, TheRackKeepsOneSettingAndApplyingASearchDisablesTheReplaceItems) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc abc"));
    // The rack is shared by the whole program, so it is emptied first in case something is already
    // in it.
    SearchState().SearchData_Temp = TSearchDatas();
    Item(w, "CHI_RackSearchInfoApplyItem")->trigger();
    EXPECT_EQ(fx.responder.LastText(), QStringLiteral("適用すべき検索情報が保存されていません。"));
    Item(w, "CHI_RackSearchInfoSaveItem")->trigger();
    EXPECT_EQ(fx.responder.LastText(), QStringLiteral("保存すべき検索情報がありません。"));
    // A replace is racked; a search's settings applied afterwards turn the replace items off.
    SetCurCharIndex(PaneOf(w), 0, 0);
    const QString x = QStringLiteral("X");
    SearchOnce(w, QStringLiteral("abc"), &x);
    Item(w, "CHI_RackSearchInfoSaveItem")->trigger();
    // The data holds the search type as a plain integer, so the enumeration value is converted for
    // each comparison and assignment.
    EXPECT_EQ(SearchState().SearchData_Temp.sdSearchType, int32_t(TSearchType::stReplace));
    EXPECT_EQ(SearchState().SearchData_Temp.sdOriginalSearchWord, QStringLiteral("abc"));
    // A copy with only the type changed: whatever becomes disabled below is due to the type and
    // not to another word or option.
    TSearchDatas search = SearchState().SearchData_Temp;
    search.sdSearchType = int32_t(TSearchType::stSearch);
    w->CHI_SearchInfoApply(search);
    for (const char* name : {"CHI_Replace_StayItem", "CHI_Replace_FindNextItem", "CHI_ReplaceAllItem"})
        EXPECT_FALSE(Item(w, name)->isEnabled()) << name;
    EXPECT_TRUE(Item(w, "CHI_FindNextItem")->isEnabled());
    EXPECT_TRUE(w->Common()->C_DoShowSearchDirMenuItem);
    // The racked replace applied again turns them back on.
    Item(w, "CHI_RackSearchInfoApplyItem")->trigger();
    // The document's own data has taken over the racked type; the plain search applied in between
    // did not alter the rack.
    EXPECT_EQ(w->Common()->C_SearchData.sdSearchType, int32_t(TSearchType::stReplace));
    // "検索設定情報(&K)" of a folder search does nothing.
    w->Common()->C_SearchData.sdSearchType = int32_t(TSearchType::stFolderSearch);
    Item(w, "CHI_SearchSetInfoItem")->trigger();
    QCoreApplication::processEvents();
    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
    EXPECT_TRUE(!f || !f->isVisible());
}

namespace {
// The pixels of the menu bar's item Item.
QImage ItemPicture(QMenuBar* Bar, QAction* Item) {
    // Pending layout and paint events run first, as the item's rectangle and its pixels are only
    // right after them.
    QCoreApplication::processEvents();
    return Bar->grab(Bar->actionGeometry(Item)).toImage();
}
} // namespace

TEST(DocumentSearchCommands, TheSearchInformationLineIsPaintedIntoTheMenuBarWithAnArrowOrACross) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc abc"));
    SetCurCharIndex(PaneOf(w), 0, 0);
    const QString x = QStringLiteral("X");
    SearchOnce(w, QStringLiteral("abc"), &x);
    // The three items belong to the document's menu; they have a place in the main window's bar
    // only after the merge.
    fx.main.MergeChildMenu(w->ChildEditorMenu);
    QAction* dir = Item(w, "CHI_FindDirShowItem");
    QAction* word = Item(w, "CHI_SearchWordItem");
    QAction* replace = Item(w, "CHI_ReplaceWordItem");
    // The menu item toggles, so flag and visibility are first forced to off to make sure that the
    // trigger turns the line on.
    w->Common()->C_DoShowSearchDirMenuItem = false;
    dir->setVisible(false);
    Item(w, "CHI_DoShowSearchMenuItem")->trigger();
    ASSERT_TRUE(dir->isVisible());
    ASSERT_TRUE(word->isVisible());
    ASSERT_TRUE(replace->isVisible());
    EXPECT_EQ(dir->text(), QStringLiteral("↓下方検索"));
    EXPECT_EQ(replace->text(), QStringLiteral(" → X"));
    QMenuBar* bar = fx.main.menuBar();
    QWidget* painter = bar->findChild<QWidget*>(QStringLiteral("SearchInfoPainter"));
    ASSERT_NE(painter, nullptr);
    // The direction item is filled in its back colour (yellow going down).
    const QImage d = ItemPicture(bar, dir);
    // Taken two pixels in from the lower right corner, where the item's text does not reach.
    EXPECT_EQ(d.pixelColor(d.width() - 2, d.height() - 2), QColor(0xFF, 0xFF, 0x00));
    // The arrow cell: a line through its middle; an empty replacement draws a cross instead.
    const TSearch& s = *fx.main.FSearch;
    const QImage arrow = ItemPicture(bar, replace);
    const QColor cellBack = ColorOf(nullptr, s.SearchReplaceArrowBackColor);
    EXPECT_EQ(arrow.pixelColor(1, 1), cellBack);
    // Counts the dark pixels between two heights in the left third of the picture, where the arrow
    // cell lies, so the letters of the replacement further right do not count.
    const auto darkIn = [](const QImage& img, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int xx = 0; xx < img.width() / 3; ++xx)
                if (img.pixelColor(xx, y).lightness() < 80) ++n;
        return n;
    };
    const int h = arrow.height();
    // With a height of 20, rows 9 to 11 must hold some of the arrow's line and rows 5 and 6 none
    // of it.
    EXPECT_GT(darkIn(arrow, h / 2 - 1, h / 2 + 2), 0);
    EXPECT_EQ(darkIn(arrow, h / 4, h / 4 + 2), 0);
    w->Common()->C_SearchData.sdOriginalReplaceWord.clear();
    // The word is kept in the document's data and in the search object; both are emptied so that
    // the redraw finds no replacement in either.
    fx.main.FSearch->UseOriginalReplaceWord.clear();
    fx.main.DrawSearchDirMenuItem(swChildWindow, true);
    const QImage cross = ItemPicture(bar, replace);
    // The strokes of a cross pass through the upper quarter, rows 5 to 7 at a height of 20, where
    // the arrow left the cell empty.
    EXPECT_GT(darkIn(cross, h / 4, h / 4 + 3), 0);
    // Turned off again, the three items hide.
    Item(w, "CHI_DoShowSearchMenuItem")->trigger();
    EXPECT_FALSE(dir->isVisible());
    EXPECT_FALSE(word->isVisible());
    EXPECT_FALSE(replace->isVisible());
}

TEST(DocumentSearchCommands, TheSearchWordEditingInstanceTellsAMissingWordFileAndPostsNothing) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open(QStringLiteral("words/検索語.txt"));
    ASSERT_NE(w, nullptr);
    fx.main.SearchWordEditing = true;
    fx.main.SearchWordCallerHandle = 0;
    // The name is read first, as the file is then removed while its document stays open.
    const QString file = w->Common()->C_CurrentFileName;
    QFile::remove(file);
    EXPECT_FALSE(w->Post_SearchWord(false));
    // The argument false stands for the replacement word, which the message's heading names.
    EXPECT_TRUE(fx.responder.LastText().startsWith(QStringLiteral("Replace - 置換文字列ファイル設定：\r\n\r\n")));
    EXPECT_TRUE(fx.responder.LastText().endsWith(
        QStringLiteral("外部ファイルが見つかりません。\r\n外部ファイルとして保存した後、\r\n再度実行してください。")));
    fx.main.SearchWordEditing = false;
}

// After a restart no search has run from the dialog: a click into a document brings its own saved
// word back, so 次を検索 there finds that word and not the word of the document used before.
TEST(DocumentSearchCommands, AClickIntoADocumentBringsBackItsOwnSavedWordForFindNext) {
    DocumentWindowFixture fx;
    // Both documents hold the same text, with "alpha" at 2 and "beta" at 8, so the caret tells
    // which word was searched for: 8 in the first document would mean the other one's word.
    TChildEditorForm* a = fx.Open(QStringLiteral("docs/a.txt"), "x alpha beta");
    ASSERT_NE(a, nullptr);
    TChildEditorForm* b = fx.Open(QStringLiteral("docs/b.txt"), "x alpha beta");
    ASSERT_NE(b, nullptr);
    SetCurCharIndex(PaneOf(b), 0, 0);
    SearchOnce(b, QStringLiteral("beta"));
    ASSERT_EQ(b->Common()->C_CurCharIndex, 8);
    // Taken from a real search and changed only in its words, so the first document's data is
    // otherwise complete, as if it had been saved with it.
    TSearchDatas alpha = b->Common()->C_SearchData;
    alpha.sdOriginalSearchWord = alpha.sdUseOriginalSearchWord = QStringLiteral("alpha");
    a->Common()->C_SearchData = alpha;
    // Puts the program in the state in which the dialog has not yet run a search.
    SearchFormDatas().SearchFormExecuted = false;
    // Going back to the first document at the end shows that the switch works in both directions
    // and more than once.
    for (auto [w, at] : {std::pair{a, int64_t(2)}, std::pair{b, int64_t(8)}, std::pair{a, int64_t(2)}}) {
        // A real click on the pane, because it is the click that brings the document's word back.
        QTest::mouseClick(PaneOf(w), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        QCoreApplication::processEvents();
        ASSERT_EQ(fx.main.ActiveChildForm(), w);
        // The click moved the caret, so it is put back to the start before the search.
        SetCurCharIndex(PaneOf(w), 0, 0);
        Item(w, "CHI_FindNextItem")->trigger();
        EXPECT_EQ(w->Common()->C_CurCharIndex, at) << w->ChildName.toStdString();
    }
}
