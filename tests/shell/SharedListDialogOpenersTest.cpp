// The windows that open the shared list dialogs (list font, column items, time styles) name themselves
// before each opening: whichever window opened the dialog before, it stands against the window that
// opened it now and keeps its place under that window's name; the reference serves that opening only.
#include "../documents/DocumentWindowFixture.h"
#include "PopupTestUtil.h"

#include "foundation/M_ComCtrls.h"
#include "foundation/M_WinPoses.h"
#include "search/dialogs/DefinedSearchFileF.h"
#include "search/dialogs/DiskSearchFilesF.h"
#include "search/dialogs/SearchF.h"
#include "settings/ControlFontF.h"
#include "shell/SelectAppF.h"
#include "shell/WindowPlaceF.h"
#include "textproc/dialogs/TextProcessingF.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewTimesF.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <functional>

#include <gtest/gtest.h>

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Right-clicks the list's column header and picks Item from the menu that shows.
void PickFromHeader(QTreeView* List, QMenu* Menu, const char* Item) {
    QHeaderView* header = List->header();
    PopupItems(Menu, header->viewport(), QPoint(20, header->height() / 2));
    Pick(Menu, Item);
}

// One window that opens the shared dialogs: how it is shown, how the user asks it for a dialog (by
// the menu item's name), and how it goes.
struct TOpener {
    std::function<QWidget*(TEditorMainForm&)> Open;
    std::function<void(QWidget*, const char*)> Ask;
    std::function<void(QWidget*)> Close;
};

const TOpener kDiskSearchFiles{
    [](TEditorMainForm& Main) -> QWidget* { return new TDiskSearchFilesForm(&Main); },
    [](QWidget* W, const char* Item) {
        auto* f = static_cast<TDiskSearchFilesForm*>(W);
        PickFromHeader(f->DiskSearchFilesListView, f->DiskSearchFilesPopupMenu, Item);
    },
    [](QWidget* W) {
        W->close();
        delete W;
    }};

const TOpener kDefinedSearchFile{
    [](TEditorMainForm& Main) -> QWidget* {
        SearchFormDatas().NextSearchFormShowType = sfsDefinedFileSearch_Main;
        Main.DefinedSearchFile_Do();
        QCoreApplication::processEvents();
        return DefinedSearchFileFDatas().DefinedSearchFileForm;
    },
    [](QWidget* W, const char* Item) {
        auto* f = static_cast<TDefinedSearchFileForm*>(W);
        PickFromHeader(f->DefinedSearchFileListView, f->DefinedSearchFilePopupMenu, Item);
    },
    [](QWidget* W) {
        static_cast<TDefinedSearchFileForm*>(W)->DefinedSearchFileType = 0;
        W->close();
    }};

const TOpener kWindowPlace{
    [](TEditorMainForm& Main) -> QWidget* { return new TWindowPlaceForm(&Main); },
    [](QWidget* W, const char* Item) {
        auto* f = static_cast<TWindowPlaceForm*>(W);
        PickFromHeader(f->WindowPlaceListView, f->WindowPlacePopupMenu, Item);
    },
    [](QWidget* W) {
        W->close();
        delete W;
    }};

const TOpener kTextProcessing{
    [](TEditorMainForm& Main) -> QWidget* {
        MirezaDatas().AppDataDir.clear();
        auto* f = new TTextProcessingForm(&Main);
        f->setAttribute(Qt::WA_DeleteOnClose);
        return f;
    },
    [](QWidget* W, const char* Item) {
        auto* f = static_cast<TTextProcessingForm*>(W);
        PickFromHeader(f->FilesListView, f->FilesPopupMenu, Item);
    },
    [](QWidget* W) { W->close(); }};

// The instance list opens the font dialog on a right click released over its list.
const TOpener kSelectApp{
    [](TEditorMainForm& Main) -> QWidget* { return new TSelectAppForm(&Main); },
    [](QWidget* W, const char*) {
        QWidget* list = static_cast<TSelectAppForm*>(W)->SelectAppCheckListBox->viewport();
        QTest::mouseClick(list, Qt::RightButton, {}, QPoint(10, 5));
    },
    [](QWidget* W) {
        W->close();
        delete W;
    }};

enum class TShared { Font, Items, Times };

