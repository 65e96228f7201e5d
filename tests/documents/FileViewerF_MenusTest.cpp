// The viewer's menus: which items the state enables, the keys taken over from the main window, the
// copy of a selection, the jumps, the numeric option items and the two halves of the pop-up menu.
#include "FileViewerF.h"

#include "EditorsControl.h"
#include "Editors_Types.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "settings/FontF.h"
#include "settings/InputCountF.h"
#include "platform/CodePages.h"
#include "settings/Mireza_Commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {
// A viewer over File, shown.
std::unique_ptr<TFileViewerForm> ShownViewer(const QString& File) {
    // The form's constructor takes no path. The file to show is described in the shared
    // MirezaDatas record, so these fields have to be filled before the form is created and shown.
    TMirezaDatas& d = MirezaDatas();
    Initialize_CurrentPartInfo();
    d.CurrentChildName = File;
    d.CurrentCharCode = ccShift_JIS;
    d.CurrentPartOffSet = 0;
    // With offset 0 this asks for the first 1048576 bytes (1 MiB). The longest text used here is
    // 200 short lines, about 2 KB, so one block holds the whole file and line numbers count from
    // its start.
    d.CurrentPartReadSize = 1048576;
    auto v = std::make_unique<TFileViewerForm>();
    v->show();
    v->activateWindow();
    // Lets the pending show and activation events run, so that callers get a viewer that can take
    // keys and triggers straight away.
    QCoreApplication::processEvents();
    return v;
}

// Writes Text in code page 932, which has to agree with the ccShift_JIS set by ShownViewer;
// otherwise the Japanese texts would be read back as other characters. The path is returned so
// that the call can stand as ShownViewer's argument.
QString SjisFile(const QString& Name, const QString& Text) {
    const QString path = PathInHome(Name);
    WriteFile(path, plat::EncodeCodePage(932, Text));
    return path;
}

// Reads the item as it stands and does not refresh the menu first. A test that triggers something
// and then asks here therefore also checks that the viewer updated its items by itself.
bool Enabled(TFileViewerForm* V, const char* Name) {
    QAction* a = V->FileViewMenuItem(QString::fromUtf8(Name));
    EXPECT_TRUE(a) << Name;
    // An unknown name has already been recorded as a failure above. The null check lets the test
    // go on instead of dereferencing a missing action.
    return a && a->isEnabled();
}

// The flags are positional: clipboard, search object, word file, proper hit. State(stNone, false,
// true, false, true) is thus a hit with a search object and no selection.
TFileViewerMenuState State(TSelectType Select, bool Clipboard = false, bool SearchObject = false,
                           bool WordFile = false, bool Proper = false, const TSearchDatas& Data = {}) {
    TFileViewerMenuState s;
    s.SelectType = Select;
    s.Clipboard = Clipboard;
    s.SearchObject = SearchObject;
    s.SearchObjectWordFile = WordFile;
    s.ProperSearched = Proper;
    s.SearchData = Data;
    return s;
}

// The name's state in the rule's answer.
bool RuleSays(const std::vector<TChildItemState>& States, const char* Name) {
    // The names are compared as text through QLatin1String; comparing the char pointers would
    // depend on where the literals are stored.
    for (const TChildItemState& s : States)
        if (QLatin1String(s.Name) == QLatin1String(Name)) return s.Enabled;
    // Most rows expect false, so returning false for a missing name would let a misspelt or
    // dropped rule pass unnoticed. The recorded failure prevents that.
    ADD_FAILURE() << "no rule for " << Name;
    return false;
}
} // namespace

