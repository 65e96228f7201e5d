#include "Save_Plural_DoF.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "M_OpeCtrls.h"
#include "M_WinPoses.h"
#include "Mireza_Stds.h"
#include "Mireza_Utils.h"
#include "foundation/Mireza_Datas.h"

namespace {
const int kWidth = 450, kHeight = 175;
}  // namespace

TSave_Plural_DoForm::TSave_Plural_DoForm(QWidget* Owner) : TDlgForm(Owner)
{
    setObjectName(QStringLiteral("Save_Plural_DoForm"));
    WindowSizeChangeType = 1;
    TempCaption = QStringLiteral("複数保存");
    setWindowTitle(GetCaption(TempCaption));
    SetSelfRegPath(QStringLiteral("Confirm_Save_Plural"));
    Method.Create(this);
    CloneFileNameLabel = new QLabel(this);
    CloneFileNameLabel->setObjectName(QStringLiteral("CloneFileNameLabel"));
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    OkBtn = button("OkBtn", QStringLiteral("OK（F2）"));
    OkBtn->setDefault(true);
    CancelBtn = button("CancelBtn", QStringLiteral("キャンセル（F3）"));
    CloneFileNameBtn = button("CloneFileNameBtn", QStringLiteral("クローンファイル名(&M) F7"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        Save_Plural_DoResult = true;
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        Save_Plural_DoResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { DoShowHelp(Dlg_Type == 0 ? 60109500 : 60109520); });
    connect(CloneFileNameBtn, &QPushButton::clicked, this, [this] {
        OpeCtrlsDatas().TempCloneFileNameShowType = cfnsSave_Plural_Do;
        OpeCtrlsDatas().TempStandardForm_Clone = this;
        const QString format = GetCloneFileNameFormat(SaveFile_CloneFormat, this);
        if (format.isEmpty()) return;
        SaveFile_CloneFormat = format;
        CloneFileNameLabel->setText(CloneFileNamePreview(QString(), false, SaveFile_CloneFormat));
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Method.SaveMethodRadio);
    layout->addWidget(Method.Confirm_IndividualCheck);
    auto* cloneRow = new QHBoxLayout;
    cloneRow->addWidget(CloneFileNameBtn);
    cloneRow->addWidget(CloneFileNameLabel, 1);
    layout->addLayout(cloneRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
    layout->addLayout(buttons);
    setMinimumWidth(kWidth);
    setFixedHeight(std::max(kHeight, sizeHint().height()));
    resize(kWidth, height());
}

void TSave_Plural_DoForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    Method.Read(SelfRegPath_Common, SaveFile_CloneFormat);
    TempCaption = Dlg_Type == 0 ? QStringLiteral("複数保存：開始") : QStringLiteral("複数保存：中断");
    setWindowTitle(GetCaption(TempCaption));
    OkBtn->setText(Dlg_Type == 0 ? QStringLiteral("OK（F2）") : QStringLiteral("続行（F2）"));
    CancelBtn->setText(Dlg_Type == 0 ? QStringLiteral("キャンセル（F3）") : QStringLiteral("中止（F3）"));
    CloneFileNameLabel->setText(CloneFileNamePreview(QString(), false, SaveFile_CloneFormat));
    StandardForm = OpeCtrlsDatas().TempStandardForm_SavePlural;
    if (!StandardForm) StandardForm = MirezaDatas().MainForm;
    if (StandardForm)
        ReadPosSize(QString(), kWidth, height(), false, false);
    else
        CenterOnDialogParentOnce();
    OkBtn->setFocus();
}

void TSave_Plural_DoForm::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_F1: HelpBtn->click(); return;
        case Qt::Key_F2: OkBtn->click(); return;
        case Qt::Key_F3: CancelBtn->click(); return;
        case Qt::Key_F7: CloneFileNameBtn->click(); return;
        case Qt::Key_F9: Method.NextMethod(); return;
        case Qt::Key_F10: Method.Confirm_IndividualCheck->toggle(); return;
        default: break;
        }
    }
    TDlgForm::keyPressEvent(event);
}

void TSave_Plural_DoForm::done(int r)
{
    Method.Write(SelfRegPath_Common, SaveFile_CloneFormat);
    if (StandardForm) WritePosSize(QString());
    TDlgForm::done(r);
}
