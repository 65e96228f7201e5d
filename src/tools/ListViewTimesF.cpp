// The time-format dialog: its controls, filling from the target's date-time columns, choosing the
// types per row with an example, and re-rendering the checked columns at OK.
#include "ListViewTimesF.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ListViewLayout.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"

namespace {

constexpr int kHelpContext = 60808000;

} // namespace

QString ListViewTimesShowTypeName(TListViewTimesShowType Type) {
    // Indexed by the enum value, so the names must stay in the enum's order; a value past
    // lvtsBookMark gives a null string. showEvent reads the window position under this name and
    // closeEvent writes it back under the same one, so changing a name orphans the stored
    // position.
    static const char* const names[] = {"WorkFiler",  "WindowsList",     "SearchData",        "RecentFiles", "IndWorkDir",
                                        "Folder",     "DiskSearchFiles", "DefinedSearchFile", "BookMark"};
    return Type <= lvtsBookMark ? QString::fromLatin1(names[Type]) : QString();
}

// The form does not enter itself in ListViewTimesDatas, although closeEvent and the destructor
// take it out again. The rows stay empty until the Object fields are set and SetInit runs.
TListViewTimesForm::TListViewTimesForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ListViewTimesForm"));
    setModal(false);
    BuildControls();
}

// Covers a form deleted without a close. The comparison keeps a newer dialog registered when an
// older one is destroyed late.
TListViewTimesForm::~TListViewTimesForm() {
    if (ListViewTimesDatas().ListViewTimesForm == this) ListViewTimesDatas().ListViewTimesForm = nullptr;
}

