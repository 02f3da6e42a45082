// The blend loops run for every pixel of every frame; they stay optimised in debug builds too
// (the sanitizer builds that run the tests would otherwise spend most of their time in them).
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif
#include "platform/render/BlendRuns.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Wider blends where the compiler can make them and the processor is asked at run time.
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define CROSSWORD_WIDE_BLENDS 1
#include <immintrin.h>
#else
#define CROSSWORD_WIDE_BLENDS 0
#endif

#include "platform/render/Framebuffer.h"

namespace platform {

namespace {

#if defined(__SSE2__)
// d = s + u * (255 - sa) / 255 for four pixels, rounded as Scale rounds.
[[gnu::always_inline]] inline __m128i Over4(__m128i sv, __m128i uv) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi32(255);
    const __m128i c128 = _mm_set1_epi16(128);
    __m128i ia = _mm_sub_epi32(c255, _mm_srli_epi32(sv, 24));
    ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));  // two 16-bit copies per pixel
    __m128i iaLo = _mm_unpacklo_epi32(ia, ia), iaHi = _mm_unpackhi_epi32(ia, ia);
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(uv, zero), iaLo);
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(uv, zero), iaHi);
    lo = _mm_add_epi16(lo, c128);
    hi = _mm_add_epi16(hi, c128);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    return _mm_add_epi8(sv, _mm_packus_epi16(lo, hi));
}

// Every channel of four pixels times k / 255, rounded as Scale rounds.
[[gnu::always_inline]] inline __m128i Scale4(__m128i sv, __m128i kv) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c128 = _mm_set1_epi16(128);
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), kv), c128);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), kv), c128);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    return _mm_packus_epi16(lo, hi);
}
#endif

// The three blends of a run, each in plain code, then four, eight or sixteen pixels at a time
// (SSE2, AVX2, AVX-512), with the same integer rounding, so every level gives the same pixels.
//   run:    d = s + u * (255 - sa) / 255 (a run of premultiplied pixels over the frame's u; u
//           may be d);
//   scaled: the same with the run scaled by k / 255 first (a pixel that scales to nothing
//           leaves the frame's pixel as it is);
//   colour: one premultiplied colour over a run.

void BlendRunPlain(const std::uint32_t* s, const std::uint32_t* u, std::uint32_t* d, int n) {
    for (int i = 0; i < n; ++i) d[i] = Over(s[i], u[i]);
}

void BlendScaledRunPlain(const std::uint32_t* s, const std::uint32_t* u, std::uint32_t* d, int n, std::uint32_t k) {
    for (int i = 0; i < n; ++i) d[i] = Over(Scale(s[i], k), u[i]);
}

void BlendColorRunPlain(std::uint32_t c, const std::uint32_t* u, std::uint32_t* d, int n) {
    for (int i = 0; i < n; ++i) d[i] = Over(c, u[i]);
}

#if defined(__SSE2__)
void BlendRunSse2(const std::uint32_t* s, const std::uint32_t* u, std::uint32_t* d, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i uv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Over4(sv, uv));
    }
    BlendRunPlain(s + i, u + i, d + i, n - i);
}

void BlendScaledRunSse2(const std::uint32_t* s, const std::uint32_t* u, std::uint32_t* d, int n, std::uint32_t k) {
    int i = 0;
    const __m128i kv = _mm_set1_epi16(static_cast<short>(k));
    for (; i + 4 <= n; i += 4) {
        __m128i sv = Scale4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), kv);
        __m128i uv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Over4(sv, uv));
    }
    BlendScaledRunPlain(s + i, u + i, d + i, n - i, k);
}

void BlendColorRunSse2(std::uint32_t c, const std::uint32_t* u, std::uint32_t* d, int n) {
    int i = 0;
    const __m128i cv = _mm_set1_epi32(static_cast<int>(c));
    for (; i + 4 <= n; i += 4) {
        __m128i uv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Over4(cv, uv));
    }
    BlendColorRunPlain(c, u + i, d + i, n - i);
}
#endif

#if CROSSWORD_WIDE_BLENDS
// The same steps as Over4 and Scale4 on eight and sixteen pixels (AVX-512 ends a run with
// one masked step, AVX2 with the narrower levels). Unpacking and packing work
// within each 128-bit lane, so pixels stay in their places. Each clears the upper halves of the
// vector registers before it hands the rest of the run on: GCC leaves that out before a tail
// call, and plain SSE code after it (all the float code of the program) then runs far slower.
#define CROSSWORD_AVX2 __attribute__((target("avx2")))
#define CROSSWORD_AVX512 __attribute__((target("avx512f,avx512bw")))

