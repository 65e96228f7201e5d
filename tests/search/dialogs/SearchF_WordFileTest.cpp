// The search dialog's word files: the arguments of the word-editing instance, a file handed back by
// the instance the dialog started (and refused from anyone else), the completion of a word file's
// name with the questions before it is filled, and the pop-up items enabled by page and kind.
#include "SearchDialogFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QThread>
#include <gtest/gtest.h>

#include "documents/FileViewerF.h"
#include "editor/store/Editors.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Launcher.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"

using testsupport::ChildProcess;

namespace {

// Runs the event loop in short turns, because messages from another process are handled only while
// events are processed; a plain sleep would keep the dialog from answering. The condition is
// tested before the time, so one that already holds returns at once. Returns false when the time
// is over.
template <class Done> bool pumpUntil(Done done, int timeoutMs = 30000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// A word that a command string would have split or unquoted.
const QString kAwkwardWord = QStringLiteral("say \"a b\" C:\\dir\\");

// The child process writes this file and the test reads it, so both must have the same home
// folder. The tests take its having content as the sign that the exchange is over.
QString answerFile() { return testsupport::Home() + QStringLiteral("/answer.txt"); }

// Saves a search-word file, names it in the Work key and posts 0x7423 to Target as the editing
// instance does; writes the answer's wParam to answer.txt.
int postSavedWord(quint64 Target) {
    // The channel is a local that AppChannel points to while the message is sent, so the pointer
    // is cleared before the function returns. If listening fails, no answer file is written and
    // the waiting test runs into its time limit.
    plat::InstanceChannel channel;
    if (!channel.Listen()) return 2;
    MirezaDatas().AppChannel = &channel;
    RegisOpen();
    // The message carries only the sender's handle, not the file name. The file and its entry in
    // the Work key must therefore both be there before the message is posted.
    const QString word = testsupport::Home() + QStringLiteral("/edited words.txt");
    testsupport::WriteFile(word, QByteArray("w"));
    RegisWrite_Search_Doing_SearchWord(word, true);
    // -1 stands for a message that could not be delivered, which keeps it apart from the 0 of a
    // receiver that refuses.
    int64_t answer = -1;
    const bool posted = Post_Msg(Target, 0x7423, int64_t(channel.Handle()), &answer);
    testsupport::WriteFile(answerFile(), QByteArray::number(posted ? answer : -1));
    RegisClose();
    MirezaDatas().AppChannel = nullptr;
    return 0;
}

} // namespace

// The instance the dialog starts: records its arguments, then hands a saved file back.
MRZA_CHILD_ROLE(word_editor) {
    // Joined with 0x1F, which none of the words contains, so that blanks and quotes inside an
    // argument survive. The list is written before the message is posted and is thus complete once
    // the answer file has content. Argument 1 is the handle of the instance that started this one.
    QStringList recorded = args;
    testsupport::WriteFile(testsupport::Home() + QStringLiteral("/args.txt"), recorded.join(QChar(0x1F)).toUtf8());
    return postSavedWord(args.value(1).toULongLong());
}

// Another instance: posts once the test writes "go".
MRZA_CHILD_ROLE(word_poster) {
    std::printf("ready\n");
    // The wait gives the test time to store a handle made from this process's id, which it cannot
    // know before the process runs. After 30 seconds the wait ends and the message is posted all
    // the same.
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(testsupport::Home() + QStringLiteral("/go")) && t.elapsed() < 30000) QThread::msleep(10);
    return postSavedWord(args.value(0).toULongLong());
}

