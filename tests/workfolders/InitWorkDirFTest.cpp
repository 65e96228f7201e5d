#include "workfolders/InitWorkDirF.h"
#include "workfolders/M_DiskInfos.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"

#include <QDir>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString Key() { return QStringLiteral("Software\\") + ProgramIdentity().InternalName + QStringLiteral("\\Data\\InitialWorkDir"); }

QStringList Stored() {
    QStringList l;
    for (int i = 0; i < 5; ++i) l << plat::Registry::ReadString(Key(), QString::number(i)).value_or(QStringLiteral("<none>"));
    return l;
}

QStringList Held() {
    const TMirezaDatas& d = MirezaDatas();
    return {d.InitialCommonWorkDir, d.InitialIndWorkDir, d.InitialMemoFileDir, d.InitialFSLDir, d.AppDataDir};
}

}  // namespace

// Whatever the registry held, every folder is named, exists, and the names are normalised; when one
// was missing the dialog proposed all five (an unattended run takes the proposal) and the key is
// written whole.
TEST(CheckWorkDir, MissingFoldersTakeTheirDefaultsAndChosenOnesStay) {
    const QString base = Home() + QStringLiteral("/data/") + ProgramIdentity().InternalName;
    const QStringList defaults = {base + QStringLiteral("/CommonWork"), base + QStringLiteral("/Work"),
                                  base + QStringLiteral("/MemoWork"), base + QStringLiteral("/DSLWork"), base};
    const QString chosen = PathInHome(QStringLiteral("my work"));
    struct Row {
        const char* Case;
        QStringList Before;  // "0" to "4"; "<none>" for a missing value, no rows for a missing key
        QStringList After;
    } rows[] = {
        {"no key at all", {}, defaults},
        {"an empty key", {"<none>", "<none>", "<none>", "<none>", "<none>"}, defaults},
        {"the work folder chosen, the rest missing or empty", {"<none>", chosen, "", "<none>", "<none>"}, defaults},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Case);
        plat::Registry::DeleteTree(Key());
        if (!r.Before.isEmpty()) plat::Registry::CreateKey(Key());
        for (int i = 0; i < r.Before.size(); ++i)
            if (r.Before[i] != QStringLiteral("<none>")) plat::Registry::WriteString(Key(), QString::number(i), r.Before[i]);
        CheckWorkDir();
        EXPECT_EQ(Stored(), r.After);
        const QStringList held = Held();
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(QFileInfo(r.After[i]).isDir()) << r.After[i].toStdString();
            EXPECT_EQ(held[i], i < 4 ? r.After[i] + u'/' : r.After[i]);
        }
    }
}

// The dialog's answer decides the start: confirmed, its texts are stored as typed and the folders
// held normalised; cancelled, the program may not start, nothing is made and the key keeps the old
// values (empty where one was missing).
TEST(CheckWorkDir, AFirstStartStoresWhatTheDialogConfirmedOrEndsOnCancel) {
    struct Reset {
        ~Reset() {
            InitWorkDirFormRunner() = nullptr;
            MirezaDatas().CanOpen = true;
        }
    } reset;
    const QString kept = Home() + QStringLiteral("/kept/");
    plat::Registry::CreateKey(Key());
    plat::Registry::WriteString(Key(), u"1", kept);
    {
        ScriptedResponder responder;
        responder.Answer({mrYes});
        bool shown = false;
        InitWorkDirFormRunner() = [&](TInitWorkDirForm& f) {
            // The proposal, not the stored folder.
            f.show();
            shown = f.WorkDirEdit->text() != kept;
            QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
        };
        CheckWorkDir();
        EXPECT_TRUE(shown);
    }
    EXPECT_FALSE(MirezaDatas().CanOpen);
    EXPECT_EQ(Stored(), (QStringList{"", kept, "", "", ""}));
    EXPECT_FALSE(QFileInfo::exists(kept));

    MirezaDatas().CanOpen = true;
    const QStringList typed = {PathInHome(QStringLiteral("c")), PathInHome(QStringLiteral("w/")),
                               PathInHome(QStringLiteral("m")), PathInHome(QStringLiteral("s")),
                               PathInHome(QStringLiteral("d/"))};
    for (const QString& dir : typed) QDir().mkpath(dir);
    InitWorkDirFormRunner() = [&](TInitWorkDirForm& f) {
        f.show();
        for (int i = 0; i < 5; ++i) f.Edit(i)->setText(typed[i]);
        ScriptedResponder responder;  // "次に進みますか？" answers Yes, its default
        QTest::mouseClick(f.OKBtn, Qt::LeftButton);
    };
    CheckWorkDir();
    EXPECT_TRUE(MirezaDatas().CanOpen);
    EXPECT_EQ(Stored(), typed);
    EXPECT_EQ(Held(), (QStringList{typed[0] + u'/', typed[1], typed[2] + u'/', typed[3] + u'/', typed[4].chopped(1)}));
}

