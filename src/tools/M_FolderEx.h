// The two folder pickers of the platform: TFolderEx, a folder-browse dialog with a title, a comment
// above the folders and a chosen placement, and GetFolderFrom2PaneDlg, the file dialog in
// pick-folders mode. Both are the platform's own (non-native) folder dialog here.
// Invariant: a cancelled picker gives no folder and leaves the caller's folder as it was.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>

class QWidget;

// Where a TFolderEx dialog is placed.
enum TPosSizeType : uint8_t {
    psCenter,
    psUpperLeft,
    psUpperRight,
    psBottomRight,
    psBottomLeft,
    psOwnerCenter,
    psDefined
};

class TFolderEx {
  public:
    // A picker owned by AOwner with the default title, no comment, "/" as start and screen centring.
    explicit TFolderEx(QWidget* AOwner);

    // Shows the dialog modally; the folder chosen, or empty when the user cancelled.
    QString Execute();

    QPointer<QWidget> FOwner;
    QString FTitle = QStringLiteral("フォルダーの参照");
    QString FComment;
    QString FDefaultFolder = QStringLiteral("/");
    TPosSizeType FPosSizeType = psCenter;
    int32_t DefinedLeft = 0, DefinedTop = 0, DefinedWidth = 0, DefinedHeight = 0;
};

// Shows the pick-folders dialog captioned Title, starting in Dir ("/" when empty); true and Dir := the
// folder on OK, false with Dir unchanged on cancel.
bool GetFolderFrom2PaneDlg(QString& Dir, const QString& Title, QWidget* AOwner);
