#include "ClosingChangedFileF.h"

#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    return b;
}
}  // namespace

TClosingChangedFileForm::TClosingChangedFileForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ClosingChangedFileForm"));
    TempCaption = QStringLiteral("変更ファイルを閉じる");
    setWindowTitle(TempCaption);
    FileNameLabel = new QLabel(this);
    FileNameLabel->setObjectName(QStringLiteral("FileNameLabel"));
    DoSaveGroupBox = new QGroupBox(QStringLiteral(" 保存しますか？ "), this);
    DoSaveGroupBox->setObjectName(QStringLiteral("DoSaveGroupBox"));
    YesBtn = button(DoSaveGroupBox, "YesBtn", QStringLiteral("はい(&Y)"), QStringLiteral("閉じる前に保存する"));
    NoBtn = button(DoSaveGroupBox, "NoBtn", QStringLiteral("いいえ(&U)"), QStringLiteral("保存しないで閉じる"));
    SkipBtn = button(DoSaveGroupBox, "SkipBtn", QStringLiteral("スキップ(&I)"), QStringLiteral("閉じるのを中止する"));
    StopBtn = button(DoSaveGroupBox, "StopBtn", QStringLiteral("中止(&O)"), QStringLiteral("処理を中止"));
    HelpBtn = button(this, "HelpBtn", QStringLiteral("?"), QString());

    auto* row = new QHBoxLayout(DoSaveGroupBox);
    for (QPushButton* b : {YesBtn, NoBtn, SkipBtn, StopBtn}) row->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FileNameLabel);
    layout->addWidget(DoSaveGroupBox);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(HelpBtn);
    layout->addLayout(bottom);

    connect(YesBtn, &QPushButton::clicked, this, [this] { Answer(0); });
    connect(NoBtn, &QPushButton::clicked, this, [this] { Answer(1); });
    connect(SkipBtn, &QPushButton::clicked, this, [this] { Answer(2); });
    connect(StopBtn, &QPushButton::clicked, this, [this] { Answer(3); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60119000); });
}

void TClosingChangedFileForm::Answer(uint8_t Type) {
    ClosingChangedFileType = Type;
    accept();
}

void TClosingChangedFileForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    QPushButton* const buttons[] = {YesBtn, NoBtn, SkipBtn, StopBtn};
    buttons[FocusType < 4 ? FocusType : 0]->setFocus();
}

bool TClosingChangedFileForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate) setWindowTitle(GetCaption(TempCaption));
    return TDlgForm::event(Event);
}
