#include "IndWorkDirListEditF.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/M_ComCtrls.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_FolderPicks.h"
#include "shell/Mireza_SmallDialogs.h"
#include "tools/ListEditF.h"
#include "workfolders/WorkFilerF.h"
#include "workfolders/WorkFolderListEditF.h"

namespace {

constexpr const char* kUnit = "IndWorkDirListEditF";
const QString kNoRowSelected = QStringLiteral("個別ワークフォルダリストで対象となる行が選択されていません。");

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    b->setAutoDefault(false);
    return b;
}

QAction* Item(QMenu* Menu, const char* Name, const QString& Caption) {
    QAction* a = Menu->addAction(Caption);
    a->setObjectName(QString::fromLatin1(Name));
    return a;
}

void Inform(const QString& Text, QWidget* Owner, bool Beep) {
    if (Beep) DoMessageBeep(0x40);
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, Owner);
}

} // namespace

QString IndWorkDirListEditShowTypeName(TIndWorkDirListEditShowType AType) {
    static const char* const names[] = {"",
                                        "IndWorkDir",
                                        "IndWorkDirSet",
                                        "WorkFiler",
                                        "WorkFiler_Current",
                                        "WorkFiler_Select",
                                        "IndWorkDirSet_Add"};
    return AType <= iwdleIndWorkDirSet_Add ? QString::fromLatin1(names[AType]) : QString();
}

