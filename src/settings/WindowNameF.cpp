#include "WindowNameF.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/M_FileNames.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

namespace {
const char* const kShowTypeNames[] = {"WorkFiler",
                                      "WindowList",
                                      "Option_WindowName",
                                      "CommonOption_SetAllSame",
                                      "CommonOption_SetTabName",
                                      "CommonOption_SetOption",
                                      "CommonOption_SetEditProgress",
                                      "BookMark_FileName"};
} // namespace

QString WindowNameShowTypeName(TWindowNameShowType Type) {
    return uint8_t(Type) <= uint8_t(wnsBookMark_FileName) ? QString::fromLatin1(kShowTypeNames[Type])
                                                          : QString();
}

bool WindowNumberAvailable(TWindowNameShowType Type) {
    return Type >= wnsOption_WindowName && Type <= wnsCommonOption_SetOption;
}

TWindowNameDatas& WindowNameDatas() {
    static TWindowNameDatas d;
    return d;
}

TWindowNameForm::TWindowNameForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("WindowNameForm"));
    setModal(true);
    TempCaption = QStringLiteral("ファイル名の設定");
    setWindowTitle(TempCaption);
    SetSelfRegPath(QStringLiteral("WindowName"));
    auto* layout = new QVBoxLayout(this);
    auto* names = new QGroupBox(QStringLiteral(" ファイル名 "), this);
    auto* grid = new QGridLayout(names);
    auto check = [&](QCheckBox*& Box, const char* Name, const char* Caption, int Row, int Col) {
        Box = new QCheckBox(QString::fromUtf8(Caption), names);
        Box->setObjectName(QString::fromLatin1(Name));
        grid->addWidget(Box, Row, Col);
        connect(Box, &QCheckBox::clicked, this, [this] { SetEnabled(); });
    };
    auto edit = [&](QLineEdit*& Edit, const char* Name, const char* Caption, int Row, int Col) {
        auto* l = new QLabel(QString::fromUtf8(Caption), names);
        Edit = new QLineEdit(names);
        Edit->setObjectName(QString::fromLatin1(Name));
        l->setObjectName(QString::fromLatin1(Name) + QStringLiteral("Label"));
        l->setBuddy(Edit);
        grid->addWidget(l, Row, Col);
        grid->addWidget(Edit, Row, Col + 1);
    };
    auto length = [&](QSpinBox*& UpDown, const char* Name, const char* Caption, int Row) {
        auto* l = new QLabel(QString::fromUtf8(Caption), names);
        UpDown = new QSpinBox(names);
        UpDown->setObjectName(QString::fromLatin1(Name));
        UpDown->setRange(6, 128);
        UpDown->setValue(20);
        l->setObjectName(QString::fromLatin1(Name) + QStringLiteral("Label"));
        l->setBuddy(UpDown);
        grid->addWidget(l, Row, 1);
        grid->addWidget(UpDown, Row, 2);
    };
    check(WindowNumberCheck, "WindowNumberCheck", "1.番号(&E)", 0, 0);
    edit(NumberForwardEdit, "NumberForwardEdit", "前(&D)", 0, 1);
    edit(NumberBackwardEdit, "NumberBackwardEdit", "後(&X)", 0, 3);
    check(FullPathCheck, "FullPathCheck", "2. フルパス(&R)", 1, 0);
    auto* type = new QGroupBox(QStringLiteral(" タイプ(&B) "), names);
    type->setObjectName(QStringLiteral("PathTypeRadioGroup"));
    auto* th = new QHBoxLayout(type);
    PathTypeGroup = new QButtonGroup(type);
    int i = 0;
    for (const char* c : {"正パス", "逆パス", "逆ファイル名"}) {
        auto* rb = new QRadioButton(QString::fromUtf8(c), type);
        rb->setObjectName(QStringLiteral("PathTypeRadio") + QString::number(i));
        PathTypeGroup->addButton(rb, i++);
        th->addWidget(rb);
    }
    grid->addWidget(type, 1, 1, 1, 4);
    auto* part = new QGroupBox(QStringLiteral(" 部分パス "), names);
    auto* ph = new QHBoxLayout(part);
    grid->addWidget(part, 2, 1, 1, 4);
    auto partCheck = [&](QCheckBox*& Box, const char* Name, const char* Caption) {
        Box = new QCheckBox(QString::fromUtf8(Caption), part);
        Box->setObjectName(QString::fromLatin1(Name));
        ph->addWidget(Box);
    };
    partCheck(DriveCheck, "DriveCheck", "ドライブ(&T)");
    partCheck(TopFolderCheck, "TopFolderCheck", "最上位フォルダ(&G)");
    partCheck(LastFolderCheck, "LastFolderCheck", "最下位フォルダ(&V)");
    check(ExtCheck, "ExtCheck", "3. 拡張子(&C)", 3, 0);
    check(ShortFolderNameCheck, "ShortFolderNameCheck", "4. フォルダ名短縮(&Y)", 4, 0);
    length(ShortFolderNameLenUpDown, "ShortFolderNameLenUpDown", "文字長(&H)", 4);
    check(ShortFileNameCheck, "ShortFileNameCheck", "5. ファイル名短縮(&U)", 5, 0);
    length(ShortFileNameLenUpDown, "ShortFileNameLenUpDown", "文字長(&J)", 5);
    check(ReadOnlyMarkCheck, "ReadOnlyMarkCheck", "6 書き込み禁止マーク(&I)", 6, 0);
    edit(ReadOnlyForwardEdit, "ReadOnlyForwardEdit", "前(&K)", 6, 1);
    edit(ReadOnlyBackwardEdit, "ReadOnlyBackwardEdit", "後(&M)", 6, 3);
    layout->addWidget(names);
    auto test = [&](QLabel*& Label, const char* Name, const char* Caption, const QString& Text) {
        auto* g = new QGroupBox(QString::fromUtf8(Caption), this);
        Label = new QLabel(Text, g);
        Label->setObjectName(QString::fromLatin1(Name));
        (new QVBoxLayout(g))->addWidget(Label);
        layout->addWidget(g);
    };
    test(PreTestLabel, "PreTestLabel", " テスト前 ",
         QStringLiteral("C:\\Documents and Settings\\Mireza\\Data\\WindowNameTest.txt"));
    test(AfterTestLabel, "AfterTestLabel", " テスト後 ", QString());
    auto* row = new QHBoxLayout;
    auto button = [&](QPushButton*& B, const char* Name, const char* Caption) {
        B = new QPushButton(QString::fromUtf8(Caption), this);
        B->setObjectName(QString::fromLatin1(Name));
        row->addWidget(B);
    };
    button(TestBtn, "TestBtn", "テスト(&O)");
    row->addStretch();
    button(OKBtn, "OKBtn", "OK(&/)");
    button(CancelBtn, "CancelBtn", "キャンセル");
    button(HelpBtn, "HelpBtn", "ヘルプ");
    OKBtn->setDefault(true);
    layout->addLayout(row);
    connect(TestBtn, &QPushButton::clicked, this, [this] { ShowPath(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { SetResult(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        WindowNameResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60805000); });
    // The number and the read-only mark only where the caller offers them.
    WindowNameShowType = WindowNameDatas().ShowType;
    if (!WindowNumberAvailable(WindowNameShowType)) {
        WindowNumberCheck->setChecked(false);
        WindowNumberCheck->setEnabled(false);
        ReadOnlyMarkCheck->setChecked(false);
        ReadOnlyMarkCheck->setEnabled(false);
    }
}

void TWindowNameForm::SetInit(TWindowNames AWindowNames, int32_t AShortFolderNameLen,
                              int32_t AShortFileNameLen, const QString& ANumberForward,
                              const QString& ANumberBackward, const QString& AReadOnlyForward,
                              const QString& AReadOnlyBackward) {
    ReportErrors("WindowNameF", "SetInit", this, [&] {
        WindowNumberCheck->setChecked(AWindowNames.Contains(wnNumber) && WindowNumberCheck->isEnabled());
        NumberForwardEdit->setText(ANumberForward);
        NumberBackwardEdit->setText(ANumberBackward);
        FullPathCheck->setChecked(AWindowNames.Contains(wnFullPath));
        PathTypeGroup
            ->button(AWindowNames.Contains(wnRevPath)       ? 1
                     : AWindowNames.Contains(wnRevFilePath) ? 2
                                                            : 0)
            ->setChecked(true);
        DriveCheck->setChecked(AWindowNames.Contains(wnDrive));
        TopFolderCheck->setChecked(AWindowNames.Contains(wnTopFolder));
        LastFolderCheck->setChecked(AWindowNames.Contains(wnLastFolder));
        ExtCheck->setChecked(AWindowNames.Contains(wnExt));
        ShortFolderNameCheck->setChecked(AWindowNames.Contains(wnShortFolderName));
        ShortFolderNameLenUpDown->setValue(AShortFolderNameLen);
        ShortFileNameCheck->setChecked(AWindowNames.Contains(wnShortFileName));
        ShortFileNameLenUpDown->setValue(AShortFileNameLen);
        ReadOnlyMarkCheck->setChecked(AWindowNames.Contains(wnReadOnlyMark) &&
                                      ReadOnlyMarkCheck->isEnabled());
        ReadOnlyForwardEdit->setText(AReadOnlyForward);
        ReadOnlyBackwardEdit->setText(AReadOnlyBackward);
        SetEnabled();
    });
}

void TWindowNameForm::SetEnabled() {
    const bool number = WindowNumberCheck->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(NumberForwardEdit), static_cast<QWidget*>(NumberBackwardEdit)}) {
        w->setEnabled(number);
        if (auto* l = findChild<QLabel*>(w->objectName() + QStringLiteral("Label"))) l->setEnabled(number);
    }
    for (QCheckBox* c : {DriveCheck, TopFolderCheck, LastFolderCheck})
        c->setEnabled(!FullPathCheck->isChecked());
    for (auto [box, updown] : {std::pair{ShortFolderNameCheck, ShortFolderNameLenUpDown},
                               std::pair{ShortFileNameCheck, ShortFileNameLenUpDown}}) {
        updown->setEnabled(box->isChecked());
        if (auto* l = findChild<QLabel*>(updown->objectName() + QStringLiteral("Label")))
            l->setEnabled(box->isChecked());
    }
    ReadOnlyForwardEdit->setEnabled(ReadOnlyMarkCheck->isChecked());
    ReadOnlyBackwardEdit->setEnabled(ReadOnlyMarkCheck->isChecked());
}

