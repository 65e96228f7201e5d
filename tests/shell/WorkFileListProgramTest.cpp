// The program itself, driven as a user drives it: the work-file panel's list follows every open,
// replace, save-as and close (options apply to the active file after any way of opening it, and the
// panel marks the document as open here); the work folder of a document whose options were applied
// goes whole when the document is replaced; a save under a new name moves the document's record of
// being open here; the keys go to the document whose tab was clicked.
#include "EditorMainF.h"
#include "EndConfirmation.h"
#include "Mireza_AppDirs.h"
#include "Mireza_Run.h"
#include "shell/Mireza_Datas.h"

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/UnitEditor.h"
#include "editor/store/Editors.h"
#include "fileio/File_OpenF.h"
#include "fileio/File_SaveF.h"
#include "fileio/OpenSameFileF.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/OwnWorkFolders.h"
#include "settings/OptionF.h"
#include "workfolders/WorkFilerF.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The merged menu bar's item of that name, or nil.
QAction* BarItem(TEditorMainForm* Form, const QString& Name) {
    for (QAction* top : Form->menuBar()->actions())
        if (QMenu* m = top->menu())
            for (QAction* a : m->findChildren<QAction*>())
                if (a->objectName() == Name) return a;
    return nullptr;
}

// The texts of the notices the user pressed OK on.
QStringList Notices;

// Runs the program over Files (its command line); once the start has opened them, Script acts as the
// user and returns 0 or the number of the step that failed, which becomes the child's exit code.
// With WaitNotices, the start is over only once a notice was answered.
int RunProgram(const QStringList& Files, std::function<int(TEditorMainForm*)> Script, bool WaitNotices = false) {
    struct Driver : TRunDriver {
        QStringList Files;
        std::function<int(TEditorMainForm*)> Script;
        bool WaitNotices = false;
        int Failed = 0;
        void FirstActivated(TEditorMainForm* form) override {
            auto* poll = new QTimer(form);
            QObject::connect(poll, &QTimer::timeout, form, [this, form, poll] {
                for (const QString& f : Files) {
                    TChildEditorForm* doc = form->GetChildFormFrom(f);
                    if (!doc || !doc->DocumentLoaded) return;
                }
                if (ShellDatas().SerialDropFiles || MirezaDatas().AppWorking) return;
                if (WaitNotices && (Notices.isEmpty() || QApplication::activeModalWidget())) return;
                poll->stop();
                form->activateWindow();
                (void)QTest::qWaitForWindowActive(form);
                Failed = Script(form);
                AnswerClosingConfirmations(form);
                QTimer::singleShot(100, form, [form] { form->close(); });
            });
            poll->start(20);
        }
    } driver;
    driver.Files = Files;
    driver.Script = std::move(Script);
    driver.WaitNotices = WaitNotices;
    QList<QByteArray> argBytes{QByteArray("mrza")};
    for (const QString& f : Files) argBytes << f.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& arg : argBytes) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int code = Run_mrza(int(argBytes.size()), argv.data(), &driver);
    return driver.Failed ? driver.Failed : code;
}

