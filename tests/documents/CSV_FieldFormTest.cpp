// The CSV field window over real document windows: automatic arrangement fills the list; executing
// the list (all hidden refused, more fields than rows, narrow and unreadable widths, the last field
// kept shown); the other document's refusal; names from the clipboard; deleting the arrangement
// answered No; field operations and the width prompt; the field-list file read into the list (a
// damaged and an incomplete file); the position keys after a close; the file viewer's direct items.
#include "DocumentWindowFixture.h"
#include "FileViewerF.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QtEndian>
#include <gtest/gtest.h>

#include "M_Msgs.h"
#include "ModalTestUtil.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Utils.h"
#include "platform/CodePages.h"
#include "textproc/CSV_DelimiterF.h"
#include "textproc/CSV_FieldF.h"
#include "textproc/M_StringGridLists.h"

namespace {

// Form() reads the application's global pointer anew at each call, so it turns null once the
// window has closed. Grid() and Column() go through it without a check, which is why the tests
// assert fx.Form() before they use either.
struct CsvFieldFixture : DocumentWindowFixture {
    // A document window over Text, arranged automatically by the window, which stays open.
    TChildEditorForm* OpenArranged(const QString& Name, const QString& Text) {
        TChildEditorForm* w = Open(Name);
        if (!w) return nullptr;
        Type(w, Text);
        // The menu handler creates the window, and the events are processed before Form() is
        // looked at. The click that follows does the arranging. A non-null result only says that
        // the window is open, so what was arranged is for the caller to check.
        w->CSV_Arrange_DialogPopItemClick();
        QCoreApplication::processEvents();
        if (!Form()) return nullptr;
        QTest::mouseClick(Form()->AutoArrangeBtn, Qt::LeftButton);
        return w;
    }
    static TCSV_FieldForm* Form() { return CSV_FieldDatas().CSV_FieldForm; }
    static TStringGridList* Grid() { return Form()->FieldListStringGrid; }
    // Reads one column of the list from top to bottom. Row 0 is the heading and is left out, so a
    // grid whose RowCount is 4 gives three strings. Cell takes the column first, then the row.
    static QStringList Column(int Col) {
        QStringList s;
        for (int r = 1; r < Grid()->RowCount(); ++r)
            s << Grid()->Cell(Col, r);
        return s;
    }
    // A derived destructor runs before that of its base, so the field window is closed and its
    // events handled while the fixture's main window, documents and responder still exist. Form()
    // may already be null here, because some tests close the window themselves.
    ~CsvFieldFixture() {
        if (Form()) Form()->close();
        QCoreApplication::processEvents();
    }
};

QStringList Names(const TCommonData& c) {
    QStringList s;
    for (const TCSV_FieldInfo& f : c.C_CSV_FieldInfoes)
        s << f.FieldName;
    return s;
}

// One window is taken through three executions in turn, and the cells set for one stay in the list
// for the next. Moving a step therefore changes the expected values of those after it.
TEST(CSV_FieldForm, AutomaticArrangementFillsTheListAndExecutionAppliesIt) {
    CsvFieldFixture fx;
    TChildEditorForm* w = fx.OpenArranged(QStringLiteral("docs/t.csv"), QStringLiteral("a,bb,ccc\n1,2,3"));
    ASSERT_TRUE(w && fx.Form());
    TCommonData& c = *w->Common();
    ASSERT_TRUE(c.C_CSV_Form);
    EXPECT_EQ(c.C_CSV_FieldCount, 3);
    // Three fields and the heading row make 4.
    EXPECT_EQ(fx.Grid()->RowCount(), 4);
    EXPECT_TRUE(fx.Form()->ExecuteBtn->isEnabled());
    EXPECT_EQ(fx.Form()->CSV_ObjectFileName, c.C_CurrentFileName);
    EXPECT_EQ(fx.Column(3), (QStringList{"1", "1", "1"}));

    // Every show cell empty or "0": refused, the document unchanged.
    fx.Grid()->SetCell(3, 1, QStringLiteral("0"));
    fx.Grid()->SetCell(3, 2, QString());
    fx.Grid()->SetCell(3, 3, QStringLiteral("0"));
    // Counting just before the click ties the new message to this click alone, whatever was shown
    // while the document was opened and arranged.
    const size_t before = fx.responder.Shown.size();
    QTest::mouseClick(fx.Form()->ExecuteBtn, Qt::LeftButton);
    ASSERT_EQ(fx.responder.Shown.size(), before + 1);
    EXPECT_TRUE(
        fx.responder.LastText().startsWith(QStringLiteral("すべての項目（フィールド）が非表示の設定です。")));
    // Row 1 of the list says "0" by now, yet the document's first field is still shown. The
    // refusal comes before anything is copied from the list to the document.
    EXPECT_TRUE(c.C_CSV_FieldInfoes[0].FieldShow);

    // Five fields from three rows: names, widths and the show flag as the list gives them.
    fx.Grid()->SetCell(3, 2, QStringLiteral("1"));
    // The cells cover the fallbacks one by one. An empty name becomes 項目- and the field's number,
    // the width "10" is raised to 30, and "wide", which is no number, becomes 200. "Right" is
    // stored in the document as the letter R.
    fx.Grid()->SetCell(2, 1, QString());
    fx.Grid()->SetCell(2, 2, QStringLiteral("bb"));
    fx.Grid()->SetCell(5, 1, QStringLiteral("10"));
    fx.Grid()->SetCell(5, 2, QStringLiteral("wide"));
    fx.Grid()->SetCell(4, 3, QStringLiteral("Right"));
    // UseRowCount, not the number of grid rows, decides how many fields an execution makes. With 5
    // against three rows, fields 4 and 5 have no cells to read, so they get numbered names, the
    // width 200 and no show flag.
    fx.Form()->UseRowCount = 5;
    QTest::mouseClick(fx.Form()->ExecuteBtn, Qt::LeftButton);
    // Fatal on a mismatch, since the lines below index up to element 4.
    ASSERT_EQ(c.C_CSV_FieldInfoes.size(), 5u);
    EXPECT_EQ(Names(c), (QStringList{"項目-1", "bb", "項目-3", "項目-4", "項目-5"}));
    EXPECT_EQ(c.C_CSV_FieldInfoes[0].FieldWidth, 30);
    EXPECT_EQ(c.C_CSV_FieldInfoes[1].FieldWidth, 200);
    EXPECT_EQ(c.C_CSV_FieldInfoes[2].FieldAlign, u'R');
    EXPECT_FALSE(c.C_CSV_FieldInfoes[0].FieldShow);
    EXPECT_TRUE(c.C_CSV_FieldInfoes[1].FieldShow);
    EXPECT_FALSE(c.C_CSV_FieldInfoes[4].FieldShow);
    EXPECT_EQ(c.C_CSV_FieldInfoes[3].FieldWidth, 200);
    // FieldPos is the running sum of the shown widths up to and including the field itself. Only
    // the second field is shown, 200 wide, and hidden ones add nothing: 0 + 200 + 0 + 0 + 0 = 200.
    EXPECT_EQ(c.C_CSV_FieldInfoes[4].FieldPos, 200);
    EXPECT_EQ(c.C_CSV_FieldCount, 5);
    EXPECT_TRUE(c.C_CSV_Form);

    // Two fields whose rows are hidden while a later row is shown: the last field stays visible.
    fx.Grid()->SetCell(3, 1, QStringLiteral("0"));
    fx.Grid()->SetCell(3, 2, QString());
    fx.Grid()->SetCell(3, 3, QStringLiteral("1"));
    // The check for an all-hidden list is passed because row 3 says "1", although that row lies
    // beyond the two used. Both used rows are hidden, so the second field is turned on, and its
    // cell in the list is set to "1" to match.
    fx.Form()->UseRowCount = 2;
    QTest::mouseClick(fx.Form()->ExecuteBtn, Qt::LeftButton);
    ASSERT_EQ(c.C_CSV_FieldInfoes.size(), 2u);
    EXPECT_FALSE(c.C_CSV_FieldInfoes[0].FieldShow);
    EXPECT_TRUE(c.C_CSV_FieldInfoes[1].FieldShow);
    EXPECT_EQ(fx.Grid()->Cell(3, 2), QStringLiteral("1"));
}

// The window belongs to one document at a time, kept by name in CSV_ObjectFileName. The test hands
// it from a to b and then returns to a, which still has its own field list and so may not be
// overwritten from a list made for b.
TEST(CSV_FieldForm, AnotherArrangedDocumentIsRefusedAndAnUnarrangedOneServed) {
    CsvFieldFixture fx;
    TChildEditorForm* a = fx.OpenArranged(QStringLiteral("docs/a.csv"), QStringLiteral("x,y\n1,2"));
    ASSERT_TRUE(a && fx.Form());
    TChildEditorForm* b = fx.Open(QStringLiteral("docs/b.csv"));
    ASSERT_TRUE(b);
    Type(b, QStringLiteral("p;q;r"));
    TCommonData& cb = *b->Common();
    // An unarranged document is the window's to act on.
    const size_t shown = fx.responder.Shown.size();
    // Opening b made it the active document, so the button works on b although the window was
    // opened for a.
    QTest::mouseClick(fx.Form()->AutoArrangeBtn, Qt::LeftButton);
    EXPECT_EQ(fx.responder.Shown.size(), shown + 1); // the question only
    ASSERT_FALSE(cb.C_CSV_FieldInfoes.empty());
    EXPECT_EQ(fx.Form()->CSV_ObjectFileName, cb.C_CurrentFileName);
    // Back on the first document, which has a list of its own: every operation is refused.
    fx.main.MDIClient->setActiveSubWindow(a->SubWindow());
    QCoreApplication::processEvents();
    const auto fieldsA = Names(*a->Common());
    for (QPushButton* b2 : {fx.Form()->ExecuteBtn, fx.Form()->AutoArrangeBtn, fx.Form()->ShowAllBtn}) {
        // Counted afresh for each button, so that one that showed nothing or showed two messages
        // is caught by itself; its object name is printed with the failure.
        const size_t n = fx.responder.Shown.size();
        QTest::mouseClick(b2, Qt::LeftButton);
        ASSERT_EQ(fx.responder.Shown.size(), n + 1) << b2->objectName().toStdString();
        EXPECT_TRUE(fx.responder.LastText().contains(QStringLiteral("に対応するものです。")));
        EXPECT_TRUE(fx.responder.LastText().startsWith(QStringLiteral("アクティブファイル(A)")));
    }
    EXPECT_EQ(Names(*a->Common()), fieldsA);
}

// Names from the clipboard go to the list and the document in one step, with no execution needed.
// Of "x,y,z,w" the fourth name is dropped because there are three rows, and the line break at the
// end does not become part of a name. The shorter "p,q" replaces two names and leaves the third,
// z, as it was.
TEST(CSV_FieldForm, ClipboardNamesFillOnlyTheRowsThereAre) {
    CsvFieldFixture fx;
    TChildEditorForm* w = fx.OpenArranged(QStringLiteral("docs/n.csv"), QStringLiteral("1,2,3\n4,5,6"));
    ASSERT_TRUE(w && fx.Form());
    QApplication::clipboard()->setText(QStringLiteral("x,y,z,w\r\n"));
    QTest::mouseClick(fx.Form()->FieldNameFromClipboardBtn, Qt::LeftButton);
    EXPECT_EQ(fx.Column(2), (QStringList{"x", "y", "z"}));
    EXPECT_EQ(Names(*w->Common()), (QStringList{"x", "y", "z"}));
    QApplication::clipboard()->setText(QStringLiteral("p,q"));
    QTest::mouseClick(fx.Form()->FieldNameFromClipboardBtn, Qt::LeftButton);
    EXPECT_EQ(Names(*w->Common()), (QStringList{"p", "q", "z"}));
    // One character is no name list.
    QApplication::clipboard()->setText(QStringLiteral("k"));
    QTest::mouseClick(fx.Form()->FieldNameFromClipboardBtn, Qt::LeftButton);
    EXPECT_EQ(Names(*w->Common()), (QStringList{"p", "q", "z"}));
}

// The operations change the document's fields and the list together. The selection made at the
// start is carried through the test: after SelectAmong_Remove rows 1 and 2 stay marked, and the
// width and alignment steps depend on that.
TEST(CSV_FieldForm, FieldOperationsActOnTheMarkedRows) {
    CsvFieldFixture fx;
    TChildEditorForm* w = fx.OpenArranged(QStringLiteral("docs/o.csv"), QStringLiteral("1,2,3\n4,5,6"));
    ASSERT_TRUE(w && fx.Form());
    TCommonData& c = *w->Common();
    TStringGridList* g = fx.Grid();
    g->SelectAll();
    const size_t n = fx.responder.Shown.size();
    // With every row marked, hiding would leave no field to see, so the click gives one message
    // and changes nothing.
    QTest::mouseClick(fx.Form()->HideBtn, Qt::LeftButton);
    EXPECT_EQ(fx.responder.Shown.size(), n + 1);
    EXPECT_TRUE(c.C_CSV_FieldInfoes[2].FieldShow);
    g->SelectAmong_Remove(3, 3);
    QTest::mouseClick(fx.Form()->HideBtn, Qt::LeftButton);
    EXPECT_FALSE(c.C_CSV_FieldInfoes[0].FieldShow);
    EXPECT_FALSE(c.C_CSV_FieldInfoes[1].FieldShow);
    EXPECT_TRUE(c.C_CSV_FieldInfoes[2].FieldShow);
    // The first two fields are hidden and add no width, so the position of the third, which
    // includes its own width, equals that width.
    EXPECT_EQ(c.C_CSV_FieldInfoes[2].FieldPos, c.C_CSV_FieldInfoes[2].FieldWidth);
    // This operation marks a hidden field with an empty cell, not "0". Execution takes both as
    // hidden.
    EXPECT_EQ(fx.Column(3), (QStringList{"", "", "1"}));
    // The width prompt: 0 and text refused, 5 gives 30.
    for (const QString& bad : {QStringLiteral("0"), QStringLiteral("abc")}) {
        const size_t m = fx.responder.Shown.size();
        // Called directly with the text a user would have typed, so no input box has to be
        // answered. Zero and text are refused with a message, while a positive number below the
        // minimum, such as 5, is accepted and raised to 30.
        fx.Form()->SetWidth_Field(bad);
        ASSERT_EQ(fx.responder.Shown.size(), m + 1);
        EXPECT_EQ(fx.responder.LastText(), QStringLiteral("30以上の整数を入力してください。"));
    }
    fx.Form()->SetWidth_Field(QStringLiteral("5"));
    EXPECT_EQ(c.C_CSV_FieldInfoes[0].FieldWidth, 30);
    EXPECT_EQ(g->Cell(5, 2), QStringLiteral("30"));
    // The argument 2 stands for centre, as the letter C shows. The third row is not marked and
    // keeps L.
    fx.Form()->SetAlign_Field(2);
    EXPECT_EQ(c.C_CSV_FieldInfoes[1].FieldAlign, u'C');
    EXPECT_EQ(c.C_CSV_FieldInfoes[2].FieldAlign, u'L');
    // Showing all ignores the selection: row 3 was not marked, and rows 1 and 2 were the hidden
    // ones.
    QTest::mouseClick(fx.Form()->ShowAllBtn, Qt::LeftButton);
    EXPECT_EQ(fx.Column(3), (QStringList{"1", "1", "1"}));
    EXPECT_TRUE(c.C_CSV_FieldInfoes[0].FieldShow);
}

// Each key works on the marks the one before it left, with the current row at 3. Ctrl+Shift+D
// clears rows 1 to 3, so 11111 becomes 00011. Ctrl+Alt+R inverts from row 3 to the end, so 011
// becomes 100 and the whole reads 00100. Ctrl+R inverts all rows, giving 11011.
TEST(CSV_FieldForm, ThePopupKeysSelectDeselectAndInvertRanges) {
    CsvFieldFixture fx;
    TChildEditorForm* w = fx.OpenArranged(QStringLiteral("docs/k.csv"), QStringLiteral("1,2,3,4,5"));
    ASSERT_TRUE(w && fx.Form());
    fx.Form()->activateWindow();
    // Keyboard focus takes effect only in an active window, so the wait has to come before
    // setFocus and the key clicks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(fx.Form()));
    TStringGridList* g = fx.Grid();
    g->setFocus();
    g->SetRow(3);
    // One digit for each row below the heading, 1 for a selected row, so that a whole selection is
    // compared as one string.
    auto marked = [g] {
        QString s;
        for (int r = 1; r < g->RowCount(); ++r)
            s += g->RowSelected(r) ? u'1' : u'0';
        return s;
    };
    QTest::keyClick(g, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(marked(), QStringLiteral("11111"));
    QTest::keyClick(g, Qt::Key_D, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(marked(), QStringLiteral("00011"));
    QTest::keyClick(g, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(marked(), QStringLiteral("00100"));
    QTest::keyClick(g, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(marked(), QStringLiteral("11011"));
}

TEST(CSV_FieldForm, DeletingTheArrangementAnsweredNoStillResetsTheList) {
    CsvFieldFixture fx;
    TChildEditorForm* w = fx.OpenArranged(QStringLiteral("docs/d.csv"), QStringLiteral("1,2,3,4,5"));
    ASSERT_TRUE(w && fx.Form());
    ASSERT_EQ(fx.Grid()->RowCount(), 6);
    // The answer must be queued before the click, because the question is asked and answered while
    // the click is still being handled.
    fx.responder.Answer({mrNo});
    QTest::mouseClick(fx.Form()->DeleteArrangeInfoBtn, Qt::LeftButton);
    EXPECT_TRUE(w->Common()->C_CSV_Form);
    // The list goes back to its three placeholder rows and can no longer be executed, even though
    // the document keeps its arrangement of five fields.
    EXPECT_EQ(fx.Grid()->RowCount(), 4);
    EXPECT_EQ(fx.Column(2), (QStringList{"第1項目", "第2項目", "第3項目"}));
    EXPECT_FALSE(fx.Form()->ExecuteBtn->isEnabled());
}

// Builds one record of a field-list file by hand, so the tests check the format independently of
// the window's own writer. It holds the name's length in UTF-16 units, the units, then show flag,
// alignment and width, each in 16 bits. A record takes 8 + 2n bytes for a name of n units; 名前
// gives 12.
QByteArray Record(const QString& Name, char16_t Show, char16_t Align, uint16_t Width) {
    QByteArray b;
    // The byte order is fixed as little-endian, so the expected files are the same on any host.
    auto u16 = [&b](uint16_t v) {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    };
    u16(uint16_t(Name.size()));
    for (QChar ch : Name)
        u16(ch.unicode());
    u16(Show);
    u16(Align);
    u16(Width);
    return b;
}

// The number that opens a field-list file, as 32 little-endian bits. It is one more than the
// number of records, as a grid's row count includes the heading: two records go with Count(3).
QByteArray Count(int32_t R) {
    char c[4];
    qToLittleEndian(R, c);
    return QByteArray(c, 4);
}

TEST(CSV_FieldForm, FieldListFilesFillTheListOrAreReportedDamaged) {
    CsvFieldFixture fx;
    TChildEditorForm* w = fx.OpenArranged(QStringLiteral("docs/f.csv"), QStringLiteral("1,2,3\n4,5,6"));
    ASSERT_TRUE(w && fx.Form());
    const QString whole = testsupport::PathInHome(QStringLiteral("lists/whole.cfl"));
    testsupport::WriteFile(whole, Count(3) + Record(QStringLiteral("名前"), u'1', u'C', 10) +
                                      Record(QStringLiteral("数"), u'0', u'R', 80));
    // Reading fills the list and sets UseRowCount to 2 but leaves the document alone. The
    // execution below is what gives the document two fields.
    fx.Form()->ReadFile_Field(whole);
    EXPECT_EQ(fx.Form()->UseRowCount, 2);
    EXPECT_EQ(fx.Column(2), (QStringList{"名前", "数"}));
    EXPECT_EQ(fx.Column(4), (QStringList{"Center", "Right"}));
    QTest::mouseClick(fx.Form()->ExecuteBtn, Qt::LeftButton);
    TCommonData& c = *w->Common();
    ASSERT_EQ(c.C_CSV_FieldInfoes.size(), 2u);
    EXPECT_EQ(c.C_CSV_FieldInfoes[0].FieldWidth, 30);

    // Written back: the list as read, the narrow width raised.
    const QString written = testsupport::PathInHome(QStringLiteral("lists/written.cfl"));
    fx.Form()->WriteFile_Field(written);
    EXPECT_EQ(testsupport::ReadFile(written), Count(3) + Record(QStringLiteral("名前"), u'1', u'C', 30) +
                                                  Record(QStringLiteral("数"), u'0', u'R', 80));

    // R = 5 with two records whose size can stand for four: two rows read, the third numbered only,
    // the fourth new; the count of fields used is kept.
    fx.Grid()->SetRowCount(4);
    // Recognizable old names show afterwards which rows the incomplete file overwrote and which it
    // left.
    for (int r = 1; r < 4; ++r)
        fx.Grid()->SetCell(2, r, QStringLiteral("old%1").arg(r));
    const QString part = testsupport::PathInHome(QStringLiteral("lists/part.cfl"));
    // Count(5) promises four records. Two with names of eight letters take 24 bytes each, 48
    // together, which is more than the 32 bytes that four records with empty names would need. The
    // size alone does not show that records are absent.
    testsupport::WriteFile(part, Count(5) + Record(QStringLiteral("abcdefgh"), u'1', u'L', 40) +
                                     Record(QStringLiteral("ijklmnop"), u'0', u'R', 50));
    size_t n = fx.responder.Shown.size();
    fx.Form()->ReadFile_Field(part);
    EXPECT_EQ(fx.Grid()->RowCount(), 5);
    EXPECT_EQ(fx.Column(2), (QStringList{"abcdefgh", "ijklmnop", "old3", ""}));
    // Column 1 numbers the rows with letters, so row 3 gets C. Row 4 was added for the promised
    // count and stays blank, and neither counts towards UseRowCount.
    EXPECT_EQ(fx.Grid()->Cell(1, 3), QStringLiteral("C"));
    EXPECT_EQ(fx.Grid()->Cell(1, 4), QString());
    EXPECT_EQ(fx.Form()->UseRowCount, 2);
    // The user is told the file is damaged, naming it.
    ASSERT_EQ(fx.responder.Shown.size(), n + 1);
    EXPECT_TRUE(fx.responder.LastText().contains(QStringLiteral("壊れています")));
    EXPECT_TRUE(fx.responder.LastText().contains(QStringLiteral("part.cfl")));

    // Two short records read the same way: whole records shown, the damage told.
    const QString damaged = testsupport::PathInHome(QStringLiteral("lists/damaged.cfl"));
    // These records take 10 bytes each, 20 together, less than the 32 that four records need at
    // the least. The result must still be the same as for the longer file: the whole records are
    // taken, and old3 in row 3 survives.
    testsupport::WriteFile(damaged, Count(5) + Record(QStringLiteral("a"), u'1', u'L', 40) +
                                        Record(QStringLiteral("b"), u'1', u'L', 40));
    n = fx.responder.Shown.size();
    fx.Form()->ReadFile_Field(damaged);
    ASSERT_EQ(fx.responder.Shown.size(), n + 1);
    EXPECT_TRUE(fx.responder.LastText().contains(QStringLiteral("壊れています")));
    EXPECT_EQ(fx.Column(2), (QStringList{"a", "b", "old3", ""}));
    EXPECT_EQ(fx.Form()->UseRowCount, 2);

    // A count no list can have changes nothing.
    const QString wild = testsupport::PathInHome(QStringLiteral("lists/wild.cfl"));
    // The count has to be rejected before the grid is sized by it; the one valid record that
    // follows is not taken either.
    testsupport::WriteFile(wild, Count(2'000'000'000) + Record(QStringLiteral("z"), u'1', u'L', 40));
    const QStringList before = fx.Column(2);
    n = fx.responder.Shown.size();
    fx.Form()->ReadFile_Field(wild);
    ASSERT_EQ(fx.responder.Shown.size(), n + 1);
    EXPECT_TRUE(fx.responder.LastText().contains(QStringLiteral("項目リストは変更していません")));
    EXPECT_EQ(fx.Column(2), before);
}

// Answers the file dialogs that show, in order: a name, or cancel for an empty one.
struct FileDialogAnswers {
    QStringList Names;
    QTimer Timer;
    explicit FileDialogAnswers(QStringList Answers) : Names(std::move(Answers)) {
        // A file dialog runs its own event loop inside the click that opened it, so the test
        // cannot act on it from outside. The timer keeps firing in that inner loop and looks for
        // the dialog every 20 ms.
        Timer.setInterval(20);
        // The lambda holds this, so the object has to stay where it was made. The timer is a
        // member, and its connection ends with it when the scope closes.
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Other modal windows and ticks with no dialog are passed over without using up a
            // name. Each dialog a test expects needs its own entry, as nothing answers one that
            // comes after the last.
            if (!dlg || Names.isEmpty()) return;
            // Taken off the list before the dialog is closed, so that a later tick cannot give the
            // same answer to the next dialog.
            const QString name = Names.takeFirst();
            if (name.isEmpty()) {
                static_cast<QDialog*>(dlg)->reject();
                return;
            }
            // fileNameEdit is the object name of the input line in Qt's own file dialog.
            if (auto* box = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) box->setText(name);
            // QFileDialog declares accept as protected, so it is called through QDialog, where it
            // is public. The call is virtual and still runs the file dialog's own version.
            static_cast<QDialog*>(dlg)->accept();
        });
        Timer.start();
    }
};

TEST(CSV_FieldForm, SavingAFieldListReplacesAFileOnlyWhenTheUserAgrees) {
    CsvFieldFixture fx;
    TChildEditorForm* w = fx.OpenArranged(QStringLiteral("docs/s.csv"), QStringLiteral("1,2\n3,4"));
    ASSERT_TRUE(w && fx.Form());
    const QString dir = testsupport::PathInHome(QStringLiteral("lists/"));
    QDir().mkpath(dir);
    const QString target = dir + QStringLiteral("x.cfl");
    testsupport::WriteFile(target, QByteArray("old"));
    {
        // Typed without extension: completed to x.cfl after the question, the replacement declined,
        // the dialog shown again and cancelled.
        FileDialogAnswers answers({dir + QStringLiteral("x"), QString()});
        // Yes goes to the question about the completed name, No to the one about replacing the
        // existing file.
        fx.responder.Answer({mrYes, mrNo});
        QTest::mouseClick(fx.Form()->WriteFieldListBtn, Qt::LeftButton);
        // Both entries used up means that the dialog did come back after the refusal and was then
        // cancelled.
        EXPECT_TRUE(answers.Names.isEmpty());
    }
    EXPECT_EQ(testsupport::ReadFile(target), QByteArray("old"));
    {
        // The block above has ended and its timer with it, so only one set of answers is at work.
        FileDialogAnswers answers({dir + QStringLiteral("x")});
        fx.responder.Answer({mrYes, mrYes});
        QTest::mouseClick(fx.Form()->WriteFieldListBtn, Qt::LeftButton);
    }
    // Two fields are saved, hence a leading count of 3, and the old content is gone.
    EXPECT_EQ(testsupport::ReadFile(target).left(4), Count(3));
}

TEST(CSV_FieldForm, OptionFilesSetTheControlsAndTheDocumentKeepsItsOwn) {
    CsvFieldFixture fx;
    TChildEditorForm* w = fx.OpenArranged(QStringLiteral("docs/p.csv"), QStringLiteral("1,2\n3,4"));
    ASSERT_TRUE(w && fx.Form());
    TCSV_FieldForm* f = fx.Form();
    f->ActiveHeaderFocusRectCheck->setChecked(false);
    f->FieldHorzMarginEdit->setValue(33);
    f->ShowEOFCheck->setChecked(true);
    const QString name = testsupport::PathInHome(QStringLiteral("opts/a.cfo"));
    QDir().mkpath(QFileInfo(name).absolutePath());
    f->WriteFile_Option(name);
    // Every control is moved away from its saved value, so only reading the file can bring back
    // the values checked below.
    f->ActiveHeaderFocusRectCheck->setChecked(true);
    f->FieldHorzMarginEdit->setValue(1);
    f->ShowEOFCheck->setChecked(false);
    f->ReadFile_Option(name);
    EXPECT_FALSE(f->ActiveHeaderFocusRectCheck->isChecked());
    EXPECT_EQ(f->FieldHorzMarginEdit->value(), 33);
    EXPECT_TRUE(f->ShowEOFCheck->isChecked());
    // Closing keeps the options in the document's work folder.
    const QString dir = w->Common()->C_MainUseWorkDir;
    f->close();
    QCoreApplication::processEvents();
    if (!dir.isEmpty() && QFileInfo(dir).isDir()) {
        const TM_MemIniFile ini(QDir(dir).filePath(QStringLiteral("CSV_Option.dat")));
        // The default of 0 differs from 33, so an absent entry fails as well.
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("CSVInfo"), QStringLiteral("FieldHorzMargin"), 0), 33);
    }
}

// Positions are kept under one key for each show type. A Viewer key is planted first, then the
// window is opened from a document window and closed. By the end the Viewer key must be gone and
// the Child key present.
TEST(CSV_FieldForm, ClosingKeepsThePositionOfItsOwnShowTypeOnly) {
    CsvFieldFixture fx;
    TChildEditorForm* w = fx.Open(QStringLiteral("docs/pos.csv"));
    ASSERT_TRUE(w);
    const QString key = MirezaRegis().ControlsPath + QStringLiteral("CSV_Field\\PosSize\\Viewer");
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(key, true));
    reg->WriteInteger(QStringLiteral("Left"), 5);
    w->CHI_CSV_FieldOperateItemClick();
    QCoreApplication::processEvents();
    ASSERT_TRUE(fx.Form());
    EXPECT_EQ(fx.Form()->OptionPageControl->currentIndex(), 6);
    fx.Form()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(fx.Form());
    EXPECT_FALSE(reg->KeyExists(key));
    EXPECT_TRUE(reg->KeyExists(MirezaRegis().ControlsPath + QStringLiteral("CSV_Field\\PosSize\\Child")));
    // The registry object is shared with the application, whose own calls may have moved its
    // current key, so the key is opened again before a value is read.
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("CSV_Field"), false));
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("ColWidth2")), 150);
}