QByteArray WorkFolderListFileBytes(const QStringList& Folders) {
    const QString text = Folders.join(QStringLiteral("\r\n"));
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

bool IsWorkFolderListFileName(const QString& Name) {
    return !Name.isEmpty() && !Name.contains(u'/') && Name != QStringLiteral(".") &&
           Name != QStringLiteral("..");
}

TIndWorkDirListEditForm::TIndWorkDirListEditForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("IndWorkDirListEditForm"));
    TempCaption = QStringLiteral("個別ワークフォルダ - 複数指定");
    SetSelfRegPath(QStringLiteral("IndWorkDir"));
    SelfRegPath_ListView = SelfRegPath + QStringLiteral("ListView\\");

    IndWorkDirNameLabel = new QLabel(QStringLiteral("個別ワークフォルダを指定してください"), this);
    IndWorkDirNameLabel->setObjectName(QStringLiteral("IndWorkDirNameLabel"));
    IndWorkDirNameLabel->setAutoFillBackground(true);
    IndWorkDirNameLabel->setStyleSheet(QStringLiteral("background: white; padding: 4px;"));
    IndWorkDirNameLabel->setWordWrap(true);
    IndWorkDirNameLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* listLabel = new QLabel(QStringLiteral("個別ワークフォルダリスト(&Y)"), this);
    IndWorkDirListView = new TM_ListView(this);
    IndWorkDirListView->setObjectName(QStringLiteral("IndWorkDirListView"));
    IndWorkDirListView->setColumnCount(2);
    IndWorkDirListView->setHeaderLabels({QStringLiteral("No"), QStringLiteral("フォルダ名")});
    IndWorkDirListView->setRootIsDecorated(false);
    IndWorkDirListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    IndWorkDirListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    IndWorkDirListView->SetCanSortOnColClick(false);
    listLabel->setBuddy(IndWorkDirListView);

    AddBtn = Button(this, "AddBtn", QStringLiteral("追加(&H)"));
    DeleteBtn = Button(this, "DeleteBtn", QStringLiteral("削除(Del)"));
    UpBtn = Button(this, "UpBtn", QStringLiteral("&Up"));
    DownBtn = Button(this, "DownBtn", QStringLiteral("&Dn"));
    ExplorerBtn = Button(this, "ExplorerBtn", QStringLiteral("Explorer(&N)"));
    FileTypeCheck = new QCheckBox(QStringLiteral("ファイル形式"), this);
    FileTypeCheck->setObjectName(QStringLiteral("FileTypeCheck"));
    OkBtn = Button(this, "OkBtn", QStringLiteral("OK(&/)"));
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"));

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {ExplorerBtn, AddBtn, DeleteBtn, UpBtn, DownBtn})
        side->addWidget(b);
    side->addStretch(1);
    side->addWidget(FileTypeCheck);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn})
        side->addWidget(b);
    auto* grid = new QGridLayout(this);
    grid->addWidget(IndWorkDirNameLabel, 0, 0, 1, 2);
    grid->addWidget(listLabel, 1, 0);
    grid->addWidget(IndWorkDirListView, 2, 0);
    grid->addLayout(side, 2, 1);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    Item(PopupMenu, "M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"));
    QAction* fit = Item(PopupMenu, "M1_ColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"));
    QAction* font = Item(PopupMenu, "M1_FontPopItem", QStringLiteral("フォント設定(&H)"));
    QAction* help1 = Item(PopupMenu, "M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"));
    M1_EndPopItem = Item(PopupMenu, "M1_EndPopItem", QString());
    M1_EndPopItem->setVisible(false);
    Item(PopupMenu, "M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"));
    AddPopItem = Item(PopupMenu, "AddPopItem", QStringLiteral("追加(&Y)"));
    DeletePopItem = Item(PopupMenu, "DeletePopItem", QStringLiteral("削 除(&H)"));
    ClearPopItem = Item(PopupMenu, "ClearPopItem", QStringLiteral("クリア(&B)"));
    QAction* view = Item(PopupMenu, "ViewFolderPopItem", QStringLiteral("フォルダを見る(&U)"));
    QAction* help2 = Item(PopupMenu, "M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(IndWorkDirListView, DragScrollCode); });

    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { UpDownClick(true); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { UpDownClick(false); });
    connect(ExplorerBtn, &QPushButton::clicked, this, [this] { ExplorerBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { SaveData(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        IndWorkDirListEditResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { DoShowHelp(HelpContext(0)); });
    connect(help1, &QAction::triggered, this, [this] { DoShowHelp(HelpContext(10)); });
    connect(help2, &QAction::triggered, this, [this] { DoShowHelp(HelpContext(20)); });
    connect(AddPopItem, &QAction::triggered, this, [this] { AddBtnClick(); });
    connect(DeletePopItem, &QAction::triggered, this, [this] { DeleteBtnClick(); });
    connect(ClearPopItem, &QAction::triggered, this, [this] { ClearClick(); });
    connect(view, &QAction::triggered, this, [this] { ExplorerBtnClick(); });
    connect(fit, &QAction::triggered, this, [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(IndWorkDirListView);
    });
    connect(font, &QAction::triggered, this, [this] {
        if (TEditorMainForm* main = EditorMainForm()) {
            ControlFontDatas().TempControlFontShowType = cfsIndWorkDirListEdit;
            ControlFontDatas().TempStandardForm_ControlFont = this;
            main->ShowSetControlFontForm(this, QStringLiteral("個別ワークフォルダリストの編集"), nullptr,
                                         IndWorkDirListView, IndWorkDirListView,
                                         QStringLiteral("IndWorkDirListEdit"));
        }
    });
    connect(IndWorkDirListView, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (Confirm_Doing) ExplorerBtnClick();
    });

    IndWorkDirListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        ListKeyDown(Key, Shift);
    };
    IndWorkDirListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(IndWorkDirListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
        bool handled = false;
        ListViewContextPopup(IndWorkDirListView,
                             IndWorkDirListView->viewport()->mapTo(IndWorkDirListView, Pos), handled,
                             PopupMenu, M1_EndPopItem);
    });
    QHeaderView* header = IndWorkDirListView->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& Pos) {
        bool handled = false;
        ListViewContextPopup(IndWorkDirListView, header->viewport()->mapTo(IndWorkDirListView, Pos), handled,
                             PopupMenu, M1_EndPopItem);
    });
    ListView_EnableRowDrag(IndWorkDirListView, this);

    // The list of the last OK, its font and its column widths.
    ReportErrors(kUnit, "FormCreate", this, [&] {
        QStringList rows;
        int w0 = 35, w1 = 300;
        if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_ListView, false)) {
            w0 = IntegerRead(QStringLiteral("W0"), 35);
            w1 = IntegerRead(QStringLiteral("W1"), 300);
            const int32_t n = IntegerRead(QStringLiteral("ItemCount"), 0);
            for (int32_t i = 0; i < n; ++i)
                AddFolderRow(rows, reg->ReadString(QString::number(i)));
            reg->CloseKey();
        }
        rows.removeAll(QString());
        ShowRows(rows, -1);
        ListEdit_ReadListFont(IndWorkDirListView, SelfRegPath_ListView);
        IndWorkDirListView->setColumnWidth(0, w0);
        IndWorkDirListView->setColumnWidth(1, w1);
    });
    resize(360, 260);
}

