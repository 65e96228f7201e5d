#include "Save_Single_ConfirmF.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "M_CharCodes.h"
#include "M_OpeCtrls.h"
#include "Mireza_Regis.h"
#include "Mireza_Stds.h"
#include "Mireza_Utils.h"
#include "foundation/Mireza_Datas.h"
#include "platform/Launcher.h"
#include "shell/Mireza_SmallDialogs.h"
#include "documents/FileViewerF.h"

namespace {
const int kWidth = 465, kHeight = 195;
}  // namespace

QString GetSave_Single_ConfirmShowTypeName(uint8_t ShowType)
{
    switch (ShowType) {
    case sscsFileSave: return QStringLiteral("FileSave");
    case sscsChild: return QStringLiteral("Child");
    case sscsWorkFiler: return QStringLiteral("WorkFiler");
    default: return {};
    }
}

TSaveConfirmForm::TSaveConfirmForm(QWidget* Owner, uint8_t InitialAnswer) : TDlgForm(Owner), ConfirmType(InitialAnswer)
{
    WindowSizeChangeType = 1;
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    DirNameLabel = label("DirNameLabel");
    FileNameLabel = label("FileNameLabel");
    MsgLabel = label("MsgLabel");
    CloneFileNameLabel = label("CloneFileNameLabel");
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    YesBtn = button("YesBtn", QStringLiteral("はい(&Y) F2"));
    YesBtn->setDefault(true);
    NoBtn = button("NoBtn", QStringLiteral("いいえ(&N) F3"));
    AnotherNameBtn = button("AnotherNameBtn", QStringLiteral("名前を変えて保存(&A) F5"));
    CloneBtn = button("CloneBtn", QStringLiteral("クローン保存(&B) F6"));
    CloneFileNameBtn = button("CloneFileNameBtn", QStringLiteral("クローンファイル名(&M) F7"));
    ViewBtn = button("ViewBtn", QStringLiteral("ファイルを見る(&V) F8"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));
    connect(YesBtn, &QPushButton::clicked, this, [this] { Answer(0); });
    connect(NoBtn, &QPushButton::clicked, this, [this] { Answer(1); });
    connect(AnotherNameBtn, &QPushButton::clicked, this, [this] { Answer(3); });
    connect(CloneBtn, &QPushButton::clicked, this, [this] { Answer(4); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { DoShowHelp(Dlg_Type == 0 ? HelpExists : HelpMissing); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DirNameLabel);
    layout->addWidget(FileNameLabel);
    layout->addWidget(MsgLabel);
    auto* cloneRow = new QHBoxLayout;
    cloneRow->addWidget(CloneFileNameBtn);
    cloneRow->addWidget(CloneFileNameLabel, 1);
    layout->addLayout(cloneRow);
    ExtraRow = new QVBoxLayout;
    layout->addLayout(ExtraRow);
    ButtonRow = new QHBoxLayout;
    for (QPushButton* b : {YesBtn, NoBtn}) ButtonRow->addWidget(b);
    layout->addLayout(ButtonRow);
    auto* lower = new QHBoxLayout;
    for (QPushButton* b : {AnotherNameBtn, CloneBtn, ViewBtn, HelpBtn}) lower->addWidget(b);
    layout->addLayout(lower);
}

void TSaveConfirmForm::Answer(uint8_t Value)
{
    ConfirmType = Value;
    accept();
}

void TSaveConfirmForm::SetObjectTexts(const QString& CaptionExists, const QString& CaptionMissing)
{
    const qsizetype slash = ObjectFileName.lastIndexOf(u'/');
    DirNameLabel->setText(ObjectFileName.left(slash + 1));
    QString codeName;
    GetCharCodeName(ObjectCharCode, false, codeName);
    FileNameLabel->setText(ObjectFileName.mid(slash + 1) + QStringLiteral("     ×    ") + codeName);
    const bool exists = QFileInfo(ObjectFileName).isFile();
    Dlg_Type = exists ? 0 : 1;
    TempCaption = exists ? CaptionExists : CaptionMissing;
    setWindowTitle(GetCaption(TempCaption));
    ViewBtn->setText(exists ? QStringLiteral("ファイルを見る(&V) F8") : QStringLiteral("フォルダを見る(&V) F8"));
    MsgLabel->setText(exists ? QStringLiteral("同名ファイルが存在しますが、上書きしますか?")
                             : QStringLiteral("同名ファイルは存在しません。保存しますか?"));
    SetClonePreview();
}

void TSaveConfirmForm::SetClonePreview()
{
    CloneFileNameLabel->setText(CloneFileNamePreview(ObjectFileName, Dlg_Type == 0, SaveFile_CloneFormat));
}

void TSaveConfirmForm::CloneFileNameBtnClick(uint8_t ShowType)
{
    OpeCtrlsDatas().TempCloneFileNameShowType = ShowType;
    OpeCtrlsDatas().TempStandardForm_Clone = this;
    const QString format = GetCloneFileNameFormat(SaveFile_CloneFormat, this);
    if (format.isEmpty()) return;
    SaveFile_CloneFormat = format;
    SetClonePreview();
}

void TSaveConfirmForm::ViewBtnClick(uint8_t ViewerType)
{
    ReportErrors("M_OpeCtrls", "ViewBtnClick", this, [&] {
        if (Dlg_Type == 1) {
            plat::OpenDocument(QFileInfo(ObjectFileName).absolutePath());
            return;
        }
        QString line;
        TempViewFileType() = ViewerType == 0 ? vfSave_Single_Confirm : vfSave_Plural_Confirm;
        ViewFile(ObjectFileName, ObjectCharCode, -1, 0, 3, 0, this, line);
        TempViewFileType() = vfNone;
    });
}

void TSaveConfirmForm::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier) {
        QPushButton* target = nullptr;
        switch (event->key()) {
        case Qt::Key_F1: HelpBtn->click(); return;
        case Qt::Key_F2: target = YesBtn; break;
        case Qt::Key_F3: target = NoBtn; break;
        case Qt::Key_F5: target = AnotherNameBtn; break;
        case Qt::Key_F6: target = CloneBtn; break;
        case Qt::Key_F7: target = CloneFileNameBtn; break;
        case Qt::Key_F8: target = ViewBtn; break;
        default: break;
        }
        if (target) {
            if (target->isVisible() && target->isEnabled()) target->click();
            return;
        }
    }
    TDlgForm::keyPressEvent(event);
}

