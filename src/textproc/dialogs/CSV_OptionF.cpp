#include "CSV_OptionF.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QShowEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidgetItem>
#include <algorithm>
#include <functional>

#include "CSV_EditF.h"
#include "CSV_SetChangeCodeF.h"
#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_Strings.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"

namespace {

const char* const kUnit = "CSV_OptionF";
constexpr int32_t kHelp = 60915000;
constexpr int32_t kRows = 6;       // the rows every list has
constexpr int32_t kMaxRows = 1000; // a stored count beyond this is damage, not a list
const QString kTab = QStringLiteral("\t");
const QString kLineEndObjects[3] = {QStringLiteral("CRLF"), QStringLiteral("CR"), QStringLiteral("LF")};
const QString kLineEndDefaults[3] = {QStringLiteral("\\n"), QStringLiteral("\\r"), QStringLiteral("\\l")};

QString Number(int32_t Row) {
    return QString::number(Row + 1);
}

// The option strings hold their texts as Shift_JIS once parsed.
QString FromSJis(const QByteArray& Bytes) {
    QString s;
    ToUTF16(Bytes, 932, s);
    return s;
}

QString Mark(bool On) {
    return On ? QStringLiteral("○") : QStringLiteral("×");
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    b->setGeometry(X, Y, W, 26);
    return b;
}

} // namespace

TCSV_OptionForm::TCSV_OptionForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CSV_OptionForm"));
    TempCaption = QStringLiteral("CSVファイル編集：項目オプション");
    setWindowTitle(TempCaption);
    resize(530, 311);
    auto* quoteLabel = new QLabel(QStringLiteral("ダブルクォート(&T)"), this);
    quoteLabel->setGeometry(8, 10, 110, 20);
    DblQuartComboBox = new TM_ComboBox(this, false, false);
    DblQuartComboBox->setObjectName(QStringLiteral("DblQuartComboBox"));
    DblQuartComboBox->addItems({QStringLiteral("０　何もしない"), QStringLiteral("１　囲み追加"),
                                QStringLiteral("２　囲み追加（空）"), QStringLiteral("３　囲み追加、二重化,"),
                                QStringLiteral("４　囲み追加、二重化,（空）"),
                                QStringLiteral("５　囲み削除")});
    DblQuartComboBox->setGeometry(120, 8, 220, 24);
    quoteLabel->setBuddy(DblQuartComboBox);
    auto* listLabel = new QLabel(QStringLiteral("変更コードリスト(&Y)"), this);
    listLabel->setGeometry(8, 40, 160, 20);
    ChangeCodeListView = new TM_ListView(this);
    ChangeCodeListView->setObjectName(QStringLiteral("ChangeCodeListView"));
    ChangeCodeListView->setColumnCount(3);
    ChangeCodeListView->setHeaderLabels(
        {QStringLiteral("No"), QStringLiteral("対象コード"), QStringLiteral("変更コード")});
    ChangeCodeListView->setColumnWidth(ccNo, 40);
    ChangeCodeListView->setColumnWidth(ccObject, 100);
    ChangeCodeListView->setColumnWidth(ccChange, 300);
    ChangeCodeListView->SetCheckboxes(true);
    ChangeCodeListView->SetCanSortOnColClick(false);
    ChangeCodeListView->setRootIsDecorated(false);
    ChangeCodeListView->setAllColumnsShowFocus(true);
    ChangeCodeListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listLabel->setBuddy(ChangeCodeListView);
    GetOptionBtn = Button(this, "GetOptionBtn", QStringLiteral("オプション文字列&G) → "), 8, 0, 150);
    OptionStrLabel = new QLabel(this);
    OptionStrLabel->setObjectName(QStringLiteral("OptionStrLabel"));
    OptionStrLabel->setTextFormat(Qt::PlainText);
    ChangeBtn = Button(this, "ChangeBtn", QStringLiteral("変更(&U)"), 0, 60, 88);
    InvalidCheck = new QCheckBox(QStringLiteral("無効(&V)"), this);
    InvalidCheck->setObjectName(QStringLiteral("InvalidCheck"));
    ExecBtn = Button(this, "ExecBtn", QStringLiteral("実行(&/)"), 0, 0, 88);
    CloseBtn = Button(this, "CloseBtn", QStringLiteral("閉じる"), 0, 0, 88);
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"), 0, 0, 88);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("ChangeCodePopupMenu"));
    const auto item = [this](const char* Name, const QString& Caption, std::function<void()> Slot) {
        QAction* a = PopupMenu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        // The menu's own handling ends before a command that opens a dialog.
        if (Slot) connect(a, &QAction::triggered, this, [this, Slot] { QTimer::singleShot(0, this, Slot); });
        return a;
    };
    // The header part.
    item("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), nullptr);
    item("ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"), [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(ChangeCodeListView);
    });
    item("FontPopItem", QStringLiteral("フォント設定(&H)"), [this] { ShowSetControlFont(); });
    item("Help_M1_PopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60915210); });
    M1_EndPopItem = PopupMenu->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    // The rows part.
    item("M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"), nullptr);
    item("ChangePopItem", QStringLiteral("変更(&Y)"), [this] { SetChangeCode(); });
    item("ExecPopItem", QStringLiteral("実行(&H)"), [this] { ExecBtnClick(); });
    item("ClosePopItem", QStringLiteral("閉じる(&B)"), [this] { CloseBtn->click(); });
    item("Help_M2_PopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60915220); });
    ChangeCodeListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ChangeCodeListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
        bool handled = false;
        ListViewContextPopup(ChangeCodeListView,
                             ChangeCodeListView->viewport()->mapTo(ChangeCodeListView, Pos), handled,
                             PopupMenu, M1_EndPopItem);
    });
    QHeaderView* header = ChangeCodeListView->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& Pos) {
        bool handled = false;
        ListViewContextPopup(ChangeCodeListView, header->viewport()->mapTo(ChangeCodeListView, Pos), handled,
                             PopupMenu, M1_EndPopItem);
    });

    connect(GetOptionBtn, &QPushButton::clicked, this, [this] { SetOptionStr(); });
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { SetChangeCode(); });
    connect(ExecBtn, &QPushButton::clicked, this, [this] { ExecBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        CSV_OptionResult = false;
        close();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelp); });
    connect(ChangeCodeListView, &QTreeWidget::itemDoubleClicked, this, [this] { SetChangeCode(); });
    ChangeCodeListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        if (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
        if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return;
        SetChangeCode();
        Key = 0;
    };
    SetSelfRegPath(QStringLiteral("CSV_Option"));
    ReportErrors(kUnit, "FormCreate", this, [&] { RegisRead(); });
}

