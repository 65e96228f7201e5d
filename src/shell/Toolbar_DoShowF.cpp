#include "Toolbar_DoShowF.h"

#include "EditorMainF.h"
#include "EditorMainF_ToolBars.h"
#include "Mireza_ToolBtns.h"
#include "Regis_Dlgs.h"

#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TToolbar_DoShowRequest& ToolBar_DoShowRequest() {
    static TToolbar_DoShowRequest request;
    return request;
}

TToolbar_DoShowForm::TToolbar_DoShowForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("Toolbar_DoShowForm"));
    TempCaption = QStringLiteral("ツールバー表示");
    setWindowTitle(TempCaption);
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    const auto check = [](QWidget* parent, const char* name, const QString& text) {
        auto* c = new QCheckBox(text, parent);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    auto* grid = new QGridLayout(this);
    DoShowGroup = new QGroupBox(QStringLiteral(" ツールバー表示 "), this);
    DoShowGroup->setObjectName(QStringLiteral("DoShowGroup"));
    auto* group = new QVBoxLayout(DoShowGroup);
    TopCheck = check(DoShowGroup, "TopCheck", QStringLiteral("上部（Top）(&Y)"));
    LeftCheck = check(DoShowGroup, "LeftCheck", QStringLiteral("左部（Left）(&H)"));
    RightCheck = check(DoShowGroup, "RightCheck", QStringLiteral("右部（Right）(&U)"));
    BottomCheck = check(DoShowGroup, "BottomCheck", QStringLiteral("下部（Bottom）(&J)"));
    WrapToolBar_TopCheck = check(DoShowGroup, "WrapToolBar_TopCheck", QStringLiteral("上部 ： 折り返す(&K)"));
    FlatBtnCheck = check(DoShowGroup, "FlatBtnCheck", QStringLiteral("フラットボタン(&I)"));
    for (QCheckBox* c : {TopCheck, LeftCheck, RightCheck, BottomCheck, WrapToolBar_TopCheck, FlatBtnCheck})
        group->addWidget(c);
    grid->addWidget(DoShowGroup, 0, 0, 4, 1);
    ExecBtn = button("ExecBtn", QStringLiteral("実行(&/)"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));
    CloseBtn = button("CloseBtn", QStringLiteral("閉じる"));
    ToolBtn_Btn = button("ToolBtn_Btn", QStringLiteral("ツールボタン(&L)"));
    CloseAfterExecCheck = check(this, "CloseAfterExecCheck", QStringLiteral("実行で閉じる(&O)"));
    grid->addWidget(ExecBtn, 0, 1);
    grid->addWidget(CloseBtn, 1, 1);
    grid->addWidget(HelpBtn, 2, 1);
    grid->addWidget(ToolBtn_Btn, 4, 0);
    grid->addWidget(CloseAfterExecCheck, 4, 1);
    connect(ExecBtn, &QPushButton::clicked, this, [this] { ExecBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        repaint();
        DoShowHelp(60503000);
    });
    connect(ToolBtn_Btn, &QPushButton::clicked, this, [this] { ToolBtn_BtnClick(); });
    SetSelfRegPath(QStringLiteral("ToolBar_DoShow_Option"));
}

QString TToolbar_DoShowForm::ShowTypeName(uint8_t Type) {
    switch (Type) {
    case tbdsMain: return QStringLiteral("Main");
    case tbdsDSL: return QStringLiteral("DSL");
    case tbdsChild: return QStringLiteral("Child");
    default: return {};
    }
}

void TToolbar_DoShowForm::showEvent(QShowEvent* Event) {
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, true))
        CloseAfterExecCheck->setChecked(reg->ValueExists(QStringLiteral("CloseAfterExec")) &&
                                        reg->ReadBool(QStringLiteral("CloseAfterExec")));
    const TToolBtnDatas& d = ToolBtnDatas();
    TopCheck->setChecked(d.ToolBarShow_Top);
    LeftCheck->setChecked(d.ToolBarShow_Left);
    RightCheck->setChecked(d.ToolBarShow_Right);
    BottomCheck->setChecked(d.ToolBarShow_Bottom);
    FlatBtnCheck->setChecked(d.ToolBarFlatBtn);
    WrapToolBar_TopCheck->setChecked(d.ToolBarWrap_Top);
    // The tool-button dialog is offered where the program has one.
    ToolBtn_Btn->setEnabled(bool(ToolbarDialogMaker()));
    const TToolbar_DoShowRequest& r = ToolBar_DoShowRequest();
    StandardForm = r.StandardForm ? r.StandardForm : static_cast<QWidget*>(EditorMainForm());
    Toolbar_DoShowType = r.ShowType;
    const QString name = ShowTypeName(Toolbar_DoShowType);
    if (name.isEmpty())
        CenterOnDialogParentOnce();
    else
        ReadPosSize(name, 289, 222, false, false);
    Opened = true;
    setWindowTitle(GetCaption(TempCaption));
    TDlgForm::showEvent(Event);
}

void TToolbar_DoShowForm::done(int Result) {
    if (TRegistry* reg = AppRegistry()) {
        reg->DeleteKey(SelfRegPath_Common);
        if (reg->OpenKey(SelfRegPath_Common, true))
            reg->WriteBool(QStringLiteral("CloseAfterExec"), CloseAfterExecCheck->isChecked());
    }
    const QString name = ShowTypeName(Toolbar_DoShowType);
    if (!name.isEmpty()) WritePosSize(name);
    TDlgForm::done(Result);
}

void TToolbar_DoShowForm::ExecBtnClick() {
    ToolBar_DoShowResult = true;
    Execute();
    if (CloseAfterExecCheck->isChecked()) accept();
}

void TToolbar_DoShowForm::CloseBtnClick() {
    ToolBar_DoShowResult = false;
    reject();
}

void TToolbar_DoShowForm::Execute() {
    ReportErrors("Toolbar_DoShowF", "Execute", this, [this] {
        TToolBtnDatas& d = ToolBtnDatas();
        d.ToolBarShow_Top = TopCheck->isChecked();
        d.ToolBarShow_Left = LeftCheck->isChecked();
        d.ToolBarShow_Right = RightCheck->isChecked();
        d.ToolBarShow_Bottom = BottomCheck->isChecked();
        d.ToolBarFlatBtn = FlatBtnCheck->isChecked();
        d.ToolBarWrap_Top = WrapToolBar_TopCheck->isChecked();
        RegisWrite_ToolBar_DoShow();
        if (TEditorMainForm* main = EditorMainForm()) main->ToolBarChanged();
    });
}

void TToolbar_DoShowForm::ToolBtn_BtnClick() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    // This dialog keeps the instance busy; the tool-button dialog needs it free meanwhile.
    MirezaDatas().AppWorking = false;
    struct TBusyAgain {
        ~TBusyAgain() { MirezaDatas().AppWorking = true; }
    } again;
    main->SetToolBtns(0);
}
