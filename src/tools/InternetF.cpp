#include "InternetF.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include "Expl_OpenDirF.h"
#include "M_BrowserURLs.h"
#include "SetWebInfoF.h"
#include "WebBrowserF.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "tools/ListEditF.h"
#include "tools/ListViewLayout.h"

namespace {

constexpr const char* kUnit = "InternetF";
const QString kCrLf = QStringLiteral("\r\n");
const QString kEmptyList = QStringLiteral("ウェブサイトリストにウェブサイトが一つもありません。");
const QString kFilePrefix = QStringLiteral("[お気に入りウェブサイト]");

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

QPointer<TInternetForm>& TheForm() {
    static QPointer<TInternetForm> form;
    return form;
}

QString& BrowserExeName() {
    return ShellDatas().WebBrowserExeName;
}

QStringList SiteFileFilters(const QString& Ext) {
    return {kFilePrefix + QStringLiteral("ファイル(*") + Ext + QStringLiteral(")"),
            QStringLiteral("すべてのファイル(*.*)")};
}

} // namespace

QByteArray WebSiteFileBytes(const std::vector<TWebSiteRow>& Rows) {
    QStringList lines;
    for (const TWebSiteRow& row : Rows)
        lines << row.No << row.Name << row.Address;
    return ListFileBytes(lines);
}

std::optional<std::vector<TWebSiteRow>> ParseWebSiteFile(const QByteArray& Bytes) {
    if (Bytes.size() <= 2 || uint8_t(Bytes[0]) != 0xFF || uint8_t(Bytes[1]) != 0xFE) return std::nullopt;
    QString text;
    text.reserve((Bytes.size() - 2) / 2);
    for (qsizetype i = 2; i + 1 < Bytes.size(); i += 2)
        text.append(QChar(char16_t(uint8_t(Bytes[i]) | (uint16_t(uint8_t(Bytes[i + 1])) << 8))));
    const QStringList lines = ListFileLines(text);
    std::vector<TWebSiteRow> rows;
    QStringList numbers;
    // A number line without both its name and its address makes no row.
    for (qsizetype n = 0; n + 2 < lines.size(); n += 3) {
        rows.push_back({lines[n], lines[n + 1], lines[n + 2]});
        numbers.push_back(lines[n]);
    }
    numbers = FreeRowNumbers(numbers);
    for (size_t r = 0; r < rows.size(); ++r)
        rows[r].No = numbers[qsizetype(r)];
    return rows;
}

int32_t GetWebNameIndex(const std::vector<TWebSiteRow>& Rows, const QString& AWebName) {
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].Name == AWebName) return int32_t(i);
    return -1;
}

int32_t GetWebAddressIndex(const std::vector<TWebSiteRow>& Rows, const QString& AWebAddress) {
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].Address.compare(AWebAddress, Qt::CaseInsensitive) == 0) return int32_t(i);
    return -1;
}

QString WebSiteListKey() {
    return MirezaRegis().ControlsPath + QStringLiteral("Internet\\ListItem\\");
}

std::vector<TWebSiteRow> ReadWebSiteList(const QString& ItemsKey) {
    std::vector<TWebSiteRow> rows;
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(ItemsKey, false)) return rows;
    const int32_t count = IntegerRead(QStringLiteral("Count"), 0);
    for (int32_t k = count; k >= 1; --k) {
        const QString p = QString::number(k) + u'_';
        QString no, name, address;
        StringNameRead(p + QStringLiteral("No"), QString(), no);
        StringNameRead(p + QStringLiteral("Name"), QString(), name);
        StringNameRead(p + QStringLiteral("Address"), QString(), address);
        if (no.isEmpty() || name.isEmpty() || address.isEmpty()) continue;
        rows.push_back({QString::number(rows.size() + 1), name, address});
    }
    reg->CloseKey();
    return rows;
}

void WriteWebSiteList(const QString& ItemsKey, const std::vector<TWebSiteRow>& Rows) {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    reg->DeleteKey(ItemsKey);
    if (!reg->OpenKey(ItemsKey, true)) return;
    reg->WriteInteger(QStringLiteral("Count"), int32_t(Rows.size()));
    QStringList numbers;
    for (const TWebSiteRow& r : Rows)
        numbers << r.No;
    const std::vector<int32_t> slotOf = ListItemSlots(numbers);
    for (size_t i = 0; i < Rows.size(); ++i) {
        const QString k = QString::number(slotOf[i]);
        reg->WriteString(k + QStringLiteral("_No"), Rows[i].No);
        reg->WriteString(k + QStringLiteral("_Name"), Rows[i].Name);
        reg->WriteString(k + QStringLiteral("_Address"), Rows[i].Address);
    }
    reg->CloseKey();
}

