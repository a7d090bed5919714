#include "template/block_template_reader.h"

#include <cstring>

#include "template/key_text_positions.h"
#include "template/key_text_value.h"
#include "template/template_param.h"

namespace {

// What the keyword readers share while one list of key texts is read.
struct Reading {
  CBlockTemplateReader& blocks;
  CKeyTextPositions& positions;
  CTemplateParam& param;
  CString text;  // the key text, trimmed
  CStringArray items;
  bool metPosMin = false;
  bool metPosMax = false;

  // The value cut at commas into items.
  CStringArray& split(const CString& value) {
    blocks.SplitString(value, ',', items);
    return items;
  }
};

// How a key text is recognised as the keyword and what of it its reader gets.
enum class Form {
  kPosition,     // the whole text is the keyword; what counts is where the text stands
  kList,         // the text begins with the keyword; the value is the text without every
                 // occurrence of the keyword, its last character dropped
  kValue,        // the text begins with the keyword; the value follows it, its last
                 // character dropped
  kValueNoCase,  // as kValue, the keyword's letters in any case
};

struct Keyword {
  const char* key;
  Form form;
  void (*read)(Reading& r, const CString& value);
};

// A statistic expression may hold a comma of its own ("{round(SUM(x),2)}"), which the
// list split cut in two: items are glued back until one holds no such opening.
void AppendRegroupedStatistics(const CStringArray& items, CStringArray& out) {
  CString open;
  for (const CString& item : items) {
    open += item;
    if (item.Find("{round(SUM") >= 0) {
      open += ",";
      continue;
    }
    out.Add(open);
    open.Empty();
  }
  // An expression still open after the last item is incomplete and dropped.
}

void ReadLegendParams(Reading& r, const CString& value) {
  CTemplateParam& p = r.param;
  p.m_hasLegendParams = 1;
  const CStringArray& items = r.split(value);
  const INT_PTR n = items.GetSize();
  if (n > 0) p.m_legendParam1 = tzkey::ReadDecimal(items[0]);
  if (n > 1) p.m_legendParam2 = tzkey::ReadDecimal(items[1]);
  if (n > 2) p.m_legendParam3 = tzkey::ReadDecimal(items[2]);
  if (n > 3) p.m_legendParam4 = tzkey::ReadInteger(items[3]);
  if (n > 4) p.m_legendParam5 = tzkey::ReadDecimal(items[4]);
  if (n > 5) p.m_legendParam6 = tzkey::ReadDecimal(items[5]);
}

void ReadPositionHatch(Reading& r, const CString& value) {
  CTemplateParam& p = r.param;
  const CStringArray& items = r.split(value);
  if (items.GetSize() < 3) {
    p.m_hasPosHatch = 0;
    return;
  }
  p.m_posHatchPattern = items[0];
  p.m_posHatchAngle = items[1];
  p.m_posHatchScale = items[2];
  if (items.GetSize() > 3) {
    // Only a colour index (0 by block .. 256 by layer) is taken; any other number would
    // wrap into some unrelated index.
    const int index = tzkey::ReadInteger(items[3]);
    if (index >= 0 && index <= 256) p.m_posHatchColor.setColorIndex(static_cast<Adesk::UInt16>(index));
  }
  p.m_hasPosHatch = 1;
}

void ReadFontType(Reading& r, const CString& value) {
  CTemplateParam& p = r.param;
  const CStringArray& items = r.split(value);
  const INT_PTR n = items.GetSize();
  if (n == 0) {
    p.m_hasFontType = 0;
    return;
  }
  p.m_fontKind = items[0];
  if (n > 1) p.m_textStyleName = items[1];
  if (n > 2) p.m_fontName = items[2];
  if (n > 3) p.m_bigFontName = items[3];
  p.m_hasFontType = 1;
}

// Every keyword a template reads, in the order they are tried: the first that recognises
// a text reads it.
const Keyword kKeywords[] = {
    {"[SP]", Form::kPosition,
     [](Reading& r, const CString&) { r.positions.Find(r.text, r.param.m_tableStartPoint); }},
    {"[EP]", Form::kPosition,
     [](Reading& r, const CString&) { r.positions.Find(r.text, r.param.m_tableEndPoint); }},
    {"[MAX]", Form::kPosition, [](Reading& r, const CString&) { r.positions.Find(r.text, r.param.m_maxPoint); }},
    {"[MIN]", Form::kPosition, [](Reading& r, const CString&) { r.positions.Find(r.text, r.param.m_minPoint); }},
    {"[TZXH]", Form::kPosition, [](Reading& r, const CString&) { r.positions.Find(r.text, r.param.m_tzxhPoint); }},
    {"[LIEKUAN=", Form::kList,
     [](Reading& r, const CString& v) {
       for (const CString& item : r.split(v)) r.param.m_columnWidths.append(tzkey::ReadDecimal(item));
     }},
    {"[LIESHUNXU=", Form::kList, [](Reading& r, const CString& v) { r.param.m_columnOrder.Append(r.split(v)); }},
    {"[COLUMNALIGN=", Form::kList,
     [](Reading& r, const CString& v) { r.param.m_columnAligns.Append(r.split(v)); }},
    {"[HANGGAO=", Form::kValue,
     [](Reading& r, const CString& v) { r.param.m_rowHeight = static_cast<float>(tzkey::ReadDecimal(v)); }},
    {"[FONTHEIGHT=", Form::kValue,
     [](Reading& r, const CString& v) {
       r.param.m_fontHeight = static_cast<float>(tzkey::ReadDecimal(v));
       r.param.m_hasFontHeight = 1;
     }},
    {"[TLSP]", Form::kPosition,
     [](Reading& r, const CString&) {
       r.positions.Find(r.text, r.param.m_legendStartPoint);
       r.param.m_hasLegendStartPoint = 1;
     }},
    {"[TZBORDER]", Form::kPosition,
     [](Reading& r, const CString&) { r.positions.Find(r.text, r.param.m_tzBorderPoint); }},
    {"[TULICANSHU=", Form::kList, ReadLegendParams},
    {"[PMAX]", Form::kPosition,
     [](Reading& r, const CString&) {
       r.positions.Find(r.text, r.param.m_posMaxPoint);
       r.metPosMax = true;
     }},
    {"[PMIN]", Form::kPosition,
     [](Reading& r, const CString&) {
       r.positions.Find(r.text, r.param.m_posMinPoint);
       r.metPosMin = true;
     }},
    {"[PHATCH=", Form::kList, ReadPositionHatch},
    {"[FONTTYPE=", Form::kList, ReadFontType},
    {"[TableTYPE=", Form::kValueNoCase,
     [](Reading& r, const CString& v) { r.param.m_tableType = tzkey::ReadInteger(v); }},
    {"[STATISTIC=", Form::kValueNoCase,
     [](Reading& r, const CString& v) { AppendRegroupedStatistics(r.split(v), r.param.m_statisticItems); }},
};

bool Recognises(const Keyword& k, const CString& text) {
  switch (k.form) {
    case Form::kPosition: return text == k.key;
    case Form::kList:
    case Form::kValue: return tzkey::BeginsWith(text, k.key);
    case Form::kValueNoCase: return tzkey::BeginsWithNoCase(text, k.key);
  }
  return false;
}

CString ValueOf(const Keyword& k, const CString& text) {
  switch (k.form) {
    case Form::kPosition: return CString();
    case Form::kList: return tzkey::ValueWithout(text, k.key);
    case Form::kValue:
    case Form::kValueNoCase: return tzkey::ValueAfter(text, static_cast<int>(std::strlen(k.key)));
  }
  return CString();
}

const Keyword* KeywordOf(const CString& text) {
  for (const Keyword& k : kKeywords)
    if (Recognises(k, text)) return &k;
  return nullptr;
}

}  // namespace

int CBlockTemplateReader::ReadTemplateParams(const AcDbObjectId& templateBlockId, const CStringArray& keyTexts,
                                             CTemplateParam& param) {
  // One walk of the block finds every position keyword of the list.
  CKeyTextPositions positions(templateBlockId);
  for (const CString& raw : keyTexts) {
    const CString text = tzkey::Trimmed(raw);
    const Keyword* k = KeywordOf(text);
    if (k != nullptr && k->form == Form::kPosition) positions.Want(text);
  }

  Reading r{*this, positions, param, CString(), CStringArray()};
  for (const CString& raw : keyTexts) {
    r.text = tzkey::Trimmed(raw);
    if (const Keyword* k = KeywordOf(r.text)) k->read(r, ValueOf(*k, r.text));
  }
  if (r.metPosMin && r.metPosMax) param.m_hasPosWindow = 1;
  return 1;
}
