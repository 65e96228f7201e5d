// The common options dialog over its holder: a ".cop" file written from every control and read back,
// a file of another version or encoding, a save into a missing folder, Cancel after a read, the OK
// checks and the large-number edits.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_Edits.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/WorkDirTypes.h"
#include "settings/CommonOptionF.h"
#include "settings/CommonOptionF_Dialog.h"
#include "settings/CommonOptionF_Files.h"
#include "settings/CommonOptionF_FileType.h"
#include "settings/OptionF_Pages.h"
#include "settings/WindowNameF.h"

namespace {

// The dialog is built and loaded but not shown. Most tests work on the hidden widgets, and those
// that need focus, clicks or a modal run show it themselves.
struct CommonOptionDialogTest : ::testing::Test {
    ScriptedResponder responder;
    std::unique_ptr<TCommonOptionForm> options;
    std::unique_ptr<TCommonOptionDialog> dialog;
    TMirezaDatas savedMireza = MirezaDatas();

    void SetUp() override {
        RegisOpen();
        options = std::make_unique<TCommonOptionForm>();
        CommonOptionDatas().CommonOptionForm = options.get();
        dialog = std::make_unique<TCommonOptionDialog>(options.get());
        // The values in force go into the holder's control table, and LoadControls moves that
        // table into the widgets. Tests repeat this pair whenever they need to undo changes made
        // to the widgets.
        options->SetCurrentOptionItems();
        dialog->LoadControls();
    }
    void TearDown() override {
        dialog.reset();
        options.reset();
        RegisClose();
        MirezaDatas() = savedMireza;
        CommonOptionDatas() = TCommonOptionDatas();
    }
    // Gives null when no child has both the name and the class asked for.
    template <class W> W* Find(const char* Name) { return dialog->findChild<W*>(QString::fromLatin1(Name)); }
    QString File(const char* Name) { return testsupport::PathInHome(QString::fromLatin1(Name)); }
};

// Every control's state after StoreControls, without those the file does not keep.
QHash<QString, QVariant> Snapshot(TCommonOptionDialog& D, TCommonOptionForm& O) {
    // The widgets are read into the holder's table first. Without this step the result would
    // describe the last load or store and not what the dialog shows now.
    D.StoreControls();
    // A copy, so dropping entries below leaves the holder's own table intact.
    QHash<QString, QVariant> h = O.Controls;
    for (const char* notKept : {"FileNumInWorkStrDirEdit", "AppDataDirComboBox", "GetFolderTypeRadioGroup"})
        h.remove(QString::fromLatin1(notKept));
    QHash<QString, QVariant> shown;
    for (auto it = h.cbegin(); it != h.cend(); ++it)
        if (D.findChild<QObject*>(it.key())) shown.insert(it.key(), it.value());
    return shown;
}

// Gives every control of the dialog a state other than the one it has.
void ChangeEveryControl(TCommonOptionDialog& D) {
    // Counts across the boxes and the colour buttons, so that each gets a text or colour of its
    // own and a mix-up between two of them would show.
    int n = 0;
    for (QCheckBox* c : D.findChildren<QCheckBox*>())
        c->setChecked(!c->isChecked());
    for (QComboBox* c : D.findChildren<QComboBox*>()) {
        const QString name = c->objectName();
        if (!c->isEditable()) {
            // Moves to the next entry and wraps round from the last to the first. The list needs
            // at least two entries for this to be a change.
            c->setCurrentIndex((c->currentIndex() + 1) % c->count());
        } else if (name.contains(u"FontSize")) {
            // These boxes hold a number, so they get another number instead of the made-up text
            // the last branch uses.
            c->setEditText(name.startsWith(u"DSL") ? QStringLiteral("14") : QStringLiteral("12"));
        } else if (name.endsWith(u"DirComboBox")) {
            c->setEditText(QStringLiteral("/tmp/") + name + u'/');
        } else if (name == u"NewFileTopStrComboBox") {
            // The blanks on both sides belong to the text and have to survive being written to a
            // file and read back.
            c->setEditText(QStringLiteral("  頭 "));
        } else {
            c->setEditText(name.left(6) + QString::number(++n));
        }
    }
    for (QSpinBox* s : D.findChildren<QSpinBox*>())
        s->setValue(s->value() < s->maximum() ? s->value() + 1 : s->value() - 1);
    for (TIncDec* s : D.findChildren<TIncDec*>()) {
        // The matching edit has the same name with another ending: CommonWorkFileSizeIncDec
        // belongs to CommonWorkFileSizeEdit. objectName() returns a copy, so the replacement does
        // not rename the counter.
        auto* e = D.findChild<QLineEdit*>(
            s->objectName().replace(QStringLiteral("IncDec"), QStringLiteral("Edit")));
        // A count above 10 goes down by 7 and a smaller one goes up by 7, so 2048 becomes 2041 and
        // 5 becomes 12. Neither direction leads below zero.
        e->setText(QString::number(s->Count() > 10 ? s->Count() - 7 : s->Count() + 7));
        // Setting the text in code does not raise this signal. It is sent by hand so that the
        // counter takes over the number as it would when the user leaves the edit.
        emit e->editingFinished();
    }
    for (QLineEdit* e : D.findChildren<QLineEdit*>())
        if (e->objectName().endsWith(u"StrEdit")) e->setText(e->objectName().left(8));
    // The colour buttons carry no meta-object of their own: they are found by name.
    for (QPushButton* b : D.findChildren<QPushButton*>())
        if (b->objectName().endsWith(u"ColBtn"))
            static_cast<TOptionColorBtn*>(b)->SetBtnFaceColor(0x102030 + uint32_t(++n));
    for (QGroupBox* g : D.findChildren<QGroupBox*>())
        if (auto* group = g->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The ids are taken to run from 0 to the number of buttons less one. With nothing
            // checked checkedId() is -1, which is raised to 0, so button 1 is chosen. The last
            // button is followed by the first.
            const int next = (std::max(0, group->checkedId()) + 1) % int(group->buttons().size());
            group->button(next)->setChecked(true);
        }
    // These two labels carry settings although the user cannot type in them. No loop above reaches
    // a label, so they are set by name.
    D.findChild<QLabel*>(QStringLiteral("CharSetLabel"))->setText(QStringLiteral("シフトJIS"));
    D.findChild<QLabel*>(QStringLiteral("ProportionalLabel"))
        ->setText(QStringLiteral("プロポーショナル文字"));
    D.findChild<QPlainTextEdit*>(QStringLiteral("DoNotDropFileExtMemo"))
        ->setPlainText(QStringLiteral("exe\ndll"));
}

// The holder ends the dialog that shows it, with its pages, before it goes: the main window
// deleting its children later finds no page that points at a freed holder.
TEST(CommonOptionHolder, EndsItsDialogBeforeItGoes) {
    // The test runs without the fixture because it deletes the holder itself, which a unique_ptr
    // in the fixture would then delete a second time.
    RegisOpen();
    auto owner = std::make_unique<QWidget>();
    auto* holder = new TCommonOptionForm();
    CommonOptionDatas().CommonOptionForm = holder;
    // QPointer turns null when its object is destroyed, so the checks after the delete can ask
    // about the dialog without touching freed memory. The same holds for the page below.
    QPointer<TCommonOptionDialog> dialog = CommonOptionDialog(owner.get());
    ASSERT_TRUE(dialog);
    QPointer<TFileTypeSheet> sheet = dialog->findChild<TFileTypeSheet*>();
    ASSERT_TRUE(sheet);
    delete holder;
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(sheet.isNull());
    // The holder also withdraws its own registration, so nobody can reach it through the global
    // after its end.
    EXPECT_EQ(CommonOptionDatas().CommonOptionForm, nullptr);
    // The owner goes last and must find the dialog no longer among its children, or it would
    // delete it again.
    owner.reset();
    RegisClose();
    CommonOptionDatas() = TCommonOptionDatas();
}

TEST_F(CommonOptionDialogTest, AFileWrittenFromEveryControlReadsEveryControlBack) {
    ChangeEveryControl(*dialog);
    // The window-name texts keep their blanks; the three result-list boxes are cleared.
    options->FTempWindowNameNumberForwardStr = QStringLiteral("  [ ");
    options->FTempTabNameReadOnlyBackwardStr = QStringLiteral(" ) ");
    options->FTempOptionShortFileNameLen = 33;
    options->FTempEditProgressWindowNames = TWindowNames::FromRaw(6);
    for (const char* box : {"DSL_VScaleMinFigureCheck", "DSL_HorzRuledLineCheck", "DSL_VertRuledLineCheck"})
        Find<QCheckBox>(box)->setChecked(false);
    Find<QComboBox>("NewFileCharCodeComboBox")->setCurrentIndex(7);
    const QHash<QString, QVariant> written = Snapshot(*dialog, *options);
    // Guards the comparison further down. Were the snapshot empty or nearly so, the loop would
    // have little to compare and the test would pass without proving anything.
    ASSERT_GT(written.size(), 150);
    const QString file = File("all.cop");
    ASSERT_TRUE(dialog->WriteFile(file));

    // Back to the values in force, then the file.
    *options = TCommonOptionForm();
    // The test above shows that the end of a holder can leave this pointer null. The temporary of
    // the assignment has just been destroyed, so the pointer is set again.
    CommonOptionDatas().CommonOptionForm = options.get();
    options->SetCurrentOptionItems();
    dialog->LoadControls();
    ASSERT_TRUE(dialog->ReadFile(file));
    const QHash<QString, QVariant> read = Snapshot(*dialog, *options);
    // The loop runs over what was written, so a control that was not read back appears as an empty
    // text next to the written one.
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        QVariant a = it.value(), b = read.value(it.key());
        if (a.typeId() == QMetaType::QString) {
            // Line breaks may come back with or without a carriage return, as in the two-line list
            // of extensions. Dropping it on both sides compares the lines alone.
            a = a.toString().replace(u'\r', QString());
            b = b.toString().replace(u'\r', QString());
        }
        // Comparing as text lets a number match the same number read as a string, so 12 and "12"
        // count as equal.
        EXPECT_EQ(a.toString(), b.toString()) << it.key().toStdString();
    }
    EXPECT_EQ(options->FTempWindowNameNumberForwardStr, QStringLiteral("  [ "));
    EXPECT_EQ(options->FTempTabNameReadOnlyBackwardStr, QStringLiteral(" ) "));
    EXPECT_EQ(options->FTempOptionShortFileNameLen, 33);
    EXPECT_EQ(options->FTempEditProgressWindowNames.ToRaw(), 6);
    // The key spelled as other programs' files have it.
    TM_MemIniFile ini(file);
    EXPECT_TRUE(
        ini.ValueExists(QStringLiteral("CommonOption"), QStringLiteral("CommoneWindowShortFileNameLen")));
    QString braced = ini.ReadString(QStringLiteral("CommonOption"),
                                    QStringLiteral("CommonWindowNameNumberForwardStr"), {});
    // Braces are put around the text so that its outer blanks are kept: "  [ " is stored as "{  [
    // }". The reader takes the braces off, as the check of the working copy shows.
    EXPECT_EQ(braced, QStringLiteral("{  [ }"));
}

