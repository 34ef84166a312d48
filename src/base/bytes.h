// Fixed-layout records as the bytes that are stored and exchanged.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace pomvex {

static_assert(std::endian::native == std::endian::little, "Records are stored as they lie.");

template <class T>
concept Record = std::is_trivially_copyable_v<T>;

template <Record T>
std::string_view BytesOf(const T& record) {
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

template <Record T>
std::span<char> WritableBytesOf(T& record) {
  return {reinterpret_cast<char*>(&record), sizeof record};
}

inline std::string_view AsChars(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Copies as many of `bytes` as fit over the start of `record`.
template <Record T>
void ReadOver(T& record, std::string_view bytes) {
  bytes.copy(WritableBytesOf(record).data(), sizeof record);
}

// Not proof against tampering: it only names the files that are cached.
constexpr uint32_t HashBytes(std::string_view data, uint32_t seed) {
  uint32_t hash = seed;
  for (const char byte : data) hash = hash * 131 + static_cast<uint8_t>(byte);
  return hash;
}

}  // namespace pomvex
