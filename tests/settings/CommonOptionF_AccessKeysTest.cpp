// The common options dialog driven by its access keys: each key of a sheet reaches the one box it
// names, and the folder-picker type follows the radio button chosen by its caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "settings/CommonOptionF.h"
#include "settings/CommonOptionF_Dialog.h"

namespace {

// The dialog is really shown and made active here, because access keys are only delivered to
// widgets of the active window.
struct CommonOptionKeys : ::testing::Test {
    ScriptedResponder responder;
    std::unique_ptr<TCommonOptionForm> options;
    std::unique_ptr<TCommonOptionDialog> dialog;
    TMirezaDatas savedMireza = MirezaDatas();

    void SetUp() override {
        RegisOpen();
        options = std::make_unique<TCommonOptionForm>();
        CommonOptionDatas().CommonOptionForm = options.get();
        dialog = std::make_unique<TCommonOptionDialog>(options.get());
        // The holder fills its control values first and the dialog then loads its widgets from
        // them. In the opposite order the widgets would show the state from before the fill.
        options->SetCurrentOptionItems();
        dialog->LoadControls();
        dialog->show();
        dialog->activateWindow();
        // A fatal failure in SetUp makes gtest skip the test body, and TearDown still runs to
        // release the dialog and the store.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    void TearDown() override {
        // The dialog was built on a plain pointer to the holder, so it goes first.
        dialog.reset();
        options.reset();
        RegisClose();
        MirezaDatas() = savedMireza;
        CommonOptionDatas() = TCommonOptionDatas();
    }
    // Brings the sheet named Name to the front, with every page control above it.
    void ShowSheet(const QString& Name) {
        QWidget* sheet = dialog->findChild<QWidget*>(Name);
        // A fatal assertion returns from this helper only. The calling test goes on, so it checks
        // its own widget afterwards.
        ASSERT_NE(sheet, nullptr) << Name.toStdString();
        // Sheets can be nested, so every tab widget is searched for the page that is the sheet or
        // contains it. For an inner sheet this turns both the outer and the inner control,
        // whichever is found first.
        for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i) == sheet || tabs->widget(i)->isAncestorOf(sheet))
                    tabs->setCurrentIndex(i);
        QApplication::processEvents();
    }
};

TEST_F(CommonOptionKeys, EachAccessKeyTogglesTheBoxItNames) {
    const struct {
        const char* Sheet;
        Qt::Key Key;
        const char* Box;
    } cases[] = {
        {"TabSheet_Window2", Qt::Key_I, "ShowPartFileOpeBtnsCheck"},
        {"TabSheet_Window2", Qt::Key_U, "AutoModifyChildWinSize_MaximizeCheck"},
        {"TabSheet_Window2", Qt::Key_J, "AutoModifyChildWinSize_ToolBarCheck"},
        {"TabSheet_File2", Qt::Key_I, "DoNotDropFileExtCheck"},
        {"TabSheet_DSL1", Qt::Key_C, "DSL_VScaleShowEndFigureCheck"},
        {"TabSheet_DSL1", Qt::Key_T, "DSL_VScaleRuledLineCheck"},
        {"TabSheet_DSL1", Qt::Key_G, "DSL_VScaleRuledLine_ReturnCheck"},
        {"TabSheet_DSL1", Qt::Key_V, "DSL_VScaleRuledLine_EOFCheck"},
        {"TabSheet_DSL1", Qt::Key_I, "DSL_WordWrapReturnLineCheck"},
        {"TabSheet_DSL1", Qt::Key_K, "DSL_EOFLineCheck"},
        {"TabSheet_DSL3", Qt::Key_T, "DSL_EOFSymbolCheck"},
        {"TabSheet_DSL3", Qt::Key_G, "DSL_ReturnSymbolCheck"},
        {"TabSheet_DSL3", Qt::Key_V, "DSL_ReturnSymbol_CRCheck"},
        {"TabSheet_DSL3", Qt::Key_Y, "DSL_ReturnSymbol_LFCheck"},
        {"TabSheet_DSL3", Qt::Key_H, "DSL_FormFeedSymbolCheck"},
        {"TabSheet_DSL3", Qt::Key_B, "DSL_TabSymbolCheck"},
        {"TabSheet_DSL3", Qt::Key_U, "DSL_SpaceSymbolCheck"},
        {"TabSheet_DSL3", Qt::Key_J, "DSL_WideSpaceSymbolCheck"},
        {"TabSheet_DSL3", Qt::Key_N, "DSL_BoxSpaceCheck"},
        {"TabSheet_DSL3", Qt::Key_I, "DSL_WordWrapLineCheck"},
        {"TabSheet_Search_Replace", Qt::Key_Y, "SearchStrShowCheck"},
        {"TabSheet_Search_Replace", Qt::Key_U, "ReplaceStrShowCheck"},
        {"TabSheet_Search_Replace", Qt::Key_S, "SpaceVisibleCheck"},
        {"TabSheet_Search_Replace", Qt::Key_D, "Space2VisibleCheck"},
        {"TabSheet_Confirm", Qt::Key_U, "WordWrap_Confirm_CharCount_DoCheck"},
        {"TabSheet_Confirm", Qt::Key_J, "WordWrap_Confirm_ReturnCount_DoCheck"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Box);
        ShowSheet(QString::fromLatin1(c.Sheet));
        auto* box = dialog->findChild<QCheckBox*>(QString::fromLatin1(c.Box));
        ASSERT_NE(box, nullptr);
        // Only a change from the present state is checked, so the table does not depend on which
        // boxes are checked by default.
        const bool was = box->isChecked();
        // The key goes to the dialog and not to the box, so that Qt has to find the box through
        // the mnemonic in its caption.
        QTest::keyClick(dialog.get(), c.Key, Qt::AltModifier);
        // A key two boxes of the sheet share only moves the focus; a key of its own clicks the box.
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->isChecked() != was; }, 5000));
    }
}

TEST_F(CommonOptionKeys, TheFolderPickerTypeFollowsTheChosenButton) {
    ShowSheet(QStringLiteral("TabSheet_Other"));
    QWidget* group = dialog->findChild<QWidget*>(QStringLiteral("GetFolderTypeRadioGroup"));
    ASSERT_NE(group, nullptr);
    const char* const captions[] = {"Windows共通：２面型", "ミレザエディタ独自ダイアログ",
                                    "Windows共通：１面型"};
    // Runs parallel to the captions. The order 1, 2, 0 makes every expected type differ from the
    // one before it, so a click without effect cannot pass.
    const uint8_t types[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(captions[i]);
        QRadioButton* button = nullptr;
        for (QRadioButton* b : group->findChildren<QRadioButton*>())
            if (b->text() == QString::fromUtf8(captions[i])) button = b;
        ASSERT_NE(button, nullptr);
        // The click lands near the left edge, on the round mark. A radio button reacts only on its
        // mark and text, and the centre QTest would use by default can lie beyond both when the
        // button is stretched.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        // The type changes with the click itself, since OK is not pressed here.
        EXPECT_EQ(CommonOptionDatas().GetFolderType, types[i]);
    }
}

} // namespace
