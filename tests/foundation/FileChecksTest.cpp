/*
 * Checks the questions and messages around opening, saving and naming files, and the helpers for
 * property windows, dotted lines, folder listings, cursors, starting programs and deriving file
 * names. Message boxes go to a ScriptedResponder, which records them in Shown and takes its
 * answers from those queued with Answer beforehand. BeepRecorder does the same for beeps through a
 * hook. Together they let a test check the wording, the default button and the silence of a call
 * without a user. Files are written below the test home.
 */
#include "Beep.h"
#include "FileAttributes.h"
#include "M_FileUtils.h"
#include "M_WinUtils.h"
#include "Mireza_Utils.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QThread>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::PathInHome;
using testsupport::WriteFile;

namespace {
// Records beeps instead of sounding them.
struct BeepRecorder {
    std::vector<uint32_t> kinds;
    BeepRecorder() {
        // The hook keeps a pointer to this object, so the recorder must stay at one address and
        // must not be copied while it is in use.
        plat::SetBeepHook([this](uint32_t k) { kinds.push_back(k); });
    }
    // Without this reset a later beep would call into a recorder that no longer exists.
    ~BeepRecorder() { plat::SetBeepHook({}); }
};
} // namespace

TEST(FileChecks, OpenFailuresTellTheReason) {
    ScriptedResponder boxes;
    BeepRecorder beeps;
    const QString file = PathInHome("o/a.txt");
    WriteFile(file, "x");
    EXPECT_TRUE(CanOpenFile(file));
    EXPECT_TRUE(CanOpenFile_Msg(file, true, nullptr));
    // A successful check must stay silent even though a beep was allowed.
    EXPECT_TRUE(boxes.Shown.empty());

    const QString missing = PathInHome("o") + "/none.txt";
    EXPECT_FALSE(CanOpenFile_Msg(missing, true, nullptr));
    // The box shows the folder with its slash, the file name and the reason on separate lines,
    // joined by CR LF.
    EXPECT_EQ(boxes.LastText(), PathInHome("o") + "/\r\nnone.txt\r\nファイルが見つかりません。");
    EXPECT_EQ(boxes.Shown.back().DlgType, mtInformation);
    // Stops the test here if nothing was recorded, since the next line reads element 0.
    ASSERT_EQ(beeps.kinds.size(), 1u);
    EXPECT_EQ(beeps.kinds[0], 0x40u);

    EXPECT_FALSE(CanOpenFile_Msg(testsupport::Home() + "/nofolder/x.txt", false, nullptr));
    // A missing folder has its own reason, different from that of a missing file in an existing
    // folder.
    EXPECT_TRUE(boxes.LastText().endsWith("パスが見つかりません。"));
    EXPECT_EQ(beeps.kinds.size(), 1u); // no beep asked for

    EXPECT_FALSE(CanOpenFile_Msg(PathInHome("o"), false, nullptr)); // a folder
    EXPECT_TRUE(boxes.LastText().endsWith("ファイルにアクセスできません。"));
}

TEST(FileChecks, SaveChecks) {
    ScriptedResponder boxes;
    BeepRecorder beeps;
    const QString file = PathInHome("s/a.txt");
    WriteFile(file, "keep");
    EXPECT_TRUE(CanSaveFile_Msg(file, true, nullptr));
    EXPECT_EQ(testsupport::ReadFile(file), QByteArray("keep")); // the check changes nothing
    // A name that does not exist yet passes, and the check must not leave an empty file behind.
    EXPECT_TRUE(CanSaveFile_Msg(PathInHome("s") + "/new.txt", true, nullptr));
    EXPECT_FALSE(QFile::exists(PathInHome("s") + "/new.txt"));
    // A missing folder passes too, unlike in the open check, so true is no promise that the folder
    // exists.
    EXPECT_TRUE(CanSaveFile_Msg(testsupport::Home() + "/nofolder/x.txt", true, nullptr));
    EXPECT_TRUE(boxes.Shown.empty());

    // A read-only file (no write bit) is refused, also for root.
    ::chmod(QFile::encodeName(file).constData(), 0444);
    EXPECT_FALSE(CanSaveFile_Msg(file, true, nullptr));
    EXPECT_EQ(boxes.LastText(), PathInHome("s") + "/\r\na.txt\r\nファイルにアクセスできません。");
    EXPECT_TRUE(beeps.kinds.empty()); // this check never beeps
    // A folder cannot be saved over, whatever its permissions.
    EXPECT_FALSE(CanSaveFile_Msg(PathInHome("s"), true, nullptr));
}

