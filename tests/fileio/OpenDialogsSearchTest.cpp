// The search buttons of the joined-open and divided-open dialogs: a real click (and F3) hands the
// checked files or the pieces of the range, with their encodings, to a search started from the
// dialog, and the search dialog opens for them; in the insert modes the buttons are hidden.
#include "fileio/OpenDividedFilesF.h"
#include "fileio/OpenSerialFilesF.h"

#include "../documents/DocumentWindowFixture.h"
#include "../shell/ModalTestUtil.h"
#include "editor/editing/DiskSearchLists.h"
#include "fileio/File_OpenF.h"
#include "foundation/M_ComboBoxes.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DiskSearchListF.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF_Serial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Builds the path only; the file exists once a test has written it.
QString In(const QString& name) { return PathInHome(QStringLiteral("files/") + name); }

// The files handed to the main window's search object, as "name:code".
QStringList Handed(TEditorMainForm& main) {
    // Gives an empty list both when there is no search object or file list and when the list has
    // no files. Order is kept, so comparing the result also checks the order in which files were
    // handed over.
    QStringList out;
    if (!main.FSearch || !main.FSearch->FSearchFileInfoList) return out;
    for (const auto& f : *main.FSearch->FSearchFileInfoList)
        out << QFileInfo(f.FileName).fileName() + u':' + QString::number(int(f.CharCode));
    return out;
}

// Closes the search dialog a test left open.
void CloseSearchForm() {
    // The form pointer is read afresh and may be null. Events are run afterwards so that work
    // queued by the close is done before the test goes on.
    if (TSearchForm* f = SearchFormDatas().SearchForm) f->close();
    QCoreApplication::processEvents();
}

}  // namespace

// The script fills the dialog's list, sets the check marks and starts the search; once the dialog
// call has returned, the test reads what reached the main window's search object. Both rounds
// share one fixture, so each has to clear up for the next.
TEST(OpenDialogsSearch, JoinedDialogHandsTheCheckedExistingFilesWithTheirCodes) {
    DocumentWindowFixture fx;
    WriteFile(In(QStringLiteral("a.txt")), "abc\r\n");
    WriteFile(In(QStringLiteral("b.txt")), QByteArray("\xEF\xBB\xBF") + QByteArray("abc\n"));
    WriteFile(In(QStringLiteral("c.txt")), "abc\r\n");
    WriteFile(In(QStringLiteral("gone.txt")), "abc\r\n");
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "F3" : "click");
        ModalScript script({{QStringLiteral("OpenSerialFilesForm"), [&](QWidget* d) {
                                 auto* f = static_cast<TOpenSerialFilesForm*>(d);
                                 // Starts from no rows, whatever the dialog loaded; the row
                                 // numbers used below depend on it.
                                 f->OpenFilesListView->clear();
                                 for (const char* n : {"a.txt", "b.txt", "c.txt", "gone.txt", "a.txt"}) {
                                     // The fifth name repeats a.txt, so duplicates have to be
                                     // allowed before it is added. The rows are then 0 a, 1 b, 2
                                     // c, 3 gone and 4 a.
                                     f->CanDuplicateCheck->setChecked(true);
                                     f->AddFileNameComboBox->setEditText(In(QString::fromLatin1(n)));
                                     // Entry 0 is the automatic one, so each row's code comes from
                                     // the file. The mark EF BB BF makes b.txt ccUTF8_BOM, while
                                     // the plain ASCII of a.txt is expected as ccShift_JIS.
                                     f->AddCharCodeComboBox->setCurrentIndex(0);
                                     f->Add();
                                 }
                                 // Every row checked but c.txt; gone.txt disappears before the search.
                                 for (int i = 0; i < f->OpenFilesListView->topLevelItemCount(); ++i)
                                     f->OpenFilesListView->topLevelItem(i)->setCheckState(
                                         TOpenSerialFilesForm::colNo, i == 2 ? Qt::Unchecked : Qt::Checked);
                                 // Deleted only after its row was added and checked, so it is the
                                 // search that meets a missing file, not Add().
                                 QFile::remove(In(QStringLiteral("gone.txt")));
                                 EXPECT_TRUE(f->SearchFilesBtn->isVisible());
                                 EXPECT_EQ(f->SearchFilesBtn->text(), QStringLiteral("検索・置換(&Z)"));
                                 // Queued so that the script's callback returns before the search
                                 // closes the dialog it is working on.
                                 QTimer::singleShot(0, f, [f, byKey] {
                                     if (byKey) QTest::keyClick(f, Qt::Key_F3);
                                     else QTest::mouseClick(f->SearchFilesBtn, Qt::LeftButton);
                                 });
                             }}});
        fx.main.DoOpenSerialFilesForm(osfNone);
        EXPECT_TRUE(script.Done());
        // The same file checked twice is handed once; the unchecked and the missing file are not.
        EXPECT_EQ(Handed(fx.main), QStringList({QStringLiteral("a.txt:%1").arg(int(ccShift_JIS)),
                                                QStringLiteral("b.txt:%1").arg(int(ccUTF8_BOM))}));
        // The divided-open test expects 3 here; the value tells the two sources apart.
        EXPECT_EQ(SearchRunDatas().DiskSearchFileType, 2);
        EXPECT_EQ(SearchRunDatas().DiskFindObjectType, 21);
        EXPECT_EQ(SearchFormDatas().SearchMenuKind, smExternalSerialFile);
        ASSERT_TRUE(SearchFormDatas().SearchForm);
        EXPECT_TRUE(SearchFormDatas().SearchForm->isVisible()) << "the search dialog opens for the files";
        EXPECT_FALSE(fx.main.FSerialFiles) << "nothing was opened";
        EXPECT_EQ(fx.main.ChildForms().size(), 0u);
        CloseSearchForm();
        // Put back for the second round, where the file has to exist again when its row is added.
        WriteFile(In(QStringLiteral("gone.txt")), "abc\r\n");
    }
}

