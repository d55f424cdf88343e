#include "zephon_core/app/AbstractPropertyModel.h"
#include "zephon_core/app/AbstractProxyPropertyModel.h"
#include "zephon_core/app/DeprecatedAbstractPropertyModel.h"
#include "zephon_core/app/DeprecatedAbstractProxyPropertyModel.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaMethod>
#include <QtTest/QSignalSpy>

#include <map>
#include <string>
#include <vector>

namespace {

// An underlying model with stored values and one property (2) that has its
// own flags.
class FakeUnderlyingModel : public Deprecated::AbstractPropertyModel
{
public:
    FakeUnderlyingModel() : Deprecated::AbstractPropertyModel(nullptr) {}

    QVariant value(int propertyId) const override
    {
        const auto it = values.find(propertyId);
        return it == values.end() ? QVariant() : it->second;
    }
    Flags flags(int propertyId) const override
    {
        return propertyId == 2 ? Flags(Visible | DefaultValue) : AbstractPropertyModel::flags(propertyId);
    }
    void store(int propertyId, const QVariant &value)
    {
        values[propertyId] = value;
        emitValueChanged(propertyId);
    }

    std::map<int, QVariant> values;
};

// A forwarding model as the panels meet it: it reads through to the
// underlying model and follows its notifications through the proxy slots.
class FakeForwardingModel : public Deprecated::AbstractProxyPropertyModel
{
public:
    FakeForwardingModel(FakeUnderlyingModel &underlying, Qt::ConnectionType type)
        : Deprecated::AbstractProxyPropertyModel(nullptr), m_underlying(underlying)
    {
        connect(&underlying, SIGNAL(valueChanged(int, QVariant)), this, SLOT(emitValueChanged(int)), type);
        connect(&underlying, SIGNAL(flagsChanged(int, Deprecated::AbstractPropertyModel::Flags)), this,
                SLOT(emitFlagsChanged(int)), type);
    }
    QVariant value(int propertyId) const override { return m_underlying.value(propertyId); }
    Flags flags(int propertyId) const override { return m_underlying.flags(propertyId); }

private:
    FakeUnderlyingModel &m_underlying;
};

class PlainDeprecatedModel : public Deprecated::AbstractPropertyModel
{
public:
    PlainDeprecatedModel() : Deprecated::AbstractPropertyModel(nullptr) {}
};

class PlainProxyModel : public Deprecated::AbstractProxyPropertyModel
{
public:
    PlainProxyModel() : Deprecated::AbstractProxyPropertyModel(nullptr) {}
};

// The methods a class declares itself, in index order.
std::vector<std::string> ownMethods(const QMetaObject &meta)
{
    std::vector<std::string> methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        const char *type = method.methodType() == QMetaMethod::Signal ? "signal " : "slot ";
        const char *access = method.access() == QMetaMethod::Private ? "private " : "public ";
        methods.push_back(std::string(access) + type + method.methodSignature().toStdString());
    }
    return methods;
}

} // namespace

TEST(PropertyModelBases, MetaObjectsCarryTheAgreedInterface)
{
    const struct
    {
        const char *name;
        const QMetaObject *meta;
        const QMetaObject *base;
        std::vector<std::string> methods;
    } cases[] = {
        {"Deprecated::AbstractPropertyModel", &Deprecated::AbstractPropertyModel::staticMetaObject,
         &QObject::staticMetaObject,
         {"public signal valueChanged(int,QVariant)",
          "public signal flagsChanged(int,Deprecated::AbstractPropertyModel::Flags)"}},
        {"Deprecated::AbstractProxyPropertyModel",
         &Deprecated::AbstractProxyPropertyModel::staticMetaObject,
         &Deprecated::AbstractPropertyModel::staticMetaObject,
         {"private slot emitValueChanged(int)", "private slot emitFlagsChanged(int)"}},
        {"AbstractPropertyModel", &AbstractPropertyModel::staticMetaObject, &QObject::staticMetaObject,
         {"public signal valueChanged(int,QVariant)",
          "public signal flagsChanged(int,AbstractPropertyModel::Flags)"}},
        {"AbstractProxyPropertyModel", &AbstractProxyPropertyModel::staticMetaObject,
         &AbstractPropertyModel::staticMetaObject, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.meta->className(), c.name);
        EXPECT_EQ(c.meta->superClass(), c.base);
        EXPECT_EQ(ownMethods(*c.meta), c.methods);
        EXPECT_EQ(c.meta->propertyCount(), c.meta->propertyOffset());
        EXPECT_EQ(c.meta->enumeratorCount(), c.meta->enumeratorOffset());
        EXPECT_EQ(c.meta->classInfoCount(), c.meta->classInfoOffset());
    }
}

