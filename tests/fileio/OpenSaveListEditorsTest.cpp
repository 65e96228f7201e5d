// The open and save dialogs hand their histories to the list editor, and the open dialog shows the
// named file in the viewer; each button is usable exactly while its box is.
#include "fileio/File_OpenF.h"
#include "fileio/File_PartOpenF.h"

#include "../documents/DocumentWindowFixture.h"
#include "../shell/ModalTestUtil.h"
#include "TestSupport.h"
#include "documents/FileViewerF.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/Mireza_Utils.h"
#include "tools/ListEditF.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

QStringList ItemsOf(const QComboBox* Box) {
    QStringList l;
    for (int i = 0; i < Box->count(); ++i) l << Box->itemText(i);
    return l;
}

// Reads a history back from its file through a throwaway box, so the tests see what was saved and
// not what the dialog merely holds in memory.
QStringList History(const char* Name) {
    QComboBox probe;
    LoadTextComboBox(&probe, GetComboBoxListDir() + QString::fromLatin1(Name));
    return ItemsOf(&probe);
}

// Clicks Button; the list editor that shows takes Entry and OK.
bool AddThroughListEditor(QPushButton* Button, const QString& Entry) {
    // Set by the handler, which captures by reference. That works because the editor is modal: the
    // click below returns only after the editor has closed. False means that no editor came up.
    bool shown = false;
    whenShown<TListEditForm>([&](TListEditForm* e) {
        shown = true;
        e->InputEdit->setText(Entry);
        // Return hands the typed entry to the list; OK then accepts the list as a whole. The order
        // matters.
        QTest::keyClick(e->InputEdit, Qt::Key_Return);
        QTest::mouseClick(e->OkBtn, Qt::LeftButton);
    });
    QTest::mouseClick(Button, Qt::LeftButton);
    return shown;
}

// Keeps an open dialog together with the main window it belongs to. The destructor deletes the
// form first; the fixture, being a member, goes after it.
struct OpenDialog {
    DocumentWindowFixture fx;
    // A QPointer turns null if the form has already been deleted, and deleting null is harmless,
    // so the form is not destroyed twice.
    QPointer<TFile_OpenForm> form;
    OpenDialog() {
        // These two globals tell the form how it is being opened, so they are set before it is
        // constructed.
        TempFileOpenShowType = fosMain;
        TempStandardForm_FileOpen = nullptr;
        form = new TFile_OpenForm(&fx.main);
        form->OpenSingleFile = true;
        form->OpenFileType = ftPlane;
        form->show();
        // Lets the events queued by show() run before a test touches the controls.
        QCoreApplication::processEvents();
    }
    ~OpenDialog() { delete form.data(); }
};

}  // namespace

TEST(OpenSaveListEditors, TheOpenDialogsHistoriesAreEditedAndSavedAtOnce) {
    OpenDialog d;
    const QString file = testsupport::PathInHome(QStringLiteral("sj.txt"));
    // The length is given explicitly: four bytes for two Shift_JIS characters and two for the line
    // end.
    testsupport::WriteFile(file, QByteArray("\x82\xa0\x82\xa2\r\n", 6));
    TFile_OpenForm* f = d.form;
    // A click on a disabled button does nothing, so this is required before the editor can be
    // expected.
    ASSERT_TRUE(f->FileNameListEditBtn->isEnabled());
    ASSERT_TRUE(AddThroughListEditor(f->FileNameListEditBtn, file));
    EXPECT_EQ(f->FileNameComboBox->currentText(), file);
    // The dialog is still open here, so the history is written when the editor closes and not when
    // the dialog does.
    EXPECT_TRUE(History("FO_FileNameComboBox.cbl").contains(file));
    // The new name's encoding was detected at once.
    EXPECT_EQ(f->CharCodeComboBox->itemText(0), QStringLiteral("自動 → Shift_JIS"));

    // The block-size button follows "指定"; the other-name button follows the method "他の名前".
    struct Row {
        bool define;
        int method;
    } rows[] = {{true, 1}, {false, 0}, {true, 0}, {false, 1}};
    // The four rows are the full set of combinations, which shows that neither button reacts to
    // the other's control.
    for (const Row& r : rows) {
        // A click toggles the box, so it is made only when the state differs from the wanted one.
        if (f->WF_CharNumDefineCheck->isChecked() != r.define) f->WF_CharNumDefineCheck->click();
        f->OpenNameButtons->button(r.method)->click();
        EXPECT_EQ(f->WF_CharNumListEditBtn->isEnabled(), r.define) << r.define << r.method;
        EXPECT_EQ(f->OtherNameListEditBtn->isEnabled(), r.method == 1) << r.define << r.method;
    }
    f->OpenNameButtons->button(1)->click();
    ASSERT_TRUE(AddThroughListEditor(f->OtherNameListEditBtn, QStringLiteral("/elsewhere/b.txt")));
    EXPECT_TRUE(History("FO_OtherNameComboBox.cbl").contains(QStringLiteral("/elsewhere/b.txt")));
    // The last row of the table left this box off, and its list button is disabled until the box
    // is checked.
    if (!f->WF_CharNumDefineCheck->isChecked()) f->WF_CharNumDefineCheck->click();
    ASSERT_TRUE(AddThroughListEditor(f->WF_CharNumListEditBtn, QStringLiteral("4096")));
    EXPECT_TRUE(History("FO_WF_CharNumComboBox.cbl").contains(QStringLiteral("4096")));
}

