#include "platform/registry.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/sandbox.h"

namespace pomvex {
namespace {

using namespace std::string_literals;

class Registry : public testing::Test {
 protected:
  test::TSandbox Sandbox;
  TRegistry Store{Sandbox.Path("not/there/yet/")};
};

TEST_F(Registry, KeepsTypesAndBytesUnderNamesWithoutCase) {
  const std::string bytes = "\0\xFF%41\"\n"s;
  Store.Write("\\Key", "Café", {TValueType::String, "first"});
  Store.Write("\\KEY", "CAFÉ", {TValueType::Binary, bytes});
  Store.Write("\\Key\\Sub", "Café", {TValueType::String, bytes});
  EXPECT_THAT(Store.Read("\\key", "café"),
              testing::Optional(testing::FieldsAre(TValueType::Binary, bytes)));
  EXPECT_THAT(Store.Read("\\key\\sub", "Café"),
              testing::Optional(testing::FieldsAre(TValueType::String, bytes)));
  EXPECT_FALSE(Store.Read("\\Key", "other"));
}

TEST_F(Registry, ADamagedStoreIsSetAside) {
  Store.Write("k", "old", {TValueType::String, "1"});
  const std::string torn = Sandbox.Read("not/there/yet/registry.json").substr(0, 40);
  Sandbox.Write("not/there/yet/registry.json", torn);
  EXPECT_FALSE(Store.Read("k", "old"));
  Store.Write("k", "new", {TValueType::String, "2"});
  EXPECT_TRUE(Store.Read("k", "new"));
  EXPECT_EQ(Sandbox.Read("not/there/yet/registry.json.damaged"), torn);
}

TEST_F(Registry, TwoHostsLoseNoneOfEachOthersValues) {
  const pid_t child = fork();
  const std::string own = child == 0 ? "child" : "parent";
  for (int i = 0; i < 30; ++i) Store.Write(own, std::to_string(i), {TValueType::String, ""});
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  for (int i = 0; i < 30; ++i) {
    EXPECT_TRUE(Store.Read("child", std::to_string(i)) && Store.Read("parent", std::to_string(i)))
        << i;
  }
}

}  // namespace
}  // namespace pomvex
