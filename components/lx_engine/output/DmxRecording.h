#pragma once

// A recording of live DMX output (universes of Art-Net or sACN captured over
// time) imported into the project for timeline playback (type code 621,
// array 55). The recorded data stays outside the object, in the project's
// working folder under recordingId and among the project's resources under
// resourceId; the object holds what the program lists, shows and patches:
// its names, what the recording's metadata says, and which project Universe
// (array 30) plays each recorded universe.
//
// Stored form: name, description (QString), recordingId (QUuid), duration
// quint64, protocol quint16, universes (bitvector), frameRate double,
// resourceId (QUuid), filePath (QString), then the output mapping as a "map"
// (8) of quint16 universe and quint32 Universe object id (format version 702
// and later). Versions 684 to 701 held earlier mapping forms that the load
// reads past and drops; versions below 684 end after filePath.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <map>
#include <utility>

class LX_ENGINE_EXPORT DmxRecording : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 621;
    static constexpr Archive::ArrayId kArrayId = 55;

    // Format versions of the stored output mapping: an earlier form from
    // kMappingPairsVersion, another from kMappingAddressesVersion, the current
    // form from kOutputMappingVersion.
    static constexpr quint16 kMappingPairsVersion = 684;
    static constexpr quint16 kMappingAddressesVersion = 690;
    static constexpr quint16 kOutputMappingVersion = 702;

    // Protocol codes: the universe kinds Art-Net (4) and sACN (16), any other
    // recorded protocol, and none yet.
    static constexpr quint16 kProtocolArtNet = 4;
    static constexpr quint16 kProtocolSacn = 16;
    static constexpr quint16 kProtocolOther = 255;
    static constexpr quint16 kNoProtocol = 65535;
    // Universe numbers are 16 bits: the recorded set holds at most this many.
    static constexpr quint32 kMaxUniverseCount = 65536;
    static constexpr quint16 kNoUniverse = 65535;
    static constexpr qint32 kNoTarget = -1;

    // Recorded universe number to the object number of the Universe playing it.
    using OutputMapping = std::map<quint16, qint32>;

    // The protocol code of the metadata's "protocol" text: "artnet" 4,
    // "sacn" 16, anything else 255.
    static quint16 protocolFromText(const QString &text);

    // Setters store the new value and return the previous one.
    // The name given in the project; empty until the user names it.
    const QString &name() const { return m_name; }
    QString setName(const QString &name) { return std::exchange(m_name, name); }
    const QString &description() const { return m_description; }
    QString setDescription(const QString &text) { return std::exchange(m_description, text); }
    const QUuid &recordingId() const { return m_recordingId; }
    QUuid setRecordingId(const QUuid &id) { return std::exchange(m_recordingId, id); }
    // In the units of the recording's metadata.
    quint64 duration() const { return m_duration; }
    quint64 setDuration(quint64 duration) { return std::exchange(m_duration, duration); }
    quint16 protocol() const { return m_protocol; }
    quint16 setProtocol(quint16 protocol) { return std::exchange(m_protocol, protocol); }
    // Bit n set: universe n is in the recording. Universe numbers are 16
    // bits, so the setter cuts a wider set to 65536 bits: a load refuses
    // anything wider as damaged, and save must not write what load refuses.
    const BitVector &universes() const { return m_universes; }
    BitVector setUniverses(const BitVector &universes);
    // The highest frame rate among the recorded universes.
    double frameRate() const { return m_frameRate; }
    double setFrameRate(double rate) { return std::exchange(m_frameRate, rate); }
    const QUuid &resourceId() const { return m_resourceId; }
    QUuid setResourceId(const QUuid &id) { return std::exchange(m_resourceId, id); }
    // The path the recording was imported from, as the importing system
    // wrote it ('/' or '\\' separators). Untrusted: never opened from here.
    const QString &filePath() const { return m_filePath; }
    QString setFilePath(const QString &path) { return std::exchange(m_filePath, path); }
    const OutputMapping &outputMapping() const { return m_outputMapping; }

    // A universe number beyond the recorded set is not recorded.
    bool isRecorded(quint16 universe) const;
    // The Universe object number mapped to `universe`, or -1.
    qint32 outputTarget(quint16 universe) const;
    // Maps a recorded universe to `target` and returns its previous target
    // (-1 for none). A universe that is not recorded is left unmapped and -1
    // is returned.
    qint32 setOutputTarget(quint16 universe, qint32 target);
    // The lowest recorded universe mapped to `target`, or 65535.
    quint16 recordedUniverseFor(qint32 target) const;
    // Removes every mapping to `target` (its Universe is being deleted).
    void removeOutputTargets(qint32 target);
    // True when any mapping names `target`.
    bool mapsTo(qint32 target) const;
    // The recorded universe that plays on the project Universe `target`,
    // whose universe number in the recording's numbering is `universeNumber`:
    // the one mapped to it, else the recorded universe of the same number;
    // 65535 when neither exists.
    quint16 recordedUniverseFeeding(qint32 target, quint16 universeNumber) const;

    // Throws std::runtime_error on short or damaged input: the stream's, the
    // generic forms' for a count beyond their limit, or a recorded set wider
    // than 65536 bits.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A deep copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    QString m_description;
    QUuid m_recordingId;
    quint64 m_duration = 0;
    quint16 m_protocol = kNoProtocol;
    BitVector m_universes;
    double m_frameRate = 0.0;
    QUuid m_resourceId;
    QString m_filePath;
    OutputMapping m_outputMapping;
};

// The name shown for recording `recordingNumber` of database `databaseId`:
// its name, or when that is empty the file name of its filePath (without the
// last extension when `withoutExtension`); `fromFile`, when given, tells
// whether the file name was used. -1, or a number naming no recording, gives
// an empty text and leaves `fromFile` unchanged.
LX_ENGINE_EXPORT QString dmxRecordingDisplayName(qint32 recordingNumber, bool withoutExtension,
                                                 bool *fromFile = nullptr,
                                                 Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
