// Every history box whose dialog offers a list-edit button hands its list to the list editor, and the
// edited list is written to the box's history file at once; dialogs that keep a history load it again.
#include "fileio/CloneFileNameF.h"
#include "fileio/Lines_FileNameF.h"
#include "fileio/OpenDividedFilesF.h"
#include "fileio/OpenSerialFilesF.h"
#include "fileio/SaveDividedFileF.h"
#include "search/dialogs/SaveSearchOptionF.h"
#include "search/dialogs/SearchF.h"
#include "settings/Ext_OptionF.h"
#include "textproc/dialogs/CSV_InsertF.h"

#include "../documents/DocumentWindowFixture.h"
#include "../shell/ModalTestUtil.h"
#include "TestSupport.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "tools/ListEditF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Reads the drop-down items and leaves out the edit line, so text that was merely typed into the
// box does not count as an entry.
QStringList ItemsOf(const QComboBox* Box) {
    QStringList l;
    for (int i = 0; i < Box->count(); ++i) l << Box->itemText(i);
    return l;
}

// Loads the file through LoadTextComboBox() into a throwaway box, so the test needs to know
// nothing about the file's format.
QStringList History(const QString& File) {
    QComboBox probe;
    LoadTextComboBox(&probe, File);
    return ItemsOf(&probe);
}

// One row of the table below. Button and Box are object names passed to findChild(), so renaming a
// widget in its dialog makes the lookup return null and the row fail.
struct Opener {
    const char* What;
    // Gets the parent for the new dialog. The caller owns the result and may call this twice, so
    // it has to build a fresh dialog each time.
    std::function<QWidget*(QWidget*)> Make;
    const char* Button;
    const char* Box;
    const char* History; // in the combo-box folder
    bool Loads;          // the dialog fills the box from its history when made
};

} // namespace

