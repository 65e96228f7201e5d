// Every menu the user opens lists each access key ("(&X)") once among the items it shows, so that
// pressing the key picks its item at once: the main window's menus and pop-up, the status bar's
// menus, the result list's menus, and a document window's menus and each group of its pop-up menu.
#include "DocumentWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "search/dialogs/DiskSearchListF.h"

namespace {

// The access key of a caption ("&&" is a plain "&"), upper case; empty when it has none.
QString AccessKey(const QString& Caption) {
    static const QRegularExpression key(QStringLiteral("&([^&])"));
    QString text = Caption;
    text.replace(QStringLiteral("&&"), QString());
    const QRegularExpressionMatch m = key.match(text);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

// Fails for each access key that two of the shown Items share.
void ExpectUniqueKeys(const QList<QAction*>& Items, const QString& Where) {
    QMap<QString, QStringList> byKey;
    for (const QAction* a : Items) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QString key = AccessKey(a->text());
        if (!key.isEmpty()) byKey[key] << a->text();
    }
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            ADD_FAILURE() << Where.toStdString() << ": (&" << it.key().toStdString() << ") on "
                          << it.value().join(QStringLiteral(", ")).toStdString();
}

// The same for Menu and every sub-menu it shows.
void ExpectUniqueKeysIn(QMenu* Menu, const QString& Where) {
    ASSERT_TRUE(Menu) << Where.toStdString();
    ExpectUniqueKeys(Menu->actions(), Where);
    for (QAction* a : Menu->actions())
        if (a->menu() && a->isVisible()) ExpectUniqueKeysIn(a->menu(), Where + QStringLiteral(" > ") + a->text());
}

void ExpectUniqueKeysIn(QMenuBar* Bar, const QString& Where) {
    ASSERT_TRUE(Bar) << Where.toStdString();
    ExpectUniqueKeys(Bar->actions(), Where);
    for (QAction* a : Bar->actions())
        if (a->menu()) ExpectUniqueKeysIn(a->menu(), Where + QStringLiteral(" > ") + a->text());
}

} // namespace

TEST(MenuAccessKeys, CaptionKeysAreTheSameAsTheirMenusShowThem) {
    const struct {
        const char* Caption;
        const char* Key;
    } rows[] = {{"ファイル(&F)", "F"}, {"(&0)制御コード：キャンセル", "0"}, {"全部(&All)", "A"},
                {"すべて（&a)", "A"}, {"A && B(&c)", "C"}, {"しおりを削除", ""}};
    for (const auto& r : rows)
        EXPECT_EQ(AccessKey(QString::fromUtf8(r.Caption)), QString::fromUtf8(r.Key)) << r.Caption;
}

TEST(MenuAccessKeys, NoMenuShowsOneKeyTwice) {
    DocumentWindowFixture f;
    ExpectUniqueKeysIn(f.main.menuBar(), QStringLiteral("main menu"));
    ExpectUniqueKeysIn(f.main.MainPopupMenu, QStringLiteral("main pop-up"));
    ExpectUniqueKeysIn(f.main.LineEndCodePopupMenu, QStringLiteral("line-end menu"));
    ExpectUniqueKeysIn(f.main.CtrlCodePopupMenu, QStringLiteral("control-code menu"));
    ExpectUniqueKeysIn(DiskSearchDatas().DSLMenu, QStringLiteral("result list menu"));

    TChildEditorForm* w = f.Open();
    ASSERT_TRUE(w);
    ExpectUniqueKeysIn(w->ChildEditorMenu, QStringLiteral("document menu"));
    // Each group of the pop-up shows alone; the tab strip's pop-up shows the window and the CSV
    // header groups together.
    for (int g = pgEdit; g <= pgSelect; ++g) {
        w->ShowPopupGroup(TChildPopupGroup(g));
        ExpectUniqueKeysIn(w->ChildPopupMenu, QStringLiteral("document pop-up group %1").arg(g));
    }
    w->Common()->C_SelectType = stNone;
    if (w->PopupMenu_TabControl_Child(QPoint(0, 0), true)) {
        ExpectUniqueKeysIn(w->ChildPopupMenu, QStringLiteral("tab pop-up"));
        w->ChildPopupMenu->close();
    }
}