// The shared dialog of a kind: the open one, the name its place is kept under and the opener's
// reference it still holds for a later opening.
TDlgForm* SharedDialog(TShared Kind) {
    switch (Kind) {
    case TShared::Font: return ControlFontDatas().ControlFontForm;
    case TShared::Items: return ListViewItemsDatas().ListViewItemsForm;
    case TShared::Times: return ListViewTimesDatas().ListViewTimesForm;
    }
    return nullptr;
}
QString PlaceName(TShared Kind, TDlgForm* D) {
    switch (Kind) {
    case TShared::Font: return ControlFontShowTypeName(static_cast<TControlFontForm*>(D)->ControlFontShowType);
    case TShared::Items:
        return ListViewItemsShowTypeName(static_cast<TListViewItemsForm*>(D)->ListViewItemsShowType);
    case TShared::Times:
        return ListViewTimesShowTypeName(static_cast<TListViewTimesForm*>(D)->ListViewTimesShowType);
    }
    return {};
}
QPointer<QWidget>& PendingReference(TShared Kind) {
    switch (Kind) {
    case TShared::Font: return ControlFontDatas().TempStandardForm_ControlFont;
    case TShared::Items: return ListViewItemsDatas().TempStandardForm_LVItems;
    case TShared::Times: break;
    }
    return ListViewTimesDatas().TempStandardForm_LVTimes;
}
// What an earlier opener (the bookmark list) left behind.
void LeaveEarlierOpener(QWidget* Earlier) {
    ControlFontDatas().TempControlFontShowType = cfsBookMark;
    ListViewItemsDatas().TempListViewItemsShowType = lvisBookMark;
    ListViewTimesDatas().TempListViewTimesShowType = lvtsBookMark;
    for (TShared k : {TShared::Font, TShared::Items, TShared::Times}) PendingReference(k) = Earlier;
}

} // namespace

TEST(SharedListDialogs, EachOpenerNamesItselfAndItsPlaceWhateverOpenedTheDialogBefore) {
    DocumentWindowFixture fx;
    fx.main.show();
    const struct {
        const char* Window;
        const TOpener& Opener;
        TShared Kind;
        const char* Item;
        const char* Place;
    } rows[] = {
        {"found files", kDiskSearchFiles, TShared::Font, "FontPopItem", "DiskSearchFiles"},
        {"found files", kDiskSearchFiles, TShared::Items, "ShowListItemPopItem", "DiskSearchFiles"},
        {"found files", kDiskSearchFiles, TShared::Times, "ShowDiskSearchFilesTimePosItem", "DiskSearchFiles"},
        {"defined search files", kDefinedSearchFile, TShared::Font, "FontItem", "DefinedSearchFile"},
        {"defined search files", kDefinedSearchFile, TShared::Items, "ShowColumnItemsItem", "DefinedSearchFile"},
        {"defined search files", kDefinedSearchFile, TShared::Times, "ShowDefinedSearchFileTimePosItem",
         "DefinedSearchFile"},
        {"window places", kWindowPlace, TShared::Font, "FontPopItem", "WindowPlace"},
        {"text processing", kTextProcessing, TShared::Font, "FontPopItem", "TextProcessing"},
        {"instance list", kSelectApp, TShared::Font, nullptr, "SelectApp"},
    };
    QWidget earlier;
    earlier.setGeometry(900, 700, 100, 80);
    earlier.show();
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.Window) + " / " + r.Place);
        LeaveEarlierOpener(&earlier);
        QPointer<QWidget> window = r.Opener.Open(fx.main);
        ASSERT_TRUE(window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        r.Opener.Ask(window, r.Item);
        QPointer<TDlgForm> dialog = SharedDialog(r.Kind);
        ASSERT_TRUE(dialog && dialog->isVisible());
        EXPECT_EQ(PlaceName(r.Kind, dialog), QLatin1String(r.Place));
        EXPECT_EQ(dialog->StandardForm.data(), window.data());
        EXPECT_TRUE(PendingReference(r.Kind).isNull()) << "the reference serves one opening";

        // Closing keeps the place under the opener's name, relative to the opener.
        const QString key = dialog->SelfRegPath_PosSize + QLatin1String(r.Place) + u'\\';
        const QPoint offset = GetWindowRect(window).topLeft() - GetWindowRect(dialog).topLeft();
        dialog->close();
        Settle();
        ASSERT_TRUE(AppRegistry()->OpenKey(key, false));
        EXPECT_EQ(AppRegistry()->ReadInteger(QStringLiteral("Left")), offset.x());
        EXPECT_EQ(AppRegistry()->ReadInteger(QStringLiteral("Top")), offset.y());
        AppRegistry()->CloseKey();
        if (window) r.Opener.Close(window);
        Settle();
    }
}
