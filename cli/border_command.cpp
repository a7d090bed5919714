/*
 * Marks one entity as a named print border and writes the result to the output drawing. Option
 * text is checked first and answers with the usage code; whatever needs the drawing comes after
 * the load and answers with the failure code. The border layer is settled before the name, and the
 * save comes last, so a refusal on the way returns before the output is written.
 */
#include "cli/border_command.h"

#include "cli/cli_messages.h"
#include "cli/drawing_session.h"
#include "cli/print_borders.h"
#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "platform/mbcs/mbcs.h"
#include "records/border_config_mgr.h"
#include "records/border_layer_mgr.h"
#include "records/border_names.h"
#include "services/acad_fun_manager.h"

int tzRunBorderAdd(const BorderAddOptions& o) {
  if (!tzIsHandleText(o.entity))
    return tzUsage("--entity: " + tzQuote(o.entity) + " is not a handle (hexadecimal)");
  CString name, layer;
  if (!tzGbkFromUtf8(o.name, name)) return tzUsage("--name: " + tzQuote(o.name) + " has no form in code page 936");
  if (!tzGbkFromUtf8(o.layer, layer))
    return tzUsage("--layer: " + tzQuote(o.layer) + " has no form in code page 936");
  name.Trim();  // a border's name is stored without surrounding blanks
  // A name given as blanks only is refused, because after the trim it would look like no name at
  // all and get an automatic one.
  if (!o.name.empty() && name.IsEmpty()) return tzUsage("--name: a border name cannot be blank");

  DrawingSession drawing;
  std::string error;
  if (!drawing.load(o.drawing, error)) return tzFail(error);
  const std::string where = o.drawing + ": ";
  const AcDbObjectId id = drawing.idFromHandle(o.entity);
  if (id.isNull() || id.isErased()) return tzFail(where + "no entity with handle " + o.entity);

  CString entityLayer;
  std::string kind = "entity";
  {
    // The inner scope closes the entity again before the later steps test it and write its border
    // data.
    AcDbEntityPointer ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk)
      return tzFail(where + "the object with handle " + o.entity + " is not an entity");
    entityLayer = ent->layer();
    if (ent->isA()->dxfName() != nullptr) kind = ent->isA()->dxfName();
  }
  if (!IsCanSetAsOneBorder(id))
    return tzFail(where + "entity " + o.entity + " (" + kind +
                  ") cannot become a print border: it gives no closed outline");

  // The print-border layer is recorded once per drawing.
  CString borderLayer = tzPrintBorderLayer();
  if (borderLayer.IsEmpty()) {
    // The --layer option wins over the entity's own layer, and either must exist in the drawing
    // before it is recorded.
    borderLayer = layer.IsEmpty() ? entityLayer : layer;
    AcDbObjectId layerId;
    if (!g_acadFunManager.FindLayerIdByName(borderLayer, layerId))
      return tzFail(where + "--layer: no layer named " + tzQuote(borderLayer));
    if (!CBorderLayerMgr().WritePrintBorderLayer(borderLayer))
      return tzFail(where + "the print-border layer cannot be recorded");
    tzInfo("print-border layer recorded: " + tzQuote(borderLayer));
  } else if (!layer.IsEmpty() && _mbsicmp(layer, borderLayer) != 0) {
    // A recorded layer is not replaced; a differing --layer only warns. Names are compared without
    // regard to case.
    tzWarn("--layer " + tzQuote(layer) + " ignored: the drawing's print-border layer is already " +
           tzQuote(borderLayer));
  }
  if (_mbsicmp(entityLayer, borderLayer) != 0)
    tzWarn("entity " + o.entity + " lies on layer " + tzQuote(entityLayer) + ", not on the print-border layer " +
           tzQuote(borderLayer) + ": compose --all and --border-name will not find it");

  CBorderConfigMgr borders;
  CBorderConfig config;
  const bool wasBorder = borders.IsPrintBorder(id) == 1;
  // The stored settings are read first, so that naming an existing border again changes its name
  // and carries the rest over.
  if (wasBorder) borders.ReadBorderConfig(id, config);
  if (!name.IsEmpty()) {
    // A border may be given the name it already has, also in other case ("a1" to "A1"); without
    // this test the search for duplicates could find the border itself.
    const bool ownName = wasBorder && _mbsicmp(config.m_borderName, name) == 0;
    if (!ownName && IsBorderNameExist(name))
      return tzFail(where + "a print border named " + tzQuote(name) + " already exists");
    config.m_borderName = name;
  } else if (!wasBorder || config.m_borderName.IsEmpty()) {
    // Reached only without --name: a border that already has a name keeps it, others get a
    // generated one.
    config.m_borderName = GetNewBorderName();
  }
  if (!borders.WriteBorderConfig(id, config))
    return tzFail(where + "entity " + o.entity + " cannot be marked as a print border");
  if (!drawing.save(o.output, error)) return tzFail(error);
  tzInfo("entity " + o.entity + " is print border " + tzQuote(config.m_borderName) + "; wrote " + o.output);
  return kExitOk;
}
