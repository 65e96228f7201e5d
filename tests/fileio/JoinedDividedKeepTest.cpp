// The joined-open, divided-open and divided-save dialogs: their function keys, help, groups, the
// folder the user picks for "フォルダ指定く", and what every closing keeps (the options, the typed
// names in the histories, the list's column widths); the C1 box of the open and save dialogs; the
// viewer's place kept per open and save dialog; the line-range dialog's marked section; files dropped on the joined-open dialog.
#include "fileio/File_OpenF.h"
#include "fileio/File_SaveSelAddF.h"
#include "fileio/Lines_FileNameF.h"
#include "fileio/OpenDividedFilesF.h"
#include "fileio/OpenSerialFilesF.h"
#include "fileio/SaveAsLinesF.h"
#include "fileio/SaveDividedFileF.h"
#include "fileio/Save_Single_ConfirmF.h"

#include "../documents/DocumentWindowFixture.h"
#include "FileDialogSteps.h"
#include "PopupTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "documents/FileViewerF.h"
#include "editor/store/Editors_Datas.h"
#include "foundation/M_Edits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace testsupport;

namespace {

// Drives the file dialogs through keys, clicks, focus and drop events and reads the outcome from
// their controls. Most tests put the variants in a table of rows and repeat the same steps for
// each. A modal window is answered by a script or hook that must be in place before the event that
// opens it, because that event returns only when the window is gone. To see what a closing keeps,
// a test destroys one dialog and builds a second. Global state such as the insertion flag is set
// back by hand.
QString FileAt(const QString& Name) {
    const QString path = PathInHome(Name);
    WriteFile(path, "abc\r\n");
    return path;
}

// Resolves symbolic links, so two spellings of one folder compare equal. A folder that does not
// exist gives an empty string, so both sides should exist when compared.
QString Canonical(const QString& Dir) { return QDir(Dir).canonicalPath(); }

// The next system dialog records its title and picks File.
ModalScript::Step PickNoting(const QString& File, QString* Title) {
    // File is copied into the step, but Title is only pointed to, so the caller's string must
    // outlive the script.
    return {QStringLiteral("OpenDialog"), [File, Title](QWidget* w) {
                *Title = w->windowTitle();
                // The cast is unchecked and relies on the object name "OpenDialog" belonging to a
                // QFileDialog. The title is read before this call, which may end the dialog.
                AnswerFileDialog(static_cast<QFileDialog*>(w), File);
            }};
}

// A click on the check box's indicator (a box stretched by its layout has empty room at its centre).
void ClickBox(QCheckBox* Box) {
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(6, Box->height() / 2));
}

// Looks through the whole drop-down list with an exact, case-sensitive comparison; the text in the
// edit field alone does not count.
bool InHistory(const QComboBox* Box, const QString& Text) {
    for (int i = 0; i < Box->count(); ++i)
        if (Box->itemText(i) == Text) return true;
    return false;
}

}  // namespace

TEST(JoinedOpenDialog, FunctionKeysOpenAndPickBothNames) {
    DocumentWindowFixture fx;
    const QString title = FileAt(QStringLiteral("keys/title.txt"));
    const QString added = FileAt(QStringLiteral("keys/added.txt"));
    TOpenSerialFilesForm f;
    f.show();
    f.OpenFileNameComboBox->setEditText(QString());
    // F2 in the list is "開く": its first check refuses the missing representative name.
    fx.responder.Shown.clear();
    // The key goes to the list and not to the dialog, which shows that the function keys work
    // while a child control has the focus.
    QTest::keyClick(f.OpenFilesListView, Qt::Key_F2);
    EXPECT_EQ(fx.responder.LastText(), QStringLiteral("代表ファイル名が設定されていません。"));
    EXPECT_TRUE(f.isVisible());
    // F5 picks the representative name, F10 the file to add.
    struct Pick {
        // Each row gives the key, the file the script picks, the box that must receive it and the
        // ending of the system dialog's title. Seeing both title and box guards against the two
        // keys being swapped.
        Qt::Key key;
        QString file;
        QComboBox* box;
        const char* title;
    } picks[] = {{Qt::Key_F5, title, f.OpenFileNameComboBox, "代表ファイル名の参考にしてください"},
                 {Qt::Key_F10, added, f.AddFileNameComboBox, "追加するファイル名を選択してください"}};
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.title);
        QString seen;
        // Must exist before the key click, which does not return until the system dialog has been
        // answered.
        ModalScript script({PickNoting(p.file, &seen)});
        QTest::keyClick(f.OpenFilesListView, p.key);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(seen.endsWith(QString::fromUtf8(p.title))) << seen.toStdString();
        EXPECT_EQ(p.box->currentText(), p.file);
    }
    f.close();
}