// Opens Name through the open dialog again and answers the question about the open document with
// "新しいファイルに置き換える".
bool ReopenReplacing(TEditorMainForm* Form, const QString& Name) {
    bool asked = false;
    whenShown<TFile_OpenForm>([Name, &asked](TFile_OpenForm* d) {
        whenShown<TOpenSameFileForm>([&asked](TOpenSameFileForm* s) {
            asked = true;
            s->findChild<QRadioButton*>(QStringLiteral("MethodRadio2"))->setChecked(true);
            QTest::mouseClick(s->OkBtn, Qt::LeftButton);
        });
        d->FileNameComboBox->setEditText(Name);
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    const TChildEditorForm* before = Form->GetChildFormFrom(Name);
    Form->FileOpenItemClick();
    TChildEditorForm* after = nullptr;
    return QTest::qWaitFor([&] {
        after = Form->GetChildFormFrom(Name);
        return asked && after && after != before && after->DocumentLoaded && !MirezaDatas().AppWorking;
    }, 30000);
}

// The panel's row of Name with its App, 開 and Tab marks ("" when the panel lists no such row).
QString PanelMarks(const QString& Name) {
    const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    const int32_t row = panel ? panel->GetWorkFileListIndex(Name) : -1;
    if (row < 0) return {};
    return panel->Cell(row, TWorkFilerForm::kAppColumn) + u'|' + panel->Cell(row, TWorkFilerForm::kOpenColumn) + u'|' +
           panel->Cell(row, TWorkFilerForm::kTabCol);
}

// Waits until the panel's row of Name shows it open in this instance (number 1, first tab).
bool WaitMarkedOpen(const QString& Name) {
    return QTest::qWaitFor([&] { return PanelMarks(Name) == QStringLiteral("1|●|1"); }, 10000);
}

// The main folder of the work files of Name's window.
QString WorkFolderOf(TEditorMainForm* Form, const QString& Name) {
    TChildEditorForm* doc = Form->GetChildFormFrom(Name);
    return doc && doc->Common() ? doc->Common()->C_MainUseWorkDir : QString();
}

enum : int {
    kNotReopened = 11, kRefused = 12, kNoColorFile = 13, kNotOwn = 14, kFolderStayed = 15, kNotListed = 16,
    kSaveAsFailed = 17, kRecordNotMoved = 18, kNotListedAfterSaveAs = 19, kOldRecordStayed = 20
};

// The user's way through the reopened document: options applied to it, replaced again, saved under a
// new name. A refusal the program shows is answered and recorded by the responder.
int ReopenApplyReplaceSaveAs(TEditorMainForm* Form, const QString& T1, const QString& Renamed) {
    ScriptedResponder answers;
    if (!ReopenReplacing(Form, T1)) return kNotReopened;
    if (!WaitMarkedOpen(T1)) return kNotListed;
    // 個別オプション → 適用 → アクティブファイル → OK.
    whenShown<TOptionForm>([](TOptionForm* d) {
        d->SetActivePage(QStringLiteral("TabSheet_Apply"));
        if (QAbstractButton* active = d->ApplicationButtons->button(1)) active->click();
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        // A refusal leaves the dialog open: it is closed so that the run goes on and reports it.
        QTimer::singleShot(200, [] {
            if (auto* open = qobject_cast<TOptionForm*>(QApplication::activeModalWidget()))
                QTest::mouseClick(open->CancelBtn, Qt::LeftButton);
        });
    });
    Form->IndividualOptionItemClick();
    QTest::qWait(300);
    for (const TMessageRequest& r : answers.Shown)
        if (r.Text.contains(QStringLiteral("ワークファイルフォルダが一つもありません")) ||
            r.Text.contains(QStringLiteral("今開いているファイルが一つもありません")))
            return kRefused;
    // The applied colours are written beside the document's other work files, and everything there
    // is the program's own.
    const QString folder = WorkFolderOf(Form, T1);
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(QDir(folder).filePath(WorkFolderNames::FontColorSet)); }, 10000))
        return kNoColorFile;
    if (!IsAllOwnWorkFolder(folder)) return kNotOwn;
    // Replaced again: the old work folder goes whole, without a word about other files.
    if (!ReopenReplacing(Form, T1)) return kNotReopened;
    for (const TMessageRequest& r : answers.Shown)
        if (r.Text.contains(QStringLiteral("他のファイルがあるため"))) return kFolderStayed;
    if (QFileInfo::exists(folder)) return kFolderStayed;
    if (!WaitMarkedOpen(T1)) return kNotListed;
    // 名前をつけて保存: the new name is open here, the old one no longer.
    QAction* saveAs = BarItem(Form, QStringLiteral("CHI_FileSaveAsItem"));
    if (!saveAs) return kSaveAsFailed;
    whenShown<TFile_SaveForm>([Renamed](TFile_SaveForm* d) {
        d->FileNameComboBox->lineEdit()->setText(Renamed);
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    saveAs->trigger();
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(Renamed) && Form->GetChildFormFrom(Renamed); }, 30000))
        return kSaveAsFailed;
    QTest::qWait(100);
    if (!IsOpeningByThisApp(Renamed)) return kRecordNotMoved;
    if (IsOpeningByThisApp(T1)) return kOldRecordStayed;
    if (!WaitMarkedOpen(Renamed)) return kNotListedAfterSaveAs;
    return 0;
}

} // namespace

// The process's own arguments are the program's command line; "MRZA_TEST_RENAMED" holds the new name.
MRZA_CHILD_ROLE(reopen_apply_replace_saveas) {
    const QString renamed = qEnvironmentVariable("MRZA_TEST_RENAMED");
    return RunProgram({args.value(0)}, [&](TEditorMainForm* form) {
        return ReopenApplyReplaceSaveAs(form, args.value(0), renamed);
    });
}

TEST(WorkFileListProgram, AReopenedDocumentIsListedTakesOptionsIsReplacedWholeAndMovesWithASaveAs) {
    const QString t1 = PathInHome(QStringLiteral("docs/t1.txt"));
    const QString renamed = PathInHome(QStringLiteral("docs/t1-new.txt"));
    WriteFile(t1, "one\r\ntwo\r\n");
    qputenv("MRZA_TEST_RENAMED", renamed.toLocal8Bit());
    EXPECT_EQ(RunChild("reopen_apply_replace_saveas", {t1}, 120000), 0);
    EXPECT_EQ(ReadFile(t1), QByteArray("one\r\ntwo\r\n"));
    EXPECT_EQ(ReadFile(renamed), QByteArray("one\r\ntwo\r\n"));
}