// Works without the fixture, so it opens and closes the settings itself and provides its own
// responder. The second line of the text is 1, 2 and "3,4" between tabs, so by tab there are three
// fields, with the comma inside the last.
TEST(CSV_FieldForm, TheViewersDirectItemsArrangeByTheirDelimiter) {
    ScriptedResponder responder;
    RegisOpen();
    const QString file = testsupport::PathInHome(QStringLiteral("view/tab.txt"));
    testsupport::WriteFile(file, plat::EncodeCodePage(932, QStringLiteral("a\tb\tc\r\n1\t2\t3,4\r\n")));
    // The viewer takes its file, character code and part from these global values, so they are set
    // before it is constructed, and after the call that initializes them. The read size is far
    // above the length of the file.
    TMirezaDatas& d = MirezaDatas();
    Initialize_CurrentPartInfo();
    d.CurrentChildName = file;
    d.CurrentCharCode = ccShift_JIS;
    d.CurrentPartOffSet = 0;
    d.CurrentPartReadSize = 1048576;
    auto v = std::make_unique<TFileViewerForm>();
    v->show();
    v->activateWindow();
    QCoreApplication::processEvents();
    // The global pointer does not own the form; v does. It is set back to null before v is reset,
    // so that it never points to a destroyed form.
    FileViewerDatas().FileViewerForm = v.get();
    QAction* tab = v->FileViewMenuItem(QStringLiteral("FV_CSV_Arrange_TabItem"));
    ASSERT_TRUE(tab && tab->isEnabled());
    tab->trigger();
    TCommonData& c = *v->FileViewer->CommonDatas();
    EXPECT_TRUE(c.C_CSV_Form);
    // Delimiters are kept as character codes: 9 is the tab and 44, further down, the comma.
    EXPECT_EQ(c.C_CSV_Delimiter, 9);
    EXPECT_EQ(c.C_CSV_FieldCount, 3);
    EXPECT_EQ(c.C_CSV_FieldVertMargin, 4);
    EXPECT_EQ(v->View_CSV_FieldCount, 3); // the viewer kept its state
    EXPECT_TRUE(responder.Shown.empty()); // no question
    // The text holds a comma too: the comma item arranges by it.
    v->FileViewMenuItem(QStringLiteral("FV_CSV_Arrange_CommaItem"))->trigger();
    EXPECT_EQ(c.C_CSV_Delimiter, 44);
    EXPECT_TRUE(responder.Shown.empty());
    FileViewerDatas().FileViewerForm = nullptr;
    v.reset();
    RegisClose();
}

} // namespace

