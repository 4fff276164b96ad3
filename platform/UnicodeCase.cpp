#include "platform/UnicodeCase.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace UnicodeCase {

// ICU's u_toupper and u_tolower are the simple mappings; a code point past U+10FFFF (no
// character) comes back as itself.
char32_t Upper(char32_t U) { return char32_t(u_toupper(UChar32(U))); }
char32_t Lower(char32_t U) { return char32_t(u_tolower(UChar32(U))); }
bool IsLower(char32_t U) { return u_islower(UChar32(U)) != 0; }

const std::vector<std::pair<char32_t, char32_t>>& UpperCased() {
    static const std::vector<std::pair<char32_t, char32_t>> table = [] {
        std::vector<std::pair<char32_t, char32_t>> t;
        // By runs of one general category: the unassigned code points, the private and surrogate
        // ones and the letters without case (the scripts of China, Japan, Korea, India, ...) have
        // no case mapping and are passed over whole, which makes this quick.
        u_enumCharTypes(
            [](const void* Table, UChar32 Start, UChar32 Limit, UCharCategory Type) -> UBool {
                if (Type == U_UNASSIGNED || Type == U_PRIVATE_USE_CHAR || Type == U_SURROGATE ||
                    Type == U_OTHER_LETTER)
                    return true;
                auto& pairs =
                    *static_cast<std::vector<std::pair<char32_t, char32_t>>*>(const_cast<void*>(Table));
                for (UChar32 u = Start; u < Limit; ++u)
                    if (const UChar32 upper = u_toupper(u); upper != u)
                        pairs.emplace_back(char32_t(upper), char32_t(u));
                return true;
            },
            &t);
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

} // namespace UnicodeCase
