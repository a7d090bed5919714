#pragma once
// The items of a sheet table's totals row. A plain item is shown as it stands ("合计"); an
// item in braces is an expression over the table's rows:
//
//   expr    := term (("+" | "-") term)*
//   term    := factor (("*" | "/") factor)*
//   factor  := number | "(" expr ")" | "-" factor | round | aggregate
//   round   := "round" "(" expr ["," expr] ")"          halves away from zero
//   aggregate := ("SUM" | "AVG" | "MIN" | "MAX" | "COUNT") "(" field ")"
//
// Names of functions and fields are compared ignoring case. SUM, AVG, MIN and MAX take
// the values of the field that read as numbers; COUNT counts the rows whose value is not
// empty. The result is shown with as many decimals as it carries: a field's own
// decimals, COUNT none, round(x, n) n, a number as many as it is written with; an
// operator the larger of its two sides (a quotient at least 2).
#include <string>
#include <vector>

#include "platform/mfc/cstring.h"

// One row's value of a field, as the table shows it and as a number.
struct StatisticValue {
  CString text;
  bool isNumber = false;
  double number = 0;
};

// What the expression may name: a field's values over the table's rows and its decimals.
class CStatisticRows {
 public:
  virtual ~CStatisticRows() = default;
  // The field's values, one per row, or null when the rows have no such field; decimals
  // receives the field's number of decimals.
  virtual const std::vector<StatisticValue>* Field(const CString& name, int& decimals) const = 0;
};

struct StatisticCell {
  CString text;  // what the cell shows: the item, the value, or "#"
  bool failed = false;
  CString why;  // for a failed item: what is wrong
};

// Evaluates one item of the totals row. An expression that does not parse, names no
// field or divides by zero shows "#" and says why; AVG, MIN and MAX of rows without
// numbers leave the cell empty.
StatisticCell EvaluateStatisticItem(const CString& item, const CStatisticRows& rows);

// Parses an expression (the text between the braces) and evaluates it: true and the
// value with its decimals; false and why otherwise (an empty value is true with
// `empty` set).
bool EvaluateStatisticExpression(const CString& expression, const CStatisticRows& rows, double& value,
                                 int& decimals, bool& empty, CString& why);
