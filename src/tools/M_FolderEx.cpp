#include "M_FolderEx.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Stds.h"
#include "platform/Launcher.h"
#include "settings/GetStringF.h"

namespace {

// The platform's folder dialog, never the desktop's own, so that it looks and behaves the same everywhere.
void makeFolderDialog(QFileDialog& dialog, const QString& title, const QString& start) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowTitle(title);
    dialog.setDirectory(start.isEmpty() ? QStringLiteral("/") : start);
}

QString chosenFolder(const QFileDialog& dialog) {
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

QRect Set_Pos_Size(TPosSizeType Type, const QRect& WorkArea, const QSize& Size, const QRect& Owner,
                   const QRect& Defined) {
    const int W = WorkArea.width(), H = WorkArea.height();
    int width = Type == psDefined ? Defined.width() : Size.width();
    int height = Type == psDefined ? Defined.height() : Size.height();
    width = std::min(width, W);
    height = std::min(height, H);
    int left = 0, top = 0;
    switch (Type) {
    case psUpperLeft:
        break;
    case psUpperRight:
        left = W - width;
        break;
    case psBottomRight:
        left = W - width;
        top = H - height;
        break;
    case psBottomLeft:
        top = H - height;
        break;
    case psOwnerCenter:
        if (Owner.isNull()) {
            left = (W - width) / 2;
            top = (H - height) / 2;
            break;
        }
        // Windows rectangles: right and bottom lie just outside.
        left = (Owner.left() + Owner.left() + Owner.width() - width) / 2;
        top = (Owner.top() + Owner.top() + Owner.height() - height) / 2;
        if (left + width > WorkArea.left() + W) left = WorkArea.left() + W - width;
        if (top + height > WorkArea.top() + H) top = WorkArea.top() + H - height;
        break;
    case psDefined:
        left = Defined.left();
        top = Defined.top();
        break;
    case psCenter:
    default:
        left = (W - width) / 2;
        top = (H - height) / 2;
        break;
    }
    left = std::max(left, WorkArea.left());
    top = std::max(top, WorkArea.top());
    return QRect(left, top, std::max(width, 100), std::max(height, 100));
}

QString NewFolderNameRefusal(const QString& Name, const QString& Parent) {
    if (Name.isEmpty()) return QStringLiteral("フォルダ名を入力してください。");
    for (const QChar c : QStringLiteral("\\/*?<>|"))
        if (Name.contains(c))
            return QStringLiteral(
                "次の文字はフォルダ名、ファイル名に使用できません。\r\n  \\  /  *  ?  <  >  |");
    if (QFileInfo(QDir(Parent).filePath(Name)).exists())
        return QStringLiteral("入力したフォルダ\r\n") + Name +
               QStringLiteral("\r\nは同じフォルダが存在します。\r\n他の名前に変えてください。");
    return {};
}

TFolderExDialog::TFolderExDialog(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("FolderExDialog"));
    setWindowTitle(QStringLiteral("フォルダーの参照"));
    CommentLabel = new QLabel(this);
    CommentLabel->setObjectName(QStringLiteral("CommentLabel"));
    CommentLabel->setWordWrap(true);
    HintLabel = new QLabel(QStringLiteral("（右クリック：コンテキストメニュー）"), this);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    ExplorerBtn = Button(this, "ExplorerBtn", QStringLiteral("&Explorer(F5)"));
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QStringLiteral("/"));
    FolderTreeView = new QTreeView(this);
    FolderTreeView->setObjectName(QStringLiteral("FolderTreeView"));
    FolderTreeView->setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c)
        FolderTreeView->hideColumn(c);
    FolderTreeView->header()->hide();
    FolderTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    FolderEdit = new QLineEdit(this);
    FolderEdit->setObjectName(QStringLiteral("FolderEdit"));
    NewFolderBtn = Button(this, "NewFolderBtn", QStringLiteral("新規作成(&N)"));
    OkBtn = Button(this, "OkBtn", QStringLiteral("OK"));
    OkBtn->setDefault(true);
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CommentLabel);
    auto* hint = new QHBoxLayout;
    hint->addWidget(HintLabel);
    hint->addStretch(1);
    hint->addWidget(ExplorerBtn);
    layout->addLayout(hint);
    layout->addWidget(FolderTreeView, 1);
    layout->addWidget(FolderEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(NewFolderBtn);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    resize(360, 420);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    QAction* explorer = PopupMenu->addAction(QStringLiteral("&Explorer(F5)"));
    explorer->setObjectName(QStringLiteral("ExplorerPopItem"));
    QAction* newFolder = PopupMenu->addAction(QStringLiteral("新規作成(&N)"));
    newFolder->setObjectName(QStringLiteral("NewFolderPopItem"));
    connect(explorer, &QAction::triggered, this, [this] { ShowExplorer(); });
    connect(newFolder, &QAction::triggered, this, [this] { NewFolder(); });
    connect(FolderTreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        const QModelIndex index = FolderTreeView->indexAt(At);
        if (index.isValid()) FolderTreeView->setCurrentIndex(index);
        PopupMenu->popup(FolderTreeView->viewport()->mapToGlobal(At));
    });
    connect(FolderTreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& Current) {
                Typed = false;
                const QString path = model_->filePath(Current);
                if (!path.isEmpty()) FolderEdit->setText(path);
            });
    connect(FolderEdit, &QLineEdit::textEdited, this, [this] { Typed = true; });
    connect(ExplorerBtn, &QPushButton::clicked, this, [this] { ShowExplorer(); });
    connect(NewFolderBtn, &QPushButton::clicked, this, [this] { NewFolder(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        if (!ResultFolder().isEmpty()) accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // F5 in any control of the dialog.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void TFolderExDialog::SetSelection(const QString& Dir) {
    const QModelIndex index = model_->index(Dir.isEmpty() ? QStringLiteral("/") : Dir);
    if (!index.isValid()) return;
    FolderTreeView->setCurrentIndex(index);
    FolderTreeView->scrollTo(index);
    FolderEdit->setText(model_->filePath(index));
    Typed = false;
}

QString TFolderExDialog::SelectedPath() const {
    return model_->filePath(FolderTreeView->currentIndex());
}

QString TFolderExDialog::ResultFolder() const {
    return Typed ? FolderEdit->text() : SelectedPath();
}

bool TFolderExDialog::ShowExplorer() {
    const QString dir = SelectedPath();
    return !dir.isEmpty() && plat::OpenDocument(dir);
}

void TFolderExDialog::NewFolder() {
    const QString parent = SelectedPath();
    if (parent.isEmpty()) return;
    TGetStringForm input(GetOwnerHandle(this));
    input.setWindowTitle(QStringLiteral("フォルダ：新規作成"));
    input.ResultEdit->setText(QStringLiteral("新しいフォルダを入力してください"));
    input.ResultEdit->selectAll();
    input.DialogParent = this;
    for (;;) {
        input.GetStringResult = false;
        input.exec();
        if (!input.GetStringResult) return;
        const QString name = input.ResultString;
        const QString refusal = NewFolderNameRefusal(name, parent);
        if (refusal.isEmpty()) {
            if (!QDir(parent).mkdir(name)) {
                MessageDlgCenterPos(QDir(parent).filePath(name) +
                                        QStringLiteral("\r\nフォルダを作成できませんでした。"),
                                    mtInformation, mbOKOnly, mbOK, this);
                return;
            }
            SetSelection(QDir(parent).filePath(name));
            FolderTreeView->setFocus();
            return;
        }
        DoMessageBeep(0x40);
        MessageDlgCenterPos(refusal, mtInformation, mbOKOnly, mbOK, this);
    }
}

bool TFolderExDialog::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_F5 && !key->isAutoRepeat() &&
            !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            ShowExplorer();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void TFolderExDialog::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F5 &&
        !(Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        ShowExplorer();
        return;
    }
    QDialog::keyPressEvent(Event);
}

TFolderEx::TFolderEx(QWidget* AOwner) : FOwner(AOwner) {}

QString TFolderEx::Execute() {
    TFolderExDialog dialog(FOwner);
    dialog.setWindowTitle(FTitle);
    dialog.CommentLabel->setText(FComment);
    dialog.CommentLabel->setVisible(!FComment.isEmpty());
    dialog.SetSelection(FDefaultFolder.isEmpty() ? QStringLiteral("/") : FDefaultFolder);
    dialog.adjustSize();
    QScreen* screen = FOwner && FOwner->screen() ? FOwner->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect owner = FPosSizeType == psOwnerCenter && FOwner ? FOwner->window()->frameGeometry() : QRect();
    const QRect frame = Set_Pos_Size(FPosSizeType, work, dialog.size(), owner,
                                     QRect(DefinedLeft, DefinedTop, DefinedWidth, DefinedHeight));
    dialog.resize(frame.size());
    dialog.move(frame.topLeft());
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.ResultFolder();
}

bool GetFolderFrom2PaneDlg(QString& Dir, const QString& Title, QWidget* AOwner) {
    QFileDialog dialog(AOwner);
    makeFolderDialog(dialog, Title, Dir);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QString folder = chosenFolder(dialog);
    if (folder.isEmpty()) return false;
    Dir = folder;
    return true;
}
