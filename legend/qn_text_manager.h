#pragma once
// Adds single-line texts for the host print module: one at a time from values or a
// text record, optionally centred about a point, or a column of texts from the caller's
// list of records at a fixed vertical step; and changes the width factor or horizontal
// alignment of an existing text. Texts go to model space of the given drawing, or of
// the working drawing when none is given. Every entity made is closed before a call
// returns; one that cannot be completed or added is deleted.
#include "legend/acad_acdb_text.h"
#include "platform/db/error_status.h"
#include "platform/mfc/carray.h"

class AcDbDatabase;
class AcDbEntity;

class CQNTextManager {
 public:
  CQNTextManager();
  CQNTextManager(const CQNTextManager& other);
  CQNTextManager& operator=(const CQNTextManager& other);
  // The list belongs to the caller: nothing is released.
  virtual ~CQNTextManager();

  void SetStyleId(const AcDbObjectId& styleId) { m_styleId = styleId; }
  void SetInsertPt(const AcGePoint3d& pt);  // z is dropped
  void SetTextHeight(const double& height) { m_textHeight = height; }
  void SetTextRotation(const double& rotation) { m_rotation = rotation; }
  void SetTextYOffset(const double& offset) { m_yOffset = offset; }
  // Hands the caller's list to the manager (the name notwithstanding); it must outlive
  // the calls that use it.
  void GetDimAcDbTextArr(CArray<CAcadAcDbText, CAcadAcDbText&>*& texts) { m_dimTexts = texts; }

  // A text from values in model space; the null id when the string is empty or the text
  // cannot be made. The layer is set only when named, the width factor only when > 0.
  AcDbObjectId CreateAcDbText(CString text, CString layer, long colorIndex, AcGePoint3d position, double height,
                              double rotation, double widthFactor, AcDbObjectId styleId, AcDbDatabase* db);
  // The same with alignment modes. For centre (1) and middle (4) the position is the
  // alignment point and the text is placed about it from its own extents; for the other
  // modes the position is the insertion point. The layer must be settable (an empty name
  // is not).
  AcDbObjectId CreateAcDbTextAndPos(CString text, CString layer, long colorIndex, AcGePoint3d position,
                                    double height, double rotation, double widthFactor, AcDbObjectId styleId,
                                    AcDbDatabase* db, AcDb::TextHorzMode horzMode, AcDb::TextVertMode vertMode);
  // From a record, in the working drawing; 1 when a text was made.
  int ExecuteAppendAcDbText(CAcadAcDbText& text, AcDbObjectId& id);
  int ExecuteAppendAcDbTextAndAdjustPos(CAcadAcDbText& text, AcDbObjectId& id);
  // One text per record of the list, at (insert.x, insert.y + i * step) in the manager's
  // style; a text that cannot be made is skipped. 0 without a list or with an empty one.
  int SetDimAcDbTextArr();
  // Changes an existing single-line text; 0 for a null id, another kind of entity or a
  // refused value.
  int AdjustWidthFactor(AcDbObjectId& textId, double& widthFactor);
  int SetTextHorzMode(const AcDbObjectId& textId, AcDb::TextHorzMode& mode);

  // Appends ent to "*Paper_Space" (toPaperSpace non-zero) or "*Model_Space" of db or the
  // working drawing and closes it. eNoDatabase (124) when there is no drawing; on a
  // failure the entity is not resident and stays the caller's.
  Acad::ErrorStatus appendToPaperOrModelSpace(AcDbEntity* ent, int toPaperSpace, AcDbObjectId& id,
                                              AcDbDatabase* db);

  AcDbObjectId m_styleId;
  AcGePoint3d m_insertPt;
  double m_rotation = 0;      // kept for the host; each text has its own
  double m_textHeight = 2.5;  // kept for the host; each text has its own
  double m_yOffset = 0;
  CArray<CAcadAcDbText, CAcadAcDbText&>* m_dimTexts = nullptr;
};
