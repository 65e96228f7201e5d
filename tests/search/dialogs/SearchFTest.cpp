// The search and replace dialog over real document windows: its layout per kind, the refusals of a
// confirmation with their messages and focused controls, what a confirmation records and hands to
// the search object, the dispatch by search type, the options and positions kept between showings,
// the one instance that may show it, and find and replace-all typed into it end to end.
#include "SearchDialogFixture.h"
#include "PopupTestUtil.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <map>
#include <vector>
#include <gtest/gtest.h>

#include "editor/store/Search_Datas.h"
#include "editor/view/Editors_CurPos.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchDataF.h"
#include "search/dialogs/SearchF.h"
#include "search/dialogs/SearchOptionF.h"

using testsupport::ChildProcess;

namespace {

// The captions of the visible pages, in order.
QStringList VisiblePages(const TSearchForm* f) {
    // A hidden tab keeps its index and still counts in count(), so each index is asked for its
    // visibility.
    QStringList pages;
    for (int i = 0; i < f->Search_PageControl->count(); ++i)
        if (f->Search_PageControl->isTabVisible(i)) pages << f->Search_PageControl->tabText(i);
    return pages;
}

// Clicks a check box or radio button with the mouse (its page shown first).
void Click(TSearchForm* f, QAbstractButton* B) {
    // Climbs from the control through its parents until it meets a widget that is a page of the
    // tab control. indexOf() gives -1 for the others, so a button outside the pages changes no
    // page.
    for (QWidget* w = B; w; w = w->parentWidget())
        if (f->Search_PageControl->indexOf(w) >= 0) f->Search_PageControl->setCurrentWidget(w);
    // Aims six pixels in from the left edge, at the indicator. The centre of a stretched check box
    // can lie beyond its caption, where a click does not toggle it.
    QTest::mouseClick(B, Qt::LeftButton, {}, QPoint(6, B->height() / 2));
}

// Asks the dialog for its own focus widget, which is known even while the window is not active. A
// descendant counts too, because an editable combo box hands the focus to its line edit.
bool HasFocus(const TSearchForm* f, const QWidget* W) {
    const QWidget* focus = f->focusWidget();
    return focus && (focus == W || W->isAncestorOf(focus));
}

} // namespace

// One dialog is shown again for every row, so a row also proves that pages, groups and height left
// by the row before it are put right.
TEST(SearchDialog, EachKindShowsItsPagesGroupsCaptionAndFixedHeight) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    const QString base = QStringLiteral("基本"), o1 = QStringLiteral("オプション1"), o2 = QStringLiteral("オプション2"),
                  fsl = QStringLiteral("ファイル検索"), frep = QStringLiteral("ファイル置換"),
                  fc1 = QStringLiteral("ファイル条件1"), fc2 = QStringLiteral("ファイル条件2");
    struct Case {
        TSearchMenu kind;
        bool replace;
        uint8_t fileType;
        QStringList pages;
        bool replaceGroups, dirGroups, objectGroup, fileGroup;
        const char* caption;
        int height;
    };
    const Case cases[] = {
        {smSearch, false, 0, {base, o1, o2}, false, true, false, false, "検索", 330},
        {smReplace, true, 0, {base, o1, o2, fsl, frep}, true, true, false, false, "置換", 355},
        {smInternalSearch, false, 0, {base, o1, o2, fsl}, false, false, true, false, "内部ファイル検索 - アクティブファイル", 322},
        {smInternalSearch, true, 0, {base, o1, o2, fsl, frep}, true, false, true, false, "内部ファイル置換 - アクティブファイル", 358},
        {smInternalSearch_WorkFiler, true, 0, {base, o1, o2, fsl, frep}, true, false, true, true,
         "内部ファイル置換 - ベルダファイラー（選択）", 370},
        {smExternalDefinedFile, false, 0, {base, o1, o2, fsl, fc1, fc2}, false, false, false, true, "外部ファイル検索 - 指定ファイル", 322},
        {smExternalFolder, true, 0, {base, o1, o2, fsl, frep, fc1, fc2}, true, false, false, true, "外部ファイル置換 - 指定フォルダ", 356},
        {smExternalSingleFile, false, 1, {base, o1, o2, fsl}, false, false, false, false, "外部ファイル検索 - 単一ファイル", 322},
        {smExternalDivideFile, true, 3, {base, o1, o2, fsl, frep}, true, false, false, false, "外部ファイル置換 - 分割ファイル", 356},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The kind and the file type are globals that the showing reads, so they are set before
        // ShowFormBySearchMenu. The object box is put back to its first entry, as the rows share
        // the dialog.
        SearchFormDatas().SearchMenuKind = c.kind;
        SearchRunDatas().DiskSearchFileType = c.fileType;
        f->SearchObjectComboBox->setCurrentIndex(0);
        f->ShowFormBySearchMenu(c.replace);
        EXPECT_EQ(VisiblePages(f), c.pages);
        // These checks go through IsShown, because Qt's isVisible() is false for every control on
        // a tab page that is not the current one.
        EXPECT_EQ(f->IsShown(f->ReplaceWordGroup), c.replaceGroups);
        EXPECT_EQ(f->IsShown(f->ReplaceOptionGroup), c.replaceGroups);
        EXPECT_EQ(f->IsShown(f->SearchDirGroup), c.dirGroups);
        EXPECT_EQ(f->IsShown(f->SearchPosGroup), c.dirGroups);
        EXPECT_EQ(f->IsShown(f->SearchObjectGroup), c.objectGroup);
        EXPECT_EQ(f->IsShown(f->FileNameGroup), c.fileGroup);
        EXPECT_EQ(f->Search_Caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(f->height(), c.height);
        // Equal minimum and maximum heights are what stop the user from dragging the dialog taller
        // or shorter.
        EXPECT_EQ(f->minimumHeight(), c.height);
        EXPECT_EQ(f->maximumHeight(), c.height);
    }
    // The add-information kinds: no switch, no run check, no range groups.
    f->DoAdd_SearchInfo = true;
    // SearchMenuKind still holds the last row's divided-file kind here. The caption that comes out
    // shows that the add-information kind takes its place while DoAdd_SearchInfo is set.
    SearchFormDatas().AddInfoMenuKind = smReplace_AddInfo;
    f->ShowFormBySearchMenu(true);
    EXPECT_EQ(f->Search_Caption, QStringLiteral("検索情報追加：置換"));
    EXPECT_EQ(f->height(), 355);
    EXPECT_EQ(VisiblePages(f), (QStringList{base, o1, o2}));
    EXPECT_FALSE(f->IsShown(f->SwitchBtn));
    EXPECT_FALSE(f->IsShown(f->DoNotExecCheck));
    EXPECT_FALSE(f->ReplaceAllCheck->isEnabled());
    // Both are put back before closing, so the dialog closes as an ordinary one and not as one
    // composing an entry.
    f->DoAdd_SearchInfo = false;
    SearchFormDatas().AddInfoMenuKind = smNone;
    f->close();
}

