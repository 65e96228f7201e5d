// Saving line ranges as separate files: the repeat of the last set, the files written and their
// bytes, the checks before anything is written, the list kept in ".sal" files and in the registry,
// and the checks of the line-range dialog in their order and its line-number spinners.
#include "fileio/Lines_FileNameF.h"
#include "fileio/SaveAsLinesF.h"

#include "../documents/DocumentWindowFixture.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "foundation/M_Edits.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Regis.h"
#include "shell/Mireza_Datas.h"
#include "settings/ControlFontF.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace testsupport;

namespace {

// Runs the saving of line ranges from end to end: a document window is loaded from known bytes,
// sets are added to the form's tree, Execute writes them, and the files on disk are compared byte
// for byte. Other tests carry such sets through a ".sal" file or the registry, or work the
// line-range dialog, the tree's pop-up menu and its keys. Shared data such as ShellDatas and
// MirezaDatas carries the input of a new window, so it is filled before the window is created.
// Output paths built here lie in one folder of the test home, which a test can empty and list as a
// whole.
QString Out(const QString& name) {
    return PathInHome(QStringLiteral("out/") + name);
}

// "line1" CR LF ... "line<n>" without a last line end.
QByteArray NumberedLines(int n) {
    QByteArray b;
    // The last line gets no CR LF, so a range that reaches the end of the text must also come out
    // without one.
    for (int i = 1; i <= n; ++i) b += "line" + QByteArray::number(i) + (i < n ? "\r\n" : "");
    return b;
}

// Gives the bytes expected for a range counted from 1, both ends included, in a text of total
// lines. Only the line numbered total lacks its CR LF: 1 to 10 of 100 ends in "line10" CR LF,
// while 91 to 100 ends in a bare "line100".
QByteArray LinesFromTo(int from, int to, int total) {
    QByteArray b;
    for (int i = from; i <= to; ++i) b += "line" + QByteArray::number(i) + (i < total ? "\r\n" : "");
    return b;
}

// A document window over a file holding Bytes.
TChildEditorForm* OpenWith(DocumentWindowFixture& fx, const QString& Name, const QByteArray& Bytes) {
    const QString file = PathInHome(Name);
    WriteFile(file, Bytes);
    // The window takes its file and how to read it from these shared fields, so they have to be
    // set before CreateChildEditor is called.
    MirezaDatas().CurrentChildName = file;
    ShellDatas().CurrentLoadFileName = file;
    ShellDatas().CurrentChildCharCode = ccAuto;
    ShellDatas().OpenEmptyFileType = oefNone;
    TChildEditorForm* w = fx.main.CreateChildEditor();
    QCoreApplication::processEvents();
    return w;
}

// Texts of one set's child rows in tree order. The tests rely on row 0 being the first line and
// row 1 the last line, each written as counting base, slash and number ("1/5"), and on row 2 being
// the file name.
QStringList RowsOf(const TSaveAsLinesForm& f, int set) {
    QStringList rows;
    const QTreeWidgetItem* top = f.FileNameTreeView->topLevelItem(set);
    for (int i = 0; i < top->childCount(); ++i) rows << top->child(i)->text(0);
    return rows;
}

} // namespace

