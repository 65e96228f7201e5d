/*
 * Lets the user pick one colour, from a fixed palette or from Qt's colour dialog, and hands it
 * back as a number with red in the low byte. Each list item carries its colour as item data;
 * selecting a row passes that number to ShowPanel, which keeps it in panelColor_. Later steps read
 * panelColor_ and not the list, so a colour without a row can be shown and returned too. The
 * caller sets CF_Left and CF_Top before showing the form and reads ResultColor after OK.
 */
#include "ColorF.h"

#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

namespace {

// The low byte is red: 0xF0CAA6 is red 0xA6 (166), green 0xCA (202), blue 0xF0 (240). The order of
// the entries is the order of the rows.
constexpr TNamedColor kColors[] = {
    {0x000000, "Black"},  {0x000080, "Maroon"},  {0x008000, "Green"},   {0x008080, "Olive"},
    {0x800000, "Navy"},   {0x800080, "Purple"},  {0x808000, "Teal"},    {0x808080, "Gray"},
    {0xC0C0C0, "Silver"}, {0x0000FF, "Red"},     {0x00FF00, "Lime"},    {0x00FFFF, "Yellow"},
    {0xFF0000, "Blue"},   {0xFF00FF, "Fuchsia"}, {0xFFFF00, "Aqua"},    {0xFFFFFF, "White"},
    {0xC0DCC0, "Money Green"}, {0xF0CAA6, "Sky Blue"}, {0xF0FBFF, "Cream"}, {0xA4A0A0, "Med Gray"},
};

// Reads the low three bytes; a high byte is left out of the shown colour, though panelColor_ still
// keeps it.
QColor ToQColor(uint32_t C) {
    return QColor(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF));
}
uint32_t FromQColor(const QColor& C) {
    return uint32_t(C.red()) | uint32_t(C.green()) << 8 | uint32_t(C.blue()) << 16;
}

// Giving List as the parent appends the item and makes the list its owner. The colour is stored as
// qulonglong because the lookups compare it through toULongLong.
QListWidgetItem* AddColorItem(QListWidget* List, uint32_t Color, const QString& Name) {
    QPixmap swatch(16, 12);
    swatch.fill(ToQColor(Color));
    // The unnamed painter ends with this statement, so drawing is finished before the pixmap goes
    // into the icon. A one-pixel pen on a 15 by 11 rectangle outlines the full 16 by 12 swatch.
    QPainter(&swatch).drawRect(0, 0, 15, 11);
    auto* item = new QListWidgetItem(QIcon(swatch), Name, List);
    item->setData(Qt::UserRole, qulonglong(Color));
    return item;
}

} // namespace

const TNamedColor* ColorBoxColors(int& Count) {
    Count = int(std::size(kColors));
    return kColors;
}

TColorForm::TColorForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ColorForm"));
    setWindowTitle(QStringLiteral("色の設定"));
    TempCaption = windowTitle();
    SetColorBox = new QListWidget(this);
    SetColorBox->setObjectName(QStringLiteral("SetColorBox"));
    for (const TNamedColor& c : kColors) AddColorItem(SetColorBox, c.Color, QString::fromLatin1(c.Name));
    ColorPanel = new QFrame(this);
    ColorPanel->setObjectName(QStringLiteral("ColorPanel"));
    ColorPanel->setFrameShape(QFrame::Panel);
    ColorPanel->setFrameShadow(QFrame::Sunken);
    ColorPanel->setAutoFillBackground(true);
    ColorPanel->setMinimumSize(60, 40);
    const auto button = [this](const char* Name, const QString& Text) {
        auto* b = new QPushButton(Text, this);
        b->setObjectName(QString::fromLatin1(Name));
        return b;
    };
    DilalgoBtn = button("DilalgoBtn", QStringLiteral("色リストにない色を探す(&H)"));
    OKBtn = button("OKBtn", QStringLiteral("OK(&/)"));
    OKBtn->setDefault(true);
    CancelBtn = button("CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(SetColorBox, 1);
    top->addWidget(ColorPanel);
    layout->addLayout(top);
    layout->addWidget(DilalgoBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(SetColorBox, &QListWidget::currentRowChanged, this, [this] { SetColorBoxSelect(); });
    connect(DilalgoBtn, &QPushButton::clicked, this, &TColorForm::DilalgoBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TColorForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TColorForm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60801000); });
    resize(320, 260);
}

void TColorForm::ShowPanel(uint32_t Color) {
    panelColor_ = Color;
    QPalette p = ColorPanel->palette();
    p.setColor(QPalette::Window, ToQColor(Color));
    ColorPanel->setPalette(p);
}

// Selecting a row already updates the panel through currentRowChanged. The last call is still
// needed when the colour has no row, or when its row was current and no signal comes.
void TColorForm::SetColor(uint32_t Color) {
    for (int i = 0; i < SetColorBox->count(); ++i)
        if (SetColorBox->item(i)->data(Qt::UserRole).toULongLong() == Color) {
            SetColorBox->setCurrentRow(i);
            break;
        }
    ShowPanel(Color);
}

void TColorForm::SetColorBoxSelect() {
    if (QListWidgetItem* item = SetColorBox->currentItem()) ShowPanel(uint32_t(item->data(Qt::UserRole).toULongLong()));
}

void TColorForm::DilalgoBtnClick() {
    ReportErrors("ColorF", "DilalgoBtnClick", this, [&] {
        QColorDialog dialog(ToQColor(panelColor_), this);
        dialog.setObjectName(QStringLiteral("ColorDialog"));
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted) return;
        const uint32_t chosen = FromQColor(dialog.currentColor());
        // A colour the list lacks becomes its own entry, selected.
        bool listed = false;
        for (int i = 0; i < SetColorBox->count() && !listed; ++i)
            listed = SetColorBox->item(i)->data(Qt::UserRole).toULongLong() == chosen;
        if (!listed)
            AddColorItem(SetColorBox, chosen,
                         QStringLiteral("$%1").arg(qulonglong(chosen), 8, 16, QLatin1Char('0')).toUpper());
        // Runs after the entry is added, so the search in SetColor finds and selects it. A new
        // entry is named by its number: pure red gives "$000000FF".
        SetColor(chosen);
    });
}

void TColorForm::OKBtnClick() {
    ResultColor = panelColor_;
    Execute = true;
    accept();
}

// Clears a true left by an earlier OK on the same form.
void TColorForm::CancelBtnClick() {
    Execute = false;
    reject();
}

void TColorForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    move(CF_Left, CF_Top);
}

void TColorForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // The caption is made from the stored title each time, not from the last caption shown, so
    // additions cannot pile up.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) setWindowTitle(GetCaption(TempCaption));
}

void TColorForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(60801000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
