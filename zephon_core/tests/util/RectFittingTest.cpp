#include "zephon_core/util/RectFitting.h"

#include <gtest/gtest.h>

TEST(RectFitting, IntegerRectanglesByAspectMode)
{
    const QRect frame(0, 0, 100, 100);
    const struct { const char *name; int mode; QRect rect; QRect expected; } rows[] = {
        {"inside: wide rectangle shrinks and centres", FitInside, {7, 9, 200, 100}, {0, 25, 100, 50}},
        {"inside: small rectangle grows", FitInside, {0, 0, 10, 20}, {25, 0, 50, 100}},
        {"cover: wide rectangle overhangs", FitCover, {0, 0, 200, 100}, {-50, 0, 200, 100}},
        {"cover: small rectangle grows to cover", FitCover, {0, 0, 10, 20}, {0, -50, 100, 200}},
        {"stretch takes the frame", FitStretch, {3, 3, 200, 100}, {0, 0, 100, 100}},
        {"other modes keep the size", 0, {500, 500, 40, 20}, {30, 40, 40, 20}},
        {"negative mode keeps the size", -1, {0, 0, 40, 20}, {30, 40, 40, 20}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QRect rect = row.rect;
        fitRect(frame, row.mode, rect);
        EXPECT_EQ(rect, row.expected);
    }

    // An offset frame: the rectangle follows the frame's centre.
    QRect rect(0, 0, 200, 100);
    fitRect(QRect(1000, 2000, 100, 100), FitInside, rect);
    EXPECT_EQ(rect, QRect(1000, 2025, 100, 50));
}

TEST(RectFitting, FloatRectanglesByAspectMode)
{
    const QRectF frame(10, 10, 100, 50);
    const struct { const char *name; int mode; QRectF rect; QRectF expected; } rows[] = {
        {"inside", FitInside, {0, 0, 40, 40}, {35, 10, 50, 50}},
        {"cover", FitCover, {0, 0, 40, 40}, {10, -15, 100, 100}},
        {"stretch", FitStretch, {0, 0, 40, 40}, {10, 10, 100, 50}},
        {"keep", 7, {0, 0, 40, 40}, {40, 15, 40, 40}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QRectF rect = row.rect;
        fitRectF(frame, row.mode, rect);
        EXPECT_EQ(rect, row.expected);
    }
}
