// The two steps of converting a row through interleaved tables, each in a plain form that states
// what it computes and in a form that takes a vector of pixels at a time, with the same bytes.
#pragma once

#include <cstdint>

namespace pomvex {

// The three planes of a row that choose a node, in the order of its indices.
struct TNodePlanes {
  const uint8_t* First;
  const uint8_t* Second;
  const uint8_t* Third;
};

// Each index of a pixel's node, 0..63: its plane's byte div 4, or with `carry` the byte plus what
// the pixel before it left over, at most 255, whose remainder is then left to the next pixel.
// `indices` has room for 3 x `width`: all first indices, then all second, then all third.
void NodeIndicesPlain(const TNodePlanes& planes, int width, bool carry, uint8_t* indices);
void NodeIndices(const TNodePlanes& planes, int width, bool carry, uint8_t* indices);

// Line c [x] := byte c of the node that the indices of pixel x choose, `stride` bytes (4 or 8) to
// a node in `byNode`; `count` lines, at most `stride`.
void SpreadNodeInksPlain(const uint8_t* byNode, int stride, const uint8_t* indices, int width,
                         uint8_t* const* lines, int count);
void SpreadNodeInks(const uint8_t* byNode, int stride, const uint8_t* indices, int width,
                    uint8_t* const* lines, int count);

}  // namespace pomvex