CROSSWORD_AVX2 [[gnu::always_inline]] inline __m256i Over8(__m256i sv, __m256i uv) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c255 = _mm256_set1_epi32(255);
    const __m256i c128 = _mm256_set1_epi16(128);
    __m256i ia = _mm256_sub_epi32(c255, _mm256_srli_epi32(sv, 24));
    ia = _mm256_or_si256(ia, _mm256_slli_epi32(ia, 16));
    __m256i iaLo = _mm256_unpacklo_epi32(ia, ia), iaHi = _mm256_unpackhi_epi32(ia, ia);
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(uv, zero), iaLo), c128);
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(uv, zero), iaHi), c128);
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
    return _mm256_add_epi8(sv, _mm256_packus_epi16(lo, hi));
}

CROSSWORD_AVX2 [[gnu::always_inline]] inline __m256i Scale8(__m256i sv, __m256i kv) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c128 = _mm256_set1_epi16(128);
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sv, zero), kv), c128);
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sv, zero), kv), c128);
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
    return _mm256_packus_epi16(lo, hi);
}

CROSSWORD_AVX2 void BlendRunAvx2(const std::uint32_t* s, const std::uint32_t* u, std::uint32_t* d, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        __m256i uv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(u + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), Over8(sv, uv));
    }
    _mm256_zeroupper();
    BlendRunSse2(s + i, u + i, d + i, n - i);
}

CROSSWORD_AVX2 void BlendScaledRunAvx2(const std::uint32_t* s, const std::uint32_t* u, std::uint32_t* d, int n,
                                       std::uint32_t k) {
    int i = 0;
    const __m256i kv = _mm256_set1_epi16(static_cast<short>(k));
    for (; i + 8 <= n; i += 8) {
        __m256i sv = Scale8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)), kv);
        __m256i uv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(u + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), Over8(sv, uv));
    }
    _mm256_zeroupper();
    BlendScaledRunSse2(s + i, u + i, d + i, n - i, k);
}

CROSSWORD_AVX2 void BlendColorRunAvx2(std::uint32_t c, const std::uint32_t* u, std::uint32_t* d, int n) {
    int i = 0;
    const __m256i cv = _mm256_set1_epi32(static_cast<int>(c));
    for (; i + 8 <= n; i += 8) {
        __m256i uv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(u + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), Over8(cv, uv));
    }
    _mm256_zeroupper();
    BlendColorRunSse2(c, u + i, d + i, n - i);
}

// GCC 12 takes the undefined vectors inside its AVX-512 shifts for uninitialised values.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
CROSSWORD_AVX512 [[gnu::always_inline]] inline __m512i Over16(__m512i sv, __m512i uv) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i c255 = _mm512_set1_epi32(255);
    const __m512i c128 = _mm512_set1_epi16(128);
    __m512i ia = _mm512_sub_epi32(c255, _mm512_srli_epi32(sv, 24));
    ia = _mm512_or_si512(ia, _mm512_slli_epi32(ia, 16));
    __m512i iaLo = _mm512_unpacklo_epi32(ia, ia), iaHi = _mm512_unpackhi_epi32(ia, ia);
    __m512i lo = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(uv, zero), iaLo), c128);
    __m512i hi = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(uv, zero), iaHi), c128);
    lo = _mm512_srli_epi16(_mm512_add_epi16(lo, _mm512_srli_epi16(lo, 8)), 8);
    hi = _mm512_srli_epi16(_mm512_add_epi16(hi, _mm512_srli_epi16(hi, 8)), 8);
    return _mm512_add_epi8(sv, _mm512_packus_epi16(lo, hi));
}

CROSSWORD_AVX512 [[gnu::always_inline]] inline __m512i Scale16(__m512i sv, __m512i kv) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i c128 = _mm512_set1_epi16(128);
    __m512i lo = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(sv, zero), kv), c128);
    __m512i hi = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(sv, zero), kv), c128);
    lo = _mm512_srli_epi16(_mm512_add_epi16(lo, _mm512_srli_epi16(lo, 8)), 8);
    hi = _mm512_srli_epi16(_mm512_add_epi16(hi, _mm512_srli_epi16(hi, 8)), 8);
    return _mm512_packus_epi16(lo, hi);
}

// The last pixels of a run (fewer than sixteen) as one masked step: the lanes past the end are
// neither read nor written.
CROSSWORD_AVX512 [[gnu::always_inline]] inline __mmask16 TailMask(int left) {
    return static_cast<__mmask16>((1u << left) - 1);
}

