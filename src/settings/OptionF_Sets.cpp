/*
 * Runs the page that lists whole option sets: ten built-in ones, then files the user added and
 * sets bound to a file extension. BuildSetPage creates the widgets; SetOptionList then fills the
 * rows from the built-in table, the registry and the extension table. SetOptionToItems loads the
 * selected row into the current values and moves the loaded mark, while saving goes from the
 * controls through the current values into a file. The list itself holds the shared state: the
 * number column identifies a set, and the mark column says whether it is unusable (empty), usable
 * or loaded.
 */
#include "OptionF_Sets.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Ext_OptionF.h"
#include "OptionF.h"
#include "ControlFontF.h"
#include "OptionF_Colors.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"
#include "foundation/DataFolderNames.h"

namespace {

// Pairs a set's display name, in UTF-8, with the address of its file name. File is null for the
// two sets that are not read from a file.
struct TBuiltInSet {
    const char* Name;
    const QString* File;
};
// Set number No is the entry at No - 1: 3 is "現在", 6 is "共通", 10 is "前回". The switch in
// SetOptionToItems and the save menu's tag + 2 rely on these numbers, so an entry cannot be moved
// alone. The table holds addresses, not copies, so it does not depend on the file names being
// constructed before it.
const TBuiltInSet kBuiltInSets[kBuiltInOptionSets] = {
    {"アクティブ", nullptr},
    {"初期設定", nullptr},
    {"現在", &DataFolderNames::UseOption_Now},
    {"現在1", &DataFolderNames::UseOption_Now1},
    {"現在2", &DataFolderNames::UseOption_Now2},
    {"共通", &DataFolderNames::UseOption_Common},
    {"一時的", &DataFolderNames::UseOption_Temp},
    {"一時的1", &DataFolderNames::UseOption_Temp1},
    {"一時的2", &DataFolderNames::UseOption_Temp2},
    {"前回", &DataFolderNames::UseOption_Prev},
};
// The list's columns: the number, the mark, the name, the file.
enum { kColNo, kColMark, kColName, kColFile };
// The remembered folder and extension of the option-file dialogs.
const QString kOptionDialog = QStringLiteral("Option\\");

// An empty Name would give the data folder with a trailing slash, so the callers below pass the
// file names of sets 3 to 10, which have one.
QString AppDataFile(const QString& Name) {
    return GetAppDataDir() + u'/' + Name;
}

// The start folder and extension of the option-file dialogs.
void OptionDialogStart(QString& Dir, QString& Ext) {
    ReadReg_Dir_Ext(kOptionDialog, Dir, Ext);
    // A remembered folder that no longer exists counts as none remembered. The default extension
    // is filled in before the dot is checked, so an empty value and a stored "opt" both end as
    // ".opt".
    if (Dir.isEmpty() || !QFileInfo(Dir).isDir()) Dir = GetAppDataDir() + QStringLiteral("/Option");
    if (Ext.isEmpty()) Ext = QStringLiteral(".opt");
    if (!Ext.startsWith(u'.')) Ext.prepend(u'.');
}

// Ext needs its leading dot, which OptionDialogStart ensures: ".opt" becomes the pattern "*.opt",
// while "opt" would also match names that merely end in those letters.
QStringList OptionFilters(const QString& Ext) {
    return {QStringLiteral("[個別オプション]ファイル(*") + Ext + u')', QStringLiteral("すべてのファイル(*)")};
}

} // namespace

// Numbers run from 1. Anything outside the table, such as 11 for the first user row, gives an
// empty string instead of reading past the end.
QString BuiltInOptionSetName(int32_t No) {
    return No >= 1 && No <= kBuiltInOptionSets ? QString::fromUtf8(kBuiltInSets[No - 1].Name) : QString();
}

// Sets 1 and 2 give an empty string just as an invalid number does, so the result cannot tell the
// two cases apart. The string is read through the pointer at each call.
QString BuiltInOptionSetFile(int32_t No) {
    return No >= 1 && No <= kBuiltInOptionSets && kBuiltInSets[No - 1].File
               ? *kBuiltInSets[No - 1].File
               : QString();
}

