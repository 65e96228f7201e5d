#include "FolderF.h"

#include "foundation/M_Msgs.h"
#include "foundation/M_FileNames.h"
#include "foundation/Mireza_Stds.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TFolderForm::TFolderForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("FolderForm"));
    SetSelfRegPath(QStringLiteral("Folder"));
    FolderNameComboBox = new QComboBox(this);
    FolderNameComboBox->setObjectName(QStringLiteral("FolderNameComboBox"));
    FolderNameComboBox->setEditable(true);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QStringLiteral("/"));
    FolderShellTreeView = new QTreeView(this);
    FolderShellTreeView->setObjectName(QStringLiteral("FolderShellTreeView"));
    FolderShellTreeView->setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c) FolderShellTreeView->hideColumn(c);
    FolderShellTreeView->header()->hide();
    OKBtn = new QPushButton(QStringLiteral("OK(&/)"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FolderNameComboBox);
    layout->addWidget(FolderShellTreeView, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    resize(420, 460);

    connect(OKBtn, &QPushButton::clicked, this, &TFolderForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFolderForm::CancelBtnClick);
    connect(FolderShellTreeView, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { FolderNameComboBox->setEditText(model_->filePath(index)); });
}

void TFolderForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    if (Opened) return;
    TempCaption = QStringLiteral("フォルダーの参照") + (Comment.isEmpty() ? QString() : QStringLiteral("：") + Comment);
    QString start = InitDir;
    if (start.isEmpty()) start = QDir::homePath();
    FolderNameComboBox->setEditText(start);
    const QModelIndex index = model_->index(start);
    FolderShellTreeView->setCurrentIndex(index);
    FolderShellTreeView->scrollTo(index);
    CenterOnDialogParentOnce();
}

bool TFolderForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate && !TempCaption.isEmpty()) setWindowTitle(GetCaption(TempCaption));
    return TDlgForm::event(Event);
}

void TFolderForm::OKBtnClick() {
    const QString dir = FolderNameComboBox->currentText().trimmed();
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        MessageDlgCenterPos(GetMsg_Dir_FileName(dir) + QStringLiteral("\r\nこのフォルダは存在しません。"), mtInformation,
                            mbOKOnly, mbOK, this);
        return;
    }
    SelectDir = dir;
    FolderResult = true;
    accept();
}

void TFolderForm::CancelBtnClick() {
    FolderResult = false;
    reject();
}