TEST_F(CommonOptionDialogTest, AFileWithoutTheNewKeysReadsAsTheLayoutSays) {
    const QString file = File("old.cop");
    {
        // The block ends the ini object before the dialog opens the file. UpdateFile is what puts
        // the three keys on disk.
        TM_MemIniFile ini(file);
        const QString s = QStringLiteral("CommonOption");
        ini.WriteString(s, QStringLiteral("Version"), QStringLiteral("32.05.01.02"));
        ini.WriteInteger(s, QStringLiteral("DSL_HorzRuledLine"), 3);
        ini.WriteInteger(s, QStringLiteral("DSL_VScaleMinFigure"), 0);
        ini.UpdateFile();
    }
    // Encoding and space mark are moved away from the values expected below, so index 4 and an
    // unchecked box can only result from the read.
    Find<QComboBox>("NewFileCharCodeComboBox")->setCurrentIndex(0);
    Find<QCheckBox>("DSL_SpaceSymbolCheck")->setChecked(true);
    ASSERT_TRUE(dialog->ReadFile(file));
    const struct {
        const char* control;
        // A QVariant lets boxes, numbers and texts share one table. The comparison goes through
        // toString(), where a checked box reads "true".
        QVariant expected;
    } rows[] = {
        {"DSL_HorzRuledLineCheck", true}, // the number stands for the box
        {"DSL_HorzRuledLineNumEdit", 3},
        {"DSL_VScaleMinFigureCheck", false}, // a number 0 leaves it unchecked
        {"DSL_VertRuledLineCheck", false},   // missing: the layout's default
        {"DSL_VertRuledLineNumEdit", 2},
        {"NewFileCharCodeComboBox", 4},  // UTF-16LE（BOM）
        {"OpenTabComboBox", 4},          // not the registry's 3
        {"DSL_SpaceSymbolCheck", false}, // not the registry's true
        {"StatusBarFontComboBox", QStringLiteral("11")},
        {"SearchDownStrEdit", QStringLiteral("↓下方検索")},
    };
    // Control() answers from the holder's table, so the widgets have to be stored into it before
    // the rows are checked.
    dialog->StoreControls();
    for (const auto& r : rows)
        EXPECT_EQ(options->Control(QString::fromLatin1(r.control)).toString(), r.expected.toString())
            << r.control;
}

