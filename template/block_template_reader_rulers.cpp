/*
 * Builds a scale ruler record from each "[SR=" text, registering positions in a first pass and
 * splitting values in a second. A record is added only after its item count is checked.
 */
#include "template/block_template_reader.h"

#include "services/err_info.h"
#include "template/key_text_positions.h"
#include "template/key_text_value.h"
#include "template/scale_ruler.h"

int CBlockTemplateReader::GetScaleRuler(const AcDbObjectId& templateBlockId, CStringArray& keyTexts,
                                        CArray<CScaleRuler, CScaleRuler&>& rulers, CErrInfo& err) {
  rulers.RemoveAll();
  err.SetNull();
  CKeyTextPositions positions(templateBlockId);
  for (const CString& raw : keyTexts) {
    const CString text = tzkey::Trimmed(raw);
    if (tzkey::BeginsWith(text, "[SR=")) positions.Want(text);
  }

  CStringArray items;
  for (const CString& raw : keyTexts) {
    const CString text = tzkey::Trimmed(raw);
    if (!tzkey::BeginsWith(text, "[SR=")) continue;
    CScaleRuler ruler;
    positions.Find(text, ruler.m_position);
    // 4 is the length of "[SR=". From "[SR=a,b,c,3.5]" the items are a, b, c and 3.5, the last
    // read as the text height; items past the fourth are ignored.
    SplitString(tzkey::ValueAfter(text, 4), ',', items);
    if (items.GetSize() < 4) return 0;
    ruler.m_rulerParam1 = items[0];
    ruler.m_rulerParam2 = items[1];
    ruler.m_fontName = items[2];
    ruler.m_textHeight = tzkey::ReadDecimal(items[3]);
    rulers.Add(ruler);
  }
  return 1;
}