TCSV_OptionForm::~TCSV_OptionForm() {
    ChangeCodeListView->clear();
}

void TCSV_OptionForm::Layout() {
    const int w = width(), h = height();
    const int buttonsLeft = w - 96;
    ChangeCodeListView->setGeometry(8, 60, buttonsLeft - 16, h - 60 - 44);
    ChangeBtn->move(buttonsLeft, 60);
    InvalidCheck->setGeometry(buttonsLeft, 96, 88, 20);
    ExecBtn->move(buttonsLeft, h - 44 - 3 * 30);
    CloseBtn->move(buttonsLeft, h - 44 - 2 * 30);
    HelpBtn->move(buttonsLeft, h - 44 - 30);
    GetOptionBtn->move(8, h - 36);
    OptionStrLabel->setGeometry(164, h - 32, w - 172, 20);
}

void TCSV_OptionForm::AddRow(const QString& Object, const QString& Change, bool Checked) {
    auto* row = new QTreeWidgetItem(QStringList{Number(ChangeCodeListView->Count()), Object, Change});
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(ccNo, Checked ? Qt::Checked : Qt::Unchecked);
    ChangeCodeListView->addTopLevelItem(row);
}

void TCSV_OptionForm::SetControlFromOptionStr() {
    TCSV_EditForm* edit = CSV_EditDatas().CSV_EditForm;
    if (!edit) return;
    TCSVFile_EditInfo info;
    TCSV_EditForm::CalcFieldOption(ResultOptionStr, info, false);
    DblQuartComboBox->setCurrentIndex(std::clamp<int>(info.DblQuartType, 0, 5));
    const TCSVOption bits[kRows] = {coCRLF, coCR, coLF, coCodeA, coCodeB, coCodeC};
    const QByteArray* objects[3] = {&info.CodeA_S0, &info.CodeB_S0, &info.CodeC_S0};
    const QByteArray* changes[kRows] = {&info.CRLF_S,  &info.CR_S,    &info.LF_S,
                                        &info.CodeA_S, &info.CodeB_S, &info.CodeC_S};
    for (int32_t i = 0; i < kRows && i < ChangeCodeListView->Count(); ++i) {
        QTreeWidgetItem* row = ChangeCodeListView->Item(i);
        row->setCheckState(ccNo, info.CSVOption.Contains(bits[i]) ? Qt::Checked : Qt::Unchecked);
        row->setText(ccObject, i < 3 ? kLineEndObjects[i] : FromSJis(*objects[i - 3]));
        row->setText(ccChange, FromSJis(*changes[i]));
    }
}

