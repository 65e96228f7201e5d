#include "BookMarkF.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWindowStateChangeEvent>

#include "editor/store/EditProgressF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Files.h"
#include "foundation/M_WinUtils.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Labels.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "settings/CommonOptionF.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "shell/Regis_Dlgs.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"
#include "tools/ListViewTimesF.h"
#include "foundation/DataFolderNames.h"

namespace {

const QString kCaption = QStringLiteral("しおり");
const QString kRegName = QStringLiteral("BookMark");
const QString kLayoutFile = DataFolderNames::BookMarkListLayout;

struct TFieldDesign {
    const char* Caption;
    bool Right;
    int32_t Width;
    TSortItemType Sort;
};
const TFieldDesign kFields[TBookMarkForm::bfCount] = {{"No", false, 35, siInteger},
                                                      {"しおり名", false, 120, siLS_Str},
                                                      {"設定日時", false, 80, siTime},
                                                      {"ｱｸｾｽ日時", false, 80, siTime},
                                                      {"ｱｸｾｽ数", true, 55, siInteger},
                                                      {"App", true, 35, siInteger},
                                                      {"開", false, 25, siStr},
                                                      {"ファイル名", false, 300, siFileName},
                                                      {"種類", false, 40, siFileName},
                                                      {"文字数", true, 120, siInteger},
                                                      {"改行数", true, 100, siInteger},
                                                      {"開始日時", false, 80, siTime},
                                                      {"最新日時", false, 80, siTime},
                                                      {"Ver", false, 80, siStr},
                                                      {"ID", false, 80, siStr},
                                                      {"フォルダ名", false, 300, siFileName},
                                                      {"フルパス名", false, 300, siFileName},
                                                      {"設定日時A", false, 0, siDecimal},
                                                      {"ｱｸｾｽ日時A", false, 0, siDecimal},
                                                      {"開始日時A", false, 0, siDecimal},
                                                      {"最新日時A", false, 0, siDecimal}};

QString Thousands(long double Value) {
    QString s;
    ThousandFormat(Value, s);
    return s;
}

TM_LabelButton* LabelButton(QWidget* Parent, const char* Name, const QString& Caption, const QString& Hint) {
    auto* l = new TM_LabelButton(Parent);
    l->setObjectName(QString::fromLatin1(Name));
    l->setText(Caption);
    l->setToolTip(Hint);
    l->Loaded();
    l->adjustSize();
    return l;
}

} // namespace

TBookMarkForm* BookMarkWindow() {
    return dynamic_cast<TBookMarkForm*>(BookMarkDatas().BookMarkForm);
}

