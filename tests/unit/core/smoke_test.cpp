/*
 * Checks that a default test app can be built, stepped for three frames and torn down.
 */
#include <gtest/gtest.h>
#include "tests/support/test_app.h"
TEST(Smoke, Runs) { ember::test::TestApp app; app.Step(3); }