// Works on the records alone, without a window. Each case starts with one model record and lets
// the repeat append ranges of the same length: a count of 0 goes on until the text is used up, a
// positive count adds that many.
TEST(SaveAsLinesRepeat, ContinuesTheLastSetOverTheText) {
    struct Row {
        const char* what;
        int64_t begin, end;
        QString name;
        int32_t count;
        int64_t lines;
        QStringList names;  // every record after the repeat
    };
    // In the first case ranges of ten lines start at 0, 10, 20 and so on; the one starting at 100
    // is still added for a line count of 100, which gives eleven names. For "data#007" the zeros
    // belong to the fixed part and only the 7 is counted, so 9 is followed by "#0010" and not by
    // "#010".
    const Row rows[] = {
        {"count 0 runs to the end", 0, 9, "/o/out.txt", 0, 100,
         {"/o/out#0.txt", "/o/out#1.txt", "/o/out#2.txt", "/o/out#3.txt", "/o/out#4.txt", "/o/out#5.txt",
          "/o/out#6.txt", "/o/out#7.txt", "/o/out#8.txt", "/o/out#9.txt", "/o/out#10.txt"}},
        {"count 2", 0, 9, "/o/out.txt", 2, 100, {"/o/out#0.txt", "/o/out#1.txt", "/o/out#2.txt"}},
        {"a numbered name goes on", 20, 29, "/o/part#3.txt", 2, 100, {"/o/part#3.txt", "/o/part#4.txt", "/o/part#5.txt"}},
        {"padding stays in the base", 0, 9, "/o/data#007.txt", 3, 100,
         {"/o/data#007.txt", "/o/data#008.txt", "/o/data#009.txt", "/o/data#0010.txt"}},
        {"no extension", 0, 49, "/o/plain", 0, 100, {"/o/plain#0", "/o/plain#1", "/o/plain#2"}},
        {"first after last adds nothing", 9, 5, "/o/out.txt", 0, 100, {"/o/out.txt"}},
        {"last line past the count adds nothing", 90, 101, "/o/out.txt", 0, 100, {"/o/out.txt"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::vector<TSaveAsLinesInfo> list(1);
        list[0] = {r.begin, r.end, r.name, 4, 333, 1};
        // The list is changed in place, and the model itself is renamed: "/o/out.txt" becomes
        // "/o/out#0.txt" as soon as something is appended. When nothing can be added, the model
        // keeps its plain name.
        AddSaveAsLinesInfo(list, r.count, r.lines);
        QStringList names;
        for (const TSaveAsLinesInfo& i : list) names << i.FileName;
        EXPECT_EQ(names, r.names);
        // Starts at the second record so that each can be compared with the one before: ranges
        // must follow on without gap or overlap, keep the model's length, and carry its three code
        // settings unchanged.
        for (size_t k = 1; k < list.size(); ++k) {
            EXPECT_EQ(list[k].BeginLine, list[k - 1].EndLine + 1);
            EXPECT_EQ(list[k].EndLine - list[k].BeginLine, r.end - r.begin);
            EXPECT_EQ(list[k].CharCodeIndex, 4);
            EXPECT_EQ(list[k].LineEndCodeSet, 333);
            EXPECT_EQ(list[k].CtrlCodeSet, 1);
        }
    }
    // However long the text, one repeat makes at most 1,000 records.
    std::vector<TSaveAsLinesInfo> list(1);
    // A range of a single line over a text of 5000 would need thousands of records, so the limit
    // is what ends the repeat; the size expected is the model plus 1,000.
    list[0] = {0, 0, "/o/a.txt", 0, -1, 3};
    AddSaveAsLinesInfo(list, 0, 5000);
    EXPECT_EQ(list.size(), 1001u);
}

TEST(SaveAsLinesWindow, RepeatWritesEveryRangeAndKeepsTheSets) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = OpenWith(fx, QStringLiteral("docs/hundred.txt"), NumberedLines(100));
    ASSERT_TRUE(w);
    TSaveAsLinesForm form;
    form.SaveAsLines_EditorsType = 1;
    form.SaveAsLines_Editors = w->ChildEditor;
    form.AddTreeView(false, 1, 10, Out(QStringLiteral("out.txt")), 1, -1, 3);
    form.RepeatCheck->setChecked(true);
    ShellDatas().ShowMsg_Finish_SaveAsLines = true;
    EXPECT_TRUE(form.Execute(w->ChildEditor->ActiveEditor()));
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(ReadFile(Out(QStringLiteral("out#%1.txt").arg(i))), LinesFromTo(i * 10 + 1, i * 10 + 10, 100)) << i;
    // An eleventh range would lie wholly past the text, and the model is written under its
    // numbered name, so neither of these two files may appear.
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("out#10.txt"))));
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("out.txt"))));
    // The repeat's records do not go back into the tree. The form still holds the one set with its
    // plain name, and that lets the second Execute below start from the same model.
    EXPECT_EQ(form.SetCount(), 1);
    EXPECT_EQ(RowsOf(form, 0)[2], Out(QStringLiteral("out.txt")));
    EXPECT_EQ(fx.responder.LastText(), QStringLiteral("「行を指定して保存」は終了しました。"));

    // With a count of 2 only the model and two more files are written.
    QDir(PathInHome(QStringLiteral("out"))).removeRecursively();
    // An empty folder makes the listing below show this run's files only, and it spares the run
    // the question about existing files.
    QDir().mkpath(PathInHome(QStringLiteral("out")));
    form.RepeatCountEdit->setValue(2);
    EXPECT_TRUE(form.Execute(w->ChildEditor->ActiveEditor()));
    EXPECT_EQ(QDir(PathInHome(QStringLiteral("out"))).entryList(QDir::Files),
              (QStringList{"out#0.txt", "out#1.txt", "out#2.txt"}));
}

TEST(SaveAsLinesWindow, TargetsAreCheckedBeforeAnythingIsWritten) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = OpenWith(fx, QStringLiteral("docs/ten.txt"), NumberedLines(10));
    ASSERT_TRUE(w);
    TCustomEditor* pane = w->ChildEditor->ActiveEditor();
    TSaveAsLinesForm form;
    form.SaveAsLines_EditorsType = 1;
    form.SaveAsLines_Editors = w->ChildEditor;
    // Two of the three targets exist already, with contents that differ from what would be
    // written, so both an overwrite and its absence can be seen.
    WriteFile(Out(QStringLiteral("b.txt")), "old b");
    WriteFile(Out(QStringLiteral("c.txt")), "old c");
    form.AddTreeView(false, 1, 2, Out(QStringLiteral("a.txt")), 1, -1, 3);
    form.AddTreeView(false, 3, 4, Out(QStringLiteral("b.txt")), 1, -1, 3);
    form.AddTreeView(false, 5, 6, Out(QStringLiteral("c.txt")), 1, -1, 3);

    // Refused: one question names both existing files, and nothing is written.
    fx.responder.Shown.clear();
    fx.responder.Answer({mrNo});
    EXPECT_FALSE(form.Execute(pane));
    // A single message for two existing files shows that the targets are gathered first and asked
    // about together.
    ASSERT_EQ(fx.responder.Shown.size(), 1u);
    EXPECT_TRUE(fx.responder.Shown[0].Text.contains(Out(QStringLiteral("b.txt"))));
    EXPECT_TRUE(fx.responder.Shown[0].Text.contains(Out(QStringLiteral("c.txt"))));
    // The set for a.txt comes first and conflicts with nothing. Its absence shows that the
    // question is put before the first write, not on reaching b.txt.
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("a.txt"))));
    EXPECT_EQ(ReadFile(Out(QStringLiteral("b.txt"))), QByteArray("old b"));

    // Agreed once: every file is written.
    fx.responder.Shown.clear();
    fx.responder.Answer({mrYes});
    EXPECT_TRUE(form.Execute(pane));
    EXPECT_EQ(ReadFile(Out(QStringLiteral("b.txt"))), QByteArray("line3\r\nline4\r\n"));
    EXPECT_EQ(ReadFile(Out(QStringLiteral("a.txt"))), QByteArray("line1\r\nline2\r\n"));

    // A set aimed at the document's own file is refused, and the others are not written either.
    QFile::remove(Out(QStringLiteral("a.txt")));
    // The refused set is the last of four, while a.txt belongs to the first, so a.txt would exist
    // if each target were checked only when its turn came.
    form.AddTreeView(false, 7, 8, w->Common()->C_CurrentFileName, 1, -1, 3);
    fx.responder.Shown.clear();
    EXPECT_FALSE(form.Execute(pane));
    ASSERT_FALSE(fx.responder.Shown.empty());
    // The files b.txt and c.txt still exist at this point, so finding this text in the first
    // message also shows that the document's own file is checked ahead of the question about
    // overwriting.
    EXPECT_TRUE(fx.responder.Shown[0].Text.contains(QStringLiteral("保存元のファイル")));
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("a.txt"))));
    EXPECT_EQ(ReadFile(w->Common()->C_CurrentFileName), NumberedLines(10));
}