TEST(FileChecks, MessageTables) {
    // One code can have a different text for each direction: 39 and 112 are spelled out for saving
    // but get the general text for opening. 9999 stands for codes without an entry and shows both
    // general texts.
    struct Row {
        int code;
        const char* open;
        // Code 2 gives an empty string here, not the general text.
        const char* save;
    } rows[] = {
        {2, "ファイルが見つかりません。", ""},
        {5, "ファイルにアクセスできません。", "ファイルにアクセスできません。"},
        {32, "プロセスはファイルにアクセスできません。\r\n別のプロセスが使用中です。",
         "プロセスはファイルにアクセスできません。\r\n別のプロセスが使用中です。"},
        {39, "エラー：ファイルを開くことはできません。", "ディスクがいっぱいです。"},
        {112, "エラー：ファイルを開くことはできません。", "ディスクに十分な空き領域がありません。"},
        {4, "ファイルを開くことができません。", "エラー：ファイルを保存することはできません。"},
        {148, "指定されたパスは現在使用できません。", "指定されたパスは現在使用できません。"},
        {183, "エラー：ファイルを開くことはできません。", "既に存在するファイルを作成することはできません。"},
        {9999, "エラー：ファイルを開くことはできません。", "エラー：ファイルを保存することはできません。"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(OpenFailureMessage(r.code), QString::fromUtf8(r.open)) << r.code;
        EXPECT_EQ(SaveFailureMessage(r.code), QString::fromUtf8(r.save)) << r.code;
    }
}

TEST(FileChecks, NamesNewFilesAndBinaryQuestion) {
    ScriptedResponder boxes;
    BeepRecorder beeps;
    EXPECT_FALSE(IsFileNameNothing("a", true, nullptr));
    // True means the name is empty and the user has been told, so a caller should stop on true.
    EXPECT_TRUE(IsFileNameNothing("", true, nullptr));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("ファイル名を設定してください。"));
    // The count of one also proves that the call with a proper name did not beep.
    EXPECT_EQ(beeps.kinds.size(), 1u);

    const QString created = PathInHome("n/new.txt");
    WriteFile(created, "old");
    // An existing file is no obstacle: the call succeeds and the old content is gone.
    EXPECT_TRUE(CreateNewFile(created));
    EXPECT_TRUE(testsupport::ReadFile(created).isEmpty());
    EXPECT_FALSE(CreateNewFile(testsupport::Home() + "/nofolder/x.txt"));

    // Answers are used up in order, yes for the first question and no for the second, so they must
    // be queued before the calls.
    boxes.Answer({mrYes, mrNo});
    EXPECT_TRUE(DoOpenBinary("/d/b.bin", nullptr));
    EXPECT_EQ(boxes.LastText(),
              QStringLiteral("/d/\r\nb.bin\r\nはバイナリーファイルです。\r\n\r\nこのまま開きますか？\r\n\r\n"
                             "開くときの文字コードは Shift_JIS です。"));
    // No is the default, so a careless Enter does not open a binary file as text.
    EXPECT_EQ(boxes.Shown.back().DefaultButton, mbNo);
    EXPECT_FALSE(DoOpenBinary("/d/b.bin", nullptr));

    QString dir;
    GetDirFrom("/a/b.txt", dir);
    EXPECT_EQ(dir, QStringLiteral("/a/"));
    // A name without a slash must clear the result, since dir still holds "/a/" from the call
    // before.
    GetDirFrom("b.txt", dir);
    EXPECT_TRUE(dir.isEmpty());
}

