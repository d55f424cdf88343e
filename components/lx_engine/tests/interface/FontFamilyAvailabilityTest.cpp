#include "components/lx_engine/interface/FontFamilyAvailability.h"

#include <gtest/gtest.h>

#include <QtGui/QFontDatabase>

TEST(FontFamilyAvailability, WindowsFamiliesResolveThroughTheirMetricCompatibleStandIns)
{
    const QStringList installed{QStringLiteral("Liberation Sans"), QStringLiteral("Carlito"),
                                QStringLiteral("DejaVu Sans")};
    const struct
    {
        const char *family;
        bool available;
    } cases[] = {
        {"DejaVu Sans", true},     // installed itself
        {"Arial", true},           // Liberation Sans stands in
        {"arial", true},           // family names are matched without case
        {"Calibri", true},         // Carlito stands in
        {"Times New Roman", false}, // its stand-in is not installed here
        {"Wingdings", false},      // no stand-in at all
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.family);
        EXPECT_EQ(isFontFamilyAvailable(QString::fromLatin1(c.family), installed), c.available);
    }
    EXPECT_EQ(metricCompatibleFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(metricCompatibleFamily(QStringLiteral("Noto Sans")).isEmpty());
}

// The set-up script installs the stand-ins of the common Windows families.
TEST(FontFamilyAvailability, CommonWindowsFamiliesResolveOnThisMachine)
{
    const QStringList installed = QFontDatabase::families();
    for (const char *family : {"Arial", "Times New Roman", "Courier New", "Calibri", "Cambria"}) {
        SCOPED_TRACE(family);
        EXPECT_TRUE(isFontFamilyAvailable(QString::fromLatin1(family), installed));
    }
}