TEST(SaveAsLinesWindow, AFailedRangeIsNoFinishedSave) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = OpenWith(fx, QStringLiteral("docs/ten.txt"), NumberedLines(10));
    ASSERT_TRUE(w);
    TSaveAsLinesForm form;
    form.SaveAsLines_EditorsType = 1;
    // The second target's folder is a file: that range cannot be written.
    WriteFile(Out(QStringLiteral("blocker")), "x");
    // This range can be written. Execute must still report failure because of the range after it.
    form.AddTreeView(false, 1, 2, Out(QStringLiteral("a.txt")), 1, -1, 3);
    form.AddTreeView(false, 3, 4, Out(QStringLiteral("blocker/b.txt")), 1, -1, 3);
    // With the finish message switched on, its absence below is due to the failed range and not to
    // the setting.
    ShellDatas().ShowMsg_Finish_SaveAsLines = true;
    fx.responder.Shown.clear();
    EXPECT_FALSE(form.Execute(w->ChildEditor->ActiveEditor()));
    // The failure may bring messages of its own, so all of them are searched, not just the last.
    for (const auto& shown : fx.responder.Shown) EXPECT_FALSE(shown.Text.contains(QStringLiteral("終了しました")));
}

TEST(SaveAsLinesFiles, SalFileRoundTripAndItsChecks) {
    ScriptedResponder responder;
    const QString sal = PathInHome(QStringLiteral("sets/list.sal"));
    {
        TSaveAsLinesForm a;
        a.AddTreeView(false, 5, 9, QStringLiteral("/x/one.txt"), 8, 333, 1);
        // The second set differs from the first in every argument, counting base included, so
        // mixed-up sets would show. Its name has a character outside ASCII, which must survive the
        // file.
        a.AddTreeView(true, 0, 0, QStringLiteral("/x/二.txt"), 0, -10, 3);
        a.RepeatCheck->setChecked(true);
        a.RepeatCountEdit->setValue(7);
        ASSERT_TRUE(a.SaveFileInfos(sal));
        const QByteArray bytes = ReadFile(sal);
        // These two bytes are the UTF-16LE byte order mark, without which LoadFileInfos refuses a
        // file.
        ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
        TSaveAsLinesForm b;
        // Loading must replace what the form holds. If it appended, the count below would be 3.
        b.AddTreeView(false, 1, 1, QStringLiteral("/x/stale.txt"), 0, -1, 3);
        ASSERT_TRUE(b.LoadFileInfos(sal));
        ASSERT_EQ(b.SetCount(), 2);
        EXPECT_EQ(RowsOf(b, 0), RowsOf(a, 0));
        EXPECT_EQ(RowsOf(b, 1), RowsOf(a, 1));
        EXPECT_TRUE(b.RepeatCheck->isChecked());
        EXPECT_EQ(b.RepeatCountEdit->value(), 7);
        // Reads the file by key, apart from the form, to pin its layout: one section per set,
        // named by its index from 0, and a common section for the count. The first line is stored
        // as shown to the user, so 5 counted from 1 stays "5".
        const TM_MemIniFile ini(sal);
        EXPECT_EQ(ini.ReadString(QStringLiteral("1"), QStringLiteral("FromZero"), {}), QStringLiteral("1"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("0"), QStringLiteral("BeginLine"), {}), QStringLiteral("5"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("共通"), QStringLiteral("Count"), {}), QStringLiteral("2"));
    }
    // "Count" 0 empties the list and still applies the repeat settings.
    {
        // The file is made through the ini class so that it has the encoding the loader asks for;
        // the plain file further down is written as raw bytes for the opposite reason.
        TM_MemIniFile ini(PathInHome(QStringLiteral("sets/none.sal")));
        ini.WriteBool(QStringLiteral("共通"), QStringLiteral("DoRepeat"), true);
        ini.WriteString(QStringLiteral("共通"), QStringLiteral("RepeatCount"), QStringLiteral("3"));
        ini.WriteInteger(QStringLiteral("共通"), QStringLiteral("Count"), 0);
        ini.UpdateFile();
        TSaveAsLinesForm c;
        c.AddTreeView(false, 1, 1, QStringLiteral("/x/stale.txt"), 0, -1, 3);
        ASSERT_TRUE(c.LoadFileInfos(ini.FileName()));
        EXPECT_EQ(c.SetCount(), 0);
        EXPECT_TRUE(c.RepeatCheck->isChecked());
        EXPECT_EQ(c.RepeatCountEdit->value(), 3);
    }
    // A file without the UTF-16LE mark is told about and leaves the list empty.
    {
        const QString plain = PathInHome(QStringLiteral("sets/plain.sal"));
        WriteFile(plain, "[共通]\r\nCount=1\r\n");
        TSaveAsLinesForm d;
        d.AddTreeView(false, 1, 1, QStringLiteral("/x/stale.txt"), 0, -1, 3);
        responder.Shown.clear();
        // The load fails, yet the set that was in the list is gone as well: a refused file does
        // not bring the old list back.
        EXPECT_FALSE(d.LoadFileInfos(plain));
        EXPECT_EQ(d.SetCount(), 0);
        ASSERT_FALSE(responder.Shown.empty());
        EXPECT_TRUE(responder.LastText().contains(QStringLiteral("UTF-16LE(BOM)ではありません。")));
    }
    // Writing keeps the file's permissions; a read-only file is refused with a message.
    {
        TSaveAsLinesForm e;
        e.AddTreeView(false, 1, 2, QStringLiteral("/x/e.txt"), 0, -1, 3);
        // A mode that leaves others without access is unlikely to be what a newly created file
        // gets, so finding it again after the save means it was carried over.
        ASSERT_EQ(chmod(QFile::encodeName(sal).constData(), 0640), 0);
        ASSERT_TRUE(e.SaveFileInfos(sal));
        struct stat st{};
        ASSERT_EQ(stat(QFile::encodeName(sal).constData(), &st), 0);
        // The mask drops the file type bits, which stat returns in the same field.
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        ASSERT_EQ(chmod(QFile::encodeName(sal).constData(), 0444), 0);
        const QByteArray before = ReadFile(sal);
        responder.Shown.clear();
        // The added set makes the content to be saved differ from the file, so equal bytes
        // afterwards prove that nothing was written.
        e.AddTreeView(false, 3, 4, QStringLiteral("/x/f.txt"), 0, -1, 3);
        EXPECT_FALSE(e.SaveFileInfos(sal));
        EXPECT_EQ(ReadFile(sal), before);
        EXPECT_TRUE(responder.LastText().contains(QStringLiteral("書き込み禁止")));
        // Under POSIX a rename over a read-only file needs write access to the folder only, so the
        // mode is compared as well as the bytes.
        ASSERT_EQ(stat(QFile::encodeName(sal).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0444u);
    }
}

// A damaged count reads up to the last set the file holds: a huge count neither freezes nor fills
// memory, a set the file lacks before that one comes with the defaults, and the sets that are there are all kept.
TEST(SaveAsLinesFiles, TheCountIsBoundByTheSetsTheFileHolds) {
    ScriptedResponder responder;
    struct Case {
        const char* Count;
        std::vector<int> Sets;   // sections written
        QStringList Names;       // file names of the sets read, in order
    };
    // The sets read are the smaller of "Count" and the highest section number plus one. Count 3
    // with sections 0 and 2 gives three sets, the middle one with an empty name; count 4 with
    // section 1 alone gives two. Count 2 with three sections stops after two. A negative count or
    // one that is no number reads as 0.
    const Case cases[] = {
        {"2000000000", {0, 1}, {"/x/0.txt", "/x/1.txt"}},
        {"2147483647", {}, {}},
        {"3", {0, 2}, {"/x/0.txt", "", "/x/2.txt"}},
        {"4", {1}, {"", "/x/1.txt"}},
        {"2", {0, 1, 2}, {"/x/0.txt", "/x/1.txt"}},
        {"-2147483648", {0}, {}},
        {"many", {0}, {}},
    };
    for (const Case& c : cases) {
        const QString sal = PathInHome(QStringLiteral("sets/count.sal"));
        // All cases use the same path. Sections left over from the case before would otherwise
        // raise the number of sets read.
        QFile::remove(sal);
        TM_MemIniFile ini(sal);
        ini.WriteString(QStringLiteral("共通"), QStringLiteral("Count"), QString::fromLatin1(c.Count));
        for (int n : c.Sets) {
            ini.WriteString(QString::number(n), QStringLiteral("BeginLine"), QStringLiteral("1"));
            ini.WriteString(QString::number(n), QStringLiteral("EndLine"), QStringLiteral("2"));
            ini.WriteString(QString::number(n), QStringLiteral("FileName"), QStringLiteral("/x/%1.txt").arg(n));
        }
        ini.UpdateFile();
        TSaveAsLinesForm f;
        ASSERT_TRUE(f.LoadFileInfos(sal)) << c.Count;
        QStringList names;
        for (int i = 0; i < f.SetCount(); ++i) names << RowsOf(f, i).value(2);
        EXPECT_EQ(names, c.Names) << c.Count;
    }
    // A damaged count is put right silently, so no case may have shown a message.
    EXPECT_TRUE(responder.Shown.empty());
}

TEST(SaveAsLinesRegistry, TheListComesBackInItsOrder) {
    ScriptedResponder responder;
    plat::InstanceChannel channel;
    channel.Listen();
    // The channel and the instance number are set before RegisOpen. The channel is a local object,
    // so the shared pointer to it is cleared again at the end, after RegisClose.
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = 0;
    RegisOpen();
    {
        TSaveAsLinesForm a;
        for (int i = 0; i < 12; ++i)
            a.AddTreeView(i % 2, i * 10 + 1, i * 10 + 5, QStringLiteral("/x/set%1.txt").arg(i), i % 11, -1, 3);
        a.RepeatCheck->setChecked(true);
        a.RegisWrite();
        TSaveAsLinesForm b;
        b.RegisRead();
        ASSERT_EQ(b.SetCount(), 12);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(RowsOf(b, i), RowsOf(a, i)) << i;
            // Captions count from 1 while the index counts from 0. Twelve sets take the keys past
            // 9, so reading them in text order, with 10 ahead of 2, would fail here.
            EXPECT_EQ(b.FileNameTreeView->topLevelItem(i)->text(0), QStringLiteral("情報セット No.%1").arg(i + 1));
        }
        EXPECT_TRUE(b.RepeatCheck->isChecked());
    }
    // An empty "Start" or "Stop" reads as the first line counted from 1.
    {
        TSaveAsLinesForm c;
        TRegistry* reg = AppRegistry();
        // Set 0 lies under the common path followed by its index. The false argument opens an
        // existing key without creating one, so this step depends on the block above having
        // written the list.
        ASSERT_TRUE(reg->OpenKey(c.SelfRegPath_Common + QStringLiteral("0"), false));
        reg->WriteString(QStringLiteral("Start"), QString());
        reg->WriteString(QStringLiteral("Stop"), QString());
        reg->CloseKey();
        c.RegisRead();
        ASSERT_EQ(c.SetCount(), 12);
        EXPECT_EQ(RowsOf(c, 0)[0], QStringLiteral("1/1"));
        EXPECT_EQ(RowsOf(c, 0)[1], QStringLiteral("1/1"));
    }
    RegisClose();
    MirezaDatas().AppChannel = nullptr;
}