// Works on the rule function alone, without a viewer: a state goes in, a list of names with their
// enabled flags comes out, and each row of the table gives the expected answers.
TEST(FileViewerMenus, EnableRuleFollowsSelectionClipboardAndSearch) {
    TSearchDatas usable;
    usable.sdOriginalSearchWord = QStringLiteral("語");
    usable.sdUseOriginalSearchWord = QStringLiteral("語");
    // A copy that differs from the usable word in one flag, so a different answer for the find
    // items in the last two rows can come from nothing but sdSearchWordTooLarge.
    TSearchDatas tooLarge = usable;
    tooLarge.sdSearchWordTooLarge = true;
    // The six flags after the state are filled by position. Some stand for several items: copy
    // covers three, hot and findNext two each. A new column has to be added at the same place in
    // every row.
    struct Row {
        const char* what;
        TFileViewerMenuState state;
        bool copy, copyMore, erase, hot, findNext, viewWordFile;
    } rows[] = {
        {"nothing", State(stNone), false, false, false, false, false, false},
        {"a selection, no clipboard text", State(stSerial), true, false, false, false, false, false},
        {"a box selection and clipboard text", State(stBox, true), true, true, true, false, false, false},
        {"clipboard text alone", State(stNone, true), false, false, true, false, false, false},
        {"a proper hit without a search object", State(stNone, false, false, false, true), false, false, false,
         false, false, false},
        {"a proper hit with a search object", State(stNone, false, true, false, true), false, false, false, true,
         false, false},
        {"a search-word file", State(stNone, false, true, true), false, false, false, false, false, true},
        {"a usable search word", State(stNone, false, false, false, false, usable), false, false, false, false,
         true, false},
        {"a search word too large", State(stNone, false, false, false, false, tooLarge), false, false, false,
         false, false, false},
    };
    for (const Row& r : rows) {
        const auto states = FileViewerMenuEnabledStates(r.state);
        EXPECT_EQ(RuleSays(states, "CopyItem"), r.copy) << r.what;
        EXPECT_EQ(RuleSays(states, "FreezeSelectionItem"), r.copy) << r.what;
        EXPECT_EQ(RuleSays(states, "MoveCursorSelectTopItem"), r.copy) << r.what;
        // Adding to the clipboard needs both a selection and text already there. The row with a
        // selection alone and the row with text alone expect false; the box selection with text
        // expects true.
        EXPECT_EQ(RuleSays(states, "CopyMoreItem"), r.copyMore) << r.what;
        EXPECT_EQ(RuleSays(states, "EraseClipboardTextItem"), r.erase) << r.what;
        EXPECT_EQ(RuleSays(states, "FreezeHotFoundItem"), r.hot) << r.what;
        EXPECT_EQ(RuleSays(states, "MoveBottomSearchWordItem"), r.hot) << r.what;
        EXPECT_EQ(RuleSays(states, "FindNextItem"), r.findNext) << r.what;
        EXPECT_EQ(RuleSays(states, "DoAccentSearchedWordItem"), r.findNext) << r.what;
        EXPECT_EQ(RuleSays(states, "ViewSearchWordFileItem"), r.viewWordFile) << r.what;
        // The direction item has no column because it is expected on in every row, even with
        // nothing selected, copied or searched.
        EXPECT_TRUE(RuleSays(states, "ChangeFindDirItem")) << r.what;
    }
}

