// The two folder pickers besides the folder window: TFolderEx, the program's own folder-browse
// dialog (a folder tree, the selected folder's full path in an edit box that also takes a typed
// path, the file-manager button and F5, a new-folder button and a right-click menu of those two),
// placed by TPosSizeType; and GetFolderFrom2PaneDlg, the platform's file dialog in pick-folders
// mode. Also the check of a new folder name that the folder dialogs share.
// Invariant: a cancelled picker gives no folder and leaves the caller's folder as it was.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeView;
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

// The dialog's frame: size Size (Defined's for psDefined) shrunk to the work area, placed by Type
// (measured from the screen origin; psOwnerCenter centred on Owner and kept from running past the
// work area's right and bottom edges, as psCenter without an owner), then no further left or up
// than the work area and at least 100 x 100.
QRect Set_Pos_Size(TPosSizeType Type, const QRect& WorkArea, const QSize& Size, const QRect& Owner,
                   const QRect& Defined);

// Why Name cannot become a new folder in Parent (empty, a forbidden character, or an existing
// folder of that name); empty when it can.
QString NewFolderNameRefusal(const QString& Name, const QString& Parent);

// The dialog TFolderEx shows.
class TFolderExDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TFolderExDialog(QWidget* Owner = nullptr);

    // Selects Dir in the tree (and shows its full path in the edit box).
    void SetSelection(const QString& Dir);
    // The folder selected in the tree.
    QString SelectedPath() const;
    // The result on OK: the typed text when the box was typed into, else the selected folder.
    QString ResultFolder() const;
    // Opens the selected folder in the file manager, leaving the dialog open; true when it opened.
    bool ShowExplorer();
    // Asks for a name and makes that folder under the selected one.
    void NewFolder();

    QLabel *CommentLabel = nullptr, *HintLabel = nullptr;
    QTreeView* FolderTreeView = nullptr;
    QLineEdit* FolderEdit = nullptr;
    QPushButton *ExplorerBtn = nullptr, *NewFolderBtn = nullptr, *OkBtn = nullptr, *CancelBtn = nullptr;
    QMenu* PopupMenu = nullptr;
    bool Typed = false; // the edit box holds typed text

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    QFileSystemModel* model_ = nullptr;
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
