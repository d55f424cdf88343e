// The astronomical event calculator's state: nothing set in a new one, and
// its identity in the Qt meta-object and meta-type systems.

#include "components/lx_engine/programming/AstronomicalEventCalculator.h"

#include <gtest/gtest.h>

#include <QtCore/QMetaType>

#include <limits>
#include <memory>

TEST(AstronomicalEventCalculator, NewCalculatorHasNothingSet)
{
    const AstronomicalEventCalculator calculator;
    for (int index = 0; index < AstronomicalEventCalculator::kLocationValueCount; ++index)
        EXPECT_EQ(calculator.locationValue(index), std::numeric_limits<qint32>::max());
    EXPECT_FALSE(calculator.hasLocation());
    for (int index = 0; index < AstronomicalEventCalculator::kEventCount; ++index)
        EXPECT_FALSE(calculator.eventTime(index).isValid());
    EXPECT_FALSE(calculator.date().isValid());
    EXPECT_EQ(calculator.engineValue(), 0);
}

TEST(AstronomicalEventCalculator, KeepsWhatTheEngineSets)
{
    AstronomicalEventCalculator calculator;
    calculator.setLocationValue(0, 51500);
    calculator.setLocationValue(1, -120);
    EXPECT_FALSE(calculator.hasLocation());
    calculator.setLocationValue(2, 0);
    EXPECT_TRUE(calculator.hasLocation());
    const QDateTime sunrise(QDate(2026, 6, 21), QTime(4, 43));
    calculator.setEventTime(0, sunrise);
    calculator.setDate(QDate(2026, 6, 21));
    EXPECT_EQ(calculator.eventTime(0), sunrise);
    EXPECT_FALSE(calculator.eventTime(5).isValid());
    EXPECT_EQ(calculator.date(), QDate(2026, 6, 21));
}

TEST(AstronomicalEventCalculator, MetaObjectIdentity)
{
    AstronomicalEventCalculator calculator;
    EXPECT_STREQ(AstronomicalEventCalculator::staticMetaObject.className(), "AstronomicalEventCalculator");
    EXPECT_EQ(calculator.metaObject(), &AstronomicalEventCalculator::staticMetaObject);
    EXPECT_EQ(calculator.qt_metacast("AstronomicalEventCalculator"), &calculator);
    EXPECT_EQ(calculator.qt_metacast("QObject"), static_cast<QObject *>(&calculator));
    EXPECT_EQ(calculator.qt_metacast("Unrelated"), nullptr);

    // Default construction through the meta-type runs the constructor.
    const QMetaType type = QMetaType::fromType<AstronomicalEventCalculator>();
    ASSERT_TRUE(type.isValid());
    EXPECT_STREQ(type.name(), "AstronomicalEventCalculator");
    std::unique_ptr<AstronomicalEventCalculator> made(static_cast<AstronomicalEventCalculator *>(type.create()));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->locationValue(1), std::numeric_limits<qint32>::max());
    EXPECT_FALSE(made->date().isValid());
}
