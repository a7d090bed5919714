/*
 * Evaluates the items of a totals row. An item in braces goes through a recursive-descent parser
 * that computes while it reads, so no tree is built. One cursor moves through the text, and each
 * level hands its value up with its decimals and an empty mark. A failure stores its reason and
 * unwinds by returning false. The result is then rounded and formatted to the decimals it carries.
 */
#include "layout/statistic_expression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/mbcs/mbcs.h"
#include "services/common_fun_manager.h"

namespace {

// A value under evaluation: empty when an aggregate had no numbers to work on.
struct Value {
  double v = 0;
  int decimals = 0;
  bool empty = false;
};

// Nesting deeper than this is refused rather than risking the stack.
constexpr int kMaxDepth = 64;

// Expr handles sums, Term products and Factor single values, which gives the usual precedence. The
// cursor and the reason are not reset, so a parser serves one expression. The rows are held by
// reference and must outlive it.
class Parser {
 public:
  Parser(const std::string& text, const CStatisticRows& rows) : m_s(text), m_rows(rows) {}

  bool Run(Value& out, CString& why) {
    if (!Expr(out, 0)) {
      why = m_why;
      return false;
    }
    SkipBlanks();
    // Text left after a complete expression is an error: "1 2" reports "2" as unexpected.
    if (m_pos != m_s.size()) {
      why.Format("unexpected \"%s\"", m_s.substr(m_pos).c_str());
      return false;
    }
    return true;
  }

 private:
  bool Fail(const char* what) {
    if (m_why.IsEmpty()) {
      if (m_pos < m_s.size()) m_why.Format("%s at \"%s\"", what, m_s.substr(m_pos).c_str());
      else m_why.Format("%s at the end", what);
    }
    return false;
  }
  void SkipBlanks() {
    while (m_pos < m_s.size() && (m_s[m_pos] == ' ' || m_s[m_pos] == '\t')) ++m_pos;
  }
  // Leading blanks are consumed even when the character does not match, which does no harm between
  // tokens.
  bool Take(char c) {
    SkipBlanks();
    if (m_pos < m_s.size() && m_s[m_pos] == c) {
      ++m_pos;
      return true;
    }
    return false;
  }

  // Emptiness spreads: AVG(x) + 1 is empty when x has no numbers.
  static Value Combine(const Value& a, const Value& b, double v, int decimals) {
    Value r;
    r.empty = a.empty || b.empty;
    r.v = v;
    r.decimals = decimals;
    return r;
  }

  bool Expr(Value& out, int depth) {
    if (depth > kMaxDepth) return Fail("nested too deeply");
    if (!Term(out, depth)) return false;
    for (;;) {
      const bool plus = Take('+');
      if (!plus && !Take('-')) return true;
      Value rhs;
      if (!Term(rhs, depth)) return false;
      // The running result is the left operand, so 10 - 3 - 2 is 7 - 2 = 5. 1.25 + 2.5 carries
      // max(2, 1) = 2 decimals.
      out = Combine(out, rhs, plus ? out.v + rhs.v : out.v - rhs.v, std::max(out.decimals, rhs.decimals));
    }
  }

  bool Term(Value& out, int depth) {
    if (!Factor(out, depth)) return false;
    for (;;) {
      const bool times = Take('*');
      if (!times && !Take('/')) return true;
      Value rhs;
      if (!Factor(rhs, depth)) return false;
      if (times) {
        out = Combine(out, rhs, out.v * rhs.v, std::max(out.decimals, rhs.decimals));
      } else {
        // Only a real zero fails. An empty divisor makes the quotient empty instead.
        if (!out.empty && !rhs.empty && rhs.v == 0) {
          m_why = "divides by zero";
          return false;
        }
        // The 0 for a zero divisor is just a filler, because Combine marks that result empty. 1 /
        // 4 carries max(0, 0, 2) = 2 decimals and shows as 0.25.
        out = Combine(out, rhs, rhs.v == 0 ? 0 : out.v / rhs.v, std::max({out.decimals, rhs.decimals, 2}));
      }
    }
  }