// Has to run before the list is filled: SetOptionList and the methods it calls use the widgets
// without testing for null, whereas lookups such as GetOptionListViewIndex return -1 while the
// list is missing. The widgets and menus have Qt parents, which delete them with the window.
void TOptionForm::BuildSetPage(const std::function<QHBoxLayout*(const char*, bool)>& LineOf,
                               const std::function<QWidget*(const char*)>& BoxOf) {
    QWidget* page = BoxOf("TabSheet_Set");
    auto* column = new QVBoxLayout;
    LineOf("TabSheet_Set", false)->addLayout(column, 1);
    SortLabel = new QLabel(page);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    column->addWidget(SortLabel);
    auto* row = new QHBoxLayout;
    column->addLayout(row, 1);
    OptionListView = new TM_ListView(page);
    OptionListView->setObjectName(QStringLiteral("OptionListView"));
    OptionListView->setColumnCount(4);
    OptionListView->setHeaderLabels(
        {QStringLiteral("No"), QString(), QStringLiteral("オプション名"), QStringLiteral("ファイル名")});
    OptionListView->setRootIsDecorated(false);
    OptionListView->setSelectionMode(QAbstractItemView::SingleSelection);
    OptionListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    OptionListView->setMinimumSize(420, 240);
    OptionListView->ColumnTypes[kColNo] = TSortItemType(4);
    OptionListView->ColumnTypes[kColMark] = siStr;
    OptionListView->ColumnTypes[kColName] = siStr;
    OptionListView->ColumnTypes[kColFile] = TSortItemType(3);
    // Once the user can sort, a row's position no longer gives its set number. Code that needs a
    // certain set therefore searches the number column with GetOptionListViewIndex, and code that
    // has a row reads its number with OptionRowNo.
    OptionListView->SetCanSortOnColClick(true);
    row->addWidget(OptionListView, 1);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    // Buttons appear in the order of these calls. The object name is set apart from the caption,
    // so a button can be found by name whatever its text says.
    const auto button = [&](const char* Name, const QString& Caption, const std::function<void()>& Run) {
        auto* b = new QPushButton(Caption, page);
        b->setObjectName(QString::fromLatin1(Name));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, Run);
        return b;
    };
    button("SetOptionBtn", QStringLiteral("設定(&G)"), [this] { SetOptionToItems(); });
    button("AddOptionBtn", QStringLiteral("追加(&H)"), [this] { OptionList_Add(); });
    button("DeleteOptionBtn", QStringLiteral("削除(&J)"), [this] { OptionList_Delete(true); });
    button("SaveCurOptionBtn", QStringLiteral("今の設定を保存(&1)"), [this] { PopupCurrentPopupMenu(); });
    SaveBtn = button("SaveBtn", QStringLiteral("保存(&K)"), [this] { SaveAsLineOption(); });
    Ext_OptionBtn = button("Ext_OptionBtn", QStringLiteral("拡張子とオプション(&2)"), [this] { ShowExt_OptionForm(); });
    buttons->addStretch();
    // The handler reads the member OptionBtn when the click comes, by which time this assignment
    // is done. The menu opens at the button's lower left corner, at height() below its top.
    OptionBtn = button("OptionBtn", QStringLiteral("＠現在"), [this] {
        if (TOptionHost* host = OptionHost())
            host->PopupUseOptionMenu(OptionBtn->mapToGlobal(QPoint(0, OptionBtn->height())));
    });
    // Value is captured by reference and written long after this function has returned, so it must
    // be a variable that outlives the check box, never a local one.
    const auto check = [&](const char* Name, const QString& Caption, bool& Value) {
        auto* c = new QCheckBox(Caption, page);
        c->setObjectName(QString::fromLatin1(Name));
        buttons->addWidget(c);
        // clicked, unlike toggled, is not emitted by setChecked. Setting the box from code
        // therefore neither writes Value back nor refreshes the main window's caption.
        connect(c, &QCheckBox::clicked, this, [this, &Value](bool On) {
            Value = On;
            // The main window's caption names the set in use while "タイトルに表示" is ticked.
            if (TOptionHost* host = OptionHost()) host->SetCaption_Option();
        });
        return c;
    };
    ShowTitle_OptionCheckBox =
        check("ShowTitle_OptionCheck", QStringLiteral("タイトルに表示(&5)"), ShowTitle_OptionCheck);
    InitOption_SelectCheckBox =
        check("InitOption_SelectCheck", QStringLiteral("起動時「@現在」(&4)"), InitOption_SelectCheck);

    // The menu of the save button: by tag, nothing, the seven built-in sets, a file of the user's choice.
    CurrentOptionPopupMenu = new QMenu(this);
    CurrentOptionPopupMenu->setObjectName(QStringLiteral("CurrentOptionPopupMenu"));
    // No handler is connected, so choosing this entry just closes the menu and nothing is saved.
    CurrentOptionPopupMenu->addAction(QStringLiteral("(&0)今の設定を保存：キャンセル"))->setData(0);
    // The order must follow kBuiltInSets from its third entry on, since the position alone decides
    // which file is written.
    const char* const labels[] = {"(&A)現在",   "(&B)現在1",   "(&C)現在2",  "(&D)共通",
                                  "(&E)一時的", "(&F)一時的1", "(&G)一時的2"};
    for (int tag = 1; tag <= 7; ++tag) {
        QAction* a = CurrentOptionPopupMenu->addAction(QString::fromUtf8(labels[tag - 1]));
        a->setData(tag);
        a->setObjectName(QStringLiteral("SaveCurOption%1").arg(tag));
        // Tags 1 to 7 stand for sets 3 to 9: tag 1 "(&A)現在" gives 3 and tag 7 "(&G)一時的2" gives 9.
        // Sets 1 and 2 have no file to save to, and set 10 "前回" is not offered here, just as
        // SaveAsLineOption refuses it. The number is captured by value because the loop variable
        // is gone when the action fires.
        const int32_t no = tag + 2;
        connect(a, &QAction::triggered, this,
                [this, no] { SaveCurOption(BuiltInOptionSetName(no), BuiltInOptionSetFile(no), no); });
    }
    QAction* special = CurrentOptionPopupMenu->addAction(QStringLiteral("(&H)特殊"));
    special->setData(8);
    special->setObjectName(QStringLiteral("SaveCurOption_Special"));
    connect(special, &QAction::triggered, this, [this] { SaveCurOption_Special(); });

    // The list's pop-up: the list's own settings over the column header, the commands over the rows.
    OptionListPopupMenu = new QMenu(this);
    OptionListPopupMenu->setObjectName(QStringLiteral("OptionListPopupMenu"));
    const auto item = [&](const char* Name, const QString& Caption, const std::function<void()>& Run) {
        QAction* a = OptionListPopupMenu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        connect(a, &QAction::triggered, this, Run);
        return a;
    };
    item("ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"),
         [this] { ListView_ModifyColumnWidth(OptionListView); });
    item("FontPopItem", QStringLiteral("フォント設定(&H)"), [this] { OptionListFontClick(); });
    item("M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(50002110); });
    // The separator is the boundary between the header's entries and the rows' entries and is
    // handed to ListView_ConnectPopupMenu below. A new entry has to be added on the proper side of
    // it.
    M1_EndPopItem = OptionListPopupMenu->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    item("SetPopItem", QStringLiteral("設定(&Y)"), [this] { SetOptionToItems(); });
    item("AddPopItem", QStringLiteral("追加(&H)"), [this] { OptionList_Add(); });
    item("DeletePopItem", QStringLiteral("削除(&B)"), [this] { OptionList_Delete(true); });
    item("SaveCurOptionPopItem", QStringLiteral("今の設定を保存(&J)"), [this] { PopupCurrentPopupMenu(); });
    item("SavePopItem", QStringLiteral("保存(&U)"), [this] { SaveAsLineOption(); });
    item("Ext_OptionPopItem", QStringLiteral("拡張子とオプション(&N)"), [this] { ShowExt_OptionForm(); });
    item("M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(50002120); });
    ListView_ConnectPopupMenu(OptionListView, OptionListPopupMenu, M1_EndPopItem);

    OptionListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        OptionListKeyDown(Key, Shift);
    };
    // Matches the Enter key in OptionListKeyDown: plain loads the row, Ctrl alone runs
    // ExecuteWhenFileOpening if the window was opened for choosing options. The signal carries no
    // modifiers, so they are asked from the application.
    connect(OptionListView, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!(QGuiApplication::keyboardModifiers() &
              (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            SetOptionToItems();
        else if (QGuiApplication::keyboardModifiers() == Qt::ControlModifier && ShowWhenFileOpening)
            ExecuteWhenFileOpening();
    });
    OptionListView->OnColumnClick = [this](TM_ListView*, int Column) {
        const QString caption = OptionListView->headerItem()->text(Column);
        const bool descending = OptionListView->SortOrders[size_t(Column)];
        SortLabel->setText((FFirstSort && Column == 0
                                ? QStringLiteral("▲ ")
                                : (descending ? QStringLiteral("▲ ") : QStringLiteral("▼ "))) +
                           caption);
        // A click on any column ends the special case, so it applies to the number column only if
        // that is the first one clicked.
        FFirstSort = false;
    };
}

void TOptionForm::OptionListKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    // The mask drops modifiers that do not matter here. Qt reports Enter on the numeric keypad
    // with KeypadModifier set, which would otherwise fail the comparison with NoModifier.
    const Qt::KeyboardModifiers mods = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        if (mods == Qt::NoModifier)
            SetOptionToItems();
        else if (mods == Qt::ControlModifier && ShowWhenFileOpening)
            ExecuteWhenFileOpening();
        // Enter is cleared in every case, also with Shift or Alt, where no command runs. Delete is
        // cleared only when it was pressed without a modifier; other keys pass through unchanged.
        Key = 0;
    } else if (Key == Qt::Key_Delete && mods == Qt::NoModifier) {
        OptionList_Delete(true);
        Key = 0;
    }
}