// The first half searches a range with a gap in it; the second gives a start name that is no piece
// and expects a refusal with nothing handed over.
TEST(OpenDialogsSearch, DividedDialogHandsThePiecesOfTheRange) {
    DocumentWindowFixture fx;
    // d#3.txt is left out on purpose and d#5.txt lies past the end of the range. The expected
    // result 1, 2, 4 shows that a gap is skipped without ending the range and that the last piece
    // is included.
    for (const char* n : {"d#1.txt", "d#2.txt", "d#4.txt", "d#5.txt"}) WriteFile(In(QString::fromLatin1(n)), "abc\r\n");
    ModalScript script({{QStringLiteral("OpenDividedFilesForm"), [&](QWidget* d) {
                             auto* f = static_cast<TOpenDividedFilesForm*>(d);
                             f->StartFileNameComboBox->setEditText(In(QStringLiteral("d#1.txt")));
                             f->StopFileNameComboBox->setEditText(In(QStringLiteral("d#4.txt")));
                             // Items are taken to stand in the order of the enum, the index being
                             // the code's value less one; a new item in between would break this.
                             // The pieces hold plain ASCII, so EUC-JP in the result comes from
                             // this box and not from detection.
                             f->CharCodeComboBox->setCurrentIndex(int(ccEUC_JP) - 1);
                             EXPECT_TRUE(f->SearchBtn->isVisible());
                             EXPECT_EQ(f->SearchBtn->text(), QStringLiteral("検索・置換(&B)"));
                             QTimer::singleShot(0, f, [f] { QTest::mouseClick(f->SearchBtn, Qt::LeftButton); });
                         }}});
    fx.main.DoOpenDividedFilesForm(osfNone);
    EXPECT_TRUE(script.Done());
    const QString code = QString::number(int(ccEUC_JP));
    EXPECT_EQ(Handed(fx.main), QStringList({QStringLiteral("d#1.txt:") + code, QStringLiteral("d#2.txt:") + code,
                                            QStringLiteral("d#4.txt:") + code}));
    EXPECT_EQ(SearchRunDatas().DiskSearchFileType, 3);
    EXPECT_EQ(SearchFormDatas().SearchMenuKind, smExternalDivideFile);
    ASSERT_TRUE(SearchFormDatas().SearchForm);
    EXPECT_TRUE(SearchFormDatas().SearchForm->isVisible());
    EXPECT_EQ(fx.main.ChildForms().size(), 0u);
    CloseSearchForm();

    // A range whose first name is no piece is refused by the checks: nothing is handed over.
    fx.main.FSearch->SearchFile_End();
    // The search object still exists from the first half, and the call above ended its file
    // search, so an empty list at the end speaks for this dialog alone.
    ModalScript refused({{QStringLiteral("OpenDividedFilesForm"), [&](QWidget* d) {
                              auto* f = static_cast<TOpenDividedFilesForm*>(d);
                              f->StartFileNameComboBox->setEditText(In(QStringLiteral("plain.txt")));
                              f->StopFileNameComboBox->setEditText(In(QStringLiteral("d#4.txt")));
                              // Sent directly and not from a timer, because the dialog is expected
                              // to survive it: the refusal is answered by the fixture's responder,
                              // and the next lines still use the form. CloseBtn then ends the
                              // dialog so that the call below can return.
                              QTest::keyClick(f, Qt::Key_F3);
                              EXPECT_TRUE(f->isVisible()) << "the dialog stays after a refusal";
                              f->CloseBtn->click();
                          }}});
    fx.main.DoOpenDividedFilesForm(osfNone);
    EXPECT_TRUE(refused.Done());
    EXPECT_TRUE(fx.responder.LastText().contains(QStringLiteral("最初のファイルは分割ファイルではありません。")));
    EXPECT_TRUE(Handed(fx.main).isEmpty());
}