CROSSWORD_AVX512 void BlendRunAvx512(const std::uint32_t* s, const std::uint32_t* u, std::uint32_t* d, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16)
        _mm512_storeu_si512(d + i, Over16(_mm512_loadu_si512(s + i), _mm512_loadu_si512(u + i)));
    if (i < n) {
        const __mmask16 m = TailMask(n - i);
        _mm512_mask_storeu_epi32(d + i, m, Over16(_mm512_maskz_loadu_epi32(m, s + i), _mm512_maskz_loadu_epi32(m, u + i)));
    }
    _mm256_zeroupper();
}

CROSSWORD_AVX512 void BlendScaledRunAvx512(const std::uint32_t* s, const std::uint32_t* u, std::uint32_t* d, int n,
                                           std::uint32_t k) {
    int i = 0;
    const __m512i kv = _mm512_set1_epi16(static_cast<short>(k));
    for (; i + 16 <= n; i += 16)
        _mm512_storeu_si512(d + i, Over16(Scale16(_mm512_loadu_si512(s + i), kv), _mm512_loadu_si512(u + i)));
    if (i < n) {
        const __mmask16 m = TailMask(n - i);
        _mm512_mask_storeu_epi32(
            d + i, m, Over16(Scale16(_mm512_maskz_loadu_epi32(m, s + i), kv), _mm512_maskz_loadu_epi32(m, u + i)));
    }
    _mm256_zeroupper();
}

CROSSWORD_AVX512 void BlendColorRunAvx512(std::uint32_t c, const std::uint32_t* u, std::uint32_t* d, int n) {
    int i = 0;
    const __m512i cv = _mm512_set1_epi32(static_cast<int>(c));
    for (; i + 16 <= n; i += 16) _mm512_storeu_si512(d + i, Over16(cv, _mm512_loadu_si512(u + i)));
    if (i < n) {
        const __mmask16 m = TailMask(n - i);
        _mm512_mask_storeu_epi32(d + i, m, Over16(cv, _mm512_maskz_loadu_epi32(m, u + i)));
    }
    _mm256_zeroupper();
}
#pragma GCC diagnostic pop
#endif

struct Blends {
    void (*run)(const std::uint32_t*, const std::uint32_t*, std::uint32_t*, int);
    void (*scaled)(const std::uint32_t*, const std::uint32_t*, std::uint32_t*, int, std::uint32_t);
    void (*colour)(std::uint32_t, const std::uint32_t*, std::uint32_t*, int);
};

Blends BlendsAt(BlendLevel level) {
    switch (level) {
#if CROSSWORD_WIDE_BLENDS
        case BlendLevel::Avx512: return {BlendRunAvx512, BlendScaledRunAvx512, BlendColorRunAvx512};
        case BlendLevel::Avx2: return {BlendRunAvx2, BlendScaledRunAvx2, BlendColorRunAvx2};
#endif
#if defined(__SSE2__)
        case BlendLevel::Sse2: return {BlendRunSse2, BlendScaledRunSse2, BlendColorRunSse2};
#endif
        default: return {BlendRunPlain, BlendScaledRunPlain, BlendColorRunPlain};
    }
}

Blends& CurrentBlends() {
    static Blends b = BlendsAt(BestBlendLevel());
    return b;
}

}  // namespace

void BlendRun(const std::uint32_t* s, const std::uint32_t* u, std::uint32_t* d, int n) { CurrentBlends().run(s, u, d, n); }

void BlendScaledRun(const std::uint32_t* s, const std::uint32_t* u, std::uint32_t* d, int n, std::uint32_t k) {
    CurrentBlends().scaled(s, u, d, n, k);
}

void BlendColorRun(std::uint32_t c, const std::uint32_t* u, std::uint32_t* d, int n) {
    if ((c >> 24) == 255) {
        std::fill(d, d + n, c);
        return;
    }
    CurrentBlends().colour(c, u, d, n);
}

BlendLevel BestBlendLevel() {
#if CROSSWORD_WIDE_BLENDS
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return BlendLevel::Avx512;
    if (__builtin_cpu_supports("avx2")) return BlendLevel::Avx2;
#endif
#if defined(__SSE2__)
    return BlendLevel::Sse2;
#else
    return BlendLevel::Plain;
#endif
}

void UseBlendLevel(BlendLevel level) {
    CurrentBlends() = BlendsAt(std::min(level, BestBlendLevel()));
}

}  // namespace platform
