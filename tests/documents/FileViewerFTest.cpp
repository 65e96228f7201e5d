// The read-only viewer: block by block through a file, its keys, its labels, its encoding cycle,
// and two viewers showing their own blocks at once.
#include "FileViewerF.h"

#include "ChildEditorF_Part.h"
#include "EditorsControl.h"
#include "Editors_Types.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Assist.h"
#include "editor/view/Editors_AccentDefaults.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Scroll.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "shell/EditorMainF_Open.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {
constexpr int64_t MiB = PartMiB;

// A file of Size bytes whose k-th MiB holds lines of the k-th capital letter.
QString Lettered(const QString& Name, int64_t Size) {
    QByteArray bytes;
    bytes.reserve(Size);
    const int64_t lines = (Size + 63) / 64;
    for (int64_t i = 0; i < lines; ++i)
        bytes += QByteArray(62, char('A' + (i * 64) / MiB)) + "\r\n";
    bytes.truncate(Size);
    const QString path = PathInHome(Name);
    WriteFile(path, bytes);
    return path;
}

// A viewer over File (not shown unless asked), its first block loaded.
std::unique_ptr<TFileViewerForm> Viewer(const QString& File, bool Show = false) {
    TMirezaDatas& d = MirezaDatas();
    Initialize_CurrentPartInfo();
    d.CurrentChildName = File;
    d.CurrentCharCode = ccShift_JIS;
    d.CurrentPartOffSet = 0;
    d.CurrentPartReadSize = MiB;
    auto v = std::make_unique<TFileViewerForm>();
    if (Show) {
        v->show();
        QCoreApplication::processEvents();
    }
    return v;
}

// The first character of the block shown.
QChar FirstChar(TFileViewerForm* V) {
    TCustomEditor* pane = V->FileViewer->MainEditor();
    TCommonData& c = *pane->FCommon;
    const bool loaded = DoLoadMassInfo(pane, 0);
    const QChar ch = c.C_Lines->Get(0)->MassStr.isEmpty() ? QChar() : c.C_Lines->Get(0)->MassStr[0];
    if (loaded) pane->DeleteMassInfo(c.C_Lines->Get(0));
    return ch;
}
} // namespace

TEST(FileViewer, StepsBlockByBlockAndNeverPastTheEnd) {
    ScriptedResponder responder;
    struct Row {
        const char* what;
        int64_t size, from;
        void (*step)(TFileViewerForm*);
        int64_t to;
    } rows[] = {
        {"next in a file under 1 MiB", MiB / 2, 0, [](TFileViewerForm* v) { v->FileNextBtnMouseUp(Qt::NoModifier); }, 0},
        {"end in a file under 1 MiB", MiB / 2, 0, [](TFileViewerForm* v) { v->OpenFilePartEnd(); }, 0},
        {"next of a block reaching the end", 2 * MiB, MiB, [](TFileViewerForm* v) { v->FileNextBtnMouseUp(Qt::NoModifier); }, MiB},
        {"next", 3 * MiB + 100, 0, [](TFileViewerForm* v) { v->FileNextBtnMouseUp(Qt::NoModifier); }, MiB},
        {"Shift+next", 3 * MiB + 100, 0, [](TFileViewerForm* v) { v->FileNextBtnMouseUp(Qt::ShiftModifier); }, 2 * MiB},
        {"Ctrl+next passes the end", 3 * MiB + 100, 0, [](TFileViewerForm* v) { v->FileNextBtnMouseUp(Qt::ControlModifier); }, 3 * MiB},
        {"end", 3 * MiB + 100, 0, [](TFileViewerForm* v) { v->OpenFilePartEnd(); }, 3 * MiB},
        {"prior below the read size", 3 * MiB, MiB / 2, [](TFileViewerForm* v) { v->FilePriorBtnMouseUp(Qt::NoModifier); }, MiB / 2},
        {"an eighth of a file under 8 MiB", 5 * MiB, 0, [](TFileViewerForm* v) { v->FilePart8_N(4); }, 0},
        {"a 100 MB block back stops at 0", 3 * MiB, 2 * MiB, [](TFileViewerForm* v) { v->OpenFileBlock(100, false); }, 0},
        {"a 100 MB block forward stops a MiB before the end", 3 * MiB + 100, 0, [](TFileViewerForm* v) { v->OpenFileBlock(100, true); }, 2 * MiB + 100},
    };
    for (const Row& r : rows) {
        const QString file = Lettered(QStringLiteral("view/f.txt"), r.size);
        auto v = Viewer(file);
        v->ViewOffSet = r.from;
        v->ShowFile(file, false);
        r.step(v.get());
        EXPECT_EQ(v->ViewOffSet, r.to) << r.what;
        EXPECT_LE(v->ViewOffSet, r.size) << r.what;
    }
    EXPECT_TRUE(responder.Shown.empty());
}

