#include "zephon_core/util/ArchiveObjectEvent.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>

namespace {

const QEvent::Type kTestEventType = QEvent::Type(QEvent::registerEventType());

// Keeps what it receives.
class FakeReceiver : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() != kTestEventType)
            return QObject::event(event);
        const auto *objectEvent = static_cast<ArchiveObjectEvent *>(event);
        arrayId = objectEvent->arrayId();
        objects = objectEvent->objects();
        data = objectEvent->data();
        return true;
    }

    qint32 arrayId = -1;
    BitVector objects;
    QVariant data;
};

} // namespace

TEST(ArchiveObjectEvent, OneObjectSetsOnlyItsBit)
{
    struct Case
    {
        const char *name;
        Archive::ObjectId object;
        std::size_t size;
    };
    const Case cases[] = {
        {"object 0", 0, 1},
        {"object 31", 31, 32},
        {"object 32", 32, 33},
        {"object 1000", 1000, 1001},
        // Hostile: the "no object" number would wrap n + 1 to 0.
        {"no object", Archive::kNoObject, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveObjectEvent event(kTestEventType, 30, c.object);
        EXPECT_EQ(event.type(), kTestEventType);
        EXPECT_EQ(event.arrayId(), 30);
        EXPECT_FALSE(event.data().isValid());
        ASSERT_EQ(event.objects().size(), c.size);
        EXPECT_EQ(event.objects().count(), c.size ? 1u : 0u);
        if (c.size) {
            EXPECT_TRUE(event.objects().test(c.object));
        }
    }
}

TEST(ArchiveObjectEvent, CarriesSetAndPayloadToItsReceiver)
{
    FakeReceiver receiver;
    BitVector objects(100);
    objects.set(3);
    objects.set(99);
    QCoreApplication::postEvent(&receiver, new ArchiveObjectEvent(kTestEventType, 23, objects, QStringLiteral("open")));
    QCoreApplication::sendPostedEvents(&receiver, kTestEventType);

    EXPECT_EQ(receiver.arrayId, 23);
    EXPECT_EQ(receiver.objects, objects);
    EXPECT_EQ(receiver.data, QVariant(QStringLiteral("open")));
}
