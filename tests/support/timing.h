// Times that a test holds to are those of the release build: the sanitizers slow every step
// several times over, and a slow build proves nothing about the code.
#pragma once

namespace pomvex::test {

#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kTimesCount = false;
#else
inline constexpr bool kTimesCount = true;
#endif

}  // namespace pomvex::test
