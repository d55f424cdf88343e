#pragma once

// What the tooltip of a fixture in a layout plan shows (array 35, object 15):
// whether tooltips are enabled, the standard properties shown (one line each,
// in ascending order of their values) and the custom properties whose values
// follow them.
//
// Stored form (inside the object's element): bool enabled; set of texts
// (custom properties); set of uint8 (properties). Both sets are written in
// ascending order. Property values this version does not know are dropped on
// loading: they have no option and no tooltip line.
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <set>

class LX_ENGINE_EXPORT FixtureToolTipOptionsState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 674;
    static constexpr Archive::ArrayId kArrayId = 35;

    enum class Property : quint8 {
        Manufacturer = 0,
        Model,
        Mode,
        Number,
        Name,
        Notes,
        Position,
        Angle,
        Locked,
        Size,
        Shape,
        GelColour,
        DimmerCurve,
        MaximumIntensity,
        InvertPan,
        InvertTilt,
        SwapPanTilt,
        MinimumLevel,
        MaximumLevel,
        PowerOnLevel,
        BusFailureLevel,
        FadeTime,
        FadeRate,
        ProlongTime,
        EmergencyBallast,
        PatchSummary,
    };
    static constexpr int kPropertyCount = 26;

    // The option text of the options widget ("Gel Colour"); null for a value
    // outside the enumeration.
    static const char *optionText(Property property);
    // The tooltip line with its placeholders ("Mode: %1"); empty for
    // PatchSummary (the fixture's patch, joined into one line) and for a
    // value outside the enumeration.
    static const char *tooltipLine(Property property);

    bool tooltipsEnabled() const { return m_tooltipsEnabled; }
    void setTooltipsEnabled(bool enabled) { m_tooltipsEnabled = enabled; }
    const std::set<Property> &properties() const { return m_properties; }
    void setProperties(const std::set<Property> &properties) { m_properties = properties; }
    const std::set<QString> &customProperties() const { return m_customProperties; }
    void setCustomProperties(const std::set<QString> &names) { m_customProperties = names; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    bool m_tooltipsEnabled = false;
    std::set<Property> m_properties;
    std::set<QString> m_customProperties;
};
