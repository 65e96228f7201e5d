#include "M_FolderEx.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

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
}  // namespace

TFolderEx::TFolderEx(QWidget* AOwner) : FOwner(AOwner) {}

QString TFolderEx::Execute() {
    QFileDialog dialog(FOwner);
    makeFolderDialog(dialog, FTitle, FDefaultFolder);
    if (!FComment.isEmpty()) {
        auto* comment = new QLabel(FComment, &dialog);
        comment->setObjectName(QStringLiteral("CommentLabel"));
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->addWidget(comment, grid->rowCount(), 0, 1, -1);
    }
    dialog.adjustSize();
    QRect frame(dialog.pos(), dialog.size());
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    switch (FPosSizeType) {
    case psOwnerCenter:
        if (FOwner) frame.moveCenter(FOwner->window()->frameGeometry().center());
        break;
    case psUpperLeft: frame.moveTopLeft(screen.topLeft()); break;
    case psUpperRight: frame.moveTopRight(screen.topRight()); break;
    case psBottomRight: frame.moveBottomRight(screen.bottomRight()); break;
    case psBottomLeft: frame.moveBottomLeft(screen.bottomLeft()); break;
    case psDefined:
        frame.moveTopLeft(QPoint(DefinedLeft, DefinedTop));
        if (DefinedWidth > 0 && DefinedHeight > 0) frame.setSize(QSize(DefinedWidth, DefinedHeight));
        break;
    case psCenter: frame.moveCenter(screen.center()); break;
    }
    dialog.setGeometry(frame);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return chosenFolder(dialog);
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