// ---------------------------------------------------------------- filling and storing the list

void TOptionForm::SetOptionList() {
    // While FirstShown is set, AddOptionList appends without looking for an equal name. It has to
    // be false again before the extension table is added: rows of that table may just have been
    // restored from the registry, and the name check keeps them from appearing twice.
    FirstShown = true;
    SetOptionList_Init();
    RegisRead_OptionList();
    FirstShown = false;
    AddExt_OptionToOptionListView();
    // An existing label is kept, so refilling the list does not overwrite what the last column
    // click wrote there.
    if (OptionListView->topLevelItemCount() > 0 && SortLabel->text().isEmpty())
        SortLabel->setText(QStringLiteral("▼ No"));
}

// Rebuilds the built-in rows from nothing, which also drops the user's rows; SetOptionList
// restores those right after. A set that cannot be used keeps its row with an empty mark, so the
// numbers 1 to 10 are present in any case and the user's rows can start at 11.
void TOptionForm::SetOptionList_Init() {
    ReportErrors("OptionF", "SetOptionList_Init", this, [&] {
        OptionListView->clear();
        // Set 1 takes its options from the active document window, so it is usable only while at
        // least one such window exists. SetActiveFileSymbol changes the mark later on.
        const bool anyWindow = OptionHost() && OptionHost()->UseMDIChildCount() > 0;
        for (int32_t no = 1; no <= kBuiltInOptionSets; ++no) {
            auto* item = new QTreeWidgetItem(OptionListView);
            item->setText(kColNo, QString::number(no));
            item->setText(kColName, kBuiltInSetMark + BuiltInOptionSetName(no));
            if (no == 1) {
                item->setText(kColMark, anyWindow ? kSetUsable : QString());
                item->setText(kColFile, QStringLiteral("ActiveFile"));
            } else if (no == 2) {
                item->setText(kColMark, kSetUsable);
                item->setText(kColFile, QStringLiteral("Initialize"));
            } else {
                // These sets are usable only if their file can be opened now. Otherwise mark and
                // file name both stay empty, and SetOptionToItems refuses the row.
                const QString file = AppDataFile(BuiltInOptionSetFile(no));
                const bool usable = CanOpenFile(file);
                item->setText(kColMark, usable ? kSetUsable : QString());
                item->setText(kColFile, usable ? file : QString());
            }
        }
    });
}

