// The base classes of every window: dialogs (TSizeForm, TExForm, TDlgForm), the document window
// (TCustomChildForm) and the main window (TCustomMainForm); which window owns a new dialog, which
// borders of a dialog can be dragged, and where a dialog stands per show type. Invariant: an owner
// made pending by GetOwnerHandle is consumed by the very next form constructed, and by no other.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QEvent;

// The owner made pending for the next form constructed.
struct TAppWinFixDatas {
    bool OwnerPending = false;             // set by GetOwnerHandle, consumed by the next form
    QPointer<QWidget> PendingOwnerHandle;  // the pending owner; none means the application itself
};
// The pending-owner state of this instance.
TAppWinFixDatas& AppWinFixDatas();

// Returns the owner of the dialog about to be constructed and makes it pending: Control when given,
// else the main window when it is showing, else none (the application).
QWidget* GetOwnerHandle(QWidget* Control);

// A dialog window whose owner is chosen by GetOwnerHandle and whose draggable borders are limited.
class TSizeForm : public QDialog {
    Q_OBJECT
public:
    // Owned by the pending owner; with none pending by the main window, else by Owner.
    explicit TSizeForm(QWidget* Owner = nullptr);

    QPointer<QWidget> UseOwnerHandle;  // the owner pending at construction, none when none was
    uint8_t WindowSizeChangeType = 2;  // 0 no border sizes, 1 only the left and right ones, 2 all

    // Holds the height (1) or the whole size (0) at what it is now, as WindowSizeChangeType says.
    void ApplyWindowSizeChangeType();

protected:
    void showEvent(QShowEvent* event) override;
};

// The common parent of the dialog classes.
class TExForm : public TSizeForm {
    Q_OBJECT
public:
    using TSizeForm::TSizeForm;
};

// Consumes a shortcut of the main window's actions and shortcuts (true) while a dialog of this
// family is the active window; every other event passes.
bool Hook_Unenable(QObject* Receiver, QEvent* Event);

// A placement read for one show type: the stored offsets when present and the size.
struct TPosSize {
    std::optional<int32_t> Left, Top;  // reference's left/top minus the dialog's
    int32_t Width = 0, Height = 0;
};
// The dialog's frame from its reference window's frame Ref: Ref.left - Left (or + 40) and
// Ref.top - Top (or + 60), at the stored size.
QRect PosSizeRect(const QRect& Ref, const TPosSize& P);
// The frame a dialog takes from its stored placement P over Ref in the usable screen Area: a stored
// width or height that is not positive or exceeds Area's gives way to Default's, and a stored place
// that leaves the frame wholly outside Area to the place 40 right of and 60 below Ref.
QRect StoredPosSizeRect(const QRect& Ref, TPosSize P, const QSize& Default, const QRect& Area);

// Every dialog: while it is active the main window's shortcut keys do nothing, and it keeps its
// settings and its placement per show type under ControlsPath + its key name.
class TDlgForm : public TExForm {
    Q_OBJECT
public:
    explicit TDlgForm(QWidget* Owner = nullptr);
    ~TDlgForm() override;

    QString SelfRegPath;          // ControlsPath + key name + "\"
    QString SelfRegPath_Common;   // SelfRegPath + "Common\"
    QString SelfRegPath_PosSize;  // SelfRegPath + "PosSize\"
    QPointer<QWidget> StandardForm;  // the reference window of the current showing
    QPointer<QWidget> DialogParent;  // the window to centre over, for dialogs that keep no placement
    bool Opened = false;             // set once the first showing placed the dialog
    QString TempCaption;             // the caption as designed

    // Forms the three key paths from the dialog's key name.
    void SetSelfRegPath(const QString& KeyName);
    // Places the dialog from the show type's stored placement (or 40/60 from StandardForm at the
    // default size; a stored size larger than the screen or a place off it is not taken, as
    // StoredPosSizeRect says) and fits it into the work area; nothing without a registry object or
    // reference.
    void ReadPosSize(const QString& ShowTypeName, int32_t DefaultWidth, int32_t DefaultHeight, bool FitWidth,
                     bool FitHeight);
    // Stores the placement relative to StandardForm under the show type.
    void WritePosSize(const QString& ShowTypeName);
    // The first showing of a dialog that keeps no placement: centred over DialogParent.
    void CenterOnDialogParentOnce();

protected:
    void changeEvent(QEvent* event) override;

private:
    QString posSizeKey(const QString& showTypeName) const;
    QWidget* reference() const;
    int hookEntries_ = 0;
};

// The document window's base.
class TCustomChildForm : public QWidget {
    Q_OBJECT
public:
    explicit TCustomChildForm(QWidget* Parent = nullptr) : QWidget(Parent) {}
};

// The main window's base: a window of its own on the task bar; its minimise and restore raise the
// application's events.
class TCustomMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TCustomMainForm(QWidget* Parent = nullptr) : QMainWindow(Parent) {}

    std::function<void()> OnMinimize;  // the application's minimise event, when assigned
    std::function<void()> OnRestore;   // the application's restore event, when assigned

protected:
    void changeEvent(QEvent* event) override;
};
