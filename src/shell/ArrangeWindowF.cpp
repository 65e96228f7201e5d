#include "ArrangeWindowF.h"

#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TArrangeWindowForm::TArrangeWindowForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ArrangeWindowForm"));
    TempCaption = QStringLiteral("ミレザエディタ整列範囲");
    setWindowTitle(TempCaption);
    setMinimumSize(200, 200);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ArrangeWindowPanel"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 0));
    panel->setPalette(pal);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto* layout = new QVBoxLayout(panel);
    auto* ope = new QGroupBox(QStringLiteral(" 操作 "), panel);
    ope->setObjectName(QStringLiteral("SizePosGroupBox"));
    auto* grid = new QGridLayout(ope);
    const auto button = [this](QWidget* parent, const char* name, const QString& hint) {
        auto* b = new QPushButton(hint, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        return b;
    };
    const struct {
        QPushButton** b;
        const char* name;
        const char* hint;
    } opes[] = {{&CenterBtn, "CenterBtn", "中央に移動"},  {&LeftBtn, "LeftBtn", "左に寄せる"},
                {&RightBtn, "RightBtn", "右に寄せる"},    {&UpBtn, "UpBtn", "上に寄せる"},
                {&DownBtn, "DownBtn", "下に寄せる"},      {&HStretchBtn, "HStretchBtn", "左右に広げる"},
                {&VStretchBtn, "VStretchBtn", "上下に広げる"}, {&UndoBtn, "UndoBtn", "元に戻す"}};
    for (int i = 0; i < 8; ++i) {
        *opes[i].b = button(ope, opes[i].name, QString::fromUtf8(opes[i].hint));
        grid->addWidget(*opes[i].b, i / 4, i % 4);
        connect(*opes[i].b, &QPushButton::clicked, this, [this, i] { OpeBtn(i); });
    }
    layout->addWidget(ope);
    auto* alpha = new QGroupBox(QStringLiteral(" 透明 "), panel);
    alpha->setObjectName(QStringLiteral("AlphaGroupBox"));
    auto* alphaRow = new QHBoxLayout(alpha);
    AlphaLabel = new QLabel(QStringLiteral("255"), alpha);
    AlphaLabel->setObjectName(QStringLiteral("AlphaLabel"));
    AlphaIncBtn = button(alpha, "AlphaIncBtn", QStringLiteral("透明度を上げる"));
    AlphaDecBtn = button(alpha, "AlphaDecBtn", QStringLiteral("透明度を下げる"));
    alphaRow->addWidget(AlphaLabel);
    alphaRow->addWidget(AlphaIncBtn);
    alphaRow->addWidget(AlphaDecBtn);
    layout->addWidget(alpha);
    auto* row = new QHBoxLayout;
    OKBtn = button(panel, "OKBtn", QStringLiteral("OK(&/)"));
    CancelBtn = button(panel, "CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = button(panel, "HelpBtn", QStringLiteral("ヘルプ"));
    row->addWidget(OKBtn);
    row->addWidget(CancelBtn);
    row->addWidget(HelpBtn);
    layout->addLayout(row);
    connect(AlphaIncBtn, &QPushButton::clicked, this, [this] { AlphaIncBtnClick(); });
    connect(AlphaDecBtn, &QPushButton::clicked, this, [this] { AlphaDecBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60703000); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [] { DoShowHelp(60703000); });
    SetSelfRegPath(QStringLiteral("ArrangeWindow"));
    UndoRect = GetWindowRect(this);
}

void TArrangeWindowForm::showEvent(QShowEvent* Event) {
    RegisWrite_Handle(QStringLiteral("TempMaxWindow"), OwnAppHandle());
    QRect work;
    GetScreenClientRect(work);
    QRect r = work;
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath, true)) {
        const auto read = [reg](const char* name, int32_t def) {
            const QString n = QString::fromLatin1(name);
            return reg->ValueExists(n) ? reg->ReadInteger(n) : def;
        };
        r = QRect(read("Left", work.left()), read("Top", work.top()), read("Width", work.width()),
                  read("Height", work.height()));
        AlphaBlendValue = std::clamp(read("AlphaBlend", 255), 120, 255);
    }
    // A place or size stored on a larger screen is brought inside this one.
    SetWindowRectFramed(this, RectInRect(r, work));
    setWindowOpacity(AlphaBlendValue / 255.0);
    AlphaLabel->setText(QString::number(AlphaBlendValue));
    setWindowTitle(GetCaption(TempCaption));
    TDlgForm::showEvent(Event);
}

