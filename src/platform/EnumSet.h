// A set of enumerators stored as bits: member n is bit n of an unsigned integer of the byte width
// the file format gives (1, 2, 4 or 8 bytes), so a set is written and read as that integer.
// Invariant: an enumerator's ordinal is below 8 * Bytes; bits read from a file beyond the last
// enumerator are kept as they are, so a set read and written again is unchanged.
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace plat {

namespace enumset_detail {
template <int Bytes> struct RawOf;
template <> struct RawOf<1> { using type = uint8_t; };
template <> struct RawOf<2> { using type = uint16_t; };
template <> struct RawOf<4> { using type = uint32_t; };
template <> struct RawOf<8> { using type = uint64_t; };
}  // namespace enumset_detail

template <typename E, int Bytes = 1>
class EnumSet {
    static_assert(std::is_enum_v<E>, "EnumSet holds enumerators");
    static_assert(Bytes == 1 || Bytes == 2 || Bytes == 4 || Bytes == 8, "a set is 1, 2, 4 or 8 bytes wide");

public:
    using Raw = typename enumset_detail::RawOf<Bytes>::type;
    static constexpr int Bits = 8 * Bytes;

    constexpr EnumSet() = default;
    // The set of the listed members.
    constexpr EnumSet(std::initializer_list<E> members) {
        for (E e : members) Include(e);
    }
    // The set whose bits are `raw` (as stored in a file).
    static constexpr EnumSet FromRaw(Raw raw) {
        EnumSet s;
        s.bits_ = raw;
        return s;
    }
    // The bits of the set (as stored in a file).
    constexpr Raw ToRaw() const { return bits_; }

    // Adds `e`; returns the set.
    constexpr EnumSet& Include(E e) {
        bits_ |= Bit(e);
        return *this;
    }
    // Removes `e`; returns the set.
    constexpr EnumSet& Exclude(E e) {
        bits_ &= static_cast<Raw>(~Bit(e));
        return *this;
    }
    // True when `e` is a member.
    constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
    // True when the set has no member.
    constexpr bool Empty() const { return bits_ == 0; }

    // Union.
    constexpr EnumSet operator|(EnumSet o) const { return FromRaw(static_cast<Raw>(bits_ | o.bits_)); }
    // Intersection.
    constexpr EnumSet operator&(EnumSet o) const { return FromRaw(static_cast<Raw>(bits_ & o.bits_)); }
    // Difference: the members of this set that are not in `o`.
    constexpr EnumSet operator-(EnumSet o) const { return FromRaw(static_cast<Raw>(bits_ & ~o.bits_)); }
    constexpr EnumSet& operator|=(EnumSet o) { return *this = *this | o; }
    constexpr EnumSet& operator&=(EnumSet o) { return *this = *this & o; }
    constexpr EnumSet& operator-=(EnumSet o) { return *this = *this - o; }
    constexpr bool operator==(const EnumSet&) const = default;

private:
    static constexpr Raw Bit(E e) {
        const auto n = static_cast<long long>(static_cast<std::underlying_type_t<E>>(e));
        Q_ASSERT(n >= 0 && n < Bits);
        return static_cast<Raw>(Raw{1} << n);
    }

    Raw bits_ = 0;
};

}  // namespace plat