TEST(FileChecks, ExtensionQuestion) {
    ScriptedResponder boxes;
    QString name = "/d/name.txt";
    // The name is passed by reference and may be changed; with the extension already there, no
    // question is asked.
    EXPECT_TRUE(MessageFileExt(name, ".txt"));
    EXPECT_TRUE(boxes.Shown.empty());

    name = "/d/name";
    boxes.Answer({mrYes});
    EXPECT_TRUE(MessageFileExt(name, ".txt"));
    // The box already names the completed file, and the extension is added to the caller's string
    // after a yes.
    EXPECT_EQ(name, QStringLiteral("/d/name.txt"));
    EXPECT_TRUE(boxes.LastText().startsWith("設定ファイル名は\r\n/d/name.txt\r\nです。\r\n"));
    EXPECT_EQ(boxes.Shown.back().DefaultButton, mbYes);

    name = "/d/name.";
    boxes.Answer({mrYes});
    EXPECT_TRUE(MessageFileExt(name, ".txt"));
    // A trailing dot is asked about as well, but nothing is appended to it.
    EXPECT_EQ(name, QStringLiteral("/d/name."));
    EXPECT_TRUE(boxes.LastText().startsWith("設定ファイル名は\r\n/d/name.\r\n"));

    name = "/d/name";
    boxes.Answer({mrNo});
    EXPECT_FALSE(MessageFileExt(name, ".txt"));
    // After a no the caller's name is untouched.
    EXPECT_EQ(name, QStringLiteral("/d/name"));
}

TEST(FileChecks, DrivesAndEncodingGroups) {
    ScriptedResponder boxes;
    // An empty path fails silently, while the relative path further down fails with a message.
    EXPECT_FALSE(DriveExists("", nullptr));
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_TRUE(DriveExists(testsupport::Home(), nullptr)); // the test home is on a local disk
    EXPECT_FALSE(DriveExists("relative/dir", nullptr));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("relative/dir\r\nこのフォルダのドライブは存在しません"));
    EXPECT_FALSE(IsCD_Drive(testsupport::Home()));
    EXPECT_FALSE(IsCD_Drive(""));

    struct Row {
        TCharacterCodeType code;
        // Only UTF-16 is split by byte order, 2 for little endian and 3 for big endian. A byte
        // order mark makes no difference, and the three values that name no text encoding give 0.
        uint8_t group;
    } rows[] = {
        {ccNone, 0},        {ccAuto, 0},    {ccBinary, 0},      {ccShift_JIS, 1}, {ccJIS, 1},
        {ccEUC_JP, 1},      {ccUTF8, 1},    {ccUTF8_BOM, 1},    {ccUTF7, 1},      {ccUTF16LE, 2},
        {ccUTF16LE_BOM, 2}, {ccUTF16BE, 3}, {ccUTF16BE_BOM, 3},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GetCharCodeType(r.code), r.group) << int(r.code);
    // Starts with text so that the empty result proves the call cleared it.
    QString ie = "x";
    GetIexplore(ie);
    EXPECT_TRUE(ie.isEmpty());
}

TEST(FileChecks, PropertyWindow) {
    ScriptedResponder boxes;
    const QString file = PathInHome("p/a.txt");
    // 1234 bytes are just enough to show the thousands separator in the size row.
    WriteFile(file, QByteArray(1234, 'x'));
    ::chmod(QFile::encodeName(file).constData(), 0640);
    // Read after the mode is set, because the rows hold the state at the time of the call: 0640
    // must appear as rw-r-----.
    auto rows = FilePropertyRows(file);
    auto value = [&](const QString& caption) {
        for (const auto& r : rows)
            if (r.first == caption) return r.second;
        // An unknown caption gives empty text, so a missing row fails the comparison instead of
        // ending the test run.
        return QString();
    };
    EXPECT_EQ(value("名前"), QStringLiteral("a.txt"));
    EXPECT_EQ(value("場所"), PathInHome("p"));
    EXPECT_EQ(value("サイズ"), QStringLiteral("1,234 バイト"));
    EXPECT_EQ(value("アクセス許可"), QStringLiteral("rw-r----- (640)"));
    // The call returns while the window is still open, so the window has to be found by its object
    // name among the top-level widgets.
    ShowFilePropertyDlg_Msg(file, nullptr);
    QDialog* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FilePropertyDlg" && w->isVisible()) shown = qobject_cast<QDialog*>(w);
    ASSERT_NE(shown, nullptr);
    // Nobody closes the window in a test, so it is removed here.
    delete shown;
    EXPECT_TRUE(boxes.Shown.empty());
    ShowFilePropertyDlg_Msg(PathInHome("p") + "/none.txt", nullptr);
    // For a missing file or folder a message takes the place of the window.
    EXPECT_EQ(boxes.LastText(), PathInHome("p") + "/\r\nnone.txt\r\n外部ファイルは存在しません。");
    ShowFolderPropertyDlg_Msg(PathInHome("p") + "/nodir", nullptr);
    EXPECT_EQ(boxes.LastText(), PathInHome("p") + "/nodir\r\nこのフォルダは存在しません。");
}