TEST(SaveAsLinesWindow, DeletingReselectsAndRenumbers) {
    ScriptedResponder responder;
    TSaveAsLinesForm f;
    for (int i = 0; i < 4; ++i) f.AddTreeView(false, i + 1, i + 1, QStringLiteral("/x/%1.txt").arg(i), 0, -1, 3);
    // The current item is a row inside the second set, not its caption. Delete must remove the
    // whole set the row belongs to.
    f.FileNameTreeView->setCurrentItem(f.FileNameTreeView->topLevelItem(1)->child(4));
    responder.Answer({mrYes});
    f.Delete();
    ASSERT_EQ(f.SetCount(), 3);
    // The set that followed moves up to index 1, becomes current and is renumbered from No.3 to
    // No.2, while its file name shows that it is the old third set.
    EXPECT_EQ(f.FileNameTreeView->currentItem(), f.FileNameTreeView->topLevelItem(1));
    EXPECT_EQ(f.FileNameTreeView->currentItem()->text(0), QStringLiteral("情報セット No.2"));
    EXPECT_EQ(RowsOf(f, 1)[2], QStringLiteral("/x/2.txt"));
    f.FileNameTreeView->setCurrentItem(f.FileNameTreeView->topLevelItem(2));
    responder.Answer({mrNo});
    f.Delete();
    EXPECT_EQ(f.SetCount(), 3);
    responder.Answer({mrYes});
    f.Delete();
    ASSERT_EQ(f.SetCount(), 2);
    // The deleted set was the last one, so no set follows it and the selection falls back to the
    // one before.
    EXPECT_EQ(f.FileNameTreeView->currentItem(), f.FileNameTreeView->topLevelItem(1));
}

