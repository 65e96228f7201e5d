// The question before a tag jump opens a file in use: its texts per kind of use, its width, the
// remembered method and a place kept per kind of tag jump.
#include "search/dialogs/OpenSameSearchFileF.h"

#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct Registry {
    QWidget main;
    Registry() {
        RegisOpen();
        main.setGeometry(200, 150, 800, 600);
        main.show();
        MirezaDatas().MainForm = &main;
    }
    ~Registry() {
        MirezaDatas().MainForm = nullptr;
        RegisClose();
    }
};

// Asks with the given settings; Act runs on the showing dialog.
bool Ask(const QString& Name, uint8_t OpenType, uint8_t ShowType, uint8_t& Type,
         const std::function<void(TOpenSameSearchFileForm*)>& Act) {
    QTimer::singleShot(0, [Act] {
        auto* f = qobject_cast<TOpenSameSearchFileForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        Act(f);
    });
    return AskOpenSameSearchFile(nullptr, Name, OpenType, ShowType, Type);
}

int32_t StoredInt(const QString& Key, const QString& Name) {
    TRegistry* reg = AppRegistry();
    if (!reg->OpenKey(Key, false) || !reg->ValueExists(Name)) return -1000;
    return reg->ReadInteger(Name);
}

} // namespace

TEST(OpenSameSearchFileForm, TextsAndWidthFollowTheFileAndItsUse) {
    Registry r;
    struct Row {
        const char* name;
        QString file;
        uint8_t openType;
        const char* reason;
        const char* first;
        bool wide;
    } rows[] = {
        {"open elsewhere", QStringLiteral("/tmp/a/b.txt"), 1, "は既に開いています。", "ファイルをアクティブにする", false},
        {"work files", QStringLiteral("/tmp/a/b.txt"), 2, "は既にワークファイルフォルダが存在します。",
         "ベルダファイルを開く", false},
        {"long folder", QStringLiteral("/tmp/") + QString(120, u'x') + QStringLiteral("/b.txt"), 2,
         "は既にワークファイルフォルダが存在します。", "ベルダファイルを開く", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TOpenSameSearchFileForm f;
        f.OpenFileName = row.file;
        f.OpenType = row.openType;
        f.SetCaption_Width();
        EXPECT_TRUE(f.Label1->text().endsWith(u'/'));
        EXPECT_EQ(f.Label2->text(), QStringLiteral("b.txt"));
        EXPECT_EQ(f.Label3->text(), QString::fromUtf8(row.reason));
        EXPECT_EQ(f.MethodButtons->button(0)->text(), QString::fromUtf8(row.first));
        if (row.wide)
            EXPECT_EQ(f.width(), 12 + f.Label1->sizeHint().width() + 20);
        else
            EXPECT_EQ(f.width(), 325);
    }
}

TEST(OpenSameSearchFileForm, OkStoresTheMethodCancelLeavesItAndEnterOnAMethodConfirms) {
    Registry r;
    uint8_t type = 9;
    // Cancel: nothing confirmed, nothing stored.
    EXPECT_FALSE(Ask(QStringLiteral("/tmp/x.txt"), 2, ossfsDSL, type, [](TOpenSameSearchFileForm* f) {
        f->MethodButtons->button(2)->setChecked(true);
        f->CancelBtn->click();
    }));
    TOpenSameSearchFileForm probe;
    EXPECT_EQ(StoredInt(probe.SelfRegPath_Common, QStringLiteral("Method")), -1000);
    // OK with the second method stores it, and the next question preselects it.
    EXPECT_TRUE(Ask(QStringLiteral("/tmp/x.txt"), 2, ossfsDSL, type, [](TOpenSameSearchFileForm* f) {
        EXPECT_EQ(f->MethodButtons->checkedId(), 0);
        f->MethodButtons->button(1)->setChecked(true);
        f->OkBtn->click();
    }));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(StoredInt(probe.SelfRegPath_Common, QStringLiteral("Method")), 1);
    // Enter on a method runs OK with the method checked then.
    EXPECT_TRUE(Ask(QStringLiteral("/tmp/x.txt"), 1, ossfsDSL, type, [](TOpenSameSearchFileForm* f) {
        EXPECT_EQ(f->MethodButtons->checkedId(), 1);
        QAbstractButton* nothing = f->MethodButtons->button(2);
        nothing->setChecked(true);
        nothing->setFocus();
        QTest::keyClick(nothing, Qt::Key_Return);
    }));
    EXPECT_EQ(type, 2);
    EXPECT_EQ(StoredInt(probe.SelfRegPath_Common, QStringLiteral("Method")), 2);
}

TEST(OpenSameSearchFileForm, EachKindOfTagJumpKeepsItsOwnPlace) {
    Registry r;
    uint8_t type = 0;
    const QPoint offsets[] = {{30, 40}, {-70, 90}, {110, -20}};
    for (uint8_t show = ossfsDSL; show <= ossfsFileSearchList; ++show)
        Ask(QStringLiteral("/tmp/x.txt"), 2, show, type, [&, show](TOpenSameSearchFileForm* f) {
            // The first showing of each kind sits 40 right of and 60 below the main window.
            EXPECT_EQ(f->frameGeometry().topLeft() - r.main.frameGeometry().topLeft(), QPoint(40, 60));
            f->move(f->pos() + offsets[show]);
            f->CancelBtn->click();
        });
    TOpenSameSearchFileForm probe;
    for (uint8_t show = ossfsDSL; show <= ossfsFileSearchList; ++show) {
        const QString key = probe.SelfRegPath_PosSize + TOpenSameSearchFileForm::PosSizeName(show) + u'\\';
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(StoredInt(key, QStringLiteral("Left")), -40 - offsets[show].x());
        EXPECT_EQ(StoredInt(key, QStringLiteral("Top")), -60 - offsets[show].y());
    }
    // A later question of the tag-jump command comes back at its own place.
    Ask(QStringLiteral("/tmp/x.txt"), 2, ossfsTagJump, type, [&](TOpenSameSearchFileForm* f) {
        EXPECT_EQ(f->frameGeometry().topLeft() - r.main.frameGeometry().topLeft(), QPoint(40, 60) + offsets[1]);
        f->CancelBtn->click();
    });
}