void TCSV_OptionForm::SetOptionStr() {
    ReportErrors(kUnit, "SetOptionStr", this, [&] {
        QString s;
        GetDblQuartTypeStr(DblQuartComboBox->currentIndex(), s);
        for (int32_t i = 0; i < kRows && i < ChangeCodeListView->Count(); ++i) {
            const QTreeWidgetItem* row = ChangeCodeListView->Item(i);
            s += kTab + Mark(row->checkState(ccNo) == Qt::Checked);
            if (i >= 3) s += row->text(ccObject) + kTab;
            s += row->text(ccChange);
        }
        OptionStrLabel->setText(s);
    });
}

void TCSV_OptionForm::SetChangeCode() {
    ReportErrors(kUnit, "SetChangeCode", this, [&] {
        auto* d = new TCSV_SetChangeCodeForm(GetOwnerHandle(this));
        struct Release {
            TCSV_SetChangeCodeForm* d;
            ~Release() { delete d; }
        } release{d};
        d->SetType = 0;
        ChangeCodeListView->setFocus();
        if (ChangeCodeListView->Count() == 0) return;
        if (ChangeCodeListView->ItemIndex() < 0) ChangeCodeListView->ItemIndex_Power(0);
        const int32_t index = ChangeCodeListView->ItemIndex();
        QTreeWidgetItem* row = ChangeCodeListView->Item(index);
        d->CodeType = index >= 3 ? 1 : 0;
        d->ObjectEdit->setText(row->text(ccObject));
        d->ObjectEdit->setEnabled(d->CodeType == 1);
        d->ChangeEdit->setText(row->text(ccChange));
        d->DialogParent = this;
        d->exec();
        if (!d->CSV_SetChangeCodeResult) return;
        if (d->CodeType == 1) row->setText(ccObject, d->ObjectEdit->text());
        row->setText(ccChange, d->ChangeEdit->text());
    });
}

void TCSV_OptionForm::ExecBtnClick() {
    bool go = false;
    ReportErrors(kUnit, "ExecBtnClick", this, [&] {
        SetOptionStr();
        ResultOptionStr = OptionStrLabel->text();
        CSV_OptionResult = true;
        RegisWrite();
        go = true;
    });
    if (go) SetFieldOption();
}

void TCSV_OptionForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    if (Event->type() != QEvent::WindowStateChange || isMinimized()) return;
    if (static_cast<QWindowStateChangeEvent*>(Event)->oldState() & Qt::WindowMinimized)
        if (TCSV_EditForm* edit = CSV_EditDatas().CSV_EditForm) edit->RestoreBeforeDialog(this);
}

void TCSV_OptionForm::SetFieldOption() {
    ReportErrors(kUnit, "SetFieldOption", this, [&] {
        TCSV_EditForm* edit = CSV_EditDatas().CSV_EditForm;
        if (!edit) return;
        if (edit->isMinimized()) {
            edit->showNormal();
            Delay(1000);
            if (MessageDlgCenterPos(QStringLiteral("オプション設定を実行しますか？"), mtConfirmation, mbYesNo,
                                    mbYes, this) != mrYes)
                return;
            activateWindow();
        }
        const int32_t row = edit->CSVListView->ItemIndex();
        if (row >= 0)
            edit->SetCell(row, TCSV_EditForm::ceOption,
                          InvalidCheck->isChecked() ? QString() : ResultOptionStr);
    });
}

void TCSV_OptionForm::ShowSetControlFont() {
    ReportErrors(kUnit, "ShowSetControlFont", this, [&] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ControlFontDatas().TempControlFontShowType = cfsCSV_Option;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        main->ShowSetControlFontForm(this, QStringLiteral("項目オプション"), nullptr, ChangeCodeListView,
                                     ChangeCodeListView, QStringLiteral("FieldOption"));
    });
}

// ---------------------------------------------------------------- stored state