TEST(LineRangeDialog, ChecksInTheirOrder) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open(QStringLiteral("docs/lines.txt"));
    ASSERT_TRUE(w);
    ASSERT_EQ(fx.main.GetEditors(), w->ChildEditor);
    const QString existing = PathInHome(QStringLiteral("out/exists.txt"));
    WriteFile(existing, "keep");
    struct Row {
        const char* what;
        bool fromZero;
        QString begin, end, name;
        bool changing;
        bool accepted;
        QString message;  // part of the one message shown; empty: none
    };
    const QString fresh = PathInHome(QStringLiteral("out/new.txt"));
    const QString used = QStringLiteral("/x/used.txt");
    // The text has 1234 lines, so the highest first line is 1234 counted from 1 and 1233 counted
    // from 0. Only the first line is held against the text: 1233 to 2000 is accepted, 1235 to 1300
    // is not. Numbers may carry grouping commas.
    const Row rows[] = {
        {"whole text from 1", false, "1", "1,234", fresh, false, true, {}},
        {"last line from 1", false, "1234", "1234", fresh, false, true, {}},
        {"past the text from 1", false, "1235", "1300", fresh, false, false, "の行数は 1,234 行 です。"},
        {"zero from 0", true, "0", "0", fresh, false, true, {}},
        {"last line from 0", true, "1233", "2000", fresh, false, true, {}},
        {"past the text from 0", true, "1234", "1234", fresh, false, false, "の行数は 1,233 行 です。"},
        {"first after last", false, "5", "3", fresh, false, false, "初めの行は終わりの行より"},
        {"empty first line", false, "", "3", fresh, false, false, {}},
        {"empty name", false, "1", "3", "", false, false, {}},
        {"name used by another set", false, "1", "3", used, false, false, "は既に使われています。"},
        {"a changed set keeps its name", false, "1", "3", used, true, true, {}},
        {"existing file refused", false, "1", "3", existing, false, false, "keep"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TSaveAsLinesForm list;
        list.SaveAsLines_EditorsType = 1;
        list.SaveAsLines_Editors = w->ChildEditor;
        list.AddTreeView(false, 1, 1, used, 0, -1, 3);
        list.FileNameTreeView->setCurrentItem(list.FileNameTreeView->topLevelItem(0));
        // When changing, the dialog writes to the current set instead of adding one, and that
        // set's own name does not count as used. The same name is refused when a set is added.
        list.Changing = r.changing;
        // The dialog deletes itself once it closes on acceptance.
        QPointer<TLines_FileNameForm> d = new TLines_FileNameForm(&list);
        // The dialog's input is a group of plain fields. They are filled before show, because
        // showing it builds the line-count label and the boxes from them.
        d->SaveAsLines = &list;
        d->UseEditors = w->ChildEditor;
        d->UseEditorsType = 1;
        d->IsFromZero = r.fromZero;
        d->OriginalFileName = QStringLiteral("/docs/lines.txt");
        d->OriginalLastReturnLine = 1234;
        d->show();
        EXPECT_EQ(d->LineCountLabel->text(), r.fromZero ? QStringLiteral("行数： 0 ～ 1,233 行")
                                                        : QStringLiteral("行数： 1 ～ 1,234 行"));
        // Filled after show, which would otherwise overwrite these texts.
        d->BeginLineEdit->setText(r.begin);
        d->EndLineEdit->setText(r.end);
        d->FileNameComboBox->setEditText(r.name);
        fx.responder.Shown.clear();
        // Only the existing file leads to a question; answering No is what makes the dialog refuse
        // that row.
        if (r.name == existing) fx.responder.Answer({mrNo});
        d->Exec();
        // The guarded pointer turns null if the dialog deleted itself, so its result may be read
        // only while it is still set.
        if (d) EXPECT_EQ(d->Line_FileNameResult, r.accepted);
        else EXPECT_TRUE(r.accepted) << "only an accepted dialog closes";
        // The word "keep" is not a message text but marks the row where one question is expected
        // without comparing its wording. An empty message means silence, also for the two refused
        // rows with an empty first line or an empty name.
        if (r.message.isEmpty() || r.message == QStringLiteral("keep")) {
            EXPECT_EQ(fx.responder.Shown.size(), r.message.isEmpty() ? 0u : 1u);
        } else {
            ASSERT_EQ(fx.responder.Shown.size(), 1u);
            EXPECT_TRUE(fx.responder.Shown[0].Text.contains(r.message)) << fx.responder.Shown[0].Text.toStdString();
        }
        if (r.accepted) {
            // A changed set stays at index 0; a new one is appended after the set already there,
            // at index 1.
            const int set = r.changing ? 0 : 1;
            ASSERT_EQ(list.SetCount(), r.changing ? 1 : 2);
            const QString prefix = r.fromZero ? QStringLiteral("0/") : QStringLiteral("1/");
            QString begin = r.begin, end = r.end;
            // The tree holds plain digits, so "1,234" typed into the box is expected as "1/1234".
            begin.remove(u',');
            end.remove(u',');
            EXPECT_EQ(RowsOf(list, set)[0], prefix + begin);
            EXPECT_EQ(RowsOf(list, set)[1], prefix + end);
            EXPECT_EQ(RowsOf(list, set)[2], r.name);
        } else {
            EXPECT_EQ(list.SetCount(), 1);
            // A refused dialog stays open for correction and is therefore not deleted; the test
            // has to close it itself.
            ASSERT_TRUE(d);
            EXPECT_TRUE(d->isVisible());
            d->close();
        }
        QCoreApplication::processEvents();
    }
    // Accepting the dialog only fills the list, so the existing file must still hold its bytes
    // after all the rows.
    EXPECT_EQ(ReadFile(existing), QByteArray("keep"));
}