void TOptionForm::RegisRead_OptionList() {
    ReportErrors("OptionF", "RegisRead_OptionList", this, [&] {
        // Rows after the built-in ones are removed first, so that reading again does not double
        // them. takeTopLevelItem only detaches the item and hands over ownership, hence the
        // delete.
        while (OptionListView->topLevelItemCount() > kBuiltInOptionSets)
            delete OptionListView->takeTopLevelItem(kBuiltInOptionSets);
        const QString path = KeyPath(QStringLiteral("Controls\\OptionList"));
        if (path.isEmpty()) return;
        if (!plat::Registry::KeyExists(path)) plat::Registry::CreateKey(path);
        // Starts from the list's present font, so a missing, empty or non-positive value leaves
        // that property as it was.
        QFont font = OptionListView->font();
        if (const auto name = plat::Registry::ReadString(path, u"FontName"); name && !name->isEmpty())
            font.setFamily(*name);
        if (const auto size = plat::Registry::ReadInteger(path, u"FontSize"); size && *size > 0)
            font.setPointSize(*size);
        OptionListView->setFont(font);
        for (int c = 0; c < 4; ++c)
            if (const auto w = plat::Registry::ReadInteger(path, QStringLiteral("ColWidth_") + QString::number(c));
                w && *w > 0)
                OptionListView->setColumnWidth(c, *w);
        TExt_OptionForm* ext = OptionDatas().Ext_OptionForm;
        // Keys are read from 11 upwards until a number is missing, so a gap would end the list
        // there. A key that exists but lacks a value, or whose file is gone, is only skipped and
        // the rows after it are still read.
        for (int32_t n = kBuiltInOptionSets + 1;; ++n) {
            const QString key = path + u'\\' + QString::number(n);
            if (!plat::Registry::KeyExists(key)) break;
            const std::optional<QString> name = plat::Registry::ReadString(key, u"1");
            if (!name) continue;
            QString file;
            if (name->contains(kExtSetMark)) {
                // For a set bound to an extension the stored file name is not used: the extension
                // table is asked again, so a file changed there takes effect. mid(3) cuts off the
                // mark and must fit the length of kExtSetMark. Without a table, or without a file
                // for the extension, the row is dropped.
                file = ext ? ext->GetOptionFileFromExt(name->mid(3), false) : QString();
                if (file.isEmpty()) continue;
            } else {
                const std::optional<QString> stored = plat::Registry::ReadString(key, u"2");
                if (!stored) continue;
                file = *stored;
            }
            // A row whose file vanished is left out; the rows are numbered on without a gap.
            if (!CanOpenFile(file)) continue;
            auto* item = new QTreeWidgetItem(OptionListView);
            // The item joined the list in its constructor, so the count already includes it: the
            // first row after ten built-in ones gets 11. The registry key's number is not used, so
            // with keys 11, 12 and 13 and the file of 12 gone, the last row is shown as 12.
            item->setText(kColNo, QString::number(OptionListView->topLevelItemCount()));
            item->setText(kColMark, kSetUsable);
            item->setText(kColName, *name);
            item->setText(kColFile, file);
        }
    });
}

// Stores rows, column widths and font together, because the whole key is deleted and written anew;
// a value added under this key by other code would be lost here. With two user rows the keys are
// 11 and 12, and RegisRead_OptionList stops at 13.
void TOptionForm::RegisWrite_OptionList() {
    ReportErrors("OptionF", "RegisWrite_OptionList", this, [&] {
        const QString path = KeyPath(QStringLiteral("Controls\\OptionList"));
        if (path.isEmpty() || !OptionListView) return;
        // The user's rows are stored numbered from 11 in list order, the old rows gone first: a row
        // never hides the rows after it, and no number is used twice.
        std::vector<std::pair<QString, QString>> rows;
        for (int i = kBuiltInOptionSets; i < OptionListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = OptionListView->topLevelItem(i);
            rows.emplace_back(item->text(kColName), item->text(kColFile));
        }
        std::vector<std::pair<QString, plat::RegValue>> widths;
        for (int c = 0; c < 4; ++c)
            widths.emplace_back(QStringLiteral("ColWidth_") + QString::number(c),
                                int32_t(OptionListView->columnWidth(c)));
        widths.emplace_back(QStringLiteral("FontName"), OptionListView->font().family());
        // Qt returns -1 as the point size of a font set in pixels. RegisRead_OptionList ignores
        // sizes that are not positive, so such a value does no harm when read back.
        widths.emplace_back(QStringLiteral("FontSize"), int32_t(OptionListView->font().pointSize()));
        plat::Registry::Batch([&] {
            plat::Registry::DeleteTree(path);
            plat::Registry::ReplaceValues(path, widths);
            for (size_t k = 0; k < rows.size(); ++k)
                plat::Registry::ReplaceValues(
                    path + u'\\' + QString::number(kBuiltInOptionSets + 1 + int(k)),
                    {{QStringLiteral("1"), rows[k].first}, {QStringLiteral("2"), rows[k].second}});
        });
    });
}

// Passes DoMessage as false, since names already in the list are expected here and are passed over
// silently. Nothing is added if the extension table does not exist.
void TOptionForm::AddExt_OptionToOptionListView() {
    if (const TExt_OptionForm* ext = OptionDatas().Ext_OptionForm)
        for (const TExt_OptionForm::Row& r : ext->Rows)
            AddOptionList(true, false, kExtSetMark + r.Ext, r.FileName);
}

// Appends a row unless the name is already in the list. Nothing is returned, so a caller that must
// know the outcome compares the row count before and after, as OptionList_Add does. The new row is
// not stored in the registry here.
void TOptionForm::AddOptionList(bool CanUse, bool DoMessage, const QString& AName, const QString& AFileName) {
    ReportErrors("OptionF", "AddOptionList", this, [&] {
        const int32_t found = FirstShown ? -1 : GetOptionListViewIndexFrom(AName);
        if (found < 0) {
            auto* item = new QTreeWidgetItem(OptionListView);
            item->setText(kColNo, QString::number(OptionListView->topLevelItemCount()));
            item->setText(kColMark, CanUse ? kSetUsable : QString());
            item->setText(kColName, AName);
            item->setText(kColFile, AFileName);
            return;
        }
        if (DoMessage && !DoSetOptionListFirst) {
            DoMessageBeep(0x40);
            MessageDlgCenterPos(AName + QStringLiteral("\r\nこのオプション名は ") +
                                    QString::number(found + 1) +
                                    QStringLiteral(" 行目で既に使われています。"),
                                mtInformation, mbOKOnly, mbOK, OptionListView);
        }
    });
}

