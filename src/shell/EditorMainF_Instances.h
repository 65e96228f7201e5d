// Commands across the running instances: a change passed on to the instances the user ticks, and the
// arrangements of their main windows over an area of the screen. The plan of an arrangement is plain
// arithmetic over the instances in registry order; the command carries it out through the requests.
// Invariant: an instance that is not ticked is never moved; the own instance is minimised only at the end.
#pragma once

#include <QList>
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

enum TAppArrangeStyle : uint8_t {
    aasCascade,
    aasVert,
    aasHorz,
    aasTileH,
    aasTileV,
    aasTile_HN,
    aasTile_VN,
    aasSameSizePos
};

// What an arrangement does to one instance.
struct TAppPlacement {
    enum TKind : uint8_t { Place, Minimize, SelfMinimize } Kind = Place;
    quint64 Handle = 0;
    QRect Bounds;
};

// The placements of Style for the instances Handles (in registry order) of which Ticked were chosen,
// Own being this instance, over Area (for aasSameSizePos: the own window's bounds). Caption and Frame
// are the caption and sizing-frame heights of the cascade's steps; Num the count the user entered for
// the two counted grids.
std::vector<TAppPlacement> AppArrangePlan(TAppArrangeStyle Style, const QList<quint64>& Handles,
                                          const QList<quint64>& Ticked, quint64 Own, const QRect& Area,
                                          int32_t Caption, int32_t Frame, int32_t Num);

// The instance number that next (Next) or previous comes after Own in Numbers (registry order), skipping
// those Minimized reports; the walk wraps around once and stops at Own. 0 when there is none.
int32_t AppNextPrevNumber(const QList<int32_t>& Numbers, int32_t Own, bool Next,
                          const std::function<bool(int32_t)>& Minimized);
// Whether the main window of the instance Handle is minimised (another instance is asked); false when
// it does not answer.
bool AppWindowMinimized(quint64 Handle);