// The two stored sizes are treated differently: the width of 700 is taken, while the height of 600
// gives way to the 355 that belongs to the replace kind.
TEST(SearchDialog, StoredHeightIsIgnoredTheUndoSuffixFollowsTheCheckAndTheViewerHidesTheSwitch) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    // The values go in before the dialog is opened, since they are read on the way to showing it.
    // Replace has its own key, so a find would not see them.
    ASSERT_TRUE(AppRegistry()->OpenKey(MirezaRegis().DataPath + QStringLiteral("Search\\Replace\\"), true));
    AppRegistry()->WriteInteger(QStringLiteral("Height"), 600);
    AppRegistry()->WriteInteger(QStringLiteral("Width"), 700);
    AppRegistry()->CloseKey();
    TSearchForm* f = OpenDialog(w, true);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->height(), 355);
    EXPECT_EQ(f->width(), 700);
    EXPECT_TRUE(f->SwitchBtn->isVisible());
    ASSERT_TRUE(f->ReplaceUndoableCheck->isChecked());
    // A mouse click is used because setChecked() emits toggled() but not clicked(), and the
    // caption has to follow what a user does.
    Click(f, f->ReplaceUndoableCheck);
    EXPECT_EQ(f->Search_Caption, QStringLiteral("置換（Undo不可）"));
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral("置換（Undo不可）")));
    Click(f, f->ReplaceUndoableCheck);
    EXPECT_EQ(f->Search_Caption, QStringLiteral("置換"));
    f->close();
    // Opened while the file viewer shows: no kind switch.
    f->SearchFileType = 2;
    // Shown directly and not through the main window's command, so that the file type set just
    // before is still the one in force.
    f->show();
    EXPECT_FALSE(f->SwitchBtn->isVisible());
    f->close();
}

TEST(SearchDialog, TheRangeItShowsIsTheSelectionWhenTheDocumentHasOne) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc abc"));
    TCustomEditor* pane = PaneOf(w);
    // Typing leaves the caret at the end without a selection. It goes to the start so that the
    // later Shift+Right presses have the characters of "abc" to select.
    SetCurCharIndex(pane, 0, 0);
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SearchRangeLabel->text(), QStringLiteral("ファイル全体"));
    f->close();
    QCoreApplication::processEvents();
    // Three characters selected with Shift+Right, then the dialog opened again.
    pane->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
    // Makes sure the keys really selected something, so that a wrong label below can be blamed on
    // the dialog and not on the selection.
    ASSERT_NE(w->Common()->C_SelectType, stNone);
    f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SearchRangeLabel->text(), QStringLiteral("選択範囲のみ"));
    f->close();
}

// Width and place are judged separately. An unusable width falls back to 660, while an unusable
// place leaves a good width of 700 in force and merely has to end up on the screen.
TEST(SearchDialog, AStoredWidthOrPlaceTheScreenCannotShowIsNotTaken) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    QRect area;
    GetScreenClientRect(area);
    struct Case {
        const char* name;
        int32_t width, left, top;  // stored: the reference window's left and top minus the dialog's
        int expectWidth;
    };
    // The stored place is the reference window minus the dialog, so the signs are reversed. On a
    // screen 1000 wide a stored left of -3000 puts the dialog 3000 to the right of the reference
    // window, and +3000 puts it as far to the left.
    const Case cases[] = {
        {"wider than the screen", area.width() + 500, 0, 0, 660},
        {"not positive", -20, 0, 0, 660},
        {"wholly right of and below the screen", 700, -3 * area.width(), -3 * area.height(), 700},
        {"wholly left of and above the screen", 700, 3 * area.width(), 3 * area.height(), 700},
        {"a place and width the screen shows", 700, 0, 0, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three values are written afresh for each row, because closing the dialog stores its
        // own place and would otherwise feed the next row.
        ASSERT_TRUE(AppRegistry()->OpenKey(MirezaRegis().DataPath + QStringLiteral("Search\\Replace\\"), true));
        AppRegistry()->WriteInteger(QStringLiteral("Width"), c.width);
        AppRegistry()->WriteInteger(QStringLiteral("Left"), c.left);
        AppRegistry()->WriteInteger(QStringLiteral("Top"), c.top);
        AppRegistry()->CloseKey();
        TSearchForm* f = OpenDialog(w, true);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->width(), c.expectWidth);
        // Overlap with the screen is enough here. The exact place after the correction is left
        // open, and the coordinates are printed when the check fails.
        EXPECT_TRUE(area.intersects(f->frameGeometry())) << f->frameGeometry().x() << "," << f->frameGeometry().y();
        f->close();
        QCoreApplication::processEvents();
    }
}

