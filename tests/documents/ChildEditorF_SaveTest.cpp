// The document window's save commands on real documents and files: the overwrite question, the
// clone, a save that fails part-way, the multi-file decision, the save-as debounce and the naming
// of an unnamed document, and the selection saved and appended with its follow-up steps.
#include "ChildEditorF.h"
#include "ChildEditorF_Save.h"

#include "../shell/ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_Paste.h"
#include "editor/store/Editors.h"
#include "editor/view/Editors_Select.h"
#include "fileio/File_SaveF.h"
#include "fileio/File_SaveSelAddF.h"
#include "fileio/Save_Plural_ConfirmF.h"
#include "fileio/Save_Single_ConfirmF.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "platform/FileWriter.h"
#include "platform/InstanceChannel.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/OptionF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A main window over a work folder in the test's home; its documents are loaded from files.
struct Fixture {
    ScriptedResponder responder;
    plat::InstanceChannel channel;
    bool registry = [this] {
        channel.Listen();
        MirezaDatas().AppChannel = &channel;
        MirezaDatas().AppWorking = false;
        RegisOpen();
        return true;
    }();
    TEditorMainForm main;

    Fixture() {
        ShellDatas() = TShellDatas();
        ChildEditorDatas() = TChildEditorDatas();
        FileSaveDatas() = TFileSaveDatas();
        OptionDatas().Use_Ext_Option = false;
        main.FormCreate();
        main.resize(900, 600);
        const QString dir = PathInHome(QStringLiteral("work1/"));
        QDir().mkpath(dir);
        MirezaDatas().CurrentIndWorkDir = dir;
        CommonOptionDatas().CommonOptionForm->FWorkDirList = {dir};
        CommonOptionDatas().CommonOptionForm->FConfirmSaveFile = true;
        main.show();
    }
    ~Fixture() {
        // Tearing down closes every window as the program's end does, without questions.
        for (TChildEditorForm* w : main.ChildForms()) w->Closed = true;
        if (main.MDIClient) main.MDIClient->closeAllSubWindows();
        main.FormClose();
        RegisClose();
        MirezaDatas().AppChannel = nullptr;
        MirezaDatas().AppWorking = false;
    }
    // Opens the file Name holding Bytes (a new unnamed document when Bytes is empty).
    TChildEditorForm* Open(const QString& Name, const QByteArray& Bytes = {}) {
        const QString path = PathInHome(Name);
        if (!Bytes.isEmpty()) WriteFile(path, Bytes);
        MirezaDatas().CurrentChildName = path;
        ShellDatas().CurrentLoadFileName = Bytes.isEmpty() ? QString() : path;
        ShellDatas().CurrentChildCharCode = ccAuto;
        ShellDatas().OpenEmptyFileType = Bytes.isEmpty() ? oefNewFile : oefNone;
        TChildEditorForm* w = main.CreateChildEditor();
        QCoreApplication::processEvents();
        return w;
    }
};

TCustomEditor* Pane(TChildEditorForm* w) { return w->ChildEditor->MainEditor(); }

// Commits Text at the caret as an input method does. These documents keep no journal, so the change
// count an edit leaves is set as the journal would.
void Edit(TChildEditorForm* w, const QString& Text) {
    Pane(w)->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(Text);
    QCoreApplication::sendEvent(Pane(w), &commit);
    QCoreApplication::processEvents();
    w->Common()->C_FileChangeCount += 1;
}

} // namespace

TEST(SaveCommands, OverwriteAsksAndSavesOnlyOnYes) {
    Fixture f;
    const QByteArray original("abc\r\n");
    TChildEditorForm* w = f.Open(QStringLiteral("o.txt"), original);
    Edit(w, QStringLiteral("X"));
    ASSERT_GT(w->Common()->C_FileChangeCount, 0);

    f.responder.Answer({mrNo});
    w->CHI_FileSaveItemClick();
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("o.txt"))), original);
    EXPECT_GT(w->Common()->C_FileChangeCount, 0);
    EXPECT_FALSE(w->CHI_Working);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    const size_t asked = f.responder.Shown.size();

    ShellDatas().ShowMsg_Finish_OverWrite = true;
    f.responder.Answer({mrYes});
    w->CHI_FileSaveItemClick();
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("o.txt"))), QByteArray("Xabc\r\n"));
    EXPECT_EQ(w->Common()->C_FileChangeCount, 0);
    ASSERT_EQ(f.responder.Shown.size(), asked + 2);
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("「上書き」は終了しました。"));
}

