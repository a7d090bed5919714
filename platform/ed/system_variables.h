#pragma once
#include <string>
#include <vector>

struct resbuf;

// System variables.
//
// Drawing variables come from the working database: CLAYER, TEXTSTYLE, CELTYPE (record
// names; a frozen layer cannot become CLAYER), TILEMODE (short), CTAB (the current
// layout's name), EXTMIN / EXTMAX (points, read only). The editor keeps the others itself:
// CMDECHO (short, 1), OSMODE (short, 4133), DIMSCALE (1.0), LTSCALE (1.0), TEXTSIZE (2.5),
// PLINEWID (0.0), FILEDIA, ATTREQ, PICKFIRST, HIGHLIGHT (short, 1), ATTDIA, ORTHOMODE,
// MIRRTEXT, EXPERT, PDMODE (short, 0), PDSIZE (0.0), MEASUREMENT (1), INSUNITS (4,
// millimetres), CECOLOR ("BYLAYER").
//
// Names are compared ignoring case. acedGetVar answers RTNORM with the value in *result
// (a string value is allocated with malloc: the caller frees it with free()); an unknown
// name, a missing working database for a drawing variable, a value of the wrong type, out
// of range or not finite, or a read-only variable answer RTERROR and change nothing.
int acedGetVar(const char* name, resbuf* result);
int acedSetVar(const char* name, const resbuf* value);

// The variables the editor keeps (not those of the drawing).
class TzSystemVariables {
 public:
  enum Type { kShort, kReal, kString };
  struct Var {
    const char* name;
    Type type;
    short shortValue;
    double realValue;
    std::string stringValue;
    double minValue;  // for shorts and reals
    double maxValue;
  };

  TzSystemVariables() { reset(); }
  void reset();                 // every variable back to its default
  Var* find(const char* name);  // null when the editor does not keep it

 private:
  std::vector<Var> m_vars;
};
