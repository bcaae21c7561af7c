/*
 * Adds one and one as six-byte reals, converts back, and expects exactly two.
 */
#include <gtest/gtest.h>
#include "real6.h"
using namespace sixbyte;
TEST(Real6Smoke, OnePlusOne) { EXPECT_EQ(toLongDouble(add(wholeToReal(1), wholeToReal(1))), 2.0L); }