TEST(FileViewer, BlockItemsAreOnOnlyWhereAnotherBlockCanShow) {
    ScriptedResponder responder;
    const char* const items[] = {"FV_OpenFilePartTopItem", "FV_OpenFilePartPriorItem", "FV_OpenFilePartNextItem",
                                 "FV_OpenFilePartEndItem"};
    const struct {
        const char* what;
        int64_t size, at;
        bool top, prior, next, end;
    } rows[] = {
        {"a file shown whole", MiB / 2, 0, false, false, false, false},
        {"the first block of three", 3 * MiB, 0, false, false, true, true},
        {"the middle block", 3 * MiB, MiB, true, true, true, true},
        {"the last block", 3 * MiB, 2 * MiB, true, true, false, false},
    };
    for (const auto& r : rows) {
        const QString file = Lettered(QStringLiteral("view/parts.txt"), r.size);
        auto v = Viewer(file);
        v->ViewOffSet = r.at;
        v->ShowFile(file, false);
        v->SetMenuItem_Enabled();
        const bool expected[] = {r.top, r.prior, r.next, r.end};
        for (int i = 0; i < 4; ++i) {
            QAction* a = v->FileViewMenuItem(QString::fromUtf8(items[i]));
            ASSERT_TRUE(a) << items[i];
            EXPECT_EQ(a->isEnabled(), expected[i]) << r.what << ": " << items[i];
            // The pop-up's copy follows its item.
            QString pop = QString::fromUtf8(items[i]);
            pop.replace(QStringLiteral("Item"), QStringLiteral("_PopItem"));
            EXPECT_EQ(v->FileViewMenuItem(pop)->isEnabled(), expected[i]) << r.what << ": " << pop.toStdString();
        }
        // An enabled move shows another block.
        if (r.next) {
            v->FileViewMenuItem(QStringLiteral("FV_OpenFilePartNextItem"))->trigger();
            EXPECT_GT(v->ViewOffSet, r.at) << r.what;
        }
    }
    // A modal viewer offers no opening of its file.
    auto v = Viewer(Lettered(QStringLiteral("view/parts.txt"), MiB / 2));
    v->OpenType = 0;
    v->SetMenuItem_Enabled();
    EXPECT_FALSE(v->FileViewMenuItem(QStringLiteral("FV_OpenFile_PopItem"))->isEnabled());
    v->OpenType = 1;
    v->SetMenuItem_Enabled();
    EXPECT_TRUE(v->FileViewMenuItem(QStringLiteral("FV_OpenFile_PopItem"))->isEnabled());
    EXPECT_TRUE(responder.Shown.empty());
}

