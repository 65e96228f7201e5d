// Every window and dialog of the program, opened as the program opens it, at the default font and at
// a larger one: no two visible controls of one holder cover each other, no caption is cut, no
// control lies outside its holder or was never placed, and a resizable window's lists, memo boxes
// and editors grow when it is enlarged.
#include "EditorMainF.h"
#include "EveryDialog.h"
#include "LayoutCheck.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "documents/ChildEditorF.h"
#include "foundation/Mireza_Datas.h"
#include "EditorMainF_DiskSearchList.h"
#include "search/dialogs/DiskSearchListF.h"

#include <QApplication>
#include <QDockWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

// The progress windows' clock, moved only by the table.
int64_t clockNow = 1000000;

struct Window {
    QString Name;
    // Makes and shows the window as the program does; returns the widget to judge.
    std::function<QWidget*(TEditorMainForm& Main)> Open;
    // Ends it (by default it is hidden and freed).
    std::function<void(QWidget* Judged)> Close = {};
    // The window a user enlarges (by default the judged widget itself).
    std::function<QWidget*(QWidget* Judged, TEditorMainForm& Main)> Frame = {};
};

// An edit progress window of Kind well into an operation of 4,000,000 units, showing.
Window EditProgress(const char* Name, TEditProgress Kind, uint8_t UndoType = 0) {
    return {QString::fromLatin1(Name), [Kind, UndoType](TEditorMainForm& Main) -> QWidget* {
                auto* f = new TEditProgressForm(&Main);
                f->StartProgress(nullptr, QStringLiteral("/home/user/文書/報告書.txt"),
                                 QStringLiteral("/home/user/文書/報告書_控え.txt"), 4000000, 1, true, true, Kind,
                                 UndoType);
                clockNow = f->StartTime + 2000;
                f->SetProgressStep(100000);
                return f;
            }};
}

// A text-processing progress window of a run over three files into one (Work 4: a divided sort).
Window TextProcessingProgress(const char* Name, int32_t ProcessType, int32_t Type, int32_t Work) {
    return {QString::fromLatin1(Name), [=](TEditorMainForm& Main) -> QWidget* {
                auto* f = new TTP_ProgressForm(&Main);
                f->ProcessType = ProcessType;
                f->ObjectFileCount = 3;
                f->OutputFileCount = 1;
                f->Start(QStringLiteral("/home/user/文書/入力.txt"), QStringLiteral("/home/user/文書/出力.txt"), Type);
                if (Work >= 0) {
                    f->IsChildSort = Work == 4;
                    f->ChangeLabel(Work);
                }
                return f;
            }};
}

// The search dialog as a menu of Kind opens it (Replace: with the replace page).
Window SearchDialog(const char* Name, TSearchMenu Kind, bool Replace) {
    return {QString::fromLatin1(Name), [=](TEditorMainForm& Main) -> QWidget* {
                SearchFormDatas().SearchMenuKind = Kind;
                SearchFormDatas().SearchReplacing = Replace;
                GetOwnerHandle(&Main);
                return new TSearchForm(&Main);
            }};
}

// The table rows that are opened here as the program opens them, not bare: the search dialog lays
// itself out for the menu that opens it, the search message for its question.
const QStringList kOpenedBelow = {QStringLiteral("Search"), QStringLiteral("SearchMessage")};

