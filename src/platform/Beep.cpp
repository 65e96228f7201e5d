/*
 * Routes each beep to the hook when one is set, otherwise to QApplication; under a plain
 * QCoreApplication the cast fails and nothing sounds.
 */
#include "Beep.h"

#include <QApplication>

namespace plat {

namespace {
std::function<void(uint32_t)>& hook() {
    static std::function<void(uint32_t)> h;
    return h;
}
}  // namespace

void MessageBeep(uint32_t kind) {
    if (hook()) {
        hook()(kind);
        return;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

void SetBeepHook(std::function<void(uint32_t)> h) { hook() = std::move(h); }

}  // namespace plat