int32_t TIndWorkDirListEditForm::HelpContext(int32_t Offset) const {
    return (Confirm_Doing ? 60106700 : 60106600) + Offset;
}

QStringList TIndWorkDirListEditForm::Items() const {
    QStringList l;
    for (int i = 0; i < IndWorkDirListView->Count(); ++i)
        l.append(IndWorkDirListView->Item(i)->text(1));
    return l;
}

int TIndWorkDirListEditForm::SelectedRow() const {
    const int i = IndWorkDirListView->ItemIndex();
    return i >= 0 && IndWorkDirListView->Item(i)->isSelected() ? i : -1;
}

void TIndWorkDirListEditForm::ShowRows(const QStringList& Rows, int Current) {
    IndWorkDirListView->clear();
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < Rows.size(); ++i)
        items.append(new QTreeWidgetItem({QString::number(i + 1), Rows[i]}));
    IndWorkDirListView->addTopLevelItems(items);
    if (Current >= 0 && Current < IndWorkDirListView->Count()) {
        IndWorkDirListView->ItemIndex_Power(Current);
        IndWorkDirListView->scrollToItem(IndWorkDirListView->Item(Current));
    }
}

bool TIndWorkDirListEditForm::NeedSelected() {
    if (SelectedRow() >= 0) return true;
    Inform(kNoRowSelected, this, false);
    return false;
}

void TIndWorkDirListEditForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    if (Event->spontaneous()) return;
    ReportErrors(kUnit, "FormShow", this, [&] {
        if (Confirm_Doing) {
            TempCaption = QStringLiteral("個別ワークフォルダ - 確認");
            for (QWidget* w : {static_cast<QWidget*>(AddBtn), static_cast<QWidget*>(DeleteBtn),
                               static_cast<QWidget*>(UpBtn), static_cast<QWidget*>(DownBtn),
                               static_cast<QWidget*>(FileTypeCheck), static_cast<QWidget*>(OkBtn)})
                w->hide();
            CancelBtn->setText(QStringLiteral("閉じる(ESC)"));
            CancelBtn->setFixedWidth(90);
            for (QAction* a : {AddPopItem, DeletePopItem, ClearPopItem})
                a->setVisible(false);
            QStringList rows;
            for (const QString& dir : ConfirmWorkDirs)
                if (!dir.isEmpty()) AddFolderRow(rows, dir);
            ShowRows(rows, -1);
        }
        setWindowTitle(GetCaption(TempCaption));
        IndWorkDirListView->clearSelection();
        if (IndWorkDirListView->Count() > 0) IndWorkDirListView->ItemIndex_Power(0);
        if (!Opened) {
            Opened = true;
            IndWorkDirListEditShowType = TempIndWorkDirListEditShowType;
            StandardForm = TempStandardForm_IndWorkDirListEdit
                               ? TempStandardForm_IndWorkDirListEdit.data()
                               : static_cast<QWidget*>(MirezaDatas().MainForm);
            const QString place = IndWorkDirListEditShowTypeName(IndWorkDirListEditShowType);
            if (!place.isEmpty())
                ReadPosSize(place, 360, 260, true, true);
            else
                CenterOnDialogParentOnce();
        }
    });
    IndWorkDirListView->setFocus();
}

void TIndWorkDirListEditForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && !TempCaption.isEmpty())
        setWindowTitle(GetCaption(TempCaption));
}

void TIndWorkDirListEditForm::AddBtnClick() {
    if (Confirm_Doing) return;
    ReportErrors(kUnit, "AddBtnClick", this, [&] {
        QStringList rows = Items();
        const int from = SelectedRow() >= 0 ? SelectedRow() : 0;
        QString dir = rows.isEmpty() ? QString() : rows[from];
        if (!GetFolder(dir, QStringLiteral("個別ワークフォルダセット名を指定してください"),
                       QStringLiteral("IndWorkDirListEdit"), this))
            return;
        const int at = AddFolderRow(rows, dir);
        IndWorkDirListView->clearSelection();
        ShowRows(rows, at);
        ListView_ModifyColumnWidth(IndWorkDirListView);
    });
}

void TIndWorkDirListEditForm::DeleteBtnClick() {
    if (Confirm_Doing) return;
    ReportErrors(kUnit, "DeleteBtnClick", this, [&] {
        if (!NeedSelected()) return;
        const QString folder = IndWorkDirListView->Item(SelectedRow())->text(1);
        if (TWorkFilerForm::ExistsOpeningFileIn(folder)) {
            Inform(folder + QStringLiteral("\r\nの中にあるワークファイルフォルダが開いています。\r\n\r\n"
                                           "そのファイルをすべて閉じてから、もう一度削除してください。"),
                   this, true);
            return;
        }
        TListEditRows r{Items(), SelectedRow()};
        if (r.Delete()) ShowRows(r.Items, r.Current);
    });
}

void TIndWorkDirListEditForm::ClearClick() {
    if (Confirm_Doing) return;
    if (MessageDlgCenterPos(QStringLiteral("個別ワークフォルダリストをクリアしますか?"), mtConfirmation,
                            mbYesNo, mbYes, this) == mrYes)
        IndWorkDirListView->clear();
}

void TIndWorkDirListEditForm::UpDownClick(bool Up) {
    if (Confirm_Doing) return;
    ReportErrors(kUnit, Up ? "UpBtnClick" : "DownBtnClick", this, [&] {
        if (!NeedSelected()) return;
        TListEditRows r{Items(), SelectedRow()};
        if (r.Move(Up)) ShowRows(r.Items, r.Current);
    });
}

void TIndWorkDirListEditForm::ExplorerBtnClick() {
    ReportErrors(kUnit, "ExplorerBtnClick", this, [&] {
        const int row = SelectedRow();
        QString dir = row >= 0 ? IndWorkDirListView->Item(row)->text(1) : QString();
        while (dir.size() > 1 && dir.endsWith(u'/'))
            dir.chop(1);
        if (TEditorMainForm* main = EditorMainForm()) main->ViewFolder(dir);
    });
}

