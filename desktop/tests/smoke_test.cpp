/*
 * The first line of the version file must read exactly 0.3.8.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

TEST(Deploy, VersionFileHoldsTheProgramVersion) {
  std::ifstream in(QUORVEL_VERSION_FILE);
  std::string version;
  ASSERT_TRUE(std::getline(in, version));
  EXPECT_EQ(version, "0.3.8");
}
