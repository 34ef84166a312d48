// Runs a check once on every SIMD target that this machine and build have, so that each kernel is
// compared with the plain code on all of them. The default choice is restored afterwards.
#pragma once

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <functional>

namespace pomvex::test {

inline void ForEachTarget(const std::function<void(const char* target)>& check) {
  for (const int64_t target : hwy::SupportedAndGeneratedTargets()) {
    hwy::SetSupportedTargetsForTest(target);
    check(hwy::TargetName(target));
    if (testing::Test::HasFatalFailure()) break;
  }
  hwy::SetSupportedTargetsForTest(0);
}

}  // namespace pomvex::test
