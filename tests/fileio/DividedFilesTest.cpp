// Divided files: the naming of the pieces, the range read back with missing pieces left out, the
// checks of the divided-open dialog, and a divided save read back byte for byte.
#include "fileio/OpenDividedFilesF.h"
#include "fileio/SaveDividedFileF.h"

#include "../documents/DocumentWindowFixture.h"
#include "../shell/ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "editor/store/Editors_Types.h"
#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_IncDecs.h"
#include "platform/FileWriter.h"
#include "shell/EditorMainF_Serial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString Out(const QString& name) {
    return PathInHome(QStringLiteral("out/") + name);
}

// The list is sorted by name, so a "#10" would come before a "#2". The callers here only count the
// entries or look a name up, and do not rely on number order.
QStringList FilesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

// Presses OK from a timer, so that the nested message boxes of OK do not block the script.
void ClickLater(QPushButton* b) {
    // The button is also the timer's context object, so if the dialog is destroyed first the click
    // is dropped instead of reaching a dead pointer.
    QTimer::singleShot(0, b, [b] { b->click(); });
}

// Text in one of the encodings the test saves in, without a byte-order mark.
QByteArray Encoded(const QString& Text, TCharacterCodeType Code) {
    QByteArray out;
    // ccUTF8_BOM yields plain UTF-8 here. The mark is kept apart in the row of the save test,
    // which strips it from each piece before comparing.
    switch (Code) {
    case ccShift_JIS: ToSJis(Text, out); break;
    case ccEUC_JP: ToEUCjp(Text, out); break;
    case ccUTF8_BOM: ToUTF8(Text, out); break;
    default:
        // All other codes are written as UTF-16LE, low byte first: 行 (U+884C) gives 4C 88. A
        // character outside the basic plane goes out as its two surrogates, just as QString holds
        // them.
        for (QChar c : Text) out += char(c.unicode() & 0xFF), out += char(c.unicode() >> 8);
    }
    return out;
}

}  // namespace

TEST(DividedNames, PieceNumbersAndSets) {
    struct Row {
        const char* name;
        int32_t order;
        const char* stem;
    };
    // The number must be digits alone between "#" and the last extension or the end of the name.
    // So "#1" in report#1.v2.txt does not count, as ".v2" follows it, while the dot in the folder
    // "/d.x" is not taken for an extension. Leading zeros vanish: 007 is 7. A name that is no
    // piece gives -1 and an empty stem.
    const Row rows[] = {
        {"/d/data#0.txt", 0, "/d/data#"},
        {"/d/data#12.txt", 12, "/d/data#"},
        {"/d/DATA#9.TXT", 9, "/d/DATA#"},
        {"/d/log#7", 7, "/d/log#"},
        {"/d/report.v2#3.txt", 3, "/d/report.v2#"},
        {"/d/data#007.txt", 7, "/d/data#"},
        {"/d/data.txt", -1, ""},
        {"/d/data#.txt", -1, ""},
        {"/d/data#1a.txt", -1, ""},
        {"/d/report#1.v2.txt", -1, ""},
        {"/d.x/log#2", 2, "/d.x/log#"},
    };
    for (const Row& r : rows) {
        // A new stem for each row, so that the stem of an earlier row cannot show up in a later
        // one that should give none.
        QString stem;
        EXPECT_EQ(TOpenDividedFilesForm::GetOrder(QString::fromUtf8(r.name), stem), r.order) << r.name;
        EXPECT_EQ(stem, QString::fromUtf8(r.stem)) << r.name;
    }
    struct Same {
        const char *a, *b;
        bool same;
    };
    // Two names belong together when they differ only in number and letter case. A different
    // extension separates them, and a name without a number still matches itself.
    const Same sets[] = {{"data#0.txt", "DATA#9.txt", true},
                         {"data#0.txt", "other#9.txt", false},
                         {"log#0", "log#7", true},
                         {"data#0.txt", "data#3.csv", false},
                         {"a.txt", "a.txt", true}};
    for (const Same& s : sets)
        EXPECT_EQ(TOpenDividedFilesForm::IsSameDividedFileName(QString::fromUtf8(s.a), QString::fromUtf8(s.b)), s.same)
            << s.a << " " << s.b;
    EXPECT_EQ(DividedPieceName(QStringLiteral("/d/report.txt"), 0), QStringLiteral("/d/report#0.txt"));
    // The number goes before the last extension of the file name itself. Without one it goes at
    // the end, and the dot of the folder "d.x" must not attract it.
    EXPECT_EQ(DividedPieceName(QStringLiteral("/d.x/log"), 12), QStringLiteral("/d.x/log#12"));
    EXPECT_EQ(DividedPieceName(QStringLiteral("/d/report.v2.txt"), 1), QStringLiteral("/d/report.v2#1.txt"));
    // A number too long for 32 bits is reported and names no piece.
    ScriptedResponder responder;
    QString stem;
    // 99999999999 is above 2147483647. The result is the same -1 as for an ordinary name, so the
    // one message is what tells the two cases apart.
    EXPECT_EQ(TOpenDividedFilesForm::GetOrder(QStringLiteral("/d/data#99999999999.txt"), stem), -1);
    EXPECT_EQ(responder.Shown.size(), 1u);
}