TSave_Single_ConfirmForm::TSave_Single_ConfirmForm(QWidget* Owner) : TSaveConfirmForm(Owner, 1)
{
    setObjectName(QStringLiteral("Save_Single_ConfirmForm"));
    HelpExists = 60108500;
    HelpMissing = 60108700;
    TempCaption = QStringLiteral("保存");
    setWindowTitle(GetCaption(TempCaption));
    SetSelfRegPath(QStringLiteral("Confirm_Save_Clone"));
    connect(CloneFileNameBtn, &QPushButton::clicked, this, [this] { CloneFileNameBtnClick(cfnsSave_Single_Confirm); });
    connect(ViewBtn, &QPushButton::clicked, this, [this] { ViewBtnClick(0); });
    setMinimumWidth(kWidth);
    setFixedHeight(std::max(kHeight, sizeHint().height()));
    resize(kWidth, height());
}

void TSave_Single_ConfirmForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, true))
        StringNameRead(QStringLiteral("SaveFile_CloneFormat"), kDefaultCloneFormat, SaveFile_CloneFormat);
    SetObjectTexts(QStringLiteral("保存：上書き"), QStringLiteral("保存：確認"));
    CloneBtn->setEnabled(Dlg_Type == 0);
    StandardForm = OpeCtrlsDatas().TempStandardForm_SaveSingle;
    if (!StandardForm) StandardForm = MirezaDatas().MainForm;
    Save_Single_ConfirmShowType = OpeCtrlsDatas().TempSave_Single_ConfirmShowType;
    const QString name = GetSave_Single_ConfirmShowTypeName(Save_Single_ConfirmShowType);
    if (name.isEmpty())
        CenterOnDialogParentOnce();
    else
        ReadPosSize(name, kWidth, height(), true, false);
    YesBtn->setFocus();
}

void TSave_Single_ConfirmForm::done(int r)
{
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, true))
        reg->WriteString(QStringLiteral("SaveFile_CloneFormat"), SaveFile_CloneFormat);
    const QString name = GetSave_Single_ConfirmShowTypeName(Save_Single_ConfirmShowType);
    if (!name.isEmpty() && StandardForm) WritePosSize(name);
    TDlgForm::done(r);
}