std::vector<Window> Windows() {
    std::vector<Window> all;
    for (const everydialog::Row& r : everydialog::kRows)
        if (!kOpenedBelow.contains(QString::fromLatin1(r.Name)))
            all.push_back({QString::fromLatin1(r.Name), [make = r.Make](TEditorMainForm& Main) { return make(&Main); }});
    all.push_back(SearchDialog("Search.Search", smSearch, false));
    all.push_back(SearchDialog("Search.Replace", smReplace, true));
    all.push_back(SearchDialog("Search.Folder", smExternalFolder, false));
    all.push_back(SearchDialog("Search.FolderReplace", smExternalFolder, true));
    for (const bool selecting : {false, true})
        all.push_back({selecting ? QStringLiteral("SearchMessage.Selecting") : QStringLiteral("SearchMessage"),
                       [selecting](TEditorMainForm& Main) -> QWidget* {
                           GetOwnerHandle(&Main);
                           auto* f = new TSearchMessageForm(&Main);
                           f->MessageType = selecting ? 1 : 0;
                           f->Label1->setText(QStringLiteral("文書の最後まで検索しました。"));
                           f->Msg = QStringLiteral("検索文字列: \"東京都\"");
                           f->Label2->setText(QStringLiteral(" は見つかりませんでした。"));
                           f->Label3->setText(selecting ? QStringLiteral("選択を解除しますか？") : QString());
                           f->SetSize(selecting);
                           return f;
                       }});
    for (const everydialog::Row& r : everydialog::ExtraRows())
        all.push_back({QString::fromLatin1(r.Name), [make = r.Make](TEditorMainForm& Main) { return make(&Main); }});
    // The progress windows of the operations users meet most.
    all.push_back(EditProgress("EditProgress.Load", fpRead));
    all.push_back(EditProgress("EditProgress.Save", fpWriteAsName));
    all.push_back(EditProgress("EditProgress.Paste", fpInsertSerialText));
    all.push_back(EditProgress("EditProgress.BoxPaste", fpInsertBoxText));
    all.push_back(EditProgress("EditProgress.BoxPasteUndo", fpUndoInsertBox, 1));
    all.push_back(EditProgress("EditProgress.WordWrap", fpDoWordWrap));
    all.push_back(EditProgress("EditProgress.Search", fpSearch));
    all.push_back(TextProcessingProgress("TP_Progress.Sort", 2, 0, 4));
    all.push_back(TextProcessingProgress("TP_Progress.LineCount", 20, 2, -1));
    // The main window, a document window in it and the result window docked below.
    all.push_back({QStringLiteral("EditorMain"), [](TEditorMainForm& Main) -> QWidget* { return &Main; },
                   [](QWidget*) {}});
    all.push_back({QStringLiteral("ChildEditor"),
                   [](TEditorMainForm& Main) -> QWidget* {
                       MirezaDatas().CurrentChildName = testsupport::PathInHome(QStringLiteral("docs/a.txt"));
                       TChildEditorForm* child = Main.CreateChildEditor();
                       if (auto* sub = qobject_cast<QMdiSubWindow*>(child ? child->parentWidget() : nullptr))
                           sub->showNormal();
                       return child;
                   },
                   [](QWidget*) {},
                   [](QWidget* Judged, TEditorMainForm&) -> QWidget* {
                       auto* sub = qobject_cast<QMdiSubWindow*>(Judged->parentWidget());
                       return sub ? static_cast<QWidget*>(sub) : Judged;
                   }});
    all.push_back({QStringLiteral("DiskSearchList"),
                   [](TEditorMainForm& Main) -> QWidget* {
                       ShowDiskSearchList(&Main, false);
                       return DiskSearchDatas().DiskSearchListForm;
                   },
                   [](QWidget*) { DiskSearchDatas().BottomDockPanel->hide(); },
                   [](QWidget*, TEditorMainForm& Main) -> QWidget* { return &Main; }});
    return all;
}

// Controls that a window lays over each other on purpose ("Window:A|B").
const layoutcheck::Allowed kAllowed = {
    // The line-end substitutes stand on the folder-search page but are drawn inside the frame of the
    // result-list group, below its encoding box.
    QStringLiteral("Search.Replace:FSL_Group|LEC_SubstituteGroup"),
    QStringLiteral("Search.Folder:FSL_Group|LEC_SubstituteGroup"),
    QStringLiteral("Search.FolderReplace:FSL_Group|LEC_SubstituteGroup"),
};

} // namespace

namespace {

// Opens every window of the table at the application font grown by Grow points and reports the
// faults of each.
void CheckEveryWindow(int Grow) {
    ScriptedResponder responder;
    EditProgressClock().Now = [] { return clockNow; };
    EditProgressClock().Wait = [](int32_t Ms) { clockNow += Ms; };
    const QFont appFont = QApplication::font();
    QFont font = appFont;
    font.setPointSize(appFont.pointSize() + Grow);
    QApplication::setFont(font);
    const std::vector<Window> windows = Windows();
    std::map<QString, QStringList> faults;
    {
        TEditorMainForm main;
        main.FormCreate();
        main.resize(900, 650);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        for (const Window& w : windows) {
            SCOPED_TRACE(w.Name.toStdString());
            QPointer<QWidget> judged = w.Open(main);
            ASSERT_TRUE(judged) << w.Name.toStdString();
            judged->setAttribute(Qt::WA_DeleteOnClose, false);
            QWidget* frame = w.Frame ? w.Frame(judged, main) : judged.data();
            if (!frame->isVisible()) frame->show();
            layoutcheck::Settle();
            QStringList& found = faults[w.Name];
            found << layoutcheck::FaultsOnEveryPage(judged, w.Name, kAllowed);
            if (judged && layoutcheck::Resizable(frame))
                found << layoutcheck::GrowthFaults(frame, judged, w.Name, kAllowed,
                                                   [&](const QSize& S) { frame->resize(S); });
            if (!judged) continue;
            if (w.Close) {
                w.Close(judged);
            } else {
                judged->hide();
                delete judged.data();
            }
        }
        main.FormClose();
    }
    QApplication::setFont(appFont);
    ResetEditProgressClock();
    int clean = 0;
    for (const auto& [name, list] : faults) {
        QStringList unique = list;
        unique.removeDuplicates();
        if (unique.isEmpty()) {
            ++clean;
            continue;
        }
        ADD_FAILURE() << name.toStdString() << ":\n  " << unique.join(QStringLiteral("\n  ")).toStdString();
    }
    std::printf("windows checked: %zu, without a fault: %d\n", faults.size(), clean);
}

} // namespace

TEST(WindowLayout, EveryWindowIsLaidOutWholeAtTheDefaultFont) {
    CheckEveryWindow(0);
}

TEST(WindowLayout, EveryWindowIsLaidOutWholeAtALargerFont) {
    CheckEveryWindow(4);
}
