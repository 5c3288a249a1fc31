#pragma once

// Marks a function whose loops over pixels are built twice, for any x86-64
// processor and for those with AVX2 (twice as wide, with gathers), the right
// one picked when the program loads. The loops are integer arithmetic, so both
// builds give the same pixels.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define HV_VECTOR_CLONES
#endif
