// The read-only file viewer entry: which file it shows, when it shows none, what a modal viewer
// hands back and which busy flags it puts back; the delimited-text field window opener.
#include "Mireza_SmallDialogs.h"

#include "EditorsControl.h"
#include "Editors_Types.h"
#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "documents/FileViewerF.h"
#include "editor/store/Editors_Assist.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Beep.h"
#include "search/dialogs/SearchF.h"
#include "textproc/CSV_FieldF.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <gtest/gtest.h>
#include <utility>

namespace {
QString Write(const QString& Name, const QByteArray& Bytes) {
    const QString p = testsupport::PathInHome(Name);
    testsupport::WriteFile(p, Bytes);
    return p;
}

// The text a viewer's control holds, line ends as "\r\n".
QString ViewerText(TFileViewerForm* Viewer) {
    TCustomEditor* pane = Viewer->FileViewer->MainEditor();
    TCommonData& c = *pane->FCommon;
    QString all;
    for (int32_t i = 0; i < c.C_Lines->Count(); ++i) {
        const bool loaded = DoLoadMassInfo(pane, i);
        all += c.C_Lines->Get(i)->MassStr;
        if (loaded) pane->DeleteMassInfo(c.C_Lines->Get(i));
    }
    all.chop(1);
    return all.replace(QChar(0x7F), QStringLiteral("\r\n"));
}

}  // namespace

