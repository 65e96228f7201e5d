// The save-as and selection dialogs driven by typing and clicks: their defaults, refusals, the
// overwrite question's three ways, captions and option dependencies.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "../shell/ModalTestUtil.h"
#include "File_SaveF.h"
#include "File_SaveSelAddF.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Regis.h"
#include "Save_Single_ConfirmF.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Drives the two save dialogs with key and mouse events and checks their result fields, captions
// and enabled states. A test builds this fixture, sets the form's input fields, and only then
// calls Show, so the inputs are in place when the dialog appears. Names are typed and buttons
// clicked through the fixture, while the scripted responder collects the message boxes for the
// test to inspect. The dialogs only report a decision, so several tests also check that the disk
// is unchanged afterwards.
template <class Form> struct Shown {
    QWidget main;
    ScriptedResponder answers;
    // Turns null by itself if the form is destroyed earlier, so the delete in the destructor then
    // does nothing.
    QPointer<Form> form;
    Shown() {
        // The registry and the main-form pointer are ready before the form is constructed.
        RegisOpen();
        main.setGeometry(100, 120, 800, 600);
        main.show();
        MirezaDatas().MainForm = &main;
        form = new Form(&main);
    }
    // Kept apart from the constructor so that a test can still set fields in between;
    // processEvents delivers the pending show events before the first check.
    void Show() {
        form->show();
        QCoreApplication::processEvents();
    }
    ~Shown() {
        // The form goes first, while the main window, the global pointer and the registry still
        // exist. Members are destroyed only after this body has run.
        delete form.data();
        MirezaDatas().MainForm = nullptr;
        RegisClose();
    }
    // Real key clicks pass through the line edit's own input handling. The old text is cleared
    // first because keys insert into what is already there.
    void Type(QComboBox* box, const QString& text) {
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), text);
    }
    // The point 6 pixels from the left edge hits a check box's indicator even when the layout has
    // stretched the box far beyond its caption.
    static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
};

} // namespace

