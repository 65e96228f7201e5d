#include "OpenSameSearchFileF.h"

#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kHelpContext = 60406000;
constexpr int kMinWidth = 325;
constexpr int kLabelLeft = 12;
} // namespace

TOpenSameSearchFileDatas& OpenSameSearchFileDatas() {
    static TOpenSameSearchFileDatas datas;
    return datas;
}

TOpenSameSearchFileForm::TOpenSameSearchFileForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("OpenSameSearchFileForm"));
    TempCaption = QStringLiteral("ファイルを開く");
    setWindowTitle(TempCaption);
    setModal(true);
    SetSelfRegPath(QStringLiteral("OpenSameSearchFile"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    for (QLabel* l : {Label1, Label2, Label3}) l->setTextFormat(Qt::PlainText);
    MethodRadio = new QGroupBox(QStringLiteral(" 方法(&H) "), this);
    MethodRadio->setObjectName(QStringLiteral("MethodRadio"));
    MethodButtons = new QButtonGroup(this);
    auto* radios = new QVBoxLayout(MethodRadio);
    const char* const items[] = {"ベルダファイルを開く", "新しいファイルに置き換える", "何もしない"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(items[i]), MethodRadio);
        r->setObjectName(QStringLiteral("MethodRadio%1").arg(i));
        r->installEventFilter(this);
        MethodButtons->addButton(r, i);
        radios->addWidget(r);
    }
    MethodButtons->button(0)->setChecked(true);
    OkBtn = new QPushButton(QStringLiteral("Ok(&/)"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("ヘルプ"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kLabelLeft, 10, kLabelLeft, 10);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(MethodRadio);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    layout->addLayout(buttons);

    connect(OkBtn, &QPushButton::clicked, this, &TOpenSameSearchFileForm::Exec);
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        OpenSameSearchFileResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });
    RegisRead();
}

QString TOpenSameSearchFileForm::PosSizeName(uint8_t ShowType) {
    switch (ShowType) {
    case ossfsTagJump:
        return QStringLiteral("TagJump");
    case ossfsFileSearchList:
        return QStringLiteral("FileSearchList");
    default:
        return QStringLiteral("DSL");
    }
}

void TOpenSameSearchFileForm::SetCaption_Width() {
    ReportErrors("OpenSameSearchFileF", "SetCaption_Width", this, [&] {
        const QFileInfo info(OpenFileName);
        QString folder = QDir::toNativeSeparators(info.absolutePath());
        if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
        Label1->setText(folder);
        Label2->setText(info.fileName());
        if (OpenType == 1) {
            Label3->setText(QStringLiteral("は既に開いています。"));
            MethodButtons->button(0)->setText(QStringLiteral("ファイルをアクティブにする"));
        } else if (OpenType == 2) {
            Label3->setText(QStringLiteral("は既にワークファイルフォルダが存在します。"));
        }
        int right = 0;
        for (QLabel* l : {Label1, Label2, Label3}) right = std::max(right, kLabelLeft + l->sizeHint().width());
        resize(std::max(kMinWidth, right + 20), height());
    });
}

void TOpenSameSearchFileForm::Exec() {
    RegisWrite();
    const int checked = MethodButtons->checkedId();
    OpenSameSearchFileType = uint8_t(checked >= 0 ? checked : 0);
    OpenSameSearchFileResult = true;
    accept();
}

void TOpenSameSearchFileForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    const int32_t method = IntegerRead(QStringLiteral("Method"), 0);
    if (QAbstractButton* b = MethodButtons->button(method >= 0 && method <= 2 ? method : 0)) b->setChecked(true);
}

void TOpenSameSearchFileForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    const int checked = MethodButtons->checkedId();
    reg->WriteInteger(QStringLiteral("Method"), checked >= 0 ? checked : 0);
}

void TOpenSameSearchFileForm::showEvent(QShowEvent* Event) {
    ReportErrors("OpenSameSearchFileF", "FormShow", this, [&] {
        TOpenSameSearchFileDatas& d = OpenSameSearchFileDatas();
        StandardForm = d.TempStandardForm_OSSF ? d.TempStandardForm_OSSF.data() : MirezaDatas().MainForm.data();
        OpenSameSearchFileShowType = TOpenSameSearchFileShowType(d.TempOpenSameSearchFileShowType);
        // The labels decide the least width; a stored width may only add to it.
        const int needed = width();
        ReadPosSize(PosSizeName(OpenSameSearchFileShowType), 335, 220, true, false);
        if (width() < needed) resize(needed, height());
        setFixedHeight(height());
        Opened = true;
        setWindowTitle(GetCaption(TempCaption));
    });
    TDlgForm::showEvent(Event);
    OkBtn->setFocus();
}

void TOpenSameSearchFileForm::done(int Result) {
    ReportErrors("OpenSameSearchFileF", "FormClose", this, [&] { WritePosSize(PosSizeName(OpenSameSearchFileShowType)); });
    TDlgForm::done(Result);
}

bool TOpenSameSearchFileForm::event(QEvent* Event) {
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F1) {
        DoShowHelp(kHelpContext);
        return true;
    }
    return TDlgForm::event(Event);
}

bool TOpenSameSearchFileForm::eventFilter(QObject* Watched, QEvent* Event) {
    // Enter without modifiers on a method runs OK.
    if (Event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(Event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Exec();
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

bool AskOpenSameSearchFile(QWidget* Owner, const QString& OpenFileName, uint8_t OpenType, uint8_t ShowType,
                           uint8_t& OpenSameSearchFileType) {
    TOpenSameSearchFileDatas& d = OpenSameSearchFileDatas();
    d.TempOpenSameSearchFileShowType = ShowType <= ossfsFileSearchList ? ShowType : uint8_t(ossfsDSL);
    TOpenSameSearchFileForm form(Owner);
    // The tag jump's question carries a caption of its own.
    form.TempCaption = QStringLiteral("検索ファイルを開く");
    form.setWindowTitle(GetCaption(form.TempCaption));
    form.OpenFileName = OpenFileName;
    form.OpenType = OpenType;
    form.SetCaption_Width();
    form.exec();
    d.TempStandardForm_OSSF = nullptr;
    OpenSameSearchFileType = form.OpenSameSearchFileType;
    return form.OpenSameSearchFileResult;
}
