#pragma once

// One compute device that the kernel manager can run the GPU renderer on: its
// place (platform and device index), names, suitability score (0: cannot be
// used), description text and version. The GPU plug-in fills it; the program
// only reads it.
//
// Stand-in: the description text is handed in whole; the plug-in's own form
// (info, and the vendor and device-type text the description is built from)
// is not here yet, and nothing makes devices yet. The playback engine and the
// GPU compute engine complete it.
//
// Thread: a value once made; read on any thread.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>

// A device's version (major, minor); travels in a QVariant.
struct LX_ENGINE_EXPORT ComputeDeviceVersion
{
    qint32 major = 0;
    qint32 minor = 0;

    friend bool operator==(const ComputeDeviceVersion &, const ComputeDeviceVersion &) = default;
};

Q_DECLARE_METATYPE(ComputeDeviceVersion)

class LX_ENGINE_EXPORT ComputeDevice
{
public:
    struct Description
    {
        qint32 platformIndex = -1;
        qint32 deviceIndex = -1;
        QString platformName;
        QString deviceName;
        qint32 score = 0;
        QString description;
        ComputeDeviceVersion version;
    };

    explicit ComputeDevice(Description description);
    virtual ~ComputeDevice();
    ComputeDevice(const ComputeDevice &) = delete;
    ComputeDevice &operator=(const ComputeDevice &) = delete;

    qint32 platformIndex() const { return m_description.platformIndex; }
    qint32 deviceIndex() const { return m_description.deviceIndex; }
    const QString &platformName() const { return m_description.platformName; }
    const QString &deviceName() const { return m_description.deviceName; }
    qint32 score() const { return m_description.score; }
    const QString &description() const { return m_description.description; }
    ComputeDeviceVersion version() const { return m_description.version; }
    // All of the above at once.
    const Description &details() const { return m_description; }

private:
    Description m_description;
};