TWindowNames TWindowNameForm::ControlNames() const {
    TWindowNames n;
    const std::pair<QCheckBox*, TWindowName> boxes[] = {
        {WindowNumberCheck, wnNumber},         {ExtCheck, wnExt},
        {FullPathCheck, wnFullPath},           {ShortFolderNameCheck, wnShortFolderName},
        {ShortFileNameCheck, wnShortFileName}, {DriveCheck, wnDrive},
        {TopFolderCheck, wnTopFolder},         {LastFolderCheck, wnLastFolder},
        {ReadOnlyMarkCheck, wnReadOnlyMark},
    };
    for (const auto& [box, name] : boxes)
        if (box->isChecked()) n.Include(name);
    if (PathTypeGroup->checkedId() == 1) n.Include(wnRevPath);
    if (PathTypeGroup->checkedId() == 2) n.Include(wnRevFilePath);
    return n;
}

void TWindowNameForm::ShowPath() {
    ReportErrors("WindowNameF", "ShowPath", this, [&] {
        TWindowNames n = ControlNames();
        n.Include(wnReadOnly);
        QString name;
        GetShortenFileName(PreTestLabel->text(), n, 3, ShortFolderNameLenUpDown->value(),
                           ShortFileNameLenUpDown->value(), NumberForwardEdit->text(),
                           NumberBackwardEdit->text(), ReadOnlyForwardEdit->text(),
                           ReadOnlyBackwardEdit->text(), name);
        AfterTestLabel->setText(name);
    });
}

void TWindowNameForm::SetResult() {
    ReportErrors("WindowNameF", "SetResult", this, [&] {
        ResultWindowNames = ControlNames();
        ResultWindowShortFolderNameLen = ShortFolderNameLenUpDown->value();
        ResultWindowShortFileNameLen = ShortFileNameLenUpDown->value();
        ResultWindowNameNumberForwardStr = NumberForwardEdit->text();
        ResultWindowNameNumberBackwardStr = NumberBackwardEdit->text();
        ResultWindowNameReadOnlyForwardStr = ReadOnlyForwardEdit->text();
        ResultWindowNameReadOnlyBackwardStr = ReadOnlyBackwardEdit->text();
    });
    WindowNameResult = true;
    accept();
}

void TWindowNameForm::showEvent(QShowEvent* Event) {
    ShowPath();
    if (!Opened) {
        StandardForm = WindowNameDatas().Opener ? WindowNameDatas().Opener.data() : parentWidget();
        ReadPosSize(WindowNameShowTypeName(WindowNameShowType), 558, 352, true, false);
        Opened = true;
    }
    setWindowTitle(GetCaption(TempCaption));
    TDlgForm::showEvent(Event);
}

void TWindowNameForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        DoShowHelp(60805000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
