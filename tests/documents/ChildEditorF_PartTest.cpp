// Moving through a large file a part at a time: the offset arithmetic, the strip's buttons with
// their modifiers, the partial open dialog opening and re-reading a part, and a move over edits.
#include "ChildEditorF_Part.h"

#include "DocumentWindowFixture.h"
#include "editor/store/Editors_Utils.h"
#include "editor/editing/Editors_CursorKeys.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_CurPos.h"
#include "fileio/File_PartOpenF.h"
#include "settings/CommonOptionF.h"
#include "foundation/M_Edits.h"
#include "foundation/M_IncDecs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <tuple>

using namespace testsupport;

namespace {
constexpr int64_t MiB = PartMiB;
using Fixture = DocumentWindowFixture;

// A file whose k-th MiB is lines of the k-th capital letter (62 letters and CR LF, 16384 lines a MiB),
// followed by Tail.
QString LetteredFile(const QString& Name, int MiBs, const QByteArray& Tail = QByteArray()) {
    QByteArray bytes;
    // The final size is known, so the memory is taken once. Without it, the many small appends
    // would make the array grow and copy itself repeatedly.
    bytes.reserve(MiBs * MiB + Tail.size());
    for (int k = 0; k < MiBs; ++k) {
        // The line is 62 letters plus two bytes of line end, 64 bytes in all, and 16384 of them
        // are exactly 1048576 bytes. Every MiB boundary therefore falls on a line start, and the
        // first letter of a part tells which MiB was read.
        const QByteArray line = QByteArray(62, char('A' + k)) + "\r\n";
        for (int i = 0; i < 16384; ++i)
            bytes += line;
    }
    bytes += Tail;
    const QString path = PathInHome(Name);
    WriteFile(path, bytes);
    return path;
}

// The strip's buttons are found by object name. The result is null when no such child exists, so a
// renamed button makes the callers fail.
QPushButton* Button(QWidget* w, const char* Name) {
    return w->findChild<QPushButton*>(QString::fromUtf8(Name));
}

// A partial open dialog of use 0 over File with the size box at SizeMB.
struct PartDialog {
    TFile_PartOpenForm form;
    explicit PartDialog(const QString& File, int SizeMB = 1) {
        // The name and the size go in before SetDlgInfo, which works out the file's figures from
        // the fields as they stand. Setting them afterwards would leave the dialog describing
        // another file.
        form.FileNameComboBox->setEditText(File);
        form.ReadSizeIncDec->SetCount(SizeMB);
        form.SetDlgInfo();
        // The dialog stays open after OK, which lets one object serve several OpenAt calls and so
        // re-read parts under the same part name.
        form.CloseWhenOKCheck->setChecked(false);
    }
    void OpenAt(int64_t OffSetMB) {
        form.TopPosEdit_MB->SetText(QString::number(OffSetMB));
        // Setting the text from code is followed by the change handler, called by hand as if the
        // entry had been finished, so that the dialog takes over the new position before OK is
        // pressed.
        form.TopPosChanged(true);
        form.OkBtnClick();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(PartOffsets, MovesThroughAFile) {
    // The half MiB at the end counts as a whole one. The file is treated as 101 MiB, so its last
    // part of 10 MiB starts at 91 and reaches past the true end by half a MiB.
    const int64_t big = 100 * MiB + MiB / 2;
    struct Row {
        const char* what;
        // Offsets are in bytes, and -1 means that there is nowhere to go. An eighth is a whole
        // number of MiB: 100 / 8 is cut to 12, so 2/8 gives 24 and 7/8 gives 84, while a file just
        // under 8 MiB gives 0.
        int64_t got, expected;
    } rows[] = {
        {"> from 0", NextPartOffset(0, 10 * MiB, big, 1, true), 10 * MiB},
        {"Shift+> from 0", NextPartOffset(0, 10 * MiB, big, 2, true), 20 * MiB},
        {"Ctrl+> passes the end: the last part", NextPartOffset(0, 10 * MiB, big, 10, true), 91 * MiB},
        {"> from the last part reads it again", NextPartOffset(91 * MiB, 10 * MiB, big, 1, true), 91 * MiB},
        {"> of a part ending at the end", NextPartOffset(90 * MiB, 10 * MiB, 100 * MiB, 1, true), 90 * MiB},
        {"viewer > of a block reaching the end", NextPartOffset(MiB, MiB, 2 * MiB, 1, false), -1},
        {"viewer > in a file under 1 MiB", NextPartOffset(0, MiB, MiB / 2, 1, false), -1},
        {"< from 5 MiB", PriorPartOffset(5 * MiB, 10 * MiB, 1), -1},
        {"Shift+< from 40 MiB", PriorPartOffset(40 * MiB, 10 * MiB, 2), 20 * MiB},
        {"Ctrl+< past the start", PriorPartOffset(40 * MiB, 10 * MiB, 10), 0},
        {"1/4 of 100 MiB", FilePart8Offset(100 * MiB, 2), 24 * MiB},
        {"1/2 of 100 MiB", FilePart8Offset(100 * MiB, 4), 48 * MiB},
        {"Ctrl+3/4 of 100 MiB", FilePart8Offset(100 * MiB, 7), 84 * MiB},
        {"an eighth of a file under 8 MiB", FilePart8Offset(8 * MiB - 1, 7), 0},
        {">| of a part ending at the end", EndPartOffset(90 * MiB, 10 * MiB, 100 * MiB), -1},
        {">| of a file under 1 MiB", EndPartOffset(0, MiB, MiB / 2), -1},
        {">| from 0", EndPartOffset(0, 10 * MiB, big), 91 * MiB},
    };
    // The last argument of NextPartOffset separates two uses. With true, a step from the last part
    // returns the same offset, so it is read again; with false, a block that reaches the end
    // returns -1.
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.expected) << r.what;
}

TEST(PartOffsets, PositionButtonsByModifiers) {
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier,
                                shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier, alt = Qt::AltModifier;
    using A = TPartButtonAction;
    // The plain quarter buttons stand for eighths 2, 4 and 6. Ctrl adds one and Shift+Ctrl takes
    // one away, so 1/2 gives 4, 5 and 3. At the ends the step that would leave the file gives
    // pbaNone.
    struct Row {
        TPartButton button;
        Qt::KeyboardModifiers shift;
        uint8_t kind;
        int32_t eighth;
    } rows[] = {
        {pbTop, none, A::pbaTop, 0},      {pbTop, ctrl, A::pbaEighth, 1},   {pbTop, shiftCtrl, A::pbaNone, 0},
        {pb4_1, none, A::pbaEighth, 2},   {pb4_1, ctrl, A::pbaEighth, 3},   {pb4_1, shiftCtrl, A::pbaEighth, 1},
        {pb2_1, none, A::pbaEighth, 4},   {pb2_1, ctrl, A::pbaEighth, 5},   {pb2_1, shiftCtrl, A::pbaEighth, 3},
        {pb4_3, none, A::pbaEighth, 6},   {pb4_3, ctrl, A::pbaEighth, 7},   {pb4_3, shiftCtrl, A::pbaEighth, 5},
        {pbEnd, none, A::pbaEnd, 0},      {pbEnd, ctrl, A::pbaNone, 0},     {pbEnd, shiftCtrl, A::pbaEighth, 7},
        {pb2_1, alt, A::pbaNone, 0},
    };
    for (const Row& r : rows) {
        const A a = PartButtonAction(r.button, r.shift);
        EXPECT_EQ(a.Kind, r.kind) << int(r.button) << " " << r.shift.toInt();
        // The eighth is compared for this kind alone. The other rows carry 0 as a filler, and the
        // function is free to leave any value there.
        if (a.Kind == A::pbaEighth) {
            EXPECT_EQ(a.Eighth, r.eighth) << int(r.button) << " " << r.shift.toInt();
        }
    }
}

TEST(PartOpenDialog, FitsThePartToTheFile) {
    ScriptedResponder responder;
    const QString tenHalf = PathInHome(QStringLiteral("big/ten_half.txt"));
    // The size is half a MiB over ten, which the dialog shows as 11. With a part of 4 the end
    // button then gives 11 - 4 = 7 as the start and leaves 0 after the part.
    WriteFile(tenHalf, QByteArray(10 * MiB + MiB / 2, 'x'));
    TFile_PartOpenForm f;
    f.FileNameComboBox->setEditText(tenHalf);
    f.SetDlgInfo();
    EXPECT_EQ(f.FileSize_MBLabel->text(), QStringLiteral("11 MB"));
    EXPECT_EQ(f.FileSize_GBLabel->text(), QStringLiteral("0 GB + 11 MB"));
    f.ReadSizeEdit_MB->SetText(QStringLiteral("4"));
    f.ReadSizeChanged(true);
    f.FileEndBtn->click();
    EXPECT_EQ(f.TopPosEdit_MB->Text(), QStringLiteral("7"));
    EXPECT_EQ(f.LastPosEdit_MB->Text(), QStringLiteral("0"));

    const QString ten = PathInHome(QStringLiteral("big/ten.txt"));
    WriteFile(ten, QByteArray(10 * MiB, 'x'));
    f.FileNameComboBox->setEditText(ten);
    f.SetDlgInfo();
    f.ReadSizeEdit_MB->SetText(QStringLiteral("4"));
    f.ReadSizeChanged(true);
    f.NextBtn->click();
    EXPECT_EQ(f.TopPosEdit_MB->Text(), QStringLiteral("4"));
    // A second step of 4 would start at 8 and leave a part of just 2. The start is held at 10 - 4
    // = 6 instead, so the part keeps its full size.
    f.NextBtn->click();
    EXPECT_EQ(f.TopPosEdit_MB->Text(), QStringLiteral("6")) << "the last full window";
    EXPECT_EQ(f.LastPosEdit_MB->Text(), QStringLiteral("0"));
    f.TopPosEdit_MB->SetText(QStringLiteral("2"));
    f.TopPosChanged(true);
    // Going back 4 from 2 would give a negative start, and the dialog stops at 0.
    f.PriorBtn->click();
    EXPECT_EQ(f.TopPosEdit_MB->Text(), QStringLiteral("0"));
    // "元": the part as the file name gave it.
    f.OriginPosBtn->click();
    EXPECT_EQ(f.TopPosEdit_MB->Text(), QStringLiteral("0"));
    EXPECT_EQ(f.ReadSizeEdit_MB->Text(), QStringLiteral("4"));

    // Sizes: none, zero and negative become 1; beyond the file the file's size; beyond the use's cap the cap.
    struct Row {
        // The typed text is kept as a string because the empty field is one of the cases. With a
        // file of 10 MiB, 25 becomes 10 under the large cap and 5 under a cap of 5, so the smaller
        // limit wins.
        const char* typed;
        int64_t cap;
        const char* shown;
    } rows[] = {{"", 2097152, "1"}, {"0", 2097152, "1"}, {"-3", 2097152, "1"}, {"25", 2097152, "10"}, {"25", 5, "5"}};
    for (const Row& r : rows) {
        // The cap is set before the text, since the change handler applies both limits in one go.
        f.SetMaxReadSize_MB(r.cap);
        f.ReadSizeEdit_MB->setText(QString::fromUtf8(r.typed));
        f.ReadSizeChanged(true);
        EXPECT_EQ(f.ReadSizeEdit_MB->Text(), QString::fromUtf8(r.shown)) << r.typed;
    }
    // SetReadInfos: a part past the end is pulled back into the file.
    f.SetMaxReadSize_MB(2097152);
    // A part of 3 MiB from 9 would end at 12 in a file of 10. The start moves back to 7 while the
    // size stays, so the part ends exactly at the file's end. The cap was raised again because the
    // last row had left it at 5.
    f.UseReadSize = 3 * MiB;
    f.UseOffSet = 9 * MiB;
    f.SetReadInfos();
    EXPECT_EQ(f.UseOffSet, 7 * MiB);
    EXPECT_EQ(f.TopPosEdit_MB->Text(), QStringLiteral("7"));
    EXPECT_EQ(f.LastPosEdit_MB->Text(), QStringLiteral("0"));
}

TEST(PartOpenDialog, NamesThePartAfterTheFile) {
    struct Row {
        const char* file;
        const char* part;
    } rows[] = {{"/logs/a.txt", "/logs/a_P.txt"}, {"/logs/a", "/logs/a_P"}, {"/logs.d/a", "/logs.d/a_P"}};
    // The mark goes before the extension if there is one. The third row has its dot in the
    // folder's name, which must not be taken for the start of an extension.
    for (const Row& r : rows) {
        QString part;
        GetPartFileName(QString::fromUtf8(r.file), part);
        EXPECT_EQ(part, QString::fromUtf8(r.part)) << r.file;
    }
}

TEST(PartOpenDialog, ChoosingAFileToViewCarriesTheControlCodes) {
    const QString file = PathInHome(QStringLiteral("big/small.txt"));
    WriteFile(file, "abc\r\n");
    // The two check boxes are combined as bits: the first counts 1 and the second 2, so both
    // together give 3 and the first alone gives 1.
    for (const auto& [c0, c1, set] : {std::tuple{true, true, 3}, std::tuple{false, false, 0}, std::tuple{true, false, 1}}) {
        TFile_PartOpenForm f;
        // The type is set before OK, because it decides what OK does. No main window exists in
        // this test, so the choice has to be read from the dialog's result fields.
        f.OpenPartDlgType = 2;
        f.FileNameComboBox->setEditText(file);
        f.CtrlCode_0Check->setChecked(c0);
        f.CtrlCode_1Check->setChecked(c1);
        f.OkBtnClick();
        EXPECT_TRUE(f.File_PartOpenResult);
        EXPECT_EQ(f.ResultCtrlCodeSet, set);
        EXPECT_EQ(f.CurrentCharCode, ccAuto);
    }
}

TEST(PartWindow, OpensRereadsAndMovesThroughTheFile) {
    Fixture f;
    // The tail is 16 bytes, so the file is slightly over 3 MiB. It shows as 4 MB, and its last
    // part of 1 MiB starts at 3 and holds nothing but the D lines.
    const QString file = LetteredFile(QStringLiteral("big/log.txt"), 3, "DDDDDDDD\r\nDDDD\r\n");
    const QString partName = PathInHome(QStringLiteral("big/log_P.txt"));
    PartDialog dlg(file);
    dlg.form.ReadOnlyCheck->setChecked(false);
    dlg.OpenAt(0);
    TChildEditorForm* w = f.main.GetChildFormFrom(partName);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ChildPartReadSize, MiB);
    EXPECT_EQ(w->ChildPartOffSet, 0);
    EXPECT_TRUE(DocText(w).startsWith(QStringLiteral("AAAA")));
    // Not a single B may appear, which shows that reading stops exactly at the MiB boundary and
    // does not run on into the next line.
    EXPECT_FALSE(DocText(w).contains(u'B'));
    EXPECT_FALSE(w->Common()->C_IsReadOnly);
    EXPECT_TRUE(w->FileBtnsPanel->isVisible());
    EXPECT_EQ(w->FilePosLabel->text(), QStringLiteral("1 - 0 / 4 MB"));