TBookMarkForm::TBookMarkForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("BookMarkForm"));
    setModal(false);
    setWindowTitle(kCaption);
    TempCaption = kCaption;
    SetSelfRegPath(kRegName);
    SelfRegPath_FileIndex = SelfRegPath + QStringLiteral("FileIndex\\");

    const auto button = [&](const char* Name, const QString& Caption, const QString& Hint = QString()) {
        auto* b = new QPushButton(Caption, this);
        b->setObjectName(QString::fromLatin1(Name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
        if (!Hint.isEmpty()) b->setToolTip(Hint);
        b->installEventFilter(this);
        return b;
    };
    AddBtn = button("AddBtn", QStringLiteral("追加(A)"));
    JumpBtn = button("JumpBtn", QStringLiteral("ｼﾞｬﾝﾌﾟ(J)"));
    DelBtn = button("DelBtn", QStringLiteral("削除(Del)"));
    AllDelBtn = button("AllDelBtn", QStringLiteral("すべて削除(L)"));
    UpBtn = button("UpBtn", QStringLiteral("Up"));
    DownBtn = button("DownBtn", QStringLiteral("Dn"));
    CloseBtn = button("CloseBtn", QStringLiteral("×"), QStringLiteral("終了"));
    HelpBtn = button("HelpBtn", QStringLiteral("?"), QStringLiteral("ヘルプ"));
    ListLabel = new QLabel(QStringLiteral("しおりリスト(&B)"), this);
    ListLabel->setObjectName(QStringLiteral("ListLabel"));
    ListLabel->adjustSize();
    SortLabel = new QLabel(this);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    ShowControl_LabelBtn = LabelButton(this, "ShowControl_LabelBtn", QStringLiteral("隠す"), QString());
    ShowControl_LabelBtn->SetChangeText(QStringLiteral("表示"));
    ShowControl_LabelBtn->SetDoChangeLabelCaption(true);
    Menu1_LabelBtn =
        LabelButton(this, "Menu1_LabelBtn", QStringLiteral("Ｍ１"), QStringLiteral("ポップアップメニュー1"));
    Menu2_LabelBtn =
        LabelButton(this, "Menu2_LabelBtn", QStringLiteral("Ｍ２"), QStringLiteral("ポップアップメニュー2"));

    BookMarkListView = new TM_ListView(this);
    BookMarkListView->setObjectName(QStringLiteral("BookMarkListView"));
    BookMarkListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BookMarkListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    BookMarkListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BookMarkListView->setRootIsDecorated(false);
    BookMarkListView->setColumnCount(bfCount);
    BookMarkListView->setContextMenuPolicy(Qt::CustomContextMenu);
    BookMarkListView->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    BookMarkListView->installEventFilter(this);
    BookMarkListView->viewport()->installEventFilter(this);
    ListLabel->setBuddy(BookMarkListView);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->stop();
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(BookMarkListView, FScrollCode); });
    // Rows are dragged within the list; they keep their numbers.
    BookMarkListView->setDragEnabled(true);
    BookMarkListView->setDragDropMode(QAbstractItemView::DragDrop);
    BookMarkListView->setDefaultDropAction(Qt::MoveAction);
    BookMarkListView->viewport()->setAcceptDrops(true);

    // The pop-up menu: the list settings (M1), then the commands (M2).
    BookMarkPopupMenu = new QMenu(this);
    BookMarkPopupMenu->setObjectName(QStringLiteral("BookMarkPopupMenu"));
    QMenu* m = BookMarkPopupMenu;
    const auto item = [&](const char* Name, const QString& Caption, auto&& Slot) {
        QAction* a = m->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    item("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), [] {});
    item("ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"), [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(BookMarkListView);
    });
    item("RenumberPopItem", QStringLiteral("「No」振り直し(&H)"),
         [this] { ListView_Renumber(BookMarkListView, SortLabel, this); });
    item("ShowItemsPopItem", QStringLiteral("項目表示(&B)"), [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ListViewItemsDatas().TempListViewItemsShowType = lvisBookMark;
        ListViewItemsDatas().TempStandardForm_LVItems = this;
        main->ShowSetListViewItemsForm(this, kCaption, BM_ItemOrders, &BM_ColumnInfos, kShowItemCount,
                                       BookMarkListView, kRegName);
    });
    item("FileNamePopItem", QStringLiteral("ファイル名(&U)"), [this] { Do_FileName(); });
    item("FontPopItem", QStringLiteral("フォント設定(&J)"), [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ControlFontDatas().TempControlFontShowType = cfsBookMark;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        main->ShowSetControlFontForm(this, kCaption, nullptr, BookMarkListView, BookMarkListView, kRegName);
    });
    item("ShowTimesPopItem", QStringLiteral("時間表示(&N)"), [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ListViewTimesDatas().TempListViewTimesShowType = lvtsBookMark;
        ListViewTimesDatas().TempStandardForm_LVTimes = this;
        main->ShowSetListViewTimesForm(this, kCaption, BM_HourTypes, BM_YearTypes, &BM_ColumnInfos,
                                       kTimeCount, kShowItemCount, BookMarkListView, kRegName);
    });
    item("M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60409210); });
    M1_EndPopItem = m->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    item("M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"), [] {});
    item("AddPopItem", QStringLiteral("追加(&Y)"), [this] { Add(); });
    item("JumpPopItem", QStringLiteral("ジャンプ(&H)"), [this] { Jump_A(); });
    item("DeletePopItem", QStringLiteral("削除(&B)"), [this] { Delete(); });
    item("AllDeletePopItem", QStringLiteral("すべて削除(&U)"), [this] { AllDelete(); });
    SelectQuitPopItem = m->addAction(QStringLiteral("実行後すぐ終了？(&J)"));
    SelectQuitPopItem->setObjectName(QStringLiteral("SelectQuitPopItem"));
    SelectQuitPopItem->setCheckable(true);
    connect(SelectQuitPopItem, &QAction::toggled, this, [this](bool On) { SelectQuit = On; });
    item("M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60409220); });

    const auto act = [this](QPushButton* B, auto&& Slot) {
        connect(B, &QPushButton::clicked, this, [this, Slot] {
            repaint();
            Slot();
        });
    };
    act(AddBtn, [this] { Add(); });
    act(JumpBtn, [this] { Jump_A(); });
    act(DelBtn, [this] { Delete(); });
    act(AllDelBtn, [this] { AllDelete(); });
    act(UpBtn, [this] { Up(); });
    act(DownBtn, [this] { Down(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60409000); });
    ShowControl_LabelBtn->OnMouseUp = [this](TM_LabelButton*, Qt::MouseButton B, Qt::KeyboardModifiers, int,
                                             int) {
        if (B != Qt::LeftButton) return;
        ControlBtnsShowing = !ControlBtnsShowing;
        ShowControls();
    };
    Menu1_LabelBtn->OnMouseUp = [this](TM_LabelButton* L, Qt::MouseButton B, Qt::KeyboardModifiers, int,
                                       int) {
        if (B == Qt::LeftButton)
            PopupMenu_M1(BookMarkPopupMenu, M1_EndPopItem, L->mapToGlobal(QPoint(-100, 15)));
    };
    Menu2_LabelBtn->OnMouseUp = [this](TM_LabelButton* L, Qt::MouseButton B, Qt::KeyboardModifiers, int,
                                       int) {
        if (B == Qt::LeftButton)
            PopupMenu_M2(BookMarkPopupMenu, M1_EndPopItem, L->mapToGlobal(QPoint(-100, 15)));
    };
    connect(BookMarkPopupMenu, &QMenu::aboutToShow, this, [this] { SetPopupMenu_Enabled(); });
    connect(BookMarkListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
        PopupMenu_M2(BookMarkPopupMenu, M1_EndPopItem, BookMarkListView->viewport()->mapToGlobal(P));
    });
    connect(BookMarkListView->header(), &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
        PopupMenu_M1(BookMarkPopupMenu, M1_EndPopItem, BookMarkListView->header()->mapToGlobal(P));
    });
    BookMarkListView->OnColumnClick = [this](TM_ListView*, int Column) { ColumnClick(Column); };
    connect(BookMarkListView, &QTreeWidget::itemDoubleClicked, this, [this] { ListDoubleClicked = true; });

    // The design columns, the layout file, the sort types; then the rows of every work file.
    SetIdentityOrders(BM_ItemOrders);
    for (const TFieldDesign& f : kFields)
        BM_ColumnInfos.push_back(
            {f.Right ? Qt::AlignRight : Qt::AlignLeft, QString::fromUtf8(f.Caption), f.Width});
    SetListColumnsFromInfos(BookMarkListView, BM_ColumnInfos);
    LoadBM_ColumnInfos();
    if (CommonOptionForm()) {
        // The scan fills the program's bookmark window: this one for the while.
        TBookMarkList* const previous = std::exchange(BookMarkDatas().BookMarkForm, this);
        CommonOptionForm()->LoadBookMarkInfoAll();
        BookMarkDatas().BookMarkForm = previous;
    }
    const QTreeWidgetItem* top = BookMarkListView->topLevelItem(0);
    TempTopItemCaption = top ? top->text(0) : QString();
    resize(700, 250);
    ShowControls();
}