TEST(DividedOpen, RangeLeavesOutMissingPiecesAndChecksInOrder) {
    DocumentWindowFixture fx;
    // Twelve pieces, 0 to 12 with a gap at 5. Going past 9 matters: sorted by name, data#10 would
    // come before data#2, and the comparison of the names below would fail.
    for (int k = 0; k <= 12; ++k)
        if (k != 5) WriteFile(Out(QStringLiteral("data#%1.txt").arg(k)), QByteArray::number(k) + "\r\n");
    WriteFile(Out(QStringLiteral("pad#007.txt")), "padded");
    WriteFile(Out(QStringLiteral("pad#009.txt")), "padded");
    WriteFile(Out(QStringLiteral("data#x.txt")), "not a piece");
    WriteFile(Out(QStringLiteral("other#4.txt")), "other");
    TOpenDividedFilesForm form;
    form.LineEndCode_InvalidCheck->setChecked(true);
    // An empty name stays empty. Passed through Out it would become the folder's path, and the
    // refusals for a name that is not set would not be reached.
    auto set = [&](const QString& first, const QString& last) {
        form.StartFileNameComboBox->setEditText(first.isEmpty() ? QString() : Out(first));
        form.StopFileNameComboBox->setEditText(last.isEmpty() ? QString() : Out(last));
    };
    set(QStringLiteral("data#0.txt"), QStringLiteral("data#12.txt"));
    std::vector<TSerialFilesListInfo> list;
    form.Execute(list);
    QStringList names;
    for (const auto& r : list) {
        names << QFileInfo(r.SFL_FileName).fileName();
        EXPECT_EQ(r.SFL_LineEndCodeSet, -10);
    }
    QStringList expected;
    for (int k = 0; k <= 12; ++k)
        if (k != 5) expected << QStringLiteral("data#%1.txt").arg(k);
    EXPECT_EQ(names, expected);

    struct Refusal {
        const char *first, *last, *text;
    };
    // Each row breaks one rule, so the expected text shows which check spoke. data#x.txt and
    // other#4.txt do exist on disk, so they are refused for their names and not for being absent.
    const Refusal refusals[] = {
        {"", "data#1.txt", "最初のファイル名が設定されていません。"},
        {"data#1.txt", "", "最後のファイル名が設定されていません。"},
        {"data#3.txt", "data#1.txt", "最後のファイル番号は最初のファイル番号より小さくてはいけません。"},
        {"data#0.txt", "other#4.txt", "最初のファイルと最後のファイルは\r\n名前が違います。"},
        {"data#x.txt", "data#1.txt", "最初のファイルは分割ファイルではありません。"},
        {"data#1.txt", "data#x.txt", "最後のファイルは分割ファイルではありません。"},
        // Only the padded names exist: the names the range builds do not.
        {"pad#007.txt", "pad#009.txt", "指定された範囲の分割ファイルが一つも存在しません。"},
    };
    for (const Refusal& r : refusals) {
        // A new responder for each row makes the count of one message apply to this row alone.
        ScriptedResponder responder;
        set(QString::fromUtf8(r.first), QString::fromUtf8(r.last));
        EXPECT_FALSE(form.Check(true)) << r.first << " " << r.last;
        ASSERT_EQ(responder.Shown.size(), 1u) << r.first;
        // Only the end of the message is compared, so text in front of it is left open.
        EXPECT_TRUE(responder.LastText().endsWith(QString::fromUtf8(r.text))) << responder.LastText().toStdString();
    }
    // With the unpadded pieces present the same range reads 7, 8 and 9.
    for (int k = 7; k <= 9; ++k) WriteFile(Out(QStringLiteral("pad#%1.txt").arg(k)), "p");
    set(QStringLiteral("pad#007.txt"), QStringLiteral("pad#009.txt"));
    EXPECT_TRUE(form.Check(true));
    form.Execute(list);
    // The list still held the twelve entries of the first run, so a size of 3 also shows that
    // Execute replaces its contents and does not append.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(QFileInfo(list[0].SFL_FileName).fileName(), QStringLiteral("pad#7.txt"));
    EXPECT_EQ(QFileInfo(list[2].SFL_FileName).fileName(), QStringLiteral("pad#9.txt"));
    // A huge range is found from one listing of the folder.
    set(QStringLiteral("data#0.txt"), QStringLiteral("data#2000000000.txt"));
    // 2000000000 still fits in 32 bits, so it is a valid piece number, unlike the longer one in
    // the naming test.
    WriteFile(Out(QStringLiteral("data#2000000000.txt")), "last");
    form.Execute(list);
    // The twelve pieces from 0 to 12 without 5, plus the one at 2000000000, make 13. data#x.txt
    // has no number and is not counted.
    EXPECT_EQ(list.size(), 13u);
}

