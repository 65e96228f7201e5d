// The divided-open dialog's encoding of the first piece as a user changes it: taken from the
// history, followed by the line-end labels and the work-file encoding; and the
// lock test over every piece name of the range, existing or not.
#include "fileio/OpenDividedFilesF.h"

#include "../documents/DocumentWindowFixture.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/Mireza_Regis.h"
#include "platform/InstanceChannel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString Out(const QString& name) {
    return PathInHome(QStringLiteral("out/") + name);
}

QStringList Labels(const TOpenDividedFilesForm& f) {
    return {f.LineEndCodeCRLF_Label->text(), f.LineEndCodeCR_Label->text(), f.LineEndCodeLF_Label->text()};
}

// Picks entry Text of Box's drop-down list as a user does: the list opened, the entry taken with Return.
void PickFromList(QComboBox* Box, const QString& Text) {
    const int at = Box->findText(Text);
    ASSERT_GE(at, 0) << Text.toStdString();
    Box->setFocus();
    Box->showPopup();
    Box->view()->setCurrentIndex(Box->model()->index(at, 0));
    QTest::keyClick(Box->view(), Qt::Key_Return);
}

}  // namespace

TEST(DividedOpenDetection, TheFirstPieceFromItsHistory) {
    DocumentWindowFixture fx;
    const QString be = Out(QStringLiteral("be#1.txt")), utf8 = Out(QStringLiteral("utf#1.txt"));
    WriteFile(be, QByteArray("\xFE\xFF\x30\x42\x00\x0D", 6));  // "あ" CR in UTF-16BE with its mark
    WriteFile(utf8, QByteArray("\xEF\xBB\xBF") + QStringLiteral("あ\r\n").toUtf8());
    TOpenDividedFilesForm f;
    f.StartFileNameComboBox->setEditText(QString());
    f.show();
    f.LineEndCode_InvalidCheck->setChecked(false);
    f.UseLineEndCodeSet = 100;  // CR LF kept, CR and LF to the encoding's own
    f.WF_CharCodeComboBox->setCurrentIndex(0);
    f.EncodeUTF8Check->setChecked(false);
    f.StartFileNameComboBox->addItems({be, utf8});
    ScriptedResponder told;

    struct Case {
        QString piece, item0;
        QStringList labels;
        QString workFile;
    };
    for (const Case& c : {Case{be, QStringLiteral("自動 → UTF-16BE(BOM)"), {"CRLF", "CR", "CR"}, QStringLiteral("自動 → Unicode")},
                          Case{utf8, QStringLiteral("自動 → UTF-8(BOM)"), {"CRLF", "CRLF", "CRLF"},
                               QStringLiteral("自動 → UTF-8")}}) {
        PickFromList(f.StartFileNameComboBox, c.piece);
        EXPECT_EQ(f.CharCodeComboBox->itemText(0), c.item0);
        EXPECT_EQ(f.CharCodeComboBox->currentIndex(), 0);
        EXPECT_EQ(Labels(f), c.labels) << c.piece.toStdString();
        EXPECT_EQ(f.WF_CharCodeComboBox->itemText(0), c.workFile) << c.piece.toStdString();
    }
    EXPECT_TRUE(told.Shown.empty());

    // A change of the encoding box rewrites the labels; "UTF-8" alone the work-file encoding.
    f.StartFileNameComboBox->setEditText(be);
    PickFromList(f.CharCodeComboBox, QStringLiteral("EUC-JP"));
    EXPECT_EQ(Labels(f), QStringList({"CRLF", "LF", "LF"}));
    EXPECT_EQ(f.WF_CharCodeComboBox->itemText(0), QStringLiteral("自動 → Shift_JIS"));
    PickFromList(f.CharCodeComboBox, QStringLiteral("UTF-16BE"));
    EXPECT_EQ(Labels(f), QStringList({"CRLF", "CR", "CR"}));
    EXPECT_EQ(f.WF_CharCodeComboBox->itemText(0), QStringLiteral("自動 → Unicode"));
    ASSERT_FALSE(f.EncodeUTF8Check->isChecked());
    f.EncodeUTF8Check->click();
    EXPECT_EQ(f.WF_CharCodeComboBox->itemText(0), QStringLiteral("自動 → UTF-8"));
    EXPECT_EQ(f.WorkFileCharCode, ccUTF8);
    f.close();
}

TEST(DividedOpenDetection, ALockOnAPieceThatDoesNotExistYetRefuses) {
    DocumentWindowFixture fx;
    for (int k : {1, 3}) WriteFile(Out(QStringLiteral("part#%1.txt").arg(k)), "x\r\n");
    TOpenDividedFilesForm f;
    f.StartFileNameComboBox->setEditText(Out(QStringLiteral("part#1.txt")));
    f.StopFileNameComboBox->setEditText(Out(QStringLiteral("part#3.txt")));
    ASSERT_TRUE(f.Check(true));

    // Another instance takes the lock of piece 2, which it is about to write, and of a name outside the range.
    plat::InstanceChannel other(plat::InstanceChannel::OwnHandle() + 7);
    ASSERT_TRUE(other.Listen());
    plat::InstanceChannel* own = MirezaDatas().AppChannel;
    MirezaDatas().AppChannel = &other;
    ASSERT_FALSE(IsFileUsing(Out(QStringLiteral("part#4.txt")), true));
    ASSERT_FALSE(IsFileUsing(Out(QStringLiteral("part#2.txt")), true));
    MirezaDatas().AppChannel = own;

    ScriptedResponder r;
    EXPECT_FALSE(f.Check(true));
    ASSERT_EQ(r.Shown.size(), 1u);
    EXPECT_TRUE(r.LastText().contains(QStringLiteral("part#2.txt\r\nは、他のミレザエディタ No."))) << r.LastText().toStdString();
    // A range that leaves piece 2 out is free.
    f.StartFileNameComboBox->setEditText(Out(QStringLiteral("part#3.txt")));
    EXPECT_TRUE(f.Check(true));
}