TBookMarkForm::~TBookMarkForm() {
    Clear_ListView(BookMarkListView);
    if (BookMarkDatas().BookMarkForm == this) BookMarkDatas().BookMarkForm = nullptr;
}

// ---- cells

int32_t TBookMarkForm::RowCount() const {
    return BookMarkListView->topLevelItemCount();
}

QString TBookMarkForm::Cell(int32_t Row, int32_t Field) const {
    const QTreeWidgetItem* item = BookMarkListView->topLevelItem(Row);
    return item ? ListViewCell(item, BM_ItemOrders, Field) : QString();
}

void TBookMarkForm::SetCell(int32_t Row, int32_t Field, const QString& Text) {
    if (QTreeWidgetItem* item = BookMarkListView->topLevelItem(Row))
        SetListViewCell(item, BM_ItemOrders, Field, Text);
}

QString TBookMarkForm::TimeText(TDateTime Value, int32_t Pair) const {
    if (Value == 0) return QString();
    QString s = DateTimeToStr(Value);
    SetTimeStr(s, BM_YearTypes[size_t(Pair)], BM_HourTypes[size_t(Pair)]);
    return s;
}

// ---- the list as other windows see it

int32_t TBookMarkForm::GetBookMarkListViewIndex(const QString& ABookMarkName,
                                                const QString& AFileName) const {
    for (int32_t i = 0; i < RowCount(); ++i)
        if (Cell(i, bfName) == ABookMarkName && Cell(i, bfFullPath) == AFileName) return i;
    return -1;
}

int32_t TBookMarkForm::GetUseCount_SameBookMarkName(const QString& ABookMarkName,
                                                    const QString& AFileName) const {
    int32_t n = 0;
    for (int32_t i = 0; i < RowCount(); ++i)
        if (Cell(i, bfName) == ABookMarkName && Cell(i, bfFullPath) != AFileName) ++n;
    return n;
}

void TBookMarkForm::ClearBookMarkList() {
    Clear_ListView(BookMarkListView);
    FAppFileName.clear();
}

void TBookMarkForm::AddBookMarkList(const TBookMarkInfo& ABookMarkInfo) {
    // The row is filled before it joins the list: the list then takes it in one step.
    auto* item = new QTreeWidgetItem(QStringList(QString()));
    for (int c = 1; c < bfCount; ++c)
        item->setText(c, QString());
    for (int32_t k = 0; k < bfCount; ++k)
        if (kFields[k].Right)
            item->setTextAlignment(BM_ItemOrders[size_t(k)], Qt::AlignRight | Qt::AlignVCenter);
    FillItem(item, ABookMarkInfo, RowCount());
    BookMarkListView->addTopLevelItem(item);
    ListChanged();
    if (isVisible()) {
        BookMarkListView->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        BookMarkListView->scrollToItem(item);
        if (IsBottomItem_ListView(BookMarkListView, item)) TopItem_ListView(BookMarkListView, item);
    }
}

void TBookMarkForm::SetBookMarkListItem(const TBookMarkInfo& ABookMarkInfo, int32_t AIndex) {
    if (AIndex >= 0 && AIndex < RowCount())
        FillItem(BookMarkListView->topLevelItem(AIndex), ABookMarkInfo, AIndex);
}

void TBookMarkForm::FillItem(QTreeWidgetItem* Item, const TBookMarkInfo& b, int32_t AIndex) {
    const auto set = [&](int32_t Field, const QString& Text) {
        SetListViewCell(Item, BM_ItemOrders, Field, Text);
    };
    if (ListViewCell(Item, BM_ItemOrders, bfNo).isEmpty()) set(bfNo, QString::number(AIndex + 1));
    set(bfName, b.BookMarkName);
    set(bfCreateTime, TimeText(b.BookMarkCreateTime, 0));
    set(bfAccessTime, TimeText(b.BookMarkAccessTime, 1));
    set(bfAccessCount, Thousands(b.BookMarkAccess));
    // The rows of one closed file come together from the scan: its instance is asked once.
    if (b.Opened || b.FileName != FAppFileName) {
        FAppFileName = b.Opened ? QString() : b.FileName;
        FAppNumber = b.Opened ? MirezaDatas().AppNumber : RegisRead_AppNumberFrom(b.FileName);
    }
    set(bfApp, FAppNumber >= 1 ? QString::number(FAppNumber) : QString());
    set(bfOpen, BookMarkDatas().AddingActiveBookMark ? QStringLiteral("●")
                : b.Opened                           ? QStringLiteral("○")
                                                     : QString());
    set(bfExt, GetFileNameExt(b.FileName).toUpper());
    set(bfChars, Thousands(b.CharsCount));
    set(bfReturns, Thousands(b.ReturnsCount));
    set(bfFileCreateTime, TimeText(b.FileCreateTime, 2));
    set(bfLastAccessTime, TimeText(b.LastAccessTime, 3));
    set(bfVersion, b.Version);
    set(bfID, b.BookMarkID);
    QString folder;
    GetDirectoryNameFrom(b.FileName, true, folder);
    set(bfFolder, folder);
    set(bfFullPath, b.FileName);
    set(bfCreateTimeA, FloatToText(b.BookMarkCreateTime));
    set(bfAccessTimeA, FloatToText(b.BookMarkAccessTime));
    set(bfFileCreateTimeA, FloatToText(b.FileCreateTime));
    set(bfLastAccessTimeA, FloatToText(b.LastAccessTime));
    set(bfFileName, FileNameOf(b.FileName, AIndex));
}

