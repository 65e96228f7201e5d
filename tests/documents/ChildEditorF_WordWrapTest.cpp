// The fixed word-wrap width: which answers of the dialog make the document wrap again, the dialog's
// range check and keys, and "指定幅設定(&S)" wrapping a real document at the width chosen; the
// document's option file following what the wrap items chose.
#include "DocumentWindowFixture.h"
#include "MenuClicks.h"
#include "foundation/M_IniFiles.h"
#include "../shell/ModalTestUtil.h"
#include "settings/WordWrapLength_FixF.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;

TEST(FixedWrapWidth, TheChangedRule) {
    struct Row {
        bool wrapped, windowWidth, quickBefore;
        int32_t length, fix;
        bool doWrap, quick;
        bool changed;
    } rows[] = {
        {false, false, false, 80, 80, true, false, true},   // wrapping switched on
        {false, false, false, 80, 60, false, false, false}, // still off: only the width is kept
        {true, false, false, 80, 80, true, false, false},   // same width
        {true, false, false, 80, 60, true, false, true},    // new width
        {true, true, false, 70, 60, false, false, false},   // at the window width and not asked to wrap
        {true, true, false, 70, 60, true, false, true},     // from the window width to a fixed one
        {true, false, false, 80, 80, true, true, true},     // word to quick wrapping
        {true, false, true, 80, 80, true, false, true},     // quick to word wrapping
    };
    for (const Row& r : rows) {
        TCommonData c;
        if (r.wrapped) c.C_ShowOption.Include(soWordWrap);
        if (r.windowWidth) c.C_ShowOption.Include(soWordWrap_WindowWidth);
        c.C_WordWrapLength = r.length;
        c.C_QuickWordWrap = r.quickBefore;
        c.C_WordWrap = r.wrapped && !r.quickBefore;
        c.C_DoQuickWordWrap = r.wrapped && r.quickBefore;
        c.C_SpaceCharWidth = 7;
        bool modeChanged = false;
        EXPECT_EQ(ApplyWordWrapLength_Fix(c, r.fix, r.doWrap, r.quick, modeChanged), r.changed)
            << r.wrapped << r.windowWidth << r.quickBefore << ' ' << r.length << ' ' << r.fix << r.doWrap << r.quick;
        EXPECT_EQ(c.C_WordWrapLength_Fix, r.fix);
        EXPECT_EQ(c.C_WordWrapLength, r.changed ? r.fix : r.length);
        if (r.changed) {
            EXPECT_EQ(c.C_WordWrapPos, r.fix * 7);
        }
    }
}

TEST(FixedWrapWidth, TheDialogTakesOnlyEightTo5120AndKeysActOncePerPress) {
    DocumentWindowFixture f;
    TWordWrapLength_FixForm d;
    d.show();
    QLineEdit* edit = d.WordWrapLength_FixEdit;
    for (const char* text : {"7", "5121", "x"}) {
        edit->setText(QString::fromLatin1(text));
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible()) << text;
        EXPECT_EQ(f.responder.LastText(), QStringLiteral("指定幅は8～5,120の間で設定してください。")) << text;
    }
    const bool before = d.DoWordWrapCheck->isChecked();
    QTest::keyClick(edit, Qt::Key_F3);
    EXPECT_NE(d.DoWordWrapCheck->isChecked(), before);
    // A held F3 repeats without toggling again.
    QTest::keyPress(edit, Qt::Key_F3);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(edit, &repeat);
    QTest::keyRelease(edit, Qt::Key_F3);
    EXPECT_EQ(d.DoWordWrapCheck->isChecked(), before);
    for (int32_t width : {8, 5120}) {
        d.WordWrapLength_FixResult = false;
        d.show();
        edit->setText(QString::number(width));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(d.WordWrapLength_FixResult) << width;
        EXPECT_FALSE(d.isVisible()) << width;
        EXPECT_EQ(d.Width(), width);
    }
}

TEST(FixedWrapWidth, TheSetItemWrapsTheDocumentAtTheChosenWidth) {
    // Word wrapping cuts the line into display rows; quick wrapping keeps one row per line and
    // wraps only when painting.
    for (const bool quick : {false, true}) {
        DocumentWindowFixture f;
        TChildEditorForm* w = f.Open();
        ASSERT_TRUE(w);
        QTest::keyClicks(w->ChildEditor->ActiveEditor(), QString(40, u'a'));
        TCommonData& c = *w->Common();
        ASSERT_FALSE(c.C_ShowOption.Contains(soWordWrap));
        QAction* item = w->ChildMenuItem(QStringLiteral("CHI_WordWrapFixedWidthSet_Item"));
        ASSERT_TRUE(item);
        ModalScript script({{QStringLiteral("WordWrapLength_FixForm"), [quick](QWidget* d) {
                                 auto* form = static_cast<TWordWrapLength_FixForm*>(d);
                                 EXPECT_EQ(form->CurrentStateLabel->text(), QStringLiteral("[現状]  折り返し解除"));
                                 form->WordWrapLength_FixEdit->setText(QStringLiteral("10"));
                                 form->DoWordWrapCheck->setChecked(true);
                                 form->QuickCheck->setChecked(quick);
                                 QTimer::singleShot(0, [form] { QTest::mouseClick(form->OKBtn, Qt::LeftButton); });
                             }}});
        item->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return script.Done(); }));
        EXPECT_TRUE(c.C_ShowOption.Contains(soWordWrap));
        EXPECT_EQ(c.C_WordWrapLength_Fix, 10);
        EXPECT_EQ(c.C_WordWrapLength, 10);
        EXPECT_EQ(c.C_WordWrap, !quick);
        EXPECT_EQ(c.C_DoQuickWordWrap, quick);
        // Forty characters at ten a row make four display rows of the one logical line.
        EXPECT_EQ(c.C_LastLine, quick ? 0 : 3) << quick;
        EXPECT_EQ(c.C_LastReturnCharY, 0);
    }
}

TEST(WordWrapItems, TheDocumentsOptionFileKeepsWhatEachItemChose) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_TRUE(w);
    QTest::keyClicks(w->ChildEditor->ActiveEditor(), QString(40, u'a'));
    TCommonData& c = *w->Common();
    const auto stored = [&](const char* Name) {
        return TM_MemIniFile(w->OptionName).ReadBool(QStringLiteral("OptionInfo"), QString::fromLatin1(Name), false);
    };
    ASSERT_FALSE(c.C_ShowOption.Contains(soWordWrap));
    ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"CHI_EditItem", "CHI_WordWrap_Item", "CHI_WordWrapWinWidth_Item"}));
    ASSERT_TRUE(c.C_ShowOption.Contains(soWordWrap));
    EXPECT_TRUE(stored("WordWrap"));
    EXPECT_TRUE(stored("WordWrap_WindowWidth"));
    ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"CHI_EditItem", "CHI_WordWrap_Item", "CHI_WordWrapRelease_Item"}));
    ASSERT_FALSE(c.C_ShowOption.Contains(soWordWrap));
    EXPECT_FALSE(stored("WordWrap"));
}