void TArrangeWindowForm::done(int Result) {
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath, true)) {
        const QRect g = GetWindowRect(this);
        reg->WriteInteger(QStringLiteral("Left"), g.left());
        reg->WriteInteger(QStringLiteral("Top"), g.top());
        reg->WriteInteger(QStringLiteral("Width"), g.width());
        reg->WriteInteger(QStringLiteral("Height"), g.height());
        reg->WriteInteger(QStringLiteral("AlphaBlend"), AlphaBlendValue);
    }
    RegisWrite_Handle(QStringLiteral("TempMaxWindow"), 0);
    TDlgForm::done(Result);
}

void TArrangeWindowForm::OpeBtn(int32_t Operation) {
    if (Operation >= 0 && Operation <= 6) UndoRect = GetWindowRect(this);
    if (isMaximized() || isMinimized()) showNormal();
    QRect work;
    GetScreenClientRect(work);
    const int32_t L = work.left(), T = work.top(), R = work.right() + 1, B = work.bottom() + 1;
    QRect g = GetWindowRect(this);
    switch (Operation) {
    case 0: g.moveTo(L + (R - L - g.width()) / 2, T + (B - T - g.height()) / 2); break;
    case 1: g.moveLeft(L); break;
    case 2: g.moveLeft(R - g.width()); break;
    case 3: g.moveTop(T); break;
    case 4: g.moveTop(B - g.height()); break;
    case 5: g.setLeft(L); g.setWidth(R - L); break;
    case 6: g.setTop(T); g.setHeight(B - T); break;
    case 7: g = UndoRect; break;
    default: return;
    }
    SetWindowRect(this, g);
}

void TArrangeWindowForm::AlphaIncBtnClick() {
    if (AlphaBlendValue > 120) --AlphaBlendValue;
    setWindowOpacity(AlphaBlendValue / 255.0);
    AlphaLabel->setText(QString::number(AlphaBlendValue));
}

void TArrangeWindowForm::AlphaDecBtnClick() {
    if (AlphaBlendValue < 255) ++AlphaBlendValue;
    setWindowOpacity(AlphaBlendValue / 255.0);
    AlphaLabel->setText(QString::number(AlphaBlendValue));
}

void TArrangeWindowForm::OKBtnClick() {
    ArrangeWindowResult = true;
    ArrangeRectResult = GetWindowRect(this);
    accept();
}

void TArrangeWindowForm::CancelBtnClick() {
    ArrangeWindowResult = false;
    reject();
}

bool TArrangeWindowForm::DialogChar(QChar Ch) {
    const char16_t c = QChar(Ch).toUpper().unicode();
    const QString ops = QStringLiteral("CLRTBHVZ");
    if (Ch == u'/') {
        OKBtnClick();
        return true;
    }
    if (const qsizetype i = ops.indexOf(QChar(c)); i >= 0) {
        OpeBtn(int32_t(i));
        return true;
    }
    if (c == u'U') {
        AlphaIncBtnClick();
        return true;
    }
    if (c == u'D') {
        AlphaDecBtnClick();
        return true;
    }
    return false;
}

void TArrangeWindowForm::keyPressEvent(QKeyEvent* Event) {
    const QString text = Event->text();
    if ((Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0 && text.size() == 1 && DialogChar(text[0]))
        return;
    TDlgForm::keyPressEvent(Event);
}