TEST(FileViewerMenus, ItemsAndPopupCopiesFollowTheViewer) {
    ScriptedResponder responder;
    // The clipboard belongs to the whole application. Text left by an earlier test would turn on
    // the erase item, and the copy-more item once something is selected.
    QApplication::clipboard()->clear();
    const QString file = SjisFile(QStringLiteral("view/menus.txt"), QStringLiteral("一行目\r\n二行目\r\n"));
    auto v = ShownViewer(file);
    // The states are refreshed by hand for the starting point. After the select-all below there is
    // no such call, so the viewer has to refresh them on its own.
    v->SetMenuItem_Enabled();
    EXPECT_FALSE(Enabled(v.get(), "FV_CopyItem"));
    EXPECT_FALSE(Enabled(v.get(), "FV_Copy_PopItem"));
    EXPECT_FALSE(Enabled(v.get(), "FV_EraseClipboardTextItem"));
    v->FileViewMenuItem(QStringLiteral("FV_SelectAllItem"))->trigger();
    EXPECT_TRUE(Enabled(v.get(), "FV_CopyItem"));
    EXPECT_TRUE(Enabled(v.get(), "FV_Copy_PopItem"));
    EXPECT_TRUE(Enabled(v.get(), "FV_MoveCursorSelectBottomItem"));
    // Selecting does not copy, so the clipboard is still empty and the copy-more item stays off
    // although its selection half is met.
    EXPECT_FALSE(Enabled(v.get(), "FV_CopyMoreItem"));
    // The find, direction and jump items act on the viewer.
    for (const char* name : {"FV_FindItem", "FV_Find_PopItem", "FV_ChangeFindDirItem", "FV_JumpPosItem"})
        EXPECT_TRUE(Enabled(v.get(), name)) << name;

    // The right press shows the half for a selection, then the half without one.
    v->FileViewerRightMouseDown(rmdEdit, TShiftState{ssRight}, 10, 10);
    // One item from each half stands for the whole half: FV_Copy_PopItem for the menu with a
    // selection, FV_ViewFile_PopItem for the one without.
    EXPECT_TRUE(v->FileViewMenuItem(QStringLiteral("FV_Copy_PopItem"))->isVisible());
    EXPECT_FALSE(v->FileViewMenuItem(QStringLiteral("FV_ViewFile_PopItem"))->isVisible());
    // The menu is closed before the next key is sent, so that the key is meant for the pane and
    // the second right press builds the menu afresh.
    v->FileViewPopupMenu->hide();
    QTest::keyClick(v->FileViewer->MainEditor(), Qt::Key_Right);
    // A plain Right key has to drop the selection. If it did not, the second press would show the
    // selection half again and the checks below would test the wrong case.
    ASSERT_EQ(v->FileViewer->MainEditor()->FCommon->C_SelectType, stNone);
    v->FileViewerRightMouseDown(rmdEdit, TShiftState{ssRight}, 10, 10);
    EXPECT_FALSE(v->FileViewMenuItem(QStringLiteral("FV_Copy_PopItem"))->isVisible());
    EXPECT_TRUE(v->FileViewMenuItem(QStringLiteral("FV_ViewFile_PopItem"))->isVisible());
    v->FileViewPopupMenu->hide();
}