  bool Factor(Value& out, int depth) {
    // Parentheses, unary minus and round each add a level, while chained operators add none. 64
    // nested parentheses pass and 65 are refused.
    if (depth > kMaxDepth) return Fail("nested too deeply");
    SkipBlanks();
    if (m_pos >= m_s.size()) return Fail("a value is missing");
    const char c = m_s[m_pos];
    if (c == '(') {
      ++m_pos;
      if (!Expr(out, depth + 1)) return false;
      return Take(')') || Fail("\")\" is missing");
    }
    // The minus takes just the next factor, so -2 * 3 is (-2) * 3, and 2 - -1 is 3.
    if (c == '-') {
      ++m_pos;
      if (!Factor(out, depth + 1)) return false;
      out.v = -out.v;
      return true;
    }
    if ((c >= '0' && c <= '9') || c == '.') return Number(out);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Function(out, depth);
    return Fail("a value is missing");
  }

  // Reads digits with an optional point and counts the decimals as written: "12.50" is 12.5 with
  // 2. There is no exponent form, so "1e3" reads 1 and leaves "e3" as unexpected text.
  bool Number(Value& out) {
    const std::size_t start = m_pos;
    while (m_pos < m_s.size() && m_s[m_pos] >= '0' && m_s[m_pos] <= '9') ++m_pos;
    int decimals = 0;
    if (m_pos < m_s.size() && m_s[m_pos] == '.') {
      ++m_pos;
      while (m_pos < m_s.size() && m_s[m_pos] >= '0' && m_s[m_pos] <= '9') {
        ++m_pos;
        ++decimals;
      }
    }
    const std::string digits = m_s.substr(start, m_pos - start);
    // A lone point has no digits. The cursor goes back so that the message quotes it.
    if (digits == ".") {
      m_pos = start;
      return Fail("a number is malformed");
    }
    out = Value{std::strtod(digits.c_str(), nullptr), decimals, false};
    return true;
  }

  bool Function(Value& out, int depth) {
    const std::size_t start = m_pos;
    while (m_pos < m_s.size() &&
           ((m_s[m_pos] >= 'A' && m_s[m_pos] <= 'Z') || (m_s[m_pos] >= 'a' && m_s[m_pos] <= 'z')))
      ++m_pos;
    const std::string name = m_s.substr(start, m_pos - start);
    if (!Take('(')) {
      m_why.Format("\"%s\" is no value: a field is named inside SUM, AVG, MIN, MAX or COUNT", name.c_str());
      return false;
    }
    if (_mbsicmp(name.c_str(), "round") == 0) return Round(out, depth);
    static const char* const kAggregates[] = {"SUM", "AVG", "MIN", "MAX", "COUNT"};
    // The table's upper-case spelling is passed on, so Aggregate can compare the kind exactly.
    for (const char* a : kAggregates)
      if (_mbsicmp(name.c_str(), a) == 0) return Aggregate(a, out);
    m_pos = start;
    return Fail("an unknown function");
  }

  bool Round(Value& out, int depth) {
    if (!Expr(out, depth + 1)) return false;
    int places = 0;
    if (Take(',')) {
      Value n;
      if (!Expr(n, depth + 1)) return false;
      // A NaN differs from its own trunc and is refused too, so the cast below sees only small
      // whole numbers.
      if (n.empty || n.v != std::trunc(n.v) || n.v < -15 || n.v > 15) {
        m_why = "round's places must be a whole number from -15 to 15";
        return false;
      }
      places = static_cast<int>(n.v);
    }
    if (!Take(')')) return Fail("\")\" is missing");
    if (!out.empty) out.v = g_commonFunManager.Round(out.v, places, 1);
    // Negative places round to tens or hundreds, which are shown without decimals.
    out.decimals = std::max(places, 0);
    return true;
  }

