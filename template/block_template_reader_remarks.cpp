/*
 * Turns the "[RM=" and "[ORM=" texts of a key text list into remark records. A first pass
 * registers their positions; the second splits each value at commas and fills a record, which
 * joins the output only once its item count has been accepted. The key text list itself is not
 * changed.
 */
#include "template/block_template_reader.h"

#include "services/err_info.h"
#include "template/key_text_positions.h"
#include "template/key_text_value.h"
#include "template/remark.h"

int CBlockTemplateReader::GetRemarks(const AcDbObjectId& templateBlockId, CStringArray& keyTexts,
                                     CArray<CRemark, CRemark&>& remarks, CErrInfo& err) {
  remarks.RemoveAll();
  err.SetNull();
  CKeyTextPositions positions(templateBlockId);
  for (const CString& raw : keyTexts) {
    const CString text = tzkey::Trimmed(raw);
    if (tzkey::BeginsWith(text, "[RM=") || tzkey::BeginsWith(text, "[ORM=")) positions.Want(text);
  }

  CStringArray items;
  for (const CString& raw : keyTexts) {
    const CString text = tzkey::Trimmed(raw);
    if (tzkey::BeginsWith(text, "[RM=")) {
      CRemark remark;
      // The default type, which a seventh item replaces below.
      remark.m_remarkType = 1;
      positions.Find(text, remark.m_position);
      SplitString(tzkey::ValueWithout(text, "[RM="), ',', items);
      const INT_PTR n = items.GetSize();
      // Items seven to nine are optional, the first six are not.
      if (n < 6) return 0;
      remark.m_layerId = tzkey::ReadInteger(items[0]);
      remark.m_fieldName = items[1];
      remark.m_value1 = tzkey::ReadDecimal(items[2]);
      remark.m_value2 = tzkey::ReadDecimal(items[3]);
      remark.m_value3 = tzkey::ReadDecimal(items[4]);
      remark.m_intValue1 = tzkey::ReadInteger(items[5]);
      if (n > 6) remark.m_remarkType = tzkey::ReadInteger(items[6]);
      if (n > 7) remark.m_intValue2 = tzkey::ReadInteger(items[7]);
      if (n > 8) remark.m_intValue3 = tzkey::ReadInteger(items[8]);
      remarks.Add(remark);
    } else if (tzkey::BeginsWith(text, "[ORM=")) {
      CRemark remark;
      remark.m_remarkType = 2;
      positions.Find(text, remark.m_position);
      SplitString(tzkey::ValueWithout(text, "[ORM="), ',', items);
      // The count must match exactly: "[ORM=1,2,3,]" splits into four pieces, the last one empty,
      // and ends the reading with 0.
      if (items.GetSize() != 3) return 0;
      remark.m_value1 = tzkey::ReadDecimal(items[0]);
      remark.m_value2 = tzkey::ReadDecimal(items[1]);
      remark.m_value3 = tzkey::ReadDecimal(items[2]);
      remarks.Add(remark);
    }
  }
  return 1;
}
