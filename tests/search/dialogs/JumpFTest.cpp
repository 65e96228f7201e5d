// The jump dialog against a real pane: which jump each kind and method makes, the caret's position
// filled in, the histories per kind and per document, its last choices in "Jump_Form_Info.wrk",
// and Enter on its buttons.
#include "../../editor/view/ViewTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"

#include "editor/editing/EditorsControl.h"
#include "editor/view/Editors_Jump.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_IncDecs.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/dialogs/JumpF.h"
#include "search/dialogs/SearchF.h"
#include "ModalTestUtil.h"
#include "foundation/M_ComCtrls.h"
#include "tools/ListEditF.h"
#include "shell/EditorMainF.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A main window whose active document shows Lines lines "line k", and the jump dialog over it.
struct Window {
    // Members are destroyed in reverse order, so doc and box outlive main, which holds a pointer
    // to box, and box holds one to doc's pane.
    ViewDoc doc;
    TEditors box;
    TEditorMainForm main;
    ScriptedResponder answers;
    QPointer<TJumpForm> form;

    explicit Window(int Lines = 40, int32_t Wrap = 0) {
        RegisOpen();
        QString t;
        for (int i = 0; i < Lines; ++i) t += u"line %1\n"_s.arg(i);
        doc.Build({t + QChar(0xFFFF)}, Wrap);
        if (Wrap) c().C_ShowOption.Include(soWordWrap);
        doc.ed->resize(400, 300);
        doc.ed->show();
        box.FActiveEditor = doc.ed.get();
        main.ActiveChildEditors = &box;
        main.FCurrentFocus = 1;
        c().C_PageLines = 10;
        c().C_CurrentFileName = testsupport::PathInHome(u"docs/a.txt"_s);
    }
    ~Window() {
        // The dialog goes first, while the main window, the editors and the registry it was opened
        // with still exist. The QPointer is null if the dialog was already deleted, so it is not
        // deleted twice.
        if (form) delete form.data();
        RegisClose();
    }
    TCommonData& c() { return *doc.c; }
    // Opens the dialog as the command does and lets it take its editor control.
    TJumpForm* Open() {
        JumpDatas().TempJumpShowType = jsChild;
        main.JumpPos(&main, nullptr);
        // The command hands nothing back, so the dialog is picked up from the shared form data. It
        // may be null, which is why callers assert on the result before using it.
        form = SearchFormDatas().JumpForm;
        QCoreApplication::processEvents();
        // A second round handles events that were posted while the first one ran.
        QCoreApplication::processEvents();
        return form;
    }
    // Looks the kind up by its text because its index depends on the pane: "文字数" is entry 1 in the
    // short list but entry 2 with word wrap. A failed ASSERT here leaves only this helper, not the
    // test that called it.
    void Kind(const QString& Text) {
        const int i = form->KindComboBox->findText(Text);
        ASSERT_GE(i, 0) << Text.toStdString();
        form->KindComboBox->setCurrentIndex(i);
        // Setting the index in code does not emit the combo box's activated signal, so the change
        // handler is called directly, as it is in Method.
        form->KindComboBoxChange();
    }
    void Method(int I) {
        form->MethodComboBox->setCurrentIndex(I);
        form->MethodComboBoxChange();
    }
    // Sends real key events instead of setting the text, so the box's own input checks run. The
    // old text is selected first, so the first key replaces it.
    static void Type(TM_IntComboBox* Box, const QString& Text) {
        Box->setFocus();
        Box->lineEdit()->selectAll();
        QTest::keyClicks(Box, Text);
    }
};

} // namespace

