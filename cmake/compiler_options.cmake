set(CMAKE_C_STANDARD 11)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror)

# A fused multiply-add rounds once where the colour mathematics rounds twice, and would make the
# printed bytes depend on the processor.
add_compile_options(-ffp-contract=off)

if(POMVEX_SANITIZE)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow)
  add_compile_options(${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
endif()

# The harnesses of tests/fuzz as libFuzzer programs; clang only. Without it the same harnesses
# replay their findings as tests.
option(POMVEX_FUZZ "Build the fuzz harnesses for libFuzzer, with the sanitizers" OFF)
if(POMVEX_FUZZ)
  set(fuzz_sanitizers -fsanitize=address,undefined,float-cast-overflow)
  # clang wants every field of an aggregate initialised, where this code relies on the defaults.
  add_compile_options(-fsanitize=fuzzer-no-link ${fuzz_sanitizers} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -Wno-missing-field-initializers)
  add_link_options(${fuzz_sanitizers})
endif()