TEST(FileViewer, KeysMoveTheBlockAndClose) {
    ScriptedResponder responder;
    const QString file = Lettered(QStringLiteral("view/keys.txt"), 10 * MiB + MiB / 2);
    auto v = Viewer(file, true);
    QWidget* pane = v->FileViewer->MainEditor();
    EXPECT_EQ(v->FilePosLabel->text(), QStringLiteral("1 - 0 / 11 MB"));
    EXPECT_EQ(FirstChar(v.get()), u'A');
    QTest::keyClick(pane, Qt::Key_Return);
    EXPECT_EQ(v->ViewOffSet, MiB);
    EXPECT_EQ(FirstChar(v.get()), u'B');
    EXPECT_EQ(v->FilePosLabel->text(), QStringLiteral("1 - 1 / 11 MB"));
    QTest::keyClick(pane, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(v->ViewOffSet, 2 * MiB);
    QTest::keyClick(pane, Qt::Key_Space);
    EXPECT_EQ(v->ViewOffSet, MiB);
    QTest::keyClick(pane, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(v->ViewOffSet, 0);
    // Ctrl+Enter: 100 MB forward stops one MiB before the end, off the MiB grid.
    QTest::keyClick(pane, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(v->ViewOffSet, 9 * MiB + MiB / 2);
    // Alt+Ctrl+PgDn walks the eighths: first the top, then the next eighths.
    QTest::keyClick(pane, Qt::Key_PageDown, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(v->ViewOffSet, 0);
    QTest::keyClick(pane, Qt::Key_PageDown, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(v->ViewOffSet, MiB);
    EXPECT_EQ(v->CurrentFilePosNum, 2);
    // The strip's buttons act with their modifiers.
    QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("FileEndBtn")), Qt::LeftButton);
    EXPECT_EQ(v->ViewOffSet, 10 * MiB);
    QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("FileTopBtn")), Qt::LeftButton);
    EXPECT_EQ(v->ViewOffSet, 0);
    // Delete closes.
    QTest::keyClick(pane, Qt::Key_Delete);
    EXPECT_FALSE(v->isVisible());
}

TEST(FileViewer, Labels) {
    struct CharRow {
        uint16_t cur, next;
        const char* text;
    } chars[] = {{13, 0, "CR     "},   {10, 0, "LF     "},   {0x7F, 0, "CRLF   "},  {0xFFFF, 0, "[EOF]  "},
                 {0, 1, "U+0000 "},    {0, 0, "NULL   "},    {0x3042, 0, "U+3042 "}, {0x41, 0, "U+0041 "},
                 {0xD83D, 0xDE00, "U+1F600"}};
    for (const CharRow& r : chars)
        EXPECT_EQ(ViewerCharacterText(r.cur, r.next), QString::fromUtf8(r.text)) << r.cur;
    TCaretPosInfo p;
    p.TotalLine = 12345;
    p.Line = 1234;
    p.Index = 7;
    p.ReturnLine = -1;
    p.ScaleIndex = -1;
    EXPECT_EQ(ViewerCaretText(p), QStringLiteral("1,234行：      7桁"));
    p.ScaleIndex = 9;
    p.TotalLine = 5;
    p.Line = 2;
    EXPECT_EQ(ViewerCaretText(p), QStringLiteral("  2行：      7[      9]桁"));
    p.ReturnLine = 1;
    p.WrapIndex = 3;
    EXPECT_EQ(ViewerCaretText(p), QStringLiteral("  1行：      3[      9]桁"));
}

TEST(FileViewer, EncodingCycleEndsWithUtf7AndStartsAgain) {
    TCharacterCodeType code = ccAuto;
    std::vector<TCharacterCodeType> seen;
    for (int i = 0; i < 11; ++i)
        seen.push_back(code = NextViewCharCode(code));
    const std::vector<TCharacterCodeType> expected{ccShift_JIS,  ccJIS,     ccEUC_JP,   ccUTF16LE, ccUTF16LE_BOM, ccUTF16BE,
                                                   ccUTF16BE_BOM, ccUTF8,   ccUTF8_BOM, ccUTF7,    ccShift_JIS};
    EXPECT_EQ(seen, expected);
}

TEST(FileViewer, TwoViewersKeepTheirOwnBlocks) {
    const QString a = Lettered(QStringLiteral("view/a.txt"), 2 * MiB);
    const QString b = PathInHome(QStringLiteral("view/b.txt"));
    WriteFile(b, "zzz\r\n");
    auto first = Viewer(a, true);
    first->FileNextBtnMouseUp(Qt::NoModifier);
    ASSERT_EQ(FirstChar(first.get()), u'B');
    auto second = Viewer(b, true);
    EXPECT_EQ(FirstChar(second.get()), u'z');
    EXPECT_NE(first->ViewWorkDir, second->ViewWorkDir);
    // The first viewer's block is still there and it still steps.
    EXPECT_EQ(FirstChar(first.get()), u'B');
    first->FilePriorBtnMouseUp(Qt::NoModifier);
    EXPECT_EQ(FirstChar(first.get()), u'A');
    const QString dir = first->ViewWorkDir;
    EXPECT_EQ(QFileInfo(dir).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(dir));
    EXPECT_EQ(FirstChar(second.get()), u'z');
}

TEST(FileViewer, ADroppedFileShowsFromItsStartUnderItsWholeName) {
    std::unique_ptr<TCommonOptionForm> options;
    if (!CommonOptionDatas().CommonOptionForm) {
        options = std::make_unique<TCommonOptionForm>();
        CommonOptionDatas().CommonOptionForm = options.get();
    }
    const QString first = Lettered(QStringLiteral("view/first.txt"), 2 * MiB);
    auto v = Viewer(first, true);
    v->FileNextBtnMouseUp(Qt::NoModifier);
    ASSERT_EQ(v->ViewOffSet, MiB);
    // A name far longer than 260 characters.
    QString deep = QStringLiteral("view");
    while (deep.size() < 300)
        deep += QStringLiteral("/folder_with_a_long_name_%1").arg(deep.size());
    const QString dropped = PathInHome(deep + QStringLiteral("/dropped.txt"));
    WriteFile(dropped, "dropped\r\n");
    ASSERT_GT(dropped.size(), 260);
    ASSERT_NE(MayOpenFileName(dropped), ccNone);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(dropped)});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Delivered as the window system delivers a drop to the window.
    static_cast<QObject*>(v.get())->event(&drop);
    EXPECT_EQ(v->ViewFileName, dropped);
    EXPECT_EQ(v->ViewOffSet, 0);
    EXPECT_EQ(FirstChar(v.get()), u'd');
    if (options) CommonOptionDatas().CommonOptionForm = nullptr;
}