void TBookMarkForm::ListChanged() {
    if (RowCount() > 0 && SortLabel->text().isEmpty()) {
        SortLabel->setText(QStringLiteral("▼ No"));
        SortLabel->adjustSize();
        FFirstSort = true;
    } else if (RowCount() == 0) {
        SortLabel->clear();
    }
}

void TBookMarkForm::DeleteListViewItem(int32_t AIndex) {
    if (AIndex < 0 || AIndex >= RowCount()) return;
    if (AIndex == RowCount() - 1 && RowCount() == 1) SortLabel->clear();
    ::DeleteListViewItem(BookMarkListView, AIndex);
}

void TBookMarkForm::DeleteBookMarkListAll(const QString& AFileName) {
    for (int32_t i = 0; i < RowCount();) {
        if (Cell(i, bfFullPath) != AFileName) {
            ++i;
            continue;
        }
        const int64_t n = ListItem_No(Cell(i, bfNo));
        for (int32_t k = 0; k < RowCount(); ++k) {
            const int64_t m = ListItem_No(Cell(k, bfNo));
            if (k != i && m > n) SetCell(k, bfNo, QString::number(m - 1));
        }
        if (RowCount() == 1) SortLabel->clear();
        TM_ListView::ListItem_Free(BookMarkListView->topLevelItem(i));
    }
}

void TBookMarkForm::ChangeFileNameTo(const QString& OriginalName, const QString& DestName) {
    for (int32_t i = 0; i < RowCount(); ++i) {
        if (Cell(i, bfFullPath) != OriginalName) continue;
        SetCell(i, bfFullPath, DestName);
        QString folder;
        GetDirectoryNameFrom(DestName, true, folder);
        SetCell(i, bfFolder, folder);
        SetCell(i, bfExt, GetFileNameExt(DestName).toUpper());
        SetFileName(i);
    }
}

void TBookMarkForm::RenameBookMark(const QString& NowName, const QString& NewName) {
    ChangeFileNameTo(NowName, NewName);
    ChangeFileName_BookMark(NowName, NewName);
}

void TBookMarkForm::ActiveBookMark(const QString& AFileName) {
    for (int32_t i = 0; i < RowCount(); ++i) {
        if (Cell(i, bfFullPath) == AFileName)
            SetCell(i, bfOpen, QStringLiteral("●"));
        else if (Cell(i, bfOpen) == QStringLiteral("●"))
            SetCell(i, bfOpen, QStringLiteral("○"));
    }
}

bool TBookMarkForm::MayScrollForDocument() const {
    return !IsHiding && From_BMF_Type == 0 && isVisible();
}

void TBookMarkForm::ChildActivated(const QString& AFileName, bool DoScroll) {
    const bool scroll = DoScroll && MayScrollForDocument();
    const QString active = QStringLiteral("●"), number = QString::number(MirezaDatas().AppNumber);
    for (int32_t i = 0; i < RowCount(); ++i) {
        if (Cell(i, bfFullPath) != AFileName) {
            if (Cell(i, bfOpen) == active) SetCell(i, bfOpen, QStringLiteral("○"));
            continue;
        }
        if (scroll) BookMarkListView->scrollToItem(BookMarkListView->topLevelItem(i));
        // Rows already marked were marked by the last activation of this document.
        if (Cell(i, bfOpen) == active) break;
        SetCell(i, bfApp, number);
        SetCell(i, bfOpen, active);
    }
}

void TBookMarkForm::RefreshDocumentRows(const TFileInfo& AFileInfo, bool Accessed) {
    const QString number = QString::number(MirezaDatas().AppNumber);
    for (int32_t i = 0; i < RowCount(); ++i) {
        if (Cell(i, bfFullPath) != AFileInfo.FileName) continue;
        SetCell(i, bfApp, number);
        SetCell(i, bfChars, Thousands(AFileInfo.CharsCount));
        SetCell(i, bfReturns, Thousands(AFileInfo.ReturnsCount));
        if (Accessed) {
            SetCell(i, bfLastAccessTime, TimeText(AFileInfo.LastAccessTime, 3));
            SetCell(i, bfLastAccessTimeA, FloatToText(AFileInfo.LastAccessTime));
        }
    }
}

void TBookMarkForm::ChildClosed(const QString& AFileName) {
    const bool scroll = MayScrollForDocument();
    for (int32_t i = 0; i < RowCount(); ++i) {
        if (Cell(i, bfFullPath) != AFileName) continue;
        if (scroll) BookMarkListView->scrollToItem(BookMarkListView->topLevelItem(i));
        SetCell(i, bfApp, QString());
        SetCell(i, bfOpen, QString());
    }
}