TEST(SaveDividedFileForm, SizeBoundsAndResults) {
    DocumentWindowFixture fx;
    ScriptedResponder responder;
    TSaveDividedFileForm form;
    // The encoding choice is not touched below, so this value is expected back in ResultCharCode.
    form.OriginalCharCode = ccEUC_JP;
    form.show();
    form.FileSizeEdit->setText(QStringLiteral("3000000"));
    // Called directly, because the test does not move the focus out of the box.
    form.FileSizeEditExit();
    EXPECT_EQ(responder.LastText(), QStringLiteral("ファイルサイズは 2,048 GB （2 TB）以下にしてください。"));
    // The size is in MB: 2,048 GB times 1,024 is 2097152. The excessive 3000000 is replaced by
    // this limit and not merely reported.
    EXPECT_EQ(form.FileSizeEdit->text(), QStringLiteral("2097152"));
    form.FileSizeEdit->setText(QStringLiteral("1,034"));
    // The comma is accepted as a digit separator: 1034 MB is 1024 + 10. The label follows the text
    // at once, without the exit handler.
    EXPECT_EQ(form.GBLabel->text(), QStringLiteral("1 GB + 10 MB"));
    form.FileNameComboBox->setEditText(Out(QStringLiteral("new.txt")));
    form.Exec();
    EXPECT_TRUE(form.SaveDividedFileResult);
    EXPECT_EQ(form.ResultSize, 1034);
    EXPECT_EQ(form.ResultCharCode, ccEUC_JP);  // "現状"
    EXPECT_EQ(form.ResultLineEndCodeSet, -1);  // the document's own line ends
    EXPECT_EQ(form.ResultCtrlCodeSet, 3);
    // The document kind's key holds what OK wrote.
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("SaveDividedFile\\File\\Common"), false));
    EXPECT_EQ(reg->ReadString(QStringLiteral("FileSize")), QStringLiteral("1034"));
    reg->CloseKey();

    // A file of the target's own name is asked about although the pieces have other names.
    TChildEditorForm* w = fx.Open();
    ASSERT_TRUE(w);
    TSaveDividedFileForm again;
    again.EditorCommonData = w->Common();
    again.show();
    const QString existing = Out(QStringLiteral("exists.txt"));
    WriteFile(existing, "x");
    again.FileNameComboBox->setEditText(existing);
    // No keeps the dialog open for another name and changes its title, while Cancel further down
    // closes it. Both leave SaveDividedFileResult false.
    responder.Answer({mrNo});
    again.Exec();
    EXPECT_TRUE(responder.LastText().endsWith(QStringLiteral("[キャンセル] → 中止します。")));
    EXPECT_EQ(again.windowTitle(), QStringLiteral("分割して保存：他の名前に変えてください"));
    EXPECT_TRUE(again.isVisible());
    EXPECT_FALSE(again.SaveDividedFileResult);
    responder.Answer({mrCancel});
    again.Exec();
    EXPECT_FALSE(again.isVisible());
    EXPECT_FALSE(again.SaveDividedFileResult);
}