bool TIndWorkDirListEditForm::SaveData() {
    if (Confirm_Doing) return false;
    bool done = false;
    ReportErrors(kUnit, "SaveData", this, [&] {
        // 1.
        const QStringList folders = Items();
        if (folders.isEmpty()) {
            Inform(QStringLiteral("個別ワークフォルダは少なくとも一つは指定しなければなりません。"), this,
                   true);
            return;
        }
        if (FileTypeCheck->isChecked()) {
            // 2. The list file, named by the user; a name that would leave the data folder is refused.
            QString stamp;
            GetDateTimeNowStr(stamp);
            bool ok = false;
            QString name;
            GetText(QStringLiteral("個別ワークフォルダセットの名前を指定してください。"),
                    QStringLiteral("IWF") + stamp, ok, 0, this, name);
            if (!ok || name.isEmpty()) return;
            if (!IsWorkFolderListFileName(name)) {
                Inform(name + QStringLiteral("\r\nこの名前は個別ワークフォルダセットの名前に使えません。\r\n"
                                             "「/」を含まない名前を指定してください。"),
                       this, true);
                return;
            }
            const QString file = MirezaDatas().AppDataDir + u'/' + name + QStringLiteral(".wfl");
            QSaveFile f(file);
            const QByteArray bytes = WorkFolderListFileBytes(folders);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
                Inform(GetMsg_Dir_FileName(file) + QStringLiteral("\r\nこのファイルを作成できませんでした。"),
                       this, true);
                return;
            }
            ResultText = QStringLiteral("<F>") + name + QStringLiteral(".wfl");
        } else {
            // 3.
            ResultText = folders.join(QStringLiteral("<+>"));
        }
        if (ResultComboBox) ResultComboBox->setEditText(ResultText);
        // 4.
        IndWorkDirListEditResult = true;
        done = true;
        accept();
    });
    return done;
}

void TIndWorkDirListEditForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(HelpContext(0));
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

void TIndWorkDirListEditForm::ListKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    if (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
    if (Key == Qt::Key_F1) {
        DoShowHelp(HelpContext(0));
        Key = 0;
        return;
    }
    if (Confirm_Doing) {
        if (Key != Qt::Key_Return && Key != Qt::Key_Enter && Key != Qt::Key_S && Key != Qt::Key_W) return;
        ExplorerBtnClick();
        Key = 0;
        return;
    }
    switch (Key) {
    case Qt::Key_A:
        AddBtnClick();
        break;
    case Qt::Key_Delete:
        DeleteBtnClick();
        break;
    case Qt::Key_U:
        UpDownClick(true);
        break;
    case Qt::Key_D:
        UpDownClick(false);
        break;
    case Qt::Key_E:
        ExplorerBtnClick();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SaveData();
        break;
    default:
        return;
    }
    Key = 0;
}

void TIndWorkDirListEditForm::done(int Result) {
    Timer1->stop();
    if (Opened) {
        ReportErrors(kUnit, "FormClose", this, [&] {
            TRegistry* reg = AppRegistry();
            if (!reg) return;
            reg->OpenKey(SelfRegPath_Common, true);
            reg->CloseKey();
            if (!Confirm_Doing && IndWorkDirListEditResult) {
                reg->DeleteKey(SelfRegPath_ListView);
                ListEdit_WriteListFont(IndWorkDirListView, SelfRegPath_ListView);
                if (reg->OpenKey(SelfRegPath_ListView, true)) {
                    reg->WriteInteger(QStringLiteral("W0"), IndWorkDirListView->columnWidth(0));
                    reg->WriteInteger(QStringLiteral("W1"), IndWorkDirListView->columnWidth(1));
                    const QStringList rows = Items();
                    reg->WriteInteger(QStringLiteral("ItemCount"), int32_t(rows.size()));
                    for (int i = 0; i < rows.size(); ++i)
                        reg->WriteString(QString::number(i), rows[i]);
                    reg->CloseKey();
                }
            }
            const QString place = IndWorkDirListEditShowTypeName(IndWorkDirListEditShowType);
            if (!place.isEmpty() && StandardForm) WritePosSize(place);
        });
    }
    TDlgForm::done(Result);
}

bool TIndWorkDirListEditForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (!Confirm_Doing && Watched == IndWorkDirListView->viewport()) {
        bool taken = false;
        ReportErrors(kUnit, "IndWorkDirListViewDragDrop", this, [&] {
            taken = ListEdit_RowDragEvent(IndWorkDirListView, Event, Timer1, DragScrollCode);
        });
        if (taken) return true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}
