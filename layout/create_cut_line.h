#pragma once
// The legend of one printed sheet: the old one erased, the features inside the sheet's
// boundary collected, one entry per CAD layer drawn in columns, the whole scaled.
#include "legend/acad_cutline_mgr.h"
#include "platform/mfc/cstring.h"

class CLayoutXrecord;
class CTemplateParam;

// Builds the legend of the layout named by record (its block m_layoutBlockId, on the
// layer m_cutlineLayer, which is made when missing) at insertPoint, with the label font,
// the styles and the boundary polygon (model space), then scales it by scale about
// insertPoint. Model space is current afterwards. Whatever the block held on that layer
// is erased first, and so are the groups that held only erased entities of the block
// (the label symbols of the old legend).
void CreateCutLine(const CLayoutXrecord& record, const CTemplateParam& templateParam,
                   const AcGePoint3d& insertPoint, const CFontConfig& font, const CCutlineStyleArray& styles,
                   AcArray<AcGePoint2d>& boundary, double scale);