// The piece size is shown once, in its box; the spin button beside it steps it from 1 upward.
TEST(SaveDividedFileForm, TheSpinButtonStepsTheOneSizeBox) {
    DocumentWindowFixture fx;
    TSaveDividedFileForm form;
    form.show();
    // Lets the pending layout run, since the points to press are worked out from the spin button's
    // real width and height.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.findChildren<QSpinBox*>().isEmpty()) << "a second number box beside the size";
    auto* spin = form.findChild<TIncDec*>(QStringLiteral("FileSizeIncDec"));
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(spin->isVisible());
    // Both points lie two pixels inside their part: the upper one within the first Size() pixels,
    // the lower one within the last Size() pixels.
    const QPoint up(spin->width() / 2, spin->Size() - 2);
    const QPoint down(spin->width() / 2, spin->height() - spin->Size() + 2);
    const auto hold = [spin](QPoint At, int Ticks) {
        QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, At);
        // The repeat timer is driven by hand, so the number of steps does not depend on the clock.
        // Two ticks take 10 to 12, so the press and release add no step of their own.
        for (int i = 0; i < Ticks; ++i) spin->TimerTick();
        QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, At);
    };
    ASSERT_EQ(form.FileSizeEdit->text(), QStringLiteral("10"));
    hold(up, 2);
    EXPECT_EQ(form.FileSizeEdit->text(), QStringLiteral("12"));
    EXPECT_EQ(form.GBLabel->text(), QStringLiteral("0 GB + 12 MB"));
    form.FileSizeEdit->setText(QStringLiteral("2"));
    hold(down, 3);
    // Three steps down from 2 stop at 1 and do not run on to 0 or below.
    EXPECT_EQ(form.FileSizeEdit->text(), QStringLiteral("1"));
    form.FileSizeEdit->setText(QStringLiteral("1,024"));
    hold(up, 1);
    // The text "1,024" is read as 1024 and the result is written back without a comma.
    EXPECT_EQ(form.FileSizeEdit->text(), QStringLiteral("1025"));
    EXPECT_EQ(form.GBLabel->text(), QStringLiteral("1 GB + 1 MB"));
}