TEST(ViewFile, ModelessShowsTheLinkTargetReadOnlyAndPutsTheFlagsBackOnClose) {
    const QString target = Write(QStringLiteral("view/target.txt"), "first\r\nsecond\r\n");
    const QString link = testsupport::PathInHome(QStringLiteral("view/link.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    TMirezaDatas& d = MirezaDatas();
    d.AppWorking = true;
    QString line = QStringLiteral("stale");
    ViewFile(link, ccAuto, -1, 1, 3, 0, nullptr, line);
    TFileViewerForm* v = FileViewerDatas().FileViewerForm;
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(line.isEmpty());
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(d.IsFileViewing);
    EXPECT_FALSE(d.AppWorking);
    EXPECT_EQ(d.CurrentChildName, target);
    // The viewer took the part's values: a document opened next is no part of a file.
    EXPECT_EQ(d.CurrentPartOffSet, 0);
    EXPECT_EQ(d.CurrentPartReadSize, -1);
    EXPECT_EQ(v->ViewOffSet, 0);
    EXPECT_EQ(v->ViewReadSize, 1048576);
    EXPECT_EQ(v->ViewFileName, target);
    EXPECT_EQ(v->FileViewer->objectName(), QStringLiteral("FileViewer"));
    EXPECT_EQ(ViewerText(v), QStringLiteral("first\r\nsecond\r\n"));
    EXPECT_TRUE(v->FileViewer->MainEditor()->FCommon->C_IsReadOnly);
    // Its work files stay in a folder of its own.
    EXPECT_TRUE(QFileInfo::exists(QDir(v->ViewWorkDir).filePath(QStringLiteral("FileInfo.dat"))));

    QPointer<TFileViewerForm> guard(v);
    v->close();
    EXPECT_FALSE(d.IsFileViewing);
    EXPECT_TRUE(d.AppWorking);
    d.AppWorking = false;
    delete guard.data();
    EXPECT_EQ(FileViewerDatas().FileViewerForm, nullptr);
}

TEST(ViewFile, ABinaryFileGetsTheNoticeAndNoViewer) {
    ScriptedResponder responder;
    const QString p = Write(QStringLiteral("view/data.bin"), QByteArray("ab\0\0\0\1\2cd\0\0", 12));
    QString line;
    ViewFile(p, ccBinary, -1, 1, 3, 0, nullptr, line);
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.LastText().endsWith(QStringLiteral("\r\nこのファイルはバイナリファイルです。\r\n"
                                                             "ミレザエディタはバイナリファイルを扱うことはできません。")));
    EXPECT_EQ(FileViewerDatas().FileViewerForm, nullptr);
    EXPECT_FALSE(MirezaDatas().IsFileViewing);
}

TEST(ViewFile, ModalHandsBackTheChosenLineOnlyWhenAskedAndRestoresTheFlags) {
    const QString p = Write(QStringLiteral("view/modal.txt"), "one\r\n");
    struct Case {
        uint8_t getType;
        bool chosen;
        const char* expected;
    };
    for (const Case& k : {Case{1, true, "one"}, Case{0, true, ""}, Case{1, false, ""}}) {
        TMirezaDatas& d = MirezaDatas();
        d.AppWorking = true;
        bool flagsWhileOpen = false;
        whenShown<TFileViewerForm>([&](TFileViewerForm* f) {
            flagsWhileOpen = d.IsFileViewing && !d.AppWorking;
            f->GetResult = k.chosen;
            f->CurrentLineW = QStringLiteral("one");
            f->accept();
        });
        QString line;
        ViewFile(p, ccAuto, -1, 0, 3, k.getType, nullptr, line);
        EXPECT_TRUE(flagsWhileOpen);
        EXPECT_EQ(line, QString::fromUtf8(k.expected)) << int(k.getType) << k.chosen;
        EXPECT_FALSE(d.IsFileViewing);
        EXPECT_TRUE(d.AppWorking);
        d.AppWorking = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(FileViewerDatas().FileViewerForm, nullptr);
}

// The beep of a wrap belongs to the wrap command: showing a file, wrapped or not, is silent.
TEST(ViewFile, ShowingAFileIsSilentAndTheWrapCommandBeeps) {
    const QString p = Write(QStringLiteral("view/beep.txt"), QByteArray(300, 'x') + "\r\nshort\r\n");
    TMirezaDatas& d = MirezaDatas();
    const bool beeping = std::exchange(d.DoBeeping, true);
    int beeps = 0;
    plat::SetBeepHook([&beeps](uint32_t) { ++beeps; });
    QString line;
    ViewFile(p, ccAuto, -1, 1, 3, 0, nullptr, line);
    QPointer<TFileViewerForm> v = FileViewerDatas().FileViewerForm;
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(beeps, 0);
    v->findChild<QAction*>(QStringLiteral("FV_WordWrapItem"))->trigger();
    EXPECT_TRUE(v->IsWordWrap);
    EXPECT_EQ(beeps, 1);
    // The block shown again, with the viewer's wrap on, makes no sound either.
    v->ShowFile(p, false);
    EXPECT_EQ(beeps, 1);
    plat::SetBeepHook({});
    d.DoBeeping = beeping;
    v->close();
    d.AppWorking = false;
    delete v.data();
}

// The title says how the viewer is shown, whether it is new, the program's own or the opener's
// own viewer taking another file.
TEST(ViewFile, TheTitleSaysModelessOrModalAndNamesTheFile) {
    const QString a = Write(QStringLiteral("view/a.txt"), "a\r\n");
    const QString b = Write(QStringLiteral("view/b.txt"), "b\r\n");
    const QString folder = QFileInfo(a).absolutePath() + QStringLiteral("/");
    const auto title = [&](const char* Kind, const char* Name) {
        return QStringLiteral("ファイルを見る") + QString::fromUtf8(Kind) + QStringLiteral(" - ") +
               QString::fromLatin1(Name) + u'<' + folder;
    };
    QString line;
    // The program's modeless viewer, new and then shown already.
    ViewFile(a, ccAuto, -1, 1, 3, 0, nullptr, line);
    QPointer<TFileViewerForm> v = FileViewerDatas().FileViewerForm;
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(v->windowTitle(), title("（モードレス）", "a.txt"));
    ViewFile(b, ccAuto, -1, 1, 3, 0, nullptr, line);
    EXPECT_EQ(FileViewerDatas().FileViewerForm, v.data());
    EXPECT_EQ(v->windowTitle(), title("（モードレス）", "b.txt"));
    v->close();
    delete v.data();
    // An opener's own viewer, made before it is first shown.
    QPointer<TFileViewerForm> own = new TFileViewerForm(nullptr);
    ViewFileEx(own, a, ccAuto, -1, 1, 3, 0, nullptr, QStringLiteral("ListEdit_FileViewerForm"), line);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(own->windowTitle(), title("（モードレス）", "a.txt"));
    own->close();
    delete own.data();
    // A modal viewer, as it shows.
    QString modalTitle;
    whenShown<TFileViewerForm>([&](TFileViewerForm* f) {
        modalTitle = f->windowTitle();
        f->reject();
    });
    ViewFile(b, ccAuto, -1, 0, 3, 0, nullptr, line);
    EXPECT_EQ(modalTitle, title("（モーダル）", "b.txt"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MirezaDatas().AppWorking = false;
}

TEST(ViewFile, SearchViewerNameWithoutSearchDialogDoesNothing) {
    const QString p = Write(QStringLiteral("view/search.txt"), "x\r\n");
    ASSERT_EQ(SearchFormDatas().SearchForm, nullptr);
    MirezaDatas().CurrentChildName.clear();
    QString line;
    ViewFileEx(nullptr, p, ccAuto, -1, 1, 3, 0, nullptr, QStringLiteral("Search_FileViewerForm"), line);
    EXPECT_FALSE(MirezaDatas().IsFileViewing);
    EXPECT_EQ(FileViewerDatas().FileViewerForm, nullptr);
    EXPECT_TRUE(line.isEmpty());
}

TEST(ShowCSV_FieldForm, ShowsOneModelessWindowWithTheCallersKinds) {
    CSV_FieldDatas().TempCSV_FieldShowType = csvfsViewer;
    ShowCSV_FieldForm(1, 0, QStringLiteral("ChildEditorF"), nullptr);
    TCSV_FieldForm* f = CSV_FieldDatas().CSV_FieldForm;
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    // The opener's show type is the window's, read at its first showing.
    EXPECT_EQ(f->CSV_FieldShowType, csvfsViewer);
    EXPECT_EQ(f->CSV_ParentType, 1);
    ShowCSV_FieldForm(2, 1, QStringLiteral("FileViewerF"), nullptr);
    EXPECT_EQ(CSV_FieldDatas().CSV_FieldForm, f);
    EXPECT_EQ(f->CSV_ParentType, 2);
    EXPECT_EQ(f->CSV_OperateType, 1);
    delete f;
    EXPECT_EQ(CSV_FieldDatas().CSV_FieldForm, nullptr);
}