TEST(OpenSaveListEditors, TheOpenDialogShowsTheNamedFileOrSaysANameIsMissing) {
    OpenDialog d;
    TFile_OpenForm* f = d.form;
    f->FileNameComboBox->setEditText(QString());
    // Boxes are counted from here, so earlier ones do not matter.
    const size_t before = d.fx.responder.Shown.size();
    QTest::mouseClick(f->ViewFileBtn, Qt::LeftButton);
    ASSERT_EQ(d.fx.responder.Shown.size(), before + 1);
    EXPECT_TRUE(d.fx.responder.LastText().contains(QStringLiteral("ファイル名を設定してください。")));
    // The viewer may never have been made, so the pointer is tested before its visibility.
    EXPECT_TRUE(!FileViewerDatas().FileViewerForm || !FileViewerDatas().FileViewerForm->isVisible());

    const QString file = testsupport::PathInHome(QStringLiteral("v.txt"));
    testsupport::WriteFile(file, QByteArray("line one\r\nline two\r\n"));
    f->FileNameComboBox->setEditText(file);
    // The viewer is modal over the dialog; F8 is the button's key.
    QString shownText;
    // Registered before the key press, because the viewer blocks until it is closed. The title is
    // copied out while the viewer still exists.
    whenShown<TFileViewerForm>([&](TFileViewerForm* v) {
        shownText = v->windowTitle();
        v->close();
    });
    QTest::keyClick(f, Qt::Key_F8);
    // The string starts empty, so a title in it also proves that the viewer appeared and the
    // handler ran.
    EXPECT_FALSE(shownText.isEmpty());
    // The file itself is only read.
    EXPECT_EQ(testsupport::ReadFile(file), QByteArray("line one\r\nline two\r\n"));
}

TEST(OpenSaveListEditors, ThePartOpenDialogsNameHistoryIsEditedAndTheNameTakenUp) {
    DocumentWindowFixture fx;
    const QString file = testsupport::PathInHome(QStringLiteral("p.txt"));
    testsupport::WriteFile(file, QByteArray("abc\r\n"));
    // Declared after the fixture and so destroyed before it, while its parent window is still
    // alive.
    TFile_PartOpenForm f(&fx.main);
    f.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.FileNameListEditBtn->isEnabled());
    ASSERT_TRUE(AddThroughListEditor(f.FileNameListEditBtn, file));
    EXPECT_EQ(f.FileNameComboBox->currentText(), file);
    // Only the start is compared: for plain ASCII content the test leaves open which encoding is
    // named.
    EXPECT_TRUE(f.CharCodeComboBox->itemText(0).startsWith(QStringLiteral("自動 → ")));
    // The check box may start in either state, so the button is compared with the box and not with
    // a fixed value.
    EXPECT_EQ(f.OtherNameListEditBtn->isEnabled(), f.OtherEnableCheck->isChecked());
    f.close();
}