// A complete key is read as it stands and not rewritten; a folder it names that was removed since
// is made again.
TEST(CheckWorkDir, ACompleteKeyIsKeptAndItsMissingFoldersAreMade) {
    const QStringList stored = {PathInHome(QStringLiteral("c/")), PathInHome(QStringLiteral("w")),
                                PathInHome(QStringLiteral("m")), PathInHome(QStringLiteral("s/")),
                                PathInHome(QStringLiteral("data/"))};
    plat::Registry::CreateKey(Key());
    for (int i = 0; i < 5; ++i) plat::Registry::WriteString(Key(), QString::number(i), stored[i]);
    CheckWorkDir();
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(Held(), (QStringList{PathInHome(QStringLiteral("c/")), PathInHome(QStringLiteral("w/")),
                                   PathInHome(QStringLiteral("m/")), PathInHome(QStringLiteral("s/")),
                                   PathInHome(QStringLiteral("data"))}));
    for (const QString& dir : stored) EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
}

// The proposed root of the work folders, in terms of mounted volumes: the roomiest fixed volume other
// than the system one where a folder can be made, unless it is under 20 GiB and the system volume
// has more room.
TEST(InitWorkDirDefaults, TheRoomiestFixedVolumeIsProposedWhenItIsWorthIt) {
    using plat::DriveKind;
    constexpr int64_t G = int64_t(1) << 30;
    const QString docs = QStringLiteral("/home/u/Documents");
    struct Case {
        const char* Name;
        std::vector<TInitVolume> Volumes;
        int64_t SystemFree;
        QString Base;
    } const cases[] = {
        {"only the system volume", {{"/", DriveKind::Fixed, 50 * G, true}}, 50 * G, docs},
        {"a smaller second disk stays unused",
         {{"/", DriveKind::Fixed, 50 * G, true}, {"/d", DriveKind::Fixed, 10 * G, true}},
         50 * G,
         docs},
        {"a second disk with 30 GiB is taken",
         {{"/", DriveKind::Fixed, 50 * G, true}, {"/d", DriveKind::Fixed, 30 * G, true}},
         50 * G,
         QStringLiteral("/d")},
        {"under 20 GiB but roomier than the system",
         {{"/d/", DriveKind::Fixed, 10 * G, true}},
         5 * G,
         QStringLiteral("/d")},
        {"a tie keeps the earlier volume",
         {{"/d", DriveKind::Fixed, 40 * G, true}, {"/e", DriveKind::Fixed, 40 * G, true}},
         50 * G,
         QStringLiteral("/d")},
        {"removable, remote and unwritable volumes are passed over",
         {{"/media/usb", DriveKind::Removable, 900 * G, true},
          {"/net", DriveKind::Remote, 900 * G, true},
          {"/ro", DriveKind::Fixed, 900 * G, false}},
         1 * G,
         docs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ChooseInitBase(c.Volumes, QStringLiteral("/"), c.SystemFree, docs), c.Base);
    }
    EXPECT_EQ(InitDriveRefusal(DriveKind::Fixed), QString());
    EXPECT_EQ(InitDriveRefusal(DriveKind::Unknown), QStringLiteral("未知のドライブです"));
    EXPECT_EQ(InitDriveRefusal(DriveKind::NoRoot), QStringLiteral("存在しません"));
    for (DriveKind k : {DriveKind::Removable, DriveKind::Remote, DriveKind::CDRom, DriveKind::RamDisk})
        EXPECT_EQ(InitDriveRefusal(k), QStringLiteral("外部記憶装置を指定してください"));
}

