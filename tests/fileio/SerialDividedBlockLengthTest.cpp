// The block length of the joined-open and divided-open dialogs: opened for a new document, the box
// and its list button follow the "指定" check box by a real click and from the stored settings, and an
// unticked box takes the common length; in an insert mode the whole group stays disabled.
#include "fileio/OpenDividedFilesF.h"
#include "fileio/OpenSerialFilesF.h"

#include "../documents/DocumentWindowFixture.h"
#include "../shell/ModalTestUtil.h"
#include "shell/EditorMainF_Serial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TBlockControls {
    QCheckBox* Define;
    QComboBox* Box;
    QPushButton* ListEdit;
    QPushButton* Close;
};

TBlockControls ControlsOf(QWidget* Dialog) {
    if (auto* s = qobject_cast<TOpenSerialFilesForm*>(Dialog)) {
        // The check box lives on a page of its own; that page is brought to the front to be clicked.
        for (int i = 0; i < s->PageControl->count(); ++i)
            if (s->PageControl->widget(i)->isAncestorOf(s->WF_CharNumDefineCheck)) s->PageControl->setCurrentIndex(i);
        return {s->WF_CharNumDefineCheck, s->WF_CharNumComboBox, s->WF_CharNumListEditBtn, s->CloseBtn};
    }
    auto* d = static_cast<TOpenDividedFilesForm*>(Dialog);
    return {d->WF_CharNumDefineCheck, d->WF_CharNumComboBox, d->WF_CharNumListEditBtn, d->CloseBtn};
}

void ClickCheck(QCheckBox* Check) {
    QTest::mouseClick(Check, Qt::LeftButton, {}, QPoint(6, Check->height() / 2));
}

struct TDialogCase {
    const char* Name;
    void (TEditorMainForm::*Show)(uint8_t);
};

} // namespace

TEST(SerialDividedBlockLength, TheBoxFollowsTheDefineCheckByClickAndFromTheStoredSettings) {
    DocumentWindowFixture f;
    const QString common = QString::number(MirezaDatas().AlwaysUseStrMassLength);
    const TDialogCase cases[] = {{"OpenSerialFilesForm", &TEditorMainForm::DoOpenSerialFilesForm},
                                 {"OpenDividedFilesForm", &TEditorMainForm::DoOpenDividedFilesForm}};
    for (const TDialogCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A first showing: unticked, the box and its button are off and show the common length.
        ModalScript first({{QString::fromLatin1(c.Name), [&](QWidget* d) {
                                ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
                                const TBlockControls b = ControlsOf(d);
                                EXPECT_TRUE(b.Define->isEnabled());
                                EXPECT_FALSE(b.Define->isChecked());
                                EXPECT_FALSE(b.Box->isEnabled());
                                EXPECT_FALSE(b.ListEdit->isEnabled());
                                EXPECT_EQ(b.Box->currentText(), common);
                                ClickCheck(b.Define);
                                EXPECT_TRUE(b.Box->isEnabled());
                                EXPECT_TRUE(b.ListEdit->isEnabled());
                                b.Box->setEditText(QStringLiteral("4096"));
                                ClickCheck(b.Define);
                                EXPECT_FALSE(b.Box->isEnabled());
                                EXPECT_FALSE(b.ListEdit->isEnabled());
                                EXPECT_EQ(b.Box->currentText(), common) << "unticked gives the common length";
                                ClickCheck(b.Define);
                                b.Box->setEditText(QStringLiteral("3000"));
                                b.Close->click();
                            }}});
        (f.main.*c.Show)(osfNone);
        EXPECT_TRUE(first.Done());

        // The kept settings come back ticked, with the box and its button on.
        ModalScript again({{QString::fromLatin1(c.Name), [&](QWidget* d) {
                                const TBlockControls b = ControlsOf(d);
                                EXPECT_TRUE(b.Define->isChecked());
                                EXPECT_TRUE(b.Box->isEnabled());
                                EXPECT_TRUE(b.ListEdit->isEnabled());
                                EXPECT_EQ(b.Box->currentText(), QStringLiteral("3000"));
                                b.Close->click();
                            }}});
        (f.main.*c.Show)(osfNone);
        EXPECT_TRUE(again.Done());
    }

    // Inserting into a document: the block length is not chosen, ticked or not.
    TChildEditorForm* w = f.Open();
    ASSERT_TRUE(w);
    f.main.FActiveChild = w;
    f.main.ActiveChildEditors = w->ChildEditor;
    for (const TDialogCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ModalScript insert({{QString::fromLatin1(c.Name), [&](QWidget* d) {
                                 const TBlockControls b = ControlsOf(d);
                                 EXPECT_TRUE(b.Define->isChecked());
                                 EXPECT_FALSE(b.Define->isEnabled());
                                 EXPECT_FALSE(b.Box->isEnabled());
                                 EXPECT_FALSE(b.ListEdit->isEnabled());
                                 b.Close->click();
                             }}});
        (f.main.*c.Show)(osfSerial);
        EXPECT_TRUE(insert.Done());
    }
}