// A document of short lines saved in pieces of 1 MB in several encodings and read back whole.
TEST(DividedSave, PiecesEndAtLineEndsAndReadBackByteForByte) {
    DocumentWindowFixture fx;
    QString text;
    // A line takes about 28 bytes in Shift_JIS, so 60000 lines come to about 1.6 million bytes,
    // and more in UTF-8 and UTF-16. That is enough for at least two pieces of 1 MB in every row.
    for (int i = 0; i < 60000; ++i) text += QStringLiteral("行%1 テキストの一行です\r\n").arg(i);
    // The last line has no line end, so a save or a read that added one would show up in the
    // comparisons.
    text += QStringLiteral("最後");
    const QByteArray sjis = Encoded(text, ccShift_JIS);
    const QString source = PathInHome(QStringLiteral("docs/src.txt"));
    WriteFile(source, sjis);
    // CreateChildEditor takes no arguments. The name and encoding of the file to load are handed
    // over in these shared values, so they must be set first.
    MirezaDatas().CurrentChildName = source;
    ShellDatas().CurrentLoadFileName = source;
    ShellDatas().CurrentChildCharCode = ccShift_JIS;
    TChildEditorForm* w = fx.main.CreateChildEditor();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w && w->Common());
    const QString original = DocText(w);

    struct Row {
        int item;  // encoding item of the dialog
        TCharacterCodeType code;
        QByteArray bom;
    };
    // The item drives the dialog and the code builds the expected bytes, so the two must stand for
    // the same encoding in each row.
    const Row rows[] = {{1, ccShift_JIS, {}},
                        {3, ccEUC_JP, {}},
                        {5, ccUTF16LE_BOM, QByteArray("\xFF\xFE", 2)},
                        {9, ccUTF8_BOM, QByteArray("\xEF\xBB\xBF")}};
    for (const Row& r : rows) {
        // A folder for each encoding, so that the file count below sees this row's files only.
        const QString dir = QStringLiteral("enc%1/").arg(r.item);
        const QString target = Out(dir + QStringLiteral("report.v2.txt"));
        // A longer old series of the same name and an unrelated file.
        for (int k = 0; k < 9; ++k) WriteFile(Out(dir + QStringLiteral("report.v2#%1.txt").arg(k)), "old");
        WriteFile(Out(dir + QStringLiteral("report#1.v2.txt")), "unrelated");
        // Set again for each row, because the save before it left the count at 0 and the check
        // below would then prove nothing.
        w->Common()->C_FileChangeCount = 5;
        ModalScript script({{QStringLiteral("SaveDividedFileForm"), [&](QWidget* d) {
                                 auto* f = static_cast<TSaveDividedFileForm*>(d);
                                 f->FileNameComboBox->setEditText(target);
                                 f->ChangeFileNameCheck->setChecked(false);
                                 f->CharCodeComboBox->setCurrentIndex(r.item);
                                 f->FileSizeEdit->setText(QStringLiteral("1"));
                                 ClickLater(f->OkBtn);
                             }}});
        ASSERT_TRUE(fx.main.SaveDividedFile(PaneOf(w), ftPlane, w)) << r.item;
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(w->Common()->C_FileChangeCount, 0);
        const QStringList files = FilesIn(Out(dir));
        EXPECT_TRUE(files.contains(QStringLiteral("report#1.v2.txt"))) << files.join(u' ').toStdString();
        QByteArray joined;
        int pieces = 0;
        // Counting stops at the first missing number. A piece beyond a gap would not be joined,
        // but it would upset the file count below.
        for (; files.contains(QStringLiteral("report.v2#%1.txt").arg(pieces)); ++pieces) {
            const QByteArray p = ReadFile(Out(dir + QStringLiteral("report.v2#%1.txt").arg(pieces)));
            // The limit covers the whole file, byte-order mark included.
            EXPECT_LE(p.size(), DividedPieceBytes(1)) << r.item << " " << pieces;
            EXPECT_TRUE(p.startsWith(r.bom)) << r.item << " " << pieces;
            // Each piece carries its own mark. It is cut off every time, since a mark left in the
            // middle would differ from Encoded, which writes none.
            joined += p.mid(r.bom.size());
        }
        EXPECT_GE(pieces, 2) << r.item;
        EXPECT_LT(pieces, 9) << r.item;  // the rest of the old, longer series is gone
        // The one extra file is the unrelated report#1.v2.txt.
        EXPECT_EQ(files.size(), pieces + 1) << files.join(u' ').toStdString();
        EXPECT_EQ(joined, Encoded(text, r.code)) << r.item;

        // The pieces read back into one document give the same text.
        const QString docName = Out(dir + QStringLiteral("joined.txt"));
        ModalScript open({{QStringLiteral("OpenDividedFilesForm"), [&](QWidget* d) {
                               auto* f = static_cast<TOpenDividedFilesForm*>(d);
                               f->OpenFileNameComboBox->setEditText(docName);
                               f->StartFileNameComboBox->setEditText(Out(dir + QStringLiteral("report.v2#0.txt")));
                               f->StopFileNameComboBox->setEditText(
                                   Out(dir + QStringLiteral("report.v2#%1.txt").arg(pieces - 1)));
                               f->CharCodeComboBox->setCurrentIndex(r.item);
                               f->LineEndCode_InvalidCheck->setChecked(false);
                               ClickLater(f->OkBtn);
                           }}});
        fx.main.DoOpenDividedFilesForm(osfNone);
        EXPECT_TRUE(open.Done());
        EXPECT_FALSE(MirezaDatas().AppWorking);
        EXPECT_FALSE(fx.main.FSerialFiles);
        TChildEditorForm* back = nullptr;
        // The source window w is still open, so the new document is looked up by the name given in
        // the dialog.
        for (TChildEditorForm* cf : fx.main.ChildForms())
            if (cf->ChildName == docName) back = cf;
        ASSERT_TRUE(back) << r.item;
        EXPECT_EQ(DocText(back), original) << r.item;
        // The joined document is closed before the next row, while w stays open as the source of
        // every save.
        back->Closed = true;
        back->close();
        QCoreApplication::processEvents();
    }
}

