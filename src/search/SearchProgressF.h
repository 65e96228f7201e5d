// The progress window of a search over documents and files ("ファイル検索中..."): labels the search
// object fills, and buttons and keys that become the search object's stop and skip flags. The
// window holds no search logic and keeps its own width in the registry.
// Invariant: while a run goes on, Break and the skip buttons that fit the run's kind are visible and
// Close is hidden; after a stop or the end only Close is visible.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class TSearch;

class TSearchProgressForm : public QDialog {
    Q_OBJECT
  public:
    // The window with its labels and buttons, hidden, its width read from the registry (default 600).
    explicit TSearchProgressForm(QWidget* parent = nullptr);
    ~TSearchProgressForm() override;

    // What other windows ask of it.
    // A file search runs with this window showing as the active form.
    virtual bool FolderSearchShowing() const;
    // The button with the focus: 1 break, 2 skip folder, 3 skip file, 0 another control.
    virtual int FocusedButton() const;
    virtual bool SkipDirVisible() const;
    virtual bool SkipFileVisible() const;
    // The window questions about the search are centred on.
    virtual QWidget* Form() const;
    // Asks "ディスク検索を中止しますか?"; on Yes the run stops and only Close stays.
    virtual void ClickBreakBtn();
    // Skip the rest of the current folder or file (only while that button is visible).
    virtual void ClickSkipDirBtn();
    virtual void ClickSkipFileBtn();
    // Sets the stop flag of the search object.
    virtual void StopSearch();
    // Closes the window.
    void ClickCloseBtn();
    // The main window's caption := this window's caption.
    void SetMainFormCaption();
    // The same during a run: only when the main window no longer shows the caption last copied and
    // the caption interval has passed since that copy.
    void KeepMainFormCaption();
    // The search object whose flags the buttons set (the program's one by default).
    TSearch* SearchObject() const;
    // The tick count of the monotonic clock (a test's clock when set).
    int64_t Tick() const;

    QLabel *DSLFolderLabel = nullptr, *DSLFolderNameLabel = nullptr, *SearchWordTitleLabel = nullptr,
           *SearchWordLabel = nullptr, *ReplaceWordTitleLabel = nullptr, *ReplaceWordLabel = nullptr,
           *SearchDirTitleLabel = nullptr, *SearchDirLabel = nullptr, *FileTitleLabel = nullptr,
           *SearchFileLabel = nullptr, *SizeLabel = nullptr, *SearchSizeLabel = nullptr, *ProgressLabel = nullptr,
           *SearchProgressLabel = nullptr, *CountTitleLabel = nullptr, *SearchWordCountLabel = nullptr,
           *SearchFileTitleLabel = nullptr, *SearchFileCountLabel = nullptr, *SearchTimeTitleLabel = nullptr,
           *SearchTimeCountLabel = nullptr, *WinSizeLabel = nullptr;
    QPushButton *CloseBtn = nullptr, *SkipSearchDirBtn = nullptr, *SkipSearchFileBtn = nullptr, *BreakBtn = nullptr;

    QString SizeRegPath;
    bool DidStop = false;
    int64_t ASP_Time = 0, BSP_Time = 0, SP_Interval = 200;
    QString TempCaption;
    // The search object the window works for; none: the program's one.
    TSearch* Search = nullptr;
    std::function<int64_t()> Clock;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // "+" and "-" widen and narrow the window by 5 pixels; true when Text was one of them.
    bool SizeKey(const QString& Text);
    // The buttons' action on a key released over Button; true when it acted.
    bool ButtonKey(QPushButton* Button, int Key);
    // Hides Break and the skip buttons and shows Close.
    void ShowStopped();
    bool closing_ = false;
    // The caption last copied onto the main window, the main window's caption right after the copy
    // (the document area may have decorated it) and the tick of the copy.
    QString copiedCaption_, mainCaptionAfterCopy_;
    int64_t captionCopyTick_ = 0;
    bool restoring_ = false; // shown again after a message box: the run's state stays as it is
};