// Each row starts from a valid word and then breaks one rule, so the message that appears belongs
// to that rule alone. A refusal must leave the dialog open, SearchResult false and the last-search
// file unwritten.
TEST(SearchDialog, EachRefusalShowsItsMessageFocusesItsControlAndRecordsNothing) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    // An accepted confirmation writes this file, so its absence afterwards is the proof that a
    // refused one recorded nothing.
    const QString last = GetAppDataDir() + QStringLiteral("/LastSearchData.mzd");
    const QString missing = testsupport::PathInHome(QStringLiteral("none.txt"));
    struct Case {
        const char* name;
        bool replace;
        std::function<void(TSearchForm*)> setUp;
        const char* messageStart;
        // Names the control that must hold the focus after the message. It is null in the row
        // where the focus is not checked.
        std::function<QWidget*(TSearchForm*)> focus;
    };
    const Case cases[] = {
        {"empty word", false, [](TSearchForm* f) { f->SearchComboBox->setEditText(QString()); },
         "検索文字列を指定してください。", [](TSearchForm* f) { return f->SearchComboBox; }},
        {"missing word file", false,
         [&](TSearchForm* f) {
             f->SearchComboBox->setEditText(missing);
             f->SearchFileCheck->setChecked(true);
         },
         "[File]チェックボックスがONですが、\r\n検索文字列が示すファイルは存在しません。",
         [](TSearchForm* f) { return f->SearchComboBox; }},
        {"missing replace file", true,
         [&](TSearchForm* f) {
             f->ReplaceComboBox->setEditText(missing);
             f->ReplaceFileCheck->setChecked(true);
         },
         "[File]チェックボックスがONですが、\r\n置換文字列が示すファイルは存在しません。",
         [](TSearchForm* f) { return f->ReplaceComboBox; }},
        {"backup extension empty", true,
         [](TSearchForm* f) {
             // The extension matters when a backup is to be made under another extension, so both
             // checks go on before the box is emptied.
             f->FRBO_MakeBackupFileCheck->setChecked(true);
             f->FRBO_ExtChangeCheck->setChecked(true);
             f->FRBO_ChangeExtComboBox->setEditText(QString());
         },
         "拡張子：\r\n「検索ファイルと異なる拡張子に変更する」\r\nがONになっていますが、\r\n[拡張子]が指定されていません。",
         [](TSearchForm* f) { return f->FRBO_ChangeExtComboBox; }},
        {"backup folder missing", true,
         [&](TSearchForm* f) {
             // The folder check relies on the extension check being off again, which the clean-up
             // after the previous row sees to. Otherwise the empty extension could be reported in
             // place of the folder.
             f->FRBO_MakeBackupFileCheck->setChecked(true);
             f->FRBO_FolderChangeCheck->setChecked(true);
             f->FRBO_ChangeFolderComboBox->setEditText(missing);
         },
         "フォルダ：\r\n「検索ファイルと異なるフォルダに保存する」\r\nがONになっていますが、\r\n指定した[フォルダ名]が実在しません。",
         [](TSearchForm* f) { return f->FRBO_ChangeFolderComboBox; }},
        {"analysis count over ten million", false,
         [](TSearchForm* f) { f->DefinedAnalysisCharCountIncDec->SetCount(10000001); },
         "[オプション１]ページ：解析範囲：\r\n指定文字数が１千万個を超えています。", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed for every row, so that a file left by an earlier search cannot be taken for one
        // written by this confirmation.
        QFile::remove(last);
        TSearchForm* f = OpenDialog(w, c.replace);
        ASSERT_NE(f, nullptr);
        f->SearchComboBox->setEditText(QStringLiteral("abc"));
        c.setUp(f);
        // The count before the confirmation is also the index of the first message it shows. The
        // assertion after Exec_OK guards that index, since reading past the end of the list would
        // be undefined.
        const size_t before = fx.responder.Shown.size();
        f->Exec_OK();
        ASSERT_GT(fx.responder.Shown.size(), before);
        EXPECT_TRUE(fx.responder.Shown[before].Text.startsWith(QString::fromUtf8(c.messageStart)))
            << qPrintable(fx.responder.Shown[before].Text);
        if (c.focus) {
            EXPECT_TRUE(HasFocus(f, c.focus(f)));
        }
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->SearchResult);
        EXPECT_FALSE(QFile::exists(last));
        // Put the dialog back as it was for the next row.
        f->SearchFileCheck->setChecked(false);
        f->ReplaceFileCheck->setChecked(false);
        f->FRBO_FolderChangeCheck->setChecked(false);
        f->FRBO_ExtChangeCheck->setChecked(false);
        // 10000 is the largest count that is neither questioned nor refused, so the next row
        // starts without a message of its own from this page.
        f->DefinedAnalysisCharCountIncDec->SetCount(10000);
        f->close();
    }
}

// The rows sit on both sides of the two limits: 10000 passes silently and 10001 asks, 10000000
// still asks and 10000001 is refused without a question.
TEST(SearchDialog, AnalysisCountLimitsAndTheQuestionAboveTenThousand) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc"));
    struct Case {
        int64_t count;
        int answer;  // the answer to the question; 0 when none is asked
        size_t boxes;  // boxes shown by the confirmation
        bool ran;
    };
    const Case cases[] = {
        {10000, 0, 0, true},              // no question
        {10001, mrNo, 1, false},          // the question, answered No
        {10000000, mrYes, 1, true},       // the question, answered Yes
        {10000001, 0, 1, false},          // refused outright
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        TSearchForm* f = OpenDialog(w, false);
        ASSERT_NE(f, nullptr);
        f->SearchComboBox->setEditText(QStringLiteral("zzz"));
        // With this check on, an accepted confirmation sets SearchResult but does not search, so
        // the result shows the decision about the count and nothing about finding "zzz".
        f->DoNotExecCheck->setChecked(true);
        f->DefinedAnalysisCharCountIncDec->SetCount(c.count);
        const size_t before = fx.responder.Shown.size();
        // An answer is supplied just for the rows that expect the question. The refused row shows
        // a box as well, but its outcome does not depend on a choice.
        if (c.answer) fx.responder.Answer({c.answer});
        f->Exec_OK();
        EXPECT_EQ(fx.responder.Shown.size() - before, c.boxes);
        EXPECT_EQ(f->SearchResult, c.ran);
        // Put back before closing, because the dialog keeps its options for the next showing and
        // the next row would inherit them.
        f->DoNotExecCheck->setChecked(false);
        f->DefinedAnalysisCharCountIncDec->SetCount(10000);
        f->close();
    }
}

