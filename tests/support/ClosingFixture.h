// A main window with document windows over work folders in the test's home, for closing tests: the
// naming dialog answers from a script, and the save the close question offers can be replaced.
#pragma once

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors_Types.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "platform/InstanceChannel.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/OptionF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QTabBar>
#include <QTest>
#include <deque>
#include <functional>

class TTestMainForm : public TEditorMainForm {
  public:
    // Replaces the save the close question offers; unset: the real save.
    std::function<bool(TChildEditorForm*)> SaveHook;
    // The names the naming dialog gives, in order; an empty entry or none left: cancelled.
    std::deque<QString> Names;
    QStringList NamingAsked;
    // Replaces the program's end request; unset: the real one.
    std::function<void()> QuitHook;

    void AppQuit() override {
        if (QuitHook) QuitHook();
        else TEditorMainForm::AppQuit();
    }

    bool SaveAsMenu_Closing(TChildEditorForm* Child) override {
        return SaveHook ? SaveHook(Child) : TEditorMainForm::SaveAsMenu_Closing(Child);
    }
    QString GetNewFileName_Save(const QString& NowName) override {
        NamingAsked.append(NowName);
        if (Names.empty()) return {};
        QString n = Names.front();
        Names.pop_front();
        return n;
    }
};

struct ClosingFixture {
    // Set by a second process of a test before its fixture is made: it joins the instance that the
    // test's own process registered instead of starting afresh.
    static inline bool JoinsRunningInstance = false;
    ScriptedResponder responder;
    plat::InstanceChannel channel;
    bool registry = [this] {
        channel.Listen();
        MirezaDatas().AppChannel = &channel;
        MirezaDatas().AppNumber = JoinsRunningInstance ? -1 : 0;
        RegisOpen();
        return true;
    }();
    TTestMainForm main;

    ClosingFixture() {
        TShellDatas& s = ShellDatas();
        s = TShellDatas();
        MirezaDatas().AppWorking = false;
        MirezaDatas().CurrentChildName.clear();
        ChildEditorDatas() = TChildEditorDatas();
        OptionDatas().Use_Ext_Option = false;
        main.FormCreate();
        // A single close asks plainly unless a test turns the changed-file question on.
        main.DoQuestionWhitchSave = false;
        main.resize(900, 600);
        const QString dir = testsupport::PathInHome(QStringLiteral("work1/"));
        QDir().mkpath(dir);
        MirezaDatas().CurrentIndWorkDir = dir;
        CommonOptionDatas().CommonOptionForm->FWorkDirList = {dir};
        CommonOptionDatas().CommonOptionForm->FTextWindowSize = 1;
        main.show();
    }
    ~ClosingFixture() {
        ShellDatas().ClosingAllToFinish = true;
        for (TChildEditorForm* f : main.ChildForms()) f->Closed = true;
        if (main.MDIClient) main.MDIClient->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.FormClose();
        RegisClose();
        MirezaDatas().AppChannel = nullptr;
        ShellDatas() = TShellDatas();
    }

    // Opens LoadName (empty: a new document) as the document Name.
    TChildEditorForm* Open(const QString& Name, const QString& LoadName = QString()) {
        MirezaDatas().CurrentChildName = Name;
        ShellDatas().CurrentLoadFileName = LoadName;
        ShellDatas().CurrentChildCharCode = ccAuto;
        ShellDatas().OpenEmptyFileType = LoadName.isEmpty() ? oefNewFile : oefNone;
        TChildEditorForm* w = main.CreateChildEditor();
        QCoreApplication::processEvents();
        return w;
    }
    // Writes Text to a file in the home and opens it as a named document.
    TChildEditorForm* OpenFile(const QString& Relative, const QByteArray& Text = "text") {
        const QString file = testsupport::PathInHome(Relative);
        testsupport::WriteFile(file, Text);
        return Open(file, file);
    }
    // Types Text into the document (real key events) and marks it changed as the journal of an edit
    // does.
    static void Type(TChildEditorForm* W, const QString& Text) {
        W->ChildEditor->MainEditor()->setFocus();
        QTest::keyClicks(W->ChildEditor->MainEditor(), Text);
        QCoreApplication::processEvents();
        if (!Text.isEmpty() && W->Common()->C_FileChangeCount == 0) W->Common()->C_FileChangeCount = 1;
    }
    // Lets the pause after the last key pass and waits, however busy the machine, until W has written
    // its edits into its work files (a commit that had to wait is waited for too).
    static void PassThePause(TChildEditorForm* W) {
        QTest::qWait(TChildEditorForm::kCommitPauseMs + 100);
        EXPECT_TRUE(QTest::qWaitFor([W] { return !W->CommitPending(); }, 60000));
    }
    // Closes W through its frame and lets the deferred deletion run; true when it closed.
    bool Close(TChildEditorForm* W) {
        QPointer<TChildEditorForm> p = W;
        W->ChildFormClose();
        Settle();
        return !p || p->Closed;
    }
    static void Settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    QStringList Order() const {
        QStringList names;
        for (const QString& n : main.FWindowTabStr) names.append(QFileInfo(n).fileName());
        return names;
    }
};