TEST(WinUtils, DottedLines) {
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels of the image are read.
        QPainter p(&img);
        // The end point belongs to the line: from 1 to 7 in steps of 3 the dots are at 1, 4 and 7.
        // The vertical line from 0 to 9 in steps of 4 has them at 0, 4 and 8.
        DotHLine(p, 1, 7, 2, 3, Qt::black);
        DotVLine(p, 9, 0, 9, 4, Qt::red);
    }
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(img.pixelColor(x, 2) == Qt::black, x == 1 || x == 4 || x == 7) << x;
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(img.pixelColor(9, y) == Qt::red, y % 4 == 0) << y;
}

TEST(WinUtils, FolderListings) {
    const QString d = PathInHome("find");
    WriteFile(d + "/b.txt", "bb");
    WriteFile(d + "/a.txt", "a");
    WriteFile(d + "/c.dat", "");
    QDir().mkpath(d + "/sub.txt");
    TFindRec rec;
    QStringList names;
    // FindFirst fills the record with the first match and FindNext overwrites it with the next
    // one, so the name must be taken before moving on.
    for (bool ok = FindFirst(d + "/*.txt", rec); ok; ok = FindNext(rec))
        names << rec.Name;
    FindClose(rec);
    // Matches come sorted by name, although b.txt was written first, and a folder whose name fits
    // the mask is listed as well.
    EXPECT_EQ(names, (QStringList{"a.txt", "b.txt", "sub.txt"}));
    ASSERT_TRUE(FindFirst(d + "/b.txt", rec));
    EXPECT_EQ(rec.FindData.FileSize, 2);
    EXPECT_FALSE(rec.FindData.FileAttributes & plat::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(FindNext(rec));
    ASSERT_TRUE(FindFirst(d + "/sub*", rec));
    EXPECT_TRUE(rec.FindData.FileAttributes & plat::FILE_ATTRIBUTE_DIRECTORY);
    names.clear();
    for (bool ok = FindFirst(d + "/*", rec); ok; ok = FindNext(rec))
        names << rec.Name;
    // The mask * also yields the entries "." and "..", which a caller walking down a tree has to
    // skip to avoid an endless descent.
    EXPECT_EQ(names, (QStringList{".", "..", "a.txt", "b.txt", "c.dat", "sub.txt"}));
    EXPECT_FALSE(FindFirst(d + "/*.none", rec));
    // A missing folder gives false just as a mask without matches does, so the two cannot be told
    // apart by the result.
    EXPECT_FALSE(FindFirst(PathInHome("") + "/nodir/*", rec));
}

TEST(WinUtils, CursorsAndCaption) {
    QWidget w;
    SetCursor(&w, crHourGlass);
    EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
    // Qt stacks override cursors. Two are set so that the check for nullptr fails if ShowCursor
    // takes off just one.
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    ShowCursor(&w, crIBeam);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w.cursor().shape(), Qt::IBeamCursor);
    // The height depends on the platform and its style, so no exact value can be expected.
    EXPECT_GE(GetWinCapBarHeight(), 0);
}

TEST(WinUtils, StartingAProgramTakesNoShell) {
    // Cutting off the "/x" leaves the folder itself, which must exist because touch does not
    // create folders.
    const QString dir = PathInHome("ran/x").chopped(2);
    // Quoted arguments reach the program whole; shell syntax stays plain text in the names.
    ASSERT_TRUE(WinExecEx("/bin/touch \"" + dir + "/a b\" \"" + dir + "/c;d\" \"" + dir + "/$(e)\""));
    // The call does not wait for the program to finish, so the test polls for up to 3 seconds. It
    // waits for the last argument, since touch handles its arguments in order and the other files
    // exist by then.
    for (int i = 0; i < 300 && !QFile::exists(dir + "/$(e)"); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(dir + "/a b"));
    EXPECT_TRUE(QFile::exists(dir + "/c;d"));
    EXPECT_TRUE(QFile::exists(dir + "/$(e)"));
    EXPECT_FALSE(WinExecEx(""));
    // A program that cannot be started is reported through the result.
    EXPECT_FALSE(WinExecEx("/no/such/program"));
}