TEST(FileViewer, SizeAndMaximisedStateComeBackAndDamagedValuesGiveTheDefaults) {
    RegisOpen();
    struct Close {
        ~Close() { RegisClose(); }
    } close;
    const QString file = Lettered(QStringLiteral("view/size.txt"), 4096);
    {
        auto v = Viewer(file, true);
        v->resize(640, 420);
        v->close();
    }
    {
        auto v = Viewer(file, true);
        EXPECT_EQ(v->size(), QSize(640, 420));
        v->showMaximized();
        QCoreApplication::processEvents();
        v->close();
    }
    {
        auto v = Viewer(file, true);
        EXPECT_TRUE(v->IsMaximized);
        EXPECT_TRUE(v->windowState() & Qt::WindowMaximized);
        v->close();
    }
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg);
    {
        TFileViewerForm keys;
        ASSERT_TRUE(reg->OpenKey(keys.SelfRegPath_Common, true));
    }
    reg->WriteString(QStringLiteral("ClientWidth"), QStringLiteral("広い"));
    reg->WriteInteger(QStringLiteral("ClientHeight"), -5);
    reg->WriteString(QStringLiteral("IsMaximized"), QStringLiteral("x"));
    auto v = Viewer(file, true);
    EXPECT_FALSE(v->IsMaximized);
    EXPECT_EQ(v->size(), QSize(600, 400));
    // The search-word pair is kept apart from the plain pair.
    v->close();
    FileViewerDatas().IsSearchWordFileViewing = true;
    auto w = Viewer(file, true);
    EXPECT_EQ(w->size(), QSize(500, 300));
    w->close();
    EXPECT_FALSE(FileViewerDatas().IsSearchWordFileViewing);
}