void TCSV_OptionForm::RegisRead() {
    ChangeCodeListView->clear();
    TRegistry* reg = AppRegistry();
    const bool open = reg && reg->OpenKey(SelfRegPath_Common, false);
    const auto exists = [&](const QString& Name) { return open && reg->ValueExists(Name); };
    const auto text = [&](const QString& Name, const QString& Default) {
        QString s = Default;
        if (open) StringNameRead(Name, Default, s);
        return s;
    };
    const auto flag = [&](const QString& Name) { return open && BoolRead(Name, false); };
    DblQuartComboBox->setCurrentIndex(open ? std::clamp(IntegerRead(QStringLiteral("DoubleQuart"), 0), 0, 5)
                                           : 0);
    OptionStrLabel->setText(text(QStringLiteral("OptionStr"), QString()));
    InvalidCheck->setChecked(flag(QStringLiteral("Invalid")));
    // A count is taken only as far as rows were stored, and never below the six replacements: a
    // damaged value must not build rows nobody wrote.
    int32_t count = open ? std::clamp(IntegerRead(QStringLiteral("ChangeCodeListCount"), 5), 0, kMaxRows) : 0;
    for (int32_t n = kRows + 1; n <= count; ++n) {
        const QString k = QString::number(n);
        if (!exists(k + QStringLiteral("Checked")) && !exists(k + QStringLiteral("OriginalData")) &&
            !exists(k + QStringLiteral("ChangeData"))) {
            count = n - 1;
            break;
        }
    }
    count = std::max(count, kRows);
    for (int32_t i = 0; i < count; ++i) {
        const QString k = QString::number(i + 1);
        const QString object = i < 3       ? kLineEndObjects[i]
                               : i < kRows ? QString()
                                           : text(k + QStringLiteral("OriginalData"), QString());
        AddRow(object, text(k + QStringLiteral("ChangeData"), i < 3 ? kLineEndDefaults[i] : QString()),
               flag(k + QStringLiteral("Checked")));
    }
    if (open) {
        ChangeCodeListView->setColumnWidth(ccNo, IntegerRead(QStringLiteral("ColWidth0"), 40));
        ChangeCodeListView->setColumnWidth(ccObject, IntegerRead(QStringLiteral("ColWidth1"), 100));
        ChangeCodeListView->setColumnWidth(ccChange, IntegerRead(QStringLiteral("ColWidth2"), 100));
        const int32_t size = IntegerRead(QStringLiteral("FontSize"), 10);
        ChangeCodeListView->setFont(QFont(text(QStringLiteral("FontName"), QStringLiteral("ＭＳ Ｐゴシック")),
                                          size > 0 && size < 200 ? size : 10));
        reg->CloseKey();
    }
}

void TCSV_OptionForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteInteger(QStringLiteral("DoubleQuart"), DblQuartComboBox->currentIndex());
    reg->WriteString(QStringLiteral("OptionStr"), OptionStrLabel->text());
    reg->WriteBool(QStringLiteral("Invalid"), InvalidCheck->isChecked());
    reg->WriteInteger(QStringLiteral("ChangeCodeListCount"), ChangeCodeListView->Count());
    for (int32_t i = 0; i < ChangeCodeListView->Count(); ++i) {
        const QTreeWidgetItem* row = ChangeCodeListView->Item(i);
        const QString k = QString::number(i + 1);
        reg->WriteBool(k + QStringLiteral("Checked"), row->checkState(ccNo) == Qt::Checked);
        reg->WriteString(k + QStringLiteral("OriginalData"), row->text(ccObject));
        reg->WriteString(k + QStringLiteral("ChangeData"), row->text(ccChange));
    }
    reg->CloseKey();
}

void TCSV_OptionForm::RegisWriteClose() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteInteger(QStringLiteral("ColWidth0"), ChangeCodeListView->columnWidth(ccNo));
    reg->WriteInteger(QStringLiteral("ColWidth1"), ChangeCodeListView->columnWidth(ccObject));
    reg->WriteInteger(QStringLiteral("ColWidth2"), ChangeCodeListView->columnWidth(ccChange));
    reg->WriteString(QStringLiteral("FontName"), ChangeCodeListView->font().family());
    reg->WriteInteger(QStringLiteral("FontSize"), ChangeCodeListView->font().pointSize());
    reg->CloseKey();
}

// ---------------------------------------------------------------- life cycle

void TCSV_OptionForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    if (Event->spontaneous()) return;
    ReportErrors(kUnit, "FormShow", this, [&] {
        CSV_OptionResult = false;
        OptionStrLabel->setText(ResultOptionStr);
        SetControlFromOptionStr();
        TCSV_EditForm* edit = CSV_EditDatas().CSV_EditForm;
        StandardForm =
            edit && edit->isVisible() ? static_cast<QWidget*>(edit) : MirezaDatas().MainForm.data();
        ReadPosSize(QString(), 530, 311, true, true);
        Opened = true;
        setWindowTitle(GetCaption(TempCaption));
        ChangeCodeListView->setFocus();
        if (ChangeCodeListView->ItemIndex() < 0 && ChangeCodeListView->Count() > 0)
            ChangeCodeListView->SetItemIndex(0);
    });
}

void TCSV_OptionForm::done(int Result) {
    ReportErrors(kUnit, "FormClose", this, [&] {
        // The font dialog works on this list: it goes with it.
        if (TControlFontForm* d = ControlFontDatas().ControlFontForm;
            d && d->ObjectListView == ChangeCodeListView)
            d->close();
        RegisWriteClose();
        WritePosSize(QString());
    });
    TDlgForm::done(Result);
}

void TCSV_OptionForm::resizeEvent(QResizeEvent* Event) {
    TDlgForm::resizeEvent(Event);
    Layout();
}

void TCSV_OptionForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        DoShowHelp(kHelp);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

bool TCSV_OptionForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate) setWindowTitle(GetCaption(TempCaption));
    return TDlgForm::event(Event);
}
