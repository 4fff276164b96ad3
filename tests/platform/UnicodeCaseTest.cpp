// Unicode's simple case mappings, judged by Unicode's own data for every code point.
#include "platform/UnicodeCase.h"
#include "tests/support/UnicodeData.h"

#include <gtest/gtest.h>

namespace {

TEST(UnicodeCaseTest, EveryCodePointMapsAsUnicodeDataSays) {
    const TUnicodeData data;
    ASSERT_TRUE(data.Loaded());
    int wrong = 0;
    for (char32_t u = 0; u < TUnicodeData::End && wrong < 20; ++u) {
        if (UnicodeCase::Upper(u) == data.Upper(u) && UnicodeCase::Lower(u) == data.Lower(u) &&
            UnicodeCase::IsLower(u) == data.IsLower(u))
            continue;
        ++wrong;
        ADD_FAILURE() << std::hex << "U+" << unsigned(u) << ": upper " << unsigned(UnicodeCase::Upper(u))
                      << " (data " << unsigned(data.Upper(u)) << "), lower "
                      << unsigned(UnicodeCase::Lower(u)) << " (data " << unsigned(data.Lower(u))
                      << "), lower-case letter " << UnicodeCase::IsLower(u) << " (data " << data.IsLower(u)
                      << ")";
    }
    // Where the toolkit's own table gave none: a full mapping of several characters has a simple one.
    EXPECT_EQ(UnicodeCase::Lower(U'İ'), U'i');
    EXPECT_EQ(UnicodeCase::Upper(U'ᾳ'), U'ᾼ');
    EXPECT_EQ(UnicodeCase::Upper(U'ᾀ'), U'ᾈ');
    EXPECT_EQ(UnicodeCase::Upper(U'ß'), U'ß');
}

} // namespace
