// Reals whose digits are read several at a time: every length of digit run on either side
// of the point, and a stray byte at every place, read as the C library reads them.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include "platform/db/database.h"
#include "platform/dxf/dxf_context.h"
#include "tests/fixtures/db_fixture.h"

namespace {

class DxfRealDigits : public DbTest {
 protected:
  // The value read from `text`, placed in the middle of other bytes as a loaded object's
  // values are (the bytes after it are digits, which must not be taken).
  bool parse(DxfReadContext& ctx, const std::string& text, double& v) {
    const std::string all = "12345678" + text + "98765432";
    DxfObjTag t{10, 8, static_cast<std::uint32_t>(text.size()), 1};
    DxfTagCursor c;
    c.tags = &t;
    c.n = 1;
    c.text = all.data();
    return ctx.real(c, t, v);
  }
  static bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

TEST_F(DxfRealDigits, EveryRunLengthOnEitherSideOfThePoint) {
  DxfReadContext ctx(*db, "reals.dxf");
  const std::string digits = "9182736450918273645091827364509";
  for (const char* sign : {"", "-", "+"}) {
    for (std::size_t whole = 0; whole <= 21; ++whole) {
      for (std::size_t frac = 0; frac <= 21; ++frac) {
        for (bool point : {false, true}) {
          if (!point && frac > 0) continue;
          const std::string text =
              sign + digits.substr(0, whole) + (point ? "." : "") + digits.substr(whole, frac);
          double v = 0;
          if (whole + frac == 0) {  // a sign or a point alone
            DxfReadContext fresh(*db, "none.dxf");
            EXPECT_FALSE(parse(fresh, text, v)) << text;
            continue;
          }
          ASSERT_TRUE(parse(ctx, text, v)) << text;
          EXPECT_TRUE(sameBits(v, std::strtod(text.c_str(), nullptr))) << text << " read as " << v;
        }
      }
    }
  }
  EXPECT_FALSE(ctx.failed()) << ctx.error();
}

// A byte that is no digit, put at every place of a long number, makes it no number
// unless the C library reads the whole of it to a finite value (an exponent after digits).
TEST_F(DxfRealDigits, AStrayByteAnywhereIsRefused) {
  const std::string base = "-12345678.123456";
  for (const char stray : {'/', ':', 'a', ' ', '\x01', '\xFA', '\xFF', '~', '.', 'e', ','}) {
    for (std::size_t at = 0; at <= base.size(); ++at) {
      std::string text = base;
      text.insert(at, 1, stray);
      DxfReadContext ctx(*db, "stray.dxf");
      double v = 0;
      const bool ok = parse(ctx, text, v);
      char* end = nullptr;
      const double want = std::strtod(text.c_str(), &end);
      // Blanks at either end are allowed; the whole of what is left must be a number.
      std::string trimmed = text;
      while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(0, 1);
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      const bool whole = std::isfinite(want) && !trimmed.empty() &&
                         end == text.c_str() + text.size() - (text.back() == ' ' ? 1 : 0) &&
                         trimmed.find(' ') == std::string::npos;
      EXPECT_EQ(ok, whole) << "'" << text << "'";
      if (ok && whole) {
        EXPECT_TRUE(sameBits(v, want)) << text;
      }
      EXPECT_EQ(ctx.failed(), !ok) << text;
    }
  }
}

}  // namespace