// The argument list is checked first by itself, for words that are awkward, empty, padded with
// blanks or just a backslash and a quote, each as text (<T>) and as a file (<F>). Then a recording
// launcher shows that the dialog's button passes on this same list.
TEST(SearchDialogWordFiles, EachPieceOfTheEditingInstancesCommandLineIsOneArgument) {
    for (const bool isFile : {false, true})
        for (const QString& word : {kAwkwardWord, QString(), QStringLiteral(" lead and trail "), QStringLiteral("\\\"")}) {
            const QStringList a = SearchWordEditorArguments(4242, QStringLiteral("replace"), word, isFile);
            EXPECT_EQ(a, (QStringList{QStringLiteral("MIREZA_SEARCH"), QStringLiteral("4242"), QStringLiteral("replace"),
                                      isFile ? QStringLiteral("<F>") : QStringLiteral("<T>"), word}));
        }
    // "F" hands the program the list as it stands, never a command text.
    struct Recording : plat::ILauncher {
        QString program;
        QStringList arguments;
        // Starts nothing, but reports success, so the dialog goes on as if the editing instance
        // were running.
        bool StartProgram(const QString& p, const QStringList& a, const QString&) override {
            program = p;
            arguments = a;
            return true;
        }
        bool OpenDocument(const QUrl&) override { return false; }
        bool ShowHelpFile(int) override { return false; }
    } launcher;
    // SetLauncher returns the launcher it replaces. That one is put back right after the click,
    // since the recording one is a local of this test.
    plat::ILauncher* before = plat::SetLauncher(&launcher);
    SearchDialogFixture d;
    TSearchForm* f = d.f;
    ASSERT_NE(f, nullptr);
    TypeInto(f->SearchComboBox, kAwkwardWord);
    QTest::mouseClick(f->SetSearchWordFileBtn, Qt::LeftButton);
    plat::SetLauncher(before);
    // The editing instance is this same program, started again with other arguments.
    EXPECT_EQ(launcher.program, QCoreApplication::applicationFilePath());
    EXPECT_EQ(launcher.arguments, SearchWordEditorArguments(OwnAppHandle(), QStringLiteral("search"), kAwkwardWord, false));
    EXPECT_TRUE(f->isVisible());  // the dialog stays open
}

// Runs the whole exchange with a real second process. The button starts this test program again,
// which takes the word_editor role, saves a file and posts its handle, and the dialog then puts
// the file's name into its box.
TEST(SearchDialogWordFiles, TheStartedEditingInstanceHandsItsSavedFileBack) {
    SearchDialogFixture d;
    TSearchForm* f = d.f;
    ASSERT_NE(f, nullptr);
    TypeInto(f->SearchComboBox, kAwkwardWord);
    // A child process gets the environment as it is at its start, so the role is set for the click
    // alone and does not reach processes started later.
    qputenv("MRZA_CHILD_ROLE", "word_editor");
    QTest::mouseClick(f->SetSearchWordFileBtn, Qt::LeftButton);
    qunsetenv("MRZA_CHILD_ROLE");
    ASSERT_NE(f->SearchWordEditorHandle, 0u);
    // The answer file is written only after the dialog has answered the message, so from here on
    // the box already holds the file name.
    ASSERT_TRUE(pumpUntil([] { return !testsupport::ReadFile(answerFile()).isEmpty(); }));
    const QStringList received =
        QString::fromUtf8(testsupport::ReadFile(testsupport::Home() + QStringLiteral("/args.txt"))).split(QChar(0x1F));
    EXPECT_EQ(received, SearchWordEditorArguments(OwnAppHandle(), QStringLiteral("search"), kAwkwardWord, false));
    EXPECT_EQ(testsupport::ReadFile(answerFile()), "1");
    const QString saved = testsupport::Home() + QStringLiteral("/edited words.txt");
    EXPECT_EQ(f->SearchComboBox->currentText(), saved);
    // The name is also the first entry of the box's list, not just its text.
    EXPECT_EQ(f->SearchComboBox->itemText(0), saved);
    EXPECT_TRUE(f->SearchFileCheck->isChecked());
    EXPECT_EQ(d.fx.responder.LastText(), QStringLiteral("検索文字列を設定しました。"));
}