TEST(OtherFileNames, DerivedNames) {
    TOtherFileName_Infos info;
    // The doubled slash checks that the folder and the name are joined by exactly one.
    info.OtherFileName_Dir = "/out//";
    info.OtherFileName_FileName = "new";
    info.OtherFileName_ForwardStr = "F_";
    info.OtherFileName_BackwardStr = "_B";
    info.OtherFileName_AlphabetStr = "a";
    info.OtherFileName_NumberStr = "1";
    info.OtherFileName_ExtStr = "csv";
    struct Row {
        // The options pick the parts, and their place in the name is fixed: folder, forward text,
        // base name, backward text, alphabet, number, extension. With all of them set this gives
        // /out/ F_ new _B a 1 .csv. A part that is not picked comes from the source path or is
        // left out, and ofnoDefine alone changes nothing.
        TOtherFileName_Options opt;
        const char* out;
    } rows[] = {
        {{}, "/in/data.txt"},
        {{ofnoDefine}, "/in/data.txt"},
        {{ofnoFileName}, "/in/new.txt"},
        {{ofnoForward, ofnoBackward}, "/in/F_data_B.txt"},
        {{ofnoAlphabet, ofnoNumber}, "/in/dataa1.txt"},
        {{ofnoExt, ofnoDir}, "/out/data.csv"},
        {{ofnoFileName, ofnoForward, ofnoBackward, ofnoAlphabet, ofnoNumber, ofnoExt, ofnoDir},
         "/out/F_new_Ba1.csv"},
    };
    for (const Row& r : rows) {
        info.OtherFileName_Option = r.opt;
        QString out;
        GetOtherFileName("/in/data.txt", info, out);
        EXPECT_EQ(out, QString::fromUtf8(r.out)) << r.opt.ToRaw();
    }
    // Only the parts the options name are used.
    TOtherFileName_Infos a;
    a.OtherFileName_ForwardStr = "new_";
    a.OtherFileName_NumberStr = "3";
    a.OtherFileName_ExtStr = "csv";
    a.OtherFileName_Option = TOtherFileName_Options{ofnoForward, ofnoNumber};
    QString out;
    GetOtherFileName("/d/a.txt", a, out);
    EXPECT_EQ(out, QStringLiteral("/d/new_a3.txt"));
    TOtherFileName_Infos b;
    b.OtherFileName_FileName = "b";
    b.OtherFileName_ExtStr = "csv";
    b.OtherFileName_Dir = "/out";
    // Filled in but not named in the options, so it must not show up in the result.
    b.OtherFileName_ForwardStr = "unused_";
    b.OtherFileName_Option = TOtherFileName_Options{ofnoFileName, ofnoExt, ofnoDir};
    GetOtherFileName("/d/a.txt", b, out);
    EXPECT_EQ(out, QStringLiteral("/out/b.csv"));
    // The reset is partial: folder, forward and backward text, extension and options are cleared,
    // while file name, alphabet and number keep their values.
    Reset_OtherFileName_Info(info);
    EXPECT_TRUE(info.OtherFileName_Dir.isEmpty());
    EXPECT_TRUE(info.OtherFileName_ForwardStr.isEmpty());
    EXPECT_TRUE(info.OtherFileName_BackwardStr.isEmpty());
    EXPECT_TRUE(info.OtherFileName_ExtStr.isEmpty());
    EXPECT_TRUE(info.OtherFileName_Option.Empty());
    EXPECT_EQ(info.OtherFileName_FileName, QStringLiteral("new"));
    EXPECT_EQ(info.OtherFileName_AlphabetStr, QStringLiteral("a"));
    EXPECT_EQ(info.OtherFileName_NumberStr, QStringLiteral("1"));
}
