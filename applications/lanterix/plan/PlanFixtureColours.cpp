#include "applications/lanterix/plan/PlanFixtureColours.h"

namespace {
struct ColourAndPen
{
    explicit ColourAndPen(const QColor &initial) { set(initial); }
    void set(const QColor &newColour)
    {
        colour = newColour;
        pen = QPen(newColour, PlanFixtureColours::kPenWidth);
    }
    QColor colour;
    QPen pen;
};

ColourAndPen &first()
{
    static ColourAndPen value(QColor::fromRgba(0xFFFF0000));
    return value;
}

ColourAndPen &second()
{
    static ColourAndPen value(QColor::fromRgba(0xFF0000FF));
    return value;
}
} // namespace

namespace PlanFixtureColours {

QColor firstColour() { return first().colour; }
QColor secondColour() { return second().colour; }
const QPen &firstPen() { return first().pen; }
const QPen &secondPen() { return second().pen; }
void setFirstColour(const QColor &colour) { first().set(colour); }
void setSecondColour(const QColor &colour) { second().set(colour); }

} // namespace PlanFixtureColours
