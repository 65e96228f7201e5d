/*
 * Holds the one program-wide set of tuning values, built on first use.
 */
#include "Tuning.h"

namespace plat {

namespace {
Tuning& instance() {
    static Tuning t;
    return t;
}
}  // namespace

Tuning& Tuned() { return instance(); }

void ResetTuning() { instance() = Tuning{}; }

}  // namespace plat
