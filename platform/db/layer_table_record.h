/*
 * Declares the layer record, whose colour and line weight are what entities set to ByLayer refer
 * to. For that reason the setters refuse ByLayer and ByBlock for both. Some setters return a
 * status, while the void ones drop a refused change silently.
 */
#pragma once
#include "platform/db/color.h"
#include "platform/db/symbol_table.h"

// A layer: colour, linetype, line weight and the usual flags.
class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);

 public:
  AcDbLayerTableRecord();
  ~AcDbLayerTableRecord() override;
  AcCmColor color() const;
  void setColor(const AcCmColor& c);
  AcDbObjectId linetypeObjectId() const;
  Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id);
  AcDb::LineWeight lineWeight() const;
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight w);
  bool isFrozen() const;
  Acad::ErrorStatus setIsFrozen(bool frozen);
  bool isOff() const;
  void setIsOff(bool off);
  bool isLocked() const;
  void setIsLocked(bool locked);
  bool isPlottable() const;
  Acad::ErrorStatus setIsPlottable(bool plot);
  bool VPDFLT() const;  // frozen in new viewports
  void setVPDFLT(bool frozen);
  bool isHidden() const;
  AcDbObjectId plotStyleNameId() const;
  void setPlotStyleNameId(AcDbObjectId id);

  TZ_DEFINE_CLONE(AcDbLayerTableRecord)
  void remapIds(const AcDbIdMapping& mapping) override;

 private:
  AcCmColor m_color;
  // Set only through a checked setter or by remapIds, which can turn it null when the linetype was
  // not copied.
  AcDbObjectId m_linetype;
  AcDbObjectId m_plotStyle;
  // A new layer starts with the default weight, visible, unlocked and plottable.
  AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLwDefault;
  bool m_frozen = false, m_off = false, m_locked = false, m_plottable = true, m_vpdflt = false;
};
