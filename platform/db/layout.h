#pragma once
#include "platform/db/object.h"
#include "platform/mfc/cstring.h"

class TzLayoutReader;

// A layout of the drawing, kept in the "ACAD_LAYOUT" dictionary: its name, the block that
// holds what it shows ("*Model_Space" for the model layout, a "*Paper_Space..." block for
// a paper layout), its place among the tabs and its plot settings.
class AcDbLayout : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbLayout);

 public:
  AcDbLayout();
  ~AcDbLayout() override;

  Acad::ErrorStatus getLayoutName(CString& name) const;
  Acad::ErrorStatus getLayoutName(const char*& name) const;  // valid while the layout is open
  Acad::ErrorStatus setLayoutName(const char* name);         // an empty name is refused
  AcDbObjectId getBlockTableRecordId() const;
  Acad::ErrorStatus setBlockTableRecordId(AcDbObjectId blockId);
  int getTabOrder() const;
  Acad::ErrorStatus setTabOrder(int order);

  // Plot settings the platform does not model (plot settings name, plot device, paper
  // units, ...), kept as the drawing file has them for the writer.
  RawTags& plotSettingsTags();
  const RawTags& plotSettingsTags() const;
  const CString& paperName() const;  // the canonical media name
  Acad::ErrorStatus setPaperName(const char* name);

  // Page setup: plot the layout itself at 1:1, in millimetres, on the device's paper of
  // that canonical media name, whose size as the media gives it is width x height; a
  // quarter turn when the sheet stands the other way on it. Replaces the plot settings.
  Acad::ErrorStatus setPlotPaper(const char* device, const char* mediaName, double width, double height,
                                 bool quarterTurn);
  // From the plot settings: the device (group 2), the paper size in millimetres (44, 45;
  // false when the settings give none) and whether the sheet is turned (73).
  CString plotCfgName() const;
  bool getPlotPaperSize(double& width, double& height) const;
  bool plotQuarterTurn() const;

  TZ_DEFINE_CLONE(AcDbLayout)
  void remapIds(const AcDbIdMapping& mapping) override;

 private:
  friend class TzLayoutReader;  // the layout manager reads names and tab orders without opening
  AcDbLayout(const AcDbLayout&) = default;

  CString m_name;
  AcDbObjectId m_blockId;
  int m_tabOrder = 0;
  RawTags m_plotSettings;
  CString m_paperName;
};