TEST(JumpForm, EachKindAndMethodMakesItsJump) {
    struct Row {
        const char* name;
        int32_t wrap;           // wrap columns, 0 none
        bool paging, fromZero, last;
        const char* kind;
        int method;             // 0 absolute, 1 back, 2 forward
        int64_t caretRow;       // the caret's display line before
        const char* first;
        const char* second;     // the line on the page
        int64_t row, index;     // the caret's display line and character index after (-1: not checked)
    } rows[] = {
        {"line absolute", 0, false, false, false, "通し行", 0, 20, "5", "", 4, -1},
        {"line absolute from zero", 0, false, true, false, "通し行", 0, 20, "5", "", 5, -1},
        {"line beyond the end", 0, false, false, false, "通し行", 0, 0, "1000", "", 40, -1},
        {"line back past the top", 0, false, false, false, "通し行", 1, 20, "100", "", 0, -1},
        {"line forward", 0, false, false, false, "通し行", 2, 20, "3", "", 23, -1},
        {"characters absolute", 0, false, false, false, "文字数", 0, 0, "8", "", 1, 7},
        {"page and line", 0, true, false, false, "ページ", 0, 0, "2", "3", 12, -1},
        {"page and line forward", 0, true, false, false, "ページ", 2, 5, "1", "2", 17, -1},
        {"paragraph line", 4, false, false, false, "段落行", 0, 0, "3", "", 4, -1},
        {"paragraph's last row", 4, false, false, true, "段落行", 0, 0, "3", "", 5, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Window w(40, r.wrap);
        // The options and the caret are set before the dialog opens, so it is built for the pane
        // as the row describes it.
        if (r.paging) w.c().C_WindowOption.Include(woPageVScale);
        if (r.fromZero) w.c().C_WindowOption.Include(woVScaleFromZero);
        Jump_Plane(w.doc.ed.get(), r.caretRow);
        ASSERT_NE(w.Open(), nullptr);
        ASSERT_EQ(w.form->UseEditors, &w.box);
        w.Kind(QString::fromUtf8(r.kind));
        w.Method(r.method);
        Window::Type(w.form->ComboBox1, QString::fromUtf8(r.first));
        // An empty second means the kind uses one number only; the page rows need the second box
        // to be showing before it can be typed into.
        if (*r.second) {
            ASSERT_TRUE(w.form->ComboBox2->isVisibleTo(w.form));
            Window::Type(w.form->ComboBox2, QString::fromUtf8(r.second));
        }
        // Set in every row, even where the check box is hidden; the next line expects it to show
        // only for the paragraph kind with word wrap.
        w.form->ParagraphLastCheck->setChecked(r.last);
        EXPECT_EQ(w.form->ParagraphLastCheck->isVisibleTo(w.form), r.wrap > 0 && QByteArray(r.kind) == "段落行");
        w.form->JumpBtn->click();
        EXPECT_EQ(w.c().C_CurCharY, r.row);
        if (r.index >= 0) {
            EXPECT_EQ(w.c().C_CurCharIndex, r.index);
        }
    }
}

// A number below the minimum is raised as it is typed, so "0" turns into "1" unless lines count
// from zero. Emptying the box with Backspace brings the minimum back too, and the up-down control
// has to agree with the text.
TEST(JumpForm, NumberBoxesTakeTheirMinimaFromThePane) {
    for (bool fromZero : {false, true}) {
        SCOPED_TRACE(fromZero);
        Window w;
        if (fromZero) w.c().C_WindowOption.Include(woVScaleFromZero);
        w.Open();
        Window::Type(w.form->ComboBox1, u"0"_s);
        EXPECT_EQ(w.form->ComboBox1->currentText(), fromZero ? u"0"_s : u"1"_s);
        QTest::keyClick(w.form->ComboBox1, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.form->ComboBox1->currentText(), fromZero ? u"0"_s : u"1"_s);
        EXPECT_EQ(w.form->IncDec1->Count(), fromZero ? 0 : 1);
    }
}

TEST(JumpForm, TheCurrentPositionIsWhatTheJumpReadsBack) {
    // The caret's display line, paragraph line and character index are 19, 9 and 150; ten lines a page.
    struct Row {
        const char* name;
        bool wrap, paging, onlyReturn, lineZero, pageZero;
        int32_t kind;
        int64_t row;
        TJumpCurrentPos expected;
    } rows[] = {
        {"display line", false, false, false, false, false, 0, 19, {20, 0, false}},
        {"display line from zero", false, false, false, true, false, 0, 19, {19, 0, false}},
        {"characters in the short list", false, false, false, false, false, 1, 19, {151, 0, false}},
        {"characters", true, false, false, false, false, 2, 19, {151, 0, false}},
        {"paragraph line", true, false, false, false, false, 1, 19, {10, 0, false}},
        {"first line of the text", false, true, false, false, false, 1, 0, {1, 1, true}},
        {"last line of a page", false, true, false, false, false, 1, 19, {2, 10, true}},
        {"first line of a page", false, true, false, false, false, 1, 20, {3, 1, true}},
        {"paragraph lines on pages", true, true, true, false, false, 1, 19, {1, 10, true}},
        {"pages and lines from zero", false, true, false, true, true, 1, 19, {1, 9, true}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // No dialog or text is needed: the position is computed from the pane's fields, which are
        // set directly to values that tell the sources apart.
        ViewDoc doc;
        TCommonData& c = *doc.c;
        if (r.wrap) c.C_ShowOption.Include(soWordWrap);
        if (r.paging) c.C_WindowOption.Include(woPageVScale);
        if (r.onlyReturn) c.C_WindowOption.Include(woOnlyReturnLineNum);
        if (r.lineZero) c.C_WindowOption.Include(woVScaleFromZero);
        if (r.pageZero) c.C_WindowOption.Include(woPageFromZero);
        c.C_PageLines = 10;
        c.C_CurCharY = r.row;
        c.C_CurReturnCharY = 9;
        c.C_CurCharIndex = 150;
        const TJumpCurrentPos p = JumpCurrentPos(doc.ed.get(), r.kind);
        EXPECT_EQ(p.First, r.expected.First);
        EXPECT_EQ(p.HasSecond, r.expected.HasSecond);
        if (r.expected.HasSecond) {
            EXPECT_EQ(p.Second, r.expected.Second);
        }
    }
}

TEST(JumpForm, SavingTheCurrentPositionOnAPageEndJumpsBackToThatLine) {
    Window w;
    w.c().C_WindowOption.Include(woPageVScale);
    Jump_Plane(w.doc.ed.get(), 19);
    w.Open();
    w.Kind(u"ページ"_s);
    w.form->SaveCurrentPosPopItem->trigger();
    EXPECT_EQ(w.form->ComboBox1->currentText(), u"2"_s);
    EXPECT_EQ(w.form->ComboBox2->currentText(), u"10"_s);
    EXPECT_EQ(w.form->ComboBox1->itemText(0), u"2"_s);
    // Moves the caret away, so the final check can pass only if the jump really happens.
    Jump_Plane(w.doc.ed.get(), 0);
    w.form->JumpBtn->click();
    EXPECT_EQ(w.c().C_CurCharY, 19);
}

TEST(JumpForm, EachKindKeepsItsHistoryPerDocumentOrShared) {
    Window w;
    const QString docDir = testsupport::PathInHome(u"work/doc1/"_s);
    QDir().mkpath(docDir);
    w.c().C_MainUseWorkDir = docDir;
    w.Open();
    ASSERT_TRUE(w.form->UseFilePopItem->isChecked());
    EXPECT_EQ(w.form->JumpWorkDir, docDir);
    Window::Type(w.form->ComboBox1, u"7"_s);
    w.form->JumpBtn->click();
    w.Kind(u"文字数"_s);
    // The 7 just used for lines must not turn up among the character positions.
    EXPECT_EQ(w.form->ComboBox1->count(), 0);
    // The text has only 310 characters before its end mark, so this jump overshoots; what matters
    // here is the history entry and its thousands separator.
    Window::Type(w.form->ComboBox1, u"1234"_s);
    w.form->JumpBtn->click();
    EXPECT_EQ(w.form->ComboBox1->currentText(), u"1,234"_s);
    w.Kind(u"通し行"_s);
    EXPECT_EQ(w.form->ComboBox1->currentText(), u"7"_s);
    EXPECT_TRUE(QFile::exists(docDir + u"Jump_LinePosComboBox.cbl"_s));
    EXPECT_TRUE(QFile::exists(docDir + u"Jump_CharPosComboBox.cbl"_s));
    // Without "個別" the histories live in the program's common folder, shared by all documents.
    w.form->UseFilePopItem->trigger();
    EXPECT_EQ(w.form->JumpWorkDir, GetComboBoxListDir());
    // Nothing has been stored in the common folder yet, so the switch must empty the box instead
    // of carrying over the document's 7.
    EXPECT_EQ(w.form->ComboBox1->count(), 0);
    Window::Type(w.form->ComboBox1, u"3"_s);
    w.form->JumpBtn->click();
    EXPECT_TRUE(QFile::exists(GetComboBoxListDir() + u"Jump_LinePosComboBox.cbl"_s));
    EXPECT_EQ(w.c().C_CurCharY, 2);
}

TEST(JumpForm, TheFormInfoFileHoldsTheChoicesAndADamagedOneGivesNoJump) {
    Window w;
    const QString docDir = testsupport::PathInHome(u"work/doc1/"_s);
    QDir().mkpath(docDir);
    w.c().C_MainUseWorkDir = docDir;
    w.c().C_WindowOption.Include(woPageVScale);
    w.Open();
    w.Kind(u"ページ"_s);
    w.Method(2);
    // The newest entry goes to the top of the history, so after "1" and "2" the last choice is
    // entry 0 again. The repeated 4 in the second box is entry 0 as well.
    for (const char* v : {"1", "2"}) {
        Window::Type(w.form->ComboBox1, QString::fromLatin1(v));
        Window::Type(w.form->ComboBox2, u"4"_s);
        w.form->JumpBtn->click();
    }
    const QString info = docDir + u"Jump_Form_Info.wrk"_s;
    // Kind 1, method 2, first box entry 0, second box showing with entry 0.
    EXPECT_EQ(testsupport::ReadFile(info), QByteArray::fromHex("01000000" "02000000" "00000000" "01" "00000000"));
    // Reopened for the same document, the dialog comes back with those choices.
    w.form->close();
    QCoreApplication::processEvents();
    w.Open();
    EXPECT_EQ(w.form->KindComboBox->currentText(), u"ページ"_s);
    EXPECT_EQ(w.form->MethodComboBox->currentIndex(), 2);
    EXPECT_EQ(w.form->ComboBox1->currentText(), u"2"_s);
    EXPECT_EQ(w.form->ComboBox1->count(), 2);
    // A first-box entry beyond the history leaves the box empty: Enter beeps, the caret stays.
    w.form->close();
    QCoreApplication::processEvents();
    // Written only after the dialog has closed, so nothing stored on closing can replace it. Entry
    // 5 does not exist in a history of two.
    testsupport::WriteFile(info, QByteArray::fromHex("01000000" "00000000" "05000000" "00"));
    w.Open();
    EXPECT_EQ(w.form->ComboBox1->currentIndex(), -1);
    EXPECT_TRUE(w.form->ComboBox1->currentText().isEmpty());
    const int64_t before = w.c().C_CurCharY;
    w.form->Execute();
    EXPECT_EQ(w.c().C_CurCharY, before);
    // Sizes and flags the dialog never writes are ignored as a whole.
    TJumpFormInfo parsed;
    // In order: flag 1 without the second entry, a flag of 2, no flag at all, and flag 0 followed
    // by a second entry.
    for (const char* hex : {"01000000000000000000000001", "0100000000000000000000000200000000",
                            "010000000000000000000000", "0100000000000000000000000000000000"}) {
        SCOPED_TRACE(hex);
        EXPECT_FALSE(ParseJumpFormInfo(QByteArray::fromHex(hex), parsed));
    }
}

TEST(JumpForm, EnterOnCloseOrHelpDoesNotJump) {
    Window w;
    w.Open();
    // A 9 would move the caret to row 8, so a caret still on row 0 shows that neither button
    // jumped.
    Window::Type(w.form->ComboBox1, u"9"_s);
    w.form->HelpBtn->setFocus();
    QTest::keyClick(w.form->HelpBtn, Qt::Key_Return);
    EXPECT_EQ(w.answers.LastText(), u"ヘルプファイルがインストールされていません。"_s);
    EXPECT_EQ(w.c().C_CurCharY, 0);
    w.form->CloseBtn->setFocus();
    QTest::keyClick(w.form->CloseBtn, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Closing may delete the dialog, so the null test has to come before the visibility test.
    EXPECT_TRUE(w.form.isNull() || !w.form->isVisible());
    EXPECT_EQ(w.c().C_CurCharY, 0);
    // Enter in the number box jumps.
    w.Open();
    Window::Type(w.form->ComboBox1, u"9"_s);
    QTest::keyClick(w.form->ComboBox1, Qt::Key_Return);
    EXPECT_EQ(w.c().C_CurCharY, 8);
}

TEST(JumpForm, TheListButtonEditsTheLineHistoryInTheListEditor) {
    Window w;
    w.Open();
    for (const QString& n : {u"5"_s, u"12"_s}) {
        Window::Type(w.form->ComboBox1, n);
        w.form->JumpBtn->click();
    }
    QStringList before;
    for (int i = 0; i < w.form->ComboBox1->count(); ++i) before << w.form->ComboBox1->itemText(i);
    ASSERT_EQ(before.size(), 2);
    QString title;
    // Registered before the click below, because the list editor is modal and the click returns
    // only after it has closed. The title is copied out for the same reason.
    whenShown<TListEditForm>([&](TListEditForm* e) {
        title = e->windowTitle();
        e->EditListView->clearSelection();
        // Selects the second row, the older 5, and the U key moves it up: 12, 5 becomes 5, 12. The
        // list needs the focus to receive the key.
        e->EditListView->ItemIndex_Power(1);
        e->EditListView->setFocus();
        QTest::keyClick(e->EditListView, Qt::Key_U);
        QTest::mouseClick(e->OkBtn, Qt::LeftButton);
    });
    QTest::mouseClick(w.form->JumpListEditBtn, Qt::LeftButton);
    EXPECT_TRUE(title.endsWith(u"ジャンプ - 指定行リストの編集"_s));
    QStringList after;
    for (int i = 0; i < w.form->ComboBox1->count(); ++i) after << w.form->ComboBox1->itemText(i);
    EXPECT_EQ(after, (QStringList{before[1], before[0]}));
}

TEST(JumpForm, PopupItemsNeedAnEditorOrARepeatedNumber) {
    Window w;
    ASSERT_TRUE(w.Open());
    TJumpForm* f = w.form;
    f->ComboBox1->clear();
    f->ComboBox1->addItems({u"5"_s, u"12"_s});
    // The menu as the dialog's right click shows it: {current position, repeated lines}.
    const auto shown = [&] {
        QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(2, 2), f->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(f, &ev);
        const std::pair<bool, bool> on{f->SaveCurrentPosPopItem->isEnabled(), f->DeleteDoubleLinePopItem->isEnabled()};
        f->PopupMenu1->hide();
        return on;
    };
    EXPECT_EQ(shown(), std::make_pair(true, false)) << "an editor, no repeated number";
    // "1,000" and "1000" are the same number.
    f->ComboBox1->addItems({u"1,000"_s, u"1000"_s});
    EXPECT_EQ(shown(), std::make_pair(true, true));
    f->DeleteDoubleLinePopItem->trigger();
    // 5, 12, 1,000 and 1000 shrink to three entries, since the comparison goes by value and not by
    // text.
    EXPECT_EQ(f->ComboBox1->count(), 3);
    EXPECT_EQ(shown(), std::make_pair(true, false));
    // With no repeated numbers left and no editor to take a position from, both items must be
    // disabled.
    w.main.ActiveChildEditors = nullptr;
    EXPECT_EQ(shown(), std::make_pair(false, false)) << "no editor";
}
