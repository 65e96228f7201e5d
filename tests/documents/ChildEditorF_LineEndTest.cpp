// The line end a document window gives new lines, kept when the document comes back from its work
// files: after the process died with the window open, and after a close that kept the work files.
// Each case opens a real file, types Return through the key events, saves and compares the bytes.
#include "DocumentWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Opens the file Name of the test's home as its own document (restored when its work files exist).
TChildEditorForm* OpenFile(DocumentWindowFixture& f, const QString& Name) {
    const QString path = PathInHome(Name);
    MirezaDatas().CurrentChildName = path;
    ShellDatas().CurrentLoadFileName = path;
    ShellDatas().CurrentChildCharCode = ccAuto;
    ShellDatas().OpenEmptyFileType = oefNone;
    TChildEditorForm* w = f.main.CreateChildEditor();
    QCoreApplication::processEvents();
    return w && w->Common() ? w : nullptr;
}

// The line-end text the status bar shows for the active window.
std::string StatusLineEnd(DocumentWindowFixture& f) {
    return f.main.FCurrentUseLineEndCodeStr.trimmed().toStdString();
}

struct Case {
    const char* file;
    QByteArray bytes;
    const char* status; // the line end the status bar names
    QByteArray saved;   // after Return at the end of the first line, "z", save
    const char* pick;   // a line-end item picked from the status bar's menu first, or none
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"docs/lf.txt", "one\ntwo\n", "[LF]", "one\nz\ntwo\n", nullptr},
        {"docs/cr.txt", "one\rtwo\r", "[CR]", "one\rz\rtwo\r", nullptr},
        {"docs/crlf.txt", "one\r\ntwo\r\n", "[CRLF]", "one\r\nz\r\ntwo\r\n", nullptr},
        // A file of mixed line ends goes on with the line end of its first line; the others stay.
        {"docs/mixed.txt", "one\ntwo\r\nthree\r", "[LF]", "one\nz\ntwo\r\nthree\r", nullptr},
        {"docs/mixed2.txt", "one\r\ntwo\nthree\r", "[CRLF]", "one\r\nz\r\ntwo\nthree\r", nullptr},
        // The user's own choice, made just before the end.
        {"docs/picked.txt", "one\ntwo\n", "[CR]", "one\rz\ntwo\n", "CR_PopItem"},
    };
    return cases;
}

// Opens every case's file and picks the line ends asked for; the windows write their state. False
// when a document did not open or did not go on with the line end of its file (or the one picked).
bool OpenAll(DocumentWindowFixture& f, std::vector<TChildEditorForm*>& Windows) {
    for (const Case& k : Cases()) {
        WriteFile(PathInHome(QString::fromLatin1(k.file)), k.bytes);
        TChildEditorForm* w = OpenFile(f, QString::fromLatin1(k.file));
        if (!w) return false;
        Windows.push_back(w);
        if (k.pick) {
            QAction* item = f.main.LineEndCodePopupMenu->findChild<QAction*>(QString::fromLatin1(k.pick));
            if (!item) return false;
            item->trigger();
        }
        if (StatusLineEnd(f) != k.status) return false;
    }
    QTest::qWait(50);
    return true;
}

// Return at the end of the first line, "z", then the save with its question answered Yes.
void TypeAndSave(DocumentWindowFixture& f, TChildEditorForm* w) {
    f.main.MDIClient->setActiveSubWindow(w->SubWindow());
    QCoreApplication::processEvents();
    PaneOf(w)->setFocus();
    QTest::keyClick(PaneOf(w), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(PaneOf(w), Qt::Key_End);
    Type(w, QStringLiteral("\nz"));
    f.responder.Answer({mrYes});
    w->CHI_FileSaveItemClick();
}

// Restores every case's document and checks the line end it goes on with.
void ExpectRestored(DocumentWindowFixture& f) {
    for (const Case& k : Cases()) {
        SCOPED_TRACE(k.file);
        TChildEditorForm* w = OpenFile(f, QString::fromLatin1(k.file));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->Restored());
        EXPECT_EQ(w->Common()->C_CurrentFileName.toStdString(),
                  PathInHome(QString::fromLatin1(k.file)).toStdString());
        EXPECT_EQ(StatusLineEnd(f), k.status);
        TypeAndSave(f, w);
        EXPECT_EQ(ReadFile(PathInHome(QString::fromLatin1(k.file))).toStdString(), k.saved.toStdString());
        EXPECT_EQ(StatusLineEnd(f), k.status);
    }
}

} // namespace

// The documents opened; then the process ends without closing anything, as a crash leaves them.
MRZA_CHILD_ROLE(documents_line_ends_and_die) {
    DocumentWindowFixture f;
    std::vector<TChildEditorForm*> windows;
    if (!OpenAll(f, windows)) return 2;
    std::fflush(stdout);
    std::_Exit(0);
}

TEST(LineEnds, ADocumentBackAfterACrashKeepsTheLineEndOfItsFile) {
    ASSERT_EQ(RunChild("documents_line_ends_and_die"), 0);
    DocumentWindowFixture f;
    ExpectRestored(f);
}

TEST(LineEnds, ADocumentBackAfterAClosedWindowKeepsTheLineEndOfItsFile) {
    {
        DocumentWindowFixture f;
        std::vector<TChildEditorForm*> windows;
        ASSERT_TRUE(OpenAll(f, windows));
        // A named document keeps its work files when it closes.
        for (TChildEditorForm* w : windows)
            w->OpeWorkFileType = owfSave;
    }
    DocumentWindowFixture f;
    ExpectRestored(f);
}