// ---- file names

QString TBookMarkForm::FileNameOf(const QString& FullPath, int32_t Index) const {
    QString name;
    GetShortenFileName(FullPath, BM_WindowNames, Index + 1, BM_WindowShortFolderNameLen,
                       BM_WindowShortFileNameLen, BM_WindowNameNumberForwardStr,
                       BM_WindowNameNumberBackwardStr, BM_WindowNameReadOnlyForwardStr,
                       BM_WindowNameReadOnlyBackwardStr, name);
    return name;
}

void TBookMarkForm::SetFileName(int32_t Index) {
    if (Index >= 0 && Index < RowCount())
        SetCell(Index, bfFileName, FileNameOf(Cell(Index, bfFullPath), Index));
}

void TBookMarkForm::SetFileNamesA() {
    for (int32_t i = 0; i < RowCount(); ++i)
        SetFileName(i);
}

void TBookMarkForm::SetFileNames() {
    SetFileNamesA();
    AdjustListViewColumnWidth(BookMarkListView, BM_ItemOrders[bfFileName]);
}

void TBookMarkForm::Do_FileName() {
    ReportErrors("BookMarkF", "Do_FileName", this, [&] {
        TWindowNameSetting s{BM_WindowNames,
                             BM_WindowShortFolderNameLen,
                             BM_WindowShortFileNameLen,
                             BM_WindowNameNumberForwardStr,
                             BM_WindowNameNumberBackwardStr,
                             BM_WindowNameReadOnlyForwardStr,
                             BM_WindowNameReadOnlyBackwardStr};
        const bool changed = EditWindowNameSetting(this, wnsBookMark_FileName, QStringLiteral("BookMarkF"),
                                                   QStringLiteral("Do_FileName"), s);
        BM_WindowNames = s.Names;
        if (!changed) return;
        BM_WindowShortFolderNameLen = s.ShortFolderNameLen;
        BM_WindowShortFileNameLen = s.ShortFileNameLen;
        BM_WindowNameNumberForwardStr = s.NumberForward;
        BM_WindowNameNumberBackwardStr = s.NumberBackward;
        BM_WindowNameReadOnlyForwardStr = s.ReadOnlyForward;
        BM_WindowNameReadOnlyBackwardStr = s.ReadOnlyBackward;
        SetFileNames();
    });
}

// ---- numbering and view state

void TBookMarkForm::RegisWrite_FileIndex() {
    ReportErrors("BookMarkF", "RegisWrite_FileIndex", EditorMainForm(), [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        reg->DeleteKey(SelfRegPath_FileIndex);
        if (!reg->OpenKey(SelfRegPath_FileIndex, true)) return;
        reg->WriteString(QStringLiteral("Count"), QString::number(RowCount()));
        for (int32_t i = 0; i < RowCount(); ++i) {
            const QString n = QString::number(i + 1) + u'_';
            reg->WriteString(n + QStringLiteral("No"), Cell(i, bfNo));
            reg->WriteString(n + QStringLiteral("BookMark"), Cell(i, bfName));
            reg->WriteString(n + QStringLiteral("FileName"), Cell(i, bfFullPath));
        }
        reg->CloseKey();
    });
}

void TBookMarkForm::RegisRead_FileIndex() {
    ReportErrors("BookMarkF", "RegisRead_FileIndex", EditorMainForm(), [&] {
        TRegistry* reg = AppRegistry();
        if (!reg || !reg->OpenKey(SelfRegPath_FileIndex, false)) return;
        struct Close {
            TRegistry* r;
            ~Close() { r->CloseKey(); }
        } close{reg};
        int64_t count = reg->ValueExists(QStringLiteral("Count"))
                            ? reg->ReadString(QStringLiteral("Count")).trimmed().toLongLong()
                            : 0;
        // A damaged count reads no more entries than the key holds values.
        count = std::min<int64_t>(count, reg->GetValueNames().size());
        if (count <= 0) return;
        for (int32_t i = 0; i < RowCount(); ++i)
            SetCell(i, bfNo, QString());
        for (int64_t n = 1; n <= count; ++n) {
            const QString p = QString::number(n) + u'_';
            const QString no = reg->ValueExists(p + QStringLiteral("No"))
                                   ? reg->ReadString(p + QStringLiteral("No"))
                                   : QString();
            const QString name = reg->ValueExists(p + QStringLiteral("BookMark"))
                                     ? reg->ReadString(p + QStringLiteral("BookMark"))
                                     : QString();
            const QString file = reg->ValueExists(p + QStringLiteral("FileName"))
                                     ? reg->ReadString(p + QStringLiteral("FileName"))
                                     : QString();
            if (no.isEmpty() || name.isEmpty() || file.isEmpty()) continue;
            const int32_t row = GetBookMarkListViewIndex(name, file);
            if (row >= 0) SetCell(row, bfNo, no);
        }
        Modify_ListViewIndex(BookMarkListView, count);
    });
}

void TBookMarkForm::SortByNo() {
    BookMarkListView->CustomSort([](const QTreeWidgetItem* A, const QTreeWidgetItem* B) {
        const int64_t a = ListItem_No(A->text(0)), b = ListItem_No(B->text(0));
        return a < b ? -1 : a > b ? 1 : 0;
    });
}

