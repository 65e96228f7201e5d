// The multi-save of documents chosen in the work-file panel, on real documents and files: the ticked
// documents are saved with the method chosen once, a document whose file cannot be written is
// reported and stays changed, and the others are saved all the same.
#include "ModalTestUtil.h"
#include "../documents/DocumentWindowFixture.h"
#include "fileio/File_SaveF.h"
#include "fileio/Save_Plural_DoF.h"
#include "foundation/M_ComCtrls.h"
#include "workfolders/WorkFilerF.h"

#include <QButtonGroup>
#include <QFile>
#include <QTreeWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace testsupport;

namespace {

// Both resets act on state reached through global accessors, so a list or a chosen save method
// left behind by an earlier test would carry over into the next one. The base is constructed
// first, and the constructor body relies on that when it goes through WorkFilerForm.
struct SaveFilesFixture : DocumentWindowFixture {
    SaveFilesFixture() {
        FileSaveDatas() = TFileSaveDatas();
        WorkFilerDatas().WorkFilerForm->WorkFileListView.clear();
    }
    // A document over an empty file Name, with Text typed; the file then holds "x".
    TChildEditorForm* OpenEdited(const QString& Name, const QString& Text) {
        TChildEditorForm* w = Open(Name);
        // Written straight to disk after the document was opened, so the file and the editor
        // disagree: a file that reads "A" afterwards was saved, one that still reads "x" was not.
        WriteFile(PathInHome(Name), "x");
        w->ChildEditor->ActiveEditor()->setFocus();
        QTest::keyClicks(w->ChildEditor->ActiveEditor(), Text);
        QCoreApplication::processEvents();
        // Raised by hand so that the document counts as changed however the typing was recorded. A
        // successful save brings the count to 0, which is what the tests look for.
        w->Common()->C_FileChangeCount += 1;
        return w;
    }
};

// Ticks the rows whose names end in one of Names and presses the save button.
void TickAndSave(QWidget* panel, const QStringList& Names) {
    auto* form = dynamic_cast<TWorkFilerForm*>(panel);
    // In a helper a failed ASSERT leaves the helper alone, not the calling test, and it needs a
    // void return type.
    ASSERT_TRUE(form);
    // The list may show its columns in another order, so the place of the full name is looked up
    // instead of using the constant as an index.
    const int nameColumn = form->WF_ItemOrders[TWorkFilerForm::kFullNameColumn];
    // Names are compared by their ending because the rows hold full paths. With an empty Names
    // nothing gets ticked, yet the button is still pressed; the refusal test depends on that.
    for (int i = 0; i < form->ListView->topLevelItemCount(); ++i)
        for (const QString& n : Names)
            if (form->ListView->topLevelItem(i)->text(nameColumn).endsWith(n))
                form->ListView->topLevelItem(i)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(form->SaveFiles_SaveBtn, Qt::LeftButton);
}

} // namespace

TEST(MultiSave, TheTickedDocumentsAreSavedAndAFailedOneIsReportedAndStaysChanged) {
    SaveFilesFixture f;
    TChildEditorForm* a = f.OpenEdited(QStringLiteral("docs/a.txt"), QStringLiteral("A"));
    TChildEditorForm* b = f.OpenEdited(QStringLiteral("docs/b.txt"), QStringLiteral("B"));
    TChildEditorForm* c = f.OpenEdited(QStringLiteral("docs/c.txt"), QStringLiteral("C"));
    TChildEditorForm* d = f.OpenEdited(QStringLiteral("docs/d.txt"), QStringLiteral("D"));
    ASSERT_TRUE(a && b && c && d);
    const QString locked = PathInHome(QStringLiteral("docs/b.txt"));
    // Without write permission the save of b.txt has to fail while the file can still be read back
    // for comparison.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    // Has to exist before SaveFiles_Do, which does not return until the panel and the method
    // dialog have been answered.
    ModalScript script({
        {QStringLiteral("WorkFilerForm"), [](QWidget* w) { TickAndSave(w, {"a.txt", "b.txt", "c.txt"}); }},
        {QStringLiteral("Save_Plural_DoForm"),
         [](QWidget* w) {
             // "上書き": every existing file is overwritten without a question.
             QTest::mouseClick(w->findChild<QRadioButton*>(QStringLiteral("SaveMethodRadio1")), Qt::LeftButton);
             // Deferred to the next pass of the event loop, so the dialog is accepted after this
             // handler has returned and the radio button's click has been dealt with.
             QTimer::singleShot(0, [w] {
                 QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
             });
         }},
    });
    f.main.SaveFiles_Do();
    EXPECT_TRUE(script.Done()) << script.Seen.join(u',').toStdString();

    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("docs/a.txt"))), "A");
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("docs/c.txt"))), "C");
    // The failed save must leave the old content whole, neither emptied nor half written.
    EXPECT_EQ(ReadFile(locked), "x");
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("docs/d.txt"))), "x") << "an unticked document is left alone";
    EXPECT_EQ(a->Common()->C_FileChangeCount, 0);
    EXPECT_GT(b->Common()->C_FileChangeCount, 0);
    EXPECT_GT(d->Common()->C_FileChangeCount, 0);

    QStringList texts;
    // The report about b.txt need not be the last message, so every text is gathered; the last one
    // is checked separately for the title of the multi-save.
    for (const TMessageRequest& r : f.responder.Shown) texts << r.Text;
    const QString all = texts.join(u'|');
    EXPECT_TRUE(all.contains(QStringLiteral("b.txt"))) << all.toStdString();
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("複数保存 - ベルダファイル - 選択"))) << all.toStdString();
    // One failed file must not leave a busy flag standing, or later commands would find the
    // program still at work.
    EXPECT_FALSE(WorkFilerDatas().WorkFilerForm->SavePluralFiles_Doing);
    EXPECT_FALSE(FileSaveDatas().SaveFilesChoosing);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    // Gives the write permission back so that the read-only file does not hinder whatever uses the
    // folder next.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(MultiSave, NothingTickedIsRefusedAndNothingIsSaved) {
    SaveFilesFixture f;
    TChildEditorForm* a = f.OpenEdited(QStringLiteral("docs/a.txt"), QStringLiteral("A"));
    ASSERT_TRUE(a);
    ModalScript script({
        {QStringLiteral("WorkFilerForm"),
         [&](QWidget* w) {
             // The refusal is checked inside the handler because the panel stays open after it.
             // The script would never end on its own, so the close is queued; passing w as context
             // drops the call if the panel is destroyed first.
             TickAndSave(w, {});
             EXPECT_EQ(f.responder.LastText(), QStringLiteral("チェックされているファイルが一つもありません。"));
             QTimer::singleShot(0, w, [w] { w->close(); });
         }},
    });
    f.main.SaveFiles_Do();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("docs/a.txt"))), "x");
    EXPECT_GT(a->Common()->C_FileChangeCount, 0);
    // Closing the panel after a refusal must not leave the request to save standing.
    EXPECT_FALSE(WorkFilerDatas().WorkFilerForm->DoSaveFiles);
}