  // Starts with the cursor just after the opening parenthesis. For the values "3", "" and "x",
  // COUNT gives 2, while SUM and AVG give 3 because only one of them is a number.
  bool Aggregate(const std::string& kind, Value& out) {
    // The field is whatever stands before the closing parenthesis (field names may be
    // Chinese); ")" is no trail byte of a double-byte character.
    const std::size_t close = m_s.find(')', m_pos);
    if (close == std::string::npos) return Fail("\")\" is missing");
    CString field(m_s.substr(m_pos, close - m_pos));
    field.Trim();
    if (field.IsEmpty()) return Fail("a field name is missing");
    int decimals = 0;
    const std::vector<StatisticValue>* values = m_rows.Field(field, decimals);
    if (values == nullptr) {
      m_why.Format("no field named \"%s\"", static_cast<const char*>(field));
      return false;
    }
    m_pos = close + 1;
    out = Value{};
    if (kind == "COUNT") {
      for (const StatisticValue& v : *values) out.v += v.text.IsEmpty() ? 0 : 1;
      return true;
    }
    out.decimals = decimals;
    std::size_t numbers = 0;
    double sum = 0, lo = 0, hi = 0;
    for (const StatisticValue& v : *values) {
      if (!v.isNumber) continue;
      // The first number seeds both bounds. Starting from 0 would make 0 the minimum of 4 and 7.
      lo = numbers == 0 ? v.number : std::min(lo, v.number);
      hi = numbers == 0 ? v.number : std::max(hi, v.number);
      sum += v.number;
      ++numbers;
    }
    // SUM over no numbers is 0, whereas the other three leave the value empty.
    if (kind == "SUM") {
      out.v = sum;
    } else if (numbers == 0) {
      out.empty = true;
    } else {
      out.v = kind == "AVG" ? sum / static_cast<double>(numbers) : kind == "MIN" ? lo : hi;
    }
    return true;
  }

  std::string m_s;
  std::size_t m_pos = 0;
  const CStatisticRows& m_rows;
  CString m_why;
};

}  // namespace

bool EvaluateStatisticExpression(const CString& expression, const CStatisticRows& rows, double& value,
                                 int& decimals, bool& empty, CString& why) {
  Parser parser(expression.str(), rows);
  Value v;
  if (!parser.Run(v, why)) return false;
  // An overflow to infinity or a NaN is refused here, before the outputs are set.
  if (!std::isfinite(v.v)) {
    why = "gives no finite number";
    return false;
  }
  value = v.v;
  decimals = v.decimals;
  empty = v.empty;
  return true;
}

StatisticCell EvaluateStatisticItem(const CString& item, const CStatisticRows& rows) {
  StatisticCell cell;
  CString text = item;
  text.Trim();
  if (text.IsEmpty() || text.GetAt(0) != '{') {
    // A plain item is shown untrimmed. The trimmed copy serves only to look for the braces.
    cell.text = item;
    return cell;
  }
  if (text.GetAt(text.GetLength() - 1) != '}' || text.GetLength() < 2) {
    cell.text = "#";
    cell.failed = true;
    cell.why = "\"}\" is missing";
    return cell;
  }
  double value = 0;
  int decimals = 0;
  bool empty = false;
  // "{}" passes an empty text, which fails because a value is missing.
  if (!EvaluateStatisticExpression(text.Mid(1, text.GetLength() - 2), rows, value, decimals, empty, cell.why)) {
    cell.text = "#";
    cell.failed = true;
    return cell;
  }
  // An empty value leaves the text blank without counting as failed.
  if (!empty) {
    decimals = std::min(decimals, 15);
    value = g_commonFunManager.Round(value, decimals, 1);
    if (value == 0) value = 0;  // no "-0"
    // For {SUM(a)/3} with a sum of 10 and a field of 1 decimal, decimals is max(1, 0, 2) = 2 and
    // the cell shows 3.33.
    cell.text.Format("%.*f", decimals, value);
  }
  return cell;
}