namespace {

enum : int {
    kNoNotice = 31, kNoTab = 32, kKeysLost = 33, kOtherTouched = 34, kKeysLostAfterActivation = 35,
    kPanelMarksOther = 36
};

// Whether the panel marks Active "●" and every other of Files "○", each with this instance's number.
bool PanelMarksActive(const QStringList& Files, const QString& Active) {
    return QTest::qWaitFor([&] {
        for (const QString& f : Files) {
            const QStringList marks = PanelMarks(f).split(u'|');
            if (marks.size() < 2 || marks[0] != QStringLiteral("1") ||
                marks[1] != (f == Active ? QStringLiteral("●") : QStringLiteral("○")))
                return false;
        }
        return true;
    }, 10000);
}

// Whether the document Name took the keys: the caret on line Line (from 0) and one edit more than Edits.
bool TookKeys(TEditorMainForm* Form, const QString& Name, int64_t Line, int64_t Edits) {
    TChildEditorForm* doc = Form->GetChildFormFrom(Name);
    const TCommonData* c = doc ? doc->Common() : nullptr;
    return c && QTest::qWaitFor([&] { return c->C_CurReturnCharY == Line && c->C_FileChangeCount > Edits; }, 30000);
}

int ClickTabAndType(TEditorMainForm* Form, const QStringList& Files) {
    if (!Notices.join(u'\n').contains(QStringLiteral("「ドロップファイル」は終了しました。"))) return kNoNotice;
    QTest::qWait(100);
    QTabBar* tabs = Form->FileNameTabControl;
    int tab = -1;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->tabText(i).startsWith(QStringLiteral("1 "))) tab = i;
    if (tab < 0) return kNoTab;
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
    QTest::qWait(50);
    if (!PanelMarksActive(Files, Files[0])) return kPanelMarksOther;
    // The keys go where the keyboard is, as the user's keys do.
    for (int i = 0; i < 3; ++i) QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Down);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_X);
    if (!TookKeys(Form, Files[0], 3, 0)) return kKeysLost;
    for (int i = 1; i < Files.size(); ++i)
        if (TChildEditorForm* other = Form->GetChildFormFrom(Files[i]); other && other->Common()->C_FileChangeCount != 0)
            return kOtherTouched;
    // Another window of the desktop is active, then the program's window again.
    QWidget elsewhere;
    elsewhere.resize(200, 100);
    elsewhere.show();
    elsewhere.activateWindow();
    (void)QTest::qWaitForWindowActive(&elsewhere);
    const int64_t edits = Form->GetChildFormFrom(Files[0])->Common()->C_FileChangeCount;
    Form->activateWindow();
    (void)QTest::qWaitForWindowActive(Form);
    QTest::qWait(50);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Up);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Y);
    if (!TookKeys(Form, Files[0], 2, edits)) return kKeysLostAfterActivation;
    return 0;
}

} // namespace

// The notice at the end of opening the command line's files is a real message box the user answers
// with a click on its OK; every other box takes its default answer unseen.
class TDropNoticeBox : public IMessagePresenter {
  public:
    TDropNoticeBox() { previous_ = SetMessagePresenter(this); }
    ~TDropNoticeBox() override { SetMessagePresenter(previous_); }
    int Present(const TMessageRequest& r) override {
        if (!r.Text.contains(QStringLiteral("「ドロップファイル」は終了しました。")))
            return MsgDlgBtnResult(r.DefaultButton);
        QMessageBox box(r.Owner ? r.Owner->window() : nullptr);
        box.setText(r.Text);
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        QAbstractButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        QTimer::singleShot(200, &box, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
        Notices << r.Text;
        box.exec();
        return mrOk;
    }

  private:
    IMessagePresenter* previous_ = nullptr;
};

MRZA_CHILD_ROLE(click_tab_and_type) {
    static TDropNoticeBox notice;
    return RunProgram(args, [&](TEditorMainForm* form) { return ClickTabAndType(form, args); }, true);
}

TEST(WorkFileListProgram, KeysAndThePanelsActiveMarkGoToTheDocumentWhoseTabWasClickedAndBackAfterAnActivation) {
    QStringList files;
    for (const char* name : {"t1.txt", "t2.txt", "t3.txt"}) {
        const QString f = PathInHome(QStringLiteral("docs/") + QString::fromLatin1(name));
        WriteFile(f, "a\r\nb\r\nc\r\nd\r\ne\r\n");
        files << f;
    }
    EXPECT_EQ(RunChild("click_tab_and_type", files, 120000), 0);
}
