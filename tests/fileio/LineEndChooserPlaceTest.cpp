// The line-end chooser opened from the open, save-as and line-range dialogs is
// placed from the dialog that opened it and keeps its place under that dialog's own key, whatever
// an earlier opener left pending.
#include "editor/store/LineEndCodeSetF.h"
#include "fileio/File_OpenF.h"
#include "fileio/File_SaveF.h"
#include "fileio/Lines_FileNameF.h"

#include "../documents/DocumentWindowFixture.h"
#include "../shell/ModalTestUtil.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace testsupport;

// Each round builds one opener, poisons the shared pending values, clicks the line-end button and
// records what the chooser holds while it is up. The script's callback does the recording and the
// checks come after click() returns, so a chooser that never appears still reaches the checks and
// fails there.
TEST(LineEndChooserPlace, EachOpenerSetsItsOwnKeyAndItselfAsReference) {
    DocumentWindowFixture fx;
    const QString file = PathInHome(QStringLiteral("files/a.txt"));
    WriteFile(file, "a\r\n");
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TDlgForm>(QPushButton*&)> make;
        uint8_t showType;
    };
    // Selects the item just added, at index count - 1, so the choice holds whatever items the form
    // already had. The returned pointer owns the form; button points inside it and is good only as
    // long as that pointer lives.
    auto withName = [&](auto* form, QPushButton*& button) {
        form->FileNameComboBox->addItem(file);
        form->FileNameComboBox->setCurrentIndex(form->FileNameComboBox->count() - 1);
        button = form->LineEndCodeBtn;
        return std::unique_ptr<TDlgForm>(form);
    };
    const Case cases[] = {
        {"open", [&](QPushButton*& b) { return withName(new TFile_OpenForm, b); }, lecssOpenFile},
        {"save as", [&](QPushButton*& b) { return withName(new TFile_SaveForm, b); }, lecssFileSave},
        {"save selection",
         [&](QPushButton*& b) {
             // Same form class as the case before. SaveFileType is set before the form is shown,
             // and the expected key changes with it from lecssFileSave to lecssSaveSel.
             auto* f = new TFile_SaveForm;
             f->SaveFileType = ftSelect;
             return withName(f, b);
         },
         lecssSaveSel},
        {"line range", [&](QPushButton*& b) { return withName(new TLines_FileNameForm, b); }, lecssLines_FileName},
    };
    for (const Case& c : cases) {
        QPushButton* button = nullptr;
        std::unique_ptr<TDlgForm> opener = c.make(button);
        opener->show();
        // What another opener left pending must not decide this showing.
        LineEndCodeSetDatas().TempLineEndCodeSetShowType = lecssChildEditor;
        // Null can never equal the opener, so a reference left as it is here fails the check
        // below.
        LineEndCodeSetDatas().TempStandardForm_LineEndCodeSet = nullptr;
        uint8_t seenType = 0xFF;
        QWidget* seenReference = nullptr;
        ModalScript script({{QStringLiteral("LineEndCodeSetForm"), [&](QWidget* d) {
                                 auto* chooser = static_cast<TLineEndCodeSetForm*>(d);
                                 seenType = chooser->LineEndCodeSetShowType;
                                 seenReference = chooser->StandardForm;
                                 // The zero timer lets this callback return before the chooser is
                                 // rejected. With d as the timer's context, nothing fires if the
                                 // chooser is already destroyed.
                                 QTimer::singleShot(0, d, [d] { static_cast<QDialog*>(d)->reject(); });
                             }}});
        // click() does nothing on a disabled button, so it is enabled by force; when the dialog
        // itself enables it is not tested here.
        button->setEnabled(true);
        button->click();
        EXPECT_TRUE(script.Done()) << c.what;
        EXPECT_EQ(seenType, c.showType) << c.what;
        EXPECT_EQ(seenReference, opener.get()) << c.what;
        opener->close();
    }
}
