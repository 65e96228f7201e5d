/*
 * Connects the shortcut-key dialog with the template menu and with the main window's dialog
 * interface. The host object flattens a top menu into a command list and writes shortcuts back
 * into the same menu items; the wrapper object carries settings into the form and the outcome out
 * of it. Both are registered by the one install routine at the end.
 */
#include "Mireza_ShortCutKeyHost.h"

#include "EditorMainF_ShortCut.h"
#include "Mireza_Commands.h"
#include "Regis_Dlgs.h"

#include "settings/ShortCutKeyF.h"

#include <QPointer>

namespace {

// The commands below Level, depth first in menu order.
void ListCommands(const TMenuItem& Level, std::vector<TShortCutCommandItem>& Out) {
    // An item with children is descended into and not listed itself; a leaf needs a positive Tag.
    // A menu holding a command with Tag 5, a leaf with Tag 0 and a submenu with a command of Tag 7
    // gives 5, then 7.
    for (int32_t i = 0; i < Level.Count(); ++i) {
        TMenuItem* item = Level.Item(i);
        if (item->Count() > 0)
            ListCommands(*item, Out);
        else if (IsCommandItem(*item) && item->Tag > 0)
            Out.push_back({item, item->Tag, item->ShortCut, item->ImageIndex, item->Hint});
    }
}

class TTempMenuShortCutHost final : public TShortCutKeyHost {
  public:
    int32_t TopMenuCount() const override { return TempMenu().Count(); }
    std::vector<TShortCutCommandItem> Commands(int32_t Index) const override {
        std::vector<TShortCutCommandItem> list;
        // An index outside 0 to Count() - 1 gives an empty list. The entries point at the live
        // template items, so SetItemShortCut on one of them changes the template menu itself.
        if (Index >= 0 && Index < TempMenu().Count()) ListCommands(*TempMenu().Item(Index), list);
        return list;
    }
    uint16_t ItemShortCut(const TMenuItem* Item) const override { return Item ? Item->ShortCut : 0; }
    // The leading :: picks the free function; without it the method would call itself without end.
    void ClearMenuShortCut() override { ::ClearMenuShortCut(); }
    void SetItemShortCut(TMenuItem* Item, uint16_t ShortCut) override {
        if (Item) Item->ShortCut = ShortCut;
    }
    QKeySequence ToKeySequence(uint16_t ShortCut) const override { return ShortCutToKeySequence(ShortCut); }
    uint16_t ToShortCut(const QKeySequence& Sequence) const override {
        return KeySequenceToShortCut(Sequence);
    }
    // The program draws no command images yet.
    QIcon CommandImage(int32_t) const override { return {}; }
};

// The dialog behind the main window's interface; it lives as long as this object.
class TShortCutKeyFormDialog final : public TShortCutKeyDialog {
  public:
    // The form can be destroyed before this object, for instance by a parent window; the QPointer
    // then turns null, the destructor's delete does nothing and the other methods skip the form.
    explicit TShortCutKeyFormDialog(QWidget* Owner) : form_(new TShortCutKeyForm(Owner)) {}
    ~TShortCutKeyFormDialog() override { delete form_.data(); }
    void ShowModal() override {
        if (!form_) return;
        // The settings are copied at each showing, so a caller sets them before ShowModal; later
        // changes do not reach the open form.
        form_->DialogParent = DialogParent;
        form_->CommandType = CommandType;
        form_->CommandMenu = CommandMenu;
        form_->ShortCutKeyShowType = uint8_t(ShowType);
        form_->ReferenceWindow = ReferenceWindow;
        form_->exec();
        // The form is tested again because it may be destroyed while exec() runs; the result is
        // then false.
        ShortCutKeyResult = form_ && form_->ShortCutKeyResult;
    }
    void Execute() override {
        if (form_) form_->Execute();
    }

  private:
    QPointer<TShortCutKeyForm> form_;
};

} // namespace

void InstallShortCutKeyHost() {
    // Static because only its address is handed over, and it must outlive this call.
    static TTempMenuShortCutHost host;
    SetShortCutKeyHost(&host);
    ShortCutKeyDialogMaker() = [](QWidget* Owner) -> std::unique_ptr<TShortCutKeyDialog> {
        return std::make_unique<TShortCutKeyFormDialog>(Owner);
    };
}
