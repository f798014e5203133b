#include "platform/DialogSpacing.h"

#include <algorithm>
#include <optional>

namespace {

enum class Axis { Across, Down };

// The missing room between two neighbours: Width pixels put in at At.
struct Strip {
    Axis Along;
    int At;
    int Width;
};

int& Low(PixelBox& b, Axis a) {
    return a == Axis::Across ? b.Left : b.Top;
}
int& High(PixelBox& b, Axis a) {
    return a == Axis::Across ? b.Right : b.Bottom;
}
int Low(const PixelBox& b, Axis a) {
    return a == Axis::Across ? b.Left : b.Top;
}
int High(const PixelBox& b, Axis a) {
    return a == Axis::Across ? b.Right : b.Bottom;
}
Axis Other(Axis a) {
    return a == Axis::Across ? Axis::Down : Axis::Across;
}

bool Overlap(const PixelBox& a, const PixelBox& b, Axis along) {
    return Low(a, along) < High(b, along) && Low(b, along) < High(a, along);
}

bool Inside(const PixelBox& inner, const PixelBox& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

bool InGroup(const SpacedControl& c, const SpacedControl& group) {
    return group.Group && !c.Group && &c != &group && Inside(c.Place, group.Place);
}

// What a control shows to its neighbours: a group box all of itself.
PixelBox Outside(const SpacedControl& c) {
    return c.Group ? c.Place : c.Shows;
}

std::optional<Strip> Shortfall(Axis along, int gap, int wanted, int at) {
    if (gap >= wanted)
        return std::nullopt;
    return Strip{along, at, wanted - gap};
}

// A control too near its group box's frame or title on the sides along the axis.
std::optional<Strip> GroupShortfall(const std::vector<SpacedControl>& controls, Axis along,
                                    int wanted) {
    for (const SpacedControl& g : controls)
        for (const SpacedControl& c : controls) {
            if (!InGroup(c, g) || c.Shows.Empty())
                continue;
            // A control that starts where its group box does cannot move away from it.
            if (Low(c.Place, along) > Low(g.Place, along))
                if (auto s = Shortfall(along, Low(c.Shows, along) - Low(g.Shows, along), wanted,
                                       Low(c.Place, along)))
                    return s;
            // Put in within the control, so that the control itself stays.
            const int at = std::max(Low(c.Place, along) + 1,
                                    std::min(High(c.Shows, along), High(g.Shows, along)));
            if (auto s = Shortfall(along, High(g.Shows, along) - High(c.Shows, along), wanted, at))
                return s;
        }
    return std::nullopt;
}

// Two neighbours that share a row (or a column, going down) and come too near.
std::optional<Strip> NeighbourShortfall(const std::vector<SpacedControl>& controls, Axis along,
                                        int wanted) {
    for (const SpacedControl& a : controls)
        for (const SpacedControl& b : controls) {
            const PixelBox oa = Outside(a), ob = Outside(b);
            if (&a == &b || oa.Empty() || ob.Empty() || InGroup(a, b) || InGroup(b, a) ||
                Low(a.Place, along) >= Low(b.Place, along) || !Overlap(oa, ob, Other(along)))
                continue;
            // Side by side is decided first: a caption beside its field is not above it.
            if (along == Axis::Down && Overlap(oa, ob, Axis::Down))
                continue;
            if (auto s =
                    Shortfall(along, Low(ob, along) - High(oa, along), wanted, Low(b.Place, along)))
                return s;
        }
    return std::nullopt;
}

// Everything from the strip on moves by its width; a group box it crosses grows at its
// far side, its frame and title staying where they are.
void PutIn(std::vector<SpacedControl>& controls, const Strip& strip) {
    const Axis a = strip.Along;
    for (SpacedControl& c : controls) {
        if (Low(c.Place, a) >= strip.At) {
            Low(c.Place, a) += strip.Width;
            High(c.Place, a) += strip.Width;
            if (!c.Shows.Empty()) {
                Low(c.Shows, a) += strip.Width;
                High(c.Shows, a) += strip.Width;
            }
        } else if (c.Group && High(c.Place, a) > strip.At) {
            High(c.Place, a) += strip.Width;
            if (!c.Shows.Empty() && High(c.Shows, a) >= strip.At)
                High(c.Shows, a) += strip.Width;
        }
    }
}

} // namespace

DialogGrowth KeepSpacing(std::vector<SpacedControl>& controls, int across, int down) {
    DialogGrowth growth;
    // Each strip only moves controls apart, so every shortfall is made up once; the bound
    // is a guard for controls that overlap in the table itself.
    const std::size_t limit = 4 * controls.size() * controls.size() + 16;
    for (std::size_t n = 0; n < limit; ++n) {
        std::optional<Strip> strip = GroupShortfall(controls, Axis::Across, across);
        if (!strip)
            strip = NeighbourShortfall(controls, Axis::Across, across);
        if (!strip)
            strip = GroupShortfall(controls, Axis::Down, down);
        if (!strip)
            strip = NeighbourShortfall(controls, Axis::Down, down);
        if (!strip)
            break;
        PutIn(controls, *strip);
        (strip->Along == Axis::Across ? growth.Across : growth.Down) += strip->Width;
    }
    return growth;
}
