#pragma once

// The process-wide live-video input: the frame buffer from which live-video
// content is taken. In this program it is fed by a synthetic test pattern
// drawn from the simulation preferences.
//
// Stand-in: it lacks the frame buffer, its lock, the drawing of the patterns,
// the pixel reads and the size listeners; it keeps the test pattern it was
// last configured with. Its subsystem (playback engine) completes it.
//
// Thread: any; a mutex inside guards the configuration.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

#include <mutex>
#include <optional>

class LX_ENGINE_EXPORT LiveVideoIn
{
public:
    // Frame formats.
    static constexpr quint32 kRgbFormat = 0;
    static constexpr quint32 kYuv422Format = 1;

    struct TestPattern
    {
        quint16 width = 0;
        quint16 height = 0;
        quint32 format = kRgbFormat;
        quint32 kind = 0;
        qint32 parameter = 0;

        friend bool operator==(const TestPattern &, const TestPattern &) = default;
    };

    static LiveVideoIn &instance();

    // Makes a frame of the size and format and draws pattern `kind` with its
    // parameter into it.
    void writeTestPattern(quint16 width, quint16 height, quint32 format, quint32 kind, qint32 parameter);
    // The last configuration; none before the first.
    std::optional<TestPattern> testPattern() const;

private:
    LiveVideoIn();
    ~LiveVideoIn();

    mutable std::mutex m_mutex;
    std::optional<TestPattern> m_testPattern; // guarded by m_mutex
};