// A piece that cannot be written fails the save: no finished message, the document stays changed.
TEST(DividedSave, FailedPieceWriteIsReportedAsAFailure) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_TRUE(w);
    Type(w, QStringLiteral("one\ntwo\nthree\n"));
    const int64_t changes = w->Common()->C_FileChangeCount;
    // With a count of 0 the comparison at the end could not tell a kept change from a document
    // that had none.
    ASSERT_GT(changes, 0);
    // The finished message is switched on here and in the dialog, so its absence below comes from
    // the failure and not from a setting.
    ShellDatas().ShowMsg_Finish_SaveDivided = true;
    const QString target = Out(QStringLiteral("fail.txt"));
    ModalScript script({{QStringLiteral("SaveDividedFileForm"), [&](QWidget* d) {
                             auto* f = static_cast<TSaveDividedFileForm*>(d);
                             f->FileNameComboBox->setEditText(target);
                             f->ChangeFileNameCheck->setChecked(false);
                             f->Msg_Finish_Check->setChecked(true);
                             ClickLater(f->OkBtn);
                         }}});
    {
        // The inner block ends the fault right after the command, before the checks run.
        plat::ScopedWriteFault fault(4);
        // No result is taken from the command. Its outcome is judged by the messages, the change
        // count and the files on disk.
        w->CHI_SaveDividedFileItemClick();
    }
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(fx.responder.Shown.empty());  // the failure is told
    for (const auto& m : fx.responder.Shown)
        EXPECT_FALSE(m.Text.contains(QStringLiteral("は終了しました。"))) << m.Text.toStdString();
    EXPECT_EQ(w->Common()->C_FileChangeCount, changes);
    // Not even a partly written first piece may remain.
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("fail#0.txt"))));
    // The working flag has to be cleared on the failure path as well.
    EXPECT_FALSE(MirezaDatas().AppWorking);
}
