// TSaveAsLinesForm: the tool window (caption "行を指定して保存") that saves chosen line ranges of one
// text as separate files. Its list holds information sets, each a top node with twelve rows in a
// fixed order (first line, last line, file, encoding, three line-end rows, two control-code rows and
// the three stored numbers); the rows' texts are the sets' only store. Invariant: nothing is written
// before every target was checked again (the document's own file refused, existing files confirmed
// once), and the finish message appears only when every range was written whole.
#pragma once

#include "AppWinFix.h"
#include "editor/store/Editors_Save.h"
#include "foundation/M_CharCodes.h"

#include <QPointer>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class TCustomEditor;
class TEditors;
class TLines_FileNameForm;

enum TSaveAsLinesShowType : uint8_t { salsChild, salsDSL };

// Adds the repeat of the last record of List: further records of its length over the rest of a
// text of LineCount lines, named base#N (Count of them when above 0, at most 1,000).
void AddSaveAsLinesInfo(std::vector<TSaveAsLinesInfo>& List, int32_t Count, int64_t LineCount);

class TSaveAsLinesForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TSaveAsLinesForm(QWidget* Owner = nullptr);
    ~TSaveAsLinesForm() override;

    // Set by the caller before showing.
    TEditors* SaveAsLines_Editors = nullptr;
    uint8_t SaveAsLines_EditorsType = 0;
    TCharacterCodeType OriginalCharCode = ccShift_JIS;
    QString SaveAsLines_FileName;
    TSaveAsLinesShowType SaveAsLinesShowType = salsChild;
    bool SaveAsLineResult = false;
    bool Executing = false;
    bool Changing = false;
    QPointer<TLines_FileNameForm> Lines_FileNameForm;

    QLineEdit* FileNameEdit = nullptr;
    QLabel* TabNumberLabel = nullptr;
    QTreeWidget* FileNameTreeView = nullptr;
    QPushButton *AddBtn = nullptr, *ChangeBtn = nullptr, *DeleteBtn = nullptr, *ExecBtn = nullptr,
                *CloseBtn = nullptr, *HelpBtn = nullptr, *WriteFileBtn = nullptr, *ReadFileBtn = nullptr;
    QCheckBox* RepeatCheck = nullptr;
    QSpinBox* RepeatCountEdit = nullptr;
    QCheckBox* SaveWhenClosingCheck = nullptr;
    QMenu* TreePopupMenu = nullptr;
    bool ConfirmDelete = true;
    bool CloseWithExe = false;

    // Appends a set from a confirmed line-range dialog (adding) or rewrites the selected set.
    void Add_Change_TreeView(bool IsFromZero, int64_t BeginLine, int64_t EndLine, const QString& SaveFileName,
                             int32_t CharCodeIndex, int32_t LineEndCodeSet, uint8_t CtrlCodeSet);
    // Appends a set (lines as counted) at the end of the list; its top node.
    QTreeWidgetItem* AddTreeView(bool IsFromZero, int64_t BeginLine, int64_t EndLine, const QString& FileName,
                                 int32_t CharCodeIndex, int32_t LineEndCodeSet, uint8_t CtrlCodeSet);
    // Whether a set's file name equals FileName as text.
    bool ExistsFileName(const QString& FileName) const;
    // Whether the text the window was opened for is still the current one (tells the user why not).
    bool IsObjectFile();
    // The number of sets in the list.
    int32_t SetCount() const;
    // The records of the sets in list order (0-based lines).
    std::vector<TSaveAsLinesInfo> GetInfoList() const;

    // "実行(&M)": stores the list, then writes the sets (with the repeat) from the current text.
    void Exec();
    // Writes the records (repeat applied) from Pane; true when every range was written whole.
    bool Execute(TCustomEditor* Pane);
    // Checks every target of List against the text and the disk and writes them; false when the user
    // refused, a target was refused, or a range was not written whole.
    bool SaveChecked(TCustomEditor* Pane, std::vector<TSaveAsLinesInfo>& List);

    // Opens the line-range dialog for adding (or changing the selected set).
    void ShowLines_FileNameForm(bool IsChanging);
    // Deletes the selected set (after the question when asked for) and selects its successor.
    void Delete();
    // Which sets an expand or collapse reaches: the selected one, it and those above, it and those
    // below (each with everything under it), or all.
    enum TTreeRun : uint8_t { trNone, trCurrent, trUpper, trLower, trAll };
    // Expands (or collapses) the sets Run names.
    void ExpandCollapse(TTreeRun Run, bool Expand);

    // The list and the repeat settings to and from the registry.
    void RegisRead();
    void RegisWrite();
    void RegisWriteA();
    // The list and the repeat settings to and from a ".sal" file; false when nothing was written or read.
    bool SaveFileInfos(const QString& FileName);
    bool LoadFileInfos(const QString& FileName);
    void WriteFileBtnClick();
    void ReadFileBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void setRows(QTreeWidgetItem* Top, bool IsFromZero, int64_t BeginLine, int64_t EndLine, const QString& FileName,
                 int32_t CharCodeIndex, int32_t LineEndCodeSet, uint8_t CtrlCodeSet);
    void renumber();
    QTreeWidgetItem* selectedSet() const;
    void refreshTabNumber();
    void clearList();
    int64_t currentLineCount() const;
};

// The one save-as-lines window of this instance, or none.
TSaveAsLinesForm*& SaveAsLinesForm();