void TBookMarkForm::ColumnClick(int32_t Column) {
    if (Column < 0 || Column >= 64) return;
    bool descending = BookMarkListView->SortOrders[size_t(Column)];
    if (FFirstSort && Column == 0) descending = false;
    FFirstSort = false;
    SortColumnIndex = Column;
    SortLabel->setText((descending ? QStringLiteral("▼ ") : QStringLiteral("▲ ")) +
                       BookMarkListView->headerItem()->text(Column));
    SortLabel->adjustSize();
}

void TBookMarkForm::Save_BMF_Info() {
    TempSortCaption = SortLabel->text();
    if (!isVisible() || RowCount() == 0) return;
    const QTreeWidgetItem* top = BookMarkListView->itemAt(0, 0);
    TempTopItemCaption = top ? top->text(0) : QString();
    SelectItems.clear();
    for (int32_t i = 0; i < RowCount(); ++i)
        SelectItems.push_back(BookMarkListView->topLevelItem(i)->isSelected());
    SelectItemCount = RowCount();
}

void TBookMarkForm::Restore_BMF_Info() {
    SortLabel->setText(TempSortCaption);
    SortLabel->adjustSize();
    if (!isVisible() || RowCount() == 0) return;
    if (SelectItemCount == RowCount())
        for (int32_t i = 0; i < RowCount(); ++i)
            BookMarkListView->topLevelItem(i)->setSelected(SelectItems[size_t(i)]);
    SelectItems.clear();
    SelectItemCount = -1;
    if (!TempTopItemCaption.isEmpty())
        if (QTreeWidgetItem* item = GetItemFromCaption_ListView(BookMarkListView, TempTopItemCaption))
            TopItem_ListView(BookMarkListView, item);
}

void TBookMarkForm::SaveItemIndex() {
    const int32_t row = BookMarkListView->ItemIndex();
    TempBookMarkName = row >= 0 ? Cell(row, bfName) : QString();
    TempFileName = row >= 0 ? Cell(row, bfFullPath) : QString();
}

void TBookMarkForm::SetItemIndex() {
    if (!Created || RowCount() == 0) return;
    if (SortColumnIndex >= 0) BookMarkListView->DoSortColumn(SortColumnIndex);
    const int32_t row =
        TempBookMarkName.isEmpty() ? TempItemIndex : GetBookMarkListViewIndex(TempBookMarkName, TempFileName);
    if (row >= 0 && row < RowCount()) {
        TempItemIndex = row;
        BookMarkListView->SetItemIndex(row);
    }
}

void TBookMarkForm::AppActivated(bool Refresh) {
    if (Refresh) {
        FBookMarkOpened = false;
        SaveItemIndex();
        if (!IsHiding) {
            if (TCommonOptionForm* options = CommonOptionForm()) options->LoadBookMarkInfoAll();
        } else {
            RegisRead_FileIndex();
        }
        SetItemIndex();
        if (TEditorMainForm* main = EditorMainForm())
            if (main->ActiveChildForm()) ActiveBookMark(MirezaDatas().CurrentChildName);
    }
    Restore_BMF_Info();
}

void TBookMarkForm::AppDeactivated() {
    IsHiding = true;
    Save_BMF_Info();
    RegisWrite_FileIndex();
}

// ---- settings and layout

void TBookMarkForm::LoadBM_ColumnInfos() {
    ReportErrors("BookMarkF", "LoadBM_ColumnInfos", this, [&] {
        QString problem;
        LoadListViewLayout(ListViewLayoutPath(kLayoutFile), kShowItemCount, BM_ItemOrders, BookMarkListView,
                           BM_YearTypes, BM_HourTypes, &problem);
        for (int32_t c = kShowItemCount; c < bfCount; ++c)
            SetListColumnWidth(BookMarkListView, c, 0);
        std::array<TSortItemType, bfCount> types{};
        for (int32_t k = 0; k < bfCount; ++k)
            types[size_t(k)] = kFields[k].Sort;
        SetColumnTypesFromOrders(BookMarkListView, BM_ItemOrders, types);
        if (!problem.isEmpty()) throw Exception(problem);
    });
}

void TBookMarkForm::SaveBM_ColumnInfos() {
    ReportErrors("BookMarkF", "SaveBM_ColumnInfos", this, [&] {
        SaveListViewLayout(ListViewLayoutPath(kLayoutFile), kShowItemCount, BM_ItemOrders, BookMarkListView,
                           BM_YearTypes, BM_HourTypes);
    });
}

void TBookMarkForm::SetTimeColumns() {
    for (int32_t k = 0; k < kTimeCount; ++k)
        SetTimeColumn(BookMarkListView, k, k, BM_ColumnInfos, BM_YearTypes, BM_HourTypes);
}

void TBookMarkForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    ReportErrors("BookMarkF", "RegisRead", this, [&] {
        const auto integer = [&](const char* Name, int32_t Default) {
            const QString n = QString::fromLatin1(Name);
            return reg->ValueExists(n) ? reg->ReadInteger(n) : Default;
        };
        const auto text = [&](const char* Name, const QString& Default) {
            const QString n = QString::fromLatin1(Name);
            return reg->ValueExists(n) ? reg->ReadString(n) : Default;
        };
        const auto flag = [&](const char* Name) {
            const QString n = QString::fromLatin1(Name);
            return reg->ValueExists(n) && reg->ReadBool(n);
        };
        BM_WindowNames = TWindowNames::FromRaw(uint16_t(integer("WindowNames", 0)));
        BM_WindowNames.Exclude(wnNumber);
        BM_WindowNames.Exclude(wnReadOnlyMark);
        BM_WindowShortFolderNameLen = integer("WN_ShortFolderNameLen", 20) & 0xFFFF;
        BM_WindowShortFileNameLen = integer("WN_ShortFileNameLen", 20) & 0xFFFF;
        BM_WindowNameNumberForwardStr = text("WN_NumberForward", QString());
        BM_WindowNameNumberBackwardStr = text("WN_NumberBackward", QStringLiteral(" "));
        BM_WindowNameReadOnlyForwardStr = text("WN_ReadOnlyForward", QStringLiteral("★"));
        BM_WindowNameReadOnlyBackwardStr = text("WN_ReadOnlyBackward", QString());
        SelectQuitPopItem->setChecked(flag("SelectQuit"));
        ControlBtnsShowing = flag("ControlBtnsShowing");
        QFont f = BookMarkListView->font();
        f.setFamily(text("FontName", QStringLiteral("ＭＳ Ｐゴシック")));
        const int32_t size = integer("FontSize", 10);
        if (size > 0 && size < 200) f.setPointSize(size);
        BookMarkListView->setFont(f);
        SetFileNamesA();
    });
    reg->CloseKey();
}

void TBookMarkForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    ReportErrors("BookMarkF", "RegisWrite", this, [&] {
        reg->DeleteKey(SelfRegPath_Common);
        if (!reg->OpenKey(SelfRegPath_Common, true)) return;
        reg->WriteInteger(QStringLiteral("WindowNames"), BM_WindowNames.ToRaw());
        reg->WriteInteger(QStringLiteral("WN_ShortFolderNameLen"), BM_WindowShortFolderNameLen);
        reg->WriteInteger(QStringLiteral("WN_ShortFileNameLen"), BM_WindowShortFileNameLen);
        reg->WriteString(QStringLiteral("WN_NumberForward"), BM_WindowNameNumberForwardStr);
        reg->WriteString(QStringLiteral("WN_NumberBackward"), BM_WindowNameNumberBackwardStr);
        reg->WriteString(QStringLiteral("WN_ReadOnlyForward"), BM_WindowNameReadOnlyForwardStr);
        reg->WriteString(QStringLiteral("WN_ReadOnlyBackward"), BM_WindowNameReadOnlyBackwardStr);
        reg->WriteBool(QStringLiteral("SelectQuit"), SelectQuit);
        reg->WriteBool(QStringLiteral("ControlBtnsShowing"), ControlBtnsShowing);
        reg->WriteString(QStringLiteral("FontName"), BookMarkListView->font().family());
        reg->WriteInteger(QStringLiteral("FontSize"), BookMarkListView->font().pointSize());
    });
    reg->CloseKey();
}

void TBookMarkForm::ShowControls() {
    const bool hidden = ControlBtnsShowing;
    ShowControl_LabelBtn->SetLabelCaptionChanged(hidden);
    ShowControl_LabelBtn->ShowLabelButton();
    ShowControl_LabelBtn->adjustSize();
    int x = 6;
    for (QPushButton* b : {AddBtn, JumpBtn, DelBtn, AllDelBtn, UpBtn, DownBtn}) {
        b->setVisible(!hidden);
        const int w = std::max(b == UpBtn || b == DownBtn ? 36 : 76, b->sizeHint().width());
        b->setGeometry(x, hidden ? -25 : 6, w, 25);
        x += w + 4;
    }
    const int y = hidden ? 8 : 37, w = width();
    x = 8;
    // The row above the list is as high as its tallest label (18 pixels at the designed font).
    int rowH = std::max(18, SortLabel->height());
    for (QWidget* l :
         std::initializer_list<QWidget*>{ListLabel, ShowControl_LabelBtn, Menu1_LabelBtn, Menu2_LabelBtn}) {
        l->move(x, y);
        x += l->width() + 12;
        rowH = std::max(rowH, l->height());
    }
    SortLabel->move(x + 8, y);
    CloseBtn->setGeometry(w - 26, y - 3, 22, rowH);
    HelpBtn->setGeometry(w - 52, y - 3, 22, rowH);
    BookMarkListView->setGeometry(0, y + rowH, w, std::max(0, height() - y - rowH));
}

void TBookMarkForm::resizeEvent(QResizeEvent* Event) {
    TDlgForm::resizeEvent(Event);
    ShowControls();
}

// ---- life cycle

void TBookMarkForm::ShowModeless() {
    Showing = true;
    BookMarkShowType = ShowType == 1 ? bmsChild : bmsMain;
    StandardForm = static_cast<QWidget*>(OwnerForm);
    if (!StandardForm) StandardForm = EditorMainForm();
    DialogParent = EditorMainForm();
    if (isMinimized()) {
        showNormal();
    } else if (!isVisible()) {
        show();
    }
    raise();
    activateWindow();
}

void TBookMarkForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    FormShow();
}

void TBookMarkForm::FormShow() {
    if (Created && ShellDatas().RestoringMainWindow) return;
    ReportErrors("BookMarkF", "FormShow", this, [&] {
        setMinimumHeight(2 * GetWinCapBarHeight());
        ListDoubleClicked = false;
        RegisRead();
        LoadBM_ColumnInfos();
        SetTimeColumns();
        ReadPosSize(BookMarkShowType == bmsChild ? QStringLiteral("Child") : QStringLiteral("Main"), 700, 250,
                    true, true);
        if (!Created) {
            ListView_SetFocus(BookMarkListView);
            Created = true;
        }
        BookMarkListView->ClearSelectionEx();
        ShowControls();
    });
}

void TBookMarkForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            FormActivate();
        else if (isVisible()) {
            IsHiding = true;
            Save_BMF_Info();
        }
    }
    if (Event->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(Event);
    if (isMinimized()) {
        IsHiding = true;
        Save_BMF_Info();
    } else if (change->oldState() & Qt::WindowMinimized) {
        Restore_BMF_Info();
    }
}

void TBookMarkForm::FormActivate() {
    if (Created && ShellDatas().RestoringMainWindow && !isVisible()) return;
    ReportErrors("BookMarkF", "FormActivate", this, [&] {
        RegisWrite_Active(OwnAppHandle());
        setWindowTitle(GetCaption(TempCaption));
        EditProgressDatas().EditingFormActivated = true;
        if (IsHiding) {
            Restore_BMF_Info();
            IsHiding = false;
        } else if (!FBookMarkOpened) {
            RegisRead_FileIndex();
            if (SortColumnIndex >= 0) {
                BookMarkListView->DoSortColumn(SortColumnIndex);
            } else {
                SortByNo();
                SortColumnIndex = 0;
            }
            if (TempItemIndex >= 0 && TempItemIndex < RowCount())
                BookMarkListView->SetItemIndex(TempItemIndex);
            else if (BookMarkListView->selectedItems().isEmpty() && RowCount() > 0)
                BookMarkListView->ItemIndex_Power(0);
            FBookMarkOpened = true;
        }
        BookMarkListView->setFocus();
    });
}

void TBookMarkForm::closeEvent(QCloseEvent* Event) {
    RegisWrite();
    SaveBM_ColumnInfos();
    EditProgressDatas().EditingFormActivated = false;
    IsHiding = false;
    WritePosSize(BookMarkShowType == bmsChild ? QStringLiteral("Child") : QStringLiteral("Main"));
    Showing = false;
    TDlgForm::closeEvent(Event);
}

bool TBookMarkForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == BookMarkListView && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        bool handled = false;
        ReportErrors("BookMarkF", "BookMarkListViewKeyDown", this, [&] {
            ListKeyDown(key);
            handled = key->isAccepted();
        });
        TempItemIndex = BookMarkListView->ItemIndex();
        if (handled) return true;
    }
    if (Watched == BookMarkListView->viewport()) {
        switch (Event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(Event);
            bool accept = false;
            ListView_DragOver(BookMarkListView, int(drag->position().x()), int(drag->position().y()), accept,
                              Timer1, FScrollCode);
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
            return true;
        }
        case QEvent::DragLeave:
            ListView_DragDrop_Reset(Timer1, FScrollCode);
            break;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(Event);
            ListView_DragDrop_Reset(Timer1, FScrollCode);
            const bool rows =
                drop->source() == BookMarkListView ||
                (!drop->source() && drop->mimeData() &&
                 drop->mimeData()->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")));
            const QPoint p = drop->position().toPoint();
            if (rows &&
                ListView_DragDrop(BookMarkListView, BookMarkListView, p.x(), p.y(), true, drop->modifiers()))
                SortColumnIndex = -1;
            // The rows are moved here; the view must not move them again.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        default:
            break;
        }
        if (Event->type() == QEvent::MouseButtonRelease) {
            TempItemIndex = BookMarkListView->ItemIndex();
            if (ListDoubleClicked) {
                ListDoubleClicked = false;
                Jump_A();
            }
        }
    }
    // The keys A, E and L on a button.
    if (Event->type() == QEvent::KeyPress && qobject_cast<QPushButton*>(Watched)) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if ((key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
            if (key->key() == Qt::Key_A) {
                AddBtn->click();
                return true;
            }
            if (key->key() == Qt::Key_L) {
                AllDelBtn->click();
                return true;
            }
            if (key->key() == Qt::Key_E) {
                static_cast<QPushButton*>(Watched)->click();
                return true;
            }
            if (key->key() == Qt::Key_F1) {
                DoShowHelp(60409000);
                return true;
            }
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

void TBookMarkForm::ListKeyDown(QKeyEvent* Event) {
    const Qt::KeyboardModifiers mods =
        Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = Event->key();
    Event->accept();
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_A:
            Add();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_J:
            Jump_A();
            return;
        case Qt::Key_Delete:
            Delete();
            return;
        case Qt::Key_L:
            AllDelete();
            return;
        case Qt::Key_U:
            Up();
            return;
        case Qt::Key_D:
            Down();
            return;
        case Qt::Key_F1:
            DoShowHelp(60409000);
            return;
        default:
            break;
        }
    } else if (key == Qt::Key_A && mods == Qt::ControlModifier) {
        BookMarkListView->selectAll();
        return;
    } else if (key == Qt::Key_A && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        BookMarkListView->clearSelection();
        return;
    } else if ((key == Qt::Key_Left || key == Qt::Key_Right) && mods == Qt::AltModifier) {
        QScrollBar* bar = BookMarkListView->horizontalScrollBar();
        bar->setValue(bar->value() + (key == Qt::Key_Left ? -50 : 50));
        return;
    }
    Event->ignore();
}

// ---- commands

void TBookMarkForm::Up() {
    if (IsAppWorking()) return;
    ListView_Up(BookMarkListView, true);
}

void TBookMarkForm::Down() {
    if (IsAppWorking()) return;
    ListView_Down(BookMarkListView, true);
}