// For every row: make the dialog, click its list-edit button, add an entry in the list editor,
// then look for that entry in the box and in the history file. Where the dialog loads its history,
// a second instance must offer the entry too. Several rows use the same dialog class but differ in
// button, box and file.
TEST(ListEditOpeners, EachButtonEditsItsBoxAndWritesItsHistory) {
    DocumentWindowFixture fx;
    // The order counts: the data folder is pointed into the test home first, and only then is the
    // history folder asked for and created.
    MirezaDatas().AppDataDir = testsupport::PathInHome(QStringLiteral("appdata"));
    QDir().mkpath(GetComboBoxListDir());
    const std::vector<Opener> openers = {
        {"joined open: name", [](QWidget* o) { return new TOpenSerialFilesForm(o); }, "OpenFileNameListEditBtn",
         "OpenFileNameComboBox", "FOS_OpenFileNameComboBox.cbl", true},
        {"joined open: added file", [](QWidget* o) { return new TOpenSerialFilesForm(o); },
         "AddFileNameListEditBtn", "AddFileNameComboBox", "FOS_AddFileNameComboBox.cbl", true},
        {"joined open: block size", [](QWidget* o) { return new TOpenSerialFilesForm(o); },
         "WF_CharNumListEditBtn", "WF_CharNumComboBox", "FOS_WF_CharNumComboBox.cbl", true},
        {"divided open: name", [](QWidget* o) { return new TOpenDividedFilesForm(o); },
         "OpenFileNameListEditBtn", "OpenFileNameComboBox", "FOD_OpenFileNameComboBox.cbl", true},
        {"divided open: first", [](QWidget* o) { return new TOpenDividedFilesForm(o); },
         "StartFileNameListEditBtn", "StartFileNameComboBox", "FOD_StartFileNameComboBox.cbl", true},
        {"divided open: last", [](QWidget* o) { return new TOpenDividedFilesForm(o); },
         "StopFileNameListEditBtn", "StopFileNameComboBox", "FOD_StopFileNameComboBox.cbl", true},
        {"divided open: block size", [](QWidget* o) { return new TOpenDividedFilesForm(o); },
         "WF_CharNumListEditBtn", "WF_CharNumComboBox", "FOD_WF_CharNumComboBox.cbl", true},
        {"divided save", [](QWidget* o) { return new TSaveDividedFileForm(o); }, "FileNameListEditBtn",
         "FileNameComboBox", "FSD_FileNameComboBox.cbl", true},
        {"line ranges", [](QWidget* o) { return new TLines_FileNameForm(o); }, "FileNameListEditBtn",
         "FileNameComboBox", "DSL_FileNameComboBox.cbl", false},
        {"clone format", [](QWidget* o) { return new TCloneFileNameForm(o); }, "CloneFormatListEditBtn",
         "CloneFormatComboBox", "CloneFormatComboBox.cbl", true},
        {"CSV insert", [](QWidget* o) { return new TCSV_InsertForm(o); }, "FileNameListEditBtn",
         "FileNameComboBox", "CSV_Ins_FileNameComboBox.cbl", true},
        {"extension of a file kind",
         [](QWidget* o) { return new TExt_OptionSetForm(new TExt_OptionForm(o), true); }, "ExtListEditBtn",
         "ExtComboBox", "Ext_ExtComboBox.cbl", true},
        {"option file of a file kind",
         [](QWidget* o) { return new TExt_OptionSetForm(new TExt_OptionForm(o), true); },
         "OptionFileListEditBtn", "OptionFileComboBox", "Ext_OptionFileComboBox.cbl", true},
        {"search option folder", [](QWidget* o) { return new TSaveSearchOptionForm(o); },
         "SaveSearchOptionDirListEditBtn", "SaveSearchOptionDirComboBox", "SaveSearchOptionComboBox.cbl", true},
        {"search skip codes",
         [](QWidget* o) {
             // The check box is ticked inside the maker, so the dialog made again for the reload
             // check gets the same setup as the first.
             auto* f = new TSearchForm(o);
             f->SkipCharsUsable_Check->setChecked(true);
             return f;
         },
         "SkipCharsListEditBtn", "SkipCharsComboBox", "Search_SkipCharsComboBox.cbl", true},
    };
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.What);
        // The text differs from row to row, so an entry found in a box or file cannot stem from
        // another row. The first row, for example, writes "entry of joined open: name".
        const QString entry = QStringLiteral("entry of ") + QString::fromUtf8(o.What);
        // The name is appended without a separator, so the folder string has to end in one.
        const QString history = GetComboBoxListDir() + QString::fromLatin1(o.History);
        {
            // The inner block destroys this dialog before the second is made. Deleting a widget
            // takes it off its parent's child list, so the main window does not delete it again.
            // The TExt_OptionForm made for the file-kind rows is not covered by this pointer; it
            // goes with its parent.
            std::unique_ptr<QWidget> dialog(o.Make(&fx.main));
            dialog->show();
            QCoreApplication::processEvents();
            auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(o.Button));
            auto* box = dialog->findChild<QComboBox*>(QString::fromLatin1(o.Box));
            ASSERT_TRUE(button && box);
            // A disabled button would swallow the mouse click, so its state is forced.
            button->setEnabled(true);
            bool shown = false;
            // Registered before the click because the list editor comes up during the click, as
            // the check of shown right after it demands. The lambda holds references to locals of
            // this round.
            whenShown<TListEditForm>([&](TListEditForm* e) {
                shown = true;
                e->InputEdit->setText(entry);
                // Return enters the typed text into the list, then OK closes the editor with it.
                // The order must stay: the entry has to be in the list when OK is pressed.
                QTest::keyClick(e->InputEdit, Qt::Key_Return);
                QTest::mouseClick(e->OkBtn, Qt::LeftButton);
            });
            QTest::mouseClick(button, Qt::LeftButton);
            ASSERT_TRUE(shown);
            EXPECT_TRUE(ItemsOf(box).contains(entry)) << ItemsOf(box).join(u'|').toStdString();
            // Read while the dialog is still open, so a write made only on closing would not pass.
            EXPECT_TRUE(History(history).contains(entry)) << History(history).join(u'|').toStdString();
        }
        // The line-range row stops here: its dialog does not fill the box when made, so a second
        // instance would have nothing to show.
        if (!o.Loads) continue;
        // The next dialog offers the edited list again.
        std::unique_ptr<QWidget> again(o.Make(&fx.main));
        again->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(ItemsOf(again->findChild<QComboBox*>(QString::fromLatin1(o.Box))).contains(entry));
    }
}