TEST(CSV_FieldForm, TheDocumentWindowsCsvMenuOpensTheWindowAndOffersFieldsOnlyInTheColumnView) {
    CsvFieldFixture fx;
    TChildEditorForm* w = fx.Open(QStringLiteral("docs/menu.txt"));
    ASSERT_TRUE(w);
    Type(w, QStringLiteral("a,b,c\r\n1,2,3\r\n"));
    QMenu* csv = w->ChildEditorMenu->findChild<QMenu*>(QStringLiteral("CHI_CSVItem"));
    ASSERT_TRUE(csv);
    QAction* arrange = w->ChildMenuItem(QStringLiteral("CHI_CSV_ArrangeItem"));
    QAction* fields = w->ChildMenuItem(QStringLiteral("CHI_CSV_FieldOperateItem"));
    ASSERT_TRUE(arrange && fields);
    // A plain text file: the window can arrange it, but it has no fields to work on yet.
    emit csv->aboutToShow();
    EXPECT_TRUE(arrange->isEnabled());
    EXPECT_FALSE(fields->isEnabled());
    arrange->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(fx.Form());
    EXPECT_EQ(fx.Form()->CSV_OperateType, 0);
    QTest::mouseClick(fx.Form()->AutoArrangeBtn, Qt::LeftButton);
    EXPECT_TRUE(w->Common()->C_CSV_Form);
    emit csv->aboutToShow();
    EXPECT_TRUE(fields->isEnabled());
}