// Follows each option to three places: the search object, the record in memory and the record read
// back from disk. A field missing from the file format would show up in the last one even when the
// other two agree.
TEST(SearchDialog, ConfirmationRecordsTheLastSearchAndHandsEveryOptionToTheSearchObject) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    TSearch& s = *fx.main.FSearch;
    // Pointers to members let one row name the check box, the field of the search object and the
    // field of the record. The same table then sets the controls and checks the results, so a new
    // option needs just one new row.
    struct Row {
        const char* name;
        QCheckBox* TSearchForm::*control;
        bool TSearch::*field;
        bool TSearchDatas::*record;
    };
    const Row rows[] = {
        {"case", &TSearchForm::CharacterCheck, &TSearch::CharacterSearching, &TSearchDatas::sdCharacterSearching},
        {"word", &TSearchForm::WordCheck, &TSearch::WordSearching, &TSearchDatas::sdWordSearching},
        {"english", &TSearchForm::EnglishCheck, &TSearch::EnglishSearching, &TSearchDatas::sdEnglishSearching},
        {"pattern", &TSearchForm::Regular_ExpressionCheck, &TSearch::Regular_ExpressionSearching,
         &TSearchDatas::sdRegular_ExpressionSearching},
        {"replace pattern", &TSearchForm::ReplaceRegExpCheck, &TSearch::ReplaceRegular_ExpressionSearching,
         &TSearchDatas::sdReplaceRegular_ExpressionSearching},
        {"search code", &TSearchForm::Replace_SearchCodeCheck, &TSearch::Replace_SearchCtrlCode,
         &TSearchDatas::sdReplace_SearchCtrlCode},
        {"replace code", &TSearchForm::Replace_ReplaceCodeCheck, &TSearch::Replace_ReplaceCtrlCode,
         &TSearchDatas::sdReplace_ReplaceCtrlCode},
        {"highlight", &TSearchForm::CanDrawSearchedWordCheck, &TSearch::DrawSearchedWordSearching,
         &TSearchDatas::sdDrawSearchedWordSearching},
        {"confirm", &TSearchForm::ReplaceConfirmCheck, &TSearch::ReplaceConfirmSearching,
         &TSearchDatas::sdReplaceConfirmSearching},
        {"all", &TSearchForm::ReplaceAllCheck, &TSearch::ReplaceAllSearching, &TSearchDatas::sdReplaceAllSearching},
        {"undoable", &TSearchForm::ReplaceUndoableCheck, &TSearch::ReplaceUndoableSearching,
         &TSearchDatas::sdReplaceUndoableSearching},
    };
    const QString last = GetAppDataDir() + QStringLiteral("/LastSearchData.mzd");
    // Both values are run, because an option that is stuck on or off would still agree with one of
    // the two passes.
    for (bool on : {true, false}) {
        TSearchForm* f = OpenDialog(w, true);
        ASSERT_NE(f, nullptr);
        TypeInto(f->SearchComboBox, QStringLiteral("a.c"));
        TypeInto(f->ReplaceComboBox, QStringLiteral("R"));
        f->DoNotExecCheck->setChecked(true);
        f->ReplaceAllCheck->setChecked(false);
        for (const Row& r : rows) (f->*r.control)->setChecked(on);
        // Replace-all stays off in the run so that nothing asks; its mapping is checked on the record.
        (f->ReplaceAllCheck)->setChecked(on);
        // In the off pass the undo check goes on and then off again, so it ends at the value of
        // the pass after all the other checks have been set.
        f->ReplaceUndoableCheck->setChecked(true);
        if (!on) f->ReplaceUndoableCheck->setChecked(false);
        fx.responder.Answer({mrYes});  // the serial replace without undo, when asked
        // Without the removal the off pass could read the file written by the on pass, and the
        // existence check would prove nothing.
        QFile::remove(last);
        f->Exec_OK();
        ASSERT_TRUE(f->SearchResult);
        ASSERT_TRUE(QFile::exists(last));
        TSearchDatas read;
        // Reads into a new record from disk, so the values compared below have gone through
        // writing and reading and are not those still in memory.
        ReadSearchData(read, last);
        EXPECT_EQ(read.sdSearchType, int32_t(TSearchType::stReplace));
        EXPECT_EQ(read.sdOriginalSearchWord, QStringLiteral("a.c"));
        EXPECT_EQ(read.sdOriginalReplaceWord, QStringLiteral("R"));
        EXPECT_TRUE(read.sdReplaceSearching);
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            // r.field is a pointer to a member, so s.*r.field picks the field the row names out of
            // this search object.
            EXPECT_EQ(s.*r.field, on);
            EXPECT_EQ(read.*r.record, on);
            EXPECT_EQ(s.LastSearchData.*r.record, on);
        }
        f->DoNotExecCheck->setChecked(false);
        f->close();
    }
}

// Calls SetSearchOption directly instead of confirming, so the options reach the search object
// without a word to search for, a message or a run.
TEST(SearchDialog, OptionPagesCarryTheirBitsSubstitutesAndBackupOptions) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    TSearch& s = *fx.main.FSearch;
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    // Skip codes: only the half-width space.
    Click(f, f->DoSkipCheck);
    // With this one code chosen the set must have the raw value 8, that is bit 3 alone. Another
    // code left on would add its own bit and fail the comparison.
    Click(f, f->Space_Check);
    // Empty substitute boxes do not give empty substitutes: the search object ends up with the
    // marks ■, ▲ and ▼ for CRLF, CR and LF.
    f->CRLF_SubStrComboBox->setEditText(QString());
    f->CR_SubStrComboBox->setEditText(QString());
    f->LF_SubStrComboBox->setEditText(QString());
    // The backup page is hidden for a find: its controls are not taken.
    s.FRBO_ChangeExt_Use = false;
    f->FRBO_ExtChangeCheck->setChecked(true);
    Click(f, f->SWD_CR_Check);
    Click(f, f->roMultiLineCheck);
    f->SetSearchOption();
    EXPECT_TRUE(s.SkipCodeSearching);
    EXPECT_EQ(s.SearchSkipCodeSet.ToRaw(), 1u << 3);
    EXPECT_FALSE(s.SkipCRLFSearching);
    EXPECT_EQ(s.CRLF_SubStr, QStringLiteral("■"));
    EXPECT_EQ(s.CR_SubStr, QStringLiteral("▲"));
    EXPECT_EQ(s.LF_SubStr, QStringLiteral("▼"));
    EXPECT_FALSE(s.FRBO_ChangeExt_Use);
    // The value 2 is bit 1 alone, so the CR check is the single delete code that arrived.
    EXPECT_EQ(s.SearchSW_DeleteCodeSet.ToRaw(), 2u);
    // IgnoreCase follows the case check each time the page shows, and reaches the object inverted.
    f->Search_PageControl->setCurrentWidget(f->Base_TabSheet);
    // The case check is changed while the first page is up, because the option page takes it over
    // at the moment it is shown. Changing it with the option page already open would not go
    // through that step.
    f->CharacterCheck->setChecked(false);
    f->Search_PageControl->setCurrentWidget(f->Opt1_TabSheet);
    EXPECT_TRUE(f->roIgnoreCaseCheck->isChecked());
    f->Search_PageControl->setCurrentWidget(f->Base_TabSheet);
    f->CharacterCheck->setChecked(true);
    f->Search_PageControl->setCurrentWidget(f->Opt1_TabSheet);
    EXPECT_FALSE(f->roIgnoreCaseCheck->isChecked());
    f->SetSearchOption();
    // The value 4 is bit 2 alone, with the multi-line check on and the ignore-case check off at
    // this moment.
    EXPECT_EQ(s.RegExpOptions.ToRaw(), 1u << 2);
    // The spin stops at its upper limit.
    EXPECT_EQ(f->DefinedAnalysisCharCountIncDec->Max(), 536870000);
    f->close();
    // The options are shown back at the next showing; with the backup page shown it is taken.
    f = OpenDialog(w, true);
    // Nothing was confirmed before the close, so these values come from what the first showing
    // left behind. The second showing is a replace, which means the options are shared between
    // find and replace.
    EXPECT_TRUE(f->DoSkipCheck->isChecked());
    EXPECT_TRUE(f->Space_Check->isChecked());
    EXPECT_TRUE(f->SWD_CR_Check->isChecked());
    EXPECT_TRUE(f->roMultiLineCheck->isChecked());
    f->FRBO_ExtChangeCheck->setChecked(true);
    f->SetSearchOption();
    EXPECT_TRUE(s.FRBO_ChangeExt_Use);
    f->close();
}