// Each round leaves one single reason to refuse: first a sender other than the awaited one, then
// the awaited sender with the dialog closed. The closed round has to be last, as the dialog is not
// opened again. The form object outlives its closing, so its boxes can still be read.
TEST(SearchDialogWordFiles, AHandBackFromAnotherInstanceOrAfterTheDialogClosedIsRefused) {
    SearchDialogFixture d;
    TSearchForm* f = d.f;
    ASSERT_NE(f, nullptr);
    TypeInto(f->SearchComboBox, QStringLiteral("typed"));
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "another sender");
        // Both files may be left from the round before. An old answer would end the wait below at
        // once, and an old "go" would let the new process post before the handle is set.
        QFile::remove(answerFile());
        QFile::remove(testsupport::Home() + QStringLiteral("/go"));
        ChildProcess poster("word_poster", {QString::number(OwnAppHandle())});
        ASSERT_TRUE(poster.WaitForLine("ready"));
        // Waiting for an instance that is not the sender, or the right sender after the dialog closed.
        f->SearchWordEditorHandle = closed ? quint64(poster.Pid()) : quint64(poster.Pid()) + 1;
        if (closed) f->close();
        // Taken after the closing, so that only messages caused by the refused file count.
        const size_t shown = d.fx.responder.Shown.size();
        testsupport::WriteFile(testsupport::Home() + QStringLiteral("/go"), QByteArray());
        ASSERT_TRUE(pumpUntil([] { return !testsupport::ReadFile(answerFile()).isEmpty(); }));
        // 0 is a real answer from this process; a message that did not arrive would have left -1.
        EXPECT_EQ(testsupport::ReadFile(answerFile()), "0");
        EXPECT_EQ(f->SearchComboBox->currentText(), QStringLiteral("typed"));
        EXPECT_FALSE(f->SearchFileCheck->isChecked());
        EXPECT_EQ(d.fx.responder.Shown.size(), shown);
        // The process must be gone before the next round removes its files and starts another.
        poster.Wait();
    }
}