TEST(FileViewerMenus, TakenOverKeysCopyTheSelectionExactly) {
    ScriptedResponder responder;
    // Mixes Japanese with ASCII and contains a tab, two CRLF breaks and a last line without a
    // break. Equality with the clipboard then shows that none of these is changed, dropped or
    // added.
    const QString text = QStringLiteral("日本語の一行目\r\n\t二行目 ABC\r\n最後");
    const QString file = SjisFile(QStringLiteral("view/copy.txt"), text);
    // A key the user gave "追加コピー" in the main window holds in the viewer shown afterwards.
    TMenuItem& temp = TempMenu();
    const int32_t moreTag = 261;
    // A shortcut is a key code combined with modifier flags. It is written before ShownViewer
    // because the viewer is expected to pick up the keys that are in the table when it is shown.
    FindCommandByTag(temp, moreTag)->ShortCut = scCtrl | 'D';
    auto v = ShownViewer(file);
    QWidget* pane = v->FileViewer->MainEditor();
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NE(v->FileViewer->MainEditor()->FCommon->C_SelectType, stNone);
    QApplication::clipboard()->clear();
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), text);
    QTest::keyClick(pane, Qt::Key_D, Qt::ControlModifier);
    // The second copy is appended with nothing in between. As the text ends without a break, the
    // clipboard runs on from "最後" directly into "日本語の一行目".
    EXPECT_EQ(QApplication::clipboard()->text(), text + text);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    EXPECT_EQ(v->FileViewMenuItem(QStringLiteral("FV_CopyMore_PopItem"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    // TempMenu hands out a table shared between tests, so the key given here is taken back before
    // the next one runs.
    ResetTempMenu();
}

TEST(FileViewerMenus, JumpAndDivideItemsTakeTheMainWindowsKeys) {
    ScriptedResponder responder;
    QString text;
    for (int i = 0; i < 80; ++i) text += QStringLiteral("line %1\r\n").arg(i);
    TMenuItem& temp = TempMenu();
    // "ファイル先頭" and "四つに分割" of the main window, with keys the user gave them.
    FindCommandByTag(temp, 279)->ShortCut = scCtrl | scShift | 'T';
    FindCommandByTag(temp, 174)->ShortCut = scCtrl | scShift | 'F';
    auto v = ShownViewer(SjisFile(QStringLiteral("view/keys.txt"), text));
    EXPECT_EQ(v->FileViewMenuItem(QStringLiteral("FV_JumpFileTopItem"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    EXPECT_EQ(v->FileViewMenuItem(QStringLiteral("FV_JumpFileTop_PopItem"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    EXPECT_EQ(v->FileViewMenuItem(QStringLiteral("FV_CrossWindowItem"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    QWidget* pane = v->FileViewer->MainEditor();
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    // A reference into the live editor record, not a copy, so the same name shows the caret's new
    // line after each key.
    const TCommonData& c = *v->FileViewer->MainEditor()->FCommon;
    ASSERT_GT(c.C_CurCharY, 40);
    // The key is really pressed, beyond comparing the shortcuts: the menu item and its pop-up twin
    // both carry Ctrl+Shift+T, and the caret must still reach the top.
    QTest::keyClick(pane, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(c.C_CurCharY, 0);
    ResetTempMenu();
}

TEST(FileViewerMenus, JumpsMoveTheCaretWithinTheBlock) {
    ScriptedResponder responder;
    QString text;
    for (int i = 0; i < 80; ++i) text += QStringLiteral("line %1\r\n").arg(i);
    auto v = ShownViewer(SjisFile(QStringLiteral("view/jump.txt"), text));
    const TCommonData& c = *v->FileViewer->MainEditor()->FCommon;
    // The end item is the pane's Ctrl+End: towards the end, as the key settings take it.
    v->FileViewMenuItem(QStringLiteral("FV_JumpFileEndItem"))->trigger();
    EXPECT_GT(c.C_CurCharY, 40);
    v->FileViewMenuItem(QStringLiteral("FV_JumpFileCenterItem"))->trigger();
    // Display line 40 of the 80, counted from 1.
    EXPECT_EQ(c.C_LastLine, 80);
    EXPECT_EQ(c.C_CurCharY, 39);
}

TEST(FileViewerMenus, OptionItemsAskWithinTheirRanges) {
    ScriptedResponder responder;
    auto v = ShownViewer(SjisFile(QStringLiteral("view/opt.txt"), QStringLiteral("abc\r\n")));
    QString asked, caption;
    // Answers the next numeric question with Value (cancels for -1).
    const auto answer = [&](int Value) {
        // The question is modal, so trigger() does not return until it is closed. The answer is
        // therefore queued beforehand and runs inside the dialog's own event loop. Value is
        // captured by copy because the parameter is gone by then, while asked and caption live in
        // the test body.
        QTimer::singleShot(0, [&, Value] {
            auto* form = qobject_cast<TInputCountForm*>(QApplication::activeModalWidget());
            if (!form) return;
            asked = form->CountStaticText->text();
            caption = form->windowTitle();
            // None of the three ranges asked about here includes a negative number, so -1 is free
            // to mean cancel.
            if (Value < 0) return form->CancelBtnClick();
            form->CountEdit->setValue(Value);
            form->OKBtnClick();
        });
    };
    answer(20);
    v->FileViewMenuItem(QStringLiteral("FV_FontSizeItem"))->trigger();
    EXPECT_EQ(asked, QStringLiteral("5 から 50 の範囲で指定してください。単位：ポイント"));
    // The title may lead with the instance number an earlier test left.
    EXPECT_TRUE(caption.contains(QStringLiteral("フォントサイズ - 11 ポイント"))) << caption.toStdString();
    // The title showed the old size, 11. After OK the new size has to appear both in the font and
    // in the item's caption.
    EXPECT_EQ(v->FileViewer->font().pointSize(), 20);
    EXPECT_EQ(v->FileViewMenuItem(QStringLiteral("FV_FontSizeItem"))->text(),
              QStringLiteral("フォントサイズ - 20 ポイント (&S)"));
    // Beyond the range the edit stops at its bound.
    answer(5000);
    v->FileViewMenuItem(QStringLiteral("FV_WordWrapLengthItem"))->trigger();
    EXPECT_EQ(asked, QStringLiteral("10 から 2000 の範囲で指定してください。単位：桁"));
    // The spin box limits 5000 to its maximum, so the dialog hands back 2000, the upper end of the
    // range named in the question.
    EXPECT_EQ(v->FileViewer->GetWordWrapLength_Fix(), 2000);
    answer(-1);
    v->FileViewMenuItem(QStringLiteral("FV_LineSpaceItem"))->trigger();
    EXPECT_EQ(asked, QStringLiteral("0 から 50 の範囲で指定してください。単位：ピクセル"));
    // Cancelling leaves both the value and the caption at 0.
    EXPECT_EQ(v->FileViewer->GetLineSpace(), 0);
    EXPECT_EQ(v->FileViewMenuItem(QStringLiteral("FV_LineSpaceItem"))->text(),
              QStringLiteral("テキスト行間 - 0 ピクセル (&L)"));
}

TEST(FileViewerMenus, FontSelectChoosesTheFifthFontThroughTheFontDialog) {
    ScriptedResponder responder;
    // Replaces the installed fonts by two fixed ones, so the dialog's list is the same on every
    // machine.
    SetFontLister([](int32_t) -> std::vector<TInstalledFont> {
        return {{QStringLiteral("Alpha Sans"), false}, {QStringLiteral("Beta Mono"), true}};
    });
    auto v = ShownViewer(SjisFile(QStringLiteral("view/font.txt"), QStringLiteral("abc\r\n")));
    // Cancel keeps the viewer's font; OK on another font takes it with its character set.
    for (const bool ok : {false, true}) {
        QString initial;
        QTimer::singleShot(0, [&, ok] {
            auto* form = qobject_cast<TFontForm*>(QApplication::activeModalWidget());
            if (!form) return;
            initial = form->FontNameComboBox->currentText();
            if (!ok) return form->CancelBtnClick();
            form->CharSetComboBox->setCurrentIndex(1);
            // The font is looked up by name after the character set is chosen, so the index fits
            // the list as it stands at that moment.
            form->FontNameComboBox->setCurrentIndex(form->FontNameComboBox->findText(QStringLiteral("Beta Mono")));
            form->OKBtnClick();
        });
        v->FileViewMenuItem(QStringLiteral("FV_FontSelectItem"))->trigger();
        EXPECT_TRUE(initial.isEmpty()) << "the viewer's font is not among the fixture's";
        EXPECT_EQ(v->ViewFontName, ok ? QStringLiteral("Beta Mono") : QStringLiteral("ＭＳ ゴシック"));
        EXPECT_EQ(v->ViewCharSetName, ok ? QStringLiteral("日本語") : QStringLiteral("デフォルト"));
        // Index 4, counted from 0, is the fifth font. It is expected after cancel as well as after
        // OK, so cancelling does not move the choice to another item.
        EXPECT_EQ(v->FontNameIndex, 4);
    }
    EXPECT_EQ(v->FileViewer->font().family(), QStringLiteral("Beta Mono"));
    EXPECT_EQ(v->FileViewMenuItem(QStringLiteral("FV_FontName4Item"))->text(), QStringLiteral("選択：Beta Mono(&E)"));
    // Takes the two-font list away again, as the lister is set globally and would otherwise stay
    // for later tests.
    SetFontLister({});
}

TEST(FileViewerMenus, NumberDialogComesBackWhereItWasForEachOption) {
    RegisOpen();
    // Closes the store on every way out of the test. Being declared before the viewer it is
    // destroyed after it, so the store is still open while the viewer goes away.
    struct Close {
        ~Close() { RegisClose(); }
    } close;
    ScriptedResponder responder;
    auto v = ShownViewer(SjisFile(QStringLiteral("view/place.txt"), QStringLiteral("abc\r\n")));
    // Nothing moves the viewer after this, so a dialog that shows at another place can only have
    // got there through the shift below.
    v->move(0, 0);
    QPoint seen;
    // Notes where the dialog shows, moves it by Shift and cancels.
    const auto look = [&](QPoint Shift) {
        QTimer::singleShot(0, [&, Shift] {
            auto* form = qobject_cast<TInputCountForm*>(QApplication::activeModalWidget());
            if (!form) return;
            seen = form->pos();
            // The dialog is moved before it is cancelled, so the test also asks that the place is
            // kept when the answer is thrown away.
            form->move(form->pos() + Shift);
            form->CancelBtnClick();
        });
    };
    look(QPoint(13, 9));
    v->FileViewMenuItem(QStringLiteral("FV_FontSizeItem"))->trigger();
    const QPoint first = seen;
    look(QPoint());
    v->FileViewMenuItem(QStringLiteral("FV_FontSizeItem"))->trigger();
    // If the dialog first showed at (100, 80), it was left at (113, 89) and has to open there the
    // second time.
    EXPECT_EQ(seen, first + QPoint(13, 9));
    look(QPoint());
    v->FileViewMenuItem(QStringLiteral("FV_LineSpaceItem"))->trigger();
    // The line space question has not been shown before, so it opens at the unshifted place
    // although the font size question was moved.
    EXPECT_EQ(seen, first) << "each option keeps its own place";
}

TEST(FileViewerMenus, TheCurrentFontsItemIsCheckedAndOff) {
    ScriptedResponder responder;
    auto v = ShownViewer(SjisFile(QStringLiteral("view/fonts.txt"), QStringLiteral("abc\r\n")));
    QMenu* option = v->FileViewMenu->findChild<QMenu*>(QStringLiteral("FV_OptionItem"));
    ASSERT_TRUE(option);
    for (const int32_t chosen : {0, 2, 1}) {
        // The current font's item is disabled and triggering a disabled action does nothing, so
        // the pick is skipped when the wanted font is already in use.
        if (chosen != v->FontNameIndex) {
            QAction* pick = v->FileViewMenuItem(QStringLiteral("FV_FontName%1Item").arg(chosen));
            ASSERT_TRUE(pick->isEnabled());
            pick->trigger();
        }
        // Sends the signal a menu gives when it is about to open, so that the check marks and
        // captions are brought up to date without showing the menu.
        emit option->aboutToShow();
        EXPECT_EQ(v->FontNameIndex, chosen);
        for (int32_t i = 0; i <= 4; ++i) {
            QAction* a = v->FileViewMenuItem(QStringLiteral("FV_FontName%1Item").arg(i));
            // With font 2 chosen, item 2 is checked and off while 0, 1, 3 and 4 are unchecked and
            // on.
            EXPECT_EQ(a->isChecked(), i == chosen) << chosen << " " << i;
            EXPECT_EQ(a->isEnabled(), i != chosen) << chosen << " " << i;
        }
        EXPECT_EQ(option->findChild<QMenu*>(QStringLiteral("FV_FontNameItem"))->menuAction()->text(),
                  QStringLiteral("フォント名 - ") + v->FileViewer->font().family() + QStringLiteral(" (&N)"));
    }
}

TEST(FileViewerMenus, CaretToTheWindowsBottomMovesUntilItIsThere) {
    ScriptedResponder responder;
    QString text;
    for (int i = 0; i < 200; ++i) text += QStringLiteral("line %1\r\n").arg(i);
    auto v = ShownViewer(SjisFile(QStringLiteral("view/bottom.txt"), text));
    const TCommonData& c = *v->FileViewer->MainEditor()->FCommon;
    QAction* bottom = v->FileViewMenuItem(QStringLiteral("FV_MoveCursorToWindowBottomItem"));
    QAction* top = v->FileViewMenuItem(QStringLiteral("FV_MoveCursorToWindowTopItem"));
    ASSERT_TRUE(bottom && top);
    EXPECT_EQ(c.C_CurCharY, 0);
    bottom->trigger();
    // Kept as a value, because c goes on following the caret and could not be compared with itself
    // later.
    const int64_t last = c.C_CurCharY;
    // How many lines fit depends on the window's height, so the test asks for a clear move down
    // and not for a fixed line.
    EXPECT_GT(last, 5) << "the caret goes down to the last line the window shows";
    // Already there, the item leaves the caret and the view as they are.
    const int64_t first = v->FileViewer->MainEditor()->FVisibleFirstLine;
    bottom->trigger();
    EXPECT_EQ(c.C_CurCharY, last);
    // A second trigger must not scroll. If the item simply went one page down, the first visible
    // line would change here.
    EXPECT_EQ(v->FileViewer->MainEditor()->FVisibleFirstLine, first);
    top->trigger();
    // The caret's line and the first visible line are counted alike, so they can be compared
    // directly.
    EXPECT_EQ(c.C_CurCharY, first);
}
