// The search commands against other running instances: one that shows the search dialog keeps
// this instance from opening it until it ends, and the search-word editing instance's answer
// reaches a live caller and is refused once the caller has ended.
#include "DocumentWindowFixture.h"

#include <QCoreApplication>
#include <cstdio>
#include <gtest/gtest.h>

#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/InstanceChannel.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"

using testsupport::ChildProcess;

// Another running instance whose search dialog shows until it is ended.
MRZA_CHILD_ROLE(search_slot_holder) {
    plat::InstanceChannel channel;
    if (!channel.Listen()) return 2;
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = -1;
    RegisOpen();
    RegisWrite_Handle(QStringLiteral("Search"), OwnAppHandle());
    std::printf("shown\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// An instance that asked for a search-word file: prints what each answer names and confirms it.
MRZA_CHILD_ROLE(search_word_caller) {
    plat::InstanceChannel channel;
    if (!channel.Listen()) return 2;
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = -1;
    RegisOpen();
    QObject::connect(&channel, &plat::InstanceChannel::Received,
                     [&channel](quint32 Msg, qint64, qint64 From, quint64 Seq) {
                         if (Msg != 0x7423 && Msg != 0x7424) return;
                         const QString file = RegisRead_Search_Doing_SearchWord(Msg == 0x7423);
                         std::printf("%x %s\n", unsigned(Msg), file.toUtf8().constData());
                         std::fflush(stdout);
                         channel.Post(quint64(From), WM_APP_ANSWER, 1, qint64(Msg), Seq);
                     });
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

TEST(DocumentSearchPeers, AnotherInstancesSearchDialogKeepsTheCommandFromOpeningOneUntilItEnds) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    ChildProcess peer("search_slot_holder");
    ASSERT_TRUE(peer.WaitForLine("shown"));
    const size_t before = fx.responder.Shown.size();
    fx.main.SetSearchObject(TSearchType::stSearch, swChildWindow, true);
    QCoreApplication::processEvents();
    ASSERT_GT(fx.responder.Shown.size(), before);
    EXPECT_TRUE(fx.responder.Shown[before].Text.contains(QStringLiteral("でただ今、")));
    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
    EXPECT_TRUE(!f || !f->isVisible());
    EXPECT_FALSE(MirezaDatas().AppWorking);
    // Once the other instance has ended, its slot no longer counts.
    peer.Kill();
    fx.main.SetSearchObject(TSearchType::stSearch, swChildWindow, true);
    QCoreApplication::processEvents();
    f = ExistsSearchForm(QStringLiteral("SearchForm"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(RegisRead_Handle(QStringLiteral("Search")), OwnAppHandle());
    f->close();
}

TEST(DocumentSearchPeers, TheSearchWordFileReachesALiveCallerAndNotAnEndedOne) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open(QStringLiteral("words/検索語.txt"));
    ASSERT_NE(w, nullptr);
    const QString file = w->Common()->C_CurrentFileName;
    ChildProcess caller("search_word_caller");
    ASSERT_TRUE(caller.WaitForLine("ready"));
    fx.main.SearchWordEditing = true;
    fx.main.SearchWordCallerHandle = quint64(caller.Pid());
    EXPECT_TRUE(w->Post_SearchWord(true));
    EXPECT_TRUE(caller.WaitForLine("7423 " + file.toUtf8()));
    EXPECT_TRUE(w->Post_SearchWord(false));
    EXPECT_TRUE(caller.WaitForLine("7424 " + file.toUtf8()));
    caller.Kill();
    EXPECT_FALSE(w->Post_SearchWord(true));
    fx.main.SearchWordEditing = false;
}
