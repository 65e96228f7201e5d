// Progress windows step aside for message boxes: while a box is up, every registered progress window
// that shows is hidden, so that a box is never under one, whatever the operation that fails or asks;
// when the box has closed, each window hidden for it is handed to its Restore, which shows it again
// now, later or never, as its operation needs (an error box usually ends the operation).
// Invariant: no registered progress window shows while a box is up.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

// What a progress window does once a box that hid it has closed; AfterError tells an error box.
using TProgressRestore = std::function<void(QWidget* Window, bool AfterError)>;
// Registers Window with its Restore until UnregisterProgressWindow (a destroyed window drops out).
void RegisterProgressWindow(QWidget* Window, TProgressRestore Restore);
// Forgets Window.
void UnregisterProgressWindow(QWidget* Window);
// Whether a message box is up; a progress window does not show meanwhile.
bool MessageBoxShowing();

// Held for the life of one message box: hides the registered progress windows that show, and hands
// them to their Restore when it ends (also when the box's presenter raised).
class TProgressAside {
  public:
    // Error: the box is an error box.
    explicit TProgressAside(bool Error);
    ~TProgressAside();
    TProgressAside(const TProgressAside&) = delete;
    TProgressAside& operator=(const TProgressAside&) = delete;

    // Owner, or the window that owns Owner's window when that window was hidden for this box.
    QWidget* VisibleOwner(QWidget* Owner) const;

  private:
    std::vector<QPointer<QWidget>> hidden_;
    bool error_;
};