    // The same part name again: the new range is read into the same window, read-only as asked.
    const int windows = int(f.main.ChildForms().size());
    dlg.form.ReadOnlyCheck->setChecked(true);
    dlg.OpenAt(2);
    // The count is compared as well as the pointer below it. A second window under the same name
    // could otherwise go unnoticed if the lookup returned the first one.
    EXPECT_EQ(int(f.main.ChildForms().size()), windows);
    EXPECT_EQ(f.main.GetChildFormFrom(partName), w);
    EXPECT_EQ(w->ChildPartOffSet, 2 * MiB);
    EXPECT_TRUE(DocText(w).startsWith(QStringLiteral("CCCC")));
    EXPECT_TRUE(w->Common()->C_IsReadOnly);
    // The window shows a part but does not keep the original in use, so another program can go on
    // writing to a log that is being looked through.
    EXPECT_FALSE(IsFileUsing(file, false));

    // The strip: "|<", ">" with Shift (two parts), and ">" at the end reads the last part again.
    QTest::mouseClick(Button(w, "FileTopBtn"), Qt::LeftButton);
    EXPECT_EQ(w->ChildPartOffSet, 0);
    // Shift doubles the step: from 0 with a part of 1 MiB the start moves to 2, past the B lines,
    // and the text confirms that the new range was read.
    QTest::mouseClick(Button(w, "FileNextBtn"), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(w->ChildPartOffSet, 2 * MiB);
    EXPECT_TRUE(DocText(w).startsWith(QStringLiteral("CCCC")));
    QTest::mouseClick(Button(w, "FileNextBtn"), Qt::LeftButton);
    EXPECT_EQ(w->ChildPartOffSet, 3 * MiB);
    EXPECT_TRUE(DocText(w).startsWith(QStringLiteral("DDDD")));
    QTest::mouseClick(Button(w, "FileNextBtn"), Qt::LeftButton);
    EXPECT_EQ(w->ChildPartOffSet, 3 * MiB) << "never a part past the end";
    QTest::mouseClick(Button(w, "FilePriorBtn"), Qt::LeftButton);
    EXPECT_EQ(w->ChildPartOffSet, 2 * MiB);
    QTest::mouseClick(Button(w, "FileEndBtn"), Qt::LeftButton);
    EXPECT_EQ(w->ChildPartOffSet, 3 * MiB);
    EXPECT_EQ(w->FilePosLabel->text(), QStringLiteral("1 - 3 / 4 MB"));

    // A move requested while another runs does nothing.
    FilePartMoving() = true;
    QTest::mouseClick(Button(w, "FileTopBtn"), Qt::LeftButton);
    EXPECT_EQ(w->ChildPartOffSet, 3 * MiB);
    // The flag is shared by all windows and has to be cleared, or the menu command below would be
    // refused in the same way as the click above.
    FilePartMoving() = false;
    // The menu's items exist only for a part and move it too.
    ASSERT_NE(w->ChildMenuItem(QStringLiteral("CHI_OpenFilePartTopItem")), nullptr);
    w->ChildMenuItem(QStringLiteral("CHI_OpenFilePartTopItem"))->trigger();
    EXPECT_EQ(w->ChildPartOffSet, 0);
}

// The last part of a file whose last line is only a few bytes long, read from the line's start: the
// window shows that line, and saving the part writes its bytes back unchanged.
TEST(PartWindow, AShortLastPartShowsItsTextAndSavesItUnchanged) {
    struct Row {
        const char* what;
        QByteArray tail;
        QString text;
    };
    // DocText gives a CR LF pair as this single character, so the expected texts show where a line
    // end was recognised and where the file just stops.
    const QString crlf(QChar(0x7F));
    const Row rows[] = {
        {"a line with CR LF", "DDDD\r\n", QStringLiteral("DDDD") + crlf},
        {"one byte", "D", QStringLiteral("D")},
        {"a line without line end", "DDDD", QStringLiteral("DDDD")},
        {"two lines, the last one open", "DD\r\nD", QStringLiteral("DD") + crlf + QStringLiteral("D")},
        {"Shift_JIS double bytes", QByteArray::fromHex("82638263") + "\r\n",
         QStringLiteral("\uFF24\uFF24") + crlf},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Every row gets its own windows and data, since the rows use the same file name and a
        // window left open would be re-read instead of opened.
        Fixture f;
        const QString file = LetteredFile(QStringLiteral("big/log.txt"), 2, r.tail);
        const QString partName = PathInHome(QStringLiteral("big/log_P.txt"));
        PartDialog dlg(file);
        dlg.form.ReadOnlyCheck->setChecked(false);
        // The start lies at the end of the two lettered MiB, so the part consists of the tail
        // alone, in the smallest case a single byte.
        dlg.OpenAt(2);
        TChildEditorForm* w = f.main.GetChildFormFrom(partName);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ChildPartOffSet, 2 * MiB);
        EXPECT_EQ(DocText(w), r.text);
        // Any existing part file is deleted first. The bytes read back below must then come from
        // the save itself.
        QFile::remove(partName);
        w->CHI_FileSaveItemClick();
        QCoreApplication::processEvents();
        QFile saved(partName);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        // Raw bytes are compared, not text. A line end added to the open last line, or a
        // double-byte character converted to another code, would show up here.
        EXPECT_EQ(saved.readAll(), r.tail);
    }
}

// Another part read into a divided window shows each pane from the part's top left, with the caret
// there, whatever the panes showed of the part before; the window keeps its show options.
TEST(PartWindow, AnotherPartShowsEveryPaneFromItsTopLeft) {
    Fixture f;
    const QString file = LetteredFile(QStringLiteral("big/log.txt"), 2, "DDDDDDDD\r\nDDDD\r\n");
    PartDialog dlg(file);
    dlg.OpenAt(0);
    TChildEditorForm* w = f.main.GetChildFormFrom(PathInHome(QStringLiteral("big/log_P.txt")));
    ASSERT_NE(w, nullptr);
    TEditors& box = *w->ChildEditor;
    // The state and the split position are plain fields, and the division takes effect when
    // ChangeWindow is called after them.
    box.FWindowDivideState = wdVDouble;
    box.FSplitPosY = box.height() / 2;
    box.ChangeWindow(true);
    QCoreApplication::processEvents();
    ASSERT_EQ(box.FWinCount, 2);
    // The options are read after the window has been divided, so the comparison at the end covers
    // the division too.
    const TShowOptions shows = box.GetShowOption();
    for (int32_t i = 1; i <= 2; ++i) {
        // The array is used from index 1; the two panes are 1 and 2, as FWinCount has just
        // confirmed.
        TUnitEditor* p = box.FEditor[size_t(i)];
        ASSERT_NE(p, nullptr);
        SetScrollY(p, int64_t(5000 * i) * p->FCommon->C_LineHeight, p->FCurrentScrollY);
        SetScrollX(p, 20 * p->FCommon->C_SpaceCharWidth, p->FCurrentScrollX);
        // The assertions make the later checks for 0 meaningful: if the scrolling had not worked,
        // the panes would stand at the top left anyway.
        ASSERT_GT(p->FCurrentScrollY, 0);
        ASSERT_GT(p->FCurrentScrollX, 0);
    }
    SetCurCharXYA(box.FActiveEditor, 7, 5003, true);

    QTest::mouseClick(Button(w, "FileEndBtn"), Qt::LeftButton);
    ASSERT_EQ(w->ChildPartOffSet, 2 * MiB);
    ASSERT_TRUE(DocText(w).startsWith(QStringLiteral("DDDD")));
    for (int32_t i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(box.FEditor[size_t(i)]->FCurrentScrollY, 0);
        EXPECT_EQ(box.FEditor[size_t(i)]->FCurrentScrollX, 0);
        EXPECT_EQ(box.FEditor[size_t(i)]->FVisibleFirstLine, 0);
    }
    EXPECT_EQ(box.FCommon->C_CurCharY, 0);
    EXPECT_EQ(box.FCommon->C_CurCharX, 0);
    EXPECT_EQ(box.GetShowOption(), shows);
}

// In the column view the next part keeps the column position, the sideways scroll and the field.
TEST(PartWindow, TheColumnViewKeepsItsColumnIntoTheNextPart) {
    Fixture f;
    QByteArray rows;
    for (int i = 0; i < 8; ++i) rows += "aaaaaaaaaa,bbbbbbbbbbbbbbbbbbbb,cccccccccccccccccccccccccccccc\r\n";
    const QString file = LetteredFile(QStringLiteral("big/table.txt"), 2, rows);
    PartDialog dlg(file);
    dlg.OpenAt(0);
    TChildEditorForm* w = f.main.GetChildFormFrom(PathInHome(QStringLiteral("big/table_P.txt")));
    ASSERT_NE(w, nullptr);
    TCommonData& c = *w->Common();
    // All horizontal figures below are multiples of this width, which makes the test independent
    // of the font in use.
    const int32_t sw = c.C_SpaceCharWidth;
    ASSERT_GT(sw, 0);
    // The column view is set up field by field instead of through a command, so the widths are
    // known exactly and do not depend on measuring the text.
    c.C_CSV_Form = true;
    c.C_CSV_Delimiter = u',';
    c.C_CSV_DelimiterWidth = 1;
    c.C_CSV_FieldCount = 3;
    c.C_CSV_FirstField = 0;
    c.C_CSV_LastField = 2;
    c.C_CSV_AllWidth = 70 * sw;
    const auto px = [&](int Cells) { return uint16_t(Cells * sw); };
    // The last two numbers of an entry are the column's width and its right edge. The widths 12,
    // 22 and 36 add up to edges at 12, 34 and 70, and the last edge equals the total width set
    // above.
    c.C_CSV_FieldInfoes = {{QStringLiteral("a"), true, u'L', px(12), px(12)},
                           {QStringLiteral("b"), true, u'L', px(22), px(34)},
                           {QStringLiteral("c"), true, u'L', px(36), px(70)}};
    c.C_CSV_ShowFieldIndexes = {0, 1, 2};
    TCustomEditor* pane = w->ChildEditor->ActiveEditor();
    // Cell 40 lies between the edges 34 and 70, which puts the caret into the third column, index
    // 2. The view is scrolled sideways by 30 cells.
    SetCharX_CSV_TopLine(pane, 40 * sw, 30 * sw, 2);
    // The values are copied before the move and compared afterwards. The assertions that follow
    // make sure that they are not 0, which a plain reset would also give.
    const int32_t x = pane->FFixedPosX, scrollX = pane->FCurrentScrollX;
    ASSERT_EQ(scrollX, 30 * sw);
    ASSERT_EQ(c.C_CSV_CurrentField, 2);

    QTest::mouseClick(Button(w, "FileNextBtn"), Qt::LeftButton);
    ASSERT_EQ(w->ChildPartOffSet, MiB);
    ASSERT_TRUE(c.C_CSV_Form);
    EXPECT_EQ(w->ChildEditor->ActiveEditor()->FCurrentScrollX, scrollX);
    EXPECT_EQ(w->ChildEditor->ActiveEditor()->FFixedPosX, x);
    EXPECT_EQ(c.C_CSV_CurrentField, 2);
    // Unlike the column, the line is not carried over: the caret starts on the first line of the
    // new part.
    EXPECT_EQ(c.C_CurCharY, 0);
}

TEST(PartWindow, AMoveOverEditsAsksFirst) {
    Fixture f;
    const QString file = LetteredFile(QStringLiteral("big/edit.txt"), 2);
    PartDialog dlg(file);
    dlg.form.ReadOnlyCheck->setChecked(false);
    dlg.OpenAt(0);
    TChildEditorForm* w = f.main.GetChildFormFrom(PathInHome(QStringLiteral("big/edit_P.txt")));
    ASSERT_NE(w, nullptr);
    // Undo is switched on before the typing, so the text goes in as an ordinary recorded edit.
    w->Common()->C_EditOption.Include(eoCanUndo);
    PaneOf(w)->setFocus();
    Type(w, QStringLiteral("zz"));
    ASSERT_TRUE(DocText(w).startsWith(QStringLiteral("zz")));
    // Staying keeps the part and its edits.
    f.responder.Answer({mrNo});
    // Counting the boxes around the click shows that exactly one question is asked, neither none
    // nor a second one from the read itself.
    const size_t asked = f.responder.Shown.size();
    QTest::mouseClick(Button(w, "FileNextBtn"), Qt::LeftButton);
    EXPECT_EQ(f.responder.Shown.size(), asked + 1);
    EXPECT_EQ(w->ChildPartOffSet, 0);
    EXPECT_TRUE(DocText(w).startsWith(QStringLiteral("zz")));
    // The dialog's re-read of the same name asks the same.
    f.responder.Answer({mrNo});
    // The dialog reaches the window by another way than the strip, through the shared part name.
    // It has to meet the same question, or the edits would be lost without notice.
    dlg.OpenAt(1);
    EXPECT_EQ(w->ChildPartOffSet, 0);
    EXPECT_TRUE(DocText(w).startsWith(QStringLiteral("zz")));
    // Discarding reads the next part.
    f.responder.Answer({mrYes});
    QTest::mouseClick(Button(w, "FileNextBtn"), Qt::LeftButton);
    // Just one MiB further: the two refused moves did not add up, and the offset moves on from
    // where the window really stands.
    EXPECT_EQ(w->ChildPartOffSet, MiB);
    EXPECT_TRUE(DocText(w).startsWith(QStringLiteral("BBBB")));
}

// A part opens with its strip's buttons as the common options' "部分ファイル操作ボタン表示" says.
TEST(PartWindow, ItsButtonsFollowTheCommonOption) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        Fixture f;
        // The option is set before the part is opened, because the window takes it over when it
        // opens. A fresh fixture in each round keeps the first window from being re-read.
        CommonOptionForm()->SetControl(QStringLiteral("ShowPartFileOpeBtnsCheck"), shown);
        const QString file = LetteredFile(QStringLiteral("big/buttons.txt"), 2);
        PartDialog dlg(file);
        dlg.OpenAt(0);
        TChildEditorForm* w = f.main.GetChildFormFrom(PathInHome(QStringLiteral("big/buttons_P.txt")));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->CHI_ShowFileOpeBtnsChecked, shown);
        // The strip itself is shown in both rounds, since the option concerns the buttons alone
        // and the labels stay useful without them.
        EXPECT_TRUE(w->FileBtnsPanel->isVisible());
        EXPECT_EQ(Button(w, "FileTopBtn")->isVisible(), shown);
    }
}

