// The open and save dialogs opened from the main window, the result list and a document window each
// come back where they were last left from that opener; and their option button follows the option
// set chosen from it at once, together with the status bar's option panel.
#include "fileio/File_OpenF.h"
#include "fileio/File_PartOpenF.h"
#include "fileio/OpenDividedFilesF.h"
#include "fileio/OpenSerialFilesF.h"
#include "fileio/SaveDividedFileF.h"

#include "../documents/DocumentWindowFixture.h"
#include "TestSupport.h"
#include "shell/EditorMainF_DiskSearchList.h"
#include "shell/EditorMainF_StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Runs Open, which shows the window named Name (modal or not); moves it to MoveTo and closes it.
// Where it first showed.
QPoint ShownAt(const std::function<void()>& Open, const QString& Name, QPoint MoveTo) {
    QPoint at(-1, -1);
    bool done = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (done) return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == Name && w->isVisible()) {
                done = true;
                at = w->pos();
                w->move(MoveTo);
                w->close();
                return;
            }
    });
    timer.start();
    Open();
    for (int i = 0; i < 300 && !done; ++i)
        QTest::qWait(10);
    QTest::qWait(20); // a modeless dialog that closed goes away
    EXPECT_TRUE(done) << Name.toStdString() << " did not show";
    return at;
}

bool StoredPlace(const QString& Key) {
    TRegistry* reg = AppRegistry();
    return reg->OpenKey(MirezaRegis().ControlsPath + Key, false) &&
           reg->ValueExists(QStringLiteral("Left")) && reg->ValueExists(QStringLiteral("Top"));
}

} // namespace

// Each row: a dialog, two of its openers and the places they keep. The places differ in height only,
// as the widest dialogs fill the test screen's width.
TEST(DialogPlaces, EachOpenerFindsTheDialogWhereItLeftIt) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    TEditorMainForm* main = &fx.main;
    struct Row {
        const char* Name;
        std::function<void()> OpenA, OpenB;
        const char *KeyA, *KeyB;
    };
    const Row rows[] = {
        {"File_PartOpenForm", [main] { main->FileOpenPartItemClick(); },
         [w] { w->CHI_FileOpenPartItemClick(); }, "PartOpenFile\\PosSize\\Main\\",
         "PartOpenFile\\PosSize\\Child\\"},
        {"File_PartOpenForm", [main] { DSL_FilePartOpenItemClick(main); },
         [w] { w->CHI_FileViewItemClick(); }, "PartOpenFile\\PosSize\\DSL\\",
         "PartOpenFile\\PosSize\\Child_View\\"},
        {"File_PartOpenForm", [main] { main->FileViewItemClick(); }, [main] { DSL_FileViewItemClick(main); },
         "PartOpenFile\\PosSize\\Main_View\\", "PartOpenFile\\PosSize\\DSL_View\\"},
        {"OpenSerialFilesForm", [main] { DSL_OpenSerialFilesItemClick(main); },
         [w] { w->CHI_OpenSerialFilesItemClick(); }, "OpenSerialFiles\\PosSize\\DSL\\",
         "OpenSerialFiles\\PosSize\\Child_Open\\"},
        {"OpenSerialFilesForm", [main] { main->OpenSerialFilesItemClick(); },
         [w] { w->CHI_InsertFileBox_PluralItemClick(); }, "OpenSerialFiles\\PosSize\\Main\\",
         "OpenSerialFiles\\PosSize\\Child_InsertBox\\"},
        {"OpenDividedFilesForm", [main] { DSL_OpenDividedFilesItemClick(main); },
         [w] { w->CHI_OpenDividedFilesItemClick(); }, "OpenDividedFiles\\PosSize\\DSL\\",
         "OpenDividedFiles\\PosSize\\Child_Open\\"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.KeyA) + " / " + row.KeyB);
        const QString name = QLatin1String(row.Name);
        const QPoint firstA = ShownAt(row.OpenA, name, QPoint(0, 7));
        const QPoint firstB = ShownAt(row.OpenB, name, QPoint(0, 31));
        EXPECT_EQ(firstB, firstA) << "an opener without a kept place starts from the default";
        EXPECT_NE(firstA, QPoint(0, 7));
        EXPECT_TRUE(StoredPlace(QLatin1String(row.KeyA)));
        EXPECT_TRUE(StoredPlace(QLatin1String(row.KeyB)));
        EXPECT_EQ(ShownAt(row.OpenA, name, QPoint(0, 7)), QPoint(0, 7));
        EXPECT_EQ(ShownAt(row.OpenB, name, QPoint(0, 31)), QPoint(0, 31));
    }
}

