#pragma once
// Unicode's simple case mappings: each character to the one character the Unicode Character
// Database gives as its upper or lower case (UnicodeData.txt), or to itself where it gives none.
// Taken from ICU, which the toolkit itself runs on; Qt's own table leaves unchanged the
// characters whose full mapping takes several (U+0130 "İ", whose lower case is "i" and a
// combining dot, or U+1FB3 "ᾳ", whose upper case is "ΑΙ"), where the simple mapping has one.
// The case changes of a UTF-8 document and its case-blind search both go by these.

#include <utility>
#include <vector>

namespace UnicodeCase {

char32_t Upper(char32_t U);
char32_t Lower(char32_t U);
// Whether U is a lower-case letter (or another character Unicode counts as lower case).
bool IsLower(char32_t U);

// Every character whose upper case is another, as (its upper case, the character), ordered: by
// an upper case, the characters that ignoring case makes equal to it. Built once.
const std::vector<std::pair<char32_t, char32_t>>& UpperCased();

} // namespace UnicodeCase