// Runs once, from the constructor: the other methods use the list, the button groups and the label
// without null checks.
void TListViewTimesForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("(&Y)時間項目リスト ： 設定する項目をチェックしてください"), this);
    layout->addWidget(hint);
    auto* body = new QHBoxLayout;
    TimeItemListView = new TM_ListView(this);
    TimeItemListView->setObjectName(QStringLiteral("TimeItemListView"));
    TimeItemListView->setColumnCount(2);
    TimeItemListView->setHeaderLabels({QStringLiteral("No"), QStringLiteral("時間項目")});
    TimeItemListView->setRootIsDecorated(false);
    TimeItemListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    TimeItemListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TimeItemListView->SetCheckboxes(true);
    // A row's index is also its index in YearTypes, HourTypes and TempOrders, so the rows must
    // never be reordered.
    TimeItemListView->SetCanSortOnColClick(false);
    hint->setBuddy(TimeItemListView);
    body->addWidget(TimeItemListView, 1);

    // Builds one radio group whose button ids are the choice indexes 0 to 3. These ids are the
    // type bytes themselves, so a click on the second year choice stores 1; reordering the choices
    // would change the meaning of stored types.
    const auto group = [this](QGroupBox*& Box, QButtonGroup*& Buttons, const char* Name, const QString& Title,
                              const QStringList& Choices) {
        Box = new QGroupBox(Title, this);
        Box->setObjectName(QString::fromLatin1(Name));
        Buttons = new QButtonGroup(Box);
        auto* v = new QVBoxLayout(Box);
        for (int i = 0; i < Choices.size(); ++i) {
            auto* b = new QRadioButton(Choices[i], Box);
            Buttons->addButton(b, i);
            v->addWidget(b);
        }
    };
    group(YearRadioGroup, YearButtons, "YearRadioGroup", QStringLiteral(" 年月日(&H) "),
          {QStringLiteral("年月日"), QStringLiteral("月日"), QStringLiteral("日"), QStringLiteral("なし")});
    group(HourRadioGroup, HourButtons, "HourRadioGroup", QStringLiteral(" 時分秒(&J) "),
          {QStringLiteral("時分秒"), QStringLiteral("時分"), QStringLiteral("時"), QStringLiteral("なし")});
    body->addWidget(YearRadioGroup);
    body->addWidget(HourRadioGroup);
    layout->addLayout(body, 1);
    auto* example = new QGroupBox(QStringLiteral(" 表示例： "), this);
    auto* exampleLayout = new QHBoxLayout(example);
    DateTimeLabel = new QLabel(example);
    DateTimeLabel->setObjectName(QStringLiteral("DateTimeLabel"));
    exampleLayout->addWidget(DateTimeLabel);
    layout->addWidget(example);

    auto* bottom = new QHBoxLayout;
    OK_CloseCheck = new QCheckBox(QStringLiteral("OKで閉じる(&C)"), this);
    OK_CloseCheck->setObjectName(QStringLiteral("OK_CloseCheck"));
    bottom->addWidget(OK_CloseCheck);
    bottom->addStretch(1);
    const auto button = [this](QPushButton*& B, const char* Name, const QString& Caption, auto Slot) {
        B = new QPushButton(Caption, this);
        B->setObjectName(QString::fromLatin1(Name));
        // An auto-default button would take over the Enter key when it gets the focus; this way
        // Enter stays with OkBtn.
        B->setAutoDefault(false);
        connect(B, &QPushButton::clicked, this, Slot);
        return B;
    };
    bottom->addWidget(button(OkBtn, "OkBtn", QStringLiteral("OK(&/)"), [this] {
        ReportErrors("ListViewTimesF", "OkBtnClick", this, [&] { Execute(); });
        if (OK_CloseCheck->isChecked()) close();
        else {
            // The dialog stays open after OK and the types are already in the window's arrays, so
            // this button can no longer cancel them and is relabelled as a plain close.
            CancelBtn->setText(QStringLiteral("閉じる"));
            activateWindow();
            TimeItemListView->setFocus();
        }
    }));
    bottom->addWidget(button(CancelBtn, "CancelBtn", QStringLiteral("キャンセル"), [this] { close(); }));
    bottom->addWidget(button(HelpBtn, "HelpBtn", QStringLiteral("ヘルプ"), [] { DoShowHelp(kHelpContext); }));
    OkBtn->setDefault(true);
    layout->addLayout(bottom);

    connect(TimeItemListView, &QTreeWidget::currentItemChanged, this, [this] { ShowRow(); });
    // Space with Ctrl or Alt passes through untouched; Shift does not prevent the toggle. Key is
    // cleared only when a check box was really flipped.
    TimeItemListView->OnKeyDown = [](TM_ListView* Sender, int& Key, Qt::KeyboardModifiers Shift) {
        if (Key == Qt::Key_Space && !(Shift & (Qt::ControlModifier | Qt::AltModifier)) && ToggleCurrentCheck(Sender))
            Key = 0;
    };
    // idClicked comes only from a user's click, not from setChecked, so ShowRow can set the
    // buttons without writing into the arrays. For the same reason the forced hour type below has
    // to be stored by hand.
    connect(YearButtons, &QButtonGroup::idClicked, this, [this](int Id) {
        const int32_t row = Row();
        if (row < 0 || size_t(row) >= YearTypes.size()) return;
        YearTypes[size_t(row)] = uint8_t(Id);
        // Year type 2 (day only) goes with hour type 3 (none), and the hour group is locked.
        // Choosing another year type unlocks the group but leaves the hour type at 3; the earlier
        // choice is not restored.
        if (Id == 2) {
            HourButtons->button(3)->setChecked(true);
            HourTypes[size_t(row)] = 3;
        }
        HourRadioGroup->setEnabled(Id != 2);
        ShowTime();
    });
    connect(HourButtons, &QButtonGroup::idClicked, this, [this](int Id) {
        const int32_t row = Row();
        if (row < 0 || size_t(row) >= HourTypes.size()) return;
        HourTypes[size_t(row)] = uint8_t(Id);
        ShowTime();
    });
    resize(DefaultSize());
}

QSize TListViewTimesForm::DefaultSize() const {
    // 360 x 258, or more when the controls need more in the dialog's font: no button is cut.
    return QSize(360, 258).expandedTo(minimumSizeHint());
}

