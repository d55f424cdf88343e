#include "zephon_core/util/ScopedConnection.h"
#include "zephon_core/util/SignalMapper.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>

#include <memory>

namespace {

// A sender with a parameterless signal, like a button's clicked().
class FakeButton : public QObject
{
    Q_OBJECT

public:
    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();
};

std::unique_ptr<FakeButton> mappedButton(SignalMapper &mapper, const QVariant &value)
{
    auto button = std::make_unique<FakeButton>();
    mapper.setMapping(button.get(), value);
    QObject::connect(button.get(), &FakeButton::clicked, &mapper, qOverload<>(&SignalMapper::map));
    return button;
}

QVariantList values(const QSignalSpy &spy)
{
    QVariantList list;
    for (const auto &arguments : spy)
        list.append(arguments.at(0));
    return list;
}

} // namespace

TEST(SignalMapper, EmitsTheValueOfTheSenderThatFired)
{
    SignalMapper mapper(nullptr);
    QSignalSpy spy(&mapper, &SignalMapper::mapped);
    auto dimmer = mappedButton(mapper, QStringLiteral("dimmer"));
    auto pan = mappedButton(mapper, 16);

    // The emission is synchronous: the receiver has run when click() returns.
    pan->click();
    EXPECT_EQ(spy.count(), 1);
    dimmer->click();
    pan->click();
    EXPECT_EQ(values(spy), (QVariantList{16, QStringLiteral("dimmer"), 16}));

    // The explicit form, with and without an entry.
    mapper.map(dimmer.get());
    FakeButton stranger;
    mapper.map(&stranger);
    mapper.map(nullptr);
    mapper.map(); // not inside a signal: no sender
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(spy.last().at(0), QStringLiteral("dimmer"));
}

TEST(SignalMapper, KeepsTheFirstValueAndForgetsDestroyedSenders)
{
    SignalMapper mapper(nullptr);
    QSignalSpy spy(&mapper, &SignalMapper::mapped);
    auto first = mappedButton(mapper, 1);
    mapper.setMapping(first.get(), 2);
    first->click();
    EXPECT_EQ(values(spy), (QVariantList{1}));

    auto second = mappedButton(mapper, 3);
    FakeButton *firstAddress = first.get();
    first.reset();
    // The entry is gone: an object made later at the same address must not
    // inherit the old value (the mapper only compares the address).
    mapper.map(firstAddress);
    EXPECT_EQ(spy.count(), 1);
    second->click();
    EXPECT_EQ(values(spy), (QVariantList{1, 3}));
}

TEST(SignalMapper, AReceiverMayDestroyTheSender)
{
    SignalMapper mapper(nullptr);
    auto button = mappedButton(mapper, QStringLiteral("once"));
    QVariant received;
    QObject::connect(&mapper, &SignalMapper::mapped, &mapper, [&](const QVariant &data) {
        received = data;
        button.reset();
    });
    FakeButton *raw = button.get();
    mapper.map(raw);
    EXPECT_EQ(received, QStringLiteral("once"));
    EXPECT_EQ(button, nullptr);
}

TEST(ScopedConnection, HoldsOneConnectionAtATime)
{
    FakeButton button;
    int oldRuns = 0, newRuns = 0, otherRuns = 0;
    QObject::connect(&button, &FakeButton::clicked, &button, [&] { ++otherRuns; });
    {
        ScopedConnection holder;
        EXPECT_FALSE(holder.isConnected());
        // Assigning to an empty holder breaks nothing.
        holder = QObject::connect(&button, &FakeButton::clicked, &button, [&] { ++oldRuns; });
        button.click();
        EXPECT_EQ(oldRuns, 1);
        EXPECT_EQ(otherRuns, 1);

        holder = QObject::connect(&button, &FakeButton::clicked, &button, [&] { ++newRuns; });
        button.click();
        EXPECT_EQ(oldRuns, 1); // the old slot no longer runs
        EXPECT_EQ(newRuns, 1);
        EXPECT_TRUE(holder.isConnected());
    }
    button.click();
    EXPECT_EQ(newRuns, 1); // broken with the holder
    EXPECT_EQ(otherRuns, 3);
}

TEST(ScopedConnection, ToleratesConnectionsThatEndedElsewhere)
{
    auto button = std::make_unique<FakeButton>();
    QTimer context;
    ScopedConnection holder(QObject::connect(button.get(), &FakeButton::clicked, &context, [] {}));
    EXPECT_TRUE(holder.isConnected());
    button.reset(); // the sender takes the connection with it
    EXPECT_FALSE(holder.isConnected());
    holder = QMetaObject::Connection();
    holder.disconnect();
    EXPECT_FALSE(holder.isConnected());
}

#include "SignalMapperTest.moc"