TEST_F(CommonOptionDialogTest, AFileInAnotherEncodingIsRefusedAndChangesNothing) {
    const QString file = File("utf8.cop");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain bytes without a byte order mark, though the section and key are good ones. Had the
    // file been accepted, StatusBarShow=0 would have cleared the box that is checked just before.
    f.write("[CommonOption]\r\nStatusBarShow=0\r\n");
    f.close();
    ASSERT_TRUE(Find<QCheckBox>("StatusBarShowCheck")->isChecked());
    EXPECT_FALSE(dialog->ReadFile(file));
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("UTF-16LE(BOM)ではありません")));
    EXPECT_TRUE(Find<QCheckBox>("StatusBarShowCheck")->isChecked());
}

TEST_F(CommonOptionDialogTest, ASaveIntoAMissingFolderSaysNothingWasWritten) {
    // The folder of a file in the test's home does exist, and two levels that do not exist are
    // added to it. The save must fail and not create them.
    const QString file = QFileInfo(File("a.cop")).absolutePath() + QStringLiteral("/no/such/x.cop");
    EXPECT_FALSE(dialog->WriteFile(file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("保存されませんでした")));
}

TEST_F(CommonOptionDialogTest, CancelAfterAReadKeepsTheValuesInForce) {
    const QString file = File("changed.cop");
    // Three controls are moved off their defaults, so the file holds values that differ from those
    // in force and would be noticed if the read took effect.
    Find<QCheckBox>("StatusBarShowCheck")->setChecked(false);
    Find<QCheckBox>("AutoModifyChildWinSize_MaximizeCheck")->setChecked(false);
    Find<QSpinBox>("DSL_WordWrapLengthEdit")->setValue(99);
    ASSERT_TRUE(dialog->WriteFile(file));
    // Fills the widgets again from the values in force. Otherwise the dialog would open with the
    // changes above and the read would make no difference.
    options->SetCurrentOptionItems();
    dialog->LoadControls();
    ASSERT_TRUE(CommonOptionDatas().AutoModifyChildWinSize_Maximize);
    // The callback is registered before exec(), which does not return until the dialog closes.
    // Everything done to the open dialog therefore has to happen inside the callback.
    whenShown<TCommonOptionDialog>([&](TCommonOptionDialog* d) {
        d->ReadFile(file);
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    dialog->exec();
    EXPECT_FALSE(options->CommonOptionResult);
    EXPECT_TRUE(options->FStatusBarShow);
    // The file said 99, while the value in force is still 80, so the read went no further than the
    // controls.
    EXPECT_EQ(options->FDSL_WordWrapLength, 80);
    // The window-size adjustment too waits for OK.
    EXPECT_TRUE(CommonOptionDatas().AutoModifyChildWinSize_Maximize);
}

// The text-window fitting group of the window page reads as the settings name it, and OK keeps
// what clicks on its two boxes made of them.
TEST_F(CommonOptionDialogTest, TheWindowFittingBoxesAreClickedOffAndKept) {
    // OK goes through only with an existing data folder and a usable new-file name. Both are
    // supplied so that this test is about the two boxes alone.
    const QString data = File("data");
    QDir().mkpath(data);
    QCheckBox* maximize = Find<QCheckBox>("AutoModifyChildWinSize_MaximizeCheck");
    QCheckBox* toolBar = Find<QCheckBox>("AutoModifyChildWinSize_ToolBarCheck");
    ASSERT_TRUE(maximize && toolBar);
    // The whole caption is compared, with the access key after the ampersand. U and J are also the
    // keys the access-key tests press for these two boxes.
    EXPECT_EQ(maximize->text(), QString::fromUtf8("ミレザエディタ最大化時(&U)"));
    EXPECT_EQ(toolBar->text(), QString::fromUtf8("ツールバー設定時(&J)"));
    ASSERT_TRUE(maximize->isChecked() && toolBar->isChecked());
    whenShown<TCommonOptionDialog>([&](TCommonOptionDialog* d) {
        // Both levels of pages are turned first, since a mouse click has to land on a visible box.
        d->ShowPage(QStringLiteral("TabSheet_Window"), QStringLiteral("TabSheet_Window2"));
        QTest::mouseClick(maximize, Qt::LeftButton);
        QTest::mouseClick(toolBar, Qt::LeftButton);
        d->findChild<QComboBox*>(QStringLiteral("AppDataDirComboBox"))->setEditText(data);
        d->findChild<QComboBox*>(QStringLiteral("NewFileNameComboBox"))->setEditText(QStringLiteral("memo-"));
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    ASSERT_EQ(dialog->exec(), QDialog::Accepted);
    EXPECT_FALSE(options->Control(QStringLiteral("AutoModifyChildWinSize_MaximizeCheck")).toBool());
    EXPECT_FALSE(options->Control(QStringLiteral("AutoModifyChildWinSize_ToolBarCheck")).toBool());
}

TEST_F(CommonOptionDialogTest, OkRefusesAMissingFolderOrABadNewFileName) {
    const QString data = File("data");
    QDir().mkpath(data);
    // The rows vary folder and name. An answer of 0 means that no question is expected, and an
    // empty focus means that the focused control is not checked.
    const struct {
        const char* what;
        QString dir, name;
        int answer; // to the question whether to make the folder
        QString message, page, focus;
    } rows[] = {
        {"empty folder", QString(), QStringLiteral("新規-"), 0,
         QStringLiteral("データフォルダが指定されていません"), QStringLiteral("TabSheet_Other"), QString()},
        {"missing folder declined", File("nothere"), QStringLiteral("新規-"), mrNo,
         QStringLiteral("データフォルダをもう一度指定してください"), QStringLiteral("TabSheet_Other"),
         QStringLiteral("AppDataDirComboBox")},
        {"empty name", data, QString(), 0, QStringLiteral("新規作成ファイル名が指定されていません"),
         QStringLiteral("TabSheet_File"), QStringLiteral("NewFileNameComboBox")},
        {"a.b", data, QStringLiteral("a.b"), 0, QStringLiteral("を含むことはできません"),
         QStringLiteral("TabSheet_File"), QStringLiteral("NewFileNameComboBox")},
        {"a/b", data, QStringLiteral("a/b"), 0, QStringLiteral("を含むことはできません"),
         QStringLiteral("TabSheet_File"), QStringLiteral("NewFileNameComboBox")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        bool stillOpen = false;
        QString page, focus;
        whenShown<TCommonOptionDialog>([&](TCommonOptionDialog* d) {
            // A page that no row expects is shown first. Ending up on the expected page then
            // proves that the refusal turned to it.
            d->ShowPage(QStringLiteral("TabSheet_Tab"));
            d->findChild<QComboBox*>(QStringLiteral("AppDataDirComboBox"))->setEditText(r.dir);
            // Held at its first choice in every row, so that the folder and the name are the only
            // things that differ.
            d->findChild<QComboBox*>(QStringLiteral("NewFileAsDateTypeComboBox"))->setCurrentIndex(0);
            d->findChild<QComboBox*>(QStringLiteral("NewFileNameComboBox"))->setEditText(r.name);
            // The answer is queued before the click because the question appears during it, before
            // mouseClick returns.
            if (r.answer) responder.Answer({r.answer});
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
            // Visibility, page and focus are noted while the dialog is still open. After reject()
            // it would be hidden and the focus would be gone.
            stillOpen = d->isVisible();
            page = d->CommonOptionPageControl->currentWidget()->objectName();
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // An editable combo box has a line edit inside it. When the focus is reported on that
            // inner edit, the name of the box around it is used, which is what the table lists.
            if (auto* f = QApplication::focusWidget();
                f && f->parentWidget() && qobject_cast<QComboBox*>(f->parentWidget()))
                focus = f->parentWidget()->objectName();
            // OK was refused, so the dialog is still running and has to be closed here, or exec()
            // would not return.
            d->reject();
        });
        dialog->exec();
        EXPECT_TRUE(stillOpen);
        EXPECT_FALSE(options->CommonOptionResult);
        EXPECT_TRUE(responder.LastText().contains(r.message)) << responder.LastText().toStdString();
        EXPECT_EQ(page, r.page);
        if (!r.focus.isEmpty()) {
            EXPECT_EQ(focus, r.focus);
        }
    }
    // A valid folder and name close the dialog with the result.
    whenShown<TCommonOptionDialog>([&](TCommonOptionDialog* d) {
        d->findChild<QComboBox*>(QStringLiteral("AppDataDirComboBox"))->setEditText(data);
        d->findChild<QComboBox*>(QStringLiteral("NewFileNameComboBox"))->setEditText(QStringLiteral("memo-"));
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    EXPECT_EQ(dialog->exec(), QDialog::Accepted);
    EXPECT_TRUE(options->CommonOptionResult);
    EXPECT_EQ(options->Control(QStringLiteral("NewFileNameComboBox")).toString(), QStringLiteral("memo-"));
}

TEST_F(CommonOptionDialogTest, AClearedLargeNumberTakesItsDefaultWhenLeft) {
    auto* edit = Find<QLineEdit>("CommonWorkFileSizeEdit");
    auto* spin = Find<TIncDec>("CommonWorkFileSizeIncDec");
    auto* other = Find<QLineEdit>("WFF_DeleteCharNumEdit");
    edit->setText(QStringLiteral("100"));
    emit edit->editingFinished();
    ASSERT_EQ(spin->Count(), 100);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    edit->clear();
    // clear() changes the text without this signal, which Qt sends only for the user's own
    // editing. It is raised by hand so that the counter follows the emptied text.
    emit edit->textEdited(QString());
    // While the edit is empty the count is 0. The default of 2048 comes only when the edit is
    // left, so a user can clear the number and type a new one.
    EXPECT_EQ(spin->Count(), 0);
    emit edit->editingFinished();
    EXPECT_EQ(edit->text(), QStringLiteral("2,048")); // the number edit shows thousands commas
    EXPECT_EQ(spin->Count(), 2048);
    other->clear();
    emit other->editingFinished();
    EXPECT_EQ(other->text(), QStringLiteral("500"));
    // The spin button writes its count into the edit.
    spin->OnCountChange(spin, 1500);
    EXPECT_EQ(edit->text(), QStringLiteral("1,500"));
    // Typed digits are counted without their commas; a number beyond the range is pulled back to
    // it when the edit is left for another control.
    auto* numberEdit = static_cast<TM_Edit*>(other);
    // The rest depends on focus moving between two edits, and that works only in an active window.
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    numberEdit->setFocus();
    numberEdit->selectAll();
    // The letter is dropped and the four digits give 1,234 in the edit and 1234 in the counter.
    QTest::keyClicks(numberEdit, QStringLiteral("12a34"));
    EXPECT_EQ(numberEdit->text(), QStringLiteral("1,234"));
    EXPECT_EQ(Find<TIncDec>("WFF_DeleteCharNumIncDec")->Count(), 1234);
    // Appending a digit to the largest number makes it about ten times too large. It may stand
    // there until the focus moves on.
    numberEdit->SetText(QString::number(numberEdit->IntMax()) + QStringLiteral("9"));
    edit->setFocus();
    // toLongLong() accepts no group separators, so Text() has to return the digits without the
    // commas that are shown.
    EXPECT_EQ(numberEdit->Text().toLongLong(), numberEdit->IntMax());
}

} // namespace

namespace {

TEST_F(CommonOptionDialogTest, TheFactoryFileGivesTheValuesOfAFirstStart) {
    // An empty store gives every value its default.
    options->RegisRead_Common();
    options->SetCurrentOptionItems();
    dialog->LoadControls();
    // The state of a first start is recorded as the reference before anything is altered.
    const QHash<QString, QVariant> first = Snapshot(*dialog, *options);
    // Every control is moved away from its default, so a key missing from the factory file would
    // show as a control that keeps the changed value, unless the reader supplies the default.
    ChangeEveryControl(*dialog);
    ASSERT_TRUE(dialog->ReadFile(QStringLiteral(MRZA_RESOURCES_DIR "/Init/MZ_Init.cop")));
    const QHash<QString, QVariant> reset = Snapshot(*dialog, *options);
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        // The folders are this machine's: the file leaves them to the reader's defaults.
        if (it.key() == u"CommonWorkDirComboBox" || it.key() == u"NewFileDirComboBox") continue;
        QString a = it.value().toString(), b = reset.value(it.key()).toString();
        a.remove(u'\r');
        b.remove(u'\r');
        EXPECT_EQ(a, b) << it.key().toStdString();
    }
}

} // namespace

namespace {

// "↓ 選択" asks the work-folder dialog for the common work folder on behalf of this dialog's box, from
// the box's text; the folder chosen heads the box's history, and a cancel leaves the box alone.
TEST_F(CommonOptionDialogTest, TheCommonWorkFolderIsPickedForThisDialogsBox) {
    struct Picker : IWorkDirDialogs {
        TWorkDirRequest Asked;
        // Starts with a type other than the expected one, so a picker that was not called cannot
        // pass the check.
        TWorkDirType AskedFor = wdWorkDir_Common;
        QString Answer;
        QString PickWorkDir(const TWorkDirRequest& R) override {
            Asked = R;
            // The type is not part of the request and is noted during the call, because it is only
            // sure to be the asking dialog's type while the call runs.
            AskedFor = TempWorkDirType;
            return Answer;
        }
        void ConfirmWorkDirs(const QString&, const QStringList&, QWidget*) override {}
    } picker;
    // Returns the dialogs used until now. They are put back at the end, since the picker is a
    // local object that ends with the test.
    IWorkDirDialogs* before = SetWorkDirDialogs(&picker);
    auto* box = Find<QComboBox>("CommonWorkDirComboBox");
    box->clear();
    box->addItems({QStringLiteral("/w/a/"), QStringLiteral("/w/b/")});
    // The text is the second entry and not the first, so the request shows that the box's text is
    // used and not the head of its list.
    box->setEditText(QStringLiteral("/w/b/"));
    picker.Answer = QStringLiteral("/w/c/");
    Find<QPushButton>("CommonWorkDirBtn")->click();
    EXPECT_EQ(picker.AskedFor, wdCommonOption_CommonWorkDir);
    EXPECT_EQ(picker.Asked.CurrentDir, QStringLiteral("/w/b/"));
    EXPECT_EQ(picker.Asked.DirKey, QStringLiteral("CommonWorkDirs"));
    EXPECT_FALSE(picker.Asked.ForFileSearchList);
    EXPECT_EQ(box->currentText(), QStringLiteral("/w/c/"));
    EXPECT_EQ(box->itemText(0), QStringLiteral("/w/c/"));
    // An empty answer stands for a cancelled dialog.
    picker.Answer.clear();
    Find<QPushButton>("CommonWorkDirBtn")->click();
    EXPECT_EQ(box->currentText(), QStringLiteral("/w/c/"));
    // Two entries at the start and the one chosen make three. The cancelled call added none.
    EXPECT_EQ(box->count(), 3);
    SetWorkDirDialogs(before);
}

// The eight history boxes draw their items as the program's lists do and widen their drop-down to
// the widest entry.
TEST_F(CommonOptionDialogTest, HistoryBoxesAreTheProgramsDrawnLists) {
    for (const char* name :
         {"TabFontNameComboBox", "CommonWorkDirComboBox", "NewFileNameComboBox", "NewFileTopStrComboBox",
          "NewFileExtComboBox", "NewFileDirComboBox", "DSL_FontNameComboBox", "AppDataDirComboBox"}) {
        SCOPED_TRACE(name);
        // Looking for the program's own class and not for QComboBox makes a plain box under the
        // same name fail.
        auto* box = dialog->findChild<TM_ComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isEditable());
    }
    dialog->show();
    auto* box = Find<TM_ComboBox>("NewFileDirComboBox");
    box->addItem(QStringLiteral("/とても/長い/フォルダの/名前が/ここに/並んで/いて/箱の/幅を/超える/"));
    // The list gets its final width when it opens, so the popup is shown before it is measured.
    box->showPopup();
    EXPECT_GE(box->view()->width(), GetMaxWidth(box));
    EXPECT_GT(box->view()->width(), box->width());
    // A row is one pixel higher than the font and at least 14 pixels. A font height of 12 gives 14
    // and one of 17 gives 18.
    EXPECT_EQ(box->view()->sizeHintForRow(0), std::max(14, box->fontMetrics().height() + 1));
    box->hidePopup();
}

// Activation clears the change flags once per showing: a flag a window-name dialog set stays set
// when that sub-dialog closes and this dialog is active again, and is cleared at the next showing.
TEST_F(CommonOptionDialogTest, ActivationClearsTheChangeFlagsOncePerShowing) {
    // Both flags are set before the dialog opens, so the first activation has something to clear.
    options->FWindowNameChanged = options->FWindowTabChanged = true;
    bool clearedAtShowing = false, keptAfterSubDialog = false;
    whenShown<TCommonOptionDialog>([&](TCommonOptionDialog* d) {
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        // The result is noted here and checked after exec(), because the flags change again
        // further down.
        clearedAtShowing = !options->FWindowNameChanged && !options->FWindowTabChanged;
        // Registered before the next line, which opens the window-name dialog and comes back only
        // once this callback has pressed OK.
        whenShown<TWindowNameForm>([](TWindowNameForm* w) { w->OkBtn->click(); });
        d->SetWindowNameBtnClick(0);
        // This second activation within one showing is the point of the test: it must not clear
        // the flag that the sub-dialog has just set.
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QCoreApplication::processEvents();
        keptAfterSubDialog = options->FWindowNameChanged;
        d->CancelBtn->click();
    });
    dialog->exec();
    EXPECT_TRUE(clearedAtShowing);
    EXPECT_TRUE(keptAfterSubDialog);
    // The flag is still set from the first showing, so finding it cleared afterwards shows that
    // the clearing is armed again for each showing.
    whenShown<TCommonOptionDialog>([&](TCommonOptionDialog* d) {
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        d->CancelBtn->click();
    });
    dialog->exec();
    EXPECT_FALSE(options->FWindowNameChanged);
}

// The preview's lines invert the panel under them by the row's two colours, alternating pixel by
// pixel; where the vertical line crosses a horizontal one the two inversions cancel.
TEST_F(CommonOptionDialogTest, TheCursorLinePreviewInvertsByTheRowsPattern) {
    dialog->ShowPage(QStringLiteral("TabSheet_DSL"), QStringLiteral("TabSheet_DSL4"));
    Find<QCheckBox>("DSL_VertLineCursorCheck")->setChecked(true);
    Find<QComboBox>("DSL_CursorHorzLineTypeComboBox")->setCurrentIndex(1);
    auto* bk = static_cast<TOptionColorBtn*>(Find<QPushButton>("DSL_FocusLineCursorBkColBtn"));
    auto* fg = static_cast<TOptionColorBtn*>(Find<QPushButton>("DSL_FocusLineCursorFgColBtn"));
    // The two colours have no bits in common, so inverting by one cannot be mistaken for inverting
    // by the other.
    bk->SetBtnFaceColor(0x0000FF);
    fg->SetBtnFaceColor(0x00FF00);
    auto* panel = Find<QWidget>("DSL_LineCursorPanel");
    // A fixed size makes the positions predictable: the vertical line is at x = 60.
    panel->resize(120, 60);
    const QImage shot = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb base = panel->palette().base().color().rgb() & 0xFFFFFF;
    const QRgb b = TOptionColorBtn::ScreenColor(bk->BtnFaceColor(), panel->palette()).rgb() & 0xFFFFFF;
    const QRgb f = TOptionColorBtn::ScreenColor(fg->BtnFaceColor(), panel->palette()).rgb() & 0xFFFFFF;
    // The top byte holds the alpha value and is masked off, as it is for the three colours above,
    // so that only red, green and blue are compared.
    const auto at = [&](int X, int Y) { return shot.pixel(X, Y) & 0xFFFFFF; };
    const int x = panel->width() / 2;
    // Two pixels above the caption, which is centred in the height. With a panel of 60 and a font
    // height of 14 this gives 23 - 2 = 21.
    const int y = (panel->height() - panel->fontMetrics().height()) / 2 - 2;
    // The vertical line, above the horizontal one and clear of the caption: both colours in turn.
    EXPECT_EQ(at(x, 0), base ^ ((x % 2 == 0) ? f : b));
    EXPECT_EQ(at(x, 1), base ^ ((x % 2 == 1) ? f : b));
    // The horizontal line, left of the vertical one.
    EXPECT_EQ(at(2, y), base ^ ((2 + y) % 2 == 0 ? f : b));
    EXPECT_EQ(at(3, y), base ^ ((3 + y) % 2 == 0 ? f : b));
    // The crossing and a pixel off every line show the panel itself.
    EXPECT_EQ(at(x, y), base);
    EXPECT_EQ(at(x + 3, 0), base);
}

TEST_F(CommonOptionDialogTest, TheCursorLinePreviewSwapsRowsAndBackAgain) {
    dialog->ShowPage(QStringLiteral("TabSheet_DSL"), QStringLiteral("TabSheet_DSL4"));
    Find<QComboBox>("DSL_CursorHorzLineTypeComboBox")->setCurrentIndex(3);
    // Rows A and N with colours of their own.
    static_cast<TOptionColorBtn*>(Find<QPushButton>("DSL_FocusLineCursorBkColBtn"))
        ->SetBtnFaceColor(0x0000FF);
    // The two rows need different colours. If they looked alike, the preview would be the same
    // after the swap and the comparison below could not tell.
    static_cast<TOptionColorBtn*>(Find<QPushButton>("DSL_NonFocusLineCursorBkColBtn"))
        ->SetBtnFaceColor(0x00FF00);
    auto* panel = Find<QWidget>("DSL_LineCursorPanel");
    panel->resize(120, 60);
    // The picture of row A is kept for both comparisons: it must differ after one swap and match
    // in every pixel after the second.
    const QImage before = panel->grab().toImage();
    auto* swap = Find<QPushButton>("DSL_ChangeCursorColorBtn");
    swap->click();
    // The button's caption names the row the preview is showing, so it turns from A to N and back
    // with the picture.
    EXPECT_EQ(swap->text(), QStringLiteral("N"));
    EXPECT_NE(panel->grab().toImage(), before);
    swap->click();
    EXPECT_EQ(swap->text(), QStringLiteral("A"));
    EXPECT_EQ(panel->grab().toImage(), before);
}

} // namespace