TEST(SaveCommands, ASaveThatFailsPartWayKeepsTheFileAndTheChanges) {
    Fixture f;
    CommonOptionDatas().CommonOptionForm->FConfirmSaveFile = false;
    QByteArray original;
    for (int i = 0; i < 2000; ++i) original += "line " + QByteArray::number(i) + "\r\n";
    const QString path = PathInHome(QStringLiteral("big.txt"));
    TChildEditorForm* w = f.Open(QStringLiteral("big.txt"), original);
    Edit(w, QStringLiteral("edit"));
    {
        plat::ScopedWriteFault fault(4096);
        uint8_t doType = 0, method = 0;
        QString format;
        EXPECT_FALSE(f.main.FileSaveActiveFile(1, doType, format, method));
    }
    EXPECT_EQ(ReadFile(path), original);
    EXPECT_GT(w->Common()->C_FileChangeCount, 0);
    EXPECT_FALSE(w->Common()->C_FileSaved);
    EXPECT_FALSE(w->CHI_Working);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    // The next save, without the fault, writes it all.
    uint8_t doType = 0, method = 0;
    QString format;
    EXPECT_TRUE(f.main.FileSaveActiveFile(1, doType, format, method));
    EXPECT_EQ(ReadFile(path), "edit" + original);
    EXPECT_EQ(w->Common()->C_FileChangeCount, 0);
}

TEST(SaveCommands, CloneSaveWritesTheNextSeriesNameAndLeavesTheFile) {
    Fixture f;
    const QByteArray original("one\r\n");
    const QString path = PathInHome(QStringLiteral("Test.txt"));
    TChildEditorForm* w = f.Open(QStringLiteral("Test.txt"), original);
    Edit(w, QStringLiteral("2"));
    struct Row {
        const char* button;
        bool saved;
        QString clone;
    } rows[] = {{"NoBtn", false, QString()},
                {"CloneBtn", true, PathInHome(QStringLiteral("Test (1).txt"))},
                {"CloneBtn", true, PathInHome(QStringLiteral("Test (2).txt"))}};
    for (const Row& r : rows) {
        whenShown<TSave_Single_ConfirmForm>([&](TSave_Single_ConfirmForm* d) {
            QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(r.button)), Qt::LeftButton);
        });
        uint8_t doType = 0, method = 0;
        QString format = QStringLiteral(" (1)");
        EXPECT_EQ(f.main.FileSaveActiveFile(2, doType, format, method), r.saved) << r.button;
        if (r.saved) {
            EXPECT_EQ(ReadFile(r.clone), QByteArray("2one\r\n"));
        }
        EXPECT_EQ(ReadFile(path), original);
    }
}

TEST(SaveCommands, MultiFileSaveKindFollowsTheMethod) {
    Fixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("m.txt"), "m\r\n");
    struct Row {
        uint8_t method;
        int answer;  // -1: no question
        bool saved;
        QByteArray file;
    } rows[] = {{3, -1, false, "m\r\n"}, {1, -1, true, "11m\r\n"}, {0, 1, false, "11m\r\n"}, {10, 0, true, "1111m\r\n"}};
    for (const Row& r : rows) {
        Edit(w, QStringLiteral("1"));
        if (r.answer >= 0)
            whenShown<TSave_Plural_ConfirmForm>([&](TSave_Plural_ConfirmForm* d) { d->Answer(uint8_t(r.answer)); });
        FileSaveDatas().SaveFilesChoosing = true;
        uint8_t doType = 0, method = r.method;
        QString format = QStringLiteral(" (1)");
        EXPECT_EQ(f.main.FileSaveActiveFile(3, doType, format, method), r.saved) << int(r.method);
        FileSaveDatas().SaveFilesChoosing = false;
        EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("m.txt"))), r.file) << int(r.method);
    }
}

TEST(SaveCommands, SaveAsIsDebouncedAndAnUnnamedDocumentTakesTheName) {
    Fixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("無題1.txt"));
    Edit(w, QStringLiteral("新しい"));
    ASSERT_FALSE(w->Common()->C_FileNamed);
    ASSERT_EQ(w->Common()->C_LastCharIndex, 3);
    const QString target = PathInHome(QStringLiteral("named.txt"));
    int dialogs = 0;
    whenShown<TFile_SaveForm>([&](TFile_SaveForm* d) {
        ++dialogs;
        d->FileNameComboBox->lineEdit()->setText(target);
        d->CharCodeComboBox->setCurrentIndex(9);  // UTF-8 with its mark
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    w->CHI_FileSaveAsItemClick();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(ReadFile(target), QByteArray("\xEF\xBB\xBF") + QStringLiteral("新しい").toUtf8());
    TChildEditorForm* named = f.main.ActiveChildForm();
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->ChildName, target);
    EXPECT_EQ(named->Common()->C_CurrentFileName, target);
    EXPECT_TRUE(named->Common()->C_FileNamed);
    EXPECT_EQ(named->Common()->C_FileChangeCount, 0);
    EXPECT_FALSE(named->CHI_Working);

    // A second click within a second of the end of the first is a repeat and shows nothing.
    named->CHI_FileSaveAsItemClick();
    QTest::qWait(50);
    EXPECT_EQ(dialogs, 1);
    LastSaveAsTick() -= 2000;
    whenShown<TFile_SaveForm>([&](TFile_SaveForm* d) {
        ++dialogs;
        d->close();
    });
    named->CHI_FileSaveAsItemClick();
    EXPECT_EQ(dialogs, 2);
}