namespace {
// A dialog that records which run the dispatch chose.
class TRecordingSearchForm : public TSearchForm {
  public:
    using TSearchForm::TSearchForm;
    // Each override appends its name and returns true through the comma operator, without calling
    // the base class, so no real search starts. The flag R is written as 0 or 1, which gives
    // entries such as "Disk:1" for a replace over files.
    QStringList Runs;
    bool Exec_Search(TEditors*) override { return Runs << QStringLiteral("Search"), true; }
    bool Exec_Replace(TChildEditorForm*) override { return Runs << QStringLiteral("Replace"), true; }
    bool Exec_DiskSearch(bool R) override { return Runs << QStringLiteral("Disk:%1").arg(R), true; }
    bool Exec_DefinedFileSearch(bool R) override { return Runs << QStringLiteral("Defined:%1").arg(R), true; }
    bool Exec_FolderSearch(bool R) override { return Runs << QStringLiteral("Folder:%1").arg(R), true; }
    bool Exec_Search_OpenDlg(bool R) override { return Runs << QStringLiteral("OpenDlg:%1").arg(R), true; }
};
} // namespace

// First drives the dispatch directly with every search type in the table, then goes through a
// whole confirmation with a menu kind that stands for no search.
TEST(SearchDialog, DispatchRunsTheRunOfEachSearchTypeAndAKindOutsideTheTableRunsNothing) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    // Built here and not by the main window, because the main window would make a plain dialog
    // whose runs are real ones.
    TRecordingSearchForm f(&fx.main);
    TSearch& s = *fx.main.FSearch;
    using enum TSearchType;
    const std::pair<TSearchType, const char*> table[] = {
        {stSearch, "Search"},           {stReplace, "Replace"},          {stDiskSearch, "Disk:0"},
        {stDiskReplace, "Disk:1"},      {stSearch_OpenDlg, "OpenDlg:0"}, {stReplace_OpenDlg, "OpenDlg:1"},
        {stDefinedFileSearch, "Defined:0"}, {stDefinedFileReplace, "Defined:1"}, {stFolderSearch, "Folder:0"},
        {stFolderReplace, "Folder:1"},  {stNone, ""}};
    for (const auto& [type, run] : table) {
        f.Runs.clear();
        s.SearchType = type;
        f.ExecuteA(w->ChildEditor);
        // The runs are joined without a separator, so a second run would lengthen the text and
        // fail just as a wrong one would. For stNone the text must stay empty.
        EXPECT_EQ(f.Runs.join(QString()), QString::fromUtf8(run));
        // The flag must be down again after each dispatch, including the one that ran nothing.
        EXPECT_FALSE(SearchRunDatas().SearchFromSearchForm);
    }
    // A confirmation while the kind names no search: nothing runs, nothing is asked, the dialog stays.
    SearchFormDatas().SearchMenuKind = smNone;
    // The dialog has to be visible before the confirmation, or the check that it stays open would
    // have no meaning.
    f.show();
    f.Runs.clear();
    f.SearchComboBox->setEditText(QStringLiteral("abc"));
    const size_t before = fx.responder.Shown.size();
    f.Exec_OK();
    EXPECT_TRUE(f.Runs.isEmpty());
    EXPECT_EQ(fx.responder.Shown.size(), before);
    EXPECT_TRUE(f.isVisible());
    f.close();
}

TEST(SearchDialog, OkCloseClosesBeforeTheRunAndDoNotExecRecordsWithoutSearching) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("one two one"));
    // Typing leaves the caret at the end. From the start, "two" is found after the four characters
    // of "one ", so 4 means the search ran and 0 means it did not.
    SetCurCharIndex(PaneOf(w), 0, 0);
    const QString last = GetAppDataDir() + QStringLiteral("/LastSearchData.mzd");
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    TypeInto(f->SearchComboBox, QStringLiteral("two"));
    f->DoNotExecCheck->setChecked(true);
    // First confirmation: the record is written, but the caret stays at 0 and the dialog stays
    // open because the close check is still off.
    f->Exec_OK();
    EXPECT_TRUE(QFile::exists(last));
    EXPECT_EQ(w->Common()->C_CurCharIndex, 0) << "nothing was searched";
    EXPECT_TRUE(f->isVisible());
    f->DoNotExecCheck->setChecked(false);
    f->OkCloseCheck->setChecked(true);
    // Second confirmation: the dialog is hidden and the caret still moves to 4, so the run does
    // not depend on the dialog being visible. The object outlives the close, which is why f can be
    // asked afterwards.
    f->Exec_OK();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(w->Common()->C_CurCharIndex, 4) << "the run still happened";
    // The check is kept for the next showing.
    f = OpenDialog(w, false);
    EXPECT_TRUE(f->OkCloseCheck->isChecked());
    // The check is remembered, so it is cleared before the last close and that value is the one
    // kept.
    f->OkCloseCheck->setChecked(false);
    f->close();
}

// Options are shared by find and replace, while places are kept for each show type. The dialog
// alternates between the two, so a single shared place would make one of them reappear where the
// other was closed.
TEST(SearchDialog, OptionsAndPositionsAreKeptPerShowTypeAndStoredSettingsAreNotWritten) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    const QPoint main = fx.main.geometry().topLeft();
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->geometry().topLeft(), main + QPoint(40, 60)) << "no place stored yet";
    Click(f, f->WordCheck);
    f->move(100, 50);
    // The place is read back after the move instead of expecting (100, 50): move() positions the
    // frame, while geometry() leaves the frame out, so the two can differ by the title bar and
    // border.
    const QPoint findAt = f->geometry().topLeft();
    f->close();
    f = OpenDialog(w, true);
    // Ticked while the dialog was a find and still ticked as a replace, whereas the place checked
    // next starts from the default offset of (40, 60) again.
    EXPECT_TRUE(f->WordCheck->isChecked());
    EXPECT_EQ(f->geometry().topLeft(), main + QPoint(40, 60)) << "the replace show type has no place yet";
    f->move(10, 20);
    const QPoint replaceAt = f->geometry().topLeft();
    f->close();
    f = OpenDialog(w, false);
    EXPECT_EQ(f->geometry().topLeft(), findAt);
    f->close();
    f = OpenDialog(w, true);
    EXPECT_EQ(f->geometry().topLeft(), replaceAt);
    f->close();
    // Showing a document's stored settings: closing writes neither options nor position.
    const QString options = MirezaRegis().DataPath + QStringLiteral("Search\\Options\\");
    // The key is deleted first, so that finding it after the close can mean just one thing: this
    // showing wrote its options.
    AppRegistry()->DeleteKey(options);
    SearchFormDatas().SearchSetInfoShowing = true;
    f = OpenDialog(w, false);
    Click(f, f->EnglishCheck);
    f->close();
    EXPECT_FALSE(AppRegistry()->KeyExists(options));
    // Closing also takes the flag down, so the next ordinary showing stores its options and place
    // again.
    EXPECT_FALSE(SearchFormDatas().SearchSetInfoShowing);
}