// The window's delimiter button opens the chooser as its own caller: the chooser's place is kept
// under the window's show type, whoever asked before.
TEST(CSV_FieldForm, TheDelimiterChooserStandsWhereItStoodForThisWindow) {
    CsvFieldFixture fx;
    TChildEditorForm* w = fx.Open(QStringLiteral("docs/delim.csv"));
    ASSERT_TRUE(w);
    const QString posSize = MirezaRegis().DataPath + QStringLiteral("CSV_Delimiter\\PosSize\\");
    // Removed first, so that a position found at the end can only come from this run.
    AppRegistry()->DeleteKey(MirezaRegis().DataPath + QStringLiteral("CSV_Delimiter\\"));
    w->CHI_CSV_FieldOperateItemClick();
    QCoreApplication::processEvents();
    ASSERT_TRUE(fx.Form());
    // Values as another caller would leave them. The button has to replace both, or the chooser
    // would take the wrong window as its reference and save its place under TextProcessing.
    CSV_DelimiterDatas().TempCSV_DelimiterShowType = csvdsTextProcessing;
    CSV_DelimiterDatas().TempStandardForm = nullptr;
    QWidget* reference = nullptr;
    // Set up before the click, since the chooser has to be closed while the click is being
    // handled. If it never appears, reference stays null and the comparison below fails.
    whenShown<TCSV_DelimiterForm>([&](TCSV_DelimiterForm* d) {
        reference = d->StandardForm;
        d->CloseBtn->click();
    });
    QTest::mouseClick(fx.Form()->DelimiterBtn, Qt::LeftButton);
    EXPECT_EQ(reference, fx.Form());
    EXPECT_TRUE(AppRegistry()->KeyExists(posSize + QStringLiteral("CSV_Field")));
    EXPECT_FALSE(AppRegistry()->KeyExists(posSize + QStringLiteral("TextProcessing")));
}

