#include "ClosingChangedFileF.h"

#include "EditorMainF.h"
#include "Mireza_Datas.h"

#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"

#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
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

int32_t TClosingChangedFileForm::DocumentIndex() {
    const TEditorMainForm* main = EditorMainForm();
    if (!main) return -1;
    const int32_t index = ShellDatas().CurCloseType == cfSingle_PopupMenu ? main->TabIndex_Popup
                          : main->FileNameTabControl ? main->FileNameTabControl->currentIndex()
                                                     : -1;
    return index >= 0 && index < main->FWindowTabStr.size() ? index : -1;
}

void TClosingChangedFileForm::SetFileNameLabel() {
    const TEditorMainForm* main = EditorMainForm();
    const int32_t index = DocumentIndex();
    FileNameLabel->setText(index < 0
                               ? QString()
                               : QStringLiteral("No.") + QString::number(index + 1) + QStringLiteral(" ： ") +
                                     QFileInfo(main->FWindowTabStr[index]).fileName());
}

void TClosingChangedFileForm::PlaceByTab() {
    TEditorMainForm* main = EditorMainForm();
    const TCloseFilesType type = ShellDatas().CurCloseType;
    const int32_t index = DocumentIndex();
    if (main && index >= 0) {
        adjustSize();
        const QRect mainRect = GetWindowRect(main);
        const QPoint at = main->GetTabRectPt(index);
        const bool byTab = type == cfSingle_Tab || type == cfSingle_PopupMenu;
        const int32_t left = byTab ? at.x() : mainRect.left() + (mainRect.width() - width()) / 2;
        const TCommonOptionForm* o = CommonOptionForm();
        const int32_t top = o && o->FWindowTabPos == 0 ? at.y() + 10 : at.y() - 10 - height();
        move(left, top);
    }
    if (type == cfNone)
        SetPosOnControl(this, main);
    else
        SetPosInScreen(this);
}

void TClosingChangedFileForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    SetFileNameLabel();
    PlaceByTab();
    QPushButton* const buttons[] = {YesBtn, NoBtn, SkipBtn, StopBtn};
    buttons[FocusType < 4 ? FocusType : 0]->setFocus();
}

bool TClosingChangedFileForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate) setWindowTitle(GetCaption(TempCaption));
    return TDlgForm::event(Event);
}