// Each number lies outside what its option can hold, and each control must show its default
// instead of the number forced into range. The list type shows the difference: -1 reads as 2, not
// as the nearest valid value 0.
TEST(SearchDialog, OutOfRangeStoredOptionsReadAsTheirDefaults) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(AppRegistry()->OpenKey(MirezaRegis().DataPath + QStringLiteral("Search\\Options\\"), true));
    AppRegistry()->WriteInteger(QStringLiteral("Character"), 5);
    AppRegistry()->WriteInteger(QStringLiteral("StartType"), 7);
    AppRegistry()->WriteInteger(QStringLiteral("SearchObjectType"), 3);
    AppRegistry()->WriteInteger(QStringLiteral("CharCodeType"), 9);
    AppRegistry()->WriteInteger(QStringLiteral("ReplaceListShowType"), -1);
    AppRegistry()->CloseKey();
    SearchFormDatas().SearchMenuKind = smInternalSearch;
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->CharacterCheck->isChecked());
    EXPECT_TRUE(f->StartCursorRadio->isChecked());
    EXPECT_EQ(f->SearchObjectComboBox->currentIndex(), 0);
    EXPECT_EQ(f->CharCodeComboBox->currentIndex(), 1);
    EXPECT_EQ(f->ReplaceListShowTypeIndex(), 2);
    // No value was stored for this check, so a missing entry must read as off.
    EXPECT_FALSE(f->FRBO_ExtChangeCheck->isChecked());
    f->close();
}

// Another running instance that shows the search dialog until it is ended.
MRZA_CHILD_ROLE(search_dialog_holder) {
    plat::InstanceChannel channel;
    // Without a listening channel this process could not pose as a running instance, so it ends
    // with its own exit code and does not print the line the test waits for.
    if (!channel.Listen()) return 2;
    MirezaDatas().AppChannel = &channel;
    RegisOpen();
    // Enters this process as the holder of the search dialog without making a window, as the entry
    // is what other instances look at.
    RegisWrite_Handle(QStringLiteral("Search"), OwnAppHandle());
    std::printf("shown\n");
    // Output to a pipe is buffered in blocks, so without the flush the test would wait for a line
    // that has not left this process.
    std::fflush(stdout);
    // The event loop keeps the process and its entry alive until the test kills it.
    return QCoreApplication::exec();
}

TEST(SearchDialog, OnlyOneInstanceShowsTheDialog) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    // The shared entry names this instance while the dialog is shown and goes back to zero on
    // closing, which is what frees the place for the other process below.
    EXPECT_EQ(RegisRead_Handle(QStringLiteral("Search")), OwnAppHandle());
    f->close();
    EXPECT_EQ(RegisRead_Handle(QStringLiteral("Search")), 0u);
    ChildProcess peer("search_dialog_holder");
    // Waits for the line the other process prints after it has written its entry. Trying earlier
    // could find the place still free and open the dialog.
    ASSERT_TRUE(peer.WaitForLine("shown"));
    const size_t before = fx.responder.Shown.size();
    w->CHI_FindItemClick();
    ASSERT_GT(fx.responder.Shown.size(), before);
    EXPECT_TRUE(fx.responder.Shown[before].Text.contains(QStringLiteral("[検索]、[ファイル検索]、[置換]")));
    // f is the dialog closed above. It stays hidden, so the command was refused and did not merely
    // show a message beside the dialog.
    EXPECT_FALSE(f->isVisible());
    peer.Kill();
}

TEST(SearchDialog, AWordTypedAndF3SelectTheHitAndReplaceAllIsUndoneInOneStep) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    // Holds "abc" three times, once on a second line, so that replace-all has to cross a line
    // break and the single undo has several changes to take back.
    Type(w, QStringLiteral("abc xyz abc\nabc"));
    SetCurCharIndex(PaneOf(w), 0, 0);
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    // Keys sent to a window that is not active may miss its shortcuts, so F3 waits until the
    // dialog is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    TypeInto(f->SearchComboBox, QStringLiteral("xyz"));
    QTest::keyClick(f->SearchComboBox->lineEdit(), Qt::Key_F3);
    // "abc " takes four characters, so the hit on "xyz" starts at 4.
    EXPECT_EQ(w->Common()->C_CurCharIndex, 4);
    EXPECT_TRUE(fx.main.FSearch->Searched);
    EXPECT_EQ(fx.main.FSearch->SearchedWord, QStringLiteral("xyz"));
    f->close();
    // Replace-all: the question names both words, Yes runs it, one undo restores the text.
    const QString before = DocText(w);
    f = OpenDialog(w, true);
    TypeInto(f->SearchComboBox, QStringLiteral("abc"));
    // An empty replacement turns the run into a deletion, which is why the question below shows
    // ＜連続削除＞ where the new word would stand.
    TypeInto(f->ReplaceComboBox, QString());
    // The search above left the caret at 4. Starting from the top brings the first "abc" at 0 into
    // the replacement too.
    Click(f, f->StartTopRadio);
    // A click toggles, so it is made just when the check is off. Clicking without asking would
    // turn off a remembered choice.
    if (!f->ReplaceAllCheck->isChecked()) Click(f, f->ReplaceAllCheck);
    const size_t shown = fx.responder.Shown.size();
    // The list-showing choice of the replace-all comes first: keep its defaults.
    auto* answer = new QTimer;
    // The timer has to be running before Enter is pressed, because keyClick() does not return
    // until the modal form is closed. It fires inside that form's own event loop and looks for the
    // form every 10 ms.
    answer->setInterval(10);
    QObject::connect(answer, &QTimer::timeout, [answer] {
        QWidget* m = QApplication::activeModalWidget();
        // Nothing modal yet, or another window: leave the timer running and look again at the next
        // tick.
        if (!m || m->objectName() != QStringLiteral("ReplaceListShowTypeForm")) return;
        answer->stop();
        answer->deleteLater();
        // The click is put off to the next turn of the event loop, so the form closes after this
        // handler has returned and not from within it.
        if (auto* ok = m->findChild<QPushButton*>(QStringLiteral("OkBtn")))
            QTimer::singleShot(0, ok, [ok] { ok->click(); });
    });
    answer->start();
    QTest::keyClick(f->SearchComboBox->lineEdit(), Qt::Key_Return);
    ASSERT_GT(fx.responder.Shown.size(), shown);
    // Shows the whole question, with the word, the arrow and the replacement on lines of their
    // own, so a change of layout fails as well as a wrong word.
    EXPECT_EQ(fx.responder.Shown[shown].Text,
              QStringLiteral("連続置換:\r\nabc\r\n　↓\r\n＜連続削除＞\r\n\r\n実行しますか?"));
    EXPECT_FALSE(DocText(w).contains(QStringLiteral("abc")));
    f->close();
    // Called a single time. With one undo step per hit, two of the three words would still be
    // missing when the text is compared.
    w->CHI_UndoItemClick();
    EXPECT_EQ(DocText(w), before);
}