// The pop-up menus offer what has work: without a document nothing to arrange and no current field,
// the field operations only with the fields in columns, removing a selection only with selected rows.
// Hidden again, the menus offer every item, so that their keys act whatever the last pop-up showed.
TEST(CSV_FieldForm, PopupItemsNeedTheirDocumentFieldsAndSelectedRows) {
    CsvFieldFixture fx;
    const char* const items[] = {"H_AutoArrangeItem", "R_ActiveFieldItem", "R_ShowItem",     "R_HideItem",
                                 "R_AlignItem",       "R_WidthItem",       "R_ShowAllItem",  "A_LeftItem",
                                 "R_RemoveAllItem",   "R_RemoveUpItem",    "R_SelectAllItem"};
    // Emits the signal that sets the item states, then collects the enabled ones in the order of
    // items. The expected lists are joined in that same order, as QStringList compares by
    // position.
    const auto offered = [&](TCSV_FieldForm* f) {
        emit f->RowPopupMenu->aboutToShow();
        QStringList on;
        for (const char* n : items)
            if (f->findChild<QAction*>(QLatin1String(n))->isEnabled()) on << QLatin1String(n);
        return on;
    };
    const QStringList document{"H_AutoArrangeItem", "R_ActiveFieldItem"};
    const QStringList fields{"R_ShowItem",  "R_HideItem",    "R_AlignItem",
                             "R_WidthItem", "R_ShowAllItem", "A_LeftItem"};
    const QStringList removal{"R_RemoveAllItem", "R_RemoveUpItem"};
    {
        // Made with no document: its list shows placeholder fields. The window deletes itself on close.
        QPointer<TCSV_FieldForm> f = new TCSV_FieldForm(&fx.main);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        ASSERT_GT(f->FieldListStringGrid->RowCount(), 1);
        EXPECT_EQ(offered(f), QStringList{"R_SelectAllItem"});
        f->FieldListStringGrid->SelectAll();
        EXPECT_EQ(offered(f), removal + QStringList{"R_SelectAllItem"});
        f->FieldListStringGrid->SelectAll_Remove();
        EXPECT_EQ(offered(f), QStringList{"R_SelectAllItem"});
        emit f->RowPopupMenu->aboutToHide();
        for (const char* n : items)
            EXPECT_TRUE(f->findChild<QAction*>(QLatin1String(n))->isEnabled()) << n;
        f->close();
        // Delivers the pending deletion at once, as no event loop is running to do so. The
        // QPointer then turns null, which shows that the window did delete itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull());
    }
    TChildEditorForm* w = fx.OpenArranged(QStringLiteral("docs/p.csv"), QStringLiteral("1,2,3\n4,5,6"));
    ASSERT_TRUE(w && fx.Form());
    fx.Grid()->SelectAll_Remove();
    EXPECT_EQ(offered(fx.Form()), document + fields + QStringList{"R_SelectAllItem"});
    fx.Grid()->SelectAll();
    EXPECT_EQ(offered(fx.Form()), document + fields + removal + QStringList{"R_SelectAllItem"});
    emit fx.Form()->RowPopupMenu->aboutToHide();
}