int32_t TListViewTimesForm::Row() const {
    QTreeWidgetItem* it = TimeItemListView->currentItem();
    return it ? TimeItemListView->indexOfTopLevelItem(it) : -1;
}

void TListViewTimesForm::ShowRow() {
    const int32_t row = Row();
    if (row < 0 || size_t(row) >= YearTypes.size()) return;
    // The groups have buttons for ids 0 to 3 only, and button() returns null for any other id, so
    // a larger stored byte is shown as 3.
    const uint8_t year = std::min<uint8_t>(YearTypes[size_t(row)], 3), hour = std::min<uint8_t>(HourTypes[size_t(row)], 3);
    YearButtons->button(year)->setChecked(true);
    HourButtons->button(year == 2 ? 3 : hour)->setChecked(true);
    HourRadioGroup->setEnabled(year != 2);
    ShowTime();
}

void TListViewTimesForm::ShowTime() {
    const int32_t row = Row();
    if (row < 0 || size_t(row) >= YearTypes.size()) {
        DateTimeLabel->clear();
        return;
    }
    // The example is the current time as full text, which SetTimeStr then shortens in place with
    // the row's two types.
    QString text = DateTimeToStr(DateTimeFromQDateTime(QDateTime::currentDateTime()));
    SetTimeStr(text, YearTypes[size_t(row)], HourTypes[size_t(row)]);
    DateTimeLabel->setText(text);
}

void TListViewTimesForm::SetInit() {
    Filling = true;
    TimeItemListView->clear();
    // The smallest of the three counts, so that a pair index below p is valid in both type spans.
    const int32_t p = std::min<int32_t>({ObjectTimeItemCount, int32_t(ObjectYearTypes.size()),
                                         int32_t(ObjectHourTypes.size())});
    YearTypes.assign(size_t(std::max(p, 0)), 0);
    HourTypes.assign(size_t(std::max(p, 0)), 1);
    TempOrders.assign(size_t(std::max(p, 0)), 0);
    int32_t count = 0;
    // A target without column kinds gives an empty list. Otherwise the display columns are scanned
    // from left to right, and at most p date-time columns become rows.
    if (const TListColumnKinds* kinds = ListColumnKindsOf(ObjectView.data()))
        for (int32_t i = 0; i < std::min(ObjectShowItemCount, ListColumnCount(ObjectView)) && count < p; ++i) {
            if (kinds->ColumnTypes[size_t(i)] != siTime) continue;
            const QString caption = ListColumnCaption(ObjectView, i);
            auto* item = new QTreeWidgetItem(TimeItemListView);
            item->setText(0, QString::number(count + 1));
            item->setText(1, caption);
            item->setCheckState(0, Qt::Unchecked);
            // Display columns can be moved, so the row number does not tell the pair. The raw
            // column is looked up by caption, and raw columns start at ObjectShowItemCount: with 8
            // shown columns, raw column 9 is pair 1. A result outside 0 to p-1 falls back to pair
            // 0.
            const int32_t raw = GetTimeColumnIndexFrom(ObjectView, caption, ObjectShowItemCount);
            const int32_t pair = raw > 0 ? raw - ObjectShowItemCount : 0;
            const size_t row = size_t(count);
            TempOrders[row] = pair >= 0 && pair < p ? pair : 0;
            // The rows work on copies, so choices made in the dialog reach the window only through
            // Execute.
            YearTypes[row] = ObjectYearTypes[size_t(TempOrders[row])];
            HourTypes[row] = ObjectHourTypes[size_t(TempOrders[row])];
            ++count;
        }
    Filling = false;
    ListView_ModifyColumnWidth(TimeItemListView);
    if (TimeItemListView->topLevelItemCount() > 0)
        TimeItemListView->setCurrentItem(TimeItemListView->topLevelItem(0));
    ShowRow();
}