TEST(File_SaveForm, DefaultsAndTheEmptyName) {
    Shown<TFile_SaveForm> d;
    d.form->OriginalCharCode = ccEUC_JP;
    d.Show();
    // The document's own line ends are written unless the user asks for CR LF.
    EXPECT_FALSE(d.form->LineEndCode_InvalidCheck->isChecked());
    EXPECT_TRUE(d.form->LineEndCodeBtn->isEnabled());
    EXPECT_TRUE(d.form->CtrlCode_0_Check->isChecked());
    EXPECT_TRUE(d.form->CtrlCode_1_Check->isChecked());
    EXPECT_TRUE(d.form->ChangeFileNameCheck->isChecked());
    // Item 0 names the encoding that was put into OriginalCharCode before showing.
    EXPECT_EQ(d.form->CharCodeComboBox->itemText(0), QStringLiteral("現状 → EUC-JP"));
    // Return with an empty name must neither close the dialog nor give a result.
    QTest::keyClick(d.form->FileNameComboBox->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(d.form->isVisible());
    EXPECT_FALSE(d.form->File_SaveResult);

    const QString name = PathInHome(QStringLiteral("new.txt"));
    d.Type(d.form->FileNameComboBox, name);
    d.form->CharCodeComboBox->setCurrentIndex(8);  // UTF-8
    QTest::keyClick(d.form->FileNameComboBox->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(d.form->File_SaveResult);
    EXPECT_EQ(d.form->ResultFileName, name);
    EXPECT_EQ(d.form->ResultCharCode, ccUTF8);
    // The line end choice was left alone, and it comes back as -1; the two control code boxes,
    // both still checked, come back as 3.
    EXPECT_EQ(d.form->ResultLineEndCodeSet, -1);
    EXPECT_EQ(d.form->ResultCtrlCodeSet, 3);
    EXPECT_EQ(d.form->ResultSaveType, 0);
    EXPECT_FALSE(QFileInfo::exists(name));  // the dialog writes nothing
}

TEST(File_SaveForm, TheProvisionalNameOfAnUnnamedDocumentIsRefused) {
    Shown<TFile_SaveForm> d;
    d.form->IsNewFileSavingAs = true;
    d.form->OriginalFileName = PathInHome(QStringLiteral("無題1.txt"));
    d.Show();
    // Nothing is typed, so OK works on the name the dialog took from OriginalFileName.
    d.Click(d.form->OkBtn);
    EXPECT_FALSE(d.form->File_SaveResult);
    ASSERT_EQ(d.answers.Shown.size(), 1u);
    EXPECT_TRUE(d.answers.LastText().endsWith(QStringLiteral("新しい名前をつけてください。")));
}

TEST(File_SaveForm, AnExistingFileGoesThroughTheOverwriteQuestion) {
    const QString existing = PathInHome(QStringLiteral("old.txt"));
    // One row per button of the question: the button's object name, whether the save dialog gives
    // a result, whether it stays open, and the save type. The type is compared only for rows with
    // a result, so the 0 of the last two rows is not checked.
    struct Row {
        const char* button;
        bool result, open;
        uint8_t saveType;
    } rows[] = {{"YesBtn", true, false, 0}, {"CloneBtn", true, false, 2}, {"NoBtn", false, false, 0},
                {"AnotherNameBtn", false, true, 0}};
    for (const Row& r : rows) {
        WriteFile(existing, "old");
        Shown<TFile_SaveForm> d;
        d.Show();
        d.Type(d.form->FileNameComboBox, existing);
        // Registered before OK is clicked, because the question opens inside that click and must
        // be answered before the click returns.
        whenShown<TSave_Single_ConfirmForm>([&](TSave_Single_ConfirmForm* f) {
            QTest::mouseClick(f->findChild<QPushButton*>(QLatin1String(r.button)), Qt::LeftButton);
        });
        d.Click(d.form->OkBtn);
        EXPECT_EQ(d.form->File_SaveResult, r.result) << r.button;
        EXPECT_EQ(d.form->isVisible(), r.open) << r.button;
        if (r.result) {
            EXPECT_EQ(d.form->ResultSaveType, r.saveType);
        }
        // Asking for another name is the one answer that keeps the dialog open, with a caption
        // that says what to do.
        if (r.open) {
            EXPECT_EQ(d.form->TempCaption, QStringLiteral("名前をつけて保存：他の名前に変えてください"));
            EXPECT_TRUE(d.form->SaveFileAnotherName);
        }
        // Holds even after "YesBtn": the dialog passes on the consent but leaves the overwriting
        // to its caller.
        EXPECT_EQ(ReadFile(existing), QByteArray("old"));
    }
}

TEST(File_SaveForm, ASelectionNeverRenamesAndTheNameTakesTheFilterExtension) {
    Shown<TFile_SaveForm> d;
    d.form->SaveFileType = ftSelect;
    d.form->OriginalFileName = PathInHome(QStringLiteral("doc.txt"));
    d.Show();
    d.Type(d.form->FileNameComboBox, PathInHome(QStringLiteral("part.txt")));
    d.Click(d.form->OkBtn);
    EXPECT_TRUE(d.form->File_SaveResult);
    EXPECT_FALSE(d.form->DoChangeFileName);

    // The function is called directly, without a dialog. No extension, a bare dot and ".*" all
    // become ".txt"; an extension already typed, such as ".csv", stays; the filter "*.*" adds
    // nothing.
    struct Row {
        QString name, filter, result;
    } rows[] = {
        {QStringLiteral("/d/a"), QStringLiteral("テキストファイル (*.txt)"), QStringLiteral("/d/a.txt")},
        {QStringLiteral("/d/a."), QStringLiteral("テキストファイル (*.txt)"), QStringLiteral("/d/a.txt")},
        {QStringLiteral("/d/a.*"), QStringLiteral("テキストファイル (*.txt)"), QStringLiteral("/d/a.txt")},
        {QStringLiteral("/d/a.csv"), QStringLiteral("テキストファイル (*.txt)"), QStringLiteral("/d/a.csv")},
        {QStringLiteral("/d.x/a"), QStringLiteral("すべてのファイル (*.*)"), QStringLiteral("/d.x/a")},
    };
    for (const Row& r : rows) EXPECT_EQ(WithFilterExtension(r.name, r.filter), r.result) << r.name.toStdString();
}

TEST(File_SaveSelAddForm, DefaultsDependenciesAndCaptions) {
    Shown<TFile_SaveSelAddForm> d;
    d.form->ActiveFileCharCode = ccShift_JIS;
    d.Show();
    TFile_SaveSelAddForm& f = *d.form;
    EXPECT_TRUE(f.DoAddCheck->isChecked());
    EXPECT_TRUE(f.DividedFileCheck->isChecked());
    EXPECT_FALSE(f.LineEndCode_InvalidCheck->isChecked());
    EXPECT_TRUE(f.CtrlCode_0_Check->isChecked() && f.CtrlCode_1_Check->isChecked());
    EXPECT_EQ(f.TempCaption, QStringLiteral("選択部分を保存 - 連続型 - 追加"));
    EXPECT_FALSE(f.InsertFileCheck->isEnabled());
    EXPECT_FALSE(f.DeleteFileCheck->isEnabled());

    // The options form a chain: deleting the selected text enables inserting the file, and
    // deleting the file becomes available only once inserting is on and appending is off.
    d.Click(f.DeleteSelectTextCheck);
    EXPECT_TRUE(f.InsertFileCheck->isEnabled());
    d.Click(f.InsertFileCheck);
    EXPECT_FALSE(f.DeleteFileCheck->isEnabled());  // appending keeps the file
    d.Click(f.DoAddCheck);
    EXPECT_TRUE(f.DeleteFileCheck->isEnabled());
    d.Click(f.DeleteFileCheck);
    EXPECT_EQ(f.TempCaption, QStringLiteral("選択部分を保存 - 連続型 - テキスト削除 - ファイル挿入 - ファイル削除"));
    EXPECT_EQ(f.CharCodeComboBox->itemText(0), QStringLiteral("現状 → Shift_JIS"));
    // Switching appending back on must also clear the file deletion, not just disable it, or a
    // hidden choice would survive.
    d.Click(f.DoAddCheck);
    EXPECT_FALSE(f.DeleteFileCheck->isChecked());
    d.Click(f.DoAddCheck);
    // Appending is off again here, so the cleared insertion comes from unchecking the text
    // deletion alone.
    d.Click(f.DeleteSelectTextCheck);
    EXPECT_FALSE(f.InsertFileCheck->isChecked());
    EXPECT_FALSE(f.InsertFileCheck->isEnabled());
}

TEST(File_SaveSelAddForm, ABoxSelectionHasNoFollowUpsAndNoEmptyLineRemoval) {
    Shown<TFile_SaveSelAddForm> d;
    d.form->SetItems_SelectBox();
    d.Show();
    for (QWidget* w : std::initializer_list<QWidget*>{(QWidget*)d.form->DeleteReturnOnlyGroup,
                                                      d.form->DeleteSelectTextCheck, d.form->InsertFileCheck,
                                                      d.form->DeleteFileCheck})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Only the start is compared, as the caption goes on with the chosen options.
    EXPECT_TRUE(d.form->TempCaption.startsWith(QStringLiteral("選択部分を保存 - 箱型")));
}

TEST(File_SaveSelAddForm, RefusalsLeaveNoFileBehind) {
    Shown<TFile_SaveSelAddForm> d;
    d.form->ActiveFileCharCode = ccShift_JIS;
    d.Show();
    TFile_SaveSelAddForm& f = *d.form;
    const QString missing = PathInHome(QStringLiteral("missing.txt"));
    // Appending to a file that does not exist.
    d.Type(f.FileNameComboBox, missing);
    d.Click(f.OkBtn);
    EXPECT_FALSE(f.File_SaveSelAddResult);
    EXPECT_TRUE(d.answers.LastText().endsWith(QStringLiteral("実在するファイルを指定してください。")));
    // A new file: accepted, but not created by the dialog.
    d.Click(f.DoAddCheck);
    // The same name that was refused for appending is now accepted, since appending has been
    // switched off.
    d.Type(f.FileNameComboBox, missing);
    d.Click(f.OkBtn);
    EXPECT_TRUE(f.File_SaveSelAddResult);
    // No encoding was chosen, so the result is the one set in ActiveFileCharCode.
    EXPECT_EQ(f.ResultCharCode, ccShift_JIS);
    EXPECT_FALSE(QFileInfo::exists(missing));
}