// The header set of the pop-up comes up on a right click on the list's column header, the alignment
// menu from the Align button of the operations page.
TEST(CSV_FieldForm, HeaderMenuAndAlignMenuComeUpWhereTheUserAsks) {
    CsvFieldFixture fx;
    TChildEditorForm* w = fx.OpenArranged(QStringLiteral("docs/h.csv"), QStringLiteral("1,2,3"));
    ASSERT_TRUE(w && fx.Form());
    TCSV_FieldForm* f = fx.Form();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QHeaderView* header = f->FieldListStringGrid->horizontalHeader();
    ASSERT_EQ(header->objectName(), QStringLiteral("FieldListHeader"));
    const QPoint at(20, header->height() / 2);
    // The event carries the point both in the viewport's coordinates and on the screen. It is sent
    // to the viewport, the part of a header view that receives mouse input.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &click);
    ASSERT_TRUE(
        QTest::qWaitFor([f] { return QApplication::activePopupWidget() == f->HeaderPopupMenu; }, 30000));
    // An open pop-up takes the mouse input, so it is closed before the button is clicked.
    f->HeaderPopupMenu->hide();
    // The page is found by the button it contains, not by a fixed index, and made current because
    // a button on a hidden page is not visible and cannot be clicked.
    for (int i = 0; i < f->OptionPageControl->count(); ++i)
        if (f->OptionPageControl->widget(i)->isAncestorOf(f->AlignBtn))
            f->OptionPageControl->setCurrentIndex(i);
    ASSERT_TRUE(f->AlignBtn->isVisible());
    QTest::mouseClick(f->AlignBtn, Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([f] { return QApplication::activePopupWidget() == f->AlignPopupMenu; }, 30000));
    // With the fields in columns every alignment is offered; one picked aligns the selected rows.
    fx.Grid()->SelectAll();
    // The menu opened before the rows were selected, so its item states are worked out again for
    // the new selection.
    emit f->AlignPopupMenu->aboutToShow();
    QAction* center = f->AlignPopupMenu->findChild<QAction*>(QStringLiteral("A_CenterItem"));
    ASSERT_TRUE(center->isEnabled());
    // Clicks the item's place in the open menu, so the choice goes the way a user's would, and
    // both the list and the document must show it.
    QTest::mouseClick(f->AlignPopupMenu, Qt::LeftButton, {},
                      f->AlignPopupMenu->actionGeometry(center).center());
    EXPECT_EQ(fx.Column(4), (QStringList{"Center", "Center", "Center"}));
    EXPECT_EQ(w->Common()->C_CSV_FieldInfoes[0].FieldAlign, u'C');
}