namespace {

// One step of a spinner by a press on its upper (Up) or lower triangle, held for one repeat tick.
void StepSpinner(TIncDec* Spin, bool Up) {
    // The point lies two pixels inside the top or the bottom edge, in the middle of the width: for
    // a height of 20 that is y = 2 or y = 17.
    const QPoint at(Spin->width() / 2, Up ? 2 : Spin->height() - 3);
    QTest::mousePress(Spin, Qt::LeftButton, Qt::NoModifier, at);
    // The press chooses the direction and the tick makes the step. Calling it directly avoids
    // waiting for the real timer, whose ticks could add further steps.
    Spin->TimerTick();
    QTest::mouseRelease(Spin, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace

TEST(LineRangeDialog, SpinnersFollowTheBoxesWithinTheCountingsLeast) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open(QStringLiteral("docs/lines.txt"));
    ASSERT_TRUE(w);
    TSaveAsLinesForm list;
    list.SaveAsLines_EditorsType = 1;
    list.SaveAsLines_Editors = w->ChildEditor;
    auto* d = new TLines_FileNameForm(&list);
    d->SaveAsLines = &list;
    d->UseEditors = w->ChildEditor;
    d->UseEditorsType = 1;
    d->OriginalLastReturnLine = 1234;
    // The two values differ so that swapped boxes would show. The last line starts at the lowest
    // number allowed when counting from 1.
    d->BeginLine = 7;
    d->EndLine = 1;
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    // Showing fills both boxes and their spinners.
    EXPECT_EQ(d->BeginLineIncDec->Count(), 7);
    EXPECT_EQ(d->BeginLineIncDec->Max(), 102400000000000LL);
    // A number typed into a box moves its spinner; a spinner writes its count into its box.
    d->BeginLineEdit->selectAll();
    // The selected text is replaced by the typing; without the selection the digits would join the
    // 7 already in the box.
    QTest::keyClicks(d->BeginLineEdit, QStringLiteral("12345"));
    // EditText gives the text as displayed, with grouping commas, while Text gives the bare
    // digits, which is why both forms of the same number are expected in this test.
    EXPECT_EQ(d->BeginLineEdit->EditText(), QStringLiteral("12,345"));
    EXPECT_EQ(d->BeginLineIncDec->Count(), 12345);
    StepSpinner(d->BeginLineIncDec, true);
    EXPECT_EQ(d->BeginLineEdit->EditText(), QStringLiteral("12,346"));
    // Counting from 1 the last-line spinner stops at 1; counting from 0 it goes down to 0, and the
    // numbers in the boxes stay as they were when the counting changes.
    StepSpinner(d->EndLineIncDec, false);
    // The box already held 1, so the downward step had no effect.
    EXPECT_EQ(d->EndLineEdit->Text(), QStringLiteral("1"));
    QTest::mouseClick(d->FromZeroCheck, Qt::LeftButton);
    EXPECT_TRUE(d->IsFromZero);
    EXPECT_EQ(d->EndLineEdit->Text(), QStringLiteral("1"));
    EXPECT_EQ(d->BeginLineEdit->Text(), QStringLiteral("12346"));
    // The lower limit of the box follows the counting too, and the same downward step that was
    // stopped before now reaches 0.
    EXPECT_EQ(d->BeginLineEdit->IntMin(), 0);
    StepSpinner(d->EndLineIncDec, false);
    EXPECT_EQ(d->EndLineEdit->Text(), QStringLiteral("0"));
    EXPECT_EQ(d->EndLineIncDec->Count(), 0);
    // The spinner used last marks the box the line buttons fill.
    EXPECT_EQ(d->FocusType, 2);
    EXPECT_TRUE(d->EndLineLabel->font().bold());
    StepSpinner(d->BeginLineIncDec, false);
    EXPECT_EQ(d->FocusType, 1);
    EXPECT_EQ(d->BeginLineEdit->Text(), QStringLiteral("12345"));
    d->close();
}

// The list's pop-up offers adding only with the document the lines come from, changing and deleting
// only with a chosen set.
TEST(SaveAsLinesWindow, PopupItemsNeedTheirDocumentAndAChosenSet) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = OpenWith(fx, QStringLiteral("docs/ten.txt"), NumberedLines(10));
    ASSERT_TRUE(w);
    TSaveAsLinesForm f;
    f.show();
    // Sends the tree's context-menu signal as a right click would, which makes the form set the
    // state of its items, then collects the enabled ones in a fixed order so that the lists can be
    // compared directly. The pop-up is hidden again before the next case.
    const auto offered = [&] {
        emit f.FileNameTreeView->customContextMenuRequested(QPoint(5, 5));
        QStringList on;
        for (const char* n : {"AddPopItem", "ChangePopItem", "DeletePopItem", "ReadPopItem"})
            if (f.TreePopupMenu->findChild<QAction*>(QLatin1String(n))->isEnabled()) on << QLatin1String(n);
        f.TreePopupMenu->hide();
        return on;
    };
    const struct {
        const char* What;
        bool Document;
        int Sets;
        bool Chosen;
        QStringList Offered;
    } cases[] = {
        {"nothing", false, 0, false, {"ReadPopItem"}},
        {"a document, no set", true, 0, false, {"AddPopItem", "ReadPopItem"}},
        {"sets, none chosen", true, 2, false, {"AddPopItem", "ReadPopItem"}},
        {"a chosen set", true, 2, true, {"AddPopItem", "ChangePopItem", "DeletePopItem", "ReadPopItem"}},
        {"a chosen set without the document",
         false,
         2,
         true,
         {"ChangePopItem", "DeletePopItem", "ReadPopItem"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        f.FileNameTreeView->clear();
        f.SaveAsLines_EditorsType = 1;
        // A null editor stands for the missing document; the type stays at 1 in all cases, so it
        // is the pointer alone that decides whether adding is offered.
        f.SaveAsLines_Editors = c.Document ? w->ChildEditor : nullptr;
        for (int i = 0; i < c.Sets; ++i)
            f.AddTreeView(false, i + 1, i + 1, QStringLiteral("/x/%1.txt").arg(i), 0, -1, 3);
        // The current item is set in both directions, because adding sets may itself leave one
        // current.
        f.FileNameTreeView->setCurrentItem(c.Chosen ? f.FileNameTreeView->topLevelItem(1) : nullptr);
        EXPECT_EQ(offered(), c.Offered);
    }
    f.hide();
}

// Left and Right with their modifiers, and the pop-up's expand and collapse items, reach the selected
// set, it and those above or below, or all sets; Alt+Right opens all and then closes the selected one.
TEST(SaveAsLinesWindow, ExpandAndCollapseBySetsAroundTheSelection) {
    TSaveAsLinesForm f;
    f.show();
    for (int i = 0; i < 5; ++i)
        f.AddTreeView(false, i + 1, i + 1, QStringLiteral("/x/%1.txt").arg(i), 0, -1, 3);
    QTreeWidget* tree = f.FileNameTreeView;
    // One character per set from top to bottom, plus for open and minus for closed, so "--+--"
    // means that only the third of five is open.
    const auto state = [&] {
        QString s;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            s += tree->topLevelItem(i)->isExpanded() ? u'+' : u'-';
        return s;
    };
    // Brings the tree to a uniform state with the third set current. Two sets lie above it and two
    // below, so each direction of a command can be told apart.
    const auto start = [&](bool expanded) {
        expanded ? tree->expandAll() : tree->collapseAll();
        tree->setCurrentItem(tree->topLevelItem(2));
    };
    // The expanding cases start from "-----" and the collapsing ones from "+++++". Shift+Right
    // thus opens the selected set and the two above it, "+++--", and Ctrl+Left closes it and the
    // two below, "++---".
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* item; // the pop-up item that does the same, or none
        QString after;
    } cases[] = {
        {Qt::Key_Right, Qt::NoModifier, "ExpandCurrentPopItem", QStringLiteral("--+--")},
        {Qt::Key_Right, Qt::ShiftModifier, "ExpandUpperPopItem", QStringLiteral("+++--")},
        {Qt::Key_Right, Qt::ControlModifier, "ExpandLowerPopItem", QStringLiteral("--+++")},
        {Qt::Key_Right, Qt::AltModifier, nullptr, QStringLiteral("++-++")},
        {Qt::Key_Left, Qt::NoModifier, "CollapseCurrentPopItem", QStringLiteral("++-++")},
        {Qt::Key_Left, Qt::ShiftModifier, "CollapseUpperPopItem", QStringLiteral("---++")},
        {Qt::Key_Left, Qt::ControlModifier, "CollapseLowerPopItem", QStringLiteral("++---")},
        {Qt::Key_Left, Qt::AltModifier, "CollapseAllPopItem", QStringLiteral("-----")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.key)) + " with " + std::to_string(int(c.mods)));
        const bool fromExpanded = c.key == Qt::Key_Left;
        start(fromExpanded);
        QTest::keyClick(tree, c.key, c.mods);
        EXPECT_EQ(state(), c.after);
        if (!c.item) continue;
        // The state is set up again so that the menu item has to do the work itself and does not
        // pass on what the key press left behind.
        start(fromExpanded);
        f.TreePopupMenu->findChild<QAction*>(QLatin1String(c.item))->trigger();
        EXPECT_EQ(state(), c.after) << c.item;
    }
    start(false);
    f.TreePopupMenu->findChild<QAction*>(QStringLiteral("ExpandAllPopItem"))->trigger();
    EXPECT_EQ(state(), QStringLiteral("+++++"));
    // Both sub-menus are offered with a chosen set only.
    const auto offered = [&] {
        emit tree->customContextMenuRequested(QPoint(5, 5));
        // Both sub-menus must be enabled for true. The false expected below therefore shows only
        // that at least one of them is disabled.
        const bool on =
            f.TreePopupMenu->findChild<QMenu*>(QStringLiteral("ExpandPopMenu"))->menuAction()->isEnabled() &&
            f.TreePopupMenu->findChild<QMenu*>(QStringLiteral("CollapsePopMenu"))->menuAction()->isEnabled();
        f.TreePopupMenu->hide();
        return on;
    };
    EXPECT_TRUE(offered());
    tree->setCurrentItem(nullptr);
    EXPECT_FALSE(offered());
    f.hide();
}

