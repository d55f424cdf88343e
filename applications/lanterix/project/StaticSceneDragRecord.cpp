#include "applications/lanterix/project/StaticSceneDragRecord.h"

#include "applications/lanterix/project/ClipboardRecordInput.h"
#include "components/lx_engine/programming/CustomProperties.h"
#include "components/lx_engine/programming/StaticScene.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/ObjectAccess.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>

namespace {

constexpr quint16 kMemoryStreamVersion = 65535;
constexpr Archive::ObjectId kCustomPropertiesObject = 10;
// A name and a value text: two QString length fields at least.
constexpr quint64 kMinCustomValueBytes = 8;

void setError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

QByteArray lookBytes(const Look &look)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(kMemoryStreamVersion);
    out.setDevice(&buffer);
    out.beginElement(Look::kTypeCode, true);
    look.save(out);
    out.endElement(Look::kTypeCode);
    out.setDevice(nullptr);
    return bytes;
}

// False when bytes follow the look element; stream errors throw.
bool readLook(const QByteArray &bytes, Look &look)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    in.beginElement(Look::kTypeCode);
    look.load(in);
    in.endElement(Look::kTypeCode);
    in.setDevice(nullptr);
    return buffer.atEnd();
}

} // namespace

bool StaticSceneDragRecord::fromObject(const Archive::ObjectRef &ref, QString *errorText)
{
    if (ref.arrayId() != StaticScene::kArrayId) {
        setError(errorText, QStringLiteral("Only static scenes can be dragged as scenes"));
        return false;
    }
    const Archive::ConstObjectPtr<StaticScene> scene(ref.get());
    if (!scene) {
        setError(errorText, QStringLiteral("Static scene %1 does not exist").arg(ref.objectId()));
        return false;
    }
    QMap<QString, QString> values;
    const Archive::ConstObjectPtr<CustomProperties> properties(
        Archive::getObject(CustomProperties::kArrayId, kCustomPropertiesObject, ref.databaseId()));
    if (properties)
        values = properties->valuesOf(StaticScene::kArrayId, ref.objectId());
    if (values.size() > kMaxCustomValues) {
        setError(errorText, QStringLiteral("Static scene \"%1\" has %2 custom property values; at most %3 can be "
                                           "copied")
                                .arg(scene->name())
                                .arg(values.size())
                                .arg(kMaxCustomValues));
        return false;
    }
    name = scene->name();
    look = scene->look();
    customValues = std::move(values);
    sceneId = qint32(ref.objectId());
    return true;
}

QDataStream &operator<<(QDataStream &stream, const StaticSceneDragRecord &record)
{
    if (record.customValues.size() > StaticSceneDragRecord::kMaxCustomValues) {
        stream.setStatus(QDataStream::WriteFailed);
        return stream;
    }
    stream << record.name << lookBytes(record.look) << record.lookValues[0] << record.lookValues[1];
    stream << qint8(quint8(record.customValues.size()));
    for (auto it = record.customValues.cbegin(); it != record.customValues.cend(); ++it)
        stream << it.key() << it.value();
    stream << record.sceneId;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, StaticSceneDragRecord &record)
{
    using namespace ClipboardRecordInput;
    StaticSceneDragRecord read;
    QByteArray look;
    stream >> read.name >> look >> read.lookValues[0] >> read.lookValues[1];
    qint8 countByte = 0;
    stream >> countByte;
    const quint8 count = quint8(countByte);
    if (!countFits(stream, count, kMinCustomValueBytes))
        return stream;
    for (quint8 i = 0; i < count; ++i) {
        QString name;
        QString text;
        stream >> name >> text;
        if (!ok(stream))
            return stream;
        read.customValues.insert(name, text);
    }
    stream >> read.sceneId;
    if (!ok(stream))
        return stream;
    if (!readLook(look, read.look)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    record = std::move(read);
    return stream;
}