// Both dialogs are opened in an insert mode, osfSerial for the joined one and osfBox for the
// divided one. F3 is pressed as well, since hiding a button alone would not prove that its key is
// dead.
TEST(OpenDialogsSearch, InsertModesHideTheSearchButtons) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_TRUE(w);
    // The insert modes work on a current document, so the opened window and its editor are made
    // the active ones by hand.
    fx.main.FActiveChild = w;
    fx.main.ActiveChildEditors = w->ChildEditor;
    ModalScript serial({{QStringLiteral("OpenSerialFilesForm"), [](QWidget* d) {
                             auto* f = static_cast<TOpenSerialFilesForm*>(d);
                             EXPECT_FALSE(f->SearchFilesBtn->isVisible());
                             QTest::keyClick(f, Qt::Key_F3);
                             EXPECT_FALSE(f->SearchFileResult) << "F3 does nothing without the button";
                             f->CloseBtn->click();
                         }}});
    fx.main.DoOpenSerialFilesForm(osfSerial);
    EXPECT_TRUE(serial.Done());
    ModalScript divided({{QStringLiteral("OpenDividedFilesForm"), [](QWidget* d) {
                              auto* f = static_cast<TOpenDividedFilesForm*>(d);
                              EXPECT_FALSE(f->SearchBtn->isVisible());
                              QTest::keyClick(f, Qt::Key_F3);
                              EXPECT_FALSE(f->SearchFileResult);
                              f->CloseBtn->click();
                          }}});
    fx.main.DoOpenDividedFilesForm(osfBox);
    EXPECT_TRUE(divided.Done());
    // Checked after both dialogs were closed without a result: neither may leave the busy flag
    // set.
    EXPECT_FALSE(MirezaDatas().AppWorking);
}