// First the completion alone, then the key that fills the file. A bare name gets the word folder
// and .txt, so "words" becomes wd/words.txt, while an extension or a folder that was typed is
// kept.
TEST(SearchDialogWordFiles, AWordFileNameIsCompletedAndFilledOnlyAfterTheQuestions) {
    SearchDialogFixture d;
    TSearchForm* f = d.f;
    ASSERT_NE(f, nullptr);
    const QString home = testsupport::Home();
    const QString wordDir = testsupport::PathInHome(QStringLiteral("wd/"));
    QDir().mkpath(wordDir);
    f->SearchWordDirComboBox->setEditText(wordDir);
    struct Case {
        QString typed, completed;
    } cases[] = {
        {QStringLiteral("words"), wordDir + QStringLiteral("words.txt")},
        {QStringLiteral("words.dat"), wordDir + QStringLiteral("words.dat")},
        {home + QStringLiteral("/sub/x"), home + QStringLiteral("/sub/x.txt")},
        {home + QStringLiteral("/sub/.txt"), QString()},  // a name of the date and time
    };
    for (const Case& c : cases) {
        const QString done = f->CheckFileName(c.typed);
        // An empty expectation marks a name made from the clock. It cannot be known beforehand, so
        // only its form of twelve digits is checked.
        if (c.completed.isEmpty())
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^.*/sub/\\d{12}\\.txt$")).match(done).hasMatch()) << done.toStdString();
        else
            EXPECT_EQ(done, c.completed);
    }
    // With nothing typed at all, the name from the clock goes into the word folder.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^.*/wd/\\d{12}\\.txt$")).match(f->CheckFileName(QString())).hasMatch());

    // Shift+Ctrl+Alt+S: the missing folder is made, the file replaced and written in UTF-8 (No).
    QApplication::clipboard()->setText(QStringLiteral("語abc"));
    // Neither the folder "new" nor the extension is there yet, so this one name needs both the
    // folder question and the completion.
    const QString target = home + QStringLiteral("/new/sw");
    // The first flow makes the folder but says No to the replacing: the file has no content, yet
    // the box shows the completed name. The second says Yes to both, which brings a third
    // question, the one about the encoding.
    struct Flow {
        std::vector<int> answers;
        bool written;
    } flows[] = {{{mrYes, mrNo}, false}, {{mrYes, mrYes, mrNo}, true}};
    for (const Flow& fl : flows) {
        // Without this the folder from the first flow would still exist, and the second would be
        // asked one question fewer than it has answers for.
        QDir(home + QStringLiteral("/new")).removeRecursively();
        TypeInto(f->SearchComboBox, target);
        const size_t before = d.fx.responder.Shown.size();
        // The answers are queued before the key, because the questions come up and are answered
        // while the key is being handled.
        for (int a : fl.answers) d.fx.responder.Answer({a});
        QTest::keyClick(f->SearchComboBox->lineEdit(), Qt::Key_S, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // This has to stop the test on a mismatch, since the next checks index into the list of
        // messages.
        ASSERT_EQ(d.fx.responder.Shown.size(), before + fl.answers.size());
        EXPECT_TRUE(d.fx.responder.Shown[before].Text.startsWith(QStringLiteral("ファイルへのコピー：\r\n")));
        EXPECT_TRUE(d.fx.responder.Shown[before + 1].Text.endsWith(QStringLiteral("クリップボードで\r\n置き換えます。\r\n実行しますか？")));
        EXPECT_EQ(f->SearchComboBox->currentText(), target + QStringLiteral(".txt"));
        EXPECT_EQ(testsupport::ReadFile(target + QStringLiteral(".txt")), fl.written ? QStringLiteral("語abc").toUtf8() : QByteArray());
    }
}

// Three different refusals, each with its own message: no name, a name with a character that file
// names may not have, and a proper name of a file that does not exist.
TEST(SearchDialogWordFiles, VRefusesWhatNamesNoFileAndShowsAFileInTheDialogsViewer) {
    SearchDialogFixture d;
    TSearchForm* f = d.f;
    ASSERT_NE(f, nullptr);
    const QString file = testsupport::Home() + QStringLiteral("/w.txt");
    testsupport::WriteFile(file, QByteArray("word"));
    const struct {
        QString name, endsWith;
    } refusals[] = {
        {QString(), QStringLiteral("ファイル名が設定されていません。")},
        {testsupport::Home() + QStringLiteral("/a?b.txt"), QStringLiteral("\r\nはファイル名ではありません。")},
        {testsupport::Home() + QStringLiteral("/none.txt"),
         QStringLiteral("\r\nファイル名ではないか、\r\nファイル名としては存在しません。")},
    };
    for (const auto& r : refusals) {
        f->Search_PageControl->setCurrentWidget(f->Base_TabSheet);
        f->SearchComboBox->setEditText(r.name);
        QTest::mouseClick(f->ViewSearchWordFileBtn, Qt::LeftButton);
        EXPECT_TRUE(d.fx.responder.LastText().endsWith(r.endsWith)) << d.fx.responder.LastText().toStdString();
        // A refusal must come before the viewer is made, not leave an empty one behind.
        EXPECT_TRUE(f->Search_FileViewerForm.isNull());
    }
    f->SearchComboBox->setEditText(file);
    QTest::mouseClick(f->ViewSearchWordFileBtn, Qt::LeftButton);
    ASSERT_FALSE(f->Search_FileViewerForm.isNull());
    EXPECT_TRUE(f->Search_FileViewerForm->Showing);
    EXPECT_EQ(f->Search_FileViewerForm->objectName(), QStringLiteral("Search_FileViewerForm"));
    // The dialog's closing releases its viewer.
    f->close();
    EXPECT_TRUE(f->Search_FileViewerForm.isNull());
}

// The viewer shows a search-word file as the word it gives: without the line ends the search deletes.
TEST(SearchDialogWordFiles, TheViewerShowsTheWordFileWithoutTheLineEndsTheSearchDeletes) {
    SearchDialogFixture d;
    TSearchForm* f = d.f;
    ASSERT_NE(f, nullptr);
    ASSERT_NE(d.fx.main.FSearch, nullptr);
    const QString file = testsupport::Home() + QStringLiteral("/w.txt");
    // One line end of each sort: a CR LF pair, a single CR and a single LF.
    testsupport::WriteFile(file, QByteArray("foo\r\nbar\rbaz\n"));
    // A pair counts as one line end of its own sort. Deleting only CR LF leaves the single CR and
    // LF, which is 2, and deleting CR and LF leaves the pair, which is 1.
    const struct {
        TSearchSW_DeleteCodeSet deleted;
        int lineEnds;
    } cases[] = {
        {TSearchSW_DeleteCodeSet({swdCRLF, swdCR, swdLF}), 0},
        {TSearchSW_DeleteCodeSet({swdCRLF}), 2},
        {TSearchSW_DeleteCodeSet({swdCR, swdLF}), 1},
        {TSearchSW_DeleteCodeSet(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lineEnds);
        // Set before the click, because the file is read for the viewer when the button is
        // pressed.
        d.fx.main.FSearch->SearchSW_DeleteCodeSet = c.deleted;
        f->Search_PageControl->setCurrentWidget(f->Base_TabSheet);
        f->SearchComboBox->setEditText(file);
        QTest::mouseClick(f->ViewSearchWordFileBtn, Qt::LeftButton);
        ASSERT_FALSE(f->Search_FileViewerForm.isNull());
        TCustomEditor* pane = f->Search_FileViewerForm->FileViewer->MainEditor();
        TCommonData& common = *pane->FCommon;
        QString text;
        for (int32_t i = 0; i < common.C_Lines->Count(); ++i) {
            // The result tells whether this call loaded the block. Only such a block is released
            // again after its text was copied; one that was already loaded is left to the viewer.
            const bool loaded = pane->DoLoadMassInfo(i);
            text += common.C_Lines->Get(i)->MassStr;
            if (loaded) pane->DeleteMassInfo(common.C_Lines->Get(i));
        }
        QString letters;
        int lineEnds = 0;
        for (const QChar ch : text) {
            if (ch == u'\r' || ch == u'\n' || ch == QChar(0x7F)) // 0x7F: a CR LF in a block
                ++lineEnds;
            else if (ch.isLetter())
                letters += ch;
        }
        // The letters show that nothing but line ends was taken out, which the count alone could
        // not.
        EXPECT_EQ(letters, QStringLiteral("foobarbaz"));
        EXPECT_EQ(lineEnds, c.lineEnds);
    }
}

// Goes through all four pairs of page and kind: the search items need only the base page, the
// replace items also need a replace dialog.
TEST(SearchDialogWordFiles, WordFileItemsFollowThePageAndTheKind) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    for (const bool replace : {false, true}) {
        TSearchForm* f = OpenDialog(w, replace);
        ASSERT_NE(f, nullptr);
        for (const bool basePage : {true, false}) {
            f->Search_PageControl->setCurrentWidget(basePage ? f->Base_TabSheet : f->Opt1_TabSheet);
            // The items get their state when the menu is about to show, so this is called after
            // the page change and stands in for opening the menu.
            f->SearchPopupMenuPopup();
            EXPECT_EQ(f->SF_CopyToSearchWordFileItem->isEnabled(), basePage);
            EXPECT_EQ(f->SF_ViewSearchWordFileItem->isEnabled(), basePage);
            EXPECT_EQ(f->SF_SaveToReplaceWordFileItem->isEnabled(), basePage && replace);
            EXPECT_EQ(f->SF_ReferReplaceWordFileItem->isEnabled(), basePage && replace);
        }
        // Closed before the same window opens its dialog for the other kind.
        f->close();
    }
}

// The dialog's menu is its context menu: a right click on the dialog, or on a control without a menu
// of its own, shows it with the items enabled for the page; an edit box keeps its own menu.
TEST(SearchDialogWordFiles, ARightClickOnTheDialogShowsItsMenu) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    // The event is sent, not posted, so the menu is already open when the call returns. The result
    // is null when the click opened no menu.
    const auto rightClick = [](QWidget* On) {
        const QPoint at(2, 2);
        QContextMenuEvent ev(QContextMenuEvent::Mouse, at, On->mapToGlobal(at));
        QApplication::sendEvent(On, &ev);
        return QApplication::activePopupWidget();
    };
    // The check box has no menu of its own. Qt passes a context menu event that a widget ignores
    // on to its parent, so it ends at the dialog.
    for (QWidget* on : {static_cast<QWidget*>(f), static_cast<QWidget*>(f->OkCloseCheck)}) {
        f->Search_PageControl->setCurrentWidget(f->Opt1_TabSheet);
        EXPECT_EQ(rightClick(on), f->SearchPopupMenu) << on->objectName().toStdString();
        EXPECT_FALSE(f->SF_ViewSearchWordFileItem->isEnabled());
        // Hidden before the next click, or the menu still open from this one would be taken for
        // its result.
        f->SearchPopupMenu->hide();
    }
    f->Search_PageControl->setCurrentWidget(f->Base_TabSheet);
    // The menu stays open after this check, because the click on its item further down needs it on
    // the screen.
    EXPECT_EQ(rightClick(f), f->SearchPopupMenu);
    EXPECT_TRUE(f->SF_ViewSearchWordFileItem->isEnabled());
    EXPECT_FALSE(f->SF_ViewReplaceWordFileItem->isEnabled()) << "a search, not a replace";
    // Its item acts as its key does: "検索文字列ファイルを見る" on an empty box says no name is set.
    f->SearchComboBox->setEditText(QString());
    // Emptied so that the last message can only come from the click on the item.
    fx.responder.Shown.clear();
    QTest::mouseClick(f->SearchPopupMenu, Qt::LeftButton, {},
                      f->SearchPopupMenu->actionGeometry(f->SF_ViewSearchWordFileItem).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(fx.responder.LastText(), QStringLiteral("ファイル名が設定されていません。"));
    QWidget* edit = f->SearchComboBox->lineEdit();
    QWidget* editMenu = rightClick(edit);
    EXPECT_NE(editMenu, f->SearchPopupMenu);
    // Depending on the box, there may be no popup to close. One left open would take the input
    // meant for the dialog.
    if (editMenu) editMenu->close();
    f->close();
}

// Filling a word file with nothing to fill it with (no selected text, an empty clipboard) says so
// before any question and leaves the word box and the folder as they were; with a selection the
// selected text is what the file gets.
TEST(SearchDialogWordFiles, NothingToFillAWordFileWithIsSaidFirstAndChangesNothing) {
    // The text typed into the document is not selected and the clipboard is cleared, so both keys
    // find nothing to save. No answer is queued, and exactly one message may come, the refusal
    // itself.
    SearchDialogFixture d;
    TSearchForm* f = d.f;
    ASSERT_NE(f, nullptr);
    Type(d.w, QStringLiteral("wabc"));
    const QString wordDir = testsupport::PathInHome(QStringLiteral("wd/"));
    QDir().mkpath(wordDir);
    f->SearchWordDirComboBox->setEditText(wordDir);
    QApplication::clipboard()->clear();
    struct Case {
        const char* what;
        Qt::Key key; // with Shift+Ctrl+Alt
        QString message;
    } cases[] = {
        {"selected text", Qt::Key_T, QStringLiteral("テキストが選択されていません。\r\n選択してからこのメニューを実行してください。")},
        {"clipboard", Qt::Key_S, QStringLiteral("クリップボードにテキストがありません。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypeInto(f->SearchComboBox, QStringLiteral("sw"));
        d.fx.responder.Shown.clear();
        QTest::keyClick(f->SearchComboBox->lineEdit(), c.key, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        ASSERT_EQ(d.fx.responder.Shown.size(), 1u) << d.fx.responder.LastText().toStdString();
        EXPECT_EQ(d.fx.responder.LastText(), c.message);
        // The name was not completed to sw.txt either, so the refusal comes before the box is
        // touched.
        EXPECT_EQ(f->SearchComboBox->currentText(), QStringLiteral("sw"));
        EXPECT_TRUE(QDir(wordDir).isEmpty());
    }
    // The text selected in the document is saved: replace Yes, UTF-8 (No).
    QTest::keyClick(PaneOf(d.w), Qt::Key_Home, Qt::ShiftModifier);
    // Shift+Home selects from the caret at the end of the typed text back to the start of the
    // line, which is "wabc". Checked here, as without a selection the key would just be refused
    // again.
    ASSERT_NE(d.w->Common()->C_SelectType, stNone);
    d.fx.responder.Shown.clear();
    // Two answers are enough here, because the word folder already exists and the question about
    // making it does not come.
    d.fx.responder.Answer({mrYes, mrNo});
    QTest::keyClick(f->SearchComboBox->lineEdit(), Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(d.fx.responder.Shown.size(), 2u) << d.fx.responder.LastText().toStdString();
    EXPECT_EQ(f->SearchComboBox->currentText(), wordDir + QStringLiteral("sw.txt"));
    // The comparison covers every byte, so the file holds the four letters and neither a line end
    // nor a byte order mark.
    EXPECT_EQ(testsupport::ReadFile(wordDir + QStringLiteral("sw.txt")), QByteArray("wabc"));
}
