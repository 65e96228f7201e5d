#include "ReplaceListShowTypeF.h"

#include "documents/ChildEditorF.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int kHelpContext = 60405200;
} // namespace

TReplaceListShowTypeForm::TReplaceListShowTypeForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ReplaceListShowTypeForm"));
    TempCaption = QStringLiteral("連続置換");
    setWindowTitle(TempCaption);
    setModal(true);
    SetSelfRegPath(QStringLiteral("ReplaceListShowType"));
    ReplaceListShowTypeGroup = new QGroupBox(QStringLiteral("リスト表示方法"), this);
    ReplaceListShowTypeGroup->setObjectName(QStringLiteral("ReplaceListShowTypeGroup"));
    ReplaceListShowTypeButtons = new QButtonGroup(this);
    auto* radios = new QVBoxLayout(ReplaceListShowTypeGroup);
    const char* const items[] = {"何も表示しない", "検索項目のみ表示", "置換項目のみ表示", "検索・置換両方とも表示"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(items[i]), ReplaceListShowTypeGroup);
        r->setObjectName(QStringLiteral("ReplaceListShowTypeRadio%1").arg(i));
        ReplaceListShowTypeButtons->addButton(r, i);
        radios->addWidget(r);
    }
    ReplaceListShowTypeButtons->button(2)->setChecked(true);
    UndoableCheck = new QCheckBox(QStringLiteral("Undo可"), this);
    UndoableCheck->setObjectName(QStringLiteral("UndoableCheck"));
    UndoableCheck->setChecked(true);
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("ヘルプ"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ReplaceListShowTypeGroup);
    layout->addWidget(UndoableCheck);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    layout->addLayout(buttons);

    connect(OkBtn, &QPushButton::clicked, this, &TReplaceListShowTypeForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TReplaceListShowTypeForm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });
}

int32_t TReplaceListShowTypeForm::ItemIndex() const { return ReplaceListShowTypeButtons->checkedId(); }

void TReplaceListShowTypeForm::OkBtnClick() {
    ReplaceShowTypeResult = true;
    auto* child = qobject_cast<TChildEditorForm*>(ReplacingChildEditorForm);
    if (child && child->ChildEditor) {
        const int32_t index = ItemIndex();
        UseReplaceShowType = uint8_t(index >= 0 ? index : 2);
        UseReplaceUndoable = UndoableCheck->isChecked();
    }
    accept();
}

void TReplaceListShowTypeForm::CancelBtnClick() {
    ReplaceShowTypeResult = false;
    reject();
}

void TReplaceListShowTypeForm::showEvent(QShowEvent* Event) {
    ReportErrors("ReplaceListShowTypeF", "FormShow", this, [&] {
        StandardForm = MirezaDatas().MainForm;
        ReplaceShowTypeResult = false;
        if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, true)) {
            const int32_t type = IntegerRead(QStringLiteral("ReplaceListShowType"), 2);
            ReplaceListShowTypeButtons->button(type >= 0 && type <= 3 ? type : 2)->setChecked(true);
            UndoableCheck->setChecked(BoolRead(QStringLiteral("ReplaceUndoable"), true));
        }
        ReadPosSize(QString(), 288, 185, true, true);
    });
    TDlgForm::showEvent(Event);
    OkBtn->setFocus();
}

void TReplaceListShowTypeForm::done(int Result) {
    ReportErrors("ReplaceListShowTypeF", "FormClose", this, [&] {
        if (TRegistry* reg = AppRegistry()) {
            reg->DeleteKey(SelfRegPath_Common);
            if (reg->OpenKey(SelfRegPath_Common, true)) {
                const int32_t index = ItemIndex();
                reg->WriteInteger(QStringLiteral("ReplaceListShowType"), index >= 0 ? index : 2);
                reg->WriteBool(QStringLiteral("ReplaceUndoable"), UndoableCheck->isChecked());
            }
        }
        WritePosSize(QString());
    });
    TDlgForm::done(Result);
}

bool TReplaceListShowTypeForm::event(QEvent* Event) {
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F1) {
        DoShowHelp(kHelpContext);
        return true;
    }
    return TDlgForm::event(Event);
}