TEST(PartWindow, TheStripShowsWhereTheCaretIs) {
    Fixture f;
    const QString file = LetteredFile(QStringLiteral("big/caret.txt"), 2);
    PartDialog dlg(file);
    dlg.OpenAt(0);
    TChildEditorForm* w = f.main.GetChildFormFrom(PathInHome(QStringLiteral("big/caret_P.txt")));
    ASSERT_NE(w, nullptr);
    // The keys are sent after the first painting is done, with a limit of five seconds so that a
    // window that never paints ends the test instead of hanging it.
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->FirstPainted; }, 5000));
    QTest::keyClick(PaneOf(w), Qt::Key_Home, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const QString atTop = w->CaretLabel->text();
    EXPECT_FALSE(atTop.isEmpty());
    EXPECT_EQ(atTop, w->CaretStr);
    for (int i = 0; i < 3; ++i) QTest::keyClick(PaneOf(w), Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_NE(w->CaretLabel->text(), atTop);
    EXPECT_EQ(w->CaretLabel->text(), w->CaretStr);
    // From the first line, three steps down lead to the fourth, so the digit 4 must appear in the
    // label. The rest of the text is left open to changes of wording.
    EXPECT_TRUE(w->CaretLabel->text().contains(u'4')) << w->CaretLabel->text().toStdString();
}

// The strip's labels stand in one row from the left, each text ending before the next label begins.
TEST(PartWindow, TheStripsLabelsStandInARowWithoutCovering) {
    Fixture f;
    const QString file = LetteredFile(QStringLiteral("big/labels.txt"), 2);
    PartDialog dlg(file);
    dlg.OpenAt(0);
    TChildEditorForm* w = f.main.GetChildFormFrom(PathInHome(QStringLiteral("big/labels_P.txt")));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->FirstPainted; }, 5000));
    for (const bool buttons : {true, false}) {
        SCOPED_TRACE(buttons);
        // The click toggles the buttons, so it is made only when the present state differs. The
        // test thus does not depend on the option's value at the start.
        if (w->CHI_ShowFileOpeBtnsChecked != buttons) w->ShowBtnsLabelClick();
        QCoreApplication::processEvents();
        // The array gives the expected order from left to right, and each label is checked against
        // its neighbour. A new label in the strip has to be entered at its place here.
        const QLabel* row[] = {w->TextLabel, w->ShowBtnsLabel, w->CharCodeLabel, w->FilePosLabel, w->CaretLabel};
        EXPECT_GE(row[0]->x(), 0);
        for (size_t i = 0; i + 1 < std::size(row); ++i) {
            const QLabel* l = row[i];
            EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
            EXPECT_FALSE(l->text().isEmpty()) << l->objectName().toStdString();
            // The end is measured from the text and the font, not from the label's width: a label
            // may be narrower or wider than what it shows, and its width alone would not reveal a
            // text that is too long.
            const int textEnd = l->x() + QFontMetrics(l->font()).horizontalAdvance(l->text());
            EXPECT_LT(textEnd, row[i + 1]->x())
                << l->objectName().toStdString() << " covers " << row[i + 1]->objectName().toStdString();
            EXPECT_EQ(l->y(), row[i + 1]->y());
        }
    }
}