TEST(SaveCommands, AppendWithCutPutsBackOnlyTheAppendedText) {
    Fixture f;
    CommonOptionDatas().CommonOptionForm->FConfirmSaveFile = false;
    TChildEditorForm* w = f.Open(QStringLiteral("s.txt"), "keep\r\ncut me\r\nend\r\n");
    const QString target = PathInHome(QStringLiteral("log.txt"));
    WriteFile(target, "log\r\n");
    f.main.FCurrentFocus = 1;
    SetSerialSelectInfo(Pane(w), 5, 12);  // "cut me" and its line end
    whenShown<TFile_SaveSelAddForm>([&](TFile_SaveSelAddForm* d) {
        d->FileNameComboBox->lineEdit()->setText(target);
        d->DoAddCheck->setChecked(true);
        d->DividedFileCheck->setChecked(false);
        d->DeleteSelectTextCheck->setChecked(true);
        d->InsertFileCheck->setChecked(true);
        d->ApplyOptionDependencies();
        d->CalcCharCode(false);
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    EXPECT_EQ(w->SaveAsFileSelText(true, true), 2);
    EXPECT_EQ(ReadFile(target), QByteArray("log\r\ncut me\r\n"));
    // The selection went and the appended part of the file came back in its place.
    TCommonData& c = *w->Common();
    QString text;
    for (int32_t i = 0; i < c.C_Lines->Count(); ++i) {
        const bool loaded = Pane(w)->DoLoadMassInfo(i);
        text += c.C_Lines->Get(i)->MassStr;
        if (loaded) Pane(w)->DeleteMassInfo(c.C_Lines->Get(i));
    }
    text.remove(QChar(0xFFFF));
    text.replace(QChar(0x0A), QStringLiteral("\n"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("keep"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("cut me")), 1) << text.toStdString();
    EXPECT_FALSE(w->CHI_Working);
    EXPECT_FALSE(MirezaDatas().AppWorking);
}

// A Shift_JIS CR LF document saved under a new name through the dialog (the rename box left ticked)
// goes on as the file it was written to: the status bar names the new line end, and the next
// overwrite writes the new encoding and line ends, not the ones the document was opened with.
TEST(SaveCommands, SaveAsUnderANewNameTakesTheEncodingAndLineEndsOfTheFile) {
    struct Case {
        const char* Name;
        int CodeIndex;     // the dialog's encoding row
        int32_t LineEnds;  // the dialog's line-end set
        TCharacterCodeType Code;
        QString Status;
        QByteArray Expected;  // after typing "X" at the start and saving again
    };
    const QByteArray u16 = QByteArray("\xFF\xFE", 2) +
                           QByteArray(reinterpret_cast<const char*>(u"Xabc\r\n\u3042\r\n"), 2 * 9);
    const Case cases[] = {
        {"utf8_lf.txt", 8, 333, ccUTF8, QStringLiteral("[LF]  "), QByteArray("Xabc\n\xE3\x81\x82\n")},
        {"utf16.txt", 5, -1, ccUTF16LE_BOM, QStringLiteral("[CRLF]"), u16},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        LastSaveAsTick() -= 2000;  // not a repeat of the last case's save-as
        Fixture f;
        TChildEditorForm* w = f.Open(QStringLiteral("tokyo.txt"), QByteArray("abc\r\n\x82\xA0\r\n"));
        ASSERT_EQ(w->Common()->C_CurrentCharCode, ccShift_JIS);
        ASSERT_EQ(f.main.FCurrentUseLineEndCodeStr, QStringLiteral("[CRLF]"));
        const QString target = PathInHome(QString::fromLatin1(k.Name));
        whenShown<TFile_SaveForm>([&](TFile_SaveForm* d) {
            d->FileNameComboBox->lineEdit()->setText(target);
            d->CharCodeComboBox->setCurrentIndex(k.CodeIndex);
            d->LineEndCode_InvalidCheck->setChecked(false);
            d->UseLineEndCodeSet = k.LineEnds;
            EXPECT_TRUE(d->ChangeFileNameCheck->isChecked());
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        });
        w->CHI_FileSaveAsItemClick();
        TChildEditorForm* named = f.main.ActiveChildForm();
        ASSERT_NE(named, nullptr);
        ASSERT_EQ(named->ChildName, target);
        EXPECT_EQ(named->Common()->C_CurrentCharCode, k.Code);
        EXPECT_EQ(f.main.FCurrentUseLineEndCodeStr, k.Status);

        // The overwrite command, answered はい.
        Edit(named, QStringLiteral("X"));
        f.responder.Answer({mrYes});
        named->CHI_FileSaveItemClick();
        EXPECT_EQ(ReadFile(target), k.Expected);
        EXPECT_EQ(named->Common()->C_FileChangeCount, 0);
    }
}