// Counts paint events on single controls. The edited box must be painted during the confirmation,
// while controls that did not change must not be painted at all.
TEST(SearchDialog, EnterPaintsWhatWaitsButNotTheWholeDialogAgain) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc xyz abc"));
    SetCurCharIndex(PaneOf(w), 0, 0);
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // The dialog must stay open after Enter, since a closed one would paint nothing and the zero
    // counts would prove nothing.
    ASSERT_FALSE(f->OkCloseCheck->isChecked());
    TypeInto(f->SearchComboBox, QStringLiteral("abc"));
    // Lets the painting caused by showing and typing finish before the counters are attached, so
    // that just the paints after this point are counted.
    QCoreApplication::processEvents();
    PaintCounter counter;
    const std::vector<QWidget*> untouched = {f->CharacterCheck, f->OkBtn, f->SearchOptionGroup, f->ForwardRadio};
    for (QWidget* c : untouched) c->installEventFilter(&counter);
    // Typed text still waiting to be painted is painted when Enter confirms.
    f->SearchComboBox->lineEdit()->installEventFilter(&counter);
    // setText() only schedules a repaint, so the box still waits to be painted when Enter arrives.
    f->SearchComboBox->lineEdit()->setText(QStringLiteral("xyz"));
    QTest::keyClick(f->SearchComboBox->lineEdit(), Qt::Key_Return);
    // Checked before events are processed again, so the paint counted here was made while Enter
    // was handled and not by the loop afterwards.
    EXPECT_GE(counter.Paints[f->SearchComboBox->lineEdit()], 1);
    // Now the scheduled repaints get their turn, so a repaint of the whole dialog that was merely
    // put off would still be counted below.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Common()->C_CurCharIndex, 4);
    for (QWidget* c : untouched) EXPECT_EQ(counter.Paints[c], 0) << c->objectName().toStdString();
    f->close();
}

TEST(SearchDialog, TheMainWindowCentresAFormOverItselfNeverAboveOrLeftOfTheOrigin) {
    DocumentWindowFixture fx;
    fx.main.move(100, 80);
    // Lets the move take effect, so that the frame geometry read next is the one the centring
    // works with.
    QCoreApplication::processEvents();
    const QRect m = fx.main.frameGeometry();
    QWidget small;
    small.resize(300, 200);
    fx.main.SetFormPos(&small);
    // Compared by frames, title bar and border included. With a main frame at left 100 and 1000
    // wide, a form frame of 300 goes to 100 + 700 / 2 = 450.
    EXPECT_EQ(small.frameGeometry().topLeft(),
              QPoint(m.left() + (m.width() - small.frameGeometry().width()) / 2,
                     m.top() + (m.height() - small.frameGeometry().height()) / 2));
    QWidget large;
    // At least 400 larger than the main frame each way, so centring alone would start 200 or more
    // to the left and above it. From a frame at (100, 80) that is (-100, -120), which must become
    // (0, 0).
    large.resize(m.width() + 400, m.height() + 400);
    fx.main.SetFormPos(&large);
    EXPECT_EQ(large.frameGeometry().topLeft(), QPoint(0, 0));
    // A null form must be accepted. There is nothing to compare, so the test passes by getting
    // through the call.
    fx.main.SetFormPos(nullptr);
}

// SetSearchData turns the text of the mask box into a list of masks to search and a list to leave
// out, and adds the work folders to what is left out. No editor is needed for a search over files,
// so it is called with null.
TEST(SearchDialog, ASearchOverFilesSplitsTheMaskBoxAndLeavesTheWorkFoldersOut) {
    DocumentWindowFixture fx;
    ASSERT_NE(fx.Open(), nullptr);
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().CommonOptionPath + QStringLiteral("WorkDirs\\"), true));
    // Three entries are announced, but entry 1 is not written and entry 2 is empty, so "/w0/" is
    // the one folder that may come through.
    reg->WriteInteger(QStringLiteral("Count"), 3);
    reg->WriteString(QStringLiteral("0"), QStringLiteral("/w0/"));
    reg->WriteString(QStringLiteral("2"), QString()); // an empty entry names no folder
    reg->CloseKey();
    TSearchForm f(&fx.main);
    TSearch& s = *fx.main.FSearch;
    s.SearchType = TSearchType::stDiskSearch;
    // The semicolon separates the masks and a leading quotation mark sends a mask to the excluded
    // list. This text therefore gives "*.TXT" to search and "*.bak" to leave out.
    f.FileComboBox->setEditText(QStringLiteral("*.TXT;\"*.bak"));
    f.SetSearchData(nullptr);
    // Masks keep their case: names compare exactly on this platform.
    EXPECT_EQ(s.FSearchFileNames, QStringList{QStringLiteral("*.TXT")});
    EXPECT_EQ(s.FExtractFileNames, QStringList{QStringLiteral("*.bak")});
    // Each folder is preceded by a bar and a quotation mark, with the common work folder first. An
    // entry with no folder behind it would show up as an extra separator.
    EXPECT_EQ(s.ExtractWorkDir, QStringLiteral("|\"") + MirezaDatas().CommonWorkDir + QStringLiteral("|\"/w0/"));
    // An empty box searches every file.
    f.FileComboBox->setEditText(QString());
    f.SetSearchData(nullptr);
    EXPECT_EQ(f.FileComboBox->currentText(), QStringLiteral("*.*"));
    EXPECT_EQ(s.FSearchFileNames, QStringList{QStringLiteral("*.*")});
    // Unbalanced groups are told and the lists stay as they were.
    const size_t before = fx.responder.Shown.size();
    // One opening bracket without a closing one. The message must come once, and the list must
    // still hold "*.*" from the empty box before.
    f.FileComboBox->setEditText(QStringLiteral("<a;b.txt"));
    f.SetSearchData(nullptr);
    ASSERT_EQ(fx.responder.Shown.size(), before + 1);
    EXPECT_TRUE(fx.responder.LastText().contains(QStringLiteral("検索ファイルの ' < ' と '  > 'の数が合いません。")))
        << fx.responder.LastText().toStdString();
    EXPECT_EQ(s.FSearchFileNames, QStringList{QStringLiteral("*.*")});
}

