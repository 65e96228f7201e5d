// The program's combo boxes: TM_ComboBox, the owner-drawn history list whose drop-down widens
// to its longest entry (and never narrows again), and TM_IntComboBox, which holds a 64-bit value
// typed as digits (commas placed by the box itself). Invariant: IntValue only ever takes a value
// whose digits were accepted (at most 19 digits, at most 9,223,372,036,854,775,807).
#pragma once

#include <QComboBox>
#include <QString>
#include <cstdint>
#include <functional>

class TM_ComboBox : public QComboBox {
    Q_OBJECT
public:
    // Editable (a history with its own edit) or a drop-down list; Widen sets WidenOnDropDown.
    explicit TM_ComboBox(QWidget* parent = nullptr, bool Editable = true, bool Widen = true);

    // Whether the drop-down list widens to its longest entry before it opens.
    bool WidenOnDropDown = true;

    // The widest drop-down width set so far (0 at first).
    int MaxItemWidth() const { return FMaxItemWidth; }
    void SetMaxItemWidth(int V) { FMaxItemWidth = V; }
    // The width of the drop-down list now (0 until it was widened).
    int DroppedWidth() const;
    // Widens the drop-down list to its longest entry (when WidenOnDropDown), then shows it.
    void showPopup() override;

    std::function<void(TM_ComboBox* Sender)> OnDropDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int FMaxItemWidth = 0;
    bool delegateSet_ = false;
};

class TM_IntComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TM_IntComboBox(QWidget* parent = nullptr);

    int64_t IntValue() const { return FIntValue; }
    // Clamps V into IntMin .. IntMax; the text is not changed.
    void SetIntValue(int64_t V);
    int64_t IntMax() const { return FIntMax; }
    void SetIntMax(int64_t V);
    int64_t IntMin() const { return FIntMin; }
    void SetIntMin(int64_t V);
    bool Thousands() const { return FThousands; }
    // Stores V, reformats the text and rewrites every item as its digits (with commas when on).
    void SetThousands(bool V);

    // The index of the first item whose digits equal the digits of S; −1 when none.
    int IndexOf(const QString& S) const;
    // Deletes every item whose digits equal those of an earlier item.
    void DeleteDoubleItems();
    // Takes the digits of the text as IntValue and shows them (with commas); false when they
    // are not acceptable (no digits, or more than the largest 64-bit value, which is told).
    bool SetNumberText();

    std::function<void(TM_IntComboBox* Sender)> OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Change();

    int64_t FIntValue = 0;
    int64_t FIntMax = INT64_MAX;
    int64_t FIntMin = 0;
    bool FThousands = false;
    QString FLastCheckedText;
};
