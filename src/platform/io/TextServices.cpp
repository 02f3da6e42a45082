#include "platform/io/TextServices.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <mutex>

#include "platform/core/Log.h"

namespace platform {
namespace {

const icu::Locale& Russian() {
    static const icu::Locale locale("ru", "RU");
    return locale;
}

icu::UnicodeString FromUtf8(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// One collator for the process. Secondary strength: letters and diacritics count, case does
// not. A Collator is not safe for concurrent use, hence the lock.
struct CaseInsensitiveCollator {
    std::mutex mutex;
    std::unique_ptr<icu::Collator> collator;
    CaseInsensitiveCollator() {
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(Russian(), status));
        if (U_FAILURE(status) || !collator) {
            collator.reset();
            Log(std::string("TextServices: no Russian collator: ") + u_errorName(status));
            return;
        }
        collator->setStrength(icu::Collator::SECONDARY);
        collator->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
    }
};

CaseInsensitiveCollator& Collation() {
    static CaseInsensitiveCollator c;
    return c;
}

// Compiled patterns, kept because the clue panel removes the same pattern from every clue.
struct PatternCache {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<icu::RegexPattern>, std::less<>> patterns;
};

PatternCache& Patterns() {
    static PatternCache c;
    return c;
}

}  // namespace

int TextServices::CompareIgnoreCase(std::string_view a, std::string_view b) {
    auto& c = Collation();
    std::lock_guard lock(c.mutex);
    if (!c.collator) {  // no collation data: fall back to comparing the folded texts
        icu::UnicodeString x = FromUtf8(a), y = FromUtf8(b);
        return x.caseCompare(y, U_FOLD_CASE_DEFAULT);
    }
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = c.collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                 icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return FromUtf8(a).caseCompare(FromUtf8(b), U_FOLD_CASE_DEFAULT);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

bool TextServices::EqualsIgnoreCase(std::string_view a, std::string_view b) { return CompareIgnoreCase(a, b) == 0; }

std::string TextServices::ToLower(std::string_view text) { return platform::ToUtf8(FromUtf8(text).toLower(Russian())); }

std::string TextServices::ToUpper(std::string_view text) { return platform::ToUtf8(FromUtf8(text).toUpper(Russian())); }

char16_t TextServices::ToLower(char16_t letter) {
    UChar32 c = u_tolower(letter);
    return c <= 0xFFFF ? static_cast<char16_t>(c) : letter;
}

char16_t TextServices::ToUpper(char16_t letter) {
    UChar32 c = u_toupper(letter);
    return c <= 0xFFFF ? static_cast<char16_t>(c) : letter;
}

std::string TextServices::RemoveMatches(std::string_view text, std::string_view pattern) {
    auto& cache = Patterns();
    std::lock_guard lock(cache.mutex);
    auto it = cache.patterns.find(pattern);
    if (it == cache.patterns.end()) {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(FromUtf8(pattern), 0, parseError, status));
        if (U_FAILURE(status) || !compiled) {
            Log("TextServices: bad regular expression " + std::string(pattern) + ": " + u_errorName(status));
            return std::string(text);
        }
        if (cache.patterns.size() >= 64) cache.patterns.clear();
        it = cache.patterns.emplace(std::string(pattern), std::move(compiled)).first;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString input = FromUtf8(text);
    std::unique_ptr<icu::RegexMatcher> matcher(it->second->matcher(input, status));
    if (U_FAILURE(status) || !matcher) {
        Log(std::string("TextServices: regular expression failed: ") + u_errorName(status));
        return std::string(text);
    }
    // A runaway pattern gives up instead of hanging the frame.
    matcher->setTimeLimit(1000, status);
    icu::UnicodeString result = matcher->replaceAll(icu::UnicodeString(), status);
    if (U_FAILURE(status)) {
        Log(std::string("TextServices: regular expression failed: ") + u_errorName(status));
        return std::string(text);
    }
    return platform::ToUtf8(result);
}

std::u16string TextServices::ToUtf16(std::string_view utf8) {
    icu::UnicodeString s = FromUtf8(utf8);
    return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

std::string TextServices::ToUtf8(std::u16string_view utf16) {
    return platform::ToUtf8(icu::UnicodeString(utf16.data(), static_cast<int32_t>(utf16.size())));
}

std::string TextServices::ToUtf8(char16_t unit) { return ToUtf8(std::u16string_view(&unit, 1)); }

std::size_t TextServices::CharacterCount(std::string_view utf8) {
    return static_cast<std::size_t>(FromUtf8(utf8).countChar32());
}

std::string TextServices::Left(std::string_view utf8, std::size_t count) {
    icu::UnicodeString s = FromUtf8(utf8);
    int32_t n = count > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(count);
    int32_t end = s.moveIndex32(0, n);
    return platform::ToUtf8(s.tempSubString(0, end));
}

}  // namespace platform
