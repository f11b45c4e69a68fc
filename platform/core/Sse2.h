// Code that takes sixteen bytes a step asks for SSE2 itself, function by function: the
// programs are built for any 32-bit processor, and every processor that runs 32-bit
// programs on 64-bit Windows has it. Such a function aligns its own stack, since a
// 32-bit caller may leave it aligned to 4 bytes only.
#pragma once

#include <emmintrin.h>

#define TW_SSE2 __attribute__((target("sse2"), force_align_arg_pointer))