// Goes the whole way a user goes: F3 in the open dialog, F3 in the search dialog, then the result
// list. The list is judged twice, by the line metrics it stores and by the pixels it paints,
// because correct numbers alone would not prove that text is visible.
TEST(OpenDialogsSearch, TheResultListOfAFirstRunShowsItsRowsInItsFontsHeight) {
    // A first run: the options dialog was never confirmed, the result list has only the defaults.
    DocumentWindowFixture fx;
    const QString file = In(QStringLiteral("sj.txt"));
    // The search text occurs in the first two lines and not in "end", which gives the two hits
    // counted on below.
    WriteFile(file, QByteArray("1\x8D\x73\x96\xDA\r\n2\x8D\x73\x96\xDA\r\nend\r\n"));  // 1行目 2行目 end
    // Has to be registered before the open command, which shows the dialog this handler waits for.
    whenShown<TFile_OpenForm>([file](TFile_OpenForm* d) {
        d->FileNameComboBox->setEditText(file);
        QTest::keyClick(d, Qt::Key_F3);
    });
    fx.main.FileOpenItemClick();
    TSearchForm* f = SearchFormDatas().SearchForm;
    ASSERT_TRUE(f && f->isVisible()) << "the open dialog hands its file to the search dialog";
    f->activateWindow();
    // The key press that follows is meant for an active window, and activation may arrive later
    // than the request, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->SearchComboBox->setEditText(QStringLiteral("行目"));
    QTest::keyClick(f->SearchComboBox->lineEdit(), Qt::Key_F3);
    TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
    ASSERT_TRUE(form);
    // The list need not be up when the key press returns. The wait runs the event loop for up to
    // 10 seconds and ends as soon as the form is visible.
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->isVisible(); }, 10000)) << "the result list shows";
    // A progress window may still be open after the search; it is found by object name because the
    // test holds no pointer to it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("SearchProgressForm")) w->close();
    CloseSearchForm();
    TDiskSearchLists* list = form->List();
    ASSERT_TRUE(list);
    TCustomEditor* pane = list->ActiveEditor();
    TCommonData& c = *list->FCommon;
    ASSERT_GT(c.C_LastLine, 2) << "the head, the two hits and the summary are listed";
    // Every row is as high as its font plus the list's line spacing.
    const int fontHeight = QFontMetrics(pane->font()).height();
    // One pixel less than the font height is tolerated: with a font 16 high, 15 passes and 14
    // fails.
    EXPECT_GE(c.C_CharHeight, fontHeight - 1);
    EXPECT_EQ(c.C_LineHeight, c.C_CharHeight + c.C_LineSpace);
    // Ties the spacing to the option form's value, which is still the default as no option was
    // confirmed.
    EXPECT_EQ(c.C_LineSpace, CommonOptionDatas().CommonOptionForm->FDSL_LineSpace);
    EXPECT_EQ(pane->FVisibleFirstLine, 0) << "the list opens at its head row, where its caret is";
    EXPECT_EQ(c.C_CurCharY, 0);
    // What the user sees: the text of the first rows spreads over many pixel rows, not a mark of a few.
    QTest::qWait(50);
    const QImage shot = pane->grab().toImage();
    // The background colour is taken from a spot near the lower right corner, 30 pixels in and 10
    // up. This relies on the few rows of the list not reaching it.
    const QColor back = shot.pixelColor(shot.width() - 30, shot.height() - 10);
    int inked = 0;
    // Looks at the first three lines, or at the whole image if that is shorter. A line height of
    // 18 gives 54 pixel rows.
    for (int y = 0; y < std::min(shot.height(), 3 * int(c.C_LineHeight)); ++y) {
        bool any = false;
        // Starts at the text margin and leaves out the rightmost 30 pixels, so whatever is drawn
        // at the edges does not count as text. The scan of a row stops at its first pixel that
        // differs from the background.
        for (int x = pane->FMarginX; x < shot.width() - 30 && !any; ++x) any = shot.pixelColor(x, y) != back;
        // The bool adds 0 or 1, so a pixel row counts once however much text it holds.
        inked += any;
    }
    // With a font 16 high, at least 16 of the scanned pixel rows must hold text. Lines squeezed to
    // a few pixels each would stay below that.
    EXPECT_GE(inked, fontHeight) << "rows with text in the list's first three lines";
}