// The font item opens the list-font dialog on the list; the list's font is kept when the window
// closes and comes back with the next window.
TEST(SaveAsLinesWindow, TheListFontIsSetInTheFontDialogAndKept) {
    DocumentWindowFixture fx;
    QString family;
    {
        // The first window lives in its own block, so it is closed and destroyed before the second
        // is made, and the font can only come from what was kept.
        TSaveAsLinesForm f;
        f.show();
        f.TreePopupMenu->findChild<QAction*>(QStringLiteral("FontPopItem"))->trigger();
        TControlFontForm* font = ControlFontDatas().ControlFontForm;
        ASSERT_TRUE(font);
        // The shared font dialog must have been pointed at this list and told which kind of window
        // asked; otherwise a choice made in it would go to another list.
        EXPECT_EQ(font->ObjectListView.data(), f.FileNameTreeView);
        EXPECT_EQ(ControlFontDatas().TempControlFontShowType, cfsSaveAsLines);
        font->hide();
        QFont changed = f.FileNameTreeView->font();
        // The font is put on the list directly, with the dialog already hidden, so this part tests
        // the keeping of the font and not the dialog's own way of applying it.
        changed.setPointSize(17);
        family = changed.family();
        f.FileNameTreeView->setFont(changed);
        f.close();
    }
    TSaveAsLinesForm again;
    again.show();
    EXPECT_EQ(again.FileNameTreeView->font().pointSize(), 17);
    EXPECT_EQ(again.FileNameTreeView->font().family(), family);
    again.close();
}