// While the search-information list's own dialog composes an entry to add, another search dialog's
// confirmation runs nothing and says why; once that dialog closes, the search runs again.
TEST(SearchDialog, NoOtherSearchRunsWhileAnEntryIsBeingAddedToTheInformationList) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    // The main window is the parent, yet the list is deleted by hand at the end, while the global
    // pointer to it is already cleared.
    auto* list = new TSearchDataForm(&fx.main);
    SearchDialogsDatas().SearchDataForm = list;
    list->Add_SearchInfo();
    TSearchForm* adding = list->SD_SearchForm;
    ASSERT_TRUE(adding && adding->DoAdd_SearchInfo && adding->isVisible());
    TSearchForm* f = OpenDialog(w, false);
    ASSERT_NE(f, nullptr);
    // There must be two separate dialogs. If the main window's command returned the one composing
    // the entry, the refusal would not concern another dialog at all.
    ASSERT_NE(f, adding);
    f->SearchComboBox->setEditText(QStringLiteral("abc"));
    const QString last = GetAppDataDir() + QStringLiteral("/LastSearchData.mzd");
    QFile::remove(last);
    const size_t before = fx.responder.Shown.size();
    f->Exec_OK();
    ASSERT_EQ(fx.responder.Shown.size(), before + 1);
    EXPECT_EQ(fx.responder.LastText(),
              QStringLiteral("検索情報リストで検索情報を追加する操作中です。\r\n"
                             "操作を終了した後で再度検索、置換などを実行してください。"));
    EXPECT_FALSE(QFile::exists(last));
    EXPECT_TRUE(f->isVisible());
    // Closing the composing dialog takes its flag down, which lifts the block. The same
    // confirmation, with the word still in the box, then writes the file it could not write
    // before.
    adding->close();
    EXPECT_FALSE(adding->DoAdd_SearchInfo);
    f->Exec_OK();
    EXPECT_TRUE(QFile::exists(last));
    // Cleared before the deletion, so the global does not point at a deleted list for even a
    // moment.
    SearchDialogsDatas().SearchDataForm = nullptr;
    delete list;
}

// The option-file menu under the dialog's menu button has a help item of its own.
TEST(SearchDialog, TheOptionFileMenusHelpOpensItsOwnTopic) {
    SearchDialogFixture s;
    ASSERT_NE(s.f, nullptr);
    HelpTopics help;
    QTest::mouseClick(s.f->MenuBtn, Qt::LeftButton);
    QMenu* menu = s.f->findChild<QMenu*>(QStringLiteral("ReadWritePopupMenu"));
    ASSERT_NE(menu, nullptr);
    // The menu opens through the event loop after the click, so the test waits for it for up to
    // three seconds before picking an item.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 3000));
    Pick(menu, "SearchReplaceOptionHelpPopItem");
    // Comparing the whole list also fails when the topic is opened twice or a second topic follows
    // it.
    EXPECT_EQ(help.Topics, QList<int>{60402630});
}

// The switch menu's help item opens the switch topic, not the one of the dialog's pop-up menu.
TEST(SearchDialog, TheSwitchMenusHelpOpensItsOwnTopic) {
    SearchDialogFixture s;
    ASSERT_NE(s.f, nullptr);
    HelpTopics help;
    QTest::mouseClick(s.f->SwitchBtn, Qt::LeftButton);
    QMenu* menu = s.f->SwitchPopupMenu;
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 3000));
    Pick(menu, "SF_Help_Swich_PopItem");
    EXPECT_EQ(help.Topics, QList<int>{60402610});
}

// Two ways of closing are crossed with the two lists that can be on show. Whichever is used, both
// lists must be hidden and the changed list file written.
TEST(SearchDialog, CancelAndEscapeCloseTheOptionListAndItsListFileIsWritten) {
    const struct {
        const char* Label;
        bool Escape, AllList;
    } rows[] = {{"Cancel, ALL list", false, true},
                {"Esc, ALL list", true, true},
                {"Cancel, CURRENT list", false, false},
                {"Esc, CURRENT list", true, false}};
    for (const auto& r : rows) {
        // Set before the dialog is made, because opening it decides which of the two lists is
        // shown.
        SearchOptionDatas().SearchOptionListAll = r.AllList;
        SearchDialogFixture d;
        ASSERT_NE(d.f, nullptr) << r.Label;
        TSearchForm* f = d.f;
        const TSearchOptionDatas& o = SearchOptionDatas();
        TSearchOptionForm* shown = r.AllList ? o.SearchOptionForm : o.SearchOptionFormA;
        ASSERT_NE(shown, nullptr) << r.Label;
        ASSERT_TRUE(shown->isVisible()) << r.Label << ": the dialog shows its option list";
        EXPECT_EQ(shown->windowTitle().endsWith(r.AllList ? QStringLiteral("検索・置換オプション：ALL")
                                                          : QStringLiteral("検索・置換オプション：CURRENT")),
                  true)
            << r.Label << ": " << shown->windowTitle().toStdString();
        // A new option file is put at the top of the lists; only the dialog's closing writes the list file.
        f->AddSearchOptionFromSearchForm();
        // The change must be pending first, since the flag being down after the close would
        // otherwise prove nothing. It is kept on the ALL form even in the rows that show the
        // CURRENT list.
        ASSERT_TRUE(o.SearchOptionForm->DidChange) << r.Label;
        QString newest;
        o.SearchOptionForm->GetFileNameFromList(0, false, newest);
        // Index 0 is the top of the list, where the new file was put. An empty name would let the
        // comparison with the file's first line pass too easily.
        ASSERT_FALSE(newest.isEmpty()) << r.Label;
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f)) << r.Label;
        if (r.Escape) {
            QWidget* focus = QApplication::focusWidget();
            // Escape goes to the control that has the focus, as a real key would, and has to find
            // its way from there to the dialog. The dialog itself receives it when nothing has the
            // focus.
            QTest::keyClick(focus ? focus : f, Qt::Key_Escape);
        } else {
            QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(f->isVisible()) << r.Label;
        EXPECT_FALSE(o.SearchOptionForm->isVisible()) << r.Label;
        EXPECT_FALSE(o.SearchOptionFormA->isVisible()) << r.Label;
        EXPECT_FALSE(o.SearchOptionForm->DidChange) << r.Label;
        // The list file holds bare names in UTF-16LE without a mark.
        const QByteArray bytes = testsupport::ReadFile(TSearchOptionForm::ListFileName());
        // UTF-16 takes two bytes for each of these units, so half the byte count is the length: 40
        // bytes make 20 characters. The bytes are read as they lie, which suits a little-endian
        // machine.
        const QString names(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
        // The newest name has to be the first line and end with CRLF. A byte order mark at the
        // start would push it along and fail the check.
        EXPECT_TRUE(names.startsWith(newest + QStringLiteral("\r\n")))
            << r.Label << ": " << newest.toStdString();
    }
    // The choice of list is a global and the last row leaves it on CURRENT, so it is set back to
    // ALL for whatever runs next.
    SearchOptionDatas().SearchOptionListAll = true;
}