TEST(FileViewer, ColumnViewStaysTheSameAcrossABlockMove) {
    const QString file = Lettered(QStringLiteral("view/columns.csv"), 3 * MiB);
    auto v = Viewer(file, true);
    TCommonData& c = *v->FileViewer->MainEditor()->FCommon;
    c.C_CSV_Form = true;
    c.C_CSV_Delimiter = 0x2C;
    c.C_CSV_FieldCount = 3;
    c.C_CSV_FieldInfoes.resize(3);
    c.C_CSV_FieldInfoes[1].FieldWidth = 77;
    c.C_CSV_ShowFieldIndexes = {0, 2};
    c.C_CSV_CurrentField = 2;
    c.C_CSV_FieldVertMargin = 4;
    c.C_CSV_ShowVertLine = true;
    // The column position and the horizontal scroll of the pane stay too.
    TCustomEditor* pane = v->FileViewer->MainEditor();
    const int32_t cell = std::max<int32_t>(1, c.C_SpaceCharWidth);
    SetScrollXA(pane, 5 * cell, pane->FCurrentScrollX);
    ASSERT_EQ(pane->FCurrentScrollX, 5 * cell);
    MoveCurrentA(pane, 4, 7);
    pane->FFixedPosX = 123;
    v->FileNextBtnMouseUp(Qt::NoModifier);
    ASSERT_EQ(v->ViewOffSet, MiB);
    EXPECT_EQ(pane->FCurrentScrollX, 5 * cell);
    EXPECT_EQ(pane->FFixedPosX, 123);
    EXPECT_EQ(c.C_CurCharY, 0) << "the new block shows from its first row";
    EXPECT_EQ(FirstChar(v.get()), u'B');
    EXPECT_TRUE(c.C_CSV_Form);
    EXPECT_EQ(c.C_CSV_Delimiter, 0x2C);
    EXPECT_EQ(c.C_CSV_FieldCount, 3);
    ASSERT_EQ(c.C_CSV_FieldInfoes.size(), 3u);
    EXPECT_EQ(c.C_CSV_FieldInfoes[1].FieldWidth, 77);
    EXPECT_EQ(c.C_CSV_ShowFieldIndexes, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(c.C_CSV_CurrentField, 2);
    EXPECT_TRUE(c.C_CSV_ShowVertLine);
    EXPECT_EQ(v->FileViewer->GetLineSpace(), 4);
}

// "切替A" is there only while a search-word file is viewed; it goes back to the file's first block.
TEST(FileViewer, TheWordFileSwitchShowsOnlyForAWordFileAndGoesBackToItsStart) {
    ScriptedResponder responder;
    const QString file = Lettered(QStringLiteral("view/words.txt"), 3 * MiB);
    {
        auto plain = Viewer(file, true);
        EXPECT_FALSE(plain->SWFileSwitchBtn->isVisible());
        plain->close();
    }
    FileViewerDatas().IsSearchWordFileViewing = true;
    auto v = Viewer(file, true);
    ASSERT_TRUE(v->SWFileSwitchBtn->isVisible());
    EXPECT_EQ(v->SWFileSwitchBtn->text(), QStringLiteral("切替A"));
    v->ViewOffSet = 2 * MiB;
    v->ShowFile(file, false);
    ASSERT_EQ(FirstChar(v.get()), QChar(u'C'));
    QTest::mouseClick(v->SWFileSwitchBtn, Qt::LeftButton);
    EXPECT_EQ(v->ViewOffSet, 0);
    EXPECT_EQ(FirstChar(v.get()), QChar(u'A'));
    // A file gone from the disk: the reason is told and the block stays.
    v->ViewOffSet = MiB;
    v->ShowFile(file, false);
    QFile::remove(file);
    QTest::mouseClick(v->SWFileSwitchBtn, Qt::LeftButton);
    EXPECT_EQ(v->ViewOffSet, MiB);
    EXPECT_FALSE(responder.Shown.empty());
    v->close();
    FileViewerDatas().IsSearchWordFileViewing = false;
}

// The viewer draws with the editor's default colours of every character class: control codes in blue
// and magenta, both bold, found text on yellow, a found position white on green.
TEST(FileViewer, DrawsEveryCharacterClassInTheDefaultColours) {
    ScriptedResponder responder;
    const QString file = PathInHome(QStringLiteral("view/c.txt"));
    WriteFile(file, QByteArray("a\x01" "b\r\n"));
    auto v = Viewer(file);
    const TCommonData& c = *v->FileViewer->MainEditor()->FCommon;
    EXPECT_EQ(c.C_DefinedFontColors[fcCtrlCode0], TColor(0xFF0000));
    EXPECT_EQ(c.C_DefinedFontColors[fcCtrlCode1], TColor(0xFF00FF));
    EXPECT_TRUE(c.C_DefinedFontStyles[fcCtrlCode0] & fsBold);
    EXPECT_TRUE(c.C_DefinedFontStyles[fcCtrlCode1] & fsBold);
    EXPECT_EQ(c.C_DefinedBackColors[fcSearchText], TColor(0x00FFFF));
    EXPECT_EQ(c.C_DefinedBackColors[fcFindText], TColor(0x008000));
    EXPECT_EQ(c.C_DefinedBackColors[fcBookMarkText], TColor(0xFFFF00));
    for (int i = 0; i < ACCENT_FONTS_COUNT; ++i) {
        const TAccentDefault d = AccentClassDefault(i);
        // The line-number font colour is kept outside the table.
        EXPECT_EQ(i == fcVScaleFont ? c.C_VScaleFontColor : c.C_DefinedFontColors[size_t(i)], d.FontColor)
            << "class " << i;
        EXPECT_EQ(c.C_DefinedBackColors[size_t(i)], d.BackColor) << "class " << i;
    }
}

// "T" and "E" go to the top and the end of the block; the caret then stays in the text and keeps its
// column on vertical moves, but may stand past a line's end.
TEST(FileViewer, TopAndEndButtonsReachTheBlocksEndsAndTheCaretStaysInTheText) {
    ScriptedResponder responder;
    QByteArray bytes;
    for (int i = 0; i < 16; ++i) bytes += (i == 3 ? QByteArray("x") : QByteArray("line ") + QByteArray::number(i)) + "\r\n";
    const QString file = PathInHome(QStringLiteral("view/sixteen.txt"));
    WriteFile(file, bytes);
    auto v = Viewer(file, true);
    TCustomEditor* pane = v->FileViewer->MainEditor();
    const TCommonData& c = *pane->FCommon;
    const int64_t last = c.C_LastLine;
    ASSERT_GE(last, 15);
    QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("MoveFileEndBtn")), Qt::LeftButton);
    EXPECT_EQ(c.C_CurCharY, last);
    pane->setFocus();
    for (int i = 0; i < 4; ++i) QTest::keyClick(pane, Qt::Key_Down);
    EXPECT_EQ(c.C_CurCharY, last) << "the caret does not go below the end";
    QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("MoveFileTopBtn")), Qt::LeftButton);
    EXPECT_EQ(c.C_CurCharY, 0);
    EXPECT_EQ(c.C_CurCharX, 0);
    // Past the end of "line 0", through the short line 3, the column is kept.
    for (int i = 0; i < 8; ++i) QTest::keyClick(pane, Qt::Key_Right);
    EXPECT_EQ(c.C_CurCharX, 8) << "past the line's end";
    for (int i = 0; i < 4; ++i) QTest::keyClick(pane, Qt::Key_Down);
    EXPECT_EQ(c.C_CurCharY, 4);
    EXPECT_EQ(c.C_CurCharX, 8);
}