// Does not fill the rows; SetInit has to run first. Showing is set before show() because showEvent
// runs inside that call.
void TListViewTimesForm::ShowModeless() {
    Showing = true;
    show();
    raise();
    activateWindow();
}

void TListViewTimesForm::Execute() {
    // ObjectView turns null by itself when the list is destroyed, but ObjectColumnInfos and the
    // two spans do not, so their storage must live at least as long as the list.
    if (!ObjectView || !ObjectColumnInfos) return;
    const int32_t rows = std::min<int32_t>(TimeItemListView->topLevelItemCount(), int32_t(TempOrders.size()));
    for (int32_t i = 0; i < rows; ++i) {
        if (TimeItemListView->topLevelItem(i)->checkState(0) != Qt::Checked) continue;
        // Row and pair can differ: if row 0 has TempOrders[0] = 1, its types go to entry 1 of the
        // window's arrays, and unchecked rows leave their pairs alone.
        const size_t pair = size_t(TempOrders[size_t(i)]);
        ObjectYearTypes[pair] = YearTypes[size_t(i)];
        ObjectHourTypes[pair] = HourTypes[size_t(i)];
        // Copied after the two writes above, inside the loop, so that SetTimeColumn renders with
        // the types just stored.
        const std::vector<uint8_t> years(ObjectYearTypes.begin(), ObjectYearTypes.end());
        const std::vector<uint8_t> hours(ObjectHourTypes.begin(), ObjectHourTypes.end());
        SetTimeColumn(ObjectView, i, int32_t(pair), *ObjectColumnInfos, years, hours);
    }
    // Sent after all checked rows are done, once per OK, even when no row was checked.
    emit Applied(ObjectView);
}

void TListViewTimesForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window; reloading then would undo the user's position and check box.
    if (Event->spontaneous()) return;
    // RegName is part of the registry path, so the caller must set it before the dialog is shown.
    SetSelfRegPath(QStringLiteral("ListViewTimes\\") + RegName);
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, false))
        OK_CloseCheck->setChecked(BoolRead(QStringLiteral("OK_Close"), false));
    TListViewTimesDatas& d = ListViewTimesDatas();
    StandardForm = d.TempStandardForm_LVTimes ? d.TempStandardForm_LVTimes.data() : MirezaDatas().MainForm.data();
    // Kept as a member because closeEvent needs the same name, and the shared Temp value may have
    // been changed for another window by then.
    ListViewTimesShowType = d.TempListViewTimesShowType;
    const QSize defaultSize = DefaultSize();
    ReadPosSize(ListViewTimesShowTypeName(ListViewTimesShowType), defaultSize.width(), defaultSize.height(), true,
                true);
    Opened = true;
    setWindowTitle(GetCaption(TempCaption));
    if (TimeItemListView->topLevelItemCount() > 0) TimeItemListView->setCurrentItem(TimeItemListView->topLevelItem(0));
    TimeItemListView->setFocus();
}

void TListViewTimesForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(kHelpContext);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

void TListViewTimesForm::closeEvent(QCloseEvent* Event) {
    ReportErrors("ListViewTimesF", "FormClose", this, [&] {
        if (TRegistry* reg = AppRegistry()) {
            // Deleting the key first drops whatever else it held; it is then created again with
            // OK_Close as its value.
            reg->DeleteKey(SelfRegPath_Common);
            if (reg->OpenKey(SelfRegPath_Common, true))
                reg->WriteBool(QStringLiteral("OK_Close"), OK_CloseCheck->isChecked());
        }
        WritePosSize(ListViewTimesShowTypeName(ListViewTimesShowType));
    });
    TDlgForm::closeEvent(Event);
    Showing = false;
    // deleteLater frees the form only when control is back in the event loop, so the shared
    // pointer is cleared now and nobody picks up a closing dialog. The form must therefore be
    // created with new.
    if (ListViewTimesDatas().ListViewTimesForm == this) ListViewTimesDatas().ListViewTimesForm = nullptr;
    deleteLater();
}
