// Names and paths on one line of a terminal: every control character written
// out, the C1 ones too, while UTF-8 and ISO 8859-1 letters pass.
#include <gtest/gtest.h>

#include <string>

#include "cli/printable_text.h"

namespace {

TEST(CliPrintableText, ControlCharactersAreWrittenOutAndLettersPass) {
    struct {
        std::string text, shown;
    } cases[] = {
        {"HERO WALK", "HERO WALK"},
        {"A\\B", "A\\\\B"},
        {"TAB\tNEW\nCR\r", "TAB\\tNEW\\nCR\\r"},
        {std::string("NUL\0\x1b[31m\x7f", 10), "NUL\\x00\\x1b[31m\\x7f"},
        // C1 controls as single bytes: 0x9b is the terminal's CSI.
        {"\x9b" "31m\x80\x85\x9f", "\\x9b31m\\x80\\x85\\x9f"},
        // ISO 8859-1 letters (0xa0 and above) pass as they are.
        {"CAF\xc9 \xe9\xff", "CAF\xc9 \xe9\xff"},
        // UTF-8 letters pass, continuation bytes of 0x80-0x9f included ("É", "Ā", "€").
        {"CAF\xc3\x89 \xc4\x80 \xe2\x82\xac \xf0\x9f\x98\x80", "CAF\xc3\x89 \xc4\x80 \xe2\x82\xac \xf0\x9f\x98\x80"},
        // C1 controls written in UTF-8 (U+0085, U+009B) are controls too.
        {"\xc2\x85X\xc2\x9b", "\\xc2\\x85X\\xc2\\x9b"},
        // Not UTF-8: an overlong form, a lead byte cut short, a lone continuation.
        {"\xc1\x81 \xe2\x82 \x8f", "\xc1\\x81 \xe2\\x82 \\x8f"},
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.shown;
}

}  // namespace