TEST(PropertyModelBases, DeprecatedBaseDefaults)
{
    PlainDeprecatedModel model;
    EXPECT_TRUE(model.propertyName(0).isEmpty());
    EXPECT_EQ(model.propertyCount(), 0);
    EXPECT_FALSE(model.value(0).isValid());
    EXPECT_FALSE(model.setValue(0, 5));
    EXPECT_FALSE(model.offsetValue(0, 1));
    EXPECT_EQ(int(model.flags(-7)), 3);
    EXPECT_EQ(model.propertyHint(0), 0);

    QSignalSpy values(&model, &Deprecated::AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&model, &Deprecated::AbstractPropertyModel::flagsChanged);
    model.emitValueChanged(4);
    model.emitFlagsChanged(4);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values[0][0].toInt(), 4);
    EXPECT_FALSE(values[0][1].isValid());
    ASSERT_EQ(flags.count(), 1);
    EXPECT_EQ(flags[0][1].value<Deprecated::AbstractPropertyModel::Flags>(),
              Deprecated::AbstractPropertyModel::Enabled | Deprecated::AbstractPropertyModel::Visible);
}

TEST(PropertyModelBases, ProxySlotsReEmitWhatTheModelReadsNow)
{
    PlainProxyModel plain;
    QSignalSpy plainFlags(&plain, &Deprecated::AbstractPropertyModel::flagsChanged);
    // Invoked as a slot, for a property without own flags: the default 3.
    ASSERT_TRUE(QMetaObject::invokeMethod(&plain, "emitFlagsChanged", Q_ARG(int, 9)));
    ASSERT_EQ(plainFlags.count(), 1);
    EXPECT_EQ(plainFlags[0][0].toInt(), 9);
    EXPECT_EQ(int(plainFlags[0][1].value<Deprecated::AbstractPropertyModel::Flags>()), 3);

    FakeUnderlyingModel underlying;
    FakeForwardingModel forwarding(underlying, Qt::QueuedConnection);
    QSignalSpy values(&forwarding, &Deprecated::AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&forwarding, &Deprecated::AbstractPropertyModel::flagsChanged);

    // Two changes before the queued notifications arrive: both announce the
    // value current when the slot runs.
    underlying.store(1, 5);
    underlying.store(1, 6);
    EXPECT_EQ(values.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(values[0], (QVariantList{1, 6}));
    EXPECT_EQ(values[1], (QVariantList{1, 6}));

    underlying.emitFlagsChanged(2);
    underlying.emitFlagsChanged(0);
    QCoreApplication::processEvents();
    ASSERT_EQ(flags.count(), 2);
    EXPECT_EQ(flags[0][1].value<Deprecated::AbstractPropertyModel::Flags>(),
              Deprecated::AbstractPropertyModel::Visible | Deprecated::AbstractPropertyModel::DefaultValue);
    EXPECT_EQ(int(flags[1][1].value<Deprecated::AbstractPropertyModel::Flags>()), 3);
}

TEST(PropertyModelBases, NewerBaseDeliversBothSignals)
{
    AbstractPropertyModel model(nullptr);
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&model, &AbstractPropertyModel::flagsChanged);
    Q_EMIT model.valueChanged(3, QStringLiteral("x"));
    Q_EMIT model.flagsChanged(3, AbstractPropertyModel::Enabled);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values[0], (QVariantList{3, QStringLiteral("x")}));
    ASSERT_EQ(flags.count(), 1);
    EXPECT_EQ(flags[0][1].value<AbstractPropertyModel::Flags>(), AbstractPropertyModel::Enabled);

    // The flags are known by name, for connections made by signature.
    EXPECT_TRUE(QMetaType::fromName("AbstractPropertyModel::Flags").isValid());
    EXPECT_TRUE(QMetaType::fromName("Deprecated::AbstractPropertyModel::Flags").isValid());
}
