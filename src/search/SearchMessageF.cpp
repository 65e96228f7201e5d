/*
 * Builds a modal message box of four text labels, an icon and two buttons, and places them by hand
 * from the measured label sizes. The caller fills in the texts and MessageType, then calls
 * SetSize, which fixes the width, the label positions and the buttons in that order. A button
 * click stores its result number in SearchMessageResult before it closes the dialog.
 */
#include "SearchMessageF.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "Mireza_Stds.h"

TSearchMessageForm::TSearchMessageForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("SearchMessageForm"));
    TempCaption = QStringLiteral("検索情報");
    setWindowTitle(GetCaption(TempCaption));
    setModal(true);
    // Plain text keeps Qt from reading a searched word such as "<b>" as markup.
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    Label1 = label("Label1");
    Label2 = label("Label2");
    Label3 = label("Label3");
    LabelW1 = label("LabelW1");
    Image1 = label("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Image1->setGeometry(32, 16, 32, 32);
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("No"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

// The order matters: Msg must be in its label before anything is measured, and the buttons are
// centred in the final width and placed under labels that have already been moved.
void TSearchMessageForm::SetSize(bool Selecting) {
    LabelW1->setText(Msg);
    for (QLabel* l : {Label1, Label2, Label3, LabelW1})
        l->adjustSize();
    SetFormWidth();
    SetHeights();
    SetButtonPos(Selecting);
}

// The box grows but does not shrink towards its labels: a widest label of 300 asks for 420, and a
// box already 500 wide stays at 500. The screen limit comes last, so it wins over both.
void TSearchMessageForm::SetFormWidth() {
    int32_t widest = 0;
    for (QLabel* l : {Label1, Label2, Label3, LabelW1})
        widest = std::max(widest, int32_t(l->sizeHint().width()));
    int32_t w = std::max(int32_t(width()), widest + 100 + 20);
    if (const QScreen* s = screen() ? screen() : QApplication::primaryScreen())
        w = std::min(w, int32_t(s->geometry().width()) - 10);
    resize(w, height());
}

// Steps are counted in h, one and a half heights of Label1. With a label height of 20, h is 30 and
// the tops are 16, 76, 106 and 166.
void TSearchMessageForm::SetHeights() {
    const int32_t h = Label1->sizeHint().height() * 3 / 2;
    Label1->move(100, 16);
    LabelW1->move(100, 2 * h + 16);
    Label2->move(100, 3 * h + 16);
    Label3->move(100, 5 * h + 16);
    for (QLabel* l : {Label1, Label2, Label3, LabelW1})
        l->resize(l->sizeHint());
}

void TSearchMessageForm::SetButtonPos(bool Selecting) {
    const int32_t bw = std::max(75, int32_t(Button1->sizeHint().width()));
    const int32_t bh = Button1->sizeHint().height();
    int32_t top = 0;
    if (Selecting) {
        Button1->setText(QStringLiteral("Yes"));
        Button2->setText(QStringLiteral("No"));
        Label3->setVisible(true);
        Button2->setVisible(true);
        top = Label3->y() + Label3->height() + 24;
        // The pair is centred as one block with a gap of 10: in a width of 420 with buttons of 75,
        // the block is 160 wide and starts at 130, the second button at 215.
        const int32_t left = (width() - (2 * bw + 10)) / 2;
        Button1->setGeometry(left, top, bw, bh);
        Button2->setGeometry(left + bw + 10, top, bw, bh);
    } else {
        Button1->setText(QStringLiteral("Ok"));
        Label3->setVisible(false);
        Button2->setVisible(false);
        // Label3 is hidden in a notice, so the button follows Label2 and the box ends up shorter.
        top = Label2->y() + Label2->height() + 24;
        Button1->setGeometry((width() - bw) / 2, top, bw, bh);
    }
    resize(width(), top + bh + 16);
}

void TSearchMessageForm::Button1Click() {
    // The result depends on MessageType, not on the layout, so MessageType has to be 1 whenever
    // SetSize was called with Selecting true.
    SearchMessageResult = MessageType == 1 ? 6 : 1;
    accept();
}

void TSearchMessageForm::Button2Click() {
    SearchMessageResult = 7;
    reject();
}

void TSearchMessageForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // Brings the top-level window that holds the owner to the front along with the box; without an
    // owner nothing is raised.
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) main->raise();
}