// ---------------------------------------------------------------- the window

TInternetForm::TInternetForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("InternetForm"));
    setWindowTitle(QStringLiteral("インターネット"));
    setMinimumSize(420, 240);

    auto* listLabel = new QLabel(QStringLiteral("ウェブサイトリスト(&W)"), this);
    auto* browserLabel = new QLabel(QStringLiteral("ウェブブラウザ(&B)"), this);
    SortLabel = new QLabel(this);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    WebListView = new TM_ListView(this);
    WebListView->setObjectName(QStringLiteral("WebListView"));
    WebListView->setColumnCount(3);
    WebListView->setHeaderLabels({QStringLiteral("No"), QStringLiteral("名前"), QStringLiteral("アドレス")});
    WebListView->setColumnWidth(0, 35);
    WebListView->setColumnWidth(1, 200);
    WebListView->setColumnWidth(2, 400);
    WebListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    WebListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    WebListView->ColumnTypes[0] = siInteger;
    WebListView->ColumnTypes[1] = siLS_Str;
    WebListView->ColumnTypes[2] = siFileName;
    listLabel->setBuddy(WebListView);
    BrowserComboBox = new QComboBox(this);
    BrowserComboBox->setObjectName(QStringLiteral("BrowserComboBox"));
    BrowserComboBox->setMaxVisibleItems(20);
    browserLabel->setBuddy(BrowserComboBox);

    AddBtn = Button(this, "AddBtn", QStringLiteral("&Add"));
    ChangeBtn = Button(this, "ChangeBtn", QStringLiteral("&Chg"));
    DeleteBtn = Button(this, "DeleteBtn", QStringLiteral("Del"));
    UpBtn = Button(this, "UpBtn", QStringLiteral("&Up"));
    DownBtn = Button(this, "DownBtn", QStringLiteral("&Dn"));
    HomePageBtn = Button(this, "HomePageBtn", QStringLiteral("&Hm"));
    WebSiteBtn = Button(this, "WebSiteBtn", QStringLiteral("W&eb"));
    LoadBtn = Button(this, "LoadBtn", QStringLiteral("&Ld"));
    SaveBtn = Button(this, "SaveBtn", QStringLiteral("&Sv"));
    BrowserEditBtn = Button(this, "BrowserEditBtn", QStringLiteral("..."));
    BrowserEditBtn->setToolTip(QStringLiteral("ウェブブラウザ編集"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("？"));

    auto* top = new QHBoxLayout;
    top->addWidget(listLabel);
    top->addWidget(SortLabel, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {AddBtn, ChangeBtn, DeleteBtn, UpBtn, DownBtn})
        side->addWidget(b);
    side->addStretch(1);
    for (QPushButton* b : {HomePageBtn, WebSiteBtn, LoadBtn, SaveBtn, HelpBtn})
        side->addWidget(b);
    auto* browser = new QHBoxLayout;
    browser->addWidget(browserLabel);
    browser->addWidget(BrowserComboBox, 1);
    browser->addWidget(BrowserEditBtn);
    auto* grid = new QGridLayout(this);
    grid->addLayout(top, 0, 0);
    grid->addWidget(WebListView, 1, 0);
    grid->addLayout(side, 1, 1);
    grid->addLayout(browser, 2, 0, 1, 2);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    Item(PopupMenu, "M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"));
    QAction* fit = Item(PopupMenu, "M1_ColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"));
    QAction* renumber = Item(PopupMenu, "M1_RenumberPopItem", QStringLiteral("「No」振り直し(&H)"));
    QAction* help1 = Item(PopupMenu, "M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"));
    M1_EndPopItem = PopupMenu->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    M1_EndPopItem->setVisible(false);
    Item(PopupMenu, "M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"));
    QAction* site = Item(PopupMenu, "WebSitePopItem", QStringLiteral("ウェブサイトにアクセス(&H)"));
    QAction* home = Item(PopupMenu, "HomePagePopItem", QStringLiteral("ホームページ表示(&Y)"));
    PopupMenu->addSeparator();
    QAction* add = Item(PopupMenu, "AddPopItem", QStringLiteral("追加(&A)"));
    QAction* change = Item(PopupMenu, "ChangePopItem", QStringLiteral("変更(&C)"));
    QAction* del = Item(PopupMenu, "DeletePopItem", QStringLiteral("削除(&N)"));
    PopupMenu->addSeparator();
    QAction* load = Item(PopupMenu, "LoadPopItem", QStringLiteral("読み込み(&L)"));
    QAction* save = Item(PopupMenu, "SavePopItem", QStringLiteral("保存(&S)"));
    QAction* browsers = Item(PopupMenu, "SetWebBrowserPopItem", QStringLiteral("ブラウザー設定(&G)"));
    PopupMenu->addSeparator();
    DoClosePopItem = Item(PopupMenu, "DoClosePopItem", QStringLiteral("表示してすぐ閉じる？(&I)"));
    DoClosePopItem->setCheckable(true);
    ConfirmDeletePopItem = Item(PopupMenu, "ConfirmDeletePopItem", QStringLiteral("削除確認？(&K)"));
    ConfirmDeletePopItem->setCheckable(true);
    ConfirmDeletePopItem->setChecked(true);
    QAction* font = Item(PopupMenu, "FontPopItem", QStringLiteral("フォント設定(&B)"));
    QAction* closeItem = Item(PopupMenu, "ClosePopItem", QStringLiteral("閉じる(&B)"));
    QAction* help2 = Item(PopupMenu, "M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"));

    // The window's own keys.
    const auto windowKey = [this](const char* Name, const QKeySequence& Key, auto Run) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, Run);
    };
    windowKey("HomePageItem", QKeySequence(Qt::CTRL | Qt::Key_H), [this] { ShowHomePage(); });
    windowKey("WebSiteItem", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { SetResultWebsite(); });
    windowKey("SetWebBrowserItem", QKeySequence(Qt::CTRL | Qt::Key_B), [this] { SetWebBrowser(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(WebListView, dragScroll_); });

    connect(AddBtn, &QPushButton::clicked, this, [this] { SetWebInfo(0); });
    connect(add, &QAction::triggered, this, [this] { SetWebInfo(0); });
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { SetWebInfo(1); });
    connect(change, &QAction::triggered, this, [this] { SetWebInfo(1); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { Delete(); });
    connect(del, &QAction::triggered, this, [this] { Delete(); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { UpDown(true); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { UpDown(false); });
    connect(HomePageBtn, &QPushButton::clicked, this, [this] { ShowHomePage(); });
    connect(home, &QAction::triggered, this, [this] { ShowHomePage(); });
    connect(WebSiteBtn, &QPushButton::clicked, this, [this] { SetResultWebsite(); });
    connect(site, &QAction::triggered, this, [this] { SetResultWebsite(); });
    connect(LoadBtn, &QPushButton::clicked, this, [this] { LoadWebsiteList(); });
    connect(load, &QAction::triggered, this, [this] { LoadWebsiteList(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveWebsiteList(); });
    connect(save, &QAction::triggered, this, [this] { SaveWebsiteList(); });
    connect(BrowserEditBtn, &QPushButton::clicked, this, [this] { SetWebBrowser(); });
    connect(browsers, &QAction::triggered, this, [this] { SetWebBrowser(); });
    connect(closeItem, &QAction::triggered, this, [this] { close(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60905000); });
    connect(help1, &QAction::triggered, this, [] { DoShowHelp(60905210); });
    connect(help2, &QAction::triggered, this, [] { DoShowHelp(60905220); });
    connect(fit, &QAction::triggered, this, [this] { ListView_ModifyColumnWidth(WebListView); });
    connect(renumber, &QAction::triggered, this, [this] { ListView_Renumber(WebListView, SortLabel, this); });
    connect(font, &QAction::triggered, this, [this] {
        if (TEditorMainForm* main = EditorMainForm()) {
            ControlFontDatas().TempControlFontShowType = cfsInternet;
            ControlFontDatas().TempStandardForm_ControlFont = this;
            main->ShowSetControlFontForm(this, QStringLiteral("ウェブサイト"), nullptr, WebListView, WebListView,
                                         QStringLiteral("WebSite"));
        }
    });
    connect(BrowserComboBox, &QComboBox::activated, this, [this](int Index) {
        if (Index >= 0 && Index < BrowserList.size()) BrowserExeName() = BrowserList[Index];
    });
    connect(WebListView, &QTreeWidget::itemDoubleClicked, this, [this] { SetResultWebsite(); });
    connect(WebListView->header(), &QHeaderView::sectionClicked, this,
            [this](int Column) { ShowColumnSortLabel(WebListView, SortLabel, FFirstSort, Column); });
    WebListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) { listKeyDown(Key, Shift); };
    // The header group over the column header, the row group over the rows (the first row too).
    ListView_ConnectPopupMenu(WebListView, PopupMenu, M1_EndPopItem);
    WebListView->setDragEnabled(true);
    WebListView->setAcceptDrops(true);
    WebListView->viewport()->installEventFilter(this);
    setAttribute(Qt::WA_DeleteOnClose);

    ReportErrors(kUnit, "FormCreate", this, [&] {
        SetSelfRegPath(QStringLiteral("Internet"));
        SelfRegPath_ListInfo = SelfRegPath + QStringLiteral("ListInfo\\");
        SelfRegPath_ListItem = SelfRegPath + QStringLiteral("ListItem\\");
        BrowserExeName().clear();
        TRegistry* reg = AppRegistry();
        if (reg && reg->OpenKey(SelfRegPath_Common, true)) {
            DoClosePopItem->setChecked(BoolRead(QStringLiteral("DoClose"), false));
            ConfirmDeletePopItem->setChecked(BoolRead(QStringLiteral("ConfirmDelete"), true));
            StringNameRead(QStringLiteral("BrowserName"), QString(), BrowserExeName());
            reg->CloseKey();
        }
        SetBrowserComboBox();
        if (BrowserComboBox->count() == 0) SetInitBrowserNames();
    });
}

std::vector<TWebSiteRow> TInternetForm::Rows() const {
    std::vector<TWebSiteRow> rows;
    for (int i = 0; i < WebListView->Count(); ++i) {
        const QTreeWidgetItem* item = WebListView->Item(i);
        rows.push_back({item->text(0), item->text(1), item->text(2)});
    }
    return rows;
}

void TInternetForm::SetRows(const std::vector<TWebSiteRow>& Rows) {
    WebListView->clear();
    for (const TWebSiteRow& r : Rows) {
        auto* item = new QTreeWidgetItem(WebListView);
        item->setText(0, r.No);
        item->setText(1, r.Name);
        item->setText(2, r.Address);
    }
    ShowFirstSortLabel(WebListView, SortLabel, FFirstSort);
}

int32_t TInternetForm::GetWebNameIndex(const QString& AWebName) const {
    return ::GetWebNameIndex(Rows(), AWebName);
}

int32_t TInternetForm::GetWebAddressIndex(const QString& AWebAddress) const {
    return ::GetWebAddressIndex(Rows(), AWebAddress);
}

void TInternetForm::SetBrowserComboBox() {
    ReportErrors(kUnit, "SetBrowserComboBox", this, [&] {
        BrowserComboBox->clear();
        BrowserList.clear();
        for (const TWebBrowserRow& r : ReadWebBrowserList()) {
            BrowserComboBox->addItem(r.Name);
            BrowserList << r.Exe;
        }
        // The box shows no browser until one is chosen.
        BrowserComboBox->setCurrentIndex(-1);
        QString& chosen = BrowserExeName();
        if (chosen.isEmpty()) return;
        const qsizetype at = BrowserList.indexOf(chosen);
        if (at >= 0) {
            BrowserComboBox->setCurrentIndex(int(at));
        } else if (BrowserComboBox->count() > 0) {
            BrowserComboBox->setCurrentIndex(0);
            chosen = BrowserList.first();
        }
    });
}

void TInternetForm::SetInitBrowserNames() {
    ReportErrors(kUnit, "SetInitBrowserNames", this, [&] {
        BrowserComboBox->clear();
        BrowserList.clear();
        const std::vector<TWebBrowserRow> found = InstalledWebBrowserRows();
        WriteWebBrowserList(found);
        for (const TWebBrowserRow& r : found) {
            BrowserComboBox->addItem(r.Name);
            BrowserList << r.Exe;
        }
        if (found.empty()) return;
        BrowserComboBox->setCurrentIndex(0);
        BrowserExeName() = BrowserList.first();
    });
}

bool TInternetForm::BrowserExists() {
    const QString& browser = BrowserExeName();
    if (browser.isEmpty()) {
        MessageDlgCenterPos(QStringLiteral("ウェブブラウザが指定されていません。"), mtInformation, mbOKOnly, mbOK, this);
        return false;
    }
    if (!QFileInfo(browser).isFile()) {
        MessageDlgCenterPos(QStringLiteral("指定されたウェブブラウザ") + kCrLf + browser + kCrLf +
                                QStringLiteral("は外部ファイルに存在しません。"),
                            mtInformation, mbOKOnly, mbOK, this);
        return false;
    }
    return true;
}

void TInternetForm::SetResultWebsite() {
    ReportErrors(kUnit, "SetResultWebsite", this, [&] {
        if (!IsItemSelected() || !BrowserExists()) return;
        const QString address = WebListView->Item(WebListView->ItemIndex())->text(2);
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        if (main->ShowWebPage(address, false) && DoClosePopItem->isChecked()) close();
    });
}

void TInternetForm::ShowHomePage() {
    ReportErrors(kUnit, "ShowHomePage", this, [&] {
        if (!BrowserExists()) return;
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        if (main->ShowWebPage(QStringLiteral(" "), false) && DoClosePopItem->isChecked()) close();
    });
}

void TInternetForm::SetWebInfo(uint8_t SetType) {
    ReportErrors(kUnit, "SetWebInfo", this, [&] {
        QString name, address;
        int32_t row = -1;
        if (SetType == 0) {
            // The page the chosen browser shows, when it tells it.
            GetCurrentURLA(GetServiceStrFrom(BrowserExeName()), address, name);
        } else {
            if (!IsItemSelected()) return;
            row = WebListView->ItemIndex();
            name = WebListView->Item(row)->text(1);
            address = WebListView->Item(row)->text(2);
        }
        QPointer<TSetWebInfoForm> dialog = new TSetWebInfoForm(GetOwnerHandle(this));
        if (!dialog) Error_CreateObject(kUnit, QStringLiteral("SetWebInfo"), QStringLiteral("TSetWebInfoForm"));
        dialog->DialogParent = this;
        dialog->SetType = SetType;
        dialog->ListRows = Rows();
        dialog->ChangedRow = row;
        dialog->NameEdit->setText(name);
        dialog->AddressEdit->setText(address);
        dialog->exec();
        const bool ok = dialog && dialog->SetWebInfoResult;
        if (ok) {
            name = dialog->WebName;
            address = dialog->WebAddress;
        }
        delete dialog.data();
        if (!ok) return;
        if (SetType == 0) {
            auto* item = new QTreeWidgetItem(WebListView);
            item->setText(0, QString::number(WebListView->Count()));
            item->setText(1, name);
            item->setText(2, address);
            ShowFirstSortLabel(WebListView, SortLabel, FFirstSort);
            ShowItemIndex_ListView(WebListView, WebListView->Count() - 1);
            AdjustListViewColumnWidth(WebListView, 0);
        } else if (row < WebListView->Count()) {
            WebListView->Item(row)->setText(1, name);
            WebListView->Item(row)->setText(2, address);
        }
    });
}

void TInternetForm::Delete() {
    ReportErrors(kUnit, "Delete", this, [&] {
        if (!IsItemSelected()) return;
        if (ConfirmDeletePopItem->isChecked() &&
            MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtInformation, mbYesNo, mbYes, this) != mrYes)
            return;
        WebListView->DeleteItemIndex(true);
        if (WebListView->Count() == 0) SortLabel->clear();
    });
}

bool TInternetForm::IsItemSelected() {
    if (WebListView->Count() == 0) {
        MessageDlgCenterPos(kEmptyList, mtInformation, mbOKOnly, mbOK, this);
        return false;
    }
    if (WebListView->selectedItems().isEmpty() || WebListView->ItemIndex() < 0) {
        MessageDlgCenterPos(QStringLiteral("ウェブサイトリストでウェブサイトが選択されていません。"), mtInformation,
                            mbOKOnly, mbOK, this);
        return false;
    }
    return true;
}

void TInternetForm::UpDown(bool Up) {
    ReportErrors(kUnit, Up ? "UpBtnClick" : "DownBtnClick", this, [&] {
        if (Up) {
            if (!IsItemSelected()) return;
        } else if (WebListView->ItemIndex() < 0 || WebListView->selectedItems().isEmpty()) {
            return;
        }
        ListView_UpDownNumbered(WebListView, Up);
    });
}

void TInternetForm::SetWebBrowser() {
    if (ShowWebBrowserForm(this)) SetBrowserComboBox();
}

void TInternetForm::SaveWebsiteList() {
    ReportErrors(kUnit, "SaveWebsiteListA", this, [&] {
        if (WebListView->Count() == 0) {
            MessageDlgCenterPos(kEmptyList, mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        const QString memory = QStringLiteral("Website\\");
        QString dir, ext;
        ReadReg_Dir_Ext(memory, dir, ext);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = QStringLiteral(".fws");
        const QString chosen = AskSettingsFileSaveName(
            this, GetCaption(kFilePrefix + QStringLiteral("ファイルの保存")), dir, ext, SiteFileFilters);
        if (chosen.isEmpty()) return;
        const QFileInfo info(chosen);
        WriteReg_Dir_Ext(memory, info.absolutePath(), info.suffix().isEmpty() ? ext : u'.' + info.suffix());
        SaveWebsiteListB(chosen);
    });
}

void TInternetForm::SaveWebsiteListB(const QString& FileName) {
    ReportErrors(kUnit, "SaveWebsiteListB", this, [&] {
        if (!CanSaveFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
        QFile file(FileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(file.errorString().toStdString());
        const QByteArray bytes = WebSiteFileBytes(Rows());
        if (file.write(bytes) != bytes.size()) throw std::runtime_error(file.errorString().toStdString());
    });
}

void TInternetForm::LoadWebsiteList() {
    ReportErrors(kUnit, "LoadWebsiteList", this, [&] {
        const QString memory = QStringLiteral("Website\\");
        QString dir, ext;
        ReadReg_Dir_Ext(memory, dir, ext);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = QStringLiteral(".fws");
        QFileDialog dialog(this, GetCaption(kFilePrefix + QStringLiteral("ファイルの読み込み")), dir);
        dialog.setObjectName(QStringLiteral("OpenDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setNameFilters(SiteFileFilters(ext));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        const QString chosen = dialog.selectedFiles().first();
        const QFileInfo info(chosen);
        WriteReg_Dir_Ext(memory, info.absolutePath(), info.suffix().isEmpty() ? ext : u'.' + info.suffix());
        QString target;
        FileName_CheckLink(chosen, target);
        LoadWebsiteListA(target.isEmpty() ? chosen : target);
    });
}

void TInternetForm::LoadWebsiteListA(const QString& FileName) {
    ReportErrors(kUnit, "LoadWebsiteListA", this, [&] {
        if (!CanOpenFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
        if (!IsUTF16LE_BOM(FileName, this)) return;
        QFile file(FileName);
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
        const std::optional<std::vector<TWebSiteRow>> rows = ParseWebSiteFile(file.readAll());
        if (!rows) return;
        SortLabel->clear();
        SetRows(*rows);
        if (WebListView->Count() > 0) ShowItemIndex_ListView(WebListView, 0);
    });
}

void TInternetForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    ReportErrors(kUnit, "FormShow", this, [&] {
        if (!Opened) {
            RegisWrite_Handle(QStringLiteral("Internet"), OwnAppHandle());
            TempCaption = QStringLiteral("インターネット");
            ReportErrors(kUnit, "RegisRead_ListView", this, [&] {
                ListEdit_ReadListFont(WebListView, SelfRegPath_ListInfo);
                TRegistry* reg = AppRegistry();
                if (reg && reg->OpenKey(SelfRegPath_ListInfo, false)) {
                    if (reg->ValueExists(QStringLiteral("SortLabel")))
                        SortLabel->setText(reg->ReadString(QStringLiteral("SortLabel")));
                    for (int c = 0; c < 3; ++c) {
                        const QString name = QStringLiteral("ColWidth_") + QString::number(c);
                        if (reg->ValueExists(name)) WebListView->setColumnWidth(c, reg->ReadInteger(name));
                    }
                    reg->CloseKey();
                }
                SetRows(ReadWebSiteList(SelfRegPath_ListItem));
            });
            StandardForm = MirezaDatas().MainForm;
            ReadPosSize(QStringLiteral("Main"), 680, 300, true, true);
            Opened = true;
        }
        if (WebListView->Count() > 0 && WebListView->ItemIndex() < 0) ShowItemIndex_ListView(WebListView, 0);
        WebListView->setFocus();
        setWindowTitle(GetCaption(TempCaption));
    });
}

void TInternetForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && !TempCaption.isEmpty()) {
        RegisWrite_Active(OwnAppHandle());
        setWindowTitle(GetCaption(TempCaption));
    }
}

void TInternetForm::listKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    if (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        if (Shift == Qt::AltModifier && (Key == Qt::Key_Left || Key == Qt::Key_Right)) {
            ScrollSideways(WebListView, Key == Qt::Key_Left ? -50 : 50);
            Key = 0;
        }
        return;
    }
    switch (Key) {
    case Qt::Key_A:
        SetWebInfo(0);
        break;
    case Qt::Key_C:
        SetWebInfo(1);
        break;
    case Qt::Key_Delete:
        Delete();
        break;
    case Qt::Key_U:
        UpDown(true);
        break;
    case Qt::Key_D:
        UpDown(false);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SetResultWebsite();
        break;
    default:
        return;
    }
    Key = 0;
}

void TInternetForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(60905000);
        return;
    }
    if (Event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

void TInternetForm::finish() {
    if (finished_ || !Opened) return;
    finished_ = true;
    Timer1->stop();
    ReportErrors(kUnit, "RegisWrite_ListView", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        reg->DeleteKey(SelfRegPath_ListInfo);
        ListEdit_WriteListFont(WebListView, SelfRegPath_ListInfo);
        if (reg->OpenKey(SelfRegPath_ListInfo, true)) {
            reg->WriteString(QStringLiteral("SortLabel"), SortLabel->text());
            for (int c = 0; c < 3; ++c)
                reg->WriteInteger(QStringLiteral("ColWidth_") + QString::number(c), WebListView->columnWidth(c));
            reg->CloseKey();
        }
        WriteWebSiteList(SelfRegPath_ListItem, Rows());
    });
    ReportErrors(kUnit, "FormClose", this, [&] {
        TRegistry* reg = AppRegistry();
        if (reg && reg->OpenKey(SelfRegPath_Common, true)) {
            reg->WriteBool(QStringLiteral("DoClose"), DoClosePopItem->isChecked());
            reg->WriteBool(QStringLiteral("ConfirmDelete"), ConfirmDeletePopItem->isChecked());
            reg->WriteString(QStringLiteral("BrowserName"), BrowserExeName());
            reg->CloseKey();
        }
        if (StandardForm) WritePosSize(QStringLiteral("Main"));
        RegisWrite_Handle(QStringLiteral("Internet"), 0);
    });
}

void TInternetForm::closeEvent(QCloseEvent* Event) {
    finish();
    TDlgForm::closeEvent(Event);
}

bool TInternetForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == WebListView->viewport()) {
        bool taken = false;
        ReportErrors(kUnit, "WebListViewDragDrop", this,
                     [&] { taken = ListEdit_RowDragEvent(WebListView, Event, Timer1, dragScroll_); });
        if (taken) return true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}

TInternetForm* InternetForm() {
    return TheForm().data();
}

void ShowInternetForm(QWidget* Main) {
    ReportErrors("EditorMainF", "ShowInternetForm", Main, [&] {
        QPointer<TInternetForm>& form = TheForm();
        if (form) {
            if (form->isMinimized()) form->showNormal();
            form->show();
            form->raise();
            form->activateWindow();
            return;
        }
        if (IsDialogBoxOpening(QStringLiteral("Internet"), QStringLiteral("[インターネット]"))) return;
        form = new TInternetForm(GetOwnerHandle(Main));
        form->DialogParent = Main;
        form->show();
        form->raise();
        form->activateWindow();
    });
}

void CloseInternetForm() {
    if (QPointer<TInternetForm>& form = TheForm()) form->close();
}
