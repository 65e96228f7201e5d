// TMTRnd: the Mersenne Twister MT19937, word for word the sequence of the published reference for
// either seeding. Invariant: Idx is the index of the word handed out last (623 right after seeding).
#pragma once

#include "basernd.h"

#include <array>

class TMTRnd : public TRnd {
  public:
    // Seeded from the tick count.
    TMTRnd();
    explicit TMTRnd(uint32_t Seed);
    explicit TMTRnd(const std::vector<uint32_t>& Seeds);

    uint32_t Rand() override;
    void SetSeed(uint32_t Seed) override;
    void SetSeed(const std::vector<uint32_t>& Seeds) override;

  private:
    void NextState();

    int32_t Idx = 623;
    std::array<uint32_t, 624> State{};
};
