// A main window with its MDI area over an individual work folder in the test's home, opening new
// document windows as the program does; used by the tests of the document window's commands.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTest>

#include <map>

#include "ChildEditorF.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Datas.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/InstanceChannel.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/OptionF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"

// Places the shipped factory option set where the program's start copies it, so that a document that
// gets the factory set gets the shipped values.
inline void InstallFactoryOptionSet() {
    const QString dir = GetAppDataDir() + QStringLiteral("/Init");
    QDir().mkpath(dir);
    QFile::remove(dir + QStringLiteral("/MZ_Init.opt"));
    QFile::copy(QStringLiteral(MRZA_RESOURCES_DIR "/Init/MZ_Init.opt"), dir + QStringLiteral("/MZ_Init.opt"));
}

struct DocumentWindowFixture {
    // An instance started while another runs on the same home (a child process of the test).
    struct LaterInstance {};

    ScriptedResponder responder;
    plat::InstanceChannel channel;
    bool registry = Register(0);
    TEditorMainForm main;

    DocumentWindowFixture() { SetUp(); }
    explicit DocumentWindowFixture(LaterInstance) : registry(Register(-1)) { SetUp(); }

    // The instance's entry in the registry: the first instance (0) or a later one (-1).
    bool Register(int32_t Number) {
        channel.Listen();
        MirezaDatas().AppChannel = &channel;
        MirezaDatas().AppNumber = Number;
        RegisOpen();
        return true;
    }

    void SetUp() {
        TShellDatas& s = ShellDatas();
        s = TShellDatas();
        ChildEditorDatas() = TChildEditorDatas();
        OptionDatas().Use_Ext_Option = false;
        InstallFactoryOptionSet();
        main.FormCreate();
        main.resize(900, 600);
        const QString dir = testsupport::PathInHome(QStringLiteral("work1/"));
        QDir().mkpath(dir);
        MirezaDatas().CurrentIndWorkDir = dir;
        CommonOptionDatas().CommonOptionForm->FWorkDirList = {dir};
        CommonOptionDatas().CommonOptionForm->FTextWindowSize = 1;
        main.show();
    }
    ~DocumentWindowFixture() {
        // Tearing down closes every window as the program's end does, without questions.
        for (TChildEditorForm* w : main.ChildForms()) w->Closed = true;
        if (main.MDIClient) main.MDIClient->closeAllSubWindows();
        main.FormClose();
        RegisClose();
        MirezaDatas().AppChannel = nullptr;
    }

    // A document window over the file Name (in the test's home) holding Content (empty unless
    // given), active and focused in its first pane, recording undo steps.
    TChildEditorForm* Open(const QString& Name = QStringLiteral("docs/a.txt"),
                           const QByteArray& Content = {}) {
        const QString file = testsupport::PathInHome(Name);
        testsupport::WriteFile(file, Content);
        MirezaDatas().CurrentChildName = file;
        ShellDatas().CurrentLoadFileName = file;
        ShellDatas().CurrentChildCharCode = ccAuto;
        ShellDatas().OpenEmptyFileType = oefNone;
        TChildEditorForm* w = main.CreateChildEditor();
        QCoreApplication::processEvents();
        if (!w || !w->Common()) return nullptr;
        w->Common()->C_EditOption.Include(eoCanUndo);
        w->ChildEditor->ActiveEditor()->setFocus();
        return w;
    }

    // A new empty document window with no file behind it, active and focused in its first pane.
    TChildEditorForm* OpenNew() {
        MirezaDatas().CurrentChildName = testsupport::PathInHome(QStringLiteral("docs/新規.txt"));
        ShellDatas().CurrentLoadFileName.clear();
        ShellDatas().CurrentChildCharCode = ccShift_JIS;
        ShellDatas().OpenEmptyFileType = oefNewFile;
        TChildEditorForm* w = main.CreateChildEditor();
        QCoreApplication::processEvents();
        if (!w || !w->Common()) return nullptr;
        w->Common()->C_EditOption.Include(eoCanUndo);
        w->ChildEditor->ActiveEditor()->setFocus();
        return w;
    }
};

// The active pane of a document window.
inline TCustomEditor* PaneOf(TChildEditorForm* w) { return w->ChildEditor->ActiveEditor(); }

// Types Text into the window's active pane with real key events ("\n" is the Return key).
inline void Type(TChildEditorForm* w, const QString& Text) {
    for (QChar ch : Text) {
        if (ch == u'\n')
            QTest::keyClick(PaneOf(w), Qt::Key_Return);
        else
            QTest::keyClicks(PaneOf(w), QString(ch));
    }
}

// The document's text with its line ends as stored (CR LF as U+007F) and the end mark left out.
inline QString DocText(TChildEditorForm* w) {
    TCommonData& c = *w->Common();
    w->ChildEditor->ActiveEditor()->SetCurLineToStrMass();
    QString text;
    for (int32_t i = 0; i < c.C_Lines->Count(); ++i) {
        const bool loaded = w->ChildEditor->MainEditor()->DoLoadMassInfo(i);
        text += c.C_Lines->Get(i)->MassStr;
        if (loaded) w->ChildEditor->MainEditor()->DeleteMassInfo(c.C_Lines->Get(i));
    }
    if (text.endsWith(QChar(0xFFFF))) text.chop(1);
    return text;
}

// Counts the paints of the widgets it watches (install it as an event filter on each).
struct PaintCounter : QObject {
    std::map<QObject*, int> Paints;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) ++Paints[Watched];
        return false;
    }
};