// AName is the old name, BName the new one. An unknown AName changes nothing, and BName is not
// checked against the other rows. The registry is not written here.
void TOptionForm::ChangeOptionList(const QString& AName, const QString& BName, const QString& BFileName) {
    ReportErrors("OptionF", "ChangeOptionList", this, [&] {
        const int32_t row = GetOptionListViewIndexFrom(AName);
        if (row < 0) return;
        QTreeWidgetItem* item = OptionListView->topLevelItem(row);
        item->setText(kColName, BName);
        item->setText(kColFile, BFileName);
    });
}

// AExt is compared with the whole name column, so it must include the mark in front of the
// extension. The extension table is left alone, unlike in OptionList_Delete, and the list is not
// stored.
void TOptionForm::DeleteOptionList(const QString& AExt) {
    const int32_t row = GetOptionListViewIndexFrom(AExt);
    if (row >= 0) DeleteListViewItem(OptionListView, row);
}

// Returns the position of the first row with this name, not its number, or -1. Upper and lower
// case count as equal, so names differing only in case cannot both be added through
// AddOptionList's check.
int32_t TOptionForm::GetOptionListViewIndexFrom(const QString& AName) const {
    if (!OptionListView || OptionListView->columnCount() < 2) return -1;
    for (int i = 0; i < OptionListView->topLevelItemCount(); ++i)
        if (OptionListView->topLevelItem(i)->text(kColName).compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Turns a set number into its present position, which sorting can change; -1 if no row bears the
// number.
int32_t TOptionForm::GetOptionListViewIndex(int32_t No) const {
    if (!OptionListView) return -1;
    for (int i = 0; i < OptionListView->topLevelItemCount(); ++i)
        if (OptionRowNo(i) == No) return i;
    return -1;
}

int32_t TOptionForm::SelectedOptionRow() const {
    if (!OptionListView) return -1;
    const QList<QTreeWidgetItem*> selected = OptionListView->selectedItems();
    return selected.isEmpty() ? -1 : OptionListView->indexOfTopLevelItem(selected.first());
}

// Returns 0 for a position outside the list and for text that is not a number. Valid numbers start
// at 1, so 0 can mean "none".
int32_t TOptionForm::OptionRowNo(int32_t Index) const {
    if (!OptionListView || Index < 0 || Index >= OptionListView->topLevelItemCount()) return 0;
    bool ok = false;
    const int32_t n = OptionListView->topLevelItem(Index)->text(kColNo).toInt(&ok);
    return ok ? n : 0;
}

// ---------------------------------------------------------------- loading a set

void TOptionForm::SetOptionToItems() {
    ReportErrors("OptionF", "SetOptionToItems", this, [&] {
        const int32_t row = SelectedOptionRow();
        if (row < 0) return;
        QTreeWidgetItem* item = OptionListView->topLevelItem(row);
        // An empty mark means there is nothing to load, so the current values stay as they are and
        // the user is told.
        if (item->text(kColMark).isEmpty()) {
            DoMessageBeep(0x40);
            MessageDlgCenterPos(QStringLiteral("このオプションは設定することができません。"), mtInformation,
                                mbOKOnly, mbOK, OptionListView);
            return;
        }
        const int32_t no = OptionRowNo(row);
        bool loaded = false;
        switch (no) {
        case 1:
            loaded = SetOptionData_FileToCurrent();
            break;
        case 2:
            SetInitOption();
            loaded = true;
            break;
        // Set 6 cannot fail: without a readable file SetOptionData_CommonToCurrent falls back to
        // the common options in memory. The other sets with a file report failure instead.
        case 6:
            SetOptionData_CommonToCurrent();
            loaded = true;
            break;
        default:
            if (no >= 3 && no <= kBuiltInOptionSets)
                loaded = ReadSpecialOption(AppDataFile(BuiltInOptionSetFile(no)), true);
            else
                loaded = ReadSpecialOption(item->text(kColFile), true);
            break;
        }
        if (loaded) {
            // All the user's rows share type 11; number 14, for example, is stored as 11. The type
            // alone does not tell them apart, so name and file are kept beside it. Both must be
            // set before SetOptionItems, whose caption is made from them.
            CurrentOptionType = uint8_t(std::min(no, 11));
            if (no > kBuiltInOptionSets) {
                OptionName = item->text(kColName);
                OptionFileName = item->text(kColFile);
            }
            SetOptionListIndex = no - 1;
            SetActiveSymbol(row);
            SetOptionItems();
        } else if (no <= kBuiltInOptionSets) {
            // A built-in set that failed to load turns unusable until something marks it again. A
            // user's row is left unchanged, so it can be tried again.
            item->setText(kColMark, QString());
            item->setText(kColFile, QString());
        }
    });
}

void TOptionForm::SetOptionItems() {
    SetSelfCaption();
    FOptionOpened = false;
    ShowOptionItems();
}

// Index is a position. At most one row should bear the loaded mark, so the row that had it falls
// back to usable, while rows with an empty mark stay unusable.
void TOptionForm::SetActiveSymbol(int32_t Index) {
    for (int i = 0; i < OptionListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = OptionListView->topLevelItem(i);
        if (i == Index)
            item->setText(kColMark, kSetLoaded);
        else if (item->text(kColMark) == kSetLoaded)
            item->setText(kColMark, kSetUsable);
    }
}

// Type 3 gives "現在のオプション"; for other types the mark inside OptionName decides between the
// extension, the file's name and the plain name. CurrentOptionType, OptionName and OptionFileName
// therefore have to be up to date before the call.
void TOptionForm::SetSelfCaption() {
    ReportErrors("OptionF", "SetSelfCaption", this, [&] {
        QString name;
        if (CurrentOptionType >= 1 && CurrentOptionType <= kBuiltInOptionSets)
            name = BuiltInOptionSetName(CurrentOptionType) + QStringLiteral("のオプション");
        else if (OptionName.contains(kExtSetMark))
            name = QStringLiteral("拡張子 ") + OptionName.mid(3);
        else if (OptionName.contains(kOptionFileSetMark))
            name = QFileInfo(OptionFileName).fileName();
        else
            name = OptionName;
        const QString self = ShowWhenFileOpening ? QStringLiteral("オプションの選択") : SelfCaption;
        setWindowTitle(GetCaption(self + QStringLiteral("：") + name));
    });
}

// False without a main window or an active document window; the caller then decides on a fallback.
bool TOptionForm::SetOptionData_FileToCurrent() {
    TOptionWindow* w = OptionHost() ? OptionHost()->ActiveWindow() : nullptr;
    return w && SetCurrentOptionFrom(w);
}

void TOptionForm::SetOptionData_CommonToCurrent() {
    if (!ReadSpecialOption(AppDataFile(DataFolderNames::UseOption_Common), true))
        SetOptionData_CommonToCurrentA();
}

void TOptionForm::SetOptionData_CommonToCurrentA() {
    ReportErrors("OptionF", "SetOptionData_CommonToCurrentA", this, [&] {
        // The two wrap lengths belong to the current values and survive the copy, so they are
        // saved before Cur is overwritten and put back afterwards.
        const int32_t wrap = Cur.Int("WordWrapLength"), wrapWin = Cur.Int("WordWrapLength_Win");
        Cur = F;
        Cur.SetInt("WordWrapLength", wrap);
        Cur.SetInt("WordWrapLength_Win", wrapWin);
        // The added groups leave the colour list; the classes keep the stored colours.
        FontCheckList.resize(size_t(kColorListRows));
        for (auto* v : {&Cur.FontColors, &Cur.BackColors})
            v->resize(size_t(kAccentClassCount));
        Cur.SearchStyles.resize(size_t(kAccentClassCount));
        Cur.FontsChecked.resize(size_t(kAccentClassCount));
    });
}

// Loads the set chosen in OptionDatas and applies it to one window. If a set cannot be loaded, the
// common options in memory take its place, so the window gets a complete set either way. The
// values loaded before are overwritten; the list's marks are not moved here.
void TOptionForm::SetApplyOptionTo(TOptionWindow* ChildForm) {
    ReportErrors("OptionF", "SetApplyOptionTo", this, [&] {
        if (!ChildForm || !ChildForm->OptionEditors()) return;
        const TOptionDatas& d = OptionDatas();
        const uint8_t type = d.ApplyOptionType;
        if (type == 1) {
            if (!SetOptionData_FileToCurrent()) SetOptionData_CommonToCurrentA();
        } else if (type == 2) {
            SetInitOption();
        } else if (type == 6) {
            SetOptionData_CommonToCurrent();
        } else if (type >= 3 && type <= kBuiltInOptionSets) {
            if (!ReadSpecialOption(AppDataFile(BuiltInOptionSetFile(type)), true))
                SetOptionData_CommonToCurrentA();
        } else if (!ReadSpecialOption(d.ApplyOptionFileName, true)) {
            SetOptionData_CommonToCurrentA();
        }
        ApplyOptionToChildForm(ChildForm);
    });
}

// ---------------------------------------------------------------- saving a set

void TOptionForm::PopupCurrentPopupMenu() {
    ReportErrors("OptionF", "PopupCurrentPopupMenu", this, [&] {
        const QPoint at(OptionListView->width() / 2 - 40, 0);
        CurrentOptionPopupMenu->popup(OptionListView->mapToGlobal(at));
    });
}

// Returns true only if the user agreed and the writing call was passed; "no" and a closed message
// box both give false. SaveCurOption updates its row on that result.
bool TOptionForm::DoSaveOptionFileA(const QString& Title, const QString& File) {
    bool saved = false;
    ReportErrors("OptionF", "DoSaveOptionFileA", this, [&] {
        const int answer =
            MessageDlgCenterPos(QStringLiteral("今の個別オプションの設定を\r\n") + Title +
                                    QStringLiteral("\r\nとして保存します。\r\n\r\n実行しますか？"),
                                mtConfirmation, mbYesNo, mbYes, this);
        update();
        if (answer != mrYes) return;
        // The order matters: controls first, then the current values, then the file, or the latest
        // input would be missing from it. Controls that have not been filled yet hold no settings
        // and must not be taken over.
        if (ControlsFilled) TakeAllControls();
        SetCurrentValues();
        WriteSpecialOption(File, true);
        saved = true;
    });
    return saved;
}

void TOptionForm::SaveCurOption(const QString& Label, const QString& File, int32_t No) {
    ReportErrors("OptionF", "SaveCurOption", this, [&] {
        if (!DoSaveOptionFileA(Label + QStringLiteral("の個別オプション"), AppDataFile(File))) return;
        RegisWrite();
        const int32_t row = GetOptionListViewIndex(No);
        if (row < 0) return;
        QTreeWidgetItem* item = OptionListView->topLevelItem(row);
        // If the set saved is the one loaded, its mark stays; any other becomes usable, since its
        // file now exists. The row is looked up by number because the menu can save into a set
        // that is not selected.
        if (item->text(kColMark) != kSetLoaded) item->setText(kColMark, kSetUsable);
        item->setText(kColFile, AppDataFile(File));
    });
}

// Writes to a file of the user's choice without the question asked by DoSaveOptionFileA. The file
// gets no row in the list; OptionList_Add does that.
void TOptionForm::SaveCurOption_Special() {
    ReportErrors("OptionF", "SaveCurOption_Special", this, [&] {
        QString dir, ext;
        OptionDialogStart(dir, ext);
        const QString chosen =
            AskSettingsFileSaveName(this, GetCaption(QStringLiteral("[個別オプション]ファイルの保存")), dir,
                                    ext, [](const QString& E) { return OptionFilters(E); });
        if (chosen.isEmpty()) return;
        WriteReg_Dir_Ext(kOptionDialog, QFileInfo(chosen).absolutePath(), ext);
        if (ControlsFilled) TakeAllControls();
        SetCurrentValues();
        WriteSpecialOption(chosen, true);
    });
}

// ---------------------------------------------------------------- adding and deleting rows

void TOptionForm::OptionList_Add() {
    ReportErrors("OptionF", "OptionList_Add", this, [&] {
        QString dir, ext;
        OptionDialogStart(dir, ext);
        QFileDialog dlg(this, GetCaption(QStringLiteral("[個別オプション]ファイルの読み込み")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(OptionFilters(ext));
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QFileInfo info(chosen);
        WriteReg_Dir_Ext(kOptionDialog, info.absolutePath(),
                         info.suffix().isEmpty() ? ext : QStringLiteral(".") + info.suffix());
        // If the chosen file is a link, the row stores its target; an empty target means the file
        // itself is used.
        QString target;
        FileName_CheckLink(chosen, target);
        const QString file = target.isEmpty() ? chosen : target;
        const int before = OptionListView->topLevelItemCount();
        // The row's name is the file name without its last extension: "a.b.opt" gives "a.b" after
        // the mark. Files of equal name in two folders thus collide, and the second is refused
        // with a message.
        AddOptionList(true, true, kOptionFileSetMark + QFileInfo(file).completeBaseName(), file);
        // An unchanged count means the name was already taken. Selection and registry then stay as
        // they are.
        if (OptionListView->topLevelItemCount() == before) return;
        ListView_ModifyColumnWidth(OptionListView);
        QTreeWidgetItem* last = OptionListView->topLevelItem(OptionListView->topLevelItemCount() - 1);
        OptionListView->setCurrentItem(last);
        OptionListView->scrollToItem(last);
        RegisWrite_OptionList();
    });
}

// Sets 1 and 2 cannot be deleted. For sets 3 to 10 the file is deleted and the row stays; for a
// user's row only the row goes and its file stays. Confirm matters for user rows alone: the
// question about a built-in set's file is always asked.
void TOptionForm::OptionList_Delete(bool Confirm) {
    ReportErrors("OptionF", "OptionList_Delete", this, [&] {
        const int32_t row = SelectedOptionRow();
        if (row < 0) return;
        QTreeWidgetItem* item = OptionListView->topLevelItem(row);
        const int32_t no = OptionRowNo(row);
        // Taken now because the mark is cleared, or the item itself deleted, before the value is
        // needed at the end.
        const bool wasLoaded = item->text(kColMark) == kSetLoaded;
        if (no <= 2 || (no <= kBuiltInOptionSets && item->text(kColMark).isEmpty())) {
            DoMessageBeep(0x40);
            MessageDlgCenterPos(QStringLiteral("このオプションは削除することができません。"), mtInformation,
                                mbOKOnly, mbOK, OptionListView);
            return;
        }
        if (no <= kBuiltInOptionSets) {
            if (MessageDlgCenterPos(
                    QStringLiteral("このオプションは行を削除することはできませんが、\r\n"
                                   "オプションファイルを削除することはできます。\r\n\r\n削除しますか？"),
                    mtConfirmation, mbYesNo, mbYes, OptionListView) != mrYes)
                return;
            const QString file = AppDataFile(BuiltInOptionSetFile(no));
            if (QFileInfo::exists(file)) QFile::remove(file);
            item->setText(kColMark, QString());
            item->setText(kColFile, QString());
        } else {
            if (Confirm && MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtConfirmation, mbYesNo,
                                               mbYes, OptionListView) != mrYes)
                return;
            // The name is copied before the row is deleted, as item must not be used after that.
            const QString name = item->text(kColName);
            DeleteListViewItem(OptionListView, row);
            // A confirmed deletion of an extension row also removes the entry in the extension
            // table; otherwise AddExt_OptionToOptionListView would bring the row back at the next
            // filling. With Confirm false the table is left to the caller.
            if (Confirm && name.contains(kExtSetMark))
                if (TExt_OptionForm* ext = OptionDatas().Ext_OptionForm)
                    ext->Delete(false, ext->GetExtOptionListViewIndex(name.mid(3), false));
            RegisWrite_OptionList();
        }
        // The loaded set is gone, so the initial settings are loaded in its place and the window
        // does not go on naming a deleted set.
        if (wasLoaded) SetInitItem_Active();
    });
}

// SetOptionToItems works on the selected row, so row 2 is selected first and the old selection
// cleared. Set 2 needs no file and serves as the fallback when the loaded set disappears.
void TOptionForm::SetInitItem_Active() {
    ReportErrors("OptionF", "SetInitItem_Active", this, [&] {
        const int32_t row = GetOptionListViewIndex(2);
        if (row < 0) return;
        OptionListView->clearSelection();
        OptionListView->topLevelItem(row)->setSelected(true);
        OptionListView->setCurrentItem(OptionListView->topLevelItem(row));
        SetOptionToItems();
        OptionListView->viewport()->update();
    });
}

// ---------------------------------------------------------------- marks set by document windows

void TOptionForm::SetActiveFileSymbol(bool DoSet) {
    if (!OptionListView) return;
    const int32_t row = GetOptionListViewIndex(1);
    if (row < 0) return;
    QTreeWidgetItem* item = OptionListView->topLevelItem(row);
    if (DoSet) {
        // A mark already present is kept, so a set that is loaded does not drop back to usable.
        if (item->text(kColMark).isEmpty()) item->setText(kColMark, kSetUsable);
        return;
    }
    const bool loaded = item->text(kColMark) == kSetLoaded;
    // The mark is cleared before set 2 is loaded: SetActiveSymbol turns a loaded mark it finds
    // into a usable one, which would leave set 1 selectable without a window.
    item->setText(kColMark, QString());
    if (loaded) SetInitItem_Active();
}

// Marks set 10 "前回" as usable without testing its file, so it is meant to be called once that file
// has been written. The loaded mark is kept.
void TOptionForm::SetPreOpenSymbol() {
    if (!OptionListView) return;
    const int32_t row = GetOptionListViewIndex(kBuiltInOptionSets);
    if (row < 0) return;
    QTreeWidgetItem* item = OptionListView->topLevelItem(row);
    if (item->text(kColMark) != kSetLoaded) item->setText(kColMark, kSetUsable);
    item->setText(kColFile, AppDataFile(BuiltInOptionSetFile(kBuiltInOptionSets)));
}

// ---------------------------------------------------------------- saving into a row, the table, the font

void TOptionForm::SaveAsLineOption() {
    ReportErrors("OptionF", "SaveAsLineOption", this, [&] {
        const int32_t row = SelectedOptionRow();
        if (row < 0) return;
        const QTreeWidgetItem* item = OptionListView->topLevelItem(row);
        bool isNumber = false;
        int32_t no = item->text(kColNo).toInt(&isNumber);
        // A row without a readable number is treated like set 2, which is refused just below, so
        // nothing is written for it.
        if (!isNumber) no = 2;
        if (no == 1 || no == 2 || no == kBuiltInOptionSets) {
            DoMessageBeep(0x40);
            MessageDlgCenterPos(QStringLiteral("このオプションに今の設定を保存することはできません。"),
                                mtInformation, mbOKOnly, mbOK, OptionListView);
            return;
        }
        // Sets 3 to 9 go through SaveCurOption, which also updates mark and file column. A user's
        // row already shows its file, so writing the file is enough.
        if (no >= 3 && no < kBuiltInOptionSets) {
            CurrentOptionType = uint8_t(no);
            SaveCurOption(BuiltInOptionSetName(no), BuiltInOptionSetFile(no), no);
            return;
        }
        if (no < 1) return;
        const QString file = item->text(kColFile);
        if (file.isEmpty()) return;
        // 11 is the type SetOptionToItems gives to any user's row.
        CurrentOptionType = 11;
        DoSaveOptionFileA(item->text(kColName) + QStringLiteral("の個別オプション"), file);
    });
}

void TOptionForm::ShowExt_OptionForm() {
    ReportErrors("OptionF", "ShowExt_OptionForm", this, [&] {
        if (TExt_OptionForm* ext = OptionDatas().Ext_OptionForm) ext->RegisWrite();
        if (TOptionHost* host = OptionHost()) host->ShowExt_OptionFile(this);
    });
}

void TOptionForm::OptionListFontClick() {
    ReportErrors("OptionF", "OptionListFontClick", this, [&] {
        // Both fields are set before the font window opens, because they tell it by way of shared
        // data which window it works for. A changed list font is stored later by
        // RegisWrite_OptionList.
        ControlFontDatas().TempControlFontShowType = cfsOption;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        ShowControlFontForm(this, QStringLiteral("オプション"), nullptr, OptionListView, OptionListView,
                            QStringLiteral("Option"));
    });
}

void TOptionForm::ApplyOptionToChildForm(TOptionWindow* ChildForm) {
    ReportErrors("OptionF", "ApplyOptionToChildForm", this, [&] {
        // The added groups are drawn from the working arrays: they take the block's colours and ticks.
        if (FontCheckList.size() > size_t(kColorListRows)) {
            // The row list is two longer than the class arrays, so row r belongs to class r - 2:
            // with 30 rows there are 28 classes, and row 29 uses class 27. The condition above
            // keeps the subtraction from wrapping around.
            const size_t n = FontCheckList.size() - 2;
            FontColors.resize(n, 0);
            BackColors.resize(n, 0);
            SearchStyles.resize(n, 0);
            for (size_t r = size_t(kColorListRows); r < FontCheckList.size(); ++r) {
                const size_t k = r - 2;
                // Each array is tested by itself, since a set may hold fewer entries than there
                // are rows. Where one is missing, the working value stays: the old one, or 0 if
                // resize has just added it.
                if (k < Cur.FontsChecked.size()) FontCheckList[r].Checked = Cur.FontsChecked[k] != 0;
                if (k < Cur.FontColors.size()) FontColors[k] = Cur.FontColors[k];
                if (k < Cur.BackColors.size()) BackColors[k] = Cur.BackColors[k];
                if (k < Cur.SearchStyles.size()) SearchStyles[k] = Cur.SearchStyles[k];
            }
        }
        ApplyOptions(ChildForm);
    });
}