TEST(JoinedAndDividedOpen, FolderChoiceAsksForTheFolderToStartIn) {
    DocumentWindowFixture fx;
    TOpenSerialFilesForm joined;
    TOpenDividedFilesForm divided;
    struct Row {
        const char* name;
        QWidget* form;
        QCheckBox* check;
        QPushButton* refer;
        // Taken from a file that FileAt has just written, so the folder really exists and has a
        // canonical path.
        QString folder;
    } rows[] = {
        {"joined: representative", &joined, joined.RefFolderCheck, joined.OpenFileNameBtn,
         QFileInfo(FileAt(QStringLiteral("pick/title/t.txt"))).absolutePath()},
        {"joined: file to add", &joined, joined.RefFolder_AddCheck, joined.ReferBtn,
         QFileInfo(FileAt(QStringLiteral("pick/add/a.txt"))).absolutePath()},
        {"divided: first piece", &divided, divided.RefFolderCheck, divided.StartFileNameReferBtn,
         QFileInfo(FileAt(QStringLiteral("pick/pieces/p#0.txt"))).absolutePath()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.form->show();
        r.check->setChecked(true);
        // Two dialogs follow one click: first the folder question, answered by this call, then the
        // system file dialog, answered by the script. Both answers have to be waiting before the
        // click.
        PickFolderNext(r.folder);
        QString started;
        // The step is given no file; it only reports through started the folder in which the
        // system dialog opened.
        ModalScript script({FileDialogStep("OpenDialog", QString(), &started)});
        QTest::mouseClick(r.refer, Qt::LeftButton);
        EXPECT_TRUE(script.Done());
        // Compared in canonical form, because the system dialog may spell the same folder
        // differently, for example when a part of the path is a link.
        EXPECT_EQ(Canonical(started), Canonical(r.folder));
    }
    joined.close();
    divided.close();
}

TEST(JoinedOpenDialog, EveryClosingKeepsOptionsNamesAndWidthsAndTheListOnlyWithSave) {
    DocumentWindowFixture fx;
    // This file is never written: the history must take the name as typed, whether or not it
    // exists.
    const QString typed = PathInHome(QStringLiteral("join/typed.txt"));
    const QString row = FileAt(QStringLiteral("join/row.txt"));
    {
        TOpenSerialFilesForm f;
        f.show();
        // ClickBox toggles, so the click switches saving off only if the box starts out checked.
        ASSERT_TRUE(f.SaveWhenClosingCheck->isChecked());
        ClickBox(f.SaveWhenClosingCheck);
        f.RefFolderCheck->setChecked(true);
        f.RefFolder_AddCheck->setChecked(true);
        // A width set by hand, to be read back from the second dialog.
        f.OpenFilesListView->setColumnWidth(f.colFileName, 222);
        f.OpenFileNameComboBox->setEditText(typed);
        f.AddFileNameComboBox->setEditText(row);
        QTest::mouseClick(f.AddBtn, Qt::LeftButton);
        ASSERT_EQ(f.OpenFilesListView->topLevelItemCount(), 1);
        // The block ends right after this, so the first dialog is gone before the second is built,
        // and whatever the second shows must come from what was stored.
        QTest::mouseClick(f.CloseBtn, Qt::LeftButton);
    }
    TOpenSerialFilesForm g;
    g.show();
    EXPECT_FALSE(g.SaveWhenClosingCheck->isChecked());
    EXPECT_TRUE(g.RefFolderCheck->isChecked());
    EXPECT_TRUE(g.RefFolder_AddCheck->isChecked());
    EXPECT_EQ(g.OpenFilesListView->columnWidth(g.colFileName), 222);
    // Both names reach the histories although saving was off; that option governs only the list
    // and the representative name.
    EXPECT_TRUE(InHistory(g.OpenFileNameComboBox, typed));
    EXPECT_TRUE(InHistory(g.AddFileNameComboBox, row));
    // "保存" was off: the list and the representative name of that closing are not kept.
    EXPECT_EQ(g.OpenFilesListView->topLevelItemCount(), 0);
    EXPECT_TRUE(g.OpenFileNameComboBox->currentText().isEmpty());
    g.close();
}

TEST(DividedOpenDialog, EveryClosingKeepsFolderChoiceSaveAndTypedNames) {
    DocumentWindowFixture fx;
    const QString first = PathInHome(QStringLiteral("div/typed#0.txt"));
    {
        TOpenDividedFilesForm f;
        f.show();
        ASSERT_TRUE(f.SaveWhenClosingCheck->isChecked());
        ClickBox(f.SaveWhenClosingCheck);
        ASSERT_FALSE(f.SaveWhenClosingCheck->isChecked());
        f.RefFolderCheck->setChecked(true);
        // Typed only to be lost: with saving off, the second dialog must start with an empty
        // representative name, while the first piece's name below still enters its history.
        f.OpenFileNameComboBox->setEditText(PathInHome(QStringLiteral("div/typed.txt")));
        f.StartFileNameComboBox->setEditText(first);
        QTest::mouseClick(f.CloseBtn, Qt::LeftButton);
    }
    TOpenDividedFilesForm g;
    g.show();
    EXPECT_FALSE(g.SaveWhenClosingCheck->isChecked());
    EXPECT_TRUE(g.RefFolderCheck->isChecked());
    EXPECT_TRUE(InHistory(g.StartFileNameComboBox, first));
    EXPECT_TRUE(g.OpenFileNameComboBox->currentText().isEmpty()) << "the names are kept only with 保存";
    g.close();
}

TEST(DividedSaveDialog, F2AndF5FromAnyControlAndTheNameKeptOnCancel) {
    DocumentWindowFixture fx;
    const QString typed = PathInHome(QStringLiteral("dsave/typed.txt"));
    {
        TSaveDividedFileForm f;
        f.show();
        f.FileNameComboBox->setEditText(typed);
        // Even a cancelled dialog adds the typed name to the history, which the second dialog then
        // shows.
        QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
        EXPECT_FALSE(f.SaveDividedFileResult);
    }
    TSaveDividedFileForm f;
    f.show();
    EXPECT_TRUE(InHistory(f.FileNameComboBox, typed));
    // F5 on a check box: the system save dialog fills the name.
    const QString chosen = PathInHome(QStringLiteral("dsave/chosen.txt"));
    // Only the folder is made. The file itself stays missing, so the later F2 meets a new target
    // and no overwrite question gets in the way.
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    {
        ModalScript script({FileDialogStep("SaveDialog", chosen)});
        // The key is sent to a check box, so it has to reach the dialog from a control that has no
        // use for it.
        QTest::keyClick(f.RefFolderCheck, Qt::Key_F5);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(f.FileNameComboBox->currentText(), chosen);
    // F2 on a check box is OK: a new target is accepted at once.
    QTest::keyClick(f.ChangeFileNameCheck, Qt::Key_F2);
    EXPECT_TRUE(f.SaveDividedFileResult) << fx.responder.LastText().toStdString();
    EXPECT_FALSE(f.isVisible());
}

TEST(ViewerPlaces, EachOpenAndSaveDialogShowsTheViewerUnderItsOwnKind) {
    DocumentWindowFixture fx;
    const QString file = FileAt(QStringLiteral("view/v.txt"));
    TOpenSerialFilesForm joined;
    joined.show();
    joined.AddFileNameComboBox->setEditText(file);
    QTest::mouseClick(joined.AddBtn, Qt::LeftButton);
    // The button for a list row works on the current row, so the one row just added is made
    // current.
    joined.OpenFilesListView->setCurrentItem(joined.OpenFilesListView->topLevelItem(0));
    TFile_SaveSelAddForm selAdd(&fx.main);
    TSave_Single_ConfirmForm confirm;
    // The question is built directly here, so the test itself supplies the file and encoding it
    // asks about.
    confirm.ObjectFileName = file;
    confirm.ObjectCharCode = ccShift_JIS;
    struct Row {
        const char* name;
        std::function<void()> open;
        uint8_t kind;
        // Tells whether the click blocks until the viewer is closed; this decides how the viewer
        // is caught below.
        bool modal;
    } rows[] = {
        {"joined-open list row", [&] { QTest::mouseClick(joined.ViewFileBtn, Qt::LeftButton); }, vfFileOpenSerial_1,
         false},
        {"joined-open add page", [&] { QTest::mouseClick(joined.ViewFile_Set_Btn, Qt::LeftButton); },
         vfFileOpenSerial_2, false},
        {"selection append",
         [&] {
             selAdd.show();
             selAdd.DoAddCheck->setChecked(true);
             selAdd.FileNameComboBox->setEditText(file);
             // Brings the controls in line with the append option and the name just set, before
             // the view button is clicked.
             selAdd.SetTempCaption_Controls();
             QTest::mouseClick(selAdd.ViewFileBtn, Qt::LeftButton);
         },
         vfFileSaveSelAdd, true},
        {"single save question",
         [&] {
             confirm.show();
             QTest::mouseClick(confirm.ViewBtn, Qt::LeftButton);
         },
         vfSave_Single_Confirm, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts as vfNone, so a viewer that never appears fails the comparison instead of passing
        // with the last row's kind.
        uint8_t kind = vfNone;
        // A modal viewer can only be read from a hook that runs inside the click, and the hook
        // must reject it or the click would never return. A modeless viewer is still open after
        // the click, so it is read and closed below.
        if (r.modal)
            whenShown<TFileViewerForm>([&kind](TFileViewerForm* v) {
                kind = v->ViewFileType;
                v->reject();
            });
        r.open();
        if (!r.modal) {
            TFileViewerForm* v = FileViewerDatas().FileViewerForm;
            ASSERT_NE(v, nullptr);
            kind = v->ViewFileType;
            v->close();
            QCoreApplication::processEvents();
            // Set back by hand so that the flag does not carry over into the next row.
            MirezaDatas().AppWorking = false;
        }
        EXPECT_EQ(kind, r.kind);
        EXPECT_EQ(TempViewFileType(), vfNone) << "the pending kind does not reach the next viewer";
    }
}

TEST(JoinedDividedDialogs, LineEndAndControlCodeGroupsBlockSizeCaptionAndHelp) {
    DocumentWindowFixture fx;
    HelpTopics help;
    TOpenSerialFilesForm joined;
    TOpenDividedFilesForm divided;
    TSaveDividedFileForm save;
    struct Row {
        const char* name;
        QDialog* form;
        QWidget* lineEndButton;
        QWidget* c1;
        // Only the two open dialogs are checked for the block size caption; the divided save
        // dialog skips that part.
        bool blockSize;
        int context;
    } rows[] = {
        {"joined open", &joined, joined.LineEndCodeBtn, joined.CtrlCode_1_Check, true, 60103000},
        {"divided open", &divided, divided.LineEndCodeBtn, divided.CtrlCode_1_Check, true, 60104000},
        {"divided save", &save, save.LineEndCodeBtn, save.CtrlCode_1_Check, false, 60111000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.form->show();
        auto* lineEnds = r.form->findChild<QGroupBox*>(QStringLiteral("LineEndCodeGroupBox"));
        auto* ctrlCodes = r.form->findChild<QGroupBox*>(QStringLiteral("CtrlCodeGroup"));
        ASSERT_TRUE(lineEnds && ctrlCodes);
        EXPECT_EQ(lineEnds->title(), QStringLiteral(" 改行コード "));
        EXPECT_EQ(ctrlCodes->title(), QStringLiteral(" 制御コード "));
        // Shows that the control lies inside the group box and not merely beside it on the form.
        EXPECT_TRUE(lineEnds->isAncestorOf(r.lineEndButton));
        EXPECT_TRUE(ctrlCodes->isAncestorOf(r.c1));
        if (r.blockSize) {
            auto* caption = r.form->findChild<QLabel*>(QStringLiteral("WF_CharNumStaticText"));
            ASSERT_TRUE(caption);
            // The text is compared up to the ampersand, which leaves the access key letter open.
            EXPECT_TRUE(caption->text().startsWith(QStringLiteral("タリナファイル文字数(&")));
            // The buddy is what receives the focus when the caption's access key is pressed.
            EXPECT_EQ(caption->buddy(), r.form->findChild<QComboBox*>(QStringLiteral("WF_CharNumComboBox")));
        }
        // "ヘルプ" and F1 open the dialog's own help.
        help.Topics.clear();
        QTest::mouseClick(r.form->findChild<QPushButton*>(QStringLiteral("HelpBtn")), Qt::LeftButton);
        QTest::keyClick(r.form, Qt::Key_F1);
        // One entry from the button and one from F1. The recorder is shared by all rows, hence the
        // clearing before each pair.
        EXPECT_EQ(help.Topics, (QList<int>{r.context, r.context}));
        r.form->hide();
    }
}

TEST(ControlCodeC1, InsertingIntoOrSavingAShiftJisWorkFileDocumentClearsTheC1Box) {
    DocumentWindowFixture fx;
    TChildEditorForm* doc = fx.Open(QStringLiteral("c1/doc.txt"));
    ASSERT_TRUE(doc);
    doc->Common()->C_WorkFileCharCode = ccShift_JIS;
    struct Row {
        const char* name;
        // A factory rather than a finished dialog, since every pass needs a fresh one built after
        // the insertion flag has been set.
        std::function<std::unique_ptr<QDialog>()> make;
        bool opens;  // an open dialog: only an insertion is limited
    } rows[] = {
        {"open", [&] { return std::unique_ptr<QDialog>(new TFile_OpenForm(&fx.main)); }, true},
        {"joined open", [] { return std::unique_ptr<QDialog>(new TOpenSerialFilesForm); }, true},
        {"divided open", [] { return std::unique_ptr<QDialog>(new TOpenDividedFilesForm); }, true},
        {"divided save", [] { return std::unique_ptr<QDialog>(new TSaveDividedFileForm); }, false},
        {"selection append", [&] { return std::unique_ptr<QDialog>(new TFile_SaveSelAddForm(&fx.main)); }, false},
    };
    for (const Row& r : rows) {
        for (bool inserting : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (inserting ? ": inserting" : ""));
            // Set before the dialog is made and shown, so that it can take the flag into account
            // at either point.
            EditorsDatas().FileInserting = inserting;
            std::unique_ptr<QDialog> d = r.make();
            auto* c1 = d->findChild<QCheckBox*>(QStringLiteral("CtrlCode_1_Check"));
            ASSERT_TRUE(c1);
            d->show();
            // Of the ten passes only three leave the box usable: the three open dialogs when not
            // inserting. The two save dialogs limit it in both passes.
            const bool usable = r.opens && !inserting;
            EXPECT_EQ(c1->isEnabled(), usable);
            // A disabled box must also be unchecked. For a usable box the check state is left
            // open.
            if (!usable) {
                EXPECT_FALSE(c1->isChecked());
            }
            d->hide();
        }
    }
    // The flag is global and would otherwise make later tests in the same process behave as
    // insertions.
    EditorsDatas().FileInserting = false;
}

TEST(LineRangeDialog, TheSectionTheFocusEntersHasItsCaptionUnderlined) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open(QStringLiteral("docs/lines.txt"));
    ASSERT_TRUE(w);
    TSaveAsLinesForm list;
    list.SaveAsLines_EditorsType = 1;
    list.SaveAsLines_Editors = w->ChildEditor;
    auto* d = new TLines_FileNameForm(&list);
    d->SaveAsLines = &list;
    d->UseEditors = w->ChildEditor;
    d->UseEditorsType = 1;
    d->OriginalLastReturnLine = 10;
    d->show();
    // Finds a label by its visible text, access key included, and gives null when none matches;
    // the assertion after the table catches that.
    const auto caption = [d](const char* text) -> QWidget* {
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(text)) return l;
        return nullptr;
    };
    QWidget* lineEnds = d->findChild<QGroupBox*>(QStringLiteral("LineEndCodeGroupBox"));
    QWidget* ctrlCodes = d->findChild<QGroupBox*>(QStringLiteral("CtrlCodeGroupBox"));
    // The order matters: the rows below refer to these captions by index, from 0 for the first
    // line's label to 5 for the control code group.
    QWidget* const captions[] = {d->BeginLineLabel, d->EndLineLabel, caption("ファイル名(&Y)"),
                                 caption("文字コード(&H)"), lineEnds, ctrlCodes};
    for (QWidget* c : captions) ASSERT_TRUE(c);
    // The row for BeginLineEdit comes last on purpose of order: caption 0 is then tested as a
    // return from another section, after five others have been underlined.
    struct Row {
        QWidget* focus;
        int caption;
    } rows[] = {{d->EndLineEdit, 1},    {d->ReferBtn, 2}, {d->CharCodeComboBox, 3},
                {d->LineEndCodeBtn, 4}, {d->C0Check, 5},  {d->BeginLineEdit, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.focus->objectName().toStdString());
        // The event is sent straight to the control, so the test does not depend on the window
        // being active on the desktop.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(r.focus, &in);
        // All six captions are checked each time, so the section just left must lose its
        // underline. For ReferBtn, caption 2 is underlined and caption 1, from the row before, no
        // longer is.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(captions[i]->font().underline(), i == r.caption) << i;
        // A group's own controls are not underlined with its title.
        EXPECT_FALSE(d->LineEndCodeBtn->font().underline());
    }
    d->close();
}

namespace {

// Drops Files from the desktop on Target at its centre with Mods held.
void DropFiles(QWidget* Target, const QStringList& Files, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    // The events only point to this object. It can live on the stack because sendEvent returns
    // after the target has handled the event.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : Files) urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    const QPointF at(Target->width() / 2.0, Target->height() / 2.0);
    // A drop is preceded by an enter event, as in a real drag. Its acceptance is not looked at, so
    // the drop is sent in either case.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Mods);
    QApplication::sendEvent(Target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Mods);
    QApplication::sendEvent(Target, &drop);
}

// Gives the file names without folders, from the top row down, so the order of the list can be
// compared at a glance.
QStringList RowNames(const TOpenSerialFilesForm& f) {
    QStringList out;
    for (int i = 0; i < f.OpenFilesListView->topLevelItemCount(); ++i)
        out << QFileInfo(f.OpenFilesListView->topLevelItem(i)->text(f.colFileName)).fileName();
    return out;
}

}  // namespace

TEST(JoinedOpenDialog, FilesDroppedFromTheDesktopBecomeRows) {
    DocumentWindowFixture fx;
    const QString a = FileAt(QStringLiteral("drop/a.txt")), b = FileAt(QStringLiteral("drop/b.txt")),
                  c = FileAt(QStringLiteral("drop/c.txt")), d = FileAt(QStringLiteral("drop/d.txt"));
    TOpenSerialFilesForm f;
    f.show();
    QTreeWidget* list = f.OpenFilesListView;
    // On the dialog: appended in their order; a missing file is left out.
    DropFiles(&f, {a, PathInHome(QStringLiteral("drop/none.txt")), b});
    EXPECT_EQ(RowNames(f), (QStringList{"a.txt", "b.txt"}));
    // The files hold plain ASCII text, and the dialog reports that as Shift_JIS.
    EXPECT_EQ(f.CharCode_Label->text(), QStringLiteral("Shift_JIS")) << "the representative encoding follows row 1";
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(f.colNo), QStringLiteral("2"));
    EXPECT_EQ(list->topLevelItem(1)->checkState(f.colNo), Qt::Unchecked);
    EXPECT_EQ(list->topLevelItem(1)->text(f.colCharCode), QStringLiteral("Shift_JIS"));
    // Both rows added by the one drop are selected, not just the last.
    EXPECT_TRUE(list->topLevelItem(0)->isSelected() && list->topLevelItem(1)->isSelected());
    // A name the list holds is left out unless "重複可" is checked.
    DropFiles(&f, {a});
    EXPECT_EQ(list->topLevelItemCount(), 2);
    // On the list: before the current row; Shift at the top; Ctrl at the end.
    list->setCurrentItem(list->topLevelItem(1));
    // Sent to the viewport, since that is the widget of an item view that receives drops. The
    // current row is b.txt at index 1, so c.txt takes that index and b.txt moves down.
    DropFiles(list->viewport(), {c});
    EXPECT_EQ(RowNames(f), (QStringList{"a.txt", "c.txt", "b.txt"}));
    // With Shift the current row plays no part; d.txt goes to index 0.
    DropFiles(list->viewport(), {d}, Qt::ShiftModifier);
    EXPECT_EQ(RowNames(f), (QStringList{"d.txt", "a.txt", "c.txt", "b.txt"}));
    // Without this the second a.txt would be left out, as in the earlier drop on the dialog.
    f.CanDuplicateCheck->setChecked(true);
    DropFiles(list->viewport(), {a}, Qt::ControlModifier);
    EXPECT_EQ(RowNames(f), (QStringList{"d.txt", "a.txt", "c.txt", "b.txt", "a.txt"}));
    // Index 4 is the last of the five rows: the row just dropped has become the current one.
    EXPECT_EQ(list->currentItem(), list->topLevelItem(4));
    f.close();
}
