// The clean-up after the memo-file settings: only a memo whose menu item has no title loses its
// files; a title of one character keeps them.
#include "ClosingFixture.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <gtest/gtest.h>

using namespace testsupport;

TEST(MemoFileCleanUp, OnlyMemosWithoutTitleLoseTheirFiles) {
    ClosingFixture f;
    const QString dir = PathInHome(QStringLiteral("memo/"));
    QDir().mkpath(dir);
    MirezaDatas().CurrentMemoFileDir = dir;
    f.main.SetMemoFileItems(3);
    const QList<QAction*> items = f.main.MemoFilePopupMenu->actions();
    ASSERT_EQ(items.size(), 4);
    items[1]->setText(QStringLiteral("&A："));
    items[2]->setText(QStringLiteral("&B：x"));
    items[3]->setText(QStringLiteral("&C：title"));
    // Memo 3 has no item at all.
    const auto files = [&](int K) {
        const QString n = dir + QStringLiteral("MemoFile") + QString::number(K);
        return QStringList{n + QStringLiteral(".wrk"), n + QStringLiteral(".wrkA"),
                           n + QStringLiteral("#1.wrk")};
    };
    for (int k = 0; k < 4; ++k)
        for (const QString& name : files(k))
            WriteFile(name, "m");
    f.main.DeleteUnnecessaryMemoFile();
    const bool kept[4] = {false, true, true, false};
    for (int k = 0; k < 4; ++k)
        for (const QString& name : files(k))
            EXPECT_EQ(QFileInfo::exists(name), kept[k]) << name.toStdString();
}
