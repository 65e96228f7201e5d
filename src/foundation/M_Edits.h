// Number edits: TM_Edit takes a whole number between IntMin and IntMax (at most 19 digits),
// shows it with thousands commas when asked, steps it with the arrow and page keys and corrects
// it to the nearest bound when left; TM_Edit_MB adds a caption that shows megabytes as gigabytes.
// Invariant: in number mode the shown text never holds a character other than digits, one leading
// sign, commas placed by the edit itself and (decimals only) one ".".
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <cstdint>
#include <functional>

class TM_Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit TM_Edit(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment V);
    bool Thousands() const { return FThousands; }
    // Stores V; switching it on reformats the shown number.
    void SetThousands(bool V);
    bool ReturnBeep() const { return FReturnBeep; }
    void SetReturnBeep(bool V) { FReturnBeep = V; }
    bool OnlyNumber() const { return FOnlyNumber; }
    // Number mode on or off; a number field takes no input-method text.
    void SetOnlyNumber(bool V);
    bool IntNumber() const { return FIntNumber; }
    void SetIntNumber(bool V) { FIntNumber = V; }

    int64_t IntValue() const { return FIntValue; }
    // Clamps V into IntMin .. IntMax; when that changes IntValue, shows it.
    void SetIntValue(int64_t V);
    int64_t IntMax() const { return FIntMax; }
    // Stores a changed maximum and pulls IntValue down to it; the shown text stays.
    void SetIntMax(int64_t V);
    int64_t IntMin() const { return FIntMin; }
    // Stores a changed minimum and pulls IntValue up to it; the shown text stays.
    void SetIntMin(int64_t V);
    long double FloatValue() const { return FFloatValue; }
    void SetFloatValue(long double V);
    long double FloatMax() const { return FFloatMax; }
    void SetFloatMax(long double V);
    long double FloatMin() const { return FFloatMin; }
    void SetFloatMin(long double V);

    // The shown text, without commas when Thousands is on.
    QString Text() const;
    // Shows V: in number mode an empty V is "0", an over-long V is cut from the front, the value is
    // read (EConvertError for a whole-number text that is no 64-bit integer) and commas inserted.
    void SetText(const QString& V);
    // The shown text, commas included.
    QString EditText() const { return QLineEdit::text(); }
    // True when the shown text contains ".".
    bool CommaExist() const { return IsExist(u'.'); }
    // True when the shown text contains Ch.
    bool IsExist(QChar Ch) const { return QLineEdit::text().contains(Ch); }

    // Puts V into the field unchanged.
    virtual void SetEditText(const QString& V);
    // Reformats the shown number (commas), keeping the caret's place among the digits.
    virtual void FormatText();
    // Leaving the edit: the number is read, corrected to the nearest bound and shown again.
    void DoExit();

    std::function<void(TM_Edit* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown, OnKeyUp;
    std::function<void(TM_Edit* Sender, QChar& Key)> OnKeyPress;
    std::function<void(TM_Edit* Sender)> OnExit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The key-down handling; Key is the Qt key, 0 when swallowed.
    virtual void KeyDown(QKeyEvent* event);

private:
    // Typing one character in number mode: false when it is discarded.
    bool AcceptChar(QChar c);
    void InsertChar(QKeyEvent* event, QChar c);

    Qt::Alignment FAlignment = Qt::AlignLeft;
    bool FThousands = false;
    bool FReturnBeep = false;
    bool FThousandsDelete = false;
    bool FOnlyNumber = false;
    bool FIntNumber = false;
    int64_t FIntValue = 0;
    int64_t FIntMax = 1000;
    int64_t FIntMin = 0;
    long double FFloatValue = 0;
    long double FFloatMax = 0;
    long double FFloatMin = 0;
};

class TM_Edit_MB : public TM_Edit {
    Q_OBJECT
public:
    explicit TM_Edit_MB(QWidget* parent = nullptr);

    QLabel* GBLabel() const { return FGBLabel; }
    void SetGBLabel(QLabel* V);
    // The label's left relative to the edit's own left; −10 without a label.
    int Label_Left() const;
    // Moves the label to V plus the edit's left.
    void SetLabel_Left(int V);
    // The label's top relative to the edit's own top; the edit's height + 10 without a label.
    int Label_Top() const;
    // Moves the label to V plus the edit's top.
    void SetLabel_Top(int V);

    void SetEditText(const QString& V) override;
    // The caption for a value in megabytes: "2 GB", "2 GB + 452 MB".
    static QString GigaByteCaption(int64_t MegaBytes);

protected:
    void KeyDown(QKeyEvent* event) override;

private:
    void UpdateCaption();

    QPointer<QLabel> FGBLabel;
};
