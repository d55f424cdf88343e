// The six skin property classes: their stored forms, assign between classes
// and the factory by kind.

#include "components/lx_engine/interface/ColourSkinProperty.h"
#include "components/lx_engine/interface/DoubleSkinProperty.h"
#include "components/lx_engine/interface/IntSkinProperty.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include <gtest/gtest.h>

TEST(SkinProperty, AssignCopiesTheEditorFieldsOnlyWithinAClass)
{
    IntSkinProperty integer(QStringLiteral("fontSize"), QStringLiteral("Font size"), 12, QStringLiteral(" px"), 4, 40,
                            QStringLiteral("Auto"), true);
    const ColourSkinProperty colour(QStringLiteral("textColour"), QStringLiteral("Text colour"),
                                    QStringLiteral("#808080"), false);
    integer.assign(colour);
    EXPECT_EQ(integer.key(), QStringLiteral("textColour"));
    EXPECT_EQ(integer.value(), QVariant(QStringLiteral("#808080")));
    EXPECT_EQ(integer.minimum(), 4);
    EXPECT_EQ(integer.specialValueText(), QStringLiteral("Auto"));
    EXPECT_TRUE(integer.editable());

    DoubleSkinProperty target;
    target.setEditable(false);
    const DoubleSkinProperty source(QStringLiteral("opacity"), QStringLiteral("Opacity"), 0.5, QStringLiteral("%"), 0.1,
                                    1.0, 0.05, true);
    target.assign(source);
    EXPECT_EQ(target.maximum(), 1.0);
    EXPECT_EQ(target.singleStep(), 0.05);
    EXPECT_EQ(target.suffix(), QStringLiteral("%"));
    EXPECT_FALSE(target.editable());
}

TEST(SkinProperty, FactoryByKind)
{
    EXPECT_EQ(createSkinProperty(0), nullptr);
    EXPECT_EQ(createSkinProperty(7), nullptr);
    for (int kind = 1; kind <= 6; ++kind) {
        const auto property = createSkinProperty(kind);
        ASSERT_TRUE(property);
        EXPECT_EQ(int(property->kind()), kind);
        EXPECT_EQ(property->typeId(), 151 + kind);
        EXPECT_FALSE(property->value().isValid());
    }
    const auto real = createSkinProperty(2);
    EXPECT_EQ(static_cast<DoubleSkinProperty &>(*real).maximum(), 99.0);
    EXPECT_EQ(static_cast<DoubleSkinProperty &>(*real).singleStep(), 1.0);
}

TEST(SkinProperty, RangeSurvivesItsOwnFormButNotThePlainOne)
{
    const IntSkinProperty integer(QStringLiteral("k"), QStringLiteral("N"), 3, QStringLiteral("s"), -5, 5,
                                  QStringLiteral("Off"), false);
    const auto copy = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(integer));
    const auto &loaded = dynamic_cast<const IntSkinProperty &>(*copy);
    EXPECT_EQ(loaded.value(), QVariant(3));
    EXPECT_EQ(loaded.minimum(), -5);
    EXPECT_EQ(loaded.specialValueText(), QStringLiteral("Off"));
    EXPECT_TRUE(loaded.editable()); // never stored

    // Inside a skin every property is written in the plain form.
    LegacyStreamBuilder plain(Archive::kCurrentFormatVersion);
    plain.with([&](OutStream &out) { integer.savePlain(out); });
    IntSkinProperty fromPlain;
    plain.read([&](InStream &in) { fromPlain.loadPlain(in); });
    EXPECT_EQ(fromPlain.key(), QStringLiteral("k"));
    EXPECT_EQ(fromPlain.minimum(), 0);
    EXPECT_EQ(fromPlain.maximum(), 99);
}
