// "強調文字の設定": defines one added highlight-word group of the window-options dialog's colour page:
// its name, its kind (words, a line-start word, a short or a long range), its colours, style and, for
// words, search options, and its text. Word lists are exchanged as ".kwd" files: FF FE, then every
// word in UTF-16LE followed by CR LF.
// Invariant: OK closes the dialog only with a name no other row of the colour list has and a text its
// kind accepts; at most one group is a long range.
#pragma once

#include <QString>
#include <QStringList>

#include "foundation/AppWinFix.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TOptionColorBtn;
class TOptionForm;

// The bytes of a ".kwd" file holding Words, and the words of a file's bytes after its mark.
QByteArray AccentWordFileBytes(const QStringList& Words);
QStringList AccentWordsOfFileText(const QString& Text);

class TAccentWordForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TAccentWordForm(TOptionForm* Options, QWidget* Owner = nullptr);

    TOptionForm* Options = nullptr;
    // A new group is defined (else the selected one is edited); OK closed the dialog; another group
    // is a long range already.
    bool Adding = true, AccentWordResult = false, ExistsAccentLongRange = false;
    int PreIndex = 0;

    QLineEdit *AccentGroupEdit = nullptr, *AccentWordEdit = nullptr;
    QRadioButton* KindRadio[4] = {};
    QListWidget* AccentWordListBox = nullptr;
    QLabel* AccentWordListLabel = nullptr;
    QPushButton *AddBtn = nullptr, *ChangeBtn = nullptr, *DeleteBtn = nullptr, *ReadFileBtn = nullptr,
                *SaveFileBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    TOptionColorBtn *SetFontColorBtn = nullptr, *SetBackColorBtn = nullptr;
    // Bold, italic, underline, strikeout (style bits 0 to 3); case, English word, word, regular
    // expression (bits 4, 5, 6 and 9).
    QCheckBox* StyleCheck[4] = {};
    QCheckBox* OptionCheck[4] = {};

    // The kind: 0 words, 1 line, 2 short range, 3 long range.
    int Kind() const;
    void SetKind(int Index);
    void ResetData();
    bool IsExistsAccentLongRange() const;
    // True (and the message) when a second long range would be set.
    bool DoNotSetWhenExistsLongRanage();
    // The line or range text of the word edit, made right; false with its message when it cannot be.
    bool IsRightAccentWordText();
    // True when another row of the colour list has the name (row 28 is not compared).
    bool ExistsAccentWordsGroup() const;
    void Add();
    void Change();
    void Delete();
    void ShowAccentWordEdit();
    void SetKindRadioGroupClick();
    void OKBtnClick();
    // Writes the list as a ".kwd" file; reads one into the list (the name from its first word).
    void SaveAsFile(const QString& FileName);
    void OpenFile(const QString& FileName);
    void ReadFileBtnClick();
    void SaveFileBtnClick();
    // The words of the list in their order.
    QStringList Words() const;
    // Shows the dialog sized from the registry, centred over the options dialog; stores the size.
    void FormShow();
    void FormClose();

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // F1 opens the dialog's help.
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    // The word edit's text must compile as a pattern when the option is set.
    bool CheckRegExp_AccentWord(const QString& Place);
    // The first list item (counting from 1) that does not compile, 0 when all do.
    int CheckRegExp_AccentWordList(const QString& Place);
    bool TakeWord(const QString& Place, bool Changing);
    void ShowMsg(const QString& Text);
};