TEST(DialogPlaces, TheDividedSaveOfADocumentKeepsItsPlace) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    const QString name = QStringLiteral("SaveDividedFileForm");
    const auto save = [w] { w->CHI_SaveDividedFileItemClick(); };
    const QPoint first = ShownAt(save, name, QPoint(12, 14));
    EXPECT_NE(first, QPoint(12, 14));
    EXPECT_TRUE(StoredPlace(QStringLiteral("SaveDividedFile\\File\\PosSize\\Child\\")));
    EXPECT_EQ(ShownAt(save, name, QPoint(12, 14)), QPoint(12, 14));
}

// The option button of each dialog that offers the option sets names the set in use, and a choice
// made from it shows at once on the button and in the status bar.
TEST(OptionButtons, AChoiceFromTheButtonShowsAtOnce) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    TEditorMainForm* main = &fx.main;
    ShellDatas().OptionSelectMethod = 7; // 現在1
    // The modeless partial open dialog.
    main->FileOpenPartItemClick();
    TFile_PartOpenForm* part = File_PartOpenDatas().File_PartOpenForm;
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->OptionBtn->text(), QStringLiteral("現在1"));
    QTest::mouseClick(part->OptionBtn, Qt::LeftButton);
    ASSERT_NE(main->UseOptionPopupMenu, nullptr);
    ASSERT_TRUE(main->UseOptionPopupMenu->isVisible());
    QAction* init = main->UseOptionPopupMenu->findChild<QAction*>(QStringLiteral("UseOption_InitPopItem"));
    ASSERT_NE(init, nullptr);
    QTest::mouseClick(main->UseOptionPopupMenu, Qt::LeftButton, {},
                      main->UseOptionPopupMenu->actionGeometry(init).center());
    EXPECT_EQ(ShellDatas().OptionSelectMethod, 10);
    EXPECT_EQ(part->OptionBtn->text(), QStringLiteral("初期"));
    EXPECT_EQ(main->EditorStatusBar->Texts[4], QStringLiteral("初期"));
    part->close();
    QTest::qWait(20);

    // The modal joined-open and divided-open dialogs show the name and an insert leaves it empty.
    struct Row {
        const char* Name;
        std::function<void()> Open;
        bool Named;
    };
    const Row rows[] = {
        {"OpenSerialFilesForm", [main] { main->OpenSerialFilesItemClick(); }, true},
        {"OpenDividedFilesForm", [main] { main->OpenDividedFilesItemClick(); }, true},
        {"OpenSerialFilesForm", [w] { w->CHI_InsertFileSerial_PluralItemClick(); }, false},
        {"OpenDividedFilesForm", [w] { w->CHI_InsertFileSerial_DividedItemClick(); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        QString caption = QStringLiteral("<none>");
        bool enabled = false;
        QTimer::singleShot(0, [&] {
            for (int i = 0; i < 300; ++i) {
                if (QWidget* d = QApplication::activeModalWidget();
                    d && d->objectName() == QLatin1String(row.Name)) {
                    auto* button = d->findChild<QPushButton*>(QStringLiteral("OptionBtn"));
                    if (button) {
                        caption = button->text();
                        enabled = button->isEnabled();
                    }
                    d->close();
                    return;
                }
                QTest::qWait(10);
            }
        });
        row.Open();
        EXPECT_EQ(caption, row.Named ? QStringLiteral("初期") : QString());
        EXPECT_EQ(enabled, row.Named);
    }
}