// The viewer keeps its place against the window that opened it; opened by the search dialog on its
// word file it offers no search of its own.
TEST(FileViewer, ItsPlaceFollowsItsOpenerAndTheSearchDialogsViewerHasNoSearch) {
    ScriptedResponder responder;
    const QString file = PathInHome(QStringLiteral("view/word.txt"));
    WriteFile(file, "foo\r\nbar\r\n");
    QWidget opener;
    opener.setObjectName(QStringLiteral("Opener"));
    const struct {
        uint8_t Type;
        bool FromOpener, Search;
    } rows[] = {{vfSearch_SW, true, true}, {vfSearchForm_Search, false, false}, {vfSearchForm_Replace, false, false},
                {vfNone, false, true}};
    for (const auto& row : rows) {
        TempViewFileType() = row.Type;
        TempStandardForm_FileViewer() = row.FromOpener ? &opener : nullptr;
        auto v = Viewer(file, true);
        EXPECT_EQ(v->StandardForm.data() == &opener, row.FromOpener) << int(row.Type);
        EXPECT_EQ(TempStandardForm_FileViewer().data(), nullptr) << "taken once";
        for (const char* name : {"FV_FindItem", "FV_FindNextItem", "FV_SearchInfoListItem"}) {
            QAction* a = v->FileViewMenuItem(QString::fromUtf8(name));
            ASSERT_TRUE(a) << name;
            if (!row.Search) {
                EXPECT_FALSE(a->isEnabled()) << name << ' ' << int(row.Type);
            }
        }
        v->close();
    }
}