// OK stops at the first failing pass in box order; a missing folder is made on request, and the
// last question decides whether the dialog closes. Closing without OK asks whether to end.
TEST(InitWorkDirDialog, OkChecksEveryBoxPassByPassAndClosingAsksFirst) {
    ScriptedResponder responder;
    TInitWorkDirForm f;
    for (int i = 0; i < 5; ++i)
        f.Edit(i)->setText(PathInHome(QStringLiteral("f%1").arg(i)));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The empty pass comes before the drive pass of an earlier box.
    f.CommonWorkDirEdit->setText(QStringLiteral("relative"));
    f.FSLDirEdit->clear();
    QTest::mouseClick(f.OKBtn, Qt::LeftButton);
    EXPECT_EQ(responder.LastText(), QStringLiteral("ディスク検索リストワークフォルダを設定してください"));
    f.FSLDirEdit->setText(PathInHome(QStringLiteral("f3")));
    QTest::mouseClick(f.OKBtn, Qt::LeftButton);
    EXPECT_EQ(responder.LastText(), QStringLiteral("共用ワークフォルダのドライブは存在しません"));
    // Existence: No to making the second folder stops there; Yes makes each, then No keeps the dialog.
    f.CommonWorkDirEdit->setText(PathInHome(QStringLiteral("f0")));
    responder.Shown.clear();
    responder.Answer({mrYes, mrOk, mrNo});
    QTest::mouseClick(f.OKBtn, Qt::LeftButton);
    ASSERT_EQ(responder.Shown.size(), 3u);
    EXPECT_TRUE(QFileInfo(PathInHome(QStringLiteral("f0"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(PathInHome(QStringLiteral("f1"))));
    EXPECT_EQ(responder.Shown[2].Text, QStringLiteral("個別ワークフォルダ\r\n") +
                                           PathInHome(QStringLiteral("f1")) +
                                           QStringLiteral("\r\nは存在しません\r\n作成しますか？"));
    responder.Shown.clear();
    responder.Answer({mrYes, mrOk, mrYes, mrOk, mrYes, mrOk, mrYes, mrOk, mrNo});
    QTest::mouseClick(f.OKBtn, Qt::LeftButton);
    EXPECT_EQ(responder.LastText(), QStringLiteral("五つのフォルダは指定されました。\r\n次に進みますか？"));
    EXPECT_FALSE(f.InitWorkDirResult);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(MirezaDatas().AppDataDir, PathInHome(QStringLiteral("f4")));
    // Cancel, No: back to the dialog; Cancel, Yes: closed without a result.
    responder.Answer({mrNo});
    QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("[はい]ならば、\r\n \u3000終了します。")));
    responder.Answer({mrYes});
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.InitWorkDirResult);
}

// Enter in a folder field presses OK: the check runs as for a click (an empty field is named).
TEST(InitWorkDirDialog, EnterInAFieldPressesOk) {
    ScriptedResponder responder;
    TInitWorkDirForm f;
    for (int i = 0; i < 5; ++i) f.Edit(i)->setText(PathInHome(QStringLiteral("f%1").arg(i)));
    f.FSLDirEdit->clear();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    f.WorkDirEdit->setFocus();
    EXPECT_TRUE(f.OKBtn->isDefault());
    QTest::keyClick(f.WorkDirEdit, Qt::Key_Return);
    EXPECT_EQ(responder.LastText(), QStringLiteral("ディスク検索リストワークフォルダを設定してください"));
    EXPECT_TRUE(f.isVisible());
}

// The wrapped note needs more height in a narrower window and at a larger font: the dialog shows it
// whole and its button row inside the window, at its first width and narrowed to its least width.
TEST(InitWorkDirDialog, TheNoteAndTheButtonRowShowWholeAtEveryWidthAndFont) {
    const QFont original = QApplication::font();
    for (const double scale : {1.0, 1.75}) {
        SCOPED_TRACE(scale);
        QFont font = original;
        font.setPointSizeF(original.pointSizeF() * scale);
        QApplication::setFont(font);
        TInitWorkDirForm f;
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        QLabel* note = nullptr;
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->wordWrap()) note = l;
        ASSERT_NE(note, nullptr);
        for (const bool narrowed : {false, true}) {
            SCOPED_TRACE(narrowed);
            if (narrowed) f.resize(f.minimumWidth(), f.height());
            QCoreApplication::processEvents();
            EXPECT_GE(note->height(), note->heightForWidth(note->width()));
            for (QPushButton* b : {f.OKBtn, f.HelpBtn, f.CancelBtn, f.ExplorerBtn}) {
                EXPECT_LE(b->geometry().bottom(), f.height() - 1) << b->objectName().toStdString();
                EXPECT_GE(b->height(), b->sizeHint().height()) << b->objectName().toStdString();
            }
            EXPECT_GE(f.AppDataDirEdit->geometry().top(), note->geometry().bottom());
        }
    }
    QApplication::setFont(original);
}

// The disk queries: the volume of the test's home has a size whose used part is total less free, a
// folder that does not exist has none, and the fixed volumes are listed once each, in order.
TEST(DiskInfos, SizesAddUpAndFixedVolumesAreListedOnce) {
    int64_t total = -1, free = -1, used = -1;
    GetDiskInfoes(Home(), total, free, used);
    EXPECT_GT(total, 0);
    EXPECT_GE(free, 0);
    EXPECT_LE(free, total);
    EXPECT_EQ(used, total - free);
    GetDiskInfoes(QStringLiteral("/no such folder/x"), total, free, used);
    EXPECT_EQ(std::vector<int64_t>({total, free, used}), std::vector<int64_t>({0, 0, 0}));
    const QStringList drives = GetFixedDrives();
    QStringList sorted = drives;
    sorted.sort();
    sorted.removeDuplicates();
    EXPECT_EQ(drives, sorted);
    for (const QString& d : drives) EXPECT_TRUE(d == u"/" || !d.endsWith(u'/')) << d.toStdString();
}
